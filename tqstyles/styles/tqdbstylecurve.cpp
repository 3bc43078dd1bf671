/*
 * Gives curve entities their style, name, project membership, user stamps, dependents and graphics
 * markers on top of TqDbCurve. Simple accessors check the open mode and touch one field, while the
 * larger operations hand the object to TqStStyledAccess, a friend that works on the private fields
 * and also serves the TqDbStyleEntity twin. Listing and filing run the TqDbCurve part first and
 * the styled part after it. The virtuals about children, links, models and labels answer "none",
 * so a derived class overrides just those it supports.
 */
#include "tqstyles/tqdbstylecurve.h"

#include "../internal/tqststyledaccess.h"

namespace {
// Curves were filed with the whole layout from their first version on.
constexpr std::uint32_t kFirstVersionWithDrawBlock = 2;
}  // namespace

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbStyleCurve, L"TqDbCurve")

TqDbStyleCurve::TqDbStyleCurve() = default;

// Delegating to the default constructor sets the member defaults first, such as number -1 and auto
// update on, so the assignment works on a complete object. The TqDbCurve copy constructor is not
// used.
TqDbStyleCurve::TqDbStyleCurve(const TqDbStyleCurve& other) : TqDbStyleCurve() {
    *this = other;
}

// TqDbCurve's own assignment is not called: base state arrives through setPropertiesFrom and the
// styled fields through copyFields. A derived class has to copy the members it adds, its geometry
// included.
TqDbStyleCurve& TqDbStyleCurve::operator=(const TqDbStyleCurve& other) {
    if (this == &other) return *this;
    setPropertiesFrom(&other, true);
    TqStStyledAccess::copyFields(*this, other);
    return *this;
}

TqDbStyleCurve::~TqDbStyleCurve() = default;

// Fallback text for a derived class that does not override this.
CString TqDbStyleCurve::objectTypeName() const {
    return L"Неопределенный тип линейного велма";
}

CString TqDbStyleCurve::name() const {
    assertReadEnabled();
    return m_strName;
}

void TqDbStyleCurve::setName(const CString& name) {
    assertWriteEnabled();
    // Compare is case-sensitive, so changing "Axis" to "axis" is stored. An equal name skips the
    // assignment but still needs the object open for write.
    if (m_strName.Compare(name) != 0) m_strName = name;
}

void TqDbStyleCurve::setStyleId(const ZcDbObjectId& id) {
    TqStStyledAccess::setStyleId(*this, id);
}

// The second flag has no effect at this level, which offers no children to pass the state to.
void TqDbStyleCurve::setErasedFromProject(bool erased, bool) {
    m_bErasedFromProject = erased;
}

bool TqDbStyleCurve::createDrawBlock() {
    return TqStStyledAccess::createDrawBlock(*this);
}

// The array is left exactly as the caller passed it, so earlier contents survive a false answer.
bool TqDbStyleCurve::getChildObjects(int, ZcDbObjectIdArray&) {
    return false;
}

bool TqDbStyleCurve::isChildObjectsOnLockedLayer() const {
    return false;
}

bool TqDbStyleCurve::isDrawingOnlyObject() const {
    return true;
}

void TqDbStyleCurve::updateData() {}

bool TqDbStyleCurve::getLinkArray(ZcDbObjectIdArray&) const {
    return false;
}

// There are no links to drop here, yet the caller must have the curve open for write, as an
// override that edits its links would need.
void TqDbStyleCurve::linkErased(const ZcDbObjectId&) {
    assertWriteEnabled();
}

// Shares one helper with removeStyleReferences; the flag selects the direction, true for append
// and false for remove.
bool TqDbStyleCurve::appendStyleReferences() const {
    return TqStStyledAccess::styleList(*this, true);
}

bool TqDbStyleCurve::removeStyleReferences() const {
    return TqStStyledAccess::styleList(*this, false);
}

bool TqDbStyleCurve::modelLabels(ZcDbVoidPtrArray&, int) {
    return false;
}

int TqDbStyleCurve::gsMarkerCount() const {
    return m_arrGsMarkers.length();
}

// The final true is specific to curves; the entity twin passes false to the same helper.
bool TqDbStyleCurve::gsMarkerAppend(int marker) {
    return TqStStyledAccess::markerAppend(*this, marker, true);
}

