// The command line: every option and its value, usage errors named in one line, and the
// interval of the hash lines.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include "codec/text.h"
#include "net/master_protocol.h"
#include "program/net_options.h"
#include "program/settings.h"
#include "sim/level/level.h"

#include <vector>

namespace {
// Puts the program name in front as the first argument, as a real command line has it, so each
// case lists only the options after it; ParseCommandLine fills `line`, and fills `error` when it
// rejects the arguments.
CommandLineResult Parse(std::vector<const char*> args, CommandLine& line, std::string& error) {
    args.insert(args.begin(), "Corvelane");
    return ParseCommandLine(int(args.size()), args.data(), line, error);
}

// Each row gives the arguments, then the record and replay files, the headless flag, the
// --hash-every value and the interval HashLineInterval derives. The rows show the rule: the
// --hash-every value when one is given, else 1000 when --record or --replay is given, else 0. For
// example, the bare "--hash-every 4294967295" row gets that value both ways, the largest the
// parser accepts.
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
        // A network game is recorded as any other, its lines every 1000 ticks by default.
        {{"--join", "h", "--record", "a.crv"}, "a.crv", "", false, 0, 1000},
        {{"--dedicated", "--record", "a.crv", "--hash-every", "7"}, "a.crv", "", false, 7, 7},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        // ASSERT ends the test at the first row that does not parse and prints the parser's
        // message, since the field checks after it would only repeat the failure.
        ASSERT_EQ(Parse(c.args, line, error), CommandLineResult::Run) << error;
        EXPECT_EQ(line.record, c.record);
        EXPECT_EQ(line.replay, c.replay);
        EXPECT_EQ(line.headless, c.headless);
        EXPECT_EQ(line.hashEvery, c.hashEvery);
        EXPECT_EQ(HashLineInterval(line), c.interval);
    }
}

// The rows show the defaults: port 28420 when --host, --dedicated or --join names none, and
// players 0 and input delay -1 when those options are absent. The port after --host is optional:
// "--host 0" sets port 0, while "--host --name ..." keeps 28420 because the next argument starts
// with a dash.
TEST(CommandLine, NetworkPlayOptions) {
    const struct {
        std::vector<const char*> args;
        bool host, dedicated;
        std::string join;
        std::uint16_t port;
        std::string name;
        int players, inputDelay;
    } cases[] = {
        {{"--host"}, true, false, "", 28420, "", 0, -1},
        {{"--host", "0", "--players", "8"}, true, false, "", 0, "", 8, -1},
        {{"--host", "--name", "Ann Bo", "--input-delay", "0"}, true, false, "", 28420, "Ann Bo", 0, 0},
        {{"--host", "65535", "--input-delay", "10"}, true, false, "", 65535, "", 0, 10},
        {{"--dedicated"}, false, true, "", 28420, "", 0, -1},
        {{"--dedicated", "--host", "0", "--players", "1"}, true, true, "", 0, "", 1, -1},
        {{"--dedicated", "--name", "Ann's game"}, false, true, "", 28420, "Ann's game", 0, -1},
        {{"--join", "127.0.0.1:5000", "--name", "x"}, false, false, "127.0.0.1", 5000, "x", 0, -1},
        {{"--join", "game-host.example"}, false, false, "game-host.example", 28420, "", 0, -1},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        ASSERT_EQ(Parse(c.args, line, error), CommandLineResult::Run) << error;
        // Every row has --host, --dedicated or --join. None of them has --record or --hash-every,
        // so the interval below is 0: a network game draws no hash lines unless asked.
        EXPECT_TRUE(AsksNetworkGame(line));
        EXPECT_EQ(line.host, c.host);
        EXPECT_EQ(line.dedicated, c.dedicated);
        EXPECT_EQ(line.join, c.join);
        EXPECT_EQ(line.port, c.port);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.players, c.players);
        EXPECT_EQ(line.inputDelay, c.inputDelay);
        EXPECT_EQ(HashLineInterval(line), 0u);
    }
    // The counterpart to the rows above: --hash-every alone does not ask for a network game.
    CommandLine alone;
    std::string error;
    ASSERT_EQ(Parse({"--hash-every", "500"}, alone, error), CommandLineResult::Run);
    EXPECT_FALSE(AsksNetworkGame(alone));
}

