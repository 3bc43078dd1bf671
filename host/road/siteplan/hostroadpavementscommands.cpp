// PAVEMENTS: hatches of the user's pavements, each marked with the pavement
// extended data the pavement statement reads (its type, name, position and
// note), so that the statement lists them with their areas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../hostroadfile.h"
#include "../hostroadkept.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "hostroadentries.h"
#include "hostroadsiteplancommands.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonpavement.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbtext.h"

namespace {

using dozuv::demoLine;
using dozuv::road::Entry;
using dozuv::road::EntryField;
using dozuv::road::EntryKind;
using dozuv::road::EntryReader;
using dozuv::road::InputFile;
using dozuv::road::InputLine;
using Pavement = TqDbTableDataCivilCommonPavement;

// Vertices closer than this in plan (metres) stand in one place.
constexpr double kPavementSamePlace = 0.001;
// The pattern's lines a metre apart, farther on a pavement so large that
// they would be more than the host draws.
constexpr double kPatternSpacing = 1.0;
constexpr double kPatternLines = 400.0;
constexpr const wchar_t* kPattern = L"LINES45";
// The line spacing taken for pattern scale 1: the wanted spacing is divided by it, so a spacing of
// 1 gives a scale of about 0.315.
constexpr double kPatternOwnSpacing = 3.175;

// These values index the field table below, the values and lines of an Entry, and
// PositionTexts::texts. The order must stay the same in all of them.
enum PavementField : std::size_t { kPavementType, kPavementName, kPavementNote };

constexpr EntryField kPavementFields[] = {
    {L"TYPE", L"the type", true},
    {L"NAME", L"the name", true},
    {L"NOTE", L"the note", true},
};
// Each Entry keeps a pointer into this array, which lives as long as the program, so entries can
// outlast the reader that made them.
constexpr EntryKind kPavementKinds[] = {{L"PAVEMENT", L"pavement", kPavementFields}};

struct PavementLoop {
    int line = 0;  // of its first vertex, or of HOLE
    std::vector<ZcGePoint2d> points;
    // Runs in step with points: lines[i] is the line of points[i], and so also names the edge that
    // starts there. Whatever adds or drops a point must do the same here.
    std::vector<int> lines;
};

// One pavement: its entry and its outline with the holes in it.
struct PavementInput {
    // Lies at the same index as its Entry in the list beside it. After reading, the first loop is
    // there and each loop has three vertices or more.
    std::vector<PavementLoop> loops;  // the outline, then each hole
};

// The texts of a position: where they were given first.
struct PositionTexts {
    // Indexed by PavementField. A note that was not given is empty.
    std::wstring texts[3];
    std::wstring where;  // "line 3", "the drawing"
};

// Twice the signed area of the triangle o, a, b: above zero when b lies left of the way from o to
// a, zero when the three are in line. For (0,0), (2,0), (0,3) it is 2 * 3 - 0 * 0 = 6.
double pavementCross(const ZcGePoint2d& o, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether p, on the line through a and b, lies between them.
bool pavementWithin(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& p) {
    // Tests only the box around a and b, which is enough just because p is known to be on their
    // line. The ends count as between.
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether two segments meet, touching included.
bool pavementMeet(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c,
                  const ZcGePoint2d& d) {
    // Each value tells on which side of one segment an end of the other lies. For (0,0)-(2,2)
    // against (0,2)-(2,0) they are -4, 4, 4 and -4: both pairs differ in sign, so the segments
    // cross.
    const double d1 = pavementCross(c, d, a), d2 = pavementCross(c, d, b),
                 d3 = pavementCross(a, b, c), d4 = pavementCross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A zero means an end exactly on the other's line, which is a meeting only if it also lies
    // within that segment. This covers touching ends and segments that overlap on one line. The
    // comparison is exact, with no tolerance.
    return (d1 == 0 && pavementWithin(c, d, a)) || (d2 == 0 && pavementWithin(c, d, b)) ||
           (d3 == 0 && pavementWithin(a, b, c)) || (d4 == 0 && pavementWithin(a, b, d));
}

// The signed area by the shoelace sum, positive for a loop that runs anticlockwise. For (0,0),
// (4,0), (4,3), (0,3) the terms are 0, 12, 12 and 0, so the area is 12. The last vertex is joined
// to the first by the modulo, so the loop must not repeat its first vertex for closing.
double pavementLoopArea(const PavementLoop& loop) {
    double twice = 0.0;
    const std::size_t n = loop.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ZcGePoint2d& a = loop.points[i];
        const ZcGePoint2d& b = loop.points[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

// Counts the edges that a ray from p towards greater x crosses; an odd number means inside.
bool pavementInside(const PavementLoop& loop, const ZcGePoint2d& p) {
    bool in = false;
    const std::size_t n = loop.points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const ZcGePoint2d& a = loop.points[i];
        const ZcGePoint2d& b = loop.points[j];
        // One end above p and the other not above it: a vertex at the height of p is thus counted
        // once for a boundary passing through, and a level edge is skipped, which also keeps the
        // division from having a zero divisor. In the rectangle (0,0) to (4,3), the point (1,1)
        // meets the side x = 4 but not x = 0, so it is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

class PavementReader {
public:
    // The file, the drawn positions and the error are held by reference and must outlive the
    // reader. The entry reader gets the same error string, so a failure in either ends up in one
    // place.
    PavementReader(const InputFile& in, const std::map<int, PositionTexts>& drawn,
                   std::wstring& error)
        : in_(in), reader_(in, kPavementKinds, error), drawn_(drawn), error_(error) {}

    bool read(std::vector<Entry>& entries, std::vector<PavementInput>& pavements) {
        // The handler leaves its own error parameter unused, since reader_.fail writes to the same
        // string.
        const bool read =
            reader_.read(entries, [&](const InputLine& line, Entry* current, std::wstring&) {
                if (!current)
                    return reader_.fail(line.number, L"expected PAVEMENT and its position");
                // Brings the list level with the entries, so that back() belongs to the current
                // one. If the first pavement had no vertices and the second has some, the size
                // goes from 0 to 2 and the first keeps an empty place, which finish refuses.
                pavements.resize(entries.size());
                return readLine(line, pavements.back());
            });
        if (!read) return false;
        if (entries.empty()) {
            error_ = in_.shown + L": the file gives no pavement (PAVEMENT lines)";
            return false;
        }
        // Pavements at the end of the file without a vertex did not reach the handler, so their
        // places are added here before finish looks at them.
        pavements.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!finish(entries[i], pavements[i])) return false;
        return true;
    }

private:
    bool readLine(const InputLine& line, PavementInput& pavement) {
        if (wc::toUpper(dozuv::road::inputText(line.words[0])) == L"HOLE") {
            if (line.words.size() != 1)
                return reader_.fail(line.number, L"HOLE stands alone on its line");
            // The outline is the first loop by position alone, so a HOLE before any vertex would
            // take its place.
            if (pavement.loops.empty())
                return reader_.fail(line.number, L"a HOLE follows the outline it lies in");
            pavement.loops.push_back(PavementLoop{line.number, {}, {}});
            return true;
        }
        if (line.words.size() != 2)
            return reader_.fail(line.number, L"expected a vertex x y, HOLE, " + reader_.expected());
        double x = 0, y = 0;
        // The numbers start at word 0, since a vertex line has no keyword in front.
        if (!dozuv::road::readInputNumbers(in_, line, 0, {{&x, L"x"}, {&y, L"y"}}, error_))
            return false;
        // The first vertex opens the outline. After a HOLE line the last loop is that hole, so its
        // vertices go there.
        if (pavement.loops.empty()) pavement.loops.push_back(PavementLoop{line.number, {}, {}});
        PavementLoop& loop = pavement.loops.back();
        // Only the vertex just before in the same loop is compared. A return to the first vertex
        // passes here and is dropped in finish.
        if (!loop.points.empty() &&
            std::hypot(x - loop.points.back().x, y - loop.points.back().y) < kPavementSamePlace)
            return reader_.fail(line.number, L"the vertex stands where the one before it does");
        loop.points.emplace_back(x, y);
        loop.lines.push_back(line.number);
        return true;
    }

    // The outline and holes closed and checked, the texts of the position.
    bool finish(Entry& entry, PavementInput& pavement) {
        // The steps below build on each other: a loop is first freed of its closing vertex, then
        // counted and measured, and only then are the edges compared. The texts come last, so that
        // only a sound pavement sets those of its position.
        if (pavement.loops.empty())
            return reader_.fail(entry.line,
                                L"the pavement of this line has no outline: its "
                                L"vertices x y follow it, three at least");
        for (std::size_t k = 0; k < pavement.loops.size(); ++k) {
            PavementLoop& loop = pavement.loops[k];
            // A last vertex on the first closes the loop as it closes anyway.
            if (loop.points.size() > 1 &&
                std::hypot(loop.points.back().x - loop.points.front().x,
                           loop.points.back().y - loop.points.front().y) < kPavementSamePlace) {
                // The point and its line go together. The vertices A, B, C, A become A, B, C,
                // while A, B, A leaves two and is refused below.
                loop.points.pop_back();
                loop.lines.pop_back();
            }
            const wchar_t* what = k == 0 ? L"the outline" : L"the hole";
            if (loop.points.size() < 3)
                return reader_.fail(loop.line, std::wstring(what) +
                                                   L" needs three vertices at least, it has " +
                                                   std::to_wstring(loop.points.size()));
            // The sign only tells the direction of the loop, and both are accepted. The limit is
            // 0.001 squared, a millionth of a square metre. A symmetric bow-tie such as (0,0),
            // (2,2), (2,0), (0,2) sums to zero and is refused here, before its crossing is looked
            // for.
            if (std::abs(pavementLoopArea(loop)) < kPavementSamePlace * kPavementSamePlace)
                return reader_.fail(loop.line, std::wstring(what) + L" encloses no area");
        }
        if (!simple(pavement)) return false;
        return positionTexts(entry);
    }

    // No edge of the outline or a hole meets another; each hole lies in the
    // outline and outside the other holes.
    bool simple(const PavementInput& pavement) {
        struct Edge {
            std::size_t loop, index;
            ZcGePoint2d a, b;
            double minX, maxX;
        };
        std::vector<Edge> edges;
        for (std::size_t k = 0; k < pavement.loops.size(); ++k) {
            const PavementLoop& loop = pavement.loops[k];
            const std::size_t n = loop.points.size();
            for (std::size_t i = 0; i < n; ++i) {
                const ZcGePoint2d& a = loop.points[i];
                const ZcGePoint2d& b = loop.points[(i + 1) % n];
                edges.push_back({k, i, a, b, std::min(a.x, b.x), std::max(a.x, b.x)});
            }
        }
        // Sorted by their left ends, so that the search below can stop early. The loop and index
        // settle equal left ends, which makes the order, and the crossing reported first, the same
        // each time for the same file.
        std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) {
            return std::tie(l.minX, l.loop, l.index) < std::tie(r.minX, r.loop, r.index);
        });
        // Edges that share no x cannot meet. For an edge from x 0 to 4 the inner loop ends at the
        // first edge starting beyond 4; one starting at 4 exactly is still compared, since
        // touching counts.
        for (std::size_t i = 0; i < edges.size(); ++i)
            for (std::size_t j = i + 1; j < edges.size() && edges[j].minX <= edges[i].maxX; ++j) {
                const Edge& e = edges[i];
                const Edge& f = edges[j];
                const std::size_t n = pavement.loops[e.loop].points.size();
                // The modulo makes the last edge a neighbour of the first: with four vertices edge
                // 3 is followed by (3 + 1) % 4 = 0. Without this exception the shared vertex would
                // count as a meeting.
                const bool next = e.loop == f.loop &&
                                  (f.index == (e.index + 1) % n || e.index == (f.index + 1) % n);
                bool crossing = false;
                if (next) {
                    // Neighbours share a vertex: they meet elsewhere only
                    // when one runs back along the other.
                    const Edge& first = f.index == (e.index + 1) % n ? e : f;
                    // Puts the two in the order of the loop, so that first.b and second.a are the
                    // shared vertex.
                    const Edge& second = &first == &e ? f : e;
                    // After (0,0)-(4,0), an edge back to (1,0) is refused, as 1 lies within 0 to
                    // 4. One going on to (6,0) is accepted: it is in line too, but neither far end
                    // lies within the other edge.
                    crossing = pavementCross(first.a, first.b, second.b) == 0 &&
                               (pavementWithin(first.a, first.b, second.b) ||
                                pavementWithin(second.a, second.b, first.a));
                } else {
                    crossing = pavementMeet(e.a, e.b, f.a, f.b);
                }
                if (crossing) {
                    const PavementLoop& le = pavement.loops[e.loop];
                    const PavementLoop& lf = pavement.loops[f.loop];
                    // An edge is named by the line of its starting vertex. The message stands at
                    // the later of the two lines, whichever order the sort gave the edges.
                    const int first = std::min(le.lines[e.index], lf.lines[f.index]);
                    const int at = std::max(le.lines[e.index], lf.lines[f.index]);
                    return reader_.fail(
                        at, e.loop == f.loop
                                ? std::wstring(e.loop == 0 ? L"the outline" : L"the hole") +
                                      L" crosses itself between its vertices of lines " +
                                      std::to_wstring(first) + L" and " + std::to_wstring(at)
                                : L"the edges from the vertices of lines " +
                                      std::to_wstring(first) + L" and " + std::to_wstring(at) +
                                      L" meet: a hole lies inside the outline, apart from it "
                                      L"and from the other holes");
                }
            }
        const PavementLoop& outline = pavement.loops.front();
        for (std::size_t k = 1; k < pavement.loops.size(); ++k) {
            const PavementLoop& hole = pavement.loops[k];
            // One vertex is enough to place the whole hole, because no edges meet: a hole with one
            // vertex inside has all of itself inside. This holds only after the edge check above.
            if (!pavementInside(outline, hole.points.front()))
                return reader_.fail(hole.line, L"the hole lies outside the outline");
            // Each hole is tested against each other one, so the order in the file does not
            // matter: the inner hole is the one reported, with the line of the outer.
            for (std::size_t m = 1; m < pavement.loops.size(); ++m)
                if (m != k && pavementInside(pavement.loops[m], hole.points.front()))
                    return reader_.fail(hole.line, L"the hole lies in the hole of line " +
                                                       std::to_wstring(pavement.loops[m].line));
        }
        return true;
    }

    // A position's first pavement gives its type and name (and note); the
    // others of that position are pieces of it, whose texts the statement
    // takes from the first: they may leave them out and must not differ.
    bool positionTexts(Entry& entry) {
        // For messages, in the order of PavementField.
        static const wchar_t* const kWhat[] = {L"type", L"name", L"note"};
        const PositionTexts* known = nullptr;
        // The texts given earlier in this file are looked up before those of the drawing. The two
        // do not compete, since a position already in the drawing is not added to texts_.
        if (const auto file = texts_.find(entry.position); file != texts_.end())
            known = &file->second;
        else if (const auto drawn = drawn_.find(entry.position); drawn != drawn_.end())
            known = &drawn->second;
        if (!known) {
            // Type and name are required only where the position is new. The note may be missing,
            // and is then empty for the whole position.
            for (PavementField f : {kPavementType, kPavementName})
                if (!entry.has(f)) return reader_.needs(entry, f);
            PositionTexts first;
            for (std::size_t f = 0; f < 3; ++f) first.texts[f] = entry.values[f];
            first.where = L"line " + std::to_wstring(entry.line);
            texts_.emplace(entry.position, first);
            return true;
        }
        for (std::size_t f = 0; f < 3; ++f) {
            // Only a field that was given is compared. If the first piece had no note, a later
            // piece that brings one differs from the empty text and is refused.
            if (entry.has(f) && entry.values[f] != known->texts[f])
                return reader_.fail(
                    reader_.lineOf(entry, f),
                    L"the pavement of position " + std::to_wstring(entry.position) + L" (" +
                        known->where + L") has the " + kWhat[f] + L" \"" + known->texts[f] +
                        L"\": the pieces of one position share its type, name and note");
            // Fills in what the piece left out, so that each hatch carries the full texts in its
            // own data and in the report.
            entry.values[f] = known->texts[f];
        }
        return true;
    }

    const InputFile& in_;
    EntryReader reader_;
    // The positions of the drawing's pavements, and those the file gives
    // first (the drawing's are not copied: it may have thousands).
    const std::map<int, PositionTexts>& drawn_;
    std::map<int, PositionTexts> texts_;
    std::wstring& error_;
};

// The texts of the pavement data of a hatch: type, name, position, note;
// false for a hatch without them.
bool pavementData(const ZcDbHatch& hatch, int& position, std::wstring texts[3]) {
    // The list belongs to this function once it is returned, and the deleter releases it on each
    // way out.
    std::unique_ptr<resbuf, int (*)(resbuf*)> xdata(hatch.xData(Pavement::kPavementApplication),
                                                    zcutRelRb);
    if (!xdata) return false;
    const resbuf* items[4] = {};
    // The first item is the application name, so the data starts at the one after it: type, name,
    // position, note. makePavementHatch writes them in this order.
    const resbuf* item = xdata->rbnext;
    for (int i = 0; i < 4; ++i, item = item ? item->rbnext : nullptr) items[i] = item;
    // The items are filled in order, so a fourth one means that the first three are there as well.
    if (!items[3]) return false;
    auto text = [](const resbuf* rb) {
        return rb->restype == 1000 && rb->resval.rstring ? std::wstring(rb->resval.rstring)
                                                         : std::wstring();
    };
    // The position may be stored as a 32-bit integer (1071), as this command writes it, or as a
    // 16-bit one (1070). Any other type means that this is not pavement data.
    if (items[2]->restype == 1071)
        position = static_cast<int>(items[2]->resval.rlong);
    else if (items[2]->restype == 1070)
        position = items[2]->resval.rint;
    else
        return false;
    texts[kPavementType] = text(items[0]);
    texts[kPavementName] = text(items[1]);
    // The note is item 3 of the data but field 2 of the texts, as the position stands between them
    // and is returned apart.
    texts[kPavementNote] = text(items[3]);
    return true;
}

// The positions of the pavements model space has, with their first texts;
// false when a hatch did not open (open for write elsewhere).
bool readDrawnPavements(ZcDbDatabase* db, std::map<int, PositionTexts>& drawn) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return false;
    ZcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it) != Zcad::eOk) return false;
    bool whole = true;
    for (; !it->done(); it->step()) {
        ZcDbObjectId id;
        if (it->getEntityId(id) != Zcad::eOk) continue;
        ZcDbObjectPointer<ZcDbHatch> hatch(id, ZcDb::kForRead);
        if (hatch.openStatus() != Zcad::eOk) {
            // An entity of another class is expected here and changes nothing. Any other failure
            // may hide a pavement, so the result is marked as not whole, while the search goes on.
            whole = whole && hatch.openStatus() == Zcad::eNotThatKindOfClass;
            continue;
        }
        PositionTexts texts;
        int position = 0;
        if (!pavementData(*hatch, position, texts.texts)) continue;
        texts.where = L"in the drawing";
        // emplace leaves a position that is already there as it is, so the texts of the first
        // hatch found stand for all its pieces.
        drawn.emplace(position, texts);
    }
    delete it;
    return whole;
}

