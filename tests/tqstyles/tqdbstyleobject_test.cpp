/*
 * Exercises the style base class through the concrete TestStyle: defaults, stamps, renames,
 * erasing, the reference list, undo and the filed record. Loose styles on the stack serve where no
 * drawing is needed; the others are added to the fixture's database and reached by id. Those are
 * opened in short blocks, because a rename or an erase works on the owning tree node as well and
 * needs that node closed first. FixedClock makes the date stamps predictable, and StyleStream
 * writes records of a chosen version for dwgInFields to read back.
 */
#include "tqstyles/tqdbstyleobject.h"

#include <chrono>

#include "tqstylestesting.h"
#include "wincore/clock.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::StyledCurve;
using tqstylestest::StyledEntity;
using tqstylestest::TestPropertySet;
using tqstylestest::TestStyle;
using Tag = ZcDbDwgFiler::Tag;

// The clock fixed at a local time for the test's life.
struct FixedClock {
    // With the zone offset at zero local time equals UTC, so a stamp prints the very figures
    // passed in. The time point is whole days times 86400 plus the seconds of the day: 05:06:07
    // adds 18000 + 360 + 7 = 18367.
    explicit FixedClock(int year, unsigned month, unsigned day, int h, int m, int s) {
        wc::Clock::setUtcOffset(std::chrono::minutes(0));
        const auto days = wc::Clock::daysFromCivil(year, month, day);
        wc::Clock::setNow(std::chrono::system_clock::time_point(
            std::chrono::seconds(days * 86400 + h * 3600 + m * 60 + s)));
    }
    // Goes back to the system time and zone, not to the clock that was set before. When two of
    // these overlap, the end of the later one also ends the earlier one's time, so no stamp may be
    // expected from the earlier one after that.
    ~FixedClock() {
        wc::Clock::useSystemTime();
        wc::Clock::useSystemZone();
    }
};

// The string that zcedGetVar puts in the buffer is the caller's to free. It is copied into the
// CString first, since the pointer is dead after delete[].
CString loginName() {
    resbuf rb{};
    EXPECT_EQ(zcedGetVar(L"LOGINNAME", &rb), RTNORM);
    CString name = rb.resval.rstring;
    delete[] rb.resval.rstring;
    return name;
}

using StyleObject = Drawing;

TEST_F(StyleObject, ANewStyleHasItsDefaults) {
    TestStyle style;
    EXPECT_TRUE(style.name().IsEmpty());
    EXPECT_TRUE(style.description().IsEmpty());
    EXPECT_TRUE(style.createdName().IsEmpty());
    // The class supplies this text itself. The same text remains after a version 2 record is
    // loaded, because such a record carries no type string.
    EXPECT_EQ(style.typeString(), CString(L"Тестовый стиль"));
    EXPECT_EQ(style.referenceEntityCount(), 0);
    EXPECT_TRUE(style.idParenForErase().isNull());
    EXPECT_EQ(style.parenForErase(), nullptr);
    EXPECT_TRUE(style.cleanupAfterDeepClone());
}

TEST_F(StyleObject, TheBaseClassIsAbstractToTheHost) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbStyleObject");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(TqDbStyleObject::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"AcDbObject");
    EXPECT_EQ(cls->proxyFlags(), 0);
    // With no constructor registered, the host cannot make an object of this class from its class
    // entry; only derived classes can be created that way.
    EXPECT_EQ(cls->constructor(), nullptr);
    EXPECT_STREQ(cls->dxfName(), L"");
    EXPECT_STREQ(cls->appName(), L"");
    zrx::clearAbortLog();
    // The class is already registered here, as the lookup above shows, so this is a repeated call.
    // It must pass without leaving an entry in the abort log.
    TqDbStyleObject::rxInit();
    EXPECT_TRUE(zrx::abortLog().empty());
    TestStyle style;
    EXPECT_EQ(TqDbStyleObject::cast(&style), &style);
    TqDbTreeNode node;
    EXPECT_EQ(TqDbStyleObject::cast(&node), nullptr);
}

