/*
 * Manages a list of heap-allocated assembly offsets around one position in the drawing, and files
 * them both to drawings and to archives. The offsets are owned here: they are deleted and rebuilt
 * on assignment and on reading, and each one is given this object as its owner. The entry at index
 * 0 acts as the base offset, so the paths that rebuild the list finish with ensureBaseOffset.
 * Queries walk from offsets to groups to subassembly ids, and getAllTargets builds its targets
 * along that same path. Changing the name of an assembly that is in a database also goes through
 * the object manager.
 */
#include "tqcorridorobjects/tqdbassembly.h"

#include <memory>

#include "../internal/tqcrarchive.h"
#include "afx/carchive.h"
#include "afx/cexception.h"
#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

TQBS_DEFINE_RX_CLASS(TqDbAssembly, L"TqDbStyleEntity", 3071, L"TQDBASSEMBLY",
                     {TqCr::kObjectsModuleWord, L"Object of TqDbAssembly", TqCr::kFillerTabsBlank})

namespace {

// The name of the base offset's targets.
constexpr const wchar_t* kAxisTargetName = L"Ось трассы";

// An offset takes at least its number, point, name, flag and group count.
constexpr std::size_t kAssemblyOffsetBytes = 5 + 17 + 5 + 2 + 5;

}  // namespace

// A new assembly already has offset number 0 at (0, 0). It has no name until setName passes the
// assembly's name on to it.
TqDbAssembly::TqDbAssembly() {
    auto* base = new TqRsAssemblyOffset(0, ZcGePoint2d(0, 0), CString());
    base->setOwnerDbObject(this);
    m_offsets.append(base);
}

// Delegating to the default constructor gives a valid object first; the assignment then deletes
// that base offset and puts copies of the source's offsets in its place.
TqDbAssembly::TqDbAssembly(const TqDbAssembly& other) : TqDbAssembly() {
    *this = other;
}

TqDbAssembly& TqDbAssembly::operator=(const TqDbAssembly& other) {
    // Without this test a self-assignment would delete the very offsets it is about to copy.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbStyleEntity::operator=(other);
    m_corridorStyleSet = other.m_corridorStyleSet;
    m_position = other.m_position;
    deleteOffsets();
    for (const TqRsAssemblyOffset* source : other.m_offsets) {
        // Each offset is duplicated rather than shared, because both assemblies delete their own.
        // The owner is set afterwards so that the copy refers to this assembly and not to the
        // source.
        auto* offset = new TqRsAssemblyOffset(*source);
        offset->setOwnerDbObject(this);
        m_offsets.append(offset);
    }
    ensureBaseOffset();
    m_needsRecalculation = false;
    return *this;
}

TqDbAssembly::~TqDbAssembly() {
    deleteOffsets();
}

// Leaves the list empty, so a caller that keeps the object alive has to refill it or call
// ensureBaseOffset.
void TqDbAssembly::deleteOffsets() {
    for (TqRsAssemblyOffset* offset : m_offsets) delete offset;
    m_offsets.setLogicalLength(0);
}

// Does nothing when at least one offset exists, whatever its number. Otherwise it creates offset 0
// with the assembly's current name, which is why the name has to be set before this call.
void TqDbAssembly::ensureBaseOffset() {
    if (!m_offsets.isEmpty()) return;
    auto* base = new TqRsAssemblyOffset(0, ZcGePoint2d(0, 0), TqDbStyleEntity::name());
    base->setOwnerDbObject(this);
    m_offsets.append(base);
}

ZcRxObject* TqDbAssembly::clone() const {
    assertReadEnabled();
    return new TqDbAssembly(*this);
}

Zcad::ErrorStatus TqDbAssembly::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {D97DABDA-A412-4C54-A754-79BC703465BF}
    *classId = CLSID{0xD97DABDA, 0xA412, 0x4C54, {0xA7, 0x54, 0x79, 0xBC, 0x70, 0x34, 0x65, 0xBF}};
    return Zcad::eOk;
}

