/*
 * For each kind of furniture, saves three pieces of which the middle one cannot be built, loads
 * the shop and checks that the third still sits in slot 2 with its own stock. That piece is then
 * moved and saved, and the file is read back to see that entry 2 changed and entry 1 did not.
 * Cases() supplies the saved text and the callbacks for a kind, and the single test at the end
 * runs them all through the same steps.
 */
#include "Engine/Core/Template.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "WorldFixture.h"
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Gives two JSON members without braces, to be joined with a kind's other members. Numbers are
// written with six decimals, so 4.3f becomes 4.300000.
std::string Pose(float x, float z) {
    return R"("Position":{"x":)" + std::to_string(x) + R"(,"y":0,"z":)" + std::to_string(z) +
           R"(},"Rotation":{"x":0,"y":180,"z":0})";
}
// Writes four portions and fills just the one asked for. RackStock(3, 3, 0, 2, 3) gives three
// portions of zeros, then one with ItemType 3, sideOrderType 2 and ItemCount 3; a count of 0
// leaves the whole rack empty.
std::string RackStock(int portion, int itemType, int type, int side, int count) {
    std::string racks;
    for (int p = 0; p < 4; ++p) {
        if (p) racks += ",";
        const bool here = p == portion;
        racks += R"({"ItemType":)" + std::to_string(here ? itemType : 0) + R"(,"Type":)" +
                 std::to_string(here ? type : 0) + R"(,"sideOrderType":)" + std::to_string(here ? side : 0) +
                 R"(,"ItemCount":)" + std::to_string(here ? count : 0) + "}";
    }
    return R"("Racks":[)" + racks + "]";
}
// The fridge's form of the same idea, with fewer members: FridgeStock(0, 2, 5) puts five of side
// order 2 in the first portion and zeros in the other three.
std::string FridgeStock(int portion, int side, int count) {
    std::string portions;
    for (int p = 0; p < 4; ++p) {
        if (p) portions += ",";
        const bool here = p == portion;
        portions += R"({"sideOrderType":)" + std::to_string(here ? side : 0) + R"(,"ItemCount":)" +
                    std::to_string(here ? count : 0) + "}";
    }
    return R"("Portions":[)" + portions + "]";
}

// Live piece i of the kind, as its game object (null for an empty slot).
using PieceAt = std::function<engine::GameObject*(size_t)>;

// What the shared test needs to know about one kind. The live pieces are reached through callbacks
// because the cases are built before any scene is loaded, and the scene is loaded anew for each
// case.
struct SlotCase {
    const char* name;
    const char* record;
    const char* list;
    // Three entries: 0 and 2 can be built, 1 cannot (and has stock of its own).
    std::string entries;
    PieceAt piece;
    std::function<size_t()> slots;
    std::function<int(engine::GameObject*)> index;
    // The later piece shows entry 2's stock.
    std::function<void(engine::GameObject*)> showsOwnStock;
    // Moves the piece and saves it the way play does.
    std::function<void(engine::GameObject*)> move;
    // In the file: entry 2 is the moved piece's, entry 1 is as saved.
    std::function<void(const nlohmann::json& list)> fileAfterMove;
};

// Looked up on every use, since a pointer kept from one case would belong to a scene already shut
// down in the next.
EnvInitializer* Env() {
    return EnvInitializer::Instance();
}

// The transform is moved first because SavePosition is handed that same transform. T must be a
// component of g, as the result of GetComponent is used unchecked.
template <class T> void MoveTo(engine::GameObject* g, engine::Vector3 p) {
    g->transform()->setPosition(p);
    g->GetComponent<T>()->SavePosition(g->transform());
}

