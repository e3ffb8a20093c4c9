#include "main/src/controller/MainViewController.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/CustomCursor.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/Notification.h"
#include "communication_data/CommunicationData.h"
#include "communication_data/CommunicationLinks.h"
#include "items/view/ItemViewUtilities.h"
#include "kivon/KivonDanteControl.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbDevice.h"
#include "kivon/KivonUsbSerialDevice.h"
#include "main/src/controller/DeveloperDiscoverySettings.h"
#include "main/src/controller/DiagnosticsManagerController.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/MetaTypeRegistration.h"
#include "main/src/controller/ShellPanels.h"
#include "main/src/controller/ShellServices.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "main/src/view/MainToolbarView.h"
#include "main/src/view/ToolsToolbarView.h"
#include "utility/ApplicationSkin.h"
#include "utility/EventFilterApplication.h"

#include <QDesktopServices>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace
{
const QString UPDATE_QUESTION_MSG =
    QStringLiteral("\"%1\" update is found and ready to be installed.\nDo you want to proceed?");
const QString UPDATE_FAILED_MSG = QStringLiteral("error [401]: update installer fails");
}

CMainViewController::CMainViewController()
    : _Mute_All_Question(QStringLiteral("Do you really want mute all devices?")),
      _Show_Mode_On_Question(QStringLiteral("Do you really want active show mode modality?")),
      _Show_Mode_Off_Question(QStringLiteral("Do you really want deactivate show mode modality?")),
      _Store_All_Notice(QStringLiteral(
          "All current setting ( EQ, DELAY, GAIN ) will be stored on the user memory of EVERY connected device.\n\n"
          "Set the rotary encoder/button to 'user' on every product if you wish to recall the settings "
          "automatically.")),
      _Desktop_Handler([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    _Main_Frame_View.Initialize();
    // Full-screen item panels take their size from the main window.
    CItemViewUtilities::GetInstance()->SetMainFrameView(&_Main_Frame_View);
    ConnectDevicePanels();
}

CMainViewController::~CMainViewController()
{
    DisconnectDevicePanels();
    // The knob view calls its controller, a member that goes before the window.
    delete _Main_Knob_View;
}

void CMainViewController::SetDesktopHandler(DesktopHandler handler)
{
    _Desktop_Handler = handler ? std::move(handler) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

int CMainViewController::Initialize()
{
    try
    {
        InitializeGlobalManagementApplication();
        QLOG_DEBUG() << "Global management initialized";
        // The skin is read first so that the first style sheet is the stored skin's; the skin
        // settings then apply every later switch.
        if (!CGlobalSettingsController::GetInstance()->LoadApplicationSkin())
            return CManageStartApplication::INITIALIZE_INTERNAL_FAILURE;
        CSkinSettings::Install();
        QLOG_DEBUG() << "Skin applied";
        const int controllers = InitializeControllers();
        if (controllers != CManageStartApplication::INITIALIZE_OK)
            return controllers;
        QLOG_DEBUG() << "Controllers initialized";
        if (LaunchUpdateSoftware())
            return CManageStartApplication::INITIALIZE_UPDATE_LAUNCHED;
        InitializeBackgroundTools();
        QLOG_DEBUG() << "Background tools initialized";
        InitializeGeometryApplication();
        QLOG_DEBUG() << "Geometry applied";
        return CManageStartApplication::INITIALIZE_OK;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return CManageStartApplication::INITIALIZE_GENERIC_FAILURE;
    }
}

void CMainViewController::InitializeGlobalManagementApplication()
{
    CNotification::GetInstance()->Initialize(&_Main_Frame_View);
    CMessageView::GetInstance()->Initialize(&_Main_Frame_View);

    CEventFilterApplication* filter = CEventFilterApplication::GetInstance();
    filter->InstallEventFilterOnApplication();
    connect(filter, &CEventFilterApplication::KeyPressedOnApplicationChanged, this,
            &CMainViewController::ManageKeyPressedOnApplicationChanged, Qt::UniqueConnection);
    connect(filter, &CEventFilterApplication::KeyPressedOnApplicationChanged, this,
            &CMainViewController::ManageKeyPressedOnApplicationChangedDbg, Qt::UniqueConnection);
    connect(filter, &CEventFilterApplication::KeyReleasedOnApplicationChanged, this,
            &CMainViewController::ManageKeyReleasedOnApplicationChangedDbg, Qt::UniqueConnection);

    // The fonts are registered with the skin (CSkinSettings::Install).
    RegisterApplicationMetaTypes();
}

int CMainViewController::InitializeControllers()
{
    try
    {
        if (CMatchingControllerInterface* matching = ShellServices::GetMatchingController())
            matching->Initialize(this);

        if (!_Main_Scene_Controller.Initialize(&_Main_Frame_View))
            return CManageStartApplication::INITIALIZE_UI_FAILURE;

        // The tools toolbar across the bottom, with a bare tool button under the knob.
        try
        {
            auto* tools_view = new CToolsToolbarView(&_Main_Frame_View);
            tools_view->setObjectName(QStringLiteral("CToolsToolbarView"));
            tools_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            auto* tools_layout = new QVBoxLayout();
            tools_layout->addWidget(tools_view, 0, Qt::AlignBottom);
            _Main_Frame_View.AddLayoutToLayout(tools_layout, 2, 0, 1, 2);
            auto* corner_button = new CBaseToolButton(nullptr);
            corner_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            auto* corner_layout = new QVBoxLayout();
            corner_layout->addWidget(corner_button, 0, Qt::AlignBottom);
            _Main_Frame_View.AddLayoutToLayout(corner_layout, 2, 2, 1, 1);
            _Tools_Toolbar_Controller.Initialize();
            tools_view->Initialize();
        }
        catch (const std::exception& e)
        {
            // A window without its tools toolbar would leave the user without discovery and
            // show mode: start-up fails instead.
            CASSERT_EXCEPTION(e);
            return CManageStartApplication::INITIALIZE_UI_FAILURE;
        }

        _Inspector_Manager_Controller.Initialize();

        // A window without its knob would leave the user without the devices and groups views.
        try
        {
            InitializeMainKnobController();
            _Knob_Toolbar_Controller.Initialize(&_Main_Frame_View, &_Main_Knob_Controller);
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
            return CManageStartApplication::INITIALIZE_UI_FAILURE;
        }

        // A window without its main toolbar would leave the user without global mute, the
        // project's name and the warning bar.
        try
        {
            InitializeMainToolbarController();
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
            return CManageStartApplication::INITIALIZE_UI_FAILURE;
        }

        CDiagnosticsManagerController::GetInstance()->Initialize();

        CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
        if (!settings->Initialize())
            return CManageStartApplication::INITIALIZE_SETTINGS_FAILURE;
        connect(settings, &CGlobalSettingsController::NotifyGlobalMuteChanged, this,
                &CMainViewController::ManageNotifyGlobalMuteChanged, Qt::UniqueConnection);
        connect(settings, &CGlobalSettingsController::NotifyApplicationSkinChanged, this,
                &CMainViewController::ManageUpdateAfterSkinChanged, Qt::UniqueConnection);
        connect(settings, &CGlobalSettingsController::NotifyFullScreenChanged, this,
                &CMainViewController::ManageNotifyFullScreenChanged, Qt::UniqueConnection);
        return CManageStartApplication::INITIALIZE_OK;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return CManageStartApplication::INITIALIZE_GENERIC_FAILURE;
    }
}

void CMainViewController::InitializeMainToolbarController()
{
    _Main_Toolbar_View = new CMainToolbarView(&_Main_Frame_View);
    _Main_Toolbar_View->setObjectName(QStringLiteral("CMainToolbarView"));
    _Main_Toolbar_View->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _Main_Frame_View.AddWidgetToLayout(_Main_Toolbar_View, 0, 0, 1, 3);
    _Main_Toolbar_Controller.Initialize(&_Main_Frame_View);
    _Main_Toolbar_View->Initialize();
    InitializeShortcutActions();
}

void CMainViewController::InitializeMainKnobController()
{
    _Main_Knob_View = new CCommonMainKnobView(&_Main_Frame_View);
    _Main_Knob_View->setObjectName(QStringLiteral("CCommonMainKnobView"));
    _Main_Knob_View->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout();
    layout->addWidget(_Main_Knob_View, 0, Qt::AlignBottom);
    _Main_Frame_View.AddLayoutToLayout(layout, 0, 2, 3, 1);
    // The buttons exist before the view is first sized.
    _Main_Knob_Controller.Initialize();
    connect(&_Main_Knob_Controller, &CMainKnobController::KnobAction, this, &CMainViewController::ManageKnobAction,
            Qt::UniqueConnection);
    _Main_Knob_View->Initialize(&_Main_Knob_Controller);
    // The view has no size hint of its own: the layout keeps the size the controller gave it.
    _Main_Knob_View->setFixedSize(_Main_Knob_View->size());
}

bool CMainViewController::LaunchUpdateSoftware()
{
    CAutoUpdaterManagerInterface* manager = ShellServices::GetAutoUpdaterManager();
    if (manager == nullptr)
        return false;
    QList<QSharedPointer<CAutoUpdaterInterface>> updaters;
    manager->GetSoftwareList(updaters);
    std::stable_sort(updaters.begin(), updaters.end(), &CAutoUpdaterInterface::SortByActionToRunUpdateCallback);
    for (const QSharedPointer<CAutoUpdaterInterface>& updater : updaters)
    {
        if (updater.isNull())
            continue;
        IOT_AUTO_UPDATE update;
        if (!updater->UpdateLocalExists(update, true))
            continue;
        if (CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_QUESTION,
                                                                 UPDATE_QUESTION_MSG.arg(updater->GetLabelName()),
                                                                 false) != CPanelMessageView::APPLY_BUTTON)
        {
            updater->CleanFolder(false);
            continue;
        }
        CCustomCursor cursor(Qt::WaitCursor);
        if (!updater->LaunchLocalUpdate())
        {
            cursor.Restore();
            CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_ERROR, UPDATE_FAILED_MSG, false);
            continue;
        }
        if (updater->NeedRestartAfterUpdate())
            return true;
    }
    return false;
}

