/*
 * Exercises the entity helpers on an in-memory drawing: appending, inserting, erasing, attributes,
 * layouts, block import, document locks, viewports and redraws. Many of the helpers take no
 * database and work on the current drawing, which the fixture's ScopedDocument provides. The
 * fixture methods build layers, lines and blocks, and the tests then look at object ids and
 * reopened objects to see what a helper did. Objects are closed as soon as they are set up,
 * because one still open for write could not be opened again by the helper under test.
 */
#include "tqutilities/tqutentities.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tqbase/tqbscommandwatcherreactor.h"
#include "headless/scriptedsession.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ed.h"

namespace {

int watcherCount(ZcApDocument* doc) {
    int n = 0;
    // A document without an entry and one with a count of zero both read as 0.
    return TqBsCommandWatcherReactor::m_mapLockedDocuments.Lookup(doc, n) ? n : 0;
}

struct Entities : ::testing::Test {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db() { return doc.database(); }

    ZcDbObjectId addLayer(const wchar_t* name, bool locked = false) {
        ZcDbObjectId id;
        EXPECT_EQ(tqdbAddLayer(name, id, 7, ZcDb::kLnWtByLwDefault), Zcad::eOk);
        if (locked) {
            // The record was closed by the helper that added it, so it is reopened for write to
            // set the flag.
            ZcDbObjectPointer<ZcDbLayerTableRecord> layer(id, ZcDb::kForWrite);
            layer.object()->setIsLocked(true);
        }
        return id;
    }
    ZcDbObjectId addLine(const wchar_t* layer) {
        auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0));
        line->setLayer(layer);
        ZcDbObjectId id;
        EXPECT_EQ(tqdbAppendEntityWithID(line, id, 1), Zcad::eOk);
        // Once appended, the line belongs to the database: it is closed here, not deleted.
        line->close();
        return id;
    }
    void lock(const wchar_t* layer, bool locked) {
        ZcDbObjectId id;
        tqdbGetLayerIdFromString(layer, id);
        ZcDbObjectPointer<ZcDbLayerTableRecord> rec(id, ZcDb::kForWrite);
        rec.object()->setIsLocked(locked);
    }
    // A block whose attribute definitions carry the tags.
    void makeBlock(const wchar_t* name, std::initializer_list<const wchar_t*> tags) {
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(name);
        ASSERT_EQ(table->add(block), Zcad::eOk);
        table->close();
        double y = 0;
        for (const wchar_t* tag : tags) {
            // The rising y keeps the definitions one unit apart. Tags may repeat, and "old" is the
            // text a new attribute starts with.
            auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(0, y++, 0), L"old", tag, L"");
            block->appendZcDbEntity(def);
            def->close();
        }
        block->close();
    }
    std::vector<std::wstring> attributeTexts(ZcDbObjectId refId) {
        std::vector<std::wstring> out;
        ZcDbObjectPointer<ZcDbBlockReference> ref(refId, ZcDb::kForRead);
        std::unique_ptr<ZcDbObjectIterator> it(ref.object()->attributeIterator());
        // The iterator hands out object ids, so the reference need not stay open while the
        // attributes are read.
        ref.close();
        for (; !it->done(); it->step()) {
            ZcDbObjectPointer<ZcDbAttribute> a(it->objectId(), ZcDb::kForRead);
            out.push_back(a.object()->textString());
        }
        return out;
    }
};

TEST_F(Entities, SpaceOneIsModelSpaceAnyOtherPaperSpace) {
    struct Case {
        // 1 means model space; 0, 2 and -1 all lead to paper space.
        int space;
        bool model;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        auto* point = new ZcDbPoint(ZcGePoint3d(1, 2, 3));
        ZcDbObjectId id;
        ASSERT_EQ(tqdbAppendEntityWithID(point, id, c.space), Zcad::eOk);
        point->close();
        EXPECT_EQ(id.database(), db());
        ZcDbObjectPointer<ZcDbPoint> p(id, ZcDb::kForRead);
        EXPECT_EQ(p.object()->ownerId(), c.model ? db()->modelSpaceId() : db()->paperSpaceId())
            << c.space;
    }
}

TEST_F(Entities, AnEntityOfAnotherDrawingIsRefusedAndKept) {
    // Declared before the space pointer so that it is destroyed after it, when the record has been
    // closed.
    ZcDbDatabase other;
    auto* line = new ZcDbLine(ZcGePoint3d(), ZcGePoint3d(1, 0, 0));
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(other.modelSpaceId(), ZcDb::kForWrite);
    ASSERT_EQ(space.object()->appendZcDbEntity(line), Zcad::eOk);
    EXPECT_EQ(tqdbAppendEntity(line, 1), Zcad::eAlreadyInDb);
    // Still alive and still the other drawing's.
    EXPECT_EQ(line->database(), &other);
    line->close();
}

