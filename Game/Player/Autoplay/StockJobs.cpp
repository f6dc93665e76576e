/*
 * Keeps side-order stock and furniture supplied by acting through the player's own intents:
 * walking, aiming and pressing buttons. The static queries join the racks and fridges of the scene
 * with their saved records to tell what is low, where a piece fits and which delivered box to
 * take. Order buys through OpenStore and returns without waiting for the delivery; Unpack later
 * picks up a box and hands over to UnpackCarried, which bins it when empty. Objects can vanish
 * while a routine is suspended, so references are tested or fetched again after waits.
 */
#include "Game/Player/Autoplay/StockJobs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Game/DataSaving/BoxItemX.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/LicenseRule.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Foundation/SideOrderInfo.h"
#include "Game/Player/Autoplay/KitchenJobs.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/PricingJob.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/TrashBin.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"

namespace {

// Each level of a rack or fridge with its record: (level, kind held, count); `empty` is a free one.
struct Level {
    PizzaShelf* shelf;
    bool empty;
    // None when the record is not a side order: a level with 4 pieces of something else becomes
    // (None, 4), which is neither free nor a match for fries.
    SideOrderTypes kind;
    int count;
};

// Matches scene pieces to saved records in two stages: the storage's furniture index picks the
// record, then the placement's portion index picks the level inside it. A piece or level without a
// matching entry is left out rather than treated as free.
template <class Furniture, class Record>
void Collect(std::vector<Level>& out, const std::vector<engine::Ref<Furniture>>& pieces,
             const std::vector<Record>& records, ShelfTypes shelfType) {
    for (auto& piece : pieces) {
        if (!piece || !piece->storage()) continue;
        const int index = piece->storage()->FurnitureIndex();
        if (index < 0 || index >= static_cast<int>(records.size())) continue;
        std::vector<PizzaShelf*> levels;
        engine::GameObject* g = piece->gameObject();
        g->GetComponentsInChildren<PizzaShelf>(levels);
        for (PizzaShelf* level : levels) {
            if (!level->itemPlacement || level->itemPlacement->PlacementType != shelfType) continue;
            const int p = level->itemPlacement->GetPortionIndex();
            // Record types name their list of levels either Racks or Portions, so the member is
            // chosen at compile time; the lambda returns a reference and copies nothing.
            const auto& portions = [&]() -> const auto& {
                if constexpr (requires { records[0].Racks; })
                    return records[static_cast<size_t>(index)].Racks;
                else
                    return records[static_cast<size_t>(index)].Portions;
            }
            ();
            if (p < 0 || p >= static_cast<int>(portions.size())) continue;
            const auto& r = portions[static_cast<size_t>(p)];
            const bool sideOrder = [&] {
                if constexpr (requires { r.ItemType; })
                    return r.ItemType == ItemType::SideOrder;
                else
                    return true;
            }();
            out.push_back(
                {level, r.ItemCount == 0, sideOrder ? r.sideOrderType : SideOrderTypes::None, r.ItemCount});
        }
    }
}

// Gives the levels of the furniture the kind belongs in, whatever they hold now, so callers still
// filter by kind. Without an environment or an entry for the kind the list is empty, which reads
// as nothing on display and no room.
std::vector<Level> Levels(SideOrderTypes kind) {
    std::vector<Level> out;
    EnvInitializer* env = EnvInitializer::Instance();
    const SideOrderInfo* info =
        GameDataManager::instance() ? GameDataManager::instance()->GetSideOrderInfo(kind) : nullptr;
    if (!env || !info) return out;
    if (info->ShelfType == ShelfTypes::HeatedRack)
        Collect(out, env->HeatedRacks, HeatedRacksData::Instance().HeatedRacks, ShelfTypes::HeatedRack);
    else
        Collect(out, env->Refrigerators, RefrigeratorsData::Instance().Refrigerators, ShelfTypes::Fridge);
    return out;
}

SideOrderUIReferences* Row(SideOrderTypes kind) {
    StoreManager* store = StoreManager::instance();
    if (!store) return nullptr;
    for (auto& r : store->sideOrderUIReferencesList_Instantiated)
        if (r && r->sideOrderType == kind) return r.get();
    return nullptr;
}

FurnitureUIReferences* Row(FurnitureType kind) {
    StoreManager* store = StoreManager::instance();
    if (!store) return nullptr;
    for (auto& r : store->furnitureUIReferencesList_Instantiated)
        if (r && r->furnitureType == kind) return r.get();
    return nullptr;
}

} // namespace

