/*
 * Registers dialogs, menus, bitmaps, icons and cursors under two made-up module handles and finds
 * them again through the Win32 and Afx lookups, which shows the search order: a named module, then
 * the current resource handle, then the chain of CDynLinkLibrary objects. The fixture sets the
 * modules up before each test and unregisters their resources after it, so that no registration
 * reaches the next test. Further tests pin the clipboard, the fixed screen metrics and colours,
 * and the libraries that must fail to load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "wincore/modulehandle.h"
#include "wincore/winerror.h"
#include "windowtesting.h"

namespace {

// Only the addresses count: each stands for a module handle, and two objects never share one.
char gModuleA;
char gModuleB;

class WindowResources : public afxtest::WindowTest {
protected:
    void SetUp() override {
        afxtest::WindowTest::SetUp();
        saved = AfxGetResourceHandle();
        AfxInitExtensionModule(recordA, &gModuleA);
        AfxInitExtensionModule(recordB, &gModuleB);
    }
    // The base class goes last here and first in SetUp, so its window setup surrounds the module
    // registration.
    void TearDown() override {
        AfxSetResourceHandle(saved);
        AfxTermExtensionModule(recordA, FALSE);
        AfxTermExtensionModule(recordB, FALSE);
        AfxUnregisterWindowResources(&gModuleA);
        AfxUnregisterWindowResources(&gModuleB);
        afxtest::WindowTest::TearDown();
    }
    // One solid colour over w * h pixels, as registration refuses an image whose pixels do not
    // fill its size; 4 by 2 gives 8 pixels.
    static AFX_IMAGE_RESOURCE image(UINT id, int w, int h, DWORD colour) {
        AFX_IMAGE_RESOURCE r;
        r.id = id;
        r.width = w;
        r.height = h;
        r.pixels.assign(static_cast<std::size_t>(w * h), colour);
        return r;
    }
    HINSTANCE saved = nullptr;
    AFX_EXTENSION_MODULE recordA, recordB;
};

TEST_F(WindowResources, DialogMenuAndBitmapAreFoundThroughTheChain) {
    AFX_DIALOG_TEMPLATE dialog;
    dialog.id = 100;
    dialog.caption = L"Выберите цвет";
    ASSERT_TRUE(AfxRegisterDialogTemplate(&gModuleA, dialog));
    AFX_MENU_RESOURCE menu;
    menu.id = 4001;
    // One popup with three children: a command, a separator and a greyed command. Each entry gives
    // text, id, flags and children.
    menu.items = {{L"Правка",
                   0,
                   0,
                   {{L"Копировать", 32001, 0, {}},
                    {L"", 0, MF_SEPARATOR, {}},
                    {L"Вставить", 32002, MF_GRAYED, {}}}}};
    ASSERT_TRUE(AfxRegisterMenuResource(&gModuleA, menu));
    // The two modules use different sizes and colours for id 3022, so the picture tells which
    // module answered.
    ASSERT_TRUE(AfxRegisterBitmapResource(&gModuleA, image(3022, 4, 2, RGB(255, 0, 0))));
    // The same bitmap id in the other module, which the current handle names.
    ASSERT_TRUE(AfxRegisterBitmapResource(&gModuleB, image(3022, 1, 1, RGB(0, 0, 255))));

    // Only A is in the chain; the current handle is the program's.
    auto* libA = new CDynLinkLibrary(recordA);
    AFX_DIALOG_TEMPLATE found;
    ASSERT_TRUE(AfxFindDialogTemplate(nullptr, 100, found));
    EXPECT_EQ(found.caption, L"Выберите цвет");
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(100), RT_DIALOG), &gModuleA);

    HMENU loaded = LoadMenuW(nullptr, MAKEINTRESOURCEW(4001));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(GetMenuItemCount(loaded), 1);
    const HMENU edit = GetSubMenu(loaded, 0);
    ASSERT_EQ(GetMenuItemCount(edit), 3);
    EXPECT_EQ(GetMenuItemID(edit, 0), 32001u);
    EXPECT_EQ(GetMenuItemID(edit, 1), 0u);
    // A popup has no command id and answers -1, while the separator answers its own id 0.
    EXPECT_EQ(GetMenuItemID(loaded, 0), static_cast<UINT>(-1));
    // Searching by command goes down into popups: 32002 is not an item of the top menu.
    EXPECT_TRUE(GetMenuState(loaded, 32002, MF_BYCOMMAND) & MF_GRAYED);
    wchar_t text[5];
    // A buffer of 5 holds 4 characters and the terminating null, so the text is cut and the count
    // leaves out the null.
    EXPECT_EQ(GetMenuStringW(loaded, 32001, text, 5, MF_BYCOMMAND), 4);
    EXPECT_EQ(std::wstring(text), L"Копи");
    EXPECT_TRUE(DestroyMenu(loaded));
    // Destroying a menu destroys its popups as well, so edit is a dead handle now.
    EXPECT_FALSE(IsMenu(edit));

    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(3022));
    ASSERT_TRUE(bitmap);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    afx::Picture picture;
    ASSERT_TRUE(afx::bitmapPicture(bitmap, picture));
    EXPECT_EQ(picture.pixels.at(7), RGB(255, 0, 0));
    EXPECT_TRUE(DeleteObject(bitmap));
    // The second delete must fail, because the handle died with the first.
    EXPECT_FALSE(DeleteObject(bitmap));

    {
        // The current resource handle comes before the chain.
        CAfxResourceScope scope(&gModuleB);
        HBITMAP other = LoadBitmapW(nullptr, MAKEINTRESOURCEW(3022));
        ASSERT_TRUE(afx::bitmapPicture(other, picture));
        EXPECT_EQ(picture.width, 1);
        DeleteObject(other);
        // A named module is asked first.
        HBITMAP named = LoadBitmapW(&gModuleA, MAKEINTRESOURCEW(3022));
        ASSERT_TRUE(afx::bitmapPicture(named, picture));
        EXPECT_EQ(picture.width, 4);
        DeleteObject(named);
    }
    delete libA;
    // Out of the chain: found no more.
    EXPECT_FALSE(AfxFindDialogTemplate(nullptr, 100, found));
}

TEST_F(WindowResources, MissingResourcesFailCleanly) {
    AFX_DIALOG_TEMPLATE found;
    // A preset caption shows that a failed lookup leaves the caller's template alone.
    found.caption = L"не тронут";
    EXPECT_FALSE(AfxFindDialogTemplate(nullptr, 12345, found));
    EXPECT_EQ(found.caption, L"не тронут");
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(12345)), nullptr);
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(12345)), nullptr);
    EXPECT_EQ(LoadIconW(&gModuleA, MAKEINTRESOURCEW(12345)), nullptr);
    EXPECT_EQ(LoadCursorW(&gModuleA, MAKEINTRESOURCEW(12345)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, L"NAMED"), nullptr);
    // An image whose pixels do not fill its size is refused.
    AFX_IMAGE_RESOURCE bad = image(1, 3, 3, 0);
    // 3 by 3 needs 9 pixels and now has 8.
    bad.pixels.pop_back();
    EXPECT_FALSE(AfxRegisterBitmapResource(&gModuleA, bad));
    EXPECT_FALSE(AfxRegisterBitmapResource(nullptr, image(1, 1, 1, 0)));
    EXPECT_EQ(GetObjectW(nullptr, sizeof(BITMAP), nullptr), 0);
    EXPECT_EQ(CreateBitmap(0, 5, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(5, 5, 1, 24, nullptr), nullptr);
}

TEST_F(WindowResources, IconsAndCursorsAreSharedPerModuleAndId) {
    ASSERT_TRUE(AfxRegisterIconResource(&gModuleA, image(3022, 16, 16, RGB(1, 2, 3))));
    AFX_IMAGE_RESOURCE cursor = image(200, 32, 32, 0);
    cursor.hotSpot = {5, 6};
    ASSERT_TRUE(AfxRegisterCursorResource(&gModuleA, cursor));
    const HICON icon = LoadIconW(&gModuleA, MAKEINTRESOURCEW(3022));
    ASSERT_TRUE(icon);
    // A second load answers the same handle, so the callers here do not destroy it, unlike the
    // bitmaps above, which their loader deletes.
    EXPECT_EQ(LoadIconW(&gModuleA, MAKEINTRESOURCEW(3022)), icon);
    const HCURSOR loaded = LoadCursorW(&gModuleA, MAKEINTRESOURCEW(200));
    afx::Picture picture;
    ASSERT_TRUE(afx::iconPicture(loaded, picture));
    EXPECT_EQ(picture.hotSpot.x, 5);
    EXPECT_EQ(afx::iconResourceId(loaded), 200u);
    // With a null module the id names one of the system's own cursors or icons.
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_TRUE(arrow);
    EXPECT_NE(arrow, LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(afx::iconResourceId(LoadIconW(nullptr, IDI_APPLICATION)), 32512u);
}

TEST_F(WindowResources, UnicodeTextSurvivesARoundTripThroughTheClipboard) {
    // The sum sign is not in code page 1251, so a trip through narrow text would lose it.
    const std::wstring text = L"Мост № 3 — ∑ 12,5 м";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // one opener at a time
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = 0;
    GlobalUnlock(block);
    // From here the clipboard owns the block; freeing it would leave the clipboard a dead handle.
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(data);
    const auto* read = static_cast<const wchar_t*>(GlobalLock(data));
    EXPECT_EQ(std::wstring(read), text);
    GlobalUnlock(data);
    CloseClipboard();
    // Data refused: not open, unknown block, other formats.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, GlobalAlloc(GMEM_MOVEABLE, 4)), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, reinterpret_cast<HANDLE>(0x5)), nullptr);
    EXPECT_EQ(SetClipboardData(2, GlobalAlloc(GMEM_MOVEABLE, 4)), nullptr);
    CloseClipboard();
    // Opening without EmptyClipboard keeps the contents, and the three refused calls have not
    // replaced the text.
    EXPECT_EQ(wc::clipboardText(), text);
}

TEST(SystemMetrics, TheScreenIsFixed) {
    struct Case {
        int index;
        int value;
    };
    // The last case is an index outside the known ones and answers 0.
    for (const Case c : {Case{SM_CXSCREEN, 1920}, Case{SM_CYSCREEN, 1080}, Case{SM_CYCAPTION, 23},
                         Case{SM_CXVSCROLL, 17}, Case{SM_CXBORDER, 1}, Case{SM_CXSMICON, 16},
                         Case{SM_CXICON, 32}, Case{SM_CYMENU, 20}, Case{9999, 0}})
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 120, 215));
    EXPECT_EQ(GetSysColor(-1), 0u);
    int index = -1;
    ASSERT_TRUE(wc::sysColorOfBrush(GetSysColorBrush(COLOR_3DFACE), index));
    EXPECT_EQ(index, COLOR_3DFACE);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    EXPECT_EQ(GetDpiForSystem(), 96u);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(GetDialogBaseUnits())), 8);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(GetDialogBaseUnits())), 16);
    // Four horizontal and eight vertical dialog units make one character cell, so the result is
    // the cell itself: 6 by 13, not the 8 by 16 of GetDialogBaseUnits.
    RECT r{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(nullptr, &r));
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 13);
}

TEST(SystemLibraries, ThemeAndWindowManagerLibrariesDoNotLoad) {
    for (const wchar_t* name : {L"UxTheme.dll", L"dwmapi.dll", L"comctl32.dll"}) {
        EXPECT_EQ(LoadLibraryW(name), nullptr);
        // 126 is ERROR_MOD_NOT_FOUND, as on a system where the library is absent.
        EXPECT_EQ(GetLastError(), 126u);
    }
}

}  // namespace
