/*
 * Checks how an alignment is stored in a drawing and read back, including layouts of older
 * versions. fillAlignment gives the filed fields recognisable values, filedBytes turns an object
 * into its record, and readBack feeds a record to another alignment; the tests then compare either
 * fields or bytes. writeOldAlignment composes earlier layouts item by item, with damaged counts
 * when asked. Beyond the round trip, the tests cover failed reads that must leave the target
 * unchanged, the back pointers of embedded parts after reading and copying, and the lookups that
 * follow links.
 */
#include "tqalignmentobjects/tqdbalignment.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagalignmentaccess.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqrsprojectionsource.h"
#include "tqstyles/tqrsprojectionsourceset.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "support/recordtesting.h"

namespace {

using aligntest::AlignmentDrawing;
using aligntest::filedBytes;
using AlignTag = ZcDbDwgFiler::Tag;

// An alignment with something in every filed field.
void fillAlignment(TqDbAlignment& a, ZcDbDatabase* db) {
    // Real entities give the links distinct ids, so a reader that swapped two links would show in
    // the comparison.
    const ZcDbObjectId profile = aligntest::addNamedEntity(db, L"Профиль 1");
    const ZcDbObjectId view = aligntest::addNamedEntity(db, L"Вид 1");
    const ZcDbObjectId other = aligntest::addNamedEntity(db, L"Прочее");
    a.setIsCompound(true);
    a.setStartNumberPI(3);
    a.setStartInternalStation(1000.0);
    a.setStationOrder(TqSt::kStationDecreasing);
    a.setUseEquations(true);
    a.setUseStationIndex(true);
    a.setStationIndex(25.0);
    a.setNegativeSymbol(L"м");
    a.setUseStationAlignment(true);
    aligntest::buildPlan(a.stationAlignmentPlan());
    a.stationAlignmentEquations().set(10.0, TqSt::kStationIncreasing, 300.0, 1);
    a.setStationAlignmentUseStationIndex(true);
    a.setStationAlignmentStationIndex(30.0);
    aligntest::buildPlan(a.plan());
    TqStStationEquation::Value equation;
    equation.startNumber = 1;
    equation.startLength = 100;
    equation.endNumber = 2;
    equation.endLength = 220;
    a.equations().at(TqSt::kStationDigits2).append(equation);
    TqDbAlignmentLabelSet& set = a.labelSet();
    set.setName(L"Подписи");
    // A fatal assertion in this helper returns from the helper alone; the calling test carries on
    // with a partly filled alignment.
    ASSERT_NE(set.append(TqRsAlignmentGenerator::kStationMajor, other), nullptr);
    // A null id is filed as well, here and for the alias "P2", so that empty links have to survive
    // the round trip.
    ASSERT_NE(set.append(TqRsAlignmentGenerator::kStationMinor, ZcDbObjectId()), nullptr);
    set.at(0)->setKilometreRatio(5);
    // Hangs a minor generator under the first one, which makes the label set's record nested: the
    // reader has to restore the tree and not just a flat list.
    set.at(0)->minorAppend(new TqRsAlignmentGenerator());
    set.labelAppend(other);
    ASSERT_TRUE(set.aliasAppend(L"P1", profile));
    ASSERT_TRUE(set.aliasAppend(L"P2", ZcDbObjectId()));
    set.setSwitchAt(6, 9);
    a.profileAppend(profile);
    a.viewAppend(view);
    // The default is true. A field filled with its default could not show that reading restored
    // it; skipPIRedefinedDescIndexing is turned off below for the same reason.
    a.setShowTooltip(false);
    a.setShowTooltipProfile1(true);
    a.setTooltipProfile1(profile);
    a.setShowTooltipProfile2(true);
    a.setTooltipProfile2(other);
    a.setShowTooltipProfileDifference(true);
    a.setCheckError(true);
    a.setErrorStyleId(other);
    a.setErrorProfileId(profile);
    a.setSurveyObjectId(other);
    // One description per PI of the plan (its start, its curve, its end),
    // as reading ties them to the plan's PIs.
    ZcArray<CString> descriptions;
    // The marker %def% stands at the PIs without a text of the user's own, here the start and the
    // end. The curve's PI has one.
    descriptions.append(L"%def%");
    descriptions.append(L"ВУ 1");
    descriptions.append(L"%def%");
    a.setDescriptionPI(descriptions);
    a.setGeologyExtendedDataId(other);
    a.setCurrentProfile(profile);
    auto* record = new TqRsSuperElevationCurve();
    record->setAlignCurveNumber(2);
    record->setTableSuperElevationName(L"СП 34");
    a.superElevation().append(record);
    a.setMaterialDataId(other);
    // The coordinates are taken from the plan itself, so entry i of the descriptions and entry i
    // of the points speak of the same PI. Points from elsewhere would match no PI when the record
    // is read.
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    a.plan().getTangentIntersectionPoints(records, 0, 1, 0);
    ZcGePoint2dArray coordinates;
    for (const TqRsAlignmentPlan::PIInfo& r : records) coordinates.append(r.piPoint);
    a.setCoordiantesPI(coordinates);
    a.setDescriptionPIStart(L"НТ");
    a.setDescriptionPIEnd(L"КТ");
    a.setDescriptionPIFormatString(L"<[Счетчик]>");
    a.setSkipPIRedefinedDescIndexing(false);
    a.setSectionsId(other);
    TqRsProjectionSourceSet* sources = a.projectionSourceSetAppend(L"Источники", L"описание");
    sources->append(new TqRsProjectionSource());
    // The name is already taken, so this set is stored as "Источники (1)".
    a.projectionSourceSetAppend(L"Источники", L"второй");
    a.setCorridorDataId(other);
}

// Every filed field of two alignments, the embedded parts by their bytes.
void expectSameAlignment(TqDbAlignment& a, TqDbAlignment& b) {
    // Plain fields are compared by value. Embedded plans, equations, label sets and superelevation
    // go through their own records, so a mismatch is reported for the part it occurs in.
    EXPECT_EQ(a.isCompound(), b.isCompound());
    EXPECT_EQ(a.startNumberPI(), b.startNumberPI());
    EXPECT_EQ(a.startInternalStation(), b.startInternalStation());
    EXPECT_EQ(a.stationOrder(), b.stationOrder());
    EXPECT_EQ(a.useEquations(), b.useEquations());
    EXPECT_EQ(a.useStationIndex(), b.useStationIndex());
    EXPECT_EQ(a.stationIndex(), b.stationIndex());
    EXPECT_EQ(a.negativeSymbol(), b.negativeSymbol());
    EXPECT_EQ(a.useStationAlignment(), b.useStationAlignment());
    EXPECT_SAME_RECORD(filedBytes(a.stationAlignmentPlan()), filedBytes(b.stationAlignmentPlan()));
    EXPECT_SAME_RECORD(filedBytes(a.stationAlignmentEquations()),
                       filedBytes(b.stationAlignmentEquations()));
    EXPECT_EQ(a.stationAlignmentUseStationIndex(), b.stationAlignmentUseStationIndex());
    EXPECT_EQ(a.stationAlignmentStationIndex(), b.stationAlignmentStationIndex());
    EXPECT_SAME_RECORD(filedBytes(a.plan()), filedBytes(b.plan()));
    EXPECT_SAME_RECORD(filedBytes(a.equations()), filedBytes(b.equations()));
    EXPECT_SAME_RECORD(filedBytes(a.labelSet()), filedBytes(b.labelSet()));
    ZcDbObjectIdArray ida, idb;
    a.profileGetObjectIdArray(ida);
    b.profileGetObjectIdArray(idb);
    EXPECT_EQ(ida, idb);
    a.viewGetObjectIdArray(ida);
    b.viewGetObjectIdArray(idb);
    EXPECT_EQ(ida, idb);
    EXPECT_EQ(a.showTooltip(), b.showTooltip());
    EXPECT_EQ(a.showTooltipProfile1(), b.showTooltipProfile1());
    EXPECT_EQ(a.tooltipProfile1(), b.tooltipProfile1());
    EXPECT_EQ(a.showTooltipProfile2(), b.showTooltipProfile2());
    EXPECT_EQ(a.tooltipProfile2(), b.tooltipProfile2());
    EXPECT_EQ(a.showTooltipProfileDifference(), b.showTooltipProfileDifference());
    EXPECT_EQ(a.checkError(), b.checkError());
    EXPECT_EQ(a.errorStyleId(), b.errorStyleId());
    EXPECT_EQ(a.errorProfileId(), b.errorProfileId());
    EXPECT_EQ(a.surveyObejctId(), b.surveyObejctId());
    EXPECT_EQ(a.descriptionPI(), b.descriptionPI());
    EXPECT_EQ(a.geologyExtendedDataId(), b.geologyExtendedDataId());
    EXPECT_EQ(a.currentProfile(), b.currentProfile());
    EXPECT_SAME_RECORD(filedBytes(a.superElevation()), filedBytes(b.superElevation()));
    EXPECT_EQ(a.materialDataId(), b.materialDataId());
    EXPECT_EQ(a.coordinatesPI(), b.coordinatesPI());
    EXPECT_EQ(a.descriptionPIStart(), b.descriptionPIStart());
    EXPECT_EQ(a.descriptionPIEnd(), b.descriptionPIEnd());
    EXPECT_EQ(a.descriptionPIFormatString(), b.descriptionPIFormatString());
    EXPECT_EQ(a.skipPIRedefinedDescIndexing(), b.skipPIRedefinedDescIndexing());
    EXPECT_EQ(a.sectionsId(), b.sectionsId());
    // Fatal on purpose: the loop below indexes both alignments by the count of the first.
    ASSERT_EQ(a.projectionSourceSetCount(), b.projectionSourceSetCount());
    for (int i = 0; i < a.projectionSourceSetCount(); ++i)
        EXPECT_SAME_RECORD(filedBytes(*a.projectionSourceSetAt(i)),
                           filedBytes(*b.projectionSourceSetAt(i)));
    EXPECT_EQ(a.corridorDataId(), b.corridorDataId());
}

// Reads into an existing alignment and returns the reader's status. The target may already hold
// data, which the tests on replaced sets and on cut records depend on.
Zcad::ErrorStatus readBack(TqDbAlignment& target, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    return target.dwgInFields(&filer);
}

using AlignmentFiling = AlignmentDrawing;

TEST_F(AlignmentFiling, TheClassRegistersAsTheHostKeepsIt) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbAlignment");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(TqDbAlignment::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"TqDbStyleCurve");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 0);
    EXPECT_STREQ(cls->dxfName(), L"TQDBALIGNMENT");
    // The application text is compared character for character, runs of tabs and inner quotes
    // included, because it is stored with the class.
    EXPECT_EQ(std::wstring(cls->appName()),
              L"\"TqAlignmentObjects\t\t\t\t\t\t|Product Desc:     Трасса\t\t\t\t\t\t|Company:  "
              L"        ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\"");
    const ZcRxClass* set = zcrxFindZcRxClass(L"TqDbAlignmentLabelSet");
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->parentName(), L"TqDbLabelSet");
    EXPECT_STREQ(set->dxfName(), L"TQDBALIGNMENTLABELSET");
    EXPECT_EQ(set->proxyFlags(), 0);
    EXPECT_NE(std::wstring(set->appName()).find(L"Набор подписей трасс"), std::wstring::npos);
    // Registering again changes nothing.
    TqDbAlignment::rxInit();
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbAlignment"), cls);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(AlignmentFiling, ANewAlignmentHasItsDefaults) {
    TqDbAlignment a;
    EXPECT_FALSE(a.isCompound());
    EXPECT_EQ(a.startNumberPI(), 1);
    EXPECT_EQ(a.startInternalStation(), 0.0);
    EXPECT_EQ(a.stationOrder(), TqSt::kStationIncreasing);
    EXPECT_EQ(a.stationIndex(), 20.0);
    EXPECT_EQ(a.stationAlignmentStationIndex(), 20.0);
    EXPECT_TRUE(a.showTooltip());
    EXPECT_TRUE(a.skipPIRedefinedDescIndexing());
    EXPECT_EQ(a.negativeSymbol(), CString(L"-"));
    EXPECT_EQ(a.descriptionPIFormatString(), CString(L"ВУ <[Следующий счетчик(Sn)]>"));
    EXPECT_EQ(a.plan().count(), 0);
    EXPECT_EQ(a.labelSet().count(), 0);
    // The embedded parts point back to the alignment that contains them. The constructor has to
    // set this, as a default-made part has no way of knowing its owner.
    EXPECT_EQ(a.superElevation().alignment(), &a);
    EXPECT_EQ(a.labelSet().ownerDbObject(), &a);
    EXPECT_FALSE(a.isSurveyAlignment());
    EXPECT_EQ(a.projectionSourceSetCount(), 0);
}

