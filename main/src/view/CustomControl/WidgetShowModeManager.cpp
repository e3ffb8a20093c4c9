#include "main/src/view/CustomControl/WidgetShowModeManager.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QPainter>
#include <QWidget>

CWidgetShowModeManager::CWidgetShowModeManager(QWidget* target) : QObject(nullptr), _Target_Widget(target) {}

void CWidgetShowModeManager::Connect()
{
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CWidgetShowModeManager::ManageTargetWidgetEnabling);
}

void CWidgetShowModeManager::Disconnect()
{
    disconnect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
               &CWidgetShowModeManager::ManageTargetWidgetEnabling);
}

void CWidgetShowModeManager::EnableManagement()
{
    _Show_Mode_Managed = true;
    Connect();
    ManageTargetWidgetEnabling(CGlobalSettingsController::GetInstance()->GetShowModeStatus());
}

void CWidgetShowModeManager::DisableManagement()
{
    _Show_Mode_Managed = false;
    Disconnect();
    CASSERT(_Target_Widget != NULL);
    if (_Target_Widget != nullptr && !_Responsability_To_Parent)
        _Target_Widget->setEnabled(true);
}

void CWidgetShowModeManager::ManageShowModeStatus(bool managed)
{
    _Show_Mode_Managed = managed;
    if (managed)
    {
        Connect();
        ManageTargetWidgetEnabling(CGlobalSettingsController::GetInstance()->GetShowModeStatus());
    }
    else
    {
        Disconnect();
        ManageTargetWidgetEnabling(false);
    }
}

void CWidgetShowModeManager::ManageTargetWidgetEnabling(bool show_mode_status)
{
    CASSERT(_Target_Widget != NULL);
    if (_Target_Widget == nullptr)
        return;
    if (show_mode_status)
        _Target_Widget->setDisabled(true);
    else if (!_Responsability_To_Parent)
        _Target_Widget->setEnabled(true);
}

void CWidgetShowModeManager::ManageWidgetChangeEvent(QEvent* event)
{
    CASSERT(event != NULL);
    CASSERT(_Target_Widget != NULL);
    if (event == nullptr || _Target_Widget == nullptr)
        return;
    if (event->type() == QEvent::EnabledChange && _Show_Mode_Managed && _Target_Widget->isEnabled() &&
        CGlobalSettingsController::GetInstance()->GetShowModeStatus())
        _Target_Widget->setDisabled(true);
}

void CWidgetShowModeManager::ManageWidgetPaintEvent(QPaintEvent* paint_event, double radius)
{
    CASSERT(paint_event != NULL);
    CASSERT(_Target_Widget != NULL);
    if (paint_event == nullptr || _Target_Widget == nullptr)
        return;
    if (_Show_Mode_Managed && !_Target_Widget->isEnabled() && _Target_Widget->isVisible())
        DrawWidgetDisableEffect(radius);
}

void CWidgetShowModeManager::DrawWidgetDisableEffect(double radius)
{
    CASSERT(_Target_Widget != NULL);
    if (_Target_Widget == nullptr)
        return;
    QPainter painter(_Target_Widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(
        QBrush(CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(button_disabled)")),
               Qt::SolidPattern));
    painter.setPen(Qt::NoPen);
    const QRectF area(0, 0, _Target_Widget->width(), _Target_Widget->height());
    if (radius > 0)
        painter.drawRoundedRect(area, radius, radius, Qt::AbsoluteSize);
    else
        painter.drawRect(area);
}
