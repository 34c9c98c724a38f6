#pragma once

// Overlay drawing in the current model-view matrix: text through the font display lists
// and the quads of the heads-up display and the menus.

// Prints formatted text at the origin of the current matrix in the current colour. The
// text is cut at 255 characters; characters without a glyph (below 32, above 127) are
// skipped.
void DrawText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints a label at the origin of the current matrix at a font height (game_font.h):
// glyphs of the colour (r, g, b) inside a black outline, drawn untextured so that no
// texture tints them, legible over sky, clouds and ground alike. Leaves the colour at
// (r, g, b) and texturing as it was.
void DrawLabel(const char* text, int fontHeight, float r = 1.0f, float g = 1.0f, float b = 1.0f);
// The width of a text as DrawText draws it at this window's size, in units of the plane
// z = -1 (where the view is 2 high). Replaces the current model-view matrix.
float TextWidth(const char* text);
// Textured quad from (0, 0) to (w, h), the image flipped vertically, counter-clockwise.
void DrawQuad(float w, float h);
// Textured quad from (-w, -h) to (w, h), same mapping and winding.
void DrawCenteredQuad(float w, float h);
// Untextured quad from (0, 0) to (w, h), counter-clockwise.
void DrawBar(float w, float h);
