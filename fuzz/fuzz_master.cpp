// Any bytes as a datagram to the master server, from one of a few senders, at times that
// move on. Every answer must be no longer than what it answers and at most a datagram, go
// to the sender (or, for an introduction, to a listed host), and the list must keep its
// bounds; what the reader takes must write back to bytes that read the same. Challenges
// the master sends are answered, so that the list fills and the other messages find games.
#include "master/master_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

MasterList& List() {
    static MasterList* list = new MasterList(SipKey{1, 2});
    return *list;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint64_t now = 0;
    if (size < 2) return 0;
    // The first byte chooses the sender, the second how much time passed.
    const LanAddress from{0xC6336400u + (data[0] & 0x0F), std::uint16_t(28420 + (data[0] >> 4))};
    now += std::uint64_t(data[1]) * 250;
    const std::span<const std::uint8_t> bytes(data + 2, size - 2);

    MasterMessage message;
    if (ReadMasterMessage(bytes, message) == CodecError::None) {
        std::vector<std::uint8_t> once, twice;
        Check(WriteMasterMessage(message, once));
        MasterMessage again;
        Check(ReadMasterMessage(once, again) == CodecError::None && again == message);
        Check(WriteMasterMessage(again, twice) && once == twice);
    }

    MasterList& list = List();
    std::vector<Datagram> out;
    list.Take(from, bytes, now, out);
    for (const Datagram& d : out) {
        Check(d.bytes.size() <= bytes.size() && d.bytes.size() <= MaxMasterDatagramBytes);
        MasterMessage answer;
        Check(ReadMasterMessage(d.bytes, answer) == CodecError::None);
        Check(d.to == from || std::holds_alternative<IntroductionMsg>(answer));
        if (const auto* challenge = std::get_if<ChallengeMsg>(&answer)) {
            std::vector<std::uint8_t> announce;
            Check(WriteMasterMessage(AnnounceMsg{challenge->challenge, {1, 1, 0, 1, 1, "fuzz"}}, announce));
            std::vector<Datagram> listed;
            list.Take(from, announce, now, listed);
        }
    }
    Check(list.Games() <= MasterList::MaxGames);
    return 0;
}
