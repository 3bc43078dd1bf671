// The design cross section computed at its station: the alignment gives the
// origin and the direction of travel, the profile the design elevation, the
// section plane stands across the alignment through the origin, the targets
// are evaluated in it and the applied assembly runs the calculators. Then
// the extent and anchors of the result.
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrobjectsapp.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeplane.h"

namespace {

constexpr const wchar_t* kMissingProfileText = L"Не найден профиль для сечения";
constexpr const wchar_t* kRedSectionTitle = L"Проектное сечение";
// The event type of the module's reports.
constexpr int kRiseEventType = 2;

// The sample line's alignment (open for read), station and alignment id;
// null when the line or its alignment does not open.
TqDbAlignment* openLineAlignment(const ZcDbObjectId& lineId, double& station,
                                 ZcDbObjectId& alignmentId) {
    // The sample line is closed by its smart pointer on every return, while the alignment stays
    // open: whoever receives a non-null pointer has to close it.
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return nullptr;
    TqDbAlignment* alignment = line->alignment(ZcDb::kForRead);
    if (!alignment) return nullptr;
    // The two outputs are written only on success, so a caller must not use them after a null
    // result.
    station = line->station();
    alignmentId = line->alignmentId();
    return alignment;
}

// Serves the calculations that are given an alignment id instead of a sample line. The alignment
// comes back open for read and the caller closes it, which beginAt does on the normal path.
TqDbAlignment* openAlignment(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    TqDbAlignment* alignment = TqDbAlignment::cast(object);
    // An object of another class was opened all the same. It is closed here because the caller
    // gets null and would have nothing to close.
    if (!alignment) object->close();
    return alignment;
}

// The assembly open for read, or null.
TqDbAssembly* openAssembly(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    TqDbAssembly* assembly = TqDbAssembly::cast(object);
    if (!assembly) object->close();
    return assembly;
}

}  // namespace

// ---- Steps shared by the calculations

bool TqDbRedSection::locate(const TqDbAlignment* alignment, double station,
                            ZcGeVector2d& direction) {
    // Only x and y of the origin are set. The elevation stays as it was, and on failure neither
    // the origin nor the direction changes.
    ZcGePoint3d at;
    if (alignment->getPointAtDist(station, at) != Zcad::eOk) return false;
    m_origin.x = at.x;
    m_origin.y = at.y;
    direction = alignment->direction(station);
    return true;
}

// Leaves m_origin.z alone when there is no profile id or the profile does not open. What the
// elevation then means depends on the caller: calculate() puts kNoElevation there first, the other
// calculations let the previous value stand.
void TqDbRedSection::takeProfileElevation(double station) {
    if (m_profileId.isNull()) return;
    ZcDbObjectPointer<TqDbProfile> profile(m_profileId, ZcDb::kForRead);
    if (profile.openStatus() == Zcad::eOk) m_origin.z = profile->elevationAt(station);
}

// The marker value counts with either sign. Exact comparison is enough because the marker is
// assigned and not computed.
bool TqDbRedSection::isElevationMissing() const {
    return m_origin.z == kNoElevation || m_origin.z == -kNoElevation;
}

// The alignment must still be open, since the station text is made from it; callers therefore
// report first and close afterwards.
void TqDbRedSection::reportMissingProfile(double station, TqDbAlignment* alignment) const {
    const CString message = CString(kMissingProfileText) + name() + L" на " + L"ПК " +
                            tqdbStationToString(station, alignment, 1, nullptr);
    // Without an application object or a registered hook the report is dropped and the calculation
    // goes on to its own early return.
    TqCrObjectsApp* app = tqcrGetApplication();
    if (TqCrRiseEventFunc hook = app ? app->riseEventFunc() : nullptr)
        hook(kRiseEventType, kRedSectionTitle, message, message, nullptr, ZcDbObjectId::kNull);
}

void TqDbRedSection::takeOffsetShifts(const TqDbAssembly* assembly) {
    // The first offset is the assembly's own position.
    for (int i = 1; i < assembly->offsetsCount(); ++i) {
        // The shift is stored under the offset's own number, which need not equal the loop index.
        const TqRsAssemblyOffset* offset = assembly->offsetAt(i);
        m_applied.setAssemblyShiftOffsetElevation(offset->assemblyOffsetNumber(),
                                                  offset->offsetElevation());
    }
}

