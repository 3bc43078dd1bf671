/*
 * Checks the points, links and shapes of an applied subassembly: their geometry, code matching,
 * equality and DWG form. The points live in a record, which Triangle fills, while links and shapes
 * refer to them by pointer and file them by number. On reading, those numbers become pointers
 * again through the owner record, which must therefore be set before dwgInFields(). Without an
 * owner a link's ends come out null and a shape's ring empty, yet the fields are still consumed.
 */
#include <gtest/gtest.h>

#include "crtesting.h"

#include <cstdint>
#include <vector>

#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using tqcrtest::codes;

using Tag = ZcDbDwgFiler::Tag;

// Keeps only the kind and order of the filed items, so a check against it fixes the layout of the
// stream but not its values.
std::vector<Tag> tagsOf(const ZcDbRecordingFiler& filer) {
    std::vector<Tag> tags;
    for (const auto& item : filer.items()) tags.push_back(item.tag);
    return tags;
}

// A record holding points numbered 1, 2, 3 at (0,0), (2,0), (2,1).
struct Triangle {
    TqRsAppliedSubassembly record;
    Triangle() {
        record.addPoint(0, 0, 1, codes({L"Base"}));
        record.addPoint(2, 0, 2, codes({}));
        record.addPoint(2, 1, 3, codes({L"Top", L"ETW"}));
    }
    // Hands out the record's own point, so tests can compare pointers for identity. The Triangle
    // has to outlive the elements that refer to its points.
    TqRsCorridorPoint* at(int number) { return record.pointByNumber(number); }
};

