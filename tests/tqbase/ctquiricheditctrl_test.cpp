/*
 * Checks the rich edit control that shows and writes MText: plain text, character and paragraph
 * formats, colours, "<[...]>" fields and the codes themselves. Plain text enters through SetText
 * and leaves through GetText, while MText codes enter through AnalizeContext or ReadMText and
 * leave through GetContents. Between the two, the tests select characters or paragraphs and read
 * the formats the control holds. The fixture creates the parent first, then the editor on it, and
 * calls Init before any text is set. Window system and colour settings are global, so they are
 * reset around each test.
 */
#include "tqbase/ctquiricheditctrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "afx/afxwin.h"
#include "afx/cdc.h"
#include "headless/dcpng.h"
#include "headless/scriptedinput.h"
#include "headless/scriptedsession.h"
#include "wincore/clock.h"
#include "wincore/codepage.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

// A dialog-like parent that keeps what the editor told it about fields.
class FieldParent : public CWnd {
public:
    std::vector<std::wstring> fields;
    // The message carries a pointer to the sender's CString. The text is copied during the call,
    // so nothing here depends on how long that string lives.
    LRESULT OnField(WPARAM, LPARAM lParam) {
        fields.emplace_back(reinterpret_cast<CString*>(lParam)->GetString());
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// Without this entry the field message would not reach OnField, and the checks that expect no
// fields would pass without proving anything.
BEGIN_MESSAGE_MAP(FieldParent, CWnd)
ON_MESSAGE(kTqUiRichEditFieldMessage, &FieldParent::OnField)
END_MESSAGE_MAP()

constexpr UINT kEditorId = 101;

// Holds an open document, a parent window and an editor for each test. Members are destroyed in
// reverse order, so the document outlives both windows.
class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        afx::resetWindowSystem();
        zcedSetCurrentColors(nullptr);
        parent.CreateEx(0, L"AfxWnd", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 420, 260, nullptr,
                        nullptr);
        ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 410, 250),
                                  &parent, kEditorId));
        // No object, a default colour and a text height of 300 twips. The 300 is the base that
        // height factors multiply in the tests below.
        editor.Init(ZcDbObjectId(), ZcCmColor(), 300);
    }
    void TearDown() override {
        // The child window goes before its parent, and both go before the window system is reset.
        editor.DestroyWindow();
        parent.DestroyWindow();
        afx::resetWindowSystem();
        zcedSetCurrentColors(nullptr);
    }
    // The control's text as it keeps it, paragraph breaks as one character.
    std::wstring shown() {
        // GetText gives a paragraph break as two characters, but the control counts it as one in
        // its positions. After this replacement an index into the string can be passed to SetSel.
        CString text = editor.GetText();
        text.Replace(L"\r\n", L"\r");
        return text.GetString();
    }
    // Selects the single character at i, so the format is never a mix of two runs. The selection
    // stays there afterwards, which matters to a test that goes on to use it.
    CHARFORMATW formatAt(int i) {
        editor.SetSel(i, i + 1);
        CHARFORMATW cf;
        editor.GetSelectionCharFormat(cf);
        return cf;
    }
    tqheadless::ScopedDocument doc;
    FieldParent parent;
    CTqUiRichEditCtrl editor;
};

// ---- Plain text, formats, colours, fields -------------------------------------

TEST_F(RichEditTest, PlainTextKeepsBracesAndBackslashes) {
    // The text looks like RTF: an unescaped brace or "\par" would be taken as a group or a control
    // word while streaming in, and would be missing from the text that comes back.
    const CString text = L"a{b}\\c \\par {\\b x} \\\\";
    editor.SetText(text);
    EXPECT_EQ(editor.GetText(), text);
    EXPECT_EQ(shown(), std::wstring(text.GetString()));
    const CHARFORMATW cf = formatAt(0);
    EXPECT_EQ(cf.yHeight, 300);
    EXPECT_STREQ(cf.szFaceName, L"txt");
    EXPECT_EQ(cf.bCharSet, 204);
    EXPECT_EQ(cf.crTextColor, editor.byLayerMarker());
}

