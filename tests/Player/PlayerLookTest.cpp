/*
 * Drives the player's view through look input, raw mouse events and injected touches, and checks
 * the resulting yaw and pitch in degrees. Sensitivity is kept in EconomyData and reaches the
 * controller through GameDataManager, so one look unit turns by that many degrees. Yaw grows to
 * the right and pitch grows downward. Input state outlives a frame, so a held button, finger or
 * axis has to be released before the next measurement.
 */
#include "Engine/Render/Camera.h"
#include "Engine/UI/TouchField.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Player/ItemSway.h"
#include "PlayerFixture.h"
#include <SDL.h>

using engine::Input;

TEST_F(PlayerWorld, PlayerEyesAreTheMainCameraAndTheControlsAreLinked) {
    EXPECT_EQ(engine::Camera::main(), pm->playerCameraComponent.get());
    EXPECT_EQ(pm->playerCameraComponent->gameObject(), eyes->gameObject());
    // The shop's own camera rig is not in this scene: one camera draws.
    int active = 0;
    // The interactions camera's object is inactive here, as checked below, so the one camera
    // counted is the player's.
    for (auto* c : engine::SceneManager::activeScene()->FindObjectsOfType<engine::Camera>())
        active += c ? 1 : 0;
    EXPECT_EQ(active, 1);
    ASSERT_TRUE(pm->interactionsCamera());
    EXPECT_FALSE(pm->interactionsCameraTransform->activeSelf());
    ASSERT_TRUE(pm->playerControlsPanel);
    EXPECT_TRUE(pm->playerControlsPanel->activeInHierarchy());
    EXPECT_TRUE(engine::UISystem::Find("PlayerControls/Crosshair"));
    EXPECT_TRUE(engine::UISystem::Find<engine::TouchField>("PlayerControls/LookArea"));
    EXPECT_TRUE(pm->GetComponentInChildren<ItemSway>());
}

TEST_F(PlayerWorld, SensitivitySettingTurnsDegreesPerLookUnit) {
    // The stored default reaches the controller through the settings update at start.
    ASSERT_FLOAT_EQ(EconomyData::Instance().sensitivity, 3.6f);
    EXPECT_FLOAT_EQ(fpc->XSensitivity, 3.6f);
    EXPECT_FLOAT_EQ(fpc->YSensitivity, 3.6f);

    float yaw = Yaw();
    Look(1.f, 0.f);
    EXPECT_NEAR(Yaw() - yaw, 3.6f, 1e-3f);
    float pitch = Pitch();
    Look(0.f, 1.f); // dragging up looks up
    EXPECT_NEAR(Pitch() - pitch, -3.6f, 1e-3f);

    EconomyData::Instance().sensitivity = 2.f;
    // This call hands the changed record to the controller; from here one look unit must turn 2
    // degrees instead of 3.6.
    GameDataManager::instance()->OnSettingUpdate();
    yaw = Yaw();
    Look(1.f, 0.f);
    EXPECT_NEAR(Yaw() - yaw, 2.f, 1e-3f);
    pitch = Pitch();
    Look(0.f, -1.f);
    EXPECT_NEAR(Pitch() - pitch, 2.f, 1e-3f);
}

TEST_F(PlayerWorld, PitchStopsStraightUpAndStraightDown) {
    struct Case {
        // Twenty drags have to overrun the limit from wherever the previous case ended: the
        // smallest, 3 units, gives 20 x 3 x 3.6 = 216 degrees, more than the 176.4 from -86.4 to
        // 90.
        float drag, pitch;
    } cases[] = {{-10.f, 90.f}, {10.f, -90.f}, {-3.f, 90.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        for (int i = 0; i < 20; ++i)
            Look(0.f, c.drag);
        EXPECT_NEAR(Pitch(), c.pitch, 0.05f);
        EXPECT_NEAR(Yaw(), 180.f, 0.05f) << "the body does not roll over";
        // Back off the limit at once: no dead travel stored beyond it.
        Look(0.f, c.drag > 0 ? -1.f : 1.f);
        // One unit back from the stop gives 86.4 degrees; travel stored past 90 would leave the
        // pitch at the limit.
        EXPECT_NEAR(std::abs(Pitch()), 90.f - 3.6f, 0.05f);
    }
}

TEST_F(PlayerWorld, MouseWithRightButtonAndTouchDragBothLook) {
    SkipTutorial();
    // Desktop: pixels while the right button is held.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    Input::HandleEvent(down);
    float yaw = Yaw();
    Frame(1, [] {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.xrel = 100;
        Input::HandleEvent(motion);
    });
    // At 3.6 degrees per unit the bounds below keep mouseLookScale between about 0.028 and 0.083,
    // since 100 px turns 360 times the scale.
    EXPECT_NEAR(Yaw() - yaw, 100.f * fpc->mouseLookScale * 3.6f, 1e-2f);
    EXPECT_GT(Yaw() - yaw, 10.f);
    EXPECT_LT(Yaw() - yaw, 30.f) << "a 100 px flick turns a moderate amount";
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_RIGHT;
    Input::HandleEvent(up);

    // Touch: a finger dragged across the look area.
    auto* field = engine::UISystem::Find<engine::TouchField>("PlayerControls/LookArea");
    ASSERT_TRUE(field);
    const engine::Vector2 start(960.f, 360.f);
    yaw = Yaw();
    Frame(1, [&] { Input::InjectTouchBegin(4, start); });
    EXPECT_TRUE(engine::TouchField::isPressed());
    Frame(1, [&] { Input::InjectTouchMove(4, start + engine::Vector2(200.f, 0.f)); });
    // Read while the finger is still down, so the release cannot add to or undo the measured turn.
    const float turned = Yaw() - yaw;
    Frame(1, [&] { Input::InjectTouchEnd(4); });
    Frame(1);
    EXPECT_FALSE(engine::TouchField::isPressed());
    EXPECT_GT(turned, 15.f);
    EXPECT_LT(turned, 60.f) << "a drag over a sixth of the screen turns a moderate amount";
    EXPECT_NEAR(pm->transform()->position().x, 1.6f, 1e-3f) << "looking does not walk";
}

TEST_F(PlayerWorld, HeldItemLeansAgainstTheLookAndSettlesBack) {
    ItemSway* sway = pm->GetComponentInChildren<ItemSway>();
    ASSERT_TRUE(sway);
    engine::Transform* holder = sway->transform();
    fpc->setEnabled(false); // the lean alone, the view stays
    Input::SetVirtualAxis("Mouse X", 1.f);
    Frame(120);
    // The holder's forward axis, turned by the lean, gives the sideways angle: full deflection of
    // the axis must come to rest at multiplier degrees.
    const engine::Vector3 f = holder->localRotation() * engine::math::Forward;
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), sway->multiplier, 0.05f);
    Input::SetVirtualAxis("Mouse X", 0.f);
    Frame(120);
    EXPECT_NEAR(glm::angle(holder->localRotation()), 0.f, 1e-3f);
}
