#include "main/src/view/MainToolbarView.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "constants/IconResources.h"
#include "main/src/controller/DiagnosticsManagerController.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainToolbarController.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/ShellPanels.h"
#include "main/src/controller/ShellServices.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QMovie>
#include <QStyle>

#include <exception>

CMainToolbarView::CMainToolbarView(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    _Grid_Layout = new QGridLayout(this);
    _Grid_Layout->setSpacing(0);
    _Grid_Layout->setContentsMargins(0, 0, 0, 0);
}

CMainToolbarView::~CMainToolbarView() = default;

void CMainToolbarView::Initialize()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    CSynopticItemsController* registry = CSynopticItemsController::GetInstance();
    if (CCloudManagerInterface* cloud = ShellServices::GetCloudManager())
    {
        connect(cloud, &CCloudManagerInterface::ActivityStatusChange, this,
                &CMainToolbarView::ManageActivityStatusChanged);
        connect(cloud, &CCloudManagerInterface::ActiveDownloadSwitch, this,
                &CMainToolbarView::ManageActiveDownloadSwitch);
    }
    connect(CDiagnosticsManagerController::GetInstance(),
            &CDiagnosticsManagerController::DiagnosticsDatabaseStatusChanged, this,
            &CMainToolbarView::ManageDiagnosticsStatusChanged);
    connect(registry, &CSynopticItemsController::KivonControlStatusChanged, this,
            &CMainToolbarView::ManageKivonControlStatusChanged);
    connect(registry, &CSynopticItemsController::CurrentProjectChanged, this,
            &CMainToolbarView::ManageCurrentProjectChanged);
    connect(settings, &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CMainToolbarView::ManageShowModeStatusChange);
    connect(settings, &CGlobalSettingsController::NotifySetDebugToolsLevelChanged, this,
            &CMainToolbarView::ManageShowModeStatusChange);
    CreateToolbar();
    if (_Global_Mute_Button != nullptr)
    {
        connect(registry, &CSynopticItemsController::AddSynpticItemChanged, _Global_Mute_Button,
                &CGlobalMuteToolbarButton::ManageButtonStatus);
        connect(registry, &CSynopticItemsController::DeleteSynopticItemsChanged, _Global_Mute_Button,
                &CGlobalMuteToolbarButton::ManageButtonStatus);
        connect(settings, &CGlobalSettingsController::ShowModeStatusChanged, _Global_Mute_Button,
                &CGlobalMuteToolbarButton::ManageButtonStatus);
    }
    ManageDiagnosticsStatusChanged(CDiagRecordModel::DIAG_TYPE_NONE, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE,
                                   CDiagRecordModel::DIAG_TYPE_NONE);
    ManageShowModeStatusChange();
}

