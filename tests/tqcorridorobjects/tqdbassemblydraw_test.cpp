// The assembly and its subassemblies in the plan: markers through the
// assembly style, elements through the code style set with their selection
// markers, snaps, grips and their moves, transformation, extents and title
// anchors; and the assembly style itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqcorridorobjects/tqcrdatabasereactor.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridorassemblystyle.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

using tqcrtest::codes;
using tqcrtest::LoadedCorridor;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;
using Link = TqDbSubassembly::BasePointLink;

// Four points (a lane and its layers), three links and two shapes, from the
// base point to the side the class name says.
class LayeredCalculator : public tqcrtest::PlainCalculator {
public:
    // The sign of the width picks the side: 3.5 builds to the right of the base point and -3.5 to
    // the left. The depth is measured downwards and is given as a positive number.
    LayeredCalculator(const CString& name, double width, double depth)
        : PlainCalculator(name), m_width(width), m_depth(depth) {}
    // For width 3.5, depth 0.5 and a base point at (0, 0) the points are 1 (0, 0), 2 (3.5, -0.07),
    // 3 (3.5, -0.5) and 4 (0, -0.5). The counts and coordinates expected by the tests below come
    // from these.
    bool calculate(TqCrCalculatedState& state) override {
        // The state is used again at each calculation. Without clearing, a second run would add
        // four more points to the old ones.
        state.clearPointsShapesLinks();
        const ZcGePoint2d b = state.subassemblyBasePoint();
        auto* p1 = state.addPoint(b.x, b.y, 1, codes({L"Crown"}));
        // The absolute width keeps the outer edge lower on both sides: 3.5 and -3.5 each give a
        // drop of 0.07. The signed value would raise the left lane's edge.
        auto* p2 =
            state.addPoint(b.x + m_width, b.y - 0.02 * std::fabs(m_width), 2, codes({L"ETW"}));
        auto* p3 = state.addPoint(b.x + m_width, b.y - m_depth, 3, codes({L"Base"}));
        auto* p4 = state.addPoint(b.x, b.y - m_depth, 4, codes({L"Base"}));
        // The links form an open chain, 1-2-3-4, with none from point 4 back to 1. The marker and
        // snap counts rely on there being three.
        state.addLink(p1, p2, 1, codes({L"Top"}));
        state.addLink(p2, p3, 2, codes({L"Side"}));
        state.addLink(p3, p4, 3, codes({L"Datum"}));
        ZcArray<TqRsCorridorPoint*> ring;
        for (auto* p : {p1, p2, p3, p4}) ring.append(p);
        state.addShape(ring, codes({L"Pave"}));
        // The second shape uses points 1, 2 and 4 again. It has a code of its own, and it makes
        // the number of shapes differ from one, so the marker order can be checked.
        ZcArray<TqRsCorridorPoint*> half;
        for (auto* p : {p1, p2, p4}) half.append(p);
        state.addShape(half, codes({L"Pave1"}));
        return true;
    }
    Zcad::ErrorStatus getGripPoints(const TqRsAppliedSubassembly* applied, ZcArray<GripData>& grips,
                                    double, int, const ZcGeVector3d&, int, Mode) const override {
        // The grip is found by point number in the calculated result. A subassembly not calculated
        // yet has no point 2, and then no grip is added and the call still succeeds.
        if (const TqRsCorridorPoint* p = applied->pointByNumber(2))
            grips.append(GripData{2, p->asPoint2d()});
        return Zcad::eOk;
    }
    // Moves nothing; it notes the offset and the grip's number so that a test can tell which
    // calculator was called and how often.
    Zcad::ErrorStatus moveGripPointAt(TqRsAppliedSubassembly*, const GripData& grip,
                                      const ZcGeVector3d& offset, int, Mode) const override {
        moves.push_back(ZcGeVector2d(offset.x, offset.y));
        moved = grip.number;
        return Zcad::eOk;
    }
    // Mutable because the grip methods are const and yet have to leave their record here.
    mutable std::vector<ZcGeVector2d> moves;
    mutable int moved = -1;

private:
    double m_width, m_depth;
};

struct AssemblyDrawing : LoadedCorridor {
    ZcDbObjectId assemblyId, styleId, setId;
    // Kept to look at the recorded moves; the fixture does not delete it. Once another calculator
    // is registered under the same name, the grip test reads the new one instead.
    LayeredCalculator* right = nullptr;

    void SetUp() override {
        LoadedCorridor::SetUp();
        tqtest::setDrawingVersion(db(), 43);
        // The standard styles looked up next are made by this call, so it has to come first.
        ASSERT_EQ(tqcrStyleManager()->createDatabase(db()), 1);
        styleId = tqcrStyleManager()->styleStandard(TqCr::kStyleAssembly, db());
        setId = tqcrStyleManager()->styleStandard(TqCr::kStyleCodeStyleSet, db());
        // Three calculators with different reaches: lanes of 3.5 to each side, 0.5 deep, and a
        // shoulder of 1.5, 0.3 deep. Subassemblies find them by these names.
        right = new LayeredCalculator(L"LaneRight", 3.5, 0.5);
        tqcrRegisterSubassemblyBaseClass(right);
        tqcrRegisterSubassemblyBaseClass(new LayeredCalculator(L"LaneLeft", -3.5, 0.5));
        tqcrRegisterSubassemblyBaseClass(new LayeredCalculator(L"Shoulder", 1.5, 0.3));
        auto* assembly = new TqDbAssembly();
        assembly->setStyleId(styleId);
        assembly->setCorridorStyleSet(setId);
        assemblyId = tqtest::addToModelSpace(db(), assembly);
        // Named once it is resident, so the name goes through the drawing's own naming rules; the
        // title tests expect this text.
        ZcDbObjectPointer<TqDbAssembly>(assemblyId, ZcDb::kForWrite)->setName(L"Дорога");
    }
    // Adds a subassembly in the order it needs: class name, link and owner first, then the
    // drawing, which gives it an id, and last the assembly's list. Nothing is calculated here, so
    // a test that needs geometry calls recalcAllSubassemblies afterwards.
    ZcDbObjectId addSub(const wchar_t* className, const Link& link) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        sub->setBasePointLink(link);
        sub->setIdAssembly(assemblyId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
        // The pointer from open() lives until the end of this statement. Kept longer, it would
        // hold the assembly open for writing while the test opens it again.
        EXPECT_TRUE(open()->addSubassemblyId(id));
        return id;
    }
    // Returns the pointer by value, so a call used inside one expression closes the assembly with
    // it, while a named result keeps it open to the end of its scope. The tests put named ones in
    // braces for that reason.
    ZcDbObjectPointer<TqDbAssembly> open(ZcDb::OpenMode mode = ZcDb::kForWrite) {
        return ZcDbObjectPointer<TqDbAssembly>(assemblyId, mode);
    }
};

// A link to an assembly offset by number, with no base subassembly. The shift is added to the
// offset's place; leaving it out puts the base point right on the offset.
Link planLink(int number, ZcGeVector2d shift = {}) {
    Link link;
    link.assemblyOffsetNumber = number;
    link.shift = shift;
    return link;
}

