/*
 * Checks that each haptic kind played is counted and remembered as the last one, and that a play
 * while disabled changes neither. Record and flag are reached through static calls, so the test
 * sets both on entry and again before it leaves.
 */
#include "Engine/Platform/Haptics.h"
#include <gtest/gtest.h>

using engine::HapticKind;
using engine::Haptics;

TEST(Haptics, RecordsEachKindAndHonoursTheEnabledFlag) {
    Haptics::ResetRecord();
    Haptics::SetEnabled(true);
    EXPECT_FALSE(Haptics::hasLastKind());
    for (HapticKind k :
         {HapticKind::Selection, HapticKind::Selection, HapticKind::LightImpact, HapticKind::Warning})
        Haptics::Play(k);
    EXPECT_EQ(Haptics::playCount(), 4);
    EXPECT_EQ(Haptics::count(HapticKind::Selection), 2);
    EXPECT_EQ(Haptics::count(HapticKind::LightImpact), 1);
    EXPECT_EQ(Haptics::count(HapticKind::Warning), 1);
    EXPECT_EQ(Haptics::lastKind(), HapticKind::Warning);

    Haptics::SetEnabled(false);
    Haptics::Play(HapticKind::Selection);
    EXPECT_EQ(Haptics::playCount(), 4);
    EXPECT_EQ(Haptics::lastKind(), HapticKind::Warning);
    Haptics::SetEnabled(true);
    Haptics::ResetRecord();
    Haptics::Shutdown();
}
