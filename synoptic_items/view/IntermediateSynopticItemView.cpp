#include "synoptic_items/view/IntermediateSynopticItemView.h"

#include "common/utils/WidgetUtility.h"
#include "items/view/ItemViewUtilities.h"
#include "synoptic_items/view/IdentityDetailViews.h"
#include "synoptic_items/view/SynopticItemForms.h"

namespace
{
const char* const DEVICE_TYPE_PROPERTY = "_Comm_Device_Synoptic_Item_Type_Status";
}

CIntermediateSynopticItemView::CIntermediateSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                             QWidget* parent)
    : CChildSynopticItemView(controller, parent), _Audio_Controller(_Comm_Controller)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CIntermediateSynopticItemView>(this);
    ManageFixedButtonsViewCreation();
    ManageRoutingIdIViewCreation();
}

CIntermediateSynopticItemView::~CIntermediateSynopticItemView()
{
    _Detail_View_Interface = nullptr;
    _Buttons_View_Interface = nullptr;
    CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(this, DEVICE_TYPE_PROPERTY);
}

void CIntermediateSynopticItemView::ManageFixedButtonsViewCreation()
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    // The strip table gives the loudspeaker's buttons, or the standby strip while in standby.
    QScopedPointer<QWidget> buttons_view;
    if (!CreateDetailView(DETAIL_VISUALIZATION_BUTTONS, buttons_view, &_Buttons_View_Interface))
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "CreateDetailView((int)detail_visualization_status, buttons_view, &_Buttons_View_Interface)");
        return;
    }
    if (!AddDetailView(buttons_view, _Ui->_Buttons_Layout))
        CASSERT_REPORT(__FILE__, __LINE__, "AddDetailView(buttons_view, _Ui->_Buttons_Layout)");
}

void CIntermediateSynopticItemView::ManageRoutingIdIViewCreation()
{
    if (_Ui.isNull() || _Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    QScopedPointer<QWidget> routing_id_view;
    const QSharedPointer<CSynopticItemController> controller = _Audio_Controller;
    CItemViewInterface* routing_id_interface = nullptr;
    CItemViewUtilities::CreateAndInitializeView<CRoutingIdDetailSynopticItemView>(routing_id_view, controller,
                                                                                  &routing_id_interface);
    if (routing_id_view.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "routing_id_view != NULL");
        return;
    }
    _Ui->_Item_Name_Layout->insertWidget(0, routing_id_view.take(), 0);
}

void CIntermediateSynopticItemView::Initialize()
{
    CChildSynopticItemView::Initialize();
    if (_Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller != NULL");
        return;
    }
    SetName(_Audio_Controller->GetCustomName());
    if (_Audio_Controller->GetDeviceIdentityController().isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller->GetDeviceIdentityController() != NULL");
    connect(_Audio_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            &CIntermediateSynopticItemView::ManageDataUpdating);
}

void CIntermediateSynopticItemView::SetName(const QString& name)
{
    if (_Ui.isNull() || _Ui->_Model_Label == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui->_Model_Label != NULL");
        return;
    }
    _Ui->_Model_Label->setText(name);
}

QString CIntermediateSynopticItemView::GetName() const
{
    return _Audio_Controller.isNull() ? QString() : _Audio_Controller->GetCustomName();
}

QString CIntermediateSynopticItemView::GetShownName() const
{
    return _Ui.isNull() || _Ui->_Model_Label == nullptr ? QString() : _Ui->_Model_Label->text();
}

void CIntermediateSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID object_id, int /*block_id*/)
{
    if (object_id == NAME_OBJ_TYPE_ID && !_Audio_Controller.isNull())
        SetName(_Audio_Controller->GetCustomName());
}

void CIntermediateSynopticItemView::ManageDetailViewChange()
{
    if (_Ui.isNull() || _Ui->_Detail_Layout == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    ChangeDetailView(_Ui->_Detail_Layout, &_Detail_View_Interface);
}

void CIntermediateSynopticItemView::ManageRefreshRealTimeData()
{
    CChildItemView::ManageRefreshRealTimeData();
    if (_Buttons_View_Interface == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Buttons_View_Interface != NULL");
    else
        _Buttons_View_Interface->ManageRefreshRealTimeData();
    if (_Detail_View_Interface == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Detail_View_Interface != NULL");
    else
        _Detail_View_Interface->ManageRefreshRealTimeData();
}

void CIntermediateSynopticItemView::AddDynamicProperties()
{
    CChildSynopticItemView::AddDynamicProperties();
    if (_Detail_View_Interface != nullptr)
        _Detail_View_Interface->AddDynamicProperties();
    CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(this, DEVICE_TYPE_PROPERTY, 0);
}

void CIntermediateSynopticItemView::UpdateDynamicProperties()
{
    CChildSynopticItemView::UpdateDynamicProperties();
    if (_Detail_View_Interface != nullptr)
        _Detail_View_Interface->UpdateDynamicProperties();
    if (_Audio_Controller.isNull())
        return;
    CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(
        this, DEVICE_TYPE_PROPERTY, static_cast<int>(_Audio_Controller->GetCommDeviceType()), true);
}

QLayout* CIntermediateSynopticItemView::GetGroupReferencesLayout()
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return nullptr;
    }
    return _Ui->_Group_References_Horizontal_Layout;
}
