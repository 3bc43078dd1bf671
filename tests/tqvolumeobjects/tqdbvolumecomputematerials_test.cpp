// The volume computation: the volume formulas, its material sets, the
// sections it makes on the sample lines of its group, clearing the
// sections on sample lines, erasing with its sections, and its filing.
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "vlcomputetesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using vltest::makeSet;
using vltest::OpenComputation;
using vltest::VolumeDrawing;

TEST(TqDbVolumeComputeMaterials, VolumeByAverageEndAreaAndFrustum) {
    struct Case {
        // The two end areas and the distance between them.
        double a1, a2, length;
        int mode;
        double volume;
    };
    // Average end area: (10 + 20) / 2 x 5 = 75. Frustum: (10 + 40 + sqrt(10 x 40)) x 5 / 3 = 350 /
    // 3. With one end at zero the root vanishes and 9 x 6 / 3 = 18 remains. The modes 2 and -1
    // select no formula and give 0.
    const Case cases[] = {
        {10, 20, 5, TqVl::kAverageEndArea, 75.0},
        {10, 40, 5, TqVl::kFrustum, 350.0 / 3.0},
        // Equal areas: both formulas give the prism.
        {12, 12, 3, TqVl::kAverageEndArea, 36.0},
        {12, 12, 3, TqVl::kFrustum, 36.0},
        // One end empty: the frustum is a cone.
        {0, 9, 6, TqVl::kFrustum, 18.0},
        {10, 20, 5, 2, 0.0},
        {10, 20, 5, -1, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TqDbVolumeComputeMaterials::calculateVolume(c.a1, c.a2, c.length, c.mode),
                    c.volume, 1e-9)
            << c.a1 << " " << c.a2 << " mode " << c.mode;
}

TEST(TqDbVolumeComputeMaterials, SetsOfOneNameAreNumberedAndFoundExactlyOrRemovedIgnoringCase) {
    TqDbVolumeComputeMaterials computation;
    // The result is the index of the new set. A name already in use gets the first free number in
    // brackets, so the second and third sets become (1) and (2).
    EXPECT_EQ(computation.materialSetAppend(makeSet(L"Грунт", {})), 0);
    EXPECT_EQ(computation.materialSetAppend(makeSet(L"Грунт", {})), 1);
    EXPECT_EQ(computation.materialSetAppend(makeSet(L"Грунт", {})), 2);
    EXPECT_EQ(computation.materialSetAppend(makeSet(L"Щебень", {})), 3);
    // A null set is refused with -1 and adds nothing, as the count of 4 confirms.
    EXPECT_EQ(computation.materialSetAppend(nullptr), -1);
    ASSERT_EQ(computation.materialSetCount(), 4);
    EXPECT_EQ(computation.materialSetAt(0)->name(), CString(L"Грунт"));
    EXPECT_EQ(computation.materialSetAt(1)->name(), CString(L"Грунт (1)"));
    EXPECT_EQ(computation.materialSetAt(2)->name(), CString(L"Грунт (2)"));
    EXPECT_EQ(computation.materialSetAt(3)->name(), CString(L"Щебень"));

    // Found by name exactly, letter case included.
    EXPECT_EQ(computation.materialSetAt(CString(L"Грунт (1)")), computation.materialSetAt(1));
    // A name that differs only in case is not found here, although the removal below accepts it.
    EXPECT_EQ(computation.materialSetAt(CString(L"грунт (1)")), nullptr);
    // Removed by name ignoring case; an unknown name removes nothing.
    computation.materialSetRemoveAt(CString(L"ГРУНТ (1)"));
    computation.materialSetRemoveAt(CString(L"Песок"));
    ASSERT_EQ(computation.materialSetCount(), 3);
    // Later sets move down one place, but their names are not renumbered: (2) keeps its number
    // after (1) is gone.
    EXPECT_EQ(computation.materialSetAt(1)->name(), CString(L"Грунт (2)"));
    // This overload removes by index, and the set after it takes index 0.
    computation.materialSetRemoveAt(0);
    EXPECT_EQ(computation.materialSetAt(0)->name(), CString(L"Грунт (2)"));

    // A copy holds sets of its own.
    TqDbVolumeComputeMaterials copy(computation);
    ASSERT_EQ(copy.materialSetCount(), 2);
    // Different pointers with the same names: changing a set in one computation does not touch the
    // other.
    EXPECT_NE(copy.materialSetAt(0), computation.materialSetAt(0));
    EXPECT_EQ(copy.materialSetAt(1)->name(), CString(L"Щебень"));
}

TEST(TqDbVolumeComputeMaterials, SectionListHoldsEachIdOnceAndIsAppendedToTheCallersList) {
    TqDbVolumeComputeMaterials computation;
    ZcDbObjectId a, b;
    // No drawing is needed here, since the list only stores and compares ids; plain integers are
    // enough to make them distinct.
    a.setFromOldId(101);
    b.setFromOldId(102);
    computation.volumeSectionAppend(a);
    computation.volumeSectionAppend(b);
    // A repeated id is ignored, and the first one keeps its place.
    computation.volumeSectionAppend(a);
    EXPECT_EQ(computation.volumeSectionCount(), 2);
    ZcDbObjectIdArray ids;
    // The caller's list already holds b. The computation's ids are added behind it without a check
    // for repeats, so the result is b, a, b.
    ids.append(b);
    computation.getVolumeSections(ids);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[1], a);
    EXPECT_EQ(ids[2], b);
    computation.volumeSectionRemove(a);
    EXPECT_EQ(computation.volumeSectionCount(), 1);
    EXPECT_EQ(computation.volumeSectionAt(0), b);
}

