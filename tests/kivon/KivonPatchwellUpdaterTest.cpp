// The USB device service running on the upgrade library, end to end: the library's watcher,
// HID programming against a simulated bootloader, and the service terminal on a pty.
#include "kivon/KivonPatchwellUpdater.h"
#include "kivon/KivonUsbDevice.h"

#include "communication_data/CommunicationLinks.h"
#include "sim/SimHidBootloader.h"
#include "sim/SimQoyWriter.h"
#include "sim/SimServiceTerminal.h"
#include "sim/SimUsbLister.h"
#include "tests/patchwell/PatchwellTestSupport.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

namespace
{
constexpr uint16_t SERVICE_PORT_PID = 0x1073;

class FixedLister : public KivonSerialPortLister
{
public:
    explicit FixedLister(std::vector<PORT_INFO> ports) : _Ports(std::move(ports)) {}
    std::vector<PORT_INFO> ListPorts() override { return _Ports; }

private:
    std::vector<PORT_INFO> _Ports;
};

// Counts a signal of the service, emitted on the library's threads.
struct Counter
{
    template <typename Signal>
    Counter(KivonUsbDevice* service, Signal signal)
    {
        QObject::connect(
            service, signal, service, [this] { ++count; }, Qt::DirectConnection);
    }
    bool WaitFor(int expected) const
    {
        return pwtest::WaitUntil([&] { return count.load() >= expected; });
    }
    std::atomic<int> count{0};
};

class KivonPatchwellUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(terminal.Ok());
        bootloader->SetStatus("BOOT", "2.1", "APP-X", "01.00.02");
        KivonPatchwellUpdater::SETTINGS settings;
        settings.library = pwtest::Settings();
        settings.debug_folder = dir.filePath("dbg").toStdString();
        patchwell::UpdaterBackends backends;
        backends.hid = bootloader;
        backends.usb = usb;
        backends.pollPeriod = std::chrono::milliseconds(5);
        KivonSerialPortLister::PORT_INFO port;
        port.location = terminal.PortPath();
        port.has_usb_ids = true;
        port.vendor_id = pwtest::MAKER_VID;
        port.product_id = SERVICE_PORT_PID;
        KIVON_USB_VENDOR_IDS ids;
        ids.has_primary = true;
        ids.primary = pwtest::MAKER_VID;
        service = std::make_unique<KivonUsbDevice>(
            std::make_unique<KivonPatchwellUpdater>(settings, backends),
            std::make_unique<FixedLister>(std::vector<KivonSerialPortLister::PORT_INFO>{port}), ids);
    }

    void TearDown() override
    {
        service.reset();
        patchwell::Updater::StopDebugFile();
    }

    QTemporaryDir dir;
    vksim::CSimServiceTerminal terminal{pwtest::UnlockValues()};
    std::shared_ptr<vksim::CSimHidBootloader> bootloader =
        std::make_shared<vksim::CSimHidBootloader>(pwtest::MAKER_VID, pwtest::BOOT_PID);
    std::shared_ptr<vksim::CSimUsbLister> usb = std::make_shared<vksim::CSimUsbLister>();
    std::unique_ptr<KivonUsbDevice> service;
};
}

