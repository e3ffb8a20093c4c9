#include "kivon/KivonControlLibUsbWrapper.h"
#include "sim/FakeUsbBus.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
using vktest::FakeUsbBus;
using USB_ID = NetworkInterface::USB_DEVICE_DESCRIPTOR;

constexpr uint16_t VENDOR_A = 0x0A1B;
constexpr uint16_t VENDOR_B = 0x2C3D;
const std::list<USB_ID> FOUR_IDS = {{VENDOR_B, 0x0001}, {VENDOR_B, 0x0002}, {VENDOR_A, 0x1100}, {VENDOR_A, 0x1101}};

bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 3000)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<uint8_t> Pattern(size_t count, uint8_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

struct UsbWrapper : ::testing::Test
{
    std::shared_ptr<FakeUsbBus> bus = FakeUsbBus::Create();
    std::unique_ptr<KivonControlLibUsbWrapper> wrapper;

    void Start(const std::list<USB_ID>& ids = FOUR_IDS)
    {
        wrapper = std::make_unique<KivonControlLibUsbWrapper>(bus->CreateBackend());
        KivonControlLibUsbWrapper::TIMING timing;
        timing.init_retry_ms = 10;
        timing.open_retry_ms = 5;
        timing.handle_events_timeout_ms = 20;
        timing.end_events_step_ms = 5;
        timing.end_events_limit_ms = 500;
        wrapper->SetTiming(timing);
        wrapper->Initialize(ids, 0x02, 0x81);
    }

    bool Connected()
    {
        return WaitFor([this] { return wrapper->Connected(); });
    }

    void TearDown() override
    {
        if (wrapper)
            wrapper->Close();
        EXPECT_EQ(bus->FreedInFlight(), 0);
        EXPECT_EQ(bus->ContextsAlive(), 0);
        EXPECT_EQ(bus->HandlesAlive(), 0);
    }
};

TEST_F(UsbWrapper, WithoutADeviceKeepsWalkingTheListAndRefusesIo)
{
    Start();
    ASSERT_TRUE(WaitFor(
        [this]
        {
            for (const USB_ID& id : FOUR_IDS)
                if (bus->OpenAttempts(id.vendor_id, id.product_id) < 2)
                    return false;
            return true;
        }));
    EXPECT_FALSE(wrapper->Connected());

    const auto start = std::chrono::steady_clock::now();
    unsigned char byte = 0;
    EXPECT_FALSE(wrapper->WriteData("ab", 2));
    EXPECT_FALSE(wrapper->ReadByte(&byte, 1000));
    EXPECT_FALSE(wrapper->ReadData(&byte, 1, 1000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    KivonControlLibUsbWrapper::NETWORK_DEVICE_DESCRIPTOR descriptor;
    descriptor.type = NetworkInterface::KIVON_SERIAL_CONTROL_TYPE;
    EXPECT_FALSE(wrapper->GetDeviceDescritor(&descriptor));
    EXPECT_EQ(descriptor.type, NetworkInterface::KIVON_SERIAL_CONTROL_TYPE);
    EXPECT_EQ(wrapper->GetDeviceString(), "");
}

TEST_F(UsbWrapper, OpensAListedDeviceWhenItAppears)
{
    vktest::CLogCapture log;
    bus->AddDevice(0x9999, 0x1100); // not listed
    Start();
    ASSERT_TRUE(WaitFor([this] { return bus->OpenAttempts(VENDOR_A, 0x1101) > 0; }));
    auto device = bus->AddDevice(VENDOR_A, 0x1100);
    ASSERT_TRUE(Connected());

    EXPECT_EQ(wrapper->GetDeviceString(), "VID: 0A1B   PID: 1100");
    KivonControlLibUsbWrapper::NETWORK_DEVICE_DESCRIPTOR descriptor;
    ASSERT_TRUE(wrapper->GetDeviceDescritor(&descriptor));
    EXPECT_EQ(descriptor.type, NetworkInterface::KIVON_USB_CONTROL_TYPE);
    uint32_t identity = 0;
    std::memcpy(&identity, &descriptor.usb_device, sizeof(identity));
    EXPECT_EQ(identity, VENDOR_A + 0x1100u * 65536u);
    EXPECT_TRUE(log.Contains("device connected VID: 0A1B   PID: 1100"));
    EXPECT_EQ(bus->OpenAttempts(0x9999, 0x1100), 0);

    wrapper->Disconnect(); // keeps the device
    EXPECT_TRUE(wrapper->Connected());
}

TEST_F(UsbWrapper, WritesLeaveInConsecutivePacketsOfAtMost64Bytes)
{
    auto device = bus->AddDevice(VENDOR_B, 0x0002);
    Start();
    ASSERT_TRUE(Connected());

    const auto frame = Pattern(130, 3);
    ASSERT_TRUE(wrapper->WriteData(frame.data(), frame.size()));
    ASSERT_TRUE(WaitFor([&] { return device->OutBytes().size() == 130; }));
    const auto packets = device->OutPackets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].size(), 64u);
    EXPECT_EQ(packets[1].size(), 64u);
    EXPECT_EQ(packets[2].size(), 2u);
    EXPECT_EQ(device->OutBytes(), frame);
}

TEST_F(UsbWrapper, OnlyOneSendTransferIsEverInFlight)
{
    auto device = bus->AddDevice(VENDOR_B, 0x0002);
    Start();
    ASSERT_TRUE(Connected());

    device->SetHoldOut(true);
    const auto first = Pattern(10, 1);
    const auto second = Pattern(10, 100);
    ASSERT_TRUE(wrapper->WriteData(first.data(), first.size()));
    ASSERT_TRUE(wrapper->WriteData(second.data(), second.size()));
    for (uint8_t byte : {uint8_t(0xAA), uint8_t(0xBB)})
        ASSERT_TRUE(wrapper->WriteByte(byte));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(device->OutPackets().empty());
    device->SetHoldOut(false);

    auto expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    expected.push_back(0xAA);
    expected.push_back(0xBB);
    ASSERT_TRUE(WaitFor([&] { return device->OutBytes().size() == expected.size(); }));
    EXPECT_EQ(device->OutBytes(), expected);
    EXPECT_EQ(device->MaxOutInFlight(), 1);
    EXPECT_EQ(device->OutPackets().size(), 2u) << "bytes queued behind a transfer share the next one";
}

TEST_F(UsbWrapper, ReceivedTransfersAreReadAsOneStream)
{
    auto device = bus->AddDevice(VENDOR_A, 0x1101);
    Start();
    ASSERT_TRUE(Connected());

    const auto reply = Pattern(150, 9);
    device->DeviceSend(reply);
    std::vector<uint8_t> received(149);
    ASSERT_TRUE(wrapper->ReadData(received.data(), received.size(), 2000));
    EXPECT_TRUE(std::equal(received.begin(), received.end(), reply.begin()));
    unsigned char last = 0;
    ASSERT_TRUE(wrapper->ReadByte(&last, 2000));
    EXPECT_EQ(last, reply.back());

    // Not enough bytes in time: nothing is taken.
    device->DeviceSend({1, 2});
    EXPECT_EQ(wrapper->Length(1000), 2u);
    unsigned char three[3];
    EXPECT_FALSE(wrapper->ReadData(three, 3, 20));
    EXPECT_EQ(wrapper->Length(), 2u);
}

TEST_F(UsbWrapper, UnpluggedDeviceFailsTheWaitingReadAndIsReopenedWhenBack)
{
    vktest::CLogCapture log;
    auto device = bus->AddDevice(VENDOR_A, 0x1100);
    Start();
    ASSERT_TRUE(Connected());

    std::atomic<bool> read_result{true};
    std::thread reader(
        [&]
        {
            unsigned char buffer[10];
            read_result = wrapper->ReadData(buffer, sizeof(buffer), 300);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    device->Unplug();
    reader.join();
    EXPECT_FALSE(read_result.load());
    ASSERT_TRUE(WaitFor([this] { return !wrapper->Connected(); }));

    device->Plug();
    ASSERT_TRUE(Connected());
    EXPECT_EQ(log.Lines().filter("device connected").size(), 2);
    // The new connection carries data again.
    device->DeviceSend({0x42});
    unsigned char byte = 0;
    ASSERT_TRUE(wrapper->ReadByte(&byte, 2000));
    EXPECT_EQ(byte, 0x42);
}

TEST_F(UsbWrapper, BusyDevicesAndLibraryFailuresAreRetried)
{
    bus->SetInitFailures(2);
    auto device = bus->AddDevice(VENDOR_A, 0x1100);
    device->SetClaimable(false);
    device->SetKernelDriverActive(true);
    Start();
    ASSERT_TRUE(WaitFor([this] { return bus->OpenAttempts(VENDOR_A, 0x1100) >= 3; }));
    EXPECT_FALSE(wrapper->Connected());
    EXPECT_EQ(bus->HandlesAlive(), 0) << "a device that cannot be claimed is closed again";
    EXPECT_GE(device->Detaches(), 1);

    device->SetKernelDriverActive(true);
    device->SetClaimable(true);
    ASSERT_TRUE(Connected());
    EXPECT_EQ(device->Claims(), 1);
}

TEST_F(UsbWrapper, PollingModeSwitchesThePauseAndRefusesOtherValues)
{
    vktest::CLogCapture log;
    Start();
    // Every connection cycle starts slow; wait until the first one is searching.
    ASSERT_TRUE(WaitFor([this] { return bus->OpenAttempts(VENDOR_B, 0x0001) > 0; }));
    EXPECT_EQ(wrapper->GetPollingPeriod(), 20000);
    wrapper->SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_FAST);
    EXPECT_EQ(wrapper->GetPollingPeriod(), 750);
    EXPECT_TRUE(log.Contains("polling time 750us"));
    {
        vktest::CExpectAssert expect("false");
        wrapper->SetPollingMode(static_cast<KivonControlLibUsbWrapper::USB_POLLING_MODE>(2));
    }
    EXPECT_EQ(wrapper->GetPollingPeriod(), 750);
    wrapper->SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_SLOW);
    EXPECT_EQ(wrapper->GetPollingPeriod(), 20000);
}

TEST_F(UsbWrapper, CloseFromAnotherThreadEndsTheIoThreadFirst)
{
    vktest::CLogCapture log;
    auto device = bus->AddDevice(VENDOR_A, 0x1100);
    Start();
    ASSERT_TRUE(Connected());
    device->SetHoldOut(true);
    ASSERT_TRUE(wrapper->WriteData("frame", 5)); // a send transfer stays in flight

    std::thread closer([this] { wrapper->Close(); });
    closer.join();
    EXPECT_TRUE(log.Contains("UsbIoServiceThread stopped"));
    EXPECT_FALSE(wrapper->Connected());
    EXPECT_EQ(bus->ContextsAlive(), 0);
    EXPECT_EQ(bus->HandlesAlive(), 0);
}

// The caller flushes before every command while the device may still be sending: neither FIFO
// may be reset under the I/O thread, or its length goes wrong and later frames are corrupted.
TEST_F(UsbWrapper, FlushWhileTheDeviceStreamsKeepsTheFifosWhole)
{
    auto device = bus->AddDevice(VENDOR_A, 0x1100);
    Start();
    ASSERT_TRUE(Connected());
    wrapper->SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_FAST);

    std::atomic<bool> stop{false};
    std::thread streamer(
        [&]
        {
            const auto noise = Pattern(200, 0);
            while (!stop.load())
            {
                device->DeviceSend(noise);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    unsigned char sink[16];
    for (int i = 0; i < 300; ++i)
    {
        wrapper->Flush();
        wrapper->WriteData("cmd", 3);
        wrapper->ReadData(sink, sizeof(sink), 0);
    }
    stop = true;
    streamer.join();

    // Whatever noise is still on its way ends at a marker of 64 bytes 0xFF, which the noise
    // never repeats that often; once it is read, nothing else is queued.
    device->ClearIn();
    wrapper->Flush();
    device->DeviceSend(std::vector<uint8_t>(64, 0xFF));
    int run = 0;
    for (int i = 0; i < 1024 && run < 64; ++i)
    {
        unsigned char byte = 0;
        ASSERT_TRUE(wrapper->ReadByte(&byte, 2000));
        run = byte == 0xFF ? run + 1 : 0;
    }
    ASSERT_EQ(run, 64);
    EXPECT_EQ(wrapper->Length(), 0u);
    const auto reply = Pattern(100, 77);
    device->DeviceSend(reply);
    std::vector<uint8_t> received(100);
    ASSERT_TRUE(wrapper->ReadData(received.data(), received.size(), 2000));
    EXPECT_EQ(received, reply);
    EXPECT_EQ(wrapper->Length(), 0u);
}

TEST_F(UsbWrapper, ReceiveOverflowFromTheDeviceIsLoggedNotAsserted)
{
    vktest::CLogCapture log;
    auto device = bus->AddDevice(VENDOR_A, 0x1100);
    Start();
    ASSERT_TRUE(Connected());
    wrapper->SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_FAST);
    device->DeviceSend(Pattern(3000, 5));
    ASSERT_TRUE(WaitFor([&] { return log.Contains("receive FIFO full"); }));
    EXPECT_LE(wrapper->Length(), KivonControlLibUsbWrapper::FIFO_SIZE);
}

TEST(UsbWrapperSetUp, EndpointDirectionsAreChecked)
{
    auto bus = FakeUsbBus::Create();
    KivonControlLibUsbWrapper wrapper(bus->CreateBackend());
    vktest::CExpectAssert tx("(tx_end_point & (uint8_t)0x80) == 0");
    vktest::CExpectAssert rx("(rx_end_point & (uint8_t)0x80) != 0");
    wrapper.Initialize(FOUR_IDS, 0x82, 0x01);
    wrapper.Close();
}
}