TEST_F(Entities, AFailedEraseOfAnOpenedObject) {
    addLayer(L"Locked");
    ZcDbObjectId id = addLine(L"Locked");
    lock(L"Locked", true);
    // This helper reports whether the object could be opened. The locked layer prevents the erase,
    // yet the result is true; tqdbEraseEntity reports the erase itself and returns false.
    EXPECT_TRUE(tqdbEraseObject(id));
    EXPECT_FALSE(tqdbEraseEntity(id));
    EXPECT_FALSE(id.isErased());
    lock(L"Locked", false);
    EXPECT_TRUE(tqdbEraseEntity(id));
    EXPECT_TRUE(id.isErased());
    // An erased object does not open any more.
    EXPECT_FALSE(tqdbEraseObject(id));
    // A null id is answered with false.
    EXPECT_FALSE(tqdbEraseEntity(ZcDbObjectId()));
}

TEST_F(Entities, ErasingALayerCountsWhatItFound) {
    addLayer(L"Free");
    addLayer(L"Held");
    std::vector<ZcDbObjectId> free = {addLine(L"Free"), addLine(L"Free"), addLine(L"Free")};
    std::vector<ZcDbObjectId> held = {addLine(L"Held"), addLine(L"Held")};
    lock(L"Held", true);
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(L"Free"), 3);
    for (ZcDbObjectId id : free) EXPECT_TRUE(id.isErased());
    // The count covers the lines found, not those erased: both lines survive on the locked layer
    // and the result is still 2.
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(L"Held"), 2);
    for (ZcDbObjectId id : held) EXPECT_FALSE(id.isErased());
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(L"Nothing"), 0);
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(std::wstring(256, L'x').c_str()), 0);
    // The erase works through selection sets, and none may stay open after the calls, including
    // those that found nothing.
    EXPECT_EQ(zcedSSOpenCount(), 0);
}

TEST_F(Entities, ALayerNameIsTakenLiterally) {
    // "*" cannot be part of a layer name, so "A*" names no layer at all and
    // must not reach the layers starting with "A".
    addLayer(L"AB");
    // In a selection filter "#" stands for a digit and "." for a character that is neither letter
    // nor digit. Taken as a pattern, "A#1" would match A11 and miss the layer of that very name.
    addLayer(L"A#1");
    addLayer(L"A11");
    addLayer(L"A.B");
    ZcDbObjectId ab = addLine(L"AB"), hash = addLine(L"A#1"), digits = addLine(L"A11");
    ZcDbObjectId dot = addLine(L"A.B");
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(L"A*"), 0);
    EXPECT_FALSE(ab.isErased());
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(L"A#1"), 1);
    EXPECT_TRUE(hash.isErased());
    EXPECT_FALSE(digits.isErased());
    EXPECT_EQ(tqutEraseAllEntitiesByLayer(L"A.B"), 1);
    EXPECT_TRUE(dot.isErased());
    EXPECT_FALSE(ab.isErased());
}

TEST_F(Entities, AttributeTagsMatchExactly) {
    makeBlock(L"B", {L"TAG", L"TAG", L"OTHER"});
    ZcDbObjectId ref = tqdbInsertBlock(L"B", ZcGePoint3d(), 0.0, ZcGeScale3d(1), L"-1", L"", L"");
    ASSERT_FALSE(ref.isNull());
    ZcDbObjectId last;
    // The case differs, so nothing matches: the result is false, the texts stay, and the output id
    // remains null.
    EXPECT_FALSE(tqdbSetAttributeValue(ref, L"tag", L"new", &last));
    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(attributeTexts(ref), (std::vector<std::wstring>{L"old", L"old", L"old"}));
    // A repeated tag changes in all its attributes, here the first two.
    EXPECT_TRUE(tqdbSetAttributeValue(ref, L"TAG", L"new", &last));
    EXPECT_EQ(attributeTexts(ref), (std::vector<std::wstring>{L"new", L"new", L"old"}));
    // The last one changed is the second.
    ZcDbObjectPointer<ZcDbBlockReference> r(ref, ZcDb::kForRead);
    std::unique_ptr<ZcDbObjectIterator> it(r.object()->attributeIterator());
    it->step();
    EXPECT_EQ(last, it->objectId());
    r.close();
    EXPECT_TRUE(tqdbSetAttributeValue(ref, L"OTHER", L"x"));
    // A layer record is no block reference, so the call returns false.
    EXPECT_FALSE(tqdbSetAttributeValue(db()->layerZero(), L"TAG", L"x"));
}

