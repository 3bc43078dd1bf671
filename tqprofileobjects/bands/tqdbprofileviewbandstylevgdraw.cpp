// How the vertical-geometry band draws: the full form (a cell per tangent
// with its rising, falling or level line, a crest or sag symbol per curve,
// each labelled through its layout) and the project-graphics form (host
// lines, curve marks and short texts of its own).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Draws the vertical-geometry band by walking the profile's PVIs in index order, with drawBand
// choosing one of two walks. The full walk keeps the current view, profile, PVI index and element
// kind in the static layout_data, which has to be set before each cell, since the drawing methods
// below it read their state from there. The project-graphics walk leaves that record alone and
// hands everything down as arguments. Both turn stations into drawing x through the view, and an
// element with either end outside the shown range is left out whole, not clipped.
constexpr double kBvdPi = 3.14159265358979323846;
// Cells drawn narrower than this are left out.
constexpr double kBvdNarrowestCell = 0.001;
// A curve symbol whose flat part is shorter than this takes the small form.
constexpr double kBvdShortestFlat = 3.0;
// Project-graphics texts stand this far off their line.
constexpr double kBvdTextGap = 0.2;

using VG = TqDbProfileViewBandStyleVG;

// The shared record loses its borrowed pointers when a drawing ends, so
// that a later callback never reaches a closed profile or view.
struct BvdContextGuard {
    // Runs on every way out of drawBandFull, the early return for two PVIs included. The other
    // fields keep their last values, which do no harm because the next full drawing sets them
    // again before use.
    ~BvdContextGuard() {
        VG::LayoutData& d = VG::layout_data;
        d.view = nullptr;
        d.style = nullptr;
        d.profile = nullptr;
        d.pviIndex = -1;
        d.graphSegmentValid = false;
    }
};

// Uses whatever traits are set on the draw object at that moment, so callers set the component's
// traits first.
void bvdLine(ZcGiWorldDraw* draw, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
    draw->geometry().polyline(2, points);
}

// A shape drawn as its segments, each a two-point line, in order.
void bvdPath(ZcGiWorldDraw* draw, std::initializer_list<ZcGePoint2d> points) {
    // The pointer reaches into the caller's list, which lives until the call ends. Four points
    // such as {G, A, B, F} give three lines, and a single point gives none.
    const ZcGePoint2d* previous = nullptr;
    for (const ZcGePoint2d& p : points) {
        if (previous) bvdLine(draw, *previous, p);
        previous = &p;
    }
}

// Both tests must pass: the station lies on the view, and it lies in the band's own range.
bool bvdShown(TqDbProfileView* view, double station, double from, double to) {
    return view->isStationValid(station) &&
           TqDbProfileViewBandStyle::inRange(station, from, to) != 0;
}

// The caller owns the value. An empty format is passed as null, and the callers test the result
// before they ask it for a string.
std::unique_ptr<TqStValue> bvdValue(int type, const CString& format) {
    return std::unique_ptr<TqStValue>(
        tqstDefaultValue(type, nullptr, format.IsEmpty() ? nullptr : format.GetString()));
}

ZcGePoint3d bvdMid(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return ZcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
}

}  // namespace

int TqDbProfileViewBandStyleVG::drawBand(ZcGiWorldDraw* draw, double bottom, TqDbProfileView* view,
                                         TqDbProfile* profile, double start, double end,
                                         TqRsStyleSelector* selector) {
    // A return of 0 means that nothing was tried, for want of an argument or because of the
    // profile's type. Otherwise the result is that of the chosen form.
    assertReadEnabled();
    if (!draw || !view || !profile) return 0;
    // A superimposed profile borrows its geometry; its band shows nothing.
    if (profile->profileType() == TqPf::kProfileSuperimposed) return 0;
    // The selector matters to the full form only; drawBandProj takes it without a name and draws
    // with this style's own settings.
    if (m_settings.useProjectGraphic)
        return drawBandProj(draw, bottom, view, profile, start, end, selector);
    return drawBandFull(draw, bottom, view, profile, start, end, selector);
}

// ---- The full form

double TqDbProfileViewBandStyleVG::roundedGrade(double grade) const {
    // The grade is rounded by way of its text, so that the line and the label follow the sign of
    // the rounded number and not of the raw one. With a precision of 2, a grade of 0.004 becomes 0
    // and its cell is drawn level. A precision of -1 leaves the grade as it is.
    const int precision = m_settings.gradePrecision;
    if (precision == -1) return grade;
    double rounded = grade;
    // When the text does not convert back, the unrounded grade is returned, so a partly written
    // result is not used.
    if (!tqstStringToDouble(tqstDoubleToString(grade, precision, 0, L'0'), rounded)) return grade;
    return rounded;
}

