#include "Game/DataSaving/Core/SaveQueue.h"
#include "../Support/FakeFileOps.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/AppEvents.h"
#include "RecordFixture.h"
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using DataManagementX::SaveQueue;
using testsupport::CountingFileOps;
using testsupport::FailingFileOps;

void EndOfFrame() {
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
}

SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

double CashOnDisk(const std::string& text) {
    return nlohmann::json::parse(text)["cash"].get<double>();
}

// Saves the economy as its object goes away, the way scene objects save on their way out.
struct SavesOnDestroy : engine::Component {
    double cash = 0;
    void OnDestroy() override {
        EconomyData::Instance().cash = cash;
        EconomyData::Save();
    }
};

class SaveQueueTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        Records::LoadAll();
        EndTutorial();
        SaveQueue::Get().UseFileOps(counting);
    }
    void TearDown() override {
        engine::SceneManager::Shutdown();
        RecordTest::TearDown(); // back to the real file calls
    }
    std::shared_ptr<CountingFileOps> counting = std::make_shared<CountingFileOps>();
    CountingFileOps& writes = *counting;
};

TEST_F(SaveQueueTest, ChangesInOneFrameAreWrittenOncePerRecordAtItsEnd) {
    EconomyData& e = EconomyData::Instance();
    auto& portion = HeatedRacksData::Instance().HeatedRacks[0].Racks[0];
    for (int i = 1; i <= 10; ++i) {
        e.cash = i;
        EXPECT_TRUE(EconomyData::Save());
        EXPECT_TRUE(EconomyData::Save()); // a purchase saves the economy twice
        portion.ItemCount = i % 8;
        EXPECT_TRUE(HeatedRacksData::Save());
    }
    EXPECT_EQ(writes.TotalWrites(), 0); // nothing before the frame ends
    EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), 100);

    EndOfFrame();
    FlushSaves();
    EXPECT_EQ(writes.WritesOf(PathOf("EconomyData")), 1);
    EXPECT_EQ(writes.WritesOf(PathOf("HeatedRacksData")), 1);
    EXPECT_EQ(writes.TotalWrites(), 2);
    // What is written is the state at the end of the frame.
    EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), 10);
    e.cash = 11; // changed, not saved: stays off disk

    EndOfFrame();
    FlushSaves();
    EXPECT_EQ(writes.TotalWrites(), 2); // nothing marked, nothing written
    EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), 10);
}

// The writer is held inside a write while frames go on: they must not wait for it, and what they saved
// follows in one more write per file with the newest state.
TEST_F(SaveQueueTest, FramesDoNotWaitForABusyWriterAndItsNextWriteHasTheNewestState) {
    writes.CloseGate();
    EconomyData::Instance().cash = 1;
    EconomyData::Save();
    EndOfFrame(); // handed over; the writer now waits at the gate
    writes.WaitForWritesStarted(1);

    // Opens the gate only if a frame is stuck waiting for it (the test would hang otherwise).
    std::atomic<bool> framesDone = false, rescued = false;
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !framesDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!framesDone) {
            rescued = true;
            writes.OpenGate();
        }
    });
    auto& portion = HeatedRacksData::Instance().HeatedRacks[0].Racks[0];
    for (int frame = 2; frame <= 5; ++frame) {
        EconomyData::Instance().cash = frame;
        EconomyData::Save();
        portion.ItemCount = frame;
        HeatedRacksData::Save();
        EndOfFrame();
    }
    framesDone = true;
    watchdog.join();
    ASSERT_FALSE(rescued) << "a frame waited for the writer";
    EXPECT_EQ(writes.TotalWrites(), 0);

    EconomyData::Instance().cash = 99; // changed, not saved: stays off disk

    // Once the first write is done, the writer takes what the frames since then saved, newest only.
    writes.OpenGate();
    FlushSaves();
    EXPECT_EQ(writes.WritesOf(PathOf("EconomyData")), 2);
    EXPECT_EQ(writes.WritesOf(PathOf("HeatedRacksData")), 1);
    EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), 5);
    EXPECT_EQ(nlohmann::json::parse(FileText("HeatedRacksData"))["HeatedRacks"][0]["Racks"][0]["ItemCount"],
              5);
}

// What frames saved while the writer was busy is written by a flush, and by quitting.
TEST_F(SaveQueueTest, SavesHeldBackByABusyWriterAreWrittenByAFlush) {
    const struct {
        const char* what;
        void (*flush)();
    } cases[] = {{"flush", [] { EXPECT_TRUE(Records::FlushAll()); }},
                 {"quit", [] { engine::AppEvents::Dispatch(Of(SDL_QUIT)); }}};
    double cash = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writes.CloseGate();
        EconomyData::Instance().cash = ++cash;
        EconomyData::Save();
        EndOfFrame(); // handed over; its write cannot finish while the gate is closed
        EconomyData::Instance().cash = ++cash;
        EconomyData::Save();
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            writes.OpenGate();
        });
        EndOfFrame(); // waits behind the write under way
        c.flush();
        opener.join();
        EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), cash);
    }
}

