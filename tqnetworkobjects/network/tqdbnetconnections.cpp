// The network's end connections, its wells, the run of a parameter, the
// parts the breaking nodes cut it into, and adding and removing name
// inscriptions.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbconnector.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstdraw.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

// Joins a network's two ends to nodes of other networks, answers questions about its wells and
// spans, cuts the run into parts at its breaking nodes, and adds or removes name inscriptions.
// Side 0 is the start and a nonzero side the end, each with a flag, a net name and a vertex id;
// name and id count only while the flag is set. Parts rest on partBoundaries, whose ascending node
// indexes serve both the part lookup and buildPartOfNet. Inscriptions are kept as network
// parameters, so a picked point passes through the working polyline and convertParamToGlobal
// before it is stored or compared.
ZcDbDatabase* netConnectionsDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

}  // namespace

// ---- Connections

TqDbVertex* TqDbNet::connect(int side, const ZcDbObjectId& net, int vertexId) {
    const int n = numVerts();
    // Two nodes are the minimum because start and end must be different ones. An end already
    // connected has to go through delConnect first.
    if (isConnected(side) || net == objectId() || n < 2) return nullptr;
    // The other network's node records this one: it is changed, so it is
    // opened for write.
    TqDbNet* other = nullptr;
    if (zcdbOpenObject(other, net, ZcDb::kForWrite) != Zcad::eOk) return nullptr;
    auto* target = dynamic_cast<TqDbConnector*>(other->vertexById(vertexId));
    if (!target || !target->isKindOf(TqDbVertex::kConnector)) {
        other->close();
        return nullptr;
    }
    const int index = side ? n - 1 : 0;
    TqDbVertex* local = vertex(index);
    // A node of the other's kind already takes the other's data as it is.
    if (local && local->typeVertex() != target->typeVertex())
        local = changeTypeVertex(index, target->typeVertex());
    // Without a local node the other network is closed unchanged. This end's flag, name and id are
    // written last, so a failure here leaves them as they were.
    if (!local) {
        other->close();
        return nullptr;
    }
    local->copyFrom(target);
    local->setVirtualMode(1);
    target->addJoinedNet(uniqueName(), local->id());
    // The name is read before close(), since the pointer may not be used after it.
    const CString otherName = other->uniqueName();
    other->close();
    if (side) {
        m_endConnected = true;
        m_endConnectionNet = otherName;
        m_endConnectionVertex = vertexId;
    } else {
        m_startConnected = true;
        m_startConnectionNet = otherName;
        m_startConnectionVertex = vertexId;
    }
    return local;
}

// Records the connection by name alone: the other network is not opened, so the local node keeps
// its type and nothing is noted on the far side. Names compare without case, so a network cannot
// join itself under another spelling of its own name.
int TqDbNet::connect(int side, const CString& netName, int vertexId) {
    const int n = numVerts();
    if (isConnected(side) || netName.CompareNoCase(m_uniqueName) == 0 || n < 2) return 0;
    if (side) {
        m_endConnected = true;
        m_endConnectionNet = netName;
        m_endConnectionVertex = vertexId;
    } else {
        m_startConnected = true;
        m_startConnectionNet = netName;
        m_startConnectionVertex = vertexId;
    }
    if (TqDbVertex* node = vertex(side ? n - 1 : 0)) node->setVirtualMode(1);
    return 1;
}

// Clears the flag and the node's virtual mode. The old name and vertex id stay stored, but
// getConnection and connectedVertex test the flag before they use them.
int TqDbNet::delConnect(int side) {
    const int n = numVerts();
    if (!isConnected(side) || n <= 1) return 0;
    (side ? m_endConnected : m_startConnected) = false;
    if (TqDbVertex* node = vertex(side ? n - 1 : 0)) node->setVirtualMode(0);
    return 1;
}

int TqDbNet::isConnected(int side) const {
    return (side ? m_endConnected : m_startConnected) ? 1 : 0;
}

// On a free end this returns 0 and leaves both outputs untouched.
int TqDbNet::getConnection(int side, CString& netName, int& vertexId) const {
    if (!isConnected(side)) return 0;
    netName = side ? m_endConnectionNet : m_startConnectionNet;
    vertexId = side ? m_endConnectionVertex : m_startConnectionVertex;
    return 1;
}

TqDbVertex* TqDbNet::connectedVertex(const CString& netName) const {
    const int n = numVerts();
    if (n <= 0) return nullptr;
    // When both ends join the same network, the start node is the one returned.
    if (m_startConnected && m_startConnectionNet.CompareNoCase(netName) == 0) return vertex(0);
    if (m_endConnected && m_endConnectionNet.CompareNoCase(netName) == 0) return vertex(n - 1);
    return nullptr;
}

// ---- Wells and spans

int TqDbNet::numShafts() const {
    int count = 0;
    for (int i = 0; i < m_vertices.length(); ++i)
        if (m_vertices[i] && m_vertices[i]->isKindOf(TqDbVertex::kShaft)) ++count;
    return count;
}

