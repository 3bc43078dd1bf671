// ROADCORRIDOR: the alignment's corridor over the user's station intervals,
// each an assembly and a sampling step, its design sections made on the
// sample lines in them through the corridors module.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "../hostroaddrawing.h"
#include "../hostroadfile.h"
#include "internal/hostroadcalculators.h"
#include "hostroadcorridorcommands.h"
#include "internal/hostroadcorridorstyles.h"
#include "hostroadsurfacesection.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;
using dozuv::road::fixed;

// A step beyond this is taken for a mistake; stations closer than this
// (metres) are one.
constexpr double kMaxCorridorStep = 1000.0;
// Also the slack allowed at the alignment's ends and between neighbouring intervals, so rounding
// in the station conversion does not refuse a good file.
constexpr double kCorridorSameStation = 1e-6;

int corridorFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// One interval of the file, its stations as plan lengths.
struct CorridorSpan {
    // These go to the corridor's intervals and are what the checks compare; the stations below are
    // kept in the alignment's own notation for reading and for messages.
    double from = 0, to = 0;  // plan lengths
    double fromStation = 0, toStation = 0;
    std::wstring assembly;
    ZcDbObjectId assemblyId;
    double step = 0;  // 0: the module's own
    // The lines the outermost lane of a side follows with its edge.
    struct Edge {
        // One followed line. The lane's id is found while the file is read, so that the interval's
        // targets can later be matched by id alone.
        bool right = false;
        std::wstring alignment;
        ZcDbObjectId alignmentId, laneId;
    };
    // Holds an entry for each side and alignment pair on the line. The same side may appear twice,
    // and both alignments are then added to that lane's target.
    std::vector<Edge> edges;
};

// The outermost lane of the side in the assembly (the last in its order);
// null when the side has none.
ZcDbObjectId corridorOuterLane(const ZcDbObjectId& assemblyId, bool right) {
    // The ids are copied out so that the assembly is closed before its subassemblies are opened
    // one by one.
    ZcArray<ZcDbObjectId> ids;
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForRead);
        if (assembly.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        assembly->getAllSubassemblies(ids);
    }
    ZcDbObjectId lane;
    // There is no early exit: each matching lane replaces the one before it, so the last stays.
    // With lanes A, B on the left and C on the right, the left gives B. A subassembly that does
    // not open is passed over.
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk ||
            sub->subassemblyBaseClassName() != CString(dozuv::road::kLaneClass))
            continue;
        // Null when no value for the side was set on the subassembly. It then counts as left,
        // which is the side parameter's default.
        const TqRsParamValue* side =
            sub->appliedSubassembly()->changedParamByKey(dozuv::road::kSideKey);
        if ((side && side->valueBoolean()) == right) lane = id;
    }
    return lane;
}

