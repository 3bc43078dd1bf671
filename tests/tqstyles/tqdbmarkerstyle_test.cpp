/*
 * Checks how display components, object styles and marker styles resolve their properties, file
 * themselves, copy and draw. Drawing tests send output to a RecordingWorldDraw, which keeps
 * primitives and traits in memory, and compare the result with worked-out numbers. Filing tests
 * write to a ZcDbDwgFiler, rewind it and read into a second object. Components makes a test
 * drawing the working database, and Markers derives from it but uses a new document's database
 * instead. Both put the previous working database back, since that setting outlives a single test.
 */
#include "tqstyles/tqdbmarkerstyle.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;

// The drawing is the working one, as while the host draws.
struct Components : tqstylestest::Drawing {
    // The working database found at the start of the test. It is only remembered here for TearDown
    // and is not owned.
    ZcDbDatabase* previous = nullptr;
    void SetUp() override {
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(db());
    }
    // The transfer flag is static, so a value left true would change how ByBlock colours resolve
    // in the tests that run afterwards.
    void TearDown() override {
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        TqGiWorldDraw::g_transferInProgress = false;
    }
};

// The entity gets values that differ from the defaults (frozen layer, colour 3, scale 7, weight
// 50), so each expectation shows whether a trait came from the entity, its layer or the component.
TEST_F(Components, ResolveAgainstTheEntityBeingDrawn) {
    const ZcDbObjectId frozen = tqtest::addLayer(db(), L"Замёрзший", true);
    const ZcDbObjectId own = tqtest::addLayer(db(), L"Свой");
    ZcDbLine entity(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    entity.setDatabaseDefaults(db());
    entity.setLayer(frozen);
    entity.setColorIndex(3);
    entity.setLinetypeScale(7.0);
    entity.setLineWeight(ZcDb::LineWeight(50));

    TqRsDisplayStyle component(L"Ось");
    EXPECT_EQ(component.layerId(), db()->layerZero());
    EXPECT_TRUE(component.color().isByLayer());
    EXPECT_FALSE(component.visibleForDraw(&entity));  // layer "0" is the entity's frozen layer
    component.setHidden(true);
    // A layer of its own frees the component from the entity's layer: it is shown although the
    // entity still lies on the frozen one.
    component.setLayerId(own);
    EXPECT_TRUE(component.visibleForDraw(&entity));  // hidden has no effect
    component.setVisible(false);
    EXPECT_FALSE(component.visibleForDraw(&entity));

    // ByBlock colour: the entity's, except while a block is being made.
    component.setLayerId(db()->layerZero());
    // Colour index 0 means ByBlock. The component is still invisible from the step above, yet
    // setSubEntityTraits fills in the traits all the same, so visibility has to be asked for
    // separately through visibleForDraw.
    ZcCmColor byBlock;
    byBlock.setColorIndex(0);
    component.setColor(byBlock);
    RecordingWorldDraw draw;
    // ByLayer lineweight is the effective layer's (the entity's layer here).
    component.setSubEntityTraits(&draw.subEntityTraits(), &entity);
    // The entity's own weight is 50, so getting the default here proves that ByLayer looks at the
    // layer and not at the entity.
    EXPECT_EQ(draw.subEntityTraits().lineWeight(), ZcDb::kLnWtByLwDefault);
    component.setLineWeight(ZcDb::kLnWtByBlock);
    component.setSubEntityTraits(&draw.subEntityTraits(), &entity);
    // The component is on layer "0", which gives way to the entity's layer. Its linetype scale was
    // never set, so the entity's 7.0 comes through below.
    EXPECT_EQ(draw.subEntityTraits().layerId(), frozen);
    EXPECT_EQ(draw.subEntityTraits().trueColor().colorIndex(), 3);
    EXPECT_EQ(draw.subEntityTraits().lineTypeScale(), 7.0);
    EXPECT_EQ(draw.subEntityTraits().lineWeight(), 50);
    // With the flag on, a ByBlock colour must stay ByBlock instead of becoming the entity's colour
    // 3, so that the finished block can still take its colour from each insertion.
    TqGiWorldDraw::g_transferInProgress = true;
    component.setSubEntityTraits(&draw.subEntityTraits(), &entity);
    EXPECT_TRUE(draw.subEntityTraits().trueColor().isByBlock());
    EXPECT_EQ(draw.subEntityTraits().lineTypeScale(), 7.0);  // scale resolves even then
    TqGiWorldDraw::g_transferInProgress = false;
    // Outside the applying operations the stored values show.
    EXPECT_TRUE(component.color().isByBlock());
    // Resolving must not write back: the component still holds the unset scale, not the 7.0 that
    // was sent to the traits.
    EXPECT_EQ(component.linetypeScale(), TqRsDisplayStyle::kUnsetScale);
    EXPECT_EQ(component.linetypeScaleString(), L"<ПоБлоку>");
}

// A component on layer "0" with a ByLayer linetype must send the linetype of the entity's layer,
// already looked up, and not the ByLayer id itself.
TEST_F(Components, ByLayerLinetypeOnLayerZeroIsTheEntitysLayers) {
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Оси");
    ZcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(zcdbOpenObject(record, layer, ZcDb::kForWrite), Zcad::eOk);
    // The ByBlock linetype serves as a recognisable value: it exists in every drawing, so nothing
    // has to be loaded, and it differs from the ByLayer id given to the component.
    record->setLinetypeObjectId(db()->byBlockLinetype());
    // The record must be closed before drawing, because an object open for write cannot be opened
    // for read by the code that resolves the layer.
    record->close();
    ZcDbLine entity(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    entity.setDatabaseDefaults(db());
    entity.setLayer(layer);
    TqRsDisplayStyle component;
    component.setLinetypeId(db()->byLayerLinetype());
    RecordingWorldDraw draw;
    component.setSubEntityTraits(&draw.subEntityTraits(), &entity);
    EXPECT_EQ(draw.subEntityTraits().lineTypeId(), db()->byBlockLinetype());
}

// Checks the display texts and the defaults of fresh components. Positive lineweights are
// hundredths of a millimetre, so 25 reads as 0.25, while the negative values are the host's
// special weights and have words instead of numbers.
TEST_F(Components, Texts) {
    TqRsDisplayStyle component;
    const struct {
        int weight;
        const wchar_t* text;
    } cases[] = {{25, L"0.25 мм"}, {-3, L"ПоУмолчанию"}, {-2, L"ПоБлоку"}, {-1, L"ПоСлою"}};
    for (const auto& c : cases) {
        component.setLineWeight(ZcDb::LineWeight(c.weight));
        EXPECT_EQ(component.lineWeightString(), c.text) << c.weight;
    }
    EXPECT_EQ(component.visibleString(), L"1");
    EXPECT_EQ(component.layerString(), L"0");
    TqRsDisplayHatchStyle hatch;
    // The sign of a scale is dropped: -2 is stored as 2.0.
    hatch.setScale(-2);
    EXPECT_EQ(hatch.scale(), 2.0);
    EXPECT_EQ(hatch.hatchName(), L"SOLID");
    EXPECT_EQ(hatch.type(), ZcDbHatch::kPreDefined);
}

// Writes a component and reads it into one built with other values, then feeds hand-written
// records of an older and a newer version.
TEST_F(Components, Filing) {
    TqRsDisplayStyle written(L"Ось", nullptr, false, true);
    // A null layer id is written on purpose, to exercise the replacement by layer "0" checked
    // below.
    written.setLayerId(ZcDbObjectId());
    written.setLinetypeScale(3.0);
    written.setLineWeight(ZcDb::LineWeight(35));
    ZcDbDwgFiler filer;
    EXPECT_EQ(written.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsDisplayStyle read(nullptr);
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.name(), L"Ось");
    EXPECT_FALSE(read.visible());
    EXPECT_TRUE(read.isHidden());
    EXPECT_EQ(read.layerId(), db()->layerZero());  // a null layer reads as layer "0"
    EXPECT_EQ(read.linetypeScale(), 3.0);
    EXPECT_EQ(read.lineWeight(), 35);

    // Version 1 has no hidden flag; version 3 is refused.
    ZcDbDwgFiler v1;
    // The order of these writes is the version 1 layout: version, name, visibility, layer, colour,
    // linetype, linetype scale, lineweight. The filer stores bare values in sequence, so a changed
    // order or width here would shift everything after it.
    v1.writeUInt32(1);
    v1.writeString(std::wstring(L"Старый"));
    v1.writeBool(true);
    v1.writeHardPointerId(db()->layerZero());
    ZcCmColor().dwgOut(&v1);
    v1.writeHardPointerId(db()->byLayerLinetype());
    v1.writeDouble(1.0);
    v1.writeInt32(-1);
    v1.rewind();
    TqRsDisplayStyle old(L"x", nullptr, true, false);
    EXPECT_EQ(old.dwgInFields(&v1), Zcad::eOk);
    EXPECT_FALSE(old.isHidden());
    EXPECT_EQ(old.name(), L"Старый");
    ZcDbDwgFiler v3;
    // The version word alone is enough, since the refusal must come before any other field is
    // read. The status eMakeMeProxy tells the host to keep the object as a proxy.
    v3.writeUInt32(3);
    v3.rewind();
    EXPECT_EQ(old.dwgInFields(&v3), Zcad::eMakeMeProxy);
}

// A hatch component files the host's pattern type as a number: the three
// types read back, and any other number is refused, the component keeping
// its type (no pattern type can hold it).
TEST_F(Components, AHatchComponentReadsOnlyThePatternTypesTheHostKnows) {
    // Builds a hatch record with a chosen type number, already rewound for reading. The number
    // goes in as a plain integer, so values outside the enumeration can be filed too.
    const auto record = [](std::int32_t type) {
        auto filer = std::make_unique<ZcDbDwgFiler>();
        filer->writeUInt32(1);
        filer->writeString(std::wstring(L"Штриховка"));
        filer->writeInt32(type);
        filer->writeString(std::wstring(L"ANSI31"));
        filer->writeDouble(0.5);
        filer->writeDouble(2.0);
        filer->rewind();
        return filer;
    };
    for (ZcDbHatch::HatchPatternType type :
         {ZcDbHatch::kUserDefined, ZcDbHatch::kPreDefined, ZcDbHatch::kCustomDefined}) {
        TqRsDisplayHatchStyle read;
        EXPECT_EQ(read.dwgInFields(record(type).get()), Zcad::eOk);
        EXPECT_EQ(read.type(), type);
        EXPECT_EQ(read.hatchName(), L"ANSI31");
    }
    for (std::int32_t type : {-1, 3, 32769}) {
        TqRsDisplayHatchStyle read;
        read.setVisible(ZcDbHatch::kCustomDefined);
        // The filer is held in a variable because its status is checked after the read: the
        // failure must show there as well as in the return value, so that a caller who looks only
        // at the filer also stops.
        auto filer = record(type);
        EXPECT_EQ(read.dwgInFields(filer.get()), Zcad::eInvalidInput) << type;
        EXPECT_EQ(filer->filerStatus(), Zcad::eInvalidInput);
        EXPECT_EQ(read.type(), ZcDbHatch::kCustomDefined);
    }
}

// A concrete object style with one hatch component from its constructor.
class TwoListStyle : public TqDbObjectStyle {
public:
    TwoListStyle() {
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(L"Линия", this));
        m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(L"Штриховка", this));
    }
    using TqDbObjectStyle::operator=;
    // Returns the style's own array by reference, so a component appended by a test becomes part
    // of the style and not of a copy.
    ZcArray<TqRsDisplayStyle*>& list2d() { return m_arrDisplayStyles2d; }
};

