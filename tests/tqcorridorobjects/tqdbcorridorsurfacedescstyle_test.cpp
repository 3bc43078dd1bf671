/*
 * Checks that a corridor surface style starts with known defaults, keeps what its setters are
 * given, and carries its values through filing, cloning and copying. One helper gives the fields
 * new values and another expects those same values, so the two are a pair and must change
 * together. The filing tests write a record into an in-memory filer, rewind it and read it into a
 * new style. Records of older layouts are written item by item, in the order the style reads them.
 * A read that fails must leave the default values standing.
 */
#include "tqcorridorobjects/tqdbcorridorsurfacedescstyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "crtesting.h"
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Adds nothing to the loaded corridor fixture; the separate type gives these tests their own suite
// name.
struct CorridorSurfaceDescStyles : tqcrtest::LoadedCorridor {};

// The order is that of surfaceLayers() below, because the defaults test compares the two lists
// index by index. A layer added here needs its getter at the same place there, and the loops that
// run to 9 need the new count.
const wchar_t* const kSurfaceLayers[] = {L"R_*_",     L"SRF-VIEW",    L"SRF-BND",
                                         L"SRF-BRK",  L"SRF-BRD",     L"V_*_",
                                         L"OPOR-CNT", L"RED-CNT-MIN", L"RED-CNT-MAJ"};

// Gathers the nine layer names so that one loop can compare them. The same order is used for the
// default names, for the letters a to i that changeEverySurfaceField() sets, and for the strings
// in the hand-written record.
std::vector<CString> surfaceLayers(const TqDbCorridorSurfaceDescStyle& s) {
    return {s.layerPrefix(),          s.layerView(),
            s.layerBoundaries(),      s.layerBreaklines(),
            s.layerBorders(),         s.layerRedPrefix(),
            s.layerRedContours(),     s.layerRedContoursMinor(),
            s.layerRedContoursMajor()};
}

TEST_F(CorridorSurfaceDescStyles, ANewStyleHoldsTheDefaults) {
    const TqDbCorridorSurfaceDescStyle s;
    EXPECT_EQ(s.zoomAfterBuild(), 1);
    EXPECT_EQ(s.drawAfterBuild(), 1);
    EXPECT_EQ(s.saveAfterBuild(), 1);
    EXPECT_EQ(s.drawType(), 1);
    EXPECT_EQ(s.surfaceColor().colorIndex(), 1);
    const std::vector<CString> layers = surfaceLayers(s);
    // The index is streamed into the message, so a failure tells which of the nine layers differs.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(layers[i], CString(kSurfaceLayers[i])) << i;
    EXPECT_EQ(s.drawContours(), 1);
    EXPECT_EQ(s.countourStepMin(), 0.5);
    EXPECT_EQ(s.countourStepMaj(), 2.0);
    EXPECT_EQ(s.countourColorMin().colorIndex(), 44);
    EXPECT_EQ(s.countourColorMaj().colorIndex(), 42);
    EXPECT_EQ(s.countourType(), 0);
    EXPECT_EQ(s.countourPolySmoothingType(), 0);
    EXPECT_EQ(s.countourPolyDesegmentation(), 0);
    // Three degrees in radians, about 0.05236. The value is the result of a calculation, so it is
    // compared with a tolerance of a few units in the last place and not bit for bit.
    EXPECT_DOUBLE_EQ(s.countourPolyDesegmentationAngle(), 3.0 * std::numbers::pi / 180.0);
    EXPECT_EQ(s.countourPolyFix(), 0);
    EXPECT_EQ(s.countourPolyGeneralization(), 0);
    EXPECT_EQ(s.countourPolySmoothSegLen(), 1.0);
    EXPECT_EQ(s.countourPolyGeneralizationDiam(), 3.0);
    EXPECT_EQ(s.countourPolySplineFactor(), 2);
    EXPECT_EQ(s.countourPolyWidthMin(), 0.0);
    EXPECT_EQ(s.countourPolyWidthMaj(), 0.3);
    EXPECT_EQ(s.buildSurface(), 1);
    EXPECT_EQ(s.clearBreaklinesLayer(), 1);
    EXPECT_EQ(s.breaklinesColor(), 0u);
    EXPECT_EQ(s.breaklinesWidth(), 0);
    EXPECT_EQ(s.displayStyle2dCount(), 0);
    EXPECT_EQ(s.displayHatchStyle2dCount(), 0);
}

