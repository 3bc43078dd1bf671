/*
 * Implements the tree view window class and CTreeCtrl, a thin wrapper whose methods turn their
 * arguments into TVM_ messages for it. treeViewProc answers those messages, and mouse, key and
 * paint input, from a TreeState attached to the window. Items live in a map under integer ids that
 * are cast to HTREEITEM, and the list of shown rows is rebuilt from the expanded flags whenever it
 * is needed. Selecting, expanding, deleting and painting notify the owner while they run, and its
 * handlers may change the tree or destroy the window. The code therefore tests IsWindow and looks
 * up its state or node again after such calls.
 */
#include "afx/ctreectrl.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "afx/afxnotify.h"
#include "afx/cdc.h"
#include "afx/cimagelist.h"
#include "wincore/textcase.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// One item, stored in TreeState::nodes under its id. Links to parent and children are ids rather
// than pointers, so both ends have to be kept in step on insert and delete.
struct Node {
    UINT_PTR parent = 0;  // 0: the root
    // Ids in display order; TVM_SORTCHILDREN reorders this list alone and leaves the map as it is.
    std::vector<UINT_PTR> children;
    std::wstring text;
    int image = 0;
    int selectedImage = 0;
    // TVIS_ bits, with the state image index in bits 12 to 15. TVIS_SELECTED is set through
    // select(), which clears it on the previous caret.
    UINT state = 0;
    LPARAM param = 0;
    // Child count claimed by the owner. A positive value makes an item without inserted children
    // look expandable; see hasChildren.
    int cChildren = 0;
};

// Per-window data, handed to the window as its extra. The image lists are plain handles and
// pointers that nothing here frees, so the caller has to keep them alive while they are set.
struct TreeState : afx::WindowExtra {
    std::map<UINT_PTR, Node> nodes;
    std::vector<UINT_PTR> roots;
    // Next id to hand out. It starts at 1 because 0 means "no item", and it is not wound back on
    // delete, so a stale handle fails the lookup instead of reaching a newer item.
    UINT_PTR next = 1;
    // Id of the selected item, 0 when there is none.
    UINT_PTR caret = 0;
    int top = 0;  // first visible row
    // Divisor in hitTest and visibleCount; TVM_SETITEMHEIGHT keeps it at 1 or more.
    int itemHeight = afx::kTreeItemHeight;
    int indent = afx::kTreeIndent;
    // Indexed by TVSIL_ value: TVSIL_NORMAL is 0 and TVSIL_STATE is 2. These handles are what
    // paint and layout use.
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
    // The wrapper objects behind the handles, kept so that CTreeCtrl can give back the same
    // CImageList pointer it was passed.
    CImageList* imageObjects[3] = {nullptr, nullptr, nullptr};
};

// Creates the TreeState on first use, so callers need no separate set-up step. The reference
// belongs to the window; fetch it again after anything that may have destroyed the window.
TreeState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<TreeState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<TreeState>());
    return *afx::windowExtraAs<TreeState>(h);
}

UINT_PTR id(HTREEITEM h) {
    return reinterpret_cast<UINT_PTR>(h);
}
HTREEITEM handle(UINT_PTR i) {
    return reinterpret_cast<HTREEITEM>(i);
}

// Returns null for an unknown, deleted or null handle. The pointer aims into a std::map, so it
// survives inserts and the removal of other items, but not the removal of this one.
Node* find(HWND h, HTREEITEM item) {
    auto& nodes = state(h).nodes;
    const auto it = nodes.find(id(item));
    return it == nodes.end() ? nullptr : &it->second;
}

DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
}

// The list that holds the children of parent, or the root list for 0. A nonzero parent must exist,
// because operator[] would otherwise add an empty node under that id.
std::vector<UINT_PTR>& siblingsOf(TreeState& s, UINT_PTR parent) {
    return parent ? s.nodes[parent].children : s.roots;
}

// The rows shown: items whose ancestors are all expanded, in order.
void visible(const TreeState& s, const std::vector<UINT_PTR>& level, std::vector<UINT_PTR>& out) {
    // Walks depth first, a parent before its children. With A expanded over B and C, followed by
    // root D, the result is A, B, C, D; with A collapsed it is A, D.
    for (const UINT_PTR i : level) {
        out.push_back(i);
        const Node& n = s.nodes.at(i);
        if (n.state & TVIS_EXPANDED) visible(s, n.children, out);
    }
}

// Builds a new list on each call. Row numbers taken from it hold only until an item is inserted,
// removed, sorted, expanded or collapsed.
std::vector<UINT_PTR> rows(HWND h) {
    std::vector<UINT_PTR> out;
    visible(state(h), state(h).roots, out);
    return out;
}

// Counts the ancestors: 0 for a root item, 1 for its children.
int levelOf(const TreeState& s, UINT_PTR i) {
    int level = 0;
    for (UINT_PTR p = s.nodes.at(i).parent; p; p = s.nodes.at(p).parent) ++level;
    return level;
}

// Gives -1 for an item hidden under a collapsed ancestor as well as for an unknown id.
int rowOf(HWND h, UINT_PTR item) {
    const auto r = rows(h);
    const auto it = std::find(r.begin(), r.end(), item);
    return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}

// Counts rows that fit completely: a client height of 100 with rows of 16 gives 6. The minimum of
// 1 keeps the scrolling arithmetic sensible in a tiny window.
int visibleCount(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return std::max(1, static_cast<int>(r.bottom) / state(h).itemHeight);
}

// Rectangles of one row's parts in client coordinates. A state icon or icon that is not shown has
// zero width, so hit tests cannot land on it.
struct Layout {
    RECT row;
    RECT button;
    RECT stateIcon;
    RECT icon;
    RECT label;
};

