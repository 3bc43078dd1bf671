// PROFILESHEET draws the user's profiles as they stand: each profile files
// the same after the sheets were drawn as before, but for the sheets' views
// it is now drawn in (and their display records); its label set, its PVIs
// and the rest stay the user's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/hostsession.h"
#include "support/recordtesting.h"
#include "support/sheetstesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

struct HostRoadSheetDesign : dozuvtest::HostSheetsTest {};

// The entities of model space of the class, in order.
std::vector<ZcDbObjectId> entitiesOf(ZcDbDatabase* db, const wchar_t* cls) {
    std::vector<ZcDbObjectId> found;
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return found;
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) continue;
        if (std::wstring(entity->isA()->name()) == cls) found.push_back(id);
        entity->close();
    }
    return found;
}

tqtest::Record recordOfId(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return {};
    const tqtest::Record record = tqtest::recordOf(*object);
    object->close();
    return record;
}

// The long road (one sheet) and the user's long road (three sheets), each
// with a design and a ground profile. A profile lists the views it is drawn
// in; erasing the sheets' views takes them off its list again, and leaves
// it filed as it was before the sheets.
TEST_F(HostRoadSheetDesign, DrawingTheSheetsLeavesEveryProfileAsItWas) {
    struct Case {
        const char* name;
        std::string road, sheet;
        std::size_t sheets;
    };
    const Case cases[] = {
        {"long road", dozuvtest::sheetsRoad(), "PROFILESHEET Дорога 0,-300 one.svg one.png\n", 1},
        {"user's road", dozuvtest::userRoad(), "PROFILESHEET Дорога 0,-600 three.svg three.png\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dozuv::HostSession session(out);
        std::istringstream road(c.road);
        ASSERT_EQ(session.runScript(road), 0) << dozuv::toUtf8(session.transcript());
        ZcApDocument* doc = zcDocManager->curDocument();
        ASSERT_NE(doc, nullptr);
        ZcDbDatabase* db = doc->database();
        const std::vector<ZcDbObjectId> profiles = entitiesOf(db, L"TqDbProfile");
        ASSERT_EQ(profiles.size(), 2u) << "a design and a ground";
        const std::vector<ZcDbObjectId> views = entitiesOf(db, L"TqDbProfileView");
        std::vector<tqtest::Record> before;
        for (const ZcDbObjectId& id : profiles) before.push_back(recordOfId(id));

        std::istringstream sheet(c.sheet);
        ASSERT_EQ(session.runScript(sheet), 0) << dozuv::toUtf8(session.transcript());
        ASSERT_EQ(zcDocManager->curDocument(), doc);
        std::vector<ZcDbObjectId> sheets;
        for (const ZcDbObjectId& id : entitiesOf(db, L"TqDbProfileView"))
            if (std::find(views.begin(), views.end(), id) == views.end()) sheets.push_back(id);
        ASSERT_EQ(sheets.size(), c.sheets);
        for (std::size_t i = 0; i < profiles.size(); ++i)
            EXPECT_NE(recordOfId(profiles[i]), before[i]) << "drawn in the sheets' views";
        for (const ZcDbObjectId& id : sheets) {
            ZcDbEntity* view = nullptr;
            ASSERT_EQ(zcdbOpenObject(view, id, ZcDb::kForWrite), Zcad::eOk);
            EXPECT_EQ(view->erase(), Zcad::eOk);
            view->close();
        }
        for (std::size_t i = 0; i < profiles.size(); ++i)
            EXPECT_SAME_RECORD(before[i], recordOfId(profiles[i]));
    }
}

// The objects outside model space, live, by class.
std::map<std::wstring, int> objectsBesideModelSpace(ZcDbDatabase* db) {
    std::map<std::wstring, int> found;
    for (const ZcDbObjectId& id : db->objectIds()) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) continue;
        if (object->ownerId() != db->modelSpaceId()) ++found[object->isA()->name()];
        object->close();
    }
    return found;
}

// A sheet's helpers (the aid profiles through the sheets' ends and the
// design's points, the band styles its values and plan labels take) are
// the drawing's once: a road's sheets drawn a second time add their views
// and what they draw to model space and nothing beside it.
TEST_F(HostRoadSheetDesign, ASecondSheetOfARoadAddsNoHelpers) {
    for (const auto& [name, road] : {std::pair{"user's road", dozuvtest::userRoad()},
                                     std::pair{"long road", dozuvtest::sheetsRoad()}}) {
        SCOPED_TRACE(name);
        dozuv::HostSession session(out);
        std::istringstream first(road + "PROFILESHEET Дорога 0,-600 a.svg a.png\n");
        ASSERT_EQ(session.runScript(first), 0) << dozuv::toUtf8(session.transcript());
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        const std::map<std::wstring, int> once = objectsBesideModelSpace(db);
        const std::size_t views = entitiesOf(db, L"TqDbProfileView").size();
        std::istringstream second("PROFILESHEET Дорога 0,-3000 b.svg b.png\n");
        ASSERT_EQ(session.runScript(second), 0) << dozuv::toUtf8(session.transcript());
        EXPECT_EQ(entitiesOf(db, L"TqDbProfileView").size(), 2 * views);
        EXPECT_EQ(objectsBesideModelSpace(db), once);
    }
}

}  // namespace
