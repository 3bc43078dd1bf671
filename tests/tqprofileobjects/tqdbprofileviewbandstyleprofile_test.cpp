/*
 * Tests the settings, components, label layouts and stored records of a profile-data band style.
 * The record tests build bytes by hand: a small base style writes the component list, then come
 * the version word and a body written by the helpers, and the bytes go through one reading helper
 * that also checks that nothing is left over. The fields carry no tags, so the order and type of
 * each write in the helpers is the format itself. The feature and location tests look at the
 * bindings of the layouts, and the location tests work on a drawing context that is static and
 * shared by the whole class. The main fixture runs with its own working database and no current
 * document, which decides what the default formats are.
 */
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "support/recordtesting.h"

namespace {

using BpsStyle = TqDbProfileViewBandStyleProfile;

// Reaches the bindings and the value callbacks the class keeps protected.
struct BpsOpen : TqDbProfileViewBandStyleProfile {
    using TqDbProfileViewBandStyleProfile::connectToLayout;
    using TqDbProfileViewBandStyleProfile::connectToLayoutDistance;
};

// A band style base whose stored component list is the base's three and
// then the named positions of a new profile-data style.
struct BpsStoredBase : TqDbProfileViewBandStyle {
    // The positions go in after the components the base constructor makes, in the order given, so
    // a list with gaps gives a stored list that is shorter than that of a new style and has its
    // later names moved up.
    explicit BpsStoredBase(const std::vector<int>& positions) {
        for (int index : positions)
            m_arrDisplayStyles2d.append(
                new TqRsDisplayStyle(BpsStyle::componentName(index), this, true, false));
    }
};

// Makes the fixture's database the working one while a test runs, since styles built in the tests
// take no database as an argument.
struct ProfileDataBandStyle : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        tqdbGetTextStyleIdFromString(L"Standard", standard);
    }
    // The host services hold a plain pointer to the fixture's database, and the fixture is
    // destroyed right after this, so the earlier database has to be back in place by then.
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId standard;
};

// For tests that need a current document; the other fixture runs without one.
struct ProfileDataBandStyleLoaded : proftest::LoadedDrawingTest {};

