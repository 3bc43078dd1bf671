// PROFILEPVI, GROUNDPROFILE and ELEVATIONAT: a design profile of the user's
// own PVIs, the ground profile of an alignment over the drawing's surface,
// and a profile's elevation and grade at a station, through the profiles
// module's own profile.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostroadcommands.h"
#include "hostroaddrawing.h"
#include "hostroadfile.h"
#include "hostroadprofiles.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// Stations closer than this are one station.
constexpr double kSameStation = 1e-3;
// Grades closer than this are one grade: a curve between them would have
// no bend to round.
constexpr double kSameGrade = 1e-9;
// The longest chord of a curved element when it is walked over the surface.
constexpr double kCurveChord = 2.0;

// Stations here are the alignment's own, as the file gives them, not lengths along it. readPVIRows
// fills the row except for the two reaches, which checkCurves works out. At most one of length and
// radius is above 0, and that is how later code tells a parabola from a circle.
struct PVIRow {
    int line = 0;
    double station = 0.0, elevation = 0.0;
    // A parabolic curve's length, or a circular curve's radius; 0 for none.
    double length = 0.0, radius = 0.0;
    double reachBefore = 0.0, reachAfter = 0.0;  // the curve's horizontal reach
};

// Stores the message and gives back -1, the commands' result for failure, so that a caller can
// refuse in a single return statement.
int profileFailed(DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// Turns the file's lines into rows, stopping at the first bad one with its line number in the
// error. `first` must not exceed `last`. On success there are at least two rows, more than
// kSameStation apart and in increasing order, which checkCurves relies on when it divides by
// station differences.
bool readPVIRows(const InputFile& file, double first, double last, std::vector<PVIRow>& rows,
                 std::wstring& error) {
    for (const InputLine& l : file.lines) {
        if (l.words.size() < 2 || l.words.size() > 3) {
            error =
                file.lineError(l.number, L"expected station elevation [curve length | R<radius>]" +
                                             inputBlankSeparatedField(l));
            return false;
        }
        PVIRow row;
        row.line = l.number;
        for (int k = 0; k < 2; ++k)
            if (!readInputNumber(l.words[k], l.form, k == 0 ? row.station : row.elevation)) {
                error = file.lineError(l.number, inputQuoted(l.words[k]) + L" " +
                                                     inputNumberRefusal(l.words[k], l.form));
                return false;
            }
        // The third word chooses the curve: "40" is a parabola 40 long, "R500" a circle of radius
        // 500, and "0" the same as no third word. "R0" is refused, since a radius has to be above
        // 0.
        if (l.words.size() == 3) {
            const std::string_view w = l.words[2];
            const bool circular = !w.empty() && (w[0] == 'R' || w[0] == 'r');
            double value = 0.0;
            if (!readInputNumber(circular ? w.substr(1) : w, l.form, value) || value < 0 ||
                (circular && value == 0)) {
                error = file.lineError(l.number, inputQuoted(w) +
                                                     L" is neither a curve length (0 or "
                                                     L"more) nor R<radius> (above 0)");
                return false;
            }
            // A plain 0 passes this test and stays "no curve"; just the sizes between 0 and
            // kMinCurveSize are turned away.
            if (value > 0 && value < kMinCurveSize) {
                error = file.lineError(l.number, L"the curve " + inputQuoted(w) +
                                                     L" is below 0.001, too small for a curve "
                                                     L"to be told from its PVI");
                return false;
            }
            (circular ? row.radius : row.length) = value;
        }
        // The snap to an end comes before the range test, so that an end station typed as the
        // listings round it is taken as that end and not refused as off the alignment.
        row.station = stationAtEnds(row.station, first, last);
        if (row.station < first - kSameStation || row.station > last + kSameStation) {
            error = file.lineError(l.number, L"station " + fixed(row.station, 3) +
                                                 L" is off the alignment (stations " +
                                                 fixed(first, 3) + L" to " + fixed(last, 3) + L")");
            return false;
        }
        // Equal stations would make checkCurves divide by zero, and a step backwards would turn
        // the profile round. After a PVI at 100.000, one at 100.0005 is refused and one at 100.002
        // is accepted.
        if (!rows.empty() && row.station <= rows.back().station + kSameStation) {
            error = file.lineError(l.number, L"station " + fixed(row.station, 3) +
                                                 L" does not come after " +
                                                 fixed(rows.back().station, 3) + L" on line " +
                                                 std::to_wstring(rows.back().line));
            return false;
        }
        rows.push_back(row);
    }
    if (rows.size() < 2) {
        const int line = file.lines.empty() ? 1 : file.lines.back().number;
        error = file.lineError(line, L"a profile needs at least two PVIs, the file has " +
                                         std::to_wstring(rows.size()));
        return false;
    }
    // A curve needs a grade on either side of its PVI, and an end PVI has just one. checkCurves
    // can therefore skip both ends, whose reaches stay 0.
    for (const PVIRow* end : {&rows.front(), &rows.back()})
        if (end->length > 0 || end->radius > 0) {
            error = file.lineError(end->line, L"the profile's first and last PVIs take no curve");
            return false;
        }
    return true;
}

// Each curve's reach along the stations, and the curves that would overlap
// each other or run past a neighbouring PVI refused by their line.
bool checkCurves(const InputFile& file, std::vector<PVIRow>& rows, std::wstring& error) {
    // The first pass works out the reach of each inner curve. It has to finish before the overlap
    // test, which looks at the reaches of two neighbours at once.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        PVIRow& r = rows[i];
        const double gIn =
            (r.elevation - rows[i - 1].elevation) / (r.station - rows[i - 1].station);
        const double gOut =
            (rows[i + 1].elevation - r.elevation) / (rows[i + 1].station - r.station);
        // With equal grades the tangent of a circular curve comes out as 0, and a parabola would
        // be a straight line, so the curve is refused here with both grades shown in percent.
        if ((r.length > 0 || r.radius > 0) && std::abs(gOut - gIn) <= kSameGrade) {
            error = file.lineError(r.line, L"the grade does not change at this PVI (" +
                                               fixed(gIn * 100.0, 3) + L" % before and " +
                                               fixed(gOut * 100.0, 3) +
                                               L" % after), so there is no bend for a curve: "
                                               L"give this PVI no curve");
            return false;
        }
        // The length of a parabola is measured horizontally (setCurve later takes it as a
        // projection), so half lies on each side of the PVI: 40 reaches 20 before and 20 after.
        if (r.length > 0) {
            r.reachBefore = r.reachAfter = r.length / 2.0;
        } else if (r.radius > 0) {
            // The tangent length R * tan(half the turn) runs along the sloping grades, so each
            // side is multiplied by the cosine of its own slope to get a distance in stations. For
            // R 1000 between grades 0 and 0.05 the tangent is 24.984: the reach is 24.984 before
            // the PVI and 24.953 after it.
            const double aIn = std::atan(gIn), aOut = std::atan(gOut);
            const double tangent = r.radius * std::tan(std::abs(aOut - aIn) / 2.0);
            r.reachBefore = tangent * std::cos(aIn);
            r.reachAfter = tangent * std::cos(aOut);
        }
    }
    // The end PVIs are included with their reach of 0, so this pass also catches a curve that runs
    // past the first or last PVI.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const PVIRow &a = rows[i - 1], &b = rows[i];
        const double gap = b.station - a.station;
        // Curves that just touch are allowed, with 1e-9 for rounding: parabolas of 40 and 60 need
        // 20 + 30, so PVIs 50 apart pass and PVIs 49 apart do not.
        if (a.reachAfter + b.reachBefore <= gap + 1e-9) continue;
        const bool both = a.reachAfter > 0 && b.reachBefore > 0;
        // The error goes to a line that has a curve to shorten: the later one when both have,
        // otherwise the one that reaches past its neighbour.
        const PVIRow& named = b.reachBefore > 0 ? b : a;
        error = file.lineError(
            named.line,
            both ? L"the curve overlaps the curve on line " + std::to_wstring(a.line) + L" (" +
                       fixed(a.reachAfter, 3) + L" + " + fixed(b.reachBefore, 3) + L" of the " +
                       fixed(gap, 3) + L" between their PVIs)"
                 : L"the curve reaches " + fixed(std::max(a.reachAfter, b.reachBefore), 3) +
                       L" past the PVI on line " +
                       std::to_wstring(named.line == b.line ? a.line : b.line) + L", only " +
                       fixed(gap, 3) + L" away");
        return false;
    }
    return true;
}

