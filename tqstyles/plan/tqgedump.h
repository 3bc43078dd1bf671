#pragma once
// Diagnostic output of points, polylines, lines and tree nodes that modules
// call while they work; this build writes nothing, so the calls cost nothing
// and change nothing.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge.h"

class ZcDbPolyline;

class TqGeDump {
public:
    TqGeDump() {}
    ~TqGeDump() {}
    static void dumpPoint(const ZcGePoint3d&, unsigned short) {}
    static void dumpPoint(const ZcGePoint2d&, unsigned short) {}
    static void dumpPolyline(const ZcGePoint3dArray&, unsigned short) {}
    static void dumpPolyline(const ZcGePolyline2d&, unsigned short) {}
    static void dumpPolyline(const ZcGePolyline3d&, unsigned short) {}
    static void dumpPolyline(const ZcDbPolyline*, unsigned short) {}
    static void dumpLine(const ZcGeLineSeg2d&, unsigned short) {}
    static void dumpLine(const ZcGeLineSeg3d&, unsigned short) {}
    static void dumpLine(const ZcGePoint3d&, const ZcGePoint3d&, unsigned short) {}
    static void dumpXLine(const ZcGePoint2d&, const ZcGeVector2d&, unsigned short) {}
    static void printAcGeLineSeg3d(const ZcGeLineSeg3d&, const CString&, const int&) {}
    static void printTreeNodeOutput(const ZcDbObjectId&, const CString&) {}
    static void printTreeNodeAcad(const ZcDbObjectId&) {}
};
