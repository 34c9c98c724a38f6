#include "aseloader/ase_numbers.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

bool ase_text_to_int(const char* text, int* value)
{
    const char* end = text + strlen(text);
    const char* digits = text[0] == '-' ? text + 1 : text;
    int base = digits[0] == '0' ? 8 : 10;
    auto [ptr, ec] = std::from_chars(text, end, *value, base);
    (void)ptr;
    return ec == std::errc();
}

float ase_text_to_float(const char* text)
{
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(text, text + strlen(text), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        return strtof(text, nullptr);
    return value;
}
