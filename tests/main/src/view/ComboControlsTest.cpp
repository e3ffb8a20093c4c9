// The combo box and its stepping container: initialisation, values from device data, the
// debounced notification, the drop-down list in the main frame view (below, above, in a zoomed
// scene item) and what closes it, show mode, and the container's buttons.
#include "main/src/view/CustomControl/ComboBox.h"
#include "main/src/view/CustomControl/ComboContainer.h"

#include "QsLogging/QsLog.h"
#include "constants/IconResources.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/MainFrameAccess.h"
#include "main/src/view/CustomControl/WidgetShowModeManager.h"
#include "main/src/view/PanelListView.h"
#include "tests/support/AssertExpectation.h"
#include "utility/EventFilterApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace
{
constexpr int WAIT_MS = 10000;

QMutex g_log_mutex;
QStringList g_log_lines;

void Capture(const QString& message, QsLogging::Level)
{
    QMutexLocker lock(&g_log_mutex);
    g_log_lines << message;
}

int LogLinesWith(const QString& text)
{
    QsLogging::Logger::instance().waitForWritten();
    QMutexLocker lock(&g_log_mutex);
    int count = 0;
    for (const QString& line : g_log_lines)
        count += line.contains(text) ? 1 : 0;
    return count;
}

QList<CComboBox::ITEM_COMBO_CONFIGURATION> Items(const QList<int>& values)
{
    QList<CComboBox::ITEM_COMBO_CONFIGURATION> items;
    for (const int value : values)
        items.append({QStringLiteral("item %1").arg(value), value});
    return items;
}

class ComboTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QsLogging::Logger::instance().setLoggingLevel(QsLogging::LevelDebug);
        QsLogging::Logger::instance().addDestination(QsLogging::DestinationFactory::MakeFunctorDestination(&Capture));
        CEventFilterApplication::GetInstance()->InstallEventFilterOnApplication();
    }
    void SetUp() override
    {
        CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
        _Frame.resize(400, 300);
        CMainFrameAccess::GetInstance()->SetMainFrameView(&_Frame);
    }
    void TearDown() override
    {
        CMainFrameAccess::GetInstance()->SetMainFrameView(nullptr);
        CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
    }
    // A combo box of four items placed in the main frame, shown.
    CComboBox* ShownCombo(const QPoint& position)
    {
        auto* combo = new CComboBox(&_Frame);
        combo->ComboBoxInitialization(Items({10, 20, 30, 40}), 20);
        combo->setGeometry(QRect(position, QSize(120, 24)));
        _Frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&_Frame, WAIT_MS));
        return combo;
    }
    static bool Opened(CComboBox* combo)
    {
        return combo->GetListView() != nullptr && combo->GetListView()->isVisible() &&
               combo->GetListView()->GetAnimation()->state() == QAbstractAnimation::Stopped;
    }
    static bool Closed(CComboBox* combo)
    {
        return combo->GetListView() == nullptr || !combo->GetListView()->isVisible();
    }

    QWidget _Frame;
};
}

