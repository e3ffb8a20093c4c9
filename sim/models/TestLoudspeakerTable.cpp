#include "sim/models/TestLoudspeakerTable.h"

#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
using MODEL = CTestLoudspeakerSynopticItemController;

constexpr BT B(int block_type)
{
    return static_cast<BT>(block_type);
}

CStatusDataObjModel OnOff()
{
    return CStatusDataObjModel(0, 0, 1, {"off", "on"});
}

CRealDataObjModel Gain()
{
    return CRealDataObjModel(1.0, 0.0, MODEL::MAX_GAIN_RATIO, 1.0, 0.0);
}

CRealDataObjModel Meter()
{
    return CRealDataObjModel(-100.0, -100.0, 20.0, 1.0, 0.0, QStringLiteral("dB"));
}

QVector<ConfigurationRecord> Build()
{
    return {
        // block type, object type, block id, prototype, stored, has a command, lock context
        ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, MODEL::MAIN_BLOCK,
                            CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID, FIRMWARE_DETAILS_OBJ_TYPE_ID, 0,
                            CFirmwareDetailDataObjModel(QString(), 16, QString(), 16), false, true),
        ConfigurationRecord(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, MUTE_OBJ_TYPE_ID, MODEL::MAIN_BLOCK, OnOff(),
                            true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(ObjectBlockType::GAIN_BLOCK_TYPE_ID, GAIN_OBJ_TYPE_ID, MODEL::MAIN_BLOCK, Gain(), true,
                            true, LOCK_CONTEXT_1),
        ConfigurationRecord(ObjectBlockType::DELAY_BLOCK_TYPE_ID, DELAY_OBJ_TYPE_ID, MODEL::MAIN_BLOCK,
                            CRealDataObjModel(0.0, 0.0, MODEL::MAX_DELAY_US, 1.0, 0.0, QStringLiteral("us")), true,
                            true, LOCK_CONTEXT_1),
        // the three ways: mute, gain, meter
        ConfigurationRecord(B(20), MUTE_OBJ_TYPE_ID, 1, OnOff(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(20), MUTE_OBJ_TYPE_ID, 2, OnOff(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(20), MUTE_OBJ_TYPE_ID, 3, OnOff(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(21), GAIN_OBJ_TYPE_ID, 1, Gain(), true, true, LOCK_CONTEXT_1),
        ConfigurationRecord(B(21), GAIN_OBJ_TYPE_ID, 2, Gain(), true, true, LOCK_CONTEXT_1),
        ConfigurationRecord(B(21), GAIN_OBJ_TYPE_ID, 3, Gain(), true, true, LOCK_CONTEXT_1),
        ConfigurationRecord(B(22), METER_SIGNAL_OBJ_TYPE_ID, 0, Meter(), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(22), METER_SIGNAL_OBJ_TYPE_ID, 1, Meter(), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(22), METER_SIGNAL_OBJ_TYPE_ID, 2, Meter(), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(ObjectBlockType::INPUT_METER_BLOCK_TYPE_ID, METER_SIGNAL_OBJ_TYPE_ID,
                            MODEL::INPUT_METER_BLOCK, Meter(), false, false, NO_LOCK_CONTEXT),
        // the user equaliser: two banks of four filters
        ConfigurationRecord(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID, EQUALIZER_OBJ_TYPE_ID, 0,
                            CEqDataObjModel(4, 2, 0.0, 10.0, -15.0, 15.0, -12.0, 12.0), true, true),
        // the speaker-test blocks
        ConfigurationRecord(B(85), SPEAKER_TEST_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 3), false, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(B(86), SPEAKER_TEST_OBJ_TYPE_ID, 1, CStatusDataObjModel(0, 0, 3), false, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(B(87), SPEAKER_TEST_OBJ_TYPE_ID, 2, CStatusDataObjModel(0, 0, 3), false, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(B(88), SPEAKER_TEST_OBJ_TYPE_ID, 3, CStatusDataObjModel(0, 0, 3), false, true,
                            NO_LOCK_CONTEXT),
        // live state and identification
        ConfigurationRecord(B(3), STATE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 2), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(11), TEMPERATURE_OBJ_TYPE_ID, 0,
                            CRealDataObjModel(25.0, -40.0, 90.0, 1.0, 0.0, QStringLiteral("C")), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(ObjectBlockType::MCU_UID_BLOCK_TYPE_ID, MCU_UID_OBJ_TYPE_ID, 0, CMCUIdDataObjModel(), false,
                            true),
        ConfigurationRecord(B(109), VERBOSE_OBJ_TYPE_ID, 0, OnOff(), false, true, NO_LOCK_CONTEXT),
        // what matching reads to identify the device: logic id, routing switches, NFC and IR uids
        ConfigurationRecord(ObjectBlockType::LOGIC_ID_BLOCK_TYPE_ID, LOGIC_ID_OBJ_TYPE_ID, 0,
                            CLogicIdDataObjModel(0, 0, 65535), false, false),
        ConfigurationRecord(B(136), SWITCH_OBJ_TYPE_ID, MODEL::SUBNET_SWITCH_BLOCK, CStatusDataObjModel(0, 0, 255),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(137), SWITCH_OBJ_TYPE_ID, MODEL::SLAVE_SWITCH_BLOCK, CStatusDataObjModel(0, 0, 255),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(96), NFC_UID_OBJ_TYPE_ID, MODEL::NFC_FIRST_BLOCK, CStringDataObjModel(QString(), 16),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(97), NFC_UID_OBJ_TYPE_ID, MODEL::NFC_FIRST_BLOCK + 1, CStringDataObjModel(QString(), 16),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(98), NFC_UID_OBJ_TYPE_ID, MODEL::NFC_FIRST_BLOCK + 2, CStringDataObjModel(QString(), 16),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(176), IR_UID_OBJ_TYPE_ID, MODEL::IR_FIRST_BLOCK, CStringDataObjModel(QString(), 24),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(177), IR_UID_OBJ_TYPE_ID, MODEL::IR_FIRST_BLOCK + 1, CStringDataObjModel(QString(), 24),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(178), IR_UID_OBJ_TYPE_ID, MODEL::IR_FIRST_BLOCK + 2, CStringDataObjModel(QString(), 24),
                            false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(B(179), IR_UID_OBJ_TYPE_ID, MODEL::IR_FIRST_BLOCK + 3, CStringDataObjModel(QString(), 24),
                            false, false, NO_LOCK_CONTEXT),
    };
}
}

const QVector<ConfigurationRecord>& TestLoudspeakerTable()
{
    static const QVector<ConfigurationRecord> table = Build();
    return table;
}
