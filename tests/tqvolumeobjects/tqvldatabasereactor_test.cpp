// The volumes module's reactor: appended material sections are entered on
// their sample line; a changed cross section or design section recalculates
// the sections of its line, a changed or erased section view redraws them;
// the sections module's switches are honoured and only the exact classes
// are treated.
#include "tqvolumeobjects/tqvldatabasereactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "vlcomputetesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using vltest::makeSet;
using vltest::VolumeDrawing;

// A section whose sample line the test sets; still exactly a material
// section to the host.
class LinedSection : public TqDbVolumeMaterialSection {
public:
    // The line is set before the section is added to the drawing, because the reactor enters it on
    // that line when it is appended. isA is not overridden, so the class still counts as the exact
    // one.
    explicit LinedSection(const ZcDbObjectId& line) { setSampleLineId(line); }
};

// Classes of their own below the section view and the material section:
// the reactor leaves them alone.
class DerivedView : public TqDbSectionView {
public:
    // Null until the test has registered the class and stored its descriptor here. That has to
    // happen before an object is created, since isA hands out this pointer.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* DerivedView::gpDesc = nullptr;

class DerivedSection : public LinedSection {
public:
    using LinedSection::LinedSection;
    // Filled by the test in the same way. The base is used for its constructor, which sets the
    // line.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* DerivedSection::gpDesc = nullptr;

struct Reactor : VolumeDrawing {
    std::vector<ZcDbObjectId> lines;
    ZcDbObjectId groupId, first, second;

