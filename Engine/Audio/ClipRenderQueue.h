#pragma once
#include "Engine/Audio/SynthRecipe.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Renders recipes to 16-bit samples on worker threads (two where the machine has four cores or more, so
// the long music clips that start with a scene render side by side). Jobs and results cross threads
// under the lock; rendering runs outside it. Workers start with the first job and are joined by Stop().
class ClipRenderQueue {
public:
    struct Result {
        std::string key;
        std::vector<int16_t> samples;
        int rate = 0;
    };

    // 0: chosen from the machine's cores.
    explicit ClipRenderQueue(int workers = 0);
    ~ClipRenderQueue();
    ClipRenderQueue(const ClipRenderQueue&) = delete;
    ClipRenderQueue& operator=(const ClipRenderQueue&) = delete;

    // Queues a recipe under `key`; a key already queued, rendering or finished is left as it is.
    void Submit(const std::string& key, SynthRecipe recipe, int rate);
    // Whether `key` is queued, rendering or finished and not yet taken.
    bool Has(const std::string& key) const;
    bool Finished(const std::string& key) const;
    // Moves a queued `key` to the front and waits up to `timeout` for it. The result is taken; nullopt on
    // timeout (the job stays queued) or when the key is unknown.
    std::optional<Result> Wait(const std::string& key, std::chrono::milliseconds timeout);
    // Every finished result not yet taken.
    std::vector<Result> TakeFinished();
    // Jobs queued or rendering.
    size_t pending() const;
    // Drops queued jobs and results and joins the workers (renders under way complete first).
    void Stop();

private:
    struct Job {
        std::string key;
        SynthRecipe recipe;
        int rate = 0;
    };
    void Run();
    bool Known(const std::string& key) const; // under the lock

    mutable std::mutex mutex_;
    std::condition_variable wake_; // worker: a job arrived or stop
    std::condition_variable done_; // waiters: a result arrived
    std::deque<Job> jobs_;
    std::vector<std::string> rendering_;
    std::map<std::string, Result> finished_;
    bool stop_ = false;
    std::atomic<bool> cancel_{false}; // set by Stop: a render under way ends early
    int workerCount_ = 1;
    std::vector<std::thread> workers_;
};

} // namespace engine
