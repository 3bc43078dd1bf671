// The topographic line: its fields, the binding of rule and line type under
// the object-enable switch, filing of every version, the listing, drawing by
// rule in plan view and plainly otherwise, and the pieces its edits make.
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "headless/recordedprimitive.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtprulelinetesting.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "support/drawingtesting.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/rx/zrxabort.h"

namespace {

using Kind3d = tqheadless::RecordedPrimitive::Kind;
using tqtptest::drawnBy;
using tqtptest::plinesOf;

// Gives each test a database with the rule "Забор": two lines at offsets 0.5 and -0.5, the first
// 0.2 wide in colour 1, with an offset request. Tests add a line bound to it and look at what is
// drawn: wide polylines when the rule is used, one plain polyline when it is not.
struct TopoLine : tqtptest::RuleLines {
    ZcDbObjectId fence;
    ZcDbObjectId fenceLinetype;

    void SetUp() override {
        // The base set-up comes first, since addRule needs the drawing it prepares.
        RuleLines::SetUp();
        fence = addRule(L"Забор", {{.offset = 0.5, .width = 0.2, .colour = 1}, {.offset = -0.5}},
                        L"TP_ЗАБОР", 0, 0.0, /*offset request*/ 1);
        fenceLinetype = linetype(L"TP_ЗАБОР");
    }
    void TearDown() override {
        // The view direction and the UCS outlive a test's own objects, so they go back to plan
        // view and the identity here, whether or not the test changed them. Otherwise the next
        // test could find its lines drawn plainly.
        resbuf rb;
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = 0.0;
        rb.resval.rpoint[1] = 0.0;
        rb.resval.rpoint[2] = 1.0;
        zcedSetVar(L"VIEWDIR", &rb);
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
        RuleLines::TearDown();
    }
    // An L of two legs of 10 in the drawing, by the fence rule.
    ZcDbObjectId addLine(TqDb3dPolylineParam* line = nullptr) {
        // Without an argument the line is bound to the fence rule. Tests that need another rule,
        // or none, pass their own line, which gets the same three vertices.
        if (!line) line = new TqDb3dPolylineParam(fence);
        line->addVertexAt(0, ZcGePoint3d(0, 0, 1));
        line->addVertexAt(1, ZcGePoint3d(10, 0, 2));
        line->addVertexAt(2, ZcGePoint3d(10, 10, 3));
        return tqtest::addToModelSpace(db(), line);
    }
    void setViewDir(const ZcGeVector3d& direction) {
        resbuf rb;
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = direction.x;
        rb.resval.rpoint[1] = direction.y;
        rb.resval.rpoint[2] = direction.z;
        // A failed ASSERT leaves just this helper and not the test that called it, but the test is
        // still marked as failed.
        ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
    }
    std::vector<tqheadless::RecordedPrimitive> drawn(const ZcDbObjectId& id) {
        // Opens the line for reading until the return. A test that has it open for writing must
        // close it first, which is why several tests put their edits in an inner block.
        ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForRead);
        EXPECT_EQ(line.openStatus(), Zcad::eOk);
        return drawnBy(line.object());
    }
    static std::size_t plainCount(const std::vector<tqheadless::RecordedPrimitive>& all) {
        std::size_t n = 0;
        // Counts the plain polylines alone; the wide ones a rule draws are found by plinesOf. A
        // fallback drawing therefore shows as no plines and a plain count of 1.
        for (const auto& p : all) n += p.kind == Kind3d::kPolyline ? 1 : 0;
        return n;
    }
};

