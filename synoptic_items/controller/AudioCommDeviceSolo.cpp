// Output ways of a loudspeaker: their block groups, soloing one way by muting the others and
// restoring the mutes afterwards, the mute summary and the meter summaries.
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include "common/utils/DbgAssert.h"

#include <iterator>

namespace
{
using BlockType = CAudioCommDeviceSynopticItemController::BlockType;

constexpr BlockType B(int value)
{
    return static_cast<BlockType>(value);
}

// The block types of each group, in the order the group lists its blocks.
const BlockType AMP_TEMP_TYPES[] = {B(11),  B(18),  B(25),  B(156), B(49),  B(54),  B(59),
                                    B(184), B(190), B(196), B(159), B(171), B(207), B(208)};
const BlockType OUT_COMP_TYPES[] = {B(15), B(22), B(29), B(157), B(50), B(55), B(60), B(8), B(185), B(191), B(197)};
const BlockType OUT_METER_TYPES[] = {B(10), B(17), B(24), B(155), B(48), B(53), B(58), B(183), B(189), B(195)};
const BlockType OUT_MUTE_TYPES[] = {B(9), B(16), B(23), B(153), B(46), B(51), B(56), B(181), B(187), B(193)};
const BlockType AMP_VOLTAGE_TYPES[] = {B(12), B(19), B(26)};
const BlockType AMP_FREQUENCY_TYPES[] = {B(13), B(20), B(27)};

struct HASH_PAIR
{
    int mute;
    int meter;
    int fallback_meter; // -1: none
};
const HASH_PAIR OUT_METER_PAIRS[] = {{9, 10, -1},    {16, 17, -1},   {23, 24, -1},   {153, 155, -1}, {46, 48, -1},
                                     {181, 183, -1}, {187, 189, -1}, {193, 195, -1}, {51, 53, -1},   {56, 58, -1}};
const HASH_PAIR OUT_COMP_PAIRS[] = {{9, 15, 8},     {16, 22, 8},    {23, 29, 8},  {46, 50, -1}, {181, 185, -1},
                                    {187, 191, -1}, {193, 197, -1}, {51, 55, -1}, {56, 60, -1}};
}

bool CAudioCommDeviceSynopticItemController::GetBlockIDGroup(BLOCK_IDS_GROUP_TYPE group, QList<int>& block_ids)
{
    block_ids.clear();
    const BlockType* table = nullptr;
    int size = 0;
    switch (group)
    {
    case AMP_TEMP_BLOCK_ID_GROUP:
        table = AMP_TEMP_TYPES;
        size = static_cast<int>(std::size(AMP_TEMP_TYPES));
        break;
    case OUT_COMP_BLOCK_ID_GROUP:
        table = OUT_COMP_TYPES;
        size = static_cast<int>(std::size(OUT_COMP_TYPES));
        break;
    case OUT_METER_BLOCK_ID_GROUP:
        table = OUT_METER_TYPES;
        size = static_cast<int>(std::size(OUT_METER_TYPES));
        break;
    case OUT_MUTE_BLOCK_ID_GROUP: GetSpecificOutMuteBlockTypeId(&table, size); break;
    case AMP_VOLTAGE_BLOCK_ID_GROUP:
        table = AMP_VOLTAGE_TYPES;
        size = static_cast<int>(std::size(AMP_VOLTAGE_TYPES));
        break;
    case AMP_FREQUENCY_BLOCK_ID_GROUP:
        table = AMP_FREQUENCY_TYPES;
        size = static_cast<int>(std::size(AMP_FREQUENCY_TYPES));
        break;
    default: CASSERT_FALSE(); return false;
    }
    if (table == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "tmp != NULL");
        return false;
    }
    if (size == 0)
        CASSERT_REPORT(__FILE__, __LINE__, "tmp_size != 0");
    for (int i = 0; i < size; ++i)
    {
        int block_id = INVALID_BLOCK_ID;
        if (IsObjectBlockIdSupported(table[i], block_id))
            block_ids.append(block_id);
    }
    return !block_ids.isEmpty();
}

