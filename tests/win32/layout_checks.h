// Checks of a dialog's layout as it stands on the screen, in the fonts the
// controls really use: every control inside the dialog and overlapping no
// other, every text whole in its control, every number whole beside its spin.
#ifndef TQ_TESTS_LAYOUT_CHECKS_H
#define TQ_TESTS_LAYOUT_CHECKS_H

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace layout {

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

inline bool IsClass(HWND window, const wchar_t* name)
{
    return lstrcmpiW(ClassOf(window).c_str(), name) == 0;
}

inline std::wstring TextOf(HWND window)
{
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

inline RECT PlaceOf(HWND dialog, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

inline LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// The extent of one line of text in the control's own font; "&" marks a
// mnemonic and takes no room.
inline SIZE TextExtent(HWND control, const std::wstring& line)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, 0, 0};
    DrawTextW(dc, line.c_str(), int(line.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{Width(rect), Height(rect)};
}

inline std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    for (std::wstring& line : lines)
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
    return lines;
}

// The text of a static control, line by line, is whole in its client area.
inline void ExpectStaticTextFits(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    LONG height = 0;
    for (const std::wstring& line : Lines(TextOf(control))) {
        SIZE extent = TextExtent(control, line);
        EXPECT_LE(extent.cx, Width(client)) << "static " << GetDlgCtrlID(control) << " cuts \"" << ::testing::PrintToString(line) << "\"";
        height += extent.cy;
    }
    EXPECT_LE(height, Height(client)) << "static " << GetDlgCtrlID(control) << " cuts its last line";
}

// A button, check box or group box: its text with room for the frame, or
// for a check box what the control itself says its box and text need
// (BCM_GETIDEALSIZE of today's controls).
inline void ExpectButtonTextFits(HWND control, UINT dpi)
{
    RECT client;
    GetClientRect(control, &client);
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const std::wstring text = TextOf(control);
    if (text.empty())
        return;
    SIZE extent = TextExtent(control, text);
    LONG needed = extent.cx;
    if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)
        needed += MulDiv(13 + 4, int(dpi), 96); // the box and the gap before the text
    else if (type == BS_GROUPBOX)
        needed += MulDiv(2 * 8, int(dpi), 96); // the frame's indent on both sides of the caption
    else
        needed += MulDiv(2 * 3, int(dpi), 96); // the frame of a push button
    // A check box knows the room its box and text take.
    SIZE ideal = {0, 0};
    if (type == BS_AUTOCHECKBOX && SendMessageW(control, BCM_GETIDEALSIZE, 0, LPARAM(&ideal)) && ideal.cx > 0)
        needed = ideal.cx;
    EXPECT_LE(needed, Width(client)) << "button " << GetDlgCtrlID(control) << " cuts \"" << ::testing::PrintToString(text)
                                     << "\" (text " << extent.cx << ", ideal " << ideal.cx << ")";
    if (type != BS_GROUPBOX) {
        EXPECT_LE(extent.cy, Height(client)) << "button " << GetDlgCtrlID(control);
    }
}

// A number field shows its widest value whole beside its spin: the edit's
// formatting rectangle is at least as wide as the text.
inline void ExpectNumbersFit(HWND field, int from, int to, bool twoDigits)
{
    int widest = 0;
    for (int value = from; value <= to; ++value) {
        wchar_t text[8];
        wsprintfW(text, twoDigits ? L"%02d" : L"%d", value);
        widest = std::max<int>(widest, TextExtent(field, text).cx);
    }
    RECT format;
    SendMessageW(field, EM_GETRECT, 0, LPARAM(&format));
    EXPECT_GE(Width(format), widest) << "field " << GetDlgCtrlID(field);
}

struct Placed {
    HWND Window;
    RECT Rect;
    bool Group;
    HWND Buddy;
};

// Every visible control lies inside the dialog and overlaps no other: a
// spin control and its buddy belong together, and what lies in a group box
// lies within its frame, below its caption.
inline void ExpectNothingOverlaps(HWND dialog)
{
    std::vector<Placed> placed;
    RECT client;
    GetClientRect(dialog, &client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        Placed p{child, PlaceOf(dialog, child), false, nullptr};
        p.Group = IsClass(child, L"Button") && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (IsClass(child, UPDOWN_CLASSW))
            p.Buddy = reinterpret_cast<HWND>(SendMessageW(child, UDM_GETBUDDY, 0, 0));
        EXPECT_TRUE(p.Rect.left >= client.left && p.Rect.top >= client.top && p.Rect.right <= client.right &&
                    p.Rect.bottom <= client.bottom)
            << "control " << GetDlgCtrlID(child) << " leaves the dialog";
        placed.push_back(p);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (a.Buddy == b.Window || b.Buddy == a.Window)
                continue;
            if (a.Group || b.Group) {
                const Placed& group = a.Group ? a : b;
                const Placed& other = a.Group ? b : a;
                POINT middle = {(other.Rect.left + other.Rect.right) / 2, (other.Rect.top + other.Rect.bottom) / 2};
                if (!PtInRect(&group.Rect, middle))
                    continue; // not in this group
                RECT inner = group.Rect;
                inner.top += TextExtent(group.Window, L"Xg").cy; // below the caption
                InflateRect(&inner, -1, -1);
                EXPECT_TRUE(other.Rect.left >= inner.left && other.Rect.top >= inner.top &&
                            other.Rect.right <= inner.right && other.Rect.bottom <= inner.bottom)
                    << "control " << GetDlgCtrlID(other.Window) << " crosses the frame of group "
                    << GetDlgCtrlID(group.Window);
                continue;
            }
            // Controls that meet in dialog units may share a pixel row after
            // rounding: only more than that is an overlap.
            RECT first = a.Rect, second = b.Rect, both;
            first.right -= 1;
            first.bottom -= 1;
            second.right -= 1;
            second.bottom -= 1;
            EXPECT_FALSE(IntersectRect(&both, &first, &second))
                << "controls " << GetDlgCtrlID(a.Window) << " and " << GetDlgCtrlID(b.Window) << " overlap";
        }
}

// Every text of the dialog whole in its control.
inline void ExpectEveryTextFits(HWND dialog, UINT dpi)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        if (IsClass(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) <= SS_RIGHT)
            ExpectStaticTextFits(child);
        else if (IsClass(child, L"Button"))
            ExpectButtonTextFits(child, dpi);
    }
}

} // namespace layout

#endif
