#pragma once
#include "Game/Guidance/IndicationFacts.h"
#include "Game/Guidance/IndicationType.h"
#include <optional>

// Which objective fits the shop now, in a fixed order of urgency, and when it counts as done.
namespace IndicationRules {

struct Pick {
    IndicationType type;
    bool (*done)(const IndicationFacts&);
    // Chosen because the day is over (such objectives are not cut short by the day's end).
    bool afterDayEnd = false;
};

// The first rule that applies; none when the shop needs nothing (or the objective is met already).
std::optional<Pick> Select(const IndicationFacts& facts);

} // namespace IndicationRules
