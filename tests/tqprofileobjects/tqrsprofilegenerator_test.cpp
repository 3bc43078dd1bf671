/*
 * Exercises the generator of profile labels: its defaults, the minor generators it owns, its filed
 * record, copying, the labels moved by the user, the name tables and the grips. Records are either
 * filed by a generator or assembled by generatorRecord, which lets the tests present older, newer
 * and damaged versions to the reader. The grip tests open a real view and compare positions with
 * those of drawnInDefaultView. layout_data is static and shared between tests, so the test that
 * fills it has to clear it again.
 */
#include "tqprofileobjects/tqrsprofilegenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqrsprofilelabel.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "viewdrawingtesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using Gen = TqRsProfileGenerator;

// For the tests that need no view; those that place labels in one use the fixture below.
struct ProfileGenerator : proftest::ProfileTest {};
struct ProfileGeneratorInView : proftest::ViewDrawingTest {};

// The label generator's part of a record, then the version and `rest`.
template <class Rest>
std::vector<std::uint8_t> generatorRecord(std::uint32_t version, Rest&& rest) {
    ZcDbDwgFiler filer;
    // The base class files its own part, so this helper does not depend on that part's layout. The
    // name set here lets a test see that the base part was read as well.
    TqRsLabelGenerator base;
    base.setName(L"Старый");
    EXPECT_EQ(base.dwgOutFields(&filer), Zcad::eOk);
    // Written by hand so that a record can carry versions that the class does not write itself: 1
    // and 2 from the past, and 5 as one still to come.
    filer.writeUInt32(version);
    rest(filer);
    return filer.bytes();
}

// Items 2-8 with no minors.
void generatorWriteHead(ZcDbDwgFiler& f, std::uint8_t type) {
    // The reader takes fields by position, so the order and width of these writes are the format
    // itself. Swapping two of them would shift everything read afterwards.
    f.writeUInt8(type);
    f.writeDouble(50.0);
    f.writeSoftPointerId(proftest::idOf(5));
    f.writeString(L"Скважины");
    f.writeUInt8(Gen::kDimensionOffsetDown);
    f.writeDouble(3.0);
    // The number of minors. At 0, no minor records follow and the next bytes belong to the fields
    // of later versions.
    f.writeInt32(0);
}

TEST_F(ProfileGenerator, ANewGeneratorHasItsDefaults) {
    Gen g;
    EXPECT_EQ(g.generatorType(), Gen::kPVI);
    EXPECT_EQ(g.dimensionType(), Gen::kDimensionOffsetUp);
    EXPECT_EQ(g.dimensionValue(), 0.0);
    EXPECT_EQ(g.reservedValue(), 100.0);
    // All the switches start on. They share one check, so a failure does not tell which of them
    // was off.
    EXPECT_TRUE(g.workPointStart() && g.workPointEnd() && g.workPointKilometre() &&
                g.workPointStationMajor() && g.workPointStationMinor() &&
                g.workPointPVIProfile1() && g.workPointPVIProfile2() && g.workPointVGProfile1() &&
                g.workPointVGProfile2() && g.workPointStationData() && g.workPointIntersect() &&
                g.workPointExtremumProfile1() && g.workPointExtremumProfile2());
    EXPECT_FALSE(g.useWorkElevationStyles());
    EXPECT_FALSE(g.showPVILabelInCurve());
    EXPECT_EQ(g.minorCount(), 0);
    EXPECT_EQ(g.majorGenerator(), nullptr);
}