int TqDbProfileViewBandStyleVG::drawBandFull(ZcGiWorldDraw* draw, double bottom,
                                             TqDbProfileView* view, TqDbProfile* profile,
                                             double start, double end,
                                             TqRsStyleSelector* selector) {
    assertReadEnabled();
    // This form is drawn in 2D views only. The test comes before the shared record is touched.
    if (!draw || !view || !profile || !isView2D(draw)) return 0;
    // Stands ahead of the assignments, so that the borrowed pointers are cleared however the
    // method is left.
    const BvdContextGuard guard;
    // There is one record for the whole class. A second full drawing begun inside this one would
    // overwrite it and then clear it, so drawings must follow one another.
    LayoutData& d = layout_data;
    d.view = view;
    d.style = this;
    d.profile = profile;
    d.pviIndex = -1;
    d.elementKind = 0;
    d.bandTopY = bottom + height();
    d.bandBottomY = bottom;
    d.hideCurves = !m_settings.curveVisibility;
    d.graphSegmentValid = false;
    // Set before the call below, which receives its address, so that the flag has a value even if
    // the call leaves it alone.
    d.useNegateOffset = false;
    d.graphReversed = view->isGraphReversed(&d.useNegateOffset);

    const int count = profile->pviCount();
    // With two PVIs there is no inner one for the loop to stand on, so the single tangent is drawn
    // from the first PVI. With fewer than two, the loop does not run and the band stays empty.
    if (count == 2) {
        TqRsProfilePVI* pvi = profile->pviAt(0);
        if (!pvi) return 1;
        d.pviIndex = 0;
        d.elementKind = kElementTangentAfter;
        drawFullCell(draw, roundedGrade(pvi->gradeOut(0)), pvi->tangentAfter(d.hideCurves), view,
                     start, end, selector);
        return 1;
    }
    // Each inner PVI draws the tangent before it, and the last inner one the tangent after it as
    // well. With five PVIs the loop visits 1, 2 and 3 and draws four tangent cells.
    for (int i = 1; i <= count - 2; ++i) {
        TqRsProfilePVI* pvi = profile->pviAt(i);
        if (!pvi) continue;
        d.pviIndex = i;
        d.elementKind = kElementTangentBefore;
        drawFullCell(draw, roundedGrade(pvi->gradeIn(0)), pvi->tangentBefore(d.hideCurves), view,
                     start, end, selector);
        // The closing tangent has no inner PVI at its far end, so it is drawn here. This has to
        // come before the test for a curve, which may go on to the next PVI.
        if (i == count - 2) {
            d.pviIndex = i;
            d.elementKind = kElementTangentAfter;
            drawFullCell(draw, roundedGrade(pvi->gradeOut(0)), pvi->tangentAfter(d.hideCurves),
                         view, start, end, selector);
        }
        if (pvi->curveType() == TqRsProfilePVI::kCurveNone || !m_settings.curveVisibility) continue;
        double first = pvi->curveStartPoint().x;
        double second = pvi->curveEndPoint().x;
        // On a reversed graph stations run from right to left. The exchange makes x1 the left
        // edge, as drawFullBandCurve expects when it takes the centre as x1 plus half the width.
        if (d.graphReversed) std::swap(first, second);
        // Only x is used, so the elevation passed is a plain 0.
        const double x1 = view->transToAcad(first, 0.0, false).x;
        const double x2 = view->transToAcad(second, 0.0, false).x;
        // Written as a negation so that a width that is not a number is left out too.
        if (!(std::fabs(x2 - x1) > kBvdNarrowestCell)) continue;
        if (!bvdShown(view, first, start, end) || !bvdShown(view, second, start, end)) continue;
        d.pviIndex = i;
        // Any side other than crest counts as sag, here and in drawFullBandCurve.
        d.elementKind =
            pvi->curveSide() == TqRsProfilePVI::kSideCrest ? kElementCrest : kElementSag;
        // The two points are opposite corners of the cell, lower left and upper right. The grades
        // are rounded first, since the symbol and the label are chosen by their signs.
        drawFullBandCurve(draw, pvi->curveSide(), roundedGrade(pvi->gradeIn(0)),
                          roundedGrade(pvi->gradeOut(0)), ZcGePoint2d(x1, d.bandBottomY),
                          ZcGePoint2d(x2, d.bandTopY), view, selector);
    }
    return 1;
}

