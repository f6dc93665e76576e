#pragma once
#include "Monetization/Runtime/Scripts/Remote/RemoteValue.h"
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

// A remote-configuration service: registered defaults, one fetch, typed look-ups.
class BaseRemoteConfigService {
public:
    using Callback = std::function<void()>;
    virtual ~BaseRemoteConfigService() = default;

    virtual void Initialize() = 0;
    virtual void AddOrUpdateValue(const std::string& key, const nlohmann::json& value) = 0;
    // The value of `key` as stored (null when absent) with its source.
    virtual RemoteValue<nlohmann::json> GetRawValue(const std::string& key) = 0;

    // Any thread.
    int AddOnFetchComplete(Callback cb);
    void RemoveOnFetchComplete(int token);

protected:
    void InvokeOnFetchComplete();

private:
    std::mutex handlersLock_;
    std::map<int, Callback> handlers_;
    int nextToken_ = 1;
};
