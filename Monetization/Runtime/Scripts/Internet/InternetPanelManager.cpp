/*
 * Watches reachability and shows or removes a panel, pausing time and muting sound as configured
 * while it is up. The shown flag, panel object and settings in use are process-wide state shared
 * by the static methods, while the timer and last status belong to the instance that is ticked.
 * Tick, ShowIfNoInternetAvailable and the retry button all go through TogglePanel, which ignores a
 * repeated show or hide. Settings are loaded on the first show and reused afterwards.
 */
#include "Monetization/Runtime/Scripts/Internet/InternetPanelManager.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/Internet/InternetPanelConfiguration.h"
#include "Monetization/Runtime/Scripts/Internet/Reachability.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"
#include <optional>

namespace {
struct Panel {
    bool shown = false;
    engine::Ref<engine::GameObject> object;
    InternetPanelConfiguration configuration;
};
Panel& P() {
    static Panel p;
    return p;
}
std::optional<InternetPanelConfiguration>& Configuration() {
    static std::optional<InternetPanelConfiguration> c;
    return c;
}

// Unpausing sets the time scale to 1 and unmutes both groups, whatever their state was before the
// panel came up.
void PauseBackground(bool value) {
    const auto& c = P().configuration;
    if (c.PauseTimeScale) engine::Time::setTimeScale(value ? 0.f : 1.f);
    if (c.MuteAudioListener) {
        engine::AudioSystem::SetGroupMuted(engine::AudioGroup::Effects, value);
        engine::AudioSystem::SetGroupMuted(engine::AudioGroup::Music, value);
    }
}
} // namespace

bool InternetPanelManager::InternetAvailable() {
    return Reachability::IsReachable();
}

void InternetPanelManager::ShowIfNoInternetAvailable() {
    if (!InternetAvailable()) TogglePanel(false);
}

void InternetPanelManager::WaitForInternet(std::function<void()> onAvailable) {
    if (!onAvailable) return;
    if (InternetAvailable()) {
        onAvailable();
        return;
    }
    // Each failed check queues another one 2 seconds later and moves the callback along with it.
    DelayedActionManager::Add([cb = std::move(onAvailable)]() mutable { WaitForInternet(std::move(cb)); },
                              2.f);
}

void InternetPanelManager::TogglePanel(bool internetAvailable) {
    auto& p = P();
    if (!internetAvailable) {
        // Checked on show only, so a panel already up can still be hidden after the remote switch
        // goes off.
        if (!RemoteConfigManager::Configuration().ShowInternetPopup) {
            Message::LogWarning(Tag::SDK,
                                "Failed to show internet panel because panel is disabled via remote config!");
            return;
        }
        if (p.shown) return;
        if (!Configuration()) Configuration() = InternetPanelConfiguration::Load();
        p.configuration = *Configuration();
        // Does not depend on the template: with an empty path or a missing template the game still
        // pauses and counts as shown.
        p.shown = true;
        if (!p.configuration.PanelPath.empty()) {
            if (auto t = engine::Resources::LoadTemplate(p.configuration.PanelPath)) {
                if (engine::GameObject* obj = engine::Instantiate(t)) {
                    engine::DontDestroyOnLoad(obj);
                    p.object = obj;
                }
            } else {
                Message::LogWarning(Tag::SDK,
                                    "Internet panel template not found: " + p.configuration.PanelPath);
            }
        }
        PauseBackground(true);
        AnalyticsManager::SendEvent("Monetization", {{"InternetPopup", "Show"}});
        return;
    }
    if (!p.shown) return;
    if (engine::GameObject* obj = p.object.get()) engine::Destroy(obj);
    p.object.reset();
    p.shown = false;
    PauseBackground(false);
    AnalyticsManager::SendEvent("Monetization", {{"InternetPopup", "Hide"}});
}

void InternetPanelManager::OnRetryButtonClicked() {
    if (InternetAvailable()) TogglePanel(true);
}

bool InternetPanelManager::PanelShown() {
    return P().shown;
}

void InternetPanelManager::ResetForTests() {
    P() = Panel{};
    Configuration().reset();
}

// timer_ starts at 2, so the first tick checks at once; after that more than 1 second has to add
// up. Unscaled time keeps the checks going while the panel holds the time scale at 0. status_
// starts as true, so being online at first changes nothing and being offline calls for the panel.
void InternetPanelManager::Tick() {
    timer_ += engine::Time::unscaledDeltaTime();
    if (timer_ <= 1.f) return;
    timer_ = 0;
    const bool available = InternetAvailable();
    if (available == status_) return;
    status_ = available;
    TogglePanel(status_);
}
