#include "zrx/db/zdbxrecord.h"

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbxdata.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbXrecord, L"AcDbXrecord", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbXrecord()); }, L"XRECORD", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbXrecord);

ZcDbXrecord::~ZcDbXrecord() {
    zcutRelRb(m_data);
}

Zcad::ErrorStatus ZcDbXrecord::rbChain(resbuf** ppRb, ZcDbDatabase*) const {
    if (!ppRb) return Zcad::eInvalidInput;
    assertReadEnabled();
    *ppRb = zcutDuplicateRb(m_data);
    return Zcad::eOk;
}

resbuf* ZcDbXrecord::rbChain() const {
    assertReadEnabled();
    return zcutDuplicateRb(m_data);
}

Zcad::ErrorStatus ZcDbXrecord::setFromRbChain(const resbuf* pRb, ZcDbDatabase*) {
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    assertWriteEnabled();
    resbuf* copy = zcutDuplicateRb(pRb);
    zcutRelRb(m_data);
    m_data = copy;
    return Zcad::eOk;
}

void ZcDbXrecord::setXlateReferences(bool translate) {
    assertWriteEnabled();
    m_xlate = translate;
}

Zcad::ErrorStatus ZcDbXrecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeBool(m_xlate);
    zdbi::writeChain(filer, m_data);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbXrecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    bool xlate = true;
    filer->readBool(&xlate);
    resbuf* data = nullptr;
    if (zdbi::readChain(filer, data) != Zcad::eOk) {
        zcutRelRb(data);
        return filer->filerStatus();
    }
    zcutRelRb(m_data);
    m_data = data;
    m_xlate = xlate;
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbXrecord::dxfOutFields(ZcDbDxfFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"AcDbXrecord");
    for (const resbuf* rb = m_data; rb; rb = rb->rbnext) filer->writeResBuf(*rb);
    return filer->filerStatus();
}
