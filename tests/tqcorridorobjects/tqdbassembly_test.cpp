/*
 * Tests an assembly on its own and then inside a drawing. The first group builds records by hand
 * or through the class's own writer, reads them back and checks offsets, copies, version limits
 * and the archive bytes. Member ids there are bare numbers with no objects behind them, so those
 * tests need no database. The last group works on resident assemblies, because name clashes and
 * the name tree exist just for objects in a drawing; there the object manager must be set up
 * before the first assembly is added.
 */
#include "tqcorridorobjects/tqdbassembly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "afx/carchive.h"
#include "afx/cmemfile.h"
#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::appendInt32;
using tqcrtest::appendText;
using tqcrtest::LoadedCorridor;

// Makes an id out of a plain number. It can be stored, compared and turned back by asOldId, but it
// must not be opened, since no object stands behind it.
ZcDbObjectId assemblyMemberId(int n) {
    ZcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// The assembly's own record as a drawing file holds it, with the version,
// position and offsets given (the tree operations that add offsets are
// not this class's).
void fileAssembly(ZcDbDwgFiler& filer, const TqDbAssembly& base, std::uint32_t version,
                  const ZcGePoint2d& position,
                  const std::vector<std::shared_ptr<TqRsAssemblyOffset>>& offsets) {
    // The qualified call writes the style entity's part alone, the name included. A plain virtual
    // call would add the assembly's own fields and the record would then hold them twice.
    base.TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    // Two null ids hold their places in the layout. Without them the reader would take the bytes
    // of the position for ids.
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writePoint2d(position);
    // The count goes before the offsets because the reader has no other sign of where the list
    // ends.
    filer.writeInt32(static_cast<std::int32_t>(offsets.size()));
    for (const auto& offset : offsets) offset->dwgOutFields(&filer);
    filer.rewind();
}

// Offsets 0 at the position, 1 at (-3, 0.5) and 2 at (3, 0.5); groups on
// offset 0 holding 10, on offset 1 holding 11 and 12.
std::vector<std::shared_ptr<TqRsAssemblyOffset>> threeOffsets() {
    // The elevations are relative to the assembly's position, so an assembly moved to (100, 200)
    // has these three at (100, 200), (97, 200.5) and (103, 200.5).
    auto base = std::make_shared<TqRsAssemblyOffset>(0, ZcGePoint2d(0, 0), L"Сборка");
    auto left = std::make_shared<TqRsAssemblyOffset>(1, ZcGePoint2d(-3, 0.5), L"Слева");
    auto right = std::make_shared<TqRsAssemblyOffset>(2, ZcGePoint2d(3, 0.5), L"Справа");
    auto* baseGroup = new TqRsAssemblyGroup();
    baseGroup->addSubassemblyId(assemblyMemberId(10));
    base->addGroup(baseGroup);
    auto* leftGroup = new TqRsAssemblyGroup();
    leftGroup->addSubassemblyId(assemblyMemberId(11));
    leftGroup->addSubassemblyId(assemblyMemberId(12));
    left->addGroup(leftGroup);
    return {base, left, right};
}

// Fills the assembly through its own reader. A failed ASSERT leaves just this helper, so the
// calling test goes on and fails at its own check of the count.
void giveThreeOffsets(TqDbAssembly& assembly) {
    ZcDbDwgFiler filer;
    fileAssembly(filer, assembly, 2, ZcGePoint2d(100, 200), threeOffsets());
    ASSERT_EQ(assembly.dwgInFields(&filer), Zcad::eOk);
}

std::vector<std::int64_t> oldIds(const ZcArray<ZcDbObjectId>& ids) {
    std::vector<std::int64_t> out;
    for (const ZcDbObjectId& id : ids) out.push_back(id.asOldId());
    return out;
}

TEST(TqDbAssembly, ANewAssemblyHasItsBaseOffsetNamedLikeIt) {
    TqDbAssembly assembly;
    ASSERT_EQ(assembly.offsetsCount(), 1);
    EXPECT_EQ(assembly.offsetAt(0)->assemblyOffsetNumber(), 0);
    EXPECT_EQ(assembly.offsetAt(0)->offsetElevation(), ZcGePoint2d(0, 0));
    EXPECT_EQ(assembly.offsetAt(0)->numGroups(), 0);
    EXPECT_FALSE(assembly.offsetAt(0)->isRedifined());
    assembly.setName(L"Дорога");
    EXPECT_EQ(assembly.name(), CString(L"Дорога"));
    EXPECT_EQ(assembly.offsetAt(0)->name(), CString(L"Дорога"));
    // This setter changes the assembly's name and leaves the base offset's alone, unlike setName
    // above, which carries the new name to offset 0.
    assembly.setNameWithoutCheck(L"Другая");
    EXPECT_EQ(assembly.name(), CString(L"Другая"));
    EXPECT_EQ(assembly.offsetAt(0)->name(), CString(L"Дорога"));
    EXPECT_TRUE(assembly.isPlanar());
    CLSID id{};
    ASSERT_EQ(assembly.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xD97DABDAu);
    EXPECT_EQ(id.Data4[7], 0xBF);
}

TEST(TqDbAssembly, OffsetQueriesByNumberAndNearness) {
    TqDbAssembly assembly;
    giveThreeOffsets(assembly);
    ASSERT_EQ(assembly.offsetsCount(), 3);
    // Position plus elevation: 100 - 3 = 97 and 200 + 0.5 = 200.5.
    EXPECT_EQ(assembly.assemblyOffsetPosition(1), ZcGePoint2d(97, 200.5));
    // A number no offset has: the position.
    EXPECT_EQ(assembly.assemblyOffsetPosition(7), ZcGePoint2d(100, 200));
    EXPECT_EQ(assembly.offsetAtNumber(7), nullptr);
    EXPECT_EQ(assembly.offsetAtNumber(2), assembly.offsetAt(2));
    struct Row {
        ZcGePoint2d point;
        int number;
    };
    // From (96, 200) offset 1 is about 1.12 away and offset 0 is 4 away. From (100, 205) offset 0
    // is 5 away and the side ones about 5.41. At 1e30 the differences between the offsets vanish
    // in a double, so the three distances are equal and the first in the list is taken.
    for (const Row& row : {Row{{96, 200}, 1}, Row{{103.5, 201}, 2},
                           // As near to 1 as to 2: the earlier in the list.
                           Row{{100, 205}, 0}, Row{{100, 100}, 0}, Row{{1e30, 0}, 0}}) {
        EXPECT_EQ(assembly.numberOfClosestAssemblyOffsetTo(row.point), row.number)
            << row.point.x << "," << row.point.y;
    }
    // A true tie: both offsets lie at the square root of 10 from (0, 3). The numbers 4 and 5
    // differ from the list indexes 0 and 1, so returning an index would show.
    TqDbAssembly twins;
    ZcDbDwgFiler filer;
    fileAssembly(filer, twins, 2, ZcGePoint2d(0, 0),
                 {std::make_shared<TqRsAssemblyOffset>(4, ZcGePoint2d(-1, 0), L""),
                  std::make_shared<TqRsAssemblyOffset>(5, ZcGePoint2d(1, 0), L"")});
    ASSERT_EQ(twins.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(twins.numberOfClosestAssemblyOffsetTo(ZcGePoint2d(0, 3)), 4);

    ZcArray<ZcDbObjectId> ids;
    // The stray 99 shows that the array is emptied before it is filled; the order after that is
    // offset by offset, then by place in the group.
    ids.append(assemblyMemberId(99));
    assembly.getAllSubassemblies(ids);
    EXPECT_EQ(oldIds(ids), (std::vector<std::int64_t>{10, 11, 12}));
    CMap<std::int64_t, std::int64_t, std::int64_t, std::int64_t> set;
    // The map form follows the same rule: the old entry goes, and each id is stored as both key
    // and value.
    set.SetAt(99, 99);
    assembly.getAllSubassemblies(set);
    EXPECT_EQ(set.GetCount(), 3);
    std::int64_t value = 0;
    EXPECT_TRUE(set.Lookup(11, value));
    EXPECT_EQ(value, 11);
    EXPECT_FALSE(set.Lookup(99, value));
}

TEST(TqDbAssembly, ACopyOwnsItsOffsetsAndNeedsNoRecalculation) {
    TqDbAssembly source;
    giveThreeOffsets(source);
    // Set on the source so that the copy's false below proves the flag is not copied along.
    source.setNeedsRecalculation(true);
    TqDbAssembly copy(source);
    EXPECT_FALSE(copy.needsRecalculation());
    ASSERT_EQ(copy.offsetsCount(), 3);
    // Different pointers and a new owner mean a deep copy. Were the offsets shared, an edit of the
    // copy would change the source too.
    EXPECT_NE(copy.offsetAt(1), source.offsetAt(1));
    EXPECT_EQ(copy.offsetAt(1)->ownerDbObject(), &copy);
    EXPECT_EQ(copy.offsetAt(1)->groupAt(0)->subassemblyIdAt(1), assemblyMemberId(12));
    EXPECT_EQ(copy.position(), ZcGePoint2d(100, 200));
    std::unique_ptr<ZcRxObject> cloned(source.clone());
    auto* clonedAssembly = dynamic_cast<TqDbAssembly*>(cloned.get());
    ASSERT_NE(clonedAssembly, nullptr);
    EXPECT_EQ(clonedAssembly->offsetsCount(), 3);
}

TEST(TqDbAssembly, DwgVersionsAndAFileWithoutOffsets) {
    TqDbAssembly source;
    giveThreeOffsets(source);
    // The name is filed with the base part, and the last loop of this test expects the recreated
    // base offset to take it from there.
    source.setNameWithoutCheck(L"Сборка");
    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbAssembly back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // The end of the stream shows that the reader took as many bytes as the writer put; a leftover
    // would shift whatever is filed next.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.offsetsCount(), 3);
    EXPECT_EQ(back.offsetAt(2)->offsetElevation(), ZcGePoint2d(3, 0.5));
    EXPECT_EQ(back.offsetAt(2)->ownerDbObject(), &back);

    // Version 3: refused, the offsets kept.
    ZcDbDwgFiler newer;
    // The record carries another position and an empty list, so a reader that stored fields before
    // checking the version would be caught by the checks on both.
    fileAssembly(newer, source, 3, ZcGePoint2d(1, 1), {});
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(back.offsetsCount(), 3);
    EXPECT_EQ(back.position(), ZcGePoint2d(100, 200));

    // No offsets on file: the base offset comes back, named like the
    // assembly. Older versions read the same layout.
    for (std::uint32_t version : {0u, 1u, 2u}) {
        ZcDbDwgFiler empty;
        fileAssembly(empty, source, version, ZcGePoint2d(5, 6), {});
        TqDbAssembly read;
        ASSERT_EQ(read.dwgInFields(&empty), Zcad::eOk) << version;
        ASSERT_EQ(read.offsetsCount(), 1);
        EXPECT_EQ(read.offsetAt(0)->assemblyOffsetNumber(), 0);
        EXPECT_EQ(read.offsetAt(0)->name(), CString(L"Сборка"));
        EXPECT_EQ(read.position(), ZcGePoint2d(5, 6));
    }
}

// Returns the bytes that serialize writes. The assembly is not const because the same method also
// loads, with the archive's mode choosing the direction.
std::vector<BYTE> archivedAssembly(TqDbAssembly& assembly) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(assembly.serialize(ar), 1);
        // Closing flushes the archive's buffer into the file, so it has to come before GetBytes.
        ar.Close();
    }
    return file.GetBytes();
}