TEST_F(AlignmentFiling, AFullAlignmentReadsBackFieldByField) {
    TqDbAlignment a;
    fillAlignment(a, db());
    const std::vector<std::uint8_t> bytes = filedBytes(a);
    TqDbAlignment b;
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    ASSERT_EQ(b.dwgInFields(&filer), Zcad::eOk);
    // Reaching the end shows that the reader took as much as the writer filed. Equal fields alone
    // would not reveal items left over.
    EXPECT_TRUE(filer.atEnd());
    expectSameAlignment(a, b);
    EXPECT_EQ(b.labelSet().count(), 2);
    // The second generator refers to the first as its major one. The link must lead to a generator
    // of b, rebuilt on reading, and not to one of a.
    EXPECT_EQ(b.labelSet().at(1)->majorGenerator(), b.labelSet().at(0));
    EXPECT_EQ(b.labelSet().at(0)->minorCount(), 1);
    EXPECT_EQ(b.labelSet().aliasCount(), 2);
    EXPECT_EQ(b.labelSet().labelCount(), 1);
    EXPECT_EQ(b.projectionSourceSetAt(1)->name(), CString(L"Источники (1)"));
    EXPECT_EQ(b.superElevation().alignment(), &b);
    EXPECT_SAME_RECORD(filedBytes(b), bytes);

    // An empty alignment: every list as a count of 0.
    TqDbAlignment empty, emptyBack;
    ASSERT_EQ(readBack(emptyBack, filedBytes(empty)), Zcad::eOk);
    expectSameAlignment(empty, emptyBack);
}

