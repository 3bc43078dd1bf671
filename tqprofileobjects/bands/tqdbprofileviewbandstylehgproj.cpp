// The projection form of the horizontal-geometry band: the plan drawn as
// itself along the stations (a mid-height line on tangents, a bump over each
// curve with its share of the spirals, brackets under spiral zones) with
// texts of lengths, curve data and border stations that shrink, break into
// lines or turn upright to fit, and are left out when they cannot.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

constexpr double kBhpPi = 3.14159265358979323846;

std::unique_ptr<TqStValue> bhpValue(int type, const CString& format) {
    return std::unique_ptr<TqStValue>(
        tqstDefaultValue(type, nullptr, format.IsEmpty() ? nullptr : format.GetString()));
}

CString bhpFormat(const std::unique_ptr<TqStValue>& value, double number) {
    return value ? value->valueString(number) : CString();
}

// One of the four texts of a drawing: its own height and direction, the
// band's text style, placed by its top-left corner.
struct BhpText {
    ZcDbMText text;
    double ownHeight;

    BhpText(TqDbProfileView* view, const ZcDbObjectId& style, double height, bool upright)
        : ownHeight(height) {
        text.setDatabaseDefaults(view->database());
        text.setTextStyle(style);
        text.setTextHeight(height);
        text.setAttachment(ZcDbMText::kTopLeft);
        text.setDirection(upright ? ZcGeVector3d::kYAxis : ZcGeVector3d::kXAxis);
    }
    void set(const CString& contents) { text.setContents(contents.GetString()); }
    double w() const { return text.actualWidth(); }
    double h() const { return text.actualHeight(); }
    // An empty text has no extent to fit by: it is never drawn.
    bool measurable() const { return w() > 0.0 && h() > 0.0; }
    void height(double value) { text.setTextHeight(value); }
    void reset() { text.setTextHeight(ownHeight); }
    void at(double x, double y) { text.setLocation(ZcGePoint3d(x, y, 0.0)); }
    void draw(ZcGiWorldDraw* draw) { tqstDrawMText(draw, &text); }
};

using BhpStyle = TqDbProfileViewBandStyleHG;

// Which of the projection's six components the view shows.
struct BhpShown {
    bool tangent, curve, tangentLabel, curveLabel, spiralLabel, borders;
};

// The plan as the projection walks it: each element's kind, length and end
// station, and the band's lines and the view's scale and direction.
struct BhpPlan {
    ZcGiWorldDraw* draw;
    TqDbProfileView* view;
    const TqRsAlignmentPlan& plan;
    double from, to;
    int count;  // of the plan's elements
    std::vector<double> ends;
    std::vector<int> kinds;
    std::vector<double> lengths;
    double bandHeight;
    double yMid;             // the band's middle, where tangents run
    double horizontalScale;  // drawing units per unit of station
    double graphDirection;   // -1 when the view's graph runs reversed, else +1
    double viewEnd;

