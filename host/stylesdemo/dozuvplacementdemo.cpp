/*
 * Draws two test pictures into model space and writes their figures to the run's report. The first
 * registers converters that turn stations, offsets and elevations into drawing points, builds a
 * polyline and three framed views, then asks one placement of each kind for its location and
 * direction through the curve's object id. The converters have to be in place before the first
 * location is asked for and come out when the function returns. The second draws texts along a
 * polyline held in memory, takes the recorded entities from the draw object and owns them until
 * model space accepts them.
 */
#include "dozuvplacementdemo.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqstyles/tqstdrawcurvedtext.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"

namespace {

// The three views beside the polyline: lower-left corner, size and scales.
struct PlacementDemoView {
    ZcGePoint2d origin;
    double width;
    double height;
    // Drawing units per unit of station or offset; the vertical scale does the same for elevation.
    double horizontalScale;
    // The elevation that falls on the frame's bottom edge; a lower one is drawn below the frame.
    double baseElevation;
    double verticalScale;
};
// At these scales the 60 by 30 frame spans stations 0 to 120 and elevations 100 to 110. Values
// beyond that are not clipped and land outside the frame.
constexpr PlacementDemoView kProfileView = {ZcGePoint2d(100, 0), 60, 30, 0.5, 100, 3};
constexpr PlacementDemoView kSectionView = {ZcGePoint2d(100, 40), 60, 30, 2, 100, 3};
constexpr PlacementDemoView kGeologyView = {ZcGePoint2d(100, 80), 60, 30, 0.5, 90, 1.5};

// Scales the two axes separately; centre is a shift in drawing units and is not scaled. Station 20
// at elevation 107 in the profile view gives x = 100 + 0 + 20 * 0.5 = 110 and y = 0 + (107 - 100)
// * 3 = 21.
ZcGePoint2d placementDemoInView(const PlacementDemoView& view, double along, double elevation,
                                double centre) {
    return ZcGePoint2d(view.origin.x + centre + along * view.horizontalScale,
                       view.origin.y + (elevation - view.baseElevation) * view.verticalScale);
}

// Stand-ins of the object modules' converters: station and offset along the
// polyline (the alignment's kinds 3, 5 and 8 and the network's 15), and the
// three views (6 and 9, 7 and 10, 11).
bool placementDemoAlignment(ZcDbEntity* entity, TqStPlacement& placement, ZcGePoint2d& point,
                            int toLocation) {
    auto* polyline = ZcDbPolyline::cast(entity);
    if (!polyline) return false;
    switch (placement.placementType()) {
        case TqSt::kPlacementStationOffset: {
            // Copies are passed because the conversion takes both by reference and writes them
            // when it goes from point to station.
            double station = placement.station(), offset = placement.offset();
            if (toLocation)
                return tqgeConvertCurveStationOffset(polyline, station, offset, point, true);
            if (!tqgeConvertCurveStationOffset(polyline, station, offset, point, false))
                return false;
            // The placement changes only after the conversion has succeeded, so a refused point
            // leaves it as it was.
            placement.setStation(station);
            placement.setOffset(offset);
            return true;
        }
        case TqSt::kPlacementElement:
        case TqSt::kPlacementNetworkCase: {
            ZcGePoint3d at;
            // A polyline's parameter is whole at the vertices, so index plus fraction picks a
            // point within one segment. Element 1 with 0.5 gives 1.5, the middle of the quarter
            // circle, near (64.142, 5.858).
            if (polyline->getPointAtParam(placement.elementIndex() + placement.elementParam(),
                                          at) != Zcad::eOk)
                return false;
            point.set(at.x, at.y);
            return true;
        }
        case TqSt::kPlacementPIIndex: {
            // The straights' crossing of the quarter circle's tangents.
            if (placement.vertexIndex() != 1) return false;
            // A constant tied to the polyline that dozuvPlacementsDemo builds, whose straights run
            // along y = 0 and x = 70. Changing those vertices means changing this point.
            point.set(70, 0);
            return true;
        }
        default:
            return false;
    }
}

bool placementDemoViews(ZcDbEntity*, TqStPlacement& placement, ZcGePoint2d& point, int toLocation) {
    // The views convert only from placement to point; the way back is refused.
    if (!toLocation) return false;
    switch (placement.placementType()) {
        case TqSt::kPlacementStationElevation:
        case TqSt::kPlacementGradeSE:
            point =
                placementDemoInView(kProfileView, placement.station(), placement.elevation(), 0);
            return true;
        case TqSt::kPlacementOffsetElevation:
        case TqSt::kPlacementGradeOE:
            // Half the width puts offset 0 on the frame's centre line. Offset -6 at elevation 103
            // gives x = 100 + 30 - 12 = 118 and y = 40 + 9 = 49.
            point = placementDemoInView(kSectionView, placement.offset(), placement.elevation(),
                                        kSectionView.width / 2);
            return true;
        case TqSt::kPlacementGeologySE:
            point =
                placementDemoInView(kGeologyView, placement.station(), placement.elevation(), 0);
            return true;
        default:
            return false;
    }
}

// Indexed by the kind number that placementDemoOfKind() takes, so the two have to keep the same
// order.
const wchar_t* const kPlacementDemoNames[16] = {
    L"distance",   L"parameter",      L"vertex index",      L"plan element",
    L"coordinate", L"station-offset", L"station-elevation", L"offset-elevation",
    L"PI index",   L"grade S-E",      L"grade O-E",         L"geology S-E",
    L"3D point",   L"two points",     L"curve S-O",         L"network run",
};

// Makes a new placement that the caller owns. Any number outside 0 to 14 gives the network run.
TqStPlacement* placementDemoOfKind(int kind) {
    switch (kind) {
        case 0:
            return TqStPlacement::newDistance(30);
        case 1:
            return TqStPlacement::newParam(0.5);
        case 2:
            return TqStPlacement::newVertexIndex(2);
        case 3:
            return TqStPlacement::newElement(1, 0.5);
        case 4:
            return TqStPlacement::newCoordinate(ZcGePoint2d(20, 40));
        case 5:
            return TqStPlacement::newStationOffset(20, 8);
        case 6:
            return TqStPlacement::newStationElevation(20, 107);
        case 7:
            return TqStPlacement::newOffsetElevation(-6, 103);
        case 8:
            return TqStPlacement::newPIIndex(1);
        case 9:
            return TqStPlacement::newGradeSE(ZcGePoint2d(10, 101), ZcGePoint2d(100, 106), 0.6);
        case 10:
            return TqStPlacement::newGradeOE(ZcGePoint2d(2, 104), ZcGePoint2d(12, 101), 0.5);
        case 11:
            return TqStPlacement::newGeologySE(40, 96);
        case 12:
            return TqStPlacement::newPoint(ZcGePoint3d(35, 55, 112.5));
        case 13:
            return TqStPlacement::newTwoPoints(ZcGePoint3d(0, 30, 100), ZcGePoint3d(30, 50, 110),
                                               0.25);
        case 14:
            return TqStPlacement::newCurveSO(60, -6, ZcGePoint2d(0, 0));
        default:
            return TqStPlacement::newNetworkCase(2, 0.75);
    }
}

// Takes ownership of the entity either way: model space keeps it, or it is deleted here when
// opening or appending fails. The caller must not touch the pointer afterwards, so colours and
// vertices are set before the call.
bool placementDemoAppend(ZcDbDatabase* db, ZcDbEntity* entity, int& added) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(entity) != Zcad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    ++added;
    return true;
}

