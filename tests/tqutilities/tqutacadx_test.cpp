/*
 * Checks an automation wrapper that zooms the view and inserts texts and blocks into the drawing.
 * Tests call the wrapper and then read the result by another route, from system variables or by
 * opening the new object by its ID. Zooming calls answer 1 or 0, and inserting calls return an ID
 * that is null on failure. Screen size, UCS and the availability of the automation object are
 * settings outside the document, so tests that change them put them back at the end.
 */
#include "tqutilities/tqutacadx.h"

#include <cmath>

#include "afx/cexception.h"
#include "com/safearray.h"
#include "headless/scriptedsession.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ax/zaxwinapp.h"
#include "zrx/ed.h"

namespace {

// The type code has to match the union member that is filled, here RTREAL with rreal. Zeroing the
// buffer first also leaves its link to a next buffer null.
void setReal(const wchar_t* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    ASSERT_EQ(zcedSetVar(name, &rb), RTNORM);
}

void setPoint(const wchar_t* name, const ZcGePoint3d& p) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = p.x;
    rb.resval.rpoint[1] = p.y;
    rb.resval.rpoint[2] = p.z;
    ASSERT_EQ(zcedSetVar(name, &rb), RTNORM);
}

// Returns a value, so it can only use EXPECT. If the variable cannot be read the test is marked as
// failed and goes on with the 0 of the cleared buffer.
double readReal(const wchar_t* name) {
    resbuf rb{};
    EXPECT_EQ(zcedGetVar(name, &rb), RTNORM);
    return rb.resval.rreal;
}

ZcGePoint3d readPoint(const wchar_t* name) {
    resbuf rb{};
    EXPECT_EQ(zcedGetVar(name, &rb), RTNORM);
    return ZcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

struct AcadX : ::testing::Test {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db() { return doc.database(); }

    ZcDbObjectId addLayer(const wchar_t* name) {
        ZcDbObjectId id;
        EXPECT_EQ(tqdbAddLayer(name, id, 7, ZcDb::kLnWtByLwDefault), Zcad::eOk);
        return id;
    }
    // A block "B" with a circle and an attribute definition of the style.
    ZcDbObjectId makeBlock(const wchar_t* name, ZcDbObjectId attStyle) {
        ZcDbBlockTable* table = nullptr;
        EXPECT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(name);
        ZcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Zcad::eOk);
        // The table can be closed as soon as the record is added; the record itself stays open
        // until its entities are appended. Each entity is closed after appending, so that
        // InsertBlock can open it later.
        table->close();
        auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1.0);
        block->appendZcDbEntity(circle);
        circle->close();
        auto* def =
            new ZcDbAttributeDefinition(ZcGePoint3d(1, 0, 0), L"value", L"TAG", L"Tag?", attStyle);
        block->appendZcDbEntity(def);
        def->close();
        block->close();
        return id;
    }
    ZcDbObjectId firstAttribute(ZcDbObjectId refId) {
        ZcDbObjectPointer<ZcDbBlockReference> ref(refId, ZcDb::kForRead);
        EXPECT_EQ(ref.openStatus(), Zcad::eOk);
        // The iterator belongs to the caller, so the unique_ptr deletes it. A reference without
        // attributes gives a null ID.
        std::unique_ptr<ZcDbObjectIterator> it(ref.object()->attributeIterator());
        return it->done() ? ZcDbObjectId() : it->objectId();
    }
};

TEST_F(AcadX, PointsCrossAsThreeDoublesFromIndexZero) {
    struct Case {
        bool twoD;
        ZcGePoint3d expected;
    } cases[] = {{false, ZcGePoint3d(1.5, -2, 3)}, {true, ZcGePoint3d(1.5, -2, 0)}};
    for (const Case& c : cases) {
        VARIANT v;
        VariantInit(&v);
        if (c.twoD)
            TqUtAcadX::CreateVARIANTpoint(ZcGePoint2d(1.5, -2), v);
        else
            TqUtAcadX::CreateVARIANTpoint(ZcGePoint3d(1.5, -2, 3), v);
        // 0x2005 is VT_ARRAY (0x2000) combined with VT_R8 (5), an array of doubles. The 2D
        // overload also sends three elements, with z = 0.
        EXPECT_EQ(v.vt, 0x2005);
        LONG lo = -1, hi = -1;
        SafeArrayGetLBound(v.parray, 1, &lo);
        SafeArrayGetUBound(v.parray, 1, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 2);
        double xyz[3];
        for (LONG i = 0; i < 3; ++i) SafeArrayGetElement(v.parray, &i, &xyz[i]);
        EXPECT_EQ(ZcGePoint3d(xyz[0], xyz[1], xyz[2]), c.expected);
        // Frees the array held by the variant, which would otherwise leak on each pass.
        VariantClear(&v);
    }
}