    // Two computations of one material each on a group of two lines: each
    // line carries one section of each.
    void SetUp() override {
        VolumeDrawing::SetUp();
        for (double station : {40.0, 80.0}) lines.push_back(addLine(station));
        groupId = addGroup(lines);
        first = addComputation({makeSet(L"Первый", {L"Песок"})});
        create(first, groupId);
        // The second one without an alignment: `create` only takes the
        // group and its update clears nothing, so the first one's sections
        // stay.
        second = addComputation({makeSet(L"Второй", {L"Глина"})}, ZcDbObjectId());
        create(second, groupId);
        // The pointer closes the computation when SetUp ends, so the tests can open it again.
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(second, ZcDb::kForWrite);
        static_cast<vltest::OpenComputation*>(open.object())->update();
    }
    // The callback and the switches are set through free functions and do not belong to the
    // drawing. Without this reset, a test that stops early with one of them off would change the
    // tests after it.
    void TearDown() override {
        tqscSetLineRactorModifiedFunc(nullptr);
        tqscSetLineRactorActive(true);
        tqscSetSectionRactorActive(true);
        tqscSetViewRactorActive(true);
        tqscSetRedSectionRactorActive(true);
        VolumeDrawing::TearDown();
    }
    // The material type of both computations' materials, changed without
    // the sections hearing of it.
    void retype(TqVl::CriteriaType type) {
        for (const ZcDbObjectId& id : {first, second}) {
            ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(id, ZcDb::kForWrite);
            // Index 0 is enough, as each computation was built with one set of one material.
            open->materialSetAt(0)->materialAt(0)->setType(type);
        }
    }
    int typeOf(const ZcDbObjectId& section) {
        return ZcDbObjectPointer<TqDbVolumeMaterialSection>(section, ZcDb::kForRead)
            ->typeCriteria();
    }
    // The log of redrawn entities holds plain numbers, not object ids, so ids are compared by the
    // first element of their ads_name.
    static std::int64_t adsOf(const ZcDbObjectId& id) {
        ads_name name = {0, 0};
        zcdbGetAdsName(name, id);
        return name[0];
    }
    // Those of the sections given that were redrawn one by one since
    // `from`, in order of redrawing.
    std::vector<ZcDbObjectId> redrawnSince(std::size_t from, const std::vector<ZcDbObjectId>& of) {
        // The log only grows here and is not cleared, so a test notes its length with mark() and
        // looks at what came later.
        const std::vector<std::int64_t>& all = zcedCommandLine().entityUpdates();
        std::vector<ZcDbObjectId> out;
        for (std::size_t i = from; i < all.size(); ++i) {
            auto at = std::find_if(of.begin(), of.end(),
                                   [&](const ZcDbObjectId& id) { return adsOf(id) == all[i]; });
            // Updates of other entities are skipped. A section redrawn twice appears twice, so
            // comparing the result with a list of sections also proves that each was redrawn once.
            if (at != of.end()) out.push_back(*at);
        }
        return out;
    }
    ZcDbObjectId addCrossSection(const ZcDbObjectId& line) {
        auto* section = new TqDbCrossSection();
        // The line is set before the append, so the section already has it when reactors first
        // hear of it.
        section->setSampleLineId(line);
        return tqtest::addToModelSpace(db(), section);
    }
    ZcDbObjectId addDesignSection(const ZcDbObjectId& line) {
        auto* section = new TqDbRedSection();
        section->setSampleLineId(line);
        return tqtest::addToModelSpace(db(), section);
    }
    template <class View = TqDbSectionView>
    ZcDbObjectId addView(const ZcDbObjectId& line) {
        auto* view = new View();
        view->setSampleLineId(line);
        return tqtest::addToModelSpace(db(), view);
    }
    template <class Object>
    void touch(const ZcDbObjectId& id) {
        // The change is reported when this pointer closes the object at the end of the function,
        // so the reactor has done its work by the time touch returns.
        ZcDbObjectPointer<Object> open(id, ZcDb::kForWrite);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        // A change as any writer makes one: the object marked modified.
        open->assertWriteEnabled();
    }
    std::size_t mark() const { return zcedCommandLine().entityUpdates().size(); }
};

TEST_F(Reactor, EachLineListsTheSectionsOfBothComputations) {
    const std::vector<ZcDbObjectId> a = sectionsOf(first), b = sectionsOf(second);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // Section l of a computation lies on line l. The first computation's section comes first in
    // the list because it was created first.
    for (std::size_t l = 0; l < 2; ++l)
        EXPECT_EQ(sectionsOnLine(lines[l]), (std::vector<ZcDbObjectId>{a[l], b[l]}));
}

TEST_F(Reactor, ASectionWithoutALineThatOpensIsEnteredNowhere) {
    const std::vector<ZcDbObjectId> before0 = sectionsOnLine(lines[0]);
    tqtest::addToModelSpace(db(), new LinedSection(ZcDbObjectId()));
    { ZcDbObjectPointer<TqDbSampleLine>(lines[1], ZcDb::kForWrite)->erase(); }
    // The block above has closed the line again, so this append meets a line that is already
    // erased.
    tqtest::addToModelSpace(db(), new LinedSection(lines[1]));
    EXPECT_EQ(sectionsOnLine(lines[0]), before0);
    // The last argument allows an erased object to be opened; without it the line could not be
    // inspected.
    ZcDbObjectPointer<TqDbSampleLine> erased(lines[1], ZcDb::kForRead, true);
    ASSERT_EQ(erased.openStatus(), Zcad::eOk);
    EXPECT_EQ(erased->volumeSectionCount(), 2) << "the two it had before it was erased";
}

TEST_F(Reactor, OnlyAnExactMaterialSectionIsEntered) {
    const ZcDbObjectId exact = tqtest::addToModelSpace(db(), new LinedSection(lines[0]));
    ZcRxClass* derived = nullptr;
    // The parent given here makes the new class a kind of material section, so a reactor that
    // tested for kinship and not for the exact class would enter it.
    zrx::registerClassOnce(derived, L"TqVlTestDerivedSection", L"TqDbVolumeMaterialSection", 33, 55,
                           0, nullptr, L"TQVLTESTDERIVEDSECTION", L"Test");
    ASSERT_NE(derived, nullptr);
    DerivedSection::gpDesc = derived;
    const ZcDbObjectId other = tqtest::addToModelSpace(db(), new DerivedSection(lines[0]));
    const std::vector<ZcDbObjectId> listed = sectionsOnLine(lines[0]);
    // Exactly one entry: the section is neither missed nor listed twice.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), exact), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), other), 0);
    { ZcDbObjectPointer<ZcDbObject>(other, ZcDb::kForWrite)->erase(); }
    deleteZcRxClass(derived);
}

// Kept outside the fixture because the callback is a plain function pointer and has no access to
// the test object.
int lineChanges = 0;
void countLineChange(ZcDbObject*) {
    ++lineChanges;
}

TEST_F(Reactor, EnteringAndClearingSectionsLeaveTheSampleLineReactorOutAndItsSwitchAsItWas) {
    tqscSetLineRactorModifiedFunc(&countLineChange);
    // Both states are tried, because code that simply turned the switch on again afterwards would
    // pass with true and fail with false.
    for (bool on : {true, false}) {
        tqscSetLineRactorActive(on);
        lineChanges = 0;
        const ZcDbObjectId entered = tqtest::addToModelSpace(db(), new LinedSection(lines[0]));
        const std::vector<ZcDbObjectId> listed = sectionsOnLine(lines[0]);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), entered), 1) << on;
        {
            ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(first, ZcDb::kForWrite);
            ZcDbObjectIdArray one;
            one.append(lines[0]);
            // Clearing through the first computation empties the whole line, including the second
            // computation's section and the one just entered. The second round therefore starts
            // with an empty line.
            static_cast<vltest::OpenComputation*>(open.object())->clearMaterials(one);
        }
        EXPECT_TRUE(sectionsOnLine(lines[0]).empty()) << on;
        EXPECT_EQ(lineChanges, 0) << on;
        // The switch must have its earlier value again after both entering and clearing.
        EXPECT_EQ(tqscIsLineRactorActive(), on);
    }
    tqscSetLineRactorActive(true);
    // A change of the line itself still reaches the sections module.
    touch<TqDbSampleLine>(lines[1]);
    // The count was still 0 after the loop, so this one call comes from the touch alone.
    EXPECT_EQ(lineChanges, 1);
    tqscSetLineRactorModifiedFunc(nullptr);
}

