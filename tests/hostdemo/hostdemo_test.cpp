// The host's demonstration commands and pictures, checked against the
// mathematics module's own services and by decoding the pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/svg.h"
#include "tqmathematics/tqmtsurface.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

// Each test runs a host script through `run`, which leaves its session open, and then checks the
// exit code, the transcript, the entities in model space or the picture files left in `out`. `db`
// and `t` speak of the latest run, so a script has to be run before they are used. Two views of
// the drawing are compared: `modelSpace` lists the stored entities, while `drawnOn` records what
// they draw on one layer. `Picture` decodes a PNG so that single pixels can be asked about, and
// `walk` checks that separate curves form one chain.
struct HostDemo : dozuvtest::HostSessionTest {
    std::unique_ptr<dozuv::HostSession> session;
    std::wstring transcript;

    void SetUp() override {
        HostSessionTest::SetUp();
        fs::create_directories(out);
    }
    void TearDown() override {
        // The session works in the base fixture's folder `out`, so it is ended before that fixture
        // is torn down.
        session.reset();
        HostSessionTest::TearDown();
    }
    // Runs the script in a session kept open, so that its drawing can be examined.
    int run(const std::string& script) {
        // The old session is destroyed first. Assigning the new one directly would construct it
        // while the old one is still alive, so two sessions would exist at once.
        session.reset();
        session = std::make_unique<dozuv::HostSession>(out);
        session->setScriptFolder(out);
        std::istringstream in(script);
        int rc = session->runScript(in);
        // A copy, so it can still be searched later, but it does not grow by itself: `more` has to
        // take it again after its command.
        transcript = session->transcript();
        return rc;
    }
    // Runs one more command line in the open session.
    bool more(const std::string& line) {
        // Valid only after `run`, which creates the session; before that the pointer is null.
        bool ok = session->runLine(dozuv::fromUtf8(line));
        transcript = session->transcript();
        return ok;
    }
    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends exactly as given, which the test with "\r\n" spellings
        // depends on. The stream is a temporary, so the file is flushed and closed at the end of
        // this statement, before any script reads it.
        std::ofstream(out / name, std::ios::binary) << text;
    }
    // Null when no document is current. The helpers below use the result unchecked, so the script
    // must have made or opened a drawing first.
    ZcDbDatabase* db() {
        ZcApDocument* doc = zcDocManager->curDocument();
        return doc ? doc->database() : nullptr;
    }
    std::string t() const { return dozuv::toUtf8(transcript); }
};

// Answers an empty name when the record cannot be opened, so such a primitive matches none of the
// layers asked for by name.
std::wstring layerName(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbLayerTableRecord> rec(id, ZcDb::kForRead);
    return rec.openStatus() == Zcad::eOk ? rec->name() : L"";
}

// The drawn primitives of one layer, in drawing order.
std::vector<tqheadless::RecordedPrimitive> drawnOn(ZcDbDatabase* db, const std::wstring& layer) {
    std::vector<tqheadless::RecordedPrimitive> out;
    // The whole model space is recorded afresh on each call, so a change made between two calls
    // shows in the second. Layers are compared by name, as the primitives carry only the layer's
    // id.
    for (auto& p : tqheadless::recordModelSpace(db))
        if (layerName(p.traits.layer) == layer) out.push_back(p);
    return out;
}

std::vector<ZcDbObjectId> modelSpace(ZcDbDatabase* db) {
    // The record is held open only until the return; callers then open the entities one by one
    // from the ids.
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    return ms->entityIds();
}