// A drawing with three sample lines, at stations 20, 60 and 100, in one group. The expected
// section orders below are all worked out from the order of the ids in lines.
struct Computation : VolumeDrawing {
    std::vector<ZcDbObjectId> lines;
    ZcDbObjectId groupId;

    void SetUp() override {
        // Must come first, because addLine and addGroup belong to the base fixture and work in
        // what it has set up.
        VolumeDrawing::SetUp();
        for (double station : {20.0, 60.0, 100.0}) lines.push_back(addLine(station));
        groupId = addGroup(lines);
    }
    std::vector<ZcDbObjectId> groupLines() {
        // The group is passed as an argument, so a computation without sets, made just for this
        // call, can be asked for its lines.
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> any(addComputation({}), ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        any->getSampleLines(groupId, ids);
        return std::vector<ZcDbObjectId>(ids.begin(), ids.end());
    }
};

TEST_F(Computation, TwoMaterialsOnThreeLinesMakeSixSectionsInSetMaterialLineOrder) {
    // The checks below index lines by section number, so the group must first be shown to return
    // its lines in the order they were added.
    ASSERT_EQ(groupLines(), lines);
    const ZcDbObjectId id = addComputation({makeSet(L"Набор", {L"Песок", L"Глина"})});
    create(id, groupId);
    const std::vector<ZcDbObjectId> made = sectionsOf(id);
    ASSERT_EQ(made.size(), 6u);
    // The expected material for each section: all lines of the first material, then all lines of
    // the second.
    const wchar_t* materials[] = {L"Песок", L"Песок", L"Песок", L"Глина", L"Глина", L"Глина"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        ZcDbObjectPointer<TqDbVolumeMaterialSection> section(made[i], ZcDb::kForRead);
        ASSERT_EQ(section.openStatus(), Zcad::eOk) << i;
        EXPECT_EQ(section->materialName(), CString(materials[i])) << i;
        EXPECT_EQ(section->materialSetName(), CString(L"Набор")) << i;
        // The line changes fastest. Section 4, for example, is the second material on lines[1], as
        // 4 / 3 = 1 and 4 % 3 = 1.
        EXPECT_EQ(section->sampleLineId(), lines[i % 3]) << i;
        // Each section points back to the computation that made it.
        EXPECT_EQ(section->materialDataId(), id) << i;
    }
    // Each line lists its own two sections, in the order they were made.
    for (std::size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(sectionsOnLine(lines[l]), (std::vector<ZcDbObjectId>{made[l], made[l + 3]})) << l;
    EXPECT_EQ(ZcDbObjectPointer<TqDbVolumeComputeMaterials>(id, ZcDb::kForRead)->sampleGroupId(),
              groupId);

    // Made again: the old sections go and new ones take their places.
    create(id, groupId);
    const std::vector<ZcDbObjectId> again = sectionsOf(id);
    ASSERT_EQ(again.size(), 6u);
    // The old sections are really erased and not only taken off the list.
    for (const ZcDbObjectId& old : made) EXPECT_TRUE(isErased(old));
    // Comparing whole lists also proves that no id of an erased section is left on a line.
    for (std::size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(sectionsOnLine(lines[l]), (std::vector<ZcDbObjectId>{again[l], again[l + 3]}));
}

// With two sets the sets come first: set, then material, then line.
TEST_F(Computation, TwoSetsOfTwoMaterialsMakeTheirSectionsSetBySet) {
    const ZcDbObjectId id = addComputation(
        {makeSet(L"Первый", {L"Песок", L"Глина"}), makeSet(L"Второй", {L"Торф", L"Ил"})});
    create(id, groupId);
    const std::vector<ZcDbObjectId> made = sectionsOf(id);
    ASSERT_EQ(made.size(), 12u);
    const wchar_t* sets[] = {L"Первый", L"Второй"};
    const wchar_t* materials[] = {L"Песок", L"Глина", L"Торф", L"Ил"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        ZcDbObjectPointer<TqDbVolumeMaterialSection> section(made[i], ZcDb::kForRead);
        ASSERT_EQ(section.openStatus(), Zcad::eOk) << i;
        EXPECT_EQ(section->materialSetName(), CString(sets[i / 6])) << i;
        EXPECT_EQ(section->materialName(), CString(materials[i / 3])) << i;
        EXPECT_EQ(section->sampleLineId(), lines[i % 3]) << i;
    }
}

TEST_F(Computation, UpdateWithoutAGroupThatOpensClearsItsSectionsAndMakesNone) {
    const ZcDbObjectId id = addComputation({makeSet(L"Набор", {L"Песок"})});
    create(id, groupId);
    const std::vector<ZcDbObjectId> made = sectionsOf(id);
    ASSERT_EQ(made.size(), 3u);
    {
        // The inner block closes the group again before the computation is updated. The
        // computation still holds the id of the erased group.
        ZcDbObjectPointer<ZcDbObject> group(groupId, ZcDb::kForWrite);
        ASSERT_EQ(group->erase(), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(id, ZcDb::kForWrite);
        // update is reached through OpenComputation from the test support. The pointer's block
        // ends before the checks, so they see the closed object.
        static_cast<OpenComputation*>(open.object())->update();
    }
    // The old sections are cleared even though no group can be opened to replace them, so a
    // computation does not keep results of a group that is gone.
    EXPECT_TRUE(sectionsOf(id).empty());
    for (const ZcDbObjectId& old : made) EXPECT_TRUE(isErased(old));
}

TEST_F(Computation, CreateWithAnAlignmentThatDoesNotOpenStoresTheGroupOnly) {
    const ZcDbObjectId first = addComputation({makeSet(L"Набор", {L"Песок"})});
    create(first, groupId);
    const std::vector<ZcDbObjectId> made = sectionsOf(first);
    ASSERT_EQ(made.size(), 3u);

    // A null id, so there is no alignment to open.
    ZcDbObjectId nowhere;
    const ZcDbObjectId second = addComputation({makeSet(L"Набор", {L"Песок"})}, nowhere);
    create(second, groupId);
    // The group is stored although no section is made, which means that a stored group does not
    // prove that sections exist.
    EXPECT_EQ(
        ZcDbObjectPointer<TqDbVolumeComputeMaterials>(second, ZcDb::kForRead)->sampleGroupId(),
        groupId);
    // Both computations use the same lines, so a failed create that cleared the lines first would
    // show up here as lost sections of the first one.
    EXPECT_TRUE(sectionsOf(second).empty());
    // The other object's sections stay on their lines.
    EXPECT_EQ(sectionsOf(first), made);
    for (std::size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(sectionsOnLine(lines[l]), (std::vector<ZcDbObjectId>{made[l]}));
}

TEST_F(Computation, ClearingLinesErasesTheSectionsOfEveryComputationOnThem) {
    // This computation never makes sections. Whatever clearMaterials erases through it must
    // therefore belong to the other one.
    const ZcDbObjectId mine = addComputation({makeSet(L"Мой", {L"Песок"})});
    const ZcDbObjectId other = addComputation({makeSet(L"Чужой", {L"Глина"})});
    create(other, groupId);
    const std::vector<ZcDbObjectId> others = sectionsOf(other);
    ASSERT_EQ(others.size(), 3u);
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(mine, ZcDb::kForWrite);
        ZcDbObjectIdArray two;
        // The first and last lines only; the middle one is left out, so its section must survive.
        two.append(lines[0]);
        two.append(lines[2]);
        // The lines decide what is erased, not the ownership: each section on a given line goes,
        // whichever computation made it.
        static_cast<OpenComputation*>(open.object())->clearMaterials(two);
    }
    EXPECT_TRUE(isErased(others[0]));
    EXPECT_FALSE(isErased(others[1]));
    EXPECT_TRUE(isErased(others[2]));
    EXPECT_TRUE(sectionsOnLine(lines[0]).empty());
    // The untouched line still lists its section, so the clearing did not spread over the whole
    // group.
    EXPECT_EQ(sectionsOnLine(lines[1]), (std::vector<ZcDbObjectId>{others[1]}));
    EXPECT_TRUE(sectionsOnLine(lines[2]).empty());
}

TEST_F(Computation, ErasingTakesTheSectionsAlongAndUnerasingBringsBackSectionsAndAlignmentLink) {
    const ZcDbObjectId id = addComputation({makeSet(L"Набор", {L"Песок"})});
    create(id, groupId);
    // Sets the link from the alignment back to the computation, so that erasing has something to
    // clear and unerasing has something to restore.
    ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setMaterialDataId(id);
    const std::vector<ZcDbObjectId> made = sectionsOf(id);
    ASSERT_EQ(made.size(), 3u);
    { ZcDbObjectPointer<TqDbVolumeComputeMaterials>(id, ZcDb::kForWrite)->erase(true); }
    for (const ZcDbObjectId& section : made) EXPECT_TRUE(isErased(section));
    // The alignment must not go on naming an erased object.
    EXPECT_TRUE(
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead)->materialDataId().isNull());
    // Erased through their parent, the sections stay listed by it.
    {
        // The third argument allows an erased object to be opened.
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> erased(id, ZcDb::kForRead, true);
        EXPECT_EQ(erased->volumeSectionCount(), 3);
    }
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> erased(id, ZcDb::kForWrite, true);
        ASSERT_EQ(erased.openStatus(), Zcad::eOk);
        // Passing false reverses the erase, which needs the object open for writing.
        ASSERT_EQ(erased->erase(false), Zcad::eOk);
    }
    for (const ZcDbObjectId& section : made) EXPECT_FALSE(isErased(section));
    // The same ids return in the same order; nothing is computed anew.
    EXPECT_EQ(sectionsOf(id), made);
    EXPECT_EQ(ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead)->materialDataId(), id);
}

// ---- Filing

// Writes the record as an older version would: the base, the version and
// the fields that version had.
class OlderComputation : public TqDbVolumeComputeMaterials {
public:
    explicit OlderComputation(std::int32_t version) : m_version(version) {}
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        // Calls the base's version directly, going past the writer of TqDbVolumeComputeMaterials,
        // which would put its own version and fields into the stream.
        TqDbStyleObject::dwgOutFields(filer);
        filer->writeInt32(m_version);
        filer->writeHardPointerId(ZcDbHardPointerId(alignmentId()));
        filer->writeInt32(calculationMode());
        filer->writeUInt32(materialSetCount());
        // The sets follow their count with nothing in between, and each writes its own fields.
        for (int i = 0; i < materialSetCount(); ++i) materialSetAt(i)->dwgOutFields(filer);
        // Version 1 ends after the sets. The group arrives with version 2, and the list of
        // sections, which this class never writes, with version 3.
        if (m_version >= 2) filer->writeHardPointerId(ZcDbHardPointerId(sampleGroupId()));
        return filer->filerStatus();
    }

private:
    std::int32_t m_version;
};

