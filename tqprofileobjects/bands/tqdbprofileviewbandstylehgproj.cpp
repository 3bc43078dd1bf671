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

}  // namespace

int TqDbProfileViewBandStyleHG::drawBandProj(ZcGiWorldDraw* draw, double bottom,
                                             TqDbProfileView* view, const TqRsAlignmentPlan& plan,
                                             double from, double to) {
    assertReadEnabled();
    const int n = plan.count();
    if (n == 0 || !draw || !view) return 0;
    const Settings& s = m_settings;
    std::vector<double> ends(n);
    std::vector<int> kinds(n);
    std::vector<double> lengths(n);
    double running = plan.startStation();
    for (int i = 0; i < n; ++i) {
        TqRsPlanEntity* e = plan.at(i);
        kinds[i] = e ? e->type() : TqSt::kPlanEntityNone;
        lengths[i] = e ? e->length() : 0.0;
        running += lengths[i];
        ends[i] = running;
    }
    const double H = height();
    const double yMid = bottom + H / 2.0;
    const double k = view->scaleHorizontal();
    const double O = view->isGraphReversed() ? -1.0 : 1.0;
    const double viewEnd = view->endStation();
    const double minH = s.projMinTextHeight;
    const auto X = [view](double station) { return view->transToAcad(station, 0.0, false).x; };
    const auto kind = [&](int i) { return i >= 0 && i < n ? kinds[i] : TqSt::kPlanEntityNone; };
    const auto traits = [&](TqRsDisplayStyle* c) {
        if (c) c->setSubEntityTraits(&draw->subEntityTraits(), view);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        const ZcGePoint3d points[2] = {ZcGePoint3d(x1, y1, 0.0), ZcGePoint3d(x2, y2, 0.0)};
        draw->geometry().polyline(2, points);
    };
    // The spiral shares a curve takes: the following and the preceding
    // spiral, wholly when a spiral lies beyond it, else half.
    const auto shareAfter = [&](int i) {
        if (kind(i + 1) != TqSt::kPlanEntitySpiral || i + 2 >= n ||
            kind(i + 2) == TqSt::kPlanEntityTangent)
            return 0.0;
        return kind(i + 2) == TqSt::kPlanEntitySpiral ? lengths[i + 1] : lengths[i + 1] / 2.0;
    };
    const auto shareBefore = [&](int i) {
        if (i < 2 || kind(i - 1) != TqSt::kPlanEntitySpiral ||
            kind(i - 2) == TqSt::kPlanEntityTangent)
            return 0.0;
        return kind(i - 2) == TqSt::kPlanEntitySpiral ? lengths[i - 1] : lengths[i - 1] / 2.0;
    };
    // Visits the elements drawn, with the running station and the end.
    const auto visit = [&](auto&& body) {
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
    };

    // ---- Pass 1: lines and bumps.
    visit([&](int i, double st, double V) {
        const int type = kinds[i];
        if (type == TqSt::kPlanEntityTangent ||
            (type == TqSt::kPlanEntitySpiral &&
             (i == 0 || i == n - 1 || kind(i - 1) == TqSt::kPlanEntityTangent ||
              kind(i + 1) == TqSt::kPlanEntityTangent))) {
            if (shows(27, view)) {
                traits(displayProjTangent());
                line(X(st), yMid, X(V), yMid);
            }
            return;
        }
        if (type != TqSt::kPlanEntityCurve || !shows(28, view)) return;
        const auto* curve = static_cast<const TqRsPlanEntityCurve*>(plan.at(i));
        const double R = curve->radius();
        const double u = R >= 0.0 ? 1.0 : -1.0;
        const double a = st - shareBefore(i);
        const double b = V + shareAfter(i);
        const double width = (b - a) * k;
        // A bump of no width or a band of no height has no shape.
        if (!(width > 0.0) || !(H > 0.0)) return;
        traits(displayProjCurve());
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
            draw->geometry().circularArc(ZcGePoint3d(X(a) + O * r, yMid, 0.0), r,
                                         ZcGeVector3d::kZAxis, firstStart, kBhpPi / 2.0);
            line(X(a) + O * r, yMid + u * r, X(b) - O * r, yMid + u * r);
            draw->geometry().circularArc(ZcGePoint3d(X(b) - O * r, yMid, 0.0), r,
                                         ZcGeVector3d::kZAxis, secondStart, kBhpPi / 2.0);
        } else {
            ZcDbEllipse bump(ZcGePoint3d(X((a + b) / 2.0), yMid, 0.0), ZcGeVector3d::kZAxis,
                             ZcGeVector3d(0.0, u * H / 4.0, 0.0), width / (H / 2.0), -kBhpPi / 2.0,
                             kBhpPi / 2.0);
            draw->geometry().draw(&bump);
        }
    });

    // ---- Pass 2: texts.
    const auto tangentValue = bhpValue(TqSt::kValueDistance, s.projTangentFormat);
    const auto spiralValue = bhpValue(TqSt::kValueDistance, s.projSpiralFormat);
    const auto curveValue = bhpValue(TqSt::kValueDistance, s.projCurveLenFormat);
    const auto angleValue = bhpValue(TqSt::kValueAngle, s.projCurveAngFormat);
    double sh = s.projSpiralTextHeight;
    if (sh * 1.1 > H * 0.125) sh = H * 0.125 / 1.1;
    BhpText tangentText(view, textStyle(), s.projTangentTextHeight, false);
    BhpText stationText(view, textStyle(), s.projStationTextHeight, true);
    BhpText spiralText(view, textStyle(), sh, false);
    BhpText curveText(view, textStyle(), s.projCurveTextHeight, false);
    const double pSTH = s.projStationTextHeight;
    const double pTTH = s.projTangentTextHeight;
    const double pCTH = s.projCurveTextHeight;
    const double y3 = yMid - 3.0 * H / 8.0;
    const auto station = [&](double value) { return bhpFormat(tangentValue, value); };
    // A border station standing left of (or, reversed, right of) its line
    // at the top, shrunk into `wide` by `room` when it does not fit.
    const auto border = [&](double at, const CString& contents, double wideLimit, double room,
                            double offsetFactor) {
        stationText.set(contents);
        if (!stationText.measurable()) return;
        const auto place = [&] {
            stationText.at(X(at) - offsetFactor * stationText.h(),
                           yMid + 7.0 * H / 16.0 - stationText.w());
            stationText.draw(draw);
            line(X(at), yMid, X(at), yMid + 7.0 * H / 16.0);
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
    };

    visit([&](int i, double st, double V) {
        const int type = kinds[i];
        if (type == TqSt::kPlanEntityTangent) {
            const bool spirals = shows(31, view);
            const bool borders = shows(32, view);
            if (spirals || borders) {
                double l = 0.0, h = V, l2 = 0.0;
                int q = -1;
                if (kind(i + 1) == TqSt::kPlanEntitySpiral) {
                    l = lengths[i + 1];
                    for (int j = i + 2; j < n; ++j) {
                        if (kinds[j] != TqSt::kPlanEntityTangent) continue;
                        h = ends[j - 1];
                        q = j - 1;
                        l2 = kinds[j - 1] == TqSt::kPlanEntitySpiral ? lengths[j - 1] : 0.0;
                        break;
                    }
                }
                double diff = h - V;
                if (V > 0.0 && V < h) {
                    traits(displayProjBordersLabel());
                    line(X(V), yMid, X(V), y3);
                    if (h > viewEnd) {
                        line(X(V), y3, X(viewEnd), y3);
                    } else {
                        line(X(V), y3, X(h), y3);
                        line(X(h), yMid, X(h), y3);
                    }
                    diff = h - V;
                }
                const double ownWidth = lengths[i] * k;
                if (l > 0.0 && borders) {
                    traits(displayProjBordersLabel());
                    stationText.set(L" " + station(ends[i]));
                    if (stationText.measurable()) {
                        const auto place = [&] {
                            stationText.at(X(V) - 1.1 * stationText.h(), y3);
                            stationText.draw(draw);
                        };
                        if (stationText.w() < 3.0 * H / 8.0 && stationText.h() < ownWidth / 1.1) {
                            place();
                        } else {
                            const double hh = std::min(pSTH * (3.0 * H / 8.0) / stationText.w(),
                                                       ownWidth * stationText.text.textHeight() /
                                                           stationText.h()) /
                                              1.1;
                            if (hh >= minH) {
                                stationText.height(hh);
                                place();
                            }
                        }
                        stationText.reset();
                    }
                }
                if (l > 0.0 && viewEnd >= V + l && spirals) {
                    traits(displayProjSpiralLabel());
                    spiralText.set(L" L1- " + bhpFormat(spiralValue, l));
                    for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
                        const auto place = [&] {
                            spiralText.at(X(V), y3 + 1.1 * spiralText.h());
                            spiralText.draw(draw);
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
                if (l2 > 0.0 && viewEnd >= h - l2 && borders && q >= 0) {
                    traits(displayProjBordersLabel());
                    const double e = std::min(h, viewEnd);
                    stationText.set(L" " + station(ends[q]));
                    if (stationText.measurable()) {
                        const auto place = [&] {
                            stationText.at(X(e) - 1.1 * stationText.h(), y3);
                            stationText.draw(draw);
                            g = 1.1 * stationText.h();
                        };
                        if (stationText.w() < 3.0 * H / 8.0 && stationText.h() < diff * k / 1.1) {
                            place();
                        } else {
                            const double hh = std::min(
                                pSTH * (3.0 * H / 8.0) / stationText.w() / 1.1, (e - V) * k / 1.1);
                            if (hh >= minH) {
                                stationText.height(hh);
                                place();
                            }
                        }
                        stationText.reset();
                    }
                }
                if (l2 > 0.0 && h <= viewEnd && spirals) {
                    traits(displayProjSpiralLabel());
                    const CString length = bhpFormat(spiralValue, l2);
                    spiralText.set(L"  L2- " + length);
                    for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
                        const auto place = [&] {
                            spiralText.at(X(h) - spiralText.w() - g, y3 + 1.1 * spiralText.h());
                            if (attempt == 0) spiralText.set(L" L2- " + length);
                            spiralText.draw(draw);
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
            if (shows(29, view)) {
                traits(displayProjTangentLabel());
                const double w0 = V - st;
                const double m = (V + st) / 2.0;
                const CString length = bhpFormat(tangentValue, lengths[i]);
                tangentText.set(L"  " + length);
                if (tangentText.measurable()) {
                    const auto place = [&] {
                        tangentText.set(length);
                        tangentText.at(X(m) - tangentText.w() / 2.0, yMid + 1.3 * tangentText.h());
                        tangentText.draw(draw);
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
                        const double h3 =
                            tangentText.w() > 0.0
                                ? std::min(h2, (H - 0.3 * pTTH) * pTTH / tangentText.w())
                                : 0.0;
                        if (h3 >= minH) {
                            tangentText.text.setDirection(ZcGeVector3d::kYAxis);
                            tangentText.height(h3);
                            tangentText.set(length);
                            tangentText.at(X(m) - tangentText.h() / 2.0,
                                           yMid + 0.3 * tangentText.h());
                            tangentText.draw(draw);
                            tangentText.text.setDirection(ZcGeVector3d::kXAxis);
                        }
                    }
                }
                tangentText.reset();
            }
            if (shows(32, view) && kind(i + 1) == TqSt::kPlanEntityTangent) {
                traits(displayProjBordersLabel());
                border(V, L" " + station(ends[i]), 0.3125 * H, (V - st) * k - 0.1 * pSTH, 1.2 * O);
            }
            return;
        }
        if (type == TqSt::kPlanEntityCurve) {
            const auto* curve = static_cast<const TqRsPlanEntityCurve*>(plan.at(i));
            const double R = curve->radius();
            if (shows(30, view)) {
                traits(displayProjCurveLabel());
                const CString K = L"У- " + bhpFormat(angleValue, curve->angle());
                const CString J = L"Р- " + bhpFormat(curveValue, std::fabs(R));
                const CString W = L"К- " + bhpFormat(curveValue, std::fabs(lengths[i]));
                const CString T = L"Т- " + bhpFormat(curveValue, std::fabs(curve->tangent()));
                const double Z = st - shareBefore(i);
                const double t = V + shareAfter(i);
                const double m = (t + Z) / 2.0;
                const double room = (t - Z) * k;
                curveText.set(L"  " + K + L" " + J + L" " + W + L" " + T);
                if (curveText.measurable()) {
                    const auto place = [&] {
                        curveText.at(X(m) - curveText.w() / 2.0, yMid + 0.5 * curveText.h());
                        curveText.set(L" " + K + L" " + J + L" " + W + L" " + T);
                        curveText.draw(draw);
                    };
                    if (curveText.w() < room) {
                        place();
                    } else if (const double h1 = pCTH * room / curveText.w(); h1 >= minH) {
                        curveText.height(h1);
                        place();
                    } else {
                        curveText.set(L"  " + K + L"\n  " + J + L"\n  " + W + L"\n " + T);
                        const double h2 = curveText.measurable()
                                              ? std::min(pCTH * room / curveText.w(),
                                                         pCTH * H * 0.5 / curveText.h())
                                              : 0.0;
                        if (h2 >= minH) {
                            curveText.height(h2);
                            curveText.set(K + L"\n" + J + L"\n" + W + L"\n" + T);
                            curveText.at(X(m) - curveText.w() / 2.0,
                                         R > 0.0 ? yMid + H / 8.0 : yMid - H / 8.0 + curveText.h());
                            curveText.draw(draw);
                        }
                    }
                }
                curveText.reset();
            }
            if (shows(32, view)) {
                traits(displayProjBordersLabel());
                const double start = st - shareBefore(i);
                border(start, station(start), H / 4.0, 1e300, 1.2);
                const bool spiralThenCurve =
                    kind(i + 1) == TqSt::kPlanEntitySpiral && kind(i + 2) == TqSt::kPlanEntityCurve;
                if ((i == n - 1 || kind(i + 1) != TqSt::kPlanEntityCurve) && !spiralThenCurve)
                    border(V, L" " + station(V), 0.3125 * H, (V - start) * k - 0.1 * pSTH, 1.2);
            }
            return;
        }
        if (type == TqSt::kPlanEntitySpiral && shows(31, view) && i > 0 && i + 1 < n &&
            kind(i - 1) != TqSt::kPlanEntityTangent && kind(i + 1) != TqSt::kPlanEntityTangent) {
            traits(displayProjSpiralLabel());
            const double a = std::min(lengths[i - 1], lengths[i + 1]);
            const double L = lengths[i];
            const double Y = (L + a / 2.0) * k;
            const double mid = X((ends[i - 1] + ends[i]) / 2.0);
            const CString length = bhpFormat(spiralValue, L);
            spiralText.set(L"  L- " + length);
            for (int attempt = 0; attempt < 2 && spiralText.measurable(); ++attempt) {
                if (spiralText.w() <= Y) {
                    if (attempt == 0) spiralText.set(L"L- " + length);
                    spiralText.at(mid, y3 + 1.1 * spiralText.h());
                    spiralText.draw(draw);
                    break;
                }
                const double h1 = sh * Y / spiralText.w();
                if (h1 >= minH) {
                    spiralText.height(h1);
                    if (attempt == 0) spiralText.set(L"L- " + length);
                    spiralText.at(mid - O * spiralText.w() / 2.0, y3 + 1.1 * spiralText.h());
                    spiralText.draw(draw);
                    break;
                }
                spiralText.set(L" L " + length);
            }
            spiralText.reset();
        }
    });
    return 1;
}
