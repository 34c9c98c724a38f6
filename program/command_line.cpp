/*
 * Turns the program's arguments into a CommandLine by looking up each one in a table of options,
 * where each row holds its value's name, its help line, its parser and whether the server program
 * accepts it. ParseCommandLine resets the record, runs each row's parser in argument order, then
 * checks the options that exclude or need each other. Usage builds the help text from the same
 * table, so the two always agree. The other functions fix the record and replay paths before the
 * data folder is entered, give the version line, choose the Command to run and choose the interval
 * of hash lines.
 */
#include "program/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codec/text.h"
#include "net/master_protocol.h"
#include "program/settings.h"
#include "sim/players.h"
#include "netgame/start_settings.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/process.h"
#include "replay/build_id.h"

namespace {
// The hash-line interval used when recording or replaying from the command line without
// --hash-every.
constexpr std::uint32_t DefaultHashEvery = 1000;

// An empty value, which arrives only when the argument itself is an empty string, is refused; any
// other text is taken as the path unchanged.
bool TakeFile(const char* value, std::string& into, std::string& problem) {
    if (!*value) {
        problem = "needs a file name";
        return false;
    }
    into = value;
    return true;
}

// A whole decimal number from 1 to 2^32 - 1, digits only.
bool TakeCount(const char* value, std::uint32_t& into, std::string& problem) {
    char* end = nullptr;
    errno = 0;
    // The first-character test is needed because strtoull accepts leading spaces and signs: "-1"
    // would otherwise wrap to a huge count and " 5" would pass. errno catches values beyond
    // unsigned long long, and *end catches trailing text such as "10x".
    const unsigned long long n = std::strtoull(value, &end, 10);
    if (*value < '0' || *value > '9' || *end || errno || n == 0 || n > 0xFFFFFFFFull) {
        problem = std::string("needs a whole number from 1 to 4294967295, not '") + value + "'";
        return false;
    }
    into = static_cast<std::uint32_t>(n);
    return true;
}

// A whole decimal number from `least` to `most`, digits only.
bool TakeNumber(const char* value, long least, long most, long& into) {
    char* end = nullptr;
    errno = 0;
    // errno catches overflow where long is only 32 bits, and the digit test rejects signs and
    // spaces, such as "+3" or " 3".
    const long n = std::strtol(value, &end, 10);
    if (*value < '0' || *value > '9' || *end || errno || n < least || n > most) return false;
    into = n;
    return true;
}

bool TakeInt(const char* value, int least, int most, int& into, std::string& problem) {
    long n = 0;
    // Example: --players 9 with most = 8 fails with "needs a whole number from 1 to 8, not '9'".
    if (!TakeNumber(value, least, most, n)) {
        problem = "needs a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ", not '" +
                  value + "'";
        return false;
    }
    into = int(n);
    return true;
}

// A port to host on, left out for the default; 0 lets the system choose a free one.
bool TakePort(const char* value, CommandLine& line, std::string& problem) {
    // An empty value, which --host gets when no port follows it, keeps DefaultGamePort; "0" is
    // accepted here.
    long port = DefaultGamePort;
    if (*value && !TakeNumber(value, 0, 65535, port)) {
        problem = std::string("needs a port from 0 to 65535, not '") + value + "'";
        return false;
    }
    line.port = std::uint16_t(port);
    return true;
}

// The public TakeJoinAddress does the work, wrapped to fit the table's parser signature.
bool TakeJoin(const char* value, CommandLine& line, std::string& problem) { return TakeJoinAddress(value, line, problem); }

// One more address the Join menu sends its queries to.
bool TakeLan(const char* value, CommandLine& line, std::string& problem) {
    LanAddress address;
    // A failed parse leaves `line.lan` unchanged.
    if (!ParseLanAddress(value, address, problem)) return false;
    line.lan.push_back(address);
    return true;
}

// One more master server; the port is 28900 when left out.
bool TakeMaster(const char* value, CommandLine& line, std::string& problem) {
    LanAddress address;
    // The count is checked before any parsing, so the one occurrence too many is refused whatever
    // its text.
    if (line.masters.size() == kMaxMasters) {
        problem = "is given more than " + std::to_string(kMaxMasters) + " times";
        return false;
    }
    if (!ParseLanAddress(value, address, problem, DefaultMasterPort)) return false;
    line.masters.push_back(address);
    return true;
}

// As every machine shows it: 1 to MaxNameBytes printable ASCII characters.
bool TakeName(const char* value, CommandLine& line, std::string& problem) {
    if (!IsName(value)) {
        problem = "needs 1 to " + std::to_string(MaxNameBytes) + " printable ASCII characters, not '" + value + "'";
        return false;
    }
    // The name is stored exactly as given, with nothing trimmed.
    line.name = value;
    return true;
}

// One option: its name, the name of its value (none for a switch; in brackets when the
// value may be left out), what --help says of it, what it sets, and whether the server
// takes it (a dedicated host's options).
struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    // Stores what the option stands for in `line`; on false, `problem` holds the text that follows
    // the option's name in the error.
    bool (*take)(const char* value, CommandLine& line, std::string& problem);
    // Rows left false are hidden from the server program: FindOption skips them and Usage leaves
    // them out.
    bool server = false;
};

