#include "Game/Presentation/Messages/LadderMessages.h"
#include "../DataSaving/RecordFixture.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Store/LadderRules.h"

using LadderMessagesTest = RecordTest;

// Every licence describes its three unlocks (pizza, side orders, furniture) in every language, and
// every step has its own name there.
TEST_F(LadderMessagesTest, EveryStepHasItsNameAndThreePointsInEveryLanguage) {
    auto& eco = EconomyData::Instance();
    for (int language = 0; language < kLanguageCount; ++language) {
        eco.CurrentLanguage = static_cast<Language>(language);
        SCOPED_TRACE(LanguageCode(eco.CurrentLanguage));
        for (int i = 0; i < 8; ++i) {
            EXPECT_NE(Messages::LicenseNameLang(i, "?"), "?") << "licence " << i;
            EXPECT_EQ(LadderRules::Points(Messages::LicenseDescriptionRaw(i, "?")).size(), 3u)
                << "licence " << i;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(Messages::GrowthNameLang(i, "?"), "?") << "growth " << i;
    }
    // A step the tables do not know shows the catalogue's own text.
    EXPECT_EQ(Messages::LicenseNameLang(8, "Ninth"), "Ninth");
    EXPECT_EQ(Messages::GrowthNameLang(-1, "None"), "None");
}
