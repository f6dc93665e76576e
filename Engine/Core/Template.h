#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Core/ObjectDesc.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Scene;

// An object template (prefab) read from Content/Resources/<path>.json, parsed once; instances are built
// from the parsed description.
class Template {
public:
    Template(std::string path, nlohmann::json root)
        : path_(std::move(path)), root_(std::move(root)), desc_(ObjectDesc::Parse(root_)) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    const std::string& path() const { return path_; }
    const nlohmann::json& root() const { return root_; }
    const ObjectDesc& desc() const { return desc_; }

private:
    std::string path_;
    nlohmann::json root_;
    ObjectDesc desc_; // points into root_
};

using TemplatePtr = std::shared_ptr<const Template>;

// Builds the template's hierarchy into a scene and wakes it. Null template yields null.
GameObject* Instantiate(const TemplatePtr& t, Transform* parent = nullptr);
GameObject* Instantiate(const TemplatePtr& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies a live object by rebuilding the template it came from, at the original's pose.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
// Builds a hierarchy from an object description (scene and template files share the format).
GameObject* BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent,
                        const TemplatePtr& source = nullptr);
// Same, with a caller-owned context whose deferred links the caller runs (a whole scene file at once).
GameObject* BuildObject(Scene& scene, const nlohmann::json& desc, Transform* parent, class LoadContext& ctx);

// Deferred destruction: at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* obj, float delay = 0.f);
void Destroy(class Component* c);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

} // namespace engine
