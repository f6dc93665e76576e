/*
 * Gives the monetization tests a common start and end: the static managers are emptied before and
 * after a test, so no queued action, listener or override passes from one to the next. The engine
 * fixture is set up first and torn down last, which keeps it available during both resets.
 * Analytics is created again after the reset, since the reset disposes of it.
 */
#pragma once
#include "../Foundation/LogCapture.h"
#include "../Support/EngineFixture.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Monetization/Runtime/Scripts/DelayedAction/DelayedActionManager.h"
#include "Monetization/Runtime/Scripts/Dispatcher/ThreadDispatcher.h"
#include "Monetization/Runtime/Scripts/Internet/InternetPanelManager.h"
#include "Monetization/Runtime/Scripts/Internet/Reachability.h"
#include "Monetization/Runtime/Scripts/Misc/MobileToast.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include "Monetization/Runtime/Scripts/Remote/RemoteConfigManager.h"
#include "Monetization/Sdk/AnalyticsEventSink.h"
#include <fstream>
#include <vector>

// A clean monetization layer per test, in its own temp data folder.
class MonetizationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetLayer();
        AnalyticsManager::Create();
    }
    void TearDown() override {
        ResetLayer();
        EngineFixture::TearDown();
    }

    static void ResetLayer() {
        MonetizationInitializeOnLoad::Shutdown();
        PrivacyPolicyPanel::ResetForTests();
        AdsManager::ResetForTests();
        AnalyticsManager::Dispose();
        RemoteConfigManager::Dispose();
        ThreadDispatcher::Clear();
        DelayedActionManager::Clear();
        MobileToast::ClearHistory();
        // No value means no override, so reachability follows the stored preference again.
        Reachability::SetOverride(std::nullopt);
        InternetPanelManager::ResetForTests();
    }

    // Every row of the analytics file, in order.
    static std::vector<nlohmann::json> AnalyticsRows() {
        std::vector<nlohmann::json> rows;
        std::ifstream in(AnalyticsEventSink::FilePath());
        // The file holds one JSON object per line. A missing file gives no rows, while a malformed
        // or blank line makes parse throw and fails the test.
        for (std::string line; std::getline(in, line);)
            rows.push_back(nlohmann::json::parse(line));
        return rows;
    }
};
