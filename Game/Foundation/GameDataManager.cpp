/*
 * Holds the game's catalogue tables and answers lookups by kind or by index. Deserialize reads the
 * catalogue path and loads it at once; the path overload of LoadCatalogue fetches the JSON and
 * hands it to the other, which fills the five tables through ReadTable. Lookups return pointers
 * into those tables, so a pointer must not be kept across a reload.
 */
#include "Game/Foundation/GameDataManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include "Game/Foundation/CatalogueFields.h"
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(GameDataManager);

namespace {

template <class Info>
void ReadTable(const nlohmann::json& root, const char* key, const std::string& source,
               std::vector<Info>& out) {
    // Emptied first, so a reload replaces the old entries and a missing or malformed table ends up
    // empty.
    out.clear();
    auto it = root.find(key);
    if (it == root.end()) {
        engine::Debug::LogWarning(source + " has no '" + key + "' table");
        return;
    }
    if (!it->is_array()) {
        engine::Debug::LogWarning(source + ": '" + key + "' is not a list and was skipped");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string label = source + " " + key + "[" + std::to_string(i) + "]";
        // Entries that FromJson rejects are left out and the later ones move up: if entry 1 of 3
        // is rejected, entry 2 lands at index 1. The label keeps the position in the file.
        if (auto info = Info::FromJson((*it)[i], label)) out.push_back(std::move(*info));
    }
}

template <class Info, class Kind> const Info* FindByType(const std::vector<Info>& table, Kind type) {
    // The first match wins, so a second entry of the same kind is never returned.
    for (const Info& e : table)
        if (e.Type == type) return &e;
    return nullptr;
}

template <class Info>
const Info* AtIndex(const std::vector<Info>& table, int index, const char* what,
                    const engine::Object* context) {
    // The sign is tested before the cast, as -1 would turn into a huge size_t.
    if (index >= 0 && static_cast<size_t>(index) < table.size()) return &table[static_cast<size_t>(index)];
    engine::Debug::LogError(std::string(what) + " index " + std::to_string(index) + " is out of range (" +
                                std::to_string(table.size()) + " entries)!",
                            context);
    return nullptr;
}

} // namespace

void GameDataManager::Deserialize(const nlohmann::json& fields, engine::LoadContext&) {
    CatalogueFields f(fields, "GameDataManager");
    f.Read("catalogue", catalogue);
    if (!catalogue.empty()) LoadCatalogue(catalogue);
}

void GameDataManager::Awake() {
    instance_ = this;
}

void GameDataManager::OnDestroy() {
    // Leaves the registration alone if another manager has replaced this one.
    if (instance_ == this) instance_.reset();
}

bool GameDataManager::LoadCatalogue(const std::string& path) {
    auto root = engine::Resources::LoadJson(path);
    if (!root) {
        engine::Debug::LogError("Catalogue '" + path + "' could not be loaded", gameObject());
        // Clearing all tables on failure keeps entries of an earlier catalogue from staying in
        // use.
        ClearTables();
        return false;
    }
    return LoadCatalogue(*root, path);
}

bool GameDataManager::LoadCatalogue(const nlohmann::json& root, const std::string& source) {
    if (!root.is_object()) {
        engine::Debug::LogError("Catalogue '" + source + "' is not an object", gameObject());
        ClearTables();
        return false;
    }
    ReadTable(root, "Pizzas", source, Pizzas);
    ReadTable(root, "SideOrders", source, SideOrders);
    ReadTable(root, "Furnitures", source, Furnitures);
    ReadTable(root, "Growth", source, Growth);
    ReadTable(root, "License", source, License);
    return true;
}

void GameDataManager::ClearTables() {
    Pizzas.clear();
    SideOrders.clear();
    Furnitures.clear();
    Growth.clear();
    License.clear();
}

const PizzaInfo* GameDataManager::GetPizzaInfo(PizzaTypes type) const {
    // An unknown kind is logged as an error and gives null, so callers must check the result.
    if (auto* p = FindByType(Pizzas, type)) return p;
    engine::Debug::LogError("Pizza of type " + ToString(type) + " not found!", gameObject());
    return nullptr;
}

const SideOrderInfo* GameDataManager::GetSideOrderInfo(SideOrderTypes type) const {
    if (auto* s = FindByType(SideOrders, type)) return s;
    engine::Debug::LogError("SideOrders of type " + ToString(type) + " not found!", gameObject());
    return nullptr;
}

const FurnitureInfoX* GameDataManager::GetFurnitureInfo(FurnitureType type) const {
    if (auto* f = FindByType(Furnitures, type)) return f;
    engine::Debug::LogError("Furniture of type " + ToString(type) + " not found!", gameObject());
    return nullptr;
}

const GrowthInfo* GameDataManager::GetGrowthInfo(int index) const {
    // Growth entries are found by position rather than by a type, so their order in the catalogue
    // matters.
    return AtIndex(Growth, index, "Growth", gameObject());
}

const LicenseInfo* GameDataManager::GetLicenseInfo(int index) const {
    return AtIndex(License, index, "License", gameObject());
}
