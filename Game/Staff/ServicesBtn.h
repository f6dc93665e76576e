#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include "Game/Staff/ServiceType.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// One entry of the services panel: locked until the store reaches its level, then buyable with energy,
// then owned for good. Unlocking the cashier or the cleaner brings its applicant into the shop.
class ServicesBtn : public engine::Component {
public:
    enum class Look { Locked, Buyable, Owned };
    static constexpr int kCashierEnergy = 25;
    static constexpr int kCleanerEnergy = 50;

    ServiceType serviceType = ServiceType::Trash;
    engine::Ref<engine::GameObject> BuyBtn, LockedBtn, Purchased;
    engine::Ref<engine::Text> UnlocksAt;
    int UnlockLevel = 1;

    // The state the saved flags and the store level call for.
    Look Choose() const;
    Look look() const { return look_; }
    void UpdateUI();
    void Purchase();
    void Unlocked();
    void Locked();
    void OnLockBtn();
    // Unlocks the service with energy; returns whether it was unlocked.
    bool BuyItem();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    Look look_ = Look::Locked;
    engine::Connections buttons_;
    engine::Connection language_;
};
