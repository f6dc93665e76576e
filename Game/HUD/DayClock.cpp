/*
 * Converts real seconds to hours of the simulated day and hours to clock text, holding no state of
 * its own.
 */
#include "Game/HUD/DayClock.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DayClock {

double Advance(double hours, double dt, double dayDurationSeconds) {
    const double end = endTime;
    if (hours >= end) return end;
    // The negated comparison also turns away a NaN duration.
    if (!(dayDurationSeconds > 0.0) || !std::isfinite(dt) || dt <= 0.0) return hours;
    // With a 420-second day, one real second adds 16 / 420 hours, about 2.3 simulated minutes.
    return std::min(hours + dt * (end - static_cast<double>(startTime)) / dayDurationSeconds, end);
}

int Minutes(float hours) {
    const float h = std::floor(hours);
    return std::clamp(static_cast<int>((hours - h) * 60.f), 0, 59);
}

std::string Text(float hours) {
    const int h = std::clamp(static_cast<int>(std::floor(hours)), 0, 24);
    // Hour 0 shows as 12 and 13.5 becomes "01:30 PM".
    const int shown = h >= 13 ? h - 12 : (h == 0 ? 12 : h);
    char buf[32]; // room for any int the compiler cannot rule out
    std::snprintf(buf, sizeof buf, "%02d:%02d %s", shown, Minutes(hours), h > 11 ? "PM" : "AM");
    return buf;
}

} // namespace DayClock
