// Writes the seed files the art set does not provide: small BMP, TGA and DDS images, a
// 3DS model, key binding files, a level over a small elevation image, replays and one
// network packet of each message, with a query and an answer of the search for games.
//   fuzz_seeds <folder>   creates <folder>/texture, 3ds, keycfg, level, replay and packet
#include "net/lan_discovery.h"
#include "net/master_protocol.h"
#include "net/packets.h"
#include "replay/replay_writer.h"
#include "tests/render/image_files.h"
#include "tests/replay/scripted_person.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using testimg::Bytes;

// Little-endian: the low byte comes first, so U16(0x1234) gives the bytes 0x34, 0x12.
std::string U16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
// The low half goes first, which keeps the whole value little-endian.
std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(std::uint16_t(v >> 16)); }
// The float's bit pattern, copied whole, as four little-endian bytes.
std::string F32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return U32(u);
}
// A chunk is its id, then a 32-bit length that counts the six header bytes as well as the body,
// then the body. For example, Chunk(0x0002, U32(3)) is ten bytes with length 10, and nesting calls
// builds a parent's body from its children.
std::string Chunk(std::uint16_t id, const std::string& body) { return U16(id) + U32(std::uint32_t(6 + body.size())) + body; }

// Version, one textured material and one textured square that uses it.
std::string Model3ds() {
    // The names carry their closing zero byte, so they need an explicit length: a std::string
    // built from the literal alone would stop at the zero.
    const std::string material =
        Chunk(0xAFFF, Chunk(0xA000, std::string("Skin\0", 5)) + Chunk(0xA020, Chunk(0x0011, "\x10\x20\x30")) +
                          Chunk(0xA200, Chunk(0xA300, std::string("SKIN.BMP\0", 9))));
    // Both lists begin with their count, four, ahead of the floats.
    std::string vertices = U16(4), uv = U16(4);
    const float xyz[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (float f : xyz) vertices += F32(f);
    // i & 1 and i >> 1 give the corners (0,0), (1,0), (0,1) and (1,1) in turn.
    for (int i = 0; i < 4; ++i) uv += F32(float(i & 1)) + F32(float(i >> 1));
    // The material's name, then a count of two and the face numbers 0 and 1, so both faces take
    // that material.
    const std::string group = std::string("Skin\0", 5) + U16(2) + U16(0) + U16(1);
    // Two faces, each three corner indices and a word 7: (0,1,2) and (0,2,3) split the square. The
    // group chunk follows inside the same body.
    const std::string faces = U16(2) + U16(0) + U16(1) + U16(2) + U16(7) + U16(0) + U16(2) + U16(3) + U16(7) +
                              Chunk(0x4130, group);
    const std::string mesh = Chunk(0x4100, Chunk(0x4110, vertices) + Chunk(0x4120, faces) + Chunk(0x4140, uv));
    const std::string object = Chunk(0x4000, std::string("Square\0", 7) + mesh);
    return Chunk(0x4D4D, Chunk(0x0002, U32(3)) + Chunk(0x3D3D, Chunk(0x3D3E, U32(3)) + material + object));
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
    testimg::Write(file.string(), Bytes(bytes.begin(), bytes.end()));
}

// A replay of `ticks` ticks of scripted play by `people` people, for the default world, in
// the format `version`.
void PutReplay(const std::filesystem::path& file, int people, int ticks, std::uint16_t version = replay::kFormatVersion) {
    ReplayHeader header;
    header.version = version;
    header.people = static_cast<std::uint8_t>(people);
    std::vector<testreplay::ScriptedPerson> persons;
    // Person p's script is built from 40 + p, so each person's comes from a different number.
    for (int p = 0; p < people; ++p) persons.emplace_back(40 + p);
    ReplayWriter writer;
    writer.Create(file.c_str(), header);
    std::vector<PlayerInput> tick(people);
    // Each tick appends one row holding every person's record, in person order.
    for (int t = 0; t < ticks; ++t) {
        for (int p = 0; p < people; ++p) tick[p] = persons[p].Next();
        writer.Append(tick.data());
    }
    // A failure is only reported, and the other seeds are still written.
    if (!writer.Finish()) std::fprintf(stderr, "%s\n", writer.Message().c_str());
}

// A client's input: its own run of changing records and acknowledgements of two others.
InputMsg ClientInput() {
    InputMsg m;
    m.senderTick = 300;
    m.advantage = 1;
    // Bits 0 and 2 are set, matching the two received ticks filled in below.
    m.ackMask = 0b101;
    m.received[0] = 290;
    m.received[2] = 288;
    m.runCount = 1;
    m.runs[0].person = 1;
    m.runs[0].firstTick = 0;
    PlayerInput records[12] = {};
    // Across the twelve records, the first field climbs by 7 from -40 to 37, the second jumps from
    // -3 to 100 after the sixth and the third turns 1 after the ninth, so the run has changes to
    // encode.
    for (int i = 0; i < 12; ++i) records[i] = {std::int16_t(i * 7 - 40), std::int16_t(i > 5 ? 100 : -3), std::uint8_t(i > 8), 0, 0, 0};
    // Encoded against an all-zero record as the one before the run.
    EncodeRun(m.runs[0], PlayerInput{}, records);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 1;
    }
    const fs::path root = argv[1];
    // Every output folder exists before any file is written into it.
    for (const char* sub : {"texture", "3ds", "keycfg", "level", "replay", "packet", "master"}) fs::create_directories(root / sub);

    const fs::path tex = root / "texture";
    // Each depth gives a 5 by 3 BMP and a 4 by 2 TGA, filled with one pixel of bits / 8 bytes,
    // each 0x5A.
    for (int bits : {8, 24, 32}) {
        const Bytes pixel(bits / 8, 0x5A);
        const std::string n = std::to_string(bits);
        testimg::Write((tex / ("b" + n + ".bmp")).string(), testimg::Bmp(5, 3, bits, testimg::Fill(5, 3, pixel)));
        testimg::Write((tex / ("t" + n + ".tga")).string(), testimg::Tga(4, 2, bits, testimg::Fill(4, 2, pixel)));
    }
    for (int dxt : {1, 3, 5}) testimg::Write((tex / ("d" + std::to_string(dxt) + ".dds")).string(), testimg::Dds(dxt, 8, 4, 4));

    Put(root / "3ds" / "square.3ds", Model3ds());

    std::string defaults;
    // Seven codes of four bytes each, then sixteen zero words: 92 bytes in all.
    for (std::uint32_t key : {17u, 31u, 32u, 30u, 259u, 57u, 260u}) defaults += U32(key);
    defaults += std::string(16 * 4, '\0');
    Put(root / "keycfg" / "defaults.cfg", defaults);
    // Ten bytes: two whole codes and half of a third, so the file ends inside a word.
    Put(root / "keycfg" / "short.cfg", defaults.substr(0, 10));

    Put(root / "level" / "small.lvl",
        "radius=60 maxheight=200 minheight=-5 scale=4 hscale=0.5 areasize=17 steps=2\n"
        "elevation=small.tga texture=ground.dds detail=detail.dds\n"
        "sktop=sky_top.dds skbottom=sky_bottom.dds skleft=sky_left.dds\n"
        "skright=sky_right.dds skfront=sky_front.dds skback=sky_back.dds\n");

    // The replays range from no ticks at all to three people, with one file in format version 1.
    PutReplay(root / "replay" / "empty.crv", 1, 0);
    PutReplay(root / "replay" / "one.crv", 1, 250);
    PutReplay(root / "replay" / "three.crv", 3, 120);
    PutReplay(root / "replay" / "first_format.crv", 2, 150, 1);
    // Cut to 200 bytes once its writer has finished, leaving a replay that ends partway.
    std::filesystem::resize_file(root / "replay" / "three.crv", 200);

    const NetMessage packets[] = {
        HelloMsg{77, "pilot"},
        RefuseMsg{CloseReason::Full, "This game is full"},
        StartMsg{1, {"host", "you", "third"}, {1, 2, 3}},
        ClientInput(),
        HashMsg{290, 0x1234567890ABCDEFull},
        OutOfSyncMsg{500},
        PeopleMsg{{"host", "", "third"}, "second left"},
        LateStartMsg{2, 4000, 1, {"host", "", "late"}, {1, 2, 3}, {}, {PlayerInput{3, 4, 0, 0, InputJoin, 0}}, 9000, 2000},
        StatePartMsg{0, {1, 2, 3, 4}},
    };
    int n = 0;
    // Files are named m0, m1 and so on in the table's order; a message that WriteMessage refuses
    // ends the program with 1.
    for (const NetMessage& m : packets) {
        Bytes bytes;
        if (!WriteMessage(m, bytes)) return 1;
        testimg::Write((root / "packet" / ("m" + std::to_string(n++) + ".bin")).string(), bytes);
    }
    testimg::Write((root / "packet" / "query.bin").string(), WriteQuery());
    testimg::Write((root / "packet" / "answer.bin").string(),
                   WriteAnnouncement(GameAnnouncement{77, 28420, 1, 3, 5, "host"}));

    // Master datagrams behind the two bytes that choose the sender and the time.
    const std::pair<MasterMessage, std::size_t> datagrams[] = {
        {HeartbeatMsg{}, 0},
        {ListQueryMsg{1, {}}, MaxMasterDatagramBytes},
        {IntroduceMsg{{0xC6336401, 28420}}, 0},
        {AnnounceMsg{5, {1, 28420, 1, 2, 6, "game"}}, 0},
    };
    n = 0;
    for (const auto& [m, padTo] : datagrams) {
        // The two leading bytes: the datagram's index, which differs for each file, then 4.
        Bytes bytes{std::uint8_t(n), 4};
        Bytes message;
        // The list query asks for padding to MaxMasterDatagramBytes; the others pass 0.
        if (!WriteMasterMessage(m, message, padTo)) return 1;
        bytes.insert(bytes.end(), message.begin(), message.end());
        testimg::Write((root / "master" / ("m" + std::to_string(n++) + ".bin")).string(), bytes);
    }
    return 0;
}
