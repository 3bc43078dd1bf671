#pragma once
// An SVG picture read back in drawing coordinates: the pictures
// (headless/svg.h) are written in their own pixels, Y down, and their group
// gives the drawing's box they show and their pixels per drawing unit.
// Header-only, for every test program.
#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace dozuvtest {

struct SvgWorld {
    // The drawing's box the picture shows; its top left corner is pixel 0, 0.
    double x0 = 0.0, y0 = 0.0, x1 = 1.0, y1 = 1.0;
    double scale = 1.0;  // pixels per drawing unit
    double x(double px) const { return x0 + px / scale; }
    double y(double py) const { return y1 - py / scale; }
};

// The picture's box and scale; false when it gives none.
inline bool svgWorld(const std::string& svg, SvgWorld& world) {
    const std::size_t box = svg.find("data-world-box=\"");
    const std::size_t scale = svg.find("data-world-scale=\"");
    if (box == std::string::npos || scale == std::string::npos) return false;
    return std::sscanf(svg.c_str() + box, "data-world-box=\"%lf %lf %lf %lf", &world.x0, &world.y0,
                       &world.x1, &world.y1) == 4 &&
           std::sscanf(svg.c_str() + scale, "data-world-scale=\"%lf", &world.scale) == 1 &&
           world.scale > 0.0;
}

// The points of a path's data ("M x y L x y ..."), in drawing coordinates.
inline std::vector<std::pair<double, double>> svgPathPoints(const std::string& d,
                                                            const SvgWorld& world) {
    static const std::regex point(R"re([ML](-?[0-9.e+-]+) (-?[0-9.e+-]+))re");
    std::vector<std::pair<double, double>> points;
    for (auto k = std::sregex_iterator(d.begin(), d.end(), point); k != std::sregex_iterator(); ++k)
        points.emplace_back(world.x(std::stod((*k)[1])), world.y(std::stod((*k)[2])));
    return points;
}

}  // namespace dozuvtest
