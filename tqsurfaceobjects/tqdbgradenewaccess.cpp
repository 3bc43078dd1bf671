// The grading object's plain accessors: checked getters and setters, and the
// unchecked ones of the search heights, the orientation and the hatching.
#include "tqsurfaceobjects/tqdbgradenew.h"

// Returns a copy of the string, so a caller that edits the result leaves the object unchanged. The
// read check comes first, so the member is touched only once the object is known to be open for
// reading or for writing.
CString TqDbGradeNew::name() const {
    assertReadEnabled();
    return m_name;
}

// The write check has to come before the assignment. In this object model it is also the point
// where the object is marked modified and its state is saved for undo, so assigning first would
// let undo capture the new value instead of the old one. The same order holds in the other checked
// setters below.
void TqDbGradeNew::setName(const CString& value) {
    assertWriteEnabled();
    m_name = value;
}

CString TqDbGradeNew::description() const {
    assertReadEnabled();
    return m_description;
}

void TqDbGradeNew::setDescription(const CString& value) {
    assertWriteEnabled();
    m_description = value;
}

double TqDbGradeNew::baseElevation() const {
    assertReadEnabled();
    return m_baseElevation;
}

// The value is stored as given, with no range check. Derived data such as the surfaces and
// daylight arrays is not recomputed here, so it keeps reflecting whatever it was last built from.
void TqDbGradeNew::setBaseElevation(double value) {
    assertWriteEnabled();
    m_baseElevation = value;
}

double TqDbGradeNew::stepElevation() const {
    assertReadEnabled();
    return m_stepElevation;
}

void TqDbGradeNew::setStepElevation(double value) {
    assertWriteEnabled();
    m_stepElevation = value;
}

// The return type needs the class qualifier because it is read before the compiler enters the
// class scope. The parameter of the setter comes after the qualified method name and can use the
// short form.
TqDbGradeNew::CoordType TqDbGradeNew::coordType() const {
    assertReadEnabled();
    return m_coordType;
}

void TqDbGradeNew::setCoordType(CoordType value) {
    assertWriteEnabled();
    m_coordType = value;
}

ZcDbObjectId TqDbGradeNew::footprintObjectId() const {
    assertReadEnabled();
    return m_footprintObjectId;
}

// Only the id is kept. The entity behind it is not opened or tested here, so a null id is stored
// like any other, and the start and end parameters keep their previous values even if they
// belonged to another footprint.
void TqDbGradeNew::setFootprintObjectId(const ZcDbObjectId& value) {
    assertWriteEnabled();
    m_footprintObjectId = value;
}

bool TqDbGradeNew::updateFromObject() const {
    assertReadEnabled();
    return m_updateFromObject;
}

// Just records the flag; switching it on does not itself start an update.
void TqDbGradeNew::setUpdateFromObject(bool value) {
    assertWriteEnabled();
    m_updateFromObject = value;
}

double TqDbGradeNew::footprintStartParam() const {
    assertReadEnabled();
    return m_footprintStartParam;
}

// Start and end are set independently and never compared here. Setting a start of 10.0 while the
// end is 4.0 keeps both numbers, so code that needs an ordered range has to establish that itself.
void TqDbGradeNew::setFootprintStartParam(double value) {
    assertWriteEnabled();
    m_footprintStartParam = value;
}

double TqDbGradeNew::footprintEndParam() const {
    assertReadEnabled();
    return m_footprintEndParam;
}

void TqDbGradeNew::setFootprintEndParam(double value) {
    assertWriteEnabled();
    m_footprintEndParam = value;
}

TqDbGradeNew::GradeTarget TqDbGradeNew::gradeTarget() const {
    assertReadEnabled();
    return m_gradeTarget;
}

// Changing the target kind leaves the surface name, elevation and distance settings alone, so
// values entered for one kind survive a switch to another and back.
void TqDbGradeNew::setGradeTarget(GradeTarget value) {
    assertWriteEnabled();
    m_gradeTarget = value;
}

CString TqDbGradeNew::targetSurfaceName() const {
    assertReadEnabled();
    return m_targetSurfaceName;
}

void TqDbGradeNew::setTargetSurfaceName(const CString& value) {
    assertWriteEnabled();
    m_targetSurfaceName = value;
}