// Places the parts from left to right by moving x along. With an indent of 20, TVS_LINESATROOT,
// check boxes and a normal image list, an item at level 1 starts at x = 40: button 20 to 40, state
// icon 40 to 56, icon 56 to 75, label from 75. Painting and hit testing both use this, which keeps
// clicks matched to the picture.
Layout layout(HWND h, UINT_PTR item, int row) {
    const TreeState& s = state(h);
    RECT client;
    GetClientRect(h, &client);
    Layout l{};
    // Rows above the scroll position get a negative y. Row 5 with top 3 and height 16 lies at 32.
    const LONG y = (row - s.top) * s.itemHeight;
    l.row = {0, y, client.right, y + s.itemHeight};
    const bool atRoot = (styleOf(h) & TVS_LINESATROOT) != 0;
    // Without TVS_LINESATROOT root items start at x = 0, which puts their button rectangle left of
    // the client area, out of reach of the mouse.
    LONG x = (levelOf(s, item) + (atRoot ? 1 : 0)) * s.indent;
    l.button = {x - s.indent, y, x, y + s.itemHeight};
    l.stateIcon = {x, y, x, y + s.itemHeight};
    if (s.images[TVSIL_STATE] || (styleOf(h) & TVS_CHECKBOXES)) {
        l.stateIcon.right = x + 16;
        x += 16;
    }
    l.icon = {x, y, x, y + s.itemHeight};
    if (s.images[TVSIL_NORMAL]) {
        l.icon.right = x + 16 + 3;
        x += 19;
    }
    const LONG width = afx::textWidth(afx::defaultFont(), s.nodes.at(item).text) + 4;
    l.label = {x, y, x + width, y + s.itemHeight};
    return l;
}

// A positive cChildren counts even with nothing inserted yet, so an owner can show a button and
// add the children when TVN_ITEMEXPANDING arrives.
bool hasChildren(const Node& n) {
    return !n.children.empty() || n.cChildren > 0;
}

// Builds the item part of a notification. Id 0 yields an empty structure, used when there is no
// old or new selection; another id must exist, since at() throws otherwise. The text is left out,
// as the mask shows.
TVITEMW describe(HWND h, UINT_PTR item) {
    TVITEMW t{};
    if (!item) return t;
    const Node& n = state(h).nodes.at(item);
    t.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    t.hItem = handle(item);
    t.state = n.state;
    t.lParam = n.param;
    return t;
}

// Moves the caret: TVN_SELCHANGING (TRUE stops it), then TVN_SELCHANGED.
bool select(HWND h, UINT_PTR item, UINT action) {
    // Item 0 clears the selection. Choosing the current caret again succeeds without notifications
    // or scrolling.
    TreeState& s = state(h);
    if (item == s.caret) return true;
    NMTREEVIEWW nm{};
    nm.action = action;
    nm.itemOld = describe(h, s.caret);
    nm.itemNew = describe(h, item);
    if (afx::sendNotify(h, TVN_SELCHANGINGW, nm)) return false;
    if (!IsWindow(h)) return false;
    // The TVN_SELCHANGING handler may have deleted items, so the new item and the old caret are
    // both looked up again before their flags change.
    TreeState& t = state(h);
    if (item && !t.nodes.count(item)) return false;
    if (t.caret && t.nodes.count(t.caret)) t.nodes[t.caret].state &= ~TVIS_SELECTED;
    t.caret = item;
    if (item) {
        t.nodes[item].state |= TVIS_SELECTED;
        // The caret's ancestors open so that it shows.
        for (UINT_PTR p = t.nodes[item].parent; p; p = t.nodes[p].parent)
            t.nodes[p].state |= TVIS_EXPANDED;
        // The row is computed after the ancestors were opened, since before that the item might
        // have had none. Scrolling moves as little as possible: row 12 with top 3 and 6 visible
        // rows gives top 7, which puts the item on the last full row.
        const int row = rowOf(h, item);
        if (row < t.top)
            t.top = row;
        else if (row >= t.top + visibleCount(h))
            t.top = row - visibleCount(h) + 1;
    }
    // Described again so that TVN_SELCHANGED carries the state with TVIS_SELECTED set.
    nm.itemNew = describe(h, item);
    afx::sendNotify(h, TVN_SELCHANGEDW, nm);
    return true;
}

// Opens, closes or toggles an item, asking with TVN_ITEMEXPANDING first and reporting with
// TVN_ITEMEXPANDED afterwards. A nonzero answer to the first stops the change.
bool expand(HWND h, UINT_PTR item, UINT code) {
    Node* n = find(h, handle(item));
    if (!n) return false;
    const bool open = (n->state & TVIS_EXPANDED) != 0;
    // The low two bits hold the action: TVE_COLLAPSE is 1, TVE_EXPAND 2 and TVE_TOGGLE 3. Higher
    // flag bits are dropped here.
    const UINT action = code & 3;
    const bool want = action == TVE_TOGGLE ? !open : action == TVE_EXPAND;
    if (action == 0) return false;
    // An item already in the wanted state counts as success and sends nothing.
    if (want == open) return true;
    // Only expansion can reach this with a childless item and fail; claimed children from
    // cChildren are enough to pass.
    if (want && !hasChildren(*n)) return false;
    NMTREEVIEWW nm{};
    nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew = describe(h, item);
    if (afx::sendNotify(h, TVN_ITEMEXPANDINGW, nm)) return false;
    // The handler may have deleted the item, so the node pointer is fetched again before it is
    // written.
    if (!IsWindow(h) || !(n = find(h, handle(item)))) return false;
    n->state = want ? n->state | TVIS_EXPANDED : n->state & ~TVIS_EXPANDED;
    TreeState& s = state(h);
    // A collapsed item takes the caret from its hidden descendants.
    if (!want && s.caret) {
        // Climbs from the caret to see whether item is one of its ancestors; a caret on item
        // itself needs no move.
        for (UINT_PTR p = s.nodes[s.caret].parent; p; p = s.nodes[p].parent)
            if (p == item) {
                // select opens the ancestors of item but not item, so it stays collapsed. The loop
                // has to end right after, because handlers run by select may have invalidated s.
                select(h, item, TVC_UNKNOWN);
                break;
            }
    }
    if (!IsWindow(h)) return false;
    nm.itemNew = describe(h, item);
    afx::sendNotify(h, TVN_ITEMEXPANDEDW, nm);
    return true;
}

