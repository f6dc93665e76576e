/*
 * Turns what the player looks at and touches into actions, and keeps track of what the hands hold.
 * Each physics step casts a ray from the eyes into hit and hasHit_, and from that sets the
 * crosshair, the interact button, the hovered object and the hold circle that lifts furniture.
 * Each frame, touches are matched against a second ray through the finger. Buttons act on the hit
 * the last step left behind. The carry flags choose the layer mask and the aiming branch, and
 * while furniture is carried a tinted preview replaces ordinary aiming. PickUpFurniture and
 * FinishFurnitureMove form a pair: the second undoes what the first hid, created and switched on.
 */
#include "Game/Player/Hands/PlayerHands.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Platform/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TouchField.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Hands/AimTarget.h"
#include "Game/Player/Hands/CarriedItemPlacement.h"
#include "Game/Player/IEasterEgg.h"
#include "Game/Player/IInteractable.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Presentation/WidgetText.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Storage/MovableStorage.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Store/StoreManager.h"
#include <cmath>

PIZZERIA_COMPONENT(PlayerHands);

namespace {
// Seconds the piece takes to slide and turn from the hands to its new spot, after it has already
// been registered there.
constexpr float kSetDownSeconds = 0.2f;
// Where the tutorial has the first oven placed.
constexpr engine::Vector3 kTutorialOvenPlace{-1.73f, 0.005f, -5.2f};
const engine::Vector4 kYellow{1.f, 0.92156863f, 0.015686275f, 1.f};
const engine::Vector4 kWhite{1.f, 1.f, 1.f, 1.f};

// Skips a button that was not linked, so callers need no test of their own.
void Show(const engine::Ref<engine::Button>& b, bool show) {
    if (b) b->gameObject()->SetActive(show);
}

// Reads the button's own active flag, so a button under a hidden parent still counts as shown. An
// unlinked button counts as hidden.
bool Shown(const engine::Ref<engine::Button>& b) {
    return b && b->gameObject()->activeSelf();
}

// Masks are stored as lists of layer names and folded into one bit mask here. When the read fails,
// out keeps the value it had.
void ReadMask(const nlohmann::json& f, const char* key, int& out) {
    std::vector<std::string> names;
    if (engine::fields::Read(f, key, names)) out = engine::LayerMask::GetMask(names);
}

// Ovens are told apart by the object's name, case-sensitively. Renaming an oven object so that it
// lacks "Oven" would cost it both the pizza menu and the exception AimEmptyHands makes for it.
bool IsOven(engine::GameObject* g) {
    return g && g->name().find("Oven") != std::string::npos;
}

// The menu is reached through a static hook; while none is installed, the tap or press leaves just
// a log line. Furniture that is not an oven is ignored, so callers may pass any piece, or null.
void OpenOvenMenu(engine::GameObject* g) {
    if (!IsOven(g)) return;
    if (PlayerHands::openOvenPizzaMenu)
        PlayerHands::openOvenPizzaMenu(g);
    else
        engine::Debug::Log("No pizza menu for " + g->name());
}

// A ray usually hits a child mesh or collider, so this climbs from the object itself through its
// parents to the nearest one with MovableFurniture. Gives null for a null start or when no
// ancestor is furniture.
engine::GameObject* FurnitureRoot(engine::GameObject* g) {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<MovableFurniture>()) return t->gameObject();
    return nullptr;
}
} // namespace

// Searches the active scene when no instance is stored, which lets other code ask before Awake has
// run. The result can still be null, for example with no active scene.
PlayerHands* PlayerHands::instance() {
    if (!instance_) {
        if (auto* s = engine::SceneManager::activeScene()) instance_ = s->FindObjectOfType<PlayerHands>(true);
    }
    return instance_.get();
}

// Scene references are stored as paths and handed to ctx for linking; plain values are read
// straight into the members. A key whose read fails leaves its member as it was.
void PlayerHands::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    namespace fl = engine::fields;
    // Scratch string shared by the three lambdas and the reads further down; each read overwrites
    // it, so it must be used before the next one.
    std::string path;
    auto button = [&](const char* key, engine::Ref<engine::Button>& ref) {
        if (fl::Read(f, key, path)) ctx.Link(ref, path);
    };
    auto image = [&](const char* key, engine::Ref<engine::Image>& ref) {
        if (fl::Read(f, key, path)) ctx.Link(ref, path);
    };
    auto object = [&](const char* key, engine::Ref<engine::GameObject>& ref) {
        if (fl::Read(f, key, path)) ctx.LinkObject(ref, path);
    };
    button("interactButton", interactButton);
    image("interactButton_Outline", interactButton_Outline);
    button("throwButton", throwButton);
    button("placeButton", placeButton);
    button("cancelPlaceButton", cancelPlaceButton);
    button("rotateLeftButton", rotateLeftButton);
    button("rotateRightButton", rotateRightButton);
    button("openItemsContainerButton", openItemsContainerButton);
    button("closeItemsContainerButton", closeItemsContainerButton);
    image("crosshairImage", crosshairImage);
    image("fillCircleImage", fillCircleImage);
    fl::Read(f, "crosshairNormalColor", crosshairNormalColor);
    fl::Read(f, "crosshairHighlightedColor", crosshairHighlightedColor);
    fl::Read(f, "rotateLeftAngle", rotateLeftAngle);
    fl::Read(f, "rotateRightAngle", rotateRightAngle);
    fl::Read(f, "raycastDistance", raycastDistance);
    fl::Read(f, "raycastDistance_MovableStorage", raycastDistance_MovableStorage);
    ReadMask(f, "layersToInteract_EmptyHand", layersToInteract_EmptyHand);
    ReadMask(f, "layersToInteract_CarryingContainer", layersToInteract_CarryingContainer);
    ReadMask(f, "layersToInteract_CarryingPizzaContainer", layersToInteract_CarryingPizzaContainer);
    ReadMask(f, "layersToInteract_CarryingMovableStorage", layersToInteract_CarryingMovableStorage);
    ReadMask(f, "layersToInteract_CarryingMovableStorage_Customers",
             layersToInteract_CarryingMovableStorage_Customers);
    ReadMask(f, "layersToInteract_TrashItem", layersToInteract_TrashItem);
    ReadMask(f, "layersToBlockAim", layersToBlockAim);
    fl::Read(f, "storagePickupTime", storagePickupTime);
    fl::Read(f, "delayDurationInFillCircle", delayDurationInFillCircle);
    fl::Read(f, "incrementInterval", incrementInterval);
    object("itemsContainerCarryPosition", itemsContainerCarryPosition);
    object("furnitureContainerCarryPosition", furnitureContainerCarryPosition);
    object("trashTrayContainerCarryPosition", trashTrayContainerCarryPosition);
    button("easterEggButton", easterEggButton);
    button("exitButton", exitButton);
    // Unlike the masks above, this one is read as a plain value and not as a list of layer names.
    engine::fields::Read(f, "easterEgg_LayerMask", easterEgg_LayerMask);
    object("movableStorageCarryPosition", movableStorageCarryPosition);
    object("pizzaContainerCarryPosition", pizzaContainerCarryPosition);
    std::vector<std::string> paths;
    if (fl::Read(f, "pizzaCarryPositionsArray", paths)) {
        // Sized before linking, because LinkObject receives references to the elements and growing
        // the vector would move them. The number of paths is also the stack's capacity, see
        // stackFull.
        pizzaCarryPositionsArray.assign(paths.size(), {});
        for (size_t i = 0; i < paths.size(); ++i)
            ctx.LinkObject(pizzaCarryPositionsArray[i], paths[i]);
    }
    if (fl::Read(f, "Outline_PlaceableAreas", paths)) ctx.LinkAll(Outline_PlaceableAreas, paths);
    if (fl::Read(f, "Outline_PlaceableAreas_Customers", paths))
        ctx.LinkAll(Outline_PlaceableAreas_Customers, paths);
    object("onHoverInformationObject", onHoverInformationObject);
    image("onHoverInformation_Image", onHoverInformation_Image);
    if (fl::Read(f, "onHoverInformation_Name", path)) ctx.Link(onHoverInformation_Name, path);
    if (fl::Read(f, "onHoverInformation_Amount", path)) ctx.Link(onHoverInformation_Amount, path);
    fl::Read(f, "material_Placeable", material_Placeable);
    fl::Read(f, "material_NotPlaceable", material_NotPlaceable);
}

