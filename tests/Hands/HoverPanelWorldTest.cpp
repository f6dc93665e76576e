// The hover panel in play: what the crosshair rests on tells its name, in the player's language, and
// how many it holds; the panel goes when the aim leaves.
#include "Engine/Core/Template.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "StockingFixture.h"

namespace {

// A cola box on the sales floor; the default rack holds five pepperoni pizzas on its middle level.
const char* kHoverColaBox = R"({"DeliverableItems":[],"AvailableBoxes":[
  {"Position":{"x":2.2,"y":0,"z":0.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,
   "SideOrderType":2,"FurnitureType":0,"AccessType":1,"ItemsCount":12,"isTrashed":false},
  {"Position":{"x":-2.0,"y":0,"z":-4.0},"Rotation":{"x":0,"y":0,"z":0},"CartType":1,"IngredientType":0,
   "SideOrderType":0,"FurnitureType":14,"AccessType":0,"ItemsCount":1,"isTrashed":false}]})";
// Only the entry at index 1 carries stock. The three empty objects leave levels 0, 2 and 3 without
// any, so the whole rack holds 5, and aiming at level 0 must show no panel.
const char* kRack = R"({"HeatedRacks":[{"Position":{"x":4.23,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},
  "Racks":[{},{"ItemType":2,"Type":2,"sideOrderType":0,"ItemCount":5},{},{}]}]})";

// Each test starts in a scene rebuilt from the records written here, then repeats one pattern:
// move the aim, then read the panel's visibility, its two labels and the hands'
// CurrentSelectedItem.
class HoverPanelWorld : public StockingWorldBase {
protected:
    void SetUp() override {
        StockingWorldBase::SetUp();
        WriteText("EconomyData", R"({"isTutorial":false})");
        WriteText("DeliverableData", kHoverColaBox);
        WriteText("HeatedRacksData", kRack);
        // The files have to be written before this and the reload after it, so that the new scene
        // is built from them and not from records already in memory. Reload also fetches the hands
        // again, since the old pointer belongs to the previous scene.
        ResetAllRecords();
        Reload();
    }
    // Returns the first match, which is unique with the two boxes above: None finds the cola box,
    // whose FurnitureType is 0, and OvenCheese finds the other.
    ItemsContainer* Box(FurnitureType f) {
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript && b->ItemInformationScript->selectedFurnitureType == f) return b;
        return nullptr;
    }
    // Stands 1.3 in front on the -Z side and looks slightly above the box's origin: for a cola box
    // at (2.2, 0, 0.2) that is from (2.2, 0, -1.1) towards (2.2, 0.15, 0.2). A null box ends only
    // this helper, so the calling test goes on with its old aim.
    void AimAtBox(ItemsContainer* box) {
        ASSERT_TRUE(box);
        const engine::Vector3 at = box->transform()->position();
        AimAt({at.x, 0, at.z - 1.3f}, at + engine::Vector3(0, 0.15f, 0));
    }
    // With empty hands this aim is expected to name the rack as a whole, not the pizzas on one
    // level.
    void AimAtRack() { AimAt({4.23f, 0, -3.2f}, {4.23f, 0.9f, -5.6f}); }
    void AimAtWall() { AimAt({2.5f, 0, -5.5f}, {2.5f, 1.4f, -8.f}); }
    // The shelf argument is the storage kind the hovered thing goes with: Fridge for colas,
    // HeatedRack for pizzas and the rack itself, None for a boxed oven.
    void ExpectPanel(const char* name, const char* amount, ShelfTypes shelf) {
        EXPECT_TRUE(Shown("HandsControls/HoverInformation"));
        EXPECT_EQ(hands->onHoverInformation_Name->text, name);
        EXPECT_EQ(hands->onHoverInformation_Amount->text, amount);
        EXPECT_EQ(hands->CurrentSelectedItem, shelf);
    }
};

} // namespace

TEST_F(HoverPanelWorld, BoxesAndFurnitureTellWhatTheyAreAndHoldUntilTheAimLeaves) {
    AimAtBox(Box(FurnitureType::None));
    ExpectPanel("Cola", "12", ShelfTypes::Fridge);
    AimAtWall();
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));

    AimAtBox(Box(FurnitureType::OvenCheese));
    ExpectPanel("Cheese Pizza Oven", "1", ShelfTypes::None);
    // The aim goes from the oven box to the rack with no wall between, so the panel must replace
    // its texts and not merely open with new ones.
    AimAtRack();
    ExpectPanel("Heated Rack", "5", ShelfTypes::HeatedRack);
    AimAtWall();
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));

    // A boxed pizza lying on the floor.
    engine::GameObject* pizza =
        engine::Instantiate(GameDataManager::instance()->GetPizzaInfo(PizzaTypes::Pepperoni)->Template(),
                            {1.f, 0.05f, 3.f}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(pizza);
    // Kinematic keeps gravity and contacts from moving the pizza away from the point aimed at
    // next.
    pizza->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    AimAt({1.f, 0, 2.f}, {1.f, 0.05f, 3.f});
    ExpectPanel("Pepperoni Pizza", "1", ShelfTypes::HeatedRack);
    AimAtWall();
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));

    // In the player's language.
    EconomyData::Instance().CurrentLanguage = Language::es;
    // The language changed while the panel was hidden, so the Spanish name has to come from this
    // new hover.
    AimAtRack();
    ExpectPanel("Estante caliente", "5", ShelfTypes::HeatedRack);
    AimAtBox(Box(FurnitureType::None));
    ExpectPanel("Cola", "12", ShelfTypes::Fridge);
    EconomyData::Instance().CurrentLanguage = Language::de;
    AimAtBox(Box(FurnitureType::OvenCheese));
    ExpectPanel("Käsepizza-Ofen", "1", ShelfTypes::None);
}

TEST_F(HoverPanelWorld, AStockedLevelTellsItsKindAndCount) {
    // The hands hold an open cola box from here on, yet the panel must describe the level:
    // HeatedRack below comes from the pizzas, not from the carried colas.
    CarryOpen(Box(FurnitureType::None));
    PizzaShelf* middle = Level(ShelfTypes::HeatedRack, 1);
    PizzaShelf* top = Level(ShelfTypes::HeatedRack, 0);
    ASSERT_TRUE(middle && top);
    const engine::Vector3 m = middle->GetComponent<engine::Collider>()->bounds().center();
    // The rack is turned by 180 degrees, so its front faces +Z and the player stands on that side.
    AimAt({m.x, 0, m.z + 1.4f}, m);
    ExpectPanel("Pepperoni Pizza", "5", ShelfTypes::HeatedRack);
    // An empty level has nothing to tell.
    const engine::Vector3 t = top->GetComponent<engine::Collider>()->bounds().center();
    // The panel was showing the middle level a moment ago, so this also proves that moving to an
    // empty level closes it.
    AimAt({t.x, 0, t.z + 1.4f}, t);
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));
}
