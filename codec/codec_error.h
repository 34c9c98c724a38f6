#pragma once

#include <cstdint>

// Why bytes could not be read or written. The first failure of a reader or writer is the
// one it keeps.
enum class CodecError : std::uint8_t {
    None,
    Truncated,      // a field runs past the end of the bytes
    BadCount,       // a count or size outside its bounds
    BadValue,       // a value outside its range, or a character a text may not hold
    OtherVersion,   // a version or layout number other than this build's
    TrailingBytes,  // bytes left after the whole message
    Full,           // writing past the writer's capacity
};
