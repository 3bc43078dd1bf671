/*
 * Gives a text style record its run-time class, its starting font file and its filing. Both filing
 * methods let the base record go first and stop if it fails, then pass the whole Data struct to
 * the shared field helpers.
 */
#include "zrx/db/zdbtextstyletablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbTextStyleTableRecord, L"AcDbTextStyleTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbTextStyleTableRecord()); }, L"STYLE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbTextStyleTableRecord);

ZcDbTextStyleTableRecord::ZcDbTextStyleTableRecord() {
    [[maybe_unused]] Data& d = m_d;
    // The same font file that ZcDbText::measuringStyle() falls back on when a text has no style it
    // can open.
    d.fileName = L"txt";
}

Zcad::ErrorStatus ZcDbTextStyleTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbTextStyleTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