    BhpPlan(ZcGiWorldDraw* d, TqDbProfileView* v, const TqRsAlignmentPlan& p, double bottom,
            double height, double stationFrom, double stationTo)
        : draw(d),
          view(v),
          plan(p),
          from(stationFrom),
          to(stationTo),
          count(p.count()),
          ends(count),
          kinds(count),
          lengths(count),
          bandHeight(height),
          yMid(bottom + height / 2.0),
          horizontalScale(v->scaleHorizontal()),
          graphDirection(v->isGraphReversed() ? -1.0 : 1.0),
          viewEnd(v->endStation()) {
        double running = p.startStation();
        for (int i = 0; i < count; ++i) {
            TqRsPlanEntity* e = p.at(i);
            kinds[i] = e ? e->type() : TqSt::kPlanEntityNone;
            lengths[i] = e ? e->length() : 0.0;
            running += lengths[i];
            ends[i] = running;
        }
    }
    double X(double station) const { return view->transToAcad(station, 0.0, false).x; }
    int kind(int i) const { return i >= 0 && i < count ? kinds[i] : TqSt::kPlanEntityNone; }
    void traits(TqRsDisplayStyle* c) const {
        if (c) c->setSubEntityTraits(&draw->subEntityTraits(), view);
    }
    void line(double x1, double y1, double x2, double y2) const {
        const ZcGePoint3d points[2] = {ZcGePoint3d(x1, y1, 0.0), ZcGePoint3d(x2, y2, 0.0)};
        draw->geometry().polyline(2, points);
    }
    // The spiral shares a curve takes: the following and the preceding
    // spiral, wholly when a spiral lies beyond it, else half.
    double shareAfter(int i) const {
        if (kind(i + 1) != TqSt::kPlanEntitySpiral || i + 2 >= count ||
            kind(i + 2) == TqSt::kPlanEntityTangent)
            return 0.0;
        return kind(i + 2) == TqSt::kPlanEntitySpiral ? lengths[i + 1] : lengths[i + 1] / 2.0;
    }
    double shareBefore(int i) const {
        if (i < 2 || kind(i - 1) != TqSt::kPlanEntitySpiral ||
            kind(i - 2) == TqSt::kPlanEntityTangent)
            return 0.0;
        return kind(i - 2) == TqSt::kPlanEntitySpiral ? lengths[i - 1] : lengths[i - 1] / 2.0;
    }
    // Visits the elements drawn, with the running station and the end.
    template <class Body>
    void visit(Body&& body) const {
        double st = plan.startStation();
        for (int i = 0; i < count; ++i) {
            const double E = ends[i];
            const bool skipped = (!view->isStationValid(st) && !view->isStationValid(E)) ||
                                 (!TqDbProfileViewBandStyle::inRange(st, from, to) &&
                                  !TqDbProfileViewBandStyle::inRange(E, from, to));
            if (!skipped) {
                if (st < from) st = from;
                const double V = std::min(E, to);
                body(i, st, V);
                st = V;
            }
            // Nothing after the first element that runs past the range.
            if (E > to) break;
        }
    }
};

// Pass 1: a mid-height line along tangents and the spirals beside them, a
// bump over each curve with its share of the spirals.
void bhpLinesAndBumps(const BhpStyle& style, const BhpShown& shown, const BhpPlan& p) {
    p.visit([&](int i, double st, double V) {
        const int type = p.kinds[i];
        if (type == TqSt::kPlanEntityTangent ||
            (type == TqSt::kPlanEntitySpiral &&
             (i == 0 || i == p.count - 1 || p.kind(i - 1) == TqSt::kPlanEntityTangent ||
              p.kind(i + 1) == TqSt::kPlanEntityTangent))) {
            if (shown.tangent) {
                p.traits(style.displayProjTangent());
                p.line(p.X(st), p.yMid, p.X(V), p.yMid);
            }
            return;
        }
        if (type != TqSt::kPlanEntityCurve || !shown.curve) return;
        const auto* curve = static_cast<const TqRsPlanEntityCurve*>(p.plan.at(i));
        const double R = curve->radius();
        const double u = R >= 0.0 ? 1.0 : -1.0;
        const double bumpStart = st - p.shareBefore(i);
        const double bumpEnd = V + p.shareAfter(i);
        const double width = (bumpEnd - bumpStart) * p.horizontalScale;
        const double height = p.bandHeight, yMid = p.yMid, direction = p.graphDirection;
        // A bump of no width or a band of no height has no shape.
        if (!(width > 0.0) || !(height > 0.0)) return;
        p.traits(style.displayProjCurve());
        if (width >= height / 2.0) {
            const double r = height / 4.0;
            const bool up = u > 0.0;
            const bool normal = direction > 0.0;
            const ZcGeVector3d firstStart =
                normal ? (up ? ZcGeVector3d::kYAxis : -ZcGeVector3d::kXAxis)
                       : (up ? ZcGeVector3d::kXAxis : -ZcGeVector3d::kYAxis);
            const ZcGeVector3d secondStart =
                normal ? (up ? ZcGeVector3d::kXAxis : -ZcGeVector3d::kYAxis)
                       : (up ? ZcGeVector3d::kYAxis : -ZcGeVector3d::kXAxis);
            p.draw->geometry().circularArc(ZcGePoint3d(p.X(bumpStart) + direction * r, yMid, 0.0),
                                           r, ZcGeVector3d::kZAxis, firstStart, kBhpPi / 2.0);
            p.line(p.X(bumpStart) + direction * r, yMid + u * r, p.X(bumpEnd) - direction * r,
                   yMid + u * r);
            p.draw->geometry().circularArc(ZcGePoint3d(p.X(bumpEnd) - direction * r, yMid, 0.0), r,
                                           ZcGeVector3d::kZAxis, secondStart, kBhpPi / 2.0);
        } else {
            ZcDbEllipse bump(ZcGePoint3d(p.X((bumpStart + bumpEnd) / 2.0), yMid, 0.0),
                             ZcGeVector3d::kZAxis, ZcGeVector3d(0.0, u * height / 4.0, 0.0),
                             width / (height / 2.0), -kBhpPi / 2.0, kBhpPi / 2.0);
            p.draw->geometry().draw(&bump);
        }
    });
}

