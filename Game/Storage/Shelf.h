#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IInteractable.h"

namespace engine {
class Outline;
}
class ItemPlacement;

// A level of a kitchen rack. No ingredient can be stored any more, so it always shows red.
class Shelf : public engine::Component, public IInteractable {
public:
    engine::Ref<ItemPlacement> itemPlacement;
    engine::Ref<engine::Outline> outline;

    void Interact() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void ShowFit();
};
