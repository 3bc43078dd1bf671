// Loop removal of a noded chain.
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

// Removes loops from a chain of point numbers by repeatedly taking the shortest stretch between
// two passages of one point. An open chain loses that stretch; a closed chain is split there into
// two rings, and their signed areas decide which survives. Every round shortens the chain, so the
// work ends when no point repeats apart from the closing pair. The point buffer is only read.
extern "C" int TQ_J_DLOO6(double* buf, int* stride, int* xc, int* yc, int*, int* count, int* cap,
                          int* list, int* listCount, int* listCap, int* clockwise) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !count || !cap || !list || !listCount || !listCap ||
            *stride < 2 || *xc < 1 || *yc < 1 || *xc > *stride || *yc > *stride || *count < 0 ||
            *count > *cap || *listCount < 0 || *listCount > *listCap)
            return TQ_NATIVE_BAD_INPUT;
        // The work is done on a copy, so a bad number leaves the caller's list as it was.
        std::vector<int> chain(list, list + *listCount);
        for (int e : chain)
            if (e < 1 || e > *count) return TQ_NATIVE_BAD_INPUT;
        int s = *stride;
        auto X = [&](int n) { return buf[size_t(n - 1) * s + *xc - 1]; };
        auto Y = [&](int n) { return buf[size_t(n - 1) * s + *yc - 1]; };
        // Twice the signed area of the closed stretch chain[i..j] (chain[i] == chain[j]).
        auto area = [&](const std::vector<int>& c, size_t i, size_t j) {
            double a = 0.0;
            for (size_t k = i; k < j; ++k) a += X(c[k]) * Y(c[k + 1]) - X(c[k + 1]) * Y(c[k]);
            return a;
        };
        bool wantClockwise = clockwise && *clockwise != 0;
        while (true) {
            bool closed = chain.size() >= 2 && chain.front() == chain.back();
            // Shortest stretch between two passages of one point (not the
            // closing pair of a closed chain).
            size_t bi = 0, bj = 0;
            // Length is counted in entries, not in distance; on a tie the earlier stretch wins.
            // The shortest stretch has no repeated point inside it, so it is a single loop.
            for (size_t i = 0; i < chain.size(); ++i)
                for (size_t j = i + 1; j < chain.size(); ++j) {
                    if (chain[j] != chain[i]) continue;
                    if (closed && i == 0 && j + 1 == chain.size()) continue;
                    if (bj == 0 || j - i < bj - bi) bi = i, bj = j;
                    break;
                }
            if (bj == 0) break;
            bool keepStretch = false;
            if (closed) {
                double loop = area(chain, bi, bj);
                double whole = area(chain, 0, chain.size() - 1);
                // Both parts are closed at the shared point, so their areas add up to the whole: a
                // whole of 8 with a loop of -2 leaves a rest of 10.
                double rest = whole - loop;
                // Positive area is counter-clockwise. The part turning the wanted way is kept; if
                // both or neither do, the larger one is.
                auto wanted = [&](double a) { return wantClockwise ? a < 0 : a > 0; };
                if (wanted(loop) && !wanted(rest))
                    keepStretch = true;
                else if (wanted(loop) == wanted(rest))
                    keepStretch = std::fabs(loop) > std::fabs(rest);
            }
            std::vector<int> next;
            if (keepStretch) {
                next.assign(chain.begin() + long(bi), chain.begin() + long(bj) + 1);
            } else {
                // One passage of the shared point must stay: 1 2 3 4 2 5 becomes 1 2 5.
                next.assign(chain.begin(), chain.begin() + long(bi) + 1);
                next.insert(next.end(), chain.begin() + long(bj) + 1, chain.end());
            }
            chain.swap(next);
        }
        // The chain never grows, so the result fits where the input stood.
        for (size_t k = 0; k < chain.size(); ++k) list[k] = chain[k];
        *listCount = int(chain.size());
        return 0;
    });
}
