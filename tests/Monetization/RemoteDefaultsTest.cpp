/*
 * Checks typed lookups of remote values and how a finished fetch turns them into the ads
 * configuration. Values added by hand act as defaults, and a lookup that finds no value of the
 * asked type gives the empty one with a source that says so. A small service stands in for the
 * network: the test stores new text, fires the fetch event, then reads the configuration.
 */
#include "Monetization/Runtime/Scripts/Remote/LocalRemoteConfigService.h"
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"

using Remote = MonetizationServices::Remote;

class RemoteDefaultsTest : public MonetizationTest {};

TEST_F(RemoteDefaultsTest, TypedLookUpsAnswerFromDefaultsOrTheEmptyValue) {
    Remote::AddOrUpdateValue("Zuzoze_Enabled", true);
    Remote::AddOrUpdateValue("Zuzoze_MaxValue", 0.15f);
    Remote::AddOrUpdateValue("Count", 7);
    Remote::AddOrUpdateValue("Name", "pizza");
    EXPECT_TRUE(Remote::GetRemoteValue<bool>("Zuzoze_Enabled"));
    EXPECT_FLOAT_EQ(Remote::GetRemoteValue<float>("Zuzoze_MaxValue"), 0.15f);
    EXPECT_EQ(Remote::GetRemoteValue<int>("Count"), 7);
    EXPECT_EQ(Remote::GetRemoteValue<std::string>("Name"), "pizza");

    // Unknown keys and values of another type give the empty value.
    EXPECT_FALSE(Remote::GetRemoteValue<bool>("Missing"));
    EXPECT_EQ(Remote::GetRemoteValue<std::string>("Missing"), "");
    EXPECT_EQ(Remote::GetRemoteValue<int>("Name"), 0);
    // An empty value looks like a stored zero, so only the source tells them apart: "Name" holds
    // text and falls back, "Count" really holds an int.
    EXPECT_EQ(RemoteConfigManager::GetRemoteValue<int>("Name").Source, FetchSource::StaticValue);
    EXPECT_EQ(RemoteConfigManager::GetRemoteValue<int>("Count").Source, FetchSource::DefaultValue);

    LogCapture log;
    Remote::AddOrUpdateValue("Count", 9);
    EXPECT_EQ(Remote::GetRemoteValue<int>("Count"), 9);
    EXPECT_TRUE(log.Has(engine::Debug::Level::Warning, "[Firebase] RemoteKey Updated : Count"));
}

TEST_F(RemoteDefaultsTest, FetchCompleteRebuildsOnlyTheFieldsThatCameIn) {
    struct FetchingService : LocalRemoteConfigService {
        void Fetch() { InvokeOnFetchComplete(); }
    };
    auto owned = std::make_unique<FetchingService>();
    // The raw pointer is taken before the move, because the manager owns the service from then on.
    // It may be used only while the manager keeps that service.
    FetchingService* service = owned.get();
    RemoteConfigManager::SetService(std::move(owned));

    int fetched = 0, removed = 0;
    Remote::AddOnFetchComplete([&] { ++fetched; });
    Remote::RemoveOnFetchComplete(Remote::AddOnFetchComplete([&] { ++removed; }));
    RemoteConfigManager::Initialize();
    EXPECT_EQ(RemoteConfigManager::Configuration().NextInterstitialDelay, 10);

    Remote::AddOrUpdateValue("AdsSettings", R"({"NextInterstitialDelay": 30, "Unknown": 1})");
    service->Fetch();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(removed, 0);
    const auto& c = RemoteConfigManager::Configuration();
    EXPECT_EQ(c.NextInterstitialDelay, 30);
    // The text named just one known setting, so these keep their true defaults, and the unknown
    // key does no harm.
    EXPECT_TRUE(c.ShowInternetPopup && c.UseAdmobCollapsible && c.DelayInterstitialOnRewardedAd &&
                c.DisableMaxOn2GBDevices);

    // Malformed remote text keeps the settings.
    Remote::AddOrUpdateValue("AdsSettings", "{not json");
    service->Fetch();
    // The delay stays at the 30 from the last good text and does not fall back to the default 10.
    EXPECT_EQ(RemoteConfigManager::Configuration().NextInterstitialDelay, 30);
}
