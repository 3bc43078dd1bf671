/*
 * Turns the arguments of three demonstration commands into results that can be drawn: a
 * triangulated surface read from a points file, and a corner between two tangents rounded by
 * clothoids, with or without an arc between them. The entry points at the end pick their values
 * out of the parsed run and hand them to a worker in the unnamed namespace. The worker checks the
 * values first, then calls the geometry and fills a Result, or returns one that holds just an
 * error. Drawing is left to addDemoResult, which gets the Result in both cases.
 */
#include "dozuvdemo.h"

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "../road/hostroadfile.h"
#include "dozuvdemoshapes.h"
#include "dozuvdemosurface.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"

namespace dozuv::demo {

namespace {

// Coordinates beyond this are taken for a mistake, not a site.
constexpr double kMaxCoordinate = 1e8;
// Arc segments per clothoid in the drawing.
constexpr int kSpiralSegments = 32;

// Values that would round to zero are replaced by 0.0 so that a tiny negative prints "0.000" and
// not "-0.000": -0.0004 gives "0.000", while -0.0006 gives "-0.001". The buffer holds the sizes
// the callers let through, up to 1e8; snprintf would cut a much longer number short.
std::wstring num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
    return wc::fromUtf8(buf);
}

// A number as short as "%g" writes it: a tiny one too ("1e-300").
std::wstring shortNumber(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    return wc::fromUtf8(buf);
}

std::wstring pointText(const ZcGePoint2d& p) {
    return L"(" + num(p.x) + L", " + num(p.y) + L")";
}

// The Result's ok stays false by default, which is what makes addDemoResult report the error and
// draw nothing.
Result failure(const std::wstring& error) {
    Result r;
    r.error = error;
    return r;
}

// The word in capitals is `key` (ASCII letters only are folded).
bool isKey(std::string_view word, std::string_view key) {
    if (word.size() != key.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != key[i]) return false;
    }
    return true;
}

// Why a line of numbers separated by blanks inside its cells is refused:
// ": field 1 is not a number: a blank separates it ...", or nothing.
std::wstring pointsBlankSeparated(const std::vector<std::string_view>& fields,
                                  road::InputForm form) {
    // The first field with a reason wins, and fields are counted from 1 for the reader. An empty
    // return leaves the caller's message as it is, so it can be appended without a test.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::wstring why = road::inputBlankSeparated(fields[i], form);
        if (!why.empty()) return L": field " + std::to_wstring(i + 1) + L" " + why;
    }
    return {};
}

// A point is kept in one place: in `lines` when it stands between STRUCTURE and END, with one
// inner vector for each such block, otherwise in `points`. Code that needs the number of points
// must add up both.
struct PointsFile {
    ZcArray<ZcGePoint3d> points;
    std::vector<std::vector<ZcGePoint3d>> lines;
};

// A points file larger than this is refused before it is read (about
// eight million points).
constexpr std::uint64_t kMaxPointsFile = 256ull << 20;

