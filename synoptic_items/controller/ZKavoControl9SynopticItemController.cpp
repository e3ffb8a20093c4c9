#include "synoptic_items/controller/ControlUnitModels.h"

#include "device_data_object/model/DateTimeDataObjModel.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
using FIELD = CControlCommDeviceSynopticItemController::STATUS_FIELD;

constexpr BT B(int block_type)
{
    return static_cast<BT>(block_type);
}

CRealDataObjModel Temperature()
{
    return CRealDataObjModel(0.0, 0.0, 127.0, 0.5, 0.0, QString(QChar(0x2103)));
}

const ConfigurationRecord TABLE[] = {
    // block type, object type, block id, prototype, stored, has a command, lock context
    ConfigurationRecord(B(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(93), VERBOSE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 1), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(30), STATE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 3), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(91), IDENTIFY_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(95), DATE_TIME_OBJ_TYPE_ID, 0, CDateTimeDataObjModel(0), false, false),
    ConfigurationRecord(B(207), TEMPERATURE_OBJ_TYPE_ID, 0, Temperature(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(208), TEMPERATURE_OBJ_TYPE_ID, 1, Temperature(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, 0,
                        CFirmwareDetailDataObjModel(QStringLiteral("PRODUCT"), 16, QStringLiteral("Unknown"), 10),
                        false, false),
    ConfigurationRecord(B(109), FIRMWARE_UPGRADE_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(92), QUEUE_OBJ_TYPE_ID, 0, CQueueDataObjModel(), false, false),
    ConfigurationRecord(B(108), MCU_UID_OBJ_TYPE_ID, 0, CMCUIdDataObjModel(), true, false),
};
constexpr int TABLE_SIZE = 11;
static_assert(sizeof(TABLE) / sizeof(TABLE[0]) == TABLE_SIZE, "the 11 records of the model");

const HW_CONFIGURATION HW{KIVON_CONTROL, 96000.0};

const FIELD BASIC_FIELDS[] = {
    {FIELD::STATE, 0, 30},
    {FIELD::QUEUE, 0, 92},
    {FIELD::ALL_TEMPERATURES, 1, 0},
};
const FIELD VERBOSE_FIELDS[] = {
    {FIELD::STATE, 0, 30},
    {FIELD::QUEUE, 0, 92},
    {FIELD::TEMPERATURE, 1, 207},
    {FIELD::TEMPERATURE, 2, 208},
};
}

CZKavoControl9SynopticItemController::CZKavoControl9SynopticItemController(
    QSharedPointer<CZKavoControl9SynopticItemModel> model, int uid)
    : CControlCommDeviceSynopticItemController(
          model.isNull() ? QSharedPointer<CZKavoControl9SynopticItemModel>::create() : model)
{
    Initialize(uid, ZKAVO_CONTROL_9, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}

CZKavoControl9SynopticItemController::~CZKavoControl9SynopticItemController() = default;

CONTROL_MODEL_TABLE CZKavoControl9SynopticItemController::Table()
{
    return {TABLE, TABLE_SIZE};
}

const CControlCommDeviceSynopticItemController::STATUS_LAYOUT& CZKavoControl9SynopticItemController::BasicLayout()
{
    static const STATUS_LAYOUT layout{BASIC_FIELDS, static_cast<int>(sizeof(BASIC_FIELDS) / sizeof(FIELD)), 2};
    return layout;
}

const CControlCommDeviceSynopticItemController::STATUS_LAYOUT& CZKavoControl9SynopticItemController::VerboseLayout()
{
    static const STATUS_LAYOUT layout{VERBOSE_FIELDS, static_cast<int>(sizeof(VERBOSE_FIELDS) / sizeof(FIELD)), 3};
    return layout;
}

void CZKavoControl9SynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(TABLE, TABLE_SIZE);
    SetHwAudioConfigurationTable(HW);
    SetProductRevision(1);
}

void CZKavoControl9SynopticItemController::SetParametersToDevice()
{
    SetParametersWithUnitSettings();
}

void CZKavoControl9SynopticItemController::GetParametersFromDevice()
{
    GetParametersWithUnitSettings();
}

void CZKavoControl9SynopticItemController::DeviceItemGoToConnected()
{
    CControlCommDeviceSynopticItemController::DeviceItemGoToConnected();
    ManageDeviceSetGetParameters();
}

void CZKavoControl9SynopticItemController::UpdateRealTimeDeviceData()
{
    UpdateChannelStatus(BasicLayout(), VerboseLayout());
}
