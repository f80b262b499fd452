#pragma once

// Timing shared by the benchmarks: medians of repeated runs, in milliseconds.
#include <QElapsedTimer>
#include <algorithm>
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

}  // namespace bench
