/*
 * Copies display settings from one entity to another in two steps. When both are a TqDbPoint, the
 * marker and description settings go over first, whatever the flags say. Colour, layer, linetype
 * and linetype scale then follow for the flags that are set, and visibility in any case.
 */
#include "tqobjects/tqobmatchprop.h"

#include "tqobjects/tqdbpoint.h"

void TqObMatchProp::copyProperties(ZcDbEntity* pSrcEntity, ZcDbEntity* pTrgEntity,
                                   unsigned int flag) const {
    if (!pSrcEntity || !pTrgEntity) return;
    // The survey point's own display settings come first; its positions,
    // texts, name line and leader stay the target's.
    TqDbPoint* source = TqDbPoint::cast(pSrcEntity);
    TqDbPoint* target = TqDbPoint::cast(pTrgEntity);
    // The cast gives null for another class, so a mixed pair goes straight to the common
    // properties.
    if (source && target) {
        target->SetMarkerType(source->GetMarkerType());
        target->SetMarkerCircle(source->GetMarkerCircle());
        target->SetMarkerSquare(source->GetMarkerSquare());
        target->SetMarkerFill(source->GetMarkerFill());
        // A size under 0.01 is not copied: a source of 0.005 leaves the target's marker size as it
        // was.
        if (source->GetMarkerSize() >= 0.01) target->SetMarkerSize(source->GetMarkerSize());
        target->SetMarkerAngleByDesc(source->GetMarkerAngleByDesc());
        target->SetMarkerViewFlag(source->GetMarkerViewFlag());
        target->SetMarkerSizeFlag(source->GetMarkerSizeFlag());
        target->SetDescColorNumber(source->GetDescColorNumber());
        target->SetDescColorElevation(source->GetDescColorElevation());
        target->SetDescColorText(source->GetDescColorText());
        // A height of 0 or less stays behind, and the target keeps its own.
        if (source->GetDescHeight() > 0) target->SetDescHeight(source->GetDescHeight());
        target->SetDescStyle(source->GetDescStyle());
        target->SetDescTextRotate(source->GetDescTextRotate());
        target->SetDescVisibleNumber(source->GetDescVisibleNumber());
        target->SetDescVisibleElevation(source->GetDescVisibleElevation());
        target->SetDescVisibleText(source->GetDescVisibleText());
    }
    if (flag & kColorFlag) pTrgEntity->setColorIndex(pSrcEntity->colorIndex(), true);
    if (flag & kLayerFlag) pTrgEntity->setLayer(pSrcEntity->layerId(), true);
    if (flag & kLtypeFlag) pTrgEntity->setLinetype(pSrcEntity->linetypeId(), true);
    if (flag & kLtscaleFlag) pTrgEntity->setLinetypeScale(pSrcEntity->linetypeScale(), true);
    pTrgEntity->setVisibility(pSrcEntity->visibility(), true);
}
