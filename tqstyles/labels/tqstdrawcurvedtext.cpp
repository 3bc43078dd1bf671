// Curved label text: the copy of the labelled curve that carries the text,
// the characters set along it and the band that frames them.
#include "tqstyles/tqstdrawcurvedtext.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "../internal/tqstcurvedtext.h"
#include "../internal/tqstdrawtraits.h"
#include "../internal/tqstmtextlayout.h"
#include "tqstyles/tqstdraw.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Serves as the zero test for both lengths and angles (radians) below.
constexpr double kCurvedTiny = 1e-10;
// An offset copy of the curve must pass nearer than this to the shifted anchor to be accepted as
// the base curve.
constexpr double kCurvedReach = 0.01;
// The band is walked in this many equal steps, which gives 21 points on each long side.
constexpr int kCurvedBandSteps = 20;

ZcGePoint3d curvedAt(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}
ZcGePoint2d curvedPlan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The unsigned angle between two plan vectors; 0 when either is null.
double curvedAngle(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    const double la = a.length(), lb = b.length();
    if (la <= 0.0 || lb <= 0.0) return 0.0;
    // Rounding can push the quotient for parallel vectors just beyond 1, where acos returns NaN;
    // the clamp keeps it in range.
    return std::acos(std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0, 1.0));
}

// A null vector becomes the X axis, so callers can divide, rotate and step with the result without
// a length check.
ZcGeVector2d curvedUnit(const ZcGeVector2d& v) {
    return v.length() > 0.0 ? v / v.length() : ZcGeVector2d::kXAxis;
}

// The curve's plan tangent at a point (raw derivative, not made unit).
ZcGeVector2d curvedDerivative(const ZcDbCurve& curve, const ZcGePoint3d& at) {
    ZcGeVector3d d;
    // The derivative is asked for at the point itself first. If that fails, as it can for a point
    // off the curve, the nearest curve point is tried, and then the X axis stands in.
    if (curve.getFirstDeriv(at, d) != Zcad::eOk) {
        ZcGePoint3d on;
        if (curve.getClosestPointTo(at, on, false) != Zcad::eOk ||
            curve.getFirstDeriv(on, d) != Zcad::eOk)
            return ZcGeVector2d::kXAxis;
    }
    return ZcGeVector2d(d.x, d.y);
}

ZcGeVector2d curvedTangent(const ZcDbCurve& curve, const ZcGePoint2d& at) {
    return curvedUnit(curvedDerivative(curve, curvedAt(at)));
}

// When the curve finds no nearest point, the given point comes back unchanged.
ZcGePoint2d curvedClosest(const ZcDbCurve& curve, const ZcGePoint2d& to) {
    ZcGePoint3d on;
    if (curve.getClosestPointTo(curvedAt(to), on, false) != Zcad::eOk) return to;
    return curvedPlan(on);
}

// The point is projected onto the curve first, because a distance can only be read at a point on
// it. The result stays 0 if the reading fails.
double curvedDistAt(const ZcDbCurve& curve, const ZcGePoint2d& at) {
    double dist = 0.0;
    curve.getDistAtPoint(curvedAt(curvedClosest(curve, at)), dist);
    return dist;
}

// Declared ahead because curvedPointAtDist needs it before its definition.
double curvedLength(const ZcDbCurve& curve);

// The point at the distance along the curve, held to its ends.
ZcGePoint2d curvedPointAtDist(const ZcDbCurve& curve, double dist) {
    ZcGePoint3d p;
    if (dist <= 0.0) {
        curve.getStartPoint(p);
    } else if (dist >= curvedLength(curve)) {
        curve.getEndPoint(p);
    } else if (curve.getPointAtDist(dist, p) != Zcad::eOk) {
        curve.getEndPoint(p);
    }
    return curvedPlan(p);
}