TEST_F(Entities, LayoutsSwitchAndFallBackToModel) {
    ZcDbObjectId model = tqdbGetCurrentLayoutId(true);
    ZcDbObjectId paper = zcdbLayoutManager()->findLayoutNamed(L"Layout1", db());
    ASSERT_FALSE(paper.isNull());
    EXPECT_EQ(model, zcdbLayoutManager()->findLayoutNamed(L"Model", db()));
    // A null id is accepted and reported as success.
    EXPECT_TRUE(tqdbSetCurrentLayoutId(ZcDbObjectId()));
    EXPECT_TRUE(tqdbSetCurrentLayoutId(paper));
    // Making a paper layout current also switches the drawing out of model space mode.
    EXPECT_FALSE(db()->tilemode());
    EXPECT_EQ(tqdbGetCurrentLayoutId(true), paper);
    // A layer is no layout: the manager refuses it and "Model" is made current.
    EXPECT_TRUE(tqdbSetCurrentLayoutId(db()->layerZero()));
    EXPECT_TRUE(db()->tilemode());
    EXPECT_EQ(tqdbGetCurrentLayoutId(true), model);
    // With false the answer is the paper layout even while the model tab is current; with true it
    // follows the tab.
    EXPECT_EQ(tqdbGetCurrentLayoutId(false), paper);
}

TEST_F(Entities, RotationUnderAUcsSeenFromBelow) {
    struct Case {
        bool fromBelow;
        double expected;
    } cases[] = {{false, 0.5}, {true, M_PI - 0.5}};
    for (const Case& c : cases) {
        // Half a turn about X points the UCS normal down. The stored rotation is then mirrored,
        // from 0.5 to pi - 0.5, about 2.64.
        ASSERT_EQ(zcedSetCurrentUCS(c.fromBelow ? ZcGeMatrix3d::rotation(M_PI, ZcGeVector3d::kXAxis)
                                                : ZcGeMatrix3d::kIdentity),
                  Zcad::eOk);
        ZcDbObjectId id = tqdbInsertText(L"t", ZcGePoint3d(), 1.0, 0.5, L"-1", L"", L"");
        ZcDbObjectPointer<ZcDbText> t(id, ZcDb::kForRead);
        ASSERT_EQ(t.openStatus(), Zcad::eOk);
        EXPECT_NEAR(t.object()->rotation(), c.expected, 1e-15);
    }
    // The last case leaves the turned UCS current, so the identity is put back.
    zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
}

TEST_F(Entities, TheModelSpaceSlotClosesOnce) {
    ZcDbBlockTableRecord* space = tqdbOpenDatabase();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->objectId(), db()->modelSpaceId());
    // A second open hands back the pointer already held instead of opening the record again.
    EXPECT_EQ(tqdbOpenDatabase(), space);
    tqdbCloseDatabase();
    // The slot is empty by now, and this call must leave the record alone.
    tqdbCloseDatabase();
    // Closed exactly once: it opens for write again.
    ZcDbObjectPointer<ZcDbBlockTableRecord> again(db()->modelSpaceId(), ZcDb::kForWrite);
    EXPECT_EQ(again.openStatus(), Zcad::eOk);
}

