/*
 * Checks TqDbTreeNode, a database object that keeps an ordered list of entries, each a key, an id
 * and a mark for owned or referenced. The tests go from entries held in memory, through the filed
 * form and its versions, to erasing, unerasing and undo in a drawing. Nodes on the stack serve
 * where no owner is needed; tests of ownership and undo use nodes that live in the fixture's
 * database and are reached by id through open pointers. Those pointers are mostly closed, by hand
 * or by a scope, before the result is looked at or an undo runs. NodeStream writes node records by
 * hand, and buildSubtree makes the small tree that the erase and walk tests share.
 */
#include "tqstyles/tqdbtreenode.h"

#include <functional>
#include <string>
#include <vector>

#include "tqstylestesting.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::TestStyle;
using Tag = ZcDbDwgFiler::Tag;

using TreeNode = Drawing;

// Ids that name real objects of the drawing, for entries.
struct Ids {
    ZcDbObjectId a, b, c;
};

TEST_F(TreeNode, ANewNodeHasItsDefaults) {
    TqDbTreeNode node;
    EXPECT_EQ(node.caption(), CString(L"TqDbTreeNode"));
    EXPECT_EQ(node.data(), 0);
    EXPECT_FALSE(node.needSort());
    EXPECT_TRUE(node.key().IsEmpty());
    EXPECT_EQ(node.count(), 0);
    EXPECT_TRUE(node.expressionStorageId().isNull());
    TqDbTreeNode named(L"Стили трассы", 7);
    EXPECT_EQ(named.caption(), CString(L"Стили трассы"));
    EXPECT_EQ(named.data(), 7);
}

TEST_F(TreeNode, TheClassRegistersWithItsExactTexts) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbTreeNode");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(TqDbTreeNode::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"AcDbObject");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 1);
    EXPECT_STREQ(cls->dxfName(), L"TQDBTREENODE");
    // The fields of the application text are parted by runs of exactly six tabs, and the whole
    // string is compared, so a changed tab or space fails the test.
    const std::wstring six = L"\t\t\t\t\t\t";
    const std::wstring app = L"\"TqStyles" + six + L"|Product Desc:     Узел дерева" + six +
                             L"|Company:          ТАРВИНА" + six +
                             L"|WEB Address:      www.tarvina.ru\"";
    EXPECT_EQ(std::wstring(cls->appName()), app);
    // A second registration changes nothing; the pseudo-constructor makes a node.
    TqDbTreeNode::rxInit();
    TqDbTreeNode::rxInit(nullptr);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbTreeNode"), cls);
    // The created object is not in a database, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<ZcRxObject> made(cls->create());
    EXPECT_NE(TqDbTreeNode::cast(made.get()), nullptr);
}

TEST_F(TreeNode, KeysMatchWithoutCaseAndTheFirstSpellingStays) {
    const ZcDbObjectId id1 = add(new TestStyle()), id2 = add(new TestStyle());
    TqDbTreeNode node;
    // setAt answers the place of the entry. The second call answers 0 again because "ABC" finds
    // "abc" there: the id is replaced, the spelling and the count stay.
    EXPECT_EQ(node.setAt(L"abc", id1, false), 0);
    EXPECT_EQ(node.setAt(L"ABC", id2, false), 0);
    ASSERT_EQ(node.count(), 1);
    CString key;
    ZcDbObjectId id;
    ASSERT_TRUE(node.at(0, key, id));
    EXPECT_EQ(key, CString(L"abc"));
    EXPECT_EQ(id, id2);
    EXPECT_EQ(node.at(L"aBc"), id2);
    EXPECT_TRUE(node.isKeyExist(L"ABC"));
    EXPECT_EQ(node.index(L"Abc"), 0);
    // Cyrillic folds too.
    node.setAtReference(L"Ёлка", id1);
    EXPECT_EQ(node.index(L"ёЛКА"), 1);
}

TEST_F(TreeNode, AbsentKeysAndIdsAnswerNullFalseAndMinusOne) {
    const ZcDbObjectId id1 = add(new TestStyle());
    TqDbTreeNode node;
    node.setAtReference(L"a", id1);
    // Starts as a real id, so a failed lookup that wrote null into its output would show in the
    // comparison below.
    ZcDbObjectId untouched = id1;
    EXPECT_TRUE(node.at(L"b").isNull());
    EXPECT_FALSE(node.at(L"b", untouched));
    EXPECT_EQ(untouched, id1);
    EXPECT_EQ(node.index(L"b"), -1);
    EXPECT_FALSE(node.isObjectExist(ZcDbObjectId::kNull));
    // Starts as true so that the later false for id1 proves the call wrote it. The failed lookup
    // of the null id comes first and its output is not looked at.
    bool owned = true;
    EXPECT_FALSE(node.getObjectReferenceType(ZcDbObjectId::kNull, owned));
    EXPECT_TRUE(node.getObjectReferenceType(id1, owned));
    EXPECT_FALSE(owned);
    // Removing or renaming a key that is not there is a silent no-op: neither call reports
    // anything, and renameKey must not enter the new key.
    node.remove(L"zz");
    node.renameKey(L"zz", L"yy");
    EXPECT_EQ(node.count(), 1);
}

