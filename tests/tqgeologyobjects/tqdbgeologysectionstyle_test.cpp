// The geological section style: its components and consistency hatches,
// the fields and their filing in every stored version, the repair of a
// style stored before the right column's label, copying, and the standard
// section style of a new drawing.
#include <gtest/gtest.h>

#include <memory>

#include "geologytesting.h"
#include "headless/recordingworlddraw.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

// A style as drawings kept it: the fields of a version, or a component list
// without the right column's label.
struct StoredSectionStyle : TqDbGeologySectionStyle {
    // Drops component 14 of the 2D list (and of the 3D list unless emptied)
    // and gives component 13 an older caption.
    void makeTwentyOneComponents(bool empty3d) {
        // The lists hold raw pointers, so the component is deleted before removeAt closes its
        // slot. The components behind it move down one place, which is why the probe label stands
        // at 15 in a stored list and at 16 after the repair.
        for (auto* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d}) {
            delete (*list)[kBoreholeRightElementLabel];
            list->removeAt(kBoreholeRightElementLabel);
            (*list)[kBoreholeLeftElementLabel]->setName(L"Выработка - подпись столбца");
        }
        if (empty3d) {
            // Shortening an array of raw pointers frees nothing they point to, so the components
            // are deleted first.
            for (TqRsDisplayStyle* component : m_arrDisplayStyles3d) delete component;
            m_arrDisplayStyles3d.setLogicalLength(0);
        }
    }
    // The object style's part, then the items of the version.
    void writeVersion(ZcDbDwgFiler* filer, std::uint32_t version, bool grips[3]) const {
        // The qualified call writes the base class's part alone. A virtual call would run the
        // section style's own writer and put the current version and fields into the stream ahead
        // of the ones written by hand here.
        TqDbObjectStyle::dwgOutFields(filer);
        filer->writeUInt32(version);
        // A version 0 record ends at its number, so a reader has to leave the section style's
        // fields at their defaults.
        if (version == 0) return;
        for (int i = 0; i < 6; ++i) filer->writeHardPointerId(ZcDbHardPointerId());
        filer->writeBool(false);
        // The numbers all differ from one another, so a reader that is off by one item brings back
        // a wrong width. The left column's width comes back as 1.5, away from its default of 3.0.
        for (double value : {1.5, 2.5, 3.5, 4.5, 5.5, 6.5}) filer->writeDouble(value);
        filer->writeBool(true);
        filer->writeBool(true);
        filer->writeDouble(7.5);
        filer->writeDouble(8.5);
        // The grip flags came with version 2. The right label's id of version 3 is not written
        // here; the caller appends it after this call.
        if (version >= 2)
            for (int i = 0; i < 3; ++i) filer->writeBool(grips[i]);
    }
};

