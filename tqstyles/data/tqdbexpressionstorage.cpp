/*
 * Keeps an owned list of expressions and a list of plain property names, and files both after the
 * style object's own fields. Expressions come from append, assignment or dwgInFields and are
 * deleted with the storage; append, isExist and calculateValue all find them through the lookup by
 * name. initExpressionProperties takes names and callbacks from feature data. The semantic and
 * object-data names, the set ids and both callbacks are copied by assignment but never filed, so
 * they have to be gathered again after reading.
 */
#include "tqstyles/tqdbexpressionstorage.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqrsdataproperty.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx.h"

namespace {

// Linear search of one list; anyCase chooses whether "Width" also matches "WIDTH" or only its
// exact spelling.
bool expressionNameListHas(const std::vector<CString>& names, const CString& name, bool anyCase) {
    for (const CString& n : names)
        if ((anyCase ? n.CompareNoCase(name) : n.Compare(name)) == 0) return true;
    return false;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbExpressionStorage, L"TqDbStyleObject", 1, L"TQSDBEXPRESSIONSTORAGE",
                     {L"TqStyles", L"Класс для хранения выражений", L"    ", kTqBsProductLabel,
                      kTqBsCompanyProduct})

TqDbExpressionStorage::TqDbExpressionStorage() = default;

// The list is still empty here, so the assignment has nothing to delete and just makes this
// object's own copies.
TqDbExpressionStorage::TqDbExpressionStorage(const TqDbExpressionStorage& other)
    : TqDbStyleObject(other) {
    *this = other;
}

TqDbExpressionStorage& TqDbExpressionStorage::operator=(const TqDbExpressionStorage& other) {
    // Without this check deleteExpressions below would destroy the very expressions that are about
    // to be copied.
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    deleteExpressions();
    for (const TqRsExpression* e : other.m_expressions) {
        TqRsExpression* copy = new TqRsExpression(*e);
        // The copy must name this storage as its owner, not the one it was copied from.
        copy->setOwnerDbObject(this);
        m_expressions.push_back(copy);
    }
    m_propertyNames = other.m_propertyNames;
    m_valueFunc = other.m_valueFunc;
    m_semanticPropertyNames = other.m_semanticPropertyNames;
    m_objectDataPropertySetIds = other.m_objectDataPropertySetIds;
    m_objectDataPropertyNames = other.m_objectDataPropertyNames;
    m_dataObjectInfoFunc = other.m_dataObjectInfoFunc;
    return *this;
}

TqDbExpressionStorage::~TqDbExpressionStorage() {
    deleteExpressions();
}

// Deletes the expressions and empties the list, so no dangling pointer stays behind and a second
// call does nothing.
void TqDbExpressionStorage::deleteExpressions() {
    for (TqRsExpression* e : m_expressions) delete e;
    m_expressions.clear();
}

int TqDbExpressionStorage::count() const {
    assertReadEnabled();
    return static_cast<int>(m_expressions.size());
}

// The storage keeps ownership of the returned expression; the pointer is good until that
// expression is removed or the list is replaced by assignment or reading.
TqRsExpression* TqDbExpressionStorage::append(const CString& name) {
    assertWriteEnabled();
    if (name.IsEmpty()) return nullptr;
    CString full = name;
    // "abc" becomes "_abc", while "_abc" stays as it is, so both ask for the same expression.
    if (full.GetAt(0) != L'_') full = CString(L"_") + full;
    // The lookup ignores case, so with "_abc" in the list a request for "ABC" turns into "_ABC"
    // and is refused.
    if (at(full)) return nullptr;
    TqRsExpression* e = new TqRsExpression(&full, this);
    m_expressions.push_back(e);
    return e;
}

TqRsExpression* TqDbExpressionStorage::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < static_cast<int>(m_expressions.size()) ? m_expressions[index]
                                                                        : nullptr;
}

// The name is compared as given, with no "_" put in front: after append("abc") the expression is
// found as "_abc", not as "abc".
TqRsExpression* TqDbExpressionStorage::at(const CString& name) const {
    assertReadEnabled();
    for (TqRsExpression* e : m_expressions)
        if (e->m_name.CompareNoCase(name) == 0) return e;
    return nullptr;
}

bool TqDbExpressionStorage::isExist(const CString& name) const {
    return at(name) != nullptr;
}

// Later expressions move down by one index; an index outside the list changes nothing.
void TqDbExpressionStorage::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_expressions.size())) return;
    delete m_expressions[index];
    m_expressions.erase(m_expressions.begin() + index);
}

void TqDbExpressionStorage::removeAt(const CString& name) {
    assertWriteEnabled();
    for (std::size_t i = 0; i < m_expressions.size(); ++i) {
        if (m_expressions[i]->m_name.CompareNoCase(name) == 0) {
            // The call shortens the list, so the loop must end here instead of going on with the
            // old position.
            removeAt(static_cast<int>(i));
            return;
        }
    }
}

void TqDbExpressionStorage::removeLast() {
    assertWriteEnabled();
    // Also safe on an empty storage.
    if (!m_expressions.empty()) removeAt(static_cast<int>(m_expressions.size()) - 1);
}

void TqDbExpressionStorage::removeAll() {
    assertWriteEnabled();
    deleteExpressions();
}

// False for an unknown name or when the expression yields no number; `value` is then left as it
// was. A result is handed over as a double variant.
bool TqDbExpressionStorage::calculateValue(const CString& name, COleVariant& value) {
    const TqRsExpression* e = at(name);
    double d = 0.0;
    if (!e || !e->getValue(d)) return false;
    value = COleVariant(d);
    return true;
}

