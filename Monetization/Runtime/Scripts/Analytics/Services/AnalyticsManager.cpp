/*
 * Builds the analytics networks once and fans each event or revenue report out to the list for its
 * kind. The lists live in one process-wide Lists that starts empty, and sending to an empty list
 * does nothing. Create has to precede Initialize, which starts whatever is listed at that moment.
 */
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AdjustAnalyticsNetwork.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/LocalEventsNetwork.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"

namespace {
struct Lists {
    bool created = false;
    std::shared_ptr<AdjustAnalyticsNetwork> adjust;
    std::vector<std::shared_ptr<IAnalyticsInitialization>> initializable;
    std::vector<std::shared_ptr<IAnalyticsEventsService>> events;
    std::vector<std::shared_ptr<IAnalyticsAdRevenueService>> revenue;
};
Lists& L() {
    static Lists l;
    return l;
}
} // namespace

void AnalyticsManager::Create() {
    auto& l = L();
    if (l.created) return;
    l.created = true;
    // One object serves both events and revenue, and the two lists share its ownership.
    auto local = std::make_shared<LocalEventsNetwork>();
    l.adjust = std::make_shared<AdjustAnalyticsNetwork>();
    // This is the instance that Adjust() returns, so Initialize starts the one callers track
    // events with.
    l.initializable = {l.adjust};
    l.events = {local};
    l.revenue = {local};
}

bool AnalyticsManager::IsCreated() {
    return L().created;
}

void AnalyticsManager::Initialize() {
    Message::Log(Tag::SDK, "Initializing Analytics Manager...");
    for (auto& n : L().initializable)
        n->Initialize();
}

void AnalyticsManager::SendEvent(const std::string& eventName) {
    for (auto& n : L().events)
        n->SendEvent(eventName);
}

void AnalyticsManager::SendEvent(const std::string& eventName, const nlohmann::json& parameters) {
    if (parameters.is_null()) return SendEvent(eventName);
    for (auto& n : L().events)
        n->SendEvent(eventName, parameters);
}

void AnalyticsManager::ReportAdRevenue(const AdRevenueInfo& info) {
    for (auto& n : L().revenue)
        n->ReportAdRevenue(info);
}

AdjustAnalyticsNetwork* AnalyticsManager::Adjust() {
    // The pointer does not own the network; do not keep it across Dispose, which drops the
    // manager's references.
    return L().adjust.get();
}

void AnalyticsManager::Dispose() {
    // This also resets created, so that Create can build again.
    L() = Lists{};
}

void AnalyticsManager::SetEventsNetworks(std::vector<std::shared_ptr<IAnalyticsEventsService>> networks) {
    // Call this after Create, which would otherwise overwrite the list. Revenue reports keep their
    // own list.
    L().events = std::move(networks);
}
