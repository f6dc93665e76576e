#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/DataSaving/EconomyData.h"

class StaffMember;

// A hire's time left, counted down on the member's timer display while the shop is open, saved now and
// then so a restart resumes close to where it was. Ends when no time is left.
struct HireCountdown {
    static constexpr float kSaveEvery = 5.f;

    // `remaining` names the economy record's field of seconds left.
    static engine::Routine Run(float EconomyData::*remaining, engine::Ref<StaffMember> member);
};
