#pragma once
// The named expressions of one branch of the style tree, with the names of
// the values they may refer to. At run time a storage also carries what is
// never filed: the drawing's numeric semantic and object-data property names
// and the callbacks through which the evaluator fetches values.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <vector>

#include "com/colevariant.h"
#include "tqstyles/tqdbstyleobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

class TqRsExpression;
class TqStFeatureData;
class TqStValue;

using expressionGetValueFunc = int (*)(const CString& name, COleVariant& value,
                                       const TqStValue* format);
using expressionGetDataObjectInfoFunc = int (*)(ZcDbObjectId& id);

class TqDbExpressionStorage : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbExpressionStorage, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbExpressionStorage();
    TqDbExpressionStorage(const TqDbExpressionStorage& other);
    TqDbExpressionStorage& operator=(const TqDbExpressionStorage& other);
    ~TqDbExpressionStorage() override;

    int count() const;
    // "_" is put in front of a name without it; null for an empty or taken name.
    TqRsExpression* append(const CString& name);
    TqRsExpression* at(int index) const;
    // Any letter case.
    TqRsExpression* at(const CString& name) const;
    bool isExist(const CString& name) const;
    void removeAt(int index);
    void removeAt(const CString& name);
    void removeLast();
    void removeAll();
    bool calculateValue(const CString& name, COleVariant& value);

    int propertyCount() const;
    bool propertyAppend(const CString& name);
    CString propertyAt(int index);
    bool propertyIsExist(const CString& name) const;
    bool isSemanticDataExist() const;
    bool semanticDataPropertyIsExist(const CString& name) const;
    bool isObjectDataExist() const;
    bool objectDataPropertyIsExist(const CString& name) const;
    ZcDbObjectIdArray& arrayObjectDataPropertySetId();

    ::expressionGetValueFunc expressionGetValueFunc() const { return m_valueFunc; }
    void setExpressionGetValueFunc(::expressionGetValueFunc fn) { m_valueFunc = fn; }
    ::expressionGetDataObjectInfoFunc expressionGetDataObjectInfoFunc() const {
        return m_dataObjectInfoFunc;
    }
    void setExpressionGetDataObjectInfoFunc(::expressionGetDataObjectInfoFunc fn) {
        m_dataObjectInfoFunc = fn;
    }

    // Gathers the names the expressions may use and the callbacks from the
    // feature data; semantic and object-data names are appended each time.
    void initExpressionProperties(TqStFeatureData& data, bool withText);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    friend class TqStFeatureData;

    void deleteExpressions();

    std::vector<TqRsExpression*> m_expressions;
    std::vector<CString> m_propertyNames;
    ::expressionGetValueFunc m_valueFunc = nullptr;
    std::vector<CString> m_semanticPropertyNames;
    ZcDbObjectIdArray m_objectDataPropertySetIds;
    std::vector<CString> m_objectDataPropertyNames;
    ::expressionGetDataObjectInfoFunc m_dataObjectInfoFunc = nullptr;
};