TEST_F(TreeNode, ReferenceAndOwnershipFlagsFollowTheRules) {
    const ZcDbObjectId id1 = add(new TestStyle()), id2 = add(new TestStyle());
    // The node has to live in the drawing here: with the owner flag set, setAt writes the node's
    // own id into the object as its owner, which a node on the stack cannot offer.
    const ZcDbObjectId root = addRootNode(L"Root");
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    node->setAt(L"owned", id1, true);
    node->setAtReference(L"ref", id2);
    bool owned = false;
    ASSERT_TRUE(node->getObjectReferenceType(id1, owned));
    EXPECT_TRUE(owned);
    // An owned entry turns into a reference; a reference stays one under setAt.
    node->setAtReference(L"OWNED", id1);
    ASSERT_TRUE(node->getObjectReferenceType(id1, owned));
    EXPECT_FALSE(owned);
    // The entry was made by setAtReference, and setAt under the same key must not turn it into an
    // owned one. The change of kind goes one way, from owned to reference.
    node->setAt(L"ref", id2, false);
    ASSERT_TRUE(node->getObjectReferenceType(id2, owned));
    EXPECT_FALSE(owned);
    node.close();
    // setAt with the owner flag made this node the object's owner.
    ZcDbObjectPointer<ZcDbObject> style(id1, ZcDb::kForRead);
    EXPECT_EQ(style->ownerId(), root);
}

TEST_F(TreeNode, SettingAnOwnerThatCannotBeOpenedChangesNothing) {
    const ZcDbObjectId id1 = add(new TestStyle());
    TqDbTreeNode node;
    // Holding the style open for write keeps setAt from opening it to change its owner. The call
    // must then fail before it enters anything, or the node would list as owned an object whose
    // owner was not set.
    ZcDbObjectPointer<ZcDbObject> held(id1, ZcDb::kForWrite);
    EXPECT_EQ(node.setAt(L"a", id1, true), -1);
    EXPECT_EQ(node.count(), 0);
}

TEST_F(TreeNode, SortedListingsCollateWithoutCaseAndIdsFollowTheirKeys) {
    const ZcDbObjectId ib = add(new TestStyle()), iA = add(new TestStyle()),
                       ia = add(new TestStyle());
    TqDbTreeNode node;
    // Keys equal without case arrive only through setAtKey or a file.
    node.setAtReference(L"b", ib);
    node.setAtReference(L"x", iA);
    node.setAtReference(L"y", ia);
    node.setAtKey(1, L"A");
    node.setAtKey(2, L"a");
    ZcArray<CString> keys;
    // The array goes in with an old element, so the length of 3 below shows that the listing
    // empties it first.
    keys.append(L"stale");
    node.getKeyArray(keys, true);
    ASSERT_EQ(keys.length(), 3);
    EXPECT_EQ(keys[0], CString(L"A"));
    EXPECT_EQ(keys[1], CString(L"a"));
    EXPECT_EQ(keys[2], CString(L"b"));
    ZcArray<ZcDbObjectId> ids;
    // The ids must be sorted by their keys, not by their own values: "A", "a", "b" stand at places
    // 1, 2, 0, so the ids come out as iA, ia, ib.
    node.getObjectArray(ids, true);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], iA);
    EXPECT_EQ(ids[1], ia);
    EXPECT_EQ(ids[2], ib);
    // The node itself keeps its order.
    node.getKeyArray(keys, false);
    EXPECT_EQ(keys[0], CString(L"b"));
    // Russian collation: "ё" sorts with "е", before "ж".
    TqDbTreeNode russian;
    // Comparing character codes would fail here: "Ё" is U+0401, ahead of "е" (U+0435), and its
    // small form "ё" is U+0451, behind "ж" (U+0436). Collation treats "ё" like "е" at first, so
    // "еда" and "Ёж" are told apart by their second letters, "д" before "ж".
    russian.setAtReference(L"жук", ib);
    russian.setAtReference(L"Ёж", iA);
    russian.setAtReference(L"еда", ia);
    russian.getKeyArray(keys, true);
    EXPECT_EQ(keys[0], CString(L"еда"));
    EXPECT_EQ(keys[1], CString(L"Ёж"));
    EXPECT_EQ(keys[2], CString(L"жук"));
}

