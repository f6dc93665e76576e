#pragma once
#include "Engine/Core/ComponentHooks.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class LoadContext;

// Behaviour attached to a GameObject. Lifecycle: Awake -> OnEnable -> Start -> FixedUpdate / Update /
// LateUpdate -> OnDisable -> OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;
    const std::string& tag() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; it stops with this component's disable/destroy.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // Reads the component's fields from a scene or template file.
    virtual void Deserialize(const nlohmann::json& fields, LoadContext& ctx);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    GameObject* gameObject_ = nullptr;
    // Hooks the concrete type overrides; all of them when it is not known.
    std::uint8_t hooks_ = ComponentHooks::All;
    std::size_t phaseSlot_[ComponentHooks::Count] = {kNoSlot, kNoSlot, kNoSlot};
    std::uint64_t startOrder_ = 0; // when it first waited for Start; 0 = never
    bool startParked_ = false;     // disabled before Start: out of the start queue until enabled again
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered without a matching OnDisable
    bool destroying_ = false;
};

} // namespace engine

#include "Engine/Core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
} // namespace engine
