// The 2D topographic line: its fields, the filing of every version with
// width and justification only where the rule asks for them, its DXF, the
// listing, and drawing and explosion by rule.
#include "tqtopoplanobjects/tqdbpolylineparam.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/drawingtesting.h"
#include "tqtprulelinetesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

namespace {

using tqtptest::drawnBy;
using tqtptest::plinesOf;

// Checks a polyline that is drawn, filed and listed by a rule found through its id. Setup builds
// two rules for all tests: wide, whose view carries an offset request, and narrow, which has none.
// That request decides whether user width and justification are filed, so many tests switch the
// line between the two rules or give it a null id. Records of other versions are written by hand
// on top of a plain ZcDbPolyline, because the line's own fields follow those of the polyline.
struct PlanLine : tqtptest::RuleLines {
    ZcDbObjectId wide, narrow;

    void SetUp() override {
        // The base setup must run first, as addRule relies on what it prepares.
        RuleLines::SetUp();
        // This rule has two lines, one on each side of the axis, which is why drawing and
        // exploding give two pieces further down.
        wide = addRule(L"Канава", {{.offset = 1.0, .width = 0.1}, {.offset = -1.0}}, L"", 0, 0.0,
                       /*offset request*/ 1);
        narrow = addRule(L"Тропа", {{.offset = 0.0}});
    }
    static void shape(TqDbPolylineParam& line) {
        // Two legs of 10 with a right angle, left open: three vertices and two segments. The
        // counts expected in the tests come from this shape.
        line.addVertexAt(0, ZcGePoint2d(0, 0));
        line.addVertexAt(1, ZcGePoint2d(10, 0));
        line.addVertexAt(2, ZcGePoint2d(10, 10));
    }
    // Written and read back by the DWG filer.
    void roundTrip(const TqDbPolylineParam& line, TqDbPolylineParam& back) {
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
        // ASSERT macros return from the function they stand in and need it to be void, so the line
        // read back is an argument and not a result.
        ASSERT_EQ(line.dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    }
};

TEST_F(PlanLine, KeepsItsFieldsWithinTheirLimits) {
    TqDbPolylineParam line;
    EXPECT_EQ(line.getGraphView(), 1);
    ZcDbObjectId id = wide;
    line.setRuleId(id);
    EXPECT_EQ(line.getRuleId(), wide);
    ASSERT_EQ(line.setJustification(kTqTpJustifyLeft), Zcad::eOk);
    // The value 4 lies outside the range and is refused with an error, and the earlier setting
    // stays.
    EXPECT_EQ(line.setJustification(static_cast<TqTpJustify>(4)), Zcad::eInvalidInput);
    EXPECT_EQ(line.getJustification(), kTqTpJustifyLeft);
    line.setUserWidth(3.0);
    // A negative width is dropped without an error, since the setter returns nothing to check. The
    // 3.0 stays.
    line.setUserWidth(-1.0);
    EXPECT_EQ(line.getUserWidth(), 3.0);
    // The view is kept in one byte: 0x102 loses its high part and becomes 2.
    line.setGraphView(0x102);
    EXPECT_EQ(line.getGraphView(), 2);
}

TEST_F(PlanLine, GivesItsPointsAndCurveInWorldCoordinates) {
    TqDbPolylineParam line;
    shape(line);
    line.setElevation(4.0);
    ZcGePoint3dArray points;
    ZcGeDoubleArray bulges;
    ASSERT_EQ(line.GetData(points, bulges), Zcad::eOk);
    EXPECT_EQ(points.length(), 3);
    // There is one bulge for each segment and not for each vertex, so an open line of three points
    // has two.
    EXPECT_EQ(bulges.length(), 2);
    EXPECT_EQ(points[2], ZcGePoint3d(10, 10, 4));
    line.setClosed(true);
    // The arrays are emptied so that the counts below belong to this call alone.
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    ASSERT_EQ(line.GetData(points, bulges), Zcad::eOk);
    // Closing adds a segment: three vertices give four points and three bulges, and the composite
    // curve below has three parts.
    EXPECT_EQ(points.length(), 4);
    EXPECT_EQ(bulges.length(), 3);
    ZcGeCompositeCurve3d curve;
    ASSERT_EQ(line.GetData(curve), Zcad::eOk);
    EXPECT_EQ(curve.numCurves(), 3);
    TqDbPolylineParam single;
    single.addVertexAt(0, ZcGePoint2d(0, 0));
    // One vertex makes no segment, so there is no curve to give.
    EXPECT_EQ(single.GetData(curve), Zcad::eInvalidInput);
}

TEST_F(PlanLine, WidthAndJustificationAreFiledOnlyWhereTheViewAsksForThem) {
    TqDbPolylineParam line;
    shape(line);
    ZcDbObjectId id = narrow;
    line.setRuleId(id);
    line.setUserWidth(2.0);
    ASSERT_EQ(line.setJustification(kTqTpJustifyRight), Zcad::eOk);
    TqDbPolylineParam back;
    // The target gets a justification that differs from both the default and the filed line's. If
    // the field were read after all, Right would replace Center.
    ASSERT_EQ(back.setJustification(kTqTpJustifyCenter), Zcad::eOk);
    roundTrip(line, back);
    EXPECT_EQ(back.getRuleId(), narrow);
    EXPECT_EQ(back.getJustification(), kTqTpJustifyCenter) << "not filed, left as it was";
    EXPECT_EQ(back.getUserWidth(), 0.0);
    EXPECT_EQ(back.numVerts(), 3u);

    // Only the rule changes; the width of 2.0 and the justification are still on the line. With
    // the offset request in the rule's view they are now filed.
    id = wide;
    line.setRuleId(id);
    TqDbPolylineParam wideBack;
    roundTrip(line, wideBack);
    EXPECT_EQ(wideBack.getJustification(), kTqTpJustifyRight);
    EXPECT_EQ(wideBack.getUserWidth(), 2.0);

    // A lost rule cannot say; what was set is kept.
    id = ZcDbObjectId();
    line.setRuleId(id);
    TqDbPolylineParam lostBack;
    roundTrip(line, lostBack);
    EXPECT_EQ(lostBack.getJustification(), kTqTpJustifyRight);
    EXPECT_EQ(lostBack.getUserWidth(), 2.0);
}

TEST_F(PlanLine, OlderVersionsReadWhatTheyHold) {
    struct Case {
        std::uint16_t version;
        bool full;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.version);
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
        // A plain polyline writes the part that all versions share, and the version with its
        // fields is added by hand after it.
        ZcDbPolyline base;
        base.addVertexAt(0, ZcGePoint2d(0, 0));
        base.addVertexAt(1, ZcGePoint2d(1, 0));
        ASSERT_EQ(base.dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt16(c.version);
        // Version 0 ends with the version number, version 2 adds the rule and the view, and
        // versions 4 and 5 go on with the remaining fields, among them the width of 6.0.
        if (c.version > 0) {
            filer.writeHardPointerId(wide);
            filer.writeUInt8(2);
        }
        if (c.full) {
            filer.writeInt32(1);
            filer.writeDouble(6.0);
            filer.writeUInt8(3);
        }
        filer.rewind();
        TqDbPolylineParam line;
        // A preset width tells "not in the record" from "read as zero": versions 0 and 2 must
        // leave the 1.0 alone.
        line.setUserWidth(1.0);
        ASSERT_EQ(line.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(line.getRuleId(), c.version > 0 ? wide : ZcDbObjectId());
        EXPECT_EQ(line.getUserWidth(), c.full ? 6.0 : 1.0);
        EXPECT_EQ(line.getJustification(), c.full ? kTqTpJustifyRight : kTqTpJustifyDefault);
    }
    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    ZcDbPolyline().dwgOutFields(&newer);
    // The version after the newest known one, with no fields behind it: the read must stop at the
    // number and hand the object over as a proxy.
    newer.writeUInt16(6);
    newer.rewind();
    TqDbPolylineParam line;
    EXPECT_EQ(line.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

TEST_F(PlanLine, DxfRoundTripsAndNamesAMissingGroup) {
    TqDbPolylineParam line;
    shape(line);
    // The bulge sits on the second segment, so a loss or a shift by one vertex in the DXF would
    // show.
    line.setBulgeAt(1, 0.5);
    ZcDbObjectId id = wide;
    line.setRuleId(id);
    line.setGraphView(1);
    line.setUserWidth(2.5);
    ASSERT_EQ(line.setJustification(kTqTpJustifyCenter), Zcad::eOk);
    ZcDbDxfFiler out(ZcDb::kFileFiler, db());
    ASSERT_EQ(line.dxfOutFields(&out), Zcad::eOk);
    out.rewind();
    TqDbPolylineParam back;
    ASSERT_EQ(back.dxfInFields(&out), Zcad::eOk) << out.errorMessage();
    EXPECT_EQ(back.getRuleId(), wide);
    EXPECT_EQ(back.getUserWidth(), 2.5);
    EXPECT_EQ(back.getJustification(), kTqTpJustifyCenter);
    ASSERT_EQ(back.numVerts(), 3u);
    double bulge = 0.0;
    back.getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.5);

    // 330, the name, and then a vertex where the view should stand.
    ZcDbDxfFiler bad(ZcDb::kFileFiler, db());
    ZcDbPolyline().dxfOutFields(&bad);
    bad.writeString(100, L"TqDbPolylineParam");
    bad.writeInt16(70, 5);
    bad.writeObjectId(330, wide);
    bad.writeString(2, L"Канава");
    bad.writePoint2d(10, ZcGePoint2d(0, 0));
    bad.rewind();
    TqDbPolylineParam broken;
    broken.dxfInFields(&bad);
    // The outcome is read from the filer, which keeps both the status and the message that names
    // the group it was waiting for.
    EXPECT_EQ(static_cast<int>(bad.filerStatus()), 50);
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 170");

    // A line whose rule was lost writes no rule groups and reads back.
    TqDbPolylineParam lost;
    shape(lost);
    ZcDbDxfFiler lostOut(ZcDb::kFileFiler, db());
    ASSERT_EQ(lost.dxfOutFields(&lostOut), Zcad::eOk);
    lostOut.rewind();
    TqDbPolylineParam lostBack;
    EXPECT_EQ(lostBack.dxfInFields(&lostOut), Zcad::eOk) << lostOut.errorMessage();
    EXPECT_EQ(lostBack.numVerts(), 3u);
}

TEST_F(PlanLine, ListsRuleWidthInTheDrawingsPrecisionAndView) {
    // The precision belongs to the drawing: with two decimals the width of 1.5 must be listed as
    // 1.50.
    ASSERT_EQ(db()->setLuprec(2), Zcad::eOk);
    TqDbPolylineParam line;
    shape(line);
    ZcDbObjectId id = wide;
    line.setRuleId(id);
    line.setUserWidth(1.5);
    const std::wstring text = tqtptest::printedBy([&] { line.list(); });
    EXPECT_NE(text.find(L"\n\tRule name:\tКанава"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\n\tWidth: \t\t1.50"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\n\tRule type:\t1"), std::wstring::npos) << text;
    id = ZcDbObjectId();
    line.setRuleId(id);
    const std::wstring unknown = tqtptest::printedBy([&] { line.list(); });
    EXPECT_NE(unknown.find(L"\n\tRule name:\tunknown"), std::wstring::npos) << unknown;
    // Without a rule the width is left out of the listing, although 1.5 is still set on the line.
    EXPECT_EQ(unknown.find(L"Width"), std::wstring::npos);
}

TEST_F(PlanLine, DrawsAndExplodesByItsRuleAndPlainlyWithoutOne) {
    auto* line = new TqDbPolylineParam();
    shape(*line);
    ZcDbObjectId id = wide;
    line->setRuleId(id);
    tqtest::addToModelSpace(db(), line);
    // The line now belongs to the drawing, so it is opened again by its id for reading and not
    // used through the raw pointer.
    ZcDbObjectPointer<TqDbPolylineParam> open(line->objectId(), ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    const auto plines = plinesOf(drawnBy(open.object()));
    ASSERT_EQ(plines.size(), 2u);
    // The first stroke belongs to the rule line with width 0.1. On the first leg, which runs along
    // X, it lies 0.5 to the left of the axis.
    EXPECT_NEAR(plines[0].points[0].y, 0.5, 1e-9);
    EXPECT_NEAR(plines[0].plineWidth, 0.1, 1e-9);
    // While dragging the strokes have no width.
    EXPECT_NEAR(plinesOf(drawnBy(open.object(), true))[0].plineWidth, 0.0, 1e-9);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(open->explode(pieces), Zcad::eOk);
    EXPECT_EQ(pieces.length(), 2);
    // The pieces from explode belong to the caller and are in no drawing, so they are deleted
    // here.
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
    open.close();

    TqDbPolylineParam lost;
    shape(lost);
    const auto plain = plinesOf(drawnBy(&lost));
    // Without a rule the line is drawn once with its own three vertices.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].points.size(), 3u);
    ZcDbVoidPtrArray none;
    // Exploding without a rule succeeds but yields no pieces, so a caller cannot take eOk to mean
    // that there are some.
    ASSERT_EQ(lost.explode(none), Zcad::eOk);
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
