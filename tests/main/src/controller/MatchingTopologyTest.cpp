// The matching topologies without links: nodes, control nodes (placement, identity lookups, the
// pairing of their children, aggregated status, groupings) and the matching database.
#include "main/src/controller/MatchingControllerAdv.h"
#include "main/src/controller/MatchingItemData.h"

#include "communication_data/DeviceInfoBase.h"

#include "tests/support/AssertExpectation.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{
using MODEL = CItemDataBaseController::MODEL;
using NET = CItemDataKivonControlController;
using DANTE = CItemDataDanteControlController;
constexpr SYNOPTIC_ITEM_PRODUCT SPEAKER = ZYO_L546;
constexpr SYNOPTIC_ITEM_PRODUCT OTHER = ZYO_L3952;

MODEL Device(SYNOPTIC_ITEM_PRODUCT product, const QString& mcu = QString(), int logic = 0,
             const QString& ip = QString())
{
    MODEL model = MODEL::create();
    model->product = product;
    model->mcu_id = mcu;
    model->logic_id = logic;
    model->ip_address = ip;
    return model;
}

QList<unsigned long> Slaves(const NET& control, unsigned long subnet)
{
    QList<unsigned long> slaves;
    for (const auto& item : control.GetItemsBySubnetId(subnet))
        slaves.append(item->GetSlaveInformation());
    return slaves;
}

QStringList Names(const QList<KIVON_DEVICE_ITEM_DATA>& devices)
{
    QStringList names;
    for (const auto& item : devices)
        names.append(item->GetName());
    return names;
}

MODEL Named(const QString& name, SYNOPTIC_ITEM_PRODUCT product = SPEAKER)
{
    MODEL model = Device(product);
    model->name = name;
    return model;
}
}

TEST(MatchingNode, UidsComeFromOneCounterAndOverwriteTheModels)
{
    MODEL shared = MODEL::create();
    shared->uid = 5;
    CItemDataKivonDeviceController first(shared);
    const ITEM_DATA_UID first_uid = first.GetUid();
    EXPECT_NE(first_uid, 5u);
    CItemDataUSBDeviceController second(shared);
    EXPECT_GT(second.GetUid(), first_uid);
    EXPECT_EQ(first.GetUid(), second.GetUid()); // the last node built on a model names it
    const NET control;
    EXPECT_GT(control.GetUid(), second.GetUid());
}

TEST(MatchingNode, ADefaultNodeSavesUndefinedIdsAsMinusOneAndIsAlwaysChangedUntilItsCrcIsStored)
{
    CItemDataKivonDeviceController node;
    QJsonObject json;
    node.SaveToJSon(json, true);
    for (const char* key : {"communication_id", "control_id", "subnet_id", "slave_id", "uid", "product"})
        EXPECT_EQ(json.value(key).toInt(0), -1) << key;
    EXPECT_EQ(json.value("device_info_type").toInt(), 7);
    EXPECT_FALSE(json.value("matched_status").toBool(true));
    EXPECT_EQ(json.size(), 16);

    EXPECT_TRUE(node.GetDataChangedStatus(false));
    node.SetInternalCrc(node.CalculateOwnCrc());
    EXPECT_FALSE(node.GetDataChangedStatus(false));
    node.SetMCUId("0A0B"); // not part of the saved form
    node.SetFirmwareVer("fw", "1.2", 1);
    EXPECT_FALSE(node.GetDataChangedStatus(false));
    node.SetLogicId(7);
    EXPECT_TRUE(node.GetDataChangedStatus(false));

    const QString dump = node.DumpInformation();
    EXPECT_TRUE(dump.contains(" Uid: " + QString::number(node.GetUid()) + " Name: "));
    EXPECT_TRUE(dump.contains(" Control Uid: 18446744073709551615"));
    EXPECT_TRUE(dump.contains(" Matched Status: Unmatched Locked Status: Unlocked CRC: "));
}

TEST(MatchingNode, CopyDataKeepsTheTargetsOwnFieldsAndTakesTheRest)
{
    CItemDataKivonDeviceController source(Device(SPEAKER, "AB", 3, "10.0.0.1"));
    source.SetNfcUidValue("n1", 20);
    source.SetNfcUidValue("n2", 20);
    source.SetConnectedStatus(ITEM_DATA_CONNECTED);
    source.SetControlUid(4);
    source.SetMatchedItemUid(99);
    MODEL target = MODEL::create();
    target->uid = 77;
    target->control_uid = 9;
    target->collapsed_status = true;
    source.CopyData(target);
    EXPECT_EQ(target->uid, 77u);
    EXPECT_EQ(target->control_uid, 9u);
    EXPECT_TRUE(target->collapsed_status);
    EXPECT_EQ(target->connected_status, ITEM_DATA_CONNECTION_UNDEF);
    EXPECT_EQ(target->matched_item_uid, 99u);
    EXPECT_EQ(target->mcu_id, "AB");
    ASSERT_EQ(target->nfc_uids.size(), 2);
    EXPECT_EQ(source.GetNfcUidValue(20), "n1"); // the first record of a block
    EXPECT_TRUE(source.GetNfcUidValue(21).isEmpty());
}