// The order here is the order of --help. Switches return the result of assigning true, so they
// always succeed; --host and --port set their flag before parsing the port, so the flag stays set
// even when the port is refused.
constexpr OptionRow Options[] = {
    {"--record", "FILE", "play as usual and write the session to FILE as a replay",
     [](const char* v, CommandLine& l, std::string& p) { return TakeFile(v, l.record, p); }, true},
    {"--replay", "FILE", "show the session recorded in FILE, as it was played",
     [](const char* v, CommandLine& l, std::string& p) { return TakeFile(v, l.replay, p); }},
    {"--headless", nullptr, "with --replay: check the replay without a window, as fast as it runs",
     [](const char*, CommandLine& l, std::string&) { return l.headless = true; }},
    {"--hash-every", "N", "print the state's hash every N ticks (1000 when recording or replaying)",
     [](const char* v, CommandLine& l, std::string& p) { return TakeCount(v, l.hashEvery, p); }, true},
    {"--host", "[PORT]", "host a network game on UDP port PORT (28420 if left out, 0: any free one)",
     [](const char* v, CommandLine& l, std::string& p) { return (l.host = true) && TakePort(v, l, p); }, true},
    {"--join", "ADDRESS[:PORT]", "join the network game hosted at ADDRESS (port 28420 if left out)",
     [](const char* v, CommandLine& l, std::string& p) { return TakeJoin(v, l, p); }},
    {"--name", "NAME", "your name in a network game (your login name if left out); with --dedicated, the game's",
     [](const char* v, CommandLine& l, std::string& p) { return TakeName(v, l, p); }, true},
    {"--players", "N", "host: start once N people (1-8) are in, not when you fire",
     [](const char* v, CommandLine& l, std::string& p) { return TakeInt(v, 1, MaxPlayers, l.players, p); }, true},
    {"--dedicated", nullptr, "host with no window, sound or craft of its own, until stopped (below)",
     [](const char*, CommandLine& l, std::string&) { return l.dedicated = true; }, true},
    {"--no-replays", nullptr, "with --dedicated: keep no replays of its games (else the newest 20, in replays/)",
     [](const char*, CommandLine& l, std::string&) { return l.noReplays = true; }, true},
    {"--input-delay", "TICKS", "host: ticks every machine delays its own input (0-10, default 3)",
     [](const char* v, CommandLine& l, std::string& p) { return TakeInt(v, 0, MaxInputDelay, l.inputDelay, p); }, true},
    {"--lan", "ADDRESS[:PORT]", "look for games at IPv4 ADDRESS (repeatable; default: each local broadcast)",
     [](const char* v, CommandLine& l, std::string& p) { return TakeLan(v, l, p); }},
    {"--master", "ADDRESS[:PORT]", "the master server at IPv4 ADDRESS lists games (repeatable; port 28900 if left out)",
     [](const char* v, CommandLine& l, std::string& p) { return TakeMaster(v, l, p); }, true},
    {"--public", nullptr, "host: have the master servers list the game and the router forward its port",
     [](const char*, CommandLine& l, std::string&) { return l.publicGame = true; }, true},
    {"--list", nullptr, "print the games on this network and the master servers', one a line, and end",
     [](const char*, CommandLine& l, std::string&) { return l.list = true; }},
    {"--port", "PORT", "the UDP port the Net game menu hosts on (28420 if not given, 0: any free one)",
     [](const char* v, CommandLine& l, std::string& p) { return (l.menuPort = true) && TakePort(v, l, p); }},
    {"--say-menus", nullptr, "print each menu opened or closed, each item chosen and who a lobby lists on standard error",
     [](const char*, CommandLine& l, std::string&) { return l.sayMenus = true; }},
    {"--help", nullptr, "print this help and end",
     [](const char*, CommandLine& l, std::string&) { return l.help = true; }, true},
    {"--version", nullptr, "print the version and the simulation's build identifier, and end",
     [](const char*, CommandLine& l, std::string&) { return l.version = true; }, true},
};