// Reads the points file; false with "<name>:<line>: <reason>" in `error`.
// A regular file only, as a drawing is opened: a device, a pipe or a link is
// refused without being read, and so is a file beyond the size limit.
bool readPointsFile(const std::filesystem::path& file, const std::wstring& shown, PointsFile& out,
                    std::wstring& error) {
    std::string bytes;
    const DWORD read = wc::readRegularFile(wc::fromUtf8(file.string()), bytes, kMaxPointsFile);
    if (read != ERROR_SUCCESS) {
        error = L"cannot read the points file " + shown + wc::readRefusalText(read);
        return false;
    }
    // This test comes before the UTF-8 check so that such a file gets advice on how to save it
    // instead of a complaint about its bytes.
    if (wc::isUtf16Text(bytes)) {
        error = L"the points file " + shown +
                L" is UTF-16, which is not supported: save it as UTF-8 or plain text";
        return false;
    }
    // A view into `bytes`, as are the lines cut from it below, so `bytes` must stay unchanged
    // until the reading is done.
    const std::string_view all = wc::withoutUtf8Bom(bytes);
    if (!road::checkInputUtf8(all, shown, L"the points file", error)) return false;
    // Lines are taken from the bytes as they are: a million points are read
    // without a string for each line and each word.
    std::size_t next = 0;
    int lineNo = 0, openedAt = 0;
    bool inLine = false;
    // Gives back false so that a refusal is a single return statement. The line number is a
    // parameter because a missing END is reported where its block began, not where the file ended.
    auto fail = [&](int at, const std::wstring& why) {
        error = shown + L":" + std::to_wstring(at) + L": " + road::inputMessage(why);
        return false;
    };
    road::InputFormCheck forms;
    std::vector<std::string_view> w;
    std::string cells;
    std::size_t comment = 0;
    std::wstring why;
    // `next` is the start of the unread rest. A last line without a newline is still read, and a
    // newline at the very end adds no empty line: "a\nb" and "a\nb\n" both count two lines.
    while (next < all.size()) {
        const std::size_t newline = all.find('\n', next);
        std::string_view raw = all.substr(
            next, newline == std::string_view::npos ? std::string_view::npos : newline - next);
        next = newline == std::string_view::npos ? all.size() : newline + 1;
        ++lineNo;
        // Drops the carriage return of a Windows line ending, which would otherwise stay attached
        // to the last field.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        road::InputForm form = road::InputForm::kSingle;
        // A line takes three fields at most: one of millions is counted, not
        // kept.
        std::size_t count = 0;
        if (!road::splitInputLine(raw, form, w, cells, comment, why, 4, count) ||
            !forms.fits(form, lineNo, why))
            return fail(lineNo, why);
        const std::string_view text = raw.substr(0, comment);
        // Lines with no fields are skipped here, after they were counted, so the numbers in
        // messages match what an editor shows.
        if (count == 0) continue;
        // A keyword counts just when it is alone on its line. "STRUCTURE 5" falls through to the
        // number check below and is refused there.
        if (count == 1 && isKey(w[0], "STRUCTURE")) {
            if (inLine)
                return fail(lineNo, L"STRUCTURE inside the structure line begun at line " +
                                        std::to_wstring(openedAt));
            inLine = true, openedAt = lineNo;
            out.lines.emplace_back();
            continue;
        }
        if (count == 1 && isKey(w[0], "END")) {
            if (!inLine) return fail(lineNo, L"END without STRUCTURE");
            // While inLine is true the block's vector is the last one in out.lines, since
            // STRUCTURE puts it there and a second STRUCTURE is refused until END.
            if (out.lines.back().size() < 2)
                return fail(lineNo, L"a structure line needs at least two points");
            inLine = false;
            continue;
        }
        double v[3];
        // The count is tested first because w[1] and w[2] may not exist on a shorter line. It also
        // turns away a line of four or more fields, whose first three could be good numbers.
        if (count != 3 || !road::readInputNumber(w[0], form, v[0]) ||
            !road::readInputNumber(w[1], form, v[1]) || !road::readInputNumber(w[2], form, v[2]))
            return fail(
                lineNo,
                L"expected three numbers x y z (" +
                    std::wstring(form == road::InputForm::kSemicolons ? L"a decimal comma"
                                                                      : L"a decimal point") +
                    L", at most 1e8 in size), found " + road::inputQuoted(road::trimmed(text)) +
                    pointsBlankSeparated(w, form));
        ZcGePoint3d p(v[0], v[1], v[2]);
        if (inLine)
            out.lines.back().push_back(p);
        else
            out.points.append(p);
    }
    // Without this a block cut off by the end of the file would be taken as complete, even with
    // fewer than the two points END asks for.
    if (inLine) return fail(openedAt, L"the structure line has no END");
    // Loose points and structure points count alike: one structure line of two points plus one
    // loose point makes three and passes. Equal points are not looked for here.
    std::size_t total = out.points.length();
    for (const auto& l : out.lines) total += l.size();
    if (total < 3)
        return fail(lineNo, L"a surface needs at least three points, the file has " +
                                std::to_wstring(total));
    return true;
}

