// The editor reactor of the topographic plan module: attached while the
// module runs, it keeps the view direction from before a switch between
// model space and a layout and has the topographic objects drawn again when
// the command of the switch ends.
#include "tqtopoplanobjects/tqtcobeditorreactor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawingtesting.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// A stand-in under the DXF name the redraw selects topographic lines by.
class EdTest3dLine : public ZcDbLine {
public:
    ZCRX_DECLARE_MEMBERS(EdTest3dLine);
};

}  // namespace

ZCRX_DEFINE_MEMBERS_WITH(
    EdTest3dLine, L"EdTest3dLine", L"AcDbLine", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new EdTest3dLine()); }, L"TQDB3DPOLYLINEPARAM", L"")

namespace {

struct EditorReactorTopo : tqtptest::LoadedTopoPlan {
    ZcEditor* editor() const { return ZcEditor::cast(zcrxSysRegistry()->at(L"ZcEditor")); }
    TqTcObDataCache* cache() const { return app()->dataCache(); }
    void setViewDir(double x, double y, double z) const {
        resbuf value{};
        value.restype = RT3DPOINT;
        value.resval.rpoint[0] = x;
        value.resval.rpoint[1] = y;
        value.resval.rpoint[2] = z;
        ASSERT_EQ(zcedSetVar(L"VIEWDIR", &value), RTNORM);
    }
};

// The entities recorded as modified, in order.
struct EdModifiedEntities : ZcDbDatabaseReactor {
    std::vector<ZcDbObjectId> ids;
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        if (ZcDbEntity::cast(object)) ids.push_back(object->objectId());
    }
};

TEST_F(EditorReactorTopo, TheReactorListensWhileTheModuleRuns) {
    TqTcObEditorReactor* reactor = app()->editorReactor();
    ASSERT_NE(reactor, nullptr);
    EXPECT_TRUE(reactor->isAttached());
    EXPECT_TRUE(editor()->hasReactor(reactor));
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(kModuleFile));
    EXPECT_FALSE(editor()->hasReactor(reactor));
}

TEST_F(EditorReactorTopo, ATileModeSwitchKeepsTheViewDirectionFromBeforeIt) {
    cache()->setLastViewDir(db(), ZcGeVector3d::kXAxis);
    setViewDir(0, 3, 4);
    editor()->notifySysVarWillChange(L"VIEWCTR");
    EXPECT_EQ(cache()->lastViewDir(db()), ZcGeVector3d::kXAxis);
    editor()->notifySysVarWillChange(L"tilemode");
    const ZcGeVector3d kept = cache()->lastViewDir(db());
    EXPECT_NEAR(kept.x, 0.0, 1e-12);
    EXPECT_NEAR(kept.y, 0.6, 1e-12);
    EXPECT_NEAR(kept.z, 0.8, 1e-12);
    // A failed change keeps the direction but marks nothing.
    editor()->notifySysVarChanged(L"TILEMODE", false);
    EXPECT_EQ(cache()->isSwitchedLayout(db()), 0);
    editor()->notifySysVarChanged(L"TILEMODE", true);
    EXPECT_EQ(cache()->isSwitchedLayout(db()), 1);
}

TEST_F(EditorReactorTopo, TheCommandOfASwitchEndsWithTheTopographicObjectsRedrawn) {
    EdTest3dLine::rxInit();
    auto* line = new EdTest3dLine();
    line->setEndPoint(ZcGePoint3d(10, 0, 0));
    const ZcDbObjectId lineId = tqtest::addToModelSpace(db(), line);
    EdModifiedEntities recorder;
    db()->addReactor(&recorder);
    // Without a switch the end of a command draws nothing again.
    editor()->notifyCommandEnded(L"LINE");
    EXPECT_TRUE(recorder.ids.empty());
    editor()->notifySysVarChanged(L"TILEMODE", true);
    editor()->notifyCommandEnded(L"LAYOUT");
    db()->removeReactor(&recorder);
    EXPECT_EQ(recorder.ids, std::vector<ZcDbObjectId>{lineId});
    EXPECT_EQ(cache()->isSwitchedLayout(db()), 0);
}

}  // namespace
