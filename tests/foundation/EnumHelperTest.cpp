/*
 * Checks that an enum with an EnumTraits member table converts between values and names and lists
 * its members in value order, whatever order the table gives.
 */
#include "foundation/molvane/EnumHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Listed out of value order on purpose, with a negative value.
enum class Fruit { Pear = 2, Apple = 0, Plum = 7, Rotten = -1 };

}  // namespace

// An explicit specialization has to be declared in a namespace that encloses molvane, so it stands
// between the two unnamed namespaces and not inside one.
template <>
struct molvane::EnumTraits<Fruit> {
    static constexpr std::array<molvane::EnumMember<Fruit>, 4> members{{
        {Fruit::Pear, "Pear"},
        {Fruit::Apple, "Apple"},
        {Fruit::Plum, "Plum"},
        {Fruit::Rotten, "Rotten"},
    }};
};

namespace {

using molvane::EnumHelper;

// The value order reads the bits as unsigned, so a negative value comes last.
TEST(EnumHelper, ConvertsInValueOrder) {
    EXPECT_EQ(EnumHelper<Fruit>::ConvertToListInt(), (std::vector<int32_t>{0, 2, 7, -1}));
    EXPECT_EQ(EnumHelper<Fruit>::ConvertToDictionaryKeyInt(),
              (std::vector<std::pair<int32_t, std::string>>{
                  {0, "Apple"}, {2, "Pear"}, {7, "Plum"}, {-1, "Rotten"}}));
    EXPECT_EQ(EnumHelper<Fruit>::ConvertToDictionaryKeyString(),
              (std::vector<std::pair<std::string, int32_t>>{
                  {"Apple", 0}, {"Pear", 2}, {"Plum", 7}, {"Rotten", -1}}));
}

TEST(EnumTraits, NamesAndValuesConvertBothWays) {
    EXPECT_EQ(molvane::EnumName(Fruit::Plum), "Plum");
    // 5 lies in the gap between Pear (2) and Plum (7), so the cast gives a legal value without a
    // table entry, and no name comes back.
    EXPECT_FALSE(molvane::EnumName(static_cast<Fruit>(5)).has_value());
    EXPECT_EQ(molvane::EnumFromName<Fruit>("Pear"), Fruit::Pear);
    EXPECT_FALSE(molvane::EnumFromName<Fruit>("pear").has_value()) << "names match exactly";
    static_assert(molvane::ReflectedEnum<Fruit>);
    enum class Unlisted { A };
    static_assert(!molvane::ReflectedEnum<Unlisted>);
}

}  // namespace
