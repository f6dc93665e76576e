#pragma once
#include "Game/Store/IndicationStoreBar.h"

namespace engine {
class ScrollView;
}
class FurnitureUIReferences;

// Hint on a store row's purchase button, while its list is open: the furniture row of the newest
// furniture (pepperoni oven, then chairs, then fridge), or the licence or growth row that can be
// bought (a row whose button is not interactable points at nothing). The first time a ladder row waits, the
// spotlight goes on it and the list stops scrolling until the row is pressed; pressing it clears the ladder's
// first-time flag.
class IndicationStoreManagePurchasing : public IndicationStoreHint {
public:
    using ManageBar = IndicationStoreBar::ManageBar;

    ManageBar barType = ManageBar::Furniture;
    engine::Ref<engine::GameObject> indication;
    engine::Ref<engine::GameObject> dependentObject;          // the list; its being shown is required
    engine::Ref<engine::ScrollView> scrollRect;               // taken from the parents when not set
    engine::Ref<FurnitureUIReferences> furnitureUIReferences; // the row; taken from the parents when not set

    static constexpr float kSpotlightDelay = 0.1f;

    void Evaluate() override;
    void OnClick() override;
    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void SetScrolling(bool on) const;
};
