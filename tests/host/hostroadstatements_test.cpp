// PAVEMENTS, SMALLFORMS, PLANTINGS and STATEMENT: the site plan's three
// statements from the user's files. The pavements are hatches carrying the
// pavement data, the rows go into the drawing's settings sections under the
// keys the statements read; each statement lists its rows by position (the
// pieces of a pavement as one row, their areas added), and its tables draw
// every text within its cell. A bad file is refused by its file and line,
// and the drawing keeps what it had.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/savedworkbook.h"
#include "host/demokit/dozuvvisibletext.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/sanitizers.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgevector2d.h"

namespace {

using Prim = tqheadless::RecordedPrimitive;

// The process's resident memory now, in kilobytes (0 when unknown).
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The yard: a playground with a sandbox left out (8 x 8 less 2 x 2 = 60), a
// walk in two pieces of one position (2 x 5 = 10 and 13 x 2 = 26, 36 in
// all) and a trapezoid ((7 + 4) / 2 x 4 = 22), given out of their order.
constexpr const char* kPavements =
    "PAVEMENT 2\nTYPE 2\nNAME Площадка детская\n20 2\n28 2\n28 10\n20 10\n"
    "HOLE\n23 5\n25 5\n25 7\n23 7\n"
    "PAVEMENT 1\nTYPE 1\nNAME Тротуар из плитки\nNOTE толщина 8 см\n5 -6\n7 -6\n7 -1\n5 -1\n"
    "PAVEMENT 3\ntype 3\nname Площадка для мусоросборников\n-8 -6\n-1 -6\n-1 -2\n-5 -2\n"
    "PAVEMENT 1\n7 -6\n20 -6\n20 -4\n7 -4\n7 -6\n";
constexpr const char* kForms =
    "FORM 2\nMARK МАФ-02\nNAME Скамья парковая\nCOUNT 4\nNOTE у площадки\n"
    "FORM 1\nMARK МАФ-01\nNAME Урна\nCOUNT 6\n"
    "FORM 3\nNAME Песочница\nCOUNT 1\n";
constexpr const char* kPlantings =
    "LAWN 3\nNAME Газон партерный\nAREA 450\n"
    "TREES 1\nNAME Липа мелколистная\nAGE 10\nCOUNT 5\nNOTE саженцы с комом\n"
    "TREES 2\nNAME Сирень\nAGE 5\nCOUNT 12\n"
    "FLOWERBED 4\nNAME Цветник\nAREA 24\nNOTE розы\n";
constexpr const char* kYardStart = "LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\n";

struct HostRoadStatements : dozuvtest::HostSessionTest {
    // Runs the script in a session kept open, with its drawings, until the
    // next run or the test's end; the exit code and the transcript.
    int runHere(const std::string& script, std::wstring& transcript) {
        session.reset();
        session = std::make_unique<dozuv::HostSession>(out);
        std::istringstream in(script);
        const int rc = session->runScript(in);
        transcript = session->transcript();
        return rc;
    }
    void TearDown() override {
        session.reset();
        dozuvtest::HostSessionTest::TearDown();
    }
    std::unique_ptr<dozuv::HostSession> session;

    static ZcDbDatabase* drawing() {
        ZcApDocument* doc = zcDocManager->curDocument();
        return doc ? doc->database() : nullptr;
    }
    // The name and value pairs of a settings key under
    // VELMORA\Genplan\Blagoystroistvo, each value as "<group code>:<text>".
    static std::vector<std::pair<std::wstring, std::wstring>> section(const wchar_t* key) {
        std::vector<std::pair<std::wstring, std::wstring>> pairs;
        ZcDbDatabase* db = drawing();
        if (!db) return pairs;
        ZcDbObjectId id = db->namedObjectsDictionaryId();
        for (const wchar_t* step : {L"VELMORA", L"Genplan", L"Blagoystroistvo", key}) {
            ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
            if (dict.openStatus() != Zcad::eOk || dict->getAt(step, id) != Zcad::eOk) return pairs;
        }
        ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForRead);
        if (record.openStatus() != Zcad::eOk) return pairs;
        resbuf* head = record->rbChain();
        for (const resbuf* name = head; name && name->rbnext; name = name->rbnext->rbnext) {
            const resbuf* value = name->rbnext;
            std::wstring text = std::to_wstring(value->restype) + L":";
            if (value->restype == 90)
                text += std::to_wstring(value->resval.rlong);
            else if (value->restype == 1 && value->resval.rstring)
                text += value->resval.rstring;
            pairs.emplace_back(name->resval.rstring ? name->resval.rstring : L"", text);
        }
        zcutRelRb(head);
        return pairs;
    }
    // The settings key under VELMORA\Genplan\Blagoystroistvo, its chain of
    // name and value pairs handed to `edit` and set back, as a writer other
    // than the host may leave it.
    template <class Edit>
    static void rewriteSection(const wchar_t* key, Edit&& edit) {
        ZcDbObjectId id = drawing()->namedObjectsDictionaryId();
        for (const wchar_t* step : {L"VELMORA", L"Genplan", L"Blagoystroistvo", key}) {
            ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
            ASSERT_EQ(dict.openStatus(), Zcad::eOk);
            ASSERT_EQ(dict->getAt(step, id), Zcad::eOk);
        }
        ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Zcad::eOk);
        resbuf* head = record->rbChain();
        head = edit(head);
        ASSERT_EQ(record->setFromRbChain(head), Zcad::eOk);
        zcutRelRb(head);
    }
    // The bytes the settings key under VELMORA\Genplan\Blagoystroistvo files.
    static std::size_t filedSize(const wchar_t* key) {
        ZcDbObjectId id = drawing()->namedObjectsDictionaryId();
        for (const wchar_t* step : {L"VELMORA", L"Genplan", L"Blagoystroistvo", key}) {
            ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
            if (dict.openStatus() != Zcad::eOk || dict->getAt(step, id) != Zcad::eOk) return 0;
        }
        ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForRead);
        if (record.openStatus() != Zcad::eOk) return 0;
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, drawing());
        record->dwgOutFields(&filer);
        return filer.takeBytes().size();
    }
    static std::wstring valueOf(const std::vector<std::pair<std::wstring, std::wstring>>& pairs,
                                const std::wstring& name) {
        for (const auto& [n, v] : pairs)
            if (n == name) return v;
        return L"<missing>";
    }
    // The entities of model space of the current drawing.
    template <class T>
    static std::vector<ZcDbObjectId> entities() {
        std::vector<ZcDbObjectId> ids;
        ZcDbDatabase* db = drawing();
        if (!db) return ids;
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return ids;
        for (const ZcDbObjectId& id : space->entityIds()) {
            ZcDbObjectPointer<T> e(id, ZcDb::kForRead);
            if (e.openStatus() == Zcad::eOk && !e->isErased()) ids.push_back(id);
        }
        space->close();
        return ids;
    }
};

