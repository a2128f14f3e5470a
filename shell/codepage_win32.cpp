// The legacy code page and Unicode on Windows, converted by the system.  The
// program runs with UTF-8 as its own code page (its manifest), so the
// system's ANSI code page is asked for by name, not taken from CP_ACP.
#include <windows.h>

#include <string>

#include "data/platform.h"

#ifndef LOCALE_IUSEUTF8LEGACYACP
#define LOCALE_IUSEUTF8LEGACYACP 0x00000666
#endif

namespace {

UINT LocaleCodePage(LCTYPE type)
{
    UINT codePage = 0;
    if (!GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, type | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&codePage),
                        sizeof codePage / sizeof(WCHAR)))
        return 0;
    return codePage;
}

// The system's legacy ANSI code page.  A system set to use UTF-8 itself
// names the legacy one separately (Windows 10 1903 and later); a locale
// without one falls back to western Windows'.
UINT LegacyCodePageNumber()
{
    static const UINT codePage = [] {
        UINT number = LocaleCodePage(LOCALE_IDEFAULTANSICODEPAGE);
        if (number == CP_UTF8)
            number = LocaleCodePage(LOCALE_IUSEUTF8LEGACYACP);
        return number == 0 || number == CP_UTF8 ? 1252u : number;
    }();
    return codePage;
}

void ToUtf16(UINT codePage, const char* text, size_t length, std::u16string& out)
{
    out.clear();
    if (length == 0)
        return;
    int count = MultiByteToWideChar(codePage, 0, text, int(length), nullptr, 0);
    out.resize(size_t(count));
    MultiByteToWideChar(codePage, 0, text, int(length), reinterpret_cast<wchar_t*>(out.data()), count);
}

// UTF-16 in a code page; usedDefault tells whether a character had to be
// replaced (not asked for UTF-8, which holds every one).
void FromUtf16(UINT codePage, const char16_t* text, size_t length, std::string& out, BOOL* usedDefault)
{
    out.clear();
    if (usedDefault)
        *usedDefault = FALSE;
    if (length == 0)
        return;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text);
    DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int count = WideCharToMultiByte(codePage, flags, wide, int(length), nullptr, 0, nullptr, usedDefault);
    out.resize(size_t(count));
    WideCharToMultiByte(codePage, flags, wide, int(length), out.data(), count, nullptr, usedDefault);
}

} // namespace

void LegacyToUtf8(const char* text, size_t length, std::string& out)
{
    std::u16string wide;
    ToUtf16(LegacyCodePageNumber(), text, length, wide);
    FromUtf16(CP_UTF8, wide.data(), wide.size(), out, nullptr);
}

bool Utf8ToLegacy(const char* text, size_t length, std::string& out)
{
    std::u16string wide;
    ToUtf16(CP_UTF8, text, length, wide);
    BOOL usedDefault;
    FromUtf16(LegacyCodePageNumber(), wide.data(), wide.size(), out, &usedDefault);
    if (usedDefault)
        return false;
    // Some characters reach the code page without a default yet come back
    // as others (one byte sequence for several characters): read it back.
    std::u16string back;
    ToUtf16(LegacyCodePageNumber(), out.data(), out.size(), back);
    return back == wide;
}

void Utf8ToUtf16(const char* text, size_t length, std::u16string& out)
{
    ToUtf16(CP_UTF8, text, length, out);
}

void Utf16ToUtf8(const char16_t* text, size_t length, std::string& out)
{
    FromUtf16(CP_UTF8, text, length, out, nullptr);
}