// The steps are checked before the file is read, so a bad step costs no reading. Written as !(step
// > 0.0), the test refuses NaN as well. The major step may be zero, the value dozuvSurfaceDemo
// passes when the argument was left out.
Result surface(const DemoRun& run, const std::filesystem::path& file, const std::wstring& shown,
               double step, double majorStep) {
    if (!(step > 0.0) || !std::isfinite(step) || !(majorStep >= 0.0) || !std::isfinite(majorStep))
        return failure(L"the contour steps must be positive numbers");
    PointsFile in;
    std::wstring error;
    run.say(L"reading " + shown);
    if (!readPointsFile(file, shown, in, error)) return failure(error);
    SurfaceInput surfaceIn;
    surfaceIn.points = std::move(in.points);
    surfaceIn.lines = std::move(in.lines);
    return triangulatedSurface(run, surfaceIn, shown, step, majorStep);
}

// The corner must be one: three distinct points not on one straight line.
bool checkCorner(const ZcGePoint3d& p1, const ZcGePoint3d& v, const ZcGePoint3d& p3,
                 std::wstring& error) {
    // Just x and y are looked at, because the curves are worked out in the plane. This comes first
    // so that the lengths and products below are computed from finite numbers.
    for (double c : {p1.x, p1.y, v.x, v.y, p3.x, p3.y})
        if (!std::isfinite(c) || std::abs(c) > kMaxCoordinate) {
            error = L"the corner's coordinates must be numbers of at most 1e8 in size";
            return false;
        }
    double ax = v.x - p1.x, ay = v.y - p1.y, bx = p3.x - v.x, by = p3.y - v.y;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // Must precede the straight line test: with a leg of zero length that test compares 0 < 0,
    // which is false, and the corner would pass.
    if (la < 1e-9 || lb < 1e-9) {
        error = L"the corner needs three distinct points";
        return false;
    }
    // The cross product is la * lb times the sine of the turn, so dividing out the lengths makes
    // the limit hold at any scale. From (0,0) by (100,0) to (100,100) it is 10000 against a limit
    // of 0.00001 and passes; to (200,0) it is 0 and is refused. A path that doubles back on
    // itself, p3 equal to p1 included, also gives 0.
    if (std::abs(ax * by - ay * bx) < 1e-9 * la * lb) {
        error = L"the tangents lie on one straight line: there is no corner to round";
        return false;
    }
    return true;
}

// Samples the clothoid into a polyline of arcs and copies its vertices and bulges, index by index,
// into a shape. The sampled polyline belongs to this method and is freed on return; if none is
// made, the shape has no points.
Shape spiralShape(const TqGeSpiral& spiral) {
    Shape s;
    s.kind = Shape::Kind::kPolyline;
    s.layer = kSpirals;
    std::unique_ptr<ZcDbPolyline> pl(spiral.getDbPolyline(kSpiralSegments));
    for (unsigned i = 0; pl && i < pl->numVerts(); ++i) {
        ZcGePoint3d p;
        double bulge = 0.0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, bulge);
        s.points.push_back(p);
        s.bulges.push_back(bulge);
    }
    return s;
}

// The kind is left at its default, a line, which is drawn from exactly these two points.
Shape lineShape(const wchar_t* layer, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    Shape s;
    s.layer = layer;
    s.points = {a, b};
    return s;
}

