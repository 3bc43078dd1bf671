// A slope under the user's hands: grips at the vertices and arc middles of
// crest and toe and two arrows that move a whole line, what moving each
// does, the custom grips' glyphs, transformation and object snap.
#include <cmath>
#include <memory>

#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The values are stored in GripAppData::kind when grips are made and read back when a grip is
// moved or drawn. The crest and toe kinds move a whole line, the other two change one vertex or
// one segment.
enum SlopeGripKind : std::int32_t {
    kSlopeGripVertex = 0,
    kSlopeGripArcMiddle = 1,
    kSlopeGripCrest = 2,
    kSlopeGripToe = 3,
};

// The colour of a grip glyph by how the grip is drawn: ordinary, hovered,
// hot or dragged.
std::int16_t slopeGripColour(ZcDbGripOperations::DrawType type) {
    // The system variable is chosen by draw type: GRIPCOLOR for a warm grip, GRIPHOVER under the
    // cursor, GRIPHOT for whatever remains, so a dragged grip has the hot colour.
    const wchar_t* name = type == ZcDbGripOperations::kWarmGrip    ? L"GRIPCOLOR"
                          : type == ZcDbGripOperations::kHoverGrip ? L"GRIPHOVER"
                                                                   : L"GRIPHOT";
    resbuf value{};
    // If the variable can't be read the result is 0, which as a colour index means ByBlock, so the
    // glyph is still drawn.
    if (zcedGetVar(name, &value) != RTNORM) return 0;
    return value.resval.rint;
}

// The point at the middle of an arc segment (the mean of its end and start
// parameters).
ZcGePoint3d slopeArcMiddle(const TqDb3dPolyline& line, int index) {
    // The segment must be an arc, so callers test segType first. With parameters running from 0 to
    // 1.2, for example, the point is evaluated at 0.6.
    ZcGeCircArc3d arc;
    line.getArcSegAt(index, arc);
    ZcGeInterval interval;
    arc.getInterval(interval);
    return arc.evalPoint(0.5 * (interval.upperBound() + interval.lowerBound()));
}

// Drops the height, because a bulge describes an arc in plan only.
ZcGePoint2d slopePlan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The bulge through start, middle and end into segment `index`.
void slopeRefit(TqDb3dPolyline& line, int index, const ZcGePoint3d& start,
                const ZcGePoint3d& middle, const ZcGePoint3d& end) {
    // A bulge of 0 is a straight segment, and it is what the line gets if the helper leaves the
    // value alone. For scale, a half circle has a bulge of magnitude 1, the tangent of a quarter
    // of its angle.
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(slopePlan(start), slopePlan(middle), slopePlan(end), &bulge);
    line.setBulgeAt(index, bulge);
}

