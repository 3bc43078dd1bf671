// What a section view owns besides its style set: the marks of crossing
// alignments, the intertrack dimensions, the projection marks, the label
// set and the band set: their rules, numbering, names and filing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using ViewSets = sctest::LoadedSections;
using VsTag = ZcDbDwgFiler::Tag;

// Records the kinds of the written items in order. Comparing them pins the filed layout itself: a
// write and read test alone would still pass if both sides changed together, while existing
// drawings became unreadable.
template <class Record>
std::vector<VsTag> vsTags(const Record& record) {
    ZcDbRecordingFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Zcad::eOk);
    std::vector<VsTag> tags;
    for (const auto& item : filer.items()) tags.push_back(item.tag);
    return tags;
}

// Writes the record and rewinds, so the returned stream can be handed straight to dwgInFields().
template <class Record>
ZcDbDwgFiler vsStream(const Record& record) {
    ZcDbDwgFiler stream;
    EXPECT_EQ(record.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    return stream;
}

// The stream ends right after the version. A reader has to refuse an unknown version before it
// reads another field, and the tests expect status 301 for that.
ZcDbDwgFiler vsVersionOnly(std::uint32_t version) {
    ZcDbDwgFiler stream;
    stream.writeUInt32(version);
    stream.rewind();
    return stream;
}

// ---- Alignment marks.

TEST_F(ViewSets, AnAlignmentMarkKeepsItsNamesByTheirRulesAndItsPosition) {
    // A new mark belongs to no set, hence number -1, and has no position, for which -1e20 is the
    // marker; that makes it invalid though visible.
    TqRsSectionViewAlignment mark;
    EXPECT_EQ(mark.number(), -1);
    EXPECT_EQ(mark.offset(), -1e20);
    EXPECT_FALSE(mark.isValid());
    EXPECT_TRUE(mark.visibility());
    EXPECT_EQ(mark.intertrackNumber(), -1);
    EXPECT_TRUE(mark.setName(L"Путь 1"));
    // A name differing from the current one only in case is refused, as is an empty one, and the
    // old spelling stays.
    EXPECT_FALSE(mark.setName(L"путь 1"));
    EXPECT_FALSE(mark.setName(L""));
    EXPECT_EQ(mark.name(), CString(L"Путь 1"));
    EXPECT_EQ(mark.elevationDifference(), 0.0);
    mark.setPosition(ZcGePoint2d(-4.5, 101.0));
    mark.setProfileOtherElevation(100.25);
    EXPECT_TRUE(mark.isValid());
    // The difference is the mark's own elevation less the other profile's: 101 - 100.25 = 0.75.
    EXPECT_DOUBLE_EQ(mark.elevationDifference(), 0.75);
    // With one elevation undefined the marker itself is returned; subtracting would give a huge
    // number that looks like a result.
    mark.setElevation(-1e20);
    EXPECT_EQ(mark.elevationDifference(), -1e20);
    mark.setIntertrackNumber(3);
    // Once this flag is on, the intertrack number reads -1 even though 3 was set just before.
    mark.setUseIntertrack(true);
    EXPECT_TRUE(mark.useIntertrack());
    EXPECT_EQ(mark.intertrackNumber(), -1);
}

TEST_F(ViewSets, TheAlignmentSetNumbersItsMarksAndFilesThemWithTheirNumbers) {
    TqRsSectionViewAlignmentSet set;
    // Marks are numbered from 1 as they are appended, so these get 1, 2 and 3 and the next number
    // is 4.
    for (double offset : {-6.0, 4.0, 9.5}) set.append(new TqRsSectionViewAlignment(offset, 100));
    EXPECT_EQ(set.nextNumber(), 4);
    // Removing the middle mark leaves a gap: index 1 now holds number 3, and number 2 finds
    // nothing. References by number therefore stay true when indexes shift.
    set.removeAt(1);
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.at(1)->number(), 3);
    EXPECT_EQ(set.atNumber(3)->offset(), 9.5);
    EXPECT_EQ(set.atNumber(2), nullptr);
    set.at(0)->setName(L"Ось 2");
    set.at(0)->setAlignmentType(static_cast<TqSc::AlignmentType>(2));

    // The list tells hard pointer ids from soft ones, so a change in the kind of a reference shows
    // up here as well as a change in field order.
    EXPECT_EQ(vsTags(*set.at(0)),
              (std::vector<VsTag>{VsTag::kInt32, VsTag::kInt32, VsTag::kString, VsTag::kString,
                                  VsTag::kString, VsTag::kString, VsTag::kDouble, VsTag::kDouble,
                                  VsTag::kDouble, VsTag::kBool, VsTag::kHardPointerId,
                                  VsTag::kInt32, VsTag::kSoftPointerId, VsTag::kSoftPointerId,
                                  VsTag::kSoftPointerId, VsTag::kBool, VsTag::kInt32}));
    ZcDbDwgFiler stream = vsStream(set);
    TqRsSectionViewAlignmentSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.count(), 2);
    // The next number survives filing as 4 with only two marks in the set, so it does not come
    // from their count.
    EXPECT_EQ(back.nextNumber(), 4);
    EXPECT_EQ(back.at(0)->number(), 1);
    EXPECT_EQ(back.at(1)->number(), 3);
    EXPECT_EQ(back.at(0)->name(), CString(L"Ось 2"));
    EXPECT_EQ(back.at(0)->alignmentType(), 2);
    EXPECT_EQ(back.at(1)->position(), ZcGePoint2d(9.5, 100));

    // The version is refused before the present contents are dropped, so the two marks read
    // earlier remain.
    ZcDbDwgFiler newer = vsVersionOnly(2);
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.count(), 2);
    ZcDbDwgFiler newerMark = vsVersionOnly(2);
    TqRsSectionViewAlignment mark;
    EXPECT_EQ(static_cast<int>(mark.dwgInFields(&newerMark)), 301);
}

