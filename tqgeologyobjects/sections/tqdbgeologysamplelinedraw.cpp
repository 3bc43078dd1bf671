// How a geological sample line draws itself: its segments, the crosses at
// its interior vertices, its direction arrows, the ticks across its ends and
// its label, each as its style's components allow.
#include <cmath>

#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "com/colevariant.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi.h"

// Turns the polyline's vertices into geometry one style component at a time, then gives the label
// to its label style. The label callbacks are static and get no line as an argument, so drawLabel
// puts the line in this static record before connecting them and clears it after drawing; without
// a line they return 0. The location callback also stores the anchor here, and the direction
// callback reads it, so a direction belongs to the location asked for last. The record holds one
// line at a time.
TqDbGeologySampleLine::LayoutData TqDbGeologySampleLine::layout_data;

namespace {

// These captions are both the names under which the features are registered and the keys
// layout_FeatureGetValue compares, so both places must use the same constants.
constexpr const wchar_t* kFeatureName = L"Название линии разреза";
constexpr const wchar_t* kFeatureDescription = L"Описание линии разреза";
constexpr const wchar_t* kFeatureLength = L"Длина линии разреза";
constexpr const wchar_t* kFeatureFirstPart = L"Первая часть названия";
constexpr const wchar_t* kFeatureSecondPart = L"Вторая часть названия";

// The value kinds of the label features.
constexpr int kKindText = 1;
constexpr int kKindDistance = 3;

// The arrows: one per segment, at its middle, 8.5 % long, 1.2 % half wide.
constexpr int kArrowCount = 1;
constexpr double kArrowLengthPercent = 8.5;
constexpr double kArrowHalfWidthPercent = 1.2;

ZcGePoint3d slFlat(const ZcGePoint2d& point) {
    return ZcGePoint3d(point.x, point.y, 0.0);
}

// The tick across the line at the vertex, the line running from `from` to
// the vertex or on from it: reach on either side, square to the segment.
void slDrawTick(ZcGiWorldDraw* draw, const ZcGePoint2d& vertex, const ZcGePoint2d& other,
                double reach) {
    // The sign of this vector does not matter, because the tick reaches to both sides. With the
    // vertex at (0, 0), the other at (10, 0) and a reach of 2, across is (0, 1) and the ends are
    // (0, 2) and (0, -2).
    ZcGeVector2d along = other - vertex;
    // Coincident vertices give no direction to be square to, so no tick is drawn.
    if (along.length() <= 0.0) return;
    along.normalize();
    const ZcGeVector2d across(-along.y, along.x);
    const ZcGePoint3d ends[2] = {slFlat(vertex + across * reach), slFlat(vertex - across * reach)};
    draw->geometry().polyline(2, ends, nullptr, -1);
}

}  // namespace

bool TqDbGeologySampleLine::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    // A valid line has at least two vertices, which the indices 1 and count - 2 used for the ticks
    // rely on.
    if (!draw || !isValid()) return false;
    ZcDbObjectPointer<TqDbGeologySampleLineStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return false;
    const int count = static_cast<int>(m_polyline.numVerts());
    ZcArray<ZcGePoint2d> vertices;
    getSampleLineForSection(vertices);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();

    TqRsDisplayStyle* segment = style->displaySegment(draw);
    if (segment && segment->visibleForDraw(this)) {
        // Traits apply to the geometry drawn after them, so each component sets its own just
        // before drawing.
        segment->setSubEntityTraits(&traits, this);
        ZcGePoint3dArray points;
        for (const ZcGePoint2d& vertex : vertices) points.append(slFlat(vertex));
        draw->geometry().polyline(count, points.asArrayPtr(), nullptr, -1);
    }
    TqRsDisplayStyle* vertex = style->displayVertex(draw);
    if (vertex && vertex->visibleForDraw(this)) {
        vertex->setSubEntityTraits(&traits, this);
        // The ends are left out: four vertices give crosses at 1 and 2, two vertices give none.
        for (int i = 1; i + 1 < count; ++i)
            TqDbObjectStyle::worldDrawCross(draw, slFlat(vertices[i]), nullptr, 0.0);
    }
    TqRsDisplayStyle* arrow = style->displayArrow(draw);
    if (arrow && arrow->visibleForDraw(this)) {
        arrow->setSubEntityTraits(&traits, this);
        // One pass per segment, so three vertices give two passes, each with a temporary line
        // running in vertex order.
        for (int i = 0; i + 1 < count; ++i) {
            ZcDbLine line(slFlat(vertices[i]), slFlat(vertices[i + 1]));
            TqDbObjectStyle::worldDrawArrow(draw, line, nullptr, kArrowCount, kArrowLengthPercent,
                                            kArrowHalfWidthPercent);
        }
    }
    // The stroke is the reach to one side, so a tick is twice as long; zero or less turns the
    // ticks off.
    const double stroke = style->stroke();
    TqRsDisplayStyle* tick = style->displayStroke(draw);
    if (stroke > 0.0 && tick && tick->visibleForDraw(this)) {
        tick->setSubEntityTraits(&traits, this);
        slDrawTick(draw, vertices[0], vertices[1], stroke);
        // The neighbour of the last vertex is the one before it, so this tick is square to the
        // last segment.
        slDrawTick(draw, vertices[count - 1], vertices[count - 2], stroke);
    }
    drawLabel(draw);
    return true;
}