namespace {

using SectionStyle = TqDbGeologySectionStyle;

// An index must mean the same component in both lists, hence the comparison of names place by
// place. In a new style components 0 to 17 are visible in 2D, 18 to 21 are hidden, and the whole
// 3D list is hidden.
TEST(GeologySectionStyle, ANewStyleHoldsTheComponentsAndHatchesInTheirOrder) {
    SectionStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 22);
    ASSERT_EQ(style.displayStyle3dCount(), 22);
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i < 18) << i;
        EXPECT_FALSE(style.displayStyle3dAt(i)->visible()) << i;
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), style.displayStyle3dAt(i)->name()) << i;
    }
    EXPECT_EQ(style.display2dSectionTopBorder()->name(), CString(L"Разрез - верхняя граница"));
    EXPECT_EQ(style.display2dBoreholeRightElementLabel()->name(),
              CString(L"Выработка - подпись правого столбца литологии"));
    EXPECT_EQ(style.display3dBoreholeRightElementHatch(nullptr)->name(),
              CString(L"Выработка - штриховка правой колонки литологии"));
    // One hatch per consistency from -1 to 6, in that order.
    const wchar_t* const hatches[] = {L"Неизвестно",           L"Твердая (маловлажная)",
                                      L"Полутвердая",          L"Тугопластичная",
                                      L"Пластичная (влажная)", L"Мягкопластичная",
                                      L"Текучепластичная",     L"Текучая (насыщенная водой)"};
    ASSERT_EQ(style.displayHatchStyle2dCount(), 8);
    ASSERT_EQ(style.displayHatchStyle3dCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(style.displayHatchStyle2dAt(i)->name(), CString(hatches[i])) << i;
        EXPECT_EQ(style.displayHatchStyle3dAt(i)->name(), CString(hatches[i])) << i;
        // The index is the consistency plus one: -1 gives hatch 0 and 6 gives hatch 7. A null draw
        // context selects the 2D list.
        EXPECT_EQ(style.displayHatchConsistency(i - 1, nullptr), style.displayHatchStyle2dAt(i));
    }
    // Consistency 7 would need index 8 and -2 would need index -1. Both give null instead of the
    // nearest hatch, so a caller has to check the result.
    EXPECT_EQ(style.displayHatchConsistency(7, nullptr), nullptr);
    EXPECT_EQ(style.displayHatchConsistency(-2, nullptr), nullptr);
    EXPECT_EQ(style.displayHatchConsistencyRun(nullptr)->name(), CString(hatches[7]));

    EXPECT_TRUE(style.useElementColor());
    EXPECT_EQ(style.leftElementColumnWidth(), 3.0);
    EXPECT_EQ(style.rightElementColumnWidth(), 3.0);
    EXPECT_EQ(style.consistencyColumnWidth(), 1.0);
    EXPECT_EQ(style.probeSignSize(), 1.0);
    EXPECT_FALSE(style.extrapolateLeftSide());
    EXPECT_FALSE(style.extrapolateRightSide());
    EXPECT_EQ(style.sectionLeftSideWidth(), 0.5);
    EXPECT_FALSE(style.showGripBoreholeElement());
    EXPECT_TRUE(style.showGripThinning());
    EXPECT_TRUE(style.showGripThinningLens());
    EXPECT_TRUE(style.rightElementLabelStyle().isNull());
}

// The components are compared by address, because the two lists carry equal names and a name would
// not tell which list was used. A recorder with no regen type set counts as a plan view.
TEST(GeologySectionStyle, PlanViewsTakeThe2dListAndOtherViewsThe3dList) {
    SectionStyle style;
    tqheadless::RecordingWorldDraw plan;
    EXPECT_EQ(style.displayBoreholeLabel(&plan),
              style.displayStyle2dAt(SectionStyle::kBoreholeLabel));
    EXPECT_EQ(style.displayHatchConsistency(0, &plan), style.displayHatchStyle2dAt(1));
    tqheadless::RecordingWorldDraw shaded;
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    EXPECT_EQ(style.displayBoreholeLabel(&shaded),
              style.displayStyle3dAt(SectionStyle::kBoreholeLabel));
    EXPECT_EQ(style.displayHatchConsistency(0, &shaded), style.displayHatchStyle3dAt(1));
}

TEST(GeologySectionStyle, FilesEveryField) {
    SectionStyle style;
    // The flags and the left width are set away from their defaults, such as 4.0 against 3.0, so a
    // field lost in filing would show up as its default again.
    style.setUseElementColor(false);
    style.setLeftElementColumnWidth(4.0);
    style.setProbeSignOffsetY(0.25);
    style.setExtrapolateRightSide(true);
    style.setSectionRightSideWidth(12.0);
    style.setShowGripBoreholeElement(true);
    style.setShowGripThinningLens(false);
    style.displayStyle2dAt(SectionStyle::kAquiferBorder)->setVisible(false);
    ZcDbDwgFiler stream;
    ASSERT_EQ(style.dwgOutFields(&stream), Zcad::eOk);
    // One filer serves for writing and reading, so it must go back to its start before the style
    // is read.
    stream.rewind();
    SectionStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_FALSE(back.useElementColor());
    EXPECT_EQ(back.leftElementColumnWidth(), 4.0);
    EXPECT_EQ(back.probeSignOffsetY(), 0.25);
    EXPECT_TRUE(back.extrapolateRightSide());
    // This flag was never set. It would come back true if the reader or writer mixed up the two
    // extrapolation flags.
    EXPECT_FALSE(back.extrapolateLeftSide());
    EXPECT_EQ(back.sectionRightSideWidth(), 12.0);
    EXPECT_TRUE(back.showGripBoreholeElement());
    EXPECT_FALSE(back.showGripThinningLens());
    EXPECT_EQ(back.displayStyle2dCount(), 22);
    EXPECT_FALSE(back.displayStyle2dAt(SectionStyle::kAquiferBorder)->visible());
}

