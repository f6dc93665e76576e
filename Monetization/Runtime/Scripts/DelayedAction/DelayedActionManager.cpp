/*
 * Forwards static calls to one process-wide action list, built on first use; the list handed out
 * as a tickable is the same one that Add fills.
 */
#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/DelayedAction/PerformantParallelActions.h"

namespace {
PerformantParallelActions& Actions() {
    static PerformantParallelActions service;
    return service;
}
} // namespace

void DelayedActionManager::Add(std::function<void()> action, float delay, const std::string& actionName) {
    Actions().AddAction(std::move(action), delay, actionName);
}

ITickable& DelayedActionManager::GetTickable() {
    return Actions();
}

void DelayedActionManager::Clear() {
    Actions().Clear();
}
