/*
 * Exercises the alignment module as a loaded application: what it registers at load and withdraws
 * at unload, what it puts into a drawing, and how it converts label placements. The drawing tests
 * set the project data first and then make or open a drawing, since what the drawing receives is
 * settled at that moment. The hook tests place plain functions in the application's pointers and
 * call its wrappers. Hooks, erasure functions, label records and project data live outside a
 * single drawing, so tests reset or refill them before relying on them. The unload tests close all
 * documents first and load the module again afterwards.
 */
#include "tqalignmentobjects/tqagobjectsapp.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "tqagtesting.h"
#include "tqalignmentobjects/tqagdatabasereactor.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db/zdbline.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

using tqagtest::LoadedAlignments;

// The keys of the root "VELMORA" of a drawing.
std::vector<std::wstring> rootKeysOf(ZcDbDatabase* database) {
    // Stays empty when the named objects dictionary does not open or has no "VELMORA" entry, so
    // callers can treat an empty list as no root.
    std::vector<std::wstring> keys;
    ZcDbObjectId rootId;
    {
        // The inner block closes the named objects dictionary before the root is opened; only the
        // id is carried out of it.
        ZcDbObjectPointer<ZcDbDictionary> named(database->namedObjectsDictionaryId(),
                                                ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk || named->getAt(L"VELMORA", rootId) != Zcad::eOk)
            return keys;
    }
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    // The iterator belongs to the caller and has to be deleted here. Names are copied into wide
    // strings first, so the list outlives both the iterator and the dictionary.
    ZcDbDictionaryIterator* it = root->newIterator();
    for (; it && !it->done(); it->next()) keys.emplace_back(it->name());
    delete it;
    return keys;
}

bool hasKey(const std::vector<std::wstring>& keys, const std::wstring& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// At file scope because the erasure list takes a plain function, which cannot carry state of its
// own. Tests set it to 0 before they append the function.
int appErasures = 0;
// Counts each call whatever the flag says, so an unerase would count as well.
void countAppErasure(const ZcDbObject*, bool) {
    ++appErasures;
}

using AppAlignments = LoadedAlignments;

TEST_F(AppAlignments, TheApplicationNamesItselfAndDependsOnTheStyleModuleOnly) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqAlignmentObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    // A foreign entry is added to the array the application handed out. The next call gives the
    // same array with one entry, which shows that the list is made afresh at each call and does
    // not grow.
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 1);
    EXPECT_EQ(again->GetAt(0), CString(L"TqStyles"));
    // The style module came with it.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbTreeNode"), nullptr);
    EXPECT_NE(app()->reactor(), nullptr);
}

TEST_F(AppAlignments, TheServiceIsRegisteredWhileTheModuleIsLoaded) {
    ASSERT_NE(zcrxServiceDictionary(), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqAlignmentObjectsService"));
    // Documents are closed before the unload so that no open drawing is left when the module goes.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqAlignmentObjects23.zrx"));
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqAlignmentObjectsService"));
    // The application object is still asked after the unload; its reactor pointer has to be null
    // by then and not point to a deleted reactor.
    EXPECT_EQ(app()->reactor(), nullptr);
    // Loading again proves that registration works a second time, and it leaves the module in
    // place for what runs next.
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false));
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqAlignmentObjectsService"));
    EXPECT_NE(app()->reactor(), nullptr);
}