// Each initialisation form: which item is current, and which of the two signals it gives.
TEST_F(ComboTest, InitialisationFormsSelectAndSignal)
{
    struct CASE
    {
        const char* name;
        std::function<void(CComboBox&)> initialise;
        int index;
        int value_signals;
    };
    const CASE cases[] = {
        {"data 30",
         [](CComboBox& c) {
             c.ComboBoxInitialization(Items({10, 20, 30}), 30);
         },
         2, 1},
        {"data -1 carried by none",
         [](CComboBox& c) {
             c.ComboBoxInitialization(Items({10, 20, 30}), -1);
         },
         -1, 0},
        {"data -1 carried",
         [](CComboBox& c) {
             c.ComboBoxInitialization(Items({10, -1, 30}), -1);
         },
         1, 1},
        {"data no item carries",
         [](CComboBox& c) {
             c.ComboBoxInitialization(Items({10, 20, 30}), 99);
         },
         0, 0},
        {"texts",
         [](CComboBox& c) {
             c.ComboBoxInitialization(QStringList{"a", "b", "c"}, 2);
         },
         2, 1},
        {"string data",
         [](CComboBox& c) {
             c.ComboBoxStringDataInitialization(Items({10, 20}), 1);
         },
         1, 1},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        CComboBox combo;
        // An earlier text-only list must not keep later items from carrying data.
        combo.ComboBoxInitialization(QStringList{"x", "y"}, 0);
        QSignalSpy values(&combo, &CComboBox::ComboValueChanged);
        QSignalSpy initialised(&combo, &CComboBox::ComboInitializeChanged);
        QSignalSpy validated(&combo, &CComboBox::ComboFinishedAndValidated);
        c.initialise(combo);
        EXPECT_EQ(combo.GetComboBoxValue(), c.index);
        EXPECT_EQ(values.count(), c.value_signals);
        EXPECT_EQ(initialised.count(), 1);
        EXPECT_EQ(validated.count(), 0) << "initialisations are not user choices";
        EXPECT_EQ(combo.maxVisibleItems(), combo.count());
    }
    CComboBox combo;
    combo.ComboBoxStringDataInitialization({{"a", QStringLiteral("alpha")}, {"b", QStringLiteral("beta")}}, 1);
    EXPECT_EQ(combo.GetComboBoxValueStringData(), QStringLiteral("beta"));
    EXPECT_EQ(combo.GetComboBoxValueStringData(0), QStringLiteral("alpha"));
    EXPECT_EQ(combo.GetComboBoxValueText(), QStringLiteral("b"));
}

// Device data: a value no item carries shows no item and leaves a log line, and reading an empty
// combo box gives the invalid value with a log line; neither is a failed precondition.
TEST_F(ComboTest, ValuesFromDeviceDataThatNoItemCarriesSelectNothingAndLog)
{
    CComboBox combo;
    combo.setObjectName(QStringLiteral("_Preset_Combo"));
    combo.ComboBoxInitialization(Items({10, 20, 30}), 10);
    QSignalSpy values(&combo, &CComboBox::ComboValueChanged);
    QSignalSpy validated(&combo, &CComboBox::ComboFinishedAndValidated);

    combo.SetComboBoxValueFromData(30, true);
    EXPECT_EQ(combo.GetComboBoxValue(), 2);
    EXPECT_EQ(combo.GetComboBoxValueData(), 30);
    EXPECT_EQ(validated.count(), 0) << "blocked";

    const int logged = LogLinesWith(QStringLiteral("has no item for the value 77"));
    combo.SetComboBoxValueFromData(77, false);
    EXPECT_EQ(combo.GetComboBoxValue(), CComboBox::_NOT_VALID_COMBO_INDEX);
    EXPECT_EQ(values.count(), 2);
    EXPECT_EQ(LogLinesWith(QStringLiteral("has no item for the value 77")), logged + 1);
    EXPECT_EQ(combo.GetComboBoxValueData(), 0);
    EXPECT_EQ(combo.GetComboBoxValueStringData(), QString());

    CComboBox empty;
    const int reads = LogLinesWith(QStringLiteral("has no current item"));
    EXPECT_EQ(empty.GetComboBoxValueData(), 0);
    EXPECT_EQ(empty.GetComboBoxValueStringData(-1), QString());
    empty.SetComboBoxValueFromData(1, false);
    EXPECT_EQ(empty.GetComboBoxValue(), CComboBox::_NOT_VALID_COMBO_INDEX);
    EXPECT_EQ(LogLinesWith(QStringLiteral("has no current item")), reads + 2);
}

