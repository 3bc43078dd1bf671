/*
 * Checks the named containers of a drawing (dictionaries and symbol tables) and the data that
 * hangs on objects: xrecords, extended data, extension dictionaries and entity defaults. The tests
 * share a pattern: open the container for write, hand it a new object, and close both, since an
 * added object stays open until it is closed. An object that was refused, or never added, is still
 * the caller's and is deleted instead. Result buffer chains likewise have to be released by the
 * test.
 */
#include <gtest/gtest.h>

#include "db_testobjects.h"
#include "zrx/db.h"

namespace {

struct DbDictionary : ::testing::Test {
    // gtest builds the fixture anew for each test, so entries added in one are not seen in
    // another.
    ZcDbDatabase db;
};

TEST_F(DbDictionary, NamedObjectsDictionaryHoldsLayoutsAndGroups) {
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod), Zcad::eOk);
    EXPECT_TRUE(nod->has(L"ACAD_LAYOUT"));
    EXPECT_TRUE(nod->has(L"acad_group")) << "keys compare without case";
    nod->close();
    ZcDbDictionary* layouts = nullptr;
    ASSERT_EQ(db.getLayoutDictionary(layouts), Zcad::eOk);
    ZcDbLayout* model = nullptr;
    ASSERT_EQ(layouts->getAt(L"Model", model), Zcad::eOk);
    EXPECT_EQ(model->getBlockTableRecordId(), db.modelSpaceId());
    EXPECT_TRUE(model->modelType());
    model->close();
    layouts->close();
}

TEST_F(DbDictionary, SetAtGetAtRemoveAndIterate) {
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
    auto* velmora = new ZcDbDictionary();
    ZcDbObjectId velmoraId;
    ASSERT_EQ(nod->setAt(L"VELMORA", velmora, velmoraId), Zcad::eOk);
    // setAt makes the dictionary the owner; the test sets no owner itself.
    EXPECT_EQ(velmora->ownerId(), nod->objectId());
    auto* command = new ZcDbXrecord();
    ZcDbObjectId commandId;
    ASSERT_EQ(velmora->setAt(L"Command", command, commandId), Zcad::eOk);
    auto* other = new ZcDbXrecord();
    ZcDbObjectId otherId;
    ASSERT_EQ(velmora->setAt(L"Alpha", other, otherId), Zcad::eOk);
    // Closed so that the typed getAt below, which opens the entry for read, is refused for its
    // class and not for being open for write.
    command->close();
    other->close();

    std::vector<std::wstring> keys;
    // Command was entered first, yet Alpha is expected first: the iterator goes by key and not by
    // order of entry. The caller deletes the iterator.
    ZcDbDictionaryIterator* it = velmora->newIterator();
    for (; !it->done(); it->next()) keys.push_back(it->name());
    delete it;
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"Command"}));

    ZcDbObjectId found;
    EXPECT_EQ(velmora->getAt(L"COMMAND", found), Zcad::eOk);
    EXPECT_EQ(found, commandId);
    EXPECT_EQ(velmora->getAt(L"Missing", found), Zcad::eKeyNotFound);
    // Pins the number as well as the name, so renumbering the enumeration fails here.
    EXPECT_EQ(int(Zcad::eKeyNotFound), 22);
    ZcDbDictionary* wrong = nullptr;
    // The entry exists but is an xrecord, so asking for it through a dictionary pointer reports
    // the class and not a missing key.
    EXPECT_EQ(velmora->getAt(L"Command", wrong, ZcDb::kForRead), Zcad::eWrongObjectType);
    EXPECT_EQ(int(Zcad::eWrongObjectType), 33);
    EXPECT_EQ(velmora->numEntries(), 2u);
    ASSERT_EQ(velmora->remove(L"Alpha"), Zcad::eOk);
    EXPECT_EQ(velmora->numEntries(), 1u);
    EXPECT_EQ(velmora->remove(L"Alpha"), Zcad::eKeyNotFound);
    velmora->close();
    nod->close();
    EXPECT_TRUE(otherId.isValid()) << "a removed entry stays in the database";
}

TEST_F(DbDictionary, ReplacingAnEntryErasesTheOldOne) {
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId first, second;
    auto* a = new ZcDbXrecord();
    nod->setAt(L"KEY", a, first);
    a->close();
    auto* b = new ZcDbXrecord();
    // The key differs from the first only in case and so names the same entry: the old xrecord is
    // erased, not kept beside the new one.
    nod->setAt(L"key", b, second);
    b->close();
    nod->close();
    EXPECT_TRUE(first.isErased());
    EXPECT_FALSE(second.isErased());
}

