/*
 * Tests of a material set built in memory: how it finds free names, looks up, renames and removes
 * materials, copies itself and files itself. Tests start from fresh sets, so numbered names such
 * as "x (1)" depend only on the appends and renames made within one test or row. The copying and
 * filing tests share a pair of helpers, one filling a set and one checking it, which must be
 * changed together. Damaged and unknown records are written field by field into a filer, rewound
 * and read into a set that may already hold a material.
 */
#include "tqvolumeobjects/tqdbvolumematerialset.h"

#include <memory>
#include <vector>

#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "vltesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
struct VolumeMaterialSets : tqvltest::LoadedVolumes {};

// Names in index order, so a comparison with an expected list also checks the materials' order.
std::vector<CString> namesOf(const TqDbVolumeMaterialSet& set) {
    std::vector<CString> names;
    for (int i = 0; i < set.materialCount(); ++i) names.push_back(set.materialAt(i)->name());
    return names;
}

TEST_F(VolumeMaterialSets, AppendedMaterialsTakeANameFreeIgnoringCase) {
    // The held names are appended first, then one more. With "X" and "x (1)" held, "X" is taken
    // and "X (1)" matches "x (1)" but for case, so the number goes on to 2. The number follows the
    // name in the letter case given. A held "a (1)" does not block a plain "a".
    const struct {
        std::vector<const wchar_t*> held;
        const wchar_t* appended;
        const wchar_t* named;
    } rows[] = {
        {{}, L"x", L"x"},
        {{L"X"}, L"x", L"x (1)"},
        {{L"X", L"x (1)"}, L"X", L"X (2)"},
        {{L"Песок"}, L"Глина", L"Глина"},
        {{L"a (1)"}, L"a", L"a"},
    };
    for (const auto& row : rows) {
        TqDbVolumeMaterialSet set;
        // The setup uses the call under test, so the held names of a row must not clash with each
        // other, or they would be numbered themselves.
        for (const wchar_t* name : row.held) set.materialAppend(name);
        TqRsVolumeMaterial* made = set.materialAppend(row.appended);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), CString(row.named)) << row.appended;
        EXPECT_EQ(made->volumeMaterialSet(), &set);
        EXPECT_EQ(set.materialCount(), static_cast<int>(row.held.size()) + 1);
        EXPECT_EQ(set.materialAt(set.materialCount() - 1), made);
    }
}

TEST_F(VolumeMaterialSets, SetNameCountsLetterCaseAndSkipsTakenNames) {
    TqDbVolumeMaterialSet set;
    TqRsVolumeMaterial* sand = set.materialAppend(L"Sand");
    TqRsVolumeMaterial* other = set.materialAppend(L"Other");
    // Only another letter case: kept as given.
    other->setName(L"SAND");
    EXPECT_EQ(other->name(), CString(L"SAND"));
    // Unlike an append, setName compares exactly: "SAND" passed beside "Sand", but this spelling
    // is the first material's, so a number is added.
    other->setName(L"Sand");
    EXPECT_EQ(other->name(), CString(L"Sand (1)"));
    // Its own name counts as taken.
    sand->setName(L"Sand");
    // The number is 2 because the other material took "Sand (1)" just before; the order of these
    // steps matters.
    EXPECT_EQ(sand->name(), CString(L"Sand (2)"));
}

TEST_F(VolumeMaterialSets, RenameTakesOnlyAFreeNameAndKeepsALetterCaseChange) {
    // Each row lists both names afterwards, so a refused rename is also shown to change nothing.
    // Index 2 is one past the last of the two materials.
    const struct {
        int index;
        const wchar_t* name;
        bool answer;
        std::vector<const wchar_t*> after;
    } rows[] = {
        {0, L"ГЛИНА", true, {L"Глина", L"Песок"}},   // letter case only: nothing stored
        {0, L"Глина", false, {L"Глина", L"Песок"}},  // the same name
        {0, L"песок", false, {L"Глина", L"Песок"}},  // another material's, letter case aside
        {0, L"Суглинок", true, {L"Суглинок", L"Песок"}},
        {2, L"Суглинок", false, {L"Глина", L"Песок"}},
        {-1, L"Суглинок", false, {L"Глина", L"Песок"}},
    };
    for (const auto& row : rows) {
        TqDbVolumeMaterialSet set;
        set.materialAppend(L"Глина");
        set.materialAppend(L"Песок");
        EXPECT_EQ(set.materialRename(row.index, row.name), row.answer) << row.name;
        const std::vector<CString> names = namesOf(set);
        // Must stop here on a mismatch, since the loop below indexes the expected list by the same
        // counter.
        ASSERT_EQ(names.size(), row.after.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], CString(row.after[i])) << row.name << " " << i;
    }
}

