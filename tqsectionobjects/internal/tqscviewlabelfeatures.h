#pragma once
// What a section view label shows, shared by the label entity and the label
// records of older drawings: the names and kinds of its values and its
// locations, and each value computed from its points (x offset, y
// elevation) and the cross sections it names in the view it is drawn in.
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbSectionView;
class TqStFeatureData;

namespace tqsc {

// The no-value elevation of a cross section and the no-value point.
inline constexpr double kViewLabelNoValue = -1e20;

struct ViewLabelPoints {
    // 81 offset-elevation, 82 grade; any other answers no value.
    int type = 0;
    // The labelled point of an offset-elevation label.
    ZcGePoint2d point;
    // Point 1 and point 2 of a grade label.
    ZcGePoint2d start;
    ZcGePoint2d end;
    CString section1;
    CString section2;
};

// The values of the kind (81 or 82) in their order, each a default value of
// its kind, shown in editors.
void appendViewLabelValues(TqStFeatureData& data, int kind);
// The locations of the kind with their numbers: the entity's with their
// insertion flags; the records' all without, and with no anchor point.
void appendViewLabelLocations(TqStFeatureData& data, int kind, bool entity);
// 1 with a value in `value`, 0 without.
int viewLabelValue(const ViewLabelPoints& label, TqDbSectionView* view, const CString& name,
                   COleVariant& value);
// The elevation of the cross section of the view's sample line named
// `section` at the offset; false when the line or the section does not open
// or the section has no elevation there.
bool viewLabelSectionElevation(TqDbSectionView* view, const CString& section, double offset,
                               double& elevation);
// The drawing point of the section's elevation at the offset (locations 65
// and 66); false without one.
bool viewLabelSectionLocation(TqDbSectionView* view, const CString& section, double offset,
                              ZcGePoint2d& point);
// The view's drawing point of (offset, elevation) as a plane point.
ZcGePoint2d viewLabelDrawingPoint(TqDbSectionView* view, const ZcGePoint2d& offsetElevation);
// The X axis for kind 81, the unit direction from point 1 to point 2 in the
// drawing for kind 82; 0 for any other kind and for two points that meet.
int viewLabelDirection(const ViewLabelPoints& label, TqDbSectionView* view,
                       ZcGeVector2d& direction);
// Whether the point is the no-value point.
bool isViewLabelNoPoint(const ZcGePoint2d& point);

}  // namespace tqsc