TEST_F(RichEditTest, TextLongerThanOneStreamBufferComesBackWhole) {
    std::wstring text;
    // Every seventh character is a brace, and of the others every eleventh is a backslash.
    // Characters that need escaping are thus spread through the text, and so are letters outside
    // ASCII.
    for (int i = 0; i < 3000; ++i) text += (i % 7 == 0) ? L'{' : (i % 11 == 0 ? L'\\' : L'ж');
    text += L"\rконец}";
    editor.SetText(text.c_str());
    std::wstring expected = text;
    expected.replace(expected.find(L'\r'), 1, L"\r\n");
    EXPECT_EQ(std::wstring(editor.GetText().GetString()), expected);
}

TEST_F(RichEditTest, EmptyControlGivesEmptyText) {
    editor.SetText(L"");
    EXPECT_TRUE(editor.GetText().IsEmpty());
}

TEST_F(RichEditTest, FaceNamesOf32CharactersAreNotApplied) {
    editor.SetText(L"abc");
    struct Case {
        std::wstring face;
        std::wstring expected;
    };
    // A face name array holds 32 characters including the closing zero, so 31 letters are the
    // longest name that fits. A name of 32 is ignored as a whole rather than cut, and the run
    // stays "txt".
    const std::wstring long32(32, L'W');
    const std::wstring fits31(31, L'W');
    for (const Case& c : {Case{long32, L"txt"}, Case{fits31, fits31}}) {
        // Sets the text anew for each case, so that the expected "txt" does not depend on the case
        // before it.
        editor.SetText(L"abc");
        editor.SetSel(0, 3);
        CTqUiRichEditCtrl::TextFormat f = editor.GetSelectionFormat();
        f.fontName = c.face.c_str();
        editor.SetSelectionFormat(f);
        EXPECT_EQ(std::wstring(formatAt(1).szFaceName), c.expected) << c.face.size();
    }
    CTqUiRichEditCtrl::TextFormat def = editor.GetDefaultFormat();
    const CString before = def.fontName;
    // The default format follows the same rule: the name of 32 leaves the former face, and a short
    // one is taken.
    def.fontName = long32.c_str();
    editor.SetDefaultFormat(def);
    EXPECT_EQ(editor.GetDefaultFormat().fontName, before);
    def.fontName = L"romans";
    editor.SetDefaultFormat(def);
    EXPECT_EQ(editor.GetDefaultFormat().fontName, CString(L"romans"));
}

TEST_F(RichEditTest, SelectionFormatReportsMixedEffects) {
    editor.SetText(L"ab");
    editor.SetSel(0, 1);
    CTqUiRichEditCtrl::TextFormat f = editor.GetSelectionFormat();
    f.bold = 1;
    editor.SetSelectionFormat(f);
    editor.SetSel(0, 2);
    const CTqUiRichEditCtrl::TextFormat mixed = editor.GetSelectionFormat();
    // An effect reads 0 for off, 1 for on and 2 for mixed. Here "a" is bold and "b" is not, while
    // italic is off in both.
    EXPECT_EQ(mixed.bold, 2);
    EXPECT_EQ(mixed.italic, 0);
    editor.SetSel(0, 1);
    EXPECT_EQ(editor.GetSelectionFormat().bold, 1);
}

TEST_F(RichEditTest, CaretInAWordBetweenTwoFieldsSelectsFromFirstOpeningToSecondClosing) {
    editor.SetText(L"<[a]> word <[b]>");
    editor.SetEventMask(ENM_SELCHANGE);
    // Position 7 lies after the "w" of "word". The first "<[" starts at 0 and the last "]>" ends
    // at 16, so the whole text is selected, and the parent gets what stands between those two
    // marks.
    editor.SetSel(7, 7);
    long start = 0, end = 0;
    editor.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 16);
    ASSERT_FALSE(parent.fields.empty());
    EXPECT_EQ(parent.fields.front(), L"a]> word <[b");
}

TEST_F(RichEditTest, CaretRightInsideAClosingMarkStillSelectsTheField) {
    editor.SetText(L"x <[name]> y");
    // The editor widens the caret to a field when told of a selection change, so the mask has to
    // be set before SetSel.
    editor.SetEventMask(ENM_SELCHANGE);
    editor.SetSel(9, 9);  // between ']' and '>'
    long start = 0, end = 0;
    editor.GetSel(start, end);
    // In "x <[name]> y" the opening mark starts at 2 and the closing one ends at 10. The caret at
    // 9 has already passed the "]", so finding the field needs more than a search for "]>" to the
    // right.
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 10);
    ASSERT_FALSE(parent.fields.empty());
    EXPECT_EQ(parent.fields.front(), L"name");
}

