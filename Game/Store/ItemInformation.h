#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/FurnitureAccessType.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/IngredientTypes.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include <string>
#include <vector>

struct BoxItemX;
class TransformGroup;

// What a delivered box holds and which entry of DeliverableData.AvailableBoxes is its own.
class ItemInformation : public engine::Component {
public:
    // The box's own entry; -1 until the store gives it one.
    int BoxIndex = -1;
    int remainingAmount = 1;
    ItemType selectedItemType = ItemType::SideOrder;
    IngredientTypes selectedIngredientType = IngredientTypes::None;
    SideOrderTypes selectedSideOrderType = SideOrderTypes::None;
    FurnitureType selectedFurnitureType = FurnitureType::None;
    FurnitureAccessType selectedFurnitureAccessType = FurnitureAccessType::moveableStorage;
    std::string selectedSprite;
    // Where the contents are stored (a side order's shelf kind).
    ShelfTypes furnitureType = ShelfTypes::None;
    std::vector<engine::Ref<engine::GameObject>> instantiatedItems;

    // Takes `entryIndex` (the entry the store has just appended or restored) as the box's own and,
    // for a side-order box, lays out its pieces. A bad index is logged and leaves the box unsaved.
    void GenerateBoxItems(int entryIndex);
    void PlaceSideOrders();
    // One piece has left the box: its own entry's count drops and the record is saved.
    void RemoveItemFromData();

    // The box's own entry, or null when it has none.
    BoxItemX* Entry() const;
    // The piece placement takes next (the last one laid out), or null: a box can keep a count while
    // showing no pieces (no layout for its pack size).
    engine::GameObject* PeekPiece() const;
    // Hands the next piece out of the box and counts it off the entry; null (nothing changes) when
    // the box shows none.
    engine::GameObject* TakePiece();

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void PruneDeadPieces();
};
