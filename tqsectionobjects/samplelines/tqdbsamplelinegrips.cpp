// The sample line's grips: its station point, the ends of a line by widths
// and the vertices of a user's polyline, their glyphs and moves, and the
// width dimensions the end grips show.
#include <cmath>
#include <numbers>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

constexpr double kSampleGripHalfPi = std::numbers::pi / 2;

ZcGePoint3d sampleGripFlat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// The same threshold that the geometry methods use for a missing station or offset, whose value is
// -1e20.
bool sampleGripUnset(double value) {
    return value <= -1e19;
}

// The end of a line by widths the grip of `kind` (2 left, 3 right) stands
// at: the plan point at the width, turned about the station point by the
// cross angle's departure from square.
ZcGePoint2d sampleGripEnd(const TqRsAlignmentPlan& plan, const ZcGePoint2d& stationPoint,
                          double station, double crossAngle, double width, int kind) {
    // With the alignment along X, station point (100,0), width 10, kind 3 and a cross angle of 60
    // degrees, the vector (0,-10) is turned by -30 degrees to (-5,-8.66), so the end is at
    // (95,-8.66). At 90 degrees there is no turn.
    const ZcGePoint2d c = plan.pointLocation(station, 0.0);
    // The kind decides the side, not the sign of the width. A drag of the left grip stores a
    // negative left width, and fabs() accepts either sign.
    const double offset = kind == 2 ? -std::fabs(width) : std::fabs(width);
    ZcGeVector2d v = plan.pointLocation(station, offset) - c;
    v.rotateBy(crossAngle - kSampleGripHalfPi);
    // The vector is added to the station point and not to c, since a line whose grip is of kind 1
    // can have its point away from the alignment.
    return stationPoint + v;
}

// Whether the line may be edited now: a line of a project only while its
// project is the active one and it has not left it.
bool sampleGripInProject(const TqDbSampleLine& line) {
    if (!line.hasProject()) return true;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    return active && project == line.projectGUID() && !line.isErasedFromProject();
}

// Lays the width dimension out between the station point and the end.
void sampleGripLayDimension(ZcDbAlignedDimension& dim, const ZcGePoint2d& from,
                            const ZcGePoint2d& to, double width, double scale) {
    // Two equal points give a zero vector, which is left as it is because it has no direction to
    // normalize.
    ZcGeVector2d u = to - from;
    if (u.length() > 0) u.normalize();
    // Turning the direction towards positive X keeps the text from standing upside down on a line
    // that runs to the left.
    if (u.x < 0) u.negate();
    dim.setXLine1Point(sampleGripFlat(from));
    dim.setXLine2Point(sampleGripFlat(to));
    dim.setTextRotation(u.angle());
    u.rotateBy(kSampleGripHalfPi);
    // The dimension line is put on the upper side, 0.2 times the scale away from the end: 100
    // units at a scale of 500.
    if (u.y < 0) u.negate();
    dim.setDimLinePoint(sampleGripFlat(to + u * (0.2 * scale)));
    dim.setDimensionText(tqutDoubleToStr(width, 2, true).GetString());
}

}  // namespace

// The block travels as the grip's application data, from which the drawing and dimension callbacks
// fetch it again. It is not owned by the grip: the caller must also put it in m_gripBlocks.
ZcDbGripData* TqDbSampleLine::grip_create(const ZcGePoint2d& point, GripBlock* block) const {
    auto* grip = new ZcDbGripData(sampleGripFlat(point), block);
    grip->setHotGripFunc(&TqDbSampleLine::grip_hotGripFunc);
    grip->setHoverFunc(&TqDbSampleLine::grip_hoverFunc);
    grip->setRtClk(&TqDbSampleLine::grip_rtClk);
    grip->setGripOpStatFunc(&TqDbSampleLine::grip_gripOpStatFunc);
    grip->setViewportDraw(&TqDbSampleLine::grip_viewportDraw);
    grip->setToolTipFunc(&TqDbSampleLine::grip_toolTipFunc);
    grip->setWorldDraw(&TqDbSampleLine::grip_worldDraw);
    grip->setHoverDimensionFunc(&TqDbSampleLine::dim_gripDimensionFunc);
    grip->setHotGripDimensionFunc(&TqDbSampleLine::dim_gripDimensionFunc);
    return grip;
}

