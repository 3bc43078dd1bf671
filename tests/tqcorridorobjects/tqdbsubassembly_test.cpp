/*
 * Checks how a subassembly entity is filed to drawings and archives, how it merges its
 * calculator's parameters with its own stored values, and how it chooses names and copies itself.
 * The fixture tests need a drawing and a registered "Lane" calculator, because fallback names and
 * parameter lists come from that calculator; the plain tests at the end do without the fixture.
 * Several inputs are built field by field or made by patching written bytes, so field order is
 * pinned separately from the round trips. Refused versions are tested by looking for values that
 * must stay as they were.
 */
#include "tqcorridorobjects/tqdbsubassembly.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "afx/carchive.h"
#include "afx/cmemfile.h"
#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::appendInt32;
using tqcrtest::appendText;
using tqcrtest::LoadedCorridor;
using tqcrtest::PlainCalculator;

// A lane calculator: the input parameters "width" and "Slope", the grip
// parameter "Grip", shown as "Полоса".
class LaneCalculator : public PlainCalculator {
public:
    LaneCalculator() : PlainCalculator(L"Lane") { setName(L"Полоса"); }
    // Appends without emptying the array. The order, width before Slope, is what the parameter
    // test relies on when it reads params[0] and params[1].
    void GetInputParameters(ZcArray<TqCrParam>& params, bool /*flag*/) const override {
        for (const wchar_t* key : {L"width", L"Slope"}) {
            TqCrParam param(TqCr::kParamDouble);
            param.setKey(key);
            param.setValueDouble(1.0);
            params.append(param);
        }
    }
    // The default of 0.5 differs from the 2.0 stored later, so a test can tell a stored value from
    // the calculator's own.
    void GetGripPontsParameters(ZcArray<TqCrParam>& params) const override {
        TqCrParam param(TqCr::kParamDouble);
        param.setKey(L"Grip");
        param.setValueDouble(0.5);
        params.append(param);
    }
};

TqRsParamValue doubleValue(const wchar_t* key, double value) {
    TqRsParamValue stored;
    stored.setKey(key);
    stored.setValueDouble(value);
    return stored;
}

// The subassembly's record of the version given, field by field.
void fileSubassembly(ZcDbDwgFiler& filer, std::uint32_t version, const wchar_t* name,
                     const wchar_t* library) {
    TqDbSubassembly base;
    // The qualified call bypasses the override, so only the base class's fields go ahead of the
    // version word.
    base.TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeString(L"Lane");
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writePoint2d(ZcGePoint2d(1, 2));
    // Read back as assemblyOffsetNumber 3 and, after a null id, pointNumber 4. The values differ
    // so that swapping the two would fail the test.
    filer.writeInt32(3);
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.writeInt32(4);
    filer.writePoint2d(ZcGePoint2d(0.5, -0.25));
    filer.writeString(name);
    // A null pointer leaves the field out altogether, as the rows for versions 0 and 1 need; an
    // empty string would still be written.
    if (library) filer.writeString(library);
    TqRsAppliedSubassembly().dwgOutFields(&filer);
    filer.rewind();
}

struct Subassemblies : LoadedCorridor {
    void SetUp() override {
        // The base set-up goes first because the next line uses db().
        LoadedCorridor::SetUp();
        tqcrObjectManager()->createDatabase(db());
        tqcrRegisterSubassemblyBaseClass(new LaneCalculator());
    }
};

