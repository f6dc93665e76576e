/*
 * Keeps the running tweens of the current engine context in a list and advances them from a player
 * loop system. The factory methods check their target, build a TweenCore from a begin and an apply
 * closure and pass it to Add(), which makes sure the loop system exists. Update() gives each tween
 * its time step, and Step() waits out the delay, captures the start value, applies eased progress
 * and finishes. Killing only sets the finished flag; Update() erases flagged tweens after its
 * pass, so a kill from a callback does not shift the list being walked.
 */
#include "Engine/Tween/Tween.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace engine {

namespace {

// A systemId of 0 means that no loop system is registered.
struct Runner : EngineContext::Subsystem {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    int systemId = 0;
    void Shutdown() override { Tween::Clear(); }
};

// Looked up on each call instead of being kept, so tweens follow the current context.
Runner& R() {
    return EngineContext::Current().get<Runner>(EngineContext::Slot::Tweens);
}

// Callbacks never let an exception escape into the loop.
template <class F> void TweenGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Tween ") + what + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string("Tween ") + what + " failed");
    }
}

// Progress is clamped before the curve sees it, but the result may leave [0, 1]. A non-finite
// result from a custom curve becomes 0, or 1 at the end, so NaN does not reach the target.
float Eased(const TweenCore& c, double p) {
    const float t = static_cast<float>(p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p));
    if (c.curve) {
        float v = 0.f;
        TweenGuarded("ease curve", [&] { v = c.curve(t); });
        return std::isfinite(v) ? v : (t >= 1.f ? 1.f : 0.f);
    }
    return easing::Evaluate(c.ease, t);
}

// Cycles count from 0, and odd Yoyo cycles run backwards: local 0.25 in cycle 1 gives p = 0.75.
// Mirroring before easing makes the way back retrace the same curve.
void ApplyAt(TweenCore& c, long long cycle, double local) {
    double p = local;
    if (c.loopType == LoopType::Yoyo && (cycle % 2) == 1) p = 1.0 - p;
    const float e = Eased(c, p);
    if (c.apply) TweenGuarded("update", [&] { c.apply(e); });
}

// Runs once the delay is over, not at creation, so the tween starts from wherever the target is by
// then. The flag is set first so that a nested call cannot capture the start twice.
void BeginIfNeeded(TweenCore& c) {
    if (c.started) return;
    c.started = true;
    if (c.begin) TweenGuarded("start", [&] { c.begin(); });
}

// The flag is set before the callback, so killing or completing this tween from inside OnComplete
// does nothing more.
void Finish(TweenCore& c) {
    c.finished = true;
    if (c.onComplete) {
        auto f = c.onComplete; // the callback may replace or drop the tween's own callbacks
        TweenGuarded("OnComplete", f);
    }
}

// Summed frame steps round down a hair (30 x 1/60 < 0.5) and float durations round up: a tween
// due within a microsecond is due.
constexpr double kTolerance = 1e-6;

void Step(TweenCore& c, double dt) {
    c.elapsed += dt;
    if (c.elapsed + kTolerance < c.delay) return;
    BeginIfNeeded(c);
    // The begin callback may have destroyed the target, so this is tested again before anything is
    // applied.
    if (!c.alive()) {
        c.finished = true;
        return;
    }
    const double t = c.elapsed - c.delay + kTolerance;
    bool done = false;
    long long cycle = 0;
    double local = 1.0;
    // The negated test also catches NaN. Without a duration the tween goes straight to the end of
    // its last cycle, even when it was meant to loop endlessly.
    if (!(c.duration > 0.f)) {
        done = true;
        cycle = c.loops > 0 ? c.loops - 1 : 0;
    } else {
        const double d = c.duration;
        // For example, delay 0.5, duration 1 and elapsed 1.75 give t = 1.25, hence cycle 1 and
        // local 0.25.
        cycle = static_cast<long long>(std::floor(t / d));
        // A negative loop count never becomes done here and repeats until the tween is stopped.
        // When done, local stays 1, so the last cycle lands exactly on its end; a Yoyo with two
        // loops ends at its start value.
        if (c.loops >= 0 && cycle >= c.loops) {
            done = true;
            cycle = c.loops - 1;
        } else {
            // The tolerance decides only which cycle is due and is taken out of the position
            // again. That can leave a value just below 0, hence the clamp.
            local = std::min(1.0, std::max(0.0, (t - kTolerance - static_cast<double>(cycle) * d) / d));
        }
    }
    ApplyAt(c, cycle, local);
    // Both this callback and apply may kill the tween, so finished is checked before each further
    // step.
    if (c.onUpdate && !c.finished) TweenGuarded("OnUpdate", c.onUpdate);
    if (done && !c.finished) Finish(c);
}