// Every --lan address is kept, in order, with the default game port when none is given;
// a plain game takes them, a name and the port to host on too, since the Net game menu can
// be opened from it.
TEST(CommandLine, NetGameMenuOptions) {
    // --lan and --port are options of a plain game, and --lan may be repeated.
    CommandLine line;
    std::string error;
    ASSERT_EQ(Parse({"--lan", "127.0.0.1", "--name", "Ann", "--lan", "10.1.2.255:5000", "--port", "0"}, line, error),
              CommandLineResult::Run)
        << error;
    // Neither --lan, --name nor --port makes the line a network game by itself.
    EXPECT_FALSE(AsksNetworkGame(line));
    const std::vector<LanAddress> expected = {{0x7F000001u, DefaultGamePort}, {0x0A0102FFu, 5000}};
    EXPECT_EQ(line.lan, expected);
    // "--port 0" is kept as 0. The reparse into the same `line` that follows shows that an empty
    // command line sets the port back to DefaultGamePort instead of keeping the earlier value.
    EXPECT_EQ(line.port, 0);
    ASSERT_EQ(Parse({}, line, error), CommandLineResult::Run);
    EXPECT_EQ(line.port, DefaultGamePort);
}

// Every --master is kept, in order, at port 28900 unless given; without one the settings'
// `master` names them; --public goes with a host, --list with no game of its own.
TEST(CommandLine, InternetPlayOptions) {
    CommandLine line;
    std::string error;
    ASSERT_EQ(Parse({"--dedicated", "--public", "--master", "127.0.0.1", "--master", "10.0.0.2:5000"}, line, error),
              CommandLineResult::Run)
        << error;
    // The masters keep their given order, and the one without a port gets DefaultMasterPort.
    const std::vector<LanAddress> given = {{0x7F000001u, DefaultMasterPort}, {0x0A000002u, 5000}};
    EXPECT_EQ(line.masters, given);
    EXPECT_TRUE(line.publicGame);
    // `settings` is shared by every test, so it is copied here and restored at the end, keeping
    // the changed `master` from reaching other tests.
    const Settings before = settings;
    settings.master = "192.0.2.1, 192.0.2.2:7";
    // When --master is given, MasterAddresses returns those addresses and ignores settings.master.
    EXPECT_EQ(MasterAddresses(line), given);
    ASSERT_EQ(Parse({"--list"}, line, error), CommandLineResult::Run) << error;
    EXPECT_TRUE(line.list);
    const std::vector<LanAddress> saved = {{0xC0000201u, DefaultMasterPort}, {0xC0000202u, 7}};
    EXPECT_EQ(MasterAddresses(line), saved);
    settings = before;
}