TEST_F(AppAlignments, TheLabelRecordsAreEmptiedAtUnloadAndStartClearAtLoad) {
    // Both static records are given values unlike their starting ones, strings and arrays
    // included, so that clearing them can be seen.
    for (TqDbAlignmentLabelSet::LayoutData* record :
         {&TqDbAlignmentLabelSet::layout_data, &TqDbAlignmentLabel::layout_data}) {
        record->station = 12.5;
        record->point.set(1, 2);
        record->piDescription = L"ВУ";
        record->piRadii.append(300.0);
    }
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqAlignmentObjects23.zrx"));
    for (const TqDbAlignmentLabelSet::LayoutData* record :
         {&TqDbAlignmentLabelSet::layout_data, &TqDbAlignmentLabel::layout_data}) {
        EXPECT_TRUE(record->piDescription.IsEmpty());
        EXPECT_EQ(record->piRadii.length(), 0);
        // A length of 0 is not enough: an emptied array may keep its buffer, and only a physical
        // length of 0 shows that the memory was given back.
        EXPECT_EQ(record->piRadii.physicalLength(), 0) << "its storage is freed";
    }
    // Written while the module is out. The -1e20 found after loading must therefore come from the
    // load itself and not from the earlier unload.
    TqDbAlignmentLabel::layout_data.station = 3.0;
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false));
    for (const TqDbAlignmentLabelSet::LayoutData* record :
         {&TqDbAlignmentLabelSet::layout_data, &TqDbAlignmentLabel::layout_data}) {
        EXPECT_EQ(record->alignment, nullptr);
        EXPECT_EQ(record->label, nullptr);
        // In these records -1e20 marks a value that is not set, since 0 is a valid station. The PI
        // point is the exception and starts at the origin.
        EXPECT_EQ(record->station, -1e20);
        EXPECT_EQ(record->point, ZcGePoint2d(-1e20, -1e20));
        EXPECT_EQ(record->piPoint, ZcGePoint2d(0, 0));
        EXPECT_EQ(record->piRadius, -1e20);
    }
}

// Hooks a test installs; each answers a number of its own.
int answerAtStation(ZcDbObject*, double station, double& elevation, double& grade) {
    elevation = station + 1;
    grade = 0.5;
    return 11;
}
int answerSegment(ZcDbObject*, double, double& length, double& grade, double& radius) {
    length = 1;
    grade = 2;
    radius = 3;
    return 12;
}
// Serves both the VGP and the extremum hook, so 13 appears twice among the answers and the shared
// array receives 42 twice.
int answerStations(ZcDbObject*, ZcArray<double>& stations) {
    stations.append(42.0);
    return 13;
}
int answerBorder(TqDbAlignment*, const ZcDbObjectId&, ZcGePoint3dArray& points) {
    points.append(ZcGePoint3d(1, 2, 3));
    return 14;
}
int answerSurveyErase(const ZcDbObjectId&) {
    return 15;
}
int answerErrors(ZcDbObject*, TqDbAlignmentErrorStyle*, ZcArray<std::int32_t>& kinds,
                 ZcArray<double>&, ZcArray<CString>&, ZcArray<ZcGePoint2d>&, ZcArray<CString>&,
                 ZcArray<ZcGePoint2d>&, ZcArray<CString>&) {
    kinds.append(4);
    return 16;
}
int pviArraysSeen = 0;
bool pviLastTwoNull = false;
// Takes eighteen pointers where the wrapper is called with sixteen arrays. It records how many of
// the first sixteen are set and whether the last two came as null.
int answerPVI(ZcDbObject*, ZcArray<double>* a1, ZcArray<double>* a2, ZcArray<double>* a3,
              ZcArray<double>* a4, ZcArray<double>* a5, ZcArray<double>* a6, ZcArray<double>* a7,
              ZcArray<double>* a8, ZcArray<double>* a9, ZcArray<double>* a10, ZcArray<double>* a11,
              ZcArray<double>* a12, ZcArray<double>* a13, ZcArray<double>* a14,
              ZcArray<double>* a15, ZcArray<double>* a16, ZcArray<double>* starts,
              ZcArray<double>* ends) {
    // Reset at each call, so the count belongs to the latest call and does not add up over
    // several.
    pviArraysSeen = 0;
    for (ZcArray<double>* a :
         {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16})
        if (a) ++pviArraysSeen;
    pviLastTwoNull = !starts && !ends;
    return 17;
}
// The event wrapper returns nothing, so the hook leaves its traces in these two variables.
CString risenText;
bool risenWithNullObject = false;
void answerRise(int, const CString& text, const CString&, const CString&, const ZcGePoint2d*,
                const ZcDbObjectId& object) {
    risenText = text;
    risenWithNullObject = object.isNull();
}

