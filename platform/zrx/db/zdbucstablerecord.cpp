/*
 * Gives a UCS record its run-time class, its starting axes and its filing. Both filing methods let
 * the base record go first and stop if it fails, then pass origin and axes to the shared field
 * helpers.
 */
#include "zrx/db/zdbucstablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbUCSTableRecord, L"AcDbUCSTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbUCSTableRecord()); }, L"UCS", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbUCSTableRecord);

ZcDbUCSTableRecord::ZcDbUCSTableRecord() {
    [[maybe_unused]] Data& d = m_d;
    // Data gives the axes no direction of their own, so a new record is set here to the world's X
    // and Y.
    d.xAxis.set(1.0, 0.0, 0.0);
    d.yAxis.set(0.0, 1.0, 0.0);
}

Zcad::ErrorStatus ZcDbUCSTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbUCSTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
