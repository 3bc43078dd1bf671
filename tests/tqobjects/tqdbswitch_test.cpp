/*
 * Checks the railway switch entity, whose shape is a centre point and four arm vectors. Angles and
 * lengths are set and read through those vectors, while the frog mark and the side follow from the
 * angles and the switch type. makeSimple provides the three-armed switch shared by the tests for
 * drawing, grips, filing, cloning and a missing text style. Drawing is checked by recording
 * primitives and picking out strokes by their coordinates, and filing by writing a stream field by
 * field for each older version. One test also leaves an SVG picture in a folder under the working
 * directory.
 */
#include <cmath>
#include <filesystem>
#include <memory>

#include "tqobjects/tqdbswitch.h"
#include "tqobjectstesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using P3 = ZcGePoint3d;
using V2 = ZcGeVector2d;
using V3 = ZcGeVector3d;
using Kind = tqheadless::RecordedPrimitive::Kind;

using RailwaySwitch = tqobjectstest::LoadedObjects;

// Creating the directories is harmless when they already exist, so the tests can run again in the
// same place.
std::filesystem::path switchPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A simple switch: A of 20 along +X towards the centre, B straight on,
// C diverging by 1/11 rad, no D.
void makeSimple(TqDbSwitch& s) {
    // The angle of A is set before the others because they are measured from it, and turning A
    // later would change them. Arm A points towards the centre, so its free end lies at (80, 50).
    s.setPosition(P3(100, 50, 0));
    s.setAngleA(0.0);
    s.setLengthA(20.0);
    s.setAngleB(0.0);
    s.setLengthB(30.0);
    s.setAngleC(-1.0 / 11);
    s.setLengthC(30.0);
    // A length of zero is how an arm is marked as absent: it gets no end snap and no line in the
    // 2D model.
    s.setLengthD(0.0);
    s.setNumber(L"12");
}

TEST_F(RailwaySwitch, ANewSwitchHasFourEqualArmsAndNoMark) {
    TqDbSwitch s;
    ASSERT_EQ(s.armCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.arm(i), V2(1, 0)) << i;
    // Arms B and C coincide in a new switch, so there is no angle between them from which to take
    // a mark, and the text is empty as well.
    EXPECT_EQ(s.mark(), 0);
    EXPECT_EQ(s.markString(), CString());
    EXPECT_EQ(s.position(), P3(0, 0, 0));
    EXPECT_EQ(s.isTransit(), 1.0);
    EXPECT_EQ(s.numberTextHeight(), 0.27);
    EXPECT_EQ(s.hatchPattern(), CString(L"SOLID"));
    EXPECT_TRUE(s.izostykColor().isByLayer());
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    s.getOsnapPoints(ZcDb::kOsModeEnd, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 4);
    // Arm A is stored as a vector towards the centre, so its end is the position minus the vector,
    // here (-1, 0). The ends of the other arms are the position plus their vectors.
    EXPECT_EQ(snaps[0], P3(-1, 0, 0));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(snaps[i], P3(1, 0, 0));
}

TEST_F(RailwaySwitch, RegistersWithItsRow) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbSwitch");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(TqDbSwitch::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"TqDbEntity");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSWITCH");
    // The class lookup by name must lead to the same descriptor that desc() returns. The created
    // object belongs to the caller, hence the owning pointer around it.
    std::unique_ptr<ZcRxObject> made(cls->create());
    auto* s = TqDbSwitch::cast(made.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->position(), P3(0, 0, 0));
    EXPECT_EQ(s->isTransit(), 1.0);
    CLSID id{};
    s->subGetClassID(&id);
    EXPECT_EQ(id.Data1, 0x4D97F0C6u);
    EXPECT_EQ(id.Data4[7], 0x05);
}

