// What the Windows tests that touch files share: a folder of the test's own
// below the temporary folder, removed when the test ends with everything in
// it however deep (read-only files included), and a fixed today.
#ifndef TQ_TESTS_TEST_FOLDER_H
#define TQ_TESTS_TEST_FOLDER_H

#include <windows.h>

#include <string>

#include "data/dates.h"

// A path as UTF-16, byte by byte (the tests' paths are ASCII).
inline std::wstring WidePath(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = wchar_t((unsigned char)text[i]);
    return wide;
}

struct TestFolder {
    std::string Path; // without a closing backslash

    // A new folder named after prefix and this process.
    void Make(const char* prefix)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        Path = std::string(temp) + prefix + "-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(Path.c_str(), nullptr);
    }
    std::string File(const char* name) const { return Path + "\\" + name; }
    void Remove() const { RemoveTree(L"\\\\?\\" + WidePath(Path)); }

    static void RemoveTree(const std::wstring& folder)
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                std::wstring path = folder + L"\\" + name;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }
};

// Today, for every test: Wednesday 10 June 2026.
inline void FixToday()
{
    CalendarDate today{10, 6, 2026};
    SetFixedToday(&today);
    RefreshToday();
}

#endif