// Removes a subtree from the bottom up, so TVN_DELETEITEM for a child comes before the one for its
// parent. Each item is still in the map while its notification runs, which lets the handler query
// it.
void removeNode(HWND h, UINT_PTR item) {
    TreeState& s = state(h);
    // A copy, because each recursive call erases its id from the original vector.
    const std::vector<UINT_PTR> children = s.nodes[item].children;
    for (const UINT_PTR c : children) removeNode(h, c);
    if (!IsWindow(h)) return;
    NMTREEVIEWW nm{};
    nm.itemOld = describe(h, item);
    afx::sendNotify(h, TVN_DELETEITEMW, nm);
    if (!IsWindow(h)) return;
    TreeState& t = state(h);
    // The parent id is read from the node, so the sibling list must be found before the node is
    // erased.
    auto& siblings = siblingsOf(t, t.nodes[item].parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    t.nodes.erase(item);
    // The caret simply becomes empty here; no selection notifications are sent.
    if (t.caret == item) t.caret = 0;
}

// Fills flags and hItem from info.pt. One single flag is set, which is why the mouse code can
// compare flags with ==.
void hitTest(HWND h, TVHITTESTINFO& info) {
    const TreeState& s = state(h);
    info.hItem = nullptr;
    RECT client;
    GetClientRect(h, &client);
    const POINT p = info.pt;
    // Points outside the client area are settled first, vertical before horizontal, so a point
    // past a corner reports above or below. hItem stays null for them.
    if (p.y < 0) {
        info.flags = TVHT_ABOVE;
        return;
    }
    if (p.y >= client.bottom) {
        info.flags = TVHT_BELOW;
        return;
    }
    if (p.x < 0) {
        info.flags = TVHT_TOLEFT;
        return;
    }
    if (p.x >= client.right) {
        info.flags = TVHT_TORIGHT;
        return;
    }
    const auto r = rows(h);
    // With top 3 and rows 16 high, y = 40 falls on row 3 + 2 = 5.
    const int row = s.top + p.y / s.itemHeight;
    if (row >= static_cast<int>(r.size())) {
        info.flags = TVHT_NOWHERE;
        return;
    }
    const UINT_PTR item = r[static_cast<std::size_t>(row)];
    const Layout l = layout(h, item, row);
    info.hItem = handle(item);
    // Tests run from right to left. A button counts only with TVS_HASBUTTONS and an item that has
    // children; otherwise the same spot is reported as indent.
    if (p.x >= l.label.right)
        info.flags = TVHT_ONITEMRIGHT;
    else if (p.x >= l.label.left)
        info.flags = TVHT_ONITEMLABEL;
    else if (p.x >= l.icon.left && p.x < l.icon.right)
        info.flags = TVHT_ONITEMICON;
    else if (p.x >= l.stateIcon.left && p.x < l.stateIcon.right)
        info.flags = TVHT_ONITEMSTATEICON;
    else if (p.x >= l.button.left && p.x < l.button.right && hasChildren(s.nodes.at(item)) &&
             (styleOf(h) & TVS_HASBUTTONS))
        info.flags = TVHT_ONITEMBUTTON;
    else
        info.flags = TVHT_ONITEMINDENT;
}

// Draws the rows from the scroll position down, letting the owner take part through custom draw.
// Handlers run in the middle of the loop, so window and items are checked again as it goes.
void paint(HWND h) {
    CPaintDC dc(h);
    RECT client;
    GetClientRect(h, &client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    afx::CustomDraw cd{h, dc.m_hDC, client};
    NMTVCUSTOMDRAW whole{};
    // The answer steers the whole paint: skip everything, ask for a notification per item, or ask
    // for a final one.
    const LRESULT pre = cd.stage(whole, CDDS_PREPAINT, client, 0, 0, 0);
    if (!IsWindow(h) || (pre & CDRF_SKIPDEFAULT)) return;
    const bool focus = GetFocus() == h;
    // A snapshot of the rows. Items deleted by a handler during the loop are still listed in it,
    // hence the count() test below.
    const auto r = rows(h);
    for (int row = state(h).top; row < static_cast<int>(r.size()); ++row) {
        if (!IsWindow(h)) return;
        const TreeState& s = state(h);
        if (!s.nodes.count(r[static_cast<std::size_t>(row)])) continue;
        const UINT_PTR item = r[static_cast<std::size_t>(row)];
        // A copy rather than a reference, because the item may be deleted in the CDDS_ITEMPREPAINT
        // handler while its data is still needed.
        const Node n = s.nodes.at(item);
        const Layout l = layout(h, item, row);
        if (l.row.top >= client.bottom) break;
        // Without focus the selection is drawn as an ordinary row unless TVS_SHOWSELALWAYS is set.
        const bool selected =
            (n.state & TVIS_SELECTED) && (focus || (styleOf(h) & TVS_SHOWSELALWAYS));
        NMTVCUSTOMDRAW one{};
        // Default colours are filled in before the handler is called and read back afterwards, so
        // changes it makes to one take effect.
        one.clrText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        one.clrTextBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
        one.iLevel = levelOf(s, item);
        const UINT cdState =
            (selected ? CDIS_SELECTED : 0u) | (focus && item == s.caret ? CDIS_FOCUS : 0u);
        LRESULT answer = CDRF_DODEFAULT;
        if (pre & CDRF_NOTIFYITEMDRAW) {
            answer = cd.stage(one, CDDS_ITEMPREPAINT, l.row,
                              reinterpret_cast<DWORD_PTR>(handle(item)), cdState, n.param);
            if (!IsWindow(h)) return;
        }
        if (!(answer & CDRF_SKIPDEFAULT)) {
            // A root item gets a button only with TVS_LINESATROOT, since otherwise its button
            // rectangle lies outside the client area.
            if ((styleOf(h) & TVS_HASBUTTONS) && hasChildren(n) &&
                (n.parent || (styleOf(h) & TVS_LINESATROOT))) {
                // A box of 9 by 9 pixels. The horizontal bar at offset 4 makes a minus; a
                // collapsed item gets a vertical bar across it, which makes a plus.
                RECT box{l.button.left + 5, l.button.top + 4, l.button.left + 14,
                         l.button.top + 13};
                CPen pen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
                CPen* old = dc.SelectObject(&pen);
                dc.SelectStockObject(NULL_BRUSH);
                dc.Rectangle(&box);
                // The old pen has to go back before pen leaves scope, as GDI does not delete an
                // object that is still selected.
                dc.SelectObject(old);
                dc.FillSolidRect(box.left + 2, box.top + 4, 5, 1, GetSysColor(COLOR_WINDOWTEXT));
                if (!(n.state & TVIS_EXPANDED))
                    dc.FillSolidRect(box.left + 4, box.top + 2, 1, 5,
                                     GetSysColor(COLOR_WINDOWTEXT));
            }
            // State 0x2000 gives index 2. Index 0 means no state image, so nothing is drawn for it
            // even when a list is set.
            const UINT stateImage = (n.state & TVIS_STATEIMAGEMASK) >> 12;
            if (stateImage && s.images[TVSIL_STATE])
                afx::drawImage(s.images[TVSIL_STATE], static_cast<int>(stateImage), dc,
                               l.stateIcon.left, l.row.top + 1);
            else if (stateImage && (styleOf(h) & TVS_CHECKBOXES)) {
                // With no state image list but TVS_CHECKBOXES, a 13 by 13 check box is drawn
                // instead; index 2 is the checked one, as in SetCheck.
                RECT box{l.stateIcon.left + 1, l.row.top + 2, l.stateIcon.left + 14,
                         l.row.top + 15};
                dc.DrawFrameControl(&box, DFC_BUTTON,
                                    DFCS_BUTTONCHECK | (stateImage == 2 ? DFCS_CHECKED : 0));
            }
            if (s.images[TVSIL_NORMAL])
                afx::drawImage(s.images[TVSIL_NORMAL], selected ? n.selectedImage : n.image, dc,
                               l.icon.left, l.row.top + 1);
            // A local copy, so full-row selection can widen the highlight and focus rectangle
            // without changing the layout.
            RECT label = l.label;
            if (styleOf(h) & TVS_FULLROWSELECT) label.right = l.row.right;
            // The background was already filled with the window colour, so a label needs its own
            // fill only when selected or recoloured.
            if (selected || one.clrTextBk != GetSysColor(COLOR_WINDOW))
                dc.FillSolidRect(&label, one.clrTextBk);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(one.clrText);
            RECT text{label.left + 2, label.top, label.right, label.bottom};
            dc.DrawText(n.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            if (focus && item == state(h).caret) dc.DrawFocusRect(&label);
        }
        // Sent even when the default drawing was skipped, provided the handler asked for it.
        if (answer & CDRF_NOTIFYPOSTPAINT) {
            cd.stage(one, CDDS_ITEMPOSTPAINT, l.row, reinterpret_cast<DWORD_PTR>(handle(item)),
                     cdState, n.param);
            if (!IsWindow(h)) return;
        }
    }
    if (pre & CDRF_NOTIFYPOSTPAINT) cd.stage(whole, CDDS_POSTPAINT, client, 0, 0, 0);
}

// Registers the window class from the constructor of a static object, during static
// initialisation. CS_DBLCLKS is required for WM_LBUTTONDBLCLK to arrive.
struct Registration {
    Registration() { AfxRegisterWindowClass(L"SysTreeView32", &afx::treeViewProc, CS_DBLCLKS); }
};
const Registration gRegistration;

}  // namespace

namespace afx {

// Window procedure behind the CTreeCtrl methods. The first message a window receives creates its
// TreeState. Since s is fetched before the switch, it must not be used after a notification that
// may have destroyed the window.
LRESULT treeViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TreeState& s = state(hWnd);
    switch (message) {
        case TVM_INSERTITEMW: {
            const auto* ins = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
            if (!ins) return 0;
            // A null parent and TVI_ROOT both mean the root list; an unknown parent makes the
            // insert fail with 0.
            UINT_PTR parent = 0;
            if (ins->hParent && ins->hParent != TVI_ROOT) {
                if (!find(hWnd, ins->hParent)) return 0;
                parent = id(ins->hParent);
            }
            auto& siblings = siblingsOf(s, parent);
            Node n;
            n.parent = parent;
            const TVITEMW& it = ins->item;
            // LPSTR_TEXTCALLBACKW is a marker and not a readable pointer, so it must not be copied
            // from; the text stays empty.
            if ((it.mask & TVIF_TEXT) && it.pszText && it.pszText != LPSTR_TEXTCALLBACKW)
                n.text = it.pszText;
            if (it.mask & TVIF_IMAGE) n.image = it.iImage;
            if (it.mask & TVIF_SELECTEDIMAGE) n.selectedImage = it.iSelectedImage;
            if (it.mask & TVIF_PARAM) n.param = it.lParam;
            // TVIS_SELECTED is masked out because s.caret would not know of it. TVIS_EXPANDED may
            // be set directly.
            if (it.mask & TVIF_STATE) n.state = it.state & it.stateMask & ~TVIS_SELECTED;
            if (it.mask & TVIF_CHILDREN) n.cChildren = it.cChildren;
            // The default is the end of the list, which covers TVI_LAST and a null hInsertAfter.
            std::size_t at = siblings.size();
            if (ins->hInsertAfter == TVI_FIRST) {
                at = 0;
            } else if (ins->hInsertAfter == TVI_SORT) {
                at = 0;
                // Stops at the first sibling that sorts after the new text, so equal texts keep
                // insertion order: "Bee" put into "ant", "bee", "cat" goes to index 2. This relies
                // on the siblings being sorted already.
                while (at < siblings.size() &&
                       wc::compareNoCase(s.nodes[siblings[at]].text, n.text) <= 0)
                    ++at;
            } else if (ins->hInsertAfter && ins->hInsertAfter != TVI_LAST) {
                const auto pos = std::find(siblings.begin(), siblings.end(), id(ins->hInsertAfter));
                // hInsertAfter has to be a child of the same parent, otherwise nothing is
                // inserted.
                if (pos == siblings.end()) return 0;
                at = static_cast<std::size_t>(pos - siblings.begin()) + 1;
            }
            const UINT_PTR newId = s.next++;
            s.nodes.emplace(newId, std::move(n));
            auto& again = siblingsOf(s, parent);
            // The id must be in both the map and the sibling list: visible() uses at(), which
            // throws for a listed id that has no node.
            again.insert(again.begin() + static_cast<std::ptrdiff_t>(at), newId);
            return reinterpret_cast<LRESULT>(handle(newId));
        }
        case TVM_DELETEITEM: {
            const auto item = reinterpret_cast<HTREEITEM>(lParam);
            if (!item || item == TVI_ROOT) {
                // A null item or TVI_ROOT empties the tree. The roots are copied because
                // removeNode edits s.roots, and each is checked again because a handler may have
                // deleted it or the window.
                const std::vector<UINT_PTR> roots = s.roots;
                for (const UINT_PTR r : roots)
                    if (IsWindow(hWnd) && state(hWnd).nodes.count(r)) removeNode(hWnd, r);
                return TRUE;
            }
            if (!find(hWnd, item)) return FALSE;
            removeNode(hWnd, id(item));
            return TRUE;
        }
        case TVM_GETCOUNT:
            return static_cast<LRESULT>(s.nodes.size());
        case TVM_GETITEMW:
        case TVM_SETITEMW: {
            auto* it = reinterpret_cast<TVITEMW*>(lParam);
            // Get and set share the lookup and fail with FALSE on a null structure or unknown
            // item. Fields not named in the mask are left alone.
            Node* n = it ? find(hWnd, it->hItem) : nullptr;
            if (!n) return FALSE;
            if (message == TVM_GETITEMW) {
                if ((it->mask & TVIF_TEXT) && it->pszText && it->cchTextMax > 0)
                    wc::copyToBuffer(it->pszText, static_cast<std::size_t>(it->cchTextMax),
                                     n->text.c_str());
                if (it->mask & TVIF_IMAGE) it->iImage = n->image;
                if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selectedImage;
                if (it->mask & TVIF_PARAM) it->lParam = n->param;
                // Only bits in the caller's stateMask are returned, so a mask of 0 yields 0.
                if (it->mask & TVIF_STATE) it->state = n->state & it->stateMask;
                // Reports 1 or 0, not the number of children.
                if (it->mask & TVIF_CHILDREN) it->cChildren = hasChildren(*n) ? 1 : 0;
                return TRUE;
            }
            if ((it->mask & TVIF_TEXT) && it->pszText && it->pszText != LPSTR_TEXTCALLBACKW)
                n->text = it->pszText;
            if (it->mask & TVIF_IMAGE) n->image = it->iImage;
            if (it->mask & TVIF_SELECTEDIMAGE) n->selectedImage = it->iSelectedImage;
            if (it->mask & TVIF_PARAM) n->param = it->lParam;
            if (it->mask & TVIF_CHILDREN) n->cChildren = it->cChildren;
            if (it->mask & TVIF_STATE) {
                // Selection and expansion go through their own paths.
                const UINT mask = it->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
                // Replaces just the masked bits: state 0x1020 with mask 0xF000 and new value
                // 0x2000 becomes 0x2020.
                n->state = (n->state & ~mask) | (it->state & mask);
                // Expansion set this way sends no TVN_ITEMEXPANDING or TVN_ITEMEXPANDED, unlike
                // TVM_EXPAND.
                if (it->stateMask & TVIS_EXPANDED)
                    n->state = (n->state & ~TVIS_EXPANDED) | (it->state & TVIS_EXPANDED);
                // Selecting comes last because its handlers may delete the item that n points to.
                // A request to clear TVIS_SELECTED does nothing here.
                if ((it->stateMask & TVIS_SELECTED) && (it->state & TVIS_SELECTED))
                    select(hWnd, id(it->hItem), TVC_UNKNOWN);
            }
            return TRUE;
        }
        case TVM_GETITEMSTATE: {
            const Node* n = find(hWnd, reinterpret_cast<HTREEITEM>(wParam));
            return n ? n->state & static_cast<UINT>(lParam) : 0;
        }
        case TVM_GETNEXTITEM: {
            const auto item = reinterpret_cast<HTREEITEM>(lParam);
            const Node* n = find(hWnd, item);
            const auto r = rows(hWnd);
            // These codes need no valid item, so they are answered before the item is checked.
            switch (wParam) {
                case TVGN_ROOT:
                    return s.roots.empty() ? 0 : reinterpret_cast<LRESULT>(handle(s.roots.front()));
                case TVGN_CARET:
                    return reinterpret_cast<LRESULT>(handle(s.caret));
                case TVGN_FIRSTVISIBLE:
                    return s.top < static_cast<int>(r.size())
                               ? reinterpret_cast<LRESULT>(
                                     handle(r[static_cast<std::size_t>(s.top)]))
                               : 0;
                // The last row of the expanded tree, which may lie far below the window's lower
                // edge.
                case TVGN_LASTVISIBLE:
                    return r.empty() ? 0 : reinterpret_cast<LRESULT>(handle(r.back()));
                case TVGN_DROPHILITE:
                    return 0;
                default:
                    break;
            }
            // The remaining codes need an existing item. The exception is TVGN_CHILD with null or
            // TVI_ROOT, which gives the first root item.
            if (!n && !(wParam == TVGN_CHILD && (!item || item == TVI_ROOT))) return 0;
            switch (wParam) {
                case TVGN_CHILD: {
                    const auto& children = n ? n->children : s.roots;
                    return children.empty() ? 0
                                            : reinterpret_cast<LRESULT>(handle(children.front()));
                }
                case TVGN_PARENT:
                    // A root item has parent 0, which becomes a null handle.
                    return reinterpret_cast<LRESULT>(handle(n->parent));
                case TVGN_NEXT:
                case TVGN_PREVIOUS: {
                    const auto& siblings = siblingsOf(s, n->parent);
                    const auto pos =
                        std::find(siblings.begin(), siblings.end(), id(item)) - siblings.begin();
                    // Stepping before the first or past the last sibling lands outside the range
                    // and returns null.
                    const auto other = pos + (wParam == TVGN_NEXT ? 1 : -1);
                    return other >= 0 && other < static_cast<std::ptrdiff_t>(siblings.size())
                               ? reinterpret_cast<LRESULT>(
                                     handle(siblings[static_cast<std::size_t>(other)]))
                               : 0;
                }
                case TVGN_NEXTVISIBLE:
                case TVGN_PREVIOUSVISIBLE: {
                    const int row = rowOf(hWnd, id(item));
                    // An item hidden under a collapsed ancestor has no visible neighbours.
                    if (row < 0) return 0;
                    const int other = row + (wParam == TVGN_NEXTVISIBLE ? 1 : -1);
                    return other >= 0 && other < static_cast<int>(r.size())
                               ? reinterpret_cast<LRESULT>(
                                     handle(r[static_cast<std::size_t>(other)]))
                               : 0;
                }
                default:
                    return 0;
            }
        }
        case TVM_EXPAND:
            return expand(hWnd, id(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam))
                       ? TRUE
                       : FALSE;
        case TVM_SELECTITEM: {
            const auto item = reinterpret_cast<HTREEITEM>(lParam);
            // Null passes this test, and with TVGN_CARET it clears the selection.
            if (item && !find(hWnd, item)) return FALSE;
            if (wParam == TVGN_CARET) return select(hWnd, id(item), TVC_UNKNOWN) ? TRUE : FALSE;
            if (wParam == TVGN_FIRSTVISIBLE && item) {
                const int row = rowOf(hWnd, id(item));
                if (row < 0) return FALSE;
                s.top = row;
                return TRUE;
            }
            // Drop highlighting is accepted but not stored, matching the null that TVGN_DROPHILITE
            // gives in TVM_GETNEXTITEM.
            return wParam == TVGN_DROPHILITE ? TRUE : FALSE;
        }
        case TVM_ENSUREVISIBLE: {
            const auto item = reinterpret_cast<HTREEITEM>(lParam);
            Node* n = find(hWnd, item);
            if (!n) return FALSE;
            // Opens the ancestors directly, without expansion notifications, so that rowOf below
            // finds the item. The scrolling then follows the same rule as in select.
            for (UINT_PTR p = n->parent; p; p = s.nodes[p].parent)
                s.nodes[p].state |= TVIS_EXPANDED;
            const int row = rowOf(hWnd, id(item));
            if (row < s.top)
                s.top = row;
            else if (row >= s.top + visibleCount(hWnd))
                s.top = row - visibleCount(hWnd) + 1;
            return TRUE;
        }
        case TVM_HITTEST: {
            auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
            if (!info) return 0;
            hitTest(hWnd, *info);
            return reinterpret_cast<LRESULT>(info->hItem);
        }
        case TVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return FALSE;
            // On input the first bytes of the rectangle hold the item handle. It has to be read
            // before the result overwrites it.
            const HTREEITEM item = *reinterpret_cast<HTREEITEM*>(lParam);
            if (!find(hWnd, item)) return FALSE;
            const int row = rowOf(hWnd, id(item));
            if (row < 0) return FALSE;  // hidden under a collapsed parent
            // The rectangle can lie outside the client area when the item is scrolled out of view.
            const Layout l = layout(hWnd, id(item), row);
            *r = wParam ? l.label : l.row;
            return TRUE;
        }
        case TVM_GETVISIBLECOUNT:
            return visibleCount(hWnd);
        case TVM_GETINDENT:
            return s.indent;
        case TVM_SETINDENT:
            s.indent = std::max(0, static_cast<int>(wParam));
            return 0;
        case TVM_GETITEMHEIGHT:
            return s.itemHeight;
        case TVM_SETITEMHEIGHT: {
            const int old = s.itemHeight;
            const auto cy = static_cast<SHORT>(wParam);
            // -1 restores the default height; other values below 1 become 1, which keeps the
            // height usable as a divisor.
            s.itemHeight = cy == -1 ? afx::kTreeItemHeight : std::max<int>(1, cy);
            return old;
        }
        case TVM_SORTCHILDREN: {
            const auto item = reinterpret_cast<HTREEITEM>(lParam);
            Node* n = find(hWnd, item);
            // Null and TVI_ROOT sort the root items, while another unknown handle fails. Just one
            // level is sorted, not the levels below it.
            if (!n && item && item != TVI_ROOT) return FALSE;
            auto& children = n ? n->children : s.roots;
            // A stable sort, so texts that differ only in case keep their order.
            std::stable_sort(children.begin(), children.end(), [&](UINT_PTR a, UINT_PTR b) {
                return wc::compareNoCase(s.nodes[a].text, s.nodes[b].text) < 0;
            });
            return TRUE;
        }
        case TVM_SETIMAGELIST:
            // Guards the three-element array; wParam is unsigned, so a negative index is rejected
            // too.
            if (wParam > 2) return 0;
            return reinterpret_cast<LRESULT>(
                std::exchange(s.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
        case TVM_GETIMAGELIST:
            return wParam <= 2 ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            // Focus moves first, and its notifications run before SetFocus returns, so the window
            // may be gone afterwards.
            SetFocus(hWnd);
            if (!IsWindow(hWnd)) return 0;
            TVHITTESTINFO info{};
            info.pt = POINTFromLParam(lParam);
            hitTest(hWnd, info);
            // A right click changes neither selection nor expansion; it just sends NM_RCLICK
            // below.
            if (message == WM_LBUTTONDOWN && info.hItem) {
                // A click on the button toggles the item without selecting it.
                if (info.flags == TVHT_ONITEMBUTTON) {
                    expand(hWnd, id(info.hItem), TVE_TOGGLE);
                } else {
                    if (info.flags == TVHT_ONITEMSTATEICON && (styleOf(hWnd) & TVS_CHECKBOXES)) {
                        Node* n = find(hWnd, info.hItem);
                        // Index 2 turns into 1, and both 0 and 1 turn into 2, so an item that had
                        // no box yet becomes checked.
                        const UINT img = (n->state & TVIS_STATEIMAGEMASK) >> 12;
                        n->state = (n->state & ~TVIS_STATEIMAGEMASK) |
                                   INDEXTOSTATEIMAGEMASK(img == 2 ? 1 : 2);
                    }
                    // A click in the indent selects only with TVS_FULLROWSELECT; the area right of
                    // the label selects in either case.
                    if (info.flags != TVHT_ONITEMINDENT || (styleOf(hWnd) & TVS_FULLROWSELECT))
                        select(hWnd, id(info.hItem), TVC_BYMOUSE);
                }
            }
            // The click is reported even when it hit no item, but not if a selection or expansion
            // handler destroyed the window.
            if (IsWindow(hWnd)) {
                NMHDR nm{};
                sendNotify(hWnd, message == WM_LBUTTONDOWN ? NM_CLICK : NM_RCLICK, nm);
            }
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            TVHITTESTINFO info{};
            info.pt = POINTFromLParam(lParam);
            hitTest(hWnd, info);
            NMHDR nm{};
            // A nonzero answer to NM_DBLCLK suppresses the default toggle.
            if (sendNotify(hWnd, NM_DBLCLK, nm)) return 0;
            // TVHT_ONITEM covers icon, label and state icon, so the button and the indent are left
            // out. If the handler deleted the item, expand fails its lookup.
            if (IsWindow(hWnd) && info.hItem && (info.flags & TVHT_ONITEM))
                expand(hWnd, id(info.hItem), TVE_TOGGLE);
            return 0;
        }
        case WM_KEYDOWN: {
            const auto r = rows(hWnd);
            if (r.empty()) return 0;
            // Without a caret the row is -1, so VK_DOWN selects row 0 and VK_UP does nothing.
            const int row = s.caret ? rowOf(hWnd, s.caret) : -1;
            Node* n = s.caret ? find(hWnd, handle(s.caret)) : nullptr;
            switch (wParam) {
                case VK_UP:
                    if (row > 0) select(hWnd, r[static_cast<std::size_t>(row - 1)], TVC_BYKEYBOARD);
                    return 0;
                case VK_DOWN:
                    if (row + 1 < static_cast<int>(r.size()))
                        select(hWnd, r[static_cast<std::size_t>(row + 1)], TVC_BYKEYBOARD);
                    return 0;
                case VK_HOME:
                    select(hWnd, r.front(), TVC_BYKEYBOARD);
                    return 0;
                case VK_END:
                    select(hWnd, r.back(), TVC_BYKEYBOARD);
                    return 0;
                case VK_RIGHT:
                    // The first press opens a closed item, the next moves to its first child. If
                    // children are only claimed through cChildren, there is nothing to move to.
                    if (n && hasChildren(*n)) {
                        if (!(n->state & TVIS_EXPANDED))
                            expand(hWnd, s.caret, TVE_EXPAND);
                        else if (!n->children.empty())
                            select(hWnd, n->children.front(), TVC_BYKEYBOARD);
                    }
                    return 0;
                case VK_LEFT:
                    // Closes an open item first; on a closed one it moves to the parent, and on a
                    // closed root it does nothing.
                    if (n && (n->state & TVIS_EXPANDED))
                        expand(hWnd, s.caret, TVE_COLLAPSE);
                    else if (n && n->parent)
                        select(hWnd, n->parent, TVC_BYKEYBOARD);
                    return 0;
                default:
                    return 0;
            }
        }
        case WM_SETFOCUS: {
            NMHDR nm{};
            sendNotify(hWnd, NM_SETFOCUS, nm);
            return 0;
        }
        case WM_KILLFOCUS: {
            NMHDR nm{};
            sendNotify(hWnd, NM_KILLFOCUS, nm);
            return 0;
        }
        case WM_GETDLGCODE:
            // Keeps a dialog from using the arrow keys to move between controls, so that they
            // reach WM_KEYDOWN here.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_PAINT:
            paint(hWnd);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysTreeView32", L"", dwStyle, rect, pParentWnd, nID);
}
HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* lpInsertStruct) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
}
// The const_cast is needed because the structure's text field is not const; the insert only reads
// the text and copies it into the node. Both image indexes stay 0.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW ins{};
    ins.hParent = hParent;
    ins.hInsertAfter = hInsertAfter;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&ins);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW ins{};
    ins.hParent = hParent;
    ins.hInsertAfter = hInsertAfter;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = const_cast<LPWSTR>(lpszItem);
    ins.item.iImage = nImage;
    ins.item.iSelectedImage = nSelectedImage;
    return InsertItem(&ins);
}
// Null is refused here because TVM_DELETEITEM takes a null item as a request to delete the whole
// tree.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    return hItem
               ? static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)))
               : FALSE;
}
BOOL CTreeCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
}
UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(SendMessage(TVM_GETCOUNT));
}
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
    return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CTreeCtrl::SetItem(TVITEM* pItem) {
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
// The text passes through a buffer of 1024 characters, which limits what comes back. For an
// unknown item the zeroed buffer gives an empty string.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    wchar_t buffer[1024]{};
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = hItem;
    it.pszText = buffer;
    it.cchTextMax = 1024;
    GetItem(&it);
    return CString(buffer);
}
BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = hItem;
    it.pszText = const_cast<LPWSTR>(lpszItem);
    return SetItem(&it);
}
// Returns 0 both for an unknown item and for stored data of 0; use GetItem to tell them apart.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEMW it{};
    it.mask = TVIF_PARAM;
    it.hItem = hItem;
    return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    TVITEMW it{};
    it.mask = TVIF_PARAM;
    it.hItem = hItem;
    it.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&it);
}
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    return static_cast<UINT>(
        SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}
