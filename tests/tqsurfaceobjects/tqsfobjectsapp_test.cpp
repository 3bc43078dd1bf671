/*
 * Exercises the loaded surface module from outside: its identity, its global hooks, its class
 * registration, and the reactor that ties footprint curves to grading objects. The reactor tests
 * share one path. They put polylines and grades into model space, call OnkLoadDwgMsg so that the
 * pairs enter the reactor, then edit, erase or close and look at the pair arrays and the grades. A
 * CountingGrade installed as the mathematics hook counts surface requests, which shows whether a
 * change led to a recalculation. The load call has to come after the objects exist, since it
 * collects what the drawing holds at that moment.
 */
#include "tqsurfaceobjects/tqsfobjectsapp.h"

#include <memory>
#include <string>
#include <vector>

#include "sftesting.h"
#include "tqbase/tqbsrxclass.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "tqsurfaceobjects/tqsfgrdreactor.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

using tqsftest::CountingGrade;
using SurfaceApp = tqsftest::LoadedSurface;

// The curve has three vertices, so y = 20 gives (0,20), (10,20) and (10,25). Tests that need two
// curves pass different y values to keep them apart.
ZcDbObjectId addFootprint(ZcDbDatabase* db, double y) {
    auto* polyline = new ZcDbPolyline();
    polyline->addVertexAt(0, ZcGePoint2d(0, y));
    polyline->addVertexAt(1, ZcGePoint2d(10, y));
    polyline->addVertexAt(2, ZcGePoint2d(10, y + 5));
    return tqtest::addToModelSpace(db, polyline);
}

// The grade refers to its curve by id, and a null id makes a grade without a curve. Nothing is
// entered in the reactor here; that is left to OnkLoadDwgMsg or to an explicit append.
ZcDbObjectId addGrade(ZcDbDatabase* db, const ZcDbObjectId& footprint,
                      const wchar_t* surface = L"Рельеф") {
    auto* grade = new TqDbGradeNew();
    grade->setFootprintObjectId(footprint);
    grade->setGradeTarget(TqDbGradeNew::kTargetSurface);
    grade->setTargetSurfaceName(surface);
    return tqtest::addToModelSpace(db, grade);
}

// Moves the polyline's first vertex (a modification the reactor hears of).
void editFootprint(const ZcDbObjectId& id, double x) {
    // The smart pointer closes the polyline when the function returns, so a caller can check the
    // reactor's work straight after the call.
    ZcDbObjectPointer<ZcDbPolyline> polyline(id, ZcDb::kForWrite);
    ASSERT_EQ(polyline.openStatus(), Zcad::eOk);
    // The vertex goes to y = 0 whatever the curve's own y is, so the callers use curves built at y
    // = 0.
    polyline->setPointAt(0, ZcGePoint2d(x, 0));
}

void eraseObject(const ZcDbObjectId& id, bool erasing = true) {
    // The last argument lets an already erased object be opened. Without it the call with erasing
    // = false could not reach the object it has to bring back.
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite, true);
    // A failed ASSERT leaves this helper but not the calling test, which then carries on with the
    // object unchanged.
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    ASSERT_EQ(object->erase(erasing), Zcad::eOk);
}

// A snapshot by value, so that the grade is closed again before the test compares anything. The
// defaults are what a caller sees when the grade could not be opened.
struct GradeState {
    ZcDbObjectId footprint;
    bool update = false;
    double start = 0.0, end = 0.0;
    int vertices = 0;
};

GradeState stateOf(const ZcDbObjectId& id) {
    GradeState state;
    ZcDbObjectPointer<TqDbGradeNew> grade(id, ZcDb::kForRead);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line returns the defaults.
    EXPECT_EQ(grade.openStatus(), Zcad::eOk);
    if (grade.openStatus() != Zcad::eOk) return state;
    state.footprint = grade->footprintObjectId();
    state.update = grade->updateFromObject();
    state.start = grade->footprintStartParam();
    state.end = grade->footprintEndParam();
    // The count is 0 until the grade has read its curve, so it tells a reread apart from an
    // ignored edit.
    state.vertices = static_cast<int>(grade->footprint()->numVerts());
    return state;
}

