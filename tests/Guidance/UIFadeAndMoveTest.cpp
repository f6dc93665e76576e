/*
 * Drives a UIFadeAndMove component through rounds of fading in, moving and fading out, and checks
 * the image's alpha and the hand's position as frames pass. The fixture builds a small scene with
 * a hand image and two markers, and the tests count frames at sixty to the second. Gesture has to
 * run first in a test, because it fills the hand and image pointers the checks read.
 */
#include "Game/Guidance/UIFadeAndMove.h"
#include "../Support/EngineFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace {

class UIFadeAndMoveTest : public testsupport::EngineFixture {
protected:
    engine::RectTransform* Rect(engine::Scene& scene, const char* name, engine::Vector2 at) {
        auto* r = scene.CreateGameObject(name)->AddComponent<engine::RectTransform>();
        r->anchoredPosition = at;
        return r;
    }
    // The object stays inactive until its fields are set, so activation finds the references and
    // durations in place. The hand begins at (5, 5), away from both markers, so the jump to the
    // first one shows.
    UIFadeAndMove* Gesture(float duration, float fade) {
        engine::Scene& scene = EmptyScene();
        hand = Rect(scene, "Hand", {5, 5});
        image = hand->gameObject()->AddComponent<engine::Image>();
        engine::GameObject* g = scene.CreateGameObject("Gesture");
        g->SetActive(false);
        auto* c = g->AddComponent<UIFadeAndMove>();
        c->uiImage = image;
        c->startPos = Rect(scene, "From", {0, 0});
        c->endPos = Rect(scene, "To", {100, 0});
        c->duration = duration;
        c->fadeDuration = fade;
        g->SetActive(true);
        return c;
    }
    engine::RectTransform* hand = nullptr;
    engine::Image* image = nullptr;
};

} // namespace

TEST_F(UIFadeAndMoveTest, FadesInMovesFadesOutAndStartsAgain) {
    UIFadeAndMove* c = Gesture(1.f, 0.5f);
    EXPECT_EQ(hand->anchoredPosition, engine::Vector2(0, 0)) << "starts at the first marker";
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    RunFrames(15); // a quarter second: half faded in, still at the start
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    EXPECT_FALSE(c->isMoving);
    // 31 frames in all, one more than the 30 of a half-second fade, so the move has begun.
    RunFrames(16);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
    EXPECT_TRUE(c->isMoving);
    RunFrames(30); // half way along
    EXPECT_NEAR(hand->anchoredPosition.x, 50.f, 3.f);
    // The cap ends the loop if the move never finishes; the count is then 41 and fails the check.
    int frames = 0;
    while (c->isMoving && frames++ < 40)
        RunFrames(1);
    EXPECT_FLOAT_EQ(hand->anchoredPosition.x, 100.f) << "ends exactly at the second marker";
    EXPECT_NEAR(frames, 30, 3);
    frames = 0;
    while (hand->anchoredPosition.x != 0.f && frames++ < 60)
        RunFrames(1);
    EXPECT_NEAR(frames, 30, 3) << "back at the start for the next round after fading out";
    EXPECT_LT(image->color.a, 0.1f);
}

TEST_F(UIFadeAndMoveTest, ZeroDurationsNeitherHangNorDivide) {
    UIFadeAndMove* c = Gesture(0.f, 0.f);
    RunFrames(5);
    EXPECT_TRUE(std::isfinite(image->color.a));
    EXPECT_TRUE(std::isfinite(hand->anchoredPosition.x));
    c->gameObject()->SetActive(false);
    RunFrames(2);
}