TEST_F(HostRoadStatements, TheThreeStatementsListTheFilesRowsByPosition) {
    const std::string script = std::string(kYardStart) + "PAVEMENTS " +
                               file("pavements.txt", kPavements) + " plan.svg plan.png\n" +
                               "SMALLFORMS " + file("forms.txt", kForms) + "\nPLANTINGS " +
                               file("plantings.txt", kPlantings) +
                               "\nSTATEMENT PAVEMENTS p.svg p.png p.xlsx\nSTATEMENT smallforms "
                               "f.svg f.png\nSTATEMENT PLANTINGS l.svg l.png\n";
    const std::wstring t = transcriptOf(script);
    for (const wchar_t* line : {
             L"  pavement 2: type \"2\", \"Площадка детская\", 4 vertices, 1 hole(s), area "
             L"60.000\n",
             L"  pavement 1: type \"1\", \"Тротуар из плитки\", note \"толщина 8 см\", 4 "
             L"vertices, area 10.000\n",
             L"  pavement 3: type \"3\", \"Площадка для мусоросборников\", 4 vertices, area "
             L"22.000\n",
             // The second piece takes the first one's texts; its closing
             // vertex on its first is left out.
             L"  pavement 1: type \"1\", \"Тротуар из плитки\", note \"толщина 8 см\", 4 "
             L"vertices, area 26.000\n",
             L"  4 pavement(s) added\n",
             L"  FORM 2: MARK \"МАФ-02\"; NAME \"Скамья парковая\"; COUNT 4; NOTE \"у площадки\"\n",
             L"  3 row(s) written\n",
             L"  LAWN 3: NAME \"Газон партерный\"; AREA 450\n",
             L"  the drawing lists 4 row(s) of plantings\n",
             // By position, the walk's pieces as one row.
             L"  statement \"Ведомость тротуаров, дорожек и площадок\": 3 row(s) in 1 host "
             L"table(s)\n"
             L"    columns [Поз. | Наименование | Тип | Площадь покрытия, м2. | Примечание]\n"
             L"    [1 | Тротуар из плитки | 1 | 36.00 | толщина 8 см]\n"
             L"    [2 | Площадка детская | 2 | 60.00 | ]\n"
             L"    [3 | Площадка для мусоросборников | 3 | 22.00 | ]\n"
             L"  workbook written\n  3 row(s) in the statement\n",
             L"  statement \"Ведомость малых архитектурных форм\": 3 row(s) in 1 host table(s)\n"
             L"    columns [Поз. | Обозначение | Наименование | Кол. | Примечание]\n"
             L"    [1 | МАФ-01 | Урна | 6 | ]\n"
             L"    [2 | МАФ-02 | Скамья парковая | 4 | у площадки]\n"
             L"    [3 |  | Песочница | 1 | ]\n",
             // The lawn and the flower bed have no age: an empty cell.
             L"  statement \"Ведомость элементов озеленения\": 4 row(s) in 1 host table(s)\n"
             L"    columns [Поз. | Наименование породы или вида насаждения | Возраст, лет | Кол. | "
             L"Примечание]\n"
             L"    [1 | Липа мелколистная | 10 | 5 | саженцы с комом]\n"
             L"    [2 | Сирень | 5 | 12 | ]\n"
             L"    [3 | Газон партерный |  | 450 | ]\n"
             L"    [4 | Цветник |  | 24 | розы]\n",
         })
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line) << dozuv::toUtf8(t);
    for (const char* name :
         {"plan.svg", "plan.png", "p.svg", "p.png", "f.svg", "f.png", "l.svg", "l.png", "p.xlsx"})
        EXPECT_GT(std::filesystem::file_size(out / name), 100u) << name;
    EXPECT_EQ(fileBytes(out / "p.xlsx").substr(0, 2), "PK");
    // The statement's picture draws its texts.
    const std::string drawn = drawnGlyphs(fileBytes(out / "p.svg"));
    for (const char* text : {"Ведомостьтротуаров,дорожекиплощадок", "Площадьпокрытия,м2.",
                             "Тротуаризплитки", "36.00", "толщина8см"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text;
}

TEST_F(HostRoadStatements, TheCommandsWriteWhatTheStatementsRead) {
    const std::string script = std::string(kYardStart) + "PAVEMENTS " +
                               file("pavements.txt", kPavements) + "\nSMALLFORMS " +
                               file("forms.txt", kForms) + "\nPLANTINGS " +
                               file("plantings.txt", kPlantings) + "\n";
    std::wstring t;
    ASSERT_EQ(runHere(script, t), 0) << dozuv::toUtf8(t);
    // Each hatch: the application, type and name as texts, the position as a
    // 32-bit integer, the note as a text; its area that of its outline.
    struct Want {
        const wchar_t* type;
        const wchar_t* name;
        int position;
        const wchar_t* note;
        double area;
    } const wanted[] = {{L"2", L"Площадка детская", 2, L"", 60.0},
                        {L"1", L"Тротуар из плитки", 1, L"толщина 8 см", 10.0},
                        {L"3", L"Площадка для мусоросборников", 3, L"", 22.0},
                        {L"1", L"Тротуар из плитки", 1, L"толщина 8 см", 26.0}};
    const std::vector<ZcDbObjectId> hatches = entities<ZcDbHatch>();
    ASSERT_EQ(hatches.size(), 4u);
    for (std::size_t i = 0; i < hatches.size(); ++i) {
        ZcDbObjectPointer<ZcDbHatch> hatch(hatches[i], ZcDb::kForRead);
        resbuf* xdata = hatch->xData(L"TQCV_PLOSCHADKA");
        ASSERT_NE(xdata, nullptr) << i;
        std::vector<const resbuf*> items;
        for (const resbuf* rb = xdata; rb; rb = rb->rbnext) items.push_back(rb);
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0]->restype, 1001);
        EXPECT_EQ(items[1]->restype, 1000);
        EXPECT_EQ(std::wstring(items[1]->resval.rstring), wanted[i].type);
        EXPECT_EQ(items[2]->restype, 1000);
        EXPECT_EQ(std::wstring(items[2]->resval.rstring), wanted[i].name);
        EXPECT_EQ(items[3]->restype, 1071);
        EXPECT_EQ(items[3]->resval.rlong, wanted[i].position);
        EXPECT_EQ(items[4]->restype, 1000);
        EXPECT_EQ(std::wstring(items[4]->resval.rstring), wanted[i].note);
        zcutRelRb(xdata);
        double area = 0.0;
        ASSERT_EQ(hatch->getArea(area), Zcad::eOk);
        EXPECT_NEAR(area, wanted[i].area, 1e-9) << i;
    }
    // The rows in the file's order, counts as integers (group 90), every
    // other key a text (group 1), a field not given an empty text.
    const auto forms = section(L"Vedom_MAF");
    for (const auto& [key, value] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"Count_MAF", L"90:3"},
             {L"NumberMAF_0", L"1:2"},
             {L"MarkMAF_0", L"1:МАФ-02"},
             {L"NameMAF_0", L"1:Скамья парковая"},
             {L"CountMAF_0", L"1:4"},
             {L"CntnsMAF_0", L"1:у площадки"},
             {L"NumberMAF_1", L"1:1"},
             {L"CntnsMAF_1", L"1:"},
             {L"MarkMAF_2", L"1:"},
             {L"NameMAF_2", L"1:Песочница"}})
        EXPECT_EQ(valueOf(forms, key), value) << dozuv::toUtf8(key);
    const auto plants = section(L"Vedom_Ozel");
    for (const auto& [key, value] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"Count_TB", L"90:2"},
             {L"Count_L", L"90:1"},
             {L"Count_FB", L"90:1"},
             {L"NumberTB_0", L"1:1"},
             {L"NameTB_0", L"1:Липа мелколистная"},
             {L"OldTB_0", L"1:10"},
             {L"CountTB_1", L"1:12"},
             {L"NumberL_0", L"1:3"},
             {L"AreaL_0", L"1:450"},
             {L"NumberFB_0", L"1:4"},
             {L"AreaFB_0", L"1:24"},
             {L"CntnsFB_0", L"1:розы"}})
        EXPECT_EQ(valueOf(plants, key), value) << dozuv::toUtf8(key);

    // A second file adds its rows after those there, and the statement
    // lists them all.
    ASSERT_EQ(runHere(std::string(kYardStart) + "SMALLFORMS " + file("forms.txt", kForms) +
                          "\nSMALLFORMS " + file("more.txt", "FORM 4\nNAME Качели\nCOUNT 2\n") +
                          "\nSTATEMENT SMALLFORMS f.svg f.png\n",
                      t),
              0)
        << dozuv::toUtf8(t);
    const auto more = section(L"Vedom_MAF");
    EXPECT_EQ(valueOf(more, L"Count_MAF"), L"90:4");
    EXPECT_EQ(valueOf(more, L"NumberMAF_3"), L"1:4");
    EXPECT_EQ(valueOf(more, L"NameMAF_3"), L"1:Качели");
    EXPECT_NE(t.find(L"  the drawing lists 4 row(s) of small forms\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"    [4 |  | Качели | 2 | ]\n"), std::wstring::npos) << dozuv::toUtf8(t);
}

// The pavements' hatches of a drawing opened again are drawn as they were
// made, and drawing them writes nothing into them: no internal abort, and
// the reopened drawing's pictures show what the first ones showed.
TEST_F(HostRoadStatements, ThePavementsOfADrawingOpenedAgainDrawWithoutWritingToThem) {
    zrx::clearAbortLog();
    std::wstring t;
    ASSERT_EQ(runHere(std::string(kYardStart) + "PAVEMENTS " + file("pavements.txt", kPavements) +
                          "\nSVG made.svg\nSAVE yard.tqdwg\nCLOSE\nOPEN yard.tqdwg\n"
                          "SVG reopened.svg\nPNG reopened.png\n",
                      t),
              0)
        << dozuv::toUtf8(t);
    EXPECT_TRUE(zrx::abortLog().empty()) << dozuv::toUtf8(zrx::abortLog().front());
    for (const ZcDbObjectId& id : entities<ZcDbHatch>()) {
        ZcDbObjectPointer<ZcDbHatch> hatch(id, ZcDb::kForRead);
        ASSERT_EQ(hatch.openStatus(), Zcad::eOk);
        EXPECT_FALSE(hatch->isModified());
    }
    const std::string made = fileBytes(out / "made.svg"),
                      reopened = fileBytes(out / "reopened.svg");
    ASSERT_FALSE(made.empty());
    // The hatches' pattern lines and outlines, path by path.
    EXPECT_GT(countOf(made, "<path"), 4);
    EXPECT_EQ(countOf(reopened, "<path"), countOf(made, "<path"));
}

// Each bad file stops the script naming the file and the line, and the
// drawing keeps what the first file put in it: no hatch, no row.
TEST_F(HostRoadStatements, ABadFileIsRefusedByItsLineAndAddsNothing) {
    struct Case {
        const char* command;
        const char* text;
        const wchar_t* error;  // after "bad.txt"
    };
    const Case cases[] = {
        // Outlines and holes.
        {"PAVEMENTS", "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n10 0\n0 10\n12 10\n",
         L":7: the outline crosses itself between its vertices of lines 5 and 7"},
        {"PAVEMENTS",
         "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n10 0\n10 10\n0 10\nHOLE\n20 20\n22 20\n22 22\n",
         L":8: the hole lies outside the outline"},
        {"PAVEMENTS", "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n10 0\n10 10\n0 10\nHOLE\n5 5\n15 5\n15 6\n",
         L":9: the edges from the vertices of lines 5 and 9 meet"},
        {"PAVEMENTS", "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n10 0\n",
         L":4: the outline needs three "
         L"vertices at least, it has 2"},
        {"PAVEMENTS", "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n1 0\n2 0\n",
         L":4: the outline encloses no area"},
        {"PAVEMENTS", "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n0 0.0001\n",
         L":5: the vertex stands where the one before it does"},
        // A good pavement before a bad one is not added either.
        {"PAVEMENTS",
         "PAVEMENT 5\nTYPE А\nNAME Т\n0 0\n1 0\n1 1\nPAVEMENT 6\nTYPE Б\n0 0\n1 0\n1 1\n",
         L":7: the pavement of this line needs the name (NAME)"},
        // A piece of a position in the drawing whose name differs.
        {"PAVEMENTS", "PAVEMENT 1\nNAME Дорожка\n0 0\n1 0\n1 1\n",
         L":2: the pavement of position 1 (in the drawing) has the name \"Тротуар\": the pieces "
         L"of one position share its type, name and note"},
        {"PAVEMENTS", "0 0\n1 0\n", L":1: expected PAVEMENT and its position"},
        {"PAVEMENTS", "PAVEMENT 0\n", L":1: the position must be a whole number of 1 or more"},
        {"PAVEMENTS", "PAVEMENT 1.5\n", L":1: the position must be a whole number of 1 or more"},
        {"PAVEMENTS", "PAVEMENT 7\nTYPE А\nNAME Т\n0 0\n1 x\n",
         L":5: y is not a number with a decimal point: \"x\""},
        {"PAVEMENTS", "# none\n", L": the file gives no pavement (PAVEMENT lines)"},
        // Rows.
        {"SMALLFORMS", "FORM 2\nNAME Скамья\n",
         L":1: the small form of this line needs the "
         L"count (COUNT)"},
        {"SMALLFORMS", "FORM 2\nNAME Скамья\nCOUNT 0\n",
         L":3: the count must be a whole number of 1 or more"},
        {"SMALLFORMS", "FORM 2\nNAME А\nNAME Б\nCOUNT 1\n",
         L":3: the small form of line 1 has its NAME already (line 2)"},
        {"SMALLFORMS", "FORM 1\nNAME Скамья\nCOUNT 2\n",
         L":1: position 1 is taken in the drawing by \"Урна\""},
        {"SMALLFORMS", "FORM 2\nNAME А\nCOUNT 1\nFORM 2\nNAME Б\nCOUNT 1\n",
         L":4: position 2 is given by line 1 already"},
        {"SMALLFORMS", "NAME Скамья\n", L":1: NAME belongs to a FORM line before it"},
        {"SMALLFORMS", "FORM 2\nAGE 3\n", L":2: expected FORM, MARK, NAME, COUNT or NOTE"},
        {"SMALLFORMS", "FORM 2\nNAME;Скамья;парковая\nCOUNT;1\n",
         L":2: expected NAME and the name as one field"},
        {"PLANTINGS", "LAWN 2\nNAME Газон\nAREA 12.5\n",
         L":3: the area must be a whole number of 1 or more"},
        {"PLANTINGS", "TREES 2\nNAME Липа\nCOUNT 3\n",
         L":1: the planting of trees or bushes of this line needs the age (AGE)"},
        {"PLANTINGS", "LAWN 2\nNAME Газон\nAGE 3\nAREA 5\n",
         L":3: AGE is no field of the lawn of line 1"},
        {"PLANTINGS", "FORM 2\n",
         L":1: expected TREES, LAWN, FLOWERBED, NAME, AGE, COUNT, NOTE "
         L"or AREA"},
    };
    const std::string setup =
        std::string(kYardStart) + "PAVEMENTS " +
        file("first.txt", "PAVEMENT 1\nTYPE 1\nNAME Тротуар\n0 0\n2 0\n2 2\n") + "\nSMALLFORMS " +
        file("forms.txt", "FORM 1\nNAME Урна\nCOUNT 6\n") + "\nPLANTINGS " +
        file("plants.txt", "LAWN 1\nNAME Газон\nAREA 100\n") + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::wstring t;
        ASSERT_EQ(runHere(setup, t), 0) << dozuv::toUtf8(t);
        const std::size_t before = entities<ZcDbEntity>().size();
        const auto forms = section(L"Vedom_MAF");
        const auto plants = section(L"Vedom_Ozel");
        const std::string bad = file("bad.txt", c.text);
        EXPECT_EQ(runHere(setup + c.command + " " + bad + "\n", t), 1);
        const std::size_t after = entities<ZcDbEntity>().size();
        const std::wstring error =
            L"Error: " + dozuv::fromUtf8(c.command) + L": " + dozuv::fromUtf8(bad) + c.error;
        EXPECT_NE(t.find(error), std::wstring::npos) << dozuv::toUtf8(error) << "\n"
                                                     << dozuv::toUtf8(t);
        EXPECT_EQ(after, before);
        EXPECT_EQ(section(L"Vedom_MAF"), forms);
        EXPECT_EQ(section(L"Vedom_Ozel"), plants);
    }
    // One plan picture alone is refused before the file is read.
    std::wstring t;
    EXPECT_EQ(runHere(setup + "PAVEMENTS " + file("bad.txt", "PAVEMENT 9\n") + " plan.svg\n", t),
              1);
    EXPECT_NE(t.find(L"Error: PAVEMENTS: the plan takes two pictures (.svg .png), not one\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

// A row added to a section of hundreds: the history keeps the row's pairs
// and the count, not the section, and UNDO takes them back to the very
// pairs before it; the position is free again, the others stay taken, in
// the drawing and in the drawing saved and opened again.
TEST_F(HostRoadStatements, ARowAddedToALongSectionIsKeptForUndoByItself) {
    struct Case {
        const char* command;
        const wchar_t* key;
        const wchar_t* count;
        // The entry of position i, named by `name`.
        std::string (*entry)(int i, const std::string& name);
    };
    const Case cases[] = {
        {"SMALLFORMS", L"Vedom_MAF", L"Count_MAF",
         [](int i, const std::string& name) {
             return "FORM " + std::to_string(i) + "\nMARK МАФ-" + std::to_string(i) + "\nNAME " +
                    name + "\nCOUNT 2\nNOTE у входа\n";
         }},
        {"PLANTINGS", L"Vedom_Ozel", L"Count_TB",
         [](int i, const std::string& name) {
             return "TREES " + std::to_string(i) + "\nNAME " + name + "\nAGE 7\nCOUNT 3\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string command = std::string(c.command) + " ";
        std::string many;
        for (int i = 1; i <= 400; ++i) many += c.entry(i, "Ряд " + std::to_string(i));
        std::wstring t;
        ASSERT_EQ(runHere(std::string(kYardStart) + command + file("many.txt", many) + "\n", t), 0)
            << dozuv::toUtf8(t);
        const auto before = section(c.key);
        ASSERT_EQ(valueOf(before, c.count), L"90:400");
        const std::size_t sectionBytes = filedSize(c.key);
        const auto run = [&](const std::string& lines) {
            const std::size_t from = session->transcript().size();
            std::istringstream in(lines);
            const int rc = session->runScript(in);
            t = session->transcript().substr(from);
            return rc;
        };
        ASSERT_EQ(run(command + file("one.txt", c.entry(401, "Добавленный")) + "\nHISTORY\n"), 0)
            << dozuv::toUtf8(t);
        const std::wstring step =
            L"Last steps, the last first:\n  " + dozuv::fromUtf8(c.command) + L": ";
        const std::size_t at = t.find(step);
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(t);
        const std::size_t held = std::stoul(t.substr(at + step.size()));
        EXPECT_LT(held * 20, sectionBytes)
            << "the step holds " << held << " bytes, the section " << sectionBytes;
        EXPECT_EQ(valueOf(section(c.key), c.count), L"90:401");

        ASSERT_EQ(run("UNDO 1\n"), 0) << dozuv::toUtf8(t);
        EXPECT_EQ(section(c.key), before);
        // The position is free again and the others stay taken.
        ASSERT_EQ(run(command + file("again.txt", c.entry(401, "Другой")) + "\n"), 0)
            << dozuv::toUtf8(t);
        EXPECT_EQ(run(command + file("taken.txt", c.entry(400, "Ещё")) + "\n"), 1);
        EXPECT_NE(t.find(L"position 400 is taken in the drawing by \"Ряд 400\""),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
        ASSERT_EQ(run("SAVE rows.tqdwg\nCLOSE\nOPEN rows.tqdwg\n"), 0) << dozuv::toUtf8(t);
        EXPECT_EQ(run(command + file("taken.txt", c.entry(401, "Ещё")) + "\n"), 1);
        EXPECT_NE(t.find(L"position 401 is taken in the drawing by \"Другой\""), std::wstring::npos)
            << dozuv::toUtf8(t);
        ASSERT_EQ(run(command + file("next.txt", c.entry(402, "Последний")) + "\n"), 0)
            << dozuv::toUtf8(t);
        EXPECT_NE(t.find(L"the drawing lists 402 row(s)"), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

// A pavement taken back by UNDO frees its position for another pavement
// with texts of its own; one still in the drawing keeps its own.
TEST_F(HostRoadStatements, APavementUndoneFreesItsPosition) {
    std::wstring t;
    ASSERT_EQ(
        runHere(std::string(kYardStart) + "PAVEMENTS " +
                    file("first.txt", "PAVEMENT 5\nTYPE 1\nNAME Площадка\n0 0\n4 0\n4 4\n") +
                    "\nPAVEMENTS " +
                    file("second.txt", "PAVEMENT 6\nTYPE 2\nNAME Тротуар\n9 0\n12 0\n12 4\n") +
                    "\nUNDO 1\nPAVEMENTS " +
                    file("again.txt", "PAVEMENT 6\nTYPE 3\nNAME Газон\n9 0\n12 0\n12 4\n") + "\n",
                t),
        0)
        << dozuv::toUtf8(t);
    std::istringstream piece(
        "PAVEMENTS " + file("piece.txt", "PAVEMENT 5\nNAME Дорожка\n20 0\n24 0\n24 4\n") + "\n");
    EXPECT_EQ(session->runScript(piece), 1);
    EXPECT_NE(session->transcript().find(
                  L"the pavement of position 5 (in the drawing) has the name \"Площадка\""),
              std::wstring::npos)
        << dozuv::toUtf8(session->transcript());
}

// A drawing whose counts of rows were damaged to near INT_MAX: a file added
// to it is refused for the rows the statement would have, counted whole, and
// the drawing keeps its counts.
TEST_F(HostRoadStatements, DamagedRowCountsNearTheLimitAreCountedWhole) {
    std::wstring t;
    ASSERT_EQ(runHere(std::string(kYardStart) + "PLANTINGS " +
                          file("plants.txt",
                               "LAWN 1\nNAME Газон\nAREA 100\n"
                               "TREES 2\nNAME Липа\nAGE 3\nCOUNT 4\n") +
                          "\n",
                      t),
              0)
        << dozuv::toUtf8(t);
    ASSERT_NO_FATAL_FAILURE(rewriteSection(L"Vedom_Ozel", [](resbuf* head) {
        for (resbuf* name = head; name && name->rbnext; name = name->rbnext->rbnext)
            if (name->resval.rstring && (std::wstring(name->resval.rstring) == L"Count_TB" ||
                                         std::wstring(name->resval.rstring) == L"Count_L"))
                name->rbnext->resval.rlong = 2'000'000'000;
        return head;
    }));
    const auto damaged = section(L"Vedom_Ozel");
    // The same session goes on with the damaged drawing.
    std::istringstream more("PLANTINGS " + file("more.txt", "FLOWERBED 3\nNAME Цветник\nAREA 5\n") +
                            "\n");
    EXPECT_EQ(session->runScript(more), 1);
    t = session->transcript();
    EXPECT_NE(t.find(L"the statement would have 4000000001 rows (the drawing has 4000000000), "
                     L"more than 500"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_EQ(section(L"Vedom_Ozel"), damaged);
}

// A section whose count was damaged to INT_MAX and which holds one key far
// past its rows: STATEMENT refuses it at once, naming the statement, the
// section and the key, runs out of nothing, and the drawing keeps the rest:
// the statement built before keeps its tables, the other statements build
// and the session goes on.
TEST_F(HostRoadStatements, ADamagedSectionIsRefusedByItsKeyAndTheDrawingKeepsTheRest) {
    struct Case {
        const wchar_t* section;
        const wchar_t* count;
        const wchar_t* prefix;
        const char* kind;
        const wchar_t* statement;
    };
    const Case kinds[] = {
        {L"Vedom_MAF", L"Count_MAF", L"NameMAF_", "SMALLFORMS",
         L"Ведомость малых архитектурных форм"},
        {L"Vedom_Ozel", L"Count_L", L"NameL_", "PLANTINGS", L"Ведомость элементов озеленения"},
    };
    for (const Case& kind : kinds)
        for (const long long far : {10000LL, 1000000LL, 2147483646LL}) {
            const std::wstring farKey = kind.prefix + std::to_wstring(far);
            SCOPED_TRACE(dozuv::toUtf8(farKey));
            std::wstring t;
            ASSERT_EQ(
                runHere(std::string(kYardStart) + "PAVEMENTS " + file("pavements.txt", kPavements) +
                            " plan.svg plan.png\n" + "SMALLFORMS " + file("forms.txt", kForms) +
                            "\nPLANTINGS " + file("plantings.txt", kPlantings) + "\nSTATEMENT " +
                            kind.kind + " a.svg a.png\n",
                        t),
                0)
                << dozuv::toUtf8(t);
            ASSERT_NO_FATAL_FAILURE(rewriteSection(kind.section, [&](resbuf* head) {
                resbuf* last = head;
                for (resbuf* name = head; name && name->rbnext; name = name->rbnext->rbnext) {
                    if (name->resval.rstring && std::wstring(name->resval.rstring) == kind.count)
                        name->rbnext->resval.rlong = 2147483647;
                    last = name->rbnext;
                }
                if (last) last->rbnext = zcutBuildList(1, farKey.c_str(), 1, L"Скамья", 0);
                return head;
            }));
            const std::size_t before = entities<ZcDbEntity>().size();
            const auto damaged = section(kind.section);
            std::istringstream more(std::string("STATEMENT ") + kind.kind + " b.svg b.png\n");
            EXPECT_EQ(session->runScript(more), 1);
            t = session->transcript();
            const std::wstring refused = t.substr(t.rfind(L"Command: STATEMENT"));
            for (const std::wstring& part :
                 {std::wstring(kind.statement),
                  L"\\VELMORA\\Genplan\\Blagoystroistvo\\" + std::wstring(kind.section),
                  L"\"" + farKey + L"\"",
                  std::wstring(L"Error: STATEMENT: the statement's tables were not built (the "
                               L"site-plan module says why above)\n")})
                EXPECT_NE(refused.find(part), std::wstring::npos)
                    << dozuv::toUtf8(part) << " in " << dozuv::toUtf8(refused);
            EXPECT_EQ(refused.find(L"bad_alloc"), std::wstring::npos) << dozuv::toUtf8(refused);
            EXPECT_EQ(entities<ZcDbEntity>().size(), before);
            EXPECT_EQ(section(kind.section), damaged);
            std::istringstream other("STATEMENT PAVEMENTS p.svg p.png\n");
            EXPECT_EQ(session->runScript(other), 0) << dozuv::toUtf8(session->transcript());
            EXPECT_GT(entities<ZcDbEntity>().size(), before);
        }
}

// Another application's reactor that, when the first host table goes,
// says so on the command line and keeps model space open for write, so
// that no new table can be added to it until it lets go.
struct TableEraseWatcher : ZcDbDatabaseReactor {
    void objectErased(const ZcDbDatabase* db, const ZcDbObject* obj, bool erased) override {
        if (!erased || held || !obj->isKindOf(ZcDbTable::desc())) return;
        zcutPrintf(L"\nA table was erased.\n");
        zcdbOpenObject(held, db->modelSpaceId(), ZcDb::kForWrite);
    }
    ZcDbBlockTableRecord* held = nullptr;
};

// A statement built again whose tables cannot be added while another
// application says something during the build: the build failed, and the
// message is not taken for the module telling why it refused.
TEST_F(HostRoadStatements, AMessageDuringAFailedBuildIsNoRefusal) {
    std::wstring t;
    ASSERT_EQ(runHere(std::string(kYardStart) + "PAVEMENTS " + file("pavements.txt", kPavements) +
                          "\nSTATEMENT PAVEMENTS a.svg a.png\n",
                      t),
              0)
        << dozuv::toUtf8(t);
    TableEraseWatcher watcher;
    drawing()->addReactor(&watcher);
    std::istringstream again("STATEMENT PAVEMENTS b.svg b.png\n");
    EXPECT_EQ(session->runScript(again), 1);
    drawing()->removeReactor(&watcher);
    ASSERT_NE(watcher.held, nullptr) << "the old table was not erased";
    watcher.held->close();
    t = session->transcript();
    const std::wstring failed = t.substr(t.rfind(L"Command: STATEMENT"));
    EXPECT_NE(failed.find(L"A table was erased."), std::wstring::npos) << dozuv::toUtf8(failed);
    EXPECT_NE(failed.find(L"Error: STATEMENT: the statement's tables were not built\n"),
              std::wstring::npos)
        << dozuv::toUtf8(failed);
}

// A text's box in plan, a hair inside on every side, and what it says.
struct StatementTextBox {
    std::vector<ZcGePoint2d> corners;
    std::wstring text;
};

// The statements' tables with long names and notes: every text stands in
// its cell (no grid line runs through it), none over another, and the
// picture shows the smallest one at least 8 pixels high.
TEST_F(HostRoadStatements, EveryTextOfAStatementStandsInItsCellAndReads) {
    const std::string script =
        std::string(kYardStart) + "PAVEMENTS " + file("pavements.txt", kPavements) +
        "\nSMALLFORMS " +
        file("forms.txt",
             "FORM 1\nMARK МАФ-01 по альбому типовых решений благоустройства\n"
             "NAME Скамья парковая со спинкой и подлокотниками из лиственницы на бетонном "
             "основании\nCOUNT 12345\nNOTE устанавливается вдоль дорожки у детской площадки\n") +
        "\nPLANTINGS " + file("plantings.txt", kPlantings) + "\n";
    for (const char* kind : {"PAVEMENTS", "SMALLFORMS", "PLANTINGS"}) {
        SCOPED_TRACE(kind);
        std::wstring t;
        ASSERT_EQ(runHere(script + "STATEMENT " + kind + " s.svg s.png\n", t), 0)
            << dozuv::toUtf8(t);
        std::vector<ZcDbObjectId> ids = entities<ZcDbTable>();
        ASSERT_EQ(ids.size(), 1u);
        tqheadless::RecordingWorldDraw draw;
        draw.recordingContext().setDatabase(drawing());
        {
            ZcDbObjectPointer<ZcDbTable> table(ids[0], ZcDb::kForRead);
            ASSERT_EQ(table.openStatus(), Zcad::eOk);
            draw.drawEntity(table.object());
        }
        const std::vector<Prim> prims = tqheadless::finitePrimitives(draw.primitives());
        std::vector<StatementTextBox> texts;
        std::vector<std::vector<ZcGePoint2d>> lines;
        double smallest = 1e300;
        for (const Prim& p : prims) {
            if (p.kind == Prim::Kind::kText &&
                p.shown.find_first_not_of(L' ') != std::wstring::npos) {
                texts.push_back({dozuvtest::textCorners(p), p.shown});
                smallest = std::min(smallest, p.height);
            } else if (p.kind == Prim::Kind::kPolyline) {
                for (std::size_t i = 0; i + 1 < p.points.size(); ++i)
                    lines.push_back({ZcGePoint2d(p.points[i].x, p.points[i].y),
                                     ZcGePoint2d(p.points[i + 1].x, p.points[i + 1].y)});
            }
        }
        ASSERT_GT(texts.size(), 10u);
        // The border and an edge between each two of the (at least three)
        // rows and of the five columns, each unbroken edge one line.
        ASSERT_GE(lines.size(), 10u);
        for (const StatementTextBox& box : texts) {
            const std::vector<ZcGePoint2d>& corners = box.corners;
            for (const auto& line : lines)
                EXPECT_FALSE(dozuvtest::convexOverlap(corners, line))
                    << "\"" << dozuv::toUtf8(box.text) << "\" runs out of its cell";
            for (const StatementTextBox& other : texts)
                if (&other != &box)
                    EXPECT_FALSE(dozuvtest::convexOverlap(corners, other.corners))
                        << "\"" << dozuv::toUtf8(box.text) << "\" over \""
                        << dozuv::toUtf8(other.text) << "\"";
        }
        // The PNG's width is read from its header; at that width the
        // picture's scale shows the smallest text 8 pixels high or more.
        const std::string png = fileBytes(out / "s.png");
        ASSERT_GT(png.size(), 24u);
        const int width = (static_cast<unsigned char>(png[16]) << 24) |
                          (static_cast<unsigned char>(png[17]) << 16) |
                          (static_cast<unsigned char>(png[18]) << 8) |
                          static_cast<unsigned char>(png[19]);
        const tqheadless::PictureFrame frame = tqheadless::pictureFrame(prims, width, true);
        EXPECT_GE(frame.scale * smallest, 8.0) << width;
    }
}

// STATEMENT builds the statement of its kind again where the drawing has it:
// one statement, one host table, the rows of what the drawing holds now.
TEST_F(HostRoadStatements, AStatementIsBuiltAgainWhereItStands) {
    std::wstring t;
    ASSERT_EQ(runHere(std::string(kYardStart) + "STATEMENT PAVEMENTS a.svg a.png\nPAVEMENTS " +
                          file("pavements.txt", kPavements) +
                          "\nSTATEMENT pavements b.svg b.png\nSTATEMENT SMALLFORMS c.svg c.png\n"
                          "STATEMENT ROADS d.svg d.png\n",
                      t),
              1);
    // No pavements yet: the statement is empty.
    EXPECT_NE(t.find(L"  statement \"Ведомость тротуаров, дорожек и площадок\": 0 row(s) in 1 "
                     L"host table(s)\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"  statement \"Ведомость тротуаров, дорожек и площадок\" (built again): 3 "
                     L"row(s) in 1 host table(s)\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"Error: STATEMENT: the statement is PAVEMENTS, SMALLFORMS or PLANTINGS, not "
                     L"\"ROADS\"\n"),
              std::wstring::npos);
    // The pavements' table where the first one stood, at the origin of the
    // empty drawing; the small forms' right of it and of the pavements, level
    // with the top of the playground.
    const std::vector<ZcDbObjectId> tables = entities<ZcDbTable>();
    ASSERT_EQ(tables.size(), 2u);
    ZcDbObjectPointer<ZcDbTable> pavements(tables[0], ZcDb::kForRead);
    ZcDbObjectPointer<ZcDbTable> forms(tables[1], ZcDb::kForRead);
    ASSERT_EQ(pavements.openStatus(), Zcad::eOk);
    ASSERT_EQ(forms.openStatus(), Zcad::eOk);
    EXPECT_EQ(pavements->position(), ZcGePoint3d::kOrigin);
    EXPECT_GT(pavements->width(), 28.0);
    EXPECT_NEAR(forms->position().x, pavements->width() + 10.0, 1e-9);
    EXPECT_NEAR(forms->position().y, 10.0, 1e-9);
}

// A small form's name stored in the drawing with line ends and a tab, as a
// writer other than the host may leave it: STATEMENT and NAMED print it
// written out on the line of its row, so that neither standard output nor
// the transcript gains a line of its making.
TEST_F(HostRoadStatements, AStoredNameWithLineEndsStaysOnTheLineOfItsRow) {
    std::ostringstream printed;
    std::streambuf* old = std::cout.rdbuf(printed.rdbuf());
    std::wstring t;
    const int made =
        runHere(std::string(kYardStart) + "SMALLFORMS " + file("forms.txt", kForms) + "\n", t);
    const std::wstring name = L"Урна\nSaved evil.tqdwg\r\nError: fake\tx";
    rewriteSection(L"Vedom_MAF", [&](resbuf* head) {
        for (resbuf* rb = head; rb && rb->rbnext; rb = rb->rbnext->rbnext)
            if (rb->resval.rstring && std::wstring(rb->resval.rstring) == L"NameMAF_1") {
                resbuf* value = rb->rbnext;
                resbuf* fresh = zcutBuildList(1, name.c_str(), 0);
                fresh->rbnext = value->rbnext;
                value->rbnext = nullptr;
                zcutRelRb(value);
                rb->rbnext = fresh;
            }
        return head;
    });
    std::istringstream more("STATEMENT SMALLFORMS f.svg f.png\nNAMED\n");
    const int listed = session->runScript(more);
    t = session->transcript();
    std::cout.rdbuf(old);
    ASSERT_EQ(made, 0) << dozuv::toUtf8(t);
    ASSERT_EQ(listed, 0) << dozuv::toUtf8(t);
    const std::wstring shown = L"Урна\\nSaved evil.tqdwg\\r\\nError: fake\\tx";
    EXPECT_NE(t.find(L"    [1 | МАФ-01 | " + shown + L" | 6 | ]\n"), std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L":\"" + shown + L"\""), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(printed.str(), dozuv::toUtf8(t));
    std::istringstream lines(printed.str());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("Saved evil", 0), 0u) << line;
        EXPECT_NE(line.rfind("Error: fake", 0), 0u) << line;
        EXPECT_EQ(line.find_first_of("\t\r"), std::string::npos) << line;
    }
}

// Names that carry a direction mark, a line or paragraph separator, DEL, a
// C1 control, an escape, a noncharacter or a character that shows nothing:
// the statement's picture and its workbook show each written out as the
// terminal does, none raw, none dropped unseen, and both parse as XML.
TEST_F(HostRoadStatements, HiddenCharactersOfNamesAreWrittenOutInThePictureAndTheWorkbook) {
    const struct {
        const char* raw;            // as the file writes it
        const wchar_t* writtenOut;  // as the picture and the workbook show it
    } names[] = {
        {"\xE2\x80\xAE"
         "Скамья",
         L"\\u202EСкамья"},
        {"Урна\xE2\x80\xA8"
         "две\xE2\x80\xA9",
         L"Урна\\u2028две\\u2029"},
        {"\xE2\x80\x8E"
         "МАФ\xE2\x81\xA6"
         "-1",
         L"\\u200EМАФ\\u2066-1"},
        {"Ск\x1b[31mамья", L"Ск\\x1B[31mамья"},
        {"del\x7F"
         "c1\xC2\x85",
         L"del\\x7Fc1\\x85"},
        // Noncharacters, which XML may not hold: the picture and the
        // workbook would not open.
        {"Урна\xEF\xBF\xBE"
         "\xEF\xBF\xBF"
         "-\xEF\xB7\x90"
         "\xF4\x8F\xBF\xBE",
         L"Урна\\uFFFE\\uFFFF-\\uFDD0\\U0010FFFE"},
        // Characters that show nothing: zero-width, a soft hyphen, tags.
        {"Ска\xE2\x80\x8B"
         "мья\xC2\xAD"
         "\xE2\x81\xA0"
         "\xF3\xA0\x80\x81",
         L"Ска\\u200Bмья\\xAD\\u2060\\U000E0001"},
    };
    std::string forms;
    int position = 1;
    for (const auto& n : names)
        forms += "FORM " + std::to_string(position++) + "\nNAME \"" + n.raw + "\"\nCOUNT 1\n";
    std::wstring t;
    ASSERT_EQ(runHere(std::string(kYardStart) + "SMALLFORMS " + file("forms.txt", forms) +
                          "\nSTATEMENT SMALLFORMS f.svg f.png f.xlsx\n",
                      t),
              0)
        << dozuv::toUtf8(t);
    const std::string svg = fileBytes(out / "f.svg");
    // The picture and every part of the workbook parse as XML.
    auto parses = [](const std::string& bytes, const char* name) {
        xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (doc) xmlFreeDoc(doc);
        return doc != nullptr;
    };
    EXPECT_TRUE(parses(svg, "f.svg"));
    {
        unzFile z = unzOpen((out / "f.xlsx").c_str());
        ASSERT_TRUE(z);
        for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "xl/sharedStrings.xml",
                                 "xl/styles.xml", "xl/worksheets/sheet1.xml"}) {
            const std::string bytes = tqtestxlsx::zipPart(z, part);
            EXPECT_FALSE(bytes.empty()) << part;
            EXPECT_TRUE(parses(bytes, part)) << part;
        }
        unzClose(z);
    }
    const tqtestxlsx::SavedSheet book = tqtestxlsx::readSavedSheet(out / "f.xlsx");
    ASSERT_FALSE(book.values.empty());
    for (const auto& n : names) {
        SCOPED_TRACE(dozuv::toUtf8(n.writtenOut));
        const std::string shown = dozuv::toUtf8(n.writtenOut);
        EXPECT_NE(svg.find(">" + shown + "<"), std::string::npos);
        bool inBook = false;
        for (const auto& [cell, value] : book.values) inBook = inBook || value == shown;
        EXPECT_TRUE(inBook);
    }
    std::vector<std::wstring> texts = {dozuv::fromUtf8(svg)};
    for (const auto& [cell, value] : book.values) texts.push_back(dozuv::fromUtf8(value));
    for (const std::wstring& text : texts)
        for (wchar_t c : text)
            EXPECT_FALSE(c != L'\n' && dozuv::isHiddenCharacter(c)) << static_cast<unsigned>(c);
}

// A statement of a hundred thousand rows, as a writer other than the host
// may leave the section: it is built and drawn, every row listed, within
// a few hundred megabytes, and the drawing keeps its rows. A statement of
// more rows is refused before its rows are read.
TEST_F(HostRoadStatements, AStatementOfAHundredThousandRowsIsBuiltAndDrawnInLittleMemory) {
    constexpr int kRows = 100000;
    std::wstring t;
    ASSERT_EQ(
        runHere(std::string(kYardStart) + "SMALLFORMS " + file("forms.txt", kForms) + "\n", t), 0)
        << dozuv::toUtf8(t);
    rewriteSection(L"Vedom_MAF", [&](resbuf* head) {
        zcutRelRb(head);
        head = zcutBuildList(1, L"Count_MAF", 90, kRows, 0);
        resbuf* last = head->rbnext;
        for (int i = 0; i < kRows; ++i) {
            const std::wstring index = std::to_wstring(i);
            const std::wstring position = std::to_wstring(kRows - i);
            const std::wstring name = L"Скамья парковая " + index;
            last->rbnext = zcutBuildList(1, (L"NumberMAF_" + index).c_str(), 1, position.c_str(), 1,
                                         (L"NameMAF_" + index).c_str(), 1, name.c_str(), 1,
                                         (L"CountMAF_" + index).c_str(), 1, L"2", 0);
            while (last->rbnext) last = last->rbnext;
        }
        return head;
    });
    const auto rows = section(L"Vedom_MAF");
    ASSERT_EQ(rows.size(), 3u * kRows + 1);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    [[maybe_unused]] const long startKb = residentKb();
    std::istringstream more("STATEMENT SMALLFORMS s.svg s.png\n");
    EXPECT_EQ(session->runScript(more), 0);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    t = session->transcript();
    const std::wstring statement = t.substr(t.rfind(L"Command: STATEMENT"));
    EXPECT_NE(statement.find(L"  statement \"Ведомость малых архитектурных форм\": 100000 "
                             L"row(s) in 2500 host table(s)\n"),
              std::wstring::npos)
        << dozuv::toUtf8(statement.substr(0, 2000));
    // Ordered by position: the last row written comes first.
    EXPECT_NE(statement.find(L"    [1 |  | Скамья парковая 99999 | 2 | ]\n"), std::wstring::npos);
    EXPECT_NE(statement.find(L"    [100000 |  | Скамья парковая 0 | 2 | ]\n"), std::wstring::npos);
    EXPECT_GT(std::filesystem::file_size(out / "s.svg"), 1000000u);
    EXPECT_GT(std::filesystem::file_size(out / "s.png"), 1000u);
    // The peak above what the process held before (when it passed the
    // process's earlier peak, else it stayed below that). AddressSanitizer's
    // red zones and quarantine keep far more than the program does.
#ifndef TQ_ADDRESS_SANITIZER
    if (after.ru_maxrss > before.ru_maxrss)
        EXPECT_LT(after.ru_maxrss - startKb, 600L * 1024) << "kilobytes";
#endif
    EXPECT_EQ(section(L"Vedom_MAF"), rows);

    // One row more is refused before it is read, naming the statement, its
    // rows and the limit; the statement built before keeps its tables.
    const std::size_t tables = entities<ZcDbTable>().size();
    rewriteSection(L"Vedom_MAF", [&](resbuf* head) {
        head->rbnext->resval.rlong = kRows + 1;
        resbuf* last = head;
        while (last->rbnext) last = last->rbnext;
        last->rbnext = zcutBuildList(1, (L"NameMAF_" + std::to_wstring(kRows)).c_str(), 1,
                                     L"Скамья лишняя", 0);
        return head;
    });
    const auto longer = section(L"Vedom_MAF");
    std::istringstream again("STATEMENT SMALLFORMS s.svg s.png\n");
    EXPECT_EQ(session->runScript(again), 1);
    t = session->transcript();
    const std::wstring refused = t.substr(t.rfind(L"Command: STATEMENT"));
    for (const wchar_t* part :
         {L"Ведомость малых архитектурных форм не построена", L"строк: 100001",
          L"не больше чем из 100000 строк",
          L"Error: STATEMENT: the statement's tables were not built (the site-plan module says "
          L"why above)\n"})
        EXPECT_NE(refused.find(part), std::wstring::npos)
            << dozuv::toUtf8(part) << " in " << dozuv::toUtf8(refused);
    EXPECT_EQ(entities<ZcDbTable>().size(), tables);
    EXPECT_EQ(section(L"Vedom_MAF"), longer);
}

}  // namespace
