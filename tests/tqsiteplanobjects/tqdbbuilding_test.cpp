// The building: its fields and accessors, the building linetype, copies,
// filing of every version, and the wall and aperture geometry checked
// against figures worked out by hand.
#include "tqsiteplanobjects/tqdbbuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cvtesting.h"
#include "support/recordtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsiteplanobjects/tqcvobjectsapp.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

using Tag = ZcDbDwgFiler::Tag;
using Aperture = TqDbBuilding::Aperture;

// Figures that went through the geometry are compared within this tolerance. Values that were
// merely stored or filed are compared exactly, since no arithmetic may touch them.
constexpr double kEps = 1e-9;

ZcCmColor indexColor(int index) {
    ZcCmColor c;
    c.setColorIndex(static_cast<std::int16_t>(index));
    return c;
}

// The bulge belongs to the segment that starts at this vertex: the tangent of a quarter of the
// arc's angle, so 0 is straight and 1.0 is a half circle, tan(180/4). Positive bulges run
// counterclockwise.
struct Vertex {
    double x, y, bulge = 0.0;
};

// Each vertex goes in at index i, which appends as long as the polyline starts empty. One that
// already had vertices would get the new ones in front of them.
void fill(ZcDbPolyline& pl, const std::vector<Vertex>& vertices, bool closed) {
    for (unsigned i = 0; i < vertices.size(); ++i)
        pl.addVertexAt(i, ZcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    pl.setClosed(closed);
}

// Supplies the ready-made buildings and openings used below. The building helpers are static
// because they need no drawing; the two linetype helpers work on the fixture's database.
struct Building : cvtest::LoadedSitePlan {
    // A building whose outline is its wall axis unless `just` says otherwise.
    static std::unique_ptr<TqDbBuilding> make(const std::vector<Vertex>& vertices, bool closed,
                                              int just = TqDbBuilding::kJustLineAxis,
                                              double width = 0.5) {
        auto b = std::make_unique<TqDbBuilding>();
        // A local that ends with this call, so the building must hold the outline on its own.
        ZcDbPolyline outline;
        fill(outline, vertices, closed);
        b->setPolyline(outline);
        b->setJustLine(just);
        b->setHouseWidth(width);
        return b;
    }
    // A plain opening: `width` wide, justified by `just`, risk marks only.
    static int add(TqDbBuilding& b, const ZcGePoint3d& at, const ZcGePoint3d& side, double width,
                   TqDbBuilding::JustAperture just = TqDbBuilding::kApertureCenter,
                   int porchShow = 0, double porchWidth = 0.0, double porchLineWidth = 0.0) {
        // The arguments not passed in are fixed figures that tests can look for later, such as the
        // risk-mark width 0.05. The answer is 1 for an opening that was added and 0 for one that
        // was refused.
        return b.addAperture(at, side, width, just, 0.4, 0.05, 2.0, indexColor(1), indexColor(3),
                             1.5, porchWidth, porchLineWidth, 0.3, 1, porchShow, 1);
    }
    ZcDbObjectId addLinetype(const wchar_t* name) {
        ZcDbLinetypeTable* table = nullptr;
        EXPECT_EQ(db()->getLinetypeTable(table, ZcDb::kForWrite), Zcad::eOk);
        // Once the table has taken the record it belongs to the drawing, so it is closed and not
        // deleted. Record and table both have to be closed, or later openings of them would fail.
        auto* record = new ZcDbLinetypeTableRecord();
        record->setName(name);
        ZcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Zcad::eOk);
        record->close();
        table->close();
        return id;
    }
    ZcDbObjectId linetype(const wchar_t* name) {
        ZcDbLinetypeTable* table = nullptr;
        EXPECT_EQ(db()->getLinetypeTable(table, ZcDb::kForRead), Zcad::eOk);
        ZcDbObjectId id;
        // The status is dropped, so a missing name is not reported from here; a test that depends
        // on the linetype being there checks the id for null itself.
        table->getAt(name, id);
        table->close();
        return id;
    }
};

// ---- fields, accessors and the class -------------------------------------------

TEST_F(Building, ANewBuildingHasTheStatedDefaultsAndRegistersAsAClassOfTheModule) {
    TqDbBuilding b;
    EXPECT_EQ(b.justLine(), 2);
    EXPECT_EQ(b.typeBuilding(), 0);
    EXPECT_EQ(b.houseWidth(), 0.7);
    EXPECT_EQ(b.houseElevation(), 0.0);
    EXPECT_FALSE(b.isShowOtmostka());
    EXPECT_EQ(b.getOtmostkaType(), 1);
    // Index 256 is the host's ByLayer colour, so a new building takes its colours from its layer.
    EXPECT_EQ(b.otmostkaColor().colorIndex(), 256);
    EXPECT_EQ(b.otmotstkaWidth(), 1.0);
    EXPECT_TRUE(b.is3dVis());
    EXPECT_EQ(b.floorHeight(), 3.0);
    EXPECT_EQ(b.floorNum(), 2);
    EXPECT_EQ(b.roofColor().colorIndex(), 256);
    EXPECT_TRUE(b.isDrawRoof());
    EXPECT_TRUE(b.getBuildingLineTypeId().isNull());
    EXPECT_EQ(b.apertureCount(), 0);
    EXPECT_EQ(b.numVerts(), 0u);
    EXPECT_EQ(b.typeString(), CString(L"Здание"));
    EXPECT_EQ(b.entityType(), 600);
    CLSID id{};
    ASSERT_EQ(b.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xC7AC2A19u);
    EXPECT_EQ(id.Data2, 0xBF48);
    EXPECT_EQ(id.Data3, 0x4A49);
    const unsigned char tail[8] = {0xBA, 0x15, 0x38, 0x48, 0xA0, 0x92, 0x1D, 0x7A};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], tail[i]) << i;

    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbBuilding");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbCurve");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBBUILDING");
    // Compared as whole text: the quotes and the runs of tabs are part of the registered name, and
    // a changed tab fails here.
    EXPECT_EQ(std::wstring(cls->appName()),
              std::wstring(L"\"TqSitePlanObjects\t\t\t\t\t\t |Product Desc:     Object of "
                           L"TqDbBuilding\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB "
                           L"Address:      www.tarvina.ru\""));
    EXPECT_EQ(TqDbBuilding::cast(&b), &b);
    // The cast has to accept null as well as an object of another class, and answer null for both,
    // so callers can test its result alone.
    EXPECT_EQ(TqDbBuilding::cast(nullptr), nullptr);
    ZcDbPolyline other;
    EXPECT_EQ(TqDbBuilding::cast(&other), nullptr);
    // The class description makes an object that belongs to the caller. It comes back as the base
    // type, so the cast shows which class was really made.
    std::unique_ptr<ZcRxObject> made(cls->create());
    EXPECT_NE(TqDbBuilding::cast(made.get()), nullptr);
}

TEST_F(Building, ApertureAccessorsAnswerTheirFallbackOutsideAndIgnoreSettersThere) {
    auto b = make({{0, 0}, {20, 0}}, false);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 1.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(15, 0, 0), ZcGePoint3d(15, 1, 0), 1.0), 1);
    // Two apertures make 0 and 1 valid. Index 2 is the first one past the end, where an off-by-one
    // test would slip through; 5 and -1 lie clearly outside.
    for (int index : {5, -1, 2}) {
        // The fallbacks differ by kind: justification 1, which is centred, -1 for sizes and for
        // flags, ByLayer for colours and the origin for the point. A flag of -1 can thus be told
        // from a real 0 or 1.
        EXPECT_EQ(b->justAperture(index), 1) << index;
        EXPECT_EQ(b->apertureWidth(index), -1.0);
        EXPECT_EQ(b->apertureRiskLen(index), -1.0);
        EXPECT_EQ(b->apertureRiskWidht(index), -1.0);
        EXPECT_EQ(b->apertureRiskHeight(index), -1.0);
        EXPECT_EQ(b->isApertureRisk(index), -1);
        EXPECT_EQ(b->aperturePorchLen(index), -1.0);
        EXPECT_EQ(b->aperturePorchWidht(index), -1.0);
        EXPECT_EQ(b->aperturePorchHeight(index), -1.0);
        EXPECT_EQ(b->aperturePorchLineWidht(index), -1.0);
        EXPECT_EQ(b->isAperturePorch(index), -1);
        EXPECT_EQ(b->isApertureLine(index), -1);
        EXPECT_TRUE(b->apertureRiskColor(index).isByLayer());
        EXPECT_TRUE(b->aperturePorchColor(index).isByLayer());
        EXPECT_EQ(b->apertureInsertPoint(index), ZcGePoint3d::kOrigin);
        // Written with a width no aperture has. If an outside index were clamped to a neighbour,
        // one of the widths checked after the loop would read 9.0 instead of 1.0.
        b->setApertureWidth(index, 9.0);
        b->setApertureJust(index, 0);
    }
    EXPECT_EQ(b->apertureWidth(0), 1.0);
    EXPECT_EQ(b->apertureWidth(1), 1.0);
    // Inside, each setter reaches its own field only.
    b->setApertureRiskWidth(1, 0.11);
    b->setAperturePorchLineWidht(1, 0.22);
    b->setApertureRiskColor(1, indexColor(5));
    b->setAperturePorchColor(1, indexColor(6));
    b->setApertureLine(1, 0);
    EXPECT_EQ(b->apertureRiskWidht(1), 0.11);
    EXPECT_EQ(b->aperturePorchLineWidht(1), 0.22);
    EXPECT_EQ(b->apertureRiskColor(1).colorIndex(), 5);
    EXPECT_EQ(b->aperturePorchColor(1).colorIndex(), 6);
    EXPECT_EQ(b->isApertureLine(1), 0);
    // Aperture 0 still has the width it was added with, so setting 0.11 on aperture 1 did not
    // spill over.
    EXPECT_EQ(b->apertureRiskWidht(0), 0.05);
    EXPECT_EQ(b->apertureInsertPoint(1), ZcGePoint3d(15, 0, 0));
}

