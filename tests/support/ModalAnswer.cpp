#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace vktest
{
namespace
{
constexpr int POLL_MS = 5;
}

CModalAnswer::CModalAnswer(int key, int time_limit_ms)
    : CModalAnswer(
          [key](QWidget* panel)
          {
              QWidget* target = panel->focusWidget() != nullptr ? panel->focusWidget() : panel;
              QTest::keyClick(target, static_cast<Qt::Key>(key));
          },
          time_limit_ms)
{
}

CModalAnswer::CModalAnswer(std::function<void(QWidget*)> action, int time_limit_ms)
    : _Action(std::move(action)), _Polls_Left(time_limit_ms / POLL_MS)
{
    connect(&_Timer, &QTimer::timeout, this, &CModalAnswer::Poll);
    _Timer.start(POLL_MS);
}

void CModalAnswer::Poll()
{
    if (--_Polls_Left < 0)
    {
        _Timer.stop();
        return;
    }
    QWidget* panel = QApplication::activeModalWidget();
    if (panel == nullptr || !panel->isVisible())
        return;
    _Timer.stop();
    _Panel = panel;
    _Answered = true;
    _Action(panel);
}
}
