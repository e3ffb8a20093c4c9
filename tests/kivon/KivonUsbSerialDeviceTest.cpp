#include "kivon/KivonUsbSerialDevice.h"

#include "kivon/KivonBlockingHandOff.h"
#include "kivon/KivonDeviceCommunication.h"
#include "sim/SimKivonSerialBus.h"
#include "tests/kivon/KivonSerialTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{
constexpr uint16_t VENDOR = 0x2f5a;

// Waits, bounded, while the event loop of this thread keeps running.
bool WaitServing(const std::function<bool()>& condition, long timeout_ms)
{
    return vktest::WaitFor(
        [&]
        {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout_ms);
}

class TestLister : public KivonSerialPortLister
{
public:
    std::vector<PORT_INFO> ListPorts() override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        ++_Calls;
        if (_Failures > 0)
        {
            --_Failures;
            throw std::runtime_error("usb listing failed");
        }
        return _Ports;
    }
    void Fail(int count)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Failures = count;
    }
    void Set(std::vector<PORT_INFO> ports)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Ports = std::move(ports);
    }
    int Calls() const
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Calls;
    }

private:
    mutable std::mutex _Mutex;
    std::vector<PORT_INFO> _Ports;
    int _Calls = 0;
    int _Failures = 0;
};

KivonSerialPortLister::PORT_INFO UsbPort(const std::string& location, uint16_t vendor_id, uint16_t product_id,
                                         const std::string& serial, int interface_number = 0)
{
    KivonSerialPortLister::PORT_INFO port;
    port.location = location;
    port.has_usb_ids = true;
    port.vendor_id = vendor_id;
    port.product_id = product_id;
    port.serial_number = serial;
    port.interface_number = interface_number;
    return port;
}

// A device on its own pty, as a USB-serial adapter would present it.
struct SimUsbDevice
{
    explicit SimUsbDevice(const std::string& name, uint8_t status_byte = 1)
    {
        device = std::make_shared<vksim::CSimKivonDevice>();
        bus.AddNode(vksim::CSimKivonSerialBus::Identity(0x30, 0x0101, 2, 0, name), 0, {status_byte, 0, 0, 0}, device);
        bus.Start();
    }
    vksim::CSimKivonSerialBus bus;
    std::shared_ptr<vksim::CSimKivonDevice> device;
};

// What the application does with the watcher's callbacks: registers the device under a new uid
// and hands the link back, or lets it go.
struct TestApplication
{
    struct ADDED
    {
        std::string port;
        std::string serial;
        unsigned long uid;
        std::string name;
    };

    bool Added(std::string* port, std::string* serial, boost::shared_ptr<KivonSerial> link,
               DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
    {
        if (refuse)
        {
            ++refused;
            return false;
        }
        const unsigned long uid = next_uid++;
        auto info = boost::make_shared<DeviceInfoKivonUsbDevice>(uid, descriptor, &parameters, serial);
        const auto field = vktest::LookupField(info);
        watcher->AddDevice(port, link, &field);
        std::lock_guard<std::mutex> lock(mutex);
        infos[uid] = info;
        added.push_back({*port, *serial, uid, descriptor->identity.name});
        return true;
    }

    void Removed(const std::string* port, unsigned long uid)
    {
        watcher->RemoveDevice(port, uid);
        std::lock_guard<std::mutex> lock(mutex);
        removed.emplace_back(*port, uid);
        infos.erase(uid);
    }

    size_t AddedCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return added.size();
    }
    size_t RemovedCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return removed.size();
    }

    KivonUsbSerialDevice* watcher = nullptr;
    DeviceInfoBase::DEVICE_PARAMETERS parameters = vktest::StatusParameters({4});
    std::atomic<bool> refuse{false};
    std::atomic<int> refused{0};
    std::atomic<unsigned long> next_uid{10};
    std::mutex mutex;
    std::vector<ADDED> added;
    std::vector<std::pair<std::string, unsigned long>> removed;
    std::map<unsigned long, boost::shared_ptr<DeviceInfoKivonUsbDevice>> infos;
};

