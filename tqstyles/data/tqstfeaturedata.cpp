/*
 * Keeps the values, anchor locations, sub feature data and callbacks through which styles ask
 * about one object, and answers their questions. A value asked for by name is tried as an
 * expression, then as semantic or object data through the drawing's data managers, then through
 * the module's callback, and last in the sub feature data of the current type. Callbacks have to
 * be set before an expression storage is attached, since the storage receives them at that moment.
 * The coordinate reference is static: coordinateReferenceInit() prepares a matrix and
 * coordinateTranslate() applies it.
 */
#include "tqstyles/tqstfeaturedata.h"

#include <cmath>

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdataproperty.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbucstable.h"
#include "zrx/db/zdbucstablerecord.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

TqSt::CoordinateReferenceType TqStFeatureData::g_eCoordinateReference =
    TqSt::kCoordinateReferenceWorld;
CString TqStFeatureData::g_strCoordinateUCSName;
// Holds the inverse of the UCS matrix, so it takes world points to UCS points;
// coordinateReferenceInit() computes it.
ZcGeMatrix3d TqStFeatureData::g_matrixUCS;

namespace {

// The plan angle of an axis, in [0, 2pi).
double featurePlanAngle(const ZcGeVector3d& v) {
    // atan2 answers in (-pi, pi], so a negative angle is moved up by one turn: (0, -1) gives
    // -pi/2, which becomes 3pi/2.
    double a = std::atan2(v.y, v.x);
    if (a < 0) a += 2.0 * 3.141592653589793;
    return a;
}

// The expression names of the integer and double properties of a set.
void appendFeatureNumericNames(const ZcDbObjectId& setId, std::vector<CString>& names) {
    TqDbDataPropertySet* set = nullptr;
    // A set that does not open adds no names, and the caller is not told.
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

TqStFeatureData::TqStFeatureData() = default;

// The members already hold their in-class defaults here, so the assignment can clear an empty
// object and then do the whole copy.
TqStFeatureData::TqStFeatureData(const TqStFeatureData& other) {
    *this = other;
}

// Makes a deep copy: values, expression storage and sub feature data are duplicated because each
// instance deletes its own, while the callbacks are plain function pointers and are shared.
TqStFeatureData& TqStFeatureData::operator=(const TqStFeatureData& other) {
    // Without this test clearData() would delete the very values about to be copied.
    if (this == &other) return *this;
    clearData();
    m_locationFunc = other.m_locationFunc;
    m_valueFunc = other.m_valueFunc;
    m_stationDataFunc = other.m_stationDataFunc;
    m_directionFunc = other.m_directionFunc;
    m_directionOnLocationFunc = other.m_directionOnLocationFunc;
    m_isGraphReversedFunc = other.m_isGraphReversedFunc;
    m_dragged = other.m_dragged;
    m_draggedOffset = other.m_draggedOffset;
    m_flipped = other.m_flipped;
    m_rotation = other.m_rotation;
    m_locationCaptions = other.m_locationCaptions;
    m_locationNumbers = other.m_locationNumbers;
    m_locationInsertion = other.m_locationInsertion;
    // A null value is copied as null and not left out, so that one index still means the same
    // entry in all three vectors.
    for (std::size_t i = 0; i < other.m_values.size(); ++i) {
        m_values.push_back(other.m_values[i] ? other.m_values[i]->clone() : nullptr);
        m_valueKinds.push_back(other.m_valueKinds[i]);
        m_valueEditorFlags.push_back(other.m_valueEditorFlags[i]);
    }
    // Copied directly and not through setExpressionStorage(), so no property names are collected
    // and no expression values loaded; the values were already cloned above.
    if (other.m_expressionStorage)
        m_expressionStorage = new TqDbExpressionStorage(*other.m_expressionStorage);
    // Each sub feature data goes through this operator in turn, so nested ones are copied to any
    // depth.
    for (const TqStFeatureData* sub : other.m_subData) {
        TqStFeatureData* copy = new TqStFeatureData();
        *copy = *sub;
        m_subData.push_back(copy);
    }
    m_multiTypeIndexFunc = other.m_multiTypeIndexFunc;
    m_dataObjectInfoFunc = other.m_dataObjectInfoFunc;
    return *this;
}

TqStFeatureData::~TqStFeatureData() {
    clearData();
}

// Keeps the three value vectors the same length. The kind folds two flags into one number: 0 for a
// plain value, 1 for an expression, 2 for an expression with a boolean result. isBooleanExpression
// counts only when isExpression is nonzero, so the pair 0 and 1 is still stored as 0.
void TqStFeatureData::valueAppend(TqStValue* value, int useInEditor, int isExpression,
                                  int isBooleanExpression) {
    m_values.push_back(value);
    m_valueEditorFlags.push_back(useInEditor);
    m_valueKinds.push_back(isExpression == 0 ? 0 : (isBooleanExpression ? 2 : 1));
}

void TqStFeatureData::locationAppend(const CString& caption, unsigned int number, bool insertion) {
    m_locationCaptions.push_back(caption);
    m_locationNumbers.push_back(number);
    m_locationInsertion.push_back(insertion ? 1 : 0);
}

void TqStFeatureData::multiTypeAppend(TqStFeatureData* sub) {
    m_subData.push_back(sub);
}

int TqStFeatureData::valueCount() const {
    return static_cast<int>(m_values.size());
}

// The index is not checked and must lie between 0 and valueCount() - 1. The value stays owned
// here.
TqStValue* TqStFeatureData::valueAt(int index) const {
    return m_values[index];
}

TqStValue* TqStFeatureData::valueAt(const CString& name) const {
    for (TqStValue* v : m_values)
        if (v && v->name().Compare(name) == 0) return v;
    return nullptr;
}

int TqStFeatureData::valueUseInEditor(int index) const {
    return m_valueEditorFlags[index];
}

int TqStFeatureData::valueIsExpression(int index) const {
    return m_valueKinds[index] != 0 ? 1 : 0;
}

// An unknown name gives 0, the same answer as a plain value; valueAt(name) tells the two apart.
int TqStFeatureData::valueIsExpression(const CString& name) const {
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i] && m_values[i]->name().Compare(name) == 0)
            return m_valueKinds[i] != 0 ? 1 : 0;
    return 0;
}