void placementDemoFrame(ZcDbDatabase* db, const PlacementDemoView& view, const wchar_t* caption,
                        int& added) {
    auto* frame = new ZcDbPolyline;
    const ZcGePoint2d o = view.origin;
    frame->addVertexAt(0, o);
    frame->addVertexAt(1, o + ZcGeVector2d(view.width, 0));
    frame->addVertexAt(2, o + ZcGeVector2d(view.width, view.height));
    frame->addVertexAt(3, o + ZcGeVector2d(0, view.height));
    // Four vertices give three sides; the flag adds the fourth, back to the first vertex.
    frame->setClosed(true);
    frame->setColorIndex(8);
    placementDemoAppend(db, frame, added);
    auto* text =
        new ZcDbText(ZcGePoint3d(o.x, o.y + view.height + 1, 0), caption, ZcDbObjectId::kNull, 2.0);
    text->setColorIndex(8);
    placementDemoAppend(db, text, added);
}

// Takes back, at the end of the demonstration, only the converters it put in.
struct PlacementDemoRegistration {
    // Holds only the pairs that the append accepted, so the destructor does not remove a converter
    // registered elsewhere.
    std::vector<std::pair<TqSt::PlacementType, TqStPlacement::PlacementConvertLocationFunc>> made;
    void add(TqSt::PlacementType kind, TqStPlacement::PlacementConvertLocationFunc func) {
        if (TqStPlacement::appendPlacementConvertLocationFunc(kind, func))
            made.push_back({kind, func});
    }
    // Runs on each way out of the demonstration, the early return of -1 included.
    ~PlacementDemoRegistration() {
        for (const auto& [kind, func] : made)
            TqStPlacement::removePlacementConvertLocationFunc(kind, func);
    }
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvPlacementsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    PlacementDemoRegistration registration;
    for (TqSt::PlacementType kind : {TqSt::kPlacementStationOffset, TqSt::kPlacementElement,
                                     TqSt::kPlacementPIIndex, TqSt::kPlacementNetworkCase})
        registration.add(kind, &placementDemoAlignment);
    for (TqSt::PlacementType kind :
         {TqSt::kPlacementStationElevation, TqSt::kPlacementGradeSE,
          TqSt::kPlacementOffsetElevation, TqSt::kPlacementGradeOE, TqSt::kPlacementGeologySE})
        registration.add(kind, &placementDemoViews);

