#include "Engine/Platform/FrameStatistics.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStatistics::Add(double cpuMs, int drawCalls) {
    cpuMs_.push_back(cpuMs);
    drawCalls_ += drawCalls;
}

double FrameStatistics::PercentileMs(double p) const {
    if (cpuMs_.empty()) return 0.0;
    std::vector<double> sorted = cpuMs_;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

double FrameStatistics::averageDrawCalls() const {
    return cpuMs_.empty() ? 0.0 : static_cast<double>(drawCalls_) / static_cast<double>(cpuMs_.size());
}

std::string FrameStatistics::Summary(double wallSeconds) const {
    const double fps = wallSeconds > 0.0 ? static_cast<double>(frames()) / wallSeconds : 0.0;
    char buf[256];
    std::snprintf(buf, sizeof buf, "frames=%zu median_ms=%.3f p95_ms=%.3f fps=%.1f draw_calls=%.1f", frames(),
                  PercentileMs(50), PercentileMs(95), fps, averageDrawCalls());
    return buf;
}

} // namespace engine
