/*
 * Turns a list of wheel objects a little each frame, at a rate that does not depend on the frame
 * rate.
 */
#include "Game/Customers/AICarTyres.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"

PIZZERIA_COMPONENT(AICarTyres);

void AICarTyres::Start() {
    forwardAxis = engine::Vector3(1.f, 0.f, 0.f) * 10.f;
    length = static_cast<int>(tyres.size());
}

void AICarTyres::Update() {
    // The axis is already scaled by 10, so speed 60 gives 600 degrees a second, or 12 in a 0.02 s
    // frame.
    const engine::Vector3 degrees = forwardAxis * speed * engine::Time::deltaTime();
    const engine::Quaternion turn = engine::math::Euler(degrees);
    // The count is taken once in Start; the second bound covers a list that has shrunk since.
    for (int i = 0; i < length && i < static_cast<int>(tyres.size()); ++i) {
        engine::GameObject* t = tyres[static_cast<size_t>(i)].get();
        if (!t) continue;
        t->transform()->setLocalRotation(t->transform()->localRotation() * turn);
    }
}

void AICarTyres::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "speed", speed);
    std::vector<std::string> paths;
    if (engine::fields::Read(f, "tyres", paths)) {
        tyres.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            ctx.LinkObject(tyres[i], paths[i]);
    }
}
