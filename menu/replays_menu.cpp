#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/round.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "replay/replay_reader.h"
#include "machine/kept_replays.h"
#include "program/notice.h"
#include "view/replay_tag.h"
#include "view/world/terrain.h"

namespace {
constexpr int RowsPerPage = 9;
constexpr int FirstRowY = 610;
constexpr int RowStep = 50;
// A row spans the picture, so that a click anywhere on it plays its replay.
constexpr int RowX = -100;
constexpr int RowWidth = 980;

// A kept replay as its row shows it.
struct Row {
    std::string path;
    std::string label;   // "2026-12-14 02:36  Skirmish  1 person  4:30", or "... cannot be played"
    std::string reason;  // why it cannot be played; empty when it can
};
// The list shown: the rows of the kept replays, newest first, as read when the menu
// opened, and the page of RowsPerPage rows shown.
struct ReplayList {
    std::vector<Row> rows;
    int page = 0;
};
ReplayList list;

// "2026-12-14 02:36" from a kept replay's name.
std::string When(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, 10) + " " + name.substr(11, 2) + ":" + name.substr(14, 2);
}

std::string Length(std::uint32_t ticks) { return ticks ? PlayTime(ticks) : "cut short"; }

// Reads the header of every kept replay: the rows as they stand now.
void ReadRows() {
    list.rows.clear();
    for (const std::string& path : KeptReplays()) {
        Row row{path, When(path), {}};
        ReplayReader reader;
        if (reader.Open(path.c_str(), terrain.level.SimulationHash())) {
            const ReplayHeader& h = reader.Header();
            const bool skirmish = RulesFromByte(h.rules).mode == SkirmishMode;
            row.label += std::string("  ") + (skirmish ? "Skirmish" : "Classic") + "  " + std::to_string(h.players) +
                         (h.players == 1 ? " person  " : " people  ") +
                         (path == KeptReplayNow() ? "this game" : Length(reader.Length()));
        } else {
            row.label += "  cannot be played";
            row.reason = reader.Message();
        }
        list.rows.push_back(std::move(row));
    }
}

const Row* RowAt(int onPage) {
    const std::size_t at = std::size_t(list.page) * RowsPerPage + std::size_t(onPage);
    return onPage >= 0 && onPage < RowsPerPage && at < list.rows.size() ? &list.rows[at] : nullptr;
}

// Plays the row's replay, or says why it cannot be played.
void ChooseRow(int onPage) {
    const Row* row = RowAt(onPage);
    if (!row) return;
    if (!row->reason.empty()) {
        ShowNotice(row->reason);
        return;
    }
    Command replay{Command::Kind::Replay, {}};
    replay.line.replay = row->path;
    QueueCommand(replay);
    CloseMenu();
}

void RowLabel(int onPage, char* label, std::size_t size) {
    const Row* row = RowAt(onPage);
    std::snprintf(label, size, "%s", row ? row->label.c_str() : "");
}

void Heading(int, char* label, std::size_t size) {
    std::snprintf(label, size, "%s", list.rows.empty() ? "No replays kept" : "Replays, newest first");
}

int Pages() { return std::max(1, int((list.rows.size() + RowsPerPage - 1) / RowsPerPage)); }

// "Newer" and "Older" turn the pages; each is shown only where there is a page to turn to.
void TurnPage(int step) {
    const int next = list.page + step;
    if (next < 0 || next >= Pages()) return;
    list.page = next;
}
void TurnLabel(int step, char* label, std::size_t size) {
    const int next = list.page + step;
    std::snprintf(label, size, "%s", next < 0 || next >= Pages() ? "" : step < 0 ? "Newer" : "Older");
}
}  // namespace

void ShowReplays(int) {
    ReadRows();
    list.page = 0;
    ShowMenu(9);
}

int ReplaysMenu::Build() {
    Menu::Build();
    Add(-60, 680, "", nullptr, 0, Heading);
    for (int row = 0; row < RowsPerPage; ++row)
        Add(RowX, FirstRowY - RowStep * row, "", ChooseRow, row, RowLabel).width = RowWidth;
    Add(50, 120, "", TurnPage, -1, TurnLabel);
    Add(300, 120, "Back", ShowMenu, 1);
    Add(550, 120, "", TurnPage, 1, TurnLabel);
    return 1;
}