// The alignment open for read by name, with the error said when it is not.
struct OpenAlignment {
    ZcDbObjectId id;
    ZcDbObjectPointer<TqDbAlignment> a;
    // On false the error is already in run.error, so callers just return -1. On true the alignment
    // stays open for read until `a` is closed or goes out of scope.
    bool open(DemoRun& run, const std::wstring& name) {
        id = findAlignment(run.db, name);
        if (id.isNull()) {
            run.error = L"no alignment named \"" + name + L"\"";
            return false;
        }
        if (a.open(id, ZcDb::kForRead) != Zcad::eOk) {
            run.error = L"the alignment did not open";
            return false;
        }
        return true;
    }
};

// The lengths where the ground is sampled: the elements' ends, chords of
// at most kCurveChord along curved elements, and every crossing of a
// triangle's edge in between.
std::vector<double> groundLengths(const TqDbAlignment& a, const GroundSurface& surface) {
    std::vector<double> walk;
    const TqRsAlignmentPlan& plan = a.plan();
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* e = plan.at(i);
        const double from = e->startStation(), length = e->length();
        // A tangent is straight, so its two ends are enough. A curved element 25 long takes
        // ceil(12.5) = 13 chords of about 1.92. The minimum of 1 keeps the start of an element of
        // no length.
        const int pieces = e->type() == TqSt::kPlanEntityTangent
                               ? 1
                               : std::max(1, static_cast<int>(std::ceil(length / kCurveChord)));
        for (int k = 0; k < pieces; ++k) walk.push_back(from + length * k / pieces);
    }
    // The loop pushes starts of pieces, never their ends, so the end of the last element has to be
    // added here.
    walk.push_back(plan.length());
    // Crossings go into a copy because the loop below still pairs neighbouring entries of `walk`.
    std::vector<double> lengths = walk;
    for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
        const ZcGePoint2d p = a.pointLocation(walk[k], 0.0), q = a.pointLocation(walk[k + 1], 0.0);
        // A crossing is a fraction of the chord and is carried over to the length in proportion: t
        // = 0.25 between lengths 10 and 12 gives 10.5.
        for (double t : surface.edgeCrossings(p, q))
            lengths.push_back(walk[k] + t * (walk[k + 1] - walk[k]));
    }
    // The crossings were appended after the walk's own lengths, so sorting has to come before the
    // thinning below, which compares each length with the last one kept. Of 10, 10.0004 and
    // 10.0015 it keeps 10 and 10.0015.
    std::sort(lengths.begin(), lengths.end());
    std::vector<double> kept;
    for (double s : lengths)
        if (kept.empty() || s - kept.back() > kSameStation) kept.push_back(s);
    return kept;
}

}  // namespace

}  // namespace dozuv::road