// Needs the alignment, because the directions of the hands and the ends by width are worked out
// from its plan. Each grip gets a block that records its kind, vertex index, point and direction
// for the later callbacks.
Zcad::ErrorStatus TqDbSampleLine::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                   const ZcGeVector3d&, int) const {
    assertReadEnabled();
    if (!sampleGripInProject(*this)) return Zcad::eNotImplementedYet;
    TqDbAlignment* opened = alignment(ZcDb::kForRead);
    if (!opened) return Zcad::eNotImplementedYet;
    const TqRsAlignmentPlan& plan = opened->plan();
    const ZcGeVector2d d0 = plan.direction(m_station);
    auto hand = [&](int kind, int index, const ZcGePoint2d& at, const ZcGeVector2d& direction) {
        auto* block = new GripBlock();
        block->kind = kind;
        block->index = index;
        block->point = at;
        block->direction = direction;
        grips.append(grip_create(at, block));
        // The line keeps its own list of the blocks, and subGripStatus() deletes them from it.
        // Without this entry a block would leak.
        m_gripBlocks.append(block);
    };
    // A polyline line is edited by its vertices alone. For the others kind 0 slides along the
    // alignment and kind 1 moves freely.
    if (m_geometryType != TqSc::kSampleGeometryPolyline)
        hand(m_type == TqSc::kSampleLineByStation ? 0 : 1, -1, m_coordinate, d0);
    if (m_geometryType == TqSc::kSampleGeometryWidth) {
        ZcGeVector2d d = d0;
        // The direction is the alignment's tangent turned by the cross angle's departure from
        // square. A further quarter turn to the left or right then points along the sample line,
        // which both the glyphs and the moves rely on.
        d.rotateBy(m_crossAngle - kSampleGripHalfPi);
        hand(2, -1, sampleGripEnd(plan, m_coordinate, m_station, m_crossAngle, m_leftWidth, 2), d);
        hand(3, -1, sampleGripEnd(plan, m_coordinate, m_station, m_crossAngle, m_rightWidth, 3), d);
    } else if (m_geometryType == TqSc::kSampleGeometryPolyline) {
        for (int i = 0; i < m_userPolyline.length(); ++i) hand(4, i, m_userPolyline[i], d0);
    }
    opened->close();
    return Zcad::eOk;
}

// Blocks are freed only when the host says that the grips are going; on any other status live
// grips still point to them. Emptying the list prevents a second delete.
void TqDbSampleLine::subGripStatus(ZcDb::GripStat status) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (int i = 0; i < m_gripBlocks.length(); ++i) delete m_gripBlocks[i];
    m_gripBlocks.setLogicalLength(0);
}

ZcDbGripOperations::ReturnValue TqDbSampleLine::grip_hotGripFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                                 int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbSampleLine::grip_hoverFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                               int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbSampleLine::grip_rtClk(ZcDbGripData*, const ZcDbObjectId&,
                                                           int) {
    return ZcDbGripOperations::eOk;
}

void TqDbSampleLine::grip_gripOpStatFunc(ZcDbGripData*, const ZcDbObjectId&,
                                         ZcDbGripOperations::GripStatus) {}

void TqDbSampleLine::grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                       ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}

const ZCHAR* TqDbSampleLine::grip_toolTipFunc(ZcDbGripData*) {
    return nullptr;
}