TEST(MatchingControl, APlaceTakenRenumbersTheSubnet)
{
    NET network;
    for (const char* name : {"P", "Q", "R"})
        network.AddKivonDevice(2, network.GetItemsBySubnetId(2).size() + 1, Named(name));
    network.AddKivonDevice(2, 2, Named("N"));
    EXPECT_EQ(Names(network.GetItemsBySubnetId(2).values()), QStringList({"P", "Q", "N", "R"}));
    EXPECT_EQ(Slaves(network, 2), QList<unsigned long>({1, 2, 3, 4}));
    network.AddKivonDevice(2, 9, Named("Free"));
    EXPECT_EQ(Slaves(network, 2), QList<unsigned long>({1, 2, 3, 4, 9}));

    DANTE dante;
    for (const char* name : {"P", "Q", "R"})
        dante.AddKivonDevice(Named(name));
    dante.InsertKivonDevice(0, 1, Named("N"));
    EXPECT_EQ(Names(dante.GetKivonDevices()), QStringList({"P", "N", "Q", "R"}));
    QList<unsigned long> slaves;
    for (const auto& item : dante.GetKivonDevices())
        slaves.append(item->GetSlaveInformation());
    EXPECT_EQ(slaves, QList<unsigned long>({0, 1, 2, 3}));
}

TEST(MatchingControl, IdentityLookupTakesMcuThenLogicIdThenRouting)
{
    NET control;
    const auto a = control.AddKivonDevice(0, 1, Device(SPEAKER, "M1", 5));
    const auto b = control.AddKivonDevice(0, 2, Device(SPEAKER, "M2", 5));
    const auto c = control.AddKivonDevice(1, 1, Device(SPEAKER, "M2"));
    control.AddKivonDevice(1, 2, Device(OTHER, "M1"));
    struct CASE
    {
        unsigned long subnet, slave;
        int logic;
        const char* mcu;
        SYNOPTIC_ITEM_PRODUCT product;
        KIVON_DEVICE_ITEM_DATA expected;
        NET::FIND_ITEM_MODE mode;
        int candidates;
    };
    const CASE cases[] = {
        {7, 7, 0, "M1", SPEAKER, a, NET::MCU_ID_FIND_MODE, 1},        // one of the product: wherever it is
        {1, 1, 0, "M2", SPEAKER, c, NET::MCU_ID_FIND_MODE, 2},        // two: the routing breaks the tie
        {7, 7, 0, "M2", SPEAKER, nullptr, NET::ROUTING_FIND_MODE, 2}, // two, neither there
        {0, 2, 5, "", SPEAKER, b, NET::LOGIC_ID_FIND_MODE, 2},
        {0, 1, 0, "", SPEAKER, a, NET::ROUTING_FIND_MODE, -1},
        {1, 2, 0, "", SPEAKER, nullptr, NET::ROUTING_FIND_MODE, -1}, // another product at that place
    };
    for (const CASE& test : cases)
    {
        NET::FIND_ITEM_MODE mode = NET::ROUTING_FIND_MODE;
        QList<KIVON_DEVICE_ITEM_DATA> candidates{a, a, a};
        const auto found = control.FindKivonItemDevice(test.product, test.subnet, test.slave, test.logic, test.mcu,
                                                       &mode, &candidates);
        EXPECT_EQ(found, test.expected) << test.mcu << " " << test.subnet << "." << test.slave;
        EXPECT_EQ(mode, test.mode) << test.mcu;
        EXPECT_EQ(candidates.size(), test.candidates == -1 ? 3 : test.candidates) << test.mcu;
    }
}

