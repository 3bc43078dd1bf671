#pragma once
// The contour preview of the surface module. Only its registration exists so
// far; its data and drawing come with it.
#include "tqobjects/tqdbentity.h"

class TqDbContourPreview : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbContourPreview, TqBsAppNameChange);

    TqDbContourPreview();
    ~TqDbContourPreview() override;
};
