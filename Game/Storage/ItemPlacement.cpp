/*
 * Runs one level of a storage unit: it lays out the points where items stand, handles the price
 * plate and answers whether the carried item fits. Awake builds the layouts and the plate, and the
 * getters repeat those steps for callers that come earlier. The can-place checks reach the live
 * rack and the saved record through the storage and level given to SetPizzaStorage, so that call
 * has to come before them.
 */
#include "Game/Storage/ItemPlacement.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Storage/MovableStorage.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Storage/Storage_Shelfs.h"
#include <nlohmann/json.hpp>
#include <string>

PIZZERIA_COMPONENT(ItemPlacement);

namespace {
constexpr StorageLimit kPackSizes[] = {StorageLimit::Four, StorageLimit::Eight, StorageLimit::Ten,
                                       StorageLimit::Twelve};

// Columns across the level for a pack size; every layout has two rows, front row first.
int Columns(StorageLimit limit) {
    // Sizes must be even: a value of 10 gives 5 columns in two rows, while 5 would give 2 columns
    // and spill into a third row.
    return static_cast<int>(limit) / 2;
}
} // namespace

CarriedSelection ItemPlacement::CurrentSelection() {
    return carriedSelection ? carriedSelection() : CarriedSelection{};
}

void ItemPlacement::Awake() {
    BuildPointGroups();
    CreatePricePlate();
}

void ItemPlacement::CreatePricePlate() {
    // Kitchen shelves show no prices; customer-side levels do.
    if (pricePlateScript || !gameObject() ||
        (PlacementType != ShelfTypes::HeatedRack && PlacementType != ShelfTypes::Fridge))
        return;
    static const char* kTemplate = "Furniture/PricePlate";
    engine::TemplatePtr t = engine::Resources::LoadTemplate(kTemplate);
    if (!t) {
        engine::Debug::LogWarning(std::string("No price plate template ").append(kTemplate));
        return;
    }
    // Made as a child of the level so that it moves with the furniture. With the default depth of
    // 0.5 it sits at local z -0.34.
    engine::GameObject* plate = engine::Instantiate(t, transform());
    if (!plate) return;
    // Centred on the level's front edge, just outside it, facing the customer side (-Z).
    plate->transform()->setLocalPosition({0.f, 0.f, -area.y * 0.5f - 0.09f});
    // Takes over the remembered state, so a request to show the plate that came before it existed
    // still counts.
    plate->SetActive(pricePlateShown_);
    pricePlateScript = plate;
}

PricePlate* ItemPlacement::pricePlate() {
    // Tries again on each call while there is no plate, which also serves a level whose
    // PlacementType was set after Awake.
    if (!pricePlateScript) CreatePricePlate();
    return pricePlateScript ? pricePlateScript->GetComponent<PricePlate>() : nullptr;
}

void ItemPlacement::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "PlacementType", PlacementType);
    engine::fields::Read(f, "area", area);
    std::string plate;
    if (engine::fields::Read(f, "pricePlate", plate)) ctx.LinkObject(pricePlateScript, plate);
    auto groups = f.find("pointGroups");
    if (groups == f.end() || !groups->is_array()) return;
    // This list and each points list get their full size before links into them are requested, so
    // no Ref moves in memory while the loops run.
    pointGroups.resize(groups->size());
    for (size_t i = 0; i < groups->size(); ++i) {
        const auto& g = (*groups)[i];
        if (!g.is_object()) continue;
        engine::fields::Read(g, "PType", pointGroups[i].PType);
        std::vector<std::string> paths;
        if (!engine::fields::Read(g, "points", paths)) continue;
        pointGroups[i].points.resize(paths.size());
        for (size_t k = 0; k < paths.size(); ++k)
            ctx.LinkObject(pointGroups[i].points[k], paths[k]);
    }
}