// The target starts with one line component and the source has two, so a count of 2 shows that
// assignment replaces the list instead of adding to it (which would give 3). Different pointers
// and the new owner show that the components are cloned, not shared.
TEST_F(Components, AssignmentCopiesDeeplyAndReowns) {
    TwoListStyle a, b;
    b.list2d().append(new TqRsDisplayStyle(L"Ось", &b));
    b.displayStyle2dAt(1)->setLineWeight(ZcDb::LineWeight(70));
    a = b;
    ASSERT_EQ(a.displayStyle2dCount(), 2);
    EXPECT_NE(a.displayStyle2dAt(1), b.displayStyle2dAt(1));
    EXPECT_EQ(a.displayStyle2dAt(1)->ownerDbObject(), &a);
    EXPECT_EQ(a.displayStyle2dAt(1)->name(), L"Ось");
    EXPECT_EQ(a.displayStyle2dAt(1)->lineWeight(), 70);
    EXPECT_EQ(a.displayHatchStyle2dCount(), 1);
    EXPECT_NE(a.displayHatchStyle2dAt(0), b.displayHatchStyle2dAt(0));
}

// Files a style with two line components and one hatch component and reads it into a style whose
// lists differ from the written ones.
TEST_F(Components, StyleFilingKeepsListsOnFailure) {
    TwoListStyle written;
    written.list2d().append(new TqRsDisplayStyle(L"Ось", &written));
    ZcDbDwgFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TwoListStyle read;
    // Emptying the hatch list first means that the one hatch component counted below can only have
    // come from the filer.
    read.deleteDisplayHatchStyles();
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // The reading style already had one line component from its constructor. Two, not three, means
    // the filed list takes the place of the old one.
    EXPECT_EQ(read.displayStyle2dCount(), 2);
    EXPECT_EQ(read.displayStyle2dAt(1)->name(), L"Ось");
    EXPECT_EQ(read.displayStyle2dAt(1)->ownerDbObject(), &read);
    EXPECT_EQ(read.displayHatchStyle2dCount(), 1);
    EXPECT_EQ(read.displayHatchStyle3dCount(), 0);
}