TEST_F(RichEditTest, FieldsAfterAParagraphBreakAreFoundAtTheirPlace) {
    editor.SetText(L"first\r<[f]> after");
    editor.SetEventMask(ENM_SELCHANGE);
    editor.SetSel(9, 9);  // inside "f]>"
    long start = 0, end = 0;
    editor.GetSel(start, end);
    // "first" takes 0 to 4 and the break takes 5, so the field runs from 6 to 11. Counting the
    // break as two characters would move both ends by one.
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
}

TEST_F(RichEditTest, TextOutsideFieldsAndLockedEditorsSelectNothingMore) {
    editor.SetText(L"<[a]> plain");
    editor.SetEventMask(ENM_SELCHANGE);
    // Position 8 is inside "plain": a field stands to its left but none to its right, so the caret
    // stays where it was put.
    editor.SetSel(8, 8);
    long start = 0, end = 0;
    editor.GetSel(start, end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 8);
    {
        // The lock sets the event mask to 0 for as long as it lives and puts the former mask back
        // at the end of the block. Meanwhile a caret placed in the field's opening mark is not
        // widened.
        CTqUiLockRichEditEvents lock(&editor);
        EXPECT_EQ(editor.GetEventMask(), 0u);
        editor.SetSel(1, 1);
        editor.GetSel(start, end);
        EXPECT_EQ(end, 1);
    }
    EXPECT_EQ(editor.GetEventMask(), ENM_SELCHANGE);
    EXPECT_TRUE(parent.fields.empty());
}

TEST_F(RichEditTest, LayerColourGivesTheByLayerMarkerWithLowBitsInverted) {
    ZcDbDatabase* db = doc.database();
    ZcDbObjectId layerId;
    {
        // The inner block ends the pointer's life and so closes the layer table before the drawing
        // is used further.
        ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForWrite);
        auto* layer = new ZcDbLayerTableRecord();
        layer->setName(L"Надписи");
        ZcCmColor c;
        c.setRGB(10, 20, 30);
        layer->setColor(c);
        ASSERT_EQ(layers->add(layerId, layer), Zcad::eOk);
        layer->close();
    }
    auto* mtext = new ZcDbMText();
    mtext->setDatabaseDefaults(db);
    mtext->setLayer(layerId);
    mtext->setContents(L"слой");
    ZcDbObjectId id;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        ASSERT_EQ(ms->appendZcDbEntity(id, mtext), Zcad::eOk);
        mtext->close();
    }
    ASSERT_EQ(editor.ReadMText(id), 1);
    // The marker is the layer's colour with the lowest bit of each part flipped: 10, 20, 30 become
    // 11, 21, 31. By block works the same way from white, FF becoming FE. The small shift lets the
    // control's plain RGB value tell "by layer" from the same colour set directly.
    EXPECT_EQ(editor.byLayerMarker(), RGB(11, 21, 31));
    EXPECT_EQ(editor.byBlockMarker(), 0xFEFEFEu);
    EXPECT_EQ(shown(), L"слой");
    EXPECT_EQ(formatAt(0).crTextColor, RGB(11, 21, 31));
    ZcCmColor byLayer;
    EXPECT_TRUE(editor.ReadAcadClr(RGB(11, 21, 31)).isByLayer());
    EXPECT_TRUE(editor.ReadAcadClr(0xFEFEFE).isByBlock());
    // A colour nobody has set counts as by layer, so it comes out as the marker.
    EXPECT_EQ(editor.MakeRGB(byLayer), RGB(11, 21, 31));
}

TEST_F(RichEditTest, AnMTextThatCannotBeOpenedLeavesTheText) {
    editor.SetText(L"kept");
    // A null id cannot be opened. The call answers 0 and must do so before it clears or replaces
    // the text.
    EXPECT_EQ(editor.ReadMText(ZcDbObjectId()), 0);
    EXPECT_EQ(shown(), L"kept");
}

