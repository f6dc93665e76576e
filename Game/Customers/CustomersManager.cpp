/*
 * Keeps the pool of customers and decides when they appear and when they are invited in. Start
 * creates the pool; after that Update runs two separate timers, one waking a sleeping customer,
 * the other inviting one that is awake and not yet inside. CurrentCustomers holds those who
 * accepted, and its size is checked against ShopCapacity until RemoveCustomer takes them out. The
 * manager also hands out random points and records who holds which chair-waiting spot, where an
 * active spot object means a taken one.
 */
#include "Game/Customers/CustomersManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Platform/Debug.h"
#include "Game/Customers/CustomerController.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include <algorithm>

PIZZERIA_COMPONENT(CustomersManager);

namespace {

// Draws evenly among the live entries only; null when there are none.
template <class T> T* Pick(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> live;
    for (const auto& r : list)
        if (r) live.push_back(r.get());
    if (live.empty()) return nullptr;
    return live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
}

bool Contains(const std::vector<engine::Ref<CustomerController>>& list, const CustomerController* c) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == c; });
}

} // namespace

// The first manager to wake becomes the instance, and only that one clears it in OnDestroy.
void CustomersManager::Awake() {
    if (!instance_) instance_ = this;
}

void CustomersManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void CustomersManager::Start() {
    CreatePool();
}

void CustomersManager::CreatePool() {
    std::vector<engine::TemplatePtr> templates;
    // Empty entries are dropped first, so the turn-taking below never meets one.
    for (const auto& t : CustomerPrefabs)
        if (t) templates.push_back(t);
    if (templates.empty()) {
        engine::Debug::LogError("CustomersManager: no customer templates", this);
    } else {
        for (int i = 0; i < TotalCustomers; ++i) {
            // Templates take turns: with 3 templates, customers 0 to 4 use 0, 1, 2, 0, 1.
            const engine::TemplatePtr& t = templates[static_cast<size_t>(i) % templates.size()];
            engine::GameObject* spawn = GetSpawnPoint();
            if (!spawn) {
                engine::Debug::LogError("CustomersManager: no spawn points", this);
                // Without a spawn point no further customer could be placed, so the loop ends; a
                // bad template below costs just its own turn.
                break;
            }
            engine::GameObject* g =
                engine::Instantiate(t, spawn->transform()->position(), spawn->transform()->rotation());
            auto* c = g ? g->GetComponent<CustomerController>() : nullptr;
            if (!c) {
                engine::Debug::LogError("CustomersManager: template without CustomerController", this);
                continue;
            }
            AllCustomers.emplace_back(c);
        }
    }
    // The limit EntryStep checks: 2 customers inside during the tutorial, otherwise 4.
    ShopCapacity = EconomyData::Instance().isTutorial ? 2 : 4;
    for (auto& p : ChairWaitingPoints)
        if (p) p->SetActive(false);
    spotHolds_.clear();
}

void CustomersManager::Update() {
    const float dt = engine::Time::deltaTime();
    WakeUpStep(dt);
    EntryStep(dt);
}

// Wakes at most one customer per interval, the first inactive one in the pool. The timer restarts
// even when nobody is asleep.
void CustomersManager::WakeUpStep(float dt) {
    instantiateTimer += dt;
    if (!(instantiateTimer > static_cast<float>(randomTime))) return;
    instantiateTimer = 0.f;
    randomTime = EconomyData::Instance().isTutorial ? 2 : 3;
    for (auto& c : AllCustomers) {
        if (!c || c->gameObject()->activeSelf()) continue;
        c->gameObject()->SetActive(true);
        return;
    }
}

bool CustomersManager::PlayerCarriesStorage() {
    PlayerHands* hands = PlayerHands::instance();
    return hands &&
           (hands->isCarryingItem_MoveableStorage || hands->isCarryingItem_MoveableStorage_Customers);
}

// Makes at most one invitation per interval. The timer stands still while the player carries
// storage, so the time already counted is kept.
void CustomersManager::EntryStep(float dt) {
    if (PlayerCarriesStorage()) return;
    customerTimer += dt;
    if (!(limit < customerTimer)) return;
    customerTimer = 0.f;
    const bool tutorial = EconomyData::Instance().isTutorial;
    if (tutorial) {
        limit = 3.f;
    } else if (FrequentCustomers) {
        limit = 5.f;
    } else {
        // The next interval is drawn before the chance is rolled, so a failed roll costs a full
        // wait of 2 or 3 seconds. The tutorial and FrequentCustomers skip the roll.
        limit = static_cast<float>(engine::Random::Range(2, 4));
        if (!(engine::Random::Range(0.f, 1.f) < CustomersProbability)) return;
    }
    // Customers that no longer exist must go first, or they would still count against the
    // capacity.
    std::erase_if(CurrentCustomers, [](const auto& r) { return !r; });
    if (static_cast<int>(CurrentCustomers.size()) >= ShopCapacity) return;
    std::vector<CustomerController*> walking;
    for (auto& c : AllCustomers)
        if (c && c->gameObject()->activeInHierarchy() && !Contains(CurrentCustomers, c.get()))
            walking.push_back(c.get());
    if (walking.empty() || !entryPoint) return;
    engine::NavMeshHit hit;
    // Nobody is invited unless walkable mesh is found near the entry point and that place lies
    // within 10 units of the manager itself.
    if (!engine::NavMesh::SamplePosition(entryPoint->transform()->position(), 100.f, hit)) return;
    if (glm::distance(hit.position, transform()->position()) >= 10.f) return;
    CustomerController* pick =
        walking[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(walking.size())))];
    // Only an accepted invitation takes up a place in the shop.
    if (pick->CheckForMarket()) CurrentCustomers.emplace_back(pick);
}

