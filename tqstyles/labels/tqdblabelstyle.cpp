/*
 * Keeps a label style's layout, its dragged form and its list of child styles, and ties that list
 * to the database. The getters reach into two records that point back to their style, a link that
 * is set again after a copy or a read. Children are held as object ids, so a lookup by name opens
 * them one after another. create adds a copy of this style to the database and lists it; subErase
 * takes an erased style off its owner's list and puts it back on unerase. The two filing methods
 * share one field order.
 */
#include "tqstyles/tqdblabelstyle.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbLabelStyle, L"TqDbStyleObject", 3071, L"TQDBLABELSTYLE",
                     {L"TqStyles", L"Стиль подписей", L"\t\t\t\t\t\t"})

TqDbLabelStyle::TqDbLabelStyle() : m_layout(this), m_draggedState(this), m_children(0, 8) {
    bindRecords();
}

// Delegates to the default constructor so that both records already belong to this style when the
// assignment copies into them.
TqDbLabelStyle::TqDbLabelStyle(const TqDbLabelStyle& other) : TqDbLabelStyle() {
    *this = other;
}

TqDbLabelStyle& TqDbLabelStyle::operator=(const TqDbLabelStyle& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    copyData(other);
    return *this;
}

// Copies the parent id and the child list along with the looks, but no base class fields;
// operator= copies those first. A caller that needs a style without children has to clear the list
// afterwards, as create does.
void TqDbLabelStyle::copyData(const TqDbLabelStyle& other) {
    assertWriteEnabled();
    if (this == &other) return;
    m_idParent = other.m_idParent;
    m_children = other.m_children;
    m_layout = other.m_layout;
    m_draggedState = other.m_draggedState;
    m_bUseDataFromLabel = other.m_bUseDataFromLabel;
    // Whatever owner the record assignments brought along, both records must end up pointing at
    // this style and not at the source.
    bindRecords();
}

TqDbLabelStyle::~TqDbLabelStyle() = default;

void TqDbLabelStyle::bindRecords() {
    m_layout.setOwnerStyle(this);
    m_draggedState.setOwnerStyle(this);
}

TqRsLabelLayout& TqDbLabelStyle::layout() {
    assertReadEnabled();
    return m_layout;
}

TqRsLabelDraggedState& TqDbLabelStyle::draggedState() {
    assertReadEnabled();
    return m_draggedState;
}

TqStFeatureData& TqDbLabelStyle::featureData() {
    assertReadEnabled();
    return m_layout.featureData();
}

void TqDbLabelStyle::disconnectFeatureData() {
    assertReadEnabled();
    m_layout.featureData().clearData();
}

TqStPropertyTextStyle& TqDbLabelStyle::textStyle() {
    assertReadEnabled();
    return m_layout.textStyle();
}
TqStPropertyBoolean& TqDbLabelStyle::visibility() {
    assertReadEnabled();
    return m_layout.visibility();
}
TqStPropertyEnum& TqDbLabelStyle::displayMode() {
    assertReadEnabled();
    return m_layout.displayMode();
}
TqStPropertyLayer& TqDbLabelStyle::layer() {
    assertReadEnabled();
    return m_layout.layer();
}
TqStPropertyEnum& TqDbLabelStyle::orientationReference() {
    assertReadEnabled();
    return m_layout.orientationReference();
}
TqStPropertyBoolean& TqDbLabelStyle::planReadableText() {
    assertReadEnabled();
    return m_layout.planReadableText();
}
TqStPropertyDouble& TqDbLabelStyle::planReadableBias() {
    assertReadEnabled();
    return m_layout.planReadableBias();
}
TqStPropertyEnum& TqDbLabelStyle::forceInsertionType() {
    assertReadEnabled();
    return m_layout.forceInsertionType();
}
TqStPropertyBoolean& TqDbLabelStyle::forceInsideCurve() {
    assertReadEnabled();
    return m_layout.forceInsideCurve();
}
TqStPropertyBoolean& TqDbLabelStyle::canBeDragged() {
    assertReadEnabled();
    return m_draggedState.canBeDragged();
}