TEST_F(Reactor, AChangedCrossOrDesignSectionRecalculatesEverySectionOfItsLineOnly) {
    struct Case {
        const char* what;
        // Pointers to members let both kinds of section run through the same steps; touchIt names
        // the instance of the touch template for the class.
        ZcDbObjectId (Reactor::*add)(const ZcDbObjectId&);
        void (Reactor::*touchIt)(const ZcDbObjectId&);
        void (*setSwitch)(bool);
    };
    const Case cases[] = {
        {"cross section", &Reactor::addCrossSection, &Reactor::touch<TqDbCrossSection>,
         &tqscSetSectionRactorActive},
        {"design section", &Reactor::addDesignSection, &Reactor::touch<TqDbRedSection>,
         &tqscSetRedSectionRactorActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The materials are of the cut type while the section is appended, so a recalculation at
        // that moment would not spoil the starting state.
        retype(TqVl::kCriteriaCut);
        const ZcDbObjectId changed = (this->*c.add)(lines[0]);
        const std::vector<ZcDbObjectId> onLine = sectionsOnLine(lines[0]);
        const std::vector<ZcDbObjectId> elsewhere = sectionsOnLine(lines[1]);
        // Both computations' sections are there, still of the old type.
        ASSERT_EQ(onLine.size(), 2u);
        for (const ZcDbObjectId& id : onLine) ASSERT_EQ(typeOf(id), TqVl::kCriteriaCut);
        // From here on the materials are ahead of the sections, and any recalculation shows as a
        // changed type.
        retype(TqVl::kCriteriaCutAndSlope);

        // Switched off: nothing.
        c.setSwitch(false);
        std::size_t from = mark();
        (this->*c.touchIt)(changed);
        for (const ZcDbObjectId& id : onLine) EXPECT_EQ(typeOf(id), TqVl::kCriteriaCut);
        EXPECT_TRUE(redrawnSince(from, onLine).empty());

        c.setSwitch(true);
        from = mark();
        (this->*c.touchIt)(changed);
        for (const ZcDbObjectId& id : onLine) EXPECT_EQ(typeOf(id), TqVl::kCriteriaCutAndSlope);
        // The materials of these sections were retyped as well, so the old type proves that the
        // other line was left out.
        for (const ZcDbObjectId& id : elsewhere) EXPECT_EQ(typeOf(id), TqVl::kCriteriaCut);
        // Each section of the line is redrawn once, in the order of the line's list.
        EXPECT_EQ(redrawnSince(from, onLine), onLine);
        // Back as it was for the next case.
        retype(TqVl::kCriteriaCut);
        // With the materials back at the cut type, updating by hand brings the sections back too;
        // the next case asserts that type before it starts.
        for (const ZcDbObjectId& id : onLine)
            ZcDbObjectPointer<TqDbVolumeMaterialSection>(id, ZcDb::kForWrite)->update();
    }
}

TEST_F(Reactor, AChangedOrErasedViewOnlyRedrawsTheSectionsOfItsLine) {
    const ZcDbObjectId view = addView(lines[1]);
    const std::vector<ZcDbObjectId> onLine = sectionsOnLine(lines[1]);
    // The materials change and the sections do not hear of it: had the view caused a
    // recalculation, the type checked below would be kCriteriaShapes and not kCriteriaCut.
    retype(TqVl::kCriteriaShapes);

    std::size_t from = mark();
    touch<TqDbSectionView>(view);
    EXPECT_EQ(redrawnSince(from, onLine), onLine);
    for (const ZcDbObjectId& id : onLine) EXPECT_EQ(typeOf(id), TqVl::kCriteriaCut);

    // Switched off, a change does nothing; erasing redraws all the same.
    tqscSetViewRactorActive(false);
    from = mark();
    touch<TqDbSectionView>(view);
    EXPECT_TRUE(redrawnSince(from, onLine).empty());
    // The switch is still off here, so the redraw below can only come from the erasing.
    from = mark();
    { ZcDbObjectPointer<TqDbSectionView>(view, ZcDb::kForWrite)->erase(); }
    EXPECT_EQ(redrawnSince(from, onLine), onLine);
}

TEST_F(Reactor, AViewOfADerivedClassIsNotTreated) {
    ZcRxClass* derived = nullptr;
    zrx::registerClassOnce(derived, L"TqVlTestDerivedView", L"TqDbSectionView", 33, 55, 0, nullptr,
                           L"TQVLTESTDERIVEDVIEW", L"Test");
    ASSERT_NE(derived, nullptr);
    DerivedView::gpDesc = derived;
    const ZcDbObjectId view = addView<DerivedView>(lines[0]);
    const std::vector<ZcDbObjectId> onLine = sectionsOnLine(lines[0]);
    // Taken after the view was added, so redraws caused by the append do not count.
    const std::size_t from = mark();
    // The object can be opened as a section view because its class was registered with that
    // parent. The view switch is on, so the missing redraw is due to the class alone.
    touch<TqDbSectionView>(view);
    EXPECT_TRUE(redrawnSince(from, onLine).empty());
    { ZcDbObjectPointer<ZcDbObject>(view, ZcDb::kForWrite)->erase(); }
    // Still measured from the same mark, so it covers the change and the erasing together.
    EXPECT_TRUE(redrawnSince(from, onLine).empty());
    deleteZcRxClass(derived);
}

}  // namespace
