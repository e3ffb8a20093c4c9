// The inspector's database for a selection of loudspeakers (real loudspeaker controllers built by
// the registry's own builders, selected on the main scene): one rebuild, and the rebuilds that
// a group mute causes (one value update per selected device). "per_update" is what building
// once per update would cost; "group_mute" is what the manager does (the updates of one pass share
// one rebuild).
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/SelectionEditManagerController.h"
#include "main/src/controller/SpeakerItemBuilders.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/MainWindowView.h"

#include <QApplication>
#include <QGraphicsRectItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A selectable scene view of a device item.
class CSelectableItemView : public QGraphicsRectItem, public CSceneItemViewInterface
{
public:
    CSelectableItemView(int uid)
        : QGraphicsRectItem(QRectF(10.0 * (uid % 500), 100.0 + 10.0 * (uid / 500), 8, 8)), _Uid(uid)
    {
        setFlag(QGraphicsItem::ItemIsSelectable);
    }
    ITEM_TYPE GetItemType() const override { return ITEM_TYPE::SYNOPTIC; }
    SYNOPTIC_ITEM_UID GetUID() const override { return _Uid; }
    GROUPAGE_ITEM_TYPE GetGroupageType() const override { return GROUPAGE_UNDEF; }
    GROUPAGE_ITEM_UID GetGroupageUid() const override { return _Uid; }

private:
    int _Uid;
};

class CSource : public CSceneItemsSourceInterface
{
public:
    explicit CSource(CSynopticItemsController* registry) : _Registry(registry) {}
    QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const override { return _Registry->GetSynopticItemUIDs(); }
    bool GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& kind, qint32& product) const override
    {
        kind = 1;
        product = GUX_S67;
        return _Registry->GetSynopticItemControllerByUid(uid) != nullptr;
    }
    QList<QGraphicsItem*> CreateGroupageViews(GROUPAGE_ITEM_TYPE) override { return {}; }

private:
    CSynopticItemsController* _Registry;
};

// A project of that many loudspeakers, all selected, with the inspector toolbar open.
struct CProject
{
    explicit CProject(int items) : source(&registry)
    {
        QPointF place(100.0, 100.0);
        speakers = registry.AddDevices(GUX_S67, static_cast<unsigned long>(items), QString(), &place, -1);
        ItemServices::RegisterItemsRegistry(&registry);
        window.Initialize();
        scene.Initialize(&window);
        // The devices view, as the knob sets it.
        CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::GROUPS_ENVIRONMENT);
        CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
        CSceneItemViewFactory::GetInstance()->Register(
            1, CSceneItemViewFactory::ANY_PRODUCT, [](SYNOPTIC_ITEM_UID uid) { return new CSelectableItemView(uid); });
        scene.GetSceneItemsController()->SetItemsSource(&source);
        scene.UpdateView();
        for (const auto& speaker : speakers)
        {
            if (QGraphicsItem* view = scene.FindSynopticView(speaker->GetUID()))
                view->setSelected(true);
        }
        manager.SetSceneController(&scene);
        manager.ManageNotifyInspectorToolbarStatusChanged(true);
    }
    CSynopticItemsController registry;
    CSynopticItemsController::ITEM_LIST speakers;
    CMainWindowView window;
    CMainSceneController scene;
    CSource source;
    CInspectorManagerController manager;
};

CProject& Project(int items)
{
    // One project at a time: a larger one replaces the smaller.
    static std::unique_ptr<CProject> project;
    if (!project || project->speakers.size() != items)
    {
        project.reset();
        project = std::make_unique<CProject>(items);
    }
    return *project;
}

void Counters(benchmark::State& state, CProject& project, int rebuilds)
{
    QList<int> uids;
    CInspectorManagerController::INSPECTOR_OBJECT_MAP objects;
    project.manager.GetDatabase(uids, objects);
    state.counters["items"] = uids.size();
    state.counters["objects"] = objects.size();
    state.counters["rebuilds"] = benchmark::Counter(rebuilds, benchmark::Counter::kAvgIterations);
}

void BM_Rebuild(benchmark::State& state)
{
    CProject& project = Project(static_cast<int>(state.range(0)));
    for (auto _ : state)
        project.manager.ManageDatabaseCreation();
    Counters(state, project, static_cast<int>(state.iterations()));
}
BENCHMARK(BM_Rebuild)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every selected device reports its mute; the manager rebuilds when the event loop gets there.
void BM_GroupMute(benchmark::State& state)
{
    CProject& project = Project(static_cast<int>(state.range(0)));
    const int before = project.manager.GetRebuildCount();
    for (auto _ : state)
    {
        for (const auto& speaker : project.speakers)
            emit speaker.staticCast<CCommDeviceSynopticItemController>()->UpdateData(MUTE_OBJ_TYPE_ID, 0);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    Counters(state, project, project.manager.GetRebuildCount() - before);
}
BENCHMARK(BM_GroupMute)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same updates with one rebuild each.
void BM_GroupMutePerUpdate(benchmark::State& state)
{
    CProject& project = Project(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        for (int update = 0; update < project.speakers.size(); ++update)
            project.manager.ManageDatabaseCreation();
    }
    Counters(state, project, static_cast<int>(state.iterations() * project.speakers.size()));
}
BENCHMARK(BM_GroupMutePerUpdate)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SpeakerItemBuilders::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ItemServices::RegisterItemsRegistry(nullptr);
    return 0;
}
