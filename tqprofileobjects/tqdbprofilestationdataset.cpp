#include "tqprofileobjects/tqdbprofilestationdataset.h"

#include "internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileStationDataSet, L"TqDbStyleObject", 0, L"TQDBPROFILESTATIONDATASET",
                     {TqPf::kModuleName, L"Набор пикетажных данных для профиля", TqPf::kFillerTabs})

TqDbProfileStationDataSet::TqDbProfileStationDataSet() = default;

TqDbProfileStationDataSet::TqDbProfileStationDataSet(const TqDbProfileStationDataSet& other)
    : TqDbStyleObject() {
    *this = other;
}

TqDbProfileStationDataSet& TqDbProfileStationDataSet::operator=(
    const TqDbProfileStationDataSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbStyleObject::operator=(other);
    return *this;
}

TqDbProfileStationDataSet::~TqDbProfileStationDataSet() = default;

void TqDbProfileStationDataSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

void TqDbProfileStationDataSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void TqDbProfileStationDataSet::setOwnerDbObject(ZcDbObject* owner) {
    m_owner = owner;
}

ZcDbObject* TqDbProfileStationDataSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbProfileStationDataSet*>(this);
}

int TqDbProfileStationDataSet::count() const {
    assertReadEnabled();
    return 0;
}

Zcad::ErrorStatus TqDbProfileStationDataSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(0);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileStationDataSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    std::int32_t count = 0;
    if ((es = tqpf::readCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    // Station-data records cannot be read yet: stop here instead of misreading them.
    if (count > 0) {
        filer->setFilerStatus(Zcad::eNotImplementedYet);
        return Zcad::eNotImplementedYet;
    }
    return filer->filerStatus();
}
