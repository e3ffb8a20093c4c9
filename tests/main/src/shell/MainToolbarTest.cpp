// The main toolbar in the real main window: the warning bar, the project's name, show mode and
// the debug level, the cloud and download indicators, the magic and tools menus and the window's
// keyboard commands. The project side is the application's own registry.
#include "tests/main/src/shell/ShellFixture.h"

#include "common/utils/HelperPathDir.h"
#include "main/src/controller/DiagnosticsManagerController.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainToolbarController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/ShellPanels.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "main/src/view/MainToolbarView.h"
#include "main/src/view/MenuForms.h"
#include "main/src/view/MenuViews.h"
#include "tests/support/AssertExpectation.h"

#include "device_data_object/model/StringDataObjModel.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QMovie>
#include <QSettings>
#include <QTest>

using namespace shelltest;

namespace
{
// A network control unit whose link state the test sets.
class CTestControlUnit : public CCommDeviceSynopticItemController
{
    Q_OBJECT

public:
    CTestControlUnit()
        : CCommDeviceSynopticItemController(QSharedPointer<CControlCommDeviceSynopticItemModel>::create())
    {
    }
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override { return SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM; }
    void InitializeObjectData() override
    {
        static const ConfigurationRecord table[] = {
            ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0,
                                CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT)};
        SetDataBaseTable(table, 1);
        SetHwAudioConfigurationTable(HW_CONFIGURATION{KIVON_CONTROL, 0.0});
    }
};

constexpr unsigned short DEVELOPER_CODE = 321;

class MainToolbarTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        QSettings().setValue(QLatin1String(CGlobalSettingsController::DEBUG_TOOLS_ACCESS_CODE_SETTING),
                             QString::number(DEVELOPER_CODE));
        CGlobalSettingsController::GetInstance()->SetDebugToolsLevel(0);
        ShellPanels::Factories() = CShellPanelFactories();
    }
    void TearDown() override
    {
        CSynopticItemsController::GetInstance()->Clear();
        CGlobalSettingsController::GetInstance()->SetDebugToolsLevel(0);
        QSettings().remove(QLatin1String(CGlobalSettingsController::DEBUG_TOOLS_ACCESS_CODE_SETTING));
        ShellPanels::Factories() = CShellPanelFactories();
        ShellFixture::TearDown();
    }
    CMainToolbarView* StartAndShow()
    {
        EXPECT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        Window()->resize(1200, 800);
        Window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
        return Controller()->GetMainToolbarView();
    }
    // A click where the user would make it: through the window, so the application's press filter
    // sees it as well as the widget under it.
    void Click(QWidget* widget, QPoint at = QPoint(-1, -1))
    {
        const QPoint point = widget->mapTo(Window(), at == QPoint(-1, -1) ? widget->rect().center() : at);
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        // A second click here is not taken for a double click.
        QTest::mouseMove(Window()->windowHandle(), QPoint(1, 1));
    }
    static int WarningBar(CMainToolbarView* view)
    {
        return view->GetWarningBar()->property(CMainToolbarView::WARNING_BAR_STATUS_PROPERTY).toInt();
    }
};

TEST_F(MainToolbarTest, SitsAcrossTheTopAndFollowsShowModeAndTheDebugLevel)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    int row = -1, column = -1, rows = 0, columns = 0;
    QGridLayout* grid = Window()->GetGridLayout();
    grid->getItemPosition(grid->indexOf(view), &row, &column, &rows, &columns);
    EXPECT_EQ(QList<int>({row, column, rows, columns}), QList<int>({0, 0, 1, 3}));
    EXPECT_EQ(view->GetCurrentProjectNameLabel()->textFormat(), Qt::PlainText);

    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    struct CASE
    {
        bool show_mode;
        unsigned short level;
        bool main, tools, magic, notice, mute;
    };
    const CASE cases[] = {
        {false, 0, true, true, false, false, true},  {false, DEVELOPER_CODE, true, true, true, false, true},
        {false, 5, true, true, true, false, true},   {true, DEVELOPER_CODE, false, false, false, true, false},
        {true, 0, false, false, false, true, false},
    };
    for (const CASE& c : cases)
    {
        settings->SetShowModeStatus(c.show_mode);
        settings->SetDebugToolsLevel(c.level);
        SCOPED_TRACE(QStringLiteral("show mode %1, level %2").arg(c.show_mode).arg(c.level).toStdString());
        EXPECT_EQ(!view->GetMainButton()->isHidden(), c.main);
        EXPECT_EQ(!view->GetToolsButton()->isHidden(), c.tools);
        EXPECT_EQ(!view->GetMagicButton()->isHidden(), c.magic);
        EXPECT_EQ(!view->GetShowModeLabel()->isHidden(), c.notice);
        EXPECT_EQ(!view->GetGlobalMuteButton()->isHidden(), c.mute);
    }
    settings->SetShowModeStatus(false);
    settings->SetDebugToolsLevel(DEVELOPER_CODE);
    EXPECT_FALSE(view->GetMagicButton()->icon().isNull()) << "the developer's icon";
}

