/*
 * Tests the conversion and lookup functions of the geology objects against a loaded application
 * fixture: type names by code, numbers turned to text and back, colours of an element, and the
 * text a borehole lists. The number tests first change or remove the settings object in a
 * drawing's style tree, then call the functions and compare both the result and the abort log,
 * which shows whether settings were found. Logs, transcript and reactor flags are shared state, so
 * tests clear them before acting or set them again afterwards. Expected texts are Russian and
 * compared exactly.
 */
#include "tqgeologyobjects/tqgofunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/rx/zrxabort.h"

namespace {

using GeologyFunctions = gotest::LoadedGeology;
using Settings = ZcDbObjectPointer<TqDbSettingsGeology>;

// Copies into a standard vector so that a whole list can be compared in one EXPECT_EQ, with both
// lists printed on failure.
std::vector<std::wstring> namesOf(const ZcArray<CString>& names) {
    std::vector<std::wstring> out;
    for (int i = 0; i < names.length(); ++i) out.push_back(names[i].GetString());
    return out;
}

std::vector<int> codesOf(const ZcArray<int>& codes) {
    std::vector<int> out;
    for (int i = 0; i < codes.length(); ++i) out.push_back(codes[i]);
    return out;
}

int positionOf(const ZcArray<CString>& names, const wchar_t* name) {
    for (int i = 0; i < names.length(); ++i)
        if (names[i] == name) return i;
    return -1;
}

// The distance format of the given precision.
CString distanceFormat(TqSt::PrecisionType precision) {
    // A default distance value supplies everything but the precision. The tests store the
    // resulting string for elevations as well as distances, which is why elevations print with the
    // same unit suffix.
    TqStValueDistance value;
    value.setPrecision(precision);
    return value.formatString();
}

// Removes the settings entry from the geology root node, so that later lookups in this drawing
// find none. It returns void because ASSERT_EQ can only be used in such a function.
void takeOutSettings(ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> geology(TqGoStyleManager().root(database), ZcDb::kForWrite);
    ASSERT_EQ(geology.openStatus(), Zcad::eOk);
    geology->remove(CString(L"Geology_Settings"));
}

// Probes both sides of the tables: 6 is still a consistency type and 7 is not, 2 is still a probe
// type and 3 is not. The negative code -1 must give the unknown text too, since the sorted lists
// pair that code with it.
TEST(GeologyTypeTexts, CodesOutsideTheTablesAreUnknown) {
    EXPECT_EQ(tqgoBoreholeTypeString(38), CString(L"Неизвестно"));
    EXPECT_EQ(tqgoBoreholeTypeString(-1), CString(L"Неизвестно"));
    EXPECT_EQ(tqgoConsistencyTypeString(7), CString(L"Неизвестно"));
    EXPECT_EQ(tqgoProbeTypeString(3), CString(L"Неизвестно"));
    EXPECT_EQ(tqgoBoreholeTypeString(35), CString(L"Пост водомерный"));
    EXPECT_EQ(tqgoConsistencyTypeString(6), CString(L"Текучая (насыщенная водой)"));
    EXPECT_EQ(tqgoProbeTypeString(2), CString(L"Пробы воды"));
}

TEST(GeologyTypeTexts, TheBoreholeListIsSortedWithItsCodes) {
    ZcArray<CString> names;
    ZcArray<int> codes;
    tqgoGetBoreholeTypeNameSorted(names, codes);
    ASSERT_EQ(names.length(), 39);
    ASSERT_EQ(codes.length(), 39);
    // Looks every code up again, which fails if the sort moved a name without its code.
    for (int i = 0; i < names.length(); ++i)
        EXPECT_EQ(tqgoBoreholeTypeString(codes[i]), names[i]) << i;
    EXPECT_EQ(names[0], CString(L"Дудка"));
    EXPECT_EQ(codes[0], 0);
    // The unknown entry is sorted by its name like the others, so it lands at index 3 despite its
    // code of -1.
    EXPECT_EQ(names[3], CString(L"Неизвестно"));
    EXPECT_EQ(codes[3], -1);
    const int post = positionOf(names, L"Пост водомерный");
    EXPECT_EQ(codes[post], 35);
    // Checks only the first five letters of the three names before the post, so their order among
    // themselves is left open.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(names[post - k].Left(5), CString(L"Пикет")) << k;
    // Both names share the beginning "Скважина без"; the next character is a space in one and a
    // letter in the other. The space has to sort first.
    EXPECT_LT(positionOf(names, L"Скважина без опробования водоносного горизонта"),
              positionOf(names, L"Скважина безводная"));
    EXPECT_EQ(names[38], CString(L"Шурф"));
    EXPECT_EQ(codes[38], 13);
    // A second call gives the same pairs, not twice as many.
    const std::vector<std::wstring> first = namesOf(names);
    const std::vector<int> firstCodes = codesOf(codes);
    tqgoGetBoreholeTypeNameSorted(names, codes);
    EXPECT_EQ(namesOf(names), first);
    EXPECT_EQ(codesOf(codes), firstCodes);
}

TEST(GeologyTypeTexts, TheConsistencyAndProbeListsAreInTheirOrder) {
    ZcArray<CString> names;
    ZcArray<int> codes;
    // The second round passes in arrays that are already filled, so the function has to replace
    // their contents rather than append to them.
    for (int round = 0; round < 2; ++round) {
        tqgoGetConsistencyTypeNameSorted(names, codes);
        EXPECT_EQ(namesOf(names),
                  (std::vector<std::wstring>{
                      L"Мягкопластичная", L"Неизвестно", L"Пластичная (влажная)", L"Полутвердая",
                      L"Твердая (маловлажная)", L"Текучая (насыщенная водой)", L"Текучепластичная",
                      L"Тугопластичная"}));
        EXPECT_EQ(codesOf(codes), (std::vector<int>{4, -1, 3, 1, 0, 6, 5, 2}));
    }
    // The same arrays still hold the eight consistency entries here; three entries must remain.
    // Unlike the other two lists, this one has no unknown entry.
    tqgoGetProbeTypeNameSorted(names, codes);
    EXPECT_EQ(namesOf(names),
              (std::vector<std::wstring>{L"Пробы воды", L"Пробы грунта с нарушенной структурой",
                                         L"Пробы грунта с ненарушенной структурой"}));
    EXPECT_EQ(codesOf(codes), (std::vector<int>{2, 0, 1}));
}

TEST_F(GeologyFunctions, TheNoValueIntegerIsADotEvenWithoutSettings) {
    takeOutSettings(db());
    zrx::clearAbortLog();
    // INT_MIN stands for "no value". The log stays empty although the settings are gone, so this
    // answer must not depend on a reported lookup. The ordinary number 42 below does cause one
    // entry, yet is still converted.
    EXPECT_EQ(tqgoIntegerToString(INT_MIN), CString(L"."));
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(tqgoIntegerToString(42), CString(L"42"));
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    // The expected prefix is 38 characters long; the rest of the message is not compared.
    EXPECT_EQ(zrx::abortLog()[0].substr(0, 38), L"!tqgeologyobjects/tqgeologyobjects@68:");
}

TEST_F(GeologyFunctions, WithoutSettingsTheKindsDefaultFormatServesAndTheHostIsTold) {
    takeOutSettings(db());
    zrx::clearAbortLog();
    const TqStValueDistance plain;
    // The expected text comes from a default distance value, so the test holds whatever that
    // default precision is.
    EXPECT_EQ(tqgoDistanceToString(2.25, 1), plain.valueToPrompt(2.25));
    double value = 0.0;
    EXPECT_NE(tqgoStringToElevation(L"12.5", value), 0);
    EXPECT_EQ(value, 12.5);
    // One entry for each of the two conversions, in call order: the distance text first, then the
    // parsed elevation.
    ASSERT_EQ(zrx::abortLog().size(), 2u);
    EXPECT_NE(zrx::abortLog()[0].find(L"@86: "), std::wstring::npos);
    EXPECT_NE(zrx::abortLog()[1].find(L"@248: "), std::wstring::npos);
}

TEST_F(GeologyFunctions, NumbersTakeTheFormatsOfTheWorkingDrawing) {
    {
        // The inner block ends the write access before the conversions below need to read the same
        // settings object.
        Settings settings(app()->styleManager()->settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        settings->setValueFormat(TqSt::kValueDistance, distanceFormat(TqSt::kPrecision1));
        settings->setValueFormat(TqSt::kValueElevation, distanceFormat(TqSt::kPrecision3));
    }
    zrx::clearAbortLog();
    // The same 2.25 goes through two formats: one decimal place rounds it up to 2.3, three places
    // give 2.250. Mixing up the two settings would therefore show.
    EXPECT_EQ(tqgoDistanceToString(2.25, 1), CString(L"2.3м"));
    EXPECT_EQ(tqgoElevationToString(2.25, 1), CString(L"2.250м"));
    double value = 0.0;
    EXPECT_NE(tqgoStringToDistance(L"7.5", value), 0);
    EXPECT_EQ(value, 7.5);
    int whole = 0;
    EXPECT_NE(tqgoStringToInteger(L"17", whole), 0);
    EXPECT_EQ(whole, 17);
    // The value object given to the station text is not consulted.
    TqStValueStation other;
    // A precision set apart from the default, so that the two texts could differ if this object
    // were used.
    other.setPrecision(TqSt::kPrecision5);
    EXPECT_EQ(tqgoStationToString(1234.5, 1, &other), tqgoStationToString(1234.5, 1, nullptr));
    EXPECT_EQ(tqgoDoubleToString(0.5), TqStValueDouble().valueToPrompt(0.5));
    // An empty log shows that none of the conversions above fell back for want of settings.
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(GeologyFunctions, ASettingsValueTakesTheFormatOfTheDrawingGiven) {
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    {
        Settings settings(app()->styleManager()->settings(other->database()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        settings->setValueFormat(TqSt::kValueDistance, distanceFormat(TqSt::kPrecision4));
    }
    // Makes the fixture's drawing the working one, so that precision 4 can only come from the
    // database passed as argument and not from the working drawing.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    EXPECT_EQ(tqgoSettingsValueDistance(other->database()).precision(), TqSt::kPrecision4);
    EXPECT_NE(tqgoSettingsValueDistance(db()).precision(), TqSt::kPrecision4);
    EXPECT_EQ(tqgoSettingsValueDistance(other->database()).valueToPrompt(1.0), CString(L"1.0000м"));
}

TEST_F(GeologyFunctions, TheManagersAndSettersReachTheApplication) {
    EXPECT_EQ(tqgoStyleManager(), app()->styleManager());
    EXPECT_EQ(tqgoObjectManager(), app()->objectManager());
    tqgoSetRactorActive(false);
    tqgoSetSectionRactorActive(false);
    EXPECT_FALSE(tqgoIsReactorActive());
    EXPECT_FALSE(tqgoIsSectionReactorActive());
    // Switches both flags on again, as they belong to the application and not to this test.
    tqgoSetRactorActive(true);
    tqgoSetSectionRactorActive(true);
    EXPECT_TRUE(tqgoIsReactorActive());
    // Static, so that the lambda can count without a capture.
    static int calls = 0;
    tqgoSetGeologyUpdateBoreholeFormFunc([](const ZcDbObjectId&) { ++calls; });
    app()->updateBoreholeForm(ZcDbObjectId::kNull);
    // A null function takes the callback away. The second update must then do nothing, which
    // leaves the count at 1, and no later test calls this lambda.
    tqgoSetGeologyUpdateBoreholeFormFunc(nullptr);
    app()->updateBoreholeForm(ZcDbObjectId::kNull);
    EXPECT_EQ(calls, 1);
}

// Adds builders for styles and soil classes to the loaded fixture. Sources are passed as plain
// integers and cast, so the case table can hold them as numbers next to the expected colour
// indices.
struct GeologyElementColors : gotest::LoadedGeology {
    ZcDbObjectId addStyle(int hatch, int background) {
        auto* style = new TqDbGeologyElementStyle();
        style->setColor2dHatch(static_cast<TqDbGeologyElementStyle::ColorSourceType>(hatch));
        style->setColor2dBackground(
            static_cast<TqDbGeologyElementStyle::ColorSourceType>(background));
        return tqtest::addObject(db(), style);
    }
    ZcDbObjectId addGround(int main, int include) {
        auto* ground = new TqDbGeologyClassGround();
        ground->setColorMain(indexed(main));
        ground->setColorInclude(indexed(include));
        return tqtest::addObject(db(), ground);
    }
    static ZcCmColor indexed(int index) {
        ZcCmColor color;
        color.setColorIndex(static_cast<std::int16_t>(index));
        return color;
    }
};

// Runs pairs of hatch and background sources through one setup: element colour 2, main class 3 and
// 4, inclusion class 5 and 6. For the pair 5/3, the hatch takes main colour 3 from the main class
// and inclusion colour 6 from the inclusion class, while the background takes 3. Sources 5 and 6
// decide colours for a hatch but leave a background as it was.
TEST_F(GeologyElementColors, EachSourceGivesItsColourAndOthersKeepTheCallers) {
    const ZcDbObjectId main = addGround(3, 4);
    const ZcDbObjectId include = addGround(5, 6);
    const struct {
        int hatch, background;
        int hatchMain, hatchInclude, back;
    } cases[] = {
        {1, 1, 2, 2, 2},        // the element's own colour
        {5, 3, 3, 6, 3},        // each soil class's colour; the main class's main colour
        {5, 4, 3, 6, 6},        // the inclusion class's inclusion colour
        {6, 0, 7, 7, 250},      // index 7 twice; background kept
        {0, 5, 251, 252, 250},  // nothing decided
        {2, 6, 251, 252, 250},  // no index class: kept
    };
    for (const auto& c : cases) {
        auto* element = new TqDbGeologyElement();
        element->setColor(indexed(2));
        element->setGroundMain(main);
        element->setGroundInclude(include);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
        ZcDbObjectPointer<TqDbGeologyElement> open(id, ZcDb::kForWrite);
        // The style is set while the element is open for write; the downgrade that follows lets
        // the colours be read from an element open for read only.
        open->setStyleId(addStyle(c.hatch, c.background));
        open->downgradeOpen();
        // Starting indices that no source in the table yields, and different from each other, so a
        // colour that was kept can be told from one that was written.
        ZcCmColor hatchMain = indexed(251), hatchInclude = indexed(252), back = indexed(250);
        // The result is 1 even for rows where no colour is decided; 0 is for a missing element or
        // style, as tested after the loop.
        EXPECT_EQ(tqgoGetElementColors(open.object(), &hatchMain, &hatchInclude, &back, nullptr),
                  1);
        EXPECT_EQ(hatchMain.colorIndex(), c.hatchMain) << c.hatch << "/" << c.background;
        EXPECT_EQ(hatchInclude.colorIndex(), c.hatchInclude) << c.hatch << "/" << c.background;
        EXPECT_EQ(back.colorIndex(), c.back) << c.hatch << "/" << c.background;
    }
    ZcCmColor untouched = indexed(9);
    EXPECT_EQ(tqgoGetElementColors(nullptr, &untouched, &untouched, &untouched, nullptr), 0);
    EXPECT_EQ(untouched.colorIndex(), 9);
    // An element whose style does not open changes nothing.
    TqDbGeologyElement loose;
    EXPECT_EQ(tqgoGetElementColors(&loose, &untouched, &untouched, &untouched, nullptr), 0);
    EXPECT_EQ(untouched.colorIndex(), 9);
}

// ---- The borehole listing with the drawing's formats

TEST_F(GeologyFunctions, TheBoreholeListingPrintsItsLinesExactly) {
    {
        Settings settings(app()->styleManager()->settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        // Gives distances one decimal place, elevations three and coordinates two, so each printed
        // number reveals which format it went through.
        settings->setValueFormat(TqSt::kValueDistance, distanceFormat(TqSt::kPrecision1));
        settings->setValueFormat(TqSt::kValueElevation, distanceFormat(TqSt::kPrecision3));
        TqStValueCoordinate coordinate;
        coordinate.setPrecision(TqSt::kPrecision2);
        settings->setValueFormat(TqSt::kValueCoordinate, coordinate.formatString());
    }
    auto* element = new TqDbGeologyElement();
    element->setName(L"Песок");
    const ZcDbObjectId sand = tqtest::addToModelSpace(db(), element);
    auto* aquifer = new TqDbGeologyAquifer();
    aquifer->setName(L"Верховодка");
    const ZcDbObjectId water = tqtest::addObject(db(), aquifer);
    ZcDbObjectId missing;
    // An id that is not null but leads to no object, used for both an element and an aquifer.
    // Their lines must print the error text while the listing goes on.
    missing.setFromOldId(999999);

    auto* borehole = new TqDbGeologyBorehole();
    borehole->setName(L"С-7");
    // X and Y print on the coordinate line with two places; Z prints separately as the elevation,
    // 100.125.
    borehole->setPosition(ZcGePoint3d(10.5, 20.25, 100.125));
    borehole->setBoreholeType(static_cast<TqGo::BoreholeType>(35));
    // The appended numbers are layer thicknesses. The depth is their sum, 2.25 + 1.5 = 3.75,
    // printed as 3.8, so the layer whose element cannot be opened still counts.
    borehole->elementAppend(sand, 2.25);
    borehole->elementAppend(missing, 1.5);
    // For an aquifer the number is an elevation, hence 1.500 with three places in the expected
    // text.
    borehole->aquiferAppend(water, 1.5);
    borehole->aquiferAppend(missing, 2.0);
    ZcDbDate start;
    // The arguments are month, day, year: this is 2 March, printed day first as 02.03.2024.
    start.setDate(3, 2, 2024);
    ZcDbDate end;
    end.setDate(11, 14, 2025);
    borehole->setStartDate(start);
    borehole->setEndDate(end);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);

    ZcEdCommandLine& line = zcedCommandLine();
    // The command line is shared, so earlier output is dropped before the listing is captured.
    line.clearTranscript();
    ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForRead)->list();
    const std::wstring text = line.transcript();
    // Text printed before this heading is skipped; from here to the end every character must
    // match, including tabs and blank lines.
    const std::size_t from = text.find(L"\n\n  ВЫРАБОТКА");
    ASSERT_NE(from, std::wstring::npos);
    EXPECT_EQ(text.substr(from),
              L"\n\n  ВЫРАБОТКА №: С-7"
              L"\n  Координаты: 10.50м, 20.25м"
              L"\n  Отметка: 100.125м;\tГлубина: 3.8м"
              L"\n  Тип выработки: Пост водомерный"
              L"\n  Дата начала: 02.03.2024;\tДата конца: 14.11.2025"
              L"\n\n  ИГЭ:"
              L"\n  \t1: Песок (мощность = 2.3м)"
              L"\n  \t2: ОШИБКА!!!"
              L"\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:"
              L"\n  \t1: Верховодка (отметка = 1.500м)"
              L"\n  \t2: ОШИБКА!!!");

    line.clearTranscript();
    // A borehole with nothing set: both sections must keep their headings and print the "none"
    // line, and the type must read as unknown.
    const ZcDbObjectId empty = tqtest::addToModelSpace(db(), new TqDbGeologyBorehole());
    ZcDbObjectPointer<TqDbGeologyBorehole>(empty, ZcDb::kForRead)->list();
    const std::wstring none = line.transcript();
    const std::size_t at = none.find(L"\n\n  ИГЭ:");
    ASSERT_NE(at, std::wstring::npos);
    EXPECT_EQ(
        none.substr(at),
        L"\n\n  ИГЭ:\n  --- отсутствуют ---\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:\n  --- отсутствуют ---");
    // The closing line break in the pattern makes sure nothing follows the type name on its line.
    EXPECT_NE(none.find(L"\n  Тип выработки: Неизвестно\n"), std::wstring::npos);
}

}  // namespace
