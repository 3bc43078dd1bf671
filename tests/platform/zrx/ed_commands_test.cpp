/*
 * Runs the boundary command, temporary vectors and multiline text frames against a headless
 * document. The boundary tests fill the current space through small helpers, send a scripted
 * command, and read the outcome as the area of the newest entity. That works because a new
 * boundary is appended behind the existing ids. A ScopedDocument has to be alive before its
 * database is used, and entities are closed before a command runs over them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "headless/scriptedsession.h"
#include "zrx/db.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

// Appends the entity to the current space and closes both it and the space record, so callers go
// on with the returned id and not with the pointer they passed in.
ZcDbObjectId addToModel(ZcDbDatabase* db, ZcDbEntity* e) {
    ZcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(zcdbOpenObject(ms, db->currentSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId id;
    EXPECT_EQ(ms->appendZcDbEntity(id, e), Zcad::eOk);
    e->close();
    ms->close();
    return id;
}

void addSquare(ZcDbDatabase* db, double x0, double y0, double side) {
    auto* p = new ZcDbPolyline();
    p->addVertexAt(0, ZcGePoint2d(x0, y0));
    p->addVertexAt(1, ZcGePoint2d(x0 + side, y0));
    p->addVertexAt(2, ZcGePoint2d(x0 + side, y0 + side));
    p->addVertexAt(3, ZcGePoint2d(x0, y0 + side));
    // Closing supplies the fourth side, so the first corner isn't repeated as a fifth vertex.
    p->setClosed(true);
    addToModel(db, p);
}

std::vector<ZcDbObjectId> modelIds(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->currentSpaceId(), ZcDb::kForRead);
    return ms.object()->entityIds();
}

double lastPolylineArea(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbPolyline> p(modelIds(db).back(), ZcDb::kForRead);
    EXPECT_EQ(p.openStatus(), Zcad::eOk);
    // Returning 0 keeps a failed open from being dereferenced, and the caller's area check then
    // fails as well.
    if (p.openStatus() != Zcad::eOk) return 0;
    EXPECT_TRUE(p.object()->isClosed());
    double area = 0;
    p.object()->getArea(area);
    // The absolute value makes the result independent of the direction in which the boundary was
    // traced.
    return std::fabs(area);
}

TEST(BoundaryCommand, ThePickedRegionIsTheSmallestAroundThePoint) {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db = doc.database();
    addSquare(db, 0, 0, 10);
    addSquare(db, 2, 2, 3);
    // A line hanging into the outer square bounds nothing.
    addToModel(db, new ZcDbLine(ZcGePoint3d(10, 5, 0), ZcGePoint3d(7, 5, 0)));
    // The point (3,3) lies in the small square, 3 by 3, so area 9 is expected. The point (8,8)
    // lies only in the large one, and its boundary has the full area 100, not 91: the inner square
    // isn't subtracted.
    const ads_point inner = {3, 3, 0}, between = {8, 8, 0};
    std::size_t count = modelIds(db).size();
    ASSERT_EQ(zcedCommandS(RTSTR, L"_-BOUNDARY", RTPOINT, inner, RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(modelIds(db).size(), count + 1);
    EXPECT_NEAR(lastPolylineArea(db), 9, 1e-9);
    count = modelIds(db).size();
    // The inner square's copy is now also there; between the squares the outer one bounds.
    ASSERT_EQ(zcedCommandS(RTSTR, L"_-BOUNDARY", RTPOINT, between, RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(modelIds(db).size(), count + 1);
    EXPECT_NEAR(lastPolylineArea(db), 100, 1e-9);
}

TEST(BoundaryCommand, ABoundarySetLimitsTheCurves) {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db = doc.database();
    addSquare(db, 0, 0, 10);
    // Two lines that cut the square into quarters, only one of them selected.
    const ZcDbObjectId across =
        addToModel(db, new ZcDbLine(ZcGePoint3d(-1, 5, 0), ZcGePoint3d(11, 5, 0)));
    addToModel(db, new ZcDbLine(ZcGePoint3d(5, -1, 0), ZcGePoint3d(5, 11, 0)));
    ads_name set = {0, 0}, name;
    zcdbGetAdsName(name, modelIds(db).front());
    // With a null set the first call creates the selection and stores its name in set; the second
    // call then adds to that same selection.
    ASSERT_EQ(zcedSSAdd(name, nullptr, set), RTNORM);
    zcdbGetAdsName(name, across);
    ASSERT_EQ(zcedSSAdd(name, set, set), RTNORM);
    const ads_point pick = {2, 2, 0};
    // The selected curves are the square and the horizontal line, so the pick at (2,2) falls in
    // the lower half, 10 by 5, area 50. The vertical line is left out of the set and must not cut
    // that half.
    ASSERT_EQ(zcedCommandS(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR,
                           L"_B", RTSTR, L"_N", RTPICKS, set, RTSTR, L"", RTSTR, L"", RTPOINT, pick,
                           RTSTR, L"", RTNONE),
              RTNORM);
    zcedSSFree(set);
    EXPECT_NEAR(lastPolylineArea(db), 50, 1e-9);
    // Unselected, the set is everything: a quarter.
    ASSERT_EQ(zcedCommandS(RTSTR, L"_-BOUNDARY", RTPOINT, pick, RTSTR, L"", RTNONE), RTNORM);
    EXPECT_NEAR(lastPolylineArea(db), 25, 1e-9);
    // A selection without its end, and an unknown command, fail.
    EXPECT_EQ(zcedCommandS(RTSTR, L"-BOUNDARY", RTSTR, L"_A", RTSTR, L"_B", RTSTR, L"_N", RTNONE),
              RTERROR);
    EXPECT_EQ(zcedCommandS(RTSTR, L"NOTACOMMAND", RTNONE), RTERROR);
}

TEST(TemporaryVectors, GoneAtTheNextRedrawOfTheDrawing) {
    tqheadless::ScopedDocument doc;
    // The command line object is reached through a global accessor, so vectors left by earlier
    // work are dropped before counting.
    zcedCommandLine().dropTemporaryVectors();
    const ads_point a = {0, 0, 0}, b = {3, 4, 0};
    ASSERT_EQ(zcedGrDraw(a, b, 2, 1), RTNORM);
    ASSERT_EQ(zcedCommandLine().temporaryVectors().size(), 1u);
    // This refers into the list itself and mustn't be read after the redraw below that empties it.
    const auto& v = zcedCommandLine().temporaryVectors()[0];
    EXPECT_EQ(v.colour, 2);
    EXPECT_TRUE(v.highlighted);
    EXPECT_NEAR(v.from.distanceTo(v.to), 5, 1e-12);
    zcedRedraw(nullptr, 3);  // highlighting everything draws nothing away
    EXPECT_EQ(zcedCommandLine().temporaryVectors().size(), 1u);
    zcedRedraw(nullptr, 1);
    EXPECT_TRUE(zcedCommandLine().temporaryVectors().empty());
}

TEST(MTextBoundingPoints, TheAttachmentPlacesTheFrame) {
    struct Case {
        ZcDbMText::AttachmentPoint attachment;
        double fx, fy;  // where the location lies in the frame, 0 to 1
    };
    const Case cases[] = {{ZcDbMText::kTopLeft, 0, 1},
                          {ZcDbMText::kMiddleCenter, 0.5, 0.5},
                          {ZcDbMText::kBottomRight, 1, 0},
                          {ZcDbMText::kTopRight, 1, 1}};
    for (const Case& c : cases) {
        ZcDbMText m;
        // The \P breaks the paragraph, which makes two lines, ABC and D.
        m.setContents(L"{ABC}\\PD");
        m.setTextHeight(3);
        m.setWidth(20);
        m.setLocation(ZcGePoint3d(100, 50, 0));
        m.setAttachment(c.attachment);
        ZcGePoint3dArray pts;
        m.getBoundingPoints(pts);
        ASSERT_EQ(pts.length(), 4);
        // One text height plus one line step of 5/3 of the height: 3 + 5 = 8.
        const double h = 3 + 3 * 5.0 / 3.0;
        EXPECT_TRUE(pts[1].isEqualTo(pts[0] + ZcGeVector3d(0, h, 0)));
        EXPECT_TRUE(pts[2].isEqualTo(pts[1] + ZcGeVector3d(20, 0, 0)));
        EXPECT_TRUE(pts[3].isEqualTo(pts[0] + ZcGeVector3d(20, 0, 0)));
        // Walks from the lower left corner by the attachment's fractions and must arrive at the
        // location. For kTopLeft that is 0 across and 8 up, so the frame starts at (100, 42).
        const ZcGePoint3d at = pts[0] + ZcGeVector3d(20 * c.fx, h * c.fy, 0);
        EXPECT_TRUE(at.isEqualTo(ZcGePoint3d(100, 50, 0))) << c.attachment;
    }
    // Without a reference width the longest line sets it.
    ZcDbMText m;
    m.setContents(L"A\\PAAAA");
    m.setTextHeight(1);
    ZcGePoint3dArray pts;
    m.getBoundingPoints(pts);
    ZcGiTextStyle metric;
    metric.setTextSize(1);
    // Points 0 and 3 are the two lower corners, so their distance is the frame's width. It must
    // equal the extents of the second line, the longer one.
    EXPECT_NEAR(pts[0].distanceTo(pts[3]), metric.extents(L"AAAA").x, 1e-12);
}

}  // namespace
