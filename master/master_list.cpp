/*
 * Keeps the listed games in a map ordered by packed address and answers each datagram Take gets. A
 * heartbeat earns a challenge, an announcement with a valid challenge adds or refreshes its
 * sender's entry, a query gets a page of games of one build, and an introduction tells two
 * addresses about each other. Stale entries are dropped as datagrams arrive, at most once a
 * second, rather than by a timer. Every answer goes through Send.
 */
#include "master/master_list.h"

#include <algorithm>
#include <variant>

namespace {

// All ports of one IPv4 address sit together in the map, which GamesAt and paging rely on.
// Example: ipv4 0x0A000001 with port 0x70E4 gives key 0x0A00000170E4.
std::uint64_t Key(const LanAddress& a) { return std::uint64_t(a.ipv4) << 16 | a.port; }
LanAddress AddressOf(std::uint64_t key) { return LanAddress{std::uint32_t(key >> 16), std::uint16_t(key)}; }

constexpr std::uint64_t ForgetEveryMs = 1000;

}  // namespace

// The budget's key is the bitwise complement of the challenges' key, so the two hashes run under
// different keys taken from one random key.
MasterList::MasterList(const SipKey& key) : challenges(key), budget(SipKey{~key[0], ~key[1]}) {}

void MasterList::Take(const LanAddress& from, std::span<const std::uint8_t> bytes, std::uint64_t nowMs,
                      std::vector<Datagram>& out) {
    ++stats.received;
    // Stale games leave only when datagrams arrive. Since forgotMs starts at 0, the first datagram
    // at or after 1,000 ms forgets at once.
    if (nowMs - forgotMs >= ForgetEveryMs) Forget(nowMs);
    MasterMessage m;
    // A sender on port 0 cannot be answered, so it is counted like an unreadable datagram.
    if (from.port == 0 || ReadMasterMessage(bytes, m) != CodecError::None) {
        ++stats.unreadable;
        return;
    }
    // Nothing asks more of the master than the bytes it sent: that is the room of its answer.
    const std::size_t room = bytes.size();
    if (std::holds_alternative<HeartbeatMsg>(m)) {
        if (budget.Spend(from.ipv4, nowMs))
            Send(from, ChallengeMsg{challenges.For(from, nowMs), from}, out);
        else
            ++stats.overBudget;
    } else if (const auto* announce = std::get_if<AnnounceMsg>(&m)) {
        Announce(from, *announce, nowMs, out);
    } else if (const auto* query = std::get_if<ListQueryMsg>(&m)) {
        if (budget.Spend(from.ipv4, nowMs))
            List(from, *query, room, out);
        else
            ++stats.overBudget;
    } else if (const auto* introduce = std::get_if<IntroduceMsg>(&m)) {
        Introduce(from, *introduce, nowMs, out);
    } else {
        // Messages of the protocol that only the master sends, such as ChallengeMsg, land here.
        ++stats.unreadable;
    }
}

void MasterList::Send(const LanAddress& to, const MasterMessage& m, std::vector<Datagram>& out) {
    Datagram d{to, {}};
    // A message the codec cannot write is dropped without being counted.
    if (WriteMasterMessage(m, d.bytes)) out.push_back(std::move(d));
}

void MasterList::Announce(const LanAddress& from, const AnnounceMsg& m, std::uint64_t nowMs,
                          std::vector<Datagram>& out) {
    if (!challenges.Holds(from, m.challenge, nowMs)) {
        ++stats.badChallenges;
        // A host whose challenge has run out gets a fresh one; a forger's goes to the address
        // it forged, which never asked.
        if (budget.Spend(from.ipv4, nowMs)) Send(from, ChallengeMsg{challenges.For(from, nowMs), from}, out);
        return;
    }
    // An address already listed is refreshed even when the list is full. Only a new address must
    // fit both limits.
    auto at = games.find(Key(from));
    if (at == games.end()) {
        if (games.size() >= MaxGames || GamesAt(from.ipv4) >= MaxGamesPerAddress) {
            ++stats.listFull;
            return;
        }
        at = games.emplace(Key(from), Entry{}).first;
    }
    Entry& e = at->second;
    e.build = m.game.build;
    e.heardMs = nowMs;
    e.rules = m.game.rules;
    e.people = m.game.people;
    e.free = m.game.free;
    e.nameBytes = std::uint8_t(m.game.name.size());
    std::copy(m.game.name.begin(), m.game.name.end(), e.name.begin());
    // The entry stays listed even when the acknowledgement is over budget; only the ListedMsg is
    // skipped.
    if (budget.Spend(from.ipv4, nowMs))
        Send(from, ListedMsg{from}, out);
    else
        ++stats.overBudget;
}

void MasterList::List(const LanAddress& from, const ListQueryMsg& m, std::size_t room, std::vector<Datagram>& out) {
    ListPageMsg page;
    std::size_t nameBytes = 0;
    // upper_bound starts just after m.after, so a client asks for the next page by sending the
    // last address it received.
    for (auto it = games.upper_bound(Key(m.after)); it != games.end(); ++it) {
        const Entry& e = it->second;
        if (e.build != m.build) continue;
        // The page stops at the first game of this build that would not fit in room and sets more.
        // PageBytes counts each game together with its name's bytes.
        if (PageBytes(page.games.size() + 1, nameBytes + e.nameBytes) > room) {
            page.more = true;
            break;
        }
        nameBytes += e.nameBytes;
        const LanAddress at = AddressOf(it->first);
        page.games.push_back(ListedGame{
            at, GameAnnouncement{e.build, at.port, e.rules, e.people, e.free, std::string(e.name.data(), e.nameBytes)}});
    }
    // An empty page still has a size, so a query shorter than that size gets no answer at all.
    if (PageBytes(page.games.size(), nameBytes) <= room) Send(from, page, out);
}

void MasterList::Introduce(const LanAddress& from, const IntroduceMsg& m, std::uint64_t nowMs,
                           std::vector<Datagram>& out) {
    const auto at = games.find(Key(m.host));
    // A host is never introduced to itself.
    if (at == games.end() || at->first == Key(from)) return;
    Entry& e = at->second;
    const std::uint64_t second = nowMs / 1000;
    // The comma keeps both assignments under the if: a new second resets the host's count.
    if (e.introducedSecond != second) e.introducedSecond = second, e.introductions = 0;
    // Thanks to short-circuiting, the asker's budget is not spent once the host's
    // IntroductionsPerSecond are used up. Only the asker's budget pays, although two datagrams go
    // out.
    if (e.introductions >= IntroductionsPerSecond || !budget.Spend(from.ipv4, nowMs)) {
        ++stats.overBudget;
        return;
    }
    ++e.introductions;
    Send(m.host, IntroductionMsg{from}, out);
    Send(from, IntroductionMsg{m.host}, out);
}

std::size_t MasterList::GamesAt(std::uint32_t ipv4) const {
    std::size_t n = 0;
    // lower_bound at port 0 finds the address's first game. Counting stops at MaxGamesPerAddress,
    // the only value the caller compares against.
    for (auto it = games.lower_bound(std::uint64_t(ipv4) << 16);
         it != games.end() && it->first >> 16 == ipv4 && n < MaxGamesPerAddress; ++it)
        ++n;
    return n;
}

void MasterList::Forget(std::uint64_t nowMs) {
    forgotMs = nowMs;
    // Example: a game last heard at 10,000 ms is erased by a Forget at 55,000 ms or later, since
    // 45,000 >= ForgetAfterMs.
    std::erase_if(games, [nowMs](const auto& g) { return nowMs - g.second.heardMs >= ForgetAfterMs; });
}