TEST_F(MainToolbarTest, WarningBarTellsPendingDiagnosticsThenWhetherAControlUnitIsOnLine)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    CSynopticItemsController* registry = CSynopticItemsController::GetInstance();
    CDiagnosticsManagerController* diagnostics = CDiagnosticsManagerController::GetInstance();
    const auto none = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE;
    EXPECT_EQ(WarningBar(view), 2) << "an empty project";

    auto unit = QSharedPointer<CTestControlUnit>::create();
    unit->Initialize(registry->GetSynopticItemNextAvailableKey(), CONTROL_5, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    ASSERT_TRUE(registry->AddSynopticItem(unit));
    emit registry->KivonControlStatusChanged();
    EXPECT_EQ(WarningBar(view), 2) << "a control unit that is not on line";
    unit->GetCommModel()->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
    EXPECT_EQ(WarningBar(view), 2) << "until the link status changes";
    emit registry->KivonControlStatusChanged();
    EXPECT_EQ(WarningBar(view), 3);

    // Pending diagnostics win over the control units, in the manager's own signal.
    const struct
    {
        CDiagRecordModel::DIAG_TYPE items_type;
        int status;
    } cases[] = {{CDiagRecordModel::DIAG_TYPE_WARNING, 4},
                 {CDiagRecordModel::DIAG_TYPE_ERROR, 5},
                 {CDiagRecordModel::DIAG_TYPE_INFO, 3},
                 {CDiagRecordModel::DIAG_TYPE_NONE, 3}};
    for (const auto& c : cases)
    {
        emit diagnostics->DiagnosticsDatabaseStatusChanged(CDiagRecordModel::DIAG_TYPE_NONE, none, c.items_type);
        EXPECT_EQ(WarningBar(view), c.status) << int(c.items_type);
    }
    unit->GetCommModel()->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_DISCONNECTED);
    emit registry->KivonControlStatusChanged();
    EXPECT_EQ(WarningBar(view), 2);
}

TEST_F(MainToolbarTest, ProjectNameIsTheBaseNameAsPlainTextAndAFileWithoutOneShowsItsName)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    CSynopticItemsController* registry = CSynopticItemsController::GetInstance();
    const struct
    {
        PROJECT_CHANGED change;
        QString file;
        QString shown;
    } cases[] = {
        {PROJECT_OPENED, QStringLiteral("/shows/tour/My Show.final.kvx"), QStringLiteral("Project: My Show")},
        {PROJECT_RECOVERED, QStringLiteral("/tmp/recovery_3.kvx"), QStringLiteral("Project: My Show")},
        {PROJECT_SAVED, QStringLiteral("saved.kvx"), QStringLiteral("Project: saved")},
        {PROJECT_CREATED, QStringLiteral("/p/<b>bold<i>.kvx"), QStringLiteral("Project: <b>bold<i>")},
        {PROJECT_OPENED, QStringLiteral("/p/.kvx"), QStringLiteral("Project: .kvx")},
        {PROJECT_OPENED, QString(), QStringLiteral("Project: .kvx")},
    };
    for (const auto& c : cases)
    {
        ClearLog();
        emit registry->CurrentProjectChanged(c.change, c.file);
        EXPECT_EQ(view->GetCurrentProjectNameLabel()->text(), c.shown) << c.file.toStdString();
    }
    EXPECT_EQ(view->GetCurrentProjectNameLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(WaitForLog(QStringLiteral("Project file without a base name")));
}

