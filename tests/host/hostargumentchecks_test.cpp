// Arguments out of their range, not whole where whole numbers are wanted, or
// not finite: each command refuses them with one clear error line and the
// script ends with exit code 1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

// Feeds scripts with bad arguments to the host and checks how they are refused. Number cases go
// through expectRefused, which runs a preamble and one line as a script of its own and wants exit
// code 1, a single error line and the expected text. The numeric tests also run a value inside or
// at the edge of the range, to show that the limit does not reach too far. The name test keeps one
// session open instead, and compares drawingCounts before and after a line to see that a refusal
// left the drawing as it was.
struct HostArgumentChecks : dozuvtest::HostSessionTest {
    struct Case {
        // The command line under test, without its newline; expectRefused adds that.
        std::string line;
        // Text looked for anywhere in the transcript, so it may leave out the "Error: COMMAND"
        // start, as the PALETTE 3 1e9 case does.
        const wchar_t* error;
    };
    // Each line after the preamble is refused with its error, once.
    void expectRefused(const std::string& preamble, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            std::wstring t;
            // The preamble is run again for each case, so a line meets the drawing the preamble
            // makes and not what an earlier case left.
            EXPECT_EQ(run(preamble + c.line + "\n", &t), 1) << c.line << "\n" << dozuv::toUtf8(t);
            const std::size_t first = t.find(L"Error: ");
            // Stops the helper when there is no error at all: the next search starts at first + 1,
            // which for npos wraps to 0.
            ASSERT_NE(first, std::wstring::npos) << c.line << "\n" << dozuv::toUtf8(t);
            EXPECT_EQ(t.find(L"Error: ", first + 1), std::wstring::npos) << dozuv::toUtf8(t);
            EXPECT_NE(t.find(c.error), std::wstring::npos) << c.line << "\n" << dozuv::toUtf8(t);
        }
    }
};

// 2147483648 is one above the largest 32-bit int and -2147483649 one below the smallest, so a
// conversion made before the range check would wrap or be undefined.
TEST_F(HostArgumentChecks, WholeNumbersBeyondAnIntAreRefusedBeforeTheyAreTaken) {
    expectRefused("LOAD TqTopoPlanObjects23.zrx\nNEW\n",
                  {{"TOPORULES 2147483648", L"Error: TOPORULES takes the number of rules"},
                   {"TOPORULES -2147483649", L"Error: TOPORULES takes the number of rules"},
                   {"TOPORULES 1e12", L"Error: TOPORULES takes the number of rules"},
                   {"TOPORULES nan", L"Error: TOPORULES takes the number of rules"},
                   {"TOPORULES 2.5", L"Error: TOPORULES takes the number of rules"}});
    // Both arguments are whole numbers, so the bad value is put in the first place and then in the
    // second.
    expectRefused("LOAD TqGeologyObjects23.zrx\nNEW\n",
                  {{"GEOLOGYSETTINGS 2147483648 1", L"Error: GEOLOGYSETTINGS takes a value kind"},
                   {"GEOLOGYSETTINGS 2 -2147483649", L"Error: GEOLOGYSETTINGS takes a value kind"},
                   {"GEOLOGYSETTINGS nan 1", L"Error: GEOLOGYSETTINGS takes a value kind"}});
    // The largest int is a whole number: the command itself judges it.
    std::wstring t;
    // This run fails as well, so exit code 1 proves nothing alone; the missing usage message shows
    // that the number was read and refused later for another reason.
    EXPECT_EQ(run("LOAD TqTopoPlanObjects23.zrx\nNEW\nTOPORULES 2147483647\n", &t), 1);
    EXPECT_EQ(t.find(L"takes the number of rules"), std::wstring::npos) << dozuv::toUtf8(t);
}

// A bad start station gets the usage message, a bad length one that quotes it. The length 0 is
// refused along with the negative one, while a station's distance of 0 is allowed.
TEST_F(HostArgumentChecks, StationsNeedAPositiveLengthAndFiniteLengthsFromTheStart) {
    expectRefused(
        "LOAD TqStyles23.zrx\nNEW\n",
        {{"STATIONS 0 -1000 up - 5",
          L"Error: STATIONS: the alignment's length -1000 is not above 0"},
         {"STATIONS 0 0 up - 5", L"Error: STATIONS: the alignment's length 0 is not above 0"},
         {"STATIONS 0 1000 up - -5",
          L"Error: STATIONS: length -5 lies before the alignment's start"},
         {"STATIONS 0 1000 up - nan", L"Error: STATIONS: length nan is not a number"},
         {"STATIONS 0 1000 up - 5 inf", L"Error: STATIONS: length inf is not a number"},
         {"STATIONS nan 1000 up - 5",
          L"a start station, a length and \"up\" or \"down\" are needed"},
         {"STATIONS 0 1000 up 5,nan,6,620 5", L"equation \"5,nan,6,620\": not N1,L1,N2,L2"}});
    // Lengths from the start on still show their stations.
    const std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nSTATIONS 0 1000 up - 0 5\n");
    // From start station 0 a length of 5 gives 0+05.00: the hundreds stand before the plus, the
    // rest after it.
    EXPECT_NE(t.find(L"length 5: 0+05.00"), std::wstring::npos) << dozuv::toUtf8(t);
}