// The stored positions of each older list (the rest the reader inserts).
const std::vector<int> kBpsListV1 = {5, 6, 12, 13};
// Eight positions for the eight layouts versions 2 and 3 write. From here up to version 5 a record
// has as many layouts as named components, so a position added to one of these lists needs a
// layout in the body as well.
const std::vector<int> kBpsListV2 = {4, 5, 6, 7, 12, 13, 19, 20};
// Adds 10 and 11 to the version 2 list.
const std::vector<int> kBpsListV4 = {4, 5, 6, 7, 10, 11, 12, 13, 19, 20};
// Adds 3 and 9 to the version 4 list.
const std::vector<int> kBpsListV5 = {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 19, 20};
// Adds the eight project-graphics components, 21 to 28, which bring no layouts with them: version
// 6 still writes 12. Still absent are 8 and 14 to 18, so 3 from the base and 20 from here leave 6
// for the reader to insert to reach 29.
const std::vector<int> kBpsListV6 = {3,  4,  5,  6,  7,  9,  10, 11, 12, 13,
                                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

// Starts at 3 because the base style supplies positions 0 to 2 itself; with 29 components this
// gives the 26 positions 3 to 28.
std::vector<int> bpsAllOwn() {
    std::vector<int> all;
    for (int i = 3; i < BpsStyle::kComponentCount; ++i) all.push_back(i);
    return all;
}

// No count is written in front of the layouts, so the reader has to know it from the version. One
// layout too many or too few here shifts every field behind it.
void bpsWriteLayouts(ZcDbDwgFiler& f, int count) {
    const TqRsLabelLayout layout;
    for (int i = 0; i < count; ++i) layout.dwgOutFields(&f);
}

// Items 20 to 34 of the current record with defaults but the stored
// equation flag.
void bpsWriteItems20to34(ZcDbDwgFiler& f, bool storedEquation) {
    f.writeInt32(4);
    f.writeInt32(10);
    f.writeBool(false);
    f.writeInt32(1);
    f.writeBool(false);
    f.writeDouble(50.0);
    // Four flags are true and three false, as in versions 2 and 3, but in another pattern, so the
    // two bodies cannot share this line.
    for (bool flag : {true, false, false, false, true, true, true}) f.writeBool(flag);
    f.writeBool(storedEquation);
    f.writeDouble(100.0);
}

// Items 35 to 37 are missing between the previous helper and this one because they depend on the
// version: 35 comes with version 9, 36 and 37 with version 10, and the caller writes them in
// between.
void bpsWriteItems38to48(ZcDbDwgFiler& f) {
    f.writeBool(false);
    f.writeInt32(0);
    f.writeDouble(0.2);
    f.writeDouble(2.0);
    f.writeDouble(2.0);
    f.writeString(L"");
    f.writeString(BpsStyle::kDefaultStationFormat);
    f.writeDouble(2.0);
    f.writeString(L"");
    f.writeDouble(2.0);
    f.writeString(L"");
}

// Five flags, the minor station step and eight flags make the 14 items. Versions 6 and 7 do not
// have this block and go from item 48 straight to item 63.
void bpsWriteItems49to62(ZcDbDwgFiler& f) {
    for (int i = 0; i < 5; ++i) f.writeBool(true);
    f.writeDouble(20.0);
    for (int i = 0; i < 8; ++i) f.writeBool(true);
}

void bpsWriteItems63to67(ZcDbDwgFiler& f) {
    f.writeDouble(2.0);
    f.writeDouble(2.0);
    f.writeString(L"");
    f.writeString(L"");
    f.writeDouble(0.5);
}

// A whole record of `version` with the stored component positions; what
// follows the version word comes from `body`.
std::vector<std::uint8_t> bpsRecord(const std::vector<int>& positions, std::uint32_t version,
                                    const std::function<void(ZcDbDwgFiler&)>& body) {
    BpsStoredBase base(positions);
    ZcDbDwgFiler f;
    // The qualified call writes the base class's part alone. It is checked with EXPECT because
    // ASSERT returns without a value and cannot stand in a function that returns one.
    EXPECT_EQ(base.TqDbProfileViewBandStyle::dwgOutFields(&f), Zcad::eOk);
    // The version word stands behind the component list, so a reader meets the list before it
    // knows which version it belongs to.
    f.writeUInt32(version);
    body(f);
    return f.bytes();
}

// What versions 8 to 10 store after the version word, with defaults.
void bpsWriteV8Plus(ZcDbDwgFiler& f, std::uint32_t version, bool storedEquation) {
    bpsWriteLayouts(f, 18);
    bpsWriteItems20to34(f, storedEquation);
    // Item 35, the percentage for distances. A version 8 record goes from item 34 directly to item
    // 38, a version 9 record has this one double in between, and version 10 has the double, a flag
    // and an integer.
    if (version >= 9) f.writeDouble(1.0);
    if (version >= 10) {
        f.writeBool(true);
        f.writeInt32(0);
    }
    bpsWriteItems38to48(f);
    bpsWriteItems49to62(f);
    bpsWriteItems63to67(f);
    // The precision for irregular stations closes the record. Version 7 ends with it too, version
    // 6 does not.
    f.writeDouble(0.01);
}

// A record of each stored version with the defaults of a new style.
std::vector<std::uint8_t> bpsDefaultRecord(std::uint32_t version, bool storedEquation) {
    switch (version) {
        case 1:
            // Of the two doubles behind the four layouts, the second is the point interval.
            return bpsRecord(kBpsListV1, 1, [](ZcDbDwgFiler& f) {
                bpsWriteLayouts(f, 4);
                f.writeDouble(10.0);
                f.writeDouble(50.0);
            });
        case 2:
        case 3:
            // Capturing by reference holds here because bpsRecord calls the body before it
            // returns. Version 3 differs from 2 by two flags: the numbers 4, 10, 1, 50.0 of
            // version 2 become 4, 10, false, 1, false, 50.0.
            return bpsRecord(kBpsListV2, version, [&](ZcDbDwgFiler& f) {
                bpsWriteLayouts(f, 8);
                f.writeInt32(4);
                f.writeInt32(10);
                if (version == 3) f.writeBool(false);
                f.writeInt32(1);
                if (version == 3) f.writeBool(false);
                f.writeDouble(50.0);
                // stationUse, pointUse, VGP 1, PVI 1, VGP 2, PVI 2, station data, equation.
                for (bool flag : {true, false, true, false, true, false, true}) f.writeBool(flag);
                f.writeBool(storedEquation);
                f.writeDouble(100.0);
            });
        case 4:
            return bpsRecord(kBpsListV4, 4, [&](ZcDbDwgFiler& f) {
                bpsWriteLayouts(f, 10);
                bpsWriteItems20to34(f, storedEquation);
            });
        case 5:
            return bpsRecord(kBpsListV5, 5, [&](ZcDbDwgFiler& f) {
                bpsWriteLayouts(f, 12);
                bpsWriteItems20to34(f, storedEquation);
            });
        case 6:
        case 7:
            // Both versions store the same components; version 7 adds a thirteenth layout and the
            // closing precision.
            return bpsRecord(kBpsListV6, version, [&](ZcDbDwgFiler& f) {
                bpsWriteLayouts(f, version == 6 ? 12 : 13);
                bpsWriteItems20to34(f, storedEquation);
                bpsWriteItems38to48(f);
                bpsWriteItems63to67(f);
                if (version == 7) f.writeDouble(0.01);
            });
        default:
            // Takes versions 8 to 10, which store the full component list; bpsWriteV8Plus sorts
            // out their differences.
            return bpsRecord(bpsAllOwn(), version,
                             [&](ZcDbDwgFiler& f) { bpsWriteV8Plus(f, version, storedEquation); });
    }
}

// Reads the record and answers the status; the whole record must be taken.
Zcad::ErrorStatus bpsRead(BpsStyle& style, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler f;
    f.setBytes(bytes);
    const Zcad::ErrorStatus es = style.dwgInFields(&f);
    // A reader that skips a trailing field would still answer eOk, so the position is compared
    // with the length. After a failure the reader may have stopped anywhere, and the position says
    // nothing.
    if (es == Zcad::eOk) EXPECT_EQ(f.position(), bytes.size()) << "the record is read to its end";
    return es;
}

void bpsExpectNamesOfANewStyle(const BpsStyle& style) {
    // Stops this helper before it asks for a component past the end of a short list. It does not
    // end the calling test, which goes on with its next line.
    ASSERT_EQ(style.displayStyle2dCount(), BpsStyle::kComponentCount);
    for (int i = 0; i < BpsStyle::kComponentCount; ++i)
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), BpsStyle::componentName(i)) << i;
}

