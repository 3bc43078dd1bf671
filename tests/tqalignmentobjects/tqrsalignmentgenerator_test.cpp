/*
 * Checks a label generator's names, defaults, copying and filing without drawing a label. A filled
 * generator is copied and filed, and equal bytes stand for equal state. For older formats a helper
 * writes the fields by hand in the order of a given version, and dwgInFields must consume exactly
 * those bytes and keep defaults for what the version lacked. The order of writes in that helper is
 * therefore the format itself and must not be rearranged.
 */
#include "tqalignmentobjects/tqrsalignmentgenerator.h"

#include <vector>

#include "alignmenttesting.h"
#include "support/recordtesting.h"

namespace {

using AlignmentGenerators = aligntest::AlignmentDrawing;
using Generator = TqRsAlignmentGenerator;

TEST_F(AlignmentGenerators, NamesOfTheKinds) {
    struct Case {
        int type;
        const wchar_t* name;
    };
    // The indent in the name for 2 is part of the expected text. Numbers past the last named kind,
    // 9 and 200, must give an empty name.
    const Case cases[] = {{0, L"Начало и конец трассы"},
                          {1, L"Главные пикеты"},
                          {2, L"     Вспомогательные пикеты"},
                          {3, L"Точки геометрии"},
                          {4, L"Вершины углов"},
                          {5, L"Резаные пикеты"},
                          {6, L"Профиль - Точки геометрии"},
                          {7, L"Профиль - Уклоноуказатели"},
                          {8, L"Профиль - Экстремумы кривых"},
                          {9, L""},
                          {200, L""}};
    for (const Case& c : cases) {
        Generator g;
        g.setGeneratorType(static_cast<Generator::GeneratorType>(c.type));
        EXPECT_EQ(g.generatorName(), CString(c.name)) << c.type;
    }
}

TEST_F(AlignmentGenerators, DefaultsCopiesAndFiling) {
    Generator g;
    EXPECT_EQ(g.generatorType(), Generator::kStationMajor);
    EXPECT_TRUE(g.flipDirectionForHGP());
    EXPECT_EQ(g.kilometreRatio(), 10);
    EXPECT_EQ(g.styleIdArrayHGP().length(), 9);
    EXPECT_EQ(g.styleIdArrayPVI().length(), 9);
    const ZcDbObjectId style = aligntest::addNamedEntity(db(), L"Стиль");
    g.setStyleIdHGPAt(4, style);
    g.setStyleIdPVIAt(8, style);
    g.setKilometreStyle(style);
    g.setMarkerStyleId(style);
    g.setAliasProfile2(L"P2");
    g.setUseAliasProfile2(true);
    g.minorAppend(new Generator());
    g.minorAt(0)->setStep(20.0);
    g.setOverrideLabel(3, TqRsLabel());
    Generator copy(g);
    EXPECT_EQ(copy.minorCount(), 1);
    // Minor generators are copied deeply: the copy holds its own object, so changing one does not
    // reach the other.
    EXPECT_NE(copy.minorAt(0), g.minorAt(0));
    EXPECT_EQ(copy.overrideLabelCount(), 0) << "the override table is not copied";
    EXPECT_SAME_RECORD(aligntest::filedBytes(copy), aligntest::filedBytes(g));
    Generator back;
    aligntest::expectFiledBack(g, back);
    EXPECT_EQ(back.styleIdHGPAt(4), style);
    EXPECT_EQ(back.minorAt(0)->step(), 20.0);
    // Only index 0 exists, so removing at 3 must change nothing; the next call then removes the
    // one minor.
    g.minorRemoveAt(3);
    g.minorRemoveAt(0);
    EXPECT_EQ(g.minorCount(), 0);
}

// A generator as version `version` wrote it, with `hgpCount` geometry-point
// styles.
std::vector<std::uint8_t> oldGeneratorBytes(std::uint32_t version, int hgpCount) {
    // The base class's fields come first, then this class's own version number, on which the
    // reader's later branches depend.
    ZcDbDwgFiler f;
    TqRsLabelGenerator base;
    base.dwgOutFields(&f);
    f.writeUInt32(version);
    f.writeUInt8(Generator::kHGP);
    f.writeInt32(0);
    if (version >= 2) {
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeBool(true);
        f.writeString(L"A1");
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeBool(false);
        f.writeString(L"A2");
        // The flip flag was added in the middle of the version 2 block, not at its end, so a
        // reader that ignored the version would take the following flag for it.
        if (version >= 3) f.writeBool(false);
        f.writeBool(true);
        f.writeInt32(hgpCount);
        for (int i = 0; i < hgpCount; ++i) f.writeHardPointerId(ZcDbObjectId());
        f.writeBool(true);
        f.writeInt32(9);
        for (int i = 0; i < 9; ++i) f.writeHardPointerId(ZcDbObjectId());
    }
    if (version >= 4) {
        f.writeBool(true);
        f.writeHardPointerId(ZcDbObjectId());
        f.writeInt32(7);
    }
    if (version >= 5) f.writeHardPointerId(ZcDbObjectId());
    return f.bytes();
}

TEST_F(AlignmentGenerators, OlderVersions) {
    struct Case {
        std::uint32_t version;
        int hgpStored, hgpRead;
        bool flip;
        int ratio;
    };
    // From version 3 on a stored list of 13 is cut to 9, while version 2 keeps 13 and a list of 11
    // stays as it is. Flip is filed as false from version 3 and the ratio as 7 from version 4;
    // before that the defaults true and 10 remain.
    const Case cases[] = {{1, 0, 9, true, 10},   {2, 13, 13, true, 10}, {3, 13, 9, false, 10},
                          {4, 13, 9, false, 7},  {5, 13, 9, false, 7},  {5, 9, 9, false, 7},
                          {3, 11, 11, false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ZcDbDwgFiler filer;
        filer.setBytes(oldGeneratorBytes(c.version, c.hgpStored));
        Generator g;
        ASSERT_EQ(g.dwgInFields(&filer), Zcad::eOk);
        // Even when 13 styles shrink to 9, all 13 must be read, or the fields behind them would be
        // misread.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(g.generatorType(), Generator::kHGP);
        EXPECT_EQ(g.styleIdArrayHGP().length(), c.hgpRead);
        EXPECT_EQ(g.flipDirectionForHGP(), c.flip);
        EXPECT_EQ(g.kilometreRatio(), c.ratio);
        EXPECT_EQ(g.useAliasProfile1(), c.version >= 2);
    }
    ZcDbDwgFiler newer;
    TqRsLabelGenerator base;
    base.dwgOutFields(&newer);
    // One above the newest layout written here: the reader must refuse it on the number alone, as
    // no fields follow.
    newer.writeUInt32(6);
    newer.rewind();
    Generator g;
    EXPECT_EQ(g.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

}  // namespace
