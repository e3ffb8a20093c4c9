#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

#include <QWidget>

namespace vktest
{
// Answers the next modal window with a key once it is shown, so that tests of code that opens a
// modal panel (and waits in its loop) run unattended. The key goes to the panel's focused
// widget, or to the panel itself. Checks every few milliseconds, for at most the time limit.
class CModalAnswer : public QObject
{
    Q_OBJECT

public:
    explicit CModalAnswer(int key, int time_limit_ms = 20000);
    // Instead of a key, run an action on the panel (click a button, read its texts...).
    explicit CModalAnswer(std::function<void(QWidget*)> action, int time_limit_ms = 20000);

    bool Answered() const { return _Answered; }
    // The modal window that was answered (null when none was).
    QWidget* Panel() const { return _Panel; }

private:
    void Poll();

    QTimer _Timer;
    std::function<void(QWidget*)> _Action;
    int _Polls_Left;
    bool _Answered = false;
    QPointer<QWidget> _Panel;
};
}
