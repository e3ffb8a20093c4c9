// CNotification's connection to the main window: the only part of it that knows widgets.
#include "common/utils/Notification.h"

#include <QWidget>

void CNotification::Initialize(QWidget* main_window)
{
    ConnectReceiver(main_window);
}