// Zero means "keep the current height", so 37 survives while the centre moves. Any test of "small"
// instead of "zero" would fail on 0.001, which has to be taken as given.
TEST_F(AcadX, ZoomCenterWithSizeZeroKeepsTheViewHeight) {
    TqUtAcadX x;
    ASSERT_TRUE(x.isValid());
    setReal(L"VIEWSIZE", 37.0);
    EXPECT_EQ(x.ZoomCenter(ZcGePoint3d(5, 6, 0), 0.0), 1);
    EXPECT_EQ(readReal(L"VIEWSIZE"), 37.0);
    EXPECT_EQ(readPoint(L"VIEWCTR"), ZcGePoint3d(5, 6, 0));
    EXPECT_EQ(x.ZoomCenter(ZcGePoint3d(1, 2, 0), 0.001), 1);
    EXPECT_EQ(readReal(L"VIEWSIZE"), 0.001);
}

TEST_F(AcadX, ScreenCornersOfTheView) {
    TqUtAcadX x;
    zcedSetScreenSize(1600, 800);
    setReal(L"VIEWSIZE", 100.0);
    setPoint(L"VIEWCTR", ZcGePoint3d(50, 50, 0));
    ZcGePoint3d ul, lr;
    ASSERT_EQ(x.getScreenCorners(ul, lr), 1);
    // The height 100 on a 1600 by 800 screen means a width of 200. Around (50, 50) this gives x
    // from 50 - 100 = -50 to 150 and y from 0 to 100.
    EXPECT_EQ(ul, ZcGePoint3d(-50, 100, 0));
    EXPECT_EQ(lr, ZcGePoint3d(150, 0, 0));
    // Under a UCS moved by (10, 0, 0) the corners move into the world with it.
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::translation(ZcGeVector3d(10, 0, 0))), Zcad::eOk);
    ASSERT_EQ(x.getScreenCorners(ul, lr), 1);
    EXPECT_TRUE(ul.isEqualTo(ZcGePoint3d(-40, 100, 0)));
    EXPECT_TRUE(lr.isEqualTo(ZcGePoint3d(160, 0, 0)));
    // The UCS and the screen size are reset so that later tests start from the usual view.
    zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
    zcedSetScreenSize(1280, 720);
}

TEST_F(AcadX, WithoutTheAutomationObjectNothingRuns) {
    zcaxSetAutomationAvailable(false);
    {
        // Without automation each call has to fail quietly, with 0 or a null ID. The block ends
        // this object's life before automation is switched on again, and a newly made object then
        // becomes valid.
        TqUtAcadX x;
        EXPECT_FALSE(x.isValid());
        EXPECT_EQ(x.ZoomCenter(ZcGePoint3d(), 5.0), 0);
        EXPECT_EQ(x.ZoomWindow(ZcGePoint3d(), ZcGePoint3d(1, 1, 0)), 0);
        EXPECT_EQ(x.ZoomExtents(), 0);
        EXPECT_EQ(x.Regen(), 0);
        EXPECT_EQ(x.ZoomCenterInPViewPort(0, ZcGePoint2d(), 1.0), 0);
        EXPECT_TRUE(x.InsertText(L"t", ZcGePoint3d(), 1.0, 0.0, L"1", L"", L"").isNull());
        EXPECT_TRUE(x.InsertMText(L"t", ZcGePoint3d(), 1.0, 0.0, L"1", L"", L"").isNull());
        EXPECT_TRUE(
            x.InsertBlock(L"B", ZcGePoint3d(), 0.0, ZcGeScale3d(1), L"1", L"", L"").isNull());
    }
    zcaxSetAutomationAvailable(true);
    TqUtAcadX again;
    EXPECT_TRUE(again.isValid());
}

