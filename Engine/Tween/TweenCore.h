#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"
#include <functional>
#include <memory>

namespace engine {

enum class LoopType { Restart, Yoyo };

// State of one running tween; shared by its Tweener handles and the tween runner.
struct TweenCore {
    float duration = 0.f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    EaseCurve curve; // replaces `ease` when set
    bool unscaled = false;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;

    const void* key = nullptr;   // what Tween::Kill(target) matches
    const void* owner = nullptr; // second key: the GameObject of a transform tween
    std::shared_ptr<Life> link;  // the tween stops silently once this object is gone
    bool linked = false;

    std::function<void()> begin;      // captures the start value when the tween starts playing
    std::function<void(float)> apply; // eased progress; 0 = start value, 1 = end value
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    double elapsed = 0.0; // including the delay
    bool started = false;
    bool paused = false;
    bool finished = false; // completed or killed: the runner drops it

    bool alive() const { return !linked || (link && link->object); }
};

} // namespace engine

namespace engine::tween_detail {
// Jumps to the end value and calls OnComplete (once); then the tween is finished.
void CompleteNow(TweenCore& c);
} // namespace engine::tween_detail
