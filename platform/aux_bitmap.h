#pragma once

#include <string>
#include <vector>

// An image read from an uncompressed 24-bit BMP file: 3 bytes per pixel in the order red,
// green, blue, rows packed without padding and the bottom row first, which is the layout
// that glTexImage2D and gluBuild2DMipmaps take with an unpack alignment of 1.
struct AuxBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// Reads the file through OpenFile into `bitmap`. False, with `error` naming the file, when
// it can't be opened, is not a BMP, is not 24 bits per pixel without compression, or is
// shorter than its header says.
bool LoadAuxBitmap(const char* path, AuxBitmap& bitmap, std::string& error);
