// The debug tools of the magic menu: the application's files, self-tests and developer panels.
#include "main/src/controller/MainViewController.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelShowStyledColorsView.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/HelperPathDir.h"
#include "main/src/controller/ShellPanels.h"

#include <exception>

void CMainViewController::OpenDesktopPath(const QString& path)
{
    // The handler's answer is not used: the desktop says itself when it cannot open a file.
    _Desktop_Handler(QUrl::fromLocalFile(path));
}

void CMainViewController::ManageActionOpenLogFile()
{
    CloseMainMenu();
    OpenDesktopPath(CHelperPathDir::GetInstance()->GetLogFilePath());
}

void CMainViewController::ManageActionOpenAssertFile()
{
    CloseMainMenu();
    OpenDesktopPath(CHelperPathDir::GetInstance()->GetDebugFilePath());
}

void CMainViewController::ManageActionOpenAppFolderFile()
{
    CloseMainMenu();
    OpenDesktopPath(CHelperPathDir::GetInstance()->GetAppWritableLocation());
}

void CMainViewController::ManageActionRunUnitTests()
{
    CloseMainMenu();
    const auto& run = ShellPanels::Factories().run_self_tests;
    if (!run)
    {
        QLOG_INFO() << "The self-tests are not available in this build";
        return;
    }
    run();
}

void CMainViewController::ManageActionShowStyledColors()
{
    CloseMainMenu();
    try
    {
        ShowModalPanel(new CPanelShowStyledColorsView());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::ManageActionReloadStylesheet()
{
    CloseMainMenu();
    ManageNotifyApplicationSkinChanged();
    ManageUpdateAfterSkinChanged();
}

void CMainViewController::ManageActionShowOfficialProducts()
{
    CloseMainMenu();
    const auto& factory = ShellPanels::Factories().official_products;
    if (!factory)
    {
        QLOG_INFO() << "The official-products panel is not available in this build";
        return;
    }
    try
    {
        ShowModalPanel(factory());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::ManageActionImportDebugInformation()
{
    CPanelAssertView::ImportDebugInformation();
}

void CMainViewController::ManageActionShowOscDictionary()
{
    const auto& factory = ShellPanels::Factories().osc_commands;
    if (!factory)
    {
        QLOG_INFO() << "The OSC dictionary is not available in this build";
        return;
    }
    try
    {
        ShowModalPanel(factory());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}
