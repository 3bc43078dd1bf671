// The slope drawn into the drawing: its boundaries as 3D polylines and the
// hachure strokes across it, on the slope's own layer.
#include <algorithm>
#include <cmath>

#include "../internal/tqcrslopecrossings.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorslopedescription.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstcolors.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using SlopeLines = ZcArray<ZcArray<ZcGePoint3d>*>;

// The unset station or point of the plan.
constexpr double kSlopeUnset = -1e20;
// Strokes lie this many output units apart along the alignment.
constexpr double kSlopeStrokeStep = 1.5;

// Frees the polylines the edge computation handed over.
struct SlopeLinesOwner {
    SlopeLines lines;
    ~SlopeLinesOwner() {
        for (ZcArray<ZcGePoint3d>* line : lines) delete line;
    }
};

ZcDbDatabase* slopeWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

bool slopeIsUnset(const ZcGePoint2d& point) {
    return point.isEqualTo(ZcGePoint2d(kSlopeUnset, kSlopeUnset));
}

// The entity takes the component's linetype, lineweight and colour (its
// subentities too) and the slope's layer, and goes into model space.
void slopeAppend(ZcDbEntity* entity, const ZcDbObjectId& layerId,
                 const TqRsDisplayStyle* component) {
    entity->setLayer(layerId, true);
    if (component) {
        entity->setLinetype(component->linetypeId(), true);
        entity->setLineWeight(component->lineWeight(), true);
        entity->setColor(component->color(), true);
    }
    // A refused entity is deleted by the append.
    if (tqdbAppendEntity(entity, 1) == Zcad::eOk) entity->close();
}

}  // namespace

TqRsCorridorPoint* TqRsCorridorSlopeDescription::getPointForSlopeFromOneSection(
    const ZcArray<TqRsCorridorPoint*>& left, const ZcArray<TqRsCorridorPoint*>& right,
    int isMin) const {
    const int side = isMin ? m_slopeDirectionTypeMin : m_slopeDirectionTypeMax;
    const int counting = isMin ? m_slopeCalculateDirectionMin : m_slopeCalculateDirectionMax;
    const int b = isMin ? m_slopeLineNumberMin : m_slopeLineNumberMax;
    const int l = left.length(), r = right.length();
    auto at = [](const ZcArray<TqRsCorridorPoint*>& list, int index) -> TqRsCorridorPoint* {
        return index >= 0 && index < list.length() ? list[index] : nullptr;
    };
    if (b < 0) return nullptr;
    switch (side) {
        case 1:
            if (counting == 0 || counting == 3) return at(left, l - 1 - b);
            if (counting == 1 || counting == 2) return at(left, b);
            return nullptr;
        case 2:
            if (counting == 0 || counting == 2) return at(right, r - 1 - b);
            if (counting == 1 || counting == 3) return at(right, b);
            return nullptr;
        case 0:
            if (counting == 2) return b < l ? at(left, b) : at(right, b - l);
            if (counting == 3) return b < r ? at(right, r - 1 - b) : at(left, b - r);
            return nullptr;
        default:
            return nullptr;
    }
}