// Moves vertex `d` of the line by `offset` the way the line's segments
// allow: lines and points follow, arcs next to it are re-fitted through
// their old middles; any other neighbour keeps the vertex where it is.
void slopeMoveVertex(TqDb3dPolyline& line, int d, const ZcGeVector3d& offset) {
    const int n = static_cast<int>(line.numVerts());
    // An index outside the line is ignored, so a grip that no longer matches the line's vertices
    // changes nothing.
    if (d < 0 || d >= n) return;
    const ZcGePoint3d moved = line.positionAt(d) + offset;
    // The first vertex has no segment before it, so it can't take the general path below, which
    // looks at segment d - 1.
    if (d == 0) {
        const bool firstArc = n > 1 && line.segType(0) == TqDb3dPolyline::kArc;
        // Arc middles are taken before a point is set. Moving a vertex under an unchanged bulge
        // shifts the arc's middle, and the old one would be lost. Where there is no arc, `moved`
        // is only a filler that is not used.
        const ZcGePoint3d firstMiddle = firstArc ? slopeArcMiddle(line, 0) : moved;
        // A line whose last vertex lies on its first is treated as a ring. Both ends then move
        // together, otherwise dragging the start would open it.
        const bool ring = n > 1 && line.positionAt(0).isEqualTo(line.positionAt(n - 1));
        // With two vertices the last segment is segment 0 itself, which firstArc already covers,
        // hence n > 2.
        const bool lastArc = ring && n > 2 && line.segType(n - 2) == TqDb3dPolyline::kArc;
        const ZcGePoint3d lastMiddle = lastArc ? slopeArcMiddle(line, n - 2) : moved;
        const ZcGePoint3d lastStart = lastArc ? line.positionAt(n - 2) : moved;
        line.setPointAt(0, moved);
        if (ring) {
            line.setPointAt(static_cast<unsigned>(n - 1), moved);
            if (lastArc) slopeRefit(line, n - 2, lastStart, lastMiddle, moved);
        }
        if (firstArc) slopeRefit(line, 0, moved, firstMiddle, line.positionAt(1));
        return;
    }
    // `a` is the segment arriving at the vertex and `b` the one leaving it. The point is set
    // inside the branches, so a pair of types that neither accepts leaves the line unchanged.
    const TqDb3dPolyline::TqSegType a = line.segType(d - 1);
    const TqDb3dPolyline::TqSegType b = line.segType(d);
    const bool bPlain = b == TqDb3dPolyline::kLine || b == TqDb3dPolyline::kPoint;
    // A straight segment before the vertex simply follows the point; only an arc after it needs a
    // new bulge.
    if (a == TqDb3dPolyline::kLine && (bPlain || b == TqDb3dPolyline::kArc)) {
        const ZcGePoint3d middle = b == TqDb3dPolyline::kArc ? slopeArcMiddle(line, d) : moved;
        line.setPointAt(static_cast<unsigned>(d), moved);
        if (b == TqDb3dPolyline::kArc) slopeRefit(line, d, moved, middle, line.positionAt(d + 1));
    } else if (a == TqDb3dPolyline::kArc && (bPlain || b == TqDb3dPolyline::kArc)) {
        // Both middles are read before setPointAt, then each arc is fitted again between its fixed
        // end and the moved vertex, so it still passes through its old middle.
        const ZcGePoint3d before = slopeArcMiddle(line, d - 1);
        const ZcGePoint3d after = b == TqDb3dPolyline::kArc ? slopeArcMiddle(line, d) : moved;
        line.setPointAt(static_cast<unsigned>(d), moved);
        slopeRefit(line, d - 1, line.positionAt(d - 1), before, moved);
        if (b == TqDb3dPolyline::kArc) slopeRefit(line, d, moved, after, line.positionAt(d + 1));
    }
}

// A plain mean of the vertices, not weighted by segment length: x values 0, 10 and 11 give 7. The
// repeated end of a ring counts twice. A line without vertices gives the origin, as the division
// is skipped.
ZcGePoint3d slopeVertexMean(const TqDb3dPolyline& line) {
    const int n = static_cast<int>(line.numVerts());
    ZcGeVector3d sum;
    for (int i = 0; i < n; ++i) sum += line.positionAt(i).asVector();
    return ZcGePoint3d::kOrigin + (n > 0 ? sum / n : sum);
}

}  // namespace

// Collects the grips side by side, crest first, each vertex followed by the middle of the arc that
// starts there. The two whole-line arrows come last. Each grip carries a GripAppData record that
// the move, draw and tooltip methods later read to learn what it stands for.
Zcad::ErrorStatus TqDbSlope2d::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // The number runs on through both lines and the two arrows, so it is unique within one call,
    // whereas `index` starts again at 0 on each side.
    std::int32_t number = 0;
    auto add = [&](const ZcGePoint3d& at, std::int32_t index, std::int32_t kind, std::int32_t side,
                   const wchar_t* tip, const ZcGeVector3d& direction) {
        auto record = std::make_unique<GripAppData>();
        record->number = number++;
        record->index = index;
        record->kind = kind;
        record->side = side;
        record->toolTip = tip;
        record->direction = direction;
        // The grip holds a bare pointer to the record. The record itself is owned by m_grips, so
        // it must outlive the grip and is released only in subGripStatus.
        auto* grip = new ZcDbGripData(at, record.get());
        // Vertex grips get no draw callback and keep the host's standard look; the others are
        // drawn by GripWorldDraw.
        if (kind != kSlopeGripVertex) grip->setWorldDraw(&TqDbSlope2d::GripWorldDraw);
        if (kind == kSlopeGripCrest || kind == kSlopeGripToe)
            grip->setToolTipFunc(&TqDbSlope2d::GripToolTip);
        grips.append(grip);
        m_grips.push_back(std::move(record));
    };
    for (std::int32_t side = 0; side < 2; ++side) {
        const TqDb3dPolyline& line = side == 0 ? m_polylineUp : m_polylineDown;
        const int n = static_cast<int>(line.numVerts());
        for (int i = 0; i < n; ++i) {
            add(line.positionAt(i), i, kSlopeGripVertex, side, L"", ZcGeVector3d::kIdentity);
            // Segment i needs vertex i + 1, so the last vertex is not asked for an arc.
            if (i + 1 < n && line.segType(i) == TqDb3dPolyline::kArc)
                add(slopeArcMiddle(line, i), i, kSlopeGripArcMiddle, side, L"",
                    ZcGeVector3d::kIdentity);
        }
    }
    // Each arrow sits at the mean of its line's vertices, and its direction is the unit vector
    // towards the mean of the other line. With the crest at (0, 10) and the toe at (0, 0), the
    // crest's direction is (0, -1) and the toe's (0, 1).
    const ZcGePoint3d crest = slopeVertexMean(m_polylineUp), toe = slopeVertexMean(m_polylineDown);
    add(crest, 0, kSlopeGripCrest, 0, L"Бровка", (toe - crest).normal());
    add(toe, 0, kSlopeGripToe, 1, L"Подошва", (crest - toe).normal());
    return Zcad::eOk;
}

