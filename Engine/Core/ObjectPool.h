#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Instances of one template kept for reuse. Get() hands one out active at a pose; Release() takes it
// back inactive, at the root of its scene. Its components see OnDisable on release and OnEnable on the
// next Get (Awake and Start ran once); they reset their own state there. Pooled instances are ordinary
// scene objects: they go with their scene, and the pool forgets them.
class ObjectPool {
public:
    explicit ObjectPool(TemplatePtr source);
    // Destroys the instances still waiting.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const TemplatePtr& source() const { return source_; }

    // An instance in the scene of `parent` (else the active scene) at the world pose, with the
    // template's local scale; a new one when none waits there. Null without a template.
    GameObject* Get(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
    // The same at the template's own local pose.
    GameObject* Get(Transform* parent = nullptr);
    // False, and nothing changes, for an object of another pool, one already back or being destroyed.
    bool Release(GameObject* obj);
    // Instances waiting (alive).
    size_t pooledCount() const;
    void Clear();

private:
    GameObject* Take(Scene& scene);
    void Hand(GameObject* g, Transform* parent);

    TemplatePtr source_;
    std::shared_ptr<const void> token_;
    std::vector<Ref<GameObject>> waiting_;
};

} // namespace engine