TEST_F(ViewSets, ASetOfMarksStopsReadingAtTheFirstMarkThatFails) {
    ZcDbDwgFiler stream;
    stream.writeUInt32(1);
    // After the version come the next number, here 7, and the count. The count claims 1000 marks
    // while only one good one follows, so the reader must not go on to the claimed end once a mark
    // fails.
    stream.writeInt32(7);
    stream.writeInt32(1000);
    TqRsSectionViewAlignment(2.0, 50.0).dwgOutFields(&stream);
    stream.writeUInt32(9);  // a mark of a version this build does not know
    stream.rewind();
    TqRsSectionViewAlignmentSet set;
    // The failing mark's status becomes the status of the set, yet the mark read before it and the
    // next number are kept.
    EXPECT_EQ(static_cast<int>(set.dwgInFields(&stream)), 301);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0)->offset(), 2.0);
    EXPECT_EQ(set.nextNumber(), 7);
}

TEST_F(ViewSets, AnOwnedSetHandsItsOwnerToEveryMarkAndItsCopies) {
    const ZcDbObjectId ownerId = addChild(L"Окно");
    ZcDbObjectPointer<sctest::TestChild> owner(ownerId, ZcDb::kForWrite);
    TqRsSectionViewAlignmentSet set(owner.object());
    // The mark is created without an owner; appending it hands it the owner of the set.
    set.append(new TqRsSectionViewAlignment(1.0));
    EXPECT_EQ(set.at(0)->ownerDbObject(), owner.object());
    TqRsSectionViewAlignmentSet other;
    // Assignment copies the marks with their numbers but not the owner, since the copy may belong
    // to another object. Its marks have a null owner until setOwnerDbObject() passes one on to
    // them.
    other = set;
    EXPECT_EQ(other.at(0)->ownerDbObject(), nullptr);
    EXPECT_EQ(other.at(0)->number(), 1);
    other.setOwnerDbObject(owner.object());
    EXPECT_EQ(other.at(0)->ownerDbObject(), owner.object());
}

// ---- Intertrack dimensions.

