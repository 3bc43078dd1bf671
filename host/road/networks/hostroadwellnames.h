#pragma once
// Where the names of a network's wells stand in plan: beside each well,
// clear of the pipe, of the wells and of one another.
#include <vector>

#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

namespace dozuv::road {

// A name's size in drawing units; it reads along x.
struct WellNameSize {
    double width = 0, height = 0;
};

// How the network is drawn around its names: the radius of a well's
// circle, the width of the pipe, and the gap a name keeps from them and
// from another name.
struct WellNameRoom {
    double wellRadius = 0, pipeWidth = 0, gap = 0;
};

// The centre of each well's name as an offset from its well: the nearest
// place, of eight directions round the well (across the pipe first, to its
// left, then to its right), where the name keeps its gap from every span
// of the pipe, every well and every name placed before it. Where none is
// clear within a name's reach, across the pipe to its left. What lies near
// a place is found by a grid, so that the time goes in step with the wells.
std::vector<ZcGeVector2d> wellNameOffsets(const std::vector<ZcGePoint2d>& wells,
                                          const std::vector<WellNameSize>& names,
                                          const WellNameRoom& room);

}  // namespace dozuv::road