// Counts entries by address, not by name, so 0 means the layout is not registered, and 2 means it
// was registered twice without a second layout being made.
int bpsRegistered(const BpsStyle& style, const TqRsLabelLayout* layout) {
    int count = 0;
    for (int i = 0; i < style.layoutCount(TqPf::kBandDrawLabelMode0); ++i)
        if (style.layoutObjectAt(i, TqPf::kBandDrawLabelMode0) == layout) ++count;
    return count;
}

std::vector<unsigned int> bpsLocations(const TqRsLabelLayout& layout) {
    std::vector<unsigned int> numbers;
    for (int i = 0; i < layout.featureData().locationCount(); ++i)
        numbers.push_back(layout.featureData().locationNumber(i));
    return numbers;
}

TEST_F(ProfileDataBandStyle, ANewStyleHasItsComponentsAndSettings) {
    // A precondition, not a result: with a current document the format strings would come from its
    // templates and the last checks below would fail.
    ASSERT_EQ(zcDocManager->curDocument(), nullptr);
    BpsStyle style;
    EXPECT_EQ(style.height(), 10.0);
    EXPECT_EQ(style.titleTextContent(), L"Данные профиля");
    ASSERT_EQ(style.displayStyle2dCount(), 29);
    // The loop goes through all 29 positions, so the ones left out here (6, 8 and 10 to 20) are
    // checked to be hidden.
    const std::vector<int> visible = {0, 1, 2, 3, 4, 5, 7, 9, 21, 22, 23, 24, 25, 26, 27, 28};
    for (int i = 0; i < 29; ++i) {
        const bool shown = std::find(visible.begin(), visible.end(), i) != visible.end();
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), shown) << i;
        EXPECT_FALSE(style.displayStyle2dAt(i)->isHidden()) << i;
    }
    struct Named {
        TqRsDisplayStyle* component;
        int index;
        const wchar_t* name;
    };
    // Ties each accessor to a position in the list and to a name, since an accessor that returns
    // the neighbouring component would still give a valid pointer.
    const Named named[] = {
        {style.displayStartPoint(), 3, L"Точка начала"},
        {style.displayIrregular(), 8, L"Неправильные пикеты"},
        {style.displayProfile1ExtremumMinus(), 16, L"Экстремумы кривых Профиля 1 (-)"},
        {style.displayDistance(), 20, L"Расстояния"},
        {style.displayProjKilometre(), 21, L"Проектная графика – Километры"},
        {style.displayProjDistanceLabel(), 25, L"Проектная графика – Расстояния – Подписи"},
        {style.displayProjEquationBorder(), 28, L"Проектная графика – Резаные пикеты – Границы"},
    };
    for (const Named& n : named) {
        EXPECT_EQ(n.component, style.displayStyle2dAt(n.index));
        EXPECT_EQ(n.component->name(), n.name);
    }
    // The project-graphics names use the en dash, the extremes the hyphen-minus.
    EXPECT_NE(std::wstring(BpsStyle::componentName(21)).find(L'\u2013'), std::wstring::npos);
    EXPECT_NE(std::wstring(BpsStyle::componentName(16)).find(L"(-)"), std::wstring::npos);

    // The record writers above store these same numbers as their defaults, for example 4, 10, 1
    // and 50.0. A change of a default here has to be weighed against them.
    EXPECT_EQ(style.precision(), 4);
    EXPECT_EQ(style.kilometreRatio(), 10);
    EXPECT_EQ(style.stationDigit(), 1);
    EXPECT_EQ(style.pointInterval(), 50.0);
    EXPECT_TRUE(style.stationUse());
    EXPECT_FALSE(style.equationUse());
    EXPECT_EQ(style.muteDistance(), 100.0);
    EXPECT_EQ(style.projectGraphicMode(), BpsStyle::kProjectGraphicStations);
    EXPECT_EQ(style.projMinTextDist(), 0.2);
    EXPECT_EQ(style.projPointStationMinorStep(), 20.0);
    EXPECT_EQ(style.projMinTextHeight(), 0.5);
    EXPECT_EQ(style.irregularPrecision(), 0.01);
    EXPECT_EQ(style.distanceSDPercent(), 1.0);
    EXPECT_TRUE(style.roundDistance());
    EXPECT_EQ(style.roundDistancePrecision(), 0);
    // Without a current document the drawing's templates are not asked.
    EXPECT_EQ(style.projStationFormat(), L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Ol_s");
    for (const CString& format : {style.projKilometreFormat(), style.projElevationFormat(),
                                  style.projElevationDifferenceFormat(), style.projDistanceFormat(),
                                  style.projEquationFormat()})
        EXPECT_TRUE(format.IsEmpty());
}

