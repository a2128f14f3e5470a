// Legacy code pages for the native tests and the fuzz targets, through the
// C library's iconv: the native build itself knows Windows-1252 alone.
// Ill-formed bytes decode to U+FFFD, one each, as they would on Windows.
#ifndef TQ_TESTS_CODE_PAGES_H
#define TQ_TESTS_CODE_PAGES_H

#include <iconv.h>

#include <cerrno>
#include <string>

#include "data/platform.h"

namespace code_pages {

// Converts text with an open converter: false at the first character it
// cannot convert, unless replace, which writes U+FFFD for a byte instead.
inline bool Convert(iconv_t converter, const char* text, size_t length, std::string& out, bool replace)
{
    out.clear();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t left = length;
    char buffer[256];
    while (left > 0) {
        char* to = buffer;
        size_t room = sizeof buffer;
        size_t done = iconv(converter, &in, &left, &to, &room);
        out.append(buffer, size_t(to - buffer));
        if (done != size_t(-1) || errno == E2BIG)
            continue;
        if (!replace)
            return false;
        out += "\xEF\xBF\xBD";
        // Some of the C library's converters report a bad sequence only
        // after taking it whole, at the end of the text.
        if (left > 0) {
            ++in;
            --left;
        }
    }
    return true;
}

template <const char* Name> struct CodePage {
    static void Decode(const char* text, size_t length, std::string& out)
    {
        static iconv_t converter = iconv_open("UTF-8", Name);
        Convert(converter, text, length, out, true);
    }
    static bool Encode(const char* text, size_t length, std::string& out)
    {
        static iconv_t converter = iconv_open(Name, "UTF-8");
        return Convert(converter, text, length, out, false);
    }
    static constexpr LegacyCodePage Page = {Decode, Encode};
};

inline constexpr char Cyrillic[] = "CP1251";
inline constexpr char Japanese[] = "CP932";
inline constexpr char SimplifiedChinese[] = "CP936";
inline constexpr char Korean[] = "CP949";
inline constexpr char TraditionalChinese[] = "CP950";

} // namespace code_pages

// The legacy code pages a test can run with; null stands for Windows-1252,
// the native build's own.
inline const LegacyCodePage* const Cp1251 = &code_pages::CodePage<code_pages::Cyrillic>::Page;
inline const LegacyCodePage* const Cp932 = &code_pages::CodePage<code_pages::Japanese>::Page;
inline const LegacyCodePage* const Cp936 = &code_pages::CodePage<code_pages::SimplifiedChinese>::Page;
inline const LegacyCodePage* const Cp949 = &code_pages::CodePage<code_pages::Korean>::Page;
inline const LegacyCodePage* const Cp950 = &code_pages::CodePage<code_pages::TraditionalChinese>::Page;

#endif
