/*
 * Gives non-curve entities the same styled state that TqDbStyleCurve gives curves, here on top of
 * TqDbEntity. Field accessors check the open mode and work directly, while styles, references,
 * markers, erasing, exploding and filing go through the shared TqStStyledAccess helper. Beyond the
 * curve twin it exposes the raw dates, accepts stamps supplied by the caller and remembers a
 * parent object for erasing. Defaults for children, links, models and labels report nothing,
 * leaving derived classes to override what they have. A change to shared behaviour usually has to
 * be made in both classes.
 */
#include "tqstyles/tqdbstyleentity.h"

#include "../internal/tqststyledaccess.h"

namespace {
// Version 5 added the draw block and the erased-from-project flag.
constexpr std::uint32_t kEntityFirstVersionWithDrawBlock = 5;
}  // namespace

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbStyleEntity, L"TqDbEntity")

TqDbStyleEntity::TqDbStyleEntity() = default;

// The default constructor completes the object before the assignment fills it; the TqDbEntity copy
// constructor takes no part.
TqDbStyleEntity::TqDbStyleEntity(const TqDbStyleEntity& other) : TqDbStyleEntity() {
    *this = other;
}

// Two steps replace a call to TqDbEntity's assignment: setPropertiesFrom for the general entity
// properties, copyFields for the styled ones. Members added by a derived class are its own to
// copy.
TqDbStyleEntity& TqDbStyleEntity::operator=(const TqDbStyleEntity& other) {
    // Self-assignment returns before either copy step can read from and write to the same object.
    if (this == &other) return *this;
    setPropertiesFrom(&other, true);
    TqStStyledAccess::copyFields(*this, other);
    return *this;
}

TqDbStyleEntity::~TqDbStyleEntity() = default;

// Shown for entity classes that do not supply a type name of their own.
CString TqDbStyleEntity::objectTypeName() const {
    return L"Неопределенный тип велма";
}

CString TqDbStyleEntity::name() const {
    assertReadEnabled();
    return m_strName;
}

void TqDbStyleEntity::setName(const CString& name) {
    assertWriteEnabled();
    // The comparison respects case, and an equal name leaves the stored string alone. Write access
    // is asserted either way.
    if (m_strName.Compare(name) != 0) m_strName = name;
}

void TqDbStyleEntity::setStyleId(const ZcDbObjectId& id) {
    TqStStyledAccess::setStyleId(*this, id);
}

// The children flag is unused here because this base returns no child objects.
void TqDbStyleEntity::setErasedFromProject(bool erased, bool) {
    m_bErasedFromProject = erased;
}

bool TqDbStyleEntity::createDrawBlock() {
    return TqStStyledAccess::createDrawBlock(*this);
}

// False means no children, and the caller's array is not cleared.
bool TqDbStyleEntity::getChildObjects(int, ZcDbObjectIdArray&) {
    return false;
}

bool TqDbStyleEntity::isChildObjectsOnLockedLayer() const {
    return false;
}

bool TqDbStyleEntity::isDrawingOnlyObject() const {
    return true;
}

// Empty hook: an entity with no derived data needs no override.
void TqDbStyleEntity::updateData() {}

bool TqDbStyleEntity::getLinkArray(ZcDbObjectIdArray&) const {
    return false;
}

// Nothing is removed because this level holds no links; the write check still applies to the
// caller.
void TqDbStyleEntity::linkErased(const ZcDbObjectId&) {
    assertWriteEnabled();
}

bool TqDbStyleEntity::appendStyleReferences() const {
    return TqStStyledAccess::styleList(*this, true);
}

// The same helper as appendStyleReferences, with false selecting removal.
bool TqDbStyleEntity::removeStyleReferences() const {
    return TqStStyledAccess::styleList(*this, false);
}

bool TqDbStyleEntity::modelLabels(ZcDbVoidPtrArray&, int) {
    return false;
}

int TqDbStyleEntity::gsMarkerCount() const {
    return m_arrGsMarkers.length();
}

// The false here is the one difference from the curve twin, which passes true.
bool TqDbStyleEntity::gsMarkerAppend(int marker) {
    return TqStStyledAccess::markerAppend(*this, marker, false);
}

// Answers 0 when there are no markers, so check gsMarkerCount where 0 could also be a real marker.
int TqDbStyleEntity::gsMarkerFirst() const {
    return m_arrGsMarkers.isEmpty() ? 0 : m_arrGsMarkers[0];
}

// Callers must keep the index below gsMarkerCount() and not negative, as no check is made here.
int TqDbStyleEntity::gsMarkerAt(int index) const {
    return m_arrGsMarkers[index];
}

// The marker list and its data must be cleared as a pair, or old data would remain beside newly
// added markers.
void TqDbStyleEntity::gsMarkerRemoveAll() {
    m_arrGsMarkers.removeAll();
    m_arrMarkerData.removeAll();
}