std::vector<SlotCase> Cases() {
    std::vector<SlotCase> cases;
    // Racks, fridges and dining sets have one template each; what cannot be built is a piece saved
    // inside the one before it.
    cases.push_back({
        "heated rack",
        "HeatedRacksData",
        "HeatedRacks",
        "{" + Pose(4.23f, -5.6f) + "," + RackStock(0, 0, 0, 0, 0) + "},{" + Pose(4.3f, -5.6f) + "," +
            RackStock(0, 2, 1, 0, 2) + "},{" + Pose(1.f, -5.6f) + "," + RackStock(3, 3, 0, 2, 3) + "}",
        [](size_t i) { return Env()->HeatedRacks[i] ? Env()->HeatedRacks[i]->gameObject() : nullptr; },
        [] { return Env()->HeatedRacks.size(); },
        [](engine::GameObject* g) { return g->GetComponent<HeatedRack>()->FurnitureIndex(); },
        [](engine::GameObject* g) {
            // Entry 2 has three items in portion 3, while entry 1 has two in portion 0. A piece
            // that had taken its neighbour's entry would fail both checks.
            auto* s = g->GetComponent<HeatedRack>()->storage()->shelfs();
            EXPECT_EQ(s->Racks[3].Objects.size(), 3u);
            EXPECT_TRUE(s->Racks[0].Objects.empty());
        },
        [](engine::GameObject* g) {
            MoveTo<HeatedRack>(g, {0.f, 0.f, -3.f});
        },
        [](const nlohmann::json& l) {
            EXPECT_EQ(l[2]["Position"]["z"], -3.0);
            EXPECT_EQ(l[2]["Racks"][3]["ItemCount"], 3);
            // Entry 1 lies 0.07 from entry 0 along x, which is what keeps it from being built. Its
            // position is compared with a tolerance because 4.3 has no exact binary form and may
            // have passed through a float.
            EXPECT_NEAR(l[1]["Position"]["x"].get<double>(), 4.3, 1e-4);
            EXPECT_EQ(l[1]["Racks"][0]["ItemCount"], 2);
        },
    });
    cases.push_back({
        "fridge",
        "RefrigeratorsData",
        "Refrigerators",
        "{" + Pose(-3.f, 1.f) + "," + FridgeStock(1, 1, 1) + "},{" + Pose(-3.f, 1.1f) + "," +
            FridgeStock(2, 1, 4) + "},{" + Pose(-3.f, 3.f) + "," + FridgeStock(0, 2, 5) + "}",
        [](size_t i) { return Env()->Refrigerators[i] ? Env()->Refrigerators[i]->gameObject() : nullptr; },
        [] { return Env()->Refrigerators.size(); },
        [](engine::GameObject* g) { return g->GetComponent<Fridge>()->FurnitureIndex(); },
        [](engine::GameObject* g) {
            // Entry 2 holds five in portion 0 and the unbuilt entry 1 holds four in portion 2, so
            // again a shifted slot shows in both lines.
            auto* s = g->GetComponent<Fridge>()->storage()->shelfs();
            EXPECT_EQ(s->Racks[0].Objects.size(), 5u);
            EXPECT_TRUE(s->Racks[2].Objects.empty());
        },
        [](engine::GameObject* g) {
            MoveTo<Fridge>(g, {-3.f, 0.f, 5.f});
        },
        [](const nlohmann::json& l) {
            EXPECT_EQ(l[2]["Position"]["z"], 5.0);
            EXPECT_EQ(l[2]["Portions"][0]["ItemCount"], 5);
            EXPECT_EQ(l[1]["Portions"][2]["ItemCount"], 4);
        },
    });
    cases.push_back({
        "dining set",
        "DiningTablesData",
        "Tables",
        "{" + Pose(3.f, 2.f) + R"(,"ChairsWithLeftover":[false,false],"NumberOfCash":0},{)" +
            Pose(3.1f, 2.f) + R"(,"ChairsWithLeftover":[false,true],"NumberOfCash":4},{)" + Pose(3.f, 4.f) +
            R"(,"ChairsWithLeftover":[true,false],"NumberOfCash":2})",
        [](size_t i) {
            // Dining sets are listed by the shop manager, not by the environment as the other
            // kinds are.
            auto& t = PizzaShopManager::Instance()->DiningTables;
            return t[i] ? t[i]->gameObject() : nullptr;
        },
        [] { return PizzaShopManager::Instance()->DiningTables.size(); },
        [](engine::GameObject* g) { return g->GetComponent<DiningTable>()->FurnitureIndex; },
        [](engine::GameObject* g) {
            // Entry 2 has two notes and leftovers on the first chair; entry 1 has four notes and
            // leftovers on the second.
            auto* t = g->GetComponent<DiningTable>();
            EXPECT_EQ(t->tipNotes, 2);
            EXPECT_TRUE(t->Chairs[0]->hasTrash);
            EXPECT_FALSE(t->Chairs[1]->hasTrash);
        },
        [](engine::GameObject* g) {
            // Changed before the move so that the save has to take the live value: the file's
            // count for entry 2 must go from 2 to 5.
            g->GetComponent<DiningTable>()->tipNotes = 5;
            MoveTo<DiningTable>(g, {4.f, 0.f, 5.f});
        },
        [](const nlohmann::json& l) {
            EXPECT_EQ(l[2]["Position"]["z"], 5.0);
            EXPECT_EQ(l[2]["NumberOfCash"], 5);
            EXPECT_EQ(l[1]["NumberOfCash"], 4);
            EXPECT_EQ(l[1]["ChairsWithLeftover"][1], true);
        },
    });
    // Ovens: a kind the catalogue lacks, and a known kind saved inside the oven before it.
    for (const char* middle : {R"("OvenType":99,)", R"("OvenType":16,)"}) {
        // The unknown kind stands at x -2.5, 1.5 from both neighbours, so its kind is the sole
        // obstacle. The known kind stands at -1.1, just 0.1 from the first oven, so its place is.
        const bool unknown = std::string(middle).find("99") != std::string::npos;
        cases.push_back({
            unknown ? "oven of an unknown kind" : "oven inside another",
            "BakingOvensData",
            "BakingOvens",
            R"({"OvenType":14,)" + Pose(-1.f, -5.f) +
                R"(,"Capacity":4,"SpeedMultiplier":20,"CurrentLevel":1},{)" + middle +
                Pose(unknown ? -2.5f : -1.1f, -5.f) +
                R"(,"Capacity":6,"SpeedMultiplier":20,"CurrentLevel":1},{"OvenType":15,)" + Pose(-4.f, -5.f) +
                R"(,"Capacity":8,"SpeedMultiplier":12,"AvailablePizzas":3,"CurrentLevel":2})",
            [](size_t i) { return Env()->Ovens[i] ? Env()->Ovens[i]->gameObject() : nullptr; },
            [] { return Env()->Ovens.size(); },
            [](engine::GameObject* g) { return g->GetComponent<BakingOven>()->FurnitureIndex(); },
            [](engine::GameObject* g) {
                // Capacity 8 and level 2 belong to entry 2 alone; the middle oven was saved with 6
                // and 1.
                auto* o = g->GetComponent<BakingOven>();
                EXPECT_EQ(o->bakingOvenCapacity, 8);
                EXPECT_EQ(o->CurrentLevel, 2);
                EXPECT_GE(o->bakePizzas()->AvailablePizzas, 3);
                EXPECT_EQ(o->bakePizzas()->ToBakePizzaType, PizzaTypes::Pepperoni);
            },
            [](engine::GameObject* g) {
                MoveTo<BakingOven>(g, {-5.f, 0.f, -5.f});
            },
            [unknown](const nlohmann::json& l) {
                EXPECT_EQ(l[2]["Position"]["x"], -5.0);
                EXPECT_EQ(l[2]["Capacity"], 8);
                EXPECT_EQ(l[2]["CurrentLevel"], 2);
                EXPECT_EQ(l[2]["OvenType"], 15);
                // A kind the catalogue lacks must still be written back as 99, so saving may not
                // drop or replace an entry that was not built.
                EXPECT_EQ(l[1]["OvenType"], unknown ? 99 : 16);
                EXPECT_EQ(l[1]["Capacity"], 6);
            },
        });
    }
    return cases;
}

} // namespace