// Transform tweens can be found by their transform or by its game object.
bool Matches(const TweenCore& c, const void* target) {
    return target && (c.key == target || c.owner == target);
}

// A negative or non-finite duration becomes 0, so such a tween completes on its first step after
// the delay. The returned handle shares the core with the list.
Tweener Add(std::shared_ptr<TweenCore> c) {
    Tween::Install();
    if (!std::isfinite(c->duration) || c->duration < 0.f) c->duration = 0.f;
    R().tweens.push_back(c);
    return Tweener(std::move(c));
}

bool UsableTarget(Transform* t, const char* what) {
    if (t && t->gameObject()) return true;
    Debug::LogWarning(std::string("Tween ") + what + " without a transform");
    return false;
}

// The closures added by the callers hold the raw Transform pointer. The link to the game object's
// life covers this: Update(), Kill() and KillAll() test alive() before running them.
std::shared_ptr<TweenCore> TransformCore(Transform* t, float duration) {
    auto c = std::make_shared<TweenCore>();
    c->duration = duration;
    c->key = t;
    c->owner = t->gameObject();
    c->link = t->gameObject()->life();
    c->linked = true;
    return c;
}

// The two closures share the start value through from: begin writes it and apply reads it. From 2
// to 10, e = 0.25 sets 4 and an overshooting e = 1.1 sets 10.8. No link is set here, so whatever
// the getter and setter refer to must last as long as the tween runs.
template <class V>
std::shared_ptr<TweenCore> ValueCore(std::function<V()> get, std::function<void(V)> set, const V& end,
                                     float duration) {
    auto c = std::make_shared<TweenCore>();
    c->duration = duration;
    auto from = std::make_shared<V>();
    c->begin = [get = std::move(get), from] {
        if (get) *from = get();
    };
    c->apply = [set = std::move(set), from, end](float e) {
        if (set) set(*from + (end - *from) * e);
    };
    return c;
}

bool Finite(const Vector3& v) {
    return math::IsFinite(v);
}
bool Finite(const Vector4& v) {
    return math::IsFinite(Vector3(v)) && std::isfinite(v.w);
}
bool Finite(float v) {
    return std::isfinite(v);
}

// Returns true when the value is refused, and the callers then return an empty Tweener. A NaN
// target would spoil even the first frame, because NaN times 0 is still NaN.
template <class V> bool RefuseNonFinite(const V& v, const char* what) {
    if (Finite(v)) return false;
    Debug::LogWarning(std::string("Tween ") + what + " refused a target that is not finite");
    return true;
}

// The local flag selects the space for both reading the start and writing the result; mixing them
// would make a child jump.
Tweener MoveImpl(Transform* t, const Vector3& target, float duration, bool local) {
    if (!UsableTarget(t, "move") || RefuseNonFinite(target, "move")) return {};
    auto c = TransformCore(t, duration);
    auto from = std::make_shared<Vector3>();
    c->begin = [t, from, local] { *from = local ? t->localPosition() : t->position(); };
    c->apply = [t, from, target, local](float e) {
        const Vector3 p = *from + (target - *from) * e;
        if (local)
            t->setLocalPosition(p);
        else
            t->setPosition(p);
    };
    return Add(std::move(c));
}

