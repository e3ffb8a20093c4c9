#include "kivon/KivonUsbDevice.h"

#include "sim/SimPty.h"
#include "tests/support/AssertExpectation.h"

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
constexpr uint16_t PRIMARY = 0x1a2b;
constexpr uint16_t SECONDARY = 0x0c0d;

KIVON_USB_VENDOR_IDS VendorIds()
{
    KIVON_USB_VENDOR_IDS ids;
    ids.has_primary = true;
    ids.primary = PRIMARY;
    ids.has_secondary = true;
    ids.secondary = SECONDARY;
    return ids;
}

// The upgrade library as the service sees it: scripted results, recorded calls.
class FakeUpdater : public KivonUpdaterInterface
{
public:
    int Init(EVENT_CALLBACK callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        event_callback = callback;
        return UPDATER_OK;
    }
    int GetDeviceStatus(DEVICE_STATUS* status) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++status_calls;
        std::memset(status, 0, sizeof(*status));
        if (status_result == UPDATER_OK)
            *status = device_status;
        return status_result;
    }
    int GetDeviceInfo(const std::string& port, DEVICE_INFO* info) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        info_ports.push_back(port);
        if (port.empty() || !info_answers)
            return UPDATER_NO_DEVICE;
        *info = device_info;
        return UPDATER_OK;
    }
    int ProgramCortexFw(const std::string& file, PHASE_CALLBACK callback) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        program_files.push_back(file);
        program_callback = callback;
        return file.size() > 5 && file.substr(file.size() - 5) == ".qoy2" ? UPDATER_OK : UPDATER_WRONG_FILE;
    }
    int DownloadLog(const std::string& file, const std::string& port, PHASE_CALLBACK callback, int max_rows) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        log_calls.push_back({file, port});
        log_rows = max_rows;
        log_callback = callback;
        return file.empty() ? UPDATER_WRONG_FILE : UPDATER_OK;
    }
    void Close() override { ++closes; }
    std::string GetUpdaterRetDescription(int result) override { return "code " + std::to_string(result); }

    std::mutex mutex;
    EVENT_CALLBACK event_callback;
    PHASE_CALLBACK program_callback;
    PHASE_CALLBACK log_callback;
    int status_result = UPDATER_NO_DEVICE;
    DEVICE_STATUS device_status{};
    bool info_answers = true;
    DEVICE_INFO device_info{{"APP-NAME", "x", "FW 2.4", "", "", ""}};
    int status_calls = 0;
    std::vector<std::string> info_ports;
    std::vector<std::string> program_files;
    std::vector<std::pair<std::string, std::string>> log_calls;
    int log_rows = 0;
    std::atomic<int> closes{0};
};

class FixedLister : public KivonSerialPortLister
{
public:
    explicit FixedLister(std::vector<PORT_INFO> ports) : _Ports(std::move(ports)) {}
    std::vector<PORT_INFO> ListPorts() override { return _Ports; }

private:
    std::vector<PORT_INFO> _Ports;
};

KivonSerialPortLister::PORT_INFO Port(const std::string& location, uint16_t vendor_id, uint16_t product_id)
{
    KivonSerialPortLister::PORT_INFO port;
    port.location = location;
    port.has_usb_ids = true;
    port.vendor_id = vendor_id;
    port.product_id = product_id;
    port.interface_number = 0;
    return port;
}

KivonUpdaterInterface::USB_DEVICE Device(uint16_t vendor_id, uint16_t product_id)
{
    KivonUpdaterInterface::USB_DEVICE device;
    device.vendor_id = vendor_id;
    device.product_id = product_id;
    return device;
}

class KivonUsbDeviceTest : public ::testing::Test
{
protected:
    void Make(std::vector<KivonSerialPortLister::PORT_INFO> ports)
    {
        auto updater = std::make_unique<FakeUpdater>();
        fake = updater.get();
        service = std::make_unique<KivonUsbDevice>(std::move(updater), std::make_unique<FixedLister>(std::move(ports)),
                                                   VendorIds());
        service->SetRetryPause(1);
        ASSERT_TRUE(service->Initialize());
    }

    int Event(int event, const KivonUpdaterInterface::USB_DEVICE* device)
    {
        return fake->event_callback(event, device);
    }

    vksim::CSimPty pty;
    FakeUpdater* fake = nullptr;
    std::unique_ptr<KivonUsbDevice> service;
};
}