TEST_F(Subassemblies, DwgVersionsNamesAndLibraryNames) {
    struct Row {
        std::uint32_t version;
        const wchar_t* name;
        const wchar_t* library;
        const wchar_t* nameAfter;
        const wchar_t* libraryAfter;
    };
    // Without a library field the library name falls back on the record's name, as in the first
    // row. When the name is empty as well, both become the calculator's display name, as in the
    // last row.
    const Row rows[] = {
        {1, L"Правая", nullptr, L"Правая", L"Правая"},
        {5, L"Правая", L"Библиотека", L"Правая", L"Библиотека"},
        // No name: the registered calculator's display name.
        {5, L"", L"Библиотека", L"Полоса", L"Библиотека"},
        {0, L"", nullptr, L"Полоса", L"Полоса"},
    };
    for (const Row& row : rows) {
        ZcDbDwgFiler filer;
        fileSubassembly(filer, row.version, row.name, row.library);
        TqDbSubassembly read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk) << row.version;
        // Reaching the end shows that the reader took exactly the fields of this version, with no
        // library string left over or wrongly expected.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(read.name(), CString(row.nameAfter)) << row.version;
        EXPECT_EQ(read.libraryItemName(), CString(row.libraryAfter)) << row.version;
        EXPECT_EQ(read.subassemblyBaseClassName(), CString(L"Lane"));
        EXPECT_EQ(read.position(), ZcGePoint2d(1, 2));
        EXPECT_EQ(read.basePointLink().assemblyOffsetNumber, 3);
        EXPECT_EQ(read.basePointLink().pointNumber, 4);
        EXPECT_EQ(read.basePointLink().shift, ZcGeVector2d(0.5, -0.25));
        // The applied record must point back at the entity that was read into.
        EXPECT_EQ(read.appliedSubassembly()->ownerDbObject(), &read);
    }
    // Version 6: refused, nothing read.
    ZcDbDwgFiler newer;
    fileSubassembly(newer, 6, L"X", L"Y");
    TqDbSubassembly kept;
    // Values set before the read, so that a refused version which still overwrote something would
    // show.
    kept.setPosition(ZcGePoint2d(9, 9));
    kept.setLibraryItemName(L"Было");
    EXPECT_EQ(kept.dwgInFields(&newer), Zcad::eMakeMeProxy);
    // The status number itself is pinned, so renumbering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(kept.position(), ZcGePoint2d(9, 9));
    EXPECT_EQ(kept.libraryItemName(), CString(L"Было"));
    // The class name is the first field after the version word, so an empty one shows that reading
    // stopped there.
    EXPECT_TRUE(kept.subassemblyBaseClassName().IsEmpty());

    // The whole record round trips.
    TqDbSubassembly source;
    source.setSubassemblyBaseClassName(L"Lane");
    source.setName(L"Левая");
    source.setPosition(ZcGePoint2d(7, 8));
    TqDbSubassembly::BasePointLink link;
    link.pointNumber = 2;
    link.assemblyOffsetNumber = 1;
    link.shift.set(0.1, 0.2);
    source.setBasePointLink(link);
    source.setInputParamValue(doubleValue(L"width", 3.75));
    ZcDbDwgFiler whole;
    ASSERT_EQ(source.dwgOutFields(&whole), Zcad::eOk);
    whole.rewind();
    TqDbSubassembly back;
    ASSERT_EQ(back.dwgInFields(&whole), Zcad::eOk);
    EXPECT_EQ(back.name(), CString(L"Левая"));
    // The source sets no library name. The calculator's display name stands in for it, not the
    // entity's own name as in a version 1 record.
    EXPECT_EQ(back.libraryItemName(), CString(L"Полоса"));
    EXPECT_EQ(back.basePointLink().shift, ZcGeVector2d(0.1, 0.2));
    ASSERT_NE(back.appliedSubassembly()->changedParamByKey(L"width"), nullptr);
    EXPECT_EQ(back.appliedSubassembly()->changedParamByKey(L"width")->valueDouble(), 3.75);
}

TEST_F(Subassemblies, ParametersComeFromTheCalculatorWithTheStoredValues) {
    TqDbSubassembly sub;
    ZcArray<TqCrParam> params;
    TqCrParam param;
    // Without a calculator: nothing.
    sub.setSubassemblyBaseClassName(L"Unknown");
    // With no calculator registered under the class name, the class name itself serves as the
    // library name.
    EXPECT_EQ(sub.libraryItemName(), CString(L"Unknown"));
    sub.getInputParams(params, false);
    EXPECT_TRUE(params.isEmpty());
    EXPECT_FALSE(sub.isParamExist(L"width"));
    EXPECT_FALSE(sub.getInputParamByKey(L"width", param));

    sub.setSubassemblyBaseClassName(L"Lane");
    EXPECT_EQ(sub.libraryItemName(), CString(L"Полоса"));
    // The two look-ups treat spelling differently: isParamExist ignores case, while
    // getInputParamByKey answers false for the same "WIDTH".
    EXPECT_TRUE(sub.isParamExist(L"WIDTH"));
    EXPECT_FALSE(sub.getInputParamByKey(L"WIDTH", param));
    EXPECT_FALSE(sub.isParamExist(L"Height"));

    sub.setInputParamValue(doubleValue(L"width", 3.5));
    // This overload is handed the heap object itself, and the test neither deletes it nor uses it
    // again.
    auto* owned = new TqRsParamValue(doubleValue(L"Slope", -0.02));
    sub.setInputParamValue(owned, 0);
    sub.setGripPointsParamValue(doubleValue(L"Grip", 2.0));
    ASSERT_TRUE(sub.getInputParamByKey(L"width", param));
    EXPECT_EQ(param.valueDouble(), 3.5);
    sub.getInputParams(params, true);
    // The list keeps the calculator's order, with the stored 3.5 and -0.02 in place of its 1.0
    // defaults.
    ASSERT_EQ(params.length(), 2);
    EXPECT_EQ(params[0].valueDouble(), 3.5);
    EXPECT_EQ(params[1].valueDouble(), -0.02);
    sub.getParamsGripPoints(params);
    // The array still held two input parameters, so a length of 1 shows that the call replaces the
    // contents instead of adding to them.
    ASSERT_EQ(params.length(), 1);
    EXPECT_EQ(params[0].valueDouble(), 2.0);
    sub.getOutputParams(params);
    EXPECT_TRUE(params.isEmpty());
}

