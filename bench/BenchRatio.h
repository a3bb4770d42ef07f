#pragma once
// A benchmark main that prints, after the usual table, the ratio of each of
// the project's cases to its anchor (memcpy, libyuv, the bare library) timed
// in the same run, with the goal beside it and the verdict: "met" when the
// ratio as printed (two decimals) is at or below the goal, "NOT MET" else.
// A case with a goal of its own (a counter, memory say) is set against that
// figure instead. Goals are read, never asserted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kxvbench {

struct Ratio
{
    std::string project; // benchmark name as registered
    std::string anchor;  // empty: the project's counter itself is set against the goal
    double goal;         // the ratio the project case should stay at or below; 0: none, shown only
    std::string counter = {}; // compare this counter of the two cases instead of their times
};

// The verdict on a figure as printed with two decimals.
inline const char* verdict(double figure, double goal)
{
    return std::round(figure * 100.0) <= std::round(goal * 100.0) ? "met" : "NOT MET";
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the case (a single run can
        // be hit by whatever else the machine does).
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration && !m_medians.count(r.benchmark_name()))
                keep(r.benchmark_name(), r);
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                keep(r.run_name.str(), r);
                m_medians.insert(r.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name, const std::string& counter = std::string()) const
    {
        const auto it = m_times.find(counter.empty() ? name : name + "#" + counter);
        return it == m_times.end() ? -1.0 : it->second;
    }

private:
    void keep(const std::string& name, const Run& r)
    {
        m_times[name] = r.GetAdjustedRealTime();
        for (const auto& c : r.counters)
            m_times[name + "#" + c.first] = c.second.value;
    }

    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-58s %-38s %8s %6s\n", "case", "anchor", "ratio", "goal");
    for (const Ratio& r : ratios) {
        const double p = reporter.time(r.project, r.counter);
        const double a = r.anchor.empty() ? 1.0 : reporter.time(r.anchor, r.counter);
        if (p < 0 || a <= 0) continue; // filtered out or skipped
        const std::string project = r.counter.empty() ? r.project : r.project + " [" + r.counter + "]";
        const std::string anchor = r.anchor.empty() ? "(its own figure)" : r.anchor;
        if (r.goal <= 0)
            std::printf("%-58s %-38s %8.2f %6s\n", project.c_str(), anchor.c_str(), p / a, "-");
        else
            std::printf("%-58s %-38s %8.2f %6.2f %s\n", project.c_str(), anchor.c_str(), p / a,
                        r.goal, verdict(p / a, r.goal));
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace kxvbench