void PlayerHands::Awake() {
    instance_ = this;
    // Zero means the data gave no mask. The default is the complement of four layers: everything
    // stops the aiming ray except the player, what is in the hands, the placement checker and
    // customers.
    if (layersToBlockAim == 0)
        layersToBlockAim =
            ~engine::LayerMask::GetMask({"Player", "ItemInHand", "MovableStorageChecker", "Customer"});
    CarriedItemPlacement::Install();
    FurnitureBox.reset();
    carriedFurniture_.reset();
    movableStorageCarriedClone.reset();
    touchBeganInteractable.reset();
    currentInteractable.reset();
    currentInteractable_Outline.reset();
    // The hands follow the view, hanging under the sway holder so carried things lean with the look.
    if (PlayerManager* pm = PlayerManager::instance()) {
        // Without a holder the hands keep the parent and pose they have.
        if (engine::Transform* holder = pm->itemHolderTransform()) {
            carryRoot_ = holder->gameObject();
            transform()->SetParent(holder, false);
            transform()->setLocalPosition(engine::Vector3(0.f));
            transform()->setLocalEulerAngles(engine::Vector3(0.f));
        }
    }
}

// Buttons and hover hooks come first, then every piece of UI is brought to the empty-handed state.
// SetPlayerCarryItem hides the carry buttons, SetItemsContainerOpenStatus the open and close pair,
// and ResetInteraction what aiming controls.
void PlayerHands::Start() {
    WireButtons();
    InstallHoverFeedback();
    ActiveDeactive_PlaceableAreas(false, FurnitureAccessType::moveableStorage);
    ActiveDeactive_PlaceableAreas(false, FurnitureAccessType::moveableStorage_Customers);
    SetPlayerCarryItem(false, false, false, false, false, nullptr);
    SetItemsContainerOpenStatus(false, false);
    ResetInteraction();
    if (fillCircleImage) fillCircleImage->fillAmount = 0.f;
    Hide_OnHoverInformation();
    Show(exitButton, false);
}

void PlayerHands::OnDestroy() {
    // Hands that are not the current instance must not clear the hooks, since those belong to the
    // instance still in use.
    if (instance_.get() != this) return;
    instance_.reset();
    HoverFeedback::interactButtonOutline = nullptr;
    HoverFeedback::hoverColour = nullptr;
    HoverFeedback::information = nullptr;
}

void PlayerHands::InstallHoverFeedback() {
    // Furniture and shelf levels report their hover here: the button's outline, and the colour that
    // outline and the crosshair take.
    engine::Ref<PlayerHands> self(this);
    // The hooks live in HoverFeedback and can be called after these hands are gone. They therefore
    // hold a Ref and test it on each call instead of capturing this.
    HoverFeedback::interactButtonOutline = [self](bool show) {
        PlayerHands* h = self.get();
        if (!h || !h->interactButton_Outline) return;
        // Turning the outline on is refused while the hands are inactive; turning it off goes
        // through in either case.
        h->interactButton_Outline->gameObject()->SetActive(show && h->gameObject()->activeInHierarchy());
    };
    HoverFeedback::information = [self](const HoverItem* item) {
        PlayerHands* h = self.get();
        if (!h) return;
        // A null item is the signal that the hover ended and the information panel should close.
        if (!item) {
            h->Hide_OnHoverInformation();
            return;
        }
        h->Show_OnHoverInformation(item->sprite, item->itemType, IngredientTypes::None, item->sideOrder,
                                   item->furniture, item->pizza, item->amount, item->shelf);
    };
    // Writes the same crosshair colour as SetCrosshair, so the last writer wins. UpdateOutline
    // runs after Aim within a step, so a colour reported from its hover calls stands until the
    // next SetCrosshair.
    HoverFeedback::hoverColour = [self](const engine::Vector4& c) {
        PlayerHands* h = self.get();
        if (!h) return;
        if (h->interactButton_Outline) h->interactButton_Outline->color = c;
        if (h->crosshairImage) h->crosshairImage->color = c;
    };
}

// The callbacks capture this, so the subscriptions must not outlive the hands; buttons_ holds them
// all. An unlinked button is skipped.
void PlayerHands::WireButtons() {
    if (interactButton) {
        buttons_ += interactButton->onClick.Subscribe([this] { OnClick_InteractButton(); });
        // A press feeds two mechanisms: the hold that lifts furniture, and the repeat loop that
        // acts while something is carried. The release handler below ends both.
        buttons_ += interactButton->onPointerDown.Subscribe([this] {
            OnPointerDown_InteractButton();
            OnPointerDown_Increment();
        });
        buttons_ += interactButton->onPointerUp.Subscribe([this] {
            OnPointerUp_Increment();
            OnPointerUp_InteractButton();
        });
    }
    if (throwButton) buttons_ += throwButton->onClick.Subscribe([this] { OnClick_ThrowButton(); });
    if (placeButton) buttons_ += placeButton->onClick.Subscribe([this] { OnClick_PlaceMovableStorage(); });
    if (cancelPlaceButton)
        buttons_ += cancelPlaceButton->onClick.Subscribe([this] { OnClick_CancelPlaceMovableStorage(); });
    if (rotateLeftButton)
        buttons_ +=
            rotateLeftButton->onClick.Subscribe([this] { OnClick_RotateMovableStorage(rotateLeftAngle); });
    if (rotateRightButton)
        buttons_ +=
            rotateRightButton->onClick.Subscribe([this] { OnClick_RotateMovableStorage(rotateRightAngle); });
    if (openItemsContainerButton)
        buttons_ += openItemsContainerButton->onClick.Subscribe([this] { OnClick_OpenContainerButton(); });
    if (closeItemsContainerButton)
        buttons_ += closeItemsContainerButton->onClick.Subscribe([this] { OnClick_CloseContainerButton(); });
    if (exitButton) buttons_ += exitButton->onClick.Subscribe([this] { OnClick_ExitButton(); });
}

// ---- carry state and buttons -------------------------------------------------------------------------

