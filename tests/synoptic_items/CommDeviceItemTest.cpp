// The communicating device item on real endpoints whose link is a fake one the test drives:
// binding, name, project file, the connection state machine, commands' usability, pending
// commands, diagnostics and cloud reporting, capabilities, OSC list and the log export.
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "common/utils/HelperPathDir.h"
#include "communication_data/DeviceInfoKivonEthControl.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "tests/communication_data/FakeLink.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/EventLoopWait.h"
#include "utility/ApplicationPathDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using vktest::CExpectAssert;

namespace
{
using STATUS = ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS;
constexpr STATUS C_DISCONNECTED = ControlInterface::CONTROL_ITEM_DISCONNECTED;
constexpr STATUS C_OFFLINE = ControlInterface::CONTROL_ITEM_OFFLINE;
constexpr STATUS C_ONLINE = ControlInterface::CONTROL_ITEM_ONLINE;

// The test loudspeaker with its transitions written down.
class CRecordingItem : public CTestLoudspeakerSynopticItemController
{
public:
    CRecordingItem()
        : CTestLoudspeakerSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create())
    {
    }
    void DeviceItemGoToDisconnected() override { Note("device disconnected"); }
    void DeviceItemGoToConnected() override
    {
        Note("device connected");
        CTestLoudspeakerSynopticItemController::DeviceItemGoToConnected();
    }
    void DeviceItemGoToOnLine() override { Note("device on line"); }
    void KivonControlGoToConnected() override { Note("control connected"); }
    void KivonControlGoToOffLine() override { Note("control off line"); }
    void KivonControlGoToOnLine() override
    {
        Note("control on line");
        CTestLoudspeakerSynopticItemController::KivonControlGoToOnLine();
    }
    void KivonControlGoToDisconnected() override { Note("control disconnected"); }
    void SetParametersToDevice() override { Note("set parameters"); }
    void GetParametersFromDevice() override { Note("get parameters"); }
    QStringList Take()
    {
        QStringList taken = _Notes;
        _Notes.clear();
        return taken;
    }

private:
    void Note(const char* text) { _Notes << QString::fromLatin1(text); }
    QStringList _Notes;
};

// The cloud manager's intake, written down.
class CCloud : public CIotManagerInterface
{
public:
    bool GetEnabledStatus() override { return enabled; }
    void SingleEventBufferIn(CCommDeviceSynopticItemController*, OBJECT_TYPE_ID type_id, int block_id, int,
                             IOT_EVENT_TYPE event, bool on) override
    {
        events << QString("event %1 %2 %3 %4").arg(type_id).arg(block_id).arg(event).arg(on);
    }
    bool IsDataCollectingActive() override { return false; }
    bool GetUserHasMonitoring(bool& value) override { return value = true; }
    bool GetUserHasTelemetry(bool& value) override
    {
        value = false;
        return true;
    }
    void SaveRenameDeviceOnPersistentData(int session, const QString& mcu, const QString& name) override
    {
        events << QString("rename %1 %2 %3").arg(session).arg(mcu, name);
    }
    void SetDeviceStatus(const QList<std::string>& mcu_uids, bool on_line) override
    {
        events << QString("status %1 %2").arg(QString::fromStdString(mcu_uids.value(0))).arg(on_line);
    }
    void TelemetryValueBufferIn(CCommDeviceSynopticItemController*, TELEMETRY_LOG_EXPORT_PARAMETER& p) override
    {
        telemetry << p;
    }
    void WarningEventBufferIn(CCommDeviceSynopticItemController*, int code, int index, bool alarm) override
    {
        events << QString("warning %1 %2 %3").arg(code).arg(index).arg(alarm);
    }
    void ErrorEventBufferIn(CCommDeviceSynopticItemController*, int code, int index, bool alarm) override
    {
        events << QString("error %1 %2 %3").arg(code).arg(index).arg(alarm);
    }

    bool enabled = true;
    QStringList events;
    QList<TELEMETRY_LOG_EXPORT_PARAMETER> telemetry;
};

bool Serve(const std::function<bool()>& condition, int timeout_ms = 4000)
{
    return vktest::ServeUntil(condition, timeout_ms);
}

class CommDeviceItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
        _Links.eth_control.status = ControlInterface::ONLINE_STATUS;
        _Control->SetKivonControlStatus(C_ONLINE);
        ItemServices::RegisterItemsRegistry(&_Directory);
    }
    void TearDown() override
    {
        ItemServices::RegisterIotManager(nullptr);
        _Directory.Clear();
    }

    QSharedPointer<CRecordingItem> Item(int uid, SYNOPTIC_ITEM_PRODUCT product = ZYO_L3952)
    {
        auto item = QSharedPointer<CRecordingItem>::create();
        item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        _Directory.AddItem(item);
        return item;
    }
    boost::shared_ptr<DeviceInfoKivonSerialDevice> Device(unsigned long uid, uint64_t slave = 1)
    {
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
        descriptor.address.subnet_id = 0;
        descriptor.address.slave_id = slave;
        DeviceInfoBase::DEVICE_PARAMETERS parameters;
        parameters.timeout = 200;
        parameters.status_sizes = {6, 17};
        return boost::make_shared<DeviceInfoKivonSerialDevice>(uid, &descriptor, &parameters, _Control,
                                                               DeviceInfoBase::KIVON_SERIAL_DEVICE);
    }
    // What the device reports: connected, and its status block (compliant unless told).
    static void Report(const boost::shared_ptr<DeviceInfoKivonSerialDevice>& device, bool connected,
                       uint8_t flags = 0x01, uint8_t state = 0)
    {
        const uint8_t status[6] = {flags, state, 30, 100, 90, 80};
        if (connected)
            device->SetStatus(0, status, sizeof(status), true);
        else
            device->SetDisconnected(); // as the link does once the device stops answering
    }

    commtest::CFakeLinks _Links;
    DeviceInfoKivonEthControl::DESCRIPTOR _Descriptor;
    boost::shared_ptr<DeviceInfoKivonEthControl> _Control =
        boost::make_shared<DeviceInfoKivonEthControl>(100, 2, &_Descriptor, [](unsigned long) {});
    CCommDeviceItemsDirectory _Directory;
};
}

