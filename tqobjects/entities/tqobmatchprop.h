#pragma once
// Match properties for the objects module's entities: the common properties
// the user chose, and the visibility always.
#include "zrx/db/zdbmatchproperties.h"

class TqObMatchProp : public ZcDbMatchProperties {
public:
    void copyProperties(ZcDbEntity* pSrcEntity, ZcDbEntity* pTrgEntity,
                        unsigned int flag) const override;
};
