#pragma once
// Host geometry and plain arrays written to and read from an archive: the
// archive's loading state decides which. Doubles take 8 bytes, integers 4;
// an array is its count and then its items; a 2D arc is kept with its angles
// measured from the x axis. Errors are the archive's exceptions.
#include "afx/carchive.h"
#include "wincore/cstring.h"
#include "zrx/ge.h"
#include "zrx/rx/zcarray.h"

class TqGeSerialize {
public:
    static int serialize(CArchive& archive, ZcGePoint2d& point);
    static int serialize(CArchive& archive, ZcGePoint3d& point);
    static int serialize(CArchive& archive, ZcGePoint2dArray& points);
    static int serialize(CArchive& archive, ZcGePoint3dArray& points);
    // Its fit points as a point array; read back as the polyline through them.
    static int serialize(CArchive& archive, ZcGePolyline2d& polyline);
    static int serialize(CArchive& archive, ZcGePolyline3d& polyline);
    static int serialize(CArchive& archive, ZcArray<int>& values);
    static int serialize(CArchive& archive, ZcArray<double>& values);
    static int serialize(CArchive& archive, ZcArray<CString>& texts);
    // Centre, radius, start and end angle from the x axis, clockwise flag.
    static int serialize(CArchive& archive, ZcGeCircArc2d& arc);
    // A 3D arc is not kept: nothing is written or read.
    static int serialize(CArchive& archive, ZcGeCircArc3d& arc);
};
