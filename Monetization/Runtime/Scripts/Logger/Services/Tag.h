/*
 * Numbers the log tags and maps each one to its text, at compile time or run time, without
 * allocating.
 */
#pragma once
#include <string_view>

// Log tags of the monetization layer, written by name.
enum class Tag {
    SDK = 0,
    Admob = 1,
    Applovin = 2,
    UMP = 3,
    Firebase = 4,
    Adjust = 5,
    Appmetrica = 6,
    GameAnalytics = 7,
    CustomEvent = 8,
    // The value 9 is not used; explicit numbers keep the later tags fixed despite the gap.
    InAppReview = 10,
    Dispatcher = 11,
    AppCycle = 12,
    ATT = 13,
};

constexpr std::string_view TagName(Tag tag) {
    switch (tag) {
    case Tag::SDK:
        return "SDK";
    case Tag::Admob:
        return "Admob";
    case Tag::Applovin:
        return "Applovin";
    case Tag::UMP:
        return "UMP";
    case Tag::Firebase:
        return "Firebase";
    case Tag::Adjust:
        return "Adjust";
    case Tag::Appmetrica:
        return "Appmetrica";
    case Tag::GameAnalytics:
        return "GameAnalytics";
    case Tag::CustomEvent:
        return "CustomEvent";
    case Tag::InAppReview:
        return "InAppReview";
    case Tag::Dispatcher:
        return "Dispatcher";
    case Tag::AppCycle:
        return "AppCycle";
    case Tag::ATT:
        return "ATT";
    }
    // Reached only by a value outside the list, such as 9 cast to Tag.
    return "Unknown";
}