// An empty list answers 0, which looks the same as a stored marker 0; gsMarkerCount tells the two
// apart.
int TqDbStyleCurve::gsMarkerFirst() const {
    return m_arrGsMarkers.isEmpty() ? 0 : m_arrGsMarkers[0];
}

// The index is not checked here: it must lie in 0 to gsMarkerCount() - 1.
int TqDbStyleCurve::gsMarkerAt(int index) const {
    return m_arrGsMarkers[index];
}

// Both arrays are emptied together so that no marker data outlives the markers it was stored with.
void TqDbStyleCurve::gsMarkerRemoveAll() {
    m_arrGsMarkers.removeAll();
    m_arrMarkerData.removeAll();
}

void TqDbStyleCurve::gsMarkerSubentPaths(ZcArray<ZcDbFullSubentPath>& paths) const {
    TqStStyledAccess::markerPaths(*this, paths);
}

ZcDbObjectId TqDbStyleCurve::styleId() const {
    return m_idStyle;
}

bool TqDbStyleCurve::model2d(ZcDbVoidPtrArray&) const {
    return false;
}

bool TqDbStyleCurve::model3d(ZcDbVoidPtrArray&) const {
    return false;
}

CString TqDbStyleCurve::description() const {
    assertReadEnabled();
    return m_strDescription;
}

CString TqDbStyleCurve::createdName() const {
    assertReadEnabled();
    return m_strCreatedName;
}

CString TqDbStyleCurve::modifiedName() const {
    assertReadEnabled();
    return m_strModifiedName;
}

CString TqDbStyleCurve::createdDate() const {
    assertReadEnabled();
    return tqstyles::dateText(m_dateCreated);
}

CString TqDbStyleCurve::modifiedDate() const {
    assertReadEnabled();
    return tqstyles::dateText(m_dateModified);
}

std::uint32_t TqDbStyleCurve::objectClass() const {
    assertReadEnabled();
    return m_nObjectClass;
}

int TqDbStyleCurve::number() const {
    assertReadEnabled();
    return m_nNumber;
}

bool TqDbStyleCurve::hasProject() const {
    assertReadEnabled();
    return m_bHasProject;
}

GUID TqDbStyleCurve::projectGUID() const {
    assertReadEnabled();
    return m_guidProject;
}

bool TqDbStyleCurve::autoUpdate() const {
    assertReadEnabled();
    return m_bAutoUpdate;
}

bool TqDbStyleCurve::isErasedFromProject() const {
    assertReadEnabled();
    return m_bErasedFromProject;
}

ZcDbObjectId TqDbStyleCurve::drawBlockId() const {
    assertReadEnabled();
    return m_idDrawBlock;
}

void TqDbStyleCurve::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

void TqDbStyleCurve::setObjectClass(std::uint32_t objectClass) {
    assertWriteEnabled();
    m_nObjectClass = objectClass;
}

void TqDbStyleCurve::setNumber(int number) {
    assertWriteEnabled();
    m_nNumber = number;
}

void TqDbStyleCurve::setHasProject(bool hasProject) {
    assertWriteEnabled();
    m_bHasProject = hasProject;
}

void TqDbStyleCurve::setProjectGUID(const GUID& guid) {
    assertWriteEnabled();
    m_guidProject = guid;
}

void TqDbStyleCurve::setAutoUpdate(bool autoUpdate) {
    assertWriteEnabled();
    m_bAutoUpdate = autoUpdate;
}

void TqDbStyleCurve::setDrawBlockId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idDrawBlock = id;
}

// Creation also counts as the first modification, so both stamps are filled. The clock is read
// once for each, so the two dates may differ slightly.
void TqDbStyleCurve::updateCreated() {
    assertWriteEnabled();
    m_strCreatedName = tqstyles::loginName();
    m_dateCreated = ZcDbDate(ZcDbDate::kInitLocalTime);
    updateModified();
}

// The plain setters above do not call this; whoever changes the curve through them has to stamp it
// separately.
void TqDbStyleCurve::updateModified() {
    assertWriteEnabled();
    m_strModifiedName = tqstyles::loginName();
    m_dateModified = ZcDbDate(ZcDbDate::kInitLocalTime);
}

