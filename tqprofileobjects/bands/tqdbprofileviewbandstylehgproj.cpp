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
    int n;
    std::vector<double> ends;
    std::vector<int> kinds;
    std::vector<double> lengths;
    double H, yMid, k, O, viewEnd;

    BhpPlan(ZcGiWorldDraw* d, TqDbProfileView* v, const TqRsAlignmentPlan& p, double bottom,
            double height, double stationFrom, double stationTo)
        : draw(d),
          view(v),
          plan(p),
          from(stationFrom),
          to(stationTo),
          n(p.count()),
          ends(n),
          kinds(n),
          lengths(n),
          H(height),
          yMid(bottom + height / 2.0),
          k(v->scaleHorizontal()),
          O(v->isGraphReversed() ? -1.0 : 1.0),
          viewEnd(v->endStation()) {
        double running = p.startStation();
        for (int i = 0; i < n; ++i) {
            TqRsPlanEntity* e = p.at(i);
            kinds[i] = e ? e->type() : TqSt::kPlanEntityNone;
            lengths[i] = e ? e->length() : 0.0;
            running += lengths[i];
            ends[i] = running;
        }
    }
    double X(double station) const { return view->transToAcad(station, 0.0, false).x; }
    int kind(int i) const { return i >= 0 && i < n ? kinds[i] : TqSt::kPlanEntityNone; }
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
        if (kind(i + 1) != TqSt::kPlanEntitySpiral || i + 2 >= n ||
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
        for (int i = 0; i < n; ++i) {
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
             (i == 0 || i == p.n - 1 || p.kind(i - 1) == TqSt::kPlanEntityTangent ||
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
        const double a = st - p.shareBefore(i);
        const double b = V + p.shareAfter(i);
        const double width = (b - a) * p.k;
        const double H = p.H, yMid = p.yMid, O = p.O;
        // A bump of no width or a band of no height has no shape.
        if (!(width > 0.0) || !(H > 0.0)) return;
        p.traits(style.displayProjCurve());
        if (width >= H / 2.0) {
            const double r = H / 4.0;
            const bool up = u > 0.0;
            const bool normal = O > 0.0;
            const ZcGeVector3d firstStart =
                normal ? (up ? ZcGeVector3d::kYAxis : -ZcGeVector3d::kXAxis)
                       : (up ? ZcGeVector3d::kXAxis : -ZcGeVector3d::kYAxis);
            const ZcGeVector3d secondStart =
                normal ? (up ? ZcGeVector3d::kXAxis : -ZcGeVector3d::kYAxis)
                       : (up ? ZcGeVector3d::kYAxis : -ZcGeVector3d::kXAxis);
            p.draw->geometry().circularArc(ZcGePoint3d(p.X(a) + O * r, yMid, 0.0), r,
                                           ZcGeVector3d::kZAxis, firstStart, kBhpPi / 2.0);
            p.line(p.X(a) + O * r, yMid + u * r, p.X(b) - O * r, yMid + u * r);
            p.draw->geometry().circularArc(ZcGePoint3d(p.X(b) - O * r, yMid, 0.0), r,
                                           ZcGeVector3d::kZAxis, secondStart, kBhpPi / 2.0);
        } else {
            ZcDbEllipse bump(ZcGePoint3d(p.X((a + b) / 2.0), yMid, 0.0), ZcGeVector3d::kZAxis,
                             ZcGeVector3d(0.0, u * H / 4.0, 0.0), width / (H / 2.0), -kBhpPi / 2.0,
                             kBhpPi / 2.0);
            p.draw->geometry().draw(&bump);
        }
    });
}

// The texts of pass 2: their values, the four texts and their heights.
struct BhpTexts {
    std::unique_ptr<TqStValue> tangentValue, spiralValue, curveValue, angleValue;
    double sh;
    BhpText tangentText, stationText, spiralText, curveText;
    double pSTH, pTTH, pCTH, minH, y3;

    BhpTexts(const BhpStyle& style, const BhpStyle::Settings& s, const BhpPlan& p, double spiral)
        : tangentValue(bhpValue(TqSt::kValueDistance, s.projTangentFormat)),
          spiralValue(bhpValue(TqSt::kValueDistance, s.projSpiralFormat)),
          curveValue(bhpValue(TqSt::kValueDistance, s.projCurveLenFormat)),
          angleValue(bhpValue(TqSt::kValueAngle, s.projCurveAngFormat)),
          sh(spiral),
          tangentText(p.view, style.textStyle(), s.projTangentTextHeight, false),
          stationText(p.view, style.textStyle(), s.projStationTextHeight, true),
          spiralText(p.view, style.textStyle(), spiral, false),
          curveText(p.view, style.textStyle(), s.projCurveTextHeight, false),
          pSTH(s.projStationTextHeight),
          pTTH(s.projTangentTextHeight),
          pCTH(s.projCurveTextHeight),
          minH(s.projMinTextHeight),
          y3(p.yMid - 3.0 * p.H / 8.0) {}

