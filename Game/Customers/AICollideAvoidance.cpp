#include "Game/Customers/AICollideAvoidance.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Game/Customers/CustomerController.h"

PIZZERIA_COMPONENT(AICollideAvoidance);

void AICollideAvoidance::Awake() {
    if (!controller) controller = GetComponentInParent<CustomerController>();
    if (!collider) collider = GetComponent<engine::Collider>();
}

void AICollideAvoidance::OnTriggerEnter(engine::Collider* other) {
    CustomerController* self = controller.get();
    if (!other || !self || self->collideWithSomeOne) return;
    CustomerController* them = other->gameObject()->GetComponentInParent<CustomerController>();
    if (!them || them == self) return;
    std::vector<engine::GameObject*> sides;
    for (auto& p : randomPathPoint)
        if (p) sides.push_back(p.get());
    if (sides.empty() || !self->agent) return;
    self->collideWithSomeOne = true;
    if (collider) collider->setEnabled(false);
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
