/*
 * Collects frame times, CPU times and draw calls through Add, and turns them into percentiles and
 * averages when asked. Samples are kept in full, and each percentile query sorts a copy of them.
 */
#include "Engine/Platform/FrameStatistics.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// The argument arrives unsorted and by value, so sorting here leaves the recorded order alone.
double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples and p = 95 the rank is ceil(9.5) = 10, which is index 9; p = 0 gives rank 0
    // and falls back to index 0.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}
} // namespace

void FrameStatistics::Add(double frameMs, int drawCalls, double threadCpuMs) {
    cpuMs_.push_back(frameMs);
    // A negative time means not measured. Leaving it out keeps it from pulling the CPU percentiles
    // down.
    if (threadCpuMs >= 0.0) threadCpuMs_.push_back(threadCpuMs);
    drawCalls_ += drawCalls;
}

double FrameStatistics::PercentileMs(double p) const {
    return Percentile(cpuMs_, p);
}
double FrameStatistics::CpuPercentileMs(double p) const {
    return Percentile(threadCpuMs_, p);
}

double FrameStatistics::averageDrawCalls() const {
    return cpuMs_.empty() ? 0.0 : static_cast<double>(drawCalls_) / static_cast<double>(cpuMs_.size());
}

std::string FrameStatistics::Summary(double wallSeconds) const {
    const double fps = wallSeconds > 0.0 ? static_cast<double>(frames()) / wallSeconds : 0.0;
    char cpu[96] = "";
    if (!threadCpuMs_.empty())
        std::snprintf(cpu, sizeof cpu, " cpu_median_ms=%.3f cpu_p95_ms=%.3f", CpuPercentileMs(50),
                      CpuPercentileMs(95));
    char buf[256];
    std::snprintf(buf, sizeof buf, "frames=%zu median_ms=%.3f p95_ms=%.3f%s fps=%.1f draw_calls=%.1f",
                  frames(), PercentileMs(50), PercentileMs(95), cpu, fps, averageDrawCalls());
    return buf;
}

} // namespace engine
