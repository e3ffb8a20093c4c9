// A minimal program built on CSingleApplication, started by the tests as a real process.
// usage: single_app_probe <key> [nowidget]
// Prints "ready" once running as the first instance, "already" when another one runs,
// "activated" each time its window was brought forward and "assert <line> <text>" for each
// failed precondition. A first instance also prints "busy cursor" once the application's busy
// cursor has shown through the interface of the lower layers. Ends when its standard input closes.
#include "common/utils/DbgAssert.h"
#include "common/utils/SingleApplication.h"
#include "common/utils/WaitCursor.h"

#include <QCursor>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace
{
void Say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const QString key = QString::fromLocal8Bit(argv[1]);
    const bool with_widget = !(argc > 2 && qstrcmp(argv[2], "nowidget") == 0);
    CAssert::SetSink(
        [](const char*, int line, const char* text, bool)
        {
            std::printf("assert %d %s\n", line, text);
            std::fflush(stdout);
        });

    CSingleApplication app(argc, argv, key);
    if (app.ProcessAlreadyExists())
    {
        Say("already");
        return 0;
    }

    QWidget window;
    if (with_widget)
    {
        window.show();
        app.SetWidget(&window);
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout,
                     [&window]
                     {
                         if (window.isMaximized())
                         {
                             Say("activated");
                             window.showNormal();
                         }
                     });
    poll.start(2);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated,
                     [&input]
                     {
                         char buffer[64];
                         if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                         {
                             input.setEnabled(false);
                             QCoreApplication::quit();
                         }
                     });
    {
        CWaitCursor busy;
        const QCursor* shown = QGuiApplication::overrideCursor();
        if (shown != nullptr && shown->shape() == Qt::WaitCursor)
            Say("busy cursor");
    }
    Say("ready");
    return app.exec();
}
