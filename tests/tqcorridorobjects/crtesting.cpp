/*
 * Builds small road drawings for corridor tests. The builders add sample lines, profiles and
 * corridor data to model space and return object ids, which callers pass on to later steps. Two
 * calculators supply known points and links, and one of them also records the state that each run
 * handed to it. The fixture loads the modules and opens a drawing before a test, then takes down
 * registrations, documents and modules in that order.
 */
#include "crtesting.h"

#include "tqcorridorobjects/tqdbsettingscorridor.h"

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqcrtest {

// The line joins the drawing first, because the group lists it by id, and updateLine runs only
// once the group knows it. Each temporary pointer closes its object at the end of its statement.
// If left and right are both 0 no width is set and the line keeps its own; one non-zero side sets
// both.
ZcDbObjectId addSampleLine(ZcDbDatabase* db, const ZcDbObjectId& sectionsId, double station,
                           double left, double right) {
    auto* line = new TqDbSampleLine();
    line->setSectionsId(sectionsId);
    line->setStation(station);
    if (left != 0 || right != 0) line->setGeometryWidth(0, left, right);
    const ZcDbObjectId id = tqtest::addToModelSpace(db, line);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
    ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
    return id;
}

// Two points of intersection make one constant grade. From height 10 at station 0 to 12 at 100,
// station 50 lies at 11. The profile is calculated before the drawing takes it over.
ZcDbObjectId addStraightProfile(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, double from,
                                double start, double to, double end) {
    auto* profile = new TqDbProfile();
    profile->setAlignmentId(alignmentId);
    profile->pviAppend(from, start);
    profile->pviAppend(to, end);
    EXPECT_TRUE(profile->calculate());
    return tqtest::addToModelSpace(db, profile);
}

ZcDbObjectId addCorridorCutAt40(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, int& early,
                                int& late) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db, new TqDbCorridorData(alignmentId, 0));
    ZcDbObjectPointer<TqDbCorridorData> open(id, ZcDb::kForWrite);
    EXPECT_NE(open->appendInterval(), nullptr);
    EXPECT_TRUE(open->breakInterval(0, 40));
    EXPECT_EQ(open->intervalCount(), 2);
    // EXPECT does not leave the function, so the count is tested again before interval 1 is read.
    // On failure early and late keep the caller's values. They receive interval numbers, not
    // indexes.
    if (open->intervalCount() == 2) {
        early = static_cast<int>(open->intervalAt(0).number());
        late = static_cast<int>(open->intervalAt(1).number());
    }
    return id;
}

void fileAlignmentInProject(ZcDbDatabase* db, const ZcDbObjectId& alignmentId) {
    const GUID project{0x5C2D0E11, 0x21, 0x43, {1, 2, 3, 4, 5, 6, 7, 8}};
    tqutSetProjectData(1, project);
    ASSERT_TRUE(tqagObjectManager());
    tqagObjectManager()->createDatabase(db);
    {
        // The inner scope closes the alignment before the tree is opened. Its GUID equals the one
        // set for the project, and its number matches the key "1" in the tree.
        ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForWrite);
        ASSERT_EQ(axis.openStatus(), Zcad::eOk);
        axis->setNumber(1);
        axis->setHasProject(true);
        axis->setProjectGUID(project);
    }
    ZcDbObjectPointer<TqDbTreeNode> root(tqagObjectManager()->root(TqAg::kObjectAlignment, db),
                                         ZcDb::kForWrite);
    ASSERT_EQ(root.openStatus(), Zcad::eOk);
    root->setAt(L"1", alignmentId, false);
}

// From a base of (0, 0) the points are (0, 0) and (3.5, -0.1), a fall of about 2.9 percent. The
// ring has just these two points, so the shape encloses no area.
bool TwoPointCalculator::calculate(TqCrCalculatedState& state) {
    const ZcGePoint2d base = state.subassemblyBasePoint();
    TqRsCorridorPoint* first = state.addPoint(base.x, base.y, 1, codes({L"ETW"}));
    TqRsCorridorPoint* second = state.addPoint(base.x + 3.5, base.y - 0.1, 2, codes({L"EOP"}));
    if (!state.addLink(first, second, 1, codes({L"Top"}))) return false;
    ZcArray<TqRsCorridorPoint*> ring;
    ring.append(first);
    ring.append(second);
    return state.addShape(ring, codes({L"Pave"}));
}

