#include "synoptic_items/controller/GUXS27SynopticItemController.h"

#include "common/utils/DbgAssert.h"
#include "constants/DeviceTexts.h"
#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "synoptic_items/controller/LegacyModelRows.h"

using namespace LegacyModelRows;

const QStringList& CGUXS27SynopticItemController::DelayTexts()
{
    static const QStringList texts{"0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5"};
    return texts;
}

QVector<ConfigurationRecord> CGUXS27SynopticItemController::BuildTable(const QStringList& xover_hpf_texts,
                                                                       const MODEL_EXTRAS& extras)
{
    const auto meter = WayMeter;
    const auto reduction = GainReduction;
    const auto temperature = [] { return Temperature(215.0); };
    const bool second = extras.second_amplifier;
    // block type, object type, index, value model, stored, has a command (, lock context)
    QVector<ConfigurationRecord> rows;
    rows << ConfigurationRecord(B(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 32), true, false,
                                NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(93), VERBOSE_OBJ_TYPE_ID, 0, Status(1), false, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(2), MUTE_OBJ_TYPE_ID, 0, Status(1), true, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(9), MUTE_OBJ_TYPE_ID, 1, Status(1), true, false, NO_LOCK_CONTEXT);
    if (second)
        rows << ConfigurationRecord(B(16), MUTE_OBJ_TYPE_ID, 2, Status(1), true, false, NO_LOCK_CONTEXT);
    rows << ConfigurationRecord(B(64), POLARITY_OBJ_TYPE_ID, 0, Status(1), true, false, NO_LOCK_CONTEXT);
    if (extras.polar_pattern)
        rows << ConfigurationRecord(B(66), SWITCH_OBJ_TYPE_ID, 2, Status(2, CARDIOID_PATTERN_LIST), true, false,
                                    NO_LOCK_CONTEXT);
    rows << ConfigurationRecord(B(6), SWITCH_OBJ_TYPE_ID, 1, Status(9, DelayTexts()), true, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(67), SWITCH_OBJ_TYPE_ID, 0, Status(9, xover_hpf_texts), true, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(3), MUTE_OBJ_TYPE_ID, 3, Status(1), true, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(30), STATE_OBJ_TYPE_ID, 0, Status(3), false, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(34), STATE_OBJ_TYPE_ID, 1, Status(3), false, false, NO_LOCK_CONTEXT);
    if (extras.second_amplifier_state)
        rows << ConfigurationRecord(B(35), STATE_OBJ_TYPE_ID, 2, Status(3), false, false, NO_LOCK_CONTEXT);
    rows << ConfigurationRecord(B(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, FirmwareDetails(), false, false)
         << ConfigurationRecord(B(7), METER_SIGNAL_OBJ_TYPE_ID, 0, InputMeter(), false, false, NO_LOCK_CONTEXT)
         << ConfigurationRecord(B(10), METER_SIGNAL_OBJ_TYPE_ID, 1, meter(), false, false, NO_LOCK_CONTEXT);
    if (second)
        rows << ConfigurationRecord(B(17), METER_SIGNAL_OBJ_TYPE_ID, 2, meter(), false, false, NO_LOCK_CONTEXT);
    rows << ConfigurationRecord(B(15), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1, reduction(), false, false, NO_LOCK_CONTEXT);
    if (second)
        rows << ConfigurationRecord(B(22), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 2, reduction(), false, false,
                                    NO_LOCK_CONTEXT);
    rows << ConfigurationRecord(B(11), TEMPERATURE_OBJ_TYPE_ID, 0, temperature(), false, false, NO_LOCK_CONTEXT);
    if (second)
        rows << ConfigurationRecord(B(18), TEMPERATURE_OBJ_TYPE_ID, 1, temperature(), false, false, NO_LOCK_CONTEXT);
    rows << ConfigurationRecord(B(100), EQUALIZER_OBJ_TYPE_ID, 0,
                                CEqDataObjModel(8, 2, 0.0, 62.5, -90.0, 10.0, 0.0, 0.0, 0.0, 0.0), false, false)
         << ConfigurationRecord(B(110), LOGIC_ID_OBJ_TYPE_ID, 0, CLogicIdDataObjModel(0, 0, 65535), true, false);
    return rows;
}

CGUXS27SynopticItemController::CGUXS27SynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model,
                                                             const QVector<ConfigurationRecord>& table,
                                                             const MODEL_EXTRAS& extras)
    : CLegacyAudioCommDeviceSynopticItemController(model), _Table(table), _Extras(extras)
{
}

