// The object manager with computations that make sections, and the
// reactor the application attaches to usable drawings only.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqvlobjectmanager.h"
#include "vlcomputetesting.h"
#include "vlsectiontesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using vltest::makeSet;

struct ComputationsInTheRegister : vltest::VolumeDrawing {
    void SetUp() override {
        vltest::VolumeDrawing::SetUp();
        ASSERT_TRUE(manager()->createDatabase(db()));
        for (double station : {30.0, 60.0}) lines.push_back(addLine(station));
        groupId = addGroup(lines);
    }
    TqVlObjectManager* manager() const { return app()->objectManager(); }
    // A new computation on the alignment with the sets, entered through the
    // manager.
    ZcDbObjectId enter(const wchar_t* name, std::initializer_list<TqDbVolumeMaterialSet*> sets,
                       const ZcDbObjectId& group) {
        auto* computation = new TqDbVolumeComputeMaterials();
        computation->setName(name);
        computation->setAlignmentId(alignmentId);
        for (TqDbVolumeMaterialSet* set : sets) computation->materialSetAppend(set);
        return manager()->tqdbAppendComputeMaterial(computation, group, db());
    }
    std::vector<ZcDbObjectId> listed(TqVl::ObjectType type) {
        ZcArray<ZcDbObjectId> ids;
        manager()->getObjectArray(type, ids, db());
        return std::vector<ZcDbObjectId>(ids.begin(), ids.end());
    }
    std::vector<ZcDbObjectId> lines;
    ZcDbObjectId groupId;
};

TEST_F(ComputationsInTheRegister, EnteredWithAGroupItsSectionsNameTheComputation) {
    const ZcDbObjectId id = enter(L"Объёмы", {makeSet(L"Грунты", {L"Песок", L"Глина"})}, groupId);
    ASSERT_FALSE(id.isNull());
    const std::vector<ZcDbObjectId> sections = sectionsOf(id);
    // One section per material and sample line.
    ASSERT_EQ(sections.size(), 4u);
    for (const ZcDbObjectId& section : sections) {
        ZcDbObjectPointer<TqDbVolumeMaterialSection> open(section, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        // The computation was in the drawing before its sections were made.
        EXPECT_EQ(open->materialDataId(), id);
        EXPECT_NE(std::find(lines.begin(), lines.end(), open->sampleLineId()), lines.end());
    }
    for (const ZcDbObjectId& line : lines) EXPECT_EQ(sectionsOnLine(line).size(), 2u);
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        EXPECT_EQ(alignment->materialDataId(), id);
    }
    EXPECT_EQ(listed(TqVl::kComputeMaterials), std::vector<ZcDbObjectId>{id});
    EXPECT_EQ(listed(TqVl::kMaterialSection), sections);
    // Erasing a section takes it off the computation's list, so the lists
    // stay true.
    ASSERT_EQ(
        ZcDbObjectPointer<TqDbVolumeMaterialSection>(sections[0], ZcDb::kForWrite)->erase(true),
        Zcad::eOk);
    EXPECT_EQ(listed(TqVl::kMaterialSection),
              std::vector<ZcDbObjectId>(sections.begin() + 1, sections.end()));
}

TEST_F(ComputationsInTheRegister, TheSectionsOfEveryComputationAreListedInTheirOrder) {
    auto* alone = new TqDbAlignment();
    const ZcDbObjectId other = tqtest::addToModelSpace(db(), alone);
    const ZcDbObjectId first = enter(L"Первый", {makeSet(L"А", {L"Песок"})}, groupId);
    // Without a group: the computation is entered with its sets and no
    // section.
    auto* second = new TqDbVolumeComputeMaterials();
    second->setName(L"Первый");
    second->setAlignmentId(other);
    second->materialSetAppend(makeSet(L"Б", {L"Глина", L"Торф"}));
    const ZcDbObjectId secondId =
        manager()->tqdbAppendComputeMaterial(second, ZcDbObjectId(), db());
    ASSERT_FALSE(secondId.isNull());
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(secondId, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        EXPECT_EQ(open->name(), CString(L"Первый (1)"));
        EXPECT_EQ(open->volumeSectionCount(), 0);
        ASSERT_EQ(open->materialSetCount(), 1);
        EXPECT_EQ(open->materialSetAt(0)->materialCount(), 2);
    }
    EXPECT_EQ(listed(TqVl::kComputeMaterials), (std::vector<ZcDbObjectId>{first, secondId}));
    EXPECT_EQ(listed(TqVl::kMaterialSection), sectionsOf(first));
    EXPECT_EQ(sectionsOf(first).size(), 2u);
    // The name search sees the computations through their own names.
    CString name = L"первый";
    EXPECT_TRUE(manager()->isObjectExist(TqVl::kComputeMaterials, name, false));
    EXPECT_FALSE(manager()->isObjectExist(TqVl::kComputeMaterials, name, true));
    EXPECT_EQ(name, CString(L"первый (2)"));
}

TEST_F(ComputationsInTheRegister, UpdatingSectionsRegeneratesEachOnce) {
    const ZcDbObjectId id = enter(L"Объёмы", {makeSet(L"Грунты", {L"Песок"})}, groupId);
    const std::vector<ZcDbObjectId> sections = sectionsOf(id);
    ASSERT_EQ(sections.size(), 2u);
    const std::size_t before = zcedCommandLine().entityUpdates().size();
    manager()->updateObjects(TqVl::kMaterialSection, db());
    const std::vector<std::int64_t>& updates = zcedCommandLine().entityUpdates();
    ASSERT_EQ(updates.size(), before + sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        ads_name name = {0, 0};
        ASSERT_EQ(zcdbGetAdsName(name, sections[i]), RTNORM);
        EXPECT_EQ(updates[before + i], name[0]) << i;
    }
    // Computations are not entities: nothing to regenerate.
    manager()->updateObjects(TqVl::kComputeMaterials, db());
    EXPECT_EQ(zcedCommandLine().entityUpdates().size(), before + sections.size());
}

// The application's reactor: attached by the load of a usable drawing only,
// taken off by its unload. A section appended while it is attached is
// entered on its sample line.
struct VolumesReactorAttachment : tqvltest::LoadedVolumes {
    // A section on a new sample line, appended; whether the line lists it.
    bool appendedSectionIsEntered() {
        const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbSampleLine());
        auto* section = new tqvltest::Probe();
        section->setSampleLineId(line);
        tqtest::addToModelSpace(db(), section);
        ZcDbObjectPointer<TqDbSampleLine> open(line, ZcDb::kForRead);
        return open.openStatus() == Zcad::eOk && open->volumeSectionCount() == 1;
    }
};

TEST_F(VolumesReactorAttachment, OnlyAUsableDrawingGetsTheReactor) {
    for (int version : {44, 1}) {
        tqtest::setDrawingVersion(db(), version);
        app()->OnkLoadDwgMsg();
        EXPECT_FALSE(appendedSectionIsEntered()) << version;
    }
    tqtest::setDrawingVersion(db(), 43);
    app()->OnkLoadDwgMsg();
    EXPECT_TRUE(appendedSectionIsEntered());
    // A second load attaches it once: one unload takes it off.
    app()->OnkLoadDwgMsg();
    app()->OnkUnloadDwgMsg();
    EXPECT_FALSE(appendedSectionIsEntered());
    // Without a version record.
    tqtest::setDrawingVersion(db(), -1);
    app()->OnkLoadDwgMsg();
    EXPECT_FALSE(appendedSectionIsEntered());
}

}  // namespace
