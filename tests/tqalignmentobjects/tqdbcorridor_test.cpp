// The plan corridor's data: regions, strings and strips with their owners,
// copies, checked indexes, filing (versions, damage, two regions through a
// saved drawing) and its entry in the project's "Corridor_Root".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "corridortesting.h"
#include "tqagtesting.h"
#include "tqalignmentobjects/tqagalignmentaccess.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "support/recordtesting.h"

namespace {

// Tests corridors in memory, as filed bytes and as saved drawings. For the data tests, fill() puts
// the same two regions into whichever corridor it is given, so ownership, index, copy and filing
// checks all look for the same known values. The root tests instead add corridors to a database
// and look up their entries by number, before and after erasing. The helper here reads a file in
// binary, so that two saved drawings can be compared byte for byte.
std::string corridorFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CorridorData : aligntest::AlignmentDrawing {
    void SetUp() override {
        // The base set-up comes first because both styles are added to its drawing.
        aligntest::AlignmentDrawing::SetUp();
        lineStyle = corridortest::addLineStyle(db(), 1);
        surfaceStyle = corridortest::addSurfaceStyle(db());
    }
    // Two regions: the first with two strings (one of two segments) and a
    // strip, its own entries and a plan; the second hidden, with a strip.
    void fill(TqDbCorridor& corridor) {
        corridor.setNumber(7);
        corridor.setShowTooltip(true);
        // newRegion also puts the region into the corridor: nothing is appended here, yet count()
        // is 2 after fill().
        TqRsCorridorRegion* first = corridortest::newRegion(corridor, lineStyle, surfaceStyle);
        first->setNumber(1);
        first->setName(L"Участок 1");
        first->setDescription(L"Левая сторона");
        first->styleSet().polylineAppend(L"EDGE")->setDescription(L"Кромка");
        first->styleSet().surfaceAppend(L"PAVE")->setVisibility(false);
        TqRsCorridorPolyline* edge =
            corridortest::newString(L"EDGE", {{0, 5, 1}, {10, 5, 1.5}, {30, 5, 2}});
        // The polylines in this array belong to the caller, which deletes them below. The string
        // must therefore hold its own after setSegments, since later tests read its segments
        // again.
        ZcArray<ZcGePolyline3d*> segments;
        edge->getSegments(segments);
        // The second segment starts with the first one's three points and gains a fourth, so the
        // point counts 3 and 4 tell the two apart.
        segments.append(new ZcGePolyline3d(segments[0]->fitPoints()));
        segments[1]->appendFitPoint(ZcGePoint3d(40, 6, 2));
        edge->setSegments(segments);
        for (int i = 0; i < segments.length(); ++i) delete segments[i];
        edge->setNumber(3);
        first->polylineAppend(edge);
        first->polylineAppend(corridortest::newString(L"CROWN", {{0, 0, 2}, {30, 0, 2.5}}));
        TqRsCorridorSurface* strip = corridortest::newStrip(L"PAVE", 0, 30);
        strip->setDrawSlope(true);
        strip->setDescription(L"Покрытие");
        first->surfaceAppend(strip);
        TqRsCorridorRegion* second = corridortest::newRegion(corridor, lineStyle, surfaceStyle);
        second->setNumber(2);
        // Hidden on purpose: the copy and filing tests look for this false on the second region.
        second->setVisibility(false);
        // Runs from x = 30 to 60, with the start boundary at elevation 3 and the end boundary at
        // 1.
        second->surfaceAppend(corridortest::newStrip(L"SHOULDER", 30, 60, 3, 1));
    }
    ZcDbObjectId lineStyle, surfaceStyle;
};

TEST_F(CorridorData, RegionsStringsAndStripsKnowTheirOwners) {
    TqDbCorridor corridor;
    fill(corridor);
    ASSERT_EQ(corridor.count(), 2);
    TqRsCorridorRegion* first = corridor.at(0);
    EXPECT_EQ(first->ownerCorridor(), &corridor);
    EXPECT_EQ(first->polylineAt(0)->ownerRegion(), first);
    EXPECT_EQ(first->polylineAt(0)->ownerCorridor(), &corridor);
    EXPECT_EQ(first->surfaceAt(0)->ownerRegion(), first);
    // The style set and its entries belong to no drawing object of their own, so they name the
    // corridor as the one they live in.
    EXPECT_EQ(first->styleSet().ownerDbObject(), &corridor);
    EXPECT_EQ(first->styleSet().polylineAt(0)->ownerDbObject(), &corridor);
    // Codes match without regard to case. The answer is 1 although "EDGE" stands at index 0, so it
    // is not an index.
    EXPECT_EQ(first->polylineContains(L"edge"), 1);
    EXPECT_EQ(first->surfaceContains(L"SHOULDER"), 0);
    EXPECT_EQ(corridor.atNumber(2), corridor.at(1));
    EXPECT_EQ(corridor.atNumber(9), nullptr);
    ZcArray<ZcGePolyline3d*> segments;
    first->polylineAt(0)->getSegments(segments);
    ASSERT_EQ(segments.length(), 2);
    // The three copied points and the one appended in fill().
    EXPECT_EQ(segments[1]->numFitPoints(), 4);
    for (int i = 0; i < segments.length(); ++i) delete segments[i];
}

TEST_F(CorridorData, AtNumberGivesTheFirstOfSeveral) {
    TqDbCorridor corridor;
    // These regions are left without a number, which reads as -1; the last check below relies on
    // that.
    for (int i = 0; i < 3; ++i) corridor.append(new TqRsCorridorRegion(&corridor));
    corridor.at(1)->setNumber(4);
    corridor.at(2)->setNumber(4);
    // Regions 1 and 2 both carry 4, and the lower index wins.
    EXPECT_EQ(corridor.atNumber(4), corridor.at(1));
    EXPECT_EQ(corridor.atNumber(-1), corridor.at(0));
}

TEST_F(CorridorData, IndexesOutsideTheListsChangeNothing) {
    TqDbCorridor corridor;
    fill(corridor);
    // Two regions take indexes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(corridor.at(2), nullptr);
    EXPECT_EQ(corridor.at(-1), nullptr);
    corridor.removeAt(5);
    corridor.removeAt(-1);
    EXPECT_EQ(corridor.count(), 2);
    TqRsCorridorRegion* first = corridor.at(0);
    EXPECT_EQ(first->polylineAt(2), nullptr);
    EXPECT_EQ(first->surfaceAt(-1), nullptr);
    first->polylineRemoveAt(2);
    first->surfaceRemoveAt(1);
    EXPECT_EQ(first->polylineCount(), 2);
    EXPECT_EQ(first->surfaceCount(), 1);
    // Appending null is answered with -1 in place of an index.
    EXPECT_EQ(first->polylineAppend(nullptr), -1);
    EXPECT_EQ(corridor.append(nullptr), -1);
    // "EDGE" goes and "CROWN" moves down from index 1 to 0.
    first->polylineRemoveAt(0);
    EXPECT_EQ(first->polylineAt(0)->name(), CString(L"CROWN"));
    // The region with number 2 takes index 0. The pointer first must not be used after this.
    corridor.removeAt(0);
    EXPECT_EQ(corridor.at(0)->number(), 2);
}

TEST_F(CorridorData, CopiesAreDeepAndBoundToTheirCorridor) {
    TqDbCorridor corridor;
    fill(corridor);
    TqDbCorridor copy;
    ASSERT_EQ(copy.copyFrom(&corridor), Zcad::eOk);
    EXPECT_EQ(copy.number(), 7);
    EXPECT_TRUE(copy.showTooltip());
    ASSERT_EQ(copy.count(), 2);
    TqRsCorridorRegion* region = copy.at(0);
    // A different object with owners in the copy: a shared region, or one still naming the source,
    // would tie the copy to the life of the first corridor.
    EXPECT_NE(region, corridor.at(0));
    EXPECT_EQ(region->ownerCorridor(), &copy);
    EXPECT_EQ(region->name(), CString(L"Участок 1"));
    EXPECT_EQ(region->polylineAt(0)->ownerCorridor(), &copy);
    EXPECT_EQ(region->polylineAt(0)->ownerRegion(), region);
    EXPECT_EQ(region->surfaceAt(0)->ownerRegion(), region);
    EXPECT_DOUBLE_EQ(region->alignPlan().endStation(), 30.0);
    EXPECT_EQ(region->styleSet().polylineAt(0)->description(), CString(L"Кромка"));
    EXPECT_FALSE(copy.at(1)->visibility());
    // Both file alike.
    EXPECT_SAME_RECORD(aligntest::filedBytes(copy), aligntest::filedBytes(corridor));
    TqRsCorridorPolyline line;
    // A null source gives an error.
    EXPECT_NE(copy.copyFrom(nullptr), Zcad::eOk);
}

TEST_F(CorridorData, FilesRegionsStringsStripsPlansAndStyleSets) {
    TqDbCorridor written;
    fill(written);
    TqDbCorridor read;
    aligntest::expectFiledBack(written, read);
    ASSERT_EQ(read.count(), 2);
    TqRsCorridorRegion* first = read.at(0);
    EXPECT_EQ(first->description(), CString(L"Левая сторона"));
    ASSERT_EQ(first->polylineCount(), 2);
    // Number 3 was set on the first string only, so it also shows that the strings kept their
    // order.
    EXPECT_EQ(first->polylineAt(0)->number(), 3);
    EXPECT_EQ(first->polylineAt(0)->ownerRegion(), first);
    EXPECT_EQ(first->polylineAt(0)->ownerCorridor(), &read);
    EXPECT_EQ(first->polylineAt(0)->segmentCount(), 2);
    ZcGePoint3dArray points;
    first->polylineAt(0)->getPolyline(points);
    // Three points are the first segment's alone; the second has 4, and both together would give
    // 7.
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint3d(10, 5, 1.5)));
    TqRsCorridorSurface* strip = first->surfaceAt(0);
    EXPECT_TRUE(strip->drawSlope());
    ZcGeIntArray a, b, c;
    strip->getFaceIndex(a, b, c);
    // Two faces over four vertices, 0-1-2 and 0-2-3, so the third-vertex list holds 2 and 3.
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c[1], 3);
    EXPECT_EQ(strip->endBoundary().numFitPoints(), 2);
    // Filed as "PAVE" and found as "pave"; its false was set in fill().
    EXPECT_FALSE(first->styleSet().surfaceAt(L"pave")->visibility());
    EXPECT_EQ(first->styleSet().polylineCodeNoCodes()->objectStyleId(), lineStyle);
    EXPECT_DOUBLE_EQ(first->alignPlan().endStation(), 30.0);
    EXPECT_FALSE(read.at(1)->visibility());
}