// Project children paired with the detected children of the control they are matched to.
TEST(MatchingControl, ChildrenPairByIdentityWithRoutingOnlyBreakingTiesAndNeverTwiceOneDevice)
{
    struct CHILD
    {
        unsigned long subnet, slave;
        const char* mcu;
        int logic;
    };
    struct CASE
    {
        const char* name;
        std::vector<CHILD> project;
        std::vector<CHILD> detected;
        // per project child: index of its detected partner, -1 released
        std::vector<int> expected;
    };
    const CASE cases[] = {
        {"same routing, device unknown to the project", {{0, 1, "", 0}}, {{0, 1, "D1", 0}}, {0}},
        {"moved device found by its MCU id", {{0, 1, "D1", 0}}, {{0, 5, "D1", 0}}, {0}},
        {"MCU id unknown to the detected control", {{0, 1, "XX", 0}}, {{0, 1, "D1", 0}}, {-1}},
        {"another project child claims the device's identity",
         {{0, 1, "", 0}, {0, 2, "D1", 0}},
         {{0, 1, "D1", 0}},
         {-1, 0}},
        {"two project children with one MCU id: the one at the device's place",
         {{0, 1, "D1", 0}, {0, 3, "D1", 0}},
         {{0, 3, "D1", 0}},
         {-1, 0}},
        // The first child takes the device by its MCU id (and its logic id with it); the second
        // reaches it by that logic id, and its look-back finds only the first: the device stays
        // with the first.
        {"a device taken earlier in the walk is not taken again",
         {{0, 1, "M", 0}, {0, 2, "", 7}},
         {{0, 2, "M", 7}},
         {0, -1}},
    };
    for (const CASE& test : cases)
    {
        auto project = QSharedPointer<NET>::create();
        auto detected = QSharedPointer<NET>::create();
        QList<KIVON_DEVICE_ITEM_DATA> p;
        QList<KIVON_DEVICE_ITEM_DATA> d;
        for (const CHILD& child : test.project)
            p.append(project->AddKivonDevice(child.subnet, child.slave, Device(SPEAKER, child.mcu, child.logic)));
        for (const CHILD& child : test.detected)
            d.append(detected->AddKivonDevice(child.subnet, child.slave, Device(SPEAKER, child.mcu, child.logic)));
        project->RefreshChildsMatch(detected);
        QMap<ITEM_DATA_UID, int> holders;
        for (int index = 0; index < p.size(); ++index)
        {
            const int expected = test.expected[static_cast<size_t>(index)];
            if (expected == -1)
            {
                EXPECT_FALSE(p[index]->IsMatched(false)) << test.name << " child " << index;
                continue;
            }
            EXPECT_EQ(p[index]->GetMatchedItemUid(), d[expected]->GetUid()) << test.name << " child " << index;
            EXPECT_EQ(d[expected]->GetMatchedItemUid(), p[index]->GetUid()) << test.name;
            EXPECT_EQ(p[index]->GetMCUId(), d[expected]->GetMCUId()) << test.name; // the device's identity
        }
        for (const auto& child : p)
        {
            if (child->IsMatched(false))
                ++holders[child->GetMatchedItemUid()];
        }
        for (int count : holders)
            EXPECT_EQ(count, 1) << test.name;
    }
}

TEST(MatchingControl, StatusOverTheChildren)
{
    NET control;
    const auto a = control.AddKivonDevice(0, 1, Device(SPEAKER));
    const auto b = control.AddKivonDevice(0, 2, Device(SPEAKER));
    EXPECT_EQ(control.GetConnectedStatus(true), ITEM_DATA_CONNECTION_UNDEF);
    control.SetConnectedStatus(ITEM_DATA_CONNECTED);
    a->SetConnectedStatus(ITEM_DATA_CONNECTED);
    EXPECT_EQ(control.GetConnectedStatus(true), ITEM_DATA_CONNECTED); // an undefined child counts as connected
    b->SetConnectedStatus(ITEM_DATA_DISCONNECTED);
    EXPECT_EQ(control.GetConnectedStatus(true), ITEM_DATA_DISCONNECTED);
    control.SetConnectedStatus(ITEM_DATA_DISCONNECTED);
    EXPECT_EQ(a->GetConnectedStatus(false), ITEM_DATA_DISCONNECTED);

    EXPECT_FALSE(control.IsMatched(true));
    control.SetMatchedItemUid(1);
    a->SetMatchedItemUid(2);
    EXPECT_FALSE(control.IsMatched(true));
    b->SetMatchedItemUid(3);
    EXPECT_TRUE(control.IsMatched(true));
    control.SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
    EXPECT_FALSE(a->IsMatched(false));

    control.SetMatchingInProgress(true, false);
    EXPECT_FALSE(control.IsMatchingInProgress(true));
    control.SaveInternalCrc();
    EXPECT_FALSE(control.GetDataChangedStatus(true));
    b->SetSlaveInformation(7);
    EXPECT_TRUE(control.GetDataChangedStatus(true));
}

TEST(MatchingControl, DanteRoutingIsTakenWhenCompleteAndFreeOfClashes)
{
    struct CASE
    {
        std::vector<std::pair<unsigned long, unsigned long>> reported;
        std::vector<std::pair<unsigned long, unsigned long>> placed;
    };
    const unsigned long NONE = UNDEFINED_CONTROL_ROUTING_ID;
    const CASE cases[] = {
        {{{0, 1}, {0, 2}, {1, 1}}, {{0, 1}, {0, 2}, {1, 1}}},
        {{{0, 1}, {0, 1}, {3, 3}}, {{0, 0}, {0, 1}, {0, 2}}},
        {{{0, 1}, {0, NONE}, {3, 3}}, {{0, 0}, {0, 1}, {0, 2}}},
        {{{10, 1}}, {{10, 1}}},
    };
    for (const CASE& test : cases)
    {
        DANTE dante;
        QList<KIVON_DEVICE_ITEM_DATA> devices;
        for (size_t index = 0; index < test.reported.size(); ++index)
            devices.append(dante.AddKivonDevice(Device(SPEAKER)));
        for (size_t index = 0; index < test.reported.size(); ++index)
        {
            devices[static_cast<int>(index)]->SetSubnetInformation(test.reported[index].first);
            devices[static_cast<int>(index)]->SetSlaveInformation(test.reported[index].second);
        }
        dante.ValidateID();
        for (size_t index = 0; index < test.placed.size(); ++index)
        {
            const auto& place = test.placed[index];
            EXPECT_EQ(dante.FindKivonItemDeviceByRouting(place.first, place.second), devices[static_cast<int>(index)])
                << index;
            EXPECT_EQ(devices[static_cast<int>(index)]->GetSlaveInformation(), place.second);
        }
        EXPECT_EQ(dante.GetKivonDevices().size(), static_cast<int>(test.placed.size()));
    }
}