class KivonUsbSerialDeviceTest : public ::testing::Test
{
protected:
    KivonUsbSerialDeviceTest()
    {
        auto test_lister = std::make_unique<TestLister>();
        lister = test_lister.get();
        KIVON_USB_VENDOR_IDS ids;
        ids.has_primary = true;
        ids.primary = VENDOR;
        watcher = std::make_unique<KivonUsbSerialDevice>(std::move(test_lister), ids, [this] { ++wake_ups; });
        KivonUsbSerialDevice::TIMING timing;
        timing.cycle_period_ms = 5;
        timing.link.open_delay_ms = 0;
        timing.link.link_command_timeout_ms = 30;
        timing.link.status_poll_attempts = 1;
        watcher->SetTiming(timing);
        application.watcher = watcher.get();
    }

    ~KivonUsbSerialDeviceTest() override { watcher->Stop(); }

    void StartWatching()
    {
        watcher->Initialize([this](std::string* port, std::string* serial, boost::shared_ptr<KivonSerial> link,
                                   DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
                            { return application.Added(port, serial, link, descriptor); },
                            [this](const std::string* port, unsigned long uid) { application.Removed(port, uid); });
        watcher->Start();
    }

    TestLister* lister = nullptr;
    std::atomic<int> wake_ups{0};
    std::unique_ptr<KivonUsbSerialDevice> watcher;
    TestApplication application;
};
}

TEST_F(KivonUsbSerialDeviceTest, AddsRemovesAndReAddsAPort)
{
    SimUsbDevice speaker("USB-SPEAKER");
    SimUsbDevice other_product("OTHER");
    SimUsbDevice other_vendor("STRANGER");
    SimUsbDevice second_interface("DEBUG");
    const std::string port = speaker.bus.PortPath();
    const std::vector<KivonSerialPortLister::PORT_INFO> present = {
        UsbPort(port, VENDOR, 0x1073, "SN-77"), UsbPort(other_product.bus.PortPath(), VENDOR, 0x1100, "x"),
        UsbPort(other_vendor.bus.PortPath(), 0x1234, 0x1073, "y"),
        UsbPort(second_interface.bus.PortPath(), VENDOR, 0x1080, "z", 2)};
    lister->Set(present);

    // Readers on other threads meet the map changes.
    std::atomic<bool> stop_readers{false};
    std::thread reader(
        [&]
        {
            ResponseInterface::RESPONSE response;
            unsigned long length = 0;
            while (!stop_readers)
            {
                watcher->PopResponse(&response, &length);
                watcher->DeviceCount();
            }
        });

    StartWatching();
    ASSERT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 1; }, 3000));
    TestApplication::ADDED first;
    boost::shared_ptr<DeviceInfoKivonUsbDevice> info;
    {
        std::lock_guard<std::mutex> lock(application.mutex);
        first = application.added[0];
        info = application.infos[first.uid];
    }
    EXPECT_EQ(first.port, port);
    EXPECT_EQ(first.serial, "SN-77");
    EXPECT_EQ(first.name, "USB-SPEAKER");
    EXPECT_EQ(info->GetUsbSerialNumber(), "SN-77");
    EXPECT_EQ(watcher->GetStatus(first.uid), ControlInterface::ONLINE_STATUS);
    std::string connection;
    EXPECT_TRUE(watcher->GetConnectionInfo(first.uid, &connection));
    EXPECT_EQ(connection, port);
    std::vector<uint8_t> status;
    EXPECT_TRUE(vktest::WaitFor([&] { return vktest::ReadStatus(*info, &status); }, 2000));

    // A command by uid reaches the device's own link, and its answer comes back through the watcher.
    unsigned long length = 0;
    const auto command = vktest::DeviceCommand(first.uid, 0xA00A, {0x02, 0x00}, 55, &length);
    ASSERT_TRUE(watcher->PushCommand(first.uid, &command, length));
    EXPECT_TRUE(vktest::WaitFor([&] { return speaker.device->Received().size() == 1; }, 2000));

    // The other ports are never opened.
    EXPECT_TRUE(other_product.bus.Requests().empty());
    EXPECT_TRUE(other_vendor.bus.Requests().empty());
    EXPECT_TRUE(second_interface.bus.Requests().empty());

    // Unplugged: the link closes, then the application is told.
    lister->Set({});
    ASSERT_TRUE(vktest::WaitFor([&] { return application.RemovedCount() == 1; }, 3000));
    {
        std::lock_guard<std::mutex> lock(application.mutex);
        EXPECT_EQ(application.removed[0], std::make_pair(port, first.uid));
    }
    EXPECT_EQ(watcher->DeviceCount(), 0u);
    const int polls = speaker.bus.StatusPolls(0);

    // Plugged back in: offered again, under a new uid.
    lister->Set(present);
    ASSERT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 2; }, 3000));
    {
        std::lock_guard<std::mutex> lock(application.mutex);
        EXPECT_EQ(application.added[1].port, port);
        EXPECT_NE(application.added[1].uid, first.uid);
    }
    EXPECT_TRUE(speaker.bus.WaitStatusPolls(0, polls + 1, 2000));
    EXPECT_EQ(watcher->DeviceCount(), 1u);

    stop_readers = true;
    reader.join();
    ResponseInterface::RESPONSE response;
    EXPECT_FALSE(watcher->PopResponse(&response, &length) && response.header.packet_unique_id != 55);
}