int TqDbExpressionStorage::propertyCount() const {
    assertReadEnabled();
    return static_cast<int>(m_propertyNames.size());
}

bool TqDbExpressionStorage::propertyAppend(const CString& name) {
    assertWriteEnabled();
    if (propertyIsExist(name)) return false;
    m_propertyNames.push_back(name);
    return true;
}

// An index outside the list gives an empty string.
CString TqDbExpressionStorage::propertyAt(int index) {
    assertReadEnabled();
    return index >= 0 && index < static_cast<int>(m_propertyNames.size()) ? m_propertyNames[index]
                                                                          : CString();
}

// Any letter case matches here, unlike the semantic and object-data lookups, which need the exact
// spelling.
bool TqDbExpressionStorage::propertyIsExist(const CString& name) const {
    return expressionNameListHas(m_propertyNames, name, true);
}

bool TqDbExpressionStorage::isSemanticDataExist() const {
    return !m_semanticPropertyNames.empty();
}

bool TqDbExpressionStorage::semanticDataPropertyIsExist(const CString& name) const {
    return expressionNameListHas(m_semanticPropertyNames, name, false);
}

bool TqDbExpressionStorage::isObjectDataExist() const {
    return !m_objectDataPropertyNames.empty();
}

bool TqDbExpressionStorage::objectDataPropertyIsExist(const CString& name) const {
    return expressionNameListHas(m_objectDataPropertyNames, name, false);
}

ZcDbObjectIdArray& TqDbExpressionStorage::arrayObjectDataPropertySetId() {
    return m_objectDataPropertySetIds;
}

namespace {
// Adds the expression names of a set's integer and double properties; other types are passed over,
// and a set that does not open adds nothing. Names already in the list are not looked for.
void appendStorageNumericNames(const ZcDbObjectId& setId, std::vector<CString>& names) {
    TqDbDataPropertySet* set = nullptr;
    if (zcdbOpenObject(set, setId, ZcDb::kForRead) != Zcad::eOk) return;
    for (int i = 0; i < set->count(); ++i) {
        const TqRsDataProperty* p = set->at(i);
        if (p && (p->propertyType() == TqSt::kDataPropertyInteger ||
                  p->propertyType() == TqSt::kDataPropertyDouble))
            names.push_back(p->nameForExpression());
    }
    set->close();
}
}  // namespace

void TqDbExpressionStorage::initExpressionProperties(TqStFeatureData& data, bool withText) {
    for (int i = 0; i < data.valueCount(); ++i) {
        const TqStValue* v = data.valueAt(i);
        // A value that is itself an expression is not offered as a plain property name.
        if (!v || data.valueIsExpression(i)) continue;
        // Text values are listed only when the caller asks for them.
        if (v->valueType() == TqSt::kValueString && !withText) continue;
        const CString name = v->name();
        if (!name.IsEmpty() && !propertyIsExist(name)) m_propertyNames.push_back(name);
    }
    m_valueFunc = data.featureGetValueFunc();
    // Without this callback the semantic and object-data part is skipped, and those names, the set
    // ids and the stored callback stay as they were.
    if (!data.featureGetDataObjectInfoFunc()) return;
    ZcDbDatabase* db = tqdbGetDb();
    appendStorageNumericNames(TqStSemanticDataManager::instance()->semanticDataRegistry(db),
                              m_semanticPropertyNames);
    ZcArray<ZcDbObjectId> sets;
    TqStObjectDataManager::instance()->getAllPropertySetArray(sets, db);
    // The ids are rebuilt from the start on each run, so a set is not listed again after a
    // repeated call.
    m_objectDataPropertySetIds.setLogicalLength(0);
    for (int i = 0; i < sets.length(); ++i) {
        m_objectDataPropertySetIds.append(sets[i]);
        appendStorageNumericNames(sets[i], m_objectDataPropertyNames);
    }
    m_dataObjectInfoFunc = data.featureGetDataObjectInfoFunc();
}

// The order is the base fields, version, expression count, expressions, name count, names;
// dwgInFields must read in exactly this order.
Zcad::ErrorStatus TqDbExpressionStorage::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_expressions.size()));
    for (const TqRsExpression* e : m_expressions)
        if ((es = e->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_propertyNames.size()));
    for (const CString& n : m_propertyNames) filer->writeString(n.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbExpressionStorage::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Returns before anything is dropped, so such a record leaves the present expressions and
    // names in place.
    if (version < 1) return filer->filerStatus();
    deleteExpressions();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        TqRsExpression* e = new TqRsExpression(nullptr, this);
        // Put into the list before it is read, so that deleteExpressions also frees it when its
        // own reading fails.
        m_expressions.push_back(e);
        if ((es = e->dwgInFields(filer)) != Zcad::eOk) {
            // A failed expression leaves the list empty rather than half filled; the property
            // names have not been touched at this point.
            deleteExpressions();
            return es;
        }
    }
    m_propertyNames.clear();
    std::int32_t m = 0;
    filer->readInt32(&m);
    for (std::int32_t i = 0; i < m && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring name;
        // A name that did not read is not stored; the names read before it stay, and the filer's
        // status tells the caller.
        if (filer->readString(name) != Zcad::eOk) break;
        m_propertyNames.emplace_back(name);
    }
    return filer->filerStatus();
}
