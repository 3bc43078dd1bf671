// The tangent's grips and the dynamic dimensions they show. A grip moves
// its end (or the whole tangent) by the drag, whatever the locks say; the
// dimension shows the length, or the distance of the move, and takes a
// typed value.
#include <cmath>

#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

// The drawing's distance value type (code 3).
constexpr int kTangentDistanceValue = 3;

// Without a database it falls back to the working one. The result is null when the setting is not
// a TqStValueDouble, so callers must test it.
const TqStValueDouble* tangentDistanceFormat(const ZcDbDatabase* db) {
    if (!db) db = zcdbHostApplicationServices()->workingDatabase();
    return dynamic_cast<const TqStValueDouble*>(tqstSettingsValue(kTangentDistanceValue, db));
}

// The unit vector, or false for a vector without a direction.
bool tangentUnit(const ZcGeVector2d& v, ZcGeVector2d& unit) {
    // NaN fails the comparison too, and on false unit keeps its old value.
    const double length = v.length();
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    unit = v / length;
    return true;
}

}  // namespace

// ---- Records

// ---- Grips

ZcDbGripData* TqDbProfileEntityTangent::grip_create(const ZcGePoint3d& point,
                                                    GripAppData* record) const {
    // Ties the grip to its two static callbacks: grip_worldDraw paints it and
    // dim_gripDimensionFunc supplies its dimension. Both find out which grip they serve from the
    // record.
    return makeGrip(point, record, &TqDbProfileEntityTangent::grip_worldDraw,
                    &TqDbProfileEntityTangent::dim_gripDimensionFunc);
}

bool TqDbProfileEntityTangent::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                              const ZcDbObjectId& entityId,
                                              ZcDbGripOperations::DrawType drawType,
                                              ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* record = grip ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    // The range test depends on the order of the grip kinds: kGripStart must lie between kGripMove
    // and kGripEnd, or the start grip would not be drawn.
    if (!record || record->kind < kGripMove || record->kind > kGripEnd) return false;
    return tqobGripWorldDraw(0, grip, draw, entityId, drawType, imageGripPoint, gripSize,
                             ZcGeVector2d::kXAxis);
}

// Offers three grips, at the start, the end and the middle. A failure to open the view or to get
// the drawing points is returned before any grip is appended.
Zcad::ErrorStatus TqDbProfileEntityTangent::subGetGripPoints(ZcDbGripDataPtrArray& grips, double,
                                                             int, const ZcGeVector3d&, int) const {
    assertReadEnabled();
    {
        // The inner block closes the view as soon as it has been questioned, so it is not held
        // open while the grips are built.
        ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return view.openStatus();
        if (view->useFaults()) return Zcad::eNotImplementedYet;
    }
    ZcGePoint3d a;
    ZcGePoint3d b;
    const Zcad::ErrorStatus es = getAcadPoints(a, b, false);
    if (es != Zcad::eOk) return es;
    struct Made {
        int kind;
        const wchar_t* tooltip;
        ZcGePoint3d at;
    };
    const Made made[] = {
        {kGripStart, L"Изменить положение начальной точки дуги", a},
        {kGripEnd, L"Изменить положение конечной точки дуги", b},
        {kGripMove, L"Переместить прямую", a + (b - a) / 2.0},
    };
    for (const Made& m : made) {
        // Each grip gets a record of its own, because the kind stored in it decides which end a
        // later drag or typed value changes.
        auto* record = new GripAppData();
        record->kind = m.kind;
        record->tooltip = m.tooltip;
        grips.append(grip_create(m.at, record));
    }
    return Zcad::eOk;
}

// Moves the ends first and refreshes the dimension afterwards, so every early return below still
// reports eOk for a move that has been made.
Zcad::ErrorStatus TqDbProfileEntityTangent::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                                                const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // The drag arrives in drawing coordinates while the ends are stored as station and elevation,
    // so it is converted once through the owning view.
    const ZcGeVector2d d = tqpfGetStElVector(offset, ownerView());
    for (void* p : records) {
        const GripAppData* record = ownGripRecord(p);
        if (!record) continue;
        // The move grip passes both this test and the next. Both ends shift by the same d, so
        // length and grade stay as they were.
        if (record->kind == kGripMove || record->kind == kGripStart)
            setStartStationElevation(startStationElevation() + d);
        if (record->kind == kGripMove || record->kind == kGripEnd)
            setEndStationElevation(endStationElevation() + d);
    }
    // Only a single dragged grip keeps its dimension up to date; with several, the dimensions are
    // hidden instead.
    if (records.length() == 1) {
        const GripAppData* record = ownGripRecord(records[0]);
        // The list is filled by dim_gripDimensionFunc, so it is empty while no dimension has been
        // made for this grip.
        if (!record || record->dimensions.isEmpty()) return Zcad::eOk;
        auto* dim = ZcDbAlignedDimension::cast(record->dimensions[0]->dimension());
        if (!dim) return Zcad::eOk;
        // Read again after the move, so that the dimension shows the new length and not the one
        // before the drag.
        const ZcGePoint2d s = startStationElevation();
        const ZcGePoint2d e = endStationElevation();
        const ZcGePoint3d start = tqpfGetAcadPoint(s, ownerView());
        const ZcGePoint3d end = tqpfGetAcadPoint(e, ownerView());
        switch (record->kind) {
            case kGripMove: {
                const ZcGePoint3d middle = start + (end - start) / 2.0;
                // The middle has already moved here, so subtracting the drawing offset gives back
                // where it was. The text uses the length of d, which is in station and elevation
                // units, not the distance on the drawing.
                dim_updateAlignDimension(dim, middle, middle - offset, middle,
                                         distanceText(d.length(), database()));
                break;
            }
            case kGripStart:
                dim_updateAlignDimension(dim, start, end, start,
                                         distanceText(s.distanceTo(e), database()));
                break;
            case kGripEnd:
                dim_updateAlignDimension(dim, end, start, end,
                                         distanceText(s.distanceTo(e), database()));
                break;
            default:
                break;
        }
    } else {
        hideDragDimensions(records);
    }
    return Zcad::eOk;
}

