/*
 * Keeps one node of a section's cut and finds the borders that run through it. The borders are
 * held as numbers, not pointers: a lookup asks the owner through TqGeologySectionRecordLookup for
 * a number in the point's own draw mode, so without such an owner nothing is resolved. Access to
 * the stored fields is asserted before they are read or changed. Filing puts a version first and
 * then the fields in a fixed order that the reader repeats; the owner is not among them, so a
 * loaded point resolves borders through the owner it already had.
 */
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"

#include "../internal/tqgointlist.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqgeologysectionrecordlookup.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"

TqRsGeologySectionPoint::TqRsGeologySectionPoint(ZcDbObject* owner, TqGo::SectionDrawMode mode)
    : TqRsObject(owner), m_drawMode(mode) {}

// The base starts without an owner and the assignment does the rest, so a new field has to be
// added in operator= only.
TqRsGeologySectionPoint::TqRsGeologySectionPoint(const TqRsGeologySectionPoint& other)
    : TqRsObject(nullptr), m_drawMode(other.m_drawMode) {
    *this = other;
}

// Write access is asserted even for self-assignment. The border numbers are copied together with
// the draw mode, because a number names a border only within the set of one mode.
TqRsGeologySectionPoint& TqRsGeologySectionPoint::operator=(const TqRsGeologySectionPoint& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_number = other.m_number;
    m_type = other.m_type;
    m_position = other.m_position;
    m_boreholeId = other.m_boreholeId;
    m_topElementNumber = other.m_topElementNumber;
    m_bottomElementNumber = other.m_bottomElementNumber;
    m_borders = other.m_borders;
    m_drawMode = other.m_drawMode;
    return *this;
}

TqRsGeologySectionPoint::~TqRsGeologySectionPoint() = default;

int TqRsGeologySectionPoint::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsGeologySectionPoint::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

TqRsGeologySectionPoint::Type TqRsGeologySectionPoint::type() const {
    assertReadEnabled();
    return m_type;
}

void TqRsGeologySectionPoint::setType(Type type) {
    assertWriteEnabled();
    m_type = type;
}

ZcGePoint2d TqRsGeologySectionPoint::position() const {
    assertReadEnabled();
    return m_position;
}

void TqRsGeologySectionPoint::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}

double TqRsGeologySectionPoint::station() const {
    assertReadEnabled();
    return m_position.x;
}

// Moves the node along the section only; the elevation in y stays as it was.
void TqRsGeologySectionPoint::setStation(double station) {
    assertWriteEnabled();
    m_position.x = station;
}

double TqRsGeologySectionPoint::elevation() const {
    assertReadEnabled();
    return m_position.y;
}

void TqRsGeologySectionPoint::setElevation(double elevation) {
    assertWriteEnabled();
    m_position.y = elevation;
}

ZcDbObjectId TqRsGeologySectionPoint::boreholeId() const {
    assertReadEnabled();
    return m_boreholeId;
}

void TqRsGeologySectionPoint::setBoreholeId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_boreholeId = id;
}

int TqRsGeologySectionPoint::topElementNumber() const {
    assertReadEnabled();
    return m_topElementNumber;
}

void TqRsGeologySectionPoint::setTopElementNumber(int number) {
    assertWriteEnabled();
    m_topElementNumber = number;
}

int TqRsGeologySectionPoint::bottomElementNumber() const {
    assertReadEnabled();
    return m_bottomElementNumber;
}

void TqRsGeologySectionPoint::setBottomElementNumber(int number) {
    assertWriteEnabled();
    m_bottomElementNumber = number;
}

TqGo::SectionDrawMode TqRsGeologySectionPoint::drawMode() const {
    assertReadEnabled();
    return m_drawMode;
}

TqDbGeologySection* TqRsGeologySectionPoint::ownerSection() const {
    return TqDbGeologySection::cast(ownerDbObject());
}

// A null border is ignored. The number is taken at the moment of the call, so a border renumbered
// later is no longer found through this list.
void TqRsGeologySectionPoint::borderAppend(const TqRsGeologySectionBorder* border) {
    if (border) borderAppend(border->number());
}

