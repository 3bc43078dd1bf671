/*
 * Registers the record class and files it in two steps, the symbol table record's fields and then
 * Data, whose visit names no fields. Both directions stop at the first failure.
 */
#include "zrx/db/zdbregapptablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbRegAppTableRecord, L"AcDbRegAppTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbRegAppTableRecord()); }, L"APPID", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbRegAppTableRecord);

ZcDbRegAppTableRecord::ZcDbRegAppTableRecord() {
    [[maybe_unused]] Data& d = m_d;
}

Zcad::ErrorStatus ZcDbRegAppTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbRegAppTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    // The base part has to come first, matching the order in dwgOutFields.
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