void CAudioCommDeviceSynopticItemController::GetSpecificOutMuteBlockTypeId(const BlockType** table, int& size)
{
    if (table == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "tmp != NULL");
        return;
    }
    *table = OUT_MUTE_TYPES;
    size = static_cast<int>(std::size(OUT_MUTE_TYPES));
}

bool CAudioCommDeviceSynopticItemController::GetBlockIDHashGroup(BLOCK_IDS_GROUP_TYPE group, QHash<int, int>& hash)
{
    hash.clear();
    const HASH_PAIR* pairs = nullptr;
    size_t count = 0;
    if (group == OUT_METER_BLOCK_ID_GROUP)
    {
        pairs = OUT_METER_PAIRS;
        count = std::size(OUT_METER_PAIRS);
    }
    else if (group == OUT_COMP_BLOCK_ID_GROUP)
    {
        pairs = OUT_COMP_PAIRS;
        count = std::size(OUT_COMP_PAIRS);
    }
    else
    {
        CASSERT_FALSE();
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        int mute_id = INVALID_BLOCK_ID;
        int meter_id = INVALID_BLOCK_ID;
        if (!IsObjectBlockIdSupported(B(pairs[i].mute), mute_id))
            continue;
        if (IsObjectBlockIdSupported(B(pairs[i].meter), meter_id) ||
            (pairs[i].fallback_meter >= 0 && IsObjectBlockIdSupported(B(pairs[i].fallback_meter), meter_id)))
            hash.insert(mute_id, meter_id);
    }
    return !hash.isEmpty();
}

bool CAudioCommDeviceSynopticItemController::IsBlockIDGroupManaged(BLOCK_IDS_GROUP_TYPE group)
{
    QList<int> block_ids;
    return GetBlockIDGroup(group, block_ids);
}

// ---- solo

bool CAudioCommDeviceSynopticItemController::InitializeSoloValueMap(QMap<int, bool>& map)
{
    map.clear();
    int main_id = INVALID_BLOCK_ID;
    if (IsObjectBlockIdSupported(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, main_id))
        map.insert(main_id, false);
    QList<int> ways;
    if (GetBlockIDGroup(OUT_MUTE_BLOCK_ID_GROUP, ways))
        for (int way : ways)
            if (!map.contains(way))
                map.insert(way, false);
    return !map.isEmpty();
}

void CAudioCommDeviceSynopticItemController::ManageSetSolo(int block_id, bool value, INTERACTION_TYPE interaction)
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    SetSoloValue(value, block_id, interaction);
    emit ManageSetSoloChanged(block_id, value, GetUID(), interaction);
}

void CAudioCommDeviceSynopticItemController::ManageSoloValueChange(OBJECT_BLOCK_ID block_id,
                                                                   INTERACTION_TYPE interaction)
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        return;
    ManageOutputAudioWaysSoloManagement(block_id, interaction);
}

