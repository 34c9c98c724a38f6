#pragma once

// The scanner's fast path. Most of an ASE file is white space, node keywords, numbers,
// labels and strings in plain forms whose token the rule table would give without any
// look-back; these are taken here in one pass over the buffer, and every other case is
// left to the rules. The functions read a buffer that ends in a NUL and stop at any NUL,
// which may be the end of the buffered input: what lies beyond is not yet known there.

#include <initializer_list>

#include "aseloader/ase_scanner.h"

enum AseCharClass : unsigned char {
    kAseWhite = 1,      // space, tab, carriage return, vertical tab, form feed
    kAseNewline = 2,
    kAseDigit = 4,
    kAseLetter = 8,
    kAseNodeChar = 16,  // upper-case letters, digits and '_'
};

struct AseCharClasses {
    unsigned char of[256] = {};
    constexpr AseCharClasses()
    {
        for (unsigned char c : {' ', '\t', '\r', '\v', '\f'})
            of[c] = kAseWhite;
        of[(unsigned char)'\n'] = kAseNewline;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = kAseDigit | kAseNodeChar;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = kAseLetter | kAseNodeChar;
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] = kAseLetter;
        of[(unsigned char)'_'] = kAseNodeChar;
    }
};
inline constexpr AseCharClasses kAseCharClasses;

inline bool ase_char_is(char c, unsigned char classes)
{
    return (kAseCharClasses.of[(unsigned char)c] & classes) != 0;
}

// Skips white space from p, adding its newlines to *newlines, and returns the first other
// character (possibly the NUL).
inline const char* ase_skip_white_space(const char* p, unsigned* newlines)
{
    for (;; ++p) {
        unsigned char c = kAseCharClasses.of[(unsigned char)*p];
        if (c == kAseNewline)
            ++*newlines;
        else if (c != kAseWhite)
            return p;
    }
}

// "-?[0-9]+" or "-?[0-9]+.[0-9]+" (or an all-digit label) at p, when nothing after it
// could make the rules choose another token.
inline int ase_quick_number(const char* p, const char** end)
{
    const char* digits = *p == '-' ? p + 1 : p;
    if (!ase_char_is(*digits, kAseDigit))
        return 0;
    // "1", any character, "#QNB" is the not-a-number float ("1.#QNB", "12#QNB", "1:#QNB"),
    // whatever the number or label alone would be; a NUL there may hide that form.
    if (*digits == '1' && (digits[1] == '\0' || digits[2] == '\0' || digits[2] == '#'))
        return 0;
    const char* q = digits;
    while (ase_char_is(*q, kAseDigit))
        ++q;
    if (*q == '.') {
        // "1.#QNB" and a point without digits after it are the rules' business.
        if (!ase_char_is(q[1], kAseDigit))
            return 0;
        const char* r = q + 1;
        while (ase_char_is(*r, kAseDigit))
            ++r;
        if (*r == '\0')
            return 0;
        *end = r;
        return TOK_FLOAT;
    }
    if (*q == ':' && digits == p) {
        *end = q + 1;
        return TOK_INDEX;
    }
    // A letter or colon may make a label or split the token; a NUL may hide more digits.
    if (*q == '\0' || *q == ':' || ase_char_is(*q, kAseLetter))
        return 0;
    *end = q;
    return TOK_INTEGER;
}

// The kind of the token that starts at p, setting *end past it; 0 when the rule table
// must decide (a rare form, a character that begins no token, or a NUL within reach).
inline int ase_quick_token(const char* p, const char** end)
{
    switch (*p) {
    case '{':
        *end = p + 1;
        return TOK_OPEN_BRACE;
    case '}':
        *end = p + 1;
        return TOK_CLOSE_BRACE;
    case '*': {
        const char* q = p + 1;
        while (ase_char_is(*q, kAseNodeChar))
            ++q;
        if (q == p + 1 || *q == '\0')
            return 0;
        *end = q;
        return TOK_NODE;
    }
    case '"': {
        const char* q = p + 1;
        while (*q != '"' && *q != '\0')
            ++q;
        if (*q == '\0')
            return 0;
        *end = q + 1;
        return TOK_STRING;
    }
    default:
        break;
    }
    if (*p == '-' || ase_char_is(*p, kAseDigit))
        return ase_quick_number(p, end);
    if (ase_char_is(*p, kAseLetter)) {
        const char* q = p;
        while (ase_char_is(*q, kAseLetter))
            ++q;
        if (*q == ':') {
            *end = q + 1;
            return TOK_INDEX;
        }
        if (*q == '\0' || ase_char_is(*q, kAseDigit))
            return 0;
        *end = q;
        return TOK_SYMBOL;
    }
    return 0;
}
