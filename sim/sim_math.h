#pragma once

// Sine, cosine, arc cosine and arc tangent for the simulation. The C library picks its
// code for these by processor, so its last bits may differ from machine to machine; these
// use only additions, multiplications, divisions and square roots, which IEEE arithmetic
// rounds the same everywhere, so a tick computes the same numbers on every x86-64 machine.
// Each is computed in double precision and rounded once to float: within a unit in the
// last place of the true value. Non-numbers and infinities give what the C library's do.

float SimSin(float x);
float SimCos(float x);
// A non-number outside -1..1, as the C library's.
float SimAcos(float x);
float SimAtan2(float y, float x);

// The larger of two numbers; a non-number gives way to the other, and of two equal numbers
// (+0 and -0 among them) the first is the answer. The C libraries differ on the sign of
// zero here: the one for Linux answers the first, the one for Windows the second.
float SimMax(float a, float b);