TEST_F(KivonUsbSerialDeviceTest, DevicesAreOfferedInPortOrderAndAnsweredInUidOrder)
{
    SimUsbDevice a("A");
    SimUsbDevice b("B");
    const bool a_first = a.bus.PortPath() < b.bus.PortPath();
    lister->Set({UsbPort(b.bus.PortPath(), VENDOR, 0x1080, "B"), UsbPort(a.bus.PortPath(), VENDOR, 0x1073, "A")});
    StartWatching();
    ASSERT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 2; }, 3000));
    std::vector<TestApplication::ADDED> added;
    {
        std::lock_guard<std::mutex> lock(application.mutex);
        added = application.added;
    }
    EXPECT_EQ(added[0].name, a_first ? "A" : "B");
    EXPECT_LT(added[0].uid, added[1].uid);

    // Both answer; the smaller uid's response comes first, whichever was sent first.
    unsigned long length = 0;
    const auto to_second = vktest::DeviceCommand(added[1].uid, 0xA00A, {0x01, 0x00}, 2, &length);
    const auto to_first = vktest::DeviceCommand(added[0].uid, 0xA00A, {0x01, 0x00}, 1, &length);
    ASSERT_TRUE(watcher->PushCommand(added[1].uid, &to_second, length));
    ASSERT_TRUE(vktest::WaitFor([&] { return wake_ups.load() >= 1; }, 2000));
    ASSERT_TRUE(watcher->PushCommand(added[0].uid, &to_first, length));
    ASSERT_TRUE(vktest::WaitFor([&] { return wake_ups.load() >= 2; }, 2000));
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    ASSERT_TRUE(watcher->PopResponse(&response, &response_length));
    EXPECT_EQ(response.header.communication_uid, added[0].uid);
    ASSERT_TRUE(watcher->PopResponse(&response, &response_length));
    EXPECT_EQ(response.header.communication_uid, added[1].uid);
    EXPECT_FALSE(watcher->PopResponse(&response, &response_length));
}

TEST_F(KivonUsbSerialDeviceTest, RefusedOrUnopenableDevicesAreRetriedEveryCycle)
{
    SimUsbDevice device("REFUSED");
    lister->Set(
        {UsbPort(device.bus.PortPath(), VENDOR, 0x1073, "R"), UsbPort("/nonexistent/ttyACM5", VENDOR, 0x1080, "N")});
    application.refuse = true;
    StartWatching();
    ASSERT_TRUE(vktest::WaitFor([&] { return application.refused.load() >= 3; }, 3000));
    EXPECT_EQ(watcher->DeviceCount(), 0u);

    // Taken at last, once the application accepts it; the missing port is never offered.
    application.refuse = false;
    ASSERT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 1; }, 3000));
    const int listings = lister->Calls();
    ASSERT_TRUE(vktest::WaitFor([&] { return lister->Calls() >= listings + 3; }, 3000));
    EXPECT_EQ(application.AddedCount(), 1u);
}

