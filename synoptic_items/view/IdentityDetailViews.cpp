#include "synoptic_items/view/IdentityDetailViews.h"

#include "common/utils/WidgetUtility.h"
#include "items/view/ItemViewUtilities.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "synoptic_items/view/SynopticItemForms.h"

#include <QBoxLayout>

namespace
{
constexpr unsigned long NOT_SET = static_cast<unsigned long>(-1);
}

// ---- name

CNameDetailSynopticItemView::CNameDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                         QWidget* parent)
    : CEditStringValue(parent), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
}

void CNameDetailSynopticItemView::Initialize()
{
    ManageSignalsToSlotsConnections();
    ManageNameEditInitialization();
    ManageNameEditEnabling();
}

void CNameDetailSynopticItemView::ManageSignalsToSlotsConnections()
{
    if (_Comm_Controller.isNull() || _Comm_Controller->GetDeviceIdentityController().isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller->GetDeviceIdentityController() != NULL");
        return;
    }
    connect(this, &CNameDetailSynopticItemView::EditFinishedAndValidated, this,
            &CNameDetailSynopticItemView::ManageNameSetting);
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CNameDetailSynopticItemView::ManageShowModeStatusChange);
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id) { ManageDataUpdating(object_id, block_id); });
}

void CNameDetailSynopticItemView::ManageNameEditInitialization()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    setMaxLength(_Comm_Controller->GetCustomNameMaxLength());
    SetTextOnEdit(_Comm_Controller->GetCustomName());
    SetEnableStatusResponsabilityToParent(true);
}

void CNameDetailSynopticItemView::ManageNameEditEnabling()
{
    if (_Comm_Controller.isNull())
        return;
    if (_Comm_Controller->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM)
        setEnabled(!CGlobalSettingsController::GetInstance()->IsShowModeActived());
}

void CNameDetailSynopticItemView::ManageShowModeStatusChange()
{
    ManageNameEditEnabling();
}

void CNameDetailSynopticItemView::ManageNameSetting()
{
    SetCustomName(GetTextOnEdit());
}

void CNameDetailSynopticItemView::SetCustomName(const QString& name)
{
    if (_Comm_Controller.isNull() || _Comm_Controller->GetCommDeviceIdentityController().isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
        return;
    }
    _Comm_Controller->ManageSetCustomName(name, INTERACTION_TYPE::SYSTEM, false);
}

QString CNameDetailSynopticItemView::GetCustomName() const
{
    return _Comm_Controller.isNull() ? QString() : _Comm_Controller->GetCustomName();
}

void CNameDetailSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID object_id, int /*block_id*/)
{
    if (object_id == NAME_OBJ_TYPE_ID)
        ManageNameEditInitialization();
}

// ---- model

CModelDetailSynopticItemView::CModelDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                           QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
    setTextFormat(Qt::PlainText);
}

void CModelDetailSynopticItemView::Initialize()
{
    setText(GetModelName());
}

QString CModelDetailSynopticItemView::GetModelName() const
{
    if (_Comm_Controller.isNull() || _Comm_Controller->GetDeviceIdentityController().isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return QString();
    }
    return _Comm_Controller->GetDeviceIdentityController()->GetProductName();
}

// ---- routing id

CRoutingIdDetailSynopticItemView::CRoutingIdDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CStaticLabel(parent), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
    setTextFormat(Qt::PlainText);
}

void CRoutingIdDetailSynopticItemView::Initialize()
{
    if (!_Comm_Controller.isNull())
        connect(
            _Comm_Controller.data(), &CCommDeviceSynopticItemController::RefreshEventTimeData, this,
            [this](SYNOPTIC_ITEM_UID) { ManageRefreshEventTimeData(); }, Qt::QueuedConnection);
    ManageValueSetting();
}

QString CRoutingIdDetailSynopticItemView::GetRoutingIdValue() const
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return QString();
    }
    switch (_Comm_Controller->GetSynopticItemType())
    {
    case SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM:
    case SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM:
    case SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM: return GetDeviceRoutingIdValue();
    case SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM: return GetControlRoutingIdValue();
    default: CASSERT_FALSE(); return QString();
    }
}

QString CRoutingIdDetailSynopticItemView::GetDeviceRoutingIdValue() const
{
    const auto identity = _Comm_Controller->GetCommDeviceIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
        return GetEmptyDeviceRoutingIdValue();
    }
    if (identity->GetDeviceInfoType() == DeviceInfoBase::KIVON_DANTE_DEVICE)
    {
        const QString address = identity->GetIpAddress();
        return address.isEmpty() ? QStringLiteral("0.0.0.0") : address;
    }
    const unsigned long control = identity->GetControlUID();
    const unsigned long subnet = identity->GetSubNetId();
    const unsigned long slave = identity->GetSlaveId();
    const QString pattern = QStringLiteral("%1.%2.%3");
    if (control != NOT_SET && subnet != NOT_SET && slave != NOT_SET)
        return pattern.arg(control + 1).arg(subnet + 1).arg(slave);
    if (control == NOT_SET && subnet != NOT_SET && slave != NOT_SET)
        return pattern.arg(QStringLiteral("0")).arg(subnet + 1).arg(slave);
    if (control != NOT_SET && subnet == NOT_SET && slave == NOT_SET)
        return pattern.arg(control + 1).arg(QStringLiteral("0")).arg(QStringLiteral("0"));
    return GetEmptyDeviceRoutingIdValue();
}

