#pragma once

// Puts the processor's floating-point control state (rounding, flush-to-zero, exception
// masks, x87 precision) back to the defaults every program starts with. A library loaded
// at run time, such as a GL driver, may change it for its own speed; the tick calls this
// first so that its arithmetic is the same on every machine.
void ResetFloatControl();
