#include "synoptic_items/view/CompactSynopticItemView.h"

#include "common/utils/WidgetUtility.h"
#include "synoptic_items/view/SynopticItemForms.h"

namespace
{
const char* const DEVICE_TYPE_PROPERTY = "_Comm_Device_Synoptic_Item_Type_Status";
}

CCompactSynopticItemView::CCompactSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                   QWidget* parent)
    : CChildSynopticItemView(controller, parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CCompactSynopticItemView>(this);
}

CCompactSynopticItemView::~CCompactSynopticItemView()
{
    _Detail_View_Interface = nullptr;
    CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(this, DEVICE_TYPE_PROPERTY);
}

QWidget* CCompactSynopticItemView::GetDetailView() const
{
    return dynamic_cast<QWidget*>(_Detail_View_Interface);
}

void CCompactSynopticItemView::ManageSignalsToSlotsConnections()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    CChildSynopticItemView::ManageSignalsToSlotsConnections();
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id) { ManageDataUpdating(object_id, block_id); });
}

void CCompactSynopticItemView::ManageDetailViewChange()
{
    if (_Ui.isNull() || _Ui->_Detail_Layout == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    ChangeDetailView(_Ui->_Detail_Layout, &_Detail_View_Interface);
}

void CCompactSynopticItemView::ManageRefreshRealTimeData()
{
    CChildSynopticItemView::ManageRefreshRealTimeData();
    if (_Detail_View_Interface == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Detail_View_Interface != NULL");
        return;
    }
    _Detail_View_Interface->ManageRefreshRealTimeData();
}

void CCompactSynopticItemView::AddDynamicProperties()
{
    CChildSynopticItemView::AddDynamicProperties();
    if (_Detail_View_Interface == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Detail_View_Interface != NULL");
    else
        _Detail_View_Interface->AddDynamicProperties();
    CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(this, DEVICE_TYPE_PROPERTY, 0);
}

void CCompactSynopticItemView::UpdateDynamicProperties()
{
    CChildSynopticItemView::UpdateDynamicProperties();
    if (_Detail_View_Interface == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Detail_View_Interface != NULL");
    else
        _Detail_View_Interface->UpdateDynamicProperties();
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(
        this, DEVICE_TYPE_PROPERTY, static_cast<int>(_Comm_Controller->GetCommDeviceType()), true);
}

QLayout* CCompactSynopticItemView::GetGroupReferencesLayout()
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return nullptr;
    }
    return _Ui->_Group_References_Horizontal_Layout;
}

SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS CCompactSynopticItemView::ValidateCurrentDetailVisualizationStatus()
{
    const SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status =
        CChildSynopticItemView::ValidateCurrentDetailVisualizationStatus();
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return status;
    }
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE type = _Comm_Controller->GetCommDeviceType();
    const bool control_unit = type == KIVON_CONTROL || type == DANTE_CONTROL || type == Y4LOR_CONTROL;
    if (control_unit && status == DETAIL_VISUALIZATION_NOT_SUPPORTED)
        return DETAIL_VISUALIZATION_MODEL_ROUTING;
    return status;
}

void CCompactSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID /*object_id*/, int /*block_id*/)
{
    // Only a processor's lock changes the compact card's strip; the processor family adds it.
}