void TqDbProfileViewBandStyleVG::drawFullCell(ZcGiWorldDraw* draw, double grade,
                                              const ZcGeLineSeg2d& segment, TqDbProfileView* view,
                                              double start, double end,
                                              TqRsStyleSelector* selector) {
    // Relies on graphReversed, bandBottomY and bandTopY in the shared record, so it can be called
    // only after drawBandFull has filled them. A cell that is too narrow or out of range draws
    // neither ticks, line nor label.
    double first = segment.startPoint().x;
    double second = segment.endPoint().x;
    if (layout_data.graphReversed) std::swap(first, second);
    const double x1 = view->transToAcad(first, 0.0, false).x;
    const double x2 = view->transToAcad(second, 0.0, false).x;
    if (!(std::fabs(x2 - x1) > kBvdNarrowestCell)) return;
    if (!bvdShown(view, first, start, end) || !bvdShown(view, second, start, end)) return;
    drawFullBandTangent(draw, grade, ZcGePoint2d(x1, layout_data.bandBottomY),
                        ZcGePoint2d(x2, layout_data.bandTopY), view, selector);
}

void TqDbProfileViewBandStyleVG::drawLabel(ZcGiWorldDraw* draw, int component, int layout,
                                           double width, TqDbProfileView* view,
                                           TqRsStyleSelector* selector) {
    // Visibility is decided by this style's component, even when the selector goes on to choose
    // another style for the layout.
    if (!shows(component, view)) return;
    ZcDbObjectId chosen;
    // The selector chooses by the width of the cell in the drawing. When it is off or finds no
    // style for that width, the style's own layout at the end is used.
    if (selector && selector->useSelector() && selector->getStyleId(width, chosen)) {
        // The selector's style draws its layout of the same kind; one that
        // does not open leaves the element unlabelled.
        ZcDbObjectPointer<TqDbProfileViewBandStyleVG> other(chosen, ZcDb::kForRead);
        if (other.openStatus() != Zcad::eOk) return;
        // The selector may name this very style, whose own layouts are then used directly.
        if (other.object() == this) {
            m_layouts[layout].drawLayout(draw, view);
            return;
        }
        // The other style may have no layout at this index, and then the element gets no label.
        if (TqRsLabelLayout* l = other->layoutAt(layout)) l->drawLayout(draw, view);
        return;
    }
    m_layouts[layout].drawLayout(draw, view);
}

int TqDbProfileViewBandStyleVG::drawFullBandTangent(ZcGiWorldDraw* draw, double grade,
                                                    const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                    TqDbProfileView* view,
                                                    TqRsStyleSelector* selector) {
    LayoutData& d = layout_data;
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double width = std::fabs(x2 - x1);
    const double h = std::fabs(y2 - y1);
    const bool reversed = d.graphReversed;
    // The record may still hold the segment of the cell before, so it is marked invalid until this
    // cell's segment takes its place.
    d.graphSegmentValid = false;
    if (shows(3, view)) {
        displayGraphVerticalTick()->setSubEntityTraits(&draw->subEntityTraits(), view);
        bvdLine(draw, {x1, y1}, {x1, y2});
        bvdLine(draw, {x2, y2}, {x2, y1});
    }
    // Marked valid ahead of the choice below, each branch of which sets the segment. This happens
    // even when the line itself is hidden, since the label may be shown without it.
    d.graphSegmentValid = true;
    int graph = 0, label = 0, layout = 0;
    // The three numbers run in step: the line's component is 4, 5 or 6, its label's component is 5
    // higher, and the layout index is the label's component less 9. A new case has to keep to the
    // order of the components and layouts.
    if (grade > 0.0) {
        // The segment starts where the cell's stations start, which is x2 on a reversed graph. A
        // rising line therefore still goes from the lower edge to the upper one, but from right to
        // left.
        d.graphSegment = reversed ? ZcGeLineSeg2d(ZcGePoint2d(x2, y1), ZcGePoint2d(x1, y2))
                                  : ZcGeLineSeg2d(ZcGePoint2d(x1, y1), ZcGePoint2d(x2, y2));
        graph = 4, label = 9, layout = 0;
    } else if (grade < 0.0) {
        d.graphSegment = reversed ? ZcGeLineSeg2d(ZcGePoint2d(x2, y2), ZcGePoint2d(x1, y1))
                                  : ZcGeLineSeg2d(ZcGePoint2d(x1, y2), ZcGePoint2d(x2, y1));
        graph = 5, label = 10, layout = 1;
    } else {
        const double y = y1 + h * m_settings.graphTangentShift;
        d.graphSegment = ZcGeLineSeg2d(ZcGePoint2d(x1, y), ZcGePoint2d(x2, y));
        graph = 6, label = 11, layout = 2;
    }
    if (shows(graph, view)) {
        component(graph)->setSubEntityTraits(&draw->subEntityTraits(), view);
        bvdLine(draw, d.graphSegment.startPoint(), d.graphSegment.endPoint());
    }
    // Drawn last, once the segment in the shared record is that of this cell.
    drawLabel(draw, label, layout, width, view, selector);
    return 1;
}

