#pragma once

#include <QObject>

class QEvent;
class QPaintEvent;
class QWidget;

// The per-widget part of the show-mode lock: disables its target while the show mode is on,
// keeps it disabled against other code, and paints the translucent disabled layer over it
// whenever it is disabled. Event-loop thread only; must not outlive its target.
class CWidgetShowModeManager : public QObject
{
    Q_OBJECT

public:
    explicit CWidgetShowModeManager(QWidget* target);

    void Initialize() { EnableManagement(); }
    void EnableManagement();
    void DisableManagement();
    void ManageShowModeStatus(bool managed);
    bool IsShowModeManaged() const { return _Show_Mode_Managed; }
    void SetTargetWidgetEnableStatusResponsabilityToParent(bool status) { _Responsability_To_Parent = status; }
    bool GetTargetWidgetEnableStatusResponsabilityToParent() const { return _Responsability_To_Parent; }

    void ManageWidgetChangeEvent(QEvent* event);
    void ManageWidgetPaintEvent(QPaintEvent* paint_event, double radius);
    void DrawWidgetDisableEffect(double radius);

public slots:
    void ManageTargetWidgetEnabling(bool show_mode_status);

private:
    void Connect();
    void Disconnect();

    bool _Show_Mode_Managed = false;
    bool _Responsability_To_Parent = false;
    QWidget* _Target_Widget;
};
