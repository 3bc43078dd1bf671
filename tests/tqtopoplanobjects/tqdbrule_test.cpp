// The rule and sign objects: registration, versions, the owner's id under a
// wblock clone, and a drawing that keeps them in its "Topo" dictionary.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqtptesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/rx.h"

namespace {

using tqtptest::expectSameRule;
using tqtptest::expectSameTrait;

// Checks the two objects that wrap a rule payload and a sign payload, from class registration to a
// whole drawing written and read again. The classes are registered once for the suite, and each
// test gets a fresh database. Most tests write an object through a filer, rewind it and read into
// a second object. Old versions are built field by field. Reading a rule also changes a static
// version number shared by all rules, so it is put back after each test.
struct TopoObjects : ::testing::Test {
    static void SetUpTestSuite() {
        TqDbRule::rxInit();
        // The cast picks the overload that takes a callback; a bare nullptr would leave the choice
        // to the overload rules.
        TqDbTrait::rxInit(static_cast<TqBsAppNameChange>(nullptr));
    }
    void TearDown() override {
        // Reading a rule stores the version it found in this static. Without the reset, one test
        // would start with the number left by another.
        TqDbRule::kFilerVersionNumber = std::numeric_limits<std::uint32_t>::max();
    }
    ZcDbDatabase database;
    ZcDbDatabase* db() { return &database; }
};

TEST_F(TopoObjects, BothClassesRegisterTheirRowsOnce) {
    struct Row {
        ZcRxClass* (*desc)();
        const wchar_t* name;
        const wchar_t* dxfName;
        const wchar_t* appName;
    };
    const Row rows[] = {
        {&TqDbRule::desc, L"TqDbRule", L"TQDBRULE",
         L"\"TqTopoPlanObjects\t|Product Desc:     Object of TqDbRule\t|Company:          "
         L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
        {&TqDbTrait::desc, L"TqDbTrait", L"TQDBTRAIT",
         L"\"TqTopoPlanObjects\t|Product Desc:     Object of TqDbTrait\t|Company:          "
         L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ZcRxClass* cls = row.desc();
        ASSERT_NE(cls, nullptr);
        // The descriptor must be the very object the runtime finds by name, not just an equal one.
        EXPECT_EQ(cls, zcrxFindZcRxClass(row.name));
        EXPECT_STREQ(cls->parentName(), L"AcDbObject");
        EXPECT_EQ(cls->dwgVersion(), 33);
        EXPECT_EQ(cls->maintenanceVersion(), 55);
        EXPECT_EQ(cls->proxyFlags(), 3071);
        EXPECT_STREQ(cls->dxfName(), row.dxfName);
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row.appName));
    }
    // The list of class names is taken before a second registration, which goes through the other
    // overload of each class. An equal list afterwards shows that nothing was added twice.
    const std::vector<std::wstring> before = zcrxClassNames();
    TqDbRule::rxInit(static_cast<TqBsAppNameChange>(nullptr));
    TqDbTrait::rxInit();
    EXPECT_EQ(zcrxClassNames(), before);
    TqDbRule rule;
    EXPECT_EQ(rule.isA(), TqDbRule::desc());
    EXPECT_EQ(TqDbRule::cast(&rule), &rule);
    // A cast to an unrelated class gives null, so callers must test the result before using it.
    EXPECT_EQ(TqDbTrait::cast(&rule), nullptr);
    ZcRxObject* made = TqDbTrait::desc()->create();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(TqDbTrait::cast(made), nullptr);
    // The object made by the class descriptor is in no database, so it has to be deleted by hand.
    delete made;
}

TEST_F(TopoObjects, ObjectsMadeFromAPayloadCopyIt) {
    // The payloads live on the heap so that they can be destroyed before the comparison.
    auto rulePayload = std::make_unique<CTpDataRule>(tqtptest::sampleRule());
    auto signPayload = std::make_unique<CTpDataTrait>(tqtptest::sampleTrait());
    const TqDbRule rule(*rulePayload);
    const TqDbTrait sign(*signPayload);
    // These copies are taken while the payloads still exist and serve as the expected values
    // later.
    const CTpDataRule ruleReference = *rulePayload;
    const CTpDataTrait signReference = *signPayload;
    // From here on, an object that had kept a pointer to its payload would read freed memory. The
    // comparisons hold only if it made its own copy.
    rulePayload.reset();
    signPayload.reset();
    expectSameRule(ruleReference, rule.rule());
    expectSameTrait(signReference, sign.trait());
    EXPECT_TRUE(rule.lineTypeId().isNull());
}

TEST_F(TopoObjects, ARuleObjectRoundTripsThroughDwgWithItsLineType) {
    // The sign id is built from a bare number and need not belong to an existing object, as filing
    // only has to carry it through.
    TqDbRule rule(tqtptest::sampleRule(ZcDbObjectId().setFromOldId(77)));
    rule.setLineTypeId(db()->continuousLinetype());
    ZcDbDwgFiler filer;
    ASSERT_EQ(rule.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbRule back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Being at the end shows that the read took exactly the fields that were written, with none
    // left over.
    EXPECT_TRUE(filer.atEnd());
    // The static now holds the version of the record just read, which is also the version that
    // writing uses.
    EXPECT_EQ(TqDbRule::kFilerVersionNumber, 5u);
    expectSameRule(rule.rule(), back.rule());
    EXPECT_EQ(back.lineTypeId(), db()->continuousLinetype());
}

// The record of a rule object as an older build wrote it: lines without
// colour below version 5, no line type below version 4.
void writeOldRule(ZcDbDwgFiler& f, std::uint16_t version) {
    TqDbRule plain;
    plain.ZcDbObject::dwgOutFields(&f);
    f.writeUInt16(version);
    if (version == 0 || version > 5) return;
    f.writeString(L"Старое");
    f.writeInt16(1);
    f.writeInt16(2);      // view
    f.writeUInt8(1);      // Plinegen
    f.writeDouble(0.2);   // vertex border
    f.writeInt16(1);      // one line
    f.writeDouble(-1.0);  // offset
    f.writeDouble(0.5);   // width
    f.writeDouble(0.0);   // indent
    // The colour stands inside the line's own record, between the indent and the dashes. Writing
    // it for a lower version would shift all the fields after it.
    if (version >= 5) f.writeInt32(6);
    f.writeInt16(1);  // one dash
    f.writeInt16(1);
    f.writeDouble(2.0);
    // The line type comes last and exists from version 4 on, so version 4 has a line type but no
    // colour.
    if (version >= 4) f.writeHardPointerId(ZcDbObjectId().setFromOldId(5));
    f.rewind();
}

TEST_F(TopoObjects, OldRuleObjectsReadWithoutColourAndLineTypeAndWriteVersionFive) {
    struct Case {
        std::uint16_t version;
        int colour;
        bool lineType;
    };
    // The cases lie around the two changes: 3 is the last version without a line type, 4 the first
    // with one, and 5 the first with a colour.
    for (const Case c :
         {Case{1, 0, false}, Case{3, 0, false}, Case{4, 0, true}, Case{5, 6, true}}) {
        SCOPED_TRACE(c.version);
        ZcDbDwgFiler filer;
        writeOldRule(filer, c.version);
        TqDbRule rule;
        const ZcDbObjectId kept = ZcDbObjectId().setFromOldId(9);
        // A line type is set before the read to show that versions below 4 leave it as it was and
        // do not clear it.
        rule.setLineTypeId(kept);
        ASSERT_EQ(rule.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(TqDbRule::kFilerVersionNumber, c.version);
        ASSERT_EQ(rule.rule().GetCountView(), 1);
        // The argument of GetView is the view's number and not an index: the rule has one view,
        // and it is found under 2.
        const CTpDataRuleLine* line = rule.rule().GetView(2)->GetLine(0);
        EXPECT_EQ(line->GetColorIndex(), c.colour);
        EXPECT_EQ(line->GetWidth(), 0.5);
        EXPECT_EQ(line->GetSubObject(0)->GetLength(), 2.0);
        EXPECT_EQ(rule.lineTypeId(), c.lineType ? ZcDbObjectId().setFromOldId(5) : kept);

        ZcDbDwgFiler again;
        ASSERT_EQ(rule.dwgOutFields(&again), Zcad::eOk);
        again.rewind();
        TqDbRule plain;
        plain.ZcDbObject::dwgInFields(&again);
        std::uint16_t written = 0;
        again.readUInt16(&written);
        // Writing uses version 5 whatever was read, even while the static still holds the older
        // number.
        EXPECT_EQ(written, 5);
        // The first pass read only as far as the version, so the filer goes back to the start for
        // a full read.
        again.rewind();
        TqDbRule back;
        ASSERT_EQ(back.dwgInFields(&again), Zcad::eOk);
        // A colour missing from the old record has become a real field with 0 in it, and the next
        // read gives the same 0.
        EXPECT_EQ(back.rule().GetView(2)->GetLine(0)->GetColorIndex(), c.colour);
    }
}

// The head of a sign object's record: the host object's fields and the version.
void writeTraitHead(ZcDbDwgFiler& f, std::uint16_t version) {
    TqDbTrait plain;
    plain.ZcDbObject::dwgOutFields(&f);
    f.writeUInt16(version);
    f.rewind();
}

TEST_F(TopoObjects, RuleVersionsZeroAndAboveFiveAndSignVersionsAboveFourAre301) {
    for (std::uint16_t version : {0, 6, 100}) {
        ZcDbDwgFiler filer;
        writeOldRule(filer, version);
        TqDbRule rule;
        EXPECT_EQ(rule.dwgInFields(&filer), Zcad::eMakeMeProxy) << version;
        EXPECT_EQ(Zcad::eMakeMeProxy, 301);
    }
    // Version 4 is the highest a sign accepts. 5 is the first above it, and 4000 shows that the
    // check is a limit and not a list of numbers.
    for (std::uint16_t version : {5, 4000}) {
        ZcDbDwgFiler filer;
        writeTraitHead(filer, version);
        TqDbTrait sign;
        EXPECT_EQ(sign.dwgInFields(&filer), Zcad::eMakeMeProxy) << version;
    }
}

TEST_F(TopoObjects, SignObjectsOfVersionsZeroAndOneCarryNoSign) {
    for (std::uint16_t version : {0, 1}) {
        ZcDbDwgFiler filer;
        writeTraitHead(filer, version);
        TqDbTrait sign;
        // Nothing follows the version in these records. The read must succeed without asking for
        // more and leave a sign equal to a default one.
        ASSERT_EQ(sign.dwgInFields(&filer), Zcad::eOk) << version;
        EXPECT_TRUE(filer.atEnd());
        expectSameTrait(CTpDataTrait(), sign.trait());
    }
}

TEST_F(TopoObjects, ASignObjectRoundTripsThroughDwg) {
    const TqDbTrait sign(tqtptest::sampleTrait());
    ZcDbRecordingFiler filer;
    ASSERT_EQ(sign.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbTrait back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    expectSameTrait(sign.trait(), back.trait());
}

// The item names a rule object writes through a filer of this type.
std::wstring ruleItems(const TqDbRule& rule, ZcDb::FilerType type) {
    ZcDbRecordingFiler filer(type);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(rule.dwgOutFields(&filer), Zcad::eOk);
    return filer.itemNames();
}

TEST_F(TopoObjects, OnlyTheWblockCloneFilerSeesTheOwnersId) {
    // The rule has to live in a database here: only then does it have an owner whose id can be
    // written.
    const ZcDbObjectId id = tqtest::addObject(db(), new TqDbRule(tqtptest::sampleRule()));
    ZcDbObjectPointer<TqDbRule> rule(id, ZcDb::kForRead);
    ASSERT_EQ(rule.openStatus(), Zcad::eOk);
    // The host object's fields are recorded by themselves, so that their item names can be
    // recognised as the start of the full record.
    ZcDbRecordingFiler base;
    rule->ZcDbObject::dwgOutFields(&base);
    const std::wstring head = base.itemNames();
    const std::wstring plain = ruleItems(*rule, ZcDb::kFileFiler);
    // A reverse search limited to position 0 is a test for "starts with".
    ASSERT_EQ(plain.rfind(head, 0), 0u);
    // Cutting off the host's items and the version leaves the rule's own fields. This lets the
    // test say exactly where the extra id goes.
    const std::wstring afterVersion = plain.substr(head.size() + std::wstring(L" Int16").size());
    for (ZcDb::FilerType type : {ZcDb::kCopyFiler, ZcDb::kUndoFiler, ZcDb::kDeepCloneFiler,
                                 ZcDb::kIdFiler, ZcDb::kPurgeFiler})
        EXPECT_EQ(ruleItems(*rule, type), plain) << type;
    // The owner's id stands directly after the version, ahead of the rule's fields, which are
    // unchanged.
    EXPECT_EQ(ruleItems(*rule, ZcDb::kWblockCloneFiler),
              head + L" Int16 HardPointerId" + afterVersion);

    // Read back through the same kind of filer, the owner's id is skipped.
    ZcDbDwgFiler wblock(ZcDb::kWblockCloneFiler);
    ASSERT_EQ(rule->dwgOutFields(&wblock), Zcad::eOk);
    wblock.rewind();
    TqDbRule back;
    ASSERT_EQ(back.dwgInFields(&wblock), Zcad::eOk);
    // The reader has to know the filer type as well: if it did not step over the id, the fields
    // after it would be read out of place.
    EXPECT_TRUE(wblock.atEnd());
    expectSameRule(rule->rule(), back.rule());
}

TEST_F(TopoObjects, DxfCarriesOnlyTheHostObjectsFields) {
    const TqDbRule rule(tqtptest::sampleRule());
    const TqDbTrait sign(tqtptest::sampleTrait());
    ZcDbDxfFiler ruleOut, signOut, plainOut;
    ASSERT_EQ(rule.dxfOutFields(&ruleOut), Zcad::eOk);
    ASSERT_EQ(sign.dxfOutFields(&signOut), Zcad::eOk);
    const TqDbRule plain;
    plain.ZcDbObject::dxfOutFields(&plainOut);
    // An empty rule writing only the host's part gives the expected count, so equal sizes mean
    // that neither class adds a group of its own.
    EXPECT_EQ(ruleOut.items().size(), plainOut.items().size());
    EXPECT_EQ(signOut.items().size(), plainOut.items().size());
    ruleOut.rewind();
    TqDbRule back;
    ASSERT_EQ(back.dxfInFields(&ruleOut), Zcad::eOk);
    // The DXF read succeeds, yet the rule comes back with no views: its content does not survive
    // this path.
    EXPECT_EQ(back.rule().GetCountView(), 0);
}

// A sub-dictionary of "Topo" (made when missing), opened for write.
ZcDbObjectId subDictionary(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbDictionary* named = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(named, ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId topoId;
    if (named->getAt(TqTp::kTopoDictionary, topoId) != Zcad::eOk) {
        auto* topo = new ZcDbDictionary();
        // The dictionary takes the new object and fills in its id. The object is then closed, so
        // that it can be opened again by that id below.
        named->setAt(TqTp::kTopoDictionary, topo, topoId);
        topo->close();
    }
    // The named objects dictionary is closed before the next one is opened; only the id is needed
    // from here on.
    named->close();
    ZcDbObjectPointer<ZcDbDictionary> topo(topoId, ZcDb::kForWrite);
    ZcDbObjectId id;
    if (topo->getAt(name, id) != Zcad::eOk) {
        auto* sub = new ZcDbDictionary();
        topo->setAt(name, sub, id);
        sub->close();
    }
    return id;
}

ZcDbObjectId addTo(ZcDbDatabase* db, const wchar_t* dictionary, const wchar_t* key,
                   ZcDbObject* object) {
    // The dictionary is opened by its id and closed again when the pointer object goes out of
    // scope.
    ZcDbObjectPointer<ZcDbDictionary> dict(subDictionary(db, dictionary), ZcDb::kForWrite);
    ZcDbObjectId id;
    EXPECT_EQ(dict->setAt(key, object, id), Zcad::eOk);
    // After setAt the object belongs to the database. It is closed here, so callers must use the
    // returned id and no longer the pointer they passed in.
    object->close();
    return id;
}

// The object under "Topo", the sub-dictionary and the key.
ZcDbObjectId lookUp(ZcDbDatabase* db, const wchar_t* dictionary, const wchar_t* key) {
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForRead) != Zcad::eOk) return {};
    ZcDbObjectId topoId, subId, id;
    named->getAt(TqTp::kTopoDictionary, topoId);
    named->close();
    ZcDbObjectPointer<ZcDbDictionary> topo(topoId, ZcDb::kForRead);
    // The results of getAt are not looked at. A missing level shows up as a dictionary that cannot
    // be opened, and the answer is then a null id.
    if (topo.openStatus() != Zcad::eOk) return {};
    topo->getAt(dictionary, subId);
    ZcDbObjectPointer<ZcDbDictionary> sub(subId, ZcDb::kForRead);
    if (sub.openStatus() != Zcad::eOk) return {};
    sub->getAt(key, id);
    return id;
}

TEST_F(TopoObjects, ADrawingWithRulesAndSignsSavesAndReopensToTheSameBytes) {
    // The sign goes in first because the rule refers to it by the id it receives here.
    const ZcDbObjectId signId =
        addTo(db(), TqTp::kSignDictionary, L"Колодец", new TqDbTrait(tqtptest::sampleTrait()));
    auto* rule = new TqDbRule(tqtptest::sampleRule(signId));
    rule->setLineTypeId(db()->continuousLinetype());
    addTo(db(), TqTp::kRuleDictionary, L"Забор", rule);
    std::vector<std::uint8_t> first;
    ASSERT_EQ(db()->writeDrawing(first), Zcad::eOk);

    // The second database is made without default contents, as readDrawing is to fill it.
    ZcDbDatabase back(false, true);
    ASSERT_EQ(back.readDrawing(first), Zcad::eOk) << back.lastFileError();
    std::vector<std::uint8_t> second;
    ASSERT_EQ(back.writeDrawing(second), Zcad::eOk);
    // Equal bytes cover the whole drawing: anything lost, added or put in another order by the
    // read would change the second copy.
    EXPECT_EQ(first, second);

    // The objects are found by name, since ids from the first database mean nothing in the second.
    ZcDbObjectPointer<TqDbRule> ruleBack(lookUp(&back, TqTp::kRuleDictionary, L"Забор"),
                                         ZcDb::kForRead);
    ASSERT_EQ(ruleBack.openStatus(), Zcad::eOk);
    ZcDbObjectPointer<TqDbTrait> signBack(lookUp(&back, TqTp::kSignDictionary, L"Колодец"),
                                          ZcDb::kForRead);
    ASSERT_EQ(signBack.openStatus(), Zcad::eOk);
    expectSameTrait(tqtptest::sampleTrait(), signBack->trait());
    EXPECT_EQ(ruleBack->lineTypeId(), back.continuousLinetype());
    // The expected rule is built with the sign's id in the reopened drawing. It matches only if
    // the stored reference now leads to that sign.
    expectSameRule(tqtptest::sampleRule(signBack->objectId()), ruleBack->rule());
}

}  // namespace
