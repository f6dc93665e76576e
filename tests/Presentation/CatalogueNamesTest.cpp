/*
 * Checks the translated names of pizzas, side orders and furniture at two levels: the name
 * functions called directly, then the labels that show their results in the store rows, the cart
 * and the hover panel. Both tests accept the policy, load gameplay and take the kinds from the
 * loaded GameDataManager. The second walks two screen sizes and, inside each, the languages,
 * switching through UpdateLanguage. Its expected names are requested without a language, so they
 * have to follow that switch just as the labels do.
 */
#include "../World/WorldFixture.h"
#include "Engine/Platform/Screen.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/Store/CartItemUIReferences.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"

namespace {

class CatalogueNames : public WorldTest {
protected:
    // The widget shows `expected`, every glyph exists and the text fits its box.
    static void ExpectShownAndFits(const engine::Ref<engine::Text>& widget, const std::string& expected,
                                   const std::string& at) {
        // An ASSERT leaves only this helper, so a missing widget is recorded as a failure and the
        // caller's loop goes on to the next label.
        ASSERT_TRUE(widget) << at;
        EXPECT_EQ(widget->text, expected) << at;
        auto* rt = widget->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rt) << at;
        const engine::UIRect box = rt->rect();
        // The layout is computed afresh from the text, the style and the box size, so the check
        // does not depend on a frame having been drawn.
        const auto layout = engine::TextLayout::Layout(widget->text, widget->style(1.f), box.size());
        EXPECT_EQ(layout.missingGlyphs, 0) << at << ": " << widget->text;
        // A wrapping label grows downwards, so its height is the limit; a single line grows
        // sideways, so its width is. The half unit absorbs rounding: a box 40 high accepts a text
        // of 40.5 and refuses 40.6.
        if (widget->wrap)
            EXPECT_LE(layout.size.y, box.height + 0.5f) << at << " overflows: " << widget->text;
        else
            EXPECT_LE(layout.size.x, box.width + 0.5f) << at << " overflows: " << widget->text;
    }
};

} // namespace

TEST_F(CatalogueNames, EveryCatalogueKindHasANameInEveryLanguageMatchingTheCatalogueInEnglish) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    const GameDataManager* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);
    // `name` is any callable from a language number to a string, so one check serves three
    // functions whose kind types differ. Language 0 is English and has to give the catalogue's own
    // name unchanged.
    auto check = [](bool has, const std::string& english, const std::string& kind, auto name) {
        // Needs its own check: a kind without a table falls back to the catalogue's name, which
        // would pass the English comparison and the non-empty checks below.
        EXPECT_TRUE(has) << kind << " has no name table";
        EXPECT_EQ(name(0), english) << kind;
        // Starts at 1 because English was compared above. Only emptiness is refused, so a
        // translation that equals the English name passes.
        for (int l = 1; l < kLanguageCount; ++l)
            EXPECT_FALSE(name(l).empty()) << kind << " [" << LanguageCode(static_cast<Language>(l)) << "]";
        EXPECT_EQ(name(99), name(static_cast<int>(Language::it))) << kind; // unknown language: Italian
    };
    for (const PizzaInfo& p : gdm->Pizzas)
        check(Messages::HasCatalogueName(p.Type), p.Name, ToString(p.Type),
              [&](int l) { return Messages::PizzaNameLang(p.Type, p.Name, l); });
    for (const SideOrderInfo& s : gdm->SideOrders)
        check(Messages::HasCatalogueName(s.Type), s.Name, ToString(s.Type),
              [&](int l) { return Messages::SideOrderNameLang(s.Type, s.Name, l); });
    for (const FurnitureInfoX& f : gdm->Furnitures)
        check(Messages::HasCatalogueName(f.Type), f.Name, ToString(f.Type),
              [&](int l) { return Messages::FurnitureNameLang(f.Type, f.Name, l); });
    // A kind without a table keeps the catalogue's name.
    EXPECT_EQ(Messages::FurnitureNameLang(FurnitureType::Fryer, "Fryer", static_cast<int>(Language::ja)),
              "Fryer");
}