bool TqDbStyleCurve::updateDataByStyle() {
    assertWriteEnabled();
    return true;
}

void TqDbStyleCurve::referenceAppend(const ZcDbObjectId& id) {
    TqStStyledAccess::referenceAppend(*this, id);
}

void TqDbStyleCurve::referenceRemove(const ZcDbObjectId& id) {
    TqStStyledAccess::referenceRemove(*this, id);
}

bool TqDbStyleCurve::referenceIsExist(const ZcDbObjectId& id) const {
    return m_arrReferences.contains(id);
}

int TqDbStyleCurve::referenceCount() const {
    return m_arrReferences.length();
}

void TqDbStyleCurve::referenceUpdateAll() const {
    tqstyles::updateReferences(m_arrReferences);
}

void TqDbStyleCurve::referenceRemoveThis() const {
    TqStStyledAccess::referenceRemoveThis(*this);
}

bool TqDbStyleCurve::hasCrossLink(const ZcDbObjectId& id) const {
    return TqStStyledAccess::hasCrossLink(*this, id);
}

bool TqDbStyleCurve::isAnyChildErasedFromProject() {
    return TqStStyledAccess::anyChildErased(*this);
}

// During undo nothing is done and success is returned, so the styled erase work is not repeated.
// Otherwise ZcDbObject::subErase runs first, being an argument, and its status goes into the
// helper. It is named directly, so an override in a class between ZcDbObject and this one is not
// run.
Zcad::ErrorStatus TqDbStyleCurve::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    return TqStStyledAccess::erase(*this, erasing, ZcDbObject::subErase(erasing));
}

// Success with a null clone means no copy was made and no error is raised. A derived class that
// should be copied must override this, and subWblockClone likewise.
Zcad::ErrorStatus TqDbStyleCurve::subDeepClone(ZcDbObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                               bool) const {
    clone = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStyleCurve::subWblockClone(ZcRxObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                                 bool) const {
    clone = nullptr;
    return Zcad::eOk;
}

// The drag status is not examined: start, end and abort alike drop the markers.
void TqDbStyleCurve::subDragStatus(ZcDb::DragStat) {
    gsMarkerRemoveAll();
}

void TqDbStyleCurve::subList() const {
    TqDbCurve::subList();
    TqStStyledAccess::list(*this);
}

// Curves pass false as the last argument where the entity twin passes true.
Zcad::ErrorStatus TqDbStyleCurve::subExplode(ZcDbVoidPtrArray& entitySet) const {
    return TqStStyledAccess::explode(*this, entitySet, false);
}

// Just the subentity type and the marker decide the result; the pick point, view transform and
// insert stack are ignored.
Zcad::ErrorStatus TqDbStyleCurve::subGetSubentPathsAtGsMarker(ZcDb::SubentType type,
                                                              ZcGsMarker gsMark, const ZcGePoint3d&,
                                                              const ZcGeMatrix3d&, int& numPaths,
                                                              ZcDbFullSubentPath*& subentPaths, int,
                                                              ZcDbObjectId*) const {
    return TqStStyledAccess::pathsAtMarker(*this, type, gsMark, numPaths, subentPaths);
}

// The answer comes from the path alone, so the class is given as a template argument instead of an
// object.
Zcad::ErrorStatus TqDbStyleCurve::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& subPath, ZcArray<ZcGsMarker>& gsMarkers) const {
    return TqStStyledAccess::markersAtPath<TqDbStyleCurve>(subPath, gsMarkers);
}

// The base record must come first, because dwgInFields reads in the same order. If it fails, no
// styled data is written after it.
Zcad::ErrorStatus TqDbStyleCurve::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return TqStStyledAccess::fileOut(*this, filer);
}

// The styled part is read only after the base part succeeds, since its position in the stream
// depends on it. The version limit passed along is 2 for curves and 5 for entities, so the two
// classes cannot share one constant.
Zcad::ErrorStatus TqDbStyleCurve::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Zcad::ErrorStatus es = TqDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return TqStStyledAccess::fileIn(*this, filer, kFirstVersionWithDrawBlock);
}