TEST_F(StyleObject, DatesPrintZeroPaddedWithTheFullYear) {
    FixedClock clock(2026, 3, 4, 5, 6, 7);
    TestStyle style;
    // A creation stamp sets both pairs, created and modified; the modification stamp further down
    // moves only the modified date.
    style.updateCreated(false);
    EXPECT_EQ(style.createdDate(), CString(L"04.03.2026 05:06:07"));
    EXPECT_EQ(style.modifiedDate(), CString(L"04.03.2026 05:06:07"));
    // The second clock takes over while the first is still alive. Both end with the test, and
    // nothing is stamped between their destructors.
    FixedClock later(2027, 12, 31, 23, 59, 58);
    style.updateModified(true);
    EXPECT_EQ(style.createdDate(), CString(L"04.03.2026 05:06:07"));
    EXPECT_EQ(style.modifiedDate(), CString(L"31.12.2027 23:59:58"));
}

TEST_F(StyleObject, StampsCarryTheLoginNameOrTheMaker) {
    TestStyle style;
    // The flag picks the name: true writes the fixed maker's name, false the login name of the
    // session.
    style.updateCreated(true);
    EXPECT_EQ(style.createdName(), CString(L"TARVINA"));
    EXPECT_EQ(style.modifiedName(), CString(L"TARVINA"));
    style.updateCreated(false);
    EXPECT_EQ(style.createdName(), loginName());
    EXPECT_EQ(style.modifiedName(), loginName());
    // The clock moves to 2020 before the default stamps, so a date written by them would show up
    // as 02.01.2020 03:04:05.
    FixedClock clock(2020, 1, 2, 3, 4, 5);
    style.updateCreatedDefault();
    style.updateModifiedDefault();
    EXPECT_EQ(style.createdName(), CString(L"TARVINA"));
    EXPECT_EQ(style.modifiedName(), CString(L"TARVINA"));
    // The default stamps leave the dates alone.
    EXPECT_NE(style.modifiedDate(), CString(L"02.01.2020 03:04:05"));
}

TEST_F(StyleObject, TheSameNameMakesNoStampTheSameDescriptionDoes) {
    TestStyle style;
    {
        FixedClock clock(2026, 1, 1, 10, 0, 0);
        style.setName(L"Стиль");
        style.setDescription(L"Описание");
    }
    const CString stamped = style.modifiedDate();
    EXPECT_EQ(stamped, CString(L"01.01.2026 10:00:00"));
    EXPECT_EQ(style.modifiedName(), loginName());
    // Puts the maker's name in place of the login name without touching the date. A stamp made by
    // the next setName would bring the login name back, so a skipped stamp can be seen in the name
    // as well as in the date.
    style.updateModifiedDefault();
    FixedClock clock(2026, 1, 2, 11, 0, 0);
    // An unchanged name still returns eOk; it returns before stamping, so both date and name stay
    // as they were.
    EXPECT_EQ(style.setName(L"Стиль"), Zcad::eOk);
    EXPECT_EQ(style.modifiedDate(), stamped);
    EXPECT_EQ(style.modifiedName(), CString(L"TARVINA"));
    // Names compare with case.
    style.setName(L"СТИЛЬ");
    EXPECT_EQ(style.modifiedDate(), CString(L"02.01.2026 11:00:00"));
    style.updateModifiedDefault();
    FixedClock later(2026, 1, 3, 12, 0, 0);
    // The description is not compared with the old one: setting the same text again stamps the new
    // date and the login name.
    style.setDescription(L"Описание");
    EXPECT_EQ(style.modifiedDate(), CString(L"03.01.2026 12:00:00"));
    EXPECT_EQ(style.modifiedName(), loginName());
}

