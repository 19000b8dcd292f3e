/*
 * Checks the list helpers: shuffling, random picks, swapping, and the tests for null, empty and
 * out-of-range. The random checks seed engine::Random first, so each run draws the same sequence
 * and a failure can be repeated. Failed picks and swaps are expected to throw std::out_of_range,
 * and a failed swap must leave the list as it was.
 */
#include "foundation/molvane/IListExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

using molvane::IListExtension;
using IntList = std::vector<int>;

TEST(IListExtension, ShuffleReachesEveryPermutationOfThree) {
    std::set<IntList> seen;
    // Each seed gives one shuffle, and the loop ends early once the 3! = 6 orders have been seen;
    // 200 seeds bound it if one can't be reached.
    for (uint32_t seed = 0; seed < 200 && seen.size() < 6; ++seed) {
        engine::Random::InitState(seed);
        IntList list{1, 2, 3};
        IListExtension::Shuffle(list);
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// A biased shuffle (drawing j from the whole list each time) favours some orders by a quarter; with
// a fixed seed the counts of a fair one stay near 1000 each.
TEST(IListExtension, ShuffleIsUniformOverThePermutations) {
    engine::Random::InitState(12345);
    std::map<IntList, int> counts;
    for (int i = 0; i < 6000; ++i) {
        IntList list{1, 2, 3};
        IListExtension::Shuffle(list);
        counts[list]++;
    }
    // An order that never came up has no entry in the map, so the loop below would pass over it;
    // the size check catches that.
    ASSERT_EQ(counts.size(), 6u);
    // A fair shuffle expects 6000 / 6 = 1000 with a standard deviation of about 29. Drawing from
    // the whole list each time would give expected counts of about 889 or 1111, both outside the
    // margin of 80.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 80);
}

TEST(IListExtension, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
    engine::Random::InitState(3);
    IntList empty;
    IListExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    IntList one{7};
    IListExtension::Shuffle(one);
    EXPECT_EQ(one, IntList{7});

    // Holds 1 twice, so comparing the sorted lists also notices a duplicate that was lost or
    // overwritten.
    IntList many{5, 1, 4, 1, 3, 9, 2};
    IntList shuffled = many;
    IListExtension::Shuffle(shuffled);
    std::sort(many.begin(), many.end());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST(IListExtension, RandomItemDrawsEveryIndex) {
    engine::Random::InitState(8);
    const IntList list{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(IListExtension::RandomItem(list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(IListExtension, RemoveRandomRemovesExactlyTheReturnedElement) {
    engine::Random::InitState(21);
    // The elements must be distinct: the check that the returned item no longer occurs would fail
    // if an equal one stayed behind.
    IntList list{1, 2, 3, 4};
    std::set<int> taken;
    while (!list.empty()) {
        const size_t before = list.size();
        const int item = IListExtension::RemoveRandom(list);
        EXPECT_EQ(list.size(), before - 1);
        EXPECT_EQ(std::count(list.begin(), list.end(), item), 0);
        taken.insert(item);
    }
    EXPECT_EQ(taken, (std::set<int>{1, 2, 3, 4}));
}

TEST(IListExtension, RandomPicksOnAnEmptyListThrowOutOfRange) {
    IntList empty;
    try {
        IListExtension::RandomItem(empty);
        // Reached only if the call returned without throwing. The catch then compares the message
        // as well as the type, which EXPECT_THROW alone wouldn't do.
        FAIL() << "RandomItem of an empty list must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        IListExtension::RemoveRandom(empty);
        FAIL() << "RemoveRandom of an empty list must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
}

TEST(IListExtension, SwapExchangesTwoElements) {
    struct Case {
        int i, j;
        std::vector<std::string> expected;
    };
    // Covers both orders of the indices and an index swapped with itself, which has to leave the
    // list unchanged.
    const std::vector<Case> cases = {
        {0, 2, {"c", "b", "a"}},
        {2, 0, {"c", "b", "a"}},
        {1, 1, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list{"a", "b", "c"};
        IListExtension::Swap(list, c.i, c.j);
        EXPECT_EQ(list, c.expected) << c.i << "," << c.j;
    }
    std::vector<std::string> list{"a"};
    // At -O3, GCC 12 inlines Swap with the constant index 1 into this one-element list and warns
    // about the exchange that the bounds check right before it never lets run.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    EXPECT_THROW(IListExtension::Swap(list, 0, 1), std::out_of_range);
    // The index is signed, so a check against the upper bound alone isn't enough.
    EXPECT_THROW(IListExtension::Swap(list, -1, 0), std::out_of_range);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    EXPECT_EQ(list, std::vector<std::string>{"a"});
}

TEST(IListExtension, EmptinessAndIndexTests) {
    const IntList none;
    const IntList three{1, 2, 3};
    // The element type is spelled out because it can't be deduced from nullptr.
    EXPECT_TRUE(IListExtension::IsNullOrEmpty<int>(nullptr));
    EXPECT_TRUE(IListExtension::IsNullOrEmpty(&none));
    EXPECT_FALSE(IListExtension::IsNullOrEmpty(&three));
    EXPECT_TRUE(IListExtension::IsNull<int>(nullptr));
    // IsNull looks at the pointer and not at the contents, so an existing empty list isn't null.
    EXPECT_FALSE(IListExtension::IsNull(&none));
    EXPECT_TRUE(IListExtension::IsEmpty(none));
    EXPECT_FALSE(IListExtension::IsEmpty(three));

    struct Case {
        int index;
        bool outside;
    };
    // The cases sit on both sides of each bound: with three elements, 0 and 2 are the outermost
    // valid indices, and -1 and 3 are the first outside.
    for (const Case& c : {Case{-1, true}, Case{0, false}, Case{2, false}, Case{3, true}})
        EXPECT_EQ(IListExtension::IsIndexOutOfList(three, c.index), c.outside) << c.index;
    EXPECT_TRUE(IListExtension::IsIndexOutOfList(none, 0));
}

}  // namespace
