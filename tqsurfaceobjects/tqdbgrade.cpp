/*
 * Holds a slope's footprint and parameters and lets one shared mathematics object compute the
 * results. An init call deletes the old results, loads the footprint and rebuilds the target
 * regions, slope tags and convex entries from the current parameters. Then calculate empties the
 * eight result lists and lends their addresses to the mathematics object. Parameters set after
 * init reach those per-footprint arrays only through another resetInternalArrays. The grading owns
 * what its result lists hold and deletes it. The static editor calls take the same path on one
 * module-wide grading pointer.
 */
#include "tqsurfaceobjects/tqdbgrade.h"

#include <cmath>

#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ax/zaxupdate.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

constexpr int kGradeResultGrowLength = 8;

// The grading an interactive editor recalculates; never owned.
TqDbGrade* gGradeForEditor = nullptr;

// Works for polylines and line segments alike. The list must hold heap objects that nothing else
// deletes, since each pointer is deleted here.
template <class T>
void deleteGradeResults(ZcArray<T*>& list) {
    for (int i = 0; i < list.length(); ++i) delete list[i];
    // Physical length zero gives up the list's storage as well as its entries, so no deleted
    // pointer stays reachable through it.
    list.setPhysicalLength(0);
    list.setGrowLength(kGradeResultGrowLength);
}

// The part colours a new grading starts with.
constexpr int kGradePartColours[TqDbGrade::kPartCount] = {256, 5, 1, 5, 1, 0, 5, 1};

// Can answer null when no drawing is current, so callers test the result before asking it for a
// line type.
ZcDbDatabase* gradeWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbGrade, L"TqDbEntity", 3071, L"TQDBGRADE",
                     {TqSf::kModuleName, L"Object of TqDbGrade", TqSf::kFiller})

TqDbGrade::TqDbGrade() {
    for (auto* list : {&m_cutDaylights, &m_fillDaylights, &m_cutPolygons, &m_fillPolygons,
                       &m_reservedPolylines, &m_boundaries})
        list->setGrowLength(kGradeResultGrowLength);
    m_cutProjections.setGrowLength(kGradeResultGrowLength);
    m_fillProjections.setGrowLength(kGradeResultGrowLength);
    m_targetRegions.setGrowLength(kGradeResultGrowLength);
    m_slopeTags.setGrowLength(kGradeResultGrowLength);
    m_convexTypes.setGrowLength(kGradeResultGrowLength);
    // Without a working drawing the parts start with a null line type id.
    ZcDbDatabase* working = gradeWorkingDatabase();
    const ZcDbObjectId byLayer = working ? working->byLayerLinetype() : ZcDbObjectId();
    for (int p = 0; p < kPartCount; ++p) {
        // The footprint, projections and daylights (parts 0 to 4) start visible, the three
        // surfaces (5 to 7) hidden. The test relies on the order of DisplayPart, as does the
        // colour table indexed with the same number.
        m_parts[p].visible = p < kPartFootprintSurface;
        m_parts[p].color = tqutConvertColorIndex(kGradePartColours[p]);
        m_parts[p].linetype = byLayer;
    }
}

TqDbGrade::~TqDbGrade() {
    // Calls freeResults rather than clearData, because a grading being destroyed need not be open
    // for write.
    freeResults();
    // Nobody may reach a grading that is gone.
    if (gGradeForEditor == this) gGradeForEditor = nullptr;
    TqMtGrade* mathematics = tqsfGetMathematicsGrade();
    // The mathematics object keeps the addresses from the last hand-over, so they are cleared
    // before the lists vanish. If grading A calculated and then B did, the object points at B, and
    // deleting A must leave B's addresses alone.
    if (mathematics && mathematics->grade == this) {
        mathematics->grade = nullptr;
        mathematics->cutDaylights = nullptr;
        mathematics->fillDaylights = nullptr;
        mathematics->cutProjections = nullptr;
        mathematics->fillProjections = nullptr;
        mathematics->cutPolygons = nullptr;
        mathematics->fillPolygons = nullptr;
        mathematics->reservedPolylines = nullptr;
        mathematics->boundaries = nullptr;
    }
}

