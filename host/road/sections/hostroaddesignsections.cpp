// DESIGNSECTIONS: a design cross section on every sample line of the user's
// alignment that has a ground section: the crown at the profile's
// elevation, the edges falling by the crossfall and side slopes down to the
// ground or up to it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "../hostroaddrawing.h"
#include "hostroadsectioncommands.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;
using dozuv::road::fixed;

// The ground sections SECTIONSALONG makes are of this source.
constexpr const wchar_t* kDesignGround = L"Земля";
// Differences of elevation or offset below this (metres) are none.
constexpr double kDesignTiny = 1e-9;

// Returns -1 so that a caller can refuse in one statement; a run that succeeds returns a count of
// 0 or more.
int designFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// The ground under a line: linear between its points, none outside them.
struct DesignGround {
    // The order matters: at() takes the first and last points as the limits of the ground and
    // stops at the first segment that reaches the offset.
    std::vector<ZcGePoint2d> points;  // (offset, elevation), by offset
    bool at(double offset, double& elevation) const {
        if (points.size() < 2 || offset < points.front().x - kDesignTiny ||
            offset > points.back().x + kDesignTiny)
            return false;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const ZcGePoint2d &a = points[i - 1], &b = points[i];
            // Passes over segments that end before the offset, except the last, which also serves
            // an offset within the tolerance past its end. Where two points share an offset, the
            // segment ending there answers: with (0, 10), (5, 10), (5, 8), (10, 8) the ground at 5
            // is 10.
            if (offset > b.x + kDesignTiny && i + 1 < points.size()) continue;
            const double span = b.x - a.x;
            // A segment with practically no width gives its first point's elevation instead of
            // dividing by zero.
            elevation = span > kDesignTiny ? a.y + (b.y - a.y) * (offset - a.x) / span : a.y;
            return true;
        }
        return false;
    }
};

// How one side of the design ends.
struct DesignSide {
    // Only kFill and kCut carry a slope that can run on to the line's end; for the other three the
    // end stays at the edge.
    enum Kind { kFill, kCut, kAtEdge, kNoGround, kEdgeOutside } kind = kAtEdge;
    ZcGePoint2d end;     // where the slope ends (the edge when there is no slope)
    bool meets = false;  // the slope reaches the ground there
};

// The slope of one side from the edge outward (direction -1 left, +1
// right), 1:m down where the ground is below the edge and up where it is
// above, to its first crossing with the ground; at the line's end when it
// meets none before.
DesignSide designSide(const DesignGround& ground, const ZcGePoint2d& edge, double direction,
                      double lineEnd, double m) {
    DesignSide side;
    side.end = edge;
    // Multiplying by the direction makes outward distances positive on both sides: an edge at -5
    // with the line's end at -20 gives a reach of 15.
    const double reach = direction * (lineEnd - edge.x);  // from the edge to the line's end
    // Written as a negation so that a reach that is not a number is refused as well.
    if (!(reach > kDesignTiny)) {
        side.kind = DesignSide::kEdgeOutside;
        return side;
    }
    double g = 0;
    if (!ground.at(edge.x, g)) {
        side.kind = DesignSide::kNoGround;
        return side;
    }
    // The sign of this difference picks cut or fill, and the search below looks for the place
    // where it changes.
    const double start = g - edge.y;  // ground above the edge: cut
    if (std::abs(start) <= kDesignTiny) {
        side.kind = DesignSide::kAtEdge;
        side.meets = true;
        return side;
    }
    side.kind = start > 0 ? DesignSide::kCut : DesignSide::kFill;
    // Handled apart because the rise below divides by m.
    if (m == 0) {  // a vertical slope stands at the edge
        side.end = ZcGePoint2d(edge.x, g);
        side.meets = true;
        return side;
    }
    // With m of 1.5 a cut climbs 0.667 m for each metre outward and a fill drops as much.
    const double rise = start > 0 ? 1.0 / m : -1.0 / m;  // per metre outward
    auto slopeAt = [&](double d) { return edge.y + rise * d; };
    // The ground's points beyond the edge, then the line's end, by distance.
    std::vector<double> steps;
    // Between neighbouring steps both ground and slope run straight, so their difference is linear
    // and a crossing can be found by proportion without sampling.
    for (const ZcGePoint2d& p : ground.points) {
        const double d = direction * (p.x - edge.x);
        if (d > kDesignTiny && d < reach - kDesignTiny) steps.push_back(d);
    }
    // The left side gathers its points from the farthest to the nearest, and the walk needs them
    // outward from the edge. The reach goes in after the sort because it exceeds every distance
    // kept.
    std::sort(steps.begin(), steps.end());
    steps.push_back(reach);
    double before = 0, differenceBefore = start;
    for (const double d : steps) {
        // Ground that stops short of the line's end leaves the slope unmet, and it is then drawn
        // on to the line's end.
        if (!ground.at(edge.x + direction * d, g)) break;
        const double difference = g - slopeAt(d);
        // The second test catches a slope that touches the ground at a step without passing
        // through it, where the sign alone may not change.
        if ((start > 0) != (difference > 0) || std::abs(difference) <= kDesignTiny) {
            // Flat ground 2 m above the edge with m of 1.5 differs by 2 at the edge and by -1.333
            // at 5 m, so the crossing is 5 * 2 / 3.333 = 3 m out. The divisor cannot be zero: the
            // earlier difference exceeds the tolerance, and this one is either within it or of the
            // other sign.
            const double crossing =
                before + (d - before) * differenceBefore / (differenceBefore - difference);
            side.end = ZcGePoint2d(edge.x + direction * crossing, slopeAt(crossing));
            side.meets = true;
            return side;
        }
        before = d;
        differenceBefore = difference;
    }
    side.end = ZcGePoint2d(edge.x + direction * reach, slopeAt(reach));
    return side;
}

