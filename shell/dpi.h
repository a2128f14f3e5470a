// Sizes in pixels that follow the DPI of the window they serve.  The program
// is per-monitor DPI aware (its manifest): the dialog manager lays the
// templates out at the window's DPI, and every size the code itself picks
// (a font height, an icon, a spin control) is its size at 96 DPI scaled.
// The functions newer Windows have for this are looked up when first
// needed, never imported, so that the program still starts on Windows 7 and
// under Wine 8.
#ifndef TQ_SHELL_DPI_H
#define TQ_SHELL_DPI_H

#include <windows.h>

constexpr UINT StandardDpi = 96;

// The DPI of a window: of its monitor where the system tells it (Windows 10
// 1607 and later, Wine), else the system's.
UINT WindowDpi(HWND window);

// A size in pixels at 96 DPI, at dpi.
inline int ScaleToDpi(int pixels, UINT dpi)
{
    return MulDiv(pixels, int(dpi), int(StandardDpi));
}

// The sizes of the small and the large icon at dpi, as the system asks for
// them there.
int SmallIconSize(UINT dpi);
int LargeIconSize(UINT dpi);

// Icon group id of the program, its image drawn for size (not shared: the
// caller destroys it).
HICON LoadProgramIcon(int id, int size);

#endif
