#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

// Log lines go to stderr and to the log file in the data folder.
class Debug {
public:
    enum class Level { Info, Warning, Error };
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void Write(Level level, std::string_view message, const Object* context);

    // Opens (appends to) the log file; empty path closes it.
    static void SetLogFile(const std::string& path);
    // Extra receivers of every line (tests capture with this). Returns an id for RemoveSink.
    using Sink = std::function<void(Level, const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEchoToStderr(bool on);
};

} // namespace engine