using namespace dozuv::road;

// Arguments are the alignment, the new profile's name and the PVI file. The file is read and
// checked and the profile calculated before it goes into model space, so a refusal up to then adds
// no profile. Returns 1 for the profile made, or -1.
DOZUV_DEMO_ENTRY(dozuvRoadProfilePVI) {
    // What the command changes from here on (the styles it takes, the
    // profile and what adding it sets off) renames no alignment or profile:
    // the names kept as it starts take its own.
    const std::uint64_t stampBefore = run.db->changeStamp();
    OpenAlignment alignment;
    if (!alignment.open(run, run.args.at(0))) return -1;
    const std::wstring name = run.args.at(1);
    if (!findProfile(run.db, alignment.id, name).isNull())
        return profileFailed(
            run, L"\"" + run.args.at(0) + L"\" already has a profile named \"" + name + L"\"");
    TqDbAlignment& a = *alignment.a.object();
    // The stations at the two ends are put in order with min and max below, as readPVIRows expects
    // the lower one first.
    const double first = a.lengthToStation(0.0), last = a.lengthToStation(a.plan().length());
    InputFile file;
    std::wstring error;
    std::vector<PVIRow> rows;
    // The order matters: each step works on what the one before it filled in, and the || stops at
    // the first failure, leaving that step's message in `error`.
    if (!readInputFile(run.files.at(0), run.args.at(2), L"the PVI file", file, error) ||
        !readPVIRows(file, std::min(first, last), std::max(first, last), rows, error) ||
        !checkCurves(file, rows, error))
        return profileFailed(run, error);

    auto profile = std::make_unique<TqDbProfile>();
    profile->setName(name.c_str());
    profile->setAlignmentId(alignment.id);
    profile->setStyleId(designStyle(run.db));
    // The file speaks in stations but the profile is built on lengths along the alignment, hence
    // the conversion.
    for (const PVIRow& r : rows) {
        TqRsProfilePVI* pvi = profile->pviAppend(a.stationToLength(r.station), r.elevation);
        if (!pvi) return profileFailed(run, file.lineError(r.line, L"the PVI was refused"));
    }
    // Curves are set in a second pass, once the PVIs on both sides exist. The row's index is used
    // as the PVI's index, so the loop above must append one PVI for each row.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const PVIRow& r = rows[i];
        if (r.length <= 0 && r.radius <= 0) continue;
        TqRsProfilePVI* pvi = profile->pviAt(static_cast<int>(i));
        const bool ok =
            r.radius > 0
                ? pvi->setCurve(TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kConditionRadius,
                                r.radius, 0.0, 0.0)
                : pvi->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, r.length, 0.0, 0.0);
        if (!ok)
            return profileFailed(run,
                                 file.lineError(r.line, L"the curve does not fit at this PVI"));
    }
    if (!profile->calculate())
        return profileFailed(run, file.shown + L": the profile does not calculate");
    labelDesign(*profile, run.db);
    // The last use of `a` is behind us; the reference must not be used after this close.
    alignment.a.close();
    const ZcDbObjectId id = addToModelSpace(run.db, profile.release());
    if (id.isNull()) return profileFailed(run, L"model space refused the profile");
    // The stamp taken at the start lets names kept at that moment take the new one instead of
    // being read again from the whole drawing.
    profilesAdded(run.db, stampBefore, {id});
    reportProfile(run, id);
    return 1;
}

