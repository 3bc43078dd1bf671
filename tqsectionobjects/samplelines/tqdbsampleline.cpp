/*
 * Holds the data of one sample line: its station and geometry, the sample points it owns, and the
 * ids of the sections, views and volumes tied to it. Adding a sample point, or removing one by
 * index, ends in updateLine, while the geometry setters only store their input. Every station
 * change in the setters and in assignment goes through moveStationTo, which reports it to
 * StationStamp. Related objects are held by id, so dropping one from a list leaves the object
 * itself alone.
 */
#include "tqsectionobjects/tqdbsampleline.h"

#include <cmath>

#include "../internal/tqscstationstamp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"

TQBS_DEFINE_RX_CLASS(TqDbSampleLine, L"TqDbStyleEntity", 0, L"TQDBSAMPLELINE",
                     {TqSc::kModuleName, L"Линия сечения", TqSc::kFillerTabs})

TqDbSampleLine::TqDbSampleLine() {
    // The arrays grow by eight entries at a time.
    m_gripBlocks.setGrowLength(8);
    m_samplePoints.setGrowLength(8);
    m_views.setGrowLength(8);
    m_volumes.setGrowLength(8);
    m_sections.setGrowLength(8);
    // Made here and deleted in the destructor, so the accessors and the assignment can use the set
    // without a null test.
    m_projectionSet = new TqRsProjectionSectionSet(this);
    setName(CString());
    setDescription(CString());
}

// Runs the default constructor first because the assignment writes into an existing projection set
// and clears an existing point list.
TqDbSampleLine::TqDbSampleLine(const TqDbSampleLine& other) : TqDbSampleLine() {
    *this = other;
}

TqDbSampleLine& TqDbSampleLine::operator=(const TqDbSampleLine& other) {
    // Needed for more than speed: copyPointsFrom deletes this line's points before it reads the
    // other's, so a self-assignment would lose them.
    if (this == &other) return *this;
    assertWriteEnabled();
    setPropertiesFrom(&other, true);
    TqDbStyleEntity::operator=(other);
    m_number = other.m_number;
    m_valid = other.m_valid;
    m_type = other.m_type;
    // Not assigned directly like its neighbours, so that StationStamp learns of the change here
    // too.
    moveStationTo(other.m_station);
    m_coordinate = other.m_coordinate;
    m_dynamicName = other.m_dynamicName;
    m_nameContent = other.m_nameContent;
    m_geometryType = other.m_geometryType;
    m_crossAngle = other.m_crossAngle;
    m_leftWidth = other.m_leftWidth;
    m_rightWidth = other.m_rightWidth;
    m_userPolyline = other.m_userPolyline;
    m_linePoints = other.m_linePoints;
    rebuildMirror();
    m_lastNumber = other.m_lastNumber;
    // The points are owned, so they are copied one by one; the lists that follow hold ids, and
    // both lines then refer to the same sections, views and volumes.
    copyPointsFrom(other);
    m_sections = other.m_sections;
    m_redSectionId = other.m_redSectionId;
    m_views = other.m_views;
    m_volumes = other.m_volumes;
    m_labelStyleId = other.m_labelStyleId;
    m_geologyExtendedDataId = other.m_geologyExtendedDataId;
    m_sectionsId = other.m_sectionsId;
    *m_projectionSet = *other.m_projectionSet;
    // Set again after the assignment, so that the set answers to this line and not to the one it
    // was copied from.
    m_projectionSet->setOwnerDbObject(this);
    return *this;
}

// Deletes what the line owns through plain pointers: grip blocks, projection set and sample
// points. The assignment does not copy the grip block pointers, as two lines would then delete the
// same blocks.
TqDbSampleLine::~TqDbSampleLine() {
    for (int i = 0; i < m_gripBlocks.length(); ++i) delete m_gripBlocks[i];
    delete m_projectionSet;
    for (int i = 0; i < m_samplePoints.length(); ++i) delete m_samplePoints[i];
}

TqDbSampleLine* TqDbSampleLine::clone() const {
    assertReadEnabled();
    return new TqDbSampleLine(*this);
}

