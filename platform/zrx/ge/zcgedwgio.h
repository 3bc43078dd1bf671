/*
 * Declares one writer and one reader for each geometry type that can be stored in a DWG stream.
 * Overload resolution on the value's type picks the layout, and the layout is not recorded in the
 * stream, so a caller must read back with the same type, in the same sequence, as it wrote. Each
 * call returns a status, which should be checked before the value read is used or the next one is
 * relied on.
 */
#pragma once
// Filing of geometry values and arrays through the DWG filer. An array is
// its length (Int32) followed by its items; a reader refuses a length larger
// than the bytes left in the stream (every item takes at least one byte) and
// a negative one, with eInvalidInput set on the filer, and leaves the array
// empty. Composite values are their parts in declaration order.
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgematrix2d.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/ge/zcgescale3d.h"
#include "zrx/rx/zrxerrorstatus.h"

// A forward declaration is enough because the filer appears here only as a pointer; the
// implementation includes its full definition.
class ZcDbDwgFiler;

// Holds no state: the members are static, and the position and error status live in the filer
// passed in.
class ZcGeDwgIO {
public:
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGePoint2d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGePoint3d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeVector2d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeVector3d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeScale3d& value);
    // Matrices are filed as all their entries, row by row, with no size in front.
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeMatrix2d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeMatrix3d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeLineSeg2d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeLineSeg3d& value);
    // Filed as centre, radius, start angle, end angle, reference vector, then a bool for
    // clockwise.
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeCircArc2d& value);
    // Filed as centre, normal, reference vector, radius, start angle, end angle.
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeCircArc3d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeBoundBlock2d& value);
    // A polyline is stored as its fit points, in the array layout.
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGePolyline2d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGePolyline3d& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGePoint2dArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGePoint3dArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeVector2dArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeVector3dArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeDoubleArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const ZcGeIntArray& value);

    // For a null filer each reader returns eNullObjectPointer and leaves the value alone.
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGePoint2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGePoint3d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeVector2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeVector3d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeScale3d& value);
    // From the matrices to the polylines, a reader changes the value only after every part was
    // read, so a failure keeps the old contents.
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeMatrix2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeMatrix3d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeLineSeg2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeLineSeg3d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeCircArc2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeCircArc3d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeBoundBlock2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGePolyline2d& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGePolyline3d& value);
    // The array readers behave differently: the old contents are dropped before the length is
    // read, so a failed read loses them.
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGePoint2dArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGePoint3dArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeVector2dArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeVector3dArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeDoubleArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, ZcGeIntArray& value);
};
