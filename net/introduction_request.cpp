/*
 * Drives one introduction: Poll asks every master with IntroduceMsg each AskEveryMs until
 * introduced or GaveUp, and keeps the punches going; Take accepts only an IntroductionMsg naming
 * this host from a listed master, then starts punching and sends a punch at once.
 */
#include "net/introduction_request.h"

#include <algorithm>

#include "net/master_protocol.h"

IntroductionRequest::IntroductionRequest(std::vector<LanAddress> m, const LanAddress& h, SendDatagramFn s)
    : masters(std::move(m)), host(h), send(std::move(s)) {}

void IntroductionRequest::Poll(std::uint32_t nowMs) {
    if (!started) {
        started = true;
        startMs = nowMs;
        // Setting askedMs one AskEveryMs back makes the first Poll ask at once.
        askedMs = nowMs - AskEveryMs;
    }
    if (!introduced && !GaveUp(nowMs) && nowMs - askedMs >= AskEveryMs) {
        std::vector<std::uint8_t> bytes;
        if (WriteMasterMessage(IntroduceMsg{host}, bytes))
            for (const LanAddress& m : masters) send(m, bytes);
        askedMs = nowMs;
    }
    punches.Poll(nowMs, send);
}

bool IntroductionRequest::Take(const LanAddress& from, std::span<const std::uint8_t> bytes, std::uint32_t nowMs) {
    MasterMessage message;
    if (std::find(masters.begin(), masters.end(), from) == masters.end() ||
        ReadMasterMessage(bytes, message) != CodecError::None)
        return false;
    const auto* introduction = std::get_if<IntroductionMsg>(&message);
    if (!introduction || !(introduction->other == host)) return false;
    // A repeated introduction does not restart the punches' ForMs window.
    if (!introduced) punches.Add(host, nowMs);
    introduced = true;
    punches.Poll(nowMs, send);
    return true;
}
