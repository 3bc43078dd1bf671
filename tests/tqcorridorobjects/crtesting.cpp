#include "crtesting.h"

#include "tqcorridorobjects/tqdbsettingscorridor.h"

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"

namespace tqcrtest {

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

ZcDbObjectId addStraightProfile(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, double from,
                                double start, double to, double end) {
    auto* profile = new TqDbProfile();
    profile->setAlignmentId(alignmentId);
    profile->pviAppend(from, start);
    profile->pviAppend(to, end);
    EXPECT_TRUE(profile->calculate());
    return tqtest::addToModelSpace(db, profile);
}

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
    if (state.inputParameters().Lookup(L"Width", value) && value) width = value->valueDouble();
    widths.push_back(width);
    if (log) log->push_back(className());
    lastMarkers.clear();
    for (int i = 0; i < state.markerPointsCont(); ++i)
        lastMarkers.push_back(state.markerPointAt(i));
    lastGrade = state.gradeLaneLeftInside();
    lastShift = state.superElevationShiftVector();
    if (pivot && lastGrade < 1e19) state.addPoint(base.x, base.y + lastGrade, 0, codes({}));
    TqRsCorridorPoint* previous = nullptr;
    ZcGePoint2d at = base;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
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
    if (TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite)) {
        settings->erase(true);
        settings->close();
    }
    EXPECT_EQ(tqcrOpenCorridorSettings(ZcDb::kForRead), nullptr);
    return made;
}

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