// The PI points of a plan, start and end included.
ZcGePoint2dArray piPointsOf(const TqRsAlignmentPlan& plan) {
    // The plan from buildPlan, two tangents with a curve between them, gives three points: start,
    // the curve's PI and end.
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    plan.getTangentIntersectionPoints(records, 0, 1, 0);
    ZcGePoint2dArray points;
    for (const TqRsAlignmentPlan::PIInfo& r : records) points.append(r.piPoint);
    return points;
}

TEST_F(AlignmentFiling, WhatWasReadFilesToTheBytesItWasReadFrom) {
    // Ten tangents in a zigzag, never given descriptions; the curved plan
    // with a user's description on its curve and one more tangent appended
    // since; and the same with the description list longer than the PIs.
    auto zigzag = [](TqDbAlignment& a) {
        // Consecutive tangents share an end point: the first runs from (0, 0) to (100, 40), the
        // second from (100, 40) to (200, 0). The alignment has no description list at all when it
        // is filed.
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(a.plan().append(new TqRsPlanEntityTangent(100 * i, 40 * (i % 2),
                                                                100 * (i + 1), 40 * ((i + 1) % 2))),
                      1);
    };
    // Builds the lists first and extends the plan afterwards, so the stored descriptions lag
    // behind the plan. With extra above 0 they are too long as well.
    auto grown = [](TqDbAlignment& a, int extra) {
        aligntest::buildPlan(a.plan());
        ZcArray<CString> texts;
        texts.append(L"%def%");
        texts.append(L"ВУ 1");
        texts.append(L"%def%");
        for (int i = 0; i < extra; ++i) texts.append(L"лишнее");
        a.setDescriptionPI(texts);
        ZcGePoint2dArray points = piPointsOf(a.plan());
        // For extra = 2 this adds (-500, 0) and (-1000, 0), points that belong to no PI of the
        // plan. Their texts have to disappear on reading.
        for (int i = 0; i < extra; ++i) points.append(ZcGePoint2d(-500.0 * (i + 1), 0));
        a.setCoordiantesPI(points);
        // Appended after the points were taken, so the end the lists know is no longer the end of
        // the plan.
        ASSERT_EQ(a.plan().append(new TqRsPlanEntityTangent(200, 150, 300, 150)), 1);
    };
    const struct {
        const char* name;
        std::function<void(TqDbAlignment&)> build;
        const wchar_t* kept;  // the user's text the curve's PI keeps
    } cases[] = {{"zigzag", zigzag, nullptr},
                 {"grown", [&](TqDbAlignment& a) { grown(a, 0); }, L"ВУ 1"},
                 {"longer list", [&](TqDbAlignment& a) { grown(a, 2); }, L"ВУ 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TqDbAlignment a;
        c.build(a);
        // An assertion that fails inside a build function only leaves that function, so the test
        // has to stop here itself.
        if (HasFatalFailure()) return;
        // Taken while the alignment's own lists are still out of step with its plan.
        const std::vector<std::uint8_t> first = filedBytes(a);
        TqDbAlignment back;
        ASSERT_EQ(readBack(back, first), Zcad::eOk);
        EXPECT_SAME_RECORD(filedBytes(back), first);
        // Reading ties one description to each PI of the plan, new PIs
        // generated, and the lists follow the PIs' points.
        const ZcGePoint2dArray points = piPointsOf(back.plan());
        // Fatal because the loop below reads one description per point.
        ASSERT_EQ(back.descriptionPI().length(), points.length());
        EXPECT_EQ(back.coordinatesPI(), points);
        for (int i = 0; i < points.length(); ++i) {
            // Index 1 is the curve's PI, where the user's text must be found again. The other PIs,
            // those of the later tangent among them, carry the marker.
            const bool user = c.kept && i == 1;
            EXPECT_EQ(back.descriptionPI()[i], CString(user ? c.kept : L"%def%")) << i;
        }
        // And what was read is what the alignment itself keeps once brought
        // in step.
        a.updateInfoPI(false);
        EXPECT_EQ(a.descriptionPI(), back.descriptionPI());
        EXPECT_EQ(a.coordinatesPI(), back.coordinatesPI());
        EXPECT_SAME_RECORD(filedBytes(a), first);
    }
}

TEST_F(AlignmentFiling, ReadingReplacesTheProjectionSourceSets) {
    TqDbAlignment withSets, without;
    withSets.projectionSourceSetAppend(L"A", L"");
    // The record holds no sets. Reading replaces the list and does not add to it, so the set named
    // "A" must be gone.
    ASSERT_EQ(readBack(withSets, filedBytes(without)), Zcad::eOk);
    EXPECT_EQ(withSets.projectionSourceSetCount(), 0);
}

// The 42 steps after the styled curve's fields, with the filer types of
// each (embedded records as they file themselves).
TEST_F(AlignmentFiling, TheWriterFilesItsFortyTwoStepsInOrder) {
    TqDbAlignment a;
    fillAlignment(a, db());
    // Runs a writer against a filer that records the type of each item, and returns the types in
    // order. Values do not matter here; the test pins down the layout.
    auto tagsOf = [](auto write) {
        ZcDbRecordingFiler filer;
        write(&filer);
        std::vector<AlignTag> tags;
        for (const auto& item : filer.items()) tags.push_back(item.tag);
        return tags;
    };
    const std::vector<AlignTag> all = tagsOf([&](ZcDbDwgFiler* f) { a.dwgOutFields(f); });
    // The qualified call files the parent class's part alone. Taking it from the parent keeps this
    // test valid when the parent's own layout changes.
    const std::vector<AlignTag> base =
        tagsOf([&](ZcDbDwgFiler* f) { a.TqDbStyleCurve::dwgOutFields(f); });
    std::vector<AlignTag> expected = base;
    auto add = [&](std::initializer_list<AlignTag> tags) { expected.insert(expected.end(), tags); };
    auto addRecord = [&](auto write) {
        const std::vector<AlignTag> tags = tagsOf(write);
        expected.insert(expected.end(), tags.begin(), tags.end());
    };
    using T = AlignTag;
    // The first kInt32 is the version word. The other nine run from isCompound to
    // useStationAlignment in the order in which fillAlignment sets them.
    add({T::kInt32, T::kBool, T::kInt32, T::kDouble, T::kInt8, T::kBool, T::kBool, T::kDouble,
         T::kString, T::kBool});  // steps 1-10
    addRecord([&](ZcDbDwgFiler* f) { a.stationAlignmentPlan().dwgOutFields(f); });
    addRecord([&](ZcDbDwgFiler* f) { a.stationAlignmentEquations().dwgOutFields(f); });
    add({T::kBool, T::kDouble});
    addRecord([&](ZcDbDwgFiler* f) { a.plan().dwgOutFields(f); });
    addRecord([&](ZcDbDwgFiler* f) { a.equations().dwgOutFields(f); });
    addRecord([&](ZcDbDwgFiler* f) { a.labelSet().dwgOutFields(f); });
    // Two lists, each as a count followed by its ids. One profile and one view were appended,
    // hence one id after each count.
    add({T::kInt32, T::kHardPointerId, T::kInt32, T::kHardPointerId});  // 18-19
    add({T::kBool, T::kBool, T::kSoftPointerId, T::kBool, T::kSoftPointerId, T::kBool});
    // The check flag, then the error style, the error profile and the survey object. The kinds of
    // pointer differ and are part of the layout: the profile is a soft pointer between two hard
    // ones.
    add({T::kBool, T::kHardPointerId, T::kSoftPointerId, T::kHardPointerId});  // 26-29
    // A count of 3 with the three descriptions, then the geology data and the current profile,
    // both as soft pointers.
    add({T::kInt32, T::kString, T::kString, T::kString, T::kSoftPointerId, T::kSoftPointerId});
    addRecord([&](ZcDbDwgFiler* f) { a.superElevation().dwgOutFields(f); });
    // The material data comes first and is owned, unlike the other links. The three PI points
    // follow with their count, then the start, end and format texts, the skip flag, the sections
    // and the number of projection source sets.
    add({T::kHardOwnershipId, T::kInt32, T::kPoint2d, T::kPoint2d, T::kPoint2d, T::kString,
         T::kString, T::kString, T::kBool, T::kHardPointerId, T::kInt32});  // 34-41 count
    for (int i = 0; i < a.projectionSourceSetCount(); ++i)
        addRecord([&](ZcDbDwgFiler* f) { a.projectionSourceSetAt(i)->dwgOutFields(f); });
    add({T::kHardPointerId});
    // Without equal lengths the loop would read past the end of the shorter list.
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], expected[i]) << "item " << i << ": " << ZcDbDwgFiler::tagName(all[i]);
    // The version word is 13.
    ZcDbDwgFiler filer;
    filer.setBytes(filedBytes(a));
    TqDbAlignment skip;
    // Moves the filer past the parent's fields by reading them into a throwaway alignment, so the
    // next item is the version word.
    skip.TqDbStyleCurve::dwgInFields(&filer);
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 13u);
}

