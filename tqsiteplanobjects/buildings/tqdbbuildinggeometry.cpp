// The geometry behind the building: the wall axis, the side test, the extent
// of an aperture along the wall and the rules that let it in, adding, moving
// and removing apertures, the gap an aperture cuts, the blind-area patch
// across a porch and the offset house outline with joined corners.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "../internal/tqcvapertureextents.h"
#include "../internal/tqcvbuildingchecks.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// One tolerance serves two scales: radians in the corner test and axis parameters when the ends of
// extents are compared.
constexpr double kTol = tqcvbuilding::kExtentTolerance;
constexpr double kPi = 3.14159265358979323846;

ZcGeVector2d plan(const ZcGeVector3d& v) {
    return ZcGeVector2d(v.x, v.y);
}

ZcGePoint2d plan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// Equal, or both no number: a kept axis stays kept.
bool sameValue(double a, double b) {
    // NaN does not equal itself, so with == alone a width that is not a number would have the axis
    // made again at every query.
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool isWhole(double value) {
    // On a polyline, a whole parameter is a vertex and a fraction lies inside a segment. The
    // corner test relies on this.
    return value == std::floor(value);
}

// The axis counts as closed when it is flagged so or comes back to its start.
bool runsClosed(const ZcDbPolyline& axis) {
    if (axis.isClosed()) return true;
    const unsigned n = axis.numVerts();
    if (n < 2) return false;
    ZcGePoint2d first, last;
    axis.getPointAt(0, first);
    axis.getPointAt(n - 1, last);
    return first.isEqualTo(last, ZcGeContext::gTol);
}

ZcDbPolyline* copyOf(const ZcDbPolyline& source) {
    auto* copy = new ZcDbPolyline();
    copy->copyFrom(&source);
    return copy;
}

// The host hands over the curves it makes when offsetting, so they must be deleted here. Whatever
// is to outlive this call has to be copied first.
void deleteCurves(ZcDbVoidPtrArray& curves) {
    for (void* p : curves) delete static_cast<ZcDbEntity*>(p);
    curves.removeAll();
}

double endParam(const ZcDbPolyline& axis) {
    double end = 0.0;
    axis.getEndParam(end);
    return end;
}

// The closest axis point to `given` and its parameter.
bool project(const ZcDbPolyline& axis, const ZcGePoint3d& given, ZcGePoint3d& closest,
             double& param) {
    // The false keeps the closest point on the curve itself instead of on its extension, so a
    // point past the end of an open wall lands on the end.
    if (axis.getClosestPointTo(given, closest, false) != Zcad::eOk) return false;
    return axis.getParamAtPoint(closest, param) == Zcad::eOk;
}

// A one-segment polyline from `start` (with `bulge`) to `end`.
std::unique_ptr<ZcDbPolyline> segment(const ZcGePoint2d& start, double bulge,
                                      const ZcGePoint2d& end) {
    auto piece = std::make_unique<ZcDbPolyline>();
    // A bulge belongs to the segment that starts at its vertex, so the first vertex carries it and
    // the second has 0.
    piece->addVertexAt(0, start, bulge);
    piece->addVertexAt(1, end, 0.0);
    return piece;
}

// The host's offset of a one-segment polyline; null when it gives nothing.
std::unique_ptr<ZcDbPolyline> offsetSegment(const ZcDbPolyline& piece, double distance) {
    ZcDbVoidPtrArray curves;
    std::unique_ptr<ZcDbPolyline> result;
    if (piece.getOffsetCurves(distance, curves) == Zcad::eOk && !curves.isEmpty()) {
        // Only the first curve counts, and only if it is a polyline of two or more vertices. It is
        // copied because deleteCurves frees the whole array straight afterwards.
        if (auto* pl = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(curves[0]));
            pl && pl->numVerts() >= 2)
            result.reset(copyOf(*pl));
    }
    deleteCurves(curves);
    return result;
}

// The point of the intersections (or `fallback` when there are none) nearest
// to `near`; the first of equally near ones wins.
ZcGePoint2d nearestCandidate(const ZcGePoint3dArray& candidates, const ZcGePoint2d& fallback,
                             const ZcGePoint2d& near) {
    if (candidates.isEmpty()) return fallback;
    double best = 1e12;
    ZcGePoint2d chosen = fallback;
    for (const ZcGePoint3d& c : candidates) {
        const double d = plan(c).distanceTo(near);
        if (d < best) {
            best = d;
            chosen = plan(c);
        }
    }
    return chosen;
}

}  // namespace

