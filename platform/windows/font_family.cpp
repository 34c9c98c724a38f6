/*
 * Reads a font file's family name from bytes in memory. Numbers are read big-endian, and every
 * table, record and string is checked against the bounds before it is touched.
 */
#include "platform/windows/font_family.h"

#include <cstdint>

namespace {

std::uint32_t U16(const unsigned char* p) { return std::uint32_t(p[0]) << 8 | p[1]; }
std::uint32_t U32(const unsigned char* p) { return U16(p) << 16 | U16(p + 2); }

// True when [offset, offset + length) lies inside the file.
bool Inside(std::size_t size, std::uint64_t offset, std::uint64_t length) {
    // Compares against the room left rather than adding offset and length, so huge values cannot
    // wrap: offset 10 with length 4 in 12 bytes fails, since 4 > 2.
    return offset <= size && length <= size - offset;
}

// How much a name record is preferred; 0 for one that cannot be read.
int Preference(std::uint32_t platform, std::uint32_t encoding, std::uint32_t language) {
    if (platform == 3 && (encoding == 0 || encoding == 1)) return language == 0x409 ? 3 : 2;
    if (platform == 1 && encoding == 0) return 1;
    return 0;
}

}  // namespace

std::string FontFamilyName(const unsigned char* bytes, std::size_t size) {
    // The file header is 12 bytes, with the table count at byte 4 and one 16-byte record per table
    // after it.
    if (!bytes || !Inside(size, 0, 12)) return {};
    const std::uint32_t tables = U16(bytes + 4);
    if (!Inside(size, 12, std::uint64_t(tables) * 16)) return {};
    const unsigned char* name = nullptr;
    std::size_t nameSize = 0;
    for (std::uint32_t t = 0; t < tables; ++t) {
        const unsigned char* record = bytes + 12 + t * 16;
        if (U32(record) != 0x6E616D65) continue;  // "name"
        const std::uint32_t offset = U32(record + 8), length = U32(record + 12);
        if (!Inside(size, offset, length)) return {};
        name = bytes + offset;
        nameSize = length;
        break;
    }
    if (!name || nameSize < 6) return {};
    const std::uint32_t count = U16(name + 2), strings = U16(name + 4);
    // The name table starts with 6 bytes holding its record count and the offset of its strings,
    // followed by 12 bytes per record.
    if (!Inside(nameSize, 6, std::uint64_t(count) * 12)) return {};
    std::string best;
    int bestPreference = 0;
    for (std::uint32_t r = 0; r < count; ++r) {
        const unsigned char* record = name + 6 + r * 12;
        if (U16(record + 6) != 1) continue;
        const int preference = Preference(U16(record), U16(record + 2), U16(record + 4));
        const std::uint32_t length = U16(record + 8), offset = strings + U16(record + 10);
        // Only a strictly higher preference replaces the best so far, so among equals the first
        // record wins.
        if (preference <= bestPreference || !Inside(nameSize, offset, length)) continue;
        const unsigned char* text = name + offset;
        std::string family;
        if (U16(record) == 3) {
            // Windows records hold two bytes per character, high byte first; an odd last byte is
            // dropped.
            for (std::uint32_t i = 0; i + 1 < length; i += 2) {
                const std::uint32_t c = U16(text + i);
                family += c >= 0x20 && c < 0x7F ? char(c) : '?';
            }
        } else {
            for (std::uint32_t i = 0; i < length; ++i) family += text[i] >= 0x20 && text[i] < 0x7F ? char(text[i]) : '?';
        }
        if (family.empty()) continue;
        best = family;
        bestPreference = preference;
    }
    return best;
}
