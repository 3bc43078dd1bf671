/*
 * Checks the code style set of corridors: three separate tables of rows for points, links and
 * shapes, each with a default and a no-code entry outside its rows. The tests drive the set
 * through its typed calls and through those that take a kind, then look at codes, style ids,
 * visibility and owner links. When the set has an owner object, changes go through that owner's
 * open state, which the tests read back from the host's abort log. Cloning, copying and filing
 * share one pair of helpers, one filling a set and the other checking it. The last test needs a
 * drawing with a usable version and a built style tree before it asks for defaults.
 */
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using CodeKind = TqDbCorridorCodeStyleSet::Kind;

// Makes an id out of a plain number, with no object behind it. That is enough here, because these
// tests only store, copy and compare ids and never open them.
ZcDbObjectId codeSetId(int old) {
    ZcDbObjectId id;
    id.setFromOldId(old);
    return id;
}

struct CorridorCodeStyleSets : tqcrtest::LoadedCorridor {};

TEST_F(CorridorCodeStyleSets, ANewSetHasEmptyTablesAndTheFixedEntries) {
    TqDbCorridorCodeStyleSet set;
    for (CodeKind kind : {CodeKind::kPoints, CodeKind::kLinks, CodeKind::kShapes}) {
        EXPECT_EQ(set.count(kind), 0);
        EXPECT_EQ(set.codeDefault(kind)->code(), CString(L"<ПО УМОЛЧАНИЮ>"));
        EXPECT_EQ(set.codeNoCodes(kind)->code(), CString(L"<БЕЗ КОДА>"));
        for (TqRsCorridorCodeStyle* fixed : {set.codeDefault(kind), set.codeNoCodes(kind)}) {
            EXPECT_TRUE(fixed->visibility());
            EXPECT_TRUE(fixed->objectStyleId().isNull());
            EXPECT_TRUE(fixed->labelStyleId().isNull());
            EXPECT_EQ(fixed->ownerStyleSet(), &set);
        }
        // An index outside the table, above or below, gives null from at() and false from the
        // changing calls. The fixed entries can't be reached by index, so an empty table has no
        // row 0.
        EXPECT_EQ(set.at(kind, 0), nullptr);
        EXPECT_EQ(set.at(kind, -1), nullptr);
        EXPECT_FALSE(set.removeAt(kind, 0));
        EXPECT_FALSE(set.rename(kind, 0, L"x"));
    }
    // Each table has a default entry of its own, so styling the one for points leaves links alone.
    EXPECT_NE(set.pointCodeDefault(), set.linkCodeDefault());
}

// A taken code gets the first free number, and codes compare without case. With "x" in the table,
// "X" becomes "X (1)"; the next "X" finds both taken and becomes "X (2)".
TEST_F(CorridorCodeStyleSets, AppendsNumberFreeCodesWithoutRegardToCase) {
    TqDbCorridorCodeStyleSet set;
    set.pointsAppend(L"x");
    EXPECT_EQ(set.pointsAppend(L"X")->code(), CString(L"X (1)"));
    EXPECT_EQ(set.pointsAppend(L"X")->code(), CString(L"X (2)"));
    // pointsNext only answers which code would be free. It adds no row, as the count at the end
    // shows.
    EXPECT_EQ(set.pointsNext(L"y"), CString(L"y"));
    EXPECT_TRUE(set.pointRemove(L"X"));  // the row "x"
    EXPECT_TRUE(set.pointRemove(L"x (1)"));
    // Removal wants the whole code, so the remaining "X (2)" doesn't match "x". With "x" gone the
    // plain code is free again, and the next append gets "X" without a number.
    EXPECT_FALSE(set.pointRemove(L"x"));
    EXPECT_EQ(set.pointsAppend(L"X")->code(), CString(L"X"));
    // The fixed entries take no part in the test.
    EXPECT_EQ(set.pointsAppend(L"<БЕЗ КОДА>")->code(), CString(L"<БЕЗ КОДА>"));
    // The other tables are apart.
    EXPECT_EQ(set.linksAppend(L"X")->code(), CString(L"X"));
    // Three rows are left: "X (2)", the new "X" and the row named like the no-code entry. "x" and
    // "X (1)" were removed.
    EXPECT_EQ(set.pointsCount(), 3);
    EXPECT_EQ(set.linksCount(), 1);
    EXPECT_EQ(set.shapesCount(), 0);
}

