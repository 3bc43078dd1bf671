/*
 * Describes one thing a subassembly aims at: its texts, key and type, the ids of the chosen
 * objects, the codes and surfaces, and the result of the last calculation. open() turns the ids
 * into objects held open for reading, and they stay open until close(), an assignment, a load or
 * the destructor releases them. A calculation hands its result to setCalculatedOffsetElevation()
 * or setSurfacePoly(), and the getters refuse to answer until one of them has set m_calculated.
 * The drawing form keeps the description and the ids but neither the result nor the sample line,
 * so a loaded target has to be calculated again.
 */
#include "tqcorridorobjects/tqrstarget.h"

#include <memory>
#include <string>

#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"

namespace {
// The least a stream item takes: its tag and a 32-bit payload.
constexpr std::size_t kItemBytes = 5;

// A count of items of at least `itemBytes` each; one the stream cannot hold
// is damage, and the read stops there.
Zcad::ErrorStatus readCount(ZcDbDwgFiler* filer, std::uint32_t& count, std::size_t itemBytes) {
    // The caller's count is zero on every failing path, so a loop run on it does nothing.
    count = 0;
    std::uint32_t stored = 0;
    const Zcad::ErrorStatus es = filer->readUInt32(&stored);
    if (es != Zcad::eOk) return es;
    // Dividing the bytes left, rather than multiplying the stored count, keeps a huge count from
    // overflowing the test. With 104 bytes left and 5 per item, 20 passes and 21 is refused.
    if (stored > filer->bytesLeft() / itemBytes) {
        // The filer is marked as well, so whoever asks its status later also sees the damage and
        // not just the caller of this function.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    count = stored;
    return Zcad::eOk;
}
}  // namespace

TqRsTarget::TqRsTarget() = default;

TqRsTarget::TqRsTarget(const CString& name, const CString& description, TargetType type,
                       const CString& key)
    : m_name(name), m_description(description), m_key(key), m_type(type) {}

// The members start from their defaults and the assignment fills them, so the list of copied
// fields is kept in one place.
TqRsTarget::TqRsTarget(const TqRsTarget& other) : TqRsObject(nullptr) {
    *this = other;
}

TqRsTarget& TqRsTarget::operator=(const TqRsTarget& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    m_key = other.m_key;
    m_type = other.m_type;
    m_selection = other.m_selection;
    m_subassemblyId = other.m_subassemblyId;
    m_calculated = other.m_calculated;
    m_value = other.m_value;
    m_polyline = other.m_polyline;
    m_sampleLineId = other.m_sampleLineId;
    m_codes = other.m_codes;
    m_surfaces = other.m_surfaces;
    // Open objects belong to the target that opened them. This target's own are closed because its
    // ids are about to change, and the other's are not taken over, since closing them from two
    // places would close them twice. The copy has to call open() for itself.
    closeObjects();
    m_objectIds = other.m_objectIds;
    return *this;
}

// Takes over the content but stays with its present owner: the owner is remembered before the
// assignment and set again after it, whatever the base class assignment does with it. A null
// source changes nothing.
void TqRsTarget::copyFrom(const TqRsTarget* other) {
    if (!other) return;
    ZcDbObject* owner = ownerDbObject();
    *this = *other;
    TqRsObject::setOwnerDbObject(owner);
}

TqRsTarget::~TqRsTarget() {
    closeObjects();
}

void TqRsTarget::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
}

// Key, selection type, ids and codes keep their values; only the three given fields change.
void TqRsTarget::set(const CString& name, const CString& description, TargetType type) {
    assertWriteEnabled();
    m_name = name;
    m_description = description;
    m_type = type;
}

CString TqRsTarget::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsTarget::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}

CString TqRsTarget::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsTarget::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

CString TqRsTarget::key() const {
    assertReadEnabled();
    return m_key;
}

void TqRsTarget::setKey(const CString& key) {
    m_key = key;
}

TqRsTarget::TargetType TqRsTarget::type() const {
    assertReadEnabled();
    return m_type;
}

void TqRsTarget::setType(TargetType type) {
    assertWriteEnabled();
    m_type = type;
}

TqRsTarget::TargetSelectionType TqRsTarget::selectionType() const {
    assertReadEnabled();
    return m_selection;
}

void TqRsTarget::setSelectionType(TargetSelectionType selection) {
    assertWriteEnabled();
    m_selection = selection;
}

ZcDbObjectId TqRsTarget::subassemblyId() const {
    assertReadEnabled();
    return m_subassemblyId;
}

void TqRsTarget::setSubassemblyId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_subassemblyId = id;
}

void TqRsTarget::setSampleLineId(const ZcDbObjectId& id) {
    m_sampleLineId = id;
}

// Reads the number that follows the first character of the key, whatever that character is: "W12"
// gives 12. An empty key, a key of one character, or a rest that does not read as an integer gives
// -1.
int TqRsTarget::offsetNumber() const {
    assertReadEnabled();
    if (m_key.IsEmpty()) return -1;
    const CString digits = m_key.Mid(1);
    int number = -1;
    if (digits.IsEmpty() || !tqutStrToInt(digits, number)) return -1;
    return number;
}