// The colour text has three forms here: "-1" leaves the text at 256, the ByLayer index, a single
// number is an index, and three numbers are red, green and blue. An empty layer name puts the text
// on layer "0".
TEST_F(AcadX, ColourAndLayerTexts) {
    addLayer(L"Texts");
    TqUtAcadX x;
    struct Case {
        const wchar_t* colour;
        const wchar_t* layer;
        int index;  // -1: a true colour
        const wchar_t* layerAfter;
    } cases[] = {
        {L"-1", L"", 256, L"0"},
        {L"1", L"Texts", 1, L"Texts"},
        {L"10,20,30", L"", -1, L"0"},
    };
    for (const Case& c : cases) {
        ZcDbObjectId id =
            x.InsertText(L"abc", ZcGePoint3d(1, 2, 0), 2.5, 0.0, c.colour, c.layer, L"");
        ASSERT_FALSE(id.isNull()) << c.colour;
        ZcDbObjectPointer<ZcDbText> t(id, ZcDb::kForRead);
        ASSERT_EQ(t.openStatus(), Zcad::eOk);
        if (c.index >= 0) {
            EXPECT_EQ(t.object()->colorIndex(), c.index) << c.colour;
        } else {
            EXPECT_EQ(t.object()->color().red(), 10);
            EXPECT_EQ(t.object()->color().green(), 20);
            EXPECT_EQ(t.object()->color().blue(), 30);
        }
        EXPECT_STREQ(t.object()->layer(), c.layerAfter);
        EXPECT_EQ(t.object()->height(), 2.5);
        EXPECT_EQ(t.object()->position(), ZcGePoint3d(1, 2, 0));
    }
}

TEST_F(AcadX, ABookColourIsSet) {
    // The book has to be registered before the call, since the text "TESTBOOK|Sea" gives only the
    // book and the colour name. The blue part 160 shows that the name was resolved.
    zccmRegisterColorBookColor(L"TESTBOOK", L"Sea", 0, 90, 160);
    TqUtAcadX x;
    ZcDbObjectId id = x.InsertText(L"abc", ZcGePoint3d(), 1.0, 0.0, L"TESTBOOK|Sea", L"", L"");
    ZcDbObjectPointer<ZcDbText> t(id, ZcDb::kForRead);
    ASSERT_EQ(t.openStatus(), Zcad::eOk);
    EXPECT_EQ(t.object()->color().blue(), 160);
    EXPECT_STREQ(t.object()->color().bookName(), L"TESTBOOK");
}

TEST_F(AcadX, AnInsertedBlocksAttributesTakeTheirStylesShape) {
    // The two styles differ in width factor (0.8 and 0.5) and slant (15 and 0 degrees), so the
    // attribute's shape tells which style it was taken from.
    ZcDbObjectId slanted;
    ASSERT_EQ(tqdbAddTextStyle(slanted, L"Slanted", L"txt.shx", 0.0, 0.8, 15.0, 0), Zcad::eOk);
    ZcDbObjectId narrow;
    ASSERT_EQ(tqdbAddTextStyle(narrow, L"Narrow", L"txt.shx", 0.0, 0.5, 0.0, 0), Zcad::eOk);
    makeBlock(L"B", slanted);
    TqUtAcadX x;
    // The style named by the call replaces the definition's.
    ZcDbObjectId ref =
        x.InsertBlock(L"B", ZcGePoint3d(10, 0, 0), 0.0, ZcGeScale3d(2), L"-1", L"", L"Narrow");
    ASSERT_FALSE(ref.isNull());
    {
        ZcDbObjectPointer<ZcDbAttribute> a(firstAttribute(ref), ZcDb::kForRead);
        ASSERT_EQ(a.openStatus(), Zcad::eOk);
        EXPECT_EQ(a.object()->textStyle(), narrow);
        EXPECT_EQ(a.object()->widthFactor(), 0.5);
        EXPECT_EQ(a.object()->oblique(), 0.0);
        EXPECT_STREQ(a.object()->tagConst(), L"TAG");
        // The definition at (1, 0, 0) lands at 10 + 2 × 1.
        EXPECT_TRUE(a.object()->position().isEqualTo(ZcGePoint3d(12, 0, 0)));
    }
    // A style text that names no style keeps the definition's style and its shape.
    ref = x.InsertBlock(L"B", ZcGePoint3d(), 0.0, ZcGeScale3d(1), 3, L"", L"Missing");
    ASSERT_FALSE(ref.isNull());
    ZcDbObjectPointer<ZcDbAttribute> a(firstAttribute(ref), ZcDb::kForRead);
    ASSERT_EQ(a.openStatus(), Zcad::eOk);
    EXPECT_EQ(a.object()->textStyle(), slanted);
    EXPECT_EQ(a.object()->widthFactor(), 0.8);
    // The style was made with 15 degrees, while the attribute reports radians, about 0.2618; the
    // tolerance covers the rounding of the conversion.
    EXPECT_NEAR(a.object()->oblique(), 15.0 * M_PI / 180, 1e-15);
    ZcDbObjectPointer<ZcDbBlockReference> r(ref, ZcDb::kForRead);
    EXPECT_EQ(r.object()->colorIndex(), 3);
}

