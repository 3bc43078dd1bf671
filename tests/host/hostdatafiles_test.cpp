// The user's data files of every command that reads one (SURFACE, ALIGNMENTPI,
// PROFILEPVI, NETWORKPOINTS, MATERIALVOLUMES, ASSEMBLY, ROADCORRIDOR, FENCE,
// BUILDING, STAIRS, STREETS, PAVEMENTS, SMALLFORMS, PLANTINGS): the same data
// separated by blanks, tabs, commas, or by semicolons with decimal commas as
// a spreadsheet writes CSV, give the same result; a line that could be read
// two ways, or a file that is not UTF-8, is refused by its file and line and
// adds nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "wincore/codepage.h"

namespace {

// The data of one file: its lines, each its fields; a field that starts
// with "#" is a comment to the line's end.
using Lines = std::vector<std::vector<std::string>>;

struct Kind {
    const char* name;
    const char* setup;    // the script before the command
    const char* command;  // the command before the file's name
    const char* after;    // the rest of the command line after the file's name
    Lines data;
    const wchar_t* fact;  // what the command prints for the data, worked out by hand
};

// A flat ground at 100, a straight road along x over it, its design profile
// at 102 and sample lines every 50 m with the design sections on them.
constexpr const char* kVolumesSetup =
    "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\nNEW\n"
    "SURFACE flat.txt 1\nALIGNMENTPI Прямая road.txt\nPROFILEPVI Прямая Проект design.txt\n"
    "SECTIONSALONG Прямая 50 15 15\nDESIGNSECTIONS Прямая Проект Проект 5 2 1.5\n";
// The same ground, road and sample lines with the corridors module, and the
// assembly "Дорога" of two lanes 3.5 wide falling 2% and side slopes 1:1.5
// and 1:2.
constexpr const char* kCorridorSetup =
    "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\n"
    "SURFACE flat.txt 1\nALIGNMENTPI Прямая road.txt\nPROFILEPVI Прямая Проект design.txt\n"
    "SECTIONSALONG Прямая 50 15 15\nASSEMBLY Дорога assembly.txt\n";
constexpr const char* kSitePlanSetup = "LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\n";
constexpr const char* kRoadSetup = "LOAD TqProfileObjects23.zrx\nNEW\n";

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"points",
         "LOAD TqMathematics23.zrx\nNEW\n",
         "SURFACE",
         " 1\n",
         {{"# x", "y", "z"}, {"0", "0", "100.25"}, {"10.5", "0", "101.75"}, {"0", "10.5", "100.5"}},
         L"3 points, 0 structure line(s), 1 triangles, heights 100.250 to 101.750"},
        {"PI",
         kRoadSetup,
         "ALIGNMENTPI Дорога",
         "\n",
         {{"#", "start", "station", "1000.5"},
          {"0", "0"},
          {"190.5", "0", "20.5"},
          {"190.5", "70.5"}},
         L"stations 10+00.50 to "},
        {"PVI",
         "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога road.txt\n",
         "PROFILEPVI Дорога Проект",
         "\n",
         {{"0", "100.5"}, {"100", "102.25", "40.5"}, {"150", "101.5", "R1500.5"}, {"200", "99.75"}},
         L"PVI 2 at station 100.000, elevation 102.250, grade in 0.01750, crest parabolic curve "
         L"of length 40.500"},
        {"wells",
         "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n",
         "NETWORKPOINTS SEWER К1",
         "\n",
         {{"0", "0", "102.5", "100.25", "КК-1"}, {"30", "40", "103.5", "99.75", "КК-2"}},
         L"span 1 КК-1 - КК-2: length 50.000, slope 0.01000 (10.0‰), depths 2.250 and 3.750"},
        {"materials",
         kVolumesSetup,
         "MATERIALVOLUMES Прямая",
         "\n",
         {{"#", "cut", "and", "fill"},
          {"Выемка", "Проект", "Земля"},
          {"Насыпь", "Земля", "Проект", "1.05"}},
         L"where \"Земля\" lies below \"Проект\", coefficient 1.050"},
        // Sides and kinds in any letter case, a surface layer named, a
        // comment after a line's data.
        {"assembly",
         "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\n",
         "ASSEMBLY Обход",
         " 300,0\n",
         {{"#", "side", "kind", "parameters"},
          {"LEFT", "LANE", "3.75", "2.5", "0.45"},
          {"LEFT", "DAYLIGHT", "1.5", "2.25", "Треугольники"},
          {"Right", "lane", "3.75", "-2.5", "#", "no", "pavement"},
          {"RIGHT", "DAYLIGHT", "1.5", "2"}},
         L"    left: lane \"Полоса слева\" 3.750 wide, crossfall 2.500%, pavement 0.450 deep; "
         L"then side slope \"Откос слева\" 1:1.500 in cut, 1:2.250 in fill to the surface "
         L"\"Треугольники\"\n    right: lane \"Полоса справа\" 3.750 wide, crossfall -2.500%; "
         L"then side slope \"Откос справа\" 1:1.500 in cut, 1:2.000 in fill"},
        // Two intervals meeting between sample lines, the first sampled
        // more often than the module would.
        {"intervals",
         kCorridorSetup,
         "ROADCORRIDOR Прямая Проект",
         "\n",
         {{"#", "from", "to", "assembly", "step"},
          {"START", "100.5", "Дорога", "12.5"},
          {"100.5", "end", "Дорога"}},
         L"0+00.00 to 1+00.50, assembly \"Дорога\", sampled every 12.500 m"},
        {"fence",
         kSitePlanSetup,
         "FENCE",
         " plan.svg plan.png view.svg view.png\n",
         {{"0", "0", "10.5"},
          {"20.5", "0", "10"},
          {"HEIGHT", "1.5"},
          {"GATE", "10.25", "0", "3.5"}},
         L"fence of 2 vertices, length 20.500, height 1.500"},
        {"building",
         kSitePlanSetup,
         "BUILDING",
         " plan.svg plan.png\n",
         {{"0", "0"},
          {"16.5", "0"},
          {"16.5", "10"},
          {"0", "10"},
          {"CLOSED"},
          {"WALL", "0.5"},
          {"FLOORS", "2", "3.5"}},
         L"wall axis: perimeter 53.000, area 165.000"},
        {"stairs",
         kSitePlanSetup,
         "STAIRS",
         " plan.svg plan.png\n",
         {{"START", "0", "0", "102.5"},
          {"WIDTH", "2.5"},
          {"STEP", "0.35", "0.15"},
          {"UP"},
          {"FLIGHT", "6"},
          {"LANDING", "1.5"}},
         L"102.500"},
        {"streets",
         kSitePlanSetup,
         "STREETS",
         " plan.svg plan.png\n",
         {{"STREET"}, {"WIDTHS", "3.5", "2.5"}, {"20", "30"}, {"20", "10.5", "4.5"}, {"40", "0"}},
         L"street 1: 3 vertices, 2 offset(s) a side"},
        {"pavements",
         kSitePlanSetup,
         "PAVEMENTS",
         " plan.svg plan.png\n",
         {{"PAVEMENT", "1"},
          {"TYPE", "А"},
          {"NAME", "Тротуар"},
          {"0", "0"},
          {"10.5", "0"},
          {"10.5", "2"},
          {"0", "2"}},
         L"pavement 1: type \"А\", \"Тротуар\", 4 vertices, area 21.000"},
        {"small forms",
         kSitePlanSetup,
         "SMALLFORMS",
         "\n",
         {{"FORM", "2"}, {"MARK", "МАФ-02"}, {"NAME", "Скамья"}, {"COUNT", "4"}},
         L"FORM 2: MARK \"МАФ-02\"; NAME \"Скамья\"; COUNT 4\n"},
        {"plantings",
         kSitePlanSetup,
         "PLANTINGS",
         "\n",
         {{"LAWN", "3"},
          {"NAME", "Газон"},
          {"AREA", "450"},
          {"TREES", "1"},
          {"NAME", "Липа"},
          {"AGE", "10"},
          {"COUNT", "5"}},
         L"LAWN 3: NAME \"Газон\"; AREA 450\n  TREES 1: NAME \"Липа\"; AGE 10; COUNT 5\n"},
    };
    return all;
}

