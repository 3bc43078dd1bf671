/*
 * Visits design sections in list order and, where an implicit station falls before the next
 * section, first makes a temporary section there. listsOf turns interval numbers into the three
 * lists that walk takes by value: sections are stepped through by index, while implicit stations
 * and interval ends are removed as they are used. A section is opened again for each imaginary one
 * placed before it, and is handed over itself only when no implicit station remains ahead of it.
 * The previous section's id and station carry over between passes as the other neighbour.
 */
#include "tqcrsurfacesectionwalk.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tqcorridorobjects/tqcrutilities.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// The caller must close what it gets. An object of another class is closed here, because the
// caller sees only null and could not close it.
TqDbRedSection* walkOpenSection(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (id.isNull() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    if (TqDbRedSection* section = TqDbRedSection::cast(object)) return section;
    object->close();
    return nullptr;
}

// The station and alignment of the sample line; false when it does not open.
bool walkReadSampleLine(const ZcDbObjectId& id, double& station, ZcDbObjectId& alignmentId) {
    ZcDbObject* object = nullptr;
    if (id.isNull() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return false;
    const TqDbSampleLine* line = TqDbSampleLine::cast(object);
    if (line) {
        station = line->station();
        alignmentId = line->alignmentId();
    }
    object->close();
    return line != nullptr;
}

// Relies on ascending order: from 10, 20, 30 and a station of 20 it leaves 30, the equal one going
// too.
void walkRemoveUpTo(ZcArray<double>& stations, double station) {
    while (!stations.isEmpty() && stations.first() <= station) stations.removeAt(0);
}

}  // namespace

TqCrSurfaceSectionWalk::Lists TqCrSurfaceSectionWalk::listsOf(
    const TqDbCorridorData& data, const ZcArray<std::int32_t>& numbers,
    const ZcArray<std::int32_t>& useImplicitStations) {
    Lists lists;
    ZcArray<int> indexes;
    ZcArray<int> flagged;
    for (int i = 0; i < numbers.length(); ++i) {
        // Sections are asked for by index but implicit stations by number, so both are collected.
        // A switch list shorter than the numbers counts as off for the rest.
        const int index = data.intervalIndexByNumber(numbers[i]);
        if (index < 0) continue;
        indexes.append(index);
        lists.intervalEnds.append(data.intervalAt(index).stationEnd());
        if (i < useImplicitStations.length() && useImplicitStations[i] != 0)
            flagged.append(numbers[i]);
    }
    lists.sections = data.formatRedSectionIds(indexes);
    if (!flagged.isEmpty()) lists.implicitStations = data.implicitStations(flagged);
    return lists;
}

double TqCrSurfaceSectionWalk::factor(double station, double previousStation, double nextStation) {
    // Equal stations would divide by zero and weigh nothing sensible.
    if (!(nextStation > previousStation)) return 0.0;
    // 125 between 100 and 200 weighs 0.25; 90 would give -0.1 and is raised to 0. Nothing caps the
    // upper side, so 250 gives 1.5.
    return std::max(0.0, (station - previousStation) / (nextStation - previousStation));
}

void TqCrSurfaceSectionWalk::walk(Lists lists, const Options& options,
                                  const InterpolatedAt& interpolated, const Take& take) {
    ZcArray<double>& implicit = lists.implicitStations;
    ZcArray<double>& ends = lists.intervalEnds;
    const double tolerance = ZcGeContext::gTol.equalPoint();
    ZcDbObjectId previousId;
    bool hasPrevious = false;
    double previousStation = 0.0;
    bool drain = false;
    bool boundary = false;
    // Shared by the visits: a Visit only points to it, and the next one overwrites it.
    ZcGeMatrix3d matrix;
    const int count = lists.sections.length();
    // k stands still after an imaginary section, when implicit stations are dropped and when drain
    // is set. Those passes shorten the implicit list or set drain once, so the loop still ends.
    for (int k = 0; k < count;) {
        if (ends.isEmpty()) break;
        const ZcDbObjectId id = lists.sections[k];
        TqDbRedSection* section = walkOpenSection(id);
        if (!section) {
            ++k;
            continue;
        }
        double station = 0.0;
        ZcDbObjectId alignmentId;
        if (!walkReadSampleLine(section->sampleLineId(), station, alignmentId)) {
            if (!options.walkWithoutSampleLine) {
                section->close();
                ++k;
                continue;
            }
            station = options.stationWithoutSampleLine;
        }
        // A real section stands at the station.
        if (!implicit.isEmpty() && std::fabs(implicit.first() - station) <= tolerance)
            implicit.removeAt(0);
        if (drain) {
            if (implicit.isEmpty()) {
                section->close();
                break;
            }
            // Puts the section behind everything left: with 310 and 320 left it counts as standing
            // at 321, so both stations lie before it.
            station = implicit.last() + 1.0;
        }
        // The next implicit station lies beyond an interval end: this
        // section is not used, and the next imaginary section is copied from
        // the section after the end.
        if (!implicit.isEmpty() && implicit.first() > ends.first()) {
            // Removing the only end empties the list and stops the walk at the next pass; with
            // keepLastIntervalEnd it stays and the loop goes on to the following entries.
            if (!options.keepLastIntervalEnd || ends.length() > 1) ends.removeAt(0);
            boundary = true;
            section->close();
            ++k;
            continue;
        }
        // With nothing before it, the section serves as both neighbours. With the option set, the
        // first implicit station gets weight 0, since it equals previousStation.
        if (!hasPrevious && !implicit.isEmpty() && implicit.first() < station) {
            previousId = id;
            previousStation = options.previousAtFirstImplicitStation ? implicit.first() : station;
            hasPrevious = true;
        }
        if (hasPrevious && !implicit.isEmpty() && implicit.first() < station) {
            const double at = implicit.first();
            TqDbRedSection* previous = walkOpenSection(previousId);
            if (!previous) {
                // Without an open neighbour nothing can be made here. Dropping the stations up to
                // this one keeps the next pass from ending up in this branch again.
                walkRemoveUpTo(implicit, station);
                previousId = id;
                previousStation = station;
                section->close();
                continue;
            }
            if (!previous->isModeCalculated()) {
                walkRemoveUpTo(implicit, station);
                previous->close();
                section->close();
                continue;
            }
            std::unique_ptr<TqDbRedSection> made(
                new TqDbRedSection(boundary ? *section : *previous));
            if (interpolated && interpolated(at))
                TqCrUtilities::interpolateRedSectionParasms(made.get(), previous, section,
                                                            factor(at, previousStation, station));
            // The ids are read while both sections are open; both are closed before the
            // calculation, and the next pass opens this section again.
            const ZcDbObjectId profileId = previous->profileId();
            const ZcDbObjectId previousLineId = previous->sampleLineId();
            const ZcDbObjectId lineId = section->sampleLineId();
            section->close();
            previous->close();
            Visit visit;
            visit.section = made.get();
            visit.station = at;
            visit.imaginary = true;
            visit.calculated = TqCrUtilities::calculateImaginaryRedSection(
                                   made.get(), profileId, previousLineId, lineId, at) != 0;
            if (TqCrUtilities::getTransformMatrix(matrix, alignmentId, at, made->originPoint()))
                visit.matrix = &matrix;
            implicit.removeAt(0);
            take(visit);
            continue;
        }
        Visit visit;
        visit.section = section;
        visit.station = station;
        if (section->getTransformMatrix(matrix)) visit.matrix = &matrix;
        boundary = false;
        take(visit);
        section->close();
        previousId = id;
        previousStation = station;
        hasPrevious = true;
        // The implicit stations beyond the last section are made from it.
        if (k == count - 1 && !implicit.isEmpty()) {
            drain = true;
            continue;
        }
        ++k;
    }
}
