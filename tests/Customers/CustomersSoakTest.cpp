/*
 * Runs a stocked shop for two simulated hours and then closes it, to show that customers keep
 * making progress while the furniture changes around them. One step function drives it all: it
 * advances a frame, serves the customer at the head of the queue and records the longest time an
 * active customer went without progress. Once per simulated second the main loop also restocks the
 * displays, moves a rack or blocks and unblocks the fridge. The closing phase reuses the same
 * step, so customers still in line go on being served until the shop is empty.
 */
#include "CustomersWorld.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/LightingManager.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Storage/StorageRacks.h"
#include <algorithm>

namespace {

// Tops every display portion back up to `upTo` items of the kind the shop opened with.
void Restock(int upTo) {
    GameDataManager* gdm = GameDataManager::instance();
    EnvInitializer* env = EnvInitializer::Instance();
    // Both must exist, as the lambdas and loops below dereference them; without a shop there is
    // nothing to fill.
    if (!gdm || !env) return;
    // The count is a reference into the saved record, so every piece put on the shelf is added to
    // the saved number in the same pass and the two stay in step.
    auto fill = [&](Storage_Shelfs* shelf, int portion, const engine::TemplatePtr& piece, int& count) {
        StorageRacks& rack = shelf->Racks[static_cast<size_t>(portion)];
        // A portion without its own placement spawns its pieces at the shelf itself.
        engine::Transform* at = rack.itemPlacement ? rack.itemPlacement->transform() : shelf->transform();
        while (count < upTo) {
            engine::GameObject* g = engine::Instantiate(piece, at->position(), at->rotation());
            // Gives up on this portion when no piece can be made; the count would not grow and the
            // loop would never end.
            if (!g) return;
            shelf->AddPizza(g, portion);
            ++count;
        }
    };
    for (auto& ref : env->HeatedRacks) {
        Storage_Shelfs* shelf = ref ? ref->GetComponent<Storage_Shelfs>() : nullptr;
        // The index is used to address the saved records, so a shelf with a negative one has no
        // record and is skipped.
        if (!shelf || shelf->FurnitureIndex < 0) continue;
        HeatedRackX& saved =
            HeatedRacksData::Instance().HeatedRacks[static_cast<size_t>(shelf->FurnitureIndex)];
        for (int p = 0; p < 4; ++p) {
            PizzaStorage& s = saved.Racks[static_cast<size_t>(p)];
            s.ItemType = ItemType::Pizza;
            // Portions 0 to 3 get types 1, 2, 3 and 1.
            s.Type = static_cast<PizzaTypes>(1 + p % 3);
            if (const PizzaInfo* info = gdm->GetPizzaInfo(s.Type))
                fill(shelf, p, info->Template(), s.ItemCount);
        }
    }
    for (auto& ref : env->Refrigerators) {
        Storage_Shelfs* shelf = ref ? ref->GetComponent<Storage_Shelfs>() : nullptr;
        if (!shelf || shelf->FurnitureIndex < 0) continue;
        FridgeObject& saved =
            RefrigeratorsData::Instance().Refrigerators[static_cast<size_t>(shelf->FurnitureIndex)];
        for (int p = 0; p < 4; ++p) {
            FridgePortion& s = saved.Portions[static_cast<size_t>(p)];
            // Portions 0 to 3 alternate between types 1 and 2.
            s.sideOrderType = static_cast<SideOrderTypes>(1 + p % 2);
            if (const SideOrderInfo* info = gdm->GetSideOrderInfo(s.sideOrderType))
                fill(shelf, p, info->Template(), s.ItemCount);
        }
    }
}

} // namespace

