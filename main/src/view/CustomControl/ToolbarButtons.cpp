#include "main/src/view/CustomControl/ToolbarButtons.h"

#include "common/utils/WidgetUtility.h"
#include "items/model/SynopticItemTypes.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QBitmap>
#include <QPixmap>
#include <QStyle>

namespace
{
CGlobalSettingsController* Settings()
{
    return CGlobalSettingsController::GetInstance();
}

CControlOperationStatus* Project()
{
    return CControlOperationStatus::GetInstance();
}

bool ItemsEnvironment()
{
    return Settings()->GetEnvironmentMode() == CGlobalSettingsModel::ITEMS_ENVIRONMENT;
}

void Repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
}

void CDiscoveryToolbarButton::UpdateStatus()
{
    const bool show_mode = Settings()->GetShowModeStatus();
    setVisible(!show_mode);
    SetEnabled(!show_mode && ItemsEnvironment());
}

void CDiscoveryDanteToolbarButton::UpdateStatus()
{
    const bool show_mode = Settings()->GetShowModeStatus();
    setVisible(!show_mode);
    if (Project()->GetSynopticItemsNumberByItemProduct(DANTE_CONTROL_PRODUCT) > 0)
        SetEnabled(false);
    else
        SetEnabled(!show_mode && ItemsEnvironment());
}

CEyeToolbarButton::CEyeToolbarButton(QWidget* parent) : CBaseToolButton(parent)
{
    SetAutoUpdateStatus(false);
    ManageSynopticItemsProjectChanged();
}

void CEyeToolbarButton::ManageSynopticItemsProjectChanged()
{
    SetEnabled(Project()->GetSynopticItemsNumber() > 0);
}

CFullZoomToolbarButton::CFullZoomToolbarButton(QWidget* parent) : CBaseToolButton(parent)
{
    SetAutoUpdateStatus(false);
    ManageButtonStatus();
}

void CFullZoomToolbarButton::ManageButtonStatus()
{
    SetEnabled(Project()->GetSynopticItemsNumber() > 0);
}

CInspectorToolbarButton::CInspectorToolbarButton(QWidget* parent) : CBaseToolButton(parent)
{
    SetAutoUpdateStatus(false);
    UpdateStatus();
}

void CInspectorToolbarButton::UpdateStatus()
{
    SetEnabled(Project()->GetSynopticItemsNumber() > 0 && ItemsEnvironment());
}

CStoreAllToolbarButton::CStoreAllToolbarButton(QWidget* parent) : CBaseToolButton(parent)
{
    SetAutoUpdateStatus(false);
    UpdateStatus();
}

void CStoreAllToolbarButton::UpdateStatus()
{
    SetEnabled(Project()->HasLoudspeakerWithBlockType(STORAGE_MEMORY_BAY_BLOCK_TYPE) && ItemsEnvironment() &&
               !Settings()->GetShowModeStatus());
}

void CGlobalMuteToolbarButton::Initialize()
{
    connect(Settings(), &CGlobalSettingsController::NotifyGlobalMuteChanged, this,
            &CGlobalMuteToolbarButton::ManageNotifyGlobalMuteChanged);
    ManageIconUpdate();
    ManageButtonStatus();
}

void CGlobalMuteToolbarButton::ManageButtonStatus()
{
    const bool has_audio = Project()->HasSynopticItemOfType(int(SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM)) ||
                           Project()->HasSynopticItemOfType(int(SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM)) ||
                           Project()->HasSynopticItemOfType(int(SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM));
    SetEnabled(!Settings()->GetShowModeStatus() && has_audio);
}

void CGlobalMuteToolbarButton::ManageNotifyGlobalMuteChanged(bool)
{
    ManageIconUpdate();
}

void CGlobalMuteToolbarButton::ManageIconUpdate()
{
    setProperty(STATUS_PROPERTY, Settings()->GetGlobalMute() ? 1 : 2);
    Repolish(this);
}

void CPadlockToolbarButton::Initialize()
{
    connect(Settings(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CPadlockToolbarButton::ManageIconUpdate);
    ManageIconUpdate();
}

void CPadlockToolbarButton::ManageIconUpdate()
{
    setProperty(STATUS_PROPERTY, Settings()->GetShowModeStatus() ? 1 : 2);
    Repolish(this);
}

CLogoButton::CLogoButton(QWidget* parent) : CBaseToolButton(parent)
{
    const QPixmap logo(QStringLiteral(":/icons/logo.png"));
    if (logo.isNull())
        return;
    QPixmap silhouette(logo.size());
    silhouette.fill(Qt::gray);
    silhouette.setMask(logo.createMaskFromColor(Qt::transparent, Qt::MaskInColor));
    setIcon(QIcon(silhouette));
}