// Gives back serialize's own result: 1 when the bytes were taken, 0 when the version was refused.
int loadedAssembly(const std::vector<BYTE>& bytes, TqDbAssembly& assembly) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return assembly.serialize(ar);
}

ZcDbDate dateOn(int year, int month, int day) {
    ZcDbDate date;
    // setDate wants month, day, year, while this helper takes the year first; the order is turned
    // here and nowhere else.
    date.setDate(month, day, year);
    date.setTime(10, 20, 30, 400);
    return date;
}

TEST(TqDbAssembly, TheArchiveRestoresTextsDatesUsersPositionAndOffsets) {
    TqDbAssembly source;
    giveThreeOffsets(source);
    source.setName(L"Ab");
    source.setDescription(L"Cd");
    source.setCreated(L"Ivan", dateOn(2026, 12, 15));
    source.setModified(L"Petr", dateOn(2027, 1, 2));
    const std::vector<BYTE> bytes = archivedAssembly(source);

    // Version, name, description, then the day before the month.
    std::vector<BYTE> head;
    appendInt32(head, 2);
    appendText(head, u"Ab");
    appendText(head, u"Cd");
    // Seven 16-bit numbers, low byte first: 2026 is 0x07EA and goes out as EA 07, and 400 is
    // 0x0190 and goes out as 90 01. Day 15 and month 12 cannot be mistaken for each other.
    for (short v : {2026, 15, 12, 10, 20, 30, 400})
        head.insert(head.end(), {BYTE(v & 0xFF), BYTE(v >> 8)});
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + head.size()), head);

    TqDbAssembly back;
    // Set before loading to show that the archive leaves the corridor style set of the receiving
    // assembly as it was.
    const ZcDbObjectId styleSet = assemblyMemberId(77);
    back.setCorridorStyleSet(styleSet);
    ASSERT_EQ(loadedAssembly(bytes, back), 1);
    EXPECT_EQ(back.name(), CString(L"Ab"));
    EXPECT_EQ(back.description(), CString(L"Cd"));
    EXPECT_TRUE(back.createdDateValue() == dateOn(2026, 12, 15));
    EXPECT_TRUE(back.modifiedDateValue() == dateOn(2027, 1, 2));
    EXPECT_EQ(back.createdName(), CString(L"Ivan"));
    EXPECT_EQ(back.modifiedName(), CString(L"Petr"));
    EXPECT_EQ(back.position(), ZcGePoint2d(100, 200));
    ASSERT_EQ(back.offsetsCount(), 3);
    EXPECT_EQ(back.offsetAt(1)->groupAt(0)->numSubassemblies(), 2);
    EXPECT_EQ(back.offsetAt(1)->ownerDbObject(), &back);
    EXPECT_EQ(back.corridorStyleSet(), styleSet);
    EXPECT_TRUE(back.styleId().isNull());

    // Version 3: refused with 0, nothing changed.
    std::vector<BYTE> newer;
    // The data stops after one text. That is enough, since the version is checked before the name
    // is stored.
    appendInt32(newer, 3);
    appendText(newer, u"X");
    EXPECT_EQ(loadedAssembly(newer, back), 0);
    EXPECT_EQ(back.name(), CString(L"Ab"));
}

