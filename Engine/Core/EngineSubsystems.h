/*
 * Declares the factories that EngineContext runs from its build table, each handing over ownership
 * of a new state behind the common base, so the context never needs the concrete types.
 */
#pragma once
// Engine-internal: each subsystem's .cpp defines the factory of its per-context state.
#include "Engine/Core/EngineContext.h"
#include <memory>

namespace engine::detail {

using SubsystemPtr = std::unique_ptr<EngineContext::Subsystem>;

// The factories run inside the EngineContext constructor, before the new context makes itself
// current.
SubsystemPtr MakeTimeState();
SubsystemPtr MakeRandomState();
SubsystemPtr MakePlayerLoopState();
SubsystemPtr MakeInputState();
SubsystemPtr MakeScreenState();
SubsystemPtr MakeAppEventsState();
SubsystemPtr MakeHapticsState();
SubsystemPtr MakePhysicsState();
SubsystemPtr MakeNavigationState();
SubsystemPtr MakeAudioState();
SubsystemPtr MakeAudioSourcesState();
SubsystemPtr MakeTweenState();
SubsystemPtr MakeUIState();
SubsystemPtr MakeRenderState();
SubsystemPtr MakeHttpState();
SubsystemPtr MakeRoutineState();
SubsystemPtr MakeSceneState();

} // namespace engine::detail