TEST_F(CommDeviceItem, CustomNamesAndCounters)
{
    CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    const auto item = Item(1);
    const QString product = catalogue->GetTextByItemProduct(ZYO_L3952, ItemsInformations::DEVICE_IDENTIFIERS_KEYS(0));
    EXPECT_EQ(item->GetCustomName(), product) << "the product name until the project names it";
    EXPECT_EQ(item->GetSynopticItemType(), SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    item->InitializeCustomName(QString(), 3);
    EXPECT_EQ(item->GetCustomName(), QString("%1 [3]").arg(product).toUpper());
    EXPECT_EQ(item->GetIdentityController()->GetDeviceUserCounter(), 3);

    const auto dante = Item(2, ZYO_L3952_DANTE);
    dante->InitializeCustomName(QString(), 3);
    const QString dante_name =
        catalogue->GetTextByItemProduct(ZYO_L3952_DANTE, ItemsInformations::DEVICE_IDENTIFIERS_KEYS(0));
    EXPECT_EQ(dante->GetCustomName(), QString("%1-3").arg(dante_name).replace(' ', '-').toUpper());
    dante->InitializeCustomName("Stage Left", 4);
    EXPECT_EQ(dante->GetCustomName(), "Stage Left");
    EXPECT_EQ(dante->GetIdentityController()->GetDeviceUserCounter(), 4);
    EXPECT_EQ(dante->GetCustomNameMaxLength(), 32);
}

TEST_F(CommDeviceItem, AnEndpointHeldByOneItemIsNeverTakenByAnother)
{
    auto a = Item(1);
    const auto b = Item(2);
    const auto device = Device(7);
    const auto other = Device(8, 2);
    a->SetKivonDeviceInfo(device, 100);
    EXPECT_EQ(a->GetCommunicationUID(), 7u);
    EXPECT_EQ(device->GetSynopticItemUid(), 1);
    const auto identity = a->GetCommDeviceIdentityController();
    EXPECT_EQ(identity->GetDeviceInfoType(), DeviceInfoBase::KIVON_SERIAL_DEVICE);
    EXPECT_EQ(identity->GetSlaveId(), 1u);
    EXPECT_EQ(identity->GetControlUID(), 100u);

    b->SetKivonDeviceInfo(device, 100);
    EXPECT_EQ(b->GetCommunicationUID(), UNDEFINED_COMMUNICATION_UID) << "refused";
    EXPECT_EQ(device->GetSynopticItemUid(), 1);
    b->SetKivonDeviceInfo(other, 100);
    EXPECT_TRUE(b->DetachCommunicationDriver(true));
    EXPECT_EQ(other->GetSynopticItemUid(), -1);
    EXPECT_FALSE(b->DetachCommunicationDriver(true)) << "nothing bound";

    // Detaching without removal hands the endpoint back; now the other item may take it.
    EXPECT_FALSE(a->DetachCommunicationDriver(false));
    EXPECT_EQ(device->GetSynopticItemUid(), -1);
    b->SetKivonDeviceInfo(device, 100);
    EXPECT_EQ(device->GetSynopticItemUid(), 2);
    _Directory.RemoveItem(1);
    a.reset(); // its destructor must leave b's endpoint alone
    EXPECT_EQ(device->GetSynopticItemUid(), 2);
    EXPECT_EQ(b->GetCommunicationUID(), 7u);

    CExpectAssert wrong_kind("device->GetType() == DeviceInfoBase::TYPE::KIVON_USB_DEVICE");
    b->SetKivonUsbDeviceInfo(device);
    EXPECT_EQ(b->GetCommunicationUID(), 7u);
}

TEST_F(CommDeviceItem, ProjectFileAndActions)
{
    const auto item = Item(5);
    item->InitializeCustomName("Left", 2);
    item->SetKivonDeviceInfo(Device(9), 100);
    item->GetGeneralDataObjectListController().SetValue(GAIN_OBJ_TYPE_ID, 0, 0.5);
    QJsonObject full;
    item->SaveData(full, true);
    item->GetGeneralDataObjectListController().SaveDataObject(full);
    EXPECT_EQ(full.value("name").toString(), "Left");
    EXPECT_EQ(full.value("slave_id").toInt(), 1);
    EXPECT_EQ(full.value("control_id").toInt(), 100);
    EXPECT_EQ(full.value("device_info_type").toInt(), 3);
    EXPECT_EQ(full.value("uid").toInt(), 5);
    EXPECT_EQ(full.value("data_base_array").toObject().value("3_0").toDouble(), 0.5);
    QJsonObject own;
    item->SaveData(own, false);
    EXPECT_EQ(own, (QJsonObject{{"product", static_cast<int>(ZYO_L3952)}}));

    const auto fresh = Item(6);
    QJsonObject never_bound;
    fresh->SaveData(never_bound, true);
    EXPECT_EQ(never_bound.value("mac_address").toString(), "");
    EXPECT_EQ(never_bound.value("subnet_id").toInt(), -1);
    EXPECT_EQ(never_bound.value("device_info_type").toInt(), 7);
    const auto back = Item(7);
    back->ReadData(full);
    back->GetGeneralDataObjectListController().ReadDataObject(full, back->GetCustomName());
    EXPECT_EQ(back->GetUID(), 5);
    EXPECT_EQ(back->GetCustomName(), "Left");
    EXPECT_EQ(back->GetCommDeviceIdentityController()->GetControlUID(), 100u);
    EXPECT_EQ(back->GetGain(), 0.5);
    back->ReadData(never_bound);
    EXPECT_EQ(back->GetCommDeviceIdentityController()->GetSubNetId(), ULONG_MAX) << "-1 reads back as none";

    item->AppendAction(CCommDeviceSynopticItemController::GET_PARAMETERS_ACTION);
    item->AppendAction(CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION);
    item->AppendAction(CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION);
    item->Take();
    item->ManageDeviceSetGetParameters();
    EXPECT_EQ(item->Take(), (QStringList{"set parameters", "get parameters"}));
    EXPECT_EQ(item->ActionCount(), 0);
}

TEST_F(CommDeviceItem, ControlTransitionsFollowTheOldAndTheCurrentStatus)
{
    struct CASE
    {
        STATUS old_status;
        STATUS current;
        const char* transition;
    };
    const CASE cases[] = {
        {C_DISCONNECTED, C_DISCONNECTED, "control disconnected"},
        {C_DISCONNECTED, C_OFFLINE, "control connected"},
        {C_DISCONNECTED, C_ONLINE, nullptr},
        {C_OFFLINE, C_DISCONNECTED, "control disconnected"},
        {C_OFFLINE, C_OFFLINE, nullptr},
        {C_OFFLINE, C_ONLINE, "control on line"},
        {C_ONLINE, C_DISCONNECTED, "control disconnected"},
        {C_ONLINE, C_OFFLINE, "control off line"},
        {C_ONLINE, C_ONLINE, nullptr},
        {static_cast<STATUS>(7), C_OFFLINE, nullptr},
    };
    const auto item = Item(1);
    QSignalSpy control_changed(item.data(), &CCommDeviceSynopticItemController::KivonControlStatusChanged);
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.old_status) + " -> " + std::to_string(c.current));
        item->GetCommModel()->SetKivonControlStatus(c.current);
        item->Take();
        item->ManageAnalyzeKivonControlStatusChanged(c.old_status, C_DISCONNECTED);
        const QStringList notes = item->Take();
        EXPECT_EQ(notes.filter("control").value(0), c.transition ? QString(c.transition) : QString());
    }
    EXPECT_EQ(control_changed.count(), 10) << "every analysis ends in a refresh";
}