    CString station(double value) const { return bhpFormat(tangentValue, value); }

    // A border station standing left of (or, reversed, right of) its line
    // at the top, shrunk into `wide` by `room` when it does not fit.
    void border(const BhpPlan& p, double at, const CString& contents, double wideLimit, double room,
                double offsetFactor) {
        stationText.set(contents);
        if (!stationText.measurable()) return;
        const auto place = [&] {
            stationText.at(p.X(at) - offsetFactor * stationText.h(),
                           p.yMid + 7.0 * p.H / 16.0 - stationText.w());
            stationText.draw(p.draw);
            p.line(p.X(at), p.yMid, p.X(at), p.yMid + 7.0 * p.H / 16.0);
        };
        if (stationText.w() < wideLimit && stationText.h() < room) {
            place();
        } else {
            const double hh = std::min(wideLimit * pSTH / stationText.w(), room);
            if (hh >= minH) {
                stationText.height(hh);
                place();
            }
        }
        stationText.reset();
    }
};

// A tangent's texts: the spiral zones' border stations and lengths from it
// to the next tangent, its own length, and its end station before another
// tangent.
void bhpTangentTexts(const BhpStyle& style, const BhpShown& shown, const BhpPlan& p, BhpTexts& t,
                     int i, double st, double V) {
    const int n = p.n;
    const double H = p.H, k = p.k, y3 = t.y3, viewEnd = p.viewEnd;
    BhpText& stationText = t.stationText;
    BhpText& spiralText = t.spiralText;
    BhpText& tangentText = t.tangentText;
    const double sh = t.sh, minH = t.minH, pSTH = t.pSTH, pTTH = t.pTTH;
    const auto X = [&p](double station) { return p.X(station); };
    if (shown.spiralLabel || shown.borders) {
        double l = 0.0, h = V, l2 = 0.0;
        int q = -1;
        if (p.kind(i + 1) == TqSt::kPlanEntitySpiral) {
            l = p.lengths[i + 1];
            for (int j = i + 2; j < n; ++j) {
                if (p.kinds[j] != TqSt::kPlanEntityTangent) continue;
                h = p.ends[j - 1];
                q = j - 1;
                l2 = p.kinds[j - 1] == TqSt::kPlanEntitySpiral ? p.lengths[j - 1] : 0.0;
                break;
            }
        }
        double diff = h - V;
        if (V > 0.0 && V < h) {
            p.traits(style.displayProjBordersLabel());
            p.line(X(V), p.yMid, X(V), y3);
            if (h > viewEnd) {
                p.line(X(V), y3, X(viewEnd), y3);
            } else {
                p.line(X(V), y3, X(h), y3);
                p.line(X(h), p.yMid, X(h), y3);
            }
            diff = h - V;
        }
        const double ownWidth = p.lengths[i] * k;
        if (l > 0.0 && shown.borders) {
            p.traits(style.displayProjBordersLabel());
            stationText.set(L" " + t.station(p.ends[i]));
            if (stationText.measurable()) {
                const auto place = [&] {
                    stationText.at(X(V) - 1.1 * stationText.h(), y3);
                    stationText.draw(p.draw);
                };
                if (stationText.w() < 3.0 * H / 8.0 && stationText.h() < ownWidth / 1.1) {
                    place();
                } else {
                    const double hh =
                        std::min(pSTH * (3.0 * H / 8.0) / stationText.w(),
                                 ownWidth * stationText.text.textHeight() / stationText.h()) /
                        1.1;
                    if (hh >= minH) {
                        stationText.height(hh);
                        place();
                    }
                }
                stationText.reset();
            }
        }
        if (l > 0.0 && viewEnd >= V + l && shown.spiralLabel) {
            p.traits(style.displayProjSpiralLabel());
            spiralText.set(L" L1- " + bhpFormat(t.spiralValue, l));
            for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
                const auto place = [&] {
                    spiralText.at(X(V), y3 + 1.1 * spiralText.h());
                    spiralText.draw(p.draw);
                };
                if (diff * k / 2.0 > spiralText.w()) {
                    place();
                    break;
                }
                const double hh = sh * k * (diff / 2.0) / spiralText.w();
                if (hh >= minH) {
                    spiralText.height(hh);
                    place();
                    break;
                }
                spiralText.set(L" L1");
            }
            spiralText.reset();
        }
        double g = 0.0;
        if (l2 > 0.0 && viewEnd >= h - l2 && shown.borders && q >= 0) {
            p.traits(style.displayProjBordersLabel());
            const double e = std::min(h, viewEnd);
            stationText.set(L" " + t.station(p.ends[q]));
            if (stationText.measurable()) {
                const auto place = [&] {
                    stationText.at(X(e) - 1.1 * stationText.h(), y3);
                    stationText.draw(p.draw);
                    g = 1.1 * stationText.h();
                };
                if (stationText.w() < 3.0 * H / 8.0 && stationText.h() < diff * k / 1.1) {
                    place();
                } else {
                    const double hh =
                        std::min(pSTH * (3.0 * H / 8.0) / stationText.w() / 1.1, (e - V) * k / 1.1);
                    if (hh >= minH) {
                        stationText.height(hh);
                        place();
                    }
                }
                stationText.reset();
            }
        }
        if (l2 > 0.0 && h <= viewEnd && shown.spiralLabel) {
            p.traits(style.displayProjSpiralLabel());
            const CString length = bhpFormat(t.spiralValue, l2);
            spiralText.set(L"  L2- " + length);
            for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
                const auto place = [&] {
                    spiralText.at(X(h) - spiralText.w() - g, y3 + 1.1 * spiralText.h());
                    if (attempt == 0) spiralText.set(L" L2- " + length);
                    spiralText.draw(p.draw);
                };
                if (diff * k / 2.0 - g > spiralText.w()) {
                    place();
                    break;
                }
                const double hh = (diff / 2.0 * k - g) * sh / spiralText.w();
                if (hh >= minH) {
                    spiralText.height(hh);
                    place();
                    break;
                }
                spiralText.set(L"  L2");
            }
            spiralText.reset();
        }
    }
    if (shown.tangentLabel) {
        p.traits(style.displayProjTangentLabel());
        const double w0 = V - st;
        const double m = (V + st) / 2.0;
        const CString length = bhpFormat(t.tangentValue, p.lengths[i]);
        tangentText.set(L"  " + length);
        if (tangentText.measurable()) {
            const auto place = [&] {
                tangentText.set(length);
                tangentText.at(X(m) - tangentText.w() / 2.0, p.yMid + 1.3 * tangentText.h());
                tangentText.draw(p.draw);
            };
            if (w0 * k > tangentText.w()) {
                place();
            } else if (const double h1 = k * pTTH * w0 / tangentText.w(); h1 >= minH) {
                tangentText.height(h1);
                place();
            } else {
                const double h2 = std::min(pTTH, pTTH * k * w0 / tangentText.h() / 1.1);
                tangentText.height(h2);
                tangentText.set(L" " + length);
                const double h3 = tangentText.w() > 0.0
                                      ? std::min(h2, (H - 0.3 * pTTH) * pTTH / tangentText.w())
                                      : 0.0;
                if (h3 >= minH) {
                    tangentText.text.setDirection(ZcGeVector3d::kYAxis);
                    tangentText.height(h3);
                    tangentText.set(length);
                    tangentText.at(X(m) - tangentText.h() / 2.0, p.yMid + 0.3 * tangentText.h());
                    tangentText.draw(p.draw);
                    tangentText.text.setDirection(ZcGeVector3d::kXAxis);
                }
            }
        }
        tangentText.reset();
    }
    if (shown.borders && p.kind(i + 1) == TqSt::kPlanEntityTangent) {
        p.traits(style.displayProjBordersLabel());
        t.border(p, V, L" " + t.station(p.ends[i]), 0.3125 * H, (V - st) * k - 0.1 * pSTH,
                 1.2 * p.O);
    }
}

