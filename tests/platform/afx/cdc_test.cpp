// Recording device contexts: operations with what they were drawn with, the
// text font's metrics, clips, saved states and the pixels of memory bitmaps.
#include <gtest/gtest.h>

#include "fontpixels.h"

#include "afx/cdc.h"
#include "windowtesting.h"

namespace {

// RECT has no equality operator, so the four edges are compared one by one.
bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CdcTest, OperationsCarryPenBrushFontColoursAndMode) {
    CDC dc;
    CPen pen(PS_ALTERNATE, 1, RGB(10, 20, 30));
    CBrush brush(RGB(1, 2, 3));
    LOGFONTW lf{};
    lf.lfHeight = -26;
    lf.lfWeight = FW_BOLD;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(200, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(1, 1);
    dc.LineTo(11, 1);
    // MoveTo sets the start point without being recorded, so the line is the one entry.
    ASSERT_EQ(dc.log().size(), 1u);
    // The record carries its own copy of the drawing state, which is why pen, brush, font, colour
    // and mode are read from it and not from the context.
    const afx::DcOp& op = dc.log()[0];
    EXPECT_EQ(op.kind, afx::DcOpKind::kLine);
    EXPECT_EQ(op.state.pen.style, PS_ALTERNATE);
    EXPECT_EQ(op.state.pen.color, RGB(10, 20, 30));
    EXPECT_EQ(op.state.brush.color, RGB(1, 2, 3));
    EXPECT_EQ(op.state.font.lfHeight, -26);
    EXPECT_EQ(op.state.font.lfWeight, FW_BOLD);
    EXPECT_EQ(op.state.textColor, RGB(200, 0, 0));
    EXPECT_EQ(op.state.bkMode, TRANSPARENT);
    // A line leaves out its last pixel.
    const auto prims = afx::primitives(op);
    ASSERT_EQ(prims.size(), 1u);
    // The line runs from x 1 to 11, so its last drawn pixel is at 10.
    EXPECT_EQ(prims[0].points[1].x, 10);
}

TEST(CdcTest, GeometricAlternatePenIsRefused) {
    CPen pen;
    EXPECT_FALSE(pen.CreatePen(PS_GEOMETRIC | PS_ALTERNATE, 1, 0));
    // The refused call leaves the object without a handle, so the same pen can be created again
    // below.
    EXPECT_EQ(pen.m_hObject, nullptr);
    EXPECT_TRUE(pen.CreatePen(PS_COSMETIC | PS_ALTERNATE, 1, 0));
}

TEST(CdcTest, TextMetricsAreTheFontsForEveryFace) {
    struct Case {
        LONG height;
        LPCWSTR face;
        LONG advance;
        LONG cell;
    };
    // The expected numbers follow the height and not the face. A height of 0 gives the default
    // cell of 13, and -13, -26 and 20 give cells of 13, 26 and 20, so the sign makes no difference
    // to the cell.
    const Case cases[] = {{0, L"Arial", 6, 13},
                          {-13, L"Courier New", 6, 13},
                          {-26, L"Times New Roman", 12, 26},
                          {20, L"Arial", 9, 20}};
    for (const Case& c : cases) {
        CDC dc;
        LOGFONTW lf{};
        lf.lfHeight = c.height;
        wc::copyToBuffer(lf.lfFaceName, c.face);
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        // The height is printed on failure to tell which row of the table was running.
        EXPECT_EQ(tm.tmAveCharWidth, c.advance) << c.height;
        EXPECT_EQ(tm.tmHeight, c.cell);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // "abcde": 1255 + 1300 + 1126 + 1300 + 1260 units of the font.
        const CSize extent = dc.GetTextExtent(L"abcde", 5);
        // The width comes from the characters' own advances, 6241 units in all, scaled to the cell
        // height. It is not five times the average width.
        EXPECT_EQ(extent.cx, afxtest::fontPixels(6241, c.cell));
        EXPECT_EQ(extent.cy, c.cell);
    }
    CDC dc;
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
}

TEST(CdcTest, DrawTextCutsWithEllipsisByTheFontsAdvances) {
    CDC dc;  // default font: 13 pixels high
    RECT r{10, 20, 50, 40};
    // A length of -1 means the text ends at its terminator. The rectangle is 40 pixels wide, so
    // the 39 of "Hello..." fit and 43 would not.
    const int h = dc.DrawText(L"Hello world", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER);
    EXPECT_EQ(h, 13);
    ASSERT_EQ(dc.log().size(), 1u);
    const afx::DcOp& op = dc.log()[0];
    // "Hello..." is 1540 + 1260 + 2 × 569 + 1253 + 3 × 651 units, 39 pixels;
    // "Hello ..." would be 43.
    ASSERT_EQ(afxtest::fontPixels(1540 + 1260 + 2 * 569 + 1253 + 3 * 651), 39);
    ASSERT_EQ(afxtest::fontPixels(1540 + 1260 + 2 * 569 + 1253 + 4 * 651), 43);
    EXPECT_EQ(op.text, L"Hello...");
    ASSERT_EQ(op.points.size(), 1u);
    EXPECT_EQ(op.points[0].x, 10);
    // Centred vertically: 20 pixels less the 13 of the text leaves 7, halved to 3 in whole
    // numbers, so the text starts at y 23.
    EXPECT_EQ(op.points[0].y, 20 + (20 - 13) / 2);
    // Text that fits is not cut; prefixes are removed.
    RECT wide{0, 0, 200, 20};
    // A single ampersand marks a prefix and disappears, while a doubled one stands for one visible
    // ampersand.
    dc.DrawText(L"&Save && close", -1, &wide, DT_SINGLELINE | DT_END_ELLIPSIS | DT_RIGHT);
    EXPECT_EQ(dc.log()[1].text, L"Save & close");
    // The 12 characters left after the prefixes are removed take 72 pixels, so the right-aligned
    // text starts at x 128.
    EXPECT_EQ(dc.log()[1].points[0].x, 200 - 12 * 6);
}

TEST(CdcTest, CalcRectMeasuresAndDrawsNothing) {
    CDC dc;
    // The rectangle is 25 pixels wide and has no height. The call writes the measured size back
    // into it.
    RECT r{5, 5, 30, 5};
    const int h = dc.DrawText(L"one two three", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    // 25 pixels hold 4 characters: "one", "two", "three" on three lines.
    EXPECT_EQ(h, 3 * 13);
    EXPECT_EQ(r.bottom, 5 + 39);
    // "three" needs 30 pixels and has no place to break, so the rectangle grows past the 25 it was
    // given, to a right edge of 35.
    EXPECT_EQ(r.right, 5 + 5 * 6);
    EXPECT_TRUE(dc.log().empty());
}

TEST(CdcTest, FillsFramesAndEdgesAreRecordedWithTheirColours) {
    CDC dc;
    // Recorded rectangles include this origin: the fill at (1, 2) of size 10 by 20 is stored as
    // 101, 52, 111, 72.
    dc.SetViewportOrg(100, 50);
    dc.FillSolidRect(1, 2, 10, 20, RGB(9, 8, 7));
    dc.Draw3dRect(0, 0, 5, 5, RGB(255, 255, 255), RGB(128, 128, 128));
    RECT edge{0, 0, 20, 10};
    dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT focus{0, 0, 8, 8};
    dc.DrawFocusRect(&focus);
    RECT frame{0, 0, 16, 16};
    EXPECT_TRUE(dc.DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    // An unknown control type is refused and adds no record, so the log holds five entries for six
    // drawing calls.
    EXPECT_FALSE(dc.DrawFrameControl(&frame, 99, 0));
    const afx::DcLog& log = dc.log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_TRUE(sameRect(log[0].rect, {101, 52, 111, 72}));
    EXPECT_EQ(log[0].color, RGB(9, 8, 7));
    // FillSolidRect leaves the background colour as the fill's.
    EXPECT_EQ(dc.GetBkColor(), RGB(128, 128, 128));
    EXPECT_EQ(log[1].color, RGB(255, 255, 255));
    EXPECT_EQ(log[1].color2, RGB(128, 128, 128));
    EXPECT_TRUE(sameRect(edge, {2, 2, 18, 8}));  // two borders taken off each side
    EXPECT_EQ(log[3].kind, afx::DcOpKind::kDrawFocusRect);
    for (const afx::DcPrim& p : afx::primitives(log[3])) EXPECT_EQ(p.pen.style, PS_ALTERNATE);
    EXPECT_EQ(log[4].type, DFC_BUTTON);
}

TEST(CdcTest, ClipsSaveAndRestore) {
    CDC dc;
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 100, 100), SIMPLEREGION);
    // The returned level is kept because RestoreDC is given it later. It holds the state with a
    // single clip rectangle and black text.
    const int saved = dc.SaveDC();
    EXPECT_EQ(dc.ExcludeClipRect(40, 40, 60, 60), COMPLEXREGION);
    RECT box;
    dc.GetClipBox(&box);
    // The hole lies in the middle, so the bounding box is still the whole square.
    EXPECT_TRUE(sameRect(box, {0, 0, 100, 100}));
    dc.SetTextColor(RGB(1, 1, 1));
    dc.FillSolidRect(0, 0, 5, 5, 0);
    // A square with a hole inside is stored as four rectangles around it. The fill above puts this
    // clip into the log.
    EXPECT_EQ(dc.log().back().state.clip.size(), 4u);
    EXPECT_FALSE(dc.RestoreDC(saved + 1));  // no such level: nothing changes
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.state().clip.size(), 1u);
    // The restore above used up the one saved level, so -1, the most recent level, finds nothing.
    EXPECT_FALSE(dc.RestoreDC(-1));
    // Regions combine.
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so the target is created first, even if empty.
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    RECT r;
    c.GetRgnBox(&r);
    EXPECT_TRUE(sameRect(r, {5, 5, 10, 10}));
    // The target is overwritten. What remains is the first square without its lower right quarter:
    // (7, 7) is cut out and (2, 7) stays.
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(c.PtInRegion({7, 7}));
    EXPECT_TRUE(c.PtInRegion({2, 7}));
    dc.SelectClipRgn(&c);
    EXPECT_FALSE(dc.state().clip.empty());
}

