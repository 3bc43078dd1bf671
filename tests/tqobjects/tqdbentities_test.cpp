/*
 * Exercises an entity that holds other entities, files them into a DWG stream, reads them back and
 * passes extents and drawing on to them. In the stream the base entity's data comes first, then a
 * version and a member count, then for each member a kind byte and that member's own fields.
 * Several tests write this layout by hand to feed in unusual records. Members are handled in
 * order, so the place of a failing one decides how much the caller gets.
 */
#include <algorithm>
#include <memory>

#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbentities.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbswitch.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db/zdbattribute.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbspline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ed/zedcommandline.h"
#include "support/recordtesting.h"

namespace {

using P3 = ZcGePoint3d;
using V3 = ZcGeVector3d;
using Tag = ZcDbDwgFiler::Tag;

using EntityCollection = tqobjectstest::LoadedObjects;

// One member of each kind the collection files, bar the plan curves.
void fillEveryKind(TqDbEntities& c) {
    // The order matters: EveryKindFilesAndReadsBackEqual looks members up by index, with the point
    // at 0, the break at 2 and the switch at 3.
    c.append(new ZcDbPoint(P3(1, 2, 3)));
    c.append(new ZcDbCircle(P3(5, 5, 0), V3::kZAxis, 2.5));
    c.append(new TqDbBreak(P3(7, 7, 0), 0.1, 0.2, 0.3, V3::kZAxis));
    auto* sw = new TqDbSwitch(P3(20, 0, 0));
    sw->setNumber(L"3");
    c.append(sw);
    ZcGePoint3dArray fit;
    fit.append(P3(0, 0, 0));
    fit.append(P3(5, 3, 0));
    fit.append(P3(10, 0, 0));
    c.append(new ZcDbSpline(fit));
    c.append(new ZcDbText(P3(0, -5, 0), L"ПК 12"));
    auto* m = new ZcDbMText();
    m->setContents(L"две\\Pстроки");
    m->setLocation(P3(0, -10, 0));
    c.append(m);
}

TEST_F(EntityCollection, AnEmptyCollectionFilesVersionOneAndNoMembers) {
    TqDbEntities c;
    EXPECT_EQ(c.count(), 0);
    ZcDbRecordingFiler entity, filer;
    // Filing the base part on its own tells how many items it takes, so the + 2 below is what the
    // collection adds: the version and the count.
    c.ZcDbEntity::dwgOutFields(&entity);
    ASSERT_EQ(c.dwgOutFields(&filer), Zcad::eOk);
    ASSERT_EQ(filer.items().size(), entity.items().size() + 2);
    ZcDbDwgFiler stream;
    c.dwgOutFields(&stream);
    stream.rewind();
    TqDbEntities skip;
    // Reading the base part through the qualified call leaves the stream standing right at the
    // version.
    skip.ZcDbEntity::dwgInFields(&stream);
    std::uint32_t version = 0;
    // Starts at -1 so that the 0 checked below must have come from the stream.
    std::int32_t n = -1;
    stream.readUInt32(&version);
    stream.readInt32(&n);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(n, 0);
    ZcDbExtents extents;
    // Having no members is not an error. The status is eOk but the box stays invalid, so a caller
    // must ask isValid() before using its points.
    EXPECT_EQ(c.getGeomExtents(extents), Zcad::eOk);
    EXPECT_FALSE(extents.isValid());
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(EntityCollection, EveryKindFilesAndReadsBackEqual) {
    TqDbEntities c;
    fillEveryKind(c);
    const int kinds[] = {1, 4, 6, 7, 8, 9, 10};
    ASSERT_EQ(c.count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.type(i), kinds[i]) << i;
    ZcDbDwgFiler stream;
    ASSERT_EQ(c.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbEntities back;
    back.append(new ZcDbPoint());  // replaced by what is read
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(back.type(i), kinds[i]) << i;
        // Each member files the same bytes as its original.
        ZcDbDwgFiler a, b;
        c.at(i)->dwgOutFields(&a);
        back.at(i)->dwgOutFields(&b);
        EXPECT_SAME_RECORD(a.bytes(), b.bytes()) << i;
    }
    EXPECT_EQ(static_cast<ZcDbPoint*>(back.at(0))->position(), P3(1, 2, 3));
    EXPECT_EQ(TqDbSwitch::cast(back.at(3))->number(), CString(L"3"));
    // The walk ends at the first member without extents of its own (the
    // break): the point and the circle are in what comes back.
    ZcDbExtents extents, first;
    ASSERT_NE(back.at(2)->getGeomExtents(first), Zcad::eOk);
    // The collection passes on the failing member's own status.
    EXPECT_EQ(back.getGeomExtents(extents), back.at(2)->getGeomExtents(first));
    ASSERT_TRUE(extents.isValid());
    // 7.5 is the circle's 5 + 2.5, and 3.0 is the point's z. The switch at x = 20 comes after the
    // break, so it does not widen the box.
    EXPECT_NEAR(extents.maxPoint().x, 7.5, 1e-9);
    EXPECT_NEAR(extents.maxPoint().z, 3.0, 1e-9);
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(back.worldDraw(&wd));
    const auto texts = wd.texts();
    // These strings belong to the switch and the text, both appended after the break, so drawing
    // carries on past the member that ended the extents walk.
    for (const wchar_t* t : {L"3", L"ПК 12"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << texts.size();
}

TEST_F(EntityCollection, MembersOfOtherClassesAreLeftOutOfTheFile) {
    TqDbEntities c;
    c.append(new ZcDbPoint(P3(1, 1, 1)));
    c.append(new ZcDbAttribute());
    c.append(static_cast<ZcDbEntity*>(nullptr));
    c.append(new ZcDbCircle(P3(0, 0, 0), V3::kZAxis, 1.0));
    // The attribute and the null pointer are both taken in and counted, and both answer kUnknown,
    // so type() has to cope with a null member.
    EXPECT_EQ(c.type(1), TqDbEntities::kUnknown);
    EXPECT_EQ(c.type(2), TqDbEntities::kUnknown);
    zcedCommandLine().clearTranscript();
    ZcDbDwgFiler stream;
    ASSERT_EQ(c.dwgOutFields(&stream), Zcad::eOk);
    // Leaving a member out is reported on the command line and not through the status, which stays
    // eOk.
    EXPECT_NE(zcedCommandLine().transcript().find(L"is not saved"), std::wstring::npos);
    stream.rewind();
    TqDbEntities back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // The filed count has to cover just the members written. If it said 4, the reader would look
    // for two more and end with an error, as the test of the oversized count below shows.
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.type(0), TqDbEntities::kPoint);
    EXPECT_EQ(back.type(1), TqDbEntities::kCircle);
    c.clear();  // skips the null member
    EXPECT_EQ(c.count(), 0);
}

TEST_F(EntityCollection, ANewerVersionKeepsTheMembers) {
    TqDbEntities c;
    c.append(new ZcDbPoint(P3(4, 4, 4)));
    ZcDbDwgFiler stream;
    c.ZcDbEntity::dwgOutFields(&stream);
    stream.writeUInt32(2);
    stream.writeInt32(0);
    stream.rewind();
    // The version is checked before the present members are dropped, so a refused record leaves
    // the point at (4, 4, 4) in place. A readable version replaces them instead.
    EXPECT_EQ(c.dwgInFields(&stream), Zcad::eMakeMeProxy);
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(static_cast<ZcDbPoint*>(c.at(0))->position(), P3(4, 4, 4));
}

TEST_F(EntityCollection, ACorruptedRecordStopsWithAnErrorAndKeepsWhatWasRead) {
    struct Case {
        std::uint8_t badKind;
    } cases[] = {{0}, {11}, {200}};
    // 0 and 11 lie just outside the kinds 1 to 10, and 200 lies far outside. The record announces
    // three members: a sound one, one with the bad kind byte, and a third that is not there.
    for (const Case& k : cases) {
        ZcDbDwgFiler stream;
        TqDbEntities header;
        header.ZcDbEntity::dwgOutFields(&stream);
        stream.writeUInt32(1);
        stream.writeInt32(3);
        stream.writeUInt8(1);
        ZcDbPoint(P3(1, 0, 0)).dwgOutFields(&stream);
        stream.writeUInt8(k.badKind);
        ZcDbPoint(P3(2, 0, 0)).dwgOutFields(&stream);
        stream.rewind();
        TqDbEntities back;
        // A member is filed without its length, so an unknown kind leaves no way to skip to the
        // next one. Reading has to end here with the first point kept.
        EXPECT_NE(back.dwgInFields(&stream), Zcad::eOk) << int(k.badKind);
        ASSERT_EQ(back.count(), 1) << int(k.badKind);
        EXPECT_EQ(static_cast<ZcDbPoint*>(back.at(0))->position(), P3(1, 0, 0));
    }
    // A count larger than the record: the member cut short is not appended.
    ZcDbDwgFiler shortStream;
    TqDbEntities header;
    header.ZcDbEntity::dwgOutFields(&shortStream);
    shortStream.writeUInt32(1);
    // A million members are announced and one circle follows. The reader runs out of data at the
    // second member, keeps the circle and must not leave a null entry behind.
    shortStream.writeInt32(1000000);
    shortStream.writeUInt8(4);
    ZcDbCircle(P3(0, 0, 0), V3::kZAxis, 3.0).dwgOutFields(&shortStream);
    shortStream.rewind();
    TqDbEntities back;
    EXPECT_NE(back.dwgInFields(&shortStream), Zcad::eOk);
    EXPECT_EQ(back.count(), 1);
    for (int i = 0; i < back.count(); ++i) EXPECT_NE(back.at(i), nullptr);
}

// A member whose extents fail stops the walk: what came before is handed back.
class NoExtents : public ZcDbEntity {
protected:
    // Reached through getGeomExtents. It leaves the box it is given alone, so the result holds
    // what earlier members put in.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents&) const override {
        return Zcad::eInvalidExtents;
    }
};

TEST_F(EntityCollection, ExtentsStopAtTheFirstFailingMember) {
    TqDbEntities c;
    c.append(new ZcDbCircle(P3(0, 0, 0), V3::kZAxis, 1.0));
    c.append(new NoExtents());
    c.append(new ZcDbCircle(P3(100, 100, 0), V3::kZAxis, 1.0));
    ZcDbExtents extents;
    EXPECT_EQ(c.getGeomExtents(extents), Zcad::eInvalidExtents);
    ASSERT_TRUE(extents.isValid());
    // 1.0 is the edge of the first circle. Had the walk gone on, the last circle would have moved
    // it to 101.0.
    EXPECT_NEAR(extents.maxPoint().x, 1.0, 1e-9);
}

TEST_F(EntityCollection, DrawsEachMemberInItsOwnColour) {
    TqDbEntities c;
    auto* red = new ZcDbCircle(P3(0, 0, 0), V3::kZAxis, 1.0);
    red->setColorIndex(1);
    auto* blue = new ZcDbCircle(P3(5, 0, 0), V3::kZAxis, 1.0);
    blue->setColorIndex(5);
    blue->setLinetypeScale(3.0);
    c.append(red);
    c.append(blue);
    tqheadless::RecordingWorldDraw wd;
    // A recorded primitive carries the traits in force when it was drawn, so colour and linetype
    // scale must be set for each member before that member draws. The scale of 3.0 shows that more
    // than the colour is passed on.
    c.worldDraw(&wd);
    ASSERT_EQ(wd.primitives().size(), 2u);
    EXPECT_EQ(wd.primitives()[0].traits.colorIndex, 1);
    EXPECT_EQ(wd.primitives()[1].traits.colorIndex, 5);
    EXPECT_EQ(wd.primitives()[1].traits.linetypeScale, 3.0);
}

}  // namespace
