/*
 * Keeps a grading's stored state consistent: its parameters, the records tied to the footprint,
 * and the results it owns. When the footprint is replaced, resetInternalArrays spreads the
 * object's single target and slopes over the new parameter range, while updateCornerType
 * classifies the vertices for the current grading side. Results live in lists of heap objects,
 * which freeResults deletes for both clearData and the destructor. Cloning goes through
 * copyFieldsFrom, which leaves those pointer lists out.
 */
#include "tqsurfaceobjects/tqdbgradenew.h"

#include <cmath>
#include <memory>

#include "tqsurfaceobjects/tqsfglobals.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

constexpr int kGradeNewGrowLength = 8;
// Slope tags of a vertical and of a horizontal slope.
constexpr double kGradeNewVerticalM = 1e-200;
constexpr double kGradeNewHorizontalM = 1e+200;

// Deletes the elements and then drops the list's storage, so no dangling pointers remain and a
// second call finds nothing to delete. The grow length is set again for the next calculation.
template <class T>
void deleteGradeNewResults(ZcArray<T*>& list) {
    for (int i = 0; i < list.length(); ++i) delete list[i];
    list.setPhysicalLength(0);
    list.setGrowLength(kGradeNewGrowLength);
}

// A slope tag holds only numbers, so the two slope types without a usable m are encoded as
// extremes: m is the run per unit of height, near zero for a vertical slope and huge for a
// horizontal one. The stored slope value is ignored for these two types.
double gradeNewTagValue(TqDbGradeNew::SlopeType type, double m) {
    if (type == TqDbGradeNew::kSlopeVertical) return kGradeNewVerticalM;
    if (type == TqDbGradeNew::kSlopeHorizontal) return kGradeNewHorizontalM;
    return m;
}

// An empty polyline, or one whose end parameter cannot be read, yields 0, so the region and both
// slope tags then collapse onto parameter 0.
double gradeNewEndParam(const TqDb3dPolyline& polyline) {
    double end = 0.0;
    if (polyline.numVerts() == 0 || polyline.getEndParam(end) != Zcad::eOk) return 0.0;
    return end;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbGradeNew, L"TqDbEntity", 3071, L"TQDBGRADENEW",
                     {TqSf::kModuleName, L"Object of TqDbGradeNew", TqSf::kFiller})

void TqDbGradeNew::GradeSurface::clear() {
    // The index lists refer to points by position, so all four lists have to be emptied together.
    points.setLogicalLength(0);
    index1.setLogicalLength(0);
    index2.setLogicalLength(0);
    index3.setLogicalLength(0);
}

TqDbGradeNew::TqDbGradeNew() {
    for (auto* list : {&m_cutDaylights, &m_fillDaylights, &m_cutPolygons, &m_fillPolygons,
                       &m_reservedPolylines, &m_boundaries})
        list->setGrowLength(kGradeNewGrowLength);
    m_cutProjections.setGrowLength(kGradeNewGrowLength);
    m_fillProjections.setGrowLength(kGradeNewGrowLength);
}

TqDbGradeNew::~TqDbGradeNew() {
    // The editor must not be left pointing at a destroyed grading.
    if (gradeForEditor() == this) SetRecalculateForEditor(nullptr);
    freeResults();
}

// The surfaces hold points and indices by value, so clearing them is enough; the lists above hold
// owned pointers and need each element deleted. A new result list must be added here, or its
// elements leak.
void TqDbGradeNew::freeResults() {
    deleteGradeNewResults(m_cutDaylights);
    deleteGradeNewResults(m_fillDaylights);
    deleteGradeNewResults(m_cutProjections);
    deleteGradeNewResults(m_fillProjections);
    deleteGradeNewResults(m_cutPolygons);
    deleteGradeNewResults(m_fillPolygons);
    deleteGradeNewResults(m_reservedPolylines);
    deleteGradeNewResults(m_boundaries);
    m_fillSurface.clear();
    m_cutSurface.clear();
    m_footprintSurface.clear();
}

void TqDbGradeNew::clearData() {
    assertWriteEnabled();
    // The destructor calls freeResults directly and so skips the write check made here.
    freeResults();
}