TEST_F(CommDeviceItem, TheRefreshDrivesTheStateMachineThroughQueuedTransitions)
{
    const auto item = Item(1);
    const auto device = Device(7);
    item->SetKivonDeviceInfo(device, 100);
    item->Take();

    // A jump from disconnected to on line calls no control transition, yet refreshes the status.
    Report(device, true);
    item->UpdateRealTimeData();
    EXPECT_EQ(item->GetKivonControlStatus(), C_ONLINE);
    EXPECT_TRUE(item->Take().isEmpty()) << "the transitions wait for the event loop";
    ASSERT_TRUE(Serve([&] { return item->GetSynopticItemStatus() == SYNOPTIC_ITEM_ONLINE; }));
    EXPECT_EQ(item->Take(), (QStringList{"device connected", "device on line"}));
    EXPECT_EQ(item->GetDiagnosticItemStatus(), DIAGNOSTIC_OK);

    // Two changes queued before the first is handled: the first sees the later status.
    _Control->SetKivonControlStatus(C_OFFLINE);
    item->UpdateRealTimeData(); // 2 -> 1
    _Control->SetKivonControlStatus(C_ONLINE);
    item->UpdateRealTimeData(); // 1 -> 2
    _Control->SetKivonControlStatus(C_OFFLINE);
    item->UpdateRealTimeData(); // 2 -> 1
    ASSERT_TRUE(Serve([&] { return item->Take().contains("control off line"); }));
    EXPECT_EQ(item->GetSynopticItemStatus(), SYNOPTIC_ITEM_OFFLINE);

    // The link goes down: disconnected whatever the unit's own status.
    _Links.eth_control.status = ControlInterface::DISCONNECTED_STATUS;
    item->UpdateRealTimeData();
    ASSERT_TRUE(Serve([&] { return item->GetSynopticItemStatus() == SYNOPTIC_ITEM_DISCONNECTED; }));
    EXPECT_TRUE(item->Take().contains("control disconnected"));

    // Losing compliance while connected: one warning; regaining it adds nothing.
    _Links.eth_control.status = ControlInterface::ONLINE_STATUS;
    _Control->SetKivonControlStatus(C_ONLINE);
    Report(device, true, 0x00);
    item->UpdateRealTimeData();
    Report(device, true, 0x01);
    item->UpdateRealTimeData();
    ASSERT_TRUE(Serve([&] { return item->GetDiagnosticItemStatus() == DIAGNOSTIC_OK; }));
    Report(device, true, 0x00);
    item->UpdateRealTimeData();
    ASSERT_TRUE(Serve([&] { return item->GetDiagnosticItemStatus() == DIAGNOSTIC_WARNING; }));
    Report(device, true, 0x01);
    item->UpdateRealTimeData();
    QCoreApplication::processEvents();
    QList<CDiagRecordModel> records;
    item->GetDiagnosticsController().GetDiagnosticsList(records, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC);
    EXPECT_EQ(records.size(), 1) << "a loss already over when its transition runs adds nothing";
    EXPECT_EQ(records.last().GetDiagSubject(), "firmware upgrade needed");

    // The device stops answering: disconnected, the cloud session ends.
    item->SetIotSessionId(4);
    Report(device, false);
    item->UpdateRealTimeData();
    ASSERT_TRUE(Serve([&] { return item->Take().contains("device disconnected"); }));
    EXPECT_EQ(item->GetIotSessionId(), -1);
}

