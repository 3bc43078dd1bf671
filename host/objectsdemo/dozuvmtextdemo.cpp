#include "dozuvmtextdemo.h"

#include <cmath>
#include <cwchar>

#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db.h"

namespace {

bool mtextDemoNumber(const std::wstring& text, double& value) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool mtextDemoAppend(ZcDbBlockTableRecord* space, ZcDbEntity* entity) {
    if (space->appendZcDbEntity(entity) != Zcad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int dozuvMTextDemo(
    ZcDbDatabase* db, const std::vector<std::wstring>* args, std::vector<std::wstring>* report) {
    if (!db || !args || !report || args->size() != 5) return -1;
    double x = 0, y = 0, height = 0, width = 0;
    const std::vector<std::wstring>& a = *args;
    if (!mtextDemoNumber(a[0], x) || !mtextDemoNumber(a[1], y) || !mtextDemoNumber(a[2], height) ||
        !mtextDemoNumber(a[3], width) || !(height > 0) || width < 0)
        return -1;
    auto* mtext = new ZcDbMText();
    mtext->setDatabaseDefaults(db);
    mtext->setContents(a[4].c_str());
    mtext->setLocation(ZcGePoint3d(x, y, 0));
    mtext->setTextHeight(height);
    mtext->setWidth(width);
    mtext->setTextStyle(db->textstyle());

    int line = 0;
    for (const std::wstring& text : mtext->textLines())
        report->push_back(L"  line " + std::to_wstring(++line) + L": \"" + text + L"\"");
    wchar_t size[128];
    std::swprintf(size, 128, L"  %.3f wide, %.3f high", mtext->actualWidth(),
                  mtext->actualHeight());
    report->push_back(size);
    {
        TqGiWorldDraw recorder;
        tqobDrawMText(&recorder, mtext);
        ZcDbVoidPtrArray captured;
        recorder.entityArray(captured);
        report->push_back(L"  the recorder captured " + std::to_wstring(captured.length()) +
                          L" entit(ies)");
        for (void* p : captured) delete static_cast<ZcDbEntity*>(p);
    }
    ZcDbVoidPtrArray pieces;
    mtext->explode(pieces);
    const ZcGeVector3d below(0, -(mtext->actualHeight() + 2 * height), 0);

    ZcDbBlockTableRecord* space = nullptr;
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
        added += mtextDemoAppend(space, text) ? 1 : 0;
    }
    space->close();
    report->push_back(L"  exploded into " + std::to_wstring(pieces.length()) + L" text(s)");
    return added;
}