void TqDbGeologySampleLine::drawLabel(ZcGiWorldDraw* draw) {
    if (m_labelStyleId.isNull()) return;
    // A label style that does not open leaves the line unlabelled rather
    // than stopping every regeneration.
    ZcDbObjectPointer<TqDbLabelStyle> labelStyle(m_labelStyleId, ZcDb::kForRead);
    if (labelStyle.openStatus() != Zcad::eOk) return;
    if (!labelStyle->visibility().value()) return;
    TqRsLabel label(nullptr);
    // Must be set before the label is drawn, since the callbacks read the line from here. Anchor 0
    // matches none of the offered anchors, so a direction asked for before a location is the X
    // axis.
    layout_data = LayoutData{this, 0};
    connectToLabelStyleLine(labelStyle.object());
    // Set before the label is drawn so that its geometry carries the label's own marker and can be
    // told from the rest of the line.
    draw->subEntityTraits().setSelectionMarker(gsMarkerLabel);
    label.drawLabel(draw, labelStyle.object(), this);
    // The returns above all come before the connection, so a connected style always gets here, and
    // it is disconnected while still open.
    disconnectFromLabelStyle(labelStyle.object());
    layout_data = LayoutData();
}

// ---- Label features

void TqDbGeologySampleLine::connectToLabelStyleLine(TqDbLabelStyle* labelStyle) {
    if (!labelStyle) return;
    TqStFeatureData& data = labelStyle->featureData();
    // Emptied first, so connecting the same style at each redraw does not pile up duplicate
    // features.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    const struct {
        int kind;
        const wchar_t* caption;
    } values[] = {{kKindText, kFeatureName},
                  {kKindText, kFeatureDescription},
                  {kKindDistance, kFeatureLength},
                  {kKindText, kFeatureFirstPart},
                  {kKindText, kFeatureSecondPart}};
    for (const auto& value : values)
        data.valueAppend(tqstDefaultValue(value.kind, value.caption), 1, 0, 0);
    // The number given with each location is the one layout_FeatureGetLocation switches on.
    data.locationAppend(L"Начало", kAnchorStart, false);
    data.locationAppend(L"Середина", kAnchorMiddle, false);
    data.locationAppend(L"Конец", kAnchorEnd, false);
}

void TqDbGeologySampleLine::disconnectFromLabelStyle(TqDbLabelStyle* labelStyle) {
    if (labelStyle) labelStyle->disconnectFeatureData();
}

int TqDbGeologySampleLine::layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                                  const TqStValue*) {
    const TqDbGeologySampleLine* line = layout_data.line;
    if (!line) return 0;
    // Both parts start as the whole name because splitName leaves them alone when there is no "-".
    // So "A-B" gives "A" and "B", while "A" gives "A" for both.
    CString first = line->name(), second = line->name();
    line->splitName(first, second);
    if (caption == kFeatureName)
        value = static_cast<const wchar_t*>(line->name());
    else if (caption == kFeatureDescription)
        value = static_cast<const wchar_t*>(line->description());
    else if (caption == kFeatureLength)
        value = line->length();
    else if (caption == kFeatureFirstPart)
        value = static_cast<const wchar_t*>(first);
    else if (caption == kFeatureSecondPart)
        value = static_cast<const wchar_t*>(second);
    // A caption that matches none of the features leaves the value as it was and still returns 1;
    // 0 means only that no line is being drawn.
    return 1;
}

int TqDbGeologySampleLine::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                     const TqRsLabelEntity*) {
    const TqDbGeologySampleLine* line = layout_data.line;
    if (!line) return 0;
    // Stored before the switch, so even a number that is not offered replaces the previous anchor
    // and cannot leave an old direction in force.
    layout_data.anchor = number;
    switch (number) {
        case kAnchorStart:
            point = line->startPoint();
            break;
        case kAnchorMiddle:
            point = line->middlePoint();
            break;
        case kAnchorEnd:
            point = line->endPoint();
            break;
        default:
            break;
    }
    return 1;
}

int TqDbGeologySampleLine::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const TqDbGeologySampleLine* line = layout_data.line;
    if (!line) return 0;
    // The callback receives no anchor number, so it takes the one stored by the last location
    // request.
    switch (layout_data.anchor) {
        case kAnchorStart:
            direction = line->startDirection();
            break;
        case kAnchorMiddle:
            direction = line->middleDirection();
            break;
        case kAnchorEnd:
            direction = line->endDirection();
            break;
        default:
            direction = ZcGeVector2d::kXAxis;
            break;
    }
    return 1;
}
