#include "main/src/controller/SynopticItemsSoloManagementController.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

namespace
{
constexpr int ORIGIN_SOLO = 4;
const char* const FAILURE_SIGNAL = "SetCommandFailureChanged(OBJECT_TYPE_ID,OBJECT_BLOCK_ID,SYNOPTIC_ITEM_UID,"
                                   "KivonDeviceCommunication::UID_COMMAND_PACKET)";
}

CSynopticItemsSoloManagementController::CSynopticItemsSoloManagementController(CSynopticItemsController* registry)
    : _Registry(registry)
{
}

CSynopticItemsSoloManagementController::~CSynopticItemsSoloManagementController() = default;

CLoudspeakerMuteSoloInterface*
CSynopticItemsSoloManagementController::Loudspeaker(const QSharedPointer<CSynopticItemController>& item)
{
    return dynamic_cast<CLoudspeakerMuteSoloInterface*>(item.data());
}

bool CSynopticItemsSoloManagementController::MainSolo(const QSharedPointer<CSynopticItemController>& item)
{
    CLoudspeakerMuteSoloInterface* speaker = Loudspeaker(item);
    return speaker != nullptr && speaker->GetMainMuteBlockId() != INVALID_BLOCK_ID &&
           speaker->GetSoloValue(speaker->GetMainMuteBlockId());
}

void CSynopticItemsSoloManagementController::ManageSetSoloChange(OBJECT_BLOCK_ID block_id, bool solo_value,
                                                                 SYNOPTIC_ITEM_UID uid,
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
    const auto target = _Registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    CLoudspeakerMuteSoloInterface* target_audio_comm_controller = Loudspeaker(target);
    CASSERT_OR(target_audio_comm_controller != NULL)
    {
        return;
    }
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return;
    }
    if (block_id != target_audio_comm_controller->GetMainMuteBlockId())
        return;
    QList<int> solo_management_item_uid_list;
    EvaluateMainSoloManagementItemUidList(uid, solo_management_item_uid_list);
    CASSERT_OR(!solo_management_item_uid_list.isEmpty())
    {
        return;
    }
    ManageMainSoloOperation(solo_value, solo_management_item_uid_list);
}

