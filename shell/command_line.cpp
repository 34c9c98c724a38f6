/*
 * Parses a window game's arguments into a CommandLine through one table of options, where each row
 * names an option and its value and stores what it is given. The same table lays out the --help
 * text. Parsing stops at the first bad argument, and only then are options that cannot go together
 * checked. HashLineInterval derives the spacing of hash lines from the parsed line.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Used only when recording or replaying without --hash-every.
constexpr std::uint32_t DefaultHashEvery = 1000;

bool TakeFile(const char* value, std::string& into, std::string& problem) {
    // An empty argument, as in --record "", is refused rather than stored as no file at all.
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
    const unsigned long long n = std::strtoull(value, &end, 10);
    // The first-digit test refuses "-5" and " 7", which strtoull would accept. *end refuses "12x",
    // errno refuses numbers too big for unsigned long long, and the last test refuses
    // "4294967296".
    if (*value < '0' || *value > '9' || *end || errno || n == 0 || n > 0xFFFFFFFFull) {
        problem = std::string("needs a whole number from 1 to 4294967295, not '") + value + "'";
        return false;
    }
    into = static_cast<std::uint32_t>(n);
    return true;
}

// One option: its name, the name of its value (none for a switch), what --help says of
// it, and what it sets.
struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    // Answers false with `problem` set when the value is bad. Switches ignore `value`.
    bool (*take)(const char* value, CommandLine& line, std::string& problem);
};

// A switch's lambda returns the assigned true, so it cannot fail. The rows' order is the order
// --help prints.
constexpr OptionRow Options[] = {
    {"--record", "FILE", "play as usual and write the session to FILE as a replay",
     [](const char* v, CommandLine& l, std::string& p) { return TakeFile(v, l.record, p); }},
    {"--replay", "FILE", "show the session recorded in FILE, as it was played",
     [](const char* v, CommandLine& l, std::string& p) { return TakeFile(v, l.replay, p); }},
    {"--headless", nullptr, "with --replay: check the replay without a window, as fast as it runs",
     [](const char*, CommandLine& l, std::string&) { return l.headless = true; }},
    {"--hash-every", "N", "print the state's hash every N ticks (1000 when recording or replaying)",
     [](const char* v, CommandLine& l, std::string& p) { return TakeCount(v, l.hashEvery, p); }},
    {"--help", nullptr, "print this help and end",
     [](const char*, CommandLine& l, std::string&) { return l.help = true; }},
};

const OptionRow* FindOption(const char* name) {
    for (const OptionRow& row : Options)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

CommandLineResult Wrong(std::string& error, const std::string& what) {
    error = "Corvelane: " + what + " (see Corvelane --help)";
    return CommandLineResult::Wrong;
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    // Reset first, so nothing from an earlier parse carries over.
    line = CommandLine{};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const OptionRow* row = FindOption(arg);
        if (!row) {
            // No positional arguments exist: a bare word is an error just as an unknown option is.
            return Wrong(error, std::strncmp(arg, "--", 2) == 0 ? std::string("unknown option ") + arg
                                                                : std::string("unexpected argument '") + arg + "'");
        }
        const char* value = "";
        if (row->value) {
            // A following "--…" counts as the next option, so "--record --help" reports a missing
            // value instead of recording to a file named --help.
            if (i + 1 == argc || std::strncmp(argv[i + 1], "--", 2) == 0)
                return Wrong(error, std::string(arg) + " needs a value: " + arg + " " + row->value);
            value = argv[++i];
        }
        std::string problem;
        if (!row->take(value, line, problem)) return Wrong(error, std::string(arg) + " " + problem);
    }
    // Help wins before the conflict checks: "--record a --replay b --help" prints help.
    if (line.help) return CommandLineResult::Help;
    if (!line.record.empty() && !line.replay.empty()) return Wrong(error, "--record and --replay cannot be used together");
    if (line.headless && line.replay.empty()) return Wrong(error, "--headless needs --replay FILE");
    return CommandLineResult::Run;
}

std::string Usage() {
    std::string text =
        "Usage: Corvelane [OPTION]...\n"
        "Plays Corvelane in a window; without options, as it always has.\n\n";
    for (const OptionRow& row : Options) {
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        // The left column pads to 22 characters: "  --hash-every N" (16) gets 6 spaces, and a
        // longer one gets a single space.
        left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
        text += left + row.help + "\n";
    }
    text +=
        "\nWhen recording, replaying or with --hash-every, standard output gets a line\n"
        "\"tick T: state H\" every N ticks, \"round R over at tick T: state H\" at each round's\n"
        "end and \"end at tick T: state H\" when the session ends.\n"
        "Exit status: 0 done; 1 when the game cannot start, a replay cannot be played to its end\n"
        "or a recording cannot be written; 2 a usage error.\n";
    return text;
}

std::uint32_t HashLineInterval(const CommandLine& line) {
    if (line.hashEvery) return line.hashEvery;
    // For example, --record f alone gives 1000, and no options give 0.
    return line.record.empty() && line.replay.empty() ? 0 : DefaultHashEvery;
}
