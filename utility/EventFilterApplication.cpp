#include "utility/EventFilterApplication.h"

#include "common/utils/DbgAssert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <exception>

namespace
{
// Qt's object of a top-level widget window: it sees each press and key stroke once, before
// the widgets along the delivery path do.
bool IsWidgetWindow(const QObject* watched)
{
    return watched != nullptr && qstrcmp(watched->metaObject()->className(), "QWidgetWindow") == 0;
}
}

CEventFilterApplication* CEventFilterApplication::GetInstance()
{
    static CEventFilterApplication instance;
    return &instance;
}

CEventFilterApplication::CEventFilterApplication()
{
    // Receivers may connect across threads or queue the press signal.
    qRegisterMetaType<Qt::MouseButtons>("Qt::MouseButtons");
}

void CEventFilterApplication::InstallEventFilterOnApplication()
{
    CASSERT(qApp != NULL);
    if (qApp != nullptr)
        qApp->installEventFilter(this);
}

bool CEventFilterApplication::eventFilter(QObject* watched, QEvent* event)
{
    try
    {
        FilterEvent(watched, event);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    return false;
}

void CEventFilterApplication::FilterEvent(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint position = mouse->globalPos();
        // Presses inside a panel list's viewport are the list's own business.
        const QWidget* widget = QApplication::widgetAt(position);
        if (widget != nullptr && widget->parent() != nullptr && widget->parent()->inherits("CPanelListView"))
            return;
        if (IsWidgetWindow(watched))
            emit MouseButtonPressedOnApplicationChanged(position, mouse->buttons());
        break;
    }
    case QEvent::KeyPress:
        if (IsWidgetWindow(watched))
            emit KeyPressedOnApplicationChanged(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::KeyRelease:
        if (IsWidgetWindow(watched))
            emit KeyReleasedOnApplicationChanged(static_cast<QKeyEvent*>(event)->key());
        break;
    default: break;
    }
}
