// The control library's stand-alone controls in one window: a drop-down
// button whose menu (a bitmap menu) is opened by a click on its arrow and
// painted beside it, a pick and a select button, a gradient static text, a
// link refused because it names a program, and a tree combo box that a
// click opens and a click on an item closes.
#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/cframewnd.h"
#include "internal/dozuvuidemos.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqbase/ctquidropdownbutton.h"
#include "tqbase/ctquipickbutton.h"
#include "tqbase/ctquiselectbutton.h"
#include "tqbase/ctquistatic.h"
#include "tqbase/ctquitreecombobox.h"
#include "wincore/program.h"

namespace dozuv::uidemo {

namespace {

// Only the address of this variable matters: it gives the demonstration an instance handle of its
// own, and nothing reads the value.
char gStandaloneInstance;
HINSTANCE standaloneInstance() {
    return &gStandaloneInstance;
}

// The two bitmap ids appear again as decimal text in the captions "9301|Открыть" and
// "9302|Сохранить" in registerResources, so numbers and captions have to change together.
constexpr UINT kMenu = 9300, kOpenBitmap = 9301, kSaveBitmap = 9302;
enum : UINT { kOpen = 9310, kSave, kExport, kPrint, kRecent1, kRecent2 };
enum : int { kDropDown = 9320, kPick, kSelect, kTitle, kLink, kTree };

// 16 × 16 pictures on white, the menu's transparent colour.
AFX_IMAGE_RESOURCE picture(UINT id, DWORD ink, bool folder) {
    // Builds a one-bit style drawing: ink where the shape is, white elsewhere, which the menu
    // takes as see-through.
    AFX_IMAGE_RESOURCE b;
    b.id = id;
    b.width = b.height = 16;
    b.pixels.assign(256, 0xFFFFFF);
    for (int y = 3; y < 14; ++y)
        for (int x = 2; x < 14; ++x) {
            const bool edge = y == 3 || y == 13 || x == 2 || x == 13;
            // Both shapes share the frame of rows 3 to 13 and columns 2 to 13. The folder adds
            // filled rows 4 and 5 under the top edge; the other adds a block of rows 6 to 8 and
            // columns 5 to 10.
            if (folder ? (edge || y < 6) : (edge || (y > 5 && y < 9 && x > 4 && x < 11)))
                b.pixels[static_cast<std::size_t>(y * 16 + x)] = ink;
        }
    return b;
}

AFX_MENU_ITEM item(const wchar_t* text, UINT id, UINT flags = 0) {
    AFX_MENU_ITEM i;
    i.text = text;
    i.id = id;
    i.flags = flags;
    return i;
}

// Registers under standaloneInstance(), the same handle that both exits of standaloneControls pass
// to AfxUnregisterWindowResources. It has to run before the controls load their menu.
void registerResources() {
    AfxRegisterBitmapResource(standaloneInstance(), picture(kOpenBitmap, 0xC08020, true));
    AfxRegisterBitmapResource(standaloneInstance(), picture(kSaveBitmap, 0x2050B0, false));
    AFX_MENU_RESOURCE m;
    m.id = kMenu;
    AFX_MENU_ITEM file;
    file.text = L"Файл";
    AFX_MENU_ITEM recent;
    recent.text = L"Недавние";
    recent.items = {item(L"Трасса 1", kRecent1), item(L"Трасса 2", kRecent2)};
    AFX_MENU_ITEM separator;
    separator.flags = MF_SEPARATOR;
    // The order counts: position 1, "Сохранить", is the one MenuPanel paints as selected, and the
    // five text items and one separator are what the panel's height is reckoned from.
    file.items = {item(L"9301|Открыть", kOpen),          item(L"9302|Сохранить", kSave),
                  item(L"Экспорт", kExport, MF_CHECKED), separator,
                  item(L"Печать", kPrint, MF_GRAYED),    recent};
    m.items = {file};
    AfxRegisterMenuResource(standaloneInstance(), m);
}

// The drop-down menu's items one below the other, as the menu shows them
// under the button, painted by the menu itself.
class MenuPanel : public CWnd {
public:
    // Borrowed from the drop-down button, not owned. It is set before the panel is created; while
    // it is null the panel paints only its white ground.
    CTqUiBitmapMenu* menu = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
        // The paint DC is made before the check for a missing menu, because making it validates
        // the window; returning without it would bring WM_PAINT again and again.
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        if (!menu || !menu->m_hMenu) return 0;
        int top = 1;
        const int n = static_cast<int>(menu->GetMenuItemCount());
        for (int i = 0; i < n; ++i) {
            MEASUREITEMSTRUCT mis{};
            // Items are addressed by position, since the separator and the submenu have no command
            // id of their own to ask by.
            mis.itemData = afx::menuItemData(*menu, static_cast<UINT>(i), MF_BYPOSITION);
            // MeasureItem comes first because its height sets both the rectangle of this item and
            // the top of the next.
            menu->MeasureItem(&mis);
            const UINT state = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_MENU;
            dis.hDC = dc.m_hDC;
            dis.itemData = mis.itemData;
            // The menu's own flags become owner-draw states. ODS_SELECTED is added by hand for
            // position 1, as no mouse hovers over this panel.
            dis.itemState = ((state & MF_CHECKED) ? ODS_CHECKED : 0) |
                            ((state & MF_GRAYED) ? ODS_GRAYED : 0) | (i == 1 ? ODS_SELECTED : 0);
            const int h = static_cast<int>(mis.itemHeight);
            // One pixel is left free on each side, and top starts at 1, so the items stay inside
            // the border drawn after the loop.
            dis.rcItem = {1, top, client.right - 1, top + h};
            menu->DrawItem(&dis);
            top += h;
        }
        dc.Draw3dRect(&client, RGB(160, 160, 160), RGB(90, 90, 90));
        return 0;
    }
};

// The window of the demonstration: it records the commands of the menu and
// the choices of the tree.
class DemoWindow : public CFrameWnd {
public:
    CTqUiDropDownButton dropDown;
    CTqUiPickButton pick;
    CTqUiSelectButton select;
    CTqUiStatic title, link;
    CTqUiTreeComboBox tree;
    MenuPanel menuPanel;
    std::vector<UINT> commands;
    std::vector<std::wstring> choices;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A zero lParam marks a menu command; notifications from child controls carry their window
        // handle there and are left out of the record.
        if (lParam == 0) commands.push_back(LOWORD(wParam));
        // Reporting every command as handled keeps it from the frame's own command routing.
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The message brings the chosen item's handle in wParam. Its text is copied at once, so
        // the record does not depend on the tree afterwards.
        if (message == CTqUiTreeComboBoxDrop::kChoiceMessage) {
            choices.push_back(
                tree.GetTreeCtrl()->GetItemText(reinterpret_cast<HTREEITEM>(wParam)).str());
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// Registers the resources, builds the window, drives it with clicks, paints it and then takes
// everything down again. The global hooks it sets (program starter, popup script, resources) have
// to be undone before it returns.
Result standaloneControls() {
    Result r;
    registerResources();
    std::vector<wc::ProgramStart> starts;
    // The starter records a request instead of running anything, and an empty list later proves
    // that the link was refused. It holds starts by reference, so it must be replaced before this
    // function ends.
    wc::setProgramStarter([&starts](const wc::ProgramStart& s) {
        starts.push_back(s);
        return true;
    });
    // A frame window deletes itself once destroyed, so DestroyWindow below ends its life and no
    // delete follows.
    auto* w = new DemoWindow();
    std::string error;
    {
        // The scope lasts until the closing brace, so menu and bitmaps are looked up in this
        // instance during creation and clicks, and it ends before the resources are unregistered.
        CAfxResourceScope resources(standaloneInstance());
        if (!w->Create(nullptr, L"Элементы управления II", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                       CRect(40, 40, 560, 330))) {
            // The early exit undoes the starter and the registration just as the normal end does.
            wc::setProgramStarter({});
            AfxUnregisterWindowResources(standaloneInstance());
            r.error = L"the window could not be created";
            return r;
        }
        const DWORD child = WS_CHILD | WS_VISIBLE;
        w->dropDown.Create(L"Файл", child | BS_PUSHBUTTON, CRect(12, 12, 132, 38), w, kDropDown);
        w->dropDown.EnableImageOnly(false);
        w->dropDown.ReloadMenu(kMenu, 0);
        w->pick.Create(L"Указать точку", child, CRect(140, 12, 166, 38), w, kPick);
        w->pick.AutoLoad();
        w->select.Create(L"Выбрать объекты", child, CRect(172, 12, 198, 38), w, kSelect);
        w->select.AutoLoad();
        w->title.Create(L"Продольный профиль", child | SS_CENTER | SS_CENTERIMAGE,
                        CRect(210, 12, 500, 44), w, kTitle);
        w->title.SetBkColor(RGB(31, 58, 104), RGB(200, 220, 245), CTqUiStatic::Gradient)
            .SetTextColor(RGB(255, 255, 255))
            .SetFontBold(TRUE)
            .SetFontSize(12);
        w->link.Create(L"C:\\x.exe", child, CRect(210, 54, 500, 72), w, kLink);
        w->link.SetTextColor(RGB(0, 0, 200)).SetFontUnderline(TRUE).SetLink(TRUE, FALSE);
        w->link.SetHyperlink(L"C:\\x.exe");
        w->tree.Create(child | CBS_DROPDOWNLIST, CRect(210, 84, 420, 300), w, kTree);
        w->tree.Init(0, 150, WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
        const HTREEITEM roads = w->tree.insertItem(L"Дороги", 1);
        w->tree.insertItem(L"Трасса 1", 2, roads);
        const HTREEITEM second = w->tree.insertItem(L"Трасса 2", 3, roads);
        w->tree.insertItem(L"Поверхности", 4);
        // The parent is expanded so that its children are visible; a tree control gives no
        // rectangle for an item under a collapsed parent, and the click below needs one.
        w->tree.GetTreeCtrl()->Expand(roads, TVE_EXPAND);
        w->tree.setSelectedItem(roads);
        // Where the menu opens: one pixel left of the button and below it.
        w->menuPanel.menu = w->dropDown.Menu();
        // The button spans 12 to 132 across and ends at 38, hence left 11 and top 39. The height
        // is 2 + 5 * 22 + 5 = 117: two border rows, five text items and the separator.
        w->menuPanel.Create(L"Static", L"", child, CRect(11, 39, 11 + 160, 39 + 2 + 5 * 22 + 5), w,
                            9399);

        // The arrow zone opens the menu below the button; "Сохранить" is chosen.
        afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return static_cast<UINT>(kSave); });
        CRect button;
        w->dropDown.GetWindowRect(&button);
        // Window rectangles are in screen coordinates, as clickAt wants them. On the 120 pixel
        // wide button the click lands 114 pixels from the left, in the arrow zone.
        tqheadless::clickAt(POINT{button.right - 6, button.top + 10});
        for (const UINT c : w->commands)
            r.report.push_back(L"Menu command: " +
                               w->dropDown.Menu()->GetMenuItemString(static_cast<int>(c)).str());
        // A link naming a program is refused.
        tqheadless::click(w->link.GetSafeHwnd());
        r.report.push_back(starts.empty() ? L"Link \"" + w->link.RefusedLink().str() + L"\" refused"
                                          : L"Link started a program");
        // The tree combo box: a click opens it, a click on an item chooses.
        tqheadless::click(w->tree.GetSafeHwnd());
        CRect itemRect;
        // TRUE asks for the rectangle of the item's text alone, so its centre falls on the label
        // and not on empty space right of it.
        w->tree.GetTreeCtrl()->GetItemRect(second, &itemRect, TRUE);
        // The rectangle is relative to the tree and has to become a screen rectangle before
        // clickAt.
        w->tree.GetTreeCtrl()->ClientToScreen(&itemRect);
        tqheadless::clickAt(itemRect.CenterPoint());
        for (const std::wstring& c : w->choices) r.report.push_back(L"Tree choice: " + c);
        w->tree.RedrawWindow();
        // The picture is taken while the window still exists; an empty result is turned into the
        // error after the clean-up.
        r.png = tqheadless::renderWindowPng(w->GetSafeHwnd(), error);
    }
    afx::clearPopupMenuScripts();
    w->DestroyWindow();
    wc::setProgramStarter({});
    AfxUnregisterWindowResources(standaloneInstance());
    if (r.png.empty()) {
        r.error = L"no picture: " + std::wstring(error.begin(), error.end());
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace dozuv::uidemo
