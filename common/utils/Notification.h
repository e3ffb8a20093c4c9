#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Carries failed-precondition reports from any thread to the main window (queued).
class CNotification : public QObject
{
    Q_OBJECT
public:
    static CNotification* GetInstance();

    // The main window's slots ManageNotifyAssert and ManageNotifyCloseApplicationAbnormally,
    // both queued. Defined in common_utils_gui (NotificationWidget.cpp): only programs with
    // widgets link it, and the rest of this class needs no widget.
    void Initialize(QWidget* main_window);
    // What Initialize does, for any receiver with those slots.
    void ConnectReceiver(QObject* main_window);
    void EmitNotifyAssert(const QString& file, int line, const QString& message);
    void EmitNotifyCloseApplicationAbnormallyOperation();

Q_SIGNALS:
    void NotifyAssert(QString file, int line, QString message);
    void NotifyCloseApplicationAbnormally();

private:
    CNotification() = default;
};
