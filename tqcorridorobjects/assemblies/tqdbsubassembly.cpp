/*
 * Keeps one subassembly's own data and files it in two forms: the drawing form of dwgOutFields and
 * dwgInFields, and the archive form of serialize. Geometry and parameter definitions come from a
 * calculator that is looked up by m_className at each use, so a query has to allow for none being
 * registered. Values the user changed live in m_applied, which the entity owns, and are laid over
 * the calculator's own when parameters or targets are asked for. Each reader has to take the
 * fields in exactly the order its writer puts them. Renaming goes through the object manager once
 * the entity has an object id.
 */
#include "tqcorridorobjects/tqdbsubassembly.h"

#include "../internal/tqcrarchive.h"
#include "afx/carchive.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

TQBS_DEFINE_RX_CLASS(TqDbSubassembly, L"TqDbStyleEntity", 3071, L"TQDBSUBASSEMBLY",
                     {TqCr::kObjectsModuleWord, L"Object of TqDbSubassembly",
                      TqCr::kFillerTabsBlank})

namespace {

// The first version that files the library item name.
constexpr std::uint32_t kSubassemblyLibraryVersion = 2;
// Archives up to this version carry one more integer after the class name.
constexpr std::int32_t kSubassemblySlotVersion = 4;

// The stored value of the key over the parameter's own.
void overlayStored(TqCrParam& param, const TqRsParamValue* stored) {
    // A null record means nothing is stored under the key, and the calculator's own value stands.
    if (stored) param.setParamValue(*stored);
}

}  // namespace

// The applied subassembly exists from construction on, so the other methods use m_applied without
// a null check. The setName call resolves to this class's version even here, but a new entity has
// no object id yet, so it skips the manager and just sets the name.
TqDbSubassembly::TqDbSubassembly() : m_applied(new TqRsAppliedSubassembly()) {
    m_applied->setOwnerDbObject(this);
    setName(CString());
    m_libraryItemName.Empty();
}

// Delegates to the default constructor first, because the assignment deletes the m_applied it
// finds and asserts on an entity that is already set up.
TqDbSubassembly::TqDbSubassembly(const TqDbSubassembly& other) : TqDbSubassembly() {
    *this = other;
}

// Replaces everything but the object's identity. The applied subassembly is copied deeply, since
// both entities delete their own in the destructor.
TqDbSubassembly& TqDbSubassembly::operator=(const TqDbSubassembly& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbStyleEntity::operator=(other);
    m_assemblyId = other.m_assemblyId;
    // Goes straight to the style entity's setName. The override would check the name against the
    // assembly and register it with the object manager, which a plain copy must not do.
    TqDbStyleEntity::setName(other.TqDbStyleEntity::name());
    m_position = other.m_position;
    m_link = other.m_link;
    m_className = other.m_className;
    m_libraryItemName = other.m_libraryItemName;
    m_gripPointModified = other.m_gripPointModified;
    // The copy is made before the old one is deleted, so m_applied still points to a valid object
    // if copying throws. The owner is set anew because the copy has to refer to this entity, not
    // to the source.
    auto* applied = new TqRsAppliedSubassembly(*other.m_applied);
    applied->setOwnerDbObject(this);
    delete m_applied;
    m_applied = applied;
    return *this;
}

TqDbSubassembly::~TqDbSubassembly() {
    delete m_applied;
}

ZcRxObject* TqDbSubassembly::clone() const {
    assertReadEnabled();
    return new TqDbSubassembly(*this);
}

Zcad::ErrorStatus TqDbSubassembly::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {E93B9F28-C306-450A-AED8-A8C46207BBDC}
    *classId = CLSID{0xE93B9F28, 0xC306, 0x450A, {0xAE, 0xD8, 0xA8, 0xC4, 0x62, 0x07, 0xBB, 0xDC}};
    return Zcad::eOk;
}

// Writes the base class first, then the version, then the fields in the order dwgInFields reads
// them, and the applied subassembly last. A field added here needs a higher version number and a
// matching version test in the reader. Single writes are not checked; the filer's status at the
// end reports a failure.
Zcad::ErrorStatus TqDbSubassembly::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_className.str());
    filer->writeHardPointerId(m_assemblyId);
    filer->writePoint2d(m_position);
    filer->writeInt32(m_link.assemblyOffsetNumber);
    filer->writeHardPointerId(m_link.baseSubassemblyId);
    filer->writeInt32(m_link.pointNumber);
    filer->writePoint2d(ZcGePoint2d(m_link.shift.x, m_link.shift.y));
    filer->writeString(TqDbStyleEntity::name().str());
    filer->writeString(m_libraryItemName.str());
    m_applied->dwgOutFields(filer);
    return filer->filerStatus();
}

