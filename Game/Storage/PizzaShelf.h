#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IInteractable.h"
#include "Game/Storage/CarriedSelection.h"

namespace engine {
class Outline;
}
class ItemPlacement;

// The level of a fridge or heated rack the player aims at to put stock in. The outline turns green when
// what the player carries (ItemPlacement::carriedSelection) fits the portion, red when it does not.
class PizzaShelf : public engine::Component, public IInteractable {
public:
    engine::Ref<ItemPlacement> itemPlacement;
    engine::Ref<engine::Outline> outline;

    void Interact() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    // The hover colour for that carried selection (green/red); unchanged when nothing decides it.
    engine::Vector4 HoverColour(const CarriedSelection& carried, engine::Vector4 current) const;
    // The colour after using the portion: by the portion's own kind.
    engine::Vector4 OwnKindColour(engine::Vector4 current) const;
    engine::Vector4 colour() const { return colour_; }

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void ApplyColour(const engine::Vector4& c);
    // The hover panel shows what the level holds and how many; an empty level shows nothing.
    void ShowStock() const;
    engine::Vector4 colour_{1.f, 0.f, 0.f, 1.f};
};
