// ALIGNMENTPI, STATIONOFFSET and POINTAT: an alignment of the user's own
// points of intersection, each corner rounded by the alignments module's PI
// fillet, and the station and offset of points on it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "hostroadcommands.h"
#include "hostroaddrawing.h"
#include "hostroadfile.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// Points closer than this are one point.
constexpr double kSamePoint = 1e-6;
// A straight shorter than this is none: every listing gives lengths to
// the millimetre, and would list it as "length 0.000" (curves meeting where
// the user's rounded points leave a hair between them).
constexpr double kShortestStraight = 0.0005;
// Turns that differ by less than this (radians) are one turn.
constexpr double kSameTurn = 1e-9;

// The PI file's fields after x and y, as its expected form names them.
constexpr const wchar_t* kPIFieldNames[] = {L"the radius", L"the clothoid in", L"the clothoid out"};

// One line of the PI file.
struct PIRow {
    int line = 0;
    ZcGePoint2d point;
    double radius = 0.0, spiralIn = 0.0, spiralOut = 0.0;
};

// A rounded corner: its pieces and how far they reach along each leg.
struct Corner {
    std::unique_ptr<TqRsPlanEntitySpiral> in, out;
    std::unique_ptr<TqRsPlanEntityCurve> curve;
    ZcGePoint2d first, last;  // where the group leaves the legs
};

// Whether the comment says the start station: its text begins with "start
// station" in any letter case; `rest` is what follows.
bool startStationComment(const InputComment& c, std::string& rest) {
    static const std::string prefix = "start station";
    if (c.text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char ch = c.text[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != prefix[i]) return false;
    }
    rest = c.text.substr(prefix.size());
    return true;
}