// Reads all of this class's fields into locals and assigns them only when every read has
// succeeded, so a short or damaged record leaves these members as they were. The base class data,
// read first, and the applied subassembly, read last, fall outside that guarantee.
Zcad::ErrorStatus TqDbSubassembly::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // A newer layout is not guessed at.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    std::wstring className, name, library;
    ZcDbHardPointerId assembly, base;
    ZcGePoint2d position, shift;
    // The two numbers are read as unsigned and cast back on assignment, which keeps negative ones:
    // a stored -1 is read as 4294967295 and becomes -1 again.
    std::uint32_t offsetNumber = 0, pointNumber = 0;
    if ((es = filer->readString(className)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&assembly)) != Zcad::eOk) return es;
    if ((es = filer->readPoint2d(&position)) != Zcad::eOk) return es;
    if ((es = filer->readUInt32(&offsetNumber)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&base)) != Zcad::eOk) return es;
    if ((es = filer->readUInt32(&pointNumber)) != Zcad::eOk) return es;
    if ((es = filer->readPoint2d(&shift)) != Zcad::eOk) return es;
    if ((es = filer->readString(name)) != Zcad::eOk) return es;
    if (version >= kSubassemblyLibraryVersion && (es = filer->readString(library)) != Zcad::eOk)
        return es;
    // Names, which go on as C strings (the name is the style entity's, filed
    // as one): one with a null inside would come back cut, so it is damage.
    for (const std::wstring* text : {&className, &name, &library})
        if (text->find(L'\0') != std::wstring::npos) {
            // The status is set on the filer as well as returned, so that code which looks only at
            // the filer also sees the failure.
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
    // The class name and the assembly id have to be in place before setName below: the name check
    // searches the assembly by m_assemblyId, and the fallback name comes from the calculator found
    // by m_className.
    m_className = CString(className);
    m_assemblyId = assembly;
    m_position = position;
    m_link.assemblyOffsetNumber = static_cast<std::int32_t>(offsetNumber);
    m_link.baseSubassemblyId = base;
    m_link.pointNumber = static_cast<std::int32_t>(pointNumber);
    m_link.shift.set(shift.x, shift.y);
    setName(CString(name));
    // An entity filed without a name takes the calculator's display name. This also goes through
    // setName, so it is checked for uniqueness like any other.
    if (TqCrSubassembly* calculator = subassemblyBaseClass())
        if (TqDbStyleEntity::name().IsEmpty()) setName(calculator->name());
    // Version 1 has no library item name, so the entity's name stands in for it. That is why this
    // follows setName and the fallback above: for a version 1 record with an empty name, the
    // calculator's name ends up in both.
    m_libraryItemName =
        version >= kSubassemblyLibraryVersion ? CString(library) : TqDbStyleEntity::name();
    m_applied->setOwnerDbObject(this);
    return m_applied->dwgInFields(filer);
}

// One method for both directions, chosen by the archive's mode. Unlike the drawing form it carries
// the dates, the description and the user names, but not the assembly id: after a read,
// m_assemblyId is still what the entity had before.
int TqDbSubassembly::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        assertReadEnabled();
        ar << kArchiveVersion;
        ar.WriteCString(m_className);
        ar << m_position.x << m_position.y;
        ar << static_cast<std::int32_t>(m_link.assemblyOffsetNumber);
        ar << tqcr::idToArchive(m_link.baseSubassemblyId);
        ar << static_cast<std::int32_t>(m_link.pointNumber);
        ar << m_link.shift.x << m_link.shift.y;
        tqcr::writeArchiveDate(ar, createdDateValue(), tqcr::DateOrder::kMonthFirst);
        tqcr::writeArchiveDate(ar, modifiedDateValue(), tqcr::DateOrder::kMonthFirst);
        ar.WriteCString(TqDbStyleEntity::name());
        ar.WriteCString(description());
        ar.WriteCString(m_libraryItemName);
        ar.WriteCString(createdName());
        ar.WriteCString(modifiedName());
        m_applied->serialize(ar);
        return 1;
    }
    assertWriteEnabled();
    std::int32_t version = 0;
    ar >> version;
    // Refused before anything else is read, so the entity is unchanged when a newer version
    // returns 0.
    if (version > kArchiveVersion) return 0;
    const CString className = ar.ReadCString();
    // An archive of version 4 has the extra integer and one of version 5 does not. Leaving it
    // unread would shift every later field by four bytes.
    if (version <= kSubassemblySlotVersion) {
        std::int32_t ignored = 0;
        ar >> ignored;
    }
    double x = 0.0, y = 0.0, shiftOffset = 0.0, shiftElevation = 0.0;
    std::int32_t offsetNumber = 0, base = 0, pointNumber = 0;
    ar >> x >> y >> offsetNumber >> base >> pointNumber >> shiftOffset >> shiftElevation;
    const ZcDbDate created = tqcr::readArchiveDate(ar, tqcr::DateOrder::kMonthFirst);
    const ZcDbDate modified = tqcr::readArchiveDate(ar, tqcr::DateOrder::kMonthFirst);
    const CString name = ar.ReadCString();
    const CString text = ar.ReadCString();
    const CString library = ar.ReadCString();
    const CString createdUser = ar.ReadCString();
    const CString modifiedUser = ar.ReadCString();
    m_className = className;
    m_position.set(x, y);
    m_link.assemblyOffsetNumber = offsetNumber;
    // The slot names a subassembly of the drawing the archive was written
    // from; in another one it reads as no base.
    m_link.baseSubassemblyId = tqcr::idFromArchive(base);
    m_link.pointNumber = pointNumber;
    m_link.shift.set(shiftOffset, shiftElevation);
    setCreated(createdUser, created);
    setModified(modifiedUser, modified);
    setName(name);
    setDescription(text);
    m_libraryItemName = library;
    // The applied data comes last, so a 0 from here leaves the entity with its other fields
    // already replaced.
    return m_applied->serialize(ar) ? 1 : 0;
}