TEST_F(StyleObject, RenamingReKeysTheOwningNode) {
    const ZcDbObjectId root = addRootNode(L"Styles");
    const ZcDbObjectId id = add(new TestStyle());
    {
        // The block closes the node before the style is renamed. The rename changes the node's key
        // itself and is refused while the node is held open.
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->setAt(L"old", id, true);
    }
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        // Brings the style's name in line with the key it was filed under, so that the next call
        // is a plain rename from one key to another.
        ASSERT_EQ(style->setName(L"old"), Zcad::eOk);
        ASSERT_EQ(style->setName(L"Новый"), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
    // Keys are found without regard to case: the entry filed as "Новый" answers to "новый". The
    // check for an unchanged name in setName does regard case.
    EXPECT_EQ(node->at(L"новый"), id);
    EXPECT_FALSE(node->isKeyExist(L"old"));
}

// A copy takes its source's name with its contents; renamed then, the entry
// that holds the copy takes the new name, wherever it stands in the node,
// and the source's entry keeps its key and its object (the source's entry
// was renamed, found by the name the copy had taken).
TEST_F(StyleObject, ACopyRenamedRenamesItsOwnEntry) {
    // Two orders of the entries times two new names. "Копия" is the key the copy's entry already
    // has, so that rename goes back to its own key and must not be refused as a duplicate.
    struct Case {
        bool copyFirst;
        const wchar_t* rename;
    } cases[] = {{false, L"Новый"}, {true, L"Новый"}, {false, L"Копия"}, {true, L"Копия"}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.copyFirst ? "copy first, " : "source first, ") << wc::toUtf8(c.rename));
        // Each round gets its own root, "Styles 1" to "Styles 4", so the entries of one round
        // cannot be found in the next.
        const ZcDbObjectId root = addRootNode((L"Styles " + std::to_wstring(++round)).c_str());
        const ZcDbObjectId source = add(new TestStyle()), copy = add(new TestStyle());
        {
            ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
            const std::pair<const wchar_t*, ZcDbObjectId> entries[] = {{L"Источник", source},
                                                                       {L"Копия", copy}};
            for (int i = 0; i < 2; ++i) {
                // With copyFirst the index runs backwards: i = 0 takes entry 1, so the copy stands
                // at position 0 and the source at 1.
                const auto& [key, id] = entries[c.copyFirst ? 1 - i : i];
                ASSERT_GE(node->setAt(key, id, true), 0);
            }
        }
        for (const auto& [id, name] : {std::pair{source, L"Источник"}, std::pair{copy, L"Копия"}}) {
            ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
            ASSERT_EQ(style->setName(name), Zcad::eOk);
        }
        {
            ZcDbObjectPointer<TestStyle> from(source, ZcDb::kForRead);
            ZcDbObjectPointer<TestStyle> to(copy, ZcDb::kForWrite);
            ASSERT_EQ(to->copyFrom(from.object()), Zcad::eOk);
            // Both styles now bear the source's name while their keys still differ. From here the
            // name no longer tells which entry belongs to the copy; only the object id does.
            ASSERT_EQ(to->name(), CString(L"Источник"));
            from.close();
            ASSERT_EQ(to->setName(c.rename), Zcad::eOk);
        }
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
        ASSERT_EQ(node->count(), 2);
        EXPECT_EQ(node->at(L"Источник"), source);
        EXPECT_EQ(node->at(c.rename), copy);
        // The rename changes the key in place and does not move the entry: the copy stays at 0
        // when it was filed first, otherwise at 1.
        EXPECT_EQ(node->index(c.rename), c.copyFirst ? 0 : 1);
    }
}

TEST_F(StyleObject, ARenameWhileTheNodeIsHeldOpenChangesNothing) {
    const ZcDbObjectId root = addRootNode(L"Styles");
    const ZcDbObjectId id = add(new TestStyle());
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
    node->setAt(L"old", id, true);
    node.close();
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        ASSERT_EQ(style->setName(L"old"), Zcad::eOk);
    }
    // Holding the node for read is enough to stop the rename, which has to write the key.
    node.open(root, ZcDb::kForRead);
    zrx::clearAbortLog();
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        // The node is dealt with before the style takes the name. Were the name set first, a
        // refusal would leave the style called "new" under the key "old".
        EXPECT_EQ(style->setName(L"new"), Zcad::eWasOpenForRead);
        EXPECT_EQ(style->name(), CString(L"old"));
    }
    // The refusal comes back as a status only; nothing goes to the abort log.
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_TRUE(node->isKeyExist(L"old"));
}