int TqStFeatureData::valueExpressionIsBoolean(int index) const {
    return m_valueKinds[index] == 2 ? 1 : 0;
}

int TqStFeatureData::locationCount() const {
    return static_cast<int>(m_locationCaptions.size());
}

CString TqStFeatureData::locationCaption(int index) const {
    return m_locationCaptions[index];
}

unsigned int TqStFeatureData::locationNumber(int index) const {
    return m_locationNumbers[index];
}

// Gives the number, not the index, of the first location flagged for insertion. With numbers 10,
// 20, 30 and flags 0, 1, 1 the answer is 20.
unsigned int TqStFeatureData::locationIsertion() const {
    for (std::size_t i = 0; i < m_locationInsertion.size(); ++i)
        if (m_locationInsertion[i]) return m_locationNumbers[i];
    return kNoInsertionLocation;
}

int TqStFeatureData::getValue(const CString& name, COleVariant& value,
                              const TqStValue* format) const {
    // Without a value callback nothing is answered, expressions and stored properties included.
    if (!m_valueFunc) return 0;
    // An expression wins over a module value of the same name. One that is missing or cannot be
    // computed does not end the search, which goes on below.
    if (m_expressionStorage) {
        const TqRsExpression* e = m_expressionStorage->at(name);
        double d = 0.0;
        if (e && e->getValue(d)) {
            value = COleVariant(d);
            return 1;
        }
    }
    // Names of these two kinds are settled inside this block: when the object or its data is
    // missing the answer is 0, and the module's value callback is not asked.
    const bool semantic = TqStValue::isSemanticDataValue(name) != 0;
    if (semantic || TqStValue::isObjectDataValue(name)) {
        ZcDbObjectId object;
        if (!m_dataObjectInfoFunc || !m_dataObjectInfoFunc(object) || object.isNull()) return 0;
        ZcDbDatabase* db = tqdbGetDb();
        if (semantic) {
            CString caption;
            TqStValue::getSemanticDataValueName(name, caption);
            return TqStSemanticDataManager::instance()->getValueForCaption(object, caption, value,
                                                                           db)
                       ? 1
                       : 0;
        }
        // An object data name carries both a set and a property. They are split here, and the set
        // is then looked up under the object data root.
        CString setName, caption;
        if (!TqStValue::getObjectDataValueName(name, setName, caption)) return 0;
        TqDbTreeNode* root = nullptr;
        const ZcDbObjectId rootId = TqStObjectDataManager::instance()->objectDataRoot(db);
        if (rootId.isNull() || zcdbOpenObject(root, rootId, ZcDb::kForRead) != Zcad::eOk) return 0;
        const ZcDbObjectId setId = root->at(setName);
        root->close();
        if (setId.isNull()) return 0;
        return TqStObjectDataManager::instance()->getValueForCaption(object, setId, caption, value)
                   ? 1
                   : 0;
    }
    // The callback's own nonzero code is passed on unchanged, so callers should test for nonzero
    // and not for 1.
    const int answer = m_valueFunc(name, value, format);
    if (answer) return answer;
    if (m_subData.empty() || !m_multiTypeIndexFunc) return 0;
    // The index comes from a callback and is checked against the list: with 3 sub types 0 to 2 are
    // accepted, while -1 or 3 give 0.
    int index = 0;
    if (!m_multiTypeIndexFunc(index) || index < 0 || index >= static_cast<int>(m_subData.size()))
        return 0;
    // The sub feature data runs the same search with its own members, so it needs a value callback
    // of its own.
    return m_subData[index] ? m_subData[index]->getValue(name, value, format) : 0;
}

