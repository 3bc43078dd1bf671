#pragma once
// What the queries of a plan street walk, kept between them: the pieces of
// the axis that its distance measures, and the pieces of each offset line
// that the junction searches and the distance to an offset walk, each with
// a tree of boxes over the pieces by their place in plan. A street met by a
// junction is asked again and again (every side street, both sides, every
// offset); with the pieces kept, a question measures the few pieces near
// its point, or tries the pieces near the joining offset line nearest the
// junction's segment first, rather than making every fillet of the street
// again.
//
// The pieces are those the plain walk makes, in the same order and from the
// same running points, so that every answer is the plain walk's, bit for
// bit. They are kept for one state of the street, its change stamp and the
// tolerance in force: a street changed, or another tolerance, makes them
// anew. So are its offset lines as the band pieces of the streets joining
// it cut them: each side street's band piece cuts its stretch out of the
// kept line rather than having the whole line made again. A street that
// holds a record it does not own keeps nothing (the record's changes would
// not reach its stamp).
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tqmathematics/tqgeboxtree.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

namespace tqcvstreet {

// A tree of the boxes of pieces (or of points), each widened a hair
// (TqGeBoxTree::Box::widened) so that the distance from a point to a box
// never exceeds the distance that a piece inside it measures, with leaves
// of a few pieces.
inline TqGeBoxTree pieceTree(std::vector<TqGeBoxTree::Box> boxes) {
    for (TqGeBoxTree::Box& box : boxes) box = box.widened();
    return TqGeBoxTree(std::move(boxes), 8);
}

// The pieces of the axis that the distance to the axis measures, walked
// from the first real vertex: per vertex entry its corner arc (when it has
// one) and the straight run before it, in that order.
struct AxisPieces {
    struct Item {
        int entry = 0;
        bool isArc = false;
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
    };
    // The first entry walked, and the entry the walk stopped before: the
    // end, or the entry whose corner arc could not be fitted (`failed`).
    int first = 1, stop = 1;
    bool failed = false;
    // False for a walk whose pieces are no numbers: not kept.
    bool usable = true;
    // Per entry first .. stop: the point the walk came to it from, and its
    // first item (the items of the entries before `stop` end at
    // itemStart[stop - first]).
    std::vector<ZcGePoint2d> entering;
    std::vector<int> itemStart;
    std::vector<Item> items;
    TqGeBoxTree tree;
    // The box of everything a walk measures, vertices and whole circles of
    // the corner arcs included.
    TqGeBoxTree::Box reach;

    int startOf(int entry) const { return itemStart[entry - first]; }
    // A walk from `entry`, having come from `from`, is this one from there.
    bool startsAt(int entry, const ZcGePoint2d& from) const {
        return entry >= first && entry <= stop && entering[entry - first].x == from.x &&
               entering[entry - first].y == from.y;
    }
};

// The pieces of one offset line on one side as the junction searches make
// them: piece i (i = 1 .. count - 1) at index i - 1, the last made with the
// street's end free; the running point carried from each to the next.
struct OffsetPieces {
    // Every piece could be made; otherwise nothing is kept but that.
    bool complete = false;
    std::vector<ZcGeLineSeg2d> lines;
    std::vector<ZcGeCircArc2d> arcs;
    // The running point the last piece starts from.
    ZcGePoint3d beforeLast;
    // What the distance to the offset and the junction searches measure of
    // each piece: its straight part, then its arc unless it is a point (its
    // whole circle in the tree); the piece of each item, and the first item
    // of each piece (of piece count: the end of the items). The distance
    // to the offset asks only the items of the pieces before the last; the
    // junction searches look only at the pieces with an item near the
    // joining offset line.
    std::vector<int> itemPiece;
    std::vector<int> itemStart;
    TqGeBoxTree tree;

    int count() const { return static_cast<int>(lines.size()) + 1; }
    const ZcGeLineSeg2d& line(int piece) const { return lines[piece - 1]; }
    const ZcGeCircArc2d& arc(int piece) const { return arcs[piece - 1]; }
    int startOf(int piece) const { return itemStart[piece - 1]; }
};

// One vertex of an offset line as the street's polyline maker adds it: the
// point, the bulge to the next, and the street vertex whose thickness gives
// its widths.
struct LineVertex {
    ZcGePoint2d point;
    double bulge = 0.0;
    int thicknessOf = 0;
};

// An offset line on one side as CreateOffsetPoly makes it, for the band
// pieces of the streets that join it: each of them cuts its stretch out of
// the line. The pieces between the ends follow from the street alone and
// the running point its own line starts from; the start (its junction arc)
// and the last piece (the end junction) follow from the streets met too,
// whose changes do not reach this street's stamp, so they are made again
// for every use and the line is kept only while they come out the same,
// bit for bit.
struct OffsetLine {
    // What the start added before the first piece, and the running point
    // the first piece starts from.
    std::vector<LineVertex> head;
    ZcGePoint3d ownStart;
    // The last piece is the street's end, made through the end junction:
    // it starts from `beforeLast`, and what it added begins at `lastFrom`.
    bool endPiece = false;
    ZcGePoint3d beforeLast;
    std::size_t lastFrom = 0;
    std::vector<LineVertex> vertices;
    // The same vertices as a polyline (no widths), with the tree of its
    // pieces that the parameter of a point is looked for in.
    ZcDbPolyline line;
};

// What one state of a street keeps: its stamp and tolerance, the axis
// pieces and the offset pieces by (offset number, side), made on first use.
class StreetPieces {
public:
    StreetPieces(std::uint64_t changes, double equalPoint, double equalVector)
        : m_changes(changes), m_equalPoint(equalPoint), m_equalVector(equalVector) {}
    bool holds(std::uint64_t changes, double equalPoint, double equalVector) const {
        return changes == m_changes && equalPoint == m_equalPoint && equalVector == m_equalVector;
    }
    std::unique_ptr<AxisPieces>& axis() { return m_axis; }
    std::unique_ptr<OffsetPieces>& offset(int number, int side) {
        return m_offsets[{number, side}];
    }
    std::unique_ptr<OffsetLine>& line(int number, int side) { return m_lines[{number, side}]; }

private:
    std::uint64_t m_changes;
    double m_equalPoint, m_equalVector;
    std::unique_ptr<AxisPieces> m_axis;
    std::map<std::pair<int, int>, std::unique_ptr<OffsetPieces>> m_offsets;
    std::map<std::pair<int, int>, std::unique_ptr<OffsetLine>> m_lines;
};

}  // namespace tqcvstreet