    // Two straights joined by a quarter circle of radius 20 turning left.
    auto* polyline = new ZcDbPolyline;
    polyline->addVertexAt(0, ZcGePoint2d(0, 0));
    // A bulge is the tangent of a quarter of the arc's angle, positive for a left turn. A quarter
    // circle needs tan(22.5 degrees) = 0.4142, here from half of atan(1); between (50, 0) and (70,
    // 20) the centre is (50, 20).
    polyline->addVertexAt(1, ZcGePoint2d(50, 0), std::tan(std::atan(1.0) / 2));
    polyline->addVertexAt(2, ZcGePoint2d(70, 20));
    polyline->addVertexAt(3, ZcGePoint2d(70, 60));
    int added = 0;
    ZcDbObjectId curveId;
    {
        // The inner block closes model space again before placementDemoFrame() opens it for write;
        // a second open for write would fail while this one lasts.
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(curveId, polyline) != Zcad::eOk) {
            delete polyline;
            return -1;
        }
        // From here on the curve is reached through curveId, so it must be closed and the pointer
        // is not used again.
        polyline->close();
        ++added;
    }
    placementDemoFrame(db, kProfileView, L"Профиль", added);
    placementDemoFrame(db, kSectionView, L"Поперечник", added);
    placementDemoFrame(db, kGeologyView, L"Геология", added);

    wchar_t line[240];
    for (int kind = 0; kind < 16; ++kind) {
        std::unique_ptr<TqStPlacement> placement(placementDemoOfKind(kind));
        const ZcGePoint2d at = placement->locationFromPlacement(curveId);
        const ZcGeVector2d direction = placement->directionFromPlacement(curveId);
        const ZcGePoint3d at3d = placement->locationFromPlacement3d(curveId);
        std::swprintf(line, 240, L"  %2d %-17ls (%.3f, %.3f) z %.3f, direction (%.3f, %.3f)", kind,
                      kPlacementDemoNames[kind], at.x, at.y, at3d.z, direction.x, direction.y);
        run.report.push_back(line);
        // An unset location has a huge negative coordinate. Such a kind keeps its report line,
        // pushed above, but nothing is drawn for it.
        if (at.x < -1e19) continue;
        // Cycles through colours 1 to 6: kind 5 gets 6 and kind 6 starts again at 1.
        const std::uint16_t colour = static_cast<std::uint16_t>(1 + kind % 6);
        auto* mark = new ZcDbCircle(ZcGePoint3d(at.x, at.y, 0), ZcGeVector3d::kZAxis, 1.2);
        mark->setColorIndex(colour);
        placementDemoAppend(db, mark, added);
        auto* tick = new ZcDbLine(ZcGePoint3d(at.x, at.y, 0),
                                  ZcGePoint3d(at.x + direction.x * 5, at.y + direction.y * 5, 0));
        tick->setColorIndex(colour);
        placementDemoAppend(db, tick, added);
        wchar_t number[8];
        std::swprintf(number, 8, L"%d", kind);
        auto* text =
            new ZcDbText(ZcGePoint3d(at.x + 1.5, at.y + 1.5, 0), number, ZcDbObjectId::kNull, 2.0);
        text->setColorIndex(colour);
        placementDemoAppend(db, text, added);
        if (placement->isPlacementBetweenPoints()) {
            const ZcGePoint2d s = placement->startLocationFromPlacement(curveId);
            const ZcGePoint2d e = placement->endLocationFromPlacement(curveId);
            auto* segment = new ZcDbLine(ZcGePoint3d(s.x, s.y, 0), ZcGePoint3d(e.x, e.y, 0));
            segment->setColorIndex(colour);
            placementDemoAppend(db, segment, added);
        }
    }
    // A label's grip dragged beside the curve: the distance follows.
    std::unique_ptr<TqStPlacement> dragged(placementDemoOfKind(0));
    // (62, 5) is 19.209 from the arc's centre (50, 20), so it lies a little inside the arc of
    // radius 20 and not on it.
    dragged->updatePlacementFromLocation(ZcGePoint3d(62, 5, 0), curveId,
                                         TqStPlacement::kLocationPointLabel);
    std::swprintf(line, 240, L"  distance dragged to (62, 5): %.3f", dragged->distance());
    run.report.push_back(line);
    std::unique_ptr<TqStPlacement> middle(placementDemoOfKind(13));
    // This kind carries its own points, so a null curve id is passed. The ends (0, 30) and (30,
    // 50) have their middle at (15, 40), so the grip moves by (5, 2.5).
    middle->updatePlacementFromLocation(ZcGePoint3d(20, 42.5, 0), ZcDbObjectId(),
                                        TqStPlacement::kLocationPointMiddle);
    std::swprintf(line, 240, L"  two points' middle grip to (20, 42.5): (%.3f, %.3f)-(%.3f, %.3f)",
                  middle->startPoint().x, middle->startPoint().y, middle->endPoint().x,
                  middle->endPoint().y);
    run.report.push_back(line);
    // An erased curve has no location.
    auto* gone = new ZcDbLine(ZcGePoint3d(0, -10, 0), ZcGePoint3d(10, -10, 0));
    ZcDbObjectId goneId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        // The line is appended first because only that gives it an id; erasing it then leaves an
        // id whose entity is gone. It is not counted in added.
        if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(goneId, gone) == Zcad::eOk) {
            gone->erase();
            gone->close();
        } else {
            delete gone;
        }
    }
    Zcad::ErrorStatus status = Zcad::eOk;
    const ZcGePoint2d none = dragged->locationFromPlacement(goneId, &status);
    // %g keeps a huge unset coordinate short where a fixed format would print all its digits.
    std::swprintf(line, 240, L"  on an erased line: (%g, %g), %ls", none.x, none.y,
                  zcadErrorStatusText(status));
    run.report.push_back(line);
    return added;
}

