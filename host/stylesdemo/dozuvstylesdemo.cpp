/*
 * Runs two demonstrations of styled objects and style drawing. The first registers a style class
 * and a mark class, puts one object of each in the drawing, freezes the mark's graphics in a
 * block, moves the mark and explodes it under a foreign project, counting what that inserts. The
 * second draws arrows, crosses and marker symbols into a recording context and then has the record
 * added to the drawing. Both make the given database the working one for a while, so each way out
 * after that point has to put the previous one back.
 */
#include "dozuvstylesdemo.h"

#include "dozuvdemomodelspace.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// A style as the demonstration needs it: a name.
class DemoStyle : public TqDbStyleObject {
public:
    // Filled by registerClasses; until then isA returns null, so no object of the class may be
    // made earlier.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* DemoStyle::gpDesc = nullptr;

// A survey mark that carries a style: a ring with a cross at its position.
class DemoStyledMark : public TqDbStyleEntity {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    CString objectTypeName() const override { return L"Демонстрационный знак"; }
    ZcGePoint3d position;

    // Writes the base class's fields first and the position after them. dwgInFields must read in
    // exactly this order, because the filer is a plain sequence without field names; a new field
    // goes at the end of both. A base failure returns at once, before anything more is written.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        const Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        filer->writePoint3d(position);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        const Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        filer->readPoint3d(&position);
        return filer->filerStatus();
    }

protected:
    // Draws a ring of radius 4 and a cross whose arms reach 6 from the centre, so they stand out 2
    // beyond the ring. At (30, 0, 0) the horizontal arm runs from x = 24 to 36.
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        assertReadEnabled();
        ZcGiWorldGeometry& g = mode->geometry();
        g.circle(position, 4.0, ZcGeVector3d::kZAxis);
        const ZcGeVector3d dx(6, 0, 0), dy(0, 6, 0);
        const ZcGePoint3d h[2] = {position - dx, position + dx};
        const ZcGePoint3d v[2] = {position - dy, position + dy};
        g.polyline(2, h);
        g.polyline(2, v);
        // True says the drawing is complete here and needs no separate pass for each viewport.
        return true;
    }
};
ZcRxClass* DemoStyledMark::gpDesc = nullptr;

