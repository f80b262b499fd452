#pragma once

// Timing shared by the benchmarks, in milliseconds. A comparison runs the program's side and
// its baseline in turn (A B A B ...), so that a change of the machine's speed meets both alike,
// and reports the minimum and the median of each side and their ratios.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The time of one call of work.
template <typename Work>
double elapsedMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The median time of runs calls of work.
template <typename Work>
double medianMs(Work&& work, int runs = 5) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(elapsedMs(work));
    return median(times);
}

template <typename Work>
double timedMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

struct Figures {
    double min = 0;
    double median = 0;
};

inline Figures figuresOf(const std::vector<double>& times) {
    return {*std::min_element(times.begin(), times.end()), median(times)};
}

struct Comparison {
    Figures program;
    Figures baseline;
    double minRatio() const { return program.min / baseline.min; }
    double medianRatio() const { return program.median / baseline.median; }
    // Within the target by both figures.
    bool within(double target) const { return minRatio() <= target && medianRatio() <= target; }
};

// One warm-up of each side, then runs of each in turn.
template <typename Program, typename Baseline>
Comparison interleaved(Program&& program, Baseline&& baseline, int runs = 7) {
    program();
    baseline();
    std::vector<double> programTimes, baselineTimes;
    for (int run = 0; run < runs; ++run) {
        programTimes.push_back(timedMs(program));
        baselineTimes.push_back(timedMs(baseline));
    }
    return {figuresOf(programTimes), figuresOf(baselineTimes)};
}

// The same with `prepare` run untimed before each run of either side and `check` after it.
template <typename Prepare, typename Program, typename Baseline, typename Check>
Comparison interleavedAfter(Prepare&& prepare, Program&& program, Baseline&& baseline, Check&& check,
                            int runs = 7) {
    std::vector<double> programTimes, baselineTimes;
    for (int run = 0; run < runs; ++run) {
        prepare();
        programTimes.push_back(timedMs(program));
        check();
        prepare();
        baselineTimes.push_back(timedMs(baseline));
        check();
    }
    return {figuresOf(programTimes), figuresOf(baselineTimes)};
}

// "program 12.30/13.05 ms  baseline 6.10/6.52 ms  ratio 2.02/2.00 (min/median)"
inline std::string describe(const Comparison& c, const char* programName = "program",
                            const char* baselineName = "baseline") {
    char text[256];
    std::snprintf(text, sizeof text, "%s %.2f/%.2f ms  %s %.2f/%.2f ms  ratio %.2f/%.2f (min/median)",
                  programName, c.program.min, c.program.median, baselineName, c.baseline.min,
                  c.baseline.median, c.minRatio(), c.medianRatio());
    return text;
}

}  // namespace bench