TEST_F(AppAlignments, EveryHookWrapperAnswersZeroWithoutItsHookAndTheHookWithIt) {
    TqAgObjectsApp* a = app();
    // The starting value -1 differs from what the hooks write, so an output that was never passed
    // on would show.
    double elevation = -1, grade = -1, length = -1, radius = -1;
    ZcArray<double> stations;
    ZcGePoint3dArray points;
    ZcArray<double> arrays[16];
    ZcArray<std::int32_t> kinds;
    ZcArray<double> errorStations;
    ZcArray<CString> messages, curveMessages, gradeMessages;
    ZcArray<ZcGePoint2d> curveZones, gradeZones;
    // Makes the eight calls in one fixed order. Elements of a braced list are evaluated from left
    // to right, so each position of the result always belongs to the same wrapper.
    auto callAll = [&] {
        return std::vector<int>{
            a->getProfileDataAtStation(nullptr, 5.0, elevation, grade),
            a->getProfileSegmentAtStation(nullptr, 5.0, length, grade, radius),
            a->getProfileDataVGP(nullptr, stations),
            a->getProfileDataExtremum(nullptr, stations),
            a->getBorderErrorData(nullptr, ZcDbObjectId::kNull, points),
            a->alignmentSubErase(ZcDbObjectId::kNull),
            a->getProfileErrorData(nullptr, nullptr, kinds, errorStations, messages, curveZones,
                                   curveMessages, gradeZones, gradeMessages),
            a->getProfileDataPVI(nullptr, &arrays[0], &arrays[1], &arrays[2], &arrays[3],
                                 &arrays[4], &arrays[5], &arrays[6], &arrays[7], &arrays[8],
                                 &arrays[9], &arrays[10], &arrays[11], &arrays[12], &arrays[13],
                                 &arrays[14], &arrays[15])};
    };
    // Without hooks a wrapper answers 0 and must not call through its null pointer.
    EXPECT_EQ(callAll(), std::vector<int>(8, 0));
    // There is no result to compare: the call only has to return when no hook is set.
    a->riseEvent(0, L"не установлен", L"", L"", nullptr);
    // The arrays are still empty because a wrapper without a hook leaves its outputs alone.
    EXPECT_TRUE(stations.isEmpty());
    EXPECT_TRUE(points.isEmpty());

    a->getProfileDataAtStationFunc = &answerAtStation;
    a->getProfileSegmentAtStationFunc = &answerSegment;
    a->getProfileDataVGPFunc = &answerStations;
    a->getProfileDataExtremumFunc = &answerStations;
    a->getBorderErrorDataFunc = &answerBorder;
    a->subEraseFunc = &answerSurveyErase;
    a->getProfileErrorDataFunc = &answerErrors;
    a->getProfileDataPVIFunc = &answerPVI;
    a->riseEventFunc = &answerRise;
    // The answers differ from hook to hook, apart from the shared 13, so a wrapper that called the
    // wrong hook would put a wrong number in its place.
    EXPECT_EQ(callAll(), (std::vector<int>{11, 12, 13, 13, 14, 15, 16, 17}));
    EXPECT_DOUBLE_EQ(elevation, 6.0);
    EXPECT_DOUBLE_EQ(radius, 3.0);
    // One entry from the VGP call and one from the extremum call, both into the same array.
    EXPECT_EQ(stations.length(), 2);
    EXPECT_EQ(points.length(), 1);
    EXPECT_EQ(kinds.length(), 1);
    // Sixteen arrays, and no curve start and end points.
    EXPECT_EQ(pviArraysSeen, 16);
    EXPECT_TRUE(pviLastTwoNull);
    a->riseEvent(2, L"Уклон", L"", L"", nullptr);
    EXPECT_EQ(risenText, CString(L"Уклон"));
    // The object argument was left out of the call, and its default has to reach the hook as a
    // null id.
    EXPECT_TRUE(risenWithNullObject);

    // The profiles module takes its hooks back when it unloads.
    a->getProfileDataAtStationFunc = nullptr;
    a->getProfileSegmentAtStationFunc = nullptr;
    a->getProfileDataVGPFunc = nullptr;
    a->getProfileDataExtremumFunc = nullptr;
    a->getProfileErrorDataFunc = nullptr;
    a->getProfileDataPVIFunc = nullptr;
    a->subEraseFunc = nullptr;
    a->riseEventFunc = nullptr;
    a->getBorderErrorDataFunc = nullptr;
    // With the pointers null again the wrappers return to 0, so a hook can be withdrawn at any
    // time and not only before its first use.
    EXPECT_EQ(callAll(), std::vector<int>(8, 0));
}