void CAudioCommDeviceSynopticItemController::ManageOutputAudioWaysSoloManagement(int block_id,
                                                                                 INTERACTION_TYPE interaction)
{
    if (interaction == INTERACTION_TYPE::UNDEF)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
        return;
    }
    if (interaction != INTERACTION_TYPE::USER)
        return;
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "block_id != _General_DataObject_List_Controller.GetBlockID(ObjectBlockType::MAIN_MUTE_"
                       "BLOCK_TYPE_ID)");
    if (_Output_Mute_Block_Id_List.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Output_Mute_Block_Id_List.isEmpty() == false");
        return;
    }
    const bool solo = GetSoloValue(block_id);
    if (!solo && !_Output_Solo_Active)
    {
        // A release with no way solo active (already ended by a user mute, or repeated): the
        // mutes stay as the user left them.
        for (int way : _Output_Mute_Block_Id_List)
            if (GetSoloValue(way))
                ManageSetSolo(way, false, INTERACTION_TYPE::SYSTEM);
        return;
    }
    const bool save = solo && !_Output_Solo_Active;
    _Output_Solo_Restore_Pending = !solo;
    _Output_Solo_Active = solo;
    if (save)
    {
        _Saved_Output_Mute_List.clear();
        for (int way : _Output_Mute_Block_Id_List)
            _Saved_Output_Mute_List.insert(way, GetMuteValue(way));
    }
    if (_Output_Solo_Restore_Pending && _Saved_Output_Mute_List.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "!_Saved_Output_Mute_List.isEmpty()");
    for (int way : _Output_Mute_Block_Id_List)
    {
        if (way == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "tmp_block_id != INVALID_BLOCK_ID");
            continue;
        }
        bool mute = false;
        if (solo)
        {
            ManageSetSolo(way, way == block_id, INTERACTION_TYPE::SYSTEM);
            mute = way != block_id;
        }
        else
        {
            ManageSetSolo(way, false, INTERACTION_TYPE::SYSTEM);
            if (!_Output_Solo_Restore_Pending)
                continue;
            if (!_Saved_Output_Mute_List.contains(way))
                CASSERT_REPORT(__FILE__, __LINE__, "_Saved_Output_Mute_List.contains(tmp_block_id)");
            mute = _Saved_Output_Mute_List.value(way, false);
        }
        ManageSetMute(way, mute, INTERACTION_TYPE::SYSTEM, false);
    }
    _Output_Solo_Restore_Pending = false;
}

void CAudioCommDeviceSynopticItemController::ManageDeactiveOutputAudioWaysSoloManagement()
{
    for (int way : _Output_Mute_Block_Id_List)
    {
        if (way == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "tmp_block_id != INVALID_BLOCK_ID");
            continue;
        }
        ManageSetSolo(way, false, INTERACTION_TYPE::SYSTEM);
    }
    _Output_Solo_Active = false;
}

void CAudioCommDeviceSynopticItemController::EvaluateOutputAudioWaysSoloManagementDeactivation(
    int block_id, INTERACTION_TYPE interaction)
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    else if (interaction == INTERACTION_TYPE::USER && _Output_Mute_Block_Id_List.contains(block_id))
        ManageDeactiveOutputAudioWaysSoloManagement();
}

// ---- mute summary

int CAudioCommDeviceSynopticItemController::EvaluateMainMuteStatus()
{
    const int main_id = GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID);
    if (main_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj_block_id != INVALID_BLOCK_ID");
        return 0;
    }
    if (GetMuteValue(main_id))
        return 1;
    CSoloManagementInterface* solo = AudioItemServices::GetSoloManagement();
    if (solo != nullptr && solo->GetSoloManagementStatus() && !GetSoloValue(main_id))
        return IsDeviceConnected() ? 2 : 0;
    return AreSomeOutputAudioWaysMuted() ? 3 : 0;
}

bool CAudioCommDeviceSynopticItemController::AreSomeOutputAudioWaysMuted()
{
    if (_Output_Mute_Block_Id_List.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Output_Mute_Block_Id_List.isEmpty()");
        return false;
    }
    for (int way : _Output_Mute_Block_Id_List)
        if (GetMuteValue(way))
            return true;
    return false;
}

bool CAudioCommDeviceSynopticItemController::IsPartiallyMuted()
{
    if (GetMuteValue(GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID)))
        return false;
    return AreSomeOutputAudioWaysMuted();
}

void CAudioCommDeviceSynopticItemController::ManageDataUpdating(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "object_id != MAX_OBJ_TYPE_ID");
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (object_id == MUTE_OBJ_TYPE_ID && block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        emit MuteValueChanged(block_id, INTERACTION_TYPE::DEVICE);
}

// ---- meter summaries

