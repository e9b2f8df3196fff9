// What the program's windows share: the module they are loaded from and
// the placement of the boxes they open.
#include <windows.h>

#include "ui/dialogs.h"

HINSTANCE g_hInst;

void CenterOverParent(HWND hWnd)
{
    RECT rect, parent;
    GetWindowRect(hWnd, &rect);
    GetWindowRect(GetParent(hWnd), &parent);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int x = parent.left + (parent.right - parent.left - width) / 2;
    int y = parent.top + (parent.bottom - parent.top - height) / 2;
    MoveWindow(hWnd, x, y, width, height, TRUE);
}