double TqDbGradeNew::targetElevation() const {
    assertReadEnabled();
    return m_targetElevation;
}

void TqDbGradeNew::setTargetElevation(double value) {
    assertWriteEnabled();
    m_targetElevation = value;
}

TqDbGradeNew::ElevationType TqDbGradeNew::targetElevationType() const {
    assertReadEnabled();
    return m_targetElevationType;
}

// Changes how the number is labelled, not the number: a target elevation of 5.0 is still 5.0 after
// the type changes. A caller that wants the same resulting height must set a converted value as
// well.
void TqDbGradeNew::setTargetElevationType(ElevationType value) {
    assertWriteEnabled();
    m_targetElevationType = value;
}

double TqDbGradeNew::targetDistance() const {
    assertReadEnabled();
    return m_targetDistance;
}

void TqDbGradeNew::setTargetDistance(double value) {
    assertWriteEnabled();
    m_targetDistance = value;
}

TqDbGradeNew::DistanceType TqDbGradeNew::targetDistanceType() const {
    assertReadEnabled();
    return m_targetDistanceType;
}

// As with the elevation type, the stored distance is not converted when its type changes.
void TqDbGradeNew::setTargetDistanceType(DistanceType value) {
    assertWriteEnabled();
    m_targetDistanceType = value;
}

double TqDbGradeNew::minimalRegionLength() const {
    assertReadEnabled();
    return m_minimalRegionLength;
}

void TqDbGradeNew::setMinimalRegionLength(double value) {
    assertWriteEnabled();
    m_minimalRegionLength = value;
}

TqDbGradeNew::SlopeType TqDbGradeNew::cutSlopeType() const {
    assertReadEnabled();
    return m_cutSlopeType;
}

// The slope value is held separately and is not converted. With a stored value of 2.0, changing
// the type leaves 2.0 to be read under the new type, so set the two together. The fill pair
// behaves the same way and shares nothing with the cut pair.
void TqDbGradeNew::setCutSlopeType(SlopeType value) {
    assertWriteEnabled();
    m_cutSlopeType = value;
}

double TqDbGradeNew::cutSlopeValue() const {
    assertReadEnabled();
    return m_cutSlopeValue;
}

void TqDbGradeNew::setCutSlopeValue(double value) {
    assertWriteEnabled();
    m_cutSlopeValue = value;
}

TqDbGradeNew::SlopeType TqDbGradeNew::fillSlopeType() const {
    assertReadEnabled();
    return m_fillSlopeType;
}

void TqDbGradeNew::setFillSlopeType(SlopeType value) {
    assertWriteEnabled();
    m_fillSlopeType = value;
}

double TqDbGradeNew::fillSlopeValue() const {
    assertReadEnabled();
    return m_fillSlopeValue;
}

void TqDbGradeNew::setFillSlopeValue(double value) {
    assertWriteEnabled();
    m_fillSlopeValue = value;
}

TqDbGradeNew::ConvexType TqDbGradeNew::convexType() const {
    assertReadEnabled();
    return m_convexType;
}

// Sets the single object-wide value only; the entries of the convexTypes() array are not touched.
void TqDbGradeNew::setConvexType(ConvexType value) {
    assertWriteEnabled();
    m_convexType = value;
}

TqDbGradeNew::GradeAccuracy TqDbGradeNew::accuracyType() const {
    assertReadEnabled();
    return m_accuracyType;
}

void TqDbGradeNew::setAccuracyType(GradeAccuracy value) {
    assertWriteEnabled();
    m_accuracyType = value;
}

double TqDbGradeNew::stepLine() const {
    assertReadEnabled();
    return m_stepLine;
}

// Zero and negative steps are accepted as they are, so code that divides by the step or advances
// by it must guard against them.
void TqDbGradeNew::setStepLine(double value) {
    assertWriteEnabled();
    m_stepLine = value;
}

double TqDbGradeNew::stepArc() const {
    assertReadEnabled();
    return m_stepArc;
}

void TqDbGradeNew::setStepArc(double value) {
    assertWriteEnabled();
    m_stepArc = value;
}

