/*
 * Holds the active remote-configuration service, the ads settings built from it and the token that
 * links the two. A typed look-up fetches raw JSON from the service and passes it through Convert;
 * what does not fit becomes the empty value of T. Initialize hooks the settings refresh to the
 * fetch-complete event, while Configuration builds the settings on first use without waiting for a
 * fetch. Dispose and SetService reset all three together, because a token has meaning only for the
 * service that issued it.
 */
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Runtime/Scripts/Remote/LocalRemoteConfigService.h"
#include <optional>

namespace {
// Created on first use with the local service, so callers can use it before any set-up; Dispose
// and SetService put a new object in rather than leaving it null.
std::unique_ptr<BaseRemoteConfigService>& Service() {
    static std::unique_ptr<BaseRemoteConfigService> s = std::make_unique<LocalRemoteConfigService>();
    return s;
}
std::optional<RemoteConfiguration>& Config() {
    static std::optional<RemoteConfiguration> c;
    return c;
}
// 0 means that no settings refresh is registered, which fits the service's tokens starting at 1.
int& ConfigToken() {
    static int t = 0;
    return t;
}

const char* SourceName(FetchSource s) {
    switch (s) {
    case FetchSource::RemoteValue:
        return "RemoteValue";
    case FetchSource::DefaultValue:
        return "DefaultValue";
    case FetchSource::StaticValue:
        break;
    }
    return "StaticValue";
}

// Accepts only conversions with a clear meaning and returns nullopt for the rest. For an integer
// T, true becomes 1 but 2.5 is refused; for text, the number 5 becomes "5" and an object is
// refused.
template <class T> std::optional<T> Convert(const nlohmann::json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) return j.get<bool>();
        if (j.is_number()) return j.get<double>() != 0;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) return j.get<T>();
        if (j.is_boolean()) return static_cast<T>(j.get<bool>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) return j.get<T>();
    } else {
        static_assert(std::is_same_v<T, std::string>);
        if (j.is_string()) return j.get<std::string>();
        if (j.is_boolean() || j.is_number()) return j.dump();
    }
    return std::nullopt;
}
} // namespace

void RemoteConfigManager::CreateAndUpdateConfig() {
    auto& c = Config();
    // Created before the early returns below, because Configuration() dereferences the optional
    // right after this call even when the text is empty or malformed.
    if (!c) c.emplace();
    const auto text = GetRemoteValue<std::string>(REMOTE_KEY).Value;
    if (text.empty()) return;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Message::LogError(Tag::Firebase, "AdsSettings is not a JSON object; settings kept.");
        return;
    }
    // Merges in place: fields missing from the new text keep their current values, and references
    // handed out by Configuration() see the update.
    c->Overwrite(j);
}

const RemoteConfiguration& RemoteConfigManager::Configuration() {
    if (!Config()) CreateAndUpdateConfig();
    return *Config();
}

void RemoteConfigManager::Initialize() {
    // Drops the handler of an earlier Initialize, so a repeated call does not refresh the settings
    // twice per fetch.
    if (ConfigToken()) Service()->RemoveOnFetchComplete(ConfigToken());
    // Registered before the service starts, so a fetch that completes inside its Initialize is not
    // missed. Handlers run in token order: those added after this one find the settings already
    // refreshed, those added earlier run before the refresh.
    ConfigToken() = Service()->AddOnFetchComplete([] { CreateAndUpdateConfig(); });
    Service()->Initialize();
}

int RemoteConfigManager::AddOnFetchComplete(BaseRemoteConfigService::Callback cb) {
    return Service()->AddOnFetchComplete(std::move(cb));
}

void RemoteConfigManager::RemoveOnFetchComplete(int token) {
    Service()->RemoveOnFetchComplete(token);
}

void RemoteConfigManager::AddOrUpdateValue(const std::string& key, const nlohmann::json& value) {
    Service()->AddOrUpdateValue(key, value);
}

template <class T> RemoteValue<T> RemoteConfigManager::GetRemoteValue(const std::string& key) {
    const auto raw = Service()->GetRawValue(key);
    RemoteValue<T> result;
    // The stage appears only in the log: "2nd" for a value the service had, "3rd" for the empty
    // fallback.
    const char* stage = raw.Source == FetchSource::StaticValue ? "3rd" : "2nd";
    if (raw.Source != FetchSource::StaticValue) {
        if (auto v = Convert<T>(raw.Value)) {
            result = {*v, raw.Source};
        } else {
            Message::LogError(Tag::Firebase, "RemoteValue of key '" + key + "' has the wrong type");
            stage = "3rd";
        }
    }
    nlohmann::json shown;
    // Going through JSON lets one log line print any supported T; text is shown without its JSON
    // quotes.
    shown = result.Value;
    Message::Log(Tag::Firebase, std::string(stage) + " RemoteValue of key '" + key + "' is '" +
                                    (shown.is_string() ? shown.get<std::string>() : shown.dump()) +
                                    "' with source '" + SourceName(result.Source) + "'");
    return result;
}

// The template body lives in this file, so other files can link only against the types
// instantiated here. A new type needs a line here and a branch in Convert.
template RemoteValue<bool> RemoteConfigManager::GetRemoteValue<bool>(const std::string&);
template RemoteValue<int> RemoteConfigManager::GetRemoteValue<int>(const std::string&);
template RemoteValue<float> RemoteConfigManager::GetRemoteValue<float>(const std::string&);
template RemoteValue<double> RemoteConfigManager::GetRemoteValue<double>(const std::string&);
template RemoteValue<std::string> RemoteConfigManager::GetRemoteValue<std::string>(const std::string&);

void RemoteConfigManager::Dispose() {
    // Ends the life of the object that Configuration() returned by reference, so such a reference
    // must not be kept across this call.
    Config().reset();
    ConfigToken() = 0;
    // Callbacks added through the manager go with the old service. Its successor numbers from 1
    // again, so an old token could match a new handler.
    Service() = std::make_unique<LocalRemoteConfigService>();
}

void RemoteConfigManager::SetService(std::unique_ptr<BaseRemoteConfigService> service) {
    Config().reset();
    ConfigToken() = 0;
    Service() = service ? std::move(service) : std::make_unique<LocalRemoteConfigService>();
}
