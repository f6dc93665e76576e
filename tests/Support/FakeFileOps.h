#pragma once
// File-layer seams for tests: count and hold writes, or make one step of an atomic write fail.
#include "Engine/Platform/FileOps.h"
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

namespace testsupport {

// The real calls, counting the files put in place per target path. With the gate closed, a write
// waits inside its first step until the gate opens.
class CountingFileOps : public engine::fs::FileOps {
public:
    int Open(const std::string& path, int& fd) override {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        lock.unlock();
        return FileOps::Open(path, fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        const int err = FileOps::Rename(from, to);
        std::lock_guard lock(mutex_);
        if (err == 0) ++written_[to];
        return err;
    }

    void CloseGate() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void OpenGate() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Waits until `n` writes have started.
    void WaitForWritesStarted(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= n; });
    }
    int WritesOf(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = written_.find(path);
        return it == written_.end() ? 0 : it->second;
    }
    int TotalWrites() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [path, count] : written_)
            n += count;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int entered_ = 0;
    std::map<std::string, int> written_;
};

// The real calls, except that one step fails with `error` while `failing` is set.
class FailingFileOps : public engine::fs::FileOps {
public:
    enum class Step { None, Open, Write, Sync, Close, Rename };
    std::atomic<Step> failing = Step::None;
    std::atomic<int> error = EIO;
    // Write at most this many bytes per call (0: all).
    std::size_t chunk = 0;

    int Open(const std::string& path, int& fd) override {
        return failing == Step::Open ? error.load() : FileOps::Open(path, fd);
    }
    int Write(int fd, std::string_view data, std::size_t& written) override {
        if (failing == Step::Write) return error.load();
        return FileOps::Write(fd, chunk ? data.substr(0, chunk) : data, written);
    }
    int Sync(int fd) override { return failing == Step::Sync ? error.load() : FileOps::Sync(fd); }
    int Close(int fd) override {
        const int err = FileOps::Close(fd);
        return failing == Step::Close ? error.load() : err;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return failing == Step::Rename ? error.load() : FileOps::Rename(from, to);
    }
};

} // namespace testsupport