TEST_F(TreeNode, CreateMakesAChildOnceAndChecksTheIndexFirst) {
    const ZcDbObjectId root = addRootNode(L"Root");
    const ZcDbObjectId style = add(new TestStyle());
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
    // Counted after the root and the style are in the drawing, so each later difference comes from
    // create alone.
    const std::size_t objectsBefore = database.numObjects();
    // The arguments are key, caption, data, the sort flag and the place; -1 puts the new entry at
    // the end.
    const ZcDbObjectId first = node->create(L"Стили", L"Стили трассы", 3, true, -1);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(database.numObjects(), objectsBefore + 1);
    node->setAtReference(L"style", style);
    // An existing key (any case) answers its id, a node or not.
    EXPECT_EQ(node->create(L"СТИЛИ", L"x", 0, false, -1), first);
    EXPECT_EQ(node->create(L"STYLE", L"x", 0, false, -1), style);
    // Outside 0..count: nothing made, nothing entered.
    for (int bad : {-2, 3, 100}) {
        // With two entries the places 0, 1 and 2 are valid, so 3 is the first one too far. The
        // object count is checked as well as the entry count, because a node added to the drawing
        // before the place was checked would be left there without an entry.
        EXPECT_TRUE(node->create(L"new", L"x", 0, false, bad).isNull()) << bad;
        EXPECT_EQ(node->count(), 2) << bad;
        EXPECT_EQ(database.numObjects(), objectsBefore + 1) << bad;
    }
    // Inserting at 0 pushes the others back, so "Стили" moves from place 0 to 1 and its lookup by
    // key has to follow.
    const ZcDbObjectId front = node->create(L"front", L"Начало", 0, false, 0);
    EXPECT_EQ(node->at(0), front);
    EXPECT_EQ(node->index(L"стили"), 1);
    node.close();

    ZcDbObjectPointer<TqDbTreeNode> child(first, ZcDb::kForRead);
    ASSERT_EQ(child.openStatus(), Zcad::eOk);
    // The child carries its own key besides the one in the parent's entry; unerasing relies on it
    // to enter the node in its parent again.
    EXPECT_EQ(child->key(), CString(L"Стили"));
    EXPECT_EQ(child->caption(), CString(L"Стили трассы"));
    EXPECT_EQ(child->data(), 3);
    EXPECT_TRUE(child->needSort());
    EXPECT_EQ(child->ownerId(), root);
}

TEST_F(TreeNode, MovesRenamesAndRemovalsKeepTheArraysInStep) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle()), c = add(new TestStyle());
    TqDbTreeNode node;
    node.setAtReference(L"a", a);
    node.setAt(L"b", b, false);
    node.setAtReference(L"c", c);
    // The place is counted in the list after the move: a, b, c becomes b, c, a. The key, the id
    // and the reference mark have to travel together, which the checks below test one by one.
    ASSERT_TRUE(node.moveKey(L"A", 2));
    EXPECT_EQ(node.at(0), b);
    EXPECT_EQ(node.at(2), a);
    EXPECT_EQ(node.index(L"a"), 2);
    bool owned = true;
    ASSERT_TRUE(node.getObjectReferenceType(a, owned));
    EXPECT_FALSE(owned);
    // Outside 0..count-1 the entry would be lost: nothing moves.
    for (int bad : {-1, 3, 10}) {
        // Unlike create, which takes the count itself as a place for a new entry, moveKey refuses
        // it: with three entries, 3 is already outside because the list does not grow.
        EXPECT_FALSE(node.moveKey(L"b", bad)) << bad;
        EXPECT_EQ(node.count(), 3);
        EXPECT_EQ(node.at(0), b);
    }
    EXPECT_FALSE(node.moveKey(L"none", 0));
    // A rename changes the key and not the place, and the old key must stop being found.
    node.renameKey(L"B", L"bee");
    EXPECT_EQ(node.index(L"bee"), 0);
    EXPECT_EQ(node.index(L"b"), -1);
    // The list is now bee, c, a, so place 1 is the entry of c. setAtKey goes by place and answers
    // false when there is no such place.
    EXPECT_TRUE(node.setAtKey(1, L"see"));
    EXPECT_EQ(node.at(L"SEE"), c);
    EXPECT_FALSE(node.setAtKey(3, L"x"));
    EXPECT_FALSE(node.removeAt(-1));
    EXPECT_FALSE(node.removeAt(3));
    EXPECT_TRUE(node.at(3).isNull());
    // Both outputs get a value first, because a place out of range must leave them as they were.
    CString key = L"k";
    ZcDbObjectId id = a;
    EXPECT_FALSE(node.at(-1, key, id));
    EXPECT_EQ(key, CString(L"k"));
    // This remove takes an id and the one further down takes a key; both close the gap, so the
    // last entry, a, is still found under its key.
    node.remove(c);
    EXPECT_EQ(node.count(), 2);
    EXPECT_FALSE(node.isObjectExist(c));
    node.remove(L"BEE");
    EXPECT_EQ(node.count(), 1);
    EXPECT_EQ(node.at(L"a"), a);
    node.removeAll();
    EXPECT_EQ(node.count(), 0);
    EXPECT_FALSE(node.isKeyExist(L"a"));
}

TEST_F(TreeNode, DuplicateKeysFromSetAtKeyAnswerTheFirstEntry) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    TqDbTreeNode node;
    node.setAtReference(L"x", a);
    node.setAtReference(L"y", b);
    // Gives the second entry the key "X", which equals "x" without case. setAtKey does not refuse
    // such a duplicate, so lookups need a rule for it: the lower place wins.
    node.setAtKey(1, L"X");
    EXPECT_EQ(node.at(L"x"), a);
    // With the first entry gone, the same lookup has to reach the second. An index that just
    // dropped the removed key would answer null here.
    node.removeAt(0);
    EXPECT_EQ(node.at(L"x"), b);
}