TEST_F(AppAlignments, AUsableDrawingOfAnActiveProjectGetsTheProjectLayoutAndTheReactor) {
    const std::vector<std::wstring> keys = rootKeysOf(db());
    ASSERT_TRUE(hasKey(keys, tqagtest::kProjectKey));
    // The length of a GUID written with braces: 32 digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(std::wstring(tqagtest::kProjectKey).size(), 38u);
    const ZcDbObjectId rootId = app()->objectManager()->root(TqAg::kObjectAlignment, db());
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForRead);
    ASSERT_EQ(root.openStatus(), Zcad::eOk);
    EXPECT_EQ(root->key(), CString(L"Alignment_Root"));
    EXPECT_EQ(root->data(), 0);
    EXPECT_EQ(root->count(), 0);
    // Closed before an alignment is appended, so that the filing does not meet a root node still
    // held open here.
    root.close();
    // The reactor files what is appended.
    const ZcDbObjectId seven = addAlignment(7);
    EXPECT_EQ(filed(L"7"), seven);
}

// The style branch comes with every usable drawing, whole: the default
// label set found the station styles of the drawing being loaded.
TEST_F(AppAlignments, AUsableDrawingGetsTheStyleBranchAndKeepsItThroughSaveAndOpen) {
    const ZcDbObjectId alignmentRoot = TqAgStyleManager::alignmentRoot(db());
    ASSERT_FALSE(alignmentRoot.isNull());
    // The alignment styles hang under a root of their own, apart from the one the style module
    // keeps.
    EXPECT_NE(TqAgStyleManager::root(db()), tqstGetStylesRoot(db()));
    EXPECT_FALSE(TqAgStyleManager::settings(db()).isNull());
    {
        ZcDbObjectPointer<TqDbAlignmentLabelSet> set(
            TqAgStyleManager::styleDefault(TqAg::kStyleLabelSet, db()), ZcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Zcad::eOk);
        // The default label set is checked by its content as well: an existing set with no entries
        // would mean it was built before the styles it refers to.
        EXPECT_EQ(set->count(), 2);
    }
    EXPECT_TRUE(zrx::abortLog().empty());
    const ZcDbObjectId standard = TqAgStyleManager::styleStandard(TqAg::kStyleLabelCurve, db());
    // An object id is valid only while its drawing is open, but a handle is stored in the file.
    // The handle is thus what can be compared after opening again.
    const ZcDbHandle handle = standard.handle();
    namespace fs = std::filesystem;
    // The process number in the folder name keeps test runs at the same time from writing over
    // each other's drawing.
    const fs::path folder =
        fs::temp_directory_path() / ("tqagobjectsapp_branch_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::wstring path = (folder / "branch.dwg").wstring();
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
    ASSERT_EQ(zcDocManager->closeDocument(doc), Zcad::eOk);
    // The open fills doc with the new document. Ids taken from the closed drawing, such as
    // standard, must not be used from here on.
    ASSERT_EQ(zcDocManager->openDocument(path.c_str(), doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    // Opened again: the same standard style, nothing made twice.
    const ZcDbObjectId again = TqAgStyleManager::styleStandard(TqAg::kStyleLabelCurve, db());
    EXPECT_EQ(again.handle(), handle);
    ZcDbObjectPointer<TqDbTreeNode> curve(TqAgStyleManager::styleRoot(TqAg::kStyleLabelCurve, db()),
                                          ZcDb::kForRead);
    ASSERT_EQ(curve.openStatus(), Zcad::eOk);
    // Building the branch a second time at opening would leave two styles here, or one with a new
    // handle.
    EXPECT_EQ(curve->count(), 1);
    curve.close();
    EXPECT_TRUE(zrx::abortLog().empty());
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(folder, ec);
}

TEST_F(AppAlignments, WithoutAnActiveProjectADrawingGetsTheReactorOnly) {
    // The project is switched off before the new drawing is made, because an existing drawing
    // would already have the project layout.
    tqutSetProjectData(0, GUID{});
    openNewDrawing();
    const std::vector<std::wstring> keys = rootKeysOf(db());
    EXPECT_FALSE(keys.empty()) << "the style module's root is there";
    // Project keys are GUIDs in braces, so no key may begin with a brace. Reading the first
    // character relies on keys not being empty.
    for (const std::wstring& key : keys) EXPECT_NE(key.front(), L'{') << key;
    EXPECT_FALSE(TqAgStyleManager::settings(db()).isNull()) << "the style branch is there";
    appErasures = 0;
    // The count shows that the reactor is attached: an erasure gets to this function only by way
    // of the reactor.
    app()->ractorErasedFuncs.append(&countAppErasure);
    const ZcDbObjectId id = addAlignment(3);
    ZcDbObjectPointer<ZcDbEntity> alignment(id, ZcDb::kForWrite);
    ASSERT_EQ(alignment->erase(), Zcad::eOk);
    alignment.close();
    EXPECT_EQ(appErasures, 1);
    // Other messages are allowed here; the check fails only if the last one names the reactor's
    // source.
    EXPECT_TRUE(zrx::abortLog().empty() ||
                zrx::abortLog().back().find(L"tqagdatabasereactor") == std::wstring::npos);
}

TEST_F(AppAlignments, ADrawingOfAVersionThisBuildCannotUseGetsNothing) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tqagobjectsapp_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::wstring path = (folder / "unusable.dwg").wstring();
    // A drawing of data version 44, written by a later build, and no project yet.
    tqutSetProjectData(0, GUID{});
    // Made without a project, so the file holds no project key. If one is found after the file is
    // opened again, the opening put it there.
    openNewDrawing();
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbObjectId rootId, recordId;
        ASSERT_EQ(named->getAt(L"VELMORA", rootId), Zcad::eOk);
        // Each dictionary is closed as soon as it has given its id, so the record is opened for
        // write with no parent held.
        named.close();
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
        ASSERT_EQ(root->getAt(L"DRAWING_VERSION", recordId), Zcad::eOk);
        root.close();
        ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
        // Group code 90 carries a 32-bit integer, here the version 44, and the final 0 ends the
        // argument list.
        resbuf* data = zcutBuildList(90, 44, 0);
        record->setFromRbChain(data);
        // The record takes a copy of the chain, so the chain still belongs to this code and has to
        // be released.
        zcutRelRb(data);
        // The branch it got while it was usable, of an older style version.
        ZcDbObjectPointer<TqDbTreeNode> branch(TqAgStyleManager::alignmentRoot(db()),
                                               ZcDb::kForWrite);
        ASSERT_EQ(branch.openStatus(), Zcad::eOk);
        // An older number is planted as a marker: bringing the branch up to date would replace the
        // 1.
        branch->setData(1);
    }
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.c_str()), Zcad::eOk);
    ASSERT_EQ(zcDocManager->closeDocument(doc), Zcad::eOk);
    // The project is active again before the file is opened, so only the drawing's version can
    // keep the project layout out.
    tqutSetProjectData(1, tqagtest::kProject);
    ASSERT_EQ(zcDocManager->openDocument(path.c_str(), doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    // Code that asks the host for the working database has to get the reopened drawing and not the
    // one just closed.
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    EXPECT_FALSE(hasKey(rootKeysOf(db()), tqagtest::kProjectKey));
    {
        // Not brought up to date.
        ZcDbObjectPointer<TqDbTreeNode> branch(TqAgStyleManager::alignmentRoot(db()),
                                               ZcDb::kForRead);
        ASSERT_EQ(branch.openStatus(), Zcad::eOk);
        EXPECT_EQ(branch->data(), 1);
    }
    // No reactor: an erased alignment reaches no function.
    appErasures = 0;
    app()->ractorErasedFuncs.append(&countAppErasure);
    const ZcDbObjectId id = addAlignment(3);
    {
        // The pointer's block ends before the count is read, so the erased alignment is closed by
        // then and a late notice would have been counted.
        ZcDbObjectPointer<ZcDbEntity> alignment(id, ZcDb::kForWrite);
        ASSERT_EQ(alignment->erase(), Zcad::eOk);
    }
    EXPECT_EQ(appErasures, 0);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

namespace {

// The placement types the module converts. One function serves all three, and it tells them apart
// by the placement it is given.
constexpr TqSt::PlacementType kConvertedPlacements[] = {
    TqSt::kPlacementStationOffset, TqSt::kPlacementElement, TqSt::kPlacementPIIndex};

TEST_F(AppAlignments, ThePlacementConverterIsRegisteredWhileLoadedAndWithdrawnAtUnload) {
    for (TqSt::PlacementType type : kConvertedPlacements)
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type),
                  &alignmentPlacementConvertLocation)
            << type;
    zcDocManager->closeAll();
    // Only the alignment module goes. The table of converters belongs to the style layer, so an
    // entry left behind would point to a function that is no longer loaded.
    ASSERT_TRUE(zcrxUnloadModule(L"TqAlignmentObjects23.zrx"));
    ASSERT_NE(zcrxFindZcRxClass(L"TqDbTreeNode"), nullptr) << "the style layer stays";
    // A null entry is how the style layer sees that no converter exists for the type.
    for (TqSt::PlacementType type : kConvertedPlacements)
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type), nullptr) << type;
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false));
    for (TqSt::PlacementType type : kConvertedPlacements)
        EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(type),
                  &alignmentPlacementConvertLocation)
            << type;
}