TEST_F(Building, TheBuildingTypeChoosesTheWallLinetypeAndAClonedBuildingKeepsItsOwn) {
    const ZcDbObjectId continuous = linetype(L"CONTINUOUS");
    ASSERT_FALSE(continuous.isNull());
    const ZcDbObjectId dashed = addLinetype(L"DASHED_WALL");
    TqDbBuilding b;
    // Starts from an id that neither building type would choose, so that keeping it and replacing
    // it give different answers.
    b.setBuildingLineTypeId(dashed);
    // Without the building linetype in the drawing the id stays.
    b.setHouseType(1);
    EXPECT_EQ(b.typeBuilding(), 1);
    EXPECT_EQ(b.getBuildingLineTypeId(), dashed);
    b.setHouseType(0);
    EXPECT_EQ(b.typeBuilding(), 0);
    EXPECT_EQ(b.getBuildingLineTypeId(), continuous);
    // An ordinary building names its entity's own linetype.
    std::unique_ptr<ZCHAR[]> own(b.getLineTypeName());
    EXPECT_STREQ(own.get(), L"CONTINUOUS");
    // The name setter works only for type 1 and a linetype the drawing has.
    b.setLineTypeFromName(L"DASHED_WALL");
    EXPECT_EQ(b.getBuildingLineTypeId(), continuous);

    // Added this late on purpose: its absence is what made type 1 leave the id alone above. From
    // here on, setting type 1 finds it.
    const ZcDbObjectId building = addLinetype(L"G_BUILDING_LINE");
    b.setHouseType(1);
    EXPECT_EQ(b.getBuildingLineTypeId(), building);
    // The name comes back as an array the caller has to free, hence the array form of the owner.
    std::unique_ptr<ZCHAR[]> name(b.getLineTypeName());
    EXPECT_STREQ(name.get(), L"G_BUILDING_LINE");
    b.setLineTypeFromName(L"NO_SUCH_LINE");
    EXPECT_EQ(b.getBuildingLineTypeId(), building);
    // Leaves a type 1 building with a linetype other than the one type 1 picks. Without that
    // difference the clone check below could not tell a copied id from one chosen again by the
    // type.
    b.setLineTypeFromName(L"DASHED_WALL");
    EXPECT_EQ(b.getBuildingLineTypeId(), dashed);

    // The copy goes through the type (which would pick the building line)
    // and then takes the source's id.
    b.setHouseWidth(0.45);
    ZcDbPolyline outline;
    fill(outline, {{0, 0}, {10, 0}, {10, 8}}, true);
    b.setPolyline(outline);
    b.setJustLine(1);
    ASSERT_EQ(add(b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, -3, 0), 1.2), 1);
    // clone gives a new object that the caller owns; the copy must hold its own outline and
    // apertures.
    std::unique_ptr<TqDbBuilding> copy(TqDbBuilding::cast(b.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->typeBuilding(), 1);
    EXPECT_EQ(copy->getBuildingLineTypeId(), dashed);
    EXPECT_EQ(copy->houseWidth(), 0.45);
    EXPECT_EQ(copy->numVerts(), 3u);
    EXPECT_TRUE(copy->isClosed());
    ASSERT_EQ(copy->apertureCount(), 1);
    EXPECT_EQ(copy->aperture(0)->side, b.aperture(0)->side);
    EXPECT_EQ(copy->apertureWidth(0), 1.2);

    // A linetype id that names no linetype reads as "CONTINUOUS".
    b.setBuildingLineTypeId(ZcDbObjectId::kNull);
    std::unique_ptr<ZCHAR[]> fallback(b.getLineTypeName());
    EXPECT_STREQ(fallback.get(), L"CONTINUOUS");
}

// The entity colour and the wall colour are kept equal in both directions. Two different indices,
// 4 and then 2, make sure the second check does not pass on what the first call left behind.
TEST_F(Building, SettingTheEntityColourSetsTheWallColourToo) {
    TqDbBuilding b;
    ASSERT_EQ(b.setColor(indexColor(4)), Zcad::eOk);
    EXPECT_EQ(b.houseColor().colorIndex(), 4);
    b.setHouseColor(indexColor(2));
    EXPECT_EQ(b.color().colorIndex(), 2);
}

// ---- filing -----------------------------------------------------------------

// The v7 items after the entity's fields for a building without blind area
// and without apertures, with `outline` the polyline's own items.
std::vector<ZcDbRecordingFiler::Item> version7Items(
    const std::vector<ZcDbRecordingFiler::Item>& outline,
    const std::vector<ZcDbRecordingFiler::Item>& color) {
    std::vector<ZcDbRecordingFiler::Item> items;
    // Adds a run of equal items, since the layout has stretches of the same tag and width.
    auto put = [&](Tag tag, std::size_t width, int times = 1) {
        for (int i = 0; i < times; ++i) items.push_back({tag, width});
    };
    auto putAll = [&](const std::vector<ZcDbRecordingFiler::Item>& more) {
        items.insert(items.end(), more.begin(), more.end());
    };
    // Besides the outline and the three colours the record has 31 items: the version, 4 integers,
    // 2 doubles, 7 single switches and numbers, 2 colour counts, the linetype id and 15 list
    // lengths. A new field changes this sum and needs a new version.
    put(Tag::kInt16, 2);
    putAll(outline);
    put(Tag::kInt32, 4, 4);
    put(Tag::kDouble, 8, 2);
    putAll(color);
    put(Tag::kBool, 1);
    putAll(color);
    put(Tag::kDouble, 8);
    put(Tag::kBool, 1);
    put(Tag::kDouble, 8);
    put(Tag::kInt32, 4);
    putAll(color);
    put(Tag::kBool, 1);
    put(Tag::kInt32, 4, 2);  // no risk and no porch colours
    put(Tag::kHardPointerId, 8);
    // An empty list still files its length, so a building without apertures writes fifteen zero
    // counts and not nothing.
    put(Tag::kInt32, 4, 15);  // fifteen empty lists
    return items;
}

TEST_F(Building, ANewBuildingFilesVersion7WithEmptyListsAndReadsBackEqual) {
    auto b = make({{0, 0}, {12, 0}, {12, 9}, {0, 9}}, true, 2, 0.6);
    // The parts whose layout belongs to the host are recorded by themselves and spliced into the
    // expected items, so this test pins down just the building's own order.
    ZcDbRecordingFiler entity, outline, color;
    // The qualified call goes past the building's override and records the base entity's items
    // alone.
    b->ZcDbEntity::dwgOutFields(&entity);
    b->polyline().dwgOutFields(&outline);
    // Any colour would do, because only the tags and widths of its items are used and not their
    // values.
    ZcCmColor().dwgOut(&color);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(b->dwgOutFields(&filer), Zcad::eOk);
    std::vector<ZcDbRecordingFiler::Item> expected = entity.items();
    for (const auto& i : version7Items(outline.items(), color.items())) expected.push_back(i);
    // An assertion, because the loop below indexes both sequences by the expected size and would
    // run off a shorter one.
    ASSERT_EQ(filer.items().size(), expected.size()) << filer.itemNames();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(filer.items()[i].tag, expected[i].tag) << i;
        EXPECT_EQ(filer.items()[i].width, expected[i].width) << i;
    }

    // The values set from here on all differ from those of a new building, for example 5 floors
    // against 2 and a blind-area type 0 against 1. A field that is not filed would come back as
    // the default and show.
    b->setHouseElevation(4.5);
    b->setFloorNum(5);
    b->setFloorHeight(2.8);
    b->set3dVis(false);
    b->setDrawRoof(false);
    b->setRoofColor(indexColor(30));
    b->setOtmostkaColor(indexColor(40));
    b->setOtmostkaType(0);
    b->setOtmostkaWidth(1.25);
    b->setHouseColor(indexColor(7));
    ZcDbDwgFiler data;
    ASSERT_EQ(b->dwgOutFields(&data), Zcad::eOk);
    // Reading starts where the filer stands, which after writing is the end, so it has to go back
    // to the start first.
    data.rewind();
    TqDbBuilding back;
    ASSERT_EQ(back.dwgInFields(&data), Zcad::eOk);
    EXPECT_EQ(back.numVerts(), 4u);
    EXPECT_TRUE(back.isClosed());
    ZcGePoint2d corner;
    back.polyline().getPointAt(2, corner);
    EXPECT_EQ(corner, ZcGePoint2d(12, 9));
    EXPECT_EQ(back.justLine(), 2);
    EXPECT_EQ(back.houseWidth(), 0.6);
    EXPECT_EQ(back.houseElevation(), 4.5);
    EXPECT_EQ(back.floorNum(), 5);
    EXPECT_EQ(back.floorHeight(), 2.8);
    EXPECT_FALSE(back.is3dVis());
    EXPECT_FALSE(back.isDrawRoof());
    EXPECT_EQ(back.roofColor().colorIndex(), 30);
    EXPECT_EQ(back.otmostkaColor().colorIndex(), 40);
    EXPECT_EQ(back.getOtmostkaType(), 0);
    EXPECT_EQ(back.otmotstkaWidth(), 1.25);
    EXPECT_EQ(back.houseColor().colorIndex(), 7);
    EXPECT_EQ(back.apertureCount(), 0);
}

