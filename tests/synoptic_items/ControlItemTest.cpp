// The control-unit items without a unit: their tables, status machine, status records, lines,
// names, device side and cloud session, with the item directory as the registry and recorded
// control timers.
#include "synoptic_items/controller/ControlChannelController.h"
#include "synoptic_items/controller/ControlItemServices.h"
#include "synoptic_items/controller/ControlUnitModels.h"

#include "communication_data/DeviceInfoKivonEthControl.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/StringDataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "global/SynopticItemsInformations.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "tests/communication_data/FakeLink.h"

#include "tests/support/AssertExpectation.h"
#include "tests/support/EventLoopWait.h"
#include <boost/make_shared.hpp>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace
{
using ITEM_STATUS = ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS;
using MODEL = CControlCommDeviceSynopticItemModel;

// Who is subscribed to which shared timer.
class CRecordedTimers : public CControlTimersInterface
{
public:
    void ConnectToControlRefreshControlTask(QObject* object, bool connect) override
    {
        if (connect)
            refresh.insert(object);
        else
            refresh.erase(object);
    }
    void ConnectToControlDiscoveryAnimation(QObject* object, bool connect) override
    {
        if (connect)
            animation.insert(object);
        else
            animation.erase(object);
    }
    std::set<QObject*> refresh;
    std::set<QObject*> animation;
};

// A unit model whose transitions and replies the tests reach.
template <class BASE, class ITEM_MODEL>
class CProbe : public BASE
{
public:
    explicit CProbe(int uid) : BASE(QSharedPointer<ITEM_MODEL>::create(), uid) {}
    void KivonControlGoToConnected() override
    {
        transitions << "connected";
        BASE::KivonControlGoToConnected();
    }
    void KivonControlGoToOffLine() override
    {
        transitions << "off line";
        BASE::KivonControlGoToOffLine();
    }
    void KivonControlGoToOnLine() override
    {
        transitions << "on line";
        BASE::KivonControlGoToOnLine();
    }
    void KivonControlGoToDisconnected() override
    {
        transitions << "disconnected";
        BASE::KivonControlGoToDisconnected();
    }
    void Reply(const ResponseInterface::RESPONSE& response, unsigned long length)
    {
        BASE::ManageResponseChanged(response, length);
    }
    unsigned long ManageSetPresetCommand(unsigned long uid, int block_id, int value,
                                         ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) override
    {
        last_packet = BASE::ManageSetPresetCommand(uid, block_id, value, block_type);
        return last_packet;
    }
    MODEL* Model() { return static_cast<MODEL*>(BASE::GetCommModel()); }
    QStringList transitions;
    unsigned long last_packet = 0;
};
using C57C = CProbe<CControl57CSynopticItemController, CControl57CSynopticItemModel>;
using CZKavo = CProbe<CZKavoControl9SynopticItemController, CZKavoControl9SynopticItemModel>;
using CControl5 = CProbe<CControl5SynopticItemController, CControl5SynopticItemModel>;
using CDante = CProbe<CControlDanteSynopticItemController, CControlDanteSynopticItemModel>;

ConfigurationRecord LogicIdRecord()
{
    return ConfigurationRecord(ObjectBlockType::LOGIC_ID_BLOCK_TYPE_ID, LOGIC_ID_OBJ_TYPE_ID, 0,
                               CLogicIdDataObjModel(0, 0, 255), false, true);
}

// The test loudspeaker with a logic id.
class CNumberedSpeaker : public CTestLoudspeakerSynopticItemController
{
public:
    CNumberedSpeaker()
        : CTestLoudspeakerSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create())
    {
    }
    void InitializeObjectData() override
    {
        CTestLoudspeakerSynopticItemController::InitializeObjectData();
        static const ConfigurationRecord logic_id[] = {LogicIdRecord()};
        SetDataBaseTable(logic_id, 1);
    }
};

// A communicating device that is no loudspeaker (an amplifier or processor behind the unit).
class CPlainDevice : public CCommDeviceSynopticItemController
{
public:
    CPlainDevice() : CCommDeviceSynopticItemController(QSharedPointer<CCommDeviceSynopticItemModel>::create()) {}
    void InitializeObjectData() override
    {
        static const ConfigurationRecord table[] = {
            ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0,
                                CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT),
            LogicIdRecord()};
        SetDataBaseTable(table, 2);
        SetHwAudioConfigurationTable(HW_CONFIGURATION{KIVON_CONTROL, 0.0});
    }
};

// A loudspeaker that reports cloud parameters.
class CCloudSpeaker : public CTestLoudspeakerSynopticItemController
{
public:
    CCloudSpeaker()
        : CTestLoudspeakerSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create())
    {
    }
    void FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map) override { map.insert(1, {}); }
};

class CCloud : public CIotManagerInterface
{
public:
    bool GetEnabledStatus() override { return true; }
    void SingleEventBufferIn(CCommDeviceSynopticItemController*, OBJECT_TYPE_ID, int, int, IOT_EVENT_TYPE,
                             bool) override
    {
    }
    bool IsDataCollectingActive() override { return true; }
    bool GetUserHasMonitoring(bool& value) override { return value = true; }
    bool GetUserHasTelemetry(bool& value) override { return value = true; }
    void SaveRenameDeviceOnPersistentData(int, const QString&, const QString&) override {}
    void SetDeviceStatus(const QList<std::string>& mcu_uids, bool on_line) override
    {
        for (const std::string& uid : mcu_uids)
            off << QString::fromStdString(uid);
        EXPECT_FALSE(on_line);
    }
    void TelemetryValueBufferIn(CCommDeviceSynopticItemController*, TELEMETRY_LOG_EXPORT_PARAMETER&) override {}
    void WarningEventBufferIn(CCommDeviceSynopticItemController*, int, int, bool) override {}
    void ErrorEventBufferIn(CCommDeviceSynopticItemController*, int, int, bool) override {}
    QStringList off;
};

