#pragma once

// Items of the project registry's tests: the test loudspeaker with the main mute and solo the
// registry drives, and a network-control unit. Their builders stand in for the families' under
// the class names of two product rows, so the registry's creation path runs unchanged.

#include "common/utils/MessageService.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "sim/models/TestControlUnitItem.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"

#include "device_data_object/model/StringDataObjModel.h"
#include "sim/models/TestLoudspeakerTable.h"

#include <QList>
#include <QMap>

namespace vktest
{
struct MUTE_CALL
{
    int uid;
    int block_id;
    bool value;
    INTERACTION_TYPE interaction;
    bool operator==(const MUTE_CALL& other) const
    {
        return uid == other.uid && block_id == other.block_id && value == other.value &&
               interaction == other.interaction;
    }
};

// Every mute and solo the registry sends, in order, across all test loudspeakers.
inline QList<MUTE_CALL>& MuteCalls()
{
    static QList<MUTE_CALL> calls;
    return calls;
}
inline QList<MUTE_CALL>& SoloCalls()
{
    static QList<MUTE_CALL> calls;
    return calls;
}

class CRegistryTestSpeaker : public CTestLoudspeakerSynopticItemController, public CLoudspeakerMuteSoloInterface
{
    Q_OBJECT

public:
    CRegistryTestSpeaker()
        : CTestLoudspeakerSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create())
    {
    }

    void SetOnLine(bool on_line)
    {
        GetCommModel()->SetKivonControlStatus(on_line ? ControlInterface::CONTROL_ITEM_ONLINE
                                                      : ControlInterface::CONTROL_ITEM_DISCONNECTED);
        GetCommModel()->SetDeviceConnected(on_line);
    }
    void SetStoredMute(bool mute)
    {
        GetGeneralDataObjectListController().SetStatus(MUTE_OBJ_TYPE_ID, MAIN_BLOCK, mute ? 1 : 0);
    }

    int GetMainMuteBlockId() const override { return MAIN_BLOCK; }
    bool GetMuteValue(int) const override { return GetMainMute(); }
    bool GetSoloValue(int block_id) const override { return _Solo.value(block_id, false); }
    void ManageSetMute(int block_id, bool value, INTERACTION_TYPE interaction, bool) override
    {
        MuteCalls().append(MUTE_CALL{GetUID(), block_id, value, interaction});
        // Origins as the loudspeaker family chooses them.
        const auto* solo = CSoloManagementStatusInterface::Registered();
        int origin = 1;
        if (CGlobalSettingsController::GetInstance()->GetGlobalMute())
            origin = 3;
        else if (solo != nullptr && solo->GetSoloManagementRollbackStatus())
            origin = 5;
        else if (solo != nullptr && solo->GetSoloManagementStatus())
            origin = 4;
        _Last_Origin = origin;
        if (origin == 1 || origin == 5)
            SetStoredMute(value);
        emit ManageSetMuteChanged(block_id, value, GetUID(), interaction);
    }
    void ManageSetSolo(int block_id, bool solo, INTERACTION_TYPE interaction) override
    {
        SoloCalls().append(MUTE_CALL{GetUID(), block_id, solo, interaction});
        _Solo.insert(block_id, solo);
        emit ManageSetSoloChanged(block_id, solo, GetUID(), interaction);
    }
    int GetMainMuteCommandOrigin(unsigned long long packet_unique_id) const override
    {
        return packet_unique_id == PENDING_PACKET ? _Last_Origin : -1;
    }
    // The device refuses the last main-mute command.
    void RefuseLastMute() { emit SetCommandFailureChanged(MUTE_OBJ_TYPE_ID, MAIN_BLOCK, GetUID(), PENDING_PACKET); }
    int LastOrigin() const { return _Last_Origin; }

    static constexpr unsigned long long PENDING_PACKET = 77;

signals:
    void ManageSetMuteChanged(OBJECT_BLOCK_ID block_id, bool mute_value, SYNOPTIC_ITEM_UID uid,
                              INTERACTION_TYPE interaction_type);
    void ManageSetSoloChanged(OBJECT_BLOCK_ID block_id, bool solo_value, SYNOPTIC_ITEM_UID uid,
                              INTERACTION_TYPE interaction_type);
    void SetCommandFailureChanged(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id, SYNOPTIC_ITEM_UID uid,
                                  KivonDeviceCommunication::UID_COMMAND_PACKET packet_unique_id);

private:
    QMap<int, bool> _Solo;
    int _Last_Origin = -1;
};