void CMainViewController::InitializeBackgroundTools()
{
    if (COscServerInterface* osc = ShellServices::GetOscServer())
    {
        osc->Initialize();
        osc->Start();
    }
    else
    {
        QLOG_INFO() << "No OSC server in this build";
    }
    if (CCloudManagerInterface* cloud = ShellServices::GetCloudManager())
    {
        cloud->Initialize();
        connect(cloud, &CCloudManagerInterface::ErrorMessageToShowGenerated, this,
                &CMainViewController::ManageIotErrorMessageEmitting, Qt::UniqueConnection);
        connect(cloud, &CCloudManagerInterface::WarningMessageToShowGenerated, this,
                &CMainViewController::ManageIotWarningMessageEmitting, Qt::UniqueConnection);
        connect(cloud, &CCloudManagerInterface::InfoMessageToShowGenerated, this,
                &CMainViewController::ManageIotInfoMessageEmitting, Qt::UniqueConnection);
    }
    else
    {
        QLOG_INFO() << "No cloud manager in this build";
    }
}

void CMainViewController::TerminateBackgroundTools()
{
    if (COscServerInterface* osc = ShellServices::GetOscServer())
        osc->Stop();
    if (CCloudManagerInterface* cloud = ShellServices::GetCloudManager())
        cloud->Terminate();
}