// Reads and checks every interval before the drawing is changed, and stops at the first bad line
// with its number in the error. The alignment must be open, as its plan and station conversion are
// used throughout. Accepted intervals run forward along the plan and do not overlap; gaps between
// them are allowed.
bool readCorridorFile(const dozuv::DemoRun& run, const TqDbAlignment& alignment,
                      std::vector<CorridorSpan>& spans, std::wstring& error) {
    dozuv::road::InputFile in;
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(2), L"the intervals file", in,
                                    error))
        return false;
    const TqRsAlignmentPlan& plan = alignment.plan();
    const double first = plan.startStation(), last = plan.endStation();
    // The ends in the alignment's notation serve as the values of START and END, as the limits for
    // rounding, and in the message about stations off the alignment.
    const double firstStation = alignment.lengthToStation(first);
    const double lastStation = alignment.lengthToStation(last);
    TqCrObjectManager* objects = tqcrObjectManager();
    for (const dozuv::road::InputLine& line : in.lines) {
        if (line.words.size() < 3) {
            error = in.lineError(line.number,
                                 L"an interval is \"from to assembly [step] [side "
                                 L"edge-alignment ...]\"");
            return false;
        }
        CorridorSpan span;
        // The loop below handles both ends alike: ends[k] is where the station goes and roles[k]
        // is what the error calls it.
        double* ends[] = {&span.fromStation, &span.toStation};
        const wchar_t* roles[] = {L"the start station", L"the end station"};
        for (int k = 0; k < 2; ++k) {
            const std::wstring word = dozuv::road::inputText(line.words[k]);
            // The words are tried before the number, in English or Russian, so START and END never
            // reach the number reader.
            if (dozuv::road::wordIs(word, {L"START", L"НАЧАЛО"})) {
                *ends[k] = firstStation;
            } else if (dozuv::road::wordIs(word, {L"END", L"КОНЕЦ"})) {
                *ends[k] = lastStation;
            } else if (!dozuv::road::readInputNumber(line.words[k], line.form, *ends[k])) {
                // "12.5" between semicolons is a station written with the
                // other decimal separator, not an unknown word.
                const std::wstring why =
                    dozuv::road::inputNumberMiswritten(line.words[k], line.form)
                        ? dozuv::road::inputNumberRefusal(line.words[k], line.form)
                        : L"is neither a number nor START or END";
                error = in.lineError(line.number, std::wstring(roles[k]) + L" " +
                                                      dozuv::road::inputQuoted(word) + L" " + why);
                return false;
            }
        }
        // min and max are needed because station values may fall along the alignment, which would
        // make the first station the larger one.
        for (double* end : ends)
            *end = dozuv::road::stationAtEnds(*end, std::min(firstStation, lastStation),
                                              std::max(firstStation, lastStation));
        // From here on only plan lengths are compared, since stations need not grow evenly along
        // the alignment.
        span.from = alignment.stationToLength(span.fromStation);
        span.to = alignment.stationToLength(span.toStation);
        // The first test is negated so that a length that is not a number is refused; the two
        // comparisons after it would both be false for one and let it through.
        for (const double length : {span.from, span.to})
            if (!(length > -1e19) || length < first - kCorridorSameStation ||
                length > last + kCorridorSameStation) {
                error = in.lineError(
                    line.number,
                    demoLine(L"the stations %ls to %ls are not all on the alignment, "
                             L"which runs from %ls to %ls",
                             fixed(span.fromStation, 3).c_str(), fixed(span.toStation, 3).c_str(),
                             fixed(firstStation, 3).c_str(), fixed(lastStation, 3).c_str()));
                return false;
            }
        // Takes away the slack just allowed: an end 0.0000005 m past the plan passes the check and
        // is brought back to the plan's end, so no interval reaches outside it.
        span.from = std::clamp(span.from, first, last);
        span.to = std::clamp(span.to, first, last);
        // Also catches an interval given backwards: 200 to 100 fails here and is not swapped.
        if (!(span.to > span.from + kCorridorSameStation)) {
            error = in.lineError(line.number, L"the interval ends at or before its start");
            return false;
        }
        // After an interval from 0 to 100, a start at 100 or 150 is taken and one at 90 is
        // refused. Comparing with the last interval is enough, because those before it already
        // keep this order.
        if (!spans.empty() && span.from < spans.back().to - kCorridorSameStation) {
            error = in.lineError(line.number, L"the interval starts before the one above it ends");
            return false;
        }
        span.assembly = dozuv::road::inputText(line.words[2]);
        span.assemblyId =
            objects ? objects->getAssembly(span.assembly.c_str(), run.db) : ZcDbObjectId::kNull;
        // A missing object manager gives a null id too, so both cases end in this one message.
        if (span.assemblyId.isNull()) {
            error = in.lineError(line.number, L"the drawing has no assembly " +
                                                  dozuv::road::inputQuoted(span.assembly));
            return false;
        }
        // The fourth word is the step when it is written as a number (with
        // the other decimal separator or beyond 1e8 too, refused as the
        // step), else the first side.
        std::size_t next = 3;
        if (line.words.size() > 3) {
            const std::string_view word = line.words[3];
            const dozuv::road::InputNumber step =
                dozuv::road::readInputValue(word, line.form, span.step);
            const std::wstring shown = L"the step " + dozuv::road::inputQuoted(word) + L" ";
            if (step == dozuv::road::InputNumber::kTaken) {
                // A written 0 is refused here, so a zero step in the span can only mean that the
                // line gave none.
                if (!(span.step > 0) || span.step > kMaxCorridorStep) {
                    error = in.lineError(line.number,
                                         shown + L"is not a number above 0 and at most 1000");
                    return false;
                }
                // Moves past the step to the first side. Without a step, next stays at 3 and that
                // same word is read as a side.
                next = 4;
            } else if (dozuv::road::inputNumberMiswritten(word, line.form)) {
                error = in.lineError(line.number,
                                     shown + dozuv::road::inputNumberRefusal(word, line.form));
                return false;
            }
        }
        // Then, side by side, the line the outermost lane's edge follows.
        for (; next < line.words.size(); next += 2) {
            // Words are taken in pairs. In "0 100 Main 5 LEFT A RIGHT B" next is 4 and then 6,
            // giving two edges; without the 5 it would be 3 and then 5.
            CorridorSpan::Edge edge;
            const std::wstring side = dozuv::road::inputText(line.words[next]);
            if (dozuv::road::wordIs(side, {L"RIGHT", L"СПРАВА"})) {
                edge.right = true;
            } else if (!dozuv::road::wordIs(side, {L"LEFT", L"СЛЕВА"})) {
                // The message names the step as well because the fourth word could have been
                // either.
                error = in.lineError(line.number, dozuv::road::inputQuoted(side) +
                                                      L" is neither a step nor LEFT or RIGHT");
                return false;
            }
            if (next + 1 >= line.words.size()) {
                error = in.lineError(line.number,
                                     L"the side " + side + L" names no alignment for its edge");
                return false;
            }
            edge.alignment = dozuv::road::inputText(line.words[next + 1]);
            edge.alignmentId = dozuv::road::findAlignment(run.db, edge.alignment);
            // The corridor's own alignment is refused along with an unknown one: an edge must
            // follow some other line.
            if (edge.alignmentId.isNull() || edge.alignmentId == alignment.objectId()) {
                error = in.lineError(line.number, L"the drawing has no other alignment " +
                                                      dozuv::road::inputQuoted(edge.alignment) +
                                                      L" for an edge");
                return false;
            }
            // Found now, so that an assembly with no lane on this side is refused while the
            // drawing is still unchanged.
            edge.laneId = corridorOuterLane(span.assemblyId, edge.right);
            if (edge.laneId.isNull()) {
                error = in.lineError(line.number, L"the assembly \"" + span.assembly +
                                                      L"\" has no lane on the " +
                                                      (edge.right ? L"right" : L"left"));
                return false;
            }
            span.edges.push_back(edge);
        }
        spans.push_back(span);
    }
    if (spans.empty()) {
        error = in.shown + L": the intervals file names no interval";
        return false;
    }
    return true;
}

