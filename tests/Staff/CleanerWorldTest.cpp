/*
 * Follows a hired cleaner as it carries trays from a dining table to the bin, and checks its
 * choice of tray, its state and the saved table record. SetUp() places the table, finds the bin
 * and hires the cleaner, so each test starts with a cleaner at work and both trays hidden.
 * ShowTray() creates work, and NextPickedUp() runs the game until a tray is taken. The tests then
 * cover the player stepping in, the hire ending with full hands, and a restart.
 */
#include "DiningSet.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "StaffWorld.h"

using engine::Vector3;

namespace {

// A dining set in the shop, the scene's bin, and the cleaner hired.
class CleanerWorld : public StaffWorld {
protected:
    void SetUp() override {
        StaffWorld::SetUp();
        OpenShop(31, {false, false, false});
        // A fatal failure inside a helper does not leave SetUp(), so it is checked before the
        // scene is used.
        if (HasFatalFailure()) return;
        table = PlaceDiningSet(Vector3(-1.f, 0.f, 3.f), chairs);
        ASSERT_TRUE(table && chairs[0] && chairs[1]);
        // The shop's bin, found by name, with the point to throw from under it.
        CleanerManager* manager = CleanerManager::Instance();
        ASSERT_TRUE(manager && manager->TrashBin());
        engine::Transform* point = manager->TrashBin()->transform()->Find(CleanerManager::kTrashBinPointName);
        ASSERT_TRUE(point);
        // Copied once as a position; the tests measure the cleaner's distance from it when it
        // throws.
        binPoint = point->position();
        Frames(2);
        ASSERT_NO_FATAL_FAILURE(UnlockAndHire(ServiceType::Cleaner, *Cleaner()));
    }
    TrayGarbage* Tray(int i) const { return chairs[static_cast<size_t>(i)]->ServedTray.get(); }
    void ShowTray(int i) {
        // The frame that follows separates two calls, so the tray shown first is the older one.
        Tray(i)->gameObject()->SetActive(true);
        Frames(1);
    }
    bool Shown(int i) const { return Tray(i)->gameObject()->activeSelf(); }
    // Runs until the cleaner takes a tray on; which one (-1: none within the time).
    int NextPickedUp(double seconds) {
        // The standing points are read before the run, since the distance is measured from the
        // chair whose tray was taken.
        const Vector3 reachFrom[2] = {chairs[0]->StandingPoint->transform()->position(),
                                      chairs[1]->StandingPoint->transform()->position()};
        int picked = -1;
        RunUntil(
            [&] {
                // If both trays were marked, the higher index would win, so an expected 0 also
                // shows that tray 1 is no longer marked as picked.
                for (int i = 0; i < 2; ++i)
                    if (Tray(i)->IsPickByCleaner) picked = i;
                return picked >= 0;
            },
            seconds);
        // Running out of time leaves -1 and skips the distance check, which would have no chair to
        // refer to.
        if (picked >= 0) {
            EXPECT_LE(Flat(Cleaner()->transform()->position(), reachFrom[picked]),
                      CleanerController::kPickReach + 0.05f)
                << "taken from afar";
        }
        return picked;
    }
    bool Throwing() const { return Cleaner()->state() == CleanerController::State::Throwing; }

    DiningTable* table = nullptr;
    std::array<Chair*, 2> chairs{};
    Vector3 binPoint{0.f};
};

} // namespace

TEST_F(CleanerWorld, TwoTraysAreClearedNewestFirstIntoTheBin) {
    CleanerController* cleaner = Cleaner();
    auto& eco = EconomyData::Instance();
    // Unlocking takes 50 energy and the hire 8, which leaves 42.
    EXPECT_EQ(eco.energy, 100 - 50 - 8);
    EXPECT_EQ(money::ToCents(eco.dayOtherCosts), 1000);
    // Nothing to do: it waits at a standing point.
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::Idle; }, 30.0));

    ShowTray(0);
    ShowTray(1);
    EXPECT_EQ(NextPickedUp(30.0), 1) << "the newer tray first";
    ASSERT_TRUE(RunUntil([&] { return Throwing(); }, 30.0));
    EXPECT_LT(Flat(cleaner->transform()->position(), binPoint), cleaner->distanceThreshold + 0.3f);
    // While it throws, either the tray shows in its hands or the hands still count as full; one of
    // the two is enough.
    EXPECT_TRUE(cleaner->garbageTray->activeSelf() || !cleaner->AbleToPickItem);
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(NextPickedUp(30.0), 0);
    ASSERT_TRUE(RunUntil([&] { return Throwing(); }, 30.0));
    // The throw is over only when the hands are free again and the carried tray is hidden. The
    // chairs and the record are checked after that.
    ASSERT_TRUE(
        RunUntil([&] { return cleaner->AbleToPickItem && !cleaner->garbageTray->activeSelf(); }, 5.0));
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(chairs[0]->Free() && chairs[1]->Free());
    // The last record is taken to be the set placed in SetUp(). Its leftover flags must be cleared
    // along with the trays, or a restart could bring them back.
    const auto& record = DiningTablesData::Instance().Tables.back();
    EXPECT_FALSE(record.ChairsWithLeftover[0] || record.ChairsWithLeftover[1]);
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::Idle; }, 30.0));
    EXPECT_TRUE(CleanerManager::Instance()->GarbageTrays.empty());
    // Every walk arrived on its own.
    for (const std::string& line : logs)
        EXPECT_EQ(line.find("walk"), std::string::npos) << line;
}

