#include "Game/Storage/StorageBase.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"

StorageBase::StorageBase() {
    for (int i = 0; i < kPortionCount; ++i)
        Racks[static_cast<size_t>(i)].RackPos = static_cast<StoragePosition>(i);
}

bool StorageBase::HasAnyObject() const {
    for (auto& r : Racks)
        if (r.LiveCount() > 0) return true;
    return false;
}

void StorageBase::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string standing;
    if (engine::fields::Read(f, "StandingPt", standing)) ctx.LinkObject(StandingPt, standing);
}