// A burst of changes gives one notification with the last index, not before the delay; without a
// delay every change is told at once.
TEST_F(ComboTest, DelayedNotificationCoalescesABurst)
{
    CComboBox combo;
    combo.ComboBoxInitialization(Items({0, 1, 2, 3, 4, 5}), 0);
    QSignalSpy immediate(&combo, &CComboBox::ComboFinishedAndValidated);
    combo.setCurrentIndex(1);
    combo.setCurrentIndex(2);
    ASSERT_EQ(immediate.count(), 2);
    EXPECT_EQ(immediate.at(1).at(0).toInt(), 2);

    combo.SetTimeOutSendNotifyDelayed(300);
    QSignalSpy delayed(&combo, &CComboBox::ComboFinishedAndValidated);
    for (int index = 3; index <= 5; ++index)
        combo.setCurrentIndex(index);
    QElapsedTimer since_last;
    since_last.start();
    combo.setCurrentIndex(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delayed.count() > 0; }, WAIT_MS));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(since_last.elapsed(), 280);
    QTest::qWait(50);
    ASSERT_EQ(delayed.count(), 1);
    EXPECT_EQ(delayed.at(0).at(0).toInt(), 4);
}

TEST_F(ComboTest, TheWheelNeverChangesTheValue)
{
    CComboBox* combo = ShownCombo(QPoint(10, 10));
    QSignalSpy validated(combo, &CComboBox::ComboFinishedAndValidated);
    for (const int delta : {120, -120, -360})
    {
        QWheelEvent wheel(QPointF(20, 10), QPointF(combo->mapToGlobal(QPoint(20, 10))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
    EXPECT_EQ(combo->GetComboBoxValue(), 1);
    EXPECT_EQ(validated.count(), 0);
}

// The list opens in the main frame view below the box, 2 px under it; near the bottom it opens
// above, and the arrow follows the direction used, in the current skin.
TEST_F(ComboTest, DropDownOpensInTheMainFrameBelowOrAbove)
{
    CComboBox* top = ShownCombo(QPoint(10, 10));
    {
        vktest::CExpectAssert no_size("custom_font > 0");
        top->SetCustomListFontDimension(0);
    }
    top->SetCustomListFontDimension(13.5);
    top->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(top); }, WAIT_MS));
    CPanelListView* list = top->GetListView();
    EXPECT_EQ(list->parentWidget(), &_Frame);
    EXPECT_EQ(list->objectName(), QStringLiteral("DropDownComboBox"));
    EXPECT_EQ(list->styleSheet(), QStringLiteral("font-size: 13.5px;"));
    EXPECT_EQ(list->geometry().topLeft(), QPoint(10, 10 + 24 + 2));
    EXPECT_EQ(list->width(), 120);
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->GetRowSelected(), QList<int>{1}) << "the current item is selected";
    EXPECT_TRUE(top->GetDropDownOrientation());
    // A second opening while it is shown changes nothing.
    top->showPopup();
    EXPECT_EQ(top->GetListView(), list);

    CComboBox* bottom = ShownCombo(QPoint(200, 300 - 30));
    bottom->SetNoCase();
    bottom->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(bottom); }, WAIT_MS));
    const QRect above = bottom->GetListView()->geometry();
    EXPECT_EQ(above.bottom() + 1, 300 - 30 - 2);
    EXPECT_EQ(bottom->GetListView()->objectName(), QStringLiteral("DropDownComboBoxNoCase"));
    EXPECT_FALSE(bottom->GetDropDownOrientation());
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    const auto skin = settings->GetApplicationSkin();
    for (const auto switched :
         {CGlobalSettingsModel::LIGHT_APPLICATION_SKIN, CGlobalSettingsModel::DARK_APPLICATION_SKIN})
    {
        settings->SetApplicationSkin(switched);
        EXPECT_EQ(bottom->GetDropDownIconName(),
                  switched == CGlobalSettingsModel::LIGHT_APPLICATION_SKIN ? ICON_ARROW_UP_ON_DARK : ICON_ARROW_UP_ON);
        EXPECT_EQ(top->GetDropDownIconName(), switched == CGlobalSettingsModel::LIGHT_APPLICATION_SKIN
                                                  ? ICON_ARROW_DOWN_ON_DARK
                                                  : ICON_ARROW_DOWN_ON);
    }
    settings->SetApplicationSkin(skin);
    // The arrow sits 3 px from the right end, centred.
    const QRect arrow = bottom->GetDropDownImage()->geometry();
    EXPECT_EQ(arrow.right() + 1 + 3, bottom->width());
    EXPECT_EQ(arrow.top(), (bottom->height() - arrow.height()) / 2);
}