TEST_F(CommDeviceItem, StaleQueuedSignalsAfterUnbindingLeaveTheItemDisconnected)
{
    const auto item = Item(1);
    const auto device = Device(7);
    item->SetKivonDeviceInfo(device, 100);
    Report(device, true);
    item->UpdateRealTimeData(); // control and connection changes queued
    item->DetachCommunicationDriver(false);
    item->Take();
    QCoreApplication::processEvents();
    const QStringList notes = item->Take();
    EXPECT_FALSE(notes.contains("device on line")) << notes.join(", ").toStdString();
    EXPECT_FALSE(notes.contains("control on line"));
    EXPECT_EQ(item->GetSynopticItemStatus(), SYNOPTIC_ITEM_DISCONNECTED);
    EXPECT_FALSE(item->IsDeviceCommandUsable(GET_DEVICE_COMMAND));
    EXPECT_EQ(device->GetSynopticItemUid(), -1);
}

TEST_F(CommDeviceItem, WhenACommandMayBeSent)
{
    struct CASE
    {
        const char* name;
        bool bound;
        bool connected;
        STATUS control;
        bool compliant;
        bool show_mode;
        bool set;
        bool get;
    };
    const CASE cases[] = {
        {"unbound", false, true, C_ONLINE, true, false, false, false},
        {"on line", true, true, C_ONLINE, true, false, true, true},
        {"show mode keeps parameters", true, true, C_ONLINE, true, true, false, true},
        {"off line reads", true, true, C_OFFLINE, true, false, false, true},
        {"not compliant", true, true, C_ONLINE, false, false, false, false},
        {"not connected", true, false, C_ONLINE, true, false, false, false},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto item = Item(10);
        if (c.bound)
            item->SetKivonDeviceInfo(Device(20), 100);
        item->GetCommModel()->SetDeviceConnected(c.connected);
        item->GetCommModel()->SetKivonControlStatus(c.control);
        item->GetCommModel()->SetDeviceStatusCompliance(c.compliant);
        CGlobalSettingsController::GetInstance()->SetShowModeStatus(c.show_mode);
        EXPECT_EQ(item->IsDeviceCommandUsable(SET_DEVICE_COMMAND), c.set);
        EXPECT_EQ(item->IsDeviceCommandUsable(GET_DEVICE_COMMAND), c.get);
        EXPECT_EQ(item->IsDeviceCommandUsable(SERVICE_DEVICE_COMMAND), c.get);
        CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
        item->DetachCommunicationDriver(false);
        _Directory.RemoveItem(10);
    }
}

TEST_F(CommDeviceItem, PendingCommandsByIdAndBlock)
{
    const auto item = Item(1);
    const QVariant value(7);
    item->InsertCommandPending(0xA018, 1, nullptr);
    item->InsertCommandPending(0xA018, 2, &value);
    EXPECT_TRUE(item->IsCommandPending(0xA018, 2));
    EXPECT_EQ(item->GetCommandPending(0xA018)->GetBlockId(), 2) << "the newest first";
    EXPECT_EQ(item->GetCommandPending(0xA018)->GetValue(), value);
    item->RemoveCommandPending(0xA018, 1);
    EXPECT_FALSE(item->IsCommandPending(0xA018, 1));
    EXPECT_TRUE(item->IsCommandPending(0xA018, 2));
    item->RemoveCommandPending(0xA018, 9); // an answer for nothing pending: logged
    EXPECT_TRUE(item->GetCommandPending(0xB000).isNull());
    const uint64_t packet = item->SendAndInsertCommandPending(0xA006, 3, nullptr, [] { return uint64_t(42); });
    EXPECT_EQ(packet, 42u);
    EXPECT_TRUE(item->IsCommandPending(0xA006, 3));
    item->ClearCommandPending();
    EXPECT_FALSE(item->IsCommandPending(0xA018, 2));
}

