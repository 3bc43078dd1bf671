/*
 * Checks the display style of a grading object: its nine components with their plan and 3D
 * settings, its label text settings, and how all of this is copied, stored and registered. The
 * drawing context handed to a getter decides whether the plan or the 3D component comes back.
 * Copies are made by assignment, clone, copyFrom and a filer round trip, and each is compared with
 * a source whose values differ from the defaults. A record with another version number must be
 * refused. The registration test changes global class state and restores it at its end.
 */
#include "tqsurfaceobjects/tqdbgradenewstyle.h"

#include <memory>
#include <string>

#include "sftesting.h"
#include "headless/recordingworlddraw.h"
#include "tqbase/tqbsrxclass.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using GradeStyle = tqsftest::LoadedSurface;

// Expected defaults of one component, kept apart for the two views because visibility and even the
// name can differ between them.
struct ComponentRow {
    const wchar_t* plan;
    bool planVisible;
    int planColour;  // 256: by layer
    const wchar_t* view3d;
    bool visible3d;
    int colour3d;
};

// Row order matters: row i is checked against component i of both style lists and against entry i
// of the getter table in the test below.
const ComponentRow kComponents[] = {
    {L"Бровка", true, 256, L"Бровка", true, 256},
    {L"Линии выхода насыпи", true, 1, L"Линии выхода насыпи", true, 1},
    {L"Линии выхода выемки", true, 5, L"Линии выхода выемки", true, 5},
    {L"Штриховка насыпи", true, 1, L"Штриховка насыпи", false, 1},
    {L"Штриховка выемки", true, 5, L"Штриховка выемки", false, 5},
    {L"Поверхность по бровке", false, 256, L"Поверхность по бровке", true, 256},
    {L"Поверхность насыпи", false, 256, L"Поверхность насыпи", true, 256},
    {L"Поверхность выемки", false, 256, L"Поверхность выемки", true, 256},
    {L"Подписи бровки", true, 256, L"Подписи броки", false, 256},
};

TEST_F(GradeStyle, PlanShowsCrestDaylightHatchesAndLabelsAnd3dTheSurfaces) {
    TqDbGradeNewStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 9);
    ASSERT_EQ(style.displayStyle3dCount(), 9);
    tqheadless::RecordingWorldDraw plan, shaded;
    // Only the regeneration type separates the two contexts; the plan one keeps its default.
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    using Getter = TqRsDisplayStyle* (TqDbGradeNewStyle::*)(ZcGiWorldDraw*) const;
    const Getter getters[] = {
        &TqDbGradeNewStyle::displayFootprint,    &TqDbGradeNewStyle::displayFootFill,
        &TqDbGradeNewStyle::displayFootCut,      &TqDbGradeNewStyle::displayHatchFill,
        &TqDbGradeNewStyle::displayHatchCut,     &TqDbGradeNewStyle::displaySurfaceFootprint,
        &TqDbGradeNewStyle::displaySurfaceFill,  &TqDbGradeNewStyle::displaySurfaceCut,
        &TqDbGradeNewStyle::displayFootpintLabel};
    for (int i = 0; i < 9; ++i) {
        const ComponentRow& row = kComponents[i];
        TqRsDisplayStyle* inPlan = (style.*getters[i])(&plan);
        TqRsDisplayStyle* in3d = (style.*getters[i])(&shaded);
        // Comparing pointers shows that the getter returns the style's own component, not a copy,
        // so changes made through it reach the style.
        ASSERT_EQ(inPlan, style.displayStyle2dAt(i));
        ASSERT_EQ(in3d, style.displayStyle3dAt(i));
        EXPECT_EQ(inPlan->name(), CString(row.plan)) << i;
        EXPECT_EQ(inPlan->visible(), row.planVisible) << i;
        EXPECT_EQ(inPlan->color().colorIndex(), row.planColour) << i;
        EXPECT_EQ(in3d->name(), CString(row.view3d)) << i;
        EXPECT_EQ(in3d->visible(), row.visible3d) << i;
        EXPECT_EQ(in3d->color().colorIndex(), row.colour3d) << i;
        EXPECT_FALSE(inPlan->isHidden());
    }
    EXPECT_EQ(style.footprintTextStyle(), CString(L"ESKD1"));
    EXPECT_EQ(style.footprintTextHeight(), 2.0);
    EXPECT_EQ(style.footprintTextOffsetX(), 0.5);
    EXPECT_EQ(style.footprintTextOffsetY(), 0.5);
}

