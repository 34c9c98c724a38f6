// The master server on one core: a host's announcement (its heartbeat, the challenge and the
// announcement that returns it) and a query for a page of games, with 1000 games listed, each
// from senders in turn within their budgets; the bytes of a listed game in a page, and the
// memory the list takes for each game.
#include "master/master_list.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

namespace {

constexpr std::size_t Listed = 1000;
constexpr std::uint64_t Build = 77;

LanAddress HostAt(std::size_t i) { return LanAddress{0x0A000000u + std::uint32_t(i), 28420}; }

std::vector<std::uint8_t> Bytes(const MasterMessage& m, std::size_t padTo = 0) {
    std::vector<std::uint8_t> b;
    if (!WriteMasterMessage(m, b, padTo)) std::abort();
    return b;
}

// A host's announcement cycle; true when it was listed.
bool Announce(MasterList& list, const LanAddress& host, std::uint64_t now, std::vector<Datagram>& out) {
    static const std::vector<std::uint8_t> heartbeat = Bytes(HeartbeatMsg{});
    out.clear();
    list.Take(host, heartbeat, now, out);
    MasterMessage challenge;
    if (out.empty() || ReadMasterMessage(out[0].bytes, challenge) != CodecError::None) return false;
    const auto announce = Bytes(AnnounceMsg{std::get<ChallengeMsg>(challenge).challenge,
                                            {Build, 28420, 1, 3, 5, std::string(MaxNameBytes, 'g')}});
    out.clear();
    list.Take(host, announce, now, out);
    return out.size() == 1;
}

void Fill(MasterList& list, std::uint64_t now) {
    std::vector<Datagram> out;
    for (std::size_t i = 0; i < Listed; ++i)
        if (!Announce(list, HostAt(i), now, out)) std::abort();
}

void BM_MasterAnnouncement(benchmark::State& state) {
    MasterList list(SipKey{1, 2});
    std::uint64_t now = 1'000'000;
    Fill(list, now);
    std::vector<Datagram> out;
    std::size_t i = 0;
    for (auto _ : state) {
        ++now;  // every host once a second
        benchmark::DoNotOptimize(Announce(list, HostAt(i++ % Listed), now, out));
    }
    if (list.Games() != Listed) state.SkipWithError("hosts were dropped");
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(BM_MasterAnnouncement);

void BM_MasterQuery(benchmark::State& state) {
    MasterList list(SipKey{1, 2});
    std::uint64_t now = 1'000'000;
    Fill(list, now);
    const auto query = Bytes(ListQueryMsg{Build, HostAt(Listed / 2)}, MaxMasterDatagramBytes);
    std::vector<Datagram> out;
    std::size_t pageBytes = 0, pageGames = 0;
    std::uint32_t i = 0;
    for (auto _ : state) {
        ++now;
        if (++i % 20'000 == 0) {  // the hosts' heartbeats, every 20 s of the clock
            state.PauseTiming();
            Fill(list, now);
            state.ResumeTiming();
        }
        out.clear();
        list.Take(LanAddress{0xC0000000u + i % 1000, 40000}, query, now, out);
        if (out.size() != 1) {
            state.SkipWithError("a query went unanswered");
            break;
        }
        pageBytes = out[0].bytes.size();
    }
    MasterMessage page;
    if (!out.empty() && ReadMasterMessage(out[0].bytes, page) == CodecError::None)
        pageGames = std::get<ListPageMsg>(page).games.size();
    state.SetItemsProcessed(std::int64_t(state.iterations()));
    state.counters["games_per_page"] = double(pageGames);
    state.counters["page_bytes_per_game"] = pageGames ? double(pageBytes) / double(pageGames) : 0;
}
BENCHMARK(BM_MasterQuery);

// The heap the list takes for its games, each with the longest name, by the allocator's count.
void BM_MasterMemoryPerGame(benchmark::State& state) {
    double perGame = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto list = std::make_unique<MasterList>(SipKey{1, 2});
        const std::size_t empty = mallinfo2().uordblks;
        std::vector<Datagram> out;
        for (std::size_t i = 0; i < MasterList::MaxGames; ++i) Announce(*list, HostAt(i), 1'000'000, out);
        out = {};
        perGame = double(mallinfo2().uordblks - empty) / double(list->Games());
        state.counters["list_bytes"] = double(empty - before);
    }
    state.counters["bytes_per_game"] = perGame;
}
BENCHMARK(BM_MasterMemoryPerGame)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
