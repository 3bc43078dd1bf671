/*
 * Keeps a border as two ordered lists of numbers, one for its points and one for its strata, and
 * resolves them to records on request. No record pointer is held: a lookup asks the owner, through
 * TqGeologySectionRecordLookup, for the number in the border's own draw mode. The lists therefore
 * do not follow a record that is renumbered in the section. With an owner that does not offer the
 * lookup, the numbers stay readable but the records come back null.
 */
#include "tqgeologyobjects/tqrsgeologysectionborder.h"

#include "../internal/tqgointlist.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqgeologysectionrecordlookup.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"

namespace {

// The cast runs from the owner's type to an interface unrelated to it, which needs dynamic_cast. A
// null owner or one without the interface gives null, and the callers test for that.
const TqGeologySectionRecordLookup* lookupOf(const TqRsObject& record) {
    return dynamic_cast<const TqGeologySectionRecordLookup*>(record.ownerDbObject());
}

}  // namespace

// m_drawMode has no default in the class, so each constructor has to supply one.
TqRsGeologySectionBorder::TqRsGeologySectionBorder(ZcDbObject* owner, TqGo::SectionDrawMode mode)
    : TqRsObject(owner), m_drawMode(mode) {}

TqRsGeologySectionBorder::TqRsGeologySectionBorder(const TqRsGeologySectionBorder& other)
    : TqRsObject(nullptr), m_drawMode(other.m_drawMode) {
    *this = other;
}

TqRsGeologySectionBorder& TqRsGeologySectionBorder::operator=(
    const TqRsGeologySectionBorder& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_number = other.m_number;
    m_points = other.m_points;
    m_strata = other.m_strata;
    // The mode travels with the numbers, because a number identifies a record only within the set
    // of one draw mode.
    m_drawMode = other.m_drawMode;
    return *this;
}

TqRsGeologySectionBorder::~TqRsGeologySectionBorder() = default;

int TqRsGeologySectionBorder::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsGeologySectionBorder::setNumber(int number) {
    assertWriteEnabled();
    // The number is stored as given, without a check that it is unique among the section's
    // borders.
    m_number = number;
}

TqGo::SectionDrawMode TqRsGeologySectionBorder::drawMode() const {
    assertReadEnabled();
    return m_drawMode;
}

TqDbGeologySection* TqRsGeologySectionBorder::ownerSection() const {
    return TqDbGeologySection::cast(ownerDbObject());
}

// ---- Points

void TqRsGeologySectionBorder::pointAppend(const TqRsGeologySectionPoint* point) {
    // A null point is ignored before the write check, so such a call does not need the border open
    // for write.
    if (!point) return;
    assertWriteEnabled();
    m_points.append(point->number());
}

int TqRsGeologySectionBorder::pointCount() const {
    assertReadEnabled();
    return m_points.length();
}

int TqRsGeologySectionBorder::pointNumberAt(int index) const {
    assertReadEnabled();
    // The index is not checked here, so the caller has to keep it between 0 and pointCount() - 1.
    return m_points[index];
}

TqRsGeologySectionPoint* TqRsGeologySectionBorder::pointAt(int index) const {
    assertReadEnabled();
    const TqGeologySectionRecordLookup* lookup = lookupOf(*this);
    return lookup ? lookup->pointAtNumber(m_points[index], m_drawMode) : nullptr;
}

TqRsGeologySectionPoint* TqRsGeologySectionBorder::pointAtNumber(int number) const {
    assertReadEnabled();
    // The border's own list is searched first, so a point that exists in the section but does not
    // belong to this border gives null.
    if (tqgo::intListFind(m_points, number) < 0) return nullptr;
    const TqGeologySectionRecordLookup* lookup = lookupOf(*this);
    return lookup ? lookup->pointAtNumber(number, m_drawMode) : nullptr;
}

