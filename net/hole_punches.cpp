/*
 * Keeps up to MaxPeers punch targets in the order they were added; Add restarts a peer at the
 * back, and Poll forgets expired peers and sends to the due ones.
 */
#include "net/hole_punches.h"

#include <algorithm>

#include "net/master_protocol.h"

void HolePunches::Add(const LanAddress& to, std::uint32_t nowMs) {
    std::erase_if(peers, [&](const Peer& p) { return p.to == to; });
    if (peers.size() >= MaxPeers) peers.erase(peers.begin());
    peers.push_back(Peer{to, nowMs, 0, false});
}

void HolePunches::Poll(std::uint32_t nowMs, const SendDatagramFn& send) {
    std::erase_if(peers, [nowMs](const Peer& p) { return nowMs - p.startMs >= ForMs; });
    std::vector<std::uint8_t> punch;
    for (Peer& p : peers) {
        if (p.sent && nowMs - p.sentMs < EveryMs) continue;
        // The punch is written once per Poll, and only when some peer is due; if writing it fails,
        // no peer is sent anything this time.
        if (punch.empty() && !WriteMasterMessage(PunchMsg{}, punch)) return;
        send(p.to, punch);
        p.sent = true;
        p.sentMs = nowMs;
    }
}