// The point at the fraction of the arc from p0 to p1 of the bulge.
ZcGePoint2d curvedBulgePoint(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double bulge,
                             double fraction) {
    // A bulge is the tangent of a quarter of the arc's angle, and its sign gives the turning
    // direction. Bulge 1 gives theta = pi, a half circle: from (0,0) to (2,0) the centre is (1,0),
    // and fraction 0.5 lands on (1,-1).
    const double theta = 4.0 * std::atan(bulge);
    const ZcGeVector2d chord = p1 - p0;
    const double half = chord.length() / 2;
    // A null chord has no direction and a zero angle would divide by tan(0), so both cases use
    // straight interpolation.
    if (half <= 0.0 || theta == 0.0) return p0 + chord * fraction;
    // The centre lies on the chord's perpendicular bisector. A negative bulge makes the tangent
    // negative and so moves the centre to the other side, with no separate case.
    const ZcGePoint2d centre =
        p0 + chord / 2 + curvedUnit(chord).perpVector() * (half / std::tan(theta / 2));
    const ZcGeVector2d r = p0 - centre;
    const double a = std::atan2(r.y, r.x) + theta * fraction;
    return centre + ZcGeVector2d(std::cos(a), std::sin(a)) * r.length();
}

ZcGePoint2d curvedStart(const ZcDbCurve& curve) {
    ZcGePoint3d p;
    curve.getStartPoint(p);
    return curvedPlan(p);
}

ZcGePoint2d curvedEnd(const ZcDbCurve& curve) {
    ZcGePoint3d p;
    curve.getEndPoint(p);
    return curvedPlan(p);
}

// Reads the distance at the end parameter. A failure gives 0, and curvedPointAtDist then answers
// with an end of the curve for whatever distance it is given.
double curvedLength(const ZcDbCurve& curve) {
    double endParam = 0.0, dist = 0.0;
    if (curve.getEndParam(endParam) != Zcad::eOk ||
        curve.getDistAtParam(endParam, dist) != Zcad::eOk)
        return 0.0;
    return dist;
}

// The caller owns the copy.
ZcDbCurve* curvedClone(const ZcDbCurve& curve) {
    return ZcDbCurve::cast(curve.clone());
}

// Before and after the anchor along the text, by the attachment's column.
void curvedRuns(int n, double length, double& before, double& after) {
    before = after = 0.0;
    if (n == 1 || n == 4 || n == 7) {
        after = length;
    } else if (n == 2 || n == 5 || n == 8) {
        before = after = length / 2;
    } else if (n == 3 || n == 6 || n == 9) {
        before = length;
    }
}

// The width of a text string in the piece's style at the piece's height.
double curvedTextWidth(const ZcDbText& piece, const wchar_t* string) {
    ZcDbText measured(ZcGePoint3d::kOrigin, string, piece.textStyle(), piece.height());
    measured.setWidthFactor(piece.widthFactor());
    return std::fabs(measured.textExtents().x);
}

// One line of the text: its string and its distance above the text's
// bottom edge, with the piece that closed it.
struct CurvedLine {
    std::wstring text;
    double bottom = 0.0;
    // Not owned: it points into the caller's array of pieces and is valid only until those are
    // deleted.
    ZcDbText* piece = nullptr;
};

