// The general label of a linear object: the style of a segment label
// following the element under it, the switch of its stored styles, fixing
// and releasing a station-and-offset label, erasing with the connection
// record and a locked layer, and filing.
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/drawingtesting.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstconnections.h"
#include "tqtptesting.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using Kind = TqDbGeneralLabelEntity::LabelEntityType;

// The two styles are separate objects, so comparing ids tells which of them a label has chosen.
struct ObjectLabel : tqtptest::LoadedTopoPlan {
    ZcDbObjectId tangent, curve;

    void SetUp() override {
        // The base set-up runs first because the styles are added to the drawing that db() gives.
        LoadedTopoPlan::SetUp();
        tangent = tqtest::addObject(db(), new TqDbLabelStyle());
        curve = tqtest::addObject(db(), new TqDbLabelStyle());
    }
    // A straight, an arc, a point of zero length, a straight and, when
    // closed, an arc back to the start.
    ZcDbObjectId addPolyline(bool closed) {
        auto* pl = new ZcDbPolyline();
        // The whole part of a curve parameter is the index of the segment: 0 to 1 is the straight
        // along x, 1 to 2 the arc made by the bulge 0.5 at vertex 1, 2 to 3 the point segment
        // between the equal vertices 2 and 3, and 3 to 4 the straight up to (20, 10).
        pl->addVertexAt(0, ZcGePoint2d(0, 0));
        pl->addVertexAt(1, ZcGePoint2d(10, 0), 0.5);
        pl->addVertexAt(2, ZcGePoint2d(20, 0));
        pl->addVertexAt(3, ZcGePoint2d(20, 0));
        // A bulge shapes the segment that starts at its vertex. The last vertex starts one only
        // when the polyline is closed, so parameter 4.0 is the end of the open polyline but the
        // start of the closing arc of the closed one.
        pl->addVertexAt(4, ZcGePoint2d(20, 10), 0.5);
        pl->setClosed(closed);
        return tqtest::addToModelSpace(db(), pl);
    }
    // The label is a local object that never enters the drawing; its constructor has already
    // chosen the style from the object and the parameter, and styleId() reads that choice.
    ZcDbObjectId styleAt(const ZcDbObjectId& object, double param) {
        TqDbGeneralLabelEntity label(Kind::kSegment, tangent, curve, param, object);
        return label.styleId();
    }
};

TEST_F(ObjectLabel, ASegmentLabelTakesTheStyleOfTheElementUnderIt) {
    const ZcDbObjectId open = addPolyline(false);
    const ZcDbObjectId closed = addPolyline(true);
    const ZcDbObjectId line =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 0, 0)));
    const ZcDbObjectId arc =
        tqtest::addToModelSpace(db(), new ZcDbArc(ZcGePoint3d(0, 0, 0), 5.0, 0.0, 1.0));
    struct Case {
        ZcDbObjectId object;
        double param;
        ZcDbObjectId expected;
    };
    // At a vertex the segment that starts there decides: 1.0 ends the first straight but takes the
    // curve style of the arc after it. At 4.0 the open polyline has no next segment, so its last
    // straight gives the tangent style.
    for (const Case c : {Case{line, 0.5, tangent}, Case{arc, 0.5, curve}, Case{open, 0.5, tangent},
                         Case{open, 1.5, curve}, Case{open, 4.0, tangent}, Case{closed, 4.0, curve},
                         Case{closed, 1.0, curve}}) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(styleAt(c.object, c.param), c.expected);
    }
    // A point segment keeps the style the label had: the tangent style it was made with.
    EXPECT_EQ(styleAt(open, 2.5), tangent);
}

TEST_F(ObjectLabel, ReplacingTheStyleInUseSwitchesTheActiveStyle) {
    const ZcDbObjectId open = addPolyline(false);
    const ZcDbObjectId other = tqtest::addObject(db(), new TqDbLabelStyle());
    TqDbGeneralLabelEntity label(Kind::kSegment, tangent, curve, 0.5, open);
    ASSERT_EQ(label.styleId(), tangent);
    // The curve style is replaced first, while the label stands on a straight at 0.5, so the
    // stored id changes and the active one must not. Replacing the tangent style next has to
    // change both.
    label.setStyleCurveId(other);
    EXPECT_EQ(label.styleId(), tangent) << "the curve style is not in use";
    EXPECT_EQ(label.styleCurveId(), other);
    label.setStyleTangentId(other);
    EXPECT_EQ(label.styleId(), other);
    EXPECT_EQ(label.styleTangentId(), other);
}