// Older layouts, written item by item as older versions wrote them.
struct OldAlignment {
    // The version has no default and comes first, so {9} is a complete description with no
    // profiles and a readable superelevation. The other two fields exist to be set wrong.
    std::uint32_t version;
    std::int32_t profileCount = 0;
    std::uint32_t superElevationVersion = 1;
};

// Writes the layout of one version. Each condition marks the version at which an item entered or
// left the record, and the order must match the reader's. The values differ from the defaults of a
// new alignment where a test checks them, for example 7 for the first PI number against 1.
void writeOldAlignment(ZcDbDwgFiler& f, const OldAlignment& old, const ZcDbObjectId& tree) {
    const std::uint32_t v = old.version;
    TqDbAlignment fresh;
    // The parent's part is written by the current code; what varies by version here is the
    // alignment's own part.
    fresh.TqDbStyleCurve::dwgOutFields(&f);
    f.writeUInt32(v);
    f.writeBool(true);
    if (v >= 2) f.writeInt32(7);
    f.writeDouble(500.0);
    f.writeUInt8(1);
    f.writeBool(true);
    if (v >= 4) {
        f.writeBool(true);
        f.writeDouble(50.0);
    }
    if (v >= 8) f.writeString(L"минус");
    f.writeBool(false);
    TqRsAlignmentPlan emptyPlan;
    emptyPlan.dwgOutFields(&f);
    TqStStationEquations equations;
    equations.dwgOutFields(&f);
    if (v >= 4) {
        f.writeBool(true);
        f.writeDouble(40.0);
    }
    TqRsAlignmentPlan plan;
    aligntest::buildPlan(plan);
    plan.dwgOutFields(&f);
    equations.dwgOutFields(&f);
    TqDbAlignmentLabelSet set;
    set.append(TqRsAlignmentGenerator::kPI, ZcDbObjectId());
    set.dwgOutFields(&f);
    // Just the count is written and no ids follow. A value other than 0 therefore describes a
    // damaged record.
    f.writeInt32(old.profileCount);
    f.writeInt32(0);
    // Before version 13 a further list of hard pointers stood here. Two null ids are written so
    // that a reader which does not skip them loses its place and fails on the following items.
    if (v < 13) {
        f.writeInt32(2);
        f.writeHardPointerId(ZcDbObjectId());
        f.writeHardPointerId(ZcDbObjectId());
    }
    f.writeBool(false);
    if (v >= 3) {
        f.writeBool(true);
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeBool(true);
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeBool(true);
    }
    if (v >= 5) {
        f.writeBool(true);
        f.writeHardPointerId(ZcDbObjectId());
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeHardPointerId(ZcDbObjectId());
        // Two descriptions for a plan with three PIs: the reader has to bring the list to the
        // plan's length.
        f.writeInt32(2);
        f.writeString(L"a");
        f.writeString(L"b");
    }
    if (v >= 6) f.writeSoftPointerId(ZcDbObjectId());
    // Present in versions 7 to 11 only, which makes this an item that later records lack.
    if (v >= 7 && v <= 11) f.writeSoftOwnershipId(tree);
    if (v >= 9) f.writeSoftPointerId(ZcDbObjectId());
    if (v >= 10) {
        // The superelevation's own record: its version, the next number 4 and a count of 0 curves.
        // A test can put in a version the reader does not know.
        f.writeUInt32(old.superElevationVersion);
        f.writeUInt32(4);
        f.writeUInt32(0);
    }
    if (v >= 11) {
        f.writeHardOwnershipId(ZcDbObjectId());
        // One point is stored against three PIs, so the stored list cannot be taken over as it is.
        f.writeInt32(1);
        f.writePoint2d(ZcGePoint2d(3, 4));
        f.writeString(L"начало");
        f.writeString(L"конец");
        f.writeString(L"формат");
        f.writeBool(false);
    }
    if (v >= 13) {
        f.writeHardPointerId(ZcDbObjectId());
        f.writeInt32(0);
        f.writeHardPointerId(ZcDbObjectId());
    }
}

