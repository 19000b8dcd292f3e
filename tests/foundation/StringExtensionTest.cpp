/*
 * Pins how one text is compared with another under each match type: whole or partial, with or
 * without regard to case. A table drives the four known types, and two short tests cover the
 * default argument and a value outside the enum.
 */
#include "foundation/molvane/StringExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using molvane::EStringMatchType;
using molvane::StringExtension;

struct MatchCase {
    std::string self;
    std::string compared;
    EStringMatchType type;
    bool expected;
};

TEST(StringExtension, IsMatchWithFollowsItsMatchType) {
    // Contains asks whether self holds compared, not the reverse: "Shelf" does not contain
    // "ShelfUnit", while an empty compared is found in "Shelf". The last row changes only the
    // ASCII C; the two bytes of the accented letter are the same on both sides.
    const std::vector<MatchCase> cases = {
        {"Shelf", "Shelf", EStringMatchType::Exactly, true},
        {"Shelf", "shelf", EStringMatchType::Exactly, false},
        {"Shelf", "Shel", EStringMatchType::Exactly, false},
        {"Shelf", "sHELF", EStringMatchType::Exactly_IgnoreCase, true},
        {"Shelf", "shelves", EStringMatchType::Exactly_IgnoreCase, false},
        {"Shelf", "Shel", EStringMatchType::Exactly_IgnoreCase, false},
        {"ShelfUnit", "fUn", EStringMatchType::Contains, true},
        {"ShelfUnit", "fun", EStringMatchType::Contains, false},
        {"Shelf", "ShelfUnit", EStringMatchType::Contains, false},
        {"Shelf", "", EStringMatchType::Contains, true},
        {"ShelfUnit", "FUN", EStringMatchType::Contains_IgnoreCase, true},
        {"ShelfUnit", "unitx", EStringMatchType::Contains_IgnoreCase, false},
        {"", "", EStringMatchType::Exactly, true},
        {"Caf\xC3\xA9", "caf\xC3\xA9", EStringMatchType::Exactly_IgnoreCase, true},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(StringExtension::IsMatchWith(c.self, c.compared, c.type), c.expected)
            << "'" << c.self << "' vs '" << c.compared << "' type " << static_cast<int>(c.type);
    }
}

TEST(StringExtension, DefaultMatchTypeIsExactly) {
    EXPECT_TRUE(StringExtension::IsMatchWith("Box", "Box"));
    EXPECT_FALSE(StringExtension::IsMatchWith("Box", "box"));
}

TEST(StringExtension, UnknownMatchTypeMatchesNothing) {
    // The texts are equal, so only the unknown type can make this false.
    EXPECT_FALSE(StringExtension::IsMatchWith("Box", "Box", static_cast<EStringMatchType>(9)));
}

}  // namespace