TEST(CdcTest, MemoryBitmapPixelsReadBack) {
    CDC screen;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 8, 4));
    EXPECT_EQ(mem.SelectObject(&bmp), nullptr);
    EXPECT_EQ(mem.SetPixel(2, 1, RGB(10, 200, 30)), RGB(10, 200, 30));
    EXPECT_EQ(mem.GetPixel(2, 1), RGB(10, 200, 30));
    // Columns run from 0 to 7, so 8 is the first one outside.
    EXPECT_EQ(mem.GetPixel(8, 0), CLR_INVALID);
    EXPECT_EQ(mem.GetPixel(-1, 0), CLR_INVALID);
    // This context has no bitmap selected, so there are no pixels to read.
    EXPECT_EQ(screen.GetPixel(0, 0), CLR_INVALID);
    // 8 by 4 pixels of four bytes each make the 128 bytes asked for below.
    std::vector<DWORD> bits(32);
    EXPECT_EQ(bmp.GetBitmapBits(128, bits.data()), 128u);
    // Row 1, column 2 is index 10. A COLORREF keeps red in its low byte and the bitmap keeps it
    // above green and blue, so 10, 200, 30 reads as 0A, C8, 1E.
    EXPECT_EQ(bits[1 * 8 + 2], 0x000AC81Eu);  // rows from the top, 0x00RRGGBB
    // Fills and lines write pixels, inside the clip only.
    mem.IntersectClipRect(0, 0, 4, 4);
    mem.FillSolidRect(0, 0, 8, 4, RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(4, 3), RGB(0, 0, 0));
    // A null region removes the clip, so the line below can reach the columns right of 4.
    mem.SelectClipRgn(nullptr);
    // The alternating pen paints every second pixel from the start of the line: x 0 is blue, x 1
    // keeps the red fill and x 6 is blue again.
    CPen alt(PS_ALTERNATE, 1, RGB(0, 0, 255));
    mem.SelectObject(&alt);
    mem.MoveTo(0, 3);
    mem.LineTo(8, 3);
    EXPECT_EQ(mem.GetPixel(0, 3), RGB(0, 0, 255));
    EXPECT_EQ(mem.GetPixel(1, 3), RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(6, 3), RGB(0, 0, 255));
    EXPECT_EQ(mem.GetPixel(7, 3), RGB(0, 0, 0));  // the last pixel is left out
    // BitBlt copies into another bitmap and records the copied pixels.
    CDC mem2;
    mem2.CreateCompatibleDC(&screen);
    CBitmap bmp2;
    bmp2.CreateBitmap(4, 4, 1, 32, nullptr);
    mem2.SelectObject(&bmp2);
    // Target (1, 1) takes source (1, 0), so each target pixel comes from one column further along
    // the source's own offset: target (2, 2) reads source (2, 1).
    EXPECT_TRUE(mem2.BitBlt(1, 1, 3, 3, &mem, 1, 0, SRCCOPY));
    EXPECT_EQ(mem2.GetPixel(2, 2), RGB(255, 0, 0));  // source (2, 1), filled red
    EXPECT_EQ(mem2.GetPixel(0, 0), RGB(0, 0, 0));
    // A source without pixels makes the copy fail, and the last record is still the 3-pixel-wide
    // copy before it.
    EXPECT_FALSE(mem2.BitBlt(0, 0, 2, 2, &screen, 0, 0, SRCCOPY));
    ASSERT_FALSE(mem2.log().empty());
    EXPECT_EQ(mem2.log().back().picture->width, 3);
    // Takes the bitmap out of the context. It is declared after mem and therefore destroyed before
    // it.
    mem.SelectObject(CBitmap::FromHandle(static_cast<HBITMAP>(nullptr)));
}

