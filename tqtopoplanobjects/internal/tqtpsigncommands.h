#pragma once
// How many numbers each point-sign command code takes, for the sign that
// accepts commands and for the drawer, which meets commands read from files.
#include <climits>
#include <iterator>

namespace tqtp {

struct SignCommandCount {
    int least;
    int most;
    bool pairs;  // an even count: points
};
// Codes 1 to 23 in order.
inline constexpr SignCommandCount kSignCommandCounts[] = {
    {2, 2, false},       // 1 origin
    {4, 4, false},       // 2 rectangle border
    {3, 3, false},       // 3 circle border
    {0, 0, false},       // 4 no border
    {0, 2, false},       // 5
    {0, 1, false},       // 6 fill
    {0, 1, false},       // 7 width
    {0, 1, false},       // 8 colour
    {2, 2, false},       // 9 move
    {4, INT_MAX, true},  // 10 line
    {2, INT_MAX, true},  // 11 line from the current point
    {4, INT_MAX, true},  // 12 polygon
    {2, INT_MAX, true},  // 13 polygon from the current point
    {3, 3, false},       // 14 circle
    {1, 1, false},       // 15
    {5, 5, false},       // 16 arc
    {3, 3, false},       // 17
    {6, 6, false},       // 18
    {4, 4, false},       // 19
    {3, 3, false},       // 20 text
    {1, 1, false},       // 21
    {0, 0, false},       // 22 font
    {1, 1, false},       // 23 keep texts readable
};

// True when `count` numbers fit the code.
inline bool signCommandCountFits(int code, int count) {
    if (code < 1 || code > static_cast<int>(std::size(kSignCommandCounts))) return false;
    const SignCommandCount& rule = kSignCommandCounts[code - 1];
    if (count < rule.least || count > rule.most) return false;
    return !(rule.pairs && count % 2 != 0);
}

}  // namespace tqtp