TEST_F(Building, TheBlindAreaOutlineIsFiledOnlyWhileTheBlindAreaIsShown) {
    auto b = make({{0, 0}, {12, 0}, {12, 9}}, true);
    // Two records of one building that differ in the switch alone, and the blind-area outline by
    // itself to account for the difference.
    ZcDbRecordingFiler off, on, outline;
    ASSERT_EQ(b->dwgOutFields(&off), Zcad::eOk);
    b->setShowOtmostka(true);
    ASSERT_EQ(b->dwgOutFields(&on), Zcad::eOk);
    b->otmostkaOutline().dwgOutFields(&outline);
    // The switch is filed either way, so the two records may differ by the items of the outline
    // and by nothing else.
    ASSERT_EQ(on.items().size(), off.items().size() + outline.items().size());
    // The outline follows the blind-area width (item 12) and precedes the 3D switch.
    ZcDbRecordingFiler entity, own;
    b->ZcDbEntity::dwgOutFields(&entity);
    b->polyline().dwgOutFields(&own);
    ZcDbRecordingFiler color;
    ZcCmColor().dwgOut(&color);
    // The zero-based place of the blind-area width. Before it come the entity's items, the version
    // (1), the wall outline, 4 integers, 2 doubles, and two colours with the blind-area switch (1)
    // between them.
    const std::size_t widthAt =
        entity.items().size() + 1 + own.items().size() + 4 + 2 + 2 * color.items().size() + 1;
    ASSERT_EQ(on.items()[widthAt].tag, Tag::kDouble);
    for (std::size_t i = 0; i < outline.items().size(); ++i)
        EXPECT_EQ(on.items()[widthAt + 1 + i].tag, outline.items()[i].tag) << i;
    EXPECT_EQ(on.items()[widthAt + 1 + outline.items().size()].tag, Tag::kBool);

    ZcDbDwgFiler data;
    ASSERT_EQ(b->dwgOutFields(&data), Zcad::eOk);
    data.rewind();
    TqDbBuilding back;
    // The reader must let the switch decide whether an outline follows the width. Otherwise it
    // would take the outline's first items for the 3D switch and the fields behind it, and the
    // rest of the record would be out of step.
    ASSERT_EQ(back.dwgInFields(&data), Zcad::eOk);
    EXPECT_TRUE(back.isShowOtmostka());
}

TEST_F(Building, AperturesAndTheirOwnColoursSurviveASaveAndReopen) {
    auto b = make({{0, 0}, {20, 0}, {20, 10}}, false, 2, 0.5);
    b->setBuildingLineTypeId(linetype(L"CONTINUOUS"));
    ASSERT_EQ(
        add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, -2, 0), 1.0, TqDbBuilding::kApertureStart), 1);
    // The axis runs 0.25 right of this outline, so on the side going up it is at x = 20.25 and the
    // point given at 20.3 moves there. What must survive the reopening is the stored point, not
    // the one passed in.
    ASSERT_EQ(add(*b, ZcGePoint3d(20.3, 5, 0), ZcGePoint3d(30, 5, 0), 2.0), 1);
    // Four different colours, so that a swap between the two apertures, or between risk marks and
    // porches, would show.
    b->setApertureRiskColor(0, indexColor(11));
    b->setAperturePorchColor(0, indexColor(12));
    b->setApertureRiskColor(1, indexColor(21));
    b->setAperturePorchColor(1, indexColor(22));
    b->setApertureLine(1, 0);
    ZcDbDwgFiler data;
    ASSERT_EQ(b->dwgOutFields(&data), Zcad::eOk);
    data.rewind();
    TqDbBuilding back;
    ASSERT_EQ(back.dwgInFields(&data), Zcad::eOk);
    ASSERT_EQ(back.apertureCount(), 2);
    EXPECT_EQ(back.getBuildingLineTypeId(), linetype(L"CONTINUOUS"));
    const int risk[] = {11, 21}, porch[] = {12, 22};
    for (int i = 0; i < 2; ++i) {
        const Aperture& a = *b->aperture(i);
        const Aperture& r = *back.aperture(i);
        // Exact comparison is right here: a double is filed whole and the reader must not work the
        // point out again with rounding.
        EXPECT_EQ(r.point, a.point) << i;
        EXPECT_EQ(r.side, a.side);
        EXPECT_EQ(r.param, a.param);
        EXPECT_EQ(r.width, a.width);
        EXPECT_EQ(r.just, a.just);
        EXPECT_EQ(r.riskLen, a.riskLen);
        EXPECT_EQ(r.riskWidth, a.riskWidth);
        EXPECT_EQ(r.riskHeight, a.riskHeight);
        EXPECT_EQ(r.porchLen, a.porchLen);
        EXPECT_EQ(r.porchWidth, a.porchWidth);
        EXPECT_EQ(r.porchLineWidth, a.porchLineWidth);
        EXPECT_EQ(r.porchHeight, a.porchHeight);
        EXPECT_EQ(r.riskShow, a.riskShow);
        EXPECT_EQ(r.porchShow, a.porchShow);
        EXPECT_EQ(r.line, a.line);
        EXPECT_EQ(r.riskColor.colorIndex(), risk[i]);
        EXPECT_EQ(r.porchColor.colorIndex(), porch[i]);
    }
}

// Writes a record in the current layout by hand (versions 5-7), with the
// lists of `n` apertures of which `shortList` (0-based among the fifteen)
// holds one entry fewer.
struct CurrentRecord {
    // The tests fill the first three members by position, as in {version, 2, list}, so their order
    // must not change.
    int version = 7;
    int n = 2;
    // With -1 no list is short. Otherwise that list says n - 1 and holds n - 1 entries, so the
    // record still reads in step and the mismatch between the lists is the one thing wrong with
    // it.
    int shortList = -1;
    int riskColors = -1;  // default: n
    // A number below fifteen ends the record early, after that many complete lists.
    int listsWritten = 15;
    double wallWidth = 0.5;
    // Parameters on an outline of one segment 20 long: 0.25 is x = 5 and 0.75 is x = 15, the
    // places of the two points in the first list.
    double firstParam = 0.25;
    double secondParam = 0.75;
    double outlineEndX = 20.0;
    void write(const TqDbBuilding& source, ZcDbDwgFiler& f) const {
        // The source lends its entity fields only; everything behind them is written from the
        // members of this struct.
        source.ZcDbEntity::dwgOutFields(&f);
        f.writeUInt16(static_cast<std::uint16_t>(version));
        ZcDbPolyline outline;
        fill(outline, {{0, 0}, {outlineEndX, 0}}, false);
        outline.dwgOutFields(&f);
        f.writeInt32(1);  // just line: the outline is the axis
        f.writeInt32(0);
        f.writeInt32(1);
        f.writeInt32(77);
        f.writeDouble(wallWidth);
        f.writeDouble(1.0);
        indexColor(2).dwgOut(&f);
        // The blind area is off, so no outline follows its width below. With true the reader would
        // expect one there.
        f.writeBool(false);
        indexColor(3).dwgOut(&f);
        f.writeDouble(1.5);
        f.writeBool(true);
        f.writeDouble(3.0);
        // The number of floors, which the reading test looks for.
        f.writeInt32(3);
        indexColor(4).dwgOut(&f);
        f.writeBool(true);
        // The count written always agrees with the colours that follow it, so a different number
        // of risk colours breaks the match with the apertures but not the reading position.
        const int rc = riskColors < 0 ? n : riskColors;
        f.writeInt32(rc);
        for (int i = 0; i < rc; ++i) indexColor(10 + i).dwgOut(&f);
        f.writeInt32(n);
        for (int i = 0; i < n; ++i) indexColor(20 + i).dwgOut(&f);
        // Only version 7 has the linetype id. It is null here, so that reading it visibly replaces
        // an id the building already had.
        if (version == 7) f.writeHardPointerId(ZcDbHardPointerId());
        for (int list = 0; list < listsWritten; ++list) {
            const int count = list == shortList ? n - 1 : n;
            // The first list holds the points. The second holds side points in version 5 and side
            // numbers from version 6 on, which is why it appears in both this branch and the next.
            if (list == 0 || (list == 1 && version == 5)) {
                ZcGePoint3dArray points;
                for (int i = 0; i < count; ++i)
                    points.append(list == 0 ? ZcGePoint3d(5 + 10 * i, 0, 0)
                                            : ZcGePoint3d(5 + 10 * i, i == 0 ? 3 : -3, 0));
                ZcGeDwgIO::outFields(&f, points);
            } else if (list == 1 || list == 4 || list >= 12) {
                ZcGeIntArray ints;
                // The side numbers are 0 and 1, the reverse of what version 5 gets from its side
                // points at y = 3 and y = -3. The reader can therefore not pass by treating both
                // layouts alike.
                for (int i = 0; i < count; ++i) ints.append(list == 1 ? i % 2 : 1);
                ZcGeDwgIO::outFields(&f, ints);
            } else {
                ZcGeDoubleArray doubles;
                // The third list holds the parameters, which a test can set; the other lists of
                // doubles all hold 1.0.
                for (int i = 0; i < count; ++i)
                    doubles.append(list == 2 ? (i == 0 ? firstParam : secondParam) : 1.0);
                ZcGeDwgIO::outFields(&f, doubles);
            }
        }
    }
};

