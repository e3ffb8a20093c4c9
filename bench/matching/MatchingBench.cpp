// Pairing cost of the matching database: `units` detected network controls of `devices` devices
// each (MCU ids read), the project holding the same devices with half of them at other slots,
// then what a full load does after the loaders: pair every control's children, ask whether the
// topology is matched, and store the project's CRC.
#include "main/src/controller/MatchingItemData.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace
{
using MODEL = CItemDataBaseController::MODEL;

MODEL Device(int unit, int index)
{
    MODEL model = MODEL::create();
    model->product = ZYO_L3952;
    model->mcu_id = QStringLiteral("%1-%2").arg(unit).arg(index);
    return model;
}

void BM_PairProjectWithDetectedUnits(benchmark::State& state)
{
    const int units = static_cast<int>(state.range(0));
    const int devices = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        state.PauseTiming();
        CMatchignItemDataBase data_base;
        QList<QPair<ITEM_DATA, ITEM_DATA>> pairs;
        for (int unit = 0; unit < units; ++unit)
        {
            const auto detected = data_base.AddKivonControl(DETECTED_TOPOLOGY, MODEL::create());
            const auto project = data_base.AddKivonControl(SOFTWARE_TOPOLOGY, MODEL::create());
            for (int index = 0; index < devices; ++index)
            {
                const unsigned long subnet = static_cast<unsigned long>(index / 32);
                const unsigned long slave = static_cast<unsigned long>(index % 32 + 1);
                detected.staticCast<CItemDataKivonControlController>()->AddKivonDevice(subnet, slave,
                                                                                       Device(unit, index));
                // Every other device of the project sits one sub-net further: found by its MCU id.
                project.staticCast<CItemDataKivonControlController>()->AddKivonDevice(
                    index % 2 == 0 ? subnet : (subnet + 1) % 8, slave, Device(unit, index));
            }
            detected->SetMatchedItemUid(project->GetUid());
            project->SetMatchedItemUid(detected->GetUid());
            pairs.append(qMakePair(project, detected));
        }
        state.ResumeTiming();
        for (const auto& pair : pairs)
            pair.first->RefreshChildsMatch(pair.second);
        benchmark::DoNotOptimize(data_base.IsMatched(SOFTWARE_TOPOLOGY));
        data_base.StoreCrc(SOFTWARE_TOPOLOGY);
    }
    state.counters["devices"] = units * devices;
}
BENCHMARK(BM_PairProjectWithDetectedUnits)
    ->Args({4, 250})
    ->Args({4, 500})
    ->Args({8, 250})
    ->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
