#pragma once

struct PlayerInput;
struct SimState;

// Who flies each person's craft as people come and go in a network game, from what the
// records say (InputLeft, InputJoin). A game nobody leaves or joins never changes here.

// A round is starting with the records of this tick (MaxPlayers of them): every record
// past the people's with InputJoin seats its person, and the people before it, so that
// the number of people covers them.
void SeatJoiners(SimState& s, const PlayerInput* inputs);
// Every person whose record says InputLeft and whose craft no pilot flies yet hands it to
// a Skirmish pilot, in either game mode.
void HandOverLeftCraft(SimState& s, const PlayerInput* inputs);
