/*
 * Bins empty boxes and garbage trays, either from the player's hands through Interact or, for
 * boxes, when one touches the trigger. Both routes end in Take, which shrinks the item into the
 * bin, moves the lid and finishes the job after kBinSeconds. Player uses are counted in busy_,
 * which keeps the bin's collider off until the last of them is done.
 */
#include "Game/Storage/TrashBin.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/Messages/DisposalMessages.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/StoreFeedback.h"
#include "Monetization/Services/MonetizationServices.h"

PIZZERIA_COMPONENT(TrashBin);

namespace {
constexpr float kLidOpenSeconds = 0.15f;
constexpr float kLidOpenAngle = -75.f;

// A box without item information counts as not empty, so it cannot be binned by mistake.
bool Empty(const ItemsContainer& box) {
    const ItemInformation* info = box.ItemInformationScript.get();
    return info && info->remainingAmount <= 0;
}
} // namespace

void TrashBin::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "trashPointTransform", path)) ctx.LinkObject(trashPointTransform, path);
    if (engine::fields::Read(f, "trashAnimation", path)) ctx.LinkObject(trashAnimation, path);
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
}

void TrashBin::Awake() {
    if (!outline) outline = GetComponent<engine::Outline>();
    if (!binCollider) binCollider = GetComponent<engine::Collider>();
}

void TrashBin::Interact() {
    PlayerHands* hands = PlayerHands::instance();
    engine::GameObject* carried = hands ? hands->carriedItemTransform.get() : nullptr;
    if (!hands || !hands->isCarryingItem || !carried) return;
    // The hands' flag and the component must agree; anything else being carried is left in the
    // hands.
    ItemsContainer* box = hands->isCarryingItem_Container ? carried->GetComponent<ItemsContainer>() : nullptr;
    const bool tray = hands->isCarryingItem_GarbageTray && carried->GetComponent<TrayGarbage>();
    if (!box && !tray) return;
    if (box && !Empty(*box)) {
        StoreFeedback::Refuse(Messages::BoxNotEmptyLang());
        return;
    }
    // The hands let go.
    hands->PlacementType = ShelfTypes::None;
    hands->isCarryingItem_GarbageTray = false;
    // The hands are cleared before Take moves the item to the bin. The item itself was read into
    // carried beforehand, so it is still at hand.
    hands->SetPlayerCarryItem(false, false, false, false, false, nullptr);
    hands->SetItemsContainerOpenStatus(false, false);
    // Raised once per player use and lowered in Take's delayed call; the two must stay paired or
    // the collider would remain off.
    ++busy_;
    if (binCollider) binCollider->setEnabled(false);
    Take(carried, box != nullptr, true);
    if (!EconomyData::Instance().isTutorial) MonetizationServices::Ads::ShowInterstitial("TrashBin", nullptr);
}

void TrashBin::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    if (!g || g->layer() != engine::LayerMask::NameToLayer("ItemsContainer")) return;
    auto* box = g->GetComponentInParent<ItemsContainer>();
    if (!box || !Empty(*box)) return;                                    // a box with pieces bounces off
    // Take makes the item a child of the bin, so that parent marks a box already being binned and
    // stops a second run.
    if (box->gameObject()->transform()->parent() == transform()) return; // already on its way in
    Take(box->gameObject(), true, false);
}

void TrashBin::Take(engine::GameObject* item, bool isBox, bool byPlayer) {
    itemForTrash = item;
    engine::Transform* t = item->transform();
    // Tweens still running on the item would compete with the ones started below.
    engine::Tween::Kill(t);
    // Physics and collisions are switched off so that they cannot disturb the flight or set off
    // the trigger again.
    if (auto* body = item->GetComponent<engine::Rigidbody>()) body->setIsKinematic(true);
    std::vector<engine::Collider*> colliders;
    item->GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders)
        c->setEnabled(false);
    t->SetParent(transform(), true);
    // LocalMove works in the parent's space, so the world position of the trash point is converted
    // to the bin's; without a trash point the item goes to the bin's origin.
    const engine::Vector3 target =
        trashPointTransform ? transform()->InverseTransformPoint(trashPointTransform->transform()->position())
                            : engine::Vector3(0.f);
    engine::Tween::Scale(t, 0.f, kBinSeconds).SetEase(engine::Ease::InBack).SetLink(item);
    engine::Tween::LocalRotate(t, engine::Quaternion(1.f, 0.f, 0.f, 0.f), kBinSeconds).SetLink(item);
    engine::Tween::LocalMove(t, target, kBinSeconds).SetLink(item);
    StoreFeedback::Sound(ClipType::TrashItem);
    StoreFeedback::Medium();
    PlayLid();
    // A tray is simply destroyed after its lifetime, whereas a box is handed to SaveBoxAsTrash
    // once the animation time is over.
    if (!isBox) engine::Destroy(item, kTrayLifeSeconds);
    // This use's own item: another one binned meanwhile keeps its own.
    engine::Ref<engine::GameObject> mine(item);
    engine::Ref<TrashBin> self(this);
    // Bin and item are held as references and tested again here, because either may be gone when
    // the delay ends.
    engine::Tween::DelayedCall(kBinSeconds, [self, mine, isBox, byPlayer] {
        if (!self) return;
        // With two player uses under way the first end takes busy_ from 2 to 1 and leaves the
        // collider off; the second reaches 0 and turns it on. Boxes that fell in never touch the
        // count.
        if (byPlayer && --self->busy_ <= 0) {
            self->busy_ = 0;
            if (self->binCollider) self->binCollider->setEnabled(true);
        }
        engine::GameObject* g = mine.get();
        if (!g) return;
        g->SetActive(false);
        if (!isBox) return;
        // The tutorial hears of it only when SaveBoxAsTrash reports success.
        if (auto* box = g->GetComponent<ItemsContainer>(); box && box->SaveBoxAsTrash(false))
            TutorialManager::OnEmptyBoxBinned();
    }).SetLink(gameObject());
}

void TrashBin::PlayLid() {
    engine::GameObject* lid = trashAnimation.get();
    if (!lid) return;
    engine::Transform* t = lid->transform();
    // Stops a lid movement still running, so a new use opens the lid from wherever it is.
    engine::Tween::Kill(t);
    engine::Tween::LocalRotate(t, engine::Vector3(kLidOpenAngle, 0.f, 0.f), kLidOpenSeconds).SetLink(lid);
    engine::Ref<engine::GameObject> hinge(lid);
    // The lid starts to close after kBinSeconds, the same time the item takes to vanish.
    engine::Tween::DelayedCall(kBinSeconds, [hinge] {
        if (hinge)
            engine::Tween::LocalRotate(hinge->transform(), engine::Vector3(0.f), kLidOpenSeconds)
                .SetLink(hinge.get());
    }).SetLink(lid);
}

void TrashBin::OnHoverEnter() {
    if (engine::Outline* o = outline.get()) o->setEnabled(true);
}

void TrashBin::OnHoverExit() {
    if (engine::Outline* o = outline.get()) o->setEnabled(false);
}

void TrashBin::CloseContainer() {
    engine::Debug::LogError("TrashBin: CloseContainer is not supported");
}
