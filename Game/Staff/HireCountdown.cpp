#include "Game/Staff/HireCountdown.h"
#include "Engine/Core/Time.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/StaffMember.h"

engine::Routine HireCountdown::Run(float& remaining, engine::Ref<StaffMember> member) {
    const auto& eco = EconomyData::Instance();
    if (member) {
        member->ShowTimer(true);
        member->UpdateTimerTextUI(remaining);
    }
    float unsaved = 0.f;
    while (remaining > 0.f) {
        co_await engine::NextFrame();
        if (!eco.isShopOpen) continue;
        const float dt = engine::Time::deltaTime();
        remaining -= dt;
        if ((unsaved += dt) >= kSaveEvery) {
            unsaved = 0.f;
            EconomyData::Save();
        }
        if (member) member->UpdateTimerTextUI(remaining);
    }
    remaining = 0.f;
}
