/*
 * Builds two label styles in memory, one of ticks, base lines, signs and numbers and one of
 * leaders with texts, and draws both along a fixed polyline into a recorder whose entities then go
 * to model space. The layouts ask for points and directions through callbacks that receive no
 * context, so the vertex being labelled is passed in g_componentsDemoIndex, which the drawing loop
 * uses as its counter. Points reported for a label have to be read before that counter moves on.
 * The sign block has to exist in the drawing before the style refers to it.
 */
#include "dozuvlabelcomponentsdemo.h"

#include "dozuvdemomodelspace.h"
#include "host/demokit/dozuvdemodrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityblock.h"
#include "tqstyles/tqrslabelentityleader.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// The labelled polyline and the vertex whose label is being drawn.
const ZcGePoint2d kComponentsDemoVertices[] = {ZcGePoint2d(0, 0), ZcGePoint2d(40, 10),
                                               ZcGePoint2d(70, 40), ZcGePoint2d(110, 40),
                                               ZcGePoint2d(140, 10)};
// Has to match the number of points above: it bounds the location test, the leg lookup and the
// drawing loop.
constexpr int kComponentsDemoVertexCount = 5;
int g_componentsDemoIndex = 0;

// Location 1 is the vertex; location 2 the point a leader is dragged to,
// up and to the right of even vertices and down and to the left of odd ones.
ZcGePoint2d componentsDemoDragged(int index) {
    const ZcGePoint2d& v = kComponentsDemoVertices[index];
    // Index 1 is odd, so (40, 10) moves by (-12, -16) to (28, -6); index 2 moves from (70, 40) to
    // (82, 54). One run thus shows leaders to both sides.
    return v + (index % 2 == 0 ? ZcGeVector2d(12, 14) : ZcGeVector2d(-12, -16));
}

int componentsDemoLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    // The index stands at 5 once the drawing loop has ended; such an index gets 0 and leaves the
    // point untouched instead of reading past the array.
    if (g_componentsDemoIndex < 0 || g_componentsDemoIndex >= kComponentsDemoVertexCount) return 0;
    if (number == 1) {
        point = kComponentsDemoVertices[g_componentsDemoIndex];
        return 1;
    }
    if (number == 2) {
        point = componentsDemoDragged(g_componentsDemoIndex);
        return 1;
    }
    return 0;
}

// The direction of the leg that starts at the vertex (the last vertex takes
// the leg that ends there).
int componentsDemoDirection(ZcGeVector2d& direction, unsigned int) {
    // The highest leg starts at index 3, so index 4 is lowered to 3 and gets (140, 10) - (110, 40)
    // = (30, -30). The vector is not normalised.
    const int i = std::min(g_componentsDemoIndex, kComponentsDemoVertexCount - 2);
    direction = kComponentsDemoVertices[i + 1] - kComponentsDemoVertices[i];
    return 1;
}

CString componentsDemoPoint(const ZcGePoint2d& p) {
    CString text;
    text.Format(L"(%.2f, %.2f)", p.x, p.y);
    return text;
}

