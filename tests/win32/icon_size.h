// The width in pixels of an icon's image, 0 for none.
#ifndef TQ_TESTS_ICON_SIZE_H
#define TQ_TESTS_ICON_SIZE_H

#include <windows.h>

inline int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

#endif
