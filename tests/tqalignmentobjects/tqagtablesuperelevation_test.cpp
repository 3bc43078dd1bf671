/*
 * Checks a table of curve radii with grades and widths, and the manager that keeps such tables as
 * XML files in one folder. The first tests work in memory: interpolation between rows, emptied
 * arrays, sorting and copying. The later ones use a fixture that maps drive S: to a temporary
 * directory, so Windows paths given to the table and the manager land in real files the tests can
 * list and read. There the path runs from save to XML text to load, and then through the manager's
 * reload, rename, delete and backup. Unset numbers are -1e20 throughout, written to XML as a
 * single dot.
 */
#include "tqalignmentobjects/tqagtablesuperelevation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "com/com.h"
#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"
#include "tqutilities/tqutxmldocument.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;
using SeTable = TqAgTableSuperElevation;

// The grade comes back through the reference argument. Starting g at 0.0 lets a test tell a value
// the table wrote, including its unset mark -1e20, from a result left alone. With extend 1 a
// radius beyond the rows takes the end row's value; with 0 it gives -1e20.
double seGradeAt(const SeTable& t, double radius, int extend) {
    double g = 0.0;
    t.getSuperElevationGrade(radius, g, extend);
    return g;
}

// Works as seGradeAt does, on the width rows, which have radii of their own and end earlier than
// the grade rows.
double seWidthAt(const SeTable& t, double radius, int extend) {
    double w = 0.0;
    t.getSuperElevationWidth(radius, w, extend);
    return w;
}

TEST(SuperElevationTable, DefaultRowsInterpolateWithFlatEnds) {
    const SeTable t(L"Нормы");
    EXPECT_EQ(t.name(), CString(L"Нормы"));
    EXPECT_EQ(t.superElevationGradeArray().length(), 8);
    EXPECT_EQ(t.superElevationWidthArray().length(), 12);
    // 600 lies between the rows for 500 (0.06) and 650 (0.05). It is 100 of 150 along that span,
    // so the grade falls by two thirds of 0.01 to about 0.05333.
    EXPECT_NEAR(seGradeAt(t, 600, 1), 0.06 - (100.0 / 150.0) * 0.01, 1e-12);
    EXPECT_NEAR(seWidthAt(t, 600, 1), 0.4, 1e-12);
    EXPECT_NEAR(seGradeAt(t, 5000, 1), 0.02, 1e-12);
    EXPECT_NEAR(seWidthAt(t, 5000, 1), 0.0, 1e-12);
    // 350 is below the smallest grade radius. Without extension the answer is exactly -1e20, hence
    // the comparison without a tolerance; with extension the first row's 0.06 holds for 350 and
    // 300 alike.
    EXPECT_EQ(seGradeAt(t, 350, 0), -1e20);
    EXPECT_NEAR(seGradeAt(t, 350, 1), 0.06, 1e-12);
    EXPECT_NEAR(seGradeAt(t, 300, 1), 0.06, 1e-12);
    // 3000 is the radius of the last grade row, so it still counts as inside the range and is
    // answered even with extend 0.
    EXPECT_NEAR(seGradeAt(t, 3000, 0), 0.02, 1e-12);
    EXPECT_NEAR(seGradeAt(t, 3000, 1), 0.02, 1e-12);
    EXPECT_NEAR(seWidthAt(t, 55, 1), 1.4, 1e-12);
    EXPECT_NEAR(seWidthAt(t, 65, 1), 1.35, 1e-12);
    EXPECT_EQ(seWidthAt(t, 5000, 0), -1e20);
    // The search wants an exact radius: 650 is row 3, while 651 gives -1 and not the nearest row.
    EXPECT_EQ(t.findRadiusForGrade(650), 3);
    EXPECT_EQ(t.findRadiusForGrade(651), -1);
    // Index 11 is the last of the 12 width rows. Radius 5000 above therefore lies past the width
    // rows, which is why it gave 0.0 with extension and -1e20 without.
    EXPECT_EQ(t.findRadiusForWidth(610), 11);
    // The largest radius comes from the grade rows, which reach 3000 while the width rows stop at
    // 610.
    EXPECT_EQ(t.maxRadius(), 3000);
    EXPECT_EQ(t.minShoulderWidth(), 1.5);
    EXPECT_EQ(t.shoulderElevationDistSameDir(), 10);
    EXPECT_EQ(t.shoulderElevationDistOppositeDir(), 20);
    EXPECT_EQ(t.minSuperElevationDist(), 50);
    EXPECT_EQ(t.minTangentLengthSameDir(), 100);
    EXPECT_EQ(t.minTangentLengthOppositeDir(), 60);
}