TEST_F(MainToolbarTest, CloudIconFollowsTheActivityAndOffWhenTheFunctionIsOff)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCloudIconFile(), QStringLiteral(":/icons/cloud_off.png"));
    const struct
    {
        bool enabled;
        int status;
        const char* icon;
    } cases[] = {
        {true, 2, "cloud_on"},         {true, 3, "cloud_on"},         {true, 5, "cloud_unreach_on"},
        {true, 1, "cloud_unreach_on"}, {true, 8, "cloud_unreach_on"}, {true, 0, "cloud_off"},
        {true, 2, "cloud_on"},         {true, 12, "cloud_on"},        {false, 2, "cloud_off"},
    };
    for (const auto& c : cases)
    {
        _Cloud._Enabled = c.enabled;
        emit _Cloud.ActivityStatusChange(static_cast<IOT_ACTIVITY_STATUS>(c.status));
        EXPECT_EQ(view->GetCloudIconFile(), QStringLiteral(":/icons/%1.png").arg(QLatin1String(c.icon)))
            << c.status << " " << c.enabled;
    }
    EXPECT_TRUE(WaitForLog(QStringLiteral("Unknown cloud activity status")));
}

TEST_F(MainToolbarTest, DownloadIndicatorStartsOnceStopsOnceAndLogsASwitchWhileTheCloudIsOff)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    QMovie* movie = view->GetDownloadMovie();
    CBaseToolButton* button = view->GetActiveDownloadButton();
    EXPECT_TRUE(button->isHidden());
    emit _Cloud.ActiveDownloadSwitch(1);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    emit _Cloud.ActiveDownloadSwitch(0);
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_FALSE(button->isHidden());
    const int frame = movie->currentFrameNumber();
    emit _Cloud.ActiveDownloadSwitch(0);
    EXPECT_EQ(movie->currentFrameNumber(), frame) << "a second start does not restart it";
    emit _Cloud.ActiveDownloadSwitch(2);
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    EXPECT_TRUE(button->isHidden());

    _Cloud._Enabled = false;
    emit _Cloud.ActiveDownloadSwitch(0);
    EXPECT_TRUE(WaitForLog(QStringLiteral("while the cloud function is off")));
    emit _Cloud.ActiveDownloadSwitch(1);
    {
        vktest::CExpectAssert unknown("false");
        emit _Cloud.ActiveDownloadSwitch(7);
    }
}

TEST_F(MainToolbarTest, MagicMenuOpensUnderItsButtonClosesOnASecondClickOrEscapeAndIsDeletedAfter)
{
    Controller()->SetDesktopHandler([](const QUrl&) { return true; });
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    CGlobalSettingsController::GetInstance()->SetDebugToolsLevel(DEVELOPER_CODE);
    CMainToolbarController* menus = Controller()->GetMainToolbarController();
    CBaseToolButton* magic = view->GetMagicButton();
    ASSERT_FALSE(magic->isHidden());

    Click(magic);
    QPointer<CMenuBaseView> menu = menus->GetCurrentMenu();
    ASSERT_FALSE(menu.isNull());
    const QPoint corner = magic->mapTo(Window(), QPoint(0, magic->height() - 1));
    ASSERT_TRUE(WaitFor(
        [&menu]
        { return menu->geometry().height() == menu->sizeHint().height() || menu->geometry().height() == 273; }));
    EXPECT_EQ(menu->geometry().topLeft(), QPoint(corner.x(), corner.y() + 20));
    auto* magic_view = qobject_cast<CMenuMagicView*>(menu.data());
    ASSERT_NE(magic_view, nullptr);
    for (QAbstractButton* entry : magic_view->findChildren<CMenuButton*>())
        EXPECT_FALSE(entry->isHidden()) << entry->objectName().toStdString();

    // A click inside keeps it; a second click on the button slides it closed; a third during the
    // slide changes nothing; the menu is deleted when the slide ends.
    // (Below the entries: the menu's own space.)
    Click(magic_view, QPoint(5, magic_view->height() - 3));
    EXPECT_FALSE(menus->IsClosureRunning());
    EXPECT_EQ(menus->GetCurrentMenu(), menu.data());
    Click(magic);
    EXPECT_TRUE(menus->IsClosureRunning());
    Click(magic);
    EXPECT_EQ(menus->GetCurrentMenu(), menu.data());
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));
    EXPECT_FALSE(menus->IsClosureRunning());
    Click(magic);
    menu = menus->GetCurrentMenu();
    ASSERT_FALSE(menu.isNull());

    // Escape closes the magic menu but leaves the tools menu.
    menus->ManageKeyPressedOnApplicationChanged(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));
    Click(view->GetToolsButton());
    QPointer<CToolbarBaseView> tools = menus->GetCurrentToolsMenu();
    ASSERT_FALSE(tools.isNull());
    menus->ManageKeyPressedOnApplicationChanged(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tools.isNull());
    EXPECT_FALSE(menus->IsClosureRunning());
    menus->CloseToolsMenu(false, true);
    ASSERT_TRUE(WaitFor([&tools] { return tools.isNull(); }));
}

