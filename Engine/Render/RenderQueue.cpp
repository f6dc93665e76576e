/*
 * Turns the scenes' components into flat draw lists. Collecting walks the game objects, groups
 * mesh renderers into batches by mesh, texture and transparency, and stores each outline with its
 * own list of mesh and matrix parts. Sorting then orders those lists for one camera position, so
 * it has to follow collection and be repeated for each camera.
 */
#include "Engine/Render/RenderQueue.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/MeshRenderer.h"
#include <algorithm>

namespace engine {

namespace {
void AddOutlineParts(GameObject* g, OutlineDraw& out) {
    if (!g->activeInHierarchy()) return;
    std::vector<MeshRenderer*> rs;
    g->GetComponentsInChildren(rs);
    for (MeshRenderer* r : rs)
        if (r->enabled() && r->mesh())
            out.parts.emplace_back(r->mesh(), r->transform()->localToWorldMatrix());
}
} // namespace

void RenderQueue::Clear() {
    opaque.clear();
    transparent.clear();
    outlines.clear();
}

// Linear search for a matching batch, adding one if none exists. The reference points into a
// vector, so it is valid only until the next batch is added to that list; Collect uses it at once.
DrawBatch& RenderQueue::BatchFor(const MeshPtr& mesh, const std::string& texture, bool isTransparent) {
    auto& list = isTransparent ? transparent : opaque;
    for (auto& b : list)
        if (b.mesh == mesh && b.texture == texture) return b;
    list.push_back({mesh, texture, isTransparent, {}, 0.f});
    return list.back();
}

void RenderQueue::Collect(const Scene& scene) {
    for (const auto& o : scene.objects()) {
        GameObject* g = o.get();
        if (g->isDestroying() || !g->activeInHierarchy()) continue;
        for (const auto& c : g->components()) {
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
                if (!r->enabled() || !r->mesh()) continue;
                const Material& m = r->material;
                DrawBatch& b = BatchFor(r->mesh(), m.texture, m.transparent());
                b.instances.push_back({g->transform()->localToWorldMatrix(),
                                       m.color,
                                       {m.tiling.x, m.tiling.y, m.emission, m.specular},
                                       {m.worldUV ? 1.f : 0.f, 0.f, 0.f, 0.f}});
            } else if (auto* ol = dynamic_cast<Outline*>(c.get())) {
                if (!ol->enabled()) continue;
                OutlineDraw d{ol->outlineColor, ol->outlineWidth, ol->mode, {}};
                AddOutlineParts(g, d);
                // An outline with no drawable mesh is dropped here, so collected outlines have at
                // least one part.
                if (!d.parts.empty()) outlines.push_back(std::move(d));
            }
        }
    }
}

void RenderQueue::CollectFromScenes() {
    Clear();
    // The persistent scene goes first, so its batches and outlines precede those of the active
    // scene, which may be absent.
    Collect(SceneManager::persistentScene());
    if (Scene* s = SceneManager::activeScene()) Collect(*s);
}

void RenderQueue::SortForCamera(const Vector3& cam) {
    // Column 3 of the model matrix is the translation, so distance is measured to the instance's
    // origin, not to its nearest surface.
    auto dist = [&](const DrawInstance& i) { return glm::length(Vector3(i.model[3]) - cam); };
    for (auto& b : opaque)
        std::sort(b.instances.begin(), b.instances.end(),
                  [&](const DrawInstance& x, const DrawInstance& y) { return dist(x) < dist(y); });
    for (auto& b : transparent) {
        std::sort(b.instances.begin(), b.instances.end(),
                  [&](const DrawInstance& x, const DrawInstance& y) { return dist(x) > dist(y); });
        // The instances were just sorted far to near, so the front one is the farthest: distances
        // 9, 4 and 2 give 9.
        b.sortDistance = b.instances.empty() ? 0.f : dist(b.instances.front());
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawBatch& x, const DrawBatch& y) { return x.sortDistance > y.sortDistance; });
}

size_t RenderQueue::instanceCount() const {
    size_t n = 0;
    for (auto& b : opaque)
        n += b.instances.size();
    for (auto& b : transparent)
        n += b.instances.size();
    return n;
}

} // namespace engine