bool TqDbLabelStyle::useDataFromLabel() const {
    assertReadEnabled();
    return m_bUseDataFromLabel;
}

void TqDbLabelStyle::setUseDataFromLabel(const bool& use) {
    assertWriteEnabled();
    m_bUseDataFromLabel = use;
}

ZcDbObjectId TqDbLabelStyle::parent() const {
    assertReadEnabled();
    return m_idParent;
}

int TqDbLabelStyle::count() const {
    assertReadEnabled();
    return m_children.length();
}

ZcDbObjectId TqDbLabelStyle::at(int index) const {
    assertReadEnabled();
    // An index outside 0 to length - 1 gives the null id, so callers test the result instead of
    // catching an error.
    return index >= 0 && index < m_children.length() ? m_children[index] : ZcDbObjectId();
}

ZcDbObjectId TqDbLabelStyle::at(int index, CString& name, ZcDbObjectId& id,
                                Zcad::ErrorStatus* status) const {
    // The overload checks read access and the range. A null id then leaves the name empty and the
    // status eOk; a child that fails to open still has its id returned, with an empty name and the
    // reason in the status.
    id = at(index);
    name.Empty();
    if (status) *status = Zcad::eOk;
    if (id.isNull()) return id;
    ZcDbObjectPointer<TqDbLabelStyle> child(id, ZcDb::kForRead);
    if (child.openStatus() != Zcad::eOk) {
        if (status) *status = child.openStatus();
        return id;
    }
    name = child->name();
    return id;
}

ZcDbObjectId TqDbLabelStyle::at(const CString& name, Zcad::ErrorStatus* status) const {
    assertReadEnabled();
    if (status) *status = Zcad::eOk;
    for (const ZcDbObjectId& id : m_children) {
        ZcDbObjectPointer<TqDbLabelStyle> child(id, ZcDb::kForRead);
        if (child.openStatus() != Zcad::eOk) {
            // The search goes on after a failed open, so the status can hold an error even when a
            // child is found: if the first child cannot be opened and the second matches, the
            // second's id comes back with the first's status.
            if (status) *status = child.openStatus();
            continue;
        }
        if (child->name() == name) return id;
    }
    return ZcDbObjectId();
}

bool TqDbLabelStyle::isNameExist(const CString& name) const {
    return !at(name).isNull();
}

ZcDbObjectId TqDbLabelStyle::create(const CString& name, Zcad::ErrorStatus* status) {
    assertWriteEnabled();
    if (status) *status = Zcad::eOk;
    const ZcDbObjectId existing = at(name);
    if (!existing.isNull()) return existing;
    ZcDbDatabase* db = database();
    // The clone brings this style's child list and parent id with it, so both are replaced below
    // before the copy enters the database.
    TqDbLabelStyle* copy = TqDbLabelStyle::cast(clone());
    if (!db || !copy) {
        delete copy;
        if (status) *status = db ? Zcad::eOutOfMemory : Zcad::eNoDatabase;
        return ZcDbObjectId();
    }
    // The copy is a child of this style: it lists none of its own.
    copy->m_children.setLogicalLength(0);
    copy->m_idParent = objectId();
    ZcDbObjectId id;
    const Zcad::ErrorStatus es = db->addZcDbObject(id, copy);
    if (es != Zcad::eOk) {
        // Until addZcDbObject succeeds the copy belongs to this method and has to be deleted;
        // after that the database owns it and it is closed instead.
        delete copy;
        if (status) *status = es;
        return ZcDbObjectId();
    }
    copy->setName(name);
    copy->setOwnerId(objectId());
    copy->close();
    // Listed last, so a failure on the way leaves the child list as it was.
    m_children.append(id);
    return id;
}

