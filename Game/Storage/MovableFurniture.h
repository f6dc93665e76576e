#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Player/IInteractable.h"
#include <functional>

namespace engine {
class BoxCollider;
class MeshRenderer;
class Outline;
class Rigidbody;
} // namespace engine
class IMoveable;
struct HoverItem;

// What every piece of furniture the player can pick up, carry and set down shares: its pose bookkeeping,
// the parts hidden while carried, and the overlap check of its placement preview.
class MovableFurniture : public engine::Component, public IInteractable {
public:
    static constexpr float kThrowForce = 200.f;
    static constexpr int kFurniturePlacedClip = 9;
    static constexpr int kThrowItemClip = 13;

    engine::Vector3 placedRotationValues{0.f};
    engine::Vector3 previousPickupPosition{0.f};
    engine::Vector3 previousPickupRotation{0.f};
    engine::Ref<engine::GameObject> shelves;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<engine::BoxCollider> mainColiider;
    engine::Ref<engine::BoxCollider> frontSpaceColiider;
    engine::Ref<engine::MeshRenderer> thisMeshRenderer;
    // Keeps customers' navigation around the piece; switched off while carried.
    engine::Ref<engine::GameObject> navMeshObstacle;
    engine::Ref<engine::Outline> outLine;
    engine::Ref<engine::GameObject> frontMarker;

    // Euler angles brought into [0, 360).
    static engine::Vector3 PositiveAngles(const engine::Vector3& euler);

    // Picks the piece up (the hands call PickUp with their carry point).
    void Interact() override { PickUp(nullptr); }
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;
    void OnHoverEnter() override;
    void OnHoverExit() override;

    // Remembers the pose, switches off the main collider, obstacle and shelves, moves the piece onto
    // "ItemInHand" and, with a carry point, under it.
    void PickUp(engine::Transform* carryPoint);
    // A copy of the piece at its pose with placedRotationValues, set up as the placement preview.
    engine::GameObject* CreatePlacementPreview();
    engine::GameObject* placementPreview() const { return preview_.get(); }
    // Confirms the placement at that pose: records the rotation, brings the parts back, saves the pose.
    void SetDown(const engine::Vector3& position, const engine::Vector3& euler);
    // Returns the piece to where it was picked up and saves that pose.
    void CancelPlacement();
    bool carried() const { return carried_; }

    // Placement preview: overlapping colliders (distinct) after the last check.
    bool isPlacementPreview() const { return isPreview_; }
    int overlapCount() const { return overlapCount_; }
    bool isNotOverlapping() const { return overlapCount_ == 0; }
    // Called when the preview turns placeable (true) or blocked (false).
    std::function<void(bool)> onPlaceableChanged;
    // Counts what the preview's main and front-space boxes overlap; run every physics step.
    void RefreshOverlaps();
    void MakePlacementPreview();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    virtual FurnitureType Kind() const = 0;

protected:
    // What the hover panel shows for the piece: its kind, and the items its levels hold.
    virtual void DescribeForHover(HoverItem& item) const;
    // Physics layer of the standing piece.
    virtual const char* PlacedLayer() const = 0;
    virtual bool isKitchen() const { return false; }
    virtual void OnPickedUp() {}
    // The portion components, in level order, told which piece and level they belong to.
    virtual void WirePortions() {}
    void ReadFurnitureFields(const nlohmann::json& fields, engine::LoadContext& ctx);

private:
    IMoveable* Registration() const;
    void BringPartsBack();
    void SetOverlapCount(int n);

    bool carried_ = false;
    bool isPreview_ = false;
    int overlapCount_ = 0;
    engine::Ref<engine::GameObject> preview_;
};
