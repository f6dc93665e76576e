/*
 * Moves a delivered box between the floor, the player's hands and its opened state, and mirrors
 * the results into its saved entry. Interact switches physics off and parents the box to a carry
 * point; Throw reverses that and raises dataFlag, after which Update waits for the body to settle
 * and saves the pose once. Opening either swings the lids of a side-order box or swaps a furniture
 * box for its piece. The entry is reached through ItemInformation, and PlayerHands is told of
 * every change in carrying or opening.
 */
#include "Game/Store/ItemsContainer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Storage/MovableStorage.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/StoreManager.h"
#include <algorithm>

PIZZERIA_COMPONENT(ItemsContainer);

void ItemsContainer::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "isOpenable", isOpenable);
    engine::fields::Read(f, "currentOpenStatus", currentOpenStatus);
}

namespace {
void Sound(ClipType c) {
    if (AudioManager* a = AudioManager::Instance()) a->PlaySFXOneShot(c);
}
void LightHaptic() {
    if (UIManager* ui = UIManager::instance()) ui->Haptic_LightImpact();
}
void SetLayerTree(engine::GameObject* g, int layer) {
    g->setLayer(layer);
    for (engine::Transform* c : g->transform()->children())
        SetLayerTree(c->gameObject(), layer);
}
} // namespace

void ItemsContainer::Awake() {
    if (!ItemInformationScript) ItemInformationScript = GetComponent<ItemInformation>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    // Setting a box's furniture down removes the box from the saved deliveries.
    PlayerHands::removeFurnitureBoxFromData = [](engine::GameObject* box) {
        // The callback is static and shared, so each box's Awake installs it again. It captures
        // nothing and works on the box it is handed, so it does not depend on the box that
        // installed it.
        if (auto* c = box ? box->GetComponent<ItemsContainer>() : nullptr) c->RemoveFurnitureBoxFromData();
    };
}

void ItemsContainer::SetCarriedLayers(bool carried) {
    const int boxLayer = engine::LayerMask::NameToLayer(carried ? "ItemInHand" : "ItemsContainer");
    const int pieceLayer = engine::LayerMask::NameToLayer(carried ? "ItemInHand" : "item");
    // A negative number means the project has no layer of that name; the objects then keep the
    // layer they have.
    if (boxLayer >= 0) gameObject()->setLayer(boxLayer);
    for (engine::Transform* c : transform()->children())
        if (boxLayer >= 0) SetLayerTree(c->gameObject(), boxLayer);
    // Pieces are children of the box, so the loop above has just given them the box's layer. This
    // pass must come second to put them on their own: on the floor the box is on "ItemsContainer"
    // and its pieces on "item".
    if (ItemInformationScript && pieceLayer >= 0)
        for (auto& piece : ItemInformationScript->instantiatedItems)
            if (piece) SetLayerTree(piece.get(), pieceLayer);
}

void ItemsContainer::Interact() {
    PlayerHands* hands = PlayerHands::instance();
    // The hands hold one thing at a time, so a pick-up while carrying is ignored before anything
    // on the box has changed.
    if (!hands || hands->isCarryingItem) return;
    const bool furniture =
        ItemInformationScript && ItemInformationScript->selectedItemType == ItemType::Furniture;
    engine::GameObject* point =
        furniture ? hands->furnitureContainerCarryPosition.get() : hands->itemsContainerCarryPosition.get();
    // Collider and physics go off before the box is parented, so that gravity and contacts do not
    // work against the tween into the hands.
    if (auto* col = GetComponent<engine::BoxCollider>()) col->setEnabled(false);
    if (rb) rb->setIsKinematic(true);
    if (point) {
        // The world pose is kept on parenting, so the box glides from where it lay to the carry
        // point in 0.2 seconds instead of jumping.
        transform()->SetParent(point->transform(), true);
        engine::Tween::LocalMove(transform(), engine::Vector3(0.f), 0.2f);
        engine::Tween::LocalRotate(transform(), engine::Quaternion(1, 0, 0, 0), 0.2f);
    }
    SetCarriedLayers(true);
    hands->SetPlayerCarryItem(true, true, false, false, false, gameObject());
    // The oven's box opens only once the tutorial has brought it to the oven's place.
    hands->SetItemsContainerOpenStatus(
        isOpenable && !TutorialManager::Pending(&TutorialManager::interectWithOvenBox), currentOpenStatus);
    TutorialManager::OnBoxPicked();
    // What the carried box offers to storage.
    if (!furniture && ItemInformationScript) {
        GameDataManager* gdm = GameDataManager::instance();
        const SideOrderInfo* info =
            gdm ? gdm->GetSideOrderInfo(ItemInformationScript->selectedSideOrderType) : nullptr;
        if (info) ItemInformationScript->furnitureType = info->ShelfType;
        hands->PlacementType = ItemInformationScript->furnitureType;
    }
    Sound(ClipType::PickItem);
    LightHaptic();
}

