#include "synoptic_items/view/ChecksDetailViews.h"

#include "common/utils/WidgetUtility.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/view/SynopticItemForms.h"

namespace
{
const char* const VISUALIZATION_PROPERTY = "_Item_Visualization_Status";
constexpr auto FLASH_LED_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(90);
constexpr auto FLASH_LED_OBJECT = OBJECT_TYPE_ID(25);
}

CChecksDetailSynopticItemView::CChecksDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                             QWidget* parent)
    : CCustomWidget(parent), _Comm_Controller(controller.staticCast<CCommDeviceSynopticItemController>())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CChecksDetailSynopticItemView>(this);
}

CChecksDetailSynopticItemView::~CChecksDetailSynopticItemView()
{
    RemoveDynamicProperties();
}

QWidget* CChecksDetailSynopticItemView::GetTestButton() const
{
    return _Ui.isNull() ? nullptr : _Ui->_Chks_Test_Value;
}

QAbstractButton* CChecksDetailSynopticItemView::GetIdentifyButton() const
{
    return _Ui.isNull() ? nullptr : _Ui->_Chks_Identify_Value;
}

bool CChecksDetailSynopticItemView::IsTestSupported() const
{
    return _Comm_Controller->IsTestManagementSupported();
}

bool CChecksDetailSynopticItemView::IsIdentifySupported() const
{
    return _Comm_Controller->IsIdentifyManagementSupported() || _Comm_Controller->IsFlashLedManagementSupported();
}

void CChecksDetailSynopticItemView::Initialize()
{
    ManageSignalsToSlotsConnections();
    ManageControlsInitialization();
    AddDynamicProperties();
    UpdateDynamicProperties();
}

void CChecksDetailSynopticItemView::ManageSignalsToSlotsConnections()
{
    if (_Ui.isNull() || _Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, _Ui.isNull() ? "_Ui != NULL" : "_Comm_Controller != NULL");
        return;
    }
    if (IsTestSupported())
    {
        connect(_Ui->_Chks_Test_Value, &CBaseButton::clicked, this, [this] { ManageTestManagementLaunch(); });
        connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::SpeakerTestStatusChanged, this,
                &CChecksDetailSynopticItemView::ManageSpeakerTestStatusChange);
    }
    if (IsIdentifySupported())
        connect(_Ui->_Chks_Identify_Value, &CBaseButton::clicked, this, [this] { ManageIdentifyManagementLaunch(); });
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::SynopticItemStatusChanged, this,
            &CChecksDetailSynopticItemView::ManageSynopticItemStatusChange);
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CChecksDetailSynopticItemView::ManageShowModeStatusChange);
}

void CChecksDetailSynopticItemView::ManageControlsInitialization()
{
    if (_Ui.isNull() || _Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, _Ui.isNull() ? "_Ui != NULL" : "_Comm_Controller != NULL");
        return;
    }
    _Ui->_Chks_Test_Value->setVisible(IsTestSupported());
    _Ui->_Chks_Identify_Value->setVisible(IsIdentifySupported());
    const ITEM_VISUALIZATION_STATUS status = _Comm_Controller->GetVisualizationStatusByEnvironmentMode();
    if (_Comm_Controller->IsFullScreenActived() || status == ITEM_VISUALIZATION_STATUS_INTERMEDIATE ||
        status == ITEM_VISUALIZATION_STATUS_EXTENDED)
    {
        _Ui->_Chks_Test_Value->setText(QStringLiteral("Test"));
        _Ui->_Chks_Identify_Value->setText(QStringLiteral("Identify"));
    }
    else if (status == ITEM_VISUALIZATION_STATUS_COMPACT)
    {
        _Ui->_Chks_Test_Value->setText(QStringLiteral("T"));
        _Ui->_Chks_Identify_Value->setText(QStringLiteral("I"));
    }
    else
    {
        CASSERT_FALSE();
        _Ui->_Chks_Test_Value->setText(QString());
        _Ui->_Chks_Identify_Value->setText(QString());
    }
    ManageIdentifyEnabling();
    ManageTestEnabling();
    _Ui->_Chks_Test_Value->SetEnableStatusResponsabilityToParent(true);
    _Ui->_Chks_Identify_Value->SetEnableStatusResponsabilityToParent(true);
}

void CChecksDetailSynopticItemView::ManageIdentifyEnabling()
{
    if (_Ui.isNull() || _Comm_Controller.isNull())
        return;
    _Ui->_Chks_Identify_Value->setEnabled(IsIdentifySupported() && _Comm_Controller->IsDeviceOnLine());
}

void CChecksDetailSynopticItemView::ManageTestEnabling()
{
    if (_Ui.isNull() || _Comm_Controller.isNull())
        return;
    _Ui->_Chks_Test_Value->setEnabled(IsTestSupported() && _Comm_Controller->IsDeviceOnLine() &&
                                      _Comm_Controller->GetSpeakerTestStatus() != SYNOPTIC_ITEM_TEST_STATUS(2));
}

