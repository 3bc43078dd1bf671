/*
 * Turns short vertex lists into 2D or 3D polylines and back into plan points, and sets up the
 * drawing the slope tests run in. The fixture loads the module, opens a document and makes its
 * database the working one; teardown undoes this in reverse.
 */
#include "tqtpslopetesting.h"

#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/rx/zrxdynamiclinker.h"

namespace tqtptest {

ZcDbPolyline* slopePolyline(const std::vector<SlopeVertex>& vertices, bool closed) {
    auto* polyline = new ZcDbPolyline();
    unsigned at = 0;
    for (const SlopeVertex& v : vertices)
        polyline->addVertexAt(at++, ZcGePoint2d(v.x, v.y), v.bulge);
    // The flag closes the outline without a repeated first vertex.
    polyline->setClosed(closed);
    return polyline;
}

TqDb3dPolyline slope3dPolyline(const std::vector<SlopeVertex>& vertices, bool closed) {
    TqDb3dPolyline polyline(1.0, 0.0);
    int at = 0;
    for (const SlopeVertex& v : vertices)
        polyline.addVertexAt(at++, ZcGePoint3d(v.x, v.y, 0.0), v.bulge);
    polyline.setClosed(closed);
    return polyline;
}

std::vector<ZcGePoint2d> slopePoints(const ZcDbPolyline& polyline) {
    std::vector<ZcGePoint2d> points;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        ZcGePoint2d p;
        polyline.getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

void SlopeDrawing::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(L"TqTopoPlanObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    // Remembered before the new document takes over, so that TearDown can put it back.
    previous = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void SlopeDrawing::TearDown() {
    // The working database is switched away before closeAll destroys it, and the module is
    // unloaded last, once no open drawing holds objects of its classes.
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    moduleLockCount = 0;
}

}  // namespace tqtptest