// Samples the surface along the alignment, splits the samples into runs where the ground is
// missing, and makes one profile of each run. The profiles are all built and calculated before the
// first is added. Returns how many were added, or -1.
DOZUV_DEMO_ENTRY(dozuvRoadGroundProfile) {
    // As PROFILEPVI: nothing the command changes renames another profile.
    const std::uint64_t stampBefore = run.db->changeStamp();
    OpenAlignment alignment;
    if (!alignment.open(run, run.args.at(0))) return -1;
    const std::wstring name = run.args.at(1);
    if (!findProfile(run.db, alignment.id, name).isNull())
        return profileFailed(
            run, L"\"" + run.args.at(0) + L"\" already has a profile named \"" + name + L"\"");
    run.say(L"reading the drawing's surface");
    const GroundSurface surface(run.db);
    if (surface.empty())
        return profileFailed(run, L"the drawing has no surface (triangles on the layer \"" +
                                      std::wstring(kSurfaceLayer) +
                                      L"\"): make one with SURFACE first");
    TqDbAlignment& a = *alignment.a.object();
    run.say(L"sampling the ground along \"" + run.args.at(0) + L"\"");
    // Runs of samples over the surface; where the alignment leaves it the
    // profile stops, and a run after the gap is a profile of its own.
    std::vector<std::vector<ZcGePoint2d>> runs(1);
    // Samples on, on, off, off, on, on give two runs: the first miss opens a new run and the
    // second finds it still empty and does nothing.
    for (double s : groundLengths(a, surface)) {
        double z = 0.0;
        if (surface.elevationAt(a.pointLocation(s, 0.0), z))
            runs.back().push_back(ZcGePoint2d(s, z));
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    // This drops the empty run left when the alignment ends off the surface, as well as runs of a
    // single point, which cannot make a profile.
    std::erase_if(runs, [](const std::vector<ZcGePoint2d>& r) { return r.size() < 2; });
    if (runs.empty())
        return profileFailed(run,
                             L"\"" + run.args.at(0) + L"\" does not cross the drawing's surface");
    const ZcDbObjectId style = groundStyle(run.db);
    std::vector<std::unique_ptr<TqDbProfile>> made;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        auto profile = std::make_unique<TqDbProfile>();
        // For the name "Ground" the runs become "Ground", "Ground 2" and "Ground 3". The first
        // name was checked at the start; the others can be checked only now that the number of
        // runs is known.
        const std::wstring own = k == 0 ? name : name + L" " + std::to_wstring(k + 1);
        if (k > 0 && !findProfile(run.db, alignment.id, own).isNull())
            return profileFailed(
                run, L"\"" + run.args.at(0) + L"\" already has a profile named \"" + own + L"\"");
        profile->setName(own.c_str());
        profile->setAlignmentId(alignment.id);
        profile->setSurfaceName(kSurfaceLayer);
        profile->setStyleId(style);
        // The x of a sample is already a length along the alignment, so unlike in PROFILEPVI no
        // conversion is needed.
        for (const ZcGePoint2d& p : runs[k]) profile->pviAppend(p.x, p.y);
        profile->labelSet().removeAll();
        if (!profile->calculate())
            return profileFailed(run, L"the ground profile does not calculate");
        made.push_back(std::move(profile));
    }
    const double total = a.plan().length();
    std::vector<std::wstring> gaps;
    double covered = 0.0;
    // The gaps are worked out while the alignment is still open for lengthToStation. With a total
    // of 500 and runs 20 to 180 and 200 to 500, the gaps are 0 to 20 and 180 to 200, and 460 is
    // covered.
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const double from = runs[k].front().x, to = runs[k].back().x;
        covered += to - from;
        const double gapFrom = k == 0 ? 0.0 : runs[k - 1].back().x;
        if (from - gapFrom > kSameStation)
            gaps.push_back(L"  off the surface from station " +
                           fixed(a.lengthToStation(gapFrom), 3) + L" to " +
                           fixed(a.lengthToStation(from), 3));
        if (k + 1 == runs.size() && total - to > kSameStation)
            gaps.push_back(L"  off the surface from station " + fixed(a.lengthToStation(to), 3) +
                           L" to " + fixed(a.lengthToStation(total), 3));
    }
    alignment.a.close();
    std::vector<ZcDbObjectId> added;
    for (auto& profile : made) {
        const ZcDbObjectId id = addToModelSpace(run.db, profile.release());
        if (id.isNull()) {
            // The command adds its profiles together or not at all, so those already in the
            // drawing are taken out again.
            eraseAll(added);
            return profileFailed(run, L"model space refused the profile; nothing was added");
        }
        added.push_back(id);
    }
    profilesAdded(run.db, stampBefore, added);
    for (const ZcDbObjectId& id : added) reportProfile(run, id);
    run.report.push_back(L"  over the surface for " + fixed(covered, 3) + L" of " +
                         fixed(total, 3));
    for (const std::wstring& g : gaps) run.report.push_back(g);
    return static_cast<int>(added.size());
}