TEST_F(Building, OlderCurrentLayoutsReadTheirSidesAndKeepTheLinetype) {
    const ZcDbObjectId kept = linetype(L"CONTINUOUS");
    for (int version : {5, 6, 7}) {
        TqDbBuilding b;
        b.setBuildingLineTypeId(kept);
        ZcDbDwgFiler f;
        CurrentRecord{version}.write(b, f);
        f.rewind();
        ASSERT_EQ(b.dwgInFields(&f), Zcad::eOk) << version;
        ASSERT_EQ(b.apertureCount(), 2);
        EXPECT_EQ(b.houseWidth(), 0.5);
        EXPECT_EQ(b.floorNum(), 3);
        // Version 7 carries an id, here null, and it overwrites the old one. Versions 5 and 6
        // carry none, so the building keeps what it had.
        EXPECT_EQ(b.getBuildingLineTypeId(), version == 7 ? ZcDbObjectId::kNull : kept);
        // Version 5 decides the side from the side point: left of +X is 1.
        EXPECT_EQ(b.aperture(0)->side, version == 5 ? 1 : 0) << version;
        EXPECT_EQ(b.aperture(1)->side, version == 5 ? 0 : 1) << version;
        EXPECT_EQ(b.aperture(1)->param, 0.75);
        // Risk colours were written from 10 upwards and porch colours from 20, so the second risk
        // colour is 11 and the first porch colour is 20.
        EXPECT_EQ(b.apertureRiskColor(1).colorIndex(), 11);
        EXPECT_EQ(b.aperturePorchColor(0).colorIndex(), 20);
    }
    // Colour lists that do not match leave the default colours.
    TqDbBuilding b;
    ZcDbDwgFiler f;
    CurrentRecord record;
    // One risk colour for two apertures. The porch list has the right length, yet both kinds stay
    // at the default: the lists are accepted together or not at all.
    record.riskColors = 1;
    record.write(b, f);
    f.rewind();
    ASSERT_EQ(b.dwgInFields(&f), Zcad::eOk);
    ASSERT_EQ(b.apertureCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(b.apertureRiskColor(i).isByLayer()) << i;
        EXPECT_TRUE(b.aperturePorchColor(i).isByLayer()) << i;
    }
}

TEST_F(Building, ARecordWithAShortApertureListOrANewerVersionLeavesTheBuildingAsItWas) {
    // Differs from the record in everything checked below: 3 vertices against 2, 9 floors against
    // 3, width 0.3 against 0.5 and one aperture against two. Even a partly applied record would
    // show.
    auto original = [] {
        auto b = make({{0, 0}, {8, 0}, {8, 8}}, true, 1, 0.3);
        b->setFloorNum(9);
        add(*b, ZcGePoint3d(4, 0, 0), ZcGePoint3d(4, 1, 0), 1.0);
        return b;
    };
    auto unchanged = [](const TqDbBuilding& b) {
        EXPECT_EQ(b.numVerts(), 3u);
        EXPECT_EQ(b.floorNum(), 9);
        EXPECT_EQ(b.houseWidth(), 0.3);
        EXPECT_EQ(b.apertureCount(), 1);
        EXPECT_EQ(b.apertureWidth(0), 1.0);
    };
    for (int version : {5, 7}) {
        // Each list in turn holds one entry for two apertures. The building is made anew each
        // time, so a change left by one failed reading cannot hide in the next.
        for (int list = 1; list < 15; ++list) {
            auto b = original();
            ZcDbDwgFiler f;
            CurrentRecord{version, 2, list}.write(*b, f);
            f.rewind();
            EXPECT_NE(b->dwgInFields(&f), Zcad::eOk) << version << " list " << list;
            unchanged(*b);
        }
    }
    auto b = original();
    ZcDbDwgFiler newer;
    // Nothing follows the version number, so the answer must come from that number alone. A reader
    // that went on into the fields would run out of data instead of asking for a proxy.
    b->ZcDbEntity::dwgOutFields(&newer);
    newer.writeUInt16(8);
    newer.rewind();
    EXPECT_EQ(b->dwgInFields(&newer), Zcad::eMakeMeProxy);
    unchanged(*b);
    // So is a record with a number that is not finite, its outline's
    // vertices included (apertures placed along such an outline would save
    // a building that no longer reads), and one that ends before its last
    // lists.
    const double nan = std::nan("");
    // Each entry spoils one thing in a record that otherwise reads well, so a failure names its
    // cause.
    const std::vector<std::pair<const char*, std::function<void(CurrentRecord&)>>> damages = {
        {"wall width NaN", [&](CurrentRecord& r) { r.wallWidth = nan; }},
        {"parameter NaN", [&](CurrentRecord& r) { r.firstParam = nan; }},
        {"outline NaN", [&](CurrentRecord& r) { r.outlineEndX = nan; }},
        {"0 lists", [](CurrentRecord& r) { r.listsWritten = 0; }},
        {"3 lists", [](CurrentRecord& r) { r.listsWritten = 3; }},
        {"10 lists", [](CurrentRecord& r) { r.listsWritten = 10; }},
        {"14 lists", [](CurrentRecord& r) { r.listsWritten = 14; }},
    };
    for (const auto& [what, damage] : damages) {
        ZcDbDwgFiler bad;
        CurrentRecord record;
        damage(record);
        record.write(*b, bad);
        // The filer is spoiled data from here on; the building that reads it is a fresh one, while
        // the outer one merely supplied the entity fields.
        bad.rewind();
        auto c = original();
        EXPECT_NE(c->dwgInFields(&bad), Zcad::eOk) << what;
        unchanged(*c);
    }
}

// The setters refuse a number that is not finite, as the reader refuses a
// building holding one: the building stays as it was (the vertex operations
// answer eInvalidInput, a new aperture is not added).
TEST_F(Building, SettersLeaveTheBuildingAsItWasForANumberThatIsNotFinite) {
    // NaN and both infinities, since a test by comparison may catch one of them and let another
    // through.
    for (const double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        SCOPED_TRACE(bad);
        auto b = make({{0, 0}, {8, 0}, {8, 8}}, true, 1, 0.3);
        ASSERT_EQ(add(*b, ZcGePoint3d(4, 0, 0), ZcGePoint3d(4, 1, 0), 1.0), 1);
        // The whole filed record serves as the measure of "unchanged". It covers the fields
        // without an accessor check here as well as the number of apertures.
        const std::vector<std::uint8_t> before = tqtest::recordOf(*b);
        ZcDbPolyline outline;
        fill(outline, {{0, 0}, {bad, 0}, {8, 8}}, true);
        b->setPolyline(outline);
        b->setHouseWidth(bad);
        b->setHouseElevation(bad);
        b->setOtmostkaWidth(bad);
        b->setFloorHeight(bad);
        b->setApertureWidth(0, bad);
        b->setApertureRiskLen(0, bad);
        b->setAperturePorchLineWidht(0, bad);
        // A copy of a good aperture with one bad field. appendAperture is called without looking
        // at an answer, so the refusal shows in the record, which would otherwise hold a second
        // aperture.
        Aperture damaged = *b->aperture(0);
        damaged.riskHeight = bad;
        b->appendAperture(damaged);
        EXPECT_EQ(b->setPointAt(1, ZcGePoint2d(8, bad)), Zcad::eInvalidInput);
        EXPECT_EQ(b->setBulgeAt(1, bad), Zcad::eInvalidInput);
        EXPECT_EQ(b->addVertexAt(1, ZcGePoint2d(bad, 1)), Zcad::eInvalidInput);
        // The place itself is free, the middle of the second side and clear of both the corner and
        // the first opening. The 0 is therefore due to the bad number and not to a clash.
        EXPECT_EQ(b->addAperture(ZcGePoint3d(8, 4, 0), ZcGePoint3d(9, 4, 0), 1.0,
                                 TqDbBuilding::kApertureCenter, bad, 0.05, 2.0, indexColor(1),
                                 indexColor(3), 1.5, 0, 0, 0.3, 1, 0, 1),
                  0);
        EXPECT_SAME_RECORD(tqtest::recordOf(*b), before);
        // What it refuses is what its reader refuses: the record holds only
        // finite numbers and reads back.
        TqDbBuilding back;
        EXPECT_EQ(tqtest::readRecord(back, before), Zcad::eOk);
    }
}

