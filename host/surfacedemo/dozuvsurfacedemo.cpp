#include "dozuvsurfacedemo.h"

#include <initializer_list>
#include <string>

#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/db.h"

namespace {

// Appends to model space; the count of what went in.
struct GradingDemoSpace : dozuv::DemoSpace {
    using DemoSpace::DemoSpace;

    // The entity with the drawing's defaults, in its own colour.
    ZcDbObjectId add(ZcDbEntity* entity) {
        entity->setDatabaseDefaults(db);
        return append(entity);
    }
    // A polyline at an elevation, closed when asked.
    ZcDbObjectId curve(std::initializer_list<ZcGePoint2d> points, double elevation,
                       bool closed = false) {
        auto* polyline = new ZcDbPolyline();
        unsigned i = 0;
        for (const ZcGePoint2d& p : points) polyline->addVertexAt(i++, p);
        polyline->setElevation(elevation);
        polyline->setClosed(closed);
        return add(polyline);
    }
};

// A grading of the curve, set up by `prepare`, calculated, listed and added;
// false when the curve or the grading could not be had.
template <class Prepare>
bool addGradingDemo(dozuv::DemoRun& run, GradingDemoSpace& space, const wchar_t* what,
                    const ZcDbObjectId& curve, Prepare&& prepare) {
    if (curve.isNull()) return false;
    auto* grade = new TqDbGradeNew();
    {
        ZcDbObjectPointer<ZcDbPolyline> source(curve, ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) {
            delete grade;
            return false;
        }
        grade->init(source.object(), curve);
    }
    prepare(*grade);
    grade->calculate();
    run.report.push_back(
        dozuv::demoLine(L"  %ls: %d cut and %d fill daylight line(s), %d and %d hatching stroke(s)",
                        what, grade->cutDaylights().length(), grade->fillDaylights().length(),
                        grade->cutProjections().length(), grade->fillProjections().length()));
    return !space.add(grade).isNull();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGradingDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    // The gradings label their elevations with the drawing's precision: a
    // design's elevations are given to the centimetre, not the host's default
    // of four decimals, which would stand over the slope strokes.
    if (db->setLuprec(2) != Zcad::eOk) return -1;
    run.report.push_back(L"  elevations labelled to 2 decimals, the drawing's precision");
    GradingDemoSpace space{db};
    const ZcDbObjectId pad = space.curve(
        {ZcGePoint2d(0, 0), ZcGePoint2d(20, 0), ZcGePoint2d(20, 12), ZcGePoint2d(0, 12)}, 100.0,
        true);
    const bool padDone =
        addGradingDemo(run, space, L"pad at 100 to the elevation 97", pad, [](TqDbGradeNew& g) {
            for (int i = 0; i < g.cornerSlovingArray().length(); ++i)
                g.cornerSlovingArray()[i].solvingMethod = 2;
            g.setTargetElevationType(TqDbGradeNew::kElevationAbsolute);
            g.setTargetElevation(97.0);
        });
    const ZcDbObjectId edge =
        space.curve({ZcGePoint2d(40, 0), ZcGePoint2d(60, 5), ZcGePoint2d(80, 0)}, 50.0);
    const bool edgeDone =
        addGradingDemo(run, space, L"road edge at 50 cut 6 wide", edge, [](TqDbGradeNew& g) {
            g.setGradeTarget(TqDbGradeNew::kTargetDistance);
            g.setTargetDistanceType(TqDbGradeNew::kDistanceCut);
            g.setTargetDistance(6.0);
        });
    const ZcDbObjectId bank = space.curve({ZcGePoint2d(0, 30), ZcGePoint2d(80, 30)}, 20.0);
    const ZcDbObjectId contour =
        space.curve({ZcGePoint2d(0, 36), ZcGePoint2d(40, 44), ZcGePoint2d(80, 38)}, 15.0);
    const bool bankDone =
        !contour.isNull() && addGradingDemo(run, space, L"bank at 20 filled to the contour at 15",
                                            bank, [&](TqDbGradeNew& g) {
                                                g.setGradeSide(TqDbGradeNew::kSideLeft);
                                                g.setGradeTarget(TqDbGradeNew::kTargetContour);
                                                g.setContourId(contour);
                                                g.updateContour();
                                            });
    if (!padDone || !edgeDone || !bankDone) {
        run.error = L"model space refused a curve or a grading";
        return -1;
    }
    return space.added;
}