int TqDbProfileViewBandStyleVG::drawFullBandCurve(ZcGiWorldDraw* draw, int curveSide,
                                                  double gradeIn, double gradeOut,
                                                  const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                  TqDbProfileView* view,
                                                  TqRsStyleSelector* selector) {
    LayoutData& d = layout_data;
    const Settings& s = m_settings;
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double width = std::fabs(x2 - x1);
    const double hBand = std::fabs(y2 - y1);
    const bool reversed = d.graphReversed;
    const bool crest = curveSide == TqRsProfilePVI::kSideCrest;
    // A curve cell offers its label no segment, and the one of the last tangent must not be taken
    // for it.
    d.graphSegmentValid = false;
    if (shows(3, view)) {
        displayGraphVerticalTick()->setSubEntityTraits(&draw->subEntityTraits(), view);
        bvdLine(draw, {x1, y1}, {x1, y2});
        bvdLine(draw, {x2, y2}, {x2, y1});
    }

    const int graph = crest ? 7 : 8;
    if (shows(graph, view)) {
        component(graph)->setSubEntityTraits(&draw->subEntityTraits(), view);
        // The legs of the symbol end at yB and its flat part lies at yM. A sag takes its own pair
        // of shifts, so the same points serve both sides. The third level, yF, borrows a shift of
        // the opposite side and is used only by the split symbols.
        const double yB =
            y1 + hBand * (crest ? s.graphCurveCrestShiftBottom : s.graphCurveSagShiftTop);
        const double yM =
            y1 + hBand * (crest ? s.graphCurveCrestShiftMiddle : s.graphCurveSagShiftMiddle);
        const double yF =
            y1 + hBand * (crest ? s.graphCurveSagShiftTop : s.graphCurveCrestShiftBottom);
        const double h = yM - yB;
        const double angle = s.graphCurveAngle;
        // The run of a leg that climbs h at the side angle, which is in radians. A height of 4 at
        // a quarter of pi gives a run of 4.
        double dx = std::fabs(h) / std::tan(angle);
        // A side angle of 0 or of a right angle or more, or a band of no
        // height, has no finite symbol: such curves take the small form.
        const bool degenerate =
            !(angle > 0.0 && angle < kBvdPi / 2.0) || hBand == 0.0 || !std::isfinite(dx);
        // Keeps the points below finite. They are not drawn in this case, because a degenerate
        // symbol is also a small one.
        if (degenerate) dx = 0.0;
        // xS is the edge where the curve's stations start and xE the one where they end. The
        // inward sign points from xS towards xE, so the paths below need no separate case for a
        // reversed graph.
        const double xS = reversed ? x2 : x1;
        const double xE = reversed ? x1 : x2;
        const double inward = reversed ? -1.0 : 1.0;
        // A and B are the ends of the flat part, set in by the run of a leg. K and D lie at the
        // same level on the cell's edges, E and F at the foot, and G and G2 at the far level.
        const ZcGePoint2d A(xS + inward * dx, yM), B(xE - inward * dx, yM), K(xS, yM), D(xE, yM),
            E(xS, yB), F(xE, yB), G(xS, yF), G2(xE, yF);
        const double xC = x1 + width / 2.0;
        // In the automatic mode the flat part is measured. A cell 20 wide with runs of 4 leaves 12
        // and takes the full form, while one 10 wide leaves 2, less than 3, and takes the small
        // form. Otherwise the cell's whole width is compared with the setting.
        const bool small =
            degenerate || (s.graphAutoSmallSegmentLength ? (x2 - dx) - (x1 + dx) < kBvdShortestFlat
                                                         : width < s.graphSmallSegmentLength);
        // Splitting applies to full symbols whose two grades have the same sign; the rows below
        // test the signs again before they use it.
        const bool split = !small && s.graphCurveSplitSameSign;
        // Every small symbol is a piece of an ellipse centred at the level of yB. The radii are
        // made positive here, since h may be negative.
        const auto arc = [&](double cx, double rx, double from, double to) {
            tqutDrawEllipticalArc(draw, ZcGePoint3d(cx, yB, 0.0), std::fabs(rx), std::fabs(h), from,
                                  to);
        };
        const double pi = kBvdPi;
        // The rows of the symbol table, tried from the top; the sag rows are
        // the crest's with the signs exchanged.
        const double in = crest ? gradeIn : -gradeIn;
        const double out = crest ? gradeOut : -gradeOut;
        // The symbol is highest at its start for a crest and lowest there for a sag. This row is
        // tried first, so two grades of 0 end here and not in the row below.
        if (in == 0.0 || (in < 0.0 && out < 0.0)) {
            if (small)
                crest ? (reversed ? arc(xS, width, pi / 2, pi) : arc(xS, width, 0.0, pi / 2))
                      : (reversed ? arc(xS, width, pi, 3 * pi / 2)
                                  : arc(xS, width, 3 * pi / 2, 2 * pi));
            else if (split && in < 0.0 && out < 0.0)
                bvdPath(draw, {G, A, B, F});
            else
                bvdPath(draw, {K, B, F});
        } else if (out == 0.0 || (in > 0.0 && out > 0.0)) {
            // The mirror image of the row above: the quarter ellipse is centred on the end edge,
            // because the turning point lies there.
            if (small)
                crest ? (reversed ? arc(xE, width, 0.0, pi / 2) : arc(xE, width, pi / 2, pi))
                      : (reversed ? arc(xE, width, 3 * pi / 2, 2 * pi)
                                  : arc(xE, width, pi, 3 * pi / 2));
            else if (split && in > 0.0 && out > 0.0)
                bvdPath(draw, {E, A, B, G2});
            else
                bvdPath(draw, {E, A, D});
        } else if (in > 0.0 && out < 0.0) {
            // The turning point lies inside the curve, so the small form is a half ellipse over
            // the whole cell. The upper half is used for a crest and the lower for a sag, and a
            // reversed graph looks the same.
            if (small)
                crest ? arc(xC, width / 2.0, 0.0, pi) : arc(xC, width / 2.0, pi, 2 * pi);
            else
                bvdPath(draw, {E, A, B, F});
        }
    }

    // The label, by the rounded grades' signs.
    int label = -1, layout = -1;
    // In this mode one label serves each side whatever the grades are. In the other modes the
    // signs choose among five for each side. As with the tangents, the layout index is the label's
    // component less 9.
    if (drawLabelMode() == TqPf::kBandDrawLabelMode0) {
        label = crest ? 12 : 13;
        layout = crest ? 3 : 4;
    } else if (crest) {
        // The tests for 0 come first, so a level entry wins over a level exit. A crest of 2 and -3
        // takes component 14 and layout 5. A falling entry with a rising exit is no crest and
        // keeps -1.
        if (gradeIn == 0.0)
            label = 17, layout = 8;
        else if (gradeOut == 0.0)
            label = 18, layout = 9;
        else if (gradeIn < 0.0 && gradeOut < 0.0)
            label = 16, layout = 7;
        else if (gradeIn > 0.0 && gradeOut < 0.0)
            label = 14, layout = 5;
        else if (gradeIn > 0.0 && gradeOut > 0.0)
            label = 15, layout = 6;
    } else {
        // The raw signs are used here, not the exchanged ones of the symbol table. A sag of -3 and
        // 2 takes component 19 and layout 10.
        if (gradeIn == 0.0)
            label = 22, layout = 13;
        else if (gradeOut == 0.0)
            label = 23, layout = 14;
        else if (gradeIn < 0.0 && gradeOut < 0.0)
            label = 20, layout = 11;
        else if (gradeIn < 0.0 && gradeOut > 0.0)
            label = 19, layout = 10;
        else if (gradeIn > 0.0 && gradeOut > 0.0)
            label = 21, layout = 12;
    }
    // A pair of signs that matches no case has left the number at -1, and such a curve stays
    // without a label.
    if (label >= 0) drawLabel(draw, label, layout, width, view, selector);
    return 1;
}