class CSite : public CControlCloudSiteInterface
{
public:
    bool InitSite(int& session_id, const QString&, const QString&, const QList<PRESENTATION_DEVICE>& devices,
                  QString&) override
    {
        sites += 1;
        introduced = devices.size();
        session_id = 77;
        return true;
    }
    int sites = 0;
    int introduced = 0;
};

class ControlItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ControlItemServices::RegisterTimers(&_Timers);
        ItemServices::RegisterItemsRegistry(&_Directory);
    }
    void TearDown() override
    {
        _Directory.Clear();
        ItemServices::RegisterItemsRegistry(nullptr);
        ControlItemServices::RegisterTimers(nullptr);
    }

    template <class ITEM>
    QSharedPointer<ITEM> Unit(int uid, unsigned long control_uid = 5)
    {
        auto unit = QSharedPointer<ITEM>::create(uid);
        unit->GetCommDeviceIdentityController()->SetControlUID(control_uid);
        _Directory.AddItem(unit);
        return unit;
    }

    template <class ITEM = CTestLoudspeakerSynopticItemController>
    QSharedPointer<ITEM> Behind(int uid, const QString& name, unsigned long control_uid = 5)
    {
        QSharedPointer<ITEM> item;
        if constexpr (std::is_same<ITEM, CTestLoudspeakerSynopticItemController>::value)
            item = QSharedPointer<ITEM>::create(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
        else
            item = QSharedPointer<ITEM>::create();
        item->Initialize(uid, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        item->GetCommDeviceIdentityController()->SetControlUID(control_uid);
        item->SetCustomName(name);
        _Directory.AddItem(item);
        return item;
    }

    CRecordedTimers _Timers;
    CCommDeviceItemsDirectory _Directory;
};

// ---- the parameter tables, row by row against the item built from them

struct TABLE_ROW
{
    const char* model;
    int row;
    int block_type;
    int object_type;
    int block_id;
    bool store;
    bool command;
};

void PrintTo(const TABLE_ROW& row, std::ostream* os)
{
    *os << row.model << " row " << row.row;
}

std::vector<TABLE_ROW> Rows()
{
    const std::vector<std::pair<const char*, CONTROL_MODEL_TABLE>> tables{
        {"57C", CControl57CSynopticItemController::Table()},
        {"ZKavo9", CZKavoControl9SynopticItemController::Table()},
        {"Control3", CControl3SynopticItemController::Table()},
        {"Control5", CControl5SynopticItemController::Table()},
        {"Dante", CControlDanteSynopticItemController::Table()}};
    std::vector<TABLE_ROW> rows;
    for (const auto& table : tables)
        for (int i = 0; i < table.second.count; ++i)
        {
            const ConfigurationRecord& r = table.second.records[i];
            rows.push_back({table.first, i, static_cast<int>(r._Obj_Block_Type_Id), static_cast<int>(r._Obj_Type_Id),
                            r._Block_Id, r._Data_Store_Status, r._Data_Cmd_Status});
        }
    return rows;
}

QSharedPointer<CControlCommDeviceSynopticItemController> Build(const std::string& model)
{
    if (model == "57C")
        return QSharedPointer<CControl57CSynopticItemController>::create(QSharedPointer<CControl57CSynopticItemModel>(),
                                                                         1);
    if (model == "ZKavo9")
        return QSharedPointer<CZKavoControl9SynopticItemController>::create(
            QSharedPointer<CZKavoControl9SynopticItemModel>(), 1);
    if (model == "Control3")
        return QSharedPointer<CControl3SynopticItemController>::create(QSharedPointer<CControl3SynopticItemModel>(), 1);
    if (model == "Control5")
        return QSharedPointer<CControl5SynopticItemController>::create(QSharedPointer<CControl5SynopticItemModel>(), 1);
    return QSharedPointer<CControlDanteSynopticItemController>::create(QSharedPointer<CControlDanteSynopticItemModel>(),
                                                                       1);
}

// The rows of the models' tables as the units' descriptions give them: (model, block type,
// object type, block id, store, command). The test checks the built item holds each.
const std::map<std::string, std::vector<std::array<int, 5>>> EXPECTED{
    {"57C", {{0, 1, 0, 1, 1},   {93, 17, 0, 0, 0},  {30, 7, 0, 0, 0},   {167, 2, 3, 1, 1},  {168, 2, 4, 1, 1},
             {169, 2, 5, 1, 1}, {170, 2, 6, 1, 1},  {165, 2, 1, 1, 1},  {166, 2, 2, 1, 1},  {164, 2, 0, 1, 1},
             {199, 2, 7, 1, 1}, {200, 2, 8, 1, 1},  {201, 2, 9, 1, 1},  {202, 2, 10, 1, 1}, {91, 44, 0, 1, 1},
             {94, 16, 0, 0, 0}, {95, 18, 0, 0, 0},  {160, 8, 0, 0, 0},  {161, 8, 1, 0, 0},  {162, 8, 2, 0, 0},
             {163, 8, 3, 0, 0}, {172, 13, 0, 0, 0}, {173, 13, 1, 0, 0}, {159, 11, 0, 0, 0}, {171, 11, 1, 0, 0},
             {1, 0, 0, 0, 0},   {109, 34, 0, 0, 0}, {92, 22, 0, 0, 0},  {108, 36, 0, 1, 0}}},
    {"ZKavo9",
     {{0, 1, 0, 1, 1},
      {93, 17, 0, 0, 0},
      {30, 7, 0, 0, 0},
      {91, 44, 0, 1, 1},
      {95, 18, 0, 0, 0},
      {207, 11, 0, 0, 0},
      {208, 11, 1, 0, 0},
      {1, 0, 0, 0, 0},
      {109, 34, 0, 0, 0},
      {92, 22, 0, 0, 0},
      {108, 36, 0, 1, 0}}},
    {"Control3", {{0, 1, 0, 1, 0}}},
    {"Control5", {{0, 1, 0, 1, 1}}},
    {"Dante", {{0, 1, 0, 1, 0}}}};

class ControlModelTable : public ::testing::TestWithParam<TABLE_ROW>
{
};

TEST_P(ControlModelTable, EveryRowIsTheDescribedObjectOfTheBuiltItem)
{
    const TABLE_ROW row = GetParam();
    const auto& expected = EXPECTED.at(row.model);
    ASSERT_LT(static_cast<size_t>(row.row), expected.size());
    const auto& want = expected[static_cast<size_t>(row.row)];
    EXPECT_EQ(row.block_type, want[0]);
    EXPECT_EQ(row.object_type, want[1]);
    EXPECT_EQ(row.block_id, want[2]);
    EXPECT_EQ(row.store, want[3] == 1);
    EXPECT_EQ(row.command, want[4] == 1);
    const auto item = Build(row.model);
    const auto object = item->GetDataObject(static_cast<OBJECT_TYPE_ID>(row.object_type), row.block_id);
    ASSERT_FALSE(object.isNull());
    EXPECT_EQ(item->GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(row.block_type)), row.block_id);
}

