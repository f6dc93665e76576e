#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct RoutineEntry;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, Seconds, Realtime, Until, While, FixedUpdate, Other };
    Kind kind = Kind::NextFrame;
    double until = 0;    // Seconds (scaled time) / Realtime (unscaled time)
    long long frame = 0; // frame the wait began, NextFrame resumes on a later one
    std::function<bool()> predicate;
    std::shared_ptr<RoutineEntry> other;
};

// Return type of a routine: `Routine Walk() { co_await WaitForSeconds(1); }`.
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // innermost awaited sub-routine
        std::coroutine_handle<promise_type> parent; // routine awaiting this one
        std::exception_ptr failure;                 // a sub-routine's exception, rethrown in its parent
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                h.promise().done = true;
                if (auto p = h.promise().parent) {
                    p.promise().child = nullptr;
                    return p;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a sub-routine runs it at once and resumes the caller when it ends. A sub-routine that
    // throws fails its caller in turn, up to the started routine, which logs the failure once.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().parent = parent;
        parent.promise().child = h_;
        return h_;
    }
    void await_resume() const {
        if (h_ && h_.promise().failure) std::rethrow_exception(h_.promise().failure);
    }

private:
    Handle h_;
};

// Handle to a started routine: stop it, or wait for it from another routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    bool running() const;
    const std::shared_ptr<RoutineEntry>& entry() const { return entry_; }
    explicit operator bool() const { return running(); }

private:
    std::shared_ptr<RoutineEntry> entry_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForSeconds(double seconds);
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
detail::WaitAwaiter WaitForFixedUpdate();
detail::WaitAwaiter WaitFor(const Coroutine& other);

// Runs every started routine; owned by the player loop.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();
    Coroutine Start(Component* owner, Routine routine);
    void Stop(const Coroutine& c);
    void StopAll(const Component* owner);
    // Resumes routines whose wait is over; fixedPhase resumes the WaitForFixedUpdate ones.
    void Tick(bool fixedPhase);
    void Clear();
    size_t count() const;

private:
    void Resume(const std::shared_ptr<RoutineEntry>& e);
    bool Ready(const Wait& w, bool fixedPhase) const;
    void Stop(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    void DestroyDoomed();
    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    int depth_ = 0;                       // routines running now (one starts another at once)
    std::vector<Routine::Handle> doomed_; // frames of routines stopped while one ran
    // Unfinished routines by owner, so stopping one owner's routines does not walk everyone's.
    std::unordered_map<const Component*, std::vector<std::shared_ptr<RoutineEntry>>> byOwner_;
};

struct RoutineEntry {
    const Component* owner = nullptr;
    Routine::Handle handle;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

} // namespace engine