// ---- The project-graphics form

int TqDbProfileViewBandStyleVG::drawBandProj(ZcGiWorldDraw* draw, double bottom,
                                             TqDbProfileView* view, TqDbProfile* profile,
                                             double start, double end, TqRsStyleSelector*) {
    assertReadEnabled();
    if (!draw || !view || !profile) return 0;
    const int count = profile->pviCount();
    // Each step draws the curve at PVI i, if it has one, and then the line from i to i + 1, so the
    // last PVI is reached only as the end of a line. Four PVIs give three lines.
    for (int i = 0; i <= count - 2; ++i) {
        TqRsProfilePVI* pvi = profile->pviAt(i);
        if (!pvi) continue;
        switch (pvi->curveType()) {
            case TqRsProfilePVI::kCurveNone:
                break;
            case TqRsProfilePVI::kCurveParabolic:
                // The flag tells how the radius is found: from the grades of a parabola, or else
                // from the curve itself.
                drawBandProjCurve(i, draw, bottom, view, profile, start, end, true);
                break;
            case TqRsProfilePVI::kCurveCircular:
            case TqRsProfilePVI::kCurveAsymmetric:
                drawBandProjCurve(i, draw, bottom, view, profile, start, end, false);
                break;
            default:
                // This goes on with the loop and not past the switch, so a PVI of an unknown curve
                // type loses its line as well.
                continue;
        }
        drawBandProjLine(i, draw, bottom, view, profile, start, end);
    }
    return 1;
}

