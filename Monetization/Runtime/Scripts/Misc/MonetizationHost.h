#pragma once
#include "Monetization/Runtime/Scripts/Misc/ITickable.h"
#include <memory>
#include <vector>

class InternetPanelManager;

// The layer's per-frame tick: ticks its tickables in list order once per frame (Update phase of the
// player loop), independent of scenes. Destroying it tears the managers down.
class MonetizationHost {
public:
    MonetizationHost();
    ~MonetizationHost();
    MonetizationHost(const MonetizationHost&) = delete;
    MonetizationHost& operator=(const MonetizationHost&) = delete;

    void Tick();
    bool Installed() const;
    const std::vector<ITickable*>& tickables() const { return tickables_; }
    // Adds the reachability watch when the settings ask for it.
    void CheckInternetPanelAvailability();

private:
    std::vector<ITickable*> tickables_;
    std::unique_ptr<InternetPanelManager> internetPanel_;
    int systemId_ = 0;
};