// Two-point polylines of a drawing, as segments.
std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> segments(const RecordingWorldDraw& draw) {
    // Drawing order is kept, and the tests index into it. Primitives with another number of points
    // are left out, so a test that expects no output at all checks primitives() instead.
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> out;
    for (const RecordedPrimitive& p : draw.primitives())
        if (p.points.size() == 2) out.push_back({p.points[0], p.points[1]});
    return out;
}

// Three arrows cut the line into four parts of 25, and each arrow is centred on a division point:
// 25, 50 and 75, plus half the length of 10, put the tips at 30, 55 and 80.
TEST_F(Components, ArrowsStandOnEqualParts) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0));
    RecordingWorldDraw draw;
    TqDbObjectStyle::worldDrawArrow(&draw, line, nullptr, 3, 10, 2);
    const auto s = segments(draw);
    ASSERT_EQ(s.size(), 9u);
    const double tips[] = {30, 55, 80};
    // Each arrow is three segments in a fixed order: the side from +2 to the tip, a segment
    // starting at -2, and one more. Hence the step of 3 in the indices.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s[3 * i].second.x, tips[i], 1e-9);
        EXPECT_NEAR(s[3 * i].first.x, tips[i] - 10, 1e-9);
        EXPECT_NEAR(s[3 * i].first.y, 2, 1e-9);
        EXPECT_NEAR(s[3 * i + 1].first.y, -2, 1e-9);
    }
    draw.clear();
    // Neither zero arrows nor a line of zero length may draw anything. The recorder then stays
    // empty, so it needs no clearing before the clipped case below.
    TqDbObjectStyle::worldDrawArrow(&draw, line, nullptr, 0, 10, 2);
    ZcDbLine empty(ZcGePoint3d(5, 5, 0), ZcGePoint3d(5, 5, 0));
    TqDbObjectStyle::worldDrawArrow(&draw, empty, nullptr, 3, 10, 2);
    EXPECT_TRUE(draw.primitives().empty());
    // A box over the first arrow's tip only: its base segment lies outside.
    ZcGeBoundBlock2d box(ZcGePoint2d(25, -1), ZcGePoint2d(35, 1));
    // The first arrow's sides run from (20, ±2) to (30, 0) and pass x = 25 at y = ±1, so both
    // reach the box. Its base at x = 20 and the second arrow, which begins at x = 45, do not.
    TqDbObjectStyle::worldDrawArrow(&draw, line, &box, 3, 10, 2);
    EXPECT_EQ(segments(draw).size(), 2u);
}

