#include "data/message_text.h"

#include <cstring>
#include <string>

namespace {

// Copies message into out with every line break (CR LF, or a CR or an LF on
// its own) as the two characters of lineBreak, within size - 1 characters:
// a break that does not fit whole is left out with what follows.  out must
// not overlap message.
void WithLineBreaks(const char* message, const char (&lineBreak)[3], char* out, int size)
{
    const int room = size - 1;
    int length = 0;
    for (const char* c = message; *c; ++c) {
        if (*c == '\r' || *c == '\n') {
            if (c[0] == '\r' && c[1] == '\n')
                ++c;
            if (length + 2 > room)
                break;
            out[length++] = lineBreak[0];
            out[length++] = lineBreak[1];
        } else {
            if (length + 1 > room)
                break;
            out[length++] = *c;
        }
    }
    out[length] = 0;
}

} // namespace

void EscapeMessage(const char* message, char* out, int size)
{
    if (size > 0)
        WithLineBreaks(message, "\\n", out, size);
}

void NormalizeLineBreaks(char* message, int size)
{
    if (size <= 0)
        return;
    const std::string typed = message; // a lone LF grows into two characters
    WithLineBreaks(typed.c_str(), "\r\n", message, size);
}

void UnescapeMessage(char* message)
{
    for (char* c = std::strchr(message, '\\'); c; c = std::strchr(c, '\\')) {
        if (c[1] == 'n') {
            c[0] = '\r';
            c[1] = '\n';
            c += 2;
        } else {
            ++c;
        }
    }
}