// The start station's text after the words "start station": a number of
// metres as the file writes numbers, or a station text as the listings
// print it ("12+40.50", read by the station template); in a line separated
// by semicolons a number takes the decimal comma (a point there is refused,
// as in the file's data), a station text either, in a file of blanks too (a
// station has no other use for a point or a comma, and one copied from a
// listing has a point); the value may stand in a cell of its own ("# start
// station;1240,5", a spreadsheet's two cells), quoted as a spreadsheet
// quotes a text cell ("# start station";"12+40,50").
bool readStartStationValue(const InputFile& file, const InputComment& c, std::string_view rest,
                           double& station, std::wstring& error) {
    const char separator = file.form == InputForm::kSemicolons ? ';'
                           : file.form == InputForm::kCommas   ? ','
                                                               : ' ';
    rest = trimmed(rest);
    if (!rest.empty() && rest.front() == separator) rest = trimmed(rest.substr(1));
    // A spreadsheet ends the comment's row with the separators of its empty
    // cells.
    while (!rest.empty() && (rest.back() == separator || rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    // A spreadsheet that quotes its text cells quotes the station text too.
    std::string cells;
    rest = trimmed(inputCellText(rest, cells));
    if (readInputNumber(rest, file.form, station)) return true;
    const bool stationText = rest.find('+') != std::string_view::npos && rest.front() != '+';
    // Where a comma separates cells it is no decimal separator.
    const bool oneSeparator =
        file.form == InputForm::kCommas
            ? rest.find(',') == std::string_view::npos
            : rest.find('.') == std::string_view::npos || rest.find(',') == std::string_view::npos;
    if (stationText && oneSeparator) {
        std::string text(rest);
        std::replace(text.begin(), text.end(), ',', '.');
        double read = 0.0;
        if (tqdbStringToStation(CString(inputText(text)), read, nullptr) && std::isfinite(read) &&
            std::abs(read) <= kMaxInputNumber) {
            station = read;
            return true;
        }
    }
    if (stationText || inputNumberMiswritten(rest, file.form)) {
        error = file.lineError(
            c.number,
            L"the start station " + inputQuoted(rest) + L" " +
                inputNumberRefusal(rest, file.form, stationText ? L"a station" : L"a number"));
        return false;
    }
    error = file.lineError(
        c.number, L"expected \"# start station <metres>\", found " + inputQuoted("# " + c.text));
    return false;
}

// "# start station <s>" on a comment line before the first point, after
// any other comments there (a header naming the columns, say). One that
// stands after the first point, or a second one, is refused rather than
// left unread: the stations would silently start at 0 or at the other.
bool readStartStation(const InputFile& file, double& station, std::wstring& error) {
    station = 0.0;
    const int firstPoint = file.lines.empty() ? 0 : file.lines.front().number;
    int given = 0;
    for (const InputComment& c : file.comments) {
        std::string rest;
        if (!startStationComment(c, rest)) continue;
        if (firstPoint > 0 && c.number >= firstPoint) {
            error =
                file.lineError(c.number,
                               L"\"# start station\" must stand on a comment line before the first "
                               L"point (line " +
                                   std::to_wstring(firstPoint) + L")");
            return false;
        }
        if (given > 0) {
            error = file.lineError(c.number, L"a second start station: line " +
                                                 std::to_wstring(given) + L" gives one already");
            return false;
        }
        if (!readStartStationValue(file, c, rest, station, error)) return false;
        given = c.number;
    }
    return true;
}

bool readPIRows(const InputFile& file, std::vector<PIRow>& rows, std::wstring& error) {
    const int count = static_cast<int>(file.lines.size());
    for (int i = 0; i < count; ++i) {
        const InputLine& l = file.lines[i];
        const bool end = i == 0 || i == count - 1;
        if (l.words.size() < 2 || l.words.size() > 5) {
            error = file.lineError(l.number, L"expected x y [radius [clothoid in [clothoid out]]]" +
                                                 inputBlankSeparatedField(l));
            return false;
        }
        double v[5] = {0, 0, 0, -1, -1};
        for (std::size_t k = 0; k < l.words.size(); ++k)
            if (!readInputNumber(l.words[k], l.form, v[k])) {
                error = file.lineError(l.number, inputQuoted(l.words[k]) + L" " +
                                                     inputNumberRefusal(l.words[k], l.form));
                return false;
            }
        PIRow row{l.number, ZcGePoint2d(v[0], v[1]), v[2], 0.0, 0.0};
        if (end && l.words.size() > 2) {
            error = file.lineError(l.number, L"the alignment's " +
                                                 std::wstring(i == 0 ? L"start" : L"end") +
                                                 L" is a point x y and takes no curve");
            return false;
        }
        if (l.words.size() >= 4) {
            row.spiralIn = v[3];
            row.spiralOut = l.words.size() == 5 ? v[4] : v[3];
        }
        for (std::size_t k = 2; k < l.words.size(); ++k)
            if (v[k] < 0) {
                error =
                    file.lineError(l.number, std::wstring(kPIFieldNames[k - 2]) + L" " +
                                                 inputQuoted(l.words[k]) + L" cannot be negative");
                return false;
            }
        for (std::size_t k = 2; k < l.words.size(); ++k)
            if (v[k] > 0 && v[k] < kMinCurveSize) {
                error = file.lineError(
                    l.number, std::wstring(k == 2 ? L"the radius " : L"the clothoid length ") +
                                  inputQuoted(l.words[k]) +
                                  L" is below 0.001, too small for a curve to be told from "
                                  L"its corner: give 0 for none");
                return false;
            }
        if (row.radius == 0 && (row.spiralIn > 0 || row.spiralOut > 0)) {
            error = file.lineError(l.number, L"clothoids need the curve's radius");
            return false;
        }
        if (!rows.empty() && rows.back().point.distanceTo(row.point) < kSamePoint) {
            error = file.lineError(l.number, L"the point repeats the one on line " +
                                                 std::to_wstring(rows.back().line));
            return false;
        }
        rows.push_back(row);
    }
    if (rows.size() < 2) {
        const int line = file.lines.empty() ? 1 : file.lines.back().number;
        error = file.lineError(line,
                               L"an alignment needs at least two points (its start and "
                               L"end), the file has " +
                                   std::to_wstring(rows.size()));
        return false;
    }
    return true;
}

// Rounds the corner at rows[i] with the module's PI fillet on the whole legs.
bool roundCorner(const std::vector<PIRow>& rows, std::size_t i, Corner& corner,
                 const InputFile& file, std::wstring& error) {
    const PIRow& r = rows[i];
    const ZcGeVector2d a = r.point - rows[i - 1].point, b = rows[i + 1].point - r.point;
    if (std::abs(a.x * b.y - a.y * b.x) < 1e-9 * a.length() * b.length()) {
        error = file.lineError(r.line,
                               L"the alignment does not turn at this point, so it has no "
                               L"corner for the curve");
        return false;
    }
    // Clothoids turn by their length over twice the radius: together they
    // may turn more than the corner does, and no curve is left between them.
    const double cornerTurn = std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
    const double clothoidsTurn = (r.spiralIn + r.spiralOut) / (2.0 * r.radius);
    if (clothoidsTurn > cornerTurn + kSameTurn) {
        constexpr double kDegrees = 180.0 / std::numbers::pi;
        error = file.lineError(
            r.line, L"the clothoids " + fixed(r.spiralIn, 3) + L" and " + fixed(r.spiralOut, 3) +
                        L" at radius " + fixed(r.radius, 3) + L" turn " +
                        fixed(clothoidsTurn * kDegrees, 3) + L" degrees, more than the corner's " +
                        fixed(cornerTurn * kDegrees, 3) +
                        L": shorten the clothoids or widen the radius");
        return false;
    }
    TqRsAlignmentPlan::PIInfo pi;
    pi.piPoint = r.point;
    pi.radius = r.radius;
    if (r.spiralIn > 0 || r.spiralOut > 0) {
        pi.type = TqSt::kPISpiralCurve;
        pi.spiralInLength = r.spiralIn;
        pi.spiralOutLength = r.spiralOut;
    } else {
        pi.type = TqSt::kPICurve;
    }
    ZcGeLineSeg2d in(rows[i - 1].point, r.point), out(r.point, rows[i + 1].point);
    TqRsPlanEntitySpiral* spiralIn = nullptr;
    TqRsPlanEntityCurve* curve = nullptr;
    TqRsPlanEntitySpiral* spiralOut = nullptr;
    const int built = TqMtAlignment::filletVertex(in, out, pi, spiralIn, curve, spiralOut);
    corner.in.reset(spiralIn);
    corner.curve.reset(curve);
    corner.out.reset(spiralOut);
    if (!built || !curve) {
        error = file.lineError(r.line, L"the curve of radius " + fixed(r.radius, 3) +
                                           (pi.type == TqSt::kPISpiralCurve
                                                ? L" with clothoids " + fixed(r.spiralIn, 3) +
                                                      L" and " + fixed(r.spiralOut, 3)
                                                : std::wstring()) +
                                           L" does not fit between the tangents of this corner");
        return false;
    }
    corner.first = in.endPoint();
    corner.last = out.startPoint();
    return true;
}

bool appendPiece(TqRsAlignmentPlan& plan, TqRsPlanEntity* piece) {
    if (plan.append(piece) == 1) return true;
    delete piece;
    return false;
}

// The plan through the rows: straights between the rounded corners. A
// corner whose curve reaches past the end of a leg, or into the next
// corner's curve, is refused by its line.
bool buildPlan(const std::vector<PIRow>& rows, const InputFile& file, TqRsAlignmentPlan& plan,
               std::wstring& error) {
    std::vector<Corner> corners(rows.size());
    for (std::size_t i = 1; i + 1 < rows.size(); ++i)
        if (rows[i].radius > 0 && !roundCorner(rows, i, corners[i], file, error)) return false;
    // Along each leg the previous corner's reach and the next one's must fit.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const double leg = rows[i].point.distanceTo(rows[i + 1].point);
        const double from = corners[i].curve ? rows[i].point.distanceTo(corners[i].last) : 0.0;
        const double to =
            corners[i + 1].curve ? rows[i + 1].point.distanceTo(corners[i + 1].first) : 0.0;
        if (from + to > leg + kSamePoint) {
            const int line = corners[i + 1].curve ? rows[i + 1].line : rows[i].line;
            error =
                file.lineError(line, L"the curves' tangents (" + fixed(from, 3) + L" + " +
                                         fixed(to, 3) + L") overrun the leg of " + fixed(leg, 3) +
                                         L" between lines " + std::to_wstring(rows[i].line) +
                                         L" and " + std::to_wstring(rows[i + 1].line));
            return false;
        }
    }
    ZcGePoint2d at = rows.front().point;
    auto straightTo = [&](const ZcGePoint2d& to) {
        if (at.distanceTo(to) < kShortestStraight) return true;
        const bool ok = appendPiece(plan, new TqRsPlanEntityTangent(at, to));
        at = to;
        return ok;
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        Corner& c = corners[i];
        if (!c.curve) {
            if (!straightTo(rows[i].point)) return false;
            continue;
        }
        if (!straightTo(c.first)) return false;
        // Where no straight was left between, the corner's pieces start where
        // the plan ends, a shift along the leg of less than the listings show.
        const ZcGeVector2d shift = at - c.first;
        for (TqRsPlanEntity* piece :
             {static_cast<TqRsPlanEntity*>(c.in.get()), static_cast<TqRsPlanEntity*>(c.curve.get()),
              static_cast<TqRsPlanEntity*>(c.out.get())})
            if (piece && !shift.isZeroLength()) piece->move(shift);
        c.last += shift;
        for (TqRsPlanEntity* piece : {static_cast<TqRsPlanEntity*>(c.in.release()),
                                      static_cast<TqRsPlanEntity*>(c.curve.release()),
                                      static_cast<TqRsPlanEntity*>(c.out.release())})
            if (piece && !appendPiece(plan, piece)) {
                error = file.lineError(rows[i].line, L"the corner's curve does not join the plan");
                return false;
            }
        at = c.last;
    }
    if (plan.count() == 0) {
        error = file.shown + L": the points make no alignment";
        return false;
    }
    return true;
}

const wchar_t* elementKind(const TqRsPlanEntity& e) {
    switch (e.type()) {
        case TqSt::kPlanEntityTangent:
            return L"straight";
        case TqSt::kPlanEntityCurve:
            return L"curve";
        case TqSt::kPlanEntitySpiral:
            return L"clothoid";
        default:
            return L"element";
    }
}

// The radius an element has: a curve's, a clothoid's at its curve end.
std::wstring elementRadius(const TqRsPlanEntity& e) {
    if (const auto* c = dynamic_cast<const TqRsPlanEntityCurve*>(&e))
        return L", radius " + fixed(std::abs(c->radius()), 3);
    if (const auto* s = dynamic_cast<const TqRsPlanEntitySpiral*>(&e)) {
        const double r0 = std::abs(s->startRadius()), r1 = std::abs(s->endRadius());
        const double r = std::min(r0, r1);
        if (r < 1e19)
            return L", radius " + fixed(r, 3) + (r1 < r0 ? L" at its end" : L" at its start");
    }
    return std::wstring();
}

// The drawing's standard alignment style, made with the module's styles
// when the drawing does not have them yet; the null id with the error when
// it cannot.
ZcDbObjectId standardAlignmentStyle(ZcDbDatabase* db, std::wstring& error) {
    if (tqstGetStylesRoot(db).isNull()) {
        error =
            L"the drawing has no style tree (it was made before the style module was "
            L"loaded): make it with NEW or OPEN after LOAD";
        return ZcDbObjectId::kNull;
    }
    if (TqAgStyleManager::alignmentRoot(db).isNull() && !TqAgStyleManager::createDatabase(db)) {
        error = L"the drawing's alignment styles could not be made";
        return ZcDbObjectId::kNull;
    }
    const ZcDbObjectId id = TqAgStyleManager::styleStandard(TqAg::kStyleAlignment, db);
    if (id.isNull()) error = L"the drawing has no standard alignment style";
    return id;
}

std::wstring stationText(TqDbAlignment* a, double length) {
    return std::wstring(tqdbStationToString(length, a, 0).GetString());
}

int alignmentFailed(DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

}  // namespace

}  // namespace dozuv::road

