/*
 * Takes one customer through paying at the counter. Begin starts Run, which opens the bill, lays
 * the items down, waits for them to be scanned, offers cash or a card, waits for the payment and
 * then the exchange, counts the sale and hands the customer on to CustomerDineIn. The waits poll
 * flags on the CustomerController once a frame; RemovePizza clears the first when the last item
 * goes. A customer that leaves the counter during a wait, or a component that is disabled, ends in
 * Abandon, which closes the bill.
 */
#include "Game/Customers/CustomerCheckout.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Outline.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerAnimator.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomerDineIn.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/Customers/NavMeshAgentX.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/AudioManager.h"
#include "Monetization/Services/MonetizationServices.h"
#include <algorithm>
#include <string>

namespace {

CounterQueue* QueueOfShop() {
    PizzaShopManager* shop = PizzaShopManager::Instance();
    return shop && shop->CounterQueue ? shop->CounterQueue->GetComponent<CounterQueue>() : nullptr;
}

void SetOutline(engine::GameObject* item, bool on) {
    if (auto* o = item ? item->GetComponentInChildren<engine::Outline>(true) : nullptr) o->setEnabled(on);
}

// The outline of an item waiting to be scanned.
const engine::Vector4 kScanOutline{0.f, 1.f, 0.f, 1.f};

// Tap box of an item that has no collider of its own.
const engine::Vector3 kItemBox{0.12f, 0.2f, 0.12f};

// Held still on the counter: a tap's ray finds it, and nothing knocks it off.
void HoldStill(engine::GameObject* item, bool colliderOn) {
    if (auto* rb = item->GetComponent<engine::Rigidbody>()) {
        rb->setUseGravity(false);
        rb->setIsKinematic(true);
    }
    auto* col = item->GetComponentInChildren<engine::Collider>(true);
    // Raycasts hit colliders, so an item without one gets a box, but just when it is to be tapped.
    if (!col && colliderOn) {
        auto* box = item->AddComponent<engine::BoxCollider>();
        box->setSize(kItemBox);
        col = box;
    }
    if (col) col->setEnabled(colliderOn);
}

} // namespace

CustomerCheckout* CustomerCheckout::Of(CustomerController& customer) {
    engine::GameObject* g = customer.gameObject();
    if (auto* c = g->GetComponent<CustomerCheckout>()) return c;
    return g->AddComponent<CustomerCheckout>();
}

CustomerController* CustomerCheckout::Customer() const {
    return GetComponent<CustomerController>();
}

void CustomerCheckout::Begin() {
    // A second call during a running checkout is ignored, so one customer cannot have two bill
    // routines at once.
    if (routine_.running()) return;
    routine_ = StartCoroutine(Run());
}

void CustomerCheckout::OnDisable() {
    Abandon();
}

// Shared by the early exits, the normal end and OnDisable, so the bill of one customer may be
// closed more than once; CloseBill has to bear that.
void CustomerCheckout::Abandon() {
    offering_ = false;
    if (CounterManager* counter = CounterManager::instance())
        if (CustomerController* c = Customer()) counter->CloseBill(c);
}

void CustomerCheckout::RemovePizza(engine::GameObject* item) {
    CustomerController* c = Customer();
    if (!c || !item) return;
    auto& items = c->selectedPizzas;
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& r) { return r.get() == item; });
    // An item that is not in the list, such as one already scanned, is left alone.
    if (it == items.end()) return;
    SetOutline(item, false);
    // The collider goes off so the item cannot be tapped again on its way to the bag.
    HoldStill(item, false);
    items.erase(it);
    StartCoroutine(MovePizzaToCashStartPos(engine::Ref<engine::GameObject>(item)));
    // Lets Run move on to the payment once nothing is left to scan.
    if (items.empty()) c->waitingForPizza = false;
}

void CustomerCheckout::EnablePizzasOutline(bool value) {
    if (CustomerController* c = Customer())
        for (auto& item : c->selectedPizzas)
            SetOutline(item.get(), value);
}

void CustomerCheckout::AmountIsLess() {
    if (CustomerController* c = Customer(); c && c->Animator) c->Animator->LessAmount();
}

void CustomerCheckout::OverCashed(bool value) {
    if (CustomerController* c = Customer(); c && c->Animator) c->Animator->OverCashed(value);
}

void CustomerCheckout::NodYes() {
    CustomerController* c = Customer();
    if (!c) return;
    c->noCashReturned = true;
    if (c->Animator) c->Animator->NodYes();
}

