// A message's text: UTF-8, every line break CR LF in memory.  The file keeps
// each message on its one line, every line break written as backslash and
// "n".
#ifndef TQ_DATA_MESSAGE_TEXT_H
#define TQ_DATA_MESSAGE_TEXT_H

#include <string>
#include <string_view>

// The form for the file: every line break (CR LF, or a CR or an LF on its
// own) as backslash and "n", which keeps the length of a message whose
// breaks are CR LF.
std::string EscapeMessage(std::string_view message);

// The form in memory: every backslash and "n" as CR LF.
std::string UnescapeMessage(std::string_view text);

// What a message keeps of text typed, pasted or read: what comes before a
// NUL, every line break as CR LF, and at most MessageUnits (data/entry.h)
// UTF-16 units, cut where a character ends; a line break that does not fit
// whole is left out.
std::string MessageFrom(std::string_view text);

// The same of a value of the file, MessageFrom(UnescapeMessage(escaped)),
// in one pass.
std::string MessageFromFile(std::string_view escaped);

#endif
