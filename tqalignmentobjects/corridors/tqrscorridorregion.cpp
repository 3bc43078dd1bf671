/*
 * Keeps one region's strings, surface strips, plan copy and style set together through copying,
 * drawing, measuring and filing. Two pointer lists own their records. The append methods are where
 * a record gets this region and its current owner, so copying and reading both pass through them.
 * The templates below do the list work once for both record types, and the public methods add the
 * access checks. Filing writes the parts in one fixed order, and reading builds new lists beside
 * the old ones before it swaps them in.
 */
#include "tqalignmentobjects/tqrscorridorregion.h"

#include <climits>
#include <memory>
#include <vector>

#include "../internal/tqagcorridorkit.h"
#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The marker every surface strip of a region is drawn with.
constexpr int kCorridorSurfaceMarker = INT_MAX;

// Deletes the records, then drops the length to zero so that no dangling pointer stays reachable
// through the list.
template <class Record>
void corridorRegionClear(ZcArray<Record*>& list) {
    for (int i = 0; i < list.length(); ++i) delete list[i];
    list.setLogicalLength(0);
}

// Frees the record before its slot goes. The records behind it move down by one, so an index held
// from before the call may name another record. False means the index was outside the list and
// nothing changed.
template <class Record>
bool corridorRegionRemoveAt(ZcArray<Record*>& list, int index) {
    if (index < 0 || index >= list.length()) return false;
    delete list[index];
    list.removeAt(index);
    return true;
}

template <class Record>
Record* corridorRegionAt(const ZcArray<Record*>& list, int index) {
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

// Compares names without regard to case and stops at the first match, so the result is a 0 or 1
// flag, neither an index nor a tally.
template <class Record>
int corridorRegionContains(const ZcArray<Record*>& list, const CString& name) {
    for (int i = 0; i < list.length(); ++i)
        if (list[i]->name().CompareNoCase(name) == 0) return 1;
    return 0;
}

template <class Record>
void corridorRegionAddExtents(const ZcArray<Record*>& list, ZcDbExtents& box) {
    for (int i = 0; i < list.length(); ++i) {
        ZcDbExtents one;
        // A record that reports no box is passed over and does not fail the union; a strip without
        // vertices is such a case.
        if (list[i]->getGeomExtents(one) == Zcad::eOk) box.addExt(one);
    }
}

// The count goes first because corridorRegionRead needs it to know how many records follow.
// Statuses of single records are not looked at here; dwgOutFields returns the filer's status at
// the end.
template <class Record>
void corridorRegionWrite(ZcDbDwgFiler* filer, const ZcArray<Record*>& list) {
    filer->writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i) list[i]->dwgOutFields(filer);
}

// The records of one list, each made with the owner; null when one of them
// does not read (the count included).
template <class Record>
std::unique_ptr<std::vector<std::unique_ptr<Record>>> corridorRegionRead(ZcDbDwgFiler* filer,
                                                                         ZcDbObject* owner) {
    std::int32_t count = 0;
    // Null means failure. A count of zero gives an empty vector that is not null, so a region
    // without strings still reads.
    if (tqag::readCount(filer, count, tqag::kFiledRecordBytes) != Zcad::eOk) return nullptr;
    auto records = std::make_unique<std::vector<std::unique_ptr<Record>>>();
    for (std::int32_t i = 0; i < count; ++i) {
        // The record gets its owner before it reads, because its access check goes through that
        // owner. An early return frees it and the records read before it.
        auto record = std::make_unique<Record>(owner);
        if (record->dwgInFields(filer) != Zcad::eOk) return nullptr;
        records->push_back(std::move(record));
    }
    return records;
}

}  // namespace

// The set made here lives until the destructor and the pointer is not replaced in between, which
// is why styleSet() can dereference it unchecked.
TqRsCorridorRegion::TqRsCorridorRegion(ZcDbObject* owner)
    : TqRsObject(owner), m_styleSet(new TqDbCorridorStyleSet()) {
    m_styleSet->setOwnerDbObject(owner);
    m_styleSet->createDefault();
}

