#pragma once
// The walk over the design sections of some of a corridor's intervals in
// station order, with imaginary sections made up at the intervals' implicit
// stations: copies of a neighbouring design section, their parameters
// weighted between the two neighbours, calculated at the station and thrown
// away once used. Implicit stations beyond the last section are made from
// it ("drain" mode); at an interval end whose next implicit station lies
// beyond it the section there is passed over and the next imaginary section
// is copied from the section after the end. The surface and slope
// descriptions build their contours, cross lines and edges on it; each hands
// a function that takes one section at a time.
//
// Every section the walk opens is closed and every imaginary section
// deleted on every path; the section handed over is valid only during the
// call.
#include <cstdint>
#include <functional>

#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/rx/zcarray.h"

class TqDbCorridorData;
class TqDbRedSection;

class TqCrSurfaceSectionWalk {
public:
    // What the walk goes over.
    struct Lists {
        // Design sections of the sample lines of the intervals, in the
        // alignment's order (a null id for a line without one).
        ZcArray<ZcDbObjectId> sections;
        // Ascending, each station once; used up as the walk goes.
        ZcArray<double> implicitStations;
        // The ends of the intervals in their listed order.
        ZcArray<double> intervalEnds;
    };

    struct Options {
        // A section whose sample line does not open is walked at this
        // station when set, else closed and passed over.
        bool walkWithoutSampleLine = false;
        double stationWithoutSampleLine = 0.0;
        // The last interval end stays when an implicit station lies beyond
        // it (the walk then goes on to the last section); else it goes and
        // the walk ends with it.
        bool keepLastIntervalEnd = false;
        // A first section after implicit stations is their neighbour at the
        // first of them; else at its own station.
        bool previousAtFirstImplicitStation = true;
    };

    // One section handed over.
    struct Visit {
        // Open for read, or an imaginary section outside the drawing.
        TqDbRedSection* section = nullptr;
        // From (offset, elevation, station) to the drawing; null when the
        // section's sample line or alignment does not open.
        const ZcGeMatrix3d* matrix = nullptr;
        double station = 0.0;
        bool imaginary = false;
        // False for an imaginary section whose calculation failed: it still
        // holds its template's elements.
        bool calculated = true;
    };

    using InterpolatedAt = std::function<bool(double station)>;
    using Take = std::function<void(const Visit& visit)>;

    // The lists of the intervals given by number (numbers the corridor data
    // does not know are left out), implicit stations from those whose
    // switch is not 0.
    static Lists listsOf(const TqDbCorridorData& data, const ZcArray<std::int32_t>& numbers,
                         const ZcArray<std::int32_t>& useImplicitStations);

    // Imaginary sections take their neighbours' parameters where
    // interpolated says so.
    static void walk(Lists lists, const Options& options, const InterpolatedAt& interpolated,
                     const Take& take);

    // The weight of the next section for an imaginary section at the station
    // between the previous section and the next one: never below 0, and 0
    // when the next one does not lie beyond the previous one.
    static double factor(double station, double previousStation, double nextStation);
};