TEST(SuperElevationTable, EmptyArraysAnswerUnsetAndSortsOrderByRadius) {
    SeTable t(L"T");
    // The non-const accessors hand out the table's own arrays, so cutting their length to 0
    // removes the default rows from the table itself. Extension cannot help afterwards, as there
    // is no end row to take a value from.
    t.superElevationGradeArray().setLogicalLength(0);
    t.superElevationWidthArray().setLogicalLength(0);
    EXPECT_EQ(seGradeAt(t, 600, 1), -1e20);
    EXPECT_EQ(seWidthAt(t, 600, 1), -1e20);
    EXPECT_EQ(t.maxRadius(), -1e20) << "a table without rows reads as none";
    // Sorting an array without rows has to pass without touching an element.
    t.sortSuperElevationGradeArray();
    // A reference into the table: the rows appended here are the ones the sort reorders and the
    // lookup below reads. They go in as 900, 100, 500, so neither end of the list is in its place
    // beforehand.
    auto& g = t.superElevationGradeArray();
    g.append(SeTable::SuperElevationGrade(900, 0.03));
    g.append(SeTable::SuperElevationGrade(100, 0.07));
    g.append(SeTable::SuperElevationGrade(500, 0.05));
    t.sortSuperElevationGradeArray();
    EXPECT_EQ(g[0].curveRadius, 100);
    EXPECT_EQ(g[1].curveRadius, 500);
    EXPECT_EQ(g[2].curveRadius, 900);
    // 300 is halfway between 100 (0.07) and 500 (0.05), which gives 0.06. The lookup relies on
    // neighbouring rows being neighbouring radii, so it comes after the sort.
    EXPECT_NEAR(seGradeAt(t, 300, 0), 0.06, 1e-12);
    // A default-made row starts unset in both fields. A loaded row that lacks an attribute shows
    // the same value.
    const SeTable::SuperElevationWidth unset;
    EXPECT_EQ(unset.curveRadius, -1e20);
    EXPECT_EQ(unset.additionalWidth, -1e20);
}

TEST(SuperElevationTable, CopiesCarryEveryField) {
    SeTable t(L"A");
    t.setDescription(L"d");
    t.setMinTangentLengthOppositeDir(75);
    // Seven rows in place of the default eight: a copy that kept the rows its own constructor made
    // would show 8.
    t.superElevationGradeArray().removeLast();
    SeTable copy(t);
    EXPECT_EQ(copy.name(), CString(L"A"));
    EXPECT_EQ(copy.description(), CString(L"d"));
    EXPECT_EQ(copy.minTangentLengthOppositeDir(), 75);
    EXPECT_EQ(copy.superElevationGradeArray().length(), 7);
    SeTable other(L"B");
    other = t;
    EXPECT_EQ(other.name(), CString(L"A"));
    // The second reference turns the next assignment into a self-assignment. An operator that
    // emptied its target before copying would lose the seven rows here.
    SeTable& same = other;
    other = same;
    EXPECT_EQ(other.superElevationGradeArray().length(), 7);
}

