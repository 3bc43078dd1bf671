// How a profile view draws itself (title, grid of the view or of each fault
// sub-view, bands), and the snaps and intersections on the lines it drew
// with selection markers.
#include <limits>
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqgeintersection.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db.h"
#include "zrx/db/zdbopen.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Above this marker the host's own markers begin: no line of the view.
constexpr ZcGsMarker kPvdLastLineMarker = 2147478647;

// Closes the view style on every way out of a drawing step.
struct PvdStyleHold {
    // Opens the style for reading. The pointer is cleared when the open fails, so the destructor
    // skips the close and the caller can test the style before using it.
    explicit PvdStyleHold(const ZcDbObjectId& id) {
        if (zcdbOpenObject(style, id, ZcDb::kForRead) != Zcad::eOk) style = nullptr;
    }
    // Closes only what was opened. The early returns in subWorldDraw depend on this, since none of
    // them closes the style by hand.
    ~PvdStyleHold() {
        if (style) style->close();
    }
    // A copy would close the same opened style a second time, so copying is ruled out.
    PvdStyleHold(const PvdStyleHold&) = delete;
    PvdStyleHold& operator=(const PvdStyleHold&) = delete;
    // Null when the open failed. Otherwise it is open for reading, and valid only as long as the
    // holder lives.
    TqDbProfileViewStyle* style = nullptr;
};

// The marked lines are kept as 2D points. Snaps and intersections hand out 3D points, so z is set
// to 0 here.
ZcGePoint3d pvdPoint3(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

}  // namespace

// Asks the profile chosen for clipping for its boundary inside the given view, which may be a
// fault sub-view. The override record is looked up under this view's id, not the sub-view's. The
// record's own style is used when it overrides, else the profile's. Returns true only when the
// outline was filled; a missing profile, record or style just means drawing without a clip.
bool TqDbProfileView::clipOutline(TqDbProfileView* view, ZcGePolyline2d& outline) const {
    // An index outside the list means that no profile clips: with three profiles, 0 to 2 are valid
    // and -1 or 3 ends here.
    if (m_clipProfile < 0 || m_clipProfile >= m_profileIds.length()) return false;
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, m_profileIds[m_clipProfile], ZcDb::kForRead) != Zcad::eOk)
        return false;
    bool used = false;
    if (const TqRsProfileOverride* record = profile->override(objectId())) {
        TqDbProfileStyle* style = record->overrideStyle() ? record->style() : profile->style();
        if (style) {
            used = profile->getBoundaryForClip(outline, view, style);
            style->close();
        }
    }
    // The profile stays open until the boundary has been built, because both the record and the
    // style were reached through it.
    profile->close();
    return used;
}