TEST_F(AlignmentFiling, OlderVersionsReadWithTheDefaultsOfWhatTheyLack) {
    const ZcDbObjectId tree = aligntest::addNamedEntity(db(), L"Дерево");
    struct Expect {
        std::uint32_t version;
        int startNumberPI;
        double stationIndex;
        const wchar_t* negativeSymbol;
        bool tooltips;
        bool checkError;
        bool withTree;
        int coordinates;
    };
    // Read the rows against the conditions in the writer. Version 4 stores a station index of 50
    // and tooltip flags, but the error check entered with 5, so it is still false there and true
    // at 7. The tree appears at 7 and is gone at 13.
    const Expect table[] = {
        {1, 1, 20.0, L"-", false, false, false, 0},    {2, 7, 20.0, L"-", false, false, false, 0},
        {4, 7, 50.0, L"-", true, false, false, 0},     {7, 7, 50.0, L"-", true, true, true, 0},
        {8, 7, 50.0, L"минус", true, true, true, 0},   {11, 7, 50.0, L"минус", true, true, true, 1},
        {13, 7, 50.0, L"минус", true, true, false, 1},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.version);
        ZcDbDwgFiler filer;
        writeOldAlignment(filer, {e.version}, tree);
        // Writing leaves the filer at its end; reading has to begin at the start.
        filer.rewind();
        TqDbAlignment a;
        ASSERT_EQ(a.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd()) << "every stored item is read";
        EXPECT_TRUE(a.isCompound());
        EXPECT_EQ(a.startNumberPI(), e.startNumberPI);
        EXPECT_EQ(a.startInternalStation(), 500.0);
        EXPECT_EQ(a.stationOrder(), TqSt::kStationDecreasing);
        EXPECT_EQ(a.stationIndex(), e.stationIndex);
        EXPECT_EQ(a.negativeSymbol(), CString(e.negativeSymbol));
        EXPECT_EQ(a.showTooltipProfile1(), e.tooltips);
        EXPECT_EQ(a.checkError(), e.checkError);
        EXPECT_EQ(a.idCorridorSurfaceDescTree(), e.withTree ? tree : ZcDbObjectId());
        // Whatever the file kept, the descriptions follow the plan's PIs.
        EXPECT_EQ(a.coordinatesPI().length(), 3);
        EXPECT_EQ(a.descriptionPI().length(), 3);
        EXPECT_EQ(a.plan().count(), 3);
        EXPECT_EQ(a.labelSet().count(), 1);
        // The coordinates column doubles as a sign that the record stores the format text, which
        // entered with version 11 together with the points.
        EXPECT_EQ(a.descriptionPIFormatString(),
                  CString(e.coordinates ? L"формат" : L"ВУ <[Следующий счетчик(Sn)]>"));
        // The 4 written in the superelevation record arrives from version 10 on; earlier layouts
        // lack that record and leave 0.
        EXPECT_EQ(a.superElevation().nextNumber(), e.version >= 10 ? 4 : 0);
    }
}