TEST_F(KivonUsbSerialDeviceTest, AFailedListingIsReportedAndTheNextCycleGoesOn)
{
    SimUsbDevice device("AFTER-FAILURE");
    lister->Set({UsbPort(device.bus.PortPath(), VENDOR, 0x1080, "F")});
    lister->Fail(2);
    vktest::CExpectAssert expect("usb listing failed", 2);
    StartWatching();
    EXPECT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 1; }, 3000));
    EXPECT_GE(lister->Calls(), 3);
}

TEST_F(KivonUsbSerialDeviceTest, PausedWatcherReportsNothingUntilWoken)
{
    SimUsbDevice device("LATE");
    StartWatching();
    ASSERT_TRUE(vktest::WaitFor([&] { return lister->Calls() >= 1; }, 2000));
    watcher->ThreadPauseTask();
    // The cycle in progress ends; the next one waits.
    int calls = lister->Calls();
    for (int i = 0; i < 50 && lister->Calls() != calls; ++i)
    {
        calls = lister->Calls();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    lister->Set({UsbPort(device.bus.PortPath(), VENDOR, 0x1073, "L")});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(lister->Calls(), calls);
    EXPECT_EQ(application.AddedCount(), 0u);

    watcher->ThreadWakeUpTask();
    EXPECT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 1; }, 3000));
}

TEST_F(KivonUsbSerialDeviceTest, StopClosesEveryLinkWithoutRemovalCallbacks)
{
    SimUsbDevice device("STOPPED");
    lister->Set({UsbPort(device.bus.PortPath(), VENDOR, 0x1073, "S")});
    StartWatching();
    ASSERT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 1; }, 3000));
    watcher->Stop();
    EXPECT_FALSE(watcher->IsRunning());
    EXPECT_EQ(watcher->DeviceCount(), 0u);
    EXPECT_EQ(application.RemovedCount(), 0u);
    const int polls = device.bus.StatusPolls(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(device.bus.StatusPolls(0), polls);

    // Started again, it finds the device again.
    watcher->Start();
    EXPECT_TRUE(vktest::WaitFor([&] { return application.AddedCount() == 2; }, 3000));
}

TEST_F(KivonUsbSerialDeviceTest, ShutDownWhileADeviceIsHandedToTheEventLoop)
{
    SimUsbDevice device("PLUGGED-LATE");
    lister->Set({UsbPort(device.bus.PortPath(), VENDOR, 0x1073, "P")});
    QObject event_loop_context;
    std::atomic<bool> handing_off{false};
    std::atomic<int> ran{0};
    watcher->Initialize(
        [&](std::string* port, std::string* serial, boost::shared_ptr<KivonSerial> link,
            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
        {
            handing_off = true;
            bool taken = false;
            const bool done = KivonBlockingHandOff::Invoke(
                &event_loop_context,
                [&]
                {
                    ++ran;
                    return application.Added(port, serial, link, descriptor);
                },
                10000, &taken);
            return done && taken;
        },
        [&](const std::string* port, unsigned long uid) { application.Removed(port, uid); });
    watcher->Start();

    // The event loop is busy stopping the watcher, not serving the hand-off.
    ASSERT_TRUE(vktest::WaitFor([&] { return handing_off.load(); }, 3000));
    const auto start = std::chrono::steady_clock::now();
    watcher->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));

    // The abandoned hand-off never runs later.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(watcher->DeviceCount(), 0u);
    const int polls = device.bus.StatusPolls(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(device.bus.StatusPolls(0), polls);
}

