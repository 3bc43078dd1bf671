// Feature data: values and locations, the order in which a named value is
// resolved (callback, expressions, attached data, sub feature data), what
// removeAll and clearData keep, and the class-wide coordinate reference.
#include "tqstyles/tqstfeaturedata.h"

#include <memory>

#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstylestesting.h"

namespace {

using tqstylestest::Drawing;

// The callbacks are plain functions with no object behind them, so what they saw is kept in
// globals. SetUp resets both, otherwise a count from one test would carry into the next.
int g_featureCalls = 0;
CString g_featureLastName;

// Counts each call, refused ones included, so a count of zero proves that the name was never
// offered to this callback at all. It knows only L, and for any other name leaves the value
// untouched.
int featureMainValue(const CString& name, COleVariant& value, const TqStValue*) {
    ++g_featureCalls;
    g_featureLastName = name;
    if (name == CString(L"L")) {
        value = COleVariant(5.0);
        return 1;
    }
    return 0;
}
int featureFirstSubValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name != CString(L"K")) return 0;
    value = COleVariant(1.0);
    return 1;
}
// Returns 7 instead of 1 so that a test can tell the callback's own return code from a plain yes
// made up by getValue.
int featureSecondSubValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name != CString(L"K")) return 0;
    value = COleVariant(2.0);
    return 7;
}
int featureIndexOne(int& index) {
    index = 1;
    return 1;
}
// Reports success without writing the index, which exposes the value the caller put there
// beforehand.
int featureIndexUntouched(int&) {
    return 1;
}
// Reports that there is no object to read attached data from.
int featureNoObject(ZcDbObjectId&) {
    return 0;
}

// The tests hand the result straight to valueAppend and never delete it themselves.
TqStValue* featureValue(const wchar_t* name, int type = TqSt::kValueDouble) {
    return tqstDefaultValue(type, name);
}

struct FeatureData : Drawing {
    void SetUp() override {
        g_featureCalls = 0;
        g_featureLastName.Empty();
    }
    void TearDown() override {
        // The coordinate reference is static, shared by all feature data, so a test that changes
        // it must not pass it on to the next one.
        TqStFeatureData::coordinateReferenceInit(TqSt::kCoordinateReferenceWorld, L"");
    }
};

// The value callback is the gate for the whole lookup. Without it even the stored expression E is
// not evaluated and v keeps 9.0. With it, "_e" finds E through the leading underscore and without
// regard to case, and 2+2 gives 4.0.
TEST_F(FeatureData, WithoutAValueCallbackNothingAnswersNotEvenAnExpression) {
    TqStFeatureData data;
    auto* storage = new TqDbExpressionStorage();
    storage->append(L"E")->setExpression(L"2+2");
    data.setExpressionStorage(storage, false);
    COleVariant v(9.0);
    EXPECT_EQ(data.getValue(L"_E", v, nullptr), 0);
    EXPECT_EQ(v.dblVal, 9.0);
    data.setFeatureGetValueFunc(&featureMainValue);
    EXPECT_EQ(data.getValue(L"_e", v, nullptr), 1);
    EXPECT_EQ(v.dblVal, 4.0);
    EXPECT_EQ(g_featureCalls, 0) << "the expression answered first";
    EXPECT_EQ(data.getValue(L"L", v, nullptr), 1);
    EXPECT_EQ(v.dblVal, 5.0);
}

// The index callback is set, so sub data is available while the names are tried. The zero call
// count at the end is what shows that names with SD: or OD: stop before the main callback.
TEST_F(FeatureData, AttachedDataNamesNeverReachTheCallbackOrTheSubData) {
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&featureMainValue);
    auto* sub = new TqStFeatureData();
    sub->setFeatureGetValueFunc(&featureFirstSubValue);
    data.multiTypeAppend(sub);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&featureIndexUntouched);
    // The names cover a plain prefix, a full set and field, a set with no field, and a prefix that
    // is not at the start. Each is tried without an object callback and with one that finds no
    // object. Both ways return 0 and must leave the 3.0 alone.
    for (const wchar_t* name : {L"SD:Глубина", L"OD:Набор:Поле", L"OD:Набор", L"xSD:K"}) {
        COleVariant v(3.0);
        EXPECT_EQ(data.getValue(name, v, nullptr), 0);
        data.setFeatureGetDataObjectInfoFunc(&featureNoObject);
        EXPECT_EQ(data.getValue(name, v, nullptr), 0);
        data.setFeatureGetDataObjectInfoFunc(nullptr);
        EXPECT_EQ(v.dblVal, 3.0);
    }
    EXPECT_EQ(g_featureCalls, 0);
}

