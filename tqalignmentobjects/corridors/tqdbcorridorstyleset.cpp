/*
 * Implements a set that maps string and surface codes to object styles. Strings and surfaces each
 * have a list of coded entries plus two fixed entries, one for the default and one for no code,
 * which are members and not part of the list. The public methods for both kinds are generated by
 * one macro and run through shared helpers that take the list as an argument. The set can live
 * inside another database object: access checks and the owner given to entries then come from
 * m_owner, otherwise from the set itself. Reading goes through a temporary set, so the entries
 * change only after all of them have been read.
 */
#include "tqalignmentobjects/tqdbcorridorstyleset.h"

#include <cwchar>
#include <memory>

#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The host's status for an object of an unrelated class.
constexpr auto kCorridorSetNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// The numbers tried after a code in use.
constexpr int kCorridorSetCodeNumbers = 1000000;
constexpr const wchar_t* kCorridorSetStandard = L"Стандартный";

// The standard style of the working drawing's node of the kind; null
// without the node or the style.
ZcDbObjectId corridorSetStandard(TqAg::StyleType kind) {
    // Without host services or a working database there is nowhere to look, and the null id is
    // returned. The working database is used, which need not be the one the set belongs to.
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    if (!db) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(TqAgStyleManager::styleRoot(kind, db), ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->at(kCorridorSetStandard) : ZcDbObjectId::kNull;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorStyleSet, L"TqDbLabelSet", 0, L"TQDBCORRIDORSTYLESET",
                     {TqAg::kModuleName, L"Набор стилей коридора", TqAg::kFillerTabsBlank})

TqDbCorridorStyleSet::TqDbCorridorStyleSet()
    : m_polylineDefault(this),
      m_polylineNoCodes(this),
      m_surfaceDefault(this),
      m_surfaceNoCodes(this) {
    // The two fixed entries get reserved codes. Since they are outside the lists, lookups by code
    // do not find them and the counts leave them out.
    m_polylineDefault.m_code = m_surfaceDefault.m_code = TqSt::g_strDefaultEntry;
    m_polylineNoCodes.m_code = m_surfaceNoCodes.m_code = TqSt::g_strNoCode;
}

// The fixed entries are bound to the new set here, since their owner must never be the set being
// copied.
TqDbCorridorStyleSet::TqDbCorridorStyleSet(const TqDbCorridorStyleSet& other)
    : TqDbLabelSet(),
      m_polylineDefault(this),
      m_polylineNoCodes(this),
      m_surfaceDefault(this),
      m_surfaceNoCodes(this) {
    *this = other;
}

// Without the self check assignList would empty the list it is about to read. m_owner is not
// copied: the target stays inside the object it already belongs to.
TqDbCorridorStyleSet& TqDbCorridorStyleSet::operator=(const TqDbCorridorStyleSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbLabelSet::operator=(other);
    assignEntry(m_polylineDefault, other.m_polylineDefault);
    assignEntry(m_polylineNoCodes, other.m_polylineNoCodes);
    assignList(m_polylines, other.m_polylines);
    assignEntry(m_surfaceDefault, other.m_surfaceDefault);
    assignEntry(m_surfaceNoCodes, other.m_surfaceNoCodes);
    assignList(m_surfaces, other.m_surfaces);
    return *this;
}

// Only the listed entries are on the heap; the four fixed ones are members and go with the set.
TqDbCorridorStyleSet::~TqDbCorridorStyleSet() {
    for (List* list : {&m_polylines, &m_surfaces}) {
        for (int i = 0; i < list->length(); ++i) delete (*list)[i];
        list->setLogicalLength(0);
    }
}

ZcRxObject* TqDbCorridorStyleSet::clone() const {
    return new TqDbCorridorStyleSet(*this);
}

Zcad::ErrorStatus TqDbCorridorStyleSet::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbCorridorStyleSet* set = TqDbCorridorStyleSet::cast(other);
    if (!set) return kCorridorSetNotThatKindOfClass;
    *this = *set;
    return Zcad::eOk;
}

