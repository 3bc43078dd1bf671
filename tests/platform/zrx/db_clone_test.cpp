/*
 * Copies objects within a database and into another one, and checks where the references of the
 * copies point. SetUp builds a small graph of closed records that most tests start from. A cloning
 * call fills an id map, and a test finds a clone by giving compute() a pair that holds only the
 * source id; compute() fills in the clone's id, or answers false if there is none. clone() and
 * copyFrom() use no map and leave references as they were.
 */
#include <gtest/gtest.h>

#include "db_testobjects.h"
#include "zrx/db.h"

namespace {

// Declines to be cloned: answers eOk with no clone.
class TqTestDecliner : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestDecliner);

protected:
    // The base version is not called, so nothing is created and nothing gets into the id map.
    Zcad::ErrorStatus subDeepClone(ZcDbObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                   bool) const override {
        clone = nullptr;
        return Zcad::eOk;
    }
};

}  // namespace

ZCRX_DXF_DEFINE_MEMBERS(TqTestDecliner, ZcDbObject, 33, 55, 0, TQTESTDECLINER, "TqTest")

namespace {

struct DbClone : ::testing::Test {
    ZcDbDatabase db;
    // The record a holds 1, links to b and has child; b holds 2 and links to outside, which holds
    // 100; child holds 3. target is the dictionary that receives the clones.
    ZcDbObjectId a, b, child, outside, target;

    // Adds a closed record and returns its id. With a null owner, setOwnerId is not called at all.
    ZcDbObjectId addRecord(int value, ZcDbObjectId owner = {}) {
        auto* rec = new TqTestRecord();
        rec->setValue(value);
        if (!owner.isNull()) rec->setOwnerId(owner);
        ZcDbObjectId id;
        db.addZcDbObject(id, rec);
        rec->close();
        return id;
    }

