/*
 * Manages an object's components and active state within its scene. A change of activeSelf_ or of
 * the parent first refreshes the cached activeInHierarchy_ flags down the subtree and then
 * notifies components: waking goes through the scene, disabling is walked here. While the scene is
 * building, the flags are still updated but nobody is notified.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include <algorithm>

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), transform_(this) {
    name_ = std::move(name);
}

GameObject::~GameObject() {
    transform_.DetachFromParent();
    for (Transform* c : transform_.children()) {
        // Cleared before the refresh, which would otherwise still read this object's flag. As
        // roots, the children then follow their own activeSelf_ alone.
        c->parent_ = nullptr;
        c->gameObject()->RefreshActiveInHierarchy();
    }
    transform_.children_.clear();
    components_.clear();
}

void GameObject::setLayer(int layer) {
    // Out-of-range layers are clamped, not rejected: 40 becomes 31 and -1 becomes 0.
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A child whose flag does not change keeps its subtree as it is.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (Transform* ch : g->transform_.children()) {
            GameObject* c = ch->gameObject();
            const bool v = c->activeSelf_ && g->activeInHierarchy_;
            if (v == c->activeInHierarchy_) continue;
            c->activeInHierarchy_ = v;
            stack.push_back(c);
        }
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before Register and Wake, so code they run can already reach it.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (scene_) {
        scene_->Register(raw);
        if (!scene_->building() && activeInHierarchy()) scene_->Wake(this);
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the refresh overwrites it. Switching an object on under an inactive parent
    // leaves the flag false on both sides, so nothing is notified.
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    PropagateActivation(was);
}

void GameObject::OnParentChanged() {
    // Reparenting can change activeInHierarchy: deliver enable/disable as needed.
    RefreshActiveInHierarchy();
    if (!scene_ || scene_->building()) return;
    // The old flag is not known here, so the inactive case passes true to force the walk;
    // enabledCalled_ keeps components that are already disabled from a second OnDisable.
    if (activeInHierarchy())
        scene_->Wake(this);
    else
        PropagateActivation(true);
}

void GameObject::PropagateActivation(bool wasActive) {
    const bool now = activeInHierarchy();
    if (wasActive == now || !scene_ || scene_->building()) return;
    if (now) {
        scene_->Wake(this);
        return;
    }
    // Disable this subtree, children after parents as the hierarchy goes.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_) {
            if (c->enabledCalled_) {
                // Cleared before the callbacks, so a nested deactivation started by OnDisable
                // skips this component.
                c->enabledCalled_ = false;
                c->StopAllCoroutines();
                c->OnDisable();
            }
        }
        for (Transform* ch : g->transform_.children())
            stack.push_back(ch->gameObject());
    }
}

void GameObject::RemoveComponent(Component* c) {
    // The list owns its components, so erasing destroys this one; a pointer that is not in the
    // list changes nothing.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                      components_.end());
}

} // namespace engine
