#pragma once
#include <string>

// The simulated day: 6:00 to 22:00 over a configurable real duration.
namespace DayClock {
inline constexpr float startTime = 6.f;
inline constexpr float endTime = 22.f;

// The time after `dt` real seconds, never past endTime.
double Advance(double hours, double dt, double dayDurationSeconds);
// "hh:mm AM" / "hh:mm PM" of a time in hours.
std::string Text(float hours);
// Whole minutes past the hour, as the clock shows them.
int Minutes(float hours);
} // namespace DayClock