// Makes an id out of a number for the filing tests, which compare ids and need no objects behind
// them.
ZcDbObjectId oldId(int value) {
    ZcDbObjectId id;
    id.setFromOldId(value);
    return id;
}

// A computation whose group and list were set by making sections in a
// drawing; here they come through a reading of the current version.
void fillCurrent(TqDbVolumeComputeMaterials& target, const ZcDbObjectId& group,
                 std::initializer_list<ZcDbObjectId> sections) {
    // Used only for the fields of its base class. The fields after them are written by hand below,
    // so its own dwgOutFields does not run.
    OlderComputation source(3);
    ZcDbDwgFiler filer;
    // The qualified name turns off the virtual call, so just the base part is written.
    source.TqDbStyleObject::dwgOutFields(&filer);
    filer.writeInt32(3);
    // The target also gets alignment 1, mode 0 and no sets from this record. Callers must
    // therefore set their own alignment, mode and sets after this call, or it overwrites them.
    filer.writeHardPointerId(ZcDbHardPointerId(oldId(1)));
    filer.writeInt32(0);
    filer.writeUInt32(0);
    filer.writeHardPointerId(ZcDbHardPointerId(group));
    // The count comes first and must match the number of ids that follow.
    filer.writeUInt32(static_cast<std::uint32_t>(sections.size()));
    for (const ZcDbObjectId& id : sections) filer.writeHardPointerId(ZcDbHardPointerId(id));
    // Writing and reading share one position, so it must go back to the start before the record is
    // read.
    filer.rewind();
    // A fatal assertion leaves only this function; the caller goes on with its own checks.
    ASSERT_EQ(target.dwgInFields(&filer), Zcad::eOk);
}