// Without an object id or a manager the name is set as given. Otherwise it is first checked within
// the assembly, and a true answer there ends the call with the old name kept. The assembly should
// therefore be set before the name.
void TqDbSubassembly::setName(const CString& name) {
    assertWriteEnabled();
    CString unique = name;
    TqCrObjectManager* manager = tqcrObjectManager();
    if (!objectId().isNull() && manager) {
        if (manager->isSubassemblyExist(m_assemblyId, unique, 1)) return;
        ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
        // The rename looks up the entry by the name still held, so the style entity's name may
        // change only after it. If there is no entry to rename, a new one is added under the new
        // name.
        if (!manager->renameObject(TqCr::kObjectSubassembly, TqDbStyleEntity::name(), unique,
                                   working))
            manager->addObject(TqCr::kObjectSubassembly, unique, objectId(), working);
    }
    TqDbStyleEntity::setName(unique);
}

CString TqDbSubassembly::subassemblyBaseClassName() const {
    assertReadEnabled();
    return m_className;
}

// Overwrites the library item name too, so a caller wanting a different one has to call
// setLibraryItemName afterwards.
void TqDbSubassembly::setSubassemblyBaseClassName(const CString& className) {
    assertWriteEnabled();
    m_className = className;
    const TqCrSubassembly* calculator = tqcrSubassemblyBaseClass(className);
    m_libraryItemName = calculator ? calculator->name() : className;
}

// Looked up on each call and not cached. Null when no calculator is registered under the class
// name.
TqCrSubassembly* TqDbSubassembly::subassemblyBaseClass() const {
    assertReadEnabled();
    return tqcrSubassemblyBaseClass(m_className);
}

ZcDbObjectId TqDbSubassembly::idAssembly() const {
    assertReadEnabled();
    return m_assemblyId;
}

// Stores the id only: the name is not checked again against the new assembly's subassemblies.
void TqDbSubassembly::setIdAssembly(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_assemblyId = id;
}

TqDbSubassembly::BasePointLink TqDbSubassembly::basePointLink() const {
    assertReadEnabled();
    return m_link;
}

// The insertion point does not move here; calculateInAssembly works it out from the link.
void TqDbSubassembly::setBasePointLink(const BasePointLink& link) {
    assertWriteEnabled();
    m_link = link;
}

ZcGePoint2d TqDbSubassembly::position() const {
    assertReadEnabled();
    return m_position;
}

// Holds only until the next calculation that can resolve the base, which sets the position again
// from the link.
void TqDbSubassembly::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}

CString TqDbSubassembly::libraryItemName() const {
    assertReadEnabled();
    return m_libraryItemName;
}

void TqDbSubassembly::setLibraryItemName(const CString& name) {
    assertWriteEnabled();
    m_libraryItemName = name;
}

// The entity keeps ownership. Assigning to the entity deletes this object and puts another in its
// place, so the pointer should not be held across that.
TqRsAppliedSubassembly* TqDbSubassembly::appliedSubassembly() const {
    assertReadEnabled();
    return m_applied;
}