TEST_F(SurfaceApp, TheApplicationNamesItselfDependsOnTheStyleModuleAndStartsEmpty) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqSurfaceObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    // Spoils the returned array on purpose. The next call has to hand back the same array refilled
    // with its one entry, so entries added by a caller do not pile up.
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 1);
    EXPECT_EQ(again->GetAt(0), CString(L"TqStyles"));
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbObjectStyle"), nullptr);
    // The boundary count and the closed flag are set, not left to chance.
    EXPECT_EQ(app()->breaklineVertexCount, static_cast<int>(0x80000000u));
    // As a 32-bit int this is -2147483648, which cannot be confused with a real vertex count, not
    // even 0.
    EXPECT_EQ(app()->boundaryVertexCount, static_cast<int>(0x80000000u));
    EXPECT_EQ(app()->splitCurveClosed, 0);
    ASSERT_NE(app()->grdReactor, nullptr);
    EXPECT_TRUE(app()->grdReactor->footprintIds.isEmpty());
}

TEST_F(SurfaceApp, TheHooksAreNullAndTwoUntilSetAndTheCallerKeepsTheMathematics) {
    EXPECT_EQ(tqsfGetMathematicsGrade(), nullptr);
    EXPECT_EQ(tqsfGetRedPointTrimPrecison(), 2);
    EXPECT_EQ(tqsfGetApplication(), app());
    // The object lives on the stack, so the setter may keep its address but must not delete it.
    CountingGrade grade;
    tqsfSetMathematicsGrade(&grade);
    EXPECT_EQ(tqsfGetMathematicsGrade(), &grade);
    tqsfSetRedPointTrimPrecison(3);
    EXPECT_EQ(tqsfGetRedPointTrimPrecison(), 3);
    // Null is a valid argument and puts the hook back to its initial state.
    tqsfSetMathematicsGrade(nullptr);
    EXPECT_EQ(tqsfGetMathematicsGrade(), nullptr);
    // The base mathematics answers 0 from both operations.
    TqMtGrade base;
    EXPECT_EQ(base.calculate(), 0);
    EXPECT_EQ(base.grade, nullptr);
}

TEST_F(SurfaceApp, TheSevenClassesAreRegisteredInOrderWithTheServiceAndNotTheStyle) {
    const std::vector<std::wstring> expected = {
        L"TqDbBreakline",      L"TqDbBoundary", L"TqDbRedPoint", L"TqDbGradeMarker",
        L"TqDbContourPreview", L"TqDbGrade",    L"TqDbGradeNew"};
    // Asserted before the loop, which indexes both lists up to 7.
    ASSERT_EQ(tqsfRegisteredClassCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::wstring(tqsfRegisteredClassName(i)), expected[i]);
        EXPECT_NE(zcrxFindZcRxClass(expected[i].c_str()), nullptr) << i;
    }
    // The lookup covers the whole runtime, so the style must be unknown there and not just absent
    // from the module's own list.
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbGradeNewStyle"), nullptr);
    ASSERT_NE(zcrxServiceDictionary(), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqSurfaceObjectsService"));
    ZcRxClass* point = zcrxFindZcRxClass(L"TqDbRedPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_STREQ(point->dxfName(), L"TQDBREDPOINT");
    EXPECT_EQ(point->proxyFlags(), 3071);
    EXPECT_EQ(
        std::wstring(point->appName()),
        L"\"TqSurfaceObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbRedPoint\t\t\t\t\t\t "
        L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\"");
    EXPECT_STREQ(zcrxFindZcRxClass(L"TqDbGradeNew")->dxfName(), L"TQDBGRADENEW");

    // The drawings are closed first so that none still holds objects of the classes that the
    // unload is about to withdraw.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqSurfaceObjects23.zrx"));
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqSurfaceObjectsService"));
    // Unloading has to take back the registrations by name. The message narrows the name character
    // by character, which works because these names are plain ASCII.
    for (const std::wstring& name : expected)
        EXPECT_EQ(zcrxFindZcRxClass(name.c_str()), nullptr)
            << std::string(name.begin(), name.end());
    // Loading again shows that registration can be repeated after an unload, and leaves the module
    // loaded as the test found it.
    ASSERT_TRUE(zcrxLoadModule(L"TqSurfaceObjects23.zrx", false));
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbRedPoint"), nullptr);
}

struct SurfaceClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
};

