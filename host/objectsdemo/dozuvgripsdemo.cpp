/*
 * Draws each of the twelve grip glyphs into a recorder instead of a viewport and adds the captured
 * entities to model space, each glyph with its number below it. Model space stays open for writing
 * through the whole loop.
 */
#include "dozuvgripsdemo.h"

#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db.h"

DOZUV_DEMO_ENTRY(dozuvGripsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(db->modelSpaceId(), ZcDb::kForWrite);
    if (model.openStatus() != Zcad::eOk) return -1;
    int added = 0;
    for (int glyph = 0; glyph <= 11; ++glyph) {
        // Two rows of six, 10 apart: glyph 5 lands at (50, 10) and glyph 7 at (10, 0).
        const ZcGePoint3d at((glyph % 6) * 10.0, glyph < 6 ? 10.0 : 0.0, 0.0);
        // A new recorder for each glyph keeps the captured array, and so the reported count, to
        // that glyph alone.
        TqGiWorldDraw recorder;
        ZcDbGripData grip;
        grip.setGripPoint(at);
        tqobGripWorldDraw(glyph, &grip, &recorder, ZcDbObjectId(), ZcDbGripOperations::kHotGrip,
                          nullptr, 1.5, ZcGeVector2d(0.6, 0.8));
        ZcDbVoidPtrArray captured;
        recorder.entityArray(captured);
        for (void* p : captured) {
            auto* e = static_cast<ZcDbEntity*>(p);
            // The captured entities are this function's to dispose of: an appended one passes to
            // the drawing and is closed, a refused one is deleted.
            if (model->appendZcDbEntity(e) == Zcad::eOk) {
                e->close();
                ++added;
            } else {
                delete e;
            }
        }
        // 4.5 below the grip point puts the upper row's labels at y = 5.5, between the two rows.
        auto* label = new ZcDbText(at + ZcGeVector3d(-1.0, -4.5, 0.0),
                                   std::to_wstring(glyph).c_str(), db->textstyle(), 1.2);
        if (model->appendZcDbEntity(label) == Zcad::eOk) {
            label->close();
            ++added;
        } else {
            delete label;
        }
        // Counts what was captured, including an entity model space refused; only the array's
        // length is read here.
        run.report.push_back(L"  glyph " + std::to_wstring(glyph) + L": " +
                             std::to_wstring(captured.length()) + L" entit(ies)");
    }
    return added;
}