// The text exploded into its lines, pieces that share a line joined. The
// pieces are the caller's (deleted through `pieces`).
std::vector<CurvedLine> curvedLines(const ZcDbMText& text, ZcDbVoidPtrArray& pieces) {
    tqstyles::mtextExplode(text, pieces);
    ZcGePoint3dArray box;
    text.getBoundingPoints(box);
    // The bottom edge: the lower left and lower right corners.
    const ZcGePoint2d b0 = box.length() >= 4 ? curvedPlan(box[0]) : ZcGePoint2d::kOrigin;
    const ZcGePoint2d b1 = box.length() >= 4 ? curvedPlan(box[3]) : ZcGePoint2d(1, 0);
    // A line needs two distinct points, so coinciding corners are replaced by a unit step along X.
    const ZcGeLine2d bottom(b0, b1.isEqualTo(b0) ? b0 + ZcGeVector2d::kXAxis : b1);
    // The distance is unsigned: it does not tell on which side of the edge a piece lies.
    auto above = [&](const ZcDbText* piece) {
        return curvedPlan(piece->position())
            .distanceTo(bottom.closestPointTo(curvedPlan(piece->position())));
    };
    std::vector<CurvedLine> lines;
    std::wstring running;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = ZcDbText::cast(static_cast<ZcDbEntity*>(pieces[i]));
        if (!piece) continue;
        running += piece->textString();
        const double c = above(piece);
        // A neighbour that is missing or is not a text leaves this null, which closes the line
        // here. For that reason no text is left over in `running` when the loop ends.
        ZcDbText* next = i + 1 < pieces.length()
                             ? ZcDbText::cast(static_cast<ZcDbEntity*>(pieces[i + 1]))
                             : nullptr;
        // A piece less than its height above or below this one shares its line.
        if (next && next->height() > std::fabs(above(next) - c)) continue;
        // The closing piece supplies the distance and later the style for the whole joined line.
        // With pieces of height 2.5 at distances 4.0, 4.5 and 0.0, the first two join (0.5 is
        // below 2.5), and the line closes at 4.5 because the third is 4.5 away.
        lines.push_back({running, c, piece});
        running.clear();
    }
    return lines;
}

// Draws a single-line text as a piece of a multiline text is drawn: whole
// on the recording context, as a text primitive elsewhere.
void curvedDrawPiece(ZcGiWorldDraw* draw, ZcDbText* piece) {
    if (tqstyles::isRecordingContext(draw)) {
        draw->geometry().draw(piece);
        return;
    }
    const ZcDbObjectId id = piece->textStyle();
    // These values serve a piece without a text style; otherwise the record's font file and name
    // are put in below.
    ZcGiTextStyle style(L"txt", L"", piece->height(), piece->widthFactor(), piece->oblique());
    if (!id.isNull()) {
        ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
        // A style that cannot be opened leaves the piece undrawn.
        if (record.openStatus() != Zcad::eOk) return;
        const ZCHAR* file = nullptr;
        const ZCHAR* name = nullptr;
        if (record->fileName(file) == Zcad::eOk) style.setFileName(file);
        if (record->getName(name) == Zcad::eOk) style.setStyleName(name);
        style.setTextSize(piece->height());
    }
    const double angle = piece->rotation();
    // The length -1 means that the string runs to its terminating null.
    draw->geometry().text(piece->position(), piece->normal(),
                          ZcGeVector3d(std::cos(angle), std::sin(angle), 0.0), piece->textString(),
                          -1, false, style);
}

}  // namespace

