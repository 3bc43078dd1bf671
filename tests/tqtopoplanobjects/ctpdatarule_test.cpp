// Filing of the rule payloads: DWG and DXF round trips, the records' layout,
// and readers that stop at the first fault.
#include <gtest/gtest.h>

#include <limits>

#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtptesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using tqtptest::expectSameRule;
using tqtptest::sampleRule;

// A handle-like id: the payload files ids as they are.
ZcDbObjectId someId() {
    return ZcDbObjectId().setFromOldId(0x2a);
}

// The payload filers read lines by the version of the rule object last read;
// outside a rule object's read they take the current layout.
struct RuleFiling : ::testing::Test {
    // The version is a static shared by the whole process, so it is set before a test and put back
    // afterwards; otherwise a test that lowers it would change how later ones read.
    void SetUp() override { TqDbRule::kFilerVersionNumber = TqDbRule::kCurrentVersionNumber; }
    void TearDown() override {
        TqDbRule::kFilerVersionNumber = std::numeric_limits<std::uint32_t>::max();
    }
};

TEST_F(RuleFiling, ARuleRoundTripsThroughDwgWithEveryPart) {
    const CTpDataRule rule = sampleRule(someId());
    ZcDbDwgFiler filer;
    tqtptest::writeDwg(rule, filer);
    CTpDataRule back;
    CTpDataRuleView* stale = new CTpDataRuleView();
    // Plants a view that the filed rule does not have, so that a reader which merely added views
    // would be caught.
    back.SetView(9, stale);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Reaching the end shows that the reader took exactly as much as the writer produced.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.GetView(9), nullptr) << "reading replaces what the rule held";
    expectSameRule(rule, back);
    EXPECT_EQ(back.GetView(1)->GetLine(0)->GetSubObject(3)->GetID(), someId());
}

TEST_F(RuleFiling, TheDwgRecordsAreLaidOutAsTabled) {
    CTpDataRule rule;
    rule.SetName(L"R");
    CTpDataRuleView* view = new CTpDataRuleView();
    CTpDataRuleSign* dash = new CTpDataRuleSign(1.0, 1);
    CTpDataRuleSign* point = new CTpDataRuleSign(L"S", 1.0, 0.0, 0.0, 0.0, 1);
    view->GetLine(0)->AddSubObject(dash);
    view->GetLine(0)->AddSubObject(point);
    rule.SetView(1, view);
    // A round trip would still pass if writer and reader changed together. Recording the item
    // types pins the layout itself, on which existing drawings depend.
    ZcDbRecordingFiler filer;
    ASSERT_EQ(rule.dwgOutFields(&filer), Zcad::eOk);
    EXPECT_EQ(filer.itemNames(),
              L"String Int16 "                      // name, views
              L"Int16 Int8 Double Int16 "           // view, flags, border, lines
              L"Double Double Double Int32 Int16 "  // offset, width, indent, colour, signs
              L"Int16 Double "                      // dash
              L"Int16 String Double Double Double Double Bool HardPointerId");
}

TEST_F(RuleFiling, ViewFlagsTravelAsBitsOfOneByte) {
    struct Case {
        int plinegen, offsetRequest;
        std::uint8_t bits;
    };
    // plinegen is worth 1 and offsetRequest 2, so both together give 3.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 3}}) {
        CTpDataRuleView view;
        view.SetPlinegen(c.plinegen);
        view.SetOffsetRequest(c.offsetRequest);
        ZcDbDwgFiler filer;
        tqtptest::writeDwg(view, filer);
        std::int16_t number = -1;
        // Starts at a value outside 0 to 3, so a read that delivers nothing cannot pass as a
        // match.
        std::uint8_t bits = 0xff;
        // The view number stands before the flags and has to be read to get to them.
        filer.readInt16(&number);
        filer.readUInt8(&bits);
        EXPECT_EQ(bits, c.bits);
        // The same bytes are then read from the start by the view's own reader.
        filer.rewind();
        CTpDataRuleView back;
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(back.GetPlinegen(), c.plinegen);
        EXPECT_EQ(back.GetOffsetRequest(), c.offsetRequest);
    }
}

