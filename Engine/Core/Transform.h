#pragma once
#include "Engine/Core/Math.h"
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const {
        CompactChildren();
        return children_;
    }
    int childCount() const { return static_cast<int>(children().size()); }
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) {
        localPosition_ = p;
        ++version_;
    }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        ++version_;
    }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        ++version_;
    }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(math::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * math::Forward; }
    Vector3 right() const { return rotation() * math::Right; }
    Vector3 up() const { return rotation() * math::Up; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    void Translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { setLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = math::Up);

    // Grows with every change of this transform or of a parent (reparenting included), so an equal
    // stamp means an unchanged world pose.
    uint64_t poseStamp() const;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void AddChild(Transform* child);
    // Detaching leaves a hole in the parent's list; holes close on the next read.
    void CompactChildren() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;
    mutable bool childHoles_ = false;
    mutable size_t siblingIndex_ = 0; // slot in the parent's list
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    uint64_t version_ = 0;
    // World pose under a parent, as of poseStamp() == worldStamp_.
    void RefreshWorldPose() const;
    mutable uint64_t worldStamp_ = ~uint64_t{0};
    mutable Vector3 worldPosition_{0.f};
    mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
};

} // namespace engine