TEST(GeologySectionStyle, OlderVersionsLeaveTheLaterFieldsAtTheirDefaults) {
    // These are the opposites of the defaults false, true, true, so the table shows whether the
    // flags came from the record (versions 2 and 3) or from the constructor (versions 0 and 1).
    bool grips[3] = {true, false, false};
    const struct {
        std::uint32_t version;
        bool borehole, thinning, lens;
        double leftWidth;
    } cases[] = {{0, false, true, true, 3.0},
                 {1, false, true, true, 1.5},
                 {2, true, false, false, 1.5},
                 {3, true, false, false, 1.5}};
    for (const auto& c : cases) {
        StoredSectionStyle stored;
        ZcDbDwgFiler stream;
        stored.writeVersion(&stream, c.version, grips);
        ZcDbObjectId right;
        // Any id that is not null will do, since it is compared and never opened.
        right.setFromOldId(4321);
        if (c.version >= 3) stream.writeHardPointerId(ZcDbHardPointerId(right));
        // The marker stands right behind the record and equals none of the numbers in it. A reader
        // that stops early would leave another item here, and one that goes too far would have
        // used the marker up.
        stream.writeDouble(-1.0);
        stream.rewind();
        SectionStyle back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk) << c.version;
        EXPECT_EQ(back.showGripBoreholeElement(), c.borehole) << c.version;
        EXPECT_EQ(back.showGripThinning(), c.thinning) << c.version;
        EXPECT_EQ(back.showGripThinningLens(), c.lens) << c.version;
        EXPECT_EQ(back.leftElementColumnWidth(), c.leftWidth) << c.version;
        // Comparing the equality with a bool covers both sides: from version 3 on the id must
        // arrive, and before that the style must not hold it.
        EXPECT_EQ(back.rightElementLabelStyle() == right, c.version >= 3) << c.version;
        // Every item of the version is read, none beyond it.
        double next = 0.0;
        stream.readDouble(&next);
        EXPECT_EQ(next, -1.0) << c.version;
    }
    // A newer version is refused and the fields stay.
    StoredSectionStyle newer;
    ZcDbDwgFiler stream;
    // The items are laid out as for version 2, so the version number is what causes the refusal.
    // The record holds a left width of 1.5, and the 3.0 found afterwards shows that nothing was
    // taken from it.
    newer.writeVersion(&stream, 4, grips);
    stream.rewind();
    SectionStyle back;
    EXPECT_EQ(back.dwgInFields(&stream), static_cast<Zcad::ErrorStatus>(301));
    EXPECT_EQ(back.leftElementColumnWidth(), 3.0);
}

