/*
 * Counts a hire down frame by frame in whichever economy field the caller names, so cashier and
 * cleaner share one routine. Clearing the hired flag is left to the caller.
 */
#include "Game/Staff/HireCountdown.h"
#include "Engine/Core/Time.h"
#include "Game/Staff/StaffMember.h"

engine::Routine HireCountdown::Run(float EconomyData::*remaining, engine::Ref<StaffMember> member) {
    // The record is looked up each frame, never held across a wait.
    auto left = [remaining]() -> float& { return EconomyData::Instance().*remaining; };
    if (member) {
        member->ShowTimer(true);
        member->UpdateTimerTextUI(left());
    }
    float unsaved = 0.f;
    while (left() > 0.f) {
        co_await engine::NextFrame();
        // Frames with the shop closed cost no time and do not count towards the next save.
        if (!EconomyData::Instance().isShopOpen) continue;
        const float dt = engine::Time::deltaTime();
        left() -= dt;
        if ((unsaved += dt) >= kSaveEvery) {
            unsaved = 0.f;
            EconomyData::Save();
        }
        if (member) member->UpdateTimerTextUI(left());
    }
    // The last frame can overshoot: 0.01 left minus 0.016 gives -0.006, which becomes zero here.
    left() = 0.f;
}
