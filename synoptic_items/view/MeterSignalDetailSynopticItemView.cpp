#include "synoptic_items/view/MeterSignalDetailSynopticItemView.h"

#include "QsLogging/QsLog.h"
#include "common/utils/WidgetUtility.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ScaleController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "synoptic_items/view/SynopticItemForms.h"

namespace
{
constexpr auto INPUT_METER_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(7);
constexpr auto INPUT_SELECTOR_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(123);
constexpr auto DIGITAL_INPUT_METER_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(206);
}

CMeterSignalDetailSynopticItemView::CMeterSignalDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CCustomWidget(parent), _Audio_Controller(controller.staticCast<CAudioCommDeviceSynopticItemController>()),
      _Meter_Controller(QSharedPointer<CMeterController>::create())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CMeterSignalDetailSynopticItemView>(this);
    if (!_Ui.isNull())
    {
        _Ui->_Source_Upper->hide();
        _Ui->_Source_Left->hide();
    }
    ManageProgrammaticallyViewCreation();
}

void CMeterSignalDetailSynopticItemView::ManageProgrammaticallyViewCreation()
{
    if (_Ui.isNull() || _Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, _Ui.isNull() ? "_Ui != NULL" : "_Audio_Controller != NULL");
        return;
    }
    _Curr_Detail_Visualization_Status = _Audio_Controller->GetVisualizationController().GetDetailVisualizationStatus();
    const bool input = _Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_INPUT_METER;
    if (input)
    {
        CStaticLabel* label = SourceLabel();
        if (label != nullptr)
            label->show();
    }
    _Ui->_Meter_Led->setVisible(_Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_OUTPUT_METER);
}

CStaticLabel* CMeterSignalDetailSynopticItemView::SourceLabel() const
{
    switch (_Audio_Controller->GetVisualizationController().GetVisualizationStatus())
    {
    case ITEM_VISUALIZATION_STATUS_COMPACT: return _Ui->_Source_Upper;
    case ITEM_VISUALIZATION_STATUS_INTERMEDIATE:
    case ITEM_VISUALIZATION_STATUS_EXTENDED:
        return CGlobalSettingsController::GetInstance()->GetEnvironmentMode() == CGlobalSettingsModel::ITEMS_ENVIRONMENT
                   ? _Ui->_Source_Left
                   : _Ui->_Source_Upper;
    default: CASSERT_FALSE(); return nullptr;
    }
}

void CMeterSignalDetailSynopticItemView::Initialize()
{
    if (_Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller != NULL");
        return;
    }
    connect(_Audio_Controller.data(), &CAudioCommDeviceSynopticItemController::ManageSetActiveInputChange, this,
            &CMeterSignalDetailSynopticItemView::InitSpecificMeter);
    InitSpecificMeter();
    ManageCompressionLedInitialization();
    UpdateDynamicProperties();
}

void CMeterSignalDetailSynopticItemView::ShowNotSupported(const char* reason)
{
    if (_Supported)
    {
        QLOG_WARN() << "Item" << _Audio_Controller->GetUID() << "meter strip:" << reason << "- shown as not supported";
    }
    _Supported = false;
    _Ui->_Meter_In_Out->hide();
    _Ui->_Meter_Led->hide();
    _Ui->_Source_Left->hide();
    _Ui->_Source_Upper->show();
    _Ui->_Source_Upper->setText(QStringLiteral("NOT SUPPORTED"));
}

void CMeterSignalDetailSynopticItemView::InitSpecificMeter()
{
    if (_Ui.isNull() || _Audio_Controller.isNull() || _Meter_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Meter_Controller != NULL");
        return;
    }
    const auto identity = _Audio_Controller->GetIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
        return;
    }
    const SYNOPTIC_ITEM_PRODUCT product = identity->GetProduct();
    const CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    double maximum = 0.0;
    // What a model table lacks is checked here, once per source change, not at every refresh.
    if (_Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_OUTPUT_METER)
    {
        if (!_Audio_Controller->GetBlockIDHashGroup(OUT_METER_BLOCK_ID_GROUP, _Meter_Block_Id_Hash) ||
            !_Audio_Controller->GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, _Comp_Block_Id_Hash) ||
            _Meter_Block_Id_Hash.isEmpty())
        {
            ShowNotSupported("no output way meters in the model");
            return;
        }
        maximum = 0.0;
    }
    else if (_Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_INPUT_METER)
    {
        _Meter_Block_Id_List.clear();
        ObjectBlockType::OBJ_BLOCK_TYPE_ID meter_block = INPUT_METER_BLOCK;
        maximum = 20.0;
        const bool dante = catalogue->IsProductDanteDevice(product);
        const bool y4lor = catalogue->IsProductY4LorDevice(product);
        if (dante || y4lor)
        {
            const int selector = _Audio_Controller->GetBlockID(INPUT_SELECTOR_BLOCK);
            if (selector == INVALID_BLOCK_ID)
            {
                ShowNotSupported("no input selector in the model");
                return;
            }
            const int source =
                _Audio_Controller->GetGeneralDataObjectListController().GetStatus(SWITCH_OBJ_TYPE_ID, selector);
            if (dante)
                maximum = source == 0 ? 20.0 : 0.0;
            else if (source >= 2)
            {
                meter_block = DIGITAL_INPUT_METER_BLOCK;
                maximum = 0.0;
            }
        }
        const int block = _Audio_Controller->GetBlockID(meter_block);
        if (block == INVALID_BLOCK_ID)
        {
            ShowNotSupported("no input meter in the model");
            return;
        }
        _Meter_Block_Id_List.append(block);
    }
    else
    {
        CASSERT_FALSE();
        return;
    }
    const double value = GetSpecificMeterValue();
    _Meter_Controller->SetMeterType(CMeterModel::AUDIO_LEVEL_METER);
    _Meter_Controller->GetScaleController()->SetScaleValues(
        {CScaleConfiguration(METER_FLOOR_DB, 0), CScaleConfiguration(0.0, 0), CScaleConfiguration(maximum, 0)});
    _Meter_Controller->SetValue(value);
    _Ui->_Meter_In_Out->Initialize(_Meter_Controller);
}

