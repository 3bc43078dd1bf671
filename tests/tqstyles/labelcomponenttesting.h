/*
 * Puts a label layout into a known drawing and answers the questions it asks about the labelled
 * object. The layout's feature data holds plain function pointers, so the answers come from one
 * shared static record that a test fills and the callbacks read. Set-up opens a document, makes
 * its database the working one, resets the record and only then hands the callbacks to the layout.
 * Tests place components through the fixture's layout, and tear-down drops the style before the
 * drawing.
 */
#pragma once
// The drawing of the line, block and leader component tests: a document
// made current, a label style whose layout takes the components, and a
// labelled object whose locations, directions, station data and reversed
// graph each test sets.
#include <map>
#include <memory>
#include <string>

#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabeldraggedstate.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed/zeducs.h"

namespace labelcomponenttest {

// What the labelled object answers.
struct LabelledObject {
    // Numbers and names missing from these maps are not errors. A missing location or station
    // value is answered as not found, and a missing direction as the X axis.
    std::map<unsigned int, ZcGePoint2d> locations;
    std::map<unsigned int, ZcGeVector2d> directions;
    std::map<std::wstring, COleVariant> doubles;
    std::map<std::wstring, COleVariant> integers;
    bool reversed = false;
    int locationCalls = 0;
};

// Being a local static of an inline function, the record is one object for all source files that
// include this header.
inline LabelledObject& labelled() {
    static LabelledObject object;
    return object;
}

inline int labelledLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    // Counted before the lookup, so a call for an unknown number counts too. On such a call the
    // point is left as it was.
    ++labelled().locationCalls;
    auto it = labelled().locations.find(number);
    if (it == labelled().locations.end()) return 0;
    point = it->second;
    return 1;
}

inline int labelledDirection(ZcGeVector2d& direction, unsigned int number) {
    auto it = labelled().directions.find(number);
    // A direction is always answered with 1, even for numbers that have a location but no entry
    // here.
    direction = it == labelled().directions.end() ? ZcGeVector2d(1, 0) : it->second;
    return 1;
}

inline int labelledStationData(const CString& name, TqSt::ValueType type, COleVariant& value) {
    // Only the double type looks in the doubles; every other value type is looked up among the
    // integers.
    auto& values = type == TqSt::kValueDouble ? labelled().doubles : labelled().integers;
    auto it = values.find(name.GetString());
    if (it == values.end()) return 0;
    value = it->second;
    return 1;
}

inline int labelledReversed(bool& reversed) {
    reversed = labelled().reversed;
    return 1;
}

struct LabelComponents : tqstylestest::Drawing {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
    std::unique_ptr<TqDbLabelStyle> style;
    // This pointer and data lead into the style, which owns both, so they are of no use once the
    // style is reset.
    TqRsLabelLayout* layout = nullptr;
    TqStFeatureData* data = nullptr;

    void SetUp() override {
        // A failed assert leaves SetUp at once, so the lines below can rely on doc.
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
        // The static record outlives each test, so it is emptied here; otherwise the locations and
        // the call count of the last test would carry over.
        labelled() = LabelledObject();
        // Locations 0 and 1 at (100, 50) along X; location 2 elsewhere.
        labelled().locations[0] = ZcGePoint2d(100, 50);
        labelled().locations[1] = ZcGePoint2d(100, 50);
        labelled().locations[2] = ZcGePoint2d(80, 60);
        style = std::make_unique<TqDbLabelStyle>();
        layout = &style->layout();
        // With scaling off, sizes stay in plain drawing units until a test calls useOutputScale.
        layout->useScale() = false;
        data = &layout->featureData();
        data->locationAppend(L"Точка", 1, true);
        data->locationAppend(L"Выноска", 2, false);
        data->setFeatureGetLocationFunc(&labelledLocation);
        data->setFeatureGetDirectionOnLocationFunc(&labelledDirection);
        data->setFeatureGetStationDataFunc(&labelledStationData);
        data->setFeatureGetIsGraphReversedFunc(&labelledReversed);
    }
    void TearDown() override {
        // The style goes while its drawing is still open, and the former working database returns
        // before the documents are closed, so the host is not left pointing at a closed one.
        style.reset();
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        zcDocManager->closeAll();
    }
    ZcDbDatabase* working() { return doc->database(); }
    void useOutputScale(double scale) {
        // Setting the number alone would not be enough, since SetUp turned the layout's scaling
        // off.
        tqobSettingsDrawing(working())->setOutputScale(scale);
        layout->useScale() = true;
    }
    void setComposed(bool composed) { style->draggedState().textDrawAsComposed() = composed; }

    // A block definition of the working drawing: a closed outline of the
    // rectangle from (x0, y0) to (x1, y1) about its base point (0, 0).
    ZcDbObjectId addBlock(const wchar_t* name, double x0, double y0, double x1, double y1) {
        auto* record = new ZcDbBlockTableRecord();
        record->setName(name);
        ZcDbBlockTable* table = nullptr;
        EXPECT_EQ(working()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId id;
        // From here the table owns the record, so it is closed at the end and not deleted. The
        // same holds for each line once it is appended.
        EXPECT_EQ(table->add(id, record), Zcad::eOk);
        table->close();
        const ZcGePoint3d corners[4] = {ZcGePoint3d(x0, y0, 0), ZcGePoint3d(x1, y0, 0),
                                        ZcGePoint3d(x1, y1, 0), ZcGePoint3d(x0, y1, 0)};
        for (int i = 0; i < 4; ++i) {
            // The remainder closes the outline: for i = 3 the side runs from corner 3 back to
            // corner 0.
            auto* side = new ZcDbLine(corners[i], corners[(i + 1) % 4]);
            record->appendZcDbEntity(side);
            side->close();
        }
        record->close();
        return id;
    }

    // A layer of the working drawing, erased (it can no longer be opened).
    ZcDbObjectId addErasedLayer(const wchar_t* name) {
        auto* record = new ZcDbLayerTableRecord();
        record->setName(name);
        ZcDbLayerTable* table = nullptr;
        EXPECT_EQ(working()->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Zcad::eOk);
        table->close();
        // Erasing needs the record still open for writing, so it comes before the close. The id is
        // returned all the same, for tests of a layer that cannot be opened.
        EXPECT_EQ(record->erase(), Zcad::eOk);
        record->close();
        return id;
    }

    // The entity for which the components draw: a line of the working drawing's defaults.
    std::unique_ptr<ZcDbLine> drawnEntity() {
        // The line is never added to the database, so the caller owns it through the pointer.
        auto line = std::make_unique<ZcDbLine>(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
        line->setDatabaseDefaults(working());
        return line;
    }
};

inline void expectPointNear(const ZcGePoint2d& actual, const ZcGePoint2d& expected,
                            const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

}  // namespace labelcomponenttest