TEST_F(MainToolbarTest, MagicEntriesActOnlyAtTheDeveloperLevelAndCloseTheMenu)
{
    QStringList opened;
    Controller()->SetDesktopHandler(
        [&opened](const QUrl& url)
        {
            opened << url.toLocalFile();
            return true;
        });
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    settings->SetDebugToolsLevel(5);
    CMainToolbarController* menus = Controller()->GetMainToolbarController();

    // Another level shows the button, and a menu with no entry.
    Click(view->GetMagicButton());
    QPointer<CMenuBaseView> menu = menus->GetCurrentMenu();
    ASSERT_FALSE(menu.isNull());
    for (QAbstractButton* entry : menu->findChildren<CMenuButton*>())
        EXPECT_TRUE(entry->isHidden()) << entry->objectName().toStdString();
    qobject_cast<CMenuMagicView*>(menu.data())->GetUi()->_Open_Log_File->click();
    EXPECT_TRUE(opened.isEmpty());
    menus->CloseMenu(false);
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));

    // The developer's level: each file entry opens its file and closes the menu at once.
    settings->SetDebugToolsLevel(DEVELOPER_CODE);
    CHelperPathDir* paths = CHelperPathDir::GetInstance();
    const QList<QPair<CMenuButton * Ui::CMenuMagicView::*, QString>> entries = {
        {&Ui::CMenuMagicView::_Open_Log_File, paths->GetLogFilePath()},
        {&Ui::CMenuMagicView::_Open_Assert_File, paths->GetDebugFilePath()},
        {&Ui::CMenuMagicView::_Open_App_Folder, paths->GetAppWritableLocation()},
    };
    for (const auto& entry : entries)
    {
        Click(view->GetMagicButton());
        menu = menus->GetCurrentMenu();
        ASSERT_FALSE(menu.isNull());
        opened.clear();
        (qobject_cast<CMenuMagicView*>(menu.data())->GetUi()->*entry.first)->click();
        EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(entry.second).toLocalFile()});
        // Closed at once, without its slide.
        ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));
        EXPECT_FALSE(menus->IsClosureRunning());
    }
}

TEST_F(MainToolbarTest, ToolsMenuClosesSoonAfterAnInnerClickAtOnceOnAnOuterOneAndWhenLeftAlone)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    CMainToolbarController* menus = Controller()->GetMainToolbarController();
    CBaseToolButton* button = view->GetToolsButton();

    // Left alone.
    menus->SetToolsMenuClosurePeriods(200, 100);
    Click(button);
    QPointer<CToolbarBaseView> menu = menus->GetCurrentToolsMenu();
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menus->IsClosureTimerActive());
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));

    // A click inside: it stays until the short period has passed.
    menus->SetToolsMenuClosurePeriods(600000, 100);
    Click(button);
    menu = menus->GetCurrentToolsMenu();
    ASSERT_FALSE(menu.isNull());
    ASSERT_TRUE(WaitFor([&menu] { return menu->GetAnimation()->state() == QAbstractAnimation::Stopped; }));
    Click(menu.data(), QPoint(3, 3));
    EXPECT_FALSE(menus->IsClosureRunning());
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));

    // A click outside closes it at once; the button toggles it.
    Click(button);
    menu = menus->GetCurrentToolsMenu();
    ASSERT_FALSE(menu.isNull());
    Click(Window(), QPoint(600, 600));
    EXPECT_TRUE(menus->IsClosureRunning());
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));
    Click(button);
    menu = menus->GetCurrentToolsMenu();
    ASSERT_FALSE(menu.isNull());
    menus->ManageToolsMenuClicked();
    EXPECT_TRUE(menus->IsClosureRunning());
    ASSERT_TRUE(WaitFor([&menu] { return menu.isNull(); }));
}

