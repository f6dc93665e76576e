#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/ILookSettings.h"
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class CharacterMover;
} // namespace engine

// First-person body: walks with the "Horizontal"/"Vertical" axes every physics step (capsule mover,
// gravity, ground sticking, optional jump, step cycle with head bob) and looks with "Mouse X"/"Mouse Y"
// every frame (the body yaws, the camera child pitches).
class FirstPersonController : public engine::Component, public ILookSettings {
public:
    // Movement. No input switches between walking and running: one speed applies.
    bool isWalking = true;
    float walkSpeed = 2.6f;
    float runSpeed = 5.f;
    float jumpSpeed = 0.f; // 0: no jumping
    float stickToGroundForce = 10.f;
    float gravityMultiplier = 2.f;
    float stepInterval = 0.75f; // metres walked per foot step
    // Foot-step clips, played in turn (left, right) on the body's effects source at footStepVolume.
    std::vector<std::string> footStepSounds;
    float footStepVolume = 0.5f;

    // Head bob: camera offset at the peak of a stride, in metres.
    bool useHeadBob = true;
    float bobHorizontal = 0.03f;
    float bobVertical = 0.035f;

    // Look: degrees per unit of look input; the camera pitch stays within [MinimumX, MaximumX].
    float XSensitivity = 2.f;
    float YSensitivity = 2.f;
    bool clampVerticalRotation = true;
    float MinimumX = -90.f;
    float MaximumX = 90.f;
    bool smooth = false;
    float smoothTime = 5.f;
    // Look axis units per pixel of mouse movement while the right button is held (desktop).
    float mouseLookScale = 0.05f;

    engine::Ref<engine::GameObject> cameraObject; // first Camera child unless set

    void UpdateSensitivity(float value) override;

    float speed() const { return isWalking ? walkSpeed : runSpeed; }
    int footSteps() const { return footSteps_; }
    engine::Transform* cameraTransform() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void LookRotation();
    void FitNearPlane();
    void ProgressStepCycle(float horizontalSpeed, bool moving);
    void UpdateHeadBob(bool moving);
    void PlayFootStep();

    engine::Ref<engine::CharacterMover> mover_;
    engine::Ref<engine::AudioSource> audioSource_;
    size_t nextFootStepSound_ = 0;
    engine::Quaternion characterTargetRot_{1.f, 0.f, 0.f, 0.f};
    engine::Quaternion cameraTargetRot_{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 cameraOrigin_{0.f};
    engine::Vector3 bobOffset_{0.f};
    engine::Vector3 moveDir_{0.f};
    float stepCycle_ = 0.f;
    float nextStep_ = 0.f;
    int footSteps_ = 0;
    bool jump_ = false;
    bool jumpHeld_ = false;
    bool jumping_ = false;
    bool previouslyGrounded_ = false;
    bool moving_ = false;
    // Standing still on the ground: where the body rests and the physics steps since it was probed.
    engine::Vector3 restPosition_{0.f};
    int restSteps_ = -1;
};