TEST_F(ProfileDataBandStyleLoaded, WithACurrentDocumentTheFormatsComeFromTheTemplates) {
    BpsStyle style;
    EXPECT_FALSE(style.projKilometreFormat().IsEmpty());
    EXPECT_FALSE(style.projElevationFormat().IsEmpty());
    EXPECT_EQ(style.projElevationDifferenceFormat(), style.projElevationFormat());
    EXPECT_FALSE(style.projDistanceFormat().IsEmpty());
    EXPECT_EQ(style.projEquationFormat(), style.projDistanceFormat());
    EXPECT_EQ(style.projStationFormat(), BpsStyle::kDefaultStationFormat);
}

TEST_F(ProfileDataBandStyle, ANonPositiveKilometreRatioIsRefused) {
    BpsStyle style;
    // Starts from 5, not from the default 10, so that a refused value can be told from a reset to
    // the default.
    style.setKilometreRatio(5);
    for (int refused : {0, -10}) {
        style.setKilometreRatio(refused);
        EXPECT_EQ(style.kilometreRatio(), 5) << refused;
    }
    style.setPrecision(-3);
    EXPECT_EQ(style.precision(), -3) << "other setters store what they are given";
}

TEST_F(ProfileDataBandStyle, EachLayoutIsRegisteredOnceOwnedAndBound) {
    BpsStyle source;
    BpsStyle style;
    // Assigns three times to the same target: an assignment that registered its 18 layouts again
    // without clearing the list would show up in the counts below.
    for (int round = 0; round < 3; ++round) {
        source.layoutDistance().useScale() = true;
        source.layoutDistance().textStyle() = proftest::idOf(55);
        style = source;
    }
    ASSERT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode0), 18);
    ASSERT_EQ(style.layoutCount(TqPf::kBandDrawLabelMode1), 18);
    for (int i = 0; i < BpsStyle::kLayoutCount; ++i) {
        TqRsLabelLayout* layout = style.layoutAt(i);
        EXPECT_EQ(style.layoutObjectAt(i, TqPf::kBandDrawLabelMode1), layout) << i;
        EXPECT_EQ(style.layoutNameAt(i, TqPf::kBandDrawLabelMode0), BpsStyle::layoutName(i));
        EXPECT_EQ(bpsRegistered(style, layout), 1) << i;
        // The owner has to be the target; a layout still pointing to the source would be left with
        // a dangling owner once the source is gone.
        EXPECT_EQ(layout->ownerStyle(), &style) << i;
        // The source has scale use on and a foreign text style in its distance layout, so these
        // two checks show that binding puts both back to what the target style uses.
        EXPECT_FALSE(layout->useScale().value()) << i;
        EXPECT_EQ(layout->textStyle().value(), style.textStyle()) << i;
        EXPECT_NE(layout->featureData().featureGetValueFunc(), nullptr) << i;
    }
    EXPECT_EQ(&style.layoutStartPoint(), style.layoutAt(0));
    EXPECT_EQ(&style.layoutDistance(), style.layoutAt(17));
    EXPECT_EQ(BpsStyle::layoutName(5), CString(L"Неправильные пикеты"));

    BpsStyle copy(style);
    EXPECT_EQ(copy.layoutCount(TqPf::kBandDrawLabelMode0), 18);
    EXPECT_EQ(copy.layoutAt(3)->ownerStyle(), &copy);
    // The clone belongs to the caller, so it is held by a smart pointer.
    std::unique_ptr<BpsStyle> cloned(static_cast<BpsStyle*>(style.clone()));
    EXPECT_EQ(cloned->layoutAt(17)->ownerStyle(), cloned.get());
    BpsStyle target;
    // A value other than the source's 4 shows that copyFrom overwrites the settings of an existing
    // style.
    target.setPrecision(2);
    ASSERT_EQ(target.copyFrom(&style), Zcad::eOk);
    EXPECT_EQ(target.precision(), 4);
    EXPECT_EQ(target.layoutCount(TqPf::kBandDrawLabelMode0), 18);
    EXPECT_EQ(target.copyFrom(nullptr), Zcad::eNullObjectPointer);
    TqDbProfileViewBandStyle plain;
    EXPECT_NE(target.copyFrom(&plain), Zcad::eOk);
}