bool CAudioCommDeviceSynopticItemController::GetUnMutedBlockIdList(const QHash<int, int>& hash, QList<int>& block_ids)
{
    block_ids.clear();
    if (hash.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!block_id_hash.isEmpty()");
        return false;
    }
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
    {
        if (it.key() == INVALID_BLOCK_ID || it.value() == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__,
                           it.key() == INVALID_BLOCK_ID ? "mute_block_id != INVALID_BLOCK_ID"
                                                        : "meter_block_id != INVALID_BLOCK_ID");
            continue;
        }
        if (GetGeneralDataObjectListController().GetStatus(MUTE_OBJ_TYPE_ID, it.key()) == 0 &&
            !block_ids.contains(it.value()))
            block_ids.append(it.value());
    }
    return !block_ids.isEmpty();
}

QSharedPointer<CDataObjectController> CAudioCommDeviceSynopticItemController::GetFinalDataObject(OBJECT_TYPE_ID type_id,
                                                                                                 BlockType block_type,
                                                                                                 int block_id,
                                                                                                 int sub_item_block_id)
{
    QSharedPointer<CDataObjectController> result;
    if (static_cast<int>(block_type) == 10000)
    {
        switch (block_id)
        {
        case 8:
        {
            const int main_id = GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID);
            if (main_id == INVALID_BLOCK_ID)
                CASSERT_REPORT(__FILE__, __LINE__, "final_block_id != INVALID_BLOCK_ID");
            else
                result = GetDataObject(MUTE_OBJ_TYPE_ID, main_id);
            break;
        }
        case 11:
        {
            QList<int> ids;
            if (!GetBlockIDGroup(OUT_METER_BLOCK_ID_GROUP, ids))
                CASSERT_REPORT(__FILE__, __LINE__, "GetBlockIDGroup(OUT_METER_BLOCK_ID_GROUP, block_id_list)");
            else
                result = GetDataObject(METER_SIGNAL_OBJ_TYPE_ID,
                                       GetDataObjectsMaxValueBlockId(METER_SIGNAL_OBJ_TYPE_ID, ids));
            break;
        }
        case 30:
        {
            QHash<int, int> hash;
            if (!GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, hash))
            {
                CASSERT_REPORT(__FILE__, __LINE__, "GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, comp_block_id_hash)");
                break;
            }
            QList<int> ids;
            int final_id = INVALID_BLOCK_ID;
            if (GetUnMutedBlockIdList(hash, ids))
                final_id = GetDataObjectsMinValueBlockId(METER_GAIN_REDUCTION_OBJ_TYPE_ID, ids);
            else
            {
                // Every way muted: the meter of the lowest mute block stands for the group.
                QList<int> keys = hash.keys();
                std::sort(keys.begin(), keys.end());
                final_id = hash.value(keys.first());
            }
            result = GetDataObject(METER_GAIN_REDUCTION_OBJ_TYPE_ID, final_id);
            break;
        }
        default: CASSERT_FALSE(); break;
        }
    }
    else if (sub_item_block_id == -1)
    {
        result = CCommDeviceSynopticItemController::GetFinalDataObject(type_id, ObjectBlockType::NAME_BLOCK_TYPE_ID,
                                                                       block_id, -1);
    }
    else
    {
        CASSERT_FALSE();
    }
    if (result.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "ret_val != nullptr");
    return result;
}

// ---- what the project registry asks

int CAudioCommDeviceSynopticItemController::GetMainMuteBlockId() const
{
    return GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID);
}

int CAudioCommDeviceSynopticItemController::GetMainMuteCommandOrigin(unsigned long long packet_unique_id) const
{
    QSharedPointer<CBaseCommandContext> context;
    {
        QMutexLocker lock(&_Command_Context_Mutex);
        context = _Command_Context_Map.value(static_cast<unsigned long>(packet_unique_id));
    }
    const auto mute = AudioContextAs<Mute_Command::MUTE_COMMAND>(context);
    // Kind 2 is another mute block, not the main mute.
    if (mute.isNull() || mute->_Payload.mute_command_kind == 2)
        return -1;
    return mute->_Payload.mute_command_kind;
}