// An aperture may lie past the end of the outline: taking out the vertex
// after it leaves it there. The building saves such an aperture, so it reads
// it back as it is, and draws, shows its grips and snaps without trouble.
TEST_F(Building, AnAperturePastTheOutlineEndSavesReadsAndDraws) {
    // Returns nothing because an ASSERT leaves the function it stands in; here that ends the
    // lambda, and the test itself goes on.
    auto holds = [](TqDbBuilding& b) {
        TqDbBuilding back;
        const std::vector<std::uint8_t> record = tqtest::recordOf(b);
        ASSERT_EQ(tqtest::readRecord(back, record), Zcad::eOk);
        EXPECT_SAME_RECORD(tqtest::recordOf(back), record);
        // Flat and 3D drawing are tried in turn, and this changes the building passed in: it ends
        // with 3D switched on. That is why the record is taken before.
        for (bool vis3d : {false, true}) {
            b.set3dVis(vis3d);
            tqheadless::RecordingWorldDraw draw;
            ASSERT_TRUE(draw.drawEntity(&b)) << vis3d;
            EXPECT_FALSE(draw.primitives().empty()) << vis3d;
        }
        // Grip and snap points are worked out from the aperture's place on the wall, so a
        // parameter beyond the last segment has to be dealt with there too and must not yield NaN
        // or infinity.
        ZcGePoint3dArray points, snaps;
        ZcDbIntArray modes, ids;
        ASSERT_EQ(b.getGripPoints(points, modes, ids), Zcad::eOk);
        EXPECT_EQ(b.getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(4, -0.2, 0), ZcGePoint3d(),
                                   ZcGeMatrix3d(), snaps, ids),
                  Zcad::eOk);
        for (const ZcGePoint3d& p : snaps)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    };
    // A square with a window on its last side loses its last corner.
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.3);
    // The closing side from (0,10) to (0,0) is segment 3, so its middle has parameter 3.5. Without
    // vertex 3 the closed outline has three segments and ends at 3.0, which leaves the opening 0.5
    // past the end.
    ASSERT_EQ(add(*b, ZcGePoint3d(0, 5, 0), ZcGePoint3d(1, 5, 0), 1.0), 1);
    ASSERT_EQ(b->removeVertexAt(3), Zcad::eOk);
    ASSERT_GT(b->aperture(0)->param, 3.0);
    holds(*b);
    // Records holding such parameters, the farthest a double goes included.
    for (int version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        TqDbBuilding read;
        ZcDbDwgFiler f;
        CurrentRecord record{version};
        // The outline in the record has one segment and ends at parameter 1. Both values lie
        // beyond it, and 1e308 also overflows an integer if it is turned into a segment number
        // unchecked.
        record.firstParam = 4.5;
        record.secondParam = 1e308;
        record.write(read, f);
        f.rewind();
        ASSERT_EQ(read.dwgInFields(&f), Zcad::eOk);
        ASSERT_EQ(read.apertureCount(), 2);
        EXPECT_EQ(read.aperture(0)->param, 4.5);
        EXPECT_EQ(read.aperture(1)->param, 1e308);
        holds(read);
    }
}

// The old layout of versions 1-4 for apertures at the given parameters on a
// straight outline from (0,0) to (20,0) that is the wall axis.
void writeOldRecord(const TqDbBuilding& source, ZcDbDwgFiler& f, int version,
                    const std::vector<double>& params, int shortList = -1) {
    // As in the current layout, the source gives the entity fields and the rest is written by
    // hand.
    source.ZcDbEntity::dwgOutFields(&f);
    f.writeUInt16(static_cast<std::uint16_t>(version));
    ZcDbPolyline outline;
    fill(outline, {{0, 0}, {20, 0}}, false);
    outline.dwgOutFields(&f);
    f.writeInt32(1);
    f.writeInt32(0);
    f.writeBool(false);  // roof
    f.writeBool(true);   // 3D
    f.writeDouble(2.0);
    f.writeDouble(0.4);
    f.writeInt32(4);
    f.writeDouble(123.0);  // obsolete
    f.writeDouble(2.7);
    // Version 4 files a colour as a full colour object, the earlier ones as one packed 32-bit
    // number. Both must read back as index 5.
    if (version == 4)
        indexColor(5).dwgOut(&f);
    else
        f.writeUInt32(indexColor(5).color());
    f.writeBool(true);  // obsolete
    // In these layouts the two widths are given once for the whole building and the reader hands
    // them to every aperture. Version 1 has neither, so its apertures get 0.
    if (version >= 2) {
        f.writeDouble(0.07);  // risk-mark width
        f.writeDouble(0.09);  // porch line width
        f.writeBool(false);
    }
    const int n = static_cast<int>(params.size());
    // The list numbers given below must follow the order of writing, because this is how a test
    // picks the list that comes out one entry short.
    auto count = [&](int list) { return list == shortList ? n - 1 : n; };
    // List 0 takes the parameters passed in; the others repeat one value for all apertures.
    auto doubles = [&](int list, double value) {
        ZcGeDoubleArray a;
        for (int i = 0; i < count(list); ++i) a.append(list == 0 ? params[i] : value);
        ZcGeDwgIO::outFields(&f, a);
    };
    auto ints = [&](int list, int value) {
        ZcGeIntArray a;
        for (int i = 0; i < count(list); ++i) a.append(value);
        ZcGeDwgIO::outFields(&f, a);
    };
    // The aperture colours change form with the version as the roof colour does: a count with
    // colour objects in version 4, a plain integer array of packed colours before.
    auto colors = [&](int list, int index) {
        if (version == 4) {
            f.writeInt32(count(list));
            for (int i = 0; i < count(list); ++i) indexColor(index).dwgOut(&f);
        } else {
            ZcGeIntArray a;
            for (int i = 0; i < count(list); ++i)
                a.append(static_cast<int>(indexColor(index).color()));
            ZcGeDwgIO::outFields(&f, a);
        }
    };
    // From here the order of the calls is the layout itself: thirteen lists, 0 to 12, with the
    // parameters first and the side points last.
    doubles(0, 0.0);
    colors(1, 1);
    doubles(2, 1.1);  // width
    doubles(3, 2.2);  // risk height
    doubles(4, 0.6);  // risk length
    colors(5, 3);
    doubles(6, 1.8);  // porch width
    doubles(7, 0.2);  // porch height
    doubles(8, 1.4);  // porch length
    ints(9, 1);
    ints(10, 1);
    ints(11, 2);  // just
    ZcGePoint3dArray sides;
    // The wall is one segment 20 long, so parameter 0.25 gives x = 5. At y = -1 the point lies
    // right of a wall going along +X, which must read as side 0.
    for (int i = 0; i < count(12); ++i) sides.append(ZcGePoint3d(params[i] * 20, -1, 0));
    ZcGeDwgIO::outFields(&f, sides);
}

TEST_F(Building, OldLayoutsConvertColoursAndBuildingWideWidths) {
    // The two widths expected on each aperture: 0 for version 1, which files none, and the
    // building-wide figures for the others.
    struct Case {
        int version;
        double riskWidth, porchLineWidth;
    } cases[] = {{1, 0.0, 0.0}, {2, 0.07, 0.09}, {3, 0.07, 0.09}, {4, 0.07, 0.09}};
    for (const Case& c : cases) {
        TqDbBuilding b;
        // Neither of these two is in the old layout. They are set to something other than the
        // default so that a reader which resets the building would be noticed.
        b.setHouseColor(indexColor(6));
        b.setShowOtmostka(true);
        // A wall as the record's, on another outline, its axis asked for
        // and kept: only the outline read can tell it is no longer so.
        ZcDbPolyline before;
        fill(before, {{3, 3}, {3, 9}, {9, 9}}, true);
        b.setPolyline(before);
        b.setJustLine(TqDbBuilding::kJustLineAxis);
        b.setHouseWidth(0.4);
        double param = 0.0;
        // Asking before the reading matters: it makes the building work out the axis of the old
        // outline, whose three closed sides end at parameter 3.
        ASSERT_EQ(b.getEndParam(param), Zcad::eOk);
        EXPECT_NEAR(param, 3.0, kEps);
        ZcDbDwgFiler f;
        writeOldRecord(b, f, c.version, {0.25, 0.75});
        f.rewind();
        ASSERT_EQ(b.dwgInFields(&f), Zcad::eOk) << c.version;
        // The wall axis is the outline read, from (0,0) to (20,0).
        ASSERT_EQ(b.getEndParam(param), Zcad::eOk);
        // One straight segment, so the end parameter is 1. An answer of 3 would come from the axis
        // of the former outline.
        EXPECT_NEAR(param, 1.0, kEps);
        ZcGePoint3d end;
        ASSERT_EQ(b.getPointAtParam(param, end), Zcad::eOk);
        EXPECT_NEAR(end.x, 20.0, kEps);
        EXPECT_NEAR(end.y, 0.0, kEps);
        EXPECT_EQ(b.houseElevation(), 2.0);
        EXPECT_EQ(b.houseWidth(), 0.4);
        EXPECT_EQ(b.floorNum(), 4);
        EXPECT_EQ(b.floorHeight(), 2.7);
        EXPECT_FALSE(b.isDrawRoof());
        EXPECT_EQ(b.roofColor().colorIndex(), 5);
        // What the old layout does not carry stays.
        EXPECT_EQ(b.houseColor().colorIndex(), 6);
        EXPECT_TRUE(b.isShowOtmostka());
        ASSERT_EQ(b.apertureCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const Aperture& a = *b.aperture(i);
            EXPECT_EQ(a.riskWidth, c.riskWidth) << c.version;
            EXPECT_EQ(a.porchLineWidth, c.porchLineWidth);
            // The integer lists written hold 1, 1 and 2, so this 0 was not taken from one of them.
            EXPECT_EQ(a.line, 0);
            EXPECT_EQ(a.just, 2);
            EXPECT_EQ(a.width, 1.1);
            EXPECT_EQ(a.riskColor.colorIndex(), 1);
            EXPECT_EQ(a.porchColor.colorIndex(), 3);
            // The point is the axis point at the parameter; the side point
            // lies right of the wall.
            EXPECT_NEAR(a.point.x, i == 0 ? 5.0 : 15.0, kEps);
            EXPECT_NEAR(a.point.y, 0.0, kEps);
            EXPECT_EQ(a.side, 0);
        }
    }
    // Any list that disagrees with the first one spoils the record. The building here has width
    // 0.5 and the record 0.4, so a reading that stored fields before checking the lists would be
    // caught.
    for (int list = 1; list <= 12; ++list) {
        auto b = make({{0, 0}, {5, 0}}, false);
        ZcDbDwgFiler f;
        writeOldRecord(*b, f, 4, {0.25, 0.75}, list);
        f.rewind();
        EXPECT_NE(b->dwgInFields(&f), Zcad::eOk) << list;
        EXPECT_EQ(b->apertureCount(), 0);
        EXPECT_EQ(b->houseWidth(), 0.5);
    }
}