void ItemsContainer::Throw() {
    PlayerHands* hands = PlayerHands::instance();
    if (auto* col = GetComponent<engine::BoxCollider>()) col->setEnabled(true);
    // A throw within 0.2 seconds of the pick-up would find its tween still running. Once the box
    // has no parent, a local target of zero is the world origin, so the tween must be stopped
    // before detaching.
    engine::Tween::Kill(transform());
    transform()->SetParent(nullptr, true);
    if (rb) {
        // The body must be dynamic before the push, since a kinematic body ignores forces.
        rb->setIsKinematic(false);
        rb->WakeUp();
        rb->AddForce(transform()->forward() * 250.f + transform()->up() * 200.f);
    }
    SetCarriedLayers(false);
    if (hands) {
        hands->PlacementType = ShelfTypes::None;
        hands->SetPlayerCarryItem(false, false, false, false, false, nullptr);
        hands->SetItemsContainerOpenStatus(isOpenable, currentOpenStatus);
    }
    // The pose is not saved here because the box is still in flight; the flag makes Update do it
    // after landing.
    dataFlag = true;
    Sound(ClipType::ThrowItem);
    LightHaptic();
}

void ItemsContainer::SwingLids(bool open) {
    // The two top flaps fold out to the sides, or back over the box.
    const std::pair<const char*, float> lids[] = {{"LidLeft", 120.f}, {"LidRight", -120.f}};
    // A box model without one of these flaps is still handled: the missing name is skipped and the
    // other flap swings.
    for (auto [name, angle] : lids)
        if (engine::Transform* lid = transform()->Find(name))
            engine::Tween::LocalRotate(lid, engine::Vector3(0.f, 0.f, open ? angle : 0.f), 0.25f);
}

void ItemsContainer::OnHoverEnter() {
    if (auto* o = GetComponent<engine::Outline>()) {
        o->setEnabled(true);
        o->outlineColor = {0.f, 1.f, 0.f, 1.f};
    }
    // What the box holds, on the hover panel.
    if (ItemInformation* info = ItemInformationScript.get())
        if (PlayerHands* hands = PlayerHands::instance())
            hands->Show_OnHoverInformation(info->selectedSprite, info->selectedItemType,
                                           info->selectedIngredientType, info->selectedSideOrderType,
                                           info->selectedFurnitureType, PizzaTypes::None,
                                           info->remainingAmount, info->furnitureType);
}

void ItemsContainer::OnHoverExit() {
    if (auto* o = GetComponent<engine::Outline>()) o->setEnabled(false);
    if (PlayerHands* hands = PlayerHands::instance()) hands->Hide_OnHoverInformation();
}

