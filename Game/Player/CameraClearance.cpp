/*
 * Computes how far a camera's near plane reaches into the scene and keeps drawn objects out of
 * that space. KeepOutOfNearVolume is the full path: DrawnBounds gives the object's world box,
 * NearReach the distance to keep, PushOut the slide needed, and the object's position is then
 * shifted by it. NearPlaneWithin works the other way round and finds a near plane that fits a
 * given clearance. Nothing is stored between calls.
 */
#include "Game/Player/CameraClearance.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using engine::Vector3;

namespace {

// Margin kept beyond the near volume, so a box touching it is still clear after rounding.
constexpr float kMargin = 0.02f;

// Distance to a near-plane corner per metre of near plane.
float CornerFactor(const engine::Camera& camera, float aspect) {
    // A corner lies 1 forward, halfH up and halfW aside per metre of near plane. At 90 degrees and
    // aspect 1 both halves are 1, so the factor is sqrt(3), about 1.73. The clamps keep the
    // tangent finite and positive for odd camera values.
    const float fov = std::clamp(camera.fieldOfView, 1.f, 179.f);
    const float halfH = std::tan(glm::radians(fov) * 0.5f);
    const float halfW = halfH * std::max(aspect, 0.01f);
    return std::sqrt(1.f + halfH * halfH + halfW * halfW);
}

} // namespace

float CameraClearance::NearReach(const engine::Camera& camera, float aspect) {
    return camera.nearClipPlane * CornerFactor(camera, aspect);
}

float CameraClearance::NearPlaneWithin(const engine::Camera& camera, float clearance, float aspect) {
    return std::max(clearance, 0.f) / CornerFactor(camera, aspect);
}

bool CameraClearance::DrawnBounds(const engine::GameObject& object, Vector3& min, Vector3& max) {
    // min and max are written only once a corner is found, so callers must test the result before
    // using them. All eight corners are transformed because a rotated mesh's extremes can come
    // from any of them.
    std::vector<engine::MeshRenderer*> renderers;
    object.GetComponentsInChildren<engine::MeshRenderer>(renderers);
    bool any = false;
    for (const engine::MeshRenderer* r : renderers) {
        const engine::Mesh* mesh = r->mesh().get();
        if (!r->enabled() || !mesh) continue;
        const engine::Matrix4 m = r->transform()->localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const Vector3 local((i & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                                (i & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                                (i & 4) ? mesh->boundsMax.z : mesh->boundsMin.z);
            const Vector3 p = Vector3(m * engine::Vector4(local, 1.f));
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    }
    return any;
}

float CameraClearance::PushOut(const Vector3& eye, Vector3 dir, const Vector3& min, const Vector3& max,
                               float reach) {
    // Growing the box by reach turns the distance test into a point-in-box test. With the eye at x
    // 0, the box starting at x 0.3 and reach 0.5, lo.x is -0.2, so a push along +x is 0.2 and the
    // near face ends at 0.5.
    const Vector3 lo = min - reach, hi = max + reach;
    const bool inside =
        eye.x > lo.x && eye.x < hi.x && eye.y > lo.y && eye.y < hi.y && eye.z > lo.z && eye.z < hi.z;
    if (!inside) return 0.f;
    dir.y = 0.f;
    if (glm::length(dir) < 1e-6f) return 0.f;
    dir = glm::normalize(dir);
    // The box leaves the eye behind once its near face along some axis has passed it.
    float best = std::numeric_limits<float>::infinity();
    for (int a : {0, 2}) {
        if (dir[a] > 1e-6f) best = std::min(best, (eye[a] - lo[a]) / dir[a]);
        if (dir[a] < -1e-6f) best = std::min(best, (hi[a] - eye[a]) / -dir[a]);
    }
    return std::isfinite(best) ? best : 0.f;
}

void CameraClearance::KeepOutOfNearVolume(engine::GameObject& object, const engine::Camera& camera,
                                          float minDistance) {
    Vector3 min, max;
    if (!DrawnBounds(object, min, max)) return;
    engine::Transform* eyes = camera.transform();
    Vector3 dir = eyes->forward();
    dir.y = 0.f;
    if (glm::length(dir) < 1e-6f) dir = eyes->up(); // looking straight down or up: the head's heading
    dir.y = 0.f;
    const float reach = std::max(NearReach(camera), minDistance) + kMargin;
    const float push = PushOut(eyes->position(), dir, min, max, reach);
    // PushOut also gives 0 for a direction without a level part, so the normalize below never
    // meets a zero vector.
    if (push <= 0.f) return;
    engine::Transform* t = object.transform();
    t->setPosition(t->position() + glm::normalize(dir) * push);
}