// A decoded picture.
struct Picture {
    // Owned, and released by the destructor. Cairo hands back a surface object even for a file it
    // cannot read and keeps the failure in its status, so `ok` must be asked before any pixel is
    // read.
    cairo_surface_t* surface = nullptr;
    explicit Picture(const fs::path& file)
        : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // The caller keeps x and y inside the picture; nothing is checked here.
    std::uint32_t rgb(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Rows lie `stride` bytes apart, which may be more than four times the width. The mask
        // drops the top byte, leaving red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    // Only pure white counts as background. A faint antialiased edge is ink, and so is a fully
    // transparent pixel, whose colour reads as 0.
    bool white(int x, int y) const { return rgb(x, y) == 0xFFFFFF; }
    // Whether anything is drawn within a pixel of (x, y).
    bool inkNear(double x, double y) const {
        // Looks at a block of three by three pixels, which absorbs rounding: x = 57.9 is cut to
        // 57, so columns 56 to 58 are examined.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Neighbours outside the picture are passed over, so a point on the very edge may
                // be asked about.
                int px = int(x) + dx, py = int(y) + dy;
                if (px >= 0 && py >= 0 && px < width() && py < height() && !white(px, py))
                    return true;
            }
        return false;
    }
    // Pixels drawn in column x.
    int inkInColumn(int x) const {
        // Counts the whole column, not one unbroken run, so the result is a line's thickness only
        // where nothing else crosses that column.
        int n = 0;
        for (int y = 0; y < height(); ++y) n += white(x, y) ? 0 : 1;
        return n;
    }
};

// The shell's `command -v` exits with 0 when the program is on the path. Tests use this to leave
// out the SVG rendering where the tool is absent.
bool haveRsvg() {
    return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0;
}

// A slope with a hollow, and one structure line across it.
const char* kPoints =
    "# test site\n"
    "0 0 10\n40 0 12\n80 0 14.5\n"
    "0 40 11\n40 40 9.2   # the hollow\n80 40 15\n"
    "0 80 12\n40 80 13.1\n80 80 16\n"
    "STRUCTURE\n10 60 11.8\n70 20 13.9\nEND\n";

