#include "sim/players.h"

void ClearForRound(PlayerState& person) {
    person.camera = Camera{};
    person.message = ScreenMessage{};
    person.gestures.Clear();
    person.primaryDown = false;
    person.secondaryDown = false;
}