// Evaluates the targets at the current origin, so m_origin has to be complete before this runs.
// Surface targets are calculated only when the section works from its sample line; otherwise they
// are passed over and keep their earlier state.
void TqDbRedSection::calculateTargets(const ZcGePlane& plane, bool withSampleLine) {
    for (TqRsTarget* target : m_targets) {
        if (!withSampleLine && target->type() == TqRsTarget::kTargetSurface) continue;
        // The id is written in both cases, so a target does not go on using a sample line set by
        // an earlier run.
        target->setSampleLineId(withSampleLine ? m_sampleLineId : ZcDbObjectId::kNull);
        target->calculate(m_origin, plane);
    }
}

// The section's plane across the alignment at the origin; closes the
// alignment, opens the assembly and readies the applied assembly at the
// station with its subassemblies open. Null when the assembly does not open.
TqDbAssembly* TqDbRedSection::beginAt(TqDbAlignment* alignment, const ZcDbObjectId& alignmentId,
                                      double station, const ZcGeVector2d& direction, bool shifts,
                                      bool withSampleLine) {
    // The normal points against the direction of travel and has no vertical part, so the plane is
    // upright: travel along (1, 0) gives the normal (-1, 0, 0). The member is kept because drawing
    // in the model orients the section by it.
    m_normal = ZcGeVector3d(-direction.x, -direction.y, -0.0);
    const ZcGePlane plane(m_origin, m_normal);
    // From here on the alignment is closed whatever the result, so a caller that gets null just
    // returns and must not close it again.
    alignment->close();
    TqDbAssembly* assembly = openAssembly(m_assemblyId);
    if (!assembly) return nullptr;
    if (shifts) takeOffsetShifts(assembly);
    // Targets come before the applied assembly runs, because its calculation receives m_targets as
    // input.
    calculateTargets(plane, withSampleLine);
    m_applied.setStation(station);
    m_applied.setAlignmentId(alignmentId);
    // The applied assembly now points at an assembly owned by this run. The caller must clear the
    // pointer, close the assembly and close the subassemblies when it has finished.
    m_applied.setDbAssembly(assembly);
    m_applied.openSubassemblies();
    return assembly;
}

// ---- Calculations

void TqDbRedSection::calculate() {
    // The write check stands before the mode test, so the section has to be open for write even
    // when nothing will be recalculated.
    assertWriteEnabled();
    assertReadEnabled();
    // A section whose points were moved by hand has left the calculated mode, see
    // subMoveGripPointsAt. Returning here keeps those points from being overwritten.
    if (!m_applied.isModeCalculated()) return;
    double station = 0.0;
    ZcDbObjectId alignmentId;
    TqDbAlignment* alignment = openLineAlignment(m_sampleLineId, station, alignmentId);
    if (!alignment) return;
    ZcGeVector2d direction;
    const bool located = locate(alignment, station, direction);
    // The old elevation is wiped before the profile is read. Otherwise a profile that has gone
    // missing would pass unnoticed, with the section computed at the height of the previous run.
    m_origin.z = kNoElevation;
    if (located) takeProfileElevation(station);
    // A station the alignment refuses has no elevation either.
    if (!located || isElevationMissing()) {
        // The elements of the last run are dropped, so the section does not keep showing geometry
        // that no longer belongs to its station.
        m_applied.clearElements();
        reportMissingProfile(station, alignment);
        alignment->close();
        return;
    }
    // The assembly offset shifts are not taken over in this calculation, while the other three
    // calculations do take them.
    TqDbAssembly* assembly = beginAt(alignment, alignmentId, station, direction, false, true);
    if (!assembly) return;
    // Subassemblies already applied are updated in place; the first run, with a count of 0,
    // creates them.
    if (m_applied.appliedSubassembliesCount() > 0)
        m_applied.update(m_targets);
    else
        m_applied.create(m_targets);
    // The pointer is not kept past the assembly's closing.
    m_applied.setDbAssembly(nullptr);
    assembly->close();
    m_applied.closeSubassemblies();
}

