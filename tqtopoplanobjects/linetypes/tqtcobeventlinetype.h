#pragma once
// The module's own line-type listener: a rule-linked line type belongs on
// topographic 3D lines only. While the module's object switch is off, an
// entity other than a topographic 3D line whose line type moved between a
// rule-linked and an ordinary one gets its old line type back; a layer given
// a rule-linked line type always does.
#include "tqtopoplanobjects/tqtceventlinetype.h"

class TqTcObEventLineType : public TqTcEventLineType {
public:
    void eventEntityLineTypeChanged(const ZcDbObjectId& entityId, const ZcDbObjectId& oldLinetypeId,
                                    ZcDbDatabase* database) override;
    void eventLayerLinetypeChanged(const ZcDbObjectId& layerId, const ZcDbObjectId& oldLinetypeId,
                                   ZcDbDatabase* database) override;
};