// Copies parameters, footprint, display settings and grip switches, but no results: those lists
// hold owning pointers, and sharing them would delete each object twice. A new parameter member
// has to be added here too, or clones lose it.
void TqDbGrade::copyParametersFrom(const TqDbGrade& other) {
    m_name = other.m_name;
    m_description = other.m_description;
    m_gradeSide = other.m_gradeSide;
    m_baseElevation = other.m_baseElevation;
    m_stepElevation = other.m_stepElevation;
    m_footprint.loadData(other.m_footprint);
    m_coordType = other.m_coordType;
    m_gradeTarget = other.m_gradeTarget;
    m_targetSurfaceName = other.m_targetSurfaceName;
    m_targetElevation = other.m_targetElevation;
    m_targetElevationType = other.m_targetElevationType;
    m_targetDistance = other.m_targetDistance;
    m_targetDistanceType = other.m_targetDistanceType;
    // Regions are appended one by one, so the old ones have to go first.
    m_targetRegions.setLogicalLength(0);
    for (int i = 0; i < other.m_targetRegions.length(); ++i)
        m_targetRegions.append(other.m_targetRegions[i]);
    m_minimalRegionLength = other.m_minimalRegionLength;
    m_cutSlopeType = other.m_cutSlopeType;
    m_cutSlopeValue = other.m_cutSlopeValue;
    m_fillSlopeType = other.m_fillSlopeType;
    m_fillSlopeValue = other.m_fillSlopeValue;
    m_slopeTags = other.m_slopeTags;
    m_convexType = other.m_convexType;
    m_convexTypes = other.m_convexTypes;
    m_accuracyType = other.m_accuracyType;
    m_stepLine = other.m_stepLine;
    m_stepArc = other.m_stepArc;
    for (int p = 0; p < kPartCount; ++p) m_parts[p] = other.m_parts[p];
    m_gripFootprint = other.m_gripFootprint;
    m_gripTargetRegion = other.m_gripTargetRegion;
    m_gripSlopeTag = other.m_gripSlopeTag;
    m_gripSlopeValue = other.m_gripSlopeValue;
}

ZcRxObject* TqDbGrade::clone() const {
    assertReadEnabled();
    // The copy constructor is deleted, so the base class makes the new object and this class's
    // members are carried over by hand. A null from the base or a failed cast ends the clone with
    // null.
    auto* copy = TqDbGrade::cast(TqDbEntity::clone());
    if (!copy) return nullptr;
    copy->copyParametersFrom(*this);
    return copy;
}

// Parameters.
#define TQ_GRADE_VALUE(Type, Getter, Setter, member) \
    Type TqDbGrade::Getter() const {                 \
        assertReadEnabled();                         \
        return member;                               \
    }                                                \
    void TqDbGrade::Setter(Type value) {             \
        assertWriteEnabled();                        \
        member = value;                              \
    }
// A null text is stored as an empty string, so the getter has a valid string to return.
#define TQ_GRADE_TEXT(Getter, Setter, member)      \
    CString TqDbGrade::Getter() const {            \
        assertReadEnabled();                       \
        return member;                             \
    }                                              \
    void TqDbGrade::Setter(const wchar_t* value) { \
        assertWriteEnabled();                      \
        member = value ? value : L"";              \
    }

