/*
 * Checks callbacks that wait for the privacy policy to be accepted. Before acceptance they are
 * stored under a token and run once; afterwards they run inside the add call itself.
 */
#include "Monetization/Services/MonetizationServices.h"
#include "MonetizationFixture.h"

using SDK = MonetizationServices::SDK;

class PolicyAcceptedTest : public MonetizationTest {};

TEST_F(PolicyAcceptedTest, AddedBeforeAcceptanceRunsOnceOnAccept) {
    int ran = 0, removed = 0;
    SDK::AddOnPolicyAccepted([&] { ++ran; });
    const int token = SDK::AddOnPolicyAccepted([&] { ++removed; });
    EXPECT_NE(token, 0);
    SDK::RemoveOnPolicyAccepted(token);
    EXPECT_EQ(ran, 0);

    PrivacyPolicyPanel::Accept();
    PrivacyPolicyPanel::Accept();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(removed, 0);
}

TEST_F(PolicyAcceptedTest, AddedAfterAcceptanceRunsInsideTheAddAndIsNotStored) {
    PrivacyPolicyPanel::Accept();
    engine::Prefs::Reload(); // acceptance survives a restart
    int ran = 0;
    // Token 0 means that nothing was stored, so there is nothing to remove later.
    EXPECT_EQ(SDK::AddOnPolicyAccepted([&] { ++ran; }), 0);
    EXPECT_EQ(ran, 1);
    PrivacyPolicyPanel::Accept();
    EXPECT_EQ(ran, 1);
}
