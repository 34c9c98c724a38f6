#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "replay/checkpoints.h"
#include "replay/replay_reader.h"
#include "replay/game_run.h"
#include "replay/tick_source.h"

struct Level;
struct SimState;

// Plays a replay file back: the recorded game, tick by tick, from its own start (the
// people and the rules of its header, never this machine's settings) on the level. The
// file is the run's source of records.
class Playback final : public TickSource {
public:
    // Keeps states as it plays (Checkpoints), at `spacing` ticks within `budget` bytes.
    explicit Playback(SimState& game, std::uint32_t spacing = Checkpoints::DefaultSpacing,
                      std::size_t budget = Checkpoints::DefaultBudget);
    ~Playback() override;

    // Opens the file, checks it against this build and the level, and begins its run
    // (GameRun::Begin) with hash lines every `hashEvery` ticks. False, with `error` set to
    // one line for standard error, when the file cannot be played.
    bool Begin(const Level& level, const char* path, std::uint32_t hashEvery, std::string& error);

    // Runs the next recorded tick: Tick. At the record's end the run ends (its end
    // line) and the answer is End; a file cut short or damaged answers CutShort or Damaged
    // there, with Message() saying so in one line. Once the answer is not Tick no more
    // ticks run, and the answer stays.
    ReplayStatus Tick();

    // Ends a playback left before the record's end (Quit): the run's end line, once.
    // Answers how the playback ended: End when it played to the record's end or was left
    // before it, CutShort or Damaged when the file stopped it.
    ReplayStatus End();

    // Goes back to the state after `tick` ticks, no later than the ticks played: from the
    // latest state kept at or before it, the file read again from there (opened again when
    // the playback had ended), the ticks between run as fast as they run, none of their
    // lines printed again (GameRun::Rewind). Playing goes on from there. False, with
    // Message() saying why, when the file can no longer be read; the playback then stands
    // as it was.
    bool GoBack(std::uint32_t tick);

    const std::string& Message() const { return message; }
    const Checkpoints& Kept() const { return checkpoints; }
    // The ticks the file says it holds (ReplayReader::Length): 0 when it does not say.
    std::uint32_t Length() const { return length; }
    std::uint32_t Ticks() const { return run.Ticks(); }  // played so far
    std::uint32_t Rounds() const { return run.Rounds(); }  // ended so far

    // The file as the run's source: one recorded tick a pass.
    bool Pass(Runner& runner, const PlayerInput& own) override;
    std::uint32_t FinalTick() const override { return ticks; }
    std::uint64_t FinalHash(const SimState& game, std::uint32_t tick) const override;

private:
    void CloseReader();

    GameRun run;
    Checkpoints checkpoints;
    std::string path;
    std::uint64_t world = 0;
    std::unique_ptr<ReplayReader> reader;  // open while the playback runs
    std::string message;
    std::uint32_t length = 0;
    std::uint32_t ticks = 0;
    ReplayStatus status = ReplayStatus::End;
};
