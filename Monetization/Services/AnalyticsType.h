#pragma once

// The two event names game code sends analytics under.
struct AnalyticsType {
    static constexpr const char* Extras = "Extras";
    static constexpr const char* GameData = "GameData";
};
