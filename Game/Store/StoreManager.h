#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Template.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/IngredientTypes.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/SideOrderTypes.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class ScrollView;
class Text;
} // namespace engine
class CartItemUIReferences;
class FurnitureUIReferences;
class GrowthUIReferences;
class ItemInformation;
class LicenseUIReferences;
class SideOrderUIReferences;
struct BoxItemX;

// The shop computer's store: catalogue rows, the cart, checkout, the delivery queue counted down in
// the HUD, and the cardboard boxes that deliveries leave at the delivery points.
class ShopComputer;

class StoreManager : public engine::Component {
public:
    // The live store; looked up in the scene when used before it woke.
    static StoreManager* instance();
    // Entry index of the last box the store made (-1: none yet).
    static inline int BoxIndex = -1;

    // Panels and sections.
    engine::Ref<engine::GameObject> storePanel, storeSection, manageSection, ServicesSection;
    engine::Ref<engine::Button> storeSectionBtn;
    engine::Ref<engine::ScrollView> ingredientScrollView, furnitureScrollView, licenseScrollView,
        growthScrollView;
    engine::Ref<engine::GameObject> ingredientContainer, furnitureContainer, licenseContainer,
        growthContainer;
    // Cart.
    engine::Ref<engine::GameObject> cartItemContainer, cartEmpty_Hint;
    engine::Ref<engine::Text> cartTotalPrice_Text;
    std::vector<engine::Ref<CartItemUIReferences>> cartItemUIReferencesList;
    float cartTotalPrice = 0.f;
    // Catalogue rows.
    std::vector<engine::Ref<SideOrderUIReferences>> sideOrderUIReferencesList_Instantiated;
    std::vector<engine::Ref<FurnitureUIReferences>> furnitureUIReferencesList_Instantiated;
    std::vector<FurnitureType> furnitureUI;
    // Licence and growth rows, in catalogue order.
    std::vector<engine::Ref<LicenseUIReferences>> licenseUIReferencesList_Instantiated;
    std::vector<engine::Ref<GrowthUIReferences>> growthUIReferencesList_Instantiated;
    // One object per growth stage of the shop floor, in order; the current stage's is active.
    std::vector<engine::Ref<engine::GameObject>> sectionAreasArray;
    // Delivery HUD and countdown.
    engine::Ref<engine::GameObject> deliveryUI, deliveryQueueUI, storeButton;
    engine::Ref<engine::Text> deliveryQueueCount_Text, timerText;
    // Seconds; a double, so a countdown of days still moves by a frame's time.
    double timeRemaining = 0.0;
    bool timerRunning = false;
    int currentStoreDeliverySpeed = 1;
    // Energy the delivery HUD's speed-up button costs.
    int storeBoostEnergy = 5;
    // Boxes.
    std::vector<engine::Ref<engine::GameObject>> itemsSpawnPositions;
    int itemsSpawnPositionIndex = 0;
    std::vector<engine::Ref<ItemInformation>> InstantiatedBoxes;
    // Flags.
    bool openThroughUIButton = false;
    bool isScrollingProduct = false;
    bool isScrollingFurniture = false;
    bool onEnergyWait = false;

    // Seams for the store hints: the screen opened or was left, a section or list was shown.
    engine::Event<> onStoreOpened;
    engine::Event<> onStoreLeft;
    engine::Event<std::string> onListShown;

    // Cart.
    void AddItemToCartSideOrder(IngredientTypes ingredientType, SideOrderTypes sideOrderType,
                                FurnitureType furnitureType, int itemAmount, ItemType cartItemType,
                                const std::string& itemSprite);
    void AddItemToCartFurniture(IngredientTypes ingredientType, SideOrderTypes sideOrderType,
                                FurnitureType furnitureType, int itemAmount, ItemType cartItemType,
                                const std::string& itemSprite);
    void RemoveItemFromCart(ItemType cartItemType, IngredientTypes ingredientType,
                            SideOrderTypes sideOrderType, FurnitureType furnitureType);
    void UpdateCartTotalAmount();
    int64_t cartTotalCents() const { return cartTotalCents_; }

