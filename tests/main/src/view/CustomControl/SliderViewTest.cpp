#include "main/src/view/CustomControl/SliderView.h"
#include "common/res/src/ItemViewActivation.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/SliderController.h"
#include "main/src/view/CustomControl/ScaleView.h"
#include "main/src/view/CustomControl/Slider.h"
#include "tests/support/AssertExpectation.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace
{
constexpr double NONE = CScaleController::NO_SPECIAL_VALUE;

QSharedPointer<CSliderController> Slider(double min, double max, double step, double decimals)
{
    QSharedPointer<CSliderController> slider(new CSliderController());
    slider->SetLayout(CSliderModel::VERTICAL);
    slider->GetScaleController()->SetScaleValues(min, max, step, NONE, decimals);
    return slider;
}

struct CShownSlider
{
    explicit CShownSlider(QSharedPointer<CSliderController> controller, QSize size = QSize(60, 240))
        : _Controller(controller)
    {
        _View.resize(size);
        _View.Initialize(controller);
        _View.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&_View, 5000));
    }
    CSlider* Handle() const { return _View.GetElementBarView(); }
    QRect HandleRect() const
    {
        QStyleOptionSlider option;
        option.initFrom(Handle());
        option.orientation = Handle()->orientation();
        option.minimum = Handle()->minimum();
        option.maximum = Handle()->maximum();
        option.sliderPosition = Handle()->sliderPosition();
        option.sliderValue = Handle()->value();
        option.upsideDown =
            Handle()->orientation() == Qt::Vertical ? !Handle()->invertedAppearance() : Handle()->invertedAppearance();
        option.subControls = QStyle::SC_All;
        return Handle()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, Handle());
    }
    QSharedPointer<CSliderController> _Controller;
    CSliderView _View;
};
}

TEST(SliderViewTest, DecimalsScaleThePositions)
{
    CShownSlider shown(Slider(-40, 0, 10, 1));
    CSlider* handle = shown.Handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->minimum(), -400);
    EXPECT_EQ(handle->maximum(), 0);
    QSignalSpy committed(shown._Controller.data(), &CSliderController::SliderValueChanged);
    handle->setValue(-123);
    EXPECT_DOUBLE_EQ(shown._Controller->GetTemporaryValue(), -12.3);
    ASSERT_TRUE(committed.wait(10000));
    EXPECT_DOUBLE_EQ(shown._Controller->GetValue(), -12.3);
}