// Appending copies the default entry's style ids into the new row, with no lasting tie. The
// default goes from 5 to 7 after the append, and the row must still hold 5.
TEST_F(CorridorCodeStyleSets, ARowTakesTheDefaultsStylesOfTheMoment) {
    TqDbCorridorCodeStyleSet set;
    set.shapeCodeDefault()->setObjectStyleId(codeSetId(5));
    set.shapeCodeDefault()->setLabelStyleId(codeSetId(6));
    TqRsCorridorCodeStyle* row = set.shapesAppend(L"Pave");
    set.shapeCodeDefault()->setObjectStyleId(codeSetId(7));
    EXPECT_EQ(row->objectStyleId(), codeSetId(5));
    EXPECT_EQ(row->labelStyleId(), codeSetId(6));
    EXPECT_TRUE(row->visibility());
    EXPECT_TRUE(row->description().IsEmpty());
    EXPECT_EQ(row->ownerStyleSet(), &set);
}

// A set inside another object is read and changed as that object is open:
// its checks are the owner's.
TEST_F(CorridorCodeStyleSets, AnEmbeddedSetChecksItsOwner) {
    // The record serves only as an owner that can be opened for reading or writing; its contents
    // play no part.
    const ZcDbObjectId ownerId = tqtest::addObject(db(), new ZcDbXrecord());
    TqDbCorridorCodeStyleSet set;
    // Appended while the set has no owner, so no check stands in the way. It gives the points
    // table a row for the loop over the entries below.
    set.pointsAppend(L"Before");
    // Runs one action on an emptied log and wants exactly one abort naming the status. An action
    // that skips the check fails here, and so does one that reports twice.
    const auto abortsWith = [](const wchar_t* status, const auto& touch) {
        zrx::clearAbortLog();
        touch();
        const auto& log = zrx::abortLog();
        return log.size() == 1 && log[0].find(status) != std::wstring::npos;
    };
    {
        ZcDbObjectPointer<ZcDbXrecord> owner(ownerId, ZcDb::kForRead);
        ASSERT_EQ(owner.openStatus(), Zcad::eOk);
        set.setOwnerDbObject(owner.object());
        EXPECT_EQ(set.ownerDbObject(), owner.object());
        // Reading is what the owner allows.
        zrx::clearAbortLog();
        EXPECT_TRUE(set.pointsContains(L"before"));
        EXPECT_EQ(set.pointCodeDefault()->code(), CString(L"<ПО УМОЛЧАНИЮ>"));
        EXPECT_TRUE(zrx::abortLog().empty());
        // Changing is not (the host's abort returns here; it ends the real
        // host's process).
        EXPECT_TRUE(abortsWith(L"eNotOpenForWrite", [&] { set.pointsAppend(L"X"); }));
        EXPECT_TRUE(abortsWith(L"eNotOpenForWrite", [&] { set.linksRemoveAll(); }));
        EXPECT_TRUE(
            abortsWith(L"eNotOpenForWrite", [&] { set.rename(CodeKind::kPoints, 0, L"Y"); }));
        // The six fixed entries, which the set itself owns, and a row
        // answer to the same owner.
        for (CodeKind kind : {CodeKind::kPoints, CodeKind::kLinks, CodeKind::kShapes}) {
            // at(kind, 0) is null for links and shapes, whose tables are empty, so the loop covers
            // three entries for points and two for each other kind.
            for (TqRsCorridorCodeStyle* entry :
                 {set.codeDefault(kind), set.codeNoCodes(kind), set.at(kind, 0)}) {
                if (!entry) continue;
                // Names the kind and code in a failure message; without it the nested loops would
                // report the same line for every entry.
                SCOPED_TRACE(::testing::Message()
                             << "kind " << kind << ", " << std::wstring(entry->code().GetString()));
                EXPECT_TRUE(abortsWith(L"eNotOpenForWrite", [&] { entry->setDescription(L"d"); }));
                EXPECT_TRUE(abortsWith(L"eNotOpenForWrite", [&] { entry->setVisibility(false); }));
                EXPECT_TRUE(abortsWith(L"eNotOpenForWrite",
                                       [&] { entry->setObjectStyleId(codeSetId(9)); }));
                EXPECT_TRUE(
                    abortsWith(L"eNotOpenForWrite", [&] { entry->setLabelStyleId(codeSetId(9)); }));
            }
        }
    }
    {
        // With the owner closed, not even reading a fixed entry is allowed.
        TqRsCorridorCodeStyle* fixed = set.linkCodeNoCodes();
        EXPECT_TRUE(abortsWith(L"eNotOpenForRead", [&] { (void)fixed->visibility(); }));
    }
    {
        ZcDbObjectPointer<ZcDbXrecord> owner(ownerId, ZcDb::kForWrite);
        ASSERT_EQ(owner.openStatus(), Zcad::eOk);
        set.setOwnerDbObject(owner.object());
        // The starting point for the check below: opening for write alone doesn't mark the record
        // as modified, so the later true comes from the changed description.
        EXPECT_FALSE(owner->isModified());
        zrx::clearAbortLog();
        // A change of a fixed entry is the owner's too.
        set.shapeCodeNoCodes()->setDescription(L"Без кода");
        EXPECT_TRUE(zrx::abortLog().empty());
        EXPECT_TRUE(owner->isModified());
        EXPECT_EQ(set.shapeCodeNoCodes()->description(), CString(L"Без кода"));
        ASSERT_NE(set.pointsAppend(L"X"), nullptr);
        EXPECT_TRUE(zrx::abortLog().empty());
        // The change is the owner's.
        EXPECT_TRUE(owner->isModified());
    }
    // On its own again, the set is its own judge.
    set.setOwnerDbObject(nullptr);
    // Given null, the set names itself as the object to check, and the closed record no longer
    // matters to it.
    EXPECT_EQ(set.ownerDbObject(), &set);
    zrx::clearAbortLog();
    EXPECT_TRUE(set.pointRemove(L"X"));
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(CorridorCodeStyleSets, RenamesAndLookups) {
    TqDbCorridorCodeStyleSet set;
    set.pointsAppend(L"Помеченная точка");
    set.pointsAppend(L"ETW");
    // The cases run in order on the same table, so each starts from the code the last one left in
    // row 1. A rename to the row's present code is refused, and so is one that matches row 0 in
    // another case. "etw" for "ETW" passes, because the only match without case is the row itself.
    // Index 5 is out of range and has no row to look at afterwards.
    const struct {
        int index;
        const wchar_t* code;
        bool answer;
        const wchar_t* after;
    } rows[] = {
        {1, L"ETW", false, L"ETW"}, {1, L"помеченная точка", false, L"ETW"},
        {1, L"etw", true, L"etw"},  {1, L"EOP", true, L"EOP"},
        {5, L"Z", false, nullptr},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(set.pointsRename(row.index, row.code), row.answer) << row.code;
        if (row.after) EXPECT_EQ(set.pointAt(row.index)->code(), CString(row.after)) << row.code;
    }
    EXPECT_EQ(set.pointAt(L"помеченная точка"), set.pointAt(0));
    EXPECT_TRUE(set.pointsContains(L"eop"));
    EXPECT_EQ(set.pointAt(L"нет"), nullptr);
    EXPECT_TRUE(set.pointRemoveAt(0));
    // Rows close up after a removal: "EOP" moves from index 1 to 0.
    EXPECT_EQ(set.pointAt(0)->code(), CString(L"EOP"));
    set.pointsRemoveAll();
    EXPECT_EQ(set.pointsCount(), 0);
}

// Gives the set content that differs from a new one in fixed entries as well as rows, and leaves
// the points table empty so that this case is carried along too. Change it together with
// expectFilledCodeSet.
void fillCodeSet(TqDbCorridorCodeStyleSet& set) {
    set.pointCodeNoCodes()->setObjectStyleId(codeSetId(11));
    set.pointCodeDefault()->setVisibility(false);
    TqRsCorridorCodeStyle* row = set.linksAppend(L"Top");
    row->setDescription(L"Верх");
    row->setLabelStyleId(codeSetId(12));
    row->setVisibility(false);
    set.shapesAppend(L"Pave")->setObjectStyleId(codeSetId(13));
    set.shapesAppend(L"Base");
}

// The ids 11, 12 and 13 differ, so a style landing in the wrong field or table is noticed. A
// failed ASSERT leaves only this helper, not the calling test; it is there to keep the row lookups
// after it from using null.
void expectFilledCodeSet(const TqDbCorridorCodeStyleSet& set) {
    EXPECT_EQ(set.pointCodeNoCodes()->objectStyleId(), codeSetId(11));
    EXPECT_FALSE(set.pointCodeDefault()->visibility());
    ASSERT_EQ(set.linksCount(), 1);
    EXPECT_EQ(set.linkAt(0)->code(), CString(L"Top"));
    EXPECT_EQ(set.linkAt(0)->description(), CString(L"Верх"));
    EXPECT_EQ(set.linkAt(0)->labelStyleId(), codeSetId(12));
    EXPECT_FALSE(set.linkAt(0)->visibility());
    ASSERT_EQ(set.shapesCount(), 2);
    EXPECT_EQ(set.shapeAt(L"pave")->objectStyleId(), codeSetId(13));
    EXPECT_EQ(set.shapeAt(1)->code(), CString(L"Base"));
    EXPECT_EQ(set.pointsCount(), 0);
}

TEST_F(CorridorCodeStyleSets, CopiesAndFilingKeepEveryRow) {
    TqDbCorridorCodeStyleSet set;
    fillCodeSet(set);
    std::unique_ptr<TqDbCorridorCodeStyleSet> clone(TqDbCorridorCodeStyleSet::cast(set.clone()));
    ASSERT_NE(clone, nullptr);
    expectFilledCodeSet(*clone);
    // The clone has rows of its own, and they must name the clone as their set, or their checks
    // would go to the source.
    EXPECT_NE(clone->linkAt(0), set.linkAt(0));
    EXPECT_EQ(clone->linkAt(0)->ownerStyleSet(), clone.get());

    TqDbCorridorCodeStyleSet copied;
    TqDbCorridorLinkStyle link;
    // Null and an object of another class are refused with different statuses, while copying a set
    // onto itself succeeds.
    EXPECT_EQ(copied.copyFrom(nullptr), Zcad::eNullObjectPointer);
    EXPECT_EQ(static_cast<int>(copied.copyFrom(&link)), 46);
    EXPECT_EQ(copied.copyFrom(&copied), Zcad::eOk);
    EXPECT_EQ(copied.copyFrom(&set), Zcad::eOk);
    expectFilledCodeSet(copied);

    ZcDbDwgFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbCorridorCodeStyleSet read;
    // Filing in replaces the rows instead of adding to them: this one must be gone, since the
    // helper expects no points.
    read.pointsAppend(L"старое");
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectFilledCodeSet(read);
    EXPECT_EQ(read.shapeAt(0)->ownerStyleSet(), &read);
}

TEST_F(CorridorCodeStyleSets, OtherVersionsAndDamage) {
    TqDbCorridorCodeStyleSet base;
    // Version 0 reads without error and leaves the table empty. Version 2 is refused with status
    // 301, and the row "A" stays.
    const struct {
        std::uint32_t version;
        int status;
        int rowsAfter;
    } rows[] = {{0, 0, 0}, {2, 301, 1}};
    for (const auto& row : rows) {
        ZcDbDwgFiler filer;
        // The qualified call writes only the base class's part, so the test can put a version
        // number of its own choice after it.
        base.TqDbLabelSet::dwgOutFields(&filer);
        filer.writeUInt32(row.version);
        filer.rewind();
        TqDbCorridorCodeStyleSet read;
        read.pointsAppend(L"A");
        read.pointCodeNoCodes()->setObjectStyleId(codeSetId(3));
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), row.status) << row.version;
        EXPECT_EQ(read.pointsCount(), row.rowsAfter) << row.version;
        // The fixed entries stay as they were.
        EXPECT_EQ(read.pointCodeNoCodes()->objectStyleId(), codeSetId(3));
    }
    // A record cut inside the rows leaves the set as it was.
    TqDbCorridorCodeStyleSet set;
    fillCodeSet(set);
    ZcDbDwgFiler whole;
    ASSERT_EQ(set.dwgOutFields(&whole), Zcad::eOk);
    whole.rewind();
    // Filled by a good read first, so that the failed read has something to lose. Rows must
    // therefore not be replaced until the whole record has been read.
    TqDbCorridorCodeStyleSet partial;
    ASSERT_EQ(partial.dwgInFields(&whole), Zcad::eOk);
    ZcDbDwgFiler cut;
    base.TqDbLabelSet::dwgOutFields(&cut);
    cut.writeUInt32(1);
    // After the version there is just this one number; the reader then runs out of data and must
    // return an error.
    cut.writeUInt32(1);
    cut.rewind();
    EXPECT_NE(partial.dwgInFields(&cut), Zcad::eOk);
    expectFilledCodeSet(partial);
}

