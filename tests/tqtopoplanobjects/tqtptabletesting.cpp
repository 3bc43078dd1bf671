/*
 * Fills a drawing with entities, table styles and tables, then reads the tables back as rows, step
 * by step or as a workbook. A table is added first and given its style afterwards, and its rows
 * are collected through that style. Objects are opened through scoped pointers, so each one is
 * closed again when its helper or block ends.
 */
#include "tqtptabletesting.h"

#include <cwchar>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitysegment.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqtptest {

void GeneralTables::TearDown() {
    // A test stopped inside a build leaves its curve held: closed before the
    // drawing goes.
    TqDbTableDataCurveEntityPointOn::releaseCurrentCurve();
    TqDbTableDataCurveEntitySegment::releaseCurrentCurve();
    // A test may leave shown coordinates in another reference; clearing
    // alone keeps its transformation.
    TqStFeatureData::coordinateReferenceInit(TqSt::kCoordinateReferenceWorld, CString());
    TqStFeatureData::coordinateReferenceClear();
    // The base teardown comes last, since the calls above still use the loaded module and its
    // drawing.
    LoadedTopoPlan::TearDown();
}

ZcDbObjectId GeneralTables::add(ZcDbEntity* entity) {
    return tqtest::addToModelSpace(db(), entity);
}

ZcDbObjectId GeneralTables::addStyle(void (*make)(TqDbTableStyle*)) {
    auto* style = new TqDbTableStyle();
    make(style);
    return tqtest::addObject(db(), style);
}

ZcDbObjectId GeneralTables::addTable(TqDbTableData* table, const ZcDbObjectId& style) {
    const ZcDbObjectId id = add(table);
    ZcDbObjectPointer<TqDbTableData> stored(id, ZcDb::kForWrite);
    EXPECT_EQ(stored.openStatus(), Zcad::eOk);
    // The qualified name calls the base class's setter itself, bypassing any override or hiding
    // name in the table classes.
    if (stored.openStatus() == Zcad::eOk) stored->TqDbStyleEntity::setStyleId(style);
    return id;
}

std::vector<TqDbTableData::Row> GeneralTables::rowsOf(const ZcDbObjectId& table) {
    std::vector<TqDbTableData::Row> rows;
    ZcDbObjectPointer<TqDbTableData> stored(table, ZcDb::kForRead);
    EXPECT_EQ(stored.openStatus(), Zcad::eOk);
    // Either open can fail; the expectation records it and the caller gets an empty list.
    if (stored.openStatus() != Zcad::eOk) return rows;
    ZcDbObjectPointer<TqDbTableStyle> style(stored->styleId(), ZcDb::kForRead);
    EXPECT_EQ(style.openStatus(), Zcad::eOk);
    if (style.openStatus() == Zcad::eOk) stored->collectRows(style.object(), rows);
    return rows;
}

ZcDbObjectId GeneralTables::addPolyline(std::initializer_list<ZcGePoint2d> points, bool closed) {
    auto* polyline = new ZcDbPolyline();
    unsigned int i = 0;
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setClosed(closed);
    return add(polyline);
}

bool TableSteps::start(const TqDbTableData& table) {
    // A protected member may be named through the derived class, yet the resulting pointer has the
    // base class's type. It can therefore be applied to any table, with no cast and no TableSteps
    // object. The other steps below are reached in the same way.
    return (table.*(&TableSteps::startCreateTable))(nullptr);
}

int TableSteps::items(const TqDbTableData& table) {
    return (table.*(&TableSteps::itemCount))();
}

void TableSteps::connect(const TqDbTableData& table, TqDbTableStyle* style) {
    (table.*(&TableSteps::connectToTableStyle))(style);
}

void TableSteps::finish(const TqDbTableData& table) {
    (table.*(&TableSteps::finishCreateTable))(nullptr);
}

std::wstring variantText(const COleVariant& value) {
    wchar_t text[64] = L"";
    switch (value.vt) {
        case VT_BSTR:
            // A null BSTR stands for an empty string, and std::wstring must not be built from a
            // null pointer.
            return value.bstrVal ? std::wstring(value.bstrVal) : std::wstring();
        case VT_R8:
            // Six decimals are always written, so 65 becomes 65.000000 and expected texts must
            // include the zeros.
            std::swprintf(text, 64, L"%.6f", value.dblVal);
            return text;
        case VT_I4:
        case VT_INT:
            return std::to_wstring(value.lVal);
        case VT_I8:
            return std::to_wstring(value.llVal);
        default:
            return std::wstring();
    }
}

void exportTable(const ZcDbObjectId& table, const wchar_t* file) {
    TqUtExcelDocument document;
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
    {
        // The block closes the table before the workbook is saved.
        ZcDbObjectPointer<TqDbTableData> stored(table, ZcDb::kForRead);
        ASSERT_EQ(stored.openStatus(), Zcad::eOk);
        EXPECT_TRUE(stored->createExcelSheet(document));
    }
    EXPECT_EQ(document.save(file, 1), 1);
    document.quit();
}

}  // namespace tqtptest