namespace {

// A host line of the view's drawing, drawn by itself in colour 1.
void bvdHostLine(ZcGiWorldDraw* draw, TqDbProfileView* view, const ZcGePoint3d& a,
                 const ZcGePoint3d& b) {
    // A temporary entity that is drawn and then dropped; it is not added to the database. The
    // colour set here stays in the traits, so whatever is drawn next has to set its own.
    ZcDbLine line(a, b);
    line.setDatabaseDefaults(view->database());
    draw->subEntityTraits().setColor(1);
    draw->geometry().draw(&line);
}

}  // namespace

void TqDbProfileViewBandStyleVG::drawProjText(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                              const ProjText& text, const ZcGePoint3d& location,
                                              ZcDbMText::AttachmentPoint attachment, bool upright) {
    // An empty text is how the callers pass on a value that could not be formatted or does not
    // exist, such as the radius of a straight curve.
    if (text.text.IsEmpty() || !shows(text.component, view)) return;
    ZcDbMText mtext;
    mtext.setDatabaseDefaults(view->database());
    mtext.setTextStyle(textStyle());
    mtext.setTextHeight(text.height);
    mtext.setLocation(location);
    mtext.setAttachment(attachment);
    // Turns the text to read upwards along the vertical edge.
    if (upright) mtext.setDirection(ZcGeVector3d::kYAxis);
    mtext.setContents(text.text.GetString());
    // Replaces the colour that the host lines have left in the traits.
    component(text.component)->setSubEntityTraits(&draw->subEntityTraits(), view);
    tqstDrawMText(draw, &mtext);
}