double CMeterSignalDetailSynopticItemView::GetSpecificMeterValue()
{
    if (!_Supported)
        return METER_FLOOR_DB;
    if (_Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_OUTPUT_METER)
        return _Meter_Block_Id_Hash.isEmpty()
                   ? METER_FLOOR_DB
                   : _Audio_Controller->EvaluateHashMeterValue(_Meter_Block_Id_Hash, METER_FLOOR_DB);
    if (_Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_INPUT_METER)
        return _Meter_Block_Id_List.isEmpty()
                   ? METER_FLOOR_DB
                   : _Audio_Controller->GetDataObjectsMaxValue(METER_SIGNAL_OBJ_TYPE_ID, _Meter_Block_Id_List);
    CASSERT_FALSE();
    return 0.0;
}

void CMeterSignalDetailSynopticItemView::ManageRefreshRealTimeData()
{
    if (_Supported)
        _Meter_Controller->SetValue(GetSpecificMeterValue());
}

void CMeterSignalDetailSynopticItemView::ManageCompressionLedInitialization()
{
    if (_Audio_Controller.isNull())
        return;
    _Ui->_Meter_Led->Initialize(_Audio_Controller->GetVisualizationOutputCompMinTh(),
                                _Audio_Controller->GetVisualizationOutputCompLowTh(),
                                _Audio_Controller->GetVisualizationOutputCompMedTh());
}

void CMeterSignalDetailSynopticItemView::UpdateDynamicProperties()
{
    if (_Ui.isNull() || _Audio_Controller.isNull() || !_Supported)
        return;
    if (_Curr_Detail_Visualization_Status == DETAIL_VISUALIZATION_OUTPUT_METER)
    {
        _Ui->_Meter_Led->Update(_Audio_Controller->EvaluateHashCompValue(_Comp_Block_Id_Hash, 0.0));
        return;
    }
    if (_Curr_Detail_Visualization_Status != DETAIL_VISUALIZATION_INPUT_METER)
        return;
    const auto identity = _Audio_Controller->GetIdentityController();
    if (identity.isNull())
        return;
    const CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    const SYNOPTIC_ITEM_PRODUCT product = identity->GetProduct();
    QString text;
    if (!catalogue->IsProductDanteDevice(product) && !catalogue->IsProductY4LorDevice(product))
        text = QStringLiteral("ANALOG");
    else
    {
        const int selector = _Audio_Controller->GetBlockID(INPUT_SELECTOR_BLOCK);
        if (selector == INVALID_BLOCK_ID)
            return;
        QStringList aliases;
        int status = 0;
        _Audio_Controller->GetGeneralDataObjectListController().GetAliasConfiguration(SWITCH_OBJ_TYPE_ID, selector,
                                                                                      aliases, status);
        text = aliases.value(status);
    }
    CStaticLabel* label = SourceLabel();
    if (label != nullptr)
        label->setText(text);
}

QString CMeterSignalDetailSynopticItemView::GetSourceText() const
{
    if (_Ui.isNull())
        return QString();
    return _Ui->_Source_Left->isVisibleTo(const_cast<CMeterSignalDetailSynopticItemView*>(this))
               ? _Ui->_Source_Left->text()
               : _Ui->_Source_Upper->text();
}

CCompBaseLed* CMeterSignalDetailSynopticItemView::GetCompressionLed() const
{
    return _Ui.isNull() ? nullptr : _Ui->_Meter_Led;
}