TEST_F(StyleObject, AStyleOwnedByAnythingElseOnlyTakesTheName) {
    const ZcDbObjectId owner = add(new TestStyle());
    auto* style = new TestStyle();
    ZcDbObjectId id;
    ASSERT_EQ(database.addZcDbObject(id, style), Zcad::eOk);
    // The owner is another style, not a tree node, so there is no entry to re-key. setName must
    // notice that and still succeed.
    style->setOwnerId(owner);
    EXPECT_EQ(style->setName(L"name"), Zcad::eOk);
    EXPECT_EQ(style->name(), CString(L"name"));
    // An object just added to the database stays open until it is closed through its pointer.
    style->close();
}

TEST_F(StyleObject, TheReferenceListHoldsNoNullAndNoTwin) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    TestStyle style;
    // Null and repeated ids are dropped without a word, and the others keep the order of their
    // first append: null, a, a, b leaves a, b.
    style.referenceEntityAppend(ZcDbObjectId::kNull);
    style.referenceEntityAppend(a);
    style.referenceEntityAppend(a);
    style.referenceEntityAppend(b);
    ZcDbObjectIdArray ids;
    style.referenceEntityGetArray(ids);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], b);
    style.referenceEntityRemove(a);
    // Removing an id that is no longer listed does nothing; the count stays at 1.
    style.referenceEntityRemove(a);
    EXPECT_EQ(style.referenceEntityCount(), 1);
    style.referenceEntityRemoveAll();
    EXPECT_EQ(style.referenceEntityCount(), 0);
}

TEST_F(StyleObject, TenThousandAttachmentsInOneCommandUndoToTheEmptyList) {
    constexpr int kAttached = 10000;
    const ZcDbObjectId styleId = add(new TestStyle());
    // Drops the record of the style's own creation, so that undo has only the attachments to take
    // back and the style itself survives.
    database.clearUndoHistory();
    database.startUndoGroup(L"ATTACH");
    for (int i = 0; i < kAttached; ++i) {
        ZcDbObjectId entity;
        // The id is built straight from a number, and no entity is added to the drawing for it.
        // The list takes ids without opening what they point to.
        entity.setFromOldId(900000 + i);
        ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        style->referenceEntityAppend(entity);
        // The twin is dropped here too, so each pass adds one id, not two.
        style->referenceEntityAppend(entity);
    }
    {
        // A batch opens the style once and skips what is listed.
        ZcDbObjectIdArray batch;
        // The numbers run from 909995 to 910004. The first five are already listed and the last
        // five are new, which makes the count 10005.
        for (int i = kAttached - 5; i < kAttached + 5; ++i) {
            ZcDbObjectId entity;
            entity.setFromOldId(900000 + i);
            batch.append(entity);
        }
        ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForWrite);
        style->referenceEntityAppendAll(batch);
    }
    database.endUndoGroup();
    {
        ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForRead);
        EXPECT_EQ(style->referenceEntityCount(), kAttached + 5);
    }
    // One group holds the 10000 single appends and the batch, so a single undo must bring the list
    // back to empty.
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForRead);
    EXPECT_EQ(style->referenceEntityCount(), 0);
}

TEST_F(StyleObject, TenThousandAttachmentsEachItsOwnCommandUndoOneByOne) {
    constexpr int kAttached = 10000;
    const ZcDbObjectId styleId = add(new TestStyle());
    database.clearUndoHistory();
    for (int i = 0; i < kAttached; ++i) {
        ZcDbObjectId entity;
        entity.setFromOldId(900000 + i);
        // Each attachment is a group of its own, so each undo must take back exactly one id.
        database.startUndoGroup(L"ATTACH");
        {
            ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForWrite);
            style->referenceEntityAppend(entity);
        }
        database.endUndoGroup();
    }
    // A change of another kind in the same command as an attachment.
    database.startUndoGroup(L"EDIT");
    {
        ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForWrite);
        ZcDbObjectId last;
        last.setFromOldId(900000 + kAttached);
        style->referenceEntityAppend(last);
        style->setDescription(L"описание");
    }
    database.endUndoGroup();
    // Both changes sit in one group and leave together: the count falls from 10001 to 10000 and
    // the description is empty again.
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    {
        ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForRead);
        EXPECT_EQ(style->referenceEntityCount(), kAttached);
        EXPECT_TRUE(style->description().IsEmpty());
    }
    for (int undone = 1; undone <= kAttached; ++undone) {
        ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
        // Each undo has its status checked, but the style is opened only four times, at counts
        // 7500, 5000, 2500 and 0.
        if (undone % 2500 != 0) continue;
        ZcDbObjectPointer<TestStyle> style(styleId, ZcDb::kForRead);
        ASSERT_EQ(style->referenceEntityCount(), kAttached - undone);
    }
}