QString CRoutingIdDetailSynopticItemView::GetControlRoutingIdValue() const
{
    const auto identity = _Comm_Controller->GetCommDeviceIdentityController();
    if (identity.isNull() || identity->GetControlUID() == NOT_SET)
        return GetEmptyRoutingIdValue();
    return QStringLiteral("%1").arg(identity->GetControlUID() + 1);
}

QString CRoutingIdDetailSynopticItemView::GetEmptyRoutingIdValue() const
{
    if (!_Comm_Controller.isNull() &&
        _Comm_Controller->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM)
        return GetEmptyControlRoutingIdValue();
    return GetEmptyDeviceRoutingIdValue();
}

QString CRoutingIdDetailSynopticItemView::GetEmptyDeviceRoutingIdValue() const
{
    if (!_Comm_Controller.isNull() && _Comm_Controller->IsKivonUsbDevice())
    {
        const auto identity = _Comm_Controller->GetDeviceIdentityController();
        const QString product = identity.isNull() ? QString() : identity->GetProductName();
        return QStringLiteral("%1 %2").arg(product, QStringLiteral("USB"));
    }
    const QString zero = QStringLiteral("0");
    return QStringLiteral("%1.%2.%3").arg(zero, zero, zero);
}

// ---- model and routing

CModelRoutingDetailSynopticItemView::CModelRoutingDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CCustomWidget(parent), _Controller(controller)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CModelRoutingDetailSynopticItemView>(this);
    ManageControlModelRoutingIdViewPartCreation();
}

void CModelRoutingDetailSynopticItemView::ManageControlModelRoutingIdViewPartCreation()
{
    if (_Controller.isNull() || _Ui.isNull() || _Ui->_Grid_Layout == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui->_Grid_Layout != NULL");
        return;
    }
    try
    {
        QScopedPointer<QWidget> routing_id_view;
        QScopedPointer<QWidget> control_model_view;
        CItemViewInterface* routing_id_interface = nullptr;
        CItemViewInterface* control_model_interface = nullptr;
        CItemViewUtilities::CreateAndInitializeView<CRoutingIdDetailSynopticItemView>(routing_id_view, _Controller,
                                                                                      &routing_id_interface);
        CItemViewUtilities::CreateAndInitializeView<CModelDetailSynopticItemView>(control_model_view, _Controller,
                                                                                  &control_model_interface);
        if (control_model_view.isNull() || routing_id_view.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__,
                           control_model_view.isNull() ? "control_model_view != NULL" : "routing_id_view != NULL");
            return;
        }
        auto* column = new QVBoxLayout();
        column->setSpacing(3);
        column->setContentsMargins(0, 0, 0, 6);
        column->addWidget(routing_id_view.take(), 0);
        column->addWidget(control_model_view.take(), 0);
        _Ui->_Grid_Layout->addLayout(column, 0, 0);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

// ---- firmware

CSystemFirmwareDetailSynopticItemView::CSystemFirmwareDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
    setTextFormat(Qt::PlainText);
}

void CSystemFirmwareDetailSynopticItemView::Initialize()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id) { ManageDataUpdating(object_id, block_id); });
    ManageFirmwareVersionDataUpdating();
}

void CSystemFirmwareDetailSynopticItemView::ManageFirmwareVersionDataUpdating()
{
    setText(_Comm_Controller->GetSystemFirmware());
}

void CSystemFirmwareDetailSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID || block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       object_id == MAX_OBJ_TYPE_ID ? "object_id != MAX_OBJ_TYPE_ID" : "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (object_id == FIRMWARE_DETAILS_OBJ_TYPE_ID)
        ManageFirmwareVersionDataUpdating();
}

// ---- not supported

CNotSupportedDetailSynopticItemView::CNotSupportedDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), _Controller(controller)
{
    setTextFormat(Qt::PlainText);
}

void CNotSupportedDetailSynopticItemView::Initialize()
{
    if (_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
        return;
    }
    CVisualizationController& visualization = _Controller->GetVisualizationController();
    // The intermediate loudspeaker card shows its buttons in a row of their own already.
    const bool buttons_row_shown = visualization.GetDetailVisualizationStatus() == DETAIL_VISUALIZATION_BUTTONS &&
                                   _Controller->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM &&
                                   visualization.GetVisualizationStatus() >= ITEM_VISUALIZATION_STATUS_INTERMEDIATE;
    setText(buttons_row_shown ? QString() : QStringLiteral("NOT SUPPORTED"));
}
