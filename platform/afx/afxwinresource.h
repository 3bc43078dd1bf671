#pragma once
// Window resources of a module, kept as C++ tables built into the module and
// registered under its instance handle: dialog templates, menus, bitmaps,
// icons and cursors. Lookup by id goes to the named module first (when one is
// named), then the current resource handle, then the chain of extension
// modules, as strings do; a missing resource gives null/FALSE.
#include <string>
#include <vector>

#include "afx/wingdi.h"
#include "afx/winmenuapi.h"
#include "wincore/winuser.h"

// A control of a dialog template: its window class by name ("Button",
// "Edit", "Static" or any registered class), text, id, full style (WS_CHILD is
// implied) and rectangle in dialog units.
struct AFX_DIALOG_ITEM {
    std::wstring className;
    std::wstring text;
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct AFX_DIALOG_TEMPLATE {
    UINT id = 0;
    std::wstring caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The client area in dialog units.
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring fontName = L"MS Shell Dlg";
    WORD pointSize = 8;
    std::vector<AFX_DIALOG_ITEM> items;
};

struct AFX_MENU_ITEM {
    std::wstring text;  // empty with MF_SEPARATOR
    UINT id = 0;
    UINT flags = 0;  // MF_GRAYED, MF_CHECKED, MF_SEPARATOR; MF_POPUP is implied by items
    std::vector<AFX_MENU_ITEM> items;
};

struct AFX_MENU_RESOURCE {
    UINT id = 0;
    std::vector<AFX_MENU_ITEM> items;
};

// 32-bit pixels 0x00RRGGBB, rows from the top; width × height of them.
struct AFX_IMAGE_RESOURCE {
    UINT id = 0;
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    POINT hotSpot{0, 0};  // cursors only
};

// Each answers FALSE (registering nothing) for a null module or an image whose
// pixel count does not match its size; a repeated id takes the later one.
BOOL AfxRegisterDialogTemplate(HINSTANCE hModule, const AFX_DIALOG_TEMPLATE& dialog);
BOOL AfxRegisterMenuResource(HINSTANCE hModule, const AFX_MENU_RESOURCE& menu);
BOOL AfxRegisterBitmapResource(HINSTANCE hModule, const AFX_IMAGE_RESOURCE& bitmap);
BOOL AfxRegisterIconResource(HINSTANCE hModule, const AFX_IMAGE_RESOURCE& icon);
BOOL AfxRegisterCursorResource(HINSTANCE hModule, const AFX_IMAGE_RESOURCE& cursor);
// Drops every window resource of the module.
void AfxUnregisterWindowResources(HINSTANCE hModule);

// Resource kinds for AfxFindResourceHandle.
inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);

// The module that holds the resource by the lookup order; the current
// resource handle when none does.
HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// A copy of the template (found by the lookup order from hModule); false when
// there is none.
bool AfxFindDialogTemplate(HINSTANCE hModule, UINT id, AFX_DIALOG_TEMPLATE& out);

// The Windows forms. A null module means the lookup order alone; for icons
// and cursors a null module with a system name (IDC_ARROW, IDI_APPLICATION …)
// gives the system's shared one. Text names are not used and give null.
HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
#define LoadBitmap LoadBitmapW

// LoadImage's options. Every bitmap here is a 32-bit picture, so a DIB section
// and the default colours or size change nothing.
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
// IMAGE_BITMAP only: a bitmap resource of the module (an id), or with
// LR_LOADFROMFILE a ".bmp" file of 24 or 32 bits per pixel, uncompressed.
// LR_LOADMAP3DCOLORS turns the greys 128, 192 and 223 into the shadow, face
// and light colours of 3D elements. Null for anything else or a bad file.
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad);
#define LoadImage LoadImageW
#define LoadIcon LoadIconW
#define LoadCursor LoadCursorW
#define LoadMenu LoadMenuW
