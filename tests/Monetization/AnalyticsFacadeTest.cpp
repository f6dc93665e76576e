/*
 * Sends events through the Analytics facade and reads them back as rows, checking the name and
 * parameters of each. A path of strings becomes nested JSON, while plain events carry their
 * parameters as given. Adjust events depend on state: they are recorded only once AnalyticsManager
 * has been initialized with an app token. After Dispose nothing is recorded at all.
 */
#include "Monetization/Runtime/Scripts/Analytics/Services/AdjustAnalyticsNetwork.h"
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"

using Analytics = MonetizationServices::Analytics;
using nlohmann::json;

class AnalyticsFacadeTest : public MonetizationTest {};

TEST_F(AnalyticsFacadeTest, PathEventsAreWrittenAsNestedParameters) {
    struct Case {
        const char* event;
        std::vector<std::string> path;
        json parameters;
    };
    // The last part of a path is the value and those before it are nested keys, so four parts give
    // three levels. A single part has no value left and becomes a key with an empty string.
    const std::vector<Case> cases = {
        {AnalyticsType::GameData,
         {"Days", "Day_3", "ServedCustomers", "12"},
         json::parse(R"({"Days":{"Day_3":{"ServedCustomers":"12"}}})")},
        {AnalyticsType::GameData, {"Tutorial", "Step_1"}, json::parse(R"({"Tutorial":"Step_1"})")},
        {AnalyticsType::Extras, {"Energy", "storeBoost"}, json::parse(R"({"Energy":"storeBoost"})")},
        {AnalyticsType::Extras, {"X"}, json::parse(R"({"X":""})")},
    };
    for (const auto& c : cases)
        Analytics::SendAppMetricaEvent(c.event, c.path);

    const auto rows = AnalyticsRows();
    // Rows are matched to cases by position, so the count must agree before the loop indexes them.
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]["event"], cases[i].event);
        EXPECT_EQ(rows[i]["parameters"], cases[i].parameters);
        EXPECT_TRUE(rows[i]["time"].is_string());
    }
}

TEST_F(AnalyticsFacadeTest, GetJsonFromParamsKeepsTheTextForPlainNames) {
    EXPECT_EQ(Analytics::GetJsonFromParams({"Days", "Day_3", "ServedCustomers", "12"}),
              R"({"Days":{"Day_3":{"ServedCustomers":"12"}}})");
    EXPECT_EQ(Analytics::GetJsonFromParams({"Tutorial", "Step_1"}), R"({"Tutorial":"Step_1"})");
    // An empty path gives an empty string, not an empty JSON object.
    EXPECT_EQ(Analytics::GetJsonFromParams({}), "");
}

TEST_F(AnalyticsFacadeTest, EmptyPathIsRefusedAndNothingIsSent) {
    LogCapture log;
    Analytics::SendAppMetricaEvent(AnalyticsType::GameData, {});
    EXPECT_TRUE(AnalyticsRows().empty());
    EXPECT_TRUE(log.Has(engine::Debug::Level::Error, "[CustomEvent]"));
}

TEST_F(AnalyticsFacadeTest, HostileTextStaysInsideItsOwnKeyAndValue) {
    // Quotes and braces that would end the key if pasted in unescaped, then a backslash and
    // control characters, then a byte that is not valid UTF-8.
    const std::vector<std::string> path = {"Name\"}:{\"injected\":\"1", "back\\slash\nline\t", "\x01\xff"};
    const std::string text = Analytics::GetJsonFromParams(path);
    const json parsed = json::parse(text); // valid JSON, even for invalid UTF-8
    ASSERT_EQ(parsed.size(), 1u);
    ASSERT_TRUE(parsed.contains(path[0]));
    ASSERT_TRUE(parsed[path[0]].contains(path[1]));
    // Only the type is checked, because the invalid byte cannot come through JSON unchanged.
    EXPECT_TRUE(parsed[path[0]][path[1]].is_string());

    Analytics::SendAppMetricaEvent(AnalyticsType::Extras, path);
    const auto rows = AnalyticsRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["parameters"].size(), 1u);
    EXPECT_FALSE(rows[0]["parameters"].contains("injected"));
    EXPECT_EQ(rows[0]["parameters"][path[0]].begin().key(), path[1]);
}

TEST_F(AnalyticsFacadeTest, SendEventWithAndWithoutParameters) {
    Analytics::SendEvent("Monetization");
    Analytics::SendEvent("Monetization", {{"InternetPopup", "Show"}, {"count", 3}});
    const auto rows = AnalyticsRows();
    ASSERT_EQ(rows.size(), 2u);
    // Leaving the parameters out is recorded as an empty object, not null, so readers of the rows
    // need no special case.
    EXPECT_EQ(rows[0]["parameters"], json::object());
    EXPECT_EQ(rows[1]["parameters"], json::parse(R"({"InternetPopup":"Show","count":3})"));
}

TEST_F(AnalyticsFacadeTest, AdjustEventBeforeStartIsNeitherSentNorQueued) {
    Analytics::TrackAdjustEvent("StoreLevel_5", "early-token");
    EXPECT_TRUE(AnalyticsRows().empty());

    // The attribution network starts once it has an app token.
    WriteContent("Configurations/MonetizationSettings", {{"AdjustToken", {{"AppToken", "app-token"}}}});
    // The token is read from the settings during Initialize, so the file has to be written first.
    AnalyticsManager::Initialize();
    ASSERT_TRUE(AnalyticsManager::Adjust()->IsInitialized());
    Analytics::TrackAdjustEvent("StoreLevel_10", "late-token");

    const auto rows = AnalyticsRows();
    // A single row, the later one, shows that the early event was dropped and not held back until
    // the start.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["parameters"]["event_token"], "late-token");
}

TEST_F(AnalyticsFacadeTest, DisposedManagerSendsNowhere) {
    AnalyticsManager::Dispose();
    Analytics::SendAppMetricaEvent(AnalyticsType::GameData, {"Tutorial", "Step_1"});
    Analytics::TrackAdjustEvent("x", "token");
    EXPECT_TRUE(AnalyticsRows().empty());
}