// These setters only store. Changing a slope or target leaves the existing regions, tags and
// results as they were until resetInternalArrays and calculate run.
TQ_GRADE_TEXT(name, setName, m_name)
TQ_GRADE_TEXT(description, setDescription, m_description)
TQ_GRADE_TEXT(targetSurfaceName, setTargetSurfaceName, m_targetSurfaceName)
TQ_GRADE_VALUE(TqDbGrade::GradeSide, gradeSide, setGradeSide, m_gradeSide)
TQ_GRADE_VALUE(double, baseElevation, setBaseElevation, m_baseElevation)
TQ_GRADE_VALUE(double, stepElevation, setStepElevation, m_stepElevation)
TQ_GRADE_VALUE(TqDbGrade::CoordType, coordType, setCoordType, m_coordType)
TQ_GRADE_VALUE(TqDbGrade::GradeTarget, gradeTarget, setGradeTarget, m_gradeTarget)
TQ_GRADE_VALUE(double, targetElevation, setTargetElevation, m_targetElevation)
TQ_GRADE_VALUE(TqDbGrade::ElevationType, targetElevationType, setTargetElevationType,
               m_targetElevationType)
TQ_GRADE_VALUE(double, targetDistance, setTargetDistance, m_targetDistance)
TQ_GRADE_VALUE(TqDbGrade::DistanceType, targetDistanceType, setTargetDistanceType,
               m_targetDistanceType)
TQ_GRADE_VALUE(double, minimalRegionLength, setMinimalRegionLength, m_minimalRegionLength)
TQ_GRADE_VALUE(TqDbGrade::SlopeType, cutSlopeType, setCutSlopeType, m_cutSlopeType)
TQ_GRADE_VALUE(double, cutSlopeValue, setCutSlopeValue, m_cutSlopeValue)
TQ_GRADE_VALUE(TqDbGrade::SlopeType, fillSlopeType, setFillSlopeType, m_fillSlopeType)
TQ_GRADE_VALUE(double, fillSlopeValue, setFillSlopeValue, m_fillSlopeValue)
TQ_GRADE_VALUE(TqDbGrade::ConvexType, convexType, setConvexType, m_convexType)
TQ_GRADE_VALUE(TqDbGrade::GradeAccuracy, accuracyType, setAccuracyType, m_accuracyType)
TQ_GRADE_VALUE(double, stepLine, setStepLine, m_stepLine)
TQ_GRADE_VALUE(double, stepArc, setStepArc, m_stepArc)
TQ_GRADE_VALUE(bool, gripFootprint, setGripFootprint, m_gripFootprint)
TQ_GRADE_VALUE(bool, gripTargetRegion, setGripTargetRegion, m_gripTargetRegion)
TQ_GRADE_VALUE(bool, gripSlopeTag, setGripSlopeTag, m_gripSlopeTag)
TQ_GRADE_VALUE(bool, gripSlopeValue, setGripSlopeValue, m_gripSlopeValue)

#undef TQ_GRADE_VALUE
#undef TQ_GRADE_TEXT

ZcArray<TqDbGrade::TargetRegion>& TqDbGrade::targetRegions() {
    // Hands out the live array, so edits take effect in the grading at once; only read access is
    // checked here. The next init or resetInternalArrays replaces such edits with one default
    // region.
    assertReadEnabled();
    return m_targetRegions;
}

ZcGePoint3dArray& TqDbGrade::slopeTags() {
    assertReadEnabled();
    // Live array as well; a rebuild reduces it to the two end tags.
    return m_slopeTags;
}

ZcGeIntArray& TqDbGrade::convexTypes() {
    assertReadEnabled();
    return m_convexTypes;
}

// Display parts.
ZcCmColor TqDbGrade::partColor(DisplayPart part) const {
    assertReadEnabled();
    // The range check also turns away kPartCount itself, which is a count and not a part.
    if (part < 0 || part >= kPartCount) return ZcCmColor();
    const ZcCmColor& stored = m_parts[part].color;
    // ByBlock is resolved on reading and stays stored, so the part follows later changes of the
    // entity's colour.
    return stored.isByBlock() ? color() : stored;
}

