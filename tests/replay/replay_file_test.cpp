/*
 * Checks the game's replay writer and reader together through the helpers in replay_files.h:
 * sessions of scripted input are written to a file, read back whole and compared record by record.
 * Further tests cover header fields under both format versions, a good file's bytes damaged in set
 * ways, files refused before any reading, the file cut at every byte, and what the writer reports
 * when it fails. For each damaged, refused or cut file the expected verdict and message are given,
 * and for files that open, how many ticks came out before the verdict. Each test uses its own
 * Folder, removed when the test ends.
 */
#include "replay/replay_format.h"
#include "tests/replay/replay_files.h"
#include "tests/replay/scripted_person.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

namespace {
using namespace testreplay;

// The world value written into every header here and handed to the reader; RefusedBeforeReading
// shows that a reader given kWorld + 1 refuses the file as recorded on a different level.
constexpr std::uint64_t kWorld = 0x5eed'1e7e'1000'0001ull;

// Records are laid out tick by tick, each tick holding one record per person in seat order. The
// header's rules byte 0x31 is also handed to every ScriptedPerson, and each person is built with
// 100 + p.
GameRun Scripted(int people, int ticks) {
    GameRun s;
    s.header.people = std::uint8_t(people);
    s.header.rules = 0x31;
    s.header.world = kWorld;
    std::vector<ScriptedPerson> persons;
    for (int p = 0; p < people; ++p) persons.emplace_back(100 + p, std::uint8_t(0x31));
    for (int t = 0; t < ticks; ++t)
        for (ScriptedPerson& p : persons) s.records.push_back(p.Next());
    return s;
}

// Reads with the same world it wrote with and requires a clean End: an empty message, a stored
// length equal to the tick count, and equal records. An ASSERT here returns only from this
// function, so the calling loop still goes on to its next case.
void ExpectPlaysBack(const GameRun& s, const std::string& path) {
    ASSERT_TRUE(Write(path, s));
    const Playback p = Play(path, kWorld);
    ASSERT_TRUE(p.opened) << p.message;
    EXPECT_EQ(p.status, ReplayStatus::End) << p.message;
    EXPECT_EQ(p.message, "");
    EXPECT_EQ(p.length, std::uint32_t(s.Ticks()));
    ASSERT_EQ(p.records.size(), s.records.size());
    for (std::size_t i = 0; i < s.records.size(); ++i) ASSERT_EQ(p.records[i], s.records[i]) << "record " << i;
}

// The cases cover an empty session, a long one, the most people, and inputs built to reach the
// edges of the encoding. They all reuse one file name, which each Write overwrites.
TEST(ReplayFile, RecordsRoundTrip) {
    Folder f("round");
    struct Case {
        const char* name;
        std::function<GameRun()> make;
    };
    const Case cases[] = {
        {"no tick", [] { return Scripted(1, 0); }},
        {"a person playing for 40 s", [] { return Scripted(1, 4000); }},
        {"eight people", [] { return Scripted(8, 700); }},
        {"every byte value in every byte field", [] {
             // The two people get 0 ticks from the script; the loop then adds 256 ticks. The first
             // person's byte fields take v and 255 - v and its cursor v and -v, and the second
             // person's byte fields take them the other way round, so every byte value reaches
             // every byte field of both people.
             GameRun s = Scripted(2, 0);
             for (int v = 0; v < 256; ++v) {
                 const auto b = std::uint8_t(v), c = std::uint8_t(255 - v);
                 s.records.push_back({std::int16_t(v), std::int16_t(-v), b, c, b, c});
                 s.records.push_back({0, 0, c, b, c, b});
             }
             return s;
         }},
        {"extreme cursor jumps and the small steps' edges", [] {
             GameRun s = Scripted(1, 0);
             // Fourteen ticks, one person. Neighbouring values jump the whole 16-bit range, for
             // example from -32768 to 32767, or move by small steps of one to a few units. The
             // last two ticks keep x at 32767 while y swings from one extreme to the other.
             const std::int16_t xs[] = {-32768, 32767, -32768, 0, 3, -1, -5, -1, 3, 4, 384, -384, 32767, 32767};
             const std::int16_t ys[] = {32767, -32768, -32768, 0, -4, -1, 2, 2, 6, 6, -384, 384, 32767, -32768};
             for (std::size_t i = 0; i < std::size(xs); ++i) s.records.push_back({xs[i], ys[i], 0, 0, 0, 0});
             return s;
         }},
        {"long runs of the same tick", [] {
             GameRun s = Scripted(3, 0);
             // 629 ticks in which the middle person holds a fire-and-boost input while the others
             // send nothing, then 777 ticks in which all three hold it. The middle person's input
             // therefore stays the same for all 1406 ticks.
             const PlayerInput held{-7, 9, InputFire | InputBoost, 0, 0, 0x12};
             const PlayerInput none{};
             for (int t = 0; t < 64 + 65 + 500; ++t) s.records.insert(s.records.end(), {none, held, none});
             for (int t = 0; t < 777; ++t) s.records.insert(s.records.end(), {held, held, held});
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPlaysBack(c.make(), f / "session.crv");
    }
}

TEST(ReplayFile, HeaderComesBackAsWritten) {
    Folder f("header");
    // A file of the first format has no players or delay between rounds: every person
    // recorded was seated, and rounds followed at once.
    struct Case {
        std::uint16_t version;
        std::uint8_t players;
        std::uint32_t delay;
        std::uint8_t playersRead;
        std::uint32_t delayRead;
    };
    // Version 2 gives back players and delay as written. Version 1 gives players back as the
    // people count (5) and the delay as 0, whatever the header held.
    for (const Case c : {Case{2, 3, 500, 3, 500}, Case{1, 3, 500, 5, 0}}) {
        SCOPED_TRACE(c.version);
        GameRun s = Scripted(5, 130);
        s.header.version = c.version;
        s.header.rules = 0xA7;
        s.header.players = c.players;
        s.header.nextRoundDelay = c.delay;
        ExpectPlaysBack(s, f / "h.crv");
        // A second reader opens the same file only to look at its header. The build is never set
        // on s.header, yet it must read back as SimulationBuildId().
        ReplayReader r;
        ASSERT_TRUE(r.Open((f / "h.crv").c_str(), kWorld));
        EXPECT_EQ(r.Header().version, c.version);
        EXPECT_EQ(r.Header().people, 5);
        EXPECT_EQ(r.Header().rules, 0xA7);
        EXPECT_EQ(r.Header().world, kWorld);
        EXPECT_EQ(r.Header().build, SimulationBuildId());
        EXPECT_EQ(r.Header().players, c.playersRead);
        EXPECT_EQ(r.Header().nextRoundDelay, c.delayRead);
    }
}

TEST(ReplayFile, DamagedReplaysAreToldApart) {
    Folder f("damaged");
    const GameRun s = Scripted(2, 450);  // five blocks: 100, 100, 100, 100, 50 ticks
    ASSERT_TRUE(Write(f / "good.crv", s));
    const Bytes good = ReadBytes(f / "good.crv");
    const std::vector<std::size_t> blocks = Blocks(good);
    // Six offsets: the five data blocks and the end block.
    ASSERT_EQ(blocks.size(), 6u);
    const std::size_t endBlock = blocks[5];

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        bool opens;
        ReplayStatus status;
        std::string message;  // after the path and ": "
        int ticks;            // handed out before the answer
    };
    // When the header is damaged, the file is refused and hands out no ticks. When a block is
    // damaged, the file opens and hands out every tick of the whole blocks before it, and the
    // message names that block's offset; for example, a byte changed in blocks[2] leaves 200
    // ticks. Where Reseal follows a change, the checks match again, so the test reaches the
    // field's own rule: nine people is reported at byte 6, not as the header check failing at byte
    // 0.
    const Case cases[] = {
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, false, {}, "not a Corvelane replay", 0},
        {"empty file", [](Bytes& b) { b.clear(); }, false, {}, "not a Corvelane replay", 0},
        {"garbage", [](Bytes& b) { for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::uint8_t(i * 131 + 7); },
         false, {}, "not a Corvelane replay", 0},
        {"other format version", [](Bytes& b) { Poke(b, 4, 3, 2); }, false, {},
         "made by another version of Corvelane", 0},
        {"other build", [](Bytes& b) { b[8] ^= 1; Reseal(b); }, false, {},
         "made by another version of Corvelane", 0},
        {"changed header", [](Bytes& b) { b[7] ^= 0x10; }, false, {}, "damaged at byte 0", 0},
        {"no people", [](Bytes& b) { b[6] = 0; Reseal(b); }, false, {}, "damaged at byte 6", 0},
        {"nine people", [](Bytes& b) { b[6] = 9; Reseal(b); }, false, {}, "damaged at byte 6", 0},
        {"more players than people", [](Bytes& b) { b[24] = 3; Reseal(b); }, false, {}, "damaged at byte 6", 0},
        {"header cut short", [](Bytes& b) { b.resize(20); }, false, {}, "cut short after tick 0", 0},
        {"a byte changed in the third block", [&](Bytes& b) { b[blocks[2] + 9] ^= 0x20; }, true,
         ReplayStatus::Damaged, "damaged at byte " + std::to_string(blocks[2]), 200},
        {"blocks swapped", [&](Bytes& b) {
             // Blocks 2 and 1 are copied, in that order, over the span that starts at blocks[1].
             // Their combined length is unchanged, so blocks 3 onward stay in place and only the
             // second block read is wrong.
             Bytes swapped(b.begin() + blocks[2], b.begin() + blocks[3]);
             swapped.insert(swapped.end(), b.begin() + blocks[1], b.begin() + blocks[2]);
             std::copy(swapped.begin(), swapped.end(), b.begin() + blocks[1]);
         }, true, ReplayStatus::Damaged, "damaged at byte " + std::to_string(blocks[1]), 100},
        {"a block's length beyond any block", [&](Bytes& b) { Poke(b, blocks[1], 0xFFFF, 2); }, true,
         ReplayStatus::Damaged, "damaged at byte " + std::to_string(blocks[1]), 100},
        {"a block's length beyond the file", [&](Bytes& b) { Poke(b, blocks[4], 20000, 2); }, true,
         ReplayStatus::CutShort, "cut short after tick 400", 400},
        {"a block claiming more ticks than it holds", [&](Bytes& b) { b[blocks[3] + 2] = 101; Reseal(b); },
         true, ReplayStatus::Damaged, "damaged at byte " + std::to_string(blocks[3]), 300},
        {"an end block claiming more ticks than the file holds", [&](Bytes& b) {
             // The four-byte count after the end block's head is set to 451 while the blocks hold
             // 450. Resealing makes the count the only thing that disagrees, and all 450 ticks are
             // still handed out before the verdict.
             Poke(b, endBlock + replay::kBlockHeaderBytes, 451, 4);
             Reseal(b);
         }, true, ReplayStatus::Damaged, "damaged at byte " + std::to_string(endBlock), 450},
        {"bytes after the end", [](Bytes& b) { b.push_back(0); }, true, ReplayStatus::Damaged,
         "damaged at byte " + std::to_string(good.size()), 450},
        {"no end block", [&](Bytes& b) { b.resize(endBlock); }, true, ReplayStatus::CutShort,
         "cut short after tick 450", 450},
        {"zeros instead of the last blocks", [&](Bytes& b) { std::fill(b.begin() + blocks[3], b.end(), 0); }, true,
         ReplayStatus::CutShort, "cut short after tick 300", 300},
        {"zeros after a torn last block", [&](Bytes& b) {
             // Twelve bytes of the fifth block are kept and 5000 zero bytes follow. The zeros read
             // as a cut, not as damage, so the 400 ticks before stay playable.
             b.resize(blocks[4] + 12);
             b.resize(b.size() + 5000, 0);
         }, true, ReplayStatus::CutShort, "cut short after tick 400", 400},
    };
    const std::string path = f / "replay.crv";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = good;
        c.damage(b);
        WriteBytes(path, b);
        const Playback p = Play(path, kWorld);
        EXPECT_EQ(p.opened, c.opens);
        EXPECT_EQ(p.message, path + ": " + c.message);
        if (!c.opens) continue;
        EXPECT_EQ(p.status, c.status);
        // Two people, so each tick handed out adds two records. The records must match the start
        // of the good session in order.
        ASSERT_EQ(p.records.size(), std::size_t(c.ticks) * 2);
        EXPECT_TRUE(std::equal(p.records.begin(), p.records.end(), s.records.begin()));
    }
}