// A click on a row selects it and closes; a click elsewhere, a key or a scene zoom closes without
// a change (the zoom at once).
TEST_F(ComboTest, ChoosingAndClosingTheDropDown)
{
    CComboBox* combo = ShownCombo(QPoint(10, 10));
    QSignalSpy validated(combo, &CComboBox::ComboFinishedAndValidated);
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(combo); }, WAIT_MS));
    CPanelListView* list = combo->GetListView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(3, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Closed(combo); }, WAIT_MS));
    EXPECT_EQ(combo->GetComboBoxValue(), 3);
    ASSERT_EQ(validated.count(), 1);
    EXPECT_EQ(validated.at(0).at(0).toInt(), 3);

    const std::function<void()> closers[] = {
        // Through the window, as the user's input comes.
        [&] { QTest::mouseClick(_Frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 290)); },
        [&] { QTest::keyClick(_Frame.windowHandle(), Qt::Key_A); },
        [&] { combo->hidePopup(); },
    };
    for (const auto& close : closers)
    {
        combo->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(combo); }, WAIT_MS));
        close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Closed(combo); }, WAIT_MS));
        EXPECT_EQ(combo->GetComboBoxValue(), 3);
    }
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(combo); }, WAIT_MS));
    emit CMainFrameAccess::GetInstance()->NotifySceneZoomChanged(2.0, CGlobalSettingsModel::MODALITY_AUTOMATIC);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Closed(combo)) << "a zoom closes without animation";
    EXPECT_EQ(combo->GetComboBoxValue(), 3);
    EXPECT_EQ(validated.count(), 1);
}

// Without a main frame the list is a pop-up window of its own.
TEST_F(ComboTest, WithoutAMainFrameTheListIsAPopUp)
{
    CMainFrameAccess::GetInstance()->SetMainFrameView(nullptr);
    QWidget host;
    auto* combo = new CComboBox(&host);
    combo->ComboBoxInitialization(Items({1, 2}), 1);
    combo->setGeometry(5, 5, 100, 20);
    host.resize(200, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, WAIT_MS));
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(combo); }, WAIT_MS));
    EXPECT_EQ(combo->GetListView()->parentWidget(), nullptr);
    EXPECT_TRUE(combo->GetListView()->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(combo->GetListView()->geometry().topLeft(), combo->mapToGlobal(QPoint(0, 20 + 2)));
}

// A box inside a scene item zoomed 2x: the list lies under the box as drawn on the view, as wide.
TEST_F(ComboTest, InAZoomedSceneItemTheListFollowsTheDrawnBox)
{
    auto* view = new QGraphicsView(&_Frame);
    view->setGeometry(0, 0, 400, 300);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QGraphicsScene scene(0, 0, 400, 300);
    view->setScene(&scene);
    auto* item = new QWidget();
    item->resize(150, 60);
    auto* combo = new CComboBox(item);
    combo->ComboBoxInitialization(Items({1, 2, 3}), 1);
    combo->setGeometry(10, 10, 100, 20);
    QGraphicsProxyWidget* proxy = scene.addWidget(item);
    proxy->setPos(20, 30);
    proxy->setTransform(QTransform::fromScale(2, 2));
    _Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&_Frame, WAIT_MS));
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Opened(combo); }, WAIT_MS));
    const QPoint drawn_bottom_left = view->viewport()->mapTo(&_Frame, view->mapFromScene(QPointF(20 + 20, 30 + 60)));
    EXPECT_EQ(combo->GetListView()->geometry().topLeft(), drawn_bottom_left + QPoint(0, 2));
    EXPECT_EQ(combo->GetListView()->width(), 200);
    scene.removeItem(proxy);
    delete proxy;
}

