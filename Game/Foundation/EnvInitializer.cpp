/*
 * Rebuilds the saved shop when the scene starts and keeps the lists that turn a piece into its
 * furniture index. Awake loads the records, then Start runs RestoreWorld, which merges prices,
 * places loose pizzas and builds racks, fridges, ovens and dining sets in that order. The
 * furniture steps share spots_ and floorLeft_, so a piece restored earlier wins a contested spot.
 * Running out of memory at either stage leads to FailRestore, which stops saving and removes what
 * was built.
 */
#include "Game/Foundation/EnvInitializer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Renderer.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/Records.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/DataSaving/ShopCapacity.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Presentation/Messages/RestoreMessages.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include <algorithm>
#include <new>

PIZZERIA_COMPONENT(EnvInitializer);

namespace {
// Null when there is no manager, the catalogue lacks the kind or its template does not load. Spawn
// passes that null on, so the restore loops need no separate check for it.
engine::TemplatePtr FurnitureTemplate(FurnitureType kind) {
    GameDataManager* gdm = GameDataManager::instance();
    const FurnitureInfoX* info = gdm ? gdm->GetFurnitureInfo(kind) : nullptr;
    return info ? info->Template() : nullptr;
}

engine::GameObject* Spawn(const engine::TemplatePtr& t, const engine::Vector3& pos,
                          const engine::Vector3& euler) {
    if (!t) return nullptr;
    return engine::Instantiate(t, pos, engine::math::Euler(euler));
}
} // namespace

void EnvInitializer::Awake() {
    instance_ = this;
    // Every record is loaded (and its file created) before the first frame's restore.
    try {
        Records::LoadAll();
    } catch (const std::bad_alloc&) {
        // Start still runs after this; RestoreWorld sees failed_, skips the rebuild and only shows
        // the toast.
        FailRestore();
    }
}

void EnvInitializer::FailRestore() {
    failed_ = true;
    restored_ = false;
    // Saves are held before the first Destroy, so nothing that happens during the teardown can
    // write a half-built shop over the records.
    Records::HoldAllSaves();
    engine::Debug::LogError("Out of memory while restoring the shop; the saves are left as they are and "
                            "nothing is saved in this session");
    // What was built is taken down: half a shop must not be played (and could not be saved).
    for (auto& r : HeatedRacks)
        if (r) engine::Destroy(r->gameObject());
    for (auto& f : Refrigerators)
        if (f) engine::Destroy(f->gameObject());
    for (auto& o : Ovens)
        if (o) engine::Destroy(o->gameObject());
    if (PizzaShopManager* shop = PizzaShopManager::Instance())
        for (auto& t : shop->DiningTables)
            if (t) engine::Destroy(t->gameObject());
    for (auto& p : loosePizzas_)
        if (p) engine::Destroy(p.get());
    loosePizzas_.clear();
}

bool EnvInitializer::ClaimSpot(const engine::Vector3& pos, const ShopCapacity::Footprint& footprint,
                               const char* kind, size_t index) {
    // Pieces placed in play neither overlap nor cover more than the floor.
    const double area = footprint.width * footprint.depth;
    // The floor is tested first, so a piece that does not fit never claims its spot and cannot
    // block a later, smaller one. The area is deducted only when both tests pass: a 2 by 1.5 piece
    // with 10 left leaves 7.
    if (area <= floorLeft_ && spots_.Claim(pos, footprint.separation())) {
        floorLeft_ -= area;
        return true;
    }
    Parked(kind, index);
    return false;
}

void EnvInitializer::Parked(const char* kind, size_t index) {
    constexpr int kLogged = 5;
    // Every parked piece is counted, but only the first five get their own warning. With eight
    // parked, the log holds five of these and the total of 8 that RestoreWorld adds at the end.
    if (++parked_ <= kLogged)
        engine::Debug::LogWarning(
            std::string("Saved ") + kind + " " + std::to_string(index) +
            " stands inside an earlier piece or finds the floor full; left in the save, "
            "not built");
}