// NFC chains and IR columns read from the devices; pairing data that loop end the walk.
TEST(MatchingControl, NfcChainsAndIrColumnsEndAtADeviceAlreadyWalked)
{
    // A device's blocks come from its identification requests.
    struct CPairingDevice : CItemDataKivonDeviceController
    {
        explicit CPairingDevice(MODEL model) : CItemDataKivonDeviceController(std::move(model))
        {
            for (int type : {96, 97, 98})
                _Requested_Blocks.insert(type, 20 + type - 96);
            for (int type : {176, 177, 178, 179})
                _Requested_Blocks.insert(type, 30 + type - 176);
        }
    };
    const QString zeros(24, QLatin1Char('0'));
    const auto device = [](const QString& mcu)
    {
        MODEL model = Device(SPEAKER, mcu);
        return QSharedPointer<CPairingDevice>::create(model).staticCast<CItemDataKivonDeviceController>();
    };
    NET control;
    // A names B as its follower, B names A: a ring reached from head H.
    const auto h = device("H");
    const auto a = device("A");
    const auto b = device("B");
    h->SetNfcUidValue("ta", 20);
    a->SetNfcUidValue("ta", 22);
    a->SetNfcUidValue("tb", 20);
    b->SetNfcUidValue("tb", 22);
    b->SetNfcUidValue("ta", 20);
    ITEM_DATA_SUBNET_MAP groups;
    control.GroupByNfcAlgorithm({h, a, b}, groups);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(Names(groups[0].values()).size(), 3); // B, A, H once each

    // Two columns; the bottom of the left one points back at its top.
    const auto top_left = device("TL");
    const auto bottom_left = device("BL");
    const auto top_right = device("TR");
    top_left->SetIRUidValue(zeros, 30);
    top_left->SetIRUidValue(zeros, 31);
    top_left->SetIRUidValue("TR", 32);
    top_left->SetIRUidValue("BL", 33);
    bottom_left->SetIRUidValue("TL", 33);
    top_right->SetIRUidValue(zeros, 30);
    top_right->SetIRUidValue(zeros, 32);
    top_right->SetIRUidValue(zeros, 33);
    control.GroupByIRAlgorithm({top_right, bottom_left, top_left}, groups);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].value(0), top_left);
    EXPECT_EQ(groups[0].value(1), bottom_left);
    EXPECT_EQ(groups[0].size(), 2);
    EXPECT_EQ(groups[1].value(0), top_right);
}

// ---- the database

TEST(MatchingDataBase, LookupsWalkTopLevelNodesInOrder)
{
    CMatchignItemDataBase data_base;
    EXPECT_TRUE(data_base.IsEmpty());
    EXPECT_TRUE(data_base.IsMatched(DETECTED_TOPOLOGY));
    const auto software = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5));
    EXPECT_TRUE(data_base.IsEmpty()); // one side only
    const auto detected = data_base.AddUsbControl(DETECTED_TOPOLOGY, Device(SPEAKER));
    EXPECT_FALSE(data_base.IsEmpty());
    MATCHING_ITEMS_TOPOLOGY found = MAX_TOPOLOGY;
    EXPECT_EQ(data_base.GetDeviceByUid(MAX_TOPOLOGY, detected->GetUid(), &found), detected);
    EXPECT_EQ(found, DETECTED_TOPOLOGY);
    const auto child = software.staticCast<NET>()->AddKivonDevice(0, 1, Device(SPEAKER));
    found = MAX_TOPOLOGY;
    EXPECT_EQ(data_base.GetDeviceByUid(MAX_TOPOLOGY, child->GetUid(), &found), nullptr);
    EXPECT_EQ(found, MAX_TOPOLOGY);
    EXPECT_TRUE(data_base.IsConnected(SOFTWARE_TOPOLOGY)); // undefined counts as connected
}

