/*
 * Cursor moves go through the input point manager to one filter and one monitor, and the test
 * checks what the monitor heard and what tooltip came out. The monitor logs the aperture size and
 * offers the layer of the entity under the cursor as extra text, while the filter rounds the point
 * and sets its own string. The manager joins the two, filter text first. Moves come from scripted
 * hovers during a point prompt, then straight from zcedNotifyCursor; registration and forced pick
 * are undone at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

#include "headless/scriptedsession.h"
#include "zrx/db.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed.h"

namespace {

// Remembers what it heard and puts the layer of the first aperture entity
// into the tooltip.
class LayerMonitor : public ZcEdInputPointMonitor {
public:
    std::vector<int> apertureCounts;
    ZCHAR text[64] = L"";
    Zcad::ErrorStatus monitorInputPoint(bool& append, ZCHAR*& extra, ZcGiViewportDraw*,
                                        ZcApDocument*, bool, int, const ZcGePoint3d&,
                                        const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&,
                                        const ZcGePoint3d&, int, const ZcArray<void*>&, int,
                                        const ZcArray<void*>&, const ZcDbObjectIdArray& aperture,
                                        const ZcArray<ZcDbObjectIdArray>&,
                                        const ZcArray<ZcGsMarker>&, const ZcDbObjectIdArray&,
                                        const ZcArray<ZcGsMarker>&, const ZcArray<ZcGeCurve3d*>&,
                                        const ZcGePoint3d&, const ZCHAR*) override {
        // Logged before the early return, so a move over empty space still leaves a 0.
        apertureCounts.push_back(aperture.length());
        if (aperture.length() == 0) return Zcad::eOk;
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, aperture[0], ZcDb::kForRead) != Zcad::eOk) return Zcad::eOk;
        // Copied before the entity is closed, and into a member, because extra still points at it
        // after the return. Copying at most 63 characters keeps the last zero of text as the
        // terminator.
        std::wcsncpy(text, e->layer(), 63);
        e->close();
        append = true;
        extra = text;
        return Zcad::eOk;
    }
};

class SnapFilter : public ZcEdInputPointFilter {
public:
    Zcad::ErrorStatus processInputPoint(const ZcEdInputPoint& in,
                                        ZcEdInputPointFilterResult& out) override {
        out.setNewPoint(ZcGePoint3d(std::round(in.rawPoint().x), std::round(in.rawPoint().y), 0));
        out.setChangedTooltipStr(true);
        out.setNewTooltipString(L"Сетка: ");
        return Zcad::eOk;
    }
};

}  // namespace

TEST(ZcEdInputPointManager, CursorEventsReachFilterAndMonitorsWithApertureEntities) {
    tqheadless::ScopedDocument doc;
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, doc.database()->modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    ms->appendZcDbEntity(line);
    line->close();
    auto* circle = new ZcDbCircle(ZcGePoint3d(100, 100, 0), ZcGeVector3d::kZAxis, 5);
    ms->appendZcDbEntity(circle);
    circle->close();
    ms->close();

    ZcEdInputPointManager* manager = zcedInputPointManager();
    ASSERT_NE(manager, nullptr);
    LayerMonitor monitor;
    SnapFilter filter, second;
    ASSERT_EQ(manager->addPointMonitor(&monitor), Zcad::eOk);
    EXPECT_EQ(manager->addPointMonitor(&monitor), Zcad::eDuplicateKey);
    ASSERT_EQ(manager->registerPointFilter(&filter), Zcad::eOk);
    // One filter at a time: a second is refused while the first is registered.
    EXPECT_EQ(manager->registerPointFilter(&second), Zcad::eInvalidInput);
    manager->turnOnForcedPick();
    EXPECT_EQ(manager->forcedPickCount(), 1);

    // The cursor moves over the line, then over empty space; the prompt is
    // answered afterwards.
    tqheadless::ScriptedInput in;
    in.hover(5, 0.5).hover(50, 50).point(5, 0);
    ads_point p;
    ASSERT_EQ(zcedGetPoint(nullptr, L"\nТочка: ", p), RTNORM);
    // The hover at (5, 0.5) finds the line and the one at (50, 50) nothing; the answering point
    // adds no entry.
    EXPECT_EQ(monitor.apertureCounts, (std::vector<int>{1, 0}));
    // The last hover had an empty aperture, so the monitor appended nothing.
    EXPECT_EQ(manager->lastTooltip(), L"Сетка: ");
    tqheadless::expectInputUsedUp(in);

    zcedNotifyCursor(ZcGePoint3d(5, 0.2, 0));
    // The line was given no layer of its own, so the monitor appends the default layer "0".
    EXPECT_EQ(manager->lastTooltip(), L"Сетка: 0");

    EXPECT_EQ(manager->removePointMonitor(&monitor), Zcad::eOk);
    EXPECT_EQ(manager->removePointMonitor(&monitor), Zcad::eKeyNotFound);
    manager->revokePointFilter();
    manager->turnOffForcedPick();
    // The count is already back at zero, so one more turn-off is refused.
    EXPECT_EQ(manager->turnOffForcedPick(), Zcad::eInvalidInput);
    zcedNotifyCursor(ZcGePoint3d(5, 0, 0));
    EXPECT_EQ(monitor.apertureCounts.size(), 3u);  // removed: hears nothing more
}
