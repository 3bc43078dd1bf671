/*
 * Writes a polyline into model space vertex by vertex as the jig's callbacks report points. The
 * first accepted point creates the entity, later ones append to it, an undo drops its last vertex,
 * and the end of input sets the final bulge and the closed flag. m_idPolyline carries the state
 * between the calls: while it is null, the next point starts a new polyline. Between callbacks the
 * entity stays closed and is reopened for write by its id.
 */
#include "tqutilities/tqutjig2dpolyline.h"

#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"

namespace {

ZcDbDatabase* workingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

TqUtJig2dPolyline::TqUtJig2dPolyline() {
    if (ZcDbDatabase* db = workingDatabase()) {
        m_idPlineLayer = db->layerZero();
        m_idLayer = m_idPlineLayer;
        ZcDbLinetypeTable* linetypes = nullptr;
        if (db->getLinetypeTable(linetypes, ZcDb::kForRead) == Zcad::eOk) {
            linetypes->getAt(L"CONTINUOUS", m_idLinetype);
            linetypes->close();
        }
    }
}

TqUtJig2dPolyline::~TqUtJig2dPolyline() = default;

bool TqUtJig2dPolyline::onPointAdded(ZcGePoint3d& point, double& bulge) {
    if (m_idPolyline.isNull()) {
        ZcDbDatabase* db = workingDatabase();
        if (!db) return false;
        auto* polyline = new ZcDbPolyline();
        polyline->setDatabaseDefaults(db);
        // A null id, as when the linetype could not be looked up, leaves the value from
        // setDatabaseDefaults in place.
        if (!m_idLinetype.isNull()) polyline->setLinetype(m_idLinetype);
        polyline->setLinetypeScale(m_dLinetypeScale);
        polyline->setColor(tqedStringToColor(m_strColor));
        if (!m_idPlineLayer.isNull()) polyline->setLayer(m_idPlineLayer);
        polyline->addVertexAt(0, ZcGePoint2d(point.x, point.y), bulge);
        ZcDbBlockTableRecord* modelSpace = nullptr;
        ZcDbBlockTable* blocks = nullptr;
        bool added = false;
        if (db->getBlockTable(blocks, ZcDb::kForRead) == Zcad::eOk) {
            if (blocks->getAt(L"*Model_Space", modelSpace, ZcDb::kForWrite) == Zcad::eOk) {
                added = modelSpace->appendZcDbEntity(m_idPolyline, polyline) == Zcad::eOk;
                modelSpace->close();
            }
            blocks->close();
        }
        // After a successful append the database owns the polyline, so it is only closed;
        // otherwise it still belongs to this method and must be deleted.
        if (added) {
            polyline->close();
        } else {
            delete polyline;
            m_idPolyline = ZcDbObjectId::kNull;
        }
        return true;
    }
    ZcDbPolyline* polyline = nullptr;
    if (zcdbOpenObject(polyline, m_idPolyline, ZcDb::kForWrite) != Zcad::eOk) return false;
    const unsigned count = polyline->numVerts();
    // A bulge is stored at the vertex where its segment starts, so the arc into the new point goes
    // on the previous vertex. With 3 vertices the bulge is set at index 2 and the new point gets
    // index 3.
    if (count > 0) polyline->setBulgeAt(count - 1, bulge);
    polyline->addVertexAt(count, ZcGePoint2d(point.x, point.y), 0.0);
    polyline->close();
    return true;
}

bool TqUtJig2dPolyline::onPointRemoved() {
    ZcDbPolyline* polyline = nullptr;
    if (zcdbOpenObject(polyline, m_idPolyline, ZcDb::kForWrite) != Zcad::eOk) return false;
    if (polyline->numVerts() <= 1) {
        polyline->erase();
        m_idPolyline = ZcDbObjectId::kNull;
    } else {
        polyline->removeVertexAt(polyline->numVerts() - 1);
    }
    polyline->close();
    return true;
}

void TqUtJig2dPolyline::onExit(int status, bool closed, double bulge) {
    m_nResult = m_idPolyline.isNull() ? -5002 : status;
    ZcDbPolyline* polyline = nullptr;
    if (m_idPolyline.isNull() ||
        zcdbOpenObject(polyline, m_idPolyline, ZcDb::kForWrite) != Zcad::eOk)
        return;
    const unsigned count = polyline->numVerts();
    // One vertex makes no segment, so the entity is erased and the id goes back to null.
    if (count <= 1) {
        polyline->erase();
        m_idPolyline = ZcDbObjectId::kNull;
    } else {
        polyline->setBulgeAt(count - 1, bulge);
        polyline->setClosed(closed);
    }
    polyline->close();
}
