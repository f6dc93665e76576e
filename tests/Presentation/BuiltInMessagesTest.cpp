/*
 * Checks the wording of the program's built-in messages in the languages the game knows. A table
 * pairs each message with its expected English and Italian text; the tests store a language
 * number, ask for the text again and compare. StoreLanguage has to come before the call, because
 * the text follows the language stored at that moment. Languages without expected wording in the
 * table are checked for being non-empty and different from the others, and Arabic also for having
 * been shaped for display.
 */
#include "Game/DataSaving/PortionMessages.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/Messages/CheckoutMessages.h"
#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Presentation/Messages/HudMessages.h"
#include "Game/Presentation/Messages/PlacementMessages.h"
#include "Game/Presentation/Messages/SaveMessages.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Presentation/Messages/StoreRowMessages.h"
#include "LocalisationFixture.h"
#include <set>

namespace {

// One row of the table: how to get the text, and what it must say in the two languages compared
// word for word.
struct Message {
    const char* name;
    // A plain function pointer, so functions that take a tail go in directly and the rest are
    // wrapped in lambdas without captures that ignore it. Default arguments are lost through a
    // pointer, so callers must pass a tail, if only an empty one.
    std::string (*text)(std::string_view tail);
    const char* english;
    const char* italian;
};

// Adding a row is enough to put a message through the tests that loop over the table. Messages
// with arguments get fixed ones here, such as 8 pieces, which then show up in the expected text.
// The name appears in failure output, so a prefix tells apart functions of the same name in two
// namespaces.
const Message kMessages[] = {
    {"ExtraCashLang", [](std::string_view) { return Messages::ExtraCashLang(); }, "You Gave Extra Cash",
     "Hai dato denaro extra"},
    {"TooMuchCashLang", [](std::string_view) { return Messages::TooMuchCashLang(); }, "Giving Too Much Cash",
     "Dare troppi soldi"},
    {"LessCashLang", [](std::string_view) { return Messages::LessCashLang(); }, "Giving Less Cash!",
     "Dare meno soldi!"},
    {"WrongCardAmountLang", [](std::string_view) { return Messages::WrongCardAmountLang(); },
     "Wrong Amount Value!", "Valore importo errato!"},
    {"CashierUsingCounterLang", [](std::string_view) { return Messages::CashierUsingCounterLang(); },
     "Cashier is using Counter", "Il cassiere sta utilizzando il bancone"},
    {"PlaceItemLocal", Messages::PlaceItemLocal, "Place item into", "Inserisci l'oggetto in"},
    {"ToastLangDifferentType", Messages::ToastLangDifferentType, "Different Type! Try Other Portion",
     "Tipo diverso! Prova l'altra porzione"},
    {"ToastLangPortionType", Messages::ToastLangPortionType, "Portion Full! No More Slots",
     "Porzione piena! Niente più slot"},
    {"ShopLevelStringLang", Messages::ShopLevelStringLang, "Shop Level", "Livello del negozio"},
    {"ClearCustomersToastLang", Messages::ClearCustomersToastLang, "Clear the customers first!",
     "Elimina prima i clienti!"},
    {"CartIsEmptyLang", [](std::string_view) { return Messages::CartIsEmptyLang(); }, "Cart is empty!",
     "Il carrello è vuoto!"},
    {"CartClearedLang", [](std::string_view) { return Messages::CartClearedLang(); }, "Cart Empty!",
     "Carrello svuotato!"},
    {"OrderPlacedLang", [](std::string_view) { return Messages::OrderPlacedLang(); }, "Item(s) Order Placed.",
     "Ordine effettuato."},
    {"DeliveredInstantlyLang", [](std::string_view) { return Messages::DeliveredInstantlyLang(); },
     "Parcel(s) delivered instantly!", "Pacchi consegnati subito!"},
    {"PiecesLang", [](std::string_view) { return Messages::PiecesLang(8); }, "8 pcs", "8 pz"},
    {"PerPieceLang", [](std::string_view) { return Messages::PerPieceLang("$0.5"); }, "$0.5 / pc",
     "$0.5 / pz"},
    {"StorageNameLang(Fridge)",
     [](std::string_view) { return Messages::StorageNameLang(ShelfTypes::Fridge); }, "Fridge", "Frigorifero"},
    {"StorageNameLang(HeatedRack)",
     [](std::string_view) { return Messages::StorageNameLang(ShelfTypes::HeatedRack); }, "Heated Rack",
     "Vetrina calda"},
    {"PortionMessages::ToastLangDifferentType",
     [](std::string_view) { return PortionMessages::ToastLangDifferentType(); },
     "Different Type! Try Other Portion", "Tipo diverso! Prova l'altra porzione"},
    {"PortionMessages::ToastLangPortionType",
     [](std::string_view) { return PortionMessages::ToastLangPortionType(); }, "Portion Full! No More Slots",
     "Porzione piena! Niente più slot"},
    {"PlayerReportLang(RecordUnreadable)",
     [](std::string_view) {
         // The second field is a detail that goes into the brackets untranslated, in both English
         // and Italian.
         return Messages::PlayerReportLang({engine::PlayerReport::Kind::RecordUnreadable, "FridgesData"});
     },
     "Saved progress could not be read and is not saved this session (FridgesData)",
     "Impossibile leggere i progressi salvati; non vengono salvati in questa sessione (FridgesData)"},
    {"PlayerReportLang(SettingsUnreadable)",
     [](std::string_view) {
         // This kind is given no detail, and its text carries no brackets.
         return Messages::PlayerReportLang({engine::PlayerReport::Kind::SettingsUnreadable, {}});
     },
     "Settings could not be read and are not saved this session",
     "Impossibile leggere le impostazioni; non vengono salvate in questa sessione"},
    {"PlayerReportLang(SaveFailed)",
     [](std::string_view) {
         return Messages::PlayerReportLang(
             {engine::PlayerReport::Kind::SaveFailed, "No space left on device"});
     },
     "Progress could not be saved (No space left on device)",
     "Impossibile salvare i progressi (No space left on device)"},
    {"PlayerReportLang(SettingsSaveFailed)",
     [](std::string_view) {
         return Messages::PlayerReportLang(
             {engine::PlayerReport::Kind::SettingsSaveFailed, "Read-only file system"});
     },
     "Settings could not be saved (Read-only file system)",
     "Impossibile salvare le impostazioni (Read-only file system)"},
};

using BuiltInMessages = LocalisationTest;

TEST_F(BuiltInMessages, EveryMessageHasItsOwnTextInEveryLanguage) {
    for (const Message& m : kMessages) {
        // Collects one text per language; two languages sharing a text shrink the set below
        // kLanguageCount. A new message whose wording is rightly the same in two languages would
        // fail here too.
        std::set<std::string> seen;
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            StoreLanguage(lang);
            const std::string text = m.text({});
            SCOPED_TRACE(std::string(m.name) + " in " + LanguageCode(static_cast<Language>(lang)));
            EXPECT_FALSE(text.empty());
            seen.insert(text);
            if (lang == static_cast<int>(Language::en)) {
                EXPECT_EQ(text, m.english);
            }
            if (lang == static_cast<int>(Language::it)) {
                EXPECT_EQ(text, m.italian);
            }
            if (lang == static_cast<int>(Language::ar)) {
                // The loop alone would pass a text with no Arabic in it, such as one left in
                // English; requiring a presentation form catches that.
                bool anyForm = false;
                for (char32_t c : CodePoints(text)) {
                    EXPECT_FALSE(IsLogicalArabic(c)) << "not shaped";
                    anyForm |= IsPresentationForm(c);
                }
                EXPECT_TRUE(anyForm);
            }
        }
        // No language silently falls back to another's entry.
        EXPECT_EQ(seen.size(), static_cast<size_t>(kLanguageCount)) << m.name;
    }
}