// The main callback refuses K, so the lookup falls through to the sub data picked by the index
// callback. Having sub data is not enough: with no index callback the answer is still 0.
TEST_F(FeatureData, SubFeatureDataChosenByIndexAnswerFromTheirOwnCallbacks) {
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&featureMainValue);
    auto* first = new TqStFeatureData();
    first->setFeatureGetValueFunc(&featureFirstSubValue);
    auto* second = new TqStFeatureData();
    second->setFeatureGetValueFunc(&featureSecondSubValue);
    data.multiTypeAppend(first);
    data.multiTypeAppend(second);
    COleVariant v;
    EXPECT_EQ(data.getValue(L"K", v, nullptr), 0) << "no index callback";
    data.setFeatureGetMultiTypeFeatureIndexFunc(&featureIndexOne);
    // Index 1 picks the second sub data, and both its value 2.0 and its return code 7 come through
    // unchanged.
    EXPECT_EQ(data.getValue(L"K", v, nullptr), 7);
    EXPECT_EQ(v.dblVal, 2.0);
    EXPECT_EQ(data.multiTypeCurrentTypeIndex(), 1);
    // The two callers start from different values when the callback leaves the index alone:
    // multiTypeCurrentTypeIndex reports -1, while getValue goes on with 0 and so reaches the first
    // sub data.
    data.setFeatureGetMultiTypeFeatureIndexFunc(&featureIndexUntouched);
    EXPECT_EQ(data.multiTypeCurrentTypeIndex(), -1);
    EXPECT_EQ(data.getValue(L"K", v, nullptr), 1) << "index 0 stays: the first answers";

    // Copying clones the sub data instead of sharing the pointers, and takes the callbacks along,
    // which is why the copy can resolve K by itself.
    TqStFeatureData copy(data);
    EXPECT_EQ(copy.multiTypeCount(), 2);
    EXPECT_NE(copy.multiTypeAt(1), second);
    EXPECT_EQ(copy.getValue(L"K", v, nullptr), 1);
}

// The three flags of valueAppend are, in order, use in the editor, is an expression, and the
// expression is boolean. Lookup by name respects case and returns the first match, so "Station"
// gives index 0 although index 2 has the same name, and "STATION" gives null.
TEST_F(FeatureData, ValuesAndLocations) {
    TqStFeatureData data;
    data.valueAppend(featureValue(L"Station"), 1, 0, 0);
    data.valueAppend(featureValue(L"station"), 0, 1, 0);
    data.valueAppend(featureValue(L"Station"), 0, 1, 1);
    EXPECT_EQ(data.valueAt(CString(L"Station")), data.valueAt(0));
    EXPECT_EQ(data.valueAt(CString(L"station")), data.valueAt(1));
    EXPECT_EQ(data.valueAt(CString(L"STATION")), nullptr);
    EXPECT_EQ(data.valueIsExpression(CString(L"Station")), 0);
    EXPECT_EQ(data.valueIsExpression(2), 1);
    EXPECT_EQ(data.valueExpressionIsBoolean(2), 1);
    EXPECT_EQ(data.valueExpressionIsBoolean(1), 0);
    EXPECT_EQ(data.valueUseInEditor(0), 1);

    // All bits set means that no insertion location exists. An entry added with false does not
    // count as one, and of several added with true the first wins, here 20 and not 30.
    EXPECT_EQ(data.locationIsertion(), 0xFFFFFFFFu);
    data.locationAppend(L"Начало", 10, false);
    EXPECT_EQ(data.locationIsertion(), 0xFFFFFFFFu);
    data.locationAppend(L"Середина", 20, true);
    data.locationAppend(L"Конец", 30, true);
    EXPECT_EQ(data.locationIsertion(), 20u);
    EXPECT_EQ(data.locationCaption(2), CString(L"Конец"));
}

// Of the two stored expressions only the area is offered: 1>0 yields a boolean and is skipped. The
// explicit load after setExpressionStorage must leave one value, not a duplicate.
TEST_F(FeatureData, ExpressionValuesLoadOnceAndBooleanOnesAreNotOffered) {
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&featureMainValue);
    auto* storage = new TqDbExpressionStorage();
    storage->append(L"Площадь")->setExpression(L"2*3");
    storage->at(0)->setType(TqSt::kValueArea);
    storage->append(L"Флаг")->setExpression(L"1>0");
    data.setExpressionStorage(storage, true);
    data.loadExpressionValues();
    ASSERT_EQ(data.valueCount(), 1);
    // The value's name is the expression's name with the underscore that getValue expects, and its
    // type is taken from the stored expression.
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"_Площадь"));
    EXPECT_EQ(data.valueAt(0)->valueType(), TqSt::kValueArea);
    EXPECT_EQ(data.valueIsExpression(0), 1);
    // The storage is given the feature's value callback as well.
    EXPECT_EQ(storage->expressionGetValueFunc(), &featureMainValue);
}

