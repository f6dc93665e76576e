/*
 * Ties a component's enabled state and its coroutines to the GameObject that holds it. Enabling
 * goes through the scene, while disabling acts at once.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"

namespace engine {

// The scheduler knows routines by their owner's pointer, so they must be stopped before it
// dangles.
Component::~Component() {
    RoutineScheduler::Get().StopAll(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// Needs an attached component, unlike transform(), which allows for none.
const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Detached or still being built: only the flag is stored, and no hook runs.
    if (!gameObject_ || !gameObject_->scene() || gameObject_->scene()->building()) return;
    if (e) {
        if (gameObject_->activeInHierarchy()) gameObject_->scene()->Wake(gameObject_);
    } else if (enabledCalled_) {
        // Cleared before the hook runs, so one OnEnable gets no second OnDisable from here.
        enabledCalled_ = false;
        StopAllCoroutines();
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        return Coroutine(); // an inactive behaviour cannot run routines
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& c) {
    RoutineScheduler::Get().Stop(c);
}

void Component::StopAllCoroutines() {
    RoutineScheduler::Get().StopAll(this);
}

void Component::Deserialize(const nlohmann::json&, LoadContext&) {}

} // namespace engine