// The module loaded: an alignment is known by its registered class.
using AlignmentPlacementConverter = LoadedAlignments;

// An alignment of two straights meeting at (100, 0) with one point of
// intersection there.
std::unique_ptr<TqDbAlignment> cornerAlignment() {
    // The alignment is never put into a drawing, so the unique pointer keeps ownership and deletes
    // it at the end of the test.
    auto alignment = std::make_unique<TqDbAlignment>();
    ZcGePoint2dArray points;
    points.append(ZcGePoint2d(0, 0));
    points.append(ZcGePoint2d(100, 0));
    points.append(ZcGePoint2d(100, 100));
    // Three points give two straights of 100 each, so the plan runs from station 0 to 200.
    alignment->plan().append(ZcGePolyline2d(points));
    return alignment;
}

TEST_F(AlignmentPlacementConverter, StationAndOffsetGoToAPointAndBack) {
    auto alignment = cornerAlignment();
    ASSERT_EQ(alignment->plan().count(), 2);
    TqStPlacement placement;
    // Station 30 lies on the first straight, which runs along the x axis, so the point has x 30
    // and is 5 away from the axis.
    placement.initStationOffset(30, 5);
    ZcGePoint2d point;
    // The last argument gives the direction: 1 turns the placement into a point, 0 turns the point
    // into the placement.
    ASSERT_TRUE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
    EXPECT_NEAR(point.x, 30, 1e-9);
    // Only the distance is checked here, not the side. The way back below fixes the sign, because
    // it has to return +5.
    EXPECT_NEAR(std::abs(point.y), 5, 1e-9);
    TqStPlacement back;
    // The placement's type tells the converter which values to fill in, so it is set beforehand,
    // with zeros that differ from the expected 30 and 5.
    back.initStationOffset(0, 0);
    ASSERT_TRUE(alignmentPlacementConvertLocation(alignment.get(), back, point, 0));
    EXPECT_NEAR(back.station(), 30, 1e-9);
    EXPECT_NEAR(back.offset(), 5, 1e-9);
    // Beyond the plan there is no point: the placement stays.
    placement.initStationOffset(500, 0);
    // An arbitrary point, which must come back unchanged: a refused conversion may not write its
    // output.
    const ZcGePoint2d untouched(7, 7);
    point = untouched;
    EXPECT_FALSE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
    EXPECT_EQ(point, untouched);
}