TEST(TqDbVolumeComputeMaterialsFiling, TheCurrentVersionRoundTrips) {
    TqDbVolumeComputeMaterials source;
    fillCurrent(source, oldId(7), {oldId(11), oldId(12)});
    ASSERT_EQ(source.sampleGroupId(), oldId(7));
    source.setAlignmentId(oldId(5));
    source.setCalculationMode(TqVl::kFrustum);
    source.materialSetAppend(makeSet(L"Набор", {L"Песок", L"Глина"}));
    source.materialSetAppend(makeSet(L"Второй", {}));
    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();

    TqDbVolumeComputeMaterials back;
    // An earlier set in the target, to show that reading replaces the sets: the count below is 2
    // and not 3.
    back.materialSetAppend(makeSet(L"Прежний", {}));
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // The reader must take exactly what the writer wrote. A field read too few would leave bytes
    // behind and shift whatever is filed next.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.alignmentId(), oldId(5));
    EXPECT_EQ(back.calculationMode(), TqVl::kFrustum);
    EXPECT_EQ(back.sampleGroupId(), oldId(7));
    ASSERT_EQ(back.volumeSectionCount(), 2);
    EXPECT_EQ(back.volumeSectionAt(1), oldId(12));
    ASSERT_EQ(back.materialSetCount(), 2);
    EXPECT_EQ(back.materialSetAt(0)->name(), CString(L"Набор"));
    ASSERT_EQ(back.materialSetAt(0)->materialCount(), 2);
    EXPECT_EQ(back.materialSetAt(0)->materialAt(1)->name(), CString(L"Глина"));
    EXPECT_EQ(back.materialSetAt(1)->name(), CString(L"Второй"));
}