// With 3 and 7 listed, appending 7 changes nothing and appending 5 gives 3, 7, 5: the order of
// arrival is kept.
void TqRsGeologySectionPoint::borderAppend(int number) {
    assertWriteEnabled();
    if (tqgo::intListFind(m_borders, number) < 0) m_borders.append(number);
}

int TqRsGeologySectionPoint::borderCount() const {
    assertReadEnabled();
    return m_borders.length();
}

int TqRsGeologySectionPoint::borderNumberAt(int index) const {
    assertReadEnabled();
    return m_borders[index];
}

// The index is not checked here, so it must lie within borderCount(). The cast goes to the lookup
// interface and not to the section class, so another kind of owner that implements it serves as
// well; a null owner gives null.
TqRsGeologySectionBorder* TqRsGeologySectionPoint::borderAt(int index) const {
    assertReadEnabled();
    const auto* lookup = dynamic_cast<const TqGeologySectionRecordLookup*>(ownerDbObject());
    return lookup ? lookup->borderAtNumber(m_borders[index], m_drawMode) : nullptr;
}

// The list is asked first, so a border that the owner has but that does not pass through this
// point gives null.
TqRsGeologySectionBorder* TqRsGeologySectionPoint::borderFind(int number) const {
    assertReadEnabled();
    if (tqgo::intListFind(m_borders, number) < 0) return nullptr;
    const auto* lookup = dynamic_cast<const TqGeologySectionRecordLookup*>(ownerDbObject());
    return lookup ? lookup->borderAtNumber(number, m_drawMode) : nullptr;
}

int TqRsGeologySectionPoint::borderContains(int number) const {
    assertReadEnabled();
    return tqgo::intListFind(m_borders, number) >= 0 ? 1 : 0;
}

void TqRsGeologySectionPoint::borderRemoveAt(int index) {
    assertWriteEnabled();
    tqgo::intListRemoveAt(m_borders, index);
}

// Removing the first match is enough for a list built by borderAppend, which never lists a number
// twice.
void TqRsGeologySectionPoint::borderRemove(int number) {
    assertWriteEnabled();
    tqgo::intListRemoveFirst(m_borders, number);
}

// Only the references go; the borders themselves stay in the owner's set.
void TqRsGeologySectionPoint::borderRemoveAll() {
    assertWriteEnabled();
    m_borders.setLogicalLength(0);
}

// The order of the writes is the record format: a change here needs the same change in dwgInFields
// and a new version number.
Zcad::ErrorStatus TqRsGeologySectionPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_number);
    filer->writeInt32(m_type);
    filer->writePoint2d(m_position);
    // A soft pointer does not keep the borehole from being purged, so the point alone does not
    // hold it in the drawing.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_boreholeId));
    filer->writeInt32(m_topElementNumber);
    filer->writeInt32(m_bottomElementNumber);
    ZcGeDwgIO::outFields(filer, m_borders);
    filer->writeInt32(m_drawMode);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Nothing after the version is read for a version other than 1, and the fields keep their
    // values.
    if (version != 1) return filer->filerStatus();
    // Read aside, so that a broken record leaves the point as it was.
    std::int32_t number = -1, type = kFree, top = -1, bottom = -1, mode = 0;
    ZcGePoint2d position;
    ZcDbSoftPointerId borehole;
    ZcArray<int> borders;
    filer->readInt32(&number);
    filer->readInt32(&type);
    filer->readPoint2d(&position);
    filer->readSoftPointerId(&borehole);
    filer->readInt32(&top);
    filer->readInt32(&bottom);
    if ((es = tqgo::readIntList(filer, borders)) != Zcad::eOk) return es;
    filer->readInt32(&mode);
    // One check covers the reads above, and it has to come before the first assignment to a
    // member.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_number = number;
    m_type = static_cast<Type>(type);
    m_position = position;
    m_boreholeId = borehole;
    m_topElementNumber = top;
    m_bottomElementNumber = bottom;
    m_borders = borders;
    m_drawMode = static_cast<TqGo::SectionDrawMode>(mode);
    return Zcad::eOk;
}
