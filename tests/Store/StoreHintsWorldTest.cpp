/*
 * Presses the store's controls in the loaded gameplay scene and checks which of them the hints
 * point at. A hint is either the spotlight, a SoftMask with a target, or a plain child object
 * named Indication. The tests set the new-licence, growth or furniture flags in EconomyData first,
 * then load the scene, then walk through the tabs. Press runs two frames after a click, so the
 * checks that follow see the hints after they had time to move.
 */
#include "../World/HudWorldFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/SoftMask.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/LicenseUIReferences.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include <nlohmann/json.hpp>

namespace {

// Common prefix of the paths inside the store window. UISystem::Find and UISystem::Press take such
// paths from the canvas down.
constexpr const char* kWindow = "StoreCanvas/StorePanel/Window";

// The store screen's hint markers and the spotlight in the real gameplay scene, after the tutorial.
class StoreHints : public HudWorldTest {
protected:
    // Puts the shared record into a state with no tutorial and no new furniture. No scene is
    // loaded here, so a test can still add its own flags before LoadGameplay.
    void SetUp() override {
        HudWorldTest::SetUp();
        auto& eco = EconomyData::Instance();
        eco.isTutorial = false;
        eco.CurrentStoreLevel = 5;
        // Cleared so that a flag found true after loading was set by the loading itself, as the
        // furniture test expects for the pepperoni oven.
        eco.IsChairAvailable = eco.IsFridgeAvailable = eco.IsPepproniAvailable = false;
    }
    static engine::GameObject* At(const std::string& path) { return engine::UISystem::Find(path); }
    // A path that is not found counts as inactive. The check uses the whole hierarchy, so a marker
    // inside a closed panel is inactive too.
    static bool Active(const std::string& path) {
        engine::GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    static SoftMask* Spotlight() {
        return engine::UISystem::Find<SoftMask>("IndicationMaskCanvas/IndicationMask");
    }
    // Where the spotlight is, or "" when it is off.
    static std::string SpotlightOn() {
        // A missing mask, an inactive one and one without a target all read as the empty string.
        SoftMask* m = Spotlight();
        return m && m->isActive && m->target() ? m->target()->name() : "";
    }
    // The assertion leaves only this helper, not the calling test. A failed press is reported with
    // its path, and the test then goes on without the two frames.
    void Press(const std::string& path) {
        ASSERT_TRUE(engine::UISystem::Press(path)) << path;
        Frames(2);
    }
    // The purchase button of the shop's licence row `i` (row 1 is buyable at licence 1).
    static engine::GameObject* LicenceButton(size_t i) {
        const auto& rows = StoreManager::instance()->licenseUIReferencesList_Instantiated;
        // Gives null for an index past the end or an empty slot, so callers assert the result
        // before they use it.
        return i < rows.size() && rows[i] ? rows[i]->purchaseButtonObject.get() : nullptr;
    }
    static bool MarkerShown(engine::GameObject* button) {
        // The marker has to be shown on screen, not just switched on: with its list closed this is
        // false.
        engine::Transform* t = button ? button->transform()->Find("Indication") : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
};

} // namespace

TEST_F(StoreHints, AFirstLicenceLeadsTheSpotlightFromTheButtonToTheRowAndThePressEndsIt) {
    auto& eco = EconomyData::Instance();
    // The first value is Available, the second ShowMask. Both true asks for the spotlight; {true,
    // false} gives only the plain markers.
    eco.NewLicense = {true, true};
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
    EXPECT_EQ(SpotlightOn(), "StoreButton");
    // The rows already exist before the store is opened, so the buttons can be fetched here and
    // used through the whole test.
    engine::GameObject* row = LicenceButton(1);
    engine::GameObject* later = LicenceButton(2); // not buyable yet
    ASSERT_TRUE(row && later);
    const std::string licenceList = std::string(kWindow) + "/ManageSection/LicenseList";
    auto* scroll = At(licenceList)->GetComponent<engine::ScrollView>();

    Press("StoreCanvas/HUD/StoreButton");
    EXPECT_EQ(SpotlightOn(), "ManageTab");
    EXPECT_FALSE(Active(std::string(kWindow) + "/Header/ManageTab/Indication")); // the spotlight instead
    Press(std::string(kWindow) + "/Header/ManageTab");
    Frames(10); // the row's spotlight waits a moment
    EXPECT_EQ(SpotlightOn(), "PurchaseButton");
    // The list is locked while the spotlight is on one of its rows. Pressing the purchase button
    // unlocks it again.
    EXPECT_FALSE(scroll->vertical);

    ASSERT_TRUE(engine::UISystem::Press(row));
    Frames(2);
    EXPECT_EQ(SpotlightOn(), "");
    EXPECT_TRUE(scroll->vertical);
    // Checked in memory and then in the file, since a flag that was not saved would bring the
    // spotlight back in the next session.
    EXPECT_FALSE(eco.NewLicense.ShowMask);
    FlushSaves();
    EXPECT_FALSE(nlohmann::json::parse(FileText("EconomyData"))["NewLicense"]["ShowMask"].get<bool>());

    // From now on only the plain markers point at the licence.
    Press(std::string(kWindow) + "/Header/CloseButton");
    // The press cleared ShowMask but not Available, so the licence still counts as new and the
    // markers take over from the spotlight.
    EXPECT_TRUE(Active("StoreCanvas/HUD/StoreButton/Indication"));
    EXPECT_EQ(SpotlightOn(), "");
    Press("StoreCanvas/HUD/StoreButton");
    EXPECT_TRUE(Active(std::string(kWindow) + "/Header/ManageTab/Indication"));
    Press(std::string(kWindow) + "/Header/ManageTab");
    // A tab's marker goes out once its section is shown, and the marker on the row inside leads
    // on.
    EXPECT_FALSE(Active(std::string(kWindow) + "/Header/ManageTab/Indication"));
    EXPECT_TRUE(MarkerShown(row));
    EXPECT_FALSE(MarkerShown(later));
    EXPECT_EQ(SpotlightOn(), "");
}

TEST_F(StoreHints, LicencesGoBeforeGrowth) {
    auto& eco = EconomyData::Instance();
    // Both are new and neither asks for the spotlight, so the order of the plain markers alone is
    // tested.
    eco.NewLicense = {true, false};
    eco.NewGrowth = {true, false};
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
    const std::string growthMarker = std::string(kWindow) + "/ManageSection/GrowthTab/Indication";
    const std::string licenceMarker = std::string(kWindow) + "/ManageSection/LicenseTab/Indication";
    Press("StoreCanvas/HUD/StoreButton");
    Press(std::string(kWindow) + "/Header/ManageTab");
    // Opening the growth list hides the licence list, which puts the licence tab's marker on.
    // Growth stays unmarked while a licence is waiting.
    Press(std::string(kWindow) + "/ManageSection/GrowthTab");
    EXPECT_TRUE(Active(licenceMarker)); // its list is not open now
    EXPECT_FALSE(Active(growthMarker));
    // Changing the flag moves no marker by itself here; the tab press that follows is what the new
    // state is checked after.
    eco.NewLicense.Available = false; // the licence was bought
    Press(std::string(kWindow) + "/ManageSection/LicenseTab");
    EXPECT_FALSE(Active(licenceMarker));
    EXPECT_TRUE(Active(growthMarker));
}

TEST_F(StoreHints, NewFurnitureIsPointedAtFromTheTabToItsOwnRow) {
    auto& eco = EconomyData::Instance();
    eco.CurrentLicense = 4;
    // Set before the scene loads, because loading works out which furniture is new from the
    // licence and these ordered flags.
    eco.IsChairOrdered = eco.IsFridgeOrdered = true; // bought before: only the pepperoni oven is new
    eco.IsPepproniOrdered = false;
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
    ASSERT_TRUE(eco.IsPepproniAvailable);
    const std::string furnitureTab = std::string(kWindow) + "/StoreSection/FurnitureTab";
    Press("StoreCanvas/HUD/StoreButton");
    EXPECT_TRUE(Active(furnitureTab + "/Indication"));
    Press(furnitureTab);
    EXPECT_FALSE(Active(furnitureTab + "/Indication"));
    int marked = 0, rows = 0;
    for (const auto& row : StoreManager::instance()->furnitureUIReferencesList_Instantiated) {
        if (!row) continue;
        ++rows;
        // Reads the marker's own switch, so the result does not depend on whether its parents are
        // visible.
        const bool shown = row->gameObject()->transform()->Find("Add/Indication") &&
                           row->gameObject()->transform()->Find("Add/Indication")->gameObject()->activeSelf();
        EXPECT_EQ(shown, row->furnitureType == FurnitureType::OvenPepperoni) << ToString(row->furnitureType);
        marked += shown;
    }
    // With a single row the count of one mark below would prove nothing about the others being
    // left alone.
    EXPECT_GT(rows, 1);
    EXPECT_EQ(marked, 1);
}