// The position counts wells, not nodes: with wells at nodes 1 and 3, position 1 gives node 3.
// getShaftIndex is the inverse, from a node's id to its position.
TqDbShaft* TqDbNet::shaft(int position) const {
    if (position < 0) return nullptr;
    int seen = 0;
    for (int i = 0; i < m_vertices.length(); ++i) {
        if (!m_vertices[i] || !m_vertices[i]->isKindOf(TqDbVertex::kShaft)) continue;
        if (seen++ == position) return dynamic_cast<TqDbShaft*>(m_vertices[i]);
    }
    return nullptr;
}

// Here the index is a node index, not a well position. The node is turned into a plain vertex
// rather than taken out of the run.
int TqDbNet::removeShaft(int index) {
    const TqDbVertex* node = vertex(index);
    if (!node || !node->isKindOf(TqDbVertex::kShaft)) return 0;
    return changeTypeVertex(index, TqDbVertex::kVertex) ? 1 : 0;
}

int TqDbNet::getShaftIndex(int id, int& position) const {
    position = -1;
    int seen = 0;
    for (int i = 0; i < m_vertices.length(); ++i) {
        if (!m_vertices[i] || !m_vertices[i]->isKindOf(TqDbVertex::kShaft)) continue;
        if (m_vertices[i]->id() == id) {
            position = seen;
            return 1;
        }
        ++seen;
    }
    return 0;
}

// An unknown position gives id -1 and returns 0.
int TqDbNet::getShaftId(int position, int& id) const {
    const TqDbShaft* well = shaft(position);
    id = well ? well->id() : -1;
    return well ? 1 : 0;
}

TqDbSegmentInfo* TqDbNet::segment(const double& param) const {
    const int n = numVerts();
    // The cast to int below is undefined for NaN, infinity or values beyond int's range, so those
    // are refused first.
    if (!std::isfinite(param) || std::fabs(param) > 2e9) return nullptr;
    int k = static_cast<int>(param);
    // The last node starts no span, so it answers with the one before it: with 4 nodes, parameter
    // 3.0 gives span 2.
    if (k == n - 1) k = n - 2;
    return segmentInfo(k);
}

// ---- Parts

std::vector<int> TqDbNet::partBoundaries() const {
    std::vector<int> bounds;
    const int n = numVerts();
    if (n <= 0) return bounds;
    auto breaks = [&](int i) { return m_vertices[i] && m_vertices[i]->isBreakEntity(); };
    // The two ends are bounds whether or not they break, and the tests here and after the loop
    // keep a breaking end from being listed twice. Five nodes with a break at 2 give 0, 2, 4, and
    // so do breaks at 0, 2 and 4.
    if (!breaks(0)) bounds.push_back(0);
    for (int i = 0; i < n; ++i)
        if (breaks(i)) bounds.push_back(i);
    if (!breaks(n - 1)) bounds.push_back(n - 1);
    return bounds;
}

int TqDbNet::numPartOfNet() const {
    int count = 1;
    // End nodes are skipped because a break there separates nothing; each inner break adds one
    // part.
    for (int i = 1; i < numVerts() - 1; ++i)
        if (m_vertices[i] && m_vertices[i]->isBreakEntity()) ++count;
    return count;
}

int TqDbNet::getPartOfNet(int part, TqDb3dPolyline& polyline, int& from, int& to) const {
    const TqNtWorkingLease lease(*this);
    return buildPartOfNet(partBoundaries(), tqntNetworkVertices(lease->vertexFlags), part, polyline,
                          from, to);
}

int TqDbNet::buildPartOfNet(const std::vector<int>& bounds, const std::vector<int>& workingOf,
                            int part, TqDb3dPolyline& polyline, int& from, int& to) const {
    // Part p runs from bound p to bound p + 1, so there is one part fewer than there are bounds. A
    // refused part leaves the outputs untouched.
    if (part < 0 || part + 1 >= static_cast<int>(bounds.size())) return 0;
    const int first = bounds[part];
    const int last = bounds[part + 1];
    if (first < 0 || last >= static_cast<int>(workingOf.size())) return 0;
    polyline.reset(0);
    ZcGePoint3d start, end;
    double bulge = 0.0;
    for (int j = first; j < last; ++j) {
        if (!getSegment(j, start, end, bulge)) continue;
        polyline.addVertexAt(polyline.numVerts(), start, bulge);
    }
    // The loop adds segment starts, so the last segment's end closes the part.
    if (first < last) polyline.addVertexAt(polyline.numVerts(), end, 0.0);
    from = workingOf[first];
    to = workingOf[last];
    // Where a node's connection point lies off its vertex, the pipe begins
    // (or ends) at the working vertex after (or before) it.
    if (polyline.numVerts() > 0) {
        ZcGePoint3d p;
        ZcGePoint2d v;
        polyline.getPointAt(0, p);
        getPointAt(first, v);
        // Say node 1 of three breaks the pipe with connection points on both sides: the nodes
        // stand at working vertices 0, 2 and 4. Part 0 then ends at 1 instead of 2, and part 1
        // begins at 3 instead of 2.
        if (ZcGePoint2d(p.x, p.y).distanceTo(v) > 1e-10) ++from;
        polyline.getPointAt(polyline.numVerts() - 1, p);
        getPointAt(last, v);
        if (ZcGePoint2d(p.x, p.y).distanceTo(v) > 1e-10) --to;
    }
    return 1;
}

