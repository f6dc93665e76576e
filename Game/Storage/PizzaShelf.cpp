/*
 * Gives feedback for the shelf level the player aims at and passes a use of it on to its
 * ItemPlacement. Hovering colours the outline and the shared hover display by whether the carried
 * selection fits, then shows the stock. Interact lets the placement act first and works out colour
 * and stock from the result. The last colour applied stays in colour_, which is handed back in
 * when no rule decides a new one.
 */
#include "Game/Storage/PizzaShelf.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Render/Outline.h"
#include "Game/DataSaving/FridgePortion.h"
#include "Game/DataSaving/PizzaStorage.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Storage/ItemPlacement.h"

PIZZERIA_COMPONENT(PizzaShelf);

namespace {
engine::Vector4 PickTint(bool fits) {
    return fits ? HoverFeedback::Green : HoverFeedback::Red;
}

// A heated-rack portion that holds side orders is checked as one; otherwise as a pizza portion.
bool HeatedRackFits(ItemPlacement& p, const CarriedSelection& carried) {
    const PizzaStorage* saved = p.HeatedRackPortion();
    // The recorded type counts only while there is stock: a portion with a count of 0 is checked
    // for pizza even if SideOrder is still written in it.
    const bool sideOrders = saved && saved->ItemCount > 0 && saved->ItemType == ItemType::SideOrder;
    return sideOrders ? p.AbleToPlaceSideOrderHeatedRack(carried) : p.AbleToPlacePizza(carried);
}
} // namespace

void PizzaShelf::Awake() {
    // References that are already linked are kept; only missing ones are looked up on the same
    // object.
    if (!itemPlacement) itemPlacement = GetComponent<ItemPlacement>();
    if (!outline) outline = GetComponent<engine::Outline>();
    if (outline) outline->setEnabled(false);
}

void PizzaShelf::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "itemPlacement", path)) ctx.Link(itemPlacement, path);
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
}

engine::Vector4 PizzaShelf::HoverColour(const CarriedSelection& carried, engine::Vector4 current) const {
    ItemPlacement* p = itemPlacement.get();
    if (!p) return current;
    // The placement's own check runs only when the carried kind matches the level. A fridge
    // selection aimed at a heated rack skips it and ends up red.
    if (carried.PlacementType == p->PlacementType) {
        if (p->PlacementType == ShelfTypes::HeatedRack) return PickTint(HeatedRackFits(*p, carried));
        if (p->PlacementType == ShelfTypes::Fridge) return PickTint(p->AbleToPlaceSideOrder(carried));
        return current;
    }
    // A level without a kind can neither accept nor refuse, so it leaves the colour alone.
    return p->PlacementType != ShelfTypes::None ? HoverFeedback::Red : current;
}

engine::Vector4 PizzaShelf::OwnKindColour(engine::Vector4 current) const {
    ItemPlacement* p = itemPlacement.get();
    if (!p) return current;
    // Interact calls this after CheckItem, so the selection is read again here instead of being
    // passed in. Unlike HoverColour, the carried placement type is not compared first.
    CarriedSelection carried = ItemPlacement::CurrentSelection();
    if (p->PlacementType == ShelfTypes::HeatedRack) return PickTint(HeatedRackFits(*p, carried));
    if (p->PlacementType == ShelfTypes::Fridge) return PickTint(p->AbleToPlaceSideOrder(carried));
    return current;
}

void PizzaShelf::ApplyColour(const engine::Vector4& c) {
    colour_ = c;
    if (outline) outline->outlineColor = c;
    HoverFeedback::SetColour(c);
}

void PizzaShelf::ShowStock() const {
    ItemPlacement* p = itemPlacement.get();
    HoverItem item;
    if (p) {
        item.shelf = p->PlacementType;
        // The heated-rack entry is tried first, and the fridge entry only if that one is missing
        // or empty. If neither has stock, item keeps its default type, which decides below whether
        // the panel is hidden.
        if (const PizzaStorage* rack = p->HeatedRackPortion(); rack && rack->ItemCount > 0) {
            item.amount = rack->ItemCount;
            item.itemType = rack->ItemType;
            item.pizza = rack->Type;
            item.sideOrder = rack->sideOrderType;
        } else if (const FridgePortion* fridge = p->FridgePortionEntry(); fridge && fridge->ItemCount > 0) {
            item.amount = fridge->ItemCount;
            item.itemType = ItemType::SideOrder;
            item.sideOrder = fridge->sideOrderType;
        }
    }
    const GameDataManager* gdm = GameDataManager::instance();
    if (item.itemType == ItemType::Pizza) {
        // Without a data manager or item info only the sprite is left out; amount and kind are
        // still shown.
        if (const PizzaInfo* info = gdm ? gdm->GetPizzaInfo(item.pizza) : nullptr) item.sprite = info->Icon;
    } else if (item.itemType == ItemType::SideOrder) {
        if (const SideOrderInfo* info = gdm ? gdm->GetSideOrderInfo(item.sideOrder) : nullptr)
            item.sprite = info->Icon;
    } else {
        HoverFeedback::HideInformation();
        return;
    }
    HoverFeedback::ShowInformation(item);
}

void PizzaShelf::OnHoverEnter() {
    if (outline) outline->setEnabled(true);
    ApplyColour(HoverColour(ItemPlacement::CurrentSelection(), colour_));
    HoverFeedback::ShowButtonOutline(true);
    ShowStock();
}

void PizzaShelf::Interact() {
    // Must run before the two calls below, which read the stock and selection it may have changed.
    if (ItemPlacement* p = itemPlacement.get()) p->CheckItem();
    ApplyColour(OwnKindColour(colour_));
    ShowStock();
}

void PizzaShelf::OnHoverExit() {
    if (outline) outline->setEnabled(false);
    // Colour and button outline are shared by everything the player can aim at, so they are reset
    // here, while colour_ keeps this level's last value.
    HoverFeedback::SetColour(HoverFeedback::Green);
    HoverFeedback::ShowButtonOutline(false);
    HoverFeedback::HideInformation();
}