// Copies what the entry says but not whom it belongs to: the owner is taken from this set, so
// write checks on the entry reach the right object.
void TqDbCorridorStyleSet::assignEntry(Code& entry, const Code& other) {
    entry.m_code = other.m_code;
    entry.m_description = other.m_description;
    entry.m_visibility = other.m_visibility;
    entry.m_objectStyleId = other.m_objectStyleId;
    entry.setOwnerDbObject(ownerDbObject());
}

// The target is emptied first, so other must be a different list. Entries are copied anew, and
// pointers formerly got from the target list are no longer valid.
void TqDbCorridorStyleSet::assignList(List& list, const List& other) {
    removeAll(list);
    for (int i = 0; i < other.length(); ++i) {
        auto* entry = new Code(ownerDbObject());
        assignEntry(*entry, *other[i]);
        list.append(entry);
    }
}

// ---- Owner

void TqDbCorridorStyleSet::assertReadEnabled() const {
    // A set held inside another object is not opened by itself, so the check has to be made on the
    // object that holds it.
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

// Both flags go on unchanged, so undo recording and the modified mark land on the holding object
// when there is one.
void TqDbCorridorStyleSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

// Must reach every entry, fixed and listed, because each keeps its own owner pointer; one left out
// would go on pointing to the former owner. Passing null makes the set answer for itself again in
// its own checks, while the entries receive that null as well.
void TqDbCorridorStyleSet::setOwnerDbObject(ZcDbObject* owner) {
    m_owner = owner;
    for (Code* entry :
         {&m_polylineDefault, &m_polylineNoCodes, &m_surfaceDefault, &m_surfaceNoCodes})
        entry->setOwnerDbObject(owner);
    for (List* list : {&m_polylines, &m_surfaces})
        for (int i = 0; i < list->length(); ++i) (*list)[i]->setOwnerDbObject(owner);
}

// Gives the object that entries should be bound to: the holder if there is one, else this set. The
// const_cast lets const callers get the pointer in the non-const form that entries take.
ZcDbObject* TqDbCorridorStyleSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbCorridorStyleSet*>(this);
}

// Gives only the fixed entries a style, one for both string entries and one for both surface
// entries; the lists stay as they are. Entries appended later start with the style of their
// default entry, so calling this first lets them pick it up. The style id is null when the
// standard style cannot be found.
void TqDbCorridorStyleSet::createDefault() {
    assertWriteEnabled();
    const ZcDbObjectId line = corridorSetStandard(TqAg::kStyleCorridorPolyline);
    m_polylineDefault.m_objectStyleId = m_polylineNoCodes.m_objectStyleId = line;
    const ZcDbObjectId surface = corridorSetStandard(TqAg::kStyleCorridorSurface);
    m_surfaceDefault.m_objectStyleId = m_surfaceNoCodes.m_objectStyleId = surface;
}

// ---- Lists

TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::at(const List& list, int index) const {
    // An index outside the list gives null, which rename and removeAt rely on as their range
    // check.
    assertReadEnabled();
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

// Codes are compared without regard to case, so two codes that differ only in case count as the
// same one throughout the set.
TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::at(const List& list, const CString& code) const {
    assertReadEnabled();
    for (int i = 0; i < list.length(); ++i)
        if (list[i]->m_code.CompareNoCase(code) == 0) return list[i];
    return nullptr;
}

// Returns the code itself if it is free, else the first free numbered form. With "A" and "A (1)"
// in the list, asking for "A" tries "A (1)", finds it taken and returns "A (2)". Numbers freed by
// a removal are used again, since the search starts at 1 each time.
CString TqDbCorridorStyleSet::nextCode(const List& list, const CString& code) const {
    if (!at(list, code)) return code;
    CString candidate;
    for (int i = 1; i < kCorridorSetCodeNumbers; ++i) {
        wchar_t number[32];
        std::swprintf(number, 32, L" (%d)", i);
        candidate = code + number;
        if (!at(list, candidate)) return candidate;
    }
    return candidate;
}

// The new entry may carry another code than the one asked for, so callers should read it from the
// returned entry. Only the style is taken from the default entry; description and visibility stay
// as the entry's constructor set them. The list owns the entry, and the pointer lasts until it is
// removed.
TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::append(List& list, const Code& defaultEntry,
                                                       const CString& code) {
    assertWriteEnabled();
    auto* entry = new Code(ownerDbObject());
    entry->m_code = nextCode(list, code);
    entry->m_objectStyleId = defaultEntry.m_objectStyleId;
    list.append(entry);
    return entry;
}

// Unlike append, a code in use is refused and not numbered. Changing only the case, as from "edge"
// to "EDGE", also returns false, because the comparison ignores case. Write access is asked for
// after the tests, so a refused rename does not mark the object as modified.
bool TqDbCorridorStyleSet::rename(List& list, int index, const CString& code) {
    Code* entry = at(list, index);
    if (!entry || entry->m_code.CompareNoCase(code) == 0 || at(list, code)) return false;
    assertWriteEnabled();
    entry->m_code = code;
    return true;
}

// The entry is deleted before its slot is closed up, as the array holds plain pointers and frees
// nothing by itself. Entries behind it move down by one index.
bool TqDbCorridorStyleSet::removeAt(List& list, int index) {
    if (!at(list, index)) return false;
    assertWriteEnabled();
    delete list[index];
    list.removeAt(index);
    return true;
}

// Leaves the loop as soon as an entry is removed, since the list has then shifted. Codes are
// unique when they come through append and rename, so one match is enough.
bool TqDbCorridorStyleSet::remove(List& list, const CString& code) {
    for (int i = 0; i < list.length(); ++i)
        if (list[i]->m_code.CompareNoCase(code) == 0) return removeAt(list, i);
    return false;
}

// Asks for write access even when the list is empty, so the owner must be open for write in any
// case.
void TqDbCorridorStyleSet::removeAll(List& list) {
    assertWriteEnabled();
    for (int i = 0; i < list.length(); ++i) delete list[i];
    list.setLogicalLength(0);
}

// Generates the public methods of one kind of entry, so strings and surfaces cannot drift apart in
// behaviour. PREFIX begins each method name: polyline gives polylineAt, polylineAppend and so on.
// DEFAULT serves both as the result of CodeDefault and as the source of the style for appended
// entries. The const getters of the fixed entries cast const away, so callers can edit them in
// place.
#define TQAG_CORRIDOR_SET_LIST(PREFIX, DEFAULT, NOCODES, LIST)                              \
    TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::PREFIX##CodeDefault() const {           \
        assertReadEnabled();                                                                \
        return const_cast<Code*>(&DEFAULT);                                                 \
    }                                                                                       \
    TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::PREFIX##CodeNoCodes() const {           \
        assertReadEnabled();                                                                \
        return const_cast<Code*>(&NOCODES);                                                 \
    }                                                                                       \
    int TqDbCorridorStyleSet::PREFIX##Count() const {                                       \
        assertReadEnabled();                                                                \
        return LIST.length();                                                               \
    }                                                                                       \
    TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::PREFIX##At(int index) const {           \
        return at(LIST, index);                                                             \
    }                                                                                       \
    TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::PREFIX##At(const CString& code) const { \
        return at(LIST, code);                                                              \
    }                                                                                       \
    bool TqDbCorridorStyleSet::PREFIX##Contains(const CString& code) const {                \
        return at(LIST, code) != nullptr;                                                   \
    }                                                                                       \
    CString TqDbCorridorStyleSet::PREFIX##NextCode(const CString& code) const {             \
        return nextCode(LIST, code);                                                        \
    }                                                                                       \
    TqRsCorridorStyleSetCode* TqDbCorridorStyleSet::PREFIX##Append(const CString& code) {   \
        return append(LIST, DEFAULT, code);                                                 \
    }                                                                                       \
    bool TqDbCorridorStyleSet::PREFIX##RenameCode(int index, const CString& code) {         \
        return rename(LIST, index, code);                                                   \
    }                                                                                       \
    bool TqDbCorridorStyleSet::PREFIX##RemoveAt(int index) {                                \
        return removeAt(LIST, index);                                                       \
    }                                                                                       \
    bool TqDbCorridorStyleSet::PREFIX##Remove(const CString& code) {                        \
        return remove(LIST, code);                                                          \
    }                                                                                       \
    void TqDbCorridorStyleSet::PREFIX##RemoveAll() {                                        \
        removeAll(LIST);                                                                    \
    }