// The box is locked in show mode; the container's buttons take what the index allows when the
// show mode ends.
TEST_F(ComboTest, ShowModeLocksTheBoxAndReleasesTheContainerByIndex)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    CComboContainer container;
    container.Initialize<CComboBox>(50, 0, false, false);
    container.GetCombo()->ComboBoxInitialization(Items({1, 2, 3}), 3);
    settings->SetShowModeStatus(true);
    EXPECT_FALSE(container.GetCombo()->isEnabled());
    EXPECT_FALSE(container.GetSpinButtonUp()->isEnabled());
    EXPECT_FALSE(container.GetSpinButtonDown()->isEnabled());
    settings->SetShowModeStatus(false);
    EXPECT_TRUE(container.GetCombo()->isEnabled());
    EXPECT_FALSE(container.GetSpinButtonUp()->isEnabled()) << "at the last item";
    EXPECT_TRUE(container.GetSpinButtonDown()->isEnabled());
}

// The container: the buttons enabled by the index, "+" and "-" swapped by the reverse step, one
// step a click, and a held button repeating to the end.
TEST_F(ComboTest, ContainerStepsWithinTheItems)
{
    struct CASE
    {
        bool reverse;
        int index;
        bool plus_enabled;
        bool minus_enabled;
        int after_plus;
    };
    const CASE cases[] = {
        {false, 0, true, false, 1}, {false, 2, true, true, 3}, {false, 4, false, true, 4},
        {true, 0, false, true, 0},  {true, 2, true, true, 1},  {true, 4, true, false, 3},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("reverse %1 index %2").arg(c.reverse).arg(c.index).toStdString());
        CComboContainer container;
        container.Initialize<CComboBox>(50, 0, c.reverse, false);
        CComboBox* combo = container.GetCombo();
        EXPECT_EQ(combo->objectName(), QStringLiteral("_Combo_Spin_Button"));
        combo->ComboBoxStringDataInitialization(Items({0, 1, 2, 3, 4}), c.index);
        EXPECT_EQ(container.GetSpinButtonUp()->isEnabled(), c.plus_enabled);
        EXPECT_EQ(container.GetSpinButtonDown()->isEnabled(), c.minus_enabled);
        QSignalSpy validated(combo, &CComboBox::ComboFinishedAndValidated);
        container.GetSpinButtonUp()->click();
        EXPECT_EQ(combo->GetComboBoxValue(), c.after_plus);
        EXPECT_EQ(validated.count(), c.after_plus == c.index ? 0 : 1);
    }

    CComboContainer held;
    held.Initialize<CComboBox>(20, 300, false, false);
    held.GetCombo()->ComboBoxStringDataInitialization(Items({0, 1, 2, 3, 4, 5}), 0);
    held.resize(200, 30);
    held.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&held, WAIT_MS));
    QSignalSpy validated(held.GetCombo(), &CComboBox::ComboFinishedAndValidated);
    CBaseButton* plus = held.GetSpinButtonUp();
    QTest::mousePress(plus, Qt::LeftButton, Qt::NoModifier, plus->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.GetCombo()->GetComboBoxValue() == 5; }, WAIT_MS));
    QTest::qWait(60);
    QTest::mouseRelease(plus, Qt::LeftButton, Qt::NoModifier, plus->rect().center());
    EXPECT_EQ(held.GetCombo()->GetComboBoxValue(), 5);
    EXPECT_FALSE(plus->isEnabled());
    // The burst of steps is told once, with the last index.
    ASSERT_TRUE(QTest::qWaitFor([&] { return validated.count() > 0; }, WAIT_MS));
    QTest::qWait(50);
    EXPECT_EQ(validated.count(), 1);
    EXPECT_EQ(validated.at(0).at(0).toInt(), 5);
}
