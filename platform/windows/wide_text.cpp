/*
 * Converts between UTF-8 and UTF-16 with the system's converters, which refuse invalid input; each
 * conversion first asks for the size, then converts into a buffer of exactly that size.
 */
#include "platform/windows/win32.h"

#include "platform/windows/wide_text.h"

std::wstring Wide(const char* utf8) {
    if (!utf8 || !*utf8) return {};
    // With length -1 the count includes the terminating null, which the resize drops: "ab" gives n
    // = 3 and a result of 2 characters.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (n <= 0) return {};
    std::wstring text(std::size_t(n), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, text.data(), n) != n) return {};
    text.resize(std::size_t(n - 1));
    return text;
}

bool ToUtf8(const wchar_t* text, std::string& utf8) {
    utf8.clear();
    // Null or empty text counts as a successful, empty conversion.
    if (!text || !*text) return true;
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    utf8.assign(std::size_t(n), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), n, nullptr, nullptr) != n) {
        utf8.clear();
        return false;
    }
    utf8.resize(std::size_t(n - 1));
    return true;
}

std::string Utf8(const wchar_t* text) {
    std::string utf8;
    ToUtf8(text, utf8);
    return utf8;
}
