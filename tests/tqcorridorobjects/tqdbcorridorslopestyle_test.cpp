/*
 * Checks a slope style's defaults, its reading of records by version, and its copying. Three
 * helpers share one set of field values: one sets them, one expects them, one writes them into a
 * filer by hand. A change to a value or a new field therefore has to be made in all three. The
 * tests combine them, for instance by filing a record by hand, reading it into a new style and
 * then expecting the values.
 */
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"

#include <gtest/gtest.h>

#include <memory>

#include "crtesting.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Adds nothing to the base fixture; the tests just need its loaded modules.
struct CorridorSlopeStyles : tqcrtest::LoadedCorridor {};

TEST_F(CorridorSlopeStyles, ANewStyleHoldsTheTableAndThreeComponents) {
    TqDbCorridorSlopeStyle style;
    EXPECT_EQ(style.longLinesLengthType(), TqCr::kSlopeLinesPercent);
    EXPECT_EQ(style.longLinesLength(), 10.0);
    EXPECT_EQ(style.longLinesPercent(), 0.95);
    EXPECT_EQ(style.shortLinesLengthType(), TqCr::kSlopeLinesPercent);
    EXPECT_EQ(style.shortLinesLength(), 2.0);
    EXPECT_EQ(style.shortLinesPercent(), 0.33);
    EXPECT_EQ(style.slopeDirectionType(), 0);
    EXPECT_EQ(style.clearLayer(), 1);
    EXPECT_EQ(style.createIn2DMode(), 0);
    EXPECT_EQ(style.layerNamePrefix(), CString(L"_Откос"));
    const wchar_t* names[] = {L"Короткие штрихи", L"Длинные штрихи", L"Границы откоса"};
    ASSERT_EQ(style.displayStyle2dCount(), 3);
    ASSERT_EQ(style.displayStyle3dCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), CString(names[i]));
        EXPECT_EQ(style.displayStyle3dAt(i)->name(), CString(names[i]));
        EXPECT_TRUE(style.displayStyle2dAt(i)->visible());
        EXPECT_TRUE(style.displayStyle2dAt(i)->color().isByLayer());
    }
    // The named getters return the very objects of the 2D list, not copies.
    EXPECT_EQ(style.displayShortLines(), style.displayStyle2dAt(0));
    EXPECT_EQ(style.displayLongLines(), style.displayStyle2dAt(1));
    EXPECT_EQ(style.displayBoundaries(), style.displayStyle2dAt(2));
    // Both switches are reduced to 0 or 1: 5 and -2 are stored as 1, while 0 stays 0.
    style.setClearLayer(5);
    EXPECT_EQ(style.clearLayer(), 1);
    style.setClearLayer(0);
    EXPECT_EQ(style.clearLayer(), 0);
    style.setCreateIn2DMode(-2);
    EXPECT_EQ(style.createIn2DMode(), 1);
}

// Each value differs from the default checked above, so a field that is lost on the way shows up.
void changeEverySlopeField(TqDbCorridorSlopeStyle& style) {
    style.setLongLinesLengthType(TqCr::kSlopeLinesLength);
    style.setLongLinesLength(7.5);
    style.setLongLinesPercent(0.5);
    // The setter keeps 4 as it is; the matching check compares with the plain number.
    style.setShortLinesLengthType(TqCr::SlopeLinesLengthType(4));
    style.setShortLinesLength(1.5);
    style.setShortLinesPercent(0.25);
    style.setSlopeDirectionType(TqCr::SlopeDirectionType(2));
    style.setClearLayer(0);
    style.setCreateIn2DMode(1);
    style.setLayerNamePrefix(L"_Склон");
}

void expectEverySlopeField(const TqDbCorridorSlopeStyle& style) {
    EXPECT_EQ(style.longLinesLengthType(), TqCr::kSlopeLinesLength);
    EXPECT_EQ(style.longLinesLength(), 7.5);
    EXPECT_EQ(style.longLinesPercent(), 0.5);
    EXPECT_EQ(style.shortLinesLengthType(), 4);
    EXPECT_EQ(style.shortLinesLength(), 1.5);
    EXPECT_EQ(style.shortLinesPercent(), 0.25);
    EXPECT_EQ(style.slopeDirectionType(), 2);
    EXPECT_EQ(style.clearLayer(), 0);
    EXPECT_EQ(style.createIn2DMode(), 1);
    EXPECT_EQ(style.layerNamePrefix(), CString(L"_Склон"));
}