TEST_F(SaveQueueTest, EnteringTheBackgroundOrQuittingWritesAtOnce) {
    const struct {
        const char* what;
        Uint32 event;
    } cases[] = {{"background", SDL_APP_WILLENTERBACKGROUND},
                 {"quit", SDL_QUIT},
                 {"terminating", SDL_APP_TERMINATING}};
    double cash = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EconomyData::Instance().cash = ++cash;
        EconomyData::Save();
        // A handler of the event itself saves too (as the store saves its delivery clock).
        auto& portion = HeatedRacksData::Instance().HeatedRacks[0].Racks[0];
        auto save = [&] {
            portion.ItemCount = static_cast<int>(cash);
            HeatedRacksData::Save();
        };
        engine::Connection onPause = engine::AppEvents::pauseChanged().Subscribe([&](bool paused) {
            if (paused) save();
        });
        engine::Connection onQuit = engine::AppEvents::quitting().Subscribe(save);

        engine::AppEvents::Dispatch(Of(c.event));
        EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), cash);
        const auto racks = nlohmann::json::parse(FileText("HeatedRacksData"));
        EXPECT_EQ(racks["HeatedRacks"][0]["Racks"][0]["ItemCount"], static_cast<int>(cash));

        onPause.Disconnect();
        onQuit.Disconnect();
        engine::AppEvents::Dispatch(Of(SDL_APP_DIDENTERFOREGROUND));
    }
}

TEST_F(SaveQueueTest, UnloadingASceneWritesAtOnceWithWhatItsObjectsSavedOnTheWayOut) {
    engine::Scene* first = engine::SceneManager::LoadEmptyScene("First");
    first->CreateGameObject("till")->AddComponent<SavesOnDestroy>()->cash = 42;
    EconomyData::Instance().cash = 7;
    EconomyData::Save();
    engine::SceneManager::LoadEmptyScene("Second");
    EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), 42);
    EXPECT_EQ(writes.WritesOf(PathOf("EconomyData")), 1);
}

TEST_F(SaveQueueTest, NoRecordIsWrittenWhileTheTutorialRuns) {
    const std::string economy = FileText("EconomyData");
    const std::string racks = FileText("HeatedRacksData");
    EconomyData& e = EconomyData::Instance();
    e.isTutorial = true;
    e.cash = 5;
    HeatedRacksData::Instance().HeatedRacks[0].Racks[0].ItemCount = 3;
    EXPECT_FALSE(EconomyData::Save());
    EXPECT_FALSE(HeatedRacksData::Save());
    EndOfFrame();
    engine::AppEvents::Dispatch(Of(SDL_APP_WILLENTERBACKGROUND));
    engine::AppEvents::Dispatch(Of(SDL_APP_DIDENTERFOREGROUND));
    engine::SceneManager::LoadEmptyScene("Any");
    engine::SceneManager::LoadEmptyScene("Other");
    FlushSaves();
    EXPECT_EQ(writes.TotalWrites(), 0);
    EXPECT_EQ(FileText("EconomyData"), economy);
    EXPECT_EQ(FileText("HeatedRacksData"), racks);

    // A save made while the tutorial is paused is written, even when it resumes in the same frame.
    e.isTutorial = false;
    EXPECT_TRUE(HeatedRacksData::Save());
    e.isTutorial = true;
    EndOfFrame();
    FlushSaves();
    EXPECT_EQ(writes.WritesOf(PathOf("HeatedRacksData")), 1);
    EXPECT_EQ(writes.TotalWrites(), 1);
}

TEST_F(SaveQueueTest, AFailedWriteIsLoggedRetriedAndNeverReportedAsWritten) {
    auto failing = std::make_shared<FailingFileOps>();
    FailingFileOps& disk = *failing;
    disk.failing = FailingFileOps::Step::Sync;
    disk.error = ENOSPC;
    SaveQueue::Get().UseFileOps(failing);
    const std::string before = FileText("EconomyData");
    EconomyData& e = EconomyData::Instance();

    e.cash = 5;
    EXPECT_TRUE(EconomyData::Save());
    EndOfFrame();
    EXPECT_FALSE(Records::FlushAll());
    EXPECT_EQ(FileText("EconomyData"), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No space left on device"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("EconomyData.json"), std::string::npos) << errors[0];

    // The next change is written again (and says the last write failed); still failing, logged once.
    e.cash = 6;
    EXPECT_FALSE(EconomyData::Save());
    EndOfFrame();
    EndOfFrame();
    EXPECT_FALSE(Records::FlushAll());
    EXPECT_EQ(errors.size(), 1u);

    // Once the disk has room, a flush writes the newest state without another change.
    disk.failing = FailingFileOps::Step::None;
    EXPECT_TRUE(Records::FlushAll());
    EXPECT_DOUBLE_EQ(CashOnDisk(FileText("EconomyData")), 6);
    EXPECT_TRUE(EconomyData::Save());
}

} // namespace