TEST_F(RichEditTest, ColoursBetweenHostAndControl) {
    ZcCmColor red, seven, truecolor, byBlock;
    red.setColorIndex(1);
    seven.setColorIndex(7);
    truecolor.setRGB(12, 34, 56);
    byBlock.setByBlock();
    EXPECT_EQ(editor.AcadToRGB(red), zcedGetRGB(1));
    EXPECT_EQ(editor.AcadToRGB(seven), zcedGetRGB(7));
    EXPECT_EQ(editor.AcadToRGB(truecolor), RGB(12, 34, 56));
    // AcadToRGB gives by block as plain white, whereas MakeRGB gives the marker, which ReadAcadClr
    // can turn back into by block.
    EXPECT_EQ(editor.AcadToRGB(byBlock), 0xFFFFFFu);
    EXPECT_EQ(editor.MakeRGB(byBlock), editor.byBlockMarker());
    // An RGB value equal to a palette colour comes back as its index; one that matches neither the
    // palette nor a marker stays a true colour.
    const ZcCmColor back = editor.ReadAcadClr(zcedGetRGB(1));
    EXPECT_TRUE(back.isByACI());
    EXPECT_EQ(back.colorIndex(), 1);
    const ZcCmColor tc = editor.ReadAcadClr(RGB(12, 34, 56));
    EXPECT_TRUE(tc.isByColor());
    EXPECT_EQ(tc.red(), 12);
    EXPECT_EQ(tc.blue(), 56);
    const ZcCmColor fromRgb = editor.RGBToAcad(RGB(1, 2, 3));
    EXPECT_EQ(fromRgb.red(), 1);
    EXPECT_EQ(fromRgb.blue(), 3);
}

TEST_F(RichEditTest, BackgroundIsTheDrawingAreaOrBlack) {
    // SetUp cleared the colour settings, so the fixture's editor has black. The second editor is
    // created after the settings are in place and takes the drawing area's colour from them.
    EXPECT_EQ(afx::richEditBackground(editor), 0u);
    ZcColorSettings colors;
    colors.dwGfxModelBkColor = RGB(33, 40, 48);
    zcedSetCurrentColors(&colors);
    CTqUiRichEditCtrl second;
    ASSERT_TRUE(second.Create(WS_CHILD, CRect(0, 0, 50, 20), &parent, 102));
    EXPECT_EQ(afx::richEditBackground(second), RGB(33, 40, 48));
    second.DestroyWindow();
}

TEST_F(RichEditTest, JustificationGoesToEveryParagraph) {
    editor.SetText(L"one\rtwo");
    editor.SetTextJustification(CTqUiRichEditCtrl::kCenter, true);
    EXPECT_EQ(editor.GetTextJustification(), CTqUiRichEditCtrl::kCenter);
    // In "one\rtwo" position 0 is in the first paragraph and 5 in the second, so both are checked.
    for (int at : {0, 5}) {
        editor.SetSel(at, at);
        PARAFORMAT pf;
        editor.GetParaFormat(pf);
        EXPECT_EQ(pf.wAlignment, PFA_CENTER);
    }
}

TEST(TquiDblToStrPrecision, StripsOnlyDecimalZeros) {
    struct Case {
        double x;
        int n;
        const wchar_t* expected;
    };
    // Zeros go only after a decimal point: 100.0 with two places would be "100.00" and becomes
    // "100", but with no places the zeros of "100" are part of the number. The last case shows
    // that the value is rounded, 2.6 giving 3.
    const Case cases[] = {{1.5, 4, L"1.5"},   {2.0, 4, L"2"},     {10.0, 0, L"10"},
                          {100.0, 0, L"100"}, {100.0, 2, L"100"}, {3.14159, 2, L"3.14"},
                          {-2.5, 4, L"-2.5"}, {0.0, 4, L"0"},     {0.0001, 4, L"0.0001"},
                          {2.6, 0, L"3"}};
    for (const Case& c : cases)
        EXPECT_EQ(tquiDblToStrPrecision(c.x, c.n), CString(c.expected)) << c.x << " " << c.n;
}

// ---- MText contents ---------------------------------------------------------

TEST_F(RichEditTest, EmptyControlGivesTheFirstParagraphsIndentsOnly) {
    ASSERT_EQ(editor.AnalizeContext(L""), 1);
    // The paragraph code is written even when there is no text, so empty contents do not come back
    // as an empty string.
    EXPECT_EQ(editor.GetContents(), CString(L"\\pi0,l0;"));
}

