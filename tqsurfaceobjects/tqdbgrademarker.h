#pragma once
// The grade marker of the surface module. Only its registration and class
// identifier exist so far; its data, drawing and filing come with it.
#include "tqobjects/tqdbentity.h"

class TqDbGradeMarker : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGradeMarker, TqBsAppNameChange);

    TqDbGradeMarker();
    ~TqDbGradeMarker() override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
};