TEST(CdcTest, PlainCopyOfAMemoryContextBringsItsTextsAlong) {
    CDC screen;
    screen.IntersectClipRect(0, 0, 100, 100);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 60, 40));
    mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
    mem.TextOut(2, 2, L"Глубина");
    mem.TextOut(2, 30, L"вне");  // outside the copied part
    // Copies the top 20 rows. The first text starts at y 2 and comes along, while the second
    // starts at y 30 and stays behind.
    ASSERT_TRUE(screen.BitBlt(10, 20, 60, 20, &mem, 0, 0, SRCCOPY));
    const afx::DcLog& log = screen.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, afx::DcOpKind::kBitBlt);
    ASSERT_EQ(log[1].kind, afx::DcOpKind::kText);
    EXPECT_EQ(log[1].text, L"Глубина");
    // Entry 1 of the memory log is the first text, after the white fill. Its place on the screen
    // is shifted by the target origin (10, 20).
    EXPECT_EQ(log[1].rect.left, mem.log()[1].rect.left + 10);
    EXPECT_EQ(log[1].rect.top, mem.log()[1].rect.top + 20);
    ASSERT_TRUE(log[1].state.clipped);
    ASSERT_EQ(log[1].state.clip.size(), 1u);
    // The replayed text is clipped to the copied area, 60 by 20 from (10, 20), which lies within
    // the screen's own clip of 100 by 100. Text wider than the bitmap therefore cannot spill over.
    EXPECT_EQ(CRect(log[1].state.clip[0]), CRect(10, 20, 70, 40));
    // A scaled copy brings no text.
    screen.clearLog();
    ASSERT_TRUE(screen.StretchBlt(0, 0, 30, 20, &mem, 0, 0, 60, 40, SRCCOPY));
    EXPECT_EQ(screen.log().size(), 1u);
    mem.SelectObject(CBitmap::FromHandle(static_cast<HBITMAP>(nullptr)));
}

