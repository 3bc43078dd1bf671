// The site-plan editor reactor and the per-document data it keeps: a
// successful "TILEMODE" switch marks the document, and the end of the next
// command draws the drawing's 3D fences again, once.
#include "tqsiteplanobjects/tqcvobeditorreactor.h"

#include <gtest/gtest.h>

#include <vector>

#include "cvtesting.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqcvdocdata.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zededitor.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// A stand-in under the DXF name fences are selected by.
class CvTestFence : public ZcDbLine {
public:
    // Gives the class its own descriptor, which the definition below fills in; without it the
    // entity would report itself as a plain line.
    ZCRX_DECLARE_MEMBERS(CvTestFence);
};

}  // namespace

// The lambda is the factory for new instances, and the name after it is the DXF name. The
// definition stands outside the unnamed namespace, which is closed before it and opened again
// after it.
ZCRX_DEFINE_MEMBERS_WITH(
    CvTestFence, L"CvTestFence", L"AcDbLine", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new CvTestFence()); }, L"TQDB3DFENCE", L"")

namespace {

// The entities recorded as modified, in order.
struct CvModified : ZcDbDatabaseReactor {
    // Repeats are kept, so an entity refreshed twice shows up as two entries.
    std::vector<ZcDbObjectId> ids;
    // The database reports every kind of object here; the cast drops those that are not entities,
    // such as dictionaries and table records.
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        if (ZcDbEntity::cast(object)) ids.push_back(object->objectId());
    }
};

// Notifications are sent through the host's editor object, so they reach the module's reactor by
// the same path as in a running session.
struct SitePlanReactor : cvtest::LoadedSitePlan {
    ZcEditor* editor() const { return ZcEditor::cast(zcrxSysRegistry()->at(L"ZcEditor")); }
    TqCvDocData* data(ZcApDocument* document) const {
        return app()->docDataManager()->docData(document);
    }
    // Sets the view of the current document. The assertion sits in a helper, so a failure leaves
    // the helper but the test body runs on.
    void setViewDir(double x, double y, double z) const {
        resbuf value{};
        value.restype = RT3DPOINT;
        value.resval.rpoint[0] = x;
        value.resval.rpoint[1] = y;
        value.resval.rpoint[2] = z;
        ASSERT_EQ(zcedSetVar(L"VIEWDIR", &value), RTNORM);
    }
    // The class is initialised before the first instance is made, since the entity gets its DXF
    // name from the class descriptor.
    ZcDbObjectId addFence() {
        CvTestFence::rxInit();
        auto* fence = new CvTestFence();
        fence->setEndPoint(ZcGePoint3d(10, 0, 0));
        return tqtest::addToModelSpace(db(), fence);
    }
};

TEST_F(SitePlanReactor, ANewDocumentStartsUnmarkedLookingDownTheZAxis) {
    const TqCvDocData* fresh = data(doc);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->tileModeChanged, 0);
    EXPECT_EQ(fresh->viewDirection, ZcGeVector3d::kZAxis);
}

TEST_F(SitePlanReactor, TileModeInAnyCaseCountsAndOtherVariablesAreIgnored) {
    setViewDir(0, 3, 4);
    // One name is longer than the variable's, one is a prefix of it, one is empty and one is
    // unrelated, so a comparison of only the leading characters would be caught.
    for (const wchar_t* other : {L"VIEWCTR", L"TILEMODES", L"", L"TILE"}) {
        editor()->notifySysVarWillChange(other);
        editor()->notifySysVarChanged(other, true);
    }
    EXPECT_EQ(data(doc)->viewDirection, ZcGeVector3d::kZAxis);
    EXPECT_EQ(data(doc)->tileModeChanged, 0);

    // Both fields are put back on each pass; otherwise the result of the previous spelling would
    // pass for that of the next.
    for (const wchar_t* name : {L"tilemode", L"TileMode", L"TILEMODE"}) {
        data(doc)->tileModeChanged = 0;
        data(doc)->viewDirection = ZcGeVector3d::kXAxis;
        editor()->notifySysVarWillChange(name);
        // Copied between the two notifications, which shows that the direction is stored before
        // the switch and the mark only set after it.
        const ZcGeVector3d kept = data(doc)->viewDirection;
        EXPECT_NEAR(kept.x, 0.0, 1e-12);
        // The view (0, 3, 4) has length 5, giving 3/5 = 0.6 and 4/5 = 0.8.
        EXPECT_NEAR(kept.y, 0.6, 1e-12);
        EXPECT_NEAR(kept.z, 0.8, 1e-12) << "normalised";
        editor()->notifySysVarChanged(name, true);
        EXPECT_EQ(data(doc)->tileModeChanged, 1);
    }
}

