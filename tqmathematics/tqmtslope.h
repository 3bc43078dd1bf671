#pragma once
// TqMtSlope: the hachure symbol of an embankment or cut slope in plan. Packs
// the crest (upper edge) and the toe (lower edge) as edge records (x, y,
// bulge per vertex) for the numeric library's slope routines and turns the
// answer into region outlines, joining lines and long and short strokes.
//
// Every buffer is sized from one capacity and kept on the thread for the next
// call. Results are new entities (ZcDbPolyline outlines, ZcDbLine strokes, or
// strokes by value for callers that read only their ends) appended to the
// caller's lists; they belong to no database and the caller owns them.
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx/zcarray.h"

class TqMtSlope {
public:
    // Status codes of `calculate`.
    enum Status {
        kOk = 0,
        kShortCrest = 1,
        kShortToe = 2,
        kPreparationFailed = -10,
        kStrokeRoutineThrew = -11,
    };

    TqMtSlope() {}
    ~TqMtSlope() {}
    TqMtSlope& operator=(const TqMtSlope&) { return *this; }

    // Region outlines of the slope into `regions` (emptied first, entries not
    // deleted). `flag` becomes 1 when the toe runs against the crest, else 0.
    // `flags`: one entry per crest vertex, non-zero to break the slope into
    // regions there. 1, or 0 for an edge of fewer than 2 vertices, a flag list
    // longer than the capacity or a failed preparation.
    static int buildRegions(const ZcDbPolyline* crest, const ZcDbPolyline* toe, ZcArray<int>& flags,
                            int& flag, ZcArray<void*>& regions);

    // Joining lines and long strokes into `first`, short strokes into
    // `second`, region outlines into `regions` (all three emptied first).
    // Joining lines and long strokes run from the toe side to the crest,
    // short strokes from the crest outwards.
    // `type` chooses the pattern: +-1 all strokes long (into `first`), +-2
    // long and short alternating, +-3 one long and two short; the sign runs
    // the pattern from the crest's end; 0 strokes nothing. `length1` /
    // `method1` and `length2` / `method2` are the long and short lengths (a
    // method 1..4 takes -length percent of a reference); `deadMethod`,
    // `reach` and `halfStep` go to the stroke routine as they are. A step of
    // 0 means 2.0. Returns a Status or the stroke routine's code.
    static int calculate(const ZcDbPolyline* crest, const ZcDbPolyline* toe, double step,
                         ZcArray<void*>& first, ZcArray<void*>& second, ZcArray<void*>& regions,
                         int& flag, ZcArray<int>& flags, int type, double length1, int method1,
                         double length2, int method2, int deadMethod, double reach, int halfStep);

    // A stroke or joining line by value: from (x1, y1) to (x2, y2) at z = 0.
    struct Stroke {
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    };
    // As above, the strokes and joining lines handed back by value, in the
    // same lists and order: 32 bytes a stroke instead of a host line each,
    // for callers that read only the ends.
    static int calculate(const ZcDbPolyline* crest, const ZcDbPolyline* toe, double step,
                         ZcArray<Stroke>& first, ZcArray<Stroke>& second, ZcArray<void*>& regions,
                         int& flag, ZcArray<int>& flags, int type, double length1, int method1,
                         double length2, int method2, int deadMethod, double reach, int halfStep);

    // Capacities, from the sizes of the inputs.
    static int regionCapacity(int crestVertices, int toeVertices) {
        return 5 * (crestVertices + toeVertices + 200);
    }
    // `strokesAlong` is the integer part of the longer edge's length / step.
    static long long strokeCapacity(long long strokesAlong, int crestVertices, int toeVertices) {
        return 5 * (strokesAlong + toeVertices + crestVertices + 201);
    }
    // Pattern code of the stroke routine for a hachure type; `length2`
    // becomes `length1` where the type lays every stroke alike.
    static int strokeMode(int type, double length1, double& length2);
    // Length of an edge as the stroke spacing counts it (a closed edge with
    // its closing segment).
    static double edgeLength(const ZcDbPolyline& edge);

    // Region outlines from an index line list over result points (stride 3):
    // per region pair, the 0-based positions |first - 1| .. |last - 1|; an
    // entry above 0 adds that point, 0 ends the outline; outlines of at least
    // 2 vertices are appended. Entries naming no point end the outline too.
    static void appendOutlines(const int* list, int listCount, const int* pairs, int pairCount,
                               const double* points, int pointCount, ZcArray<void*>& out);
    // A line from stroke record (x1, y1, x2, y2) at z = 0.
    static ZcDbLine* strokeLine(const double* record);
};