TEST(CdcTest, GradientAndStateDrawing) {
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(10, 2, 1, 32, nullptr);
    mem.SelectObject(&bmp);
    // Colour channels have 16 bits here, so 0xFF00 is full intensity and reads back as 255.
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {10, 2, 0xFF00, 0xFF00, 0xFF00, 0}};
    // The two numbers are indexes into the vertex array, giving the upper left and lower right
    // corners.
    GRADIENT_RECT g{0, 1};
    EXPECT_TRUE(mem.GradientFill(v, 2, &g, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(mem.GetPixel(9, 1), RGB(255, 255, 255));
    // Column 5 of 10 is about halfway between 0 and 255. The bounds are wide so that the rounding
    // of the steps does not matter.
    const BYTE mid = GetRValue(mem.GetPixel(5, 0));
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 160);
    // Index 5 does not exist among the two vertices, so the fill is refused.
    GRADIENT_RECT bad{0, 5};
    EXPECT_FALSE(mem.GradientFill(v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
    // A size of zero leaves it to the call to work out the extent from the text.
    EXPECT_TRUE(mem.DrawState(CPoint(0, 0), CSize(0, 0), L"&Grey", DSS_DISABLED));
    EXPECT_EQ(mem.log().back().text, L"Grey");
    EXPECT_FALSE(mem.DrawIconEx(0, 0, nullptr, 16, 16));
}

// An owner-drawn button that draws a filled face and its caption.
class SwatchButton : public CButton {
public:
    // Holds a copy of the request, so the test can check it after the paint has returned.
    DRAWITEMSTRUCT seen{};
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        seen = *dis;
        CDC* dc = CDC::FromHandle(dis->hDC);
        // A fatal assertion returns from the function it stands in, so a failure here skips the
        // drawing but does not end the test body.
        ASSERT_NE(dc, nullptr);
        dc->FillSolidRect(&dis->rcItem, RGB(0, 128, 255));
        dc->SetTextColor(RGB(255, 255, 255));
        // DrawText takes a rectangle it may change, so it gets a copy and the request stays as it
        // was.
        RECT text = dis->rcItem;
        dc->DrawText(L"Swatch colour", -1, &text, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CENTER);
    }
};

class CdcWindowTest : public afxtest::WindowTest {};

TEST_F(CdcWindowTest, OwnerDrawnButtonPaintsIntoTheTreeLog) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP | WS_VISIBLE, 100, 100,
                                200, 100, nullptr, nullptr));
    SwatchButton button;
    ASSERT_TRUE(button.Create(L"x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 20, 60, 40),
                              &parent, 7));
    CDC dc;
    // Paints the parent and its child into one context, so the log shows both in paint order and
    // in one coordinate system.
    afx::paintWindowTree(parent.m_hWnd, dc);
    EXPECT_EQ(button.seen.CtlType, ODT_BUTTON);
    EXPECT_EQ(button.seen.CtlID, 7u);
    EXPECT_EQ(button.seen.itemAction, ODA_DRAWENTIRE);
    // The button is told its own client rectangle, starting at 0, 0. The shift to its place in the
    // parent shows up later in the recorded fill.
    EXPECT_TRUE(sameRect(button.seen.rcItem, {0, 0, 50, 20}));
    const afx::DcLog& log = dc.log();
    const afx::DcOp* fill = nullptr;
    const afx::DcOp* text = nullptr;
    for (const afx::DcOp& op : log) {
        // The colour is checked as well as the kind, because the parent's face is also recorded as
        // a solid fill.
        if (op.kind == afx::DcOpKind::kFillSolidRect && op.color == RGB(0, 128, 255)) fill = &op;
        if (op.kind == afx::DcOpKind::kText) text = &op;
    }
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(text, nullptr);
    // In the parent's coordinates, clipped to the button.
    EXPECT_TRUE(sameRect(fill->rect, {10, 20, 60, 40}));
    ASSERT_EQ(fill->state.clip.size(), 1u);
    EXPECT_TRUE(sameRect(fill->state.clip[0], {10, 20, 60, 40}));
    EXPECT_EQ(text->text, L"Swatc...");  // (50 - 18) / 6 = 5 characters
    EXPECT_EQ(text->state.textColor, RGB(255, 255, 255));
    // The parent's face is painted first.
    EXPECT_EQ(log.front().kind, afx::DcOpKind::kFillSolidRect);
    EXPECT_EQ(log.front().color, GetSysColor(COLOR_3DFACE));
}

