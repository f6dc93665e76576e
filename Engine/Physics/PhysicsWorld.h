#pragma once
#include "Engine/Core/Math.h"
#include <memory>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

// The one physics world of the running game, stepped once per fixed step. Colliders and bodies
// register themselves while enabled; collision group = 1 << layer, mask from the layer rules.
// Private to the engine: game code uses Physics.h.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    // Runs the step in the player loop's physics phase (idempotent).
    static void Install();
    // Drops the world and everything in it (tests); live colliders re-register when enabled again.
    static void Reset();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Syncs transforms, advances the simulation by dt, writes dynamic poses back, then delivers
    // trigger and contact callbacks.
    void Step(float dt);
    // Pushes moved transforms, layer changes and new shapes into the world.
    void SyncTransforms();
    // Builds pending colliders and bodies without looking at transforms (cheap when nothing changed).
    void Flush();

    Vector3 gravity() const;
    void setGravity(const Vector3& g);
    // When set, every query syncs moved transforms first; otherwise queries see the last step.
    bool autoSyncTransforms = false;

    btDiscreteDynamicsWorld* world();
    // The collider a world object (and compound child index) belongs to.
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
    static bool IsTriggerObject(const btCollisionObject* obj);

    // Called by colliders and bodies.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* r);
    void Remove(Rigidbody* r);
    void MarkDirty() { dirty_ = true; }
    void ReaddBody(Rigidbody* r);
    void ReaddCollider(Collider* c);
    void MarkMoving(Collider* c);

    // World objects re-posed from their transforms so far (colliders and bodies).
    long long poseWrites() const;

private:
    PhysicsWorld();
    struct Impl;
    void Rebuild();
    void RebuildBody(Rigidbody* r);
    void EnsureStandalone(Collider* c);
    void ApplyStandaloneFlags(Collider* c);
    void RemoveObject(Collider* c);
    void RemoveBodyObject(Rigidbody* r);
    void ProcessContacts();
    void DropPairsOf(Collider* c);
    // Trigger pairs that know a visitor by `c` go on with another of its shapes still inside.
    void HandOverVisitorPairs(Collider* c);

    std::unique_ptr<Impl> impl_;
    bool dirty_ = false;
};

} // namespace engine