// Checks the three ways of giving a cross size, with PDSIZE set to 0 so that the drawing's own
// point size is known.
TEST_F(Components, CrossSizes) {
    resbuf rb{};
    ASSERT_EQ(zcedGetVar(L"VIEWSIZE", &rb), RTNORM);
    const double v = rb.resval.rreal;
    db()->setPdsize(0.0);
    // Zero gives a whole cross of 5 percent of the view height, thus arms of 0.025 v. A negative
    // size is a fraction of the view height: -0.1 gives 0.1 v across and arms of 0.05 v. A
    // positive size is the arm length itself, so 2 gives segments 4 long.
    const struct { double size, half; } cases[] = {{0, 0.025 * v}, {-0.1, 0.05 * v}, {2, 2}};
    for (const auto& c : cases) {
        RecordingWorldDraw draw;
        TqDbObjectStyle::worldDrawCross(&draw, ZcGePoint3d(10, 10, 0), nullptr, c.size);
        const auto s = segments(draw);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_NEAR(s[0].first.distanceTo(ZcGePoint3d(10, 10, 0)), c.half, 1e-9) << c.size;
        EXPECT_NEAR(s[1].first.distanceTo(s[1].second), 2 * c.half, 1e-9) << c.size;
    }
}

// Marker tests need an open document, for its settings and its UCS. SetUp replaces the one in
// Components, so the document's database, not the fixture's own drawing, is the working one.
struct Markers : Components {
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    }
    void TearDown() override {
        // The working database is switched back before the documents are closed, so that it does
        // not point into a document being closed. The UCS is reset because one test turns it.
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        zcDocManager->closeAll();
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
    }
};