// ---- The style

// A style as drawings written before the title hold it: four components.
struct FourComponents : TqDbCorridorAssemblyStyle {
    // Takes the last component from both the plan and the 3D list. The component is deleted before
    // removeLast, because the array holds raw pointers and dropping one does not free it.
    void dropTitle() {
        for (ZcArray<TqRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d}) {
            delete list->last();
            list->removeLast();
        }
    }
};

TEST(TqDbCorridorAssemblyStyle, ANewStyleDrawsACrossInACircleAndTheBaseLine) {
    TqDbCorridorAssemblyStyle style;
    EXPECT_EQ(style.markerType(), TqCr::kMarkerCross);
    EXPECT_EQ(style.titleTextHeight(), 0.3);
    EXPECT_EQ(style.titleOffsetY(), 1.5);
    EXPECT_EQ(static_cast<int>(style.titleAttachment()), 7);
    ASSERT_EQ(style.displayStyle2dCount(), 5);
    EXPECT_EQ(style.displayStyle2dAt(4)->name(), CString(L"Заголовок"));
    EXPECT_EQ(style.displayStyle3dAt(1)->name(), CString(L"Базовая линия"));
    RecordingWorldDraw draw;
    style.drawOffsetPoint(&draw, nullptr, ZcGePoint2d(10, 20));
    const auto lines = draw.ofKind(Kind::kPolyline);
    // Two strokes of the cross and the offset line, in that order. The circle is recorded as a
    // primitive of its own kind.
    ASSERT_EQ(lines.size(), 3u);
    // Two strokes of half length 0.5 at 45 degrees, then the line ±1.0.
    const double r = 0.5 / std::numbers::sqrt2;
    for (int i = 0; i < 2; ++i) {
        const ZcGeVector3d d = lines[i].points[1] - lines[i].points[0];
        EXPECT_NEAR(d.length(), 1.0, 1e-9);
        EXPECT_NEAR(std::fabs(d.x), 2 * r, 1e-9);
        EXPECT_NEAR(std::fabs(d.y), 2 * r, 1e-9);
    }
    EXPECT_TRUE(lines[2].points[0].isEqualTo(ZcGePoint3d(10, 21, 0)));
    EXPECT_TRUE(lines[2].points[1].isEqualTo(ZcGePoint3d(10, 19, 0)));
    const auto circles = draw.ofKind(Kind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    // The circle's radius is half the marker size of 0.5, while the strokes reach the full size
    // from the centre.
    EXPECT_NEAR(circles[0].radius, 0.25, 1e-12);
}

TEST(TqDbCorridorAssemblyStyle, SizesRulesAndRefusals) {
    TqDbCorridorAssemblyStyle style;
    // A negative size is refused and the old one stays. Zero is accepted and means that no marker
    // is drawn, as the counts below show.
    EXPECT_FALSE(style.setMarkerSize(-1));
    EXPECT_EQ(style.markerSize(), 0.5);
    ASSERT_TRUE(style.setMarkerSize(0));
    RecordingWorldDraw none;
    style.drawOffsetPoint(&none, nullptr, ZcGePoint2d(0, 0));
    EXPECT_EQ(none.count(Kind::kCircle), 0u);
    // Only the (zero-length) offset line, no marker strokes.
    EXPECT_EQ(none.count(Kind::kPolyline), 1u);

    // A stroke is twice the size times the scale on its axis. With size 1 and scale (2, 1, 1) the
    // horizontal stroke is 2 × 1 × 2 = 4 and the vertical one 2 × 1 × 1 = 2.
    EXPECT_TRUE(style.setMarkerSize(1));
    style.setMarkerSizeType(TqCr::kMarkerSizeScaled);
    style.setMarkerScale(2, 1, 1);
    style.setMarkerType(TqCr::kMarkerPlus);
    // Turns the additional marker off, leaving the two strokes of the plus and the offset line.
    style.setAdditionalMarkerType(0);
    RecordingWorldDraw scaled;
    style.drawOffsetPoint(&scaled, nullptr, ZcGePoint2d(0, 0));
    const auto lines = scaled.ofKind(Kind::kPolyline);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR((lines[0].points[1] - lines[0].points[0]).length(), 4.0, 1e-9);
    EXPECT_NEAR((lines[1].points[1] - lines[1].points[0]).length(), 2.0, 1e-9);
}

TEST(TqDbCorridorAssemblyStyle, TheTitleTextSurvivesFilingAndOldListsGainTheTitle) {
    TqDbCorridorAssemblyStyle style;
    style.setTitleTextHeight(0.5);
    style.setTitleOffsetX(2.5);
    style.setTitleUseForRedSection(true);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbCorridorAssemblyStyle back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.titleTextHeight(), 0.5);
    EXPECT_EQ(back.titleOffsetX(), 2.5);
    EXPECT_TRUE(back.titleUseForRedSection());
    EXPECT_EQ(back.displayStyle2dCount(), 5);

    // Version 0: the base's fields, the version and the marker only; lists
    // of four gain the title, height and offsets keep their defaults.
    TqDbCorridorAssemblyStyle old;
    // A height off the default, 0.9, that must not reach the record, since the base's fields do
    // not hold it.
    old.setTitleTextHeight(0.9);
    ZcDbDwgFiler oldFiler;
    // This record keeps five components in its lists, unlike the one built further down. It is
    // read last, over a style that has five already.
    old.TqDbObjectStyle::dwgOutFields(&oldFiler);
    oldFiler.writeUInt32(0);
    // The marker type, the additional marker and the rotation type, one byte each, in the order in
    // which the reader of version 1 below takes them.
    for (std::uint8_t b : {3, 2, 0}) oldFiler.writeUInt8(b);
    oldFiler.writeDouble(0);
    oldFiler.writeBool(false);
    oldFiler.writeUInt8(1);
    oldFiler.writeDouble(0.5);
    oldFiler.writeScale3d(ZcGeScale3d(1, 1, 1));
    oldFiler.writeUInt8(1);
    // A record of version 0 ends with the block's id. Reading a title after it would run past the
    // end of the stream.
    oldFiler.writeHardPointerId(ZcDbHardPointerId());
    oldFiler.rewind();
    TqDbCorridorAssemblyStyle read;
    // Four components in each list before reading, as an old drawing holds.
    ZcDbDwgFiler fourFiler;
    {
        // The inner scope ends the helper's life once its base part is written; what remains is a
        // stream whose display lists have four entries.
        FourComponents four;
        four.dropTitle();
        four.TqDbObjectStyle::dwgOutFields(&fourFiler);
    }
    // The same fields as above, written out again behind the shorter lists, so the two records
    // differ just in the number of components.
    fourFiler.writeUInt32(0);
    for (std::uint8_t b : {3, 2, 0}) fourFiler.writeUInt8(b);
    fourFiler.writeDouble(0);
    fourFiler.writeBool(false);
    fourFiler.writeUInt8(1);
    fourFiler.writeDouble(0.5);
    fourFiler.writeScale3d(ZcGeScale3d(1, 1, 1));
    fourFiler.writeUInt8(1);
    fourFiler.writeHardPointerId(ZcDbHardPointerId());
    fourFiler.rewind();
    ASSERT_EQ(read.dwgInFields(&fourFiler), Zcad::eOk);
    // Both lists grow from four to five, and the added component stands last, at index 4, where a
    // new style has its title.
    ASSERT_EQ(read.displayStyle2dCount(), 5);
    ASSERT_EQ(read.displayStyle3dCount(), 5);
    EXPECT_EQ(read.displayStyle2dAt(4)->name(), CString(L"Заголовок"));
    EXPECT_EQ(read.titleTextHeight(), 0.3);
    EXPECT_EQ(read.titleOffsetY(), 1.5);
    // Lists that hold the title already must not gain a second one: the count stays at 5 and does
    // not become 6.
    ASSERT_EQ(read.dwgInFields(&oldFiler), Zcad::eOk);
    EXPECT_EQ(read.displayStyle2dCount(), 5);

    // A newer version is refused.
    ZcDbDwgFiler newer;
    // Nothing follows the version number, so the reader has to refuse before it asks for a field.
    // 301 is the value of eMakeMeProxy.
    style.TqDbObjectStyle::dwgOutFields(&newer);
    newer.writeUInt32(3);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), static_cast<Zcad::ErrorStatus>(301));
}

