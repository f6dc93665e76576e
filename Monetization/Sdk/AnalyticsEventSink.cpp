/*
 * Appends analytics events to a local file as JSON lines stamped with UTC time. Write builds the
 * whole line first, then takes a process-wide lock, opens the file, appends and flushes, so lines
 * from several threads do not mix. A failure is logged and returned as false, and the event is not
 * kept for another try.
 */
#include "Monetization/Sdk/AnalyticsEventSink.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FileSystem.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>

namespace {
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // The remainder is the part below a second: 1,234,567 ms since the epoch gives 567.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}
} // namespace

std::string AnalyticsEventSink::FilePath() {
    const std::string folder = engine::Application::persistentDataPath();
    return folder.empty() ? std::string() : engine::fs::Join(folder, FileName); // never the current folder
}

bool AnalyticsEventSink::Write(const std::string& network, const std::string& event,
                               const nlohmann::json& parameters) {
    nlohmann::json row = {{"time", UtcNow()}, {"network", network}, {"event", event}};
    // Readers of the file find an object under "parameters" even when the event has none.
    row["parameters"] = parameters.is_null() ? nlohmann::json::object() : parameters;
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw out of Write.
    const std::string line = row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    static std::mutex lock;
    std::lock_guard guard(lock);
    // An empty path fails to open and so ends in the error branch below.
    std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
    // Flushing here makes a failed write show in the stream state before it is tested.
    if (out) out << line << std::flush;
    if (!out) {
        Message::LogError(Tag::CustomEvent, "Could not write the analytics event '" + event + "'");
        return false;
    }
    return true;
}