// ---- Dynamic dimensions

ZcDbDimData* TqDbProfileEntityTangent::dim_createData(const ZcDbObjectId& entityId,
                                                      ZcDbDimension* dimension) {
    // Wraps the dimension for the drag: the flags let the user type into it, and the set function
    // sends what is typed to dim_setDimValueFunc.
    auto* data = new ZcDbDimData(dimension);
    data->setOwnerId(entityId);
    data->setBitFlags(ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    data->setDimSetFunc(&TqDbProfileEntityTangent::dim_setDimValueFunc);
    return data;
}

// Builds the one dimension a grip shows. If the tangent cannot be opened or the record is not its
// own, dimensionData stays as it came.
void TqDbProfileEntityTangent::dim_gripDimensionFunc(ZcDbGripData* grip,
                                                     const ZcDbObjectId& entityId, double,
                                                     ZcArray<ZcDbDimData*>& dimensionData) {
    if (!grip) return;
    ZcDbObjectPointer<TqDbProfileEntityTangent> tangent(entityId, ZcDb::kForRead);
    if (tangent.openStatus() != Zcad::eOk) return;
    GripAppData* record = tangent->ownGripRecord(grip->appData());
    if (!record) return;
    const ZcDbObjectId view = tangent->ownerView();
    const ZcGePoint2d s = tangent->startStationElevation();
    const ZcGePoint2d e = tangent->endStationElevation();
    const ZcGePoint3d a = tqpfGetAcadPoint(s, view);
    const ZcGePoint3d b = tqpfGetAcadPoint(e, view);
    const ZcGePoint3d middle = a + (b - a) / 2.0;
    const ZcDbDatabase* db = tangent->database();
    // Old entries must go first, because subMoveGripPointsAt updates whatever stands at index 0.
    record->dimensions.removeAll();
    ZcDbAlignedDimension* dim = nullptr;
    switch (record->kind) {
        case kGripMove: {
            // Measures how far the middle now is from the grip's point, converted to station and
            // elevation; it is zero while the two coincide.
            const double moved = tqpfGetStElVector(middle - grip->gripPoint(), view).length();
            dim = dim_createAlignDimension(middle, grip->gripPoint(), middle,
                                           distanceText(moved, db));
            break;
        }
        case kGripStart:
            dim = dim_createAlignDimension(a, b, a, distanceText(s.distanceTo(e), db));
            break;
        case kGripEnd:
            dim = dim_createAlignDimension(a, b, b, distanceText(s.distanceTo(e), db));
            break;
        default:
            // Leaving here keeps a null dimension from reaching dim_createData.
            return;
    }
    ZcDbDimData* data = dim_createData(entityId, dim);
    // The record travels with the data so that dim_setDimValueFunc can tell which grip a typed
    // value belongs to.
    data->setAppData(record);
    dimensionData.append(data);
    // The same pointer goes into three lists: the caller's, the one read during a drag, and made,
    // which is only added to here and not cleared.
    record->dimensions.append(data);
    record->made.append(data);
}

// Applies a typed distance along the direction of the drag. The offset is returned unchanged on
// every path, and input that cannot be used leaves the tangent alone.
ZcGeVector3d TqDbProfileEntityTangent::dim_setDimValueFunc(ZcDbDimData* dimensionData,
                                                           ZcDbEntity* entity, double value,
                                                           const ZcGeVector3d& offset) {
    auto* tangent = TqDbProfileEntityTangent::cast(entity);
    if (!tangent || !dimensionData) return offset;
    const GripAppData* record = tangent->ownGripRecord(dimensionData->appData());
    if (!record) return offset;
    const ZcGeVector2d d = tqpfGetStElVector(offset, tangent->ownerView());
    // The value as the user would have typed it, read back in internal units.
    double typed = value;
    // The number is turned into text and parsed by the drawing's distance format, so it is read by
    // the same rules as a typed entry. Without such a format the value is used as it is.
    if (const TqStValueDouble* format = tangentDistanceFormat(tangent->database()))
        if (!format->promptToValue(tqpfDoubleToString(value), typed)) return offset;
    if (!std::isfinite(typed)) return offset;
    const ZcGePoint2d s = tangent->startStationElevation();
    const ZcGePoint2d e = tangent->endStationElevation();
    ZcGeVector2d u;
    switch (record->kind) {
        case kGripMove:
            // The drag gives only the direction and the typed value the distance: d = (3, 4) with
            // 10 typed gives u = (0.6, 0.8) and shifts both ends by (6, 8). A drag of no length
            // has no direction, so nothing moves.
            if (!tangentUnit(d, u)) break;
            tangent->setStartStationElevation(s + u * typed);
            tangent->setEndStationElevation(e + u * typed);
            break;
        case kGripStart:
            // The direction runs from the fixed end to where the drag puts the start, and the
            // typed value becomes the whole length. With s = (0, 0), e = (10, 0), no drag and 4
            // typed, the start lands at (6, 0).
            if (!tangentUnit(s + d - e, u)) break;
            tangent->setStartStationElevation(e + u * typed);
            break;
        case kGripEnd:
            // The same with the roles swapped: the start stays and the end is set at the typed
            // length from it.
            if (!tangentUnit(e + d - s, u)) break;
            tangent->setEndStationElevation(s + u * typed);
            break;
        default:
            break;
    }
    return offset;
}