TEST_F(CorridorSurfaceDescStyles, SwitchesAndColours) {
    TqDbCorridorSurfaceDescStyle s;
    // Any number can be passed, but 5 reads back as 1: the switch holds on or off and not the
    // number itself.
    s.setDrawAfterBuid(5);
    EXPECT_EQ(s.drawAfterBuild(), 1);
    s.setZoomAfterBuid(0);
    EXPECT_EQ(s.zoomAfterBuild(), 0);
    ZcCmColor byLayer;
    // Colour index 256 is the reserved number for "by layer", so the style must keep it as that
    // method and still answer 256 as the index.
    byLayer.setColorIndex(256);
    s.setSurfaceColor(byLayer);
    EXPECT_TRUE(s.surfaceColor().isByLayer());
    EXPECT_EQ(s.surfaceColor().colorIndex(), 256);
    s.setCountourColorMajIndex(3);
    EXPECT_EQ(s.countourColorMaj().colorIndex(), 3);
    // The contour type is kept in 8 bits.
    s.setCountourType(258);
    // 258 is 256 + 2, so the low 8 bits leave 2.
    EXPECT_EQ(s.countourType(), 2);
}

void changeEverySurfaceField(TqDbCorridorSurfaceDescStyle& s) {
    s.setZoomAfterBuid(0);
    s.setDrawAfterBuid(0);
    s.setSaveAfterBuid(0);
    s.setDrawType(3);
    s.setSurfaceColorIndex(7);
    s.setLayerPrefix(L"a");
    s.setLayerView(L"b");
    s.setLayerBoundaries(L"c");
    s.setLayerBreaklines(L"d");
    s.setLayerBorders(L"e");
    s.setLayerRedPrefix(L"f");
    s.setLayerRedContours(L"g");
    s.setLayerRedContoursMinor(L"h");
    s.setLayerRedContoursMajor(L"i");
    s.setDrawContours(0);
    s.setCountourStepMin(0.25);
    s.setCountourStepMaj(1.25);
    s.setCountourColorMinIndex(11);
    s.setCountourColorMajIndex(12);
    s.setCountourType(2);
    s.setCountourPolySmoothingType(4);
    s.setCountourPolyDesegmentation(1);
    s.setCountourPolyDesegmentationAngle(0.125);
    s.setCountourPolyFix(1);
    s.setCountourPolyGeneralization(1);
    s.setCountourPolySmoothSegLen(2.5);
    s.setCountourPolyGeneralizationDiam(4.5);
    s.setCountourPolySplineFactor(6);
    s.setCountourPolyWidthMin(0.5);
    s.setCountourPolyWidthMaj(0.75);
    s.setBuildSurface(0);
    s.setClearBreaklinesLayer(0);
    s.setBreaklinesColor(9);
    s.setBreaklinesWidth(ZcDb::kLnWtByLayer);
}

// The counterpart of changeEverySurfaceField(). The contour type is left to the callers, because
// the round trip files 2 while an older record can hold just a Boolean. Pass false for
// withLastFour when the record is of version 1, which ends before those fields.
void expectEverySurfaceField(const TqDbCorridorSurfaceDescStyle& s, bool withLastFour = true) {
    // The switches read as 0 or 1, so the sum is 0 just when all three are off.
    EXPECT_EQ(s.zoomAfterBuild() + s.drawAfterBuild() + s.saveAfterBuild(), 0);
    EXPECT_EQ(s.drawType(), 3);
    EXPECT_EQ(s.surfaceColor().colorIndex(), 7);
    const std::vector<CString> layers = surfaceLayers(s);
    // Index 0 expects "a", index 8 expects "i".
    for (int i = 0; i < 9; ++i) EXPECT_EQ(layers[i], CString(wchar_t(L'a' + i))) << i;
    EXPECT_EQ(s.drawContours(), 0);
    EXPECT_EQ(s.countourStepMin(), 0.25);
    EXPECT_EQ(s.countourStepMaj(), 1.25);
    EXPECT_EQ(s.countourColorMin().colorIndex(), 11);
    EXPECT_EQ(s.countourColorMaj().colorIndex(), 12);
    EXPECT_EQ(s.countourPolySmoothingType(), 4);
    EXPECT_EQ(s.countourPolyDesegmentation(), 1);
    EXPECT_EQ(s.countourPolyDesegmentationAngle(), 0.125);
    EXPECT_EQ(s.countourPolyFix(), 1);
    EXPECT_EQ(s.countourPolyGeneralization(), 1);
    EXPECT_EQ(s.countourPolySmoothSegLen(), 2.5);
    EXPECT_EQ(s.countourPolyGeneralizationDiam(), 4.5);
    EXPECT_EQ(s.countourPolySplineFactor(), 6);
    EXPECT_EQ(s.countourPolyWidthMin(), 0.5);
    EXPECT_EQ(s.countourPolyWidthMaj(), 0.75);
    if (!withLastFour) return;
    EXPECT_EQ(s.buildSurface(), 0);
    EXPECT_EQ(s.clearBreaklinesLayer(), 0);
    EXPECT_EQ(s.breaklinesColor(), 9u);
    EXPECT_EQ(s.breaklinesWidth(), ZcDb::kLnWtByLayer);
}

