#include "sim/player_control.h"

#include <cstdlib>

#include "sim/combat/aim_point.h"
#include "sim/player_input.h"
#include "sim/sim_state.h"

namespace {
// The gesture patterns, in the order they are tried, and the maneuver each starts. They
// are fixed: whatever the key-binding file holds in their place is not read.
constexpr std::int32_t GestureRight[4] = {StrokeRight, 0, 0, 0};
constexpr std::int32_t GestureLeft[4] = {StrokeLeft, 0, 0, 0};
constexpr std::int32_t GestureDownLeft[4] = {StrokeDown, StrokeLeft, 0, 0};
constexpr std::int32_t GestureDownRight[4] = {StrokeDown, StrokeRight, 0, 0};

// Starts the maneuver of every pattern the released gesture matches, in table order.
void FinishGesture(GestureRecorder& gestures, Craft& craft, float cruiseHeight) {
    bool any = false;
    for (int i = 0; i < gestures.strokeCount; ++i) any = any || gestures.strokes[i] != NoStroke;
    if (!any) return;
    if (gestures.Matches(GestureRight)) craft.Maneuver(3);
    if (gestures.Matches(GestureLeft)) craft.Maneuver(2);
    if (gestures.Matches(GestureDownLeft)) craft.Maneuver(4);
    if (gestures.Matches(GestureDownRight)) craft.Maneuver(cruiseHeight < craft.position.y ? 1 : 0);
    gestures.Clear();
}

// The person's shots go towards the world point under their pointer.
void AimAtPointer(const PlayerState& person, Craft& craft) {
    craft.aim = Normalized(AimPoint(person.camera, person.cursorX, person.cursorY));
}
}  // namespace

Stroke StrokeOf(int dx, int dy) {
    if (std::llabs(dy) < std::llabs(dx) && dx != 0) return dx < 0 ? StrokeLeft : StrokeRight;
    return dy == 0 ? NoStroke : dy < 0 ? StrokeUp : StrokeDown;
}

void GestureRecorder::Record(std::int32_t stroke) {
    if (stroke == NoStroke || stroke == lastStroke) return;
    strokes[strokeCount] = stroke;
    lastStroke = stroke;
    strokeCount = strokeCount + 1 == 4 ? 0 : strokeCount + 1;
}

bool GestureRecorder::Matches(const std::int32_t pattern[4]) const {
    for (int i = 0; i < strokeCount; ++i)
        if (strokes[i] != pattern[i]) return false;
    return true;
}

void GestureRecorder::Clear() {
    for (std::int32_t& s : strokes) s = NoStroke;
    strokeCount = 0;
    lastStroke = NoStroke;
}

void PlayerControl(SimState& s, int person, const PlayerInput& input) {
    PlayerState& me = s.players[person];
    Craft& craft = s.crafts[person];
    const auto down = [&](InputButton b) { return (input.buttons & b) != 0; };
    if (down(InputBoost)) craft.Boost();
    if (down(InputBrake)) craft.Brake();
    if (down(InputHardRight)) craft.HardTurn(-0.025f);
    if (down(InputHardLeft)) craft.HardTurn(0.025f);

    if (down(InputFire)) {
        if (craft.IsDead()) SpawnCraft(s, person, craft.position, craft.velocity);
        me.primaryDown = true;
        TriggerPrimary(s, person, 0);
    } else if (me.primaryDown) {
        AimAtPointer(me, craft);
        TriggerPrimary(s, person, 1);
        me.primaryDown = false;
    }
    if (down(InputAltFire)) {
        me.secondaryDown = true;
        TriggerSecondary(s, person, 0);
    } else if (me.secondaryDown) {
        AimAtPointer(me, craft);
        TriggerSecondary(s, person, 1);
        me.secondaryDown = false;
    }

    // The pointer is a joystick: its offset from the centre sets the turn rate.
    craft.Yaw(me.cursorX / 21000.0f);
    craft.Pitch(me.cursorY / 21000.0f);

    if (down(InputGesture)) {
        // A stroke code from a foreign record that no mouse motion gives is no stroke.
        if (input.stroke <= StrokeDown) me.gestures.Record(input.stroke);
        return;
    }
    FinishGesture(me.gestures, craft, s.cruiseHeight);
}
