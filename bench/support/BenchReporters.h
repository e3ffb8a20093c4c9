#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vkbench
{
// The spread of the repetitions: largest less smallest value (of a time or a counter).
inline double Spread(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const auto range = std::minmax_element(values.begin(), values.end());
    return *range.second - *range.first;
}

// The usual table, with one more row per benchmark run with repetitions: "<name>_best", the
// fastest repetition, its time and its counters together. (A statistic over the repetitions
// applies to each counter on its own: a "min" would give the rates of the slowest repetition.)
// The repetitions must reach the reporter: not with --benchmark_display_aggregates_only.
class CBestRepetitionReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        std::map<std::string, const Run*> fastest;
        std::vector<std::string> order;
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.repetitions < 2 || run.error_occurred || run.iterations <= 0)
                continue;
            const std::string name = run.run_name.str();
            const auto it = fastest.find(name);
            if (it == fastest.end())
                order.push_back(name);
            if (it == fastest.end() || run.GetAdjustedRealTime() < it->second->GetAdjustedRealTime())
                fastest[name] = &run;
        }
        std::vector<Run> best;
        for (const std::string& name : order)
        {
            Run row = *fastest[name];
            row.run_type = Run::RT_Aggregate;
            row.aggregate_name = "best";
            row.aggregate_unit = benchmark::kTime;
            best.push_back(row);
        }
        if (!best.empty())
            ConsoleReporter::ReportRuns(best);
    }
};
}
