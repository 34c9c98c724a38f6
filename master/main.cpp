// corvelane-master: the master server that lists Corvelane's games on the internet.
//   corvelane-master              listens on UDP 28900
//   corvelane-master --port PORT  on another port (0: any free one)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "master/master_server.h"
#include "platform/process.h"

namespace {

// Only the signal handler writes this. A volatile sig_atomic_t is what a handler may write and the
// loop may safely read.
volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

const char* const Usage =
    "Usage: corvelane-master [--port PORT]\n"
    "Lists the Corvelane games that announce themselves, for the players who ask.\n"
    "  --port PORT  the UDP port to listen on, 28900 unless given (0: any free one)\n"
    "  --help       this text\n";

// Accepts decimal digits from 0 to 65535 and nothing else. strtoul alone would also take leading
// spaces, a sign or trailing text, so "-1" and " 80" fail the first-character test and "80x" fails
// on end.
bool ParsePort(const char* text, std::uint16_t& port) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || text[0] < '0' || text[0] > '9' || value > 65535) return false;
    port = std::uint16_t(value);
    return true;
}

// Prints the complaint with a pointer to --help. Exit status 2 marks a bad command line, apart
// from 1 for a socket that cannot be opened.
int Fail(const std::string& line) {
    std::fprintf(stderr, "corvelane-master: %s (see corvelane-master --help)\n", line.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint16_t port = DefaultMasterPort;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (option != "--port") return Fail("unknown option " + option);
        if (i + 1 >= argc) return Fail("--port needs a port");
        // argv[++i] steps past the value, so argv[i] in the message is the text that was refused.
        if (!ParsePort(argv[++i], port)) return Fail(std::string("--port takes 0 to 65535, not \"") + argv[i] + "\"");
    }
    IgnoreBrokenPipes();
    OnStopRequest(AskToStop);
    std::string error;
    const auto server = MasterServer::Open(port, error);
    if (!server) {
        std::fprintf(stderr, "corvelane-master: %s\n", error.c_str());
        return 1;
    }
    // With --port 0 this is the port the system chose, not 0.
    std::fprintf(stderr, "Master listening on port %u\n", unsigned(server->Port()));
    std::fflush(stderr);
    while (!stopAsked) server->Serve(250);
    // Reached once a stop request ends the loop. The loop checks for it after each Serve, which
    // waits at most 250 ms before its reads.
    const MasterStats& stats = server->List().Stats();
    std::fprintf(stderr, "Master stopped: %zu games listed, %llu datagrams taken, %llu announcements with a wrong challenge\n",
                 server->List().Games(), (unsigned long long)stats.received, (unsigned long long)stats.badChallenges);
    return 0;
}