TEST_F(KivonUsbDeviceTest, BootloaderDeviceIsAcceptedOnceAndRemoved)
{
    Make({});
    fake->status_result = KivonUpdaterInterface::UPDATER_OK;
    std::strcpy(fake->device_status.boot_name, "BOOT-X");
    std::strcpy(fake->device_status.application_name, "APP");
    QSignalSpy arrived(service.get(), &KivonUsbDevice::NotifyDeviceUsb);
    QSignalSpy removed(service.get(), &KivonUsbDevice::NotifyDeviceDisconnected);

    const auto device = Device(PRIMARY, 0x1100);
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &device);
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &device); // the same device again: known

    EXPECT_EQ(arrived.count(), 1);
    EXPECT_EQ(fake->status_calls, 1);
    EXPECT_TRUE(service->IsDeviceBootable());
    EXPECT_TRUE(service->IsDeviceConnected());
    EXPECT_EQ(service->GetVID(), QStringLiteral("1a2b"));
    EXPECT_EQ(service->GetPID(), QStringLiteral("1100"));
    EXPECT_EQ(service->GetBootNameBootable(), QStringLiteral("BOOT-X"));
    EXPECT_EQ(service->GetApplicationNameBootable(), QStringLiteral("APP"));
    EXPECT_TRUE(service->IsControlDevice());

    Event(KivonUpdaterInterface::EVENT_REMOVED, nullptr);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(service->IsDeviceConnected());
    EXPECT_TRUE(service->GetVID().isEmpty());
    EXPECT_FALSE(service->CheckDeviceStatus());
}

TEST_F(KivonUsbDeviceTest, IgnoredArrivalsAndAlwaysReportedRemoval)
{
    Make({});
    QSignalSpy arrived(service.get(), &KivonUsbDevice::NotifyDeviceUsb);
    QSignalSpy removed(service.get(), &KivonUsbDevice::NotifyDeviceDisconnected);

    const auto stranger = Device(0x9999, 0x1100);
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &stranger); // not the maker's
    EXPECT_EQ(fake->status_calls, 0);
    const auto device = Device(PRIMARY, 0x1073);
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &device); // no device current
    fake->status_result = KivonUpdaterInterface::UPDATER_READ_TIMEOUT;
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &device); // no status text
    Event(KivonUpdaterInterface::EVENT_ARRIVED, nullptr);
    Event(7, &device);
    EXPECT_EQ(arrived.count(), 0);
    EXPECT_FALSE(service->IsDeviceConnected());

    Event(KivonUpdaterInterface::EVENT_REMOVED, nullptr); // nothing recorded: still told
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(KivonUsbDeviceTest, ApplicationDeviceIdentityOverTheFirstOpenableServicePort)
{
    ASSERT_TRUE(pty.Ok());
    Make({Port("/nonexistent/ttyACM9", PRIMARY, 0x1073), Port("/dev/null-not-a-port", 0x4444, 0x1073),
          Port(pty.SlavePath(), PRIMARY, 0x1080)});
    fake->status_result = KivonUpdaterInterface::UPDATER_NOT_HID;
    QSignalSpy arrived(service.get(), &KivonUsbDevice::NotifyDeviceUsb);

    const auto device = Device(PRIMARY, 0x1080);
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &device);

    EXPECT_EQ(arrived.count(), 1);
    EXPECT_TRUE(service->IsUSBRecognized());
    EXPECT_FALSE(service->IsDeviceBootable());
    EXPECT_FALSE(service->IsControlDevice());
    EXPECT_EQ(service->GetApplicationName(), QStringLiteral("APP-NAME"));
    EXPECT_EQ(service->GetApplicationFirmware(), QStringLiteral("FW 2.4"));
    ASSERT_EQ(fake->info_ports.size(), 1u);
    EXPECT_EQ(fake->info_ports[0], pty.SlavePath());
    EXPECT_EQ(service->GetPortConnected(),
              QStringList({QStringLiteral("/nonexistent/ttyACM9"), QString::fromStdString(pty.SlavePath())}));
}

TEST_F(KivonUsbDeviceTest, SilentServicePortIsTriedThreeTimesAndStillReported)
{
    Make({Port("/nonexistent/ttyACM9", PRIMARY, 0x1073)});
    fake->status_result = KivonUpdaterInterface::UPDATER_NOT_HID;
    QSignalSpy arrived(service.get(), &KivonUsbDevice::NotifyDeviceUsb);

    const auto device = Device(PRIMARY, 0x1073);
    Event(KivonUpdaterInterface::EVENT_ARRIVED, &device);

    EXPECT_EQ(arrived.count(), 1);
    EXPECT_FALSE(service->IsUSBRecognized());
    EXPECT_TRUE(service->IsDeviceConnected());
    ASSERT_EQ(fake->info_ports.size(), 3u);
    EXPECT_TRUE(fake->info_ports[0].empty()); // no port opens: the library is asked with none
}