namespace tqstyles {

// An offset can yield several entities. The first curve is handed to the caller, who owns it, and
// the rest are deleted; after an error all of them are deleted and the result is null.
ZcDbCurve* offsetCurveCopy(const ZcDbCurve& curve, double distance) {
    ZcDbVoidPtrArray made;
    const Zcad::ErrorStatus es = curve.getOffsetCurves(distance, made);
    ZcDbCurve* first = nullptr;
    for (int i = 0; i < made.length(); ++i) {
        auto* entity = static_cast<ZcDbEntity*>(made[i]);
        if (es == Zcad::eOk && !first && ZcDbCurve::cast(entity)) {
            first = ZcDbCurve::cast(entity);
            continue;
        }
        delete entity;
    }
    return first;
}

// Does nothing when `reference` is zero or positive. Callers pass the tangent's x to move only a
// curve that runs leftwards, or -1.0 to move it in any case. The old curve is deleted and the
// pointer replaced, so no smart pointer may own it during the call. If the offset fails, the old
// curve stays.
void offsetCurveInPlace(ZcDbCurve*& curve, double distance, double reference, bool reversed) {
    if (!curve || std::fabs(distance) < kCurvedTiny || reference >= 0.0) return;
    if (ZcDbCurve* moved = offsetCurveCopy(*curve, reversed ? -distance : distance)) {
        delete curve;
        curve = moved;
    }
}

void offsetCurvePair(const ZcDbCurve& curve, double first, double second, double reference,
                     bool reversed, ZcDbCurve*& firstCurve, ZcDbCurve*& secondCurve) {
    // `reversed` and a negative reference each flip the side, and together they cancel out.
    // Distances 6 and -2 with only the reference negative are made at -6 and 2. The caller owns
    // both results, and either can be null.
    double k = reversed ? -1.0 : 1.0;
    if (reference < 0.0) k = -k;
    firstCurve = offsetCurveCopy(curve, k * first);
    secondCurve = offsetCurveCopy(curve, k * second);
}

// Finds the curve that carries the bottom edge of the text: the anchor is shifted by the frame's
// offsets, an offset copy through it is sought, and that copy is moved by the attachment's row.
// Returns a new curve owned by the caller, or null when neither side reaches the anchor.
// `reversed` tells later offsets that the copy came from the opposite sign.
ZcDbCurve* curvedTextBaseCurve(const ZcDbMText& text, const ZcDbCurve& curve,
                               const TqStCurvedTextFrame& frame, bool& reversed) {
    reversed = false;
    const double s = frame.scale;
    ZcGePoint2d a = frame.anchorLocation;
    const ZcGeVector2d d = curvedUnit(frame.direction);
    // The frame counts attachments from 0; the tests here count from 1.
    int n = frame.attachment + 1;
    // Taken before the anchor moves, because the direction test further down compares against the
    // curve at the original anchor.
    const ZcGeVector2d t0 = curvedDerivative(curve, curvedAt(a));
    if (frame.offsetX != 0.0) a += d * (frame.offsetX * s);
    const ZcGeVector2d p = d.perpVector();
    // A zero Y offset is replaced by 0.01 so that the anchor leaves the curve. Otherwise an anchor
    // on the curve would take the early return below and miss the shift for the attachment's row.
    a += p * ((frame.offsetY != 0.0 ? frame.offsetY : 0.01) * s);

    const ZcGePoint2d foot = curvedClosest(curve, a);
    const double o = a.distanceTo(foot);
    if (o < kCurvedTiny) return curvedClone(curve);
    const ZcGeVector2d normal = curvedDerivative(curve, curvedAt(foot)).perpVector();
    const ZcGeVector2d toAnchor = curvedUnit(a - foot);
    // Negative when the anchor lies on the right of the curve's direction. This is only a first
    // guess at the sign: both signs are built, and the distance to the anchor decides.
    const double b = curvedAngle(normal, toAnchor) > std::numbers::pi / 2 ? -o : o;
    std::unique_ptr<ZcDbCurve> c1(offsetCurveCopy(curve, b));
    std::unique_ptr<ZcDbCurve> c2(offsetCurveCopy(curve, -b));
    // A copy that could not be made counts as 1.0 away, which is above kCurvedReach, so a null is
    // not picked.
    const double e1 = c1 ? a.distanceTo(curvedClosest(*c1, a)) : 1.0;
    const double e2 = c2 ? a.distanceTo(curvedClosest(*c2, a)) : 1.0;
    ZcDbCurve* result = nullptr;
    if (e1 < kCurvedReach) {
        result = c1.release();
    } else if (e2 < kCurvedReach) {
        result = c2.release();
        reversed = true;
    }
    // Text that runs against the curve has its attachment turned by half a turn, swapping left
    // with right and top with bottom: 1 becomes 9, 4 becomes 6, and 5 stays.
    if (curvedAngle(t0, d) > std::numbers::pi / 2) n = std::abs(10 - n);
    if (n < 7 && result) {
        const double height = mtextActualHeight(text);
        // With a text height of 5, the top row (1 to 3) moves the curve by 5, the middle row (4 to
        // 6) by 2.5, and the bottom row not at all.
        const double h = n <= 3 ? height : height / 2;
        offsetCurveInPlace(result, -h, -1.0, reversed);
    }
    return result;
}

// Makes one single-character text per character and appends it to `characters`, which the caller
// must delete. Returns false, with nothing appended, when there is no base curve.
bool curvedTextCharacters(const ZcDbMText& text, const ZcDbCurve& curve,
                          const TqStCurvedTextFrame& frame, std::vector<ZcDbText*>& characters) {
    bool reversed = false;
    std::unique_ptr<ZcDbCurve> base(curvedTextBaseCurve(text, curve, frame, reversed));
    if (!base) return false;
    const ZcGePoint2d textPoint = frame.textPointLocation;
    const ZcGeVector2d t = curvedTangent(curve, curvedClosest(curve, textPoint));
    // On a curve that runs leftwards the text is laid from its far end backwards, so that it still
    // reads from left to right.
    const bool forward = t.x >= 0.0;
    ZcDbVoidPtrArray pieces;
    const std::vector<CurvedLine> lines = curvedLines(text, pieces);
    for (const CurvedLine& line : lines) {
        ZcDbCurve* k = curvedClone(*base);
        // Takes effect only on a curve that runs leftwards, since t.x is the reference.
        offsetCurveInPlace(k, text.textHeight(), t.x, reversed);
        offsetCurveInPlace(k, t.x > 0.0 ? line.bottom : -line.bottom, -1.0, reversed);
        // Ownership is taken only now, because the two offsets above may delete the curve and
        // replace the pointer.
        std::unique_ptr<ZcDbCurve> carrier(k);
        if (!carrier) continue;
        const double m = curvedTextWidth(*line.piece, line.text.c_str());
        const ZcGePoint2d s0 = curvedStart(*carrier), s1 = curvedEnd(*carrier);
        const double lk = curvedLength(*carrier);
        const double a = curvedDistAt(*carrier, textPoint);
        int n = frame.attachment + 1;
        if (curvedAngle(frame.direction, t) > std::numbers::pi / 2) n = std::abs(10 - n);
        double before = 0.0, after = 0.0;
        curvedRuns(n, m, before, after);
        // The parts of the line that hang over the curve's start and end. For a curve of length 10
        // with the text point at 2 and a centred line of 8, before and after are 4, so b0 is 2 and
        // b1 is 0.
        const double b0 = std::max(before - a, 0.0);
        const double b1 = std::max(a + after - lk, 0.0);
        ZcGePoint2d at;
        ZcGeVector2d e;
        if (forward) {
            if (b0 > 0.0) {
                e = curvedTangent(*carrier, s0);
                // The overhang is laid on the straight extension of the curve's end tangent, so
                // the first character starts b0 before the start point.
                at = s0 - e * b0;
            } else {
                at = curvedPointAtDist(*carrier, a - before);
                e = curvedTangent(*carrier, at);
            }
        } else {
            if (b1 > 0.0) {
                // Walking backwards, the direction is the negated tangent, and subtracting it
                // leads out beyond the curve's end.
                e = -curvedTangent(*carrier, s1);
                at = s1 - e * b1;
            } else {
                at = curvedPointAtDist(*carrier, a + after);
                e = -curvedTangent(*carrier, at);
            }
        }
        // Seen in reading order: a backward walk meets the curve's end first, so the two overhangs
        // change places.
        const double leadIn = forward ? b0 : b1;
        const double leadOut = forward ? b1 : b0;
        double run = 0.0;
        bool beyond = false;
        const wchar_t* chars = line.text.c_str();
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const wchar_t one[2] = {chars[i], 0};
            // Cloning the piece keeps its properties; only string, position and rotation are
            // replaced. The position keeps the piece's own Z, as the layout is done in plan.
            auto* character = static_cast<ZcDbText*>(line.piece->clone());
            character->setTextString(one);
            character->setPosition(ZcGePoint3d(at.x, at.y, line.piece->position().z));
            character->setRotation(std::atan2(e.y, e.x));
            characters.push_back(character);
            const double w = curvedTextWidth(*line.piece, one);
            const ZcGePoint2d previous = at;
            const ZcGeVector2d previousDirection = e;
            at += e * w;
            run += w;
            // While `run` is within the lead-in, the characters go straight on. On the curve, each
            // step along the tangent drifts off it, so the point is brought back and the direction
            // taken anew.
            if (run > leadIn && run <= m - leadOut) {
                at = curvedClosest(*carrier, at);
                e = curvedTangent(*carrier, at);
                if (!forward) e = -e;
            } else if (run > m - leadOut && !beyond) {
                // Past the curve's far end the text runs on straight.
                beyond = true;
                if (forward) {
                    e = curvedTangent(*carrier, s1);
                    // The distance past the end is `run` less the part before it, m - b1. With m =
                    // 8, b1 = 2 and run = 7, the next character starts 1 beyond the end. Later
                    // ones simply step on along e.
                    at = s1 + e * (run + b1 - m);
                } else {
                    e = -curvedTangent(*carrier, s0);
                    at = s0 + e * (run + b0 - m);
                }
            }
            // Where the direction has not changed, the next character must start exactly one width
            // on; this undoes a step that the projection made longer or shorter.
            if (curvedAngle(e, previousDirection) < kCurvedTiny &&
                std::fabs(at.distanceTo(previous) - w) > kCurvedTiny)
                at = previous + previousDirection * w;
        }
    }
    // Must come after the loop, since the lines point to these pieces.
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
    return true;
}