// The game program accepts every row; the server program accepts only those marked `server`.
bool Takes(Program program, const OptionRow& row) { return program == Program::Game || row.server; }

// The match is exact and case-sensitive. An option the server does not take is not found at all,
// so it is reported as unknown.
const OptionRow* FindOption(Program program, const char* name) {
    for (const OptionRow& row : Options)
        if (std::strcmp(row.name, name) == 0 && Takes(program, row)) return &row;
    return nullptr;
}

const char* NameOf(Program program) { return program == Program::Server ? "corvelane-server" : "Corvelane"; }

// Example: the server with "unknown option --replay" gives "corvelane-server: unknown option
// --replay (see corvelane-server --help)".
CommandLineResult Wrong(Program program, std::string& error, const std::string& what) {
    error = std::string(NameOf(program)) + ": " + what + " (see " + NameOf(program) + " --help)";
    return CommandLineResult::Wrong;
}

// The options of network play that do not go together, with each other or with a game
// recorded or replayed here.
CommandLineResult CheckNetworkOptions(Program program, const CommandLine& line, std::string& error) {
    // The checks run in this order, and only the first one that fails is reported.
    const bool joining = !line.join.empty();
    if (line.host && joining) return Wrong(program, error, "--host and --join cannot be used together");
    if (line.dedicated && joining) return Wrong(program, error, "--dedicated and --join cannot be used together");
    if (line.menuPort && (line.host || line.dedicated || joining))
        return Wrong(program, error, "--port is the Net game menu's: give the port as --host PORT or --join ADDRESS:PORT");
    // Names the network option for the message when several are given, preferring --dedicated,
    // then --host, then --join.
    const char* network = line.dedicated ? "--dedicated" : line.host ? "--host" : joining ? "--join" : nullptr;
    if (network && !line.replay.empty()) return Wrong(program, error, std::string("--replay and ") + network + " cannot be used together");
    if (line.noReplays && !line.dedicated)
        return Wrong(program, error, "--no-replays needs --dedicated: a game in a window keeps replays as its Options menu says");
    const bool hosting = line.host || line.dedicated;
    if (line.players && !hosting) return Wrong(program, error, "--players needs --host or --dedicated: the host decides when to start");
    if (line.inputDelay >= 0 && !hosting)
        return Wrong(program, error, "--input-delay needs --host or --dedicated: the host chooses it for every machine");
    if (line.publicGame && !hosting) return Wrong(program, error, "--public needs --host or --dedicated");
    if (line.list && (network || !line.replay.empty() || !line.record.empty()))
        return Wrong(program, error, "--list prints the games found and ends: it takes no game of its own");
    return CommandLineResult::Run;
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error,
                                   Program program) {
    // The record is reset so that nothing from an earlier parse carries over.
    line = CommandLine{};
    // The server is always a dedicated host.
    line.dedicated = program == Program::Server;
    // argv[0], the program's own name, is skipped.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const OptionRow* row = FindOption(program, arg);
        if (!row) {
            // A file dropped on the program arrives as a bare argument.
            return Wrong(program, error, std::strncmp(arg, "--", 2) == 0
                                             ? std::string("unknown option ") + arg
                                             : std::string("unexpected argument '") + arg +
                                                   "': a replay is shown with --replay FILE");
        }
        const char* value = "";
        if (row->value) {
            const bool optional = row->value[0] == '[';
            // A following argument is the value unless it starts with "--", so no value can begin
            // with "--". Example: in "--host --name x", --host gets no value and its optional
            // [PORT] falls back to the default.
            const bool next = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0;
            if (next) {
                value = argv[++i];
            } else if (!optional) {
                // Example: "--record" as the last argument gives "--record needs a value: --record
                // FILE".
                return Wrong(program, error, std::string(arg) + " needs a value: " + arg + " " + row->value);
            }
        }
        std::string problem;
        // The parsers run in argument order, and a repeated option overwrites its earlier value,
        // except --lan and --master, which add up.
        if (!row->take(value, line, problem)) return Wrong(program, error, std::string(arg) + " " + problem);
    }
    // Help and version come before every combination check below, so "--help --record a --replay
    // b" still prints the help.
    if (line.help) return CommandLineResult::Help;
    if (line.version) return CommandLineResult::Version;
    if (!line.record.empty() && !line.replay.empty()) return Wrong(program, error, "--record and --replay cannot be used together");
    if (line.headless && line.replay.empty()) return Wrong(program, error, "--headless needs --replay FILE");
    return CheckNetworkOptions(program, line, error);
}