TEST_F(FeatureData, ClearDataDropsCallbacksAndTheReferenceRemoveAllKeepsThem) {
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&featureMainValue);
    data.valueAppend(featureValue(L"A"), 1, 0, 0);
    data.locationAppend(L"Точка", 1, true);
    data.setRotation(0.5);
    TqStFeatureData::coordinateReferenceInit(TqSt::kCoordinateReferenceNamedUCS, L"Нет");
    // Only the lists are emptied here. The value callback still answers L and the shared reference
    // stays as set.
    data.removeAll();
    EXPECT_EQ(data.valueCount(), 0);
    EXPECT_EQ(data.locationCount(), 0);
    COleVariant v;
    EXPECT_EQ(data.getValue(L"L", v, nullptr), 1);
    EXPECT_EQ(TqStFeatureData::coordinateReference(), TqSt::kCoordinateReferenceNamedUCS);
    // Although called on one object, this also resets the reference shared by all of them. The
    // rotation set earlier survives even this call.
    data.clearData();
    EXPECT_EQ(data.getValue(L"L", v, nullptr), 0);
    EXPECT_EQ(TqStFeatureData::coordinateReference(), TqSt::kCoordinateReferenceWorld);
    EXPECT_TRUE(TqStFeatureData::coordinateUCSName().IsEmpty());
    EXPECT_EQ(data.rotation(), 0.5);
}

TEST_F(FeatureData, AnUnknownNamedUcsKeepsTheIdentity) {
    TqStFeatureData::coordinateReferenceInit(TqSt::kCoordinateReferenceNamedUCS, L"X");
    // A name that resolves to no UCS leaves points as they are, so (3, 4) comes back unchanged,
    // yet the name itself is still kept and reported.
    const ZcGePoint2d p = TqStFeatureData::coordinateTranslate(ZcGePoint2d(3, 4));
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 4.0);
    EXPECT_EQ(TqStFeatureData::coordinateUCSName(), CString(L"X"));
}

TEST_F(FeatureData, AStorageThatCannotBeOpenedIsNotAttached) {
    auto* stored = new TqDbExpressionStorage();
    stored->append(L"E")->setExpression(L"1");
    const ZcDbObjectId id = add(stored);
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&featureMainValue);
    // Attaching by id also loads the storage's expressions, so one value appears without a
    // separate load call.
    EXPECT_EQ(data.expressionStorageAttach(id), Zcad::eOk);
    ASSERT_NE(data.expressionStorage(), nullptr);
    EXPECT_EQ(data.valueCount(), 1);
    data.removeAll();
    {
        // The object has to be closed again before the next attach, so that the refusal is due to
        // the erasure and not to an object still open for write.
        TqDbExpressionStorage* open = nullptr;
        ASSERT_EQ(zcdbOpenObject(open, id, ZcDb::kForWrite), Zcad::eOk);
        open->erase();
        open->close();
    }
    EXPECT_NE(data.expressionStorageAttach(id), Zcad::eOk);
    EXPECT_EQ(data.expressionStorage(), nullptr);
}

// Four values yield one property at first: the string is held back, the expression "_Выр" is not a
// data name, and "ДЛИНА" repeats "Длина" because case is ignored here, unlike in valueAt. Running
// it again adds nothing, and passing true later appends only the string.
TEST_F(FeatureData, StorageListsTheDataNamesOnceAndTextOnlyWhenAsked) {
    TqStFeatureData data;
    data.setFeatureGetValueFunc(&featureMainValue);
    data.valueAppend(featureValue(L"Длина"), 1, 0, 0);
    data.valueAppend(featureValue(L"Имя", TqSt::kValueString), 1, 0, 0);
    data.valueAppend(featureValue(L"_Выр"), 1, 1, 0);
    data.valueAppend(featureValue(L"ДЛИНА"), 1, 0, 0);
    TqDbExpressionStorage storage;
    storage.initExpressionProperties(data, false);
    storage.initExpressionProperties(data, false);
    EXPECT_EQ(storage.propertyCount(), 1);
    EXPECT_EQ(storage.expressionGetValueFunc(), &featureMainValue);
    storage.initExpressionProperties(data, true);
    EXPECT_EQ(storage.propertyCount(), 2);
    EXPECT_EQ(storage.propertyAt(1), CString(L"Имя"));
}

}  // namespace
