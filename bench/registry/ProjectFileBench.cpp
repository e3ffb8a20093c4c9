// A project of 1,000 test loudspeakers: written to a real file (build, envelope, atomic write),
// read back into the registry (checksum, shape check, every item created, wired and read), and,
// for scale, a bare parse of the same file's binary JSON document.
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr int ITEMS = 1000;

struct CProject
{
    CProject()
    {
        ProductItemCreators::RegisterBuilder("CZYOL546SynopticItemController",
                                             [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                             {
                                                 auto item =
                                                     QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
                                                         QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
                                                 item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                                 return item.staticCast<CSynopticItemController>();
                                             });
        QPointF place(100.0, 100.0);
        registry.AddDevices(ZYO_L546, ITEMS, QString(), &place, -1);
        path = dir.filePath("bench.kvx");
        registry.SaveProject(path);
    }
    QTemporaryDir dir;
    QString path;
    CSynopticItemsController registry;
};

CProject& Project()
{
    static CProject project;
    return project;
}

void BM_SaveProject(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Project().registry.SaveProject(Project().path));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Project().registry.ReadProject(Project().path));
    state.counters["items"] = Project().registry.GetSynopticItemsNumber();
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        QFile file(Project().path);
        file.open(QIODevice::ReadOnly);
        const QJsonDocument document = QJsonDocument::fromBinaryData(file.readAll());
        benchmark::DoNotOptimize(document.object().size());
    }
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