void ItemPlacement::BuildPointGroups() {
    // Without a game object the flag stays clear, so a later call can still build the layouts.
    if (groupsBuilt_ || !gameObject()) return;
    groupsBuilt_ = true;
    engine::Scene* scene = gameObject()->scene();
    if (!scene) return;
    for (StorageLimit size : kPackSizes) {
        bool authored = false;
        for (auto& g : pointGroups)
            if (g.PType == size && !g.points.empty()) authored = true;
        if (authored) continue;
        const int count = static_cast<int>(size);
        const int cols = Columns(size);
        engine::GameObject* holder = scene->CreateGameObject("Points_" + std::to_string(count), transform());
        holder->transform()->setLocalPosition(engine::Vector3(0.f));
        PortionPointGroup group;
        group.PType = size;
        // With the default area of 1.2 by 0.5 and a size of 8 there are 4 columns, dx is 0.3 and
        // dz is 0.25. The points then stand at x -0.45, -0.15, 0.15 and 0.45, in rows at z -0.125
        // and 0.125.
        const float dx = area.x / static_cast<float>(cols);
        const float dz = area.y / 2.f;
        for (int k = 0; k < count; ++k) {
            // Points are numbered along the front row first: with 4 columns, k = 3 ends row 0 and
            // k = 5 is row 1, column 1. Code that fills by index therefore starts at the customer
            // side.
            const int row = k / cols, col = k % cols;
            engine::GameObject* p =
                scene->CreateGameObject(std::string("P").append(std::to_string(k)), holder->transform());
            p->transform()->setLocalPosition({-area.x * 0.5f + dx * (static_cast<float>(col) + 0.5f), 0.f,
                                              -dz * 0.5f + dz * static_cast<float>(row)});
            group.points.emplace_back(p);
        }
        pointGroups.push_back(std::move(group));
    }
}

std::vector<engine::Transform*> ItemPlacement::GetPointsForItem(StorageLimit limit) {
    BuildPointGroups();
    std::vector<engine::Transform*> out;
    for (auto& g : pointGroups) {
        if (g.PType != limit) continue;
        // A point that no longer resolves stays in the list as null, so that list positions keep
        // matching point numbers. Callers have to check each entry.
        for (auto& p : g.points)
            out.push_back(p ? p->transform() : nullptr);
        break;
    }
    return out;
}

std::vector<engine::Transform*> ItemPlacement::GetPointsForPizza(StorageLimit limit) {
    return GetPointsForItem(limit);
}

void ItemPlacement::EnablePricePlate(const PizzaInfo* pizzaInfo, const SideOrderInfo* sideOrderInfo) {
    // Must be set before pricePlate(), which may create the plate and reads this flag for its
    // initial state.
    pricePlateShown_ = true;
    PricePlate* plate = pricePlate();
    // The object is shown even if it has no PricePlate component; only the setup below needs one.
    if (pricePlateScript) pricePlateScript->SetActive(true);
    if (plate) plate->SetupPricePlate(pizzaInfo, sideOrderInfo);
}

void ItemPlacement::DisablePricePlate() {
    // Hiding does not create a plate. The cleared flag makes one that is created later start
    // hidden.
    pricePlateShown_ = false;
    if (pricePlateScript) pricePlateScript->SetActive(false);
}

void ItemPlacement::CheckItem() {
    if (placeCarriedItem)
        placeCarriedItem(*this);
    else
        engine::Debug::Log("Nothing in hand to place");
}

void ItemPlacement::SetPizzaStorage(MovableStorage_Customers* ms, int portion) {
    // SetPizzaStorage and SetItemStorage write the same portionIndex_, so whichever is called last
    // decides the level for both.
    pizzaStorage_ = ms;
    portionIndex_ = portion;
}

void ItemPlacement::SetItemStorage(MovableStorage* ms, int portion) {
    itemStorage_ = ms;
    portionIndex_ = portion;
}

MovableStorage_Customers* ItemPlacement::GetPizzaStorage() const {
    return pizzaStorage_.get();
}

MovableStorage* ItemPlacement::GetItemStorage() const {
    return itemStorage_.get();
}

