#pragma once
// The match-properties protocol: a module that knows how to carry the
// properties of its own entities from one entity to another implements the
// copy; the flags say which common properties the user chose.
#include "zrx/db/zdbentity.h"

class ZcDbMatchProperties : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbMatchProperties);
    ~ZcDbMatchProperties() override;

    // The flag bits the host passes.
    enum Flags : unsigned int {
        kColorFlag = 0x1,
        kLayerFlag = 0x2,
        kLtypeFlag = 0x4,
        kThicknessFlag = 0x8,
        kLtscaleFlag = 0x10,
        kTextFlag = 0x20,
        kDimensionFlag = 0x40,
        kHatchFlag = 0x80,
        kLweightFlag = 0x100,
    };

    // Copies what the flags select from the source to the target.
    virtual void copyProperties(ZcDbEntity* pSrcEntity, ZcDbEntity* pTrgEntity,
                                unsigned int flag) const = 0;
};