TEST_F(AcadX, ColourIndexMinusOneLeavesTheColour) {
    makeBlock(L"B", ZcDbObjectId());
    TqUtAcadX x;
    ZcDbObjectId ref = x.InsertBlock(L"B", ZcGePoint3d(), 0.0, ZcGeScale3d(1), -1, L"", L"");
    ZcDbObjectPointer<ZcDbBlockReference> r(ref, ZcDb::kForRead);
    ASSERT_EQ(r.openStatus(), Zcad::eOk);
    // The integer overload treats -1 as "do not touch", so the reference keeps index 256. A block
    // name that is not in the drawing gives a null ID.
    EXPECT_EQ(r.object()->colorIndex(), 256);
    EXPECT_TRUE(x.InsertBlock(L"Nope", ZcGePoint3d(), 0.0, ZcGeScale3d(1), -1, L"", L"").isNull());
}

TEST_F(AcadX, TextsTakeStyleRotationAndShape) {
    ZcDbObjectId slanted;
    ASSERT_EQ(tqdbAddTextStyle(slanted, L"Slanted", L"txt.shx", 0.0, 0.8, 15.0, 0), Zcad::eOk);
    TqUtAcadX x;
    // The rotation arrives unchanged as 0.25, and the width factor 0.8 comes from the style, as no
    // argument carries it.
    ZcDbObjectId id = x.InsertText(L"abc", ZcGePoint3d(), 1.0, 0.25, 2, L"", L"Slanted");
    ZcDbObjectPointer<ZcDbText> t(id, ZcDb::kForRead);
    ASSERT_EQ(t.openStatus(), Zcad::eOk);
    EXPECT_EQ(t.object()->textStyle(), slanted);
    EXPECT_EQ(t.object()->rotation(), 0.25);
    EXPECT_EQ(t.object()->widthFactor(), 0.8);
    EXPECT_EQ(t.object()->colorIndex(), 2);
}

TEST_F(AcadX, MultilineTextsGetHeightAndBackground) {
    TqUtAcadX x;
    // The literal holds \P, the paragraph break of multiline text, so this is a text of two lines.
    ZcDbObjectId id = x.InsertMText(L"one\\Ptwo", ZcGePoint3d(3, 4, 0), 2.0, 0.0, L"-1", L"", L"");
    ZcDbObjectPointer<ZcDbMText> t(id, ZcDb::kForRead);
    ASSERT_EQ(t.openStatus(), Zcad::eOk);
    EXPECT_EQ(t.object()->textHeight(), 2.0);
    EXPECT_TRUE(t.object()->backgroundFillOn());
    // Starts at 0 so that the comparison with 1.0 can succeed only if the getter has filled it.
    double factor = 0;
    t.object()->getBackgroundScaleFactor(factor);
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(t.object()->location(), ZcGePoint3d(3, 4, 0));
}

