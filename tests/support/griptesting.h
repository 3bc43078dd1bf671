#pragma once
// The callbacks an entity's grips carry: its own static hot-grip, hover,
// right-click, operation-status, drawing and tooltip functions and the
// dimension and context-menu functions it names, and that those with nothing
// to do answer success and leave the grip as it was.
#include <gtest/gtest.h>

#include "zrx/db/zdbgripdata.h"

namespace tqtest {

// Checks the grip's callbacks against the class's statics and the given
// dimension and context-menu functions (null for none), then calls the ones
// that do nothing, the context-menu one with item indexes a menu could
// answer. The caller checks that its entity did not change.
template <class Entity>
void expectGripCallbacks(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                         GripDimensionPtr hoverDimension, GripDimensionPtr hotGripDimension,
                         ContextMenuItemIndexPtr contextMenuItem = nullptr) {
    EXPECT_EQ(grip->hotGripFunc(), &Entity::grip_hotGripFunc);
    EXPECT_EQ(grip->hoverFunc(), &Entity::grip_hoverFunc);
    EXPECT_EQ(grip->rtClk(), &Entity::grip_rtClk);
    EXPECT_EQ(grip->gripOpStatFunc(), &Entity::grip_gripOpStatFunc);
    EXPECT_EQ(grip->worldDraw(), &Entity::grip_worldDraw);
    EXPECT_EQ(grip->viewportDraw(), &Entity::grip_viewportDraw);
    EXPECT_EQ(grip->toolTipFunc(), &Entity::grip_toolTipFunc);
    EXPECT_EQ(grip->hoverDimensionFunc(), hoverDimension);
    EXPECT_EQ(grip->hotGripDimensionFunc(), hotGripDimension);
    EXPECT_EQ(grip->contextMenuItemIndexFunc(), contextMenuItem);

    ASSERT_TRUE(grip->hotGripFunc() && grip->hoverFunc() && grip->rtClk() &&
                grip->gripOpStatFunc() && grip->viewportDraw() && grip->toolTipFunc());
    const ZcGePoint3d point = grip->gripPoint();
    void* const data = grip->appData();
    EXPECT_EQ(grip->hotGripFunc()(grip, entityId, 0), ZcDbGripOperations::eOk);
    EXPECT_EQ(grip->hoverFunc()(grip, entityId, 0), ZcDbGripOperations::eOk);
    EXPECT_EQ(grip->rtClk()(grip, entityId, 0), ZcDbGripOperations::eOk);
    for (const auto status :
         {ZcDbGripOperations::kGripStart, ZcDbGripOperations::kStretch, ZcDbGripOperations::kMove,
          ZcDbGripOperations::kGripEnd, ZcDbGripOperations::kGripAbort})
        grip->gripOpStatFunc()(grip, entityId, status);
    for (const auto type : {ZcDbGripOperations::kWarmGrip, ZcDbGripOperations::kHotGrip})
        grip->viewportDraw()(grip, nullptr, entityId, type, nullptr, 5);
    EXPECT_EQ(grip->toolTipFunc()(grip), nullptr);
    if (grip->contextMenuItemIndexFunc())
        for (const unsigned int item : {0u, 1u, 2u, 3u, 100u})
            grip->contextMenuItemIndexFunc()(item);
    EXPECT_TRUE(grip->gripPoint().isEqualTo(point));
    EXPECT_EQ(grip->appData(), data);
}

}  // namespace tqtest
