#include "data/message_text.h"

#include "data/entry.h"
#include "data/utf8.h"

namespace {

// Text with every line break (CR LF, or a CR or an LF on its own, and with
// escapes also the two characters "\n") as lineBreak.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak, bool escapes)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0; // the first byte not copied yet
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool next = i + 1 < text.size();
        const bool escape = escapes && c == '\\' && next && text[i + 1] == 'n';
        if (!escape && c != '\r' && c != '\n')
            continue;
        out.append(text.data() + start, i - start);
        out += lineBreak;
        if (escape || (c == '\r' && next && text[i + 1] == '\n'))
            ++i;
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
    return out;
}

} // namespace

std::string EscapeMessage(std::string_view message)
{
    return WithLineBreaks(message, "\\n", false);
}

std::string UnescapeMessage(std::string_view text)
{
    std::string out(text);
    for (size_t i = out.find('\\'); i != std::string::npos; i = out.find('\\', i)) {
        if (i + 1 < out.size() && out[i + 1] == 'n') {
            out[i] = '\r';
            out[i + 1] = '\n';
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

namespace {

// Text ends at a NUL, as a C string does.
std::string_view BeforeNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// Cuts a message with CR LF line breaks to MessageUnits units.
void CutToUnits(std::string& message)
{
    size_t kept = BytesWithinUnits(message.data(), message.size(), MessageUnits);
    if (kept > 0 && kept < message.size() && message[kept - 1] == '\r')
        --kept; // a line break is kept whole or not at all
    message.resize(kept);
}

} // namespace

std::string MessageFrom(std::string_view text)
{
    std::string message = WithLineBreaks(BeforeNul(text), "\r\n", false);
    CutToUnits(message);
    return message;
}

std::string MessageFromFile(std::string_view escaped)
{
    std::string message = WithLineBreaks(BeforeNul(escaped), "\r\n", true);
    CutToUnits(message);
    return message;
}
