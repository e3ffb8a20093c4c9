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

CStatusDataObjModel Status(int status, int max, const QStringList& aliases = QStringList())
{
    return CStatusDataObjModel(status, 0, max, aliases);
}

const QStringList LINK_ALIASES{"Analog",          "Unknown",       "AES/EBU 44.1Khz", "AES/EBU 48Khz",
                               "AES/EBU 88.2Khz", "AES/EBU 96Khz", "AES/EBU 192Khz"};

CRealDataObjModel Meter()
{
    return CRealDataObjModel(-100.0, -100.0, 27.0, 0.5, -100.0, QStringLiteral("dBu"));
}

CRealDataObjModel Current()
{
    return CRealDataObjModel(0.0, 0.0, 2000.0, 1.0, 0.0, QStringLiteral("mA"));
}

CRealDataObjModel Temperature()
{
    return CRealDataObjModel(0.0, 0.0, 127.0, 0.5, 0.0, QString(QChar(0x2103)));
}

const ConfigurationRecord TABLE[] = {
    // block type, object type, block id, prototype, stored, has a command, lock context
    ConfigurationRecord(B(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(93), VERBOSE_OBJ_TYPE_ID, 0, Status(0, 1), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(30), STATE_OBJ_TYPE_ID, 0, Status(0, 3), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(167), SWITCH_OBJ_TYPE_ID, 3, Status(0, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(168), SWITCH_OBJ_TYPE_ID, 4, Status(0, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(169), SWITCH_OBJ_TYPE_ID, 5, Status(0, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(170), SWITCH_OBJ_TYPE_ID, 6, Status(0, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(165), SWITCH_OBJ_TYPE_ID, 1, Status(0, 6, LINK_ALIASES), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(166), SWITCH_OBJ_TYPE_ID, 2, Status(0, 6, LINK_ALIASES), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(164), SWITCH_OBJ_TYPE_ID, 0, Status(0, 1, {"Floating", "Grounded"}), true, true,
                        NO_LOCK_CONTEXT),
    ConfigurationRecord(B(199), SWITCH_OBJ_TYPE_ID, 7, Status(1, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(200), SWITCH_OBJ_TYPE_ID, 8, Status(1, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(201), SWITCH_OBJ_TYPE_ID, 9, Status(1, 3), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(202), SWITCH_OBJ_TYPE_ID, 10, Status(1, 3), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(91), IDENTIFY_OBJ_TYPE_ID, 0, Status(0, 1), true, true, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(94), STORAGE_MEMORY_BAY_OBJ_TYPE_ID, 0, CStorageMemoryBayDataObjModel(0, 0, 4, 16, QString()),
                        false, false),
    ConfigurationRecord(B(95), DATE_TIME_OBJ_TYPE_ID, 0, CDateTimeDataObjModel(0), false, false),
    ConfigurationRecord(B(160), METER_SIGNAL_OBJ_TYPE_ID, 0, Meter(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(161), METER_SIGNAL_OBJ_TYPE_ID, 1, Meter(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(162), METER_SIGNAL_OBJ_TYPE_ID, 2, Meter(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(163), METER_SIGNAL_OBJ_TYPE_ID, 3, Meter(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(172), CURRENT_OBJ_TYPE_ID, 0, Current(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(173), CURRENT_OBJ_TYPE_ID, 1, Current(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(159), TEMPERATURE_OBJ_TYPE_ID, 0, Temperature(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(171), TEMPERATURE_OBJ_TYPE_ID, 1, Temperature(), false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, 0,
                        CFirmwareDetailDataObjModel(QStringLiteral("PRODUCT"), 16, QStringLiteral("Unknown"), 10),
                        false, false),
    ConfigurationRecord(B(109), FIRMWARE_UPGRADE_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT),
    ConfigurationRecord(B(92), QUEUE_OBJ_TYPE_ID, 0, CQueueDataObjModel(), false, false),
    ConfigurationRecord(B(108), MCU_UID_OBJ_TYPE_ID, 0, CMCUIdDataObjModel(), true, false),
};
constexpr int TABLE_SIZE = 29;
static_assert(sizeof(TABLE) / sizeof(TABLE[0]) == TABLE_SIZE, "the 29 records of the model");

const HW_CONFIGURATION HW{Y4LOR_CONTROL, 96000.0};

const FIELD BASIC_FIELDS[] = {
    {FIELD::STATE, 0, 30},
    {FIELD::QUEUE, 0, 92},
    {FIELD::METER, 4, 160},
    {FIELD::METER, 5, 161},
    {FIELD::METER, 6, 162},
    {FIELD::METER, 7, 163},
    {FIELD::SIGNAL_DETECTED, 8, 167},
    {FIELD::SIGNAL_DETECTED, 9, 168},
    {FIELD::SIGNAL_DETECTED, 10, 169},
    {FIELD::SIGNAL_DETECTED, 11, 170},
    {FIELD::ACTIVE_CHANNEL_TYPE, 2, 165},
    {FIELD::ACTIVE_CHANNEL_TYPE, 3, 166},
    {FIELD::ALL_TEMPERATURES, 1, 0},
};
const FIELD VERBOSE_FIELDS[] = {
    {FIELD::STATE, 0, 30},
    {FIELD::QUEUE, 0, 92},
    {FIELD::METER, 5, 160},
    {FIELD::METER, 6, 161},
    {FIELD::METER, 7, 162},
    {FIELD::METER, 8, 163},
    {FIELD::SIGNAL_DETECTED, 9, 167},
    {FIELD::SIGNAL_DETECTED, 10, 168},
    {FIELD::SIGNAL_DETECTED, 11, 169},
    {FIELD::SIGNAL_DETECTED, 12, 170},
    {FIELD::ACTIVE_CHANNEL_TYPE, 3, 165},
    {FIELD::ACTIVE_CHANNEL_TYPE, 4, 166},
    {FIELD::TEMPERATURE, 1, 159},
    {FIELD::TEMPERATURE, 2, 171},
    {FIELD::CURRENT, 13, 172},
    {FIELD::CURRENT, 18, 173},
    {FIELD::OUTPUT_STATUS, 17, 201},
    {FIELD::OUTPUT_STATUS, 22, 202},
};
}

CControl57CSynopticItemController::CControl57CSynopticItemController(QSharedPointer<CControl57CSynopticItemModel> model,
                                                                     int uid)
    : CControlCommDeviceSynopticItemController(model.isNull() ? QSharedPointer<CControl57CSynopticItemModel>::create()
                                                              : model)
{
    Initialize(uid, CONTROL_57_C, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}

CControl57CSynopticItemController::~CControl57CSynopticItemController() = default;

CONTROL_MODEL_TABLE CControl57CSynopticItemController::Table()
{
    return {TABLE, TABLE_SIZE};
}

const CControlCommDeviceSynopticItemController::STATUS_LAYOUT& CControl57CSynopticItemController::BasicLayout()
{
    static const STATUS_LAYOUT layout{BASIC_FIELDS, static_cast<int>(sizeof(BASIC_FIELDS) / sizeof(FIELD)), 12};
    return layout;
}

const CControlCommDeviceSynopticItemController::STATUS_LAYOUT& CControl57CSynopticItemController::VerboseLayout()
{
    static const STATUS_LAYOUT layout{VERBOSE_FIELDS, static_cast<int>(sizeof(VERBOSE_FIELDS) / sizeof(FIELD)), 23};
    return layout;
}

void CControl57CSynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(TABLE, TABLE_SIZE);
    SetHwAudioConfigurationTable(HW);
    SetProductRevision(1);
}

void CControl57CSynopticItemController::SetParametersToDevice()
{
    SetParametersWithUnitSettings();
}

void CControl57CSynopticItemController::GetParametersFromDevice()
{
    GetParametersWithUnitSettings();
}

void CControl57CSynopticItemController::DeviceItemGoToConnected()
{
    CControlCommDeviceSynopticItemController::DeviceItemGoToConnected();
    ManageDeviceSetGetParameters();
}

void CControl57CSynopticItemController::UpdateRealTimeDeviceData()
{
    UpdateChannelStatus(BasicLayout(), VerboseLayout());
}