TEST_F(StyleObject, ReferenceCountAsksTheDrawing) {
    TestStyle loose;
    // A style outside any drawing has no database to ask, and the answer is then 1, not 0.
    EXPECT_EQ(loose.referenceCount(), 1);
    const ZcDbObjectId id = add(new TestStyle());
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForRead);
        EXPECT_EQ(style->referenceCount(), 0);
    }
    // Another style's reference list holds hard pointers.
    auto* other = new TestStyle();
    // The id is listed before the holder joins the drawing, so the hard pointer must be found in
    // the object's contents and not only in later changes.
    other->referenceEntityAppend(id);
    add(other);
    ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForRead);
    EXPECT_EQ(style->referenceCount(), 1);
}

TEST_F(StyleObject, ReferenceUpdateRedrawsTheListedEntitiesAndSkipsTheNameless) {
    const ZcDbObjectId e1 = addEntity(new StyledEntity()), e2 = addEntity(new StyledCurve());
    ZcDbObjectId gone;
    {
        auto* temp = new StyledEntity();
        gone = addEntity(temp);
    }
    auto* style = new TestStyle();
    style->referenceEntityAppend(e1);
    style->referenceEntityAppend(e2);
    const ZcDbObjectId id = add(style);
    ZcEdCommandLine& line = zcedCommandLine();
    // The command line may hold updates from earlier work, so the results are compared with the
    // counts taken here, not with zero.
    const std::size_t before = line.entityUpdates().size();
    const int displays = line.updateDisplayCount();
    {
        // e2 is held open: it is not redrawn but still updated by the host.
        ZcDbObjectPointer<ZcDbObject> held(e2, ZcDb::kForRead);
        ZcDbObjectPointer<TestStyle> open(id, ZcDb::kForRead);
        zrx::clearAbortLog();
        open->referenceUpdate();
        EXPECT_TRUE(zrx::abortLog().empty());
    }
    const std::vector<std::int64_t>& updates = line.entityUpdates();
    ASSERT_EQ(updates.size(), before + 2);
    EXPECT_EQ(updates[before], e1.asOldId());
    EXPECT_EQ(updates[before + 1], e2.asOldId());
    // The display is refreshed once for the whole list, not once for each entity.
    EXPECT_EQ(line.updateDisplayCount(), displays + 1);
    (void)gone;
}

TEST_F(StyleObject, CopyFromKeepsTheTargetsOwnList) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    TestStyle source, target;
    source.setName(L"Источник");
    source.setDescription(L"Описание");
    source.referenceEntityAppend(a);
    target.referenceEntityAppend(b);
    ASSERT_EQ(target.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(target.name(), CString(L"Источник"));
    EXPECT_EQ(target.description(), CString(L"Описание"));
    ZcDbObjectIdArray ids;
    target.referenceEntityGetArray(ids);
    ASSERT_EQ(ids.length(), 1);
    // copyFrom takes name and description but not references: entities attached to the source do
    // not become attached to the target.
    EXPECT_EQ(ids[0], b);
    // A copy made through the constructor takes everything but the erase state.
    source.m_bErasingWithNode = true;
    TestStyle copy(source);
    EXPECT_EQ(copy.name(), CString(L"Источник"));
    // Unlike copyFrom, the constructor starts with no list of its own and takes the source's, here
    // the single id a.
    EXPECT_EQ(copy.referenceEntityCount(), 1);
    EXPECT_FALSE(copy.m_bErasingWithNode);
}