// Gives each test a temporary directory of its own with a "tables" folder in it, seen by the
// tested code as S:\tables\. The space above that folder belongs to the test too, so a file
// written one level too high can be noticed.
class SuperElevationFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // COM has to be up before a table is saved or loaded, since the XML goes through COM
        // document nodes. TearDown ends it last.
        CoInitialize(nullptr);
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // path is taken from that string only after the call.
        std::string t = (fs::temp_directory_path() / "tqagsuperel-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        root = t;
        fs::create_directory(root / "tables");
        // The drive is mapped once the directory exists, so paths starting with S: reach it from
        // here on.
        wc::setDriveRoot(L'S', wc::pathText(root));
    }
    void TearDown() override {
        // The mapping goes before the directory does, so drive S: is not left pointing at a
        // removed place.
        wc::setDriveRoot(L'S', L"");
        // With an error code the removal reports a problem by value and does not throw out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
        CoUninitialize();
    }
    // Ends in a separator, so callers append a file name directly.
    static CString folder() { return L"S:\\tables\\"; }
    // Writes through the host's own file system and returns the S: form of the same path, ready
    // for load. The unnamed stream closes at the end of its statement, so the file is complete
    // before the path is handed back.
    CString write(const char* name, const std::string& text) {
        std::ofstream(root / "tables" / name, std::ios::binary) << text;
        return folder() + CString(name);
    }
    // Reads bytes unchanged. A file that cannot be opened gives an empty string, which the
    // searches for expected text then report.
    std::string read(const char* name) {
        std::ifstream in(root / "tables" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every entry below the root, as relative paths.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            out.push_back(fs::relative(e.path(), root).string());
        // Directory iteration has no fixed order; sorting makes the list comparable with a literal
        // one.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root;
};

TEST_F(SuperElevationFiles, SavedTableHasEightDecimalsAndLoadsEqual) {
    SeTable t(L"Дорога");
    t.setDescription(L"категория II");
    t.setMaxGrade(0.08);
    // Unset on purpose: the file must carry a dot for it, and loading must turn the dot back into
    // -1e20.
    t.setMinShoulderWidth(-1e20);
    // Differs from the width the constructor puts in that row, so a load that left default rows
    // standing would fail at the end of the test.
    t.superElevationWidthArray()[0].additionalWidth = 1.25;
    ASSERT_EQ(t.save(folder() + L"d.xml"), 1);
    const std::string text = read("d.xml");
    EXPECT_NE(text.find("fullGrade=\"0.06000000\""), std::string::npos) << text;
    EXPECT_NE(text.find("curveRadius=\"3000.00000000\""), std::string::npos);
    EXPECT_NE(text.find("AdditionalWidth=\"1.25000000\""), std::string::npos);
    EXPECT_EQ(text.find("<?xml"), std::string::npos) << "no declaration of its own";

    // Read back through the document service, not through the table.
    TqUtXMLDocument doc;
    ASSERT_EQ(doc.load(folder() + L"d.xml"), 1);
    // From here on root is the document element and hides the fixture's directory path of the same
    // name.
    IXMLDOMNodePtr root = doc.getRootNode();
    EXPECT_EQ(doc.getNodeName(root), CString(L"TableSuperElevation"));
    EXPECT_EQ(doc.getNodeAttribute(root, L"Version"), CString(L"1"));
    EXPECT_EQ(doc.getNodeAttribute(root, L"Name"), CString(L"Дорога"));
    EXPECT_EQ(doc.getNodeText(doc.getNode(L"MaxGrade", root)), CString(L"0.08000000"));
    EXPECT_EQ(doc.getNodeText(doc.getNode(L"MinShoulderWidth", root)), CString(L"."));
    EXPECT_EQ(doc.getNodeText(doc.getNode(L"TangentMinLengthSameDirection", root)),
              CString(L"100.00000000"));
    int grades = 0;
    // Counts the rows by walking the siblings; the pointer turns empty after the last one and ends
    // the loop.
    for (IXMLDOMNodePtr n = doc.getFirstChildNode(doc.getNode(L"GradeArray", root)); n;
         n = doc.getNextSibling(n))
        ++grades;
    EXPECT_EQ(grades, 8);

    // The target starts with another name and a shoulder width of 3, so whatever matches
    // afterwards came from the file. The 3 in particular has to give way to the stored dot.
    SeTable back(L"other");
    back.setMinShoulderWidth(3);
    ASSERT_EQ(back.load(folder() + L"d.xml"), 1);
    EXPECT_EQ(back.name(), CString(L"Дорога"));
    EXPECT_EQ(back.description(), CString(L"категория II"));
    EXPECT_EQ(back.maxGrade(), 0.08);
    EXPECT_EQ(back.minShoulderWidth(), -1e20);
    ASSERT_EQ(back.superElevationGradeArray().length(), 8);
    ASSERT_EQ(back.superElevationWidthArray().length(), 12);
    // Exact equality holds because the default values need no more than eight decimals: 0.06 is
    // written as 0.06000000 and reads back as the same number.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(back.superElevationGradeArray()[i].curveRadius,
                  t.superElevationGradeArray()[i].curveRadius);
        EXPECT_EQ(back.superElevationGradeArray()[i].fullGrade,
                  t.superElevationGradeArray()[i].fullGrade);
    }
    EXPECT_EQ(back.superElevationWidthArray()[0].additionalWidth, 1.25);
}