TEST(MatchingDataBase, FindDeviceChoosesItsRuleByTheNodesEndpointKind)
{
    CMatchignItemDataBase data_base;
    const auto add = [&](int type, SYNOPTIC_ITEM_PRODUCT product, const QString& ip, const QString& serial,
                         const QString& mcu, int logic)
    {
        MODEL model = Device(product, mcu, logic, ip);
        model->device_info_type = type;
        model->usb_serial_number = serial;
        return data_base.AddUsbControl(DETECTED_TOPOLOGY, model);
    };
    const auto eth = add(DeviceInfoBase::KIVON_ETH_CONTROL, CONTROL_5, "10.0.0.2", "", "", 0);
    const auto usb3 = add(DeviceInfoBase::KIVON_USB_CONTROL, CONTROL_3, "1.1.1.1", "", "", 0);
    const auto paired = add(DeviceInfoBase::KIVON_USB_DEVICE, SPEAKER, "", "S1", "M1", 4);
    const auto free = add(DeviceInfoBase::KIVON_USB_DEVICE, SPEAKER, "", "S1", "M1", 4);
    paired->SetMatchedItemUid(1);
    struct CASE
    {
        SYNOPTIC_ITEM_PRODUCT product;
        const char* ip;
        const char* serial;
        bool unmatched;
        int logic;
        const char* mcu;
        ITEM_DATA expected;
    };
    const CASE cases[] = {
        {CONTROL_5, "10.0.0.2", "", true, 0, "", eth},
        {CONTROL_5, "10.0.0.3", "", true, 0, "", nullptr},
        {CONTROL_3, "9.9.9.9", "", true, 0, "", usb3}, // a CONTROL 3 on USB has no address of its own
        {SPEAKER, "", "", false, 0, "M1", paired},
        {SPEAKER, "", "", true, 0, "M1", free},      // a paired node is passed over
        {SPEAKER, "", "S1", true, 4, "M9", nullptr}, // an MCU id never falls back
        {SPEAKER, "", "S9", true, 4, "", free},
        {SPEAKER, "", "S1", true, 0, "", free},
    };
    for (const CASE& test : cases)
        EXPECT_EQ(data_base.FindDevice(DETECTED_TOPOLOGY, test.product, 0, test.ip, test.serial, test.unmatched,
                                       test.logic, test.mcu),
                  test.expected)
            << test.ip << test.serial << test.mcu;
}

TEST(MatchingDataBase, CopiedControlsTakeTheControlUidAfterTheHighestDefinedOne)
{
    struct CASE
    {
        std::vector<unsigned long> control_uids;
        unsigned long next;
    };
    const unsigned long NONE = ~0ul;
    const CASE cases[] = {{{}, 0}, {{0, 3}, 4}, {{5, NONE}, 6}, {{NONE}, 0}, {{NONE, 2}, 3}};
    for (const CASE& test : cases)
    {
        CMatchignItemDataBase data_base;
        for (unsigned long control_uid : test.control_uids)
            data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5))->SetControlUid(control_uid);
        EXPECT_EQ(data_base.GetNextKivonControlUid(SOFTWARE_TOPOLOGY), test.next);
    }

    CMatchignItemDataBase data_base;
    const auto first = data_base.AddKivonControl(DETECTED_TOPOLOGY, Device(CONTROL_5));
    const auto second = data_base.AddDanteControl(DETECTED_TOPOLOGY, Device(CONTROL_DANTE));
    first.staticCast<NET>()->AddKivonDevice(0, 1, Device(SPEAKER));
    data_base.CopyData(DETECTED_TOPOLOGY, SOFTWARE_TOPOLOGY, ITEM_DATA_TYPE::KIVON_CONTROL_ITEM);
    data_base.CopyData(DETECTED_TOPOLOGY, SOFTWARE_TOPOLOGY, ITEM_DATA_TYPE::DANTE_CONTROL_ITEM);
    const auto copies = data_base.GetDevicesByTopology(SOFTWARE_TOPOLOGY);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetControlUid(), 0u);
    EXPECT_EQ(copies[1]->GetControlUid(), 1u);
    EXPECT_EQ(copies[0]->GetMatchedItemUid(), first->GetUid());
    EXPECT_EQ(first->GetMatchedItemUid(), copies[0]->GetUid());
    EXPECT_EQ(copies[0].staticCast<NET>()->GetNumDevice(), 1);
    EXPECT_NE(copies[0].staticCast<NET>()->GetKivonDevices()[0]->GetUid(),
              first.staticCast<NET>()->GetKivonDevices()[0]->GetUid());
    (void)second;
}

