/*
 * Runs the lifecycle of a scene's objects: waking, starting, per-frame updates and deferred
 * destruction. Wake calls Awake and OnEnable and queues components for Start; RunStarts works
 * through that queue, and the phase runners call only components already started. Destroy just
 * records requests, which FlushDestroys carries out later. Objects and components store their own
 * index into the scene's lists, so a removal leaves a null slot and a later compaction renumbers
 * the rest. Callbacks run in the middle of these loops, hence the Ref checks, cursors and
 * counters.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/Component.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Lifecycle calls never let an exception escape into the loop.
template <class F> void Guarded(Component* c, const char* what, F&& f) {
    // A throw ends only this one call and the caller's loop goes on. Callers set awoken_ or
    // started_ beforehand, so an Awake or Start that failed is not repeated.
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
    // Breadth-first, with the output vector as its own queue. A root with children A and B, where
    // A has child C, gives root, A, B, C. Parents precede their children, which DestroyNow relies
    // on when deleting in reverse.
    for (size_t i = out.size() - 1; i < out.size(); ++i)
        for (Transform* ch : out[i]->transform()->children())
            out.push_back(ch->gameObject());
}
} // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* g = objects_.back().get();
    // Must equal the object's index in objects_: DestroyNow and MoveTo find the owning pointer
    // through it.
    g->sceneSlot_ = objects_.size() - 1;
    if (parent) g->transform()->SetParent(parent, false);
    return g;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform()->parent() && !o->isDestroying()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    // For "Canvas/Panel/Button" slash is 6, so rootName is "Canvas" and "Panel/Button" is looked
    // up below it. Without a slash the whole path is the name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->transform()->parent() || o->isDestroying() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->isDestroying() && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

void Scene::Register(Component* c) {
    for (int k = 0; k < ComponentHooks::Count; ++k) {
        if (!(c->hooks_ & (1u << k))) continue;
        c->phaseSlot_[k] = phases_[k].size();
        phases_[k].push_back(c);
    }
}

void Scene::Unregister(Component* c) {
    for (int k = 0; k < ComponentHooks::Count; ++k) {
        size_t& slot = c->phaseSlot_[k];
        if (slot == Component::kNoSlot) continue;
        if (slot < phases_[k].size() && phases_[k][slot] == c) {
            // Nulled rather than erased, because RunPhase may be walking this list by index and
            // the other components' stored slots must stay right.
            phases_[k][slot] = nullptr;
            phaseHoles_ = true;
        }
        slot = Component::kNoSlot;
    }
}

void Scene::EndBuild(GameObject* root) {
    // Only the outermost build wakes anything: going from 2 to 1 parks the root, going from 1 to 0
    // wakes it and then the parked ones.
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
            // The flag goes up before the call, so a nested Wake of the same object from inside
            // Awake does not run it twice.
            if (!c->awoken_) {
                c->awoken_ = true;
                Guarded(c, "Awake", [&] { c->Awake(); });
            }
            // Awake may have destroyed or deactivated the object. Components not reached keep
            // awoken_ false, so a later Wake can still pick them up.
            if (!live || !alive || !g->activeInHierarchy()) break;
            if (c->enabled_ && !c->enabledCalled_ && !c->destroying_) {
                c->enabledCalled_ = true;
                Guarded(c, "OnEnable", [&] { c->OnEnable(); });
                // Queued in the object's scene: Awake may have moved it (DontDestroyOnLoad).
                if (live && !c->started_) g->scene_->QueueStart(c);
            }
        }
    }
}

void Scene::QueueStart(Component* c) {
    if (c->startOrder_ == 0) {
        c->startOrder_ = nextStartOrder_++;
        pendingStart_.push_back({Ref<Component>(c), c->startOrder_});
        return;
    }
    // Start keeps the place the component first had in the queue. One still queued needs nothing more,
    // unless a running pass already went past it.
    auto before = [](const StartEntry& e, std::uint64_t order) { return e.order < order; };
    const auto sortedEnd = pendingStart_.begin() + static_cast<std::ptrdiff_t>(sortedEnd_);
    const auto at = std::lower_bound(pendingStart_.begin(), sortedEnd, c->startOrder_, before);
    const size_t index = static_cast<size_t>(at - pendingStart_.begin());
    // The running pass will not come back to a place at or before its cursor, so the entry goes to
    // the back, where the loop still reaches it. With the cursor at 5 and a place at 2, it is
    // appended.
    if (runningStarts_ && index <= startCursor_) {
        pendingStart_.push_back({Ref<Component>(c), c->startOrder_});
        c->startParked_ = false;
        return;
    }
    if (!c->startParked_) return;
    c->startParked_ = false;
    // With sorted orders 1, 2, 4, 5, a parked 3 lands at index 2 and the sorted part grows from 4
    // to 5 entries.
    pendingStart_.insert(at, {Ref<Component>(c), c->startOrder_});
    ++sortedEnd_;
}

void Scene::RunStarts() {
    // Start runs once, before the component's first update, in the order components first woke.
    if (pendingStart_.empty()) return;
    runningStarts_ = true;
    // The size is read again each turn, so components queued by a Start run in this same pass.
    // QueueStart compares against the cursor.
    for (startCursor_ = 0; startCursor_ < pendingStart_.size(); ++startCursor_) {
        Component* c = pendingStart_[startCursor_].component.get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
    runningStarts_ = false;
    // One disabled before its Start leaves the queue; its next OnEnable puts it back in its place.
    std::erase_if(pendingStart_, [](const StartEntry& e) {
        // An entry stays only while its component is alive, unstarted and has had OnEnable without
        // a matching OnDisable. startParked_ tells QueueStart that the entry must be inserted
        // again.
        Component* c = e.component.get();
        if (!c || c->started_) return true;
        if (c->enabledCalled_) return false;
        c->startParked_ = true;
        return true;
    });
    // Entries queued during the pass go back in order, once each.
    auto byOrder = [](const StartEntry& a, const StartEntry& b) { return a.order < b.order; };
    if (!std::is_sorted(pendingStart_.begin(), pendingStart_.end(), byOrder))
        std::stable_sort(pendingStart_.begin(), pendingStart_.end(), byOrder);
    // std::unique drops only neighbours, so the sort must come first. A repeat appended by
    // QueueStart carries the same order and ends up beside the first.
    pendingStart_.erase(
        std::unique(pendingStart_.begin(), pendingStart_.end(),
                    [](const StartEntry& a, const StartEntry& b) { return a.component == b.component; }),
        pendingStart_.end());
    sortedEnd_ = pendingStart_.size();
}

template <class F> void Scene::RunPhase(ComponentHooks::Phase phase, const char* what, F&& call) {
    CompactPhases();
    auto& list = phases_[phase];
    // Components registered during the phase wait for the next one.
    const size_t n = list.size();
    // Above zero, CompactPhases does nothing, so index i keeps meaning the same component even if
    // a callback destroys others.
    ++iterating_;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        Guarded(c, what, [&] { call(c); });
    }
    --iterating_;
}

void Scene::RunFixedUpdate() {
    RunPhase(ComponentHooks::FixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunPhase(ComponentHooks::Update, "Update", [](Component* c) { c->Update(); });
}
void Scene::RunLateUpdate() {
    RunPhase(ComponentHooks::LateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    // Flagged at once, so searches skip the subtree from now on and a repeated Destroy on a
    // flagged object returns early. Only the top is queued, since DestroyNow collects the subtree
    // again.
    for (GameObject* g : sub)
        g->destroying_ = true;
    pendingDestroy_.emplace_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    pendingComponentDestroy_.emplace_back(c);
}

void Scene::DestroyComponentNow(Component* c) {
    // OnDisable answers an earlier OnEnable and OnDestroy an earlier Awake, so a component that
    // never woke gets neither.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    c->destroying_ = true;
    c->StopAllCoroutines();
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    ++destroyWork_;
    // The object may have moved to another scene since.
    GameObject* g = c->gameObject();
    g->scene_->Unregister(c);
    g->RemoveComponent(c);
}

void Scene::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    // Callbacks run for the whole subtree while its objects still exist, so an OnDestroy can reach
    // its parent. Deletion waits for the last loop.
    for (GameObject* g : sub) {
        g->destroying_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* cp = g->components_[i].get();
            if (cp->enabledCalled_) {
                cp->enabledCalled_ = false;
                Guarded(cp, "OnDisable", [&] { cp->OnDisable(); });
            }
            cp->destroying_ = true;
            cp->StopAllCoroutines();
            if (cp->awoken_) Guarded(cp, "OnDestroy", [&] { cp->OnDestroy(); });
            g->scene_->Unregister(cp);
            ++destroyWork_;
        }
    }
    // Noted before the unlinking, since afterwards obj no longer leads to its parent.
    // CompactObjects then closes the gap in the child list.
    if (Transform* parent = obj->transform()->parent()) detachedParents_.emplace_back(parent->gameObject());
    obj->transform()->DetachFromParent();
    // Delete children before parents so transforms unlink cleanly.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* g = *it;
        Scene& owner = *g->scene_;
        ++destroyWork_;
        if (g->sceneSlot_ < owner.objects_.size() && owner.objects_[g->sceneSlot_].get() == g) {
            owner.objects_[g->sceneSlot_].reset();
            owner.objectHoles_ = true;
            // The flush under way compacts only its own scene's list, so another scene's is closed
            // up here.
            if (&owner != this) owner.CompactObjects();
        }
    }
}

void Scene::FlushDestroys() {
    // OnDisable and OnDestroy may call Destroy again. Moving the requests to locals lets new ones
    // collect in the members for the next round.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
    CompactObjects();
    CompactPhases();
}

void Scene::CompactObjects() {
    if (objectHoles_) {
        objectHoles_ = false;
        destroyWork_ += objects_.size();
        std::erase(objects_, nullptr);
        // Stored slots must follow the shift: in [A, null, C], C goes from slot 2 to slot 1.
        for (size_t i = 0; i < objects_.size(); ++i)
            objects_[i]->sceneSlot_ = i;
    }
    // Sibling lists emptied by this flush close up once, whatever was destroyed from them.
    for (auto& r : detachedParents_)
        if (GameObject* p = r.get(); p && p->transform_.childHoles_) {
            destroyWork_ += p->transform_.children_.size();
            p->transform_.CompactChildren();
        }
    detachedParents_.clear();
}

void Scene::CompactPhases() {
    if (!phaseHoles_ || iterating_ > 0) return;
    phaseHoles_ = false;
    for (int k = 0; k < ComponentHooks::Count; ++k) {
        auto& list = phases_[k];
        destroyWork_ += list.size();
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->phaseSlot_[k] = i;
    }
}

void Scene::MoveTo(GameObject* root, Scene& other) {
    if (!root || &other == this) return;
    root->transform()->SetParent(nullptr, true);
    std::vector<GameObject*> sub;
    CollectSubtree(root, sub);
    // Objects keep their creation order in the other scene.
    std::erase_if(sub, [this](GameObject* g) {
        return g->scene_ != this || g->sceneSlot_ >= objects_.size() || objects_[g->sceneSlot_].get() != g;
    });
    std::sort(sub.begin(), sub.end(),
              [](GameObject* a, GameObject* b) { return a->sceneSlot_ < b->sceneSlot_; });
    for (GameObject* g : sub) {
        auto& slot = objects_[g->sceneSlot_];
        g->scene_ = &other;
        for (auto& c : g->components_) {
            // Has to come before Register, which overwrites the slots needed to clear this scene's
            // lists.
            Unregister(c.get());
            other.Register(c.get());
            // Its place in this scene's start queue means nothing there.
            c->startParked_ = false;
            c->startOrder_ = 0;
            if (c->enabledCalled_ && !c->started_) other.QueueStart(c.get());
        }
        other.objects_.push_back(std::move(slot));
        g->sceneSlot_ = other.objects_.size() - 1;
    }
    objectHoles_ = true;
    // Object lists are never walked by a phase; the phase lists close up later.
    CompactObjects();
}

void Scene::DestroyAll() {
    // Callbacks may create objects, so passes repeat until the list is empty. After 8 passes the
    // clear below drops what is left without callbacks.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && !objects_[i]->transform()->parent()) DestroyNow(objects_[i].get());
        CompactObjects();
    }
    objects_.clear();
    for (auto& list : phases_)
        list.clear();
    phaseHoles_ = false;
    pendingStart_.clear();
    // Goes with the emptied queue: QueueStart builds an iterator from it, which must not point
    // past the end.
    sortedEnd_ = 0;
    pendingWake_.clear();
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    detachedParents_.clear();
}

} // namespace engine