// The outline is shifted by half the wall's thickness to reach the middle of the wall: at scale 1
// a width of 0.4 gives 0.2, or -0.2 for kJustLineNegative. Where no offset comes back, a copy of
// the outline stands in, so the result is not null. The caller owns it.
ZcDbPolyline* TqDbBuilding::makeWallAxis(const ZcDbPolyline& outline, int justLine, double width,
                                         double outputScale) {
    if (justLine == kJustLineAxis || width == 0.0) return copyOf(outline);
    double d = outputScale * width / 2.0;
    if (justLine == kJustLineNegative) d = -d;
    ZcDbVoidPtrArray curves;
    ZcDbPolyline* axis = nullptr;
    if (outline.getOffsetCurves(d, curves) == Zcad::eOk && !curves.isEmpty())
        if (auto* pl = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(curves[0]))) axis = copyOf(*pl);
    deleteCurves(curves);
    return axis ? axis : copyOf(outline);
}

// The caller gets a copy of its own to change and delete. The kept axis is shared by the other
// queries and must not be altered through it.
ZcDbPolyline* TqDbBuilding::GetWorkPoly() const {
    assertReadEnabled();
    return copyOf(*wallAxis());
}

// The shared pointer lets a caller go on using the axis it was given even if a later call replaces
// the kept one.
std::shared_ptr<const ZcDbPolyline> TqDbBuilding::wallAxis() const {
    // Every query of the building runs on the wall axis: it is made once
    // and kept while the outline, the wall's justification and thickness
    // and the output scale stay as they were.
    const double scale = outputScale();
    if (!m_axis || m_axisOutline != m_outline.changes() || m_axisJust != m_justLine ||
        !sameValue(m_axisWidth, m_houseWidth) || !sameValue(m_axisScale, scale)) {
        // Extents are parameters on one particular axis, so both the memo and the ordered list go
        // before a new axis takes its place.
        m_extents.clear();
        m_extentOrder.reset();
        m_axis.reset(makeWallAxis(m_outline.read(), m_justLine, m_houseWidth, scale));
        m_axisOutline = m_outline.changes();
        m_axisJust = m_justLine;
        m_axisWidth = m_houseWidth;
        m_axisScale = scale;
    }
    return m_axis;
}

// Each word is mixed in before the multiplication, so the order of the words matters. The last
// step folds the upper half into the lower one, which spreads keys that differ only in the high
// bits of a double.
std::size_t TqDbBuilding::ExtentHash::operator()(const std::array<std::uint64_t, 6>& key) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t word : key) h = (h ^ word) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

// Answers 1 when the point lies to the left of the wall's direction or on its line, and 0 when it
// lies to the right. Where no direction can be found, as with an empty axis or a point that
// coincides with the reference point, the answer is 1 too.
int TqDbBuilding::sideOnAxis(const ZcDbPolyline& axis, double param, const ZcGePoint3d& point) {
    const unsigned n = axis.numVerts();
    if (n == 0) return 1;
    // An index of 3 on an open axis of 4 vertices is pulled back to 2 below, since no segment
    // starts at the last vertex.
    int i = tqcvbuilding::segmentOf(param);
    // The end of an open wall belongs to its last segment.
    if (!axis.isClosed() && n >= 2 && i >= static_cast<int>(n) - 1) i = static_cast<int>(n) - 2;
    ZcGePoint2d a;
    ZcGeVector2d v;
    if (i >= 0 && axis.segType(i) == ZcDbPolyline::kArc) {
        ZcGePoint3d at;
        ZcGeVector3d tangent;
        if (axis.getPointAtParam(param, at) != Zcad::eOk ||
            axis.getFirstDeriv(param, tangent) != Zcad::eOk)
            return 1;
        // On an arc the chord could put a point near the curve on the wrong side, so the tangent
        // at the parameter is used. It is negated to point backwards, as a - next does for a
        // straight segment.
        a = plan(at);
        v = -plan(tangent);
    } else {
        ZcGePoint2d next;
        if (i < 0 || axis.getPointAt(i, a) != Zcad::eOk ||
            axis.getPointAt((static_cast<unsigned>(i) + 1) % n, next) != Zcad::eOk)
            return 1;
        v = a - next;
    }
    const ZcGeVector2d u = a - ZcGePoint2d(point.x, point.y);
    if (v.isZeroLength(ZcGeContext::gTol) || u.isZeroLength(ZcGeContext::gTol)) return 1;
    // For a wall from (0,0) to (10,0) and the point (5,3), v is (-10,0) and u is (-5,-3). The
    // cross product is 30 and the dot product 50, so the angle is about 0.54 and the answer 1. The
    // point (5,-3) gives -30, an angle of about 5.74 after the shift, and 0.
    double angle = std::atan2(v.x * u.y - v.y * u.x, v.x * u.x + v.y * u.y);
    if (angle < 0.0) angle += 2.0 * kPi;
    return angle <= kPi ? 1 : 0;
}