TEST(ControlModelTables, HoldTheDescribedCountsLimitsAndAliases)
{
    EXPECT_EQ(CControl57CSynopticItemController::Table().count, 29);
    EXPECT_EQ(CZKavoControl9SynopticItemController::Table().count, 11);
    const auto c57 = Build("57C");
    const auto link = c57->GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, 1);
    ASSERT_FALSE(link.isNull());
    EXPECT_EQ(link->GetAliasName(1), "Unknown");
    EXPECT_EQ(link->GetAliasName(6), "AES/EBU 192Khz");
    EXPECT_EQ(c57->GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, 0)->GetAliasName(1), "Grounded");
    EXPECT_EQ(c57->GetPresetValue(7), 1) << "power outputs are on by default";
    EXPECT_EQ(c57->GetCustomNameMaxLength(), 32);
    EXPECT_EQ(Build("Control5")->GetCustomNameMaxLength(), 20);
    EXPECT_EQ(c57->GetSampleRateFrequency(), 96000.0);
    EXPECT_EQ(Build("Control3")->GetSampleRateFrequency(), 0.0);
    EXPECT_EQ(c57->GetCommDeviceType(), Y4LOR_CONTROL);
    EXPECT_EQ(Build("Dante")->GetCommDeviceType(), DANTE_CONTROL);
    EXPECT_EQ(c57->GetChannelsNumber(), 2);
    EXPECT_EQ(Build("ZKavo9")->GetChannelsNumber(), 6);
    EXPECT_EQ(Build("Control5")->GetChannelsNumber(), 8);
    EXPECT_EQ(Build("Dante")->GetChannelsNumber(), 1) << "the Dante control shows one line";
    EXPECT_EQ(c57->GetSynopticItemDiscoveryStatus(), MODEL::DISCOVERY_IDLE);
    EXPECT_EQ(c57->GetSynopticItemConnectionStatus(), MODEL::CONNECTION_IDLE);
}

INSTANTIATE_TEST_SUITE_P(AllModels, ControlModelTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<TABLE_ROW>& info)
                         { return std::string(info.param.model) + "_row_" + std::to_string(info.param.row); });

// ---- the status machine

TEST_F(ControlItem, ShownStatusChangesRunTheirTransitionAsTheTableSays)
{
    struct CASE
    {
        ITEM_STATUS from;
        ITEM_STATUS to;
        const char* transition; // empty: none
    };
    const CASE cases[] = {
        {ControlInterface::CONTROL_ITEM_DISCONNECTED, ControlInterface::CONTROL_ITEM_OFFLINE, "connected"},
        {ControlInterface::CONTROL_ITEM_OFFLINE, ControlInterface::CONTROL_ITEM_ONLINE, "on line"},
        {ControlInterface::CONTROL_ITEM_ONLINE, ControlInterface::CONTROL_ITEM_OFFLINE, "off line"},
        {ControlInterface::CONTROL_ITEM_ONLINE, ControlInterface::CONTROL_ITEM_DISCONNECTED, "disconnected"},
        {ControlInterface::CONTROL_ITEM_OFFLINE, ControlInterface::CONTROL_ITEM_DISCONNECTED, "disconnected"},
        {ControlInterface::CONTROL_ITEM_DISCONNECTED, ControlInterface::CONTROL_ITEM_ONLINE, ""},
    };
    for (const CASE& c : cases)
    {
        auto unit = Unit<CControl5>(10);
        unit->Model()->SetKivonControlStatus(c.to);
        unit->ManageAnalyzeKivonControlStatusChanged(c.from, c.to);
        const QStringList expected = QString(c.transition).isEmpty() ? QStringList() : QStringList{c.transition};
        EXPECT_EQ(unit->transitions, expected) << c.from << " -> " << c.to;
        const SYNOPTIC_ITEM_STATUS shown = c.to == ControlInterface::CONTROL_ITEM_ONLINE ? SYNOPTIC_ITEM_ONLINE
                                           : c.to == ControlInterface::CONTROL_ITEM_OFFLINE
                                               ? SYNOPTIC_ITEM_OFFLINE
                                               : SYNOPTIC_ITEM_DISCONNECTED;
        EXPECT_EQ(unit->GetSynopticItemStatus(), shown);
        _Directory.Clear();
    }
}

