#include "tests/main/src/shell/ShellFixture.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/Notification.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

namespace shelltest
{
namespace
{
QMutex g_log_mutex;
QStringList g_log_lines;

void Capture(const QString& message, QsLogging::Level)
{
    QMutexLocker lock(&g_log_mutex);
    g_log_lines << message;
}

void InstallCapture()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QsLogging::Logger::instance().setLoggingLevel(QsLogging::LevelDebug);
    QsLogging::Logger::instance().addDestination(QsLogging::DestinationFactory::MakeFunctorDestination(&Capture));
}
}

QStringList LogLines()
{
    QsLogging::Logger::instance().waitForWritten();
    QMutexLocker lock(&g_log_mutex);
    return g_log_lines;
}

void ClearLog()
{
    QsLogging::Logger::instance().waitForWritten();
    QMutexLocker lock(&g_log_mutex);
    g_log_lines.clear();
}

QStringList Sequence(const QStringList& texts)
{
    QStringList sequence;
    for (const QString& line : LogLines())
    {
        for (const QString& text : texts)
        {
            if (line.contains(text))
            {
                sequence << text;
                break;
            }
        }
    }
    return sequence;
}

bool WaitFor(const std::function<bool()>& condition, int limit_ms)
{
    const QDeadlineTimer deadline(limit_ms);
    while (!condition())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool WaitForLog(const QString& text, int limit_ms)
{
    const QDeadlineTimer deadline(limit_ms);
    while (true)
    {
        for (const QString& line : LogLines())
            if (line.contains(text))
                return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

CPanelScript::CPanelScript(QList<bool> answers, int limit_ms) : _Answers(std::move(answers)), _Polls_Left(limit_ms / 5)
{
    connect(&_Timer, &QTimer::timeout, this, &CPanelScript::Poll);
    _Timer.start(5);
}

void CPanelScript::Poll()
{
    if (--_Polls_Left < 0 || _Answers.isEmpty())
    {
        _Timer.stop();
        return;
    }
    auto* frame = qobject_cast<CPanelBaseView*>(QApplication::activeModalWidget());
    if (frame == nullptr || !frame->isVisible() || frame == _Last)
        return;
    _Last = frame;
    const bool confirm = _Answers.takeFirst();
    if (auto* message = qobject_cast<CPanelMessageView*>(frame->GetChildWidget()))
    {
        _Texts << message->GetUi()->_Msg_Text->text();
        QTest::mouseClick(confirm ? static_cast<QWidget*>(message->GetUi()->_Msg_Button_1)
                                  : static_cast<QWidget*>(message->GetUi()->_Msg_Button_2),
                          Qt::LeftButton);
        return;
    }
    _Texts << (frame->GetChildWidget() != nullptr ? frame->GetChildWidget()->metaObject()->className() : "");
    if (confirm)
        frame->ManageRequestToConfirm();
    else
        frame->ManageRequestToCancel();
}

bool COscDouble::Initialize()
{
    QLOG_INFO() << "double: osc initialize";
    return true;
}
bool COscDouble::Start()
{
    QLOG_INFO() << "double: osc start";
    return true;
}
void COscDouble::Stop()
{
    QLOG_INFO() << "double: osc stop";
}

bool CCloudDouble::Initialize()
{
    QLOG_INFO() << "double: cloud initialize";
    return true;
}
void CCloudDouble::Terminate()
{
    QLOG_INFO() << "double: cloud terminate";
}
QString CCloudDouble::PopLastMessage()
{
    return _Messages.isEmpty() ? QString() : _Messages.takeFirst();
}

void CMatchingDouble::Initialize(QObject*)
{
    QLOG_INFO() << "double: matching initialize";
}
void CMatchingDouble::ManageActionDiscovery()
{
    QLOG_INFO() << "double: discovery";
}
void CMatchingDouble::ManageActionDanteDiscovery()
{
    QLOG_INFO() << "double: dante discovery";
}
void CMatchingDouble::OpenPanelMatchingManually()
{
    ++_Panels_Opened;
    QLOG_INFO() << "double: matching panel";
}

bool CUpdaterDouble::UpdateLocalExists(IOT_AUTO_UPDATE&, bool)
{
    QLOG_INFO() << "double: updater" << qUtf8Printable(_Name) << "asked";
    return _Waiting;
}
bool CUpdaterDouble::CleanFolder(bool)
{
    QLOG_INFO() << "double: updater" << qUtf8Printable(_Name) << "cleaned";
    return true;
}
bool CUpdaterDouble::LaunchLocalUpdate()
{
    QLOG_INFO() << "double: updater" << qUtf8Printable(_Name) << "launched";
    return _Launches;
}

void ShellFixture::SetUp()
{
    InstallCapture();
    ShellServices::RegisterOscServer(&_Osc);
    ShellServices::RegisterCloudManager(&_Cloud);
    ShellServices::RegisterMatchingController(&_Matching);
    ShellServices::RegisterAutoUpdaterManager(&_Updaters);
    ShellServices::RegisterCommunicationDriverNotifier(&_Notifier);
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetShowModeStatus(false);
    settings->SetGlobalMute(false);
    CMainControllerInterfaces::GetInstance().Initialize();
    _Controller = CMainControllerInterfaces::GetControllerInterface();
    ASSERT_NE(_Controller, nullptr);
    ClearLog();
}

int ShellFixture::InitializeShell()
{
    const int result = _Controller->Initialize();
    // Tests declare the reports they expect; an assertion panel would wait for a user.
    QObject::disconnect(CNotification::GetInstance(), nullptr, Window(), nullptr);
    return result;
}

void ShellFixture::TearDown()
{
    CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
    // Links and tasks a test started end before the next test.
    if (_Controller != nullptr)
        _Controller->EndUpCommunication();
    CMainControllerInterfaces::GetInstance().Terminate();
    ShellServices::RegisterOscServer(nullptr);
    ShellServices::RegisterCloudManager(nullptr);
    ShellServices::RegisterMatchingController(nullptr);
    ShellServices::RegisterAutoUpdaterManager(nullptr);
    ShellServices::RegisterCommunicationDriverNotifier(nullptr);
}
}
