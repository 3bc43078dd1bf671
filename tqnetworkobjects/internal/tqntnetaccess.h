#pragma once
// What the network's own reader and the tests reach that no caller outside
// the module may: the stream version as read, the stored parameter lists and
// the drag's redraw state.
#include <initializer_list>

#include "tqnetworkobjects/tqdbnet.h"

struct TqNtNetAccess {
    static void setStreamVersion(TqDbNet& net, int version) {
        net.m_version = static_cast<std::int16_t>(version);
    }
    static void appendInscription(TqDbNet& net, double param) { net.m_inscriptions.append(param); }
    // A break as a stream holds it, unchecked.
    static void appendBreak(TqDbNet& net, double start, double end) {
        net.m_breakStarts.append(start);
        net.m_breakEnds.append(end);
    }
    static void appendViewProfilePoint(TqDbNet& net, const ZcGePoint2d& point) {
        net.m_viewProfilePoints.append(point);
    }
    static const ZcArray<ZcGePoint2d>& viewProfilePoints(const TqDbNet& net) {
        return net.m_viewProfilePoints;
    }
    static void setEndsConnected(TqDbNet& net, bool start, bool end) {
        net.m_startConnected = start;
        net.m_endConnected = end;
    }
    // What a grip move leaves for the drawing: the vertex ranges (from, to)
    // it touched, drawn alone while the drag lasts.
    static void setTouchedRanges(TqDbNet& net, std::initializer_list<int> ranges) {
        net.m_touchedRanges.removeAll();
        for (int index : ranges) net.m_touchedRanges.append(index);
        net.m_partialRedraw = true;
    }
    static bool isPartialRedraw(const TqDbNet& net) { return net.m_partialRedraw; }
    static const ZcArray<std::int32_t>& touchedRanges(const TqDbNet& net) {
        return net.m_touchedRanges;
    }
    // Which drawing ran last (the network's drawing sets it).
    static void setPlanMode(TqDbNet& net, bool plan) { net.m_planMode = plan; }
    static bool isStartConnected(const TqDbNet& net) { return net.m_startConnected; }
    static bool isEndConnected(const TqDbNet& net) { return net.m_endConnected; }
    // Puts a node of a kind the factory does not make (a test's) at the
    // index; the network owns it and deletes the one it replaces.
    static void replaceVertex(TqDbNet& net, int index, TqDbVertex* node) {
        delete net.m_vertices[index];
        net.m_vertices[index] = node;
        net.verticesChanged();
    }
};
