/*
 * Runs a tip pile from a fixed set of note objects that are shown and hidden, not created. An
 * inactive note counts as free: ActiveCash shows one, lists it in lying_ and raises
 * TipCashCounter. CollectCash empties that list, credits its worth and flies the notes off; they
 * stay active until hidden, so they cannot be laid again in flight. SaveCount follows each change
 * of the counter, setting the tap volume and passing the number to the table.
 */
#include "Game/Checkout/TipSystemManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TipCashController.h"
#include "Game/Checkout/TipCollectHandler.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/PlayerManager.h"
#include <algorithm>

PIZZERIA_COMPONENT(TipSystemManager);

void TipSystemManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    // Held to 0 through 100; with 0 the limit is reached at once and no note is ever laid.
    if (engine::fields::Read(f, "MaxCashLimit", MaxCashLimit))
        MaxCashLimit = std::clamp(MaxCashLimit, 0, 100);
    std::vector<std::string> notes;
    if (engine::fields::Read(f, "TipCashControllers", notes)) ctx.LinkAll(TipCashControllers, notes);
    // Entries that are not three numbers are skipped, so the points after them move up one index.
    if (auto it = f.find("placePoint"); it != f.end() && it->is_array())
        for (const auto& p : *it)
            if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
                placePoint.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
}

void TipSystemManager::Awake() {
    if (!diningTable) diningTable = GetComponentInParent<DiningTable>();
    if (TipCashControllers.empty()) {
        std::vector<TipCashController*> found;
        gameObject()->GetComponentsInChildren(found, true);
        for (TipCashController* n : found)
            TipCashControllers.emplace_back(n);
    }
    // Notes must start hidden, because FreeNote takes an inactive one as available.
    for (auto& n : TipCashControllers)
        if (n) n->gameObject()->SetActive(false);
    if (!tapVolume)
        if (auto* h = GetComponentInChildren<TipCollectHandler>(true)) tapVolume = h->gameObject();
    if (tapVolume) tapVolume->SetActive(false);
}

TipCashController* TipSystemManager::FreeNote() const {
    for (auto& n : TipCashControllers)
        if (n && !n->gameObject()->activeSelf()) return n.get();
    return nullptr;
}

engine::Vector3 TipSystemManager::Slot(int i) const {
    if (placePoint.empty()) return engine::Vector3(0.f);
    // Places repeat when notes outnumber them: with 6 points, index 7 shares point 1.
    return placePoint[static_cast<size_t>(i) % placePoint.size()];
}

void TipSystemManager::SaveCount() {
    if (tapVolume) tapVolume->SetActive(TipCashCounter > 0);
    if (DiningTable* t = diningTable.get()) t->SaveCash(TipCashCounter);
}

void TipSystemManager::ActiveCash(const engine::Vector3& emitPoint) {
    if (isLimitReach()) return;
    TipCashController* note = FreeNote();
    if (!note) return; // every note is still on its way to the cash display
    engine::Transform* t = note->transform();
    // Stops any tween left from the note's last use before it is placed again.
    engine::Tween::Kill(t);
    t->setPosition(emitPoint);
    note->gameObject()->SetActive(true);
    note->ShowTrail(true);
    engine::Ref<TipCashController> self(note);
    // The counter is read before it is raised, so the first note goes to slot 0. The start was set
    // in world space, but the slot is local to the note's parent.
    engine::Tween::LocalMove(t, Slot(TipCashCounter), kEmitSeconds)
        .SetLink(note->gameObject())
        .OnComplete([self] {
            if (self) self->ShowTrail(false);
        });
    lying_.emplace_back(note);
    ++TipCashCounter;
    SaveCount();
}

void TipSystemManager::Spawn(int n) {
    // Each note goes through ActiveCash, so the limit holds here too, and zero or less lays none.
    for (int i = 0; i < n; ++i)
        ActiveCash(transform()->position());
}

int TipSystemManager::GetCollectedCashData() const {
    int total = 0;
    // Sums only notes still shown: three worth 2, 5 and 2 give 9.
    for (auto& n : lying_)
        if (n && n->gameObject()->activeSelf()) total += n->CashAmount;
    return total;
}

engine::Vector3 TipSystemManager::MoveTowardCanvasPoint() const {
    PlayerManager* pm = PlayerManager::instance();
    const engine::Camera* cam =
        pm && pm->playerCameraComponent ? pm->playerCameraComponent.get() : engine::Camera::main();
    UIManager* hud = UIManager::instance();
    const engine::RectTransform* cash =
        hud && hud->cash_Text ? hud->cash_Text->GetComponent<engine::RectTransform>() : nullptr;
    if (!cam || !cash) return transform()->position();
    const engine::UIRect r = cash->GetWorldRect();
    // Aims at the middle of the cash text: a left edge of 100 and a width of 40 give x 120.
    const engine::Ray ray = cam->ScreenPointToRay({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return ray.origin + ray.direction * 200.f;
}

void TipSystemManager::CollectCash() {
    // Must be summed before the swap below empties lying_.
    const int amount = GetCollectedCashData();
    std::vector<engine::Ref<TipCashController>> collected;
    // With the list emptied at once, a second tap during the flight finds nothing to credit again.
    collected.swap(lying_);
    TipCashCounter = 0;
    SaveCount();
    if (amount > 0) {
        TotalCollectedCash += amount;
        // Whole dollars to cents: 9 becomes 900.
        const money::Cents cents{static_cast<int64_t>(amount) * 100};
        if (UIManager* hud = UIManager::instance()) {
            EconomyData::Instance().BookTip(cents);
            hud->UpdateCash(cents, uicolors::Green);
        } else {
            engine::Debug::LogError("Tips collected without the HUD: nothing was credited");
        }
    }
    const engine::Vector3 target = MoveTowardCanvasPoint();
    for (auto& n : collected)
        if (n) {
            n->ShowTrail(true);
            engine::Tween::Kill(n->transform());
            engine::Tween::Move(n->transform(), target, kFlySeconds).SetLink(n->gameObject());
        }
    // Only the notes of this collection vanish; ones laid down since stay on the table.
    engine::Ref<TipSystemManager> self(this);
    // Fires after 1 second of a 4 second flight, so the notes vanish on the way. Their tweens are
    // killed first, or they would go on moving notes that may already be laid again.
    engine::Tween::DelayedCall(kHideSeconds, [self, collected, amount] {
        for (auto& n : collected)
            if (n) {
                engine::Tween::Kill(n->transform());
                n->ShowTrail(false);
                n->gameObject()->SetActive(false);
            }
        // Collections can overlap: taps worth 4 and 6 within a second make 10, and the first
        // callback leaves 6.
        if (self) self->TotalCollectedCash = std::max(self->TotalCollectedCash - amount, 0);
    }).SetLink(gameObject());
}