// Goes through TVM_SETITEMW, so setting TVIS_SELECTED moves the caret with its notifications,
// while TVIS_EXPANDED changes silently.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    TVITEMW it{};
    it.mask = TVIF_STATE;
    it.hItem = hItem;
    it.state = nState;
    it.stateMask = nStateMask;
    return SetItem(&it);
}
// On failure the two output arguments keep their previous values.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEMW it{};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    it.hItem = hItem;
    if (!GetItem(&it)) return FALSE;
    nImage = it.iImage;
    nSelectedImage = it.iSelectedImage;
    return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    TVITEMW it{};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    it.hItem = hItem;
    it.iImage = nImage;
    it.iSelectedImage = nSelectedImage;
    return SetItem(&it);
}
// State image 1 is unchecked and 2 is checked, so TRUE stores 0x2000 in the state bits.
BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}
// 0x2000 shifted by 12 is 2, which is checked. Index 1, no state image and an unknown item all
// give FALSE.
BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
    return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2) ? TRUE : FALSE;
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}
HTREEITEM CTreeCtrl::GetRootItem() const {
    return GetNextItem(nullptr, TVGN_ROOT);
}
// A null hItem gives the first root item, the same as GetRootItem.
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_CHILD);
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_NEXT);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PREVIOUS);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PARENT);
}
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_NEXTVISIBLE);
}
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE);
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return GetNextItem(nullptr, TVGN_CARET);
}
// Also TRUE for children that are merely claimed through cChildren.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEMW it{};
    it.mask = TVIF_CHILDREN;
    it.hItem = hItem;
    return GetItem(&it) && it.cChildren ? TRUE : FALSE;
}
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    return static_cast<BOOL>(
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
}
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM h = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return h;
}
HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
// The handle travels to the window in the first bytes of the rectangle itself. On FALSE the
// rectangle may therefore hold that handle instead of coordinates.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    if (!lpRect) return FALSE;
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly),
                                         reinterpret_cast<LPARAM>(lpRect)));
}
UINT CTreeCtrl::GetVisibleCount() const {
    return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT));
}
UINT CTreeCtrl::GetIndent() const {
    return static_cast<UINT>(SendMessage(TVM_GETINDENT));
}
void CTreeCtrl::SetIndent(UINT nIndent) {
    SendMessage(TVM_SETINDENT, nIndent);
}
SHORT CTreeCtrl::GetItemHeight() const {
    return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT));
}
// The cast through USHORT passes -1 as 0xFFFF, which the window turns back into a SHORT of -1, its
// request for the default height.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) {
    return static_cast<SHORT>(
        SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<USHORT>(cyHeight))));
}
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(hItem)));
}
// Stores the object pointer directly and sends the handle by message, so both arrays must change
// together. A null list removes the current one; the returned previous list still belongs to the
// caller.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    if (nImageListType != TVSIL_NORMAL && nImageListType != TVSIL_STATE) return nullptr;
    TreeState& s = state(m_hWnd);
    CImageList* previous = std::exchange(s.imageObjects[nImageListType], pImageList);
    SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
    return previous;
}
// Reads the extra without creating it, so a window with no state yet gives nullptr, as does an
// index outside 0 to 2.
CImageList* CTreeCtrl::GetImageList(int nImageList) const {
    const auto* s = afx::windowExtraAs<TreeState>(m_hWnd);
    return s && nImageList >= 0 && nImageList <= 2 ? s->imageObjects[nImageList] : nullptr;
}
