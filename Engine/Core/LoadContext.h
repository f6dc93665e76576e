#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Passed to Component::Deserialize: resolves references to other objects of the same file
// once the whole hierarchy exists.
class LoadContext {
public:
    LoadContext(Scene& scene, GameObject* root) : scene_(scene), root_(root) {}
    Scene& scene() const { return scene_; }
    GameObject* root() const { return root_; }
    void setRoot(GameObject* r) { root_ = r; }

    // Object by path below the file's root ("" or "." is the root). In scene files the first element
    // names a root object of the scene.
    GameObject* Find(const std::string& path) const;

    void Defer(std::function<void()> f) { deferred_.push_back(std::move(f)); }
    // Fills `ref` with component T of the object at `path` after the build.
    template <class T> void Link(Ref<T>& ref, const std::string& path) {
        if (path.empty()) return;
        Defer([this, &ref, path] {
            GameObject* g = Find(path);
            ref = g ? g->GetComponent<T>() : nullptr;
        });
    }
    void LinkObject(Ref<GameObject>& ref, const std::string& path) {
        if (path.empty()) return;
        Defer([this, &ref, path] { ref = Find(path); });
    }
    template <class T> void LinkAll(std::vector<Ref<T>>& refs, const std::vector<std::string>& paths) {
        refs.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            Link(refs[i], paths[i]);
    }
    void LinkAllObjects(std::vector<Ref<GameObject>>& refs, const std::vector<std::string>& paths) {
        refs.resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            LinkObject(refs[i], paths[i]);
    }
    void RunDeferred();
    bool sceneFile = false;

private:
    Scene& scene_;
    GameObject* root_;
    std::vector<std::function<void()>> deferred_;
};

} // namespace engine
