#include "main/src/view/MenuViews.h"

#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/ShellPanels.h"
#include "main/src/view/MenuForms.h"

namespace
{
// The debug-tools level at which the developer commands are offered; 0 when no code is set up.
bool IsDeveloperLevel()
{
    const unsigned short developer = CGlobalSettingsController::GetDebugToolsAccessCode();
    return developer != 0 && CGlobalSettingsController::GetInstance()->GetDebugToolsLevel() == developer;
}
}

CMenuMagicView::CMenuMagicView(QWidget* parent) : CMenuBaseView(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CMenuMagicView>(this);
}

CMenuMagicView::~CMenuMagicView() = default;

void CMenuMagicView::Initialize()
{
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    Ui::CMenuMagicView* ui = _Ui.data();
    const bool developer = IsDeveloperLevel();
    CMainViewController* controller = CMainControllerInterfaces::GetControllerInterface();
    using Action = void (CMainViewController::*)();
    const QList<QPair<CMenuButton*, Action>> entries = {
        {ui->_Open_App_Folder, &CMainViewController::ManageActionOpenAppFolderFile},
        {ui->_Open_Log_File, &CMainViewController::ManageActionOpenLogFile},
        {ui->_Open_Assert_File, &CMainViewController::ManageActionOpenAssertFile},
        {ui->_Run_UT, &CMainViewController::ManageActionRunUnitTests},
        {ui->_Show_Styled_Colors, &CMainViewController::ManageActionShowStyledColors},
        {ui->_Reload_Stylesheet, &CMainViewController::ManageActionReloadStylesheet},
        {ui->_Show_Official_Products, &CMainViewController::ManageActionShowOfficialProducts},
        {ui->_Import_Debug_Information, &CMainViewController::ManageActionImportDebugInformation},
    };
    for (const auto& entry : entries)
    {
        CASSERT_OR(entry.first != NULL)
        {
            continue;
        }
        // Every entry, the stylesheet reload included, is there only when it acts.
        entry.first->setVisible(developer);
        if (developer && controller != nullptr)
            connect(entry.first, &QAbstractButton::clicked, controller, entry.second);
    }
}

CMenuToolsView::CMenuToolsView(QWidget* parent) : CToolbarBaseView(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CMenuToolsView>(this);
}

CMenuToolsView::~CMenuToolsView() = default;

QLayout* CMenuToolsView::GetToolbarLayout()
{
    return _Ui.isNull() ? nullptr : _Ui->_Grid_Layout;
}

void CMenuToolsView::Initialize()
{
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    CASSERT_OR(_Ui->_Show_Osc_Dictionary != NULL)
    {
        return;
    }
    CASSERT_OR(_Ui->_Show_Download_Telemetry != NULL)
    {
        return;
    }
    const CShellPanelFactories& panels = ShellPanels::Factories();
    _Ui->_Show_Osc_Dictionary->SetEnabled(static_cast<bool>(panels.osc_commands));
    _Ui->_Show_Download_Telemetry->SetEnabled(static_cast<bool>(panels.download_log_telemetry));
    if (CMainViewController* controller = CMainControllerInterfaces::GetControllerInterface())
    {
        connect(_Ui->_Show_Osc_Dictionary, &QAbstractButton::clicked, controller,
                &CMainViewController::ManageActionShowOscDictionary);
        connect(_Ui->_Show_Download_Telemetry, &QAbstractButton::clicked, controller,
                &CMainViewController::ManageDownloadLogTelemetryDevice);
    }
}