int TqDbBuilding::checkPointPosition(const double& param, const ZcGePoint3d& point) const {
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    return sideOnAxis(*axis, param, point);
}

// These are exactly the fields measureAperture reads. A further field used there must be added to
// the key, or two apertures that differ in it would share one extent.
std::array<std::uint64_t, 6> TqDbBuilding::extentKey(const Aperture& aperture) {
    return {bitsOf(aperture.param),
            bitsOf(aperture.width),
            bitsOf(aperture.porchWidth),
            bitsOf(aperture.porchLineWidth),
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(aperture.just)),
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(aperture.porchShow))};
}

// The ends come from the memo when an aperture with the same key was measured on this axis. Asking
// for wallAxis() first is needed, because that call empties the memo when the axis has changed.
int TqDbBuilding::GetApertureParam(Aperture aperture, double& start, double& end) const {
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    const std::array<std::uint64_t, 6> key = extentKey(aperture);
    if (const auto known = m_extents.find(key); known != m_extents.end()) {
        start = known->second[0];
        end = known->second[1];
        return static_cast<int>(known->second[2]);
    }
    const int found = measureAperture(*axis, aperture, start, end);
    // A rare pass over many moved apertures leaves old keys behind: they go
    // before the memo outgrows the apertures.
    if (m_extents.size() > 4 * m_apertures.read().size() + 64) m_extents.clear();
    // A failed measurement is kept as well, with 0 in the third place, and is not tried again.
    // With 10 apertures the memo is emptied once it holds more than 104 entries.
    m_extents.emplace(key, std::array<double, 3>{start, end, static_cast<double>(found)});
    return found;
}

// The extent is worked out in distances along the axis and turned back into parameters at the end,
// since the parameter does not grow evenly with length from one segment to the next.
int TqDbBuilding::measureAperture(const ZcDbPolyline& axisRef, const Aperture& aperture,
                                  double& start, double& end) {
    const ZcDbPolyline* axis = &axisRef;
    double s0 = 0.0, length = 0.0;
    if (axis->getDistAtParam(aperture.param, s0) != Zcad::eOk ||
        axis->getDistAtParam(endParam(*axis), length) != Zcad::eOk)
        return 0;
    const double w = aperture.width;
    // A porch decides the extent only when it is shown and wider than the opening; otherwise the
    // opening's own width does.
    const bool porch = aperture.porchShow != 0 && w < aperture.porchWidth;
    const double half = aperture.porchWidth / 2.0 + aperture.porchLineWidth / 2.0;
    double a = 0.0, b = 0.0;
    // The porch stays centred on the opening, wherever the opening lies from s0. With
    // kApertureStart, s0 = 10, an opening of 1, a porch of 2 and a line width of 0.2, half is 1.1
    // and the extent runs from 9.4 to 11.6, around the middle at 10.5.
    switch (aperture.just) {
        case kApertureStart:
            a = porch ? s0 - half + w / 2.0 : s0;
            b = porch ? s0 + half + w / 2.0 : s0 + w;
            break;
        case kApertureCenter:
            a = porch ? s0 - half : s0 - w / 2.0;
            b = porch ? s0 + half : s0 + w / 2.0;
            break;
        case kApertureEnd:
            a = porch ? s0 - half - w / 2.0 : s0 - w;
            b = porch ? s0 + half - w / 2.0 : s0;
            break;
        default:
            break;
    }
    // On a closed wall an extent may run across the start. With a length of 40, an end at -0.5
    // becomes 39.5, so start can come out greater than end, and RemoveAperture allows for that. An
    // open wall is not wrapped, and an end without a parameter makes the result 0.
    if (runsClosed(*axis)) {
        for (double* value : {&a, &b}) {
            if (*value < 0.0)
                *value = length - std::fabs(*value);
            else if (*value > length)
                *value = *value - length;
        }
    }
    return axis->getParamAtDist(a, start) == Zcad::eOk && axis->getParamAtDist(b, end) == Zcad::eOk
               ? 1
               : 0;
}

