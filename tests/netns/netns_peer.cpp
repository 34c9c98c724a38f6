// The machines of the internet test bed (internet_play.sh), each a few lines over net/:
//   netns_peer host --master A:P [--port P] [--name NAME] [--forward]
//       hosts on the game port (ENet, answering queries for games), has the router forward
//       it when asked, announces the game to the master from that port, says what happens,
//       and runs until SIGTERM, when the router's mapping is removed
//   netns_peer list --master A:P [--seconds S]
//       prints the master's games, "ADDRESS:PORT NAME" a line, once it has answered
//   netns_peer query ADDRESS:PORT [--seconds S]
//       asks one host directly for its game; status 0 when it answered
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/enet_link.h"
#include "net/lan_finder.h"
#include "net/master_announcer.h"
#include "net/master_finder.h"
#include "net/port_forwarding.h"

namespace {

constexpr std::uint64_t Build = 0x0123456789ABCDEFull;

volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

std::uint32_t NowMs() {
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int Host(const LanAddress& master, std::uint16_t port, const std::string& name, bool forward) {
    std::string error;
    auto link = EnetLink::Host("0.0.0.0", port, 7, error);
    if (!link) {
        Say("cannot host: " + error);
        return 1;
    }
    const GameAnnouncement game{Build, link->Port(), 1, 1, 7, name};
    link->Announce(game);
    Say("Hosting on port " + std::to_string(link->Port()));
    std::unique_ptr<PortForwarding> forwarding;
    if (forward) forwarding = std::make_unique<PortForwarding>(link->Port());
    bool forwardSaid = false, listedSaid = false;
    MasterAnnouncer announcer({master}, game,
                              [&](const LanAddress& to, std::span<const std::uint8_t> b) { link->SendDatagram(to, b); });
    while (!stopAsked) {
        LinkEvent e;
        while (link->Poll(e, 10)) {
        }
        for (const LinkDatagram& d : link->TakeDatagrams()) announcer.Take(d.from, d.bytes, NowMs());
        announcer.Poll(NowMs());
        if (forwarding && !forwardSaid && forwarding->State().settled) {
            const ForwardingState s = forwarding->State();
            Say(s.line + (s.publicIpv4 ? "; its public address is " + FormatIpv4(*s.publicIpv4) : ""));
            forwardSaid = true;
        }
        if (!listedSaid && announcer.ListedBy(NowMs()) > 0) {
            Say("Listed as " + FormatLanAddress(*announcer.PublicAddress()));
            listedSaid = true;
        }
    }
    forwarding.reset();
    Say("Stopped");
    return 0;
}

int List(const LanAddress& master, int seconds) {
    std::string error;
    auto finder = MasterFinder::Open({master}, Build, error);
    if (!finder) {
        Say(error);
        return 1;
    }
    const std::uint32_t start = NowMs();
    while (finder->Answered() == 0 && NowMs() - start < std::uint32_t(seconds) * 1000) {
        finder->Poll(NowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The pages after the first come within a moment.
    for (int i = 0; i < 10; ++i) {
        finder->Poll(NowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const MasterGame& g : finder->Games()) Say(FormatLanAddress(g.listed.at) + " " + g.listed.game.name);
    return finder->Answered() > 0 ? 0 : 1;
}

int Query(const LanAddress& host, int seconds) {
    std::string error;
    auto finder = LanFinder::Open({host}, error);
    if (!finder) {
        Say(error);
        return 1;
    }
    const std::uint32_t start = NowMs();
    while (finder->Games().empty() && NowMs() - start < std::uint32_t(seconds) * 1000) {
        finder->Poll(NowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const FoundGame& g : finder->Games()) Say(FormatLanAddress(g.at) + " " + g.game.name);
    return finder->Games().empty() ? 1 : 0;
}

int Usage() {
    std::fputs("usage: netns_peer host --master A:P [--port P] [--name NAME] [--forward]\n"
               "       netns_peer list --master A:P [--seconds S]\n"
               "       netns_peer query ADDRESS:PORT [--seconds S]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    LanAddress master, target;
    std::uint16_t port = DefaultGamePort;
    std::string name = "game", error;
    bool forward = false;
    int seconds = 5;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--forward") {
            forward = true;
        } else if (option == "--master" && value && ParseLanAddress(value, master, error, DefaultMasterPort)) {
            ++i;
        } else if (option == "--port" && value) {
            port = std::uint16_t(std::atoi(argv[++i]));
        } else if (option == "--name" && value) {
            name = argv[++i];
        } else if (option == "--seconds" && value) {
            seconds = std::atoi(argv[++i]);
        } else if (command == "query" && ParseLanAddress(option, target, error)) {
        } else {
            return Usage();
        }
    }
    std::signal(SIGTERM, AskToStop);
    std::signal(SIGINT, AskToStop);
    if (command == "host" && master.port) return Host(master, port, name, forward);
    if (command == "list" && master.port) return List(master, seconds);
    if (command == "query" && target.port) return Query(target, seconds);
    return Usage();
}