void CustomerCheckout::CountServed() {
    CustomerController* c = Customer();
    // Counts a visit once; Run clears the mark when a new checkout starts.
    if (!c || served_) return;
    served_ = true;
    bool shopEmpty = false;
    if (CustomersManager* m = CustomersManager::Instance()) {
        // Removed before the check, so the last customer to pay finds the shop empty; with no
        // manager it counts as not empty.
        m->RemoveCustomer(c);
        shopEmpty = m->CurrentCustomers.empty();
    }
    TutorialManager::OnCustomerPaid(shopEmpty);
    auto& eco = EconomyData::Instance();
    ++eco.CustomersServedCount;
    EconomyData::Save();
    std::string day = "Day_";
    day += std::to_string(eco.CurrentDay);
    MonetizationServices::Analytics::SendAppMetricaEvent(
        AnalyticsType::GameData, {"Days", day, "ServedCustomers", std::to_string(eco.CustomersServedCount)});
}

engine::Routine CustomerCheckout::PlaceObjectOnCounter() {
    CustomerController* c = Customer();
    CounterQueue* q = QueueOfShop();
    c->allPizzaPlaced = false;
    if (q) q->ResetPlacements();
    CounterManager* counter = CounterManager::instance();
    const int layer = engine::LayerMask::NameToLayer("Default");
    // Last to first, each one laid down in a tenth of a second.
    for (size_t i = c->selectedPizzas.size(); i-- > 0;) {
        // Counting down keeps the index valid while the routine waits: items already laid down can
        // be scanned and erased by then, and they sit at higher indices.
        engine::Ref<engine::GameObject> item = c->selectedPizzas[i];
        if (!item) continue;
        item->transform()->SetParent(nullptr);
        const engine::Vector3 from =
            c->rightHand ? c->rightHand->transform()->position() : c->transform()->position();
        item->transform()->setPosition(from);
        item->transform()->setRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        item->SetActive(true);
        // No collider during the flight, so the item becomes tappable when HoldStill is called
        // again at its place.
        HoldStill(item.get(), false);
        engine::Transform* point = q ? q->GetPlacementPt(item.get()) : nullptr;
        // With no point for it the item stays where the hand let go.
        const engine::Vector3 to = point ? point->position() : from;
        const engine::Quaternion toRot = point ? point->rotation() : engine::Quaternion(1.f, 0.f, 0.f, 0.f);
        const engine::Quaternion fromRot = item->transform()->rotation();
        float progress = 0.f;
        while (progress < 1.f) {
            co_await engine::NextFrame();
            if (!item) break;
            // A 0.025 s frame adds 0.25, so the move takes about four frames.
            progress += engine::Time::deltaTime() / 0.1f;
            const float k = std::clamp(
                c->grabAnimCurve.empty() ? progress : c->grabAnimCurve.Evaluate(std::min(progress, 1.f)), 0.f,
                1.f);
            item->transform()->setPosition(from + (to - from) * k);
            item->transform()->setRotation(engine::math::Slerp(fromRot, toRot, k));
        }
        if (!item) continue;
        // Set exactly, because a curve need not end at 1.
        item->transform()->setPosition(to);
        item->transform()->setRotation(toRot);
        if (layer >= 0) item->setLayer(layer);
        // Every item on the counter shows it can be scanned, side orders as well as pizzas.
        if (!item->GetComponentInChildren<engine::Outline>(true))
            item->AddComponent<engine::Outline>()->outlineColor = kScanOutline;
        // The outline is lit just when the counter takes taps at this moment.
        SetOutline(item.get(), counter && counter->canInteractThroughRaycast());
        HoldStill(item.get(), true);
    }
    // The items were moved by their transforms; physics has to learn the new places before rays
    // can find them there.
    engine::Physics::SyncTransforms();
    c->allPizzaPlaced = true;
    if (counter) counter->ItemsPlaced(c);
    if (TutorialManager* t = TutorialManager::instance()) t->ActivatePizzaOnCounterIndication();
    if (UIManager* hud = UIManager::instance()) hud->Haptic_LightImpact();
}

