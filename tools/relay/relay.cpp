// A UDP relay between one network client and its host on this machine that delays,
// jitters, loses, duplicates and reorders datagrams, each from a seed, to try network play
// over a poor link. It binds and sends only to loopback addresses.
//   relay --to 127.0.0.1:PORT [--listen 127.0.0.1:PORT] [--delay MS] [--jitter MS]
//         [--loss PCT] [--duplicate PCT] [--reorder PCT] [--seed N] [--seconds S]
// --delay is one way (a 100 ms round trip is --delay 50); --listen defaults to port 0, a
// free port. The first line on standard output names the address to join:
//   relay 127.0.0.1:LISTEN -> 127.0.0.1:PORT
// The first sender is the client; datagrams from any other sender are ignored.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <string>
#include <vector>

#include "net/link_faults.h"

namespace {

struct Pending {
    double due;
    std::uint64_t order;
    bool toHost;
    std::vector<std::uint8_t> bytes;
    bool operator>(const Pending& o) const { return due != o.due ? due > o.due : order > o.order; }
};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "relay: %s\n", why.c_str());
    std::exit(2);
}

// "127.0.0.1:PORT": loopback only, so that the relay can never reach another machine.
sockaddr_in Loopback(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    sockaddr_in a{};
    a.sin_family = AF_INET;
    char* end = nullptr;
    const long port = colon == std::string::npos ? -1 : std::strtol(text.c_str() + colon + 1, &end, 10);
    if (port < 0 || port > 65535 || !end || *end || inet_pton(AF_INET, text.substr(0, colon).c_str(), &a.sin_addr) != 1)
        Fail("not an address:port: " + text);
    if ((ntohl(a.sin_addr.s_addr) >> 24) != 127) Fail("only loopback addresses (127.x.x.x): " + text);
    a.sin_port = htons(std::uint16_t(port));
    return a;
}

std::string Name(const sockaddr_in& a) {
    char ip[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &a.sin_addr, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(ntohs(a.sin_port));
}

int Bound(const sockaddr_in& at) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) Fail("cannot bind " + Name(at));
    return fd;
}

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string listenAt = "127.0.0.1:0", target;
    LinkFaults faults;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) Fail("missing value after " + opt);
        const char* v = argv[++i];
        if (opt == "--to") target = v;
        else if (opt == "--listen") listenAt = v;
        else if (opt == "--delay") faults.delayMs = std::atof(v);
        else if (opt == "--jitter") faults.jitterMs = std::atof(v);
        else if (opt == "--loss") faults.loss = std::atof(v) / 100;
        else if (opt == "--duplicate") faults.duplicate = std::atof(v) / 100;
        else if (opt == "--reorder") faults.reorder = std::atof(v) / 100;
        else if (opt == "--seed") faults.seed = std::strtoull(v, nullptr, 10);
        else if (opt == "--seconds") seconds = std::atof(v);
        else Fail("unknown option " + opt);
    }
    if (target.empty()) Fail("usage: relay --to 127.0.0.1:PORT [--listen ADDR:PORT] [--delay MS] [--jitter MS] "
                             "[--loss PCT] [--duplicate PCT] [--reorder PCT] [--seed N] [--seconds S]");
    const sockaddr_in hostAddress = Loopback(target);
    sockaddr_in listenAddress = Loopback(listenAt);
    const int clientSide = Bound(listenAddress);
    const int hostSide = Bound(Loopback("127.0.0.1:0"));
    if (connect(hostSide, reinterpret_cast<const sockaddr*>(&hostAddress), sizeof hostAddress) != 0)
        Fail("cannot reach " + target);
    socklen_t length = sizeof listenAddress;
    getsockname(clientSide, reinterpret_cast<sockaddr*>(&listenAddress), &length);
    std::printf("relay %s -> %s\n", Name(listenAddress).c_str(), Name(hostAddress).c_str());
    std::fflush(stdout);

    LinkFaults up = faults, down = faults;
    up.seed = faults.seed * 2;
    down.seed = faults.seed * 2 + 1;
    FaultSchedule toHost(up), toClient(down);
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending;
    std::uint64_t order = 0;
    sockaddr_in client{};
    bool haveClient = false;
    const double end = seconds > 0 ? NowMs() + seconds * 1000 : 0;
    std::vector<std::uint8_t> buffer(65536);

    while (!end || NowMs() < end) {
        const double now = NowMs();
        while (!pending.empty() && pending.top().due <= now) {
            const Pending& p = pending.top();
            if (p.toHost) send(hostSide, p.bytes.data(), p.bytes.size(), 0);
            else sendto(clientSide, p.bytes.data(), p.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
            pending.pop();
        }
        int wait = pending.empty() ? 50 : int(pending.top().due - now) + 1;
        pollfd fds[2] = {{clientSide, POLLIN, 0}, {hostSide, POLLIN, 0}};
        if (poll(fds, 2, wait < 50 ? wait : 50) <= 0) continue;
        for (int side = 0; side < 2; ++side) {
            if (!(fds[side].revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = recvfrom(fds[side].fd, buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < 0) continue;
            if (side == 0) {
                if (!haveClient) client = from, haveClient = true;
                if (from.sin_addr.s_addr != client.sin_addr.s_addr || from.sin_port != client.sin_port) continue;
            } else if (!haveClient) {
                continue;
            }
            std::array<double, 2> at;
            const int copies = (side == 0 ? toHost : toClient).Schedule(NowMs(), at);
            for (int k = 0; k < copies; ++k)
                pending.push(Pending{at[k], order++, side == 0, {buffer.begin(), buffer.begin() + n}});
        }
    }
    return 0;
}
