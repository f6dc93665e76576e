/*
 * Handles the Escape key and the pause menu. Update passes the key to OnEscape, which closes what
 * is in front or, if nothing is, opens the menu. Open stores the time scale and sets it to 0;
 * Resume, or OnDestroy while the menu is open, puts the stored value back. The panel's active flag
 * is the only record of being open.
 */
#include "Game/Presentation/PauseMenu.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/HUD/PricePanel.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(PauseMenu);

PauseMenu* PauseMenu::instance() {
    return instance_.get();
}

void PauseMenu::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "panel", p)) ctx.LinkObject(panel, p);
    if (engine::fields::Read(f, "resumeButton", p)) ctx.Link(resumeButton, p);
    if (engine::fields::Read(f, "quitButton", p)) ctx.Link(quitButton, p);
}

void PauseMenu::Awake() {
    instance_ = this;
}

void PauseMenu::OnDestroy() {
    // A menu destroyed while open would otherwise leave the game's time at 0.
    if (isOpen()) engine::Time::setTimeScale(timeScaleBefore_);
    // Cleared only if it still points here, so a newer menu that registered itself in Awake stays
    // reachable.
    if (instance_.get() == this) instance_.reset();
}

void PauseMenu::Start() {
    if (panel) panel->SetActive(false);
    if (resumeButton) buttons_ += resumeButton->onClick.Subscribe([this] { Resume(); });
    if (quitButton) buttons_ += quitButton->onClick.Subscribe([this] { Quit(); });
}

void PauseMenu::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscape();
}

// Without a panel this is false and Open does nothing, so Escape cannot stop the time with no menu
// to resume from.
bool PauseMenu::isOpen() const {
    return panel && panel->activeSelf();
}

bool PauseMenu::OtherPanelOpen() {
    if (UIManager* hud = UIManager::instance(); hud && hud->languagePanel)
        if (hud->languagePanel->gameObject()->activeInHierarchy()) return true;
    // The privacy panel hides by switching its canvas off.
    const auto* privacy = engine::UISystem::FindByName<engine::Canvas>("PrivacyPolicyPanel");
    return privacy && privacy->isActiveAndEnabled();
}

// One press does one thing, and the order of the checks decides which: with the price panel and
// the store both open, the first press closes only the price panel.
void PauseMenu::OnEscape() {
    if (isOpen()) {
        Resume();
        return;
    }
    if (OtherPanelOpen()) return;
    if (PricePanel* price = PricePanel::instance(); price && price->isOpen()) {
        price->Close();
        return;
    }
    if (StoreManager* store = StoreManager::instance(); store && store->isStoreOpen()) {
        store->OnClick_ExitStoreButton();
        return;
    }
    if (ShopCounter* counter = ShopCounter::InView()) {
        counter->OnExit();
        return;
    }
    Open();
}

void PauseMenu::Open() {
    // The isOpen check protects timeScaleBefore_: a second Open would store the 0 set by the
    // first, and Resume would then keep the game frozen.
    if (isOpen() || !panel) return;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.f);
    panel->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::ButtonClick);
}

void PauseMenu::Resume() {
    if (!isOpen()) return;
    panel->SetActive(false);
    engine::Time::setTimeScale(timeScaleBefore_);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::ButtonClick);
}

void PauseMenu::Quit() {
    engine::Debug::Log("Quit from the pause menu");
    // Resume goes first so that the time scale is restored before the quit request; it does
    // nothing if the menu is closed.
    Resume();
    engine::AppEvents::RequestQuit();
}
