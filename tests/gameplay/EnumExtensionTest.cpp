/*
 * Checks that HasFlag is true only if all bits of the flag are set in the value, and that a flag
 * of another enumeration type is refused with an exception.
 */
#include "gameplay/core/EnumExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

enum class Bits : int { None = 0, One = 1, Two = 2, Four = 4, Six = 6, All = -1 };
enum class Other { Four = 4 };
// Uses the top bit of 64, which would be lost if the values were compared as 32-bit integers.
enum Wide : uint64_t { Low = 1, High = 1ull << 63 };

TEST(EnumExtension, HasFlagNeedsEveryBitOfTheFlag) {
    struct Case {
        int self, flag;
        bool expected;
    };
    // Part of a flag is not enough: 5 (101) and 6 (110) share only the bit 4. The value -1 has all
    // bits set, so it contains 6, but 6 does not contain it.
    for (const Case& c : std::vector<Case>{{5, 4, true},
                                           {5, 6, false},
                                           {5, 0, true},  // a zero flag is always contained
                                           {0, 0, true},
                                           {0, 1, false},
                                           {6, 6, true},
                                           {-1, 6, true},
                                           {6, -1, false}})
        EXPECT_EQ(EnumExtension::HasFlag(static_cast<Bits>(c.self), static_cast<Bits>(c.flag)), c.expected)
            << c.self << " has " << c.flag;
    EXPECT_TRUE(EnumExtension::HasFlag(static_cast<Wide>(Low | High), High));
    EXPECT_FALSE(EnumExtension::HasFlag(Low, High));
}

TEST(EnumExtension, FlagOfAnotherEnumerationFails) {
    try {
        // By its bits alone, 6 contains 4; the call must still fail, because the types differ.
        EnumExtension::HasFlag(Bits::Six, Other::Four);
        FAIL() << "a flag of another enumeration must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "flag の型が、現在のインスタンスの型と異なっています。");
    }
}

}  // namespace
