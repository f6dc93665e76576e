/*
 * Keeps the parent and child links of transforms and converts between local and world space. Local
 * values are what is stored; world position and rotation are computed through the parent chain and
 * cached. Pose changes raise version_, and the sum of versions up the chain, poseStamp, tells
 * whether a cached pose is stale. Child lists may hold null slots after a detach, so they are
 * compacted before they are read.
 */
#include "Engine/Core/Transform.h"
#include "Engine/Core/GameObject.h"
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Emptying the slot instead of erasing it leaves the siblings' indexes valid without
    // renumbering them.
    parent_->children_[siblingIndex_] = nullptr;
    parent_->childHoles_ = true;
    parent_ = nullptr;
}

void Transform::AddChild(Transform* child) {
    // The index counts holes too, so it matches the real slot until the next compaction. The
    // caller sets parent_.
    child->siblingIndex_ = children_.size();
    children_.push_back(child);
}

void Transform::CompactChildren() const {
    if (!childHoles_) return;
    childHoles_ = false;
    children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->siblingIndex_ = i;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // The IsChildOf test refuses a parent from this transform's own subtree, which would turn the
    // chain into a loop and make the walks up it endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values must be read before the links change. For the stamp below: version 3 under a
    // parent stamp of 5 gave 8, and the version becomes 9, which beats 8 even under a new parent
    // at 0.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    // Past every stamp the old chain gave, so the new chain's stamp is larger.
    version_ += 1 + (parent_ ? parent_->poseStamp() : 0);
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->AddChild(this);
    if (worldPositionStays) {
        SetPositionAndRotation(wp, wr);
        // Keep the world size too (exact for uniform parent scales).
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
        // World scale 2 under a parent scale of 4 gives a local 0.5. A zero parent scale cannot be
        // divided out, so the world value is kept as the local one.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        ++version_;
    }
    if (owner_) owner_->OnParentChanged();
}

Transform* Transform::GetChild(int i) const {
    return (i >= 0 && i < childCount()) ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    parent_->CompactChildren();
    return static_cast<int>(siblingIndex_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->CompactChildren();
    auto& sib = parent_->children_;
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(siblingIndex_));
    // Clamped after the removal, so too large an index means last place: in A, B, C, moving A to 5
    // leaves B, C, clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    for (size_t i = 0; i < sib.size(); ++i)
        sib[i]->siblingIndex_ = i;
}

// An empty path returns this transform. At each level the first child with the name is taken and
// there is no going back, so a later sibling of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children())
            if (c->owner_ && c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Walking the parents is costly for deep objects read many times a frame: the pose is kept until a
// transform on the chain changes.
void Transform::RefreshWorldPose() const {
    // Needs a parent, which the callers check. The initial worldStamp_ is the largest value, so
    // the first read computes the pose.
    const uint64_t stamp = poseStamp();
    if (stamp == worldStamp_) return;
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    worldStamp_ = stamp;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    RefreshWorldPose();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    RefreshWorldPose();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    ++version_;
}

void Transform::setRotation(const Quaternion& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    ++version_;
}

uint64_t Transform::poseStamp() const {
    uint64_t stamp = 0;
    for (const Transform* t = this; t; t = t->parent_)
        stamp += t->version_;
    return stamp;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    const Vector3 local = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the top of the chain down: without rotation, local position 1 and
// scale 2 turn 3 into (3 - 1) / 2 = 1. An axis with zero scale gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    setRotation(math::LookRotation(target - position(), up));
}

} // namespace engine
