/*
 * Runs the rollback session. Each Advance writes supplied records, rolls back to the earliest tick
 * a newly confirmed record proved wrong and reruns up to the present, then runs one tick unless
 * the slowest person is a prediction limit behind, and finally marks states final once every
 * person's records for them are confirmed. States live in a ring indexed by tick modulo its size,
 * and exchanged hashes with their states live in a second ring of 16. Receive reads packets and
 * hands them to HandleInput, which confirms records and smooths each peer's clock offset, or to
 * HandleHash, which compares hashes or keeps them until they can be compared.
 */
#include "net/rollback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/clock.h"

namespace {

// Records further ahead of this machine than this are not taken yet: they would overwrite
// kept ones in the queue's ring, and an honest peer is never this far ahead.
constexpr std::uint32_t Horizon = InputQueue::History / 2;

}  // namespace

// Walks the cumulative histogram: with buckets {90, 8, 2} and fraction 0.95, 90 < 95 but 98 >= 95,
// so the answer is 1; with no packets it is 0.
int SessionStats::DepthPercentile(double fraction) const {
    std::uint64_t total = 0;
    for (std::uint64_t n : rollbackDepth) total += n;
    if (total == 0) return 0;
    std::uint64_t seen = 0;
    for (int d = 0; d < DepthBuckets; ++d) {
        seen += rollbackDepth[d];
        if (double(seen) >= fraction * double(total)) return d;
    }
    return DepthBuckets - 1;
}

// The state ring holds predictionLimit + 2 entries: 27 with the default limit, so tick 100
// overwrites the slot of tick 73.
RollbackSession::RollbackSession(const SessionConfig& c, SessionHooks h)
    : config(c), hooks(std::move(h)), states(std::size_t(c.predictionLimit) + 2) {
    config.people = std::clamp(config.people, 1, MaxPlayers);
    // A local index outside the clamped count leaves this machine without a person of its own.
    if (config.local >= config.people) config.local = -1;
    // The first ticks of the local person are empty: its records enter `inputDelay` late.
    if (config.local >= 0) {
        const std::vector<PlayerInput> empty(std::size_t(std::max(config.inputDelay, 0)));
        // With an input delay of 3, ticks 0 to 2 get default records, so the first record from the
        // game enters at tick 3.
        queues[config.local].Confirm(0, empty, 0, Horizon);
    }
    // Slot 0 holds the state before tick 0 so that a rollback to tick 0 can load it.
    Save(0);
}

RollbackSession::RollbackSession(const SessionConfig& c, SessionHooks h, const LateStart& start)
    : config(c), hooks(std::move(h)), states(std::size_t(c.predictionLimit) + 2) {
    config.people = std::clamp(config.people, 1, MaxPlayers);
    if (config.local >= config.people) config.local = -1;
    // No tick before the late start is run here or counted as final, and SavedState refuses
    // earlier ticks.
    startTick = tick = finalTick = start.tick;
    for (int p = 0; p < config.people; ++p) queues[p].StartAt(tick, start.before[p]);
    if (config.local >= 0) queues[config.local].Confirm(tick, start.own, 0, tick + Horizon);
    Save(tick);
}

void RollbackSession::Save(std::uint32_t state) {
    Saved& slot = Slot(state);
    slot.hash = hooks.save(slot.state);
}

std::uint32_t RollbackSession::AddPeer(int peer, int person, std::uint32_t from) {
    Peer p;
    p.id = peer;
    p.person = person;
    // The peer holds every record before `from` of each person, so relaying starts there.
    p.acked.fill(from);
    peers.push_back(p);
    // The host's peer (person -1) supplies no single person, so it takes over no queue.
    if (person < 0 || person >= config.people) return 0;
    // The peer now writes this person's records; SupplyRecords stops copying `supply` for them.
    supplied[person] = false;
    return queues[person].Confirmed();
}

void RollbackSession::RemovePeer(int peer) {
    std::erase_if(peers, [peer](const Peer& p) { return p.id == peer; });
}

void RollbackSession::Supply(int person, const PlayerInput& record) {
    if (person < 0 || person >= config.people || person == config.local) return;
    supplied[person] = true;
    supply[person] = record;
}

