#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/DelayedAction/PerformantParallelActions.h"

namespace {
PerformantParallelActions& Service() {
    static PerformantParallelActions service;
    return service;
}
} // namespace

void DelayedActionManager::Add(std::function<void()> action, float delay, const std::string& actionName) {
    Service().AddAction(std::move(action), delay, actionName);
}

ITickable& DelayedActionManager::GetTickable() {
    return Service();
}

void DelayedActionManager::Clear() {
    Service().Clear();
}