int TqDbBuilding::checkInsertAppertureByAngles(Aperture aperture, double start, double end) const {
    // An extent inside one segment covers no vertex, so there is no corner to test: a parameter of
    // 2.5 with ends at 2.3 and 2.7 passes at once. An aperture placed exactly on a vertex is
    // tested even so.
    if (!isWhole(aperture.param) && std::floor(start) == std::floor(end)) return 1;
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    const int n = static_cast<int>(axis->numVerts());
    int v = tqcvbuilding::segmentOf(isWhole(aperture.param) ? aperture.param : end);
    const bool closed = runsClosed(*axis);
    // On a closed wall the end parameter is the start again, so vertex 4 of a closed square of 4
    // vertices is tested as vertex 0.
    if (closed && n > 0 && v >= n) v = 0;
    int previous = v - 1, next = v + 1;
    if (closed && v == 0) {
        ZcGePoint2d first, last;
        axis->getPointAt(0, first);
        axis->getPointAt(n - 1, last);
        // The vertex before the start depends on how the wall closes. A flagged square of 4
        // vertices ends at parameter 4 and gives 3. If its first vertex is repeated as a fifth,
        // the end is 5, and 2 is taken off to skip the copy, which again gives 3.
        const bool repeated = axis->isClosed() && first.isEqualTo(last, ZcGeContext::gTol) && n > 2;
        previous = static_cast<int>(endParam(*axis)) - (repeated ? 2 : 1);
        next = 1;
    }
    // At an open end the wall has nowhere to turn.
    if (previous < 0 || v >= n || (!closed && next >= n)) return 1;
    ZcGePoint2d pv, pp, pn;
    axis->getPointAt(v, pv);
    axis->getPointAt(previous, pp);
    axis->getPointAt(next % n, pn);
    ZcGeVector2d incoming = pv - pp, outgoing = pn - pv;
    ZcGeVector3d tangent;
    if (axis->segType(previous) == ZcDbPolyline::kArc &&
        axis->getFirstDeriv(static_cast<double>(previous), tangent) == Zcad::eOk)
        incoming = plan(tangent);
    // A wall that leaves the corner on an arc sets off along the tangent, so the chord taken above
    // is replaced.
    if (axis->segType(v) == ZcDbPolyline::kArc &&
        axis->getFirstDeriv(static_cast<double>(v), tangent) == Zcad::eOk)
        outgoing = plan(tangent);
    if (incoming.isZeroLength(ZcGeContext::gTol) || outgoing.isZeroLength(ZcGeContext::gTol))
        return 1;
    // A turn either way counts: the angle is taken without its sign.
    const double angle = std::fabs(incoming.angleTo(outgoing));
    // The wall passes when it runs straight on or doubles back on itself. A right-angled corner
    // gives about 1.57 and is refused.
    return angle < kTol || std::fabs(angle - kPi) < kTol ? 1 : 0;
}

const tqcvbuilding::ApertureExtents& TqDbBuilding::apertureExtents() const {
    // A new axis drops the extents kept on the old one.
    wallAxis();
    // The list holds while neither the axis nor the apertures have changed: wallAxis() has just
    // reset it if the axis is new, and the count covers every write to the apertures.
    if (m_extentOrder && m_extentOrderApertures == m_apertures.changes()) return *m_extentOrder;
    auto order = std::make_unique<tqcvbuilding::ApertureExtents>();
    for (const Aperture& a : m_apertures.read()) {
        double b0 = 0.0, b1 = 0.0;
        if (GetApertureParam(a, b0, b1))
            order->add(b0, b1);
        else
            order->addUnmeasured();
    }
    m_extentOrder = std::move(order);
    m_extentOrderApertures = m_apertures.changes();
    return *m_extentOrder;
}

// The three rules run in this order because the later ones need the ends the first one finds. The
// ends are also handed back, so that addAperture can enter them in the ordered list without
// measuring again.
int TqDbBuilding::fits(const Aperture& aperture, double& start, double& end) const {
    if (!GetApertureParam(aperture, start, end)) return 0;
    if (!checkInsertAppertureByAngles(aperture, start, end)) return 0;
    // Each aperture in the wall, looked for among those whose extents lie
    // near the new one's ends, rather than measured against all of them.
    return apertureExtents().refuses(start, end) ? 0 : 1;
}

int TqDbBuilding::chekAppertureInsert(Aperture aperture) const {
    double e0 = 0.0, e1 = 0.0;
    return fits(aperture, e0, e1);
}

