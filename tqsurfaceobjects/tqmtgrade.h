#pragma once
// The grading mathematics an outside command module supplies: the surface
// module holds one installed object (tqsfSetMathematicsGrade) and neither
// makes nor deletes it. The first-generation grading object fills the nine
// members before each `calculate`; the second-generation one asks for its
// target surface by name.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqDbGrade;
class TqGeSurface;
class ZcGeLineSeg3d;
class ZcGePolyline3d;

class TqMtGrade {
public:
    TqMtGrade() = default;
    TqMtGrade(const TqMtGrade& other) = default;
    TqMtGrade& operator=(const TqMtGrade& other) = default;
    virtual ~TqMtGrade();

    // Fills `surface` with the surface of that name; the base answers 0.
    virtual std::int32_t getSurfaceByName(const CString& name, TqGeSurface& surface);
    // Computes the grading the members describe; the base answers 0.
    virtual std::int32_t calculate();

    // The grading being computed and its eight result lists, set by the
    // grading before each `calculate` (null until then); what the
    // mathematics appends belongs to the grading.
    TqDbGrade* grade = nullptr;
    ZcArray<ZcGePolyline3d*>* cutDaylights = nullptr;
    ZcArray<ZcGePolyline3d*>* fillDaylights = nullptr;
    ZcArray<ZcGeLineSeg3d*>* cutProjections = nullptr;
    ZcArray<ZcGeLineSeg3d*>* fillProjections = nullptr;
    ZcArray<ZcGePolyline3d*>* cutPolygons = nullptr;
    ZcArray<ZcGePolyline3d*>* fillPolygons = nullptr;
    ZcArray<ZcGePolyline3d*>* reservedPolylines = nullptr;
    ZcArray<ZcGePolyline3d*>* boundaries = nullptr;
};
