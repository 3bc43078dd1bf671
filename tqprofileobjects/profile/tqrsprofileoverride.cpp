/*
 * Keeps the display choices of one profile in one view: a draw flag, two override flags, a style
 * id and an embedded label set. The flags are only stored and answered here; they change nothing
 * in what styleId(), style() or labelSet() return, so a caller has to test them itself. The record
 * and its label set share one owner, which is passed on at construction, assignment and owner
 * change. Filing writes a version word first, and reading takes the fields back in the same order.
 */
#include "tqprofileobjects/tqrsprofileoverride.h"

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsopenlink.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

TqRsProfileOverride::TqRsProfileOverride(ZcDbObject* owner) : TqRsObject(owner) {
    m_labelSet.setOwnerDbObject(owner);
}

// Starts without an owner and leaves the copying to the assignment, so there is one list of
// members to keep complete.
TqRsProfileOverride::TqRsProfileOverride(const TqRsProfileOverride& other) : TqRsObject() {
    *this = other;
}

TqRsProfileOverride& TqRsProfileOverride::operator=(const TqRsProfileOverride& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_drawProfile = other.m_drawProfile;
    m_overrideStyle = other.m_overrideStyle;
    m_overrideLabelSet = other.m_overrideLabelSet;
    m_styleId = other.m_styleId;
    m_labelSet = other.m_labelSet;
    // The label set is tied to this record's owner again after the copy, so that its access checks
    // do not depend on the owner of `other`.
    m_labelSet.setOwnerDbObject(ownerDbObject());
    return *this;
}

TqRsProfileOverride::~TqRsProfileOverride() = default;

void TqRsProfileOverride::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_labelSet.setOwnerDbObject(owner);
}

bool TqRsProfileOverride::drawProfile() const {
    assertReadEnabled();
    return m_drawProfile;
}

void TqRsProfileOverride::setDrawProfile(bool draw) {
    assertWriteEnabled();
    m_drawProfile = draw;
}

bool TqRsProfileOverride::overrideStyle() const {
    assertReadEnabled();
    return m_overrideStyle;
}

void TqRsProfileOverride::setOverrideStyle(bool use) {
    assertWriteEnabled();
    m_overrideStyle = use;
}

bool TqRsProfileOverride::overrideLabelSet() const {
    assertReadEnabled();
    return m_overrideLabelSet;
}

void TqRsProfileOverride::setOverrideLabelSet(bool use) {
    assertWriteEnabled();
    m_overrideLabelSet = use;
}

ZcDbObjectId TqRsProfileOverride::styleId() const {
    assertReadEnabled();
    // Without an owner there is no drawing to ask, so the null id goes back as it is; a set id
    // never reaches the lookup.
    if (!m_styleId.isNull() || !ownerDbObject()) return m_styleId;
    // The drawing's standard profile style stands in; an owner outside a
    // drawing, or a drawing without the module's styles, has none.
    ZcDbDatabase* database = ownerDbObject()->database();
    if (!database || TqPfStyleManager::styleRoot(TqPf::kStyleProfile, database).isNull())
        return m_styleId;
    return TqPfStyleManager::styleStandard(TqPf::kStyleProfile, database);
}

void TqRsProfileOverride::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_styleId = id;
}

// Opens the stored id, not the answer of styleId(), so a null id does not lead to the standard
// style here.
TqDbProfileStyle* TqRsProfileOverride::style() const {
    assertReadEnabled();
    // The caller gets no style after the fault (a null id is enough for
    // that).
    return tqbsOpenLink<TqDbProfileStyle>(m_styleId, ZcDb::kForRead, [](Zcad::ErrorStatus es) {
        zcrx_abort(L"!%s@%d: %s", L"tqprofileobjects/tqrsprofileoverride", __LINE__,
                   zcadErrorStatusText(es));
    });
}

TqDbProfileLabelSet& TqRsProfileOverride::labelSet() {
    assertReadEnabled();
    return m_labelSet;
}

const TqDbProfileLabelSet& TqRsProfileOverride::labelSet() const {
    assertReadEnabled();
    return m_labelSet;
}

Zcad::ErrorStatus TqRsProfileOverride::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeBool(m_drawProfile);
    filer->writeBool(m_overrideStyle);
    filer->writeBool(m_overrideLabelSet);
    filer->writeHardPointerId(m_styleId);
    if ((es = m_labelSet.dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileOverride::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 0 has no fields to read: the members keep their values.
    if (version == 1) {
        filer->readBool(&m_drawProfile);
        filer->readBool(&m_overrideStyle);
        filer->readBool(&m_overrideLabelSet);
        // Read as a hard pointer, the kind dwgOutFields() writes, then stored as a plain id.
        ZcDbHardPointerId id;
        filer->readHardPointerId(&id);
        m_styleId = id;
        if ((es = m_labelSet.dwgInFields(filer)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}
