#include "common/res/src/CommonMainKnob.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/MathUtility.h"
#include "tests/support/AssertExpectation.h"
#include "utility/ApplicationSkin.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace
{
// The application's side of the knob, as the shell fills it in: a click on a ring button turns
// it to the top, and the turn's end puts it first in the list.
class CKnob : public CCommonMainKnobController
{
public:
    void CloseToolbar(bool animated) override { _Closes.append(animated); }
    void ManageButtonPressed(QPoint p, Qt::MouseButtons) override
    {
        const int index = GetButtonIndex(p);
        if (index > 0)
            StartRotation(p, index);
    }
    void ManageRotationStarting(double, double, int) override { ++_Rotation_Starts; }
    void ManageRotationFinished() override
    {
        RotateButtons(static_cast<int>(std::lround(GetRotationAmount() / GetAngleStep())));
        InitializeRect(GetRect());
        SetRotationRunning(false, 0.0);
    }

    QList<bool> _Closes;
    int _Rotation_Starts = 0;
};

struct CEightButtons
{
    CEightButtons()
    {
        _Knob.Initialize();
        for (unsigned short id = 0; id < 8; ++id)
            _Knob.AddButton(QStringLiteral(":/icons/info.png"), 100 + id);
        _Knob.InitializeRect(QRect(0, 0, 170, 170));
    }
    // The point of a ring position, around the centre the sectors are built on.
    static QPoint At(double angle, double radius)
    {
        return CMathUtility::GetPointOnCircumference(QPointF(84, 84), radius, angle).toPoint();
    }
    CKnob _Knob;
};

double Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
}

TEST(MainKnobTest, EightButtonsShareTheRing)
{
    CEightButtons eight;
    CKnob& knob = eight._Knob;
    EXPECT_EQ(knob.GetGeometry(), QRect(0, 0, 170, 170));
    EXPECT_EQ(knob.GetKnobRadius(), 80);
    EXPECT_EQ(knob.GetCentralHoleRadius(), 40);
    EXPECT_EQ(knob.GetRotationLength(), 250);
    EXPECT_EQ(knob.GetClosureInactivityTimeOut(), 30000);
    EXPECT_DOUBLE_EQ(knob.GetAngleStep(), 45.0);
    ASSERT_EQ(knob.GetButtonsStruct().size(), 8);
    EXPECT_DOUBLE_EQ(knob.GetButtonsStruct().at(0)->GetCentralAngle(), 90.0);
    EXPECT_DOUBLE_EQ(knob.GetButtonsStruct().at(1)->GetCentralAngle(), 135.0);
    EXPECT_EQ(knob.GetButtonsStruct().at(3)->GetButtonID(), 103);
    EXPECT_EQ(knob.GetButtonsStruct().at(0)->GetImage().height(), 32);
    struct CASE
    {
        double angle, radius;
        int button;
    };
    const std::vector<CASE> cases{{90, 60, 0},  {69, 60, 0},  {111, 60, 0}, {66, 60, 7},  {114, 60, 1}, {135, 45, 1},
                                  {157, 75, 1}, {159, 60, 2}, {270, 60, 4}, {90, 30, -1}, {90, 85, -1}, {0, 0, -1}};
    for (const CASE& c : cases)
        EXPECT_EQ(knob.GetButtonIndex(CEightButtons::At(c.angle, c.radius)), c.button) << c.angle << " " << c.radius;
    EXPECT_EQ(knob.GetCentralButtonIndex(QPoint()), -1) << "no central button shown";
}

TEST(MainKnobTest, RotationsBringTheClickedButtonToTheTop)
{
    struct CASE
    {
        int index;
        QPoint click;
        double amount;
        int duration;
    };
    const std::vector<CASE> cases{
        {2, CEightButtons::At(180, 60), 90, 500},
        {6, CEightButtons::At(0, 60), -90, 500},
        {1, CEightButtons::At(135, 60), 45, 250},
        {7, CEightButtons::At(45, 60), -45, 250},
    };
    for (const CASE& c : cases)
    {
        CEightButtons eight;
        CKnob& knob = eight._Knob;
        CCommonMainKnobView view;
        view.Initialize(&knob);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
        QSignalSpy started(&knob, &CCommonMainKnobController::StartAnimatedRotation);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, c.click);
        ASSERT_EQ(started.count(), 1) << c.index;
        EXPECT_DOUBLE_EQ(started.at(0).at(1).toDouble(), c.amount) << c.index;
        EXPECT_EQ(started.at(0).at(2).toInt(), c.index);
        EXPECT_TRUE(knob.IsRotationRunning());
        EXPECT_TRUE(knob.GetButtonsStruct().at(c.index)->GetHightLightStatus());
        EXPECT_EQ(view.GetRotationAnimation()->duration(), c.duration) << c.index;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !knob.IsRotationRunning(); }, 10000));
        EXPECT_EQ(view.rotation(), 0.0);
        EXPECT_EQ(knob.GetButtonInfo(0)._Button_Id, 100 + c.index) << "the clicked button is the main one now";
        EXPECT_EQ(knob.GetButtonsStruct().at(0)->GetButtonID(), 100 + c.index);
        EXPECT_EQ(knob._Rotation_Starts, 1) << "the hook hears the start through the event loop";
    }
}