TEST_F(SuperElevationFiles, LoadRules) {
    SeTable t(L"keep");
    t.setMinShoulderWidth(2.0);
    // Another version: success, no rows, fields kept.
    EXPECT_EQ(t.load(write("v2.xml",
                           "<TableSuperElevation Version=\"2\" Name=\"x\">"
                           "<MinShoulderWidth>3</MinShoulderWidth></TableSuperElevation>")),
              1);
    EXPECT_TRUE(t.superElevationGradeArray().isEmpty());
    EXPECT_TRUE(t.superElevationWidthArray().isEmpty());
    EXPECT_EQ(t.name(), CString(L"keep"));
    EXPECT_EQ(t.minShoulderWidth(), 2.0);
    EXPECT_EQ(t.maxRadius(), -1e20);
    SeTable u(L"u");
    // A missing Version is treated like another version: the load succeeds and the default rows
    // are gone.
    EXPECT_EQ(u.load(write("nov.xml", "<TableSuperElevation Name=\"x\"/>")), 1);
    EXPECT_TRUE(u.superElevationGradeArray().isEmpty());

    // Another document element, an unreadable file, a missing file.
    SeTable w(L"w");
    EXPECT_EQ(w.load(write("other.xml", "<SeTable Version=\"1\"/>")), 0);
    // The load failed, yet the default rows are gone as well. A caller cannot count on the old
    // rows after a failed load.
    EXPECT_TRUE(w.superElevationGradeArray().isEmpty());
    EXPECT_EQ(w.load(write("bad.xml", "<TableSuperElevation")), 0);
    EXPECT_EQ(w.load(folder() + L"missing.xml"), 0);

    // Rows out of order, foreign children, missing attributes, scalar texts.
    SeTable r(L"r");
    // Set beforehand to tell the scalar cases apart. The text "abc" is no number, so 40 stays; the
    // dot in MaxGrade is a value and means unset; a Description element is absent, so the text
    // stays.
    r.setMinSuperElevationDist(40);
    r.setDescription(L"stays");
    ASSERT_EQ(
        r.load(write("rows.xml",
                     "<TableSuperElevation Version=\"1\" Name=\"R\"><GradeArray>"
                     "<Grade curveRadius=\"800\" fullGrade=\"0.03\"/><!-- c -->"
                     "<Other curveRadius=\"1\" fullGrade=\"1\"/>"
                     "<Grade curveRadius=\"500\"/>"
                     "<Grade curveRadius=\"200\" fullGrade=\"0.07\"/></GradeArray>"
                     "<MaxGrade>.</MaxGrade><MinSuperElevationDist>abc</MinSuperElevationDist>"
                     "<MinShoulderWidth>1.75</MinShoulderWidth></TableSuperElevation>")),
        1);
    EXPECT_EQ(r.name(), CString(L"R"));
    EXPECT_EQ(r.description(), CString(L"stays"));
    const auto& g = r.superElevationGradeArray();
    // Of the five nodes in GradeArray the comment and the Other element are passed over. The three
    // Grade rows remain and are sorted from 800, 500, 200 to 200, 500, 800, the one without
    // fullGrade staying unset.
    ASSERT_EQ(g.length(), 3);
    EXPECT_EQ(g[0].curveRadius, 200);
    EXPECT_EQ(g[1].curveRadius, 500);
    EXPECT_EQ(g[1].fullGrade, -1e20);
    EXPECT_EQ(g[2].curveRadius, 800);
    // A file without a WidthArray leaves no width rows; the defaults do not come back.
    EXPECT_TRUE(r.superElevationWidthArray().isEmpty());
    EXPECT_EQ(r.maxGrade(), -1e20);
    EXPECT_EQ(r.minSuperElevationDist(), 40);
    EXPECT_EQ(r.minShoulderWidth(), 1.75);
}

