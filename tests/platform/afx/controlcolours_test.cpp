// A control asks its parent for its colours as it paints: an edit sends
// WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC while read-only or disabled, and
// fills its background with the brush the parent answers.
#include <gtest/gtest.h>

#include <vector>

#include "windowtesting.h"

namespace {

using ControlColours = afxtest::WindowTest;

// Paints edit controls and checks that the fill and text colours match what the parent window
// answered. ColourParent logs each colour request and either answers with its own brush and text
// colour or passes the request to CWnd. paintedColours sends a paint and reads the result back
// from the window's paint log. One test runs a table over style, enabled state and answer; the
// other uses a parent without such a handler and also sends the request messages directly.
constexpr COLORREF kParentBrush = RGB(10, 20, 30);
constexpr COLORREF kParentText = RGB(200, 0, 0);

// Answers its children's colour requests with a brush of its own, or lets
// the window system answer.
class ColourParent : public CWnd {
public:
    struct Request {
        HWND control;
        UINT type;
        // Stored as a flag, so the record keeps no pointer to the context after the handler
        // returns.
        bool hadContext;
    };
    std::vector<Request> requests;
    bool answer = true;
    CBrush brush{kParentBrush};

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        requests.push_back({pWnd ? pWnd->m_hWnd : nullptr, nCtlColor, pDC != nullptr});
        // The request is already logged here, so the default rows can still check who asked and
        // with which type.
        if (!answer) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        // The returned brush covers the background alone; the text colour reaches the control
        // through its device context.
        pDC->SetTextColor(kParentText);
        // The handle belongs to the member brush, which outlives the paint; a local brush would be
        // deleted on return.
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourParent, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The background fill and the text colour of the edit's last paint.
struct Painted {
    // CLR_INVALID means nothing was seen yet. A paint that fills or writes nothing leaves it in
    // place and fails the comparison.
    COLORREF fill = CLR_INVALID;
    COLORREF text = CLR_INVALID;
};
// SendMessageW returns after the paint is done, so the log is complete when it is read. The first
// fill counts as the background and later fills are ignored, while for text the last operation
// wins.
Painted paintedColours(HWND edit) {
    SendMessageW(edit, WM_PAINT, 0, 0);
    Painted p;
    for (const afx::DcOp& op : afx::windowPaintLog(edit)) {
        if (op.kind == afx::DcOpKind::kFillRect && p.fill == CLR_INVALID) p.fill = op.color;
        if (op.kind == afx::DcOpKind::kText) p.text = op.state.textColor;
    }
    return p;
}

TEST_F(ControlColours, AnEditPaintsWithTheColoursItsParentAnswers) {
    struct Case {
        const char* what;
        DWORD style;
        bool enabled;
        bool parentAnswers;
        UINT asked;
        COLORREF fill;
        COLORREF text;
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW), face = GetSysColor(COLOR_3DFACE);
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    // In the disabled, answered row the fill follows the parent's brush but the text is grey, not
    // kParentText: a disabled edit asks its parent and still uses its own text colour.
    const Case cases[] = {
        {"editable, answered", 0, true, true, CTLCOLOR_EDIT, kParentBrush, kParentText},
        {"read-only, answered", ES_READONLY, true, true, CTLCOLOR_STATIC, kParentBrush,
         kParentText},
        {"disabled, answered", 0, false, true, CTLCOLOR_STATIC, kParentBrush, grey},
        {"editable, default", 0, true, false, CTLCOLOR_EDIT, window, windowText},
        {"read-only, default", ES_READONLY, true, false, CTLCOLOR_STATIC, face, windowText},
        {"disabled, default", 0, false, false, CTLCOLOR_STATIC, face, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new parent for each row starts with an empty request list, so the size check below
        // counts one paint.
        ColourParent parent;
        parent.answer = c.parentAnswers;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP | WS_VISIBLE, 0, 0,
                                    200, 100, nullptr, nullptr));
        CEdit edit;
        ASSERT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 110, 34), &parent, 3));
        // Without text the paint would log no text operation and p.text would stay CLR_INVALID.
        edit.SetWindowText(L"3.5");
        edit.EnableWindow(c.enabled);
        const Painted p = paintedColours(edit.m_hWnd);
        ASSERT_EQ(parent.requests.size(), 1u);
        EXPECT_EQ(parent.requests[0].control, edit.m_hWnd);
        EXPECT_EQ(parent.requests[0].type, c.asked);
        EXPECT_TRUE(parent.requests[0].hadContext);
        EXPECT_EQ(p.fill, c.fill);
        EXPECT_EQ(p.text, c.text);
        edit.DestroyWindow();
        parent.DestroyWindow();
    }
}

TEST_F(ControlColours, AnEditUnderAWindowWithoutAHandlerGetsTheWindowSystemsColours) {
    const HWND top = afxtest::topLevel();
    const HWND editable = afxtest::child(top, L"Edit", 1, 0, 0, 80, 20, WS_VISIBLE);
    const HWND readOnly = afxtest::child(top, L"Edit", 2, 0, 30, 80, 20, WS_VISIBLE | ES_READONLY);
    EXPECT_EQ(paintedColours(editable).fill, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(paintedColours(readOnly).fill, GetSysColor(COLOR_3DFACE));
    // The window system's answers: the brush of the colour, the colours set.
    CDC dc;
    // Sent by hand with the context in wParam and the control in lParam, this shows the brush
    // handle and the background colour, which paintedColours does not report.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(top, WM_CTLCOLOREDIT,
                                                             reinterpret_cast<WPARAM>(dc.m_hDC),
                                                             reinterpret_cast<LPARAM>(editable)));
    EXPECT_EQ(brush, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(dc.GetBkColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(dc.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    // The same context is used again, so its background colour must change from the window colour
    // to the face colour.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(top, WM_CTLCOLORSTATIC,
                                                    reinterpret_cast<WPARAM>(dc.m_hDC),
                                                    reinterpret_cast<LPARAM>(readOnly))),
              GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(dc.GetBkColor(), GetSysColor(COLOR_3DFACE));
}

}  // namespace