void CMainToolbarView::CreateToolbar()
{
    CASSERT_OR(_Grid_Layout != NULL)
    {
        return;
    }
    try
    {
        CMainViewController* controller = CMainControllerInterfaces::GetControllerInterface();
        CMainToolbarController* menus = controller != nullptr ? controller->GetMainToolbarController() : nullptr;
        const int margins = menus != nullptr ? menus->GetXMargins() : CMainToolbarController::X_MARGINS;
        _Grid_Layout->setContentsMargins(margins, 0, margins, 0);
        _Grid_Layout->setHorizontalSpacing(HORIZONTAL_SPACING);

        _Warning_Bar = new CCustomWidget(this);
        _Warning_Bar->setObjectName(QStringLiteral("WarningBar"));
        _Warning_Bar->setProperty(WARNING_BAR_STATUS_PROPERTY, int(NO_CONTROL_UNIT_ON_LINE));

        // Project, device and cloud texts are never taken as markup.
        _Current_Project_Name = new CStaticLabel(this);
        _Current_Project_Name->setObjectName(QStringLiteral("_Current_Project_Name"));
        _Current_Project_Name->setTextFormat(Qt::PlainText);

        _Main_Button = new CBaseToolButton(this);
        _Main_Button->setObjectName(QStringLiteral("_Main_Button"));
        _Tools_Button = new CBaseToolButton(this);
        _Tools_Button->setObjectName(QStringLiteral("_Tools_Button"));
        _Cloud_Button = new CBaseToolButton(this);
        _Cloud_Button->setObjectName(QStringLiteral("_Cloud_Button"));
        _Active_Download_Button = new CBaseToolButton(this);
        _Movie = new QMovie(ICON_ACTIVE_DOWNLOAD, QByteArray(), this);
        _Magic_Button = new CBaseToolButton(this);
        _Magic_Button->setObjectName(QStringLiteral("_Magic_Button"));
        _ShowMode_Label = new CStaticLabel(this);
        _ShowMode_Label->setObjectName(QStringLiteral("_ShowMode_Label"));
        _ShowMode_Label->setTextFormat(Qt::PlainText);
        _ShowMode_Label->setText(tr("SHOW MODE"));
        _Global_Mute_Button = new CGlobalMuteToolbarButton(this);

        _Grid_Layout->addWidget(_Main_Button, 0, 0, 1, 1);
        _Grid_Layout->addWidget(_ShowMode_Label, 0, 0, 1, 1);
        _Grid_Layout->addWidget(_Tools_Button, 0, 1, 1, 1);
        _Tools_Button->hide();
        _Grid_Layout->addWidget(_Magic_Button, 0, 2, 1, 1);
        _Magic_Button->hide();
        _Grid_Layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3, 1, 1);
        _Grid_Layout->addWidget(_Current_Project_Name, 0, 4, 1, 1);
        _Grid_Layout->addWidget(_Cloud_Button, 0, 5, 1, 1);
        _Grid_Layout->addWidget(_Active_Download_Button, 0, 6, 1, 1);
        _Active_Download_Button->hide();
        _Grid_Layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 8, 1, 1);
        _Grid_Layout->addWidget(_Global_Mute_Button, 0, 9, 1, 1);
        _Grid_Layout->addWidget(_Warning_Bar, 1, 0, 1, -1);

        CCloudManagerInterface* cloud = ShellServices::GetCloudManager();
        SetCloudIcon(ICON_CLOUD_OFF);

        // The control panel's pages come with their own subsystem; until it registers, the buttons
        // that open it are not offered.
        const bool control_panel = static_cast<bool>(ShellPanels::Factories().control_panel);
        _Main_Button->SetEnabled(control_panel);
        _Cloud_Button->SetEnabled(control_panel && cloud != nullptr);

        if (controller != nullptr)
        {
            connect(_Main_Button, &QAbstractButton::clicked, controller,
                    &CMainViewController::ManagePanelControlClicked);
            connect(_Cloud_Button, &QAbstractButton::clicked, controller, &CMainViewController::ManageCloudIconClicked);
            connect(_Global_Mute_Button, &QAbstractButton::clicked, controller,
                    &CMainViewController::ManageGlobalMuteActivation);
        }
        if (menus != nullptr)
        {
            connect(_Tools_Button, &QAbstractButton::clicked, menus, &CMainToolbarController::ManageToolsMenuClicked);
            connect(_Magic_Button, &QAbstractButton::clicked, menus, &CMainToolbarController::ManageMagicMenuClicked);
        }
        QMovie* movie = _Movie;
        CBaseToolButton* download = _Active_Download_Button;
        connect(
            _Movie, &QMovie::frameChanged, download,
            [movie, download](int) { download->setIcon(QIcon(movie->currentPixmap())); }, Qt::DirectConnection);
        _Global_Mute_Button->Initialize();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainToolbarView::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
}

