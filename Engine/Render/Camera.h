#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Ray.h"
#include <cstdint>

namespace engine {

// Perspective camera looking along its transform's +Z. Cameras draw in increasing depth; a camera that
// clears colour hides every camera below it.
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 150.f;
    float depth = 0.f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Vector4 backgroundColor{0.2f, 0.2f, 0.25f, 1.f};

    // The enabled camera tagged "MainCamera" with the lowest depth, else the lowest-depth enabled camera.
    static Camera* main();

    // World to GL view space (right-handed, looking down -Z): the world's +Z is flipped.
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix(float aspect) const;
    static Matrix4 ViewMatrix(const Vector3& position, const Quaternion& rotation);

    // Screen pixels with the origin bottom-left (as touches and the mouse), for the current screen
    // size. x, y: where the point shows; z: its distance in front of the camera along the view axis
    // (negative behind it, where x and y are mirrored).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Ray from the camera's position through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(const Vector2& screen) const;

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    // Projection times view for `aspect`, worked out again only when the pose or the lens changed
    // (labels project many points a frame).
    const Matrix4& ViewProjection(float aspect) const;

    struct Cached {
        uint64_t pose = ~uint64_t{0};
        float fieldOfView = 0.f, nearClipPlane = 0.f, farClipPlane = 0.f, aspect = 0.f;
        Matrix4 viewProjection{1.f};
    };
    mutable Cached cached_;
};

} // namespace engine
