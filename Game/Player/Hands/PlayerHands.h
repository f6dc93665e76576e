#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Foundation/FurnitureAccessType.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/IngredientTypes.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Storage/MovableFurniture.h"
#include <functional>
#include <vector>

namespace engine {
class Button;
class MeshRenderer;
class Image;
class Outline;
class Text;
class Transform;
} // namespace engine
class IInteractable;
class MovableFurniture;

// The player's hands: what the crosshair aims at, what the hands carry, the interaction buttons,
// taps and hold-to-pick-up, and carrying a piece of furniture with its placement preview.
class PlayerHands : public engine::Component {
public:
    static constexpr float touchThreshold = 10.f; // pixels a tap may move and still count

    // The scene's hands; looked up in the scene when asked before they woke.
    static PlayerHands* instance();

    // Buttons and widgets.
    engine::Ref<engine::Button> interactButton;
    engine::Ref<engine::Image> interactButton_Outline;
    engine::Ref<engine::Button> throwButton;
    engine::Ref<engine::Button> placeButton;
    engine::Ref<engine::Button> cancelPlaceButton;
    engine::Ref<engine::Button> rotateLeftButton;
    engine::Ref<engine::Button> rotateRightButton;
    engine::Ref<engine::Button> openItemsContainerButton;
    engine::Ref<engine::Button> closeItemsContainerButton;
    engine::Ref<engine::Image> crosshairImage;
    engine::Vector4 crosshairNormalColor{1.f, 1.f, 1.f, 0.9f};
    engine::Vector4 crosshairHighlightedColor{0.f, 1.f, 0.f, 1.f};
    engine::Ref<engine::Image> fillCircleImage;
    engine::Ref<engine::Button> easterEggButton;
    engine::Ref<engine::Button> exitButton; // leaves a station view
    int easterEgg_LayerMask = 0;
    float rotateLeftAngle = -45.f;
    float rotateRightAngle = 45.f;

    // Ray reach, scene units.
    int raycastDistance = 3;
    int raycastDistance_MovableStorage = 6;

    // Layer masks, one per carry state.
    int layersToInteract_EmptyHand = 0;
    int layersToInteract_CarryingContainer = 0;
    int layersToInteract_CarryingPizzaContainer = 0;
    int layersToInteract_CarryingMovableStorage = 0;
    int layersToInteract_CarryingMovableStorage_Customers = 0;
    int layersToInteract_TrashItem = 0;
    int layerMaskForTouchInteraction = 0;
    // What stops every aim ray (walls, furniture bodies, closed backs); unset: every layer but the
    // player, what the hands hold, placement previews and customers.
    int layersToBlockAim = 0;

    // Hold-to-pick-up.
    int storagePickupTime = 1;
    float delayDurationInFillCircle = 0.3f;
    bool isDelayed = true;
    float delaytimer = 0.f;
    bool interactButtonPointerStatus = false;
    bool isInteractButtonDown = false;

    // Auto-repeat.
    float incrementInterval = 0.15f;
    bool isButtonHeld_Increment = false;

    // Carry state.
    bool isCarryingItem = false;
    bool isCarryingItem_Container = false;
    bool isCarryingItem_PizzaContainer = false;
    bool isCarryingItem_MoveableStorage = false;
    bool isCarryingItem_MoveableStorage_Customers = false;
    bool isCarryingItem_GarbageTray = false;
    engine::Ref<engine::GameObject> carriedItemTransform;
    bool isItemsContainerOpenable = false;
    bool currentItemsContainerOpenStatus = false;

    // Carry points.
    engine::Ref<engine::GameObject> itemsContainerCarryPosition;
    engine::Ref<engine::GameObject> furnitureContainerCarryPosition;
    engine::Ref<engine::GameObject> trashTrayContainerCarryPosition;
    engine::Ref<engine::GameObject> movableStorageCarryPosition;
    engine::Ref<engine::GameObject> pizzaContainerCarryPosition;

    // Pizza stack: the slots (their number is the carry limit), the carried boxes bottom first.
    std::vector<engine::Ref<engine::GameObject>> pizzaCarryPositionsArray;
    std::vector<engine::Ref<engine::GameObject>> pizzaContainers_Carried;
    int pizzaCarryPositionIndex = 0;
    PizzaTypes carriedPizzaType = PizzaTypes::None;

    // What the hands offer to storage.
    ShelfTypes PlacementType = ShelfTypes::None;
    ShelfTypes CurrentSelectedItem = ShelfTypes::None;

    // Aim.
    engine::RaycastHit hit;
    engine::Ref<engine::Component> currentInteractable;
    engine::Ref<engine::Component> currentInteractable_Outline;
    engine::Ref<engine::Component> touchBeganInteractable;
    engine::Vector2 touchStartPos{0.f};

    // Hover panel.
    engine::Ref<engine::GameObject> onHoverInformationObject;
    engine::Ref<engine::Image> onHoverInformation_Image;
    engine::Ref<engine::Text> onHoverInformation_Name;
    engine::Ref<engine::Text> onHoverInformation_Amount;

    // Furniture preview.
    engine::Ref<engine::GameObject> movableStorageCarriedClone;
    engine::Vector4 material_Placeable{0.2f, 0.9f, 0.3f, 0.55f};
    engine::Vector4 material_NotPlaceable{0.95f, 0.2f, 0.15f, 0.55f};
    bool isPlaceableArea = false;
    bool isNotOverlapping = true;
    std::vector<engine::Ref<engine::Outline>> Outline_PlaceableAreas;
    std::vector<engine::Ref<engine::Outline>> Outline_PlaceableAreas_Customers;