TEST_F(ControlItem, ConnectingJoinsTheRefreshAndADisconnectionDuringADiscoveryClearsTheLines)
{
    auto unit = Unit<CControl5>(10);
    unit->Model()->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_OFFLINE);
    unit->ManageAnalyzeKivonControlStatusChanged(ControlInterface::CONTROL_ITEM_DISCONNECTED,
                                                 ControlInterface::CONTROL_ITEM_OFFLINE);
    EXPECT_EQ(_Timers.refresh.count(unit.data()), 1u);

    unit->SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IN_PROGRESS);
    unit->StartDiscoveryAnimation();
    for (int tick = 0; tick < 3; ++tick)
        unit->ManageControlDiscoveryTask();
    EXPECT_EQ(unit->GetChannelInfo(2)._Channel_State, 1);
    unit->Model()->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_DISCONNECTED);
    unit->ManageAnalyzeKivonControlStatusChanged(ControlInterface::CONTROL_ITEM_OFFLINE,
                                                 ControlInterface::CONTROL_ITEM_DISCONNECTED);
    EXPECT_EQ(unit->GetSynopticItemDiscoveryStatus(), MODEL::DISCOVERY_IDLE);
    EXPECT_EQ(_Timers.animation.count(unit.data()), 0u) << "the animation is left";
    for (int line = 0; line < unit->GetChannelsNumber(); ++line)
    {
        EXPECT_EQ(unit->GetChannelInfo(line)._Channel_State, 2);
        EXPECT_EQ(unit->GetChannelInfo(line)._Connected_Items, 0);
    }
    QList<CDiagRecordModel> records;
    unit->GetDiagnosticsController().GetDiagnosticsList(
        records, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_USB_CONNECTION_STATUS);
    ASSERT_EQ(records.size(), 2);
}

TEST_F(ControlItem, SettingAStatusToItsValueSignalsNothing)
{
    auto unit = Unit<CControl5>(10);
    int refreshes = 0;
    QObject::connect(unit.data(), &CCommDeviceSynopticItemController::RefreshEventTimeData, [&] { ++refreshes; });
    unit->SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IDLE);
    unit->SetSynopticItemConnectionStatus(MODEL::CONNECTION_IDLE);
    EXPECT_EQ(refreshes, 0);
    unit->SetSynopticItemConnectionStatus(MODEL::CONNECTION_IN_PROGRESS);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(unit->IsKivonControlOperationInProgress());
    unit->ResetControlOperations();
    EXPECT_FALSE(unit->IsKivonControlOperationInProgress());
}

// ---- the discovery animation

TEST_F(ControlItem, TheAnimationSweepsTheLinesAndStaysInsideTheirCount)
{
    const auto lit_sequence = [](CControlCommDeviceSynopticItemController& unit, int ticks)
    {
        std::vector<int> lit;
        unit.StartDiscoveryAnimation();
        for (int tick = 0; tick < ticks; ++tick)
        {
            unit.ManageControlDiscoveryTask();
            int count = 0;
            for (int line = 0; line < unit.GetChannelsNumber(); ++line)
                if (unit.GetChannelInfo(line)._Channel_State == 1)
                {
                    lit.push_back(line);
                    ++count;
                }
            EXPECT_EQ(count, 1) << "one line lit per tick";
        }
        return lit;
    };
    auto two = Unit<C57C>(10);
    EXPECT_EQ(lit_sequence(*two, 5), (std::vector<int>{0, 1, 0, 1, 0}));
    auto ten = Unit<CDante>(11);
    ten->Model()->AllocateChnsInfo(10);
    EXPECT_EQ(lit_sequence(*ten, 0), std::vector<int>());
    auto eight = Unit<CControl5>(12);
    EXPECT_EQ(lit_sequence(*eight, 16), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1}));
    auto one = Unit<CControl5>(13);
    one->Model()->AllocateChnsInfo(1);
    EXPECT_EQ(lit_sequence(*one, 3), (std::vector<int>{0, 0, 0}));
}

// ---- status records of the units' own devices

struct RECORD_CASE
{
    const char* what;
    const char* model;
    unsigned long kind;
    std::vector<uint8_t> record;
    bool size_error;
    // expected (object type, block id, value); NAN: unchanged from the value before
    std::vector<std::tuple<OBJECT_TYPE_ID, int, double>> expected;
};

