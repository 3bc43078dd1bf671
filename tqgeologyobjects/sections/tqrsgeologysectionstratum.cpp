/*
 * Keeps one filled region of a section: the element that fills it and the numbers of the borders
 * around it. Borders are resolved on demand through the owner's TqGeologySectionRecordLookup in
 * the region's own draw mode, so the region holds no border pointers that could go stale. Filing
 * writes a version, then the fields, and the reader takes them in the same order into locals
 * before it changes the object. The owner is not filed.
 */
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"

#include "../internal/tqgofiling.h"
#include "../internal/tqgointlist.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqgeologysectionrecordlookup.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"

TqRsGeologySectionStratum::TqRsGeologySectionStratum(ZcDbObject* owner, TqGo::SectionDrawMode mode)
    : TqRsObject(owner), m_drawMode(mode) {}

// Starts without an owner and leaves the copying to operator=, so that the two cannot drift apart.
TqRsGeologySectionStratum::TqRsGeologySectionStratum(const TqRsGeologySectionStratum& other)
    : TqRsObject(nullptr), m_drawMode(other.m_drawMode) {
    *this = other;
}

// The draw mode has to travel with the border numbers: the same number in another mode may name a
// different border or none.
TqRsGeologySectionStratum& TqRsGeologySectionStratum::operator=(
    const TqRsGeologySectionStratum& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_number = other.m_number;
    m_elementId = other.m_elementId;
    m_drawMode = other.m_drawMode;
    m_borders = other.m_borders;
    return *this;
}

TqRsGeologySectionStratum::~TqRsGeologySectionStratum() = default;

int TqRsGeologySectionStratum::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsGeologySectionStratum::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

ZcDbObjectId TqRsGeologySectionStratum::elementId() const {
    assertReadEnabled();
    return m_elementId;
}

void TqRsGeologySectionStratum::setElementId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_elementId = id;
}

TqGo::SectionDrawMode TqRsGeologySectionStratum::drawMode() const {
    assertReadEnabled();
    return m_drawMode;
}

// Null both for no owner and for an owner of another class. The border lookups do not go through
// here; they ask for the lookup interface instead.
TqDbGeologySection* TqRsGeologySectionStratum::ownerSection() const {
    return TqDbGeologySection::cast(ownerDbObject());
}

// Passes on the border's current number and keeps no link to the border object; null is ignored.
void TqRsGeologySectionStratum::borderAppend(const TqRsGeologySectionBorder* border) {
    if (border) borderAppend(border->number());
}

// Appending 4 to a list of 4 and 9 leaves it alone, while 6 goes to the end, so indexes already
// handed out stay valid.
void TqRsGeologySectionStratum::borderAppend(int number) {
    assertWriteEnabled();
    if (tqgo::intListFind(m_borders, number) < 0) m_borders.append(number);
}

int TqRsGeologySectionStratum::borderCount() const {
    assertReadEnabled();
    return m_borders.length();
}

int TqRsGeologySectionStratum::borderNumberAt(int index) const {
    assertReadEnabled();
    return m_borders[index];
}

// The caller keeps the index within borderCount(). The result is null when the owner offers no
// lookup.
TqRsGeologySectionBorder* TqRsGeologySectionStratum::borderAt(int index) const {
    assertReadEnabled();
    const auto* lookup = dynamic_cast<const TqGeologySectionRecordLookup*>(ownerDbObject());
    return lookup ? lookup->borderAtNumber(m_borders[index], m_drawMode) : nullptr;
}

// Answers only for borders listed here, even if the owner knows the number.
TqRsGeologySectionBorder* TqRsGeologySectionStratum::borderFind(int number) const {
    assertReadEnabled();
    if (tqgo::intListFind(m_borders, number) < 0) return nullptr;
    const auto* lookup = dynamic_cast<const TqGeologySectionRecordLookup*>(ownerDbObject());
    return lookup ? lookup->borderAtNumber(number, m_drawMode) : nullptr;
}

int TqRsGeologySectionStratum::borderContains(int number) const {
    assertReadEnabled();
    return tqgo::intListFind(m_borders, number) >= 0 ? 1 : 0;
}

// The numbers behind the removed one move down by one, so a loop that removes by index should run
// from the end.
void TqRsGeologySectionStratum::borderRemoveAt(int index) {
    assertWriteEnabled();
    tqgo::intListRemoveAt(m_borders, index);
}

void TqRsGeologySectionStratum::borderRemove(int number) {
    assertWriteEnabled();
    tqgo::intListRemoveFirst(m_borders, number);
}

void TqRsGeologySectionStratum::borderRemoveAll() {
    assertWriteEnabled();
    m_borders.setLogicalLength(0);
}

// dwgInFields reads in exactly this order; a field added on one side only would shift the ones
// that follow it.
Zcad::ErrorStatus TqRsGeologySectionStratum::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_number);
    // A hard pointer keeps the element from being purged while a stratum in the drawing refers to
    // it.
    filer->writeHardPointerId(ZcDbHardPointerId(m_elementId));
    ZcGeDwgIO::outFields(filer, m_borders);
    filer->writeInt32(m_drawMode);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionStratum::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Read aside, so that a broken record leaves the stratum as it was.
    std::int32_t number = -1, mode = 0;
    ZcDbObjectId element;
    ZcArray<int> borders;
    filer->readInt32(&number);
    tqgo::readHardId(filer, element);
    // The list carries its own status and is checked at once, before the draw mode behind it is
    // read.
    if ((es = tqgo::readIntList(filer, borders)) != Zcad::eOk) return es;
    filer->readInt32(&mode);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The members change only from here on, when every read has succeeded.
    m_number = number;
    m_elementId = element;
    m_borders = borders;
    m_drawMode = static_cast<TqGo::SectionDrawMode>(mode);
    return Zcad::eOk;
}