int TqDbProfileViewBandStyleVG::drawBandProjLine(int index, ZcGiWorldDraw* draw, double bottom,
                                                 TqDbProfileView* view, TqDbProfile* profile,
                                                 double start, double end) {
    TqRsProfilePVI* pvi = profile->pviAt(index);
    TqRsProfilePVI* next = profile->pviAt(index + 1);
    if (!pvi || !next) return 0;
    // The line covers only what the curves leave of the tangent. With a curve from 80 to 120 at
    // this PVI and none at the next, which stands at 200, the cell runs from 120 to 200.
    const ZcGePoint2d from = pviHasCurveType(pvi) ? pvi->curveEndPoint() : pvi->position();
    const ZcGePoint2d to = pviHasCurveType(next) ? next->curveStartPoint() : next->position();
    if (!bvdShown(view, from.x, start, end) || !bvdShown(view, to.x, start, end)) return 0;
    // Curves that meet leave no tangent between them, and so there is no cell to draw.
    if (tqutDblCmp(from.x, to.x) == 0) return 0;
    const Settings& s = m_settings;
    const double top = bottom + height();
    const bool reversed = view->isGraphReversed();
    // The ends are not exchanged on a reversed graph: x0 stays the start of the cell and may lie
    // to the right of x1.
    const double x0 = view->transToAcad(from.x, from.y, false).x;
    const double x1 = view->transToAcad(to.x, to.y, false).x;
    const ZcGePoint3d S0(x0, bottom, 0.0), T0(x0, top, 0.0), S1(x1, bottom, 0.0), T1(x1, top, 0.0);
    // Each element draws the edge at its start only, and the next one closes it. The last edge of
    // the band is added below for the last PVI.
    bvdHostLine(draw, view, S0, T0);
    const double grade = roundedGrade(next->gradeIn(0));
    const int sign = tqutDblCmp(grade, 0.0);
    // A level grade runs at half height. A falling one goes from the top of the start edge to the
    // bottom of the end edge, and a rising one the other way. The points follow the stations, so a
    // reversed graph needs no case of its own.
    ZcGePoint3d lineFrom = bvdMid(S0, T0), lineTo = bvdMid(S1, T1);
    if (sign < 0)
        lineFrom = T0, lineTo = S1;
    else if (sign > 0)
        lineFrom = S0, lineTo = T1;
    bvdHostLine(draw, view, lineFrom, lineTo);
    if (next->index() == profile->pviCount() - 1) bvdHostLine(draw, view, S1, T1);

    // Texts: grade, horizontal length, station of the cell's end.
    const auto gradeValue = bvdValue(TqSt::kValueGrade, s.projTangentGradeFormat);
    const auto lengthValue = bvdValue(TqSt::kValueDistance, s.projTangentLengthFormat);
    const auto stationValue = bvdValue(TqSt::kValueStation, s.projStationFormat);
    const double tangentHeight = std::max(s.projMinTextHeight, s.projTangentTextHeight);
    // The grade is printed without its sign, since the slope of the line shows the direction.
    ProjText gradeText{
        gradeValue ? gradeValue->valueString(std::fabs(next->gradeIn(1))) : CString(),
        tangentHeight, 25};
    ProjText lengthText{lengthValue ? lengthValue->valueString(std::fabs(x1 - x0)) : CString(),
                        tangentHeight, 25};
    ProjText stationText{
        tqdbStationToString(to.x, TqMtProfile::alignmentView(), 0, stationValue.get()),
        std::max(s.projMinTextHeight, s.projStationTextHeight), 24};

    const ZcGeTol& tol = ZcGeContext::gTol;
    const bool downhill = lineFrom.isEqualTo(T0, tol) && lineTo.isEqualTo(S1, tol);
    const bool uphill = lineFrom.isEqualTo(S0, tol) && lineTo.isEqualTo(T1, tol);
    // The grade stands above the middle of the line, on the side where the line falls away from
    // it: to the right of a falling line and to the left of a rising one. A level line has it
    // centred.
    ZcDbMText::AttachmentPoint attachment = ZcDbMText::kBottomCenter;
    double dx = 0.0;
    if (downhill)
        attachment = ZcDbMText::kBottomLeft, dx = kBvdTextGap;
    else if (uphill)
        attachment = ZcDbMText::kBottomRight, dx = -kBvdTextGap;
    const ZcGePoint3d middle = bvdMid(lineFrom, lineTo);
    // The shift and the attachment are mirrored together. If only one were, the text would run
    // across the line on a reversed graph.
    drawProjText(draw, view, gradeText,
                 ZcGePoint3d(middle.x + mirrorInX(reversed, dx), middle.y + kBvdTextGap, 0.0),
                 mirrorInX(reversed, attachment), false);
    drawProjText(draw, view, lengthText, ZcGePoint3d((x0 + x1) / 2.0, bottom + kBvdTextGap, 0.0),
                 ZcDbMText::kBottomCenter, false);
    // The text reads upwards, so its lower side faces right. Attached at the bottom just left of
    // the end edge it lies inside the cell; on a reversed graph the cell is to the right of that
    // edge, and the text is attached at its top instead.
    drawProjText(
        draw, view, stationText,
        ZcGePoint3d(reversed ? x1 + kBvdTextGap : x1 - kBvdTextGap, bottom + height() / 2.0, 0.0),
        reversed ? ZcDbMText::kTopCenter : ZcDbMText::kBottomCenter, true);
    return 1;
}