void EnvInitializer::OnDestroy() {
    // Another instance may have taken over in its own Awake; the check keeps this one from
    // clearing that registration.
    if (instance_.get() == this) instance_.reset();
}

int EnvInitializer::RegisterHeatedRack(HeatedRack* rack) {
    HeatedRacks.emplace_back(rack);
    // The index is the place just filled: after two earlier entries, null ones included, the next
    // rack gets 2. Removing an entry from the middle would shift the later indices away from their
    // saved entries.
    return static_cast<int>(HeatedRacks.size()) - 1;
}

int EnvInitializer::RegisterFridge(Fridge* fridge) {
    Refrigerators.emplace_back(fridge);
    return static_cast<int>(Refrigerators.size()) - 1;
}

int EnvInitializer::RegisterOven(BakingOven* oven) {
    Ovens.emplace_back(oven);
    return static_cast<int>(Ovens.size()) - 1;
}

void EnvInitializer::Start() {
    StartCoroutine(RestoreWorld());
}

engine::Routine EnvInitializer::RestoreWorld() {
    if (!failed_) {
        try {
            RestorePrices();
            // Saved right after the price merge, before the steps below change the availability
            // flags in the same record.
            EconomyData::Save();
            RestoreLoosePizzas();
            RestoreHeatedRacks();
            RestoreFridges();
            RestoreOvens();
            RestoreDiningSets();
            if (parked_ > 0)
                engine::Debug::LogWarning(
                    std::to_string(parked_) +
                    " saved pieces stand inside earlier ones or find the floor full; left in the saves, "
                    "not built");
            // Set only once every step has finished, so restored() stays false if any of them runs
            // out of memory.
            restored_ = true;
        } catch (const std::bad_alloc&) {
            FailRestore();
        }
    }
    // Reached by a failure in Awake as well as by the one caught above. The toast waits until here
    // because C++ does not allow co_await inside a catch handler.
    if (failed_) {
        // The HUD installs its toasts in its own start step.
        co_await engine::NextFrame();
        GameFeedback::ShowToast(Messages::RestoreFailedToastLang(), GameFeedback::Red);
        co_return;
    }
    co_await engine::WaitForSeconds(2.0);
    // The outline's programs, for a start that skipped the loading screen; nothing to do headless.
    engine::Renderer::WarmUpLive();
}

namespace {
// The price list in catalogue order: every entry the player has for a catalogue kind is kept, kinds
// without an entry are added at cost, entries of unknown or repeated kinds are dropped. Returns
// whether the list changed.
template <class Price, class Info>
bool MergePrices(std::vector<Price>& list, const std::vector<Info>& catalogue, bool firstShowsPopup) {
    std::vector<Price> merged;
    merged.reserve(catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const auto kind = catalogue[i].Type;
        // The first entry of a kind wins. If the list holds one kind at 5 and again at 7, the 5 is
        // kept and the 7 goes without a warning, since the check below only reports kinds absent
        // from the merged list.
        auto it = std::find_if(list.begin(), list.end(), [&](const Price& p) { return p.Type == kind; });
        if (it != list.end()) {
            merged.push_back(*it);
        } else {
            Price p;
            p.Type = kind;
            p.Price = catalogue[i].CostPrice;
            // Only the first catalogue entry can start with its popup off. Pizzas pass false, so a
            // newly added first pizza has none, while side orders pass true and all start with it
            // on.
            p.ShowPricePopup = i != 0 || firstShowsPopup;
            merged.push_back(p);
        }
    }
    for (const Price& p : list)
        if (std::none_of(merged.begin(), merged.end(), [&](const Price& m) { return m.Type == p.Type; }))
            engine::Debug::LogWarning("Price entry of unknown kind " + ToString(p.Type) + " dropped");
    // Sizes are compared first because std::equal gets no end for the second list and would read
    // past it if that list were shorter. A mere change of order also counts as a change.
    const bool changed =
        merged.size() != list.size() ||
        !std::equal(merged.begin(), merged.end(), list.begin(), [](const Price& a, const Price& b) {
            return a.Type == b.Type && a.Price == b.Price && a.ShowPricePopup == b.ShowPricePopup;
        });
    if (changed) list = std::move(merged);
    return changed;
}
} // namespace

