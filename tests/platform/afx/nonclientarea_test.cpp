// The non-client area: the window asks for its client area (WM_NCCALCSIZE)
// when it is made, resized or its frame changes, and paints its frame
// (WM_NCPAINT) before its client area when a window tree is painted.
#include <gtest/gtest.h>

#include <vector>

#include "windowtesting.h"

namespace {

using afxtest::topLevel;
using NonClientArea = afxtest::WindowTest;

constexpr COLORREF kFrameInk = RGB(1, 2, 3);
constexpr COLORREF kClientInk = RGB(4, 5, 6);

// A window with a frame of its own: `inset` pixels more than the standard one
// on each side, painted in one colour. Records what it is asked.
class FramedWnd : public CWnd {
public:
    int inset = 3;
    std::vector<BOOL> calcs;
    std::vector<NCCALCSIZE_PARAMS> params;
    std::vector<WINDOWPOS> positions;
    int framePaints = 0;

protected:
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
        calcs.push_back(bCalcValidRects);
        if (bCalcValidRects) {
            params.push_back(*lpncsp);
            positions.push_back(*lpncsp->lppos);
        }
        CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
        CRect client(lpncsp->rgrc[0]);
        client.DeflateRect(inset, inset);
        lpncsp->rgrc[0] = client;
    }
    void OnNcPaint() {
        ++framePaints;
        CWindowDC dc(this);
        CRect window;
        GetWindowRect(&window);
        dc.FillSolidRect(0, 0, window.Width(), window.Height(), kFrameInk);
    }
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kClientInk);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramedWnd, CWnd)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
END_MESSAGE_MAP()

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

CRect clientOf(const CWnd& w) {
    CRect r;
    w.GetClientRect(&r);
    return r;
}

TEST_F(NonClientArea, TheClientAreaIsWhatNcCalcSizeLeavesAtCreationResizeAndFrameChange) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"top", WS_POPUP | WS_VISIBLE, 100, 100,
                             400, 300, nullptr, nullptr));
    FramedWnd w;
    ASSERT_TRUE(
        w.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 20, 110, 70), &top, 5));
    // At creation: the bare rectangle; the border's pixel and three more.
    ASSERT_EQ(w.calcs, std::vector<BOOL>{FALSE});
    EXPECT_EQ(clientOf(w), CRect(0, 0, 100 - 8, 50 - 8));
    POINT origin{0, 0};
    w.ClientToScreen(&origin);
    EXPECT_EQ(origin.x, 100 + 10 + 4);
    EXPECT_EQ(origin.y, 100 + 20 + 4);

    // A move keeps the size: nothing to compute.
    w.SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(w.calcs.size(), 1u);

    // A resize: the new and old rectangles and the old client area.
    w.MoveWindow(30, 40, 120, 60);
    ASSERT_EQ(w.calcs, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_TRUE(sameRect(w.params[0].rgrc[0], {30, 40, 150, 100}));
    EXPECT_TRUE(sameRect(w.params[0].rgrc[1], {30, 40, 130, 90}));
    EXPECT_TRUE(sameRect(w.params[0].rgrc[2], {34, 44, 126, 86}));
    EXPECT_EQ(w.positions[0].hwnd, w.m_hWnd);
    EXPECT_EQ(w.positions[0].cx, 120);
    EXPECT_EQ(w.positions[0].cy, 60);
    EXPECT_EQ(clientOf(w), CRect(0, 0, 112, 52));

    // A style changed alone leaves the client area; a frame change computes it.
    EXPECT_TRUE(w.ModifyStyle(WS_BORDER, 0));
    EXPECT_EQ(w.calcs.size(), 2u);
    EXPECT_EQ(clientOf(w), CRect(0, 0, 112, 52));
    EXPECT_TRUE(w.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
    ASSERT_EQ(w.calcs.size(), 3u);
    EXPECT_TRUE(w.positions[1].flags & SWP_FRAMECHANGED);
    EXPECT_EQ(clientOf(w), CRect(0, 0, 120 - 10, 60 - 10));  // a 2-pixel edge, no border
    w.inset = 0;
    w.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(clientOf(w), CRect(0, 0, 116, 56));
    w.DestroyWindow();
    top.DestroyWindow();
}

TEST_F(NonClientArea, AWindowWithoutAHandlerKeepsTheStandardFrame) {
    const HWND top = topLevel();
    struct Case {
        DWORD style, exStyle;
        int inset;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{WS_BORDER, 0, 1}, Case{0, WS_EX_CLIENTEDGE, 2},
                          Case{WS_BORDER, WS_EX_CLIENTEDGE, 3}}) {
        const HWND h = CreateWindowExW(c.exStyle, L"AfxWnd", L"", WS_CHILD | c.style, 0, 0, 50, 40,
                                       top, nullptr, nullptr, nullptr);
        RECT r;
        ASSERT_TRUE(GetClientRect(h, &r));
        EXPECT_EQ(r.right, 50 - 2 * c.inset) << c.style << " " << c.exStyle;
        EXPECT_EQ(r.bottom, 40 - 2 * c.inset) << c.style << " " << c.exStyle;
        DestroyWindow(h);
    }
}

