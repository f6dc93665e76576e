/*
 * Moves and turns the player's body from the input axes. Update runs once a frame: it turns body
 * and camera, latches a jump press and sways the camera. FixedUpdate does the walking: it builds a
 * velocity in moveDir_, hands it to the CharacterMover and then judges landing, falling and foot
 * steps from what the mover reports. The two meet in jump_, which Update sets and FixedUpdate
 * consumes, and in moving_ and stepCycle_, which FixedUpdate sets and the head bob reads. Awake
 * must run first, since it finds the mover and camera and records the camera's rest position.
 */
#include "Game/Player/FirstPersonController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/CharacterMover.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Input.h"
#include "Engine/Render/Camera.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/CameraClearance.h"
#include <algorithm>
#include <cmath>

PIZZERIA_COMPONENT(FirstPersonController);

using engine::Quaternion;
using engine::Vector3;

namespace {

// Physics steps between probes of the ground while the body stands still.
constexpr int kRestProbeSteps = 15;

// Pitch of a rotation that turns about X only, limited to [minX, maxX] degrees.
Quaternion ClampRotationAroundXAxis(Quaternion q, float minX, float maxX) {
    // Dividing by w leaves the tangent of half the pitch in q.x, which is why w must not be zero.
    // For a pitch of 100 degrees and a limit of 90, q.x is tan(50), about 1.19; the angle reads
    // back as 100, is cut to 90, and q.x becomes tan(45) = 1 before normalizing.
    if (std::abs(q.w) < 1e-6f) q.w = 1e-6f; // exactly upside down: treat as the nearest limit
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.f;
    float angleX = 2.f * glm::degrees(std::atan(q.x));
    angleX = std::clamp(angleX, minX, maxX);
    q.x = std::tan(0.5f * glm::radians(angleX));
    return glm::normalize(q);
}

// Removes the part of v along the normal. Dividing by the squared length means the normal need not
// be a unit vector, and a near-zero normal leaves v as it is.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    return v - normal * (glm::dot(v, normal) / n2);
}

} // namespace

engine::Transform* FirstPersonController::cameraTransform() const {
    engine::GameObject* g = cameraObject.get();
    return g ? g->transform() : nullptr;
}

void FirstPersonController::UpdateSensitivity(float value) {
    // A NaN or infinite setting is ignored and the previous sensitivity stays; otherwise it would
    // reach the look input of every later frame.
    if (!std::isfinite(value)) return;
    XSensitivity = value;
    YSensitivity = value;
}

void FirstPersonController::Awake() {
    mover_ = GetComponent<engine::CharacterMover>();
    audioSource_ = GetComponent<engine::AudioSource>();
    if (!audioSource_ && !footStepSounds.empty()) {
        audioSource_ = gameObject()->AddComponent<engine::AudioSource>();
        audioSource_->setOutput(engine::AudioGroup::Effects);
    }
    if (!cameraObject)
        if (auto* cam = GetComponentInChildren<engine::Camera>(true)) cameraObject = cam->gameObject();
    // The bob is always added to this rest position, never to the current one, so it cannot drift.
    // FitNearPlane also measures from it, so it has to be taken first.
    if (engine::Transform* cam = cameraTransform()) cameraOrigin_ = cam->localPosition();
    // The first step falls after half a stride: with an interval of 0.75 m, after 0.375 m.
    nextStep_ = stepInterval * 0.5f;
    FitNearPlane();
}

void FirstPersonController::FitNearPlane() {
    // The body keeps walls `radius` from its axis; the eyes sit off that axis by their offset plus the
    // head bob's sway. The near plane's corners must stay inside what is left, so no wall, door frame
    // or furniture the body stands against ever reaches into the view.
    engine::CharacterMover* mover = mover_.get();
    engine::GameObject* camObject = cameraObject.get();
    engine::Camera* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
    if (!mover || !cam) return;
    const Vector3 offset = cameraOrigin_ - mover->center();
    const float offAxis =
        glm::length(engine::Vector2(offset.x, offset.z)) + (useHeadBob ? bobHorizontal : 0.f);
    const float clearance = mover->radius() - offAxis;
    // With a radius of 0.3, no offset and a sway of 0.03, the clearance is 0.27; nine tenths of
    // it, 0.243 m, is what the corners may reach. If the eyes sit outside the radius the result is
    // 0 and the 0.01 floor applies. The near plane is only ever pulled in, never pushed out.
    const float limit = std::max(CameraClearance::NearPlaneWithin(*cam, clearance * 0.9f), 0.01f);
    if (cam->nearClipPlane <= limit) return;
    std::string message = "Player camera's near plane ";
    message += std::to_string(cam->nearClipPlane);
    message += " reaches past the body's radius; using ";
    message += std::to_string(limit);
    engine::Debug::LogWarning(message);
    cam->nearClipPlane = limit;
}

void FirstPersonController::OnEnable() {
    // Look on from wherever the body and camera were turned while this was off.
    characterTargetRot_ = transform()->localRotation();
    if (engine::Transform* cam = cameraTransform()) cameraTargetRot_ = cam->localRotation();
    jump_ = false;
    // A button already down at this moment does not count as a new press, so enabling the
    // controller cannot set off a jump.
    jumpHeld_ = engine::Input::GetButton("Jump");
    if (mouseLookScale > 0.f && std::isfinite(mouseLookScale))
        engine::Input::SetMouseLookScale(mouseLookScale);
}