TEST_F(ProfileGenerator, KindsHaveTheirNames) {
    // The five leading spaces of the second name are part of the text. 12 and -1 lie on either
    // side of the known types and have to give an empty name instead of failing.
    const struct {
        int type;
        const wchar_t* name;
    } cases[] = {{0, L"Главные пикеты"},
                 {1, L"     Вспомогательные пикеты"},
                 {2, L"Точки перелома профиля"},
                 {8, L"Точки вертикальной геометрии (-)"},
                 {11, L"Точки начала и конца профиля"},
                 {12, L""},
                 {-1, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(Gen::generatorName(c.type).GetString()), c.name) << c.type;
    // The form without an argument answers for the type set on the object.
    Gen g;
    g.setGeneratorType(Gen::kCurveSag);
    EXPECT_EQ(std::wstring(g.generatorName().GetString()), L"Вогнутые кривые");
}

TEST_F(ProfileGenerator, MinorsAreOwnedLinkedAndRemovedInRange) {
    Gen major;
    major.setGeneratorType(Gen::kStationMajor);
    auto* minor = new Gen();
    minor->setGeneratorType(Gen::kStationMinor);
    // The major takes ownership on appending, so the test never deletes the minors it creates.
    major.minorAppend(minor);
    major.minorAppend(new Gen());
    ASSERT_EQ(major.minorCount(), 2);
    EXPECT_EQ(major.minorAt(0)->majorGenerator(), &major);
    // With two minors the valid indices are 0 and 1; -1 and 2 have to be ignored without an error.
    major.minorRemoveAt(-1);
    major.minorRemoveAt(2);
    EXPECT_EQ(major.minorCount(), 2);
    major.minorRemoveAt(1);
    ASSERT_EQ(major.minorCount(), 1);
    // Comparing addresses shows that removing index 1 left the first minor itself in place.
    EXPECT_EQ(major.minorAt(0), minor);
}

TEST_F(ProfileGenerator, ARoundTripKeepsFieldsAndMinorsLinkedToTheReader) {
    Gen g;
    // Wherever the defaults test pins a default, the value set here differs from it, so a field
    // that is not filed or not read cannot pass unnoticed.
    g.setGeneratorType(Gen::kWorkElevation);
    g.setStyleId(proftest::idOf(11));
    g.setUseStart(false);
    g.setStart(25.0);
    g.setDimensionType(Gen::kDimensionFixedElevation);
    g.setDimensionValue(101.5);
    g.setProfile(proftest::idOf(12));
    g.setStationDataName(L"Геология");
    g.setWorkPointIntersect(false);
    g.setWorkPointExtremumProfile2(false);
    g.setUseWorkElevationStyles(true);
    g.setStyleZero(proftest::idOf(13));
    g.setShowPVILabelInCurve(true);
    for (int i = 0; i < 2; ++i) {
        auto* minor = new Gen();
        minor->setGeneratorType(Gen::kStationMinor);
        // The steps are 10 and 20, so minors read back in the wrong order would show.
        minor->setStep(10.0 * (i + 1));
        g.minorAppend(minor);
    }
    const auto bytes = proftest::filedBytes(g);
    Gen read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    // Filing the reader again and comparing whole records also covers the fields that are not
    // checked by name below.
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    EXPECT_EQ(read.generatorType(), Gen::kWorkElevation);
    EXPECT_EQ(read.styleId(), proftest::idOf(11));
    EXPECT_FALSE(read.useStart());
    EXPECT_EQ(read.dimensionValue(), 101.5);
    EXPECT_EQ(read.profileId(), proftest::idOf(12));
    EXPECT_EQ(std::wstring(read.stationDataName().GetString()), L"Геология");
    EXPECT_FALSE(read.workPointIntersect());
    // Left on while other switches were turned off, so a false here would point to switches read
    // out of step.
    EXPECT_TRUE(read.workPointStationData());
    EXPECT_FALSE(read.workPointExtremumProfile2());
    EXPECT_EQ(read.styleZero(), proftest::idOf(13));
    EXPECT_TRUE(read.showPVILabelInCurve());
    ASSERT_EQ(read.minorCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The link has to lead to the generator that did the reading, not to the one that was
        // filed.
        EXPECT_EQ(read.minorAt(i)->majorGenerator(), &read);
        EXPECT_EQ(read.minorAt(i)->step(), 10.0 * (i + 1));
    }
}

TEST_F(ProfileGenerator, OlderVersionsKeepWhatTheyDoNotHold) {
    // Version 2: ten switches, the station data, the styles; no extremums.
    {
        const auto bytes = generatorRecord(2, [](ZcDbDwgFiler& f) {
            generatorWriteHead(f, Gen::kWorkElevation);
            // All of these are off, the opposite of a new generator's defaults, so that reading
            // them is visible.
            for (int i = 0; i < 10; ++i) f.writeBool(false);
            f.writeBool(false);  // station data
            f.writeBool(true);   // work elevation styles
            // Three style ids, 20 to 22. The negative style is the second, which is why 21 is
            // expected below.
            for (int i = 0; i < 3; ++i) f.writeHardPointerId(proftest::idOf(20 + i));
        });
        Gen read;
        // Version 2 holds no extremum switches, so the reader has to leave them alone. One is
        // turned off beforehand and the other stays at its default of on; if reading reset them,
        // the two could not still differ afterwards.
        read.setWorkPointExtremumProfile1(false);
        ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
        EXPECT_EQ(std::wstring(read.name().GetString()), L"Старый");
        EXPECT_EQ(read.reservedValue(), 50.0);
        EXPECT_EQ(read.dimensionType(), Gen::kDimensionOffsetDown);
        EXPECT_FALSE(read.workPointStart());
        EXPECT_FALSE(read.workPointStationData());
        EXPECT_TRUE(read.useWorkElevationStyles());
        EXPECT_EQ(read.styleNegative(), proftest::idOf(21));
        EXPECT_FALSE(read.workPointExtremumProfile1());
        EXPECT_TRUE(read.workPointExtremumProfile2());
        EXPECT_FALSE(read.showPVILabelInCurve());
    }
    // Version 1: the head only.
    {
        const auto bytes = generatorRecord(1, [](ZcDbDwgFiler& f) { generatorWriteHead(f, 9); });
        Gen read;
        // The same approach for a switch that version 1 lacks: off before reading, it has to be
        // off afterwards.
        read.setWorkPointStart(false);
        // The filer is kept at hand here so that bytesLeft can be asked afterwards. 0 means that
        // the reader took the whole head and left nothing behind.
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(filer.bytesLeft(), 0u);
        EXPECT_EQ(read.generatorType(), Gen::kStationData);
        EXPECT_FALSE(read.workPointStart());
        EXPECT_TRUE(read.stylePositive().isNull());
    }
}

TEST_F(ProfileGenerator, ANewerVersionAndADamagedCountAreRefused) {
    Gen read;
    // 7 is neither the default of 100 nor the 50 in the record, so finding it afterwards proves
    // that the refusal came before this field was touched.
    read.setReservedValue(7.0);
    EXPECT_EQ(proftest::readBack(
                  read, generatorRecord(5, [](ZcDbDwgFiler& f) { generatorWriteHead(f, 0); })),
              Zcad::eMakeMeProxy);
    EXPECT_EQ(read.reservedValue(), 7.0);
    // A negative count, and one far larger than the record can satisfy, since no minors are
    // written after it.
    for (std::int32_t count : {-1, 1000}) {
        const auto bytes = generatorRecord(4, [count](ZcDbDwgFiler& f) {
            f.writeUInt8(0);
            f.writeDouble(1.0);
            f.writeSoftPointerId(ZcDbObjectId());
            f.writeString(L"");
            f.writeUInt8(0);
            f.writeDouble(0.0);
            f.writeInt32(count);
        });
        Gen damaged;
        // Any error will do; what matters is that reading fails and leaves no minors behind.
        EXPECT_NE(proftest::readBack(damaged, bytes), Zcad::eOk) << count;
        EXPECT_EQ(damaged.minorCount(), 0);
    }
}

TEST_F(ProfileGenerator, CopiesTakeSettingsAndMinorsButNoMajorLink) {
    Gen major;
    Gen source;
    source.setGeneratorType(Gen::kStationMajor);
    source.setMajorGenerator(&major);
    source.setStationDataName(L"А");
    source.minorAppend(new Gen());
    Gen copy(source);
    // The link to a major belongs to a generator's place among others, not to its settings, so a
    // copy starts without one.
    EXPECT_EQ(copy.majorGenerator(), nullptr);
    EXPECT_EQ(std::wstring(copy.stationDataName().GetString()), L"А");
    ASSERT_EQ(copy.minorCount(), 1);
    // The minors are duplicated, not shared, since each generator owns its own. The duplicates
    // have to point to the copy as their major.
    EXPECT_NE(copy.minorAt(0), source.minorAt(0));
    EXPECT_EQ(copy.minorAt(0)->majorGenerator(), &copy);
    Gen target;
    target.setMajorGenerator(&major);
    target = source;
    EXPECT_EQ(target.majorGenerator(), &major);
    EXPECT_EQ(target.minorCount(), 1);
}

TEST_F(ProfileGenerator, TheDrawingContextStartsAndEndsCleared) {
    // A reference to the static record, so the writes below and the clearing show through it.
    const auto& d = Gen::layout_data;
    EXPECT_EQ(d.profile, nullptr);
    EXPECT_EQ(d.pviIndex, -1);
    Gen g;
    // The shared record now holds the address of a local object. It has to be cleared before g
    // goes out of scope, or later tests would find a dangling pointer.
    Gen::layout_data.generator = &g;
    Gen::layout_data.pviIndex = 3;
    Gen::layout_data.station = 12.0;
    Gen::layout_data.alignmentName = L"Трасса";
    Gen::clearLayout();
    EXPECT_EQ(d.generator, nullptr);
    EXPECT_EQ(d.pviIndex, -1);
    EXPECT_EQ(d.station, 0.0);
    EXPECT_TRUE(d.alignmentName.IsEmpty());
}

TEST_F(ProfileGenerator, EachLabelKindOffersItsValuesAndLocations) {
    // Expected sizes of the two name tables of each label kind. Adding a value or a location means
    // changing its count here.
    const struct {
        Gen::LabelKind kind;
        std::size_t values, locations;
    } counts[] = {{Gen::kLabelStation, 3, 3},      {Gen::kLabelPVI, 14, 5},
                  {Gen::kLabelTangent, 8, 6},      {Gen::kLabelCurve, 30, 11},
                  {Gen::kLabelHGP, 7, 4},          {Gen::kLabelVGP, 5, 5},
                  {Gen::kLabelStationData, 59, 38}};
    for (const auto& c : counts) {
        EXPECT_EQ(Gen::featureValueNames(c.kind).size(), c.values) << c.kind;
        EXPECT_EQ(Gen::featureLocationNames(c.kind).size(), c.locations) << c.kind;
    }
    // The unnumbered data value stands at index 38 and number n at 38 + n, so number 20 is at 58,
    // the last of the 59 entries.
    const auto data = Gen::featureValueNames(Gen::kLabelStationData);
    EXPECT_EQ(std::wstring(data[38].name.GetString()), L"Значение данных");
    EXPECT_EQ(std::wstring(data[39].name.GetString()), L"Значение данных 1");
    EXPECT_EQ(std::wstring(data[58].name.GetString()), L"Значение данных 20");
    EXPECT_EQ(data[58].valueType, 1);
    const auto curve = Gen::featureLocationNames(Gen::kLabelCurve);
    EXPECT_EQ(std::wstring(curve[5].name.GetString()), L"Экстремум кривой");
    EXPECT_EQ(curve[5].code, 49);
    const auto pvi = Gen::featureValueNames(Gen::kLabelPVI);
    EXPECT_EQ(std::wstring(pvi[3].name.GetString()), L"Номер точки перелома");
    EXPECT_EQ(pvi[3].valueType, 0);
    const auto stationLocations = Gen::featureLocationNames(Gen::kLabelStationData);
    // The last entry is checked by its code, which is not its position: the table has only 38
    // entries.
    EXPECT_EQ(stationLocations.back().code, 1102);
    // The same text of two kinds is two constants that compare equal.
    const auto station = Gen::featureValueNames(Gen::kLabelStation);
    const auto hgp = Gen::featureValueNames(Gen::kLabelHGP);
    EXPECT_EQ(station[0].name, hgp[0].name);
    EXPECT_NE(&station[0].name, &hgp[0].name);
    EXPECT_EQ(Gen::answeredValueNames(Gen::kLabelTangent).size(), 4u);
    EXPECT_EQ(std::wstring(Gen::answeredValueNames(Gen::kLabelCurve)[0].name.GetString()),
              L"Угол поворота");
    EXPECT_TRUE(Gen::answeredValueNames(Gen::kLabelVGP).empty());
    EXPECT_EQ(std::wstring(Gen::curveTypeName(2).GetString()), L"Парабола");
    // A curve type without a name gives an empty text, as an unknown generator type does.
    EXPECT_TRUE(Gen::curveTypeName(4).IsEmpty());
    EXPECT_EQ(std::wstring(Gen::unsetDataText().GetString()), L".");
}

TEST_F(ProfileGenerator, TheProfileLabelFilesItsVersionAlone) {
    TqRsProfileLabel label;
    // Set so that the record could show it: the bytes still hold the version alone, so pinning is
    // not filed.
    label.setIsPinned(true);
    const auto bytes = proftest::filedBytes(label);
    ZcDbDwgFiler expected;
    expected.writeUInt32(1);
    EXPECT_SAME_RECORD(bytes, expected.bytes());
    TqRsProfileLabel read;
    EXPECT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    // One version above the one written; the label has to refuse it just as the generator does.
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    EXPECT_EQ(proftest::readBack(read, newer.bytes()), Zcad::eMakeMeProxy);
}

TEST_F(ProfileGenerator, MovedLabelsAreKeptByNumberButNeitherCopiedNorFiled) {
    Gen g;
    TqRsProfileLabel label;
    label.setOffset(ZcGeVector2d(1, 2));
    g.setOverrideLabel(7, label);
    label.setOffset(ZcGeVector2d(3, 4));
    // A second label under the same number replaces the first, so the count stays 1 and the offset
    // is the later one.
    g.setOverrideLabel(7, label);
    ASSERT_EQ(g.overrideLabelCount(), 1);
    EXPECT_EQ(g.overrideLabel(7)->offset(), ZcGeVector2d(3, 4));
    EXPECT_EQ(g.overrideLabel(8), nullptr);
    Gen copy(g);
    EXPECT_EQ(copy.overrideLabelCount(), 0);
    Gen target;
    target.setOverrideLabel(1, label);
    target = g;
    // Assignment neither brings in the source's moved labels nor drops the target's own: number 1
    // stays and number 7 does not arrive.
    EXPECT_EQ(target.overrideLabelCount(), 1);
    EXPECT_NE(target.overrideLabel(1), nullptr);
    EXPECT_EQ(target.overrideLabel(7), nullptr);
    Gen read;
    ASSERT_EQ(proftest::readBack(read, proftest::filedBytes(g)), Zcad::eOk);
    EXPECT_EQ(read.overrideLabelCount(), 0);
    // cleanUp keeps the moved labels; only removeAll drops them.
    g.cleanUp();
    EXPECT_EQ(g.overrideLabelCount(), 1);
    g.removeAll();
    EXPECT_EQ(g.overrideLabelCount(), 0);
}

TEST_F(ProfileGeneratorInView, GripsOfPVILabelsStartAtThePVIInTheView) {
    auto profile = proftest::profileOf({{100, 10}, {300, 20}, {500, 12}});
    TqDbProfileView* view = nullptr;
    // Opened by hand for reading, so it has to be paired with the close at the end of the test.
    ASSERT_EQ(zcdbOpenObject(view, addView(), ZcDb::kForRead), Zcad::eOk);
    const TqRsProfilePVI* middle = profile->pviAt(1);
    // Moved labels are kept by the PVI's own number, which need not equal its index of 1.
    const int number = static_cast<int>(middle->number());
    const ZcGePoint3d drawn = proftest::drawnInDefaultView({300, 20});
    Gen g;  // a PVI generator
    EXPECT_EQ(g.gripPoint(number, 0.0, profile.get(), view), drawn);
    // An unknown number, and a kind without grips, start at the origin.
    EXPECT_EQ(g.gripPoint(9999, 0.0, profile.get(), view), ZcGePoint3d::kOrigin);
    Gen curves;
    curves.setGeneratorType(Gen::kCurveCrest);
    EXPECT_EQ(curves.gripPoint(number, 0.0, profile.get(), view), ZcGePoint3d::kOrigin);
    // Unpinned, the move is kept as it is and the grip follows it.
    const ZcGeVector2d move(4, -3);
    EXPECT_TRUE(g.moveGripPoint(number, 0.0, move, profile.get(), view));
    // The move created the entry: nothing was stored under this number before.
    ASSERT_NE(g.overrideLabel(number), nullptr);
    EXPECT_EQ(g.overrideLabel(number)->offset(), move);
    EXPECT_EQ(g.gripPoint(number, 0.0, profile.get(), view), drawn + ZcGeVector3d(4, -3, 0));
    // Pinned, the label keeps its place in the drawing.
    TqRsProfileLabel pinned;
    pinned.setIsPinned(true);
    // Replaces the entry that the first move left, so the pinned case starts from a zero offset.
    g.setOverrideLabel(number, pinned);
    EXPECT_TRUE(g.moveGripPoint(number, 0.0, move, profile.get(), view));
    // For a pinned label the stored offset is a position in the drawing: the PVI's drawn point
    // plus the move, not the bare (4, -3) kept for an unpinned one.
    const ZcGeVector2d stored = g.overrideLabel(number)->offset();
    EXPECT_EQ(stored, ZcGeVector2d(drawn.x + 4, drawn.y - 3));
    EXPECT_TRUE(g.overrideLabel(number)->isPinned());
    EXPECT_EQ(g.gripPoint(number, 0.0, profile.get(), view),
              ZcGePoint3d(drawn.x + 4, drawn.y - 3, 0));
    view->close();
}

TEST_F(ProfileGeneratorInView, GripsOfTangentLabelsStartAtTheTangentsMiddle) {
    auto profile = proftest::profileOf({{100, 10}, {300, 20}, {500, 12}});
    TqDbProfileView* view = nullptr;
    ASSERT_EQ(zcdbOpenObject(view, addView(), ZcDb::kForRead), Zcad::eOk);
    Gen g;
    g.setGeneratorType(Gen::kTangent);
    // The number of the middle PVI selects the tangent that ends there, from (100, 10) to (300,
    // 20). Its middle is (200, 15); the tangent after it would give (400, 16).
    const int number = static_cast<int>(profile->pviAt(1)->number());
    // Without curves the tangent runs from PVI to PVI.
    EXPECT_EQ(g.gripPoint(number, 0.0, profile.get(), view),
              proftest::drawnInDefaultView({200, 15}));
    view->close();
}

TEST_F(ProfileGeneratorInView, TheOtherProfileIsAnIdThatOpensAsAProfile) {
    auto* other = new TqDbProfile();
    // The profile has to be in the database, since the generator keeps an id and opens it on
    // demand.
    const ZcDbObjectId profileId = tqtest::addToModelSpace(&database, other);
    Gen g;
    EXPECT_TRUE(g.profile().isNull());
    g.setProfile(profileId);
    EXPECT_EQ(g.profile(), profileId);
    // A view's id is stored like any other, but profile() answers null because the object is not a
    // profile, while profileId() still returns the id as set.
    g.setProfile(addView());
    EXPECT_TRUE(g.profile().isNull());
    EXPECT_FALSE(g.profileId().isNull());
}

}  // namespace
