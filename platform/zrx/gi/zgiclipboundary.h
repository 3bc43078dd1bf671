#pragma once
// A clip boundary pushed on a drawing context: a 2D contour in the plane
// through `m_ptPoint` with normal `m_vNormal`, and the host's extra clipping
// fields that the stand-in keeps but does not use.
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

struct ZcGiClipBoundary {
    ZcGeVector3d m_vNormal;
    ZcGePoint3d m_ptPoint;
    ZcGePoint2dArray m_aptPoints;
    ZcGeMatrix3d m_xToClipSpace;
    ZcGeMatrix3d m_xInverseBlockRefXForm;
    bool m_bClippingFront = false;
    bool m_bClippingBack = false;
    double m_dFrontClipZ = 0.0;
    double m_dBackClipZ = 0.0;
    bool m_bDrawBoundary = false;
};
