// The alignment's grip records, the glyph and tooltip of each grip, and the
// dynamic dimensions a hovered or dragged grip shows: a spiral's length, a
// curve's radius, the distance a PI moves along its tangent. A value typed
// into one of them changes the PI records and rebuilds the plan.
#include <cmath>
#include <numbers>

#include "../internal/tqaggripdimensions.h"
#include "../internal/tqmtalignmentcorner.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

using Records = ZcArray<TqRsAlignmentPlan::PIInfo>;

// The glyph each grip kind is drawn with; -1 draws nothing.
int gripGlyphOf(int kind) {
    switch (kind) {
        case 0:
            return 3;
        case 1:
            return 0;
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
            return 1;
        case 6:
            return 2;
        // Glyph 4 is the one with a direction: grip_worldDraw hands it the record's offset vector,
        // and the other glyphs the x axis.
        case 10:
        case 11:
        case 13:
            return 4;
        case 12:
            return 0;
        // Kinds without a case, such as 8 and 9, fall here, so a new kind stays invisible until it
        // is given a glyph above.
        default:
            return -1;
    }
}

ZcGePoint3d gripFlat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// A variable that cannot be read, or is not a real, gives 0.0. The caller cannot tell this from a
// true zero and has to be content with either.
double gripRealVar(const wchar_t* name) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM || rb.restype != RTREAL) return 0.0;
    return rb.resval.rreal;
}

// SCREENSIZE is a point holding the width and height of the viewport in pixels, and element 1 is
// the height. A failure gives 0.0, so the result must be tested before dividing by it.
double gripScreenHeight() {
    resbuf rb{};
    if (zcedGetVar(L"SCREENSIZE", &rb) != RTNORM) return 0.0;
    if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return 0.0;
    return rb.resval.rpoint[1];
}

template <class Dimension>
Dimension* gripPrepared(Dimension* dim, const ZcDbObjectId& owner) {
    // The defaults come from the owner's database because the new dimension is not in one itself.
    // They are applied first so that the settings below have the last word.
    dim->setDatabaseDefaults(owner.database());
    dim->setNormal(ZcGeVector3d::kZAxis);
    dim->setElevation(0.0);
    dim->setDynamicDimension(true);
    return dim;
}

void gripHandOut(ZcDbDimension* dim, unsigned flags, const ZcDbObjectId& owner,
                 TqDbAlignment::GripAppData* record, ZcArray<ZcDbDimData*>& out) {
    auto* data = new ZcDbDimData(dim);
    data->setOwnerId(owner);
    data->setBitFlags(flags);
    data->setDimSetFunc(&TqDbAlignment::dim_setDimValueFunc);
    // The record travels as application data: it is how dim_setDimValueFunc later learns which PI
    // and which kind of grip a typed value is meant for.
    data->setAppData(record);
    out.append(data);
    // The record remembers the latest dimension data in dimData and collects what was made for it
    // in madeDimData, while the host gets the same pointer through the array.
    record->dimData = data;
    record->madeDimData.append(data);
}

// The unit vector the PI moves along for a kind-10 or kind-11 grip.
ZcGeVector2d gripMoveDirection(const TqRsAlignmentPlan::PIInfo& r, int kind) {
    const ZcGePoint2d from = kind == tqag::kGripPIAlongIn ? r.startPoint : r.endPoint;
    // Points from the far end of the tangent to the PI, so a positive distance pushes the PI away
    // from that end. From (0,0) to a PI at (30,40) the length is 50 and the result (0.6, 0.8).
    ZcGeVector2d u = r.piPoint - from;
    // Points that coincide within tolerance give no direction; the zero vector then leaves the PI
    // where it is.
    if (u.length() <= ZcGeContext::gTol.equalPoint()) return ZcGeVector2d(0, 0);
    return u.normal();
}

}  // namespace