void EnvInitializer::RestorePrices() {
    GameDataManager* gdm = GameDataManager::instance();
    // Without a catalogue manager the saved prices stay as they were loaded.
    if (!gdm) return;
    auto& eco = EconomyData::Instance();
    MergePrices(eco.Pizzas, gdm->Pizzas, false);
    MergePrices(eco.SideOrders, gdm->SideOrders, true);
}

void EnvInitializer::RestoreLoosePizzas() {
    auto& pizzas = BakedPizzaData::Instance().Pizzas;
    if (pizzas.empty()) return;
    // Placed pizzas are erased before the loop, so the index given to each pizza below matches its
    // entry in the shortened list.
    pizzas.erase(
        std::remove_if(pizzas.begin(), pizzas.end(), [](const DroppedPizza& p) { return p.isPlaced; }),
        pizzas.end());
    GameDataManager* gdm = GameDataManager::instance();
    // A separate set of spots from the furniture's spots_, so loose pizzas take no floor and
    // cannot park a rack or an oven.
    RestoreSpots spots(false);
    for (size_t i = 0; i < pizzas.size(); ++i) {
        // Pizzas saved on one spot are stacked.
        engine::Vector3& at = pizzas[i].TransformValue.pos;
        // at refers into the record, so the adjusted position is stored there as well as used by
        // Instantiate below.
        at = spots.ClaimLifted(at, ShopCapacity::kPizzaBoxHeight / 2.f, ShopCapacity::kPizzaBoxHeight);
        const PizzaInfo* info = gdm ? gdm->GetPizzaInfo(pizzas[i].Type) : nullptr;
        const engine::TemplatePtr t = info ? info->Template() : nullptr;
        // The entry stays in the list without an object, which keeps the indices of the pizzas
        // after it.
        if (!t) continue;
        engine::GameObject* g =
            engine::Instantiate(t, pizzas[i].TransformValue.pos, pizzas[i].TransformValue.rot);
        // Remembered so that FailRestore can remove it; loose pizzas are in none of the furniture
        // lists.
        if (g) loosePizzas_.emplace_back(g);
        if (auto* p = g ? g->GetComponentInChildren<PizzaInformation>(true) : nullptr)
            p->ApplyDefaultSettings(pizzas[i].Type, static_cast<int>(i));
    }
}

void EnvInitializer::RestoreHeatedRacks() {
    const engine::TemplatePtr t = FurnitureTemplate(FurnitureType::HeatedRack);
    const auto& racks = HeatedRacksData::Instance().HeatedRacks;
    // Entry i has to end up at index i of HeatedRacks. The size check at the end of each pass adds
    // a null only if the list has not grown that far, so a rack that was registered while being
    // built gets no extra slot.
    for (size_t i = 0; i < racks.size(); ++i) {
        const bool free = ClaimSpot(racks[i].Position, ShopCapacity::kHeatedRack, "heated rack", i);
        engine::GameObject* g = free ? Spawn(t, racks[i].Position, racks[i].Rotation) : nullptr;
        HeatedRack* rack = g ? g->GetComponent<HeatedRack>() : nullptr;
        if (rack) rack->SaveMovableData(g->transform());
        // A piece that could not be built keeps its slot so later ones keep their own entries.
        if (HeatedRacks.size() <= i) HeatedRacks.emplace_back(nullptr);
    }
}