// Defaults come first, then for each setter a good value followed by a bad one, so a refusal can
// be told from a reset to the default.
TEST_F(TopoLine, StartsFromTheDrawingsLineViewAndRefusesBadValues) {
    TqDb3dPolylineParam line;
    EXPECT_EQ(line.getGraphView(), 1);
    EXPECT_EQ(line.getUserWidth(), 0.0);
    EXPECT_EQ(line.getJustification(), kTqTpJustifyDefault);
    EXPECT_EQ(line.normal(), ZcGeVector3d::kZAxis);
    EXPECT_EQ(line.typeString(), CString(L"Тополиния"));
    EXPECT_EQ(static_cast<int>(line.entityType()), 504);
    CLSID id{};
    ASSERT_EQ(line.subGetClassID(&id), Zcad::eOk);
    // The first and the last part of the identifier are compared, not the whole of it.
    EXPECT_EQ(id.Data1, 0xAA4B3306u);
    EXPECT_EQ(id.Data4[7], 0x5A);

    ASSERT_EQ(line.setJustification(kTqTpJustifyCenter), Zcad::eOk);
    // One past the accepted range is refused with an error, and the centre justification set
    // before stays. A negative width is also dropped, but without a status.
    EXPECT_EQ(line.setJustification(static_cast<TqTpJustify>(4)), Zcad::eInvalidInput);
    EXPECT_EQ(line.getJustification(), kTqTpJustifyCenter);
    line.setUserWidth(2.0);
    line.setUserWidth(-1.0);
    EXPECT_EQ(line.getUserWidth(), 2.0);
    // A zero vector has no direction and cannot serve as a normal.
    EXPECT_EQ(line.setNormal(ZcGeVector3d(0, 0, 0)), Zcad::eInvalidInput);
    EXPECT_EQ(line.normal(), ZcGeVector3d::kZAxis);
    // After 257 the view still reads 1, which is also the low byte of 257.
    line.setGraphView(257);
    EXPECT_EQ(line.getGraphView(), 1);
}

// With the object-enable switch off both forms of setLinetype refuse and change nothing, while
// setRuleId still stores the rule. Rule and line type can thus differ in this state.
TEST_F(TopoLine, WithTheSwitchOffTheLineTypeStaysAndTheRuleIsStoredOnly) {
    const ZcDbObjectId id = addLine(new TqDb3dPolylineParam());
    ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    const ZcDbObjectId before = line->linetypeId();
    EXPECT_EQ(line->setLinetype(fenceLinetype), Zcad::eNotApplicable);
    EXPECT_EQ(line->setLinetype(L"TP_ЗАБОР"), Zcad::eNotApplicable);
    EXPECT_EQ(line->linetypeId(), before);
    EXPECT_TRUE(line->getRuleId().isNull());
    line->setRuleId(fence);
    EXPECT_EQ(line->getRuleId(), fence);
    EXPECT_EQ(line->linetypeId(), before);
}

// The tie works in both directions: setting the rule brings its line type, and setting a line type
// finds the rule that goes with it or clears the rule when there is none.
TEST_F(TopoLine, WithTheSwitchOnRuleAndLineTypeFollowEachOther) {
    // The switch belongs to the application and not to the line, so it is turned off again at the
    // end of the test.
    app()->setObjectEnable(1);
    const ZcDbObjectId id = addLine(new TqDb3dPolylineParam());
    {
        // The block closes the line before it is drawn, as drawn opens it anew for reading.
        ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        line->setRuleId(fence);
        EXPECT_EQ(line->linetypeId(), fenceLinetype);
        EXPECT_EQ(line->getRuleId(), fence);
        // A line type no rule stands for unbinds the rule.
        ASSERT_EQ(line->setLinetype(db()->continuousLinetype()), Zcad::eOk);
        EXPECT_TRUE(line->getRuleId().isNull());
    }
    // With the rule gone the line falls back to one plain polyline; once the line type brings the
    // rule back, the two rule lines are drawn again.
    EXPECT_TRUE(plinesOf(drawn(id)).empty());
    EXPECT_EQ(plainCount(drawn(id)), 1u);
    {
        ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForWrite);
        ASSERT_EQ(line->setLinetype(L"TP_ЗАБОР"), Zcad::eOk);
        EXPECT_EQ(line->getRuleId(), fence);
    }
    EXPECT_EQ(plinesOf(drawn(id)).size(), 2u);
    app()->setObjectEnable(0);
}