// Drawings and proxies carry these: parent, version 33.55, proxy flags 3071,
// DXF name and the application text with six tabs and a blank before each
// "|" part.
TEST_F(SurfaceApp, EachClassRegistersItsParentDxfNameAndApplicationText) {
    const SurfaceClassRow rows[] = {{L"TqDbBreakline", L"TqDb3dPolyline", L"TQDBBREAKLINE"},
                                    {L"TqDbBoundary", L"TqDb3dPolyline", L"TQDBBOUNDARY"},
                                    {L"TqDbRedPoint", L"TqDbEntity", L"TQDBREDPOINT"},
                                    {L"TqDbGradeMarker", L"TqDbEntity", L"TQDBGRADEMARKER"},
                                    {L"TqDbContourPreview", L"TqDbEntity", L"TQDBCONTOURPREVIEW"},
                                    {L"TqDbGrade", L"TqDbEntity", L"TQDBGRADE"},
                                    {L"TqDbGradeNew", L"TqDbEntity", L"TQDBGRADENEW"}};
    for (const SurfaceClassRow& row : rows) {
        ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->parentName(), row.parent);
        EXPECT_STREQ(cls->dxfName(), row.dxfName);
        EXPECT_EQ(cls->proxyFlags(), 3071);
        // Version 33.55 is held in two parts, 33 here and 55 as the maintenance version.
        EXPECT_EQ(cls->dwgVersion(), 33);
        EXPECT_EQ(cls->maintenanceVersion(), 55);
        // The class name is the one part of the text that varies, so it is built from the row
        // instead of being stored in it.
        const std::wstring expected =
            std::wstring(L"\"TqSurfaceObjects\t\t\t\t\t\t |Product Desc:     Object of ") +
            row.name +
            L"\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB "
            L"Address:      www.tarvina.ru\"";
        EXPECT_EQ(std::wstring(cls->appName()), expected);
        // The pseudo-constructor makes an object of the class.
        std::unique_ptr<ZcRxObject> made(cls->create());
        ASSERT_NE(made, nullptr);
        // Comparing the class descriptors checks for the exact class; an object of the parent
        // class would not pass.
        EXPECT_EQ(made->isA(), cls);
    }
}

TEST_F(SurfaceApp, LoadingADrawingPairsEachGradingObjectWithItsFootprintInSelectionOrder) {
    const ZcDbObjectId curveA = addFootprint(db(), 0), curveB = addFootprint(db(), 20);
    const ZcDbObjectId gradeA = addGrade(db(), curveA), gradeB = addGrade(db(), curveB);
    // A grading object without a footprint curve is not watched.
    addGrade(db(), ZcDbObjectId::kNull);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    TqSfGrdReactor* reactor = app()->grdReactor;
    // Three grades were added but two have a curve, hence two pairs.
    ASSERT_EQ(reactor->footprintIds.length(), 2);
    ASSERT_EQ(reactor->gradeIds.length(), 2);
    // The two arrays run in parallel: index i of both makes up one pair, here A at 0 and B at 1.
    EXPECT_EQ(reactor->footprintIds[0], curveA);
    EXPECT_EQ(reactor->gradeIds[0], gradeA);
    EXPECT_EQ(reactor->footprintIds[1], curveB);
    EXPECT_EQ(reactor->gradeIds[1], gradeB);
}

TEST_F(SurfaceApp, EditingAFollowedFootprintRereadsItAndRecalculates) {
    CountingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    const ZcDbObjectId curve = addFootprint(db(), 0);
    // A name other than the helper's default, so the name seen by the mathematics must have come
    // from this grade.
    const ZcDbObjectId grade = addGrade(db(), curve, L"Черная");
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    editFootprint(curve, -5);
    // One edit has to give exactly one request, not one per vertex or per notification.
    EXPECT_EQ(mathematics.surfaceRequests, 1);
    EXPECT_EQ(mathematics.lastName, CString(L"Черная"));
    const GradeState state = stateOf(grade);
    EXPECT_EQ(state.vertices, 3);
    ZcDbObjectPointer<TqDbGradeNew> opened(grade, ZcDb::kForRead);
    ZcGePoint3d first;
    opened->footprint()->getPointAt(0, first);
    // The grade's own footprint must show the edited x, moved from 0 to -5, and not the geometry
    // from before the edit.
    EXPECT_DOUBLE_EQ(first.x, -5.0);
}

TEST_F(SurfaceApp, ErasingAFootprintUnlinksItsGradingObjectAndUnerasingFindsNoPair) {
    CountingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    const ZcDbObjectId curveA = addFootprint(db(), 0), curveB = addFootprint(db(), 20);
    const ZcDbObjectId gradeA = addGrade(db(), curveA), gradeB = addGrade(db(), curveB);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    eraseObject(curveA);
    const GradeState state = stateOf(gradeA);
    EXPECT_TRUE(state.footprint.isNull());
    EXPECT_FALSE(state.update);
    // Both parameters hold -1e20 once the grade has no curve.
    EXPECT_EQ(state.start, -1e20);
    EXPECT_EQ(state.end, -1e20);
    TqSfGrdReactor* reactor = app()->grdReactor;
    // Removal closes the gap in both arrays, so pair B moves from index 1 to index 0.
    ASSERT_EQ(reactor->footprintIds.length(), 1);
    EXPECT_EQ(reactor->footprintIds[0], curveB);
    EXPECT_EQ(reactor->gradeIds[0], gradeB);
    // Unerasing is handled like erasing: there is no pair left to drop.
    eraseObject(curveA, false);
    EXPECT_EQ(reactor->footprintIds.length(), 1);
    // Unlinking clears the grade without asking for a surface.
    EXPECT_EQ(mathematics.surfaceRequests, 0);
}