// The supplied records go as far ahead as the local person's: up to the input delay.
void RollbackSession::SupplyRecords() {
    // Tick 100 with delay 3 gives 104: supplied records are confirmed up to tick 103, the same
    // limit AddLocalInput allows.
    const std::uint32_t until = tick + std::uint32_t(std::max(config.inputDelay, 0)) + 1;
    for (int p = 0; p < config.people; ++p) {
        if (!supplied[p]) continue;
        InputQueue& q = queues[p];
        while (q.Confirmed() < until) {
            // A supplied record that differs from a prediction already run lowers firstIncorrect,
            // so the next Rollback reruns from there.
            const std::uint32_t wrong = q.Confirm(q.Confirmed(), std::span(&supply[p], 1), tick, tick + Horizon);
            firstIncorrect = std::min(firstIncorrect, wrong);
        }
    }
}

const std::vector<std::uint8_t>* RollbackSession::SavedState(std::uint32_t state) const {
    // Refuses ticks before the start, ticks not run yet, and ticks whose slot was overwritten:
    // with 27 slots at tick 100, only 74 to 100 are kept.
    if (state < startTick || state > tick || tick - state >= states.size()) return nullptr;
    return &states[state % states.size()].state;
}

std::uint64_t RollbackSession::SavedHash(std::uint32_t state) const {
    if (state < startTick || state > tick || tick - state >= states.size()) return 0;
    return states[state % states.size()].hash;
}

RollbackSession::Peer* RollbackSession::FindPeer(int id) {
    for (Peer& p : peers)
        if (p.id == id) return &p;
    return nullptr;
}

// The host's peer may send the records of every remote person; a client's peer may send only those
// of the person it flies.
bool RollbackSession::Sends(const Peer& p, int person) const {
    return person < config.people && person != config.local && (p.person < 0 || p.person == person);
}

bool RollbackSession::Relays(const Peer& p, int person) const {
    if (person >= config.people || person == p.person) return false;
    // A peer never gets its own person's records back.
    return p.person >= 0 || person == config.local;  // a client sends the host only its own
}

bool RollbackSession::AddLocalInput(const PlayerInput& input) {
    if (config.local < 0) return false;
    InputQueue& q = queues[config.local];
    // The records reach at most tick + inputDelay; further records are refused until ticks run.
    if (q.Confirmed() > tick + std::uint32_t(std::max(config.inputDelay, 0))) return false;
    q.Confirm(q.Confirmed(), std::span(&input, 1), 0, tick + Horizon);
    return true;
}

std::uint32_t RollbackSession::MinConfirmed() const {
    std::uint32_t least = InputQueue::NoTick;
    // Starts from NoTick, but with at least one person always counted the result is a confirmed
    // count.
    for (int p = 0; p < config.people; ++p) least = std::min(least, queues[p].Confirmed());
    return least;
}

void RollbackSession::RunTick(bool rerunning) {
    for (int p = 0; p < config.people; ++p) {
        inputs[p] = queues[p].At(tick);
        // Remembers which record the tick ran with, whether it was confirmed or predicted, so that
        // a later confirmation can be checked against it.
        queues[p].MarkRun(tick, inputs[p]);
    }
    hooks.advance(std::span(inputs.data(), std::size_t(config.people)), rerunning);
    ++tick;
    // The slot of the new tick now holds the state after it, where a rollback to that tick starts.
    Save(tick);
}

void RollbackSession::Rollback() {
    // NoTick and corrections of ticks not run yet need no rerun.
    if (firstIncorrect >= tick) return;
    const std::uint64_t start = WorkNs();
    const std::uint32_t now = tick;
    tick = firstIncorrect;
    // Reset before rerunning so that only corrections arriving after this rollback trigger the
    // next one.
    firstIncorrect = InputQueue::NoTick;
    hooks.load(Slot(tick).state);
    // At tick 50 with firstIncorrect 46, state 46 is loaded and four ticks are rerun with
    // rerunning set.
    stats.rerunTicks += now - tick;
    while (tick < now) RunTick(true);
    const std::uint64_t nanos = WorkNs() - start;
    stats.rerunNanos += nanos;
    stats.longestRerunNanos = std::max(stats.longestRerunNanos, nanos);
}