// Reads two records into one alignment. The version 9 record sets the tree; the version 13 record
// has no item for it, so the earlier id stays and is not reset to null.
TEST_F(AlignmentFiling, AVersion13RecordLeavesTheSurfaceTreeAsItWas) {
    const ZcDbObjectId tree = aligntest::addNamedEntity(db(), L"Дерево");
    ZcDbDwgFiler old;
    writeOldAlignment(old, {9}, tree);
    TqDbAlignment a;
    ASSERT_EQ(readBack(a, old.bytes()), Zcad::eOk);
    ASSERT_EQ(a.idCorridorSurfaceDescTree(), tree);
    ZcDbDwgFiler current;
    writeOldAlignment(current, {13}, tree);
    ASSERT_EQ(readBack(a, current.bytes()), Zcad::eOk);
    EXPECT_EQ(a.idCorridorSurfaceDescTree(), tree);
}

TEST_F(AlignmentFiling, NewerVersionsAnswerProxyAndVersionsWithoutLayoutAreRefused) {
    struct Case {
        std::uint32_t version;
        Zcad::ErrorStatus status;
    };
    // The current version is 13. Anything above it asks for a proxy, which lets the drawing keep
    // data this code cannot read. 0 and 12 are within range but have no layout, so they count as
    // invalid input.
    const Case cases[] = {{14, Zcad::eMakeMeProxy},
                          {100, Zcad::eMakeMeProxy},
                          {0, Zcad::eInvalidInput},
                          {12, Zcad::eInvalidInput}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ZcDbDwgFiler filer;
        TqDbAlignment fresh;
        fresh.TqDbStyleCurve::dwgOutFields(&filer);
        filer.writeUInt32(c.version);
        // Nearly nothing follows the version word. The reader must decide at the word itself, and
        // the true written here must not reach isCompound.
        filer.writeBool(true);
        filer.rewind();
        TqDbAlignment a;
        // The station value and the set are marks of the target's earlier state; both must outlast
        // the refused read.
        a.setStartInternalStation(42.0);
        a.projectionSourceSetAppend(L"kept", L"");
        EXPECT_EQ(a.dwgInFields(&filer), c.status);
        EXPECT_FALSE(a.isCompound());
        EXPECT_EQ(a.startInternalStation(), 42.0);
        EXPECT_EQ(a.projectionSourceSetCount(), 1);
    }
}

TEST_F(AlignmentFiling, DamagedCountsAndFailingPartsEndTheRead) {
    struct Case {
        OldAlignment old;
        Zcad::ErrorStatus status;
    };
    // The first three records carry impossible profile counts: negative, far beyond the stored
    // data, and the largest 32-bit integer. The count has to be refused before memory is set aside
    // for it or ids are read.
    const Case cases[] = {
        {{13, -1, 1}, Zcad::eInvalidInput},
        {{13, 1000000, 1}, Zcad::eInvalidInput},
        {{5, 0x7fffffff, 1}, Zcad::eInvalidInput},
        // A superelevation of a newer version fails the alignment's read.
        {{13, 0, 2}, Zcad::eMakeMeProxy},
        {{10, 0, 2}, Zcad::eMakeMeProxy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old.version);
        ZcDbDwgFiler filer;
        writeOldAlignment(filer, c.old, ZcDbObjectId());
        filer.rewind();
        TqDbAlignment a;
        EXPECT_EQ(a.dwgInFields(&filer), c.status);
        // A read that ends early must still leave the superelevation tied to its alignment.
        EXPECT_EQ(a.superElevation().alignment(), &a);
    }
}

