#pragma once
// The breakline (structure line) of a surface: a 3D polyline with arcs of the surface module. Only
// its registration exists so far; its own data, drawing and filing come with it.
#include "tqobjects/tqdb3dpolyline.h"

class TqDbBreakline : public TqDb3dPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBreakline, TqBsAppNameChange);

    // The breakline type, 0 to 6; 0 for the host's pseudo-constructor.
    explicit TqDbBreakline(unsigned char type);
    ~TqDbBreakline() override;

    unsigned char breaklineType() const;

private:
    unsigned char m_type = 0;
};