TEST_F(ObjectLabel, FixingAndReleasingAStationOffsetLabel) {
    const ZcDbObjectId line =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)));
    // This constructor takes a plan point instead of a kind and a parameter; the label starts as a
    // station-and-offset one with its coordinate fixed.
    TqDbGeneralLabelEntity label(tangent, ZcDbObjectId(), ZcGePoint2d(4, 3), line);
    EXPECT_EQ(label.type(), Kind::kStationOffset);
    EXPECT_TRUE(label.fixCoordinateXY());
    // Fixing a label that is fixed already succeeds and changes nothing.
    EXPECT_EQ(label.setFixCoordinateXY(true), Zcad::eOk);
    EXPECT_TRUE(label.fixCoordinateXY());
    // Releasing turns the point into a station and an offset: (4, 3) has its foot at (4, 0) on the
    // line, so the station is 4 and the offset 3 in size. The side's sign is left open by fabs.
    ASSERT_EQ(label.setFixCoordinateXY(false), Zcad::eOk);
    EXPECT_FALSE(label.fixCoordinateXY());
    EXPECT_NEAR(label.placement().station(), 4.0, 1e-9);
    EXPECT_NEAR(std::fabs(label.placement().offset()), 3.0, 1e-9);
    // Fixing again computes the coordinate from station 4 and offset 3, so the round trip has to
    // end at the starting point.
    ASSERT_EQ(label.setFixCoordinateXY(true), Zcad::eOk);
    EXPECT_EQ(label.placement().coordinate(), ZcGePoint2d(4, 3));

    // A point beyond the line's end has no station: the label stays fixed.
    TqDbGeneralLabelEntity beyond(tangent, ZcDbObjectId(), ZcGePoint2d(30, 3), line);
    // The status is eOk although nothing was released, so a caller has to ask fixCoordinateXY() to
    // learn the outcome.
    EXPECT_EQ(beyond.setFixCoordinateXY(false), Zcad::eOk);
    EXPECT_TRUE(beyond.fixCoordinateXY());

    // An object that does not open: an error, the placement kept.
    TqDbGeneralLabelEntity lost(tangent, ZcDbObjectId(), ZcGePoint2d(4, 3), ZcDbObjectId());
    EXPECT_NE(lost.setFixCoordinateXY(false), Zcad::eOk);
    EXPECT_TRUE(lost.fixCoordinateXY());
    EXPECT_EQ(lost.placement().coordinate(), ZcGePoint2d(4, 3));
}

TEST_F(ObjectLabel, ErasingTakesTheConnectionAwayUnlessTheLayerIsLocked) {
    const ZcDbObjectId line =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)));
    // The label goes into model space here because the connection record refers to it by its
    // object id.
    const ZcDbObjectId labelId = tqtest::addToModelSpace(
        db(), new TqDbGeneralLabelEntity(Kind::kPointOn, tangent, ZcDbObjectId(), 0.5, line));
    ASSERT_TRUE(
        tqstLabelAppendConnection(TqDbGeneralLabelEntity::kConnectionApp, line, labelId, nullptr));
    // The line's layer locked: the erase is refused and nothing changes.
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Заблокирован");
    {
        // Only the line is moved to the layer that gets locked, so the refusal below comes from
        // the labelled object's layer and not from one set on the label.
        ZcDbObjectPointer<ZcDbLine> open(line, ZcDb::kForWrite);
        ASSERT_EQ(open->setLayer(layer), Zcad::eOk);
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    {
        // The block above has closed the line and the layer record, so neither is still open for
        // write when the erase checks them.
        ZcDbObjectPointer<TqDbGeneralLabelEntity> label(labelId, ZcDb::kForWrite);
        EXPECT_EQ(label->erase(), Zcad::eOnLockedLayer);
        EXPECT_FALSE(label->isErased());
    }
    // A refused erase must leave the record too, or the label would live on without its connection
    // to the line.
    EXPECT_TRUE(tqstLabelIsConnectionExist(TqDbGeneralLabelEntity::kConnectionApp, line, labelId));
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(false);
    }
    {
        ZcDbObjectPointer<TqDbGeneralLabelEntity> label(labelId, ZcDb::kForWrite);
        EXPECT_EQ(label->erase(), Zcad::eOk);
    }
    EXPECT_FALSE(tqstLabelIsConnectionExist(TqDbGeneralLabelEntity::kConnectionApp, line, labelId));
}

TEST_F(ObjectLabel, FilesItsFieldsAndNamesItsKinds) {
    TqDbGeneralLabelEntity label(Kind::kSegment, tangent, curve, 0.5, ZcDbObjectId());
    label.setElevationRed(12.0);
    label.setElevationBlack(10.5);
    label.setSurfaceNameRed(L"Проект");
    // One update flag is switched off and the other left at its default, so a filer that swapped
    // or dropped them would show below.
    label.setAutoUpdateElevationBlack(false);
    // The working elevation is red minus black: 12.0 - 10.5 = 1.5, which binary doubles hold
    // exactly, so plain equality is enough.
    EXPECT_EQ(label.elevationWork(), 1.5);
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    ASSERT_EQ(label.dwgOutFields(&filer), Zcad::eOk);
    // The same filer is read back, so its position has to return to the start first.
    filer.rewind();
    TqDbGeneralLabelEntity back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.type(), Kind::kSegment);
    EXPECT_EQ(back.styleTangentId(), tangent);
    EXPECT_EQ(back.styleCurveId(), curve);
    EXPECT_EQ(back.elevationWork(), 1.5);
    EXPECT_EQ(back.surfaceNameRed(), CString(L"Проект"));
    EXPECT_TRUE(back.isAutoUpdateElevationRed());
    EXPECT_FALSE(back.isAutoUpdateElevationBlack());

    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    // Filing just the base class's part and then the number 2 puts that number where this class
    // reads its own version. The base part reads normally, so the refusal comes from the derived
    // class.
    ASSERT_EQ(label.TqDbLabel::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    TqDbGeneralLabelEntity refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Zcad::eMakeMeProxy);

    // A default label has no kind, so its type string falls back to that of the base class.
    TqDbGeneralLabelEntity none;
    EXPECT_EQ(none.type(), Kind::kNone);
    EXPECT_EQ(none.labelTypeString(), none.TqDbLabel::labelTypeString());
    EXPECT_EQ(label.labelTypeString(), CString(L"Подпись объекта - Сегмент"));
    // The label was filed with a null object id, so there is no object to name and the general
    // word is given.
    EXPECT_EQ(back.labeledObjectString(), CString(L"Объект"));
    CLSID id{};
    ASSERT_EQ(label.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xDAC1D2FFu);
}

}  // namespace
