#pragma once
#include <optional>

// Whether the device reports any network reachability. No request is made: the desktop build counts
// as reachable unless the preference "QZPrefs_SimulateOffline" is 1 or an override is set.
class Reachability {
public:
    static constexpr const char* kSimulateOfflineKey = "QZPrefs_SimulateOffline";
    static bool IsReachable();
    // Forces the answer (tests, developer tools); nullopt goes back to the preference.
    static void SetOverride(std::optional<bool> reachable);
};