// A saved piece that cannot be built keeps its slot: every later piece keeps its own entry, shows its
// own stock and writes back to that entry.
TEST_F(WorldTest, AnUnbuildablePieceKeepsItsSlotForEveryKind) {
    for (const SlotCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The previous case's scene and pending routines go first, so they cannot act on the
        // records and files prepared for this one.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        ResetAllRecords();
        WriteText("EconomyData", R"({"isTutorial":false})");
        WriteText(c.record, std::string(R"({")") + c.list + R"(":[)" + c.entries + "]}");
        AcceptPolicy();
        ASSERT_TRUE(LoadGameplay());
        ASSERT_TRUE(Env() && Env()->restored());

        // The empty slot counts. Were the list closed up, it would have two pieces, the later one
        // would have index 1, and moving it would overwrite the unbuilt piece's entry.
        ASSERT_EQ(c.slots(), 3u);
        ASSERT_TRUE(c.piece(0));
        EXPECT_FALSE(c.piece(1));
        engine::GameObject* later = c.piece(2);
        ASSERT_TRUE(later);
        EXPECT_EQ(c.index(c.piece(0)), 0);
        EXPECT_EQ(c.index(later), 2);
        c.showsOwnStock(later);

        Frames(30);
        c.move(later);
        // The move may still be waiting to be written, so saves are flushed before the file is
        // parsed.
        FlushSaves();
        const auto file = nlohmann::json::parse(FileText(c.record));
        ASSERT_EQ(file[c.list].size(), 3u);
        c.fileAfterMove(file[c.list]);
    }
}