TEST_F(AlignmentFiling, ARecordCutShortAnywhereLeavesTheAlignmentAsItWas) {
    // The record read is cut at every length short of its end; the same
    // alignment takes every failed read, so a change left by one would
    // show at that cut and at every later one.
    TqDbAlignment filled;
    fillAlignment(filled, db());
    TqDbAlignment spiral;
    aligntest::buildSpiralPlan(spiral.plan());
    spiral.setStartNumberPI(9);
    auto* inDrawing = new TqDbAlignment();
    fillAlignment(*inDrawing, db());
    // This alignment lives in the drawing, so the last case also covers reading into an object
    // opened from a database and not one on the stack.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), inDrawing);
    ZcDbObjectPointer<TqDbAlignment> opened(id, ZcDb::kForWrite);
    ASSERT_EQ(opened.openStatus(), Zcad::eOk);
    TqDbAlignment fresh;
    // Copied before the loop because the cases change their targets: after the second case
    // "filled" holds the spiral plan's record, while the third still needs the full one as its
    // source.
    const TqDbAlignment filledCopy(filled);
    const struct {
        const char* name;
        TqDbAlignment* target;
        const TqDbAlignment* source;
    } cases[] = {{"its own record", &filled, &filled},
                 {"another record", &filled, &spiral},
                 {"into a new alignment", &fresh, &filledCopy},
                 {"in a drawing", opened.object(), &spiral}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since an earlier case may have given the same target another
        // record.
        const std::vector<std::uint8_t> before = filedBytes(*c.target);
        const std::vector<std::uint8_t> record = filedBytes(*c.source);
        std::vector<std::size_t> changedAt;
        // Starts with an empty record and stops one byte short of the whole. Each length must
        // fail, including cuts that fall exactly between two items.
        for (std::size_t cut = 0; cut < record.size(); ++cut) {
            const std::vector<std::uint8_t> cutShort(record.begin(), record.begin() + cut);
            EXPECT_NE(readBack(*c.target, cutShort), Zcad::eOk) << "cut at " << cut;
            // Comparing records finds a change in any filed field. The cuts are collected so that
            // a broken reader gives one message with the first position, and not one for each
            // byte.
            if (filedBytes(*c.target) != before) changedAt.push_back(cut);
        }
        EXPECT_TRUE(changedAt.empty())
            << changedAt.size() << " cuts changed it, the first at "
            << (changedAt.empty() ? 0 : changedAt.front()) << " of " << record.size();
        // Restoring the old state after a failed read must not leave the parts pointing at a
        // temporary alignment.
        EXPECT_EQ(c.target->superElevation().alignment(), c.target);
        EXPECT_EQ(c.target->plan().ownerDbObject(), c.target);
        // What it files reads back to the same bytes, and the whole record
        // still reads.
        TqDbAlignment back;
        ASSERT_EQ(readBack(back, before), Zcad::eOk);
        EXPECT_SAME_RECORD(filedBytes(back), before);
        // After the failures the uncut record still has to read and replace the content, which
        // shows that the target is usable and not merely unchanged.
        ASSERT_EQ(readBack(*c.target, record), Zcad::eOk);
        EXPECT_SAME_RECORD(filedBytes(*c.target), record);
    }
}

TEST_F(AlignmentFiling, ADrawingWithAnAlignmentSavesLoadsAndSavesToTheSameBytes) {
    auto* a = new TqDbAlignment();
    fillAlignment(*a, db());
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), a);
    std::vector<std::uint8_t> first;
    ASSERT_EQ(db()->writeDrawing(first), Zcad::eOk);
    // Made without default contents, as readDrawing supplies them. A second set of default objects
    // would make the two drawings differ.
    ZcDbDatabase back(false, true);
    ASSERT_EQ(back.readDrawing(first), Zcad::eOk) << back.lastFileError();
    std::vector<std::uint8_t> second;
    ASSERT_EQ(back.writeDrawing(second), Zcad::eOk);
    // Compares whole drawings, so object ids, class records and the links between objects have to
    // come out the same, not just the alignment.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(zrx::abortLog().empty());
    ZcDbObjectPointer<TqDbAlignment> original(id, ZcDb::kForRead);
    ASSERT_EQ(original.openStatus(), Zcad::eOk);
    EXPECT_EQ(original->plan().count(), 3);
}

TEST_F(AlignmentFiling, CopiesMakeTheirOwnSetsAndSelfAssignmentChangesNothing) {
    TqDbAlignment a;
    fillAlignment(a, db());
    // The error strings are not among the fields expectSameAlignment compares, so the copy is
    // checked for them separately below.
    a.errorStringArray().append(L"ошибка");
    TqDbAlignment b(a);
    expectSameAlignment(a, b);
    ASSERT_EQ(b.projectionSourceSetCount(), 2);
    // A copied pointer would give two alignments the same set. The copy needs a set of its own
    // whose owner is b, and the parts below must likewise point into b.
    EXPECT_NE(b.projectionSourceSetAt(0), a.projectionSourceSetAt(0));
    EXPECT_EQ(b.projectionSourceSetAt(0)->ownerDbObject(), &b);
    EXPECT_EQ(b.labelSet().ownerDbObject(), &b);
    EXPECT_EQ(b.labelSet().at(0)->ownerDbObject(), &b);
    EXPECT_EQ(b.superElevation().alignment(), &b);
    EXPECT_EQ(b.superElevation().atIndex(0)->superElevation(), &b.superElevation());
    EXPECT_EQ(b.plan().ownerDbObject(), &b);
    EXPECT_EQ(b.errorStringArray().length(), 1);

    TqRsProjectionSourceSet* before = a.projectionSourceSetAt(0);
    const std::vector<std::uint8_t> bytes = filedBytes(a);
    TqDbAlignment& same = a;
    // Assigned through a reference to itself. The set's address staying the same shows that the
    // sets were not thrown away and rebuilt, and the bytes show that nothing else was lost.
    a = same;
    EXPECT_EQ(a.projectionSourceSetAt(0), before);
    EXPECT_SAME_RECORD(filedBytes(a), bytes);

    // The clone belongs to the caller and is in no database, so the unique pointer deletes it.
    std::unique_ptr<TqDbAlignment> cloned(TqDbAlignment::cast(a.clone()));
    ASSERT_TRUE(cloned);
    EXPECT_SAME_RECORD(filedBytes(*cloned), bytes);
}

