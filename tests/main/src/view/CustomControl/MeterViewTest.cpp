#include "main/src/view/CustomControl/MeterView.h"
#include "main/src/controller/MeterController.h"
#include "main/src/controller/SystemTimer.h"
#include "main/src/view/CustomControl/MeterElemetsView.h"
#include "main/src/view/CustomControl/ScaleView.h"
#include "tests/support/AssertExpectation.h"
#include "utility/ApplicationSkin.h"

#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

namespace
{
constexpr double NONE = CScaleController::NO_SPECIAL_VALUE;

QSharedPointer<CMeterController> Meter(CMeterModel::METER_TYPE type, CMeterModel::LAYOUT layout, double min, double max)
{
    QSharedPointer<CMeterController> meter(new CMeterController());
    meter->SetMeterType(type);
    meter->SetLayout(layout);
    meter->GetScaleController()->SetScaleValues(min, max, 10, NONE, 0);
    return meter;
}

// Counts the events of one type that reach a widget.
class CEventCounter : public QObject
{
public:
    CEventCounter(QObject* target, QEvent::Type type) : _Type(type) { target->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == _Type)
            ++_Count;
        return false;
    }
    int _Count = 0;

private:
    QEvent::Type _Type;
};

// What the bar paints by itself, without background: transparent where nothing is drawn.
QImage Painted(CMeterElementBarView* bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A meter in its host, as item views place it.
struct CShownMeter
{
    explicit CShownMeter(QSharedPointer<CMeterController> controller, QSize size = QSize(40, 200))
        : _View(new CMeterView(&_Host))
    {
        _Host.resize(size);
        _View->setGeometry(0, 0, size.width(), size.height());
        _View->Initialize(controller);
        _Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&_Host, 5000));
    }
    CMeterElementBarView* Bar() const { return _View->GetElementBarView(); }
    QWidget _Host;
    CMeterView* _View;
};
}

TEST(MeterViewTest, DrawnPartByLayoutAndType)
{
    struct CASE
    {
        CMeterModel::LAYOUT layout;
        CMeterModel::METER_TYPE type;
        double min, max, value;
        // Whether the bar is drawn toward the minimum end (bottom or left) of the value's pixel.
        bool toward_minimum;
    };
    const std::vector<CASE> cases{
        {CMeterModel::VERTICAL, CMeterModel::AUDIO_LEVEL_METER, -60, 0, -30, true},
        {CMeterModel::VERTICAL, CMeterModel::GAIN_REDUCTION_METER, -20, 0, -10, false},
        {CMeterModel::VERTICAL, CMeterModel::TEMPERATURE_METER, 0, 100, 50, true},
        {CMeterModel::HORIZONTAL, CMeterModel::AUDIO_LEVEL_METER, -60, 0, -30, true},
        {CMeterModel::HORIZONTAL, CMeterModel::GAIN_REDUCTION_METER, -20, 0, -10, false},
        {CMeterModel::HORIZONTAL, CMeterModel::TEMPERATURE_METER, 0, 100, 50, true},
    };
    for (const CASE& c : cases)
    {
        const bool vertical = c.layout == CMeterModel::VERTICAL;
        QSharedPointer<CMeterController> meter = Meter(c.type, c.layout, c.min, c.max);
        CShownMeter shown(meter, vertical ? QSize(40, 200) : QSize(200, 40));
        CMeterElementBarView* bar = shown.Bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(vertical ? bar->width() : bar->height(), 13) << "the sheet's bar thickness";
        meter->SetValue(c.value);
        bar->UpdateValue();
        const int length = vertical ? bar->height() : bar->width();
        EXPECT_EQ(bar->GetBarPosition(), length / 2) << c.layout << " " << c.type;
        const QImage image = Painted(bar);
        // Inside the outline, 5 px on either side of the value's pixel.
        const int p = bar->GetBarPosition();
        const QPoint low_side = vertical ? QPoint(3, p + 5) : QPoint(p - 5, 3);
        const QPoint high_side = vertical ? QPoint(3, p - 5) : QPoint(p + 5, 3);
        const bool low_painted = qAlpha(image.pixel(low_side)) > 0;
        const bool high_painted = qAlpha(image.pixel(high_side)) > 0;
        EXPECT_EQ(low_painted, c.toward_minimum) << c.layout << " " << c.type;
        EXPECT_EQ(high_painted, !c.toward_minimum) << c.layout << " " << c.type;
    }
}

