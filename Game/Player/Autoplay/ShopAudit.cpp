/*
 * Watches a running shop for two kinds of trouble. One check, meant to run regularly, keeps a list
 * of customers with the time each was first noticed and names the first to outstay the limit. The
 * other writes the records out, compares them with their files, then compares the saved counts
 * with the storage, ovens and boxes in the scene. It gathers differences into one string, so an
 * empty result means that nothing it compared differed.
 */
#include "Game/Player/Autoplay/ShopAudit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/BoxItemX.h"
#include "Game/DataSaving/Records.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// The separator goes in only when something is already there, so the string stays empty until the
// first difference, and callers can read empty as agreement.
void Note(std::string& out, const std::string& what) {
    if (!out.empty()) out += "; ";
    out += what;
}

// The live items on each level of a piece of storage against the record's counts.
template <class Portions>
void CompareLevels(std::string& out, const char* kind, size_t index, MovableStorage_Customers* storage,
                   const Portions& portions) {
    // A piece without storage or shelves has nothing to count and adds no note.
    Storage_Shelfs* shelves = storage ? storage->shelfs() : nullptr;
    if (!shelves) return;
    // The shorter list sets the range, so neither the record's levels nor the racks are indexed
    // past their end.
    for (size_t level = 0; level < portions.size() && level < shelves->Racks.size(); ++level) {
        const int live = shelves->Racks[level].LiveCount();
        if (live == portions[level].ItemCount) continue;
        std::string s = kind;
        // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + std::string&&.
        s += ' ';
        s += std::to_string(index);
        s += " level ";
        s += std::to_string(level);
        s += ": record ";
        s += std::to_string(portions[level].ItemCount);
        s += ", on the shelf ";
        s += std::to_string(live);
        Note(out, s);
    }
}

} // namespace

void ShopAudit::WatchCustomers() {
    CustomersManager* cm = CustomersManager::Instance();
    if (!cm) return;
    const double now = engine::Time::timeAsDouble();
    // Those gone out drop from the watch; new ones start their time.
    std::erase_if(inside_, [&](const auto& e) {
        // An entry also goes when its reference is empty. This has to come before the stuck test
        // below, which reads the customer through the reference without checking it.
        return !e.first || std::none_of(cm->CurrentCustomers.begin(), cm->CurrentCustomers.end(),
                                        [&](const auto& c) { return c.get() == e.first.get(); });
    });
    for (auto& c : cm->CurrentCustomers) {
        if (!c) continue;
        // Someone already on the list keeps the first time noted; adding them again would restart
        // their clock and count them twice.
        if (std::none_of(inside_.begin(), inside_.end(),
                         [&](const auto& e) { return e.first.get() == c.get(); })) {
            inside_.emplace_back(c, now);
            ++seen_;
        }
    }
    // Once a stuck customer is named, the text stays as it is. The return comes after the list is
    // updated, so entering customers are still counted.
    if (!stuck_.empty()) return;
    // The limit itself still passes: first noticed at 100, a customer is fine at 400 and named at
    // 401, with "301 s" in the text.
    for (auto& [c, since] : inside_)
        if (now - since > kStuckSeconds) {
            stuck_ = c->gameObject()->name() + " has been in the shop for " +
                     std::to_string(static_cast<int>(now - since)) + " s (phase " +
                     std::to_string(static_cast<int>(c->phase())) + ")";
            break;
        }
}