bool isNumber(const std::string& field) {
    return !field.empty() && field.find_first_not_of("0123456789.-+eR") == std::string::npos &&
           std::isdigit(static_cast<unsigned char>(field.back()));
}

// A cell as a spreadsheet quotes it: between quotes, a quote inside doubled.
std::string quotedCell(const std::string& text) {
    std::string cell = "\"";
    for (char c : text) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cell + "\"";
}

// The data written in a form: fields joined by the separator, a comment
// after a blank. Semicolons write numbers with a decimal comma and, as a
// spreadsheet does, every row as wide as the widest with a byte-order mark
// and CRLF ends; `quoted` quotes every cell that is no number, comments too,
// as a spreadsheet told to quote its text cells does.
std::string written(const Lines& data, const std::string& separator, bool quoted = false) {
    const bool spreadsheet = separator == ";";
    std::size_t widest = 0;
    for (const auto& line : data) widest = std::max(widest, line.size());
    std::string text = spreadsheet ? "\xEF\xBB\xBF" : "";
    auto number = [&](std::string field) {
        if (spreadsheet && isNumber(field))
            for (char& c : field)
                if (c == '.') c = ',';
        return field;
    };
    auto decimal = [&](const std::string& field) {
        return quoted && !isNumber(field) ? quotedCell(field) : number(field);
    };
    for (const auto& line : data) {
        std::string row;
        std::size_t cells = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i][0] == '#') {
                // A comment is one cell of the spreadsheet.
                std::string comment;
                for (std::size_t j = i; j < line.size(); ++j)
                    comment += (j > i ? " " : "") + number(line[j]);
                row += (i > 0 ? separator : "") + (quoted ? quotedCell(comment) : comment);
                ++cells;
                break;
            }
            row += (i > 0 ? separator : "") + decimal(line[i]);
            ++cells;
        }
        if (spreadsheet) row += std::string(widest - cells, ';');
        text += row + (spreadsheet ? "\r\n" : "\n");
    }
    return text;
}