std::string Usage(Program program) {
    // Only the opening lines differ between the two programs; the option rows that follow are
    // filtered by Takes.
    std::string text = program == Program::Server
                           ? "Usage: corvelane-server [OPTION]...\n"
                             "Hosts Corvelane network games with no window, sound or craft of its own (as\n"
                             "Corvelane --dedicated), until stopped (below).\n\n"
                           : "Usage: Corvelane [OPTION]...\n"
                             "Plays Corvelane in a window; without options, as it always has.\n\n";
    for (const OptionRow& row : Options) {
        if (!Takes(program, row)) continue;
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        // Pads the option column to 24 characters, while one that already reaches 24 gets a single
        // space. Example: "  --record FILE" (15) is padded to 24, and "  --master ADDRESS[:PORT]"
        // (25) becomes 26.
        left.resize(left.size() < 24 ? 24 : left.size() + 1, ' ');
        text += left + row.help + "\n";
    }
    text +=
        "\nWhen recording, replaying or with --hash-every, standard output gets a line\n"
        "\"tick T: state H\" every N ticks, \"round R over at tick T: state H\" at each round's\n"
        "end and \"end at tick T: state H\" when the session ends (in a network game, lines of\n"
        "the ticks every machine agrees on, and no end line).\n"
        "A network game is recorded from its start on every machine that asks, with the records\n"
        "of every place, until it ends (a joiner whose host has gone records on to its own end);\n"
        "one who came in while it ran records nothing. A dedicated host names its second game's\n"
        "file FILE.2, and so on.\n"
        "A host says \"Hosting on port P\" on standard error; a public one also says whether\n"
        "the router forwards its port, and the address others on the internet join it at.\n"
        "The program ends as Quit ends it, its recording finished, when stopped: " +
        std::string(StopRequestWords()) + ".\n"
        "Exit status: 0 done; 1 when the game cannot start, a replay cannot be played to its end,\n"
        "a recording cannot be written, the host refused to take this machine or the machines\n"
        "of a network game fell out of sync; 2 a usage error.\n";
    return text;
}

bool WorkInDataFolder(CommandLine& line, std::string& error) {
    // Without a data folder nothing moves, and the paths stay as given.
    if (DataFolder().empty()) return true;
    // The paths are made absolute before EnterDataFolder, while a relative one is still resolved
    // against the folder it was given in.
    if (!line.record.empty()) line.record = AbsolutePath(line.record);
    if (!line.replay.empty()) line.replay = AbsolutePath(line.replay);
    return EnterDataFolder(error);
}

std::string VersionLine() {
    char id[17];
    // Sixteen zero-padded hex digits plus the terminating null fill `id` exactly; an identifier of
    // 0x1f gives 000000000000001f.
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(SimulationBuildId()));
    return std::string("Corvelane ") + CORVELANE_VERSION + " (simulation " + id + ")";
}

bool TakeJoinAddress(const std::string& text, CommandLine& line, std::string& problem) {
    const std::size_t colon = text.rfind(':');
    const std::string address = text.substr(0, colon);
    long port = DefaultGamePort;
    // Port 0 is refused here although --host takes it; 253 characters is the longest host name
    // allowed.
    bool good = !address.empty() && address.size() <= 253 &&
                (colon == std::string::npos || TakeNumber(text.c_str() + colon + 1, 1, 65535, port));
    // Only letters, digits, dots and hyphens are allowed, so IPv6 literals and any text with a
    // second colon fail.
    for (const char c : address)
        good = good && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-');
    if (!good) {
        problem = "needs ADDRESS or ADDRESS:PORT (a host name or IPv4 address, a port from 1 to 65535), not '" + text + "'";
        return false;
    }
    // Both fields are set only on success; on failure `line` is left as it was.
    line.join = address;
    line.port = std::uint16_t(port);
    return true;
}

Command CommandFrom(const CommandLine& line) {
    // A network game takes precedence over a replay, and a replay over a plain game;
    // ParseCommandLine already refuses a replay together with a network option.
    Command::Kind kind = Command::Kind::Play;
    if (!line.replay.empty()) kind = Command::Kind::Replay;
    if (AsksNetworkGame(line)) kind = Command::Kind::Network;
    return Command{kind, line};
}

std::uint32_t HashLineInterval(const CommandLine& line) {
    // An explicit --hash-every wins. Otherwise the interval is 1000 for a record or replay asked
    // on the command line, and 0 (no lines) for one asked in the menus or for a plain game.
    if (line.hashEvery) return line.hashEvery;
    return !line.askedInMenus && (!line.record.empty() || !line.replay.empty()) ? DefaultHashEvery : 0;
}