ZcGePoint3d p3d(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}
ZcGePoint2d p2d(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// Name, palette colour and lineweight in hundredths of a millimetre, so the tangents are thin at
// 0.13 and the rest 0.35. Both corner commands use the whole list, so the layer for arcs is made
// for a biclothoid too, though it has no shape there.
std::vector<Layer> alignmentLayers() {
    return {{kTangents, 8, 13}, {kStraights, 7, 35}, {kSpirals, 5, 35}, {kCurves, 1, 35}};
}

// The tangents are drawn in full from p1 to the corner and on to p3. The straights cover the parts
// that remain of them, up to the start of the first clothoid and from the end of the second, so
// the alignment reads p1, straight, clothoid, clothoid, straight, p3.
Result biclothoid(const ZcGePoint3d& p1, const ZcGePoint3d& v, const ZcGePoint3d& p3,
                  double radius) {
    std::wstring error;
    if (!checkCorner(p1, v, p3, error)) return failure(error);
    if (!(radius > 0.0) || !std::isfinite(radius) || radius > kMaxCoordinate)
        return failure(L"the radius must be a positive number of at most 1e8");
    // Kept apart from the test above so the message can show the value with shortNumber: a radius
    // of 0.0004 would read "0.000" through num.
    if (radius < road::kMinCurveSize)
        return failure(L"the radius " + shortNumber(radius) +
                       L" is below 0.001, too small for the clothoids to be told from the corner");
    TqGeSpiral first, second;
    int code = 0;
    // A return of 1 is the one taken as success; on anything else the clothoids are not used and
    // `code` goes into the message.
    if (TqGeFillet::math_fillet_TT_symmetrical_biclothoid_radius(p2d(p1), p2d(v), p2d(p3), radius,
                                                                 first, second, &code) != 1)
        return failure(L"no biclothoid meeting at radius " + num(radius) +
                       L" fits this corner (code " + std::to_wstring(code) + L")");
    Result r;
    r.ok = true;
    r.layers = alignmentLayers();
    r.shapes.push_back(lineShape(kTangents, p1, v));
    r.shapes.push_back(lineShape(kTangents, v, p3));
    r.shapes.push_back(lineShape(kStraights, p1, p3d(first.startPoint())));
    r.shapes.push_back(spiralShape(first));
    r.shapes.push_back(spiralShape(second));
    r.shapes.push_back(lineShape(kStraights, p3d(second.endPoint()), p3));
    r.report.push_back(L"Biclothoid from " + pointText(first.startPoint()) + L" to " +
                       pointText(second.endPoint()) + L": clothoids of length " +
                       num(first.length()) + L" and " + num(second.length()) +
                       L" meeting at radius " + num(radius) + L" at " +
                       pointText(first.endPoint()));
    return r;
}

// Follows the same path as biclothoid, with a circular arc between the two clothoids and a length
// of its own for each of them, so the two sides need not be symmetrical.
Result spiralArcSpiral(const ZcGePoint3d& p1, const ZcGePoint3d& v, const ZcGePoint3d& p3,
                       double length1, double radius, double length2) {
    std::wstring error;
    if (!checkCorner(p1, v, p3, error)) return failure(error);
    for (double x : {length1, radius, length2})
        if (!(x > 0.0) || !std::isfinite(x) || x > kMaxCoordinate)
            return failure(
                L"the clothoid lengths and the radius must be positive numbers of at "
                L"most 1e8");
    // A second loop, so that a wrong value is reported ahead of one that is merely small: for
    // lengths and radius 0.0005, -1, 50 the message is about positive numbers, not about 0.0005.
    for (double x : {length1, radius, length2})
        if (x < road::kMinCurveSize)
            return failure(L"the clothoid lengths and the radius must be 0.001 or more: " +
                           shortNumber(x) +
                           L" is too small for a curve to be told from "
                           L"the corner");
    TqGeSpiral first, second;
    ZcGeCircArc2d arc;
    int code = 0;
    if (TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
            p2d(p1), p2d(v), p2d(p3), length1, radius, length2, first, arc, second, &code) != 1)
        return failure(L"no clothoid-arc-clothoid of lengths " + num(length1) + L" and " +
                       num(length2) + L" with radius " + num(radius) + L" fits this corner (code " +
                       std::to_wstring(code) + L")");
    // The host's arc runs counter-clockwise: a clockwise arc is drawn from its end.
    ZcGePoint2d a = arc.startPoint(), b = arc.endPoint();
    // For a clockwise arc about (0,0) from (0,10) to (10,0) the swap makes a = (10,0) and b =
    // (0,10), so the angles below run from 0 to pi/2, over the same quarter circle.
    if (arc.isClockWise()) std::swap(a, b);
    Shape curve;
    curve.kind = Shape::Kind::kArc;
    curve.layer = kCurves;
    curve.centre = p3d(arc.center());
    curve.radius = arc.radius();
    // atan2 answers between -pi and pi, so endAngle can be the smaller of the two when the arc
    // crosses the negative x direction. It is still the counter-clockwise way from start to end.
    curve.startAngle = std::atan2(a.y - arc.center().y, a.x - arc.center().x);
    curve.endAngle = std::atan2(b.y - arc.center().y, b.x - arc.center().x);
    Result r;
    r.ok = true;
    r.layers = alignmentLayers();
    r.shapes.push_back(lineShape(kTangents, p1, v));
    r.shapes.push_back(lineShape(kTangents, v, p3));
    r.shapes.push_back(lineShape(kStraights, p1, p3d(first.startPoint())));
    r.shapes.push_back(spiralShape(first));
    r.shapes.push_back(curve);
    r.shapes.push_back(spiralShape(second));
    r.shapes.push_back(lineShape(kStraights, p3d(second.endPoint()), p3));
    // The sweep's sign is dropped because a length is wanted: radius 100 and a sweep of 0.5 either
    // way give 50.000.
    r.report.push_back(L"Clothoid " + num(first.length()) + L", arc of radius " +
                       num(arc.radius()) + L" and length " +
                       num(arc.radius() * std::abs(arc.sweep())) + L", clothoid " +
                       num(second.length()) + L", from " + pointText(first.startPoint()) + L" to " +
                       pointText(second.endPoint()));
    return r;
}

}  // namespace

}  // namespace dozuv::demo

