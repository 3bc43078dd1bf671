#pragma once
// Shared pieces of the property grid's tests: a clean window system, an owner
// window that records the grid's messages, and a grid made on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "afx/afxwin.h"
#include "tqbase/ctquiprop.h"
#include "tqbase/ctquipropmanager.h"
#include "headless/windowinput.h"

namespace gridtest {

// Reads a protected field of a row (the name a cell holds itself, which
// GetName does not answer for cells).
struct Peek : CTqUiProp {
    using CTqUiProp::m_bLayerRow;
    using CTqUiProp::m_bPoint;
    using CTqUiProp::m_bRightHalf;
    using CTqUiProp::m_lstOptions;
    using CTqUiProp::m_nButtonKind;
    using CTqUiProp::m_rcButton;
    using CTqUiProp::m_strName;
    using CTqUiProp::m_strText;
};
inline CString ownName(CTqUiProp* row) {
    return row->*(&Peek::m_strName);
}
inline int& pointFlag(CTqUiProp* row) {
    return row->*(&Peek::m_bPoint);
}
inline int buttonKind(CTqUiProp* row) {
    return row->*(&Peek::m_nButtonKind);
}
inline INT_PTR optionCount(CTqUiProp* row) {
    return (row->*(&Peek::m_lstOptions)).GetCount();
}
inline CRect buttonRect(CTqUiProp* row) {
    return row->*(&Peek::m_rcButton);
}

// The grid's owner: records what the grid sends.
class Owner : public CWnd {
public:
    std::vector<std::pair<UINT, CTqUiProp*>> messages;
    // What the owner does on a "..." button (a chooser of its own, in a dialog).
    std::function<void(CTqUiProp*)> onButton;
    std::size_t count(UINT message) const {
        std::size_t n = 0;
        for (const auto& m : messages) n += m.first == message;
        return n;
    }
    void record(UINT message, LPARAM lParam) {
        messages.emplace_back(message, reinterpret_cast<CTqUiProp*>(lParam));
    }
    LRESULT OnChanged(WPARAM, LPARAM l) { return record(TQUI_WM_PROPERTY_CHANGED, l), 0; }
    LRESULT OnIcon(WPARAM, LPARAM l) { return record(TQUI_WM_ICON_CLICKED, l), 0; }
    LRESULT OnButton(WPARAM, LPARAM l) {
        record(TQUI_WM_BUTTON_ACTION, l);
        if (onButton) onButton(reinterpret_cast<CTqUiProp*>(l));
        return 0;
    }
    LRESULT OnSelection(WPARAM, LPARAM l) { return record(TQUI_WM_SELECTION_CHANGED, l), 0; }
    DECLARE_MESSAGE_MAP()
};

class GridTest : public ::testing::Test {
protected:
    std::unique_ptr<tqheadless::ScopedWindowSystem> windows;
    Owner owner;
    CTqUiPropManager grid;

    void SetUp() override { windows = std::make_unique<tqheadless::ScopedWindowSystem>(); }
    void TearDown() override {
        if (grid.GetSafeHwnd()) grid.DestroyWindow();
        if (owner.GetSafeHwnd()) owner.DestroyWindow();
        windows.reset();
    }
    // A grid of `columns` value columns in a client area of width × height.
    void make(int columns, int width = 400, int height = 300) {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 100,
                                   100, width + 40, height + 40, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + width, 10 + height),
                                &owner, 77, columns));
    }
    // A group with the given rows under it; answers the group.
    CTqUiProp* group(const wchar_t* name, std::vector<CTqUiProp*> rows) {
        auto* g = new CTqUiProp(name, &grid);
        EXPECT_GE(grid.AddProperty(g), 0);
        for (CTqUiProp* r : rows) EXPECT_TRUE(g->AddSubItem(r));
        g->Expand(TRUE);
        return g;
    }
    POINT screen(POINT client) const {
        ::ClientToScreen(grid.m_hWnd, &client);
        return client;
    }
    void clickAt(POINT client) { tqheadless::clickAt(screen(client)); }
};

}  // namespace gridtest
