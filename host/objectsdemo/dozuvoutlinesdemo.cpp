/*
 * Draws outline figures into the model space of run.db with the utility module's contour services
 * and puts the results in run.report. Model space entities built here go through outlinesAppend,
 * which either hands them to the database or deletes them, so later steps reach them by object id.
 * The star comes first because its id serves the grid points, the shading and the vertex markers.
 * The tree block must exist before the shading, which places copies of it. The clipping, boundary
 * and text figures do not depend on one another.
 */
#include "dozuvoutlinesdemo.h"

#include <cmath>

#include "tqutilities/tqutcontours.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutmarkers.h"
#include "tqutilities/tquttriangulation.h"
#include "zrx/db.h"
#include "zrx/ed.h"
#include "zrx/ge.h"

namespace {

// Takes over the entity whatever the outcome: on success it is closed and belongs to the database,
// on failure it is deleted. The caller must not use the pointer afterwards and gets at the entity
// through id, which is left unchanged on failure.
bool outlinesAppend(ZcDbDatabase* db, ZcDbEntity* entity, int colour, ZcDbObjectId* id = nullptr) {
    entity->setDatabaseDefaults(db);
    entity->setColorIndex(static_cast<std::uint16_t>(colour));
    // The library helper deletes the entity when the append fails but leaves
    // it to the caller when the space does not open, so the caller cannot
    // tell which: the demonstration opens model space itself.
    ZcDbBlockTable* table = nullptr;
    ZcDbBlockTableRecord* space = nullptr;
    if (db->getBlockTable(table, ZcDb::kForRead) == Zcad::eOk) {
        table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
        table->close();
    }
    ZcDbObjectId made;
    // The test of space comes first, so without an open model space nothing is appended and the
    // entity goes the same way as after a refused append.
    const bool appended = space && space->appendZcDbEntity(made, entity) == Zcad::eOk;
    if (space) space->close();
    if (!appended) {
        delete entity;
        return false;
    }
    entity->close();
    if (id) *id = made;
    return true;
}

// Returns a polyline that is in no database yet and belongs to the caller until outlinesAppend
// takes it. A closed one gets its last side from the flag, so the first point is not repeated in
// the list.
ZcDbPolyline* outlinesPolyline(const std::vector<ZcGePoint2d>& points, bool closed) {
    auto* poly = new ZcDbPolyline();
    for (unsigned i = 0; i < points.size(); ++i) poly->addVertexAt(i, points[i]);
    poly->setClosed(closed);
    return poly;
}

// A block "Дерево": a crown circle on a trunk, 2 wide.
ZcDbObjectId outlinesTreeBlock(ZcDbDatabase* db) {
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Дерево");
    ZcDbObjectId id;
    // The table owns the record only once add succeeds; until then a failure has to delete it
    // here. The null id tells the entry function to give up.
    if (table->add(id, block) != Zcad::eOk) {
        table->close();
        delete block;
        return ZcDbObjectId::kNull;
    }
    table->close();
    // The crown spans y from 0.5 to 2.5 and the trunk ends at 0.5, so the two touch. The block's
    // origin is the foot of the trunk.
    auto* crown = new ZcDbCircle(ZcGePoint3d(0, 1.5, 0), ZcGeVector3d::kZAxis, 1);
    auto* trunk = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 0.5, 0));
    block->appendZcDbEntity(crown);
    crown->close();
    block->appendZcDbEntity(trunk);
    trunk->close();
    block->close();
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvOutlinesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int added = 0;

    // A star contour shaded on a grid of points with turned trees.
    std::vector<ZcGePoint2d> star;
    // Ten vertices 36° apart, starting straight up, with radius 40 for even i and 18 for odd i.
    // For i = 0 this gives the tip (50, 90); for i = 1, at 126°, the notch near (39.4, 64.6).
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 18 : 40;
        star.emplace_back(50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    ZcDbObjectId contourId;
    ZcDbPolyline* contour = outlinesPolyline(star, true);
    if (!outlinesAppend(db, contour, 3, &contourId)) return -1;
    ++added;
    const ZcDbObjectId tree = outlinesTreeBlock(db);
    if (tree.isNull()) return -1;
    // Grid points inside the star, turned by 15°, then a tree centred on each.
    ZcGePoint3dArray points;
    {
        // The inner scope closes the contour again before the next step opens it for itself.
        ZcDbObjectPointer<ZcDbPolyline> opened(contourId, ZcDb::kForRead);
        if (opened.openStatus() != Zcad::eOk ||
            !tqutGridPoints(opened.object(), 5, 5, 15, 0, points, 0, 0, 0, nullptr, 0, 100))
            return -1;
    }
    ZcDbObjectIdArray trees;
    {
        ZcDbObjectPointer<ZcDbPolyline> opened(contourId, ZcDb::kForRead);
        if (opened.openStatus() != Zcad::eOk) return -1;
        tqutShadeContour(opened.object(), L"0", tree, points, 3, 3, 0, 0, 1, 15, 0, L"2", trees);
    }
    added += trees.length();
    run.report.push_back(L"  shade: " + std::to_wstring(trees.length()) + L" of " +
                         std::to_wstring(points.length()) +
                         L" grid points inside the star hold a whole tree");

    // A zigzag clipped by a rectangle: inside runs green, outside runs red.
    ZcGePoint2dArray zigzag;
    // Thirteen vertices from x = 100 to 160, at y = 70 for even i and 30 for odd i, so each leg
    // passes right through the box's height of 40 to 60. The leg from (110, 70) to (115, 30), for
    // example, enters the box at (112, 54) and leaves it at (113.75, 40).
    for (int i = 0; i <= 12; ++i) zigzag.append(ZcGePoint2d(100 + i * 5, i % 2 ? 30 : 70));
    const ZcGeClipBoundary2d box(ZcGePoint2d(112, 40), ZcGePoint2d(148, 60));
    added +=
        outlinesAppend(db, outlinesPolyline({{112, 40}, {148, 40}, {148, 60}, {112, 60}}, true), 5);
    for (bool inside : {true, false}) {
        ZcArray<ZcGePolyline2d*> pieces;
        tqutClipPolyline(box, ZcGePolyline2d(zigzag), pieces, inside);
        for (int i = 0; i < pieces.length(); ++i) {
            std::vector<ZcGePoint2d> pts;
            for (int k = 0; k < pieces[i]->numFitPoints(); ++k)
                pts.push_back(pieces[i]->fitPointAt(k));
            // The pieces belong to this loop. Their points have been copied into pts, so each
            // piece can go before its polyline is made.
            delete pieces[i];
            added += outlinesAppend(db, outlinesPolyline(pts, false), inside ? 3 : 1);
        }
        // Only the length of the array is read here; the pointers in it are already deleted.
        run.report.push_back(std::wstring(L"  clip: ") + std::to_wstring(pieces.length()) +
                             (inside ? L" run(s) inside" : L" run(s) outside"));
    }

    // Crossing lines and an arc; the boundary around a point between them.
    const ZcGePoint3d ends[][2] = {{{100, -40, 0}, {160, -40, 0}},
                                   {{105, -45, 0}, {125, 5, 0}},
                                   {{155, -45, 0}, {135, 5, 0}},
                                   {{100, -10, 0}, {160, -10, 0}}};
    // Only these curves bound the region: they go into a selection set.
    ads_name set = {0, 0};
    std::vector<ZcDbEntity*> curves;
    for (const auto& e : ends) curves.push_back(new ZcDbLine(e[0], e[1]));
    // The lower half of a circle, from (120, -10) through (130, -20) to (140, -10), hanging from
    // the upper line into the region.
    curves.push_back(new ZcDbArc(ZcGePoint3d(130, -10, 0), 10, M_PI, 2 * M_PI));
    for (ZcDbEntity* curve : curves) {
        ZcDbObjectId id;
        ads_name name;
        // A curve that was not appended is already deleted, so it is neither counted nor put in
        // the set.
        if (!outlinesAppend(db, curve, 8, &id)) continue;
        ++added;
        // With a null source set zcedSSAdd makes a new set holding this entity; once set has a
        // name, further curves are added to that same set.
        if (zcdbGetAdsName(name, id) == RTNORM) zcedSSAdd(name, set[0] ? set : nullptr, set);
    }
    // At y = -30 the slanted lines stand at x = 111 and x = 149, so the point lies between them,
    // above the lower line and below the arc.
    const ZcDbObjectId region = tqutBoundary(ZcGePoint3d(130, -30, 0), &set);
    // The set has done its work once the boundary is found, and is freed whether or not there was
    // one.
    zcedSSFree(set);
    if (!region.isNull()) {
        ZcDbObjectPointer<ZcDbPolyline> poly(region, ZcDb::kForWrite);
        if (poly.openStatus() == Zcad::eOk) {
            poly.object()->setColorIndex(6);
            poly.object()->setConstantWidth(0.8);
            double area = 0;
            // The curves enclose a trapezoid 46 wide at the bottom, 22 at the top and 30 high,
            // less a half disc of radius 10: 1020 - 157, or about 863.
            poly.object()->getArea(area);
            run.report.push_back(L"  boundary: " + std::to_wstring(poly.object()->numVerts()) +
                                 L" vertices, area " + std::to_wstring(std::lround(area)));
        }
        ++added;
    } else {
        run.report.push_back(L"  boundary: none");
    }

    // A text and its frame with margins.
    auto* text = new ZcDbText(ZcGePoint3d(10, -30, 0), L"Контур", ZcDbObjectId::kNull, 6, 0.2);
    ZcGePoint3dArray frame;
    // The frame has to be measured before the text is appended, because outlinesAppend closes or
    // deletes it.
    tqutGetBoundingPoints(text, frame, 1.5, 1);
    added += outlinesAppend(db, text, 7);
    std::vector<ZcGePoint2d> corners;
    for (int i = 0; i < frame.length(); ++i) corners.emplace_back(frame[i].x, frame[i].y);
    added += outlinesAppend(db, outlinesPolyline(corners, true), 4);

    // Crosses at the star's vertices: temporary, gone at the next redraw.
    {
        ZcDbObjectPointer<ZcDbPolyline> opened(contourId, ZcDb::kForRead);
        // Vectors already on the screen are counted first, so that the difference reported below
        // covers only the new crosses. If the star does not open, it is 0.
        const std::size_t before = zcedCommandLine().temporaryVectors().size();
        if (opened.openStatus() == Zcad::eOk)
            tqutDrawCrossByPolyline(opened.object(), 1, 0.01, 1, 2);
        run.report.push_back(L"  markers: " +
                             std::to_wstring(zcedCommandLine().temporaryVectors().size() - before) +
                             L" temporary vectors at the star's vertices");
    }
    return added;
}
