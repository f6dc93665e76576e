#pragma once
#include <string>
#include <vector>

namespace engine {

// Per-frame figures of a windowed run, summarised at exit.
class FrameStatistics {
public:
    void Add(double cpuMs, int drawCalls);
    size_t frames() const { return cpuMs_.size(); }
    // Nearest-rank percentile of the CPU time per frame (p in 0..100); 0 without frames.
    double PercentileMs(double p) const;
    double averageDrawCalls() const;
    // "frames=N median_ms=.. p95_ms=.. fps=.. draw_calls=.." with fps from the wall time of the run.
    std::string Summary(double wallSeconds) const;

private:
    std::vector<double> cpuMs_;
    long long drawCalls_ = 0;
};

} // namespace engine