TEST_F(CleanerWorld, ThePlayerTakingTheCleanersTargetMakesItReplanAtOnce) {
    CleanerController* cleaner = Cleaner();
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::Idle; }, 30.0));
    ShowTray(0);
    ShowTray(1);
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::ToTray; }, 2.0));
    EXPECT_EQ(cleaner->trayGarbage.get(), Tray(1));
    // Tray 1 is taken while the cleaner is still walking to it, so its target has to change before
    // it arrives.
    Tray(1)->Interact(); // by hand
    Frames(2);
    EXPECT_EQ(cleaner->trayGarbage.get(), Tray(0)) << "still heading for the tray the player took";
    Tray(0)->Interact();
    Frames(2);
    // With both trays gone there is no target left, and it turns back to a standing point instead
    // of finishing the walk.
    EXPECT_EQ(cleaner->state(), CleanerController::State::ToStandingPoint);
    // Here the -1 is the wanted result: 20 seconds pass without either tray being marked as
    // picked.
    EXPECT_EQ(NextPickedUp(20.0), -1) << "took a tray that was not its own";
    EXPECT_TRUE(cleaner->AbleToPickItem);
}

TEST_F(CleanerWorld, TheHireRunningOutWhileCarryingATrayEmptiesTheHandsFirst) {
    CleanerController* cleaner = Cleaner();
    auto& eco = EconomyData::Instance();
    ShowTray(0);
    ASSERT_EQ(NextPickedUp(30.0), 0);
    // The hire is cut short only after this state is reached, so the tray is surely in the hands
    // when time runs out.
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::ToBin; }, 5.0));
    eco.hireCleanerCurrentDuration = 0.05f;
    ShowTray(1); // not taken up any more
    // Ten frames are well past the three or so that were left, yet the hire must hold until the
    // tray is thrown.
    Frames(10);
    EXPECT_TRUE(eco.isCleanerHired) << "let go with a tray in the hands";
    EXPECT_FALSE(cleaner->AbleToPickItem);
    ASSERT_TRUE(RunUntil([&] { return Throwing(); }, 30.0));
    // The hire ends after the throw: only then does the flag drop and the walk home begin.
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::GoingHome; }, 5.0));
    EXPECT_FALSE(eco.isCleanerHired);
    EXPECT_FALSE(cleaner->garbageTray->activeSelf());
    EXPECT_TRUE(cleaner->AbleToPickItem);
    // Asked to look for work on its way home (as the player's hands do), it keeps walking home.
    cleaner->IsAnyTrashTrayAvaliable();
    Frames(2);
    EXPECT_EQ(cleaner->state(), CleanerController::State::GoingHome);
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::Applicant; }, 40.0));
    // The second tray appeared after the time was set to run out, so it stays on the table,
    // unmarked, for the player.
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Tray(1)->IsPickByCleaner);
    EXPECT_TRUE(cleaner->signBoardInHand->activeSelf());
    EXPECT_TRUE(cleaner->tapCollider->enabled());
    EXPECT_LT(Flat(cleaner->transform()->position(),
                   CleanerManager::Instance()->StartingPoint->transform()->position()),
              0.5f);
}

TEST_F(CleanerWorld, AfterARestartTheHiredCleanerResumesAndClearsTheTrayLeftOnTheTable) {
    ShowTray(0);
    auto& eco = EconomyData::Instance();
    eco.isShopOpen = false; // the countdown holds still
    EconomyData::Save();
    FlushSaves();
    // Kept as a plain number because the records are reset below; with the shop closed it still
    // equals what was saved.
    const float left = eco.hireCleanerCurrentDuration;
    engine::SceneManager::Shutdown();
    engine::RoutineScheduler::Get().Clear();
    ResetAllRecords();
    ASSERT_TRUE(LoadGameplay());
    Frames(3);
    // Fetched again after loading. The fixture's table and chairs belonged to the scene that was
    // shut down, so the rest of the test leaves them alone.
    CleanerController* cleaner = Cleaner();
    ASSERT_TRUE(cleaner->gameObject()->activeInHierarchy());
    EXPECT_TRUE(EconomyData::Instance().isCleanerHired);
    EXPECT_FLOAT_EQ(EconomyData::Instance().hireCleanerCurrentDuration, left);
    EXPECT_FALSE(cleaner->tapCollider->enabled());
    EXPECT_FALSE(cleaner->signBoardInHand->activeSelf());
    EXPECT_TRUE(engine::SceneManager::activeScene()->Find("StaffCanvas/Timers/CleanerTimer")->activeSelf());
    // The restored tray is its work.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Progress is read from the saved record, not from the old tray pointers. No tables at
            // all counts as not done yet.
            const auto& tables = DiningTablesData::Instance().Tables;
            return !tables.empty() && !tables.back().ChairsWithLeftover[0];
        },
        40.0));
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::Idle; }, 40.0));
}
