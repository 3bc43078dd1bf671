#include "tqprofileobjects/tqdbprofilelabelset.h"

#include "internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileLabelSet, L"TqDbLabelSet", 0, L"TQDBPROFILELABELSET",
                     {TqPf::kModuleName, L"Набор подписей профиля", TqPf::kFillerTabs})

TqDbProfileLabelSet::TqDbProfileLabelSet() = default;

TqDbProfileLabelSet::TqDbProfileLabelSet(const TqDbProfileLabelSet& other) : TqDbLabelSet() {
    *this = other;
}

TqDbProfileLabelSet& TqDbProfileLabelSet::operator=(const TqDbProfileLabelSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbLabelSet::operator=(other);
    return *this;
}

TqDbProfileLabelSet::~TqDbProfileLabelSet() = default;

void TqDbProfileLabelSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

void TqDbProfileLabelSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void TqDbProfileLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    m_owner = owner;
}

ZcDbObject* TqDbProfileLabelSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbProfileLabelSet*>(this);
}

int TqDbProfileLabelSet::count() const {
    assertReadEnabled();
    return 0;
}

Zcad::ErrorStatus TqDbProfileLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(0);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    std::int32_t count = 0;
    if ((es = tqpf::readCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    // Generators cannot be read yet: stop here instead of misreading them.
    if (count > 0) {
        filer->setFilerStatus(Zcad::eNotImplementedYet);
        return Zcad::eNotImplementedYet;
    }
    return filer->filerStatus();
}