TEST(MatchingDataBase, MatchItemsLeavesFormerPartnersUnpairedAndTakesTheAddress)
{
    CMatchignItemDataBase data_base;
    MODEL eth = Device(CONTROL_5, "", 0, "10.0.0.9");
    eth->mac_address = "02:00:00:00:00:09";
    const auto d1 = data_base.AddKivonControl(DETECTED_TOPOLOGY, eth);
    const auto d2 = data_base.AddKivonControl(DETECTED_TOPOLOGY, Device(CONTROL_5));
    const auto p1 = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5));
    const auto p2 = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5));
    data_base.MatchItems(d1->GetUid(), p1->GetUid());
    data_base.MatchItems(d2->GetUid(), p2->GetUid());
    data_base.MatchItems(d1->GetUid(), p2->GetUid());
    EXPECT_FALSE(p1->IsMatched(false));
    EXPECT_FALSE(d2->IsMatched(false));
    EXPECT_EQ(p2->GetMatchedItemUid(), d1->GetUid());
    EXPECT_EQ(d1->GetMatchedItemUid(), p2->GetUid());
    EXPECT_EQ(p2->GetIpAddress(), "10.0.0.9");
    EXPECT_EQ(p2->GetMacAdress(), "02:00:00:00:00:09");
}

TEST(MatchingDataBase, StoredCrcOpensARunAndTellsProjectChanges)
{
    CMatchignItemDataBaseInstanceTracker tracker;
    CMatchignItemDataBase* data_base = tracker.DataBase();
    const auto control = data_base->AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5));
    const auto child = control.staticCast<NET>()->AddKivonDevice(0, 1, Device(SPEAKER));
    EXPECT_TRUE(data_base->IsCrcNotInitialized());
    data_base->StoreCrc(SOFTWARE_TOPOLOGY);
    EXPECT_FALSE(data_base->IsCrcNotInitialized());
    EXPECT_FALSE(data_base->IsProjectChanged());
    child->SetLogicId(12);
    EXPECT_TRUE(data_base->IsProjectChanged());

    tracker.StoreInstance();
    tracker.StoreInstance();
    tracker.Undo();
    tracker.Undo();
    EXPECT_EQ(data_base->NumDevice(SOFTWARE_TOPOLOGY), 0);
    tracker.Redo();
    EXPECT_EQ(data_base->NumDevice(SOFTWARE_TOPOLOGY), 1);
    EXPECT_NE(data_base->GetDevicesByTopology(SOFTWARE_TOPOLOGY)[0]->GetUid(), control->GetUid());
    EXPECT_TRUE(data_base->IsCrcNotInitialized()); // a restored copy has no CRC
    tracker.Clear();
    EXPECT_EQ(tracker.HistorySize(), 0);
}

// The set-up record of the coupled loudspeaker series: result byte, device number in bits 2 to 5
// of byte 1, model code in byte 3. Records that do not fit change nothing.
TEST(MatchingNode, SetupRecordsGiveProductAndCoupling)
{
    struct CASE
    {
        std::vector<uint8_t> record;
        SYNOPTIC_ITEM_PRODUCT product;
        bool coupled;
    };
    const CASE cases[] = {
        {{1, 0x0C, 0, 5}, HALVORI_HV3, true},  // three devices: coupled
        {{1, 0x08, 0, 5}, HALVORI_HV3, false}, // two
        {{1, 0x0C, 0, 1}, HALVORI_HV3, true},  // bit 2 of the code carries no model
        {{1, 0x0C, 0, 10}, HALVORI_HV8R, true},
        {{1, 0x00, 0, 5}, HALVORI_KIVON, false},  // no device
        {{1, 0x0C, 0, 12}, HALVORI_KIVON, false}, // a code outside the table
        {{0, 0x0C, 0, 5}, HALVORI_KIVON, false},  // the device could not initialise its set-up
        {{7, 0x0C, 0, 5}, HALVORI_KIVON, false},
        {{1, 0x0C}, HALVORI_KIVON, false}, // too short for a model code
        {{}, HALVORI_KIVON, false},
    };
    for (const CASE& test : cases)
    {
        CItemDataKivonDeviceController node(Device(HALVORI_KIVON));
        uint8_t queue[128] = {};
        std::copy(test.record.begin(), test.record.end(), queue);
        const unsigned long length = test.record.size();
        node.SaveHalvoriSetup(queue, &length);
        EXPECT_EQ(node.GetProduct(), test.product) << test.record.size();
        EXPECT_EQ(node.GetCoupledStatus(), test.coupled);
    }
}

// ---- drag-and-drop edits

namespace
{
template <class CONTROL>
QList<unsigned long> PlacesOf(const CONTROL& control, const QList<unsigned long>& uids)
{
    QList<unsigned long> places;
    for (unsigned long uid : uids)
    {
        const auto item = control.GetKivonDeviceByUid(uid);
        places.append(item == nullptr ? ~0ul : item->GetSubnetInformation() * 100 + item->GetSlaveInformation());
    }
    return places;
}
}

