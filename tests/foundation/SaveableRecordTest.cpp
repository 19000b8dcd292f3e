/*
 * Checks how a record struct becomes JSON and comes back through a save module. A test changes the
 * record, takes its text with GetData and feeds text to SetData, then compares the values, the
 * count of loads and the captured log lines. Unreadable input must leave defaults behind and say
 * so in the log, while missing or unknown members stay silent.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/molvane/save/SaveableRecord.h"

namespace recordtest {

enum class Mood { Calm = 0, Busy = 1 };

struct Inner {
    int count = 1;
    std::string name = "box";
};
// The expected text in the tests follows the order of this list, so reordering the names changes
// what is written.
MOLVANE_SAVE_RECORD(Inner, count, name)

struct Record {
    bool enabled = true;
    int stage = 1;
    int64_t coins = 200;
    float volume = 1.0f;
    std::string title = "Player";
    Mood mood = Mood::Calm;
    std::vector<int> ids;
    std::map<std::string, int> counts;
    std::vector<Inner> inner;
};
MOLVANE_SAVE_RECORD(Record, enabled, stage, coins, volume, title, mood, ids, counts, inner)

class Module : public molvane::SaveableRecord<Record> {
public:
    Module() : SaveableRecord("Module") {}
    Record& Data() { return _saveData; }
    void Change() { MarkDataChanged(); }
    // Counts the OnDataLoaded calls, so a test can see that the hook also runs when there was
    // nothing to read.
    int loads = 0;

protected:
    void OnDataLoaded() override { ++loads; }
};

}  // namespace recordtest

// A specialization must be declared before anything instantiates the template for Mood, so it
// stands ahead of the tests. Values outside this table are refused on reading, as the case with
// mood 7 shows.
template <>
struct molvane::EnumTraits<recordtest::Mood> {
    static constexpr std::array<molvane::EnumMember<recordtest::Mood>, 2> members{
        {{recordtest::Mood::Calm, "Calm"}, {recordtest::Mood::Busy, "Busy"}}};
};

namespace {

using recordtest::Module;
using recordtest::Record;

TEST(SaveableRecordTest, WritesMembersInDeclarationOrderAndReadsThemBack) {
    Module m;
    m.Data().stage = 7;
    m.Data().mood = recordtest::Mood::Busy;
    m.Data().ids = {3, 4};
    m.Data().counts["Freeze"] = 2;
    m.Data().inner.push_back({5, "jar"});
    const std::string text = m.GetData().dump();
    EXPECT_EQ(text,
              R"({"enabled":true,"stage":7,"coins":200,"volume":1.0,"title":"Player","mood":1,"ids":[3,4],)"
              R"("counts":{"Freeze":2},"inner":[{"count":5,"name":"jar"}]})");
    Module back;
    back.SetData(text);
    // Comparing the two dumps covers each member at once without an equality operator on Record.
    EXPECT_EQ(back.GetData().dump(), text);
    EXPECT_EQ(back.loads, 1);
}

// What is written can always be read back: a float that is not finite has no JSON form.
TEST(SaveableRecordTest, ANonFiniteFloatIsWrittenAsItsDefault) {
    for (float volume : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()}) {
        Module m;
        m.Data().volume = volume;
        m.Data().stage = 4;
        const std::string text = m.GetData().dump();
        // The neighbouring members are part of the searched text, so this also shows that stage
        // keeps its 4 while only volume falls back to 1.0.
        EXPECT_NE(text.find(R"("stage":4,"coins":200,"volume":1.0,)"), std::string::npos) << text;
        engine::LogCapture log;
        Module back;
        back.SetData(text);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(back.Data().volume, 1.0f);
    }
}

TEST(SaveableRecordTest, MissingAndUnknownMembersKeepDefaultsSilently) {
    engine::LogCapture log;
    Module m;
    m.SetData(R"({"stage":3,"somethingNew":[1,2,3]})");
    EXPECT_EQ(m.Data().stage, 3);
    EXPECT_EQ(m.Data().coins, 200);
    EXPECT_EQ(m.Data().title, "Player");
    EXPECT_TRUE(log.Lines().empty());
}

struct BadMember {
    const char* text;
    const char* field;
};

class SaveableRecordBadMemberTest : public ::testing::TestWithParam<BadMember> {};

TEST_P(SaveableRecordBadMemberTest, KeepsTheDefaultOfThatMemberOnlyAndNamesIt) {
    engine::LogCapture log;
    Module m;
    m.SetData(GetParam().text);
    const Record defaults;
    // Each case holds a single bad member and nothing else, so the whole record must equal an
    // untouched one.
    EXPECT_EQ(m.GetData().dump(), molvane::RecordToJson(defaults).dump());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("[Module]"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(GetParam().field), std::string::npos) << log.Lines()[0].text;
}

// The numbers sit just outside their types: 4294967296 is 2^32, too big for a 32-bit int;
// 18446744073709551615 is 2^64 - 1 and 9223372036854775808.0 is 2^63, both above the int64_t
// maximum of 2^63 - 1; 1e39 exceeds the float maximum of about 3.4e38. The string "3" is not
// converted to a number either.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveableRecordBadMemberTest,
    ::testing::Values(BadMember{R"({"enabled":1})", "enabled"}, BadMember{R"({"stage":"3"})", "stage"},
                      BadMember{R"({"stage":4294967296})", "stage"}, BadMember{R"({"stage":2.5})", "stage"},
                      BadMember{R"({"coins":18446744073709551615})", "coins"},
                      BadMember{R"({"coins":9223372036854775808.0})", "coins"},
                      BadMember{R"({"volume":1e39})", "volume"}, BadMember{R"({"mood":7})", "mood"},
                      BadMember{R"({"title":5})", "title"}, BadMember{R"({"ids":{"a":1}})", "ids"},
                      BadMember{R"({"counts":[1]})", "counts"},
                      // A list element that is no record refuses the list, not just the element.
                      BadMember{R"({"inner":[{"count":2},5]})", "inner"}));

TEST(SaveableRecordTest, ABadMemberOfANestedRecordKeepsOnlyThatMembersDefault) {
    engine::LogCapture log;
    Module m;
    // The element is still an object, so the list is kept and only count falls back to 1, unlike
    // the list above that holds a bare 5.
    m.SetData(R"({"inner":[{"count":"x","name":"jar"}]})");
    ASSERT_EQ(m.Data().inner.size(), 1u);
    EXPECT_EQ(m.Data().inner[0].count, 1);
    EXPECT_EQ(m.Data().inner[0].name, "jar");
    EXPECT_EQ(log.Count("count"), 1);
}

TEST(SaveableRecordTest, TextThatIsNotAnObjectGivesTheDefaultsAndOneLine) {
    // An object needs a key before any nested value, so this run of braces is not valid JSON,
    // however well it balances.
    const std::string deep = std::string(100000, '{') + std::string(100000, '}');
    for (const std::string& text : {std::string("not json"), std::string("[1,2]"), std::string("42"),
                                    std::string("{\"stage\":"), "{\"stage\":" + deep + "}"}) {
        engine::LogCapture log;
        Module m;
        // A value other than the default shows that a failed read resets the record instead of
        // leaving the old state in place.
        m.Data().stage = 9;
        m.SetData(text);
        EXPECT_EQ(m.Data().stage, 1) << text.substr(0, 20);
        EXPECT_EQ(log.Count("[Module] The saved record could not be read; using the defaults"), 1)
            << text.substr(0, 20);
    }
}

TEST(SaveableRecordTest, EmptyTextMeansNothingSavedYet) {
    engine::LogCapture log;
    Module m;
    m.Data().stage = 9;
    // Empty text also resets stage from 9 to 1, but without a log line, and the loaded hook still
    // runs.
    m.SetData("");
    EXPECT_EQ(m.Data().stage, 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(m.loads, 1);
}

TEST(SaveableRecordTest, ChangedFlagIsSetByTheModuleAndClearedBySaving) {
    Module m;
    EXPECT_FALSE(m.DataChanged());
    m.Change();
    EXPECT_TRUE(m.DataChanged());
    m.SetDataChanged(false);
    EXPECT_FALSE(m.DataChanged());
    EXPECT_EQ(m.SaveKey(), "Module");
}

}  // namespace