// Same preparation as calculate(), but it asks for a single distance. Each failure gives
// kNoElevation, and the existing elements are not cleared.
double TqDbRedSection::distanceToSurface(const ZcDbObjectId& subassemblyId) {
    assertWriteEnabled();
    assertReadEnabled();
    if (!m_applied.isModeCalculated()) return kNoElevation;
    double station = 0.0;
    ZcDbObjectId alignmentId;
    TqDbAlignment* alignment = openLineAlignment(m_sampleLineId, station, alignmentId);
    if (!alignment) return kNoElevation;
    ZcGeVector2d direction;
    const bool located = locate(alignment, station, direction);
    // Without a profile the elevation of the last calculation holds.
    if (located) takeProfileElevation(station);
    if (!located || isElevationMissing()) {
        reportMissingProfile(station, alignment);
        alignment->close();
        return kNoElevation;
    }
    TqDbAssembly* assembly = beginAt(alignment, alignmentId, station, direction, true, true);
    if (!assembly) return kNoElevation;
    // The distance is taken while the assembly and its subassemblies are still open, and returned
    // after they are released.
    const double distance = m_applied.distanceToSurface(m_targets, subassemblyId);
    m_applied.setDbAssembly(nullptr);
    assembly->close();
    m_applied.closeSubassemblies();
    return distance;
}

// Calculates the section at a given station of a given alignment, without its sample line. Surface
// targets are therefore skipped, and the elevation of an earlier run stands in when no profile can
// be read.
void TqDbRedSection::calculateAsImaginaryRS(const ZcDbObjectId& alignmentId, double station) {
    assertWriteEnabled();
    assertReadEnabled();
    if (!m_applied.isModeCalculated()) return;
    TqDbAlignment* alignment = openAlignment(alignmentId);
    if (!alignment) return;
    ZcGeVector2d direction;
    const bool located = locate(alignment, station, direction);
    if (located) takeProfileElevation(station);
    if (!located || isElevationMissing()) {
        // As in calculate(), a failed station leaves an empty section and not the previous one.
        m_applied.clearElements();
        reportMissingProfile(station, alignment);
        alignment->close();
        return;
    }
    TqDbAssembly* assembly = beginAt(alignment, alignmentId, station, direction, true, false);
    if (!assembly) return;
    m_applied.calculate(m_targets, 0, 0, ZcDbObjectId::kNull, nullptr);
    m_applied.closeSubassemblies();
    m_applied.setDbAssembly(nullptr);
    assembly->close();
}

double TqDbRedSection::distanceToSurface(const ZcDbObjectId& subassemblyId,
                                         const ZcDbObjectId& alignmentId, double station) {
    assertWriteEnabled();
    assertReadEnabled();
    if (!m_applied.isModeCalculated()) return kNoElevation;
    TqDbAlignment* alignment = openAlignment(alignmentId);
    if (!alignment) return kNoElevation;
    ZcGeVector2d direction;
    // No elevation test here; a station the alignment refuses computes
    // nothing.
    if (!locate(alignment, station, direction)) {
        alignment->close();
        return kNoElevation;
    }
    // If no profile opens, the elevation already in the origin is used as it is.
    takeProfileElevation(station);
    TqDbAssembly* assembly = beginAt(alignment, alignmentId, station, direction, true, false);
    if (!assembly) return kNoElevation;
    // The result comes back through this member. Presetting it means that a run which finds no
    // distance returns kNoElevation and not the value of an earlier call.
    m_applied.m_distanceToSurface = kNoElevation;
    m_applied.calculate(m_targets, 0, 1, subassemblyId, nullptr);
    m_applied.setDbAssembly(nullptr);
    assembly->close();
    m_applied.closeSubassemblies();
    return m_applied.m_distanceToSurface;
}

// ---- Geometry queries

bool TqDbRedSection::getTransformMatrix(ZcGeMatrix3d& matrix) const {
    // Builds the matrix from section coordinates to the world: x is the offset across the
    // alignment, y the height above the origin, z the distance along the travel direction. A point
    // (2, -0.5, 0) lands two units to the side and half a unit below the origin.
    assertReadEnabled();
    double station = 0.0;
    ZcDbObjectId alignmentId;
    TqDbAlignment* alignment = openLineAlignment(m_sampleLineId, station, alignmentId);
    if (!alignment) return false;
    const ZcGeVector2d direction = alignment->direction(station);
    const ZcGePoint2d side = alignment->plan().pointLocation(station, 1.0);
    alignment->close();
    // The axis runs from the origin to the alignment's point at offset 1.0, so m_origin must
    // belong to the same station; it then has unit length and offsets keep their size.
    const ZcGeVector3d xAxis(side.x - m_origin.x, side.y - m_origin.y, 0.0);
    matrix.setCoordSystem(m_origin, xAxis, ZcGeVector3d::kZAxis,
                          ZcGeVector3d(direction.x, direction.y, 0.0));
    return true;
}

