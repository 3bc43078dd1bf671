// The style module in the host: LOAD brings the objects module first, every
// drawing opened afterwards gets the root with its data version and tree
// nodes, an older drawing's style keys follow the styles' names when it is
// opened again, and a save stamps a usable drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sstream>
#include <unistd.h>

#include "host/hostsession.h"
#include "headless/csvtable.h"
#include "support/hostsessiontesting.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

// The style module sets the process's tolerance once, as its library is
// mapped, and the library stays mapped for the process once loaded: no test
// takes the tolerance back, or the loads of later tests would not set it
// again where a session of the host has it set.
using HostStylesModule = dozuvtest::HostSessionTest;

TEST_F(HostStylesModule, LoadingTheStyleModuleLoadsTheObjectsModuleAndSetsTheTolerance) {
    std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nMODULES\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    const std::size_t objects = modules.find(L"TqObjects23.zrx");
    const std::size_t styles = modules.find(L"TqStyles23.zrx");
    ASSERT_NE(objects, std::wstring::npos) << dozuv::toUtf8(modules);
    ASSERT_NE(styles, std::wstring::npos) << dozuv::toUtf8(modules);
    // The script names only the style module, yet the objects module stands before it in the list,
    // as the module it builds on.
    EXPECT_LT(objects, styles);
    EXPECT_EQ(ZcGeContext::gTol.equalPoint(), 1e-8);
}

TEST_F(HostStylesModule, ANewDrawingGetsTheRootAndAnOldKeyFollowsTheNameOnOpen) {
    std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nNEW\nSTYLEADD \"Старый ключ\" \"Основной\"\nSTYLESTREE\n"
        "SAVE s.tqdwg\nCLOSE\nOPEN s.tqdwg\nSTYLESTREE\nCLOSE\n");
    const std::wstring before = outputOf(t, L"STYLESTREE");
    // The entry starts with a key that differs from the name of its style, "Старый ключ" against
    // "Основной", and its node has mark 0. Both change below.
    for (const wchar_t* line :
         {L"  data version 43, usable\n", L"  Objects: node \"Objects\", mark 0, 0 entries\n",
          L"  Documents: node \"Documents\", mark 0, 4 entries\n",
          L"  Styles: node \"Styles\", mark 0, 1 entry\n",
          L"    \"Старый ключ\": TqDbMarkerStyle \"Основной\"\n"})
        EXPECT_NE(before.find(line), std::wstring::npos) << dozuv::toUtf8(before);
    // STYLESTREE occurs twice in the transcript. Starting the search at OPEN picks the listing of
    // the reopened drawing; from the beginning it would be the first one again.
    const std::size_t second = t.find(L"Command: OPEN");
    const std::wstring after = outputOf(t, L"STYLESTREE", second);
    // Reopening has renamed the key to the name of the style and raised the mark from 0 to 1,
    // while the number of entries stays at 1.
    for (const wchar_t* line : {L"  Styles: node \"Styles\", mark 1, 1 entry\n",
                                L"    \"Основной\": TqDbMarkerStyle \"Основной\"\n"})
        EXPECT_NE(after.find(line), std::wstring::npos) << dozuv::toUtf8(after);
}

TEST_F(HostStylesModule, ASaveStampsUsableVersionsOnly) {
    struct Case {
        const char* stored;
        const wchar_t* shown;
    };
    // A stored 0 or 12 becomes 43 on saving. The values 1, 44 and -7 are not usable and keep their
    // number, so a save does not make such a drawing pass for a usable one; 44 lies just above the
    // version that is written.
    const Case cases[] = {{"0", L"  data version 43, usable"},
                          {"12", L"  data version 43, usable"},
                          {"1", L"  data version 1, not usable"},
                          {"44", L"  data version 44, not usable"},
                          {"-7", L"  data version -7, not usable"}};
    for (const Case& c : cases) {
        // With a number DRAWINGVERSION stores it, without one it shows what is stored, so the same
        // command stands on both sides of the save.
        std::wstring t = transcriptOf(std::string("LOAD TqStyles23.zrx\nNEW\nDRAWINGVERSION ") +
                                      c.stored + "\nSAVE v.tqdwg\nDRAWINGVERSION\nCLOSE\n");
        // Skips the command that stored the number; the listing to check is the one after the
        // save.
        const std::size_t save = t.find(L"Command: SAVE");
        EXPECT_NE(outputOf(t, L"DRAWINGVERSION", save).find(c.shown), std::wstring::npos)
            << c.stored << "\n"
            << dozuv::toUtf8(t);
    }
}