TEST_F(RuleFiling, ARuleRoundTripsThroughDxfWithoutColours) {
    const CTpDataRule rule = sampleRule(someId());
    ZcDbDxfFiler filer;
    tqtptest::writeDxf(rule, filer);
    CTpDataRule back;
    ASSERT_EQ(back.dxfInFields(&filer), Zcad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSameRule(rule, back, false);
    // The colour does not travel in DXF, so the lines come back with 0.
    for (int v = 0; v < back.GetCountView(); ++v)
        for (int l = 0; l < back.GetViewByIndex(v)->GetCountLine(); ++l)
            EXPECT_EQ(back.GetViewByIndex(v)->GetLine(l)->GetColorIndex(), 0);
}

TEST_F(RuleFiling, TheDxfLineGivesOffsetIndentWidthInThatOrder) {
    CTpDataRuleLine line;
    // Three different values make a swap visible. DWG files offset, width, indent, while DXF gives
    // 1, 3, 2, with the indent before the width.
    line.SetOffset(1.0);
    line.SetWidth(2.0);
    line.SetIndent(3.0);
    line.SetColorIndex(7);
    ZcDbDxfFiler filer;
    tqtptest::writeDxf(line, filer);
    const auto& items = filer.items();
    // Three reals and the sign count make four groups; the colour 7 set above gets none.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].real, 1.0);
    EXPECT_EQ(items[1].real, 3.0);
    EXPECT_EQ(items[2].real, 2.0);
    EXPECT_EQ(items[3].code, 70);
    EXPECT_EQ(items[3].integer, 0);
}

TEST_F(RuleFiling, TheDxfViewGroupsCarryNumberFlagsBorderAndLines) {
    CTpDataRuleView view;
    view.SetView(12);
    view.SetOffsetRequest(1);
    view.SetPlinegen(0);
    ZcDbDxfFiler filer;
    tqtptest::writeDxf(view, filer);
    const auto& items = filer.items();
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].code, 280);
    EXPECT_EQ(items[0].integer, 12);
    EXPECT_EQ(items[1].code, 90);
    // offsetRequest alone is set, so the flags are 2, the same bits as in the DWG byte.
    EXPECT_EQ(items[1].integer, 2);
    EXPECT_EQ(items[2].code, 40);
    EXPECT_EQ(items[3].code, 70);
    // No line was added; the 1 is the line a new view starts with.
    EXPECT_EQ(items[3].integer, 1);
}

TEST_F(RuleFiling, DxfRefusesARuleWhoseViewsDoNotFitEightBits) {
    CTpDataRule many;
    // The numbers 0 to 255 fit eight bits one by one, but the count of 256 does not.
    for (int i = 0; i < 256; ++i) {
        CTpDataRuleView* view = new CTpDataRuleView();
        many.SetView(i, view);
    }
    CTpDataRule high;
    CTpDataRuleView* view = new CTpDataRuleView();
    // The opposite case: a single view, whose number 256 is one too high.
    high.SetView(256, view);
    for (const CTpDataRule* rule : {&many, &high}) {
        ZcDbDxfFiler filer;
        EXPECT_EQ(rule->dxfOutFields(&filer), Zcad::eInvalidInput);
        // The limits must be checked before the first group goes out, or a refused rule would
        // leave a partial record behind.
        EXPECT_TRUE(filer.items().empty()) << "nothing of the rule is written";
    }
    // 255 views of numbers up to 255 still travel.
    CTpDataRule most;
    // Numbering from 1 puts both the count and the highest number at the limit of 255.
    for (int i = 1; i <= 255; ++i) {
        CTpDataRuleView* one = new CTpDataRuleView();
        most.SetView(i, one);
    }
    ZcDbDxfFiler filer;
    tqtptest::writeDxf(most, filer);
    CTpDataRule back;
    ASSERT_EQ(back.dxfInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.GetCountView(), 255);
    EXPECT_NE(back.GetView(255), nullptr);
}

// The DXF groups of a point sign with the group at `at` given another code.
std::vector<ZcDbDxfFiler::Item> pointSignGroups(int at, int code) {
    // The sign gives eight groups: type at 0, name at 1, four reals at 2 to 5, grip at 6 and id at
    // 7. A negative position leaves the codes as written.
    CTpDataRuleSign sign(L"Знак", 1.0, 0.0, 0.0, 0.0, 1);
    ZcDbDxfFiler filer;
    sign.dxfOutFields(&filer);
    std::vector<ZcDbDxfFiler::Item> items = filer.items();
    if (at >= 0) items[static_cast<std::size_t>(at)].code = code;
    return items;
}

// A line holding one dash and then a sign record of these groups.
CTpDataRuleLine lineReadFrom(const std::vector<ZcDbDxfFiler::Item>& signGroups, ZcDbDxfFiler& filer,
                             Zcad::ErrorStatus& status) {
    CTpDataRuleLine line;
    CTpDataRuleSign* dash = new CTpDataRuleSign(2.0, 1);
    line.AddSubObject(dash);
    CTpDataRuleSign* spare = new CTpDataRuleSign(3.0, 1);
    // The spare makes the line file a sign count of 2. Once its groups are swapped for the given
    // ones, the reader still expects a second sign and takes them as that sign.
    line.AddSubObject(spare);
    ZcDbDxfFiler out;
    line.dxfOutFields(&out);
    std::vector<ZcDbDxfFiler::Item> items = out.items();
    // A dash files two groups, its type and its length.
    items.resize(items.size() - 2);  // the spare's groups
    items.insert(items.end(), signGroups.begin(), signGroups.end());
    filer.setItems(items);
    CTpDataRuleLine back;
    // The filer belongs to the caller, who can then look at its error message and at the groups
    // left unread.
    status = back.dxfInFields(&filer);
    return back;
}