TEST(MatchingEdits, DraggedProjectDevicesKeepTheirLayoutAndEachControlNumbersItsOwnWay)
{
    CMatchignItemDataBase data_base;
    const auto network = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5)).staticCast<NET>();
    const auto dante = data_base.AddDanteControl(SOFTWARE_TOPOLOGY, Device(CONTROL_DANTE)).staticCast<DANTE>();
    QList<unsigned long> on_network;
    QList<unsigned long> on_dante;
    for (unsigned long slave : {2ul, 3ul, 5ul})
    {
        on_network.append(network->AddKivonDevice(1, slave, Device(SPEAKER))->GetUid());
        on_dante.append(dante->InsertKivonDevice(1, slave, Device(SPEAKER))->GetUid());
    }
    data_base.MoveKivonChilds(SOFTWARE_TOPOLOGY, network->GetUid(), on_network, SOFTWARE_TOPOLOGY, network->GetUid(), 4,
                              1, REPLACE_DROP_MODE);
    EXPECT_EQ(PlacesOf(*network, on_network), QList<unsigned long>({401, 402, 403})); // no gap past the end
    data_base.MoveDanteChilds(SOFTWARE_TOPOLOGY, dante->GetUid(), on_dante, SOFTWARE_TOPOLOGY, dante->GetUid(),
                              UNDEFINED_ITEM_DATA_UID, 4, 1, REPLACE_DROP_MODE);
    EXPECT_EQ(PlacesOf(*dante, on_dante), QList<unsigned long>({401, 402, 404}));

    // An offset below sub-net 0 sends the device to the warehouse, as a copy.
    data_base.MoveKivonChilds(SOFTWARE_TOPOLOGY, network->GetUid(), {on_network[0]}, SOFTWARE_TOPOLOGY,
                              network->GetUid(), 0, 1, INSERT_DROP_MODE);
    EXPECT_EQ(network->GetWareHouse().size(), 0);
    data_base.MoveKivonChilds(SOFTWARE_TOPOLOGY, network->GetUid(), {on_network[1]}, SOFTWARE_TOPOLOGY,
                              network->GetUid(), 3, 1, REPLACE_DROP_MODE);
    data_base.MoveKivonChilds(SOFTWARE_TOPOLOGY, network->GetUid(), {on_network[2]}, SOFTWARE_TOPOLOGY,
                              network->GetUid(), 9, 1, REPLACE_DROP_MODE);
    EXPECT_EQ(network->GetWareHouse().size(), 1);
    EXPECT_EQ(network->GetKivonDeviceByUid(on_network[2]), nullptr);
}

TEST(MatchingEdits, InsertingInsideTheProjectPushesTheFollowingDevicesDown)
{
    CMatchignItemDataBase data_base;
    const auto network = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5)).staticCast<NET>();
    QList<unsigned long> row;
    for (unsigned long slave = 1; slave <= 5; ++slave)
        row.append(network->AddKivonDevice(0, slave, Device(SPEAKER))->GetUid());
    const unsigned long moved = network->AddKivonDevice(2, 1, Device(SPEAKER))->GetUid();
    const QList<ITEM_DATA_UID> refreshed = data_base.MoveKivonChilds(
        SOFTWARE_TOPOLOGY, network->GetUid(), {moved}, SOFTWARE_TOPOLOGY, network->GetUid(), 0, 3, INSERT_DROP_MODE);
    EXPECT_EQ(PlacesOf(*network, {moved}), QList<unsigned long>({4}));
    EXPECT_EQ(PlacesOf(*network, row), QList<unsigned long>({1, 2, 3, 5, 6}));
    EXPECT_EQ(refreshed, QList<ITEM_DATA_UID>({network->GetUid()})); // one control, listed once
}

TEST(MatchingEdits, ADetectedDeviceDroppedOnAProjectDeviceBringsItsIdentity)
{
    CMatchignItemDataBase data_base;
    const auto detected = data_base.AddKivonControl(DETECTED_TOPOLOGY, Device(CONTROL_5)).staticCast<NET>();
    const auto project = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, Device(CONTROL_5)).staticCast<NET>();
    const auto device = detected->AddKivonDevice(0, 1, Device(SPEAKER, "D1", 4));
    const auto other_product = project->AddKivonDevice(0, 1, Device(OTHER));
    data_base.MoveKivonChilds(DETECTED_TOPOLOGY, detected->GetUid(), {device->GetUid()}, SOFTWARE_TOPOLOGY,
                              project->GetUid(), 0, 1, REPLACE_DROP_MODE);
    ASSERT_EQ(project->GetWareHouse().size(), 1);
    EXPECT_EQ(project->GetWareHouse()[0], other_product);
    ASSERT_EQ(project->GetItemsBySubnetId(0).size(), 1);
    const auto copy = project->GetItemsBySubnetId(0).first();
    EXPECT_EQ(PlacesOf(*project, {copy->GetUid()}), QList<unsigned long>({1}));
    EXPECT_NE(copy->GetUid(), device->GetUid());
    EXPECT_EQ(copy->GetMCUId(), "D1");
    EXPECT_EQ(copy->GetLogicId(), 4);

    // The same product at the same place: only both identities are cleared.
    const auto same = project->AddKivonDevice(3, 1, Device(SPEAKER, "P1", 2));
    const auto dragged = detected->AddKivonDevice(3, 1, Device(SPEAKER, "D2", 5));
    data_base.MoveKivonChilds(DETECTED_TOPOLOGY, detected->GetUid(), {dragged->GetUid()}, SOFTWARE_TOPOLOGY,
                              project->GetUid(), 3, 1, REPLACE_DROP_MODE);
    EXPECT_EQ(project->GetItemsBySubnetId(3).values(), QList<KIVON_DEVICE_ITEM_DATA>({same}));
    EXPECT_TRUE(same->GetMCUId().isEmpty());
    EXPECT_TRUE(dragged->GetMCUId().isEmpty());
}

