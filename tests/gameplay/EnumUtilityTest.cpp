/*
 * Checks the lookups between an enumeration's values, names and numbers, using a small enumeration
 * whose members are listed in a traits table. Names must match exactly, while numbers are accepted
 * whether or not a member has them.
 */
#include "gameplay/core/EnumUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The members are deliberately not declared in value order, so that a walk in value order (0, 2,
// 3) can be told from one in declaration order.
enum class Tab : int8_t { Shop = 2, Home = 0, Skins = 3 };

}  // namespace

// A specialization cannot be written inside the unnamed namespace, so that namespace is closed
// around it. It must also come before the first use of EnumUtility with Tab.
template <>
struct molvane::EnumTraits<Tab> {
    static constexpr std::array<molvane::EnumMember<Tab>, 3> members{{
        {Tab::Shop, "Shop"},
        {Tab::Home, "Home"},
        {Tab::Skins, "Skins"},
    }};
};

namespace {

TEST(EnumUtility, MembersByNameAndCount) {
    EXPECT_TRUE(EnumUtility<Tab>::ContainsKey("Shop"));
    EXPECT_FALSE(EnumUtility<Tab>::ContainsKey("shop"));
    EXPECT_FALSE(EnumUtility<Tab>::ContainsKey("2"));
    EXPECT_EQ(EnumUtility<Tab>::GetTypeNum(), 3);
}

TEST(EnumUtility, ExcuteActionInAllValueWalksInValueOrder) {
    std::vector<Tab> seen;
    EnumUtility<Tab>::ExcuteActionInAllValue([&](Tab t) { seen.push_back(t); });
    EXPECT_EQ(seen, (std::vector<Tab>{Tab::Home, Tab::Shop, Tab::Skins}));
}

TEST(EnumUtility, KeyToTypeReadsNamesAndNumbers) {
    struct Case {
        std::string key;
        Tab expected;
    };
    for (const Case& c : std::vector<Case>{{"Skins", Tab::Skins},
                                           {"Home", Tab::Home},
                                           {"2", Tab::Shop},
                                           {"+3", Tab::Skins},
                                           {"9", static_cast<Tab>(9)},  // a number need not be a member
                                           {"-4", static_cast<Tab>(-4)}})
        EXPECT_EQ(EnumUtility<Tab>::KeyToType(c.key), c.expected) << c.key;
}

TEST(EnumUtility, KeyToTypeRefusesOtherTexts) {
    // Wrong case, a trailing space, trailing letters, a lone sign and a double sign all fail, and
    // so does the empty text.
    for (const char* key : {"skins", "", "Shop ", "2x", "+", "--1"})
        EXPECT_THROW(EnumUtility<Tab>::KeyToType(key), std::invalid_argument) << "'" << key << "'";
    // A well-formed number that does not fit is a different error: int8_t ends at 127.
    EXPECT_THROW(EnumUtility<Tab>::KeyToType("300"), std::out_of_range) << "beyond an 8-bit enumeration";
}

TEST(EnumUtility, NoToTypeKeepsAnyNumber) {
    EXPECT_EQ(EnumUtility<Tab>::NoToType(3), Tab::Skins);
    // 17 belongs to no member but survives the conversion unchanged.
    EXPECT_EQ(static_cast<int>(EnumUtility<Tab>::NoToType(17)), 17);
}

}  // namespace
