/*
 * Switches the network on when the settings hold an app token, and from then on writes token
 * events to the event sink.
 */
#include "Monetization/Runtime/Scripts/Analytics/Services/AdjustAnalyticsNetwork.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationConfigurationsPath.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationSettings.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Sdk/AnalyticsEventSink.h"

void AdjustAnalyticsNetwork::Initialize() {
    Message::Log(Tag::Adjust, "Initializing...");
    const auto s = MonetizationSettings::Section(MonetizationConfigurationsPath::Adjust);
    // A missing section or field reads as an empty string, so it counts as having no token.
    if (MonetizationSettings::Read(s, "AppToken", std::string()).empty()) {
        Message::LogWarning(Tag::Adjust, "No app token configured; Adjust stays off.");
        return;
    }
    initialized_ = true;
}

bool AdjustAnalyticsNetwork::TrackEvent(const std::string& eventToken) {
    // Both a network that is off and an empty token give false; otherwise the result is the sink's
    // own.
    if (!initialized_ || eventToken.empty()) return false;
    return AnalyticsEventSink::Write("Adjust", "adjust_event", {{"event_token", eventToken}});
}
