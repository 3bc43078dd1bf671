#pragma once
// Plan distances along a network's working polyline measured over the few
// segments between two of its vertices: a whole-curve distance query of the
// host walks every segment, and the network asks several per query.
#include <memory>
#include <vector>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqobjects/tqdb3dpolyline.h"

// A network's working polyline with its vertex and pipe flags.
struct TqNtWorking {
    TqDb3dPolyline polyline{1.0, 0.0};
    ZcDbIntArray vertexFlags;
    ZcDbIntArray pipeFlags;
    // The working vertex of every network vertex, in order: parameters
    // convert both ways without walking the flags.
    std::vector<int> vertices;
};

// The working polyline of the network's current data for one query. The
// network keeps the one it built (with the measures its queries fill in)
// until it changes, so that a query on a large network does not build and
// measure the whole polyline again. A query keeps the polyline it was given
// even when the network changes or builds another meanwhile (a node asking
// the network during the build builds its own).
class TqNtWorkingLease {
public:
    explicit TqNtWorkingLease(const TqDbNet& net);
    TqNtWorkingLease(const TqNtWorkingLease&) = delete;
    TqNtWorkingLease& operator=(const TqNtWorkingLease&) = delete;
    const TqNtWorking& operator*() const { return *m_working; }
    const TqNtWorking* operator->() const { return m_working.get(); }

private:
    std::shared_ptr<const TqNtWorking> m_working;
};

// The working vertex of every network vertex, in order (the working
// vertices whose flag is set).
std::vector<int> tqntNetworkVertices(const ZcDbIntArray& vertexFlags);
// From working vertex `from` to the working parameter `to` (a polyline's
// parameter runs with the length within each segment).
double tqntWorkingDist(const TqDb3dPolyline& working, int from, double to);
// The working parameter at a plan distance from working vertex `from`; the
// last vertex past the end.
double tqntWorkingParamFrom(const TqDb3dPolyline& working, int from, double dist);
// The point at a working parameter with its elevation, computed on its own
// segment; false outside the polyline.
bool tqntWorkingPointAt(const TqDb3dPolyline& working, double param, ZcGePoint3d& point);