// Each line of the rule becomes one wide polyline of its own, and the plain polyline is left out.
TEST_F(TopoLine, DrawsEachRuleLineInPlanAsAWidePolylineInItsColour) {
    const ZcDbObjectId id = addLine();
    const auto all = drawn(id);
    const auto plines = plinesOf(all);
    ASSERT_EQ(plines.size(), 2u);
    EXPECT_EQ(plainCount(all), 0u);
    // Offset request with no width asked: the two lines span 1.
    ASSERT_EQ(plines[0].points.size(), 3u);
    // The first leg runs along +X, so a positive offset lies to its left, at y = 0.5. The vertex
    // has z = 1, yet the drawn point has z = 0: the rule is drawn flat in plan.
    EXPECT_NEAR(plines[0].points[0].y, 0.5, 1e-9);
    EXPECT_NEAR(plines[0].points[0].z, 0.0, 1e-9);
    EXPECT_NEAR(plines[0].plineWidth, 0.2, 1e-9);
    EXPECT_EQ(plines[0].traits.colorIndex, 1);
    EXPECT_NEAR(plines[1].points[0].y, -0.5, 1e-9);
}

// Drawing by rule needs the view direction and the UCS's Z axis to agree with the line's normal;
// otherwise the line itself is drawn, once and plainly.
TEST_F(TopoLine, ATiltedViewOrAUcsOffTheNormalDrawsPlainly) {
    const ZcDbObjectId id = addLine();
    setViewDir(ZcGeVector3d(1, -1, 1));
    EXPECT_TRUE(plinesOf(drawn(id)).empty());
    EXPECT_EQ(plainCount(drawn(id)), 1u);
    // The view is put right first, so that what follows depends on the UCS alone.
    setViewDir(ZcGeVector3d::kZAxis);
    // A turn about X tilts the UCS's Z axis away from the normal and ends the drawing by rule. The
    // same turn about Z leaves that axis where it was, so the rule is used.
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kXAxis)), Zcad::eOk);
    EXPECT_TRUE(plinesOf(drawn(id)).empty());
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kZAxis)), Zcad::eOk);
    EXPECT_EQ(plinesOf(drawn(id)).size(), 2u);
}

TEST_F(TopoLine, MorePiecesThanTheDrawingAllowsDrawPlainly) {
    // The pattern is a dash of 1 followed by a gap of 1, the gap being given as a negative length.
    // On the 20 units of the line that makes 20 / 2 = 10 dashes.
    const ZcDbObjectId dashes =
        addRule(L"Пунктир", {{.elements = {CTpDataRuleSign(1.0, CTpDataRuleSign::kDash),
                                           CTpDataRuleSign(-1.0, CTpDataRuleSign::kDash)}}});
    const ZcDbObjectId id = addLine(new TqDb3dPolylineParam(dashes));
    EXPECT_EQ(plinesOf(drawn(id)).size(), 10u);
    TqTcObDataCache::tagPolylineParamOptions options;
    // The options are read before one is changed, so the others are written back as they were.
    app()->dataCache()->getOptionsPolylineParam(options);
    // A limit of 10 already sends this line of ten dashes to the plain drawing.
    options.nCountSubObj = 10;
    app()->dataCache()->setOptionsPolylineParam(options);
    EXPECT_TRUE(plinesOf(drawn(id)).empty());
    EXPECT_EQ(plainCount(drawn(id)), 1u);
}

TEST_F(TopoLine, ALineWithoutARuleTakesTheOneItsLineTypeStandsFor) {
    auto* line = new TqDb3dPolylineParam();
    const ZcDbObjectId id = addLine(line);
    {
        ZcDbObjectPointer<TqDb3dPolylineParam> open(id, ZcDb::kForWrite);
        // The qualified call goes past the line's own setLinetype, which would refuse while the
        // switch is off. The line then has the fence's line type but no rule.
        ASSERT_EQ(open->ZcDbEntity::setLinetype(fenceLinetype), Zcad::eOk);
    }
    // Drawing finds the rule through the line type, so two wide polylines appear though nobody set
    // a rule, and getRuleId then answers with it.
    EXPECT_EQ(plinesOf(drawn(id)).size(), 2u);
    ZcDbObjectPointer<TqDb3dPolylineParam> open(id, ZcDb::kForRead);
    EXPECT_EQ(open->getRuleId(), fence);
}