TEST_F(RichEditTest, ColourGroupShowsTheWordRedAndWritesTheGroupBack) {
    ASSERT_EQ(editor.AnalizeContext(L"{\\C1;word} rest"), 1);
    EXPECT_EQ(shown(), L"word rest");
    // "word" takes positions 0 to 3 and " rest" 4 to 8. The colour ends with the closing brace,
    // and the text after it has the by layer marker again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(formatAt(i).crTextColor, zcedGetRGB(1)) << i;
    for (int i = 4; i < 9; ++i) EXPECT_EQ(formatAt(i).crTextColor, editor.byLayerMarker()) << i;
    EXPECT_EQ(editor.GetContents(), CString(L"\\pi0,l0;{\\C1;word} rest"));
}

TEST_F(RichEditTest, HeightFactorDoublesTheHeightWithOrWithoutX) {
    for (const wchar_t* code : {L"\\H2x;big", L"\\H2;big"}) {
        ASSERT_EQ(editor.AnalizeContext(code), 1);
        EXPECT_EQ(shown(), L"big");
        // Twice the 300 twips from Init. Both spellings mean a factor, and writing settles on the
        // one with "x".
        EXPECT_EQ(formatAt(0).yHeight, 600) << code;
        EXPECT_NE(editor.GetContents().Find(L"\\H2x;big"), -1) << code;
    }
}

TEST_F(RichEditTest, UnknownCodesStayPlainText) {
    ASSERT_EQ(editor.AnalizeContext(L"a\\S1/2;b"), 1);
    // Only the backslash is dropped; the letter, the digits and the semicolon stay as text. What
    // is written back therefore no longer holds a code.
    EXPECT_EQ(shown(), L"aS1/2;b");
    EXPECT_EQ(editor.GetContents(), CString(L"\\pi0,l0;aS1/2;b"));
}

TEST_F(RichEditTest, EscapedBackslashAndBracesReadAsLiteralsAndWriteEscaped) {
    // The contents already start with the indents the editor writes, so the result can be compared
    // with the input as it is.
    const CString contents = L"\\pi0,l0;a\\\\b\\{c\\}d";
    ASSERT_EQ(editor.AnalizeContext(contents), 1);
    EXPECT_EQ(shown(), L"a\\b{c}d");
    EXPECT_EQ(editor.GetContents(), contents);
}