// The kind of that name.
const Kind& kindNamed(const std::string& name) {
    for (const Kind& k : kinds())
        if (k.name == name) return k;
    ADD_FAILURE() << "no kind " << name;
    return kinds().front();
}

struct HostDataFiles : dozuvtest::HostSessionTest {
    // The files the setups read.
    void setupFiles() {
        file("flat.txt", "-50 -50 100\n-50 50 100\n250 -50 100\n250 50 100\n100 0 100\n");
        file("road.txt", "0 0\n200 0\n");
        file("design.txt", "0 102\n200 102\n");
        file("assembly.txt",
             "LEFT LANE 3.5 2 0.5\n"
             "LEFT DAYLIGHT 1.5 2\n"
             "RIGHT LANE 3.5 2 0.5\n"
             "RIGHT DAYLIGHT 1.5 2\n");
    }
    // The setup with the full names of the files it reads.
    std::string setup(const char* text) const {
        std::string s = text;
        for (const std::string name : {"flat.txt", "road.txt", "design.txt", "assembly.txt"})
            for (std::size_t at = 0; (at = s.find(" " + name, at)) != std::string::npos;) {
                const std::string full = " " + (out / name).string();
                s.replace(at, name.size() + 1, full);
                at += full.size();
            }
        return s;
    }
    std::string script(const Kind& kind, const std::string& data) {
        return setup(kind.setup) + kind.command + " " + file("data.txt", data) + kind.after;
    }
    std::wstring commandLine(const Kind& kind) {
        std::string after = kind.after;
        after.pop_back();
        return dozuv::fromUtf8(std::string(kind.command) + " " + (out / "data.txt").string() +
                               after);
    }
    // The kind's command stops its script reading `data` with one error
    // line saying `error` about "data.txt", and the drawing keeps what the
    // setup made. The transcript in `transcript` when asked.
    void expectRefused(const Kind& kind, const std::string& data, const std::wstring& error,
                       std::wstring* transcript = nullptr) {
        std::wstring t;
        int before = -1, after = -1;
        ASSERT_EQ(runCounting(setup(kind.setup), t, before), 0) << dozuv::toUtf8(t);
        EXPECT_EQ(runCounting(script(kind, data), t, after), 1);
        EXPECT_EQ(countOf(dozuv::toUtf8(t), "Error"), 1) << dozuv::toUtf8(t);
        const std::size_t at = t.find(L"Error: ");
        const std::wstring line =
            at == std::wstring::npos ? L"" : t.substr(at, t.find(L'\n', at) - at);
        EXPECT_NE(line.find(L"data.txt" + error), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(after, before);
        if (transcript) *transcript = t;
    }
};

TEST_F(HostDataFiles, EveryDataFileReadsTheSameInEachForm) {
    setupFiles();
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::wstring t = transcriptOf(script(kind, written(kind.data, " ")));
        const std::wstring expected = outputOf(t, commandLine(kind));
        EXPECT_NE(expected.find(kind.fact), std::wstring::npos) << dozuv::toUtf8(expected);
        for (const char* separator : {"\t", ",", ", ", " ,\t", ";"}) {
            const std::string data = written(kind.data, separator);
            const std::wstring shown =
                outputOf(transcriptOf(script(kind, data)), commandLine(kind));
            EXPECT_EQ(shown, expected) << data;
        }
    }
}

