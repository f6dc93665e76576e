// Start-up settings, language and save-all of the catalogue manager.
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Application.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameResolution.h"
#include "Game/Player/ILookSettings.h"
#include "Game/Presentation/PerformanceSettings.h"
#include "Game/Presentation/VartekTranslator.h"

void GameDataManager::Start() {
    StartCoroutine(ApplySettingsAtStart());
}

engine::Routine GameDataManager::ApplySettingsAtStart() {
    OnSettingUpdate();
    co_await engine::WaitForSeconds(0.1);
    UpdateLanguage(static_cast<Language>(EconomyData::Instance().CurrentLanguage));
}

void GameDataManager::SaveAllGameData() {
    // All seven: the two the original list left out would lose their changes when the tutorial ends.
    EconomyData::Save();
    BakingOvensData::Save();
    HeatedRacksData::Save();
    DeliverableData::Save();
    DiningTablesData::Save();
    BakedPizzaData::Save();
    RefrigeratorsData::Save();
}

void GameDataManager::UpdateLanguage(Language language) {
    EconomyData::Instance().CurrentLanguage = language;
    auto& changed = VartekTranslator::OnLanguageUpdate();
    if (changed.HasSubscribers()) changed.Invoke(language);
    EconomyData::Save();
}

void GameDataManager::OnSettingUpdate() {
    const auto& eco = EconomyData::Instance();
    if (engine::Scene* scene = gameObject()->scene())
        for (auto* look : scene->FindObjectsOfType<ILookSettings>(true))
            look->UpdateSensitivity(eco.sensitivity);
    float factor = 0.7f;
    if (eco.resolution == GameResolution::High)
        factor = 1.0f;
    else if (eco.resolution == GameResolution::Mid)
        factor = 0.8f;
    PerformanceSettings::SetResolution(factor);
    engine::Application::setTargetFrameRate(eco.FPS);
}
