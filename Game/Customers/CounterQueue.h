#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include <deque>
#include <vector>

class CustomerController;

// The line in front of the counter: its standing places (front first; an active place is taken), the
// counter rows where a customer's items are put down, and the customers in arrival order.
class CounterQueue : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> StandingPts;
    std::vector<engine::Ref<engine::GameObject>> PizzaPlacementPt;
    std::vector<engine::Ref<engine::GameObject>> DrinksPlacementPts;
    std::vector<engine::Ref<engine::GameObject>> SideOrderPlacementPts;
    std::deque<engine::Ref<CustomerController>> CustomersQueue;
    int pizzaIndex = -1, friesIndex = -1, drinkIndex = -1;

    // Appends the customer and takes the first free place for it; true with `targetPos` set to that
    // place. With every place taken the customer is still in line, `targetPos` is left as it was and
    // false is returned: it gets a place when the line moves up.
    bool AddCustomer(CustomerController* customer, engine::Transform*& targetPos);
    // The line is not empty and `customer` is its head.
    bool WaitForNext(const CustomerController* customer) const;
    // Drops the head and moves everyone up.
    void RemovePeekCustomer();
    // Drops `customer` wherever it stands (a customer that gives up) and moves everyone up.
    void RemoveCustomer(const CustomerController* customer);
    // The i-th customer in line gets place i (when there is one); later places are freed.
    void NotifyCustomers();
    void ResetPlacements();
    // The next point of the item's row (pizzas, fries, other side orders); null when the row has none.
    engine::Transform* GetPlacementPt(engine::GameObject* item);
    bool StandingPointAvailable() const;
    // The place index of `customer`; -1 when it has none (not in line, or beyond the places).
    int PlaceOf(const CustomerController* customer) const;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void DropDead();
};
