/*
 * Renders recipes to 16-bit samples on worker threads. A key moves from jobs_ to rendering_ to
 * finished_ under mutex_, and leaves when Wait or TakeFinished hands over the result. wake_ tells
 * workers about jobs or a stop, and done_ tells waiters about results or a stop. After Stop the
 * queue can be used again: the next Submit clears the flags and starts workers as needed.
 */
#include "Engine/Audio/ClipRenderQueue.h"
#include "Engine/Audio/Synth.h"
#include <algorithm>

namespace engine {

ClipRenderQueue::ClipRenderQueue(int workers) {
    // hardware_concurrency() may return 0 when the count is unknown, which gives one worker.
    if (workers <= 0) workers = std::thread::hardware_concurrency() >= 4 ? 2 : 1;
    workerCount_ = std::clamp(workers, 1, 8);
}

ClipRenderQueue::~ClipRenderQueue() {
    Stop();
}

// The caller must hold mutex_.
bool ClipRenderQueue::Known(const std::string& key) const {
    return std::find(rendering_.begin(), rendering_.end(), key) != rendering_.end() || finished_.count(key) ||
           std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
}

void ClipRenderQueue::Submit(const std::string& key, SynthRecipe recipe, int rate) {
    {
        std::lock_guard lock(mutex_);
        if (Known(key)) return;
        jobs_.push_back({key, std::move(recipe), rate});
        stop_ = false;
        cancel_ = false;
        // Adds a thread only when there is more work than workers. With two allowed, a second job
        // starts a second worker if the first is still queued or rendering; otherwise the existing
        // worker takes it.
        if (workers_.size() < static_cast<size_t>(workerCount_) &&
            workers_.size() < jobs_.size() + rendering_.size())
            workers_.emplace_back([this] { Run(); });
    }
    wake_.notify_one();
}

bool ClipRenderQueue::Has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return Known(key);
}

bool ClipRenderQueue::Finished(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return finished_.count(key) != 0;
}

// Moves a queued job to the front but does not interrupt renders under way. Returns nullopt at
// once for an unknown key, and after a timeout leaves the job in place. A result is handed out
// once; the queue then forgets the key.
std::optional<ClipRenderQueue::Result> ClipRenderQueue::Wait(const std::string& key,
                                                             std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
    if (!Known(key)) return std::nullopt;
    if (queued != jobs_.end() && queued != jobs_.begin()) {
        Job job = std::move(*queued);
        jobs_.erase(queued);
        jobs_.push_front(std::move(job));
    }
    if (!done_.wait_for(lock, timeout, [&] { return finished_.count(key) != 0 || stop_; }))
        return std::nullopt;
    auto it = finished_.find(key);
    if (it == finished_.end()) return std::nullopt;
    Result r = std::move(it->second);
    finished_.erase(it);
    return r;
}

std::vector<ClipRenderQueue::Result> ClipRenderQueue::TakeFinished() {
    std::vector<Result> out;
    std::lock_guard lock(mutex_);
    out.reserve(finished_.size());
    for (auto& [key, r] : finished_)
        out.push_back(std::move(r));
    finished_.clear();
    return out;
}

size_t ClipRenderQueue::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + rendering_.size();
}

void ClipRenderQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        cancel_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    done_.notify_all();
    // mutex_ is free during the join, because a worker has to take it again to see stop_ and
    // return.
    for (auto& w : workers_)
        w.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    finished_.clear();
}

void ClipRenderQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Listed under the same lock that removed the job, so Known finds the key at every moment
        // and no duplicate is queued.
        rendering_.push_back(job.key);
        // Rendering runs unlocked so that Submit, Wait and the other workers can go on meanwhile.
        lock.unlock();
        Result r{job.key, Synth::ToPcm16(Synth::Render(job.recipe, job.rate, &cancel_)), job.rate};
        lock.lock();
        rendering_.erase(std::find(rendering_.begin(), rendering_.end(), job.key));
        // A render that was under way when Stop came is discarded, as it may have been cancelled
        // partway.
        if (stop_) return;
        finished_[r.key] = std::move(r);
        // Wakes all waiters, since each may be waiting for a different key.
        done_.notify_all();
    }
}

} // namespace engine