void FirstPersonController::Update() {
    LookRotation();

    // A jump is asked for when the button goes down; the next physics step takes it.
    const bool held = engine::Input::GetButton("Jump");
    // Only the change from up to down counts, so holding the button does not repeat the jump. The
    // flag stays set until a physics step reads it, because a frame may pass without one.
    if (held && !jumpHeld_ && !jumping_ && jumpSpeed > 0.f) jump_ = true;
    jumpHeld_ = held;

    UpdateHeadBob(moving_);
}

void FirstPersonController::LookRotation() {
    const float yRot = engine::Input::GetAxis("Mouse X") * XSensitivity;
    const float xRot = engine::Input::GetAxis("Mouse Y") * YSensitivity;
    // One bad axis drops the whole look input, as a NaN multiplied into the target rotations would
    // stay there for good.
    if (!std::isfinite(yRot) || !std::isfinite(xRot)) return;

    // Yaw and pitch build up in separate targets, so the body never tilts and the camera never
    // rolls. Normalizing each time stops rounding errors from growing over many frames.
    characterTargetRot_ = glm::normalize(characterTargetRot_ * engine::math::Euler(Vector3(0.f, yRot, 0.f)));
    cameraTargetRot_ = glm::normalize(cameraTargetRot_ * engine::math::Euler(Vector3(-xRot, 0.f, 0.f)));
    if (clampVerticalRotation)
        cameraTargetRot_ = ClampRotationAroundXAxis(cameraTargetRot_, MinimumX, MaximumX);

    engine::Transform* body = transform();
    engine::Transform* cam = cameraTransform();
    if (smooth) {
        // The share of the remaining turn covered in this frame: smoothTime 5 at 0.02 s gives a
        // tenth. A larger smoothTime therefore turns faster, not slower.
        const float k = smoothTime * engine::Time::deltaTime();
        body->setLocalRotation(engine::math::Slerp(body->localRotation(), characterTargetRot_, k));
        if (cam) cam->setLocalRotation(engine::math::Slerp(cam->localRotation(), cameraTargetRot_, k));
    } else {
        body->setLocalRotation(characterTargetRot_);
        if (cam) cam->setLocalRotation(cameraTargetRot_);
    }
}