void CMainViewController::InitializeGeometryApplication()
{
    // The state is set here and takes effect when the window is shown.
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (settings->GetFullScreen())
    {
        _Main_Frame_View.setWindowState(Qt::WindowFullScreen);
    }
    else if (settings->GetMaximize())
    {
        _Main_Frame_View.setWindowState(Qt::WindowMaximized);
    }
    else
    {
        _Main_Frame_View.resize(settings->GetApplicationSize());
        _Main_Frame_View.move(settings->GetApplicationPosition());
    }
}

void CMainViewController::ShowApplication()
{
    _Main_Frame_View.show();
    QTimer::singleShot(_Start_Up_Finished_Delay_Ms, this, &CMainViewController::CheckApplicationStartUpFinished);
}

void CMainViewController::CheckApplicationStartUpFinished()
{
    QLOG_DEBUG() << "Start-up finished";
    _Start_Up_Finished = true;
    _Main_Scene_Controller.ManageApplicationStartUpFinished();
    if (CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry())
    {
        registry->ReloadLastSession();
        QLOG_DEBUG() << "Last session reloaded";
    }
    else
    {
        QLOG_INFO() << "No project registry in this build: no session to reload";
    }
    InitializeCommunication();
    _Main_Knob_Controller.OpenToolbar();
    QLOG_DEBUG() << "Knob toolbar opened";
    ManagePanelIotLoginView(true);
}

void CMainViewController::InitializeCommunication()
{
    CommunicationData* registry = CommunicationData::GetInstance();
    registry->Initialize();
    CommunicationLinks::InstallLinkSingletons();
    KivonEthControl::GetInstance()->SetReservedPorts(CGlobalSettingsController::GetInstance()->GetReservedPorts());
    CDeveloperDiscoverySettings::Apply();

    if (ShellServices::GetCommunicationDriverNotifier() == nullptr)
    {
        QLOG_INFO() << "No communication driver notifier in this build: the links are not started";
    }
    else
    {
        InitializeLinksOnce();
        KivonUsbControl::GetInstance().Start();
        KivonEthControl::GetInstance()->Start();
        KivonUsbSerialDevice::GetInstance().Start();
        KivonDanteControl::GetInstance()->Start();
        _Communication_Started = true;
        QLOG_DEBUG() << "Links started";
    }
    registry->StartCommunicationTaskAtStartUp();
    QLOG_DEBUG() << "Communication tasks started";
}