TEST_F(ControlItem, StatusRecordsDecodeAsTheirLayoutsSay)
{
    std::vector<uint8_t> c57_basic{0x06, 50, 3, 5, 0, 254, 255, 100, 1, 0, 2, 1};
    std::vector<uint8_t> c57_verbose(23, 0);
    c57_verbose[0] = 0x01;
    c57_verbose[1] = 20;
    c57_verbose[2] = 40;
    c57_verbose[3] = 7; // link type out of range: ignored
    c57_verbose[5] = 120;
    const float current = 1234.5f;
    std::memcpy(&c57_verbose[13], &current, 4);
    c57_verbose[17] = 3;
    const float too_big = 2500.0f;
    std::memcpy(&c57_verbose[18], &too_big, 4);
    c57_verbose[22] = 4; // out of range
    const std::vector<RECORD_CASE> cases{
        {"57C basic",
         "57C",
         0,
         c57_basic,
         false,
         {{STATE_OBJ_TYPE_ID, 0, 2},
          {TEMPERATURE_OBJ_TYPE_ID, 0, 25},
          {TEMPERATURE_OBJ_TYPE_ID, 1, 25},
          {SWITCH_OBJ_TYPE_ID, 1, 3},
          {SWITCH_OBJ_TYPE_ID, 2, 5},
          {METER_SIGNAL_OBJ_TYPE_ID, 0, -100},
          {METER_SIGNAL_OBJ_TYPE_ID, 1, 27},
          {METER_SIGNAL_OBJ_TYPE_ID, 2, -100}, // 255 is above the limit
          {METER_SIGNAL_OBJ_TYPE_ID, 3, -50},
          {SWITCH_OBJ_TYPE_ID, 3, 1},
          {SWITCH_OBJ_TYPE_ID, 5, 0}, // 2 is out of range
          {SWITCH_OBJ_TYPE_ID, 6, 1},
          {VERBOSE_OBJ_TYPE_ID, 0, 0},
          {CURRENT_OBJ_TYPE_ID, 0, 0}}},
        {"57C verbose",
         "57C",
         1,
         c57_verbose,
         false,
         {{STATE_OBJ_TYPE_ID, 0, 1},
          {TEMPERATURE_OBJ_TYPE_ID, 0, 10},
          {TEMPERATURE_OBJ_TYPE_ID, 1, 20},
          {SWITCH_OBJ_TYPE_ID, 1, 0},
          {METER_SIGNAL_OBJ_TYPE_ID, 0, -40},
          {CURRENT_OBJ_TYPE_ID, 0, 1234.5},
          {CURRENT_OBJ_TYPE_ID, 1, 0},
          {SWITCH_OBJ_TYPE_ID, 9, 3},
          {SWITCH_OBJ_TYPE_ID, 10, 1},
          {VERBOSE_OBJ_TYPE_ID, 0, 1}}},
        {"57C verbose kind in a basic-sized record: nothing past the record",
         "57C",
         1,
         std::vector<uint8_t>(c57_verbose.begin(), c57_verbose.begin() + 12),
         false,
         {{STATE_OBJ_TYPE_ID, 0, 1}, {CURRENT_OBJ_TYPE_ID, 0, 0}, {SWITCH_OBJ_TYPE_ID, 9, 1}}},
        {"57C unknown kind: nothing written", "57C", 2, c57_basic, false, {{STATE_OBJ_TYPE_ID, 0, 0}}},
        {"ZKavo basic",
         "ZKavo9",
         0,
         {0xFB, 254},
         false,
         {{STATE_OBJ_TYPE_ID, 0, 3}, {TEMPERATURE_OBJ_TYPE_ID, 0, 127}, {TEMPERATURE_OBJ_TYPE_ID, 1, 127}}},
        {"ZKavo verbose",
         "ZKavo9",
         1,
         {0x02, 255, 60},
         false,
         {{STATE_OBJ_TYPE_ID, 0, 2},
          {TEMPERATURE_OBJ_TYPE_ID, 0, 0},
          {TEMPERATURE_OBJ_TYPE_ID, 1, 30},
          {VERBOSE_OBJ_TYPE_ID, 0, 1}}},
    };
    for (const RECORD_CASE& c : cases)
    {
        QSharedPointer<CControlCommDeviceSynopticItemController> unit =
            std::string(c.model) == "57C" ? Unit<C57C>(10).staticCast<CControlCommDeviceSynopticItemController>()
                                          : Unit<CZKavo>(10).staticCast<CControlCommDeviceSynopticItemController>();
        unit->SetDeviceConnected(true);
        const bool c57 = std::string(c.model) == "57C";
        unit->ApplyStatusRecord(c.kind, c.record.data(), c.record.size(), c.size_error,
                                c57 ? CControl57CSynopticItemController::BasicLayout()
                                    : CZKavoControl9SynopticItemController::BasicLayout(),
                                c57 ? CControl57CSynopticItemController::VerboseLayout()
                                    : CZKavoControl9SynopticItemController::VerboseLayout());
        for (const auto& want : c.expected)
        {
            const auto object = unit->GetDataObject(std::get<0>(want), std::get<1>(want));
            ASSERT_FALSE(object.isNull()) << c.what;
            const OBJECT_TYPE_ID type = std::get<0>(want);
            const bool status = type == SWITCH_OBJ_TYPE_ID || type == STATE_OBJ_TYPE_ID || type == VERBOSE_OBJ_TYPE_ID;
            EXPECT_DOUBLE_EQ(status ? object->GetObjectStatus() : object->GetObjectValue(), std::get<2>(want))
                << c.what << ": object " << std::get<0>(want) << " block " << std::get<1>(want);
        }
        _Directory.Clear();
    }
}

TEST_F(ControlItem, ASizeErrorOrALostConnectionResetsTheRealTimeValuesAndKeepsTheSwitches)
{
    auto unit = Unit<C57C>(10);
    unit->SetDeviceConnected(true);
    const std::vector<uint8_t> record{0x02, 50, 3, 5, 120, 120, 120, 120, 1, 1, 1, 1};
    const auto apply = [&](bool size_error)
    {
        unit->ApplyStatusRecord(0, record.data(), record.size(), size_error,
                                CControl57CSynopticItemController::BasicLayout(),
                                CControl57CSynopticItemController::VerboseLayout());
    };
    apply(false);
    EXPECT_DOUBLE_EQ(unit->GetInputMeterValue(0), -40.0);
    apply(true);
    EXPECT_FALSE(unit->IsDeviceStatusCompliance());
    EXPECT_DOUBLE_EQ(unit->GetInputMeterValue(0), -100.0);
    EXPECT_DOUBLE_EQ(unit->GetTemperatureValue(0), 0.0);
    EXPECT_EQ(unit->GetState(0), 0);
    EXPECT_EQ(unit->GetActiveChannelType(1), 3) << "link types keep their last value";
    EXPECT_EQ(unit->GetSignalDetected(3), 1) << "input sources keep their last value";
    apply(false);
    EXPECT_DOUBLE_EQ(unit->GetInputMeterValue(0), -40.0);
    unit->SetDeviceConnected(false);
    apply(false);
    EXPECT_DOUBLE_EQ(unit->GetInputMeterValue(0), -100.0);
    EXPECT_DOUBLE_EQ(unit->GetInputMeterValue(-1), -90.0);
}