TEST(MeterViewTest, GradientStopsAndZeroMarker)
{
    const QColor low = QColor(0xA1, 0xBA, 0x17);
    const QColor mid = QColor(0xAF, 0x60, 0x17);
    const QColor high = QColor(0xBD, 0x03, 0x17);
    struct CASE
    {
        double min, max;
        QColor top;
        bool zero_marker;
    };
    for (const CASE& c : std::vector<CASE>{{-60, 0, mid, false}, {-40, 10, high, true}})
    {
        QSharedPointer<CMeterController> meter =
            Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, c.min, c.max);
        CShownMeter shown(meter, QSize(40, 202));
        CMeterElementBarView* bar = shown.Bar();
        const QImage image = bar->GetBarImage()->toImage();
        const int h = image.height();
        const auto at = [&](double value)
        { return QColor(image.pixel(3, int(h - (value - c.min) * h / (c.max - c.min)))); };
        EXPECT_EQ(at(-20).rgb(), low.rgb()) << "low colour up to -20";
        EXPECT_EQ(at((c.min - 20) / 2).rgb(), low.rgb());
        const QColor at_ten = at(-10);
        EXPECT_LE(std::abs(at_ten.red() - mid.red()) + std::abs(at_ten.green() - mid.green()), 6) << "mid at -10";
        const QColor top = QColor(image.pixel(3, 5));
        EXPECT_LE(std::abs(top.red() - c.top.red()) + std::abs(top.green() - c.top.green()), 12) << c.max;
        EXPECT_EQ(bar->GetBorderView().GetHasZeroMarker(), c.zero_marker);
        if (c.zero_marker)
        {
            EXPECT_DOUBLE_EQ(bar->GetBorderView().GetZeroPositionCoordinateConverted(), 10.0 * h / 50.0);
        }
    }
}

TEST(MeterViewTest, NothingButTheOutlineBeforeTheFirstUpdate)
{
    QSharedPointer<CMeterController> meter = Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0);
    QWidget host;
    host.resize(40, 200);
    auto* view = new CMeterView(&host);
    view->resize(40, 200);
    view->Initialize(meter);
    ASSERT_NE(view->GetElementBarView(), nullptr);
    EXPECT_EQ(view->GetElementBarView()->GetBarPosition(), -1);
    // A value at the minimum after the first resize: the position is the bottom, no bar part.
    meter->SetValue(-80);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 5000));
    CMeterElementBarView* bar = view->GetElementBarView();
    EXPECT_EQ(bar->GetBarPosition(), bar->height());
    const QImage image = Painted(bar);
    EXPECT_EQ(qAlpha(image.pixel(3, bar->height() / 2)), 0);
    EXPECT_GT(qAlpha(image.pixel(1, bar->height() / 2)), 0) << "the outline";
}

TEST(MeterViewTest, SamePixelNoRepaint)
{
    QSharedPointer<CMeterController> meter = Meter(CMeterModel::TEMPERATURE_METER, CMeterModel::VERTICAL, 0, 100);
    CShownMeter shown(meter, QSize(40, 200));
    CMeterElementBarView* bar = shown.Bar();
    meter->SetValue(50);
    bar->UpdateValue();
    ASSERT_EQ(bar->GetBarPosition(), 100);
    QCoreApplication::processEvents();
    CEventCounter paints(bar, QEvent::Paint);
    const int position = bar->GetBarPosition();
    meter->SetValue(49.8);
    bar->UpdateValue();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->GetBarPosition(), position);
    EXPECT_EQ(paints._Count, 0);
    meter->SetValue(60);
    bar->UpdateValue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints._Count > 0; }, 5000));
    // A value that is not a number keeps the bar where it was.
    meter->SetValue(std::numeric_limits<double>::quiet_NaN());
    bar->UpdateValue();
    EXPECT_EQ(bar->GetBarPosition(), position - 20);
}

