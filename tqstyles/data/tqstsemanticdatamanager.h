#pragma once
// The one access point to semantic data: finds a drawing's semantic root,
// registry and group root, links objects to single registry properties by
// number in their extended data, reads and writes their values, copies the
// values of one object to others, and drops an erased object's values
// through an object reactor.
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqstdatakinds.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstnumbereddatamanager.h"
#include "afx/cstringarray.h"
#include "com/colevariant.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class TqDbDataPropertySet;
class TqStValue;

class TqStSemanticDataReactor : public TqStNumberedDataReactor<TqStSemanticDataKind> {};

class TqStSemanticDataManager : public TqStNumberedDataManager<TqStSemanticDataKind> {
public:
    static TqStSemanticDataManager* instance();
    ~TqStSemanticDataManager() override;

    // Null when the drawing has no general tree or no semantic root.
    ZcDbObjectId semanticDataRoot(ZcDbDatabase* db);
    ZcDbObjectId semanticDataRegistry(ZcDbDatabase* db);
    ZcDbObjectId semanticDataGroupRoot(ZcDbDatabase* db);

    void getAllPropertyNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db);
    // -1 for every kind.
    void getAllPropertyNameArray(CStringArray& names, int type, ZcDbDatabase* db);

    // A Boolean value as the property's yes/no caption.
    bool getValueForCaption(const ZcDbObjectId& object, const CString& name, COleVariant& value,
                            ZcDbDatabase* db);
    // "SD:<name>": a new typed value the caller owns.
    bool getPropertyTqStValue(const CString& name, TqStValue*& value, ZcDbDatabase* db);
    void copyValuesFrom(const ZcDbObjectId& object);
    bool pasteValuesTo(const ZcArray<ZcDbObjectId>& objects);

    static bool isSemanticDataReactorActive();

protected:
    friend class TqRsSemanticStorageValue;
    friend class TqStSemanticDataReactor;

    TqStSemanticDataManager();
    static void setSemanticDataReactorActive(bool active);
    TqStDataObjectReactor* semanticDataReactor() const;

    TqDbDataPropertySet* propertySet(ZcDb::OpenMode mode, ZcDbDatabase* db);

    bool semanticIsConnectionExist(const ZcDbObjectId& object, int number);
    bool semanticAppendConnection(const ZcDbObjectId& object, int number,
                                  TqStDataObjectReactor* reactor);
    bool semanticRemoveConnection(const ZcDbObjectId& object, int number);
    bool semanticGetConnectedNumberArray(const ZcDbObjectId& object, ZcArray<int>& numbers);

private:
    ZcDbObjectId m_copySource;
};
