/*
 * Checks the store's service entries from both sides: how they look and what buying them does. The
 * first test changes the level, flag and language behind one entry and reads its buttons and
 * texts. The second buys the cashier and the cleaner, then follows the result through the energy,
 * the applicant in the shop and the saved file.
 */
#include "Engine/UI/Text.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/Messages/StaffMessages.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Store/StoreManager.h"
#include "StaffWorld.h"

namespace {
// Turns a look into text so that a failed comparison prints a word and not a number.
const char* Name(ServicesBtn::Look l) {
    switch (l) {
    case ServicesBtn::Look::Locked:
        return "locked";
    case ServicesBtn::Look::Buyable:
        return "buyable";
    case ServicesBtn::Look::Owned:
        return "owned";
    }
    return "?";
}
} // namespace

// Each entry's look follows the store level and the saved lock flag, chosen again when it is shown.
TEST_F(StaffWorld, ServiceEntriesAreLockedBuyableOrOwnedByLevelAndFlag) {
    OpenShop(51);
    ServicesBtn* cashier = Entry(ServiceType::Cashier);
    ServicesBtn* cleaner = Entry(ServiceType::Cleaner);
    ASSERT_TRUE(cashier && cleaner);
    // The store's services list, as the player opens it.
    StoreManager::instance()->OpenStorePanel();
    StoreManager::instance()->OnClick_ServicesSectionButton();
    Frames(1);
    // The entry has to be visible through all its parents, or switching it off and on below would
    // not enable it again.
    ASSERT_TRUE(cashier->gameObject()->activeInHierarchy());
    // Fixed at 5 so that the levels 4 and 5 in the cases fall on either side of the limit.
    cashier->UnlockLevel = 5;
    auto& eco = EconomyData::Instance();
    struct Case {
        ServiceType type;
        int level;
        bool locked;
        ServicesBtn::Look look;
    };
    // One entry plays each service in turn. The level is judged before the flag, so an unlocked
    // cashier at level 4 still looks locked. Trash is owned even at level 1 with the flag set,
    // while the cash counter and the drive-through stay locked at level 50.
    const Case cases[] = {
        {ServiceType::Cashier, 4, true, ServicesBtn::Look::Locked},
        {ServiceType::Cashier, 5, true, ServicesBtn::Look::Buyable},
        {ServiceType::Cashier, 9, false, ServicesBtn::Look::Owned},
        {ServiceType::Cashier, 4, false, ServicesBtn::Look::Locked},
        {ServiceType::Trash, 1, true, ServicesBtn::Look::Owned},
        {ServiceType::CashCounter, 50, false, ServicesBtn::Look::Locked},
        {ServiceType::DriveThru, 50, false, ServicesBtn::Look::Locked},
    };
    for (const Case& c : cases) {
        cashier->serviceType = c.type;
        eco.CurrentStoreLevel = c.level;
        eco.cashierIsLocked = c.locked;
        // Shown again: the panel is re-enabled.
        cashier->gameObject()->SetActive(false);
        cashier->gameObject()->SetActive(true);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
        EXPECT_STREQ(Name(cashier->look()), Name(c.look));
        // Together these three checks demand that exactly one of the buttons and marks is shown
        // for each look.
        EXPECT_EQ(cashier->BuyBtn->activeSelf(), c.look == ServicesBtn::Look::Buyable);
        EXPECT_EQ(cashier->LockedBtn->activeSelf(), c.look == ServicesBtn::Look::Locked);
        EXPECT_EQ(cashier->Purchased->activeSelf(), c.look == ServicesBtn::Look::Owned);
    }
    // The loop left the entry as another service, so type, level and flag are put back to a locked
    // cashier before the texts are read.
    cashier->serviceType = ServiceType::Cashier;
    eco.CurrentStoreLevel = 4;
    eco.cashierIsLocked = true;
    cashier->UpdateUI();
    EXPECT_EQ(cashier->UnlocksAt->text, "UNLOCKS AT LEVEL 5");
    cashier->OnLockBtn();
    EXPECT_EQ(UIManager::instance()->toast_Text->text, "Item is Locked!");
    // The refusal must leave the flag as it was, not just return false.
    EXPECT_FALSE(cashier->BuyItem()) << "bought below its level";
    EXPECT_TRUE(eco.cashierIsLocked);

    // A language picked while the list is shown.
    struct Text {
        Language language;
        const char* line;
        const char* toast;
    };
    for (const Text& t : {Text{Language::de, "Wird auf Ebene freigeschaltet 5", "Artikel ist gesperrt!"},
                          Text{Language::fr, "DÉBLOQUE AU NIVEAU 5", "L'article est verrouillé\u00a0!"},
                          Text{static_cast<Language>(40), "SBLOCCA A LIVELLO 5", "L'oggetto è bloccato!"}}) {
        eco.CurrentLanguage = t.language;
        // The language is stored before the event is sent, so a listener finds the same value in
        // the record as in the argument. No UpdateUI() call follows: the event alone has to change
        // the line.
        VartekTranslator::OnLanguageUpdate().Invoke(t.language);
        EXPECT_EQ(cashier->UnlocksAt->text, t.line);
        cashier->OnLockBtn();
        EXPECT_EQ(UIManager::instance()->toast_Text->text, t.toast);
    }
}

// Unlocking costs exactly its energy and brings the applicant into the shop.
TEST_F(StaffWorld, UnlockingAServiceNeedsItsEnergyAndBringsTheApplicantIn) {
    OpenShop(52);
    auto& eco = EconomyData::Instance();
    struct Case {
        ServiceType type;
        int cost;
    };
    // Each service is tried one short of its cost and then at exactly its cost: 24 energy is
    // refused and kept, 25 is accepted and leaves 0.
    for (const Case c : {Case{ServiceType::Cashier, 25}, Case{ServiceType::Cleaner, 50}}) {
        SCOPED_TRACE(c.cost);
        ServicesBtn* entry = Entry(c.type);
        const bool cashier = c.type == ServiceType::Cashier;
        // The cast gives both branches a common type, as pointers to two different staff classes
        // do not convert to each other.
        StaffMember* member = cashier ? static_cast<StaffMember*>(Cashier()) : Cleaner();
        eco.energy = c.cost - 1;
        EXPECT_FALSE(entry->BuyItem());
        EXPECT_EQ(eco.energy, c.cost - 1);
        EXPECT_TRUE(cashier ? eco.cashierIsLocked : eco.cleanerIsLocked);
        eco.energy = c.cost;
        EXPECT_TRUE(entry->BuyItem());
        EXPECT_EQ(eco.energy, 0);
        EXPECT_FALSE(cashier ? eco.cashierIsLocked : eco.cleanerIsLocked);
        EXPECT_EQ(entry->look(), ServicesBtn::Look::Owned);
        EXPECT_FALSE(entry->BuyItem()) << "unlocked twice";
        // The applicant may take up to 1.5 seconds to come in, so the sign and the collider are
        // checked only after it is active.
        ASSERT_TRUE(RunUntil([&] { return member->gameObject()->activeInHierarchy(); }, 1.5));
        EXPECT_TRUE(member->signBoardInHand->activeSelf());
        EXPECT_TRUE(member->tapCollider->enabled());
    }
    // Pending saves are written before the file is read. The search is for exact text, so it
    // relies on the file having no space after the colon.
    FlushSaves();
    const std::string saved = FileText("EconomyData");
    EXPECT_NE(saved.find("\"cashierIsLocked\":false"), std::string::npos);
    EXPECT_NE(saved.find("\"cleanerIsLocked\":false"), std::string::npos);
}