TEST_F(CorridorData, NewerVersionsAreRefusedAndDamageKeepsWhatWasThere) {
    TqDbCorridor written;
    fill(written);
    const std::vector<std::uint8_t> bytes = aligntest::filedBytes(written);
    // A record cut anywhere: an error, and the corridor as it was.
    for (std::size_t cut : {bytes.size() - 3, bytes.size() / 2, bytes.size() - 200}) {
        ZcDbDwgFiler filer;
        filer.setBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut));
        TqDbCorridor kept;
        kept.append(new TqRsCorridorRegion(&kept));
        // No region from fill() has number 42, so finding it afterwards proves that nothing half
        // read replaced the old content.
        kept.at(0)->setNumber(42);
        EXPECT_NE(kept.dwgInFields(&filer), Zcad::eOk) << cut;
        ASSERT_EQ(kept.count(), 1) << cut;
        EXPECT_EQ(kept.at(0)->number(), 42);
    }
    // A region's, string's or strip's newer version: 301.
    TqRsCorridorRegion region(nullptr);
    ZcDbDwgFiler filer;
    // The version is the first value each of the three records reads, so a lone 2 is enough to
    // have it refused.
    filer.writeUInt32(2);
    // Giving the filer its own bytes back sets it to read from the start. It is repeated before
    // each record, so all three read the same 2.
    filer.setBytes(filer.bytes());
    EXPECT_EQ(static_cast<int>(region.dwgInFields(&filer)), 301);
    TqRsCorridorSurface strip;
    filer.setBytes(filer.bytes());
    EXPECT_EQ(static_cast<int>(strip.dwgInFields(&filer)), 301);
    TqRsCorridorPolyline string;
    filer.setBytes(filer.bytes());
    EXPECT_EQ(static_cast<int>(string.dwgInFields(&filer)), 301);
}