    // The opened delivery box whose furniture is being placed; empty otherwise.
    static inline engine::Ref<engine::GameObject> FurnitureBox;
    // Removes a box from the saved deliveries once its furniture stands; the boxes install it.
    static inline std::function<void(engine::GameObject*)> removeFurnitureBoxFromData;
    // Opens an oven's pizza menu; the ovens install it.
    static inline std::function<void(engine::GameObject*)> openOvenPizzaMenu;
    // Flags a thrown pizza box so that its resting pose is saved; the pizza boxes install it.
    static inline std::function<void(engine::GameObject*)> onPizzaThrown;
    static constexpr float kPizzaThrowForward = 350.f;
    static constexpr float kPizzaThrowUp = 200.f;

    // Sets the carry state (a given transform becomes the carried one; null keeps the old) and the buttons.
    void SetPlayerCarryItem(bool isCarrying, bool isCarryingContainer, bool isCarryingMovableStorage,
                            bool isCarryingMovableStorage_Customers, bool isCarryingPizzaContainer,
                            engine::GameObject* carryItemTransform);
    void SetItemsContainerOpenStatus(bool isContainerOpenable, bool currentContainerOpenStatus);
    // Crosshair normal; interact, place and box buttons hidden.
    void ResetInteraction();
    // A station took the view over: the hands offer nothing and let go of aim, hover and holds; the
    // exit button shows unless the station brings its own exit. Leaving brings the carry state's
    // buttons back.
    void EnterStationView(bool stationHasOwnExit);
    void LeaveStationView();
    bool inStationView() const { return inStationView_; }
    // Appends a pizza box to the stack when a slot is free; false when the stack is full.
    bool ManageCarriedPizzas(engine::GameObject* pizzaContainer, PizzaTypes type);
    bool stackFull() const;
    // Takes the top pizza off the carried stack; the hands empty with the last one.
    engine::GameObject* TakeTopPizza();
    // Drops the whole stack with a push, bottom first, and empties the hands.
    void ThrowAllCarriedPizzas();

    // Shows what the aimed item is: its picture, name (the kind's name for furniture, pizzas and side
    // orders) and amount.
    void Show_OnHoverInformation(const std::string& sprite, ItemType itemType, IngredientTypes ingredientType,
                                 SideOrderTypes sideOrderType, FurnitureType furnitureType,
                                 PizzaTypes pizzaType, int amount, ShelfTypes shelfTypes);
    void Hide_OnHoverInformation();

    // Picks up a piece of furniture into the hands with its placement preview.
    void PickUpFurniture(MovableFurniture* piece);
    void ActiveDeactive_PlaceableAreas(bool status, FurnitureAccessType furnitureAccessType);
    // Carries a copy of a leftover tray at the tray carry point; the tray itself stays until cleared.
    engine::GameObject* CloneGarbageTray(engine::GameObject* tray);
    void OnClick_EasterEggButton();
    MovableFurniture* carriedFurniture() const { return carriedFurniture_.get(); }

    // On-screen controls.
    void OnClick_InteractButton();
    void OnPointerDown_InteractButton();
    void OnPointerUp_InteractButton();
    void OnPointerDown_Increment();
    void OnPointerUp_Increment();
    void OnClick_ExitButton();
    void OnClick_ThrowButton();
    void OnClick_OpenContainerButton();
    void OnClick_CloseContainerButton();
    void OnClick_PlaceMovableStorage();
    void OnClick_CancelPlaceMovableStorage();
    void OnClick_RotateMovableStorage(float rotateValue);

    // The layers the aim ray can use in the current carry state.
    int CarryMask() const;
    bool crosshairHighlighted() const;
    // Ring fill of the hold, 0..1.
    float holdFill() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void Aim();
    void AimEmptyHands(bool hasHit);
    void AimPizzas(bool hasHit);
    void UpdatePreview();
    void UpdateOutline();
    void UpdateHold(float dt);
    void AimEasterEgg();
    void UpdateTaps();
    void EndHold();
    void ButtonAction();
    engine::Routine Increment();
    void FinishFurnitureMove();
    void SetCrosshair(bool highlighted);
    void ShowInteract(bool show);
    void SetPreviewLook(bool placeable);
    void WireButtons();
    void InstallHoverFeedback();
    bool ViewRay(engine::Vector3& origin, engine::Vector3& dir) const;
    bool ScreenRay(const engine::Vector2& point, engine::Vector3& origin, engine::Vector3& dir) const;
    // Faces the preview's front to the player, turned by the rotate buttons' sum.
    void TurnPreview();

    static inline engine::Ref<PlayerHands> instance_;
    engine::Ref<MovableFurniture> carriedFurniture_;
    engine::Ref<engine::GameObject> easterEggTarget_;
    std::vector<engine::Ref<engine::MeshRenderer>> hiddenRenderers_;
    engine::Ref<engine::GameObject> carryRoot_; // object the hands follow (the player's camera)
    engine::Coroutine increment_;
    bool highlighted_ = false;
    bool hasHit_ = false;
    // The finger a tap follows; -2 when none.
    int tapFinger_ = -2;
    bool touchHold_ = false;
    bool inStationView_ = false;
    float previewTurn_ = 0.f; // degrees the rotate buttons added since the pick-up
    engine::Connections buttons_;
};