TEST_F(HostDemo, TheContoursDrawnAreTheContoursOfTheSurfaceService) {
    write("points.txt", kPoints);
    ASSERT_EQ(run("LOAD TqMathematics23.zrx\nNEW\nSURFACE points.txt 0.5 2\nPNG s.png 400\n"), 0)
        << t();

    // The same input through the module's services.
    ZcArray<ZcGePoint3d> free;
    // These points, and the two of the structure line below, repeat `kPoints` number for number. A
    // change to one must be made in the other, or the two surfaces differ.
    for (auto p : {ZcGePoint3d(0, 0, 10), ZcGePoint3d(40, 0, 12), ZcGePoint3d(80, 0, 14.5),
                   ZcGePoint3d(0, 40, 11), ZcGePoint3d(40, 40, 9.2), ZcGePoint3d(80, 40, 15),
                   ZcGePoint3d(0, 80, 12), ZcGePoint3d(40, 80, 13.1), ZcGePoint3d(80, 80, 16)})
        free.append(p);
    ZcGePoint3dArray linePts;
    linePts.append(ZcGePoint3d(10, 60, 11.8));
    linePts.append(ZcGePoint3d(70, 20, 13.9));
    ZcGePolyline3d line(linePts);
    ZcArray<ZcGePolyline3d*> structure, boundaries;
    // Only the address is stored, so `line` has to outlive the call that builds the surface.
    structure.append(&line);
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> v1, v2, v3, n1, n2, n3;
    ASSERT_EQ(
        TqMtSurface::rebuildSurfase(free, structure, boundaries, points, v1, v2, v3, n1, n2, n3),
        1);
    ZcArray<void*> ordinary, major;
    // Works on the points and triangles that `rebuildSurfase` has just filled in, so the order of
    // the two calls matters. The 0.5 and 2 are those of the SURFACE command in the script.
    TqMtSurface::buildNoSmoothContours(points, v1, v2, v3, ordinary, major, 0.5, 2);
    auto lines = [](ZcArray<void*>& list) {
        std::vector<std::vector<ZcGePoint3d>> out;
        for (int i = 0; i < list.length(); ++i) {
            // The list holds untyped pointers to polylines that the test must delete. Each is
            // taken over here, copied out vertex by vertex and freed, so `lines` may be used only
            // once on a list.
            std::unique_ptr<ZcGePolyline3d> pl(static_cast<ZcGePolyline3d*>(list[i]));
            out.emplace_back();
            for (int k = 0; k < pl->numFitPoints(); ++k) out.back().push_back(pl->fitPointAt(k));
        }
        return out;
    };
    auto expectedOrdinary = lines(ordinary), expectedMajor = lines(major);
    ASSERT_FALSE(expectedOrdinary.empty());
    ASSERT_FALSE(expectedMajor.empty());

    // Each contour entity has the service's vertices, and its drawing passes
    // through them in order.
    auto compare = [&](const std::wstring& layer,
                       const std::vector<std::vector<ZcGePoint3d>>& expected) {
        const ZcGeTol tol(1e-9, 1e-9);
        std::vector<std::vector<ZcGePoint3d>> entities;
        for (const ZcDbObjectId& id : modelSpace(db())) {
            ZcDbObjectPointer<ZcDb3dPolyline> pl(id, ZcDb::kForRead);
            // Entities of another kind do not open as a 3d polyline and are skipped, so only the
            // contours of the layer asked for are gathered.
            if (pl.openStatus() != Zcad::eOk || pl->layer() != layer) continue;
            ZcGePoint3dArray pts;
            pl->getShapePoints(pts);
            entities.emplace_back(pts.begin(), pts.end());
        }
        // A fatal assertion returns from this lambda only, so a mismatch on one layer still lets
        // the other be compared. The sizes are checked first because the loops below index both
        // lists together.
        ASSERT_EQ(entities.size(), expected.size()) << dozuv::toUtf8(layer);
        auto drawn = drawnOn(db(), layer);
        ASSERT_EQ(drawn.size(), expected.size()) << dozuv::toUtf8(layer);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(entities[i].size(), expected[i].size()) << "contour " << i;
            for (std::size_t k = 0; k < expected[i].size(); ++k)
                EXPECT_TRUE(entities[i][k].isEqualTo(expected[i][k], tol))
                    << "contour " << i << " vertex " << k;
            // The recorder may have put the vertices in either list; the outline serves when
            // `points` is empty.
            const auto& pts = drawn[i].points.empty() ? drawn[i].outline : drawn[i].points;
            // Kept from one vertex to the next, which enforces the order while allowing extra
            // points between. With A, m, B drawn and A, B expected, it stops at 0 and then at 2. A
            // vertex that is absent or out of order runs it to the end.
            std::size_t at = 0;
            for (const auto& v : expected[i]) {
                while (at < pts.size() && !pts[at].isEqualTo(v, tol)) ++at;
                EXPECT_LT(at, pts.size()) << "contour " << i << " is not drawn through a vertex";
            }
            // The search alone would accept a line that runs on past its last vertex; this check
            // rules that out.
            EXPECT_TRUE(pts.back().isEqualTo(expected[i].back(), tol)) << "contour " << i;
        }
    };
    compare(L"Горизонтали", expectedOrdinary);
    compare(L"Горизонтали утолщённые", expectedMajor);
    // `v1` has one entry for each triangle, so its length is the number of triangles to be drawn.
    EXPECT_EQ(drawnOn(db(), L"Треугольники").size(), std::size_t(v1.length()));
    EXPECT_EQ(drawnOn(db(), L"Структурные линии").size(), 1u);

    // The PNG: the requested width, the frame's height, ink on every contour
    // vertex and nothing in the margin.
    Picture png(out / "s.png");
    ASSERT_TRUE(png.ok());
    auto prims = tqheadless::recordModelSpace(db());
    // The frame is worked out again from the same primitives and the width given to PNG in the
    // script, so both widths must agree. Its `px` and `py` then turn drawing coordinates into the
    // pixels where ink is expected.
    tqheadless::PictureFrame frame = tqheadless::pictureFrame(prims, 400, true);
    EXPECT_EQ(png.width(), 400);
    EXPECT_EQ(png.height(), frame.height);
    for (const auto& contour : expectedOrdinary)
        for (const auto& p : contour)
            EXPECT_TRUE(png.inkNear(frame.px(p.x), frame.py(p.y))) << p.x << " " << p.y;
    // Two opposite corners stand for the whole margin.
    EXPECT_TRUE(png.white(1, 1));
    EXPECT_TRUE(png.white(png.width() - 2, png.height() - 2));
    // Contours are drawn in their layer's colour (orange: red over green over blue).
    const auto& first = expectedOrdinary.front();
    // The middle of the contour's first segment, where the colour is that of the line between its
    // vertices.
    ZcGePoint3d mid((first[0].x + first[1].x) / 2, (first[0].y + first[1].y) / 2, 0);
    bool orange = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            std::uint32_t c = png.rgb(int(frame.px(mid.x)) + dx, int(frame.py(mid.y)) + dy);
            int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // One pixel of the nine is enough, since antialiasing pales the others. A colour of
            // 255, 140, 0 passes both comparisons, while any grey fails because its three parts
            // are equal.
            orange |= r > g + 20 && g > b + 20;
        }
    EXPECT_TRUE(orange);
}