engine::Routine CustomerCheckout::Run() {
    CustomerController* c = Customer();
    CounterManager* counter = CounterManager::instance();
    if (!c || !counter || !counter->OpenBill(c)) {
        // No till to pay at: the visit ends without a sale.
        if (c) c->LeaveCounter();
        co_return;
    }
    NavMeshAgentX::StopX(c->agent.get());
    if (c->Animator) c->Animator->StopIdleAnimations();
    // Raised before the items are laid down, because the first ones can be scanned while the rest
    // are still moving; raising them afterwards could undo RemovePizza's release and leave the
    // wait below without an end.
    c->waitingForExchange = c->waitingForPizza = c->waitingForCash = true;
    c->changeIsGiven = false;
    served_ = false;
    co_await PlaceObjectOnCounter();
    if (!c->atCounter()) {
        Abandon();
        co_return;
    }
    if (c->handBag) c->handBag->SetActive(false);
    // Fetched again, as the counter may have gone during the placing.
    counter = CounterManager::instance();
    if (counter && counter->counterShoppingBag) counter->counterShoppingBag->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::CustomerAtCounter);

    while (c->waitingForPizza) {
        co_await engine::NextFrame();
        if (!c->atCounter()) {
            Abandon();
            co_return;
        }
    }

    isCash_ = engine::Random::Range(0.f, 1.f) < 0.5f;
    if (c->Animator) c->Animator->PayAtCounterAnim(true, isCash_);
    if (engine::GameObject* offered = (isCash_ ? c->CashInHand : c->CardInHand).get())
        offered->SetActive(true);
    if (TutorialManager* t = TutorialManager::instance())
        isCash_ ? t->ActivateCashInHandIndication() : t->ActivateCardInHandIndication();
    // Both hand objects get a box if they have no collider, whichever is offered, so a ray can hit
    // them.
    for (auto* g : {c->CashInHand.get(), c->CardInHand.get()})
        if (g && !g->GetComponent<engine::Collider>()) g->AddComponent<engine::BoxCollider>();
    // Set just for the time the payment is held out; Abandon also clears it when the customer
    // leaves.
    offering_ = true;
    while (c->waitingForCash) {
        co_await engine::NextFrame();
        if (!c->atCounter()) {
            Abandon();
            co_return;
        }
    }
    offering_ = false;
    for (auto* g : {c->CashInHand.get(), c->CardInHand.get()})
        if (g) g->SetActive(false);
    if (c->Animator) c->Animator->PayAtCounterAnim(false, isCash_);

    while (c->waitingForExchange) {
        co_await engine::NextFrame();
        if (!c->atCounter()) {
            Abandon();
            co_return;
        }
    }

    // Change is picked up for cash alone; the flag is cleared so it is not acted on twice.
    if (isCash_ && c->changeIsGiven) {
        c->changeIsGiven = false;
        if (c->Animator) c->Animator->TakeCash();
    }
    CountServed();
    if (!isCash_) {
        if (c->Animator) c->Animator->NodYes();
        co_await engine::WaitForSeconds(1.0);
    } else {
        // The nod gets one second, as for a card, and taking change gets two.
        co_await engine::WaitForSeconds(c->noCashReturned ? 1.0 : 2.0);
    }
    if (!EconomyData::Instance().isTutorial && !c->checkoutInProcess)
        MonetizationServices::Ads::ShowInterstitial("ServedCustomer", nullptr);
    if (c->handBag) c->handBag->SetActive(true);
    counter = CounterManager::instance();
    if (counter && counter->counterShoppingBag) counter->counterShoppingBag->SetActive(false);
    Abandon();
    CustomerDineIn::Begin(*c); // every third sits down to eat; the others walk out
}

// Moves a scanned item to the bag point while shrinking it, then destroys it. The reference is
// taken by value because the routine outlives the call, and a reference parameter could dangle
// after the first wait.
engine::Routine CustomerCheckout::MovePizzaToCashStartPos(engine::Ref<engine::GameObject> item) {
    CounterManager* counter = CounterManager::instance();
    const engine::Vector3 from = item->transform()->position();
    const engine::Vector3 scale = item->transform()->localScale();
    const engine::Vector3 to = counter && counter->itemCheckoutEndPosition
                                   ? counter->itemCheckoutEndPosition->transform()->position()
                                   : from;
    const CustomerController* c = Customer();
    float progress = 0.f;
    while (progress < 1.f) {
        co_await engine::NextFrame();
        if (!item) co_return;
        // Four per second, so the move takes a quarter of a second.
        progress += 4.f * engine::Time::deltaTime();
        const float p = std::min(progress, 1.f);
        const float k =
            std::clamp(c && !c->grabAnimCurve.empty() ? c->grabAnimCurve.Evaluate(p) : p, 0.f, 1.f);
        item->transform()->setPosition(from + (to - from) * k);
        // The position follows the grab curve but the size falls evenly: halfway through, the item
        // is half its size.
        item->transform()->setLocalScale(scale * (1.f - p));
    }
    // In the bag: the sold item is gone.
    item->SetActive(false);
    if (engine::Scene* scene = item->scene()) scene->Destroy(item.get());
}
