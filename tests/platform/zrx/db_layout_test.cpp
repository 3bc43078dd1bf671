// A layout's plot rotation: kept, filed, and absent from records written
// before it was filed.
#include <gtest/gtest.h>

#include "zrx/db.h"

namespace {

TEST(DbLayout, ThePlotRotationIsOneOfFourTurnsAndIsFiled) {
    ZcDbLayout layout;
    EXPECT_EQ(layout.plotRotation(), ZcDbLayout::k0degrees);
    // 4 and -1 lie on either side of the four turns, so both ends of the range check are
    // exercised.
    EXPECT_EQ(layout.setPlotRotation(static_cast<ZcDbLayout::PlotRotation>(4)),
              Zcad::eInvalidInput);
    EXPECT_EQ(layout.setPlotRotation(static_cast<ZcDbLayout::PlotRotation>(-1)),
              Zcad::eInvalidInput);
    ASSERT_EQ(layout.setLayoutName(L"Лист1"), Zcad::eOk);
    ASSERT_EQ(layout.setPlotRotation(ZcDbLayout::k270degrees), Zcad::eOk);
    ZcDbDwgFiler stream;
    ASSERT_EQ(layout.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ZcDbLayout back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.plotRotation(), ZcDbLayout::k270degrees);
    EXPECT_EQ(std::wstring(back.layoutName()), L"Лист1");
    // Reading must consume all that was written; a field filed but not read would leave bytes
    // behind and throw off what follows.
    EXPECT_TRUE(stream.atEnd());
}

TEST(DbLayout, ARecordWithoutTheRotationReadsAsUnturned) {
    ZcDbLayout layout;
    ASSERT_EQ(layout.setLayoutName(L"Лист2"), Zcad::eOk);
    ASSERT_EQ(layout.setPlotRotation(ZcDbLayout::k90degrees), Zcad::eOk);
    ZcDbDwgFiler stream;
    ASSERT_EQ(layout.dwgOutFields(&stream), Zcad::eOk);
    // Serves only as a measure: its length is what one 16-bit item takes in a stream. Cutting that
    // much off the end removes the rotation, which works only while the rotation is the last field
    // filed. A field added after it needs this test changed.
    ZcDbDwgFiler item;
    item.writeInt16(1);
    std::vector<std::uint8_t> bytes = stream.bytes();
    bytes.resize(bytes.size() - item.bytes().size());

    ZcDbDwgFiler old;
    old.setBytes(bytes);
    ZcDbLayout back;
    // Set to a turn that is neither the 90 degrees written nor the 0 expected, so the result shows
    // that reading resets the rotation instead of keeping the old one.
    ASSERT_EQ(back.setPlotRotation(ZcDbLayout::k180degrees), Zcad::eOk);
    ASSERT_EQ(back.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(back.plotRotation(), ZcDbLayout::k0degrees);
    EXPECT_EQ(std::wstring(back.layoutName()), L"Лист2");

    // A turn that is none of the four fails the read.
    ZcDbDwgFiler bad;
    bad.setBytes(bytes);
    // Moves to the end of the shortened record, so that the 9 lands where the rotation was cut
    // off.
    bad.setPosition(bytes.size());
    bad.writeInt16(9);
    bad.rewind();
    ZcDbLayout refused;
    EXPECT_NE(refused.dwgInFields(&bad), Zcad::eOk);
}

TEST(DbLayout, APaperLayoutKeepsItsRotationThroughTheDrawingFile) {
    ZcDbDatabase db;
    ZcDbDictionary* layouts = nullptr;
    ASSERT_EQ(db.getLayoutDictionary(layouts), Zcad::eOk);
    ZcDbObjectId paperId;
    ASSERT_EQ(layouts->getAt(L"Layout1", paperId), Zcad::eOk);
    layouts->close();
    ZcDbLayout* paper = nullptr;
    ASSERT_EQ(zcdbOpenObject(paper, paperId, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(paper->setPlotRotation(ZcDbLayout::k180degrees), Zcad::eOk);
    // Closed before the drawing is written, so the change is complete by then.
    paper->close();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(bytes), Zcad::eOk) << loaded.lastFileError();
    ASSERT_EQ(loaded.getLayoutDictionary(layouts), Zcad::eOk);
    ZcDbLayout* back = nullptr;
    // This form of getAt opens the layout itself rather than giving its id, hence the close below.
    ASSERT_EQ(layouts->getAt(L"Layout1", back), Zcad::eOk);
    EXPECT_EQ(back->plotRotation(), ZcDbLayout::k180degrees);
    back->close();
    layouts->close();
}

}  // namespace