void CGUXS27SynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(_Table.constData(), static_cast<unsigned long>(_Table.size()));
    SetHwAudioConfigurationTable(HW_CONFIGURATION{SUBWOOFER_COMM_DEVICE, 96000.0});
    SetProductRevision(1);
}

void CGUXS27SynopticItemController::UpdateRealTimeDeviceData()
{
    unsigned long level = 0;
    if (TakeRealtimeStatusRecord(_Realtime_Record, STATUS_SIZE, level))
        ApplyStatusRecord(_Realtime_Record, level);
}

void CGUXS27SynopticItemController::ApplyStatusRecord(const unsigned char* r, unsigned long level)
{
    SetVerbose(level, GetBlockID(B(93)));
    if (level > 1)
    {
        CASSERT_FALSE();
        return;
    }
    SetDiagnosticLegacyStatus(static_cast<int>(Bit(r, 0, 2)), GetBlockID(B(30)));
    SetMeterSignal(MeterOf(r, 2), GetBlockID(B(7)));
    if (level != 1)
        return;
    const bool second = _Extras.second_amplifier;
    SetMeterSignal(MeterOf(r, 6), GetBlockID(B(10)));
    if (second)
        SetMeterSignal(MeterOf(r, 12), GetBlockID(B(17)));
    SetLegacyMeterCompressor(GainReductionOf(r, 4), GetBlockID(B(15)));
    if (second)
        SetLegacyMeterCompressor(GainReductionOf(r, 10), GetBlockID(B(22)));
    SetTemperature(r[9], GetBlockID(B(11)));
    if (second)
        SetTemperature(r[15], GetBlockID(B(18)));
    SetDiagnosticLegacyStatus(static_cast<int>(Bit(r, 4, 2)), GetBlockID(B(34)));
    if (_Extras.second_amplifier_state)
        SetDiagnosticLegacyStatus(static_cast<int>(Bit(r, 10, 2)), GetBlockID(B(35)));
}

void CGUXS27SynopticItemController::ManageGetLegacyCommand()
{
    unsigned char r[STATUS_SIZE] = {};
    if (TakeVerboseStatusRecord(r, STATUS_SIZE))
        ServeQueuedRequests(r);
}

void CGUXS27SynopticItemController::ServeQueuedRequests(const unsigned char* r)
{
    get_cmd_legacy request{};
    while (PopRequest(request))
    {
        const int block_id = request.block_id;
        switch (request.type_id)
        {
        case FIRMWARE_DETAILS_OBJ_TYPE_ID:
            if (block_id == GetBlockID(B(1)))
                SetLegacyVersionCmdLayer(r[25] & 0x0F, r[26], block_id);
            else
                CASSERT_FALSE();
            break;
        case SWITCH_OBJ_TYPE_ID:
            if (_Extras.polar_pattern && block_id == GetBlockID(B(66)))
                SetLegacyPresetCmdLayer((r[28] >> 1) & 0x03u, block_id);
            else if (block_id == GetBlockID(B(6)))
                SetLegacyPresetCmdLayer(r[23] & 0x0Fu, block_id);
            else if (block_id == GetBlockID(B(67)))
                SetLegacyPresetCmdLayer((r[24] >> 4) & 0x0Fu, block_id);
            else
                CASSERT_FALSE();
            break;
        case POLARITY_OBJ_TYPE_ID:
            if (block_id == GetBlockID(B(64)))
                SetLegacyPolarityCmdLayer(Bit(r, 28, 3) != 0, block_id);
            else
                CASSERT_FALSE();
            break;
        case MUTE_OBJ_TYPE_ID:
            if (block_id == GetBlockID(B(2)))
                SetLegacyMuteCmdLayer(Bit(r, 0, 3) != 0, block_id);
            else if (block_id == GetBlockID(B(9)))
                SetLegacyMuteCmdLayer(Bit(r, 4, 3) != 0, block_id);
            else if (_Extras.second_amplifier && block_id == GetBlockID(B(16)))
                SetLegacyMuteCmdLayer(Bit(r, 10, 3) != 0, block_id);
            else if (block_id == GetBlockID(B(3)))
                SetLegacyMuteCmdLayer(Bit(r, 16, 3) != 0, block_id);
            else
                CASSERT_FALSE();
            break;
        default: CASSERT_FALSE(); break;
        }
    }
}
