#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Button.h"
#include "UIFixture.h"
#include <SDL.h>

using engine::ScrollView;
using engine::Vector2;

namespace {

// 1280x720 screen, scale 2/3. A 600x600-unit viewport (400x400 px around the centre) with a content
// column of 2000 units pinned to the top; a row button near the top.
class Scrolling : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        const nlohmann::json contentObj = {
            {"name", "Content"},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0, 1}},
               {"anchorMax", {1, 1}},
               {"pivot", {0.5, 1}},
               {"sizeDelta", {0, 2000}}}}},
            {"children", nlohmann::json::array({{{"name", "Row"},
                                                 {"components",
                                                  {RectAt({0, -150}, {500, 200}, {0.5f, 1.f}),
                                                   {{"type", "Image"}},
                                                   {{"type", "Button"}}}}}})}};
        const nlohmann::json listObj = {
            {"name", "List"},
            {"components",
             {RectAt({0, 0}, {600, 600}),
              {{"type", "Image"}},
              {{"type", "RectMask"}},
              {{"type", "ScrollView"}, {"content", "List/Content"}, {"horizontal", false}}}},
            {"children", nlohmann::json::array({contentObj})}};
        BuildCanvas(listObj);
        list = Get<ScrollView>("Canvas/List");
        content = Get<engine::RectTransform>("Canvas/List/Content");
        ASSERT_TRUE(list && content);
        rowClick = Get<engine::Button>("Canvas/List/Content/Row")->onClick.Subscribe([this] { ++rowClicks; });
        Frame();
    }
    // Drags finger 1 from `from` by `by` pixels in `steps` frames, then lifts.
    void Drag(Vector2 from, Vector2 by, int steps) {
        Down(1, from);
        for (int i = 1; i <= steps; ++i)
            Move(1, from + by * (static_cast<float>(i) / steps));
        Up(1);
    }
    ScrollView* list = nullptr;
    engine::RectTransform* content = nullptr;
    int rowClicks = 0;
    engine::Connection rowClick;
};

} // namespace

TEST_F(Scrolling, DragMovesContentThenInertiaCoastsAndStops) {
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.f, 1e-4f); // at the top
    // Drag up 150 px (225 units) over 5 frames; the row under the finger is not clicked.
    Drag({640, 400}, {0, 150}, 5);
    EXPECT_EQ(rowClicks, 0);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(released, 100.f); // the first 10 px only start the drag
    EXPECT_GT(list->velocity().y, 0.f);
    Frames(30);
    const float coasting = content->anchoredPosition.y;
    EXPECT_GT(coasting, released);
    Frames(600);
    EXPECT_EQ(list->velocity(), Vector2(0.f));
    const float rest = content->anchoredPosition.y;
    Frames(10);
    EXPECT_EQ(content->anchoredPosition.y, rest);
    EXPECT_EQ(content->anchoredPosition.x, 0.f); // horizontal scrolling is off
    EXPECT_LE(rest, 1400.f + 0.5f);              // never past the bottom end once settled
}

TEST_F(Scrolling, OverscrollPastTheTopPullsBack) {
    Drag({640, 400}, {0, -200}, 4); // pull down at the top
    EXPECT_LT(content->anchoredPosition.y, 0.f);
    EXPECT_GT(content->anchoredPosition.y, -300.f); // rubber band: less than the finger moved
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0.f, 0.5f);
    EXPECT_EQ(list->velocity(), Vector2(0.f));
}

TEST_F(Scrolling, LockedListIgnoresDragsAndWheelButRowsStillClick) {
    list->scrollLocked = true;
    Drag({640, 400}, {0, 150}, 5);
    engine::Input::BeginFrame();
    engine::Input::HandleEvent([] {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = -3;
        return e;
    }());
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    Frames(30);
    EXPECT_EQ(content->anchoredPosition.y, 0.f);
    Tap(2, {640, 460}); // the row: 150 units below the top edge of the list
    EXPECT_EQ(rowClicks, 1);

    list->scrollLocked = false;
    list->setVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->anchoredPosition.y, 1400.f, 0.01f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(Scrolling, WheelOverARowScrollsTheListByItsNotchesAndThenHoldsStill) {
    const auto wheel = [this](int notches) {
        engine::Input::BeginFrame();
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = 640;
        m.motion.y = 720 - 460; // over the row
        engine::Input::HandleEvent(m);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        engine::Input::HandleEvent(e);
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
        Frames(60);
    };
    wheel(-3);
    EXPECT_NEAR(content->anchoredPosition.y, 3 * list->scrollSensitivity, 0.01f);
    EXPECT_EQ(list->velocity(), Vector2(0.f));
    wheel(1);
    EXPECT_NEAR(content->anchoredPosition.y, 2 * list->scrollSensitivity, 0.01f);
    wheel(5); // past the top: comes back to it
    EXPECT_NEAR(content->anchoredPosition.y, 0.f, 0.5f);
    EXPECT_EQ(rowClicks, 0);
}
