#pragma once

#include <cstdint>
#include <span>
#include <string>

// The tag of a replay shown in the window, at the top left under the room of two notice
// lines: a line that says it is a replay and how far it has played ("Replay 1:05 / 4:30"),
// under it how it runs ("paused", "double speed"; nothing at normal speed), and under that,
// smaller, the keys that control it, a line each. A line that would run past the middle of
// the picture is drawn smaller.
void DrawReplayTag(const char* tag, const char* state, std::span<const char* const> keys);

// The font heights of the tag's lines and of the keys' in a picture `pictureHeight` pixels
// high.
int ReplayTagFontHeight(const char* line, int pictureHeight);
int ReplayKeysFontHeight(const char* line, int pictureHeight);

// How far across the picture, in units of the plane z = -1 (x from -4/3 to 4/3), the lines
// reach at most.
inline constexpr float ReplayTagLeft = -4.0f / 3.0f + 0.04f;
inline constexpr float ReplayTagRight = 0.0f;

// A time of play of `ticks` ticks: "m:ss", or "h:mm:ss" from an hour on.
std::string PlayTime(std::uint32_t ticks);