TEST_F(SitePlanReactor, AnUnsuccessfulChangeKeepsTheDirectionButMarksNothing) {
    setViewDir(2, 0, 0);
    editor()->notifySysVarWillChange(L"TILEMODE");
    editor()->notifySysVarChanged(L"TILEMODE", false);
    EXPECT_EQ(data(doc)->tileModeChanged, 0);
    // The direction is taken before the outcome is known and is not rolled back on failure: (2, 0,
    // 0) is kept as the unit x axis.
    EXPECT_EQ(data(doc)->viewDirection, ZcGeVector3d::kXAxis);
}

TEST_F(SitePlanReactor, TheFirstCommandEndRefreshesTheFencesOnceAndACancelKeepsTheMark) {
    const ZcDbObjectId fenceId = addFence();
    tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)));
    // Attached after both entities are added, so that their own creation is not recorded. The
    // recorder lives on the stack and must be removed from the database before the test ends.
    CvModified recorder;
    db()->addReactor(&recorder);
    editor()->notifyCommandEnded(L"LINE");
    EXPECT_TRUE(recorder.ids.empty()) << "no switch, no refresh";

    // Sent without the preceding notification: the mark does not depend on a direction having been
    // stored.
    editor()->notifySysVarChanged(L"TILEMODE", true);
    editor()->notifyCommandCancelled(L"LAYOUT");
    editor()->notifyCommandFailed(L"LAYOUT");
    EXPECT_TRUE(recorder.ids.empty());
    EXPECT_EQ(data(doc)->tileModeChanged, 1) << "a cancelled command is no command end";

    editor()->notifyCommandEnded(L"LAYOUT");
    EXPECT_EQ(recorder.ids, std::vector<ZcDbObjectId>{fenceId}) << "the fence alone, once";
    EXPECT_EQ(data(doc)->tileModeChanged, 0);
    // The previous command end reset the mark to 0, so this one finds nothing to do.
    editor()->notifyCommandEnded(L"LINE");
    db()->removeReactor(&recorder);
    EXPECT_EQ(recorder.ids.size(), 1u) << "no second refresh";
}

TEST_F(SitePlanReactor, DocumentsKeepTheirOwnData) {
    ZcApDocument* first = doc;
    // The new drawing becomes the current one, so the notifications below land in its data.
    ZcApDocument* second = openNewDrawing();
    setViewDir(1, 0, 0);
    editor()->notifySysVarWillChange(L"TILEMODE");
    editor()->notifySysVarChanged(L"TILEMODE", true);
    EXPECT_EQ(data(second)->tileModeChanged, 1);
    EXPECT_EQ(data(second)->viewDirection, ZcGeVector3d::kXAxis);
    EXPECT_EQ(data(first)->tileModeChanged, 0);
    EXPECT_EQ(data(first)->viewDirection, ZcGeVector3d::kZAxis);
    EXPECT_NE(data(first), data(second));

    // The command now ends in the first document, which carries no mark of its own.
    makeCurrent(first);
    editor()->notifyCommandEnded(L"LINE");
    EXPECT_EQ(data(second)->tileModeChanged, 1) << "another document's command clears nothing";
    // Closing a document must also drop its entry, or the manager would keep data for a document
    // that is gone.
    const int before = app()->docDataManager()->count();
    ASSERT_EQ(zcDocManager->closeDocument(second), Zcad::eOk);
    EXPECT_EQ(app()->docDataManager()->count(), before - 1);
}

TEST_F(SitePlanReactor, ADrawingWithoutFencesSelectsNothing) {
    tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)));
    // The result is the number of fences found; the plain line does not count.
    EXPECT_EQ(tqcvRefreshFences(), 0);
    addFence();
    EXPECT_EQ(tqcvRefreshFences(), 1);
}

}  // namespace
