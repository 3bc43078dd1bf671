// The old section object of older drawings: which points belong to a
// surface, and the records' filing across their versions.
#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsection.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using OldSections = sctest::LoadedSections;

// Gives a raw pointer that the tests hand straight to pointAppend and do not delete themselves.
// The two numbers are the same for each point, since the tests that use it look at the code and
// the surface name.
TqRsSectionPoint* point(const wchar_t* code, const wchar_t* surface) {
    auto* made = new TqRsSectionPoint(1.0, 2.0);
    made->setCode(code);
    made->setSurfaceName(surface);
    return made;
}

// Point 0 belongs by its code, as "a" equals "A" but for letter case. Point 1 has a code outside
// the list and belongs by its surface name "s". Point 2 matches neither way, so the indices are 0
// and 1.
TEST_F(OldSections, PointsBelongToASurfaceByCodeOrElseByName) {
    TqDbSection section;
    section.pointAppend(point(L"a", L""));
    section.pointAppend(point(L"D", L"s"));
    section.pointAppend(point(L"D", L"T"));
    auto* surface = new TqRsSectionSurface();
    ZcArray<CString> codes;
    codes.append(L"A");
    codes.append(L"B");
    surface->setCodes(codes);
    surface->setName(L"S");
    section.surfaceAppend(surface);
    // The surface is asked without being given the section, so surfaceAppend has to have tied the
    // two together before this call.
    ZcArray<int> indices;
    surface->getPointIndexArray(indices);
    ASSERT_EQ(indices.length(), 2);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 1);
    // contains looks at the codes alone: "D" is refused although point 1, whose code is "D",
    // belongs to the surface by name.
    EXPECT_TRUE(surface->contains(L"b"));
    EXPECT_FALSE(surface->contains(L"D"));
}

TEST_F(OldSections, ASectionFilesItsRecordsAndCopiesThem) {
    TqDbSection section;
    section.pointAppend(point(L"Ось", L"Земля"));
    auto* surface = new TqRsSectionSurface();
    surface->setName(L"Земля");
    surface->setCreatedObjectType(1);
    section.surfaceAppend(surface);
    auto* volume = new TqRsSectionVolume();
    volume->setText(2, L"Объём");
    section.volumeAppend(volume);

    ZcDbDwgFiler stream;
    ASSERT_EQ(section.dwgOutFields(&stream), Zcad::eOk);
    // The same filer serves for writing and reading, so it has to go back to the start before the
    // read.
    stream.rewind();
    TqDbSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.pointCount(), 1);
    EXPECT_EQ(back.pointAt(0)->code(), CString(L"Ось"));
    EXPECT_EQ(back.pointAt(0)->surfaceName(), CString(L"Земля"));
    ASSERT_EQ(back.surfaceCount(), 1);
    EXPECT_EQ(back.surfaceAt(0)->createdObjectType(), 1);
    ASSERT_EQ(back.volumeCount(), 1);
    EXPECT_EQ(back.volumeAt(0)->text(2), CString(L"Объём"));

    TqDbSection copy(back);
    ASSERT_EQ(copy.pointCount(), 1);
    // Different addresses show that the copy made its own point. Emptying the copy below must then
    // leave the section it came from with its point.
    EXPECT_NE(copy.pointAt(0), back.pointAt(0));
    copy.pointRemoveAll();
    EXPECT_EQ(copy.pointCount(), 0);
    EXPECT_EQ(back.pointCount(), 1);

    // The source made from the surface takes its settings.
    TqDbCrossSectionSource source;
    source.setFromOldSurface(back.surfaceAt(0));
    EXPECT_EQ(source.name(), CString(L"Земля"));
    EXPECT_EQ(source.sourceType(), 1);
    EXPECT_TRUE(source.updateOnlyInterpolation());
}

