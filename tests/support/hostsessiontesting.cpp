/*
 * Runs host scripts for tests and measures the text they drew. The fixture gives a test its own
 * output folder and starts and ends it with no drawing open and no module loaded, since both
 * outlive a single session object. A script goes through a HostSession, and outputOf cuts the
 * answer to one command out of its transcript. The free functions turn text, from recorded
 * primitives or a written SVG, into boxes or corners in drawing units, which meets, within and
 * convexOverlap then compare.
 */
#include "support/hostsessiontesting.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>

#include "host/hostsession.h"
#include "support/svgtesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace dozuvtest {

void HostSessionTest::SetUp() {
    // A session starts as the host program does, with no drawing open and
    // no module loaded, whatever an earlier test of another kind left.
    zcDocManager->closeAll();
    // Comes after the drawings are closed, so that no open drawing is left with objects of an
    // unloaded module.
    zcrxDynamicLinker()->unloadAll();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("dozuv-") + test->test_suite_name() + "-" +
                       std::to_string(::getpid()) + "-" + test->name();
    // Parameterised suites and tests carry a "/" in their names.
    for (char& c : name)
        if (c == '/') c = '_';
    out = std::filesystem::temp_directory_path() / name;
    // Only removed, not made: file() creates the folder when it needs it.
    std::filesystem::remove_all(out);
}

void HostSessionTest::TearDown() {
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
}

int HostSessionTest::run(const std::string& script, std::wstring* transcript) {
    dozuv::HostSession session(out);
    std::istringstream in(script);
    const int rc = session.runScript(in);
    if (transcript) *transcript = session.transcript();
    return rc;
}

int HostSessionTest::runCounting(const std::string& script, std::wstring& transcript,
                                 int& entities) {
    dozuv::HostSession session(out);
    std::istringstream in(script);
    const int rc = session.runScript(in);
    transcript = session.transcript();
    // -1 stays when there is no current document or its model space does not open, as distinct
    // from 0 for an empty one.
    entities = -1;
    if (ZcApDocument* doc = zcDocManager->curDocument()) {
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead) == Zcad::eOk) {
            entities = static_cast<int>(space->entityIds().size());
            space->close();
        }
    }
    return rc;
}

std::string HostSessionTest::file(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(out);
    std::ofstream(out / name, std::ios::binary) << text;
    return (out / name).string();
}

std::wstring HostSessionTest::transcriptOf(const std::string& script, int expected) {
    std::wstring transcript;
    EXPECT_EQ(run(script, &transcript), expected) << dozuv::toUtf8(transcript);
    return transcript;
}

std::wstring HostSessionTest::outputOf(const std::wstring& t, const std::wstring& command,
                                       std::size_t from) {
    // In "Command: LINE\nok\nCommand: " the answer to LINE is "ok\n". A command that printed
    // nothing gives an empty string, which the text returned below keeps apart from one not found
    // at all.
    std::size_t at = t.find(L"Command: " + command + L"\n", from);
    if (at == std::wstring::npos) return L"<missing>";
    at = t.find(L'\n', at) + 1;
    const std::size_t end = t.find(L"Command: ", at);
    return t.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

std::string HostSessionTest::fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int HostSessionTest::countOf(const std::string& text, const std::string& part) {
    int n = 0;
    // Stepping on by one counts overlapping matches: "aa" is found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string HostSessionTest::drawnGlyphs(const std::string& svg) {
    std::string glyphs;
    bool inTag = false;
    for (const char c : svg) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag && c != ' ' && c != '\n')
            glyphs += c;
    }
    return glyphs;
}

void PlanBox::add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

