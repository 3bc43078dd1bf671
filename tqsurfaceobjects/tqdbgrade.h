#pragma once
// The grading object of the first generation. What exists so far is its
// registration and its calculation through the installed grading
// mathematics (tqsfSetMathematicsGrade): the eight result lists, emptied and
// handed to the mathematics to fill. Its parameters, drawing and filing come
// with it.
#include "tqobjects/tqdbentity.h"
#include "zrx/rx/zcarray.h"

class ZcGeLineSeg3d;
class ZcGePolyline3d;

class TqDbGrade : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGrade, TqBsAppNameChange);

    TqDbGrade();
    TqDbGrade(const TqDbGrade&) = delete;
    TqDbGrade& operator=(const TqDbGrade&) = delete;
    ~TqDbGrade() override;

    // The results, each element a heap object the grading owns.
    ZcArray<ZcGePolyline3d*>& cutDaylights();
    ZcArray<ZcGePolyline3d*>& fillDaylights();
    ZcArray<ZcGeLineSeg3d*>& cutProjections();
    ZcArray<ZcGeLineSeg3d*>& fillProjections();
    ZcArray<ZcGePolyline3d*>& cutPolygons();
    ZcArray<ZcGePolyline3d*>& fillPolygons();
    ZcArray<ZcGePolyline3d*>& reservedPolylines();
    ZcArray<ZcGePolyline3d*>& boundaries();

    // Deletes every result and empties the eight lists.
    void clearData();
    // Empties the results and, with grading mathematics installed, lets it
    // fill them; without any the grading has no results.
    void calculate();

private:
    void freeResults();

    ZcArray<ZcGePolyline3d*> m_cutDaylights;
    ZcArray<ZcGePolyline3d*> m_fillDaylights;
    ZcArray<ZcGeLineSeg3d*> m_cutProjections;
    ZcArray<ZcGeLineSeg3d*> m_fillProjections;
    ZcArray<ZcGePolyline3d*> m_cutPolygons;
    ZcArray<ZcGePolyline3d*> m_fillPolygons;
    ZcArray<ZcGePolyline3d*> m_reservedPolylines;
    ZcArray<ZcGePolyline3d*> m_boundaries;
};