bool RollbackSession::Advance() {
    if (outOfSync) return false;
    // Supplied records come first so that their corrections are part of this rollback.
    SupplyRecords();
    Rollback();
    // Without a record from the game the local person keeps its last one.
    if (config.local >= 0)
        while (queues[config.local].Confirmed() <= tick) AddLocalInput(queues[config.local].At(tick));
    bool ran = false;
    // With a limit of 25 at tick 130 and the slowest person confirmed to 105, the difference is
    // 25, so the session waits; the min keeps the subtraction from wrapping when every queue is
    // ahead of tick.
    if (tick - std::min(MinConfirmed(), tick) < std::uint32_t(config.predictionLimit)) {
        RunTick(false);
        waitRun = 0;
        ran = true;
    } else {
        ++stats.waitedTicks;
        // Only the first refusal of a run starts the wall-clock timer that WaitingFor reports.
        if (waitRun == 0) waitStartMs = TimeMs();
        stats.longestWait = std::max(stats.longestWait, ++waitRun);
    }
    Finalize();
    return ran;
}

// Takes the hashes of the states that just became final where asked for, as their saves
// answered them, and sends the exchanged ones to every peer.
void RollbackSession::Finalize() {
    // States after `end` ticks still depend on a prediction, or have not been run.
    const std::uint32_t end = std::min(MinConfirmed(), tick);
    for (std::uint32_t s = finalTick + 1; s <= end; ++s) {
        // The `> 0` tests come before the modulo so that a zero setting turns the feature off
        // instead of dividing by zero.
        const bool exchanged = config.exchangeEvery > 0 && s % std::uint32_t(config.exchangeEvery) == 0;
        const bool reportedHere = config.reportEvery > 0 && s % std::uint32_t(config.reportEvery) == 0;
        if (!exchanged && !reportedHere) continue;
        const Saved& saved = Slot(s);
        const TickHash h{s, saved.hash};
        if (reportedHere) reported.push_back(h);
        if (!exchanged) continue;
        // With exchangeEvery 10 the ring of 16 keeps the last 160 ticks: tick 170 goes to entry 1,
        // replacing tick 10.
        HashedState& kept = hashed[(s / std::uint32_t(config.exchangeEvery)) % hashed.size()];
        kept.hash = h;
        kept.state = saved.state;
        for (Peer& p : peers) {
            if (p.outOfSync) continue;
            Send(p, HashMsg{h.tick, h.hash}, true);
            // Hashes the peer sent before this state was final are compared now, and the entry is
            // cleared to tick 0.
            for (TickHash& pending : p.pendingHashes)
                if (pending.tick == s) CompareHash(p, std::exchange(pending, TickHash{}));
        }
    }
    finalTick = std::max(finalTick, end);
}

void RollbackSession::CompareHash(Peer& p, const TickHash& remote) {
    const HashedState& kept = hashed[(remote.tick / std::uint32_t(config.exchangeEvery)) % hashed.size()];
    // Nothing is compared when the entry now holds another tick or was never filled here.
    if (kept.hash.tick != remote.tick || kept.hash.hash == remote.hash) return;
    Disagree(p, Desync{remote.tick, kept.hash.hash, remote.hash, p.id, p.person, kept.state});
}

// A client's only peer is its host, whose word ends the game; a host lets go of the one
// client that disagrees with it (see OutOfSync).
void RollbackSession::Disagree(Peer& p, const Desync& found) {
    if (outOfSync || p.outOfSync) return;
    // The host's word, or a second client disagreeing at the same tick, ends the game for
    // everyone.
    if (p.person < 0 || found.tick == lastDisagreement) {
        MarkOutOfSync(found);
        return;
    }
    // Only this client is let go: Receive and SendInput skip it from now on.
    p.outOfSync = true;
    lastDisagreement = found.tick;
    disagreeing.push_back(found);
}

std::vector<Desync> RollbackSession::TakeDisagreeing() { return std::exchange(disagreeing, {}); }

void RollbackSession::MarkOutOfSync(const Desync& found) {
    if (outOfSync) return;
    // Runs once: later disagreements keep the first `desync`.
    outOfSync = true;
    desync = found;
    // Every machine tells its peers, and the host passes it on, so that every machine ends
    // the game at once and for the same reason.
    for (Peer& p : peers)
        if (!p.outOfSync) Send(p, OutOfSyncMsg{found.tick}, true);
}

