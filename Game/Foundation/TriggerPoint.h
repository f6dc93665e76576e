#pragma once
#include <cstdint>
#include <string>

// Stored in saves as its number: the values never change.
enum class TriggerPoint : int32_t { None = 0, Start = 1, End = 2 };

// The value's name, or its number when it has none.
inline std::string ToString(TriggerPoint v) {
    switch (v) {
    case TriggerPoint::None:
        return "None";
    case TriggerPoint::Start:
        return "Start";
    case TriggerPoint::End:
        return "End";
    }
    return std::to_string(static_cast<int32_t>(v));
}