TEST_F(CorridorCodeStyleSets, CreateDefaultTakesTheStandardAndNamedStyles) {
    // Set before the style tree is built; the end of this test shows that createDefault adds
    // nothing once the version is unusable.
    tqtest::setDrawingVersion(db(), 43);
    ASSERT_EQ(tqcrStyleManager()->createDatabase(db()), 1);
    TqCrStyleManager* manager = tqcrStyleManager();
    TqDbCorridorCodeStyleSet set;
    set.createDefault();
    // Indexed by kind below, so the order must follow the enumerators: points, links, shapes.
    const ZcDbObjectId standards[] = {manager->styleStandard(TqCr::kStyleObjectPoint, db()),
                                      manager->styleStandard(TqCr::kStyleObjectLink, db()),
                                      manager->styleStandard(TqCr::kStyleObjectShape, db())};
    for (CodeKind kind : {CodeKind::kPoints, CodeKind::kLinks, CodeKind::kShapes}) {
        EXPECT_FALSE(standards[kind].isNull());
        EXPECT_EQ(set.codeDefault(kind)->objectStyleId(), standards[kind]);
        EXPECT_EQ(set.codeNoCodes(kind)->objectStyleId(), standards[kind]);
    }
    // Looks up a style by name under the root node of its type. The node is closed again on return
    // and only the id is handed back.
    auto entry = [&](TqCr::StyleType type, const wchar_t* name) {
        ZcDbObjectPointer<TqDbTreeNode> node(manager->styleRoot(type, db()), ZcDb::kForRead);
        return node->at(CString(name));
    };
    ASSERT_EQ(set.pointsCount(), 1);
    EXPECT_EQ(set.pointAt(0)->code(), CString(L"Помеченная точка"));
    EXPECT_EQ(set.pointAt(0)->objectStyleId(), entry(TqCr::kStyleObjectPoint, L"Помеченная точка"));
    const wchar_t* links[] = {L"Компоновка", L"Компоновка - да", L"Компоновка - нет"};
    ASSERT_EQ(set.linksCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.linkAt(i)->code(), CString(links[i]));
        EXPECT_EQ(set.linkAt(i)->objectStyleId(), entry(TqCr::kStyleObjectLink, links[i]));
    }
    EXPECT_EQ(set.shapesCount(), 0);
    // The tree's own standard set was filled the same way.
    ZcDbObjectPointer<TqDbCorridorCodeStyleSet> standard(
        manager->styleStandard(TqCr::kStyleCodeStyleSet, db()), ZcDb::kForRead);
    ASSERT_EQ(standard.openStatus(), Zcad::eOk);
    EXPECT_EQ(standard->linksCount(), 3);
    EXPECT_EQ(standard->typeString(), CString(L"Базовый стиль"));
    standard.close();
    // Again: numbered variants, the tables are not cleared.
    set.createDefault();
    // Row 0 still holds the plain name from the first call, so the second call's row gets the
    // first free number.
    EXPECT_EQ(set.pointAt(1)->code(), CString(L"Помеченная точка (1)"));
    // A drawing that is not usable gets nothing.
    tqtest::setDrawingVersion(db(), -1);
    TqDbCorridorCodeStyleSet other;
    other.createDefault();
    EXPECT_EQ(other.pointsCount(), 0);
    EXPECT_TRUE(other.pointCodeDefault()->objectStyleId().isNull());
}

}  // namespace
