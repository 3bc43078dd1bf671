// ALIGNMENTSTATIONS: an alignment whose label set generates its labels:
// major stations with kilometres, minor stations, geometry points and PIs.
#include "dozuvalignmentdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvalignmentdemokit.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Every second station counts as a kilometre here, so that the short
// alignment shows some.
constexpr int kStationsDemoRatio = 2;
constexpr double kStationsDemoMinorStep = 20.0;
// Where the geometry points' station text starts along its shelf: the
// standard style starts it 1 from the point, under the text of a major
// station at the same point (1.5 above the alignment, 2.5 high); here it
// starts clear above that.
constexpr double kStationsDemoHGPTextStart = 5.5;

// The standard geometry point label with its station text moved up its
// shelf, filed in the drawing; the null id when refused.
ZcDbObjectId addStationsDemoHGPStyle(ZcDbDatabase* db) {
    TqDbLabelStyle* style =
        TqAgStyleManager::createDefaultLabelStyleHGP(L"Точки геометрии над пикетами");
    if (!style) return ZcDbObjectId::kNull;
    if (auto* text = dynamic_cast<TqRsLabelEntityText*>(style->layout().at(L"Пикет (Текст)")))
        text->offsetX() = kStationsDemoHGPTextStart;
    ZcDbObjectId id;
    if (db->addZcDbObject(id, style) != Zcad::eOk) {
        delete style;
        return ZcDbObjectId::kNull;
    }
    style->close();
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvAlignmentStationsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    if (!dozuv::alignmentDemoHasStyleTree(run)) return -1;
    const ZcDbObjectId alignmentId = dozuv::addAlignmentDemo(
        run, L"Трасса 1", dozuv::buildAlignmentDemoPlan, L"the plan's elements do not meet");
    if (alignmentId.isNull()) return -1;
    auto styleOf = [db](TqAg::StyleType type) { return TqAgStyleManager::styleStandard(type, db); };
    const ZcDbObjectId station = styleOf(TqAg::kStyleLabelStation);
    // Geometry points at major stations (100, 200, 400) would write their
    // station over the major station's: their own style moves it up.
    const ZcDbObjectId hgp = addStationsDemoHGPStyle(db);
    const ZcDbObjectId pi = styleOf(TqAg::kStyleLabelPI);
    const ZcDbObjectId kilometre = TqAgStyleManager::styleByName(
        TqAg::kStyleLabelStation, TqAgStyleManager::s_strNameStationStartEnd, db);
    if (station.isNull() || hgp.isNull() || pi.isNull() || kilometre.isNull()) {
        run.error = L"the drawing has no standard alignment label styles";
        return -1;
    }
    auto* marker = new TqDbMarkerStyle();
    ZcDbObjectId markerId;
    if (db->addZcDbObject(markerId, marker) != Zcad::eOk) {
        delete marker;
        run.error = L"the drawing refused the marker style";
        return -1;
    }
    marker->close();

    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) return -1;
    TqDbAlignmentLabelSet& set = alignment->labelSet();
    TqRsAlignmentGenerator* major = set.append(TqRsAlignmentGenerator::kStationMajor, station);
    TqRsAlignmentGenerator* points = set.append(TqRsAlignmentGenerator::kHGP, hgp);
    TqRsAlignmentGenerator* corners = set.append(TqRsAlignmentGenerator::kPI, pi);
    if (!major || !points || !corners) {
        run.error = L"the label set refused a generator";
        return -1;
    }
    major->setMarkerStyleId(markerId);
    major->setUseKilometreStyle(true);
    major->setKilometreStyle(kilometre);
    major->setKilometreRatio(kStationsDemoRatio);
    auto* minor = new TqRsAlignmentGenerator();
    minor->setGeneratorType(TqRsAlignmentGenerator::kStationMinor);
    minor->setStyleId(station);
    minor->setStep(kStationsDemoMinorStep);
    minor->setMarkerStyleId(markerId);
    major->minorAppend(minor);
    points->setMarkerStyleId(markerId);
    corners->setMarkerStyleId(markerId);

    ZcArray<double> majors;
    alignment->getStationLength(majors, 0, 0, 5.0, static_cast<TqSt::StationDelimiterDigitType>(1));
    std::wstring list = L"  major stations at";
    for (double s : majors) list += dozuv::demoLine(L" %.0f", s);
    run.report.push_back(list);
    for (int i = 0; i < set.count(); ++i)
        run.report.push_back(
            dozuv::demoLine(L"  generator %d: %ls", i + 1, set.at(i)->generatorName().GetString()));
    run.report.push_back(dozuv::demoLine(L"  minor stations every %.0f, kilometre ratio %d",
                                         kStationsDemoMinorStep, kStationsDemoRatio));
    // The standard station style shows the station number alone ("ПК " and
    // the station's whole hundreds): it is made for major stations, so the
    // minor stations drawn in it read as the station they follow.
    run.report.push_back(
        L"  minor stations in the standard station style: \"ПК \" and the station number alone, "
        L"without its plus part");
    return 1;
}
