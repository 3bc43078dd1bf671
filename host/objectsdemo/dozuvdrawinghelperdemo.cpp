/*
 * Fills a drawing through the helper functions, then erases part of it and reads the view back.
 * The layers, the text style and the block come first, because the later insertions refer to them
 * by name. Block references, texts and lines follow, and the lines on one layer are erased again
 * to show that its name is taken literally. The zoom comes after the erasing, and the view corners
 * are read after the zoom.
 */
#include "dozuvdrawinghelperdemo.h"

#include "tqutilities/tqutacadx.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

// Makes sure a block of this name exists. One already in the table is left as it is, so a second
// run in the same drawing reuses it.
bool makeBlock(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) return false;
    if (table->has(name)) {
        table->close();
        return true;
    }
    auto* block = new ZcDbBlockTableRecord();
    block->setName(name);
    // The table takes the record over only when the add succeeds; otherwise it is deleted here.
    // The new record stays open after the table is closed, so that the circle and the attribute
    // can be appended to it.
    if (table->add(block) != Zcad::eOk) {
        table->close();
        delete block;
        return false;
    }
    table->close();
    auto* circle = new ZcDbCircle(ZcGePoint3d(), ZcGeVector3d::kZAxis, 1.5);
    // By block: each reference shows the circle in its own colour.
    circle->setColorIndex(0);
    block->appendZcDbEntity(circle);
    circle->close();
    // The arguments after the position are the default value, the tag and the prompt. The tag "KM"
    // must match the one used when the references' attributes are set.
    auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(2.0, -0.5, 0), L"ПК", L"KM", L"Пикет?");
    def->setHeight(1.0);
    block->appendZcDbEntity(def);
    def->close();
    block->close();
    return true;
}

// The layer is given by name, so it has to be in the drawing before the call.
void addLine(const ZcGePoint3d& a, const ZcGePoint3d& b, const wchar_t* layer) {
    auto* line = new ZcDbLine(a, b);
    line->setLayer(layer);
    if (tqdbAppendEntity(line, 1) == Zcad::eOk) line->close();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvDrawingHelperDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqUtAcadX acadX;
    // Checked before anything is created, so this -1 leaves the drawing untouched.
    if (!acadX.isValid()) {
        run.report.push_back(L"  the host's automation object is not available");
        return -1;
    }
    ZcDbObjectId id;
    tqdbAddLayer(L"Пикеты", id, 5, ZcDb::kLnWtByLwDefault);
    // In the host's name patterns # stands for one digit, so "Временный#" read as a pattern would
    // also match "Временный1". The second layer is there to show that it does not.
    tqdbAddLayer(L"Временный#", id, 1, ZcDb::kLnWtByLwDefault);
    tqdbAddLayer(L"Временный1", id, 2, ZcDb::kLnWtByLwDefault);
    tqdbAddTextStyle(id, L"Наклонный", L"txt.shx", 0.0, 0.8, 15.0, 0);
    if (!makeBlock(db, L"Пикет")) return -1;

    int added = 0;
    const wchar_t* colours[] = {L"1", L"0,128,255", L"-1"};
    for (int i = 0; i < 3; ++i) {
        // The references stand at x = 0, 20 and 40. The scale of 2 makes the block's circle of
        // radius 1.5 appear with radius 3.
        ZcDbObjectId ref = tqdbInsertBlock(L"Пикет", ZcGePoint3d(20.0 * i, 0, 0), 0.0,
                                           ZcGeScale3d(2.0), colours[i], L"Пикеты", L"Наклонный");
        // A null id means the insertion failed: the reference is not counted and has no attribute
        // to set.
        if (ref.isNull()) continue;
        ++added;
        CString km;
        km.Format(L"ПК%d", i);
        tqdbSetAttributeValue(ref, L"KM", km);
        run.report.push_back(L"  block reference with colour \"" + std::wstring(colours[i]) +
                             L"\" and KM = " + std::wstring(static_cast<const wchar_t*>(km)));
    }
    if (!tqdbInsertText(L"Ось трассы", ZcGePoint3d(0, 10, 0), 2.5, 0.0, L"3", L"", L"Наклонный")
             .isNull())
        ++added;
    if (!tqdbInsertMText(L"Пикеты\\Pчерез 20 м", ZcGePoint3d(0, -8, 0), 2.0, 0.0, L"-1", L"", L"")
             .isNull())
        ++added;
    // These three lines are left out of `added`, because they are erased again below.
    for (int i = 0; i < 3; ++i)
        addLine(ZcGePoint3d(10.0 * i, 20, 0), ZcGePoint3d(10.0 * i + 5, 25, 0), L"Временный#");
    addLine(ZcGePoint3d(0, 30, 0), ZcGePoint3d(40, 30, 0), L"Временный1");
    ++added;
    const int erased = tqutEraseAllEntitiesByLayer(L"Временный#");
    run.report.push_back(L"  " + std::to_wstring(erased) + L" entit(ies) erased on \"Временный#\"");
    acadX.ZoomExtents();
    ZcGePoint3d ul, lr;
    if (acadX.getScreenCorners(ul, lr)) {
        CString corners;
        corners.Format(L"  view corners (%.2f, %.2f) (%.2f, %.2f)", ul.x, ul.y, lr.x, lr.y);
        run.report.push_back(static_cast<const wchar_t*>(corners));
    }
    return added;
}
