// The global mute, the multi mute of the selected loudspeakers and the multi main mute of groups.
#include "main/src/controller/SynopticItemsController.h"

#include "synoptic_items/controller/RegistryItemInterfaces.h"

void CSynopticItemsController::ManageNotifyGlobalMuteChanged(bool all_mute_value)
{
    for (const SYNOPTIC_ITEM_UID uid : GetSynopticItemUIDs())
    {
        const ITEM item = GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
        if (item.isNull())
            continue;
        switch (item->GetSynopticItemType())
        {
        case SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM:
        {
            auto* processor_comm_controller = dynamic_cast<CProcessorMainMuteInterface*>(item.data());
            CASSERT_OR(processor_comm_controller != NULL)
            {
                break;
            }
            const int block_id = processor_comm_controller->GetMainMuteBlockId();
            CASSERT_OR(block_id != INVALID_BLOCK_ID)
            {
                break;
            }
            const bool value = all_mute_value || processor_comm_controller->GetMainMuteValue();
            processor_comm_controller->ManageSetMute(value, block_id, INTERACTION_TYPE::SYSTEM, false, -1);
            break;
        }
        case SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM:
        {
            auto* amplifier_comm_controller = dynamic_cast<CAmplifierMuteInterface*>(item.data());
            CASSERT_OR(amplifier_comm_controller != NULL)
            {
                break;
            }
            const int block_id = amplifier_comm_controller->GetMainMuteBlockId();
            CASSERT_OR(block_id != INVALID_BLOCK_ID)
            {
                break;
            }
            amplifier_comm_controller->SetStatusValue(MUTE_OBJ_TYPE_ID, block_id, all_mute_value ? 1 : 0,
                                                      INTERACTION_TYPE::USER, true, -1, false, true);
            break;
        }
        case SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM:
        {
            auto* audio_comm_controller = dynamic_cast<CLoudspeakerMuteSoloInterface*>(item.data());
            CASSERT_OR(audio_comm_controller != NULL)
            {
                break;
            }
            const int block_id = audio_comm_controller->GetMainMuteBlockId();
            CASSERT_OR(block_id != INVALID_BLOCK_ID)
            {
                break;
            }
            bool value = true;
            if (!all_mute_value)
                value = _Items_Solo_Controller.GetSoloManagementStatus()
                            ? !audio_comm_controller->GetSoloValue(block_id)
                            : audio_comm_controller->GetMuteValue(block_id);
            audio_comm_controller->ManageSetMute(block_id, value, INTERACTION_TYPE::SYSTEM, false);
            break;
        }
        default: break;
        }
    }
}

void CSynopticItemsController::ManageMultiMute(OBJECT_BLOCK_ID block_id, bool value, SYNOPTIC_ITEM_UID uid,
                                               INTERACTION_TYPE interaction_type)
{
    CASSERT_OR(interaction_type != INTERACTION_TYPE::UNDEF)
    {
        return;
    }
    if (interaction_type != INTERACTION_TYPE::USER)
        return;
    CASSERT_OR(uid != UNDEFINED_SYNOPTIC_ITEM_UID)
    {
        return;
    }
    const ITEM target = GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    auto* target_audio_comm_controller = dynamic_cast<CLoudspeakerMuteSoloInterface*>(target.data());
    CASSERT_OR(target_audio_comm_controller != NULL)
    {
        return;
    }
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return;
    }
    if (block_id != target_audio_comm_controller->GetMainMuteBlockId() || !target->GetIsSelected())
        return;
    ITEM_LIST synoptic_item_controller_list;
    GetSynopticItemsControllerByItemType(synoptic_item_controller_list, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    CASSERT_OR(!synoptic_item_controller_list.isEmpty())
    {
        return;
    }
    QList<int> others;
    for (const ITEM& tmp_audio_comm_controller : synoptic_item_controller_list)
    {
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        if (tmp_audio_comm_controller->GetIsSelected() && tmp_audio_comm_controller->GetUID() != uid)
            others.append(tmp_audio_comm_controller->GetUID());
    }
    if (!others.isEmpty())
        ManageMultiMainMute(value, others);
}

void CSynopticItemsController::ManageMultiMainMute(bool value, const QList<int>& mute_management_item_uid_list)
{
    CASSERT_OR(!mute_management_item_uid_list.isEmpty())
    {
        return;
    }
    for (const int uid : mute_management_item_uid_list)
    {
        const ITEM item = GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
        auto* tmp_audio_comm_controller = dynamic_cast<CLoudspeakerMuteSoloInterface*>(item.data());
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        tmp_audio_comm_controller->ManageSetMute(tmp_audio_comm_controller->GetMainMuteBlockId(), value,
                                                 INTERACTION_TYPE::MULTIPLE, false);
    }
}

void CSynopticItemsController::ManageMultiMainMute(bool value,
                                                   const QMap<int, QList<int>>& mute_management_item_uid_map)
{
    CASSERT_OR(!mute_management_item_uid_map.isEmpty())
    {
        return;
    }
    for (auto entry = mute_management_item_uid_map.cbegin(); entry != mute_management_item_uid_map.cend(); ++entry)
    {
        const ITEM item = GetSynopticItemControllerByType(entry.key(), SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM);
        auto* tmp_ampli_comm_controller = dynamic_cast<CAmplifierMuteInterface*>(item.data());
        CASSERT_OR(tmp_ampli_comm_controller != NULL)
        {
            continue;
        }
        for (const int block_id : entry.value())
        {
            const bool channel_controller =
                tmp_ampli_comm_controller->ManageSetChannelMute(block_id, value, INTERACTION_TYPE::USER);
            CASSERT(channel_controller);
        }
    }
}
