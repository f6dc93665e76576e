#include "Engine/Core/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Debug.h"

namespace engine {

namespace {

void ApplyHeader(GameObject* g, const nlohmann::json& d) {
    std::string s;
    if (fields::Read(d, "name", s)) g->setName(s);
    if (fields::Read(d, "tag", s)) g->setTag(s);
    int layer = g->layer();
    if (fields::Read(d, "layer", layer)) g->setLayer(layer);
    Vector3 v(0.f);
    Transform* t = g->transform();
    v = t->localPosition();
    if (fields::Read(d, "position", v)) t->setLocalPosition(v);
    v = Vector3(0.f);
    if (fields::Read(d, "rotation", v)) t->setLocalEulerAngles(v);
    v = t->localScale();
    if (fields::Read(d, "scale", v)) t->setLocalScale(v);
    bool active = g->activeSelf();
    if (fields::Read(d, "active", active)) g->SetActive(active);
}

void ReadComponent(GameObject* g, const nlohmann::json& cd, LoadContext& ctx) {
    std::string type;
    if (!fields::Read(cd, "type", type)) {
        Debug::LogError("Component without a type in " + g->name());
        return;
    }
    // A template may re-list a component to override its fields: reuse one of the same type.
    Component* c = nullptr;
    bool fresh = false;
    for (auto& existing : g->components())
        if (existing->name() == type) c = existing.get();
    if (!c) {
        auto made = ComponentRegistry::Create(type);
        if (!made) {
            Debug::LogError("Unknown component type '" + type + "' on " + g->name());
            return;
        }
        made->setName(type);
        c = g->Attach(std::move(made));
        fresh = true;
    }
    (void)fresh;
    bool enabled = c->enabled();
    if (fields::Read(cd, "enabled", enabled)) c->setEnabled(enabled);
    try {
        c->Deserialize(cd, ctx);
    } catch (const std::exception& e) {
        Debug::LogError("Could not read " + type + " on " + g->name() + ": " + e.what());
    }
}

GameObject* BuildNode(Scene& scene, const nlohmann::json& d, Transform* parent, LoadContext& ctx,
                      const TemplatePtr& source, int depth);

GameObject* BuildFromTemplateRef(Scene& scene, const nlohmann::json& d, Transform* parent, LoadContext& outer,
                                 int depth) {
    std::string path;
    fields::Read(d, "template", path);
    TemplatePtr t = Resources::LoadTemplate(path);
    if (!t) {
        Debug::LogError("Missing template '" + path + "'");
        return nullptr;
    }
    LoadContext inner(scene, nullptr);
    GameObject* g = BuildNode(scene, t->root(), parent, inner, t, depth + 1);
    if (!g) return nullptr;
    inner.setRoot(g);
    // Overrides from the referring file: header, extra components, extra children.
    ApplyHeader(g, d);
    if (auto it = d.find("components"); it != d.end() && it->is_array())
        for (auto& cd : *it) ReadComponent(g, cd, outer);
    if (auto it = d.find("children"); it != d.end() && it->is_array())
        for (auto& cd : *it) BuildNode(scene, cd, g->transform(), outer, nullptr, depth + 1);
    inner.RunDeferred();
    return g;
}

GameObject* BuildNode(Scene& scene, const nlohmann::json& d, Transform* parent, LoadContext& ctx,
                      const TemplatePtr& source, int depth) {
    if (!d.is_object() || depth > 32) return nullptr;
    if (d.contains("template")) return BuildFromTemplateRef(scene, d, parent, ctx, depth);
    GameObject* g = scene.CreateGameObject("GameObject", parent);
    if (source) g->setSourceTemplate(source);
    if (!ctx.root() && !ctx.sceneFile) ctx.setRoot(g);
    ApplyHeader(g, d);
    if (auto it = d.find("components"); it != d.end() && it->is_array())
        for (auto& cd : *it) ReadComponent(g, cd, ctx);
    if (auto it = d.find("children"); it != d.end() && it->is_array())
        for (auto& cd : *it) BuildNode(scene, cd, g->transform(), ctx, nullptr, depth + 1);
    return g;
}

Scene& TargetScene(Transform* parent) {
    if (parent && parent->gameObject()->scene()) return *parent->gameObject()->scene();
    return SceneManager::activeSceneOrPersistent();
}

} // namespace

GameObject* BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent, const TemplatePtr& source) {
    // Built as one unit: no Awake before every field and child exists.
    scene.BeginBuild();
    LoadContext ctx(scene, nullptr);
    GameObject* g = BuildNode(scene, desc, parent, ctx, source, 0);
    ctx.RunDeferred();
    scene.EndBuild(g);
    return g;
}

GameObject* BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent, LoadContext& ctx) {
    return BuildNode(scene, desc, parent, ctx, nullptr, 0);
}

static GameObject* InstantiateAt(const TemplatePtr& t, Transform* parent, const Vector3* pos,
                                 const Quaternion* rot) {
    if (!t) return nullptr;
    Scene& scene = TargetScene(parent);
    scene.BeginBuild();
    LoadContext ctx(scene, nullptr);
    GameObject* g = BuildNode(scene, t->root(), parent, ctx, t, 0);
    if (g) {
        if (pos) g->transform()->setPosition(*pos);
        if (rot) g->transform()->setRotation(*rot);
        g->setName(g->name() + "(Clone)");
    }
    ctx.RunDeferred();
    scene.EndBuild(g);
    return g;
}

GameObject* Instantiate(const TemplatePtr& t, Transform* parent) { return InstantiateAt(t, parent, nullptr, nullptr); }

GameObject* Instantiate(const TemplatePtr& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return InstantiateAt(t, parent, &position, &rotation);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original || !original->sourceTemplate()) {
        Debug::LogError("Instantiate: the object has no template to copy");
        return nullptr;
    }
    const Vector3 p = original->transform()->position();
    const Quaternion r = original->transform()->rotation();
    return InstantiateAt(original->sourceTemplate(), parent, &p, &r);
}

void Destroy(GameObject* obj, float delay) {
    if (!obj || !obj->scene()) return;
    if (delay > 0.f) {
        SceneManager::DestroyLater(obj, delay);
        return;
    }
    obj->scene()->Destroy(obj);
}

void Destroy(Component* c) {
    if (c && c->gameObject() && c->gameObject()->scene()) c->gameObject()->scene()->Destroy(c);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->scene()) return;
    GameObject* root = obj->transform()->root()->gameObject();
    Scene& persistent = SceneManager::persistentScene();
    if (root->scene() != &persistent) root->scene()->MoveTo(root, persistent);
}

} // namespace engine
