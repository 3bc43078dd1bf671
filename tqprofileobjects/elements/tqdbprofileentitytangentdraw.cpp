// Drawing and moving of the tangent: it has no drawing coordinates of its
// own, so both go through the owner view.
#include <memory>

#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstgeometry.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

bool TqDbProfileEntityTangent::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int regen = draw->regenType();
    // Outside 2 to 6 nothing is drawn and no trait is set. Returning false leaves the entity to
    // the host's per-viewport drawing, while the true returns below mean that drawing is complete,
    // even where nothing was put out.
    if (regen < 2 || regen > 6) return false;
    draw->subEntityTraits().setLineType(linetypeId());
    draw->subEntityTraits().setTrueColor(color());
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, ownerView(), ZcDb::kForRead) != Zcad::eOk) return true;
    // A view that uses faults gets no geometry from the tangent itself. The view was opened by
    // hand, so each way out after a successful open has to close it.
    if (view->useFaults()) {
        view->close();
        return true;
    }
    // All that is needed from the view is copied out here, so it can be closed before any drawing
    // starts.
    const ZcGeBoundBlock2d bound = view->acadBound();
    const ZcGePoint3d p1 = view->transToAcad(m_start, false);
    const ZcGePoint3d p2 = view->transToAcad(m_end, false);
    view->close();
    // Traits apply to geometry sent after them, so the marker has to be set before the polyline.
    draw->subEntityTraits().setSelectionMarker(-2147483648LL);
    // Clipping changes its arguments, so it works on copies; p1 and p2 stay whole for the arrow,
    // which is placed and sized by the full tangent and not by the visible part.
    ZcGePoint3d a = p1;
    ZcGePoint3d b = p2;
    if (!tqstClipLine(bound, a, b)) return true;
    const ZcGePoint3d segment[2] = {a, b};
    draw->geometry().polyline(2, segment, nullptr, -1);
    if (m_start.isEqualTo(m_end)) return true;
    if (isArrowVisible()) {
        const ZcGeVector3d v = p2 - p1;
        const double length = v.length();
        // The ends differ in station and elevation by now, but could still meet in the drawing;
        // the test avoids dividing by zero.
        if (length > 0.0) {
            const ZcGeVector3d u = v / length;
            const ZcGeVector3d n(-u.y, u.x, 0.0);
            const ZcGePoint3d m = p1 + v / 2.0;
            // The arrow grows with the tangent and sits centred on its middle. A drawn length of
            // 200 gives an arrow 17 long and a side offset of 2.4, with its ends 8.5 either side
            // of the point at 100.
            const double arrow = length / 100.0 * 8.5;
            const double width = length / 100.0 * 1.2;
            drawClippedArrowHead(draw, bound, m + u * (arrow / 2.0), m - u * (arrow / 2.0),
                                 n * width);
        }
    }
    // Only an open write can record it: a tangent drawn while open for read
    // (a picture, an explode) has nothing to record.
    if (isWriteEnabled()) recordGraphicsModified(true);
    return true;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subTransformBy(const ZcGeMatrix3d& matrix) {
    assertWriteEnabled();
    ZcGeVector2d shift;
    // A matrix from which no shift can be taken leaves the tangent unchanged and still reports
    // success.
    if (!moveShiftOf(matrix, shift)) return Zcad::eOk;
    // Both ends get the same shift, so length and grade are kept: (0, 10) to (100, 12) moved by
    // (5, 1) becomes (5, 11) to (105, 13), still rising 2 in 100.
    m_start += shift;
    m_end += shift;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                                                  ZcDbEntity*& copy) const {
    assertReadEnabled();
    copy = nullptr;
    // The copy is held by a smart pointer until the transform has succeeded, so a failure frees it
    // and copy stays null. On success the caller takes ownership.
    std::unique_ptr<TqDbProfileEntityTangent> made(new TqDbProfileEntityTangent(*this));
    const Zcad::ErrorStatus es = made->transformBy(matrix);
    if (es != Zcad::eOk) return es;
    copy = made.release();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subWblockClone(ZcRxObject*, ZcDbObject*& clone,
                                                           ZcDbIdMapping&, bool) const {
    // A null clone with eOk tells the caller that nothing was cloned, without stopping the whole
    // operation.
    clone = nullptr;
    return Zcad::eOk;
}

bool TqDbProfileEntityTangent::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3d a;
    ZcGePoint3d b;
    // Tested before anything is allocated, so a false return leaves the array unchanged.
    if (getAcadPoints(a, b, false) != Zcad::eOk) return false;
    auto* pl = new ZcDbPolyline();
    pl->setPropertiesFrom(this);
    // Must follow setPropertiesFrom, which would otherwise put the tangent's own linetype back.
    // Without a working database the copied linetype stays.
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    pl->addVertexAt(0, ZcGePoint2d(a.x, a.y));
    pl->addVertexAt(1, ZcGePoint2d(b.x, b.y));
    entities.append(pl);
    return true;
}

bool TqDbProfileEntityTangent::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3d a;
    ZcGePoint3d b;
    if (getAcadPoints(a, b, false) != Zcad::eOk) return false;
    ZcGePoint3dArray points;
    points.append(a);
    points.append(b);
    // The final false keeps the polyline open. Unlike model2d, the points keep their z here. The
    // receiver of the array owns the new entity.
    auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, false);
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    entities.append(pl);
    return true;
}

bool TqDbProfileEntityTangent::isClosed() const {
    return false;
}

bool TqDbProfileEntityTangent::isPeriodic() const {
    return false;
}

// True whenever the drawing points can be had, so false here means that the conversion failed, not
// that the tangent is bent.
bool TqDbProfileEntityTangent::isPlanar() const {
    ZcGePoint3d a;
    ZcGePoint3d b;
    return getAcadPoints(a, b, false) == Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getStartPoint(ZcGePoint3d& point) const {
    ZcGePoint3d end;
    // Both ends are always converted together; the one not asked for is dropped.
    return getAcadPoints(point, end, false);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getEndPoint(ZcGePoint3d& point) const {
    ZcGePoint3d start;
    return getAcadPoints(start, point, false);
}