TEST_F(Building, DxfCarriesMarkerAndVersionAndReportsAWrongGroup) {
    TqDbBuilding b;
    ZcDbDxfFiler out;
    ASSERT_EQ(b.dxfOutFields(&out), Zcad::eOk);
    // The building's own part is the last two items, the class marker and the version number, so
    // both are looked up from the end whatever the entity wrote before them.
    const auto& items = out.items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2].code, 100);
    EXPECT_EQ(items[items.size() - 2].text, L"TqDbBuilding");
    EXPECT_EQ(items.back().code, 70);
    EXPECT_EQ(items.back().integer, 7);
    ZcDbDxfFiler in;
    in.setItems(items);
    TqDbBuilding back;
    EXPECT_EQ(back.dxfInFields(&in), Zcad::eOk);

    // Everything but the version item is kept and a group 71 put in its place, so the reader gets
    // past the marker and fails exactly where it expects 70.
    std::vector<ZcDbDxfFiler::Item> wrong(items.begin(), items.end() - 1);
    ZcDbDxfFiler::Item other;
    other.code = 71;
    wrong.push_back(other);
    ZcDbDxfFiler bad;
    bad.setItems(wrong);
    EXPECT_EQ(back.dxfInFields(&bad), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(bad.errorMessage(), L"\nError: expected object version group code 70");

    std::vector<ZcDbDxfFiler::Item> newer = items;
    // One above the version written now. The group code is right and the number is not, so the
    // answer is the proxy request and not the group error.
    newer.back().integer = 8;
    ZcDbDxfFiler future;
    future.setItems(newer);
    EXPECT_EQ(back.dxfInFields(&future), Zcad::eMakeMeProxy);
}

// ---- geometry -----------------------------------------------------------------

ZcGePoint2d vertex(const ZcDbPolyline& pl, unsigned i) {
    ZcGePoint2d p;
    pl.getPointAt(i, p);
    return p;
}

TEST_F(Building, TheWallAxisLiesOnTheOutlineOrHalfAWallAside) {
    // An open wall along +X; the host's positive offset lies right of travel.
    struct Case {
        // Value 1 puts the axis on the outline, 2 half a wall to the right and 0 half a wall to
        // the left, so a width of 0.8 gives y = -0.4 or 0.4. A width of 0 needs no offset, and the
        // unlisted value 7 acts like 2.
        int just;
        double width, y;
    } cases[] = {{1, 0.8, 0.0},  {2, 0.0, 0.0}, {0, 0.0, 0.0},
                 {2, 0.8, -0.4}, {0, 0.8, 0.4}, {7, 0.8, -0.4}};
    for (const Case& c : cases) {
        auto b = make({{0, 0}, {10, 0}}, false, c.just, c.width);
        // GetWorkPoly hands out a polyline of its own that the caller has to delete.
        std::unique_ptr<ZcDbPolyline> axis(b->GetWorkPoly());
        ASSERT_EQ(axis->numVerts(), 2u) << c.just << " " << c.width;
        EXPECT_NEAR(vertex(*axis, 0).x, 0.0, kEps);
        EXPECT_NEAR(vertex(*axis, 0).y, c.y, kEps) << c.just << " " << c.width;
        EXPECT_NEAR(vertex(*axis, 1).x, 10.0, kEps);
        EXPECT_NEAR(vertex(*axis, 1).y, c.y, kEps);
    }
}

TEST_F(Building, TheSideTestSaysWhetherAPointLiesLeftOfTheWall) {
    // Four segments, so parameters run from 0 to 4. The bulge makes the third one an arc that dips
    // below its chord.
    auto b = make({{0, 0}, {10, 0}, {10, 10, 1.0}, {20, 10}, {30, 10}}, false);
    struct Case {
        double param, x, y;
        int side;
    } cases[] = {{0.5, 5, 1, 1},
                 {0.5, 5, -1, 0},
                 {1.5, 9, 5, 1},
                 {1.5, 11, 5, 0},
                 // a half circle from (10,10) to (20,10) through (15,5):
                 // its centre (15,10) lies left of travel.
                 {2.5, 15, 7, 1},
                 {2.5, 15, 2, 0},
                 {0.5, 5, 0, 1},
                 // the very end of the open wall belongs to its last segment
                 {4.0, 30, 11, 1},
                 {4.0, 30, 9, 0}};
    // The parameter picks the segment and the side is judged against that one. On the arc (15,7)
    // is 3 from the centre, inside the radius of 5 and so left; (15,2) is 8 away and so right. A
    // point on the wall itself counts as left.
    for (const Case& c : cases)
        EXPECT_EQ(b->checkPointPosition(c.param, ZcGePoint3d(c.x, c.y, 0)), c.side)
            << c.param << " (" << c.x << "," << c.y << ")";
}

TEST_F(Building, AnApertureOffTheWallLandsOnTheClosestAxisPointWithTheSideOfItsSidePoint) {
    auto b = make({{0, 0}, {10, 0}, {10, 10}}, false, 2, 0.6);
    // The axis runs 0.3 right of the outline: y = -0.3, then x = 10.3.
    ASSERT_EQ(add(*b, ZcGePoint3d(4, 2, 0), ZcGePoint3d(4, -5, 0), 1.0), 1);
    // Lands on x = 10.3, the second side of the axis. The side comes from the side point, here
    // left of the way up, and not from the insertion point, which was right of it.
    ASSERT_EQ(add(*b, ZcGePoint3d(13, 6, 0), ZcGePoint3d(0, 6, 0), 1.0), 1);
    const Aperture& a = *b->aperture(0);
    EXPECT_NEAR(a.point.x, 4.0, kEps);
    EXPECT_NEAR(a.point.y, -0.3, kEps);
    EXPECT_EQ(a.side, 0);
    const Aperture& c = *b->aperture(1);
    EXPECT_NEAR(c.point.x, 10.3, kEps);
    EXPECT_NEAR(c.point.y, 6.0, kEps);
    EXPECT_EQ(c.side, 1);
    // Parameters count along the axis and not along the outline. The second side of the axis goes
    // from y = -0.3 to 10, so it is 10.3 long, and y = 6 lies 6.3 along it: 1 + 6.3 / 10.3, about
    // 1.61.
    EXPECT_NEAR(c.param, 1.0 + 6.3 / 10.3, 1e-6);
    EXPECT_EQ(b->apertureInsertPoint(1), c.point);
}

TEST_F(Building, ApertureExtentsFollowTheJustificationAndAWidePorch) {
    auto b = make({{0, 0}, {20, 0}}, false);
    // Expected extents as distances along the wall. With the wide porch the total is 3 + 0.1 =
    // 3.1, centred on the opening whatever the justification: an opening from 10 to 12 has its
    // middle at 11 and gives 9.45 to 12.55.
    struct Case {
        int just, porchShow;
        double porchWidth, from, to;
    } cases[] = {
        {1, 0, 0.0, 9.0, 11.0},
        {0, 0, 0.0, 10.0, 12.0},
        {2, 0, 0.0, 8.0, 10.0},
        // A porch narrower than the opening changes nothing.
        {1, 1, 1.0, 9.0, 11.0},
        // A wide porch sets the extent with half its line width on each side.
        {1, 1, 3.0, 8.45, 11.55},
        {0, 1, 3.0, 9.45, 12.55},
        {2, 1, 3.0, 7.45, 10.55},
        // A porch that is not shown is no porch.
        {1, 0, 3.0, 9.0, 11.0},
    };
    for (const Case& c : cases) {
        // The aperture is not added to the building; the extent is worked out from the wall and
        // the fields set here, with 0.5 being x = 10.
        Aperture a;
        a.param = 0.5;
        a.width = 2.0;
        a.just = c.just;
        a.porchShow = c.porchShow;
        a.porchWidth = c.porchWidth;
        a.porchLineWidth = 0.1;
        double start = -1, end = -1;
        ASSERT_EQ(b->GetApertureParam(a, start, end), 1);
        // The wall is a single segment 20 long, so a parameter times 20 is the distance from its
        // start.
        EXPECT_NEAR(start * 20, c.from, 1e-9) << c.just << " " << c.porchWidth;
        EXPECT_NEAR(end * 20, c.to, 1e-9) << c.just << " " << c.porchWidth;
    }
    // Past the end of an open wall the extent cannot be found.
    Aperture late;
    // 19.8 along a wall of 20, which leaves 0.2 for an opening 2 wide.
    late.param = 0.99;
    late.width = 2.0;
    double s = 0, e = 0;
    EXPECT_EQ(b->GetApertureParam(late, s, e), 0);
}