void TqDbGrade::setPartColor(DisplayPart part, const ZcCmColor& colour) {
    assertWriteEnabled();
    if (part >= 0 && part < kPartCount) m_parts[part].color = colour;
}

void TqDbGrade::setPartColor(DisplayPart part, int index) {
    assertWriteEnabled();
    if (part >= 0 && part < kPartCount)
        m_parts[part].color.setColorIndex(static_cast<std::int16_t>(index));
}

ZcDbObjectId TqDbGrade::partLinetype(DisplayPart part) const {
    assertReadEnabled();
    if (part < 0 || part >= kPartCount) return ZcDbObjectId();
    const ZcDbObjectId stored = m_parts[part].linetype;
    // The ByBlock line type id belongs to a drawing, so the grading's own drawing is asked first
    // and the working one only while the grading is in none.
    ZcDbDatabase* db = database() ? database() : gradeWorkingDatabase();
    // A null stored id is returned as it is and never compared with the ByBlock id.
    return db && !stored.isNull() && stored == db->byBlockLinetype() ? linetypeId() : stored;
}

void TqDbGrade::setPartLinetype(DisplayPart part, const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (part >= 0 && part < kPartCount) m_parts[part].linetype = id;
}

void TqDbGrade::setPartLinetype(DisplayPart part, const wchar_t* name) {
    assertWriteEnabled();
    if (part < 0 || part >= kPartCount) return;
    ZcDbObjectId id;
    // A null name skips the lookup and takes the same fallback as an unknown one. With no drawing
    // at all the part gets a null id.
    if (!name || tqdbGetLinetypeIdFromString(name, id) != Zcad::eOk) {
        ZcDbDatabase* db = database() ? database() : gradeWorkingDatabase();
        id = db ? db->byLayerLinetype() : ZcDbObjectId();
    }
    m_parts[part].linetype = id;
}

bool TqDbGrade::partVisible(DisplayPart part) const {
    assertReadEnabled();
    if (part == kPartFootprint) return true;
    // Part 0 was answered above, so this covers parts 1 to 7; negative numbers and kPartCount
    // count as hidden.
    return part > 0 && part < kPartCount && m_parts[part].visible;
}

void TqDbGrade::setPartVisible(DisplayPart part, bool visible) {
    assertWriteEnabled();
    // Requests for the footprint or an unknown part are ignored without an error.
    if (part > 0 && part < kPartCount) m_parts[part].visible = visible;
}