bool TqDbSampleLine::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                    const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                    ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* block = grip ? static_cast<const GripBlock*>(grip->appData()) : nullptr;
    if (!block) return true;
    // A copy is needed because rotateBy() changes the vector in place, and the stored direction
    // must stay the same for the next draw.
    ZcGeVector2d along = block->direction;
    switch (block->kind) {
        case 0:
            return tqobGripWorldDraw(5, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     along);
        case 1:
            return tqobGripWorldDraw(2, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     ZcGeVector2d::kXAxis);
        case 2:
            // The quarter turn to the left points the glyph out along the line, away from the
            // station point; kind 3 turns the other way for the right end.
            return tqobGripWorldDraw(4, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     along.rotateBy(kSampleGripHalfPi));
        case 3:
            return tqobGripWorldDraw(4, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     along.rotateBy(-kSampleGripHalfPi));
        case 4:
            return tqobGripWorldDraw(0, grip, draw, entityId, type, imageGripPoint, gripSize,
                                     ZcGeVector2d::kXAxis);
        default:
            return true;
    }
}

// Each block is changed according to its kind, and the line is updated once at the end, so moving
// several grips together costs one update. Without an alignment nothing is moved.
Zcad::ErrorStatus TqDbSampleLine::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                      const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    TqDbAlignment* opened = alignment(ZcDb::kForRead);
    if (!opened) return Zcad::eNotImplementedYet;
    const TqRsAlignmentPlan& plan = opened->plan();
    // Grips are edited in plan, so any height in the drag is dropped.
    const ZcGeVector2d shift(offset.x, offset.y);
    bool changed = false;
    for (int i = 0; i < gripAppData.length(); ++i) {
        auto* block = static_cast<GripBlock*>(gripAppData[i]);
        if (!block) continue;
        // The target is counted from the point recorded when the grip was made, not from the
        // line's present position.
        const ZcGePoint2d p = block->point + shift;
        switch (block->kind) {
            case 0: {
                // Only the station of the dragged point is used. Its offset is ignored, so the
                // grip follows the alignment even when the cursor is far to one side; a point with
                // no station leaves the line where it is.
                const double s = plan.stationOffset(p).x;
                if (!sampleGripUnset(s)) {
                    moveStationTo(s);
                    changed = true;
                }
                break;
            }
            case 1:
                // The point is taken as dragged, provided it has a station on the alignment.
                // m_station itself is not changed here.
                if (!sampleGripUnset(plan.stationOffset(p).x)) {
                    m_coordinate = p;
                    changed = true;
                }
                break;
            case 2:
            case 3: {
                // The foot of the dragged point on the line itself, turned
                // square to the alignment to read its offset there.
                ZcGeVector2d across = block->direction;
                across.rotateBy(block->kind == 2 ? kSampleGripHalfPi : -kSampleGripHalfPi);
                const ZcGePoint2d f = m_coordinate + across * (p - m_coordinate).dotProduct(across);
                ZcGeVector2d v = f - m_coordinate;
                v.rotateBy(kSampleGripHalfPi - m_crossAngle);
                const double q = plan.stationOffset(m_coordinate + v).y;
                // The station point may lie off the alignment itself, so its own offset is taken
                // away: at base 3, an offset of -17 means a width of 20 on the left.
                const double base = plan.stationOffset(m_coordinate).y;
                if (sampleGripUnset(q) || sampleGripUnset(base)) break;
                const double b = q - base;
                const bool left = block->kind == 2;
                // Left offsets are negative and right ones positive. A grip dragged across to the
                // other side fails its test, and the width stays as it was.
                if (left && b < 0) {
                    m_leftWidth = -std::fabs(b);
                    changed = true;
                } else if (!left && b > 0) {
                    m_rightWidth = std::fabs(b);
                    changed = true;
                }
                // The pointer is set only after dim_gripDimensionFunc() has made a dimension for
                // this grip. When there is one, it is laid out again so that it follows the drag.
                ZcDbDimData* data = left ? block->leftDimension : block->rightDimension;
                if (data && data->dimension())
                    if (auto* dim = ZcDbAlignedDimension::cast(data->dimension()))
                        sampleGripLayDimension(*dim, m_coordinate, f,
                                               left ? m_leftWidth : m_rightWidth,
                                               block->dimensionScale);
                break;
            }
            case 4:
                // The index dates from when the grips were made, so it is checked against the
                // present number of vertices.
                if (block->index >= 0 && block->index < m_userPolyline.length()) {
                    m_userPolyline[block->index] += shift;
                    changed = true;
                }
                break;
            default:
                break;
        }
    }
    // The alignment is closed before updateLine() runs, so that the update does not meet it still
    // held open here.
    opened->close();
    // Reached with no change when, for example, every dragged point had no station; the line is
    // then not updated.
    if (!changed) return Zcad::eNotImplementedYet;
    updateLine();
    return Zcad::eOk;
}