int TqStFeatureData::getLocation(unsigned int number, ZcGePoint2d& point,
                                 const TqRsLabelEntity* component) const {
    return m_locationFunc ? m_locationFunc(number, point, component) : 0;
}

int TqStFeatureData::getStationData(const CString& name, TqSt::ValueType type,
                                    COleVariant& value) const {
    return m_stationDataFunc ? m_stationDataFunc(name, type, value) : 0;
}

int TqStFeatureData::getFeatureDirection(ZcGeVector2d& direction, unsigned int number) const {
    // Once the callback by location is set its answer is final, even a 0; the general direction is
    // not tried after it.
    if (m_directionOnLocationFunc) return m_directionOnLocationFunc(direction, number);
    return m_directionFunc ? m_directionFunc(direction) : 0;
}

bool TqStFeatureData::isGraphReversed() const {
    if (!m_isGraphReversedFunc) return false;
    bool reversed = false;
    // The return code is not used: a callback that writes nothing leaves the false set above.
    m_isGraphReversedFunc(reversed);
    return reversed;
}

bool TqStFeatureData::isMultiType() const {
    return !m_subData.empty();
}

int TqStFeatureData::multiTypeCount() const {
    return static_cast<int>(m_subData.size());
}

TqStFeatureData* TqStFeatureData::multiTypeAt(int index) const {
    return m_subData[index];
}

// The answer is -1 without sub types, without a callback, or when the callback writes nothing. The
// index is returned as given, without the range check getValue() makes, so compare it with
// multiTypeCount() before calling multiTypeAt().
int TqStFeatureData::multiTypeCurrentTypeIndex() const {
    if (m_subData.empty() || !m_multiTypeIndexFunc) return -1;
    int index = -1;
    m_multiTypeIndexFunc(index);
    return index;
}

// Tells only that the module can name its object, which both kinds of data need; the drawing is
// not searched.
bool TqStFeatureData::isSemanticDataExist() const {
    return m_dataObjectInfoFunc != nullptr;
}

bool TqStFeatureData::isObjectDataExist() const {
    return m_dataObjectInfoFunc != nullptr;
}

// The callback is tested but not called, so the numbers come from the drawing and do not depend on
// the object being drawn.
int TqStFeatureData::getUsedSemanticNumberArray(ZcArray<int>& numbers) const {
    if (!m_dataObjectInfoFunc) return 0;
    TqStSemanticDataManager::instance()->getAllPropertyNumberArray(numbers, tqdbGetDb());
    return 1;
}

int TqStFeatureData::getUsedPropertySetArray(ZcArray<ZcDbObjectId>& ids) const {
    if (!m_dataObjectInfoFunc) return 0;
    TqStObjectDataManager::instance()->getAllPropertySetArray(ids, tqdbGetDb());
    return 1;
}

void TqStFeatureData::setDraggedParams(int dragged, ZcGeVector2d offset) {
    m_dragged = dragged;
    m_draggedOffset = offset;
}

void TqStFeatureData::setExpressionStorage(TqDbExpressionStorage* storage, bool loadValues) {
    // Setting the same storage again must not delete it, since it is used right below.
    if (storage != m_expressionStorage) delete m_expressionStorage;
    m_expressionStorage = storage;
    if (!storage) return;
    // The pointer is handed over now; a value callback set later does not reach this storage.
    storage->setExpressionGetValueFunc(m_valueFunc);
    ZcDbDatabase* db = tqdbGetDb();
    TqStSemanticDataManager* semantic = TqStSemanticDataManager::instance();
    if (db && !semantic->semanticDataRoot(db).isNull()) {
        appendFeatureNumericNames(semantic->semanticDataRegistry(db),
                                  storage->m_semanticPropertyNames);
        if (m_dataObjectInfoFunc) {
            ZcDbObjectIdArray& sets = storage->arrayObjectDataPropertySetId();
            ZcArray<ZcDbObjectId> all;
            TqStObjectDataManager::instance()->getAllPropertySetArray(all, db);
            for (int i = 0; i < all.length(); ++i) sets.append(all[i]);
            // Runs over the storage's own list, so sets it already held are covered together with
            // those just appended.
            for (int i = 0; i < sets.length(); ++i)
                appendFeatureNumericNames(sets[i], storage->m_objectDataPropertyNames);
        }
        storage->setExpressionGetDataObjectInfoFunc(m_dataObjectInfoFunc);
    }
    if (loadValues) loadExpressionValues();
}

