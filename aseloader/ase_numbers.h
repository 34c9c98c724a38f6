#pragma once

// Number conversions of the ASE loader, giving the values that sscanf's "%i" and "%f"
// give for the scanner's integer and float tokens, without sscanf's cost.

// text is a token of length bytes, NUL-terminated.

// A decimal integer, octal when its digits begin with "0" ("010" is 8, "09" is 0).
// False when the value does not fit an int.
bool ase_text_to_int(const char* text, int length, int* value);

// A float token; the printed not-a-number form "1.#QNB" yields 1 (conversion stops
// at '#'). Out-of-range values give what strtof gives (infinity or a tiny number).
float ase_text_to_float(const char* text, int length);
