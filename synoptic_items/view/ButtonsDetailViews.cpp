#include "synoptic_items/view/ButtonsDetailViews.h"

#include "common/utils/WidgetUtility.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/view/SynopticItemForms.h"

namespace
{
const char* const MUTE_STATUS_PROPERTY = "_Item_Mute_Status";
}

CButtonsSynopticItemView::CButtonsSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                   QWidget* parent)
    : CCustomWidget(parent), _Audio_Controller(controller.staticCast<CAudioCommDeviceSynopticItemController>())
{
}

CButtonsSynopticItemView::~CButtonsSynopticItemView()
{
    RemoveDynamicProperties();
    _Mute_Button = nullptr;
    _Solo_Button = nullptr;
    _InvertPhase_Button = nullptr;
}

void CButtonsSynopticItemView::SetButtons(CBaseButton* mute, CBaseButton* solo, CBaseButton* invert_phase)
{
    _Mute_Button = mute;
    _Solo_Button = solo;
    _InvertPhase_Button = invert_phase;
}

int CButtonsSynopticItemView::MainMuteBlock() const
{
    return _Audio_Controller->GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID);
}

void CButtonsSynopticItemView::Initialize()
{
    InitializeButtons();
    ManageSignalsToSlotsConnections();
    AddDynamicProperties();
    ManageButtonsInitialization();
    UpdateDynamicProperties();
}

void CButtonsSynopticItemView::ManageSignalsToSlotsConnections()
{
    if (_Mute_Button == nullptr || _Solo_Button == nullptr || _InvertPhase_Button == nullptr ||
        _Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       _Audio_Controller.isNull() ? "_Audio_Controller != NULL" : "_Mute_Button != NULL");
        return;
    }
    connect(_Mute_Button, &CBaseButton::clicked, this, &CButtonsSynopticItemView::ManageSetMainMute);
    connect(_Solo_Button, &CBaseButton::clicked, this, &CButtonsSynopticItemView::ManageSetMainSolo);
    if (_Audio_Controller->IsInvertPhaseSupported())
        connect(_InvertPhase_Button, &CBaseButton::clicked, this, &CButtonsSynopticItemView::ManageSetInvertPhase);
    CAudioCommDeviceSynopticItemController* controller = _Audio_Controller.data();
    connect(controller, &CCommDeviceSynopticItemController::UpdateData, this,
            [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id) { ManageDataUpdating(object_id, block_id); });
    connect(controller, &CAudioCommDeviceSynopticItemController::MuteValueChanged, this,
            &CButtonsSynopticItemView::ManageMuteValueChange);
    connect(controller, &CAudioCommDeviceSynopticItemController::SoloValueChanged, this,
            &CButtonsSynopticItemView::ManageSoloValueChange);
    connect(controller, &CCommDeviceSynopticItemController::SynopticItemStatusChanged, this,
            &CButtonsSynopticItemView::ManageSynopticItemStatusChange);
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CButtonsSynopticItemView::ManageShowModeStatusChange);
}

void CButtonsSynopticItemView::ManageButtonsInitialization()
{
    if (_Audio_Controller.isNull() || _Solo_Button == nullptr || _InvertPhase_Button == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller != NULL");
        return;
    }
    ManageMainMuteButtonUpdating();
    ManageMainSoloButtonEnabling();
    ManageMainSoloButtonUpdating();
    _Solo_Button->SetEnableStatusResponsabilityToParent(true);
    ManageInvertPhaseDataUpdating(_Audio_Controller->GetInvertPhaseBlockId());
    ManageInvertPhaseButtonInitialization();
    _InvertPhase_Button->SetEnableStatusResponsabilityToParent(true);
}

void CButtonsSynopticItemView::ManageSetMainMute(bool value)
{
    _Audio_Controller->ManageSetMute(MainMuteBlock(), value, INTERACTION_TYPE::USER, false);
    // The button shows what the controller holds, not the click.
    ManageMainMuteButtonUpdating();
}

void CButtonsSynopticItemView::ManageSetMainSolo(bool value)
{
    _Audio_Controller->ManageSetSolo(MainMuteBlock(), value, INTERACTION_TYPE::USER);
    ManageMainSoloButtonUpdating();
}

void CButtonsSynopticItemView::ManageSetInvertPhase(bool value)
{
    _Audio_Controller->ManageSetInvertPhase(_Audio_Controller->GetInvertPhaseBlockId(), value, INTERACTION_TYPE::USER);
    ManageInvertPhaseDataUpdating(_Audio_Controller->GetInvertPhaseBlockId());
}

void CButtonsSynopticItemView::ManageMainMuteButtonUpdating()
{
    if (_Mute_Button == nullptr)
        return;
    _Mute_Button->setChecked(_Audio_Controller->GetMuteValue(MainMuteBlock()));
    UpdateMainMuteDynamicProperty();
}

