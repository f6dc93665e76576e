#include "Engine/UI/TouchField.h"
#include "Engine/UI/TouchJoystick.h"
#include "UIFixture.h"

using engine::Input;
using engine::TouchField;
using engine::TouchJoystick;
using engine::Vector2;

namespace {

// 1280x720 screen, canvas scale 2/3. The stick's centre is at (320, 240) px; its range of 150 canvas
// units is 100 px. The look area covers the right half of the screen.
class TouchControls : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        BuildCanvas({{{"name", "Stick"},
                      {"components",
                       {RectAt({-480, -180}, {400, 400}),
                        {{"type", "Image"}},
                        {{"type", "TouchJoystick"},
                         {"movementRange", 150},
                         {"deadZone", 0.2},
                         {"handle", "Stick/Handle"}}}},
                      {"children", {{{"name", "Handle"}, {"components", {RectAt({0, 0}, {100, 100})}}}}}},
                     {{"name", "Look"},
                      {"components",
                       {{{"type", "RectTransform"},
                         {"anchorMin", {0.5, 0}},
                         {"anchorMax", {1, 1}},
                         {"sizeDelta", {0, 0}}},
                        {{"type", "Image"}, {"color", {1, 1, 1, 0}}},
                        {{"type", "TouchField"}, {"sensitivity", 0.5}}}}}});
        stick = Get<TouchJoystick>("Canvas/Stick");
        field = Get<TouchField>("Canvas/Look");
        handle = Get<engine::RectTransform>("Canvas/Stick/Handle");
        ASSERT_TRUE(stick && field && handle);
        Frame();
    }
    TouchJoystick* stick = nullptr;
    TouchField* field = nullptr;
    engine::RectTransform* handle = nullptr;
    const Vector2 centre{320, 240};
};

void ExpectVec(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

} // namespace

TEST_F(TouchControls, StickOutputFollowsTheFingerWithDeadZoneAndLimit) {
    struct Case {
        const char* name;
        Vector2 offsetPx;
        Vector2 value;
        Vector2 handleUnits;
    } cases[] = {
        {"inside dead zone", {15, 0}, {0, 0}, {22.5f, 0}},
        {"half right", {50, 0}, {0.375f, 0}, {75, 0}}, // (0.5 - 0.2) / 0.8
        {"full up", {0, 100}, {0, 1}, {0, 150}},
        {"beyond the rim is clamped", {0, -300}, {0, -1}, {0, -150}},
        {"diagonal stays within length 1", {200, 200}, {0.70711f, 0.70711f}, {106.066f, 106.066f}},
    };
    Down(1, centre);
    for (const auto& c : cases) {
        Move(1, centre + c.offsetPx);
        ExpectVec(stick->value(), c.value, c.name);
        ExpectVec(handle->anchoredPosition, c.handleUnits, std::string(c.name) + " handle");
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.value.x, 1e-3f) << c.name;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.value.y, 1e-3f) << c.name;
    }
    Up(1);
    ExpectVec(stick->value(), {0, 0}, "released");
    ExpectVec(handle->anchoredPosition, {0, 0}, "handle back");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_FALSE(stick->isPressed());
}

TEST_F(TouchControls, StickIgnoresOtherFingersAndZeroesWhenHidden) {
    Down(1, centre + Vector2(100, 0));
    EXPECT_NEAR(stick->value().x, 1.f, 1e-3f);
    // A second finger landing on the stick does not take it over, and lifting it changes nothing.
    Down(2, centre + Vector2(-100, 0));
    Up(2);
    EXPECT_NEAR(stick->value().x, 1.f, 1e-3f);
    // Hiding the stick mid-push releases it: the player must not keep walking.
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(TouchControls, FloatingStickCentresWhereTheFingerLands) {
    // The whole stick object is the touch zone; its background child moves to the finger.
    stick->mode = TouchJoystick::Mode::Floating;
    auto* bgObj = scene().CreateGameObject("Background", stick->transform());
    auto* bg = bgObj->AddComponent<engine::RectTransform>();
    bg->sizeDelta = {200, 200};
    handle->transform()->SetParent(bgObj->transform(), false);
    stick->background = bg;
    Down(1, centre + Vector2(60, 60)); // lands off centre: no output yet
    ExpectVec(stick->value(), {0, 0}, "landing");
    ExpectVec(bg->GetWorldRect().center(), centre + Vector2(60, 60), "background under the finger");
    Move(1, centre + Vector2(60, 160));
    ExpectVec(stick->value(), {0, 1}, "pushed up from the landing point");
    Up(1);
    ExpectVec(bg->GetWorldRect().center(), centre, "background back at rest");
}

TEST_F(TouchControls, LookAreaReportsOnlyItsOwnFingersDrag) {
    // Finger 1 starts on the look area; finger 2 starts on the world (left, above the stick) and
    // then slides across the look area; finger 3 drives the stick.
    Input::BeginFrame();
    Input::InjectTouchBegin(1, {900, 400});
    Input::InjectTouchBegin(2, {100, 650});
    Input::InjectTouchBegin(3, centre);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_TRUE(field->pressed());
    EXPECT_TRUE(TouchField::isPressed());

    Input::BeginFrame();
    Input::InjectTouchMove(1, {930, 380});  // +30, -20 px = +45, -30 canvas units
    Input::InjectTouchMove(2, {1000, 600}); // across the look area, not its finger
    Input::InjectTouchMove(3, centre + Vector2(50, 0));
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    ExpectVec(field->delta(), {45, -30}, "own finger only");
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 22.5f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -15.f, 1e-3f);

    // No movement: the delta is for one frame only.
    Frame();
    ExpectVec(field->delta(), {0, 0}, "still");
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);

    Up(1);
    EXPECT_FALSE(field->pressed());
    EXPECT_FALSE(TouchField::isPressed());
    Move(2, {1100, 500});
    ExpectVec(field->delta(), {0, 0}, "world finger after release");
}
