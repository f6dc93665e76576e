// Every screen of the game at every window from 640x360 to 2560x1080, 4:3 to 21:9: each widget a player
// can press or drag is on screen and big enough to hit.
#include "../Player/PlayerFixture.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TouchJoystick.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/PricePanel.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/PauseMenu.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include <functional>
#include <sstream>

namespace {

using engine::UIRect;
using engine::Vector2;

struct WindowSize {
    int w, h;
};
// 16:9 small to large, 4:3, 16:10, 21:9.
constexpr WindowSize kSizes[] = {{640, 360},  {800, 600},   {1024, 768},  {1280, 720},
                                 {1280, 800}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
// Smallest side, in pixels, of a widget a mouse or a finger has to hit.
constexpr float kMinSide = 16.f;

// The rectangle of `g` a masked list leaves visible (empty: scrolled out of view).
UIRect VisiblePart(const engine::GameObject* g, UIRect r) {
    // Starts at the parent, so a mask on the widget itself does not clip it, and nested masks
    // narrow the result in turn. A row from y 500 to 560 in a mask ending at 520 keeps a strip 20
    // high; a row from 600 on comes out empty.
    for (const engine::Transform* t = g->transform()->parent(); t; t = t->parent()) {
        const auto* m = t->gameObject()->GetComponent<engine::RectMask>();
        if (m && m->enabled())
            r = UIRect::Intersect(r, t->gameObject()->GetComponent<engine::RectTransform>()->GetWorldRect());
    }
    return r;
}

// Every widget a player interacts with that is shown now, with what is wrong with it.
std::string Misfits(const std::string& screen, WindowSize size) {
    // Gives one line of text per faulty widget, so an empty string means that all fit.
    std::ostringstream out;
    // Rectangles follow the window size just set, so the layout is brought up to date before any
    // is read.
    engine::UISystem::UpdateLayout();
    auto check = [&](const engine::GameObject* g) {
        const UIRect r = g->GetComponent<engine::RectTransform>()->GetWorldRect();
        const UIRect seen = VisiblePart(g, r);
        if (seen.empty()) return;
        const float slack = 0.5f;
        // Position is judged on the visible part but size on the full rectangle, so a list row
        // half hidden by its mask is not reported as too small. In a window 640 wide, a right edge
        // at 640.5 passes and one at 640.6 does not.
        const bool inside = seen.x >= -slack && seen.y >= -slack && seen.x + seen.width <= size.w + slack &&
                            seen.y + seen.height <= size.h + slack;
        const bool big = std::min(r.width, r.height) >= kMinSide;
        if (!inside || !big)
            out << screen << " " << size.w << "x" << size.h << ": " << g->name() << " at (" << r.x << ", "
                << r.y << ") " << r.width << "x" << r.height << (inside ? "" : " off screen")
                << (big ? "" : " too small") << "\n";
    };
    // Widgets in the persistent scene can be shown along with those of the active scene, so both
    // are searched.
    for (engine::Scene* scene :
         {engine::SceneManager::activeScene(), &engine::SceneManager::persistentScene()})
        for (const auto& o : scene->objects()) {
            // The object list can hold null entries, and objects without a RectTransform have no
            // rectangle to measure.
            if (!o || !o->activeInHierarchy() || !o->GetComponent<engine::RectTransform>()) continue;
            const auto* s = o->GetComponent<engine::Selectable>();
            // The joystick is looked up separately so that it is checked even where no Selectable
            // sits on the same object.
            const auto* stick = o->GetComponent<engine::TouchJoystick>();
            if ((s && s->enabled()) || (stick && stick->enabled())) check(o.get());
        }
    return out.str();
}

class ScreenFit : public PlayerWorld {
protected:
    // A missing path is reported and ends this helper only, so the remaining screens are still
    // checked.
    void Show(const char* path, bool on) {
        engine::GameObject* g = engine::UISystem::Find(path);
        ASSERT_TRUE(g) << path;
        g->SetActive(on);
    }
    // Opens one screen, checks it at every size, closes it.
    std::string AtEverySize(const std::string& screen, const std::function<void()>& open,
                            const std::function<void()>& close) {
        // The frame after opening lets the screen come up before it is measured. The window is put
        // back to 1280x720 before closing, so neither the closing code nor the next screen starts
        // at the last test size. Misfits are returned rather than asserted, which lets one run
        // report on all screens.
        open();
        Frame();
        std::string misfits;
        for (WindowSize s : kSizes) {
            engine::Input::SetScreenSize({float(s.w), float(s.h)});
            misfits += Misfits(screen, s);
        }
        engine::Input::SetScreenSize({1280.f, 720.f});
        close();
        Frame();
        return misfits;
    }
};

} // namespace

TEST_F(ScreenFit, EveryGameplayScreenFitsEveryWindow) {
    StoreManager* store = StoreManager::instance();
    UIManager* hud = UIManager::instance();
    ASSERT_TRUE(store && hud && PauseMenu::instance());
    // Wraps a section's clicks so that the store is opened first. The inner lambda copies both
    // store and section, because section is a parameter and is gone by the time the lambda runs.
    auto storeScreen = [&](std::function<void()> section) {
        return [store, section] {
            store->OnClick_OpenStoreButton();
            section();
        };
    };
    auto closeStore = [store] { store->OnClick_CloseStoreButton(); };
    auto nothing = [] {};
    std::string misfits;
    misfits += AtEverySize("HUD", nothing, nothing);
    misfits +=
        AtEverySize("store products", storeScreen([store] { store->OnClick_ProductsButtion(); }), closeStore);
    misfits += AtEverySize("store furniture", storeScreen([store] { store->OnClick_FurnitureButton(); }),
                           closeStore);
    // Licences and growth are reached through the manage section, so it is opened before the page
    // itself.
    misfits += AtEverySize("store licences", storeScreen([store] {
                               store->OnClick_ManageSectionButton();
                               store->OnClick_LicenseButton();
                           }),
                           closeStore);
    misfits += AtEverySize("store growth", storeScreen([store] {
                               store->OnClick_ManageSectionButton();
                               store->OnClick_GrowthButton();
                           }),
                           closeStore);
    misfits += AtEverySize("store services", storeScreen([store] { store->OnClick_ServicesSectionButton(); }),
                           closeStore);
    misfits += AtEverySize(
        "language panel", [hud] { hud->languagePanel->OpenPanel(); },
        [hud] { hud->languagePanel->Confirm(); });
    misfits += AtEverySize(
        "pause menu", [] { PauseMenu::instance()->Open(); }, [] { PauseMenu::instance()->Resume(); });
    misfits += AtEverySize(
        "level up", [&] { Show("HUD/LevelUp", true); }, [&] { Show("HUD/LevelUp", false); });
    // The price panel over the default rack's top plate, set up for cheese pizza.
    ItemPlacement* level = EnvInitializer::Instance()->HeatedRacks.at(0)->storage()->Portion(0);
    // The plate is given its pizza before Interact opens the panel on it. The panel is closed
    // through its current plate's okay button.
    level->EnablePricePlate(GameDataManager::instance()->GetPizzaInfo(PizzaTypes::CheesePizza), nullptr);
    misfits += AtEverySize(
        "price panel", [level] { level->pricePlate()->Interact(); },
        [] { PricePanel::instance()->currentPricePlateScript->OnPricePlateOkayButton(); });
    // The callbacks hold method by reference, which is fine because AtEverySize runs them before
    // it returns. The two parents are shown along with the method, and all three are hidden again,
    // so cash is not still up when card is measured.
    for (const char* method : {"TillCanvas/Payment/Cash", "TillCanvas/Payment/Card"}) {
        misfits += AtEverySize(
            method,
            [&] {
                for (const char* p : {"TillCanvas/BillScreen", "TillCanvas/Payment", method})
                    Show(p, true);
            },
            [&] {
                for (const char* p : {"TillCanvas/BillScreen", "TillCanvas/Payment", method})
                    Show(p, false);
            });
    }
    misfits += AtEverySize(
        "end of day",
        [&] {
            Show("DayCycleCanvas/EndDayButton", true);
            Show("DayCycleCanvas/DaySummary", true);
        },
        [&] {
            Show("DayCycleCanvas/EndDayButton", false);
            Show("DayCycleCanvas/DaySummary", false);
        });
    // The hands' buttons come and go with what the player holds: all of them at once here.
    std::vector<engine::GameObject*> hidden;
    misfits += AtEverySize(
        "hands controls",
        [&] {
            // Only direct children that were off are switched on and remembered. Closing hides
            // exactly those, and buttons already shown stay as they were.
            for (engine::Transform* t : engine::UISystem::Find("HandsControls")->transform()->children())
                if (!t->gameObject()->activeSelf()) {
                    hidden.push_back(t->gameObject());
                    t->gameObject()->SetActive(true);
                }
        },
        [&] {
            for (engine::GameObject* g : hidden)
                g->SetActive(false);
        });
    // Comparing with an empty string makes a failure print the full list of misfits.
    EXPECT_EQ(misfits, "");
}

// Measures the screens before gameplay, on the plain world fixture, and so sets up the player
// loop, input and UI system itself.
class StartScreensFit : public WorldTest {
protected:
    // The resets come before Install, so the UI starts without state from an earlier test.
    void SetUp() override {
        WorldTest::SetUp();
        engine::PlayerLoop::Reset();
        engine::Input::Reset();
        engine::UISystem::Reset();
        engine::UISystem::Install();
    }
    // Monetization and the UI system are stopped while the world still exists; the player loop and
    // input are reset after it is gone.
    void TearDown() override {
        MonetizationInitializeOnLoad::Shutdown();
        engine::UISystem::Uninstall();
        engine::UISystem::Reset();
        WorldTest::TearDown();
        engine::PlayerLoop::Reset();
        engine::Input::Reset();
    }
    // Measures whatever is on screen now, with nothing to open or close, and restores the usual
    // window size for the frames that follow.
    std::string AtEverySize(const std::string& screen) {
        std::string misfits;
        for (WindowSize s : kSizes) {
            engine::Input::SetScreenSize({float(s.w), float(s.h)});
            misfits += Misfits(screen, s);
        }
        engine::Input::SetScreenSize({1280.f, 720.f});
        return misfits;
    }
};

TEST_F(StartScreensFit, SplashWithThePrivacyPanelAndTheLoadingScreenFitEveryWindow) {
    MonetizationInitializeOnLoad::Activate();
    engine::SceneManager::LoadSceneNow("Splash");
    MonetizationInitializeOnLoad::OnGameInitialized();
    Frames(2);
    std::string misfits = AtEverySize("splash with privacy panel");
    // Accepted only after the splash has been measured, since acceptance is what lets the game
    // leave it and would take the panel out of the check.
    AcceptPolicy();
    ASSERT_TRUE(RunUntilScene("Loading", 60 * 20));
    Frames(2);
    misfits += AtEverySize("loading");
    EXPECT_EQ(misfits, "");
}