TEST_F(CorridorData, ADrawingWithACorridorOfTwoRegionsSavesLoadsAndSavesAgainAlike) {
    auto* corridor = new TqDbCorridor();
    fill(*corridor);
    // The database owns the corridor from here on, so the test does not delete it.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), corridor);
    const std::string first = ::testing::TempDir() + "corridor-first.tqdwg";
    const std::string second = ::testing::TempDir() + "corridor-second.tqdwg";
    ASSERT_EQ(db()->saveAs(CString(first.c_str())), Zcad::eOk);
    {
        // Built empty and without a document, as a database must be before a drawing is read into
        // it.
        ZcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(CString(first.c_str())), Zcad::eOk);
        // The working database has to be the fixture's again before this one is destroyed at the
        // end of the block.
        zcdbHostApplicationServices()->setWorkingDatabase(&read);
        ZcDbObjectId readId;
        // Object ids differ from one open database to another, but the handle is saved with the
        // drawing, so it finds the same corridor.
        ASSERT_EQ(read.getZcDbObjectId(readId, false, id.handle()), Zcad::eOk);
        {
            // The inner block closes the corridor before the drawing is saved again.
            ZcDbObjectPointer<TqDbCorridor> loaded(readId, ZcDb::kForRead);
            ASSERT_EQ(loaded.openStatus(), Zcad::eOk);
            ASSERT_EQ(loaded->count(), 2);
            EXPECT_EQ(loaded->at(0)->polylineCount(), 2);
            EXPECT_EQ(loaded->at(1)->surfaceAt(0)->name(), CString(L"SHOULDER"));
        }
        ASSERT_EQ(read.saveAs(CString(second.c_str())), Zcad::eOk);
        zcdbHostApplicationServices()->setWorkingDatabase(db());
    }
    const std::string firstBytes = corridorFileBytes(first);
    // A file that cannot be opened reads as an empty string, and two of those would compare equal
    // below.
    EXPECT_FALSE(firstBytes.empty());
    EXPECT_EQ(firstBytes, corridorFileBytes(second));
}

