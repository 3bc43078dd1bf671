/*
 * Draws a custom entity into a recorder, which turns the drawing calls into separate entities, and
 * adds these to model space. The mark is recorded twice, once whole at the origin and once moved
 * by 30 and clipped, so that both can be compared side by side. A frame is added where the clip
 * rectangle falls. The entities belong to the demonstration until model space accepts them.
 */
#include "dozuvobjectsdemo.h"

#include <numbers>

#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqgiworldgeometry.h"
#include "zrx/db.h"
#include "zrx/gi/zgiclipboundary.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A survey mark as a custom entity draws it: a ring with a cross, a filled
// quarter, a chord, a label, a rising 3D line, a small terrain mesh and a
// face, in colours.
class DemoMark : public TqDbEntity {
protected:
    // Colour and fill stay in force for every primitive drawn after them, so the order of the
    // calls decides how each one looks. Returning true says that no separate drawing per viewport
    // is needed.
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        ZcGiWorldGeometry& g = mode->geometry();
        ZcGiSubEntityTraits& t = mode->subEntityTraits();
        t.setColor(1);
        g.circle(ZcGePoint3d(0, 0, 0), 4.0, ZcGeVector3d::kZAxis);
        const ZcGePoint3d h[2] = {ZcGePoint3d(-6, 0, 0), ZcGePoint3d(6, 0, 0)};
        const ZcGePoint3d v[2] = {ZcGePoint3d(0, -6, 0), ZcGePoint3d(0, 6, 0)};
        g.polyline(2, h);
        g.polyline(2, v);
        t.setColor(3);
        // Fill is on for the sector only. Without the switch back below, the chord segment would
        // be filled too.
        t.setFillType(kZcGiFillAlways);
        g.circularArc(ZcGePoint3d(0, 0, 0), 2.5, ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis,
                      kPi / 2, kZcGiArcSector);
        t.setFillType(kZcGiFillNever);
        // Starts from the negative X axis, so this quarter runs from (-2.5, 0) to (0, -2.5),
        // opposite the filled one.
        g.circularArc(ZcGePoint3d(0, 0, 0), 2.5, ZcGeVector3d::kZAxis, -ZcGeVector3d::kXAxis,
                      kPi / 2, kZcGiArcChord);
        t.setColor(5);
        g.text(ZcGePoint3d(1, 1, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 1.5, 1.0, 0.0,
               L"ПК12+40.00");
        t.setColor(30);
        ZcGePoint3d grid[16];
        // The mesh expects its points row by row: row 1, column 2 is index 6, at (-8, -10).
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) grid[r * 4 + c] = ZcGePoint3d(-12 + 2 * c, -12 + 2 * r, 0);
        g.mesh(4, 4, grid);
        const ZcGePoint3d corners[4] = {ZcGePoint3d(6, -12, 0), ZcGePoint3d(12, -12, 0),
                                        ZcGePoint3d(12, -6, 0), ZcGePoint3d(6, -6, 0)};
        // A face list gives the number of vertices and then their indices: 4 corners, 0 to 3. The
        // 5 passed to the shell is the length of this list, not the number of faces.
        const std::int32_t faces[] = {4, 0, 1, 2, 3};
        g.shell(4, corners, 5, faces);
        t.setColor(6);
        const ZcGePoint3d rise[3] = {ZcGePoint3d(-6, 8, 0), ZcGePoint3d(0, 10, 1),
                                     ZcGePoint3d(6, 8, 2)};
        g.polyline(3, rise);
        return true;
    }
};

// The captured entities of one run, moved by the offset.
ZcDbVoidPtrArray record(const ZcGeVector3d& offset, const ZcGiClipBoundary* clip) {
    DemoMark mark;
    TqGiWorldDraw recorder;
    // Both pushes must come before the mark is drawn, since they act only on what is drawn after
    // them.
    recorder.geometry().pushModelTransform(offset);
    // Pushed after the transform, so the boundary is in the mark's own coordinates and moves with
    // it. The cast is needed because the call takes a pointer to non-const.
    if (clip) recorder.geometry().pushClipBoundary(const_cast<ZcGiClipBoundary*>(clip));
    mark.worldDraw(&recorder);
    ZcDbVoidPtrArray entities;
    // The entities outlive the recorder and the mark; the caller has to append or delete them.
    recorder.entityArray(entities);
    return entities;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRecorderDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ZcGiClipBoundary clip;
    clip.m_vNormal = ZcGeVector3d::kZAxis;
    // Two points stand for the opposite corners of a rectangle, not for a line.
    clip.m_aptPoints = {ZcGePoint2d(-9, -9), ZcGePoint2d(7, 3)};
    ZcDbVoidPtrArray whole = record(ZcGeVector3d(0, 0, 0), nullptr);
    ZcDbVoidPtrArray clipped = record(ZcGeVector3d(30, 0, 0), &clip);
    // The clip rectangle itself, where the clipped copy stands.
    auto* frame = new ZcDbPolyline();
    // The clip corners (-9, -9) and (7, 3) moved by the clipped copy's offset of 30 in x give (21,
    // -9) and (37, 3). The frame has to change together with the clip or the offset.
    frame->addVertexAt(0, ZcGePoint2d(21, -9));
    frame->addVertexAt(1, ZcGePoint2d(37, -9));
    frame->addVertexAt(2, ZcGePoint2d(37, 3));
    frame->addVertexAt(3, ZcGePoint2d(21, 3));
    frame->setClosed(true);
    frame->setDatabaseDefaults(db);
    frame->setColorIndex(8);

    // One list for both recordings and the frame, so that each entity is either appended or
    // deleted in one place, also when model space cannot be opened.
    ZcDbVoidPtrArray all = whole;
    all.append(clipped);
    all.append(frame);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) {
        for (void* p : all) delete static_cast<ZcDbEntity*>(p);
        return -1;
    }
    int added = 0;
    for (void* p : all) {
        auto* e = static_cast<ZcDbEntity*>(p);
        if (ms->appendZcDbEntity(e) == Zcad::eOk) {
            e->close();
            ++added;
        } else {
            delete e;
        }
    }
    // The two reported counts are of captured entities, without the frame. When nothing is
    // refused, the result is their sum plus 1.
    run.report.push_back(L"Recorded whole: " + std::to_wstring(whole.length()) + L" entities");
    run.report.push_back(L"Recorded through the clip rectangle (21,-9)-(37,3): " +
                         std::to_wstring(clipped.length()) + L" entities");

    return added;
}