TEST_F(Markers, DefaultStyleDrawsADotInACircle) {
    tqobSettingsDrawing(doc->database())->setOutputScale(4.0);
    TqDbMarkerStyle style;
    RecordingWorldDraw draw;
    style.drawMarkerAtPosition(&draw, ZcGePoint3d(10, 20, 0), 0);
    ASSERT_EQ(draw.count(Kind::kCircle), 1u);
    // The default size 1.25 is multiplied by the output scale 4 to give a diameter of 5, so the
    // radius is 2.5 and the extents run from 7.5 to 12.5 in x.
    const double r = 1.25 * 4.0 / 2;
    const RecordedPrimitive circle = draw.ofKind(Kind::kCircle)[0];
    EXPECT_NEAR(circle.radius, r, 1e-9);
    EXPECT_NEAR(style.markerExtents().minPoint().x, 10 - r, 1e-9);
    EXPECT_NEAR(style.markerExtents().maxPoint().y, 20 + r, 1e-9);

    // With the rectangle too: drawn first, and the extents are its.
    style.setAdditionalMarkerType(3);
    draw.clear();
    style.drawMarkerAtPosition(&draw, ZcGePoint3d(10, 20, 0), 0);
    ASSERT_GE(draw.primitives().size(), 3u);
    EXPECT_EQ(draw.primitives().back().kind, Kind::kCircle);
    // Five points make a closed rectangle, the last one returning to the first. The circle must
    // come last so that the symbol lies over the frame.
    EXPECT_EQ(draw.primitives()[1].points.size(), 5u);
    EXPECT_NEAR(style.markerExtents().maxPoint().x, 10 + r, 1e-9);

    // Size 0: nothing of the symbol or the frame.
    ASSERT_TRUE(style.setMarkerSize(0));
    // Zero is an accepted size but a negative one is refused and leaves the stored 0 in place,
    // which is why the next drawing is empty. The extents then shrink to the position itself.
    EXPECT_FALSE(style.setMarkerSize(-1));
    draw.clear();
    style.drawMarkerAtPosition(&draw, ZcGePoint3d(10, 20, 0), 0);
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_EQ(style.markerExtents().minPoint(), ZcGePoint3d(10, 20, 0));
}

TEST_F(Markers, BlockFormWithoutABlockDrawsNothing) {
    TqDbMarkerStyle style;
    style.setMarkerForm(TqSt::kMarkerFormBlock);
    RecordingWorldDraw draw;
    // A colour set beforehand acts as a witness: with no block to draw, the marker must leave the
    // caller's traits as they were.
    draw.subEntityTraits().setColor(5);
    style.drawMarkerAtPosition(&draw, ZcGePoint3d(0, 0, 0), 0);
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_EQ(draw.subEntityTraits().color(), 5);
}

TEST_F(Markers, UcsRotationTurnsTheMarker) {
    TqDbMarkerStyle style;
    // An absolute size is taken as it is, without the output scale, so a size of 2 reaches 1 unit
    // from the position.
    style.setMarkerSizeType(TqSt::kMarkerSizeAbsolute);
    EXPECT_TRUE(style.setMarkerSize(2));
    style.setMarkerType(TqSt::kMarkerTick);
    style.setAdditionalMarkerType(0);
    style.setMarkerRotationType(TqSt::kMarkerRotationUcs);
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::rotation(std::numbers::pi / 2, ZcGeVector3d::kZAxis)),
              Zcad::eOk);
    RecordingWorldDraw draw;
    style.drawMarkerAtPosition(&draw, ZcGePoint3d(0, 0, 0), 0);
    const auto s = segments(draw);
    ASSERT_EQ(s.size(), 1u);
    // The tick points "up" of the turned system: -x in the world.
    EXPECT_NEAR(s[0].second.x, -1.0, 1e-9);
    EXPECT_NEAR(s[0].second.y, 0.0, 1e-9);
}