using namespace dozuv::road;

DOZUV_DEMO_ENTRY(dozuvRoadAlignmentPI) {
    const std::wstring name = run.args.at(0);
    // What the command changes from here on (the styles it takes, which
    // mark their users, the alignment and what adding it sets off) renames
    // no other alignment: the names kept as it starts take its own.
    const std::uint64_t stampBefore = run.db->changeStamp();
    if (!findAlignment(run.db, name).isNull())
        return alignmentFailed(run,
                               L"an alignment named \"" + name + L"\" is already in the drawing");
    InputFile file;
    std::wstring error;
    double startStation = 0.0;
    std::vector<PIRow> rows;
    if (!readInputFile(run.files.at(0), run.args.at(1), L"the PI file", file, error) ||
        !readStartStation(file, startStation, error) || !readPIRows(file, rows, error))
        return alignmentFailed(run, error);
    const ZcDbObjectId styleId = standardAlignmentStyle(run.db, error);
    if (styleId.isNull()) return alignmentFailed(run, error);

    auto alignment = std::make_unique<TqDbAlignment>();
    if (!buildPlan(rows, file, alignment->plan(), error)) return alignmentFailed(run, error);
    alignment->setName(name.c_str());
    alignment->setStyleId(styleId);
    alignment->setStartInternalStation(startStation);
    {
        ZcDbObjectPointer<TqDbAlignmentLabelSet> set(
            TqAgStyleManager::styleStandard(TqAg::kStyleLabelSet, run.db), ZcDb::kForRead);
        if (set.openStatus() == Zcad::eOk) alignment->labelSet().load(*set.object());
    }
    const ZcDbObjectId id = addToModelSpace(run.db, alignment.release());
    if (id.isNull()) return alignmentFailed(run, L"model space refused the alignment");
    alignmentAdded(run.db, stampBefore, id);

    ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
    if (a.openStatus() != Zcad::eOk) return alignmentFailed(run, L"the alignment did not open");
    const TqRsAlignmentPlan& plan = a->plan();
    run.report.push_back(L"Alignment \"" + name + L"\": length " + fixed(plan.length(), 3) + L", " +
                         std::to_wstring(plan.count()) + L" elements, stations " +
                         stationText(a.object(), 0.0) + L" to " +
                         stationText(a.object(), plan.length()));
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* e = plan.at(i);
        run.report.push_back(L"  " + std::wstring(elementKind(*e)) + L" from station " +
                             fixed(a->lengthToStation(e->startStation()), 3) + L", length " +
                             fixed(e->length(), 3) + elementRadius(*e));
    }
    return 1;
}