void RollbackSession::HandleHash(Peer& p, const HashMsg& m) {
    // Hashes of tick 0 or off the exchange schedule are never kept here, so they are ignored.
    if (config.exchangeEvery <= 0 || m.tick == 0 || m.tick % std::uint32_t(config.exchangeEvery) != 0) return;
    if (m.tick <= finalTick) {
        CompareHash(p, TickHash{m.tick, m.hash});
        return;
    }
    // Not final here yet: kept until it is, in place of the oldest one waiting.
    TickHash* oldest = &p.pendingHashes[0];
    // Empty entries have tick 0, so they are taken before any real hash is replaced.
    for (TickHash& pending : p.pendingHashes)
        if (pending.tick < oldest->tick) oldest = &pending;
    *oldest = TickHash{m.tick, m.hash};
}

void RollbackSession::HandleInput(Peer& p, const InputMsg& m) {
    // Acknowledgements only grow and never pass what this machine has confirmed, so SendInput
    // never starts a run past its own records.
    for (int person = 0; person < MaxPlayers; ++person)
        if ((m.ackMask & (1u << person)) && Relays(p, person))
            p.acked[person] = std::max(p.acked[person], std::min(m.received[person], queues[person].Confirmed()));
    const std::uint32_t before = firstIncorrect;
    std::array<PlayerInput, MaxRunTicks> records;
    for (int i = 0; i < m.runCount; ++i) {
        const InputRun& run = m.runs[i];
        InputQueue& q = queues[run.person];
        // A client claiming another person's records is refused and counted.
        if (!Sends(p, run.person)) {
            ++stats.refusedRuns;
            continue;
        }
        // The first record is a change against the one before it, which must still be here.
        if (run.firstTick > q.Confirmed() || (run.firstTick > 0 && !q.Has(run.firstTick - 1))) continue;
        // A run that starts past a gap, or whose base record has left the ring, cannot be decoded,
        // so it is skipped.
        DecodeRun(run, run.firstTick > 0 ? q.Record(run.firstTick - 1) : PlayerInput{}, records);
        const std::uint32_t wrong = q.Confirm(run.firstTick, std::span(records.data(), run.count), tick, tick + Horizon);
        firstIncorrect = std::min(firstIncorrect, wrong);
    }
    // Depth counts only when this packet moved firstIncorrect into the past: at tick 200 with
    // firstIncorrect 194 it is 6; 40 falls into bucket 31.
    const int depth = firstIncorrect < before && firstIncorrect < tick ? int(tick - firstIncorrect) : 0;
    ++stats.rollbackDepth[std::min(depth, SessionStats::DepthBuckets - 1)];

    // Time: half the difference of what each side sees cancels the delay of the link. An
    // honest peer is never a horizon apart: such a claim is not believed.
    const std::int64_t seen = std::int64_t(tick) - std::int64_t(m.senderTick);
    // At tick 110, with the sender at 100 and claiming an advantage of -6, the sample is (10 + 6)
    // / 2 = 8 ticks ahead.
    const double sample = double(seen - m.advantage) / 2.0;
    if (std::abs(sample) > double(Horizon)) return;
    // The first sample is taken as it is; later ones move the offset 5 % of the way.
    p.offset = p.heard ? p.offset + (sample - p.offset) * 0.05 : sample;
    p.remoteTick = m.senderTick;
    p.heard = true;
}

bool RollbackSession::Receive(int peer, std::span<const std::uint8_t> bytes) {
    stats.bytesReceived += bytes.size();
    ++stats.packetsReceived;
    Peer* p = FindPeer(peer);
    if (!p) {
        ++stats.unknownPeer;
        return false;
    }
    // Nothing more is taken from a client found out of sync.
    if (p->outOfSync) return false;
    NetMessage m;
    const CodecError error = ReadMessage(bytes, m);
    // A packet of another version counts toward MaxBadPackets like an unreadable one.
    if (error == CodecError::OtherVersion) {
        ++stats.otherVersion;
        ++p->bad;
        return false;
    }
    if (error == CodecError::None) {
        if (const auto* input = std::get_if<InputMsg>(&m)) {
            HandleInput(*p, *input);
            return true;
        }
        if (const auto* hash = std::get_if<HashMsg>(&m)) {
            HandleHash(*p, *hash);
            return true;
        }
        if (const auto* said = std::get_if<OutOfSyncMsg>(&m)) {
            // This machine's own state of that tick, when it still keeps it.
            Desync found{said->tick, 0, 0, p->id, p->person, {}};
            if (config.exchangeEvery > 0) {
                const HashedState& kept = hashed[(said->tick / std::uint32_t(config.exchangeEvery)) % hashed.size()];
                // The local hash and state are attached only while the hashed ring still holds
                // that tick.
                if (kept.hash.tick == said->tick && said->tick > 0) {
                    found.local = kept.hash.hash;
                    found.state = kept.state;
                }
            }
            Disagree(*p, found);
            return true;
        }
    }
    // Readable messages that are not part of play (Hello, Start and the like) are counted as bad
    // here.
    ++stats.badPackets;
    ++p->bad;
    return false;
}

