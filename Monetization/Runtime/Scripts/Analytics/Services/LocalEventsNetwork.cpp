/*
 * Forwards events and ad revenue to the event sink under one network name, keeping no state of its
 * own.
 */
#include "Monetization/Runtime/Scripts/Analytics/Services/LocalEventsNetwork.h"
#include "Monetization/Sdk/AnalyticsEventSink.h"

void LocalEventsNetwork::SendEvent(const std::string& name) {
    // The sink gets an empty object rather than null when an event has no parameters.
    AnalyticsEventSink::Write(NetworkName, name, nlohmann::json::object());
}

void LocalEventsNetwork::SendEvent(const std::string& name, const nlohmann::json& parameters) {
    AnalyticsEventSink::Write(NetworkName, name, parameters);
}

void LocalEventsNetwork::ReportAdRevenue(const AdRevenueInfo& info) {
    // The format goes out as its name, so the records do not depend on the enum's numbering.
    AnalyticsEventSink::Write(NetworkName, "ad_revenue",
                              {{"ad_format", AdFormatName(info.Format)},
                               {"ad_platform", info.Platform},
                               {"ad_source", info.AdSource},
                               {"ad_unit_name", info.AdUnitName},
                               {"value", info.Revenue},
                               {"currency", info.Currency},
                               {"ad_placement", info.AdPlacement}});
}