namespace {

// One curved label text of the demonstration.
struct CurvedTextDemoCase {
    const wchar_t* contents;
    double anchorDistance;  // along the curve
    int attachment;         // counted from 0
    // Distance from the curve to the text point, measured to the left of the text's own direction,
    // so it changes sides when the text runs against the curve.
    double offsetY;
    bool against;  // the text written against the curve's direction
    int borderType;
    std::uint16_t colour;
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvCurvedTextDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    // A straight, a curve to the left, a curve to the right and a straight.
    auto* curve = new ZcDbPolyline;
    curve->addVertexAt(0, ZcGePoint2d(0, 0));
    // Bulge 0.25 is an arc of 4 * atan(0.25) = 0.98 rad; over the chord of 53.85 the radius is
    // 57.2 and the length 56.1, and the next arc mirrors it. The whole curve is about 187.1 long,
    // so a text starting at 160 has about 27 left to follow.
    curve->addVertexAt(1, ZcGePoint2d(50, 0), 0.25);
    curve->addVertexAt(2, ZcGePoint2d(100, 20), -0.25);
    curve->addVertexAt(3, ZcGePoint2d(150, 40));
    curve->addVertexAt(4, ZcGePoint2d(175, 40));
    const CurvedTextDemoCase cases[] = {
        {L"Трасса А-1  ПК 0+02", 2, 6, 1.0, false, 1, 1},
        {L"Кривая\\PR = 57 м", 75, 7, 1.5, false, 0, 3},
        {L"Текст за концом кривой", 160, 6, 1.0, false, 1, 5},
        {L"Против хода", 125, 6, 1.0, true, 0, 6},
    };
    TqGiWorldDraw draw;
    wchar_t line[200];
    const ZcCmColor red = [] {
        ZcCmColor c;
        c.setColorIndex(1);
        return c;
    }();
    const ZcCmColor grey = [] {
        ZcCmColor c;
        c.setColorIndex(254);
        return c;
    }();
    const bool noWipeout = false;
    for (const CurvedTextDemoCase& c : cases) {
        ZcGePoint3d on;
        curve->getPointAtDist(c.anchorDistance, on);
        ZcGeVector3d tangent;
        curve->getFirstDeriv(on, tangent);
        // The derivative's length depends on the curve's parameter, so it is brought to unit
        // length before it serves to offset the text.
        ZcGeVector2d d = ZcGeVector2d(tangent.x, tangent.y).normal();
        if (c.against) d = -d;
        TqStCurvedTextFrame frame;
        frame.anchorLocation.set(on.x, on.y);
        frame.direction = d;
        frame.attachment = c.attachment;
        frame.offsetY = c.offsetY;
        // perpVector() turns the direction 90 degrees to the left. At 2 m along the first straight
        // d is (1, 0), so an offset of 1 puts the text point at (2, 1).
        frame.textPointLocation = frame.anchorLocation + d.perpVector() * c.offsetY;
        ZcDbMText text;
        text.setContents(c.contents);
        text.setTextHeight(2.5);
        // The enum starts at 1, so 6 becomes 7, bottom left, and 7 becomes 8, bottom centre.
        text.setAttachment(static_cast<ZcDbMText::AttachmentPoint>(c.attachment + 1));
        text.setDirection(ZcGeVector3d(d.x, d.y, 0));
        text.setLocation(ZcGePoint3d(frame.textPointLocation.x, frame.textPointLocation.y, 0));
        draw.subEntityTraits().setColor(c.colour);
        // The band is drawn before the text so that the characters are recorded after it and come
        // on top.
        tqstDrawCurvedMTextBorder(&draw, &text, curve, frame, c.borderType, 0.5, true, true, red,
                                  ZcDbObjectId::kNull, 25, noWipeout, grey);
        tqstDrawCurvedMText(&draw, &text, curve, frame);
        std::swprintf(line, 200, L"  \"%ls\" at %.0f m along the curve, border type %d%ls",
                      c.contents, c.anchorDistance, c.borderType,
                      c.against ? L", against the curve" : L"");
        run.report.push_back(line);
    }
    // No copy of the curve reaches an anchor beyond the curve's end off to
    // its side: that text is framed and written straight.
    {
        TqStCurvedTextFrame frame;
        frame.anchorLocation.set(200, 10);
        frame.attachment = 6;
        frame.textPointLocation.set(200, 10);
        ZcDbMText text;
        text.setContents(L"Прямо");
        text.setTextHeight(2.5);
        text.setAttachment(ZcDbMText::kBottomLeft);
        text.setLocation(ZcGePoint3d(200, 10, 0));
        draw.subEntityTraits().setColor(2);
        tqstDrawCurvedMTextBorder(&draw, &text, curve, frame, 1, 0.5, true, false, red,
                                  ZcDbObjectId::kNull, 25, noWipeout, grey);
        tqstDrawCurvedMText(&draw, &text, curve, frame);
        run.report.push_back(L"  \"Прямо\" beyond the curve's end: framed and written straight");
    }
    ZcDbVoidPtrArray captured;
    // The recorded entities now belong to this function: each is either appended and closed or
    // deleted.
    draw.entityArray(captured);
    int added = 0;
    int characters = 0;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) {
        for (void* p : captured) delete static_cast<ZcDbEntity*>(p);
        delete curve;
        return -1;
    }
    curve->setColorIndex(8);
    // The curve stays in memory until now because the drawing calls above read it through this
    // pointer. If it is refused, the texts are still added.
    if (ms->appendZcDbEntity(curve) == Zcad::eOk) {
        curve->close();
        ++added;
    } else {
        delete curve;
    }
    for (void* p : captured) {
        auto* entity = static_cast<ZcDbEntity*>(p);
        // Counted before the append, since the pointer is closed or deleted after it. A text that
        // model space refuses is therefore counted too.
        if (ZcDbText::cast(entity)) ++characters;
        if (ms->appendZcDbEntity(entity) == Zcad::eOk) {
            entity->close();
            ++added;
        } else {
            delete entity;
        }
    }
    std::swprintf(line, 200, L"  %d characters set along the curve, %d entities recorded",
                  characters, static_cast<int>(captured.length()));
    run.report.push_back(line);
    return added;
}