TQAG_CORRIDOR_SET_LIST(polyline, m_polylineDefault, m_polylineNoCodes, m_polylines)
TQAG_CORRIDOR_SET_LIST(surface, m_surfaceDefault, m_surfaceNoCodes, m_surfaces)
#undef TQAG_CORRIDOR_SET_LIST

// ---- Filing

void TqDbCorridorStyleSet::writeList(ZcDbDwgFiler* filer, const Code& defaultEntry,
                                     const Code& noCodes, const List& list) const {
    // The two fixed entries come before the count and the list, the order in which readList takes
    // them back. Statuses of single entries are not collected here; dwgOutFields returns the
    // filer's status once both kinds are written.
    defaultEntry.dwgOutFields(filer);
    noCodes.dwgOutFields(filer);
    filer->writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i) list[i]->dwgOutFields(filer);
}

Zcad::ErrorStatus TqDbCorridorStyleSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // Strings are written before surfaces, and dwgInFields must read them in that order, because
    // nothing in the data marks which list is which.
    writeList(filer, m_polylineDefault, m_polylineNoCodes, m_polylines);
    writeList(filer, m_surfaceDefault, m_surfaceNoCodes, m_surfaces);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorStyleSet::readList(ZcDbDwgFiler* filer, Code& defaultEntry,
                                                 Code& noCodes, List& list) {
    // Appends to the list without emptying it, so the caller must pass an empty one. On a failure
    // the entries read so far stay in the list for its set to free.
    Zcad::ErrorStatus es = defaultEntry.dwgInFields(filer);
    if (es == Zcad::eOk) es = noCodes.dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int32_t count = 0;
    if ((es = tqag::readCount(filer, count, tqag::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // Held by a unique pointer until it has been read, so a failing entry is freed and never
        // enters the list.
        auto entry = std::unique_ptr<Code>(new Code(ownerDbObject()));
        if ((es = entry->dwgInFields(filer)) != Zcad::eOk) return es;
        list.append(entry.release());
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCorridorStyleSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Read into a set of its own: what does not read whole changes nothing.
    TqDbCorridorStyleSet read;
    // The temporary set borrows the owner so that its entries are bound to the real holder while
    // they read. With no holder they are bound to the temporary itself, which is why the entries
    // are copied below and not moved over: assignEntry gives each copy this set's own owner.
    read.m_owner = m_owner;
    if ((es = read.readList(filer, read.m_polylineDefault, read.m_polylineNoCodes,
                            read.m_polylines)) != Zcad::eOk ||
        (es = read.readList(filer, read.m_surfaceDefault, read.m_surfaceNoCodes,
                            read.m_surfaces)) != Zcad::eOk)
        return es;
    // From here on nothing is read, so the four fixed entries and both lists are replaced
    // together. The temporary set frees its own entries on return.
    assignEntry(m_polylineDefault, read.m_polylineDefault);
    assignEntry(m_polylineNoCodes, read.m_polylineNoCodes);
    assignList(m_polylines, read.m_polylines);
    assignEntry(m_surfaceDefault, read.m_surfaceDefault);
    assignEntry(m_surfaceNoCodes, read.m_surfaceNoCodes);
    assignList(m_surfaces, read.m_surfaces);
    return filer->filerStatus();
}