TEST_F(CorridorSurfaceDescStyles, RoundTripCloneAndCopyFrom) {
    TqDbCorridorSurfaceDescStyle s;
    changeEverySurfaceField(s);
    ZcDbDwgFiler filer;
    ASSERT_EQ(s.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at the end of the record; the read has to start at its beginning.
    filer.rewind();
    TqDbCorridorSurfaceDescStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectEverySurfaceField(read);
    EXPECT_EQ(read.countourType(), 2);
    // The clone is a new object that belongs to the caller, so the smart pointer deletes it at the
    // end of the test.
    std::unique_ptr<TqDbCorridorSurfaceDescStyle> clone(
        TqDbCorridorSurfaceDescStyle::cast(s.clone()));
    ASSERT_NE(clone, nullptr);
    expectEverySurfaceField(*clone);

    TqDbCorridorSurfaceDescStyle other;
    TqDbCorridorSlopeStyle slope;
    EXPECT_EQ(other.copyFrom(nullptr), Zcad::eNullObjectPointer);
    // A style of another class is refused with status 46, and the draw type checked next is still
    // the default 1, so the refusal came before a change to it.
    EXPECT_EQ(static_cast<int>(other.copyFrom(&slope)), 46);
    EXPECT_EQ(other.drawType(), 1);
    EXPECT_EQ(other.copyFrom(&s), Zcad::eOk);
    expectEverySurfaceField(other);
}

// An older record: the items of the version, the contour type as a Boolean
// before version 3.
void fileOldSurfaceStyle(ZcDbDwgFiler& filer, std::uint32_t version, bool contourType) {
    TqDbCorridorSurfaceDescStyle base;
    // The qualified call runs the base class's method in place of the override, so the stream
    // holds just the base part and the style's own items can follow by hand.
    base.TqDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    for (int i = 0; i < 3; ++i) filer.writeBool(false);
    filer.writeInt32(3);
    filer.writeUInt16(7);
    for (int i = 0; i < 9; ++i) filer.writeString(std::wstring(1, wchar_t(L'a' + i)));
    filer.writeBool(false);
    filer.writeDouble(0.25);
    filer.writeDouble(1.25);
    filer.writeUInt16(11);
    filer.writeUInt16(12);
    if (version < 3)
        filer.writeBool(contourType);
    else
        filer.writeUInt8(contourType ? 1 : 0);
    filer.writeInt32(4);
    filer.writeBool(true);
    filer.writeDouble(0.125);
    filer.writeBool(true);
    filer.writeBool(true);
    filer.writeDouble(2.5);
    filer.writeDouble(4.5);
    filer.writeInt32(6);
    filer.writeDouble(0.5);
    filer.writeDouble(0.75);
    // Version 1 ends with the contour widths; these four items exist from version 2 on.
    if (version >= 2) {
        filer.writeBool(false);
        filer.writeBool(false);
        filer.writeUInt32(9);
        filer.writeUInt32(static_cast<std::uint32_t>(ZcDb::kLnWtByLayer));
    }
    // Rewound here, so callers can pass the filer straight to a read.
    filer.rewind();
}

TEST_F(CorridorSurfaceDescStyles, OlderVersionsReadWhatTheyHold) {
    {
        ZcDbDwgFiler filer;
        fileOldSurfaceStyle(filer, 1, false);
        TqDbCorridorSurfaceDescStyle read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        expectEverySurfaceField(read, false);
        // Version 1 lacks the last four: the constructor's values stay.
        EXPECT_EQ(read.buildSurface(), 1);
        EXPECT_EQ(read.clearBreaklinesLayer(), 1);
        EXPECT_EQ(read.breaklinesColor(), 0u);
        EXPECT_EQ(read.breaklinesWidth(), 0);
    }
    {
        ZcDbDwgFiler filer;
        // The contour type goes in as the Boolean true and must come out as the number 1.
        fileOldSurfaceStyle(filer, 2, true);
        TqDbCorridorSurfaceDescStyle read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(read.countourType(), 1);
        expectEverySurfaceField(read);
    }
    {
        ZcDbDwgFiler filer;
        // Version 4 is newer than the style knows. The read answers status 301, and the draw type
        // stays 1 although the record holds 3.
        fileOldSurfaceStyle(filer, 4, true);
        TqDbCorridorSurfaceDescStyle read;
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), 301);
        EXPECT_EQ(read.drawType(), 1);
    }
    {
        // Cut short after the layers: the style stays as it was.
        ZcDbDwgFiler filer;
        TqDbCorridorSurfaceDescStyle base;
        base.TqDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(3);
        // The record ends after the three switches, all filed as off. The zoom switch still reads
        // 1 afterwards, so values already taken from the stream must not reach the style when a
        // later item is missing.
        for (int i = 0; i < 3; ++i) filer.writeBool(false);
        filer.rewind();
        TqDbCorridorSurfaceDescStyle read;
        EXPECT_NE(read.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(read.zoomAfterBuild(), 1);
    }
}

}  // namespace