// ---- lines, logic ids, names

TEST_F(ControlItem, LoudspeakersBehindTheUnitGetLogicIdsByUidAndNamesAreTakenIgnoringCase)
{
    auto unit = Unit<CControl5>(1);
    auto seven = Behind<CNumberedSpeaker>(7, "Left Main");
    auto three = Behind<CNumberedSpeaker>(3, "Right Main");
    auto amplifier = Behind<CPlainDevice>(4, "Amp Rack");
    amplifier->SetLogicId(9);
    Behind(8, "Elsewhere", 6); // behind another unit
    unit->RecalcLogicId();
    EXPECT_EQ(three->GetLogicId(), 1);
    EXPECT_EQ(seven->GetLogicId(), 2);
    EXPECT_EQ(amplifier->GetLogicId(), 9) << "only loudspeakers are numbered";
    EXPECT_EQ(unit->GetLogicIDs(), (QList<int>{1, 2}));

    EXPECT_TRUE(unit->FindItemName("left main", -1));
    EXPECT_FALSE(unit->FindItemName("LEFT MAIN", 7)) << "the item itself is skipped";
    EXPECT_FALSE(unit->FindItemName("elsewhere", -1));
    EXPECT_FALSE(unit->FindItemName("amp rack", -1)) << "loudspeakers only";
    EXPECT_TRUE(unit->FindDeviceName("amp rack", -1));

    QList<QSharedPointer<CCommDeviceSynopticItemController>> devices;
    unit->GetUnderConnectionDeviceList(devices, false);
    ASSERT_EQ(devices.size(), 3);
    EXPECT_EQ(devices.front()->GetUID(), 3);
    devices.clear();
    unit->GetUnderConnectionDeviceList(devices, true);
    EXPECT_TRUE(devices.isEmpty()) << "none is on line";
}

TEST_F(ControlItem, TheDanteNameChecksFollowTheirTable)
{
    const std::vector<std::pair<QString, int>> names{{"Stage-Left-01", 0},
                                                     {"stage--left", 0},
                                                     {"a", 0},
                                                     {"7", 0},
                                                     {"", 1},
                                                     {"-left", 1},
                                                     {"left-", 1},
                                                     {"-", 1},
                                                     {"stage left", 1},
                                                     {"stage_left", 1},
                                                     {"stage.left", 1},
                                                     {QString::fromUtf8("sc\xc3\xa8ne"), 1},
                                                     {QString(32, 'a'), 0},
                                                     {QString(33, 'a'), 1}};
    for (const auto& name : names)
        EXPECT_EQ(CControlDanteSynopticItemController::CheckDanteItemNameCongruence(name.first), name.second)
            << name.first.toStdString();

    auto dante = Unit<CDante>(1);
    Behind(2, "Stage-Left");
    Behind<CPlainDevice>(3, "amp-1");
    EXPECT_EQ(dante->CheckDanteItemName("stage-left", -1), 2);
    EXPECT_EQ(dante->CheckDanteItemName("STAGE LEFT", -1), 1);
    EXPECT_EQ(dante->CheckDanteItemName("Stage-Left", 2), 0) << "its own name";
    EXPECT_EQ(dante->CheckDanteItemName("Amp-1", -1), 2) << "every device behind the control counts";
}

TEST_F(ControlItem, TheDanteLineCountsConnectedDevicesAndBlinksDuringADiscovery)
{
    auto dante = Unit<CDante>(1);
    EXPECT_EQ(dante->GetSystemFirmware(),
              CSynopticItemsInformations::GetInstance()->GetTextByItemProduct(
                  CONTROL_DANTE, static_cast<ItemsInformations::DEVICE_IDENTIFIERS_KEYS>(0)));
    EXPECT_FALSE(dante->IsIdentifyManagementSupported());
    EXPECT_FALSE(dante->IsTestManagementSupported());
    dante->ManageControlDiscoveryTask();
    EXPECT_EQ(dante->GetChannelInfo(0)._Channel_State, 1);
    dante->ManageControlDiscoveryTask();
    EXPECT_EQ(dante->GetChannelInfo(0)._Channel_State, 2);
}

// ---- the unit's own device side

TEST_F(ControlItem, SwitchesOnADisconnectedUnitAreStoredAtOnceAndUnchangedOnesSendNothing)
{
    auto unit = Unit<C57C>(1);
    unit->ManageSetPreset(0, 1, INTERACTION_TYPE::USER, false, static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(164));
    EXPECT_EQ(unit->GetPresetValue(0), 1);
    EXPECT_EQ(unit->GetCommandContextCount(), 0);
    unit->ManageSetPreset(0, 1, INTERACTION_TYPE::USER, false, static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(164));
    EXPECT_EQ(unit->GetCommandContextCount(), 0);
    EXPECT_EQ(unit->GetObjectHumanName(SWITCH_OBJ_TYPE_ID, 0, 0), "ground");
    EXPECT_EQ(unit->GetObjectHumanName(SWITCH_OBJ_TYPE_ID, 8, 0), "power output 2");
    EXPECT_EQ(unit->GetObjectHumanName(SWITCH_OBJ_TYPE_ID, 5, 0), "Input source ch. 3");
    EXPECT_EQ(unit->GetObjectHumanName(FIRMWARE_UPGRADE_OBJ_TYPE_ID, 0, 0), "fw details");
}