    void SetUp() override {
        ZcDbDictionary* nod = nullptr;
        ASSERT_EQ(db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
        auto* dict = new ZcDbDictionary();
        nod->setAt(L"TARGET", dict, target);
        dict->close();
        nod->close();
        outside = addRecord(100);
        a = addRecord(1);
        b = addRecord(2);
        // This sets the owner on the child's side only; a refers to the child once setChild is
        // called below. The clone test relies on both directions.
        child = addRecord(3, a);
        ZcDbObjectPointer<TqTestRecord> pa(a, ZcDb::kForWrite);
        pa->setLink(b);
        pa->setChild(child);
        // Both pointers close their records as SetUp returns, so the tests find them closed.
        ZcDbObjectPointer<TqTestRecord> pb(b, ZcDb::kForWrite);
        pb->setLink(outside);
    }
};

TEST_F(DbClone, DeepCloneTranslatesIdsInsideTheClonedSet) {
    ZcDbIdMapping map;
    // The child is left out on purpose: it has to come along because a owns it.
    ZcDbObjectIdArray ids{a, b};
    ASSERT_EQ(db.deepCloneObjects(ids, target, map), Zcad::eOk);
    ZcDbIdPair pa(a, {}, false), pb(b, {}, false), pc(child, {}, false);
    ASSERT_TRUE(map.compute(pa));
    ASSERT_TRUE(map.compute(pb));
    ASSERT_TRUE(map.compute(pc)) << "what the source owns is cloned with it";
    EXPECT_TRUE(pa.isPrimary());
    // Primary marks what was asked for by id; the child came through its owner.
    EXPECT_FALSE(pc.isPrimary());
    ZcDbObjectPointer<TqTestRecord> ca(pa.value(), ZcDb::kForRead);
    ZcDbObjectPointer<TqTestRecord> cb(pb.value(), ZcDb::kForRead);
    ZcDbObjectPointer<TqTestRecord> cc(pc.value(), ZcDb::kForRead);
    ASSERT_EQ(ca.openStatus(), Zcad::eOk);
    EXPECT_EQ(ca->value(), 1);
    EXPECT_EQ(ca->link(), pb.value()) << "a reference into the cloned set follows the clone";
    EXPECT_EQ(ca->child(), pc.value());
    // The child's clone hangs under the clone of a and not under target, which takes the requested
    // objects only.
    EXPECT_EQ(cc->ownerId(), pa.value());
    EXPECT_EQ(cb->link(), outside) << "a reference out of the set stays";
    EXPECT_EQ(ca->ownerId(), target);
    EXPECT_NE(pa.value(), a);
}

TEST_F(DbClone, EntitiesCloneIntoABlock) {
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* ent = new TqTestEntity();
    ent->setRadius(2.5);
    ZcDbObjectId entId;
    ms->appendZcDbEntity(entId, ent);
    ent->close();
    ms->close();
    ZcDbIdMapping map;
    ZcDbObjectIdArray ids{entId};
    // The destination is the block the source already stands in, so source and clone end up side
    // by side.
    ASSERT_EQ(db.deepCloneObjects(ids, db.modelSpaceId(), map), Zcad::eOk);
    ZcDbIdPair p(entId, {}, false);
    ASSERT_TRUE(map.compute(p));
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(db.modelSpaceId(), ZcDb::kForRead);
    // The order matters too: the clone is appended after the source.
    EXPECT_EQ(block->entityIds(), (std::vector<ZcDbObjectId>{entId, p.value()}));
    ZcDbObjectPointer<TqTestEntity> clone(p.value(), ZcDb::kForRead);
    EXPECT_DOUBLE_EQ(clone->radius(), 2.5);
    EXPECT_EQ(clone->layerId(), db.layerZero());
}

TEST_F(DbClone, ANullCloneWithOkIsAccepted) {
    auto* d = new TqTestDecliner();
    ZcDbObjectId id;
    db.addZcDbObject(id, d);
    d->close();
    ZcDbIdMapping map;
    // The decliner stands first, so the clone of a also shows that a null clone does not stop the
    // objects after it.
    ZcDbObjectIdArray ids{id, a};
    EXPECT_EQ(db.deepCloneObjects(ids, target, map), Zcad::eOk);
    ZcDbIdPair p(id, {}, false);
    EXPECT_FALSE(map.compute(p));
    ZcDbIdPair pa(a, {}, false);
    EXPECT_TRUE(map.compute(pa));
}

TEST_F(DbClone, CloneAndCopyFromGoThroughTheCopyFiler) {
    ZcDbObjectPointer<TqTestRecord> src(a, ZcDb::kForRead);
    // The copy belongs to no database, so it is deleted through the unique_ptr and not closed.
    std::unique_ptr<TqTestRecord> copy(TqTestRecord::cast(src->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value(), 1);
    // No id map takes part, so the link still names the original b.
    EXPECT_EQ(copy->link(), b);
    EXPECT_EQ(copy->database(), nullptr);
    TqTestRecord other;
    EXPECT_EQ(other.copyFrom(src.object()), Zcad::eOk);
    EXPECT_EQ(other.value(), 1);
    ZcDbDictionary dict;
    // A dictionary cannot take its contents from a record: the class is checked and the copy
    // refused.
    EXPECT_EQ(dict.copyFrom(src.object()), Zcad::eNotThatKindOfClass);
}

TEST_F(DbClone, WblockCloneMatchesLayersByNameInTheDestination) {
    ZcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    auto* layer = new ZcDbLayerTableRecord();
    layer->setName(L"Оси");
    ZcDbObjectId layerId;
    layers->add(layerId, layer);
    layer->close();
    layers->close();
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* ent = new TqTestEntity();
    ent->setDatabaseDefaults(&db);
    // Set after the defaults, which choose a layer of their own and would overwrite this one.
    ent->setLayer(layerId);
    ZcDbObjectId entId;
    ms->appendZcDbEntity(entId, ent);
    ent->close();
    ms->close();

    // The test adds no such layer to this drawing, so the layer found on the clone had to come
    // along with the entity.
    ZcDbDatabase dest;
    ZcDbIdMapping map;
    ZcDbObjectIdArray ids{entId};
    ASSERT_EQ(db.wblockCloneObjects(ids, dest.modelSpaceId(), map, ZcDb::kDrcIgnore), Zcad::eOk);
    ZcDbIdPair p(entId, {}, false);
    ASSERT_TRUE(map.compute(p));
    EXPECT_EQ(p.value().database(), &dest);
    ZcDbObjectPointer<TqTestEntity> clone(p.value(), ZcDb::kForRead);
    ASSERT_EQ(clone.openStatus(), Zcad::eOk);
    // The layer id has to belong to dest; an id left pointing into the source drawing could carry
    // the right name and still be wrong.
    EXPECT_EQ(clone->layerId().database(), &dest);
    EXPECT_STREQ(clone->layer(), L"Оси");
}

TEST_F(DbClone, CountsHardReferences) {
    ZcDbObjectIdArray ids{child, b};
    // Starts at 9, so the expected 0 for b has to be written by the call.
    std::uint32_t counts[2] = {9, 9};
    ASSERT_EQ(db.countHardReferences(ids, counts), Zcad::eOk);
    EXPECT_EQ(counts[0], 1u) << "the hard ownership from a";
    EXPECT_EQ(counts[1], 0u) << "only a soft pointer names b";
}

}  // namespace