void PlayerHands::SetPlayerCarryItem(bool isCarrying, bool isCarryingContainer, bool isCarryingMovableStorage,
                                     bool isCarryingMovableStorage_Customers, bool isCarryingPizzaContainer,
                                     engine::GameObject* carryItem) {
    // The garbage tray has no argument here; CloneGarbageTray sets its flag after this call.
    isCarryingItem = isCarrying;
    isCarryingItem_Container = isCarryingContainer;
    isCarryingItem_MoveableStorage = isCarryingMovableStorage;
    isCarryingItem_MoveableStorage_Customers = isCarryingMovableStorage_Customers;
    isCarryingItem_PizzaContainer = isCarryingPizzaContainer;
    // Null leaves the previous object in place. That lets LeaveStationView refresh the buttons
    // without losing the carried item, but code that empties the hands must reset
    // carriedItemTransform itself, as TakeTopPizza and FinishFurnitureMove do.
    if (carryItem) carriedItemTransform = carryItem;
    // The fries-placing step of the tutorial keeps the box in the hands.
    Show(throwButton, (isCarryingContainer || isCarryingPizzaContainer) &&
                          !TutorialManager::Pending(&TutorialManager::placeFriesIntoRack));
    const bool furniture = isCarryingMovableStorage || isCarryingMovableStorage_Customers;
    // Carrying furniture does not by itself offer the place button: it stays if it was already up,
    // and UpdatePreview decides from the aim. With no furniture in hand it is hidden.
    Show(placeButton, furniture && Shown(placeButton));
    Show(cancelPlaceButton, furniture);
    Show(rotateLeftButton, furniture);
    Show(rotateRightButton, furniture);
}

// At most one of the two buttons shows. Not openable hides both; openable and closed shows open;
// openable and open shows close, except while the tutorial waits for the fries to be placed.
void PlayerHands::SetItemsContainerOpenStatus(bool isContainerOpenable, bool currentContainerOpenStatus) {
    isItemsContainerOpenable = isContainerOpenable;
    currentItemsContainerOpenStatus = currentContainerOpenStatus;
    Show(openItemsContainerButton, isContainerOpenable && !currentContainerOpenStatus);
    Show(closeItemsContainerButton, isContainerOpenable && currentContainerOpenStatus &&
                                        !TutorialManager::Pending(&TutorialManager::placeFriesIntoRack));
}

// Clears what aiming controls and leaves the carry flags and the throw, cancel and rotate buttons
// alone.
void PlayerHands::ResetInteraction() {
    SetCrosshair(false);
    ShowInteract(false);
    Show(placeButton, false);
    Show(openItemsContainerButton, false);
    Show(closeItemsContainerButton, false);
}

// The carry flags are left untouched, because LeaveStationView rebuilds the buttons from them.
void PlayerHands::EnterStationView(bool stationHasOwnExit) {
    inStationView_ = true;
    // The repeat and the hold end before ResetInteraction hides the button, so ShowInteract finds
    // nothing left to end. EndHold is called directly because OnPointerUp_InteractButton would
    // skip it with full hands or when the aim is not on furniture.
    OnPointerUp_Increment();
    isInteractButtonDown = false;
    EndHold();
    ResetInteraction();
    for (auto* b :
         {&throwButton, &cancelPlaceButton, &rotateLeftButton, &rotateRightButton, &easterEggButton})
        Show(*b, false);
    // The hovered object has to hear that the hover ended before the reference is dropped, or
    // UpdateOutline would no longer know whom to tell.
    if (auto* aimed = AimTarget::AsInteractable(currentInteractable_Outline.get())) aimed->OnHoverExit();
    currentInteractable_Outline.reset();
    Hide_OnHoverInformation();
    // Stations that bring their own way out pass true, so two exit buttons do not compete.
    Show(exitButton, !stationHasOwnExit);
}

void PlayerHands::LeaveStationView() {
    // Makes a second call, or one without a matching EnterStationView, harmless.
    if (!inStationView_) return;
    inStationView_ = false;
    Show(exitButton, false);
    // The carry state's buttons as they were; aiming decides the rest on the next step.
    const bool placeShown = Shown(placeButton);
    SetPlayerCarryItem(isCarryingItem, isCarryingItem_Container, isCarryingItem_MoveableStorage,
                       isCarryingItem_MoveableStorage_Customers, isCarryingItem_PizzaContainer, nullptr);
    // SetPlayerCarryItem offers throwing just for boxes and pizzas, so a carried tray needs its
    // button brought back separately.
    if (isCarryingItem_GarbageTray) Show(throwButton, true);
    Show(placeButton, placeShown);
    SetItemsContainerOpenStatus(isItemsContainerOpenable, currentItemsContainerOpenStatus);
}

// The index is the next free slot and so also the number of filled ones. With three slots, index 2
// still has room and index 3 is full; with no slots the stack is full from the start.
bool PlayerHands::stackFull() const {
    return pizzaCarryPositionIndex >= static_cast<int>(pizzaCarryPositionsArray.size());
}

// Adds one pizza to the stack, or returns false with nothing changed when the pizza is null, the
// stack is full, the type differs or the slot is not linked. The first pizza fixes the type for
// the whole stack. The carry flags are not set here.
bool PlayerHands::ManageCarriedPizzas(engine::GameObject* pizza, PizzaTypes type) {
    if (!pizza || stackFull()) return false;
    if (!pizzaContainers_Carried.empty() && type != carriedPizzaType) return false;
    engine::GameObject* slot = pizzaCarryPositionsArray[static_cast<size_t>(pizzaCarryPositionIndex)].get();
    if (!slot) return false;
    pizzaContainers_Carried.emplace_back(pizza);
    carriedPizzaType = type;
    // Parented without keeping the world pose, then zeroed, so the pizza sits exactly in its slot.
    pizza->transform()->SetParent(slot->transform(), false);
    pizza->transform()->setLocalPosition(engine::Vector3(0.f));
    pizza->transform()->setLocalEulerAngles(engine::Vector3(0.f));
    ++pizzaCarryPositionIndex;
    return true;
}

// Hands over the topmost pizza still alive, detached where it is in the world, or null when none
// is left. The caller decides where it goes.
engine::GameObject* PlayerHands::TakeTopPizza() {
    // Pizzas destroyed while in the stack leave empty references on top; these are dropped first.
    while (!pizzaContainers_Carried.empty() && !pizzaContainers_Carried.back())
        pizzaContainers_Carried.pop_back();
    if (pizzaContainers_Carried.empty()) return nullptr;
    engine::GameObject* top = pizzaContainers_Carried.back().get();
    pizzaContainers_Carried.pop_back();
    // Taken from the size and not counted down by one, so dropped empty references are included.
    // With four entries whose top two are gone, one is taken and the index goes from 4 to 1.
    pizzaCarryPositionIndex = static_cast<int>(pizzaContainers_Carried.size());
    top->transform()->SetParent(nullptr, true);
    if (pizzaContainers_Carried.empty()) {
        // The last pizza has left: flags, box buttons, carried object, type and shelf kind go back
        // to empty together, so that the next stack may be of another type.
        SetPlayerCarryItem(false, false, false, false, false, nullptr);
        SetItemsContainerOpenStatus(false, false);
        carriedItemTransform.reset();
        carriedPizzaType = PizzaTypes::None;
        PlacementType = ShelfTypes::None;
    } else {
        // The next pizza down becomes the carried object, which is what the throw button looks up.
        carriedItemTransform = pizzaContainers_Carried.back().get();
    }
    return top;
}

