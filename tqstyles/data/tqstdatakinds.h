#pragma once
// The two kinds of data kept per numbered definition of a drawing-wide
// registry and linked to objects by number: semantic data (a value of the
// semantic registry's property) and quantities (a quantity of the quantity
// registry's definition). Their record, storage and manager are one
// implementation over the kind (tqrsnumberedstoragevalue.h,
// tqdbnumberedstorage.h, tqstnumbereddatamanager.h); a kind names its
// classes, where it lives in a drawing and what its values are.
#include "com/colevariant.h"
#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class TqDbDataPropertySet;
class TqDbQuantityDataGroup;
class TqDbQuantityDataRegistry;
class TqDbQuantityStorage;
class TqDbSemanticPropertyGroup;
class TqDbSemanticStorage;
class TqRsDataProperty;
class TqRsQuantityDefinition;
class TqRsQuantityStorageValue;
class TqRsQuantityValue;
class TqRsSemanticStorageValue;
class TqStQuantityDataManager;
class TqStQuantityDataReactor;
class TqStSemanticDataManager;
class TqStSemanticDataReactor;

struct TqStSemanticDataKind {
    using Value = COleVariant;
    using Registry = TqDbDataPropertySet;
    using Definition = TqRsDataProperty;
    using Record = TqRsSemanticStorageValue;
    using Storage = TqDbSemanticStorage;
    using Group = TqDbSemanticPropertyGroup;
    using Manager = TqStSemanticDataManager;
    using Reactor = TqStSemanticDataReactor;

    // What an object gets when it takes the property.
    static Value defaultValue(const Definition& property);
    // Whether the property takes the value: its range.
    static bool acceptsValue(const Definition& property, const Value& value);
    static Zcad::ErrorStatus writeValue(ZcDbDwgFiler* filer, const Value& value);
    static Zcad::ErrorStatus readValue(ZcDbDwgFiler* filer, Value& value);
    // The root's key under "General", the registry's and the group root's
    // under the root, and the application name of the links.
    static const CString& rootKey();
    static const CString& registryKey();
    static const CString& groupKey();
    static const CString& linkApplication();
};

struct TqStQuantityDataKind {
    using Value = TqRsQuantityValue;
    using Registry = TqDbQuantityDataRegistry;
    using Definition = TqRsQuantityDefinition;
    using Record = TqRsQuantityStorageValue;
    using Storage = TqDbQuantityStorage;
    using Group = TqDbQuantityDataGroup;
    using Manager = TqStQuantityDataManager;
    using Reactor = TqStQuantityDataReactor;

    static Value defaultValue(const Definition& definition);
    // Any value: a quantity has no range.
    static bool acceptsValue(const Definition& definition, const Value& value);
    static Zcad::ErrorStatus writeValue(ZcDbDwgFiler* filer, const Value& value);
    static Zcad::ErrorStatus readValue(ZcDbDwgFiler* filer, Value& value);
    static const CString& rootKey();
    static const CString& registryKey();
    static const CString& groupKey();
    static const CString& linkApplication();
};