bool TqDbSubassembly::isGripPointModified() const {
    assertReadEnabled();
    return m_gripPointModified;
}

// Neither dwgOutFields nor serialize writes this flag, while assignment copies it.
void TqDbSubassembly::setGripPointModified(bool modified) {
    assertWriteEnabled();
    m_gripPointModified = modified;
}

void TqDbSubassembly::setInputParamValue(TqRsParamValue* value, int copy) {
    assertWriteEnabled();
    m_applied->addParamChanged(value, copy);
}

// The cast only fits the pointer signature; copy is 1, so the applied subassembly takes its own
// record and does not hold on to the caller's.
void TqDbSubassembly::setInputParamValue(const TqRsParamValue& value) {
    setInputParamValue(const_cast<TqRsParamValue*>(&value), 1);
}

void TqDbSubassembly::setGripPointsParamValue(TqRsParamValue* value, int copy) {
    assertWriteEnabled();
    m_applied->addParamGripPoints(value, copy);
}

void TqDbSubassembly::setGripPointsParamValue(const TqRsParamValue& value) {
    setGripPointsParamValue(const_cast<TqRsParamValue*>(&value), 1);
}

// Without a calculator the array is left as it came, since it is emptied only after that check.
void TqDbSubassembly::getInputParams(ZcArray<TqCrParam>& params, bool flag) const {
    assertReadEnabled();
    const TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return;
    params.setLogicalLength(0);
    calculator->GetInputParameters(params, flag);
    for (TqCrParam& param : params) overlayStored(param, m_applied->changedParamByKey(param.key()));
}

void TqDbSubassembly::getParamsGripPoints(ZcArray<TqCrParam>& params) const {
    assertReadEnabled();
    const TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return;
    params.setLogicalLength(0);
    calculator->GetGripPontsParameters(params);
    for (TqCrParam& param : params)
        overlayStored(param, m_applied->gripPointParamByKey(param.key()));
}

void TqDbSubassembly::getOutputParams(ZcArray<TqCrParam>& params) const {
    assertReadEnabled();
    const TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return;
    params.setLogicalLength(0);
    calculator->GetOutputParameters(m_applied, params);
}

// Letter case counts here, while isParamExist ignores it. For a parameter "Width", asking for
// "width" gives true there but false here, with param untouched.
bool TqDbSubassembly::getInputParamByKey(const CString& key, TqCrParam& param) const {
    assertReadEnabled();
    const TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return false;
    ZcArray<TqCrParam> params;
    calculator->GetInputParameters(params, false);
    for (const TqCrParam& candidate : params) {
        if (candidate.key().Compare(key) != 0) continue;
        param = candidate;
        overlayStored(param, m_applied->changedParamByKey(key));
        return true;
    }
    return false;
}

bool TqDbSubassembly::isParamExist(const CString& key) const {
    assertReadEnabled();
    const TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return false;
    ZcArray<TqCrParam> params;
    calculator->GetInputParameters(params, false);
    for (const TqCrParam& param : params)
        if (param.key().CompareNoCase(key) == 0) return true;
    return false;
}

// Appends to the caller's list without emptying it.
void TqDbSubassembly::getTargets(ZcArray<TqRsTarget*>& targets, ZcDbObject* owner) const {
    assertReadEnabled();
    TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return;
    TqCrCalculatedState state(objectId(), TqCrCalculatedState::kCalculateSubassembly);
    TqCrParamValueMap values;
    // The entity's own values go in first and the section's after them, because later entries
    // under the same key replace earlier ones.
    m_applied->getParamsChanged(values, 1, 0);
    // The values as changed at that section win.
    const TqDbRedSection* section = TqDbRedSection::cast(owner);
    // The section finds its applied subassembly by object id, so an entity not yet in a drawing
    // gets only its own values. The cast gives null when the owner is null or of another class.
    if (section && !objectId().isNull())
        if (const TqRsAppliedSubassembly* atSection =
                section->appliedAssembly().appliedSubassembly(objectId()))
            atSection->getParamsChanged(values, 0, 1);
    state.setInputParameters(values);
    // A calculator may empty the list it is given: it gets one of its own.
    ZcArray<TqRsTarget*> made;
    calculator->GetTargets(made, state);
    for (TqRsTarget* target : made) {
        // Null entries are dropped here, so callers can use each appended target without a check.
        if (!target) continue;
        targets.append(target);
        // The calculator's description stays unless one is stored under the target's name.
        CString description;
        if (m_applied->getChangedTargetDescription(target->name(), description))
            target->setDescription(description);
        target->setSubassemblyId(objectId());
        target->setOwnerDbObject(owner);
    }
}