TEST_F(ProfileDataBandStyle, BindingTwiceKeepsOneFeatureSetAndTwoEntries) {
    BpsOpen style;
    TqRsLabelLayout& point = style.layoutPoint();
    const int values = point.featureData().valueCount();
    // The constructor has already bound this layout. A second binding replaces the features and
    // locations, which stay at 3, but appends to the registration list without looking for an
    // earlier entry.
    style.connectToLayout(&point, L"Дополнительные точки");
    EXPECT_EQ(point.featureData().valueCount(), values);
    EXPECT_EQ(point.featureData().locationCount(), 3);
    EXPECT_EQ(bpsRegistered(style, &point), 2);
}

TEST_F(ProfileDataBandStyle, TheFeatureSetsOfTheBindings) {
    BpsStyle style;
    struct Case {
        const TqRsLabelLayout* layout;
        std::vector<const wchar_t*> values;
        std::vector<unsigned int> locations;
    };
    // The codes 80 to 88 number a grid of three rows by three columns, row by row from the top.
    // Labels that stand at one station use the middle column: top 81, middle 84, bottom 87.
    const std::vector<unsigned int> middle = {81, 84, 87};
    // Labels for a stretch between two stations can anchor at its start, middle and end, so they
    // get the whole grid.
    const std::vector<unsigned int> all = {80, 81, 82, 83, 84, 85, 86, 87, 88};
    const Case cases[] = {
        {&style.layoutStation(),
         {L"Значение пикета", L"Отметка Профиля 1", L"Отметка Профиля 2",
          L"Разность отметок Профиль 1 - Профиль 2", L"Разность отметок Профиль 2 - Профиль 1",
          L"Значение разности длин"},
         middle},
        {&style.layoutPoint(),
         {L"Значение пикета", L"Отметка Профиля 1", L"Отметка Профиля 2",
          L"Разность отметок Профиль 1 - Профиль 2", L"Разность отметок Профиль 2 - Профиль 1"},
         middle},
        {&style.layoutKilometre(),
         {L"Значение пикета", L"Номер километра", L"Отметка Профиля 1", L"Отметка Профиля 2",
          L"Разность отметок Профиль 1 - Профиль 2", L"Разность отметок Профиль 2 - Профиль 1",
          L"Значение разности длин"},
         middle},
        {&style.layoutEquation(), {L"Пикет начала", L"Пикет конца", L"Длина резаного пикета"}, all},
        {&style.layoutIrregular(),
         {L"Пикет начала", L"Пикет конца", L"Длина неправильного пикета", L"Разница длин пикетов",
          L"Длина пикета по главной трассе"},
         all},
        {&style.layoutDistance(),
         {L"Пикет начала", L"Пикет конца", L"Расстояние", L"Площадь Профиля 1",
          L"Площадь Профиля 2", L"Разность площади Профиль 1 - Профиль 2",
          L"Разность площади Профиль 2 - Профиль 1"},
         all},
        {&style.layoutProfile2PVI(),
         {L"Номер точки перелома", L"Пикет точки перелома", L"Отметка точки перелома",
          L"Отметка на кривой", L"Входной уклон", L"Выходной уклон", L"Разность уклонов",
          L"Отметка другого профиля", L"Разность отметок Этот - Другой",
          L"Разность отметок Другой - Этот"},
         middle},
    };
    for (const Case& c : cases) {
        const TqStFeatureData& data = c.layout->featureData();
        // Has to be an ASSERT, as the loop below uses the same index for the expected names.
        ASSERT_EQ(data.valueCount(), static_cast<int>(c.values.size())) << c.values[0];
        for (int i = 0; i < data.valueCount(); ++i) {
            EXPECT_EQ(data.valueAt(i)->name(), c.values[i]);
            EXPECT_EQ(data.valueUseInEditor(i), 1);
            EXPECT_EQ(data.valueIsExpression(i), 0);
        }
        EXPECT_EQ(bpsLocations(*c.layout), c.locations);
    }
    EXPECT_EQ(style.layoutDistance().featureData().locationCaption(0),
              L"Верхняя линия - начало сегмента");
    // The index counts within the layout's own list: 1 is code 84 here, while in the distance
    // layout it would be 81.
    EXPECT_EQ(style.layoutStation().featureData().locationCaption(1),
              L"Средняя линия - середина сегмента");
    // The types the values carry.
    const TqStFeatureData& pvi = style.layoutProfile1PVI().featureData();
    EXPECT_EQ(pvi.valueAt(0)->valueType(), TqSt::kValueInteger);
    EXPECT_EQ(pvi.valueAt(1)->valueType(), TqSt::kValueStation);
    EXPECT_EQ(pvi.valueAt(4)->valueType(), TqSt::kValueGrade);
    EXPECT_EQ(style.layoutDistance().featureData().valueAt(3)->valueType(), TqSt::kValueDouble);
    EXPECT_EQ(style.layoutKilometre().featureData().valueAt(6)->valueType(), TqSt::kValueDistance);
}

