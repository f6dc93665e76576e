/*
 * Connects what the player carries with the storage levels that can take it. Install hands two
 * functions to ItemPlacement: Selection describes the carried item, and Place puts one pizza or
 * one side-order piece on a level. Both kinds go the same way: the saved record must accept the
 * item first, then the object leaves the hands or box, joins the level's list, flies to its
 * display point, and the price plate, sound and tutorial follow. A refusal therefore leaves hands,
 * box and shelf as they were.
 */
#include "Game/Player/Hands/CarriedItemPlacement.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/Messages/PlacementMessages.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Storage/SideOrderObject.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "Game/Store/ItemInformation.h"

namespace {

// Null unless the hands say they hold a container and its transform is set; the component itself
// can also be absent, so callers test the result.
ItemInformation* CarriedBox(PlayerHands* hands) {
    if (!hands || !hands->isCarryingItem_Container || !hands->carriedItemTransform) return nullptr;
    return hands->carriedItemTransform->GetComponent<ItemInformation>();
}

void RefusePlacement(const std::string& text) {
    if (UIManager* ui = UIManager::instance())
        ui->Refuse(text);
    else
        engine::Debug::Log("Refused: " + text);
}

// Kinds outside this list give null, and Place then refuses without a message.
const char* StorageHint(ShelfTypes t) {
    switch (t) {
    case ShelfTypes::Rack:
        return " DRY RACK";
    case ShelfTypes::Freezer:
        return " DEEP FREEZER";
    case ShelfTypes::Fridge:
        return " FRIDGE";
    case ShelfTypes::HeatedRack:
        return " DISPLAY RACK";
    default:
        return nullptr;
    }
}

CarriedSelection Selection() {
    CarriedSelection s;
    PlayerHands* hands = PlayerHands::instance();
    // Without hands the default selection is returned, which reads as carrying nothing of use.
    if (!hands) return s;
    s.PlacementType = hands->PlacementType;
    if (ItemInformation* box = CarriedBox(hands); box && box->selectedItemType == ItemType::SideOrder) {
        GameDataManager* gdm = GameDataManager::instance();
        const SideOrderInfo* info = gdm ? gdm->GetSideOrderInfo(box->selectedSideOrderType) : nullptr;
        // A box counts only when its number and its contents agree: some amount left and a piece
        // that can be taken. A side order without an info entry still fills in its type, but its
        // item type stays Null.
        s.carriesBox = box->remainingAmount > 0 && box->PeekPiece() != nullptr;
        s.sideOrder = box->selectedSideOrderType;
        s.sideOrderItemType = info ? info->itemType : ItemType::Null;
        if (info) s.piecesPerPack = info->PiecesPerPack;
    }
    // The flag alone is not enough; an empty stack is not reported as a pizza.
    if (hands->isCarryingItem_PizzaContainer && !hands->pizzaContainers_Carried.empty()) {
        s.carriesPizza = true;
        s.pizza = hands->carriedPizzaType;
    }
    return s;
}

// 0.45 s onto the point, arcing up to 0.5 above the straight path at half time.
void FlyTo(engine::GameObject* piece, engine::Transform* point) {
    engine::Transform* t = piece->transform();
    // The start is fixed here, but the target position is read again on each tick, so the piece
    // still lands correctly if the furniture moves during the flight.
    const engine::Vector3 from = t->position();
    engine::Ref<engine::GameObject> pointObject(point->gameObject());
    engine::Ref<engine::GameObject> self(piece);
    // Shared by the two lambdas, which go on running after this function has returned; a local
    // float would be gone by then.
    auto progress = std::make_shared<float>(0.f);
    engine::Tween::To([progress] { return *progress; },
                      [=](float k) {
                          *progress = k;
                          // Either object may be destroyed during the flight, and the references
                          // turn that into a skipped tick.
                          if (!self || !pointObject) return;
                          const engine::Vector3 to = pointObject->transform()->position();
                          // The lift is 0 at both ends: k of 0.25 gives 0.375, 0.5 gives 0.5, and
                          // 1 gives 0, so the arc never shifts the landing point.
                          const engine::Vector3 arc(0.f, 2.f * k * (1.f - k), 0.f);
                          self->transform()->setPosition(from + (to - from) * k + arc);
                      },
                      1.f, 0.45f)
        .SetEase(engine::Ease::Linear)
        .SetLink(piece);
    engine::Tween::Rotate(t, point->rotation(), 0.45f);
}

void Settle(engine::GameObject* item) {
    // A displayed item must neither fall nor catch rays or bodies, so its physics is switched off
    // before it is parented and flown.
    item->setLayer(0);
    if (auto* body = item->GetComponent<engine::Rigidbody>()) body->setIsKinematic(true);
    if (auto* col = item->GetComponent<engine::Collider>()) col->setEnabled(false);
}

// The top pizza of the carried stack onto a heated-rack level.
void PlacePizza(ItemPlacement& portion, PlayerHands& hands) {
    MovableStorage_Customers* furniture = portion.GetPizzaStorage();
    // The furniture's index selects its record in the saved list. An index of -1 or one past the
    // end means there is no record to fill, and nothing happens.
    const int index = furniture ? furniture->FurnitureIndex() : -1;
    auto& racks = HeatedRacksData::Instance().HeatedRacks;
    if (index < 0 || index >= static_cast<int>(racks.size()) || hands.pizzaContainers_Carried.empty()) return;
    // The kind and the stack size are read before TakeTopPizza changes the stack they describe.
    const PizzaTypes kind = hands.carriedPizzaType;
    const int level = portion.GetPortionIndex();
    const bool single = hands.pizzaContainers_Carried.size() == 1;
    // The record decides first: a refused pizza stays in the hands (the record shows its toast).
    if (!racks[static_cast<size_t>(index)].TryAddPizza(level, ItemPlacement::kPizzaLimit, ItemType::Pizza,
                                                       kind, false))
        return;
    bool firstShown = false;
    // The price popup waits for the last pizza of the stack, so it does not open while the player
    // still has more to place, and it is held back in the tutorial. Clearing and saving the flag
    // makes it a one-time event for each kind.
    if (single && !EconomyData::Instance().isTutorial)
        for (auto& price : EconomyData::Instance().Pizzas)
            if (price.Type == kind) {
                if (price.ShowPricePopup) {
                    price.ShowPricePopup = false;
                    firstShown = true;
                    EconomyData::Save();
                }
                break;
            }
    HeatedRacksData::Save();
    engine::GameObject* pizza = hands.TakeTopPizza();
    if (!pizza) return;
    Settle(pizza);
    if (auto* info = pizza->GetComponent<PizzaInformation>()) info->SetAsPlaced();
    Storage_Shelfs* shelves = portion.Storage();
    // Counted before the pizza is added, so the count is the index of the next free point: with
    // two pizzas there, slot is 2, the third point. Adding first would skip a point.
    const int slot = shelves ? shelves->Racks[static_cast<size_t>(level)].LiveCount() : 0;
    if (shelves) shelves->Racks[static_cast<size_t>(level)].Objects.emplace_back(pizza);
    portion.selectedItemType = ItemType::Pizza;
    const auto points = portion.GetPointsForPizza(StorageLimit::Eight);
    pizza->transform()->SetParent(portion.transform(), true);
    // A slot beyond the available points gets no flight, which also guards the index.
    if (slot < static_cast<int>(points.size())) FlyTo(pizza, points[static_cast<size_t>(slot)]);
    GameDataManager* gdm = GameDataManager::instance();
    portion.EnablePricePlate(gdm ? gdm->GetPizzaInfo(kind) : nullptr, nullptr);
    if (PricePlate* plate = firstShown ? portion.pricePlate() : nullptr) plate->OpenSoon();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::ItemPlaced);
    if (UIManager* ui = UIManager::instance()) ui->Haptic_LightImpact();
    // Tells the tutorial whether that was the last carried pizza, so it has to come after the
    // stack was reduced.
    TutorialManager::OnPizzaPlaced(hands.pizzaContainers_Carried.empty());
}

} // namespace