// The alignment's corridor data, made as the module makes it for an
// alignment it finds without one when a drawing loads.
ZcDbObjectId corridorData(ZcDbDatabase* db, const ZcDbObjectId& alignmentId,
                          std::vector<ZcDbObjectId>& made) {
    // Opened for write because the new data's id may be set on it below. It closes when the
    // function returns, and the caller relies on that when it opens the alignment again.
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // An id on the alignment is not enough: the data must open as well, otherwise new data is made
    // and its id replaces the old one.
    if (!alignment->corridorDataId().isNull()) {
        ZcDbObjectPointer<TqDbCorridorData> data(alignment->corridorDataId(), ZcDb::kForRead);
        if (data.openStatus() == Zcad::eOk) return alignment->corridorDataId();
    }
    auto* data = new TqDbCorridorData(alignmentId, 0);
    data->setDatabaseDefaults(db);
    data->setProjectGUID(alignment->projectGUID());
    data->setHasProject(alignment->hasProject());
    data->setNumber(alignment->number());
    data->setLayer(alignment->layerId(), true, false);
    // A first choice only: the command puts the road's own code style set in its place when that
    // one could be made.
    if (TqCrStyleManager* styles = tqcrStyleManager())
        data->setCorridorStyleSet(styles->styleStandard(TqCr::kStyleCodeStyleSet, db));
    const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, data);
    if (id.isNull()) return id;
    // Only data made in this call is listed, so a failure in the command cannot erase data the
    // alignment had before.
    made.push_back(id);
    // Comes after the append, because the object has an id only once the drawing holds it.
    alignment->setCorridorDataId(id);
    return id;
}

// One place of a design section's points: its codes, every point there.
struct CorridorPlace {
    double offset = 0, elevation = 0;
    std::vector<std::wstring> codes;
};