// The base class part comes first and an error there stops the writing. After the version come the
// style set, the style, the position, the count and the offsets, and dwgInFields depends on that
// order.
Zcad::ErrorStatus TqDbAssembly::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_corridorStyleSet);
    filer->writeHardPointerId(styleId());
    filer->writePoint2d(m_position);
    filer->writeInt32(m_offsets.length());
    for (const TqRsAssemblyOffset* offset : m_offsets) offset->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbAssembly::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // A newer layout is not guessed at.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // The fixed fields go through locals, so a failure among them leaves this class's own members
    // and the old offsets as they were.
    ZcDbHardPointerId styleSet, style;
    ZcGePoint2d position;
    if ((es = filer->readHardPointerId(&styleSet)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&style)) != Zcad::eOk) return es;
    if ((es = filer->readPoint2d(&position)) != Zcad::eOk) return es;
    m_corridorStyleSet = styleSet;
    setStyleId(style);
    m_position = position;
    // From here on the old offsets are gone. If the second of three entries fails, the first one
    // stays in the list and the error is returned.
    deleteOffsets();
    std::int32_t count = 0;
    es = tqbsReadCount(filer, count, kAssemblyOffsetBytes);
    for (std::int32_t i = 0; es == Zcad::eOk && i < count; ++i) {
        // The unique_ptr frees an offset whose read fails; release hands it to the list only after
        // success.
        auto offset = std::make_unique<TqRsAssemblyOffset>();
        offset->setOwnerDbObject(this);
        if ((es = offset->dwgInFields(filer)) == Zcad::eOk) m_offsets.append(offset.release());
    }
    // Every assembly keeps its base offset, a damaged or empty file too.
    ensureBaseOffset();
    // An error from the count or from an offset takes precedence; otherwise the filer's own status
    // is the answer.
    return es == Zcad::eOk ? filer->filerStatus() : es;
}

// One method serves both directions, and the order of the fields in the two halves has to stay the
// same. It answers 1 on success and 0 for a newer archive version or an offset that refuses its
// data.
int TqDbAssembly::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        assertReadEnabled();
        ar << kArchiveVersion;
        ar.WriteCString(TqDbStyleEntity::name());
        ar.WriteCString(description());
        tqcr::writeArchiveDate(ar, createdDateValue(), tqcr::DateOrder::kDayFirst);
        tqcr::writeArchiveDate(ar, modifiedDateValue(), tqcr::DateOrder::kDayFirst);
        ar.WriteCString(createdName());
        ar.WriteCString(modifiedName());
        ar << m_position.x << m_position.y;
        ar << static_cast<std::int32_t>(m_offsets.length());
        for (TqRsAssemblyOffset* offset : m_offsets) offset->serialize(ar);
        return 1;
    }
    assertWriteEnabled();
    std::int32_t version = 0;
    ar >> version;
    // The refusal comes before any member is changed.
    if (version > kArchiveVersion) return 0;
    const CString name = ar.ReadCString();
    const CString text = ar.ReadCString();
    const ZcDbDate created = tqcr::readArchiveDate(ar, tqcr::DateOrder::kDayFirst);
    const ZcDbDate modified = tqcr::readArchiveDate(ar, tqcr::DateOrder::kDayFirst);
    const CString createdUser = ar.ReadCString();
    const CString modifiedUser = ar.ReadCString();
    double x = 0.0, y = 0.0;
    ar >> x >> y;
    // The name is set while the old offsets still exist, so the one at index 0 is renamed too and
    // then deleted. The offsets read below bring their own data from the archive.
    setName(name);
    setDescription(text);
    setCreated(createdUser, created);
    setModified(modifiedUser, modified);
    m_position.set(x, y);
    deleteOffsets();
    const int count = tqcr::readArchiveCount(ar);
    int answer = 1;
    for (int i = 0; i < count; ++i) {
        auto offset = std::make_unique<TqRsAssemblyOffset>();
        // An offset that refuses its data leaves the archive at an unknown
        // place: nothing after it can be trusted.
        if (!offset->serialize(ar)) {
            answer = 0;
            break;
        }
        offset->setOwnerDbObject(this);
        m_offsets.append(offset.release());
    }
    ensureBaseOffset();
    return answer;
}

// The registry is consulted only for an object that has an id and while a manager exists;
// otherwise the name is simply stored. If the manager already knows the name, the call returns and
// the old name stays.
void TqDbAssembly::setName(const CString& name) {
    assertWriteEnabled();
    CString unique = name;
    TqCrObjectManager* manager = tqcrObjectManager();
    if (!objectId().isNull() && manager) {
        if (manager->isObjectExist(TqCr::kObjectAssembly, unique, 1)) return;
        ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
        // The stored name is still the old one here, which the manager needs to find the entry, so
        // the base class is updated only afterwards. If the rename does not succeed, the assembly
        // is registered under the new name instead.
        if (!manager->renameObject(TqCr::kObjectAssembly, TqDbStyleEntity::name(), unique, working))
            manager->addObject(TqCr::kObjectAssembly, unique, objectId(), working);
    }
    TqDbStyleEntity::setName(unique);
    if (!m_offsets.isEmpty()) m_offsets[0]->setName(unique);
}

// Skips the object manager and leaves the name of the offset at index 0 alone.
void TqDbAssembly::setNameWithoutCheck(const CString& name) {
    TqDbStyleEntity::setName(name);
}