void EnvInitializer::RestoreFridges() {
    const engine::TemplatePtr t = FurnitureTemplate(FurnitureType::Fridge);
    auto& eco = EconomyData::Instance();
    const auto& fridges = RefrigeratorsData::Instance().Refrigerators;
    for (size_t i = 0; i < fridges.size(); ++i) {
        // Set for each saved entry, before the build is tried, so a fridge that ends up parked
        // still counts as ordered. With no saved fridges the flags keep their loaded values.
        eco.IsFridgeAvailable = false;
        eco.IsFridgeOrdered = true;
        const bool free = ClaimSpot(fridges[i].Position, ShopCapacity::kFridge, "fridge", i);
        engine::GameObject* g = free ? Spawn(t, fridges[i].Position, fridges[i].Rotation) : nullptr;
        Fridge* fridge = g ? g->GetComponent<Fridge>() : nullptr;
        if (fridge) fridge->SaveMovableData(g->transform());
        if (Refrigerators.size() <= i) Refrigerators.emplace_back(nullptr);
    }
}

void EnvInitializer::RestoreOvens() {
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    auto& eco = EconomyData::Instance();
    GameDataManager* gdm = GameDataManager::instance();
    for (size_t i = 0; i < ovens.size(); ++i) {
        BakingOvenX& entry = ovens[i];
        // Written into the record itself, so an entry without an oven type is a cheese oven from
        // here on, for the template lookup as well as for later saves.
        if (entry.OvenType == FurnitureType::None) entry.OvenType = FurnitureType::OvenCheese;
        const FurnitureInfoX* info = gdm ? gdm->GetFurnitureInfo(entry.OvenType) : nullptr;
        const engine::TemplatePtr t = info ? info->Template() : nullptr;
        // The template is tested first, so an oven that cannot be built takes neither floor nor
        // spot from later pieces.
        const bool free = t && ClaimSpot(entry.Position, ShopCapacity::kOven, "oven", i);
        engine::GameObject* g = free ? Spawn(t, entry.Position, entry.Rotation) : nullptr;
        BakingOven* oven = g ? g->GetComponent<BakingOven>() : nullptr;
        if (!oven) {
            // An object without a BakingOven component is of no use here and would otherwise stand
            // in the shop with no list entry.
            if (g) engine::Destroy(g);
            Ovens.emplace_back(nullptr); // keep the slot: the entry stays this index's
            continue;
        }
        // The saved capacity, level and boost state go in before the pose is saved and before the
        // pizza type is looked at.
        oven->FeedInfo(entry.Capacity, entry.SpeedMultiplier, entry.AvailablePizzas, entry.CurrentLevel,
                       entry.isBoosted, entry.RemainingBoostTime);
        oven->SaveMovableData(g->transform());
        // Unlike the fridge flags, these depend on a built oven: a parked pepperoni oven leaves
        // them alone.
        if (auto* b = oven->bakePizzas(); b && b->ToBakePizzaType == PizzaTypes::Pepperoni) {
            eco.IsPepproniAvailable = false;
            eco.IsPepproniOrdered = true;
        }
    }
}

void EnvInitializer::RestoreDiningSets() {
    const engine::TemplatePtr t = FurnitureTemplate(FurnitureType::ChairsSet);
    auto& eco = EconomyData::Instance();
    const auto& tables = DiningTablesData::Instance().Tables;
    PizzaShopManager* shop = PizzaShopManager::Instance();
    for (size_t i = 0; i < tables.size(); ++i) {
        eco.IsChairAvailable = false;
        eco.IsChairOrdered = true;
        const bool free = ClaimSpot(tables[i].Position, ShopCapacity::kDiningSet, "dining set", i);
        engine::GameObject* g = free ? Spawn(t, tables[i].Position, tables[i].Rotation) : nullptr;
        DiningTable* table = g ? g->GetComponent<DiningTable>() : nullptr;
        if (table) table->SaveMovableData(g->transform(), tables[i].NumberOfCash);
        // This list belongs to the shop manager, not to this class. Without a manager the sets are
        // still spawned, but no null slots are kept.
        if (shop && shop->DiningTables.size() <= i) shop->DiningTables.emplace_back(nullptr);
    }
}