// Corners hold offsets in x and absolute elevations in y. With the origin at 100, points (-3, 0.2)
// and (4, -1) give (-3, 100.2) and (4, 99). Without points both arguments stay untouched.
void TqDbRedSection::getBoundaries(ZcGePoint2d& upperLeft, ZcGePoint2d& lowerRight) const {
    assertReadEnabled();
    ZcArray<TqRsCorridorPoint*> points;
    m_applied.getPoints(points);
    for (int i = 0; i < points.length(); ++i) {
        const double x = points[i]->offset();
        const double y = points[i]->elevation() + m_origin.z;
        // The first point seeds both corners, so no artificial start value can end up in the
        // result.
        if (i == 0) {
            upperLeft.set(x, y);
            lowerRight.set(x, y);
            continue;
        }
        if (x < upperLeft.x) upperLeft.x = x;
        if (y > upperLeft.y) upperLeft.y = y;
        if (x > lowerRight.x) lowerRight.x = x;
        if (y < lowerRight.y) lowerRight.y = y;
    }
}

// Turns the relative heights into absolute ones by adding the origin's elevation. A section
// without points gives 0.0 for both.
void TqDbRedSection::getMinMaxElevations(double& minimum, double& maximum) const {
    assertReadEnabled();
    ZcGePoint2d low, high;
    if (!getMinMax2DPoints(low, high)) {
        minimum = maximum = 0.0;
        return;
    }
    minimum = low.y + m_origin.z;
    maximum = high.y + m_origin.z;
}

// Returns 1 with the box of the points relative to the origin, or 0 without touching the outputs.
int TqDbRedSection::getMinMax2DPoints(ZcGePoint2d& minimum, ZcGePoint2d& maximum) const {
    assertReadEnabled();
    ZcArray<TqRsCorridorPoint*> points;
    m_applied.getPoints(points);
    if (points.isEmpty()) return 0;
    ZcGePoint2d low = points[0]->asPoint2d(), high = low;
    for (const TqRsCorridorPoint* point : points) {
        const ZcGePoint2d at = point->asPoint2d();
        if (at.x < low.x) low.x = at.x;
        if (at.y < low.y) low.y = at.y;
        if (at.x > high.x) high.x = at.x;
        if (at.y > high.y) high.y = at.y;
    }
    minimum = low;
    maximum = high;
    return 1;
}

// The anchor is relative to the section's origin. Types 0 to 2 lie on the axis at top, middle and
// bottom; 3 to 11 go row by row from the top, left to right. For a box from (-4, -1) to (6, 3),
// type 0 gives (0, 3), type 4 gives (1, 3) and type 7 gives (1, 1). An empty section or another
// number gives (0, 0).
ZcGePoint2d TqDbRedSection::acadLocationPoint(int anchorType) const {
    assertReadEnabled();
    ZcGePoint2d low, high;
    if (!getMinMax2DPoints(low, high)) return ZcGePoint2d(0, 0);
    const double xMid = (low.x + high.x) / 2.0;
    const double yMid = (low.y + high.y) / 2.0;
    switch (anchorType) {
        case 0:
            return ZcGePoint2d(0, high.y);
        case 1:
            return ZcGePoint2d(0, yMid);
        case 2:
            return ZcGePoint2d(0, low.y);
        case 3:
            return ZcGePoint2d(low.x, high.y);
        case 4:
            return ZcGePoint2d(xMid, high.y);
        case 5:
            return ZcGePoint2d(high.x, high.y);
        case 6:
            return ZcGePoint2d(low.x, yMid);
        case 7:
            return ZcGePoint2d(xMid, yMid);
        case 8:
            return ZcGePoint2d(high.x, yMid);
        case 9:
            return ZcGePoint2d(low.x, low.y);
        case 10:
            return ZcGePoint2d(xMid, low.y);
        case 11:
            return ZcGePoint2d(high.x, low.y);
        default:
            return ZcGePoint2d(0, 0);
    }
}