// The positions of the drawing's pavements, kept between commands.
dozuv::road::KeptByDrawing<std::map<int, PositionTexts>>& keptPavements() {
    static dozuv::road::KeptByDrawing<std::map<int, PositionTexts>> kept;
    return kept;
}

// Gives a reference to the kept map, not a copy. The command uses it only while reading its file,
// before pavementsAdded changes the map.
const std::map<int, PositionTexts>& drawnPavements(ZcDbDatabase* db) {
    return keptPavements().get(db, readDrawnPavements);
}

// The hatches a command has just added, from the drawing's change stamp
// `stampBefore` on: their positions go among the kept ones.
void pavementsAdded(ZcDbDatabase* db, std::uint64_t stampBefore,
                    const std::vector<ZcDbObjectId>& added) {
    const auto add = [&](ZcDbDatabase*, std::map<int, PositionTexts>& drawn) {
        for (const ZcDbObjectId& id : added) {
            ZcDbObjectPointer<ZcDbHatch> hatch(id, ZcDb::kForRead);
            PositionTexts texts;
            int position = 0;
            // A hatch that cannot be read back makes the whole update fail, since the kept
            // positions would otherwise lack one that the drawing has.
            if (hatch.openStatus() != Zcad::eOk || hatch->isErased() ||
                !pavementData(*hatch, position, texts.texts))
                return false;
            texts.where = L"in the drawing";
            // A further piece of a known position changes nothing, as emplace keeps the first
            // texts.
            drawn.emplace(position, texts);
        }
        return true;
    };
    keptPavements().changed(db, stampBefore, add);
}

