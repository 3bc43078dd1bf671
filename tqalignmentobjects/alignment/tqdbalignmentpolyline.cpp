// The diagnostic dump of the alignment's plan as a polyline with its
// smoothing and spiral records.
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqutilities/tqutmarkers.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedprompts.h"

// Prints nothing at all when no polyline comes out of the plan. The alignment itself is only read.
void TqDbAlignment::testPolyline(int /*flag*/) const {
    assertReadEnabled();
    // One helper object serves the whole dump: the polyline, the vertex records and the spiral
    // records all come from it, and the two arrays are held by reference, so it has to live until
    // the printing is done.
    TqMtAlignment mt(m_plan);
    ZcDbPolyline* made = nullptr;
    mt.getPolyline(made);
    // The polyline is a temporary that belongs to this method and is freed on return, so it must
    // not be handed to anything that keeps it.
    const std::unique_ptr<ZcDbPolyline> polyline(made);
    if (!polyline) return;
    const ZcArray<TqMtAlignment::VertexSmooth>& vertexes = mt.getVertexes();
    zcutPrintf(L"\n******* VertexSmoothArray *********");
    for (int i = 0; i < vertexes.length(); ++i) {
        const TqMtAlignment::VertexSmooth& v = vertexes[i];
        zcutPrintf(L"\n****%d:", i);
        zcutPrintf(L"\nvertex = %d", v.vertex);
        zcutPrintf(L"\ncurveRadius = %f", v.curveRadius);
        zcutPrintf(L"\ninSpiralLength = %f", v.inSpiralLength);
        zcutPrintf(L"\nuseCurve = %d", v.useCurve);
        zcutPrintf(L"\noutSpiralLength = %f", v.outSpiralLength);
        zcutPrintf(L"\nindexInSpiral = %d", v.indexInSpiral);
        zcutPrintf(L"\nindexCurve = %d", v.indexCurve);
        zcutPrintf(L"\nindexOutSpiral = %d", v.indexOutSpiral);
        zcutPrintf(L"\nbBreak = %d\n", v.bBreak);
    }
    const ZcArray<TqMtAlignment::SegmentSpiral>& spirals = mt.getSpirals();
    zcutPrintf(L"\n******* SegmentSpiralArray *********");
    for (int i = 0; i < spirals.length(); ++i) {
        // The `vertex` field printed here and in the first list ties a record to its polyline
        // vertex; the number after the asterisks is just the place in the array.
        const TqMtAlignment::SegmentSpiral& s = spirals[i];
        zcutPrintf(L"\n****%d: ", i);
        zcutPrintf(L"\nvertex: %d", s.vertex);
        zcutPrintf(L"\nstartGripIndex: %d", s.startGripIndex);
        zcutPrintf(L"\nendGripIndex: %d", s.endGripIndex);
        zcutPrintf(L"\nbasePoint: [%f; %f]", s.basePoint.x, s.basePoint.y);
        zcutPrintf(L"\nbaseLength: %f", s.baseLength);
        zcutPrintf(L"\nstartRadius: %f", s.startRadius);
        zcutPrintf(L"\nendRadius: %f", s.endRadius);
        zcutPrintf(L"\nstartAngle: %f", s.startAngle);
        zcutPrintf(L"\noffset: %f", s.offset);
    }
    // The crosses are drawn while the polyline is still alive; the call gets a plain pointer and
    // ownership stays here.
    tqutDrawCrossByPolyline(polyline.get(), 1, 0.025, 0, 1);
}
