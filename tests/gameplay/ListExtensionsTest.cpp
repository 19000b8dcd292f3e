/*
 * Checks the list helpers for shuffling, drawing random elements and removing duplicates. The
 * tests of random results seed SystemRandom first, so their outcome repeats from run to run.
 * Shuffle and RandomElement change the list they are given, while the checks of Unique look at the
 * list it returns.
 */
#include "gameplay/core/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

using IntList = std::vector<int>;

TEST(ListExtensions, ShuffleReachesEveryPermutationOfThree) {
    std::set<IntList> seen;
    // Stops once all six orders have appeared; 200 seeds is the upper limit.
    for (uint64_t seed = 0; seed < 200 && seen.size() < 6; ++seed) {
        engine::SystemRandom::SeedSequence(seed);
        IntList list{1, 2, 3};
        ListExtensions::Shuffle(list);
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(ListExtensions, ShuffleIsUniformOverThePermutations) {
    engine::SystemRandom::SeedSequence(777);
    std::map<IntList, int> counts;
    for (int i = 0; i < 6000; ++i) {
        IntList list{1, 2, 3};
        ListExtensions::Shuffle(list);
        counts[list]++;
    }
    ASSERT_EQ(counts.size(), 6u);
    // 6000 shuffles over 6 orders give 1000 each on average. The standard deviation is about 29,
    // so 80 allows nearly three of them.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 80);
}

TEST(ListExtensions, ShuffleLeavesShortListsAloneAndKeepsElements) {
    IntList empty;
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    IntList one{4};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, IntList{4});
    // The repeated 3 makes the sorted comparison notice a lost or doubled element as well as a
    // changed value.
    IntList many{3, 3, 1, 8, 2};
    IntList shuffled = many;
    ListExtensions::Shuffle(shuffled);
    std::sort(many.begin(), many.end());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST(ListExtensions, RandomElementMovesDistinctElementsOutOfTheSource) {
    engine::SystemRandom::SeedSequence(5);
    std::set<int> everPicked;
    for (int round = 0; round < 50; ++round) {
        // The values are all different, so a picked value still found in the source would mean it
        // was copied and not moved.
        IntList source{1, 2, 3, 4, 5};
        const IntList picked = ListExtensions::RandomElement(source, 2);
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_NE(picked[0], picked[1]);
        EXPECT_EQ(source.size(), 3u);
        for (int p : picked) {
            EXPECT_EQ(std::count(source.begin(), source.end(), p), 0);
            everPicked.insert(p);
        }
    }
    EXPECT_EQ(everPicked, (std::set<int>{1, 2, 3, 4, 5})) << "every element can be drawn";
}

TEST(ListExtensions, RandomElementEdgeSizes) {
    IntList source{1, 2, 3};
    EXPECT_TRUE(ListExtensions::RandomElement(source, 0).empty());
    EXPECT_EQ(source.size(), 3u);
    // Drawing the whole list is allowed and empties the source. The order drawn is random, hence
    // the sort before comparing.
    IntList all = ListExtensions::RandomElement(source, 3);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (IntList{1, 2, 3}));
    EXPECT_TRUE(source.empty());
}

// Asking for more than the list holds is refused before anything is taken.
TEST(ListExtensions, RandomElementBeyondTheCountLeavesTheSourceWhole) {
    IntList source{1, 2, 3};
    EXPECT_THROW(ListExtensions::RandomElement(source, 4), std::out_of_range);
    EXPECT_EQ(source, (IntList{1, 2, 3}));
}

TEST(ListExtensions, UniqueKeepsFirstOccurrencesInOrder) {
    struct Case {
        IntList in, out;
    };
    // {3, 1} must come back unchanged, which shows that duplicates are dropped without sorting the
    // list.
    for (const Case& c :
         std::vector<Case>{{{1, 2, 1, 3, 2}, {1, 2, 3}}, {{}, {}}, {{4, 4, 4}, {4}}, {{3, 1}, {3, 1}}})
        EXPECT_EQ(ListExtensions::Unique(c.in), c.out);
    EXPECT_EQ(ListExtensions::Unique(std::vector<std::string>{"b", "a", "b"}),
              (std::vector<std::string>{"b", "a"}));
}

}  // namespace
