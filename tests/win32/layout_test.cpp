// The three dialogs as they stand on the screen at the system DPI this run
// has (the test is run at 96, 120, 144 and 192 DPI, TQ_TEST_DPI): every
// control inside its dialog and overlapping no other, every text whole in
// the font the control really uses, the numbers whole beside their spins;
// the About title, the icons and the notification-area icon sized for the
// DPI; today's common controls in use, their spins as before.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "data/entry.h"
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "icon_size.h"
#include "layout_checks.h"
#include "resources/ids.h"
#include "shell/dpi.h"
#include "shell/services.h"

namespace {

// The DPI this run was started at; 96 when run alone.
UINT ExpectedDpi()
{
    const char* text = std::getenv("TQ_TEST_DPI");
    return text && *text ? UINT(std::atoi(text)) : 96;
}

// The module a control's class comes from: version 6 of the common controls
// lives apart from the classic one.
std::wstring ModuleOf(HWND control)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(control, GWLP_WNDPROC)), &module);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(module, path, MAX_PATH);
    CharLowerW(path);
    return path;
}

class LayoutTest : public DialogTest {};

// What every dialog passes at this run's DPI, which it returns.
UINT ExpectWholeAtThisDpi(HWND dialog)
{
    const UINT dpi = WindowDpi(dialog);
    EXPECT_EQ(dpi, ExpectedDpi());
    layout::ExpectNothingOverlaps(dialog);
    layout::ExpectEveryTextFits(dialog, dpi);
    return dpi;
}

void ExpectTimeFits(HWND dialog)
{
    layout::ExpectNumbersFit(GetDlgItem(dialog, IDC_HOUR), 0, 23, true);
    layout::ExpectNumbersFit(GetDlgItem(dialog, IDC_MINUTE), 0, 59, true);
}

TEST_F(LayoutTest, TheMessageDialogIsWholeAtThisDpi)
{
    CurrentEntry = Add({.Message = "Layout"});
    RunDialog(IDD_MESSAGE, MessProc,
              {Check([](HWND d) {
                   const UINT dpi = ExpectWholeAtThisDpi(d);
                   ExpectTimeFits(d);
                   EXPECT_EQ(layout::Width(layout::PlaceOf(d, GetDlgItem(d, IDC_HOUR_SPIN))), ScaleToDpi(18, dpi));
               }),
               Click(IDC_CANCEL)});
}

TEST_F(LayoutTest, TheEditorIsWholeAtThisDpi)
{
    Add({.Message = "first"});
    Add({.Message = "second"});
    EditRequest = 1;
    RunDialog(IDD_EDITOR, EditProc,
              {Check([](HWND d) {
                   ExpectWholeAtThisDpi(d);
                   ExpectTimeFits(d);
                   layout::ExpectNumbersFit(GetDlgItem(d, IDC_BEFORE), 0, 9, false);
                   layout::ExpectNumbersFit(GetDlgItem(d, IDC_AFTER), 0, 9, false);
               }),
               Click(IDC_CANCEL)});
}

TEST_F(LayoutTest, TheAboutBoxIsWholeAndItsTitleAndIconFollowTheDpi)
{
    RunDialog(IDD_ABOUT, AboutProc,
              {Check([](HWND d) {
                   const UINT dpi = ExpectWholeAtThisDpi(d);
                   LOGFONTW title = {};
                   GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(d, IDC_TITLE, WM_GETFONT, 0, 0)),
                              sizeof title, &title);
                   EXPECT_EQ(title.lfHeight, ScaleToDpi(30, dpi));
                   HWND icon = nullptr;
                   for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                       if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                           icon = child;
                   ASSERT_NE(icon, nullptr);
                   EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))),
                             LargeIconSize(dpi));
                   EXPECT_LE(layout::Width(layout::PlaceOf(d, icon)), LargeIconSize(dpi) + ScaleToDpi(8, dpi));
                   // Moved to a monitor of twice the scale (Windows tells the
                   // box; Wine 8 has one DPI for every monitor).
                   SendMessageW(d, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), 0);
                   GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(d, IDC_TITLE, WM_GETFONT, 0, 0)),
                              sizeof title, &title);
                   EXPECT_EQ(title.lfHeight, ScaleToDpi(30, 2 * dpi));
                   EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))),
                             LargeIconSize(2 * dpi));
               }),
               Click(IDC_OK)});
}

TEST_F(LayoutTest, TodaysSpinsKeepTwoDigitsAndClampAndFollowAMoveToAnotherScale)
{
    CurrentEntry = Add({.Message = "spin"});
    std::string top, bottom;
    RunDialog(IDD_MESSAGE, MessProc,
              {Check([](HWND d) {
                   std::wstring module = ModuleOf(GetDlgItem(d, IDC_HOUR_SPIN));
                   EXPECT_NE(module.find(L"common-controls"), std::wstring::npos) << "version 6: " << module.c_str();
               }),
               SpinTo(IDC_HOUR_SPIN, 23), Check([](HWND d) { SetFocus(GetDlgItem(d, IDC_HOUR)); }), Key(VK_UP),
               Check([&](HWND d) { top = Text(d, IDC_HOUR); }), SpinTo(IDC_MINUTE_SPIN, 0),
               Check([](HWND d) { SetFocus(GetDlgItem(d, IDC_MINUTE)); }), Key(VK_DOWN),
               Check([&](HWND d) { bottom = Text(d, IDC_MINUTE); }), SpinTo(IDC_MINUTE_SPIN, 7),
               Check([](HWND d) {
                   EXPECT_EQ(Text(d, IDC_MINUTE), "07");
                   const UINT dpi = WindowDpi(d);
                   RECT field = layout::PlaceOf(d, GetDlgItem(d, IDC_HOUR));
                   RECT spin = layout::PlaceOf(d, GetDlgItem(d, IDC_HOUR_SPIN));
                   SendMessageW(d, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), 0);
                   RECT moved = layout::PlaceOf(d, GetDlgItem(d, IDC_HOUR_SPIN));
                   EXPECT_EQ(layout::Width(moved), std::min<LONG>(ScaleToDpi(18, 2 * dpi), (spin.right - field.left) / 2));
                   EXPECT_EQ(moved.right, spin.right) << "the spin keeps to its field's right edge";
               }),
               Click(IDC_CANCEL)});
    EXPECT_EQ(top, "23");
    EXPECT_EQ(bottom, "00");
}

TEST_F(LayoutTest, TheNotificationIconHasTheSmallIconSizeOfThisDpi)
{
    EXPECT_EQ(IconWidth(TrayIconImage()), SmallIconSize(ExpectedDpi()));
}

} // namespace