double TqDbGradeNew::cutDeltaElevation() const {
    return m_cutDeltaElevation;
}

// This setter does a bare assignment with no open-state check, so the call by itself neither
// requires the object to be open for write nor records a change for undo.
void TqDbGradeNew::setCutDeltaElevation(double value) {
    m_cutDeltaElevation = value;
}

double TqDbGradeNew::fillDeltaElevation() const {
    return m_fillDeltaElevation;
}

void TqDbGradeNew::setFillDeltaElevation(double value) {
    m_fillDeltaElevation = value;
}

std::int32_t TqDbGradeNew::getClockWise() const {
    return m_clockWise;
}

// Kept as a signed integer rather than a bool, so negative values and values above 1 come back
// exactly as they were stored.
void TqDbGradeNew::setClockWise(std::int32_t value) {
    m_clockWise = value;
}

double TqDbGradeNew::slopeLongLength() const {
    return m_slopeLongLength;
}

void TqDbGradeNew::setSlopeLongLength(double value) {
    m_slopeLongLength = value;
}

double TqDbGradeNew::slopeLongPercent() const {
    return m_slopeLongPercent;
}

void TqDbGradeNew::setSlopeLongPercent(double value) {
    m_slopeLongPercent = value;
}

double TqDbGradeNew::slopeShortLength() const {
    return m_slopeShortLength;
}

void TqDbGradeNew::setSlopeShortLength(double value) {
    m_slopeShortLength = value;
}

double TqDbGradeNew::slopeShortPercent() const {
    return m_slopeShortPercent;
}

void TqDbGradeNew::setSlopeShortPercent(double value) {
    m_slopeShortPercent = value;
}

bool TqDbGradeNew::slopeLongLengthByPercent() const {
    return m_slopeLongLengthByPercent;
}

// Only stores the choice; neither the length nor the percent is recalculated when it flips.
void TqDbGradeNew::setSlopeLongLengthByPercent(bool value) {
    m_slopeLongLengthByPercent = value;
}

bool TqDbGradeNew::slopeShortLengthByPercent() const {
    return m_slopeShortLengthByPercent;
}

void TqDbGradeNew::setSlopeShortLengthByPercent(bool value) {
    m_slopeShortLengthByPercent = value;
}

double TqDbGradeNew::slopeShadingStep() const {
    return m_slopeShadingStep;
}

void TqDbGradeNew::setSlopeShadingStep(double value) {
    m_slopeShadingStep = value;
}

ZcDbObjectId TqDbGradeNew::contourId() const {
    assertReadEnabled();
    return m_contourId;
}

// Replaces the stored id only; the entity that the previous id referred to is not erased or
// altered here.
void TqDbGradeNew::setContourId(const ZcDbObjectId& value) {
    assertWriteEnabled();
    m_contourId = value;
}

CString TqDbGradeNew::contourSurfaceName() const {
    assertReadEnabled();
    return m_contourSurfaceName;
}

void TqDbGradeNew::setContourSurfaceName(const CString& value) {
    assertWriteEnabled();
    m_contourSurfaceName = value;
}

TqDbGradeNew::ContourOutMode TqDbGradeNew::contourOutMode() const {
    assertReadEnabled();
    return m_contourOutMode;
}

void TqDbGradeNew::setContourOutMode(ContourOutMode value) {
    assertWriteEnabled();
    m_contourOutMode = value;
}

TqDbGradeNew::ContourOutGradeType TqDbGradeNew::contourOutGradeType() const {
    assertReadEnabled();
    return m_contourOutGradeType;
}

void TqDbGradeNew::setContourOutGradeType(ContourOutGradeType value) {
    assertWriteEnabled();
    m_contourOutGradeType = value;
}

TqDbGradeNew::ContourOutElevationType TqDbGradeNew::contourOutElevationType() const {
    assertReadEnabled();
    return m_contourOutElevationType;
}

void TqDbGradeNew::setContourOutElevationType(ContourOutElevationType value) {
    assertWriteEnabled();
    m_contourOutElevationType = value;
}

// Hands out the member itself, not a copy, so edits through the reference change the object
// directly. The check runs once, when the reference is obtained, and not on later uses of it. The
// reference must not outlive the object.
ZcArray<TqDbGradeNew::TargetRegion>& TqDbGradeNew::targetRegions() {
    assertReadEnabled();
    return m_targetRegions;
}