TEST_F(ControlItem, RepliesTheItemCannotPlaceAreLoggedAndChangeNothing)
{
    auto unit = Unit<CControl5>(1);
    // Without an endpoint nothing is taken: the item has no communication uid.
    ResponseInterface::RESPONSE response;
    std::memset(static_cast<void*>(&response), 0, sizeof(response));
    response.payload.rsp_id = KIVON_CONTROL_ONLINE_CMD_ID;
    unit->Reply(response, sizeof(response.header) + 2);
    EXPECT_EQ(unit->GetKivonControlStatus(), ControlInterface::CONTROL_ITEM_DISCONNECTED);
}

// ---- the cloud session

TEST_F(ControlItem, TheCloudSessionOpensOnceForTheEnabledDevicesAndClosesWithTheirMcuUids)
{
    CCloud cloud;
    CSite site;
    ItemServices::RegisterIotManager(&cloud);
    ControlItemServices::RegisterCloudSite(&site);
    auto unit = Unit<CControl5>(1);
    unit->InitializeIotSession();
    EXPECT_EQ(unit->GetLastIotSessionResult(), "no devices enabled for IOT features initialization");

    auto first = Behind<CCloudSpeaker>(2, "Left");
    auto second = Behind<CCloudSpeaker>(3, "Right");
    auto silent = Behind(4, "No MCU uid"); // left out
    _Directory.SetVenueCloudName("Hall");
    first->SetMcuUidValue("MCU-A");
    second->SetMcuUidValue("MCU-B");
    unit->InitializeIotSession();
    EXPECT_EQ(site.sites, 1);
    EXPECT_EQ(site.introduced, 2);
    EXPECT_EQ(first->GetIotSessionId(), 77);
    EXPECT_EQ(silent->GetIotSessionId(), IotConstValues::IOT_INVALID_SESSION_ID);

    unit->InitializeIotSession();
    EXPECT_EQ(unit->GetLastIotSessionResult(), "PATCH");
    EXPECT_EQ(site.sites, 1) << "a device already in a session: no new site";

    unit->TerminateIotSession();
    EXPECT_EQ(first->GetIotSessionId(), IotConstValues::IOT_INVALID_SESSION_ID);
    EXPECT_EQ(cloud.off, (QStringList{"MCU-A", "MCU-B"}));
    ControlItemServices::RegisterCloudSite(nullptr);
    ItemServices::RegisterIotManager(nullptr);
}

// ---- lines and their controllers

TEST_F(ControlItem, ALineControllerRelaysEveryLineRefreshOnceQueued)
{
    auto unit = Unit<CControl5>(1);
    CControlChannelController line(unit);
    line.Initialize(3);
    int relayed = 0;
    QObject::connect(&line, &CControlChannelController::ControlRefreshTask, [&] { ++relayed; });
    unit->ResetLedStatus();
    EXPECT_EQ(relayed, 0) << "queued";
    EXPECT_TRUE(vktest::ServeUntil([&] { return relayed == 1; }, 5000));
    EXPECT_EQ(line.GetChannelInfo()._Channel_State, 2);
    EXPECT_EQ(line.GetChannelIndex(), 3);
}

TEST_F(ControlItem, StoredSwitchesSurviveASaveAndAnOlderFileKeepsDefaults)
{
    auto unit = Unit<C57C>(1);
    unit->SetPresetValue(1, 0); // grounded
    unit->SetPresetValue(0, 7); // power output 1 off
    QJsonObject json;
    unit->SaveData(json, true);
    auto loaded = QSharedPointer<C57C>::create(2);
    loaded->ReadData(json);
    EXPECT_EQ(loaded->GetPresetValue(0), 1);
    EXPECT_EQ(loaded->GetPresetValue(7), 0);
    json.remove("data_base_array");
    auto older = QSharedPointer<C57C>::create(3);
    older->ReadData(json);
    EXPECT_EQ(older->GetPresetValue(0), 0);
    EXPECT_EQ(older->GetPresetValue(7), 1);
}

// ---- replies on a bound unit (the link a fake one)

class BoundControlItem : public ControlItem
{
protected:
    void SetUp() override
    {
        ControlItem::SetUp();
        _Unit = Unit<C57C>(1);
        _Unit->SetKivonControlDeviceInfo(_Control, false);
        ASSERT_EQ(_Unit->GetCommunicationUID(), 100u);
        _Unit->Model()->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_OFFLINE);
        _Unit->SetDeviceConnected(true);
        _Unit->SetDeviceStatusCompliance(true);
    }
    void TearDown() override
    {
        _Unit.reset();
        ControlItem::TearDown();
    }

    ResponseInterface::RESPONSE Response(uint16_t id, int32_t result, uint64_t packet = 0)
    {
        ResponseInterface::RESPONSE response;
        std::memset(static_cast<void*>(&response), 0, sizeof(response));
        response.header.communication_uid = 100;
        response.header.result = result;
        response.header.packet_unique_id = packet;
        response.header.bank_id = UNDEFINED;
        response.header.block_id = 0;
        response.payload.rsp_id = id;
        return response;
    }
    void Reply(uint16_t id, int32_t result, uint64_t packet = 0, unsigned long extra = 0)
    {
        _Unit->Reply(Response(id, result, packet), sizeof(ResponseInterface::RESPONSE_HEADER) + 2 + extra);
    }
    QStringList Activities(CDiagRecordModel::DIAG_TYPE type) const
    {
        QList<CDiagRecordModel> records;
        _Unit->GetDiagnosticsController().GetDiagnosticsList(records,
                                                             CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
        QStringList found;
        for (const CDiagRecordModel& record : records)
            if (record.GetType() == type)
                found << record.GetDiagSubject() + "/" + record.GetDiagValue();
        return found;
    }

    commtest::CFakeLinks _Links;
    DeviceInfoKivonEthControl::DESCRIPTOR _Descriptor;
    boost::shared_ptr<DeviceInfoKivonEthControl> _Control =
        boost::make_shared<DeviceInfoKivonEthControl>(100, 4, &_Descriptor, [](unsigned long) {});
    QSharedPointer<C57C> _Unit;
};