ZcGePoint2d TqDbAssembly::position() const {
    assertReadEnabled();
    return m_position;
}

void TqDbAssembly::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}

ZcDbObjectId TqDbAssembly::corridorStyleSet() const {
    assertReadEnabled();
    return m_corridorStyleSet;
}

void TqDbAssembly::setCorridorStyleSet(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

// An unknown number gives the assembly's own position. With the position at (10, 5), an offset of
// (3, -1) lies at (13, 4).
ZcGePoint2d TqDbAssembly::assemblyOffsetPosition(int number) const {
    assertReadEnabled();
    const TqRsAssemblyOffset* offset = offsetAtNumber(number);
    if (!offset) return m_position;
    return m_position + offset->offsetElevation().asVector();
}

int TqDbAssembly::numberOfClosestAssemblyOffsetTo(const ZcGePoint2d& point) const {
    assertReadEnabled();
    double nearest = 1e20;
    int number = 0;
    for (const TqRsAssemblyOffset* offset : m_offsets) {
        const double distance =
            (m_position + offset->offsetElevation().asVector()).distanceTo(point);
        // The strict comparison lets the earlier offset win a tie. With the position at (100, 50)
        // and offsets 0 at (0, 0) and 1 at (10, 0), the point (107, 50) is 7 and 3 away, so the
        // answer is 1.
        if (distance < nearest) {
            nearest = distance;
            number = offset->assemblyOffsetNumber();
        }
    }
    return number;
}

int TqDbAssembly::offsetsCount() const {
    assertReadEnabled();
    return m_offsets.length();
}

TqRsAssemblyOffset* TqDbAssembly::offsetAt(int index) const {
    assertReadEnabled();
    return m_offsets[index];
}

// Searches by the offset's number, which need not equal its index in offsetAt. The first match is
// returned, or null when there is none.
TqRsAssemblyOffset* TqDbAssembly::offsetAtNumber(int number) const {
    assertReadEnabled();
    for (TqRsAssemblyOffset* offset : m_offsets)
        if (offset->assemblyOffsetNumber() == number) return offset;
    return nullptr;
}

// Replaces the array's contents with ids in offset, group and subassembly order; repeated ids are
// kept.
void TqDbAssembly::getAllSubassemblies(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    ids.setLogicalLength(0);
    for (const TqRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g) {
            const TqRsAssemblyGroup* group = offset->groupAt(g);
            for (int i = 0; i < group->numSubassemblies(); ++i)
                ids.append(group->subassemblyIdAt(i));
        }
}

void TqDbAssembly::getAllSubassemblies(
    CMap<std::int64_t, std::int64_t, std::int64_t, std::int64_t>& map) const {
    map.RemoveAll();
    ZcArray<ZcDbObjectId> ids;
    getAllSubassemblies(ids);
    // Key and value are the same id, so the map works as a set and repeated ids collapse into one
    // entry.
    for (const ZcDbObjectId& id : ids) map.SetAt(id.asOldId(), id.asOldId());
}

// Each offset yields two targets, one for its offset and one for its elevation, and the
// subassemblies then add theirs. The targets made here are raw heap objects that this method does
// not free, and pointers already in the array are dropped without being deleted.
void TqDbAssembly::getAllTargets(ZcArray<TqRsTarget*>& targets, ZcDbObject* owner) const {
    assertReadEnabled();
    targets.setPhysicalLength(0);
    for (int i = 0; i < m_offsets.length(); ++i) {
        const TqRsAssemblyOffset* offset = m_offsets[i];
        const CString number = tqutIntToStr(offset->assemblyOffsetNumber(), 0);
        // The base offset is recognised by its index and gets the fixed axis name; the others use
        // their own names.
        const CString name = i == 0 ? CString(kAxisTargetName) : offset->name();
        auto* along = new TqRsTarget(name, CString(), TqRsTarget::kTargetShiftedOffset,
                                     CString(L"O") + number);
        auto* up = new TqRsTarget(name, CString(), TqRsTarget::kTargetShiftedElevation,
                                  CString(L"E") + number);
        along->setOwnerDbObject(owner);
        up->setOwnerDbObject(owner);
        targets.append(along);
        targets.append(up);
    }
    ZcArray<ZcDbObjectId> ids;
    getAllSubassemblies(ids);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbSubassembly> subassembly(id, ZcDb::kForRead);
        // A subassembly that cannot be opened for reading is skipped, so its targets are absent
        // from the list while the rest are still collected.
        if (subassembly.openStatus() == Zcad::eOk) subassembly->getTargets(targets, owner);
    }
}