int StockJobs::OnDisplay(SideOrderTypes kind) {
    int n = 0;
    for (const Level& l : Levels(kind))
        if (!l.empty && l.kind == kind) n += l.count;
    return n;
}

// Two passes, so a level already holding the kind is topped up before a free one is started. The
// answer holds for the moment only; UnpackCarried asks again for each piece because a level may
// have filled up.
PizzaShelf* StockJobs::LevelFor(SideOrderTypes kind, const PlayerIntents* in) {
    auto levels = Levels(kind);
    // Removed before free levels are counted, so a free level out of reach does not pass for the
    // one kept for the ovens.
    std::erase_if(levels, [&](const Level& l) { return in && in->Unreachable(l.shelf->gameObject()); });
    for (const Level& l : levels)
        if (!l.empty && l.kind == kind && l.count < PizzaStorage::kMaxItems) return l.shelf;
    // A free level, but never the last free heated-rack level: the ovens need room too.
    const SideOrderInfo* info =
        GameDataManager::instance() ? GameDataManager::instance()->GetSideOrderInfo(kind) : nullptr;
    // With one free heated-rack level, 1 > 1 fails and the result is null; with two, the first is
    // given. A fridge kind keeps 0, so a single free level is enough.
    const int keep = info && info->ShelfType == ShelfTypes::HeatedRack ? 1 : 0;
    int free = 0;
    for (const Level& l : levels)
        free += l.empty ? 1 : 0;
    for (const Level& l : levels)
        if (l.empty && free > keep) return l.shelf;
    return nullptr;
}

namespace {
// The first delivered box lying in the shop that `wanted` accepts, skipping those `in` could not reach
// lately.
template <class F> ItemsContainer* FirstBox(const PlayerIntents* in, F&& wanted) {
    engine::Scene* s = engine::SceneManager::activeScene();
    if (!s) return nullptr;
    for (auto* box : s->FindObjectsOfType<ItemsContainer>()) {
        const ItemInformation* info = box->ItemInformationScript.get();
        if (info && info->Entry() && !info->Entry()->isTrashed && box->gameObject()->activeInHierarchy() &&
            wanted(*info) && !(in && in->Unreachable(box->gameObject())))
            return box;
    }
    return nullptr;
}
} // namespace

// An emptied box has 0 remaining and no longer counts, so it is neither picked up by Unpack nor
// holds back a new order in ShouldOrder.
ItemsContainer* StockJobs::SideOrderBox(const PlayerIntents* in) {
    return FirstBox(in, [](const ItemInformation& info) {
        return info.selectedSideOrderType != SideOrderTypes::None && info.remainingAmount > 0;
    });
}

ItemsContainer* StockJobs::FurnitureBox(const PlayerIntents* in) {
    return FirstBox(
        in, [](const ItemInformation& info) { return info.selectedFurnitureType != FurnitureType::None; });
}

// The order of kStocked is the priority: when fries and cola are both low, fries come first. While
// that delivery is pending or its box still has pieces, ShouldOrder refuses cola as well.
SideOrderTypes StockJobs::KindToOrder(const PlayerIntents* in) {
    for (SideOrderTypes kind : kStocked)
        if (ShouldOrder(kind, in)) return kind;
    return SideOrderTypes::None;
}

bool StockJobs::BoxToUnpack(const PlayerIntents* in) {
    ItemsContainer* box = SideOrderBox(in);
    return box && LevelFor(box->ItemInformationScript->selectedSideOrderType, in);
}