// A curve's data over its bump, shrunk, broken into lines or left out to
// fit, and its border stations.
void bhpCurveTexts(const BhpStyle& style, const BhpShown& shown, const BhpPlan& p, BhpTexts& t,
                   int i, double st, double V) {
    const auto* curve = static_cast<const TqRsPlanEntityCurve*>(p.plan.at(i));
    const double R = curve->radius();
    const double H = p.H, k = p.k, yMid = p.yMid;
    BhpText& curveText = t.curveText;
    if (shown.curveLabel) {
        p.traits(style.displayProjCurveLabel());
        const CString K = L"У- " + bhpFormat(t.angleValue, curve->angle());
        const CString J = L"Р- " + bhpFormat(t.curveValue, std::fabs(R));
        const CString W = L"К- " + bhpFormat(t.curveValue, std::fabs(p.lengths[i]));
        const CString T = L"Т- " + bhpFormat(t.curveValue, std::fabs(curve->tangent()));
        const double Z = st - p.shareBefore(i);
        const double u = V + p.shareAfter(i);
        const double m = (u + Z) / 2.0;
        const double room = (u - Z) * k;
        curveText.set(L"  " + K + L" " + J + L" " + W + L" " + T);
        if (curveText.measurable()) {
            const auto place = [&] {
                curveText.at(p.X(m) - curveText.w() / 2.0, yMid + 0.5 * curveText.h());
                curveText.set(L" " + K + L" " + J + L" " + W + L" " + T);
                curveText.draw(p.draw);
            };
            if (curveText.w() < room) {
                place();
            } else if (const double h1 = t.pCTH * room / curveText.w(); h1 >= t.minH) {
                curveText.height(h1);
                place();
            } else {
                curveText.set(L"  " + K + L"\n  " + J + L"\n  " + W + L"\n " + T);
                const double h2 =
                    curveText.measurable()
                        ? std::min(t.pCTH * room / curveText.w(), t.pCTH * H * 0.5 / curveText.h())
                        : 0.0;
                if (h2 >= t.minH) {
                    curveText.height(h2);
                    curveText.set(K + L"\n" + J + L"\n" + W + L"\n" + T);
                    curveText.at(p.X(m) - curveText.w() / 2.0,
                                 R > 0.0 ? yMid + H / 8.0 : yMid - H / 8.0 + curveText.h());
                    curveText.draw(p.draw);
                }
            }
        }
        curveText.reset();
    }
    if (shown.borders) {
        p.traits(style.displayProjBordersLabel());
        const double start = st - p.shareBefore(i);
        t.border(p, start, t.station(start), H / 4.0, 1e300, 1.2);
        const bool spiralThenCurve =
            p.kind(i + 1) == TqSt::kPlanEntitySpiral && p.kind(i + 2) == TqSt::kPlanEntityCurve;
        if ((i == p.n - 1 || p.kind(i + 1) != TqSt::kPlanEntityCurve) && !spiralThenCurve)
            t.border(p, V, L" " + t.station(V), 0.3125 * H, (V - start) * k - 0.1 * t.pSTH, 1.2);
    }
}

