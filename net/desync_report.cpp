#include "net/desync_report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>

bool WriteDesyncReport(const std::string& path, const RollbackSession& session, const std::vector<std::string>& names,
                       std::string& error) {
    const Desync* d = session.OutOfSync();
    if (!d) {
        error = "the machines agree";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    FILE* f = file.get();
    std::fprintf(f, "Out of sync at tick %" PRIu32 "\n", d->tick);
    std::fprintf(f, "hash here %016" PRIx64 ", hash of peer %d %016" PRIx64 "%s\n", d->local, d->peer, d->remote,
                 d->remote ? "" : " (not known here: another machine found the difference)");
    std::fprintf(f, "state after tick %" PRIu32 ", %zu bytes:\n", d->tick, d->state.size());
    for (std::size_t i = 0; i < d->state.size(); ++i)
        std::fprintf(f, "%02x%s", d->state[i], i % 32 == 31 || i + 1 == d->state.size() ? "\n" : "");
    std::fprintf(f, "input by tick: cursor x, cursor y, buttons, stroke, commands, rules\n");
    for (int p = 0; p < session.People(); ++p) {
        const InputQueue& q = session.Input(p);
        std::fprintf(f, "person %d %s\n", p, p < int(names.size()) ? names[p].c_str() : "");
        const std::uint32_t end = std::min(d->tick, q.Confirmed());
        for (std::uint32_t t = end > 100 ? end - 100 : 0; t < end; ++t) {
            if (!q.Has(t)) continue;
            const PlayerInput& r = q.Record(t);
            std::fprintf(f, "%" PRIu32 ": %d %d %u %u %u %u\n", t, r.cursorX, r.cursorY, r.buttons, r.stroke, r.commands,
                         r.rules);
        }
    }
    if (std::ferror(f)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