// Answers the index of the id, whether it was new or already there. With A and B stored, adding A
// gives 0 and adding C gives 2.
int TqRsTarget::addObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    for (int i = 0; i < m_objectIds.length(); ++i)
        if (m_objectIds[i] == id) return i;
    return m_objectIds.append(id);
}

int TqRsTarget::objectIdCount() const {
    assertReadEnabled();
    return m_objectIds.length();
}

int TqRsTarget::openObjectsCount() const {
    return objectIdCount();
}

// An index outside the list gives the null id instead of failing, so a caller must test the result
// before opening it.
ZcDbObjectId TqRsTarget::objectIdAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_objectIds.length()) return ZcDbObjectId::kNull;
    return m_objectIds[index];
}

// Removes the first match only. addObjectId() lets no duplicate in, but setObjectIdArray() takes
// the list as it is given, and a second copy of the id from there would stay. An unknown id is
// ignored.
void TqRsTarget::removeObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    for (int i = 0; i < m_objectIds.length(); ++i) {
        if (m_objectIds[i] != id) continue;
        m_objectIds.removeAt(i);
        return;
    }
}

void TqRsTarget::removeObjectIdAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_objectIds.length()) m_objectIds.removeAt(index);
}

void TqRsTarget::setObjectIdArray(const ZcArray<ZcDbObjectId>& ids) {
    assertWriteEnabled();
    m_objectIds = ids;
}

void TqRsTarget::getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    ids = m_objectIds;
}

void TqRsTarget::addCode(const CString& code) {
    assertWriteEnabled();
    m_codes.append(code);
}

void TqRsTarget::setCodesArray(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_codes = codes;
}

void TqRsTarget::getCodesArray(ZcArray<CString>& codes) const {
    assertReadEnabled();
    codes = m_codes;
}

// Clears the surfaces along with the codes, so a caller who wants to keep the surfaces has to
// fetch them first.
void TqRsTarget::removeAllCodes() {
    assertWriteEnabled();
    m_codes.setLogicalLength(0);
    m_surfaces.setLogicalLength(0);
}

void TqRsTarget::setSurfaceNamesArray(const ZcArray<TqTargetSurface>& surfaces) {
    assertWriteEnabled();
    m_surfaces = surfaces;
}

void TqRsTarget::getSurfaceNamesArray(ZcArray<TqTargetSurface>& surfaces) const {
    assertReadEnabled();
    surfaces = m_surfaces;
}

// Compares codes and surfaces only; names, key, type, ids and results play no part. Order does not
// matter: the codes "A", "B" match "B", "A", while a different number of entries fails at once.
// Code texts are compared with letter case.
int TqRsTarget::isEqualTo(const TqRsTarget& other) const {
    assertReadEnabled();
    if (m_codes.length() != other.m_codes.length()) return 0;
    for (const CString& code : m_codes) {
        bool found = false;
        for (const CString& theirs : other.m_codes) found = found || code.Compare(theirs) == 0;
        if (!found) return 0;
    }
    if (m_surfaces.length() != other.m_surfaces.length()) return 0;
    for (const TqTargetSurface& surface : m_surfaces) {
        bool found = false;
        for (const TqTargetSurface& theirs : other.m_surfaces) found = found || surface == theirs;
        if (!found) return 0;
    }
    return 1;
}

// An object that cannot be opened is skipped, so positions among the open objects need not match
// those in the id list: if the second of three ids fails, the third object sits at index 1. The
// answer is false only when nothing at all could be opened.
bool TqRsTarget::open() {
    // Objects from an earlier open() are released first; otherwise they would be opened once more
    // and the list would hold them twice.
    closeObjects();
    for (const ZcDbObjectId& id : m_objectIds) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, id, ZcDb::kForRead) == Zcad::eOk && object)
            m_openObjects.append(object);
    }
    // The sample line goes in last, behind the objects from the id list, and counts towards
    // success even if none of those opened.
    if (!m_sampleLineId.isNull()) {
        ZcDbObject* sampleLine = nullptr;
        if (zcdbOpenObject(sampleLine, m_sampleLineId, ZcDb::kForRead) == Zcad::eOk && sampleLine)
            m_openObjects.append(sampleLine);
    }
    if (m_openObjects.isEmpty()) return false;
    m_objectsOpen = true;
    return true;
}

void TqRsTarget::close() {
    closeObjects();
}

// Emptying the list after closing makes a repeated call harmless, which the destructor, assignment
// and open() rely on as they call this without asking whether anything is open.
void TqRsTarget::closeObjects() {
    for (ZcDbObject* object : m_openObjects) object->close();
    m_openObjects.setLogicalLength(0);
    m_objectsOpen = false;
}

bool TqRsTarget::isCalculated() const {
    assertReadEnabled();
    return m_calculated;
}

