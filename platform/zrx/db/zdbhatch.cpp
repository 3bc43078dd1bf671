/*
 * Keeps a hatch as flat loops of vertices and bulges in its own plane, plus a pattern of line
 * families, and turns these into outlines and clipped pattern lines. setPattern loads the
 * families, appendLoop adds boundaries, and evaluateHatch then stores the results that drawing and
 * getHatchLineData use. Changing the angle, scale or loops does not refresh stored lines, so
 * evaluateHatch has to follow such changes. Loops and lines are two-dimensional; planeToWorld
 * places them by normal and elevation. The filing methods store the definition but not the
 * evaluated results.
 */
#include "zrx/db/zdbhatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>

#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbHatch, L"AcDbHatch", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbHatch()); }, L"HATCH", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbHatch);

namespace {

// Points along a bulged segment, its start included and its end left out.
void sampleSegment(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge,
                   ZcGePoint2dArray& out) {
    out.append(a);
    // A straight segment needs only its start. Coincident ends must stop here too, because the
    // chord length is a divisor below.
    if (bulge == 0.0 || a.isEqualTo(b)) return;
    // A bulge is the tangent of a quarter of the arc's angle, positive when the arc runs
    // counter-clockwise from a to b. Bulge 1 gives pi, a half circle.
    const double included = 4.0 * std::atan(bulge);  // signed
    const ZcGeVector2d chord = b - a;
    const double c = chord.length();
    // Half the chord is r times the sine of half the angle: a chord of 2 with bulge 1 gives r = 1.
    const double r = c / (2.0 * std::sin(std::fabs(included) / 2.0));
    const ZcGeVector2d left(-chord.y / c, chord.x / c);
    // Distance from the chord's middle to the centre. It turns negative for arcs over a half
    // circle, which moves the centre to the other side of the chord without a separate case.
    const double h = r * std::cos(std::fabs(included) / 2.0);
    const ZcGePoint2d centre = a + chord * 0.5 + left * (bulge > 0 ? h : -h);
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    // About one step for each 1/32 of a half circle, but at least four, so shallow arcs still
    // bend. Bulge 1 takes 32 steps.
    const int steps = std::max(4, static_cast<int>(std::fabs(included) / (3.14159265358979 / 32)));
    for (int i = 1; i < steps; ++i) {
        // The signed angle makes the walk run clockwise for a negative bulge.
        const double t = start + included * i / steps;
        out.append(ZcGePoint2d(centre.x + r * std::cos(t), centre.y + r * std::sin(t)));
    }
}

using Families = std::vector<std::vector<double>>;

// 16 MiB, the size limit handed to the file reader.
constexpr std::uint64_t kMaxPatternFile = 16u << 20;
// Beyond this a hatch is too dense to show; evaluation refuses it.
constexpr double kMaxLines = 2.0e6;

// Text made only of blanks comes back empty, which the pattern reader uses to skip lines and to
// recognise empty fields.
std::wstring trimmed(const std::wstring& s) {
    const std::size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    const std::size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::wstring upper(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// Reads pattern `name` from a pattern file found by the host's file search:
// eKeyNotFound for a missing file or name, eInvalidInput for a family of
// fewer than five numbers. Comments run from ";" to the end of a line.
Zcad::ErrorStatus readPatternFile(const std::wstring& file, const std::wstring& name,
                                  Families& families) {
    // Cleared first, so the caller never keeps families from an earlier pattern after a failure.
    families.clear();
    std::wstring found;
    if (zcdbHostApplicationServices()->findFile(found, file.c_str()) != Zcad::eOk)
        return Zcad::eKeyNotFound;
    std::string bytes;
    if (wc::readRegularFile(found, bytes, kMaxPatternFile) != 0) return Zcad::eKeyNotFound;
    const std::wstring text = wc::decodeText(bytes);
    // inside says that the current lines belong to the wanted pattern; seen remembers that its
    // heading was met at all, so a pattern without lines still counts as found.
    bool inside = false, seen = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t comment = line.find(L';');
        if (comment != std::wstring::npos) line.erase(comment);
        line = trimmed(line);
        if (line.empty()) continue;
        if (line[0] == L'*') {
            // The next heading ends the wanted pattern, so only the first of several patterns with
            // the same name is read.
            if (inside) break;
            // The name lies between the star and the first comma: in "*ANSI31,text" the comma is
            // at 7, so six characters are taken from position 1. Without a comma the rest of the
            // line is the name.
            const std::size_t comma = line.find(L',');
            // Pattern names are often Russian: the comparison knows Cyrillic.
            inside = wc::compareNoCase(
                         trimmed(line.substr(
                             1, comma == std::wstring::npos ? std::wstring::npos : comma - 1)),
                         name) == 0;
            seen = seen || inside;
            continue;
        }
        if (!inside) continue;
        std::vector<double> family;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = line.find(L',', from);
            const std::wstring field = trimmed(
                line.substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from));
            wchar_t* stop = nullptr;
            // An empty field, or one that does not start with a number, counts as 0, and so does
            // an infinity or NaN below. Bad numbers therefore cannot spread into the evaluation.
            const double v = field.empty() ? 0.0 : std::wcstod(field.c_str(), &stop);
            family.push_back(std::isfinite(v) ? v : 0.0);
            if (comma == std::wstring::npos) break;
            from = comma + 1;
        }
        // evaluate reads f[0] to f[4] without a test: the angle in degrees, the origin's x and y,
        // the shift along the line and the spacing across it. Values after these are dashes.
        if (family.size() < 5) {
            families.clear();
            return Zcad::eInvalidInput;
        }
        families.push_back(std::move(family));
    }
    return seen ? Zcad::eOk : Zcad::eKeyNotFound;
}