TEST_F(AlignmentFiling, ChildObjectsByKind) {
    TqDbAlignment a;
    const ZcDbObjectId profile = aligntest::addNamedEntity(db(), L"П");
    const ZcDbObjectId view = aligntest::addNamedEntity(db(), L"В");
    a.profileAppend(profile);
    a.viewAppend(view);
    // Sample lines and sample groups are not kept in the alignment; it gets them from the sections
    // object. That object holds one line and two groups, which are the counts expected for kinds 3
    // and 7.
    auto* sections = new aligntest::NamedThing();
    sections->sampleLines.append(profile);
    sections->sampleGroups.append(view);
    sections->sampleGroups.append(profile);
    a.setSectionsId(tqtest::addToModelSpace(db(), sections));
    struct Case {
        int kind;
        int count;
    };
    for (const Case& c :
         {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{7, 2}, Case{0, 0}, Case{4, 0}, Case{8, 0}}) {
        ZcDbObjectIdArray ids;
        // The array starts with an entry in it. The counts below, 0 for unknown kinds among them,
        // hold only if the call clears the array first.
        ids.append(profile);
        EXPECT_EQ(a.getChildObjects(c.kind, ids), c.count > 0) << c.kind;
        EXPECT_EQ(ids.length(), c.count) << c.kind;
    }
    // Without a sections object kind 3 has nowhere to look and answers false.
    a.setSectionsId(ZcDbObjectId());
    ZcDbObjectIdArray ids;
    EXPECT_FALSE(a.getChildObjects(3, ids));
}

TEST_F(AlignmentFiling, TooltipProfilesThatNoLongerOpenAreNull) {
    TqDbAlignment a;
    const ZcDbObjectId profile = aligntest::addNamedEntity(db(), L"П");
    a.setTooltipProfile1(profile);
    a.setTooltipProfile2(profile);
    EXPECT_EQ(a.tooltipProfile1(), profile);
    {
        // The pointer closes the profile at the end of this block. The getters below must meet an
        // erased and closed object, not one still open for write.
        ZcDbObjectPointer<ZcDbObject> gone(profile, ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    // The stored id has not been changed by the test. The getter itself finds that the profile no
    // longer opens and answers null for both links.
    EXPECT_TRUE(a.tooltipProfile1().isNull());
    EXPECT_TRUE(a.tooltipProfile2().isNull());
}

TEST_F(AlignmentFiling, PlainLinksAndProjectionSourceSetNames) {
    TqDbAlignment a;
    const ZcDbObjectId id = aligntest::addNamedEntity(db(), L"Съемка");
    a.setSurveyObjectId(id);
    EXPECT_TRUE(a.isSurveyAlignment());
    EXPECT_EQ(a.surveyObejctId(), id);
    a.setCurrentProfile(id);
    EXPECT_EQ(a.currentProfile(), id);
    a.projectionSourceSetAppend(L"N", L"");
    a.projectionSourceSetAppend(L"n (1)", L"");
    // Names are compared without case: "n" is taken by "N", "n (1)" is taken too, so 2 is the
    // first free number. The removal below finds "n (1)" by "N (1)" in the same way.
    EXPECT_EQ(a.projectionSourceSetNextName(L"n"), CString(L"n (2)"));
    a.projectionSourceSetRemove(L"N (1)");
    EXPECT_EQ(a.projectionSourceSetCount(), 1);
    // An index past the end is ignored and removes nothing.
    a.projectionSourceSetRemoveAt(5);
    EXPECT_EQ(a.projectionSourceSetCount(), 1);
    a.projectionSourceSetRemoveAll();
    EXPECT_EQ(a.projectionSourceSetCount(), 0);
}

}  // namespace

namespace {

// Uses the access the module itself installs, here for the real class. The functions take plain
// database objects, and their answers have to agree with the alignment's own getters.
TEST_F(AlignmentFiling, TheModuleAsksAnAlignmentThroughItsAccess) {
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    EXPECT_STREQ(access.alignmentClass, L"TqDbAlignment");
    TqDbAlignment a;
    const ZcDbObjectId id = aligntest::addNamedEntity(db(), L"Съемка");
    a.setSurveyObjectId(id);
    a.setCheckError(true);
    a.setErrorStyleId(id);
    a.labelSet().labelAppend(id);
    a.errorBorderArray().append(ZcGePoint3d(1, 2, 3));
    // Fatal, since calling a function that was not set would end the test program.
    ASSERT_TRUE(access.surveyObjectId && access.checkError && access.errorStyleId &&
                access.asAlignment && access.errorBorderArray && access.labelIds);
    EXPECT_EQ(access.surveyObjectId(&a), id);
    EXPECT_TRUE(access.checkError(&a));
    EXPECT_EQ(access.errorStyleId(&a), id);
    EXPECT_EQ(access.asAlignment(&a), &a);
    // The address is compared, not the content: the module has to work on the alignment's own
    // border array and not on a copy.
    ASSERT_EQ(access.errorBorderArray(&a), &a.errorBorderArray());
    ZcDbObjectIdArray labels;
    access.labelIds(&a, labels);
    ASSERT_EQ(labels.length(), 1);
    EXPECT_EQ(labels[0], id);
}

}  // namespace
