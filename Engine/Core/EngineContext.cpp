#include "Engine/Core/EngineContext.h"
#include "Engine/Core/EngineSubsystems.h"

namespace engine {

namespace {
using Factory = detail::SubsystemPtr (*)();
struct Entry {
    EngineContext::Slot slot;
    Factory make;
};
// The one place the build order is written; teardown walks it backwards.
constexpr Entry kOrder[] = {
    {EngineContext::Slot::Time, detail::MakeTimeState},
    {EngineContext::Slot::Random, detail::MakeRandomState},
    {EngineContext::Slot::PlayerLoop, detail::MakePlayerLoopState},
    {EngineContext::Slot::Input, detail::MakeInputState},
    {EngineContext::Slot::Screen, detail::MakeScreenState},
    {EngineContext::Slot::AppEvents, detail::MakeAppEventsState},
    {EngineContext::Slot::Haptics, detail::MakeHapticsState},
    {EngineContext::Slot::Physics, detail::MakePhysicsState},
    {EngineContext::Slot::Navigation, detail::MakeNavigationState},
    {EngineContext::Slot::Audio, detail::MakeAudioState},
    {EngineContext::Slot::AudioSources, detail::MakeAudioSourcesState},
    {EngineContext::Slot::Tweens, detail::MakeTweenState},
    {EngineContext::Slot::UI, detail::MakeUIState},
    {EngineContext::Slot::Render, detail::MakeRenderState},
    {EngineContext::Slot::Http, detail::MakeHttpState},
    {EngineContext::Slot::Routines, detail::MakeRoutineState},
    {EngineContext::Slot::Scenes, detail::MakeSceneState},
};
static_assert(std::size(kOrder) == static_cast<size_t>(EngineContext::Slot::Count));
constexpr bool InSlotOrder() {
    for (size_t i = 0; i < std::size(kOrder); ++i)
        if (static_cast<size_t>(kOrder[i].slot) != i) return false;
    return true;
}
static_assert(InSlotOrder(), "slots are built in their declared order");
} // namespace

EngineContext::EngineContext() {
    nextLive_ = firstLive_;
    firstLive_ = this;
    // Factories only build plain state; none reaches another subsystem.
    for (const Entry& e : kOrder)
        slots_[static_cast<size_t>(e.slot)] = e.make();
    if (!current_) MakeCurrent();
}

EngineContext::~EngineContext() {
    EngineContext* const was = current_;
    current_ = this;
    Teardown();
    for (EngineContext** p = &firstLive_; *p; p = &(*p)->nextLive_)
        if (*p == this) {
            *p = nextLive_;
            break;
        }
    current_ = was;
    if (was != this) return;
    current_ = nullptr;
    for (EngineContext* c = firstLive_; c; c = c->nextLive_)
        if (c->madeCurrent_ && (!current_ || c->madeCurrent_ > current_->madeCurrent_)) current_ = c;
}

void EngineContext::Teardown() {
    // Shut every subsystem down while all of them are still reachable, newest first; the state
    // itself is freed afterwards in the same order.
    for (size_t i = slots_.size(); i-- > 0;)
        if (slots_[i]) slots_[i]->Shutdown();
    for (size_t i = slots_.size(); i-- > 0;)
        slots_[i].reset();
}

void EngineContext::MakeCurrent() {
    madeCurrent_ = ++clock_;
    current_ = this;
}

EngineContext& EngineContext::Fallback() {
    // Deliberately never destroyed: it serves code that runs after every real context ended.
    static EngineContext* fallback = new EngineContext();
    if (!current_) fallback->MakeCurrent();
    return *current_;
}

} // namespace engine