TEST_F(SuperElevationFiles, WriteFailureAnswersZero) {
    // Saving does not create a folder on the way, so the missing one makes the write fail with 0.
    const SeTable t(L"t");
    EXPECT_EQ(t.save(folder() + L"no-such-folder\\t.xml"), 0);
}

using SeManager = TqAgTableSuperElevationManager;

const char* kSeNamedTable =
    "<TableSuperElevation Version=\"1\" Name=\"%s\"><GradeArray>"
    "<Grade curveRadius=\"500\" fullGrade=\"0.05\"/></GradeArray></TableSuperElevation>";

// Puts the name in place of the two characters "%s" by plain text replacement, not by a format
// call. The name enters the XML as it stands, so it must not contain a quote or markup characters.
std::string seNamedTable(const std::string& name) {
    std::string text = kSeNamedTable;
    return text.replace(text.find("%s"), 2, name);
}

TEST_F(SuperElevationFiles, FolderLoadsTablesAndFindsThemWithoutCase) {
    write("a.xml", seNamedTable("Alpha"));
    write("b.xml", seNamedTable("alpha"));
    write("c.xml", "<SeTable/>");
    write("d.xml", "<TableSuperElevation Version=\"2\"/>");
    write("notes.txt", seNamedTable("Text"));
    SeManager m;
    EXPECT_EQ(m.path(), CString());
    m.setPath(folder());
    EXPECT_EQ(m.getTableCount(), 0) << "setting the folder loads nothing";
    m.reload();
    // Four of the five files end in .xml. The one with a foreign document element fails to load
    // and is dropped, the .txt file is not taken, and three tables remain, in file name order.
    ASSERT_EQ(m.getTableCount(), 3);
    EXPECT_EQ(m.getTable(0)->name(), CString(L"Alpha"));
    EXPECT_EQ(m.getTable(1)->name(), CString(L"alpha"));
    EXPECT_EQ(m.getTable(2)->name(), CString(L"d.xml")) << "another version keeps the file name";
    // Two tables differ only in case, and a lookup that ignores case returns the first of them.
    EXPECT_EQ(m.getTable(L"ALPHA"), m.getTable(0));
    EXPECT_EQ(m.getTableIndex(L"D.XML"), 2);
    EXPECT_EQ(m.isNameExist(L"alpha"), 1);
    EXPECT_EQ(m.isNameExist(L"beta"), 0);
    EXPECT_EQ(m.getTable(L"beta"), nullptr);
    EXPECT_EQ(m.getTable(7), nullptr);
    ZcArray<CString> names;
    names.append(L"first");
    m.getTableNames(names);
    // The names are appended to what the array already holds: one entry before the call and three
    // tables make 4.
    ASSERT_EQ(names.length(), 4);
    EXPECT_EQ(names[0], CString(L"first"));
    EXPECT_EQ(names[3], CString(L"d.xml"));
    // Reloading from a folder that does not exist leaves an empty list and drops the tables of the
    // previous folder.
    m.setPath(folder() + L"missing\\");
    m.reload();
    EXPECT_EQ(m.getTableCount(), 0);
}

TEST_F(SuperElevationFiles, NextNameAndNameChecks) {
    SeManager m;
    m.createTable(L"A");
    m.createTable(L"A (1)");
    EXPECT_EQ(m.getNextName(L"A"), CString(L"A (2)"));
    // The comparison ignores case, so "a" and "a (1)" both count as taken by "A" and "A (1)". The
    // suggestion keeps the spelling that was asked for.
    EXPECT_EQ(m.getNextName(L"a"), CString(L"a (2)"));
    EXPECT_EQ(m.getNextName(L"B"), CString(L"B"));
    // A separator, a wildcard, a control character such as the tab, the empty name and the two
    // relative folder names are refused. Three dots are accepted, so the dot test is for those
    // exact names.
    const struct {
        const wchar_t* name;
        int correct;
    } cases[] = {{L"Норма 1", 1}, {L"a/b", 0}, {L"a?", 0}, {L"a\\b", 0}, {L"<", 0},
                 {L">", 0},       {L":", 0},   {L"\"", 0}, {L"|", 0},    {L"*", 0},
                 {L"", 0},        {L".", 0},   {L"..", 0}, {L"a\tb", 0}, {L"...", 1}};
    for (const auto& c : cases) EXPECT_EQ(SeManager::isNameCorrect(c.name), c.correct) << c.name;
}

