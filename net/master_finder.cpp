/*
 * Owns a socket and rebuilds, every refresh, what each master listed. A refresh clears each
 * master's record and asks for a first page. Poll reads the answers, and Take merges them into one
 * list keyed by address. Games persist across refreshes until no master has listed them for
 * ForgetAfterMs.
 */
#include "net/master_finder.h"

#include <algorithm>
#include <array>

namespace {
// Datagrams read in one poll at most, so that a flood cannot hold the caller.
constexpr int MaxReadsPerPoll = 256;
}  // namespace

std::unique_ptr<MasterFinder> MasterFinder::Open(std::vector<LanAddress> masters, std::uint64_t build,
                                                 std::string& error) {
    std::uint16_t port = 0;
    const UdpSocket s = OpenUdpSocket(false, &port, error);
    if (s == NoUdpSocket) {
        error = "cannot open a socket to ask the master servers: " + error;
        return nullptr;
    }
    return std::unique_ptr<MasterFinder>(new MasterFinder(s, std::move(masters), build));
}

MasterFinder::MasterFinder(UdpSocket socket_, std::vector<LanAddress> at, std::uint64_t build_)
    : socket(socket_), build(build_) {
    for (const LanAddress& a : at) {
        Master m;
        m.at = a;
        masters.push_back(m);
    }
}

MasterFinder::~MasterFinder() { CloseUdpSocket(socket); }

// A query padded to a whole datagram: the room for the longest page.
void MasterFinder::Ask(Master& m, const LanAddress& after) {
    std::vector<std::uint8_t> bytes;
    // Padding to the largest datagram leaves the master room to answer with a full page, since no
    // answer is longer than its query. A query that cannot be written is neither sent nor counted.
    if (!WriteMasterMessage(ListQueryMsg{build, after}, bytes, MaxMasterDatagramBytes)) return;
    SendDatagram(socket, m.at.ipv4, m.at.port, bytes.data(), bytes.size());
    ++m.pages;
}

void MasterFinder::Poll(std::uint32_t nowMs) {
    if (!asked || nowMs - askedMs >= RefreshEveryMs) {
        for (Master& m : masters) {
            m.pages = 0;
            m.answered = false;
            m.listed.clear();
            Ask(m, LanAddress{});
        }
        asked = true;
        askedMs = nowMs;
    }
    // One byte more than the protocol allows, so an oversize datagram reads longer than
    // MaxMasterDatagramBytes and ReadMasterMessage refuses it.
    std::array<std::uint8_t, MaxMasterDatagramBytes + 1> buffer;
    for (int i = 0; i < MaxReadsPerPoll; ++i) {
        LanAddress from;
        const long n = ReceiveDatagram(socket, buffer.data(), buffer.size(), &from.ipv4, &from.port);
        if (n == NothingWaiting) break;
        MasterMessage message;
        if (n < 0 || ReadMasterMessage(std::span(buffer.data(), std::size_t(n)), message) != CodecError::None)
            continue;
        const auto m = std::find_if(masters.begin(), masters.end(), [&](const Master& x) { return x.at == from; });
        const auto* page = std::get_if<ListPageMsg>(&message);
        if (m != masters.end() && page) Take(*m, *page, nowMs);
    }
    // Wrap-safe age; e.g. a game heard at 1000 is dropped at the first Poll at 13000 or later.
    std::erase_if(games, [nowMs](const MasterGame& g) { return nowMs - g.heardMs >= ForgetAfterMs; });
}

void MasterFinder::Take(Master& m, const ListPageMsg& page, std::uint32_t nowMs) {
    m.answered = true;
    for (const ListedGame& g : page.games) {
        // A game this master already listed in this refresh is skipped, keeping its listed
        // addresses free of repeats.
        if (std::find(m.listed.begin(), m.listed.end(), g.at) != m.listed.end()) continue;
        m.listed.push_back(g.at);
        const auto known = std::find_if(games.begin(), games.end(), [&](const MasterGame& x) { return x.listed.at == g.at; });
        if (known != games.end()) {
            known->listed = g;
            // Pages omit the build; it is the one this finder asked for.
            known->listed.game.build = build;
            known->heardMs = nowMs;
        } else if (games.size() < MaxGames) {
            games.push_back(MasterGame{g, nowMs, 0});
            games.back().listed.game.build = build;
        }
    }
    // Each game counts the masters that listed it in this refresh.
    for (MasterGame& g : games)
        g.masters = int(std::count_if(masters.begin(), masters.end(), [&](const Master& x) {
            return std::find(x.listed.begin(), x.listed.end(), g.listed.at) != x.listed.end();
        }));
    // The list is ordered by address, so the next page starts after this page's last game. An
    // empty page or MaxPages pages end this master's refresh.
    if (page.more && !page.games.empty() && m.pages < MaxPages) Ask(m, page.games.back().at);
}

int MasterFinder::Answered() const {
    return int(std::count_if(masters.begin(), masters.end(), [](const Master& m) { return m.answered; }));
}