TEST_F(SurfaceApp, ErasingAGradingObjectTakesTheReactorOffItsCurve) {
    CountingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    const ZcDbObjectId curve = addFootprint(db(), 0);
    const ZcDbObjectId grade = addGrade(db(), curve);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    eraseObject(grade);
    // The pair is also dropped when the erased object is the grade, although the arrays are
    // searched by curve in remove.
    EXPECT_TRUE(app()->grdReactor->footprintIds.isEmpty());
    EXPECT_TRUE(app()->grdReactor->gradeIds.isEmpty());
    editFootprint(curve, 3);
    EXPECT_EQ(mathematics.surfaceRequests, 0);
    // A pair entered again by hand is not heard of: the curve no longer
    // carries the reactor.
    const ZcDbObjectId other = addGrade(db(), curve);
    // append files the pair in the arrays without attaching the reactor to the curve; pairing at
    // load does both.
    app()->grdReactor->append(other, curve);
    editFootprint(curve, 4);
    EXPECT_EQ(mathematics.surfaceRequests, 0);
    // Takes the handmade pair out of the application's reactor again.
    app()->grdReactor->remove(curve);
}

TEST_F(SurfaceApp, EditingACurveWhoseGradingObjectDoesNotFollowItRecomputesNothing) {
    CountingGrade mathematics;
    tqsfSetMathematicsGrade(&mathematics);
    const ZcDbObjectId curve = addFootprint(db(), 0);
    const ZcDbObjectId grade = addGrade(db(), curve);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    {
        // The inner block closes the grade before the curve is edited, so the reactor does not
        // meet it open for write.
        ZcDbObjectPointer<TqDbGradeNew> opened(grade, ZcDb::kForWrite);
        opened->setUpdateFromObject(false);
    }
    editFootprint(curve, 7);
    EXPECT_EQ(mathematics.surfaceRequests, 0);
    EXPECT_EQ(stateOf(grade).vertices, 0);
    // Not following is a setting of the grade, so the pair stays watched.
    EXPECT_EQ(app()->grdReactor->footprintIds.length(), 1);
}

TEST_F(SurfaceApp, ClosingOneOfTwoDrawingsKeepsTheOthersPairs) {
    const ZcDbObjectId curveA = addFootprint(db(), 0);
    addGrade(db(), curveA);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    ZcApDocument* first = doc;
    // The fixture now works on the second drawing, and the curve and grade below have to land
    // there.
    doc = openNewDrawing();
    const ZcDbObjectId curveB = addFootprint(db(), 0);
    const ZcDbObjectId gradeB = addGrade(db(), curveB);
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    // Loading the second drawing adds its pair to the first one's: 1 + 1 = 2, with nothing
    // replaced or entered twice.
    ASSERT_EQ(app()->grdReactor->footprintIds.length(), 2);
    ASSERT_EQ(zcDocManager->closeDocument(first), Zcad::eOk);
    ASSERT_EQ(app()->grdReactor->footprintIds.length(), 1);
    EXPECT_EQ(app()->grdReactor->footprintIds[0], curveB);
    EXPECT_EQ(app()->grdReactor->gradeIds[0], gradeB);
}

TEST_F(SurfaceApp, TheReactorCopiesAndMovesItsPairs) {
    // A reactor of the test's own, so the application's pairs are not touched.
    TqSfGrdReactor reactor;
    const ZcDbObjectId curve = addFootprint(db(), 0);
    const ZcDbObjectId grade = addGrade(db(), curve);
    reactor.append(grade, curve);
    TqSfGrdReactor copy(reactor);
    EXPECT_EQ(copy.footprintIds.length(), 1);
    TqSfGrdReactor moved(std::move(copy));
    EXPECT_EQ(moved.gradeIds.length(), 1);
    // The moved-from reactor is read on purpose: the move must leave it empty and usable, with a
    // grow length of 8.
    EXPECT_TRUE(copy.footprintIds.isEmpty());
    EXPECT_EQ(copy.footprintIds.growLength(), 8);
    moved.remove(grade);  // not a watched curve: nothing happens
    EXPECT_EQ(moved.footprintIds.length(), 1);
    moved.remove(curve);
    EXPECT_TRUE(moved.footprintIds.isEmpty());
    EXPECT_TRUE(moved.gradeIds.isEmpty());
}

}  // namespace
