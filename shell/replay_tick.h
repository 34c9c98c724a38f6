#pragma once

// One tick of a replay shown in the window, after the input subsystem's Poll: this
// machine's pointer and Escape drive only the menu, the next recorded tick runs (none once
// the record is over), then the menu's pointer and the sounds. When the record ends the
// picture holds with "Replay over" at the top until Quit; a file cut short or damaged says
// so on standard error and beside it.
void ReplayTick();
