// Equaliser chart costs: designing the biquads of a full 16-filter equaliser, and recomputing
// its 1000-point magnitude and phase chart after every filter changed (the worst redraw) or
// after one filter was dragged (the common one).
#include "device_data_object/controller/EqualizerObjController.h"
#include "main/src/FilterCoefficientsCalculation.h"

#include <benchmark/benchmark.h>

#include <QVector>

namespace
{
constexpr double CHART_SAMPLING_FREQUENCY = 96000.0;
constexpr int CHART_POINTS = 1000;

// A full equaliser as the editors build it: pass filters, shelves, bells and an all-pass,
// 16 filters needing 24 biquads.
CEqualizerObjController FullEqualizer()
{
    struct FILTER_SETTING
    {
        unsigned long type, order;
        double frequency, gain, q;
    };
    const FILTER_SETTING settings[16] = {
        {5, 5, 30, 0, 1},       {8, 3, 18000, 0, 1},   {3, 1, 90, 4, 1},    {2, 0, 9000, -3, 1},
        {1, 0, 63, -6, 2},      {1, 0, 125, 3, 1.4},   {1, 0, 250, -2, 4},  {11, 0, 500, 1.5, 1},
        {1, 0, 1000, -4, 8},    {11, 0, 2000, 2, 0.7}, {1, 0, 4000, -1, 3}, {1, 0, 6300, 5, 1.4},
        {12, 0, 12000, 2, 0.8}, {13, 0, 40, -2, 1},    {4, 0, 800, 0, 0.7}, {1, 0, 16000, -8, 5},
    };
    CEqualizerObjController eq(64);
    for (const FILTER_SETTING& s : settings)
    {
        CFilter f;
        f.SetFilterType(s.type);
        f.SetFilterOrder(s.order);
        f.SetFilterFrequency(s.frequency);
        f.SetFilterGain(s.gain);
        f.SetFilterFactor(s.q);
        f.SetFilterColor(Qt::green);
        eq.AppendFilter({f});
    }
    return eq;
}

void BM_DesignFullEqualizer(benchmark::State& state)
{
    CEqualizerObjController eq = FullEqualizer();
    for (auto _ : state)
    {
        bool ok = eq.CalculateBiquads(48000.0, true, true);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["designs_per_s"] =
        benchmark::Counter(static_cast<double>(eq.NumFilters()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DesignFullEqualizer);

// Every filter redesigned and every curve recomputed, then the resultant: a whole chart.
void BM_FullChartRecomputation(benchmark::State& state)
{
    CEqualizerObjController eq = FullEqualizer();
    QVector<double> grid, magnitude, phase;
    for (auto _ : state)
    {
        for (int i = 0; i < eq.NumFilters(); ++i)
            eq.GetFilters()[i].SetFilterRecalcStatus(true);
        bool ok =
            eq.CalculateFrequencyResponse(CHART_SAMPLING_FREQUENCY, grid, magnitude, phase, CHART_POINTS, 10, 24000);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(magnitude.constData());
    }
}
BENCHMARK(BM_FullChartRecomputation)->Unit(benchmark::kMicrosecond);

// One filter dragged: one design, its curves, and the resultant over the cached others.
void BM_OneFilterDragged(benchmark::State& state)
{
    CEqualizerObjController eq = FullEqualizer();
    QVector<double> grid, magnitude, phase;
    eq.CalculateFrequencyResponse(CHART_SAMPLING_FREQUENCY, grid, magnitude, phase, CHART_POINTS, 10, 24000);
    double frequency = 1000.0;
    for (auto _ : state)
    {
        frequency = frequency < 2000.0 ? frequency * 1.001 : 1000.0;
        eq.SetFilterFrequency(frequency, 8);
        bool ok =
            eq.CalculateFrequencyResponse(CHART_SAMPLING_FREQUENCY, grid, magnitude, phase, CHART_POINTS, 10, 24000);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_OneFilterDragged)->Unit(benchmark::kMicrosecond);

// The section evaluation alone: one biquad at one frequency.
void BM_SectionResponse(benchmark::State& state)
{
    CFilterCoefficientsCalculation& calculation = CFilterCoefficientsCalculation::GetInstance();
    CFilterCoefficientsCalculation::BIQUADS_DESC desc;
    calculation.CalculateQBellFilterCoefficients(2.0, 6.0, 1000.0, CHART_SAMPLING_FREQUENCY, &desc);
    double frequency = 20.0;
    for (auto _ : state)
    {
        frequency = frequency < 20000.0 ? frequency * 1.01 : 20.0;
        benchmark::DoNotOptimize(
            calculation.GetComplexFrequencyResponse(CHART_SAMPLING_FREQUENCY, frequency, desc.biquads[0]));
    }
}
BENCHMARK(BM_SectionResponse);
}

BENCHMARK_MAIN();
