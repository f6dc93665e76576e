#pragma once
#include <functional>
#include <map>

// The privacy-policy gate: callbacks wait until the player accepts the policy (stored in prefs).
class PrivacyPolicyPanel {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kPrefKey = "QZPrefs_PrivacyPolicy";

    // Runs the callback at once when the policy was already accepted (and returns 0); otherwise
    // stores it and returns a token for RemovePolicyAccepted.
    static int AddPolicyAccepted(Callback cb);
    static void RemovePolicyAccepted(int token);
    static bool PolicyAccepted();
    // Records acceptance and runs the stored callbacks once.
    static void Accept();
    // Tests: forget stored callbacks.
    static void ResetForTests();

private:
    static std::map<int, Callback>& Pending();
};