namespace tqag {

CString gripDimensionText(const wchar_t* prefix, double value, const ZcDbDatabase* db) {
    // The number of decimals follows the drawing's LUPREC setting, or is 4 when there is no
    // database to ask.
    const int precision = db ? db->luprec() : 4;
    return CString(prefix) + tqutDoubleToStr(value, precision, true);
}

bool gripSpiralDimensionPoints(const TqRsPlanEntitySpiral& spiral, bool atEnd, ZcGePoint3d& centre,
                               ZcGePoint3d& chord) {
    // A spiral has no single centre, so the point where the normals at its two ends meet is used.
    // A piece leaving (0,0) eastwards and reaching (10,10) northwards has the normals x = 0 and y
    // = 10, which meet at (0,10).
    const TqGeSpiral value = spiral.spiral();
    ZcGeVector2d t0, t1;
    if (value.math_getTangentAtDist(0.0, t0) != 0) return false;
    if (value.math_getTangentAtDist(value.length(), t1) != 0) return false;
    const ZcGePoint2d start = spiral.startPoint(0), end = spiral.endPoint(0);
    ZcGePoint2d meet;
    // Parallel normals do not meet, as with a piece that is nearly straight. The method then
    // answers false and leaves both output points as they were.
    if (!ZcGeLine2d(start, t0.rotateBy(std::numbers::pi / 2))
             .intersectWith(ZcGeLine2d(end, t1.rotateBy(std::numbers::pi / 2)), meet,
                            ZcGeContext::gTol))
        return false;
    centre = gripFlat(meet);
    chord = gripFlat(atEnd ? end : start);
    return true;
}

TqRsPlanEntityCurve* gripFirstCurve(const TqRsAlignmentPlan& plan,
                                    const TqRsAlignmentPlan::PIInfo& record) {
    // The range includes both ends and may hold other elements besides the curve; asCurve() is the
    // test that picks it out. Indexes outside the plan are skipped, and null means that no curve
    // was found.
    for (int i = record.startIndex; i <= record.endIndex; ++i) {
        if (i < 0 || i >= plan.count()) continue;
        if (TqRsPlanEntityCurve* curve = plan.at(i)->asCurve()) return curve;
    }
    return nullptr;
}

ZcGePoint2d gripCurveMiddle(const TqRsPlanEntityCurve& curve) {
    return mtArcMiddle(curve.curve());
}

}  // namespace tqag

TqDbAlignment::GripAppData::GripAppData(const ZcDbFullSubentPath& subentPath) : path(subentPath) {}

ZcDbGripData* TqDbAlignment::grip_create(const ZcGePoint3d& point, GripAppData* record) const {
    // Grips share these static callbacks and differ only in the point and the record they carry.
    // Hovering and dragging use the same dimension function, so both show the same dimensions.
    auto* grip = new ZcDbGripData(point, record);
    grip->setWorldDraw(&TqDbAlignment::grip_worldDraw);
    grip->setToolTipFunc(&TqDbAlignment::grip_toolTipFunc);
    grip->setHoverDimensionFunc(&TqDbAlignment::dim_gripDimensionFunc);
    grip->setHotGripDimensionFunc(&TqDbAlignment::dim_gripDimensionFunc);
    return grip;
}

bool TqDbAlignment::grip_worldDraw(ZcDbGripData* gripData, ZcGiWorldDraw* worldDraw,
                                   const ZcDbObjectId& entityId,
                                   ZcDbGripOperations::DrawType drawType,
                                   ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* record = gripData ? static_cast<GripAppData*>(gripData->appData()) : nullptr;
    if (!record) return true;
    const int glyph = gripGlyphOf(record->gripKind);
    if (glyph < 0) return true;
    return tqobGripWorldDraw(glyph, gripData, worldDraw, entityId, drawType, imageGripPoint,
                             gripSize, glyph == 4 ? record->offsetVector : ZcGeVector2d::kXAxis);
}

const ZCHAR* TqDbAlignment::grip_toolTipFunc(ZcDbGripData* gripData) {
    const auto* record = gripData ? static_cast<GripAppData*>(gripData->appData()) : nullptr;
    // The pointer leads into the record's own string, so it is good only while the record lives
    // and its text is unchanged.
    return record ? record->tooltipText.GetString() : L"";
}

