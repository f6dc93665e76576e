#pragma once
#include "Game/DataSaving/DeliverableItemX.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The time the game spent away, from the stored "LastSavedTime", and its effect on the delivery queue.
namespace TimeAway {
// UTC epoch seconds of a stored value: decimal epoch seconds as written now ("1766636400.250"), or the older
// local date and time text ("2024-05-01 10:00:00", "05/01/2024 10:00:00", "5/1/2024 10:00:00 AM"). Nothing
// when the text is none of these.
std::optional<double> Parse(const std::string& stored);
// The stored form of a moment, to the millisecond.
std::string Format(double epochSeconds);
// Seconds from `saved` to `now`; zero when nothing was saved or the clock was set back.
double SecondsAway(std::optional<double> saved, double now);
// Takes `seconds` off the queue in order: each item due within it becomes due now, the first one that
// is not loses the rest. Returns how much of `seconds` was used.
double ApplyToQueue(std::vector<DeliverableItemX>& queue, double seconds);
// The current UTC epoch seconds.
double Now();
} // namespace TimeAway