TEST_F(CatalogueNames, StoreRowsCartAndHoverPanelFollowTheLanguageAndFit) {
    AcceptPolicy();
    EconomyData::Instance().CurrentLicense = 8; // every row is built and shown
    for (const auto size : {engine::Resolution{1280, 720}, engine::Resolution{800, 480}}) {
        // Set before the scene is loaded, so the widgets are built for this size.
        engine::Screen::SetCurrent(size);
        const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
        // Drops the scene of the previous size. The singletons are fetched again after the load
        // below and must not be carried from one pass to the next.
        engine::SceneManager::Shutdown();
        // The previous pass ended in the last language, so each pass is put back to English before
        // loading.
        EconomyData::Instance().CurrentLanguage = Language::en;
        ASSERT_TRUE(LoadGameplay());
        StoreManager* store = StoreManager::instance();
        PlayerHands* hands = PlayerHands::instance();
        GameDataManager* gdm = GameDataManager::instance();
        ASSERT_TRUE(store && hands && gdm);
        // One side order and one piece of furniture go into the cart, so that both branches of the
        // expected name below are taken. The cart size of 2 checked later depends on these two
        // calls.
        store->AddItemToCartSideOrder(IngredientTypes::None, SideOrderTypes::MonsterDrink,
                                      FurnitureType::None, 1, ItemType::SideOrder, "");
        store->AddItemToCartFurniture(IngredientTypes::None, SideOrderTypes::None, FurnitureType::OvenNewYork,
                                      1, ItemType::Furniture, "");
        store->OpenStorePanel();
        // The boxes are read from the rect transforms, so the opened panel is laid out before the
        // text is measured against them.
        engine::UISystem::UpdateLayout();
        for (int l = 0; l < kLanguageCount; ++l) {
            const auto lang = static_cast<Language>(l);
            gdm->UpdateLanguage(lang); // what the language panel does
            const std::string in = screen + " [" + LanguageCode(lang) + "] ";
            for (auto& row : store->sideOrderUIReferencesList_Instantiated)
                ExpectShownAndFits(row->name_Text,
                                   Messages::SideOrderNameLang(row->sideOrderType, row->sideOrder->Name),
                                   in + ToString(row->sideOrderType));
            // Without the size check an empty or short list would let the loop below pass while
            // checking too little.
            ASSERT_EQ(store->furnitureUIReferencesList_Instantiated.size(), gdm->Furnitures.size());
            for (auto& row : store->furnitureUIReferencesList_Instantiated)
                ExpectShownAndFits(row->name_Text,
                                   Messages::FurnitureNameLang(row->furnitureType, row->furniture->Name),
                                   in + ToString(row->furnitureType));
            // Checked in every language, so a switch that added lines to the cart instead of
            // rewriting them would fail here.
            ASSERT_EQ(store->cartItemUIReferencesList.size(), 2u);
            for (auto& line : store->cartItemUIReferencesList) {
                // A cart line refers to either furniture or a side order; a set furniture pointer
                // decides which name function and which type apply.
                const std::string expected =
                    line->furniture
                        ? Messages::FurnitureNameLang(line->selectedFurnitureType, line->furniture->Name)
                        : Messages::SideOrderNameLang(line->selectedSideOrderType, line->sideOrder->Name);
                ExpectShownAndFits(line->name_Text, expected, in + "cart");
            }
            // The hover panel has a single name label, so each kind is shown and checked before
            // the next one overwrites it. The other kind arguments are None, which leaves p.Type
            // as the only kind given.
            for (const PizzaInfo& p : gdm->Pizzas) {
                hands->Show_OnHoverInformation("", ItemType::Pizza, IngredientTypes::None,
                                               SideOrderTypes::None, FurnitureType::None, p.Type, 1,
                                               ShelfTypes::None);
                ExpectShownAndFits(hands->onHoverInformation_Name, Messages::PizzaNameLang(p.Type, p.Name),
                                   in + "hover " + ToString(p.Type));
            }
            for (const FurnitureInfoX& f : gdm->Furnitures) {
                hands->Show_OnHoverInformation("", ItemType::Furniture, IngredientTypes::None,
                                               SideOrderTypes::None, f.Type, PizzaTypes::None, 1,
                                               ShelfTypes::None);
                ExpectShownAndFits(hands->onHoverInformation_Name,
                                   Messages::FurnitureNameLang(f.Type, f.Name),
                                   in + "hover " + ToString(f.Type));
            }
            // The last name shown here stays in the label and is the one whose visualOrder is
            // checked below.
            for (const SideOrderInfo& s : gdm->SideOrders) {
                hands->Show_OnHoverInformation("", ItemType::SideOrder, IngredientTypes::None, s.Type,
                                               FurnitureType::None, PizzaTypes::None, 1, ShelfTypes::None);
                ExpectShownAndFits(hands->onHoverInformation_Name,
                                   Messages::SideOrderNameLang(s.Type, s.Name),
                                   in + "hover " + ToString(s.Type));
            }
            // Arabic arrives shaped and is drawn as it stands.
            EXPECT_EQ(hands->onHoverInformation_Name->visualOrder, lang == Language::ar) << in;
            // The first row stands for the others. The flag must also go back to false after
            // Arabic, because the languages that follow it use the same labels.
            EXPECT_EQ(store->sideOrderUIReferencesList_Instantiated[0]->name_Text->visualOrder,
                      lang == Language::ar)
                << in;
        }
    }
    // The screen size is global state, so the 800x480 of the last pass is not left to the tests
    // that run afterwards.
    engine::Screen::SetCurrent({1280, 720});
}
