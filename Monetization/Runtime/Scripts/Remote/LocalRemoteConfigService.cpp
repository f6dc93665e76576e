/*
 * Serves look-ups from an in-memory map that AddOrUpdateValue fills, where a later value for the
 * same key replaces the earlier one.
 */
#include "Monetization/Runtime/Scripts/Remote/LocalRemoteConfigService.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"

// Only logs: the defaults can be registered before or after this call.
void LocalRemoteConfigService::Initialize() {
    Message::Log(Tag::Firebase, "Enabling firebase RemoteConfig");
    Message::LogWarning(Tag::Firebase,
                        "RemoteConfig has no remote service on this build; defaults stay active.");
}

void LocalRemoteConfigService::AddOrUpdateValue(const std::string& key, const nlohmann::json& value) {
    if (defaults_.count(key)) {
        Message::LogWarning(Tag::Firebase, "RemoteKey Updated : " + key);
    } else {
        Message::Log(Tag::Firebase, "RemoteKey Added : " + key);
    }
    defaults_[key] = value;
    Message::Log(Tag::Firebase, "defaults length " + std::to_string(defaults_.size()));
}

RemoteValue<nlohmann::json> LocalRemoteConfigService::GetRawValue(const std::string& key) {
    auto it = defaults_.find(key);
    // StaticValue marks the key as unknown. A default that was registered as JSON null is found
    // instead, and comes back as DefaultValue.
    if (it == defaults_.end()) return {nullptr, FetchSource::StaticValue};
    return {it->second, FetchSource::DefaultValue};
}
