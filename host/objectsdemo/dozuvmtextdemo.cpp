/*
 * Builds one multiline text in memory and takes it apart in three ways: into its wrapped lines,
 * into what a recorder captures and into single-line texts. All of this is done while the text
 * still belongs to the function. Only then is the current space opened, and the text and its
 * exploded pieces are handed over. The recorder's entities serve only for the count and are
 * deleted.
 */
#include "dozuvmtextdemo.h"

#include <cmath>
#include <cwchar>

#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db.h"

namespace {

// Takes the entity over in both cases: it is closed after a successful append and deleted after a
// refusal, so the caller must not use the pointer afterwards.
bool mtextDemoAppend(ZcDbBlockTableRecord* space, ZcDbEntity* entity) {
    if (space->appendZcDbEntity(entity) != Zcad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    return true;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvMTextDemo) {
    ZcDbDatabase* db = run.db;
    // The host has read the point, the height above 0 and the width of 0 or more.
    if (!db || run.numbers.size() != 4 || run.args.size() != 4) return -1;
    // The point "x,y" is one argument but two numbers, so the height and the width are numbers 2
    // and 3, while the contents are argument 3.
    const double x = run.numbers[0], y = run.numbers[1], height = run.numbers[2],
                 width = run.numbers[3];
    const std::vector<std::wstring>& a = run.args;
    auto* mtext = new ZcDbMText();
    mtext->setDatabaseDefaults(db);
    mtext->setContents(a[3].c_str());
    mtext->setLocation(ZcGePoint3d(x, y, 0));
    mtext->setTextHeight(height);
    mtext->setWidth(width);
    mtext->setTextStyle(db->textstyle());

    int line = 0;
    for (const std::wstring& text : mtext->textLines())
        run.report.push_back(L"  line " + std::to_wstring(++line) + L": \"" + text + L"\"");
    wchar_t size[128];
    std::swprintf(size, 128, L"  %.3f wide, %.3f high", mtext->actualWidth(),
                  mtext->actualHeight());
    run.report.push_back(size);
    {
        TqGiWorldDraw recorder;
        tqobDrawMText(&recorder, mtext);
        ZcDbVoidPtrArray captured;
        recorder.entityArray(captured);
        run.report.push_back(L"  the recorder captured " + std::to_wstring(captured.length()) +
                             L" entit(ies)");
        // These entities never enter the drawing, so they have to be freed here.
        for (void* p : captured) delete static_cast<ZcDbEntity*>(p);
    }
    ZcDbVoidPtrArray pieces;
    mtext->explode(pieces);
    // Read before the text is handed over, since it is closed or deleted after that. With an
    // actual height of 10 and a text height of 2.5 the pieces move down by 15, which leaves two
    // text heights of space.
    const ZcGeVector3d below(0, -(mtext->actualHeight() + 2 * height), 0);

    ZcDbBlockTableRecord* space = nullptr;
    // Nothing belongs to the drawing yet, so the text and all its pieces are deleted, and the
    // result is 0 entities added.
    if (zcdbOpenObject(space, db->currentSpaceId(), ZcDb::kForWrite) != Zcad::eOk) {
        delete mtext;
        for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
        return 0;
    }
    int added = mtextDemoAppend(space, mtext) ? 1 : 0;
    for (void* p : pieces) {
        auto* text = static_cast<ZcDbEntity*>(p);
        text->transformBy(ZcGeMatrix3d::translation(below));
        text->setColorIndex(1);
        // A refused piece is deleted and not counted, so the result can be lower than the number
        // of pieces reported below.
        added += mtextDemoAppend(space, text) ? 1 : 0;
    }
    space->close();
    run.report.push_back(L"  exploded into " + std::to_wstring(pieces.length()) + L" text(s)");
    return added;
}
