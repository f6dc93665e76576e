#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

namespace fs {
class FileOps;
}

// Writes named byte buffers to files atomically on one background thread. A buffer handed over for a
// path that still has one waiting replaces it, so only the newest content of a path is written. What is
// waiting is written as one batch (fs::WriteFilesAtomic). Buffers are handed over under the lock; the
// writing happens outside it. The destructor writes everything still
// waiting, then joins the thread.
class FileWriter {
public:
    // How the last finished write of a path went.
    struct Result {
        std::string path;
        bool ok = false;
        std::string error;
    };

    explicit FileWriter(fs::FileOps& ops);
    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues `bytes` for `path`; returns a ticket for WaitFor.
    std::uint64_t Submit(std::string path, std::string bytes);
    // Returns once everything submitted up to `ticket` is written (or failed), in its newest version.
    void WaitFor(std::uint64_t ticket);
    // Returns once nothing is waiting or being written.
    void Drain();
    // The writes finished since the last call, in order (only the newest 1024 are kept).
    std::vector<Result> TakeResults();

private:
    struct Pending {
        std::string path;
        std::string bytes;
        std::uint64_t firstTicket; // of the oldest submission this buffer stands for
    };
    void Run();
    bool FinishedThrough(std::uint64_t ticket) const; // with mutex_ held

    fs::FileOps& ops_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Pending> queue_;
    std::uint64_t inFlight_ = 0; // oldest firstTicket of the batch being written; 0 when idle
    std::uint64_t nextTicket_ = 1;
    std::vector<Result> results_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