void TqDbGradeNew::resetInternalArrays() {
    assertWriteEnabled();
    const double end = gradeNewEndParam(m_footprint);
    // Any division into several regions is lost: one region takes over the object's own target.
    // With an end parameter of 3 it runs from 0 to 3.
    TargetRegion region;
    region.startParam = 0.0;
    region.endParam = end;
    region.gradeTarget = m_gradeTarget;
    region.surfaceName = m_targetSurfaceName;
    region.elevation = m_targetElevation;
    region.elevationType = m_targetElevationType;
    region.distance = m_targetDistance;
    region.distanceType = m_targetDistanceType;
    m_targetRegions.setLogicalLength(0);
    m_targetRegions.append(region);

    const double cut = gradeNewTagValue(m_cutSlopeType, m_cutSlopeValue);
    const double fill = gradeNewTagValue(m_fillSlopeType, m_fillSlopeValue);
    m_slopeTags.setLogicalLength(0);
    // Equal values at both ends mean a constant slope along the footprint. With ratio slopes of
    // 1.5 and an end parameter of 3 the tags are (0, 1.5, 1.5) and (3, 1.5, 1.5).
    m_slopeTags.append(ZcGePoint3d(0.0, cut, fill));
    m_slopeTags.append(ZcGePoint3d(end, cut, fill));

    m_convexTypes.setLogicalLength(0);
    for (unsigned i = 0; i < m_footprint.numVerts(); ++i) m_convexTypes.append(1);

    // The surfaces were built on the former footprint. The daylight, hatching and outline lists
    // are left alone here; clearData is what deletes them.
    m_fillSurface.clear();
    m_cutSurface.clear();
    m_footprintSurface.clear();
}

TqDbGradeNew::GradeSide TqDbGradeNew::gradeSide() const {
    assertReadEnabled();
    return m_gradeSide;
}

void TqDbGradeNew::setGradeSide(GradeSide side) {
    assertWriteEnabled();
    // The side must be stored first, because updateCornerType reads it to tell inner corners from
    // outer ones.
    m_gradeSide = side;
    updateCornerType();
}

int TqDbGradeNew::updateCornerType() {
    const int count = static_cast<int>(m_footprint.numVerts());
    const int kept = m_cornerSlovingArray.length();
    m_cornerSlovingArray.setLogicalLength(count);
    // Records are matched to vertices by index. Surviving ones keep their solving method, added
    // ones get the defaults, and those past the new vertex count are dropped.
    for (int i = kept; i < count; ++i) m_cornerSlovingArray[i] = CornerSolving();
    const bool closed = m_footprint.isClosed();
    for (int i = 0; i < count; ++i) {
        CornerSolving& record = m_cornerSlovingArray[i];
        // The ends of an open footprint have only one neighbour and so no turn to measure.
        if (!closed && (i == 0 || i == count - 1)) {
            record.cornerType = 0;
            continue;
        }
        // On a closed footprint the first and last vertices are neighbours, so the indices wrap
        // round.
        const ZcGePoint3d p = m_footprint.positionAt(i == 0 ? count - 1 : i - 1);
        const ZcGePoint3d c = m_footprint.positionAt(i);
        const ZcGePoint3d n = m_footprint.positionAt(i == count - 1 ? 0 : i + 1);
        const double ax = c.x - p.x, ay = c.y - p.y, bx = n.x - c.x, by = n.y - c.y;
        // The turn from the incoming to the outgoing segment in plan, from the cross and dot
        // products, brought into 0 to 2 pi. Directions (1, 0) then (0, 1) give pi / 2, a left
        // turn: an outer corner when grading on the right, an inner one on the left. Turning to
        // (0, -1) gives 3 pi / 2 and the reverse.
        double d = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
        if (d < 0.0) d += 2.0 * M_PI;
        // Coincident neighbours also land here, since atan2 of two zeros is 0.
        if (d == 0.0)
            record.cornerType = 0;
        else if (d < M_PI)
            record.cornerType = m_gradeSide == kSideRight ? 2 : 1;
        else if (d > M_PI)
            record.cornerType = m_gradeSide == kSideLeft ? 2 : 1;
        // Exactly a half turn keeps the type it had.
    }
    return 1;
}

TqDb3dPolyline* TqDbGradeNew::footprint() {
    assertReadEnabled();
    // This is the member itself, so edits through it take effect at once, but the corner records,
    // regions and slope tags do not follow until updateCornerType and resetInternalArrays are run.
    return &m_footprint;
}

const TqDb3dPolyline* TqDbGradeNew::footprint() const {
    assertReadEnabled();
    return &m_footprint;
}

std::int32_t TqDbGradeNew::reservedValue() const {
    assertReadEnabled();
    return m_reservedValue;
}

const TqDb3dPolyline* TqDbGradeNew::contour() const {
    assertReadEnabled();
    return &m_contour;
}

void TqDbGradeNew::setContour(const TqDb3dPolyline& contour) {
    assertWriteEnabled();
    m_contour.loadData(contour);
}