void PlayerHands::ThrowAllCarriedPizzas() {
    PlayerManager* pm = PlayerManager::instance();
    // The player's own axes give the direction, since the hands lean with the sway holder; they
    // serve as a fallback when there is no player manager.
    engine::Transform* body = pm ? pm->transform() : transform();
    const engine::Vector3 push = body->forward() * kPizzaThrowForward + body->up() * kPizzaThrowUp;
    const int layer = engine::LayerMask::NameToLayer("PizzaContainer");
    // onPizzaThrown is called inside this loop, so a handler must not add to or remove from
    // pizzaContainers_Carried.
    for (auto& ref : pizzaContainers_Carried) {
        engine::GameObject* pizza = ref.get();
        if (!pizza) continue;
        // Each pizza becomes an ordinary physics object in this order: collider on, detached in
        // place, kinematic off, then the push. A kinematic body does not respond to forces, so the
        // push has to come last.
        if (auto* box = pizza->GetComponent<engine::BoxCollider>()) box->setEnabled(true);
        pizza->transform()->SetParent(nullptr, true);
        if (auto* rb = pizza->GetComponent<engine::Rigidbody>()) {
            rb->setIsKinematic(false);
            rb->AddForce(push);
        }
        if (onPizzaThrown) onPizzaThrown(pizza);
        // A negative index means the layer does not exist, and the pizza then keeps the layers it
        // has. Otherwise every object with a renderer is moved, including inactive ones.
        if (layer >= 0) {
            std::vector<engine::MeshRenderer*> rs;
            pizza->GetComponentsInChildren<engine::MeshRenderer>(rs, true);
            for (auto* r : rs)
                r->gameObject()->setLayer(layer);
        }
    }
    SetPlayerCarryItem(false, false, false, false, false, nullptr);
    SetItemsContainerOpenStatus(false, false);
    carriedItemTransform.reset();
    pizzaCarryPositionIndex = 0;
    pizzaContainers_Carried.clear();
    carriedPizzaType = PizzaTypes::None;
    PlacementType = ShelfTypes::None;
    GameFeedback::PlayClip(MovableFurniture::kThrowItemClip);
    engine::Haptics::Play(engine::HapticKind::LightImpact);
}

// Fills the hover panel for one item; parts that are not linked are skipped. The ingredient
// argument is unnamed and has no effect.
void PlayerHands::Show_OnHoverInformation(const std::string& sprite, ItemType itemType, IngredientTypes,
                                          SideOrderTypes sideOrderType, FurnitureType furnitureType,
                                          PizzaTypes pizzaType, int amount, ShelfTypes shelfTypes) {
    if (onHoverInformationObject) onHoverInformationObject->SetActive(true);
    if (onHoverInformation_Image) onHoverInformation_Image->setSprite(sprite);
    if (onHoverInformation_Name) {
        // The kind's name in the current language; the catalogue's, then the kind's own, when the
        // tables lack it. Other item kinds keep the name shown last.
        const GameDataManager* gdm = GameDataManager::instance();
        std::string name;
        if (itemType == ItemType::Furniture) {
            const auto* info = gdm ? gdm->GetFurnitureInfo(furnitureType) : nullptr;
            name = Messages::FurnitureNameLang(furnitureType, info ? info->Name : ToString(furnitureType));
        } else if (itemType == ItemType::Pizza) {
            const auto* info = gdm ? gdm->GetPizzaInfo(pizzaType) : nullptr;
            name = Messages::PizzaNameLang(pizzaType, info ? info->Name : ToString(pizzaType));
        } else if (itemType == ItemType::SideOrder) {
            const auto* info = gdm ? gdm->GetSideOrderInfo(sideOrderType) : nullptr;
            name = Messages::SideOrderNameLang(sideOrderType, info ? info->Name : ToString(sideOrderType));
        }
        // Arabic names arrive shaped, in display order.
        if (!name.empty())
            WidgetText::Set(*onHoverInformation_Name, name,
                            EconomyData::Instance().CurrentLanguage == Language::ar);
    }
    // A negative amount: nothing to count (an oven, a dining set).
    if (onHoverInformation_Amount) onHoverInformation_Amount->text = amount < 0 ? "" : std::to_string(amount);
    // Remembered as the shelf kind of the last hovered item. Hide_OnHoverInformation does not
    // clear it, so it outlasts the panel.
    CurrentSelectedItem = shelfTypes;
}

void PlayerHands::Hide_OnHoverInformation() {
    if (onHoverInformationObject) onHoverInformationObject->SetActive(false);
}

void PlayerHands::SetCrosshair(bool highlighted) {
    // Kept apart from the colour because hoverColour may repaint the crosshair. Update and
    // UpdateHold ask this flag, which also works without a crosshair image.
    highlighted_ = highlighted;
    if (crosshairImage)
        crosshairImage->color = highlighted ? crosshairHighlightedColor : crosshairNormalColor;
}

bool PlayerHands::crosshairHighlighted() const {
    return highlighted_;
}

void PlayerHands::ShowInteract(bool show) {
    // Sampled before the change, so the clean-up below runs on the step in which the button
    // disappears and not on each later call with false.
    const bool wasShown = Shown(interactButton);
    Show(interactButton, show);
    // A hidden button gets no pointer-up: end its auto-repeat and hold here.
    if (wasShown && !show && (isInteractButtonDown || isButtonHeld_Increment)) {
        OnPointerUp_Increment();
        OnPointerUp_InteractButton();
    }
}

// Progress of the hold: 0 when idle or when no circle is linked, and 1 or more once the hold time
// is complete.
float PlayerHands::holdFill() const {
    return fillCircleImage ? fillCircleImage->fillAmount : 0.f;
}

int PlayerHands::CarryMask() const {
    // The first flag that is set wins, and with none set the empty-hand mask applies.
    if (isCarryingItem_Container) return layersToInteract_CarryingContainer;
    if (isCarryingItem_PizzaContainer) return layersToInteract_CarryingPizzaContainer;
    if (isCarryingItem_MoveableStorage) return layersToInteract_CarryingMovableStorage;
    if (isCarryingItem_MoveableStorage_Customers) return layersToInteract_CarryingMovableStorage_Customers;
    if (isCarryingItem_GarbageTray) return layersToInteract_TrashItem;
    return layersToInteract_EmptyHand;
}

// ---- rays --------------------------------------------------------------------------------------------

bool PlayerHands::ViewRay(engine::Vector3& origin, engine::Vector3& dir) const {
    // Ray from the player's eyes along the view. On false, origin and dir are left unwritten, so
    // callers must not use them.
    PlayerManager* pm = PlayerManager::instance();
    engine::Transform* eyes = pm ? pm->playerCameraTransform() : nullptr;
    if (!eyes) return false;
    origin = eyes->position();
    dir = eyes->forward();
    return true;
}

// Like ViewRay, but through a point on the screen, which lets a finger pick something away from
// the crosshair.
bool PlayerHands::ScreenRay(const engine::Vector2& p, engine::Vector3& origin, engine::Vector3& dir) const {
    PlayerManager* pm = PlayerManager::instance();
    const engine::Camera* cam = pm ? pm->playerCameraComponent.get() : nullptr;
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(p);
    origin = ray.origin;
    dir = ray.direction;
    return true;
}

// ---- every physics step ------------------------------------------------------------------------------

void PlayerHands::FixedUpdate() {
    // Order matters: Aim writes hit, hasHit_ and highlighted_, UpdateOutline turns them into hover
    // calls, and UpdateHold needs this step's aim to know what to lift.
    Aim();
    UpdateOutline();
    UpdateHold(engine::Time::fixedDeltaTime());
    AimEasterEgg();
}

// Uses its own ray, so eggs are found whatever the hands carry and without disturbing hit.
void PlayerHands::AimEasterEgg() {
    if (!easterEggButton) return;
    engine::Vector3 origin, dir;
    engine::RaycastHit egg;
    // An empty mask skips the ray altogether. ViewRay stands before FirstHit in the chain because
    // it fills origin and dir.
    const bool found = easterEgg_LayerMask != 0 && ViewRay(origin, dir) &&
                       AimTarget::FirstHit(origin, dir, static_cast<float>(raycastDistance),
                                           easterEgg_LayerMask, layersToBlockAim, egg);
    easterEggTarget_ = found ? egg.gameObject() : nullptr;
    Show(easterEggButton, found);
}

