// The values a sample line's name template is given: those of a line, or of
// an alignment with a station and a number, and none without either.
#include <gtest/gtest.h>

#include "com/colevariant.h"
#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using SampleLineNames = sctest::AlignmentSections;

// Asks the class's value function directly. It answers 1 when it has set the value and 0 when it
// has none, so the value may be read only after a 1.
int nameValue(const wchar_t* name, COleVariant& value) {
    return TqDbSampleLine::layout_FeatureGetValueName(name, value, nullptr);
}

TEST_F(SampleLineNames, TheValuesAreThoseOfTheLineOrOfTheAlignmentGiven) {
    const ZcDbObjectId id = addLine(20, [](TqDbSampleLine& l) { l.setSampleLineNumber(7); });
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
    // The expected texts are made by the alignment's own station formatting, so the test does not
    // depend on how a station is written.
    const CString at20 = tqdbStationToString(20, alignment.object(), 0, nullptr);
    const CString at35 = tqdbStationToString(35, alignment.object(), 0, nullptr);
    // If both stations gave the same text, the checks below could not tell the line's station from
    // the one passed in.
    ASSERT_NE(at20, at35);
    alignment.close();

    COleVariant value;
    {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        // Everything is taken from the line: its alignment's name, its station 20 and its number
        // 7. The data is held by the class, so it stays in force until it is cleared.
        TqDbSampleLine::fillSampleLineNameData(line.object());
        ASSERT_EQ(nameValue(L"Название трассы", value), 1);
        EXPECT_EQ(CString(value.bstrVal), CString(L"Ось 1"));
        ASSERT_EQ(nameValue(L"Пикет линии сечения", value), 1);
        EXPECT_EQ(CString(value.bstrVal), at20);
        ASSERT_EQ(nameValue(L"Следующий счетчик", value), 1);
        EXPECT_EQ(value.intVal, 7);
        // Names compare with case; a name of no feature has no value.
        EXPECT_EQ(nameValue(L"пикет линии сечения", value), 0);
        EXPECT_EQ(nameValue(L"Название линии сечения", value), 0);
        TqDbSampleLine::clearSampleLineNameData();
    }
    // Cleared data gives no value at all, not the last one.
    EXPECT_EQ(nameValue(L"Название трассы", value), 0);

    alignment.open(alignmentId, ZcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
    // This form needs no line: the station and the number are given by the caller, next to an open
    // alignment.
    TqDbSampleLine::fillSampleLineNameData(alignment.object(), 35, 4);
    ASSERT_EQ(nameValue(L"Название трассы", value), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Ось 1"));
    ASSERT_EQ(nameValue(L"Пикет линии сечения", value), 1);
    EXPECT_EQ(CString(value.bstrVal), at35);
    ASSERT_EQ(nameValue(L"Следующий счетчик", value), 1);
    EXPECT_EQ(value.intVal, 4);
    TqDbSampleLine::clearSampleLineNameData();
    EXPECT_EQ(nameValue(L"Следующий счетчик", value), 0);
}

TEST_F(SampleLineNames, ALineWithoutItsAlignmentGivesNoValue) {
    // The line gets a station but no container, so there is no way from it to an alignment. Once
    // in model space it belongs to the database and is not deleted here.
    auto* loose = new TqDbSampleLine();
    loose->setStation(30);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), loose);
    ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    TqDbSampleLine::fillSampleLineNameData(line.object());
    COleVariant value;
    EXPECT_EQ(nameValue(L"Название трассы", value), 0);
    // The number is refused too, although it does not depend on the alignment: a failed fill
    // leaves no partial data.
    EXPECT_EQ(nameValue(L"Следующий счетчик", value), 0);
    TqDbSampleLine::clearSampleLineNameData();
}

TEST_F(SampleLineNames, TheTemplatesFeatureDataAsksTheValueFunction) {
    TqStFeatureData data;
    TqDbSampleLine::connectToSampleLineNameData(data);
    ASSERT_EQ(data.valueCount(), 3);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
    TqDbSampleLine::fillSampleLineNameData(alignment.object(), 35, 9);
    // Two separate variants, so that the answer by way of the feature data can't be mistaken for
    // the one from the function itself.
    COleVariant fromData;
    COleVariant fromFunction;
    // The feature data holds no number of its own. It asks the same function, and so it sees the 9
    // filled in after it was connected.
    ASSERT_EQ(data.getValue(L"Следующий счетчик", fromData, nullptr), 1);
    ASSERT_EQ(nameValue(L"Следующий счетчик", fromFunction), 1);
    EXPECT_EQ(fromData.intVal, 9);
    EXPECT_EQ(fromFunction.intVal, 9);
    TqDbSampleLine::clearSampleLineNameData();
    data.removeAll();
}

}  // namespace