TEST_F(Subassemblies, NamesAreMadeUniqueWithinTheAssembly) {
    const ZcDbObjectId assemblyId = tqtest::addToModelSpace(db(), new TqDbAssembly());
    auto addSub = [&](const wchar_t* name) {
        auto* sub = new TqDbSubassembly();
        // The assembly id is set before the name, because setName looks for clashes in the
        // assembly known at that moment. Neither entity is in a group yet, so both names stay as
        // given.
        sub->setIdAssembly(assemblyId);
        sub->setName(name);
        return tqtest::addToModelSpace(db(), sub);
    };
    const ZcDbObjectId first = addSub(L"Полоса");
    const ZcDbObjectId second = addSub(L"Другая");
    {
        // The block closes the assembly before the renames below; setName has to open it and
        // leaves the name alone when it can't.
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
        auto* group = new TqRsAssemblyGroup();
        group->addSubassemblyId(first);
        group->addSubassemblyId(second);
        assembly->offsetAt(0)->addGroup(group);
    }
    auto nameOf = [](const ZcDbObjectId& id) {
        // The temporary pointer closes the entity at the end of the statement, so any write-open
        // pointer must have gone out of scope before this is called.
        return ZcDbObjectPointer<TqDbSubassembly>(id, ZcDb::kForRead)->name();
    };
    {
        ZcDbObjectPointer<TqDbSubassembly> open(second, ZcDb::kForWrite);
        open->setName(L"Полоса");
    }
    // The first subassembly already holds the plain name, so the second gets the suffix "(1)".
    EXPECT_EQ(nameOf(second), CString(L"Полоса (1)"));
    {
        // The assembly does not open (held for write): unchanged.
        ZcDbObjectPointer<TqDbAssembly> held(assemblyId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbSubassembly> open(second, ZcDb::kForWrite);
        // This name is free, yet it is not taken, because uniqueness can't be checked while the
        // assembly is held.
        open->setName(L"Третья");
    }
    EXPECT_EQ(nameOf(second), CString(L"Полоса (1)"));
    // Another assembly's names do not count.
    const ZcDbObjectId other = tqtest::addToModelSpace(db(), new TqDbAssembly());
    const ZcDbObjectId third = addSub(L"x");
    {
        ZcDbObjectPointer<TqDbSubassembly> open(third, ZcDb::kForWrite);
        // The move has to come before the rename: in the first assembly "Полоса" is taken and
        // would get a suffix.
        open->setIdAssembly(other);
        open->setName(L"Полоса");
    }
    EXPECT_EQ(nameOf(third), CString(L"Полоса"));
}

std::vector<BYTE> archivedSubassembly(TqDbSubassembly& sub) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns one.
        EXPECT_EQ(sub.serialize(ar), 1);
        // Closing flushes the archive's buffer into the file; bytes fetched earlier could be
        // incomplete.
        ar.Close();
    }
    return file.GetBytes();
}

int loadedSubassembly(const std::vector<BYTE>& bytes, TqDbSubassembly& sub) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return sub.serialize(ar);
}

void appendDouble(std::vector<BYTE>& bytes, double value) {
    BYTE raw[8];
    std::memcpy(raw, &value, 8);
    bytes.insert(bytes.end(), raw, raw + 8);
}

// Low byte first: 2026 is 0x07EA and goes out as EA 07.
void appendShort(std::vector<BYTE>& bytes, short value) {
    bytes.insert(bytes.end(), {BYTE(value & 0xFF), BYTE((value >> 8) & 0xFF)});
}