Tweener RotateImpl(Transform* t, const Quaternion& target, float duration, bool local) {
    if (!UsableTarget(t, "rotate")) return {};
    if (!math::IsFinite(target)) {
        Debug::LogWarning("Tween rotate refused a target that is not finite");
        return {};
    }
    auto c = TransformCore(t, duration);
    auto from = std::make_shared<Quaternion>(1.f, 0.f, 0.f, 0.f);
    const Quaternion to = glm::normalize(target);
    c->begin = [t, from, local] { *from = local ? t->localRotation() : t->rotation(); };
    c->apply = [t, from, to, local](float e) {
        // Overshoot is cut off at both ends, unlike in moves. In between, slerp takes the shorter
        // way round, so a 270 degree turn comes out as 90 degrees the other way.
        const Quaternion q = e >= 1.f ? to : (e <= 0.f ? *from : glm::slerp(*from, to, e));
        if (local)
            t->setLocalRotation(q);
        else
            t->setRotation(q);
    };
    return Add(std::move(c));
}

} // namespace

namespace tween_detail {
// Jumps to the end of the last cycle, capturing the start first if the tween was still waiting. An
// endless tween uses the end of cycle 0. OnComplete runs, OnUpdate does not.
void CompleteNow(TweenCore& c) {
    if (c.finished) return;
    BeginIfNeeded(c);
    const long long cycle = c.loops > 0 ? c.loops - 1 : 0;
    ApplyAt(c, cycle, 1.0);
    Finish(c);
}
} // namespace tween_detail

Tweener Tween::Move(Transform* t, const Vector3& target, float duration) {
    return MoveImpl(t, target, duration, false);
}

Tweener Tween::LocalMove(Transform* t, const Vector3& target, float duration) {
    return MoveImpl(t, target, duration, true);
}

Tweener Tween::Rotate(Transform* t, const Vector3& worldEuler, float duration) {
    // Passing a NaN quaternion lets RotateImpl() do the refusing and logging, after its own check
    // of the transform.
    if (!math::IsFinite(worldEuler)) return RotateImpl(t, Quaternion(NAN, NAN, NAN, NAN), duration, false);
    return RotateImpl(t, math::Euler(worldEuler), duration, false);
}

Tweener Tween::Rotate(Transform* t, const Quaternion& target, float duration) {
    return RotateImpl(t, target, duration, false);
}

Tweener Tween::LocalRotate(Transform* t, const Vector3& localEuler, float duration) {
    if (!math::IsFinite(localEuler)) return RotateImpl(t, Quaternion(NAN, NAN, NAN, NAN), duration, true);
    return RotateImpl(t, math::Euler(localEuler), duration, true);
}

Tweener Tween::LocalRotate(Transform* t, const Quaternion& target, float duration) {
    return RotateImpl(t, target, duration, true);
}

// Eases the Euler angles themselves instead of using slerp, so turns beyond 180 degrees survive: a
// delta of 720 is at 360 when e = 0.5. Multiplying on the right applies the turn in the object's
// own starting frame.
Tweener Tween::LocalRotateBy(Transform* t, const Vector3& delta, float duration) {
    if (!UsableTarget(t, "rotate") || RefuseNonFinite(delta, "rotate")) return {};
    auto c = TransformCore(t, duration);
    auto from = std::make_shared<Quaternion>(1.f, 0.f, 0.f, 0.f);
    c->begin = [t, from] { *from = t->localRotation(); };
    c->apply = [t, from, delta](float e) { t->setLocalRotation(*from * math::Euler(delta * e)); };
    return Add(std::move(c));
}

Tweener Tween::Scale(Transform* t, const Vector3& target, float duration) {
    if (!UsableTarget(t, "scale") || RefuseNonFinite(target, "scale")) return {};
    auto c = TransformCore(t, duration);
    auto from = std::make_shared<Vector3>(1.f);
    c->begin = [t, from] { *from = t->localScale(); };
    c->apply = [t, from, target](float e) { t->setLocalScale(*from + (target - *from) * e); };
    return Add(std::move(c));
}

Tweener Tween::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform), duration);
}