TEST(MainKnobTest, TheCentreLineCountsAsLeft)
{
    CEightButtons eight;
    QSignalSpy started(&eight._Knob, &CCommonMainKnobController::StartAnimatedRotation);
    eight._Knob.StartRotation(QPoint(84, 20), 2);
    eight._Knob.StartRotation(QPoint(85, 20), 2);
    ASSERT_EQ(started.count(), 2);
    EXPECT_DOUBLE_EQ(started.at(0).at(1).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(started.at(1).at(1).toDouble(), -270.0);
    vktest::CExpectAssert beyond("button_index < button_count");
    eight._Knob.StartRotation(QPoint(0, 0), 8);
}

TEST(MainKnobTest, ButtonListRotation)
{
    CCommonMainKnobModel model;
    for (unsigned short id = 0; id < 4; ++id)
        model.AddButton(QString(), id);
    const auto ids = [&]
    {
        QList<int> list;
        for (int index = 0; index < model.GetButtonNumber(); ++index)
            list.append(model.GetButtonInfo(index)._Button_Id);
        return list;
    };
    model.RotateButtons(1);
    EXPECT_EQ(ids(), QList<int>({1, 2, 3, 0}));
    model.RotateButtons(-2);
    EXPECT_EQ(ids(), QList<int>({3, 0, 1, 2}));
    model.RotateButtons(4);
    EXPECT_EQ(ids(), QList<int>({3, 0, 1, 2}));
    vktest::CExpectAssert zero("false");
    model.RotateButtons(0);
    EXPECT_EQ(ids(), QList<int>({3, 0, 1, 2}));
}

TEST(MainKnobTest, PaintedKnob)
{
    CEightButtons eight;
    CKnob& knob = eight._Knob;
    CCommonMainKnobView view;
    view.Initialize(&knob);
    ASSERT_EQ(view.size(), QSize(170, 170));
    const auto paint = [&]
    {
        QImage image(170, 170, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.DrawButton(&painter);
        return image;
    };
    const QPoint c(85, 85);
    const auto pixel = [&](const QImage& image, double angle, double radius)
    { return QColor::fromRgba(image.pixel(CMathUtility::GetPointOnCircumference(c, radius, angle).toPoint())); };
    QImage image = paint();
    // Body of radius 80 around (85, 85), centre disc of radius 40.
    EXPECT_GT(pixel(image, 20, 78).alpha(), 0);
    EXPECT_EQ(pixel(image, 20, 83).alpha(), 0);
    EXPECT_LT(Distance(pixel(image, 0, 0), knob.GetStartCentralBkColor()), 12) << "the radial centre";
    EXPECT_LT(Distance(pixel(image, 20, 38), knob.GetEndCentralBkColor()), 24) << "the rim of the hole";
    // Division lines from radius 45 to 75 at the sector edges (the nearest pixel of a 3 x 3 patch:
    // a one-pixel line is antialiased).
    const auto nearest = [&](const QImage& picture, double angle, double radius, const QColor& colour)
    {
        const QPoint at = CMathUtility::GetPointOnCircumference(c, radius, angle).toPoint();
        double best = 1e9;
        for (int dx = -1; dx <= 1; ++dx)
        {
            for (int dy = -1; dy <= 1; ++dy)
                best = std::min(best, Distance(QColor::fromRgba(picture.pixel(at + QPoint(dx, dy))), colour));
        }
        return best;
    };
    EXPECT_LT(nearest(image, 67.5, 60, knob.GetDivisionColor()), 30);
    EXPECT_LT(nearest(image, 202.5, 50, knob.GetDivisionColor()), 30);
    EXPECT_GT(nearest(image, 67.5, 78, knob.GetDivisionColor()), 30);
    // The main button highlighted while the toolbar is open.
    const QColor plain = pixel(image, 80, 70);
    knob.SetToolbarViewStatus(true);
    EXPECT_TRUE(knob.GetButtonsStruct().at(0)->GetHightLightStatus());
    image = paint();
    EXPECT_GT(Distance(pixel(image, 80, 70), plain), 20);
    EXPECT_EQ(pixel(image, 30, 70), paint().pixel(CMathUtility::GetPointOnCircumference(c, 70, 30).toPoint()));
}

TEST(MainKnobTest, OnlyTheFirstVisibleCentralImageIsPainted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto solid = [&](const char* name, Qt::GlobalColor color)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    };
    CEightButtons eight;
    CKnob& knob = eight._Knob;
    knob.AddCentralButton(solid("red.png", Qt::red), 1);
    knob.AddCentralButton(solid("blue.png", Qt::blue), 2);
    knob.AddCentralButton(QStringLiteral("/no/such/image.png"), 3);
    knob.InitializeRect(QRect(0, 0, 170, 170));
    ASSERT_EQ(knob.GetCentralButtonsStruct().size(), 3);
    EXPECT_EQ(knob.GetCentralButtonsStruct().at(0)->GetPainterPath().boundingRect(), QRectF(76, 76, 16, 16));
    knob.GetCentralButtonsStruct().at(1)->SetVisible(true);
    knob.GetCentralButtonsStruct().at(2)->SetVisible(true);
    // A later rebuild keeps what the application made of the central buttons.
    knob.InitializeRect(QRect(0, 0, 170, 170));
    EXPECT_TRUE(knob.GetCentralButtonsStruct().at(1)->GetVisible());
    EXPECT_EQ(knob.GetCentralButtonIndex(QPoint(0, 0)), 0);
    CCommonMainKnobView view;
    view.Initialize(&knob);
    QImage image(170, 170, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.DrawButton(&painter);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(85, 85)), QColor(Qt::blue));
}