TEST_F(HostStylesModule, TheDemonstrationsNeedTheModuleAndCheckTheirArguments) {
    // The objects module alone is not enough: the command asks for the style module by name and
    // the script ends with status 1.
    std::wstring t = transcriptOf("LOAD TqObjects23.zrx\nNEW\nSTYLESTREE\n", 1);
    EXPECT_NE(t.find(L"Error: STYLESTREE needs the style module: LOAD TqStyles23.zrx first"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nDRAWINGVERSION abc\n", 1);
    EXPECT_NE(t.find(L"\"abc\" is no 32-bit integer"), std::wstring::npos) << dozuv::toUtf8(t);
    // Keys are compared without regard to case, so K collides with k although the two styles have
    // different names.
    t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nSTYLEADD k A\nSTYLEADD K B\n", 1);
    EXPECT_NE(t.find(L"the key \"K\" is taken"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace

namespace {

TEST_F(HostStylesModule, NamesInNaturalOrderAndPalettesAsSquares) {
    std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nNEW\nSMARTSORT \"Участок 10\" IV 2 Б II 10 \"Участок 2\"\n"
        "PALETTE 3 2\nPALETTE 6 15\nLIST\n");
    // The command is found by its echoed line, so the text has to repeat the script's line
    // exactly, quotes included.
    const std::wstring sorted = outputOf(t, L"SMARTSORT \"Участок 10\" IV 2 Б II 10 \"Участок 2\"");
    // Numbers inside a name count by value: "Участок 2" comes before "Участок 10", which a
    // comparison by characters would turn round. Roman numerals stand before the Arabic ones, and
    // the single letter Б comes after the longer names.
    EXPECT_NE(sorted.find(L"  natural order: II, IV, 2, 10, Участок 2, Участок 10, Б\n"),
              std::wstring::npos)
        << dozuv::toUtf8(sorted);
    const std::wstring palette = outputOf(t, L"PALETTE 3 2");
    // With a count of 2 the palette consists of its two end colours alone.
    EXPECT_NE(palette.find(L"  palette 3: 2 colour(s) from (255, 0, 127) to (127, 0, 255)\n"),
              std::wstring::npos)
        << dozuv::toUtf8(palette);
    EXPECT_NE(palette.find(L"  2 square(s) added"), std::wstring::npos);
    // The two palettes add 2 and 15 squares to the same drawing, hence 17 objects.
    EXPECT_NE(outputOf(t, L"LIST").find(L"Model space: 17 object(s)"), std::wstring::npos)
        << dozuv::toUtf8(outputOf(t, L"LIST"));
    // Type 7 is one past the highest type; the count 3 would be fine, so the type is what gets
    // refused.
    t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nPALETTE 7 3\n", 1);
    EXPECT_NE(t.find(L"no palette: a type 0 to 6 and a count 1 to 2000"), std::wstring::npos);
}

}  // namespace

namespace {

TEST_F(HostStylesModule, DataPropertiesShowTheirTextFormsAndValues) {
    std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nDATAPROPERTIES\n");
    const std::wstring shown = outputOf(t, L"DATAPROPERTIES");
    // A semicolon inside a value is written as \; because a bare one separates the fields. The
    // entry "2 - местная" is read back as its code 2, and of "Report|plan.pdf" the part before the
    // bar is shown.
    for (const wchar_t* line :
         {L"  Текстовый: Покрытие ;2 ;4 ;материал\\; верхний слой ;<[(Cp)]> ;-1 ; \n",
          L"    domain: 2 ;1 ;магистральная | 2 ;2 ;местная | \n",
          L"  2 - местная reads back as 2; 7 is out of the range 1-5\n",
          L"\"Report|plan.pdf\" shows Report\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
}

}  // namespace

namespace {

TEST_F(HostStylesModule, SplineCrossingsAndValueGroupBreaks) {
    std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nNEW\nSPLINECROSSINGS\nVALUEGROUPS 1 3 1 2 3 4 5 6 7 8 9 10 11\n"
        "VALUEGROUPS 0 0 1 2\n");
    const std::wstring crossings = outputOf(t, L"SPLINECROSSINGS");
    EXPECT_NE(crossings.find(L"quadratic 2D spline polyline: status 0,"), std::wstring::npos)
        << dozuv::toUtf8(crossings);
    // Leaves the third coordinate open and checks x and y; the next crossing is compared with all
    // three.
    EXPECT_NE(crossings.find(L"(5.000, 5.000,"), std::wstring::npos) << dozuv::toUtf8(crossings);
    EXPECT_NE(crossings.find(L"(5.000, 7.500, 3.000)"), std::wstring::npos)
        << dozuv::toUtf8(crossings);
    // The first two numbers are settings, the second being the count of groups, and the values are
    // 1 to 11. Four breaks bound the three groups: they start at 1, 4 and 7, and 11 is the last
    // value.
    EXPECT_NE(t.find(L"  breaks: 1 4 7 11\n"), std::wstring::npos) << dozuv::toUtf8(t);
    // Asking for 0 groups is no error; the answer is an empty set of breaks.
    EXPECT_NE(t.find(L"  breaks: none"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace

namespace {

TEST_F(HostStylesModule, APropertySetsValuesOnACircleAreListed) {
    std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nPROPERTYSET\n");
    const std::wstring shown = outputOf(t, L"PROPERTYSET");
    // The refused depth 12 leaves no trace: the list shows 7, which lies in the range 1-10. The
    // values are numbered from 1 in the order of the listing.
    for (const wchar_t* line :
         {L"  depth 12 is refused: range 1-10\n", L"  the circle links 1 property set(s)\n",
          L"  Колодцы on the circle (1 object(s)):\n", L"    1 OD:Колодцы:Глубина = 7\n",
          L"    2 OD:Колодцы:Осмотрен = Да\n", L"    3 OD:Колодцы:Примечание = нет\n",
          L"1 circle(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
}

TEST_F(HostStylesModule, TheDataManagersLinkCopyAndDropValues) {
    std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nPROPERTYSET\n");
    const std::wstring shown = outputOf(t, L"PROPERTYSET");
    // Copying passes the value on, so the second circle shows the same 7. Erasing drops the values
    // but keeps the links, which is why links are still counted at the end.
    for (const wchar_t* line :
         {L"  the second circle takes the first one's values: Глубина = 7\n",
          L"  Осмотрен as its caption: Да\n", L"  group Трубы given: semantic numbers 1, 3\n",
          L"  SD:Материал through the object-data manager = сталь\n",
          L"  erased: values dropped, links kept: 1 set, 2 semantic\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
}

}  // namespace

namespace {

TEST_F(HostStylesModule, ExpressionsShowTheirValuesAndMessages) {
    std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nNEW\nEXPRESSION 2+3*4 -2^2 {x}*2 [_E3]+1 2>1 1/0 a+1 SQRT(-{x})\n");
    // Blanks separate the expressions, so none may contain one. They are named _E1, _E2 and so on
    // in the order given, and a later one can refer to an earlier one by that name.
    const std::wstring shown =
        outputOf(t, L"EXPRESSION 2+3*4 -2^2 {x}*2 [_E3]+1 2>1 1/0 a+1 SQRT(-{x})");
    // The minus binds tighter than the power, so -2^2 is (-2)^2 = 4. {x}*2 gives 5, so x is 2.5;
    // [_E3]+1 takes that 5 and gives 6, and the root of -2.5 has no value. Three of the eight
    // fail, each with its own text, and the other five still count as evaluated without the script
    // failing.
    for (const wchar_t* line :
         {L"  _E1 = 2+3*4 -> 14\n", L"  _E2 = -2^2 -> 4\n", L"  _E3 = {x}*2 -> 5\n",
          L"  _E4 = [_E3]+1 -> 6\n", L"  _E5 = 2>1 -> 1 (yes/no)\n",
          L"  _E6 = 1/0: Деление на нуль\n", L"  _E7 = a+1: Недопустимая лексема\n",
          L"  _E8 = SQRT(-{x}): does not evaluate\n",
          L"  the feature data offers 8 value(s); _E1 through it = 14\n",
          L"  5 expression(s) evaluated"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
}

}  // namespace

namespace {

TEST_F(HostStylesModule, QuantitiesOfAPolylineGoToTheNamedFile) {
    std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nQUANTITY q.csv\nQUANTITY again.csv\n");
    const std::wstring first = outputOf(t, L"QUANTITY q.csv");
    // The polyline of 20 m by 5 m has a perimeter of 2 * (20 + 5) = 50 m and an area of 20 * 5 =
    // 100 m2, the first two quantities; the manhole is counted by pieces.
    for (const wchar_t* line : {L"  group Тротуар attached to a closed polyline of 20 m by 5 m\n",
                                L"    Бордюр БР 100.30.15 (Длина, м, 1.000): 50.00 м\n",
                                L"    Плитка тротуарная (Площадь, м2, 1.000): 100.00 м2\n",
                                L"    Люк смотровой (Количество, шт, 2.000): 2.00 шт\n",
                                L"  read back: 4 line(s), quantities 50.000 100.000 2.000 15.000\n",
                                L"  4 quantit(ies) written to q.csv\n"})
        EXPECT_NE(first.find(line), std::wstring::npos) << dozuv::toUtf8(first);
    // A second take-off in the same drawing names its materials anew.
    const std::wstring second = outputOf(t, L"QUANTITY again.csv");
    // The name is already taken by the first take-off in this drawing, so the second gets a number
    // in brackets.
    EXPECT_NE(second.find(L"    Люк смотровой (1) (Количество, шт, 2.000): 2.00 шт\n"),
              std::wstring::npos)
        << dozuv::toUtf8(second);
    // Opened in binary so that the mark and the line ends are compared as they are in the file.
    std::ifstream csv(out / "again.csv", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // file begins with the byte-order mark and the heading.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF" + dozuv::toUtf8(L"Номер;Материал;Категория;Способ;"
                                                        L"Расход;Количество;Ед.\n"),
                         0),
              0u);
    // The row is number 8: each take-off has four lines, and the numbers run on from the first
    // one. The line break in front ties the 8 to the start of a row, so that 18 would not match.
    EXPECT_NE(text.find(dozuv::toUtf8(L"\n8;Щебень фр. 20-40 (1);Благоустройство;Площадь, м2;"
                                      L"1;15;м3\n")),
              std::string::npos);
    // What a spreadsheet or another reader makes of it.
    std::vector<tqheadless::CsvRow> rows;
    std::wstring error;
    // Has to end the test on failure, since the lines below index into the rows.
    ASSERT_TRUE(tqheadless::readCsv(text, L';', rows, error)) << dozuv::toUtf8(error);
    // The heading and four quantities.
    ASSERT_EQ(rows.size(), 5u);
    // The first cell is equal without the byte-order mark, so the reader has taken the mark off.
    EXPECT_EQ(rows[0][0], L"Номер");
    double amount = 0;
    // Column 5 is Количество, and the last row holds the 15 seen in the text above.
    EXPECT_TRUE(tqheadless::csvNumber(rows[4][5], amount));
    EXPECT_EQ(amount, 15.0);
}

// The quantities file and the report table's outputs are written as every
// output is: whole, through a temporary that replaces a link instead of
// following it, under names of any script, one name an output.
TEST_F(HostStylesModule, QuantityAndReportTableOutputsAreWrittenWholeAndNeverThroughALink) {
    // The folder is made by hand because the links must be in place before the session starts.
    fs::create_directories(out);
    // Lies beside the output folder and not in it, with a name taken from the folder so that tests
    // with different folders do not meet.
    const fs::path outside = out.parent_path() / (out.filename().string() + "-outside.txt");
    std::ofstream(outside) << "outside";
    fs::create_symlink(outside, out / "q.csv");
    fs::create_symlink(outside, out / "list.png");
    // A leftover with the name pattern of a temporary for q.csv; writing that output must clear it
    // away.
    std::ofstream(out / ".q.csv.tq-writing-Ab12Cd") << "left by a killed writer";
    std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nNEW\nQUANTITY q.csv\nREPORTTABLE book.xlsx list.png\n"
        "REPORTTABLE Отчёт.xlsx Отчёт.png\n");
    EXPECT_NE(t.find(L"  list picture written"), std::wstring::npos) << dozuv::toUtf8(t);
    // A writer that followed one of the links would have overwritten this file, so its old text
    // shows that the links were replaced.
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "outside");
    for (const char* name : {"q.csv", "list.png", "book.xlsx"}) {
        // is_regular_file() follows a link and would accept one that leads to a regular file, so
        // the link has to be ruled out separately.
        EXPECT_FALSE(fs::is_symlink(out / name)) << name;
        EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(out / fs::path(dozuv::toUtf8(L"Отчёт.xlsx"))));
    EXPECT_TRUE(fs::is_regular_file(out / fs::path(dozuv::toUtf8(L"Отчёт.png"))));
    EXPECT_FALSE(fs::exists(out / ".q.csv.tq-writing-Ab12Cd")) << "the stale temporary is gone";
    // The fixture's folder does not contain this file, so the test removes it itself.
    fs::remove(outside);

    // One name for both outputs would let the picture replace the workbook.
    t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nREPORTTABLE same.xlsx same.xlsx\n", 1);
    EXPECT_NE(t.find(L"Error: two outputs of the command are named \"same.xlsx\""),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    // The refusal comes before anything is written under the name, so not even the workbook is
    // left.
    EXPECT_FALSE(fs::exists(out / "same.xlsx"));
}

TEST_F(HostStylesModule, QuantityRefusesBadArgumentsAndAMissingModule) {
    struct QuantityCase {
        const char* script;
        const wchar_t* message;
    };
    // The first script has a drawing but no module; the others have the module, so that their own
    // mistake is what is reported: no name, two names, or a path that leads out of the output
    // folder.
    for (const QuantityCase& c :
         {QuantityCase{"NEW\nQUANTITY q.csv\n", L"Error: QUANTITY needs the style module"},
          QuantityCase{"LOAD TqStyles23.zrx\nNEW\nQUANTITY\n",
                       L"Error: QUANTITY takes an output file name"},
          QuantityCase{"LOAD TqStyles23.zrx\nNEW\nQUANTITY a.csv b.csv\n",
                       L"Error: QUANTITY takes an output file name"},
          QuantityCase{"LOAD TqStyles23.zrx\nNEW\nQUANTITY ../q.csv\n",
                       L"Error: output file must be a plain file name"}}) {
        const std::wstring t = transcriptOf(c.script, 1);
        EXPECT_NE(t.find(c.message), std::wstring::npos) << dozuv::toUtf8(t);
    }
    EXPECT_FALSE(fs::exists(out / "q.csv"));
}

}  // namespace

namespace {

TEST_F(HostStylesModule, StationsAndGroupsBeyondTheirNumbersAreRefused) {
    // A station number is the length divided by 100, so 1e20 gives 1e18, far beyond a billion. In
    // an equation the station numbers must be whole and within 2147483647, which 1e10 and 6.5 are
    // not. The value -2147483647 is still accepted as a number, and the equation then fails
    // because it does not fit.
    const struct {
        const char* line;
        const wchar_t* error;
    } cases[] = {
        {"STATIONS 0 1000 up - 1e20",
         L"Error: STATIONS: length 1e20: its station has a number beyond a billion"},
        {"STATIONS 0 1000 up - -1e12",
         L"Error: STATIONS: length -1e12: its station has a number beyond a billion"},
        {"STATIONS 1e20 1000 up - 10",
         L"Error: STATIONS: the stations from 1e20 over 1000 have numbers beyond a billion"},
        {"STATIONS 0 1e300 down - 10",
         L"Error: STATIONS: the stations from 0 over 1e300 have numbers beyond a billion"},
        {"STATIONS 0 1000 up 1e10,500,6,620 700",
         L"Error: STATIONS: equation \"1e10,500,6,620\": station numbers are whole numbers within "
         L"2147483647 either way"},
        {"STATIONS 0 1000 up 5,500,6.5,620 700",
         L"Error: STATIONS: equation \"5,500,6.5,620\": station numbers are whole numbers within "
         L"2147483647 either way"},
        {"STATIONS 0 1000 up -2147483647,500,6,620 700",
         L"  equation \"-2147483647,500,6,620\" does not fit"},
        {"VALUEGROUPS 0 2000000000 1 2 3",
         L"Error: VALUEGROUPS: at most 10000 groups, not 2000000000"},
    };
    for (const auto& c : cases) {
        // Every line gets a fresh script with the module and a drawing, so the error can come from
        // that line alone.
        const std::wstring t =
            transcriptOf(std::string("LOAD TqStyles23.zrx\nNEW\n") + c.line + "\n", 1);
        EXPECT_NE(t.find(c.error), std::wstring::npos) << c.line << "\n" << dozuv::toUtf8(t);
    }
    // The counterpart just inside the limit: 90000000000 / 100 = 900000000, less than a billion,
    // with a remainder of 0 printed as +00.00.
    const std::wstring shown =
        transcriptOf("LOAD TqStyles23.zrx\nNEW\nSTATIONS 0 1000 up - 90000000000\n");
    EXPECT_NE(shown.find(L"length 90000000000: 900000000+00.00"), std::wstring::npos)
        << dozuv::toUtf8(shown);
}

}  // namespace