DOZUV_DEMO_ENTRY(dozuvRoadStationOffset) {
    const ZcDbObjectId id = findAlignment(run.db, run.args.at(0));
    if (id.isNull()) return alignmentFailed(run, L"no alignment named \"" + run.args.at(0) + L"\"");
    ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
    if (a.openStatus() != Zcad::eOk) return alignmentFailed(run, L"the alignment did not open");
    const ZcGePoint2d point(run.numbers.at(0), run.numbers.at(1));
    double length = -1e20, offset = -1e20;
    a->stationOffset(point, length, offset);
    if (length == -1e20 || offset == -1e20 || !std::isfinite(length)) {
        run.report.push_back(L"  " + run.args.at(1) + L" is off the alignment");
        return 0;
    }
    // The station as a number of the stationing and the distance along the
    // alignment, each named: the lines of the other commands give the
    // distance alone.
    run.report.push_back(L"  station " + stationText(a.object(), length) + L" (" +
                         fixed(a->lengthToStation(length), 3) + L" m of stationing, " +
                         fixed(length, 3) + L" m along) offset " + fixed(offset, 3));
    return 0;
}

DOZUV_DEMO_ENTRY(dozuvRoadPointAt) {
    const ZcDbObjectId id = findAlignment(run.db, run.args.at(0));
    if (id.isNull()) return alignmentFailed(run, L"no alignment named \"" + run.args.at(0) + L"\"");
    ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
    if (a.openStatus() != Zcad::eOk) return alignmentFailed(run, L"the alignment did not open");
    const double station = run.numbers.at(0);
    const double offset = run.numbers.size() > 1 ? run.numbers[1] : 0.0;
    const double total = a->plan().length();
    double length = a->stationToLength(station);
    // A station at either end as the listings print it is that end.
    length = stationAtEnds(length, 0.0, total);
    const ZcGePoint2d p = length >= 0 && length <= total ? a->pointLocation(length, offset)
                                                         : ZcGePoint2d(-1e20, -1e20);
    if (p.x == -1e20 && p.y == -1e20)
        return alignmentFailed(run, L"station " + fixed(station, 3) + L" is not on \"" +
                                        run.args.at(0) + L"\" (stations " +
                                        fixed(a->lengthToStation(0), 3) + L" to " +
                                        fixed(a->lengthToStation(total), 3) + L")");
    const ZcGeVector2d d = a->direction(length);
    double degrees = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
    if (degrees < 0) degrees += 360.0;
    run.report.push_back(L"  " + fixed(p.x, 3) + L"," + fixed(p.y, 3) + L" direction " +
                         fixed(degrees, 4) + L" degrees from the x axis, counter-clockwise");
    return 0;
}
