// The program's UTF-8 text and the UTF-16 of the Windows "W" functions.
#ifndef TQ_SHELL_WIDE_TEXT_H
#define TQ_SHELL_WIDE_TEXT_H

#include <cwchar>
#include <string>
#include <string_view>

#include "data/platform.h"

inline std::wstring Wide(std::string_view text)
{
    std::u16string units;
    Utf8ToUtf16(text.data(), text.size(), units);
    return std::wstring(units.begin(), units.end());
}

inline std::string Utf8(const wchar_t* text, size_t length)
{
    std::string out;
    Utf16ToUtf8(reinterpret_cast<const char16_t*>(text), length, out);
    return out;
}

inline std::string Utf8(const wchar_t* text)
{
    return Utf8(text, std::wcslen(text));
}

#endif