// OpenContainer has already checked ItemInformationScript, which is used here without a test of
// its own. Missing hands or a missing template end the call before anything changes, so the box
// stays carried.
void ItemsContainer::OpenFurnitureBox() {
    PlayerHands* hands = PlayerHands::instance();
    GameDataManager* gdm = GameDataManager::instance();
    const FurnitureInfoX* info =
        gdm ? gdm->GetFurnitureInfo(ItemInformationScript->selectedFurnitureType) : nullptr;
    engine::TemplatePtr t = info ? info->Template() : nullptr;
    if (!hands || !t) return;
    hands->SetItemsContainerOpenStatus(false, false);
    // Let go of the box first: the piece takes its place in the hands.
    hands->SetPlayerCarryItem(false, false, false, false, false, nullptr);
    engine::GameObject* piece = engine::Instantiate(t, transform()->position(), transform()->rotation());
    auto* movable = piece ? piece->GetComponent<MovableFurniture>() : nullptr;
    if (!movable) {
        if (piece) engine::Destroy(piece);
        return;
    }
    hands->PickUpFurniture(movable);
    // A new piece has nowhere to go back to.
    if (hands->cancelPlaceButton) hands->cancelPlaceButton->gameObject()->SetActive(false);
    // The box is remembered and later hidden, not destroyed, because its entry still counts as a
    // delivery until the piece is set down and the callback from Awake trashes it.
    PlayerHands::FurnitureBox = gameObject();
    Sound(ClipType::BoxOpen);
    LightHaptic();
    gameObject()->SetActive(false);
}

void ItemsContainer::Update() {
    // A kinematic body is being carried, so its pose is not one to save.
    if (!dataFlag || !rb || rb->isKinematic()) return;
    // At rest: asleep, or barely moving for half a second.
    const bool still = glm::length(rb->velocity()) < 0.05f && glm::length(rb->angularVelocity()) < 0.05f;
    // The still time must be unbroken. At 0.02 seconds a frame it takes about 25 still frames to
    // reach 0.5, and one moving frame starts the count from zero, so the top of a bounce does not
    // pass for rest.
    restTime_ = still ? restTime_ + engine::Time::deltaTime() : 0.f;
    if (rb->IsSleeping() || restTime_ >= 0.5f) SaveRestingPose();
}

void ItemsContainer::SaveRestingPose() {
    // Cleared before the entry is looked up, so a box without an entry gives up once instead of
    // trying again every frame.
    dataFlag = false;
    restTime_ = 0.f;
    BoxItemX* entry = ItemInformationScript ? ItemInformationScript->Entry() : nullptr;
    if (!entry) return;
    entry->Position = transform()->position();
    entry->Rotation = transform()->eulerAngles();
    DeliverableData::Save();
}

bool ItemsContainer::SaveBoxAsTrash(bool dest) {
    BoxItemX* entry = ItemInformationScript ? ItemInformationScript->Entry() : nullptr;
    if (!entry) {
        engine::Debug::LogError("Box data not found for trash!");
        return false;
    }
    if (StoreManager* store = StoreManager::instance()) store->ForgetBox(ItemInformationScript.get());
    // The entry is marked and not erased: boxes find their entries by position, and erasing one
    // would shift the BoxIndex of those after it.
    entry->isTrashed = true;
    DeliverableData::Save();
    if (dest) engine::Destroy(gameObject());
    return true;
}

void ItemsContainer::RemoveFurnitureBoxFromData() {
    if (ItemInformationScript && ItemInformationScript->selectedItemType == ItemType::Furniture)
        SaveBoxAsTrash(false);
}

void ItemsContainer::OpenContainer() {
    if (!isOpenable || !ItemInformationScript) return;
    if (ItemInformationScript->selectedItemType == ItemType::Furniture) {
        OpenFurnitureBox();
        return;
    }
    // Types other than furniture and side orders have no opening behaviour, so their open status
    // stays unchanged.
    if (ItemInformationScript->selectedItemType != ItemType::SideOrder) return;
    currentOpenStatus = true;
    SwingLids(true);
    // The hands keep their own copy of the open status, so it is passed on whenever the box's
    // changes.
    if (PlayerHands* hands = PlayerHands::instance()) hands->SetItemsContainerOpenStatus(isOpenable, true);
    LightHaptic();
}

void ItemsContainer::CloseContainer() {
    if (!isOpenable) return;
    currentOpenStatus = false;
    SwingLids(false);
    if (PlayerHands* hands = PlayerHands::instance()) hands->SetItemsContainerOpenStatus(isOpenable, false);
    LightHaptic();
}
