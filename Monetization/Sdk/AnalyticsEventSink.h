#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Where the analytics stand-ins deliver: one JSON object per line in <data folder>/analytics.jsonl,
// {"time": UTC ISO-8601, "network": ..., "event": ..., "parameters": {...}}. Safe from any thread.
class AnalyticsEventSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static bool Write(const std::string& network, const std::string& event, const nlohmann::json& parameters);
    static std::string FilePath();
};