void TqDbStyleEntity::gsMarkerSubentPaths(ZcArray<ZcDbFullSubentPath>& paths) const {
    TqStStyledAccess::markerPaths(*this, paths);
}

ZcDbObjectId TqDbStyleEntity::styleId() const {
    return m_idStyle;
}

bool TqDbStyleEntity::model2d(ZcDbVoidPtrArray&) const {
    return false;
}

bool TqDbStyleEntity::model3d(ZcDbVoidPtrArray&) const {
    return false;
}

CString TqDbStyleEntity::description() const {
    assertReadEnabled();
    return m_strDescription;
}

CString TqDbStyleEntity::createdName() const {
    assertReadEnabled();
    return m_strCreatedName;
}

CString TqDbStyleEntity::modifiedName() const {
    assertReadEnabled();
    return m_strModifiedName;
}

CString TqDbStyleEntity::createdDate() const {
    assertReadEnabled();
    return tqstyles::dateText(m_dateCreated);
}

CString TqDbStyleEntity::modifiedDate() const {
    assertReadEnabled();
    return tqstyles::dateText(m_dateModified);
}

// Returns the date itself, not its text, so it can be handed to setCreated on another entity
// without parsing.
ZcDbDate TqDbStyleEntity::createdDateValue() const {
    assertReadEnabled();
    return m_dateCreated;
}

ZcDbDate TqDbStyleEntity::modifiedDateValue() const {
    assertReadEnabled();
    return m_dateModified;
}

// Stores the caller's name and date instead of the current login and clock. Unlike updateCreated
// it leaves the modified stamp alone, so setModified has to be called separately when both should
// change.
void TqDbStyleEntity::setCreated(const CString& userName, const ZcDbDate& date) {
    assertWriteEnabled();
    m_strCreatedName = userName;
    m_dateCreated = date;
}

void TqDbStyleEntity::setModified(const CString& userName, const ZcDbDate& date) {
    assertWriteEnabled();
    m_strModifiedName = userName;
    m_dateModified = date;
}

std::uint32_t TqDbStyleEntity::objectClass() const {
    assertReadEnabled();
    return m_nObjectClass;
}

int TqDbStyleEntity::number() const {
    assertReadEnabled();
    return m_nNumber;
}

bool TqDbStyleEntity::hasProject() const {
    assertReadEnabled();
    return m_bHasProject;
}

GUID TqDbStyleEntity::projectGUID() const {
    assertReadEnabled();
    return m_guidProject;
}

bool TqDbStyleEntity::autoUpdate() const {
    assertReadEnabled();
    return m_bAutoUpdate;
}

bool TqDbStyleEntity::isErasedFromProject() const {
    assertReadEnabled();
    return m_bErasedFromProject;
}

ZcDbObjectId TqDbStyleEntity::drawBlockId() const {
    assertReadEnabled();
    return m_idDrawBlock;
}

void TqDbStyleEntity::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

void TqDbStyleEntity::setObjectClass(std::uint32_t objectClass) {
    assertWriteEnabled();
    m_nObjectClass = objectClass;
}

void TqDbStyleEntity::setNumber(int number) {
    assertWriteEnabled();
    m_nNumber = number;
}

void TqDbStyleEntity::setHasProject(bool hasProject) {
    assertWriteEnabled();
    m_bHasProject = hasProject;
}

void TqDbStyleEntity::setProjectGUID(const GUID& guid) {
    assertWriteEnabled();
    m_guidProject = guid;
}

void TqDbStyleEntity::setAutoUpdate(bool autoUpdate) {
    assertWriteEnabled();
    m_bAutoUpdate = autoUpdate;
}

void TqDbStyleEntity::setDrawBlockId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idDrawBlock = id;
}

// Ends with updateModified, so a newly stamped entity shows the same login in both stamps.
void TqDbStyleEntity::updateCreated() {
    assertWriteEnabled();
    m_strCreatedName = tqstyles::loginName();
    m_dateCreated = ZcDbDate(ZcDbDate::kInitLocalTime);
    updateModified();
}

// Takes the user from the login and the time from the local clock, which makes dates from machines
// in different time zones not directly comparable.
void TqDbStyleEntity::updateModified() {
    assertWriteEnabled();
    m_strModifiedName = tqstyles::loginName();
    m_dateModified = ZcDbDate(ZcDbDate::kInitLocalTime);
}

// Sets just the name. The created date keeps its value and, unlike in updateCreated, the modified
// stamp does not follow; updateModifiedDefault covers that name.
void TqDbStyleEntity::updateCreatedDefault() {
    m_strCreatedName = L"Admin";
}

void TqDbStyleEntity::updateModifiedDefault() {
    m_strModifiedName = L"Admin";
}

