#include "communication_data/DeviceInfoKivonEthControl.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "main/src/controller/SynopticItemsController.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/ControlUnitModels.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <vector>

namespace
{
constexpr int UNITS = 32;
constexpr int ITEMS = 1000;
constexpr int LINES = 8;

// 32 CONTROL 5 units in a registry, 1,000 connected loudspeakers spread over their lines, each
// unit's line map rebuilt from its endpoint as after a discovery.
struct CProject
{
    CProject()
    {
        ItemServices::RegisterItemsRegistry(&registry);
        DeviceInfoKivonEthControl::DESCRIPTOR descriptor;
        DeviceInfoBase::DEVICE_PARAMETERS parameters;
        parameters.status_sizes = {6};
        for (int u = 0; u < UNITS; ++u)
        {
            auto unit = QSharedPointer<CControl5SynopticItemController>::create(
                QSharedPointer<CControl5SynopticItemModel>(), u + 1);
            unit->GetCommDeviceIdentityController()->SetControlUID(static_cast<unsigned long>(u));
            auto endpoint =
                boost::make_shared<DeviceInfoKivonEthControl>(1000 + u, 2, &descriptor, [](unsigned long) {});
            unit->SetKivonControlDeviceInfo(endpoint, false);
            registry.AddSynopticItem(unit);
            units.push_back(unit);
            endpoints.push_back(endpoint);
        }
        for (int i = 0; i < ITEMS; ++i)
        {
            const int u = i % UNITS;
            const int uid = 100 + i;
            auto item = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
                QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
            item->Initialize(uid, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
            item->GetCommDeviceIdentityController()->SetControlUID(static_cast<unsigned long>(u));
            item->SetDeviceConnected(true);
            registry.AddSynopticItem(item);
            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR device_descriptor{};
            auto device = boost::make_shared<DeviceInfoKivonSerialDevice>(static_cast<unsigned long>(5000 + i),
                                                                          &device_descriptor, &parameters, endpoints[u],
                                                                          DeviceInfoBase::KIVON_SERIAL_DEVICE);
            device->AttachSynopticItemUid(uid);
            endpoints[u]->AddDevice(static_cast<unsigned long>((i / UNITS) % LINES),
                                    static_cast<unsigned long>(1 + i / (UNITS * LINES)), device);
            devices.push_back(device);
        }
        for (const auto& unit : units)
            unit->ManageControlChannel();
    }
    ~CProject() { ItemServices::RegisterItemsRegistry(nullptr); }

    CSynopticItemsController registry;
    std::vector<QSharedPointer<CControl5SynopticItemController>> units;
    std::vector<boost::shared_ptr<DeviceInfoKivonEthControl>> endpoints;
    std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> devices;
};

CProject& Project()
{
    static CProject project;
    return project;
}

// The connected count of every line of every unit, as one 1000 ms refresh computes it.
void BM_LineRefreshCounts(benchmark::State& state)
{
    int counted = 0;
    for (auto _ : state)
    {
        counted = 0;
        for (const auto& unit : Project().units)
            for (int line = 0; line < LINES; ++line)
                counted += unit->GetConnectedSynoptiItemToChannel(line);
        benchmark::DoNotOptimize(counted);
    }
    state.counters["devices"] = counted;
}
BENCHMARK(BM_LineRefreshCounts)->Unit(benchmark::kMicrosecond);

// The status step of 32 CONTROL 57C units on verbose records that change every cycle.
void BM_Control57CStatusStep(benchmark::State& state)
{
    std::vector<QSharedPointer<CControl57CSynopticItemController>> units;
    for (int u = 0; u < UNITS; ++u)
    {
        auto unit = QSharedPointer<CControl57CSynopticItemController>::create(
            QSharedPointer<CControl57CSynopticItemModel>(), 500 + u);
        unit->SetDeviceConnected(true);
        unit->SetDeviceStatusCompliance(true);
        units.push_back(unit);
    }
    std::vector<uint8_t> records[2] = {std::vector<uint8_t>(23, 0), std::vector<uint8_t>(23, 0)};
    for (int r = 0; r < 2; ++r)
    {
        records[r][0] = static_cast<uint8_t>(1 + r);
        for (int b = 1; b < 13; ++b)
            records[r][static_cast<size_t>(b)] = static_cast<uint8_t>(r == 0 ? 40 + b : 90 - b);
    }
    int cycle = 0;
    for (auto _ : state)
    {
        const std::vector<uint8_t>& record = records[cycle++ & 1];
        for (const auto& unit : units)
            unit->ApplyStatusRecord(1, record.data(), record.size(), false,
                                    CControl57CSynopticItemController::BasicLayout(),
                                    CControl57CSynopticItemController::VerboseLayout());
    }
}
BENCHMARK(BM_Control57CStatusStep)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