TEST_F(VolumeMaterialSets, LookupsAndRemovalsByNameIgnoreCase) {
    TqDbVolumeMaterialSet set;
    TqRsVolumeMaterial* clay = set.materialAppend(L"Глина");
    TqRsVolumeMaterial* sand = set.materialAppend(L"Песок");
    TqRsVolumeMaterial* peat = set.materialAppend(L"Торф");
    EXPECT_TRUE(set.materialContains(L"ПЕСОК"));
    EXPECT_FALSE(set.materialContains(L"Щебень"));
    EXPECT_EQ(set.materialAt(CString(L"песок")), sand);
    EXPECT_EQ(set.materialAt(CString(L"Щебень")), nullptr);
    EXPECT_EQ(set.materialAt(3), nullptr);
    EXPECT_EQ(set.materialAt(-1), nullptr);
    // Only proposes a name: the count checked further down shows that nothing was appended.
    EXPECT_EQ(set.materialNext(L"торф"), CString(L"торф (1)"));
    EXPECT_EQ(set.materialNext(L"Щебень"), CString(L"Щебень"));
    EXPECT_TRUE(set.materialRemoveAt(CString(L"ГЛИНА")));
    // The same name again, now in another letter case, finds nothing because the material has just
    // been removed.
    EXPECT_FALSE(set.materialRemoveAt(CString(L"Глина")));
    EXPECT_FALSE(set.materialRemoveAt(5));
    ASSERT_EQ(set.materialCount(), 2);
    // The same pointer at a lower index: removing the first material moves the others down without
    // recreating them.
    EXPECT_EQ(set.materialAt(0), sand);
    EXPECT_TRUE(set.materialRemoveAt(1));
    ASSERT_EQ(set.materialCount(), 1);
    EXPECT_EQ(set.materialAt(0), sand);
    set.materialRemoveAll();
    EXPECT_EQ(set.materialCount(), 0);
    (void)clay;
    (void)peat;
}

// A set of two materials with criteria, items, coefficients and a style.
void fillSet(TqDbVolumeMaterialSet& set, const ZcDbObjectId& style) {
    set.setName(L"Земляные работы");
    TqRsVolumeMaterial* cut = set.materialAppend(L"Выемка");
    cut->setType(TqVl::kCriteriaCutAndSlope);
    cut->setStyleId(style);
    // Values other than 1.0, the value a material has when none is set, so a coefficient lost in
    // copying or filing shows up.
    cut->setCoeffCut(0.95);
    cut->setCoeffSlope(1.05);
    TqRsVolumeMaterialCriteria* bounds = cut->addCriteria(L"Границы");
    bounds->addData({L"EG", TqVl::kDataSurface, 1});
    bounds->addData({L"Datum", TqVl::kDataSurface, 0});
    TqRsVolumeMaterial* pave = set.materialAppend(L"Покрытие");
    pave->setType(TqVl::kCriteriaShapes);
    pave->setCoeffAdditionalSlope(2.0);
    pave->addCriteria(L"Коды")->addData({L"Pave", TqVl::kDataShapeCode, 0});
}

// Doubles are compared exactly because they are carried over, not computed. A failing ASSERT
// leaves only this helper; the calling test goes on.
void expectFilledSet(const TqDbVolumeMaterialSet& set, const ZcDbObjectId& style) {
    EXPECT_EQ(set.name(), CString(L"Земляные работы"));
    ASSERT_EQ(set.materialCount(), 2);
    const TqRsVolumeMaterial* cut = set.materialAt(0);
    EXPECT_EQ(cut->name(), CString(L"Выемка"));
    EXPECT_EQ(cut->type(), TqVl::kCriteriaCutAndSlope);
    EXPECT_EQ(cut->styleId(), style);
    EXPECT_EQ(cut->coeffCut(), 0.95);
    EXPECT_EQ(cut->coeffSlope(), 1.05);
    // Never set by the filling helper for this material, so this is the value it started with.
    EXPECT_EQ(cut->coeffAdditionalSlope(), 1.0);
    ASSERT_EQ(cut->crieriaCount(), 1);
    const TqRsVolumeMaterialCriteria* bounds = cut->criteriaAt(0);
    EXPECT_EQ(bounds->name(), CString(L"Границы"));
    ASSERT_EQ(bounds->dataCount(), 2);
    EXPECT_EQ(bounds->dataAt(0).value, CString(L"EG"));
    EXPECT_EQ(bounds->dataAt(0).upper, 1);
    EXPECT_EQ(bounds->dataAt(1).value, CString(L"Datum"));
    EXPECT_EQ(bounds->dataAt(1).upper, 0);
    EXPECT_EQ(bounds->volumeMaterial(), cut);
    const TqRsVolumeMaterial* pave = set.materialAt(1);
    EXPECT_EQ(pave->name(), CString(L"Покрытие"));
    EXPECT_EQ(pave->type(), TqVl::kCriteriaShapes);
    EXPECT_EQ(pave->coeffAdditionalSlope(), 2.0);
    ASSERT_EQ(pave->crieriaCount(), 1);
    EXPECT_EQ(pave->criteriaAt(0)->dataAt(0).type, TqVl::kDataShapeCode);
    for (int i = 0; i < set.materialCount(); ++i)
        EXPECT_EQ(set.materialAt(i)->volumeMaterialSet(), &set);
}

