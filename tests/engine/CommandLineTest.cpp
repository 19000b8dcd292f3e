/*
 * Checks how argument lists become options, or an error message, for a game called "shelfwise".
 * Parse gets three inputs: the arguments, a lookup function for environment variables and the
 * rules of the program. Because the environment is passed in, the tests never depend on the
 * variables of the machine they run on. A table of bad command lines runs through one
 * parameterized test, and the remaining tests cover accepted values, the default data folder, the
 * help text and the difference between development and release builds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

using engine::CommandLine;
using engine::CommandLineResult;
using engine::CommandLineRules;

namespace {

// Stands in for the process environment. The lambda holds its own copy of the map, so it outlives
// the argument. An unset name gives nullopt, which is distinct from a variable set to an empty
// string.
CommandLine::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

const CommandLine::Environment kHome = Env({{"HOME", "/home/ana"}});

// The program name ends up in the default data folder and in the usage text; the flag decides
// whether --development is accepted.
CommandLineRules Rules(bool developmentBuild) {
    CommandLineRules rules;
    rules.program = "shelfwise";
    rules.developmentBuild = developmentBuild;
    return rules;
}
const CommandLineRules kGame = Rules(true);

struct BadCase {
    std::vector<std::string> args;
    std::string fragment;  // the message names what is wrong
};

class CommandLineBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBadTest, RefusesWithAMessage) {
    CommandLineResult r = CommandLine::Parse(GetParam().args, kHome, kGame);
    ASSERT_FALSE(r.ok());
    // Matching a fragment pins down which option or value is blamed while leaving the rest of the
    // wording free.
    EXPECT_NE(r.error.find(GetParam().fragment), std::string::npos) << r.error;
}

// Many rows sit one step past a limit: 4294967296 is 2^32, 9223372036854775808 is 2^63, and
// 5184001 is one more than 86400 s × 60 frames. Values too big for their type must be reported as
// too large, not wrapped round; 1e400 overflows even a double. A huge negative seed is instead
// told to be a whole number. An empty data folder is refused in both spellings, with a blank or
// after the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineBadTest,
    testing::Values(BadCase{{"--fullscreen"}, "unknown option '--fullscreen'"},
                    BadCase{{"-x"}, "unexpected argument '-x'"}, BadCase{{"level3"}, "unexpected argument"},
                    BadCase{{"--seed"}, "'--seed' needs a value"}, BadCase{{"--seed", "-1"}, "--seed"},
                    BadCase{{"--seed", "4294967296"}, "--seed 4294967296 is too large"},
                    BadCase{{"--seed", "99999999999999999999999"}, "is too large (at most 4294967295)"},
                    BadCase{{"--seed", "-99999999999999999999999"}, "needs a whole number"},
                    BadCase{{"--seed", "12ab"}, "'12ab'"},
                    BadCase{{"--frames", "9223372036854775808"}, "--frames 9223372036854775808 is too large"},
                    BadCase{{"--frames", "5184001"}, "is too large (at most 5184000"},
                    BadCase{{"--seconds", "86401"}, "--seconds 86401 is too large"},
                    BadCase{{"--seconds", "1e300"}, "is too large"},
                    BadCase{{"--seconds", "1e400"}, "is too large"}, BadCase{{"--frames", "0"}, "--frames"},
                    BadCase{{"--frames", "2.5"}, "--frames"}, BadCase{{"--seconds", "0"}, "--seconds"},
                    BadCase{{"--seconds", "nan"}, "--seconds"}, BadCase{{"--seconds", "inf"}, "--seconds"},
                    BadCase{{"--frames", "10", "--seconds", "1"}, "together"},
                    BadCase{{"--clock", "2024-02-30T10:00:00"}, "--clock"},
                    BadCase{{"--clock", "2024-01-01 10:00:00"}, "--clock"},
                    BadCase{{"--clock", "2024-01-01T24:00:00"}, "--clock"},
                    BadCase{{"--data-dir", ""}, "--data-dir"}, BadCase{{"--data-dir="}, "--data-dir"},
                    BadCase{{"--script"}, "needs a value"}, BadCase{{"--headless=yes"}, "takes no value"},
                    BadCase{{"--headless", "--headless"}, "given twice"},
                    BadCase{{"--seed", "1", "--seed", "2"}, "given twice"}));

// Mixes both spellings of a value, "--seed=42" and "--seed 42" style. --development passes because
// kGame is a development build.
TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult r = CommandLine::Parse(
        {"--headless", "--data-dir", "/tmp/sw", "--seed=42", "--clock", "2024-12-24T18:30:05",
         "--development", "--script", "play.txt", "--frames", "120"},
        kHome, kGame);
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.development);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.dataDir, "/tmp/sw");
    EXPECT_EQ(o.seed, 42u);
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->ToString(), "2024-12-24T18:30:05");
    EXPECT_EQ(o.clock->Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(o.script, "play.txt");
    EXPECT_EQ(o.frames, 120);
    // Stays unset, since --frames and --seconds exclude each other.
    EXPECT_FALSE(o.seconds);
}

TEST(CommandLineTest, NoArgumentsOpensTheWindowWithDefaults) {
    CommandLineResult r = CommandLine::Parse({}, kHome, kGame);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.clock);
    // kHome has no XDG_DATA_HOME, so the folder is built from HOME.
    EXPECT_EQ(r.options.dataDir, "/home/ana/.local/share/shelfwise");
}

// These are the largest accepted values; the table of bad cases holds their neighbours one step
// above.
TEST(CommandLineTest, SeedAndSecondsAtTheirLimits) {
    CommandLineResult r = CommandLine::Parse({"--seed", "4294967295", "--seconds", "0.5"}, kHome, kGame);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 0.5);
    r = CommandLine::Parse({"--seconds", "86400", "--headless"}, kHome, kGame);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_DOUBLE_EQ(*r.options.seconds, 86400);
    r = CommandLine::Parse({"--frames", "5184000"}, kHome, kGame);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.frames, 5184000);
}

TEST(CommandLineTest, DataFolderFollowsXdgWhenAbsolute) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. A relative or empty one is ignored as if it were
    // unset, and with neither variable the result is an empty string.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data/xdg"}, {"HOME", "/home/ana"}}, "/data/xdg/shelfwise"},
        {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/shelfwise"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/shelfwise"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLine::DefaultDataDir("shelfwise", Env(c.env)), c.expected);
}

// With no HOME there is no default folder, so Parse fails unless --data-dir is given. Help is
// exempt, because it must work even where the game could not start.
TEST(CommandLineTest, WithoutAnyDataFolderOnlyAnExplicitOneServes) {
    EXPECT_FALSE(CommandLine::Parse({"--headless"}, Env({}), kGame).ok());
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/x"}, Env({}), kGame).ok());
    EXPECT_TRUE(CommandLine::Parse({"--help"}, Env({}), kGame).ok());
}

// Asking for help is a successful parse, also when it follows other options; the caller has to
// look at the help flag before it starts anything.
TEST(CommandLineTest, ShortHelpShowsTheHelp) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-h"}, {"--help"}, {"--headless", "-h"}}) {
        CommandLineResult r = CommandLine::Parse(args, kHome, kGame);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.help);
    }
    EXPECT_NE(CommandLine::Usage(kGame).find("-h, --help"), std::string::npos);
}

TEST(CommandLineTest, DevelopmentIsAPropertyOfTheBuild) {
    struct Case {
        bool developmentBuild;
        bool accepted;
        const char* usage;  // what the help says of the option
    };
    const Case cases[] = {{true, true, "development build behaviour"},
                          {false, false, "(development builds only)"}};
    for (const Case& c : cases) {
        CommandLineResult r =
            CommandLine::Parse({"--headless", "--development"}, kHome, Rules(c.developmentBuild));
        EXPECT_EQ(r.ok(), c.accepted) << r.error;
        // A refused option must not leave its flag set in the returned options.
        EXPECT_EQ(r.options.development, c.accepted);
        if (!c.accepted) {
            EXPECT_NE(r.error.find("only in a development build"), std::string::npos) << r.error;
        }
        EXPECT_NE(CommandLine::Usage(Rules(c.developmentBuild)).find(c.usage), std::string::npos);
        // Without the option both builds run.
        EXPECT_TRUE(CommandLine::Parse({"--headless"}, kHome, Rules(c.developmentBuild)).ok());
    }
#ifdef NDEBUG
    // kIsDevelopmentBuild follows NDEBUG, so the expected value depends on how the tests
    // themselves were built.
    EXPECT_FALSE(engine::kIsDevelopmentBuild);
#else
    EXPECT_TRUE(engine::kIsDevelopmentBuild) << "the test build is a development build";
#endif
}

TEST(CommandLineTest, UsageNamesEveryOptionAndTheProgram) {
    std::string usage = CommandLine::Usage(kGame);
    for (const char* option : {"--headless", "--data-dir", "--seed", "--clock", "--development", "--script",
                               "--frames", "--seconds", "--help", "Usage: shelfwise", "share/shelfwise"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(CommandLine::kUsageExitCode, 2);
}

}  // namespace