TEST_F(ViewSets, IntertrackNamesAreUniqueInTheirSetAndTheirMarkNumbersAList) {
    TqRsSectionViewIntertrackSet set;
    auto* first = new TqRsSectionViewIntertrack();
    auto* second = new TqRsSectionViewIntertrack();
    EXPECT_EQ(first->dimensionType(), TqSc::kDimensionAbove);
    EXPECT_EQ(first->dimensionValue(), 2.0);
    set.append(first);
    set.append(second);
    EXPECT_EQ(second->number(), 2);
    EXPECT_TRUE(first->setName(L"Междупутье"));
    // Uniqueness ignores case, so the name is refused although its spelling differs.
    EXPECT_FALSE(second->setName(L"МЕЖДУПУТЬЕ"));
    // The suggested name keeps the spelling of the argument and not that of the name already in
    // the set.
    EXPECT_EQ(set.nextName(L"междупутье"), CString(L"междупутье (1)"));
    EXPECT_TRUE(second->setName(set.nextName(L"Междупутье")));
    EXPECT_TRUE(set.contains(L"междупутье (1)"));
    EXPECT_FALSE(set.contains(L""));

    // A dimension without any mark numbers is not valid; the three appended next make it so.
    EXPECT_FALSE(first->isValid());
    // The list keeps the order of appending, 3, 1, 2, and does not sort.
    for (int number : {3, 1, 2}) first->append(number);
    EXPECT_TRUE(first->isValid());
    // This removes by mark number and reports whether it was found, while removeAt() below takes
    // an index and ignores one out of range. What is left is 3, 2.
    EXPECT_TRUE(first->removeAtNumbet(1));
    EXPECT_FALSE(first->removeAtNumbet(1));
    first->removeAt(7);
    EXPECT_EQ(first->count(), 2);
    EXPECT_EQ(first->numberAt(1), 2);
    // An index past the end gives -1, the same value as a mark with no number.
    EXPECT_EQ(first->numberAt(2), -1);
    first->setDimensionType(TqSc::kDimensionViewBottom);

    // The record grows with the list: its last three integers are the count, 2, and the numbers 3
    // and 2. With another list length the expected tags would change.
    EXPECT_EQ(vsTags(*first),
              (std::vector<VsTag>{VsTag::kInt32, VsTag::kInt32, VsTag::kString, VsTag::kString,
                                  VsTag::kBool, VsTag::kHardPointerId, VsTag::kInt32,
                                  VsTag::kDouble, VsTag::kInt32, VsTag::kInt32, VsTag::kInt32}));
    ZcDbDwgFiler stream = vsStream(set);
    TqRsSectionViewIntertrackSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.nextNumber(), 3);
    // Number 3 at index 0 shows that the order of the list is filed too.
    EXPECT_EQ(back.atNumber(1)->numberAt(0), 3);
    EXPECT_EQ(back.at(0)->dimensionType(), TqSc::kDimensionViewBottom);
    // A read dimension belongs to its set: its names stay unique there.
    EXPECT_FALSE(back.at(1)->setName(L"междупутье"));
    ZcDbDwgFiler newer = vsVersionOnly(2);
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

// ---- Projection marks.

TEST_F(ViewSets, AProjectionMarkTakesItsKindNameAndLayerFromItsObject) {
    const ZcDbObjectId lineId =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)));
    auto* polyline = new ZcDbPolyline();
    polyline->addVertexAt(0, ZcGePoint2d(0, 0));
    polyline->addVertexAt(1, ZcGePoint2d(5, 0));
    const ZcDbObjectId polylineId = tqtest::addToModelSpace(db(), polyline);
    TqRsSectionViewProjection mark(3.0, 12.0);
    EXPECT_EQ(mark.elevationType(), TqSt::kProjectionElevationObject);
    EXPECT_EQ(mark.objectTypeName(), CString(L"Проекция"));
    // The kind, its caption and the layer are taken from the object as soon as the id is set,
    // without any projection.
    mark.setProjectionEntityId(lineId);
    EXPECT_EQ(mark.objectType(), TqSt::kProjectionPlatformLine);
    EXPECT_EQ(mark.objectTypeName(), CString(L"Линия платформы"));
    EXPECT_EQ(mark.objectLayerName(), CString(L"0"));
    EXPECT_EQ(mark.projectionEntityId(), lineId);
    // Setting another object classifies the mark anew, so nothing of the line's kind is left.
    mark.setProjectionEntityId(polylineId);
    EXPECT_EQ(mark.objectType(), TqSt::kProjectionPolyline2d);
    // An object that does not open leaves the id and clears what followed.
    mark.setProjectionEntityId(ZcDbObjectId::kNull);
    EXPECT_EQ(mark.objectType(), TqSt::kProjectionObject);
    EXPECT_TRUE(mark.objectLayerName().IsEmpty());
    // The id still points to the polyline here, so it does not tell whether the mark has a kind
    // from its object; objectType() does.
    EXPECT_EQ(mark.projectionEntityId(), polylineId);
}

