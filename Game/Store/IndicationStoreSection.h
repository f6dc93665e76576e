#pragma once
#include "Game/Store/IndicationStoreHint.h"

// Hint on a store section tab: the products tab points at new furniture, the manage tab at a
// licence or growth step that can be bought (the spotlight the first time).
class IndicationStoreSection : public IndicationStoreHint {
public:
    enum class SectionType : int { Product = 0, Manage = 1, Services = 3 };

    SectionType sectionType = SectionType::Manage;
    engine::Ref<engine::GameObject> handIndication;
    engine::Ref<engine::GameObject> relevantSection; // the section the tab opens

    void Evaluate() override;
    void OnClick() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