// Two hours of a busy shop: a customer is served every few seconds, the second rack is carried to a
// new place now and then, and for an hour the fridge stands behind a block nobody can walk round.
TEST_F(CustomersWorld, TwoBusyHoursLeaveNobodyStuck) {
    OpenStockedShop(11);
    LightingManager::instance()->isRunning = false; // two hours of one day: the clock stands at morning
    CustomersManager* m = Manager();
    CounterQueue* q = Queue();
    m->SetShopCapacity(8);
    EnvInitializer* env = EnvInitializer::Instance();
    // Checked as fatal because the lines below index the second rack and the first fridge
    // directly.
    ASSERT_EQ(env->HeatedRacks.size(), 2u);
    ASSERT_EQ(env->Refrigerators.size(), 1u);
    MovableFurniture* movable = env->HeatedRacks[1]->GetComponent<MovableFurniture>();
    Storage_Shelfs* fridge = env->Refrigerators[0]->GetComponent<Storage_Shelfs>();
    ASSERT_TRUE(movable && fridge && fridge->StandingPt);

    const double dt = 1.0 / 60.0;
    const double hours = 2.0;
    double worstStall = 0.0;
    int served = 0, moves = 0;
    engine::GameObject* block = nullptr;
    // Held as a Ref and not a raw pointer, since this customer may be gone by the time the result
    // is reported.
    engine::Ref<CustomerController> worst;
    auto step = [&] {
        engine::PlayerLoop::RunFrame(dt);
        const double now = engine::Time::timeAsDouble();
        if (!q->CustomersQueue.empty()) {
            CustomerController* head = q->CustomersQueue.front().get();
            // Stands in for the player: a customer who has been at the counter for more than 3 s
            // without progress is sent off and counted as served.
            if (head && head->atCounter() && now - head->lastProgressTime() > 3.0) {
                head->LeaveCounter();
                ++served;
            }
        }
        for (auto& c : m->AllCustomers) {
            // Inactive customers are not in the shop, so their old progress time would look like
            // an endless stall.
            if (!c->gameObject()->activeSelf()) continue;
            const double stall = now - c->lastProgressTime();
            if (stall > worstStall) {
                worstStall = stall;
                worst = c.get();
            }
        }
    };
    const int frames = static_cast<int>(hours * 3600.0 / dt);
    for (int i = 0; i < frames; ++i) {
        step();
        const int second = static_cast<int>(i * dt);
        // The rest of the loop body runs on every 60th frame, once per simulated second, so each
        // moment tested below is hit once and not on 60 frames in a row.
        if (i % 60 != 0) continue;
        if (second % 20 == 0) Restock(6);
        // The second rack: picked up for 20 s every 10 minutes and set down somewhere else.
        if (second % 600 == 300) movable->PickUp(nullptr);
        // The carried check skips the set-down if the rack was not actually picked up.
        if (second % 600 == 320 && movable->carried()) {
            // Alternates between two places: the first move goes to x 2.3, the second to 0.5, the
            // third to 2.3 again.
            const float x = (moves++ % 2 == 0) ? 2.3f : 0.5f;
            movable->SetDown({x, 0.f, -5.6f}, {0.f, 180.f, 0.f});
        }
        // The fridge's front blocked from 30 to 90 minutes (put down when nobody stands there).
        const engine::Vector3 front = fridge->StandingPt->transform()->position();
        // Clear means no active customer within 2.5 units, so the block is not dropped on top of
        // somebody.
        const bool clear = std::none_of(m->AllCustomers.begin(), m->AllCustomers.end(), [&](const auto& c) {
            return c->gameObject()->activeSelf() && glm::distance(c->transform()->position(), front) < 2.5f;
        });
        // Tried again each second until the front is clear, and only while no block exists.
        if (second >= 1800 && second < 5400 && !block && clear) {
            block = engine::SceneManager::activeScene()->CreateGameObject("Block");
            block->transform()->setPosition(front);
            // The centre is raised by 1, half of the height of 2, so the obstacle reaches from the
            // floor up.
            auto* o = block->AddComponent<engine::NavMeshObstacle>();
            o->size = {2.6f, 2.f, 1.6f};
            o->center = {0.f, 1.f, 0.f};
        }
        if (second == 3600 && !block) ADD_FAILURE() << "nobody ever left the fridge's front";
        if (second == 3600 && block) {
            // Makes sure the block really works: a path from the entry must be incomplete, have no
            // corners or end more than 1 unit short of the front.
            engine::NavMeshPath path;
            engine::NavMesh::CalculatePath(m->entryPoint->transform()->position(), front, path);
            EXPECT_TRUE(path.status != engine::NavMeshPathStatus::PathComplete || path.corners.empty() ||
                        glm::distance(path.corners.back(), front) > 1.f)
                << "the fridge's front is cut off";
        }
        if (second == 5400 && block) {
            engine::SceneManager::activeScene()->Destroy(block);
            // Cleared with the destroy so the pointer is not used again; no new block follows, as
            // the window ends at 5400 s.
            block = nullptr;
        }
    }
    RecordProperty("served", served);
    RecordProperty("worst_stall_ms", static_cast<int>(worstStall * 1000.0));
    // 300 customers in 7200 s is one every 24 s, a floor that fails if the shop quietly stops
    // working.
    EXPECT_GT(served, 300);
    // On failure this prints the phase of the customer with the longest stall, or -1 if that
    // customer no longer exists.
    EXPECT_LE(worstStall, 60.0) << (worst ? static_cast<int>(worst->phase()) : -1);
    EXPECT_EQ(m->gaveUpCount, 0);
    EXPECT_EQ(m->returnedToPoolCount, 0);
    for (const auto& line : logs)
        if (line.find("gave up") != std::string::npos) ADD_FAILURE() << line;

    // Closing: nobody new comes in and everyone inside finishes.
    EconomyData::Instance().isShopOpen = false;
    bool empty = false;
    // Allows up to 300 simulated seconds and stops as soon as the last customer is gone. Nothing
    // is restocked in this phase.
    for (int i = 0; i < static_cast<int>(300.0 / dt) && !empty; ++i) {
        step();
        empty = m->CurrentCustomers.empty();
    }
    EXPECT_TRUE(empty);
    EXPECT_TRUE(q->CustomersQueue.empty());
}
