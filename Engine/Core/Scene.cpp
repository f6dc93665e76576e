#include "Engine/Core/Scene.h"
#include "Engine/Core/Component.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <exception>
#include <unordered_set>

namespace engine {

namespace {
// Lifecycle calls never let an exception escape into the loop.
template <class F> void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " failed: " + e.what(), c);
    } catch (...) {
        Debug::LogError(std::string(what) + " failed", c);
    }
}
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (size_t i = out.size() - 1; i < out.size(); ++i)
        for (Transform* ch : out[i]->transform()->children()) out.push_back(ch->gameObject());
}
} // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* g = objects_.back().get();
    if (parent) g->transform()->SetParent(parent, false);
    return g;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->isDestroying()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform()->parent() || o->isDestroying() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->isDestroying() && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

void Scene::Register(Component* c) { components_.push_back(c); }

void Scene::EndBuild(GameObject* root) {
    if (building_ > 0) --building_;
    if (building_ > 0) {
        // An object built while an outer build runs (instantiated from a Deserialize) wakes with it.
        if (root) pendingWake_.emplace_back(root);
        return;
    }
    auto later = std::move(pendingWake_);
    pendingWake_.clear();
    if (root && root->activeInHierarchy()) Wake(root);
    for (auto& r : later)
        if (r && r->activeInHierarchy()) Wake(r.get());
}

void Scene::Wake(GameObject* obj) {
    std::vector<GameObject*> order;
    CollectSubtree(obj, order);
    for (GameObject* g : order) {
        if (g->isDestroying() || !g->activeInHierarchy()) continue;
        Ref<GameObject> alive(g);
        for (size_t i = 0; i < g->components_.size() && alive; ++i) {
            Component* c = g->components_[i].get();
            Ref<Component> live(c);
            if (!c->awoken_) {
                c->awoken_ = true;
                Guarded(c, "Awake", [&] { c->Awake(); });
            }
            if (!live || !alive || !g->activeInHierarchy()) break;
            if (c->enabled_ && !c->enabledCalled_ && !c->destroying_) {
                c->enabledCalled_ = true;
                Guarded(c, "OnEnable", [&] { c->OnEnable(); });
                // Queued in the object's scene: Awake may have moved it (DontDestroyOnLoad).
                if (live && !c->started_) g->scene_->pendingStart_.emplace_back(c);
            }
        }
    }
}

void Scene::RunStarts() {
    // Start runs once, before the component's first update, in the order components woke.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Ref<Component>& r) { return !r || r->started_; }),
                        pendingStart_.end());
}

template <class F> void Scene::ForEachComponent(F&& f) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        f(c);
    }
}

void Scene::RunFixedUpdate() {
    ForEachComponent([](Component* c) { Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
}
void Scene::RunUpdate() {
    ForEachComponent([](Component* c) { Guarded(c, "Update", [&] { c->Update(); }); });
}
void Scene::RunLateUpdate() {
    ForEachComponent([](Component* c) { Guarded(c, "LateUpdate", [&] { c->LateUpdate(); }); });
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    for (GameObject* g : sub) g->destroying_ = true;
    pendingDestroy_.emplace_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    pendingComponentDestroy_.emplace_back(c);
}

void Scene::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    std::unordered_set<Component*> gone;
    for (GameObject* g : sub) {
        g->destroying_ = true;
        for (auto& c : g->components_) {
            Component* cp = c.get();
            if (cp->enabledCalled_) {
                cp->enabledCalled_ = false;
                Guarded(cp, "OnDisable", [&] { cp->OnDisable(); });
            }
            cp->destroying_ = true;
            cp->StopAllCoroutines();
            if (cp->awoken_) Guarded(cp, "OnDestroy", [&] { cp->OnDestroy(); });
            gone.insert(cp);
        }
    }
    for (Component*& c : components_)
        if (gone.count(c)) c = nullptr;
    obj->transform()->DetachFromParent();
    std::unordered_set<GameObject*> objs(sub.begin(), sub.end());
    // Delete children before parents so transforms unlink cleanly.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        auto pos = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == *it; });
        if (pos != objects_.end()) pos->reset();
    }
    dirty_ = true;
}

void Scene::FlushDestroys() {
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Guarded(c, "OnDisable", [&] { c->OnDisable(); });
            }
            c->destroying_ = true;
            c->StopAllCoroutines();
            if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            for (Component*& p : components_)
                if (p == c) p = nullptr;
            c->gameObject()->RemoveComponent(c);
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
    Compact();
}

void Scene::Compact() {
    if (!dirty_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        return;
    }
    dirty_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Scene::MoveTo(GameObject* root, Scene& other) {
    if (!root || &other == this) return;
    root->transform()->SetParent(nullptr, true);
    std::vector<GameObject*> sub;
    CollectSubtree(root, sub);
    std::unordered_set<GameObject*> set(sub.begin(), sub.end());
    for (auto& p : objects_) {
        if (!p || !set.count(p.get())) continue;
        GameObject* g = p.get();
        g->scene_ = &other;
        for (auto& c : g->components_) {
            for (Component*& mine : components_)
                if (mine == c.get()) mine = nullptr;
            other.components_.push_back(c.get());
            if (c->enabledCalled_ && !c->started_) other.pendingStart_.emplace_back(c.get());
        }
        other.objects_.push_back(std::move(p));
    }
    dirty_ = true;
    Compact();
}

void Scene::DestroyAll() {
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && !objects_[i]->transform()->parent()) DestroyNow(objects_[i].get());
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    }
    objects_.clear();
    components_.clear();
    pendingStart_.clear();
    pendingWake_.clear();
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
}

} // namespace engine
