#pragma once
// The surface boundary: a 3D polyline with arcs of the surface module. Only its
// registration exists so far; its own data, drawing and filing come with it.
#include "tqobjects/tqdb3dpolyline.h"

class TqDbBoundary : public TqDb3dPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBoundary, TqBsAppNameChange);

    // The boundary type, 0 to 3; 0 for the host's pseudo-constructor.
    explicit TqDbBoundary(unsigned char type);
    ~TqDbBoundary() override;

    unsigned char boundaryType() const;

private:
    unsigned char m_type = 0;
};