// The caller owns the hatch it gets. Null means that the pavement data was refused, and the hatch
// is deleted already.
ZcDbHatch* makePavementHatch(ZcDbDatabase* db, const Entry& entry, const PavementInput& pavement) {
    auto* hatch = new ZcDbHatch();
    hatch->setDatabaseDefaults(db);
    // The box of the outline alone, since the holes lie within it. The starting values are so far
    // out that the first vertex replaces all four.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const ZcGePoint2d& p : pavement.loops.front().points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The longer side of the box decides. At 100 the spacing is max(1, 0.25) = 1; at 1000 it is
    // max(1, 2.5) = 2.5, which gives a scale of about 0.787 below.
    const double spacing = std::max(kPatternSpacing, std::max(x1 - x0, y1 - y0) / kPatternLines);
    hatch->setPattern(ZcDbHatch::kPreDefined, kPattern);
    hatch->setPatternScale(spacing / kPatternOwnSpacing);
    // The outline goes in first and as the external loop, and the holes follow without that flag.
    for (std::size_t k = 0; k < pavement.loops.size(); ++k) {
        ZcGePoint2dArray points;
        for (const ZcGePoint2d& p : pavement.loops[k].points) points.append(p);
        hatch->appendLoop(
            k == 0 ? ZcDbHatch::kExternal | ZcDbHatch::kPolyline : ZcDbHatch::kPolyline, points,
            ZcGeDoubleArray());
    }
    // Works out the pattern lines, so it comes after the pattern, the scale and all loops are set.
    hatch->evaluateHatch();
    // pavementData reads these items by their place, so a change of order or type here needs the
    // same change there. The closing 0 ends the argument list.
    resbuf* xdata = zcutBuildList(1001, Pavement::kPavementApplication, 1000,
                                  entry.values[kPavementType].c_str(), 1000,
                                  entry.values[kPavementName].c_str(), 1071, entry.position, 1000,
                                  entry.values[kPavementNote].c_str(), 0);
    const Zcad::ErrorStatus es = hatch->setXData(xdata);
    // The list is released before the result is looked at, so it is freed on both ways out.
    zcutRelRb(xdata);
    if (es != Zcad::eOk) {
        delete hatch;
        return nullptr;
    }
    return hatch;
}

