/*
 * Reuses instances of one template: Get first looks for a waiting object in the target scene and
 * instantiates only when there is none, while Release parks the object in waiting_. A
 * PooledInstance component on each new object carries the pool's token and the waiting flag, and
 * Release checks both before it accepts the object. waiting_ holds weak Refs, since a parked
 * object can be destroyed along with its scene.
 */
#include "Engine/Core/ObjectPool.h"
#include "Engine/Core/PooledInstance.h"
#include "Engine/Core/SceneManager.h"
#include <algorithm>

namespace engine {

namespace {
Scene& SceneFor(Transform* parent) {
    if (parent && parent->gameObject()->scene()) return *parent->gameObject()->scene();
    return SceneManager::activeSceneOrPersistent();
}
} // namespace

// The token's content is irrelevant; its control block identifies the pool. Instances hold it
// weakly, which keeps that block allocated, so one that outlives its pool can't match a later
// pool.
ObjectPool::ObjectPool(TemplatePtr source) : source_(std::move(source)), token_(std::make_shared<char>(0)) {}

ObjectPool::~ObjectPool() {
    Clear();
}

GameObject* ObjectPool::Take(Scene& scene) {
    std::erase_if(waiting_, [](const Ref<GameObject>& r) { return !r || r->isDestroying(); });
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it)
        if ((*it)->scene() == &scene) {
            GameObject* g = it->get();
            // A reverse iterator's base() is one past its element, so next(it).base() is the
            // forward iterator to the element found.
            waiting_.erase(std::next(it).base());
            return g;
        }
    return nullptr;
}

void ObjectPool::Hand(GameObject* g, Transform* parent) {
    if (auto* mark = g->GetComponent<PooledInstance>()) mark->pooled_ = false;
    g->transform()->SetParent(parent, false);
    g->transform()->setLocalScale(source_->desc().scale.Over(Vector3(1.f)));
}

GameObject* ObjectPool::Get(const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!source_) return nullptr;
    if (GameObject* g = Take(SceneFor(parent))) {
        Hand(g, parent);
        g->transform()->SetPositionAndRotation(position, rotation);
        // Activated last, so OnEnable already sees the new parent, scale and pose.
        g->SetActive(true);
        return g;
    }
    GameObject* g = Instantiate(source_, position, rotation, parent);
    if (g) g->AddComponent<PooledInstance>()->pool_ = token_;
    return g;
}

GameObject* ObjectPool::Get(Transform* parent) {
    if (!source_) return nullptr;
    if (GameObject* g = Take(SceneFor(parent))) {
        const ObjectDesc& d = source_->desc();
        Hand(g, parent);
        g->transform()->setLocalPosition(d.position.Over(Vector3(0.f)));
        g->transform()->setLocalEulerAngles(d.rotation.Over(Vector3(0.f)));
        g->SetActive(true);
        return g;
    }
    GameObject* g = Instantiate(source_, parent);
    if (g) g->AddComponent<PooledInstance>()->pool_ = token_;
    return g;
}

bool ObjectPool::Release(GameObject* obj) {
    if (!obj || obj->isDestroying()) return false;
    auto* mark = obj->GetComponent<PooledInstance>();
    if (!mark || mark->pooled_ || !mark->BelongsTo(token_)) return false;
    // Set before SetActive, so a second Release from an OnDisable handler returns false instead of
    // queuing the object twice.
    mark->pooled_ = true;
    obj->SetActive(false);
    obj->transform()->SetParent(nullptr, false);
    waiting_.emplace_back(obj);
    return true;
}

size_t ObjectPool::pooledCount() const {
    return static_cast<size_t>(std::count_if(
        waiting_.begin(), waiting_.end(), [](const Ref<GameObject>& r) { return r && !r->isDestroying(); }));
}

void ObjectPool::Clear() {
    for (auto& r : waiting_)
        if (GameObject* g = r.get()) Destroy(g);
    waiting_.clear();
}

} // namespace engine