// The sign placed by the block components: a triangle 2 wide and 2 high
// standing on its base point; made in the drawing when it has none.
ZcDbObjectId componentsDemoSign(ZcDbDatabase* db) {
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId();
    ZcDbObjectId id;
    // A block of this name that is already there is used as it is, whatever it contains, so a
    // second run in the same drawing adds no second record.
    if (table->getAt(L"ЗНАК_ПОДПИСИ", id) == Zcad::eOk) {
        table->close();
        return id;
    }
    auto* record = new ZcDbBlockTableRecord();
    record->setName(L"ЗНАК_ПОДПИСИ");
    // Until add succeeds the record belongs to this function and has to be deleted here;
    // afterwards the database owns it and it is closed instead.
    if (table->add(id, record) != Zcad::eOk) {
        table->close();
        delete record;
        return ZcDbObjectId();
    }
    table->close();
    const ZcGePoint3d corners[3] = {ZcGePoint3d(-1, 0, 0), ZcGePoint3d(1, 0, 0),
                                    ZcGePoint3d(0, 2, 0)};
    for (int i = 0; i < 3; ++i) {
        auto* side = new ZcDbLine(corners[i], corners[(i + 1) % 3]);
        side->setColorIndex(0);  // by block: the component's colour
        record->appendZcDbEntity(side);
        side->close();
    }
    record->close();
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvLabelComponentsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    const ZcDbObjectId sign = componentsDemoSign(db);
    if (sign.isNull()) return -1;
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);

    // Ticks, base lines, signs and numbers, turned with each leg.
    TqDbLabelStyle ticks;
    TqRsLabelLayout& tickLayout = ticks.layout();
    tickLayout.useScale() = false;
    TqStFeatureData& tickData = ticks.featureData();
    tickData.locationAppend(L"Вершина", 1, true);
    tickData.setFeatureGetLocationFunc(&componentsDemoLocation);
    tickData.setFeatureGetDirectionOnLocationFunc(&componentsDemoDirection);
    auto* tick = new TqRsLabelEntityLine();
    tickLayout.append(tick);
    tick->setName(L"Засечка");
    tick->setStartPointAnchorEntity(TqSt::kLabelAnchorObject);
    tick->angle() = std::numbers::pi / 2;
    tick->length() = 6.0;
    tick->color() = dozuv::demoColour(1);
    // The base line crosses the tick's end along the leg, centred on it.
    auto* base = new TqRsLabelEntityLine();
    tickLayout.append(base);
    base->setName(L"Основание");
    base->setStartPointAnchorEntity(L"Засечка");
    base->startPointAnchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorEnd);
    // Half the length of 16. For a leg along X from (0, 0) the tick ends at (0, 6) pointing up; 8
    // to its left is (-8, 6), and the turn by -90° then takes the line along the leg to (8, 6).
    base->startPointYOffset() = 8.0;
    base->angle() = -std::numbers::pi / 2;
    base->length() = 16.0;
    base->color() = dozuv::demoColour(5);
    auto* signs = new TqRsLabelEntityBlock();
    tickLayout.append(signs);
    signs->setName(L"Знаки");
    // The signs hang on the base line and the number hangs on the signs, so a change of the tick's
    // length moves all three with its end.
    signs->setAnchorEntity(L"Основание");
    signs->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorMiddle);
    signs->block() = sign;
    signs->height() = 3.0;
    signs->attachment() = 7u;  // bottom centre on the base line's middle
    signs->offsetY() = 0.5;
    signs->count() = 3;
    signs->step() = 4.0;
    signs->color() = dozuv::demoColour(3);
    auto* number = new TqRsLabelEntityText();
    tickLayout.append(number);
    number->setAnchorEntity(L"Знаки");
    number->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorTopCenter);
    number->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentBottomCenter);
    number->offsetY() = 0.8;
    number->height() = 2.0;

    // Leaders with horizontal shelves carrying two texts.
    TqDbLabelStyle leaders;
    TqRsLabelLayout& leaderLayout = leaders.layout();
    leaderLayout.useScale() = false;
    leaderLayout.orientationReference() = 2u;  // the drawing's X axis
    TqStFeatureData& leaderData = leaders.featureData();
    leaderData.locationAppend(L"Вершина", 1, true);
    leaderData.locationAppend(L"Полка", 2, false);
    leaderData.setFeatureGetLocationFunc(&componentsDemoLocation);
    auto* leader = new TqRsLabelEntityLeader();
    leaderLayout.append(leader);
    leader->setName(L"Выноска");
    // These are the location numbers given to locationAppend above and answered by
    // componentsDemoLocation: 1 is the vertex, 2 the dragged point.
    leader->insertionPointAnchorPoint() = 1u;
    leader->draggedPointAnchorPoint() = 2u;
    leader->arrowType() = 1u;
    leader->arrowSize() = 2.5;
    leader->color() = dozuv::demoColour(6);
    auto* above = new TqRsLabelEntityText();
    leaderLayout.append(above);
    above->setAnchorEntity(L"Выноска");
    above->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentBottomLeft);
    above->offsetY() = 0.6;
    above->height() = 2.5;
    auto* below = new TqRsLabelEntityText();
    leaderLayout.append(below);
    below->setAnchorEntity(L"Выноска");
    below->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentTopLeft);
    below->offsetY() = -0.6;
    below->height() = 2.0;
    below->color() = dozuv::demoColour(4);

    auto* polyline = new ZcDbPolyline;
    for (int i = 0; i < kComponentsDemoVertexCount; ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), kComponentsDemoVertices[i]);
    polyline->setDatabaseDefaults(db);
    TqGiWorldDraw draw;
    for (g_componentsDemoIndex = 0; g_componentsDemoIndex < kComponentsDemoVertexCount;
         ++g_componentsDemoIndex) {
        const int i = g_componentsDemoIndex;
        CString text;
        text.Format(L"В%d", i + 1);
        number->contents() = text;
        // The two-digit part wraps at 100: index 3 gives 111 and so 11, written ПК3+11, while
        // index 0 gives ПК0+00.
        text.Format(L"ПК%d+%02d", i, (i * 37) % 100);
        above->contents() = text;
        text.Format(L"Угол %d°", 10 + 25 * i);
        below->contents() = text;
        // State left by the previous label is reset before drawing. Position 0 holds the tick in
        // one layout and the leader in the other, so the texts of both are marked as not first.
        for (TqDbLabelStyle* style : {&ticks, &leaders}) {
            style->featureData().setIsFlipped(0);
            TqRsLabelLayout& layout = style->layout();
            for (int k = 0; k < layout.count(); ++k)
                if (TqRsLabelEntityText* t = layout.at(k)->asText()) t->setFirstText(k == 0);
        }
        // No leg starts at the last vertex, so it gets a leader but no tick: five vertices give
        // four tick labels and five leaders.
        if (i + 1 < kComponentsDemoVertexCount) tickLayout.drawLayout(&draw, polyline);
        leaderLayout.drawLayout(&draw, polyline);

        CString line;
        if (i + 1 < kComponentsDemoVertexCount) {
            line.Format(L"  label %d: tick to %s, base %s - %s, %d signs at %s, scale %.2f", i + 1,
                        componentsDemoPoint(tick->acadEndPointLocation()).GetString(),
                        componentsDemoPoint(base->acadStartPointLocation()).GetString(),
                        componentsDemoPoint(base->acadEndPointLocation()).GetString(),
                        signs->count().value(),
                        componentsDemoPoint(signs->acadPointInsertion()).GetString(),
                        signs->acadBlockScaleHorizontal());
            run.report.push_back(line.GetString());
        }
        line.Format(L"  leader %d: shelf %s - %s, %s", i + 1,
                    componentsDemoPoint(leader->acadStartPointLocation()).GetString(),
                    componentsDemoPoint(leader->acadEndPointLocation()).GetString(),
                    leader->needFlipText() ? L"texts at its right end, mirrored"
                                           : L"texts at its left end");
        run.report.push_back(line.GetString());
    }
    ticks.disconnectFeatureData();
    leaders.disconnectFeatureData();
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    ZcDbVoidPtrArray captured;
    draw.entityArray(captured);
    // The polyline joins the recorded entities, so dozuvAddToModelSpace closes or deletes it with
    // them and no failure path is needed for it here. Coming last, it is appended after the
    // labels.
    captured.append(polyline);
    return dozuvAddToModelSpace(db, captured);
}