TEST_F(RichEditTest, ShapeFontsTheHostFindsAreWrittenWithShxAndTheCharacterSet) {
    // A folder of its own: test runs of other build trees may share the temporary folder.
    std::string made =
        (std::filesystem::temp_directory_path() / "tq_richedit_fonts-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so the path is taken from the string
    // after the call.
    ASSERT_TRUE(mkdtemp(made.data()));
    const std::filesystem::path folder = made;
    std::ofstream(folder / "romans.shx") << "shape";
    const std::vector<std::wstring> saved = zcdbHostApplicationServices()->supportFolders();
    zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    ASSERT_EQ(editor.AnalizeContext(L"ab cd"), 1);
    editor.SetSel(0, 2);
    CTqUiRichEditCtrl::TextFormat f = editor.GetSelectionFormat();
    f.fontName = L"romans";
    editor.SetSelectionFormat(f);
    editor.SetSel(3, 5);
    // f still holds the format read from "ab"; only the face and bold are changed, so the
    // character set carries over to "cd".
    f.fontName = L"Arial";
    f.bold = 1;
    editor.SetSelectionFormat(f);
    const CString contents = editor.GetContents();
    // The support folders belong to the host, not to this test. They are restored after
    // GetContents, which needs them to find romans.shx, and before the check. A face found as a
    // shape file is written with \F and its ending, another with \f and its options.
    zcdbHostApplicationServices()->setSupportFolders(saved);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(contents, CString(L"\\pi0,l0;{\\Fromans.shx|c204;ab} {\\fArial|b1|i0|c204|p0;cd}"));
    // And back: the ending is dropped from the face.
    ASSERT_EQ(editor.AnalizeContext(contents), 1);
    EXPECT_STREQ(formatAt(0).szFaceName, L"romans");
    EXPECT_EQ(formatAt(3).dwEffects & CFE_BOLD, CFE_BOLD);
}

TEST_F(RichEditTest, FontOptionsAreReadWhereTheyStand) {
    ASSERT_EQ(editor.AnalizeContext(L"\\fTimes|b1|i0|c204|p34;x\\Fromans.shx|c0;y"), 1);
    const CHARFORMATW x = formatAt(0), y = formatAt(1);
    EXPECT_STREQ(x.szFaceName, L"Times");
    EXPECT_EQ(x.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD);
    // The number after p goes into bPitchAndFamily as it stands.
    EXPECT_EQ(x.bPitchAndFamily, 34);
    EXPECT_STREQ(y.szFaceName, L"romans");
    EXPECT_EQ(y.dwEffects & CFE_BOLD, 0u);  // \F switches bold off first
    EXPECT_EQ(y.bCharSet, 0);
}

TEST_F(RichEditTest, IndexColourAbove256LeavesTheColour) {
    ASSERT_EQ(editor.AnalizeContext(L"{\\C3;a\\C300;b}"), 1);
    EXPECT_EQ(formatAt(0).crTextColor, zcedGetRGB(3));
    // The index 300 is out of range and is skipped, so "b" goes on with the colour 3 that "a" was
    // given.
    EXPECT_EQ(formatAt(1).crTextColor, zcedGetRGB(3));
}

TEST_F(RichEditTest, TrueColourAndUnderlineRoundTrip) {
    ASSERT_EQ(editor.AnalizeContext(L"{\\c3359829;\\Lred\\l}plain"), 1);
    // The number after \c is used as the control's colour value unchanged: 3359829 is 0x334455,
    // with red 0x55 in the lowest byte.
    EXPECT_EQ(formatAt(0).crTextColor, 3359829u);
    EXPECT_EQ(formatAt(0).dwEffects & CFE_UNDERLINE, CFE_UNDERLINE);
    EXPECT_EQ(formatAt(3).dwEffects & CFE_UNDERLINE, 0u);
    const CString written = editor.GetContents();
    // Codes come back in the editor's own order, underline before colour. No \l is written,
    // because the closing brace ends the underline.
    EXPECT_EQ(written, CString(L"\\pi0,l0;{\\L\\c3359829;red}plain"));
}

TEST_F(RichEditTest, ParagraphIndentsRoundTrip) {
    const CString contents = L"\\pi1,l2;first\\P\\pi-0.5,l0.25;second";
    // The sum of i and l goes to dxStartIndent and l alone to dxOffset, so writing has to subtract
    // again to recover i. The second paragraph tries this with a negative i and with fractions.
    ASSERT_EQ(editor.AnalizeContext(contents), 1);
    EXPECT_EQ(shown(), L"first\rsecond");
    editor.SetSel(0, 0);
    PARAFORMAT pf;
    editor.GetParaFormat(pf);
    EXPECT_EQ(pf.dxStartIndent, 360);  // (1 + 2) units × 120 twips
    EXPECT_EQ(pf.dxOffset, 240);
    EXPECT_EQ(editor.GetContents(), contents);
}

TEST_F(RichEditTest, WrappedParagraphsKeepTheirOwnIndents) {
    // In an editor this narrow the first paragraph fills several lines, so line numbers and
    // paragraph numbers differ. Indents looked up by line number would give the second paragraph
    // those of the first.
    editor.MoveWindow(10, 10, 120, 200);
    const CString contents =
        L"\\pi0,l1;a long first paragraph that wraps over several lines of the narrow "
        L"editor\\P\\pi0,l3;second";
    ASSERT_EQ(editor.AnalizeContext(contents), 1);
    EXPECT_GT(editor.GetLineCount(), 3);
    // The break is one character in shown(), so the next index is where the second paragraph
    // begins.
    const int second = static_cast<int>(shown().find(L'\r')) + 1;
    editor.SetSel(second, second);
    PARAFORMAT pf;
    editor.GetParaFormat(pf);
    // Three units of 120 twips, from the paragraph's own l3 and not the l1 before it.
    EXPECT_EQ(pf.dxOffset, 360);
    EXPECT_EQ(editor.GetContents(), contents);
}

TEST_F(RichEditTest, LeftIndentOfMinusOneTwipIsRefused) {
    tqheadless::ScriptedInput in;
    // -0.0083334 × 120 is about -1.000008, which comes to -1 twip. The reading fails with 0 and
    // tells the user; the scripted input has to exist beforehand to catch that message.
    EXPECT_EQ(editor.AnalizeContext(L"\\pl-0.0083334;x"), 0);
    EXPECT_NE(in.transcript().find(L"Внутренняя ошибка при анализе контекста"), std::wstring::npos);
}

class MismatchedRuns : public CTqUiRichEditCtrl {
protected:
    // Drops the last run's format once the runs are read, so that there is one format fewer than
    // there are runs. The list must not be empty here, so the contents have to yield some text.
    void RunsRead() override { m_runFormats.pop_back(); }
};

TEST_F(RichEditTest, ARunWithoutItsFormatIsAnInternalError) {
    MismatchedRuns broken;
    ASSERT_TRUE(broken.Create(WS_CHILD, CRect(0, 0, 100, 50), &parent, 103));
    tqheadless::ScriptedInput in;
    // The contents make two runs, a red "a" and a plain "b", and only one format is left for them.
    EXPECT_EQ(broken.AnalizeContext(L"{\\C1;a}b"), 0);
    EXPECT_NE(in.transcript().find(L"Внутренняя ошибка при анализе контекста"), std::wstring::npos);
    broken.DestroyWindow();
}

TEST_F(RichEditTest, MTextIsReadWithItsHeightAndColour) {
    ZcDbDatabase* db = doc.database();
    auto* mtext = new ZcDbMText();
    mtext->setDatabaseDefaults(db);
    mtext->setTextHeight(5.0);
    mtext->setContents(L"\\pi0,l0;{\\C1;red}\\Pnext");
    ZcDbObjectId id;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        ASSERT_EQ(ms->appendZcDbEntity(id, mtext), Zcad::eOk);
        mtext->close();
    }
    ASSERT_EQ(editor.ReadMText(id), 1);
    EXPECT_EQ(shown(), L"red\rnext");
    EXPECT_NEAR(editor.GetDefaultFormat().height, 5.0, 1e-9);
    // Each paragraph is written with its own indents, so the second gains a code that the original
    // contents did not have.
    EXPECT_EQ(editor.GetContents(), CString(L"\\pi0,l0;{\\C1;red}\\P\\pi0,l0;next"));
}