// Gathers the section's points into places, so that a point shared by neighbouring subassemblies
// is printed once with the codes of both. The result is empty when the section has no points,
// which the caller reports in words.
std::wstring corridorPoints(const TqDbRedSection& section) {
    ZcArray<TqRsCorridorPoint*> points;
    section.appliedAssembly().getPoints(points);
    // Point elevations are relative to the section's origin: with an origin at 120.5, a point at
    // -0.07 is shown at 120.430.
    const double z0 = section.originPoint().z;
    std::vector<CorridorPlace> places;
    for (const TqRsCorridorPoint* p : points) {
        const double elevation = z0 + p->elevation();
        // Points within 1e-9 in both offset and elevation are one place. Two points at the same
        // offset but at different heights, such as a lane's top and bottom, stay apart.
        auto at = std::find_if(places.begin(), places.end(), [&](const CorridorPlace& c) {
            return std::abs(c.offset - p->offset()) < 1e-9 &&
                   std::abs(c.elevation - elevation) < 1e-9;
        });
        if (at == places.end()) {
            places.push_back({p->offset(), elevation, {}});
            // Adding to the vector may move its storage, so the iterator is taken again instead of
            // being kept from the search.
            at = places.end() - 1;
        }
        for (int i = 0; i < p->codesCount(); ++i) {
            const std::wstring code = p->codeAt(i).GetString();
            // A code given by several points of the place is written once, where it first
            // appeared.
            if (std::find(at->codes.begin(), at->codes.end(), code) == at->codes.end())
                at->codes.push_back(code);
        }
    }
    // Orders the places from left to right, negative offsets first, and from top to bottom where
    // offsets are equal.
    std::stable_sort(
        places.begin(), places.end(), [](const CorridorPlace& a, const CorridorPlace& b) {
            // Compares exactly, without the 1e-9 used above: a tolerance here would not give a
            // consistent order, which the sort requires.
            return a.offset < b.offset || (a.offset == b.offset && a.elevation > b.elevation);
        });
    std::wstring text;
    for (const CorridorPlace& place : places) {
        if (!text.empty()) text += L"; ";
        // Each place reads as offset, elevation and codes, for example "3.500 120.430 A, B", with
        // a semicolon between places.
        text += fixed(place.offset, 3) + L" " + fixed(place.elevation, 3);
        for (std::size_t i = 0; i < place.codes.size(); ++i)
            text += (i ? L", " : L" ") + place.codes[i];
    }
    return text;
}

// What became of each side slope of the section's assembly.
std::wstring corridorSlopes(const TqDbRedSection& section) {
    ZcDbObjectPointer<TqDbAssembly> assembly(section.assemblyId(), ZcDb::kForRead);
    if (assembly.openStatus() != Zcad::eOk) return L"";
    ZcArray<ZcDbObjectId> ids;
    assembly->getAllSubassemblies(ids);
    std::wstring text;
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk ||
            sub->subassemblyBaseClassName() != CString(dozuv::road::kDaylightClass))
            continue;
        // The results belong to the section, not to the subassembly: the same slope can be in cut
        // at one station and in fill at the next.
        const TqRsAppliedSubassembly* applied = section.appliedAssembly().appliedSubassembly(id);
        std::wstring state;
        // Checked before the output values are read, since a slope that was not computed has none
        // of this section's to show.
        if (!applied || !applied->isUpdated() || applied->points().isEmpty()) {
            state = L"no ground under its hinge, not computed";
        } else {
            const TqRsParamValue* cut = applied->outputParamByKey(dozuv::road::kIsCutKey);
            const TqRsParamValue* reached = applied->outputParamByKey(dozuv::road::kReachedKey);
            // A missing cut value reads as fill.
            state = cut && cut->valueBoolean() ? L"cut" : L"fill";
            // The note needs an explicit false; when the value is missing nothing is claimed about
            // the ground.
            if (reached && !reached->valueBoolean())
                state += L", no ground met before the section's end";
        }
        if (!text.empty()) text += L"; ";
        text += L"\"" + std::wstring(sub->name().GetString()) + L"\" " + state;
    }
    return text;
}

}  // namespace

