#pragma once
// A distinct kind of plan polyline with the plan polyline's storage and
// behaviour.
#include "tqmathematics/tqgepolyline2d.h"

class TqGePolyline2dWithArc : public TqGePolyline2d {
    DECLARE_SERIAL(TqGePolyline2dWithArc)
public:
    TqGePolyline2dWithArc() = default;
    TqGePolyline2dWithArc(const TqGePolyline2dWithArc& other) = default;
    TqGePolyline2dWithArc& operator=(const TqGePolyline2dWithArc& other) = default;
    ~TqGePolyline2dWithArc() override = default;
};