// Lines that could be read two ways, lines that do not fit the form, and
// files in two forms: each stops the script naming the file and the line,
// and the drawing keeps what the setup made.
TEST_F(HostDataFiles, ALineThatMixesFormsIsRefusedByItsLineAndAddsNothing) {
    setupFiles();
    struct Case {
        const char* kind;
        const char* text;
        const wchar_t* error;  // after "data.txt:"
    };
    const wchar_t* const mixed = L"the line mixes commas and blanks between its fields";
    const Case cases[] = {
        // Decimal commas in lines separated by blanks or tabs.
        {"points", "0 0 100,25\n10 0 101\n0 10 100\n", L"1: "},
        {"PI", "0 0\n190,5 70\n300 0\n", L"2: "},
        {"PI", "0\t0\n190,5\t70\n300\t0\n", L"2: "},
        {"PVI", "0 100\n45 158,5\n200 100\n", L"2: "},
        {"wells", "0 0 102,5 100,25\n30 40 103,5 99,75\n", L"1: "},
        {"materials", "Насыпь Земля Проект 1,05\n", L"1: "},
        {"fence", "0 0\n20,5 0\nHEIGHT 1,5\n", L"2: "},
        {"building", "0 0\n16 0\n16 10\nWALL 0,5\n", L"4: "},
        {"stairs", "START 0 0 102,5\nFLIGHT 6\n", L"1: "},
        {"streets", "STREET\nWIDTHS 3,5 2\n0 0\n10 0\n", L"2: "},
        {"pavements", "PAVEMENT 1\nTYPE А\nNAME Т\n0 0\n10,5 0\n10 2\n", L"5: "},
        {"assembly", "LEFT LANE 3.5 2\nRIGHT\tLANE\t3,5\t2\n", L"2: "},
        {"intervals", "0 100,5 Дорога\n", L"1: "},
        // A comma after a field and a blank before the next.
        {"PI", "0,0\n100 0, 30\n200,100\n", L"2: "},
        {"wells", "0,0,102.5,100.25\n30,40, 103.5, 99.75 КК-2\n", L"2: "},
        {"assembly", "LEFT,LANE,3.5,2\nLEFT,DAYLIGHT,1.5, 2 Треугольники\n", L"2: "},
        {"intervals", "START,100.5,Дорога 12.5\n", L"1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.text);
        ASSERT_NO_FATAL_FAILURE(
            expectRefused(kindNamed(c.kind), c.text, L":" + std::wstring(c.error) + mixed));
    }
    // Within one form: a comma separating fields in a file whose lines take a
    // decimal comma, a decimal point there, an empty field between two.
    const Case forms[] = {
        {"PI", "0;0\n190,5;70\n300,0\n",
         L"3: the line is separated by commas, line 1 separated "
         L"by semicolons"},
        {"PI", "0,0\n190,5;70\n300;0\n",
         L"2: the line is separated by semicolons, line 1 "
         L"separated by commas"},
        {"PI", "0;0\n190.5;70\n300;0\n",
         L"2: \"190.5\" is not a number with a decimal comma, as a line separated by semicolons"},
        {"wells", "0;0;102,5;100,25\n30;40;;99,75\n", L"2: field 3 of the line is empty"},
        {"points", "0;0;100\n10;;0;101\n0;10;100\n", L"2: field 2 of the line is empty"},
        {"fence", "0;0\n20;0\nHEIGHT;1.5\n", L"3: the height is not a number with a decimal comma"},
        {"assembly", "LEFT;LANE;3,5;2\nRIGHT,LANE,3.5,2\n",
         L"2: the line is separated by commas, line 1 separated by semicolons"},
        {"assembly", "LEFT;LANE;3,5;2\nRIGHT;LANE;3.5;2\n",
         L"2: the width is not a number with a decimal comma, as a line separated by semicolons "
         L"writes it: \"3.5\""},
        {"assembly", "LEFT;DAYLIGHT;1,5;;2\n", L"1: field 4 of the line is empty"},
        {"intervals", "START,100.5,Дорога\n100,5;END;Дорога\n",
         L"2: the line is separated by semicolons, line 1 separated by commas"},
        {"intervals", "START;100,5;Дорога\n100.5;END;Дорога\n",
         L"2: the start station \"100.5\" is not a number with a decimal comma"},
        {"intervals", "START;END;Дорога;12.5\n",
         L"1: the step \"12.5\" is not a number with a decimal comma"},
        {"intervals", "START;END;;12,5\n", L"1: field 3 of the line is empty"},
    };
    for (const Case& c : forms) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.text);
        ASSERT_NO_FATAL_FAILURE(
            expectRefused(kindNamed(c.kind), c.text, L":" + std::wstring(c.error)));
    }
}

