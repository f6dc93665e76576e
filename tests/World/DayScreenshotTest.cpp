// The day drawn in a real window: the shop in the morning and in the evening light, the End Day button
// with its pointing hand at 22:00, and the day's summary. PIZZERIA_KEEP_DAY_SHOTS names a folder to keep
// the pictures in.
#include "../Customers/CustomersWorld.h"
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/LightingManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/PlayerManager.h"
#include "WorldWithUI.h"

namespace {

class DayScreenshot : public WindowedWorld<WorldWithUI<CustomersWorld>, 1280, 720> {
protected:
    static glm::dvec3 Mean(const rendertest::Image& img) {
        glm::dvec3 sum(0.0);
        int n = 0;
        for (int y = 0; y < img.height; y += 8)
            for (int x = 0; x < img.width; x += 8, ++n)
                sum += glm::dvec3(img.At(x, y));
        return sum / static_cast<double>(n);
    }
    // Pixels of the summary card's brown around the middle of the picture.
    static int CardPixels(const rendertest::Image& img) {
        int n = 0;
        for (int y = img.height / 4; y < img.height * 3 / 4; y += 4)
            for (int x = img.width / 3; x < img.width * 2 / 3; x += 4) {
                const auto c = img.At(x, y);
                n += std::abs(c.x - 0x3b) < 12 && std::abs(c.y - 0x24) < 12 && std::abs(c.z - 0x18) < 12;
            }
        return n;
    }
    // Pixels of the hand's light skin left of the End Day button.
    static int HandPixels(const rendertest::Image& img) {
        int n = 0;
        for (int y = 0; y < img.height / 2; y += 2)
            for (int x = img.width / 4; x < img.width / 2; x += 2) {
                const auto c = img.At(x, y);
                n += c.x > 240 && c.y > 230 && c.z > 205 && c.z < 240;
            }
        return n;
    }
};

} // namespace

TEST_F(DayScreenshot, MorningEveningEndDayAndTheSummary) {
    OpenStockedShop(
        3, 8, {true, true, true},
        R"({"isTutorial":false,"isShopOpen":true,"cash":100,"CurrentDay":2,"showEndDayHint":true})");
    LightingManager* day = LightingManager::instance();
    ASSERT_TRUE(day);
    // Facing the shop's front windows and the street.
    engine::GameObject* door = engine::SceneManager::activeScene()->CreateGameObject("Door");
    door->transform()->setPosition({1.6f, 1.4f, 7.1f});
    PlayerManager::instance()->RotatePlayer(0.f, door->transform(), 0.f);
    day->simulatedTimeOfDay = 8.25f;
    Frames(3);
    const auto morning = Shot("day_morning", "PIZZERIA_KEEP_DAY_SHOTS");
    ASSERT_TRUE(morning);
    day->simulatedTimeOfDay = 20.5f;
    Frames(3);
    const auto evening = Shot("day_evening", "PIZZERIA_KEEP_DAY_SHOTS");
    ASSERT_TRUE(evening);
    EXPECT_GT(glm::length(Mean(*morning) - Mean(*evening)), 8.0) << "the evening looks like the morning";

    day->simulatedTimeOfDay = 21.999f;
    Frames(3);
    ASSERT_TRUE(day->isDayCompleted);
    Manager()->CurrentCustomers.clear(); // nobody left to wait for
    Frames(8);
    const auto hint = Shot("day_end_button", "PIZZERIA_KEEP_DAY_SHOTS");
    ASSERT_TRUE(hint);
    EXPECT_GT(HandPixels(*hint), 40) << "no hand points at the End Day button";

    // A day's takings to show: three sales (one with change given over) and a supply order.
    for (int64_t bill : {1850, 2425, 990})
        ASSERT_TRUE(CounterManager::BookSale({bill}, {bill == 2425 ? 300 : 0}));
    EconomyData::Instance().CustomersServedCount = 3;
    ASSERT_TRUE(UIManager::instance()->TrySpendCash({1200}));
    EconomyData::Instance().BookSupplyCost({1200});
    day->endDayButton->onClick.Invoke();
    Frames(60);
    ASSERT_TRUE(day->endOfDayPanel->activeSelf());
    const auto summary = Shot("day_summary", "PIZZERIA_KEEP_DAY_SHOTS");
    ASSERT_TRUE(summary);
    EXPECT_GT(CardPixels(*summary), 500);
    EXPECT_EQ(day->totalProfit_Text->text, "+$37.65");
}
