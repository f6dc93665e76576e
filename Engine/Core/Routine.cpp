#include "Engine/Core/Routine.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    if (parent) {
        failure = std::current_exception();
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Coroutine::running() const {
    return entry_ && !entry_->finished;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = std::move(wait);
}
} // namespace detail

detail::WaitAwaiter NextFrame() {
    Wait w;
    w.kind = Wait::Kind::NextFrame;
    w.frame = Time::frameCount();
    return {std::move(w)};
}
detail::WaitAwaiter WaitForSeconds(double s) {
    Wait w;
    w.kind = Wait::Kind::Seconds;
    w.until = Time::timeAsDouble() + s;
    w.frame = Time::frameCount();
    return {std::move(w)};
}
detail::WaitAwaiter WaitForSecondsRealtime(double s) {
    Wait w;
    w.kind = Wait::Kind::Realtime;
    w.until = Time::unscaledTimeAsDouble() + s;
    w.frame = Time::frameCount();
    return {std::move(w)};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> p) {
    Wait w;
    w.kind = Wait::Kind::Until;
    w.predicate = std::move(p);
    return {std::move(w)};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> p) {
    Wait w;
    w.kind = Wait::Kind::While;
    w.predicate = std::move(p);
    return {std::move(w)};
}
detail::WaitAwaiter WaitForFixedUpdate() {
    Wait w;
    w.kind = Wait::Kind::FixedUpdate;
    return {std::move(w)};
}
detail::WaitAwaiter WaitFor(const Coroutine& other) {
    Wait w;
    w.kind = Wait::Kind::Other;
    w.other = other.entry();
    return {std::move(w)};
}

namespace {
struct RoutineState : EngineContext::Subsystem {
    RoutineScheduler scheduler;
    void Shutdown() override { scheduler.Clear(); }
};
} // namespace

RoutineScheduler& RoutineScheduler::Get() {
    return EngineContext::Current().get<RoutineState>(EngineContext::Slot::Routines).scheduler;
}

static Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    auto e = std::make_shared<RoutineEntry>();
    e->owner = owner;
    e->handle = routine.release();
    if (!e->handle) {
        e->finished = true;
        return Coroutine(e);
    }
    entries_.push_back(e);
    if (owner) byOwner_[owner].push_back(e);
    Resume(e);
    return Coroutine(e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (e.finished) return;
    e.finished = true;
    if (e.owner)
        if (auto it = byOwner_.find(e.owner); it != byOwner_.end()) {
            std::erase_if(it->second, [&e](const auto& p) { return p.get() == &e; });
            if (it->second.empty()) byOwner_.erase(it);
        }
    Routine::Handle h = e.handle;
    e.handle = nullptr;
    if (!h) return;
    // A running routine may hold references into the frame of one it stops (a child writing into its
    // waiting parent's locals): frames are destroyed once no routine runs.
    if (depth_ > 0)
        doomed_.push_back(h);
    else
        h.destroy(); // also destroys awaited sub-routines held in its frame
}

void RoutineScheduler::DestroyDoomed() {
    // Destructors may stop further routines; those go straight away, nothing runs now.
    while (!doomed_.empty()) {
        std::vector<Routine::Handle> frames;
        frames.swap(doomed_);
        for (Routine::Handle h : frames)
            h.destroy();
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
    if (e->finished) return;
    e->running = true;
    ++depth_;
    Innermost(e->handle).resume();
    --depth_;
    e->running = false;
    if (!e->finished && (e->handle.promise().done || e->stopRequested)) Finish(*e);
    if (depth_ == 0) DestroyDoomed();
}

void RoutineScheduler::Stop(const Coroutine& c) {
    if (c.entry()) Stop(*c.entry());
}

void RoutineScheduler::Stop(RoutineEntry& e) {
    if (e.finished) return;
    if (e.running)
        e.stopRequested = true; // ends when it next waits
    else
        Finish(e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // Finishing a routine runs its destructors, which may start or stop others: work on a copy.
    const auto mine = it->second;
    for (const auto& e : mine)
        Stop(*e);
}

bool RoutineScheduler::Ready(const Wait& w, bool fixedPhase) const {
    if (fixedPhase) return w.kind == Wait::Kind::FixedUpdate;
    switch (w.kind) {
    case Wait::Kind::NextFrame:
        return Time::frameCount() > w.frame;
    // The tolerance absorbs the rounding of summed frame steps (30 x 1/60 is a hair under 0.5) and of
    // float arguments (0.1f is a hair over 0.1).
    case Wait::Kind::Seconds:
        return Time::frameCount() > w.frame && Time::timeAsDouble() >= w.until - 1e-6;
    case Wait::Kind::Realtime:
        return Time::frameCount() > w.frame && Time::unscaledTimeAsDouble() >= w.until - 1e-6;
    case Wait::Kind::Until:
        return !w.predicate || w.predicate();
    case Wait::Kind::While:
        return !w.predicate || !w.predicate();
    case Wait::Kind::FixedUpdate:
        return false;
    case Wait::Kind::Other:
        return !w.other || w.other->finished;
    }
    return true;
}

void RoutineScheduler::Tick(bool fixedPhase) {
    // Routines started during this tick wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        const RoutineEntry& e = *entries_[i];
        if (e.finished || !Ready(Innermost(e.handle).promise().wait, fixedPhase)) continue;
        auto keep = entries_[i]; // the list may change while it runs
        Resume(keep);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->finished; }),
                   entries_.end());
}

void RoutineScheduler::Clear() {
    // Destructors run while finishing may start routines: take the list as it stands, until it stays
    // empty.
    while (!entries_.empty()) {
        std::vector<std::shared_ptr<RoutineEntry>> all;
        all.swap(entries_);
        for (const auto& e : all)
            Stop(*e);
    }
    byOwner_.clear();
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

namespace detail {
SubsystemPtr MakeRoutineState() {
    return std::make_unique<RoutineState>();
}
} // namespace detail

} // namespace engine