TEST(MeterViewTest, FallsOnTheSharedClock)
{
    QSharedPointer<CMeterController> meter = Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0);
    CShownMeter shown(meter, QSize(40, 200));
    EXPECT_TRUE(CSystemTimer::GetInstance()->GetTimerActiveStatus(CSystemTimer::METER_MOVE_DOWN_TIMER));
    meter->SetValue(-10);
    CMeterElementBarView* bar = shown.Bar();
    // The bar shows the value at the next tick, then falls with the ticks.
    const int h = bar->height();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->GetBarPosition() == int(h - 50.0 * h / 60.0); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meter->GetValue() <= -20; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->GetBarPosition() > int(h - 40.0 * h / 60.0); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meter->GetValue() == -60; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->GetBarPosition() == h; }, 5000));
}

TEST(MeterViewTest, EverySignalRebuildsAndASecondInitializeReplacesTheBinding)
{
    QSharedPointer<CMeterController> meter = Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0);
    QWidget host;
    CMeterView& view = *new CMeterView(&host);
    view.resize(40, 200);
    view.Initialize(meter);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"layout", [&] { meter->SetLayout(CMeterModel::HORIZONTAL); }},
        {"enabled", [&] { meter->SetEnabled(false); }},
        {"type", [&] { meter->SetMeterType(CMeterModel::GAIN_REDUCTION_METER); }},
        {"inverted", [&] { emit meter->InvertedStatusChanged(); }},
        {"scale values", [&] { meter->GetScaleController()->SetScaleValues(-40, 10, 10, NONE, 0); }},
        {"scale hidden", [&] { meter->GetScaleController()->SetShowScaleStatus(false); }},
    };
    for (const auto& change : changes)
    {
        QPointer<CMeterElementBarView> before = view.GetElementBarView();
        ASSERT_FALSE(before.isNull());
        change.second();
        EXPECT_TRUE(before.isNull()) << change.first;
        EXPECT_NE(view.GetElementBarView(), nullptr) << change.first;
    }
    EXPECT_EQ(view.GetElementScaleView(), nullptr);
    EXPECT_EQ(view.GetElementBarView()->property("_Layout").toInt(), 2);
    EXPECT_EQ(CSystemTimer::GetInstance()->GetSubscriberCount(CSystemTimer::METER_MOVE_DOWN_TIMER), 1)
        << "old bars leave the clock";

    // Two Initialize calls: one rebuild per signal, and the old controller no longer rebuilds.
    QSharedPointer<CMeterController> other = Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0);
    view.Initialize(other);
    view.Initialize(other);
    CEventCounter added(&view, QEvent::ChildAdded);
    other->SetEnabled(false);
    EXPECT_EQ(added._Count, 2) << "one bar and one scale";
    added._Count = 0;
    meter->SetEnabled(true);
    EXPECT_EQ(added._Count, 0);
    EXPECT_NE(view.GetElementScaleView(), nullptr);
    EXPECT_EQ(view.GetElementScaleView()->objectName(), "_Scale_View");
}

TEST(MeterViewTest, ScaleFollowsTheParentFont)
{
    QWidget parent;
    auto* view = new CMeterView(&parent);
    new QGridLayout(&parent);
    parent.layout()->addWidget(view);
    view->Initialize(Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0));
    parent.setStyleSheet("font-size: 7px;");
    QCoreApplication::processEvents();
    // The scale draws in its custom font: the parent's after a font change.
    ASSERT_NE(view->GetElementScaleView(), nullptr);
    EXPECT_EQ(view->GetElementScaleView()->GetCustomFont().pixelSize(), 7);
}

namespace
{
// The bar as it was painted before its outline was cached: the drawn part of the gradient image,
// then the antialiased outline (and 0 marker) stroked over it.
QImage StrokedReference(CMeterElementBarView* bar, CMeterController& meter)
{
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap gradient = *bar->GetBarImage();
    const int p = bar->GetBarPosition();
    const bool reduction = meter.GetMeterType() == CMeterModel::GAIN_REDUCTION_METER;
    QRect part;
    if (meter.GetLayout() == CMeterModel::VERTICAL)
        part = reduction ? QRect(0, 0, gradient.width(), p) : QRect(0, p, gradient.width(), gradient.height() - p);
    else
        part = reduction ? QRect(p, 0, gradient.width() - p, gradient.height()) : QRect(0, 0, p, gradient.height());
    part = part.intersected(gradient.rect());
    if (p != -1 && !part.isEmpty())
        painter.drawPixmap(part, gradient, part);
    const CMeterElementBorderView& border = bar->GetBorderView();
    QPainterPath path;
    CMeterElementBarView::AddBarOutline(path, meter.GetLayout(), bar->size());
    if (border.GetHasZeroMarker())
    {
        const double zero = border.GetZeroPositionCoordinateConverted();
        if (meter.GetLayout() == CMeterModel::VERTICAL)
        {
            path.moveTo(bar->width() - 5, zero);
            path.lineTo(bar->width() - 1, zero);
        }
        else
        {
            path.moveTo(zero, bar->height() - 5);
            path.lineTo(zero, bar->height() - 1);
        }
    }
    painter.strokePath(path, QPen(border.GetBorderColor(), 1.0));
    return image;
}

// The largest difference of one channel between two images of one size.
int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
        }
    }
    return largest;
}
}