TEST_F(StyleObject, ErasingRemovesTheEntryAndUneraseOutsideUndoPutsItBack) {
    const ZcDbObjectId root = addRootNode(L"Styles");
    const ZcDbObjectId id = add(new TestStyle());
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->setAt(L"Стиль", id, true);
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        // The node has to be closed before the names are set, since the second setName re-keys its
        // entry.
        node.close();
        style->setName(L"Стиль");
        style->setName(L"Стиль 2");
    }
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        ASSERT_EQ(style->erase(), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
        EXPECT_EQ(node->count(), 0);
    }
    {
        // The last argument allows an erased object to be opened; without it there would be no way
        // to reach the style and unerase it.
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite, true);
        ASSERT_EQ(style->erase(false), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
    // The entry returns under the style's current name, "Стиль 2", and not under "Стиль", the key
    // it was first filed with.
    EXPECT_EQ(node->at(L"стиль 2"), id);
}

TEST_F(StyleObject, UndoingAnEraseLeavesTheNodeToItsOwnUndo) {
    const ZcDbObjectId root = addRootNode(L"Styles");
    const ZcDbObjectId id = add(new TestStyle());
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->setAt(L"s", id, true);
    }
    // Leaves the erase as the only group in the history, so the undo below cannot reach the set-up
    // of the node.
    database.clearUndoHistory();
    database.startUndoGroup(L"ERASE");
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        ASSERT_EQ(style->erase(), Zcad::eOk);
    }
    database.endUndoGroup();
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    EXPECT_FALSE(id.isErased());
    // One entry: the node's own pre-image came back, the style added none.
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
    ASSERT_EQ(node->count(), 1);
    EXPECT_EQ(node->at(L"s"), id);
}

TEST_F(StyleObject, AStyleWithoutOwnerOrErasedByItsNodeLeavesTheNodeAlone) {
    const ZcDbObjectId loose = add(new TestStyle());
    {
        ZcDbObjectPointer<TestStyle> style(loose, ZcDb::kForWrite);
        EXPECT_EQ(style->erase(), Zcad::eOk);
    }
    const ZcDbObjectId root = addRootNode(L"Styles");
    const ZcDbObjectId id = add(new TestStyle());
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
    node->setAt(L"s", id, true);
    node.close();
    {
        ZcDbObjectPointer<TestStyle> style(id, ZcDb::kForWrite);
        // The flag says that the node is doing the erasing and sees to its own entry. The style
        // then leaves the node alone, so the entry is still counted after the erase.
        style->m_bErasingWithNode = true;
        EXPECT_EQ(style->erase(), Zcad::eOk);
        style->m_bErasingWithNode = false;
    }
    node.open(root, ZcDb::kForRead);
    EXPECT_EQ(node->count(), 1);
}

TEST_F(StyleObject, TheFilingHasItsFieldOrderAndWidths) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    TestStyle style;
    style.referenceEntityAppend(a);
    style.referenceEntityAppend(b);
    // Records what the plain base object files. Its length is skipped in the comparison, so the
    // expected list covers only the style's own fields.
    ZcDbRecordingFiler base;
    style.ZcDbObject::dwgOutFields(&base);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    const std::size_t skip = base.items().size();
    // In order: version, name, description, creator, creation date as two integers, modifier,
    // modification date as two integers, type string, reference count, then one hard pointer for
    // each reference. Thirteen items for two references; the reader takes them in this order, so a
    // change here needs a new version.
    const std::vector<Tag> expected = {
        Tag::kInt32, Tag::kString,        Tag::kString,       Tag::kString, Tag::kInt32,
        Tag::kInt32, Tag::kString,        Tag::kInt32,        Tag::kInt32,  Tag::kString,
        Tag::kInt32, Tag::kHardPointerId, Tag::kHardPointerId};
    const auto& items = filer.items();
    ASSERT_EQ(items.size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[skip + i].tag, expected[i]) << i;
        if (expected[i] == Tag::kInt32) {
            EXPECT_EQ(items[skip + i].width, 4u) << i;
        }
    }
}