// A reader of version 1 takes the base's fields, the version and the
// seventeen fields after it, and finds the stream at its end.
void expectVersion1Layout(ZcDbDwgFiler& filer, const TqDbCorridorAssemblyStyle& written) {
    // Takes the stream from its start, so it can be called right after writing. Each value is read
    // into a local variable by hand; using the style's own reader would let the writer and the
    // reader change together without notice.
    filer.rewind();
    TqDbCorridorAssemblyStyle peer;
    // The base's part is read by the base itself into a spare style, which leaves the stream
    // exactly at the version number.
    ASSERT_EQ(peer.TqDbObjectStyle::dwgInFields(&filer), Zcad::eOk);
    std::uint32_t version = 0;
    std::uint8_t type = 0, additional = 0, rotationType = 0, sizeType = 0, form = 0;
    std::uint8_t location = 0, attachment = 0;
    double rotation = 0, size = 0, x = 0, y = 0;
    bool individual = true, forSections = false;
    ZcGeScale3d scale;
    ZcDbHardPointerId block;
    std::wstring content;
    filer.readUInt32(&version);
    filer.readUInt8(&type);
    filer.readUInt8(&additional);
    filer.readUInt8(&rotationType);
    filer.readDouble(&rotation);
    filer.readBool(&individual);
    filer.readUInt8(&sizeType);
    filer.readDouble(&size);
    filer.readScale3d(&scale);
    filer.readUInt8(&form);
    filer.readHardPointerId(&block);
    filer.readString(content);
    filer.readUInt8(&location);
    filer.readUInt8(&attachment);
    filer.readDouble(&x);
    filer.readDouble(&y);
    filer.readBool(&forSections);
    // The status is checked once, after the last read, and before the values are compared; if a
    // read failed, the locals would still hold their starting values.
    ASSERT_EQ(filer.filerStatus(), Zcad::eOk);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(type, static_cast<std::uint8_t>(written.markerType()));
    EXPECT_EQ(additional, written.additionalMarkerType());
    EXPECT_EQ(size, written.markerSize());
    EXPECT_EQ(form, static_cast<std::uint8_t>(written.markerForm()));
    EXPECT_EQ(CString(content.c_str()), written.titleContent());
    EXPECT_EQ(attachment, static_cast<std::uint8_t>(written.titleAttachment()));
    EXPECT_EQ(x, written.titleOffsetX());
    EXPECT_EQ(y, written.titleOffsetY());
    EXPECT_EQ(forSections, written.titleUseForRedSection());
    // Bytes left over would be taken by an older reader for the start of something else. That is
    // why the text style and the height may not be added to this record.
    EXPECT_TRUE(filer.atEnd()) << filer.bytesLeft() << " bytes a reader of version 1 does not know";
}

TEST(TqDbCorridorAssemblyStyle, TheStyleIsFiledInVersionOne) {
    TqDbCorridorAssemblyStyle style;
    style.setTitleTextHeight(0.5);
    style.setTitleOffsetX(2.5);
    style.setTitleUseForRedSection(true);
    // A size other than the default of 0.5, so that the comparison in the helper says something
    // about the field's place.
    EXPECT_TRUE(style.setMarkerSize(0.75));
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    expectVersion1Layout(filer, style);
}

