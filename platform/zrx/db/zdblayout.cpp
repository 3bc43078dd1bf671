/*
 * Keeps a layout's name, tab order, block and plot rotation behind read and write assertions, and
 * files them. The first three travel together as Data, while the rotation follows as a separate
 * trailing value that a record may lack. Whether a layout is the model one is not stored but
 * worked out from its block.
 */
#include "zrx/db/zdblayout.h"

#include "zrx/db/zdbdatabase.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbLayout, L"AcDbLayout", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbLayout()); }, L"LAYOUT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbLayout);

Zcad::ErrorStatus ZcDbLayout::getLayoutName(const ZCHAR*& name) const {
    assertReadEnabled();
    name = m_d.name.c_str();
    return Zcad::eOk;
}
const ZCHAR* ZcDbLayout::layoutName() const {
    assertReadEnabled();
    return m_d.name.c_str();
}
// Null and empty names are refused before the write assertion, so a rejected call leaves the
// layout as it was.
Zcad::ErrorStatus ZcDbLayout::setLayoutName(const ZCHAR* name) {
    if (!name || !*name) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_d.name = name;
    return Zcad::eOk;
}
int ZcDbLayout::getTabOrder() const {
    assertReadEnabled();
    return m_d.tabOrder;
}
void ZcDbLayout::setTabOrder(int order) {
    assertWriteEnabled();
    m_d.tabOrder = order;
}
ZcDbObjectId ZcDbLayout::getBlockTableRecordId() const {
    assertReadEnabled();
    return m_d.block;
}
Zcad::ErrorStatus ZcDbLayout::setBlockTableRecordId(ZcDbObjectId id) {
    assertWriteEnabled();
    m_d.block = id;
    return Zcad::eOk;
}
// Compares the layout's block with the model space of its own database, so a layout that is in no
// database yet answers false even if its block id is set.
bool ZcDbLayout::modelType() const {
    assertReadEnabled();
    return database() && m_d.block == database()->modelSpaceId();
}

ZcDbLayout::PlotRotation ZcDbLayout::plotRotation() const {
    assertReadEnabled();
    return m_plotRotation;
}
Zcad::ErrorStatus ZcDbLayout::setPlotRotation(PlotRotation rotation) {
    if (rotation < k0degrees || rotation > k270degrees) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_plotRotation = rotation;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbLayout::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    es = zdbi::writeData(m_d, filer);
    if (es != Zcad::eOk) return es;
    // Must stay the last value written: dwgInFields takes the end of the data at this point to
    // mean that no rotation was filed.
    filer->writeInt16(static_cast<std::int16_t>(m_plotRotation));
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbLayout::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    es = zdbi::readData(m_d, filer);
    if (es != Zcad::eOk) return es;
    // Starting from no turn, and not from the current member, means a record without the value
    // resets a layout that was turned before.
    PlotRotation rotation = k0degrees;
    if (!filer->atEnd()) {
        std::int16_t value = 0;
        es = filer->readInt16(&value);
        if (es != Zcad::eOk) return es;
        if (value < k0degrees || value > k270degrees) {
            // The status is also set on the filer, so code that checks the filer instead of the
            // return value sees the failure too; a filed 4, for example, ends here.
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
        rotation = static_cast<PlotRotation>(value);
    }
    m_plotRotation = rotation;
    return Zcad::eOk;
}