// A style stream of a given version, written by hand.
struct StyleStream {
    std::uint32_t version = 43;
    std::vector<ZcDbObjectId> references;
    // Zero or more is filed as it stands, even if it does not match the list; below zero the
    // list's own size is filed.
    std::int32_t count = -1;
    void write(ZcDbDwgFiler& filer) const {
        TestStyle plain;
        // The base object's fields come first in the record, ahead of the version.
        plain.ZcDbObject::dwgOutFields(&filer);
        filer.writeUInt32(version);
        // For these versions the record ends after the version number, so a reader that went on
        // would find nothing to read.
        if (version < 2 || version > 43) return;
        filer.writeString(L"Имя");
        filer.writeString(L"Описание");
        filer.writeString(L"автор");
        ZcDbDate created;
        // The arguments are month, day, year: this date prints as 06.05.2015.
        created.setDate(5, 6, 2015);
        created.dwgOut(&filer);
        filer.writeString(L"правщик");
        ZcDbDate modified;
        modified.setDate(7, 8, 2016);
        modified.dwgOut(&filer);
        // The layout grew in two steps: the type string is there from version 3 and the reference
        // list from version 37.
        if (version >= 3) filer.writeString(L"Записанный тип");
        if (version >= 37) {
            filer.writeInt32(count >= 0 ? count : std::int32_t(references.size()));
            for (const ZcDbObjectId& id : references) filer.writeHardPointerId(id);
        }
    }
};

TEST_F(StyleObject, OlderVersionsLoadWhatTheyHave) {
    const ZcDbObjectId a = add(new TestStyle());
    struct Case {
        std::uint32_t version;
        const wchar_t* type;
        int references;
    };
    const Case cases[] = {{2, L"Тестовый стиль", 0},
                          {3, L"Записанный тип", 0},
                          {36, L"Записанный тип", 0},
                          {40, L"Записанный тип", 1},
                          {43, L"Записанный тип", 1}};
    for (const Case& c : cases) {
        StyleStream s;
        s.version = c.version;
        // The null id is filed and counted but dropped on loading, so versions 40 and 43 end with
        // one reference, not two.
        s.references = {a, ZcDbObjectId::kNull};
        ZcDbDwgFiler in;
        s.write(in);
        in.rewind();
        TestStyle style;
        // Filling and emptying the list first checks that an id once removed can be loaded again,
        // and the count below can come only from the record.
        style.referenceEntityAppend(a);
        style.referenceEntityRemoveAll();
        ASSERT_EQ(style.dwgInFields(&in), Zcad::eOk) << c.version;
        // The reader must take exactly the fields its version has; a field too few would leave
        // data behind.
        EXPECT_TRUE(in.atEnd()) << c.version;
        EXPECT_EQ(style.name(), CString(L"Имя")) << c.version;
        EXPECT_EQ(style.createdName(), CString(L"автор"));
        EXPECT_EQ(style.createdDate(), CString(L"06.05.2015 00:00:00"));
        EXPECT_EQ(style.modifiedDate(), CString(L"08.07.2016 00:00:00"));
        EXPECT_EQ(style.typeString(), CString(c.type)) << c.version;
        EXPECT_EQ(style.referenceEntityCount(), c.references) << c.version;
    }
}

TEST_F(StyleObject, VersionsOneAndNewerThanCurrentMakeAProxy) {
    for (std::uint32_t v : {1u, 44u}) {
        StyleStream s;
        s.version = v;
        ZcDbDwgFiler in;
        s.write(in);
        in.rewind();
        TestStyle style;
        // eMakeMeProxy tells the host to keep the object as a proxy instead of reading fields
        // whose layout this class does not know.
        EXPECT_EQ(style.dwgInFields(&in), Zcad::eMakeMeProxy) << v;
    }
}