// Returns 1 when the aperture was added and 0 when a rule refused it, in which case the apertures
// are unchanged. The given point need not lie on the wall, as its projection is stored, and
// sidePoint serves only to find the side.
int TqDbBuilding::addAperture(const ZcGePoint3d& point, const ZcGePoint3d& sidePoint,
                              const double& width, const JustAperture& just, const double& riskLen,
                              const double& riskWidth, const double& riskHeight,
                              const ZcCmColor& riskColor, const ZcCmColor& porchColor,
                              const double& porchLen, const double& porchWidth,
                              const double& porchLineWidth, const double& porchHeight,
                              const int& riskShow, const int& porchShow, const int& line) {
    assertWriteEnabled();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    Aperture a;
    if (!project(*axis, point, a.point, a.param)) return 0;
    a.side = sideOnAxis(*axis, a.param, sidePoint);
    a.width = width;
    a.just = just;
    a.riskLen = riskLen;
    a.riskWidth = riskWidth;
    a.riskHeight = riskHeight;
    a.riskColor = riskColor;
    a.porchColor = porchColor;
    a.porchLen = porchLen;
    a.porchWidth = porchWidth;
    a.porchLineWidth = porchLineWidth;
    a.porchHeight = porchHeight;
    a.riskShow = riskShow;
    a.porchShow = porchShow;
    a.line = line;
    // The reader refuses an aperture with a number that is not finite.
    if (!tqcvbuilding::finiteAperture(a)) return 0;
    double e0 = 0.0, e1 = 0.0;
    if (!fits(a, e0, e1)) return 0;
    // The fit rule has just brought the kept extents up to date: the new
    // one joins them rather than having them all measured again.
    const bool kept = m_extentOrder && m_extentOrderApertures == m_apertures.changes();
    // Whether the list was current had to be asked before this line, as write() moves the count it
    // is compared with.
    m_apertures.write().push_back(a);
    if (kept) {
        m_extentOrder->add(e0, e1);
        // Without the new count the list would look out of date, and the next query would measure
        // all the apertures again.
        m_extentOrderApertures = m_apertures.changes();
    }
    return 1;
}

void TqDbBuilding::MoveAperture(const int& index, const ZcGeVector3d& offset) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_apertures.read().size())) return;
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    // Worked on a copy, which the apertures take once at the end: the
    // checks below ask the building about its apertures as they go.
    std::vector<Aperture> apertures = m_apertures.read();
    const auto at = static_cast<std::size_t>(index);
    const ZcGePoint3d moved = apertures[at].point + offset;
    ZcGePoint3d closest;
    double param = 0.0;
    if (!project(*axis, moved, closest, param)) return;
    apertures[at].param = param;
    Aperture& a = apertures[at];
    // The test covers every aperture and not just the moved one, because two extents can clash
    // from either side.
    if (testAfterMove(*axis, apertures) == 1) {
        axis->getPointAtParam(a.param, a.point);
        // The side is taken from the moved point before its projection. The projected point lies
        // on the axis and could not tell one side from the other.
        a.side = sideOnAxis(*axis, a.param, moved);
    } else {
        double back = 0.0;
        if (axis->getParamAtPoint(a.point, back) == Zcad::eOk) a.param = back;
    }
    placeApertures(std::move(apertures));
}

// Returns 1 when every aperture still fits. On 0 the apertures that passed before the failing one
// keep their renewed parameter and point, as the list is stored either way.
int TqDbBuilding::TestAppertureAfterMove() {
    assertWriteEnabled();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    std::vector<Aperture> apertures = m_apertures.read();
    const int result = testAfterMove(*axis, apertures);
    placeApertures(std::move(apertures));
    return result;
}