// Builds the frame around the curved text as a closed polyline, and the same shape as plain points
// for the mask. Returns false when the base curve or either long edge cannot be made; the outputs
// are then untouched.
bool curvedTextBand(const ZcDbMText& text, const ZcDbCurve& curve, const TqStCurvedTextFrame& frame,
                    int borderType, double gap, ZcDbPolyline& outline, ZcGePoint3dArray& mask) {
    const double h = mtextActualHeight(text);
    bool reversed = false;
    ZcDbCurve* base = curvedTextBaseCurve(text, curve, frame, reversed);
    if (!base) return false;
    const ZcGePoint2d textPoint = frame.textPointLocation;
    const ZcGeVector2d t = curvedDerivative(curve, curvedAt(curvedClosest(curve, textPoint)));
    offsetCurveInPlace(base, h, t.x, reversed);
    // Owned only after the move above, which may replace the pointer.
    std::unique_ptr<ZcDbCurve> baseOwned(base);

    // The widest line, measured along the base.
    double f = 0.0;
    ZcDbVoidPtrArray pieces;
    const std::vector<CurvedLine> lines = curvedLines(text, pieces);
    for (const CurvedLine& line : lines) {
        ZcDbCurve* k = curvedClone(*base);
        offsetCurveInPlace(k, t.x >= 0.0 ? line.bottom : -line.bottom, -1.0, reversed);
        std::unique_ptr<ZcDbCurve> carrier(k);
        if (!carrier) continue;
        const double w = curvedTextWidth(*line.piece, line.text.c_str());
        const double a = curvedDistAt(*carrier, textPoint);
        const double lk = curvedLength(*carrier);
        // Each line is measured centred on the text point, whatever the attachment; the attachment
        // is applied later to the finished band.
        const double from = a - w / 2, to = a + w / 2;
        const double cutFrom = std::clamp(from, 0.0, lk), cutTo = std::clamp(to, 0.0, lk);
        const double d0 = curvedDistAt(*base, curvedPointAtDist(*carrier, cutFrom));
        const double d1 = curvedDistAt(*base, curvedPointAtDist(*carrier, cutTo));
        // The part on the curve is measured along the base, and what hangs over the ends is added
        // as straight length. For a width of 8 at distance 2 on a curve of length 10, the line
        // runs from -2 to 6: 0 to 6 is measured on the curve and 2 is added.
        f = std::max(f, std::fabs(d1 - d0) + (cutFrom - from) + (to - cutTo));
    }
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);

    ZcDbCurve* outerMade = nullptr;
    ZcDbCurve* innerMade = nullptr;
    // The band reaches below the last line's base line as far as its descenders.
    const double hang = textDescent(text.textHeight());
    // With h = 5, gap = 1 and hang = 0.5, the edges lie at 6 and -1.5, which is 7.5 apart, the
    // same as `across` below. Keep the two in step, because the straight ends use `across` and the
    // curved part uses these edges.
    offsetCurvePair(*base, h + gap, -gap - hang, t.x, reversed, outerMade, innerMade);
    std::unique_ptr<ZcDbCurve> outer(outerMade), inner(innerMade);
    baseOwned.reset();
    if (!outer || !inner) return false;

    const ZcGePoint2d s0 = curvedStart(*inner), s1 = curvedEnd(*inner);
    const double li = curvedLength(*inner);
    const double along = curvedDistAt(*inner, textPoint);
    int n = frame.attachment + 1;
    if (curvedAngle(t, frame.direction) > std::numbers::pi / 2) n = std::abs(10 - n);
    // The gap is added at both ends of the widest line.
    const double l = 2 * gap + f;
    double before = 0.0, after = 0.0;
    curvedRuns(n, l, before, after);
    const double u = std::max(before - along, 0.0);
    const double v = std::max(along + after - li, 0.0);
    const double across = 2 * gap + h + hang;
    // Points from the inner edge to the outer one; the side changes with the curve's direction, as
    // it does in offsetCurvePair.
    auto side = [&](const ZcGeVector2d& e) {
        return t.x >= 0.0 ? e.perpVector() : -e.perpVector();
    };

    ZcGePoint2d in;
    ZcGeVector2d e;
    // Unlike the characters, the band is walked along the curve's own direction, so only the start
    // overhang matters here.
    if (u > 0.0) {
        e = curvedTangent(*inner, s0);
        in = s0 - e * u;
    } else {
        in = curvedPointAtDist(*inner, along - before);
        e = curvedTangent(*inner, in);
    }
    ZcGePoint2d out = in + side(e) * across;
    // The tip of the rounded end lies half the band's width beyond the middle of the end edge.
    const ZcGePoint2d startApex = in + (out - in) / 2 - e * (in.distanceTo(out) / 2);
    std::vector<ZcGePoint2d> innerSide, outerSide;
    double run = 0.0;
    bool beyond = false;
    for (int i = 0; i < kCurvedBandSteps; ++i) {
        innerSide.push_back(in);
        outerSide.push_back(out);
        in += e * (l / kCurvedBandSteps);
        out += e * (l / kCurvedBandSteps);
        run += l / kCurvedBandSteps;
        if (run <= u) continue;
        // The tolerance absorbs rounding in the summed steps. Without it, a last `run` just above
        // l would enter the branch below and throw the band's end to the end of the curve, even
        // when v is 0.
        if (run <= l - v + 0.01) {
            in = curvedClosest(*inner, in);
            // Taken from the projected inner point, so that both sides stay paired through bends.
            out = curvedClosest(*outer, in);
            e = curvedTangent(*inner, in);
        } else if (!beyond) {
            beyond = true;
            e = curvedTangent(*inner, s1);
            in = s1 + e * (run + v - l);
            out = in + side(e) * across;
        }
    }
    // The outer side gets its 21st point here; the inner side's last point stays in `in` and is
    // added to the outline separately.
    outerSide.push_back(out);
    const ZcGePoint2d endApex = in + (out - in) / 2 + e * (in.distanceTo(out) / 2);
    // A curve that runs leftwards winds the outline clockwise, so the bulge changes sign to keep
    // the ends curving outwards.
    const double cap = t.x < 0.0 ? -0.5 : 0.5;

    outline.reset(false, 0);
    unsigned index = 0;
    auto add = [&](const ZcGePoint2d& p, double bulge) { outline.addVertexAt(index++, p, bulge); };
    if (borderType == 0) {
        for (const ZcGePoint2d& p : innerSide) add(p, 0.0);
        add(in, 0.0);
        // The outer side is walked backwards, so the outline goes around the band without crossing
        // itself.
        for (int i = kCurvedBandSteps; i >= 0; --i) add(outerSide[i], 0.0);
    } else {
        for (const ZcGePoint2d& p : innerSide) add(p, 0.0);
        add(in, cap);
        add(endApex, cap);
        for (int i = kCurvedBandSteps; i >= 1; --i) add(outerSide[i], 0.0);
        add(outerSide[0], cap);
        // This last arc leads back to vertex 0 through the closing segment.
        add(startApex, cap);
    }
    outline.setClosed(true);

    // The mask follows the arcs through three inner points of five samples.
    mask.setLogicalLength(0);
    const unsigned count = outline.numVerts();
    for (unsigned i = 0; i < count; ++i) {
        ZcGePoint2d p;
        outline.getPointAt(i, p);
        mask.append(curvedAt(p));
        double bulge = 0.0;
        outline.getBulgeAt(i, bulge);
        if (bulge == 0.0) continue;
        ZcGePoint2d next;
        // The modulo pairs the last vertex with the first, for the closing segment. With rounded
        // ends, the 44 vertices and 3 points on each of 4 arcs give 56 mask points; a rectangular
        // band has just its 42 vertices.
        outline.getPointAt((i + 1) % count, next);
        for (int j = 1; j <= 3; ++j)
            mask.append(curvedAt(curvedBulgePoint(p, next, bulge, j / 4.0)));
    }
    return true;
}

}  // namespace tqstyles