    // Store-panel buttons.
    void OnClick_BuyCartButton();
    void OnClick_ClearCartButton();
    void OnClick_StoreSectionButton();
    void OnClick_ManageSectionButton();
    void OnClick_ServicesSectionButton();
    void OnClick_ProductsButtion();
    void OnClick_FurnitureButton();
    void OnClick_LicenseButton();
    void OnClick_GrowthButton();
    void OnClick_ExitStoreButton();
    void OnClick_OpenStoreButton();
    void OnClick_CloseStoreButton();
    void OnClickStoreBoost_Energy(int requiredEnegry);
    void OnClickStoreSpeedupReward();

    // Called by the computer, the HUD, licences and the time-away catch-up.
    void OpenStorePanel();
    // The computer's camera move, then the store panel; leaving hides the panel, then moves back.
    void OpenFromComputer(ShopComputer* computer);
    void LeaveComputer();
    void RefreshCompleteUI();
    // Rows and cart lines re-read their language-dependent texts.
    void RefreshTexts();
    void GenerateFurnitureUI();
    void CheckItemsDeliveryManagement();
    bool isStoreOpen() const;
    // A countdown is running and no delivery is being unpacked: only then can it be sped up.
    bool CountdownRunning() const;
    bool isUnpacking() const { return unpacking_; }
    // Writes the head delivery's remaining time and saves the queue.
    void SaveDeliveryProgress();
    // A box left the world (binned or opened into furniture).
    void ForgetBox(const ItemInformation* box);

    static std::string ToastLangCash();
    static std::string ToastLangEnergy();
    static std::string ToastLangAdCart();
    static std::string ToastLangBoxEmpty();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    // Seconds of countdown between two saves of its progress.
    static constexpr double kProgressSaveStep = 5.0;

private:
    engine::Ref<ShopComputer> computer_; // the computer the store was opened from
    bool computerMoving_ = false;        // the view is on its way to or from the computer
    void AddToCart(IngredientTypes ing, SideOrderTypes side, FurnitureType fur, int amount, ItemType type,
                   const std::string& sprite);
    CartItemUIReferences* FindLine(ItemType type, SideOrderTypes side, FurnitureType fur) const;
    void ClearCart();
    void LayoutCart();
    void BuildSideOrderRows();
    void FindSpawnPoints();
    void RestoreBoxes();
    // Makes the box of entry `entryIndex`; null when its kind has no box.
    engine::GameObject* SpawnBox(int entryIndex, bool delivered);
    void NextSpawnPoint(engine::Vector3& pos, engine::Vector3& euler) const;
    void ItemsDeliveryManagement();
    void StartCountdown(double seconds);
    void RefreshTimerText();
    void GrantSpeedup();
    void ShowSection(int which);
    void ShowList(engine::ScrollView* show, engine::ScrollView* hide, const char* name);
    void Peek(engine::ScrollView* list, bool& flag);
    void SetHudScale(float s);
    void BindButtons();
    engine::Routine Countdown();
    engine::Routine Unpack();
    engine::Routine EnergyBoost(int cost);
    engine::Routine PeekRoutine(engine::Ref<engine::ScrollView> list, bool* flag);

    static inline engine::Ref<StoreManager> instance_;
    engine::TemplatePtr cartTemplate_, sideOrderTemplate_, furnitureTemplate_, licenseTemplate_,
        growthTemplate_;
    // Handler name -> button, from the "buttons" field.
    std::map<std::string, engine::Ref<engine::Button>> buttons_;
    engine::Vector4 selectedTabColour_{192 / 255.f, 70 / 255.f, 42 / 255.f, 1.f};
    engine::Vector4 plainTabColour_{122 / 255.f, 90 / 255.f, 72 / 255.f, 1.f};
    engine::Vector4 selectedSectionColour_{43 / 255.f, 29 / 255.f, 22 / 255.f, 1.f};
    engine::Vector4 plainSectionColour_{122 / 255.f, 58 / 255.f, 34 / 255.f, 1.f};
    engine::Coroutine countdown_, unpack_;
    int64_t cartTotalCents_ = 0;
    bool unpacking_ = false;
    double lastSavedRemaining_ = 0.0;
    engine::Connections appEvents_, buttonClicks_;
};
