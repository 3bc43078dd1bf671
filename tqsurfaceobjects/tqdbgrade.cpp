#include "tqsurfaceobjects/tqdbgrade.h"

#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

constexpr int kGradeResultGrowLength = 8;

template <class T>
void deleteGradeResults(ZcArray<T*>& list) {
    for (int i = 0; i < list.length(); ++i) delete list[i];
    list.setPhysicalLength(0);
    list.setGrowLength(kGradeResultGrowLength);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbGrade, L"TqDbEntity", 3071, L"TQDBGRADE",
                     {TqSf::kModuleName, L"Object of TqDbGrade", TqSf::kFiller})

TqDbGrade::TqDbGrade() {
    for (auto* list : {&m_cutDaylights, &m_fillDaylights, &m_cutPolygons, &m_fillPolygons,
                       &m_reservedPolylines, &m_boundaries})
        list->setGrowLength(kGradeResultGrowLength);
    m_cutProjections.setGrowLength(kGradeResultGrowLength);
    m_fillProjections.setGrowLength(kGradeResultGrowLength);
}

TqDbGrade::~TqDbGrade() {
    freeResults();
}

ZcArray<ZcGePolyline3d*>& TqDbGrade::cutDaylights() {
    assertReadEnabled();
    return m_cutDaylights;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::fillDaylights() {
    assertReadEnabled();
    return m_fillDaylights;
}
ZcArray<ZcGeLineSeg3d*>& TqDbGrade::cutProjections() {
    assertReadEnabled();
    return m_cutProjections;
}
ZcArray<ZcGeLineSeg3d*>& TqDbGrade::fillProjections() {
    assertReadEnabled();
    return m_fillProjections;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::cutPolygons() {
    assertReadEnabled();
    return m_cutPolygons;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::fillPolygons() {
    assertReadEnabled();
    return m_fillPolygons;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::reservedPolylines() {
    assertReadEnabled();
    return m_reservedPolylines;
}
ZcArray<ZcGePolyline3d*>& TqDbGrade::boundaries() {
    assertReadEnabled();
    return m_boundaries;
}

void TqDbGrade::clearData() {
    assertWriteEnabled();
    freeResults();
}

void TqDbGrade::freeResults() {
    deleteGradeResults(m_cutDaylights);
    deleteGradeResults(m_fillDaylights);
    deleteGradeResults(m_cutProjections);
    deleteGradeResults(m_fillProjections);
    deleteGradeResults(m_cutPolygons);
    deleteGradeResults(m_fillPolygons);
    deleteGradeResults(m_reservedPolylines);
    deleteGradeResults(m_boundaries);
}

void TqDbGrade::calculate() {
    assertWriteEnabled();
    clearData();
    TqMtGrade* mathematics = tqsfGetMathematicsGrade();
    if (!mathematics) return;
    mathematics->grade = this;
    mathematics->cutDaylights = &m_cutDaylights;
    mathematics->fillDaylights = &m_fillDaylights;
    mathematics->cutProjections = &m_cutProjections;
    mathematics->fillProjections = &m_fillProjections;
    mathematics->cutPolygons = &m_cutPolygons;
    mathematics->fillPolygons = &m_fillPolygons;
    mathematics->reservedPolylines = &m_reservedPolylines;
    mathematics->boundaries = &m_boundaries;
    mathematics->calculate();
}