void PlayerHands::OnClick_EasterEggButton() {
    // The target was stored in a physics step and may be gone by the time of the click, so the
    // reference is tested first.
    if (engine::GameObject* g = easterEggTarget_.get())
        if (auto* egg = g->GetComponentInParent<IEasterEgg>()) egg->Interact();
}

// Puts a copy of the tray in the hands and leaves the original as it is. Returns null, with
// nothing changed, when the tray or the carry point is missing or the hands are already full.
engine::GameObject* PlayerHands::CloneGarbageTray(engine::GameObject* tray) {
    engine::GameObject* point = trashTrayContainerCarryPosition.get();
    if (!tray || !point || isCarryingItem) return nullptr;
    engine::GameObject* copy = engine::Instantiate(tray, point->transform());
    if (!copy) return nullptr;
    copy->transform()->setLocalPosition(engine::Vector3(0.f));
    copy->transform()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
    std::vector<engine::Collider*> colliders;
    copy->GetComponentsInChildren(colliders, true);
    // With its colliders off, the copy neither stops the aiming ray nor bumps into things while it
    // moves with the hands.
    for (auto* c : colliders)
        c->setEnabled(false);
    if (auto* o = copy->GetComponent<engine::Outline>()) o->setEnabled(false);
    // Layer 25: the carried copy is seen by nothing but the trash bin's check.
    std::vector<engine::GameObject*> stack{copy};
    // Visits the copy and all its descendants, because each object has a layer of its own.
    while (!stack.empty()) {
        engine::GameObject* g = stack.back();
        stack.pop_back();
        g->setLayer(25);
        for (engine::Transform* ch : g->transform()->children())
            stack.push_back(ch->gameObject());
    }
    // This call hides the throw button, as a tray counts as neither box nor pizza, so the tray
    // flag and the button have to follow it.
    SetPlayerCarryItem(true, false, false, false, false, copy);
    isCarryingItem_GarbageTray = true;
    Show(throwButton, true);
    return copy;
}

void PlayerHands::Aim() {
    engine::Vector3 origin, dir;
    // Without the player's camera nothing is updated, and the last hit stays.
    if (!ViewRay(origin, dir)) return;
    // Furniture casts its own ray with another mask and reach, so the ordinary aiming below is
    // skipped.
    if (isCarryingItem_MoveableStorage || isCarryingItem_MoveableStorage_Customers) {
        UpdatePreview();
        return;
    }
    const float reach = static_cast<float>(raycastDistance);
    const int mask = isCarryingItem ? CarryMask() : layersToInteract_EmptyHand;
    hasHit_ = AimTarget::FirstHit(origin, dir, reach, mask, layersToBlockAim, hit);
    if (!isCarryingItem) {
        AimEmptyHands(hasHit_);
    } else if (isCarryingItem_Container) {
        if (!hasHit_) {
            ShowInteract(false);
        } else {
            const std::string tag = AimTarget::TagOf(hit.gameObject());
            const bool shelf = tag == "Shelf" || tag == "PizzaShelf";
            // A shelf needs an open box: aiming at "Shelf" with a closed one hides the button and
            // with an open one shows it. Other targets in the mask show it in either case.
            ShowInteract(!shelf || currentItemsContainerOpenStatus);
        }
    } else if (isCarryingItem_PizzaContainer) {
        AimPizzas(hasHit_);
    } else if (isCarryingItem_GarbageTray) {
        if (hasHit_ && AimTarget::TagOf(hit.gameObject()) == "TrashBin") ShowInteract(true);
    }
}

void PlayerHands::AimEmptyHands(bool hasHit) {
    // Opening and closing belong to a carried box, so empty hands hide both buttons on every step.
    Show(openItemsContainerButton, false);
    Show(closeItemsContainerButton, false);
    if (!hasHit) {
        SetCrosshair(false);
        ShowInteract(false);
        return;
    }
    engine::GameObject* g = hit.gameObject();
    const std::string tag = AimTarget::TagOf(g);
    const EconomyData& eco = EconomyData::Instance();
    // Only something usable is offered: a bare wall or floor in the mask is not.
    bool offered = AimTarget::InteractableOf(g) != nullptr || tag == "ComingSoon";
    // Being the first branch, this also bypasses the tutorial check for furniture. FurnitureRoot
    // climbs from the hit part to the piece, whose name decides: an oven stays offered, a dining
    // set does not.
    if (offered && AimTarget::IsFurnitureTag(tag) && eco.stopReplacingStorages) {
        // Furniture cannot be moved yet, but ovens can still be used.
        offered = IsOven(FurnitureRoot(g));
    } else if (offered && eco.isTutorial) {
        // The tutorial holds back what its current step is not about.
        using T = TutorialManager;
        // For example, while confirmPizzaPrice is pending, aiming at "OpenClose" offers nothing;
        // once that step is done it is offered again.
        offered = !(tag == "ComingSoon" || (tag == "OpenClose" && T::Pending(&T::confirmPizzaPrice)) ||
                    (tag == "ShopComputer" && T::Pending(&T::leaveShopCounter)) ||
                    (tag == "ShopCounter" && T::Pending(&T::openPizzaShop)));
    }
    // The two go together here: the highlight also lets Update read taps, so an object held back
    // cannot be tapped either.
    SetCrosshair(offered);
    ShowInteract(offered);
}

void PlayerHands::AimPizzas(bool hasHit) {
    if (!hasHit) {
        SetCrosshair(false);
        ShowInteract(false);
        return;
    }
    const std::string tag = AimTarget::TagOf(hit.gameObject());
    if (tag == "TrashBin") {
        // The highlight without the button still lets a tap through, because Update reads taps
        // whenever highlighted_ is set.
        SetCrosshair(true);
        ShowInteract(false);
    } else if (tag == "PizzaContainer") {
        auto* info = hit.gameObject()->GetComponentInParent<PizzaInformation>();
        // A pizza on offer must fit the stack: a free slot and the same type as those carried.
        // This mirrors the checks in ManageCarriedPizzas, so the button does not promise a pickup
        // that would be refused.
        const bool takes = !stackFull() && info && info->Type == carriedPizzaType;
        SetCrosshair(takes);
        ShowInteract(takes);
    } else {
        ShowInteract(true);
    }
}

// Reports hover changes for one object at a time. A new target gets OnHoverEnter in its first step
// and OnHover from the next one on; the old target hears OnHoverExit before the new one is
// entered. While furniture is carried, hasHit_ is forced to false, so the hover ends.
void PlayerHands::UpdateOutline() {
    engine::Component* aimed =
        hasHit_ && hit.collider() ? AimTarget::InteractableOf(hit.gameObject()) : nullptr;
    engine::Component* current = currentInteractable_Outline.get();
    if (aimed && aimed != current) {
        if (auto* old = AimTarget::AsInteractable(current)) old->OnHoverExit();
        currentInteractable_Outline = aimed;
        if (auto* now = AimTarget::AsInteractable(aimed)) now->OnHoverEnter();
    } else if (aimed) {
        if (auto* now = AimTarget::AsInteractable(aimed)) now->OnHover();
    } else if (current) {
        if (auto* old = AimTarget::AsInteractable(current)) old->OnHoverExit();
        currentInteractable_Outline.reset();
    }
}