void CarriedItemPlacement::Install() {
    ItemPlacement::carriedSelection = Selection;
    ItemPlacement::placeCarriedItem = Place;
}

void CarriedItemPlacement::Place(ItemPlacement& portion) {
    PlayerHands* hands = PlayerHands::instance();
    if (!hands) return;
    // The carried item must belong in this kind of storage.
    if (hands->PlacementType == ShelfTypes::None || hands->PlacementType != portion.PlacementType) {
        if (const char* hint = StorageHint(hands->PlacementType))
            RefusePlacement(Messages::PlaceItemLocal(hint));
        return;
    }
    // A pizza stack is handled before boxes are looked at, so the checks below concern boxes
    // alone.
    if (hands->isCarryingItem_PizzaContainer) {
        PlacePizza(portion, *hands);
        return;
    }
    ItemInformation* box = CarriedBox(hands);
    if (!box) return;
    // The same test Selection uses for carriesBox, so the two agree on what an empty box is.
    if (box->remainingAmount <= 0 || !box->PeekPiece()) {
        RefusePlacement(Messages::ToastLangBoxEmpty());
        return;
    }
    if (box->selectedItemType != ItemType::SideOrder) return;
    GameDataManager* gdm = GameDataManager::instance();
    const SideOrderInfo* info = gdm ? gdm->GetSideOrderInfo(box->selectedSideOrderType) : nullptr;
    MovableStorage_Customers* furniture = portion.GetPizzaStorage();
    const int index = furniture ? furniture->FurnitureIndex() : -1;
    // A kind without an info entry or furniture without an index ends the attempt quietly, before
    // any record is touched.
    if (!info || index < 0) return;
    // The pack size doubles as the level's limit: a kind with 6 pieces per pack passes 6 to the
    // record.
    const int limit = static_cast<int>(info->PiecesPerPack);
    const int level = portion.GetPortionIndex();

    // The record decides first: a refused piece changes nothing (it shows its own toast).
    bool taken = false;
    // The kind's shelf type decides which saved list is asked; everything that is not a heated
    // rack goes to the refrigerators. An index past the end leaves taken false, which ends the
    // placement like a refusal.
    if (info->ShelfType == ShelfTypes::HeatedRack) {
        auto& racks = HeatedRacksData::Instance().HeatedRacks;
        if (index < static_cast<int>(racks.size()))
            taken = racks[static_cast<size_t>(index)].TryAddSideOrder(level, limit, info->itemType,
                                                                      box->selectedSideOrderType, false);
    } else {
        auto& fridges = RefrigeratorsData::Instance().Refrigerators;
        if (index < static_cast<int>(fridges.size()))
            taken = fridges[static_cast<size_t>(index)].TryAddItem(level, limit, box->selectedSideOrderType,
                                                                   false);
    }
    if (!taken) return;

    // Only once the piece fits: the kind's price plate opens by itself the first time it goes on display.
    const bool lastPiece = box->remainingAmount == 1;
    bool firstShown = false;
    if (lastPiece) {
        auto& eco = EconomyData::Instance();
        for (auto& price : eco.SideOrders)
            if (price.Type == box->selectedSideOrderType) {
                // As with pizzas, the flag is spent on first use and saved at once, so the plate
                // opens by itself one time for each kind.
                if (price.ShowPricePopup) {
                    price.ShowPricePopup = false;
                    firstShown = true;
                    EconomyData::Save();
                }
                break;
            }
    }
    // Both records are saved whichever of them took the piece.
    HeatedRacksData::Save();
    RefrigeratorsData::Save();

    engine::GameObject* piece = box->TakePiece(); // counts it off the box's own entry
    if (!piece) return;
    Settle(piece);
    Storage_Shelfs* shelves = portion.Storage();
    // The slot is the number of live pieces before this one joins, which makes it the index of the
    // next display point.
    const int slot = shelves ? shelves->Racks[static_cast<size_t>(level)].LiveCount() : 0;
    if (shelves) shelves->Racks[static_cast<size_t>(level)].Objects.emplace_back(piece);
    // Only pieces that carry the marker component enter the level's side-order list; the rack's
    // object list receives the piece either way.
    if (auto* marker = piece->GetComponent<SideOrderObject>()) portion.SideOrders.emplace_back(marker);
    portion.selectedItemType = ItemType::SideOrder;
    // The piece flies onto its display point.
    const auto points = portion.GetPointsForItem(info->PiecesPerPack);
    piece->transform()->SetParent(portion.transform(), true);
    if (slot < static_cast<int>(points.size())) FlyTo(piece, points[static_cast<size_t>(slot)]);
    portion.EnablePricePlate(nullptr, info);
    // A plate is looked up only on first display, and after EnablePricePlate has set it up for
    // this kind.
    if (PricePlate* plate = firstShown ? portion.pricePlate() : nullptr) plate->OpenSoon();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::ItemPlaced);
    if (UIManager* ui = UIManager::instance()) ui->Haptic_LightImpact();
    // Passes on whether the price plate was due to open, so the tutorial can tell this placement
    // from an ordinary one.
    TutorialManager::OnSideOrderPlaced(firstShown);
}
