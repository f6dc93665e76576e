#pragma once
#include "Monetization/Runtime/Scripts/Remote/BaseRemoteConfigService.h"

// Remote configuration without a server: look-ups answer from the registered defaults, then the type's
// empty value. A fetch never completes, so OnFetchComplete is not raised.
class LocalRemoteConfigService : public BaseRemoteConfigService {
public:
    void Initialize() override;
    void AddOrUpdateValue(const std::string& key, const nlohmann::json& value) override;
    RemoteValue<nlohmann::json> GetRawValue(const std::string& key) override;

private:
    std::map<std::string, nlohmann::json> defaults_;
};