TEST_F(ProfileDataBandStyle, LocationsAreTheGridOfTheSegmentsBox) {
    // The context is static, so the box set below would be seen by later tests; the copy is put
    // back at the end.
    BpsStyle::LayoutData saved = BpsStyle::layout_data;
    BpsStyle::layout_data.segmentStartX = 10;
    BpsStyle::layout_data.segmentEndX = 30;
    BpsStyle::layout_data.bandTopY = 5;
    BpsStyle::layout_data.bandBottomY = 1;
    struct Case {
        unsigned int code;
        ZcGePoint2d point;
    };
    // The code less 80 is three times the row plus the column. For 85 that is 5, row 1 and column
    // 2: the right end 30 at half height, (5 + 1) / 2 = 3.
    const Case cases[] = {{80, {10, 5}}, {81, {20, 5}}, {82, {30, 5}}, {84, {20, 3}},
                          {85, {30, 3}}, {86, {10, 1}}, {88, {30, 1}}};
    for (const Case& c : cases) {
        ZcGePoint2d point(-1, -1);
        ASSERT_EQ(BpsStyle::layout_FeatureGetLocation(c.code, point, nullptr), 1) << c.code;
        EXPECT_EQ(point, c.point) << c.code;
    }
    // The codes next to the range on both sides, and 0. A refused code has to leave the point as
    // the caller set it.
    for (unsigned int code : {0u, 79u, 89u}) {
        ZcGePoint2d point(-7, -8);
        EXPECT_EQ(BpsStyle::layout_FeatureGetLocation(code, point, nullptr), 0);
        EXPECT_EQ(point, ZcGePoint2d(-7, -8));
    }
    BpsStyle::layout_data = saved;
}

TEST_F(ProfileDataBandStyle, TheDrawingContextStartsAsTheModuleLoadsIt) {
    const BpsStyle::LayoutData fresh;
    // PVI indexes start at 0, so -1 stands for no PVI.
    EXPECT_EQ(fresh.pviIndex, -1);
    EXPECT_EQ(fresh.muteDistance, 100.0);
    EXPECT_EQ(fresh.tolerance, 0.0001);
    EXPECT_EQ(fresh.profile1, nullptr);
    EXPECT_EQ(fresh.station, 0.0);
}

