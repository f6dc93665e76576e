#include "Engine/Core/PlayerLoop.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include "RecordFixture.h"
#include <algorithm>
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

// The frame a record's file holds (-1 while it cannot be read whole). Economy: its cash; racks: the
// first rack's x.
int DiskFrame(const std::string& record) {
    const std::string path = engine::Application::persistentDataPath() + "/" + record + ".json";
    auto j = nlohmann::json::parse(engine::fs::ReadFile(path).value_or(""), nullptr, false);
    if (!j.is_object()) return -1;
    const auto& value = record == "EconomyData" ? j["cash"] : j["HeatedRacks"][0]["Position"]["x"];
    return value.is_number() ? static_cast<int>(value.get<double>()) : -1;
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

// A child saves two records in every frame and, after each frame, reports it with the frame each file
// held on disk then; it is killed at a random point many times. Frames do not wait for the writer, so a
// file may lag behind the frames, but each must hold one whole save, never older than what the child
// last saw on disk (writes keep their order) and never newer than the frame under way. Each child
// numbers its frames on from the newest one on disk: its first reports still see the files of the child
// before it, and a frame number that started again at 1 would read as a file going back.
TEST_F(RecordTest, ProcessKilledWhileSavingKeepsWholeSavesInTheirOrder) {
    WriteText("EconomyData", R"({"cash":0.0,"isTutorial":false,"Pizzas":[]})");
    WriteText("HeatedRacksData", R"({"HeatedRacks":[{"Position":{"x":0.0,"y":0.0,"z":0.0}}]})");
    DataManagementX::SaveQueue::Get().Shutdown(); // no writer thread across the fork
    int newestSeen = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const int economyBefore = DiskFrame("EconomyData");
        const int racksBefore = DiskFrame("HeatedRacksData");
        const int firstFrame = std::max(economyBefore, racksBefore) + 1;
        int frames[2];
        ASSERT_EQ(::pipe(frames), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(frames[0]);
            engine::Debug::SetEchoToStderr(false);
            ResetAllRecords();
            EconomyData& e = EconomyData::Instance();
            auto& racks = HeatedRacksData::Instance().HeatedRacks;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (int frame = firstFrame; std::chrono::steady_clock::now() < until; ++frame) {
                for (int change = 0; change < 3; ++change) {
                    e.cash = frame;
                    e.Pizzas.assign(static_cast<size_t>(400 + (frame * 3 + change) % 500),
                                    PizzaPrice{PizzaTypes::CheesePizza, double(frame), true});
                    EconomyData::Save();
                }
                racks.resize(static_cast<size_t>(20 + frame % 40), racks[0]);
                for (auto& r : racks)
                    r.Position.x = static_cast<float>(frame);
                HeatedRacksData::Save();
                engine::PlayerLoop::RunFrame(1.0 / 60.0);
                const int report[3] = {frame, DiskFrame("EconomyData"), DiskFrame("HeatedRacksData")};
                if (::write(frames[1], report, sizeof report) != sizeof report) break;
            }
            ::_exit(0);
        }
        ::close(frames[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 23 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        int finished = firstFrame - 1, economySeen = economyBefore, racksSeen = racksBefore;
        for (int r[3]; ::read(frames[0], r, sizeof r) == sizeof r;) {
            finished = r[0];
            economySeen = r[1];
            racksSeen = r[2];
        }
        ::close(frames[0]);

        const std::string economy = FileText("EconomyData");
        const std::string racks = FileText("HeatedRacksData");
        ASSERT_TRUE(nlohmann::json::accept(economy)) << economy.substr(0, 200);
        ASSERT_TRUE(nlohmann::json::accept(racks)) << racks.substr(0, 200);
        const auto e = nlohmann::json::parse(economy);
        ASSERT_TRUE(IsWholeSave(e));
        const auto r = nlohmann::json::parse(racks);
        ASSERT_TRUE(r["HeatedRacks"].is_array());
        for (const auto& rack : r["HeatedRacks"])
            ASSERT_EQ(rack["Position"]["x"], r["HeatedRacks"][0]["Position"]["x"]);
        const int economyFrame = e["cash"].get<int>();
        const int racksFrame = r["HeatedRacks"][0]["Position"]["x"].get<int>();
        EXPECT_GE(economyFrame, economySeen);
        EXPECT_GE(racksFrame, racksSeen);
        EXPECT_LE(economyFrame, finished + 1);
        EXPECT_LE(racksFrame, finished + 1);
        newestSeen = std::max(newestSeen, economyFrame);

        ResetAllRecords();
        errors.clear();
        const EconomyData& loaded = EconomyData::Instance();
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(loaded.isTutorial);
        for (const auto& p : loaded.Pizzas)
            ASSERT_DOUBLE_EQ(p.Price, loaded.cash);
        DataManagementX::SaveQueue::Get().Shutdown();
    }
    EXPECT_GE(newestSeen, 2); // the child's frames really were written
    EXPECT_TRUE(FilesStartingWith("EconomyData.json.corrupt").empty());
    EXPECT_TRUE(FilesStartingWith("HeatedRacksData.json.corrupt").empty());
}