// The texts of pass 2: their values, the four texts and their heights.
struct BhpTexts {
    std::unique_ptr<TqStValue> tangentValue, spiralValue, curveValue, angleValue;
    double spiralTextHeight;  // the style's, lowered to fit an eighth of the band
    BhpText tangentText, stationText, spiralText, curveText;
    double stationTextHeight, tangentTextHeight, curveTextHeight, minTextHeight;
    // The bracket under a zone of spirals, three eighths of the band below
    // its middle: spiral lengths stand on it, stations hang from it.
    double bracketY;

    BhpTexts(const BhpStyle& style, const BhpStyle::Settings& s, const BhpPlan& p, double spiral)
        : tangentValue(bhpValue(TqSt::kValueDistance, s.projTangentFormat)),
          spiralValue(bhpValue(TqSt::kValueDistance, s.projSpiralFormat)),
          curveValue(bhpValue(TqSt::kValueDistance, s.projCurveLenFormat)),
          angleValue(bhpValue(TqSt::kValueAngle, s.projCurveAngFormat)),
          spiralTextHeight(spiral),
          tangentText(p.view, style.textStyle(), s.projTangentTextHeight, false),
          stationText(p.view, style.textStyle(), s.projStationTextHeight, true),
          spiralText(p.view, style.textStyle(), spiral, false),
          curveText(p.view, style.textStyle(), s.projCurveTextHeight, false),
          stationTextHeight(s.projStationTextHeight),
          tangentTextHeight(s.projTangentTextHeight),
          curveTextHeight(s.projCurveTextHeight),
          minTextHeight(s.projMinTextHeight),
          bracketY(p.yMid - 3.0 * p.bandHeight / 8.0) {}

    CString station(double value) const { return bhpFormat(tangentValue, value); }

    // A border station standing left of (or, reversed, right of) its line
    // at the top, shrunk into `wide` by `room` when it does not fit.
    void border(const BhpPlan& p, double at, const CString& contents, double wideLimit, double room,
                double offsetFactor) {
        stationText.set(contents);
        if (!stationText.measurable()) return;
        const auto place = [&] {
            stationText.at(p.X(at) - offsetFactor * stationText.h(),
                           p.yMid + 7.0 * p.bandHeight / 16.0 - stationText.w());
            stationText.draw(p.draw);
            p.line(p.X(at), p.yMid, p.X(at), p.yMid + 7.0 * p.bandHeight / 16.0);
        };
        if (stationText.w() < wideLimit && stationText.h() < room) {
            place();
        } else {
            const double reduced = std::min(wideLimit * stationTextHeight / stationText.w(), room);
            if (reduced >= minTextHeight) {
                stationText.height(reduced);
                place();
            }
        }
        stationText.reset();
    }
};

// The spirals (and curves) from a tangent's end to the next tangent: the
// zone a tangent's texts bracket and write the spiral lengths of.
struct BhpSpiralZone {
    double start;        // the tangent's end, as far as the range reaches
    double end;          // the next tangent's start; `start` when none comes after spirals
    double firstSpiral;  // the length of the spiral after the tangent, 0 for none
    double lastSpiral;   // the length of the spiral before the next tangent, 0 for none
    int lastElement;     // the element before the next tangent, -1 for none

    double length() const { return end - start; }
};