TEST_F(Building, AperturesMayNotTouchOrCrossATurningVertex) {
    // An L-shaped open wall with a straight middle vertex at (10,0).
    auto b = make({{0, 0}, {10, 0}, {20, 0}, {20, 10}}, false);
    // Lies left of the sides used here, those along +X and the one going up, so one side point
    // serves them all.
    const ZcGePoint3d left(0, 5, 0);
    // Centred, it takes up [3,5]; the cases that follow are measured against this extent.
    EXPECT_EQ(add(*b, ZcGePoint3d(4, 0, 0), left, 2.0), 1);
    // Touching end to end: [5,7] against [3,5].
    EXPECT_EQ(add(*b, ZcGePoint3d(6, 0, 0), left, 2.0), 0);
    // Overlapping either end.
    EXPECT_EQ(add(*b, ZcGePoint3d(2.5, 0, 0), left, 2.0), 0);
    // This one takes [4.5,6.5] and the one before it [1.5,3.5]; both share 0.5 with [3,5].
    EXPECT_EQ(add(*b, ZcGePoint3d(5.5, 0, 0), left, 2.0), 0);
    // Centred on the straight vertex: accepted.
    EXPECT_EQ(add(*b, ZcGePoint3d(10, 0, 0), left, 2.0), 1);
    // Centred on the turning vertex, or running over it: refused.
    EXPECT_EQ(add(*b, ZcGePoint3d(20, 0, 0), left, 2.0), 0);
    // Runs from 18.5 along the bottom to 0.5 beyond the corner, although its centre is not on the
    // vertex.
    EXPECT_EQ(add(*b, ZcGePoint3d(19.5, 0, 0), left, 2.0), 0);
    // Covers y from 0.5 to 2.5 on the upright side, so it stays 0.5 clear of the corner.
    EXPECT_EQ(add(*b, ZcGePoint3d(20, 1.5, 0), left, 2.0), 1);
    EXPECT_EQ(b->apertureCount(), 3);
}

TEST_F(Building, TheWallAxisFollowsEveryChangeOfTheOutlineAndTheWall) {
    // The axis is asked before and after each change: every answer is that
    // of the building as it is now.
    auto b = make({{0, 0}, {10, 0}}, false);
    // Both helpers hold the building by reference, so they ask it anew at each call and see the
    // changes made in between.
    auto start = [&b] {
        ZcGePoint3d p;
        EXPECT_EQ(b->getPointAtParam(0.0, p), Zcad::eOk);
        return p;
    };
    auto end = [&b] {
        double param = 0.0;
        EXPECT_EQ(b->getEndParam(param), Zcad::eOk);
        return param;
    };
    EXPECT_NEAR(start().x, 0.0, kEps);
    ASSERT_EQ(b->setPointAt(0, ZcGePoint2d(1, 0)), Zcad::eOk);
    EXPECT_NEAR(start().x, 1.0, kEps);
    // The end parameter of the axis equals its number of segments, so a third vertex takes it from
    // 1 to 2.
    ASSERT_EQ(b->addVertexAt(2, ZcGePoint2d(10, 10)), Zcad::eOk);
    EXPECT_NEAR(end(), 2.0, kEps);
    ASSERT_EQ(b->removeVertexAt(2), Zcad::eOk);
    EXPECT_NEAR(end(), 1.0, kEps);
    ZcGeMatrix3d shift;
    shift.setToTranslation(ZcGeVector3d(0, 5, 0));
    ASSERT_EQ(b->transformBy(shift), Zcad::eOk);
    EXPECT_NEAR(start().y, 5.0, kEps);
    // Half the wall to one side, then the other, then a thicker wall.
    b->setHouseWidth(2.0);
    b->setJustLine(TqDbBuilding::kJustLineNegative);
    // Which way the axis moves is left open here; what counts is that it moves by half the width,
    // 1.0. The other justification must then give the mirror image about y = 5, which is 10 -
    // negative.
    const double negative = start().y;
    EXPECT_NEAR(std::fabs(negative - 5.0), 1.0, kEps);
    b->setJustLine(TqDbBuilding::kJustLinePositive);
    EXPECT_NEAR(start().y, 10.0 - negative, kEps);
    // The justification stays as it is and the width alone changes, so this shows that the width
    // by itself moves the axis, now to 2.0 from the outline.
    b->setHouseWidth(4.0);
    EXPECT_NEAR(std::fabs(start().y - 5.0), 2.0, kEps);
    b->setJustLine(TqDbBuilding::kJustLineAxis);
    ZcDbPolyline other;
    fill(other, {{3, 3}, {3, 9}, {9, 9}}, true);
    // Three closed sides replace one open side, so the end parameter becomes 3. Opening the
    // outline afterwards drops the closing side and gives 2.
    b->setPolyline(other);
    EXPECT_NEAR(start().x, 3.0, kEps);
    EXPECT_NEAR(end(), 3.0, kEps);
    b->setClosed(false);
    EXPECT_NEAR(end(), 2.0, kEps);
    // The polyline handed out must reflect the latest state as well, not merely the parameter
    // queries.
    std::unique_ptr<ZcDbPolyline> copy(b->GetWorkPoly());
    EXPECT_EQ(copy->numVerts(), 3u);
    EXPECT_FALSE(copy->isClosed());
}

TEST_F(Building, AWallTurningRightRefusesAnApertureOverItsCornerAsOneTurningLeft) {
    // The same corner turned either way: an aperture centred on it, or
    // dragged onto it, does not fit; beside it, it does.
    struct Case {
        const char* turn;
        double y;
    } cases[] = {{"left", 10.0}, {"right", -10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        auto b = make({{0, 0}, {10, 0}, {10, c.y}}, false);
        // On the inner side of the corner for either turn: (5,1) when the wall goes up and (5,-1)
        // when it goes down.
        const ZcGePoint3d side(5, c.y / 10.0, 0);
        EXPECT_EQ(add(*b, ZcGePoint3d(10, 0, 0), side, 1.0), 0);
        // From 9.3 to 10.3, so it runs over the corner by 0.3 with its centre still on the first
        // side.
        EXPECT_EQ(add(*b, ZcGePoint3d(9.8, 0, 0), side, 1.0), 0);
        EXPECT_EQ(b->apertureCount(), 0);
        ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), side, 1.0), 1);
        // Drags the centre from 5 exactly onto the corner. The refusal has to leave both point and
        // parameter as they were, since they describe the same place.
        b->MoveAperture(0, ZcGeVector3d(5, 0, 0));
        EXPECT_NEAR(b->aperture(0)->point.x, 5.0, kEps);
        EXPECT_NEAR(b->aperture(0)->param, 0.5, kEps);
    }
}

TEST_F(Building, OnAClosedBuildingAnApertureMayRunOverAStraightStartVertex) {
    // A rectangle whose start vertex sits in the middle of its bottom side.
    auto b = make({{5, 0}, {10, 0}, {10, 6}, {0, 6}, {0, 0}}, true);
    // Centred on the start vertex, it reaches from x = 4 on the closing side to x = 6 on the
    // first.
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    double start = 0, end = 0;
    ASSERT_EQ(b->GetApertureParam(*b->aperture(0), start, end), 1);
    // The start is greater than the end because the extent passes parameter 5, which on this
    // closed wall is 0 again. Code that compares extents must expect this order.
    EXPECT_GT(start, end);
    EXPECT_NEAR(start, 4.8, kEps);  // 1 before the end of the 5-long closing side
    // x = 6 is 1 along the first side, which is 5 long: 1 / 5.
    EXPECT_NEAR(end, 0.2, kEps);
    // An aperture over the start of that extent clashes with it, one beyond does not.
    EXPECT_EQ(add(*b, ZcGePoint3d(3.5, 0, 0), ZcGePoint3d(3.5, 1, 0), 1.0), 0);
    // Takes [6,7] and touches the first opening at 6; the one before takes [3,4] and touches it at
    // 4. Touching already counts as a clash, on both sides of the wrap.
    EXPECT_EQ(add(*b, ZcGePoint3d(6.5, 0, 0), ZcGePoint3d(6.5, 1, 0), 1.0), 0);
    EXPECT_EQ(add(*b, ZcGePoint3d(8, 0, 0), ZcGePoint3d(8, 1, 0), 1.0), 1);
    // A corner of the rectangle turns.
    EXPECT_EQ(add(*b, ZcGePoint3d(10, 6, 0), ZcGePoint3d(9, 5, 0), 1.0), 0);
}