TEST_F(KivonUsbSerialDeviceTest, HandOffRunsOnTheEventLoopOrGivesUpInTime)
{
    QObject context;
    bool result = false;
    std::atomic<bool> done{false};
    bool invoked = false;
    std::thread worker(
        [&]
        {
            invoked = KivonBlockingHandOff::Invoke(
                &context, [] { return true; }, 5000, &result);
            done = true;
        });
    EXPECT_TRUE(WaitServing([&] { return done.load(); }, 3000));
    worker.join();
    EXPECT_TRUE(invoked);
    EXPECT_TRUE(result);

    // Nobody serves the event loop within the bound: given up, and never run afterwards.
    std::atomic<int> ran{0};
    std::thread late(
        [&]
        {
            invoked = KivonBlockingHandOff::Invoke(
                &context, [&] { return ++ran > 0; }, 30, &result);
        });
    late.join();
    EXPECT_FALSE(invoked);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.load(), 0);
}

TEST_F(KivonUsbSerialDeviceTest, OperationsOfControlUnitsAreNotServed)
{
    vktest::CExpectAssert expect("false", 6);
    KIVON_CONTROL_MODEL model = 3;
    EXPECT_TRUE(watcher->Add(nullptr));
    EXPECT_TRUE(watcher->GetModel(1, &model));
    EXPECT_EQ(model, 3);
    watcher->Remove(nullptr);
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> list;
    EXPECT_FALSE(watcher->GetDeviceDescriptorList(1, &list));
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    EXPECT_FALSE(watcher->SetDeviceLookupTable(1, &table));
    EXPECT_TRUE(watcher->GetChannelStatusList(1).empty());
    EXPECT_FALSE(watcher->GetDeviceSubnetCommChannel(1));
    EXPECT_FALSE(watcher->CommandsPending(1));

    // A device unplugged while a command was on its way: refused, not a failed precondition.
    unsigned long length = 0;
    const auto command = vktest::DeviceCommand(99, 0xA00A, {}, 1, &length);
    EXPECT_FALSE(watcher->PushCommand(99, &command, length));
}

TEST(KivonSerialPortListerTest, InterfaceNumberFromSysfs)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    const auto write = [&](const QString& path, const QByteArray& text)
    {
        ASSERT_TRUE(dir.mkpath(QFileInfo(root.path() + "/" + path).path()));
        QFile file(root.path() + "/" + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // A CDC-ACM tty hangs off its interface; a USB-serial adapter's tty sits one level below it.
    write("devices/usb1/1-1/1-1:1.0/bInterfaceNumber", "00\n");
    write("devices/usb1/1-2/1-2:1.2/bInterfaceNumber", "0a\n");
    ASSERT_TRUE(dir.mkpath("devices/usb1/1-2/1-2:1.2/ttyUSB0"));
    ASSERT_TRUE(dir.mkpath("devices/platform/serial8250"));
    ASSERT_TRUE(dir.mkpath("tty/ttyACM0"));
    ASSERT_TRUE(dir.mkpath("tty/ttyUSB0"));
    ASSERT_TRUE(dir.mkpath("tty/ttyS0"));
    ASSERT_TRUE(QFile::link(root.path() + "/devices/usb1/1-1/1-1:1.0", root.path() + "/tty/ttyACM0/device"));
    ASSERT_TRUE(QFile::link(root.path() + "/devices/usb1/1-2/1-2:1.2/ttyUSB0", root.path() + "/tty/ttyUSB0/device"));
    ASSERT_TRUE(QFile::link(root.path() + "/devices/platform/serial8250", root.path() + "/tty/ttyS0/device"));

    const std::string tty = (root.path() + "/tty").toStdString();
    EXPECT_EQ(KivonSystemSerialPortLister::ReadInterfaceNumber(tty, "ttyACM0"), 0);
    EXPECT_EQ(KivonSystemSerialPortLister::ReadInterfaceNumber(tty, "ttyUSB0"), 10);
    EXPECT_EQ(KivonSystemSerialPortLister::ReadInterfaceNumber(tty, "ttyS0"), -1);
    EXPECT_EQ(KivonSystemSerialPortLister::ReadInterfaceNumber(tty, "ttyXYZ"), -1);
    EXPECT_EQ(KivonSystemSerialPortLister::ReadInterfaceNumber(tty, "../tty/ttyACM0"), -1);
}