// Works on the caller's list and stops at the first aperture that does not fit. That one gets its
// old parameter back, and those after it are not looked at.
int TqDbBuilding::testAfterMove(const ZcDbPolyline& axis, std::vector<Aperture>& apertures) const {
    const int count = static_cast<int>(apertures.size());
    for (int i = 0; i < count; ++i) {
        Aperture& a = apertures[static_cast<std::size_t>(i)];
        const double previous = a.param;
        ZcGePoint3d onAxis, closest;
        double param = a.param;
        // The parameter is taken to a point on the axis, projected and read back, so the stored
        // point and parameter agree with the present axis.
        bool ok = axis.getPointAtParam(a.param, onAxis) == Zcad::eOk &&
                  project(axis, onAxis, closest, param);
        if (ok) a.param = param;
        double c0 = 0.0, c1 = 0.0;
        ok = ok && GetApertureParam(a, c0, c1) && checkInsertAppertureByAngles(a, c0, c1);
        for (int j = 0; ok && j < count; ++j) {
            if (j == i) continue;
            double d0 = 0.0, d1 = 0.0;
            if (!GetApertureParam(apertures[static_cast<std::size_t>(j)], d0, d1)) {
                ok = false;
                break;
            }
            // Extents may not overlap or even touch: 2.2 to 2.6 fails against 2.5 to 2.9, and also
            // against 2.6 to 2.9. An extent that encloses another is not caught here, but when the
            // outer loop comes to the enclosed one, its ends lie inside and it fails.
            if (std::fabs(c0 - d0) < kTol || std::fabs(c0 - d1) < kTol ||
                std::fabs(c1 - d0) < kTol || std::fabs(c1 - d1) < kTol || (d0 < c0 && c0 < d1) ||
                (d0 < c1 && c1 < d1))
                ok = false;
        }
        if (!ok) {
            a.param = previous;
            return 0;
        }
        a.point = closest;
    }
    return 1;
}

void TqDbBuilding::placeApertures(std::vector<Aperture> apertures) {
    // Only a change moves the apertures' count, so that what is kept of
    // them stays while a check finds every aperture where it was.
    const std::vector<Aperture>& held = m_apertures.read();
    // Only the parameter, the side and the point are compared, because the callers change no other
    // field. A caller that changed a width would have to add it here, or its change would be
    // dropped.
    bool same = held.size() == apertures.size();
    for (std::size_t i = 0; same && i < held.size(); ++i) {
        const Aperture &a = held[i], &b = apertures[i];
        same = a.param == b.param && a.side == b.side && a.point.x == b.point.x &&
               a.point.y == b.point.y && a.point.z == b.point.z;
    }
    if (!same) m_apertures.write() = std::move(apertures);
}

// Removes every aperture whose extent holds the point, not just the first one. The answer is 1
// even when nothing was removed.
int TqDbBuilding::RemoveAperture(ZcGePoint3d point) {
    assertWriteEnabled();
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    double t = 0.0;
    axis->getParamAtPoint(point, t);
    std::vector<Aperture> kept;
    for (const Aperture& a : m_apertures.read()) {
        double b0 = 0.0, b1 = 0.0;
        // The second case is an extent across the start of a closed wall. From 3.8 to 0.3, both
        // 3.9 and 0.1 lie inside, while 2.0 does not. A point exactly on an end counts as outside.
        const bool inside =
            GetApertureParam(a, b0, b1) && ((b0 < t && t < b1) || (b0 > b1 && (t > b0 || t < b1)));
        if (!inside)
            kept.push_back(a);
        else
            // A removed aperture's extent leaves the memo with it.
            m_extents.erase(extentKey(a));
    }
    m_apertures.write() = std::move(kept);
    return 1;
}

// The gap is a rectangle along the X axis, not turned to the wall. A centred opening of 2 at
// (10,5) in a wall of 0.4 gives corners from x 9 to 11 and y 4.8 to 5.2, at the house elevation.
// An unknown justification adds no points.
void TqDbBuilding::calcShellPoints(Aperture aperture, ZcGePoint3dArray& points) const {
    const double x = aperture.point.x, y = aperture.point.y, z = m_houseElevation;
    const double w = m_houseWidth, width = aperture.width;
    double x0 = 0.0, x1 = 0.0;
    switch (aperture.just) {
        case kApertureCenter:
            x0 = x - width / 2.0;
            x1 = x + width / 2.0;
            break;
        case kApertureStart:
            x0 = x;
            x1 = x + width;
            break;
        case kApertureEnd:
            x0 = x - width;
            x1 = x;
            break;
        default:
            return;
    }
    points.append(ZcGePoint3d(x0, y - w / 2.0, z));
    points.append(ZcGePoint3d(x0, y + w / 2.0, z));
    points.append(ZcGePoint3d(x1, y + w / 2.0, z));
    points.append(ZcGePoint3d(x1, y - w / 2.0, z));
}

