#include "synoptic_items/controller/GUXTSynopticItemController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "synoptic_items/controller/LegacyModelRows.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

using namespace LegacyModelRows;

namespace
{
// Where each way sits in the status record, and its blocks.
struct WAY_LAYOUT
{
    int status_byte; // state flag bit 2, mute bit 3, gain reduction bits 7-15 of the word
    int meter_byte;
    int temperature_byte;
    int meter, reduction, temperature, state, mute; // block types
};
constexpr WAY_LAYOUT WAYS[] = {
    {4, 6, 9, 48, 50, 49, 31, 46},    // LF
    {10, 12, 15, 53, 55, 54, 32, 51}, // MF
    {16, 18, 21, 58, 60, 59, 33, 56}, // HF
};
constexpr int MAIN_STATE = 30;
constexpr int INPUT_METER = 7;
constexpr int MAIN_TEMPERATURE = 38;
constexpr int VERBOSE = 93;
constexpr int FIRMWARE = 1;
constexpr int HF_COMPENSATION = 62;
constexpr int HPF = 69;
}

const QStringList& CGUXTSynopticItemController::HpfTexts()
{
    static const QStringList texts{"None", "55", "60",  "65",  "70",  "75",  "80",  "85",
                                   "90",   "95", "100", "105", "110", "115", "120", "125"};
    return texts;
}

const QStringList& CGUXTSynopticItemController::HfCompensationTexts()
{
    static const QStringList texts{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    return texts;
}

const QVector<ConfigurationRecord>& CGUXTSynopticItemController::Table()
{
    // block type, object type, index, value model, stored, has a command (, lock context)
    static const QVector<ConfigurationRecord> table = {
        {B(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 32), true, false, NO_LOCK_CONTEXT},
        {B(93), VERBOSE_OBJ_TYPE_ID, 0, Status(1), false, false, NO_LOCK_CONTEXT},
        {B(2), MUTE_OBJ_TYPE_ID, 0, Status(1), true, false, NO_LOCK_CONTEXT},
        {B(46), MUTE_OBJ_TYPE_ID, 1, Status(1), true, false, NO_LOCK_CONTEXT},
        {B(51), MUTE_OBJ_TYPE_ID, 2, Status(1), true, false, NO_LOCK_CONTEXT},
        {B(56), MUTE_OBJ_TYPE_ID, 3, Status(1), true, false, NO_LOCK_CONTEXT},
        {B(31), STATE_OBJ_TYPE_ID, 1, Status(3), false, false, NO_LOCK_CONTEXT},
        {B(32), STATE_OBJ_TYPE_ID, 2, Status(3), false, false, NO_LOCK_CONTEXT},
        {B(33), STATE_OBJ_TYPE_ID, 3, Status(3), false, false, NO_LOCK_CONTEXT},
        {B(62), SWITCH_OBJ_TYPE_ID, 0, Status(8, HfCompensationTexts()), true, false, NO_LOCK_CONTEXT},
        {B(69), SWITCH_OBJ_TYPE_ID, 1, Status(15, HpfTexts()), true, false, NO_LOCK_CONTEXT},
        {B(30), STATE_OBJ_TYPE_ID, 0, Status(3), false, false, NO_LOCK_CONTEXT},
        {B(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, FirmwareDetails(), false, false},
        {B(7), METER_SIGNAL_OBJ_TYPE_ID, 0, InputMeter(), false, false, NO_LOCK_CONTEXT},
        {B(48), METER_SIGNAL_OBJ_TYPE_ID, 1, WayMeter(), false, false, NO_LOCK_CONTEXT},
        {B(53), METER_SIGNAL_OBJ_TYPE_ID, 2, WayMeter(), false, false, NO_LOCK_CONTEXT},
        {B(58), METER_SIGNAL_OBJ_TYPE_ID, 3, WayMeter(), false, false, NO_LOCK_CONTEXT},
        {B(50), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 0, GainReduction(), false, false, NO_LOCK_CONTEXT},
        {B(55), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1, GainReduction(), false, false, NO_LOCK_CONTEXT},
        {B(60), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 2, GainReduction(), false, false, NO_LOCK_CONTEXT},
        {B(38), TEMPERATURE_OBJ_TYPE_ID, 0, Temperature(127.0), false, false, NO_LOCK_CONTEXT},
        {B(49), TEMPERATURE_OBJ_TYPE_ID, 1, Temperature(127.0), false, false, NO_LOCK_CONTEXT},
        {B(54), TEMPERATURE_OBJ_TYPE_ID, 2, Temperature(127.0), false, false, NO_LOCK_CONTEXT},
        {B(59), TEMPERATURE_OBJ_TYPE_ID, 3, Temperature(127.0), false, false, NO_LOCK_CONTEXT},
        {B(100), EQUALIZER_OBJ_TYPE_ID, 0, CEqDataObjModel(8, 2, 0.0, 58.135, -90.0, 10.0, 0.0, 0.0, 0.0, 0.0), false,
         false},
        {B(110), LOGIC_ID_OBJ_TYPE_ID, 0, CLogicIdDataObjModel(0, 0, 65535), true, false},
    };
    return table;
}

CGUXTSynopticItemController::CGUXTSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model,
                                                         const GUX_T_MODEL& variant)
    : CLegacyAudioCommDeviceSynopticItemController(model), _Model(variant)
{
}

void CGUXTSynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(Table().constData(), static_cast<unsigned long>(Table().size()));
    SetHwAudioConfigurationTable(HW_CONFIGURATION{SPEAKER_COMM_DEVICE, 96000.0});
    const auto hpf = GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, GetBlockID(B(HPF)));
    if (hpf.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "database != NULL");
    if (GetIdentityController().isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "GetIdentityController() != NULL");
        return;
    }
    const SYNOPTIC_ITEM_PRODUCT product = GetIdentityController()->GetProduct();
    const bool fir = product == _Model.fir;
    if (product != _Model.plain && !fir)
    {
        CASSERT_FALSE();
        return;
    }
    SetProductRevision(1);
    if (hpf.isNull())
        return;
    hpf->SetAcceptableValueRange(0, fir ? _Model.fir_hpf_max : 15);
    hpf->SetAliasList(fir ? _Model.fir_hpf_texts() : HpfTexts());
}