// A quoted empty cell ("") is written on purpose, not left by a
// spreadsheet: every command refuses it as an empty field by its line, at
// the line's end too, where an optional field (a coefficient, a step, a
// well's name) would otherwise be taken as omitted. A quoted cell of blanks
// alone (" ") is as empty: no name of one blank, no number.
TEST_F(HostDataFiles, AQuotedEmptyFieldIsRefusedAtTheLinesEndToo) {
    setupFiles();
    struct Case {
        const char* kind;
        std::size_t line;  // from 0, the line given the empty field
    };
    std::vector<Case> cases = {{"materials", 1}};
    for (const Kind& kind : kinds()) cases.push_back({kind.name, kind.data.size() - 1});
    for (const Case& c : cases) {
        const Kind& kind = kindNamed(c.kind);
        for (const char* cell : {"\"\"", "\" \"", "\" \t  \""}) {
            Lines data = kind.data;
            data[c.line].push_back(cell);
            const std::wstring error = L":" + std::to_wstring(c.line + 1) + L": field " +
                                       std::to_wstring(data[c.line].size()) +
                                       L" of the line is empty";
            for (const char* separator : {" ", ";"}) {
                SCOPED_TRACE(std::string(c.kind) + " separated by \"" + separator + "\", " + cell);
                ASSERT_NO_FATAL_FAILURE(expectRefused(kind, written(data, separator), error));
            }
        }
    }
}

// A field that holds something yet shows nothing (a zero-width space, a
// Hangul filler, a no-break space beside a word joiner) is no name or
// number either: every command refuses it by its line and field, as a name
// of nothing given on the script's line is refused, quoted or not.
TEST_F(HostDataFiles, AFieldThatShowsNothingIsRefusedByEveryCommand) {
    setupFiles();
    const struct {
        const char* cell;
        const wchar_t* shown;
    } cells[] = {
        {"\u200B", L"\\u200B"}, {"\u3164", L"\\u3164"}, {"\"\u00A0 \u2060\"", L"\u00A0 \\u2060"}};
    for (const Kind& kind : kinds()) {
        for (const auto& cell : cells) {
            // Every command by one cell, the wells file (whose last field
            // is a well's name) by each.
            if (cell.cell != cells[0].cell && std::string(kind.name) != "wells") continue;
            Lines data = kind.data;
            data.back().push_back(cell.cell);
            const std::wstring error = L":" + std::to_wstring(data.size()) + L": field " +
                                       std::to_wstring(data.back().size()) + L" of the line \"" +
                                       cell.shown +
                                       L"\" holds only blanks and invisible characters";
            for (const char* separator : {" ", ";"}) {
                SCOPED_TRACE(std::string(kind.name) + " separated by \"" + separator + "\", " +
                             cell.cell);
                ASSERT_NO_FATAL_FAILURE(expectRefused(kind, written(data, separator), error));
            }
        }
    }
}

