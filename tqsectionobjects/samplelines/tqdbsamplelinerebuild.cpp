// The sample line's rebuild: its place on the alignment, its dynamic name
// and its line points, and the name template's values.
#include <algorithm>
#include <cmath>

#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// What the name template is given: a sample line, or else an alignment
// with a station and a number. One record for the module: rebuilds fill
// and clear it around their single call, so they do not nest.
struct SampleLineNameData {
    TqDbSampleLine* line = nullptr;
    TqDbAlignment* alignment = nullptr;
    double station = -1e20;
    std::int32_t number = -1;
};

SampleLineNameData& sampleLineNameData() {
    static SampleLineNameData data;
    return data;
}

int sampleLineNameValue(TqDbAlignment* alignment, double station, std::int32_t number,
                        const CString& name, COleVariant& value, const TqStValue* format) {
    if (name == TqSc::kFeatureAlignmentName) {
        value = alignment->name();
    } else if (name == TqSc::kFeatureLineStation) {
        value = tqdbStationToString(station, alignment, 0, const_cast<TqStValue*>(format));
    } else if (name == TqSc::kFeatureNextCounter) {
        value = static_cast<int>(number);
    } else {
        return 0;
    }
    return 1;
}

bool isNoPoint(const ZcGePoint2d& point) {
    return point.isEqualTo(ZcGePoint2d(-1e20, -1e20));
}

// Whether a (station, offset) of the plan is a place on it.
bool isOnPlan(const ZcGePoint2d& stationOffset) {
    return stationOffset.x > -1e19 && stationOffset.y > -1e19 && std::isfinite(stationOffset.x) &&
           std::isfinite(stationOffset.y);
}

// The foot of `point` on the unbounded line through `origin` along the unit `d`.
ZcGePoint2d footOnLine(const ZcGePoint2d& point, const ZcGePoint2d& origin, const ZcGeVector2d& d) {
    return origin + d * (point - origin).dotProduct(d);
}

}  // namespace

int TqDbSampleLine::layout_FeatureGetValueName(const CString& name, COleVariant& value,
                                               const TqStValue* format) {
    const SampleLineNameData& data = sampleLineNameData();
    if (data.line) {
        TqDbAlignment* alignment = data.line->alignment(ZcDb::kForRead);
        if (!alignment) return 0;
        const int answered = sampleLineNameValue(
            alignment, data.line->station(), data.line->sampleLineNumber(), name, value, format);
        alignment->close();
        return answered;
    }
    if (data.alignment)
        return sampleLineNameValue(data.alignment, data.station, data.number, name, value, format);
    return 0;
}

void TqDbSampleLine::connectToSampleLineNameData(TqStFeatureData& featureData) {
    featureData.removeAll();
    featureData.setFeatureGetValueFunc(&layout_FeatureGetValueName);
    featureData.valueAppend(tqstDefaultValue(1, TqSc::kFeatureAlignmentName), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(11, TqSc::kFeatureLineStation), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(0, TqSc::kFeatureNextCounter), 1, 0, 0);
}

void TqDbSampleLine::fillSampleLineNameData(TqDbAlignment* alignment, double station,
                                            std::int32_t number) {
    SampleLineNameData& data = sampleLineNameData();
    data.line = nullptr;
    data.alignment = alignment;
    data.station = station;
    data.number = number;
}

void TqDbSampleLine::fillSampleLineNameData(TqDbSampleLine* sampleLine) {
    SampleLineNameData& data = sampleLineNameData();
    data = SampleLineNameData();
    data.line = sampleLine;
}

void TqDbSampleLine::clearSampleLineNameData() {
    sampleLineNameData() = SampleLineNameData();
}

void TqDbSampleLine::updateLine() {
    // A line whose container or alignment does not open is left as it is.
    TqDbAlignment* opened = alignment(ZcDb::kForRead);
    if (!opened) return;
    updateLine(opened);
    opened->close();
}