Storage_Shelfs* ItemPlacement::Storage() const {
    return pizzaStorage_ ? pizzaStorage_->shelfs() : nullptr;
}

int ItemPlacement::FurnitureIndex() const {
    return pizzaStorage_ ? pizzaStorage_->FurnitureIndex() : -1;
}

PizzaStorage* ItemPlacement::HeatedRackPortion() const {
    // The result points into the saved record itself: changes through it alter the data to be
    // saved, and it must not be kept across a call that adds racks or portions, since the vectors
    // may then move. The same holds for FridgePortionEntry.
    auto& racks = HeatedRacksData::Instance().HeatedRacks;
    const int i = FurnitureIndex();
    if (i < 0 || i >= static_cast<int>(racks.size())) return nullptr;
    auto& portions = racks[static_cast<size_t>(i)].Racks;
    if (portionIndex_ < 0 || portionIndex_ >= static_cast<int>(portions.size())) return nullptr;
    return &portions[static_cast<size_t>(portionIndex_)];
}

FridgePortion* ItemPlacement::FridgePortionEntry() const {
    auto& fridges = RefrigeratorsData::Instance().Refrigerators;
    const int i = FurnitureIndex();
    if (i < 0 || i >= static_cast<int>(fridges.size())) return nullptr;
    auto& portions = fridges[static_cast<size_t>(i)].Portions;
    if (portionIndex_ < 0 || portionIndex_ >= static_cast<int>(portions.size())) return nullptr;
    return &portions[static_cast<size_t>(portionIndex_)];
}

bool ItemPlacement::PortionEmpty() const {
    Storage_Shelfs* s = Storage();
    // A level without storage or with an index out of range counts as empty, which keeps the array
    // access below within bounds.
    if (!s || portionIndex_ < 0 || portionIndex_ >= StorageBase::kPortionCount) return true;
    return !s->Racks[static_cast<size_t>(portionIndex_)].hasObjects();
}

bool ItemPlacement::AbleToPlacePizza(const CarriedSelection& carried) {
    // Decided by the objects on the live rack, before the saved record is looked at.
    if (PortionEmpty()) return true;
    if (carried.PlacementType == ShelfTypes::None || carried.PlacementType != PlacementType) return false;
    PizzaStorage* p = HeatedRackPortion();
    if (!p) return false;
    // Something other than a pizza can share the rack's PlacementType, such as a side-order box.
    // It is then asked about as Null and None, so the pizza field is read only when carriesPizza
    // says it counts.
    const ItemType kind = carried.carriesPizza ? ItemType::Pizza : ItemType::Null;
    const PizzaTypes type = carried.carriesPizza ? carried.pizza : PizzaTypes::None;
    // Asked on a copy: an empty portion takes on the asked kind, and the record must not keep it.
    PizzaStorage probe = *p;
    return probe.AddPizza(kPizzaLimit, kind, type, true);
}

bool ItemPlacement::AbleToPlaceSideOrderHeatedRack(const CarriedSelection& carried) {
    if (PortionEmpty()) return true;
    if (carried.PlacementType != PlacementType || !carried.carriesBox) return false;
    PizzaStorage* p = HeatedRackPortion();
    if (!p) return false;
    // Asked on a copy for the same reason as in AbleToPlacePizza: a mere question must leave the
    // record unchanged.
    PizzaStorage probe = *p;
    return probe.AddSideOrder(static_cast<int>(carried.piecesPerPack), carried.sideOrderItemType,
                              carried.sideOrder, true);
}

bool ItemPlacement::AbleToPlaceSideOrder(const CarriedSelection& carried) {
    // Unlike the two heated-rack checks, this one does not ask the live rack. The saved entry
    // alone decides, so a level without an entry refuses the item.
    if (carried.PlacementType != PlacementType) return false;
    FridgePortion* p = FridgePortionEntry();
    if (!p) return false;
    FridgePortion probe = *p;
    return probe.AddItem(static_cast<int>(carried.piecesPerPack), carried.sideOrder, true);
}