// The record ends after the link that follows the relief name. What later versions file, from the
// created object type on, has to come from the defaults; reading further would run past the end of
// the stream.
TEST_F(OldSections, AVersionThreeSurfaceKeepsTheLaterDefaults) {
    ZcDbDwgFiler stream;
    stream.writeUInt32(3);
    stream.writeString(L"Рельеф");
    stream.writeString(L"");
    stream.writeInt32(0);
    stream.writeBool(false);
    ZcCmColor().dwgOut(&stream);
    // These two flags differ on purpose: automatic update is true and the next one false, so
    // reading them in the wrong order would show.
    stream.writeBool(true);
    stream.writeBool(false);
    stream.writeString(L"ЦМР");
    stream.writeSoftPointerId(ZcDbSoftPointerId(ZcDbObjectId()));
    stream.rewind();
    TqRsSectionSurface surface;
    ASSERT_EQ(surface.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(surface.name(), CString(L"Рельеф"));
    EXPECT_TRUE(surface.automaticUpdate());
    EXPECT_FALSE(surface.updateOnlyInterpolation());
    EXPECT_EQ(surface.reliefSurfaceName(), CString(L"ЦМР"));
    EXPECT_EQ(surface.createdObjectType(), 0);
    EXPECT_EQ(surface.linkCodes().length(), 0);
    EXPECT_TRUE(surface.isAddThisAlignPoint());
    EXPECT_TRUE(surface.isMarkPointType());
    EXPECT_EQ(surface.outBorderMode(), 0);
    EXPECT_EQ(surface.outBorderElevation(), 0.0);
    EXPECT_FALSE(surface.isRoundElevation());
    EXPECT_EQ(surface.precitionElevation(), 2);
}

// A version 1 record stops at the surface name and has neither visibility nor colour. The point
// has to stay visible and keep the colour that a new point has.
TEST_F(OldSections, AVersionOnePointIsVisible) {
    ZcDbDwgFiler stream;
    stream.writeUInt32(1);
    stream.writeString(L"К");
    stream.writeString(L"");
    stream.writeDouble(3.0);
    stream.writeDouble(4.0);
    stream.writeString(L"Земля");
    stream.rewind();
    TqRsSectionPoint fresh(0, 0);
    ASSERT_EQ(fresh.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(fresh.visibility());
    EXPECT_EQ(fresh.offset(), 3.0);
    EXPECT_TRUE(fresh.color() == TqRsSectionPoint(0, 0).color());
}

TEST_F(OldSections, NewerVersionsAreRefused) {
    {
        ZcDbDwgFiler stream;
        // A section's record begins with the fields of its base class, so they go in before the
        // version number. The records of points, surfaces and volumes below begin with their
        // version at once.
        TqDbSection().TqDbStyleEntity::dwgOutFields(&stream);
        stream.writeUInt32(2);
        stream.rewind();
        TqDbSection back;
        EXPECT_EQ(static_cast<int>(back.dwgInFields(&stream)), 301);
    }
    ZcDbDwgFiler point;
    point.writeUInt32(3);
    point.rewind();
    EXPECT_EQ(static_cast<int>(TqRsSectionPoint(0, 0).dwgInFields(&point)), 301);
    ZcDbDwgFiler surface;
    surface.writeUInt32(7);
    surface.rewind();
    EXPECT_EQ(static_cast<int>(TqRsSectionSurface().dwgInFields(&surface)), 301);
    ZcDbDwgFiler volume;
    volume.writeUInt32(3);
    volume.rewind();
    EXPECT_EQ(static_cast<int>(TqRsSectionVolume().dwgInFields(&volume)), 301);
}

TEST_F(OldSections, AFailingRecordStopsTheRead) {
    ZcDbDwgFiler stream;
    TqDbSection().TqDbStyleEntity::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeInt32(1);
    // This is the version of the one point announced by the count above. The point refuses 9 with
    // status 301, the section passes that status on, and the half-read point is not listed.
    stream.writeUInt32(9);
    stream.rewind();
    TqDbSection back;
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&stream)), 301);
    EXPECT_EQ(back.pointCount(), 0);
}

}  // namespace