void FirstPersonController::FixedUpdate() {
    engine::CharacterMover* mover = mover_.get();
    if (!mover) return;
    const float dt = engine::Time::fixedDeltaTime();

    engine::Vector2 input(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    if (!engine::math::IsFinite(Vector3(input, 0.f))) input = engine::Vector2(0.f);
    const float amount = glm::length(input);
    // Full input on both axes has length 1.41 and is cut to 1, while a half-pressed stick at 0.5
    // keeps its 0.5.
    if (amount > 1.f) input /= amount;

    // Along the body's heading, laid onto the ground under the player; the stick's deflection sets the
    // share of the speed, so diagonals are no faster.
    Vector3 forward = transform()->forward();
    Vector3 right = transform()->right();
    forward.y = 0.f;
    right.y = 0.f;
    if (glm::length(forward) > 1e-6f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-6f) right = glm::normalize(right);
    Vector3 desired = forward * input.y + right * input.x;
    const float deflection = std::min(glm::length(desired), 1.f);
    if (deflection > 1e-6f) {
        // Projection shortens the vector on a slope, so it is normalized and scaled back to the
        // deflection; the speed along the slope then equals the speed on level ground.
        desired = ProjectOnPlane(desired, mover->isGrounded() ? mover->groundNormal() : engine::math::Up);
        desired = glm::length(desired) > 1e-6f ? glm::normalize(desired) * deflection : Vector3(0.f);
    } else {
        desired = Vector3(0.f);
    }

    // The level parts are set anew each step, so the player can steer in the air. The vertical
    // part carries over while airborne and gathers gravity.
    moveDir_.x = desired.x * speed();
    moveDir_.z = desired.z * speed();
    const bool grounded = mover->isGrounded();
    if (grounded) {
        // The constant downward push keeps the mover in contact with the ground when walking
        // downhill; without it the body would leave the slope and fall in small hops. A jump
        // replaces it outright.
        moveDir_.y = -stickToGroundForce + desired.y * speed();
        if (jump_) {
            moveDir_.y = jumpSpeed;
            jumping_ = true;
        }
    } else {
        moveDir_ += engine::Physics::gravity() * gravityMultiplier * dt;
    }
    // The request is cleared whether or not it was used, so a press made in mid-air is lost rather
    // than saved for the landing.
    const bool jumped = jump_;
    jump_ = false;

    // At rest on the ground with no input, the body stays put: the ground under it is probed again
    // only every few steps, or at once when something else moved it.
    const bool resting = grounded && previouslyGrounded_ && !jumped && deflection <= 1e-6f &&
                         glm::length(mover->velocity()) < 1e-3f;
    // restSteps_ is -1 when not resting. The first resting step still moves and sets it to 0, the
    // next 15 return here, and the one after probes the ground and starts again. The exact
    // position comparison is what notices a teleport or another script's move.
    if (resting && restSteps_ >= 0 && restSteps_ < kRestProbeSteps &&
        transform()->position() == restPosition_) {
        ++restSteps_;
        moving_ = false;
        return;
    }
    mover->Move(moveDir_ * dt);
    restSteps_ = resting ? 0 : -1;
    restPosition_ = transform()->position();
    const bool nowGrounded = mover->isGrounded();
    if (nowGrounded && !previouslyGrounded_) {
        jumping_ = false;
        moveDir_.y = 0.f;
    }
    // On the ground moveDir_.y holds the sticking force, which would otherwise become the starting
    // speed of the fall. A jump is exempt because it needs its launch speed.
    if (!nowGrounded && !jumping_ && previouslyGrounded_)
        moveDir_.y = 0.f; // walked off an edge: fall from rest
    previouslyGrounded_ = nowGrounded;

    const Vector3 v = mover->velocity();
    const float horizontalSpeed = glm::length(engine::Vector2(v.x, v.z));
    // Uses the speed the mover really reached, so pushing against a wall makes no foot steps and
    // no bob.
    moving_ = nowGrounded && deflection > 1e-3f && horizontalSpeed > 0.05f;
    ProgressStepCycle(horizontalSpeed, moving_);
}

void FirstPersonController::ProgressStepCycle(float horizontalSpeed, bool moving) {
    if (!moving || stepInterval <= 0.f) return;
    // Counts metres, not time: at 2.6 m/s with a 0.75 m interval a step comes about every 0.29 s.
    // The next mark is set from the distance reached, so one long physics step gives a single foot
    // fall, not a burst.
    stepCycle_ += horizontalSpeed * engine::Time::fixedDeltaTime();
    if (stepCycle_ < nextStep_) return;
    nextStep_ = stepCycle_ + stepInterval;
    PlayFootStep();
}

void FirstPersonController::PlayFootStep() {
    // The count rises even when no clip can be played or sound is off, so it reflects walking
    // rather than audio.
    ++footSteps_;
    engine::AudioSource* source = audioSource_.get();
    if (!source || footStepSounds.empty() || !EconomyData::Instance().Audio) return;
    const std::string& clip = footStepSounds[nextFootStepSound_ % footStepSounds.size()];
    nextFootStepSound_ = (nextFootStepSound_ + 1) % footStepSounds.size();
    source->PlayOneShot(clip, footStepVolume);
}

void FirstPersonController::UpdateHeadBob(bool moving) {
    engine::Transform* cam = cameraTransform();
    if (!cam) return;
    Vector3 target(0.f);
    if (useHeadBob && moving && stepInterval > 0.f) {
        // One side-to-side sway per two steps, one dip per step (lowest at the foot fall).
        const float phase = stepCycle_ / stepInterval * glm::pi<float>();
        // Half way through the first step the phase is a quarter turn: the camera is 0.03 to the
        // side and not lowered. At the full step the sine is 0, so it is centred and 0.035 down.
        target.x = bobHorizontal * std::sin(phase);
        target.y = -bobVertical * (1.f - std::abs(std::sin(phase)));
    }
    // Walking follows the curve exactly; standing eases back to rest by a share of what is left,
    // 0.2 at 0.02 s. The cap at 1 keeps a long frame from overshooting.
    if (moving)
        bobOffset_ = target;
    else
        bobOffset_ += (target - bobOffset_) * std::min(1.f, 10.f * engine::Time::deltaTime());
    cam->setLocalPosition(cameraOrigin_ + bobOffset_);
}

void FirstPersonController::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    using engine::fields::Read;
    Read(f, "isWalking", isWalking);
    Read(f, "walkSpeed", walkSpeed);
    Read(f, "runSpeed", runSpeed);
    Read(f, "jumpSpeed", jumpSpeed);
    Read(f, "stickToGroundForce", stickToGroundForce);
    Read(f, "gravityMultiplier", gravityMultiplier);
    Read(f, "stepInterval", stepInterval);
    Read(f, "footStepSounds", footStepSounds);
    if (Read(f, "footStepVolume", footStepVolume)) footStepVolume = engine::math::Clamp01(footStepVolume);
    Read(f, "useHeadBob", useHeadBob);
    Read(f, "bobHorizontal", bobHorizontal);
    Read(f, "bobVertical", bobVertical);
    Read(f, "XSensitivity", XSensitivity);
    Read(f, "YSensitivity", YSensitivity);
    Read(f, "clampVerticalRotation", clampVerticalRotation);
    Read(f, "MinimumX", MinimumX);
    Read(f, "MaximumX", MaximumX);
    Read(f, "smooth", smooth);
    Read(f, "smoothTime", smoothTime);
    Read(f, "mouseLookScale", mouseLookScale);
    std::string cam;
    // Awake searches the children only while cameraObject is unset, so a camera linked by then is
    // kept.
    if (Read(f, "camera", cam)) ctx.LinkObject(cameraObject, cam);
}
