/*
 * Turns this machine's bindings into commands for crafts[0] on each tick. Held keys call Boost,
 * Brake and HardTurn every tick, and Fire and AltFire are turned into a press each tick and one
 * release call, using primaryDown and secondaryDown. The cursor's offset sets yaw and pitch. While
 * the Gesture binding is held, each tick's mouse motion is added to the shared recorder as a
 * stroke. The first tick after it is let go, FinishGesture matches the recorded strokes against
 * the bound patterns and then clears them.
 */
#include "game/player_control.h"

#include <cstdlib>

#include "game/game_input.h"
#include "game/game_state.h"
#include "game/key_bindings.h"

GestureRecorder gestures;
bool primaryDown = false;
bool secondaryDown = false;

void GestureRecorder::Record(int dx, int dy) {
    std::int32_t stroke;
    // Horizontal wins only when it is strictly larger, so a diagonal counts as vertical: dx 3, dy
    // -3 gives StrokeUp.
    if (std::llabs(dy) < std::llabs(dx) && dx != 0)
        stroke = dx < 0 ? StrokeLeft : StrokeRight;
    else
        stroke = dy == 0 ? NoStroke : dy < 0 ? StrokeUp : StrokeDown;
    if (stroke == NoStroke || stroke == lastStroke) return;
    strokes[strokeCount] = stroke;
    lastStroke = stroke;
    // After the fourth stroke the index wraps to 0, so a fifth stroke overwrites the first.
    strokeCount = strokeCount + 1 == 4 ? 0 : strokeCount + 1;
}

bool GestureRecorder::Matches(const std::int32_t pattern[4]) const {
    // Only the first strokeCount entries are compared, so with no strokes recorded every pattern
    // matches.
    for (int i = 0; i < strokeCount; ++i)
        if (strokes[i] != pattern[i]) return false;
    return true;
}

void GestureRecorder::Clear() {
    for (std::int32_t& s : strokes) s = NoStroke;
    strokeCount = 0;
    lastStroke = NoStroke;
}

namespace {
// Starts the maneuver of every pattern the released gesture matches, in table order.
void FinishGesture(Craft& player) {
    bool any = false;
    // This guard keeps an empty recording from matching, and so firing, every pattern.
    for (int i = 0; i < gestures.strokeCount; ++i) any = any || gestures.strokes[i] != NoStroke;
    if (!any) return;
    if (gestures.Matches(keyBindings.GestureRight)) player.Maneuver(3);
    if (gestures.Matches(keyBindings.GestureLeft)) player.Maneuver(2);
    if (gestures.Matches(keyBindings.GestureDownLeft)) player.Maneuver(4);
    // The same down-right gesture picks maneuver 1 when the craft is above cruise height and 0
    // otherwise.
    if (gestures.Matches(keyBindings.GestureDownRight)) player.Maneuver(cruiseHeight < player.position.y ? 1 : 0);
    gestures.Clear();
}
}  // namespace

void PlayerControl() {
    Craft& player = crafts[0];
    if (KeyDown(keyBindings.Boost)) player.Boost();
    if (KeyDown(keyBindings.Brake)) player.Brake();
    if (KeyDown(keyBindings.HardRight)) player.HardTurn(-0.025f);
    if (KeyDown(keyBindings.HardLeft)) player.HardTurn(0.025f);

    if (KeyDown(keyBindings.Fire)) {
        // Fire on a dead craft respawns it where it died, with its last velocity, and the shot
        // starts on the same tick.
        if (player.IsDead()) player.Spawn(player.position, player.velocity);
        primaryDown = true;
        player.TriggerPrimary(0);
    } else if (primaryDown) {
        // Argument 0 is sent on every held tick and 1 once, on the first tick after release.
        player.TriggerPrimary(1);
        primaryDown = false;
    }
    if (KeyDown(keyBindings.AltFire)) {
        secondaryDown = true;
        player.TriggerSecondary(0);
    } else if (secondaryDown) {
        player.TriggerSecondary(1);
        secondaryDown = false;
    }

    // The cursor is a joystick: its offset from the centre sets the turn rate.
    player.Yaw(cursorX / 21000.0f);
    // A cursor offset of 21000 gives a turn rate of 1.0.
    player.Pitch(cursorY / 21000.0f);

    if (KeyDown(keyBindings.Gesture)) {
        gestures.Record(MouseDeltaX(), MouseDeltaY());
        // Returning here defers FinishGesture, so the gesture is judged once, on the tick the
        // binding is released.
        return;
    }
    FinishGesture(player);
}