// The outline is rendered once and blitted at every repaint: the pixels stay those of the outline
// stroked over the bar, for every type, layout, zero marker and value, and follow a resize and a
// skin change instead of showing a stale outline.
TEST(MeterViewTest, CachedOutlinePaintsTheStrokedPixels)
{
    struct CASE
    {
        CMeterModel::METER_TYPE type;
        CMeterModel::LAYOUT layout;
        double min, max;
        QSize size;
    };
    const CASE cases[] = {
        {CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0, {40, 200}},
        {CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -40, 10, {40, 200}}, // zero marker
        {CMeterModel::AUDIO_LEVEL_METER, CMeterModel::HORIZONTAL, -40, 10, {200, 40}},
        {CMeterModel::GAIN_REDUCTION_METER, CMeterModel::VERTICAL, -20, 0, {40, 160}},
        {CMeterModel::GAIN_REDUCTION_METER, CMeterModel::HORIZONTAL, -20, 0, {160, 40}},
        {CMeterModel::TEMPERATURE_METER, CMeterModel::HORIZONTAL, 0, 100, {200, 40}},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("type %1 layout %2 range %3..%4")
                         .arg(c.type)
                         .arg(c.layout)
                         .arg(c.min)
                         .arg(c.max)
                         .toStdString());
        QSharedPointer<CMeterController> meter = Meter(c.type, c.layout, c.min, c.max);
        CShownMeter shown(meter, c.size);
        CMeterElementBarView* bar = shown.Bar();
        ASSERT_NE(bar, nullptr);
        for (const double fraction : {-1.0, 0.0, 0.13, 0.5, 0.87, 1.0, 1.5})
        {
            if (fraction >= 0.0)
            {
                meter->SetValue(c.min + fraction * (c.max - c.min));
                bar->UpdateValue();
            }
            EXPECT_LE(LargestChannelDifference(Painted(bar), StrokedReference(bar, *meter)), 1) << fraction;
        }
        shown._View->resize(c.size + QSize(6, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.Bar()->GetBorderView().size() == shown.Bar()->size(); }, 5000));
        bar = shown.Bar();
        bar->UpdateValue();
        EXPECT_LE(LargestChannelDifference(Painted(bar), StrokedReference(bar, *meter)), 1) << "after a resize";
    }

    // A skin change re-reads the outline colour: the next paint uses it.
    QSharedPointer<CMeterController> meter = Meter(CMeterModel::AUDIO_LEVEL_METER, CMeterModel::VERTICAL, -60, 0);
    CShownMeter shown(meter, QSize(40, 200));
    meter->SetValue(-30);
    shown.Bar()->UpdateValue();
    const QImage before = Painted(shown.Bar());
    const QColor dark_outline = shown.Bar()->GetBorderView().GetBorderColor();
    qApp->setStyleSheet(CApplicationSkin::LoadStyleSheet(CApplicationSkin::LIGHT_SKIN));
    const QImage light = Painted(shown.Bar());
    EXPECT_LE(LargestChannelDifference(light, StrokedReference(shown.Bar(), *meter)), 1);
    if (shown.Bar()->GetBorderView().GetBorderColor() != dark_outline)
    {
        EXPECT_GT(LargestChannelDifference(light, before), 1) << "the light skin's outline";
    }
    qApp->setStyleSheet(CApplicationSkin::LoadStyleSheet(CApplicationSkin::DARK_SKIN));
    EXPECT_EQ(LargestChannelDifference(Painted(shown.Bar()), before), 0);
}