TEST_F(TreeNode, TheFilingHasItsFieldOrderAndWidths) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    TqDbTreeNode node(L"Узел", 5);
    node.setKey(L"k");
    // The third argument of setAt decides whether the object's owner is changed, not how the entry
    // is marked: passed false, the new entry is still filed as owned, as its soft ownership id
    // below shows.
    node.setAt(L"owned", a, false);
    node.setAtReference(L"ref", b);
    // Records what the base class files by itself. Its length is then skipped, so the expected
    // list covers the node's own fields and does not depend on the base.
    ZcDbRecordingFiler base;
    node.ZcDbObject::dwgOutFields(&base);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(node.dwgOutFields(&filer), Zcad::eOk);
    const std::vector<ZcDbRecordingFiler::Item>& items = filer.items();
    const std::size_t skip = base.items().size();
    // In order: version, key, caption, data, sort flag and count; then for each entry its key, its
    // owned mark and its id; last the expression storage. The mark selects the kind of id, soft
    // ownership for the owned entry and soft pointer for the reference.
    const std::vector<Tag> expected = {
        Tag::kInt32, Tag::kString,        Tag::kString,         Tag::kInt32,           Tag::kBool,
        Tag::kInt32, Tag::kString,        Tag::kBool,           Tag::kSoftOwnershipId, Tag::kString,
        Tag::kBool,  Tag::kSoftPointerId, Tag::kHardOwnershipId};
    ASSERT_EQ(items.size(), skip + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items[skip + i].tag, expected[i]) << i;
    EXPECT_EQ(items[skip].width, 4u);      // the version
    EXPECT_EQ(items[skip + 3].width, 4u);  // data
    EXPECT_EQ(items[skip + 5].width, 4u);  // the count
}

// A node stream of an older version, written by hand.
struct NodeStream {
    std::uint32_t version = 43;
    std::int32_t count = -1;  // -1: the number of entries
    std::vector<std::tuple<std::wstring, bool, ZcDbObjectId>> entries;
    // False leaves out the closing storage id, as a record of version 6 has none.
    bool storage = true;
    ZcDbObjectId storageId;
    void write(ZcDbDwgFiler& filer) const {
        // A fresh node supplies the base class part, which has to come before the version number.
        TqDbTreeNode plain;
        plain.ZcDbObject::dwgOutFields(&filer);
        filer.writeUInt32(version);
        // For these versions the record ends after the number, so a reader that went on to the
        // fields would run off the end.
        if (version == 0 || version == 1 || version > 43) return;
        filer.writeString(L"ключ");
        filer.writeString(L"Подпись");
        filer.writeInt32(9);
        filer.writeBoolean(true);
        filer.writeInt32(count >= 0 ? count : std::int32_t(entries.size()));
        for (const auto& [key, owned, id] : entries) {
            filer.writeString(key.c_str());
            filer.writeBoolean(owned);
            // The reader must see the same kind of id as the mark announces, so the two are
            // written from one flag.
            if (owned)
                filer.writeSoftOwnershipId(id);
            else
                filer.writeSoftPointerId(id);
        }
        if (storage) filer.writeHardOwnershipId(storageId);
    }
};

TEST_F(TreeNode, AVersionSixNodeReadsWithoutStorageAndWritesBackAsTheCurrentVersion) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    NodeStream old;
    old.version = 6;
    old.storage = false;
    old.entries = {{L"a", true, a}, {L"b", false, b}};
    ZcDbDwgFiler in;
    old.write(in);
    // Writing leaves the filer at its end; reading has to begin at the start.
    in.rewind();
    TqDbTreeNode node;
    ASSERT_EQ(node.dwgInFields(&in), Zcad::eOk);
    // Shows that the reader asked for no storage id and left no data behind, so the version number
    // alone decides whether that field is expected.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(node.key(), CString(L"ключ"));
    EXPECT_EQ(node.caption(), CString(L"Подпись"));
    EXPECT_EQ(node.data(), 9);
    EXPECT_TRUE(node.needSort());
    ASSERT_EQ(node.count(), 2);
    EXPECT_EQ(node.at(L"A"), a);
    bool owned = true;
    node.getObjectReferenceType(b, owned);
    EXPECT_FALSE(owned);
    EXPECT_TRUE(node.expressionStorageId().isNull());

    ZcDbDwgFiler out;
    ASSERT_EQ(node.dwgOutFields(&out), Zcad::eOk);
    out.rewind();
    // This node just takes the base class part off the stream, which leaves the filer standing at
    // the version number.
    TqDbTreeNode plain;
    plain.ZcDbObject::dwgInFields(&out);
    std::uint32_t version = 0;
    out.readUInt32(&version);
    EXPECT_EQ(version, 43u);
    // Back to the start, since a full read begins with the base class part that was already taken.
    out.rewind();
    TqDbTreeNode again;
    ASSERT_EQ(again.dwgInFields(&out), Zcad::eOk);
    EXPECT_TRUE(out.atEnd());
    EXPECT_EQ(again.count(), 2);
    EXPECT_TRUE(again.expressionStorageId().isNull());
}

TEST_F(TreeNode, TheCurrentVersionKeepsItsExpressionStorage) {
    const ZcDbObjectId storage = add(new TestStyle());
    NodeStream current;
    // NodeStream's default version is 43, the current one, so the storage id is written last and
    // must be read back.
    current.storageId = storage;
    ZcDbDwgFiler in;
    current.write(in);
    in.rewind();
    TqDbTreeNode node;
    ASSERT_EQ(node.dwgInFields(&in), Zcad::eOk);
    EXPECT_EQ(node.expressionStorageId(), storage);
}

