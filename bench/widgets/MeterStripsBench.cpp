// 200 meter strips (a level meter with its scale each) on the offscreen platform, on the shared
// 30 ms clock, with every meter's value changing every tick: main-thread CPU per frame (the tick
// handling and the repaint it causes), the events a tick posts, the paints, and the allocations.
// Then the same strips at rest, where no bar's pixel changes: no paint is expected.
#include "main/src/controller/MeterController.h"
#include "main/src/controller/SystemTimer.h"
#include "main/src/view/CustomControl/MeterElemetsView.h"
#include "main/src/view/CustomControl/MeterView.h"
#include "utility/ApplicationSkin.h"

#include <QApplication>
#include <QGridLayout>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
std::atomic<long> g_allocations{0};

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

constexpr int STRIPS = 200;

// Counts what reaches the application in one frame.
class CEventCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++_Meta_Calls;
        else if (event->type() == QEvent::Paint && qobject_cast<CMeterElementBarView*>(watched) != nullptr)
            ++_Bar_Paints;
        return false;
    }
    long _Meta_Calls = 0;
    long _Bar_Paints = 0;
};

// Feeds every meter a new value at each tick, as the real-time refresh does, and marks frames.
class CFeeder : public QObject
{
    Q_OBJECT

public:
    CFeeder(std::vector<QSharedPointer<CMeterController>>& meters, CEventCounter& counter)
        : _Meters(meters), _Counter(counter)
    {
    }

    bool _Changing = true;
    int _Frames = 0;
    int _Wanted = 0;
    std::vector<double> _Cpu_Ms;
    std::vector<long> _Events;
    std::vector<long> _Paints;
    std::vector<long> _Allocations;

public slots:
    void ManageMeterMoveDownTask()
    {
        const double cpu = ThreadCpuMs();
        const long allocations = g_allocations.load();
        if (_Frames > 0 && _Frames <= _Wanted)
        {
            _Cpu_Ms.push_back(cpu - _Last_Cpu);
            _Events.push_back(_Counter._Meta_Calls - 1);
            _Paints.push_back(_Counter._Bar_Paints);
            _Allocations.push_back(allocations - _Last_Allocations);
        }
        ++_Frames;
        _Counter._Meta_Calls = 0;
        _Counter._Bar_Paints = 0;
        if (_Changing)
        {
            for (int index = 0; index < STRIPS; ++index)
            {
                // A different level on every strip and every tick, falling and rising.
                const double level = -30.0 + 28.0 * std::sin(0.21 * _Frames + 0.37 * index);
                _Meters[index]->SetValue(level);
            }
        }
        _Last_Cpu = ThreadCpuMs();
        _Last_Allocations = g_allocations.load();
    }

private:
    std::vector<QSharedPointer<CMeterController>>& _Meters;
    CEventCounter& _Counter;
    double _Last_Cpu = 0.0;
    long _Last_Allocations = 0;
};

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

double Mean(const std::vector<long>& values)
{
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (const long value : values)
        sum += value;
    return sum / values.size();
}

bool RunFrames(CFeeder& feeder, int frames)
{
    feeder._Frames = 0;
    feeder._Wanted = frames;
    feeder._Cpu_Ms.clear();
    feeder._Events.clear();
    feeder._Paints.clear();
    feeder._Allocations.clear();
    return QTest::qWaitFor([&] { return feeder._Frames > frames; }, frames * 30 * 20 + 10000);
}
}