TEST_F(GradeStyle, AssigningCopiesComponentsAndMembersAndWritesTheSameRecord) {
    TqDbGradeNewStyle source;
    source.setFootprintTextStyle(L"ГОСТ");
    source.setFootprintTextHeight(3.5);
    source.setFootprintOffsetX(-1.0);
    source.setFootprintOffsetY(2.25);
    // Component 5 is hidden in plan by default, so finding it visible in a copy proves that the
    // components were copied.
    source.displayStyle2dAt(5)->setVisible(true);
    TqDbGradeNewStyle target;
    target = source;
    EXPECT_EQ(target.footprintTextStyle(), CString(L"ГОСТ"));
    EXPECT_EQ(target.footprintTextHeight(), 3.5);
    EXPECT_EQ(target.footprintTextOffsetX(), -1.0);
    EXPECT_EQ(target.footprintTextOffsetY(), 2.25);
    EXPECT_TRUE(target.displayStyle2dAt(5)->visible());
    // Different pointers mean that each style has its own components; shared ones would let an
    // edit of one style change the other.
    EXPECT_NE(target.displayStyle2dAt(5), source.displayStyle2dAt(5));

    ZcDbRecordingFiler a, b;
    ASSERT_EQ(source.dwgOutFields(&a), Zcad::eOk);
    ASSERT_EQ(target.dwgOutFields(&b), Zcad::eOk);
    EXPECT_EQ(a.itemNames(), b.itemNames());

    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    // Reading starts at the current position, so the filer must go back to the beginning after
    // writing.
    filer.rewind();
    TqDbGradeNewStyle back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.footprintTextStyle(), CString(L"ГОСТ"));
    EXPECT_EQ(back.footprintTextOffsetY(), 2.25);
    EXPECT_TRUE(back.displayStyle2dAt(5)->visible());

    // The clone comes back as the base type and belongs to the caller, so the smart pointer holds
    // it and the cast only borrows it.
    std::unique_ptr<ZcRxObject> made(source.clone());
    auto* cloned = dynamic_cast<TqDbGradeNewStyle*>(made.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->footprintTextHeight(), 3.5);
    TqDbGradeNewStyle copied;
    EXPECT_EQ(copied.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(copied.footprintTextStyle(), CString(L"ГОСТ"));
}

TEST_F(GradeStyle, AVersionTwoRecordIsRefused) {
    TqDbGradeNewStyle source;
    source.setFootprintTextHeight(9.0);
    ZcDbDwgFiler filer;
    // The qualified call writes the base class part alone, so the 2 lands where this class's own
    // version number is read.
    ASSERT_EQ(source.TqDbObjectStyle::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(2);
    filer.writeString(L"X");
    filer.rewind();
    TqDbGradeNewStyle style;
    // With eMakeMeProxy the database keeps the record as a proxy instead of losing it. The height
    // still has its default of 2.0 afterwards.
    EXPECT_EQ(style.dwgInFields(&filer), Zcad::eMakeMeProxy);
    EXPECT_EQ(style.footprintTextHeight(), 2.0);
}

TEST_F(GradeStyle, TheRegistrationEntryPointsRegisterTheClassAsWritten) {
    // The surface module leaves it to a module that registers it.
    ASSERT_EQ(zcrxFindZcRxClass(L"TqDbGradeNewStyle"), nullptr);
    TqDbGradeNewStyle::rxInit();
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbGradeNewStyle");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"TqDbGradeNewStyle");
    EXPECT_EQ(cls->proxyFlags(), 0);
    // A result of 0 from rfind with position 0 means the text starts with the prefix; the
    // quotation mark is part of the name.
    EXPECT_EQ(std::wstring(cls->appName()).rfind(L"\"TqGeologyObjects", 0), 0u);
    EXPECT_NE(std::wstring(cls->appName()).find(L"Стиль отокса"), std::wstring::npos);
    // Taking the class out again and clearing the static descriptor lets rxInit start afresh, and
    // the check for an unregistered class holds if the test is repeated in the same process.
    deleteZcRxClass(cls);
    TqDbGradeNewStyle::gpDesc = nullptr;
}

}  // namespace
