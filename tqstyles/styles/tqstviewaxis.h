#pragma once
// One axis of a graph view (profile, section or geological section view) as
// its style draws it: the axis line, its title, and a major and a minor run
// of ticks with their texts and grid lines. The views' styles differ in
// which values their runs take (where the first tick falls, how far a run
// goes); they hand the values over and the drawing is shared. Every axis
// line, tick and grid line takes the view's next selection marker and its
// ends go to the view's segment lists at the marker's place less one.
#include <functional>
#include <vector>

#include "wincore/cstring.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgevector3d.h"

class TqDbBaseView;
class TqRsDisplayStyle;
class TqStFeatureData;
class ZcGiWorldDraw;
struct ZcGiClipBoundary;

// One tick: its value along the axis and the offset its text may show.
struct TqStAxisTick {
    double value = 0.0;
    double offset = 0.0;
};

// One run of ticks (major or minor) of an axis, in drawing order.
struct TqStAxisTickRun {
    std::vector<TqStAxisTick> ticks;
    double tickSize = 0.0;
    double textHeight = 0.0;
    CString textContent;
    TqRsDisplayStyle* tick = nullptr;
    TqRsDisplayStyle* text = nullptr;
    TqRsDisplayStyle* grid = nullptr;
};

struct TqStViewAxis {
    // The axis line between two drawing points.
    ZcGePoint2d lineFrom, lineTo;
    TqRsDisplayStyle* line = nullptr;
    // The title: hung on the start (0), middle (1) or end (2) of `edge`,
    // (0, 0) for any other position, then moved by the offsets.
    TqRsDisplayStyle* title = nullptr;
    CString titleContent;
    ZcDbObjectId textStyle;
    double titleHeight = 0.0;
    int titlePosition = 1;
    double titleOffsetX = 0.0, titleOffsetY = 0.0;
    ZcGeLineSeg2d edge;
    ZcGeVector3d titleDirection = ZcGeVector3d::kXAxis;
    ZcDbMText::AttachmentPoint titleAttachment = ZcDbMText::kBottomCenter;
    std::function<void(TqStFeatureData&)> connectTitle;
    // The ticks: each across the axis (along X when `ticksAlongX`) through
    // `tickPoint(value)`; its text moved off the tick by half the tick size
    // and 1 more, towards `textSide` (-1 or 1) on the same line; its grid
    // line from `gridLine`, clipped by `gridClip` when given.
    TqStAxisTickRun major, minor;
    std::function<ZcGePoint2d(double)> tickPoint;
    std::function<void(double, ZcGePoint2d&, ZcGePoint2d&)> gridLine;
    ZcGiClipBoundary* gridClip = nullptr;
    bool ticksAlongX = true;
    double textSide = 1.0;
    ZcDbMText::AttachmentPoint tickAttachment = ZcDbMText::kMiddleCenter;
    std::function<void(TqStFeatureData&)> connectTick;
    // Told each tick's value and offset just before its text's fields are
    // answered.
    std::function<void(double, double)> setTickValue;
};

// The values first, first + interval, ... (by repeated addition) while not
// beyond `last`, compared exactly, at most `maxTicks`; none when first is
// beyond last or the interval is not a positive number. Each offset is the
// value less `first`.
std::vector<TqStAxisTick> tqstAxisTicksByAddition(double first, double last, double interval,
                                                  int maxTicks);

// Draws the axis for the view: the line when its component shows; while
// the host drags nothing more; then the title, the major run and the minor
// run, each run when one of its components shows. A minor tick on a major
// one drawn before (within the global tolerance) is passed over.
void tqstDrawViewAxis(ZcGiWorldDraw* draw, TqDbBaseView* view, const TqStViewAxis& axis,
                      int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);
