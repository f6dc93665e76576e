#pragma once
#include "Engine/Core/Component.h"

namespace engine {
class Transform;
}

// Keeps the object's front turned to the player's camera.
class BillBoardEffect : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainCamera; // the player's camera, taken at start

    void Start() override;
    void LateUpdate() override;
};