void TqDbBuilding::calcShellPoints(Aperture aperture, ZcGePoint3dArray& points,
                                   double& bulge) const {
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    const int k = tqcvbuilding::segmentOf(aperture.param);
    // Straight walls take the plain rectangle: four points and a bulge of 0. Only an arc goes on
    // to the code below, which adds five.
    if (k < 0 || axis->segType(k) != ZcDbPolyline::kArc) {
        bulge = 0.0;
        calcShellPoints(aperture, points);
        return;
    }
    if (aperture.just < kApertureStart || aperture.just > kApertureEnd) return;
    double s0 = 0.0;
    if (axis->getDistAtPoint(aperture.point, s0) != Zcad::eOk &&
        axis->getDistAtParam(aperture.param, s0) != Zcad::eOk)
        return;
    const double width = aperture.width;
    // Start, middle and end of the opening as distances along the axis. For s0 = 10 and a width of
    // 2 they are 9, 10 and 11 when centred, 10, 11 and 12 for kApertureStart, and 8, 9 and 10 for
    // kApertureEnd.
    double d[3] = {s0 - width / 2.0, s0, s0 + width / 2.0};
    if (aperture.just == kApertureStart) d[0] = s0, d[1] = s0 + width / 2.0, d[2] = s0 + width;
    if (aperture.just == kApertureEnd) d[0] = s0 - width, d[1] = s0 - width / 2.0, d[2] = s0;
    ZcGePoint3d p[3];
    for (int i = 0; i < 3; ++i) {
        // The distance here is s0 itself, so the aperture's stored point is used without a lookup;
        // the next test does the same for the other two justifications.
        if (i == 1 && aperture.just == kApertureCenter) {
            p[i] = aperture.point;
            continue;
        }
        if ((i == 0 && aperture.just == kApertureStart) ||
            (i == 2 && aperture.just == kApertureEnd)) {
            p[i] = aperture.point;
            continue;
        }
        if (axis->getPointAtDist(d[i], p[i]) != Zcad::eOk) return;
    }
    double b = 0.0;
    tqutGetBulgeFrom3Point(plan(p[0]), plan(p[1]), plan(p[2]), &b);
    bulge = b;
    const auto chord = segment(plan(p[0]), b, plan(p[2]));
    // Six tenths of the thickness to each side reaches past both faces of the wall, which lie at
    // half. For a wall of 0.4 that is 0.24 against 0.2.
    const double off = 0.6 * m_houseWidth;
    std::unique_ptr<ZcDbPolyline> plus = offsetSegment(*chord, off);
    std::unique_ptr<ZcDbPolyline> minus = offsetSegment(*chord, -off);
    // No points are added when either offset is missing, though the bulge has already been set by
    // then.
    if (!plus || !minus) return;
    ZcGePoint3d q;
    // One side is taken forwards and the other backwards, so the four corners go round the gap
    // without crossing.
    plus->getPointAt(0, q), points.append(q);
    plus->getPointAt(1, q), points.append(q);
    minus->getPointAt(1, q), points.append(q);
    minus->getPointAt(0, q), points.append(q);
    // Repeating the first corner closes the ring. It is read from the front of the array, so the
    // caller must pass the array in empty.
    points.append(points[0]);
}

int TqDbBuilding::checkOtmostkaPorch(Aperture aperture, const ZcDbPolyline& porch,
                                     ZcGePoint3dArray& points) const {
    if (m_houseWidth >= m_otmostkaWidth) return 0;
    if (porch.numVerts() < 2 || m_otmostkaOutline.numVerts() < 2) return 0;
    ZcGePoint3dArray crossings;
    // A patch needs exactly two crossings, one for each of its ends. None, one or more than two
    // give 0 and leave the points alone.
    if (porch.intersectWith(&m_otmostkaOutline, ZcDb::kOnBothOperands, crossings) != Zcad::eOk ||
        crossings.length() != 2)
        return 0;
    const auto line = segment(plan(crossings[0]), 0.0, plan(crossings[1]));
    // The patch reaches a tenth of the porch length to each side of the line between the
    // crossings: a porchLen of 1.5 gives 0.15 each way and a strip 0.3 wide.
    std::unique_ptr<ZcDbPolyline> first = offsetSegment(*line, -aperture.porchLen / 10.0);
    std::unique_ptr<ZcDbPolyline> second = offsetSegment(*line, aperture.porchLen / 10.0);
    if (!first || !second) return 0;
    ZcGePoint3d q;
    first->getPointAt(1, q), points.append(q);
    first->getPointAt(0, q), points.append(q);
    second->getPointAt(0, q), points.append(q);
    second->getPointAt(1, q), points.append(q);
    return 1;
}