// Walks from `from` through every piece (each joined end to end with the
// next, either way round) and answers where the walk ends; fails the test
// when a piece does not join.
ZcGePoint3d walk(ZcGePoint3d from, std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> pieces) {
    // The pieces come from computed curves, so their ends are matched within a tolerance and not
    // exactly.
    const ZcGeTol tol(1e-6, 1e-6);
    while (!pieces.empty()) {
        auto it = std::find_if(pieces.begin(), pieces.end(), [&](const auto& p) {
            return p.first.isEqualTo(from, tol) || p.second.isEqualTo(from, tol);
        });
        // The walk stops where the gap is, so the caller's comparison with the expected end
        // normally fails too.
        if (it == pieces.end()) {
            ADD_FAILURE() << "no piece starts at " << from.x << ", " << from.y;
            return from;
        }
        // Leaves by the end opposite to the one that matched. From A with the pieces (B, A) and
        // (B, C), the first leads to B and the second on to C.
        from = it->first.isEqualTo(from, tol) ? it->second : it->first;
        // Each piece is used once, so the loop ends and none is left over unnoticed. `pieces` was
        // passed by value, and the caller's list stays whole.
        pieces.erase(it);
    }
    return from;
}

// A BICLOTHOID corner is made of two spirals between two straights; FILLET puts one circular arc
// between the spirals. In every case the chain has to lead from the first point of the command to
// its third.
TEST_F(HostDemo, TransitionPiecesJoinEndToEnd) {
    struct Case {
        std::string command;
        // The same coordinates as in `command`, needed again as numbers for the checks.
        ZcGePoint3d p1, vertex, p3;
        std::size_t spirals, arcs;
    };
    for (const Case& c :
         {Case{"BICLOTHOID 0,0 300,150 600,0 150", {0, 0, 0}, {300, 150, 0}, {600, 0, 0}, 2, 0},
          Case{"FILLET 0,-300 300,-150 600,-300 60 200 80",
               {0, -300, 0},
               {300, -150, 0},
               {600, -300, 0},
               2,
               1},
          Case{"FILLET 100,100 20,160 -50,40 30 45 30",
               {100, 100, 0},
               {20, 160, 0},
               {-50, 40, 0},
               2,
               1}}) {
        ASSERT_EQ(run("LOAD TqMathematics23.zrx\nNEW\n" + c.command + "\n"), 0) << t();
        std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> pieces;
        std::size_t spirals = 0, arcs = 0, straights = 0;
        for (const ZcDbObjectId& id : modelSpace(db())) {
            ZcDbObjectPointer<ZcDbCurve> curve(id, ZcDb::kForRead);
            // The script draws nothing but curves, so an entity that does not open as one is a
            // failure and is not skipped.
            ASSERT_EQ(curve.openStatus(), Zcad::eOk);
            std::wstring layer = curve->layer();
            // These lines are not links of the chain, and `walk` insists on using up every piece
            // it is given.
            if (layer == L"Тангенсы") continue;
            ZcGePoint3d a, b;
            curve->getStartPoint(a);
            curve->getEndPoint(b);
            pieces.push_back({a, b});
            // Each comparison adds 0 or 1, so the three counters sort the pieces by layer.
            spirals += layer == L"Клотоиды";
            arcs += layer == L"Круговые кривые";
            straights += layer == L"Прямые";
            if (layer == L"Прямые") {
                // The straights lie on the tangents.
                ZcGeLine3d first(c.p1, c.vertex), second(c.vertex, c.p3);
                // Each end is tested against both tangents, because the loop does not know on
                // which side of the corner this straight lies.
                EXPECT_TRUE(first.isOn(a) || second.isOn(a)) << c.command;
                EXPECT_TRUE(first.isOn(b) || second.isOn(b)) << c.command;
            }
        }
        EXPECT_EQ(spirals, c.spirals) << c.command;
        EXPECT_EQ(arcs, c.arcs) << c.command;
        EXPECT_EQ(straights, 2u) << c.command;
        EXPECT_TRUE(walk(c.p1, pieces).isEqualTo(c.p3, ZcGeTol(1e-6, 1e-6))) << c.command;

        // The picture draws the same chain.
        std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> drawn;
        // Gathering layer by layer loses the order along the chain, but `walk` finds the next
        // piece by itself.
        for (const wchar_t* layer : {L"Прямые", L"Клотоиды", L"Круговые кривые"})
            for (const auto& p : drawnOn(db(), layer)) {
                // Only the first and last drawn points matter here; the shape between them is not
                // compared.
                const auto& pts = p.outline.empty() ? p.points : p.outline;
                drawn.push_back({pts.front(), pts.back()});
            }
        EXPECT_TRUE(walk(c.p1, drawn).isEqualTo(c.p3, ZcGeTol(1e-6, 1e-6))) << c.command;
    }
}

