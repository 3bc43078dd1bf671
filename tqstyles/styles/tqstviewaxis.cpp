/*
 * Draws one axis of a view: its line, title, and major and minor ticks with texts and grid lines.
 * Tick values are prepared beforehand, for instance by tqstAxisTicksByAddition, and callbacks in
 * the axis description turn each value into points and text data. Each drawn line takes the next
 * selection marker and adds its ends to two parallel arrays, which the caller passes on from one
 * axis to the next. The major run is handled before the minor one, which leaves out ticks that
 * fall on major values.
 */
#include "tqstyles/tqstviewaxis.h"

#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

bool axisShown(TqRsDisplayStyle* component, TqDbBaseView* view) {
    // A null component counts as hidden, so callers may use the pointer once this has answered
    // true.
    return component && component->visibleForDraw(view);
}

void axisMarkedLine(ZcGiWorldDraw* draw, int& marker, ZcGePoint2dArray& starts,
                    ZcGePoint2dArray& ends, const ZcGePoint2d& a, const ZcGePoint2d& b,
                    ZcGiClipBoundary* clip = nullptr) {
    // Marker, starts and ends advance together, so a line's marker leads to its entry in the
    // arrays. Lines must be drawn through here to keep them in step.
    draw->subEntityTraits().setSelectionMarker(marker++);
    starts.append(a);
    ends.append(b);
    // The clip is pushed for this one line and popped right after it, so it does not reach later
    // geometry. The recorded ends are those of the unclipped line.
    if (clip) draw->geometry().pushClipBoundary(clip);
    const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
    if (clip) draw->geometry().popClipBoundary();
}

ZcGePoint2d axisTitlePoint(const ZcGeLineSeg2d& edge, int position) {
    switch (position) {
        case 0:
            return edge.startPoint();
        case 1:
            // For an edge from (0,0) to (10,4) this gives (5,2).
            return edge.startPoint() + (edge.endPoint() - edge.startPoint()) * 0.5;
        case 2:
            return edge.endPoint();
        default:
            // Any other position falls back to the origin, so the title's offsets alone place it.
            return ZcGePoint2d(0.0, 0.0);
    }
}

bool axisOnMajor(const std::vector<double>& majors, double value) {
    for (double major : majors)
        if (isEqual(major, value, ZcGeContext::gTol)) return true;
    return false;
}

}  // namespace

std::vector<TqStAxisTick> tqstAxisTicksByAddition(double first, double last, double interval,
                                                  int maxTicks) {
    std::vector<TqStAxisTick> ticks;
    // A run that does not advance would never end.
    if (!(interval > 0.0) || !std::isfinite(interval)) return ticks;
    int count = 0;
    // From 10 to 11 by 0.25 this gives five ticks with offsets 0 to 1; with maxTicks 3 it stops
    // after 10.5. The cap also ends a run whose interval is too small to change v. A first beyond
    // last gives no ticks.
    for (double v = first; v <= last && count < maxTicks; v += interval, ++count)
        ticks.push_back({v, v - first});
    return ticks;
}

void tqstDrawViewAxis(ZcGiWorldDraw* draw, TqDbBaseView* view, const TqStViewAxis& axis,
                      int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) {
    if (!draw || !view) return;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (axisShown(axis.line, view)) {
        axis.line->setSubEntityTraits(&traits, view);
        axisMarkedLine(draw, marker, starts, ends, axis.lineFrom, axis.lineTo);
    }
    // While dragging, only the axis line is drawn; titles, ticks and grid lines are left out.
    if (draw->isDragging()) return;

    if (axisShown(axis.title, view)) {
        ZcDbMText text;
        text.setTextStyle(axis.textStyle);
        text.setTextHeight(axis.titleHeight);
        text.setDirection(axis.titleDirection);
        text.setAttachment(axis.titleAttachment);
        const ZcGePoint2d at = axisTitlePoint(axis.edge, axis.titlePosition) +
                               ZcGeVector2d(axis.titleOffsetX, axis.titleOffsetY);
        text.setLocation(ZcGePoint3d(at.x, at.y, 0.0));
        TqStFeatureData data;
        // The data has to be connected before the contents are built from it just below.
        if (axis.connectTitle) axis.connectTitle(data);
        text.setContents(tqstContentToDisplay(axis.titleContent, &data).GetString());
        axis.title->setSubEntityTraits(&traits, view);
        tqstDrawMText(draw, &text);
    }

    std::vector<double> majors;
    // Major must come first, because its loop fills majors for the minor run to test against.
    for (const TqStAxisTickRun* run : {&axis.major, &axis.minor}) {
        const bool major = run == &axis.major;
        const bool showTick = axisShown(run->tick, view);
        const bool showText = axisShown(run->text, view);
        const bool showGrid = axisShown(run->grid, view) && static_cast<bool>(axis.gridLine);
        // A major run with nothing shown is skipped before its values are collected, so minor
        // ticks then appear at those places too.
        if ((!showTick && !showText && !showGrid) || !axis.tickPoint) continue;
        ZcDbMText text;
        text.setTextStyle(axis.textStyle);
        text.setTextHeight(run->textHeight);
        text.setDirection(ZcGeVector3d::kXAxis);
        text.setAttachment(axis.tickAttachment);
        TqStFeatureData data;
        if (axis.connectTick) axis.connectTick(data);
        const double half = run->tickSize / 2.0;
        const ZcGeVector2d across =
            axis.ticksAlongX ? ZcGeVector2d(half, 0.0) : ZcGeVector2d(0.0, half);
        // With a tick size of 4, half is 2 and the tick reaches 2 to each side of its point. A
        // textSide of 1 puts the text at 3, one unit past the tick's end, and -1 puts it at -3.
        const double away = axis.textSide * (half + 1.0);
        const ZcGeVector2d shift =
            axis.ticksAlongX ? ZcGeVector2d(away, 0.0) : ZcGeVector2d(0.0, away);
        for (const TqStAxisTick& tick : run->ticks) {
            if (major)
                majors.push_back(tick.value);
            else if (axisOnMajor(majors, tick.value))
                continue;
            const ZcGePoint2d p = axis.tickPoint(tick.value);
            if (showTick) {
                // Tick, text and grid share one traits object, so each sets its own again for
                // every tick; otherwise it would be drawn with the properties of the part before
                // it.
                run->tick->setSubEntityTraits(&traits, view);
                axisMarkedLine(draw, marker, starts, ends, p - across, p + across);
            }
            if (showText) {
                // The data was connected once for the whole run, so the current value has to be
                // set before the contents are made.
                if (axis.setTickValue) axis.setTickValue(tick.value, tick.offset);
                const ZcGePoint2d at = p + shift;
                text.setLocation(ZcGePoint3d(at.x, at.y, 0.0));
                text.setContents(tqstContentToDisplay(run->textContent, &data).GetString());
                run->text->setSubEntityTraits(&traits, view);
                tqstDrawMText(draw, &text);
            }
            if (showGrid) {
                ZcGePoint2d a, b;
                // The callback supplies both ends of the grid line, and gridClip, when present,
                // limits what is drawn of it.
                axis.gridLine(tick.value, a, b);
                run->grid->setSubEntityTraits(&traits, view);
                axisMarkedLine(draw, marker, starts, ends, a, b, axis.gridClip);
            }
        }
    }
}