TEST_F(DbDictionary, XrecordKeepsAResultBufferChain) {
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
    auto* xrec = new ZcDbXrecord();
    ZcDbObjectId xid;
    nod->setAt(L"DATA", xrec, xid);
    nod->close();
    double pt[3] = {1.5, 2.5, 3.5};
    ads_name link;
    zcdbGetZdsName(link, db.modelSpaceId());
    // Pairs of type and value up to the closing 0: a string, a 32-bit integer, a real, a point and
    // an object reference. The point and the reference are passed as arrays.
    resbuf* chain = zcutBuildList(1000, L"Открытие", 90, 7, 40, 0.25, 10, pt, 330, link, 0);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(xrec->setFromRbChain(chain), Zcad::eOk);
    // Closed and opened again by id, so the chain is read from the object in the database.
    xrec->close();
    ZcDbXrecord* back = nullptr;
    ASSERT_EQ(zcdbOpenObject(back, xid, ZcDb::kForRead), Zcad::eOk);
    resbuf* out = nullptr;
    // Hands out a chain of its own, which is still read after the xrecord is closed and has to be
    // released apart from the first.
    ASSERT_EQ(back->rbChain(&out), Zcad::eOk);
    back->close();
    EXPECT_TRUE(zcutRbEqual(chain, out));
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out->resval.rstring, L"Открытие");
    EXPECT_EQ(out->rbnext->resval.rlong, 7);
    ZcDbObjectId linked;
    // Four steps from the head: string, integer, real, point, then the reference.
    zcdbGetObjectId(linked, out->rbnext->rbnext->rbnext->rbnext->resval.rlname);
    EXPECT_EQ(linked, db.modelSpaceId());
    zcutRelRb(chain);
    zcutRelRb(out);
}

TEST_F(DbDictionary, BuildListRefusesAnUnknownType) {
    EXPECT_EQ(zcutBuildList(9999, 1, 0), nullptr);
}

TEST_F(DbDictionary, XDataNeedsARegisteredApplication) {
    auto* rec = new TqTestRecord();
    ZcDbObjectId id;
    db.addZcDbObject(id, rec);
    resbuf* xd = zcutBuildList(1001, L"TQAPP", 1000, L"значение", 1070, 3, 0);
    // The same chain is refused here and accepted two lines on; only the registration lies
    // between.
    EXPECT_EQ(rec->setXData(xd), Zcad::eKeyNotFound);
    EXPECT_EQ(zcdbRegApp(&db, L"TQAPP"), Zcad::eOk);
    EXPECT_EQ(rec->setXData(xd), Zcad::eOk);
    // The test never registers ACAD, so a new database has to know it already.
    resbuf* other = zcutBuildList(1001, L"ACAD", 1000, L"acad", 0);
    EXPECT_EQ(rec->setXData(other), Zcad::eOk);
    // Two rules at once: the application name is matched without case, and setting data for ACAD
    // left that of TQAPP in place.
    resbuf* mine = rec->xData(L"tqapp");
    EXPECT_TRUE(zcutRbEqual(mine, xd));
    // A run with no items removes that application's data only.
    resbuf* clear = zcutBuildList(1001, L"TQAPP", 0);
    EXPECT_EQ(rec->setXData(clear), Zcad::eOk);
    EXPECT_EQ(rec->xDataApplications(), std::vector<std::wstring>{L"ACAD"});
    rec->close();
    // The chain returned by xData is the caller's as well and is released with the three built
    // here.
    for (resbuf* r : {xd, other, mine, clear}) zcutRelRb(r);
}

TEST_F(DbDictionary, ExtensionDictionaryGoesWithItsOwner) {
    auto* rec = new TqTestRecord();
    ZcDbObjectId id;
    db.addZcDbObject(id, rec);
    ASSERT_EQ(rec->createExtensionDictionary(), Zcad::eOk);
    ZcDbObjectId ext = rec->extensionDictionary();
    EXPECT_TRUE(ext.isValid());
    // A second call does not replace the dictionary but reports that there is one.
    EXPECT_EQ(rec->createExtensionDictionary(), Zcad::eAlreadyInDb);
    // Only the owner is erased; the check after the close asks the dictionary's own id.
    rec->erase();
    rec->close();
    EXPECT_TRUE(ext.isErased());
}