void TqRsCorridorSlopeDescription::drawSlope() const {
    assertReadEnabled();
    SlopeLinesOwner minLines, maxLines;
    double minOffset = 0.0, maxOffset = 0.0;
    createCharacteristicLinesForSlope(minLines.lines, 1, &minOffset);
    createCharacteristicLinesForSlope(maxLines.lines, 0, &maxOffset);
    if (!m_corridorData) return;

    ZcDbObjectPointer<TqDbAlignment> alignment(m_corridorData->alignmentId(), ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return;
    const TqRsAlignmentPlan& plan = alignment->plan();

    ZcDbDatabase* db = slopeWorkingDatabase();
    ZcDbObjectPointer<TqDbCorridorSlopeStyle> style(m_styleId, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) {
        TqCrStyleManager* styles = tqcrStyleManager();
        if (!styles) return;
        style.open(styles->styleStandard(TqCr::kStyleObjectSlope, db), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return;
    }

    const CString layerName = m_name + style->layerNamePrefix();
    ZcDbObjectId layerId;
    if (tqdbGetLayerIdFromString(layerName.GetString(), layerId) == Zcad::eOk) {
        if (style->clearLayer()) tqutEraseAllEntitiesByLayer(layerName.GetString());
    } else {
        tqdbAddLayer(layerName.GetString(), layerId, 7, ZcDb::kLnWtByLwDefault);
    }

    if (const TqRsDisplayStyle* boundaries = style->displayBoundaries()) {
        for (const SlopeLines* lines : {&minLines.lines, &maxLines.lines})
            for (const ZcArray<ZcGePoint3d>* line : *lines) {
                ZcGePoint3dArray vertices;
                for (const ZcGePoint3d& point : *line) vertices.append(point);
                slopeAppend(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, vertices, false), layerId,
                            boundaries);
            }
    }

    const double step = kSlopeStrokeStep * tqstOutputScale(db);
    // A step that is not positive would never leave the first station.
    if (!(step > 0.0) || !std::isfinite(step)) {
        zcutPrintf(L"\nМасштаб вывода чертежа не положителен: штрихи откоса \"%s\" не построены.\n",
                   m_name.GetString());
        return;
    }
    const double limit = 2.0 * std::max(minOffset, maxOffset);
    const bool flat = style->createIn2DMode() != 0;
    // Strokes are only drawn within the limit of the alignment: the edges'
    // segments near each stroke's station are all it looks at.
    const TqCrSlopeCrossings maxCrossings(maxLines.lines.asArrayPtr(), maxLines.lines.length());
    for (const ZcArray<ZcGePoint3d>* line : minLines.lines) {
        if (line->length() < 2) continue;
        const TqCrSlopeCrossings minCrossings(&line, 1);
        double first = plan.stationOffset(ZcGePoint2d(line->first().x, line->first().y)).x;
        if (first <= kSlopeUnset) first = 0.0;
        double last = plan.stationOffset(ZcGePoint2d(line->last().x, line->last().y)).x;
        if (last <= kSlopeUnset) last = plan.endStation();
        bool longStroke = true;
        for (long k = 0;; ++k) {
            const double s = first + static_cast<double>(k) * step;
            if (!(s <= last)) break;
            const ZcGePoint2d origin = plan.pointLocation(s, 0.0);
            if (slopeIsUnset(origin)) continue;
            const ZcGeVector2d direction = plan.direction(s);
            const ZcGeVector2d across(-direction.y, direction.x);
            ZcGePoint3d a, b;
            if (!minCrossings.nearest(origin, across, limit, a)) continue;
            if (std::hypot(a.x - origin.x, a.y - origin.y) > limit) continue;
            if (!maxCrossings.nearest(origin, across, limit, b)) continue;
            if (std::hypot(b.x - origin.x, b.y - origin.y) > limit) continue;
            // The stroke starts at the higher point; the Min point on a tie.
            if (a.z < b.z) std::swap(a, b);
            const double width = a.distanceTo(b);
            const bool percent =
                (longStroke ? style->longLinesLengthType() : style->shortLinesLengthType()) ==
                TqCr::kSlopeLinesPercent;
            // Where the two edges meet a stroke has no length: nothing is
            // drawn, but a stroke by percent still takes its turn, so the
            // strokes after it keep their places in the long and short
            // alternation. One by length has no part of the width to take.
            if (!(width > 0.0)) {
                if (percent) longStroke = !longStroke;
                continue;
            }
            double t = 0.0;
            if (longStroke)
                t = percent ? style->longLinesPercent() : style->longLinesLength() / width;
            else
                t = percent ? style->shortLinesPercent() : style->shortLinesLength() / width;
            ZcGePoint3d start = a;
            ZcGePoint3d end(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
            if (flat) start.z = end.z = 0.0;
            slopeAppend(new ZcDbLine(start, end), layerId,
                        longStroke ? style->displayLongLines() : style->displayShortLines());
            longStroke = !longStroke;
        }
    }
}