// With tilemode on, the text goes to model space even though MSpace is set to false. With tilemode
// off, MSpace decides: false leads to paper space, true to model space through the viewport.
TEST_F(AcadX, InsertsGoToTheActiveSpace) {
    TqUtAcadX x;
    struct Case {
        bool tilemode;
        bool modelInViewport;
        bool toModel;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(db()->setTilemode(c.tilemode), Zcad::eOk);
        ZcDbObjectId id;
        {
            IZcadDocument* d = nullptr;
            IZcadApplication* app = nullptr;
            // TRUE asks for an added reference, so the pointer has to be released here, as do the
            // two interfaces obtained from it.
            LPDISPATCH disp = zcedGetZcadWinApp()->GetIDispatch(TRUE);
            disp->QueryInterface(IID_IZcadApplication, reinterpret_cast<void**>(&app));
            disp->Release();
            app->get_ActiveDocument(&d);
            d->put_MSpace(c.modelInViewport ? VARIANT_TRUE : VARIANT_FALSE);
            d->Release();
            app->Release();
        }
        id = x.InsertText(L"t", ZcGePoint3d(), 1.0, 0.0, L"-1", L"", L"");
        ZcDbObjectPointer<ZcDbText> t(id, ZcDb::kForRead);
        ASSERT_EQ(t.openStatus(), Zcad::eOk);
        EXPECT_EQ(t.object()->ownerId(), c.toModel ? db()->modelSpaceId() : db()->paperSpaceId());
    }
}

TEST_F(AcadX, CentringInAPaperViewport) {
    ASSERT_EQ(db()->setTilemode(false), Zcad::eOk);
    ZcDbObjectId vpId;
    {
        // The block closes the paper space record before the wrapper works on the viewport.
        ZcDbObjectPointer<ZcDbBlockTableRecord> paper(db()->paperSpaceId(), ZcDb::kForWrite);
        auto* vp = new ZcDbViewport();
        vp->setHeight(50.0);
        vp->setWidth(80.0);
        ASSERT_EQ(paper.object()->appendZcDbEntity(vpId, vp), Zcad::eOk);
        vp->close();
    }
    TqUtAcadX x;
    // The viewport's ID is passed as a plain integer, made with asOldId. The scale 2.0 ends up in
    // the viewport's customScale, while VIEWSIZE reads 50, the height the viewport was given.
    EXPECT_EQ(
        x.ZoomCenterInPViewPort(static_cast<LONG_PTR>(vpId.asOldId()), ZcGePoint2d(7, 8), 2.0), 1);
    EXPECT_EQ(readPoint(L"VIEWCTR"), ZcGePoint3d(7, 8, 0));
    EXPECT_EQ(readReal(L"VIEWSIZE"), 50.0);
    ZcDbObjectPointer<ZcDbViewport> vp(vpId, ZcDb::kForRead);
    EXPECT_EQ(vp.object()->customScale(), 2.0);
    EXPECT_EQ(vp.object()->twistAngle(), 0.0);
    vp.close();
    // Something that is no entity is reported once and answers 0.
    afx::clearReportedErrors();
    // Layer zero has a valid ID but is a table record, so this covers an object that exists and
    // has the wrong type, not a null ID.
    EXPECT_EQ(x.ZoomCenterInPViewPort(static_cast<LONG_PTR>(db()->layerZero().asOldId()),
                                      ZcGePoint2d(), 1.0),
              0);
    EXPECT_EQ(afx::reportedErrors().size(), 1u);
}

TEST_F(AcadX, ExtentsAndWindowZooms) {
    {
        // The smart pointer lives only in this block, so model space is closed again before the
        // zoom.
        ZcDbObjectPointer<ZcDbBlockTableRecord> model(db()->modelSpaceId(), ZcDb::kForWrite);
        auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(40, 10, 0));
        model.object()->appendZcDbEntity(line);
        line->close();
    }
    zcedSetScreenSize(1600, 800);
    TqUtAcadX x;
    EXPECT_EQ(x.ZoomExtents(), 1);
    EXPECT_EQ(readPoint(L"VIEWCTR"), ZcGePoint3d(20, 5, 0));
    // 40 wide on a screen twice as wide as high needs a height of 20.
    EXPECT_EQ(readReal(L"VIEWSIZE"), 20.0);
    EXPECT_EQ(x.ZoomWindow(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 30, 0)), 1);
    EXPECT_EQ(readPoint(L"VIEWCTR"), ZcGePoint3d(5, 15, 0));
    // The window is 10 wide and 30 high. The width alone would need a height of 10 / 2 = 5, so the
    // larger 30 decides, the opposite of the extents case above.
    EXPECT_EQ(readReal(L"VIEWSIZE"), 30.0);
    EXPECT_EQ(x.Regen(), 1);
    zcedSetScreenSize(1280, 720);
}

}  // namespace
