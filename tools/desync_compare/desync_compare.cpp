// Compares the desync reports of two machines of one game, each of which holds the state of
// the disagreeing tick as that machine saw it, and names the fields that differ: the first
// in the order the state is saved in (the same whichever report comes first), then all of
// them.
//   desync_compare REPORT REPORT
// Exit status 0 when the states agree, 1 when fields differ, 2 when a report cannot be read.
#include <cstdio>
#include <string>
#include <vector>

#include "net/desync_report.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: desync_compare REPORT REPORT\n");
        return 2;
    }
    std::vector<std::string> states[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (!ReadDesyncState(argv[1 + i], states[i], error) || states[i].empty()) {
            std::fprintf(stderr, "desync_compare: %s\n",
                         error.empty() ? (std::string(argv[1 + i]) + " holds no state of its own").c_str() : error.c_str());
            return 2;
        }
    }
    const std::vector<std::string> differing = DifferingFields(states[0], states[1]);
    if (differing.empty()) {
        std::printf("the two states agree\n");
        return 0;
    }
    std::printf("first differing field: %s\n%zu fields differ:\n", differing.front().c_str(), differing.size());
    for (const std::string& field : differing) std::printf("  %s\n", field.c_str());
    return 1;
}