TEST(TqDbVolumeComputeMaterialsFiling, OlderVersionsKeepTheFieldsTheyDidNotHave) {
    for (std::int32_t version : {1, 2}) {
        OlderComputation old(version);
        // Gives the object group 8, which only the version 2 record will carry. The alignment and
        // mode are set afterwards, since this call resets them.
        fillCurrent(old, oldId(8), {});
        old.setAlignmentId(oldId(5));
        old.setCalculationMode(TqVl::kFrustum);
        old.materialSetAppend(makeSet(L"Набор", {L"Песок"}));
        ZcDbDwgFiler filer;
        ASSERT_EQ(old.dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();

        TqDbVolumeComputeMaterials back;
        // The target starts with another group and two sections, so a field that the old record
        // lacks can be seen to keep its value.
        fillCurrent(back, oldId(7), {oldId(11), oldId(12)});
        // Reading must stop where the old version stopped; looking for a group in a version 1
        // record would run past its end.
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk) << version;
        EXPECT_TRUE(filer.atEnd()) << version;
        EXPECT_EQ(back.alignmentId(), oldId(5));
        EXPECT_EQ(back.calculationMode(), TqVl::kFrustum);
        ASSERT_EQ(back.materialSetCount(), 1);
        EXPECT_EQ(back.materialSetAt(0)->materialAt(0)->name(), CString(L"Песок"));
        // Version 1 keeps the group; version 2 reads it. Both keep the list.
        EXPECT_EQ(back.sampleGroupId(), version == 1 ? oldId(7) : oldId(8)) << version;
        EXPECT_EQ(back.volumeSectionCount(), 2) << version;
    }
}

