/*
 * Keeps the customers at the counter in order and matches them to standing places and item points.
 * A place object's active state doubles as its taken mark, so Awake frees the places and the other
 * methods switch them on and off. Customers join through AddCustomer; when one leaves,
 * NotifyCustomers hands places out again by line index and sends each customer to its new one.
 */
#include "Game/Customers/CounterQueue.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Storage/SideOrderObject.h"
#include <algorithm>

PIZZERIA_COMPONENT(CounterQueue);

namespace {

// Steps the cursor first and then reads, so a cursor of -1 gives point 0; a row of three yields 0,
// 1, 2, 0. An empty row leaves the cursor alone, and a missing object yields null although the
// cursor has moved.
engine::Transform* Advance(std::vector<engine::Ref<engine::GameObject>>& row, int& cursor) {
    if (row.empty()) return nullptr;
    cursor = cursor + 1 >= static_cast<int>(row.size()) ? 0 : cursor + 1;
    engine::GameObject* g = row[static_cast<size_t>(cursor)].get();
    return g ? g->transform() : nullptr;
}

} // namespace

void CounterQueue::Awake() {
    for (auto& p : StandingPts)
        if (p) p->SetActive(false);
}

void CounterQueue::DropDead() {
    std::erase_if(CustomersQueue, [](const engine::Ref<CustomerController>& c) { return !c; });
}

bool CounterQueue::AddCustomer(CustomerController* customer, engine::Transform*& targetPos) {
    if (!customer) return false;
    DropDead();
    // A customer that joins twice keeps its one entry in line.
    if (std::none_of(CustomersQueue.begin(), CustomersQueue.end(),
                     [&](const auto& c) { return c.get() == customer; }))
        CustomersQueue.emplace_back(customer);
    for (auto& p : StandingPts) {
        if (!p || p->activeSelf()) continue;
        p->SetActive(true);
        targetPos = p->transform();
        return true;
    }
    return false;
}

bool CounterQueue::WaitForNext(const CustomerController* customer) const {
    return !CustomersQueue.empty() && CustomersQueue.front().get() == customer;
}

void CounterQueue::RemovePeekCustomer() {
    if (!CustomersQueue.empty()) CustomersQueue.pop_front();
    NotifyCustomers();
}

void CounterQueue::RemoveCustomer(const CustomerController* customer) {
    std::erase_if(CustomersQueue, [&](const auto& c) { return c.get() == customer; });
    NotifyCustomers();
}

void CounterQueue::NotifyCustomers() {
    // Dead entries go first because the loop below uses each customer without a check.
    DropDead();
    size_t i = 0;
    for (; i < CustomersQueue.size(); ++i) {
        if (i >= StandingPts.size()) break;
        engine::GameObject* place = StandingPts[i].get();
        // A missing place is passed over together with the customer of that index, so line index
        // and place index stay equal.
        if (!place) continue;
        place->SetActive(true);
        CustomersQueue[i]->SetDestination(place->transform());
    }
    // With five places and two customers, i arrives here as 2 and places 2 to 4 are freed; a line
    // longer than the places frees none.
    for (; i < StandingPts.size(); ++i)
        if (StandingPts[i]) StandingPts[i]->SetActive(false);
}

void CounterQueue::ResetPlacements() {
    pizzaIndex = friesIndex = drinkIndex = -1;
}

engine::Transform* CounterQueue::GetPlacementPt(engine::GameObject* item) {
    SideOrderObject* side = item ? item->GetComponent<SideOrderObject>() : nullptr;
    if (!side) return Advance(PizzaPlacementPt, pizzaIndex);
    if (side->Type == SideOrderTypes::Fries) return Advance(SideOrderPlacementPts, friesIndex);
    return Advance(DrinksPlacementPts, drinkIndex);
}

bool CounterQueue::StandingPointAvailable() const {
    return std::any_of(StandingPts.begin(), StandingPts.end(),
                       [](const auto& p) { return p && !p->activeSelf(); });
}

int CounterQueue::PlaceOf(const CustomerController* customer) const {
    for (size_t i = 0; i < CustomersQueue.size(); ++i)
        if (CustomersQueue[i].get() == customer) return i < StandingPts.size() ? static_cast<int>(i) : -1;
    return -1;
}

void CounterQueue::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    auto links = [&](const char* key, std::vector<engine::Ref<engine::GameObject>>& out) {
        std::vector<std::string> paths;
        if (engine::fields::Read(f, key, paths)) ctx.LinkAllObjects(out, paths);
    };
    links("StandingPts", StandingPts);
    links("PizzaPlacementPt", PizzaPlacementPt);
    links("DrinksPlacementPts", DrinksPlacementPts);
    links("SideOrderPlacementPts", SideOrderPlacementPts);
}