Zcad::ErrorStatus TqDbSampleLine::copyFrom(const TqDbSampleLine& other) {
    assertWriteEnabled();
    *this = other;
    // The assignment reports no failure, so the status is always eOk.
    return Zcad::eOk;
}

void TqDbSampleLine::copyPointsFrom(const TqDbSampleLine& other) {
    for (int i = 0; i < m_samplePoints.length(); ++i) delete m_samplePoints[i];
    // Emptied straight after the deletes, so that no dead pointer stays in the array while the
    // copies are made.
    m_samplePoints.setLogicalLength(0);
    for (int i = 0; i < other.m_samplePoints.length(); ++i) {
        auto* copy = new TqRsSamplePoint(*other.m_samplePoints[i]);
        // The copy is to name this line as its owner, not the line it came from.
        copy->setOwnerDbObject(this);
        m_samplePoints.append(copy);
    }
}

CString TqDbSampleLine::objectTypeName() const {
    return CString(L"Линия сечения");
}

void TqDbSampleLine::subList() const {
    TqDbStyleEntity::subList();
}

// ---- Data.

std::int32_t TqDbSampleLine::sampleLineNumber() const {
    assertReadEnabled();
    return m_number;
}

void TqDbSampleLine::setSampleLineNumber(std::int32_t number) {
    assertWriteEnabled();
    m_number = number;
}

bool TqDbSampleLine::isValid() const {
    assertReadEnabled();
    return m_valid;
}

TqSc::SampleLineType TqDbSampleLine::type() const {
    assertReadEnabled();
    return m_type;
}

// Stores the type without any check or follow-up, so the answer is always true.
bool TqDbSampleLine::setType(TqSc::SampleLineType type) {
    assertWriteEnabled();
    m_type = type;
    return true;
}

double TqDbSampleLine::station() const {
    assertReadEnabled();
    return m_station;
}

void TqDbSampleLine::setStation(double station) {
    assertWriteEnabled();
    moveStationTo(station);
}

// The stamp is told first, while m_station still holds the old value; it gets the line's id with
// both the old and the new station. Writing m_station elsewhere would bypass it.
void TqDbSampleLine::moveStationTo(double station) {
    tqsc::StationStamp::moved(objectId(), m_station, station);
    m_station = station;
}

ZcGePoint2d TqDbSampleLine::coordinate() const {
    assertReadEnabled();
    return m_coordinate;
}

// Only stores the point; the station is not worked out from it, nor the point from the station.
void TqDbSampleLine::setCoordinate(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_coordinate = point;
}

bool TqDbSampleLine::isDynamicName() const {
    assertReadEnabled();
    return m_dynamicName;
}

void TqDbSampleLine::setIsDynamicName(bool dynamic) {
    assertWriteEnabled();
    m_dynamicName = dynamic;
}

CString TqDbSampleLine::nameContent() const {
    assertReadEnabled();
    return m_nameContent;
}

void TqDbSampleLine::setNameContent(const CString& content) {
    assertWriteEnabled();
    m_nameContent = content;
}

TqSc::SampleGeometryType TqDbSampleLine::geometryType() const {
    assertReadEnabled();
    return m_geometryType;
}

double TqDbSampleLine::crossAngle() const {
    assertReadEnabled();
    return m_crossAngle;
}

double TqDbSampleLine::leftWidth() const {
    assertReadEnabled();
    return m_leftWidth;
}

double TqDbSampleLine::rightWidth() const {
    assertReadEnabled();
    return m_rightWidth;
}

// The widths and the user polyline keep their values, so going back to another geometry type finds
// them again.
bool TqDbSampleLine::setGeometryPoints(double angle) {
    assertWriteEnabled();
    m_crossAngle = angle;
    m_geometryType = TqSc::kSampleGeometryPoints;
    return true;
}

bool TqDbSampleLine::setGeometryWidth(double angle, double left, double right) {
    assertWriteEnabled();
    // The signs are forced, so the left width is stored as zero or less and the right as zero or
    // more. Left 15 and right 20 are kept as -15 and 20, and so are left -15 and right 20. Callers
    // of leftWidth() therefore get the negative value.
    m_leftWidth = -std::fabs(left);
    m_crossAngle = angle;
    m_rightWidth = std::fabs(right);
    m_geometryType = TqSc::kSampleGeometryWidth;
    return true;
}