TEST_F(SuperElevationFiles, CreateSaveRenameAndDelete) {
    SeManager m;
    m.setPath(folder());
    TqAgTableSuperElevation* t = m.createTable(L"Main");
    EXPECT_EQ(m.getTableCount(), 1);
    EXPECT_FALSE(fs::exists(root / "tables" / "Main.xml")) << "creating writes nothing";
    ASSERT_EQ(m.save(t), 1);
    EXPECT_TRUE(fs::exists(root / "tables" / "Main.xml"));

    EXPECT_EQ(m.setTableName(t, L"MAIN"), 1);
    EXPECT_EQ(t->name(), CString(L"Main")) << "a change of case alone is not made";
    EXPECT_TRUE(fs::exists(root / "tables" / "Main.xml"));
    m.createTable(L"Other");
    // "other" is taken by a different table once case is ignored, unlike "MAIN" above, which only
    // meets the table itself.
    EXPECT_EQ(m.setTableName(t, L"other"), 0);
    EXPECT_EQ(m.setTableName(t, L"x/y"), 0);
    EXPECT_EQ(m.setTableName(t, L"x?"), 0);
    EXPECT_EQ(t->name(), CString(L"Main"));

    EXPECT_EQ(m.setTableName(t, L"Renamed"), 1);
    EXPECT_EQ(t->name(), CString(L"Renamed"));
    EXPECT_FALSE(fs::exists(root / "tables" / "Main.xml"));
    EXPECT_TRUE(fs::exists(root / "tables" / "Renamed.xml"));
    // Never saved: the name is taken, the missing file reported.
    TqAgTableSuperElevation* other = m.getTable(L"Other");
    // The 0 speaks of the file alone. There is no Other.xml to rename, but the table is called
    // Second from now on.
    EXPECT_EQ(m.setTableName(other, L"Second"), 0);
    EXPECT_EQ(other->name(), CString(L"Second"));

    EXPECT_EQ(m.deleteTable(t, 1), 1);
    EXPECT_FALSE(fs::exists(root / "tables" / "Renamed.xml"));
    EXPECT_EQ(m.getTableCount(), 1);
    // The first table has been deleted, so index 0 now means Second. It has no file, and the call
    // still answers 1.
    EXPECT_EQ(m.deleteTable(0, 1), 1) << "a missing file is not looked at";
    EXPECT_EQ(m.getTableCount(), 0);
    // With the list empty, index 0 is out of range and answers 0. A table that the manager does
    // not hold gets the same answer below.
    EXPECT_EQ(m.deleteTable(0, 0), 0);
    TqAgTableSuperElevation stranger(L"s");
    EXPECT_EQ(m.deleteTable(&stranger, 0), 0);

    TqAgTableSuperElevation* kept = m.createTable(L"Kept");
    ASSERT_EQ(m.save(kept), 1);
    EXPECT_EQ(m.deleteTable(kept, 0), 1);
    EXPECT_TRUE(fs::exists(root / "tables" / "Kept.xml")) << "flag 0 leaves the file";
}

TEST_F(SuperElevationFiles, StoredNameTakesThePlaceOfTheFileName) {
    write("file.xml", seNamedTable("Stored"));
    SeManager m;
    m.setPath(folder());
    m.reload();
    ASSERT_EQ(m.getTableCount(), 1);
    TqAgTableSuperElevation* t = m.getTable(0);
    // The table came from file.xml but is called Stored, so saving creates Stored.xml next to it.
    // Deleting then removes the file of the current name and leaves the one it was loaded from.
    ASSERT_EQ(m.save(t), 1);
    EXPECT_TRUE(fs::exists(root / "tables" / "Stored.xml"));
    EXPECT_EQ(m.deleteTable(t, 1), 1);
    EXPECT_FALSE(fs::exists(root / "tables" / "Stored.xml"));
    EXPECT_TRUE(fs::exists(root / "tables" / "file.xml"));
}