void CGUXTSynopticItemController::UpdateRealTimeDeviceData()
{
    unsigned long level = 0;
    if (TakeRealtimeStatusRecord(_Realtime_Record, STATUS_SIZE, level))
        ApplyStatusRecord(_Realtime_Record, level);
}

void CGUXTSynopticItemController::ApplyStatusRecord(const unsigned char* r, unsigned long level)
{
    SetVerbose(level, GetBlockID(B(VERBOSE)));
    if (level > 1)
    {
        CASSERT_FALSE();
        return;
    }
    SetDiagnosticLegacyStatus(static_cast<int>(Bit(r, 0, 2)), static_cast<int>(Bit(r, 0, 0)),
                              GetBlockID(B(MAIN_STATE)));
    SetMeterSignal(MeterOf(r, 2), GetBlockID(B(INPUT_METER)));
    if (level != 1)
        return;
    for (const WAY_LAYOUT& way : WAYS)
    {
        SetMeterSignal(MeterOf(r, way.meter_byte), GetBlockID(B(way.meter)));
        SetLegacyMeterCompressor(GainReductionOf(r, way.status_byte), GetBlockID(B(way.reduction)));
        SetLegacyTemperature(r[way.temperature_byte], GetBlockID(B(way.temperature)));
        SetDiagnosticLegacyStatus(static_cast<int>(Bit(r, way.status_byte, 2)), GetBlockID(B(way.state)));
    }
    // High four bits in byte 24 (bits 0-3), low four bits in byte 25 (bits 4-7).
    SetLegacyTemperature(((r[24] & 0x0Fu) << 4) | (r[25] >> 4), GetBlockID(B(MAIN_TEMPERATURE)));
}

void CGUXTSynopticItemController::ManageGetLegacyCommand()
{
    unsigned char r[STATUS_SIZE] = {};
    if (TakeVerboseStatusRecord(r, STATUS_SIZE))
        ServeQueuedRequests(r);
}

void CGUXTSynopticItemController::ServeQueuedRequests(const unsigned char* r)
{
    get_cmd_legacy request{};
    while (PopRequest(request))
    {
        const int block_id = request.block_id;
        switch (request.type_id)
        {
        case FIRMWARE_DETAILS_OBJ_TYPE_ID:
            if (block_id == GetBlockID(B(FIRMWARE)))
                SetLegacyVersionCmdLayer(r[25] & 0x0F, r[26], block_id);
            else
                CASSERT_FALSE();
            break;
        case SWITCH_OBJ_TYPE_ID:
            if (block_id == GetBlockID(B(HF_COMPENSATION)))
                SetLegacyPresetCmdLayer((r[24] >> 4) & 0x0Fu, block_id);
            else if (block_id == GetBlockID(B(HPF)))
                SetLegacyPresetCmdLayer((r[23] >> _Model.hpf_shift) & 0x0Fu, block_id);
            else
                CASSERT_FALSE();
            break;
        case MUTE_OBJ_TYPE_ID:
        {
            int byte = -1;
            if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
                byte = 0;
            else
                for (const WAY_LAYOUT& way : WAYS)
                    if (byte < 0 && block_id == GetBlockID(B(way.mute)))
                        byte = way.status_byte;
            if (byte >= 0)
                SetLegacyMuteCmdLayer(Bit(r, byte, 3) != 0, block_id);
            else
                CASSERT_FALSE();
            break;
        }
        default: CASSERT_FALSE(); break;
        }
    }
}
