#include "common/utils/Notification.h"

#include "common/utils/DbgAssert.h"

CNotification* CNotification::GetInstance()
{
    static CNotification instance;
    return &instance;
}

void CNotification::ConnectReceiver(QObject* main_window)
{
    if (main_window == nullptr)
        CASSERT_REPORT("utils/Notification", 30, "main_window != NULL");
    QObject* receiver = main_window;
    connect(this, SIGNAL(NotifyAssert(QString, int, QString)), receiver,
            SLOT(ManageNotifyAssert(QString, int, QString)), Qt::QueuedConnection);
    connect(this, SIGNAL(NotifyCloseApplicationAbnormally()), receiver, SLOT(ManageNotifyCloseApplicationAbnormally()),
            Qt::QueuedConnection);
}

void CNotification::EmitNotifyAssert(const QString& file, int line, const QString& message)
{
    Q_EMIT NotifyAssert(file, line, message);
}

void CNotification::EmitNotifyCloseApplicationAbnormallyOperation()
{
    Q_EMIT NotifyCloseApplicationAbnormally();
}
