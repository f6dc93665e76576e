/*
 * Takes the two staff members through their stages in a rendered window and judges each stage by
 * single pixels of the picture taken there. One test unlocks the cashier in the services list,
 * hires it, waits until it works, then raises the store level and does the same for the cleaner.
 * Each stage builds on the state the one before it left, so the blocks cannot be reordered. The
 * helpers turn a widget or a world point into an image pixel, and the checks compare colour
 * channels with each other instead of expecting exact colours.
 */
#include "../Player/WindowedPlayerWorld.h"
#include "DiningSet.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Button.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/CashierController.h"
#include "Game/Staff/CashierManager.h"
#include "Game/Staff/CleanerController.h"
#include "Game/Staff/CleanerManager.h"
#include "Game/Staff/ServicesBtn.h"
#include "Game/Staff/StaffHirePanel.h"
#include "Game/Store/StoreManager.h"

using engine::Vector3;

// The staff drawn in a real window: the services list, the hiring panel, the cashier at the till and
// the cleaner at the bin. PIZZERIA_KEEP_STAFF_SHOTS names a folder to keep the pictures in.
class StaffScreenshotTest : public WindowedPlayerWorld<1280, 720> {
protected:
    static constexpr const char* kKeep = "PIZZERIA_KEEP_STAFF_SHOTS";

    // Scales a point from the 1280 by 720 window to the image's own size and flips it vertically,
    // because image rows count from the opposite edge. In a 1280 by 720 image the point (640, 0)
    // reads row 719, and y 720 would give row -1, which the clamp turns into 0. Points outside the
    // window read the nearest edge pixel.
    static glm::ivec3 PixelAtScreen(const rendertest::Image& img, engine::Vector2 s) {
        const int x = std::clamp(static_cast<int>(s.x * img.width / 1280.f), 0, img.width - 1);
        const int y =
            std::clamp(img.height - 1 - static_cast<int>(s.y * img.height / 720.f), 0, img.height - 1);
        return img.At(x, y);
    }
    // Projects with the main camera as it stands now, so it must be called before the view moves
    // away from where the picture was taken.
    static glm::ivec3 PixelAt(const rendertest::Image& img, const Vector3& world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return PixelAtScreen(img, {s.x, s.y});
    }
    static glm::ivec3 PixelOf(const rendertest::Image& img, const engine::GameObject* widget) {
        return PixelAtScreen(img, engine::UISystem::ScreenPointOf(widget));
    }
    // Returns null when no entry carries the type, so the test checks both results before using
    // them.
    static ServicesBtn* Entry(ServiceType type) {
        for (ServicesBtn* b : engine::SceneManager::activeScene()->FindObjectsOfType<ServicesBtn>(true))
            if (b->serviceType == type) return b;
        return nullptr;
    }
    // Waits for the applicant to appear, opens the panel by interacting directly and presses the
    // hire button. A failed ASSERT here only leaves this helper, so the caller has to wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Hire(StaffMember& member) {
        ASSERT_TRUE(FramesUntil([&] { return member.gameObject()->activeInHierarchy(); }, 120));
        Frame(2);
        member.Interact();
        Frame(2);
        ASSERT_TRUE(engine::UISystem::Press("StaffCanvas/Panel/Card/HireButton"));
        Frame(2);
    }
};

