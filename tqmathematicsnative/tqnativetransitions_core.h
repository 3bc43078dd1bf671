#pragma once
// Internal engine of the transition routines (clothoid chains between
// tangents and circles). Not part of the library's interface.
//
// A chain is a list of pieces whose curvature (left-positive) varies
// linearly along each piece: clothoids, arcs (constant curvature) and
// straights. Every construction of the family fixes all pieces but one
// number p (a length, a junction curvature or an arc angle) and the rigid
// placement of the chain:
// - between two circles the chain starts on the first circle with its
//   curvature and direction; rotating it about the first centre keeps the
//   distance from that centre to the end's centre of curvature, so the
//   condition "the end's centre of curvature is the second centre" is the
//   scalar equation |C_end(p) - O1| = |O2 - O1|, and the rotation follows;
// - from a tangent line the chain starts on the line along it; sliding it
//   along the line keeps the end centre's distance from the line, so the
//   condition is the scalar equation lateral(C_end(p)) = lateral(Oc).
// Scalar roots are bracketed by sampling and refined by a safeguarded secant
// (bisection whenever the step leaves the bracket).
#include <functional>
#include <numbers>
#include <vector>

#include "tqmathematicsnative/clothoidcore.h"

namespace tqtransition {

using tqclothoid::Clothoid;
using tqclothoid::Vec;

// Result codes of the family (also in tqnativetransitions.h).
enum Code {
    kOk = 0,
    kBadInput = 11,
    kPointOff = 12,
    kTooShort = 13,
    kNoSolution = 14,
    kInternal = 16,
};

// Runs a routine's body so that no exception crosses the C boundary.
template <class Body>
int guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return kInternal;
    }
}

// A residual within this fraction of the figure's scale is a root; larger
// ones are sign changes across a jump, not solutions.
inline constexpr double kResidualRelative = 1e-9;
// A point within this fraction of the segment length beyond an end of the
// tangent still counts as on it (rounding of a figure that starts at P1).
inline constexpr double kSegmentSlack = 1e-9;
// Largest turning (radians) of a clothoid whose length is solved for: up to
// a half turn the transition stays a sensible road or rail figure and the
// equations stay monotone enough to bracket.
inline constexpr double kMaxClothoidTurn = std::numbers::pi;

struct Piece {
    double length = 0;
    double k0 = 0;  // curvature at the start, left-positive
    double k1 = 0;  // curvature at the end
};

struct State {
    Vec p;
    Vec d{1, 0};  // unit direction
    double k = 0;
};

inline Vec leftOf(Vec d) {
    return {-d.y, d.x};
}
// The centre of curvature (k must not be 0).
inline Vec centreOf(const State& s) {
    return s.p + (1.0 / s.k) * leftOf(s.d);
}

// Runs the chain from the state; the pieces placed are appended to `out`
// when given (one per piece, pieces of length 0 included).
State runChain(const State& start, const std::vector<Piece>& chain,
               std::vector<Clothoid>* out = nullptr);

// The chain run backwards: pieces in reverse order with mirrored curvature.
std::vector<Piece> reversedChain(const std::vector<Piece>& chain);
// Placed pieces of a reversed run turned back into the forward order.
std::vector<Clothoid> reversedPieces(const std::vector<Clothoid>& pieces);

// Every root of f on [a, b]: sign changes over `samples` equal steps refined
// to full precision; the residual test is left to the caller.
void scalarRoots(const std::function<double(double)>& f, double a, double b, int samples,
                 std::vector<double>& roots);

struct Circle {
    Vec o;
    double r = 0;
};

// Circle to circle: the chain for parameter p (false when p gives none);
// sigma1 is +1 when the path runs counter-clockwise on the first circle.
using ChainOf = std::function<bool(double p, std::vector<Piece>& chain)>;

// Every solution for p in [pLo, pHi]: the placed pieces, in path order.
// The chain must end with a curvature of the second circle's magnitude.
void solveCircleCircle(const Circle& c1, const Circle& c2, int sigma1, const ChainOf& chainOf,
                       double pLo, double pHi, int samples,
                       std::vector<std::vector<Clothoid>>& solutions);

// Tangent line to circle: the line starts at `origin` in the unit direction
// `dir`; the figure must start within `segmentLength` of the origin along it
// (the others are dropped, and `offSegment`, when given, is set).
void solveTangentCircle(Vec origin, Vec dir, double segmentLength, const Circle& c,
                        const ChainOf& chainOf, double pLo, double pHi, int samples,
                        std::vector<std::vector<Clothoid>>& solutions, bool* offSegment = nullptr);

// Total length of a solution.
double totalLength(const std::vector<Clothoid>& pieces);
// The solution of least total length (the first of equals), or null when
// there is none.
const std::vector<Clothoid>* shortestOf(const std::vector<std::vector<Clothoid>>& solutions);

// Answers, by pointer: a spiral answer (false when the piece changes its
// turning side) and a bulge arc answer (start, end, signed radius positive
// clockwise, length).
bool writeSpiral(const Clothoid& cl, double* const* slots);
void writeArc(const Clothoid& arc, double* const* slots);

bool isFiniteValue(double v);
bool positive(double v);

}  // namespace tqtransition

// Parameter-list shorthands of the C routines: a spiral answer (seven
// pointers), an arc answer (six), their argument lists, and an int pointer
// carried in an array of double pointers.
#define TQ_P(n) \
    double *n##0, double *n##1, double *n##2, double *n##3, double *n##4, double *n##5, double *n##6
#define TQ_L(n) n##0, n##1, n##2, n##3, n##4, n##5, n##6
#define TQ_A6(n) double *n##0, double *n##1, double *n##2, double *n##3, double *n##4, double *n##5
#define TQ_LA6(n) n##0, n##1, n##2, n##3, n##4, n##5
#define TQ_I(p) reinterpret_cast<double*>(p)