TEST_F(TreeNode, VersionsOneAndNewerThanCurrentMakeAProxy) {
    // 1 is refused although it is lower than the current version, 44 is the first one above it,
    // and 1000 is far above. All give the same answer, so the object is kept as a proxy instead of
    // being read in part.
    for (std::uint32_t v : {1u, 44u, 1000u}) {
        NodeStream s;
        s.version = v;
        ZcDbDwgFiler in;
        s.write(in);
        in.rewind();
        TqDbTreeNode node;
        EXPECT_EQ(node.dwgInFields(&in), Zcad::eMakeMeProxy) << v;
        EXPECT_EQ(int(Zcad::eMakeMeProxy), 301);
    }
    NodeStream zero;
    zero.version = 0;
    ZcDbDwgFiler in;
    zero.write(in);
    in.rewind();
    // Version 0 is a success that reads no fields: the node keeps the caption it had before.
    TqDbTreeNode node(L"Своя", 4);
    EXPECT_EQ(node.dwgInFields(&in), Zcad::eOk);
    EXPECT_EQ(node.caption(), CString(L"Своя"));
}

TEST_F(TreeNode, ANullIdReadIsDropped) {
    const ZcDbObjectId a = add(new TestStyle());
    NodeStream s;
    // The null id comes first and is marked as owned, so dropping it must also move the next entry
    // up to place 0 and keep its key from being entered.
    s.entries = {{L"gone", true, ZcDbObjectId::kNull}, {L"a", false, a}};
    ZcDbDwgFiler in;
    s.write(in);
    in.rewind();
    TqDbTreeNode node;
    ASSERT_EQ(node.dwgInFields(&in), Zcad::eOk);
    ASSERT_EQ(node.count(), 1);
    EXPECT_EQ(node.at(0), a);
    EXPECT_FALSE(node.isKeyExist(L"gone"));
}

TEST_F(TreeNode, ACountBeyondTheEntriesStopsWithTheFilersError) {
    const ZcDbObjectId a = add(new TestStyle());
    // A count of 2 is one more than the record holds. 0x7fffffff announces over two billion
    // entries, so the reader has to stop at the first failed read and must not set aside room for
    // the announced number.
    for (std::int32_t count : {2, 0x7fffffff}) {
        NodeStream s;
        // Without the storage id the record ends after its one entry, so the read of the second
        // fails at once.
        s.storage = false;
        s.count = count;
        s.entries = {{L"a", false, a}};
        ZcDbDwgFiler in;
        s.write(in);
        in.rewind();
        // What the node held stays when the record does not read.
        TqDbTreeNode node(L"Прежний", 2);
        node.setAtReference(L"kept", a);
        EXPECT_NE(node.dwgInFields(&in), Zcad::eOk) << count;
        EXPECT_EQ(node.count(), 1) << count;
        EXPECT_TRUE(node.isKeyExist(L"kept")) << count;
        EXPECT_EQ(node.caption(), CString(L"Прежний")) << count;
    }
}

// Root → child (owned) → grandchild (owned) and a style owned by the child;
// the child also refers to a style that lives elsewhere.
struct Subtree {
    ZcDbObjectId root, child, grandchild, ownedStyle, referenced;
};

// Builds the tree from the top down. The parent has to exist before create can enter a child in
// it, and the root is closed before the child is opened.
Subtree buildSubtree(Drawing& d) {
    Subtree t;
    t.root = d.addRootNode(L"Root");
    t.referenced = d.add(new TestStyle());
    ZcDbObjectPointer<TqDbTreeNode> root(t.root, ZcDb::kForWrite);
    t.child = root->create(L"child", L"Дети", 0, false, -1);
    root.close();
    ZcDbObjectPointer<TqDbTreeNode> child(t.child, ZcDb::kForWrite);
    t.grandchild = child->create(L"grand", L"Внуки", 0, false, -1);
    auto* style = new TestStyle();
    EXPECT_EQ(d.db()->addZcDbObject(t.ownedStyle, style), Zcad::eOk);
    // The style has to be closed before setAt with the owner flag, which opens it to write its
    // owner; held open, it would make setAt answer -1 and enter nothing.
    style->close();
    child->setAt(L"style", t.ownedStyle, true);
    child->setAtReference(L"ref", t.referenced);
    return t;
}

