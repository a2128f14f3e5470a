/*
 * Gives the DPI of a window and the icon sizes for a DPI, using the newer user32 functions when
 * they exist and falling back otherwise. WindowDpi asks the window, then the screen; icon sizes
 * ask the system metric for that DPI, then scale the 96-DPI pixel size.
 */
#include "shell/dpi.h"

#include "shell/state.h"

namespace {

// A function of user32 that older systems lack, or null.
template <class Function> Function UserFunction(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT SystemDpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // No screen device context, or a reading of zero, gives 96.
    return dpi > 0 ? UINT(dpi) : StandardDpi;
}

int IconSize(int metric, int pixels, UINT dpi)
{
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    // Looked up once, on the first call.
    static const MetricsForDpi metricsForDpi = UserFunction<MetricsForDpi>("GetSystemMetricsForDpi");
    int size = metricsForDpi ? metricsForDpi(metric, dpi) : 0;
    // If the function is missing or returns 0, the size is scaled instead: 16 pixels at 144 DPI
    // become 24.
    return size > 0 ? size : ScaleToDpi(pixels, dpi);
}

} // namespace

UINT WindowDpi(HWND window)
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const DpiForWindow dpiForWindow = UserFunction<DpiForWindow>("GetDpiForWindow");
    // A null window skips the per-window query and takes the screen's DPI.
    UINT dpi = dpiForWindow && window ? dpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

int SmallIconSize(UINT dpi)
{
    return IconSize(SM_CXSMICON, 16, dpi);
}

int LargeIconSize(UINT dpi)
{
    return IconSize(SM_CXICON, 32, dpi);
}

HICON LoadProgramIcon(int id, int size)
{
    return static_cast<HICON>(LoadImageW(InstanceHandle, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}