void CMainViewController::InitializeLinksOnce()
{
    // The links take their callbacks once per process; each callback asks for the notifier
    // registered when it runs (none: the event is dropped).
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    using ShellServices::GetCommunicationDriverNotifier;
    KivonUsbControl::GetInstance().Initialize(
        [](unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlUsbConnectionOffLineCallback(uid);
        },
        [](unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlUsbConnectionOnLineCallback(uid);
        },
        [](unsigned long uid, KivonUsbControl::CONTROL_EVENT event, KIVON_CONTROL_MODEL model,
           ControlInterface::DEVICE_CONFIGURATION configuration)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlUsbConnectionCallback(uid, event, model, configuration);
        });
    KivonEthControl::GetInstance()->Initialize(
        [](unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlEthConnectionOffLineCallback(uid);
        },
        [](unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlEthConnectionOnLineCallback(uid);
        });
    KivonUsbSerialDevice::GetInstance().Initialize(
        [](std::string* port, std::string* serial_number, boost::shared_ptr<KivonSerial> link,
           DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
        {
            auto* notifier = GetCommunicationDriverNotifier();
            return notifier != nullptr &&
                   notifier->ManageDeviceUsbConnectedCallback(port, serial_number, link, descriptor);
        },
        [](const std::string* port, unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageDeviceUsbDisconnectedCallback(port, uid);
        });
    CommunicationLinks::InitializeDanteControl(
        [](unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlDanteConnectionOffLineCallback(uid);
        },
        [](unsigned long uid)
        {
            if (auto* notifier = GetCommunicationDriverNotifier())
                notifier->ManageKivonControlDanteConnectionOnLineCallback(uid);
        });
    KivonUsbDevice::GetInstance()->Initialize();
}

void CMainViewController::EndUpCommunication()
{
    CommunicationData::GetInstance()->StopCommunicationTaskAtShutDown();
    if (_Communication_Started)
    {
        KivonUsbSerialDevice::GetInstance().Stop();
        KivonUsbControl::GetInstance().Stop();
        KivonEthControl::GetInstance()->Stop();
        KivonDanteControl::GetInstance()->Stop();
        KivonUsbDevice::GetInstance()->Stop();
        _Communication_Started = false;
    }
    QLOG_DEBUG() << "Communication ended";
}

void CMainViewController::ManagePanelIotLoginView(bool from_startup)
{
    const auto& factory = ShellPanels::Factories().iot_login;
    if (!factory)
    {
        if (!from_startup)
        {
            QLOG_INFO() << "The cloud login panel is not available in this build";
        }
        return;
    }
    try
    {
        std::unique_ptr<CIotLoginPanelInterface> login = factory();
        if (!login)
            return;
        login->Initialize(from_startup);
        if (!login->IsPanelOpeningRequest())
            return;
        CPanelBaseView frame(&_Main_Frame_View, false);
        CChildWidgetBaseView* content = login->CreateView(&frame);
        if (content == nullptr)
            return;
        frame.SetChildWidget(content);
        if (frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), true) != 1)
            return;
        QString error_text;
        if (!login->TryLogin(error_text))
            CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_ALERT, error_text, false);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::CloseToolbar()
{
    _Tools_Toolbar_Controller.CloseToolbarEye(false, false);
    _Tools_Toolbar_Controller.CloseToolbarInspector(false);
    _Main_Toolbar_Controller.CloseMenu(false);
    _Main_Knob_Controller.CloseToolbar(false);
}

bool CMainViewController::Terminate()
{
    QLOG_DEBUG() << "Terminate";
    CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry();
    if (registry != nullptr)
        registry->CheckProjectChanged();
    CloseToolbar();
    EndUpCommunication();
    TerminateBackgroundTools();
    QLOG_DEBUG() << "Background tools ended";
    StoreApplicationGeometry();
    QLOG_DEBUG() << "Geometry stored";
    CGlobalSettingsController::GetInstance()->Terminate();
    QLOG_DEBUG() << "Settings saved";
    if (registry != nullptr)
        registry->Clear();
    CommunicationData::GetInstance()->Reset();
    QLOG_DEBUG() << "Communication registry reset";
    return true;
}

void CMainViewController::StoreApplicationGeometry()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetApplicationSize(_Main_Frame_View.size());
    settings->SetApplicationPosition(_Main_Frame_View.pos());
    settings->SetMaximize(_Main_Frame_View.isMaximized());
}

int CMainViewController::ShowModalPanel(CChildWidgetBaseView* content)
{
    if (content == nullptr)
        return 0;
    try
    {
        CPanelBaseView frame(&_Main_Frame_View, false);
        content->setParent(&frame);
        frame.SetChildWidget(content);
        return frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), true);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return 0;
    }
}

void CMainViewController::CloseMainMenu()
{
    _Main_Toolbar_Controller.CloseMenu(false);
}
