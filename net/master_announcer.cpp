/*
 * Keeps one record per master and drives it by time. Poll tells each master whose wait has run
 * out, and Tell chooses between an announcement and a heartbeat. Take handles a challenge by
 * announcing at once, a listed reply by stretching the wait to HeartbeatEveryMs, and an
 * introduction by handing it to the hole punches, which Poll also drives.
 */
#include "net/master_announcer.h"

#include <algorithm>
#include <variant>

#include "net/master_protocol.h"

MasterAnnouncer::MasterAnnouncer(std::vector<LanAddress> at, GameAnnouncement g, SendDatagramFn s)
    : game(std::move(g)), send(std::move(s)) {
    for (const LanAddress& a : at) {
        Master m;
        m.at = a;
        masters.push_back(m);
    }
}

void MasterAnnouncer::SetGame(const GameAnnouncement& g) {
    if (g == game) return;
    game = g;
    // Only masters holding a challenge are hurried, since without one the next datagram is a
    // heartbeat that carries no game.
    for (Master& m : masters)
        if (m.challenge) m.waitMs = 0;
}

// An announcement while the challenge holds, else a heartbeat for a fresh one; then the
// wait for its answer.
void MasterAnnouncer::Tell(Master& m, std::uint32_t nowMs) {
    // Unsigned subtraction keeps ages right across a wrap; e.g. challengeMs 4294967000 and nowMs
    // 500 give 796 ms.
    if (m.challenge && nowMs - m.challengeMs >= ChallengeKeptMs) m.challenge.reset();
    m.sentMs = nowMs;
    m.waitMs = RetryEveryMs;
    std::vector<std::uint8_t> bytes;
    const bool written = m.challenge ? WriteMasterMessage(AnnounceMsg{*m.challenge, game}, bytes)
                                     : WriteMasterMessage(HeartbeatMsg{}, bytes);
    if (written) send(m.at, bytes);
}

void MasterAnnouncer::Poll(std::uint32_t nowMs) {
    for (Master& m : masters)
        if (m.waitMs == 0 || nowMs - m.sentMs >= m.waitMs) Tell(m, nowMs);
    punches.Poll(nowMs, send);
}

bool MasterAnnouncer::Take(const LanAddress& from, std::span<const std::uint8_t> bytes, std::uint32_t nowMs) {
    const auto m = std::find_if(masters.begin(), masters.end(), [&](const Master& x) { return x.at == from; });
    MasterMessage message;
    if (m == masters.end() || ReadMasterMessage(bytes, message) != CodecError::None) return false;
    if (const auto* challenge = std::get_if<ChallengeMsg>(&message)) {
        m->challenge = challenge->challenge;
        m->challengeMs = nowMs;
        Tell(*m, nowMs);
    } else if (const auto* listed = std::get_if<ListedMsg>(&message)) {
        m->listedMs = nowMs;
        m->waitMs = HeartbeatEveryMs;
        // The public address follows whichever master answered last.
        seen = listed->seen;
    } else if (const auto* introduction = std::get_if<IntroductionMsg>(&message)) {
        punches.Add(introduction->other, nowMs);
        punches.Poll(nowMs, send);
    } else {
        return false;
    }
    return true;
}

int MasterAnnouncer::ListedBy(std::uint32_t nowMs) const {
    return int(std::count_if(masters.begin(), masters.end(),
                             [nowMs](const Master& m) { return m.listedMs && nowMs - *m.listedMs < ListedForMs; }));
}
