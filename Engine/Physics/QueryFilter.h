#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include <btBulletCollisionCommon.h>
#include <cstdint>

namespace engine::bullet {

// Which world objects a query sees: by the owner's current layer, and triggers only on request.
struct QueryFilter {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = false;
    const btCollisionObject* ignore = nullptr;
    bool onlySolid = false; // skip everything without contact response (character sweeps)

    bool Accept(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o || o == ignore) return false;
        const bool trigger = PhysicsWorld::IsTriggerObject(o);
        if (trigger && (onlySolid || !hitTriggers)) return false;
        Collider* c = PhysicsWorld::ColliderOf(o, 0);
        if (!c) return false;
        const int layer = c->gameObject()->layer();
        return (layerMask >> layer) & 1u;
    }
};

} // namespace engine::bullet