TEST_F(RichEditTest, PictureShowsColouredBoldAndIndentedParagraphs) {
    // On the drawing area's black, as the host shows it without colour settings.
    CTqUiRichEditCtrl shownEditor;
    ASSERT_TRUE(shownEditor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 420, 260),
                                   &parent, 104));
    shownEditor.Init(ZcDbObjectId(), ZcCmColor(), 300);
    ASSERT_EQ(shownEditor.AnalizeContext(
                  L"\\pi0,l0;Ведомость углов поворота\\P\\pi0,l2;{\\C1;красный} и "
                  L"{\\fArial|b1|i0|c204|p0;жирный} текст\\P\\pi-1,l4;{\\H1.5x;\\C5;крупный "
                  L"синий} абзац с отступом, который переносится на следующую строку"),
              1);
    EXPECT_GT(shownEditor.GetLineCount(), 3);
    std::string error;
    const auto file = std::filesystem::current_path() / "richedit_mtext.png";
    ASSERT_TRUE(tqheadless::writeWindowPng(shownEditor, file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // Paints the window once more, so that the paint log read below holds the drawing operations
    // of the whole text.
    shownEditor.RedrawWindow();
    bool red = false, bold = false;
    for (const afx::DcOp& op : afx::windowPaintLog(shownEditor)) {
        if (op.kind != afx::DcOpKind::kText) continue;
        // Each word has to come as one text operation that carries its own colour or weight. The
        // flags gather over the log because the two words are drawn separately.
        red = red || (op.text == L"красный" && op.state.textColor == zcedGetRGB(1));
        bold = bold || (op.text == L"жирный" && op.state.font.lfWeight == FW_BOLD);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(bold);
    shownEditor.DestroyWindow();
}

}  // namespace

namespace {

// ---- Hostile contents -------------------------------------------------------

// Group braces leave the text in one pass: reading takes time in proportion
// to the contents however many groups they hold.
TEST_F(RichEditTest, ReadingManyGroupsTakesLinearTime) {
    struct Case {
        const char* what;
        std::wstring contents;
        std::wstring shown;
    };
    std::wstring pairs, open;
    for (int i = 0; i < 100000; ++i) pairs += L"{a}";
    // An open group runs to no closing brace: its text has the default format.
    open.assign(100000, L'{');
    open += L"\\C1;b";
    const Case cases[] = {{"100k pairs", pairs, std::wstring(100000, L'a')},
                          {"100k open braces", open, L"b"}};
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(editor.AnalizeContext(c.contents.c_str()), 1) << c.what;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The limit leaves ample room for a slow machine, while work that grew with the square of
        // 100000 groups would take some ten thousand million steps.
        EXPECT_LT(seconds, 20.0) << c.what;
        EXPECT_EQ(shown(), c.shown) << c.what;
    }
    // The editor still holds the last case, so these two checks rely on the open braces standing
    // at the end of the list.
    EXPECT_EQ(formatAt(0).crTextColor, editor.byLayerMarker());
    EXPECT_EQ(editor.GetContents(), CString(L"\\pi0,l0;b"));
}

// Whatever the editor writes reads back to the same text, and writing that
// again gives the same contents: odd face names, negative and one-twip
// indents, bad bytes.
TEST_F(RichEditTest, WhatTheEditorWritesReadsBackWhole) {
    const std::wstring cases[] = {
        // A face name holding a carriage return (it would read as a paragraph).
        L"\\fa\rb;text\\Pmore",
        L"{\\fArial|b1;\\P\\fodd\rname|i1;x}\\fz\r;y",
        // A negative left indent is written with its sign.
        L"\\pl-3;a\\P\\pi-2,l-1;b",
        L"\\pi-2,l-1;\\L\\P\\fx|i1|p3;c",
        // One-twip indents are written with four decimals.
        L"\\pl0.0083334;a\\P\\pi0.0083334,l0.0083334;b",
        // A height factor written back as 0.3333 of three times the height.
        wc::fromUtf8("{\\fArial|b0\xFCi0|s204|p34;\\H3,;\\Lbig\\l}\\c3359829;9;x\\\\y\\A}"),
        // Bad bytes, odd codes and nested groups.
        wc::fromUtf8("{\\f\xC3\xFF;\xFE\xC0\x80}{{\\pxy\\C1;\\H0.00001x;\xED\xA0\x80z}}\\S1/2;"),
        wc::fromUtf8("\\P\\{\\\\\t\\pi1,l2;\\fa\r\nb;\\{\\c99999999999;\\F.shx;\xF0\x9F\x98\x80"),
    };
    // What is written may differ from the case itself, since odd codes are put into the editor's
    // own form. The first writing is therefore compared with the second, and the text after one
    // reading with the text after two.
    for (const std::wstring& c : cases) {
        ASSERT_EQ(editor.AnalizeContext(c.c_str()), 1) << wc::toUtf8(c);
        const std::wstring first = shown();
        const CString written = editor.GetContents();
        ASSERT_EQ(editor.AnalizeContext(written), 1) << wc::toUtf8(written.GetString());
        EXPECT_EQ(wc::toUtf8(shown()), wc::toUtf8(first)) << wc::toUtf8(written.GetString());
        const CString again = editor.GetContents();
        EXPECT_EQ(wc::toUtf8(again.GetString()), wc::toUtf8(written.GetString())) << wc::toUtf8(c);
    }
    // A face name typed with ";" and "|" in it: the code cannot hold them.
    ASSERT_EQ(editor.AnalizeContext(L"\\pi0,l0;abc"), 1);
    editor.SetSel(1, 2);
    CTqUiRichEditCtrl::TextFormat f = editor.GetSelectionFormat();
    f.fontName = L"a;b|c";
    editor.SetSelectionFormat(f);
    const CString written = editor.GetContents();
    // A semicolon would end the font code early and "|" would start an option, so both are left
    // out of the name: "a;b|c" becomes "abc". Otherwise the rest of the name could end up in the
    // text, which has to read "abc" again.
    EXPECT_EQ(wc::toUtf8(written.GetString()), "\\pi0,l0;a{\\fabc|b0|i0|c204|p0;b}c");
    ASSERT_EQ(editor.AnalizeContext(written), 1);
    EXPECT_EQ(shown(), L"abc");
}

}  // namespace
