// 1,000 loudspeaker cards with output meter strips on one scene, drawn by a view on the offscreen
// platform: the time to build the scene, to rebuild every strip after an eye-toolbar change, the
// GUI-thread CPU of one 30 ms refresh of every card (the queued refreshes and the meter ticks),
// and the frame time of pans and zooms at the compact and the intermediate size (p50/p95).
#include "items/view/ItemViewInterface.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"
#include "synoptic_items/view/SynopticItemView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
constexpr int CARDS = 1000;
constexpr int COLUMNS = 40;
constexpr int FRAMES = 60;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(static_cast<size_t>(fraction * (values.size() - 1)));
}

void Frames(const char* name, QGraphicsView& view)
{
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        QElapsedTimer timer;
        timer.start();
        if (frame % 2 == 0)
            view.translate(-37.0, -23.0); // pan
        else
            view.scale(frame % 4 == 1 ? 1.1 : 1.0 / 1.1, frame % 4 == 1 ? 1.1 : 1.0 / 1.1); // zoom
        QPainter painter(&target);
        view.render(&painter);
        painter.end();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%s frame time: p50 %.2f ms, p95 %.2f ms\n", name, Percentile(times, 0.5), Percentile(times, 0.95));
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    CSkinSettings::Install();

    std::vector<QSharedPointer<CGUXS2739NSynopticItemController>> items;
    for (int uid = 0; uid < CARDS; ++uid)
    {
        auto item = QSharedPointer<CGUXS2739NSynopticItemController>::create(
            QSharedPointer<CGUXS2739NSynopticItemModel>::create(), uid);
        item->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT, true);
        item->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_OUTPUT_METER, true);
        items.push_back(item);
    }

    QGraphicsScene scene(0, 0, 8000, 8000);
    std::vector<CSynopticItemView*> views;
    QElapsedTimer timer;
    timer.start();
    for (int index = 0; index < CARDS; ++index)
    {
        auto* view = new CSynopticItemView(items[static_cast<size_t>(index)], nullptr);
        view->Initialize();
        view->setPos((index % COLUMNS) * 95.0, (index / COLUMNS) * 52.0);
        scene.addItem(view);
        views.push_back(view);
    }
    std::printf("scene build: %.1f ms for %d cards\n", timer.nsecsElapsed() / 1e6, CARDS);

    QGraphicsView graphics(&scene);
    graphics.resize(1600, 900);
    graphics.show();
    QCoreApplication::processEvents();
    Frames("compact", graphics);

    // One refresh of every card: what the refresh task's queued signals run on the GUI thread,
    // and the meters' tick on the shared clock.
    std::vector<double> refresh;
    for (int round = 0; round < 20; ++round)
    {
        const double start = ThreadCpuMs();
        for (CSynopticItemView* view : views)
            if (auto* child = dynamic_cast<CItemViewInterface*>(view->GetChildView()))
                child->ManageRefreshRealTimeData();
        QCoreApplication::processEvents();
        refresh.push_back(ThreadCpuMs() - start);
    }
    std::printf("refresh of every card: p50 %.2f ms, p95 %.2f ms CPU\n", Percentile(refresh, 0.5),
                Percentile(refresh, 0.95));

    timer.restart();
    for (const auto& item : items)
        item->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_BUTTONS);
    std::printf("eye toolbar change (every strip rebuilt): %.1f ms\n", timer.nsecsElapsed() / 1e6);

    timer.restart();
    for (const auto& item : items)
        item->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_INTERMEDIATE);
    std::printf("zoom band change (every card rebuilt intermediate): %.1f ms\n", timer.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();
    Frames("intermediate", graphics);

    scene.clear();
    CSkinSettings::Uninstall();
    return 0;
}