TEST_F(ProfileDataBandStyle, AVersion10RecordRoundTripsByteForByte) {
    BpsStyle style;
    // The values set here differ from the defaults checked earlier, such as 3 against 4 and 20
    // against 10, so a field that is not filed comes back visibly wrong.
    style.setPrecision(3);
    style.setKilometreRatio(20);
    style.setKilometreShift(true);
    style.setStationDigit(2);
    style.setPointInterval(25.0);
    style.setPointUse(true);
    style.setProfile2UsePVI(true);
    style.setEquationUse(true);
    style.setMuteDistance(50.0);
    style.setDistanceSDPercent(0.5);
    style.setRoundDistance(false);
    style.setRoundDistancePrecision(2);
    style.setUseProjectGraphic(true);
    style.setProjectGraphicMode(BpsStyle::kProjectGraphicDistances);
    style.setProjKilometreFormat(L"Формат км");
    style.setProjEquationFormat(L"Формат резаных");
    style.setProjPointIntersect(false);
    style.setProjPointStationData(true);
    style.setProjMinTextHeight(0.75);
    style.setIrregularPrecision(0.05);
    style.layoutKilometre().visibility() = false;
    style.displayDistance()->setVisible(true);

    const auto bytes = proftest::filedBytes(style);
    BpsStyle read;
    ASSERT_EQ(bpsRead(read, bytes), Zcad::eOk);
    // Filing the read style again compares the fields that have no check of their own below.
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    EXPECT_EQ(read.precision(), 3);
    EXPECT_EQ(read.kilometreRatio(), 20);
    EXPECT_TRUE(read.kilometreShift());
    EXPECT_EQ(read.pointInterval(), 25.0);
    EXPECT_TRUE(read.equationUse());
    EXPECT_EQ(read.distanceSDPercent(), 0.5);
    EXPECT_FALSE(read.roundDistance());
    EXPECT_EQ(read.roundDistancePrecision(), 2);
    EXPECT_EQ(read.projectGraphicMode(), BpsStyle::kProjectGraphicDistances);
    EXPECT_EQ(read.projKilometreFormat(), L"Формат км");
    EXPECT_EQ(read.projEquationFormat(), L"Формат резаных");
    EXPECT_FALSE(read.projPointIntersect());
    EXPECT_EQ(read.irregularPrecision(), 0.05);
    EXPECT_FALSE(read.layoutKilometre().visibility().value());
    EXPECT_TRUE(read.displayDistance()->visible());
    // The layouts keep this style's bindings.
    EXPECT_EQ(read.layoutDistance().featureData().valueCount(), 7);
    EXPECT_EQ(read.layoutCount(TqPf::kBandDrawLabelMode0), 18);
    EXPECT_EQ(read.layoutKilometre().ownerStyle(), &read);
}

TEST_F(ProfileDataBandStyle, EveryOlderListReachesTheNewComponents) {
    for (std::uint32_t version = 1; version <= 10; ++version) {
        BpsStyle read;
        ASSERT_EQ(bpsRead(read, bpsDefaultRecord(version, false)), Zcad::eOk) << version;
        bpsExpectNamesOfANewStyle(read);
    }
}

TEST_F(ProfileDataBandStyle, TheEquationFlagIsNegatedForVersions2To8) {
    struct Case {
        std::uint32_t version;
        bool stored;
        bool expected;
    };
    // Versions 8 and 9 both store false and give true and false, which fixes the place where the
    // meaning turns.
    const Case cases[] = {{2, false, true}, {3, true, false},  {5, false, true},
                          {8, false, true}, {9, false, false}, {10, true, true}};
    for (const Case& c : cases) {
        BpsStyle read;
        ASSERT_EQ(bpsRead(read, bpsDefaultRecord(c.version, c.stored)), Zcad::eOk);
        EXPECT_EQ(read.equationUse(), c.expected) << c.version;
    }
}

TEST_F(ProfileDataBandStyle, AVersion1RecordKeepsOnlyItsPointInterval) {
    const auto bytes = bpsRecord(kBpsListV1, 1, [](ZcDbDwgFiler& f) {
        bpsWriteLayouts(f, 4);
        f.writeDouble(10.0);
        // Half the default interval, so that the value read can only have come from the record.
        f.writeDouble(25.0);
    });
    BpsStyle read;
    ASSERT_EQ(bpsRead(read, bytes), Zcad::eOk);
    EXPECT_EQ(read.pointInterval(), 25.0);
    const BpsStyle fresh;
    EXPECT_EQ(read.precision(), fresh.precision());
    EXPECT_EQ(read.kilometreRatio(), fresh.kilometreRatio());
    EXPECT_EQ(read.muteDistance(), fresh.muteDistance());
    EXPECT_EQ(read.equationUse(), fresh.equationUse());
    EXPECT_EQ(read.projStationFormat(), fresh.projStationFormat());
    // The two new rows and the distance rows come visible from a repair.
    EXPECT_TRUE(read.displayStationData()->visible());
    EXPECT_TRUE(read.displayDistance()->visible());
    EXPECT_TRUE(read.displayKilometre()->visible());
    EXPECT_FALSE(read.displayProfile1PVI()->visible());
}

