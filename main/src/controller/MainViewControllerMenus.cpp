// The main toolbar's commands that are not debug tools: the device telemetry download of the tools
// menu and the window's keyboard commands.
#include "main/src/controller/MainViewController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "kivon/KivonUsbSerialDevice.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ShellPanels.h"

#include <QAction>

#include <exception>

void CMainViewController::ManageDownloadLogTelemetryDevice()
{
    CloseMainMenu();
    const auto& factory = ShellPanels::Factories().download_log_telemetry;
    if (!factory)
    {
        QLOG_INFO() << "The device log download is not available in this build";
        return;
    }
    // The serial watcher would take the ports the download reads; the panel resumes it when it
    // is destroyed.
    KivonUsbSerialDevice::GetInstance().ThreadPauseTask();
    try
    {
        CChildWidgetBaseView* content = factory();
        if (content == nullptr)
        {
            KivonUsbSerialDevice::GetInstance().ThreadWakeUpTask();
            return;
        }
        ShowModalPanel(content);
    }
    catch (const std::exception& e)
    {
        KivonUsbSerialDevice::GetInstance().ThreadWakeUpTask();
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::InitializeShortcutActions()
{
    // The platform's standard keys for closing the window, switching full screen and refreshing
    // the look (a developer tool, offered at the developer's level only).
    auto* close = new QAction(tr("Close"), &_Main_Frame_View);
    close->setObjectName(QStringLiteral("_Close_Action"));
    connect(close, &QAction::triggered, &_Main_Frame_View, &QWidget::close);
    auto* full_screen = new QAction(tr("Full Screen"), &_Main_Frame_View);
    full_screen->setObjectName(QStringLiteral("_Full_Screen_Action"));
    connect(full_screen, &QAction::triggered, this, &CMainViewController::ManageToggleFullScreen);
    auto* refresh = new QAction(tr("Reload Stylesheet"), &_Main_Frame_View);
    refresh->setObjectName(QStringLiteral("_Refresh_Action"));
    connect(refresh, &QAction::triggered, this, &CMainViewController::ManageActionReloadStylesheet);
    _Shortcut_Actions = {close, full_screen, refresh};
    const CShortcutModel::SHORTCUT_APP_TYPE types[] = {CShortcutModel::SHORTCUT_APP_CLOSE,
                                                       CShortcutModel::SHORTCUT_APP_FULL_SCREEN,
                                                       CShortcutModel::SHORTCUT_APP_REFRESH};
    for (int i = 0; i < _Shortcut_Actions.size(); ++i)
    {
        _Shortcut_Actions.at(i)->setToolTip(_Shortcut_Actions.at(i)->text());
        _Shortcuts_Controller.ApplyShortcut(_Shortcut_Actions.at(i), types[i]);
        _Main_Frame_View.addAction(_Shortcut_Actions.at(i));
    }
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifySetDebugToolsLevelChanged, this,
            &CMainViewController::ManageRefreshActionStatus, Qt::UniqueConnection);
    ManageRefreshActionStatus();
}

void CMainViewController::ManageToggleFullScreen()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetFullScreen(!settings->GetFullScreen());
}

void CMainViewController::ManageRefreshActionStatus()
{
    if (_Shortcut_Actions.size() < 3)
        return;
    const unsigned short developer = CGlobalSettingsController::GetDebugToolsAccessCode();
    _Shortcut_Actions.at(2)->setEnabled(developer != 0 &&
                                        CGlobalSettingsController::GetInstance()->GetDebugToolsLevel() == developer);
}