TEST_F(AlignmentPlacementConverter, AnElementPlacementNamesTheElementByItsNumber) {
    auto alignment = cornerAlignment();
    // Element placements hold the element's number and not its position in the plan, so the number
    // is asked from the plan and not assumed to be 1.
    const int second = alignment->plan().at(1)->number();
    TqStPlacement placement;
    // The second straight goes from (100, 0) to (100, 100), so a quarter of the way along it is
    // (100, 25).
    placement.initElement(second, 0.25);
    ZcGePoint2d point;
    ASSERT_TRUE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
    EXPECT_NEAR(point.x, 100, 1e-9);
    EXPECT_NEAR(point.y, 25, 1e-9);
    // The point is 3 beside the second straight. Its foot is (100, 60), and 60 of 100 gives the
    // parameter 0.6.
    point = ZcGePoint2d(103, 60);
    ASSERT_TRUE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 0));
    EXPECT_NEAR(placement.elementParam(), 0.6, 1e-9);
    // A point on the other element does not fit the placement's element.
    point = ZcGePoint2d(40, 1);
    // The point (40, 1) also has a foot on the second straight, at (100, 1), which would give
    // 0.01. It lies by the first straight, though, so it is refused and the 0.6 stays.
    EXPECT_FALSE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 0));
    EXPECT_NEAR(placement.elementParam(), 0.6, 1e-9);
    // A number that no element of the plan has is refused; the converter does not fall back to
    // another element.
    placement.initElement(second + 100, 0.5);
    EXPECT_FALSE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
}

