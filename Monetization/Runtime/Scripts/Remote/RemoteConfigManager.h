#pragma once
#include "Monetization/Runtime/Scripts/Remote/BaseRemoteConfigService.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfiguration.h"
#include <memory>
#include <string>

class RemoteConfigManager {
public:
    static constexpr const char* REMOTE_KEY = "AdsSettings";

    // The current ads settings, built from "AdsSettings" on first use and after every fetch.
    static const RemoteConfiguration& Configuration();
    static void Initialize();
    static int AddOnFetchComplete(BaseRemoteConfigService::Callback cb);
    static void RemoveOnFetchComplete(int token);
    static void AddOrUpdateValue(const std::string& key, const nlohmann::json& value);
    // bool, int, float, double, std::string. A value of another type yields the empty value with
    // StaticValue (logged).
    template <class T> static RemoteValue<T> GetRemoteValue(const std::string& key);
    // Forgets the settings and starts over with a new, empty service.
    static void Dispose();
    // Replaces the service (a real remote backend, tests).
    static void SetService(std::unique_ptr<BaseRemoteConfigService> service);

private:
    static void CreateAndUpdateConfig();
};