BhpSpiralZone bhpSpiralZone(const BhpPlan& p, int i, double V) {
    BhpSpiralZone zone{V, V, 0.0, 0.0, -1};
    if (p.kind(i + 1) != TqSt::kPlanEntitySpiral) return zone;
    zone.firstSpiral = p.lengths[i + 1];
    for (int j = i + 2; j < p.count; ++j) {
        if (p.kinds[j] != TqSt::kPlanEntityTangent) continue;
        zone.end = p.ends[j - 1];
        zone.lastElement = j - 1;
        zone.lastSpiral = p.kinds[j - 1] == TqSt::kPlanEntitySpiral ? p.lengths[j - 1] : 0.0;
        break;
    }
    return zone;
}

// The bracket under the zone: down from its start and its end, along under
// it (to the view's end when the zone runs past it).
void bhpZoneBracket(const BhpStyle& style, const BhpPlan& p, const BhpTexts& t,
                    const BhpSpiralZone& zone) {
    const double V = zone.start, end = zone.end, bracketY = t.bracketY;
    if (!(V > 0.0 && V < end)) return;
    p.traits(style.displayProjBordersLabel());
    p.line(p.X(V), p.yMid, p.X(V), bracketY);
    if (end > p.viewEnd) {
        p.line(p.X(V), bracketY, p.X(p.viewEnd), bracketY);
    } else {
        p.line(p.X(V), bracketY, p.X(end), bracketY);
        p.line(p.X(end), p.yMid, p.X(end), bracketY);
    }
}

// The station where the first spiral starts, hanging from the bracket left
// of its start, within the tangent's own width.
void bhpZoneStartStation(const BhpStyle& style, const BhpPlan& p, BhpTexts& t, int i,
                         const BhpSpiralZone& zone) {
    const double bandHeight = p.bandHeight, scale = p.horizontalScale;
    const double V = zone.start;
    BhpText& stationText = t.stationText;
    const double ownWidth = p.lengths[i] * scale;
    p.traits(style.displayProjBordersLabel());
    stationText.set(L" " + t.station(p.ends[i]));
    if (!stationText.measurable()) return;
    const auto place = [&] {
        stationText.at(p.X(V) - 1.1 * stationText.h(), t.bracketY);
        stationText.draw(p.draw);
    };
    if (stationText.w() < 3.0 * bandHeight / 8.0 && stationText.h() < ownWidth / 1.1) {
        place();
    } else {
        const double reduced =
            std::min(t.stationTextHeight * (3.0 * bandHeight / 8.0) / stationText.w(),
                     ownWidth * stationText.text.textHeight() / stationText.h()) /
            1.1;
        if (reduced >= t.minTextHeight) {
            stationText.height(reduced);
            place();
        }
    }
    stationText.reset();
}

// The first spiral's length on the bracket from the zone's start, in half
// the zone; shortened to " L1" when even reduced it does not fit.
void bhpFirstSpiralLength(const BhpStyle& style, const BhpPlan& p, BhpTexts& t,
                          const BhpSpiralZone& zone) {
    const double scale = p.horizontalScale, zoneLength = zone.length();
    BhpText& spiralText = t.spiralText;
    p.traits(style.displayProjSpiralLabel());
    spiralText.set(L" L1- " + bhpFormat(t.spiralValue, zone.firstSpiral));
    for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
        const auto place = [&] {
            spiralText.at(p.X(zone.start), t.bracketY + 1.1 * spiralText.h());
            spiralText.draw(p.draw);
        };
        if (zoneLength * scale / 2.0 > spiralText.w()) {
            place();
            break;
        }
        const double reduced = t.spiralTextHeight * scale * (zoneLength / 2.0) / spiralText.w();
        if (reduced >= t.minTextHeight) {
            spiralText.height(reduced);
            place();
            break;
        }
        spiralText.set(L" L1");
    }
    spiralText.reset();
}