// The title's text style and height go beside the fields, where a reader of
// version 1 does not look: they survive saving and opening the drawing, and
// a drawing that keeps none of them reads the defaults.
TEST_F(AssemblyDrawing, TheTitleTextSurvivesSavingAndOpeningTheDrawing) {
    ZcDbObjectId narrow;
    // A text style with a width factor of 0.7 and a name of its own, to be told apart from the
    // standard one after opening.
    ASSERT_EQ(tqdbAddTextStyle(narrow, L"Узкий", L"txt.shx", 0.0, 0.7, 0.0, 0), Zcad::eOk);
    ZcDbObjectId plainId, copyId;
    {
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        style->setTitleTextHeight(0.5);
        style->setTitleTextStyle(narrow);
        ZcDbDwgFiler filer;
        ASSERT_EQ(style->dwgOutFields(&filer), Zcad::eOk);
        // The layout holds although height and text style are both set here, which shows that they
        // travel outside the record.
        expectVersion1Layout(filer, *style.object());
        // A style that never had them set, and a copy of the first.
        plainId = tqtest::addObject(db(), new TqDbCorridorAssemblyStyle());
        auto* copy = new TqDbCorridorAssemblyStyle();
        // The copy is filled before it has a drawing. Adding it afterwards must still bring its
        // title text into the extended data.
        ASSERT_EQ(copy->copyFrom(style.object()), Zcad::eOk);
        copyId = tqtest::addObject(db(), copy);
    }
    // Ids belong to the database that is open now and mean nothing after it is closed. Handles are
    // saved with the objects, so they are what finds the styles again.
    const ZcDbHandle styleHandle = styleId.handle(), plainHandle = plainId.handle(),
                     copyHandle = copyId.handle(), narrowHandle = narrow.handle();
    // Helpers with fatal checks return early and do not stop the caller. This wrapper does, so
    // that the lines below never work on a drawing that failed to open.
    ASSERT_NO_FATAL_FAILURE(tqtest::saveAndReopen(db(), "assembly_style.tqdwg", doc));
    ZcDbObjectId again, plainAgain, copyAgain;
    ASSERT_EQ(db()->getZcDbObjectId(again, false, styleHandle), Zcad::eOk);
    ASSERT_EQ(db()->getZcDbObjectId(plainAgain, false, plainHandle), Zcad::eOk);
    ASSERT_EQ(db()->getZcDbObjectId(copyAgain, false, copyHandle), Zcad::eOk);
    for (const ZcDbObjectId& id : {again, copyAgain}) {
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> read(id, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        EXPECT_EQ(read->titleTextHeight(), 0.5);
        EXPECT_EQ(read->titleTextStyle().handle(), narrowHandle);
    }
    {
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> read(plainAgain, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        EXPECT_EQ(read->titleTextHeight(), 0.3);
        // The style that never had the title text set must not pick up the text style of its
        // neighbours in the same drawing.
        EXPECT_NE(read->titleTextStyle().handle(), narrowHandle);
    }
}

// What follows the style base's fields in a style record as some builds
// wrote it, in version 2: the text style and height after the title.
void writeVersionTwoFields(ZcDbDwgFiler& stream, const ZcDbObjectId& textStyle, double height) {
    // The order is that of version 1 with two fields more. X offset 2.5 differs from the default
    // on purpose; if a field went missing here, the values behind it would be read from the wrong
    // place.
    stream.writeUInt32(2);
    for (std::uint8_t b : {3, 2, 0}) stream.writeUInt8(b);
    stream.writeDouble(0);
    stream.writeBool(false);
    stream.writeUInt8(1);
    stream.writeDouble(0.5);
    stream.writeScale3d(ZcGeScale3d(1, 1, 1));
    stream.writeUInt8(1);
    stream.writeHardPointerId(ZcDbHardPointerId());
    stream.writeString(L"Заголовок");
    stream.writeUInt8(0);
    stream.writeUInt8(7);
    stream.writeDouble(2.5);
    stream.writeDouble(1.5);
    stream.writeBool(false);
    // These two make the difference from version 1: the text style's id, then the height.
    stream.writeHardPointerId(ZcDbHardPointerId(textStyle));
    stream.writeDouble(height);
}

// Such a record whole, ready to be read.
void writeVersionTwo(ZcDbDwgFiler& stream, const ZcDbObjectId& textStyle, double height) {
    TqDbCorridorAssemblyStyle written;
    // The base's part of a fresh style stands in front, so the record can be read by dwgInFields
    // from its first byte.
    ASSERT_EQ(written.TqDbObjectStyle::dwgOutFields(&stream), Zcad::eOk);
    writeVersionTwoFields(stream, textStyle, height);
    stream.rewind();
}

// Such a style still reads, with both.
TEST_F(AssemblyDrawing, AStyleOfVersionTwoStillReads) {
    ZcDbObjectId narrow;
    ASSERT_EQ(tqdbAddTextStyle(narrow, L"Узкий", L"txt.shx", 0.0, 0.7, 0.0, 0), Zcad::eOk);
    ZcDbDwgFiler stream;
    writeVersionTwo(stream, narrow, 0.8);
    // Reading changes the object, so it has to be open for writing. It is a resident style, which
    // lets the text style's id refer to the same drawing.
    ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(styleId, ZcDb::kForWrite);
    ASSERT_EQ(style->dwgInFields(&stream), Zcad::eOk);
    // The two extra fields have to be taken as well, not just skipped over by stopping early.
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(style->titleOffsetX(), 2.5);
    EXPECT_EQ(style->titleTextHeight(), 0.8);
    EXPECT_EQ(style->titleTextStyle(), narrow);
}

// A style that a drawing files as those builds did: its class is the
// style's own (it declares none), its record of version 2, and it keeps
// nothing in the extended data.
class VersionTwoStyle : public TqDbCorridorAssemblyStyle {
public:
    // The arguments are kept beside the style and not set on it. Through the setters they would go
    // to the extended data, which a drawing of that kind must not have.
    VersionTwoStyle(const ZcDbObjectId& textStyle, double height)
        : m_textStyle(textStyle), m_height(height) {}
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        // Just a save to a file gets the old layout. Other filers keep the current one, so copying
        // and the like behave as for an ordinary style.
        if (filer->filerType() != ZcDb::kFileFiler)
            return TqDbCorridorAssemblyStyle::dwgOutFields(filer);
        if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
        writeVersionTwoFields(*filer, m_textStyle, m_height);
        return filer->filerStatus();
    }

private:
    ZcDbObjectId m_textStyle;
    double m_height;
};

// The name of a text style, empty when the id names none.
std::wstring textStyleName(const ZcDbObjectId& id) {
    // Compares by name where ids cannot serve, as after opening a drawing anew. An id that does
    // not open as a text style gives an empty text, which equals none of the expected names.
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return {};
    return record->name();
}

// A drawing of those builds knows no application for the title text. Opened,
// the styles of version 2 hold it in memory until the drawing's load keeps
// it (wherever the styles stand in the drawing), and then it survives the
// next SAVE and OPEN; a style of version 1 without it gets no extended data.
TEST_F(AssemblyDrawing, AStyleOfVersionTwoInADrawingWithoutTheApplicationKeepsItsTitleText) {
    const wchar_t* application = TqDbCorridorAssemblyStyle::kTitleTextApplication;
    // Were the application registered already, the test would pass without showing that the load
    // registers it. The check is made again before saving, because adding the styles must not
    // register it either.
    ASSERT_FALSE(db()->isRegAppRegistered(application));
    ZcDbObjectId narrow, standard;
    ASSERT_EQ(tqdbAddTextStyle(narrow, L"Узкий", L"txt.shx", 0.0, 0.7, 0.0, 0), Zcad::eOk);
    ASSERT_EQ(tqdbGetTextStyleIdFromString(L"Standard", standard), Zcad::eOk);
    // Whether the style has extended data after the load: a style of
    // version 2 at the defaults may (its text style is not known for the
    // standard one while the drawing is read), it need not.
    enum class XData { kNone, kSome, kEither };
    struct Case {
        const wchar_t* name;
        int version;
        double height;
        const wchar_t* textStyle;
        XData xdata;
        ZcDbHandle handle;
    };
    // Each row tells apart one way a style can come through the load: no old record, an old record
    // at the defaults, one with its own values, and one that also hangs in the style tree.
    Case cases[] = {
        {L"Версия 1", 1, 0.3, L"Standard", XData::kNone, {}},
        {L"Версия 2 как по умолчанию", 2, 0.3, L"Standard", XData::kEither, {}},
        {L"Версия 2", 2, 0.5, L"Узкий", XData::kSome, {}},
        {L"Версия 2 в дереве стилей", 2, 0.75, L"Узкий", XData::kSome, {}},
    };
    for (Case& c : cases) {
        // One side is a std::wstring, so the texts are compared; two plain wide pointers would be
        // compared by address.
        const ZcDbObjectId textStyle = c.textStyle == std::wstring(L"Узкий") ? narrow : standard;
        // For version 1 the height of the row is not used to build the style: a new one has 0.3 by
        // itself, and the row repeats it for the checks.
        TqDbCorridorAssemblyStyle* style = c.version == 1
                                               ? new TqDbCorridorAssemblyStyle()
                                               : new VersionTwoStyle(textStyle, c.height);
        const ZcDbObjectId id = tqtest::addObject(db(), style);
        // The handle has to be noted before the continue below, since the rows that stay out of
        // the tree are looked up by it as well.
        c.handle = id.handle();
        // Goes on just for the row whose name mentions the tree. That style is entered under the
        // root node, so the load can meet it from there, while the others stand in the drawing
        // alone.
        if (std::wstring(c.name).find(L"дереве") == std::wstring::npos) continue;
        ZcDbObjectPointer<TqDbTreeNode> node(
            tqcrStyleManager()->styleRoot(TqCr::kStyleAssembly, db()), ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        ASSERT_GE(node->setAt(c.name, id, true), 0);
    }
    ASSERT_FALSE(db()->isRegAppRegistered(application));

    // This save writes the records of version 2. The objects come back as ordinary styles, so from
    // here on the class that wrote them plays no part.
    ASSERT_NO_FATAL_FAILURE(tqtest::saveDocumentAndReopen(doc, "assembly_style_version_two.tqdwg"));
    EXPECT_TRUE(db()->isRegAppRegistered(application));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name));
        ZcDbObjectId again;
        ASSERT_EQ(db()->getZcDbObjectId(again, false, c.handle), Zcad::eOk);
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> read(again, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        EXPECT_EQ(read->titleTextHeight(), c.height);
        EXPECT_EQ(textStyleName(read->titleTextStyle()), c.textStyle);
        resbuf* xdata = read->xData(application);
        // A style of version 1 must have no extended data and one with its own values must have
        // some. The row at the defaults is left out of this check, as both answers are right for
        // it.
        if (c.xdata != XData::kEither) EXPECT_EQ(xdata != nullptr, c.xdata == XData::kSome);
        // The chain returned by xData belongs to the caller and is released here.
        zcutRelRb(xdata);
    }

    // Filed as version 1 now, the title text comes back from the extended data.
    ASSERT_NO_FATAL_FAILURE(tqtest::saveDocumentAndReopen(doc, "assembly_style_version_two.tqdwg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name));
        ZcDbObjectId again;
        ASSERT_EQ(db()->getZcDbObjectId(again, false, c.handle), Zcad::eOk);
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> read(again, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        EXPECT_EQ(read->titleTextHeight(), c.height);
        EXPECT_EQ(textStyleName(read->titleTextStyle()), c.textStyle);
    }
}

// A style copied into a drawing that knows no application for its title
// text keeps the title's height through SAVE and OPEN, however it came
// there: assigned in no drawing or onto a style of that drawing, cloned, or
// cloned into the drawing by the host (deep and wblock clone). A wblock
// clone takes the title's text style along (the drawing gets one of that
// name); the other copies refer to the source drawing's text style, which
// is not kept: they read back the standard text style of their drawing.
TEST_F(AssemblyDrawing, AStyleCopiedIntoADrawingWithoutTheApplicationKeepsItsTitleText) {
    const wchar_t* application = TqDbCorridorAssemblyStyle::kTitleTextApplication;
    ZcDbObjectId narrow;
    ASSERT_EQ(tqdbAddTextStyle(narrow, L"Узкий", L"txt.shx", 0.0, 0.7, 0.0, 0), Zcad::eOk);
    {
        // The scope closes the style after writing, so that each case below can open it for
        // reading.
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        style->setTitleTextHeight(0.5);
        style->setTitleTextStyle(narrow);
    }
    // Setting the title text registers the application in this drawing; the other drawing has to
    // get it through the copies alone.
    ASSERT_TRUE(db()->isRegAppRegistered(application));
    ZcApDocument* source = doc;
    // The drawing the copies go to, current and the working one.
    doc = openNewDrawing();
    // From here db() means the new drawing, as doc has been replaced. The first one is reached
    // through source, and styleId still belongs to it.
    ZcDbDatabase* target = db();
    ASSERT_FALSE(target->isRegAppRegistered(application));

    enum class Path { kAssigned, kCloned, kAssignedOnto, kDeepClone, kWblockClone };
    struct Case {
        const char* what;
        Path path;
        // The name expected after opening: Standard for four ways of copying and the narrow style
        // for the wblock clone, which brings its text style with it.
        const wchar_t* textStyle;  // after SAVE and OPEN
        ZcDbHandle handle;
    };
    Case cases[] = {
        {"assigned in no drawing", Path::kAssigned, L"Standard", {}},
        {"cloned", Path::kCloned, L"Standard", {}},
        {"assigned onto a style of the drawing", Path::kAssignedOnto, L"Standard", {}},
        {"deep clone", Path::kDeepClone, L"Standard", {}},
        {"wblock clone", Path::kWblockClone, L"Узкий", {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, because the two cloning cases close it before they call the
        // host.
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> original(styleId, ZcDb::kForRead);
        ASSERT_EQ(original.openStatus(), Zcad::eOk);
        ZcDbObjectId id;
        switch (c.path) {
            case Path::kAssigned: {
                auto* copy = new TqDbCorridorAssemblyStyle();
                // At this moment the copy has no database, so there is nowhere to register an
                // application. That has to happen when it is added on the next line.
                ASSERT_EQ(copy->copyFrom(original.object()), Zcad::eOk);
                id = tqtest::addObject(target, copy);
                break;
            }
            case Path::kCloned:
                // clone returns the general base pointer and leaves ownership to the caller;
                // adding the object to the drawing passes it on.
                id = tqtest::addObject(target, static_cast<ZcDbObject*>(original->clone()));
                break;
            case Path::kAssignedOnto: {
                // The opposite order to the first case: the style is in the drawing first and gets
                // its values afterwards, so the assignment itself has to store them.
                id = tqtest::addObject(target, new TqDbCorridorAssemblyStyle());
                ZcDbObjectPointer<TqDbCorridorAssemblyStyle> onto(id, ZcDb::kForWrite);
                ASSERT_EQ(onto->copyFrom(original.object()), Zcad::eOk);
                break;
            }
            case Path::kDeepClone:
            case Path::kWblockClone: {
                // The clone is made from the id, so the test lets go of its own open pointer
                // first.
                original.close();
                ZcDbIdMapping map;
                // The mapping names the receiving drawing. After the call it holds the pairs of
                // source and clone, from which the new id is taken.
                map.setDestDb(target);
                ZcDbObjectIdArray ids;
                ids.append(styleId);
                const Zcad::ErrorStatus es =
                    c.path == Path::kDeepClone
                        ? source->database()->deepCloneObjects(
                              ids, target->namedObjectsDictionaryId(), map)
                        : source->database()->wblockCloneObjects(
                              ids, target->namedObjectsDictionaryId(), map, ZcDb::kDrcIgnore);
                ASSERT_EQ(es, Zcad::eOk);
                // A pair with just the source id filled in is the question; compute puts the
                // clone's id into it and returns false when the source was not cloned.
                ZcDbIdPair pair(styleId, ZcDbObjectId(), false);
                ASSERT_TRUE(map.compute(pair));
                id = pair.value();
                break;
            }
        }
        // Guards the checks below against looking at the source's style, which has the same height
        // and would pass them.
        ASSERT_EQ(id.database(), target);
        c.handle = id.handle();
        // In the drawing, the copy's title text is in its extended data.
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> copy(id, ZcDb::kForRead);
        ASSERT_EQ(copy.openStatus(), Zcad::eOk);
        // The height is right in memory already before saving. The extended data beside it is what
        // a save will keep, so both are checked.
        EXPECT_EQ(copy->titleTextHeight(), 0.5);
        resbuf* xdata = copy->xData(application);
        EXPECT_NE(xdata, nullptr);
        zcutRelRb(xdata);
    }
    EXPECT_TRUE(target->isRegAppRegistered(application));

    ASSERT_NO_FATAL_FAILURE(tqtest::saveDocumentAndReopen(doc, "assembly_style_copies.tqdwg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbObjectId again;
        ASSERT_EQ(db()->getZcDbObjectId(again, false, c.handle), Zcad::eOk);
        ZcDbObjectPointer<TqDbCorridorAssemblyStyle> read(again, ZcDb::kForRead);
        ASSERT_EQ(read.openStatus(), Zcad::eOk);
        EXPECT_EQ(read->titleTextHeight(), 0.5);
        // Whatever the text style's name, its id must belong to the opened drawing and not point
        // into the source.
        EXPECT_EQ(read->titleTextStyle().database(), db());
        EXPECT_EQ(textStyleName(read->titleTextStyle()), c.textStyle);
    }
}

// ---- The assembly in the plan

TEST_F(AssemblyDrawing, TheTitleInASectionFollowsTheViewScales) {
    ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(styleId, ZcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    TqDbRedSection section;
    RecordingWorldDraw off;
    // With the option off no title is drawn, which also shows that it is off in a standard style.
    style->drawTitleInRedSetion(&off, open(ZcDb::kForRead).object(), &section, nullptr);
    EXPECT_TRUE(off.texts().empty());
    style->setTitleUseForRedSection(true);
    RecordingWorldDraw on;
    // Without a view the title keeps its own height, 0.3. The same call with a view is tested
    // further down.
    style->drawTitleInRedSetion(&on, open(ZcDb::kForRead).object(), &section, nullptr);
    const auto texts = on.ofKind(Kind::kText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, L"Дорога");
    EXPECT_NEAR(texts[0].height, 0.3, 1e-9);
}

TEST_F(AssemblyDrawing, MarkersFollowShapesLinksThenPointsAndDragsDrawLinksAndPoints) {
    const ZcDbObjectId id = addSub(L"LaneRight", planLink(0));
    // Drawing uses the calculated shapes, links and points, so the subassembly has to be
    // calculated before its markers can be counted.
    open(ZcDb::kForRead)->recalcAllSubassemblies(0);
    ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
    struct Case {
        bool dragging;
        int count;
        std::vector<std::pair<int, int>> types;  // marker, element type
    };
    // Types are 2 for a shape, 1 for a link and 0 for a point. At rest, shapes take markers 0-1,
    // links 2-4 and points 5-8, nine in all. In a drag the shapes fall away, so links take 0-2 and
    // points 3-6, seven in all.
    const Case cases[] = {
        {false, 9, {{0, 2}, {1, 2}, {2, 1}, {4, 1}, {5, 0}, {8, 0}}},
        {true, 7, {{0, 1}, {2, 1}, {3, 0}, {6, 0}}},
    };
    for (const Case& c : cases) {
        RecordingWorldDraw draw;
        // Set before worldDraw, since the numbering is made anew at each drawing. A marker number
        // is valid just for the last drawing.
        draw.setDragging(c.dragging);
        ASSERT_TRUE(sub->worldDraw(&draw));
        EXPECT_EQ(static_cast<int>(sub->gsMarkers().size()), c.count);
        for (const auto& [marker, type] : c.types) {
            TqDbSubassembly::GsMarkerData data;
            ASSERT_EQ(sub->getMarkerData(marker, data), 1);
            EXPECT_EQ(data.elementType, type);
            EXPECT_FALSE(draw.withMarker(marker).empty()) << marker;
        }
        TqDbSubassembly::GsMarkerData none;
        // Numbers start at 0, so the count itself is the first one that does not exist; it is
        // answered with 0.
        EXPECT_EQ(sub->getMarkerData(c.count, none), 0);
    }
    // Outside plan views nothing is drawn and the map is empty.
    RecordingWorldDraw shaded;
    // A drawing outside the plan also clears the markers left by the one before, so an old number
    // cannot point at something no longer shown.
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    ASSERT_TRUE(sub->worldDraw(&shaded));
    EXPECT_TRUE(shaded.primitives().empty());
    EXPECT_TRUE(sub->gsMarkers().empty());
}

TEST_F(AssemblyDrawing, OffsetGripMovesWaitForTheNextDrawingThatIsNotADrag) {
    {
        // The two offsets get the numbers 1 and 2 behind the base offset, which is 0. The link
        // below refers to 2.
        auto assembly = open();
        assembly->appendAssemblyOffset(ZcGePoint2d(-3.5, 0));
        assembly->appendAssemblyOffset(ZcGePoint2d(3.5, 0.2));
    }
    // Not calculated yet, so its position is still the origin. The check during the drag relies on
    // that.
    const ZcDbObjectId id = addSub(L"LaneRight", planLink(2));
    ZcDbGripDataPtrArray grips;
    {
        auto assembly = open();
        ASSERT_EQ(assembly->getGripPoints(grips, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        ASSERT_EQ(grips.length(), 3);
        EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(ZcGePoint3d(3.5, 0.2, 0)));
        ZcDbVoidPtrArray records;
        // A move is asked for by the grips' records and not by their indexes. The records belong
        // to the assembly and last until gripStatus reports the grips as deleted.
        records.append(grips[2]->appData());
        ASSERT_EQ(assembly->moveGripPointsAt(records, ZcGeVector3d(1, 0.5, 0), 0), Zcad::eOk);
        // The offset itself moves at once: 3.5 + 1 = 4.5 and 0.2 + 0.5 = 0.7. Just the
        // recalculation of what hangs on it is put off, with the flag as the reminder.
        EXPECT_TRUE(
            assembly->offsetAtNumber(2)->offsetElevation().isEqualTo(ZcGePoint2d(4.5, 0.7)));
        EXPECT_TRUE(assembly->needsRecalculation());
        RecordingWorldDraw drag;
        drag.setDragging(true);
        assembly->worldDraw(&drag);
        EXPECT_TRUE(assembly->needsRecalculation());
        EXPECT_TRUE(ZcDbObjectPointer<TqDbSubassembly>(id, ZcDb::kForRead)
                        ->position()
                        .isEqualTo(ZcGePoint2d(0, 0)));
        // The first drawing that is not a drag recalculates the subassemblies and clears the flag,
        // so drawing has an effect on other objects here.
        RecordingWorldDraw plain;
        assembly->worldDraw(&plain);
        EXPECT_FALSE(assembly->needsRecalculation());
        // Frees the records behind appData, so no grip may be moved after this. The grip objects
        // themselves are the caller's and are deleted separately.
        assembly->gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(assembly->gripRecordCount(), 0);
    }
    for (ZcDbGripData* grip : grips) delete grip;
    EXPECT_TRUE(ZcDbObjectPointer<TqDbSubassembly>(id, ZcDb::kForRead)
                    ->position()
                    .isEqualTo(ZcGePoint2d(4.5, 0.7)));
}

TEST_F(AssemblyDrawing, SubassemblyGripsMovesAndTheirFlag) {
    // A shift of 0.5 sets the subassembly apart from its base point, so their two grips do not
    // fall on the same place.
    const ZcDbObjectId id = addSub(L"LaneRight", planLink(0, {0.5, 0}));
    open(ZcDb::kForRead)->recalcAllSubassemblies(0);
    ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(sub->getGripPoints(grips, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    // Position, base point, and the calculator's grip at point 2.
    ASSERT_EQ(grips.length(), 3);
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(ZcGePoint3d(0.5, 0, 0)));
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(ZcGePoint3d(0, 0, 0)));
    // 0.5 + 3.5 = 4 in x, and a drop of 0.02 × 3.5 = 0.07 in y.
    EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(ZcGePoint3d(4, -0.07, 0)));
    // Moves one grip by handing its record to the subassembly, as the editor would. The grips are
    // taken once and used for all moves, so they have to stay valid while the subassembly is
    // recalculated.
    auto moveOne = [&](int index, const ZcGeVector3d& by) {
        ZcDbVoidPtrArray records;
        records.append(grips[index]->appData());
        return sub->moveGripPointsAt(records, by, 0);
    };
    // A zero move changes nothing and sets no flag.
    ASSERT_EQ(moveOne(0, ZcGeVector3d(0, 0, 0)), Zcad::eOk);
    EXPECT_FALSE(sub->isGripPointModified());
    // The base point grip changes nothing but sets the flag.
    ASSERT_EQ(moveOne(1, ZcGeVector3d(1, 1, 0)), Zcad::eOk);
    EXPECT_TRUE(sub->isGripPointModified());
    EXPECT_EQ(sub->basePointLink().shift, ZcGeVector2d(0.5, 0));
    // The position grip moves the shift and recomputes.
    ASSERT_EQ(moveOne(0, ZcGeVector3d(1, -0.5, 0)), Zcad::eOk);
    // The move is added to the shift: 0.5 + 1 = 1.5 and 0 - 0.5 = -0.5. The base point is at the
    // origin, so the position comes out the same.
    EXPECT_EQ(sub->basePointLink().shift, ZcGeVector2d(1.5, -0.5));
    EXPECT_TRUE(sub->position().isEqualTo(ZcGePoint2d(1.5, -0.5)));
    // The calculator's grip goes to the calculator registered now.
    ASSERT_EQ(moveOne(2, ZcGeVector3d(0.25, 0, 0)), Zcad::eOk);
    ASSERT_EQ(right->moves.size(), 1u);
    EXPECT_EQ(right->moved, 2);
    // A calculator replaced while grips show is not reached through the
    // old one: the new one answers.
    auto* replacement = new LayeredCalculator(L"LaneRight", 2, 0.5);
    // Registering under a name in use puts the new calculator in place of the old one. From here
    // on the test no longer reads the one kept in right.
    tqcrRegisterSubassemblyBaseClass(replacement);
    ASSERT_EQ(moveOne(2, ZcGeVector3d(0.25, 0, 0)), Zcad::eOk);
    EXPECT_EQ(replacement->moves.size(), 1u);
    RecordingWorldDraw glyphs;
    for (ZcDbGripData* grip : grips)
        EXPECT_TRUE(TqDbSubassembly::grip_worldDraw(grip, &glyphs, id,
                                                    ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
    // Without a calculator the calculator's grip draws nothing.
    tqcrUnregisterSubassemblyBaseClasses();
    // The grip still exists, but its glyph depends on a calculator being found by name. The call
    // has to return true and draw nothing.
    RecordingWorldDraw bare;
    EXPECT_TRUE(TqDbSubassembly::grip_worldDraw(grips[2], &bare, id, ZcDbGripOperations::kWarmGrip,
                                                nullptr, 1.0));
    EXPECT_TRUE(bare.primitives().empty());
    // The position grip's dimension text names the shift.
    ZcDbDimDataPtrArray dims;
    TqDbSubassembly::dim_gripDimensionFunc(grips[0], id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    const CString text(dims[0]->dimension()->dimensionText());
    // The first label must open the text, hence position 0; the second must come later, hence a
    // position above 0. The numbers between them are not checked.
    EXPECT_EQ(text.Find(L"Смещение: "), 0);
    EXPECT_GT(text.Find(L", Отметка: "), 0);
    // The dimension data owns its dimension.
    for (ZcDbDimData* d : dims) delete d;
    // Last use of the records: the grips were needed until here for the glyphs and the dimension,
    // and deleting them before would leave this test with dead pointers.
    sub->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(sub->gripRecordCount(), 0);
    for (ZcDbGripData* grip : grips) delete grip;
}

TEST_F(AssemblyDrawing, SnapsExtentsTransformsAndAnchors) {
    {
        auto assembly = open();
        assembly->setPosition(ZcGePoint2d(10, 20));
        assembly->appendAssemblyOffset(ZcGePoint2d(-3, 1));
        // For the location 12 the answer is the origin and not the assembly's position, so a
        // caller cannot use it as a place on the assembly.
        EXPECT_EQ(assembly->acadLocationPoint(static_cast<TqSt::AnchorLocationType>(12)),
                  ZcGePoint2d(0, 0));
        EXPECT_EQ(assembly->acadLocationPoint(TqSt::kAnchorCenter), ZcGePoint2d(10, 20));
        ZcDbExtents box;
        ASSERT_EQ(assembly->getGeomExtents(box), Zcad::eOk);
        // With no subassemblies the box reaches 5 from the position on each side: 10 ± 5 and 20 ±
        // 5. The offset at (7, 21) lies inside it.
        EXPECT_EQ(box.minPoint(), ZcGePoint3d(5, 15, 0));
        EXPECT_EQ(box.maxPoint(), ZcGePoint3d(15, 25, 0));
        ZcGePoint3dArray snaps;
        ZcDbIntArray ids;
        ASSERT_EQ(assembly->getOsnapPoints(ZcDb::kOsModeMid, 0, ZcGePoint3d(), ZcGePoint3d(),
                                           ZcGeMatrix3d::kIdentity, snaps, ids),
                  Zcad::eOk);
        // One snap for each offset, the base one first. The second is 10 - 3 = 7 and 20 + 1 = 21,
        // in drawing coordinates.
        ASSERT_EQ(snaps.length(), 2);
        EXPECT_EQ(snaps[1], ZcGePoint3d(7, 21, 0));
    }
    const ZcDbObjectId id = addSub(L"LaneRight", planLink(0));
    open(ZcDb::kForRead)->recalcAllSubassemblies(0);
    {
        // Opened again, after the calculation, because the anchors are taken from the
        // subassemblies' geometry.
        auto assembly = open(ZcDb::kForRead);
        // The lane reaches 3.5 to the right and 0.5 down.
        EXPECT_TRUE(assembly->acadLocationPoint(TqSt::kAnchorBottomRight)
                        .isEqualTo(ZcGePoint2d(13.5, 19.5)));
        EXPECT_TRUE(assembly->acadLocationPoint(TqSt::kAnchorStart).isEqualTo(ZcGePoint2d(10, 20)));
    }
    {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
        ZcGePoint3dArray snaps;
        ZcDbIntArray ids;
        ASSERT_EQ(sub->getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(), ZcGePoint3d(),
                                      ZcGeMatrix3d::kIdentity, snaps, ids),
                  Zcad::eOk);
        // Two ends of each of three links, then the four points.
        EXPECT_EQ(snaps.length(), 10);
        ZcDbExtents box;
        ASSERT_EQ(sub->getGeomExtents(box), Zcad::eOk);
        // The top is the crown at the assembly's own height, 20, as the lane falls away from it;
        // to the right it ends at 10 + 3.5.
        EXPECT_TRUE(box.maxPoint().isEqualTo(ZcGePoint3d(13.5, 20, 0)));
    }
    {
        auto assembly = open();
        // The 3 in z has no effect, since the position is a plan point. Offsets are relative to it
        // and stay as they are, while the flag is set because the subassemblies have yet to
        // follow.
        ASSERT_EQ(assembly->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3))),
                  Zcad::eOk);
        EXPECT_EQ(assembly->position(), ZcGePoint2d(11, 22));
        EXPECT_EQ(assembly->offsetAt(1)->offsetElevation(), ZcGePoint2d(-3, 1));
        EXPECT_TRUE(assembly->needsRecalculation());
    }
}

// The picture: an assembly with lanes on both sides and a shoulder hung on
// the right lane's edge, its offsets, the title, drawn as a person sees it.
TEST_F(AssemblyDrawing, APictureOfAnAssembly) {
    {
        auto assembly = open();
        assembly->appendAssemblyOffset(ZcGePoint2d(-6, 0));
        assembly->appendAssemblyOffset(ZcGePoint2d(7, 0.3));
    }
    const ZcDbObjectId lane = addSub(L"LaneRight", planLink(0));
    addSub(L"LaneLeft", planLink(0));
    Link onEdge;
    // This shoulder hangs on another subassembly and not on an offset. Its base point is the
    // lane's point 2, at (3.5, -0.07), so the lane has to be calculated before it.
    onEdge.baseSubassemblyId = lane;
    onEdge.pointNumber = 2;
    addSub(L"Shoulder", onEdge);
    // The same class again, this time on the offset at (7, 0.3), to show both kinds of link in one
    // picture.
    addSub(L"Shoulder", planLink(2));
    open(ZcDb::kForRead)->recalcAllSubassemblies(0);
    RecordingWorldDraw draw;
    {
        auto assembly = open(ZcDb::kForRead);
        // The assembly and its subassemblies are separate entities, so each is drawn by its own
        // call, all into one recorder. The assembly alone would give the markers and the title.
        ASSERT_TRUE(draw.drawEntity(assembly.object()));
        ZcArray<ZcDbObjectId> ids;
        assembly->getAllSubassemblies(ids);
        for (const ZcDbObjectId& id : ids) {
            ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
            ASSERT_TRUE(draw.drawEntity(sub.object()));
        }
    }
    const auto texts = draw.ofKind(Kind::kText);
    // One text in all: the title is drawn once, and the subassemblies add none.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"Дорога");
    // The title stands above everything else: no line crosses it.
    for (const RecordedPrimitive& p : draw.primitives())
        for (const ZcGePoint3d& q : p.points) EXPECT_LT(q.y, texts[0].center.y + 1e-9);
    // The pictures go to a folder under the working directory, made when it does not exist; later
    // runs write over the same two files.
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(
        tqheadless::writeSvg(dir / "assembly.svg", tqheadless::renderSvg(draw.primitives())));
    std::string error;
    // The picture comes back as bytes in a string. An empty one means failure, with the reason in
    // error.
    const std::string png = tqheadless::renderPng(draw.primitives(), 900, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps the bytes as they are; in text mode some platforms would change line ends
    // inside the picture and spoil it.
    std::ofstream(dir / "assembly.png", std::ios::binary) << png;
}

}  // namespace

namespace {

TEST_F(AssemblyDrawing, TheTitleInAViewIsScaledByIt) {
    ZcDbObjectPointer<TqDbCorridorAssemblyStyle> style(styleId, ZcDb::kForWrite);
    style->setTitleUseForRedSection(true);
    TqDbRedSection section;
    TqDbSectionView view;
    // Two different scales, so it shows which one is used: the height is 0.3 × 5 = 1.5, from the
    // second. With the first it would be 0.6.
    view.setScale(2, 5);
    RecordingWorldDraw draw;
    style->drawTitleInRedSetion(&draw, open(ZcDb::kForRead).object(), &section, &view);
    const auto texts = draw.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].height, 1.5, 1e-9);
    // Attached at its bottom centre 1.5 × 5 above the section's anchor.
    const ZcGePoint2d anchor = section.acadLocationPoint(0);
    EXPECT_NEAR(texts[0].center.y, anchor.y + 7.5, 1e-9);
}

TEST_F(AssemblyDrawing, WithoutSettingsOnlyThePositionAndBaseGripsShow) {
    tqcrRegisterSubassemblyBaseClass(new LayeredCalculator(L"Lane", 3.5, 0.5));
    // Replaces the fixture's drawing, so the styles and the assembly made in SetUp are not in it.
    // The calculators are registered outside the drawing and remain.
    openNewDrawingWithoutSettings();
    auto* sub = new TqDbSubassembly();
    sub->setSubassemblyBaseClassName(L"Lane");
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), sub);
    ZcDbObjectPointer<TqDbSubassembly> open(id, ZcDb::kForWrite);
    // The calculator offers its grip just for a calculated point 2, so the calculation goes before
    // the question for grips.
    open->calculate();
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(open->getGripPoints(grips, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    // With settings the same kind of calculator gives a third grip, as in the test of grips and
    // moves above; without them it is left out and the call still succeeds.
    EXPECT_EQ(grips.length(), 2);
    open->gripStatus(ZcDb::kGripsToBeDeleted);
    for (ZcDbGripData* grip : grips) delete grip;
}

TEST_F(AssemblyDrawing, ErasingTheAssemblyErasesItsSubassembliesAndLeavesTheTree) {
    const ZcDbObjectId a = addSub(L"LaneRight", planLink(0));
    const ZcDbObjectId b = addSub(L"LaneLeft", planLink(0));
    ASSERT_EQ(open()->erase(), Zcad::eOk);
    for (const ZcDbObjectId& id : {a, b}) {
        // The last argument lets an erased object be opened; without it the open would fail and
        // its state could not be read.
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead, true);
        ASSERT_EQ(sub.openStatus(), Zcad::eOk);
        EXPECT_TRUE(sub->isErased());
    }
    ZcDbObjectPointer<TqDbAssembly> erased(assemblyId, ZcDb::kForRead, true);
    ZcArray<ZcDbObjectId> ids;
    // The erased assembly keeps its list: both ids are still there, although the objects they name
    // are erased too.
    erased->getAllSubassemblies(ids);
    EXPECT_EQ(ids.length(), 2);
}

}  // namespace
