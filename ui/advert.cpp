// The advertisement for the help manual: its picture, and a button that
// opens the manual's order page.
#include <windows.h>
#include <shellapi.h>

#include "resources/ids.h"
#include "ui/dialogs.h"
#include "ui/web.h"

// The advertisement's picture while it is open; visible for the in-process
// tests, which check that it lives exactly that long.
HBITMAP g_hAdvert;

// Draws the picture centred in the box; one larger than the box is cut
// evenly on both sides.
static void PaintAdvert(HWND hDlg)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(hDlg, &paint);
    if (g_hAdvert) {
        RECT client;
        GetClientRect(hDlg, &client);
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ previous = SelectObject(memory, g_hAdvert);
        BITMAP bitmap;
        GetObjectA(g_hAdvert, sizeof bitmap, &bitmap);
        BitBlt(hdc, (client.right - bitmap.bmWidth) / 2, (client.bottom - bitmap.bmHeight) / 2,
               bitmap.bmWidth, bitmap.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(hDlg, &paint);
}

INT_PTR CALLBACK AdvertDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        g_hAdvert = LoadBitmapA(g_hInst, "advert");
        return TRUE;

    case WM_PAINT:
        PaintAdvert(hDlg);
        return TRUE;

    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDCANCEL:
            DeleteGdiObject(g_hAdvert);
            EndDialog(hDlg, 0);
            return TRUE;
        case IDC_ORDER:
            ShellExecuteA(NULL, NULL, MANUAL_ORDER_ADDRESS, NULL, NULL, SW_SHOW);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