TEST_F(Building, RemovingAtAPointTakesOnlyTheAperturesAroundIt) {
    auto b = make({{0, 0}, {20, 0}}, false);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(15, 0, 0), ZcGePoint3d(15, 1, 0), 2.0), 1);
    // At 10 there is no opening, as they take up [4,6] and [14,16]. The answer is 1 all the same,
    // so it does not say whether something was removed; the count does.
    EXPECT_EQ(b->RemoveAperture(ZcGePoint3d(10, 0, 0)), 1);
    EXPECT_EQ(b->apertureCount(), 2);
    // Off the centre but within [14,16], so the whole extent is tested and not just the insertion
    // point.
    EXPECT_EQ(b->RemoveAperture(ZcGePoint3d(15.5, 0, 0)), 1);
    ASSERT_EQ(b->apertureCount(), 1);
    EXPECT_NEAR(b->aperture(0)->point.x, 5.0, kEps);
}

TEST_F(Building, MovingAnApertureFollowsTheWallFlipsItsSideAndRefusesAClash) {
    auto b = make({{0, 0}, {20, 0}}, false);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(15, 0, 0), ZcGePoint3d(15, 1, 0), 2.0), 1);
    ASSERT_EQ(b->aperture(0)->side, 1);
    // The moved point (7,0.5) is brought back onto the wall at x = 7, which is 7 / 20 = 0.35. It
    // was on the left of the wall, so the side stays 1.
    b->MoveAperture(0, ZcGeVector3d(2, 0.5, 0));
    EXPECT_NEAR(b->aperture(0)->point.x, 7.0, kEps);
    EXPECT_NEAR(b->aperture(0)->param, 0.35, kEps);
    EXPECT_EQ(b->aperture(0)->side, 1);
    // The move starts from the stored point on the axis, so -0.5 puts it right of the wall. The
    // place along the wall does not change, but the side flips.
    b->MoveAperture(0, ZcGeVector3d(0, -0.5, 0));
    EXPECT_EQ(b->aperture(0)->side, 0);
    // Onto the other aperture: nothing moves.
    b->MoveAperture(0, ZcGeVector3d(7, 0, 0));
    // The target 14 would take up [13,15] and cut into [14,16], so the opening stays at 7.
    EXPECT_NEAR(b->aperture(0)->point.x, 7.0, kEps);
    EXPECT_NEAR(b->aperture(0)->param, 0.35, kEps);
    // There is no aperture 7; the call must do nothing rather than touch one of the two.
    b->MoveAperture(7, ZcGeVector3d(1, 0, 0));
    EXPECT_NEAR(b->aperture(1)->point.x, 15.0, kEps);
    // The openings now take up [6,8] and [14,16], clear of each other.
    EXPECT_EQ(b->TestAppertureAfterMove(), 1);
}

TEST_F(Building, TheGapOfAnApertureIsARectangleOnAStraightWallAndABandOnAnArc) {
    auto b = make({{0, 0}, {10, 0, 1.0}, {20, 0}, {30, 0}}, false, 1, 0.5);
    b->setHouseElevation(1.5);
    // Filled in by hand and not added, so the gap is worked out from exactly these fields without
    // the checks for a free place.
    Aperture a;
    a.point = ZcGePoint3d(4, 0, 0);
    a.param = 0.4;
    a.width = 2.0;
    a.just = TqDbBuilding::kApertureStart;
    ZcGePoint3dArray local;
    // The opening starts at x = 4 and is 2 wide; the wall is 0.5 thick, so the corners lie 0.25 to
    // either side, in order around the rectangle and at the house elevation.
    b->calcShellPoints(a, local);
    ASSERT_EQ(local.length(), 4);
    EXPECT_EQ(local[0], ZcGePoint3d(4, -0.25, 1.5));
    EXPECT_EQ(local[1], ZcGePoint3d(4, 0.25, 1.5));
    EXPECT_EQ(local[2], ZcGePoint3d(6, 0.25, 1.5));
    EXPECT_EQ(local[3], ZcGePoint3d(6, -0.25, 1.5));
    // No justification has this value, so there is no way to place the opening, and the answer is
    // an empty array instead of a guess.
    a.just = 5;
    ZcGePoint3dArray none;
    b->calcShellPoints(a, none);
    EXPECT_TRUE(none.isEmpty());

    // Segment 1 is a half circle about (15,0) of radius 5.
    ZcGePoint3d top;
    // The axis is the outline in this building, so the middle of its arc can stand in for the
    // aperture's point on the axis.
    ASSERT_EQ(b->polyline().getPointAtParam(1.5, top), Zcad::eOk);
    a.point = top;
    a.param = 1.5;
    a.just = TqDbBuilding::kApertureCenter;
    ZcGePoint3dArray band;
    double bulge = 0.0;
    b->calcShellPoints(a, band, bulge);
    // The band is closed by repeating its first point as the fifth, unlike the four corners on a
    // straight wall. The bulge for its curved edges comes back separately.
    ASSERT_EQ(band.length(), 5);
    EXPECT_EQ(band[0], band[4]);
    // The gap spans 2 along an arc of radius 5: a quarter of its angle 0.4/4.
    EXPECT_NEAR(std::fabs(bulge), std::tan(0.4 / 4.0), 1e-9);
    const ZcGePoint3d centre(15, 0, 0);
    // On the arc the band is wider than the wall: 5.3 and 4.7 are 0.3 from the radius of 5, the
    // half wall of 0.25 and 0.05 more.
    const double radii[] = {5.3, 5.3, 4.7, 4.7};
    double outer = band[0].distanceTo(centre), inner = band[2].distanceTo(centre);
    // The order may begin with either edge of the wall, so the two distances are sorted before
    // comparing.
    if (outer < inner) std::swap(outer, inner);
    EXPECT_NEAR(outer, radii[0], 1e-9);
    EXPECT_NEAR(inner, radii[2], 1e-9);
    EXPECT_NEAR(band[0].distanceTo(centre), band[1].distanceTo(centre), 1e-9);
    EXPECT_NEAR(band[2].distanceTo(centre), band[3].distanceTo(centre), 1e-9);
    // The ends of the band lie on the rays through the ends of the opening.
    EXPECT_NEAR(band[0].distanceTo(band[3]), 0.6, 1e-9);
    EXPECT_NEAR(band[1].distanceTo(band[2]), 0.6, 1e-9);
}

TEST_F(Building, TheOffsetHouseOutlineJoinsItsCornersAtTheOffsetSegments) {
    ZcDbPolyline open;
    fill(open, {{0, 0}, {10, 0}, {10, 10}}, false);
    ZcDbVoidPtrArray result;
    // The array holds plain pointers to new polylines that the caller has to delete, so the result
    // goes into an owner at once.
    ASSERT_EQ(TqDbBuilding::GetOffsetHousePolyline(open, 1.0, result), 1);
    ASSERT_EQ(result.length(), 1);
    std::unique_ptr<ZcDbPolyline> made(static_cast<ZcDbPolyline*>(result[0]));
    ASSERT_EQ(made->numVerts(), 3u);
    EXPECT_FALSE(made->isClosed());
    // Right of travel: the first side moves down, the second to the right.
    const ZcGePoint2d expected[] = {{0, -1}, {11, -1}, {11, 10}};
    // The corner is where the two moved sides meet: y = -1 and x = 11 give (11,-1). The free ends
    // of an open outline just move squarely off their side.
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NEAR(vertex(*made, i).x, expected[i].x, kEps) << i;
        EXPECT_NEAR(vertex(*made, i).y, expected[i].y, kEps) << i;
    }

    ZcDbPolyline square;
    // Going clockwise, the right of travel is the inside, so an offset of 2 brings the 10 by 10
    // square in to the corners from 2 to 8.
    fill(square, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true);  // clockwise
    ASSERT_EQ(TqDbBuilding::GetOffsetHousePolyline(square, 2.0, result), 1);
    // The same array is used again, so the call has to clear it first. If it appended, the first
    // entry would still be the polyline already owned above, and it would be deleted twice.
    std::unique_ptr<ZcDbPolyline> grown(static_cast<ZcDbPolyline*>(result[0]));
    ASSERT_EQ(grown->numVerts(), 4u);
    EXPECT_TRUE(grown->isClosed());
    const ZcGePoint2d corners[] = {{2, 2}, {2, 8}, {8, 8}, {8, 2}};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_NEAR(vertex(*grown, i).x, corners[i].x, kEps) << i;
        EXPECT_NEAR(vertex(*grown, i).y, corners[i].y, kEps) << i;
    }

    ZcDbPolyline single;
    // One vertex has no side to offset. The answer is 0, and the array must come back empty and
    // not with the pointer from the call before.
    fill(single, {{0, 0}}, false);
    EXPECT_EQ(TqDbBuilding::GetOffsetHousePolyline(single, 1.0, result), 0);
    EXPECT_TRUE(result.isEmpty());
}

}  // namespace
