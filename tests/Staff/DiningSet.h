/*
 * Sets up one dining table with two empty chairs for a test, through the same table calls that
 * seat and release customers.
 */
#pragma once
#include "Engine/Core/Template.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Foundation/GameDataManager.h"
#include <array>
#include <gtest/gtest.h>

// A dining set bought and placed at `at`, its chairs handed out and left (free, trays hidden).
inline DiningTable* PlaceDiningSet(const engine::Vector3& at, std::array<Chair*, 2>& chairs) {
    auto* gdm = GameDataManager::instance();
    engine::GameObject* set =
        gdm ? engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::ChairsSet)->Template(), at,
                                  engine::math::Euler(engine::Vector3(0.f)))
            : nullptr;
    // A missing manager or a failed instantiation is reported and gives null, so the caller has to
    // check before using the table.
    EXPECT_TRUE(set);
    if (!set) return nullptr;
    DiningTable* table = set->GetComponent<DiningTable>();
    table->SavePosition(set->transform());
    for (Chair*& c : chairs) {
        EXPECT_TRUE(table->AddCustomer(nullptr, c));
        // Released straight away, so the chair is known to the test but free.
        if (c) table->RemovePeekCustomer(c);
    }
    return table;
}
