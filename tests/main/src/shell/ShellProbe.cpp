// The application, started by the start-up tests as a real process, with an automatic user: every
// modal panel is printed ("panel <kind> <text>") and answered. Commands on standard input, one a
// line: "close" asks the main window to close, "assert" raises a failed precondition.
// Environment of the probe (never read by the application):
//   VK_PROBE_ANSWER=apply|cancel   how panels are answered (default apply)
//   VK_PROBE_UPDATE=restart        a waiting application update that needs a restart
// Prints "ready" at the first turn of the event loop and "activated" each time another start
// brought the main window forward.
#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/DbgAssert.h"
#include "main/src/ApplicationEntry.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/ShellServices.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace
{
void Say(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

class CProbeUpdater : public CAutoUpdaterInterface
{
public:
    bool UpdateLocalExists(IOT_AUTO_UPDATE& update, bool) override
    {
        update.version = QStringLiteral("9.9.9");
        return true;
    }
    QString GetLabelName() override { return QStringLiteral("Varkel Net"); }
    bool CleanFolder(bool) override
    {
        Say(QStringLiteral("cleaned"));
        return true;
    }
    bool LaunchLocalUpdate() override
    {
        Say(QStringLiteral("launched"));
        return true;
    }
    bool NeedRestartAfterUpdate() override { return true; }
    int GetActionToRunUpdate() override { return 1; }
};

class CProbeUpdaterManager : public CAutoUpdaterManagerInterface
{
public:
    void GetSoftwareList(QList<QSharedPointer<CAutoUpdaterInterface>>& list) override
    {
        list.append(QSharedPointer<CAutoUpdaterInterface>(new CProbeUpdater()));
    }
};

class CProbe : public QObject
{
public:
    explicit CProbe(QObject* parent) : QObject(parent)
    {
        _Answer_Apply = qgetenv("VK_PROBE_ANSWER") != "cancel";
        connect(&_Poll, &QTimer::timeout, this, &CProbe::Poll);
        _Poll.start(10);
        _Input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        connect(_Input.get(), &QSocketNotifier::activated, this, &CProbe::ReadCommand);
    }

private:
    void Poll()
    {
        QWidget* window =
            CMainControllerInterfaces::IsInitialized() ? CMainControllerInterfaces::GetMainFrameView() : nullptr;
        if (window != nullptr && window->isMaximized())
        {
            Say(QStringLiteral("activated"));
            window->showNormal();
        }
        QWidget* modal = QApplication::activeModalWidget();
        auto* frame = qobject_cast<CPanelBaseView*>(modal);
        if (frame == nullptr || !frame->isVisible() || frame == _Answered)
            return;
        _Answered = frame;
        Answer(frame);
    }

    void Answer(CPanelBaseView* frame)
    {
        CChildWidgetBaseView* content = frame->GetChildWidget();
        if (auto* message = qobject_cast<CPanelMessageView*>(content))
        {
            Say(QStringLiteral("panel message ") + message->GetUi()->_Msg_Text->text());
            QTest::mouseClick(_Answer_Apply ? static_cast<QWidget*>(message->GetUi()->_Msg_Button_1)
                                            : static_cast<QWidget*>(message->GetUi()->_Msg_Button_2),
                              Qt::LeftButton);
            return;
        }
        if (auto* assert_view = qobject_cast<CPanelAssertView*>(content))
        {
            Say(QStringLiteral("panel assert ") + assert_view->GetUi()->_Msg_Text->text());
            QTest::mouseClick(assert_view->GetUi()->_Cancel_Button, Qt::LeftButton);
            return;
        }
        Say(QStringLiteral("panel other ") + (content != nullptr ? content->objectName() : QString()));
        frame->ManageRequestToCancel();
    }

    void ReadCommand()
    {
        char buffer[256];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0)
        {
            _Input->setEnabled(false);
            return;
        }
        _Pending += QByteArray(buffer, static_cast<int>(count));
        int end;
        while ((end = _Pending.indexOf('\n')) >= 0)
        {
            const QByteArray command = _Pending.left(end).trimmed();
            _Pending.remove(0, end + 1);
            if (command == "close")
            {
                if (QWidget* window = CMainControllerInterfaces::IsInitialized()
                                          ? CMainControllerInterfaces::GetMainFrameView()
                                          : nullptr)
                    QTimer::singleShot(0, window, [window] { window->close(); });
            }
            else if (command == "assert")
            {
                CASSERT_REPORT("tests/main/src/shell/ShellProbe", 1, "probe check");
            }
        }
    }

    QTimer _Poll;
    std::unique_ptr<QSocketNotifier> _Input;
    QByteArray _Pending;
    QPointer<CPanelBaseView> _Answered;
    bool _Answer_Apply = true;
};
}

int main(int argc, char** argv)
{
    CProbeUpdaterManager updater_manager;
    if (qgetenv("VK_PROBE_UPDATE") == "restart")
        ShellServices::RegisterAutoUpdaterManager(&updater_manager);
    CApplicationHooks hooks;
    // Destroyed with the application object.
    hooks.application_created = [] { new CProbe(QCoreApplication::instance()); };
    hooks.event_loop_started = [] { Say(QStringLiteral("ready")); };
    const int code = RunApplication(argc, argv, hooks);
    ShellServices::RegisterAutoUpdaterManager(nullptr);
    return code;
}
