/*
 * Supplies the operations by which code written over a kind handles semantic values and quantities
 * alike. A semantic value relies on its property for the default and the range check and on
 * TqGeDwgIO for filing, while a quantity is built from its definition and files its own fields.
 * The key and application name functions return references to shared TqSt globals, and neither
 * kind holds state of its own.
 */
#include "tqstyles/tqstdatakinds.h"

#include "tqstyles/tqgedwgio.h"
#include "tqstyles/tqrsdataproperty.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db/zdbdwgfiler.h"

// ---- semantic data

COleVariant TqStSemanticDataKind::defaultValue(const TqRsDataProperty& property) {
    return property.defaultValueVariant();
}

bool TqStSemanticDataKind::acceptsValue(const TqRsDataProperty& property,
                                        const COleVariant& value) {
    return property.checkValueByRange(value);
}

Zcad::ErrorStatus TqStSemanticDataKind::writeValue(ZcDbDwgFiler* filer, const COleVariant& value) {
    // Success is judged by the filer's status after the write, not by a result of this call.
    TqGeDwgIO::outFields(filer, value);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqStSemanticDataKind::readValue(ZcDbDwgFiler* filer, COleVariant& value) {
    const Zcad::ErrorStatus es = TqGeDwgIO::inFields(filer, value);
    // An error from reading the value itself takes precedence; otherwise the filer's status
    // decides, so a filer failure is reported even if inFields returned eOk.
    return es != Zcad::eOk ? es : filer->filerStatus();
}

const CString& TqStSemanticDataKind::rootKey() {
    return TqSt::g_strSemanticDataKey;
}

const CString& TqStSemanticDataKind::registryKey() {
    return TqSt::g_strSemanticRegistryKey;
}

const CString& TqStSemanticDataKind::groupKey() {
    return TqSt::g_strSemanticGroupKey;
}

const CString& TqStSemanticDataKind::linkApplication() {
    return TqSt::g_strAppSemanticData;
}

// ---- quantities

TqRsQuantityValue TqStQuantityDataKind::defaultValue(const TqRsQuantityDefinition& definition) {
    return TqRsQuantityValue(&definition);
}

bool TqStQuantityDataKind::acceptsValue(const TqRsQuantityDefinition&, const TqRsQuantityValue&) {
    // Neither argument is looked at; the function is there so that shared code can put the same
    // question to both kinds.
    return true;
}

Zcad::ErrorStatus TqStQuantityDataKind::writeValue(ZcDbDwgFiler* filer,
                                                   const TqRsQuantityValue& value) {
    // The value's class decides the fields and their order, so a change there has to be matched in
    // dwgInFields, which readValue calls.
    return value.dwgOutFields(filer);
}

Zcad::ErrorStatus TqStQuantityDataKind::readValue(ZcDbDwgFiler* filer, TqRsQuantityValue& value) {
    return value.dwgInFields(filer);
}

const CString& TqStQuantityDataKind::rootKey() {
    return TqSt::g_strQuantityDataKey;
}

const CString& TqStQuantityDataKind::registryKey() {
    return TqSt::g_strQuantityRegistryKey;
}

const CString& TqStQuantityDataKind::groupKey() {
    return TqSt::g_strQuantityGroupKey;
}

const CString& TqStQuantityDataKind::linkApplication() {
    return TqSt::g_strAppQuantityData;
}