TEST_F(HostDemo, APointsFileReadsTheSameWhateverItsSpelling) {
    // Line ends, a last line without one, tabs, comments, capitals and a byte
    // order mark change nothing of the surface drawn.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        // The search goes on after the inserted text. When "\n" becomes "\r\n", starting again at
        // the same place would find the new "\n" and repeat without end.
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    const std::string plain = kPoints;
    // In order: Windows line ends; no final line end; a tab before every space and a small-letter
    // keyword; a comment after a mixed-case END with some lines indented; and the UTF-8 byte order
    // mark in front.
    const std::vector<std::string> spellings = {
        replaced(plain, "\n", "\r\n"),
        plain.substr(0, plain.size() - 1),
        replaced(replaced(plain, " ", "\t "), "STRUCTURE", "structure"),
        replaced(replaced(plain, "END", "End  # the line's end"), "\n0 ", "\n  0 "),
        "\xEF\xBB\xBF" + plain,
    };
    auto drawing = [&] {
        std::vector<std::vector<ZcGePoint3d>> shapes;
        // The fixed order of layers lets two drawings be compared as whole lists.
        for (const wchar_t* layer :
             {L"Треугольники", L"Структурные линии", L"Горизонтали", L"Горизонтали утолщённые"})
            for (const auto& p : drawnOn(db(), layer)) shapes.push_back(p.points);
        return shapes;
    };
    auto report = [&] {
        // The report runs from its heading to the next "Command". If none follows, the length
        // computed from `npos` exceeds what is left, and `substr` stops at the end of the
        // transcript.
        const std::size_t from = transcript.find(L"Surface points.txt");
        return from == std::wstring::npos
                   ? std::wstring()
                   : transcript.substr(from, transcript.find(L"Command", from) - from);
    };
    write("points.txt", plain);
    ASSERT_EQ(run("LOAD TqMathematics23.zrx\nNEW\nSURFACE points.txt 0.5 2\n"), 0) << t();
    const auto expected = drawing();
    const std::wstring expectedReport = report();
    // Without this and the next check, two empty drawings or two empty reports would count as
    // equal.
    ASSERT_FALSE(expected.empty());
    ASSERT_NE(expectedReport.find(L"9 points, 1 structure line(s)"), std::wstring::npos) << t();
    for (const std::string& text : spellings) {
        write("points.txt", text);
        ASSERT_EQ(run("LOAD TqMathematics23.zrx\nNEW\nSURFACE points.txt 0.5 2\n"), 0) << t();
        EXPECT_EQ(report(), expectedReport) << text;
        EXPECT_EQ(drawing(), expected) << text;
    }
}

