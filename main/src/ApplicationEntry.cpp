#include "main/src/ApplicationEntry.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/MessageView.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/SingleApplication.h"
#include "common/utils/Splash.h"
#include "common/utils/Versioning.h"
#include "constants/IconResources.h"
#include "main/src/controller/CommunicationDriverNotifier.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/MatchingControllerAdv.h"
#include "main/src/controller/ShellProjectRegistry.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/view/SynopticItemViewRows.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>

#include <memory>

#include <sys/resource.h>

#ifndef VK_ORGANIZATION_DOMAIN
#define VK_ORGANIZATION_DOMAIN ""
#endif

namespace
{
const char* const APPLICATION_NAME = "Varkel Net";
const char* const ORGANIZATION_NAME = "Pellandro";
const char* const WIDGET_STYLE = "Fusion";
constexpr int SPLASH_FADE_DELAY_MS = 800;
constexpr int SPLASH_FADE_DURATION_MS = 350;
constexpr rlim_t OPEN_FILES_SOFT_LIMIT = 10240;

void LogStartUpBlock(const QSettings& settings)
{
    const CHelperPathDir* paths = CHelperPathDir::GetInstance();
    QLOG_INFO() << "****** APPLICATION START ******";
    QLOG_INFO() << qUtf8Printable(CVersioning::GetInstance()->GetVersionInfo(false, true, false));
    QLOG_INFO() << "BuildCpuArchitecture" << qUtf8Printable(QSysInfo::buildCpuArchitecture());
    QLOG_INFO() << "CurrentCpuArchitecture" << qUtf8Printable(QSysInfo::currentCpuArchitecture());
    QLOG_INFO() << "kernelType" << qUtf8Printable(QSysInfo::kernelType());
    QLOG_INFO() << "kernelVersion" << qUtf8Printable(QSysInfo::kernelVersion());
    QLOG_INFO() << "OsName" << qUtf8Printable(QSysInfo::prettyProductName());
    QLOG_INFO() << "Settings_Location" << qUtf8Printable(settings.fileName());
    QLOG_INFO() << "Settings_Location_R" << qUtf8Printable(paths->GetAppReadableLocation());
    QLOG_INFO() << "Settings_Location_W" << qUtf8Printable(paths->GetAppWritableLocation());
    QLOG_INFO() << "Executable Directory" << qUtf8Printable(QCoreApplication::applicationDirPath());
}

// The soft limit of open files becomes the smaller of the hard limit and 10240 (also when that
// lowers it). Failures of either call are not checked.
void AdjustOpenFilesLimit()
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    limit.rlim_cur = limit.rlim_max < OPEN_FILES_SOFT_LIMIT ? limit.rlim_max : OPEN_FILES_SOFT_LIMIT;
    setrlimit(RLIMIT_NOFILE, &limit);
}

int FailurePath(int code)
{
    QLOG_INFO() << qUtf8Printable(QStringLiteral("Initialize error code: %1").arg(code));
    // Recorded in the debug file only: an assertion panel here would end the application from
    // inside the error message's loop, before the user could read why it failed.
    CAssert::GetInstance()->FatalError(__FILE__, __LINE__, "false");
    CMessageView::GetInstance()->ShowPredefinitedMessage(
        CMessageView::MSG_ERROR, CManageStartApplication::GetInstance()->ErrorToMessage(code), false);
    return -1;
}
}

int RunApplication(int argc, char** argv, const CApplicationHooks& hooks)
{
    auto application = std::make_unique<CSingleApplication>(argc, argv, QString::fromLatin1(APPLICATION_NAME));
    QCoreApplication::setOrganizationName(QString::fromLatin1(ORGANIZATION_NAME));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(VK_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QString::fromLatin1(APPLICATION_NAME));
    if (QApplication::setStyle(QString::fromLatin1(WIDGET_STYLE)) == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "a.setStyle(\"Fusion\") != NULL");
    if (application->ProcessAlreadyExists())
        return 0;
    if (hooks.application_created)
        hooks.application_created();
    QApplication::setWindowIcon(QIcon(ICON_APPLICATION));

    auto splash = std::make_unique<CSplash>(QPixmap(ICON_SPLASH), Qt::WindowStaysOnTopHint);
    splash->show();
    splash->SetFadeDuration(SPLASH_FADE_DURATION_MS);
    QTimer::singleShot(SPLASH_FADE_DELAY_MS, Qt::PreciseTimer, splash.get(), &CSplash::FadeOut);

    CMainControllerInterfaces::GetInstance().Initialize();

    int exit_code = -1;
    // Ended after the main view controller: its shut-down ends communication with the items.
    std::unique_ptr<CShellProjectRegistry> project_registry;
    std::unique_ptr<CMatchingControllerAdv> matching;
    const int start_result = CManageStartApplication::GetInstance()->Initialize();
    if (start_result != CManageStartApplication::INITIALIZE_OK)
    {
        exit_code = FailurePath(start_result);
    }
    else
    {
        auto settings = std::make_unique<QSettings>();
        LogStartUpBlock(*settings);
        AdjustOpenFilesLimit();
        // Registered before the controller initialises: the start-up reloads the last session
        // through it.
        project_registry = std::make_unique<CShellProjectRegistry>(CSynopticItemsController::GetInstance());
        project_registry->Start();
        // The scene's view table: which card each device item gets.
        SynopticItemViewRows::Register();
        // Matching and the link callbacks: the links start once the notifier is registered.
        matching = std::make_unique<CMatchingControllerAdv>(CSynopticItemsController::GetInstance());
        ShellServices::RegisterCommunicationDriverNotifier(CCommunicationDriverNotifier::GetInstance());
        ShellServices::RegisterMatchingController(matching.get());
        CMainViewController* controller = CMainControllerInterfaces::GetControllerInterface();
        // An open inspector toolbar closes with the project's last item.
        if (controller != nullptr)
            QObject::connect(
                CSynopticItemsController::GetInstance(), &CSynopticItemsController::DeleteSynopticItemsChanged,
                controller->GetToolsToolbarController(), &CToolsToolbarController::ManageDeleteSynopticItemsChanged);
        const int result =
            controller != nullptr ? controller->Initialize() : CManageStartApplication::INITIALIZE_GENERIC_FAILURE;
        if (result == CManageStartApplication::INITIALIZE_UPDATE_LAUNCHED)
        {
            QLOG_INFO() << "Application is closing for launch updates";
            exit_code = 0;
        }
        else if (result == CManageStartApplication::INITIALIZE_OK)
        {
            project_registry->AttachShell(controller);
            application->SetWidget(controller->GetMainFrameView());
            controller->ShowApplication();
            if (hooks.event_loop_started)
                QTimer::singleShot(0, hooks.event_loop_started);
            exit_code = application->exec();
            QLOG_INFO() << qUtf8Printable(QStringLiteral("RetCode: %1").arg(exit_code));
            QLOG_INFO() << "****** APPLICATION END ******";
        }
        else
        {
            exit_code = FailurePath(result);
        }
        settings.reset();
    }

    if (project_registry)
        project_registry->DetachShell();
    CMainControllerInterfaces::GetInstance().Terminate();
    ShellServices::RegisterMatchingController(nullptr);
    ShellServices::RegisterCommunicationDriverNotifier(nullptr);
    matching.reset();
    project_registry.reset();
    SynopticItemViewRows::Withdraw();
    splash.reset();
    QsLogging::Logger::instance().waitForWritten();
    application.reset();
    return exit_code;
}
