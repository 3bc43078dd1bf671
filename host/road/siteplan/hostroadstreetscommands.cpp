/*
 * Turns a text file of street descriptions into street objects in model space, joins them where
 * they meet and reports on each. StreetsReader parses the lines into StreetInput records,
 * makeStreet builds one object from each record, and the command adds them, seeks their junctions
 * and asks every street whether its outline can still be made. Line numbers travel with the
 * streets and vertices, so that a refusal late in the work still points at a line of the file. The
 * order matters: junctions are sought once all the streets are in model space, and the report and
 * picture follow from the joined state.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../hostroadfile.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "hostroadsiteplancommands.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "wincore/textcase.h"
#include "zrx/db.h"

namespace {

using dozuv::demoLine;
using dozuv::road::InputFile;
using dozuv::road::InputLine;
using dozuv::road::readInputNumbers;

// More than this is taken for a mistake.
constexpr std::size_t kMaxStreets = 1000;
constexpr std::size_t kMaxVertices = 10000;
// The reader's messages spell these limits out in digits (1000, 10000, 1 to 20), so a change here
// needs the same change there.
constexpr std::size_t kMaxBands = 20;

// One vertex as the file gives it, kept with its line so that makeStreet and streetRefused can
// name that line when the corner fails.
struct StreetVertex {
    int line = 0;
    double x = 0, y = 0, radius = 0;
    // Set when the line has a third word, whatever its value: "10 20 0" is a rounded join of
    // radius 0, "10 20" a sharp one.
    bool rounded = false;
};

// One street of the file; the initial values are what a street gets without a WIDTHS or RADIUS
// line.
struct StreetInput {
    int line = 0;  // the line of its STREET
    // One width per band, counted outwards from the axis. There is at least one, as makeStreet
    // counts its offsets from the size.
    std::vector<double> bands{3.5};
    // With 0 the outermost lines meet the street met sharply.
    double junctionRadius = 6.0;
    std::vector<StreetVertex> vertices;
};

// Keeps references to the file, the output and the error text, so all three must outlive the
// reader. Lines apply to the last street in the output, which makes the order of the lines
// significant.
class StreetsReader {
public:
    StreetsReader(const InputFile& in, std::vector<StreetInput>& out, std::wstring& error)
        : in_(in), out_(out), error_(error) {}

    bool read() {
        for (const InputLine& line : in_.lines)
            if (!readLine(line)) return false;
        if (out_.empty()) {
            error_ = in_.shown + L": the file has no STREET";
            return false;
        }
        // The vertex count can be judged only here: no line closes a street, so its last vertex is
        // known once the next STREET or the end of the file is reached.
        for (const StreetInput& s : out_)
            if (s.vertices.size() < 2)
                return fail(s.line, L"the street needs two vertices or more");
        return true;
    }

private:
    // Always gives false, so that a caller can set the error and leave in one return statement.
    bool fail(int line, const std::wstring& why) {
        error_ = in_.lineError(line, why);
        return false;
    }

    // Takes one line by its first word; whatever is no keyword is read as a vertex. It relies on
    // every line having at least one word.
    bool readLine(const InputLine& line) {
        const std::wstring first = wc::toUpper(dozuv::road::inputText(line.words[0]));
        const std::size_t n = line.words.size();
        if (first == L"STREET") {
            if (n != 1) return fail(line.number, L"STREET stands alone on its line");
            if (out_.size() >= kMaxStreets)
                return fail(line.number, L"more than 1000 streets in one file");
            out_.emplace_back();
            out_.back().line = line.number;
            return true;
        }
        // Past this point there is a street for out_.back() to give.
        if (out_.empty()) return fail(line.number, L"expected STREET before the street's lines");
        StreetInput& street = out_.back();
        if (first == L"WIDTHS") {
            if (!street.vertices.empty())
                return fail(line.number, L"WIDTHS comes before the street's vertices");
            if (n < 2 || n - 1 > kMaxBands)
                return fail(line.number, L"expected WIDTHS w1 [w2 ...] (1 to 20 bands)");
            // Replaces the default band rather than adding to it: "WIDTHS 3.5 1.5 2" has four
            // words and leaves three bands. A second WIDTHS line before the vertices replaces the
            // first.
            street.bands.assign(n - 1, 0.0);
            for (std::size_t i = 1; i < n; ++i) {
                if (!readInputNumbers(in_, line, i, {{&street.bands[i - 1], L"a band's width"}},
                                      error_))
                    return false;
                if (street.bands[i - 1] < 0.01 || street.bands[i - 1] > 1000.0)
                    return fail(line.number, L"a band's width must be 0.01 to 1000");
            }
            return true;
        }
        if (first == L"RADIUS") {
            if (n != 2) return fail(line.number, L"expected RADIUS r");
            if (!readInputNumbers(in_, line, 1, {{&street.junctionRadius, L"the radius"}}, error_))
                return false;
            // 0 is allowed here, unlike for a band's width, as it asks for sharp junctions.
            if (street.junctionRadius < 0.0 || street.junctionRadius > 1000.0)
                return fail(line.number, L"the radius must be 0 to 1000");
            return true;
        }
        // A vertex: x y [corner radius].
        if (n < 2 || n > 3)
            return fail(line.number, L"expected STREET, WIDTHS, RADIUS or a vertex x y [radius]");
        if (street.vertices.size() >= kMaxVertices)
            return fail(line.number, L"more than 10000 vertices in one street");
        StreetVertex v;
        v.line = line.number;
        if (!readInputNumbers(in_, line, 0,
                              {{&v.x, L"x"}, {&v.y, L"y"}, {&v.radius, L"the corner radius"}},
                              error_))
            return false;
        v.rounded = n == 3;
        if (v.radius < 0.0 || v.radius > 1000.0)
            return fail(line.number, L"the corner radius must be 0 to 1000");
        street.vertices.push_back(v);
        return true;
    }

    const InputFile& in_;
    std::vector<StreetInput>& out_;
    std::wstring& error_;
};

// A length or radius of a corner's message: to a tenth, without a tenth
// of none.
std::wstring tenths(double value) {
    // 7.46 gives "7.5" and 12.04 gives "12.0", which is cut to "12".
    std::wstring text = demoLine(L"%.1f", value);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, L".0") == 0)
        text.resize(text.size() - 2);
    // A small negative value such as -0.04 is printed as "-0.0" and cut to "-0"; the sign is
    // dropped here.
    return text == L"-0" ? L"0" : text;
}

// What the street says of a corner it cannot make (the module's reason):
// an arc that does not fit its legs, a sharp corner whose line runs back
// past where its leg begins or ends, a sharp corner whose lines meet too
// far off; empty for any other.
std::wstring cornerText(const TqDbStreet::UnmadeCorner& why) {
    // A tight corner of radius 0 is a sharp one and has no arc to speak of, so this case has to be
    // tested before the general tight one.
    if (why.kind == TqDbStreet::UnmadeCorner::kTight && why.radius == 0.0)
        return L"the corner at this vertex is too tight: its inner lines meet " +
               tenths(why.needed) + L" m along each leg, this leg has " + tenths(why.has) + L" m";
    if (why.kind == TqDbStreet::UnmadeCorner::kTight)
        return L"the corner at this vertex is too tight: an arc of radius " + tenths(why.radius) +
               L" needs " + tenths(why.needed) + L" m of each leg, this leg has " +
               tenths(why.has) + L" m";
    if (why.kind == TqDbStreet::UnmadeCorner::kFolded)
        return demoLine(
            L"the street turns back on itself at this vertex: its offset lines "
            L"would meet %.0f m from it",
            why.distance);
    return std::wstring();
}

// The axis is offset 0 and has a name of its own; the others are numbered from 1, as the report
// numbers them.
CString offsetName(int k) {
    return k == 0 ? CString(L"Ось") : CString((L"Смещение " + std::to_wstring(k)).c_str());
}

// The street of the input, each vertex checked as it is appended; null and
// the file's error when a corner cannot be made.
std::unique_ptr<TqDbStreet> makeStreet(ZcDbDatabase* db, const InputFile& in,
                                       const StreetInput& input, std::wstring& error) {
    auto street = std::make_unique<TqDbStreet>();
    street->setDatabaseDefaults(db);
    // The axis counts as an offset too: three bands make four offsets, numbered 0 to 3. Names,
    // colours and each vertex's values all follow this numbering.
    const int offsets = static_cast<int>(input.bands.size()) + 1;
    CStringArray names;
    for (int k = 0; k < offsets; ++k) names.Add(offsetName(k));
    street->setOffsetNames(names);
    street->setNameOffsetCoupling(names);
    for (int k = 0; k < offsets; ++k) {
        ZcCmColor color;
        // The first and the outermost offsets are set apart from those between: four offsets get
        // the indexes 1, 7, 7, 3, and two get 1, 3.
        color.setColorIndex(static_cast<std::int16_t>(k == 0 ? 1 : k == offsets - 1 ? 3 : 7));
        street->addBorderColor(color);
    }
    street->setLeftStartRadius(input.junctionRadius);
    street->setRightStartRadius(input.junctionRadius);
    street->setLeftEndRadius(input.junctionRadius);
    street->setRightEndRadius(input.junctionRadius);
    street->setShowVertex(0);
    for (const StreetVertex& v : input.vertices) {
        auto vertex = std::make_unique<TqRsStreetVertex>();
        vertex->setVertex(ZcGePoint3d(v.x, v.y, 0.0));
        vertex->setRadius(v.radius);
        vertex->setJoinType(v.rounded ? kTqJoinRounded : kTqJoinSharp);
        // The axis comes first with no width, then the bands in their order, so that every vertex
        // holds one width, thickness, line type and scale for each offset named above.
        vertex->appendWidth(0.0, 0.0);
        vertex->appendThickness(0);
        vertex->appendLineType(ZcDbObjectId());
        vertex->appendScale(1.0);
        for (double band : input.bands) {
            vertex->appendWidth(band, band);
            vertex->appendThickness(0);
            vertex->appendLineType(ZcDbObjectId());
            vertex->appendScale(1.0);
        }
        // A refused vertex stays with its unique_ptr and is freed on return, as is the unfinished
        // street.
        if (street->appendVertex(vertex.get()) != 1) {
            // The corner the street names, else the vertex refused.
            const TqDbStreet::UnmadeCorner& why = street->refusedCorner();
            const std::wstring text = cornerText(why);
            const int last = static_cast<int>(input.vertices.size()) - 1;
            // The corner at fault may be an earlier vertex than the one being appended, since a
            // corner has both its legs only when the next vertex comes. The line is therefore
            // taken from the corner's index, clamped to the input's vertices; without a reason
            // from the street, the appended vertex is named.
            error =
                text.empty()
                    ? in.lineError(v.line, L"the street's offset lines cannot turn at this vertex")
                    : in.lineError(input.vertices[std::clamp(why.vertex, 0, last)].line, text);
            return nullptr;
        }
        // The street has taken the vertex over, so the pointer lets go of it without deleting it.
        vertex.release();
    }
    return street;
}

// The street's vertex records, a borrowed end vertex included (the count
// leaves it out).
int vertexRecords(const TqDbStreet& street) {
    return street.numVerts() + (street.getEndContinued() ? 1 : 0);
}

// Why street `index` of the file cannot be made as its junctions left it,
// naming the line of the vertex; where a sharp corner folds back at the
// joint of one street running on into another, both streets. False when
// it can be made.
template <class LineOf>
bool streetRefused(const std::vector<ZcDbObjectId>& ids, std::size_t index, const LineOf& lineOf,
                   const InputFile& in, std::wstring& error) {
    ZcDbObjectPointer<TqDbStreet> s(ids[index], ZcDb::kForRead);
    if (s.openStatus() != Zcad::eOk) return false;
    const TqDbStreet::UnmadeCorner why = s->unmadeCorner();
    if (why.kind == TqDbStreet::UnmadeCorner::kMade) return false;
    // A street continued at its start has the neighbour's vertex as record 0, which shifts its own
    // by one: record 3 is then the file's vertex 2. The borrowed record itself is held at 0.
    const int borrowed = s->getStartContinued() ? 1 : 0;
    const int line = lineOf(std::max(why.vertex - borrowed, 0));
    // Handled apart, because cornerText has no words for this kind and would leave the message
    // empty.
    if (why.kind == TqDbStreet::UnmadeCorner::kUnmade) {
        error = in.lineError(line, L"the street's outline cannot be made at this vertex");
        return true;
    }
    // With a borrowed end vertex the joint is the last record but one: among five records, 0 to 4,
    // it is record 3. At a continued start it is record 1.
    const bool atEnd = s->getEndContinued() && why.vertex == vertexRecords(*s.object()) - 2;
    const bool atStart = borrowed && why.vertex == 1;
    if (why.kind != TqDbStreet::UnmadeCorner::kFolded || (!atEnd && !atStart)) {
        error = in.lineError(line, cornerText(why));
        return true;
    }
    const ZcDbObjectId other = atEnd ? s->getEndId() : s->getStartId();
    const auto found = std::find(ids.begin(), ids.end(), other);
    // The street's number in the file counted from 1, or 0 when the neighbour is not among this
    // file's streets.
    const int number = found == ids.end() ? 0 : static_cast<int>(found - ids.begin()) + 1;
    error = in.lineError(line, demoLine(L"street %d runs on into street %d back along it: their "
                                        L"offset lines would meet %.0f m from where they join",
                                        static_cast<int>(index) + 1, number, why.distance));
    return true;
}

}  // namespace

// Returns the number of streets added, or -1 with run.error set. It expects at least one file and
// one argument.
DOZUV_DEMO_ENTRY(dozuvRoadStreets) {
    ZcDbDatabase* db = run.db;
    InputFile in;
    std::vector<StreetInput> inputs;
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(0), L"the streets file", in,
                                    run.error) ||
        !StreetsReader(in, inputs, run.error).read())
        return -1;
    // Every street is made before any is added: a refused one adds none.
    std::vector<std::unique_ptr<TqDbStreet>> made;
    for (const StreetInput& input : inputs) {
        made.push_back(makeStreet(db, in, input, run.error));
        if (!made.back()) return -1;
    }
    // Runs parallel to the inputs, as any refusal on the way ends the command: ids[i] is the
    // street of inputs[i], which the search for a vertex's line depends on.
    std::vector<ZcDbObjectId> ids;
    for (auto& street : made) {
        const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, street.release());
        if (id.isNull()) {
            run.error = L"model space refused a street";
            return -1;
        }
        ids.push_back(id);
        // Each street is also entered in the list of all streets, so undoing the command has to
        // take it out of both places.
        addAllStreetId(id);
    }
    // The junctions of every offset, the streets met in the order given.
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
        if (s.openStatus() != Zcad::eOk) continue;
        // Starts at 1, leaving out the axis.
        for (int k = 1; k < s->getWidthNum(); ++k) {
            s->findIntersectionStart(id, k);
            s->findIntersectionEnd(id, k);
        }
    }
    // A street whose outline cannot be made through its junctions stops the
    // command before anything is listed; the streets go again.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::vector<StreetVertex>& vertices = inputs[i].vertices;
        // Clamps the index from above, so that a neighbour's vertex borrowed at the end is told by
        // the street's own last line. The reader's minimum of two vertices keeps the range valid.
        auto lineOf = [&](int vertex) {
            return vertices[std::clamp<int>(vertex, 0, static_cast<int>(vertices.size()) - 1)].line;
        };
        if (!streetRefused(ids, i, lineOf, in, run.error)) continue;
        // One refused street takes all of them back, since the others may already be joined to it.
        for (const ZcDbObjectId& id : ids) {
            ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
            if (s.openStatus() == Zcad::eOk) s->erase();
            eraseAllStreetIdAt(id);
        }
        return -1;
    }
    std::vector<std::wstring> report;
    auto numberOf = [&](const ZcDbObjectId& other) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == other) return static_cast<int>(i + 1);
        return 0;
    };
    // Continuation is tested first, so a street that runs on into another is reported as such
    // whatever its join value is.
    auto joinText = [&](int join, const ZcDbObjectId& other, bool continued) {
        if (continued) return demoLine(L"runs on into street %d", numberOf(other));
        if (join == TqDbStreet::kJoinOther) return demoLine(L"on street %d", numberOf(other));
        if (join == TqDbStreet::kJoinSelf) return std::wstring(L"on itself");
        return std::wstring(L"free");
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ZcDbObjectPointer<TqDbStreet> s(ids[i], ZcDb::kForRead);
        if (s.openStatus() != Zcad::eOk) continue;
        std::wstring line = demoLine(
            L"  street %d: %d vertices, %d offset(s) a side; start %ls, "
            L"end %ls",
            static_cast<int>(i + 1), s->numVerts(), s->getWidthNum() - 1,
            joinText(s->getStartJoin(), s->getStartId(), s->getStartContinued()).c_str(),
            joinText(s->getEndJoin(), s->getEndId(), s->getEndContinued()).c_str());
        for (int k = 1; k < s->getWidthNum(); ++k)
            line += demoLine(L"; offset %d area %.3f", k, s->area(k));
        report.push_back(line);
    }
    // The file's streets alone, not the whole drawing they lie in.
    if (!dozuv::demoPlanAndView(db, nullptr, run.pictures, run.error, &ids)) return -1;
    // The lines are handed over after the picture has succeeded, so a failed view leaves the run's
    // report as it was.
    run.report.insert(run.report.end(), report.begin(), report.end());
    return static_cast<int>(ids.size());
}