TEST_F(HostDemo, ABadPointsFileIsAnErrorWithItsLineAndDrawsNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank and comment lines count: in the second case the short line is the fourth. A structure
    // line with too few points is reported at its END, one that is not closed at its STRUCTURE.
    // The last case has four points on one straight line, which span no triangle, so no line
    // number applies.
    for (const Case& c : {
             Case{"0 0 0\n1 0 0\n1 x 1\n", "bad.txt:3: expected three numbers"},
             Case{"0 0 0\n\n# note\n1 0\n", "bad.txt:4: expected three numbers"},
             Case{"0 0 0\n1 0 0 5\n", "bad.txt:2: expected three numbers"},
             Case{"0 0 nan\n", "bad.txt:1: expected three numbers"},
             Case{"0 0 1e300\n", "bad.txt:1: expected three numbers"},
             Case{"0 0 0\n5 5 1\n", "bad.txt:2: a surface needs at least three points"},
             Case{"0 0 0\nSTRUCTURE\n1 1 1\nEND\n", "bad.txt:4: a structure line needs"},
             Case{"0 0 0\n9 0 0\nSTRUCTURE\n1 1 1\n2 3 1\n",
                  "bad.txt:3: the structure line has no END"},
             Case{"0 0 0\n1 1 1\nEND\n", "bad.txt:3: END without STRUCTURE"},
             Case{"0 0 0\n1 1 1\n2 2 2\n3 3 3\n", "the points of bad.txt make no surface"},
         }) {
        write("bad.txt", c.text);
        // SURFACE is the fourth command, after a LINE that succeeds. The ECHO behind it shows
        // whether the script went on after the error.
        EXPECT_EQ(run("LOAD TqMathematics23.zrx\nNEW\nLINE 0,0 1,1\nSURFACE bad.txt 1\nECHO "
                      "never\n"),
                  1)
            << c.text;
        // The expected text need only be the beginning of the message, as in "a structure line
        // needs".
        EXPECT_NE(transcript.find(L"Error: SURFACE: " + dozuv::fromUtf8(c.error)),
                  std::wstring::npos)
            << t();
        EXPECT_NE(transcript.find(L"nothing was drawn"), std::wstring::npos) << t();
        EXPECT_NE(transcript.find(L"The script stopped at line 4\n"), std::wstring::npos) << t();
        EXPECT_EQ(transcript.find(L"never"), std::wstring::npos);
        // The one object is the line drawn before the error.
        EXPECT_EQ(modelSpace(db()).size(), 1u) << c.text;
    }
}

TEST_F(HostDemo, AFailedDemonstrationLeavesTheSavedDrawingAsItWas) {
    write("bad.txt", "0 0 0\n1 0 0\n1 x 1\n");
    // The script ends at the failing SURFACE, so the second SAVE does not run and the file keeps
    // the state of the first, with its single line.
    ASSERT_EQ(run("LOAD TqMathematics23.zrx\nNEW\nLINE 0,0 1,1\nSAVE keep.tqdwg\nSURFACE bad.txt "
                  "1\nSAVE keep.tqdwg\n"),
              1);
    // `run` starts a new session, so LIST describes what was read from the file and not what was
    // left in memory.
    ASSERT_EQ(run("OPEN keep.tqdwg\nLIST\n"), 0) << t();
    EXPECT_NE(transcript.find(L"Model space: 1 object(s)"), std::wstring::npos) << t();
}

TEST_F(HostDemo, ImpossibleCornersAndBadNumbersAreRefused) {
    // In the case of clothoids of 400, each tangent is only about 111.8 long, the square root of
    // 100 squared plus 50 squared.
    for (const char* line : {
             "BICLOTHOID 0,0 100,0 200,0 50",       // no corner
             "BICLOTHOID 0,0 0,0 200,0 50",         // two points the same
             "BICLOTHOID 0,0 100,50 200,0 0",       // no radius
             "BICLOTHOID 0,0 100,50 200,0 1e20",    // absurd radius
             "FILLET 0,0 100,50 200,0 400 50 400",  // clothoids longer than the tangents
             "FILLET 0,0 100,50 200,0 -10 50 10",   // negative length
             "FILLET 0,0 100,50 200,0 10 50",       // a number missing
             "SURFACE missing.txt 1",               // no such file
             "SURFACE points.txt 0",                // no step
             "SURFACE points.txt 1e-9",             // a step too small for the heights
         }) {
        // Present in every round, so that the cases with a bad step fail because of the step and
        // not for want of a file. `missing.txt` is not written.
        write("points.txt", kPoints);
        EXPECT_EQ(run(std::string("LOAD TqMathematics23.zrx\nNEW\n") + line + "\n"), 1) << line;
        EXPECT_NE(transcript.find(L"Error: "), std::wstring::npos) << line;
        EXPECT_TRUE(modelSpace(db()).empty()) << line;
    }
}

