/*
 * Gives a scene object its transform, tag, layer, active state and owned components, with typed
 * lookups over the object itself, its subtree or its ancestors. AddComponent builds a component,
 * records its hooks and passes it to Attach, the same entry that components made elsewhere use.
 * Lookups return borrowed pointers, which last only as long as the component they point to.
 */
#pragma once
#include "Engine/Core/ComponentHooks.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept right by SetActive and re-parenting.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Must come before Attach, which hands the component to the scene. The concrete type T is
        // known here, while Attach sees just a Component.
        raw->hooks_ = ComponentHooks::Of<T>();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component created elsewhere (by the registry when loading files).
    Component* Attach(std::unique_ptr<Component> c);

    // Returns the first match in order of attachment. The dynamic_cast lets T be a base class or
    // interface as well as the exact type.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Appends to out without clearing it, so several calls can gather into one list.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Searches depth first, this object before its children. Unless includeInactive is set, an
    // inactive object ends the search of its whole subtree, since nothing below it can be active
    // either.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (Transform* ch : transform_.children())
            ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Starts at this object and walks up to the root, whatever the active state on the way.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Template this object was built from, for Instantiate() of a live object.
    const std::shared_ptr<const class Template>& sourceTemplate() const { return sourceTemplate_; }
    void setSourceTemplate(std::shared_ptr<const class Template> t) { sourceTemplate_ = std::move(t); }

    bool isDestroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void OnParentChanged();
    // Recomputes the cached flag of this object and of its subtree from the parent's.
    void RefreshActiveInHierarchy();
    // Acts only if wasActive differs from the cached flag, so the flag must be refreshed first.
    void PropagateActivation(bool wasActive);
    void RemoveComponent(Component* c);

    // Not owned. May be null; components are then neither registered nor woken.
    Scene* scene_;
    // Held by value, so its address stays the same for the object's whole life.
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch; activeInHierarchy_ needs this one and the parent's
    // activeInHierarchy_ to be on.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    size_t sceneSlot_ = 0; // index in the scene's object list
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const class Template> sourceTemplate_;
};

} // namespace engine