// Of several bad values the first is named, so "nan inf -inf" still gives one error. PALETTE has
// two stages: 1e9 fits an int and fails the limit of 2000, while 1e10 does not fit and fails as a
// whole number. Trailing letters, as in 2x, spoil the whole word.
TEST_F(HostArgumentChecks, ValueGroupsAndPalettesTakeOnlyWhatTheyCanShow) {
    expectRefused(
        "LOAD TqStyles23.zrx\nNEW\n",
        {{"VALUEGROUPS 2 3 nan inf -inf", L"Error: VALUEGROUPS: value nan is not a finite number"},
         {"VALUEGROUPS 2 3 1 2 inf", L"Error: VALUEGROUPS: value inf is not a finite number"},
         {"VALUEGROUPS 2 3 1 2x", L"Error: VALUEGROUPS: value 2x is not a finite number"},
         {"VALUEGROUPS 7 3 1 2", L"Error: VALUEGROUPS: the method is 0, 1 or 2, not 7"},
         {"VALUEGROUPS -5 3 1 2", L"Error: VALUEGROUPS: the method is 0, 1 or 2, not -5"},
         {"VALUEGROUPS 1 -2 1 2", L"Error: VALUEGROUPS: the group count is 0 or more, not -2"},
         {"VALUEGROUPS 1.5 3 1 2", L"Error: VALUEGROUPS takes a method and a group count"},
         {"VALUEGROUPS 1 3x 1 2", L"Error: VALUEGROUPS takes a method and a group count"},
         {"PALETTE 3 1e9", L"no palette: a type 0 to 6 and a count 1 to 2000"},
         {"PALETTE 3 1e10", L"Error: PALETTE takes a palette type and a count, whole numbers"},
         {"PALETTE 3 2x", L"Error: PALETTE takes a palette type and a count, whole numbers"},
         {"PALETTE 3.5 2", L"Error: PALETTE takes a palette type and a count, whole numbers"}});
}

TEST_F(HostArgumentChecks, AColumnViewsScaleKeepsTheColumnWithinTheDrawing) {
    // The borehole B1 is made in the preamble so that the scale is what the command objects to.
    // The message repeats the scale as typed, 1e6 and not 1000000.
    expectRefused(
        "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B1 0,0 100 Loam 2\n",
        {{"COLUMNVIEW B1 60,40 1e-308 v.svg v.png",
          L"Error: COLUMNVIEW: the vertical scale is a number from 0.001 to 1000, not 1e-308"},
         {"COLUMNVIEW B1 60,40 1e6 v.svg v.png",
          L"Error: COLUMNVIEW: the vertical scale is a number from 0.001 to 1000, not 1e6"},
         {"COLUMNVIEW B1 60,40 -5 v.svg v.png",
          L"Error: COLUMNVIEW: the vertical scale is a number from 0.001 to 1000, not -5"}});
    const std::wstring t = transcriptOf(
        "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B1 0,0 100 Loam 2\n"
        "COLUMNVIEW B1 60,40 5 v.svg v.png\n");
    EXPECT_NE(t.find(L"1 column view(s) added"), std::wstring::npos) << dozuv::toUtf8(t);
}

// The model space's entities and the layers of the current drawing, for
// seeing that a refused command added nothing.
std::pair<std::size_t, std::size_t> drawingCounts() {
    // Zero also stands for no current document and for a table that did not open.
    std::pair<std::size_t, std::size_t> counts{0, 0};
    ZcApDocument* doc = zcDocManager->curDocument();
    if (!doc) return counts;
    ZcDbBlockTableRecord* space = nullptr;
    // Closed in the same branch that opened it, before the next command runs and may want the
    // space for writing.
    if (zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead) == Zcad::eOk) {
        counts.first = space->entityIds().size();
        space->close();
    }
    // Layers are records of their own table, so a layer added by a refused LAYER would not show in
    // the model space count.
    ZcDbLayerTable* layers = nullptr;
    if (zcdbOpenObject(layers, doc->database()->layerTableId(), ZcDb::kForRead) == Zcad::eOk) {
        counts.second = layers->recordIds().size();
        layers->close();
    }
    return counts;
}

