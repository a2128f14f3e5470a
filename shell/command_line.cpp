#include "shell/command_line.h"

#include <cstring>

#include "data/process_state.h"
#include "data/utf8.h"

namespace {

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

const char* CommandTail(const char* commandLine)
{
    if (!commandLine)
        return nullptr;
    const char* c = commandLine;
    while (IsBlankOrTab(*c))
        ++c;
    if (*c == '"') {
        ++c;
        while (*c && *c != '"' && *c != '\t')
            ++c;
        if (*c == '"')
            ++c;
    } else {
        while (*c && !IsBlankOrTab(*c))
            ++c;
    }
    while (IsBlankOrTab(*c))
        ++c;
    return c;
}

CommandLineResult ParseCommandTail(const char* tail, char* settingsPath, size_t size, int& editRequest)
{
    const char* path = "";
    size_t length = 0;
    if (tail) {
        while (*tail == ' ')
            ++tail;
        if (tail[0] == '/' && (tail[1] == 'e' || tail[1] == 'E')) {
            editRequest = 1;
            tail += 2; // whatever follows, with or without a space, is the path
            while (*tail == ' ')
                ++tail;
        }
        path = tail;
        length = std::strlen(path);
        // One pair of enclosing double quotes, as shortcuts and shells write
        // paths with blanks (blanks after the closing quote do not count).
        size_t end = length;
        while (end > 0 && (path[end - 1] == ' ' || path[end - 1] == '\t'))
            --end;
        if (end >= 2 && path[0] == '"' && path[end - 1] == '"' && !std::memchr(path + 1, '"', end - 2)) {
            ++path;
            length = end - 2;
        }
    }
    if (length == 0) {
        path = "TQ.INI";
        length = std::strlen(path);
    }
    // At most 259 characters in any script, as Windows counts them.
    if (length >= size || Utf16Length(path, length) > PathCharacters) {
        if (size > 0)
            settingsPath[0] = 0;
        return CommandLineResult::PathTooLong;
    }
    std::memcpy(settingsPath, path, length);
    settingsPath[length] = 0;
    return CommandLineResult::Ok;
}

namespace {

// Where the file name of a path starts: after its last separator, or after
// the colon of a drive.
const char* FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || (c == path + 1 && *c == ':'))
            name = c + 1;
    return name;
}

// out := the first length bytes of path, then tail; false (out empty) when
// that does not fit.
bool JoinPath(const char* path, size_t length, const char* tail, char* out, size_t size)
{
    size_t tailLength = std::strlen(tail);
    if (size == 0 || length + tailLength + 1 > size) {
        if (size > 0)
            out[0] = 0;
        return false;
    }
    std::memcpy(out, path, length);
    std::memcpy(out + length, tail, tailLength + 1);
    return true;
}

} // namespace

bool MakeHelpPath(const char* programPath, char* out, size_t size)
{
    const char* dot = std::strrchr(FileNameOf(programPath), '.');
    size_t stem = dot ? size_t(dot - programPath) : std::strlen(programPath);
    return JoinPath(programPath, stem, ".HLP", out, size);
}

bool MakeGuidePath(const char* programPath, char* out, size_t size)
{
    return JoinPath(programPath, size_t(FileNameOf(programPath) - programPath), "TQ.HTM", out, size);
}

std::wstring FillAssociationCommand(const std::wstring& command, const std::wstring& argument)
{
    std::wstring line;
    bool placed = false;
    for (size_t i = 0; i < command.size(); ++i) {
        if (command[i] != L'%' || i + 1 == command.size()) {
            line += command[i];
            continue;
        }
        wchar_t place = command[++i];
        if (place == L'1' || place == L'L' || place == L'l' || place == L'0') {
            line += argument;
            placed = true;
        } else if (place == L'%') {
            line += L'%';
        } else if (!(place == L'*' || (place >= L'2' && place <= L'9'))) {
            line += L'%'; // not a place: kept as written
            line += place;
        }
    }
    if (!placed) {
        while (!line.empty() && line.back() == L' ')
            line.pop_back();
        line += L" \"" + argument + L"\"";
    }
    return line;
}
