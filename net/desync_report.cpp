/*
 * Writes a desync report as plain text, reads back its state section, and compares two state
 * descriptions field by field. ReadDesyncState finds the state section as the lines after one that
 * begins with StateHeading and before one that begins with InputHeading. It therefore depends on
 * WriteDesyncReport writing those headings in that order, and on no state line beginning with
 * either heading.
 */
#include "net/desync_report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "platform/files.h"

namespace {
constexpr const char* StateHeading = "state after tick ";
constexpr const char* InputHeading = "input by tick:";

// The name is everything before the first space: "hp 40" gives "hp", and a line with no space is a
// name in full.
std::string FieldName(const std::string& line) { return line.substr(0, line.find(' ')); }
}  // namespace

bool WriteDesyncReport(const std::string& path, const Desync& found, const RollbackSession& session,
                       const std::vector<std::string>& names, const std::vector<std::string>& stateLines,
                       std::string& error, const std::string& recording) {
    const Desync* d = &found;
    // The unique_ptr closes the file on every return, including the error returns.
    std::unique_ptr<FILE, int (*)(FILE*)> file(OpenAsGiven(path.c_str(), "w"), std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    FILE* f = file.get();
    std::fprintf(f, "Out of sync at tick %" PRIu32 "\n", d->tick);
    std::fprintf(f, "hash here %016" PRIx64 ", hash of peer %d %016" PRIx64 "%s\n", d->local, d->peer, d->remote,
                 d->remote ? "" : " (not known here: another machine found the difference)");
    if (d->person >= 0)
        std::fprintf(f, "found with the machine of person %d %s\n", d->person,
                     d->person < int(names.size()) ? names[std::size_t(d->person)].c_str() : "");
    if (!recording.empty()) std::fprintf(f, "recorded in %s (replay it with --replay)\n", recording.c_str());
    std::fprintf(f, "%s%" PRIu32 ", %zu fields (compare with another machine's report by field name):\n",
                 StateHeading, d->tick, stateLines.size());
    for (const std::string& line : stateLines) std::fprintf(f, "%s\n", line.c_str());
    std::fprintf(f, "%s cursor x, cursor y, buttons, stroke, commands, rules\n", InputHeading);
    for (int p = 0; p < session.People(); ++p) {
        const InputQueue& q = session.Input(p);
        std::fprintf(f, "person %d %s\n", p, p < int(names.size()) ? names[p].c_str() : "");
        const std::uint32_t end = std::min(d->tick, q.Confirmed());
        // At most the 100 ticks before end are written, and end itself is excluded. An end of 250
        // covers ticks 150 to 249, and an end of 60 starts at 0. end is the earlier of the desync
        // tick and Confirmed().
        for (std::uint32_t t = end > 100 ? end - 100 : 0; t < end; ++t) {
            // Ticks the queue has no record for are skipped, so a person's list can have gaps.
            if (!q.Has(t)) continue;
            const PlayerInput& r = q.Record(t);
            std::fprintf(f, "%" PRIu32 ": %d %d %u %u %u %u\n", t, r.cursorX, r.cursorY, r.buttons, r.stroke, r.commands,
                         r.rules);
        }
    }
    // A single check after all writes is enough, since a failed fprintf sets the stream's error
    // flag and the flag stays set.
    if (std::ferror(f)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadDesyncState(const std::string& path, std::vector<std::string>& stateLines, std::string& error) {
    stateLines.clear();
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    bool inState = false, found = false;
    while (std::getline(in, line)) {
        // rfind starting at position 0 matches the heading only as a prefix at the start of the
        // line.
        if (line.rfind(StateHeading, 0) == 0) {
            inState = found = true;
        } else if (line.rfind(InputHeading, 0) == 0) {
            inState = false;
        } else if (inState) {
            stateLines.push_back(line);
        }
    }
    // A report with a state heading but no fields still counts as found, with stateLines left
    // empty.
    if (!found) error = path + " holds no state";
    return found;
}

std::vector<std::string> DifferingFields(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::unordered_map<std::string, const std::string*> inA, inB;
    // emplace keeps the first line of each name, so every line sharing that name is compared with
    // the first such line on the other side.
    for (const std::string& line : a) inA.emplace(FieldName(line), &line);
    for (const std::string& line : b) inB.emplace(FieldName(line), &line);
    // A field one side lacks is an item of a list whose count, listed before its items,
    // differs: whichever side comes first, the first field named is the same.
    std::vector<std::string> differing;
    for (const std::string& line : a) {
        const auto other = inB.find(FieldName(line));
        if (other == inB.end() || *other->second != line) differing.push_back(FieldName(line));
    }
    // Names only b has come last, in b's order. A name both sides hold with different lines was
    // already added while walking a.
    for (const std::string& line : b)
        if (!inA.count(FieldName(line))) differing.push_back(FieldName(line));
    return differing;
}