TEST_F(VolumeMaterialSets, CopiesAreDeepAndOwnedByTheCopy) {
    // Another material set stands as the style, since only its id is compared.
    const ZcDbObjectId style = tqtest::addObject(db(), new TqDbVolumeMaterialSet());
    TqDbVolumeMaterialSet set;
    fillSet(set, style);
    TqDbVolumeMaterialSet copied(set);
    expectFilledSet(copied, style);
    EXPECT_NE(copied.materialAt(0), set.materialAt(0));
    // The clone belongs to the caller, so the unique_ptr frees it; the cast pointer below only
    // borrows it.
    std::unique_ptr<ZcRxObject> clone(set.clone());
    auto* cloned = TqDbVolumeMaterialSet::cast(clone.get());
    ASSERT_NE(cloned, nullptr);
    expectFilledSet(*cloned, style);
    TqDbVolumeMaterialSet assigned;
    // Must be gone after copyFrom, which replaces the materials instead of adding to them.
    assigned.materialAppend(L"Лишний");
    EXPECT_EQ(assigned.copyFrom(&set), Zcad::eOk);
    expectFilledSet(assigned, style);
    TqDbVolumeMaterialSet untouched;
    untouched.materialAppend(L"Свой");
    TqDbVolumeComputeMaterials foreign;
    EXPECT_EQ(untouched.copyFrom(nullptr), Zcad::eNullObjectPointer);
    EXPECT_EQ(untouched.copyFrom(&foreign), Zcad::eWrongObjectType);
    // Both refused copies, from null and from an object of another class, leave the set's own
    // material in place.
    ASSERT_EQ(untouched.materialCount(), 1);
    // Changing the copy leaves the original.
    copied.materialAt(0)->criteriaAt(0)->removeData(0);
    EXPECT_EQ(set.materialAt(0)->criteriaAt(0)->dataCount(), 2);
    // A material appended from another set is copied and named free.
    TqRsVolumeMaterial* again = copied.materialAppend(set.materialAt(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), CString(L"Выемка (1)"));
    EXPECT_EQ(again->volumeMaterialSet(), &copied);
    // Two items, although the copy's own first material has lost one: the data came from the
    // original set.
    EXPECT_EQ(again->criteriaAt(0)->dataCount(), 2);
    EXPECT_EQ(again->criteriaAt(0)->ownerDbObject(), &copied);
    // The cast picks the overload that takes a material rather than a name.
    EXPECT_EQ(copied.materialAppend(static_cast<const TqRsVolumeMaterial*>(nullptr)), nullptr);
}

TEST_F(VolumeMaterialSets, FilingReadsBackWhatWasWritten) {
    const ZcDbObjectId style = tqtest::addObject(db(), new TqDbVolumeMaterialSet());
    TqDbVolumeMaterialSet set;
    fillSet(set, style);
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    // Writing and reading share one filer, so it has to go back to the start first.
    filer.rewind();
    TqDbVolumeMaterialSet read;
    // Reading replaces what the set held, so this material must not survive.
    read.materialAppend(L"Старый");
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectFilledSet(read, style);
}

TEST_F(VolumeMaterialSets, OtherVersionsAndDamage) {
    // Version 0 with a count of zero reads as an empty set and drops the material held before.
    // Versions 2 and 77 are refused with status 301 and leave that material alone.
    const struct {
        std::uint32_t version;
        int status;
        int materialsAfter;
    } rows[] = {{0, 0, 0}, {2, 301, 1}, {77, 301, 1}};
    for (const auto& row : rows) {
        TqDbVolumeMaterialSet base;
        ZcDbDwgFiler filer;
        // The qualified call writes only the base class part, so the version and the material
        // count can follow by hand.
        base.TqDbStyleObject::dwgOutFields(&filer);
        filer.writeInt32(static_cast<std::int32_t>(row.version));
        filer.writeInt32(0);
        filer.rewind();
        TqDbVolumeMaterialSet read;
        read.materialAppend(L"Был");
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), row.status) << row.version;
        ASSERT_EQ(read.materialCount(), row.materialsAfter) << row.version;
        if (row.materialsAfter) EXPECT_EQ(read.materialAt(0)->name(), CString(L"Был"));
    }
    // A count past the materials there: those read are kept, the failure
    // said.
    TqDbVolumeMaterialSet base;
    ZcDbDwgFiler cut;
    base.TqDbStyleObject::dwgOutFields(&cut);
    cut.writeInt32(1);
    // Promises a million materials where one follows, so reading has to end when the data does.
    cut.writeInt32(1000000);
    TqRsVolumeMaterial one;
    one.setName(L"Один");
    one.dwgOutFields(&cut);
    cut.rewind();
    TqDbVolumeMaterialSet damaged;
    EXPECT_NE(damaged.dwgInFields(&cut), Zcad::eOk);
    ASSERT_EQ(damaged.materialCount(), 1);
    EXPECT_EQ(damaged.materialAt(0)->name(), CString(L"Один"));
}

}  // namespace
