#include "RecordFixture.h"
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// One save's content is self-consistent: every price equals the cash.
bool IsWholeSave(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("cash") || !j["Pizzas"].is_array()) return false;
    for (const auto& p : j["Pizzas"])
        if (p["Price"] != j["cash"]) return false;
    return true;
}

} // namespace

TEST_F(RecordTest, StaleTempFileFromAnEarlierCrashIsHarmless) {
    WriteText("EconomyData", R"({"cash":50.0,"isTutorial":false})");
    WriteText("EconomyData.json.tmp-99999", R"({"cash":7)"); // a half-written save of a dead process
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 50);
    EXPECT_TRUE(FilesStartingWith("EconomyData.json.corrupt").empty());
    EconomyData::Instance().cash = 60;
    ASSERT_TRUE(EconomyData::Save());
    ResetAllRecords();
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 60);
}

TEST_F(RecordTest, ProcessKilledWhileSavingLeavesOldOrNewContent) {
    WriteText("EconomyData", R"({"cash":1.0,"isTutorial":false,"Pizzas":[]})");
    bool sawNewContent = false;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Debug::SetEchoToStderr(false);
            ResetAllRecords();
            EconomyData& e = EconomyData::Instance();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (int i = 2; std::chrono::steady_clock::now() < until; ++i) {
                e.cash = i;
                e.Pizzas.assign(static_cast<size_t>(500 + i % 500),
                                PizzaPrice{PizzaTypes::CheesePizza, double(i), true});
                EconomyData::Save();
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + 20 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));

        const std::string text = FileText("EconomyData");
        ASSERT_TRUE(nlohmann::json::accept(text)) << text.substr(0, 200);
        EXPECT_TRUE(IsWholeSave(nlohmann::json::parse(text)));
        ResetAllRecords();
        errors.clear();
        const EconomyData& loaded = EconomyData::Instance();
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(loaded.isTutorial);
        for (const auto& p : loaded.Pizzas)
            ASSERT_DOUBLE_EQ(p.Price, loaded.cash);
        sawNewContent |= loaded.cash > 1;
    }
    EXPECT_TRUE(sawNewContent); // the child really was saving
    EXPECT_TRUE(FilesStartingWith("EconomyData.json.corrupt").empty());
}
