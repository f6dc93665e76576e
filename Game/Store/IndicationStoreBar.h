#pragma once
#include "Game/Store/IndicationStoreHint.h"

// Hint on a list tab inside a store section: furniture points at new furniture, licences and growth
// at a step that can be bought (licences first; the spotlight the first time).
class IndicationStoreBar : public IndicationStoreHint {
public:
    enum class ManageBar : int { Licenses = 0, Growth = 1, Furniture = 2, Product = 3 };

    ManageBar manageBar = ManageBar::Licenses;
    engine::Ref<engine::GameObject> indication;
    engine::Ref<engine::GameObject> dependentObject; // the list the tab opens

    // The ladder a licence or growth marker follows right now; null when it has nothing to show.
    static const DoubleBool* LadderFor(ManageBar bar);

    void Evaluate() override;
    void OnClick() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