// Applies one offset to every selected grip in turn, each working on the line as the previous grip
// left it. The records must still be alive in m_grips at this point.
Zcad::ErrorStatus TqDbSlope2d::subMoveGripPointsAt(const ZcDbVoidPtrArray& appData,
                                                   const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    const ZcGeMatrix3d shift = ZcGeMatrix3d::translation(offset);
    for (void* item : appData) {
        const auto* record = static_cast<const GripAppData*>(item);
        if (!record) continue;
        TqDb3dPolyline& line = record->side == 0 ? m_polylineUp : m_polylineDown;
        switch (record->kind) {
            case kSlopeGripCrest:
                m_polylineUp.transformBy(shift);
                break;
            case kSlopeGripToe:
                m_polylineDown.transformBy(shift);
                break;
            case kSlopeGripArcMiddle:
                // The ends of the arc stay put and only its bulge changes, so that it passes
                // through the shifted middle. The index and type are checked again because the
                // line may have changed since the grip was made.
                if (record->index + 1 < static_cast<int>(line.numVerts()) &&
                    line.segType(record->index) == TqDb3dPolyline::kArc)
                    slopeRefit(line, record->index, line.positionAt(record->index),
                               slopeArcMiddle(line, record->index) + offset,
                               line.positionAt(record->index + 1));
                break;
            default:
                slopeMoveVertex(line, record->index, offset);
                break;
        }
    }
    // An object without an id, such as the temporary copy shown during a drag, skips the costly
    // shading until the drag has ended. One that is in the database is shaded again on every move.
    if (m_bDragEnded || !objectId().isNull()) calculateModelShade();
    m_bDragEnded = 0;
    return Zcad::eOk;
}

// Drops the records once the host says the grips are going. Clearing them earlier would leave live
// grips with dangling appData pointers.
void TqDbSlope2d::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) m_grips.clear();
}

// Only raises a flag. The next subMoveGripPointsAt or subTransformBy sees it, computes the shading
// once and lowers it.
void TqDbSlope2d::subDragStatus(ZcDb::DragStat status) {
    assertReadEnabled();
    if (status == ZcDb::kDragEnd) m_bDragEnded = 1;
}

bool TqDbSlope2d::GripWorldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw, const ZcDbObjectId&,
                                ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                                double gripSize) {
    const auto* record = static_cast<const GripAppData*>(grip->appData());
    if (!record) return true;
    ZcGeMatrix3d ucs;
    // The circle of an arc middle is drawn in the plane of the current UCS, so its normal is the
    // world Z axis turned by the UCS matrix.
    zcdbUcsMatrix(ucs);
    ZcGeVector3d normal = ZcGeVector3d::kZAxis;
    normal.transformBy(ucs);
    // The image point, when given, is where the grip is shown during a drag and takes precedence
    // over its stored position.
    const ZcGePoint3d g = imageGripPoint ? *imageGripPoint : grip->gripPoint();
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const std::int16_t colour = slopeGripColour(type);
    // Draws the shape twice: filled in the grip's colour, then unfilled in colour 8 as an outline.
    // The order matters, since the fill would otherwise cover the outline.
    auto twice = [&](auto shape) {
        traits.setColor(static_cast<std::uint16_t>(colour));
        traits.setFillType(kZcGiFillAlways);
        shape();
        traits.setFillType(kZcGiFillNever);
        traits.setColor(8);
        shape();
    };
    if (record->kind == kSlopeGripArcMiddle) {
        twice([&] { draw->geometry().circle(g, gripSize, normal); });
        return true;
    }
    // The triangle has a base of 2c and a height of 2c, with its tip against `direction`, away
    // from the other line. For a grip size of 10, c is about 14.1: the base lies 7.1 ahead of the
    // grip point and the tip 21.2 behind it. The sign of `p` doesn't matter, as it only swaps the
    // base corners.
    const double c = gripSize * std::sqrt(2.0);
    const ZcGeVector3d d = record->direction;
    const ZcGeVector3d p = d.perpVector();
    const ZcGePoint3d b = g + d * (c / 2);
    const ZcGePoint3d triangle[3] = {b + p * c, b - d * (2 * c), b - p * c};
    twice([&] { draw->geometry().polygon(3, triangle); });
    return true;
}