TEST_F(NonClientArea, ATreePaintsEachChildsFrameAtItsCornerBeforeItsClientArea) {
    // The root's own frame is not part of its picture.
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"top", WS_POPUP | WS_VISIBLE | WS_BORDER,
                             100, 100, 300, 200, nullptr, nullptr));
    FramedWnd framed;
    ASSERT_TRUE(framed.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                              CRect(10, 20, 110, 70), &top, 5));
    // A plain bordered child shows the window system's thin frame.
    const HWND plain =
        afxtest::child(top.m_hWnd, L"AfxWnd", 6, 150, 20, 60, 30, WS_VISIBLE | WS_BORDER);
    const HWND hidden = afxtest::child(top.m_hWnd, L"AfxWnd", 7, 150, 100, 60, 30, WS_BORDER);
    ASSERT_TRUE(plain && hidden);

    CDC dc;
    afx::paintWindowTree(top.m_hWnd, dc);
    EXPECT_EQ(framed.framePaints, 1);
    const afx::DcLog& log = dc.log();
    std::ptrdiff_t frameAt = -1, clientAt = -1;
    std::vector<const afx::DcOp*> thinFrames;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const afx::DcOp& op = log[i];
        if (op.kind == afx::DcOpKind::kFillSolidRect && op.color == kFrameInk) {
            frameAt = static_cast<std::ptrdiff_t>(i);
            // The whole window, in the root's client coordinates, clipped to it.
            EXPECT_TRUE(sameRect(op.rect, {10, 20, 110, 70}));
            ASSERT_EQ(op.state.clip.size(), 1u);
            EXPECT_TRUE(sameRect(op.state.clip[0], {10, 20, 110, 70}));
        }
        if (op.kind == afx::DcOpKind::kFillSolidRect && op.color == kClientInk) {
            clientAt = static_cast<std::ptrdiff_t>(i);
            EXPECT_TRUE(sameRect(op.rect, {14, 24, 106, 66}));
        }
        if (op.kind == afx::DcOpKind::kDraw3dRect && op.color == GetSysColor(COLOR_WINDOWFRAME))
            thinFrames.push_back(&op);
    }
    ASSERT_GE(frameAt, 0);
    ASSERT_GE(clientAt, 0);
    EXPECT_LT(frameAt, clientAt);
    // Only the visible plain child's frame: neither the root's nor the hidden one's.
    ASSERT_EQ(thinFrames.size(), 1u);
    EXPECT_TRUE(sameRect(thinFrames[0]->rect, {150, 20, 210, 50}));
    EXPECT_EQ(thinFrames[0]->color2, GetSysColor(COLOR_WINDOWFRAME));
    // The tree's painting stays in the tree.
    EXPECT_TRUE(afx::windowFrameLog(framed.m_hWnd).empty());
    EXPECT_TRUE(afx::windowFrameLog(plain).empty());

    // Painted on its own, the frame goes to the window's frame log at its corner.
    framed.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    const afx::DcLog own = afx::windowFrameLog(framed.m_hWnd);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(sameRect(own[0].rect, {0, 0, 100, 50}));
    framed.DestroyWindow();
    top.DestroyWindow();
}

}  // namespace
