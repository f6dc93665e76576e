#pragma once
#include <string>

namespace engine::fs {

// An exclusive lock on a folder (flock on a lock file in it), so only one process uses it at a time.
// Held until the object is destroyed; a process that keeps it for its life releases it when it ends,
// however it ends.
class FolderLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. On Failed, `error` says why.
    Result Acquire(const std::string& folder, std::string* error = nullptr);
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "pizzeria.lock";

private:
    int fd_ = -1;
};

} // namespace engine::fs
