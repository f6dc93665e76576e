/*
 * Holds one folder path behind a mutex. Fix sets it, and a Get that comes first settles it from
 * the fallback, so later reads agree until Fix is called again.
 */
#include "Engine/Platform/FixedPath.h"
#include "Engine/Platform/Debug.h"

namespace engine {

FixedPath::FixedPath(std::string what, std::function<std::string()> fallback, bool logEarlyRead)
    : what_(std::move(what)), fallback_(std::move(fallback)), logEarlyRead_(logEarlyRead) {}

void FixedPath::Fix(std::string path) {
    // Drops trailing slashes but keeps a lone root: "/data//" becomes "/data" and "/" stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    fixed_ = true;
}

std::string FixedPath::Get() {
    bool early = false;
    std::string path;
    {
        std::lock_guard lock(mutex_);
        if (!fixed_) {
            early = true;
            // Runs with mutex_ held, so the fallback must not call back into this object or it
            // would deadlock.
            path_ = fallback_ ? fallback_() : std::string();
            while (path_.size() > 1 && path_.back() == '/')
                path_.pop_back();
            fixed_ = true;
        }
        path = path_;
    }
    // Logged outside the lock: the log itself may ask for the folder.
    if (early && logEarlyRead_)
        Debug::LogError("The " + what_ + " was read before it was fixed; using " + path);
    return path;
}

bool FixedPath::isFixed() const {
    std::lock_guard lock(mutex_);
    return fixed_;
}

} // namespace engine