void CSynopticItemsSoloManagementController::EvaluateMainSoloManagementItemUidList(
    SYNOPTIC_ITEM_UID uid, QList<int>& solo_management_item_uid_list)
{
    CASSERT_OR(uid != UNDEFINED_SYNOPTIC_ITEM_UID)
    {
        return;
    }
    ITEM_LIST synoptic_item_controller_list;
    _Registry->GetSynopticItemsControllerByItemType(synoptic_item_controller_list,
                                                    SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    CASSERT_OR(!synoptic_item_controller_list.isEmpty())
    {
        return;
    }
    const auto target_audio_comm_controller =
        _Registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    CASSERT_OR(target_audio_comm_controller != NULL)
    {
        return;
    }
    solo_management_item_uid_list.clear();
    if (!target_audio_comm_controller->GetIsSelected())
    {
        solo_management_item_uid_list.append(uid);
        return;
    }
    for (const auto& tmp_audio_comm_controller : synoptic_item_controller_list)
    {
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        if (tmp_audio_comm_controller->GetIsSelected())
            solo_management_item_uid_list.append(tmp_audio_comm_controller->GetUID());
    }
}

bool CSynopticItemsSoloManagementController::EvaluateFutureSoloManagementStatus(
    bool solo_value, const QList<int>& solo_management_item_uid_list, const ITEM_LIST& synoptic_item_controller_list)
{
    if (solo_value)
        return true;
    CASSERT_OR(!solo_management_item_uid_list.isEmpty())
    {
        return false;
    }
    CASSERT_OR(!synoptic_item_controller_list.isEmpty())
    {
        return false;
    }
    for (const auto& tmp_audio_comm_controller : synoptic_item_controller_list)
    {
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        if (!IsDeviceInvolvedToSoloOperation(tmp_audio_comm_controller->GetUID(), solo_management_item_uid_list) &&
            MainSolo(tmp_audio_comm_controller))
            return true;
    }
    return false;
}

bool CSynopticItemsSoloManagementController::EvaluateFutureSoloManagementStatus(
    bool solo_value, const QSharedPointer<CSynopticItemController>& target,
    const ITEM_LIST& synoptic_item_controller_list)
{
    if (solo_value)
        return true;
    CASSERT_OR(target != NULL)
    {
        return false;
    }
    CASSERT_OR(synoptic_item_controller_list.isEmpty() == false)
    {
        return false;
    }
    for (const auto& tmp_audio_comm_controller : synoptic_item_controller_list)
    {
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        if (!IsDeviceInvolvedToSoloOperation(tmp_audio_comm_controller, target) && MainSolo(tmp_audio_comm_controller))
            return true;
    }
    return false;
}

bool CSynopticItemsSoloManagementController::IsDeviceInvolvedToSoloOperation(
    SYNOPTIC_ITEM_UID uid, const QList<int>& solo_management_item_uid_list)
{
    return solo_management_item_uid_list.contains(uid);
}

bool CSynopticItemsSoloManagementController::IsDeviceInvolvedToSoloOperation(
    const QSharedPointer<CSynopticItemController>& item, const QSharedPointer<CSynopticItemController>& target)
{
    if (item.isNull() || target.isNull())
        return false;
    return item == target || (item->GetIsSelected() && target->GetIsSelected());
}

bool CSynopticItemsSoloManagementController::EvaluateCurrentSoloManagementStatus(
    const ITEM_LIST& synoptic_item_controller_list)
{
    CASSERT_OR(synoptic_item_controller_list.isEmpty() == false)
    {
        return false;
    }
    for (const auto& tmp_audio_comm_controller : synoptic_item_controller_list)
    {
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        if (MainSolo(tmp_audio_comm_controller))
            return true;
    }
    return false;
}

void CSynopticItemsSoloManagementController::ManageMainSoloOperation(bool solo_value,
                                                                     const QList<int>& solo_management_item_uid_list)
{
    ITEM_LIST synoptic_item_controller_list;
    _Registry->GetSynopticItemsControllerByItemType(synoptic_item_controller_list,
                                                    SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    CASSERT_OR(!synoptic_item_controller_list.isEmpty())
    {
        return;
    }
    CASSERT_OR(!solo_management_item_uid_list.isEmpty())
    {
        return;
    }
    // Stored before anything is sent: the mute commands take their origin from it.
    const bool future =
        EvaluateFutureSoloManagementStatus(solo_value, solo_management_item_uid_list, synoptic_item_controller_list);
    _Solo_Management_Status = future;
    for (const auto& tmp_audio_comm_controller : synoptic_item_controller_list)
    {
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        CLoudspeakerMuteSoloInterface* speaker = Loudspeaker(tmp_audio_comm_controller);
        const auto* comm = dynamic_cast<CCommDeviceSynopticItemController*>(tmp_audio_comm_controller.data());
        if (speaker == nullptr || comm == nullptr || !comm->IsDeviceOnLine())
            continue;
        if (comm->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(FAILURE_SIGNAL).constData()) >= 0)
            connect(comm,
                    SIGNAL(SetCommandFailureChanged(OBJECT_TYPE_ID, OBJECT_BLOCK_ID, SYNOPTIC_ITEM_UID,
                                                    KivonDeviceCommunication::UID_COMMAND_PACKET)),
                    this,
                    SLOT(ManageItemMainMuteSetCommandFailureChange(OBJECT_TYPE_ID, OBJECT_BLOCK_ID, SYNOPTIC_ITEM_UID,
                                                                   KivonDeviceCommunication::UID_COMMAND_PACKET)),
                    Qt::UniqueConnection);
        const int block_id = speaker->GetMainMuteBlockId();
        const bool involved =
            IsDeviceInvolvedToSoloOperation(tmp_audio_comm_controller->GetUID(), solo_management_item_uid_list);
        bool solo = false;
        bool mute = false;
        if (future)
        {
            if (!solo_value && !involved)
                continue; // a release that leaves other solos: the others keep their state
            solo = solo_value && involved;
            mute = !solo;
        }
        else
        {
            mute = speaker->GetMuteValue(block_id);
        }
        speaker->ManageSetSolo(block_id, solo, INTERACTION_TYPE::SYSTEM);
        speaker->ManageSetMute(block_id, mute, INTERACTION_TYPE::SYSTEM, false);
    }
}

void CSynopticItemsSoloManagementController::ManageItemMainMuteSetCommandFailureChange(
    OBJECT_TYPE_ID item_object_id, OBJECT_BLOCK_ID item_block_id, SYNOPTIC_ITEM_UID item_uid,
    KivonDeviceCommunication::UID_COMMAND_PACKET packet_unique_id)
{
    CASSERT_OR(item_object_id != MAX_OBJ_TYPE_ID)
    {
        return;
    }
    CASSERT_OR(item_block_id != INVALID_BLOCK_ID)
    {
        return;
    }
    CASSERT_OR(item_uid != UNDEFINED_SYNOPTIC_ITEM_UID)
    {
        return;
    }
    if (item_object_id != MUTE_OBJ_TYPE_ID)
        return;
    CLoudspeakerMuteSoloInterface* tmp_audio_comm_controller =
        Loudspeaker(_Registry->GetSynopticItemControllerByType(item_uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM));
    CASSERT_OR(tmp_audio_comm_controller != NULL)
    {
        return;
    }
    if (item_block_id != tmp_audio_comm_controller->GetMainMuteBlockId())
        return;
    const int origin = tmp_audio_comm_controller->GetMainMuteCommandOrigin(packet_unique_id);
    const bool mute_command_context = origin >= 0;
    CASSERT_OR(mute_command_context)
    {
        return;
    }
    if (origin != ORIGIN_SOLO)
        return;
    _Solo_Management_Status = false;
    _Solo_Management_Rollback_Status = true;
    ManageSoloManagementRollback();
    _Solo_Management_Rollback_Status = false;
}

void CSynopticItemsSoloManagementController::ManageSoloManagementRollback()
{
    ITEM_LIST synoptic_item_controller_list;
    _Registry->GetSynopticItemsControllerByItemType(synoptic_item_controller_list,
                                                    SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    CASSERT_OR(!synoptic_item_controller_list.isEmpty())
    {
        return;
    }
    for (const auto& item : synoptic_item_controller_list)
    {
        CLoudspeakerMuteSoloInterface* tmp_audio_comm_controller = Loudspeaker(item);
        CASSERT_OR(tmp_audio_comm_controller != NULL)
        {
            continue;
        }
        const int block_id = tmp_audio_comm_controller->GetMainMuteBlockId();
        const bool stored = tmp_audio_comm_controller->GetMuteValue(block_id);
        tmp_audio_comm_controller->ManageSetSolo(block_id, false, INTERACTION_TYPE::SYSTEM);
        tmp_audio_comm_controller->ManageSetMute(block_id, stored, INTERACTION_TYPE::SYSTEM, false);
    }
}