TEST_F(CommDeviceItem, DiagnosticsGoToTheLogTheSceneAndTheCloud)
{
    CCloud cloud;
    ItemServices::RegisterIotManager(&cloud);
    const auto item = Item(1);
    item->SetMcuUidValue("MCU-1");
    QSignalSpy scene(item.data(), &CCommDeviceSynopticItemController::DiagnosticItemChanged);
    auto add = [&](CDiagRecordModel::DIAG_TYPE type, CDiagRecordModel::DIAG_CONTEXT context, int generic)
    {
        item->GetDiagnosticsController().AddDiagActivity("s", "", type, context, 1, QDateTime::currentDateTime(),
                                                         CDiagRecordModel::DIAG_LEVEL_CRITICAL, MAX_OBJ_TYPE_ID,
                                                         INVALID_BLOCK_ID, generic, false);
    };
    add(CDiagRecordModel::DIAG_TYPE_WARNING, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE, 12);
    add(CDiagRecordModel::DIAG_TYPE_WARNING, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND, 12);
    add(CDiagRecordModel::DIAG_TYPE_ERROR, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE, -1);
    add(CDiagRecordModel::DIAG_TYPE_WARNING, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS, 6);
    add(CDiagRecordModel::DIAG_TYPE_INFO, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS, 6);
    EXPECT_EQ(cloud.events.filter(QRegularExpression("^(warning|error|status)")),
              (QStringList{"warning 5000 12 1", "warning 5000 212 1", "warning 5000 206 1", "status MCU-1 0",
                           "warning 5000 206 1"}))
        << "records of the device's own bits go under their number, the others 200 further";
    EXPECT_EQ(scene.count(), 5);
    EXPECT_EQ(item->GetDiagnosticItemStatus(), DIAGNOSTIC_ERROR);

    // Names: the event always, the rename only within a cloud session.
    cloud.events.clear();
    item->SetCustomName("Renamed");
    item->SetIotSessionId(3);
    item->SetCustomName("Again");
    EXPECT_EQ(cloud.events, (QStringList{"event 1 0 0 1", "rename 3 MCU-1 Again", "event 1 0 0 1"}));

    // Sending held back, or an invalid setting: nothing goes.
    cloud.events.clear();
    item->SetEnableToCloudSendData(IOT_SEND_DATA_DISABLED);
    add(CDiagRecordModel::DIAG_TYPE_WARNING, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE, 1);
    item->SetCustomName("Held");
    {
        CExpectAssert invalid("false");
        item->SetEnableToCloudSendData(MAX_IOT_SEND_DATA_TO_CLOUD_ENABLING);
        item->SetCustomName("Invalid");
    }
    EXPECT_TRUE(cloud.events.isEmpty());
}

TEST_F(CommDeviceItem, CloudParameterMapIsFilledOnceFromTheModelsTables)
{
    const auto item = Item(1);
    QMap<int, PRESENTATION_PARAMETER> first;
    QMap<int, PRESENTATION_PARAMETER> second;
    std::thread other([&] { second = item->GetIotDeviceParameterMap(); });
    first = item->GetIotDeviceParameterMap();
    other.join();
    EXPECT_EQ(first.keys(), second.keys());
    const QList<int> expected{0,
                              5000 * 1000,
                              5000 * 1000 + 1,
                              5000 * 1000 + 206,
                              6000 * 1000,
                              6000 * 1000 + 206,
                              7000 * 1000 + 1,
                              8000 * 1000 + 1,
                              9000 * 1000 + 1,
                              10000 * 1000,
                              10000 * 1000 + 1,
                              10000 * 1000 + 2};
    QList<int> keys = first.keys();
    EXPECT_EQ(keys, expected) << "status flag 0x2 refers to a feature not presented";
    EXPECT_EQ(first.value(7000 * 1000 + 1).parameter_label, "System Running OK");
    EXPECT_EQ(first.value(5000 * 1000 + 206).parameter_label, "disconnected");
    EXPECT_EQ(first.value(10000 * 1000 + 2).parameter_udm, "\xC2\xB0"
                                                           "C");
}