// Fills the circle during a hold on furniture and lifts the piece when it is full. With a delay of
// 1 second, a storagePickupTime of 2 and steps of 0.02, the circle waits about 50 steps, then
// grows by 0.01 a step, so the lift comes after roughly 3 seconds.
void PlayerHands::UpdateHold(float dt) {
    if (!interactButtonPointerStatus) return;
    if (EconomyData::Instance().stopReplacingStorages) return;
    // The hold goes on while any of three sources is active: the look area, the interact button or
    // a finger resting on the furniture.
    if (!engine::TouchField::isPressed() && !isInteractButtonDown && !touchHold_) return;
    if (isDelayed) {
        delaytimer += dt;
        if (delaytimer < delayDurationInFillCircle) return;
        delaytimer = 0.f;
        isDelayed = false;
    }
    if (!fillCircleImage) return;
    // The lower bound of 1 keeps a zero or negative pickup time from dividing by zero or emptying
    // the circle.
    fillCircleImage->fillAmount += dt / static_cast<float>(std::max(storagePickupTime, 1));
    // A full circle waits here until something highlighted is under the aim.
    if (fillCircleImage->fillAmount < 1.f || !highlighted_ || !hit.collider()) return;
    engine::GameObject* root = FurnitureRoot(hit.gameObject());
    auto* piece = root ? root->GetComponent<MovableFurniture>() : nullptr;
    // A hit without MovableFurniture above it gets the toast. A piece found while the hands are
    // full gets neither, but the hold still ends.
    if (piece && !isCarryingItem)
        PickUpFurniture(piece);
    else if (!piece)
        GameFeedback::ShowToast(Messages::ClearCustomersToastLang(), kYellow);
    // After a successful lift the hands are full, so OnPointerUp_InteractButton skips its own
    // EndHold; hence the separate call.
    OnPointerUp_InteractButton();
    EndHold();
}

void PlayerHands::EndHold() {
    interactButtonPointerStatus = false;
    touchHold_ = false;
    if (fillCircleImage) fillCircleImage->fillAmount = 0.f;
    // Set again so that the next hold waits out the delay before the circle starts to fill.
    isDelayed = true;
    delaytimer = 0.f;
}

// ---- taps, every frame -------------------------------------------------------------------------------

void PlayerHands::Update() {
    if (!highlighted_) {
        // A hold kept up by a finger ends with the highlight. One kept up by the button is left
        // alone here, since ShowInteract ends it when the button disappears.
        if (interactButtonPointerStatus && !isInteractButtonDown) EndHold();
        touchBeganInteractable.reset();
        // -2 stands for no finger being followed.
        tapFinger_ = -2;
        return;
    }
    UpdateTaps();
}

// Follows one finger from its Began to its Ended or Canceled. A tap counts when the object under
// the finger is also the one the view ray hovers, so the finger confirms the aim and does not
// replace it.
void PlayerHands::UpdateTaps() {
    layerMaskForTouchInteraction = CarryMask();
    // Any finger may tap; one that started on a widget (other than the look area) never reaches the world.
    const engine::Touch* touch = nullptr;
    for (const engine::Touch& t : engine::Input::touches()) {
        // Once a finger is followed, the others are ignored until it lifts.
        if (tapFinger_ != -2 && t.fingerId != tapFinger_) continue;
        if (t.claimedByUI) {
            engine::GameObject* w =
                engine::UISystem::Raycast(t.phase == engine::TouchPhase::Began ? t.position : touchStartPos);
            if (!w || !w->GetComponent<engine::TouchField>()) continue;
        }
        // A finger already down cannot be adopted halfway; the one to follow must be seen in its
        // Began phase.
        if (tapFinger_ == -2 && t.phase != engine::TouchPhase::Began) continue;
        touch = &t;
        break;
    }
    if (!touch) {
        // The followed finger is no longer in the list, although no Ended or Canceled was handled
        // for it. Its state is dropped here so that it cannot block the next tap.
        if (tapFinger_ != -2 || touchHold_) {
            if (touchHold_ && !isInteractButtonDown) EndHold();
            touchBeganInteractable.reset();
            tapFinger_ = -2;
        }
        return;
    }
    engine::Vector3 origin, dir;
    if (!ScreenRay(touch->position, origin, dir)) return;
    engine::RaycastHit th;
    const bool got = AimTarget::FirstHit(origin, dir, static_cast<float>(raycastDistance_MovableStorage),
                                         layerMaskForTouchInteraction, layersToBlockAim, th);
    engine::Component* aimed = got ? AimTarget::InteractableOf(th.gameObject()) : nullptr;
    switch (touch->phase) {
    case engine::TouchPhase::Began:
        tapFinger_ = touch->fingerId;
        touchStartPos = touch->position;
        touchBeganInteractable = aimed;
        break;
    case engine::TouchPhase::Stationary:
        // A hold needs the same object in three places: under the finger now, under the crosshair,
        // and where the finger came down. Sliding onto furniture from elsewhere does not start
        // one.
        if (aimed && aimed == currentInteractable_Outline.get() && aimed == touchBeganInteractable.get()) {
            currentInteractable = aimed;
            if (AimTarget::IsFurnitureTag(AimTarget::TagOf(th.gameObject())) && !isCarryingItem) {
                interactButtonPointerStatus = true;
                touchHold_ = true;
            }
        }
        break;
    case engine::TouchPhase::Ended: {
        // Movement reaching the threshold is a look gesture and not a tap. With a threshold of 10,
        // going from (100, 100) to (106, 108) is a distance of exactly 10 and counts as a drag.
        const bool drag = glm::length(touch->position - touchStartPos) >= touchThreshold;
        if (!drag && aimed && aimed == currentInteractable_Outline.get()) {
            currentInteractable = aimed;
            const std::string tag = AimTarget::TagOf(th.gameObject());
            // A tap on kitchen furniture opens the pizza menu if it is an oven, a tap on customer
            // furniture does nothing because it is moved by holding, and anything else is used
            // directly.
            if (tag == "MovableStorage")
                OpenOvenMenu(FurnitureRoot(th.gameObject()));
            else if (tag != "MovableStorage_Customers")
                if (auto* i = AimTarget::AsInteractable(aimed)) i->Interact();
        }
        touchBeganInteractable.reset();
        tapFinger_ = -2;
        // Lifting the finger must not cancel a hold that the interact button is also keeping up.
        if (touchHold_ && !isInteractButtonDown) EndHold();
        break;
    }
    case engine::TouchPhase::Canceled:
        touchBeganInteractable.reset();
        tapFinger_ = -2;
        if (touchHold_ && !isInteractButtonDown) EndHold();
        break;
    default:
        break;
    }
}

// ---- interact button ---------------------------------------------------------------------------------

void PlayerHands::OnClick_InteractButton() {
    // With something in the hands the press has already acted through Increment, so the click that
    // follows the release must not act again.
    if (!isCarryingItem) ButtonAction();
}

// Uses whatever the last physics step aimed at, chosen by tag. Reached by a click with empty hands
// and by the repeat loop with full ones.
void PlayerHands::ButtonAction() {
    engine::GameObject* g = hit.collider() ? hit.gameObject() : nullptr;
    if (!g) return;
    const std::string tag = AimTarget::TagOf(g);
    engine::Component* used = AimTarget::InteractableOf(g);
    IInteractable* target = AimTarget::AsInteractable(used);
    // The object used last is the one the exit button leaves.
    if (used) currentInteractable = used;
    if (tag == "MovableStorage") {
        OpenOvenMenu(FurnitureRoot(g));
    } else if (tag == "MovableStorage_Customers") {
        // Moved by holding.
    } else if (tag == "PizzaContainer") {
        // The aim may be a frame old: the stack must still take this pizza.
        if (stackFull()) return;
        if (!pizzaContainers_Carried.empty()) {
            auto* info = g->GetComponentInParent<PizzaInformation>();
            if (!info || info->Type != carriedPizzaType) return;
        }
        if (target) target->Interact();
    } else if (tag == "ComingSoon") {
        GameFeedback::ShowToast("Feature: Coming Soon", kWhite);
    } else if (target) {
        target->Interact();
    }
}