// Filed under its number in the project's "Corridor_Root".
struct CorridorRoot : tqagtest::LoadedAlignments {
    void SetUp() override {
        tqagtest::LoadedAlignments::SetUp();
        tqagAlignmentAccess().corridorClass = L"TqDbCorridor";
        root = addCorridorRoot();
    }
    ZcDbObjectId addCorridor(int number) {
        auto* corridor = new TqDbCorridor();
        // Number and project are set before the corridor enters the drawing, because its entry is
        // looked up straight after that.
        corridor->setNumber(number);
        corridor->setHasProject(true);
        corridor->setProjectGUID(tqagtest::kProject);
        return tqtest::addToModelSpace(db(), corridor);
    }
    void erase(const ZcDbObjectId& id, bool erasing) {
        // The last argument lets erased objects be opened too; without it a corridor could not be
        // unerased. Passing false for erasing brings the object back.
        ZcDbObjectPointer<TqDbCorridor> corridor(id, ZcDb::kForWrite, true);
        ASSERT_EQ(corridor.openStatus(), Zcad::eOk);
        ASSERT_EQ(corridor->erase(erasing), Zcad::eOk);
    }
    ZcDbObjectId root;
};

TEST_F(CorridorRoot, ANumberedCorridorLeavesItsRootWhenErasedAndComesBack) {
    const ZcDbObjectId id = addCorridor(7);
    EXPECT_EQ(filed(L"7", true), id);
    erase(id, true);
    EXPECT_TRUE(filed(L"7", true).isNull());
    erase(id, false);
    // The entry returns under the same number and with the same id.
    EXPECT_EQ(filed(L"7", true), id);
}

TEST_F(CorridorRoot, AnUnnumberedCorridorIsFiledOnlyWhenUnerased) {
    const ZcDbObjectId id = addCorridor(-1);
    // With -1 the corridor gets no entry when it is added.
    EXPECT_TRUE(filed(L"-1", true).isNull());
    erase(id, true);
    erase(id, false);
    // Unerasing files by number without that exception, so an entry named "-1" appears.
    EXPECT_EQ(filed(L"-1", true), id);
}

TEST_F(CorridorRoot, WithoutARootTheEraseGoesAheadQuietly) {
    const ZcDbObjectId id = addCorridor(3);
    {
        // Only the root node is erased; the corridor filed under it stays in the drawing.
        ZcDbObjectPointer<TqDbTreeNode> node(root, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        node->erase();
    }
    erase(id, true);
    // Opened with erased objects allowed, since the corridor is expected to be erased by now.
    ZcDbObjectPointer<TqDbCorridor> corridor(id, ZcDb::kForRead, true);
    EXPECT_TRUE(corridor->isErased());
}

}  // namespace
