/*
 * Checks that Haptics refuses presets out of range and that its static record of requests stays
 * bounded by dropping the oldest; the record outlives the test, so it is cleared before and after.
 */
#include "engine/app/Haptics.h"

#include <gtest/gtest.h>

using engine::Haptics;

namespace {

TEST(HapticsTest, KeepsOnlyTheLatestRequests) {
    Haptics::Played().clear();
    EXPECT_FALSE(Haptics::Play(-1));
    EXPECT_FALSE(Haptics::Play(Haptics::kPresetCount));
    EXPECT_TRUE(Haptics::Played().empty()) << "presets outside 0..8 are not played";
    // A long session plays far more than the record keeps.
    for (int i = 0; i < 10000; ++i) Haptics::Play(i % Haptics::kPresetCount);
    const std::vector<int>& played = Haptics::Played();
    ASSERT_EQ(played.size(), Haptics::kRecorded);
    for (size_t k = 0; k < played.size(); ++k) {
        // Slot k holds request 10000 - kRecorded + k, so the last slot holds request 9999.
        const int request = 10000 - static_cast<int>(Haptics::kRecorded) + static_cast<int>(k);
        EXPECT_EQ(played[k], request % Haptics::kPresetCount) << "oldest first, the latest kept";
    }
    Haptics::Played().clear();
}

}  // namespace
