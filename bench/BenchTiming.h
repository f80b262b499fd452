#pragma once

// Timing shared by the benchmarks, in milliseconds: the minimum and the median of each side of a
// comparison and their ratios. The sides run in turn, after a check that they did the same work
// (SameWork.h).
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