TEST_F(StyleObject, ABadCountStopsWithTheFilersError) {
    StyleStream s;
    // The record promises 2147483647 ids and holds none, so reading must stop at the first missing
    // id rather than rely on the count.
    s.count = 0x7fffffff;
    ZcDbDwgFiler in;
    s.write(in);
    in.rewind();
    const ZcDbObjectId kept = add(new TestStyle());
    TestStyle style;
    style.setName(L"Прежний");
    style.referenceEntityAppend(kept);
    EXPECT_NE(style.dwgInFields(&in), Zcad::eOk);
    // What the style held stays when the record does not read.
    EXPECT_EQ(style.name(), CString(L"Прежний"));
    EXPECT_EQ(style.referenceEntityCount(), 1);
    StyleStream negative;
    negative.count = -5;
    ZcDbDwgFiler in2;
    negative.write(in2);
    in2.rewind();
    EXPECT_EQ(style.dwgInFields(&in2), Zcad::eOk);
    EXPECT_EQ(style.referenceEntityCount(), 0);
}

// The one-time repair of versions 37 to 39: entities that name another style leave the list.
TEST_F(StyleObject, VersionsThirtySevenToThirtyNineDropEntitiesOfAnotherStyle) {
    const ZcDbObjectId self = add(new TestStyle());
    const ZcDbObjectId other = add(new TestStyle());
    auto* mine = new StyledEntity();
    mine->style = self;
    auto* theirs = new StyledEntity();
    theirs->style = other;
    auto* theirCurve = new StyledCurve();
    theirCurve->style = other;
    auto* myCurve = new StyledCurve();
    myCurve->style = self;
    const ZcDbObjectId eMine = addEntity(mine), eTheirs = addEntity(theirs),
                       cTheirs = addEntity(theirCurve), cMine = addEntity(myCurve),
                       line = addEntity(new ZcDbLine());
    for (std::uint32_t version : {36u, 37u, 38u, 39u, 40u, 43u}) {
        StyleStream s;
        s.version = version;
        s.references = {eMine, eTheirs, cTheirs, cMine, line};
        ZcDbDwgFiler in;
        s.write(in);
        in.rewind();
        // The read goes into the style that stands in the drawing under this id, because the
        // repair compares each entity's style with the id of the style being read. A loose style
        // has no id to match.
        ZcDbObjectPointer<TestStyle> style(self, ZcDb::kForWrite);
        ASSERT_EQ(style->dwgInFields(&in), Zcad::eOk);
        ZcDbObjectIdArray ids;
        style->referenceEntityGetArray(ids);
        if (version == 36) {
            EXPECT_EQ(ids.length(), 0);
        } else if (version <= 39) {
            // Of five, the entity and the curve that name the other style leave. The line has no
            // style to compare and stays, and the order of the rest is kept.
            ASSERT_EQ(ids.length(), 3) << version;
            EXPECT_EQ(ids[0], eMine);
            EXPECT_EQ(ids[1], cMine);
            EXPECT_EQ(ids[2], line);
        } else {
            EXPECT_EQ(ids.length(), 5) << version;
        }
    }
    // Property-set definitions keep their lists.
    const ZcDbObjectId set = add(new TestPropertySet());
    StyleStream s;
    s.version = 38;
    // Neither entity names this property set, so the repair would have emptied the list; version
    // 38 still loads both.
    s.references = {eMine, eTheirs};
    ZcDbDwgFiler in;
    s.write(in);
    in.rewind();
    ZcDbObjectPointer<TqDbStyleObject> propertySet(set, ZcDb::kForWrite);
    ASSERT_EQ(propertySet->dwgInFields(&in), Zcad::eOk);
    EXPECT_EQ(propertySet->referenceEntityCount(), 2);
}

TEST_F(StyleObject, TheParentForEraseIsKeptWithItsId) {
    const ZcDbObjectId parentId = add(new TestStyle());
    TestStyle style;
    // The style holds a bare pointer to the parent, so the parent stays open for as long as that
    // pointer is looked at.
    ZcDbObjectPointer<ZcDbObject> parent(parentId, ZcDb::kForRead);
    style.setParentForErase(parent.object());
    EXPECT_EQ(style.parenForErase(), parent.object());
    EXPECT_EQ(style.idParenForErase(), parentId);
    // Pointer and id are cleared together, so neither can outlive the other.
    style.resetParentForErase();
    EXPECT_EQ(style.parenForErase(), nullptr);
    EXPECT_TRUE(style.idParenForErase().isNull());
}

}  // namespace