// Where a line at height w (in the family's frame) crosses the loops: an edge
// counts when exactly one of its ends lies strictly above the line, so a line
// along an edge is inside on the edge's lower side only.
void crossings(const std::vector<std::vector<ZcGePoint2d>>& loops, double w,
               std::vector<double>& out) {
    out.clear();
    for (const auto& loop : loops) {
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const ZcGePoint2d& a = loop[i];
            const ZcGePoint2d& b = loop[(i + 1) % n];
            // Skipping edges with both ends on one side also skips level edges, so the division
            // below cannot be by zero. On the unit square, w = 0 gives cuts at 0 and 1, while w =
            // 1 gives none.
            if ((a.y > w) == (b.y > w)) continue;
            out.push_back(a.x + (w - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    // Going round a closed loop switches sides an even number of times, so the sorted cuts pair up
    // as entry and exit.
    std::sort(out.begin(), out.end());
}

// Twice the signed area a loop encloses (counter-clockwise positive): the
// chords' shoelace sum plus each bulge's circular segment, which lies outside
// the chord on the arc's side.
double hatchLoopDoubleArea(const ZcGePoint2dArray& vertices, const ZcGeDoubleArray& bulges) {
    // The wrap to vertex 0 closes the loop. With two vertices at (0,0) and (2,0) and both bulges
    // 1, the shoelace part is 0 and each segment adds pi, so the result is 2 pi: twice the unit
    // circle's area.
    const int n = vertices.length();
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const ZcGePoint2d& a = vertices[i];
        const ZcGePoint2d& b = vertices[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
        const double bulge = i < bulges.length() ? bulges[i] : 0.0;
        const double c = a.distanceTo(b);
        if (bulge == 0.0 || c == 0.0) continue;
        const double included = 4.0 * std::atan(std::fabs(bulge));
        const double r = c / (2.0 * std::sin(included / 2.0));
        const double segment = r * r * (included - std::sin(included));  // twice the area
        twice += bulge > 0 ? segment : -segment;
    }
    return twice;
}

// Even-odd point test against a sampled loop.
bool hatchInsideSampledLoop(const ZcGePoint2dArray& loop, const ZcGePoint2d& p) {
    bool inside = false;
    const int n = loop.length();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const ZcGePoint2d& a = loop[i];
        const ZcGePoint2d& b = loop[j];
        // Comparing with > at both ends counts a vertex level with p once, not twice, and keeps
        // level edges away from the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}  // namespace

ZcDbHatch::ZcDbHatch() = default;
ZcDbHatch::~ZcDbHatch() = default;

bool ZcDbHatch::associative() const {
    assertReadEnabled();
    return m_associative;
}
Zcad::ErrorStatus ZcDbHatch::setAssociative(bool associative) {
    assertWriteEnabled();
    m_associative = associative;
    return Zcad::eOk;
}
ZcDbHatch::HatchPatternType ZcDbHatch::patternType() const {
    assertReadEnabled();
    return m_patternType;
}
// The pointer refers to the hatch's own string, so setPattern, dwgInFields or the hatch's
// destruction can invalidate it.
const ZCHAR* ZcDbHatch::patternName() const {
    assertReadEnabled();
    return m_patternName.c_str();
}
// All reading happens before assertWriteEnabled, so a refused pattern leaves the hatch as it was.
// A user-defined type loads no file and ends up with no families, which makes drawing fall back to
// the outlines.
Zcad::ErrorStatus ZcDbHatch::setPattern(HatchPatternType type, const ZCHAR* name) {
    if (!name || !*name || type < kUserDefined || type > kCustomDefined) return Zcad::eInvalidInput;
    Families families;
    if (type == kCustomDefined) {
        // A custom pattern is looked up in a file of its own name, and failure is reported rather
        // than tolerated.
        const Zcad::ErrorStatus es = readPatternFile(std::wstring(name) + L".pat", name, families);
        if (es != Zcad::eOk) return es;
    } else if (type == kPreDefined && upper(name) != L"SOLID") {
        // Unknown predefined names keep drawing their loops.
        if (readPatternFile(L"zwcadiso.pat", name, families) != Zcad::eOk) families.clear();
    }
    assertWriteEnabled();
    m_patternType = type;
    m_patternName = name;
    m_families = std::move(families);
    // The stored lines belong to the old families; the next evaluateHatch fills them again.
    m_lineStarts.setLogicalLength(0);
    m_lineEnds.setLogicalLength(0);
    return Zcad::eOk;
}
// The name alone is not enough: a custom or user-defined pattern called SOLID is not a fill. Case
// does not matter.
bool ZcDbHatch::isSolidFill() const {
    assertReadEnabled();
    return m_patternType == kPreDefined && upper(m_patternName) == L"SOLID";
}
double ZcDbHatch::patternAngle() const {
    assertReadEnabled();
    return m_patternAngle;
}
// The angle is in radians, unlike the family angles from the pattern file, and is added to each of
// them. Stored lines stay as they are until evaluateHatch.
Zcad::ErrorStatus ZcDbHatch::setPatternAngle(double angle) {
    if (!std::isfinite(angle)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_patternAngle = angle;
    return Zcad::eOk;
}
double ZcDbHatch::patternScale() const {
    assertReadEnabled();
    return m_patternScale;
}
// Zero and negative scales are refused because the scale multiplies line spacing and dash lengths
// in evaluate.
Zcad::ErrorStatus ZcDbHatch::setPatternScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0.0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_patternScale = scale;
    return Zcad::eOk;
}
ZcDbHatch::HatchStyle ZcDbHatch::hatchStyle() const {
    assertReadEnabled();
    return m_style;
}
Zcad::ErrorStatus ZcDbHatch::setHatchStyle(HatchStyle style) {
    if (style < kNormal || style > kIgnore) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_style = style;
    return Zcad::eOk;
}
int ZcDbHatch::numPatternDefinitions() const {
    assertReadEnabled();
    return static_cast<int>(m_families.size());
}
double ZcDbHatch::elevation() const {
    assertReadEnabled();
    return m_elevation;
}
Zcad::ErrorStatus ZcDbHatch::setElevation(double elevation) {
    if (!std::isfinite(elevation)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_elevation = elevation;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbHatch::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbHatch::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length whatever length the caller gives; a zero vector has no direction and was
    // refused above.
    m_normal = normal.normal();
    return Zcad::eOk;
}

int ZcDbHatch::numLoops() const {
    assertReadEnabled();
    return static_cast<int>(m_loops.size());
}

// Builds and checks the loop in a local, so a refused one changes nothing. Afterwards each loop
// has exactly one bulge for each vertex, which the sampling, area, transform and filing code
// relies on when it indexes both arrays together.
Zcad::ErrorStatus ZcDbHatch::appendLoop(std::int32_t loopType, const ZcGePoint2dArray& vertices,
                                        const ZcGeDoubleArray& bulges) {
    Loop loop;
    loop.type = loopType;
    loop.vertices = vertices;
    // Loops are closed implicitly. Four vertices whose last repeats the first are stored as three,
    // otherwise the closing segment would have no length.
    if (loop.vertices.length() > 2 && loop.vertices[0].isEqualTo(loop.vertices.last()))
        loop.vertices.removeLast();
    // Two vertices are enough, because two arcs between them can enclose an area.
    if (loop.vertices.length() < 2) return Zcad::eInvalidInput;
    for (int i = 0; i < loop.vertices.length(); ++i) {
        // Missing bulges become 0, straight segments; surplus ones are ignored.
        const double b = i < bulges.length() ? bulges[i] : 0.0;
        if (!std::isfinite(b) || !std::isfinite(loop.vertices[i].x) ||
            !std::isfinite(loop.vertices[i].y))
            return Zcad::eInvalidInput;
        loop.bulges.append(b);
    }
    assertWriteEnabled();
    m_loops.push_back(std::move(loop));
    return Zcad::eOk;
}

// Hands out copies, without a repeated closing vertex. On a bad index the arguments stay
// untouched.
Zcad::ErrorStatus ZcDbHatch::getLoopAt(int index, std::int32_t& loopType,
                                       ZcGePoint2dArray& vertices, ZcGeDoubleArray& bulges) const {
    assertReadEnabled();
    if (index < 0 || index >= int(m_loops.size())) return Zcad::eInvalidIndex;
    loopType = m_loops[index].type;
    vertices = m_loops[index].vertices;
    bulges = m_loops[index].bulges;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbHatch::removeLoopAt(int index) {
    if (index < 0 || index >= int(m_loops.size())) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    // Later loops move down by one index. The changed count makes subWorldDraw stop using the
    // stored evaluation.
    m_loops.erase(m_loops.begin() + index);
    return Zcad::eOk;
}

// Adds loops at even nesting depth and subtracts those at odd depth. A 10 by 10 square with a 4 by
// 4 hole that holds a 2 by 2 island gives 100 - 16 + 4 = 88.
Zcad::ErrorStatus ZcDbHatch::getArea(double& area) const {
    assertReadEnabled();
    if (m_loops.empty()) return Zcad::eInvalidInput;
    // All loops are sampled beforehand, since each is tested against every other. The samples
    // serve only the nesting test; the areas use the exact arcs.
    std::vector<ZcGePoint2dArray> sampled(m_loops.size());
    for (std::size_t k = 0; k < m_loops.size(); ++k) {
        const Loop& loop = m_loops[k];
        const int n = loop.vertices.length();
        for (int i = 0; i < n; ++i)
            sampleSegment(loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i], sampled[k]);
    }
    double total = 0.0;
    for (std::size_t k = 0; k < m_loops.size(); ++k) {
        // Loops do not cross, so one vertex tells how deep the loop lies.
        int depth = 0;
        for (std::size_t other = 0; other < m_loops.size(); ++other)
            if (other != k && hatchInsideSampledLoop(sampled[other], m_loops[k].vertices[0]))
                ++depth;
        // The absolute value makes the direction in which a loop was drawn irrelevant; only depth
        // decides the sign.
        const double own =
            std::fabs(hatchLoopDoubleArea(m_loops[k].vertices, m_loops[k].bulges)) / 2.0;
        total += depth % 2 == 0 ? own : -own;
    }
    area = total;
    return Zcad::eOk;
}

// The right-hand factor acts first: a plane point is lifted by the elevation along the plane's z
// axis, then turned into world coordinates.
ZcGeMatrix3d ZcDbHatch::planeToWorld() const {
    return ZcGeMatrix3d::planeToWorld(m_normal) *
           ZcGeMatrix3d::translation(ZcGeVector3d(0, 0, m_elevation));
}

// Replaces the stored results even on failure. Since evaluate leaves its outputs empty when it
// reports an error, lines from an older definition do not survive a refused evaluation. The flag
// has no effect.
Zcad::ErrorStatus ZcDbHatch::evaluateHatch(bool) {
    assertWriteEnabled();
    std::vector<ZcGePoint3dArray> outlines;
    ZcGePoint2dArray starts, ends;
    const Zcad::ErrorStatus es = evaluate(outlines, starts, ends);
    m_evaluated = std::move(outlines);
    m_lineStarts = std::move(starts);
    m_lineEnds = std::move(ends);
    return es;
}

// Writes only to its arguments, which lets subWorldDraw use it without changing the hatch. It
// samples each loop once, then for every family clips a set of parallel lines against all loops
// together.
Zcad::ErrorStatus ZcDbHatch::evaluate(std::vector<ZcGePoint3dArray>& evaluated,
                                      ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) const {
    evaluated.clear();
    starts.setLogicalLength(0);
    ends.setLogicalLength(0);
    if (m_loops.empty()) return Zcad::eInvalidInput;
    const ZcGeMatrix3d toWorld = planeToWorld();
    std::vector<ZcGePoint2dArray> flats;
    for (const Loop& loop : m_loops) {
        ZcGePoint2dArray flat;
        const int n = loop.vertices.length();
        for (int i = 0; i < n; ++i)
            sampleSegment(loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i], flat);
        ZcGePoint3dArray outline;
        for (const ZcGePoint2d& p : flat) outline.append(toWorld * ZcGePoint3d(p.x, p.y, 0.0));
        evaluated.push_back(std::move(outline));
        flats.push_back(std::move(flat));
    }
    if (isSolidFill()) return Zcad::eOk;

    std::vector<double> cuts;
    const double ca = std::cos(m_patternAngle), sa = std::sin(m_patternAngle);
    for (const std::vector<double>& f : m_families) {
        // Degrees from the pattern file are turned to radians before the hatch's own angle is
        // added.
        const double theta = f[0] * 3.14159265358979323846 / 180.0 + m_patternAngle;
        // Right angles exactly, so lines along a boundary fall on one side.
        auto snap = [](double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; };
        const ZcGeVector2d u(snap(std::cos(theta)), snap(std::sin(theta)));
        // The family's y axis, a quarter turn counter-clockwise from u.
        const ZcGeVector2d v(-u.y, u.x);
        // The origin turns with the pattern; offsets and dashes are along
        // the family's own direction.
        const ZcGePoint2d origin(m_patternScale * (f[1] * ca - f[2] * sa),
                                 m_patternScale * (f[1] * sa + f[2] * ca));
        // Line k lies k * dy across the family's direction, and its dashes are shifted by k * dx
        // along it.
        const double dx = f[3] * m_patternScale, dy = f[4] * m_patternScale;
        std::vector<double> dashes;
        double period = 0.0;
        // A positive length is a dash, a negative one a gap and zero a dot. The period is the sum
        // of the absolute lengths: 2 and -1 repeat every 3.
        for (std::size_t i = 5; i < f.size(); ++i) {
            dashes.push_back(f[i] * m_patternScale);
            period += std::fabs(f[i] * m_patternScale);
        }
        // The loops in the family's frame: x along the lines, y across them.
        std::vector<std::vector<ZcGePoint2d>> local;
        // The range of the loops across the lines, which bounds the line numbers below.
        double lo = INFINITY, hi = -INFINITY;
        for (const ZcGePoint2dArray& flat : flats) {
            std::vector<ZcGePoint2d> pts;
            for (const ZcGePoint2d& p : flat) {
                const ZcGeVector2d d = p - origin;
                pts.emplace_back(d.dotProduct(u), d.dotProduct(v));
                lo = std::min(lo, pts.back().y);
                hi = std::max(hi, pts.back().y);
            }
            local.push_back(std::move(pts));
        }
        double kFirst = 0, kLast = 0;
        if (std::fabs(dy) > 1e-12) {
            // A negative dy reverses the order, hence the min and max. The small margin keeps a
            // line lying on the outermost vertices from being lost to rounding. With dy = 0.5 and
            // loops from 1 to 3, k runs from 2 to 6, five lines; loops lying between two lines
            // give a count of 0.
            const double a = lo / dy, b = hi / dy;
            kFirst = std::ceil(std::min(a, b) - 1e-9);
            kLast = std::floor(std::max(a, b) + 1e-9);
        } else if (lo > 0 || hi < 0) {
            continue;  // the single line misses the loops
        }
        if (!(kLast - kFirst + 1 <= kMaxLines)) {  // too many, or not a number at all
            evaluated.clear();
            starts.setLogicalLength(0);
            ends.setLogicalLength(0);
            return Zcad::eOutOfMemory;
        }
        // Counted in whole numbers: far from the origin k + 1 is k again in
        // doubles, and a loop stepping k would never end.
        const auto lineCount = static_cast<std::int64_t>(kLast - kFirst + 1);
        for (std::int64_t line = 0; line < lineCount; ++line) {
            const double k = kFirst + static_cast<double>(line);
            const double w = k * dy;
            crossings(local, w, cuts);
            const double phase = k * dx;
            // Turns positions along the line back into hatch plane coordinates; starts and ends
            // grow together and stay paired by index.
            auto emit = [&](double a, double b) {
                starts.append(origin + u * a + v * w);
                ends.append(origin + u * b + v * w);
            };
            // Between cuts 0 and 1 the line is inside, between 1 and 2 outside, and so on. Because
            // the cuts of all loops are sorted together, a hole interrupts the line without
            // special handling.
            for (std::size_t c = 0; c + 1 < cuts.size(); c += 2) {
                const double t0 = cuts[c], t1 = cuts[c + 1];
                if (t1 <= t0) continue;
                // A family with no dashes, or with dots alone, has no period to walk and is drawn
                // as unbroken lines.
                if (dashes.empty() || period <= 0.0) {
                    emit(t0, t1);
                } else {
                    // An estimate of the pieces on this one span, made before the walk so that
                    // tiny dashes cannot fill memory first.
                    if ((t1 - t0) / period * double(dashes.size()) > kMaxLines) {
                        evaluated.clear();
                        starts.setLogicalLength(0);
                        ends.setLogicalLength(0);
                        return Zcad::eOutOfMemory;
                    }
                    // Goes back to the last period start at or before t0, so the dashes keep step
                    // with the pattern rather than with the boundary. With phase 0, period 3 and
                    // t0 = 7, the walk starts at 6.
                    double pos = phase + std::floor((t0 - phase) / period) * period;
                    // A period too small to move a position this far out
                    // would leave the walk where it is for ever.
                    bool moves = pos + period > pos;
                    while (moves && pos <= t1) {
                        const double periodStart = pos;
                        for (double d : dashes) {
                            const double len = std::fabs(d);
                            if (d >= 0.0) {
                                // Clips the dash to the span. From 7 to 11 with dashes 2 and -1,
                                // the dash at 6 is cut to 7 to 8 and the one at 9 runs to 11.
                                const double a = std::max(pos, t0), b = std::min(pos + len, t1);
                                // A dot has no length and would fail a < b, so it is tested by
                                // position and emitted with equal ends.
                                if (d == 0.0 ? (pos >= t0 && pos <= t1) : a < b)
                                    emit(d == 0.0 ? pos : a, d == 0.0 ? pos : b);
                            }
                            pos += len;
                            if (pos > t1) break;
                        }
                        // Checked again after each period: a walk that no longer advances must
                        // stop.
                        moves = pos > periodStart;
                    }
                }
                // This limit covers all families together, while the earlier ones look at one
                // family or one span.
                if (starts.length() > kMaxLines) {
                    evaluated.clear();
                    starts.setLogicalLength(0);
                    ends.setLogicalLength(0);
                    return Zcad::eOutOfMemory;
                }
            }
        }
    }
    return Zcad::eOk;
}

int ZcDbHatch::numHatchLines() const {
    assertReadEnabled();
    return m_lineStarts.length();
}

// Segment i runs from startPoints[i] to endPoints[i], in hatch plane coordinates without the
// elevation. Both arrays are empty until evaluateHatch has produced lines.
Zcad::ErrorStatus ZcDbHatch::getHatchLineData(ZcGePoint2dArray& startPoints,
                                              ZcGePoint2dArray& endPoints) const {
    assertReadEnabled();
    startPoints = m_lineStarts;
    endPoints = m_lineEnds;
    return Zcad::eOk;
}

// Refers to the hatch's own storage, so evaluateHatch and dwgInFields change what the caller sees.
const std::vector<ZcGePoint3dArray>& ZcDbHatch::evaluatedLoops() const {
    assertReadEnabled();
    return m_evaluated;
}

bool ZcDbHatch::subWorldDraw(ZcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!mode) return true;
    // A hatch not evaluated yet (one just read) is drawn from an evaluation
    // of its own: drawing writes nothing into the hatch.
    std::vector<ZcGePoint3dArray> ownOutlines;
    ZcGePoint2dArray ownStarts, ownEnds;
    // Stored results are used only when there is one outline for each loop. A loop added or
    // removed since the last evaluation shows up as a different count.
    const bool evaluated = m_evaluated.size() == m_loops.size();
    // The status is not needed: a failed evaluation leaves empty lists, and nothing is drawn from
    // them.
    if (!evaluated) evaluate(ownOutlines, ownStarts, ownEnds);
    const std::vector<ZcGePoint3dArray>& outlines = evaluated ? m_evaluated : ownOutlines;
    const ZcGePoint2dArray& lineStarts = evaluated ? m_lineStarts : ownStarts;
    const ZcGePoint2dArray& lineEnds = evaluated ? m_lineEnds : ownEnds;
    if (!isSolidFill() && !m_families.empty()) {
        // A pattern draws its lines, not its boundary.
        const ZcGeMatrix3d toWorld = planeToWorld();
        for (int i = 0; i < lineStarts.length(); ++i) {
            const ZcGePoint3d pts[2] = {
                toWorld * ZcGePoint3d(lineStarts[i].x, lineStarts[i].y, 0.0),
                toWorld * ZcGePoint3d(lineEnds[i].x, lineEnds[i].y, 0.0)};
            mode->geometry().polyline(2, pts);
        }
        return true;
    }
    // Reached by solid fills and by patterns without families; the latter show their outlines
    // unfilled.
    mode->subEntityTraits().setFillType(isSolidFill() ? kZcGiFillAlways : kZcGiFillNever);
    for (const ZcGePoint3dArray& outline : outlines)
        if (outline.length() >= 3)
            mode->geometry().polygon(std::uint32_t(outline.length()), outline.asArrayPtr());
    // Puts the fill off again, so that it does not carry over to what is drawn after this hatch.
    mode->subEntityTraits().setFillType(kZcGiFillNever);
    return true;
}

Zcad::ErrorStatus ZcDbHatch::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The loops move with the plane: each vertex is carried through the world.
    const ZcGeMatrix3d toWorld = planeToWorld();
    // The old plane matrix has to be taken before m_normal and m_elevation change, because the
    // vertices are still expressed in the old plane.
    ZcGeVector3d n = xform * m_normal;
    // Leaves before any member is changed when the transform flattens the normal to nothing.
    if (n.isZeroLength()) return Zcad::eNotApplicable;
    n.normalize();
    const ZcGePoint3d origin = xform * (toWorld * ZcGePoint3d::kOrigin);
    const ZcGeMatrix3d toPlane = ZcGeMatrix3d::worldToPlane(n);
    // The old plane's origin, carried along and seen in the new plane's axes, has the new
    // elevation as its z.
    const double elevation = (toPlane * origin).z;
    // The sign of the triple product of the transformed axes shows a change of handedness.
    // Mirroring x gives (-1,0,0) x (0,1,0) = (0,0,-1), and its product with (0,0,1) is -1.
    const bool mirrored = (xform * ZcGeVector3d::kXAxis)
                              .crossProduct(xform * ZcGeVector3d::kYAxis)
                              .dotProduct(xform * ZcGeVector3d::kZAxis) < 0;
    for (Loop& loop : m_loops)
        for (int i = 0; i < loop.vertices.length(); ++i) {
            const ZcGePoint3d w =
                xform * (toWorld * ZcGePoint3d(loop.vertices[i].x, loop.vertices[i].y, 0.0));
            const ZcGePoint3d p = toPlane * w;
            loop.vertices[i].set(p.x, p.y);
            // A mirrored arc turns the other way, so its bulge changes sign; without this it would
            // bend to the wrong side of its chord.
            if (mirrored) loop.bulges[i] = -loop.bulges[i];
        }
    m_normal = n;
    m_elevation = elevation;
    // Only a hatch that had been evaluated is evaluated again, and only after the new normal and
    // elevation are in place, since the outlines depend on them.
    if (!m_evaluated.empty()) evaluateHatch();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbHatch::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // Without loops there is no box to give, and the caller's extents stay unchanged.
    if (m_loops.empty()) return Zcad::eInvalidExtents;
    const ZcGeMatrix3d toWorld = planeToWorld();
    extents = ZcDbExtents();
    for (const Loop& loop : m_loops)
        for (const ZcGePoint2d& p : loop.vertices)
            extents.addPoint(toWorld * ZcGePoint3d(p.x, p.y, 0));
    return Zcad::eOk;
}

// Each list is preceded by its count, and dwgInFields reads the fields in exactly this order.
// Evaluated outlines and lines are left out because they can be computed again.
Zcad::ErrorStatus ZcDbHatch::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeBool(m_associative);
    filer->writeInt16(static_cast<std::int16_t>(m_patternType));
    filer->writeString(m_patternName.c_str());
    filer->writeDouble(m_elevation);
    filer->writeVector3d(m_normal);
    filer->writeInt32(static_cast<std::int32_t>(m_loops.size()));
    for (const Loop& loop : m_loops) {
        filer->writeInt32(loop.type);
        filer->writeInt32(loop.vertices.length());
        for (int i = 0; i < loop.vertices.length(); ++i) {
            filer->writePoint2d(loop.vertices[i]);
            filer->writeDouble(loop.bulges[i]);
        }
    }
    filer->writeDouble(m_patternAngle);
    filer->writeDouble(m_patternScale);
    filer->writeInt16(static_cast<std::int16_t>(m_style));
    filer->writeInt32(static_cast<std::int32_t>(m_families.size()));
    for (const std::vector<double>& f : m_families) {
        filer->writeInt32(static_cast<std::int32_t>(f.size()));
        for (double d : f) filer->writeDouble(d);
    }
    return filer->filerStatus();
}

// Reads the hatch's own fields into locals, checks them and assigns the members only at the end,
// so damaged data does not leave a half-read hatch. The base class part is read before that and is
// not undone.
Zcad::ErrorStatus ZcDbHatch::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    bool associative = false;
    std::int16_t type = 0;
    std::wstring name;
    double elevation = 0;
    ZcGeVector3d normal;
    std::int32_t count = 0;
    filer->readBool(&associative);
    filer->readInt16(&type);
    filer->readString(name);
    filer->readDouble(&elevation);
    filer->readVector3d(&normal);
    filer->readInt32(&count);
    // The count is used only after this check. The test that follows reckons at least 8 bytes for
    // each loop, its type and its vertex count as 32-bit numbers.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Counts beyond what the stream can hold are damage.
    if (count < 0 || std::size_t(count) * 8 > filer->bytesLeft() || type < kUserDefined ||
        type > kCustomDefined) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<Loop> loops;
    for (std::int32_t l = 0; l < count; ++l) {
        Loop loop;
        std::int32_t n = 0;
        filer->readInt32(&loop.type);
        filer->readInt32(&n);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        // Each vertex is reckoned at 24 bytes, two coordinates and a bulge as doubles. Checking
        // before the loop stops a damaged count from growing the arrays far beyond the data; the
        // minimum of two matches appendLoop.
        if (n < 2 || std::size_t(n) * 24 > filer->bytesLeft()) {
            filer->setFilerStatus(Zcad::eFilerError);
            return filer->filerStatus();
        }
        for (std::int32_t i = 0; i < n; ++i) {
            ZcGePoint2d p;
            double b = 0;
            filer->readPoint2d(&p);
            if (filer->readDouble(&b) != Zcad::eOk) return filer->filerStatus();
            loop.vertices.append(p);
            loop.bulges.append(b);
        }
        loops.push_back(std::move(loop));
    }
    double angle = 0, scale = 1;
    std::int16_t style = 0;
    std::int32_t familyCount = 0;
    filer->readDouble(&angle);
    filer->readDouble(&scale);
    filer->readInt16(&style);
    filer->readInt32(&familyCount);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // The limits match those of the angle, scale and style setters, so filed data cannot bring in
    // values that the setters refuse. Each family needs at least 4 bytes for its own count.
    if (!std::isfinite(angle) || !std::isfinite(scale) || scale <= 0 || style < kNormal ||
        style > kIgnore || familyCount < 0 || std::size_t(familyCount) * 4 > filer->bytesLeft()) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    Families families;
    for (std::int32_t i = 0; i < familyCount; ++i) {
        std::int32_t n = 0;
        if (filer->readInt32(&n) != Zcad::eOk) return filer->filerStatus();
        // At least five numbers, as evaluate reads that many without a test; the size check comes
        // before the vector is allocated.
        if (n < 5 || std::size_t(n) * 8 > filer->bytesLeft()) {
            filer->setFilerStatus(Zcad::eFilerError);
            return filer->filerStatus();
        }
        std::vector<double> f(static_cast<std::size_t>(n));
        for (double& d : f)
            if (filer->readDouble(&d) != Zcad::eOk) return filer->filerStatus();
        families.push_back(std::move(f));
    }
    // From here on nothing can fail on the filer, so the members change together.
    m_patternAngle = angle;
    m_patternScale = scale;
    m_style = static_cast<HatchStyle>(style);
    m_families = std::move(families);
    m_lineStarts.setLogicalLength(0);
    m_lineEnds.setLogicalLength(0);
    m_associative = associative;
    m_patternType = static_cast<HatchPatternType>(type);
    m_patternName = std::move(name);
    m_elevation = elevation;
    m_normal = zdbi::filedNormal(normal);
    m_loops = std::move(loops);
    // With no stored outlines, subWorldDraw evaluates a hatch that has loops for itself until
    // evaluateHatch is called.
    m_evaluated.clear();
    return Zcad::eOk;
}
