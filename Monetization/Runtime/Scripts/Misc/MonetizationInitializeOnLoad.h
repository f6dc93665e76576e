#pragma once

// Start-up of the monetization layer.
class MonetizationInitializeOnLoad {
public:
    static constexpr const char* Version = "5.3.1";
    static constexpr const char* Release_Date = "November 04, 2025";

    // Once per process, before the first scene: counts the session and builds the analytics networks.
    static void Activate();
    // After the first scene has loaded: Initialize() when the settings ask for it.
    static void OnGameInitialized();
    // The layer's main start: creates the host (per-frame tick), registers the remote defaults and
    // waits for the privacy policy. A second call does nothing.
    static void Initialize();
    static bool IsInitialized();
    // Extends the app-open pause, then opens the privacy-policy link from the settings.
    static void VisitPrivacyPolicy();
    // Analytics and ads have been initialised in this process.
    static bool SDKsFlag();
    // Destroys the host and tears the managers down; a later Activate/Initialize starts again.
    static void Shutdown();

private:
    static void InitializeRemoteConfig();
    static void LoadPrivacyPolicyPanel();
    static void OnAccepted();
};