// On false the caller's variable is left as it was, so it must not be used without looking at the
// answer.
bool TqRsTarget::getOffset(double& value) const {
    assertReadEnabled();
    if (!m_calculated) return false;
    value = m_value;
    return true;
}

// Offset and elevation share one stored number; the target's type tells which of the two it means.
bool TqRsTarget::getElevation(double& value) const {
    return getOffset(value);
}

bool TqRsTarget::getSurfacePoly(ZcGePolyline2d& polyline) const {
    assertReadEnabled();
    if (!m_calculated) return false;
    polyline = m_polyline;
    return true;
}

void TqRsTarget::setCalculatedOffsetElevation(double value) {
    assertWriteEnabled();
    // A surface target has a polyline as its result, so a single number is ignored and does not
    // mark the target as calculated.
    if (m_type == kTargetSurface) return;
    m_value = value;
    m_calculated = true;
}

// Sets the same flag as setCalculatedOffsetElevation(). The flag does not tell which kind of
// result is present, so the getter has to be chosen by the target's type.
void TqRsTarget::setSurfacePoly(const ZcGePolyline2d& polyline) {
    assertWriteEnabled();
    m_polyline = polyline;
    m_calculated = true;
}

// The order here is what dwgInFields() expects, each list preceded by its count. The ids go out as
// hard pointers, the kind of reference that keeps the objects from being purged while the target
// refers to them.
Zcad::ErrorStatus TqRsTarget::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeString(m_description.str());
    filer->writeString(m_key.str());
    filer->writeInt32(m_type);
    filer->writeInt32(m_selection);
    filer->writeHardPointerId(m_subassemblyId);
    filer->writeUInt32(static_cast<std::uint32_t>(m_objectIds.length()));
    for (const ZcDbObjectId& id : m_objectIds) filer->writeHardPointerId(id);
    filer->writeUInt32(static_cast<std::uint32_t>(m_codes.length()));
    for (const CString& code : m_codes) filer->writeString(code.str());
    filer->writeUInt32(static_cast<std::uint32_t>(m_surfaces.length()));
    for (const TqTargetSurface& surface : m_surfaces) {
        filer->writeString(surface.name().str());
        // The signed flag is written as unsigned bits and cast back on reading, so -1 goes out as
        // 4294967295 and returns as -1.
        filer->writeUInt32(static_cast<std::uint32_t>(surface.flag()));
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsTarget::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    // A newer layout is refused before anything is touched, so even the open objects stay open in
    // this case.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // The open objects were reached through the old ids, so they are released before new ones
    // arrive. A read that fails further on keeps the fields but leaves these objects closed.
    closeObjects();
    // Read whole before anything is replaced: a damaged stream leaves the
    // target as it was.
    std::wstring name, description, key;
    std::int32_t type = -1, selection = 0;
    ZcDbHardPointerId subassemblyId;
    if ((es = filer->readString(name)) != Zcad::eOk) return es;
    if ((es = filer->readString(description)) != Zcad::eOk) return es;
    if ((es = filer->readString(key)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&type)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&selection)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&subassemblyId)) != Zcad::eOk) return es;
    std::uint32_t count = 0;
    // The list grows in steps of eight as ids really arrive; no memory is reserved from the stored
    // count.
    ZcArray<ZcDbObjectId> ids(0, 8);
    if ((es = readCount(filer, count, kItemBytes)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        ZcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
        ids.append(id);
    }
    ZcArray<CString> codes(0, 8);
    if ((es = readCount(filer, count, kItemBytes)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring code;
        if ((es = filer->readString(code)) != Zcad::eOk) return es;
        codes.append(CString(code));
    }
    ZcArray<TqTargetSurface> surfaces(0, 8);
    if (version >= 1) {
        // Each surface is two items, a name and a flag, so twice the least item size is asked for
        // every entry.
        if ((es = readCount(filer, count, 2 * kItemBytes)) != Zcad::eOk) return es;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::wstring surfaceName;
            std::uint32_t flag = 0;
            if ((es = filer->readString(surfaceName)) != Zcad::eOk) return es;
            if ((es = filer->readUInt32(&flag)) != Zcad::eOk) return es;
            surfaces.append(TqTargetSurface(CString(surfaceName), static_cast<std::int32_t>(flag)));
        }
    } else if (type == kTargetSurface) {
        // Older data kept the surface names among the codes.
        for (const CString& code : codes) surfaces.append(TqTargetSurface(code, 0));
    } else {
        // Version 0 carries no surface list, and for the other target types the one already in
        // memory is carried through the assignment below.
        surfaces = m_surfaces;
    }
    m_name = CString(name);
    m_description = CString(description);
    m_key = CString(key);
    m_type = static_cast<TargetType>(type);
    m_selection = static_cast<TargetSelectionType>(selection);
    m_subassemblyId = subassemblyId;
    m_objectIds = ids;
    m_codes = codes;
    m_surfaces = surfaces;
    // The result belonged to the fields just replaced. The old number and polyline remain in
    // memory, but with the flag down the getters no longer hand them out.
    m_calculated = false;
    m_objectsOpen = false;
    return filer->filerStatus();
}