// ---- In a drawing

struct ResidentAssemblies : LoadedCorridor {
    void SetUp() override {
        LoadedCorridor::SetUp();
        // Prepares the manager's tree in this database; it comes before the assemblies so that
        // their names can be entered and compared.
        tqcrObjectManager()->createDatabase(db());
    }
    ZcDbObjectId addNamed(const wchar_t* name) {
        // The assembly is named after it is in the drawing, because setName can look for clashes
        // just among its neighbours there. The temporary pointer closes at the end of its
        // statement, which lets nameOf open the object next.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbAssembly());
        ZcDbObjectPointer<TqDbAssembly>(id, ZcDb::kForWrite)->setName(name);
        return id;
    }
    CString nameOf(const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForRead);
        return assembly.openStatus() == Zcad::eOk ? assembly->name() : CString(L"?");
    }
};

TEST_F(ResidentAssemblies, ADrawingKeepsAssemblyNamesApart) {
    const ZcDbObjectId first = addNamed(L"Дорога");
    const ZcDbObjectId second = addNamed(L"Дорога");
    EXPECT_EQ(nameOf(second), CString(L"Дорога (1)"));
    addNamed(L"Дорога (2)");
    // Names are compared without regard to case, so the plain name, (1) and (2) count as taken and
    // the next free number is 3. The letters keep the case they were given.
    const ZcDbObjectId fourth = addNamed(L"дорога");
    EXPECT_EQ(nameOf(fourth), CString(L"дорога (3)"));
    {
        ZcDbObjectPointer<TqDbAssembly> open(fourth, ZcDb::kForRead);
        EXPECT_EQ(open->offsetAt(0)->name(), CString(L"дорога (3)"));
    }
    // Renaming keeps the tree's entry under the new name.
    {
        ZcDbObjectPointer<TqDbAssembly> open(first, ZcDb::kForWrite);
        open->setName(L"Шоссе");
    }
    EXPECT_EQ(tqcrObjectManager()->getAssembly(L"Шоссе", db()), first);
    ZcArray<ZcDbObjectId> ids;
    // Four assemblies were added and one renamed; a fifth entry would mean that the old name had
    // stayed in the tree.
    tqcrObjectManager()->getObjectArray(TqCr::kObjectAssembly, ids, db());
    EXPECT_EQ(ids.length(), 4);
    // Renamed to itself: unchanged.
    {
        // The assembly's own entry must not count as a clash, or the name would grow another
        // number.
        ZcDbObjectPointer<TqDbAssembly> open(second, ZcDb::kForWrite);
        open->setName(L"Дорога (1)");
    }
    EXPECT_EQ(nameOf(second), CString(L"Дорога (1)"));
}

}  // namespace
