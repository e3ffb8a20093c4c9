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

    void Initialize(QWidget* main_window);
    void EmitNotifyAssert(const QString& file, int line, const QString& message);
    void EmitNotifyCloseApplicationAbnormallyOperation();

Q_SIGNALS:
    void NotifyAssert(QString file, int line, QString message);
    void NotifyCloseApplicationAbnormally();

private:
    CNotification() = default;
};