// The base record of a line, then the given own fields of an older version.
template <class Fields>
void writeOld(ZcDbDwgFiler& filer, std::uint32_t version, Fields fields) {
    // The base part is written by the real base class, so just the fields after the version number
    // have to be put together by hand.
    TqDb3dPolyline base;
    base.addVertexAt(0, ZcGePoint3d(0, 0, 0));
    base.addVertexAt(1, ZcGePoint3d(5, 0, 0));
    ASSERT_EQ(base.TqDb3dPolyline::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(version);
    // The caller's function writes the version's own fields; it must use the same filer, since the
    // rewind that follows makes the record ready to read.
    fields();
    filer.rewind();
}

// Flag bit 1 says that a width was filed. In version 2 the justification byte goes with the width,
// from version 3 on it is there in any case. Hence version 2 with flag 0 has no byte and reads as
// 2, and the other cases read the filed 3.
TEST_F(TopoLine, OlderVersionsReadTheJustificationAsTheyFiledIt) {
    struct Case {
        std::uint32_t version;
        std::int32_t flag;
        int justification;
    };
    for (const Case c : {Case{2, 0, 2}, Case{2, 1, 3}, Case{3, 0, 3}, Case{4, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.flag);
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
        writeOld(filer, c.version, [&] {
            filer.writeHardPointerId(fence);
            filer.writeUInt8(3);
            ZcGeDwgIO::outFields(&filer, ZcGeVector3d(0, 1, 0));
            filer.writeInt32(c.flag);
            // The reader must make the same two choices in the same order; a byte too many or too
            // few would spoil the fields after it.
            if (c.flag & 1) filer.writeDouble(7.5);
            if ((c.flag & 1) || c.version >= 3) filer.writeUInt8(3);
        });
        TqDb3dPolylineParam line;
        // The line read into already has a justification, so the read does not start from a fresh
        // object.
        ASSERT_EQ(line.setJustification(kTqTpJustifyCenter), Zcad::eOk);
        ASSERT_EQ(line.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(line.getJustification(), c.justification);
        EXPECT_EQ(line.getUserWidth(), (c.flag & 1) ? 7.5 : 0.0);
        EXPECT_EQ(line.getRuleId(), fence);
        EXPECT_EQ(line.getGraphView(), 3);
        EXPECT_EQ(line.normal(), ZcGeVector3d(0, 1, 0));
        EXPECT_EQ(line.numVerts(), 2u);
    }
    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    // Version 5 is above the 4 this class files. The reader answers eMakeMeProxy straight after
    // the version number, so no fields need to follow it.
    writeOld(newer, 5, [] {});
    TqDb3dPolylineParam line;
    EXPECT_EQ(line.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

// Whether the width is filed depends on the rule view: it is, if the view asks for an offset or
// cannot be found, so that nothing is lost with a missing rule. It is not, if the view is there
// and asks for none.
TEST_F(TopoLine, TheWidthTravelsWithTheRuleViewOrWhenTheRuleIsLost) {
    struct Case {
        bool withRule;
        int view;
        double width;
    };
    // View 1 asks for an offset; view 2 does not exist.
    for (const Case c : {Case{true, 1, 3.0}, Case{false, 1, 3.0}, Case{true, 2, 3.0}}) {
        SCOPED_TRACE(testing::Message() << c.withRule << " " << c.view);
        TqDb3dPolylineParam line(c.withRule ? fence : ZcDbObjectId());
        line.addVertexAt(0, ZcGePoint3d(0, 0, 0));
        line.addVertexAt(1, ZcGePoint3d(5, 0, 0));
        line.setGraphView(c.view);
        line.setUserWidth(c.width);
        ASSERT_EQ(line.setJustification(kTqTpJustifyRight), Zcad::eOk);
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
        ASSERT_EQ(line.dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        TqDb3dPolylineParam back;
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(back.getUserWidth(), c.width);
        EXPECT_EQ(back.getJustification(), kTqTpJustifyRight);
    }
    // A view without offset request files no width.
    const ZcDbObjectId plain = addRule(L"Без ширины", {{.offset = 0.0}});
    TqDb3dPolylineParam line(plain);
    line.addVertexAt(0, ZcGePoint3d(0, 0, 0));
    line.addVertexAt(1, ZcGePoint3d(5, 0, 0));
    line.setUserWidth(4.0);
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    ASSERT_EQ(line.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDb3dPolylineParam back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.getUserWidth(), 0.0);
}

// The rule, width and justification go through DWG alone; in DXF the class writes its subclass
// marker and the version number 4.
TEST_F(TopoLine, DxfCarriesTheVersionOnly) {
    TqDb3dPolylineParam line(fence);
    ZcDbDxfFiler out(ZcDb::kFileFiler, db());
    ASSERT_EQ(line.dxfOutFields(&out), Zcad::eOk);
    out.rewind();
    ZcDbDxfFiler::Item item;
    // Without this flag the test would pass if the marker never turned up, because the checks
    // inside the loop would not run.
    bool seen = false;
    while (out.readItem(item) == Zcad::eOk)
        if (item.code == 100 && item.text == L"TqDb3dPolylineParam") {
            ASSERT_EQ(out.readItem(item), Zcad::eOk);
            EXPECT_EQ(item.code, 70);
            EXPECT_EQ(item.integer, 4);
            seen = true;
            // A further read must fail, which shows the version to be the last group of the
            // output.
            EXPECT_NE(out.readItem(item), Zcad::eOk) << "nothing follows the version";
        }
    EXPECT_TRUE(seen);

    ZcDbDxfFiler bad(ZcDb::kFileFiler, db());
    // A record made by hand: right up to the class's marker, then the version under group code 71
    // where 70 is expected.
    ZcDbEntity().ZcDbEntity::dxfOutFields(&bad);
    bad.writeString(100, L"TqDb3dPolyline");
    bad.writeInt16(70, 1);
    bad.writeString(100, L"TqDb3dPolylineParam");
    bad.writeInt16(71, 4);
    bad.rewind();
    TqDb3dPolylineParam back;
    // The outcome is read from the filer, which keeps the error status and the message.
    back.dxfInFields(&bad);
    EXPECT_EQ(static_cast<int>(bad.filerStatus()), 50);
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected group code 70 (version #)");
}

TEST_F(TopoLine, ListsNormalRuleViewWidthAndJustification) {
    // The number of decimals comes from the drawing's setting; fixing it at 2 makes the expected
    // "1.25" and "0.00" certain.
    ASSERT_EQ(db()->setLuprec(2), Zcad::eOk);
    TqDb3dPolylineParam line(fence);
    line.addVertexAt(0, ZcGePoint3d(0, 0, 0));
    line.addVertexAt(1, ZcGePoint3d(5, 0, 0));
    line.setUserWidth(1.25);
    ASSERT_EQ(line.setJustification(kTqTpJustifyRight), Zcad::eOk);
    const std::wstring text = tqtptest::printedBy([&] { line.list(); });
    EXPECT_NE(text.find(L"\nПараметры тополинии:\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"        Нормаль:  X= 0.00          Y= 0.00          Z= 1.00        "),
              std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"        Правило:  Забор"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"            Тип:  1"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"         Ширина:  1.25"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"   Выравнивание:  справо"), std::wstring::npos) << text;

    // A line without a rule lists it as undefined and leaves out the type row.
    TqDb3dPolylineParam lost;
    const std::wstring unknown = tqtptest::printedBy([&] { lost.list(); });
    EXPECT_NE(unknown.find(L"        Правило:  неопределено"), std::wstring::npos) << unknown;
    EXPECT_EQ(unknown.find(L"Тип:"), std::wstring::npos);
}

// Splitting and exploding differ: split pieces stay rule lines with the rule, view, width and
// justification of the whole, while exploded pieces are of another class with the continuous line
// type.
TEST_F(TopoLine, SplitPiecesAreRuleLinesAndExplodedPiecesArePlain) {
    // Needed for setRuleId to set the line type as well, which the pieces are then compared with.
    app()->setObjectEnable(1);
    TqDb3dPolylineParam line;
    line.addVertexAt(0, ZcGePoint3d(0, 0, 0));
    line.addVertexAt(1, ZcGePoint3d(10, 0, 0));
    line.addVertexAt(2, ZcGePoint3d(10, 10, 0));
    line.setRuleId(fence);
    line.setUserWidth(2.0);
    line.setGraphView(3);
    ASSERT_EQ(line.setJustification(kTqTpJustifyLeft), Zcad::eOk);
    ASSERT_EQ(line.setNormal(ZcGeVector3d(0, 0, -1)), Zcad::eOk);
    ZcDbVoidPtrArray pieces;
    // Parameter 1.0 is the middle vertex, so the two pieces are the two legs.
    ASSERT_EQ(line.getSplitCurves(ZcGeDoubleArray{1.0}, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (void* p : pieces) {
        // The pieces are handed over to the caller; each is deleted at the end of its round, even
        // if an ASSERT leaves the test there.
        std::unique_ptr<ZcDbEntity> piece(static_cast<ZcDbEntity*>(p));
        const TqDb3dPolylineParam* part = TqDb3dPolylineParam::cast(piece.get());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getRuleId(), fence);
        EXPECT_EQ(part->getGraphView(), 3);
        EXPECT_EQ(part->getUserWidth(), 2.0);
        EXPECT_EQ(part->getJustification(), kTqTpJustifyLeft);
        // The normal is the one field not carried over: the line has -Z, the pieces have +Z.
        EXPECT_EQ(part->normal(), ZcGeVector3d::kZAxis);
        EXPECT_EQ(part->linetypeId(), fenceLinetype);
    }
    ZcDbVoidPtrArray exploded;
    ASSERT_EQ(line.explode(exploded), Zcad::eOk);
    ASSERT_FALSE(exploded.isEmpty());
    for (void* p : exploded) {
        std::unique_ptr<ZcDbEntity> piece(static_cast<ZcDbEntity*>(p));
        EXPECT_EQ(TqDb3dPolylineParam::cast(piece.get()), nullptr);
        EXPECT_EQ(piece->linetypeId(), db()->continuousLinetype());
    }
    app()->setObjectEnable(0);
}

// A clone takes the vertices together with the rule fields, while copyFrom an object of another
// class is refused before it changes the target.
TEST_F(TopoLine, CopiesCarryTheRuleFieldsAndAnotherClassIsRefused) {
    TqDb3dPolylineParam line(fence);
    line.addVertexAt(0, ZcGePoint3d(0, 0, 0));
    line.addVertexAt(1, ZcGePoint3d(10, 0, 0));
    line.setUserWidth(2.0);
    ASSERT_EQ(line.setNormal(ZcGeVector3d(0, 1, 0)), Zcad::eOk);
    std::unique_ptr<TqDb3dPolylineParam> copy(TqDb3dPolylineParam::cast(line.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRuleId(), fence);
    EXPECT_EQ(copy->getUserWidth(), 2.0);
    EXPECT_EQ(copy->normal(), ZcGeVector3d(0, 1, 0));
    EXPECT_EQ(copy->numVerts(), 2u);

    // The log is shared by the whole program, so it is emptied first; the last entry is then sure
    // to come from the copyFrom below.
    zrx::clearAbortLog();
    ZcDbLine other;
    EXPECT_EQ(copy->copyFrom(&other), Zcad::eInvalidInput);
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    // The width shows that the refused copy left the line as it was.
    EXPECT_EQ(copy->getUserWidth(), 2.0);
}

TEST_F(TopoLine, TheModelsArePlanAndSampledPolylines) {
    TqDb3dPolylineParam line(fence);
    ZcDbVoidPtrArray models;
    // With no vertices there is nothing to model, and the call says so by returning false.
    EXPECT_FALSE(line.model2d(models));
    line.addVertexAt(0, ZcGePoint3d(0, 0, 1));
    line.addVertexAt(1, ZcGePoint3d(10, 0, 2));
    ASSERT_TRUE(line.model2d(models));
    ASSERT_EQ(models.length(), 1);
    // The model belongs to the caller. It is taken into a unique_ptr before the array is used
    // again, or its pointer would be lost.
    std::unique_ptr<ZcDbEntity> plan(static_cast<ZcDbEntity*>(models[0]));
    EXPECT_NE(ZcDbPolyline::cast(plan.get()), nullptr);
    // The array still holds the first model's pointer when it is passed in; a length of 1
    // afterwards shows that the call replaces the contents and does not append.
    ASSERT_TRUE(line.model3d(models));
    ASSERT_EQ(models.length(), 1);
    std::unique_ptr<ZcDbEntity> sampled(static_cast<ZcDbEntity*>(models[0]));
    EXPECT_NE(ZcDb3dPolyline::cast(sampled.get()), nullptr);
}

}  // namespace
