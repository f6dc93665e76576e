#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

class CustomerController;

// The customer's side of the checkout, from the head of the queue: lays its items on the counter
// (held still where they can be scanned), waits for them to be scanned, offers cash or card, waits
// for the payment to be accepted, is counted as served and leaves the counter.
class CustomerCheckout : public engine::Component {
public:
    // The checkout of `customer`, added on first use.
    static CustomerCheckout* Of(CustomerController& customer);

    // Starts the checkout; the customer stands at the head of the queue.
    void Begin();
    bool running() const { return routine_.running(); }
    // The payment chosen for this visit.
    bool paysCash() const { return isCash_; }
    // The cash or card is held out to be taken.
    bool offering() const { return offering_; }

    // Counter side: hands one item over (it flies into the bag); the last one ends the scanning.
    void RemovePizza(engine::GameObject* item);
    void EnablePizzasOutline(bool value);
    void AmountIsLess();
    void OverCashed(bool value);
    void NodYes();
    // The payment was booked: the customer is counted as served and no longer occupies the shop, in
    // the same frame as the booking, so no save can hold one without the other. Once per visit.
    void CountServed();

    void OnDisable() override;

private:
    CustomerController* Customer() const;
    // Drops this customer's bill from the till, when it has one.
    void Abandon();
    engine::Routine Run();
    engine::Routine PlaceObjectOnCounter();
    engine::Routine MovePizzaToCashStartPos(engine::Ref<engine::GameObject> item);

    engine::Coroutine routine_;
    bool isCash_ = false;
    bool offering_ = false;
    bool served_ = false;
};
