/*
 * Sends one car down the street again and again. Start remembers where the car stands and hides
 * it, then launches a coroutine that waits a random time, shows the car back at that point, turns
 * it towards the end point and drives it frame by frame until it is within one unit of that point.
 */
#include "Game/Customers/AICar.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"

PIZZERIA_COMPONENT(AICar);

bool AICar::reachedDestination() const {
    // With no car or end point there is nothing to drive, which counts as arrived.
    if (!SelectedCar || !EndPt) return true;
    return glm::distance(SelectedCar->transform()->position(), EndPt->transform()->position()) < 1.f;
}

void AICar::Drive(float dt, const engine::Vector3& direction) {
    if (!SelectedCar || !EndPt) return;
    engine::Transform* body = SelectedCar->transform();
    const engine::Vector3 end = EndPt->transform()->position();
    // At the default speed of 8, a 0.25 s frame gives a step of 2; with 1.5 left the car is set on
    // the end point.
    const float step = carSpeed * dt;
    // The last step lands on the end point instead of overshooting it.
    if (!(step < glm::distance(body->position(), end)))
        body->setPosition(end);
    else
        body->setPosition(body->position() + direction * step);
}

void AICar::Start() {
    if (SelectedCar) {
        startPos = SelectedCar->transform()->position();
        SelectedCar->SetActive(false);
    }
    StartCoroutine(Traffic());
}

engine::Routine AICar::Traffic() {
    if (!SelectedCar || !EndPt) co_return;
    for (;;) {
        co_await engine::WaitForSeconds(engine::Random::Range(3, 10));
        if (!SelectedCar || !EndPt) co_return;
        engine::Transform* body = SelectedCar->transform();
        body->setPosition(startPos);
        SelectedCar->SetActive(true);
        engine::Vector3 dir = EndPt->transform()->position() - startPos;
        // Start and end on the same spot give a zero vector, which normalize would divide by zero.
        dir = glm::length(dir) > 0.f ? glm::normalize(dir) : engine::Vector3(0.f);
        if (glm::length(engine::Vector2(dir.x, dir.z)) > 0.f)
            body->setRotation(engine::math::LookRotation(glm::normalize(engine::Vector3(dir.x, 0.f, dir.z))));
        for (;;) {
            co_await engine::NextFrame();
            // Either object may have been destroyed while the coroutine was suspended.
            if (!SelectedCar || !EndPt) co_return;
            if (reachedDestination()) break;
            Drive(engine::Time::deltaTime(), dir);
        }
        SelectedCar->SetActive(false);
    }
}

void AICar::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "carSpeed", carSpeed);
    std::string path;
    if (engine::fields::Read(f, "EndPt", path)) ctx.LinkObject(EndPt, path);
    if (engine::fields::Read(f, "SelectedCar", path)) ctx.LinkObject(SelectedCar, path);
}