TEST(SliderViewTest, PositionsOfGainsReadBackFromLinearValues)
{
    // Every 0.1 dB of -80..+20 dB through the device's linear value and back: the handle stands
    // on its own step, never one below.
    CShownSlider shown(Slider(-80, 20, 10, 1));
    CSlider* handle = shown.Handle();
    int wrong = 0;
    for (int step = -800; step <= 200; ++step)
    {
        const double linear = std::pow(10.0, (step / 10.0) / 20.0);
        shown._Controller->UpdateValue(20.0 * std::log10(linear));
        if (handle->value() != step)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    struct CASE
    {
        double value;
        int position;
    };
    for (const CASE& c : std::vector<CASE>{{-62.599999999999994, -626}, {-0.04, 0}, {-0.05, -1}, {19.96, 200}})
    {
        shown._Controller->UpdateValue(c.value);
        EXPECT_EQ(handle->value(), c.position) << c.value;
    }
    EXPECT_EQ(CSliderView::ValueToPosition(std::nan(""), 1), 0);
    EXPECT_EQ(CSliderView::ValueToPosition(1e300, 1), INT_MAX);
}

TEST(SliderViewTest, DraggingTheHandleCommitsOnceAfterTheDelay)
{
    CShownSlider shown(Slider(-40, 0, 10, 0));
    CSlider* handle = shown.Handle();
    shown._Controller->UpdateValue(-20);
    QSignalSpy changing(shown._Controller.data(), &CSliderController::SliderValueChanging);
    QSignalSpy committed(shown._Controller.data(), &CSliderController::SliderValueChanged);
    const QPoint start = shown.HandleRect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int dy = 4; dy <= 40; dy += 4)
    {
        QMouseEvent move(QEvent::MouseMove, start + QPoint(0, dy), handle->mapToGlobal(start + QPoint(0, dy)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &move);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 40));
    EXPECT_GE(changing.count(), 3);
    EXPECT_EQ(committed.count(), 0);
    ASSERT_TRUE(committed.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(committed.count(), 1);
    EXPECT_LT(shown._Controller->GetValue(), -20) << "dragged down";
    EXPECT_EQ(shown._Controller->GetValue(), shown._Controller->GetTemporaryValue());
}

TEST(SliderViewTest, TheGrooveAndTheWheelDoNothing)
{
    QWidget parent;
    auto* layout = new QGridLayout(&parent);
    auto* view = new CSliderView(&parent);
    layout->addWidget(view);
    parent.resize(60, 240);
    QSharedPointer<CSliderController> controller = Slider(-40, 0, 10, 0);
    view->Initialize(controller);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, 5000));
    CSlider* handle = view->GetElementBarView();
    controller->UpdateValue(-20);
    ASSERT_EQ(handle->value(), -20);
    QSignalSpy changing(controller.data(), &CSliderController::SliderValueChanging);
    // Far from the handle, near either end of the groove.
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(handle->width() / 2, 3));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(handle->width() / 2, handle->height() - 3));
    QTest::mouseClick(handle, Qt::MiddleButton, Qt::NoModifier, QPoint(handle->width() / 2, 3));
    QWheelEvent wheel(QPointF(handle->width() / 2, handle->height() / 2), handle->mapToGlobal(QPoint(5, 5)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(handle, &wheel);
    EXPECT_TRUE(wheel.isAccepted()) << "the wheel does not reach the parent";
    EXPECT_EQ(handle->value(), -20);
    EXPECT_EQ(changing.count(), 0);
}

TEST(SliderViewTest, ProgrammaticValuesAndRebuilds)
{
    CShownSlider shown(Slider(-40, 0, 10, 0));
    QSignalSpy committed(shown._Controller.data(), &CSliderController::SliderValueChanged);
    QSignalSpy changing(shown._Controller.data(), &CSliderController::SliderValueChanging);
    shown._Controller->UpdateValue(-7);
    EXPECT_EQ(shown.Handle()->value(), -7);
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(changing.count(), 0) << "a programmatic move is no user change";
    shown._Controller->SetValue(-9);
    EXPECT_EQ(shown.Handle()->value(), -9);

    // A time-out set before a rebuild is replaced by 300 ms.
    shown._Controller->SetTimeOutNotifyValueChangedDelayed(0);
    shown._Controller->GetScaleController()->SetScaleValues(-60, 0, 10, NONE, 0);
    EXPECT_EQ(shown._Controller->GetTimeOutNotifyValueChangedDelayed(), 300);
    EXPECT_EQ(shown.Handle()->minimum(), -60);
    // The scale is centred on the handle's travel.
    EXPECT_EQ(shown._Controller->GetScaleController()->GetLogicHeight(),
              shown._View.height() - shown.Handle()->GetSliderLenght());
    EXPECT_EQ(shown._View.GetElementScaleView()->geometry().left(), 0) << "scale left of the slider";

    shown._Controller->GetScaleController()->SetShowScaleStatus(false);
    EXPECT_EQ(shown._View.GetElementScaleView(), nullptr);
}

TEST(SliderViewTest, APlacementAgainstTheLayoutPutsBothInOneCell)
{
    QSharedPointer<CSliderController> controller = Slider(-40, 0, 10, 0);
    {
        vktest::CExpectAssert wrong("GetLayout() == CSliderModel::LAYOUT::HORIZONTAL");
        controller->SetScalePlacement(CSliderModel::SCALE_ABOVE);
    }
    CSliderView view;
    view.resize(60, 240);
    vktest::CExpectAssert rebuild("false");
    view.Initialize(controller);
    auto* grid = qobject_cast<QGridLayout*>(view.layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, span_r = 0, span_c = 0;
    grid->getItemPosition(grid->indexOf(view.GetElementBarView()), &row, &column, &span_r, &span_c);
    EXPECT_EQ(QPoint(column, row), QPoint(0, 0));
    grid->getItemPosition(grid->indexOf(view.GetElementScaleView()), &row, &column, &span_r, &span_c);
    EXPECT_EQ(QPoint(column, row), QPoint(0, 0));
}

TEST(SliderViewTest, HorizontalSliderWithItsScaleBelow)
{
    QSharedPointer<CSliderController> controller(new CSliderController());
    controller->GetScaleController()->SetScaleValues(-40, 0, 10, NONE, 0);
    CShownSlider shown(controller, QSize(240, 50));
    EXPECT_EQ(controller->GetLayout(), CSliderModel::HORIZONTAL);
    EXPECT_EQ(shown.Handle()->orientation(), Qt::Horizontal);
    EXPECT_GT(shown._View.GetElementScaleView()->geometry().top(), shown.Handle()->geometry().top());
    EXPECT_EQ(controller->GetScaleController()->GetLogicWidth(), 240 - shown.Handle()->GetSliderLenght());
}

TEST(SliderViewTest, ShowModeLocksTheSlider)
{
    CShownSlider shown(Slider(-40, 0, 10, 0));
    CGlobalSettingsController::GetInstance()->SetShowModeStatus(true);
    EXPECT_FALSE(shown.Handle()->isEnabled());
    CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
    EXPECT_TRUE(shown.Handle()->isEnabled());
}

namespace
{
class CHostWindow : public QWidget, public IActivatableItemView
{
public:
    void ActivateWidget() override { ++_Activations; }
    int _Activations = 0;
};
}

TEST(SliderViewTest, FocusInsideAnItemViewActivatesIt)
{
    CHostWindow host;
    auto* layout = new QGridLayout(&host);
    auto* view = new CSliderView(&host);
    layout->addWidget(view);
    host.resize(60, 240);
    view->Initialize(Slider(-40, 0, 10, 0));
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 5000));
    view->GetElementBarView()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host._Activations == 1; }, 5000));
}