bool StepCalculator::calculate(TqCrCalculatedState& state) {
    // Whatever the run still lists belongs to the subassembly before.
    state.clearPointsShapesLinks();
    const ZcGePoint2d base = state.subassemblyBasePoint();
    bases.push_back(base);
    double width = 0.0;
    TqRsParamValue* value = nullptr;
    // Lookup may find an entry whose value is null; the width then stays 0, as it does for a
    // missing parameter.
    if (state.inputParameters().Lookup(L"Width", value) && value) width = value->valueDouble();
    widths.push_back(width);
    if (log) log->push_back(className());
    lastMarkers.clear();
    for (int i = 0; i < state.markerPointsCont(); ++i)
        lastMarkers.push_back(state.markerPointAt(i));
    lastGrade = state.gradeLaneLeftInside();
    lastShift = state.superElevationShiftVector();
    // The pivot point takes number 0, below the steps, which are numbered from 1. A grade of 1e19
    // or more adds no pivot.
    if (pivot && lastGrade < 1e19) state.addPoint(base.x, base.y + lastGrade, 0, codes({}));
    TqRsCorridorPoint* previous = nullptr;
    ZcGePoint2d at = base;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        // Steps add up, each measured from the last point: from base (10, 5), steps (1, 0) and (2,
        // -0.5) give (11, 5) and (13, 4.5). The first step has nothing to link back to, so links
        // are numbered from 1. Steps beyond the code list get no codes.
        at += m_steps[i];
        ZcArray<CString> pointCodes;
        if (i < m_pointCodes.size()) pointCodes.append(m_pointCodes[i]);
        TqRsCorridorPoint* point = state.addPoint(at.x, at.y, static_cast<int>(i) + 1, pointCodes);
        if (previous) state.addLink(previous, point, static_cast<int>(i), codes({L"L"}));
        previous = point;
    }
    return answer;
}

void LoadedCorridor::SetUp() {
    // The drawing is opened with the modules below this one loaded and this
    // one not yet: it is a drawing the module has not prepared, each test
    // builds what it needs. openNewDrawing gives one the module prepared.
    for (const wchar_t* below :
         {L"TqSectionObjects23.zrx", L"TqSurfaceObjects23.zrx", L"TqNetworkObjects23.zrx"})
        ASSERT_TRUE(zcrxLoadModule(below, false)) << zcrxDynamicLinker()->lastError();
    // Saved before openNewDrawing replaces it, so that TearDown can put it back.
    previous = zcdbHostApplicationServices()->workingDatabase();
    doc = openNewDrawing();
    ASSERT_TRUE(zcrxLoadModule(L"TqCorridorObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
}

ZcApDocument* LoadedCorridor::openNewDrawing() {
    ZcApDocument* made = nullptr;
    EXPECT_EQ(zcDocManager->newDocument(made), Zcad::eOk);
    zcDocManager->setCurDocument(made);
    zcdbHostApplicationServices()->setWorkingDatabase(made->database());
    return made;
}

ZcApDocument* LoadedCorridor::openNewDrawingWithoutSettings() {
    ZcApDocument* made = openNewDrawing();
    // If there are no settings nothing needs erasing. Erased ones are closed here, and the read
    // below must then find none.
    if (TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite)) {
        settings->erase(true);
        settings->close();
    }
    EXPECT_EQ(tqcrOpenCorridorSettings(ZcDb::kForRead), nullptr);
    return made;
}

// Callbacks and classes are unregistered while the modules are still loaded. The working database
// is restored before its drawing closes, and the modules go only after the documents whose objects
// use their code.
void LoadedCorridor::TearDown() {
    tqcrUnregisterSubassemblyBaseClasses();
    tqcrSetCorridorGetSurfaceSectionFunc(nullptr);
    tqcrSetRiseEventFunc(nullptr);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

}  // namespace tqcrtest
