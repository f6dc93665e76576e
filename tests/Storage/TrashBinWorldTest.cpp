/*
 * Runs the trash bin in the real shop with boxes and trays, by hand, by throwing and through the
 * clear-all panel. The fixture writes the box records, restarts the world and keeps a pointer to
 * each restored box. The tests then move the player or the boxes, let frames pass so that physics
 * and the bin can work, and look at three places: the hands, the store's list of boxes, and the
 * isTrashed marks in the save file. A box in the bin leaves the store's list at once, while its
 * record stays marked until the next start.
 */
#include "../Player/RestartedPlayerWorld.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/RemoveAllBoxes.h"
#include "Game/Storage/TrashBin.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/StoreManager.h"
#include <nlohmann/json.hpp>

using engine::Vector3;

namespace {

// The shop with fries boxes lying in the kitchen: `pieces` holds each box's count.
class BinWorld : public RestartedPlayerWorld {
protected:
    // Boxes stand 0.7 apart along x, starting at -5.0, so the third is at -3.6. The records are
    // written before Restart because the world reads them while starting. Call it once per test:
    // boxes_ is appended to and not cleared.
    void StartWith(const std::vector<int>& pieces, int energy = 100) {
        std::string boxes;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i) boxes += ",";
            boxes += R"({"Position":{"x":)" + std::to_string(-5.0 + 0.7 * static_cast<double>(i)) +
                     R"(,"y":0,"z":-5.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,)" +
                     R"("SideOrderType":5,"FurnitureType":0,"AccessType":0,"ItemsCount":)" +
                     std::to_string(pieces[i]) + R"(,"isTrashed":false})";
        }
        WriteText("DeliverableData", R"({"DeliverableItems":[],"AvailableBoxes":[)" + boxes + "]}");
        WriteText("EconomyData",
                  R"({"isTutorial":false,"cash":100,"energy":)" + std::to_string(energy) + "}");
        Restart();
        engine::GameObject* g = engine::SceneManager::activeScene()->Find("TrashBin");
        ASSERT_TRUE(g);
        bin = g->GetComponent<TrashBin>();
        ASSERT_TRUE(bin);
        store = StoreManager::instance();
        // Equal counts, in the same order, are what lets Box(i), pieces[i] and record i stand for
        // the same box.
        ASSERT_EQ(store->InstantiatedBoxes.size(), pieces.size());
        for (auto& b : store->InstantiatedBoxes)
            boxes_.push_back(b->GetComponent<ItemsContainer>());
    }
    ItemsContainer* Box(int i) const { return boxes_.at(static_cast<size_t>(i)); }
    // The index is the one given to StartWith. It stays valid after other boxes are binned,
    // because a binned box is marked in its record and not erased from the array.
    bool Trashed(int i) {
        FlushSaves();
        return nlohmann::json::parse(FileText("DeliverableData"))["AvailableBoxes"][i]["isTrashed"]
            .get<bool>();
    }
    // Stands in front of the bin, aiming into it, and presses the interact button.
    void UseBin() {
        // The player stands 1.2 to the side and looks at a point 0.7 above the bin's origin. A few
        // frames pass before the press so that the aim has taken effect.
        const Vector3 at = bin->transform()->position();
        AimAt(at + Vector3(1.2f, 0.f, 0.f), at + Vector3(0.f, 0.7f, 0.f));
        Frame(3);
        engine::UISystem::Press("HandsControls/InteractButton");
    }
    static std::string Toast() {
        auto* t = engine::UISystem::Find<engine::Text>("HUD/Toast/Label");
        return t ? t->text : "";
    }
    static PlayerHands* Hands() { return PlayerHands::instance(); }
    // Lets `box` fall onto the bin's lid.
    void DropOnBin(ItemsContainer* box, float dx) {
        // The body has to stop being kinematic, or gravity would not act on it, and is woken
        // because a sleeping body would hang where it was put.
        box->transform()->setPosition(bin->transform()->position() + Vector3(dx, 1.5f, 0.f));
        box->rb->setIsKinematic(false);
        box->rb->WakeUp();
    }

    TrashBin* bin = nullptr;
    StoreManager* store = nullptr;
    // Filled once at the start and kept in saved order, so a box can still be asked about after
    // the store has dropped it from its own list.
    std::vector<ItemsContainer*> boxes_;
};

} // namespace

TEST_F(BinWorld, ACarriedEmptyBoxGoesInAndOneWithPiecesIsRefused) {
    StartWith({3, 0});
    // The bin stands where a person can reach it, with the point a cleaner throws from beside it.
    engine::Transform* point = bin->transform()->Find("trashBinPoint");
    ASSERT_TRUE(point);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(point->position(), 0.3f, hit));

    // The box with three pieces is tried first: the bin has to refuse it and leave it in the
    // hands. It is then thrown down to free them for the empty one.
    Box(0)->Interact();
    ASSERT_TRUE(Hands()->isCarryingItem_Container);
    UseBin();
    EXPECT_EQ(Toast(), "Box is not empty");
    EXPECT_TRUE(Hands()->isCarryingItem_Container);
    Box(0)->Throw();
    Frame(60);

    Box(1)->Interact();
    UseBin();
    EXPECT_FALSE(Hands()->isCarryingItem) << "the hands let go at once";
    // Letting go and being binned are separate steps. The hands are free right after the press
    // while the bin is still busy, and the box disappears some frames later.
    EXPECT_TRUE(bin->busy());
    Frame(30);
    EXPECT_FALSE(Box(1)->gameObject()->activeSelf());
    EXPECT_TRUE(Trashed(1));
    EXPECT_FALSE(Trashed(0));
    EXPECT_EQ(store->InstantiatedBoxes.size(), 1u);
    EXPECT_FALSE(bin->busy());

    Restart();
    // The instance is fetched again because the restart has built a new store; the pointer kept by
    // the fixture belongs to the old one.
    EXPECT_EQ(StoreManager::instance()->InstantiatedBoxes.size(), 1u) << "the binned box is gone";
}

