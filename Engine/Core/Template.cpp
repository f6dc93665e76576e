/*
 * Turns parsed object descriptions into live hierarchies and holds the calls that copy, destroy
 * and preserve objects. Building runs through BuildNode, which recurses into children and hands a
 * node that names a template to BuildFromTemplateRef, which calls BuildNode again on the
 * template's own description. A LoadContext travels along and collects links to run once the
 * objects exist. The entry points that own their context open the build, run those links and then
 * end the build.
 */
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

// Fields missing from the description leave the object as it is, so this serves for a template's
// own header and again for the overrides of the file that refers to it. Position and scale are
// laid over the current values, but rotation over zero angles.
void ApplyHeader(GameObject* g, const ObjectDesc& d) {
    if (d.name) g->setName(*d.name);
    if (d.tag) g->setTag(*d.tag);
    if (d.layer) g->setLayer(*d.layer);
    Transform* t = g->transform();
    if (d.position.any()) t->setLocalPosition(d.position.Over(t->localPosition()));
    if (d.rotation.any()) t->setLocalEulerAngles(d.rotation.Over(Vector3(0.f)));
    if (d.scale.any()) t->setLocalScale(d.scale.Over(t->localScale()));
    if (d.active) g->SetActive(*d.active);
}

void ReadComponent(GameObject* g, const ObjectDesc::ComponentDesc& cd, LoadContext& ctx) {
    if (!cd.type) {
        Debug::LogError("Component without a type in " + g->name());
        return;
    }
    const std::string& type = *cd.type;
    // A template may re-list a component to override its fields: reuse one of the same type.
    Component* c = nullptr;
    // There is no break, so of two components with the same type the last one is reused. The match
    // works because new components get the type as their name below.
    for (auto& existing : g->components())
        if (existing->name() == type) c = existing.get();
    if (!c) {
        auto made = cd.factory ? (*cd.factory)() : ComponentRegistry::Create(type);
        if (!made) {
            Debug::LogError("Unknown component type '" + type + "' on " + g->name());
            return;
        }
        made->setName(type);
        c = g->Attach(std::move(made));
    }
    if (cd.enabled) c->setEnabled(*cd.enabled);
    try {
        // An exception costs this component the rest of its fields, but it stays attached and the
        // build goes on.
        c->Deserialize(*cd.fields, ctx);
    } catch (const std::exception& e) {
        Debug::LogError("Could not read " + type + " on " + g->name() + ": " + e.what());
    }
}

GameObject* BuildNode(Scene& scene, const ObjectDesc& d, Transform* parent, LoadContext& ctx,
                      const TemplatePtr& source, int depth);

GameObject* BuildFromTemplateRef(Scene& scene, const ObjectDesc& d, Transform* parent, LoadContext& outer,
                                 int depth) {
    TemplatePtr t = Resources::LoadTemplate(*d.templatePath);
    if (!t) {
        Debug::LogError("Missing template '" + *d.templatePath + "'");
        return nullptr;
    }
    LoadContext inner(scene, nullptr);
    GameObject* g = BuildNode(scene, t->desc(), parent, inner, t, depth + 1);
    if (!g) return nullptr;
    // BuildNode sets the root itself for a plain node, but not when the template's top node is
    // another reference, so it is set here for both cases.
    inner.setRoot(g);
    // Overrides from the referring file: header, extra components, extra children.
    ApplyHeader(g, d);
    for (auto& cd : d.components)
        ReadComponent(g, cd, outer);
    for (auto& cd : d.children)
        BuildNode(scene, cd, g->transform(), outer, nullptr, depth + 1);
    // Run after the overrides, so the extra components and children are in place when the
    // template's links are resolved.
    inner.RunDeferred();
    return g;
}

GameObject* BuildNode(Scene& scene, const ObjectDesc& d, Transform* parent, LoadContext& ctx,
                      const TemplatePtr& source, int depth) {
    // The depth limit stops templates that refer to themselves. The loops over children ignore a
    // null result, so the siblings are still built.
    if (!d.valid || depth > ObjectDesc::kMaxDepth) return nullptr;
    if (d.templatePath) return BuildFromTemplateRef(scene, d, parent, ctx, depth);
    GameObject* g = scene.CreateGameObject("GameObject", parent);
    if (source) g->setSourceTemplate(source);
    if (!ctx.root() && !ctx.sceneFile) ctx.setRoot(g);
    ApplyHeader(g, d);
    for (auto& cd : d.components)
        ReadComponent(g, cd, ctx);
    for (auto& cd : d.children)
        BuildNode(scene, cd, g->transform(), ctx, nullptr, depth + 1);
    return g;
}

Scene& TargetScene(Transform* parent) {
    if (parent && parent->gameObject()->scene()) return *parent->gameObject()->scene();
    return SceneManager::activeSceneOrPersistent();
}

} // namespace

GameObject* BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent,
                        const TemplatePtr& source) {
    // Built as one unit: no Awake before every field and child exists.
    scene.BeginBuild();
    LoadContext ctx(scene, nullptr);
    GameObject* g = BuildNode(scene, ObjectDesc::Parse(desc), parent, ctx, source, 0);
    ctx.RunDeferred();
    scene.EndBuild(g);
    return g;
}

GameObject* BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent, LoadContext& ctx) {
    return BuildNode(scene, ObjectDesc::Parse(desc), parent, ctx, nullptr, 0);
}

static GameObject* InstantiateAt(const TemplatePtr& t, Transform* parent, const Vector3* pos,
                                 const Quaternion* rot) {
    if (!t) return nullptr;
    Scene& scene = TargetScene(parent);
    scene.BeginBuild();
    LoadContext ctx(scene, nullptr);
    GameObject* g = BuildNode(scene, t->desc(), parent, ctx, t, 0);
    if (g) {
        // The pose and the name are set before EndBuild, so waking components see the final ones.
        // These are world values; without them the template's local pose under the parent stands.
        if (pos) g->transform()->setPosition(*pos);
        if (rot) g->transform()->setRotation(*rot);
        g->setName(g->name() + "(Clone)");
    }
    ctx.RunDeferred();
    scene.EndBuild(g);
    return g;
}

GameObject* Instantiate(const TemplatePtr& t, Transform* parent) {
    return InstantiateAt(t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const TemplatePtr& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateAt(t, parent, &position, &rotation);
}

// Changes made to the original since it was built are not copied, nor is its scale. A template
// object named Crate gives Crate(Clone) even when the original is itself a clone, because the name
// is rebuilt too.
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

// Works on the root even when given a child, so the whole hierarchy moves; one already in the
// persistent scene is left alone.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->scene()) return;
    GameObject* root = obj->transform()->root()->gameObject();
    Scene& persistent = SceneManager::persistentScene();
    if (root->scene() != &persistent) root->scene()->MoveTo(root, persistent);
}

} // namespace engine