TEST_F(MainToolbarTest, ToolsEntriesAreOfferedOnlyWhenTheirPanelIsInTheBuild)
{
    int osc_opened = 0;
    int downloads_opened = 0;
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    CMainToolbarController* menus = Controller()->GetMainToolbarController();
    const auto open_menu = [&]() -> Ui::CMenuToolsView*
    {
        Click(view->GetToolsButton());
        auto* menu = qobject_cast<CMenuToolsView*>(menus->GetCurrentToolsMenu());
        return menu != nullptr ? menu->GetUi() : nullptr;
    };
    Ui::CMenuToolsView* ui = open_menu();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->_Show_Osc_Dictionary->isEnabled());
    EXPECT_FALSE(ui->_Show_Download_Telemetry->isEnabled());
    EXPECT_FALSE(view->GetMainButton()->isEnabled()) << "no control panel in this build";
    menus->CloseToolsMenu(false, true);
    ASSERT_TRUE(WaitFor([menus] { return !menus->GetToolsMenuViewStatus(); }));

    ShellPanels::Factories().osc_commands = [&osc_opened]() -> CChildWidgetBaseView*
    {
        ++osc_opened;
        return nullptr;
    };
    ShellPanels::Factories().download_log_telemetry = [&downloads_opened]() -> CChildWidgetBaseView*
    {
        ++downloads_opened;
        return nullptr;
    };
    ui = open_menu();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->_Show_Osc_Dictionary->isEnabled());
    ASSERT_TRUE(ui->_Show_Download_Telemetry->isEnabled());
    ui->_Show_Osc_Dictionary->click();
    ui->_Show_Download_Telemetry->click();
    EXPECT_EQ(osc_opened, 1);
    EXPECT_EQ(downloads_opened, 1);
    menus->CloseToolsMenu(false, true);
    ASSERT_TRUE(WaitFor([menus] { return !menus->GetToolsMenuViewStatus(); }));
}

TEST_F(MainToolbarTest, WindowCommandsCarryThePlatformKeysAndRefreshIsADeveloperTool)
{
    CMainToolbarView* view = StartAndShow();
    ASSERT_NE(view, nullptr);
    const QList<QAction*>& actions = Controller()->GetShortcutActions();
    ASSERT_EQ(actions.size(), 3);
    const QKeySequence::StandardKey keys[] = {QKeySequence::Close, QKeySequence::FullScreen, QKeySequence::Refresh};
    for (int i = 0; i < 3; ++i)
    {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(keys[i]);
        const QKeySequence expected = bindings.isEmpty() ? QKeySequence() : bindings.first();
        EXPECT_EQ(actions.at(i)->shortcut(), expected) << i;
        EXPECT_TRUE(actions.at(i)->toolTip().endsWith(
            QStringLiteral("(%1)").arg(expected.toString(QKeySequence::PortableText))));
        EXPECT_TRUE(Window()->actions().contains(actions.at(i)));
    }
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    const bool full_screen = settings->GetFullScreen();
    actions.at(1)->trigger();
    EXPECT_NE(settings->GetFullScreen(), full_screen);
    actions.at(1)->trigger();
    EXPECT_EQ(settings->GetFullScreen(), full_screen);

    EXPECT_FALSE(actions.at(2)->isEnabled());
    settings->SetDebugToolsLevel(DEVELOPER_CODE);
    EXPECT_TRUE(actions.at(2)->isEnabled());
    settings->SetDebugToolsLevel(0);
    EXPECT_FALSE(actions.at(2)->isEnabled());
}
}

#include "MainToolbarTest.moc"