TEST_F(AlignmentPlacementConverter, APIIndexAtTheCountOfPointsIsRefusedBothWays) {
    auto alignment = cornerAlignment();
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    alignment->plan().getTangentIntersectionPoints(pis, 1, 0, 0);
    // With a single PI the only valid index is 0, so index 1 equals the count and is the first one
    // out of range.
    ASSERT_EQ(pis.length(), 1);
    TqStPlacement placement;
    placement.initPIIndex(0);
    ZcGePoint2d point;
    ASSERT_TRUE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
    EXPECT_NEAR(point.x, 100, 1e-9);
    EXPECT_NEAR(point.y, 0, 1e-9);
    placement.initPIIndex(1);
    EXPECT_FALSE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
    // The point is right beside the PI at (100, 0), so the refusal below comes from the stale
    // index in the placement and not from the distance.
    point = ZcGePoint2d(99, 1);
    EXPECT_FALSE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 0));
    EXPECT_EQ(placement.vertexIndex(), 1);
}

TEST_F(AlignmentPlacementConverter, OtherPlacementsAndOtherEntitiesAreNotConverted) {
    auto alignment = cornerAlignment();
    TqStPlacement placement;
    // A distance placement is none of the three registered types, and the converter also refuses
    // it when called directly.
    placement.initDistance(10);
    ZcGePoint2d point;
    EXPECT_FALSE(alignmentPlacementConvertLocation(alignment.get(), placement, point, 1));
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    // A placement of a type that can be converted, so that in the next two calls only the entity
    // can be the cause of the refusal.
    placement.initStationOffset(1, 0);
    EXPECT_FALSE(alignmentPlacementConvertLocation(&line, placement, point, 1));
    // A null entity is answered with false, so the converter has to test the pointer before it
    // asks for the class.
    EXPECT_FALSE(alignmentPlacementConvertLocation(nullptr, placement, point, 1));
}

}  // namespace