void TqDbGradeNew::setFootprintParams(double start, double end) {
    assertWriteEnabled();
    // Both parameters are stored before the re-read, which cuts the curve between the stored
    // values. They stay set even when the curve cannot be read.
    m_footprintStartParam = start;
    m_footprintEndParam = end;
    if (m_updateFromObject) loadFootprintFromObject();
}

const TqDbGradeNewStyle& TqDbGradeNew::style() const {
    assertReadEnabled();
    return m_style;
}

void TqDbGradeNew::setStyle(const TqDbGradeNewStyle& style) {
    assertWriteEnabled();
    m_style = style;
}

// Fields are listed by hand, so a new member has to be added here or clones will miss it. The
// result lists are left out on purpose: copying their pointers would make two gradings delete the
// same objects.
void TqDbGradeNew::copyFieldsFrom(const TqDbGradeNew& source) {
    m_name = source.m_name;
    m_description = source.m_description;
    m_gradeSide = source.m_gradeSide;
    m_baseElevation = source.m_baseElevation;
    m_stepElevation = source.m_stepElevation;
    m_footprint.loadData(source.m_footprint);
    m_coordType = source.m_coordType;
    m_footprintObjectId = source.m_footprintObjectId;
    m_updateFromObject = source.m_updateFromObject;
    m_footprintStartParam = source.m_footprintStartParam;
    m_footprintEndParam = source.m_footprintEndParam;
    m_gradeTarget = source.m_gradeTarget;
    m_targetSurfaceName = source.m_targetSurfaceName;
    m_targetElevation = source.m_targetElevation;
    m_targetElevationType = source.m_targetElevationType;
    m_targetDistance = source.m_targetDistance;
    m_targetDistanceType = source.m_targetDistanceType;
    m_targetRegions = source.m_targetRegions;
    m_minimalRegionLength = source.m_minimalRegionLength;
    m_cutSlopeType = source.m_cutSlopeType;
    m_cutSlopeValue = source.m_cutSlopeValue;
    m_fillSlopeType = source.m_fillSlopeType;
    m_fillSlopeValue = source.m_fillSlopeValue;
    m_slopeTags = source.m_slopeTags;
    m_convexType = source.m_convexType;
    m_convexTypes = source.m_convexTypes;
    m_accuracyType = source.m_accuracyType;
    m_stepLine = source.m_stepLine;
    m_stepArc = source.m_stepArc;
    m_cutDeltaElevation = source.m_cutDeltaElevation;
    m_fillDeltaElevation = source.m_fillDeltaElevation;
    m_clockWise = source.m_clockWise;
    m_slopeLongLength = source.m_slopeLongLength;
    m_slopeLongPercent = source.m_slopeLongPercent;
    m_slopeShortLength = source.m_slopeShortLength;
    m_slopeShortPercent = source.m_slopeShortPercent;
    m_slopeLongLengthByPercent = source.m_slopeLongLengthByPercent;
    m_slopeShortLengthByPercent = source.m_slopeShortLengthByPercent;
    m_reservedValue = source.m_reservedValue;
    m_slopeShadingStep = source.m_slopeShadingStep;
    m_contourId = source.m_contourId;
    m_contourSurfaceName = source.m_contourSurfaceName;
    m_contourOutMode = source.m_contourOutMode;
    m_contourOutGradeType = source.m_contourOutGradeType;
    m_contourOutElevationType = source.m_contourOutElevationType;
    m_contour.loadData(source.m_contour);
    m_cornerSlovingArray = source.m_cornerSlovingArray;
    m_style = source.m_style;
    // Surfaces can be assigned because they hold values, so each grading ends up with its own
    // points and indices.
    m_fillSurface = source.m_fillSurface;
    m_cutSurface = source.m_cutSurface;
    m_footprintSurface = source.m_footprintSurface;
}

ZcRxObject* TqDbGradeNew::clone() const {
    assertReadEnabled();
    // The smart pointer deletes the new object if the cast fails; on success release passes
    // ownership to the caller.
    std::unique_ptr<ZcRxObject> made(TqDbEntity::clone());
    auto* copy = TqDbGradeNew::cast(made.get());
    if (!copy) return nullptr;
    copy->copyFieldsFrom(*this);
    return made.release();
}

Zcad::ErrorStatus TqDbGradeNew::subIntersectWith(const ZcDbEntity*, ZcDb::Intersect,
                                                 ZcGePoint3dArray&, ZcGsMarker, ZcGsMarker) const {
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbGradeNew::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {491A39F8-AAC8-46E4-8B22-2007D255A5C6}
    *classId = CLSID{0x491A39F8, 0xAAC8, 0x46E4, {0x8B, 0x22, 0x20, 0x07, 0xD2, 0x55, 0xA5, 0xC6}};
    return Zcad::eOk;
}