TEST(TqDbVolumeComputeMaterialsFiling, ANewerVersionOrADamagedCountChangesNothing) {
    TqDbVolumeComputeMaterials base;
    ZcDbDwgFiler header;
    // The base part is the same for each stream, so it is written once and copied in front of the
    // fields under test.
    base.TqDbStyleObject::dwgOutFields(&header);

    auto stream = [&](ZcDbDwgFiler& filer, std::int32_t version, std::uint32_t sets,
                      std::uint32_t sections) {
        filer.setBytes(header.bytes());
        // Moves to the end of the copied bytes, so that the writes below follow the base part
        // instead of overwriting it.
        filer.setPosition(header.bytes().size());
        filer.writeInt32(version);
        // The ids 99, 98 and 97 and mode 1 all differ from what the target holds, so any field
        // taken from a rejected record would be noticed.
        filer.writeHardPointerId(ZcDbHardPointerId(oldId(99)));
        filer.writeInt32(1);
        filer.writeUInt32(sets);
        filer.writeHardPointerId(ZcDbHardPointerId(oldId(98)));
        filer.writeUInt32(sections);
        // One id is written whatever the count before it claims.
        filer.writeHardPointerId(ZcDbHardPointerId(oldId(97)));
        filer.rewind();
    };
    struct Case {
        std::int32_t version;
        std::uint32_t sets, sections;
        Zcad::ErrorStatus status;
    };
    // Version 4 is above the current 3. The other two records have the right version but claim far
    // more sets or sections than the stream has bytes for, so the count must be refused before it
    // is used to reserve or loop.
    const Case cases[] = {
        {4, 0, 1, Zcad::ErrorStatus(301)},
        {3, 0xFFFFFFFFu, 1, Zcad::eInvalidInput},
        {3, 0, 0x40000000u, Zcad::eInvalidInput},
    };
    for (const Case& c : cases) {
        TqDbVolumeComputeMaterials target;
        // Fills the target before its alignment and set are added, because this call would replace
        // them.
        fillCurrent(target, oldId(7), {oldId(11)});
        target.setAlignmentId(oldId(5));
        target.materialSetAppend(makeSet(L"Набор", {L"Песок"}));
        ZcDbDwgFiler filer;
        stream(filer, c.version, c.sets, c.sections);
        EXPECT_EQ(target.dwgInFields(&filer), c.status) << c.version;
        // A rejected record must change nothing. In the version 3 streams the alignment and mode,
        // and in the last one the group too, are read before the bad count, so the reader may
        // store them only once the whole record has proved good.
        EXPECT_EQ(target.alignmentId(), oldId(5));
        EXPECT_EQ(target.calculationMode(), TqVl::kAverageEndArea);
        EXPECT_EQ(target.sampleGroupId(), oldId(7));
        ASSERT_EQ(target.materialSetCount(), 1);
        EXPECT_EQ(target.materialSetAt(0)->name(), CString(L"Набор"));
        ASSERT_EQ(target.volumeSectionCount(), 1);
        EXPECT_EQ(target.volumeSectionAt(0), oldId(11));
    }
}

}  // namespace
