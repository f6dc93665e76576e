#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IInteractable.h"
#include <string>

namespace engine {
class Outline;
}

// The open/closed sign: using it opens or closes the shop; after 22:00 it stays closed.
class ShopOpenClose : public engine::Component, public IInteractable {
public:
    static constexpr engine::Vector4 OpenOutline{1.f, 0.f, 0.f, 1.f};
    static constexpr engine::Vector4 ClosedOutline{0.f, 1.f, 0.f, 1.f};

    engine::Ref<engine::GameObject> openObject;
    engine::Ref<engine::GameObject> closedObject;
    engine::Ref<engine::Outline> outline;

    void Interact() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;
    void OnExit() override;

    // Closes the shop for the night: the clock stops until the sign is used again.
    void CloseShop();
    // The shown face and the outline colour follow EconomyData.isShopOpen.
    void SetupOpenStatus();

    static std::string ToastLang();

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Start() override;
};
