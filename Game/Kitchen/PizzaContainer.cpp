/*
 * Handles picking up a boxed pizza and the outline and information shown while it is hovered.
 * Interact first passes its refusals, then turns the box into a carried object, tells PlayerHands
 * about it and lets PizzaInformation free the oven slot and update the saved record. Throwing is
 * left to PlayerHands; its onPizzaThrown hook, set here, raises dataFlag, and
 * PizzaInformation::Update then tries each frame to save the resting pose.
 */
#include "Game/Kitchen/PizzaContainer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/AudioManager.h"

PIZZERIA_COMPONENT(PizzaContainer);

PizzaInformation* PizzaContainer::PizzaInfo() const {
    return GetComponent<PizzaInformation>();
}

void PizzaContainer::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "isOpenable", isOpenable);
    engine::fields::Read(f, "CanInterect", CanInterect);
}

void PizzaContainer::Awake() {
    if (auto* o = GetComponent<engine::Outline>()) o->setEnabled(false);
    // A thrown pizza saves its pose once it is at rest.
    if (!PlayerHands::onPizzaThrown)
        PlayerHands::onPizzaThrown = [](engine::GameObject* pizza) {
            if (auto* info = pizza ? pizza->GetComponent<PizzaInformation>() : nullptr) info->dataFlag = true;
        };
}

void PizzaContainer::Interact() {
    PlayerHands* hands = PlayerHands::instance();
    PizzaInformation* info = PizzaInfo();
    if (!CanInterect || !hands || !info) return;
    // Pizzas already in hand are no obstacle, since the stack can grow; any other carried item is.
    if (hands->isCarryingItem && !hands->isCarryingItem_PizzaContainer) return;
    // The last point where the pick-up can be refused. Nothing on the box has changed before it,
    // so a refused box stays as it was.
    if (!hands->ManageCarriedPizzas(gameObject(), info->selectedPizzaType)) return;
    // With the collider off and the body kinematic, physics no longer moves the box or lets it
    // bump into things while carried.
    if (auto* col = GetComponent<engine::BoxCollider>()) col->setEnabled(false);
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->setIsKinematic(true);
    engine::Tween::LocalRotate(transform(), engine::Vector3(0.f, 180.f, 0.f), 0.2f);
    const int inHand = engine::LayerMask::NameToLayer("ItemInHand");
    if (inHand >= 0) gameObject()->setLayer(inHand);
    hands->SetPlayerCarryItem(true, false, false, false, true, gameObject());
    hands->SetItemsContainerOpenStatus(isOpenable, currentOpenStatus);
    // Out of the oven (its slot freed and saved) and into its own loose-pizza entry.
    info->dataFlag = false;
    // Lowering the flag first drops a pose save still pending from an earlier throw, because the
    // box is no longer going to rest there.
    info->OnPickPizza();
    hands->PlacementType = info->furnitureType;
    TutorialManager::OnPizzaPicked();
    if (AudioManager* a = AudioManager::Instance()) a->PlaySFXOneShot(ClipType::PickItem);
    if (UIManager* ui = UIManager::instance()) ui->Haptic_LightImpact();
}

void PizzaContainer::Throw() {
    if (PlayerHands* hands = PlayerHands::instance()) hands->ThrowAllCarriedPizzas();
}

void PizzaContainer::OnHoverEnter() {
    // A locked box gives no outline and no panel, matching the refusal in Interact.
    if (!CanInterect) return;
    if (auto* o = GetComponent<engine::Outline>()) o->setEnabled(true);
    // The boxed pizza's kind on the hover panel.
    PizzaInformation* info = PizzaInfo();
    PlayerHands* hands = PlayerHands::instance();
    if (!info || !hands) return;
    const GameDataManager* gdm = GameDataManager::instance();
    const auto* entry = gdm ? gdm->GetPizzaInfo(info->Type) : nullptr;
    // A kind without an entry still shows the panel, with an empty icon name.
    hands->Show_OnHoverInformation(entry ? entry->Icon : std::string(), ItemType::Pizza,
                                   IngredientTypes::None, SideOrderTypes::None, FurnitureType::None,
                                   info->Type, info->remainingAmount, info->furnitureType);
    // Red when what the player has selected belongs elsewhere.
    if (auto* o = GetComponent<engine::Outline>()) {
        const ShelfTypes selected = hands->CurrentSelectedItem;
        // With nothing selected the outline is green, as it is when the selection matches the
        // box's own furniture type.
        const bool elsewhere = selected != ShelfTypes::None && selected != info->furnitureType;
        o->outlineColor =
            elsewhere ? engine::Vector4(1.f, 0.f, 0.f, 1.f) : engine::Vector4(0.f, 1.f, 0.f, 1.f);
    }
}

void PizzaContainer::OnHoverExit() {
    if (auto* o = GetComponent<engine::Outline>()) o->setEnabled(false);
    if (PlayerHands* hands = PlayerHands::instance()) hands->Hide_OnHoverInformation();
}
