// The command line: every option and its value, usage errors named in one line, and the
// interval of the hash lines.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
CommandLineResult Parse(std::vector<const char*> args, CommandLine& line, std::string& error) {
    args.insert(args.begin(), "Corvelane");
    return ParseCommandLine(int(args.size()), args.data(), line, error);
}

TEST(CommandLine, OptionsAndTheirValues) {
    const struct {
        std::vector<const char*> args;
        std::string record, replay;
        bool headless;
        std::uint32_t hashEvery, interval;
    } cases[] = {
        {{}, "", "", false, 0, 0},
        {{"--record", "a.crv"}, "a.crv", "", false, 0, 1000},
        {{"--replay", "b.crv", "--headless"}, "", "b.crv", true, 0, 1000},
        {{"--headless", "--replay", "b.crv", "--hash-every", "1"}, "", "b.crv", true, 1, 1},
        {{"--hash-every", "4294967295"}, "", "", false, 4294967295u, 4294967295u},
        {{"--record", "-"}, "-", "", false, 0, 1000},  // a file name may start with one dash
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        ASSERT_EQ(Parse(c.args, line, error), CommandLineResult::Run) << error;
        EXPECT_EQ(line.record, c.record);
        EXPECT_EQ(line.replay, c.replay);
        EXPECT_EQ(line.headless, c.headless);
        EXPECT_EQ(line.hashEvery, c.hashEvery);
        EXPECT_EQ(HashLineInterval(line), c.interval);
    }
}

TEST(CommandLine, UsageErrorsNameTheOptionInOneLine) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--recrod", "a.crv"}, "unknown option --recrod"},
        {{"replay.crv"}, "unexpected argument 'replay.crv'"},
        {{"--record"}, "--record needs a value: --record FILE"},
        {{"--record", "--headless"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--hash-every", "0"}, "--hash-every needs a whole number from 1 to 4294967295, not '0'"},
        {{"--hash-every", "-5"}, "not '-5'"},
        {{"--hash-every", "+5"}, "not '+5'"},
        {{"--hash-every", "10x"}, "not '10x'"},
        {{"--hash-every", "4294967296"}, "not '4294967296'"},
        {{"--record", "a.crv", "--replay", "b.crv"}, "--record and --replay cannot be used together"},
        {{"--headless"}, "--headless needs --replay FILE"},
        {{"--headless", "--record", "a.crv"}, "--headless needs --replay FILE"},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_EQ(Parse(c.args, line, error), CommandLineResult::Wrong) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.rfind("Corvelane: ", 0), 0u) << error;
        EXPECT_NE(error.find("Corvelane --help"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    CommandLine line;
    std::string error;
    EXPECT_EQ(Parse({"--record", "a.crv", "--help"}, line, error), CommandLineResult::Help);
    for (const char* option : {"--record FILE", "--replay FILE", "--headless", "--hash-every N", "--help"})
        EXPECT_NE(Usage().find(option), std::string::npos) << option;
}
}  // namespace