int TqDbNet::getPartOfNetNumber(double param, int& part) const {
    const int n = numVerts();
    // Written as a negated test so that NaN is refused too.
    if (!(param >= 0) || param >= n) return 0;
    const std::vector<int> bounds = partBoundaries();
    const int count = static_cast<int>(bounds.size());
    if (count < 2) {
        part = count - 1;
        return 1;
    }
    const int k = static_cast<int>(param);
    for (int i = 0; i + 1 < count; ++i) {
        // A node that is a bound belongs to the part it starts: with bounds 0, 2, 4, parameter 1.7
        // is in part 0 and 2.0 in part 1.
        if ((bounds[i] < param && param < bounds[i + 1]) || k == bounds[i]) {
            part = i;
            return 1;
        }
    }
    // At the last vertex: the last part, not one past it.
    part = count - 2;
    return 1;
}

// Copies the whole network and trims the copy to nodes a to b, given in either order. The caller
// owns the result, which is null when the copy fails.
TqDbNet* TqDbNet::getPartOfNetDrawing(int a, int b) const {
    const int n = numVerts();
    const int low = std::min(a, b);
    const int high = std::max(a, b) > n - 1 ? n : std::max(a, b);
    auto part = std::make_unique<TqDbNet>();
    if (part->copyFrom(this) != Zcad::eOk) return nullptr;
    for (int i = 0; i < low; ++i) part->removeVertexAt(0);
    // With 6 nodes and the range 2 to 4, two nodes leave the front and 6 - 1 - 4 = 1 leaves the
    // back. An upper bound past the last node was set to n and trims nothing.
    if (high < n)
        for (int i = 0; i < n - 1 - high; ++i) part->removeVertexAt(part->numVerts() - 1);
    return part.release();
}

// ---- Inscriptions

int TqDbNet::addInscription(const ZcGePoint3d& point) {
    assertWriteEnabled();
    const TqNtWorkingLease lease(*this);
    const TqDb3dPolyline& working = lease->polyline;
    ZcGePoint3d closest;
    double local = 0.0;
    if (working.getClosestPointTo(point, closest, false) != Zcad::eOk) return 0;
    // The closest point comes at the pipe's elevation; the parameter is
    // found in plan.
    closest.z = 0.0;
    if (working.getParamAtPoint(closest, local) != Zcad::eOk) return 0;
    const double p = convertParamToGlobal(local, working, lease->vertexFlags, lease->pipeFlags);
    // A failed conversion comes back as -1 and is refused here, so it is never stored.
    if (p < 0 || p > numVerts() - 1) return 0;
    m_inscriptions.append(p);
    return 1;
}

int TqDbNet::delInscription(const ZcGePoint3d& point) {
    double q = 0.0;
    {
        // The block ends this lease before the search, where getPointAtParam takes its own.
        const TqNtWorkingLease lease(*this);
        double local = 0.0;
        if (lease->polyline.getParamAtPoint(point, local) != Zcad::eOk) return 0;
        q = convertParamToGlobal(local, lease->polyline, lease->vertexFlags, lease->pipeFlags);
    }
    ZcDbObjectId style;
    if (!findTextStyle(m_textStyle, style)) findTextStyle(CString(L"STANDARD"), style);
    const double height =
        tqobGetOutputScale(netConnectionsDatabase()) * linetypeScale() * m_nameTextHeight;
    // Half the name's width plus a margin: a name 5.4 wide is hit within 3.0 of its point.
    const double reach = (tqstTextWidth(m_typeNet, height, style, false) + 0.6) / 2;
    const ZcGePoint2d at(point.x, point.y);
    for (int i = 0; i < m_inscriptions.length(); ++i) {
        // Candidates must share the picked point's span, so a pick at 2.3 is compared with
        // inscriptions from 2.0 up to, but not including, 3.0.
        if (std::trunc(m_inscriptions[i]) != std::trunc(q)) continue;
        ZcGePoint3d p;
        if (getPointAtParam(m_inscriptions[i], p) != Zcad::eOk) continue;
        if (ZcGePoint2d(p.x, p.y).distanceTo(at) < reach) {
            // The first match in stored order goes, and returning at once avoids stepping on with
            // an index that the removal has shifted.
            m_inscriptions.removeAt(i);
            return 1;
        }
    }
    return 0;
}
