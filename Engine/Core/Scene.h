#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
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
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Root-relative path ("Canvas/Panel/Button"); the first element names a root object.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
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
    void QueueStart(Component* c) { pendingStart_.push_back(c); }

private:
    template <class F> void ForEachComponent(F&& f);
    void DestroyNow(GameObject* obj);
    void Compact();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<GameObject>> pendingWake_; // built inside an outer build
    std::vector<Ref<Component>> pendingComponentDestroy_;
    int building_ = 0;
    bool dirty_ = false;
};

} // namespace engine