TEST_F(TreeNode, ErasingANodeErasesWhatItOwnsAndLeavesItsParent) {
    const Subtree t = buildSubtree(*this);
    {
        // The scope closes the child again, so the checks below look at the state after the erase
        // is complete.
        ZcDbObjectPointer<TqDbTreeNode> child(t.child, ZcDb::kForWrite);
        ASSERT_EQ(child->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(t.child.isErased());
    EXPECT_TRUE(t.grandchild.isErased());
    EXPECT_TRUE(t.ownedStyle.isErased());
    EXPECT_FALSE(t.referenced.isErased());
    ZcDbObjectPointer<TqDbTreeNode> root(t.root, ZcDb::kForRead);
    // The erased child removed its own entry from the root, so no key is left that leads to an
    // erased object.
    EXPECT_EQ(root->count(), 0);
    root.close();
    // The grandchild kept its entry in the child: the child erased it.
    ZcDbObjectPointer<TqDbTreeNode> child(t.child, ZcDb::kForRead, true);
    // Opened with the last argument true, since the node is erased by now. Its list still names
    // what it owned, although those objects were erased with it.
    EXPECT_TRUE(child->isKeyExist(L"grand"));
    EXPECT_TRUE(child->isKeyExist(L"style"));
}

TEST_F(TreeNode, UneraseEntersTheNodeAgainUnderItsKey) {
    const Subtree t = buildSubtree(*this);
    {
        ZcDbObjectPointer<TqDbTreeNode> child(t.child, ZcDb::kForWrite);
        ASSERT_EQ(child->erase(), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> child(t.child, ZcDb::kForWrite, true);
        // erase(false) takes the erasure back. The node then enters itself in its owner under its
        // stored key "child", which the root finds as "CHILD".
        ASSERT_EQ(child->erase(false), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbTreeNode> root(t.root, ZcDb::kForRead);
    EXPECT_EQ(root->at(L"CHILD"), t.child);
    // setAt enters a new key as owned.
    bool owned = false;
    ASSERT_TRUE(root->getObjectReferenceType(t.child, owned));
    EXPECT_TRUE(owned);
}

TEST_F(TreeNode, ANodeWithoutOwnerErasesAloneAndRootNodesKeepTheirDictionary) {
    const ZcDbObjectId style = add(new TestStyle());
    auto* loose = new TqDbTreeNode();
    ZcDbObjectId id;
    ASSERT_EQ(database.addZcDbObject(id, loose), Zcad::eOk);
    // The owner flag is false, so the style keeps the owner it had, and the node itself was added
    // without one. Erasing the node must then leave the style alone.
    loose->setAt(L"s", style, false);
    ASSERT_EQ(loose->erase(), Zcad::eOk);
    loose->close();
    EXPECT_FALSE(style.isErased());

    const ZcDbObjectId root = addRootNode(L"Objects");
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
    EXPECT_EQ(node->erase(), Zcad::eOk);
}

TEST_F(TreeNode, GetAllObjectsWalksTheSubtree) {
    const Subtree t = buildSubtree(*this);
    ZcDbObjectPointer<TqDbTreeNode> root(t.root, ZcDb::kForRead);
    ZcArray<ZcDbObjectId> ids;
    root->getAllObjects(ids, false);
    for (ZcDbObjectId id : {t.child, t.grandchild, t.ownedStyle, t.referenced})
        EXPECT_TRUE(ids.contains(id));
    // The second argument leaves the tree nodes out of the result but not out of the walk: the
    // styles are still found although they hang below the child.
    ZcArray<ZcDbObjectId> objectsOnly;
    root->getAllObjects(objectsOnly, true);
    EXPECT_FALSE(objectsOnly.contains(t.child));
    EXPECT_TRUE(objectsOnly.contains(t.ownedStyle));
    EXPECT_TRUE(objectsOnly.contains(t.referenced));
}

// The ways a node grows by an entry at its end, as STYLEADD and the module's
// managers grow "Styles": each command undone puts the node back to its
// filed bytes before it, and a command alone in the history holds about its
// entry, not the node of 400 entries. An entry replaced under its key goes
// with the whole node, and undoes so too.
TEST_F(TreeNode, AnEntryAppendedIsKeptForUndoByItself) {
    struct Case {
        const char* name;
        std::function<void(Drawing&, TqDbTreeNode&, int)> add;
    };
    const Case cases[] = {
        {"setAt owned",
         [](Drawing& d, TqDbTreeNode& node, int n) {
             node.setAt(CString(L"Стиль ") + std::to_wstring(n).c_str(), d.add(new TestStyle()),
                        true);
         }},
        {"setAtReference",
         [](Drawing& d, TqDbTreeNode& node, int n) {
             node.setAtReference(CString(L"Ссылка ") + std::to_wstring(n).c_str(),
                                 d.add(new TestStyle()));
         }},
        {"create at the end",
         [](Drawing&, TqDbTreeNode& node, int n) {
             // Odd numbers pass -1 and even ones the current count. Both mean the end of the list,
             // so both have to be recorded as an append.
             node.create(CString(L"Узел ") + std::to_wstring(n).c_str(), L"Узел", n, false,
                         n % 2 ? -1 : node.count());
         }},
        {"a key replaced",
         [](Drawing& d, TqDbTreeNode& node, int n) {
             // The first 399 calls fill the node with new keys; from 400 on an existing key is hit
             // in another case. For n = 400, 400 % 7 + 1 is 2, so "стиль 2" replaces the id under
             // "Стиль 2" and the count stays 399.
             if (n < 400)
                 node.setAt(CString(L"Стиль ") + std::to_wstring(n).c_str(), d.add(new TestStyle()),
                            true);
             else
                 node.setAt(CString(L"стиль ") + std::to_wstring(n % 7 + 1).c_str(),
                            d.add(new TestStyle()), true);
         }},
    };
    // Gives the node as the bytes it files for undo. Comparing these covers order, spelling, marks
    // and ids at once, where a count would miss a wrong entry.
    auto filed = [this](const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, db());
        node->dwgOutFields(&filer);
        return filer.takeBytes();
    };
    int root = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZcDbObjectId id = addRootNode((L"Root" + std::to_wstring(++root)).c_str());
        // One command is one undo group. The inner scope closes the node before the group ends, so
        // its change belongs to this group.
        auto command = [&](int n) {
            database.startUndoGroup(L"STYLEADD");
            {
                ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForWrite);
                c.add(*this, *node.object(), n);
            }
            database.endUndoGroup();
        };
        int n = 1;
        for (; n < 400; ++n) command(n);
        const std::size_t nodeBytes = filed(id).size();
        // Drops the 399 commands that filled the node, so that the history holds what is measured
        // or undone below and nothing else.
        database.clearUndoHistory();
        std::vector<std::vector<std::uint8_t>> before;
        for (int i = 0; i < 4; ++i, ++n) {
            // Taken before each of the commands 400 to 403. The loop below then undoes them from
            // the last to the first, so each undo works on the list that its own command left.
            before.push_back(filed(id));
            command(n);
        }
        while (!before.empty()) {
            // Makes sure that the command did change the node; otherwise an undo that did nothing
            // would pass the next comparison.
            ASSERT_NE(filed(id), before.back());
            ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
            EXPECT_EQ(filed(id), before.back());
            before.pop_back();
        }
        database.clearUndoHistory();
        command(n);
        // A replaced entry is stored with the whole node, so its history exceeds half the node's
        // bytes. An append has to stay below an eighth of them, which leaves room for the new
        // object and the group itself but not for a copy of the list.
        const bool replaced = std::string(c.name) == "a key replaced";
        if (replaced)
            EXPECT_GT(database.undoHistorySize(), nodeBytes / 2);
        else
            EXPECT_LT(database.undoHistorySize() * 8, nodeBytes)
                << database.undoHistorySize() << " bytes held for a node of " << nodeBytes;
        // Looked up after the undo, the keys are the node's own.
        ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        // n is 404 here, and the command that added or replaced with it has been undone, so the
        // count is that of the fill, 1 to 399.
        EXPECT_EQ(node->count(), 399);
        for (const wchar_t* prefix : {L"Стиль ", L"Ссылка ", L"Узел "})
            EXPECT_FALSE(node->isKeyExist(CString(prefix) + std::to_wstring(n).c_str()));
    }
}

// Items that do not name the node's last entry (damaged, or a node changed
// since) are refused and change nothing, an empty node's too.
TEST_F(TreeNode, AnAppendTakenBackMustBeTheNodesLastEntry) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    const ZcDbObjectId id = addRootNode(L"Root");
    struct Case {
        const char* what;
        int entries;  // the node's entries first: "A" holding a, then "B" holding b
        std::int32_t change, at;
        const wchar_t* key;
        bool second;  // the id recorded: b, else a
    };
    // Each row departs from a valid record in one respect. With two entries the last place is 1,
    // so place 0 is refused; with one entry it is 0, so place 1 is. The key must match exactly:
    // "a" is refused against "A", although a lookup would take them as equal.
    const Case cases[] = {
        {"an empty node", 0, 1, -1, L"A", false},
        {"a place before the first", 1, 1, -1, L"A", false},
        {"not the last place", 2, 1, 0, L"A", false},
        {"beyond the last", 1, 1, 1, L"A", false},
        {"another id", 1, 1, 0, L"A", true},
        {"another key", 1, 1, 0, L"a", false},
        {"another change", 1, 7, 0, L"A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForWrite);
        // The rows share one node, so each begins by emptying it.
        node->removeAll();
        if (c.entries > 0) node->setAtReference(L"A", a);
        if (c.entries > 1) node->setAtReference(L"B", b);
        ZcDbDwgFiler items(ZcDb::kUndoFiler, db());
        // The order is the one applyPartialUndo reads: kind of change, list, place, key, id. The
        // rows use 1 for an append, and 7 stands for a kind that the node does not know.
        items.writeInt32(c.change);
        items.writeInt32(0);  // the node's one list
        items.writeInt32(c.at);
        items.writeString(c.key);
        items.writeSoftPointerId(ZcDbSoftPointerId(c.second ? b : a));
        ZcDbDwgFiler read(ZcDb::kUndoFiler, db());
        read.setBytes(items.takeBytes());
        EXPECT_EQ(node->applyPartialUndo(&read, TqDbTreeNode::desc()), Zcad::eInvalidInput);
        EXPECT_EQ(node->count(), c.entries);
    }
}

// A node made in a command records none of its entries (undo erases it):
// an entry it gets and then loses, has replaced or renamed in the same
// command undoes with the rest, and the parent is as it was before.
TEST_F(TreeNode, ANodeNewInTheCommandUndoesWhateverItsEntriesWentThrough) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    const ZcDbObjectId root = addRootNode(L"Root");
    struct Case {
        const char* what;
        std::function<void(TqDbTreeNode&)> then;
    };
    // Each action hits the entry made just before it, "стиль" by matching "Стиль" without case.
    // Afterwards the last entry is gone or different, so a recorded append could not be taken
    // back.
    const Case cases[] = {
        {"removed", [](TqDbTreeNode& node) { node.remove(CString(L"Стиль")); }},
        {"replaced", [&](TqDbTreeNode& node) { node.setAtReference(L"стиль", b); }},
        {"renamed", [](TqDbTreeNode& node) { node.renameKey(L"Стиль", L"Другой"); }},
    };
    auto filed = [this](const ZcDbObjectId& id) {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, db());
        node->dwgOutFields(&filer);
        return filer.takeBytes();
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty history, so the group undone below is the one made here.
        database.clearUndoHistory();
        const std::vector<std::uint8_t> before = filed(root);
        database.startUndoGroup(L"STYLEADD");
        ZcDbObjectId child;
        {
            ZcDbObjectPointer<TqDbTreeNode> parent(root, ZcDb::kForWrite);
            child = parent->create(CString(L"Узел ") + std::to_wstring(++made).c_str(), L"Узел", 0,
                                   false);
            ASSERT_FALSE(child.isNull());
        }
        {
            ZcDbObjectPointer<TqDbTreeNode> node(child, ZcDb::kForWrite);
            node->setAtReference(L"Стиль", a);
            c.then(*node.object());
        }
        database.endUndoGroup();
        ASSERT_EQ(database.undoLastGroup(), Zcad::eOk) << wc::toUtf8(database.lastUndoError());
        // The parent existed before the command, so its new entry has to be taken back, while the
        // child is dealt with by erasing it.
        EXPECT_EQ(filed(root), before);
        EXPECT_TRUE(child.isErased());
    }
}