// Each segment is offset by itself and the pieces are joined by extending neighbours until they
// meet. On success the result holds one new polyline, which the caller must delete; on 0 it is
// empty.
int TqDbBuilding::GetOffsetHousePolyline(const ZcDbPolyline& source, double distance,
                                         ZcDbVoidPtrArray& result) {
    // This only empties the array. Curves the caller still owns through it must be freed
    // beforehand.
    result.removeAll();
    ZcDbPolyline work;
    work.copyFrom(&source);
    if (work.numVerts() < 2) return 0;
    const bool closed = work.isClosed();
    // A closed outline is opened by repeating its first vertex, so the closing segment can be
    // handled like the rest. A square becomes 5 vertices with 4 segments, and its fourth vertex
    // keeps the bulge of the closing side.
    if (closed) {
        ZcGePoint2d first;
        work.getPointAt(0, first);
        work.addVertexAt(work.numVerts(), first, 0.0);
        work.setClosed(false);
    }
    auto pieceAt = [&work](unsigned j) {
        ZcGePoint2d a, b;
        double bulge = 0.0;
        work.getPointAt(j, a);
        work.getPointAt(j + 1, b);
        work.getBulgeAt(j, bulge);
        return segment(a, bulge, b);
    };
    auto made = std::make_unique<ZcDbPolyline>();
    made->setElevation(source.elevation());
    made->setNormal(source.normal());
    // At least two vertices are certain here, so the unsigned subtraction cannot wrap.
    const unsigned segments = work.numVerts() - 1;
    for (unsigned j = 0; j < segments; ++j) {
        std::unique_ptr<ZcDbPolyline> offset = offsetSegment(*pieceAt(j), distance);
        if (!offset) return 0;
        ZcGePoint2d start, end;
        double startBulge = 0.0, endBulge = 0.0;
        offset->getPointAt(0, start);
        offset->getPointAt(1, end);
        offset->getBulgeAt(0, startBulge);
        offset->getBulgeAt(1, endBulge);
        if (j == 0) {
            made->addVertexAt(0, start, startBulge);
            made->addVertexAt(1, end, endBulge);
            continue;
        }
        const unsigned last = made->numVerts() - 1;
        ZcGePoint2d lastPoint, beforeLast;
        double lastBulge = 0.0;
        made->getPointAt(last, lastPoint);
        made->getPointAt(last - 1, beforeLast);
        made->getBulgeAt(last - 1, lastBulge);
        // The last segment is taken from the polyline being built and not offset again, since its
        // start may already have been moved to the previous corner.
        const auto lastSegment = segment(beforeLast, lastBulge, lastPoint);
        ZcGePoint3dArray crossings;
        if (lastSegment->intersectWith(offset.get(), ZcDb::kExtendBoth, crossings) != Zcad::eOk)
            return 0;
        // The corner moves to where the two neighbours meet. With pieces from (0,-1) to (10,-1)
        // and from (11,0) to (11,10), the extended lines cross at (11,-1). Without a crossing, as
        // between segments in one line, the start of the new piece is used.
        made->setPointAt(last, nearestCandidate(crossings, start, lastPoint));
        // The vertex now begins the new piece and must carry its bulge, in place of the one it was
        // added with as an end.
        made->setBulgeAt(last, startBulge);
        made->addVertexAt(last + 1, end, endBulge);
    }
    // The loop joined every corner except the one where the outline starts. The last piece is
    // offset once more and met with the first one to find it.
    if (closed) {
        std::unique_ptr<ZcDbPolyline> offset = offsetSegment(*pieceAt(segments - 1), distance);
        if (!offset) return 0;
        ZcGePoint2d p0, p1, start;
        double bulge0 = 0.0;
        made->getPointAt(0, p0);
        made->getPointAt(1, p1);
        made->getBulgeAt(0, bulge0);
        offset->getPointAt(0, start);
        const auto firstSegment = segment(p0, bulge0, p1);
        ZcGePoint3dArray crossings;
        if (firstSegment->intersectWith(offset.get(), ZcDb::kExtendBoth, crossings) != Zcad::eOk)
            return 0;
        made->setPointAt(0, nearestCandidate(crossings, p0, p1));
        // The last vertex is the end of the opened outline, which the first vertex now stands for.
        // Once it is gone the flag closes the ring, and the vertex before it already holds the
        // closing side's bulge: a square goes from 5 vertices back to 4.
        made->removeVertexAt(made->numVerts() - 1);
        made->setClosed(true);
    }
    // Ownership passes to the caller with release(). Until this line every early return frees the
    // unfinished polyline.
    result.append(made.release());
    return 1;
}
