#include "hostroadsheetpoints.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "hostroadsheetends.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

namespace dozuv::road {

namespace {

using DataStyle = TqDbProfileViewBandStyleProfile;

constexpr double kNoValue = -1e20;

// The band's own tolerance: a unit of the style's last digit.
double styleTolerance(int precision) {
    return 10.0 / std::pow(10.0, std::clamp(precision, 0, 12) + 1);
}

// The alignment's marks as the band takes them: a hundred-metre station
// where it is, a point between at its absolute length; none where borrowed
// stationing has no length here.
void appendMarks(const ZcDbObjectId& alignmentId, double step, std::vector<double>& points) {
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return;
    ZcArray<double> list;
    alignment->getStationLength(list, 0, 1, step, TqSt::kStationDigits2);
    for (int i = 0; i < list.length(); ++i) {
        const double v = list[i];
        if (alignment->useStationAlignment() && alignment->convertLength(v, true) == kNoValue)
            continue;
        points.push_back(std::fabs(v));
    }
}

std::vector<double> pointStations(const ZcDbObjectId& alignment, double step, double tolerance,
                                  const ZcDbObjectId& designId, const ZcDbObjectId& groundId,
                                  bool crossings) {
    std::vector<double> points;
    appendMarks(alignment, step, points);
    ZcDbObjectPointer<TqDbProfile> design(designId, ZcDb::kForRead);
    if (design.openStatus() != Zcad::eOk) return {};
    ZcGeDoubleArray pvis;
    design->getPVIStation(pvis, 0.0, false);
    for (int i = 0; i < pvis.length(); ++i) points.push_back(pvis[i]);
    ZcGePoint2dArray curveEnds;
    design->getVGPoints(curveEnds);
    for (int i = 0; i < curveEnds.length(); ++i) points.push_back(curveEnds[i].x);
    if (crossings && !groundId.isNull()) {
        ZcDbObjectPointer<TqDbProfile> ground(groundId, ZcDb::kForRead);
        ZcGePoint2dArray crossed;
        if (ground.openStatus() == Zcad::eOk &&
            design->intersectWithOtherProfile(ground.object(), crossed))
            for (int i = 0; i < crossed.length(); ++i) points.push_back(crossed[i].x);
    }
    std::stable_sort(points.begin(), points.end());
    std::vector<double> kept;
    for (double s : points)
        if (kept.empty() || std::fabs(s - kept.back()) > tolerance) kept.push_back(s);
    // The band writes nothing beyond its profiles' reach.
    const double reach = ZcGeContext::gTol.equalPoint();
    const double from = design->startStation() - reach, to = design->endStation() + reach;
    std::erase_if(kept, [&](double s) { return s < from || s > to; });
    return kept;
}

}  // namespace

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
    if (design.isNull()) return ZcDbObjectId::kNull;
    double step = 0.0, tolerance = 0.0;
    {
        ZcDbObjectPointer<DataStyle> style(styleId, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        step = style->projPointStationMinorStep();
        tolerance = styleTolerance(style->precision());
    }
    const std::vector<double> stations =
        pointStations(alignment, step, tolerance, design, ground, crossings);
    if (stations.size() < 2) return ZcDbObjectId::kNull;
    std::vector<std::pair<double, double>> pvis;
    {
        ZcDbObjectPointer<TqDbProfile> source(design, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        for (double s : stations) {
            const double e = source->elevationAt(s);
            if (e != kNoValue) pvis.emplace_back(s, e);
        }
    }
    return sheetAidProfile(db, crossings ? L"Лист: точки рабочих отметок" : L"Лист: точки отметок",
                           pvis);
}

void sheetPointsApply(const ZcDbObjectId& viewId, const SheetPoints& points) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    if (view.openStatus() != Zcad::eOk) return;
    TqDbProfileViewBandSet* set = view->bandSet();
    if (!set) return;
    for (int i = 0; i < set->bandBottomCount(); ++i) {
        TqRsProfileViewBand* band = set->bandBottomAt(i);
        if (!band) continue;
        const ZcDbObjectId style = band->style();
        if (style == points.elevationsStyle && band->profile1Work() == points.design &&
            !points.points.isNull())
            band->setProfile1(points.points);
        else if (style == points.groundStyle && band->profile2Work() == points.design &&
                 !points.points.isNull())
            band->setProfile2(points.points);
        else if (style == points.depthsStyle && band->profile1Work() == points.design &&
                 !points.pointsWithCrossings.isNull())
            band->setProfile1(points.pointsWithCrossings);
    }
}

}  // namespace dozuv::road