TEST_F(ViewSets, TheProjectionSetRenamesATakenNameAndFilesBothVersions) {
    TqRsSectionViewProjectionSet set;
    for (int i = 0; i < 3; ++i) {
        auto* mark = new TqRsSectionViewProjection(i * 2.0, 100.0 + i);
        // The name is set while the mark is in no set, so there is nothing to clash with. The
        // clash is settled on append, giving "Труба", "Труба (1)" and "Труба (2)".
        mark->setName(L"Труба");
        set.append(mark);
    }
    EXPECT_EQ(set.at(0)->name(), CString(L"Труба"));
    EXPECT_EQ(set.at(1)->name(), CString(L"Труба (1)"));
    EXPECT_EQ(set.at(2)->name(), CString(L"Труба (2)"));
    // Renaming inside the set refuses a taken name, ignoring case, where append would have chosen
    // a free one.
    EXPECT_FALSE(set.at(2)->setName(L"труба"));
    set.at(1)->setSemanticCount(4);
    set.at(1)->setElevationType(TqSt::kProjectionElevationPipeFull);

    std::vector<VsTag> tags = vsTags(*set.at(1));
    // Item 15 is the reference to the object and is the last one version 1 has as well; the two
    // strings after it, the object's name and layer, came with version 2.
    ASSERT_EQ(tags.size(), 18u);
    EXPECT_EQ(tags[15], VsTag::kSoftPointerId);
    ZcDbDwgFiler stream = vsStream(set);
    TqRsSectionViewProjectionSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back.at(2)->name(), CString(L"Труба (2)"));
    EXPECT_EQ(back.at(1)->semanticCount(), 4);
    EXPECT_EQ(back.at(1)->elevationType(), TqSt::kProjectionElevationPipeFull);
    EXPECT_EQ(back.at(2)->position(), ZcGePoint2d(4.0, 102.0));

    // Version 1 lacks the object's name and layer.
    ZcDbDwgFiler v1;
    v1.writeUInt32(1);
    v1.writeString(L"Старая");
    v1.writeString(L"");
    v1.writeDouble(1.0);
    v1.writeDouble(2.0);
    v1.writeBool(true);
    v1.writeHardPointerId(ZcDbHardPointerId());
    v1.writeInt32(TqSt::kProjectionLine);
    v1.writeString(L"сталь");
    v1.writeDouble(0.3);
    v1.writeInt32(2);
    v1.writeString(L"");
    v1.writeInt32(TqSt::kProjectionElevationObject);
    v1.writeDouble(0.0);
    v1.writeString(L"");
    // The old record ends here. The reader must leave the two later strings empty and not look for
    // them, or it would run into whatever follows in the drawing.
    v1.writeSoftPointerId(ZcDbSoftPointerId());
    v1.rewind();
    TqRsSectionViewProjection read;
    ASSERT_EQ(read.dwgInFields(&v1), Zcad::eOk);
    EXPECT_EQ(read.name(), CString(L"Старая"));
    EXPECT_EQ(read.position(), ZcGePoint2d(1.0, 2.0));
    EXPECT_EQ(read.objectType(), TqSt::kProjectionLine);
    EXPECT_EQ(read.semanticMaterial(), CString(L"сталь"));
    EXPECT_TRUE(read.objectName().IsEmpty());
    // Every byte has been consumed, so a record following this one would be read from its right
    // place.
    EXPECT_EQ(v1.bytesLeft(), 0u);

    // An unknown version must leave the mark as it was, which the unchanged name shows.
    ZcDbDwgFiler newer = vsVersionOnly(3);
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    EXPECT_EQ(read.name(), CString(L"Старая"));
}

// ---- Labels.

