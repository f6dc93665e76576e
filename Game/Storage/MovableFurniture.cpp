/*
 * Takes a piece of furniture through pick-up, placement preview and then set-down, cancel or
 * throw. PickUp remembers the pose and switches parts off, and CreatePlacementPreview makes a
 * separate copy that tests for overlaps in FixedUpdate and reports changes through
 * onPlaceableChanged. SetDown and CancelPlacement switch the parts back on, save the pose through
 * the sibling IMoveable and destroy the copy. The original and its copy run the same class;
 * isPreview_ keeps the copy from being picked up, placed or thrown.
 */
#include "Game/Storage/MovableFurniture.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include "Engine/Tween/Tween.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Player/IMoveable.h"
#include "Game/Storage/HoverFeedback.h"
#include <cmath>
#include <set>
#include <string>

namespace {
constexpr float kCarryTweenSeconds = 0.2f;
// Boxes shrink by this much per side so that merely touching a neighbour or the floor is no overlap.
constexpr float kOverlapSkin = 0.02f;

void SetLayer(engine::GameObject* g, const char* name) {
    // A name that yields no valid layer leaves the object on the layer it has.
    const int layer = engine::LayerMask::NameToLayer(name);
    if (g && layer >= 0) g->setLayer(layer);
}
} // namespace

engine::Vector3 MovableFurniture::PositiveAngles(const engine::Vector3& e) {
    engine::Vector3 out;
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so -90 stays -90 and becomes 270 below, while 725 becomes 5.
        float a = std::fmod(e[i], 360.f);
        if (a < 0.f) a += 360.f;
        // A tiny negative angle plus 360 can round to exactly 360 in float; folding it to 0 keeps
        // the result below 360.
        if (a >= 360.f) a = 0.f;
        out[i] = a;
    }
    return out;
}

void MovableFurniture::ReadFurnitureFields(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "shelves", path)) ctx.LinkObject(shelves, path);
    if (engine::fields::Read(f, "mainColiider", path)) ctx.Link(mainColiider, path);
    if (engine::fields::Read(f, "frontSpaceColiider", path)) ctx.Link(frontSpaceColiider, path);
    if (engine::fields::Read(f, "thisMeshRenderer", path)) ctx.Link(thisMeshRenderer, path);
    if (engine::fields::Read(f, "navMeshObstacle", path)) ctx.LinkObject(navMeshObstacle, path);
    if (engine::fields::Read(f, "outLine", path)) ctx.Link(outLine, path);
    if (engine::fields::Read(f, "frontMarker", path)) ctx.LinkObject(frontMarker, path);
}

void MovableFurniture::Awake() {
    // Only links that the loaded fields left open are filled from this object's own components.
    if (!thisRigidbody) thisRigidbody = GetComponent<engine::Rigidbody>();
    if (!mainColiider) mainColiider = GetComponent<engine::BoxCollider>();
    if (!outLine) outLine = GetComponent<engine::Outline>();
    if (outLine) outLine->setEnabled(false);
    if (frontMarker && !isPreview_) frontMarker->SetActive(false);
    WirePortions();
}

void MovableFurniture::Start() {
    if (!isPreview_) placedRotationValues = PositiveAngles(transform()->eulerAngles());
}

void MovableFurniture::OnDestroy() {
    // The preview has no parent, so it would stay in the scene after the furniture is gone.
    if (preview_) engine::Destroy(preview_.get());
}

IMoveable* MovableFurniture::Registration() const {
    // Finds the component, such as Fridge or HeatedRack, that ties this piece to its saved entry.
    // The first match wins, so a piece should carry only one.
    for (auto& c : gameObject()->components())
        if (auto* m = dynamic_cast<IMoveable*>(c.get())) return m;
    return nullptr;
}

void MovableFurniture::OpenContainer() {
    engine::Debug::LogError("Furniture cannot be opened", this);
}

void MovableFurniture::CloseContainer() {
    engine::Debug::LogError("Furniture cannot be closed", this);
}

void MovableFurniture::OnHoverEnter() {
    if (outLine) outLine->setEnabled(true);
    HoverFeedback::ShowButtonOutline(true);
    HoverItem item;
    DescribeForHover(item);
    HoverFeedback::ShowInformation(item);
}

void MovableFurniture::OnHoverExit() {
    if (outLine) outLine->setEnabled(false);
    HoverFeedback::ShowButtonOutline(false);
    HoverFeedback::HideInformation();
}

