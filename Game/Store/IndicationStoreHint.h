#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"

struct DoubleBool;

// Base of the hint markers inside the store screen: each evaluates its condition whenever it is
// enabled with the store open and whenever the store shows another section or list, and hides its
// marker and the spotlight when its own button is pressed. A spotlight left on its rectangle goes
// when the marker is disabled.
class IndicationStoreHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> rectForMask; // where the spotlight's cut-out goes
    engine::Ref<engine::GameObject> rectForHand; // where the spotlight's hand points

    virtual void Evaluate() = 0;
    virtual void OnClick() = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // rectForMask and rectForHand.
    void ReadHintFields(const nlohmann::json& fields, engine::LoadContext& ctx);
    // The ladder's plain marker, or its first-time spotlight (round square) on rectForMask.
    void MarkerOrSpotlight(const DoubleBool& ladder, engine::GameObject* marker, float delay = 0.f) const;
    // Hides the spotlight when it is on rectForMask.
    void HideOwnSpotlight() const;

private:
    bool StoreOpen() const;
    engine::Connections connections_;
    bool started_ = false;
};