TEST_F(Entities, ABlockComesInFromASavedDrawing) {
    // A folder of its own: test runs of other build trees may share the temporary folder.
    std::string made = (std::filesystem::temp_directory_path() / "tqut_entities-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    ASSERT_TRUE(mkdtemp(made.data()));
    const std::filesystem::path dir = made;
    const std::wstring file = (dir / "source.dwg").wstring();
    {
        // The source drawing has a scope of its own and is gone before the file is read back.
        ZcDbDatabase source;
        ZcDbObjectPointer<ZcDbBlockTableRecord> model(source.modelSpaceId(), ZcDb::kForWrite);
        auto* circle = new ZcDbCircle(ZcGePoint3d(), ZcGeVector3d::kZAxis, 2.0);
        model.object()->appendZcDbEntity(circle);
        circle->close();
        auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(0, 3, 0), L"km", L"KM", L"Km?");
        model.object()->appendZcDbEntity(def);
        def->close();
        // The space was opened for write, so it is closed before the drawing is saved.
        model.close();
        ASSERT_EQ(source.saveAs(file.c_str()), Zcad::eOk);
    }
    ZcDbObjectId blockId;
    ASSERT_EQ(tqdbReadBlockFromDrawing(L"Marker", file.c_str(), blockId), Zcad::eOk);
    ASSERT_FALSE(blockId.isNull());
    ZcDbObjectId again;
    // An existing block name is refused, not redefined.
    EXPECT_EQ(tqdbReadBlockFromDrawing(L"Marker", file.c_str(), again), Zcad::eDuplicateRecordName);
    EXPECT_NE(tqdbReadBlockFromDrawing(L"Other", (dir / "missing.dwg").wstring().c_str(), again),
              Zcad::eOk);
    ZcDbObjectId ref =
        tqdbInsertBlock(L"Marker", ZcGePoint3d(5, 5, 0), 0.0, ZcGeScale3d(1), L"-1", L"", L"");
    ASSERT_FALSE(ref.isNull());
    // The attribute definition in the source's model space became part of the block, so the
    // inserted reference carries an attribute with its text.
    EXPECT_EQ(attributeTexts(ref), std::vector<std::wstring>{L"km"});
    ZcDbObjectPointer<ZcDbBlockReference> r(ref, ZcDb::kForRead);
    ZcDbExtents ext;
    ASSERT_EQ(r.object()->getGeomExtents(ext), Zcad::eOk);
    // The circle of radius 2 is inserted at (5, 5), so its lower left corner is 5 - 2 = 3 in both
    // directions.
    EXPECT_NEAR(ext.minPoint().x, 3.0, 1e-9);
    EXPECT_NEAR(ext.minPoint().y, 3.0, 1e-9);
    std::filesystem::remove_all(dir);
}

TEST_F(Entities, TheWatcherCountsTheDocumentThatWasLocked) {
    tqheadless::ScopedDocument other;
    // `other` is current now; lock the first one.
    ASSERT_EQ(zcDocManager->curDocument(), other.document());
    ASSERT_EQ(tqdbLockDocument(doc.document(), ZcAp::kWrite, L"CMD"), Zcad::eOk);
    EXPECT_EQ(doc.document()->lockDepth(), 1);
    // The count belongs to the document passed in. Counting for the current one would have put the
    // 1 on the other document.
    EXPECT_EQ(watcherCount(doc.document()), 1);
    EXPECT_EQ(watcherCount(other.document()), 0);
    ASSERT_EQ(tqdbUnlockDocument(doc.document()), Zcad::eOk);
    EXPECT_EQ(watcherCount(doc.document()), 0);
    EXPECT_EQ(doc.document()->lockDepth(), 0);
    // Without a lock the unlock fails and tells nobody.
    EXPECT_NE(tqdbUnlockDocument(doc.document()), Zcad::eOk);
}

TEST_F(Entities, ViewportNumbersOfTheCurrentLayout) {
    ZcDbIntArray numbers;
    // A leftover entry shows that the helper empties the array before filling it.
    numbers.append(99);
    ASSERT_TRUE(tqedGetViewportNumbers(numbers));
    ASSERT_EQ(numbers.length(), 1);
    // The model tab yields the single number 2.
    EXPECT_EQ(numbers[0], 2);
    // Leaving the model tab makes the paper layout current; the viewports appended below with
    // space 0 go there.
    db()->setTilemode(false);
    for (double h : {200.0, 50.0, 30.0}) {
        auto* vp = new ZcDbViewport();
        vp->setHeight(h);
        ASSERT_EQ(tqdbAppendEntity(vp, 0), Zcad::eOk);
        vp->close();
    }
    ASSERT_TRUE(tqedGetViewportNumbers(numbers));
    // The three appended viewports are numbered from 1 to 3.
    ASSERT_EQ(numbers.length(), 3);
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[2], 3);
}

TEST_F(Entities, UpdateAndRedraw) {
    ZcDbObjectId id = addLine(L"0");
    EXPECT_EQ(tqdbUpdateEntity(id), RTNORM);
    EXPECT_EQ(tqdbUpdateEntity(ZcDbObjectId()), RTERROR);
    // The redraw log may already hold entries, so the checks compare against its size here.
    const std::size_t before = zcedCommandLine().redraws().size();
    // A null id must add no redraw to the log.
    tqdbRedrawEntity(ZcDbObjectId(), 3);
    EXPECT_EQ(zcedCommandLine().redraws().size(), before);
    tqdbRedrawEntity(id, 3);
    EXPECT_EQ(zcedCommandLine().redraws().size(), before + 1);
}

}  // namespace