FurnitureType StockJobs::FurnitureToBuy() {
    EnvInitializer* env = EnvInitializer::Instance();
    PizzaShopManager* shop = PizzaShopManager::Instance();
    // One purchase at a time: a pending delivery or a furniture box still lying about blocks the
    // next. FurnitureBox is asked without `in`, so a box that could not be reached blocks as well.
    if (!env || !shop || DeliveryPending() || FurnitureBox()) return FurnitureType::None;
    // The fridge needs 120 in cash and the dining set 225. With 130 and no fridge the answer is
    // Fridge; with 130, a fridge and no tables it is None.
    const double cash = EconomyData::Instance().cash;
    // With a reserve kept back for the day's stock.
    if (env->Refrigerators.empty() && cash >= 40.0 + 80.0) return FurnitureType::Fridge;
    if (shop->DiningTables.empty() && cash >= 75.0 + 150.0) return FurnitureType::ChairsSet;
    return FurnitureType::None;
}

bool StockJobs::DeliveryPending() {
    return !DeliverableData::Instance().DeliverableItems.empty();
}

bool StockJobs::ShouldOrder(SideOrderTypes kind, const PlayerIntents* in) {
    const SideOrderInfo* info =
        GameDataManager::instance() ? GameDataManager::instance()->GetSideOrderInfo(kind) : nullptr;
    if (!info || !IsUnlocked(info->License, EconomyData::Instance().CurrentLicense)) return false;
    // The box check takes no `in`, so a box with pieces that is out of reach still stops a second
    // order. With kLowStock at 3, 2 pieces on display allow an order and 3 do not; a pack priced
    // 10 then needs 30 in cash.
    if (DeliveryPending() || SideOrderBox() || OnDisplay(kind) >= kLowStock || !LevelFor(kind, in))
        return false;
    // Keep a reserve for the day's other spending.
    return EconomyData::Instance().cash >= info->PackPrice + 20.0;
}

// Ends silently if the computer is missing or the walk or the opening fails, so callers must test
// isStoreOpen afterwards, as Order does.
engine::Routine StockJobs::OpenStore() {
    engine::Scene* s = engine::SceneManager::activeScene();
    ShopComputer* computer = s ? s->FindObjectOfType<ShopComputer>() : nullptr;
    StoreManager* store = StoreManager::instance();
    if (!computer || !store || store->isStoreOpen()) co_return;
    engine::Ref<engine::GameObject> keep(computer->gameObject());
    co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.2f);
    if (!keep || !in_.succeeded()) co_return;
    co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
    // Fetches the store manager anew on each pass and gives the store up to 120 frames to open.
    for (int i = 0; i < 120 && !(store = StoreManager::instance(), store && store->isStoreOpen()); ++i)
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.3);
}

engine::Routine StockJobs::Order(SideOrderTypes kind, FurnitureType furniture) {
    co_await OpenStore();
    StoreManager* store = StoreManager::instance();
    if (!store || !store->isStoreOpen()) co_return;
    // The list the row is on, whichever was shown last time.
    const bool piece = furniture != FurnitureType::None;
    in_.Press(piece ? "StoreCanvas/StorePanel/Window/StoreSection/FurnitureTab"
                    : "StoreCanvas/StorePanel/Window/StoreSection/ProductsTab");
    co_await engine::WaitForSeconds(0.3);
    // The casts bring both row types to their shared base, whose cart button is used below; a null
    // row stays null.
    StoreRow* row = piece ? static_cast<StoreRow*>(Row(furniture)) : static_cast<StoreRow*>(Row(kind));
    if (row) {
        in_.Press(row->addToCart_Button.get());
        co_await engine::WaitForSeconds(0.3);
        const bool bought = in_.Press("StoreCanvas/StorePanel/Window/StoreSection/Cart/BuyButton");
        if (bought && DeliveryPending()) ++ordered_;
        co_await engine::WaitForSeconds(0.3);
    }
    in_.Press("StoreCanvas/StorePanel/Window/Header/CloseButton");
    for (int i = 0; i < 120 && StoreManager::instance() && StoreManager::instance()->isStoreOpen(); ++i)
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.8);
}

