#pragma once
// One axis of a graph view (profile, section or geological section view) as
// its style draws it: the axis line, its title, and a major and a minor run
// of ticks with their texts. The view's styles differ in which values the
// axes run over and where their first tick falls; what they share is drawn
// here. Every axis line and tick takes the view's next selection marker and
// its ends go to the view's segment lists at the marker's place less one.
#include <functional>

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

// One run of ticks (major or minor) of an axis.
struct TqStAxisTickRun {
    double interval = 0.0;
    double tickSize = 0.0;
    double textHeight = 0.0;
    CString textContent;
    TqRsDisplayStyle* tick = nullptr;
    TqRsDisplayStyle* text = nullptr;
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
    // The ticks: values from `first` by the interval while not beyond
    // `last` (compared exactly, nothing when first > last), each tick
    // across the axis (along X when `ticksAlongX`) through `tickPoint(v)`;
    // its text moved off the tick by half the tick size and 1 more, towards
    // `textSide` (-1 or 1) on the same line.
    TqStAxisTickRun major, minor;
    double first = 0.0, last = 0.0;
    std::function<ZcGePoint2d(double)> tickPoint;
    bool ticksAlongX = true;
    double textSide = 1.0;
    ZcDbMText::AttachmentPoint tickAttachment = ZcDbMText::kMiddleCenter;
    std::function<void(TqStFeatureData&)> connectTick;
    // Told each value and its offset from the first just before its text's
    // fields are answered.
    std::function<void(double, double)> setTickValue;
};

// The most ticks of one run: a longer run stops there.
inline constexpr int kTqStMaxAxisTicks = 10000;

// Draws the axis for the view: the line when its component shows; while
// the host drags nothing more; then the title, the major run and the minor
// run, each when one of its components shows. A minor value on a major one
// (within the global tolerance) is passed over. A run whose interval is not
// a positive number draws no ticks.
void tqstDrawViewAxis(ZcGiWorldDraw* draw, TqDbBaseView* view, const TqStViewAxis& axis,
                      int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);
