// The node scheme's drawing: its block at the node, turned along the main
// way and, on a well, scaled to the well's drawn diameter.
#include <cmath>

#include "../internal/tqntdrawview.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The scale is that of the working database, whichever network is being drawn; without host
// services a null database is passed on.
double schemeDrawOutputScale() {
    return tqobGetOutputScale(
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr);
}

// The id of the block definition of the name; null when there is none.
ZcDbObjectId schemeDrawBlock(const CString& name) {
    if (name.IsEmpty()) return ZcDbObjectId::kNull;
    ZcDbBlockTableRecord* block = tqdbGetBlockDefinition(name, ZcDb::kForRead);
    if (!block) return ZcDbObjectId::kNull;
    // The id is taken while the record is still open, as the pointer must not be used after
    // close().
    const ZcDbObjectId id = block->objectId();
    block->close();
    return id;
}

}  // namespace

bool TqDbNodeScheme::worldDraw(ZcGiWorldDraw* draw) {
    if (!draw) return true;
    tqntDrawAsAsked(
        draw, m_pNet, [&] { draw2d(draw); }, [&] { draw3d(draw); });
    return true;
}

bool TqDbNodeScheme::draw2d(ZcGiWorldDraw* draw) const {
    if (!draw) return false;
    if (!isDefined() && m_pNet && m_pNet->isViewNodeScheme()) return false;
    // The point stays at the origin when the network, the node or its index is not available, so
    // the block can still be drawn.
    ZcGePoint2d plan(0.0, 0.0);
    int index = 0;
    if (m_pNet && m_pNode && m_pNet->getVertexIndex(m_pNode->id(), index))
        m_pNet->getPointAt(index, plan);
    const ZcGePoint3d at(plan.x, plan.y, 0.0);
    const ZcDbObjectId block = schemeDrawBlock(m_blockName);
    if (block.isNull()) return false;

    ZcDbBlockReference reference(at, block);
    if (m_pNet) {
        reference.setColor(m_pNet->color());
        reference.setLayer(m_pNet->layerId());
    }
    reference.setRotation(m_mainWay.angle());
    // Scaling about the insertion point keeps the block on its node; about the origin it would
    // shift the block as well.
    reference.transformBy(ZcGeMatrix3d::scaling(blockScale(), at));
    ZcDbVoidPtrArray parts;
    // Exploding creates new entities that belong to this method, so the loop deletes each one,
    // including the texts it does not draw.
    reference.explode(parts);
    const double width =
        m_pNet ? schemeDrawOutputScale() * m_pNet->linetypeScale() * m_pNet->pipeLineWidth() : 0.0;
    for (void* item : parts) {
        auto* entity = static_cast<ZcDbEntity*>(item);
        // Polylines are tested first because they are entities too and would otherwise be drawn
        // without the network's line width.
        if (auto* polyline = ZcDbPolyline::cast(entity)) {
            polyline->setConstantWidth(width);
            draw->geometry().pline(*polyline);
        } else if (entity && !ZcDbText::cast(entity) && !ZcDbMText::cast(entity)) {
            draw->geometry().draw(entity);
        }
        delete entity;
    }
    return true;
}

bool TqDbNodeScheme::draw3d(ZcGiWorldDraw*) const {
    return false;
}

Zcad::ErrorStatus TqDbNodeScheme::explode(ZcArray<void*>& entities, int plan) {
    TqGiWorldDraw recorder;
    if (m_pNet) recorder.setInitialProps(m_pNet);
    if (plan)
        draw2d(&recorder);
    else
        draw3d(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

double TqDbNodeScheme::blockScale() const {
    const ZcDbObjectId block = schemeDrawBlock(m_blockName);
    if (block.isNull()) return 1.0;
    const auto* well = dynamic_cast<const TqDbShaft*>(m_pNode);
    // Both the C++ type and the node's own kind test must say it is a well, since a class can
    // answer kind tests differently from its base.
    if (!well || !m_pNode->isKindOf(TqDbVertex::kShaft)) return 1.0;
    // The block is measured unturned and at its own size, so the main way does not affect the
    // width.
    ZcDbBlockReference reference(ZcGePoint3d::kOrigin, block);
    reference.setDatabaseDefaults();
    ZcDbExtents extents;
    if (reference.getGeomExtents(extents) != Zcad::eOk) return 1.0;
    // A block without width has no scale to fit a well: it keeps its size.
    const double width = std::fabs(extents.maxPoint().x - extents.minPoint().x);
    // Written as a negation so that a NaN width is refused too; the second test refuses an
    // infinite one.
    if (!(width > 1e-12) || !std::isfinite(width)) return 1.0;
    // With an output scale of 0.5, a draw diameter of 2 and a block 4 wide this gives 0.5 / 2 =
    // 0.25, and the block is drawn 1 wide, like the well's circle.
    return schemeDrawOutputScale() * well->drawShaftDiameter() * 0.5 / (width * 0.5);
}