// Chosen when the object is reached through a const reference or pointer. A non-const object picks
// the overload above even if the caller only reads.
const ZcArray<TqDbGradeNew::TargetRegion>& TqDbGradeNew::targetRegions() const {
    assertReadEnabled();
    return m_targetRegions;
}

ZcGePoint3dArray& TqDbGradeNew::slopeTags() {
    assertReadEnabled();
    return m_slopeTags;
}

const ZcGePoint3dArray& TqDbGradeNew::slopeTags() const {
    assertReadEnabled();
    return m_slopeTags;
}

// One integer per entry, returned by reference; the array is separate from the single convexType()
// setting.
ZcGeIntArray& TqDbGradeNew::convexTypes() {
    assertReadEnabled();
    return m_convexTypes;
}

const ZcGeIntArray& TqDbGradeNew::convexTypes() const {
    assertReadEnabled();
    return m_convexTypes;
}

ZcArray<TqDbGradeNew::CornerSolving>& TqDbGradeNew::cornerSlovingArray() {
    assertReadEnabled();
    return m_cornerSlovingArray;
}

const ZcArray<TqDbGradeNew::CornerSolving>& TqDbGradeNew::cornerSlovingArray() const {
    assertReadEnabled();
    return m_cornerSlovingArray;
}

// Returns the surface held inside the object, so filling it in place avoids copying the whole
// structure. Copying the result into a plain variable instead would leave later edits in that copy
// alone.
TqDbGradeNew::GradeSurface& TqDbGradeNew::fillSurface() {
    assertReadEnabled();
    return m_fillSurface;
}

const TqDbGradeNew::GradeSurface& TqDbGradeNew::fillSurface() const {
    assertReadEnabled();
    return m_fillSurface;
}

TqDbGradeNew::GradeSurface& TqDbGradeNew::cutSurface() {
    assertReadEnabled();
    return m_cutSurface;
}

const TqDbGradeNew::GradeSurface& TqDbGradeNew::cutSurface() const {
    assertReadEnabled();
    return m_cutSurface;
}

TqDbGradeNew::GradeSurface& TqDbGradeNew::footprintSurface() {
    assertReadEnabled();
    return m_footprintSurface;
}

const TqDbGradeNew::GradeSurface& TqDbGradeNew::footprintSurface() const {
    assertReadEnabled();
    return m_footprintSurface;
}

// The array holds raw pointers. Removing or overwriting an entry drops the address without
// deleting the polyline, so code that changes the list has to settle who frees the old element.
// There is no const overload, so this cannot be called on a const object.
ZcArray<ZcGePolyline3d*>& TqDbGradeNew::cutDaylights() {
    assertReadEnabled();
    return m_cutDaylights;
}

ZcArray<ZcGePolyline3d*>& TqDbGradeNew::fillDaylights() {
    assertReadEnabled();
    return m_fillDaylights;
}

// Elements here are line segments rather than polylines, but the pointer handling is the same:
// clearing the array does not destroy the segments.
ZcArray<ZcGeLineSeg3d*>& TqDbGradeNew::cutProjections() {
    assertReadEnabled();
    return m_cutProjections;
}

ZcArray<ZcGeLineSeg3d*>& TqDbGradeNew::fillProjections() {
    assertReadEnabled();
    return m_fillProjections;
}

ZcArray<ZcGePolyline3d*>& TqDbGradeNew::cutPolygons() {
    assertReadEnabled();
    return m_cutPolygons;
}

ZcArray<ZcGePolyline3d*>& TqDbGradeNew::fillPolygons() {
    assertReadEnabled();
    return m_fillPolygons;
}

ZcArray<ZcGePolyline3d*>& TqDbGradeNew::reservedPolylines() {
    assertReadEnabled();
    return m_reservedPolylines;
}

// Copying this array copies addresses, not geometry, so both copies would then refer to the same
// polylines and deleting through one leaves dangling pointers in the other.
ZcArray<ZcGePolyline3d*>& TqDbGradeNew::boundaries() {
    assertReadEnabled();
    return m_boundaries;
}