void TqDbSampleLine::updateLine(TqDbAlignment* alignment) {
    assertWriteEnabled();
    if (!alignment) return;
    const TqRsAlignmentPlan& plan = alignment->plan();
    // 1. The place on the alignment.
    if (m_type == TqSc::kSampleLineByStation) {
        m_coordinate = plan.pointLocation(m_station, 0.0);
        m_valid = !isNoPoint(m_coordinate);
    } else if (m_type == TqSc::kSampleLineByCoordinate) {
        const double station = plan.stationOffset(m_coordinate).x;
        moveStationTo(station);
        m_valid = m_station > -1e19;
    }
    // 2. The dynamic name, unique among the container's lines.
    if (m_dynamicName && !m_nameContent.IsEmpty()) {
        TqStFeatureData featureData;
        connectToSampleLineNameData(featureData);
        fillSampleLineNameData(alignment, m_station, m_number);
        const CString text = tqstContentToDisplay(m_nameContent, &featureData);
        clearSampleLineNameData();
        featureData.removeAll();
        if (text.CollateNoCase(name()) != 0) {
            TqDbSections* container = sections(ZcDb::kForRead);
            if (container) {
                setName(container->lineNextName(text, objectId()));
                container->close();
            }
        }
    }
    // 3. The line points by geometry mode.
    m_linePoints.setLogicalLength(0);
    if (!m_valid) return;
    const ZcGeVector2d d = plan.direction(m_station).rotateBy(m_crossAngle);
    switch (m_geometryType) {
        case TqSc::kSampleGeometryPoints: {
            if (m_samplePoints.isEmpty()) {
                m_linePoints.append(m_coordinate);
                m_linePoints.append(m_coordinate);
                break;
            }
            for (int i = 0; i < m_samplePoints.length(); ++i) {
                TqRsSamplePoint* point = m_samplePoints[i];
                if (point->m_type == TqSc::kSamplePointCoordinate) {
                    const ZcGePoint2d foot = footOnLine(point->m_coordinate, m_coordinate, d);
                    const ZcGePoint2d stationOffset = plan.stationOffset(foot);
                    // A foot the alignment does not reach (past either end)
                    // has no offset: the point stays invalid and out of
                    // the line, keeping what it had.
                    if (!isOnPlan(stationOffset)) {
                        point->m_valid = false;
                        continue;
                    }
                    point->storeComputed(point->m_coordinate, stationOffset.y);
                } else {
                    point->storeComputed(m_coordinate - d * point->m_offset, point->m_offset);
                }
                point->m_valid = true;
            }
            // The exchange sort of the points by offset; equal offsets need
            // not keep their order.
            const int count = m_samplePoints.length();
            for (int i = 0; i < count - 1; ++i)
                for (int j = i + 1; j < count; ++j)
                    if (m_samplePoints[i]->m_offset > m_samplePoints[j]->m_offset) {
                        TqRsSamplePoint* held = m_samplePoints[i];
                        m_samplePoints[i] = m_samplePoints[j];
                        m_samplePoints[j] = held;
                    }
            // The ends reach every point that has its place; without one the
            // line is the station point, as without points.
            double first = 0.0, last = 0.0;
            for (int i = 0; i < count; ++i)
                if (m_samplePoints[i]->m_valid) {
                    first = std::min(first, m_samplePoints[i]->m_offset);
                    last = std::max(last, m_samplePoints[i]->m_offset);
                }
            m_linePoints.append(m_coordinate + d * std::fabs(first));
            m_linePoints.append(m_coordinate - d * last);
            break;
        }
        case TqSc::kSampleGeometryWidth:
            m_linePoints.append(m_coordinate + d * std::fabs(m_leftWidth));
            m_linePoints.append(m_coordinate - d * m_rightWidth);
            break;
        case TqSc::kSampleGeometryPolyline:
            m_linePoints = m_userPolyline;
            break;
        default:
            break;
    }
    rebuildMirror();
}

void TqDbSampleLine::rebuildMirror() {
    m_mirror.reset(false, 0);
    for (int i = 0; i < m_linePoints.length(); ++i)
        m_mirror.addVertexAt(static_cast<unsigned int>(i), m_linePoints[i], 0.0, -1.0, -1.0);
}