// The length of a spiral between two curves, under its middle.
void bhpSpiralText(const BhpStyle& style, const BhpPlan& p, BhpTexts& t, int i) {
    p.traits(style.displayProjSpiralLabel());
    BhpText& spiralText = t.spiralText;
    const double a = std::min(p.lengths[i - 1], p.lengths[i + 1]);
    const double L = p.lengths[i];
    const double Y = (L + a / 2.0) * p.k;
    const double mid = p.X((p.ends[i - 1] + p.ends[i]) / 2.0);
    const CString length = bhpFormat(t.spiralValue, L);
    spiralText.set(L"  L- " + length);
    for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
        if (spiralText.w() <= Y) {
            if (attempt == 0) spiralText.set(L"L- " + length);
            spiralText.at(mid, t.y3 + 1.1 * spiralText.h());
            spiralText.draw(p.draw);
            break;
        }
        const double h1 = t.sh * Y / spiralText.w();
        if (h1 >= t.minH) {
            spiralText.height(h1);
            if (attempt == 0) spiralText.set(L"L- " + length);
            spiralText.at(mid - p.O * spiralText.w() / 2.0, t.y3 + 1.1 * spiralText.h());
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
    double sh = s.projSpiralTextHeight;
    if (sh * 1.1 > p.H * 0.125) sh = p.H * 0.125 / 1.1;
    BhpTexts texts(*this, s, p, sh);
    p.visit([&](int i, double st, double V) {
        const int type = p.kinds[i];
        if (type == TqSt::kPlanEntityTangent)
            bhpTangentTexts(*this, shown, p, texts, i, st, V);
        else if (type == TqSt::kPlanEntityCurve)
            bhpCurveTexts(*this, shown, p, texts, i, st, V);
        else if (type == TqSt::kPlanEntitySpiral && shown.spiralLabel && i > 0 && i + 1 < p.n &&
                 p.kind(i - 1) != TqSt::kPlanEntityTangent &&
                 p.kind(i + 1) != TqSt::kPlanEntityTangent)
            bhpSpiralText(*this, p, texts, i);
    });
    return 1;
}
