/*
 * Takes boxes and trays through the hands in the loaded game scene, using the on-screen buttons
 * where a player would. The main test is one long chain: a furniture box is picked up, thrown
 * until it rests, picked up again, opened into its oven and set down. Its stages depend on each
 * other, and the saved records are compared along the way through one entry index. The two shorter
 * tests cover the tutorial's hold on the shop computer and the copy made of a leftover tray.
 */
#include "../Player/PlayerFixture.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Guidance/TutorialTargets.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"

namespace {

class BoxCarryWorld : public PlayerWorld {
protected:
    // Takes the first box that holds a cheese oven. Boxes without item information are passed
    // over, and null comes back when none matches, so the caller has to check.
    ItemsContainer* StarterBox() {
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript &&
                b->ItemInformationScript->selectedFurnitureType == FurnitureType::OvenCheese)
                return b;
        return nullptr;
    }
    // Stands 1.4 to the -Z side of the box and looks at a point 0.15 above its origin, so that the
    // ray meets the box and not the floor. A failed assertion here leaves just this helper, which
    // is why the test checks the carry flags again after calling it.
    void PickUp(ItemsContainer* box) {
        const engine::Vector3 at = box->transform()->position();
        AimAt({at.x, 0, at.z - 1.4f}, at + engine::Vector3(0, 0.15f, 0));
        ASSERT_TRUE(Shown("HandsControls/InteractButton"));
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(20);
    }
};

} // namespace

TEST_F(BoxCarryWorld, TheStarterOvenBoxIsCarriedThrownOpenedAndItsOvenSetDown) {
    EconomyData::Instance().isTutorial = false;
    PlayerHands* hands = PlayerHands::instance();
    ItemsContainer* box = StarterBox();
    ASSERT_TRUE(hands && box);
    // Read once at the start: the same index finds the box's record after the throw and again
    // after the oven is placed.
    const int entry = box->ItemInformationScript->BoxIndex;
    ASSERT_GE(entry, 0);

    PickUp(box);
    EXPECT_TRUE(hands->isCarryingItem && hands->isCarryingItem_Container);
    ASSERT_TRUE(hands->furnitureContainerCarryPosition);
    EXPECT_EQ(box->transform()->parent(), hands->furnitureContainerCarryPosition->transform());
    EXPECT_LT(glm::length(box->transform()->localPosition()), 1e-3f);
    EXPECT_TRUE(Shown("HandsControls/ThrowButton"));

    // Thrown, it lands and its resting pose is saved in its own entry.
    const engine::Vector3 before =
        DeliverableData::Instance().AvailableBoxes[static_cast<size_t>(entry)].Position;
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
    EXPECT_FALSE(hands->isCarryingItem);
    // Waits for the flag to clear, which is when the resting pose has been saved. The limit of 600
    // frames keeps a box that does not settle from hanging the test, and the check after the loop
    // tells the two endings apart.
    for (int i = 0; i < 600 && box->dataFlag; ++i)
        Frame(1);
    EXPECT_FALSE(box->dataFlag);
    const engine::Vector3 saved =
        DeliverableData::Instance().AvailableBoxes[static_cast<size_t>(entry)].Position;
    EXPECT_LT(glm::length(saved - box->transform()->position()), 1e-3f);
    // Agreeing with the box is not enough, since an unmoved box would agree too; the saved pose
    // must also differ from the one before the throw.
    EXPECT_GT(glm::length(saved - before), 0.1f);
    EXPECT_GT(saved.y, -0.2f); // on the ground, not through it

    // Opened in the hands, the box becomes the oven carried as a placement preview.
    PickUp(box);
    ASSERT_TRUE(hands->isCarryingItem_Container);
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/OpenBoxButton"));
    Frame(2);
    // The box is switched off, not destroyed: FurnitureBox still refers to it while its oven is
    // being carried.
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(hands->isCarryingItem_MoveableStorage);
    EXPECT_TRUE(hands->movableStorageCarriedClone);
    EXPECT_FALSE(Shown("HandsControls/CancelPlaceButton"));
    EXPECT_EQ(PlayerHands::FurnitureBox.get(), box->gameObject());

    // Set down in the kitchen, the new oven registers as a new entry and the box's entry is binned.
    const size_t ovens = BakingOvensData::Instance().BakingOvens.size();
    AimAt({-3.0f, 0, -2.9f}, {-3.0f, 0.0f, -5.0f});
    ASSERT_TRUE(Shown("HandsControls/PlaceButton"));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/PlaceButton"));
    // Checked straight after the press, with no frames run by the test in between; the hands get
    // 20 frames before they must be empty.
    EXPECT_EQ(BakingOvensData::Instance().BakingOvens.size(), ovens + 1);
    EXPECT_EQ(BakingOvensData::Instance().BakingOvens.back().OvenType, FurnitureType::OvenCheese);
    EXPECT_TRUE(DeliverableData::Instance().AvailableBoxes[static_cast<size_t>(entry)].isTrashed);
    Frame(20);
    EXPECT_FALSE(hands->isCarryingItem);
}

TEST_F(BoxCarryWorld, TheTutorialHoldsBackWhatItsStepIsNotAbout) {
    TutorialManager* tutorial = TutorialManager::instance();
    ASSERT_TRUE(tutorial);
    EconomyData::Instance().isTutorial = true;
    // The computer within reach, as the tutorial puts it back when the player should use it.
    ASSERT_TRUE(TutorialTargets::SetLayer("Computer", "ShopComputer"));
    tutorial->leaveShopCounter = true;
    AimAt({-5.4f, 0, -3.3f}, {-5.4f, 1.35f, -2.15f}); // the shop computer
    EXPECT_FALSE(Shown("HandsControls/InteractButton"));
    // The aim stays as it was, so the flag alone decides whether the button shows.
    tutorial->leaveShopCounter = false;
    Frame(2);
    EXPECT_TRUE(Shown("HandsControls/InteractButton"));
}

TEST_F(BoxCarryWorld, ALeftoverTrayIsCarriedAsACopy) {
    PlayerHands* hands = PlayerHands::instance();
    engine::GameObject* tray = engine::Instantiate(engine::Resources::LoadTemplate("SideOrders/Cola"),
                                                   {0, 0.8f, 0}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(tray);
    engine::GameObject* copy = hands->CloneGarbageTray(tray);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, tray);
    EXPECT_EQ(copy->transform()->parent(), hands->trashTrayContainerCarryPosition->transform());
    EXPECT_EQ(copy->layer(), 25);
    EXPECT_TRUE(hands->isCarryingItem && hands->isCarryingItem_GarbageTray);
    EXPECT_TRUE(Shown("HandsControls/ThrowButton"));
    // The collider is checked if the template brings one; an enabled one would stand in the world
    // while the copy is held.
    if (auto* c = copy->GetComponent<engine::Collider>()) {
        EXPECT_FALSE(c->enabled());
    }
    EXPECT_TRUE(tray->activeSelf()); // the tray itself stays until cleared
}