TEST_F(ViewSets, TheLabelSetFilesItsLabelIdsAndReadsTheLabelsOfOlderDrawings) {
    const ZcDbObjectId a = addChild(L"Подпись 1"), b = addChild(L"Подпись 2");
    TqRsSectionViewLabelSet set;
    set.append(a);
    set.append(b);
    // Removing and appending again moves the label to the end, so the order becomes b, a; the
    // filed copy has to keep that order.
    set.remove(a);
    set.append(a);
    EXPECT_EQ(set.getLabelsArray(), ZcDbObjectIdArray({b, a}));
    // An index out of range gives a null id.
    EXPECT_EQ(set.at(5), ZcDbObjectId::kNull);
    ZcDbDwgFiler stream = vsStream(set);
    TqRsSectionViewLabelSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.getLabelsArray(), set.getLabelsArray());

    // Version 1 held the labels themselves.
    TqRsSectionViewLabel grade;
    grade.setType(TqRsSectionViewLabel::kTypeGrade);
    // 5 is not a known label type and is ignored; the grade type set before it is what gets filed
    // and read back.
    grade.setType(5);
    grade.setStartOE(ZcGePoint2d(-3, 100));
    grade.setEndOE(ZcGePoint2d(5, 98));
    grade.setSectionCode1(L"Земля");
    ZcDbDwgFiler older;
    // The old layout is the version, the count and then each label in full.
    older.writeUInt32(1);
    older.writeInt32(1);
    grade.dwgOutFields(&older);
    older.rewind();
    TqRsSectionViewLabelSet legacy;
    // An id is put in beforehand to show that reading replaces the contents: the id list ends up
    // empty and the old label goes to a list of its own.
    legacy.append(a);
    ASSERT_EQ(legacy.dwgInFields(&older), Zcad::eOk);
    EXPECT_EQ(legacy.count(), 0);
    ASSERT_EQ(legacy.countOld(), 1);
    const TqRsSectionViewLabel* read = legacy.atOld(0);
    EXPECT_EQ(read->type(), TqRsSectionViewLabel::kTypeGrade);
    // The middle is derived from the two ends: (-3 + 5) / 2 = 1 and (100 + 98) / 2 = 99.
    EXPECT_EQ(read->middleOE(), ZcGePoint2d(1, 99));
    EXPECT_EQ(read->sectionCode1(), CString(L"Земля"));
    // A copy takes the ids only.
    TqRsSectionViewLabelSet copy(legacy);
    EXPECT_EQ(copy.countOld(), 0);
    ZcDbDwgFiler newer = vsVersionOnly(3);
    // The refused read leaves the old labels in place as well.
    EXPECT_EQ(static_cast<int>(legacy.dwgInFields(&newer)), 301);
    EXPECT_EQ(legacy.countOld(), 1);
}

TEST_F(ViewSets, RemovingALabelByIndexErasesItsEntity) {
    const ZcDbObjectId a = addChild(L"Подпись");
    TqRsSectionViewLabelSet set;
    set.append(a);
    // An index out of range is ignored and erases nothing.
    set.removeAt(3);
    EXPECT_EQ(set.count(), 1);
    // Beyond dropping the id from the set, this erases the entity in the database, so it is not a
    // way to merely detach a label.
    set.removeAt(0);
    EXPECT_EQ(set.count(), 0);
    // The last argument allows an erased object to be opened; without it the open would fail and
    // the erased state could not be checked.
    ZcDbObjectPointer<sctest::TestChild> erased(a, ZcDb::kForRead, true);
    ASSERT_EQ(erased.openStatus(), Zcad::eOk);
    EXPECT_TRUE(erased->isErased());
}

// ---- Bands.

