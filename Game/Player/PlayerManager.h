#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Ease.h"
#include <functional>

namespace engine {
class Camera;
}
class FirstPersonController;
class ItemSway;

// The player: its controller, view and on-screen controls, scripted turns that point the view at
// something, and handing the screen to a station's own camera and back.
class PlayerManager : public engine::Component {
public:
    // The scene's player; looked up in the scene when asked before it woke.
    static PlayerManager* instance();

    engine::Ref<FirstPersonController> firstPersonControllerScript;
    engine::Ref<engine::GameObject> playerCamera; // the view: pitches under the yawing body
    engine::Ref<engine::Camera> playerCameraComponent;
    engine::Ref<engine::GameObject> playerControlsPanel;
    engine::Ref<engine::GameObject> JoyStick;
    engine::Ref<engine::GameObject> interactionsCameraTransform; // stations' camera, inactive otherwise
    engine::Ref<ItemSway> itemSway; // the held-item holder; the first one under the view unless set
    engine::Ease LookAnim = engine::Ease::InOutSine; // progress curve of scripted turns
    bool playerRotating = false;
    float stationViewMoveTime = 0.4f; // seconds the stations' camera takes to and from a station view

    // Turns body and view towards `target` over `duration` seconds; the view aims 0.2 × upward below it.
    // A new turn replaces a running one; control comes back when the last turn ends or is cut off.
    void RotatePlayer(float duration, engine::Transform* target, float upward);
    // Level view, straight ahead.
    void LookStraghitForward();
    void OnClick_Restart();

    // Hands the screen to the stations' camera: controls hidden, player switched off, the camera
    // starting at the player's eyes and moving to `viewPose` over `moveTime` seconds (the station's
    // own; negative: stationViewMoveTime), then `arrived` runs. Calling it again moves to another view.
    void EnterStationView(engine::Transform* viewPose, float moveTime = -1.f,
                          std::function<void()> arrived = {});
    // Back to the player's eyes over `moveTime`, then the player and its controls come back where they
    // were and `done` runs.
    void ExitStationView(float moveTime = -1.f, std::function<void()> done = {});
    bool inStationView() const { return inStationView_; }

    engine::Transform* playerCameraTransform() const;
    // Where carried things hang: the sway holder, or the view itself when there is none.
    engine::Transform* itemHolderTransform() const;
    engine::Transform* interactionsCamera() const;
    // Moves `object` (a placement preview) away along the view until it neither reaches into the near
    // plane nor into the body, so the view never ends up inside it.
    void KeepOutOfView(engine::GameObject& object) const;
    // Moves `hands` (what carries things under the view) back towards the eyes until what they carry no
    // longer reaches through anything solid, so things let go of land on the player's side of a wall.
    void PullCarriedInsideWalls(engine::Transform& hands) const;
    float EvaluateLookAnim(float t) const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Rotate(float duration, engine::Vector3 targetPosition, engine::Vector3 aimPoint);
    void BeginTurn();
    void EndTurn();
    void FinishStationExit();
    float MoveTime(float requested) const { return requested < 0.f ? stationViewMoveTime : requested; }

    static inline engine::Ref<PlayerManager> instance_;
    engine::Coroutine turn_;
    bool inStationView_ = false;
};