void PlayerHands::OnPointerDown_InteractButton() {
    isInteractButtonDown = true;
    // Starts a furniture hold if the aim is on furniture at the moment of the press; moving the
    // aim there later with the button down does not start one.
    if (!isCarryingItem && hit.collider() && AimTarget::IsFurnitureTag(AimTarget::TagOf(hit.gameObject())))
        interactButtonPointerStatus = true;
}

void PlayerHands::OnPointerUp_InteractButton() {
    isInteractButtonDown = false;
    if (!isCarryingItem && hit.collider() && AimTarget::IsFurnitureTag(AimTarget::TagOf(hit.gameObject())))
        EndHold();
}

void PlayerHands::OnPointerDown_Increment() {
    isButtonHeld_Increment = true;
    // A loop still running is stopped first, so that two of them cannot act at double speed.
    if (increment_.running()) StopCoroutine(increment_);
    increment_ = StartCoroutine(Increment());
}

void PlayerHands::OnPointerUp_Increment() {
    isButtonHeld_Increment = false;
    if (increment_.running()) StopCoroutine(increment_);
}

// Acts as soon as it starts and then once per interval: with 0.25 seconds, at 0, 0.25, 0.5 and so
// on. Each turn reads the current aim and carry state, so it can move from shelf to shelf, and
// with empty hands it idles without acting.
engine::Routine PlayerHands::Increment() {
    while (isButtonHeld_Increment) {
        if (isCarryingItem) ButtonAction();
        co_await engine::WaitForSeconds(incrementInterval);
    }
}

// ---- other buttons -----------------------------------------------------------------------------------

void PlayerHands::OnClick_ExitButton() {
    // A store opened from the UI was not entered through an object, so it is closed directly and
    // currentInteractable is kept.
    if (StoreManager* store = StoreManager::instance(); store && store->openThroughUIButton) {
        store->OnClick_CloseStoreButton();
        return;
    }
    if (auto* i = AimTarget::AsInteractable(currentInteractable.get())) i->OnExit();
    // Dropped after leaving, so a second press does not send OnExit twice.
    currentInteractable.reset();
}

void PlayerHands::OnClick_ThrowButton() {
    engine::GameObject* carried = carriedItemTransform.get();
    // The carried object does the throwing itself through its own Throw; with nothing usable in
    // the hands, the press ends here without moving them.
    auto* i = AimTarget::AsInteractable(AimTarget::InteractableOf(carried));
    if (!i) return;
    // Let go on this side of a wall the carried things reach through, then the hands come back.
    if (PlayerManager* pm = PlayerManager::instance()) pm->PullCarriedInsideWalls(*transform());
    i->Throw();
    transform()->setLocalPosition(engine::Vector3(0.f));
}

// The box does the opening; this method leaves the button pair alone, which changes through
// SetItemsContainerOpenStatus.
void PlayerHands::OnClick_OpenContainerButton() {
    if (auto* i = AimTarget::AsInteractable(AimTarget::InteractableOf(carriedItemTransform.get())))
        i->OpenContainer();
    TutorialManager::OnBoxOpened();
}

void PlayerHands::OnClick_CloseContainerButton() {
    if (auto* i = AimTarget::AsInteractable(AimTarget::InteractableOf(carriedItemTransform.get())))
        i->CloseContainer();
}

// ---- furniture ---------------------------------------------------------------------------------------

void PlayerHands::ActiveDeactive_PlaceableAreas(bool status, FurnitureAccessType kind) {
    // Kitchen and customer furniture have separate floor areas, so just the one list is switched.
    auto& list = kind == FurnitureAccessType::moveableStorage ? Outline_PlaceableAreas
                                                              : Outline_PlaceableAreas_Customers;
    for (auto& o : list)
        if (o) o->setEnabled(status);
}

void PlayerHands::PickUpFurniture(MovableFurniture* piece) {
    // A preview carries a MovableFurniture component as well, so it has to be refused here or it
    // could be lifted like a real piece.
    if (!piece || isCarryingItem || piece->isPlacementPreview()) return;
    // The class decides the kind: a MovableStorage goes to the kitchen areas, any other furniture
    // to the customer areas. The carry flag set from this steers the mask, the area tag and the
    // outlines until the move ends.
    const bool kitchen = dynamic_cast<MovableStorage*>(piece) != nullptr;
    engine::GameObject* point = movableStorageCarryPosition.get();
    piece->PickUp(point ? point->transform() : nullptr);
    carriedFurniture_ = piece;
    SetPlayerCarryItem(true, false, kitchen, !kitchen, false, piece->gameObject());
    engine::GameObject* preview = piece->CreatePlacementPreview();
    movableStorageCarriedClone = preview;
    // Each piece starts without the turn left over from the last one, facing the player.
    previewTurn_ = 0.f;
    if (preview) {
        preview->transform()->setLocalScale(engine::Vector3(1.f));
        TurnPreview();
        // The tutorial's first oven has its place in the kitchen: the preview stands there and the
        // player is turned to it.
        if (kitchen && TutorialManager::Pending(&TutorialManager::PlaceOven)) {
            preview->transform()->SetPositionAndRotation(
                kTutorialOvenPlace, engine::math::Euler(engine::Vector3(0.f, -180.f, 0.f)));
            if (PlayerManager* pm = PlayerManager::instance())
                pm->RotatePlayer(1.f, preview->transform(), -1.4f);
        }
        if (auto* checker = preview->GetComponent<MovableFurniture>()) {
            // Read once for the starting state, since the callback reports just later changes.
            isNotOverlapping = checker->isNotOverlapping();
            checker->onPlaceableChanged = [this](bool free) { isNotOverlapping = free; };
        }
    }
    // Only the preview shows while carrying; remember what was drawn to bring exactly that back.
    hiddenRenderers_.clear();
    std::vector<engine::MeshRenderer*> rs;
    piece->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(rs, true);
    for (auto* r : rs)
        if (r->enabled()) {
            r->setEnabled(false);
            hiddenRenderers_.emplace_back(r);
        }
    ActiveDeactive_PlaceableAreas(true, kitchen ? FurnitureAccessType::moveableStorage
                                                : FurnitureAccessType::moveableStorage_Customers);
    // The crosshair and button still reflect the aim that led to the lift; they are cleared now
    // and not a step later.
    SetCrosshair(false);
    ShowInteract(false);
    Show(placeButton, false);
}

void PlayerHands::SetPreviewLook(bool placeable) {
    // Without a preview there is nothing to tint. The colour goes on every renderer below it,
    // including inactive ones, so no part keeps a stale look.
    engine::GameObject* preview = movableStorageCarriedClone.get();
    if (!preview) return;
    std::vector<engine::MeshRenderer*> rs;
    preview->GetComponentsInChildren<engine::MeshRenderer>(rs, true);
    for (auto* r : rs)
        r->material.color = placeable ? material_Placeable : material_NotPlaceable;
}