TEST_F(ViewSets, BandsAreLinkedToTheirNeighboursWhereverTheySit) {
    TqDbSectionViewBandSet set;
    auto* a = new TqRsSectionViewBand();
    auto* b = new TqRsSectionViewBand(TqRsSectionViewBand::kTypeSegments);
    auto* c = new TqRsSectionViewBand();
    // The second argument picks the list, 0 for the top and 1 for the bottom, and the result is
    // the index of the new band.
    EXPECT_EQ(set.append(a, 1), 0);
    EXPECT_EQ(set.append(c, 1), 1);
    // Inserting between two linked bands has to mend both sides: a now leads to b and b to c,
    // which the links below confirm.
    EXPECT_TRUE(set.insertAt(1, b, 1));
    EXPECT_EQ(a->location(), TqRsSectionViewBand::kLocationBottom);
    EXPECT_EQ(a->nextBand(), b);
    EXPECT_EQ(b->prevBand(), a);
    EXPECT_EQ(b->nextBand(), c);
    EXPECT_EQ(c->nextBand(), nullptr);
    EXPECT_EQ(b->typeString(), CString(L"Сегменты сечения"));
    EXPECT_EQ(a->typeString(), CString(L"Данные сечения"));
    EXPECT_EQ(b->ownerBandSet(), &set);
    // The first band has no place above it and the last none below, so both moves are refused and
    // the order stays a, b, c.
    EXPECT_FALSE(set.moveBandUp(0, 1));
    EXPECT_FALSE(set.moveBandDown(2, 1));
    // A move puts a copy of the band in its new place.
    EXPECT_TRUE(set.moveBandUp(1, 1));
    // The old pointer no longer stands for the band in the set after the move, so it is fetched
    // again by index. The bands that were not moved keep their pointers, and the order is now b,
    // a, c.
    b = set.bandBottomAt(0);
    EXPECT_EQ(b->type(), TqRsSectionViewBand::kTypeSegments);
    EXPECT_EQ(b->prevBand(), nullptr);
    EXPECT_EQ(b->nextBand(), a);
    // Index 1 is now a, and it must not be used after this. Its neighbours b and c are linked to
    // each other.
    set.removeAt(1, 1);
    EXPECT_EQ(b->nextBand(), c);
    EXPECT_EQ(c->prevBand(), b);
    EXPECT_EQ(set.bandTopCount(), 0);
    EXPECT_EQ(set.bandBottomCount(), 2);
}

TEST_F(ViewSets, ABandSetFilesBothListsAndItsBlockOption) {
    TqDbSectionViewBandSet set;
    set.setInsertBlock(true);
    set.setBlockName(L"Штамп");
    auto* top = new TqRsSectionViewBand();
    top->setGap(2.5);
    top->setSectionCode1(L"Земля");
    top->setSectionCode2(L"Проект");
    set.append(top, 0);
    auto* bottom = new TqRsSectionViewBand(TqRsSectionViewBand::kTypeSegments);
    bottom->setWeeding(0.5);
    bottom->setVisibility(false);
    set.append(bottom, 1);
    ZcDbDwgFiler stream = vsStream(set);
    TqDbSectionViewBandSet back;
    // A band is put in before reading so that the count of one below proves that reading replaces
    // the list and does not add to it.
    back.append(new TqRsSectionViewBand(), 0);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(back.insertBlock());
    EXPECT_EQ(back.blockName(), CString(L"Штамп"));
    ASSERT_EQ(back.bandTopCount(), 1);
    ASSERT_EQ(back.bandBottomCount(), 1);
    EXPECT_EQ(back.bandTopAt(0)->gap(), 2.5);
    EXPECT_EQ(back.bandTopAt(0)->sectionCode2(), CString(L"Проект"));
    EXPECT_EQ(back.bandBottomAt(0)->type(), TqRsSectionViewBand::kTypeSegments);
    EXPECT_EQ(back.bandBottomAt(0)->location(), TqRsSectionViewBand::kLocationBottom);
    EXPECT_FALSE(back.bandBottomAt(0)->visibility());
    // Bands read from a stream belong to the set that reads them, not to the one that wrote them.
    EXPECT_EQ(back.bandBottomAt(0)->ownerDbObject(), &back);
    // clone() returns a raw pointer that the caller has to delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<TqDbSectionViewBandSet> clone(
        static_cast<TqDbSectionViewBandSet*>(back.clone()));
    EXPECT_EQ(clone->bandTopAt(0)->sectionCode1(), CString(L"Земля"));
    // The copied bands must point to the clone; an owner left from the original would dangle once
    // that set is gone.
    EXPECT_EQ(clone->bandTopAt(0)->ownerDbObject(), clone.get());

    ZcDbDwgFiler newer;
    // The base class part comes first in the stream with a version of its own. The qualified call
    // writes just that part in valid form, so the 301 can only come from the version of the band
    // set that follows.
    set.TqDbLabelSet::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    TqRsSectionViewBand band;
    // A band carries its own version apart from that of the set, so it has to refuse an unknown
    // one by itself.
    ZcDbDwgFiler newerBand = vsVersionOnly(3);
    EXPECT_EQ(static_cast<int>(band.dwgInFields(&newerBand)), 301);
}

}  // namespace