TEST(TqDbSubassembly, TheArchiveHasTheMonthBeforeTheDayAndRefusesNewerVersions) {
    TqDbSubassembly source;
    source.setSubassemblyBaseClassName(L"Lane");
    source.setName(L"Ab");
    source.setDescription(L"Cd");
    source.setLibraryItemName(L"Lib");
    source.setPosition(ZcGePoint2d(1.5, 2.5));
    TqDbSubassembly::BasePointLink link;
    link.assemblyOffsetNumber = 2;
    link.pointNumber = 7;
    link.shift.set(0.25, -0.5);
    source.setBasePointLink(link);
    ZcDbDate created;
    // The arguments are month, day, year. A day of 15 can't pass for a month, so a swapped order
    // would be noticed.
    created.setDate(12, 15, 2026);
    created.setTime(9, 8, 7, 6);
    source.setCreated(L"Ivan", created);
    source.setModified(L"Petr", created);
    const std::vector<BYTE> bytes = archivedSubassembly(source);

    // The expected start of the archive, up to the creation time. The fields after it are checked
    // only by loading them back.
    std::vector<BYTE> head;
    appendInt32(head, 5);
    appendText(head, u"Lane");
    appendDouble(head, 1.5);
    appendDouble(head, 2.5);
    appendInt32(head, 2);
    appendInt32(head, 0);  // no base subassembly
    appendInt32(head, 7);
    appendDouble(head, 0.25);
    appendDouble(head, -0.5);
    for (short v : {2026, 12, 15, 9, 8, 7, 6}) appendShort(head, v);
    // Guards the next line, where a shorter archive would put the iterator past its end.
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + head.size()), head);

    TqDbSubassembly back;
    ASSERT_EQ(loadedSubassembly(bytes, back), 1);
    EXPECT_EQ(back.subassemblyBaseClassName(), CString(L"Lane"));
    EXPECT_EQ(back.name(), CString(L"Ab"));
    EXPECT_EQ(back.description(), CString(L"Cd"));
    EXPECT_EQ(back.libraryItemName(), CString(L"Lib"));
    EXPECT_EQ(back.position(), ZcGePoint2d(1.5, 2.5));
    EXPECT_EQ(back.basePointLink().pointNumber, 7);
    EXPECT_EQ(back.basePointLink().shift, ZcGeVector2d(0.25, -0.5));
    EXPECT_TRUE(back.createdDateValue() == created);
    EXPECT_EQ(back.modifiedName(), CString(L"Petr"));

    // Version 4 carries one more integer after the class name.
    std::vector<BYTE> older(bytes);
    // The version is stored low byte first, so changing byte 0 turns 5 into 4.
    older[0] = 4;
    // Four bytes of version, four of text length and two for each letter of "Lane" make 16, the
    // place where the position starts.
    const std::size_t afterName = 4 + 4 + 2 * 4;
    std::vector<BYTE> slot;
    appendInt32(slot, 12345);
    older.insert(older.begin() + afterName, slot.begin(), slot.end());
    TqDbSubassembly fromOlder;
    ASSERT_EQ(loadedSubassembly(older, fromOlder), 1);
    // If the extra integer weren't skipped, the position would be read four bytes too early and
    // come out wrong.
    EXPECT_EQ(fromOlder.position(), ZcGePoint2d(1.5, 2.5));
    EXPECT_EQ(fromOlder.libraryItemName(), CString(L"Lib"));

    // Version 6: 0, nothing read.
    std::vector<BYTE> newer(bytes);
    newer[0] = 6;
    TqDbSubassembly refused;
    EXPECT_EQ(loadedSubassembly(newer, refused), 0);
    EXPECT_TRUE(refused.subassemblyBaseClassName().IsEmpty());
}

TEST(TqDbSubassembly, ACopyOwnsItsAppliedSubassembly) {
    TqDbSubassembly source;
    source.setName(L"Ab");
    // Both flags are set on the source to show that the copy keeps the grip flag but starts with
    // the recalculation flag cleared.
    source.setGripPointModified(true);
    source.setNeedsRecalculation(true);
    source.setInputParamValue(doubleValue(L"width", 2.0));
    TqDbSubassembly copy(source);
    EXPECT_EQ(copy.name(), CString(L"Ab"));
    EXPECT_TRUE(copy.isGripPointModified());
    EXPECT_FALSE(copy.needsRecalculation());
    // Each entity has its own record, so changing or destroying one leaves the other's intact.
    EXPECT_NE(copy.appliedSubassembly(), source.appliedSubassembly());
    EXPECT_EQ(copy.appliedSubassembly()->ownerDbObject(), &copy);
    ASSERT_NE(copy.appliedSubassembly()->changedParamByKey(L"width"), nullptr);
    // The copy is deep: the stored values are separate objects too, not only the record that holds
    // them.
    EXPECT_NE(copy.appliedSubassembly()->changedParamByKey(L"width"),
              source.appliedSubassembly()->changedParamByKey(L"width"));
    CLSID id{};
    ASSERT_EQ(copy.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xE93B9F28u);
}

}  // namespace
