/*
 * Registers the layer record class and files its data behind the base record's, leaving the field
 * order to Data::visit in the header.
 */
#include "zrx/db/zdblayertablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbLayerTableRecord, L"AcDbLayerTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbLayerTableRecord()); }, L"LAYER", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbLayerTableRecord);

ZcDbLayerTableRecord::ZcDbLayerTableRecord() {
    [[maybe_unused]] Data& d = m_d;
    d.color.setColorIndex(7);
}

// The base part goes first and a failure there stops the layer data; dwgInFields reads in the same
// order.
Zcad::ErrorStatus ZcDbLayerTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::writeData(m_d, filer);
}

Zcad::ErrorStatus ZcDbLayerTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return zdbi::readData(m_d, filer);
}