void MovableFurniture::DescribeForHover(HoverItem& item) const {
    item.itemType = ItemType::Furniture;
    item.furniture = Kind();
    const GameDataManager* gdm = GameDataManager::instance();
    if (const FurnitureInfoX* info = gdm ? gdm->GetFurnitureInfo(item.furniture) : nullptr)
        item.sprite = info->Icon;
}

void MovableFurniture::PickUp(engine::Transform* carryPoint) {
    // A second pick-up while carried would overwrite the remembered pose with the one in the hand,
    // and CancelPlacement could no longer return the piece to its place.
    if (isPreview_ || carried_) return;
    // Runs while the piece still stands in its place with its parts switched on.
    OnPickedUp();
    engine::Transform* t = transform();
    previousPickupPosition = t->position();
    previousPickupRotation = PositiveAngles(t->eulerAngles());
    if (mainColiider) mainColiider->setEnabled(false);
    if (navMeshObstacle) navMeshObstacle->SetActive(false);
    if (shelves) shelves->SetActive(false);
    if (outLine) outLine->setEnabled(false);
    SetLayer(gameObject(), "ItemInHand");
    if (thisRigidbody) thisRigidbody->setIsKinematic(true);
    if (carryPoint) {
        // Parented before the tweens start, because they work in the carry point's space: the
        // piece glides to its origin and turns to -90 degrees about Y.
        t->SetParent(carryPoint, true);
        engine::Tween::LocalMove(t, engine::Vector3(0.f), kCarryTweenSeconds);
        engine::Tween::LocalRotate(t, engine::Vector3(0.f, -90.f, 0.f), kCarryTweenSeconds);
    }
    carried_ = true;
    if (isKitchen()) engine::Haptics::Play(engine::HapticKind::LightImpact);
}

engine::GameObject* MovableFurniture::CreatePlacementPreview() {
    // At most one preview exists for each piece, so an earlier one goes first.
    if (preview_) engine::Destroy(preview_.get());
    engine::GameObject* copy = engine::Instantiate(gameObject());
    if (!copy) return nullptr;
    copy->transform()->SetParent(nullptr, true);
    // The copy is taken from the piece in the hand, so its angles are replaced by those of the
    // last placement.
    copy->transform()->setEulerAngles(placedRotationValues);
    if (auto* m = copy->GetComponent<MovableFurniture>()) m->MakePlacementPreview();
    preview_ = copy;
    return copy;
}

void MovableFurniture::MakePlacementPreview() {
    isPreview_ = true;
    if (shelves) shelves->SetActive(false);
    if (navMeshObstacle) navMeshObstacle->SetActive(false);
    if (frontMarker) frontMarker->SetActive(true);
    // PickUp switched this collider off on the original and the copy inherits that. It comes back
    // as a trigger, so the preview detects things without pushing them.
    if (mainColiider) {
        mainColiider->setEnabled(true);
        mainColiider->setIsTrigger(true);
    }
    if (thisRigidbody) thisRigidbody->setIsKinematic(true);
    // This layer's collision mask also decides which layers RefreshOverlaps looks at.
    SetLayer(gameObject(), "MovableStorageChecker");
    // Starts out as free: a preview that overlaps something reports it on the first check, while
    // one in a free spot reports nothing until that changes.
    overlapCount_ = 0;
}

void MovableFurniture::FixedUpdate() {
    if (isPreview_) RefreshOverlaps();
}

void MovableFurniture::RefreshOverlaps() {
    const int self = engine::LayerMask::NameToLayer("MovableStorageChecker");
    const int mask =
        self >= 0 ? static_cast<int>(engine::LayerMask::CollisionMask(self)) : engine::LayerMask::kEverything;
    // Poses changed since the last physics step have to reach the physics scene, or the query
    // would test old positions.
    engine::Physics::SyncTransforms();
    // A set, so that a neighbour touching both the main box and the front space counts once.
    std::set<engine::Collider*> hits;
    for (engine::BoxCollider* box : {mainColiider.get(), frontSpaceColiider.get()}) {
        if (!box || !box->gameObject()->activeInHierarchy()) continue;
        engine::Transform* bt = box->transform();
        const engine::Vector3 scale = glm::abs(bt->lossyScale());
        // A side of 1 at scale 2 gives a half size of 1 - 0.02 = 0.98. The lower bound of 0.001
        // keeps very thin boxes from going negative, and the absolute scale does the same for
        // mirrored ones.
        const engine::Vector3 half =
            glm::max(box->size() * scale * 0.5f - kOverlapSkin, engine::Vector3(1e-3f));
        const engine::Vector3 centre = bt->TransformPoint(box->center());
        // The preview's own colliders are left out, otherwise it would block itself.
        for (engine::Collider* c : engine::Physics::OverlapBox(centre, half, bt->rotation(), mask, false))
            if (c && !c->transform()->IsChildOf(transform())) hits.insert(c);
    }
    SetOverlapCount(static_cast<int>(hits.size()));
}