TEST(MainKnobTest, MovingOrResizingClosesTheToolbar)
{
    CEightButtons eight;
    CKnob& knob = eight._Knob;
    QWidget parent;
    auto* view = new CCommonMainKnobView(&parent);
    view->Initialize(&knob);
    knob._Closes.clear();
    view->move(20, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, 5000));
    EXPECT_EQ(knob.GetGeometry(), QRect(20, 30, 170, 170));
    EXPECT_TRUE(knob._Closes.contains(false));
    knob._Closes.clear();
    view->resize(160, 160);
    ASSERT_FALSE(knob._Closes.isEmpty());
    EXPECT_EQ(knob.GetRect(), QRect(0, 0, 160, 160));
}

TEST(MainKnobTest, TheToolbarClosesAfterItsInactivityTimeOut)
{
    CEightButtons eight;
    CKnob& knob = eight._Knob;
    knob.SetClosureInactivityTimeOut(40);
    knob._Closes.clear();
    knob.SetToolbarViewStatus(true);
    EXPECT_TRUE(knob.GetToolbarViewStatus());
    EXPECT_TRUE(knob.IsClosureTimerActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return knob._Closes.count(true) >= 2; }, 10000)) << "and again until stopped";
    knob.SetToolbarViewStatus(false);
    EXPECT_FALSE(knob.GetButtonsStruct().at(0)->GetHightLightStatus());
}

TEST(MainKnobTest, ColoursOfBothSkins)
{
    struct CASE
    {
        int skin;
        const char* start_central;
        const char* end_central;
        const char* start_bk;
        const char* end_bk;
        const char* end_hl;
        const char* division;
    };
    const std::vector<CASE> cases{
        {CApplicationSkin::DARK_SKIN, "#ff777777", "#ff212121", "#ffb4b4b4", "#ff777777", "#ff537b00", "#ff414141"},
        {CApplicationSkin::LIGHT_SKIN, "#ffeeeeee", "#ff828282", "#ffdcdcdc", "#ffdcdcdc", "#ffa1ba17", "#ff333333"},
    };
    for (const CASE& c : cases)
    {
        CApplicationSkin::LoadStyleSheet(c.skin);
        CCommonMainKnobController knob;
        knob.InitializeConfigurationColors();
        EXPECT_EQ(knob.GetStartCentralBkColor().name(QColor::HexArgb), c.start_central) << c.skin;
        EXPECT_EQ(knob.GetEndCentralBkColor().name(QColor::HexArgb), c.end_central) << c.skin;
        EXPECT_EQ(knob.GetStartBkColor().name(QColor::HexArgb), c.start_bk) << c.skin;
        EXPECT_EQ(knob.GetStartHlColor().name(QColor::HexArgb), c.start_bk) << c.skin;
        EXPECT_EQ(knob.GetEndBkColor().name(QColor::HexArgb), c.end_bk) << c.skin;
        EXPECT_EQ(knob.GetEndHlColor().name(QColor::HexArgb), c.end_hl) << c.skin;
        EXPECT_EQ(knob.GetDivisionColor().name(QColor::HexArgb), c.division) << c.skin;
    }
    CApplicationSkin::LoadStyleSheet(CApplicationSkin::DARK_SKIN);
}
