#pragma once
#include "Engine/UI/UISystem.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "WorldFixture.h"

// The real gameplay scene with its UI, the privacy policy accepted and the ads and analytics layer
// reset per test.
class HudWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AdsManager::ResetForTests();
        AnalyticsManager::Create();
        engine::UISystem::Install();
        AcceptPolicy();
    }
    void TearDown() override {
        engine::UISystem::Uninstall();
        AnalyticsManager::Dispose();
        AdsManager::ResetForTests();
        WorldTest::TearDown();
    }
};