// The repair has to insert the missing label at 14, not append it, or the components behind it
// would answer to the wrong index. The component hidden at 15 before filing traces this, as its
// flag must turn up at 16.
TEST(GeologySectionStyle, AStyleOfTwentyOneComponentsGetsTheRightColumnLabel) {
    for (bool empty3d : {false, true}) {
        StoredSectionStyle stored;
        stored.makeTwentyOneComponents(empty3d);
        stored.displayStyle2dAt(15)->setVisible(false);  // the probe label, at 16 once repaired
        ZcDbDwgFiler stream;
        ASSERT_EQ(stored.dwgOutFields(&stream), Zcad::eOk);
        stream.rewind();
        SectionStyle back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        ASSERT_EQ(back.displayStyle2dCount(), 22) << empty3d;
        // An empty 3D list stays empty; the repair does not fill it up.
        ASSERT_EQ(back.displayStyle3dCount(), empty3d ? 0 : 22) << empty3d;
        // The stored caption of component 13 spoke of a single column. The repair renames it, so
        // that it differs from the new label of the right column.
        EXPECT_EQ(back.displayStyle2dAt(13)->name(),
                  CString(L"Выработка - подпись левого столбца литологии"));
        EXPECT_EQ(back.displayStyle2dAt(14)->name(),
                  CString(L"Выработка - подпись правого столбца литологии"));
        EXPECT_TRUE(back.displayStyle2dAt(14)->visible());
        EXPECT_EQ(back.displayStyle2dAt(15)->name(), CString(L"Выработка - подпись проб (знак)"));
        EXPECT_FALSE(back.displayStyle2dAt(16)->visible());
        if (!empty3d) {
            EXPECT_EQ(back.displayStyle3dAt(13)->name(),
                      CString(L"Выработка - подпись левого столбца литологии"));
            EXPECT_EQ(back.displayStyle3dAt(14)->name(),
                      CString(L"Выработка - подпись правого столбца литологии"));
            // The inserted component follows its list: hidden in 3D and visible in 2D, as in a new
            // style.
            EXPECT_FALSE(back.displayStyle3dAt(14)->visible());
        }
    }
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the loaded
// drawing get a fixture with a name of its own.
struct SectionStyleInDrawing : gotest::LoadedGeology {};

TEST_F(SectionStyleInDrawing, CopiesTakeEveryFieldAndOtherClassesAreRefused) {
    auto* label = new TqDbLabelStyle();
    // The unique_ptr frees the label however the test ends, while the raw pointer stays at hand as
    // the argument for copyFrom.
    std::unique_ptr<TqDbLabelStyle> owned(label);
    SectionStyle style;
    style.setUseElementColor(false);
    style.setLeftElementColumnWidth(4.0);
    style.setSectionRightSideWidth(12.0);
    std::unique_ptr<SectionStyle> copy(static_cast<SectionStyle*>(style.clone()));
    EXPECT_EQ(copy->sectionRightSideWidth(), 12.0);
    EXPECT_FALSE(copy->useElementColor());
    SectionStyle other;
    EXPECT_EQ(other.copyFrom(&style), Zcad::eOk);
    EXPECT_EQ(other.leftElementColumnWidth(), 4.0);
    // A null source and a source of another class give different codes, 15 and 46. Neither refusal
    // undoes the copy taken before, so the width is still 4.0.
    EXPECT_EQ(other.copyFrom(nullptr), static_cast<Zcad::ErrorStatus>(15));
    EXPECT_EQ(other.copyFrom(label), static_cast<Zcad::ErrorStatus>(46));
    EXPECT_EQ(other.leftElementColumnWidth(), 4.0);
}

TEST_F(SectionStyleInDrawing, TheStandardStyleLabelsBoreholesAndElementsWithTheStandardLabels) {
    const TqGoStyleManager& manager = *app()->styleManager();
    const ZcDbObjectId boreholeLabel = manager.styleStandard(TqGo::kSectionLabelBorehole, db());
    const ZcDbObjectId elementLabel = manager.styleStandard(TqGo::kSectionLabelElement, db());
    // Without these two checks the comparisons below would also pass if both sides were null.
    ASSERT_FALSE(boreholeLabel.isNull());
    ASSERT_FALSE(elementLabel.isNull());
    ZcDbObjectPointer<SectionStyle> style(manager.styleStandard(TqGo::kSectionObjectStyles, db()),
                                          ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    EXPECT_EQ(style->boreholeLabelStyle(), boreholeLabel);
    EXPECT_EQ(style->leftElementLabelStyle(), elementLabel);
    EXPECT_EQ(style->rightElementLabelStyle(), elementLabel);
    // These labels have no standard style assigned, so code that uses them must expect a null id.
    EXPECT_TRUE(style->probeLabelStyle().isNull());
    EXPECT_TRUE(style->aquiferLabelStyle().isNull());
    EXPECT_TRUE(style->upperBoundaryLabelStyle().isNull());
}

}  // namespace
