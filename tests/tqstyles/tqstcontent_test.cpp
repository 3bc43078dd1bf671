// Field substitution of label and table texts: each well-formed field that
// the feature data knows becomes the feature's value in the field's format,
// "$" becomes the diameter sign, and everything else stays as written.
#include "tqstyles/tqstcontent.h"

#include <gtest/gtest.h>

#include <memory>

#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstylestesting.h"

namespace {

int g_contentCalls = 0;
// The name of the format handed with a station question (the format is gone after).
CString g_contentStationFormat;

int contentValues(const CString& name, COleVariant& value, const TqStValue* format) {
    ++g_contentCalls;
    g_contentStationFormat = format ? format->name() : CString(L"(none)");
    if (name == CString(L"Length")) {
        value = COleVariant(12.3456);
        return 1;
    }
    if (name == CString(L"D")) {
        value = COleVariant(250.0);
        return 1;
    }
    if (name == CString(L"PK")) {
        value = COleVariant(L"ПК 1+20 (уравнение)");
        return 1;
    }
    if (name == CString(L"PKnum")) {
        value = COleVariant(1234.5);
        return 1;
    }
    return 0;
}

struct Content : tqstylestest::Drawing {
    TqStFeatureData data;
    void SetUp() override {
        g_contentCalls = 0;
        g_contentStationFormat.Empty();
        data.setFeatureGetValueFunc(&contentValues);
        // The feature's own format shows one decimal.
        data.valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"Length", L"<[Length(P1)]>"), 1, 0,
                         0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"D"), 1, 0, 0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"Missing"), 1, 0, 0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueStation, L"PK"), 1, 0, 0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueStation, L"PKnum"), 1, 0, 0);
    }
    CString shown(const wchar_t* text) { return tqstContentToDisplay(CString(text), &data); }
};

TEST_F(Content, AFieldsItemsOverrideTheFeaturesFormat) {
    EXPECT_EQ(shown(L"Length = <[Length(P3)]> m"), CString(L"Length = 12.346 m"));
    EXPECT_EQ(shown(L"<[Length(P0)]>"), CString(L"12"));
}

TEST_F(Content, UnknownNamesAndItemsKeepWhatTheFeatureHas) {
    EXPECT_EQ(shown(L"<[Xyz]>"), CString(L"<[Xyz]>"));
    EXPECT_EQ(shown(L"<[length]>"), CString(L"<[length]>"));
    const CString own = data.valueAt(CString(L"Length"))->valueString(COleVariant(12.3456));
    EXPECT_EQ(own, CString(L"12.3"));
    EXPECT_EQ(shown(L"<[Length(Xq)]>"), own);
    EXPECT_EQ(shown(L"<[Length]>"), own);
}

TEST_F(Content, TheDollarSignIsTheDiameterEverywhere) {
    EXPECT_EQ(shown(L"$ <[D(P0)]>"), CString(L"\u00D8 250"));
    EXPECT_EQ(shown(L"$$"), CString(L"\u00D8\u00D8"));
}

TEST_F(Content, ARejectedCandidateHidesTheFieldInsideIt) {
    EXPECT_EQ(shown(L"<[a<[D]>"), CString(L"<[a<[D]>"));
    EXPECT_EQ(g_contentCalls, 0);
    // After the rejected one the search goes on.
    EXPECT_EQ(shown(L"<[a<[X]> <[D(P0)]>"), CString(L"<[a<[X]> 250"));
    // An unclosed field ends the search.
    EXPECT_EQ(shown(L"<[D(P0) <[D(P0)]>"), CString(L"<[D(P0) <[D(P0)]>"));
}

TEST_F(Content, AFieldWrittenTwiceIsReplacedInBothPlaces) {
    // The second copy is done with the first; it must not take the next
    // field of the same name in its own format.
    EXPECT_EQ(shown(L"<[D(P1)]>/<[D(P1)]> <[D(P0)]>"), CString(L"250.0/250.0 250"));
}

TEST_F(Content, FieldsWithBlanksInsideTheirBracketsAreFilledWhereTheyStand) {
    EXPECT_EQ(shown(L"<[D(P0)]>/<[ D ( P0 ) ]>"), CString(L"250/250"));
    EXPECT_EQ(shown(L"<[ Length ]> <[ Xyz ]>"), CString(L"12.3 <[ Xyz ]>"));
}

TEST_F(Content, AFeatureWithoutAValueLeavesNothing) {
    EXPECT_EQ(shown(L"[<[Missing(P2)]>]"), CString(L"[]"));
}

TEST_F(Content, AStationAnsweringWithATextShowsItAsItIs) {
    EXPECT_EQ(shown(L"<[PK(P2)]>"), CString(L"ПК 1+20 (уравнение)"));
    // The station's format goes with the question; other kinds go without.
    EXPECT_EQ(g_contentStationFormat, CString(L"PK"));
    shown(L"<[D]>");
    EXPECT_EQ(g_contentStationFormat, CString(L"(none)"));
    // A number is formatted by the field's station format.
    std::unique_ptr<TqStValue> expected(data.valueAt(CString(L"PKnum"))->clone());
    ASSERT_TRUE(expected->setFormatString(CString(L"<[PKnum(P1)]>")));
    EXPECT_EQ(shown(L"<[PKnum(P1)]>"), expected->valueString(COleVariant(1234.5)));
}

TEST_F(Content, WithoutFeatureDataNothingChanges) {
    EXPECT_EQ(tqstContentToDisplay(CString(L"a$b <[X]>"), nullptr), CString(L"a$b <[X]>"));
    EXPECT_EQ(tqstContentToDisplay(CString(L"a$b <[D]>"), nullptr), CString(L"a$b <[D]>"));
}

}  // namespace