TEST_F(SuperElevationFiles, UnsafeNamesNeverReachOutsideTheFolder) {
    // These two files are what the stored names "..\x" and "../sentinel" would hit with .xml
    // added. Their presence lets the test notice a write, a rename or a delete one level up.
    std::ofstream(root / "x.xml") << "outside";
    std::ofstream(root / "sentinel.xml") << "outside";
    write("evil.xml", seNamedTable("..\\x"));
    write("slash.xml", seNamedTable("../sentinel"));
    write("dots.xml", seNamedTable(".."));
    SeManager m;
    m.setPath(folder());
    m.reload();
    ASSERT_EQ(m.getTableCount(), 3);
    // An unsafe stored name keeps its file's stem.
    EXPECT_EQ(m.getTableIndex(L"evil"), 1);
    EXPECT_EQ(m.getTableIndex(L"slash"), 2);
    EXPECT_EQ(m.getTableIndex(L"dots"), 0);
    // Saving writes back to evil.xml, slash.xml and dots.xml, because the names in use are the
    // stems; the final listing therefore shows no new file.
    for (int i = 0; i < m.getTableCount(); ++i) EXPECT_EQ(m.save(m.getTable(i)), 1);

    // Names that reach no file of the folder are refused for every file use.
    TqAgTableSuperElevation* created = m.createTable(L"..\\x");
    EXPECT_EQ(m.save(created), 0);
    EXPECT_EQ(m.setTableName(created, L"..\\sentinel"), 0);
    EXPECT_EQ(created->name(), CString(L"..\\x"));
    // Deleting with flag 1 takes the table off the list and answers 1, even though its name leads
    // to no file in the folder.
    EXPECT_EQ(m.deleteTable(created, 1), 1);
    TqAgTableSuperElevation* up = m.createTable(L"../sentinel");
    EXPECT_EQ(m.save(up), 0);
    // Renaming away from an unsafe name takes the name and touches no file.
    EXPECT_EQ(m.setTableName(up, L"safe"), 0);
    EXPECT_EQ(up->name(), CString(L"safe"));
    EXPECT_EQ(m.deleteTable(up, 1), 1);
    TqAgTableSuperElevation* dots = m.createTable(L"..");
    EXPECT_EQ(m.save(dots), 0);
    EXPECT_EQ(m.deleteTable(dots, 1), 1);

    const std::vector<std::string> expected = {"sentinel.xml",     "tables",
                                               "tables/dots.xml",  "tables/evil.xml",
                                               "tables/slash.xml", "x.xml"};
    // The full listing catches files created, renamed or removed anywhere under the temporary
    // directory. The content check after it covers an overwrite, which a listing would not show.
    EXPECT_EQ(entries(), expected);
    std::ifstream in(root / "x.xml");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "outside");
}

TEST_F(SuperElevationFiles, BackupRestoresCopiesAndWithoutOneEmpties) {
    SeManager m;
    m.createTable(L"A");
    // Restoring without a backup empties the list, so "A" can be created afresh below.
    m.backupRestore();
    EXPECT_EQ(m.getTableCount(), 0) << "no backup made yet";
    m.createTable(L"A")->setDescription(L"first");
    m.createTable(L"B");
    m.backupMake();
    // Changing a live table after the backup tells copies from shared pointers: had the backup
    // kept the same object, the restored description would read "edited".
    m.getTable(0)->setDescription(L"edited");
    m.deleteTable(1, 0);
    m.backupRestore();
    ASSERT_EQ(m.getTableCount(), 2);
    EXPECT_EQ(m.getTable(0)->description(), CString(L"first"));
    EXPECT_EQ(m.getTable(1)->name(), CString(L"B"));
    m.removeAll();
    m.backupRestore();
    EXPECT_EQ(m.getTableCount(), 2) << "the backup stays for another restore";
}

}  // namespace