void MovableFurniture::SetOverlapCount(int n) {
    const bool wasFree = overlapCount_ == 0;
    overlapCount_ = n;
    // Only a change between free and blocked is reported: 0 to 2 is, 2 to 1 is not, 1 to 0 is
    // again.
    if (wasFree == (n == 0)) return;
    engine::Debug::Log(n == 0 ? "Placeable" : "Not Placeable");
    if (onPlaceableChanged) onPlaceableChanged(n == 0);
}

void MovableFurniture::BringPartsBack() {
    // A carry tween may still be running if the piece is put down within 0.2 seconds; it would go
    // on moving the piece away from its new pose.
    engine::Tween::Kill(transform());
    if (mainColiider) mainColiider->setEnabled(true);
    if (navMeshObstacle) navMeshObstacle->SetActive(true);
    if (shelves) shelves->SetActive(true);
    if (frontMarker) frontMarker->SetActive(false);
    // Placed furniture must not be moved by forces, also when it was thrown before and is dynamic.
    if (thisRigidbody) thisRigidbody->setIsKinematic(true);
    carried_ = false;
}

void MovableFurniture::SetDown(const engine::Vector3& position, const engine::Vector3& euler) {
    if (isPreview_) return;
    placedRotationValues = PositiveAngles(euler);
    engine::Transform* t = transform();
    BringPartsBack();
    t->SetParent(nullptr, true);
    t->SetPositionAndRotation(position, engine::math::Euler(placedRotationValues));
    SetLayer(gameObject(), PlacedLayer());
    // Called after the final pose is set, since SavePosition reads it from the transform. For a
    // Fridge or HeatedRack this also registers a piece placed for the first time.
    if (IMoveable* m = Registration()) m->SavePosition(t);
    if (preview_) engine::Destroy(preview_.get());
    GameFeedback::PlayClip(kFurniturePlacedClip);
}

void MovableFurniture::CancelPlacement() {
    if (isPreview_) return;
    // Drops any turning done since the pick-up, so the next preview starts from the angles the
    // piece really stands at.
    placedRotationValues = previousPickupRotation;
    engine::Transform* t = transform();
    BringPartsBack();
    t->SetParent(nullptr, true);
    t->SetPositionAndRotation(previousPickupPosition, engine::math::Euler(previousPickupRotation));
    SetLayer(gameObject(), PlacedLayer());
    if (IMoveable* m = Registration()) m->SavePosition(t);
    if (preview_) engine::Destroy(preview_.get());
    GameFeedback::PlayClip(kFurniturePlacedClip);
}

void MovableFurniture::Throw() {
    if (isPreview_) return;
    engine::Tween::Kill(transform());
    // Only the collider comes back here. The shelves and the navigation obstacle stay off until
    // SetDown or CancelPlacement, and the pose is not saved.
    if (mainColiider) mainColiider->setEnabled(true);
    SetLayer(gameObject(), "MovableStorage");
    transform()->SetParent(nullptr, true);
    carried_ = false;
    if (thisRigidbody) {
        // PickUp made the body kinematic, and a kinematic body ignores forces, so this has to come
        // before AddForce.
        thisRigidbody->setIsKinematic(false);
        // The carried piece is turned -90 degrees about Y, so once the carry tween is done its
        // right side points along the carry point's +Z axis.
        thisRigidbody->AddForce(transform()->right() * kThrowForce);
    }
    if (preview_) engine::Destroy(preview_.get());
    if (isKitchen()) {
        GameFeedback::PlayClip(kThrowItemClip);
        engine::Haptics::Play(engine::HapticKind::LightImpact);
    }
}
