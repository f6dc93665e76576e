#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Player/IInteractable.h"

// Marks one side-order piece with its kind and the storage it belongs in. Pieces are never used one
// by one: every interaction is reported as an error.
class SideOrderObject : public engine::Component, public IInteractable {
public:
    SideOrderTypes Type = SideOrderTypes::None;
    ShelfTypes shelfTypes = ShelfTypes::None;

    void Interact() override { Unsupported("Interact"); }
    void Throw() override { Unsupported("Throw"); }
    void OpenContainer() override { Unsupported("OpenContainer"); }
    void CloseContainer() override { Unsupported("CloseContainer"); }
    void OnHover() override { Unsupported("OnHover"); }
    void OnHoverEnter() override { Unsupported("OnHoverEnter"); }
    void OnHoverExit() override { Unsupported("OnHoverExit"); }
    void OnExit() override { Unsupported("OnExit"); }

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void Unsupported(const char* operation) const;
};