// Results.
ZcArray<ZcGePolyline3d*>& TqDbGrade::cutDaylights() {
    // This and the following getters return the same lists the mathematics object is given.
    // Whatever is appended must be a heap object, and whoever takes a pointer out takes over
    // deleting it.
    assertReadEnabled();
    return m_cutDaylights;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::fillDaylights() {
    assertReadEnabled();
    return m_fillDaylights;
}
ZcArray<ZcGeLineSeg3d*>& TqDbGrade::cutProjections() {
    assertReadEnabled();
    return m_cutProjections;
}
ZcArray<ZcGeLineSeg3d*>& TqDbGrade::fillProjections() {
    assertReadEnabled();
    return m_fillProjections;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::cutPolygons() {
    assertReadEnabled();
    return m_cutPolygons;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::fillPolygons() {
    assertReadEnabled();
    return m_fillPolygons;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::reservedPolylines() {
    assertReadEnabled();
    return m_reservedPolylines;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::boundaries() {
    assertReadEnabled();
    return m_boundaries;
}

void TqDbGrade::clearData() {
    // The public way to empty the results insists on write access; freeResults does the work
    // without that check.
    assertWriteEnabled();
    freeResults();
}

void TqDbGrade::freeResults() {
    deleteGradeResults(m_cutDaylights);
    deleteGradeResults(m_fillDaylights);
    deleteGradeResults(m_cutProjections);
    deleteGradeResults(m_fillProjections);
    deleteGradeResults(m_cutPolygons);
    deleteGradeResults(m_fillPolygons);
    deleteGradeResults(m_reservedPolylines);
    deleteGradeResults(m_boundaries);
}

// The footprint from curves.
void TqDbGrade::init(ZcDbPolyline* polyline) {
    assertWriteEnabled();
    // The old results describe the previous footprint, so they go before it is replaced. The array
    // rebuild comes last because it reads the new footprint's end parameter and vertex count. The
    // other init overloads keep this order.
    clearData();
    m_footprint.setPolyline(polyline);
    resetInternalArrays();
}

void TqDbGrade::init(ZcDb3dPolyline* polyline) {
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(polyline);
    resetInternalArrays();
}

void TqDbGrade::init(ZcDb2dPolyline* polyline) {
    assertWriteEnabled();
    clearData();
    m_footprint.setPolyline(polyline);
    resetInternalArrays();
}

void TqDbGrade::init(const TqDb3dPolyline* polyline) {
    assertWriteEnabled();
    clearData();
    // A null source keeps the old footprint, yet the results are still deleted and the arrays
    // rebuilt. The line, arc and circle overloads treat null the same way.
    if (polyline) m_footprint.loadData(*polyline);
    resetInternalArrays();
}

void TqDbGrade::init(ZcDbLine* line) {
    assertWriteEnabled();
    clearData();
    if (line) {
        m_footprint.reset(0);
        // Bulge 0 makes the segment straight; the second vertex starts no segment, as the
        // footprint is not closed here.
        m_footprint.addVertexAt(0, line->startPoint(), 0.0);
        m_footprint.addVertexAt(1, line->endPoint(), 0.0);
    }
    resetInternalArrays();
}

void TqDbGrade::init(ZcDbArc* arc) {
    assertWriteEnabled();
    clearData();
    if (arc) {
        // A Z of 0 counts as an upward normal.
        const double sign = arc->normal().z < 0.0 ? -1.0 : 1.0;
        // A bulge is the tangent of a quarter of the arc's angle. From 0 to pi/2 that is
        // tan(pi/8), about 0.414, and -0.414 when the normal points down.
        const double bulge =
            sign * std::fabs(std::tan((arc->endAngle() - arc->startAngle()) / 4.0));
        ZcGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        m_footprint.reset(0);
        // The bulge sits on the vertex where its segment starts, so the end vertex gets 0.
        m_footprint.addVertexAt(0, start, bulge);
        m_footprint.addVertexAt(1, end, 0.0);
    }
    resetInternalArrays();
}

void TqDbGrade::init(ZcDbCircle* circle) {
    assertWriteEnabled();
    clearData();
    if (circle) {
        // Two half circles, closed: a footprint of one vertex on itself would
        // give the computation nothing to follow.
        const double sign = circle->normal().z < 0.0 ? -1.0 : 1.0;
        const ZcGePoint3d c = circle->center();
        const double r = circle->radius();
        m_footprint.reset(0);
        // A half circle has the bulge tan(pi/4) = 1, so the sign alone is the whole value. With
        // centre x 10 and radius 5 the vertices lie at x 15 and x 5.
        m_footprint.addVertexAt(0, ZcGePoint3d(c.x + r, c.y, c.z), sign);
        m_footprint.addVertexAt(1, ZcGePoint3d(c.x - r, c.y, c.z), sign);
        // The second half circle is the closing segment, so without this only one half would
        // exist.
        m_footprint.setClosed(true);
    }
    resetInternalArrays();
}

// A slope tag has room for numbers only, so vertical and horizontal become reserved values and the
// entered slope value is ignored for them. Other types pass their value through unchanged.
double TqDbGrade::slopeTagValue(SlopeType type, double value) {
    if (type == TqDbGradeNew::kSlopeVertical) return kSlopeTagVertical;
    if (type == TqDbGradeNew::kSlopeHorizontal) return kSlopeTagHorizontal;
    return value;
}

void TqDbGrade::resetInternalArrays() {
    // Starts at zero, since the status of getEndParam is not looked at.
    double end = 0.0;
    m_footprint.getEndParam(end);
    TargetRegion region;
    // The region takes a snapshot of the target parameters. With an end parameter of 4 it runs
    // from 0 to 4.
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
    const double cut = slopeTagValue(m_cutSlopeType, m_cutSlopeValue);
    const double fill = slopeTagValue(m_fillSlopeType, m_fillSlopeValue);
    m_slopeTags.setLogicalLength(0);
    // Equal tags at both ends describe a constant slope. With the default ratios and an end of 4
    // they are (0, 0.667, 0.667) and (4, 0.667, 0.667).
    m_slopeTags.append(ZcGePoint3d(0.0, cut, fill));
    m_slopeTags.append(ZcGePoint3d(end, cut, fill));
    m_convexTypes.setLogicalLength(0);
    // One entry per vertex, so a footprint edited in place to another vertex count needs this
    // rebuild to match again.
    for (unsigned i = 0; i < m_footprint.numVerts(); ++i) m_convexTypes.append(3);
}

// Calculation.
void TqDbGrade::handOver() const {
    // Without installed mathematics nothing is handed over, and the lists stay as the caller left
    // them.
    TqMtGrade* mathematics = tqsfGetMathematicsGrade();
    if (!mathematics) return;
    // The method is const, but the lists it lends are meant to be filled, so the const is cast
    // away.
    auto* self = const_cast<TqDbGrade*>(this);
    mathematics->grade = self;
    mathematics->cutDaylights = &self->m_cutDaylights;
    mathematics->fillDaylights = &self->m_fillDaylights;
    mathematics->cutProjections = &self->m_cutProjections;
    mathematics->fillProjections = &self->m_fillProjections;
    mathematics->cutPolygons = &self->m_cutPolygons;
    mathematics->fillPolygons = &self->m_fillPolygons;
    mathematics->reservedPolylines = &self->m_reservedPolylines;
    mathematics->boundaries = &self->m_boundaries;
    // Runs last, when the grading and all eight lists are in place. The addresses stay set
    // afterwards, which is why the destructor has to clear them.
    mathematics->calculate();
}

void TqDbGrade::calculate() {
    assertWriteEnabled();
    // The hand-over does not empty the lists itself, so old results would otherwise still be in
    // them when the mathematics starts.
    clearData();
    handOver();
}

void TqDbGrade::SetRecalculateForEditor(TqDbGrade* grade) {
    // Stores a bare pointer without taking ownership. Null makes the editor calls below do
    // nothing.
    gGradeForEditor = grade;
}

TqDbGrade* TqDbGrade::recalculateForEditor() {
    return gGradeForEditor;
}

void TqDbGrade::initForEditor(const TqDb3dPolyline& polyline) {
    TqDbGrade* grade = gGradeForEditor;
    if (!grade) return;
    // Checks for write access, so the editor's grading must be open for write before it gets a new
    // footprint.
    grade->clearData();
    grade->m_footprint.loadData(polyline);
    grade->resetInternalArrays();
}

void TqDbGrade::calculateForEditor() {
    TqDbGrade* grade = gGradeForEditor;
    if (!grade) return;
    // Results are dropped before the mathematics is looked for, so without it the grading ends up
    // with empty lists and no screen update is asked for.
    grade->freeResults();
    if (!tqsfGetMathematicsGrade()) return;
    grade->handOver();
    // Comes after the hand-over so that the redraw finds the new results.
    ZcAxUpdate(grade->objectId());
}

void TqDbGrade::ReCalculateGrade(const TqDb3dPolyline& polyline) {
    if (!gGradeForEditor) return;
    // The footprint and its arrays must be in place before the calculation reads them.
    initForEditor(polyline);
    calculateForEditor();
}