TEST_F(CommDeviceItem, SystemLogRecordsBecomeTelemetry)
{
    const auto item = Item(1);
    auto record = [](const char* text, uint32_t time = 800000000)
    {
        LOG_RECORD r{};
        r.record_number = 12;
        r.time = time;
        r.operating_time = 3600;
        std::strncpy(r.text, text, sizeof(r.text) - 1);
        return r;
    };
    QList<TELEMETRY_LOG_EXPORT_PARAMETER> params;
    ASSERT_TRUE(item->LogExportAnalyzeLogString(record("[SYS LOG] 9,4,80000001,0,0,41"), params));
    ASSERT_EQ(params.size(), 99);
    EXPECT_EQ(params.at(0).value, 100.0);
    EXPECT_EQ(params.at(1).value, 44.0);
    EXPECT_EQ(params.at(2).telemetry_param_id, 1);
    EXPECT_EQ(params.at(2).value, 1.0);
    EXPECT_EQ(params.at(3).value, 0.0);
    EXPECT_EQ(params.at(33).value, 1.0) << "bit 31";
    EXPECT_EQ(params.at(98).value, 41.0);
    EXPECT_EQ(params.at(98).time_elapsed, 3600u);
    for (const char* bad :
         {"[SYS LOG] 9,4,xyz,0,0,41", "[SYS LOG] 9,4,1,0,0", "[SYS LOG] 9,4,1,0,0,1,2", "[SYS LOX] 9,4,1,0,0,41"})
    {
        QList<TELEMETRY_LOG_EXPORT_PARAMETER> none;
        EXPECT_FALSE(item->LogExportAnalyzeLogString(record(bad), none)) << bad;
        EXPECT_TRUE(none.isEmpty());
    }

    // Sent once while a value does not change within one run.
    CCloud cloud;
    ItemServices::RegisterIotManager(&cloud);
    item->InitializeLogExportHelper(CTelemetryExportHelper::TO_CLOUD);
    item->GetTelemetryExportHelper().AppendRecord(record("[SYS LOG] 9,4,0,0,0,41"));
    item->GetTelemetryExportHelper().AppendRecord(record("[SYS LOG] 9,5,0,0,0,41"));
    item->GetTelemetryExportHelper().AppendRecord(record("not telemetry"));
    QString message = "x";
    EXPECT_TRUE(item->LogExportSendOnCloud(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(cloud.telemetry.size(), 99 + 1) << "only the compression level changed";
}

TEST_F(CommDeviceItem, LogExportFileIsNamedSafelyInsideTheDeviceFolder)
{
    const auto item = Item(1);
    ASSERT_TRUE(CHelperPathDir::GetInstance()->CreateDeviceDirPath());
    const QString folder = CApplicationPathDir::GetInstance()->GetDeviceDirPath();
    item->SetCustomName("../../x/evil");
    const QString path = item->GetDeviceLogExportFullPath();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("_.._x_evil_")) << path.toStdString();
    EXPECT_TRUE(path.endsWith(".txt"));

    item->InitializeLogExportHelper(CTelemetryExportHelper::TO_FILE);
    for (int16_t id : {1, 2})
    {
        LOG_RECORD r{};
        r.record_number = id;
        r.time = 400000000;
        std::snprintf(r.text, sizeof(r.text), "event %d", id);
        item->GetTelemetryExportHelper().AppendRecord(r);
    }
    QString message;
    ASSERT_TRUE(item->LogExportWriteOnFile(message));
    EXPECT_EQ(message, "export log operation ends successful");
    QDir dir(folder);
    const QStringList files = dir.entryList(QStringList{"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(dir.filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).contains("event 2")) << "newest first";
    EXPECT_TRUE(lines.at(1).contains("event 1"));
    file.close();
    dir.removeRecursively();

    // The folder cannot be written: nothing is created and the user is told.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(item->LogExportWriteOnFile(message));
    EXPECT_EQ(message, "WARNING:\nUnable to create log file");
    blocker.remove();
}