TEST_F(BuiltInMessages, UnknownStoredLanguageGetsItalian) {
    // Numbers above and below the known languages; the fallback is Italian, not English.
    for (int stored : {13, -1, 1000}) {
        StoreLanguage(stored);
        for (const Message& m : kMessages)
            EXPECT_EQ(m.text({}), m.italian) << m.name << " with language " << stored;
    }
}

TEST_F(BuiltInMessages, ATailIsShapedWithTheTextSoNumbersLandOnTheRightSide) {
    StoreLanguage(static_cast<int>(Language::ar));
    // The tail brings its own leading space, as the English results below show: "Shop Level" and "
    // 12" make "Shop Level 12".
    const std::string level = Messages::ShopLevelStringLang(" 12");
    EXPECT_EQ(level, ArabicShaper::Shape("مستوى المحل 12"));
    EXPECT_EQ(CodePoints(level).substr(0, 3), U"12 "); // far left in right-to-left display
    // Appending to an already shaped fragment would put the number on the wrong side.
    EXPECT_NE(level, Messages::ShopLevelStringLang() + " 12");
    // Seven characters cover the six letters of FRIDGE and the space; the Latin word keeps its
    // letter order and stands at the left.
    EXPECT_EQ(CodePoints(Messages::PlaceItemLocal(" FRIDGE")).substr(0, 7), U"FRIDGE ");

    StoreLanguage(static_cast<int>(Language::en));
    EXPECT_EQ(Messages::ShopLevelStringLang(" 12"), "Shop Level 12");
    EXPECT_EQ(Messages::PlaceItemLocal(" FRIDGE"), "Place item into FRIDGE");
}

} // namespace
