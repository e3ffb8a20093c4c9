#pragma once

#include <QObject>
#include <QPoint>

class QEvent;

// Republishes every mouse press and key stroke of the application as one signal, so toolbars,
// menus and panels can close or react when the user clicks or types anywhere. Never consumes
// an event. Event-loop thread only.
class CEventFilterApplication : public QObject
{
    Q_OBJECT
public:
    static CEventFilterApplication* GetInstance();

    void InstallEventFilterOnApplication();
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void MouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button);
    void KeyPressedOnApplicationChanged(int key);
    void KeyReleasedOnApplicationChanged(int key);

private:
    CEventFilterApplication();
    void FilterEvent(QObject* watched, QEvent* event);
};