Tweener Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
    if (RefuseNonFinite(end, "value")) return {};
    return Add(ValueCore<float>(std::move(getter), std::move(setter), end, duration));
}

Tweener Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& end,
                  float duration) {
    if (RefuseNonFinite(end, "value")) return {};
    return Add(ValueCore<Vector3>(std::move(getter), std::move(setter), end, duration));
}

Tweener Tween::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, const Vector4& end,
                  float duration) {
    if (RefuseNonFinite(end, "value")) return {};
    return Add(ValueCore<Vector4>(std::move(getter), std::move(setter), end, duration));
}

// The wait is the duration and fn is the OnComplete callback; there is nothing to apply. A
// negative or non-finite time runs fn on the next update, and KillAll(true) runs it early.
Tweener Tween::DelayedCall(float seconds, std::function<void()> fn) {
    auto c = std::make_shared<TweenCore>();
    c->duration = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    c->ease = Ease::Linear;
    c->onComplete = std::move(fn);
    return Add(std::move(c));
}

// Returns how many live tweens were killed. Those whose target is already gone are flagged but not
// counted.
int Tween::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Copy: OnComplete of a completed tween may start or kill others.
    auto list = R().tweens;
    for (auto& c : list) {
        if (c->finished || !Matches(*c, target)) continue;
        if (!c->alive()) {
            c->finished = true;
            continue;
        }
        ++n;
        if (complete) tween_detail::CompleteNow(*c);
        c->finished = true;
    }
    return n;
}

// Works on a copy as Kill() does, so tweens started by an OnComplete during this call keep
// running.
int Tween::KillAll(bool complete) {
    int n = 0;
    auto list = R().tweens;
    for (auto& c : list) {
        if (c->finished) continue;
        if (c->alive()) {
            ++n;
            if (complete) tween_detail::CompleteNow(*c);
        }
        c->finished = true;
    }
    return n;
}

// Finished tweens can stay in the list until the next update, so the flag has to be checked as
// well.
bool Tween::IsTweening(const void* target) {
    for (auto& c : R().tweens)
        if (!c->finished && c->alive() && Matches(*c, target)) return true;
    return false;
}

int Tween::activeCount() {
    int n = 0;
    for (auto& c : R().tweens)
        if (!c->finished && c->alive()) ++n;
    return n;
}

// The id alone is not proof: the system may have been removed from the loop since, in which case
// it is added again.
void Tween::Install() {
    auto& r = R();
    if (r.systemId && PlayerLoop::HasSystem(r.systemId)) return;
    r.systemId = PlayerLoop::AddSystem(PlayerLoop::Phase::Tweens, PlayerLoop::Priority::Tweens,
                                       [] { Tween::Update(); });
}

// Tweens are flagged before the list is emptied because copies of the list and a Step() in
// progress can still hold them. Resetting the id lets the next Add() install the system again.
void Tween::Clear() {
    auto& r = R();
    for (auto& c : r.tweens)
        c->finished = true;
    r.tweens.clear();
    if (r.systemId) PlayerLoop::RemoveSystem(r.systemId);
    r.systemId = 0;
}

void Tween::Update() {
    auto& list = R().tweens;
    // Tweens made during this update start with the next one.
    const size_t n = list.size();
    const double scaledDt = Time::deltaTimeAsDouble(), unscaledDt = Time::unscaledDeltaTimeAsDouble();
    // The second bound is for a callback that calls Clear() and shrinks the list.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // The copied pointer keeps the tween alive if a callback empties the list or makes it
        // reallocate.
        auto c = list[i];
        if (c->finished) continue;
        if (!c->alive()) {
            c->finished = true;
            continue;
        }
        // Elapsed time stands still while paused, so a pause also holds up the delay.
        if (c->paused) continue;
        Step(*c, c->unscaled ? unscaledDt : scaledDt);
    }
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return c->finished; });
}

namespace detail {
// Runner is local to this source file, so other code can create one only through this function.
SubsystemPtr MakeTweenState() {
    return std::make_unique<Runner>();
}
} // namespace detail

} // namespace engine