// Every heap allocation of the process goes through malloc, Qt's containers included (they do not
// use operator new): count them here and hand them to the C library.
extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* memory, size_t size);
    void __libc_free(void* memory);

    void* malloc(size_t size) noexcept
    {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size) noexcept
    {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(count, size);
    }

    void* realloc(void* memory, size_t size) noexcept
    {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_realloc(memory, size);
    }

    void free(void* memory) noexcept
    {
        __libc_free(memory);
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CApplicationSkin::RegisterApplicationFonts();
    app.setStyleSheet(CApplicationSkin::LoadStyleSheet(CApplicationSkin::DARK_SKIN));

    QWidget window;
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(2);
    std::vector<QSharedPointer<CMeterController>> meters;
    std::vector<CMeterView*> views;
    for (int index = 0; index < STRIPS; ++index)
    {
        QSharedPointer<CMeterController> meter(new CMeterController());
        meter->SetMeterType(CMeterModel::AUDIO_LEVEL_METER);
        meter->SetLayout(CMeterModel::VERTICAL);
        meter->GetScaleController()->SetScaleValues(-60, 0, 10, CScaleController::NO_SPECIAL_VALUE, 0);
        auto* view = new CMeterView(&window);
        view->setFixedSize(40, 160);
        view->Initialize(meter);
        grid->addWidget(view, index / 25, index % 25);
        meters.push_back(meter);
        views.push_back(view);
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000))
    {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }

    CEventCounter counter;
    app.installEventFilter(&counter);
    CFeeder feeder(meters, counter);
    CSystemTimer::GetInstance()->ConnectToMeterMoveDownTask(&feeder, true);

    const int frames = argc > 1 ? std::max(50, std::atoi(argv[1])) : 300;
    if (!RunFrames(feeder, 20) || !RunFrames(feeder, frames))
    {
        std::fprintf(stderr, "the clock did not tick\n");
        return 1;
    }
    std::printf("%d meter strips, %d frames of 30 ms with every value changing (offscreen platform)\n", STRIPS, frames);
    std::printf("  CPU per frame: p50 %.3f ms, p95 %.3f ms, max %.3f ms\n", Percentile(feeder._Cpu_Ms, 0.5),
                Percentile(feeder._Cpu_Ms, 0.95), Percentile(feeder._Cpu_Ms, 1.0));
    std::printf("  events posted per tick: %.1f (one per bar)\n", Mean(feeder._Events));
    std::printf("  bar paints per frame: %.1f\n", Mean(feeder._Paints));
    std::printf("  allocations per frame: %.1f (%.2f per meter)\n", Mean(feeder._Allocations),
                Mean(feeder._Allocations) / STRIPS);

    // The tick handling alone (controller step and pixel check), outside the event loop.
    std::vector<CMeterElementBarView*> bars;
    for (CMeterView* view : views)
        bars.push_back(view->GetElementBarView());
    for (QSharedPointer<CMeterController>& meter : meters)
        meter->SetValue(0.0);
    const long before_ticks = g_allocations.load();
    const double cpu_ticks = ThreadCpuMs();
    constexpr int DIRECT_TICKS = 40;
    for (int tick = 0; tick < DIRECT_TICKS; ++tick)
    {
        for (CMeterElementBarView* bar : bars)
            bar->ManageMeterMoveDownTask();
    }
    const double tick_ms = (ThreadCpuMs() - cpu_ticks) / DIRECT_TICKS;
    const long tick_allocations = g_allocations.load() - before_ticks;
    QCoreApplication::processEvents();
    std::printf("  tick handling alone: %.3f ms per tick for %d bars, %.2f allocations per meter per tick\n", tick_ms,
                STRIPS, double(tick_allocations) / (DIRECT_TICKS * STRIPS));

    // At rest every bar stays on its pixel: no repaint.
    feeder._Changing = false;
    if (!QTest::qWaitFor(
            [&] {
                return std::all_of(meters.begin(), meters.end(),
                                   [](const auto& meter) { return meter->GetValue() == -60; });
            },
            30000) ||
        !RunFrames(feeder, 50))
    {
        std::fprintf(stderr, "the meters did not come to rest\n");
        return 1;
    }
    std::printf("%d strips at rest, 50 frames\n", STRIPS);
    std::printf("  CPU per frame: p50 %.3f ms, p95 %.3f ms\n", Percentile(feeder._Cpu_Ms, 0.5),
                Percentile(feeder._Cpu_Ms, 0.95));
    std::printf("  bar paints per frame: %.1f\n", Mean(feeder._Paints));
    std::printf("  allocations per frame: %.1f (%.2f per meter)\n", Mean(feeder._Allocations),
                Mean(feeder._Allocations) / STRIPS);
    CSystemTimer::GetInstance()->ConnectToMeterMoveDownTask(&feeder, false);
    return 0;
}

#include "MeterStripsBench.moc"