// A file saved in Windows-1251 (here a comment "# Трасса" in that code page)
// is refused as the script would be, naming the line, by every command.
TEST_F(HostDataFiles, AFileThatIsNotUtf8IsRefusedByEveryCommand) {
    setupFiles();
    const std::string cp1251Comment = "\xD2\xF0\xE0\xF1\xF1\xE0";  // "Трасса"
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string data = written(kind.data, " ");
        const std::size_t second = data.find('\n') + 1;
        const std::string text =
            data.substr(0, second) + "# " + cp1251Comment + "\n" + data.substr(second);
        std::wstring t;
        ASSERT_NO_FATAL_FAILURE(
            expectRefused(kind, text, L" is not UTF-8 (line 2 has bytes that are not", &t));
        EXPECT_NE(t.find(L"save it as UTF-8"), std::wstring::npos);
    }
    // A well's name in that code page would come out as replacement marks.
    const std::wstring t = transcriptOf(
        setup(kindNamed("wells").setup) + "NETWORKPOINTS SEWER К1 " +
            file("data.txt", "0 0 102.5 100.25 \xCA\xCA-1\n30 40 103.5 99.75\n") + "\n",
        1);
    EXPECT_NE(t.find(L"data.txt is not UTF-8 (line 1"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"\uFFFD"), std::wstring::npos) << dozuv::toUtf8(t);
}

// A file saved as UTF-16 without its byte-order mark (little- or
// big-endian, its first line blank, of one character or more) is refused
// by name, as one with its mark is, by every command.
TEST_F(HostDataFiles, AUtf16FileWithoutItsMarkIsRefusedByEveryCommand) {
    setupFiles();
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        for (const std::string& start :
             {std::string(), std::string("\n"), std::string("\r\n"), std::string("#\n")}) {
            const std::string little =
                wc::toUtf16leBytes(dozuv::fromUtf8(start + written(kind.data, " ")));
            std::string big = little;
            for (std::size_t i = 0; i + 1 < big.size(); i += 2) std::swap(big[i], big[i + 1]);
            for (const std::string& text : {little, big})
                ASSERT_NO_FATAL_FAILURE(
                    expectRefused(kind, text, L" is UTF-16, which is not supported"));
        }
    }
}

// A byte-order mark inside a file, as where two files were joined, stands
// unseen at the start of a line: every command refuses it by its line,
// rather than take it into a name or fail on it as on a bad number.
TEST_F(HostDataFiles, AByteOrderMarkInsideAFileIsRefusedByEveryCommand) {
    setupFiles();
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string data = written(kind.data, " ");
        const std::size_t second = data.find('\n') + 1;
        const std::string text = data.substr(0, second) + "\xEF\xBB\xBF" + data.substr(second);
        ASSERT_NO_FATAL_FAILURE(expectRefused(
            kind, text, L":2: the line holds a byte-order mark (U+FEFF), which only the start"));
    }
}