// The station where the last spiral ends, hanging from the bracket left of
// the zone's end (or of the view's end); answers the width it takes left of
// that end, 0 when it is left out.
double bhpZoneEndStation(const BhpStyle& style, const BhpPlan& p, BhpTexts& t,
                         const BhpSpiralZone& zone) {
    const double bandHeight = p.bandHeight, scale = p.horizontalScale;
    const double V = zone.start, zoneLength = zone.length();
    BhpText& stationText = t.stationText;
    double taken = 0.0;
    p.traits(style.displayProjBordersLabel());
    const double at = std::min(zone.end, p.viewEnd);
    stationText.set(L" " + t.station(p.ends[zone.lastElement]));
    if (!stationText.measurable()) return taken;
    const auto place = [&] {
        stationText.at(p.X(at) - 1.1 * stationText.h(), t.bracketY);
        stationText.draw(p.draw);
        taken = 1.1 * stationText.h();
    };
    if (stationText.w() < 3.0 * bandHeight / 8.0 && stationText.h() < zoneLength * scale / 1.1) {
        place();
    } else {
        const double reduced =
            std::min(t.stationTextHeight * (3.0 * bandHeight / 8.0) / stationText.w() / 1.1,
                     (at - V) * scale / 1.1);
        if (reduced >= t.minTextHeight) {
            stationText.height(reduced);
            place();
        }
    }
    stationText.reset();
    return taken;
}

// The last spiral's length on the bracket, ending at the zone's end less
// what its end station takes; shortened to "  L2" when even reduced it does
// not fit.
void bhpLastSpiralLength(const BhpStyle& style, const BhpPlan& p, BhpTexts& t,
                         const BhpSpiralZone& zone, double taken) {
    const double scale = p.horizontalScale, zoneLength = zone.length();
    BhpText& spiralText = t.spiralText;
    p.traits(style.displayProjSpiralLabel());
    const CString length = bhpFormat(t.spiralValue, zone.lastSpiral);
    spiralText.set(L"  L2- " + length);
    for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
        const auto place = [&] {
            spiralText.at(p.X(zone.end) - spiralText.w() - taken,
                          t.bracketY + 1.1 * spiralText.h());
            if (attempt == 0) spiralText.set(L" L2- " + length);
            spiralText.draw(p.draw);
        };
        if (zoneLength * scale / 2.0 - taken > spiralText.w()) {
            place();
            break;
        }
        const double reduced =
            (zoneLength / 2.0 * scale - taken) * t.spiralTextHeight / spiralText.w();
        if (reduced >= t.minTextHeight) {
            spiralText.height(reduced);
            place();
            break;
        }
        spiralText.set(L"  L2");
    }
    spiralText.reset();
}

// A tangent's length over its middle: reduced to fit, else turned upright
// in the band's height, else left out.
void bhpTangentLength(const BhpStyle& style, const BhpPlan& p, BhpTexts& t, int i, double st,
                      double V) {
    const double bandHeight = p.bandHeight, scale = p.horizontalScale;
    const double ownHeight = t.tangentTextHeight, minHeight = t.minTextHeight;
    BhpText& tangentText = t.tangentText;
    p.traits(style.displayProjTangentLabel());
    const double span = V - st;
    const double middle = (V + st) / 2.0;
    const CString length = bhpFormat(t.tangentValue, p.lengths[i]);
    tangentText.set(L"  " + length);
    if (tangentText.measurable()) {
        const auto place = [&] {
            tangentText.set(length);
            tangentText.at(p.X(middle) - tangentText.w() / 2.0, p.yMid + 1.3 * tangentText.h());
            tangentText.draw(p.draw);
        };
        if (span * scale > tangentText.w()) {
            place();
        } else if (const double h1 = scale * ownHeight * span / tangentText.w(); h1 >= minHeight) {
            tangentText.height(h1);
            place();
        } else {
            const double h2 = std::min(ownHeight, ownHeight * scale * span / tangentText.h() / 1.1);
            tangentText.height(h2);
            tangentText.set(L" " + length);
            const double h3 =
                tangentText.w() > 0.0
                    ? std::min(h2, (bandHeight - 0.3 * ownHeight) * ownHeight / tangentText.w())
                    : 0.0;
            if (h3 >= minHeight) {
                tangentText.text.setDirection(ZcGeVector3d::kYAxis);
                tangentText.height(h3);
                tangentText.set(length);
                tangentText.at(p.X(middle) - tangentText.h() / 2.0, p.yMid + 0.3 * tangentText.h());
                tangentText.draw(p.draw);
                tangentText.text.setDirection(ZcGeVector3d::kXAxis);
            }
        }
    }
    tangentText.reset();
}