Zcad::ErrorStatus TqStFeatureData::expressionStorageAttach(const ZcDbObjectId& storageId) {
    if (storageId.isNull()) return Zcad::eOk;
    TqDbExpressionStorage* stored = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(stored, storageId, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    // A private copy is attached, so the stored object can be closed at once and the copy deleted
    // later without touching the drawing.
    TqDbExpressionStorage* copy = new TqDbExpressionStorage(*stored);
    stored->close();
    setExpressionStorage(copy, true);
    return Zcad::eOk;
}

void TqStFeatureData::loadExpressionValues() {
    if (!m_expressionStorage) return;
    for (int i = 0; i < m_expressionStorage->count(); ++i) {
        const TqRsExpression* e = m_expressionStorage->at(i);
        // valueFormat() hands over a value that this loop must either keep through valueAppend()
        // or delete.
        TqStValue* format = e->valueFormat();
        if (!format) continue;
        // The name is already taken, by the module or by an earlier load, so calling this again
        // adds no duplicates.
        if (valueAt(format->name())) {
            delete format;
            continue;
        }
        valueAppend(format, 1, 1, e->isBooleanResult());
    }
}

// Deletes what is owned and empties the lists but leaves the callbacks, so the object can be
// filled again without setting them.
void TqStFeatureData::removeAll() {
    for (TqStValue* v : m_values) delete v;
    m_values.clear();
    m_valueKinds.clear();
    m_valueEditorFlags.clear();
    m_locationCaptions.clear();
    m_locationNumbers.clear();
    m_locationInsertion.clear();
    delete m_expressionStorage;
    m_expressionStorage = nullptr;
    for (TqStFeatureData* sub : m_subData) delete sub;
    m_subData.clear();
}

void TqStFeatureData::clearData() {
    removeAll();
    m_locationFunc = nullptr;
    m_valueFunc = nullptr;
    m_stationDataFunc = nullptr;
    m_directionFunc = nullptr;
    m_directionOnLocationFunc = nullptr;
    m_isGraphReversedFunc = nullptr;
    m_multiTypeIndexFunc = nullptr;
    m_dataObjectInfoFunc = nullptr;
    // The reference is static, so clearing one instance puts it back to world for the others too.
    g_eCoordinateReference = TqSt::kCoordinateReferenceWorld;
    g_strCoordinateUCSName.Empty();
}

void TqStFeatureData::coordinateReferenceInit(const TqSt::CoordinateReferenceType& type,
                                              const CString& ucsName) {
    g_eCoordinateReference = type;
    g_strCoordinateUCSName = ucsName;
    // Stays the identity for world coordinates, and also when the named UCS is not found, so that
    // points then pass through unchanged.
    ZcGeMatrix3d m;
    if (type == TqSt::kCoordinateReferenceCurrentUCS) {
        if (!zcdbUcsMatrix(m, tqdbGetDb())) m.setToIdentity();
    } else if (type == TqSt::kCoordinateReferenceNamedUCS) {
        ZcDbDatabase* db = tqdbGetDb();
        ZcDbUCSTable* table = nullptr;
        if (db && db->getUCSTable(table, ZcDb::kForRead) == Zcad::eOk) {
            ZcDbUCSTableRecord* record = nullptr;
            if (table->getAt(ucsName.GetString(), record, ZcDb::kForRead) == Zcad::eOk) {
                const ZcGeVector3d x = record->xAxis();
                const ZcGeVector3d y = record->yAxis();
                const ZcGeVector3d z = featurePlanAngle(y) > featurePlanAngle(x)
                                           ? ZcGeVector3d(0, 0, 1)
                                           : ZcGeVector3d(0, 0, -1);
                m.setCoordSystem(record->origin(), x, y, z);
                record->close();
            }
            table->close();
        }
    }
    // m takes UCS coordinates to world ones, but the points to translate arrive in world
    // coordinates, hence the inverse.
    g_matrixUCS = m.inverse();
}

void TqStFeatureData::coordinateReferenceClear() {
    g_eCoordinateReference = TqSt::kCoordinateReferenceWorld;
    g_strCoordinateUCSName.Empty();
}

TqSt::CoordinateReferenceType TqStFeatureData::coordinateReference() {
    return g_eCoordinateReference;
}

CString TqStFeatureData::coordinateUCSName() {
    return g_strCoordinateUCSName;
}

// The point is taken at height 0 and the resulting height is dropped. With a UCS origin at (100,
// 50) and axes parallel to the world's, (130, 70) becomes (30, 20).
ZcGePoint2d TqStFeatureData::coordinateTranslate(const ZcGePoint2d& point) {
    const ZcGePoint3d p = g_matrixUCS * ZcGePoint3d(point.x, point.y, 0.0);
    return ZcGePoint2d(p.x, p.y);
}
