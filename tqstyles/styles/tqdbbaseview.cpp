/*
 * Holds the geology top line of a view as a polyline in view coordinates and finds its elevation
 * at an x by crossing it with a vertical line. The line lives only in memory, since filing passes
 * on just the base class's fields.
 */
#include "tqstyles/tqdbbaseview.h"

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbxline.h"

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbBaseView, L"TqDbStyleEntity")

TqDbBaseView::TqDbBaseView() = default;

TqDbBaseView::TqDbBaseView(const TqDbBaseView& other) : TqDbStyleEntity(other) {}

// The target keeps the top line it already has.
TqDbBaseView& TqDbBaseView::operator=(const TqDbBaseView& other) {
    TqDbStyleEntity::operator=(other);
    return *this;
}

TqDbBaseView::~TqDbBaseView() = default;

void TqDbBaseView::setGeologyTopProfile(const ZcArray<ZcGePoint2d>& points) {
    // Empties the polyline first, so a shorter line leaves no old vertices behind.
    m_geologyTopProfile.reset(false, static_cast<unsigned>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        m_geologyTopProfile.addVertexAt(static_cast<unsigned>(i), points[i], 0.0, -1.0, -1.0);
}

void TqDbBaseView::clearGeologyTopProfile() {
    assertWriteEnabled();
    m_geologyTopProfile.reset(false, 0);
}

double TqDbBaseView::geologyTopProfileElevationAt(double x) const {
    assertReadEnabled();
    if (m_geologyTopProfile.numVerts() == 0) return kTqDbNoGeologyTop;
    ZcDbXline vertical;
    vertical.setBasePoint(ZcGePoint3d(x, 0.0, 0.0));
    vertical.setUnitDir(ZcGeVector3d::kYAxis);
    ZcGePoint3dArray points;
    // With a top line from (0, 10) to (10, 20), x = 5 answers 15 and x = 12 answers 22, on the
    // prolonged last segment.
    if (m_geologyTopProfile.intersectWith(&vertical, ZcDb::kExtendBoth, points) != Zcad::eOk ||
        points.isEmpty())
        return kTqDbNoGeologyTop;
    return points[0].y;
}

Zcad::ErrorStatus TqDbBaseView::dwgOutFields(ZcDbDwgFiler* filer) const {
    TqDbStyleEntity::dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBaseView::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return filer->filerStatus();
}
