#pragma once
// The plane vector the arc and biclothoid routines of the numeric library
// share (internal: not part of the library's C interface).
#include <cmath>

namespace tqnative {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double s, Vec2 a) {
    return {s * a.x, s * a.y};
}
inline double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline double norm(Vec2 a) {
    return std::hypot(a.x, a.y);
}
inline Vec2 leftNormal(Vec2 a) {
    return {-a.y, a.x};
}

}  // namespace tqnative
