#pragma once
#include <string>
#include <vector>

namespace engine {

// Per-frame figures of a windowed run, summarised at exit.
class FrameStatistics {
public:
    // frameMs: wall time of the whole frame (including waiting for the GPU at the swap);
    // threadCpuMs: CPU time the main thread spent on it.
    void Add(double frameMs, int drawCalls, double threadCpuMs = -1.0);
    size_t frames() const { return cpuMs_.size(); }
    // Nearest-rank percentile of the frame time (p in 0..100); 0 without frames.
    double PercentileMs(double p) const;
    // The same for the main thread's CPU time.
    double CpuPercentileMs(double p) const;
    double averageDrawCalls() const;
    // "frames=N median_ms=.. p95_ms=.. cpu_median_ms=.. cpu_p95_ms=.. fps=.. draw_calls=.." with fps from
    // the wall time of the run.
    std::string Summary(double wallSeconds) const;

private:
    std::vector<double> cpuMs_;
    std::vector<double> threadCpuMs_;
    long long drawCalls_ = 0;
};

} // namespace engine