// The mark belongs to the first project and the second is made active later; all that matters is
// that the two differ.
const GUID kDesignProject = {0x5eed0001, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
const GUID kOtherProject = {0x5eed0002, 0x0003, 0x0004, {8, 7, 6, 5, 4, 3, 2, 1}};

// The style module's own classes are registered by its entry when it is
// loaded; the demonstration adds its two classes on them.
void registerClasses() {
    zrx::registerClassOnce(
        DemoStyle::gpDesc, L"DzDemoStyle", L"TqDbStyleObject", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new DemoStyle()); }, L"DZDEMOSTYLE", L"dozuv");
    zrx::registerClassOnce(
        DemoStyledMark::gpDesc, L"DzDemoStyledMark", L"TqDbStyleEntity", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new DemoStyledMark()); }, L"DZDEMOSTYLEDMARK",
        L"dozuv");
    zcrxBuildClassHierarchy();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvStyledDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    registerClasses();
    // Kept so that it can be restored; the two failure returns below restore it too, and any new
    // early return must do the same.
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);

    auto* style = new DemoStyle();
    style->setName(L"Основной");
    ZcDbObjectId styleId;
    // The style is deleted only when the database refused it; once added it is owned by the
    // database and is closed instead.
    if (db->addZcDbObject(styleId, style) != Zcad::eOk) {
        delete style;
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        return -1;
    }
    style->close();

    auto* mark = new DemoStyledMark();
    mark->setDatabaseDefaults(db);
    mark->setColorIndex(1);
    mark->setName(L"Репер 7");
    mark->setDescription(L"знак у моста");
    mark->setNumber(7);
    mark->setHasProject(true);
    mark->setProjectGUID(kDesignProject);
    mark->setStyleId(styleId);
    ZcDbObjectId markId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(markId, mark) != Zcad::eOk) {
            delete mark;
            zcdbHostApplicationServices()->setWorkingDatabase(previous);
            return -1;
        }
    }
    // Entering the style's list needs the entity's id, so it enters again
    // once in the drawing, as the style module's database reactor does.
    mark->appendStyleReferences();
    // Done before the position is set, so the block keeps the mark as drawn at its initial point.
    // Freezing after the move would put the moved graphics into the block.
    const bool frozen = mark->createDrawBlock();
    mark->position = ZcGePoint3d(30, 0, 0);
    // Assigning the member directly notifies nobody, so the change of graphics has to be announced
    // for the mark to be redrawn.
    mark->recordGraphicsModified();

    // The listing goes to the command line; the report starts on a new line after it.
    mark->list();
    run.report.push_back(L"");
    // The mark is still open for writing from its creation and must be closed before it is opened
    // for reading by id below.
    mark->close();
    {
        ZcDbObjectPointer<TqDbStyleObject> s(styleId, ZcDb::kForRead);
        run.report.push_back(L"  the style \"Основной\" lists " +
                             std::to_wstring(s->referenceEntityCount()) + L" entity");
    }
    run.report.push_back(frozen ? L"  the mark's graphics frozen in an anonymous block"
                                : L"  no draw block was made");

    // Another project is active: the mark explodes into its frozen block.
    int active = 0;
    GUID activeProject{};
    // The active project is a setting outside the drawing; it is saved here and put back after the
    // explosion.
    tqutGetProjectData(active, activeProject);
    tqutSetProjectData(1, kOtherProject);
    ZcDbVoidPtrArray pieces;
    // Starts at 1 for the mark itself; the style is no entity and is not counted. One inserted
    // block reference makes the result 2.
    int added = 1;
    {
        ZcDbObjectPointer<TqDbStyleEntity> m(markId, ZcDb::kForRead);
        // The lambda closes model space again as soon as the entities are counted. Held open, it
        // would keep explode from opening it for writing to insert the reference.
        const std::size_t before = [&] {
            ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
            return ms->entityIds().size();
        }();
        m->explode(pieces);
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
        const std::size_t inserted = ms->entityIds().size() - before;
        run.report.push_back(L"  exploded outside its project: " +
                             std::to_wstring(pieces.length()) + L" entities returned, " +
                             std::to_wstring(inserted) +
                             L" block reference inserted at the origin");
        added += static_cast<int>(inserted);
    }
    // The returned pieces are not in the database and belong to the caller. The cast is needed
    // because deleting a void pointer would run no destructor.
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
    tqutSetProjectData(active, activeProject);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    return added;
}

// Direction arrows along a line, crosses by PDSIZE and by size, and the four
// marker symbols with their frames, recorded and added to the drawing.
DOZUV_DEMO_ENTRY(dozuvMarkerStylesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    TqGiWorldDraw draw;
    draw.subEntityTraits().setColor(3);
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0));
    TqDbObjectStyle::worldDrawArrow(&draw, line, nullptr, 3, 10, 2);
    draw.subEntityTraits().setColor(1);
    // Four crosses at x = 20, 40, 60 and 80, with the last argument growing from 2 to 5.
    for (int i = 0; i < 4; ++i)
        TqDbObjectStyle::worldDrawCross(&draw, ZcGePoint3d(20 + 20 * i, 20, 0), nullptr, 2 + i);
    TqDbMarkerStyle style;
    style.setMarkerSizeType(TqSt::kMarkerSizeAbsolute);
    // A positive size, which the style takes.
    static_cast<void>(style.setMarkerSize(8));
    // Types 1 to 4 are paired with additional types 1, 2, 3 and 0, since 4 % 4 is 0; the symbols
    // stand at x = 20 to 80, below the line.
    for (int t = 1; t <= 4; ++t) {
        style.setMarkerType(TqSt::MarkerType(t));
        style.setAdditionalMarkerType(static_cast<unsigned char>(t % 4));
        style.drawMarkerAtPosition(&draw, ZcGePoint3d(20 * t, -20, 0), 0.3);
    }
    // Restored before the result is checked, so both returns below are covered; dozuvAddCaptured
    // is handed the database itself.
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    const int added = dozuvAddCaptured(db, draw);
    if (added < 0) return -1;
    run.report.push_back(L"  3 direction arrows, 4 crosses and 4 marker symbols with their frames");
    return added;
}