// With no entities there are no extents to fit, yet the PNG must have the width asked for and an
// empty middle column.
TEST_F(HostDemo, PicturesOfAnEmptyDrawingAreValid) {
    ASSERT_EQ(run("NEW\nPNG empty.png 300\nSVG empty.svg\n"), 0) << t();
    Picture png(out / "empty.png");
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 300);
    EXPECT_EQ(png.inkInColumn(150), 0);
    // Skipping leaves the test at once, so the PNG checks stand before it and run on every
    // machine.
    if (!haveRsvg()) GTEST_SKIP() << "rsvg-convert is not installed";
    std::string cmd =
        "rsvg-convert " + (out / "empty.svg").string() + " -o " + (out / "empty-svg.png").string();
    // An exit code of 0 means that the renderer could read the SVG.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(Picture(out / "empty-svg.png").ok());
}

TEST_F(HostDemo, BadPictureWidthsAreRefused) {
    // Covers widths too small and too large, a number with a letter after it, an argument too many
    // and none at all. A refusal must also leave no file behind.
    for (const char* line : {"PNG a.png 0", "PNG a.png 5", "PNG a.png 100000", "PNG a.png 12x",
                             "PNG a.png 100 2", "PNG"}) {
        EXPECT_EQ(run(std::string("NEW\nLINE 0,0 1,1\n") + line + "\n"), 1) << line;
        EXPECT_FALSE(fs::exists(out / "a.png")) << line;
    }
}

// Lines in an L, the long one along the bottom edge of the drawing; the
// layer's lineweight given.
void drawL(ZcDbDatabase* db, ZcDb::LineWeight weight) {
    // The lines themselves come from the caller's script; only the current layer's weight changes
    // here. The record is released on return, so it is no longer open for writing when the
    // pictures are made.
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(db->clayer(), ZcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Zcad::eOk);
    layer->setLineWeight(weight);
}

// The pixels drawn across the bottom line, in the middle of the picture.
int lineThickness(const Picture& p) {
    // The upright of the L stands at the left edge, so the middle column crosses the bottom line
    // alone. In a picture 400 wide that is column 200.
    return p.inkInColumn(p.width() / 2);
}

TEST_F(HostDemo, LinesAreAsThickAsTheirLineweightInBothPictures) {
    struct Case {
        ZcDb::LineWeight weight;
        // The bounds leave room for antialiasing: 1.00 mm gives 4 pixels, within 3 to 6, and 2.11
        // mm gives about 8.4, within 7 to 11. The default weight shares the bounds of 0.25 mm.
        int least, most;  // pixels, at 4 pixels per millimetre
    };
    for (const Case& c : {Case{ZcDb::kLnWtByLwDefault, 1, 3}, Case{ZcDb::kLnWt025, 1, 3},
                          Case{ZcDb::kLnWt100, 3, 6}, Case{ZcDb::kLnWt211, 7, 11}}) {
        ASSERT_EQ(run("NEW\nLINE 0,0 100,0\nLINE 0,0 0,50\n"), 0) << t();
        // The weight is set after the lines exist and before either picture is made. Each round
        // starts a new session and drawing, so no weight carries over.
        drawL(db(), c.weight);
        ASSERT_TRUE(more("PNG l.png 400")) << t();
        ASSERT_TRUE(more("SVG l.svg")) << t();
        Picture png(out / "l.png");
        ASSERT_TRUE(png.ok());
        int thick = lineThickness(png);
        EXPECT_GE(thick, c.least) << int(c.weight);
        EXPECT_LE(thick, c.most) << int(c.weight);
        // Goes on to the next weight instead of skipping, so the PNG is checked for all four; the
        // skip is announced once, after the loop.
        if (!haveRsvg()) continue;
        std::string cmd =
            "rsvg-convert " + (out / "l.svg").string() + " -o " + (out / "l-svg.png").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        Picture svg(out / "l-svg.png");
        ASSERT_TRUE(svg.ok());
        int svgThick = lineThickness(svg);
        // Held to the same bounds as the PNG, so the rendered SVG must come out at about the same
        // scale.
        EXPECT_GE(svgThick, c.least) << int(c.weight) << " (SVG)";
        EXPECT_LE(svgThick, c.most) << int(c.weight) << " (SVG)";
    }
    if (!haveRsvg()) GTEST_SKIP() << "rsvg-convert is not installed: the SVG was not rendered";
}

}  // namespace
