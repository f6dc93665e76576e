#pragma once
#include "Monetization/Runtime/Scripts/Misc/ITickable.h"
#include <functional>

// The reachability watch and the no-internet panel that covers and pauses the game while offline.
class InternetPanelManager : public ITickable {
public:
    static bool InternetAvailable();
    // Shows the panel when there is no reachability; otherwise nothing.
    static void ShowIfNoInternetAvailable();
    // Runs `onAvailable` on the main thread once the device is reachable (at once when it is).
    static void WaitForInternet(std::function<void()> onAvailable);
    static void TogglePanel(bool internetAvailable);
    static void OnRetryButtonClicked();
    static bool PanelShown();
    // Removes a panel without side effects on time scale or audio (tests, shutdown).
    static void ResetForTests();

    // Checks reachability about once per real-time second; only changes act.
    void Tick() override;

private:
    float timer_ = 2.f;
    bool status_ = true;
};