bool TqDbLabelStyle::append(const ZcDbObjectId& id, bool setOwner) {
    assertWriteEnabled();
    // Refusing a listed id keeps each child in the list once, which matters because remove takes
    // out a single entry.
    if (m_children.contains(id)) return false;
    if (setOwner) {
        ZcDbObjectPointer<TqDbLabelStyle> child(id, ZcDb::kForWrite);
        // Opening comes before the list is touched, so a child that cannot be bound is not listed
        // either.
        if (child.openStatus() != Zcad::eOk) return false;
        child->setOwnerId(objectId());
    }
    m_children.append(id);
    return true;
}

void TqDbLabelStyle::remove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int index = m_children.find(id);
    if (index >= 0) m_children.removeAt(index);
}

void TqDbLabelStyle::remove(const CString& name) {
    const ZcDbObjectId id = at(name);
    if (!id.isNull()) remove(id);
}

void TqDbLabelStyle::removeAll() {
    assertWriteEnabled();
    // A fresh list releases the storage too.
    ZcDbObjectIdArray empty(0, 8);
    m_children = empty;
}

Zcad::ErrorStatus TqDbLabelStyle::subErase(bool erasing) {
    // During undo neither the base call nor the owner update below runs.
    if (isUndoing()) return Zcad::eOk;
    Zcad::ErrorStatus es = TqDbStyleObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // Without an owner there is no list to update, and with m_bErasingWithNode set the owner is
    // left alone.
    if (ownerId().isNull() || m_bErasingWithNode) return Zcad::eOk;
    ZcDbObjectPointer<ZcDbObject> owner(ownerId(), ZcDb::kForWrite);
    // An owner that cannot be opened keeps its list; the style is still
    // erased (a stale child is passed over when the list is read).
    if (owner.openStatus() != Zcad::eOk) return Zcad::eOk;
    // The owner may be a tree node or a parent label style, and each keeps its own list. Under a
    // parent style an unerased child goes to the end: erasing B from A, B, C leaves A, C, and
    // unerasing gives A, C, B. The false argument to append leaves the owner id as it is.
    if (TqDbTreeNode* node = TqDbTreeNode::cast(owner.object())) {
        if (erasing)
            node->remove(objectId());
        else
            node->setAt(name(), objectId(), false);
    } else if (TqDbLabelStyle* parentStyle = TqDbLabelStyle::cast(owner.object())) {
        if (erasing)
            parentStyle->remove(objectId());
        else
            parentStyle->append(objectId(), false);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLabelStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // This order is the file format: layout, dragged state, parent, child count, child ids, flag.
    // dwgInFields has to read the same sequence, and a new field needs a higher version number and
    // a version test there.
    m_layout.dwgOutFields(filer);
    m_draggedState.dwgOutFields(filer);
    filer->writeHardPointerId(m_idParent);
    filer->writeInt32(m_children.length());
    for (const ZcDbObjectId& id : m_children) filer->writeHardPointerId(id);
    filer->writeBool(m_bUseDataFromLabel);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLabelStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version < 1) return filer->filerStatus();
    es = m_layout.dwgInFields(filer);
    // Bound again before the error is tested, so a read that fails half way still leaves the
    // layout pointing at this style.
    bindRecords();
    if (es != Zcad::eOk) return es;
    // Version 1 goes from the layout straight to the parent id, version 2 puts the dragged state
    // between them, and version 3 adds the flag at the end. Reading a field the version lacks
    // would shift everything after it.
    if (version >= 2) {
        es = m_draggedState.dwgInFields(filer);
        bindRecords();
        if (es != Zcad::eOk) return es;
    }
    ZcDbHardPointerId parentId;
    filer->readHardPointerId(&parentId);
    m_idParent = parentId;
    // The same object can be read into more than once, so old children are dropped before the
    // filed ones are appended.
    m_children.setLogicalLength(0);
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        ZcDbHardPointerId child;
        if (filer->readHardPointerId(&child) != Zcad::eOk) break;
        m_children.append(child);
    }
    // For versions 1 and 2 the flag keeps the value the object already had, which is false on a
    // new style.
    if (version >= 3) filer->readBool(&m_bUseDataFromLabel);
    return filer->filerStatus();
}