// Draws in a fixed order: title, grid, top bands, bottom bands. One marker counter and the two
// point lists go by reference through the grid and band calls, and the snap code later reads the
// line of marker n at index n - 1. A new drawing step that takes markers must pass on the same
// counter and lists, or picked lines would resolve to the wrong points.
bool TqDbProfileView::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    // Emptied before any early return, so a view that is not drawn keeps no old lines to snap to.
    m_lineStarts.removeAll();
    m_lineEnds.removeAll();
    if (!draw || !tqutIsPlanView(draw)) return true;
    // Bands and the style's plan lines read the alignment the module holds
    // for the view being drawn; a project view must have it.
    const bool project = hasProject();
    // A view without a project goes on even when this fails. Only a project view gives up.
    const bool cached = TqMtProfile::openAlignmentView(this) != 0;
    if (project && !cached) {
        // The releasing object below does not exist yet, so this path has to close by hand.
        TqMtProfile::closeAlignmentView();
        return false;
    }
    struct Release {
        // Declared after the check above, this pairs the open with a close on every later return.
        ~Release() { TqMtProfile::closeAlignmentView(); }
    } release;

    // Counting starts at 1 because the snap and intersection code takes 0 and below as no line.
    int marker = 1;
    // While dragging, only the whole grid is drawn: no fault sub-views, no clip outline, no bands
    // and no update of the dynamic ranges.
    if (draw->isDragging()) {
        PvdStyleHold hold(styleId());
        if (!hold.style) return false;
        // A label's grip being dragged: the title would only flicker.
        if (gsMarkerCount() < 1) hold.style->drawViewTitle(draw, this, marker);
        hold.style->drawView(draw, this, marker, m_lineStarts, m_lineEnds, nullptr);
        return false;
    }

    // Ranges that follow their data are brought up to date before the title and the grid are drawn
    // from them.
    if (m_stationDynamic) updateStationDynamic();
    if (m_elevationDynamic) updateElevationDynamic();
    {
        PvdStyleHold hold(styleId());
        if (!hold.style) return false;
        // The title is drawn once, in this view's own style, even when fault sub-views with other
        // styles draw the grid.
        hold.style->drawViewTitle(draw, this, marker);
    }
    ZcDbVoidPtrArray views;
    // Sub-views replace the single grid only when faults are switched on, present and yield at
    // least one view. Otherwise the else branch draws the view as a whole.
    if (m_useFaults && !m_faults.isEmpty() && getFaultViews(views) && !views.isEmpty()) {
        bool drawn = true;
        for (int i = 0; i < views.length() && drawn; ++i) {
            auto* view = static_cast<TqDbProfileView*>(views[i]);
            // Each sub-view may have a style of its own, so the style is opened anew in every
            // pass.
            PvdStyleHold hold(view->styleId());
            if (!hold.style) {
                // Leaves the loop instead of returning, so that the sub-views are still deleted
                // below.
                drawn = false;
                break;
            }
            ZcGePolyline2d outline;
            // The style is asked first, so the profile is opened only if at least one grid
            // direction is to be clipped.
            const bool clip =
                (hold.style->clipVerticalGrid() || hold.style->clipHorizontalGrid()) &&
                clipOutline(view, outline);
            // The counter runs on across sub-views: if one leaves it at 41, the next starts
            // numbering at 41. A null outline draws the grid unclipped.
            hold.style->drawView(draw, view, marker, m_lineStarts, m_lineEnds,
                                 clip ? &outline : nullptr);
        }
        deleteFaultViews(views);
        if (!drawn) return false;
    } else {
        PvdStyleHold hold(styleId());
        if (!hold.style) return false;
        ZcGePolyline2d outline;
        const bool clip = (hold.style->clipVerticalGrid() || hold.style->clipHorizontalGrid()) &&
                          clipOutline(this, outline);
        hold.style->drawView(draw, this, marker, m_lineStarts, m_lineEnds,
                             clip ? &outline : nullptr);
    }
    // The bands number their lines on from the grid's.
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        m_bandSet->bandTopAt(i)->worldDraw(draw, marker, m_lineStarts, m_lineEnds);
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        m_bandSet->bandBottomAt(i)->worldDraw(draw, marker, m_lineStarts, m_lineEnds);
    return false;
}

// ---- Snaps and intersections on the marked lines

Zcad::ErrorStatus TqDbProfileView::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                     const ZcGePoint3d& pickPoint,
                                                     const ZcGePoint3d& lastPoint,
                                                     const ZcGeMatrix3d&,
                                                     ZcGePoint3dArray& snapPoints,
                                                     ZcDbIntArray&) const {
    assertReadEnabled();
    // Negative markers belong to labels and 0 to nothing, so neither has a line to snap to.
    if (marker <= 0) return Zcad::eNotImplementedYet;
    // Answers eOk without adding points, unlike the other refused markers.
    if (marker > kPvdLastLineMarker) return Zcad::eOk;
    // With 12 lines drawn, markers 1 to 12 pass and 13 is refused. Lists of unequal length are
    // refused too, since a start without its end is no line.
    if (m_lineStarts.isEmpty() || m_lineStarts.length() != m_lineEnds.length() ||
        marker > m_lineStarts.length())
        return Zcad::eNotImplementedYet;
    const ZcGePoint3d a = pvdPoint3(m_lineStarts[static_cast<int>(marker) - 1]);
    const ZcGePoint3d b = pvdPoint3(m_lineEnds[static_cast<int>(marker) - 1]);
    switch (mode) {
        case ZcDb::kOsModeEnd:
            snapPoints.append(a);
            snapPoints.append(b);
            break;
        case ZcDb::kOsModeMid:
            // Half the way from a to b: (0,0) and (10,4) give (5,2).
            snapPoints.append(a + (b - a) / 2.0);
            break;
        case ZcDb::kOsModeIns:
            // The insertion snap is the position of the view, whichever of its lines was picked.
            snapPoints.append(m_position);
            break;
        case ZcDb::kOsModePerp: {
            // A line of no length has no direction to be perpendicular to, so it adds no point.
            if (a.isEqualTo(b)) break;
            // The line is unbounded, so the foot may lie beyond the drawn ends: for (0,0) to
            // (10,0) and a last point (15,5) it is (15,0).
            const ZcGeLine3d line(a, b);
            ZcGePoint3d foot = line.closestPointTo(lastPoint);
            foot.z = 0.0;
            snapPoints.append(foot);
            break;
        }
        case ZcDb::kOsModeNear: {
            ZcGePoint3d near = a;
            // Here the segment is bounded: for (0,0) to (10,0) a pick at (15,5) gives the end
            // (10,0). A line of no length gives its single point.
            if (!a.isEqualTo(b)) near = ZcGeLineSeg3d(a, b).closestPointTo(pickPoint);
            near.z = 0.0;
            snapPoints.append(near);
            break;
        }
        default:
            return Zcad::eNotImplementedYet;
    }
    return Zcad::eOk;
}

