/*
 * Chained setters and controls that write straight into a TweenCore shared with the runner, so a
 * change made through one handle shows in all its copies. Stopping a tween only marks the core as
 * finished, and the runner drops it later. A handle without a core skips the write.
 */
#include "Engine/Tween/Tweener.h"

namespace engine {

Tweener& Tweener::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // A set curve replaces `ease`, so it has to be emptied for the new ease to take effect.
        core_->curve = nullptr;
    }
    return *this;
}

Tweener& Tweener::SetEase(EaseCurve curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    if (core_ && !core_->started) core_->delay = seconds > 0.f ? seconds : 0.f; // NaN -> 0
    return *this;
}

Tweener& Tweener::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetTarget(const void* key) {
    if (core_) core_->key = key;
    return *this;
}

Tweener& Tweener::SetLink(const Object* object) {
    if (core_) {
        core_->linked = true;
        core_->link = object ? object->life() : nullptr;
        // An owner that is already set is kept, so Tween::Kill still matches it.
        if (!core_->owner) core_->owner = object;
    }
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> f) {
    if (core_) core_->onComplete = std::move(f);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> f) {
    if (core_) core_->onUpdate = std::move(f);
    return *this;
}

void Tweener::Kill(bool complete) {
    if (!core_ || core_->finished) return;
    // With the linked object gone, the jump to the end and OnComplete are skipped, but the tween
    // still finishes.
    if (complete && core_->alive()) tween_detail::CompleteNow(*core_);
    core_->finished = true;
}

void Tweener::Pause() {
    if (core_) core_->paused = true;
}

void Tweener::Play() {
    if (core_) core_->paused = false;
}

bool Tweener::IsActive() const {
    return core_ && !core_->finished && core_->alive();
}

bool Tweener::IsPlaying() const {
    return IsActive() && !core_->paused;
}

} // namespace engine
