/*
 * Starts the monetization layer and tears it down. Initialize calls Activate, which counts the
 * session and creates analytics once, then builds the host, sets up remote config and opens the
 * privacy gate. Progress sits in one process-wide State, where a non-null host means initialized.
 * Shutdown drops the host and resets the State, after which the sequence can run again.
 */
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Application.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/Configurations/PrivacyConfiguration.h"
#include "Monetization/Runtime/Scripts/Configurations/SDKConfiguration.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationHost.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationPreferences.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"
#include <algorithm>
#include <limits>
#include <memory>

namespace {
struct State {
    bool activated = false;
    bool sdksFlag = false;
    std::unique_ptr<MonetizationHost> host;
    // Token of the waiting acceptance callback; 0 means that none is registered.
    int policyToken = 0;
    int fetchToken = 0;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void MonetizationInitializeOnLoad::Activate() {
    auto& s = S();
    if (s.activated) return;
    s.activated = true;
    // Counting stops at the largest int instead of wrapping to a negative count.
    const int stored = MonetizationPreferences::SessionCount.Get();
    // Negative stored counts start over: -5 gives 1, 0 gives 1 and 7 gives 8.
    const int count = stored < std::numeric_limits<int>::max() ? std::max(stored, 0) + 1 : stored;
    MonetizationPreferences::SessionCount.Set(count);
    Message::Log(Tag::SDK, "Session Count : " + std::to_string(count));
    AnalyticsManager::Create();
}

void MonetizationInitializeOnLoad::OnGameInitialized() {
    if (SDKConfiguration::Load().AutoInitialize) Initialize();
}

void MonetizationInitializeOnLoad::Initialize() {
    auto& s = S();
    Activate();
    // Checked after Activate, which has its own guard, so a second call leaves both the session
    // count and the host alone.
    if (s.host) {
        Message::LogWarning(Tag::SDK, "QZMonetization already initialized.");
        return;
    }
    s.sdksFlag = false;
    Message::Log(Tag::SDK, std::string("Initializing QZMonetization v") + Version);
    s.host = std::make_unique<MonetizationHost>();
    InitializeRemoteConfig();
    LoadPrivacyPolicyPanel();
}

bool MonetizationInitializeOnLoad::IsInitialized() {
    return S().host != nullptr;
}

void MonetizationInitializeOnLoad::InitializeRemoteConfig() {
    // Defaults and the fetch callback go in before Initialize below, so a fetch that completes
    // during that call already finds them.
    RemoteConfigManager::AddOrUpdateValue(RemoteConfigManager::REMOTE_KEY,
                                          RemoteConfiguration::LoadDefaults().ToJson().dump());
    RemoteConfigManager::AddOrUpdateValue("Zuzoze_Enabled", false);
    RemoteConfigManager::AddOrUpdateValue("Zuzoze_MaxValue", 0.15f);
    S().fetchToken = RemoteConfigManager::AddOnFetchComplete([] {
        const auto text =
            RemoteConfigManager::GetRemoteValue<std::string>(RemoteConfigManager::REMOTE_KEY).Value;
        if (text.empty()) return;
        // These arguments make bad JSON come back as a discarded value instead of throwing; the
        // next check drops it, along with arrays and bare numbers or strings.
        const auto settings = nlohmann::json::parse(text, nullptr, false);
        if (settings.is_discarded() || !settings.is_object()) return;
        AnalyticsManager::SendEvent("Monetization", {{"RemoteSettings", settings}});
    });
    // The remote service decides itself whether it can fetch.
    RemoteConfigManager::Initialize();
}

void MonetizationInitializeOnLoad::LoadPrivacyPolicyPanel() {
    if (!PrivacyPolicyPanel::PolicyAccepted()) {
        const auto path = PrivacyConfiguration::Load().PanelPath;
        auto panel = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
        // Without a panel the error is logged, and the callback below is still stored to wait for
        // acceptance.
        if (panel)
            engine::Instantiate(panel);
        else
            Message::LogError(Tag::SDK, "Privacy policy panel not found: '" + path + "'");
    }
    // Runs at once when the policy was accepted before, otherwise on acceptance.
    S().policyToken = PrivacyPolicyPanel::AddPolicyAccepted([] {
        // The token is spent once the callback runs, so Shutdown must not remove it. When the
        // policy was accepted before, this runs inside AddPolicyAccepted, whose return value of 0
        // then stores the same.
        S().policyToken = 0;
        OnAccepted();
    });
}

void MonetizationInitializeOnLoad::OnAccepted() {
    Message::Log(Tag::SDK, "On Privacy Policy panel accepted.");
    // A shutdown within this second drops the action, since destroying the host clears the pending
    // ones.
    DelayedActionManager::Add(
        [] {
            Message::LogWarning(Tag::UMP, "No consent service on this build; ads and analytics stay off.");
        },
        1.f, "Start Consent");
}

void MonetizationInitializeOnLoad::VisitPrivacyPolicy() {
    AdsManager::ExtendAppOpenTime();
    const auto link = PrivacyConfiguration::Load().PrivacyPolicyLink;
    if (link.empty()) {
        Message::LogWarning(Tag::SDK, "No privacy policy link configured.");
        return;
    }
    engine::Application::OpenURL(link);
}

bool MonetizationInitializeOnLoad::SDKsFlag() {
    return S().sdksFlag;
}

void MonetizationInitializeOnLoad::Shutdown() {
    auto& s = S();
    // Removed first, so that an acceptance after the shutdown does not call into a layer with no
    // host.
    if (s.policyToken) PrivacyPolicyPanel::RemovePolicyAccepted(s.policyToken);
    s.host.reset();
    // This also clears activated, so a later Initialize counts another session and creates
    // analytics again.
    s = State{};
}
