/*
 * Drives the layer from the player loop: each frame it ticks the dispatcher queue, then the
 * delayed actions, then the internet watch once that has been added. A check queued for 2 seconds
 * after construction adds the watch if both the local visibility setting and the remote switch
 * allow it. The destructor leaves the player loop first, then empties the queues and disposes the
 * managers.
 */
#include "Monetization/Runtime/Scripts/Misc/MonetizationHost.h"
#include "Engine/Core/PlayerLoop.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/Dispatcher/ThreadDispatcher.h"
#include "Monetization/Runtime/Scripts/Internet/InternetPanelConfiguration.h"
#include "Monetization/Runtime/Scripts/Internet/InternetPanelManager.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"

MonetizationHost::MonetizationHost() {
    tickables_.push_back(&ThreadDispatcher::GetTickable());
    tickables_.push_back(&DelayedActionManager::GetTickable());
    systemId_ = engine::PlayerLoop::AddSystem(engine::PlayerLoop::Phase::Update,
                                              engine::PlayerLoop::Priority::Default, [this] { Tick(); });
    DelayedActionManager::Add([this] { CheckInternetPanelAvailability(); }, 2.f, "Create Internet Panel");
}

MonetizationHost::~MonetizationHost() {
    // The system's lambda captures this, so it must be removed before the host goes away.
    engine::PlayerLoop::RemoveSystem(systemId_);
    // Pending actions may point at this host.
    DelayedActionManager::Clear();
    ThreadDispatcher::Clear();
    AdsManager::Dispose();
    AnalyticsManager::Dispose();
    RemoteConfigManager::Dispose();
}

void MonetizationHost::Tick() {
    // Ticking may add a tickable; index so the new one waits for the next frame.
    const size_t n = tickables_.size();
    for (size_t i = 0; i < n; ++i)
        tickables_[i]->Tick();
}

bool MonetizationHost::Installed() const {
    return engine::PlayerLoop::HasSystem(systemId_);
}

void MonetizationHost::CheckInternetPanelAvailability() {
    // A repeated call must not put a second watch in the list.
    if (internetPanel_) return;
    if (InternetPanelConfiguration::Load().Visibility !=
        InternetPanelConfiguration::PanelVisibility::UpdateLoop)
        return;
    if (!RemoteConfigManager::Configuration().ShowInternetPopup) return;
    internetPanel_ = std::make_unique<InternetPanelManager>();
    // As a delayed action this runs inside Tick, so the push may reallocate the vector that the
    // loop is indexing.
    tickables_.push_back(internetPanel_.get());
}
