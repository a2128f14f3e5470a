// Services of the shell used by the dialogs and the main window.  LoadText
// and ShowError are declared with the platform seam (data/platform.h).
#ifndef TQ_SHELL_SERVICES_H
#define TQ_SHELL_SERVICES_H

#include <cstdint>

#include "data/platform.h"

// The present local time of day as a repeat time code.
int32_t NowTimeCode();

// Makes the program resident: starts the reminder timer once and adds the
// notification-area icon when the "Task bar" option asks for it.
void StartReminderTimer();

#ifdef _WIN32
#include <windows.h>

// A message box over the active window, captioned with string captionId,
// with an OK button and icon (MB_ICONERROR, ...).  While it is open, ticks
// and requests wait as for a dialog.
void ShowBox(const char* text, int captionId, unsigned icon);

// The image the notification-area icon shows: the notification icon drawn
// for the small-icon size at the main window's DPI (kept here, not to be
// destroyed).
HICON TrayIconImage();

// The main window's DPI changed (its monitor's scale did): the icon shows
// the image drawn for the small-icon size there.
void FollowTrayIconDpi(UINT dpi);

// Takes the notification-area icon away again.
void RemoveTrayIcon();

// Adds the icon again after the shell restarted, while it should be there.
void RestoreTrayIcon();
#endif

#endif