TEST(TqRsCorridorShape, TheRingClosesOnceAndEnclosesItsArea) {
    Triangle t;
    TqRsCorridorShape open;
    open.addPoint(t.at(1));
    open.addPoint(t.at(2));
    open.addPoint(t.at(3));
    TqRsCorridorShape closed(open);
    // Repeating the first point closes the ring by hand. Both shapes must still give four
    // vertices: the open one gains the closing vertex and the closed one does not gain a second.
    closed.addPoint(t.at(1));
    const std::vector<ZcGePoint2d> expected = {{0, 0}, {2, 0}, {2, 1}, {0, 0}};
    for (const TqRsCorridorShape* shape : {&open, &closed}) {
        ZcArray<ZcGePoint2d> vertices;
        // A leftover vertex shows that getPolyline() empties the array first; were it kept, the
        // length would be 5.
        vertices.append(ZcGePoint2d(9, 9));
        shape->getPolyline(vertices);
        ASSERT_EQ(vertices.length(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(vertices[i], expected[i]) << i;
        ZcGePolyline2d polyline;
        shape->getPolyline(polyline);
        ASSERT_EQ(polyline.numFitPoints(), 4);
        EXPECT_EQ(polyline.fitPointAt(3), ZcGePoint2d(0, 0));
        ZcDbPolyline host;
        shape->getPolyline(host);
        ASSERT_EQ(host.numVerts(), 4u);
        for (unsigned i = 0; i < 4; ++i) {
            ZcGePoint2d at;
            host.getPointAt(i, at);
            EXPECT_EQ(at, expected[i]) << i;
        }
        // The triangle has base 2 and height 1, so its area is 2 * 1 / 2 = 1.
        EXPECT_NEAR(shape->area(), 1.0, 1e-12);
    }
    // The other way round encloses the same area.
    TqRsCorridorShape reversed;
    for (int number : {3, 2, 1}) reversed.addPoint(t.at(number));
    EXPECT_NEAR(reversed.area(), 1.0, 1e-12);

    TqRsCorridorShape single;
    // A lone point is not repeated to close the ring, so one vertex comes out and not two.
    single.addPoint(t.at(2));
    ZcArray<ZcGePoint2d> one;
    single.getPolyline(one);
    ASSERT_EQ(one.length(), 1);
    EXPECT_EQ(one[0], ZcGePoint2d(2, 0));
    EXPECT_EQ(single.area(), 0.0);
    ZcArray<ZcGePoint2d> none;
    TqRsCorridorShape().getPolyline(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(TqRsCorridorShape, NullEntriesOfAnUnresolvedRingAreLeftOut) {
    Triangle t;
    TqRsCorridorShape shape;
    shape.addPoint(t.at(1));
    shape.addPoint(nullptr);
    shape.addPoint(t.at(2));
    shape.addPoint(t.at(3));
    ZcArray<ZcGePoint2d> vertices;
    shape.getPolyline(vertices);
    // Leaving out the null keeps points 1, 2 and 3, and the closing vertex makes four.
    EXPECT_EQ(vertices.length(), 4);
    EXPECT_NEAR(shape.area(), 1.0, 1e-12);
    // Two points left: nothing enclosed.
    shape.setPointAt(3, nullptr);
    EXPECT_EQ(shape.area(), 0.0);
    TqRsCorridorShape nulls;
    nulls.addPoint(nullptr);
    // vertices still holds the four from above, so this also shows that a ring of nothing but
    // nulls clears the array.
    nulls.getPolyline(vertices);
    EXPECT_TRUE(vertices.isEmpty());
    EXPECT_EQ(nulls.area(), 0.0);
}

TEST(TqRsCorridorShape, InsertingAtTheCountAppendsAndBeyondItIsIgnored) {
    Triangle t;
    TqRsCorridorShape shape;
    shape.addPoint(t.at(1));
    shape.insertPointAt(1, t.at(3));
    // Point 3 was appended at index 1, then point 2 goes in before it, giving 1, 2, 3. With a
    // count of 3, the inserts at 4 and -1 that follow are ignored.
    shape.insertPointAt(1, t.at(2));
    shape.insertPointAt(4, t.at(1));
    shape.insertPointAt(-1, t.at(1));
    ASSERT_EQ(shape.points().length(), 3);
    EXPECT_EQ(shape.points()[0], t.at(1));
    EXPECT_EQ(shape.points()[1], t.at(2));
    EXPECT_EQ(shape.points()[2], t.at(3));
    shape.removeAllPoints();
    EXPECT_TRUE(shape.points().isEmpty());
}

TEST(TqRsCorridorElements, CodesMatchWholeIgnoringCaseButEqualityKeepsCase) {
    TqRsCorridorShape shape;
    shape.addCode(L"base");
    shape.addCode(codes({L"Верх"}));
    EXPECT_TRUE(shape.codeContains(L"BASE"));
    // Case is ignored for Cyrillic letters as well, not just for Latin ones.
    EXPECT_TRUE(shape.codeContains(L"верх"));
    EXPECT_FALSE(shape.codeContains(L"bas"));
    EXPECT_FALSE(shape.codeContains(L"base "));

    Triangle t;
    TqRsCorridorPoint* top = t.at(3);
    EXPECT_EQ(top->hasCode(L"etw"), 1);
    EXPECT_EQ(top->hasCode(L"ET"), 0);
    TqRsCorridorLink link;
    // Duplicate codes are kept and counted, yet hasCode() answers 1 and not 2: it tells presence,
    // not how often.
    link.setCodes(codes({L"Top", L"Top"}));
    EXPECT_EQ(link.codesCount(), 2);
    EXPECT_EQ(link.hasCode(L"TOP"), 1);
    // The old entry must be gone afterwards, as getCodes() replaces the array's content.
    ZcArray<CString> got = codes({L"old"});
    link.getCodes(got);
    EXPECT_EQ(got, codes({L"Top", L"Top"}));

    TqRsCorridorPoint copy(*top);
    EXPECT_TRUE(copy.isEqualTo(top));
    // Copying a point keeps its owner record, although the copy is not one of the record's points.
    EXPECT_EQ(copy.ownerAppliedSubassembly(), &t.record);
    copy.setCodes(codes({L"top", L"ETW"}));
    EXPECT_FALSE(copy.isEqualTo(top));
    copy.setCodes(codes({L"Top", L"ETW"}));
    // Any difference in one field breaks equality, so each is put back before the next is tried.
    // The 5 is stored as 1, which shows the setter keeps a flag and not the number.
    copy.setUseToConnect(5);
    EXPECT_EQ(copy.useToConnect(), 1);
    EXPECT_FALSE(copy.isEqualTo(top));
    copy.setUseToConnect(0);
    // Stations compare exactly: even a difference of 1e-9 counts, with no tolerance applied.
    copy.setStation(1e-9);
    EXPECT_FALSE(copy.isEqualTo(top));
    copy.setStation(0);
    EXPECT_TRUE(copy.isEqualTo(top));
    copy.move(ZcGeVector2d(1, -2));
    EXPECT_EQ(copy.asPoint2d(), ZcGePoint2d(3, -1));
}

TEST(TqRsCorridorElements, APointFilesItsEightItemsAndReadsThemBack) {
    Triangle t;
    TqRsCorridorPoint* top = t.at(3);
    top->setStation(125.5);
    top->setUseToConnect(1);
    ZcDbRecordingFiler recording;
    ASSERT_EQ(top->dwgOutFields(&recording), Zcad::eOk);
    // The two strings are the codes Top and ETW, one item for each, so the length of the record
    // depends on how many codes the point has.
    EXPECT_EQ(tagsOf(recording),
              (std::vector<Tag>{Tag::kInt32, Tag::kDouble, Tag::kDouble, Tag::kDouble, Tag::kInt32,
                                Tag::kString, Tag::kString, Tag::kInt32, Tag::kBool}));
    ZcDbDwgFiler stream;
    top->dwgOutFields(&stream);
    stream.rewind();
    TqRsCorridorPoint back;
    // If reading added to the codes instead of replacing them, this one would make the comparison
    // with top fail.
    back.addCode(L"discarded");
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(back.isEqualTo(top));
    EXPECT_EQ(back.asPoint3d(), ZcGePoint3d(2, 1, 125.5));

    // A version above 0 is refused with status 301 before the point changes, so back still equals
    // top and the 7 never reaches it.
    ZcDbDwgFiler newer;
    newer.writeUInt32(1);
    newer.writeDouble(7);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::ErrorStatus(301));
    EXPECT_TRUE(back.isEqualTo(top));
}

TEST(TqRsCorridorElements, ALinkFilesItsEndsByNumberAndAMissingEndAsMinusOne) {
    Triangle t;
    TqRsCorridorLink link;
    // Only the start is set, so the record holds the number 3 for it and -1 for the end.
    link.setStartPoint(t.at(3));
    link.addCode(L"Top");
    ZcDbRecordingFiler recording;
    link.dwgOutFields(&recording);
    EXPECT_EQ(tagsOf(recording), (std::vector<Tag>{Tag::kInt32, Tag::kInt32, Tag::kInt32,
                                                   Tag::kInt32, Tag::kString, Tag::kInt32}));
    ZcDbDwgFiler stream;
    link.dwgOutFields(&stream);
    stream.rewind();
    // Starting at 9 makes sure the 0 checked below came from the stream.
    std::uint32_t version = 9;
    std::int32_t start = 0, end = 0;
    stream.readUInt32(&version);
    stream.readInt32(&start);
    stream.readInt32(&end);
    EXPECT_EQ(version, 0u);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, -1);

    // Read back inside a record the ends resolve; without one they stay
    // null.
    stream.rewind();
    TqRsCorridorLink bound;
    bound.setOwnerAppliedSubassembly(&t.record);
    ASSERT_EQ(bound.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(bound.startPoint(), t.at(3));
    EXPECT_EQ(bound.endPoint(), nullptr);
    EXPECT_EQ(bound.codesCount(), 1);
    stream.rewind();
    TqRsCorridorLink loose;
    // Reading without an owner clears this end to null instead of leaving the earlier point in
    // place.
    loose.setStartPoint(t.at(1));
    ASSERT_EQ(loose.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(loose.startPoint(), nullptr);
    EXPECT_EQ(loose.codeAt(0), CString(L"Top"));
}

TEST(TqRsCorridorElements, AShapeReadWithoutOwnerConsumesItsFieldsAndTheNextRecordReadsRight) {
    Triangle t;
    TqRsCorridorShape shape;
    for (int number : {1, 2, 3}) shape.addPoint(t.at(number));
    shape.addCode(L"Pave");
    ZcDbRecordingFiler recording;
    shape.dwgOutFields(&recording);
    EXPECT_EQ(tagsOf(recording),
              (std::vector<Tag>{Tag::kInt32, Tag::kInt32, Tag::kInt32, Tag::kInt32, Tag::kInt32,
                                Tag::kInt32, Tag::kString, Tag::kInt32}));
    ZcDbDwgFiler stream;
    shape.dwgOutFields(&stream);
    // A point record follows the shape directly. If the shape read too few or too many fields, the
    // point would start at the wrong place and differ from point 2.
    t.at(2)->dwgOutFields(&stream);
    stream.rewind();
    TqRsCorridorShape loose;
    loose.addPoint(t.at(1));
    ASSERT_EQ(loose.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(loose.points().isEmpty());
    EXPECT_TRUE(loose.codeContains(L"pave"));
    TqRsCorridorPoint next;
    ASSERT_EQ(next.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(next.isEqualTo(t.at(2)));

    stream.rewind();
    TqRsCorridorShape bound;
    bound.setOwnerAppliedSubassembly(&t.record);
    ASSERT_EQ(bound.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(bound.points().length(), 3);
    // The ring holds the record's own points, found by number, and not copies made while reading.
    EXPECT_EQ(bound.points()[2], t.at(3));
    EXPECT_NEAR(bound.area(), 1.0, 1e-12);
}

TEST(TqRsCorridorElements, AShortShapeRecordChangesNothing) {
    Triangle t;
    ZcDbDwgFiler stream;
    stream.writeUInt32(0);
    // Two billion points are announced but only one number follows. The read must fail before it
    // replaces anything, so the earlier point and code both stay.
    stream.writeInt32(2000000000);
    stream.writeInt32(1);
    stream.rewind();
    TqRsCorridorShape shape;
    shape.setOwnerAppliedSubassembly(&t.record);
    shape.addPoint(t.at(2));
    shape.addCode(L"Held");
    EXPECT_NE(shape.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(shape.points().length(), 1);
    EXPECT_EQ(shape.points()[0], t.at(2));
    EXPECT_TRUE(shape.codeContains(L"Held"));
}

}  // namespace