// Reports the elevation and grade at a station and changes nothing, so it returns 0 both with a
// value and without one; -1 is kept for an alignment or profile that is not found or does not
// open.
DOZUV_DEMO_ENTRY(dozuvRoadElevationAt) {
    OpenAlignment alignment;
    if (!alignment.open(run, run.args.at(0))) return -1;
    const ZcDbObjectId id = findProfile(run.db, alignment.id, run.args.at(1));
    if (id.isNull())
        return profileFailed(
            run, L"\"" + run.args.at(0) + L"\" has no profile named \"" + run.args.at(1) + L"\"");
    // The profile is measured in lengths, so the station is converted first; the alignment is
    // needed for nothing else and is closed at once.
    double length = alignment.a->stationToLength(run.numbers.at(0));
    alignment.a.close();
    ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
    if (profile.openStatus() != Zcad::eOk) return profileFailed(run, L"the profile did not open");
    // A station at either end as the listings print it is that end.
    length = stationAtEnds(length, profile->startStation(), profile->endStation());
    // -1e20 marks a value that was not set: if either one still holds it after the query, the
    // answer is "no value".
    double elevation = -1e20, grade = -1e20;
    const bool inside =
        length >= profile->startStation() - 1e-9 && length <= profile->endStation() + 1e-9;
    if (!inside || !tqpfProfileDataAtStation(profile.object(), length, elevation, grade) ||
        elevation == -1e20 || grade == -1e20) {
        run.report.push_back(L"  no value");
        return 0;
    }
    run.report.push_back(L"  elevation " + fixed(elevation, 3) + L" grade " + fixed(grade, 5));
    return 0;
}