// A node appended to since a command with recording off: the entry the
// command recorded is no longer its last, and undo says so before it puts
// anything back; the command stays.
TEST_F(TreeNode, AnEntryNoLongerLastLeavesItsCommandWhole) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    const ZcDbObjectId root = addRootNode(L"Root"), other = addRootNode(L"Other");
    database.clearUndoHistory();
    database.startUndoGroup(L"STYLEADD");
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->setAtReference(L"a", a);
        // A second node is changed in the same command so that a partial undo would show: its
        // caption must still be the new one after the refusal.
        ZcDbObjectPointer<TqDbTreeNode> changed(other, ZcDb::kForWrite);
        changed->setCaption(L"Изменён");
    }
    database.endUndoGroup();
    // With recording off, "b" goes in behind "a" and leaves no trace in the history. The command's
    // record still names place 0, while the last place is now 1.
    database.disableUndoRecording(true);
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->setAtReference(L"b", b);
    }
    database.disableUndoRecording(false);
    // Undo has to check the recorded entries of the whole group before it applies any, or the
    // second node could be put back while the first refuses.
    EXPECT_EQ(database.undoLastGroup(), Zcad::eInvalidInput);
    EXPECT_NE(database.lastUndoError().find(L"of class TqDbTreeNode cannot take back"),
              std::wstring::npos)
        << wc::toUtf8(database.lastUndoError());
    EXPECT_EQ(database.numUndoGroups(), 1u);
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
    EXPECT_EQ(node->count(), 2);
    ZcDbObjectPointer<TqDbTreeNode> changed(other, ZcDb::kForRead);
    EXPECT_EQ(changed->caption(), CString(L"Изменён")) << "nothing was put back";
}

