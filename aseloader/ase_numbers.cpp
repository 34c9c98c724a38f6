#include "aseloader/ase_numbers.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Up to nine decimal digits from p to end, nothing else: always an exact uint32.
bool ShortDigits(const char* p, const char* end, uint32_t* value)
{
    if (end - p > 9)
        return false;
    uint32_t v = 0;
    for (; p != end; ++p) {
        if (!IsDigit(*p))
            return false;
        v = v * 10 + (uint32_t)(*p - '0');
    }
    *value = v;
    return true;
}

// "-?digits.digits" with at most nine digits whose value as an integer is below 2^24:
// that integer and the power of ten are both exact floats, so one division gives the
// correctly rounded value, as strtof does. False for anything else.
bool ShortDecimal(const char* p, const char* end, float* value)
{
    bool negative = *p == '-';
    p += negative;
    if (end - p > 10)
        return false;
    uint32_t mantissa = 0;   // nine digits at most with the point: exact
    const char* point = nullptr;
    for (const char* q = p; q != end; ++q) {
        if (IsDigit(*q))
            mantissa = mantissa * 10 + (uint32_t)(*q - '0');
        else if (*q == '.' && !point && q != p)
            point = q;
        else
            return false;
    }
    if (!point || point + 1 == end || mantissa >= (1u << 24))
        return false;
    float magnitude = (float)mantissa / kPowersOfTen[end - point - 1];
    *value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool ase_text_to_int(const char* text, int length, int* value)
{
    const char* digits = text[0] == '-' ? text + 1 : text;
    const char* end = text + length;
    uint32_t magnitude = 0;
    // Plain decimal without a leading zero (or a lone zero) and short enough to fit.
    if ((digits[0] != '0' || end - digits == 1) && ShortDigits(digits, end, &magnitude)) {
        *value = digits == text ? (int)magnitude : -(int)magnitude;
        return true;
    }
    int base = digits[0] == '0' ? 8 : 10;
    auto [ptr, ec] = std::from_chars(text, end, *value, base);
    (void)ptr;
    return ec == std::errc();
}

float ase_text_to_float(const char* text, int length)
{
    float value = 0.0f;
    if (ShortDecimal(text, text + length, &value))
        return value;
    auto [ptr, ec] = std::from_chars(text, text + length, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        return strtof(text, nullptr);
    return value;
}