const ZCHAR* TqDbSlope2d::GripToolTip(ZcDbGripData* grip) {
    const auto* record = static_cast<const GripAppData*>(grip->appData());
    return record ? record->toolTip.GetString() : L"";
}

Zcad::ErrorStatus TqDbSlope2d::subTransformBy(const ZcGeMatrix3d& m) {
    assertWriteEnabled();
    m_polylineUp.transformBy(m);
    m_polylineDown.transformBy(m);
    // The plan polylines are put back to elevation 0, so a transformation with a Z part doesn't
    // lift them.
    m_polylineUp.polyline()->setElevation(0.0);
    m_polylineDown.polyline()->setElevation(0.0);
    // The stored shading is carried along with the lines, so a plain move or rotation needs no new
    // computation. Only a finished drag triggers one below.
    m_shade.crestLine.transformBy(m);
    for (auto& touch : m_shade.longTouches) touch->transformBy(m);
    for (auto& touch : m_shade.shortTouches) touch->transformBy(m);
    for (ZcGePoint3d& dot : m_shade.dots) dot.transformBy(m);
    for (auto& region : m_shade.regions) region->transformBy(m);
    if (m_bDragEnded) {
        calculateModelShade();
        m_bDragEnded = 0;
    }
    return Zcad::eOk;
}

// Turns the marker of the picked part into a segment number, counted from 1, on the crest or the
// toe, then lets that polyline find its own snap points. Markers below the crest's vertex count
// already are crest segments and pass unchanged.
Zcad::ErrorStatus TqDbSlope2d::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                 const ZcGePoint3d& pick, const ZcGePoint3d& last,
                                                 const ZcGeMatrix3d& view, ZcGePoint3dArray& points,
                                                 ZcDbIntArray& ids) const {
    assertReadEnabled();
    const ZcGsMarker nc = static_cast<ZcGsMarker>(m_polylineUp.numVerts());
    const ZcGsMarker nt = static_cast<ZcGsMarker>(m_polylineDown.numVerts());
    const TqDb3dPolyline* line = &m_polylineUp;
    // Toe markers follow the crest's without a gap. With 5 crest and 4 toe vertices, 1 to 4 are
    // crest segments and 5 to 7 toe segments, so marker 6 becomes 6 - 5 + 1 = 2. Markers from 8 on
    // belong to the shading.
    if (marker >= nc && marker <= nc + nt - 2) {
        line = &m_polylineDown;
        marker = marker - nc + 1;
    } else if (marker >= nc) {
        // Strokes and dots: the nearer of crest and toe seen along Z, the
        // toe on a tie.
        ZcGePoint3d onCrest, onToe;
        const bool crestFound =
            m_polylineUp.getClosestPointTo(pick, ZcGeVector3d::kZAxis, onCrest, false) == Zcad::eOk;
        const bool toeFound =
            m_polylineDown.getClosestPointTo(pick, ZcGeVector3d::kZAxis, onToe, false) == Zcad::eOk;
        const bool crestNearer =
            crestFound && (!toeFound || onCrest.distanceTo(pick) < onToe.distanceTo(pick));
        line = crestNearer ? &m_polylineUp : &m_polylineDown;
        double param = 0.0;
        line->polyline()->getParamAtPoint(crestNearer ? onCrest : onToe, param);
        // The whole part of a polyline parameter is the segment's index from 0, while markers
        // count from 1: parameter 2.4 gives marker 3.
        marker = static_cast<ZcGsMarker>(std::floor(param)) + 1;
    }
    line->polyline()->getOsnapPoints(mode, marker, pick, last, view, points, ids);
    return Zcad::eOk;
}