TEST_F(CdcWindowTest, PaintOnItsOwnBecomesTheWindowLog) {
    const HWND top = afxtest::topLevel();
    const HWND b = afxtest::child(top, L"Button", 1, 0, 0, 80, 24, WS_VISIBLE, L"OK");
    SendMessageW(b, WM_PAINT, 0, 0);
    // Painting with no context supplied stores the result as the window's own log, which is read
    // back by handle.
    const afx::DcLog log = afx::windowPaintLog(b);
    ASSERT_FALSE(log.empty());
    bool caption = false;
    // The flag stays set once a text "OK" has been met, whatever is recorded after it.
    for (const afx::DcOp& op : log) caption |= op.kind == afx::DcOpKind::kText && op.text == L"OK";
    EXPECT_TRUE(caption);
    DestroyWindow(b);
    // The handle is no longer valid, so the message reaches no window and the result is 0.
    EXPECT_EQ(SendMessageW(b, WM_PAINT, 0, 0), 0);
    CPaintDC stale(b);  // a stale handle paints into nothing
    stale.FillSolidRect(0, 0, 1, 1, 0);
}

TEST_F(CdcWindowTest, InvalidWindowsPaintWhenAsked) {
    const HWND top = afxtest::topLevel();
    const HWND b = afxtest::child(top, L"Button", 1, 0, 0, 80, 24, WS_VISIBLE, L"OK");
    CWnd* button = CWnd::FromHandle(b);
    // Marks the window as needing a paint and draws nothing. UpdateWindow does the painting and
    // clears the mark.
    button->Invalidate();
    EXPECT_TRUE(afx::isInvalid(b));
    EXPECT_TRUE(afx::windowPaintLog(b).empty());  // nothing paints on its own
    button->UpdateWindow();
    EXPECT_FALSE(afx::isInvalid(b));
    // Kept as the baseline, so that the drawing below can be shown to add exactly one record.
    const std::size_t painted = afx::windowPaintLog(b).size();
    EXPECT_GT(painted, 0u);
    // Drawing through a window context adds to what the window shows.
    CDC* dc = button->GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    // GetDC and ReleaseDC form a pair, and the context is not used after its release.
    EXPECT_EQ(button->ReleaseDC(dc), 1);
    EXPECT_EQ(afx::windowPaintLog(b).size(), painted + 1);
    EXPECT_EQ(afx::windowPaintLog(b).back().color, RGB(1, 2, 3));
    // Redrawing a parent with its children paints them now.
    afx::clearPaintLogs();
    // The call names the parent, yet the child's log is checked: RDW_ALLCHILDREN extends the
    // redraw to it, and RDW_UPDATENOW paints before the call returns.
    EXPECT_TRUE(
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW));
    EXPECT_FALSE(afx::windowPaintLog(b).empty());
    DestroyWindow(b);
    // Once destroyed, the handle can be neither invalidated nor given a context.
    EXPECT_FALSE(InvalidateRect(b, nullptr, TRUE));
    EXPECT_EQ(GetDC(b), nullptr);
}

}  // namespace