// A point inside the outline and outside its holes for the position's
// label: the outline's centre when it lies so, else the middle of the first
// corner's triangle that does.
ZcGePoint2d pavementLabelPoint(const PavementInput& pavement) {
    const PavementLoop& outline = pavement.loops.front();
    // The holes are tested too, so a label does not land in an opening of the pavement.
    auto free = [&](const ZcGePoint2d& p) {
        if (!pavementInside(outline, p)) return false;
        for (std::size_t k = 1; k < pavement.loops.size(); ++k)
            if (pavementInside(pavement.loops[k], p)) return false;
        return true;
    };
    double x = 0, y = 0;
    // The mean of the vertices, not the centre of the area. For the L shape (0,0), (4,0), (4,1),
    // (1,1), (1,4), (0,4) it is (1.67, 1.67), which lies outside the L.
    for (const ZcGePoint2d& p : outline.points) x += p.x, y += p.y;
    const double n = static_cast<double>(outline.points.size());
    const ZcGePoint2d centre(x / n, y / n);
    if (free(centre)) return centre;
    const std::size_t count = outline.points.size();
    // Tries the triangle of each vertex and its two neighbours. In that L the corner (0,0) gives
    // (1.33, 1.33), still outside, and the next corner (4,0) gives (2.67, 0.33), which is inside
    // and is taken.
    for (std::size_t i = 0; i < count; ++i) {
        const ZcGePoint2d& a = outline.points[(i + count - 1) % count];
        const ZcGePoint2d& b = outline.points[i];
        const ZcGePoint2d& c = outline.points[(i + 1) % count];
        const ZcGePoint2d middle((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
        if (free(middle)) return middle;
    }
    // When no corner will do, the label goes to the first vertex, on the edge of the pavement, so
    // there is a point in any case.
    return outline.points.front();
}

// The pavements' hatches in plan with, drawn for the picture alone (the
// drawing holds the hatches), each outline and hole and the position at
// the middle of its pavement; false with the error set when it fails.
bool pavementPictures(ZcDbDatabase* db, const std::vector<ZcDbObjectId>& made,
                      const std::vector<Entry>& entries,
                      const std::vector<PavementInput>& pavements,
                      std::vector<std::string>& pictures, std::wstring& error) {
    if (!dozuv::demoSetViewDir(ZcGeVector3d::kZAxis)) {
        error = L"the view direction cannot be set";
        return false;
    }
    // Records only the hatches just made, seen from above because the view direction was set
    // first.
    std::vector<tqheadless::RecordedPrimitive> seen = dozuv::demoRecordOnWhiteSheet(db, &made);
    // The labels alike, as high as the narrowest pavement holds them (its
    // box's narrower side over 2.5), 1.5 at most.
    double height = 1.5;
    for (const PavementInput& pavement : pavements) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const ZcGePoint2d& p : pavement.loops.front().points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // A narrowest side of 2 gives a height of 0.8 for all labels. With sides of 3.75 or more
        // the limit of 1.5 holds.
        height = std::min(height, std::min(x1 - x0, y1 - y0) / 2.5);
    }
    // The outlines and labels are local objects that are drawn into this recorder and not added to
    // model space, so they leave nothing in the drawing.
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(db);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (const PavementLoop& loop : pavements[i].loops) {
            ZcDbPolyline outline;
            outline.setDatabaseDefaults(db);
            for (const ZcGePoint2d& p : loop.points) outline.addVertexAt(outline.numVerts(), p);
            outline.setClosed(true);
            draw.drawEntity(&outline);
        }
        ZcDbText label;
        label.setDatabaseDefaults(db);
        label.setTextString(std::to_wstring(entries[i].position).c_str());
        label.setHeight(height);
        label.setHorizontalMode(ZcDb::kTextCenter);
        label.setVerticalMode(ZcDb::kTextVertMid);
        const ZcGePoint2d at = pavementLabelPoint(pavements[i]);
        label.setPosition(ZcGePoint3d(at.x, at.y, 0.0));
        // A text with centre and middle justification is placed by its alignment point, so setting
        // the position alone would not centre the label there.
        label.setAlignmentPoint(ZcGePoint3d(at.x, at.y, 0.0));
        draw.drawEntity(&label);
    }
    // Joined into one list before the width is chosen, so that the outlines and labels count
    // towards it as well as the hatches.
    seen.insert(seen.end(), draw.primitives().begin(), draw.primitives().end());
    return dozuv::demoAddPicture(pictures, seen, dozuv::demoReadableWidth(seen, 1200), error);
}