TEST_F(TreeNode, TheIndexFollowsUndo) {
    const ZcDbObjectId a = add(new TestStyle());
    const ZcDbObjectId root = addRootNode(L"Root");
    database.clearUndoHistory();
    database.startUndoGroup(L"EDIT");
    {
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        node->setAtReference(L"a", a);
        // Looks the key up while the entry is there, so a lookup index that is filled on first use
        // holds "a" before the undo. The same question afterwards then shows whether undo brought
        // the index up to date.
        EXPECT_TRUE(node->isKeyExist(L"A"));
    }
    database.endUndoGroup();
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForRead);
    EXPECT_EQ(node->count(), 0);
    EXPECT_FALSE(node->isKeyExist(L"a"));
}

}  // namespace

namespace {

TEST_F(TreeNode, UndoingTheEraseOfANodeBringsTheSubtreeBack) {
    const Subtree t = buildSubtree(*this);
    // Building the tree may have left records of its own; without them the group undone below is
    // the erase.
    database.clearUndoHistory();
    database.startUndoGroup(L"ERASE");
    {
        ZcDbObjectPointer<TqDbTreeNode> child(t.child, ZcDb::kForWrite);
        ASSERT_EQ(child->erase(), Zcad::eOk);
    }
    database.endUndoGroup();
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    // One undo must bring back the child and all that its erase took along. The referenced style
    // was not erased at all and has to stay so.
    for (ZcDbObjectId id : {t.child, t.grandchild, t.ownedStyle, t.referenced})
        EXPECT_FALSE(id.isErased());
    ZcDbObjectPointer<TqDbTreeNode> root(t.root, ZcDb::kForRead);
    // The erase also removed the child's entry from the root, so undo has to restore that list
    // too, with the entry in it once.
    ASSERT_EQ(root->count(), 1);
    EXPECT_EQ(root->at(L"child"), t.child);
}

}  // namespace
