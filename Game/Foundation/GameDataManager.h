#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/FurnitureInfoX.h"
#include "Game/Foundation/GrowthInfo.h"
#include "Game/Foundation/LicenseInfo.h"
#include "Game/Foundation/PizzaInfo.h"
#include "Game/Foundation/SideOrderInfo.h"
#include "Game/Presentation/Language.h"
#include <string>
#include <vector>

// Scene singleton holding the catalogue. The tables are filled once when the scene loads and are not
// changed afterwards, so the pointers the look-ups return stay valid for the scene's lifetime.
class GameDataManager : public engine::Component {
public:
    // The live manager of the loaded scene, or null.
    static GameDataManager* instance() { return instance_.get(); }

    std::vector<PizzaInfo> Pizzas;
    std::vector<SideOrderInfo> SideOrders;
    std::vector<FurnitureInfoX> Furnitures;
    std::vector<GrowthInfo> Growth;
    std::vector<LicenseInfo> License;

    // Resource path of the catalogue file ("Configurations/Catalogue").
    std::string catalogue = "Configurations/Catalogue";

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Saves every record (each subject to the tutorial rule).
    static void SaveAllGameData();
    // Stores the language, tells the texts (when anyone listens) and saves the economy record.
    void UpdateLanguage(Language language);
    // Applies the stored look sensitivity, render resolution and frame rate.
    void OnSettingUpdate();

    // Replaces the five tables with the content of a catalogue file; false (tables left empty) when the
    // file is missing or is not a catalogue.
    bool LoadCatalogue(const std::string& path);
    // Same, from an already parsed catalogue.
    bool LoadCatalogue(const nlohmann::json& root, const std::string& source);

    // First entry of that kind, from index 0; null (logged) when the table has none.
    const PizzaInfo* GetPizzaInfo(PizzaTypes type) const;
    const SideOrderInfo* GetSideOrderInfo(SideOrderTypes type) const;
    const FurnitureInfoX* GetFurnitureInfo(FurnitureType type) const;
    // Entry at a 0-based index; null (logged) outside the table.
    const GrowthInfo* GetGrowthInfo(int index) const;
    const LicenseInfo* GetLicenseInfo(int index) const;

private:
    void ClearTables();
    engine::Routine ApplySettingsAtStart();

    static inline engine::Ref<GameDataManager> instance_;
};
