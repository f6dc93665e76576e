#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Receives game and SDK events; `parameters` is a JSON object (nested objects stay nested).
class IAnalyticsEventsService {
public:
    virtual ~IAnalyticsEventsService() = default;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const nlohmann::json& parameters) = 0;
};