// This base derives no data from its style, so it reports success without changing a field.
bool TqDbStyleEntity::updateDataByStyle() {
    assertWriteEnabled();
    return true;
}

void TqDbStyleEntity::referenceAppend(const ZcDbObjectId& id) {
    TqStStyledAccess::referenceAppend(*this, id);
}

void TqDbStyleEntity::referenceRemove(const ZcDbObjectId& id) {
    TqStStyledAccess::referenceRemove(*this, id);
}

bool TqDbStyleEntity::referenceIsExist(const ZcDbObjectId& id) const {
    return m_arrReferences.contains(id);
}

int TqDbStyleEntity::referenceCount() const {
    return m_arrReferences.length();
}

void TqDbStyleEntity::referenceUpdateAll() const {
    tqstyles::updateReferences(m_arrReferences);
}

void TqDbStyleEntity::referenceRemoveThis() const {
    TqStStyledAccess::referenceRemoveThis(*this);
}

bool TqDbStyleEntity::hasCrossLink(const ZcDbObjectId& id) const {
    return TqStStyledAccess::hasCrossLink(*this, id);
}

bool TqDbStyleEntity::isAnyChildErasedFromProject() {
    return TqStStyledAccess::anyChildErased(*this);
}

// Records the parent as pointer, id and flag together. The flag is set even for a null parent:
// setParentForErase(nullptr) leaves a null pointer and a null id but the flag true, which differs
// from the state after resetParentForErase. The pointer is not owned, so the caller must reset it
// before the parent goes away.
void TqDbStyleEntity::setParentForErase(ZcDbObject* parent) {
    m_pParentForErase = parent;
    m_idParentForErase = parent ? parent->objectId() : ZcDbObjectId::kNull;
    m_bParentForErase = true;
}

// Clears all three fields so that neither the pointer nor the flag remains from an earlier erase.
void TqDbStyleEntity::resetParentForErase() {
    m_pParentForErase = nullptr;
    m_idParentForErase = ZcDbObjectId::kNull;
    m_bParentForErase = false;
}

ZcDbObjectId TqDbStyleEntity::idParenForErase() const {
    return m_idParentForErase;
}

ZcDbObject* TqDbStyleEntity::parenForErase() const {
    return m_pParentForErase;
}

// Draws nothing itself. By the host's drawing convention, true means no separate per-viewport
// drawing is needed, so a derived class that needs it must override this.
bool TqDbStyleEntity::subWorldDraw(ZcGiWorldDraw*) {
    assertReadEnabled();
    return true;
}

// Undo returns at once, leaving the styled erase work undone a second time. In the normal case
// ZcDbObject::subErase is evaluated before the helper starts, and the helper receives its status
// along with the direction: true to erase, false to restore.
Zcad::ErrorStatus TqDbStyleEntity::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    return TqStStyledAccess::erase(*this, erasing, ZcDbObject::subErase(erasing));
}

// Leaves the clone null and still reports success, so copying continues without this entity; a
// class that supports copying must override it.
Zcad::ErrorStatus TqDbStyleEntity::subDeepClone(ZcDbObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                                bool) const {
    clone = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStyleEntity::subWblockClone(ZcRxObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                                  bool) const {
    clone = nullptr;
    return Zcad::eOk;
}

// Any drag status clears the markers, including an aborted drag.
void TqDbStyleEntity::subDragStatus(ZcDb::DragStat) {
    gsMarkerRemoveAll();
}

void TqDbStyleEntity::subList() const {
    TqDbEntity::subList();
    TqStStyledAccess::list(*this);
}

// Passes true where the curve twin passes false, so a change to explode must consider both
// settings.
Zcad::ErrorStatus TqDbStyleEntity::subExplode(ZcDbVoidPtrArray& entitySet) const {
    return TqStStyledAccess::explode(*this, entitySet, true);
}

Zcad::ErrorStatus TqDbStyleEntity::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& subentPaths, int, ZcDbObjectId*) const {
    return TqStStyledAccess::pathsAtMarker(*this, type, gsMark, numPaths, subentPaths);
}

Zcad::ErrorStatus TqDbStyleEntity::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& subPath, ZcArray<ZcGsMarker>& gsMarkers) const {
    return TqStStyledAccess::markersAtPath<TqDbStyleEntity>(subPath, gsMarkers);
}

// Writes the base record before the styled one, the order dwgInFields relies on, and stops at a
// base error.
Zcad::ErrorStatus TqDbStyleEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return TqStStyledAccess::fileOut(*this, filer);
}

// Passes 5 as the first version holding the draw block and the erased flag. A version 4 record has
// neither field, so lowering the limit would make the reader expect data that was not written.
Zcad::ErrorStatus TqDbStyleEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return TqStStyledAccess::fileIn(*this, filer, kEntityFirstVersionWithDrawBlock);
}