bool RollbackSession::Misbehaving(int peer) const {
    for (const Peer& p : peers)
        if (p.id == peer) return p.bad >= MaxBadPackets;
    return false;
}

void RollbackSession::Send(Peer& p, const NetMessage& m, bool reliable) {
    // A message WriteMessage refuses is neither sent nor counted.
    if (!WriteMessage(m, packet)) return;
    stats.bytesSent += packet.size();
    ++stats.packetsSent;
    hooks.send(p.id, packet, reliable);
}

void RollbackSession::SendInput() {
    // With sendEvery 2 the first call raises the count to 1 and returns; the second sends and
    // resets it.
    if (++sendCalls < config.sendEvery) return;
    sendCalls = 0;
    for (Peer& p : peers) {
        if (p.outOfSync) continue;
        InputMsg m;
        m.senderTick = tick;
        // The advantage is clamped to fit its signed byte.
        m.advantage = std::int8_t(std::clamp(int(tick) - int(p.remoteTick), -127, 127));
        for (int person = 0; person < config.people; ++person) {
            if (Sends(p, person)) {
                m.ackMask |= std::uint8_t(1u << person);
                m.received[person] = queues[person].Confirmed();
            }
            const InputQueue& q = queues[person];
            const std::uint32_t from = p.acked[person];
            if (!Relays(p, person) || from >= q.Confirmed()) continue;
            // Without the record before `from`, the first record of the run has nothing to be
            // encoded against.
            if (from > 0 && !q.Has(from - 1)) continue;  // the peer is too far behind to catch up
            std::array<PlayerInput, MaxRunTicks> records;
            // At most 64 records go per person; the rest follow once the peer acknowledges them.
            const std::uint32_t count = std::min<std::uint32_t>(q.Confirmed() - from, MaxRunTicks);
            for (std::uint32_t k = 0; k < count; ++k) records[k] = q.Record(from + k);
            // Each person adds at most one run, so runCount never exceeds the number of people.
            InputRun& run = m.runs[m.runCount++];
            run.person = std::uint8_t(person);
            run.firstTick = from;
            EncodeRun(run, from > 0 ? q.Record(from - 1) : PlayerInput{}, std::span(records.data(), count));
        }
        Send(p, m, false);
    }
}

RollbackSession::Waiting RollbackSession::WaitingFor() const {
    if (waitRun == 0) return {};
    int who = -1;
    // Names the remote person with the fewest confirmed records, the one holding back
    // MinConfirmed.
    for (int p = 0; p < config.people; ++p)
        if (p != config.local && (who < 0 || queues[p].Confirmed() < queues[who].Confirmed())) who = p;
    return {who, double(TimeMs() - waitStartMs) / 1000.0, waitRun};
}

bool RollbackSession::WaitsFor(int person) const {
    if (waitRun == 0 || person < 0 || person >= config.people) return false;
    // The same test that Advance uses to refuse a tick.
    return tick - std::min(queues[person].Confirmed(), tick) >= std::uint32_t(config.predictionLimit);
}

double RollbackSession::TimeScale() const {
    double ahead = 0;
    for (const Peer& p : peers)
        if (p.heard && !p.outOfSync) ahead = std::max(ahead, p.offset);
    // Within a tick of the others: full speed. Beyond, a little slower, by at most 10 %.
    if (ahead < 1.0) return 1.0;
    // One tick ahead gives 0.98 and three gives 0.94; from five ticks on the speed stays at 0.9.
    return std::max(0.9, 1.0 - 0.02 * ahead);
}

std::vector<TickHash> RollbackSession::TakeReportedHashes() { return std::exchange(reported, {}); }
