/*
 * Handles a used tray in two forms: the chair's own tray, which is hidden and shown again, and a
 * carried copy marked IsSpawned, which is destroyed when cleared. Showing the chair's tray reports
 * it to the cleaner, and hiding it withdraws it. When the player uses it, Interact puts a copy in
 * their hands and clears the original. ClearAway updates the chair and its saved flag, then
 * shrinks the tray and removes or hides it when the tween ends.
 */
#include "Game/Checkout/TrayGarbage.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Staff/CleanerManager.h"

PIZZERIA_COMPONENT(TrayGarbage);

namespace {

void HideButton(engine::Button* b) {
    if (b) b->gameObject()->SetActive(false);
}

void HideInteract() {
    if (PlayerHands* hands = PlayerHands::instance()) HideButton(hands->interactButton.get());
}

} // namespace

void TrayGarbage::Init(Chair* chair) {
    chair_ = chair;
}

void TrayGarbage::OnEnable() {
    // The last clearing left the flag set and may have left the scale at zero, so both are reset
    // before the tray is seen again.
    clearing_ = false;
    transform()->setLocalScale(engine::Vector3(1.f));
    // A tray shown on its chair is work for the cleaner.
    if (!IsPickByPlayer && !IsSpawned)
        if (CleanerManager* cleaner = CleanerManager::Instance())
            cleaner->pickUpTrashItem(transform()->position(), this);
}

void TrayGarbage::OnDisable() {
    // Left set, IsPickByPlayer would keep OnEnable from reporting the tray to the cleaner next
    // time.
    isInteractable = IsPickByPlayer = IsPickByCleaner = false;
    if (CleanerManager* cleaner = CleanerManager::Existing()) cleaner->TrayGone(this);
    engine::Tween::Kill(transform());
    transform()->setLocalScale(engine::Vector3(1.f));
}

void TrayGarbage::ClearAway() {
    Chair* c = chair_.get();
    // A copy leaves the chair alone: its original has already cleared the flags, and a later diner
    // may have left a new tray there.
    if (!IsSpawned && c) {
        if (DiningTable* table = c->table()) table->ClearLeftover(c->ChairIndex());
        c->hasTrash = false;
    }
    if (engine::Outline* o = outline.get()) o->setEnabled(false);
    // The steps above can be repeated without effect, but the shrinking must start only once.
    if (clearing_) return;
    clearing_ = true;
    engine::Tween::Scale(transform(), 0.f, kClearSeconds)
        .SetEase(engine::Ease::InBack)
        .SetLink(gameObject())
        .OnComplete([self = engine::Ref<TrayGarbage>(this)] {
            // The tray may be gone when the tween ends, so the reference is tested first.
            if (!self) return;
            HideInteract();
            engine::GameObject* g = self->gameObject();
            // The carried copy is gone for good; the chair's tray waits for the next diner.
            if (self->IsSpawned && g->scene())
                g->scene()->Destroy(g);
            else
                g->SetActive(false);
        });
}

void TrayGarbage::Interact() {
    // Despite its name, isInteractable marks a tray already being handled. A fresh copy starts
    // with it set, so using it clears it away, as does using a tray the cleaner has picked.
    if (isInteractable || IsPickByCleaner || clearing_) {
        ClearAway();
        if (ArrowObject) ArrowObject->SetActive(false);
        return;
    }
    isInteractable = true;
    if (IsSpawned) {
        PlayerHands* hands = PlayerHands::instance();
        // A kinematic body stays where the hand puts it; Throw hands it back to physics.
        if (engine::Rigidbody* body = rb.get()) body->setIsKinematic(true);
        if (hands && hands->trashTrayContainerCarryPosition) {
            transform()->SetParent(hands->trashTrayContainerCarryPosition->transform(), false);
            transform()->setLocalPosition(engine::Vector3(0.f));
            transform()->setLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
            hands->SetPlayerCarryItem(true, false, false, false, false, gameObject());
            hands->isCarryingItem_GarbageTray = true;
            HideInteract();
        }
        isInteractable = false;
        return;
    }
    // Cleared by hand: the player carries a copy of the tray to the bin.
    IsPickByPlayer = true;
    PlayerHands* hands = PlayerHands::instance();
    // With something already in hand no copy is made, yet the chair's tray is still cleared below.
    if (hands && !hands->isCarryingItem) {
        if (engine::GameObject* copy = hands->CloneGarbageTray(gameObject())) {
            if (auto* t = copy->GetComponent<TrayGarbage>()) {
                // Still marked as under way: using the copy again after a throw clears it away.
                t->IsSpawned = true;
                t->IsPickByPlayer = true;
                t->isInteractable = true;
                t->chair_ = chair_;
                t->clearing_ = false;
            }
            // The copy gets full size and no running tween, since only the original is meant to
            // shrink.
            copy->transform()->setLocalScale(engine::Vector3(1.f));
            engine::Tween::Kill(copy->transform());
        }
    }
    ClearAway();
    if (ArrowObject) ArrowObject->SetActive(false);
}

void TrayGarbage::Throw() {
    if (auto* col = GetComponent<engine::BoxCollider>()) col->setEnabled(true);
    transform()->SetParent(nullptr, true);
    if (engine::Rigidbody* body = rb.get()) {
        // Comes before the push, because a kinematic body ignores forces.
        body->setIsKinematic(false);
        body->WakeUp();
        // The push follows the tray's own axes: 250 forward and 200 up send a level tray off at
        // about 39 degrees.
        body->AddForce(transform()->forward() * 250.f + transform()->up() * 200.f);
    }
    gameObject()->setLayer(31);
    if (PlayerHands* hands = PlayerHands::instance()) {
        // The hands are emptied here, so the next tray can be copied and carried again.
        hands->isCarryingItem_GarbageTray = false;
        hands->SetPlayerCarryItem(false, false, false, false, false, nullptr);
        HideButton(hands->interactButton.get());
        HideButton(hands->throwButton.get());
    }
    if (AudioManager* a = AudioManager::Instance()) a->PlaySFXOneShot(ClipType::ThrowItem);
    if (UIManager* ui = UIManager::instance()) ui->Haptic_LightImpact();
}

void TrayGarbage::OnHoverEnter() {
    if (engine::Outline* o = outline.get()) o->setEnabled(true);
}

void TrayGarbage::OnHoverExit() {
    if (engine::Outline* o = outline.get()) o->setEnabled(false);
}

void TrayGarbage::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
    if (engine::fields::Read(f, "rb", path)) ctx.Link(rb, path);
    if (engine::fields::Read(f, "ArrowObject", path)) ctx.LinkObject(ArrowObject, path);
}