// Returns whether the shop is now empty, which can be true even if this customer was not in the
// list.
bool CustomersManager::RemoveCustomer(CustomerController* customer) {
    std::erase_if(CurrentCustomers, [&](const auto& r) { return !r || r.get() == customer; });
    return CurrentCustomers.empty();
}

bool CustomersManager::InShop(const CustomerController* c) const {
    return Contains(CurrentCustomers, c);
}

// Repeated calls are harmless: CustomerDineIn adds the same customer each time it looks for a
// place to wait.
void CustomersManager::AddWondringCustomer(CustomerController* c) {
    if (c && !Contains(WonderingCustomers, c)) WonderingCustomers.emplace_back(c);
}

void CustomersManager::RemoveWondringCustomer(CustomerController* c) {
    std::erase_if(WonderingCustomers, [&](const auto& r) { return !r || r.get() == c; });
}

engine::GameObject* CustomersManager::GetWaypointParent() const {
    return Pick(WaypointParents);
}

engine::GameObject* CustomersManager::GetExitPoint() const {
    return Pick(exitPoints);
}

engine::GameObject* CustomersManager::GetSpawnPoint() const {
    return Pick(SpawnPoints);
}

// Draws among all live spots, held or not; claiming one is up to TakeChairWaitingPoint.
engine::GameObject* CustomersManager::GetChairWaitingPoint() const {
    return Pick(ChairWaitingPoints);
}

// A live holder loses its entry only when the spot itself is gone. When the holder is gone, its
// spot is switched off and thereby freed.
void CustomersManager::DropDeadHolds() {
    std::erase_if(spotHolds_, [](const SpotHold& h) {
        if (h.holder) return !h.spot;
        if (h.spot) h.spot->SetActive(false);
        return true;
    });
}

// Dead holds are cleared first so that their spots can be taken again. The holder's former spot is
// given up only after all checks pass, so a refusal leaves it in place and a customer holds one
// spot at most.
bool CustomersManager::TakeChairWaitingPoint(engine::GameObject* spot, CustomerController* holder) {
    DropDeadHolds();
    // The null test keeps a null spot from matching an empty list entry.
    const bool ours = std::any_of(ChairWaitingPoints.begin(), ChairWaitingPoints.end(),
                                  [&](const auto& p) { return spot && p.get() == spot; });
    if (!ours || !holder || !ChairWaitingPointFree(spot)) return false;
    FreeChairWaitingPoint(holder);
    spot->SetActive(true);
    spotHolds_.push_back({spot, holder});
    return true;
}

// A null holder matches the entries whose customer no longer exists.
void CustomersManager::FreeChairWaitingPoint(const CustomerController* holder) {
    std::erase_if(spotHolds_, [&](const SpotHold& h) {
        if (h.holder.get() != holder) return false;
        if (h.spot) h.spot->SetActive(false);
        return true;
    });
}

engine::GameObject* CustomersManager::ChairWaitingPointOf(const CustomerController* holder) const {
    for (const auto& h : spotHolds_)
        if (holder && h.holder.get() == holder) return h.spot.get();
    return nullptr;
}

void CustomersManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    namespace fl = engine::fields;
    std::vector<std::string> names;
    if (fl::Read(f, "CustomerPrefabs", names)) {
        // The list is replaced only when the field was read; a name without a template is logged
        // and skipped.
        CustomerPrefabs.clear();
        for (const auto& n : names)
            if (auto t = engine::Resources::LoadTemplate(n))
                CustomerPrefabs.push_back(t);
            else
                engine::Debug::LogError("CustomersManager: no template " + n, this);
    }
    std::string path;
    if (fl::Read(f, "tutorialPt", path)) ctx.LinkObject(tutorialPt, path);
    if (fl::Read(f, "entryPoint", path)) ctx.LinkObject(entryPoint, path);
    auto links = [&](const char* key, std::vector<engine::Ref<engine::GameObject>>& out) {
        std::vector<std::string> paths;
        if (fl::Read(f, key, paths)) ctx.LinkAllObjects(out, paths);
    };
    links("exitPoints", exitPoints);
    links("SpawnPoints", SpawnPoints);
    links("WaypointParents", WaypointParents);
    links("ChairWaitingPoints", ChairWaitingPoints);
    // Limits the pool to 0 to 64 customers: 100 becomes 64, -5 becomes 0.
    if (fl::Read(f, "TotalCustomers", TotalCustomers)) TotalCustomers = std::clamp(TotalCustomers, 0, 64);
    fl::Read(f, "ShopCapacity", ShopCapacity);
    fl::Read(f, "randomTime", randomTime);
    fl::Read(f, "CustomersProbability", CustomersProbability);
    fl::Read(f, "FrequentCustomers", FrequentCustomers);
}