// Runs each physics step in place of ordinary aiming: moves the preview to the aimed point, tints
// it and offers the place button when the spot is allowed.
void PlayerHands::UpdatePreview() {
    engine::GameObject* preview = movableStorageCarriedClone.get();
    if (!preview || !carriedFurniture_) {
        // The piece or its preview went away under the hands: a piece still held goes back to where
        // it stood, and the hands are empty again.
        if (MovableFurniture* piece = carriedFurniture_.get(); piece && piece->carried())
            piece->CancelPlacement();
        FinishFurnitureMove();
        return;
    }
    engine::Vector3 origin, dir;
    if (!ViewRay(origin, dir)) return;
    const bool kitchen = isCarryingItem_MoveableStorage;
    const int mask =
        kitchen ? layersToInteract_CarryingMovableStorage : layersToInteract_CarryingMovableStorage_Customers;
    const char* areaTag = kitchen ? "PlaceableArea" : "PlaceableArea_Customers";
    const float reach = static_cast<float>(raycastDistance_MovableStorage);
    // From here hit serves placement; hasHit_ is cleared again before each return below, so
    // UpdateOutline does not hover the floor.
    hasHit_ = AimTarget::FirstHit(origin, dir, reach, mask, layersToBlockAim, hit);
    SetCrosshair(false);
    ShowInteract(false);
    if (auto* checker = preview->GetComponent<MovableFurniture>())
        isNotOverlapping = checker->isNotOverlapping();
    if (kitchen && TutorialManager::Pending(&TutorialManager::PlaceOven)) {
        // Pinned at its place: any surface in aim offers the place button.
        Show(placeButton, hasHit_);
        SetPreviewLook(hasHit_);
        hasHit_ = false;
        return;
    }
    TurnPreview();
    if (hasHit_) {
        // Two conditions must hold: the surface carries the tag for this kind of furniture, and
        // the preview overlaps nothing.
        isPlaceableArea = hit.gameObject() && hit.gameObject()->CompareTag(areaTag);
        const bool allowed = isPlaceableArea && isNotOverlapping;
        Show(placeButton, allowed);
        SetPreviewLook(allowed);
        // The preview follows the aim even where it may not stand; the tint tells the two apart.
        preview->transform()->setPosition(hit.point);
    } else {
        isPlaceableArea = false;
        Show(placeButton, false);
        SetPreviewLook(false);
        // With nothing in reach the preview floats at the end of the ray: from (0, 1.6, 0) along
        // (0, 0, 1) with a reach of 4 it stands at (0, 1.6, 4).
        preview->transform()->setPosition(origin + dir * reach);
    }
    // Never around the eyes: a preview there would fill the view with its tint.
    if (PlayerManager* pm = PlayerManager::instance()) pm->KeepOutOfView(*preview);
    // The ray found nothing usable for the outline while carrying furniture.
    hasHit_ = false;
}

void PlayerHands::OnClick_RotateMovableStorage(float value) {
    // Keeps the sum under a full turn and its sign: 270 plus 90 gives 0, and -300 plus -90 gives
    // -30.
    previewTurn_ = std::fmod(previewTurn_ + value, 360.f);
    TurnPreview();
}

// Sets the whole rotation from the player's heading and previewTurn_. UpdatePreview calls it each
// step, so the preview keeps facing the player as they turn.
void PlayerHands::TurnPreview() {
    engine::GameObject* preview = movableStorageCarriedClone.get();
    PlayerManager* pm = PlayerManager::instance();
    if (!preview || !pm) return;
    // The tutorial's first oven keeps the turn of its place.
    if (isCarryingItem_MoveableStorage && TutorialManager::Pending(&TutorialManager::PlaceOven)) return;
    // A piece's front is its -Z: with the player's heading it looks back at the player.
    const engine::Vector3 f = pm->transform()->forward();
    // Heading around the vertical axis in degrees: forward (0, 0, 1) gives 0 and (1, 0, 0) gives
    // 90. With a chosen turn of 45 the latter preview stands at 135.
    const float heading = glm::degrees(std::atan2(f.x, f.z));
    preview->transform()->setRotation(engine::math::Euler(engine::Vector3(0.f, heading + previewTurn_, 0.f)));
}

void PlayerHands::OnClick_PlaceMovableStorage() {
    MovableFurniture* piece = carriedFurniture_.get();
    engine::GameObject* preview = movableStorageCarriedClone.get();
    if (!piece || !preview) return;
    // Asked now because FinishFurnitureMove clears the carry flag this depends on.
    const bool tutorialOven =
        isCarryingItem_MoveableStorage && TutorialManager::Pending(&TutorialManager::PlaceOven);
    // The pose is copied out before FinishFurnitureMove destroys the preview.
    const engine::Vector3 target = preview->transform()->position();
    const engine::Vector3 euler = MovableFurniture::PositiveAngles(preview->transform()->eulerAngles());
    engine::Transform* t = piece->transform();
    // The pose in the hands, kept because SetDown moves the piece; it is the starting point of the
    // slide below.
    const engine::Vector3 fromPos = t->position();
    const engine::Quaternion fromRot = t->rotation();
    // The box the furniture came from is taken out of the data before the piece is set down, and
    // the reference is cleared so the next move does not remove it again.
    if (engine::GameObject* box = FurnitureBox.get()) {
        if (removeFurnitureBoxFromData) removeFurnitureBoxFromData(box);
        FurnitureBox.reset();
    }
    // Registered and saved at its new pose first; the move that follows is only how it looks.
    piece->SetDown(target, euler);
    FinishFurnitureMove();
    // Goes back to the pose in the hands, so the tween has a way to travel; without this the piece
    // would jump straight to its place.
    t->SetPositionAndRotation(fromPos, fromRot);
    engine::Tween::Move(t, target, kSetDownSeconds);
    engine::Tween::Rotate(t, engine::math::Euler(euler), kSetDownSeconds);
    engine::Haptics::Play(engine::HapticKind::LightImpact);
    if (tutorialOven) TutorialManager::OnOvenPlaced(piece->GetComponent<BakingOven>());
}

void PlayerHands::OnClick_CancelPlaceMovableStorage() {
    MovableFurniture* piece = carriedFurniture_.get();
    if (!piece) return;
    // Cancelling uses up the box just as placing does.
    if (engine::GameObject* box = FurnitureBox.get()) {
        if (removeFurnitureBoxFromData) removeFurnitureBoxFromData(box);
        FurnitureBox.reset();
    }
    piece->CancelPlacement();
    FinishFurnitureMove();
}

// Common end of placing, cancelling and losing the preview. It does not move the piece, so SetDown
// or CancelPlacement has to come before it.
void PlayerHands::FinishFurnitureMove() {
    // Read before SetPlayerCarryItem clears the flag; read afterwards, it would pick the customer
    // list and leave the kitchen areas outlined.
    const bool kitchen = isCarryingItem_MoveableStorage;
    // Brings back exactly the renderers PickUpFurniture switched off, skipping those destroyed in
    // the meantime.
    for (auto& r : hiddenRenderers_)
        if (r) r->setEnabled(true);
    hiddenRenderers_.clear();
    if (engine::GameObject* preview = movableStorageCarriedClone.get()) engine::Destroy(preview);
    movableStorageCarriedClone.reset();
    carriedFurniture_.reset();
    SetPlayerCarryItem(false, false, false, false, false, nullptr);
    // Needed because the null passed just above leaves the old object in place.
    carriedItemTransform.reset();
    ActiveDeactive_PlaceableAreas(false, kitchen ? FurnitureAccessType::moveableStorage
                                                 : FurnitureAccessType::moveableStorage_Customers);
    Show(placeButton, false);
    isPlaceableArea = false;
}