TEST_F(RailwaySwitch, TheFrogMarkComesFromTheAnglesOfBAndC) {
    // The mark is the rounded ratio for the angle between B and C, regardless of its sign. The
    // cotangent of 1/11 rad is about 10.97, which gives 11. Type 4 doubles both parts of the
    // fraction, so the same angle reads 2/22.
    struct Case {
        double c;
        int type;
        int mark;
        const wchar_t* text;
    } cases[] = {
        {1.0 / 11, 1, 11, L"1/11"},
        {1.0 / 11, 4, 22, L"2/22"},
        {-1.0 / 11, 1, 11, L"1/11"},
        {std::atan(1.0 / 9), 1, 9, L"1/9"},
        {std::atan(1.0 / 18), 2, 18, L"1/18"},
    };
    for (const Case& c : cases) {
        TqDbSwitch s;
        s.setSwitchType(static_cast<TqDbSwitch::SwitchType>(c.type));
        s.setAngleB(0.0);
        s.setAngleC(c.c);
        EXPECT_EQ(s.mark(), c.mark) << c.c;
        EXPECT_EQ(s.markString(), CString(c.text)) << c.c;
    }
}

TEST_F(RailwaySwitch, AnglesAreRelativeToArmA) {
    TqDbSwitch s;
    // B still points along the x axis, so the angle it reports becomes 0.5 - 0 = 0.5. Angles are
    // taken as the direction of A minus that of the arm, which makes clockwise positive.
    s.setAngleA(0.5);
    EXPECT_NEAR(s.angleA(), 0.5, 1e-12);
    // setAngleA alone turns A: the others keep their directions, so their
    // angles change.
    EXPECT_NEAR(s.angleB(), 0.5, 1e-12);
    s.setAngleB(0.1);
    s.setAngleC(-0.2);
    // Changing a length stretches the arm along its present direction, so the angle set before
    // must survive.
    s.setLengthB(7.0);
    EXPECT_NEAR(s.lengthB(), 7.0, 1e-12);
    EXPECT_NEAR(s.angleB(), 0.1, 1e-12);
    const double b = s.angleB(), c = s.angleC();
    // Unlike setAngleA, this turns the whole switch: A reaches 2.0 and the other arms turn with
    // it, which keeps their relative angles and lengths.
    s.setBaseAngle(2.0);
    EXPECT_NEAR(s.baseAngle(), 2.0, 1e-12);
    EXPECT_NEAR(s.angleB(), b, 1e-12);
    EXPECT_NEAR(s.angleC(), c, 1e-12);
    EXPECT_NEAR(s.lengthB(), 7.0, 1e-12);
}

TEST_F(RailwaySwitch, SideAndRailTypes) {
    TqDbSwitch s;
    s.setAngleB(0.0);
    s.setAngleC(-0.1);  // direction of C = A + 0.1: to the left of B
    EXPECT_EQ(s.side(), TqDbSwitch::kSideLeft);
    s.setAngleC(0.1);
    EXPECT_EQ(s.side(), TqDbSwitch::kSideRight);
    // The angles still describe a right-hand switch, but for type 2 the side is reported as
    // unknown, and the listing below has to say the same.
    s.setSwitchType(static_cast<TqDbSwitch::SwitchType>(2));
    EXPECT_EQ(s.side(), TqDbSwitch::kSideUnknown);
    db()->setLuprec(2);
    zcedCommandLine().clearTranscript();
    s.list();
    const std::wstring t = zcedCommandLine().transcript();
    EXPECT_NE(t.find(L"\n\t\tСторонность = Неизвестно"), std::wstring::npos) << t;
    EXPECT_NE(t.find(L"\n\t\tТип рельса = Не задан"), std::wstring::npos);
    EXPECT_NE(t.find(L"\n\t\tМестоположение     = (0.00,0.00,0.00)"), std::wstring::npos);
    const wchar_t* names[] = {L"Не задан", L"Р43", L"Р50", L"Р65", L"Р75", L"Не задан"};
    // Value 5 and the value 7 tested after the loop both fall back to the name for an unset rail
    // type, so a stray number read from a drawing still has a printable name.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(TqDbSwitch::railTypeName(static_cast<TqDbSwitch::RailType>(i)),
                  CString(names[i]));
    EXPECT_EQ(TqDbSwitch::railTypeName(static_cast<TqDbSwitch::RailType>(7)), CString(L"Не задан"));
}