// The lists start empty and the set is not filled with default styles, because the assignment that
// follows brings the other region's content.
TqRsCorridorRegion::TqRsCorridorRegion(const TqRsCorridorRegion& other)
    : TqRsObject(nullptr), m_styleSet(new TqDbCorridorStyleSet()) {
    *this = other;
}

TqRsCorridorRegion& TqRsCorridorRegion::operator=(const TqRsCorridorRegion& other) {
    // Assigning a region to itself would otherwise empty its lists before the loops copy from
    // them.
    if (this == &other) return *this;
    assertWriteEnabled();
    other.assertReadEnabled();
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    // The old records are deleted first. The new ones are copied without an owner or region, and
    // the append call gives them both.
    polylineRemoveAll();
    for (int i = 0; i < other.m_polylines.length(); ++i)
        polylineAppend(new TqRsCorridorPolyline(*other.m_polylines[i]));
    surfaceRemoveAll();
    for (int i = 0; i < other.m_surfaces.length(); ++i)
        surfaceAppend(new TqRsCorridorSurface(*other.m_surfaces[i]));
    m_plan = other.m_plan;
    *m_styleSet = *other.m_styleSet;
    return *this;
}

TqRsCorridorRegion::~TqRsCorridorRegion() {
    corridorRegionClear(m_polylines);
    corridorRegionClear(m_surfaces);
    delete m_styleSet;
}

TQAG_CORRIDOR_RECORD_TEXTS(TqRsCorridorRegion)

bool TqRsCorridorRegion::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsCorridorRegion::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

int TqRsCorridorRegion::polylineCount() const {
    assertReadEnabled();
    return m_polylines.length();
}

// Takes ownership: the region will delete the record, so it must come from new and sit in no other
// list. Null is refused with -1.
int TqRsCorridorRegion::polylineAppend(TqRsCorridorPolyline* polyline) {
    assertWriteEnabled();
    if (!polyline) return -1;
    polyline->setOwnerDbObject(ownerDbObject());
    polyline->m_ownerRegion = this;
    return m_polylines.append(polyline);
}

// The pointer stays owned by the region and dangles once the string is removed, the lists are
// assigned or the region is read again.
TqRsCorridorPolyline* TqRsCorridorRegion::polylineAt(int index) const {
    assertReadEnabled();
    return corridorRegionAt(m_polylines, index);
}

// Later strings move down by one, and so do the selection markers that draw() derives from their
// positions.
void TqRsCorridorRegion::polylineRemoveAt(int index) {
    assertWriteEnabled();
    corridorRegionRemoveAt(m_polylines, index);
}

void TqRsCorridorRegion::polylineRemoveAll() {
    assertWriteEnabled();
    corridorRegionClear(m_polylines);
}

int TqRsCorridorRegion::polylineContains(const CString& name) const {
    assertReadEnabled();
    return corridorRegionContains(m_polylines, name);
}

int TqRsCorridorRegion::surfaceCount() const {
    assertReadEnabled();
    return m_surfaces.length();
}

int TqRsCorridorRegion::surfaceAppend(TqRsCorridorSurface* surface) {
    assertWriteEnabled();
    if (!surface) return -1;
    surface->setOwnerDbObject(ownerDbObject());
    surface->m_ownerRegion = this;
    return m_surfaces.append(surface);
}

TqRsCorridorSurface* TqRsCorridorRegion::surfaceAt(int index) const {
    assertReadEnabled();
    return corridorRegionAt(m_surfaces, index);
}

void TqRsCorridorRegion::surfaceRemoveAt(int index) {
    assertWriteEnabled();
    corridorRegionRemoveAt(m_surfaces, index);
}

void TqRsCorridorRegion::surfaceRemoveAll() {
    assertWriteEnabled();
    corridorRegionClear(m_surfaces);
}

int TqRsCorridorRegion::surfaceContains(const CString& name) const {
    assertReadEnabled();
    return corridorRegionContains(m_surfaces, name);
}

// Gives the member itself and makes no access check, so changes through the reference act on this
// region directly.
TqRsAlignmentPlan& TqRsCorridorRegion::alignPlan() {
    return m_plan;
}

const TqRsAlignmentPlan& TqRsCorridorRegion::alignPlan() const {
    return m_plan;
}