TEST(ReplayFile, RefusedBeforeReading) {
    Folder f("refused");
    const GameRun s = Scripted(1, 10);
    ASSERT_TRUE(Write(f / "r.crv", s));
    struct Case {
        std::string path;
        std::uint64_t world;
        std::string message;
    };
    // A wrong world, a missing path and a directory are each refused at Open, and the message
    // carries the system's reason after "cannot be opened".
    std::vector<Case> cases = {
        {f / "r.crv", kWorld + 1, "recorded on a different level"},
        {f / "absent.crv", kWorld, "cannot be opened: No such file or directory"},
        {f.path.string(), kWorld, "cannot be opened: Is a directory"},
    };
    // Windows has no named pipes among its files.
#ifndef _WIN32
    ASSERT_EQ(mkfifo((f / "pipe").c_str(), 0600), 0);
    cases.push_back({f / "pipe", kWorld, "not a Corvelane replay"});  // no writer: refused, not waited on
#endif
    for (const auto& c : cases) {
        const Playback p = Play(c.path, c.world);
        EXPECT_FALSE(p.opened);
        EXPECT_EQ(p.message, c.path + ": " + c.message);
    }
}

// Cut anywhere, a replay plays every whole block before the cut and then says where it
// stops; a cut inside the header leaves nothing to play.
TEST(ReplayFile, CutAnywherePlaysUpToTheLastWholeBlock) {
    Folder f("cut");
    const GameRun s = Scripted(2, 420);
    ASSERT_TRUE(Write(f / "good.crv", s));
    const Bytes good = ReadBytes(f / "good.crv");
    const std::vector<std::size_t> blocks = Blocks(good);
    const std::string path = f / "cut.crv";
    // Every length from empty up to one byte short of the whole file.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        WriteBytes(path, Bytes(good.begin(), good.begin() + std::ptrdiff_t(cut)));
        const Playback p = Play(path, kWorld);
        // Under four bytes the magic is incomplete, so the file is not a replay. From four bytes
        // up to a full header, the file is a replay cut before its first tick.
        if (cut < replay::kHeaderBytes) {
            ASSERT_FALSE(p.opened);
            ASSERT_EQ(p.message, path + (cut < 4 ? ": not a Corvelane replay" : ": cut short after tick 0"));
            continue;
        }
        int whole = 0;  // ticks in the blocks that end at or before the cut
        // Blocks hold 100, 100, 100, 100 and 20 ticks. A cut at or past blocks[3] sets whole to
        // 300, and a cut inside the end block gives min(420, 500) = 420.
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
            if (blocks[i + 1] <= cut) whole = std::min(420, int(i + 1) * 100);
        ASSERT_TRUE(p.opened);
        ASSERT_EQ(p.length, 0u);  // without its end block a file does not know its length
        ASSERT_EQ(p.status, ReplayStatus::CutShort);
        ASSERT_EQ(p.message, path + ": cut short after tick " + std::to_string(whole));
        ASSERT_EQ(p.records.size(), std::size_t(whole) * 2);
        ASSERT_TRUE(std::equal(p.records.begin(), p.records.end(), s.records.begin()));
    }
}

TEST(ReplayFile, WriterReportsWhatFails) {
    Folder f("writer");
    GameRun s = Scripted(1, 250);
    std::string message;
    // The writer's message names the path and the system's reason for the failed create.
    EXPECT_FALSE(Write(f / "no/such/folder.crv", s, &message));
    EXPECT_EQ(message, f / "no/such/folder.crv" + ": cannot be created: No such file or directory");
    // The writer itself refuses nine people before it writes any tick.
    s.header.people = 9;
    EXPECT_FALSE(Write(f / "nine.crv", s, &message));
    EXPECT_EQ(message, f / "nine.crv" + ": a replay holds 1 to 8 people");
    s.header.people = 1;
    if (std::filesystem::exists("/dev/full")) {
        // A full disk fails the first block at the latest, never the whole session silently.
        EXPECT_FALSE(Write("/dev/full", s, &message));
        EXPECT_EQ(message, "/dev/full: cannot be written: No space left on device");
    }
}

}  // namespace
