// The program's windows and the state they share.
#ifndef MX_DIALOGS_H
#define MX_DIALOGS_H

#include <windows.h>

// Shared by the windows (ui/dialogs.cpp): the module that loads the
// templates and the bitmap, set by the entry point, and the placement of
// the About box and the warning boxes.
extern HINSTANCE g_hInst;
// Moves a window, keeping its size, to stand centred over its parent (for
// an owned pop-up, its owner).
void CenterOverParent(HWND hWnd);

// Main window
INT_PTR CALLBACK MXDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// About box; its brush and fonts live while it is open, and are visible
// here for the in-process tests.
extern HBRUSH g_hBrush;
extern HFONT g_hFontBold;
extern HFONT g_hFontNormal;
INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Help (ui/help.cpp), which falls back on the manual's advertisement
// (ui/advert.cpp); its bitmap lives while it is open, and is visible here
// for the in-process tests.
void HelpCommand(HWND hDlg);
extern HBITMAP g_hAdvert;
INT_PTR CALLBACK AdvertDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Deletes a graphics object the program made, if there is one.
template <typename Handle>
void DeleteGdiObject(Handle &object)
{
    if (object) {
        DeleteObject(object);
        object = NULL;
    }
}

#endif
