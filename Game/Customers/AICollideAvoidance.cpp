/*
 * Finds nearby customers by an overlap query on each physics step and makes the owning customer
 * dodge those newly met. FixedUpdate compares the hits with the previous step's and passes new
 * ones to OnTriggerEnter, which picks a random side point near the walkable mesh, sends the agent
 * there and starts BackOnTrack to restore the old target. The controller's collideWithSomeOne flag
 * and the collider's enabled state together keep a second dodge from starting during the first.
 */
#include "Game/Customers/AICollideAvoidance.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"
#include "Game/Customers/CustomerController.h"
#include <algorithm>

PIZZERIA_COMPONENT(AICollideAvoidance);

void AICollideAvoidance::Awake() {
    if (!controller) controller = GetComponentInParent<CustomerController>();
    if (!collider) collider = GetComponent<engine::Collider>();
}

void AICollideAvoidance::OnDisable() {
    touching_.clear();
}

void AICollideAvoidance::FixedUpdate() {
    auto* sphere = dynamic_cast<engine::SphereCollider*>(collider.get());
    if (!sphere || !sphere->enabled() || !controller) {
        // Forgetting the contacts while the volume is off makes a customer still inside count as
        // new once it is back on.
        touching_.clear();
        return;
    }
    const int customers = engine::LayerMask::GetMask({"Customer"});
    const engine::Vector3 centre = transform()->TransformPoint(sphere->center());
    std::vector<engine::Collider*> now = engine::Physics::OverlapSphere(centre, sphere->radius(), customers);
    std::vector<engine::Ref<engine::Collider>> seen(now.begin(), now.end());
    for (engine::Collider* c : now) {
        if (std::find(touching_.begin(), touching_.end(), c) != touching_.end()) continue;
        OnTriggerEnter(c);
        // A dodge has just switched the volume off, so the remaining hits no longer matter.
        if (!collider || !collider->enabled()) break;
    }
    touching_ = std::move(seen);
}

void AICollideAvoidance::OnTriggerEnter(engine::Collider* other) {
    CustomerController* self = controller.get();
    if (!other || !self || self->collideWithSomeOne) return;
    CustomerController* them = other->gameObject()->GetComponentInParent<CustomerController>();
    // The query may also return the customer's own collider.
    if (!them || them == self) return;
    if (!self->agent) return;
    // Only side-steps onto the walkable mesh (a customer turning round faces off the pavement).
    std::vector<engine::GameObject*> sides;
    engine::NavMeshHit hit;
    for (auto& p : randomPathPoint)
        if (p && engine::NavMesh::SamplePosition(p->transform()->position(), engine::NavMesh::kSnapDistance,
                                                 hit, self->agent->areaMask))
            sides.push_back(p.get());
    if (sides.empty()) return;
    self->collideWithSomeOne = true;
    if (collider) collider->setEnabled(false);
    // The side point goes straight to the agent and targetPt is not touched; this copy is what
    // BackOnTrack returns to, even if targetPt changes during the dodge.
    previousPoint = self->targetPt;
    engine::GameObject* side =
        sides[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sides.size())))];
    self->agent->SetDestination(side->transform()->position());
    StartCoroutine(BackOnTrack());
}

engine::Routine AICollideAvoidance::BackOnTrack() {
    co_await engine::WaitForSeconds(kSideStepSeconds);
    // Stops with this volume: a customer that entered the shop meanwhile is not sent back.
    CustomerController* self = controller.get();
    if (!self || !gameObject()->activeInHierarchy()) co_return;
    // Without an earlier target the customer keeps its side point as destination, but the flag and
    // the volume are still restored, or it could not dodge again.
    if (previousPoint && self->agent) self->agent->SetDestination(previousPoint->transform()->position());
    self->collideWithSomeOne = false;
    if (collider) collider->setEnabled(true);
}

void AICollideAvoidance::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::vector<std::string> paths;
    if (engine::fields::Read(f, "randomPathPoint", paths)) {
        randomPathPoint.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            ctx.LinkObject(randomPathPoint[i], paths[i]);
    }
}