// ---- the decision after a full load

TEST(MatchingEvaluation, TheDecisionFollowsCountsAndMatchesAndAReasonForThePanelWins)
{
    struct SIDE
    {
        int controls;    // network controls
        int usb_devices; // USB devices
        bool matched;    // project nodes paired with the detected ones, in order
        bool children;   // each control holds one device
    };
    struct CASE
    {
        const char* name;
        SIDE project;
        SIDE detected;
        bool detected_in_progress;
        MATCHING_OPERATION expected;
        int project_controls_after;
    };
    const CASE cases[] = {
        {"nothing detected", {1, 0, false, false}, {0, 0, false, false}, false, UNDEFINED_OPERATION, 1},
        {"empty project takes a copy",
         {0, 0, false, false},
         {2, 0, false, true},
         false,
         AUTOMATIC_MATCHING_OPERATION,
         2},
        {"another number of controls", {1, 0, false, false}, {2, 0, false, false}, false, OPEN_PANEL_OPERATION, 1},
        {"matched with their devices", {1, 0, true, true}, {1, 0, true, true}, false, AUTOMATIC_MATCHING_OPERATION, 1},
        {"a control not matched", {1, 0, false, true}, {1, 0, false, true}, false, OPEN_PANEL_OPERATION, 1},
        {"a control in progress gives its devices",
         {1, 0, true, false},
         {1, 0, true, true},
         true,
         AUTOMATIC_MATCHING_OPERATION,
         1},
        {"USB matched does not undo the panel",
         {1, 1, false, false},
         {2, 1, true, false},
         false,
         OPEN_PANEL_OPERATION,
         1},
        {"controls not detected, USB matched",
         {1, 1, true, false},
         {0, 1, true, false},
         false,
         AUTOMATIC_MATCHING_OPERATION,
         1},
    };
    for (const CASE& test : cases)
    {
        CMatchingControllerAdv controller;
        CMatchignItemDataBase* data_base = controller.Data()->DataBase();
        QList<ITEM_DATA> project_nodes;
        QList<ITEM_DATA> detected_nodes;
        const auto fill = [&](const SIDE& side, MATCHING_ITEMS_TOPOLOGY topology, QList<ITEM_DATA>& nodes)
        {
            for (int index = 0; index < side.controls; ++index)
            {
                const auto control = data_base->AddKivonControl(topology, Device(CONTROL_5));
                if (side.children)
                    control.staticCast<NET>()->AddKivonDevice(0, 1, Device(SPEAKER, "M" + QString::number(index)));
                control->SetMatchingInProgress(topology == DETECTED_TOPOLOGY && test.detected_in_progress, false);
                nodes.append(control);
            }
            for (int index = 0; index < side.usb_devices; ++index)
                nodes.append(data_base->AddUsbControl(topology, Device(SPEAKER)));
        };
        fill(test.project, SOFTWARE_TOPOLOGY, project_nodes);
        fill(test.detected, DETECTED_TOPOLOGY, detected_nodes);
        for (int index = 0; index < project_nodes.size() && index < detected_nodes.size(); ++index)
        {
            if (test.project.matched && test.detected.matched &&
                project_nodes[index]->GetType() == detected_nodes[index]->GetType())
                data_base->MatchItems(detected_nodes[index]->GetUid(), project_nodes[index]->GetUid());
        }
        // USB devices pair by position when the project's controls are not detected.
        if (test.project.matched && test.detected.matched && test.detected.controls == 0)
            data_base->MatchItems(detected_nodes.last()->GetUid(), project_nodes.last()->GetUid());
        if (test.detected.usb_devices > 0 && test.detected.controls > test.project.controls)
            data_base->MatchItems(detected_nodes.last()->GetUid(), project_nodes.last()->GetUid());
        EXPECT_EQ(controller.EvaluateMatchingPanelOperation(), test.expected) << test.name;
        EXPECT_EQ(data_base->NumDeviceByType(SOFTWARE_TOPOLOGY, ITEM_DATA_TYPE::KIVON_CONTROL_ITEM),
                  test.project_controls_after)
            << test.name;
        if (test.detected_in_progress)
        {
            EXPECT_EQ(project_nodes[0].staticCast<NET>()->GetNumDevice(), 1) << test.name;
        }
    }
}