namespace {

// Shared by both overloads of subIntersectWith; a null plane stands for the one called without a
// plane. The line under thisMarker is passed as two points to the routine for the other entity's
// class.
Zcad::ErrorStatus pvdIntersect(const TqDbProfileView& view, const ZcDbEntity* other,
                               ZcDb::Intersect kind, const ZcGePlane* plane,
                               ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                               ZcGsMarker otherMarker) {
    if (!other) return Zcad::eNullEntityPointer;
    const ZcGePoint2dArray& starts = view.markedSegmentStarts();
    const ZcGePoint2dArray& ends = view.markedSegmentEnds();
    // The shorter list sets the limit, so neither can be read past its end.
    const int count = std::min(starts.length(), ends.length());
    if (thisMarker <= 0 || otherMarker <= 0 || thisMarker - 1 >= count)
        return Zcad::eNotImplementedYet;
    const int at = static_cast<int>(thisMarker) - 1;
    ZcGePoint3dArray segment;
    segment.append(pvdPoint3(starts[at]));
    segment.append(pvdPoint3(ends[at]));
    if (const auto* line = ZcDbLine::cast(other))
        return TqGeIntersection::intLine(segment, line, kind, plane, points);
    if (const auto* arc = ZcDbArc::cast(other))
        return TqGeIntersection::intArc(segment, arc, kind, plane, points);
    if (const auto* circle = ZcDbCircle::cast(other))
        return TqGeIntersection::intCircle(segment, circle, kind, plane, points);
    // The polyline routines take a non-const pointer, hence the cast.
    if (auto* polyline = ZcDb2dPolyline::cast(other))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb2dPolyline*>(polyline), kind,
                                          plane, points);
    if (auto* polyline = ZcDb3dPolyline::cast(other))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb3dPolyline*>(polyline), kind,
                                          plane, points);
    // Any other entity: the picked line of the view crossed with the view's
    // other marked lines.
    const ZcGeLineSeg2d picked(starts[at], ends[at]);
    for (int i = 0; i < count; ++i) {
        // The picked line is skipped, as it would otherwise be tested against itself.
        if (i == at) continue;
        const ZcGeLineSeg2d line(starts[i], ends[i]);
        ZcGePoint2d crossing;
        // Only crossings within both segments count: (0,5) to (10,5) and (4,0) to (4,10) add
        // (4,5,0).
        if (picked.intersectWith(line, crossing)) points.append(pvdPoint3(crossing));
    }
    return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus TqDbProfileView::subIntersectWith(const ZcDbEntity* other, ZcDb::Intersect kind,
                                                    ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                    ZcGsMarker otherMarker) const {
    assertReadEnabled();
    return pvdIntersect(*this, other, kind, nullptr, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbProfileView::subIntersectWith(const ZcDbEntity* other, ZcDb::Intersect kind,
                                                    const ZcGePlane& plane,
                                                    ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                    ZcGsMarker otherMarker) const {
    assertReadEnabled();
    return pvdIntersect(*this, other, kind, &plane, points, thisMarker, otherMarker);
}
