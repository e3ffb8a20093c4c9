#pragma once

#include "device_data_object/model/DataObjectTypes.h"
#include "items/model/SynopticItemTypes.h"
#include "kivon/KivonDeviceCommunication.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class CSynopticItemsController;
class CSynopticItemController;

// The solo of loudspeakers' main blocks across the project: soloing a loudspeaker (or the
// selected ones, when it is selected) unmutes them and mutes every other loudspeaker on line;
// releasing the last solo gives every loudspeaker its stored mute back. A refused mute command
// of a solo rolls every loudspeaker back. Event-loop thread.
class CSynopticItemsSoloManagementController : public QObject, public CSoloManagementStatusInterface
{
    Q_OBJECT

public:
    using ITEM_LIST = QList<QSharedPointer<CSynopticItemController>>;

    explicit CSynopticItemsSoloManagementController(CSynopticItemsController* registry);
    ~CSynopticItemsSoloManagementController() override;

    bool GetSoloManagementStatus() const override { return _Solo_Management_Status; }
    bool GetSoloManagementRollbackStatus() const override { return _Solo_Management_Rollback_Status; }

    void ManageMainSoloOperation(bool solo_value, const QList<int>& solo_management_item_uid_list);
    void EvaluateMainSoloManagementItemUidList(SYNOPTIC_ITEM_UID uid, QList<int>& solo_management_item_uid_list);
    bool EvaluateFutureSoloManagementStatus(bool solo_value, const QList<int>& solo_management_item_uid_list,
                                            const ITEM_LIST& synoptic_item_controller_list);
    bool EvaluateFutureSoloManagementStatus(bool solo_value, const QSharedPointer<CSynopticItemController>& target,
                                            const ITEM_LIST& synoptic_item_controller_list);
    static bool IsDeviceInvolvedToSoloOperation(SYNOPTIC_ITEM_UID uid, const QList<int>& solo_management_item_uid_list);
    static bool IsDeviceInvolvedToSoloOperation(const QSharedPointer<CSynopticItemController>& item,
                                                const QSharedPointer<CSynopticItemController>& target);
    bool EvaluateCurrentSoloManagementStatus(const ITEM_LIST& synoptic_item_controller_list);

public slots:
    void ManageSetSoloChange(OBJECT_BLOCK_ID block_id, bool solo_value, SYNOPTIC_ITEM_UID uid,
                             INTERACTION_TYPE interaction_type);
    void ManageItemMainMuteSetCommandFailureChange(OBJECT_TYPE_ID item_object_id, OBJECT_BLOCK_ID item_block_id,
                                                   SYNOPTIC_ITEM_UID item_uid,
                                                   KivonDeviceCommunication::UID_COMMAND_PACKET packet_unique_id);
    void ManageSoloManagementRollback();

private:
    static CLoudspeakerMuteSoloInterface* Loudspeaker(const QSharedPointer<CSynopticItemController>& item);
    // The main solo of a loudspeaker; false when it has no main block.
    static bool MainSolo(const QSharedPointer<CSynopticItemController>& item);

    CSynopticItemsController* const _Registry;
    bool _Solo_Management_Status = false;
    bool _Solo_Management_Rollback_Status = false;
};