TEST_F(KivonPatchwellUpdaterTest, DeviceInBootloaderModeIsProgrammed)
{
    std::vector<vksim::SIM_PBN_PAYLOAD> payloads(3, vksim::SIM_PBN_PAYLOAD(50, 0x33));
    const std::vector<uint8_t> image = vksim::SimMakePbnImage(0x08004000, payloads);
    const QString package = dir.filePath("fw.qoy2");
    ASSERT_TRUE(vksim::SimWriteFile(
        package.toStdString(),
        vksim::SimMakeZip(
            {{"fw.pbn", image}, {"d.json", vksim::SimBytes(R"({"FwName": "fw.pbn", "PacketsCountToSendBeforeWait": 2,
                                                          "UsbFwBootloaders": [{"FwName": "fw.pbn"}]})")}})));
    bootloader->SetAckEvery(2);
    Counter arrived(service.get(), &KivonUsbDevice::NotifyDeviceUsb);
    Counter removed(service.get(), &KivonUsbDevice::NotifyDeviceDisconnected);
    Counter started(service.get(), &KivonUsbDevice::FlashingStart);
    Counter done(service.get(), &KivonUsbDevice::FlashingEndOk);
    Counter aborted(service.get(), &KivonUsbDevice::FlashingEndAbort);

    usb->Plug(1, 9, pwtest::MAKER_VID, pwtest::BOOT_PID);
    ASSERT_TRUE(service->Initialize());
    ASSERT_TRUE(arrived.WaitFor(1));
    EXPECT_TRUE(service->IsDeviceBootable());
    EXPECT_EQ(service->GetBootNameBootable(), QStringLiteral("BOOT"));
    EXPECT_EQ(service->GetVersionFirmwareBootable(), QStringLiteral("01.00.02"));
    EXPECT_EQ(service->GetPID(), QStringLiteral("7f01"));

    service->SetStartUpdateFw(package);
    ASSERT_TRUE(pwtest::WaitUntil([&] { return done.count + aborted.count > 0; }));
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(service->GetTotalPackets(), 3);
    EXPECT_EQ(bootloader->Record().reports.size(), 3u);
    EXPECT_TRUE(bootloader->Record().ended);

    usb->Pull(1, 9);
    ASSERT_TRUE(removed.WaitFor(1));
    EXPECT_FALSE(service->IsDeviceConnected());
    service->Stop();
    EXPECT_THAT(pwtest::ReadAll(dir.filePath("dbg/LibPatchwellDebug.txt").toStdString()),
                ::testing::HasSubstr("[CortexThreadProg] End thread"));
}

TEST_F(KivonPatchwellUpdaterTest, DeviceRunningItsApplicationIsReadAndItsLogDownloaded)
{
    bootloader->SetBootloaderMode(false);
    const std::vector<uint8_t> log = pwtest::LogBytes(700);
    terminal.SetLog(log);
    Counter arrived(service.get(), &KivonUsbDevice::NotifyDeviceUsb);
    Counter log_start(service.get(), &KivonUsbDevice::LogStart);
    Counter log_ok(service.get(), &KivonUsbDevice::LogEndOk);
    Counter log_error(service.get(), &KivonUsbDevice::LogError);

    usb->Plug(1, 9, pwtest::MAKER_VID, SERVICE_PORT_PID);
    ASSERT_TRUE(service->Initialize());
    ASSERT_TRUE(arrived.WaitFor(1));
    EXPECT_TRUE(service->IsUSBRecognized());
    EXPECT_FALSE(service->IsDeviceBootable());
    EXPECT_EQ(service->GetApplicationName(), QStringLiteral("APP"));
    EXPECT_EQ(service->GetApplicationFirmware(), QStringLiteral("BUILD"));

    const QString file = dir.filePath("device.txt");
    EXPECT_EQ(service->GetDownloadLogDevice(file), KivonUpdaterInterface::UPDATER_OK);
    ASSERT_TRUE(pwtest::WaitUntil([&] { return log_ok.count + log_error.count > 0; }));
    EXPECT_EQ(log_start.count, 1);
    EXPECT_EQ(log_ok.count, 1);
    const std::string text = pwtest::ReadAll(file.toStdString());
    EXPECT_THAT(text, ::testing::HasSubstr("AppName: APP\n"));
    EXPECT_THAT(text, ::testing::HasSubstr(pwtest::Padded(log) + "[End of log]\n"));

    // A transfer that breaks off is told as an error, not as a saved log.
    vksim::SIM_XMODEM_FAULTS faults;
    faults.bad_header_block = 2;
    terminal.SetXmodemFaults(faults);
    EXPECT_EQ(service->GetDownloadLogDevice(dir.filePath("broken.txt")), KivonUpdaterInterface::UPDATER_OK);
    ASSERT_TRUE(log_error.WaitFor(1));
    EXPECT_EQ(log_ok.count, 1);
}

TEST(KivonPatchwellUpdaterSettings, LibrarySettingsComeFromTheApplications)
{
    QSettings settings;
    settings.setValue(KivonUsbIds::PRIMARY_USB_VENDOR_ID_SETTING, "0x1A2B");
    settings.setValue(KivonPatchwellUpdater::UNLOCK_BASE_SETTING, "12345");
    settings.setValue(KivonPatchwellUpdater::UNLOCK_MODULUS_SETTING, " 4294967291 ");
    settings.setValue(KivonPatchwellUpdater::UNLOCK_MASK_SETTING, "0x5a");
    settings.sync();
    const KivonPatchwellUpdater::SETTINGS read = KivonPatchwellUpdater::ReadSettings();
    EXPECT_EQ(read.library.usbVendorId, "1a2b");
    EXPECT_EQ(read.library.unlockBase, "12345");
    EXPECT_EQ(read.library.unlockModulus, "4294967291");
    EXPECT_EQ(read.library.unlockMask, "0x5a");
    EXPECT_THAT(read.debug_folder, ::testing::EndsWith("/dbg"));
    settings.clear();
    const KivonPatchwellUpdater::SETTINGS empty = KivonPatchwellUpdater::ReadSettings();
    EXPECT_TRUE(empty.library.usbVendorId.empty());
    EXPECT_TRUE(empty.library.unlockBase.empty());
}

TEST(KivonPatchwellUpdaterInstall, CommunicationStartGivesTheUsbDeviceServiceTheLibrary)
{
    CommunicationLinks::InstallLinkSingletons();
    EXPECT_TRUE(KivonUsbDevice::GetInstance()->HasUpdater());
    CommunicationLinks::InstallLinkSingletons(); // again: the updater stays
    EXPECT_TRUE(KivonUsbDevice::GetInstance()->HasUpdater());
}