std::string ShopAudit::CheckRecords() {
    std::string out;
    // Pending changes are written first, or they would show up below as differences between file
    // and memory.
    if (!Records::FlushAll()) Note(out, "some records could not be written");
    // Each record's file holds what the game has in memory.
    Records::ForEach([&]<class R>() {
        const auto text = engine::fs::ReadFile(R::DataPath());
        // With exceptions turned off, broken text gives a discarded value instead of a throw, and
        // a file that cannot be read gives null. Neither equals a live record object, so both end
        // up as a difference.
        auto disk = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        // The live record goes through text as well, so both sides are compared as parsed JSON. A
        // NaN in memory, for example, becomes null here, because that is how the library writes
        // it.
        auto live = nlohmann::json::parse(R::Instance().ToJson().dump());
        // The delivery countdown is written every few seconds, not every frame.
        for (auto* j : {&disk, &live})
            if (j->contains("DeliverableItems") && (*j)["DeliverableItems"].is_array())
                for (auto& item : (*j)["DeliverableItems"])
                    if (item.is_object()) item.erase("remainingDeliveryTime");
        // Leaves only the lambda; the walk over the other records goes on.
        if (disk == live) return;
        // At most one key is added, the first in the live record that is absent or different on
        // disk. If the file holds no object, or only has a key too many, the message names none.
        std::string what = std::string(R::kRecordName) + " on disk differs from the game's";
        if (disk.is_object() && live.is_object())
            for (auto it = live.begin(); it != live.end(); ++it)
                if (!disk.contains(it.key()) || disk[it.key()] != it.value()) {
                    what += " (";
                    what += it.key();
                    what += ")";
                    break;
                }
        Note(out, what);
    });
    // Without the environment there is nothing standing to compare with, so only the differences
    // between files and memory are returned.
    EnvInitializer* env = EnvInitializer::Instance();
    if (!env) return out;
    const auto& racks = HeatedRacksData::Instance().HeatedRacks;
    const auto& fridges = RefrigeratorsData::Instance().Refrigerators;
    const auto& ovens = BakingOvensData::Instance().BakingOvens;
    if (racks.size() != env->HeatedRacks.size())
        Note(out, std::to_string(racks.size()) + " heated racks saved, " +
                      std::to_string(env->HeatedRacks.size()) + " standing");
    if (fridges.size() != env->Refrigerators.size())
        Note(out, std::to_string(fridges.size()) + " fridges saved, " +
                      std::to_string(env->Refrigerators.size()) + " standing");
    if (ovens.size() != env->Ovens.size())
        Note(out, std::to_string(ovens.size()) + " ovens saved, " + std::to_string(env->Ovens.size()) +
                      " standing");
    // Saved and standing pieces are paired by position. If the counts differ, the message above
    // tells of it and only the positions both lists have are compared.
    for (size_t i = 0; i < racks.size() && i < env->HeatedRacks.size(); ++i)
        if (env->HeatedRacks[i])
            CompareLevels(out, "heated rack", i, env->HeatedRacks[i]->storage(), racks[i].Racks);
    for (size_t i = 0; i < fridges.size() && i < env->Refrigerators.size(); ++i)
        if (env->Refrigerators[i])
            CompareLevels(out, "fridge", i, env->Refrigerators[i]->storage(), fridges[i].Portions);
    // Each oven's saved count is the pizzas waiting in its slots.
    for (size_t i = 0; i < ovens.size() && i < env->Ovens.size(); ++i) {
        BakePizzas* bake = env->Ovens[i] ? env->Ovens[i]->bakePizzas() : nullptr;
        if (!bake) continue;
        int waiting = 0;
        // The && binds tighter than the ?:, so a slot adds one only when both of its conditions
        // hold.
        for (const auto& slot : bake->pizzaSpawnPoints)
            waiting += slot.isOccupied && slot.i ? 1 : 0;
        if (ovens[i].AvailablePizzas != waiting)
            Note(out, "oven " + std::to_string(i) + ": record " + std::to_string(ovens[i].AvailablePizzas) +
                          " pizzas, in its slots " + std::to_string(waiting));
    }
    // Every box still saved lies in the world, and every box in the world is saved.
    int saved = 0, lying = 0;
    // Trashed boxes are left out on both sides: five saved entries with two trashed call for three
    // boxes in the world. With no active scene the second count stays 0, so any saved box gives a
    // note.
    for (const auto& b : DeliverableData::Instance().AvailableBoxes)
        if (!b.isTrashed) ++saved;
    if (engine::Scene* s = engine::SceneManager::activeScene())
        for (auto* box : s->FindObjectsOfType<ItemsContainer>())
            if (box->ItemInformationScript && box->ItemInformationScript->Entry() &&
                !box->ItemInformationScript->Entry()->isTrashed)
                ++lying;
    if (saved != lying)
        Note(out, std::to_string(saved) + " boxes saved, " + std::to_string(lying) + " in the shop");
    if (EconomyData::Instance().cash < 0) Note(out, "negative cash");
    return out;
}
