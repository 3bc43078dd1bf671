#include "tqsurfaceobjects/tqdbgradenew.h"

#include <cmath>

#include "tqmathematics/tqgesurface.h"
#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The points of the curve at its stored parameters and at each whole
// parameter between them; the whole curve where a parameter is not given.
void gradeCurvePoints(const ZcDbCurve* curve, double start, double end, ZcGePoint3dArray& points) {
    points.setLogicalLength(0);
    double first = 0.0, last = 0.0;
    if (curve->getStartParam(first) != Zcad::eOk || curve->getEndParam(last) != Zcad::eOk) return;
    if (start > TqDbGradeNew::kNoParam / 10) first = start;
    if (end > TqDbGradeNew::kNoParam / 10) last = end;
    auto at = [&](double param) {
        ZcGePoint3d point;
        if (curve->getPointAtParam(param, point) == Zcad::eOk) points.append(point);
    };
    at(first);
    for (double k = std::floor(first) + 1.0; k < last; k += 1.0) at(k);
    if (last > first) at(last);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbGradeNew, L"TqDbEntity", 3071, L"TQDBGRADENEW",
                     {TqSf::kModuleName, L"Object of TqDbGradeNew", TqSf::kFiller})

TqDbGradeNew::TqDbGradeNew() = default;

TqDbGradeNew::~TqDbGradeNew() = default;

ZcDbObjectId TqDbGradeNew::footprintObjectId() const {
    assertReadEnabled();
    return m_footprintObjectId;
}

void TqDbGradeNew::setFootprintObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_footprintObjectId = id;
}

bool TqDbGradeNew::updateFromObject() const {
    assertReadEnabled();
    return m_updateFromObject;
}

void TqDbGradeNew::setUpdateFromObject(bool on) {
    assertWriteEnabled();
    m_updateFromObject = on;
}

double TqDbGradeNew::footprintStartParam() const {
    assertReadEnabled();
    return m_footprintStartParam;
}

double TqDbGradeNew::footprintEndParam() const {
    assertReadEnabled();
    return m_footprintEndParam;
}

void TqDbGradeNew::setFootprintParams(double start, double end) {
    assertWriteEnabled();
    m_footprintStartParam = start;
    m_footprintEndParam = end;
    if (m_updateFromObject) loadFootprintFromObject();
}

TqDbGradeNew::GradeTarget TqDbGradeNew::gradeTarget() const {
    assertReadEnabled();
    return m_gradeTarget;
}

void TqDbGradeNew::setGradeTarget(GradeTarget target) {
    assertWriteEnabled();
    m_gradeTarget = target;
}

CString TqDbGradeNew::targetSurfaceName() const {
    assertReadEnabled();
    return m_targetSurfaceName;
}

void TqDbGradeNew::setTargetSurfaceName(const CString& name) {
    assertWriteEnabled();
    m_targetSurfaceName = name;
}

ZcDbObjectId TqDbGradeNew::contourObjectId() const {
    assertReadEnabled();
    return m_contourObjectId;
}

void TqDbGradeNew::setContourObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_contourObjectId = id;
}

const TqDb3dPolyline* TqDbGradeNew::footprint() const {
    assertReadEnabled();
    return &m_footprint;
}

const ZcGePoint3dArray& TqDbGradeNew::contour() const {
    assertReadEnabled();
    return m_contour;
}

int TqDbGradeNew::updateContour() {
    assertWriteEnabled();
    ZcDbObjectPointer<ZcDbCurve> curve(m_contourObjectId, ZcDb::kForRead);
    if (curve.openStatus() != Zcad::eOk) return 1;
    gradeCurvePoints(curve.object(), kNoParam, kNoParam, m_contour);
    return 0;
}

int TqDbGradeNew::loadFootprintFromObject(const ZcDbCurve* curve) {
    assertWriteEnabled();
    ZcDbObjectPointer<ZcDbCurve> opened;
    if (!curve) {
        if (opened.open(m_footprintObjectId, ZcDb::kForRead) != Zcad::eOk) return 1;
        curve = opened.object();
    }
    ZcGePoint3dArray points;
    gradeCurvePoints(curve, m_footprintStartParam, m_footprintEndParam, points);
    m_footprint.reset(0);
    for (int i = 0; i < points.length(); ++i)
        m_footprint.addVertexAt(static_cast<int>(m_footprint.numVerts()), points[i]);
    return 0;
}

int TqDbGradeNew::calculate() {
    assertWriteEnabled();
    if (TqMtGrade* mathematics = tqsfGetMathematicsGrade()) {
        // The answer is not examined: a missing surface leaves an empty one.
        TqGeSurface surface(m_targetSurfaceName);
        mathematics->getSurfaceByName(m_targetSurfaceName, surface);
    }
    return 0;
}

const TqDbGradeNewStyle& TqDbGradeNew::style() const {
    assertReadEnabled();
    return m_style;
}

void TqDbGradeNew::setStyle(const TqDbGradeNewStyle& style) {
    assertWriteEnabled();
    m_style = style;
}

Zcad::ErrorStatus TqDbGradeNew::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {491A39F8-AAC8-46E4-8B22-2007D255A5C6}
    *classId = CLSID{0x491A39F8, 0xAAC8, 0x46E4, {0x8B, 0x22, 0x20, 0x07, 0xD2, 0x55, 0xA5, 0xC6}};
    return Zcad::eOk;
}
