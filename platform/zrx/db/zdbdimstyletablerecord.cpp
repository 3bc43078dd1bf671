/*
 * Registers the dimension style record's runtime class and files its data, the base record's
 * fields first and the style's own block after them, in both directions.
 */
#include "zrx/db/zdbdimstyletablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbDimStyleTableRecord, L"AcDbDimStyleTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbDimStyleTableRecord()); }, L"DIMSTYLE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDimStyleTableRecord);

ZcDbDimStyleTableRecord::ZcDbDimStyleTableRecord() {
    [[maybe_unused]] Data& d = m_d;
    // A new record starts with its three colours by block; reading a record then replaces them.
    d.dimclrd.setByBlock();
    d.dimclre.setByBlock();
    d.dimclrt.setByBlock();
}

Zcad::ErrorStatus ZcDbDimStyleTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbDimStyleTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    // The style's values start where the base part ends, so a failed base read stops here.
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
