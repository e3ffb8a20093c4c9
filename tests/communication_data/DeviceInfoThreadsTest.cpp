#include "communication_data/DeviceInfoKivonSerialDevice.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
class TestControl : public DeviceInfoBase
{
public:
    TestControl(unsigned long uid, TYPE type) : DeviceInfoBase(uid, type) {}
    void Remove() override {}
};

// A link thread stores statuses of two levels while the refresh thread reads them and the
// update-trigger and item-binding threads touch the same object: every read must see one whole
// status of the level it reports, and no field may race (this test is also run under TSan).
TEST(DeviceInfoThreads, StatusesWrittenAndReadOnFourThreadsStayWhole)
{
    auto control = boost::make_shared<TestControl>(1, DeviceInfoBase::KIVON_ETH_CONTROL);
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor{};
    descriptor.identity.max_status_level = 1;
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = 200;
    parameters.status_sizes = {16, 40};
    DeviceInfoKivonSerialDevice device(2, &descriptor, &parameters, control, DeviceInfoBase::KIVON_SERIAL_DEVICE);

    constexpr int WRITES = 20000;
    std::atomic<bool> done{false};

    std::thread link(
        [&]
        {
            std::vector<unsigned char> status(40);
            for (int i = 0; i < WRITES; ++i)
            {
                const unsigned long level = i % 2;
                const unsigned long size = level == 0 ? 16 : 40;
                // Every byte carries the level and the round, so a torn copy shows.
                std::fill(status.begin(), status.begin() + size, static_cast<unsigned char>((i & 0x7F) | (level << 7)));
                device.SetStatus(level, status.data(), size, true);
                if (i % 97 == 0)
                    device.SetStatus(0, nullptr, 0, false);
            }
            done = true;
        });

    std::thread trigger(
        [&]
        {
            while (!done.load())
            {
                device.CheckUpdateTrigger(10);
                (void)device.GetSampligFrequency();
                std::this_thread::yield();
            }
        });

    std::thread binding(
        [&]
        {
            for (int i = 0; !done.load(); ++i)
            {
                device.AttachSynopticItemUid(i % 1000);
                device.DetachSynopticItemUid();
                if (i % 50 == 0)
                    device.SetDisconnected();
            }
        });

    int torn = 0;
    int wrong_level = 0;
    unsigned long long last_sequence = 0;
    int reads = 0;
    unsigned char buffer[40];
    while (!done.load() || reads < 10)
    {
        unsigned long level = 9;
        bool size_error = true;
        unsigned long long sequence = 0;
        device.GetStatus(&level, buffer, sizeof(buffer), &size_error, &sequence);
        (void)device.GetConnected();
        ++reads;
        if (sequence == 0)
            continue;
        const unsigned long size = level == 0 ? 16 : 40;
        if ((buffer[0] >> 7) != level)
            ++wrong_level;
        for (unsigned long b = 1; b < size; ++b)
            if (buffer[b] != buffer[0])
            {
                ++torn;
                break;
            }
        EXPECT_GE(sequence, last_sequence);
        last_sequence = sequence;
        EXPECT_FALSE(size_error);
    }
    link.join();
    trigger.join();
    binding.join();

    EXPECT_EQ(torn, 0);
    EXPECT_EQ(wrong_level, 0);
    unsigned long level = 0;
    bool size_error = true;
    unsigned long long sequence = 0;
    device.GetStatus(&level, buffer, sizeof(buffer), &size_error, &sequence);
    EXPECT_EQ(sequence, static_cast<unsigned long long>(WRITES));
    EXPECT_EQ(level, 1u);
}
}