TEST_F(DbDictionary, SymbolNameRules) {
    // The second field is passed on as the flag that permits a vertical bar: a|b is refused with
    // false and accepted with true. The spaces around lead are accepted as they are.
    struct Case {
        const wchar_t* name;
        bool pipe;
        bool valid;
    } cases[] = {
        {L"Слой 1", false, true}, {L"", false, false},       {L"a|b", false, false},
        {L"a|b", true, true},     {L"a<b", false, false},    {L" lead ", false, true},
        {L"a*b", false, false},   {L"VELMORA", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zcdbSNValidStatus(c.name, c.pipe),
                  c.valid ? Zcad::eOk : Zcad::eInvalidSymbolTableName)
            << std::wstring(c.name).size();
        // The same verdict in another form: both functions have to agree on every name.
        EXPECT_EQ(zcdbSNValid(c.name, c.pipe), c.valid ? 5100 : -5001)
            << std::wstring(c.name).size();
    }
}

TEST_F(DbDictionary, LayersLinetypesAndBlocks) {
    ZcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    auto* roads = new ZcDbLayerTableRecord();
    roads->setName(L"Дороги");
    roads->setIsFrozen(true);
    ASSERT_EQ(layers->add(roads), Zcad::eOk);
    roads->close();
    auto* dup = new ZcDbLayerTableRecord();
    // Differs from the first layer in case only, so names compare without case outside ASCII too.
    dup->setName(L"ДОРОГИ");
    EXPECT_EQ(layers->add(dup), Zcad::eDuplicateRecordName);
    EXPECT_EQ(int(Zcad::eDuplicateRecordName), 95);
    // The table refused this record and never took it over, so it is deleted and not closed.
    delete dup;
    auto* xref = new ZcDbLayerTableRecord();
    // The vertical bar in the name is enough to make the record dependent; the test sets no flag
    // for it.
    xref->setName(L"plan|walls");
    ASSERT_EQ(layers->add(xref), Zcad::eOk);
    EXPECT_TRUE(xref->isDependent());
    xref->close();
    ZcDbLayerTableRecord* back = nullptr;
    ASSERT_EQ(layers->getAt(L"дороги", back), Zcad::eOk);
    EXPECT_TRUE(back->isFrozen());
    back->close();
    layers->close();

    ZcDbLinetypeTable* lts = nullptr;
    ASSERT_EQ(db.getLinetypeTable(lts), Zcad::eOk);
    for (const wchar_t* name : {L"ByLayer", L"ByBlock", L"Continuous"})
        EXPECT_TRUE(lts->has(name)) << name;
    lts->close();

    ZcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks, ZcDb::kForWrite), Zcad::eOk);
    EXPECT_TRUE(blocks->has(L"*Model_Space"));
    EXPECT_TRUE(blocks->has(L"*Paper_Space"));
    ZcDbObjectId a, b;
    auto* anon1 = new ZcDbBlockTableRecord();
    // A bare *U asks the table for a number. Both blocks are still open when their names are read,
    // so the number is given in add and not on closing.
    anon1->setName(L"*U");
    ASSERT_EQ(blocks->add(a, anon1), Zcad::eOk);
    auto* anon2 = new ZcDbBlockTableRecord();
    anon2->setName(L"*U");
    ASSERT_EQ(blocks->add(b, anon2), Zcad::eOk);
    EXPECT_EQ(anon1->name(), L"*U0");
    EXPECT_EQ(anon2->name(), L"*U1");
    EXPECT_TRUE(anon2->isAnonymous());
    anon1->close();
    anon2->close();
    blocks->close();

    ZcDbViewportTable* vports = nullptr;
    ASSERT_EQ(db.getViewportTable(vports), Zcad::eOk);
    EXPECT_TRUE(vports->has(L"*Active"));
    vports->close();
}

TEST_F(DbDictionary, EntityTakesTheDatabaseDefaults) {
    // The lambda makes the colour in place. Index 3 is set by the test, so finding it on the
    // entity shows that the defaults come from this database.
    EXPECT_EQ(db.setCecolor([] {
        ZcCmColor c;
        c.setColorIndex(3);
        return c;
    }()),
              Zcad::eOk);
    auto* ent = new TqTestEntity();
    ent->setDatabaseDefaults(&db);
    EXPECT_EQ(ent->colorIndex(), 3);
    EXPECT_STREQ(ent->layer(), L"0");
    EXPECT_STREQ(ent->linetype(), L"ByLayer");
    EXPECT_EQ(ent->setLayer(L"нет такого"), Zcad::eKeyNotFound);
    // The entity was never added to a database, so it is deleted and not closed.
    delete ent;
}

}  // namespace
