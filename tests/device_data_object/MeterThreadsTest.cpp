// The real-time task writes meters and states while the event loop reads them and edits
// parameters: no data race, and the writing side allocates nothing.

#include "DataObjectTables.h"

#include "device_data_object/controller/ChannelDataObjController.h"
#include "device_data_object/controller/GeneralDataObjectListController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace
{
thread_local long t_Allocations = 0;
}

// Counts allocations per thread for this test program.
void* operator new(std::size_t size)
{
    ++t_Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace dotest;

TEST(MeterThreadsTest, RealTimeWritesAndEventLoopReads)
{
    const QVector<ConfigurationRecord> device = {
        ConfigurationRecord(Block(7), STATE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 3), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(10), TEMPERATURE_OBJ_TYPE_ID, 0, CRealDataObjModel(25, -40, 150, 1, 0), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(17), CHANNEL_OBJ_TYPE_ID, 0,
                            ChannelModel(CChannelDataObjModel::CHANNEL_AMPLIFIER, PowerChannelTable()), true, true),
    };
    CGeneralDataObjectListController list;
    list.SetDataBaseTable(device.constData(), device.size());
    const auto channel = list.GetDataObject<CChannelDataObjectController>(CHANNEL_OBJ_TYPE_ID, 0);
    ASSERT_FALSE(channel.isNull());

    constexpr int ROUNDS = 20000;
    std::atomic<bool> started{false};
    long writer_allocations = -1;
    std::thread writer(
        [&]
        {
            // Lookups and sets as the 30 ms task does them, through the device's list.
            const auto meter = channel->GetDataObject(METER_SIGNAL_OBJ_TYPE_ID, 0);
            started = true;
            const long before = t_Allocations;
            for (int i = 0; i < ROUNDS; ++i)
            {
                meter->SetObjectValue(-100.0 + (i % 120));
                list.SetValue(TEMPERATURE_OBJ_TYPE_ID, 0, 20.0 + (i % 50));
                list.SetStatus(STATE_OBJ_TYPE_ID, 0, i % 4);
                channel->GetDataObject(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 0)->SetObjectValue(-(i % 20));
            }
            writer_allocations = t_Allocations - before;
        });
    while (!started)
        std::this_thread::yield();
    double seen_min = 1e9, seen_max = -1e9;
    for (int i = 0; i < ROUNDS; ++i)
    {
        const double level = channel->GetRealValue(METER_SIGNAL_OBJ_TYPE_ID, 0, INTERACTION_TYPE::SYSTEM, false);
        seen_min = std::min(seen_min, level);
        seen_max = std::max(seen_max, level);
        const int state = list.GetStatus(STATE_OBJ_TYPE_ID, 0);
        EXPECT_TRUE(state >= 0 && state <= 3);
        const double t = list.GetValue(TEMPERATURE_OBJ_TYPE_ID, 0);
        EXPECT_TRUE(t >= 20.0 && t <= 69.0) << t;
        // The event loop edits a parameter of the same channel meanwhile.
        channel->SetRealValue(GAIN_OBJ_TYPE_ID, 0, (i % 2) ? 0.5 : 1.0, INTERACTION_TYPE::USER, false, false, false);
    }
    writer.join();
    EXPECT_EQ(writer_allocations, 0);
    EXPECT_GE(seen_min, -100.0);
    EXPECT_LE(seen_max, 19.0);
    EXPECT_EQ(list.GetValue(TEMPERATURE_OBJ_TYPE_ID, 0), 20.0 + ((ROUNDS - 1) % 50));
}