// A name the user gives on a script's line that shows nothing (empty,
// blanks, a tab, a zero-width space, a Hangul filler, a no-break space
// beside a word joiner) is refused by every command that takes one, naming
// the command and the argument as its help does, and adds nothing; the same
// line with a name that shows is taken.
TEST_F(HostArgumentChecks, ANameThatShowsNothingIsRefusedNamingTheCommandAndItsArgument) {
    // The files are written before the session starts, as both the setup and the commands below
    // read them by bare name from the script folder.
    file("flat.txt", "-50 -50 100\n-50 50 100\n250 -50 100\n250 50 100\n100 0 100\n");
    file("road.txt", "0 0\n200 0\n");
    file("design.txt", "0 102\n200 102\n");
    file("wells.txt", "0 0 102.5 100.25\n30 40 103.5 99.75\n");
    file("assembly.txt", "LEFT LANE 3.5 2 0.5\nLEFT DAYLIGHT 1.5 2\nRIGHT LANE 3.5 2 0.5\n");
    // One session serves all 13 commands with 6 names each, 78 refusals on the same drawing, so
    // anything a refused line added would stay and show in the counts.
    dozuv::HostSession session(out);
    session.setScriptFolder(out);
    // Order matters here: the profile and the sections name the alignment Прямая, so it has to
    // exist before them.
    std::istringstream setup(
        "LOAD TqStyles23.zrx\nLOAD TqGeologyObjects23.zrx\nLOAD TqNetworkObjects23.zrx\n"
        "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\nSURFACE flat.txt 1\n"
        "ALIGNMENTPI Прямая road.txt\nPROFILEPVI Прямая Проект design.txt\n"
        "SECTIONSALONG Прямая 50 15 15\n");
    // Without this setup the lines below could fail for want of an alignment or a surface, not
    // because of the name.
    ASSERT_EQ(session.runScript(setup), 0) << dozuv::toUtf8(session.transcript());
    // The names that show are really added, so rows must not collide: the second borehole is С-2
    // beside С-1, and the second style key is Ключ2 beside Ключ.
    const struct {
        std::string before, after;  // the line around the name
        const wchar_t* argument;    // as the refusal names it
        const char* shows;          // a name that shows, taken; none where more is needed
    } commands[] = {
        {"BOREHOLE ", " 10,10 100 Песок 2", L"BOREHOLE: <name>", "С-1"},
        {"BOREHOLE С-2 10,10 100 Песок 2 ", " 1", L"BOREHOLE: <soil>", "Глина"},
        {"ALIGNMENTPI ", " road.txt", L"ALIGNMENTPI: <name>", "Вторая"},
        {"PROFILEPVI Прямая ", " design.txt", L"PROFILEPVI: <profile>", "Второй"},
        {"GROUNDPROFILE Прямая ", "", L"GROUNDPROFILE: <profile>", "Земля"},
        {"NETWORKPOINTS SEWER ", " wells.txt", L"NETWORKPOINTS: <name>", "К1"},
        {"DESIGNSECTIONS Прямая Проект ", " 5 2 1.5", L"DESIGNSECTIONS: <name>", "Верх"},
        {"ASSEMBLY ", " assembly.txt", L"ASSEMBLY: <name>", "Дорога"},
        {"CORRIDORSURFACE Прямая ", " 1 s.svg s.png", L"CORRIDORSURFACE: <description>", nullptr},
        {"CORRIDORSURFACE Прямая Верх 1 s.svg s.png ", "", L"CORRIDORSURFACE: <layer>", nullptr},
        {"STYLEADD ", " Маркер", L"STYLEADD: <key>", "Ключ"},
        {"STYLEADD Ключ2 ", "", L"STYLEADD: <name>", "Маркер"},
        {"LAYER ", "", L"LAYER: <name>", "Слой"},
    };
    // Blanks and the tab are quoted to arrive as one argument. The refusal writes out the tab and
    // the zero-width characters as escapes, but leaves the no-break space as it is.
    const struct {
        const char* given;
        const wchar_t* refusal;  // after the argument
    } names[] = {
        {"\"\"", L" is empty"},
        {"\" \"", L" \" \" holds only blanks and invisible characters"},
        {"\"\t\"", L" \"\\t\" holds only blanks and invisible characters"},
        {"\u200B", L" \"\\u200B\" holds only blanks and invisible characters"},
        {"\u3164", L" \"\\u3164\" holds only blanks and invisible characters"},
        {"\"\u00A0\u2060\"", L" \"\u00A0\\u2060\" holds only blanks and invisible characters"},
    };
    for (const auto& c : commands) {
        for (const auto& name : names) {
            const std::string line = c.before + name.given + c.after;
            SCOPED_TRACE(line);
            // Taken anew for each line, because a name that shows, accepted at the end of the
            // previous command, changes the drawing.
            const auto before = drawingCounts();
            // The transcript keeps growing through the session; this marks where the line's own
            // output begins, so that earlier errors are not counted.
            const std::size_t from = session.transcript().size();
            EXPECT_FALSE(session.runLine(dozuv::fromUtf8(line)));
            const std::wstring said = session.transcript().substr(from);
            // The newlines at both ends pin the message to a whole line, for example "Error:
            // LAYER: <name> is empty: a name needs a character that shows".
            EXPECT_NE(said.find(L"\nError: " + std::wstring(c.argument) + name.refusal +
                                L": a name needs a character that shows\n"),
                      std::wstring::npos)
                << dozuv::toUtf8(said);
            EXPECT_EQ(countOf(dozuv::toUtf8(said), "Error: "), 1) << dozuv::toUtf8(said);
            EXPECT_EQ(drawingCounts(), before);
        }
        // Run after the refusals, this shows that the rest of the line was good and the name alone
        // was refused. Rows with a null name skip it.
        if (c.shows)
            EXPECT_TRUE(session.runLine(dozuv::fromUtf8(c.before + c.shows + c.after)))
                << dozuv::toUtf8(session.transcript());
    }
}

}  // namespace
