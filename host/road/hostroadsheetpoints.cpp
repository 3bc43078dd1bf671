/*
 * Collects the stations where a design profile needs an elevation written and turns them into a
 * profile whose PVIs stand at those stations. The stations come from a scratch band style that
 * does the collecting, then are sorted, thinned by its tolerance and cut to the design's reach.
 * The design's elevation at each one left makes a PVI, and the list goes to sheetAidProfile. A
 * separate function sets a band style to write at the PVIs of its first or second profile, so that
 * a band given the points profile follows those stations.
 */
#include "hostroadsheetpoints.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "hostroadsheetends.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

namespace dozuv::road {

namespace {

using DataStyle = TqDbProfileViewBandStyleProfile;

// What elevationAt is compared with, exactly, to tell a station without an elevation.
constexpr double kNoValue = -1e20;

// The stations the design's points are at, each once, as the band style
// collects them (the marks every step, the design's PVIs and curve ends,
// and where it crosses the ground when asked) and within its tolerance of
// each other, inside the design's reach.
std::vector<double> pointStations(const DataStyle& sheetStyle, const ZcDbObjectId& alignmentId,
                                  const ZcDbObjectId& designId, const ZcDbObjectId& groundId,
                                  bool crossings) {
    // The design must open, or there are no points. The ground and the alignment may fail to open
    // and are then passed on as null.
    ZcDbObjectPointer<TqDbProfile> design(designId, ZcDb::kForRead);
    if (design.openStatus() != Zcad::eOk) return {};
    ZcDbObjectPointer<TqDbProfile> ground(groundId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    // The points a band of the sheet's style would write at by flags of
    // every kind the sheet takes.
    DataStyle collecting;
    // The mode, precision and minor step come from the sheet's style, so the marks and the
    // tolerance below follow it.
    collecting.setProjectGraphicMode(sheetStyle.projectGraphicMode());
    collecting.setPrecision(sheetStyle.precision());
    collecting.setProjPointStationMinorStep(sheetStyle.projPointStationMinorStep());
    // Each flag is set one way or the other, so the collecting does not hang on a new style's
    // defaults.
    for (auto set : {&DataStyle::setProjPointStart, &DataStyle::setProjPointEnd,
                     &DataStyle::setProjPointKilometre, &DataStyle::setProjPointPVIProfile2,
                     &DataStyle::setProjPointVGProfile2, &DataStyle::setProjPointExtremumProfile1,
                     &DataStyle::setProjPointExtremumProfile2, &DataStyle::setProjPointStationData})
        (collecting.*set)(false);
    for (auto set : {&DataStyle::setProjPointStationMajor, &DataStyle::setProjPointStationMinor,
                     &DataStyle::setProjPointPVIProfile1, &DataStyle::setProjPointVGProfile1})
        (collecting.*set)(true);
    collecting.setProjPointIntersect(crossings);
    ZcArray<double> collected;
    collecting.projElevationStations(
        alignment.openStatus() == Zcad::eOk ? alignment.object() : nullptr, design.object(),
        crossings && ground.openStatus() == Zcad::eOk ? ground.object() : nullptr, collected);
    std::vector<double> points(collected.asArrayPtr(), collected.asArrayPtr() + collected.length());
    // The thinning below compares neighbours, so it needs the stations in order.
    std::stable_sort(points.begin(), points.end());
    const double tolerance = collecting.precisionTolerance();
    std::vector<double> kept;
    // Measured from the last station kept, not the last one seen: with a tolerance of 0.01, of
    // 100.000, 100.004 and 100.012 the second goes and the third stays.
    for (double s : points)
        if (kept.empty() || std::fabs(s - kept.back()) > tolerance) kept.push_back(s);
    // The band writes nothing beyond its profiles' reach.
    const double reach = ZcGeContext::gTol.equalPoint();
    // Widened by the point tolerance, so that rounding does not cost the design's own first or
    // last station.
    const double from = design->startStation() - reach, to = design->endStation() + reach;
    std::erase_if(kept, [&](double s) { return s < from || s > to; });
    return kept;
}

}  // namespace

// Leaves one of the two PVI flags on, by atSecond. The start and end flags are not touched and
// stay as the caller has them.
void sheetPointsStyle(DataStyle& style, bool atSecond) {
    for (auto set : {&DataStyle::setProjPointKilometre, &DataStyle::setProjPointStationMajor,
                     &DataStyle::setProjPointStationMinor, &DataStyle::setProjPointVGProfile1,
                     &DataStyle::setProjPointVGProfile2, &DataStyle::setProjPointIntersect,
                     &DataStyle::setProjPointExtremumProfile1,
                     &DataStyle::setProjPointExtremumProfile2, &DataStyle::setProjPointStationData})
        (style.*set)(false);
    style.setProjPointPVIProfile1(!atSecond);
    style.setProjPointPVIProfile2(atSecond);
}

ZcDbObjectId sheetPointsProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment,
                                const ZcDbObjectId& styleId, const ZcDbObjectId& design,
                                const ZcDbObjectId& ground, bool crossings) {
    // Each failure on the way gives a null id, which callers must expect.
    if (design.isNull()) return ZcDbObjectId::kNull;
    std::vector<double> stations;
    {
        // The style is open for this block alone and is closed again before the profile is made.
        ZcDbObjectPointer<DataStyle> style(styleId, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        stations = pointStations(*style.object(), alignment, design, ground, crossings);
    }
    // A profile needs two points at least to have a length.
    if (stations.size() < 2) return ZcDbObjectId::kNull;
    std::vector<std::pair<double, double>> pvis;
    {
        ZcDbObjectPointer<TqDbProfile> source(design, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        for (double s : stations) {
            const double e = source->elevationAt(s);
            // A station without an elevation is left out, since the marker value would otherwise
            // become a PVI far below the road.
            if (e != kNoValue) pvis.emplace_back(s, e);
        }
    }
    // The name differs by crossings, which keeps the two kinds of points profile of a sheet apart.
    return sheetAidProfile(db, crossings ? L"Лист: точки рабочих отметок" : L"Лист: точки отметок",
                           pvis);
}

}  // namespace dozuv::road
