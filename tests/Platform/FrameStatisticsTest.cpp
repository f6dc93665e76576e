/*
 * Checks frame-time percentiles, averages and the summary line, including zeros when no frame was
 * added.
 */
#include "Engine/Platform/FrameStatistics.h"
#include <gtest/gtest.h>

using engine::FrameStatistics;

TEST(FrameStatistics, NearestRankPercentilesAndSummary) {
    FrameStatistics s;
    EXPECT_EQ(s.PercentileMs(50), 0.0);
    EXPECT_EQ(s.averageDrawCalls(), 0.0);
    // Added out of order: 1..20 ms, one frame with a spike.
    for (int i = 20; i >= 1; --i)
        s.Add(i == 20 ? 200.0 : i, i % 2 ? 10 : 20);
    EXPECT_EQ(s.frames(), 20u);
    EXPECT_EQ(s.PercentileMs(50), 10.0);
    // Rank 0.95 x 20 = 19, so the spike shows only at 100.
    EXPECT_EQ(s.PercentileMs(95), 19.0);
    EXPECT_EQ(s.PercentileMs(100), 200.0);
    EXPECT_EQ(s.PercentileMs(0), 1.0);
    EXPECT_DOUBLE_EQ(s.averageDrawCalls(), 15.0);
    // 20 frames in 0.5 s give 40 fps.
    EXPECT_EQ(s.Summary(0.5), "frames=20 median_ms=10.000 p95_ms=19.000 fps=40.0 draw_calls=15.0");
}