TEST_F(RuleFiling, DxfSignReadersNameTheGroupTheyExpected) {
    struct Case {
        int at, code;
        const wchar_t* message;
    };
    // The message names the code the reader wanted, not the one it met: position 3 is changed to
    // 41 and the message asks for 40.
    const Case cases[] = {
        {0, 71, L"\nError: expected group code 70"},
        {1, 2, L"\nError: expected group code 1"},
        {3, 41, L"\nError: expected group code 40"},
        {6, 71, L"\nError: expected group code 70"},  // the grip
        {7, 330, L"\nError: expected group code 340"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ZcDbDxfFiler filer;
        Zcad::ErrorStatus status = Zcad::eOk;
        const CTpDataRuleLine back = lineReadFrom(pointSignGroups(c.at, c.code), filer, status);
        EXPECT_EQ(status, 50);
        EXPECT_EQ(filer.errorMessage(), c.message);
        ASSERT_EQ(back.GetCountSubObject(), 1) << "the signs read before the fault stay";
        // Length 2.0 marks the dash that was filed ahead of the faulty record.
        EXPECT_EQ(back.GetSubObject(0)->GetLength(), 2.0);
        // The unexpected group was pushed back.
        ZcDbDxfFiler::Item next;
        ASSERT_EQ(filer.readItem(next), Zcad::eOk);
        EXPECT_EQ(next.code, c.code);
    }
}

TEST_F(RuleFiling, DxfSignsOfTypesOtherThanOneToThreeFailNamingMinus9999) {
    // 0 and 4 lie just outside the range 1 to 3, and -1 checks a negative type.
    for (int type : {0, 4, -1}) {
        std::vector<ZcDbDxfFiler::Item> groups(1);
        groups[0].code = 70;
        groups[0].integer = type;
        ZcDbDxfFiler filer;
        Zcad::ErrorStatus status = Zcad::eOk;
        const CTpDataRuleLine back = lineReadFrom(groups, filer, status);
        EXPECT_EQ(status, 50) << type;
        // The group code 70 is right and its value is wrong, so there is no proper code to name
        // and -9999 stands in the message.
        EXPECT_EQ(filer.errorMessage(), L"\nError: expected group code -9999") << type;
        EXPECT_EQ(back.GetCountSubObject(), 1);
    }
}

TEST_F(RuleFiling, ADxfRecordThatEndsEarlyFailsInsteadOfPassingAsWhole) {
    const CTpDataRule rule = sampleRule();
    ZcDbDxfFiler whole;
    tqtptest::writeDxf(rule, whole);
    // Cuts after the first group, after the fifth, and just before the last one. The last cut
    // matters most, as nearly the whole rule has been read by then.
    for (std::size_t keep : {std::size_t{1}, std::size_t{5}, whole.items().size() - 1}) {
        std::vector<ZcDbDxfFiler::Item> items = whole.items();
        items.resize(keep);
        ZcDbDxfFiler filer;
        filer.setItems(items);
        CTpDataRule back;
        EXPECT_EQ(back.dxfInFields(&filer), 50) << keep;
    }
}

TEST_F(RuleFiling, ADwgRuleWhoseViewFailsKeepsTheViewsBeforeIt) {
    const CTpDataRule rule = sampleRule();
    ZcDbDwgFiler whole;
    tqtptest::writeDwg(rule, whole);
    std::vector<std::uint8_t> bytes = whole.bytes();
    bytes.resize(bytes.size() - 4);  // the second view's last sign is cut
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    CTpDataRule back;
    EXPECT_NE(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.GetCountView(), 1);
    EXPECT_NE(back.GetView(1), nullptr);
    // The sample's views are numbered 1 and 3. The view that failed is not kept half read, so a
    // caller has to go by the status to know that the rule is incomplete.
    EXPECT_EQ(back.GetView(3), nullptr);
}

TEST_F(RuleFiling, LinesOfRuleObjectsBeforeVersionFiveHaveNoColour) {
    CTpDataRuleLine line;
    line.SetOffset(1.0);
    line.SetWidth(2.0);
    line.SetIndent(3.0);
    // Set beforehand, so the 0 expected below shows that the reader clears the colour and does not
    // just leave it alone.
    line.SetColorIndex(9);
    ZcDbDwgFiler filer;
    // Writes an old line by hand: offset, width, indent and a sign count of 0, with no colour
    // between indent and count.
    filer.writeDouble(1.0);
    filer.writeDouble(2.0);
    filer.writeDouble(3.0);
    filer.writeInt16(0);
    filer.rewind();
    // Must be set before the read, since the reader picks the layout by it. In the current layout
    // it would look for a four-byte colour where two bytes of sign count are left.
    TqDbRule::kFilerVersionNumber = 4;
    ASSERT_EQ(line.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(line.GetColorIndex(), 0);
    EXPECT_EQ(line.GetIndent(), 3.0);
}

}  // namespace