TEST_F(StaffScreenshotTest, ServicesHiringCashierAtTheTillAndCleanerAtTheBin) {
    auto& eco = EconomyData::Instance();
    eco.isTutorial = false;
    eco.isShopOpen = true;
    eco.CurrentStoreLevel = 4;
    eco.energy = 200;
    eco.cash = 300;
    // The first-time spotlights on licences are seen already: the panel shows undimmed.
    eco.NewLicense.ShowMask = eco.NewGrowth.ShowMask = false;

    // The services list: the cashier can be unlocked, the cleaner waits for level 5.
    StoreManager* store = StoreManager::instance();
    store->OpenStorePanel();
    store->OnClick_ServicesSectionButton();
    Frame(20);
    ServicesBtn* cashierEntry = Entry(ServiceType::Cashier);
    ServicesBtn* cleanerEntry = Entry(ServiceType::Cleaner);
    ASSERT_TRUE(cashierEntry && cleanerEntry);
    auto services = Shot("services_panel", kKeep);
    ASSERT_TRUE(services);
    const glm::ivec3 buy = PixelOf(*services, cashierEntry->BuyBtn.get());
    // Green must lead red by more than 40 of 255, which a grey or white button cannot do whatever
    // its brightness.
    EXPECT_GT(buy.g, buy.r + 40) << "the unlock button is not drawn green";
    const glm::ivec3 locked = PixelOf(*services, cleanerEntry->LockedBtn.get());
    // Grey is recognised by red and green lying close together, so a lighter or darker shade still
    // passes.
    EXPECT_LT(std::abs(locked.r - locked.g), 60) << "the locked button is not drawn grey";
    ASSERT_TRUE(cashierEntry->BuyItem());
    store->OnClick_CloseStoreButton();
    Frame(20);

    // The applicant's hiring panel.
    CashierController* cashier = CashierManager::instance()->cashierController.get();
    ASSERT_TRUE(FramesUntil([&] { return cashier->gameObject()->activeInHierarchy(); }, 120));
    // Within reach of the hands.
    const Vector3 applicantAt = cashier->transform()->position();
    // The first point is where the player stands, about 2.2 m from the applicant, and the second
    // is what it looks at, 1.1 m above the applicant's base. The interact button pressed below
    // depends on this aim.
    AimAt(applicantAt + Vector3(0.4f, 0.f, 2.2f), applicantAt + Vector3(0.f, 1.1f, 0.f));
    Frame(10);
    auto applicant = Shot("cashier_applicant", kKeep);
    ASSERT_TRUE(applicant);
    // Tapped through the player's own interact button.
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(5);
    ASSERT_TRUE(StaffHirePanel::instance()->isOpen());
    auto hiring = Shot("hire_panel", kKeep);
    ASSERT_TRUE(hiring);
    StaffHirePanel* panel = StaffHirePanel::instance();
    const glm::ivec3 hire = PixelOf(*hiring, panel->hire_Button->gameObject());
    EXPECT_GT(hire.g, hire.r + 40) << "the hire button is not drawn";
    ASSERT_TRUE(engine::UISystem::Press("StaffCanvas/Panel/Card/HireButton"));
    // Polls the state for up to 2400 frames, so the time the cashier takes to start work may vary
    // without breaking the test.
    ASSERT_TRUE(FramesUntil([&] { return cashier->state() == CashierController::State::Working; }, 60 * 40));
    Frame(40);
    AimAt({-3.0f, 0.f, 0.2f}, {-3.6f, 1.1f, -3.0f});
    Frame(5);
    auto till = Shot("cashier_at_till", kKeep);
    ASSERT_TRUE(till);
    // The shirt shows beside the till's screen.
    const Vector3 chest = cashier->transform()->position() + Vector3(0.f, 1.2f, 0.f);
    // Samples 0.2 to each side of the chest, because the till's screen may cover one of them. One
    // clearly red side is enough.
    const glm::ivec3 left = PixelAt(*till, chest - cashier->transform()->right() * 0.2f);
    const glm::ivec3 right = PixelAt(*till, chest + cashier->transform()->right() * 0.2f);
    EXPECT_TRUE(left.r > left.g + 60 || right.r > right.g + 60)
        << "the cashier's red shirt is not at the till: " << left.r << "," << left.g << " / " << right.r
        << "," << right.g;

    // The cleaner with a tray on its way into the bin.
    eco.CurrentStoreLevel = 6;
    // The entry was looked up while the store panel was open and is used again after it closed.
    // Level 6 passes the level 5 the cleaner waits for, which level 4 did not.
    ASSERT_TRUE(cleanerEntry->BuyItem());
    CleanerController* cleaner = CleanerManager::Instance()->cleanerController.get();
    // The shop's own bin, found by name.
    engine::GameObject* bin = CleanerManager::Instance()->TrashBin();
    ASSERT_TRUE(bin);
    const Vector3 binAt = bin->transform()->position();
    ASSERT_NO_FATAL_FAILURE(Hire(*cleaner));
    std::array<Chair*, 2> chairs{};
    ASSERT_TRUE(PlaceDiningSet(Vector3(3.f, 0.f, 4.6f), chairs));
    Chair* chair = chairs[0];
    // The served tray is what gives the cleaner something to carry to the bin. Without it the wait
    // for the Throwing state has nothing to bring it about.
    chair->ServedTray->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return cleaner->state() == CleanerController::State::Throwing; }, 60 * 60));
    Frame(3);
    AimAt(binAt + Vector3(3.2f, 0.f, 2.4f), binAt + Vector3(0.6f, 0.9f, 0.f));
    auto binShot = Shot("cleaner_at_bin", kKeep);
    ASSERT_TRUE(binShot);
    // The cleaner's position is read after the shot and with no frame in between, so the sampled
    // point matches the pose in the picture.
    const glm::ivec3 green = PixelAt(*binShot, cleaner->transform()->position() + Vector3(0.f, 1.2f, 0.f));
    EXPECT_GT(green.g, green.r + 30) << "the cleaner's green shirt is not at the bin";
}