// The host has checked the arguments: the numbers are theirs, points as x, y.
DOZUV_DEMO_ENTRY(dozuvSurfaceDemo) {
    // The major step is optional on the command line; zero stands for its absence. The file is
    // opened by its path in run.files, while messages show the name as typed, from run.args.
    const double major = run.numbers.size() > 1 ? run.numbers[1] : 0.0;
    return dozuv::demo::addDemoResult(
        run, dozuv::demo::surface(run, run.files.at(0), run.args.at(0), run.numbers.at(0), major));
}

// The numbers lie flat in the order of the command: start at 0 and 1, corner at 2 and 3, end at 4
// and 5, radius at 6.
DOZUV_DEMO_ENTRY(dozuvBiclothoidDemo) {
    const std::vector<double>& n = run.numbers;
    return dozuv::demo::addDemoResult(
        run,
        dozuv::demo::biclothoid(ZcGePoint3d(n.at(0), n.at(1), 0), ZcGePoint3d(n.at(2), n.at(3), 0),
                                ZcGePoint3d(n.at(4), n.at(5), 0), n.at(6)));
}

// The points take numbers 0 to 5 as for the biclothoid, followed by first length, radius and
// second length.
DOZUV_DEMO_ENTRY(dozuvFilletDemo) {
    const std::vector<double>& n = run.numbers;
    return dozuv::demo::addDemoResult(
        run, dozuv::demo::spiralArcSpiral(
                 ZcGePoint3d(n.at(0), n.at(1), 0), ZcGePoint3d(n.at(2), n.at(3), 0),
                 ZcGePoint3d(n.at(4), n.at(5), 0), n.at(6), n.at(7), n.at(8)));
}
