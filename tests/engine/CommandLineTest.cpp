#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

using engine::CommandLine;
using engine::CommandLineResult;

namespace {

CommandLine::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

const CommandLine::Environment kHome = Env({{"HOME", "/home/ana"}});

struct BadCase {
    std::vector<std::string> args;
    std::string fragment;  // the message names what is wrong
};

class CommandLineBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBadTest, RefusesWithAMessage) {
    CommandLineResult r = CommandLine::Parse(GetParam().args, kHome);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().fragment), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineBadTest,
    testing::Values(BadCase{{"--fullscreen"}, "unknown option '--fullscreen'"},
                    BadCase{{"-h"}, "unexpected argument '-h'"}, BadCase{{"level3"}, "unexpected argument"},
                    BadCase{{"--seed"}, "'--seed' needs a value"}, BadCase{{"--seed", "-1"}, "--seed"},
                    BadCase{{"--seed", "4294967296"}, "--seed"}, BadCase{{"--seed", "12ab"}, "'12ab'"},
                    BadCase{{"--frames", "0"}, "--frames"}, BadCase{{"--frames", "2.5"}, "--frames"},
                    BadCase{{"--seconds", "0"}, "--seconds"}, BadCase{{"--seconds", "nan"}, "--seconds"},
                    BadCase{{"--seconds", "inf"}, "--seconds"},
                    BadCase{{"--frames", "10", "--seconds", "1"}, "together"},
                    BadCase{{"--clock", "2024-02-30T10:00:00"}, "--clock"},
                    BadCase{{"--clock", "2024-01-01 10:00:00"}, "--clock"},
                    BadCase{{"--clock", "2024-01-01T24:00:00"}, "--clock"},
                    BadCase{{"--data-dir", ""}, "--data-dir"}, BadCase{{"--data-dir="}, "--data-dir"},
                    BadCase{{"--script"}, "needs a value"}, BadCase{{"--headless=yes"}, "takes no value"},
                    BadCase{{"--headless", "--headless"}, "given twice"},
                    BadCase{{"--seed", "1", "--seed", "2"}, "given twice"}));

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult r = CommandLine::Parse(
        {"--headless", "--data-dir", "/tmp/sw", "--seed=42", "--clock", "2024-12-24T18:30:05",
         "--development", "--script", "play.txt", "--frames", "120"},
        kHome);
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
    EXPECT_FALSE(o.seconds);
}

TEST(CommandLineTest, NoArgumentsOpensTheWindowWithDefaults) {
    CommandLineResult r = CommandLine::Parse({}, kHome);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.clock);
    EXPECT_EQ(r.options.dataDir, "/home/ana/.local/share/shelfwise");
}

TEST(CommandLineTest, SeedAndSecondsAtTheirLimits) {
    CommandLineResult r = CommandLine::Parse({"--seed", "4294967295", "--seconds", "0.5"}, kHome);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 0.5);
}

TEST(CommandLineTest, DataFolderFollowsXdgWhenAbsolute) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data/xdg"}, {"HOME", "/home/ana"}}, "/data/xdg/shelfwise"},
        {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/shelfwise"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/shelfwise"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLine::DefaultDataDir(Env(c.env)), c.expected);
}

TEST(CommandLineTest, WithoutAnyDataFolderOnlyAnExplicitOneServes) {
    EXPECT_FALSE(CommandLine::Parse({"--headless"}, Env({})).ok());
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/x"}, Env({})).ok());
    EXPECT_TRUE(CommandLine::Parse({"--help"}, Env({})).ok());
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--data-dir", "--seed", "--clock", "--development", "--script",
                               "--frames", "--seconds", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(CommandLine::kUsageExitCode, 2);
}

}  // namespace