TEST_F(BinWorld, ThrownEmptyBoxesGoInEachWithItsOwnMarkAndFullOnesBounceOff) {
    StartWith({0, 0, 5});
    DropOnBin(Box(0), -0.1f);
    DropOnBin(Box(1), 0.1f);
    DropOnBin(Box(2), 0.f);
    // The full box starts 0.6 higher than the two empty ones, 2.1 above the bin, so it comes down
    // after them and doesn't block their way.
    Box(2)->transform()->setPosition(Box(2)->transform()->position() + Vector3(0.f, 0.6f, 0.f));
    Frame(120);
    EXPECT_TRUE(Trashed(0));
    EXPECT_TRUE(Trashed(1));
    EXPECT_FALSE(Trashed(2));
    EXPECT_TRUE(Box(2)->gameObject()->activeSelf());
    EXPECT_EQ(store->InstantiatedBoxes.size(), 1u);
}

TEST_F(BinWorld, ACarriedTrayGoesInAndTheHandsAreEmpty) {
    StartWith({});
    auto* gdm = GameDataManager::instance();
    engine::GameObject* set = engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::ChairsSet)->Template(),
                                                  Vector3(4.f, 0.f, 4.2f), engine::math::Euler(Vector3(0.f)));
    DiningTable* table = set->GetComponent<DiningTable>();
    // The table is registered first, then a customer is seated and removed again. That yields a
    // chair whose tray can be shown and picked up without running a whole meal.
    table->SavePosition(set->transform());
    Chair* chair = nullptr;
    ASSERT_TRUE(table->AddCustomer(nullptr, chair));
    table->RemovePeekCustomer(chair);
    chair->ServedTray->gameObject()->SetActive(true);
    chair->ServedTray->Interact();
    ASSERT_TRUE(Hands()->isCarryingItem_GarbageTray);
    // The hands carry a copy, not the chair's own tray. The Ref turns false once its object is
    // destroyed, which is how the end of the copy is seen below.
    engine::Ref<engine::GameObject> copy = Hands()->carriedItemTransform;
    ASSERT_TRUE(copy && copy.get() != chair->ServedTray->gameObject());
    UseBin();
    EXPECT_FALSE(Hands()->isCarryingItem);
    EXPECT_FALSE(Hands()->isCarryingItem_GarbageTray);
    Frame(150);
    EXPECT_FALSE(copy) << "the tray copy is destroyed in the bin";
}

// Three boxes are empty and one holds four pieces, with 2 energy at hand. The price shown is 3, so
// the first click must fail.
TEST_F(BinWorld, ClearingAllCostsOneEnergyPerEmptyBoxCountedAtTheClick) {
    StartWith({0, 0, 0, 4}, 2);
    auto* panel = engine::SceneManager::activeScene()->FindObjectOfType<RemoveAllBoxes>(true);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(engine::UISystem::Press("DisposalCanvas/HUD/BoxesButton"));
    EXPECT_EQ(panel->AvailableText->text, "3");
    EXPECT_EQ(panel->EnergyText->text, "3");

    // Too little energy: nothing is spent or removed.
    ASSERT_TRUE(engine::UISystem::Press("DisposalCanvas/Panel/Card/ClearButton"));
    EXPECT_EQ(Toast(), "Not Enough Energy!");
    EXPECT_EQ(EconomyData::Instance().energy, 2);
    EXPECT_EQ(store->InstantiatedBoxes.size(), 4u);

    // Carrying a box: refused.
    Box(3)->Interact();
    ASSERT_TRUE(engine::UISystem::Press("DisposalCanvas/Panel/Card/ClearButton"));
    // Energy is still too low at this point, so this message also shows that the carried box is
    // looked at before the energy.
    EXPECT_EQ(Toast(), "Throw the container first");
    Box(3)->Throw();
    Frame(30);

    // One empty box went into the bin since the panel counted: the click pays for the two left.
    Box(0)->Interact();
    UseBin();
    Frame(30);
    ASSERT_TRUE(engine::UISystem::Press("DisposalCanvas/Panel/Card/ClearButton"));
    // Two empty boxes are left and cost 2, which uses up the energy exactly. With the old count of
    // 3 the click would have been refused.
    EXPECT_EQ(EconomyData::Instance().energy, 0);
    Frame(2);
    // The box with pieces is the one left. Clearing marks the two empty boxes in the file and
    // leaves its record alone.
    EXPECT_EQ(store->InstantiatedBoxes.size(), 1u);
    EXPECT_TRUE(Trashed(1));
    EXPECT_TRUE(Trashed(2));
    EXPECT_FALSE(Trashed(3));
    EXPECT_EQ(panel->AvailableText->text, "0");
}