void TqDbAlignment::dim_gripDimensionFunc(ZcDbGripData* gripData, const ZcDbObjectId& entityId,
                                          double dimScale, ZcArray<ZcDbDimData*>& dimDataArray) {
    auto* record = gripData ? static_cast<GripAppData*>(gripData->appData()) : nullptr;
    if (!record) return;
    const int kind = record->gripKind;
    if (kind == 6 || kind == 7) return;
    // The scale is stored before the checks below, so it is kept even when no dimension comes of
    // the call; kinds 6 and 7 have already left.
    record->dimScale = dimScale;
    ZcDbObjectPointer<TqDbAlignment> alignment(entityId, ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return;
    {
        TqDbAlignmentStyle* style = alignment->style();
        if (!style) return;
        // The style comes back opened, so the flag is copied and the style closed before either
        // way out. An early return ahead of the close would leave it open.
        const bool show = style->showDimRadius();
        style->close();
        if (!show) return;
    }
    if (kind != 2 && kind != 3 && kind != 4 && kind != 5 && kind != 10 && kind != 11) return;
    Records records;
    const TqRsAlignmentPlan& plan = alignment->plan();
    // The record holds only an index, so the PIs are gathered afresh and the index checked against
    // them. dim_setDimValueFunc must make this call with the same arguments, or piIndex would
    // point at another PI.
    plan.getTangentIntersectionPoints(records, 0, 1, 1);
    if (record->piIndex < 0 || record->piIndex >= records.length()) return;
    const TqRsAlignmentPlan::PIInfo& p = records[record->piIndex];
    const ZcDbDatabase* db = alignment->database();

    if (p.isCurvePI && (kind == tqag::kGripCurveStart || kind == tqag::kGripCurveEnd)) {
        if (p.spiralInLength == -1e20 || p.spiralOutLength == 0.0) return;
        // A PI's elements run from startIndex to endIndex, so the spiral at the start grip is the
        // first and the one at the end grip the last. If that element is not a spiral, no
        // dimension is shown.
        const int index = kind == tqag::kGripCurveStart ? p.startIndex : p.endIndex;
        if (index < 0 || index >= plan.count()) return;
        const TqRsPlanEntitySpiral* spiral = plan.at(index)->asSpiral();
        if (!spiral) return;
        ZcGePoint3d centre, chord;
        if (!tqag::gripSpiralDimensionPoints(*spiral, kind == tqag::kGripCurveEnd, centre, chord))
            return;
        // A radial dimension is borrowed to show a length: its measured distance is replaced by a
        // text made of L and the spiral's length.
        auto* dim = gripPrepared(new ZcDbRadialDimension(centre, chord, 0.0), entityId);
        dim->setDimensionText(tqag::gripDimensionText(L"L", spiral->baseLength(), db));
        gripHandOut(dim, ZcDbDimData::kDimFocal | ZcDbDimData::kDimEditable, entityId, record,
                    dimDataArray);
    } else if (kind == tqag::kGripCurveRadius && (p.isCurvePI || p.radius != -1e20)) {
        const TqRsPlanEntityCurve* curve = tqag::gripFirstCurve(plan, p);
        const ZcGePoint2d centre = curve ? curve->centerPoint() : ZcGePoint2d(0, 0);
        auto* dim = gripPrepared(
            new ZcDbRadialDimension(gripFlat(centre), gripData->gripPoint(), 0.0), entityId);
        // The radius is shown as a length: a counter-clockwise curve's
        // negative radius would read as a negative one.
        dim->setDimensionText(tqag::gripDimensionText(L"R", std::fabs(p.radius), db));
        gripHandOut(
            dim,
            ZcDbDimData::kDimFocal | ZcDbDimData::kDimHideIfValueIsZero | ZcDbDimData::kDimEditable,
            entityId, record, dimDataArray);
    } else if (kind == tqag::kGripPIAlongIn || kind == tqag::kGripPIAlongOut) {
        const double height = gripScreenHeight();
        // VIEWSIZE is the view's height in drawing units, so dividing by the pixel height gives
        // units per pixel, and the offset stays 25 pixels at any zoom. A view 500 units high on
        // 1000 pixels gives 12.5 units.
        const double offsetLength = height > 0 ? gripRealVar(L"VIEWSIZE") / height * 25.0 : 0.0;
        ZcGeVector2d base = p.piPoint - (kind == tqag::kGripPIAlongIn ? p.startPoint : p.endPoint);
        const bool left = p.isCounterClockwise != 0;
        // The signs put the dimension line on the outside of the bend. For a left bend entered
        // eastwards, the incoming base points east and a turn of -90 degrees gives south. The
        // outgoing base points back from the end towards the PI's far side, so its sign is
        // reversed.
        const double turn =
            kind == tqag::kGripPIAlongIn ? (left ? -1.0 : 1.0) : (left ? 1.0 : -1.0);
        base.rotateBy(turn * std::numbers::pi / 2);
        ZcGeVector2d offset(0, 0);
        if (base.length() > 0) offset = base.normal() * offsetLength;
        const ZcGePoint3d pi = gripFlat(p.piPoint);
        // Both measured points start at the PI, so the distance is zero when the dimension is
        // made; the third point only sets the dimension line aside.
        auto* dim =
            gripPrepared(new ZcDbAlignedDimension(pi, pi, gripFlat(p.piPoint + offset)), entityId);
        gripHandOut(dim, ZcDbDimData::kDimFocal | ZcDbDimData::kDimEditable, entityId, record,
                    dimDataArray);
    }
}

ZcGeVector3d TqDbAlignment::dim_setDimValueFunc(ZcDbDimData* dimData, ZcDbEntity* entity,
                                                double value, const ZcGeVector3d& offset) {
    // A typed zero is turned down before anything is opened or changed, so a spiral length or
    // radius cannot be set to zero this way.
    if (isEqual(value, 0.0, ZcGeContext::gTol)) return offset;
    auto* alignment = TqDbAlignment::cast(entity);
    auto* record = dimData ? static_cast<GripAppData*>(dimData->appData()) : nullptr;
    if (!alignment || !record) return offset;
    alignment->assertWriteEnabled();
    Records records;
    alignment->plan().getTangentIntersectionPoints(records, 0, 1, 1);
    if (record->piIndex < 0 || record->piIndex >= records.length()) return offset;
    // A reference into the array, so the edits below change one PI in the full list. The plan
    // itself changes only when calculatePlan rebuilds it from that list.
    TqRsAlignmentPlan::PIInfo& r = records[record->piIndex];
    const int kind = record->gripKind;
    if (kind == tqag::kGripPIAlongIn || kind == tqag::kGripPIAlongOut) {
        const ZcGeVector2d move = gripMoveDirection(r, kind) * value;
        r.piPoint += move;
        alignment->calculatePlan(records);
        // A value of 10 along (0.6, 0.8) moves the PI by (6, 8), and that shift is returned in
        // place of the offset passed in.
        return ZcGeVector3d(move.x, move.y, 0.0);
    }
    if (!r.isCurvePI && r.radius == -1e20) return offset;
    // A field holding -1e20 counts as absent, and typing a value does not create it: a PI without
    // an incoming spiral falls through to the final return, and the plan is not rebuilt.
    if (kind == tqag::kGripCurveStart && r.spiralInLength != -1e20)
        r.spiralInLength = value;
    else if (kind == tqag::kGripCurveEnd && r.spiralOutLength != -1e20)
        r.spiralOutLength = value;
    else if (kind == tqag::kGripCurveRadius && r.radius != -1e20)
        r.radius = value;
    else
        return offset;
    // Reached only when one of the three fields was changed. The offset is handed back as it came,
    // since a new length or radius is not a shift of the PI.
    alignment->calculatePlan(records);
    return offset;
}