bool TqDbSampleLine::setGeometryPolyline(const ZcGePoint2dArray& points) {
    assertWriteEnabled();
    m_geometryType = TqSc::kSampleGeometryPolyline;
    // Kept apart from m_linePoints, which this does not touch: one is the input drawn by the user,
    // the other is read through linePoints().
    m_userPolyline = points;
    return true;
}

// A reference to the member, not a copy: it shows later changes and must not outlive the line or
// its being open.
const ZcGePoint2dArray& TqDbSampleLine::linePoints() const {
    assertReadEnabled();
    return m_linePoints;
}

const ZcGePoint2dArray& TqDbSampleLine::userPolyline() const {
    assertReadEnabled();
    return m_userPolyline;
}

// ---- Sample points.

int TqDbSampleLine::countSamplePoint() const {
    assertReadEnabled();
    return m_samplePoints.length();
}

// The point stays owned by the line. The pointer is good until the point is removed or the line is
// assigned to, as both delete it.
TqRsSamplePoint* TqDbSampleLine::samplePointAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_samplePoints.length() ? m_samplePoints[index] : nullptr;
}

TqRsSamplePoint* TqDbSampleLine::samplePointAppend(double offset, double elevation) {
    assertWriteEnabled();
    auto* point = new TqRsSamplePoint(this);
    point->m_type = TqSc::kSamplePointOffset;
    // m_lastNumber is the number the next point gets, not the last one given: at 4, this point
    // becomes 4 and the counter 5.
    point->m_number = m_lastNumber++;
    point->m_offset = offset;
    point->m_elevation = elevation;
    m_samplePoints.append(point);
    // Comes after the append, so the update already sees the new point with its values.
    updateLine();
    return point;
}

// The same steps as for an offset, but the point is fixed by a plan coordinate, and its type says
// so; its offset is not set here.
TqRsSamplePoint* TqDbSampleLine::samplePointAppend(const ZcGePoint2d& at, double elevation) {
    assertWriteEnabled();
    auto* point = new TqRsSamplePoint(this);
    point->m_type = TqSc::kSamplePointCoordinate;
    point->m_number = m_lastNumber++;
    point->m_coordinate = at;
    point->m_elevation = elevation;
    m_samplePoints.append(point);
    updateLine();
    return point;
}

// Takes the point over: from here the line deletes it, so the caller must neither delete it nor
// add it to a second line. Null is refused with false.
bool TqDbSampleLine::samplePointAppend(TqRsSamplePoint* point) {
    assertWriteEnabled();
    if (!point) return false;
    point->setOwnerDbObject(this);
    // -1 marks a point without a number yet, which gets the next one. Any other number is kept,
    // and the counter then stays where it is.
    if (point->m_number == -1) point->m_number = m_lastNumber++;
    m_samplePoints.append(point);
    updateLine();
    return true;
}

bool TqDbSampleLine::samplePointRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_samplePoints.length()) return false;
    // Deleted before its entry goes, as the array holds only the pointer. The counter is not
    // turned back: with points 0, 1 and 2, removing 1 makes the next new point 3.
    delete m_samplePoints[index];
    m_samplePoints.removeAt(index);
    updateLine();
    return true;
}

// Pointers got from samplePointAt are dead after this. Numbering goes on from m_lastNumber and
// does not start again.
void TqDbSampleLine::samplePointRemoveAll() {
    assertWriteEnabled();
    for (int i = 0; i < m_samplePoints.length(); ++i) delete m_samplePoints[i];
    m_samplePoints.setLogicalLength(0);
}

std::int32_t TqDbSampleLine::lastNumber() const {
    assertReadEnabled();
    return m_lastNumber;
}

// The value given becomes the number of the next new point, so it must lie above the numbers in
// use for them to stay unique.
void TqDbSampleLine::setLastNumber(std::int32_t number) {
    assertWriteEnabled();
    m_lastNumber = number;
}

// ---- Related objects.