// A tangent's texts: the spiral zones' border stations and lengths from it
// to the next tangent, its own length, and its end station before another
// tangent.
void bhpTangentTexts(const BhpStyle& style, const BhpShown& shown, const BhpPlan& p, BhpTexts& t,
                     int i, double st, double V) {
    if (shown.spiralLabel || shown.borders) {
        const BhpSpiralZone zone = bhpSpiralZone(p, i, V);
        bhpZoneBracket(style, p, t, zone);
        if (zone.firstSpiral > 0.0 && shown.borders) bhpZoneStartStation(style, p, t, i, zone);
        if (zone.firstSpiral > 0.0 && p.viewEnd >= V + zone.firstSpiral && shown.spiralLabel)
            bhpFirstSpiralLength(style, p, t, zone);
        double taken = 0.0;
        if (zone.lastSpiral > 0.0 && p.viewEnd >= zone.end - zone.lastSpiral && shown.borders &&
            zone.lastElement >= 0)
            taken = bhpZoneEndStation(style, p, t, zone);
        if (zone.lastSpiral > 0.0 && zone.end <= p.viewEnd && shown.spiralLabel)
            bhpLastSpiralLength(style, p, t, zone, taken);
    }
    if (shown.tangentLabel) bhpTangentLength(style, p, t, i, st, V);
    if (shown.borders && p.kind(i + 1) == TqSt::kPlanEntityTangent) {
        p.traits(style.displayProjBordersLabel());
        t.border(p, V, L" " + t.station(p.ends[i]), 0.3125 * p.bandHeight,
                 (V - st) * p.horizontalScale - 0.1 * t.stationTextHeight, 1.2 * p.graphDirection);
    }
}

// A curve's data over its bump, shrunk, broken into lines or left out to
// fit, and its border stations.
void bhpCurveTexts(const BhpStyle& style, const BhpShown& shown, const BhpPlan& p, BhpTexts& t,
                   int i, double st, double V) {
    const auto* curve = static_cast<const TqRsPlanEntityCurve*>(p.plan.at(i));
    const double R = curve->radius();
    const double bandHeight = p.bandHeight, scale = p.horizontalScale, yMid = p.yMid;
    BhpText& curveText = t.curveText;
    if (shown.curveLabel) {
        p.traits(style.displayProjCurveLabel());
        const CString K = L"У- " + bhpFormat(t.angleValue, curve->angle());
        const CString J = L"Р- " + bhpFormat(t.curveValue, std::fabs(R));
        const CString W = L"К- " + bhpFormat(t.curveValue, std::fabs(p.lengths[i]));
        const CString T = L"Т- " + bhpFormat(t.curveValue, std::fabs(curve->tangent()));
        const double bumpStart = st - p.shareBefore(i);
        const double bumpEnd = V + p.shareAfter(i);
        const double middle = (bumpEnd + bumpStart) / 2.0;
        const double room = (bumpEnd - bumpStart) * scale;
        curveText.set(L"  " + K + L" " + J + L" " + W + L" " + T);
        if (curveText.measurable()) {
            const auto place = [&] {
                curveText.at(p.X(middle) - curveText.w() / 2.0, yMid + 0.5 * curveText.h());
                curveText.set(L" " + K + L" " + J + L" " + W + L" " + T);
                curveText.draw(p.draw);
            };
            if (curveText.w() < room) {
                place();
            } else if (const double h1 = t.curveTextHeight * room / curveText.w();
                       h1 >= t.minTextHeight) {
                curveText.height(h1);
                place();
            } else {
                curveText.set(L"  " + K + L"\n  " + J + L"\n  " + W + L"\n " + T);
                const double h2 =
                    curveText.measurable()
                        ? std::min(t.curveTextHeight * room / curveText.w(),
                                   t.curveTextHeight * bandHeight * 0.5 / curveText.h())
                        : 0.0;
                if (h2 >= t.minTextHeight) {
                    curveText.height(h2);
                    curveText.set(K + L"\n" + J + L"\n" + W + L"\n" + T);
                    curveText.at(p.X(middle) - curveText.w() / 2.0,
                                 R > 0.0 ? yMid + bandHeight / 8.0
                                         : yMid - bandHeight / 8.0 + curveText.h());
                    curveText.draw(p.draw);
                }
            }
        }
        curveText.reset();
    }
    if (shown.borders) {
        p.traits(style.displayProjBordersLabel());
        const double start = st - p.shareBefore(i);
        t.border(p, start, t.station(start), bandHeight / 4.0, 1e300, 1.2);
        const bool spiralThenCurve =
            p.kind(i + 1) == TqSt::kPlanEntitySpiral && p.kind(i + 2) == TqSt::kPlanEntityCurve;
        if ((i == p.count - 1 || p.kind(i + 1) != TqSt::kPlanEntityCurve) && !spiralThenCurve)
            t.border(p, V, L" " + t.station(V), 0.3125 * bandHeight,
                     (V - start) * scale - 0.1 * t.stationTextHeight, 1.2);
    }
}

