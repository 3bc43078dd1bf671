// How a sample line draws itself by its style and labels itself in plan.
#include <cstdint>

#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db.h"
#include "zrx/gi.h"

namespace {

// The marker of a sample line's label: not selectable on its own.
constexpr ZcGsMarker kSampleLineLabelMarker = static_cast<ZcGsMarker>(INT32_MIN);

// A component that shows for this line, its traits set on the context.
bool sampleLineComponentShows(TqRsDisplayStyle* component, ZcGiWorldDraw* draw,
                              TqDbSampleLine* line) {
    if (!component || !component->visibleForDraw(line)) return false;
    component->setSubEntityTraits(&draw->subEntityTraits(), line);
    return true;
}

}  // namespace

Zcad::ErrorStatus TqDbSampleLine::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {91AB5018-85E9-4EA6-8C85-FE9DD7A75CE1}
    *classId = CLSID{0x91AB5018, 0x85E9, 0x4EA6, {0x8C, 0x85, 0xFE, 0x9D, 0xD7, 0xA7, 0x5C, 0xE1}};
    return Zcad::eOk;
}

bool TqDbSampleLine::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw || !m_valid) return false;
    TqDbSampleLineStyle* style = nullptr;
    const ZcDbObjectId id = styleId();
    if (id.isNull() || zcdbOpenObject(style, id, ZcDb::kForRead) != Zcad::eOk || !style)
        return false;
    ZcGePoint3dArray points;
    for (int i = 0; i < m_linePoints.length(); ++i)
        points.append(ZcGePoint3d(m_linePoints[i].x, m_linePoints[i].y, 0.0));
    if (points.length() > 0 && sampleLineComponentShows(style->displayLine(draw), draw, this))
        draw->geometry().polyline(static_cast<std::uint32_t>(points.length()), points.asArrayPtr(),
                                  nullptr, -1);
    if (sampleLineComponentShows(style->displayVertex(draw), draw, this))
        for (int i = 0; i < points.length(); ++i)
            TqDbObjectStyle::worldDrawCross(draw, points[i], nullptr, 0.0);
    if (sampleLineComponentShows(style->displayPosition(draw), draw, this))
        TqDbObjectStyle::worldDrawCross(draw, ZcGePoint3d(m_coordinate.x, m_coordinate.y, 0.0),
                                        nullptr, 0.0);
    if (sampleLineComponentShows(style->displayPoint(draw), draw, this))
        for (int i = 0; i < m_samplePoints.length(); ++i)
            if (m_samplePoints[i]->isValid()) m_samplePoints[i]->draw(draw);
    style->close();

    if (m_labelStyleId.isNull() || !tqutIsPlanView(draw)) return true;
    // A label style that does not open leaves the line unlabelled rather
    // than stopping the drawing.
    TqDbLabelStyle* labelStyle = nullptr;
    if (zcdbOpenObject(labelStyle, m_labelStyleId, ZcDb::kForRead) != Zcad::eOk || !labelStyle)
        return true;
    if (labelStyle->visibility().value()) {
        setLabelLine(this);
        connectToLabelStyleDataLine(labelStyle->featureData());
        draw->subEntityTraits().setSelectionMarker(kSampleLineLabelMarker);
        TqRsLabel label(nullptr);
        label.drawLabel(draw, labelStyle, this);
        labelStyle->disconnectFeatureData();
        // The label functions must not answer for a line no label is drawing.
        setLabelLine(nullptr);
    }
    labelStyle->close();
    return true;
}
