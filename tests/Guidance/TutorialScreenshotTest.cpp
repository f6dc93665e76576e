// The tutorial's instruction panel on screen, in English and in Arabic.
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/UI/Text.h"
#include "Game/Presentation/ArabicShaper.h"
#include "TutorialDriver.h"

namespace {

class TutorialScreenshot : public WindowedWorld<TutorialDriver, 1280, 720> {
protected:
    void PlayUntil(const std::string& flag) {
        while (CurrentFlag() != flag && !Ended() && !HasFatalFailure())
            ASSERT_TRUE(PlayStep()) << CurrentFlag();
        ASSERT_EQ(CurrentFlag(), flag);
        Frame(40); // the panel has slid in and the turn has ended
    }
    // The panel is drawn where its rectangle is: its middle shows the panel's dark brown, not the shop.
    void ExpectPanelDrawn(const rendertest::Image& image) {
        engine::GameObject* panel = engine::UISystem::Find("TutorialCanvas/Instruction");
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        const engine::Vector2 p = engine::UISystem::ScreenPointOf(panel);
        // A point between the title and the text lines, near the panel's left edge.
        const int x = static_cast<int>(p.x) - 60, y = image.height - static_cast<int>(p.y) - 48;
        ASSERT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height) << x << "," << y;
        const glm::ivec3 c = image.At(x, y);
        EXPECT_NEAR(c.r, 0x3b, 24) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(c.g, 0x24, 24);
        EXPECT_NEAR(c.b, 0x18, 24);
    }
    std::string InstructionText() {
        return engine::UISystem::Find<engine::Text>("TutorialCanvas/Instruction/Text")->text;
    }
};

} // namespace

TEST_F(TutorialScreenshot, ThePanelGuidesThePlayerFromTheOvenToThePricePlate) {
    PlayUntil("interectWithOvenBox");
    EXPECT_EQ(InstructionText(), Tutorial()->CurrentStep()->instructions);
    auto box = Shot("tutorial_oven_box", "PIZZERIA_KEEP_TUTORIAL_SCREENSHOTS");
    ASSERT_TRUE(box);
    ExpectPanelDrawn(*box);

    PlayUntil("PlaceOven");
    auto place = Shot("tutorial_place_oven", "PIZZERIA_KEEP_TUTORIAL_SCREENSHOTS");
    ASSERT_TRUE(place);
    ExpectPanelDrawn(*place);
    EXPECT_TRUE(Shown("HandsControls/PlaceButton"));

    PlayUntil("interactWithPricePlate");
    auto plate = Shot("tutorial_price_plate", "PIZZERIA_KEEP_TUTORIAL_SCREENSHOTS");
    ASSERT_TRUE(plate);
    ExpectPanelDrawn(*plate);

    // At the till the panel steps aside and the hint points at the items laid on the counter.
    PlayUntil("checkoutShopCounter");
    CounterManager* till = CounterManager::instance();
    ASSERT_TRUE(FramesUntil(
        [&] {
            return till->bill() && till->bill()->state() == CheckoutBill::State::Scanning &&
                   till->billCustomer() && till->billCustomer()->allPizzaPlaced;
        },
        240 * kFps));
    Frame(10);
    EXPECT_TRUE(Tutorial()->pizzaOnCounterIndication_Object->activeSelf());
    EXPECT_EQ(engine::UISystem::Find("TutorialCanvas/Instruction")->transform()->localScale(),
              engine::Vector3(0.f));
    ASSERT_TRUE(Shot("tutorial_counter", "PIZZERIA_KEEP_TUTORIAL_SCREENSHOTS"));
}

TEST_F(TutorialScreenshot, InArabicTheTitleAndInstructionAreShaped) {
    languageSteps = 3; // English, Spanish, French, Arabic
    PlayUntil("interectWithOvenBox");
    ASSERT_EQ(EconomyData::Instance().CurrentLanguage, Language::ar);
    EXPECT_EQ(engine::UISystem::Find<engine::Text>("TutorialCanvas/Instruction/Title")->text,
              ArabicShaper::Shape("درس تعليمي"));
    // The instruction wraps over lines: the widget itself orders and joins it, line by line.
    EXPECT_EQ(InstructionText(), Tutorial()->CurrentStep()->GetLocalinstructions(Language::ar));
    EXPECT_FALSE(engine::UISystem::Find<engine::Text>("TutorialCanvas/Instruction/Text")->visualOrder);
    auto shot = Shot("tutorial_arabic", "PIZZERIA_KEEP_TUTORIAL_SCREENSHOTS");
    ASSERT_TRUE(shot);
    ExpectPanelDrawn(*shot);
}