// Without a curve, or when the characters cannot be laid along it, the text is drawn straight.
// Each character is deleted once it has been drawn.
void tqstDrawCurvedMText(ZcGiWorldDraw* pDraw, ZcDbMText* pText, ZcDbCurve* pCurve,
                         const TqStCurvedTextFrame& frame) {
    if (!pDraw || !pText) return;
    std::vector<ZcDbText*> characters;
    if (!pCurve || !tqstyles::curvedTextCharacters(*pText, *pCurve, frame, characters)) {
        tqstDrawMText(pDraw, pText);
        return;
    }
    for (ZcDbText* character : characters) {
        curvedDrawPiece(pDraw, character);
        delete character;
    }
}

void tqstDrawCurvedMTextBorder(ZcGiWorldDraw* pDraw, ZcDbMText* pText, ZcDbCurve* pCurve,
                               const TqStCurvedTextFrame& frame, int nBorderType, double dGap,
                               bool bBorderVisible, bool bMaskVisible, const ZcCmColor& borderColor,
                               const ZcDbObjectId& borderLinetype, int nBorderLineweight,
                               const bool& bMaskAsWipeout, const ZcCmColor& maskColor) {
    // With neither border nor mask visible, the costly band is not built at all.
    if (!pDraw || !pText || (!bBorderVisible && !bMaskVisible)) return;
    ZcDbPolyline outline;
    ZcGePoint3dArray mask;
    // Falls back to the straight border in the same cases as a missing base curve does for the
    // text, and also when an edge of the band cannot be offset.
    if (!pCurve ||
        !tqstyles::curvedTextBand(*pText, *pCurve, frame, nBorderType, dGap, outline, mask)) {
        tqstDrawMTextBorder(pDraw, pText, nBorderType, dGap, bBorderVisible, bMaskVisible,
                            borderColor, borderLinetype, nBorderLineweight, bMaskAsWipeout,
                            maskColor);
        return;
    }
    // The mask goes first, so that the border is drawn over it.
    if (bMaskVisible) tqstyles::drawMask(pDraw, mask, maskColor, bMaskAsWipeout);
    if (bBorderVisible)
        tqstyles::drawBorder(pDraw, outline, borderColor, borderLinetype, nBorderLineweight);
}
