/*
 * Registers the tiled viewport record, gives it its starting view and files it. Each filing method
 * runs the base record's part first, stops if that fails, and then hands the whole Data to a
 * shared helper.
 */
#include "zrx/db/zdbviewporttablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbViewportTableRecord, L"AcDbViewportTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbViewportTableRecord()); }, L"VPORT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbViewportTableRecord);

ZcDbViewportTableRecord::ZcDbViewportTableRecord() {
    [[maybe_unused]] Data& d = m_d;
    d.viewDirection.set(0.0, 0.0, 1.0);
    // Half of Data's default width of 420 and height of 297.
    d.centerPoint.set(210.0, 148.5);
}

Zcad::ErrorStatus ZcDbViewportTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbViewportTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