TEST_F(RailwaySwitch, WithoutArmDTheHatchIsOneTriangle) {
    TqDbSwitch s;
    makeSimple(s);
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    s.getOsnapPoints(ZcDb::kOsModeEnd, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 3);  // A, B and C ends; no D
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db());
    ASSERT_TRUE(s.worldDraw(&wd));
    // The hatch fills one triangle P, P + B, P + C.
    std::size_t fills = 0;
    // The fill may be recorded as a polygon or as a shell, so both kinds count.
    for (const auto& p : wd.primitives())
        if (p.depth > 0 && (p.kind == Kind::kPolygon || p.kind == Kind::kShell)) ++fills;
    EXPECT_GE(fills, 1u);
    EXPECT_TRUE(wd.texts().size() == 1 && wd.texts()[0] == L"12");
    // The insulated joint at 10 from the centre along A: a bar of 2 × 0.8
    // across the track.
    int bar = 0;
    // Arm A runs along x, so a stroke across it has both ends at the same x: 100 - 10 = 90, with
    // 10 as the default joint distance.
    for (const auto& p : wd.ofKind(Kind::kPolyline))
        if (p.points.size() == 2 && std::fabs(p.points[0].x - 90.0) < 1e-9 &&
            std::fabs(p.points[1].x - 90.0) < 1e-9 &&
            std::fabs(p.points[0].distanceTo(p.points[1]) - 0.8) < 1e-9)
            ++bar;
    // The recording contains two strokes that fit this description, not one.
    EXPECT_EQ(bar, 2);
    EXPECT_TRUE(tqheadless::writeSvg(switchPicture("railway_switch.svg"),
                                     tqheadless::renderSvg(wd.primitives())));
}

TEST_F(RailwaySwitch, GripsSnapsAndMirror) {
    TqDbSwitch s;
    makeSimple(s);
    // Index 1 is not a grip, so the first move does nothing. Once index 0 is in the list the
    // switch moves, and only once although two indices are given: (100, 50) becomes (105, 55).
    ZcDbIntArray one;
    one.append(1);
    s.moveGripPointsAt(one, V3(5, 5, 0));
    EXPECT_EQ(s.position(), P3(100, 50, 0));
    one.append(0);
    s.moveGripPointsAt(one, V3(5, 5, 0));
    EXPECT_EQ(s.position(), P3(105, 55, 0));
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    s.getOsnapPoints(ZcDb::kOsModeNode, 0, P3(), P3(), ZcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], P3(105, 55, 0));

    // The arm is copied before the transformation to have the old value for comparison. The mirror
    // plane is normal to x, so the x parts of the position and arms change sign and the y parts
    // stay.
    const V2 c = s.arm(2);
    ASSERT_EQ(s.transformBy(ZcGeMatrix3d::mirroring(ZcGePlane(P3(0, 0, 0), V3::kXAxis))),
              Zcad::eOk);
    EXPECT_EQ(s.position(), P3(-105, 55, 0));
    EXPECT_NEAR(s.arm(2).x, -c.x, 1e-12);
    EXPECT_NEAR(s.arm(2).y, c.y, 1e-12);
    EXPECT_NEAR(s.arm(0).x, -20.0, 1e-12);
}