// Each row gives the arguments and a piece the message must contain. The first row of a kind
// checks the full wording, and the rows after it check only the part that changes, such as "not
// '-5'". The rows set these ranges: --hash-every from 1 to 4294967295, with no sign, no trailing
// letters and no overflow; ports from 0 to 65535 for --host and --port, but from 1 to 65535 inside
// --lan and --master addresses; --name from 1 to 24 printable ASCII characters, so the 25-letter
// row is one too long; --players from 1 to 8; --input-delay from 0 to 10; --master at most 8
// times.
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
        {{"--host", "65536"}, "--host needs a port from 0 to 65535, not '65536'"},
        {{"--host", "-1"}, "--host needs a port from 0 to 65535, not '-1'"},
        {{"--host", "x"}, "--host needs a port"},
        {{"--join"}, "--join needs a value: --join ADDRESS[:PORT]"},
        {{"--port"}, "--port needs a value: --port PORT"},
        {{"--port", "65536"}, "--port needs a port from 0 to 65535, not '65536'"},
        {{"--host", "--port", "5000"}, "--port is the Net game menu's: give the port as --host PORT"},
        {{"--join", "h", "--port", "5000"}, "--port is the Net game menu's"},
        {{"--lan"}, "--lan needs a value: --lan ADDRESS[:PORT]"},
        {{"--lan", "game-host.example"}, "--lan \"game-host.example\" is no IPv4 address"},
        {{"--lan", "127.0.0.1:0"}, "--lan \"127.0.0.1:0\" has no port from 1 to 65535"},
        {{"--join", "127.0.0.1:0"}, "--join needs ADDRESS or ADDRESS:PORT"},
        {{"--join", "127.0.0.1:"}, "--join needs ADDRESS or ADDRESS:PORT"},
        {{"--join", ":5000"}, "--join needs ADDRESS or ADDRESS:PORT"},
        {{"--join", "::1"}, "--join needs ADDRESS or ADDRESS:PORT"},
        {{"--join", "a b"}, "--join needs ADDRESS or ADDRESS:PORT"},
        {{"--host", "--name", ""}, "--name needs 1 to 24 printable ASCII characters"},
        {{"--host", "--name", "abcdefghijklmnopqrstuvwxy"}, "--name needs 1 to 24 printable ASCII characters"},
        {{"--host", "--name", "tab\there"}, "--name needs 1 to 24 printable ASCII characters"},
        {{"--host", "--players", "0"}, "--players needs a whole number from 1 to 8, not '0'"},
        {{"--host", "--players", "9"}, "not '9'"},
        {{"--host", "--input-delay", "11"}, "--input-delay needs a whole number from 0 to 10, not '11'"},
        {{"--host", "--join", "h"}, "--host and --join cannot be used together"},
        {{"--dedicated", "--join", "h"}, "--dedicated and --join cannot be used together"},
        {{"--host", "--replay", "a.crv"}, "--replay and --host cannot be used together"},
        {{"--dedicated", "--headless"}, "--headless needs --replay FILE"},
        {{"--join", "h", "--players", "2"}, "--players needs --host or --dedicated"},
        {{"--players", "2"}, "--players needs --host or --dedicated"},
        {{"--join", "h", "--input-delay", "2"}, "--input-delay needs --host or --dedicated"},
        {{"--host", "--no-replays"}, "--no-replays needs --dedicated"},
        {{"--master", "master.example"}, "--master \"master.example\" is no IPv4 address"},
        {{"--master", "127.0.0.1:0"}, "--master \"127.0.0.1:0\" has no port from 1 to 65535"},
        {{"--master", "1.0.0.1", "--master", "1.0.0.2", "--master", "1.0.0.3", "--master", "1.0.0.4", "--master",
          "1.0.0.5", "--master", "1.0.0.6", "--master", "1.0.0.7", "--master", "1.0.0.8", "--master", "1.0.0.9"},
         "--master is given more than 8 times"},
        {{"--public"}, "--public needs --host or --dedicated"},
        {{"--join", "h", "--public"}, "--public needs --host or --dedicated"},
        {{"--list", "--host"}, "--list prints the games found and ends"},
        {{"--list", "--record", "a.crv"}, "--list prints the games found and ends"},
    };
    // Every message, whatever the mistake, must keep the same shape: the Wrong result, the
    // expected piece, the "Corvelane: " prefix, a pointer to "Corvelane --help", and a single
    // line.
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

// --name is the name of this machine's person, who is the login name without it; on a
// dedicated host, which has no person, it names the game in Join lists, which show the
// host's address without it.
TEST(CommandLine, NameIsThePersonsOrTheDedicatedGames) {
    // The rows show where NetConfig takes the name: --name when given; otherwise LoginName() for a
    // host or a joining player, and an empty name for a dedicated host. NoLevel fills the level
    // argument, which is not under test here.
    const struct {
        std::vector<const char*> args;
        std::string name;
    } cases[] = {
        {{"--host", "--name", "Ann"}, "Ann"},
        {{"--join", "h", "--name", "Bo"}, "Bo"},
        {{"--host"}, LoginName()},
        {{"--dedicated", "--name", "Ann's game"}, "Ann's game"},
        {{"--dedicated"}, ""},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        ASSERT_EQ(Parse(c.args, line, error), CommandLineResult::Run) << error;
        // Printing the first argument shows which row failed.
        EXPECT_EQ(NetConfig(line, NoLevel).name, c.name) << c.args[0];
    }
    // The login name used as the default must itself pass IsName, so the fallback never gives a
    // name that IsName rejects.
    EXPECT_TRUE(IsName(LoginName())) << LoginName();
}

// --help wins even after valid options: "--record a.crv --help" still returns Help.
TEST(CommandLine, HelpListsEveryOption) {
    CommandLine line;
    std::string error;
    EXPECT_EQ(Parse({"--record", "a.crv", "--help"}, line, error), CommandLineResult::Help);
    // Usage() must name each option in its argument form, and the two default ports 28420 and
    // 28900, so a new option without a line in the help text fails here.
    for (const char* option : {"--record FILE", "--replay FILE", "--headless", "--hash-every N", "--host [PORT]",
                               "--join ADDRESS[:PORT]", "--name NAME", "--players N", "--dedicated",
                               "--no-replays", "--input-delay TICKS", "--lan ADDRESS[:PORT]", "28420",
                               "--master ADDRESS[:PORT]", "28900", "--public", "--list", "--say-menus", "--help"})
        EXPECT_NE(Usage().find(option), std::string::npos) << option;
}
}  // namespace