TEST_F(KivonUsbDeviceTest, ProgrammingPhasesDriveCountersAndSignals)
{
    Make({});
    QSignalSpy start(service.get(), &KivonUsbDevice::FlashingStart);
    QSignalSpy ok(service.get(), &KivonUsbDevice::FlashingEndOk);
    QSignalSpy abort(service.get(), &KivonUsbDevice::FlashingEndAbort);

    service->SetStartUpdateFw(QStringLiteral("/tmp/fw.qoy2"));
    ASSERT_TRUE(fake->program_callback);
    fake->program_callback(KivonUpdaterInterface::PROGRAM_START, 0);
    fake->program_callback(KivonUpdaterInterface::PROGRAM_TOTAL_PACKETS, 120);
    EXPECT_EQ(service->GetTotalPackets(), 120);
    EXPECT_EQ(start.count(), 1);
    fake->program_callback(KivonUpdaterInterface::PROGRAM_PROGRESS, 7);
    EXPECT_EQ(service->GetNextPacket(), 7);
    EXPECT_EQ(start.count() + ok.count() + abort.count(), 1);
    fake->program_callback(KivonUpdaterInterface::PROGRAM_DONE, 0);
    EXPECT_EQ(ok.count(), 1);
    for (int phase : {4, 5, 6})
        fake->program_callback(phase, 3);
    fake->program_callback(9, 0);
    EXPECT_EQ(abort.count(), 3);
    fake->program_callback(KivonUpdaterInterface::PROGRAM_START, 0);
    EXPECT_EQ(service->GetNextPacket(), 0);
}

TEST_F(KivonUsbDeviceTest, EmptyFirmwareNameIsAPreconditionAndTheLibraryRefusesIt)
{
    Make({});
    vktest::CExpectAssert expect("!file.isEmpty()");
    service->SetStartUpdateFw(QString());
    ASSERT_EQ(fake->program_files.size(), 1u);
    EXPECT_TRUE(fake->program_files[0].empty());
}

TEST_F(KivonUsbDeviceTest, LogDownloadPhasesAndPort)
{
    ASSERT_TRUE(pty.Ok());
    Make({Port(pty.SlavePath(), PRIMARY, 0x1101)});
    QSignalSpy start(service.get(), &KivonUsbDevice::LogStart);
    QSignalSpy ok(service.get(), &KivonUsbDevice::LogEndOk);
    QSignalSpy error(service.get(), &KivonUsbDevice::LogError);

    EXPECT_EQ(service->GetDownloadLogDevice(QStringLiteral("/tmp/device.log")), KivonUpdaterInterface::UPDATER_OK);
    ASSERT_EQ(fake->log_calls.size(), 1u);
    EXPECT_EQ(fake->log_calls[0].second, pty.SlavePath());
    EXPECT_EQ(fake->log_rows, -1);

    fake->log_callback(KivonUpdaterInterface::LOG_OPENING, 0);
    fake->log_callback(KivonUpdaterInterface::LOG_ERROR, 5); // told only by the log line
    EXPECT_EQ(start.count() + ok.count() + error.count(), 0);
    fake->log_callback(KivonUpdaterInterface::LOG_TERMINAL_READY, -1);
    fake->log_callback(KivonUpdaterInterface::LOG_PROGRESS, 16);
    fake->log_callback(KivonUpdaterInterface::LOG_RECEIVED, 40);
    fake->log_callback(KivonUpdaterInterface::LOG_SAVED, 1);
    fake->log_callback(KivonUpdaterInterface::LOG_SAVED, 0);
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(error.count(), 1);
}