bool PlanBox::meets(const PlanBox& o) const {
    // Strict, so boxes that only share an edge do not meet; within() lets edges coincide.
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

bool PlanBox::within(const PlanBox& o) const {
    return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1;
}

PlanBox textBox(const tqheadless::RecordedPrimitive& p) {
    const ZcGeVector3d along =
        p.direction.isZeroLength() ? ZcGeVector3d::kXAxis : p.direction.normal();
    const ZcGeVector3d up = ZcGeVector3d::kZAxis.crossProduct(along);
    PlanBox box;
    // Drawn in by a twentieth of the height on each side, so neighbours that just touch do not
    // meet: an unturned text of height 2 and width 10 gives 0.1 to 9.9 along and 0.1 to 1.9 up.
    const double in = p.height / 20;
    for (double a : {in, p.width - in})
        for (double u : {in, p.height - in}) {
            const ZcGePoint3d at = p.center + along * a + up * u;
            box.add(at.x, at.y);
        }
    return box;
}

// Unlike textBox, this keeps the turn of the text, whose upright box would take in empty corners.
// The direction is flattened to the plan, and a normal pointing down turns the up side over.
std::vector<ZcGePoint2d> textCorners(const tqheadless::RecordedPrimitive& p) {
    ZcGeVector3d along = p.direction;
    along.z = 0.0;
    along = along.length() > 0.0 ? along.normal() : ZcGeVector3d::kXAxis;
    ZcGeVector3d up = ZcGeVector3d(-along.y, along.x, 0.0);
    if (p.normal.z < 0.0) up = -up;
    const double hair = 0.05 * p.height;
    const ZcGePoint3d base = p.center + along * hair + up * hair;
    const ZcGeVector3d run = along * std::max(0.0, p.width - 2 * hair);
    const ZcGeVector3d rise = up * std::max(0.0, p.height - 2 * hair);
    std::vector<ZcGePoint2d> corners;
    // The corners go round the outline, as convexOverlap takes neighbours for edges.
    for (const ZcGePoint3d& c : {base, base + run, base + run + rise, base + rise})
        corners.emplace_back(c.x, c.y);
    return corners;
}

// Outlines must be convex: two such shapes with an area are apart exactly when their shadows on
// the normal of some edge are, so one gap settles it. Touching counts as apart: for unit squares
// side by side, the shared edge gives the axis (-1, 0), with shadows -1 to 0 and -2 to -1. The
// axis needs no unit length, as both shadows scale alike.
bool convexOverlap(const std::vector<ZcGePoint2d>& a, const std::vector<ZcGePoint2d>& b) {
    for (const std::vector<ZcGePoint2d>* shape : {&a, &b})
        for (std::size_t i = 0; i < shape->size(); ++i) {
            const ZcGeVector2d edge = (*shape)[(i + 1) % shape->size()] - (*shape)[i];
            const ZcGeVector2d axis(-edge.y, edge.x);
            // Corners that coincide give no direction; on a zero axis all shadows are 0 and would
            // pass for a gap.
            if (axis.length() == 0.0) continue;
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const ZcGePoint2d& p : a)
                a0 = std::min(a0, axis.dotProduct(p.asVector())),
                a1 = std::max(a1, axis.dotProduct(p.asVector()));
            for (const ZcGePoint2d& p : b)
                b0 = std::min(b0, axis.dotProduct(p.asVector())),
                b1 = std::max(b1, axis.dotProduct(p.asVector()));
            if (a1 <= b0 || b1 <= a0) return false;
        }
    return true;
}

std::vector<SvgText> svgTexts(const std::string& svg) {
    std::vector<SvgText> texts;
    // The transform must come first and font-size after it, or the text is passed over; x and
    // clip-path are looked for only behind font-size.
    const std::regex text(
        R"re(<text transform="translate\((-?[0-9.e+-]+) (-?[0-9.e+-]+)\) rotate\((-?[0-9.]+)\)[^>]*font-size="([0-9.e+-]+)"([^>]*)>(.*?)</text>)re");
    const std::regex positions(R"re( x="([^"]*)")re");
    const std::regex clipOf(R"re(clip-path="url\(#([^)]+)\)")re");
    // The picture writes its pixels, Y down: back to the drawing's units.
    SvgWorld world;
    svgWorld(svg, world);
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
        SvgText t;
        const double x = world.x(std::stod((*it)[1])), y = world.y(std::stod((*it)[2]));
        // SVG turns clockwise on its Y-down page, so the sign flips: rotate(-90) is text running
        // up the drawing.
        const double turn = -std::stod((*it)[3]) * std::numbers::pi / 180.0;
        t.size = std::stod((*it)[4]) / world.scale;
        const std::string attributes = (*it)[5], body = (*it)[6];
        std::vector<double> xs;
        std::smatch listed;
        if (std::regex_search(attributes, listed, positions)) {
            std::istringstream in(listed[1].str());
            for (double v; in >> v;) xs.push_back(v / world.scale);
        }
        // A character a position: an entity (&amp;) or a UTF-8 sequence.
        double last = 0.0;
        // index counts characters while k counts bytes: "Ф" is two bytes but takes one position.
        std::size_t index = 0;
        for (std::size_t k = 0; k < body.size(); ++index) {
            std::size_t next = k + 1;
            if (body[k] == '&' && body.find(';', k) != std::string::npos)
                next = body.find(';', k) + 1;
            else
                while (next < body.size() &&
                       (static_cast<unsigned char>(body[next]) & 0xC0) == 0x80)
                    ++next;
            const std::string c = body.substr(k, next - k);
            t.written += c == "&amp;"    ? "&"
                         : c == "&lt;"   ? "<"
                         : c == "&gt;"   ? ">"
                         : c == "&quot;" ? "\""
                                         : c;
            // written has these entities decoded and the blanks kept, text neither: "A &amp; B"
            // gives "A & B" and "A&amp;B". A blank does not move last, so trailing ones do not
            // lengthen the box.
            if (c != " ") {
                t.text += c;
                if (index < xs.size()) last = xs[index];
            }
            t.xs.push_back(index < xs.size() ? xs[index] : 0.0);
            k = next;
        }
        // An estimate that uses no glyph widths: the last glyph counts as half the size wide and
        // the line as 0.7 of it high. Size 10 with the last glyph at 30 gives 35 by 7.
        const double along = last + 0.5 * t.size, across = 0.7 * t.size;
        const double c = std::cos(turn), s = std::sin(turn);
        // Up from the base line is a quarter turn left of the run, in the
        // drawing's axes (Y up).
        for (double u : {0.0, along})
            for (double v : {0.0, across}) t.box.add(x + u * c - v * s, y + u * s + v * c);
        std::smatch clip;
        if (std::regex_search(attributes, clip, clipOf)) t.clip = clip[1];
        texts.push_back(std::move(t));
    }
    return texts;
}

}  // namespace dozuvtest
