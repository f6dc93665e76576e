#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Owns its objects; runs their lifecycle. Destroy() takes effect at the end of the frame.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    // In creation order. While destroys are flushed at the end of the frame, the slots of objects already
    // gone read null.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Root-relative path ("Canvas/Panel/Button"); the first element names a root object.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o || o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o || o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            o->GetComponents<T>(out);
        }
        return out;
    }

    // Hierarchy built without lifecycle calls; EndBuild() then wakes it as one unit.
    void BeginBuild() { ++building_; }
    void EndBuild(GameObject* root);
    bool building() const { return building_ > 0; }

    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Moves a root object (and its subtree) into another scene.
    void MoveTo(GameObject* root, Scene& other);

    // Player loop phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    void DestroyAll();

    // Called by GameObject/Component.
    void Register(Component* c);
    void Wake(GameObject* obj);
    void QueueStart(Component* c);

    // Slots visited by destroying and compacting: a measure of that work for tests.
    std::uint64_t destroyWork() const { return destroyWork_; }

private:
    template <class F> void RunPhase(ComponentHooks::Phase phase, const char* what, F&& call);
    void Unregister(Component* c);
    void DestroyComponentNow(Component* c);
    void DestroyNow(GameObject* obj);
    // Close the holes left by removals: the object list at once, the phase lists never while one of
    // them iterates.
    void CompactObjects();
    void CompactPhases();

    struct StartEntry {
        Ref<Component> component;
        std::uint64_t order;
    };

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per phase, in registration order, the components whose type overrides its hook. Removal leaves a
    // null slot.
    std::vector<Component*> phases_[ComponentHooks::Count];
    bool phaseHoles_ = false;
    int iterating_ = 0;
    // Waiting for Start, in the order they first woke; sorted up to sortedEnd_.
    std::vector<StartEntry> pendingStart_;
    size_t sortedEnd_ = 0;
    std::uint64_t nextStartOrder_ = 1;
    size_t startCursor_ = 0;
    bool runningStarts_ = false;
    std::vector<Ref<GameObject>> detachedParents_; // their sibling lists have holes from this flush
    std::uint64_t destroyWork_ = 0;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<GameObject>> pendingWake_; // built inside an outer build
    std::vector<Ref<Component>> pendingComponentDestroy_;
    int building_ = 0;
    bool objectHoles_ = false;
};

} // namespace engine