class CRegistryTestControl : public vksim::CTestControlUnitItem, public CKivonControlStatusInterface
{
    Q_OBJECT

public:
    bool IsKivonControlOperationInProgress() const override { return operation; }
    int GetSynopticItemDiscoveryStatus() const override { return discovery; }
    bool operation = false;
    int discovery = 1;
};

// A loudspeaker that also reports its NFC tags (own 98, slaves 96 and 97) and IR neighbours (above
// 176, left 177, right 178, below 179).
class CRegistryTestNeighbour : public CRegistryTestSpeaker
{
    Q_OBJECT

public:
    void InitializeObjectData() override
    {
        CRegistryTestSpeaker::InitializeObjectData();
        static const QVector<ConfigurationRecord> table = []
        {
            QVector<ConfigurationRecord> rows = TestLoudspeakerTable();
            const auto text = [] { return CStringDataObjModel(QString(), 32); };
            int id = 0;
            for (const int block_type : {98, 96, 97})
                rows.append(ConfigurationRecord(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(block_type),
                                                NFC_UID_OBJ_TYPE_ID, id++, text(), false, true, NO_LOCK_CONTEXT));
            id = 0;
            for (const int block_type : {176, 177, 178, 179})
                rows.append(ConfigurationRecord(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(block_type),
                                                IR_UID_OBJ_TYPE_ID, id++, text(), false, true, NO_LOCK_CONTEXT));
            return rows;
        }();
        SetDataBaseTable(table.constData(), static_cast<unsigned long>(table.size()));
    }
    void SetNfc(const QString& own, const QString& first, const QString& second)
    {
        SetNfcUidValue(own, GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(98)));
        SetNfcUidValue(first, GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(96)));
        SetNfcUidValue(second, GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(97)));
    }
    void SetIr(const QString& above, const QString& left, const QString& right, const QString& below)
    {
        const QString values[4] = {above, left, right, below};
        for (int i = 0; i < 4; ++i)
            SetIRUidValue(values[i], GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(176 + i)));
    }
};

// A loudspeaker of the coupled family.
class CRegistryTestCoupled : public CRegistryTestSpeaker, public CHalvoriCoupledInterface
{
    Q_OBJECT

public:
    void SetCoupledStatus(bool status) override
    {
        coupled = status;
        emit CoupledStatusChanged(GetUID());
    }
    bool coupled = false;

signals:
    void CoupledStatusChanged(SYNOPTIC_ITEM_UID uid);
};

// Answers every question as told and records what was shown.
class CScriptedMessages : public CMessageServiceInterface
{
public:
    int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool) override
    {
        shown.append(qMakePair(static_cast<int>(type), text));
        return answer;
    }
    int answer = 1;
    QList<QPair<int, QString>> shown;
};

// Product rows whose families the tests stand in for.
inline constexpr SYNOPTIC_ITEM_PRODUCT SPEAKER_PRODUCT = ZYO_L546;
inline constexpr SYNOPTIC_ITEM_PRODUCT SECOND_SPEAKER_PRODUCT = ZYO_L3952;

inline void RegisterTestBuilders()
{
    const ProductItemCreators::BUILDER speaker = [](int uid, SYNOPTIC_ITEM_PRODUCT product)
    {
        auto item = QSharedPointer<CRegistryTestSpeaker>::create();
        item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        return item.staticCast<CSynopticItemController>();
    };
    ProductItemCreators::RegisterBuilder("CZYOL546SynopticItemController", speaker);
    ProductItemCreators::RegisterBuilder("CZYOL3952SynopticItemController",
                                         [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                         {
                                             auto item = QSharedPointer<CRegistryTestNeighbour>::create();
                                             item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                             return item.staticCast<CSynopticItemController>();
                                         });
    ProductItemCreators::RegisterBuilder("CHalvoriSynopticItemController",
                                         [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                         {
                                             auto item = QSharedPointer<CRegistryTestCoupled>::create();
                                             item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                             return item.staticCast<CSynopticItemController>();
                                         });
    ProductItemCreators::RegisterBuilder("CControl5SynopticItemController",
                                         [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                         {
                                             auto item = QSharedPointer<CRegistryTestControl>::create();
                                             item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                             return item.staticCast<CSynopticItemController>();
                                         });
}

inline void UnregisterTestBuilders()
{
    for (const char* name : {"CZYOL546SynopticItemController", "CZYOL3952SynopticItemController",
                             "CHalvoriSynopticItemController", "CControl5SynopticItemController"})
        ProductItemCreators::RegisterBuilder(name, ProductItemCreators::BUILDER());
}
}
