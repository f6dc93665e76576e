/*
 * Formats each message once and sends it to stderr, an optional log file and the registered sinks.
 * The level helpers all end in Write, and one mutex-guarded state object holds the outputs, so
 * lines from several threads do not mix.
 */
#include "Engine/Platform/Debug.h"
#include "Engine/Core/Object.h"
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};
LogState& DebugState() {
    static LogState s;
    return s;
}
const char* Prefix(Debug::Level l) {
    switch (l) {
    case Debug::Level::Warning:
        return "warning: ";
    case Debug::Level::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void Debug::Log(std::string_view m, const Object* c) {
    Write(Level::Info, m, c);
}
void Debug::LogWarning(std::string_view m, const Object* c) {
    Write(Level::Warning, m, c);
}
void Debug::LogError(std::string_view m, const Object* c) {
    Write(Level::Error, m, c);
}

void Debug::Write(Level level, std::string_view message, const Object* context) {
    std::string line(message);
    if (context && !context->name().empty()) line += " (" + context->name() + ")";
    // Sinks are copied under the lock and called after it is released, so a sink may log or remove
    // itself without deadlock. One removed by another thread meanwhile can still get this line.
    std::map<int, Sink> sinks;
    {
        auto& s = DebugState();
        std::lock_guard lock(s.mutex);
        if (s.echo) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
            // Flushed per line so that the last lines survive a crash.
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void Debug::SetLogFile(const std::string& path) {
    auto& s = DebugState();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // When the file cannot be opened this is null, and Write skips the file output.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

int Debug::AddSink(Sink sink) {
    auto& s = DebugState();
    std::lock_guard lock(s.mutex);
    s.sinks[s.nextId] = std::move(sink);
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer sink.
    return s.nextId++;
}

void Debug::RemoveSink(int id) {
    auto& s = DebugState();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Debug::SetEchoToStderr(bool on) {
    auto& s = DebugState();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

} // namespace engine
