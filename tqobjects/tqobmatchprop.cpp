#include "tqobjects/tqobmatchprop.h"

void TqObMatchProp::copyProperties(ZcDbEntity* pSrcEntity, ZcDbEntity* pTrgEntity,
                                   unsigned int flag) const {
    if (!pSrcEntity || !pTrgEntity) return;
    // The survey point's own display settings come first once the point class is
    // registered; then the common properties the flags select.
    if (flag & kColorFlag) pTrgEntity->setColorIndex(pSrcEntity->colorIndex(), true);
    if (flag & kLayerFlag) pTrgEntity->setLayer(pSrcEntity->layerId(), true);
    if (flag & kLtypeFlag) pTrgEntity->setLinetype(pSrcEntity->linetypeId(), true);
    if (flag & kLtscaleFlag) pTrgEntity->setLinetypeScale(pSrcEntity->linetypeScale(), true);
    pTrgEntity->setVisibility(pSrcEntity->visibility(), true);
}