// Erases what was added when a later one is refused.
void erasePavements(const std::vector<ZcDbObjectId>& ids) {
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForWrite);
        // A hatch that does not open is passed over, so that the others are still erased.
        if (e.openStatus() == Zcad::eOk) e->erase();
    }
}

}  // namespace

// Reads the whole file before it changes the drawing, then adds one hatch per entry and returns
// their number. On failure it returns -1 with the error set.
DOZUV_DEMO_ENTRY(dozuvRoadPavements) {
    ZcDbDatabase* db = run.db;
    // The arguments are the file alone, or the file and two pictures. Two arguments would mean a
    // single picture.
    if (run.args.size() == 2) {
        run.error = L"the plan takes two pictures (.svg .png), not one";
        return -1;
    }
    InputFile in;
    std::vector<Entry> entries;
    std::vector<PavementInput> pavements;
    // The order matters: the file must be read into `in` before the reader goes through it, and ||
    // stops at the first failure, which keeps its message.
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(0), L"the pavements file", in,
                                    run.error) ||
        !PavementReader(in, drawnPavements(db), run.error).read(entries, pavements))
        return -1;
    // Extended data needs its application name registered in the drawing, so this comes before the
    // first hatch is made. It also comes after the reading, so a refused file does not register
    // anything.
    if (zcdbRegApp(db, Pavement::kPavementApplication) != Zcad::eOk) {
        run.error = L"the drawing refused the pavement data's application name";
        return -1;
    }
    std::vector<ZcDbObjectId> made;
    std::vector<std::wstring> report;
    // Taken before the first hatch goes in, so that pavementsAdded can tell from which state of
    // the drawing its additions start.
    const std::uint64_t stampBefore = db->changeStamp();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ZcDbHatch* hatch = makePavementHatch(db, entries[i], pavements[i]);
        double area = 0.0;
        // The area only serves the report. If it cannot be worked out, the pavement is still added
        // and its line shows 0.000.
        if (hatch && hatch->getArea(area) != Zcad::eOk) area = 0.0;
        const ZcDbObjectId id = hatch ? dozuv::demoAddToModelSpace(db, hatch) : ZcDbObjectId();
        // Covers both a hatch that could not be made and one that model space did not take. The
        // pavements added before it are erased, so the file goes in as a whole or not at all at
        // this step.
        if (id.isNull()) {
            erasePavements(made);
            run.error =
                L"model space refused the pavement of line " + std::to_wstring(entries[i].line);
            return -1;
        }
        made.push_back(id);
        const Entry& e = entries[i];
        // Cannot fall below zero, since the reader refuses a pavement without an outline.
        const std::size_t holes = pavements[i].loops.size() - 1;
        // The text for the holes is a temporary that lives until this whole statement ends, so its
        // c_str() is still valid while the line is put together.
        report.push_back(demoLine(
            L"  pavement %d: type \"%ls\", \"%ls\"%ls%ls%ls, %d vertices%ls, area %.3f", e.position,
            e.values[kPavementType].c_str(), e.values[kPavementName].c_str(),
            e.values[kPavementNote].empty() ? L"" : L", note \"", e.values[kPavementNote].c_str(),
            e.values[kPavementNote].empty() ? L"" : L"\"",
            static_cast<int>(pavements[i].loops.front().points.size()),
            holes ? demoLine(L", %d hole(s)", static_cast<int>(holes)).c_str() : L"", area));
    }
    pavementsAdded(db, stampBefore, made);
    // The file's pavements alone, not the whole drawing they lie in.
    if (run.args.size() == 3 &&
        !pavementPictures(db, made, entries, pavements, run.pictures, run.error))
        return -1;
    // The lines are gathered apart and handed over only here, so a command that failed earlier
    // adds none of them to the report.
    run.report.insert(run.report.end(), report.begin(), report.end());
    return static_cast<int>(made.size());
}
