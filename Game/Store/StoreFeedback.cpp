/*
 * Routes store feedback to the HUD and the audio manager, looking both up on each call so that
 * none is kept past a scene change. Toasts and sounds fall back to GameFeedback when their manager
 * is absent.
 */
#include "Game/Store/StoreFeedback.h"
#include "Engine/Platform/Debug.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/AudioManager.h"

void StoreFeedback::Toast(const std::string& text, const engine::Vector4& colour) {
    if (UIManager* hud = UIManager::instance())
        hud->ShowToast(text, colour);
    else
        GameFeedback::ShowToast(text, colour);
}

void StoreFeedback::Sound(ClipType clip) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFXOneShot(clip);
    else
        GameFeedback::PlayClip(static_cast<int>(clip));
}

void StoreFeedback::Light() {
    // Haptics have no fallback; without the HUD the call does nothing.
    if (UIManager* hud = UIManager::instance()) hud->Haptic_LightImpact();
}

void StoreFeedback::Medium() {
    if (UIManager* hud = UIManager::instance()) hud->Haptic_MediumImpact();
}

void StoreFeedback::Failure() {
    if (UIManager* hud = UIManager::instance()) hud->Haptic_Failure();
}

void StoreFeedback::Refuse(const std::string& text) {
    // The three signals are independent, so a missing HUD does not silence the sound.
    Toast(text, uicolors::Red);
    Sound(ClipType::WrongSelectionUI);
    Failure();
}