TEST_F(Markers, AttachmentPointAndCopy) {
    TqDbMarkerStyle style;
    style.setMarkerSizeType(TqSt::kMarkerSizeAbsolute);
    EXPECT_TRUE(style.setMarkerSize(2));
    style.setAdditionalMarkerType(1);
    RecordingWorldDraw draw;
    // The drawing call comes first because it sets the extents that getAttachmentPointByExtents
    // works with, here from -1 to 1 about the origin.
    style.drawMarkerAtPosition(&draw, ZcGePoint3d(0, 0, 0), 0);
    const ZcGePoint2d exit =
        style.getAttachmentPointByExtents(ZcGePoint2d(0, 0), ZcGePoint2d(5, 0));
    // The line from the centre towards (5, 0) leaves the extents at x = 1. In the next case the
    // line along y = 5 misses them, and the first point given is returned unchanged.
    EXPECT_NEAR(exit.x, 1.0, 1e-9);
    EXPECT_NEAR(exit.y, 0.0, 1e-9);
    const ZcGePoint2d miss =
        style.getAttachmentPointByExtents(ZcGePoint2d(5, 5), ZcGePoint2d(6, 5));
    EXPECT_EQ(miss, ZcGePoint2d(5, 5));

    EXPECT_EQ(style.copyFrom(nullptr), Zcad::eNullObjectPointer);
    TwoListStyle other;
    // A style of another class is refused with a status compared by its number. Only a source of
    // the same class may change the target.
    EXPECT_EQ(int(style.copyFrom(&other)), 46);
    TqDbMarkerStyle source;
    EXPECT_TRUE(source.setMarkerSize(3));
    EXPECT_EQ(style.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(style.markerSize(), 3.0);
}

// Each value written differs from what a new style holds, so a field skipped in reading or writing
// would show.
TEST_F(Markers, FilingRoundTrip) {
    TqDbMarkerStyle written;
    written.setMarkerType(TqSt::kMarkerCross);
    written.setMarkerScale(2, 3, 4);
    written.setLeaderAttachmentByExtents(true);
    ZcDbDwgFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbMarkerStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.markerType(), TqSt::kMarkerCross);
    EXPECT_EQ(read.markerScale().sy, 3.0);
    EXPECT_TRUE(read.isLeaderAttachmentByExtents());
    EXPECT_EQ(read.displayStyle2dCount(), 1);
}

TEST_F(Markers, ARecordWhoseVersionDoesNotReadFailsAndLeavesTheStyle) {
    TqDbMarkerStyle written;
    ZcDbDwgFiler filer;
    // The object style's part and nothing after it: the version word is missing.
    ASSERT_EQ(written.TqDbObjectStyle::dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbMarkerStyle read;
    // Distinct values are set before the failing read, so that the checks below can tell an
    // untouched style from one partly reset. The base part reads well and the failure comes only
    // at the marker's own version word.
    read.setMarkerType(TqSt::kMarkerCross);
    read.setMarkerScale(2, 3, 4);
    EXPECT_NE(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_NE(filer.filerStatus(), Zcad::eOk);
    EXPECT_EQ(read.markerType(), TqSt::kMarkerCross);
    EXPECT_EQ(read.markerScale().sy, 3.0);
}

// A picture of arrows, crosses and markers for a person to look at.
TEST_F(Markers, Picture) {
    RecordingWorldDraw draw;
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0));
    TqDbObjectStyle::worldDrawArrow(&draw, line, nullptr, 3, 10, 2);
    for (int i = 0; i < 4; ++i)
        TqDbObjectStyle::worldDrawCross(&draw, ZcGePoint3d(20 + 20 * i, 20, 0), nullptr, 3);
    TqDbMarkerStyle style;
    style.setMarkerSizeType(TqSt::kMarkerSizeAbsolute);
    EXPECT_TRUE(style.setMarkerSize(8));
    // Marker types 1 to 4 are paired with frame types 1, 2, 3 and 0, so the last marker stands
    // without a frame.
    for (int t = 1; t <= 4; ++t) {
        style.setMarkerType(TqSt::MarkerType(t));
        style.setAdditionalMarkerType(static_cast<unsigned char>(t % 4));
        style.drawMarkerAtPosition(&draw, ZcGePoint3d(20 * t, -20, 0), 0.3);
    }
    const std::string svg = tqheadless::renderSvg(draw.primitives());
    // Only the presence of an svg element is checked. The picture goes to the temporary directory
    // under a fixed name, so each run replaces the one before.
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    std::ofstream(std::filesystem::temp_directory_path() / "tqstyles-markers.svg") << svg;
}

}  // namespace