ZcDbObjectId TqDbSampleLine::sectionsId() const {
    assertReadEnabled();
    return m_sectionsId;
}

// Stores the link on this side only; the container's own list is not changed.
void TqDbSampleLine::setSectionsId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionsId = id;
}

ZcDbObjectId TqDbSampleLine::labelStyleId() const {
    assertReadEnabled();
    return m_labelStyleId;
}

void TqDbSampleLine::setLabelStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labelStyleId = id;
}

ZcDbObjectId TqDbSampleLine::redSectionId() const {
    assertReadEnabled();
    return m_redSectionId;
}

void TqDbSampleLine::setRedSectionId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_redSectionId = id;
}

ZcDbObjectId TqDbSampleLine::geologyExtendedDataId() const {
    assertReadEnabled();
    return m_geologyExtendedDataId;
}

void TqDbSampleLine::setGeologyExtendedDataId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_geologyExtendedDataId = id;
}

int TqDbSampleLine::viewCount() const {
    assertReadEnabled();
    return m_views.length();
}

ZcDbObjectId TqDbSampleLine::viewAt(int index) const {
    assertReadEnabled();
    // The null id stands for an index outside the list, so callers can pass any index and test the
    // result.
    return index >= 0 && index < m_views.length() ? m_views[index] : ZcDbObjectId::kNull;
}

bool TqDbSampleLine::viewAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Not checked for a duplicate; an id added twice is counted twice, and viewRemove takes out
    // one occurrence.
    m_views.append(id);
    return true;
}

void TqDbSampleLine::viewRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_views.remove(id);
}

int TqDbSampleLine::sectionCount() const {
    assertReadEnabled();
    return m_sections.length();
}

ZcDbObjectId TqDbSampleLine::sectionAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_sections.length() ? m_sections[index] : ZcDbObjectId::kNull;
}

bool TqDbSampleLine::sectionAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sections.append(id);
    return true;
}

void TqDbSampleLine::sectionRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Drops the id from the list; the section is neither opened nor erased.
    m_sections.remove(id);
}

ZcDbObjectId TqDbSampleLine::sectionAtName(const CString& name) const {
    assertReadEnabled();
    // An empty name is no search at all; without this test it would match the first section that
    // has no name.
    if (name.IsEmpty()) return ZcDbObjectId::kNull;
    for (int i = 0; i < m_sections.length(); ++i) {
        ZcDbObjectPointer<TqDbCrossSection> section(m_sections[i], ZcDb::kForRead);
        // Letter case is ignored, and the first match in list order wins. Sections that do not
        // open are passed over.
        if (section.openStatus() == Zcad::eOk && section->name().CompareNoCase(name) == 0)
            return m_sections[i];
    }
    return ZcDbObjectId::kNull;
}

ZcDbObjectId TqDbSampleLine::sectionAtSource(const ZcDbObjectId& sourceId) const {
    assertReadEnabled();
    // As with the empty name above: a null source would otherwise match a section that has no
    // source.
    if (sourceId.isNull()) return ZcDbObjectId::kNull;
    for (int i = 0; i < m_sections.length(); ++i) {
        // Each section is opened in turn until one matches, so the cost grows with the list. The
        // pointer closes it at the end of each pass.
        ZcDbObjectPointer<TqDbCrossSection> section(m_sections[i], ZcDb::kForRead);
        if (section.openStatus() == Zcad::eOk && section->sourceId() == sourceId)
            return m_sections[i];
    }
    return ZcDbObjectId::kNull;
}

int TqDbSampleLine::volumeSectionCount() const {
    assertReadEnabled();
    return m_volumes.length();
}

ZcDbObjectId TqDbSampleLine::volumeSectionAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_volumes.length() ? m_volumes[index] : ZcDbObjectId::kNull;
}

// Neither form asserts an open mode, so a caller that changes the set must see to it that the line
// is open for write. The reference lasts as long as the line, since assignment writes into the set
// and does not replace it.
TqRsProjectionSectionSet& TqDbSampleLine::projectionSet() {
    return *m_projectionSet;
}

const TqRsProjectionSectionSet& TqDbSampleLine::projectionSet() const {
    return *m_projectionSet;
}
