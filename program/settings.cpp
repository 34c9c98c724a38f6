/*
 * Keeps the global settings and moves them to and from the text of options.cfg. One table of rows,
 * each a name, a member pointer and an allowed range, drives both reading and writing, so a row
 * added to it is parsed, range-checked and saved with no other change. The master list is the one
 * text value and is handled beside the table. LoadSettings resets to defaults, reads a bounded
 * prefix of the file and hands it to ParseSettings; SaveSettings formats every value and replaces
 * the file whole.
 */
#include "program/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/master_protocol.h"
#include "platform/files.h"
#include "sim/round.h"

Settings settings;

namespace {
constexpr const char* kFileName = "options.cfg";
// Far more than any version of the file needs; what lies beyond is not read.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// A row ties a name in the file to its Settings member through a pointer to member, so one loop
// can read or write any of them; min and max bound what ParseValue accepts.
struct SettingRow {
    const char* name;
    std::int32_t Settings::*field;
    std::int32_t min, max;
};

constexpr SettingRow kRows[] = {
    {"screen_width", &Settings::screenWidth, 320, 16384},
    {"screen_height", &Settings::screenHeight, 240, 16384},
    {"full_screen", &Settings::fullScreen, 0, 1},
    {"sfx_volume", &Settings::sfxVolume, 0, 10},
    {"music_volume", &Settings::musicVolume, 0, 10},
    {"game_mode", &Settings::gameMode, 0, 1},
    {"pilot_skill", &Settings::pilotSkill, 0, 2},
    {"keep_replays", &Settings::keepReplays, 0, 1},
    {"internet", &Settings::internet, 0, 1},
};
constexpr const char* kMasterName = "master";

std::string Trim(const std::string& s) {
    // Carriage returns count as space, so a file with CRLF line ends reads the same as one with
    // LF.
    const char* space = " \t\r";
    std::size_t begin = s.find_first_not_of(space);
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

const SettingRow* FindRow(const std::string& name) {
    for (const SettingRow& row : kRows) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// A whole decimal number within the row's range, or false.
bool ParseValue(const std::string& text, const SettingRow& row, std::int32_t& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol alone would take "12x" as 12, so end must reach the text's end, and errno catches
    // values beyond long. Example: sfx_volume=11 fails the 0 to 10 range and the field is never
    // assigned.
    if (errno != 0 || end != text.c_str() + text.size() || v < row.min || v > row.max) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}
}  // namespace

Settings ParseSettings(const std::string& text, std::string& problems) {
    Settings s;
    problems.clear();
    int ignored = 0;
    std::string first;
    auto ignore = [&](int line, const std::string& why) {
        if (ignored++ == 0) first = "line " + std::to_string(line) + ": " + why;
    };
    std::size_t pos = 0;
    for (int line = 1; pos < text.size(); ++line) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string entry = Trim(text.substr(pos, end - pos));
        // A last line without a newline ends at the text's end; after a trailing newline pos
        // passes text.size() and the loop stops.
        pos = end + 1;
        if (entry.empty() || entry[0] == '#') continue;
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            ignore(line, "no '='");
            continue;
        }
        const std::string name = Trim(entry.substr(0, eq));
        // master is checked before the table because its value is a list, not a number; the
        // trimmed text is kept only when the whole list parses, else the earlier value stays.
        if (name == kMasterName) {
            const std::string value = Trim(entry.substr(eq + 1));
            std::vector<LanAddress> masters;
            std::string why;
            if (ParseMasterList(value, masters, why))
                s.master = value;
            else
                ignore(line, std::string(kMasterName) + " " + why);
            continue;
        }
        const SettingRow* row = FindRow(name);
        if (!row) {
            ignore(line, "unknown setting");
            continue;
        }
        // A failed parse leaves the field untouched, so a bad value keeps the default or an
        // earlier line's value; a name given twice takes its last good value.
        if (!ParseValue(Trim(entry.substr(eq + 1)), *row, s.*row->field)) {
            ignore(line, name + " must be a whole number from " + std::to_string(row->min) +
                             " to " + std::to_string(row->max));
        }
    }
    if (ignored > 0) {
        problems = first;
        if (ignored > 1) problems += " (and " + std::to_string(ignored - 1) + " more lines)";
    }
    return s;
}

std::string FormatSettings(const Settings& s) {
    std::string text;
    for (const SettingRow& row : kRows) {
        text += row.name;
        text += '=';
        text += std::to_string(s.*row.field);
        text += '\n';
    }
    // master is always written, empty when none is named, after the rows in table order.
    text += std::string(kMasterName) + "=" + s.master + "\n";
    return text;
}

bool LoadSettings(std::string& error) {
    // Reset first, so a missing file yields defaults and a reload keeps nothing from an earlier
    // load.
    settings = Settings{};
    std::FILE* f = OpenFile(kFileName, "rb");
    if (!f) return true;
    // One byte past the limit is read, so a file of exactly 64 KiB is whole while a longer one is
    // seen as too long.
    std::string text(kMaxFileBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    const bool tooLong = text.size() > kMaxFileBytes;
    if (tooLong) {
        // Only whole lines within the limit are read.
        text.resize(kMaxFileBytes);
        std::size_t lastNewline = text.rfind('\n');
        // Cut back to the last newline so no partial line is parsed; with no newline in the first
        // 64 KiB nothing is read.
        text.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
    }
    std::string problems;
    settings = ParseSettings(text, problems);
    if (tooLong) {
        problems = "larger than " + std::to_string(kMaxFileBytes / 1024) +
                   " KiB, the rest was not read" + (problems.empty() ? "" : "; " + problems);
    }
    if (problems.empty()) return true;
    error = std::string(kFileName) + ": " + problems + "; those settings keep their defaults";
    return false;
}

bool SaveSettings(std::string& error) {
    const std::string text = FormatSettings(settings);
    std::string why;
    if (ReplaceFile(kFileName, text.data(), text.size(), why)) return true;
    error = std::string("Settings could not be saved to ") + kFileName + ": " + why;
    return false;
}

bool ParseMasterList(const std::string& text, std::vector<LanAddress>& out, std::string& error) {
    out.clear();
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string::npos) comma = text.size();
        LanAddress master;
        std::string why;
        // Checked before each address is parsed, so a ninth entry fails even when valid; empty
        // text leaves out empty and answers true.
        if (out.size() == kMaxMasters) {
            error = "names more than " + std::to_string(kMaxMasters) + " master servers";
            return false;
        }
        if (!ParseLanAddress(Trim(text.substr(begin, comma - begin)), master, why, DefaultMasterPort)) {
            error = "needs IPv4 ADDRESS[:PORT] separated by commas: " + why;
            return false;
        }
        out.push_back(master);
        // After a trailing comma begin reaches the text's end and the loop stops.
        begin = comma + 1;
    }
    return true;
}

std::uint8_t LocalRulesByte() {
    RoundRules rules;
    // Any gameMode other than SkirmishMode counts as Classic.
    rules.mode = settings.gameMode == SkirmishMode ? SkirmishMode : ClassicMode;
    rules.skill = settings.pilotSkill;
    return RulesByte(rules);
}