TqDbCorridorStyleSet& TqRsCorridorRegion::styleSet() {
    return *m_styleSet;
}

const TqDbCorridorStyleSet& TqRsCorridorRegion::styleSet() const {
    return *m_styleSet;
}

// Null when the owner is not a corridor.
TqDbCorridor* TqRsCorridorRegion::ownerCorridor() const {
    return TqDbCorridor::cast(ownerDbObject());
}

// The records hold an owner of their own, set when they were appended, so a new owner has to be
// passed on to them here.
void TqRsCorridorRegion::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_polylines.length(); ++i) m_polylines[i]->setOwnerDbObject(owner);
    for (int i = 0; i < m_surfaces.length(); ++i) m_surfaces[i]->setOwnerDbObject(owner);
}

void TqRsCorridorRegion::draw(ZcGiWorldDraw* draw) const {
    assertReadEnabled();
    if (!m_visibility) return;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    for (int j = 0; j < m_polylines.length(); ++j) {
        // The marker applies to the geometry drawn after it, so it is set before the record draws.
        // Three strings get 1, 2 and 3, and marker minus one is the index for polylineAt. The
        // strips share one marker and cannot be told apart by it.
        traits.setSelectionMarker(j + 1);
        m_polylines[j]->draw(draw);
    }
    for (int k = 0; k < m_surfaces.length(); ++k) {
        traits.setSelectionMarker(kCorridorSurfaceMarker);
        m_surfaces[k]->draw(draw);
    }
}

Zcad::ErrorStatus TqRsCorridorRegion::getGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    ZcDbExtents box;
    corridorRegionAddExtents(m_polylines, box);
    corridorRegionAddExtents(m_surfaces, box);
    return extents.set(box.minPoint(), box.maxPoint());
}

// The order of the writes is the file format: head, visibility, strings, strips, plan, style set.
// dwgInFields reads in the same order, so a change here needs the same change there.
Zcad::ErrorStatus TqRsCorridorRegion::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    tqag::writeCorridorHead(filer, kCurrentVersionNumber, {m_number, m_name, m_description});
    filer->writeBool(m_visibility);
    corridorRegionWrite(filer, m_polylines);
    corridorRegionWrite(filer, m_surfaces);
    m_plan.dwgOutFields(filer);
    m_styleSet->dwgOutFields(filer);
    return filer->filerStatus();
}

// Number, texts, visibility, lists and plan are read into locals and taken over at the end. Until
// then the vectors own the new records and free them on an early return.
Zcad::ErrorStatus TqRsCorridorRegion::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    tqag::CorridorRecordHead head;
    Zcad::ErrorStatus es = tqag::readCorridorHead(filer, kCurrentVersionNumber, head);
    if (es != Zcad::eOk) return es;
    bool visible = true;
    if ((es = filer->readBool(&visible)) != Zcad::eOk) return es;
    // Everything is read aside first: a region that does not read whole
    // keeps what it held.
    auto polylines = corridorRegionRead<TqRsCorridorPolyline>(filer, ownerDbObject());
    if (!polylines) return Zcad::eMakeMeProxy;
    auto surfaces = corridorRegionRead<TqRsCorridorSurface>(filer, ownerDbObject());
    if (!surfaces) return Zcad::eMakeMeProxy;
    TqRsAlignmentPlan plan;
    if (plan.dwgInFields(filer) != Zcad::eOk) return Zcad::eMakeMeProxy;
    // The set keeps its entries when it does not read.
    if (m_styleSet->dwgInFields(filer) != Zcad::eOk) return Zcad::eMakeMeProxy;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // No return for failure follows from here on, so the values, lists and plan change together.
    m_number = head.number;
    m_name = head.name;
    m_description = head.description;
    m_visibility = visible;
    corridorRegionClear(m_polylines);
    // release() hands the record from the vector to the region. Appending also sets its owner
    // region, which corridorRegionRead leaves unset.
    for (auto& polyline : *polylines) polylineAppend(polyline.release());
    corridorRegionClear(m_surfaces);
    for (auto& surface : *surfaces) surfaceAppend(surface.release());
    m_plan = plan;
    return Zcad::eOk;
}
