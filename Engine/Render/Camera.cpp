/*
 * Picks the main camera and converts between world points and screen pixels. Both conversions take
 * the screen size from Input and the combined matrix from ViewProjection, which rebuilds it from
 * viewMatrix and projectionMatrix when an input changed. That cache is mutable, so even const
 * calls write to the camera.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Input.h"
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

PIZZERIA_COMPONENT(Camera);

// Any enabled tagged camera wins over untagged ones: tagged at depth 5 beats untagged at depth 0.
// On equal depth the first one found stays, and the persistent scene is searched first. Null if no
// camera is enabled.
Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    auto consider = [&](Scene& s) {
        for (Camera* c : s.FindObjectsOfType<Camera>()) {
            if (!c->enabled()) continue;
            if (c->gameObject()->CompareTag("MainCamera") && (!tagged || c->depth < tagged->depth))
                tagged = c;
            if (!any || c->depth < any->depth) any = c;
        }
    };
    consider(SceneManager::persistentScene());
    if (Scene* s = SceneManager::activeScene()) consider(*s);
    return tagged ? tagged : any;
}

Matrix4 Camera::ViewMatrix(const Vector3& position, const Quaternion& rotation) {
    // The inverse of a rotation and translation: move by -position, then rotate back. The
    // conjugate is the inverse only for a unit quaternion, hence the normalize. The transform's
    // scale plays no part.
    const Matrix4 worldToCamera =
        glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) * glm::translate(Matrix4(1.f), -position);
    // A point 5 units ahead of the camera ends up at z = -5.
    return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * worldToCamera;
}

Matrix4 Camera::viewMatrix() const {
    return ViewMatrix(transform()->position(), transform()->rotation());
}

Matrix4 Camera::projectionMatrix(float aspect) const {
    // Keeps near above zero and far beyond near, so the projection never divides by zero: near 0.5
    // with far 0.1 gives far 0.501.
    const float n = std::max(1e-4f, nearClipPlane);
    const float f = std::max(n + 1e-3f, farClipPlane);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), std::max(1e-4f, aspect), n, f);
}

namespace {
Vector2 ScreenSize() {
    const Vector2 s = Input::screenSize();
    // At least one pixel each way, so the aspect ratio and the divisions by size stay finite at
    // size zero.
    return {std::max(1.f, s.x), std::max(1.f, s.y)};
}
} // namespace

const Matrix4& Camera::ViewProjection(float aspect) const {
    const uint64_t pose = transform()->poseStamp();
    Cached& c = cached_;
    if (c.pose != pose || c.fieldOfView != fieldOfView || c.nearClipPlane != nearClipPlane ||
        c.farClipPlane != farClipPlane || c.aspect != aspect) {
        // The returned reference points into this cache, so a later call with other inputs changes
        // what it refers to.
        c = {pose, fieldOfView, nearClipPlane, farClipPlane, aspect, projectionMatrix(aspect) * viewMatrix()};
    }
    return c.viewProjection;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 size = ScreenSize();
    const Vector4 clip = ViewProjection(size.x / size.y) * Vector4(world, 1.f);
    // In GL clip space w is the distance along the view axis.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const Vector2 ndc = Vector2(clip) / w;
    // Maps -1..1 to pixels: x = 0 on a 1280 wide screen gives 640. z is the unclamped w, so its
    // sign still tells front from behind.
    return {(ndc.x + 1.f) * 0.5f * size.x, (ndc.y + 1.f) * 0.5f * size.y, clip.w};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector2 size = ScreenSize();
    const Matrix4 inv = glm::inverse(ViewProjection(size.x / size.y));
    const Vector2 ndc = screen / size * 2.f - 1.f;
    // Unprojects the point on the far plane (z = 1); dividing by w below brings it back to world
    // space.
    const Vector4 far = inv * Vector4(ndc, 1.f, 1.f);
    Ray r;
    r.origin = transform()->position();
    r.direction = glm::normalize(Vector3(far) / far.w - r.origin);
    return r;
}

void Camera::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "fieldOfView", fieldOfView);
    fields::Read(j, "nearClipPlane", nearClipPlane);
    fields::Read(j, "farClipPlane", farClipPlane);
    fields::Read(j, "depth", depth);
    fields::Read(j, "backgroundColor", backgroundColor);
    std::string flags;
    if (fields::Read(j, "clearFlags", flags)) {
        // An unrecognised name leaves clearFlags as it was.
        if (flags == "Skybox")
            clearFlags = ClearFlags::Skybox;
        else if (flags == "SolidColor")
            clearFlags = ClearFlags::SolidColor;
        else if (flags == "Depth")
            clearFlags = ClearFlags::Depth;
        else if (flags == "Nothing")
            clearFlags = ClearFlags::Nothing;
    }
}

} // namespace engine
