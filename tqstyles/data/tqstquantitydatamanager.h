#pragma once
// The one access point to the quantity take-off of a drawing: finds its
// quantity root, registry, storage and group root, links objects to single
// quantity definitions by number in their extended data, attaches and
// removes quantities, reads and writes the value an object carries, and
// drops an erased object's values through an object reactor.
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqstdatakinds.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstnumbereddatamanager.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class TqDbQuantityDataRegistry;
class TqRsQuantityValue;
class TqStValue;

class TqStQuantityDataReactor : public TqStNumberedDataReactor<TqStQuantityDataKind> {};

class TqStQuantityDataManager : public TqStNumberedDataManager<TqStQuantityDataKind> {
public:
    static TqStQuantityDataManager* instance();
    ~TqStQuantityDataManager() override;

    // Null when the drawing has no general tree or no quantity root.
    ZcDbObjectId quantityDataRoot(ZcDbDatabase* db);
    ZcDbObjectId quantityDataRegistry(ZcDbDatabase* db);
    ZcDbObjectId quantityDataGroupRoot(ZcDbDatabase* db);

    void getAllQuantityNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db);

    // By name.
    using TqStNumberedDataManager::getValue;
    bool getValue(const ZcDbObjectId& object, int number, TqRsQuantityValue& value,
                  ZcDbDatabase* db);
    bool getValueForCaption(const ZcDbObjectId& object, const CString& name,
                            TqRsQuantityValue& value, ZcDbDatabase* db);
    // Quantities offer labels no typed value: always false, the pointer untouched.
    bool getPropertyTqStValue(const CString& name, TqStValue*& value, ZcDbDatabase* db);

    static bool isQuantityDataReactorActive();

protected:
    friend class TqRsQuantityStorageValue;
    friend class TqRsQuantityValue;
    friend class TqStQuantityDataReactor;

    TqStQuantityDataManager();
    static void setQuantityDataReactorActive(bool active);
    TqStDataObjectReactor* quantityDataReactor() const;

    TqDbQuantityDataRegistry* registry(ZcDb::OpenMode mode, ZcDbDatabase* db);

    bool quantityIsConnectionExist(const ZcDbObjectId& object, int number);
    bool quantityAppendConnection(const ZcDbObjectId& object, int number,
                                  TqStDataObjectReactor* reactor);
    bool quantityRemoveConnection(const ZcDbObjectId& object, int number);
    bool quantityGetConnectedNumberArray(const ZcDbObjectId& object, ZcArray<int>& numbers);
};
