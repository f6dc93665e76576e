#pragma once
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// A folder fixed once at start and then read from any thread. Reading it before it is fixed is an
// error that is logged (when asked for); the fallback is fixed then, so every reader sees one value.
class FixedPath {
public:
    FixedPath(std::string what, std::function<std::string()> fallback, bool logEarlyRead);

    // Replaces the value. Called at start, and by tests between runs while no other thread reads it.
    void Fix(std::string path);
    std::string Get();
    bool isFixed() const;

private:
    mutable std::mutex mutex_;
    std::string what_;
    std::function<std::string()> fallback_;
    bool logEarlyRead_;
    bool fixed_ = false;
    std::string path_;
};

} // namespace engine
