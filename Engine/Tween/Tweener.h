#pragma once
#include "Engine/Tween/TweenCore.h"
#include <memory>

namespace engine {

// Handle to a tween made by Tween::Move/To/DelayedCall...; setters chain:
//   Tween::LocalMove(t, {0, 0, 0}, 0.2f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Setters only take effect before the tween starts playing where that matters (ease, delay).
// A default-constructed or finished handle ignores every call.
class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tweener& SetEase(Ease ease);
    Tweener& SetEase(EaseCurve curve);
    Tweener& SetDelay(float seconds);
    // true: runs on unscaled time (goes on while the time scale is 0).
    Tweener& SetUpdate(bool unscaledTime);
    // loops < 0 repeats forever. Yoyo plays every second loop backwards.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Key for Tween::Kill(target); transform tweens already use the transform and its GameObject.
    Tweener& SetTarget(const void* key);
    // Binds the tween to an object's lifetime: it stops silently once the object is destroyed.
    Tweener& SetLink(const Object* object);
    Tweener& OnComplete(std::function<void()> f);
    Tweener& OnUpdate(std::function<void()> f);

    // Stops the tween; with complete, jumps to the end value and calls OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    float duration() const { return core_ ? core_->duration : 0.f; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

} // namespace engine
