/*
 * Reads which pack size a group of box points belongs to and hands out its child transforms as
 * those points.
 */
#include "Game/Store/TransformGroup.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

PIZZERIA_COMPONENT(TransformGroup);

std::vector<engine::Transform*> TransformGroup::points() const {
    return transform()->children();
}

void TransformGroup::Deserialize(const nlohmann::json& fields, engine::LoadContext&) {
    int p = static_cast<int>(PType);
    // Other numbers leave PType as it was.
    if (engine::fields::Read(fields, "PType", p) && (p == 4 || p == 8 || p == 10 || p == 12))
        PType = static_cast<StorageLimit>(p);
}