// Builds a dimension for the two width grips; other kinds get none. It is static, so the line is
// opened by its id, and the smart pointer closes it on every return.
void TqDbSampleLine::dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimensionScale, ZcDbDimDataPtrArray& dimensions) {
    auto* block = grip ? static_cast<GripBlock*>(grip->appData()) : nullptr;
    if (!block || (block->kind != 2 && block->kind != 3)) return;
    // Kept in the block because subMoveGripPointsAt() lays the dimension out again later and is
    // not given the scale.
    block->dimensionScale = dimensionScale;
    ZcDbObjectPointer<TqDbSampleLine> line(entityId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk || line->geometryType() != TqSc::kSampleGeometryWidth)
        return;
    TqDbAlignment* opened = line->alignment(ZcDb::kForRead);
    if (!opened) return;
    const ZcGePoint2d s = line->coordinate();
    const double width = block->kind == 2 ? line->leftWidth() : line->rightWidth();
    // The end is worked out from the line's present values and not from the block's point, so the
    // dimension agrees with the stored width.
    const ZcGePoint2d e =
        sampleGripEnd(opened->plan(), s, line->station(), line->crossAngle(), width, block->kind);
    opened->close();
    auto* dim = new ZcDbAlignedDimension();
    dim->setDatabaseDefaults(entityId.database());
    dim->setDynamicDimension(true);
    dim->setNormal(ZcGeVector3d::kZAxis);
    dim->setElevation(0.0);
    sampleGripLayDimension(*dim, s, e, width, dimensionScale);
    auto* data = new ZcDbDimData(dim);
    data->setOwnerId(entityId);
    data->setDimEditable(true);
    data->setDimFocal(true);
    data->setDimSetFunc(&TqDbSampleLine::dim_setDimValueFunc);
    // Carrying the block lets dim_setDimValueFunc() tell which side was typed in.
    data->setAppData(block);
    dimensions.append(data);
    (block->kind == 2 ? block->leftDimension : block->rightDimension) = data;
}

// Takes a width typed into the dimension. The other width and the cross angle are passed back as
// they stand, since setGeometryWidth() takes all three together. The host's offset is returned
// unchanged in each case.
ZcGeVector3d TqDbSampleLine::dim_setDimValueFunc(ZcDbDimData* dimension, ZcDbEntity* entity,
                                                 double value, const ZcGeVector3d& offset) {
    auto* line = TqDbSampleLine::cast(entity);
    const auto* block = dimension ? static_cast<const GripBlock*>(dimension->appData()) : nullptr;
    if (!line || !block) return offset;
    // The entity arrives already open, so this only checks that it is open for write before the
    // width is changed.
    line->assertWriteEnabled();
    if (block->kind == 2)
        line->setGeometryWidth(line->crossAngle(), value, line->rightWidth());
    else if (block->kind == 3)
        line->setGeometryWidth(line->crossAngle(), line->leftWidth(), value);
    // The width alone does not move the line; the update brings its geometry into step.
    line->updateLine();
    return offset;
}