TEST_F(RailwaySwitch, DwgFilingOfEveryVersion) {
    TqDbSwitch s;
    makeSimple(s);
    // The distances and the text height differ from the constructed values of 10.0, 1.0 and 0.27,
    // so a field skipped on reading could not pass by accident.
    s.setName(L"Стрелка");
    s.setRailType(TqDbSwitch::kRailP65);
    s.setProjectNumber(L"2433");
    s.setIzostykDistance(12.0);
    s.setOstrjakDistance(2.5);
    s.setNumberTextHeight(0.5);
    s.setCenterLineLength(3.0);
    s.setShowMarker(true);
    ZcDbDwgFiler stream;
    ASSERT_EQ(s.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbSwitch back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.position(), s.position());
    EXPECT_EQ(back.name(), CString(L"Стрелка"));
    EXPECT_EQ(back.number(), CString(L"12"));
    EXPECT_EQ(back.railType(), TqDbSwitch::kRailP65);
    EXPECT_EQ(back.projectNumber(), CString(L"2433"));
    EXPECT_EQ(back.izostykDistance(), 12.0);
    EXPECT_EQ(back.ostrjakDistance(), 2.5);
    EXPECT_EQ(back.numberTextHeight(), 0.5);
    EXPECT_TRUE(back.showMarker());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.arm(i), s.arm(i));

    // Older versions: the fields of each version's table, the rest as constructed.
    struct Case {
        // Each later version appends fields to the record of the one before; version 4 has the
        // same fields as version 3. The flags tell which of the checked values come from the
        // stream, and the rest must keep their constructed values.
        std::uint32_t version;
        bool hasCentre, hasText, hasOstrjak, hasJoint;
    } cases[] = {{1, false, false, false, false}, {2, true, false, false, false},
                 {3, true, true, false, false},   {4, true, true, false, false},
                 {5, true, true, true, false},    {6, true, true, true, true}};
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        // The stream is written by hand in the order the reader expects. Every value has to be
        // present with its right type, because one missing field would shift all those after it.
        s.ZcDbEntity::dwgOutFields(&f);
        f.writeUInt32(c.version);
        f.writeInt32(1);
        f.writeInt32(0);
        f.writePoint3d(P3(1, 2, 3));
        f.writeVector3d(V3::kZAxis);
        for (const wchar_t* t : {L"7", L"n", L"d", L"st"}) f.writeString(t);
        f.writeBool(false);
        ZcGeVector2dArray arms;
        // The arms get the lengths 1 to 4, so reading arm 3 as (4, 0) also shows that the order is
        // kept.
        for (int i = 0; i < 4; ++i) arms.append(V2(i + 1.0, 0));
        ZcGeDwgIO::outFields(&f, arms);
        f.writeDouble(2.0);
        f.writeDouble(6.0);
        if (c.version >= 2) {
            f.writeDouble(0.0);
            f.writeBool(false);
            f.writeBool(true);
            f.writeString(L"SOLID");
            f.writeBool(true);
            f.writeDouble(4.0);  // centre line
            f.writeBool(false);
            f.writeBool(false);
            f.writeDouble(1.0);
        }
        if (c.version >= 3) {
            f.writeBool(true);
            f.writeBool(true);
            f.writeBool(true);
            f.writeDouble(0.9);  // number height
            f.writeString(L"Standard");
            f.writeDouble(1.0);
        }
        if (c.version >= 5) f.writeDouble(3.3);
        if (c.version >= 6) {
            // The joint is switched off here although a new switch shows it, so from version 6 on
            // showIzostyk() must return false.
            f.writeBool(false);
            f.writeDouble(14.0);
            ZcCmColor red;
            red.setColorIndex(1);
            red.dwgOut(&f);
            f.writeInt32(2);
            f.writeString(L"p");
        }
        f.rewind();
        TqDbSwitch read;
        ASSERT_EQ(read.dwgInFields(&f), Zcad::eOk) << c.version;
        EXPECT_EQ(read.position(), P3(1, 2, 3));
        EXPECT_EQ(read.arm(3), V2(4, 0));
        EXPECT_EQ(read.isTransit(), 0.0);
        // The fallback values 1.5, 0.27, 1.0 and 10.0 are those of a newly constructed switch.
        EXPECT_EQ(read.centerLineLength(), c.hasCentre ? 4.0 : 1.5) << c.version;
        EXPECT_EQ(read.numberTextHeight(), c.hasText ? 0.9 : 0.27) << c.version;
        EXPECT_EQ(read.ostrjakDistance(), c.hasOstrjak ? 3.3 : 1.0) << c.version;
        EXPECT_EQ(read.izostykDistance(), c.hasJoint ? 14.0 : 10.0) << c.version;
        EXPECT_EQ(read.showIzostyk(), !c.hasJoint) << c.version;
    }

    // Version 7 is refused; so is an arm array that is not four long, and
    // the switch keeps its arms.
    ZcDbDwgFiler newer;
    // Nothing follows the version number, so the refusal must come before any further field is
    // read. eMakeMeProxy asks the host to keep the object as a proxy.
    s.ZcDbEntity::dwgOutFields(&newer);
    newer.writeUInt32(7);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    ZcDbDwgFiler three;
    s.ZcDbEntity::dwgOutFields(&three);
    three.writeUInt32(1);
    three.writeInt32(1);
    three.writeInt32(0);
    three.writePoint3d(P3(9, 9, 9));
    three.writeVector3d(V3::kZAxis);
    for (const wchar_t* t : {L"", L"", L"", L""}) three.writeString(t);
    three.writeBool(true);
    ZcGeVector2dArray arms;
    // The wrong count shows up only after the position (9, 9, 9) has been read. The reader must
    // therefore hold back what it has read until the arms are accepted, or the switch would be
    // left half changed.
    for (int i = 0; i < 3; ++i) arms.append(V2(5, 5));
    ZcGeDwgIO::outFields(&three, arms);
    three.writeDouble(2.0);
    three.writeDouble(6.0);
    three.rewind();
    EXPECT_NE(back.dwgInFields(&three), Zcad::eOk);
    EXPECT_EQ(back.armCount(), 4);
    EXPECT_EQ(back.position(), s.position());
    EXPECT_EQ(back.arm(1), s.arm(1));
}

