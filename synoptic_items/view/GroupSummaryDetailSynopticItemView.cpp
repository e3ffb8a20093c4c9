#include "synoptic_items/view/GroupSummaryDetailSynopticItemView.h"

#include "common/utils/WidgetUtility.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/view/SynopticItemForms.h"
#include "utility/MathConversionUtility.h"

CGroupSummaryDetailSynopticItemView::CGroupSummaryDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CCustomWidget(parent), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CGroupSummaryDetailSynopticItemView>(this);
    if (!_Ui.isNull())
        _Ui->_Horizontal_Layout->setContentsMargins(0, 0, 0, 3);
}

void CGroupSummaryDetailSynopticItemView::Initialize()
{
    ManageSignalsToSlotsConnections();
    ManageValueSetting();
}

void CGroupSummaryDetailSynopticItemView::ManageSignalsToSlotsConnections()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    connect(&CSynopticItemsController::GetInstance()->GetGroupagesController(),
            &CLogicalGroupagesDeviceController::UpdateGroupData, this,
            &CGroupSummaryDetailSynopticItemView::ManageGroupUpdateData);
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            &CGroupSummaryDetailSynopticItemView::ManageItemUpdateData);
}

void CGroupSummaryDetailSynopticItemView::ManageGroupUpdateData(GROUPAGE_ITEM_TYPE /*groupage_type*/,
                                                                GROUPAGE_ITEM_UID /*groupage_uid*/,
                                                                OBJECT_TYPE_ID object_id)
{
    if (object_id == GAIN_OBJ_TYPE_ID || object_id == DELAY_OBJ_TYPE_ID)
        ManageValueSetting();
}

void CGroupSummaryDetailSynopticItemView::ManageItemUpdateData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID || block_id == INVALID_BLOCK_ID || _Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       object_id == MAX_OBJ_TYPE_ID ? "object_id != MAX_OBJ_TYPE_ID" : "block_id != INVALID_BLOCK_ID");
        return;
    }
    if ((object_id == DELAY_OBJ_TYPE_ID && _Comm_Controller->GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID(5)) != -1) ||
        (object_id == GAIN_OBJ_TYPE_ID && _Comm_Controller->GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID(4)) != -1))
        ManageValueSetting();
}

void CGroupSummaryDetailSynopticItemView::ManageValueSetting()
{
    // Read through the data objects every communicating device has, so an amplifier in the
    // group environment is served by the same computation.
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "audio_comm_controller != NULL");
        return;
    }
    const CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    const SYNOPTIC_ITEM_UID uid = _Comm_Controller->GetUID();
    double gain = groups.GetSynopticItemTotalGain(uid, AUDIO_SPEAKER_GROUPAGE);
    double delay = groups.GetSynopticItemTotalDelay(uid, AUDIO_SPEAKER_GROUPAGE);
    const CGeneralDataObjectListController& objects = _Comm_Controller->GetGeneralDataObjectListController();
    const int gain_block = _Comm_Controller->GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID(4));
    if (gain_block != -1)
        gain +=
            CMathConversionUtility::GetInstance().VoltageRatioToDecibel(objects.GetValue(GAIN_OBJ_TYPE_ID, gain_block));
    const int delay_block = _Comm_Controller->GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID(5));
    if (delay_block != -1)
        delay += objects.GetValue(DELAY_OBJ_TYPE_ID, delay_block) / 1000.0;
    PrintValues(gain, delay);
}

void CGroupSummaryDetailSynopticItemView::PrintValues(double total_gain, double total_delay)
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != nullptr");
        return;
    }
    switch (_Comm_Controller->GetVisualizationStatusByEnvironmentMode())
    {
    case ITEM_VISUALIZATION_STATUS_INTERMEDIATE:
    case ITEM_VISUALIZATION_STATUS_EXTENDED: // shown on the intermediate card for now
        _Ui->_Gain_Label->setText(_Intermediate_Gain_Text);
        _Ui->_Dly_Label->setText(_Intermediate_Delay_Text);
        break;
    case ITEM_VISUALIZATION_STATUS_COMPACT:
        _Ui->_Gain_Label->setText(_Compact_Gain_Text);
        _Ui->_Dly_Label->setText(_Compact_Delay_Text);
        break;
    default: CASSERT_FALSE(); break;
    }
    const CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    // The silence mark compares with the item's own first speaker group; an item in no speaker
    // group is printed as a project without groups.
    QList<GROUPAGE_ITEM_UID> own_groups;
    QString gain_text;
    if (!groups.GetGroupageUID(_Comm_Controller->GetUID(), own_groups, AUDIO_SPEAKER_GROUPAGE) || own_groups.isEmpty())
        gain_text = QString::number(total_gain, 'g', 6); // at most six significant digits, no trailing zeros
    else if (groups.GetGroupageMinGain(own_groups.first(), AUDIO_SPEAKER_GROUPAGE) >= total_gain)
        gain_text = QStringLiteral("-") + QChar(0x221E);
    else
        gain_text = QString::number(total_gain, 'f', 1);
    _Ui->_Gain_Value->setText(gain_text);
    _Ui->_Dly_Value->setText(QString::number(total_delay, 'f', 2));
}

QString CGroupSummaryDetailSynopticItemView::GetGainLabel() const
{
    return _Ui.isNull() ? QString() : _Ui->_Gain_Label->text();
}

QString CGroupSummaryDetailSynopticItemView::GetGainText() const
{
    return _Ui.isNull() ? QString() : _Ui->_Gain_Value->text();
}

QString CGroupSummaryDetailSynopticItemView::GetDelayLabel() const
{
    return _Ui.isNull() ? QString() : _Ui->_Dly_Label->text();
}

QString CGroupSummaryDetailSynopticItemView::GetDelayText() const
{
    return _Ui.isNull() ? QString() : _Ui->_Dly_Value->text();
}
