/*
 * Finds objects by path within the file being loaded and runs the links queued until its hierarchy
 * exists.
 */
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"

namespace engine {

GameObject* LoadContext::Find(const std::string& path) const {
    if (path.empty() || path == ".") return root_;
    if (sceneFile) return scene_.Find(path);
    if (!root_) return nullptr;
    Transform* t = root_->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void LoadContext::RunDeferred() {
    // Deferred work may defer more.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first, because f may call Defer and reallocate deferred_ while it runs.
        auto f = std::move(deferred_[i]);
        f();
    }
    deferred_.clear();
}

} // namespace engine