void CButtonsSynopticItemView::UpdateMainMuteDynamicProperty()
{
    if (_Mute_Button == nullptr || _Audio_Controller.isNull())
        return;
    CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(_Mute_Button, MUTE_STATUS_PROPERTY,
                                                                 _Audio_Controller->EvaluateMainMuteStatus(), true);
}

void CButtonsSynopticItemView::AddDynamicProperties()
{
    if (_Mute_Button != nullptr)
        CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(_Mute_Button, MUTE_STATUS_PROPERTY, -1);
}

void CButtonsSynopticItemView::RemoveDynamicProperties()
{
    if (_Mute_Button != nullptr)
        CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(_Mute_Button, MUTE_STATUS_PROPERTY);
}

void CButtonsSynopticItemView::ManageMuteValueChange(OBJECT_BLOCK_ID /*block_id*/,
                                                     INTERACTION_TYPE /*interaction_type*/)
{
    ManageMainMuteButtonUpdating();
}

void CButtonsSynopticItemView::ManageMainSoloButtonUpdating()
{
    if (_Solo_Button != nullptr)
        _Solo_Button->setChecked(_Audio_Controller->GetSoloValue(MainMuteBlock()));
}

void CButtonsSynopticItemView::ManageMainSoloButtonEnabling()
{
    if (_Solo_Button != nullptr)
        _Solo_Button->setEnabled(_Audio_Controller->IsDeviceOnLine());
}

void CButtonsSynopticItemView::ManageSoloValueChange(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE /*interaction_type*/)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (block_id == MainMuteBlock())
        ManageMainSoloButtonUpdating();
    else
        ManageMainMuteButtonUpdating();
}

void CButtonsSynopticItemView::ManageInvertPhaseButtonInitialization()
{
    _InvertPhase_Button->setVisible(_Audio_Controller->IsInvertPhaseSupported());
    ManageInvertPhaseButtonEnabling();
}

void CButtonsSynopticItemView::ManageInvertPhaseButtonEnabling()
{
    if (_InvertPhase_Button != nullptr)
        _InvertPhase_Button->setEnabled(
            !(_Audio_Controller->IsCardioidSupported() && _Audio_Controller->IsCardioidActived()));
}

void CButtonsSynopticItemView::ManageInvertPhaseDataUpdating(int block_id)
{
    if (!_Audio_Controller->IsInvertPhaseSupported() || _InvertPhase_Button == nullptr)
        return;
    const int polarity_block = _Audio_Controller->GetInvertPhaseBlockId();
    if (polarity_block == INVALID_BLOCK_ID || block_id == INVALID_BLOCK_ID || block_id != polarity_block)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id == tmp_block_id");
        return;
    }
    const bool inverted = _Audio_Controller->GetPolarityValue(block_id);
    if (_InvertPhase_Button->isChecked() != inverted)
        _InvertPhase_Button->setChecked(inverted);
}

void CButtonsSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID || block_id == INVALID_BLOCK_ID || _Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       object_id == MAX_OBJ_TYPE_ID ? "object_id != MAX_OBJ_TYPE_ID" : "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (object_id == SWITCH_OBJ_TYPE_ID && block_id == _Audio_Controller->GetCardioidBlockId())
        ManageInvertPhaseButtonEnabling();
    else if (object_id == POLARITY_OBJ_TYPE_ID && block_id == _Audio_Controller->GetInvertPhaseBlockId())
        ManageInvertPhaseDataUpdating(block_id);
    else if (object_id == MUTE_OBJ_TYPE_ID && block_id == MainMuteBlock())
        ManageMainMuteButtonUpdating();
}

void CButtonsSynopticItemView::ManageSynopticItemStatusChange()
{
    ManageMainSoloButtonEnabling();
}

void CButtonsSynopticItemView::ManageShowModeStatusChange(bool /*show_mode_status*/)
{
    ManageMainSoloButtonEnabling();
    ManageInvertPhaseButtonEnabling();
}

CCompactButtonsDetailSynopticItemView::CCompactButtonsDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CButtonsSynopticItemView(controller, parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CCompactButtonsDetailSynopticItemView>(this);
}

void CCompactButtonsDetailSynopticItemView::InitializeButtons()
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    SetButtons(_Ui->_Compact_Mute_Button, _Ui->_Compact_Solo_Button, _Ui->_Compact_InvertPhase_Button);
}

CIntermediateButtonsDetailSynopticItemView::CIntermediateButtonsDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CButtonsSynopticItemView(controller, parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CIntermediateButtonsDetailSynopticItemView>(this);
}

void CIntermediateButtonsDetailSynopticItemView::InitializeButtons()
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    SetButtons(_Ui->_Intermediate_Mute_Button, _Ui->_Intermediate_Solo_Button, _Ui->_Intermediate_InvertPhase_Button);
}
