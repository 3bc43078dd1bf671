#include "tqmathematicsnative/tqnativegeology.h"

#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace {

// Element numbers are packed as top * 1000 + bottom.
constexpr int kElementBase = 1000;

// A layer the contact points take: an element number 0..999 and a finite
// thickness above 0.
bool contactLayerAccepted(const int* layerInts, const double* powers, int i) {
    const int element = layerInts[3 * i + 2];
    return element >= 0 && element < kElementBase && std::isfinite(powers[i]) && powers[i] > 0.0;
}

// One borehole's column, after what is written already: its mouth, then the
// foot of each of its layers from `first` on (`next` gives the layer after
// one, -1 after the last), each point with its description, and one edge per
// layer. Both routines make every borehole's points here.
template <class Next>
int boreholeColumn(int hole, const double* mouth, const int* layerInts, const double* powers,
                   int first, Next next, int* descriptions, double* points, int& pointCount,
                   int pointCap, int* edges, int& edgeCount, int edgeCap) {
    if (pointCount >= pointCap) return TQ_NATIVE_NO_ROOM;
    double z = mouth[2];
    int above = 0;  // the element over the current point
    int depth = 0;
    auto addPoint = [&](int below) {
        int* d = descriptions + 5 * pointCount;
        d[0] = hole;
        d[1] = depth;
        d[2] = above * kElementBase + below;
        d[3] = 0;
        d[4] = 0;
        double* p = points + 3 * pointCount;
        p[0] = mouth[0];
        p[1] = mouth[1];
        p[2] = z;
        ++pointCount;
    };
    // The element below the mouth is the borehole's first layer.
    addPoint(first < 0 ? 0 : layerInts[3 * first + 2]);
    for (int i = first; i >= 0;) {
        const int following = next(i);
        if (pointCount >= pointCap || edgeCount >= edgeCap) return TQ_NATIVE_NO_ROOM;
        z -= powers[i];
        above = layerInts[3 * i + 2];
        ++depth;
        addPoint(following < 0 ? 0 : layerInts[3 * following + 2]);
        edges[2 * edgeCount] = pointCount - 1;
        edges[2 * edgeCount + 1] = pointCount;
        ++edgeCount;
        i = following;
    }
    return 0;
}

int contactPoints(const int* layerInts, const double* powers, int layers, const int* boreholes,
                  const double* mouths, int holes, int* descriptions, double* points,
                  int& pointCount, int pointCap, int* contents, int& contentsCount, int contentsCap,
                  int* edges, int& edgeCount, int edgeCap) {
    if (layers < 0 || holes < 0) return TQ_NATIVE_BAD_INPUT;
    // Each borehole's place in the list, found once, so that neither the
    // check of the layers nor the walk down a borehole searches the lists.
    std::unordered_map<int, int> holeIndex;
    holeIndex.reserve(static_cast<std::size_t>(holes));
    for (int k = 0; k < holes; ++k) {
        if (boreholes[k] <= 0) return TQ_NATIVE_BAD_INPUT;
        if (!holeIndex.emplace(boreholes[k], k).second) return TQ_NATIVE_BAD_INPUT;
    }
    for (int i = 0; i < layers; ++i)
        if (holeIndex.count(layerInts[3 * i]) == 0 || !contactLayerAccepted(layerInts, powers, i))
            return TQ_NATIVE_BAD_INPUT;
    // Each borehole's first layer and each layer's next one of its borehole,
    // in input order: what a search forward from there would find.
    std::vector<int> firstLayer(static_cast<std::size_t>(holes), -1);
    std::vector<int> nextLayer(static_cast<std::size_t>(layers), -1);
    for (int i = layers - 1; i >= 0; --i) {
        int& first = firstLayer[static_cast<std::size_t>(holeIndex.at(layerInts[3 * i]))];
        nextLayer[static_cast<std::size_t>(i)] = first;
        first = i;
    }
    const auto nextOfBorehole = [&](int i) { return nextLayer[static_cast<std::size_t>(i)]; };
    for (int k = 0; k < holes; ++k) {
        if (contentsCount >= contentsCap) return TQ_NATIVE_NO_ROOM;
        const int first = pointCount + 1;
        if (const int code = boreholeColumn(boreholes[k], mouths + 3 * k, layerInts, powers,
                                            firstLayer[static_cast<std::size_t>(k)], nextOfBorehole,
                                            descriptions, points, pointCount, pointCap, edges,
                                            edgeCount, edgeCap))
            return code;
        int* c = contents + 3 * contentsCount;
        c[0] = boreholes[k];
        c[1] = first;
        c[2] = pointCount;
        ++contentsCount;
    }
    return 0;
}

}  // namespace

extern "C" int TQ_IG_H1(int* layerInts, double* powers, int* layerCount, int* boreholes,
                        double* mouths, int* boreholeCount, int* descriptions, double* points,
                        int* pointCount, int* pointCapacity, int* contents, int* contentsCount,
                        int* contentsCapacity, int* edges, int* edgeCount, int* edgeCapacity) {
    try {
        *pointCount = 0;
        *contentsCount = 0;
        *edgeCount = 0;
        return contactPoints(layerInts, powers, *layerCount, boreholes, mouths, *boreholeCount,
                             descriptions, points, *pointCount, *pointCapacity, contents,
                             *contentsCount, *contentsCapacity, edges, *edgeCount, *edgeCapacity);
    } catch (...) {
        return TQ_NATIVE_BAD_INPUT;
    }
}

extern "C" int TQ_IG_H1B(int* layerInts, double* powers, int* layerCount, int* borehole,
                         double* mouth, int* descriptions, double* points, int* pointCount,
                         int* pointCapacity, int* edges, int* edgeCount, int* edgeCapacity) {
    try {
        *pointCount = 0;
        *edgeCount = 0;
        const int layers = *layerCount, hole = *borehole;
        if (layers < 0 || hole <= 0) return TQ_NATIVE_BAD_INPUT;
        for (int i = 0; i < layers; ++i)
            if (layerInts[3 * i] != hole || !contactLayerAccepted(layerInts, powers, i))
                return TQ_NATIVE_BAD_INPUT;
        // The layers stand in the borehole's order, one after the other.
        const auto nextInList = [layers](int i) { return i + 1 < layers ? i + 1 : -1; };
        return boreholeColumn(hole, mouth, layerInts, powers, layers > 0 ? 0 : -1, nextInList,
                              descriptions, points, *pointCount, *pointCapacity, edges, *edgeCount,
                              *edgeCapacity);
    } catch (...) {
        return TQ_NATIVE_BAD_INPUT;
    }
}