TEST_F(ProfileDataBandStyle, AVersion5RecordGetsTheLaterComponentsAsTheRepairMakesThem) {
    BpsStyle read;
    ASSERT_EQ(bpsRead(read, bpsDefaultRecord(5, true)), Zcad::eOk);
    bpsExpectNamesOfANewStyle(read);
    // A repaired list is not the same as a new one: here component 8 is shown and 21 to 28 are
    // hidden, while a new style has it the other way round.
    EXPECT_TRUE(read.displayIrregular()->visible());
    for (int i = 21; i <= 28; ++i) EXPECT_FALSE(read.displayStyle2dAt(i)->visible()) << i;
    for (int i = 14; i <= 18; ++i) EXPECT_FALSE(read.displayStyle2dAt(i)->visible()) << i;
    // The layout has no stored contents in this version, so it stays without components, yet it is
    // still bound to its five values.
    EXPECT_EQ(read.layoutIrregular().count(), 0);
    EXPECT_EQ(read.layoutIrregular().featureData().valueCount(), 5);
}

TEST_F(ProfileDataBandStyle, AVersion9RecordRoundsDistancesToWholeUnits) {
    BpsStyle fresh;
    // Version 9 has no fields for rounding, so the flag and its precision have to be the style's
    // own defaults, while the percentage is read from the record.
    ASSERT_EQ(bpsRead(fresh, bpsDefaultRecord(9, false)), Zcad::eOk);
    EXPECT_TRUE(fresh.roundDistance());
    EXPECT_EQ(fresh.roundDistancePrecision(), 0);
    EXPECT_EQ(fresh.distanceSDPercent(), 1.0);
}

TEST_F(ProfileDataBandStyle, ANewerRecordIsRefusedWithItsDefaultsKept) {
    // Version 11 is one above the newest one known. What follows the version word has an unknown
    // layout, so the settings must stay as they were.
    const auto bytes = bpsRecord(bpsAllOwn(), 11, [](ZcDbDwgFiler& f) { f.writeInt32(77); });
    BpsStyle read;
    EXPECT_EQ(bpsRead(read, bytes), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(read.precision(), 4);
    EXPECT_EQ(read.kilometreRatio(), 10);
}

TEST_F(ProfileDataBandStyle, AShortListIsMadeWholeWhateverItsVersion) {
    // A version-0 record with only the base's three, a version-0 record of
    // a version-1 list, and a version-10 record that lost its last five.
    struct Case {
        std::vector<int> positions;
        std::uint32_t version;
    };
    std::vector<int> cut = bpsAllOwn();
    // Leaves positions 3 to 23. With the base's three that makes 24 components, and the reader has
    // to add 24 to 28 at the end.
    cut.resize(cut.size() - 5);
    const Case cases[] = {{{}, 0}, {kBpsListV1, 0}, {cut, 10}};
    for (const Case& c : cases) {
        // A version 0 record ends at its version word, so the reader must not expect any layouts
        // or settings behind it.
        const auto bytes = bpsRecord(c.positions, c.version, [&](ZcDbDwgFiler& f) {
            if (c.version == 10) bpsWriteV8Plus(f, 10, false);
        });
        BpsStyle read;
        ASSERT_EQ(bpsRead(read, bytes), Zcad::eOk) << c.version;
        ASSERT_EQ(read.displayStyle2dCount(), 29) << c.version;
        EXPECT_NE(read.displayProjEquationBorder(), nullptr);
        EXPECT_EQ(read.displayStyle2dAt(28)->name(), BpsStyle::componentName(28));
    }
    // One past the last position gives null instead of a name.
    EXPECT_EQ(BpsStyle::componentName(29), nullptr);
    EXPECT_EQ(BpsStyle::componentName(0), CString(L"Граница полоски"));
}

TEST_F(ProfileDataBandStyle, ADamagedRecordKeepsTheSettingsAndLayouts) {
    auto bytes = bpsDefaultRecord(10, true);
    // Cuts the end off while the early fields stay whole. The record holds a precision of 4 and a
    // true equation flag, so finding 2 and false afterwards shows that the reader sets nothing
    // until the whole record has been read.
    bytes.resize(bytes.size() - 6);
    BpsStyle read;
    read.setPrecision(2);
    read.layoutStation().visibility() = false;
    EXPECT_NE(bpsRead(read, bytes), Zcad::eOk);
    EXPECT_EQ(read.precision(), 2);
    EXPECT_FALSE(read.equationUse());
    EXPECT_FALSE(read.layoutStation().visibility().value());
}

}  // namespace
