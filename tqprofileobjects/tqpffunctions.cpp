#include "tqprofileobjects/tqpffunctions.h"

#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The settings kind of a plain number.
constexpr int kPffPlainNumber = 2;

}  // namespace

ZcGePoint3d tqpfGetAcadPoint(const ZcGePoint2d& stationElevation, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGePoint3d(0.0, 0.0, 0.0);
    return view->transToAcad(stationElevation, true);
}

ZcGePoint2d tqpfGetStElPoint(const ZcGePoint3d& point, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGePoint2d(0.0, 0.0);
    return view->transToStEl(point, true);
}

ZcGeVector3d tqpfGetAcadVector(const ZcGeVector2d& vector, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGeVector3d(0.0, 0.0, 0.0);
    return view->transToAcad(ZcGePoint2d(vector.x, vector.y), false) -
           view->transToAcad(0.0, 0.0, false);
}

ZcGeVector2d tqpfGetStElVector(const ZcGeVector3d& vector, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGeVector2d(0.0, 0.0);
    const ZcGePoint2d moved = view->transToStEl(view->transToAcad(0.0, 0.0, false) + vector, false);
    return ZcGeVector2d(moved.x, moved.y);
}

void tqpfSetProfileGetGeologySectionBorderFunc(bool (*border)(const ZcDbObjectId& geologyData,
                                                              ZcGePoint2d& lower,
                                                              ZcGePoint2d& upper)) {
    if (TqPfObjectsApp* app = tqpfGetApplication()) app->geologySectionBorderFunc = border;
}

CString tqpfDoubleToString(double value) {
    const auto* format = dynamic_cast<const TqStValueDouble*>(tqstSettingsValue(kPffPlainNumber));
    // Without drawing settings the number's own shortest text.
    if (!format) {
        CString text;
        text.Format(L"%.15g", value);
        return text;
    }
    return format->valueToPrompt(value);
}
