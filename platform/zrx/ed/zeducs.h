#pragma once
// The current user coordinate system of each drawing and the conversions
// between world, user, display and entity coordinates.
#include "zrx/db/zdbresbuf.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDatabase;

// The UCS-to-WCS matrix of the current document's drawing (identity until set).
Zcad::ErrorStatus zcedGetCurrentUCS(ZcGeMatrix3d& mat);
// Refuses a matrix whose axes are not orthonormal (eInvalidInput).
Zcad::ErrorStatus zcedSetCurrentUCS(const ZcGeMatrix3d& mat);
// The UCS matrix of a drawing (the working drawing when null).
bool zcdbUcsMatrix(ZcGeMatrix3d& mat, ZcDbDatabase* db = nullptr);
// Converts a point (or, with `vec`, a displacement) between the current UCS and the WCS.
bool zcdbUcs2Wcs(const ads_point p, ads_point q, bool vec);
bool zcdbWcs2Ucs(const ads_point p, ads_point q, bool vec);
ZcGePoint3d zcedUcsToWcs(const ZcGePoint3d& p);
ZcGePoint3d zcedWcsToUcs(const ZcGePoint3d& p);
// Converts between coordinate systems named by result buffers: RTSHORT 0
// world, 1 user, 2 display, 3 paper-space display; RT3DPOINT an extrusion
// direction (its entity coordinate system); RTENAME an entity's own system.
// The display system of the stand-in's plan view has the world's axes
// (VIEWDIR (0,0,1), no twist) and its origin at the world origin.
int zcedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
