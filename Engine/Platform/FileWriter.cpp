/*
 * Runs file writes on one background thread so callers don't wait for the disk. Submit puts a
 * buffer in queue_ and wakes Run, which takes the whole queue, writes it through
 * fs::WriteFilesAtomic with the mutex released, then stores the results and signals finished_.
 * WaitFor and Drain sleep on finished_ and compare tickets with the queue front and the batch in
 * flight.
 */
#include "Engine/Platform/FileWriter.h"
#include "Engine/Platform/FileOps.h"
#include "Engine/Platform/FileSystem.h"
#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr std::size_t kKeptResults = 1024;
}

// Run starts inside the initializer list. thread_ is declared last in the class, so the mutex, the
// queue and the flags it uses already exist.
FileWriter::FileWriter(fs::FileOps& ops) : ops_(ops), thread_([this] { Run(); }) {}

FileWriter::FileWriter() : FileWriter(fs::FileOps::System()) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t FileWriter::Submit(std::string path, std::string bytes) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        auto waiting =
            std::find_if(queue_.begin(), queue_.end(), [&](const Pending& p) { return p.path == path; });
        // A replaced buffer keeps its place and its firstTicket. Submitting a, b, a gives tickets
        // 1, 2, 3 with a still at the front as 1, so WaitFor(3) waits for both files.
        if (waiting != queue_.end())
            waiting->bytes = std::move(bytes);
        else
            queue_.push_back({std::move(path), std::move(bytes), ticket});
    }
    wake_.notify_one();
    return ticket;
}

bool FileWriter::FinishedThrough(std::uint64_t ticket) const {
    // The queue is in firstTicket order: only its front and the batch in flight can be older.
    if (inFlight_ != 0 && inFlight_ <= ticket) return false;
    return queue_.empty() || queue_.front().firstTicket > ticket;
}

void FileWriter::WaitFor(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return FinishedThrough(ticket); });
}

void FileWriter::Drain() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return queue_.empty() && inFlight_ == 0; });
}

std::vector<FileWriter::Result> FileWriter::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

// Takes everything waiting as one batch, so the folder is synced once for all of it.
void FileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and everything is written
        std::deque<Pending> batch = std::exchange(queue_, {});
        // Published before the lock is released; otherwise a waiter would see an empty queue and
        // take the unwritten batch for finished.
        inFlight_ = batch.front().firstTicket;
        lock.unlock();

        std::vector<fs::AtomicWrite> files;
        files.reserve(batch.size());
        for (const Pending& p : batch)
            files.push_back({p.path, p.bytes});
        fs::WriteFilesAtomic(files, ops_);

        lock.lock();
        inFlight_ = 0;
        for (fs::AtomicWrite& f : files) {
            if (results_.size() >= kKeptResults) results_.erase(results_.begin());
            results_.push_back({std::move(f.path), f.ok, std::move(f.error)});
        }
        finished_.notify_all();
    }
}

} // namespace engine