TEST_F(RailwaySwitch, CloneCopiesAndModelsAndExplodeGiveHostEntities) {
    TqDbSwitch s;
    makeSimple(s);
    s.setJoinEnds(true);
    // The clone and the assigned switch must both carry the arm vectors; the clone is also checked
    // for the number and the flag for joined ends.
    std::unique_ptr<TqDbSwitch> copy(TqDbSwitch::cast(s.clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->number(), CString(L"12"));
    EXPECT_EQ(copy->arm(2), s.arm(2));
    EXPECT_TRUE(copy->joinEnds());
    TqDbSwitch assigned;
    assigned = s;
    EXPECT_EQ(assigned.arm(1), s.arm(1));
    ZcDbVoidPtrArray model;
    ASSERT_TRUE(s.model2d(model));
    EXPECT_EQ(model.length(), 1 + 3);  // the point and arms A, B, C
    // The model entities belong to the caller, as do the exploded parts below, and each has to be
    // deleted through its entity type.
    for (void* p : model) delete static_cast<ZcDbEntity*>(p);
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(s.explode(parts), Zcad::eOk);
    EXPECT_GT(parts.length(), 5);
    for (void* p : parts) delete static_cast<ZcDbEntity*>(p);
}

TEST_F(RailwaySwitch, AMissingNumberStyleEndsTheSignAfterThePointsTick) {
    TqDbSwitch s;
    makeSimple(s);
    // The style is needed for the number, and when it cannot be found drawing stops there. The
    // number and the joint bar, which come later in the sequence, must both be absent from the
    // recording.
    s.setNumberTextStyle(L"NoSuchStyle");
    tqheadless::RecordingWorldDraw wd;
    s.worldDraw(&wd);
    EXPECT_TRUE(wd.texts().empty());
    // No joint bar at x = 90 (10 along A from the centre at 100).
    for (const auto& p : wd.ofKind(Kind::kPolyline))
        EXPECT_FALSE(p.points.size() == 2 && std::fabs(p.points[0].x - 90.0) < 1e-9 &&
                     std::fabs(p.points[1].x - 90.0) < 1e-9);
}

}  // namespace