// Finds the alignment and the profile, reads the whole intervals file, then rebuilds the
// corridor's intervals and reports the design sections they gave. Checks that need no change to
// the drawing come before the first change. Returns the number of design sections found, which may
// be 0.
DOZUV_DEMO_ENTRY(dozuvRoadCorridor) {
    ZcDbDatabase* db = run.db;
    // The side slopes' surfaces stay as they are over the command.
    dozuv::road::SurfaceSectionCache surfaces(db);
    const std::wstring &alignmentName = run.args.at(0), &profileName = run.args.at(1);
    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, alignmentName);
    if (alignmentId.isNull())
        return corridorFail(run, L"the drawing has no alignment \"" + alignmentName + L"\"");
    // Searched among this alignment's profiles only, so a profile of the same name on another
    // alignment is not taken.
    const ZcDbObjectId profileId = dozuv::road::findProfile(db, alignmentId, profileName);
    if (profileId.isNull())
        return corridorFail(
            run, L"\"" + alignmentName + L"\" has no profile named \"" + profileName + L"\"");
    if (!tqcrObjectManager() || tqcrObjectManager()->root(TqCr::kObjectAssembly, db).isNull())
        return corridorFail(run,
                            L"the drawing has no register of assemblies: open it with the "
                            L"corridors module loaded");
    std::vector<CorridorSpan> spans;
    ZcDbObjectIdArray lineIds;
    {
        // The block ends the read before corridorData opens the same alignment for write, which
        // would fail while it is still open here.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk)
            return corridorFail(run, L"the alignment \"" + alignmentName + L"\" does not open");
        alignment->lineGetObjectIdArray(lineIds);
        if (!readCorridorFile(run, *alignment.object(), spans, run.error)) return -1;
    }
    // Design sections are made on sample lines, so without any the intervals would give nothing to
    // report.
    if (lineIds.isEmpty())
        return corridorFail(run, L"the alignment \"" + alignmentName +
                                     L"\" has no sample lines: run SECTIONSALONG first");
    // The update of the sections below runs the calculators by class name, so they must be
    // registered by then even if no assembly was made in this session.
    dozuv::road::registerCorridorCalculators();

    std::vector<ZcDbObjectId> made;
    const ZcDbObjectId dataId = corridorData(db, alignmentId, made);
    if (dataId.isNull()) return corridorFail(run, L"the alignment's corridor data was not made");
    // A null set does not stop the command, unlike in the assembly command: the data then keeps
    // the set it has.
    const ZcDbObjectId codeSet = dozuv::road::roadCodeStyleSet(db);
    int before = 0;
    {
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForWrite);
        if (data.openStatus() != Zcad::eOk) {
            dozuv::road::eraseAll(made);
            return corridorFail(run, L"the alignment's corridor data does not open");
        }
        // A new interval starts where the alignment's plan does: an
        // alignment that does not open refuses every interval, which is
        // found out before the intervals made before go.
        if (TqDbAlignment* opened = data->alignment(ZcDb::kForRead)) {
            // Opened only to learn that it opens. The pointer is a plain one, so it has to be
            // closed by hand.
            opened->close();
        } else {
            // The data may itself be in the list of made objects, and it has to be closed before
            // it can be opened again to be erased.
            data.close();
            dozuv::road::eraseAll(made);
            return corridorFail(run, L"the corridor refused an interval");
        }
        // The intervals made before go, with the design sections of their
        // sample lines.
        before = data->intervalCount();
        while (data->intervalCount() > 0) data->removeIntervalAt(data->intervalCount() - 1);
        // The profile, the style set and every interval are set before the one update at the end,
        // so the sections are computed from the finished set.
        data->setProfileId(profileId);
        if (!codeSet.isNull()) data->setCorridorStyleSet(codeSet);
        // Appended in the file's order onto an empty list, so interval i belongs to spans[i]. The
        // report further down depends on this.
        for (const CorridorSpan& span : spans) {
            TqRsCorridorInterval* interval = data->appendInterval();
            if (!interval) {
                data.close();
                dozuv::road::eraseAll(made);
                return corridorFail(run, L"the corridor refused an interval");
            }
            // The interval takes plan lengths here, not the stations as the user wrote them.
            interval->setStationStart(span.from);
            interval->setStationEnd(span.to);
            // Has to come before the targets are walked: they belong to the assembly's
            // subassemblies, and the lane ids compared below are from this same assembly.
            interval->setAssemblyId(span.assemblyId);
            // The lanes' edge targets follow their lines, whose geometry
            // points the interval samples too.
            for (const CorridorSpan::Edge& edge : span.edges)
                for (TqRsTarget* target : interval->targets())
                    if (target->subassemblyId() == edge.laneId &&
                        target->key().CompareNoCase(dozuv::road::kEdgeTargetKey) == 0)
                        target->addObjectId(edge.alignmentId);
            if (!span.edges.empty())
                interval->intervalSampleData().setUseHorisontalTargetGeomPoints(true);
            // With no step in the file the module's own steps stay. Otherwise one figure serves
            // tangents, curves, spirals and vertical curves alike.
            if (span.step > 0) {
                TqRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
                sampling.setTangentStep(span.step);
                sampling.setCurveStep(span.step);
                sampling.setSpiralStep(span.step);
                sampling.setVerticalCurveStep(span.step);
            }
        }
        // Still inside the block that holds the data open for write; the report opens it afresh
        // for read afterwards.
        data->updateRedSections();
    }

    ZcDbObjectPointer<TqDbCorridorData> open(dataId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    if (open.openStatus() != Zcad::eOk || alignment.openStatus() != Zcad::eOk)
        return corridorFail(run, L"the corridor does not open after its update");
    // Read only: its element getters that change nothing are the const ones.
    const TqDbCorridorData* data = open.object();
    // Takes a plan length and gives it in the alignment's notation, so the alignment must stay
    // open for as long as the report uses this.
    auto stationText = [&](double length) {
        return std::wstring(tqdbStationToString(length, alignment.object(), 0).GetString());
    };
    run.report.push_back(demoLine(
        L"  Corridor of \"%ls\" with the profile \"%ls\", drawn by \"%ls\": %d interval(s)%ls",
        alignmentName.c_str(), profileName.c_str(), dozuv::road::kRoadCodeSet,
        data->intervalCount(),
        before > 0 ? demoLine(L"; the %d made before replaced", before).c_str() : L""));
    // Counts design sections that open, including those that turn out to have no points.
    int sections = 0;
    for (int i = 0; i < data->intervalCount(); ++i) {
        const TqRsCorridorInterval& interval = data->intervalAt(i);
        const TqRsCorridorIntervalSampleData& sampling = interval.intervalSampleData();
        std::wstring edges;
        for (const CorridorSpan::Edge& edge : spans[static_cast<std::size_t>(i)].edges)
            edges += demoLine(L"; the %ls lanes' edge follows \"%ls\"",
                              edge.right ? L"right" : L"left", edge.alignment.c_str());
        // The tangent step stands for all four, which are equal when the file gave a step;
        // otherwise it is the module's own step for tangents.
        run.report.push_back(demoLine(
            L"  \"%ls\" (%u): %ls to %ls, assembly \"%ls\", sampled every %ls m, %d target(s)%ls",
            interval.name().GetString(), interval.number(),
            stationText(interval.stationStart()).c_str(),
            stationText(interval.stationEnd()).c_str(),
            spans[static_cast<std::size_t>(i)].assembly.c_str(),
            fixed(sampling.tangentStep(), 3).c_str(), interval.targets().length(), edges.c_str()));
        const ZcArray<ZcDbObjectId> lines = data->formatSampleLineIds(i);
        for (const ZcDbObjectId& lineId : lines) {
            ZcDbObjectId sectionId;
            double station = 0;
            {
                ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
                // A sample line that cannot be read has no station to print, so it is passed over
                // without a report line.
                if (line.openStatus() != Zcad::eOk) continue;
                sectionId = line->redSectionId();
                station = line->station();
            }
            ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
            // Reached by a line without a section as well as by one whose section does not open;
            // neither is counted.
            if (section.openStatus() != Zcad::eOk) {
                run.report.push_back(demoLine(L"    %ls (%.3f m along): no design section",
                                              stationText(station).c_str(), station));
                continue;
            }
            ++sections;
            const std::wstring points = corridorPoints(*section.object());
            // Separates a section that exists but came out empty from a missing one, so the report
            // tells the two apart.
            if (points.empty()) {
                run.report.push_back(
                    demoLine(L"    %ls (%.3f m along): no design elevation here, no points",
                             stationText(station).c_str(), station));
                continue;
            }
            run.report.push_back(
                demoLine(L"    %ls (%.3f m along) design %ls: %ls", stationText(station).c_str(),
                         station, fixed(section->originPoint().z, 3).c_str(), points.c_str()));
            // Asked for only when the section has points; an assembly without side slopes adds no
            // line.
            const std::wstring slopes = corridorSlopes(*section.object());
            if (!slopes.empty()) run.report.push_back(L"      " + slopes);
        }
    }
    return sections;
}