bool CMainToolbarView::IsAnyControlUnitOnLine()
{
    CSynopticItemsController::ITEM_LIST units;
    CSynopticItemsController::GetInstance()->GetSynopticItemsControllerByItemType(
        units, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
    for (const CSynopticItemsController::ITEM& unit : units)
    {
        const auto comm = qSharedPointerDynamicCast<CCommDeviceSynopticItemController>(unit);
        if (!comm.isNull() && comm->IsDeviceKivonControlOnLine())
            return true;
    }
    return false;
}

void CMainToolbarView::ManageDiagnosticsStatusChanged(CDiagRecordModel::DIAG_TYPE, CDiagRecordModel::DIAG_CONTEXT,
                                                      CDiagRecordModel::DIAG_TYPE items_type)
{
    CASSERT_OR(_Warning_Bar != NULL)
    {
        return;
    }
    QStyle* style = _Warning_Bar->style();
    CASSERT_OR(style != NULL)
    {
        return;
    }
    _Warning_Bar->setStyleSheet(QStringLiteral("border:none"));
    WARNING_BAR_STATUS status = NO_CONTROL_UNIT_ON_LINE;
    if (items_type == CDiagRecordModel::DIAG_TYPE_WARNING)
        status = WARNINGS_PENDING;
    else if (items_type == CDiagRecordModel::DIAG_TYPE_ERROR)
        status = ERRORS_PENDING;
    else if (IsAnyControlUnitOnLine())
        status = CONTROL_UNIT_ON_LINE;
    _Warning_Bar->setProperty(WARNING_BAR_STATUS_PROPERTY, int(status));
    style->unpolish(_Warning_Bar);
    style->polish(_Warning_Bar);
    _Warning_Bar->update();
}

void CMainToolbarView::ManageKivonControlStatusChanged()
{
    CDiagRecordModel::DIAG_TYPE type = CDiagRecordModel::DIAG_TYPE_NONE;
    CDiagRecordModel::DIAG_CONTEXT context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE;
    CDiagRecordModel::DIAG_TYPE items_type = CDiagRecordModel::DIAG_TYPE_NONE;
    CDiagnosticsManagerController::GetInstance()->GetResult(type, context, items_type);
    ManageDiagnosticsStatusChanged(type, context, items_type);
}

void CMainToolbarView::ManageCurrentProjectChanged(PROJECT_CHANGED change, QString file_name)
{
    CASSERT_OR(_Current_Project_Name != NULL)
    {
        return;
    }
    if (change != PROJECT_OPENED && change != PROJECT_SAVED && change != PROJECT_CREATED)
        return;
    const QFileInfo file(file_name);
    QString name = file.baseName();
    if (name.isEmpty())
    {
        // A file named only by its extension (".kvx") still names the project.
        name = file.fileName();
        QLOG_WARN() << "Project file without a base name, the file name is shown:" << file_name;
        if (name.isEmpty())
            return;
    }
    _Current_Project_Name->setText(tr("Project: ") + name);
}

void CMainToolbarView::ManageShowModeStatusChange()
{
    if (_Main_Button == nullptr || _Tools_Button == nullptr || _Magic_Button == nullptr || _ShowMode_Label == nullptr ||
        _Global_Mute_Button == nullptr)
        return;
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    const bool show_mode = settings->GetShowModeStatus();
    _Main_Button->setVisible(!show_mode);
    _Global_Mute_Button->setVisible(!show_mode);
    _Tools_Button->setVisible(!show_mode);
    _ShowMode_Label->setVisible(show_mode);
    const unsigned short level = settings->GetDebugToolsLevel();
    if (show_mode || level == 0)
    {
        _Magic_Button->hide();
        return;
    }
    _Magic_Button->show();
    const unsigned short developer = CGlobalSettingsController::GetDebugToolsAccessCode();
    if (developer != 0 && level == developer)
        _Magic_Button->setIcon(QIcon(ICON_DBG_TOOLS_DEVELOPER_LEVEL));
    _Magic_Button->update();
}

void CMainToolbarView::SetCloudIcon(const QString& file)
{
    if (_Cloud_Button == nullptr || file == _Cloud_Icon_File)
        return;
    _Cloud_Icon_File = file;
    _Cloud_Button->setIcon(QIcon(file));
}

void CMainToolbarView::ManageActivityStatusChanged(IOT_ACTIVITY_STATUS status)
{
    CCloudManagerInterface* cloud = ShellServices::GetCloudManager();
    if (cloud == nullptr || !cloud->GetEnabledStatus())
    {
        SetCloudIcon(ICON_CLOUD_OFF);
        return;
    }
    switch (status)
    {
    case IOT_ACTIVITY_LOGGED_OUT: SetCloudIcon(ICON_CLOUD_OFF); break;
    case IOT_ACTIVITY_USER_LOGGED_IN: SetCloudIcon(ICON_CLOUD_ON); break;
    case IOT_ACTIVITY_LIBRARY_UNREACHABLE:
    case IOT_ACTIVITY_USER_UNREACHABLE: SetCloudIcon(ICON_CLOUD_UNREACH_ON); break;
    case IOT_ACTIVITY_LIBRARY_LOGIN_PENDING:
    case IOT_ACTIVITY_LIBRARY_LOGGED_IN:
    case IOT_ACTIVITY_LIBRARY_LOGIN_ERROR:
    case IOT_ACTIVITY_LIBRARY_SESSION_LOST:
    case IOT_ACTIVITY_USER_LOGIN_ERROR:
    case IOT_ACTIVITY_BUFFER_ERROR: break;
    default:
        // The status comes from the cloud side: an unknown one is logged and the icon stays.
        QLOG_WARN() << "Unknown cloud activity status, the cloud icon is kept:" << int(status);
        break;
    }
}

void CMainToolbarView::ManageActiveDownloadSwitch(int value)
{
    CASSERT_OR(_Active_Download_Button != nullptr)
    {
        return;
    }
    CASSERT_OR(_Movie != nullptr)
    {
        return;
    }
    CCloudManagerInterface* cloud = ShellServices::GetCloudManager();
    if (cloud == nullptr || !cloud->GetEnabledStatus())
    {
        // The cloud side says so, not the user: logged, and the indicator still follows it.
        QLOG_WARN() << "Download switch" << value << "while the cloud function is off";
    }
    switch (value)
    {
    case 0:
        if (_Movie->state() != QMovie::Running)
        {
            _Active_Download_Button->show();
            _Movie->start();
        }
        break;
    case 1:
    case 2:
        if (_Movie->state() != QMovie::NotRunning)
        {
            _Movie->stop();
            _Active_Download_Button->hide();
        }
        break;
    default: CASSERT_FALSE(); break;
    }
}
