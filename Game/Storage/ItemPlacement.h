#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Storage/CarriedSelection.h"
#include "Game/Storage/PortionPointGroup.h"
#include <functional>
#include <vector>

class Storage_Shelfs;
class MovableStorage;
class MovableStorage_Customers;
class SideOrderObject;
class PricePlate;
struct PizzaInfo;
struct SideOrderInfo;
struct PizzaStorage;
struct FridgePortion;

// One portion (shelf level) of a piece of storage furniture: its display points per pack size, the
// furniture and level it belongs to, and the can-place checks against the portion's saved record.
class ItemPlacement : public engine::Component {
public:
    static constexpr int kPizzaLimit = 8;

    ShelfTypes PlacementType = ShelfTypes::None;
    engine::Ref<engine::GameObject> pricePlateScript; // shown while the portion holds items
    std::vector<PortionPointGroup> pointGroups;
    ItemType selectedItemType = ItemType::Null;
    std::vector<engine::Ref<SideOrderObject>> SideOrders;
    // Level area the generated layouts spread over (width along X, depth along Z), centred on the portion.
    engine::Vector2 area{1.2f, 0.5f};

    // What the player carries; the hands install it. Unset: nothing is carried.
    static inline std::function<CarriedSelection()> carriedSelection;
    // Puts the carried item into the portion; the hands install it. Unset: logged, nothing happens.
    static inline std::function<void(ItemPlacement&)> placeCarriedItem;
    static CarriedSelection CurrentSelection();

    // The point array of the first group of that size; empty when the portion has none.
    std::vector<engine::Transform*> GetPointsForPizza(StorageLimit limit);
    std::vector<engine::Transform*> GetPointsForItem(StorageLimit limit);

    // Shows the price plate, set up for the pizza, else the side order; with neither, only shows it.
    void EnablePricePlate(const PizzaInfo* pizzaInfo, const SideOrderInfo* sideOrderInfo);
    void DisablePricePlate();
    bool pricePlateShown() const { return pricePlateShown_; }
    // The portion's plate; a portion without an authored one gets the plate template at its front edge.
    PricePlate* pricePlate();

    // Puts the carried item into this portion (through placeCarriedItem).
    void CheckItem();
    bool AbleToPlacePizza(const CarriedSelection& carried);
    bool AbleToPlaceSideOrderHeatedRack(const CarriedSelection& carried);
    bool AbleToPlaceSideOrder(const CarriedSelection& carried);
    bool AbleToPlaceIngredient(bool) { return false; }
    bool AbleToPlacePizza() { return AbleToPlacePizza(CurrentSelection()); }
    bool AbleToPlaceSideOrderHeatedRack() { return AbleToPlaceSideOrderHeatedRack(CurrentSelection()); }
    bool AbleToPlaceSideOrder() { return AbleToPlaceSideOrder(CurrentSelection()); }

    void SetPizzaStorage(MovableStorage_Customers* ms, int portion);
    void SetItemStorage(MovableStorage* ms, int portion);
    MovableStorage_Customers* GetPizzaStorage() const;
    MovableStorage* GetItemStorage() const;
    int GetPortionIndex() const { return portionIndex_; }
    Storage_Shelfs* Storage() const;

    // This portion's entry in the heated-racks / refrigerators record; null without one.
    PizzaStorage* HeatedRackPortion() const;
    FridgePortion* FridgePortionEntry() const;
    // The storage's portion holds no object.
    bool PortionEmpty() const;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    // Adds a generated layout for every pack size the portion has no authored group for.
    void BuildPointGroups();
    void CreatePricePlate();
    int FurnitureIndex() const;

    bool groupsBuilt_ = false;
    bool pricePlateShown_ = false;
    engine::Ref<MovableStorage_Customers> pizzaStorage_;
    engine::Ref<MovableStorage> itemStorage_;
    int portionIndex_ = -1;
};