TEST_F(BoundControlItem, ASwitchIsStoredOnlyWhenConfirmedAndAFailureSaysWhy)
{
    struct FAILURE
    {
        int32_t result;      // in the reply's header
        unsigned long extra; // bytes after the reply id (2 fit)
        QString detail;
    };
    const std::vector<FAILURE> failures{{KivonDeviceCommunication::TIMEOUT, 0, "Network issue"},
                                        {KivonDeviceCommunication::DEVICE_ERROR, 0, "Wrong Result"},
                                        {KivonDeviceCommunication::SUCCESS, 7, "Wrong Length"}};
    int refreshed = 0;
    QObject::connect(_Unit.data(), &CCommDeviceSynopticItemController::UpdateData,
                     [&](OBJECT_TYPE_ID type, OBJECT_BLOCK_ID block) { refreshed += type == 2 && block == 0; });
    for (const auto& failure : failures)
    {
        _Unit->ManageSetPreset(0, 1, INTERACTION_TYPE::USER, false,
                               static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(164));
        ASSERT_EQ(_Unit->GetCommandContextCount(), 1);
        const uint64_t packet = _Unit->last_packet;
        refreshed = 0;
        Reply(0xA002, failure.result, packet, failure.extra);
        EXPECT_EQ(_Unit->GetPresetValue(0), 0) << "a failed set keeps the stored value";
        EXPECT_EQ(refreshed, 1) << "the views show the stored value again";
        EXPECT_EQ(_Unit->GetCommandContextCount(), 0);
        EXPECT_TRUE(Activities(CDiagRecordModel::DIAG_TYPE_WARNING).contains("set ground/" + failure.detail))
            << Activities(CDiagRecordModel::DIAG_TYPE_WARNING).join(" | ").toStdString();
    }
    _Unit->ManageSetPreset(0, 1, INTERACTION_TYPE::USER, false, static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(164));
    Reply(0xA002, KivonDeviceCommunication::SUCCESS, _Unit->last_packet, 2);
    EXPECT_EQ(_Unit->GetPresetValue(0), 1);
    EXPECT_TRUE(Activities(CDiagRecordModel::DIAG_TYPE_INFO).contains("set ground/Grounded"));
    // A confirmation without its command stores nothing.
    Reply(0xA002, KivonDeviceCommunication::SUCCESS, 999999, 2);
    EXPECT_EQ(_Unit->GetPresetValue(0), 1);
}

TEST_F(BoundControlItem, AFailedDiscoverEndsTheOperationLikeNoDeviceFound)
{
    for (const int32_t result : {1, 2, 3})
    {
        _Unit->ManageConnectionCommand(true);
        ASSERT_EQ(_Unit->GetSynopticItemConnectionStatus(), MODEL::CONNECTION_IN_PROGRESS);
        Reply(KIVON_CONTROL_OFFLINE_CMD_ID, 0);
        ASSERT_EQ(_Unit->GetSynopticItemDiscoveryStatus(), MODEL::DISCOVERY_IN_PROGRESS);
        EXPECT_EQ(_Timers.animation.count(_Unit.data()), 1u);
        Reply(KIVON_CONTROL_DISCOVER_CMD_ID, result); // 3 from the link: the unit found nothing
        EXPECT_FALSE(_Unit->IsKivonControlOperationInProgress()) << "result " << result;
        EXPECT_FALSE(_Unit->IsOnlineCommandPending());
        EXPECT_EQ(_Timers.animation.count(_Unit.data()), 0u);
        EXPECT_EQ(_Timers.refresh.count(_Unit.data()), 1u);
    }
    EXPECT_EQ(Activities(CDiagRecordModel::DIAG_TYPE_INFO).count("set discovery - no items found/"), 1);
    EXPECT_EQ(Activities(CDiagRecordModel::DIAG_TYPE_WARNING).count("set discovery - no items found/"), 2);
}

TEST_F(BoundControlItem, RepliesNobodyAskedForChangeNothing)
{
    Reply(KIVON_CONTROL_ONLINE_CMD_ID, 0);
    EXPECT_EQ(_Control->GetKivonControlStatus(), ControlInterface::CONTROL_ITEM_OFFLINE)
        << "an on-line reply counts only for an on-line command";
    Reply(0x1234, 0);
    Reply(KIVON_CONTROL_GET_NAME_CMD_ID, 2);
    Reply(0xA026, 0);
    EXPECT_TRUE(Activities(CDiagRecordModel::DIAG_TYPE_WARNING).contains("get name/"));

    // Asked for, it counts.
    _Unit->ManageMatchingPolicyFinished(100); // matching found devices while on line was pending
    _Unit->SetOnlineCommandPending(true);
    _Unit->ManageMatchingPolicyFinished(100);
    Reply(KIVON_CONTROL_ONLINE_CMD_ID, 0);
    EXPECT_EQ(_Control->GetKivonControlStatus(), ControlInterface::CONTROL_ITEM_ONLINE);
    Reply(KIVON_CONTROL_ONLINE_CMD_ID, 0);
}

TEST_F(BoundControlItem, TheLineRefreshLightsLinesWithConnectedDevices)
{
    auto device = Behind(2, "Left");
    _Unit->ManageControlRefreshTask();
    EXPECT_EQ(_Unit->GetSpecificIdentificationInfo(), "fake");
    EXPECT_EQ(_Unit->GetChannelInfo(0)._Channel_State, 2) << "status 2 but no device behind";
    EXPECT_DOUBLE_EQ(_Unit->GetSampleFrequency(), 33.0);
}
}
