#pragma once
#include "Engine/Core/Template.h"

class StoreManager;

// The licence and growth lists of the store's manage section: one row per catalogue step, built at
// start and evaluated again whenever the panel opens, the store level rises or a step is bought.
class LadderRows {
public:
    static void Build(StoreManager& store, const engine::TemplatePtr& licenseRow,
                      const engine::TemplatePtr& growthRow);
    // Each row by its place in the list; then the ladder's "can be bought" flag is saved when it changed.
    static void EvaluateLicenses(StoreManager& store);
    static void EvaluateGrowth(StoreManager& store);
    static void RefreshTexts(StoreManager& store);
};