TEST_F(KivonUsbDeviceTest, IdTablesFollowTheConfiguredVendors)
{
    Make({});
    EXPECT_TRUE(service->TestVidPid(PRIMARY, 0x1073));
    EXPECT_TRUE(service->TestVidPid(PRIMARY, 0x1101));
    EXPECT_FALSE(service->TestVidPid(PRIMARY, 0x0001));
    EXPECT_FALSE(service->TestVidPid(SECONDARY, 0x1073));
    EXPECT_TRUE(service->IsKvProductDevice(SECONDARY));
    EXPECT_FALSE(service->IsKvProductDevice(0x0000));

    KivonUsbDevice unconfigured(std::make_unique<FakeUpdater>(),
                                std::make_unique<FixedLister>(std::vector<KivonSerialPortLister::PORT_INFO>{}),
                                KIVON_USB_VENDOR_IDS());
    EXPECT_FALSE(unconfigured.IsKvProductDevice(0));
    EXPECT_FALSE(unconfigured.TestVidPid(0, 0x1073));

    KivonUsbDevice without_library(nullptr, nullptr, VendorIds());
    EXPECT_FALSE(without_library.Initialize());
    EXPECT_EQ(without_library.GetDeviceInfo(), KivonUpdaterInterface::UPDATER_NO_DEVICE);
}

TEST_F(KivonUsbDeviceTest, VendorIdTexts)
{
    const struct
    {
        const char* text;
        bool ok;
        uint16_t id;
    } cases[] = {{"1a2b", true, 0x1a2b}, {"0x1A2B", true, 0x1a2b}, {" 04d8 ", true, 0x04d8}, {"", false, 0},
                 {"0", false, 0},        {"12345", false, 0},      {"12g4", false, 0},       {"0x", false, 0}};
    for (const auto& c : cases)
    {
        uint16_t id = 0;
        EXPECT_EQ(KivonUsbIds::ParseVendorId(QString::fromLatin1(c.text), &id), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

TEST_F(KivonUsbDeviceTest, WatcherThreadAndEventLoopShareTheRecordedState)
{
    Make({});
    fake->status_result = KivonUpdaterInterface::UPDATER_OK;
    std::strcpy(fake->device_status.boot_revision, "R1");
    std::atomic<bool> done{false};
    std::thread watcher(
        [&]
        {
            const auto a = Device(PRIMARY, 0x1100);
            const auto b = Device(SECONDARY, 0x0002);
            for (int i = 0; i < 300; ++i)
            {
                Event(KivonUpdaterInterface::EVENT_ARRIVED, i % 2 ? &a : &b);
                Event(KivonUpdaterInterface::EVENT_REMOVED, nullptr);
            }
            done = true;
        });
    int reads = 0;
    while (!done && reads < 100000)
    {
        const QString vid = service->GetVID();
        EXPECT_TRUE(vid.isEmpty() || vid == QStringLiteral("1a2b") || vid == QStringLiteral("c0d"));
        service->IsControlDevice();
        service->GetBootRevisionBootable();
        ++reads;
    }
    watcher.join();
    EXPECT_FALSE(service->IsDeviceConnected());
}

TEST(KivonUdevRulesTest, RulesAreFilledFromTheVendorIdSettings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString settings = folder.filePath(QStringLiteral("settings.conf"));
    {
        QSettings written(settings, QSettings::IniFormat);
        written.setValue(QLatin1String(KivonUsbIds::PRIMARY_USB_VENDOR_ID_SETTING), QStringLiteral("0x04D8"));
    }
    const QString script = QStringLiteral(VK_SOURCE_DIR "/scripts/make-udev-rules.sh");
    const auto run = [&](const QStringList& arguments, QByteArray* output)
    {
        QProcess process;
        process.start(QStringLiteral("bash"), QStringList{script} + arguments);
        EXPECT_TRUE(process.waitForFinished(10000));
        *output = process.readAllStandardOutput();
        return process.exitCode();
    };

    QByteArray rules;
    ASSERT_EQ(run({QStringLiteral("--settings"), settings}, &rules), 0);
    EXPECT_TRUE(rules.contains("ATTR{idVendor}==\"04d8\", ATTR{idProduct}==\"1100\""));
    EXPECT_TRUE(rules.contains("GROUP=\"dialout\""));
    EXPECT_FALSE(rules.contains("@"));                    // no placeholder left
    EXPECT_FALSE(rules.contains("idProduct}==\"0001\"")); // the secondary id is not configured

    // What goes into rules run as root is a vendor id or nothing.
    EXPECT_NE(run({QStringLiteral("--primary"), QStringLiteral("04d8\", RUN+=\"/bin/x")}, &rules), 0);
    EXPECT_TRUE(rules.isEmpty());
    EXPECT_NE(run({QStringLiteral("--settings"), folder.filePath(QStringLiteral("none.conf"))}, &rules), 0);
}