// The style's record with the given version word, the base part as written.
void fileCorridorSlopeStyle(ZcDbDwgFiler& filer, const TqDbObjectStyle& base,
                            std::uint32_t version) {
    // The qualified call writes just the base part with its components; the style's own fields
    // follow in the order in which they are read.
    base.TqDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    // The filed 0 is read back as kSlopeLinesLength.
    filer.writeInt32(0);
    filer.writeDouble(7.5);
    filer.writeDouble(0.5);
    filer.writeInt32(4);
    filer.writeDouble(1.5);
    filer.writeDouble(0.25);
    filer.writeInt32(2);
    // The clear-layer switch comes before the prefix and the 2D switch after it, both filed as
    // bools although the getters give numbers.
    filer.writeBool(false);
    filer.writeString(std::wstring(L"_Склон"));
    filer.writeBool(true);
    // Leaves the filer at its start, ready for the caller to read.
    filer.rewind();
}

TEST_F(CorridorSlopeStyles, VersionsReadTheirFieldsAndVersionZeroGainsTheBoundaries) {
    // All three records carry a base part with 3 components. Version 1 keeps them, version 0 has
    // the boundaries added and ends with 4, and version 2 is refused with status 301.
    const struct {
        std::uint32_t version;
        int status;
        int components;
    } rows[] = {{1, 0, 3}, {0, 0, 4}, {2, 301, 3}};
    for (const auto& row : rows) {
        TqDbCorridorSlopeStyle written;
        ZcDbDwgFiler filer;
        fileCorridorSlopeStyle(filer, written, row.version);
        TqDbCorridorSlopeStyle read;
        EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), row.status) << row.version;
        EXPECT_EQ(read.displayStyle2dCount(), row.components) << row.version;
        EXPECT_EQ(read.displayStyle3dCount(), row.components) << row.version;
        if (row.status == 0) {
            expectEverySlopeField(read);
            // The boundaries come last either way: index 2 for version 1, index 3 for version 0.
            EXPECT_EQ(read.displayStyle2dAt(row.components - 1)->name(),
                      CString(L"Границы откоса"));
        } else {
            // A refused version leaves the own fields at their defaults.
            EXPECT_EQ(read.layerNamePrefix(), CString(L"_Откос"));
        }
    }
    // A record cut short leaves the fields.
    ZcDbDwgFiler cut;
    TqDbCorridorSlopeStyle written;
    written.TqDbObjectStyle::dwgOutFields(&cut);
    // The record claims version 1 but ends after its first field, so reading fails at the long
    // lines' length.
    cut.writeUInt32(1);
    cut.writeInt32(0);
    cut.rewind();
    TqDbCorridorSlopeStyle read;
    // Values other than the defaults are set first, to show that a failed reading neither
    // overwrites nor resets them.
    changeEverySlopeField(read);
    EXPECT_NE(read.dwgInFields(&cut), Zcad::eOk);
    expectEverySlopeField(read);
}

TEST_F(CorridorSlopeStyles, RoundTripCloneAndCopyFrom) {
    TqDbCorridorSlopeStyle style;
    changeEverySlopeField(style);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbCorridorSlopeStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectEverySlopeField(read);
    // A record of the current version gains no extra boundaries component.
    EXPECT_EQ(read.displayStyle2dCount(), 3);
    std::unique_ptr<TqDbCorridorSlopeStyle> clone(TqDbCorridorSlopeStyle::cast(style.clone()));
    ASSERT_NE(clone, nullptr);
    expectEverySlopeField(*clone);

    TqDbCorridorSlopeStyle other;
    TqDbCorridorLinkStyle link;
    EXPECT_EQ(other.copyFrom(nullptr), Zcad::eNullObjectPointer);
    EXPECT_EQ(other.copyFrom(&other), Zcad::eOk);
    // A style of another class gives status 46, and the default prefix on the next line shows that
    // nothing was taken over.
    EXPECT_EQ(static_cast<int>(other.copyFrom(&link)), 46);
    EXPECT_EQ(other.layerNamePrefix(), CString(L"_Откос"));
    EXPECT_EQ(other.copyFrom(&style), Zcad::eOk);
    expectEverySlopeField(other);
}

}  // namespace
