/*
 * Tilts its own transform from the mouse axes each frame. The target lean is built from the
 * current input alone, so zero input makes it the identity and the holder eases back to rest.
 */
#include "Game/Player/ItemSway.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Input.h"
#include <cmath>

PIZZERIA_COMPONENT(ItemSway);

void ItemSway::Update() {
    const float x = engine::Input::GetAxis("Mouse X");
    const float y = engine::Input::GetAxis("Mouse Y");
    // A NaN written into the rotation would stay there, since each frame starts from the last one.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const engine::Quaternion rotationX = glm::angleAxis(glm::radians(-y * multiplier), engine::math::Right);
    const engine::Quaternion rotationY = glm::angleAxis(glm::radians(x * multiplier), engine::math::Up);
    const engine::Quaternion target = rotationX * rotationY;
    engine::Transform* t = transform();
    // At smooth 8 and a 0.016 s frame, this covers about 13% of the remaining angle.
    t->setLocalRotation(engine::math::Slerp(t->localRotation(), target, smooth * engine::Time::deltaTime()));
}

void ItemSway::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "smooth", smooth);
    engine::fields::Read(f, "multiplier", multiplier);
}