// The length of a spiral between two curves, under its middle.
void bhpSpiralText(const BhpStyle& style, const BhpPlan& p, BhpTexts& t, int i) {
    p.traits(style.displayProjSpiralLabel());
    BhpText& spiralText = t.spiralText;
    const double a = std::min(p.lengths[i - 1], p.lengths[i + 1]);
    const double L = p.lengths[i];
    const double Y = (L + a / 2.0) * p.horizontalScale;
    const double mid = p.X((p.ends[i - 1] + p.ends[i]) / 2.0);
    const CString length = bhpFormat(t.spiralValue, L);
    spiralText.set(L"  L- " + length);
    for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
        if (spiralText.w() <= Y) {
            if (attempt == 0) spiralText.set(L"L- " + length);
            spiralText.at(mid, t.bracketY + 1.1 * spiralText.h());
            spiralText.draw(p.draw);
            break;
        }
        const double h1 = t.spiralTextHeight * Y / spiralText.w();
        if (h1 >= t.minTextHeight) {
            spiralText.height(h1);
            if (attempt == 0) spiralText.set(L"L- " + length);
            spiralText.at(mid - p.graphDirection * spiralText.w() / 2.0,
                          t.bracketY + 1.1 * spiralText.h());
            spiralText.draw(p.draw);
            break;
        }
        spiralText.set(L" L " + length);
    }
    spiralText.reset();
}

}  // namespace

int TqDbProfileViewBandStyleHG::drawBandProj(ZcGiWorldDraw* draw, double bottom,
                                             TqDbProfileView* view, const TqRsAlignmentPlan& plan,
                                             double from, double to) {
    assertReadEnabled();
    if (plan.count() == 0 || !draw || !view) return 0;
    const Settings& s = m_settings;
    const BhpPlan p(draw, view, plan, bottom, height(), from, to);
    const BhpShown shown{shows(27, view), shows(28, view), shows(29, view),
                         shows(30, view), shows(31, view), shows(32, view)};
    bhpLinesAndBumps(*this, shown, p);

    // Pass 2: texts, the spirals' no higher than an eighth of the band.
    double spiralHeight = s.projSpiralTextHeight;
    if (spiralHeight * 1.1 > p.bandHeight * 0.125) spiralHeight = p.bandHeight * 0.125 / 1.1;
    BhpTexts texts(*this, s, p, spiralHeight);
    p.visit([&](int i, double st, double V) {
        const int type = p.kinds[i];
        if (type == TqSt::kPlanEntityTangent)
            bhpTangentTexts(*this, shown, p, texts, i, st, V);
        else if (type == TqSt::kPlanEntityCurve)
            bhpCurveTexts(*this, shown, p, texts, i, st, V);
        else if (type == TqSt::kPlanEntitySpiral && shown.spiralLabel && i > 0 && i + 1 < p.count &&
                 p.kind(i - 1) != TqSt::kPlanEntityTangent &&
                 p.kind(i + 1) != TqSt::kPlanEntityTangent)
            bhpSpiralText(*this, p, texts, i);
    });
    return 1;
}