// What one line gets.
struct DesignLine {
    // The old section is the one this line already has from the source of the same name; it stays
    // null when that source does not exist yet.
    ZcDbObjectId lineId, oldSection;
    double station = 0;  // plan length
    // When false, the elevations, sides and points below stay at their defaults and no section is
    // drawn.
    bool hasElevation = false;
    double crown = 0, edge = 0;
    DesignSide left, right;
    std::vector<ZcGePoint2d> points;
};

// The first three kinds return early because they have no slope end to print; fill and cut share
// the text below.
std::wstring sideText(const wchar_t* name, const DesignSide& side) {
    switch (side.kind) {
        case DesignSide::kEdgeOutside:
            return std::wstring(name) + L": the edge is at the line's end";
        case DesignSide::kNoGround:
            return std::wstring(name) + L": no ground under the edge";
        case DesignSide::kAtEdge:
            return std::wstring(name) + L" meets the ground at the edge";
        default:
            break;
    }
    return std::wstring(name) + (side.kind == DesignSide::kFill ? L" fill to " : L" cut to ") +
           fixed(side.end.x, 3) + L" at " + fixed(side.end.y, 3) +
           (side.meets ? L"" : L" (the line's end, no ground met)");
}

// The manual source of the name in the container, or a new one made and
// listed in it.
ZcDbObjectId designSource(ZcDbDatabase* db, const ZcDbObjectId& sectionsId,
                          const ZcDbObjectId& existing, const std::wstring& name,
                          std::vector<ZcDbObjectId>& made) {
    // An existing source is not put in made, so a later failure does not erase it along with the
    // new objects.
    if (!existing.isNull()) return existing;
    auto* source = new TqDbCrossSectionSource();
    source->setDatabaseDefaults(db);
    source->createDefault(TqDbCrossSectionSource::kSourceManual);
    source->setAutoUpdate(false);
    source->setName(name.c_str());
    source->setSectionsId(sectionsId);
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, source);
    if (id.isNull()) return id;
    // Listed as soon as it is in the drawing, so that the caller's fail can take it out again.
    made.push_back(id);
    ZcDbObjectPointer<TqDbCrossSectionSource> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateReferences();
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadDesignSections) {
    ZcDbDatabase* db = run.db;
    const std::wstring &alignmentName = run.args.at(0), &profileName = run.args.at(1),
                       &name = run.args.at(2);
    const double halfWidth = run.numbers.at(0), crossfall = run.numbers.at(1),
                 m = run.numbers.at(2);
    // The negated comparisons here and below also refuse a value that is not a number.
    if (!(halfWidth > 0)) return designFail(run, L"the half width is not above 0");
    if (!(m >= 0)) return designFail(run, L"the side slope 1:m takes an m of 0 or more");
    // The ground is read from the sections of this name, so a design must not be drawn under it,
    // in any letter case.
    if (CString(name.c_str()).CompareNoCase(kDesignGround) == 0)
        return designFail(run, L"\"" + name + L"\" is the name of the ground sections");
    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, alignmentName);
    if (alignmentId.isNull())
        return designFail(run, L"the drawing has no alignment \"" + alignmentName + L"\"");
    const ZcDbObjectId profileId = dozuv::road::findProfile(db, alignmentId, profileName);
    if (profileId.isNull())
        return designFail(
            run, L"\"" + alignmentName + L"\" has no profile named \"" + profileName + L"\"");
    ZcDbObjectId sectionsId, sourceId;
    ZcDbObjectIdArray lineIds;
    {
        // Nothing is refused inside this block: if the alignment or its sections do not open,
        // lineIds stays empty and the check after it reports that. The pointers close at its end,
        // before anything is written.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() == Zcad::eOk) sectionsId = alignment->sectionsId();
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() == Zcad::eOk) {
            sections->lineGetObjectIdArray(lineIds, true);
            sourceId = sections->sourceAtName(name.c_str());
        }
    }
    if (lineIds.isEmpty())
        return designFail(run, L"the alignment \"" + alignmentName +
                                   L"\" has no sample lines: run SECTIONSALONG first");
    // Only a manual source may be drawn over. One of another type is refused here, before its
    // sections could be overwritten.
    if (!sourceId.isNull()) {
        ZcDbObjectPointer<TqDbCrossSectionSource> source(sourceId, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk ||
            source->sourceType() != TqDbCrossSectionSource::kSourceManual)
            return designFail(run, L"the sections of \"" + name +
                                       L"\" are not drawn by hand: another name is needed");
    }

    // Everything is worked out before anything changes.
    std::vector<DesignLine> lines;
    {
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForRead);
        if (profile.openStatus() != Zcad::eOk) return designFail(run, L"the profile does not open");
        for (int i = 0; i < lineIds.length(); ++i) {
            ZcDbObjectPointer<TqDbSampleLine> line(lineIds[i], ZcDb::kForRead);
            if (line.openStatus() != Zcad::eOk) continue;
            DesignGround ground;
            // This is a plain pointer to an open object, so it has to be closed by hand, whether
            // or not its points could be read.
            if (TqDbCrossSection* section = line->section(kDesignGround, ZcDb::kForRead)) {
                ZcGePoint2dArray points;
                if (section->polyline(points, false))
                    for (int k = 0; k < points.length(); ++k) ground.points.push_back(points[k]);
                section->close();
            }
            // A line without usable ground is left out altogether: it gets no section and no
            // report line, and a section it already has stays as it is.
            if (ground.points.size() < 2) continue;
            DesignLine design;
            design.lineId = lineIds[i];
            design.station = line->station();
            if (!sourceId.isNull()) design.oldSection = line->sectionAtSource(sourceId);
            // The value -1e20 marks an elevation that was not set. The query's success is not
            // enough by itself: an elevation still at the mark counts as none.
            double elevation = -1e20, grade = -1e20;
            design.hasElevation =
                design.station >= profile->startStation() - 1e-9 &&
                design.station <= profile->endStation() + 1e-9 &&
                tqpfProfileDataAtStation(profile.object(), design.station, elevation, grade) &&
                elevation != -1e20;
            if (design.hasElevation) {
                design.crown = elevation;
                // The crossfall is in percent: a half width of 4 m at 2% puts both edges 0.08 m
                // below the crown.
                design.edge = elevation - halfWidth * crossfall / 100.0;
                design.left = designSide(ground, ZcGePoint2d(-halfWidth, design.edge), -1.0,
                                         line->leftOffset(), m);
                design.right = designSide(ground, ZcGePoint2d(halfWidth, design.edge), 1.0,
                                          line->rightOffset(), m);
                // A side without a slope ends at its own edge, which would otherwise go in twice.
                // Only the point just before is compared, as the points are added in order from
                // left to right.
                auto add = [&](const ZcGePoint2d& p) {
                    if (design.points.empty() || !p.isEqualTo(design.points.back()))
                        design.points.push_back(p);
                };
                add(design.left.end);
                add(ZcGePoint2d(-halfWidth, design.edge));
                add(ZcGePoint2d(0, design.crown));
                add(ZcGePoint2d(halfWidth, design.edge));
                add(design.right.end);
            }
            // Lines without a profile elevation are kept too: a section from an earlier run has to
            // be erased there, and the report names them.
            lines.push_back(std::move(design));
        }
    }
    if (lines.empty())
        return designFail(run, L"no sample line of the alignment \"" + alignmentName +
                                   L"\" has a ground section \"" + kDesignGround +
                                   L"\": run SECTIONSALONG over a surface first");

    // Everything this run adds to the drawing, so that a failure part way can erase it again.
    std::vector<ZcDbObjectId> made;
    auto fail = [&](const std::wstring& why) {
        dozuv::road::eraseAll(made);
        return designFail(run, why);
    };
    // Read before the next call, after which sourceId is set whether the source was found or made.
    const bool replacing = !sourceId.isNull();
    sourceId = designSource(db, sectionsId, sourceId, name, made);
    if (sourceId.isNull()) return fail(L"the section source was not made");
    // The count takes in sections redrawn as well as new ones; replaced and dropped serve only the
    // report.
    int count = 0, replaced = 0, dropped = 0;
    for (const DesignLine& design : lines) {
        if (!design.hasElevation) {
            // A section of an earlier run where the profile now has none.
            if (!design.oldSection.isNull()) {
                ZcDbObjectPointer<TqDbCrossSection> old(design.oldSection, ZcDb::kForWrite);
                if (old.openStatus() == Zcad::eOk && old->erase() == Zcad::eOk) ++dropped;
            }
            continue;
        }
        if (!design.oldSection.isNull()) {
            ZcDbObjectPointer<TqDbCrossSection> old(design.oldSection, ZcDb::kForWrite);
            if (old.openStatus() == Zcad::eOk) {
                // Redrawn in place: the section keeps its identity and its labels, and only its
                // points change.
                old->pointRemoveAll();
                for (const ZcGePoint2d& p : design.points) old->pointAppend(p);
                ++replaced;
                ++count;
                continue;
            }
        }
        // Opened only for the constructor and closed before the new section goes into the drawing.
        ZcDbObjectPointer<TqDbCrossSectionSource> source(sourceId, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) return fail(L"the section source does not open");
        auto* section = new TqDbCrossSection(source.object(), design.lineId, ZcDbObjectId::kNull);
        source.close();
        section->setDatabaseDefaults(db);
        for (const ZcGePoint2d& p : design.points) section->pointAppend(p);
        // On a sheet of small views the labels of points a metre or two
        // apart (and of slopes as short) would write over one another.
        section->labelSet()->removeAll();
        const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, section);
        if (id.isNull()) return fail(L"model space refused a design section");
        // Noted before the next line is worked on, so that a failure there takes this section out
        // too.
        made.push_back(id);
        ZcDbObjectPointer<TqDbCrossSection> open(id, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->updateReferences();
        ++count;
    }

    // Needed only to write stations in the alignment's own form; if it does not open, the report
    // gives the plain length with three decimals.
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    run.report.push_back(
        demoLine(L"  \"%ls\" of \"%ls\" on \"%ls\": half width %.3f, crossfall %.3f%%, side slopes "
                 L"1:%.3f%ls",
                 name.c_str(), profileName.c_str(), alignmentName.c_str(), halfWidth, crossfall, m,
                 replacing ? L"; the sections of that name replaced" : L""));
    // A second pass over the same lines, made once all sections are drawn, so a failed run adds
    // none of these lines to the report.
    for (const DesignLine& design : lines) {
        const std::wstring station =
            alignment.openStatus() == Zcad::eOk
                ? std::wstring(
                      tqdbStationToString(design.station, alignment.object(), 0).GetString())
                : fixed(design.station, 3);
        if (!design.hasElevation) {
            run.report.push_back(
                demoLine(L"  %ls (%.3f m along): the profile has no elevation here%ls",
                         station.c_str(), design.station,
                         design.oldSection.isNull() ? L", passed over"
                                                    : L", passed over and its old section erased"));
            continue;
        }
        run.report.push_back(demoLine(
            L"  %ls (%.3f m along): crown %ls, edges at -%ls and %ls at %ls; %ls, %ls",
            station.c_str(), design.station, fixed(design.crown, 3).c_str(),
            fixed(halfWidth, 3).c_str(), fixed(halfWidth, 3).c_str(), fixed(design.edge, 3).c_str(),
            sideText(L"left", design.left).c_str(), sideText(L"right", design.right).c_str()));
    }
    if (replaced > 0 || dropped > 0)
        run.report.push_back(
            demoLine(L"  %d section(s) of that name redrawn, %d erased", replaced, dropped));
    // This may be 0, when the profile has no elevation at any of the lines; that is not a failure,
    // which returns -1.
    return count;
}