// "1e-300" is a number: a coordinate of that size is taken; a curve's radius
// or length of that size is refused saying why; a number beyond 1e8 says so.
TEST_F(HostDataFiles, ATinyNumberIsTakenWhereTheQuantityAllowsIt) {
    setupFiles();
    struct Case {
        const char* setup;
        const char* command;
        const char* text;  // the file, or nothing when the command takes no file
        const wchar_t* shown;
        int rc;
    };
    const Case cases[] = {
        {kRoadSetup, "ALIGNMENTPI Дорога", "1e-300 0\n100 1E-300\n100 100\n",
         L"length 200.000, 2 elements", 0},
        {kRoadSetup, "ALIGNMENTPI Дорога", "0 0\n100 0 1e-300\n100 100\n",
         L"data.txt:2: the radius \"1e-300\" is below 0.001, too small for a curve", 1},
        {kRoadSetup, "ALIGNMENTPI Дорога", "0 0\n100 0 30 0.0000001\n100 100\n",
         L"data.txt:2: the clothoid length \"0.0000001\" is below 0.001", 1},
        {kRoadSetup, "ALIGNMENTPI Дорога", "0 0\n100 0 30 1e-400\n100 100\n",
         L"data.txt:2: the clothoid length \"1e-400\" is below 0.001", 1},
        {kRoadSetup, "ALIGNMENTPI Дорога", "0 0\n1e9 0\n",
         L"data.txt:2: \"1e9\" is beyond 1e8 in size", 1},
        {"LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога road.txt\n",
         "PROFILEPVI Дорога Проект", "0 100\n100 101 R1e-300\n200 100\n",
         L"data.txt:2: the curve \"R1e-300\" is below 0.001", 1},
        {"LOAD TqMathematics23.zrx\nNEW\n", "BICLOTHOID 0,0 100,0 100,100 1e-300", nullptr,
         L"Error: BICLOTHOID: the radius 1e-300 is below 0.001", 1},
        {"LOAD TqMathematics23.zrx\nNEW\n", "FILLET 0,0 100,0 100,100 10 1e-300 10", nullptr,
         L"Error: FILLET: the clothoid lengths and the radius must be 0.001 or more", 1},
        {"LOAD TqMathematics23.zrx\nNEW\n", "SURFACE", "1e-300 0 100\n10 0 101\n0 10 1e-300\n",
         L"3 points, 0 structure line(s), 1 triangles, heights 0.000 to 101.000", 0},
        {kCorridorSetup, "ROADCORRIDOR Прямая Проект", "1e-300 END Дорога 1e2\n",
         L"0+00.00 to 2+00.00, assembly \"Дорога\", sampled every 100.000 m", 0},
        {kCorridorSetup, "ROADCORRIDOR Прямая Проект", "0 1e9 Дорога\n",
         L"data.txt:1: the end station \"1e9\" is beyond 1e8 in size", 1},
        {kCorridorSetup, "ROADCORRIDOR Прямая Проект", "0 END Дорога 1e9\n",
         L"data.txt:1: the step \"1e9\" is beyond 1e8 in size", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string line = std::string(c.command) +
                                 (c.text ? " " + file("data.txt", c.text) : "") +
                                 (std::string(c.command) == "SURFACE" ? " 1" : "");
        const std::wstring t = transcriptOf(setup(c.setup) + line + "\n", c.rc);
        EXPECT_NE(t.find(c.shown), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L"not a number"), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

// Cells quoted as a spreadsheet quotes its text cells (keywords, names and
// comments between quotes) read as their text: every data file gives what
// it gives unquoted, in each of the three forms.
TEST_F(HostDataFiles, QuotedCellsReadAsTheirTextInEveryDataFile) {
    setupFiles();
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::wstring expected =
            outputOf(transcriptOf(script(kind, written(kind.data, " "))), commandLine(kind));
        for (const char* separator : {" ", "\t", ",", ";"}) {
            const std::string data = written(kind.data, separator, true);
            const std::wstring shown =
                outputOf(transcriptOf(script(kind, data)), commandLine(kind));
            EXPECT_EQ(shown, expected) << data;
        }
    }
}

// A well's name as a Russian-locale spreadsheet exports it: quoted when it
// holds the separator or a quote (doubled), with "#" and blanks kept as
// text, in a file with a byte-order mark, CRLF ends and padded rows.
TEST_F(HostDataFiles, AQuotedWellNameKeepsItsSeparatorsAndQuotes) {
    const Kind& wells = kindNamed("wells");
    struct Case {
        const char* text;
        const wchar_t* span;  // the first span's line
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF\"# x;y;ground;invert;name\";;;;\r\n"
         "0;0;102,5;100,25;\"КК 1\";;\r\n"
         "30;40;103,5;99,75;\"К;К \"\"2\"\"\";;\r\n",
         L"span 1 КК 1 - К;К \"2\": length 50.000"},
        {"0;0;102,5;100,25; \"КК #1\" ;\n30;40;103,5;99,75;\"\"\"КК-2\"\"\"\n",
         L"span 1 КК #1 - \"КК-2\": length 50.000"},
        {"0,0,102.5,100.25,\"КК 1\"\n30,40,103.5,99.75,\"К,К 2\"\n",
         L"span 1 КК 1 - К,К 2: length 50.000"},
        {"0 0 102.5 100.25 \"КК 1\"\n30\t40\t103.5\t99.75\t\"К;К\"\n",
         L"span 1 КК 1 - К;К: length 50.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::wstring t = transcriptOf(script(wells, c.text));
        EXPECT_NE(t.find(c.span), std::wstring::npos) << dozuv::toUtf8(t);
    }
    // A quote left open, or text after a closing quote in the same cell.
    const struct {
        const char* text;
        const wchar_t* error;  // after "data.txt:"
    } refused[] = {
        {"0;0;102,5;100,25;\"КК 1\n30;40;103,5;99,75\n",
         L":1: the quote that opens field 5 of the line is not closed"},
        {"0;0;102,5;100,25\n30;40;103,5;99,75;\"КК\"2\";\n",
         L":2: field 5 of the line has text after its closing quote"},
        {"0 0 102.5 100.25\n30 40 103.5 99.75 \"КК 2\n",
         L":2: the quote that opens field 5 of the line is not closed"},
        {"\"0\";\"\";102,5;100,25\n", L":1: field 2 of the line is empty"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(expectRefused(wells, c.text, c.error));
    }
}

// The PI file's "# start station" on any comment line before the first
// point, after a header of its columns too, as a spreadsheet exports it; one
// after the first point, or a second one, is refused naming its line rather
// than left unread.
TEST_F(HostDataFiles, TheStartStationStandsOnAnyCommentLineBeforeThePoints) {
    const Kind& pi = kindNamed("PI");
    const char* const taken[] = {
        "# X Y R L1 L2\n# start station 500\n0 0\n190.5 0 20.5\n190.5 70.5\n",
        "\xEF\xBB\xBF# X;Y;R;L1;L2\r\n# start station 500;;;;\r\n0;0;;;\r\n190,5;0;20,5;;\r\n"
        "190,5;70,5;;;\r\n",
        "\"# X;Y;R;L1;L2\";;;;\r\n\r\n\"# start station 500\";;;;\r\n0;0\r\n190,5;0;20,5\r\n"
        "190,5;70,5\r\n",
        "\n# the road\n\n# START STATION 500\n0,0\n190.5,0,20.5\n190.5,70.5\n",
        "# X Y\n# start station 5+00\n0 0\n190.5 0 20.5\n190.5 70.5\n",
    };
    for (const char* text : taken) {
        SCOPED_TRACE(text);
        const std::wstring t = transcriptOf(script(pi, text));
        EXPECT_NE(t.find(L"stations 5+00.00 to "), std::wstring::npos) << dozuv::toUtf8(t);
    }
    const struct {
        const char* text;
        const wchar_t* error;  // after "data.txt:"
    } refused[] = {
        {"# X Y\n0 0\n# start station 500\n190.5 0 20.5\n190.5 70.5\n",
         L":3: \"# start station\" must stand on a comment line before the first point (line 2)"},
        {"0 0  # start station 500\n190.5 0 20.5\n190.5 70.5\n",
         L":1: \"# start station\" must stand on a comment line before the first point (line 1)"},
        {"0;0\n190,5;0;20,5\n190,5;70,5\n# start station 500;\n",
         L":4: \"# start station\" must stand on a comment line before the first point (line 1)"},
        {"# start station 500\n# start station 600\n0 0\n190.5 0 20.5\n190.5 70.5\n",
         L":2: a second start station: line 1 gives one already"},
        {"# X Y\n# start station five\n0 0\n190.5 70.5\n",
         L":2: expected \"# start station <metres>\", found \"# start station five\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(expectRefused(pi, c.text, c.error));
    }
}

}  // namespace