void TqRsGeologySectionBorder::pointRemoveAt(int index) {
    assertWriteEnabled();
    tqgo::intListRemoveAt(m_points, index);
}

void TqRsGeologySectionBorder::pointRemove(const TqRsGeologySectionPoint* point) {
    if (!point) return;
    assertWriteEnabled();
    // Every entry goes, since a border may pass through a point more than once: removing point 4
    // from 4, 7, 4 leaves 7.
    tqgo::intListRemoveEvery(m_points, point->number());
}

void TqRsGeologySectionBorder::pointRemoveAll() {
    assertWriteEnabled();
    // Only the border's list is emptied, and the point records themselves are not touched.
    m_points.setLogicalLength(0);
}

// ---- Strata

void TqRsGeologySectionBorder::stratumAppend(const TqRsGeologySectionStratum* stratum) {
    if (stratum) stratumAppend(stratum->number());
}

void TqRsGeologySectionBorder::stratumAppend(int number) {
    assertWriteEnabled();
    m_strata.append(number);
}

int TqRsGeologySectionBorder::stratumCount() const {
    assertReadEnabled();
    return m_strata.length();
}

int TqRsGeologySectionBorder::stratumNumberAt(int index) const {
    assertReadEnabled();
    return m_strata[index];
}

TqRsGeologySectionStratum* TqRsGeologySectionBorder::stratumAt(int index) const {
    assertReadEnabled();
    const TqGeologySectionRecordLookup* lookup = lookupOf(*this);
    // As with points, the index must lie within the list; a valid index can still give null when
    // the owner has no such record.
    return lookup ? lookup->stratumAtNumber(m_strata[index], m_drawMode) : nullptr;
}

TqRsGeologySectionStratum* TqRsGeologySectionBorder::stratumFind(int number) const {
    assertReadEnabled();
    if (tqgo::intListFind(m_strata, number) < 0) return nullptr;
    const TqGeologySectionRecordLookup* lookup = lookupOf(*this);
    return lookup ? lookup->stratumAtNumber(number, m_drawMode) : nullptr;
}

int TqRsGeologySectionBorder::stratumContains(int number) const {
    assertReadEnabled();
    return tqgo::intListFind(m_strata, number) >= 0 ? 1 : 0;
}

void TqRsGeologySectionBorder::stratumRemoveAt(int index) {
    assertWriteEnabled();
    tqgo::intListRemoveAt(m_strata, index);
}

void TqRsGeologySectionBorder::stratumRemove(int number) {
    assertWriteEnabled();
    // Unlike pointRemove, one call takes out one entry: removing 2 from 2, 5, 2 leaves 5, 2.
    tqgo::intListRemoveFirst(m_strata, number);
}

void TqRsGeologySectionBorder::stratumRemoveAll() {
    assertWriteEnabled();
    m_strata.setLogicalLength(0);
}

// ---- Filing

Zcad::ErrorStatus TqRsGeologySectionBorder::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_number);
    // Strata are written before points, and dwgInFields reads them in that order. Both are integer
    // lists, so swapping them on one side would exchange their contents without a read error.
    ZcGeDwgIO::outFields(filer, m_strata);
    ZcGeDwgIO::outFields(filer, m_points);
    filer->writeInt32(m_drawMode);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionBorder::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Read aside, so that a broken record leaves the border as it was.
    std::int32_t number = -1, mode = 0;
    ZcArray<int> strata, points;
    filer->readInt32(&number);
    // A list that fails to read ends the read at once, because the fields after it can be found
    // only once the list has been read whole.
    if ((es = tqgo::readIntList(filer, strata)) != Zcad::eOk) return es;
    if ((es = tqgo::readIntList(filer, points)) != Zcad::eOk) return es;
    filer->readInt32(&mode);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_number = number;
    m_strata = strata;
    m_points = points;
    m_drawMode = static_cast<TqGo::SectionDrawMode>(mode);
    return Zcad::eOk;
}