void CChecksDetailSynopticItemView::AddDynamicProperties()
{
    if (_Ui.isNull() || _Comm_Controller.isNull())
        return;
    if (IsTestSupported())
        CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(_Ui->_Chks_Test_Value, VISUALIZATION_PROPERTY, 0);
    if (IsIdentifySupported())
        CWidgetUtility::GetInstance()->AddSpecificDynamicProperty(_Ui->_Chks_Identify_Value, VISUALIZATION_PROPERTY, 0);
}

void CChecksDetailSynopticItemView::UpdateDynamicProperties()
{
    if (_Ui.isNull() || _Comm_Controller.isNull())
        return;
    int status = _Comm_Controller->GetVisualizationStatusByEnvironmentMode();
    if (status == ITEM_VISUALIZATION_STATUS_UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "visualization_status != ITEM_VISUALIZATION_STATUS::UNDEF");
    if (_Comm_Controller->IsFullScreenActived())
        status = ITEM_VISUALIZATION_STATUS_EXTENDED;
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    if (IsTestSupported())
        utility->UpdateSpecificDynamicProperty(_Ui->_Chks_Test_Value, VISUALIZATION_PROPERTY, status, true);
    if (IsIdentifySupported())
        utility->UpdateSpecificDynamicProperty(_Ui->_Chks_Identify_Value, VISUALIZATION_PROPERTY, status, true);
}

void CChecksDetailSynopticItemView::RemoveDynamicProperties()
{
    if (_Ui.isNull())
        return;
    CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(_Ui->_Chks_Test_Value, VISUALIZATION_PROPERTY);
    CWidgetUtility::GetInstance()->RemoveSpecificDynamicProperty(_Ui->_Chks_Identify_Value, VISUALIZATION_PROPERTY);
}

void CChecksDetailSynopticItemView::ManageTestManagementLaunch()
{
    CASSERT_FALSE();
}

void CChecksDetailSynopticItemView::ManageIdentifyManagementLaunch()
{
    CASSERT_FALSE();
}

void CChecksDetailSynopticItemView::ManageSynopticItemStatusChange()
{
    ManageIdentifyEnabling();
    ManageTestEnabling();
}

void CChecksDetailSynopticItemView::ManageShowModeStatusChange(bool /*status*/)
{
    ManageIdentifyEnabling();
    ManageTestEnabling();
}

void CChecksDetailSynopticItemView::ManageSpeakerTestStatusChange()
{
    ManageTestEnabling();
}

CAudioChecksDetailSynopticItemView::CAudioChecksDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CChecksDetailSynopticItemView(controller, parent),
      _Audio_Controller(controller.staticCast<CAudioCommDeviceSynopticItemController>())
{
}

bool CAudioChecksDetailSynopticItemView::FlashLedBlock(int& block_id) const
{
    block_id = INVALID_BLOCK_ID;
    return !_Audio_Controller.isNull() && _Audio_Controller->IsObjectBlockIdSupported(FLASH_LED_BLOCK, block_id);
}

void CAudioChecksDetailSynopticItemView::Initialize()
{
    CChecksDetailSynopticItemView::Initialize();
    ManageFlashLedDataUpdating();
}

void CAudioChecksDetailSynopticItemView::ManageSignalsToSlotsConnections()
{
    CChecksDetailSynopticItemView::ManageSignalsToSlotsConnections();
    int block_id = INVALID_BLOCK_ID;
    if (FlashLedBlock(block_id))
        connect(_Audio_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
                [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block) { ManageDataUpdating(object_id, block); });
}

void CAudioChecksDetailSynopticItemView::ManageControlsInitialization()
{
    CChecksDetailSynopticItemView::ManageControlsInitialization();
    int block_id = INVALID_BLOCK_ID;
    if (FlashLedBlock(block_id) && !_Ui.isNull())
        _Ui->_Chks_Identify_Value->setCheckable(true);
}

void CAudioChecksDetailSynopticItemView::ManageFlashLedDataUpdating()
{
    int block_id = INVALID_BLOCK_ID;
    if (!FlashLedBlock(block_id) || _Ui.isNull())
        return;
    _Ui->_Chks_Identify_Value->setChecked(_Audio_Controller->GetFlashLedValue(block_id));
}

void CAudioChecksDetailSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id)
{
    int flash_block = INVALID_BLOCK_ID;
    if (object_id == FLASH_LED_OBJECT && FlashLedBlock(flash_block) && block_id == flash_block)
        ManageFlashLedDataUpdating();
}

void CAudioChecksDetailSynopticItemView::ManageTestManagementLaunch()
{
    if (!_Audio_Controller.isNull())
        _Audio_Controller->ManageTestCommand();
}

void CAudioChecksDetailSynopticItemView::ManageIdentifyManagementLaunch()
{
    int block_id = INVALID_BLOCK_ID;
    if (_Ui.isNull() || !FlashLedBlock(block_id))
        return;
    _Audio_Controller->ManageSetFlashLed(block_id, _Ui->_Chks_Identify_Value->isChecked(), INTERACTION_TYPE::USER,
                                         false);
    // The button follows the device.
    ManageFlashLedDataUpdating();
}
