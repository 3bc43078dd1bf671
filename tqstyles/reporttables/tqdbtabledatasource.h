#pragma once
// A data source of report tables: a named set of drawing objects selected by
// accepted kinds, layers and objects chosen one by one, whose count and
// total lengths and areas a report table lists as one row. The selection
// itself lives in memory and is refreshed before each build.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqstentitytype.h"
#include "tqstyles/tqdbstyleobject.h"
#include "zrx/rx/zcarray.h"

class TqDbTableDataSource : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataSource, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbTableDataSource();
    TqDbTableDataSource(const TqDbTableDataSource& other);
    TqDbTableDataSource& operator=(const TqDbTableDataSource& other);
    ~TqDbTableDataSource() override;

    ZcArray<TqSt::EntityType> sourceObjectTypeArray() const;
    void setSourceObjectTypeArray(const ZcArray<TqSt::EntityType>& types);
    ZcArray<CString> sourceObjectLayerArray() const;
    void setSourceObjectLayerArray(const ZcArray<CString>& layers);
    ZcDbObjectIdArray sourceObjectIdArray() const;
    void setSourceObjectIdArray(const ZcDbObjectIdArray& ids);
    void sourceObjectIdArrayAppend(const ZcDbObjectIdArray& ids);
    void sourceObjectIdArrayRemove(const ZcDbObjectIdArray& ids);

    // Selects the objects anew by the rule.
    void updateFeatureEntity();
    int totalCount() const;
    double totalLength() const;
    double totalArea() const;

    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    double totalValue(bool area) const;
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    CString m_strText;
    ZcArray<TqSt::EntityType> m_arrSourceObjectTypes;
    ZcArray<CString> m_arrSourceObjectLayers;
    ZcDbObjectIdArray m_arrSourceObjectIds;
    ZcDbObjectIdArray m_arrSelectedIds;
};