int TqDbProfileViewBandStyleVG::drawBandProjCurve(int index, ZcGiWorldDraw* draw, double bottom,
                                                  TqDbProfileView* view, TqDbProfile* profile,
                                                  double start, double end, bool parabola) {
    TqRsProfilePVI* pvi = profile->pviAt(index);
    if (!pvi) return 0;
    const ZcGePoint2d from = pvi->curveStartPoint();
    const ZcGePoint2d to = pvi->curveEndPoint();
    if (!bvdShown(view, from.x, start, end) || !bvdShown(view, to.x, start, end)) return 0;
    if (tqutDblCmp(from.x, to.x) == 0) return 0;
    const Settings& s = m_settings;
    const double top = bottom + height();
    const double middleY = bottom + height() / 2.0;
    const bool reversed = view->isGraphReversed();
    const double x0 = view->transToAcad(from.x, from.y, false).x;
    const double x1 = view->transToAcad(to.x, to.y, false).x;
    const ZcGePoint3d S0(x0, bottom, 0.0), T0(x0, top, 0.0), S1(x1, bottom, 0.0), T1(x1, top, 0.0);
    // Only the start edge is drawn. The end edge belongs to the line that follows, which starts at
    // the curve's end.
    bvdHostLine(draw, view, S0, T0);
    // The flat part is set in by a tenth of the width at both ends: a curve from x 100 to 150 has
    // it from 105 to 145. The mirrored sign keeps the inset inside the cell when x0 lies to the
    // right.
    const double v = mirrorInX(reversed, std::fabs(x1 - x0) / 10.0);
    const ZcGePoint3d M0(x0 + v, middleY, 0.0), M1(x1 - v, middleY, 0.0);
    bvdHostLine(draw, view, M0, M1);
    // A crest with its summit inside hangs from the lower edge.
    const bool summit = pvi->gradeIn(0) > 0.0 && pvi->gradeOut(0) < 0.0;
    bvdHostLine(draw, view, summit ? S0 : T0, M0);
    bvdHostLine(draw, view, M1, summit ? S1 : T1);

    const auto radiusValue = bvdValue(TqSt::kValueDistance, s.projCurveRadiusFormat);
    const auto lengthValue = bvdValue(TqSt::kValueDistance, s.projCurveLengthFormat);
    const auto stationValue = bvdValue(TqSt::kValueStation, s.projStationFormat);
    const double curveHeight = std::max(s.projMinTextHeight, s.projCurveTextHeight);
    ProjText radiusText{CString(), curveHeight, 26};
    if (parabola) {
        // Equal grades make a straight curve, which has no radius.
        const TqGeParabola p = pvi->curveParabolic();
        // The radius is the length divided by the change of grade. A length of 100 with grades of
        // 0.02 and -0.03 gives 100 / 0.05 = 2000.
        const double change = p.gradeIn() - p.gradeOut();
        if (change != 0.0 && radiusValue)
            radiusText.text = radiusValue->valueString(std::fabs(p.lengthProj() / change));
    } else if (radiusValue) {
        radiusText.text = radiusValue->valueString(std::fabs(pvi->curveRadius()));
    }
    ProjText lengthText{lengthValue ? lengthValue->valueString(pvi->lengthProjection()) : CString(),
                        curveHeight, 26};
    ProjText stationText{CString(), std::max(s.projMinTextHeight, s.projStationTextHeight), 24};
    if (bvdShown(view, to.x, start, end))
        stationText.text =
            tqdbStationToString(to.x, TqMtProfile::alignmentView(), 0, stationValue.get());

    const ZcGePoint3d middle = bvdMid(M0, M1);
    // The radius stands above the flat part and the length below it, each the same gap away.
    drawProjText(draw, view, radiusText, ZcGePoint3d(middle.x, middle.y + kBvdTextGap, 0.0),
                 ZcDbMText::kBottomCenter, false);
    drawProjText(draw, view, lengthText, ZcGePoint3d(middle.x, middle.y - kBvdTextGap, 0.0),
                 ZcDbMText::kTopCenter, false);
    // Placed as in drawBandProjLine: inside the cell, beside its end edge.
    drawProjText(draw, view, stationText,
                 ZcGePoint3d(reversed ? x1 + kBvdTextGap : x1 - kBvdTextGap, middleY, 0.0),
                 reversed ? ZcDbMText::kTopCenter : ZcDbMText::kBottomCenter, true);
    return 1;
}