engine::Routine StockJobs::Unpack() {
    for (int guard = 0; guard < 4; ++guard) {
        ItemsContainer* box = SideOrderBox(&in_);
        PlayerHands* hands = PlayerHands::instance();
        if (!box || !hands || hands->isCarryingItem) co_return;
        // Checked before the pick-up, so a box is not lifted when no level would take its pieces.
        if (!LevelFor(box->ItemInformationScript->selectedSideOrderType, &in_)) co_return;
        co_await kitchen_.PickUpBox(box);
        hands = PlayerHands::instance();
        if (!hands || !hands->isCarryingItem_Container) co_return;
        co_await UnpackCarried();
    }
}

// Places one piece per pass and judges success by the drop in remainingAmount; a pass that places
// nothing still uses up one of the 30 tries. With 5 pieces and room for 3, LevelFor gives null
// after the third and the box is set down with 2 left.
engine::Routine StockJobs::UnpackCarried(bool bin) {
    PlayerHands* hands = PlayerHands::instance();
    if (!hands || !hands->carriedItemTransform) co_return;
    engine::Ref<engine::GameObject> carried(hands->carriedItemTransform);
    auto* box = carried->GetComponent<ItemsContainer>();
    if (!box || !box->ItemInformationScript) co_return;
    engine::Ref<ItemInformation> info(box->ItemInformationScript);
    const SideOrderTypes kind = info->selectedSideOrderType;
    // Read once and then tracked here, so `box` is not touched again after the first wait.
    bool opened = box->currentOpenStatus;
    for (int tries = 0; tries < 30 && info && info->remainingAmount > 0; ++tries) {
        PizzaShelf* level = LevelFor(kind, &in_);
        if (!level) break;
        engine::Ref<engine::GameObject> keep(level->gameObject());
        // Further pieces go onto the same level without another walk while the aim still rests on
        // it.
        if (!PlayerIntents::Aims(keep.get()))
            co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.3f);
        if (!keep || !info) break;
        if (!opened) {
            hands = PlayerHands::instance();
            // Stays false if the press is not taken, so the next pass presses again.
            opened = hands && in_.Press(hands->openItemsContainerButton.get());
            co_await engine::WaitForSeconds(0.3);
        }
        const int before = info->remainingAmount;
        co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
        co_await engine::WaitForSeconds(0.2);
        co_await pricing_.Settle(0.05f);
        if (info && info->remainingAmount < before) ++unpacked_;
    }
    co_await pricing_.Settle(0.8f);
    // The box stays in the hands for the caller, as in the tutorial, which bins it in a separate
    // step.
    if (!bin) co_return;
    if (info && info->remainingAmount <= 0) {
        co_await BinCarried();
        co_return;
    }
    // Pieces left and no level to take them: the box is set down by the entrance for later.
    co_await in_.WalkTo({3.2f, 0.f, 5.6f}, 0.5f);
    co_await in_.LookAt({4.2f, 0.3f, 6.4f});
    if ((hands = PlayerHands::instance())) in_.Press(hands->throwButton.get());
    co_await engine::WaitForSeconds(0.5);
}

TrashBin* StockJobs::Bin() {
    engine::Scene* s = engine::SceneManager::activeScene();
    return s ? s->FindObjectOfType<TrashBin>() : nullptr;
}

// Tests isCarryingItem rather than the container flag, so a carried item that is not a box can be
// binned too. A failed walk leaves the item in the hands and binned_ unchanged.
engine::Routine StockJobs::BinCarried() {
    PlayerHands* hands = PlayerHands::instance();
    TrashBin* bin = Bin();
    if (!hands || !hands->isCarryingItem || !bin) co_return;
    engine::Ref<engine::GameObject> keep(bin->gameObject());
    co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.2f);
    if (!keep || !in_.succeeded()) co_return;
    co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
    if (in_.succeeded()) ++binned_;
    co_await engine::WaitForSeconds(0.5);
}
