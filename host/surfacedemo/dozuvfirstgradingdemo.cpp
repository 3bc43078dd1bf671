// A first-generation grading calculated by a small grading mathematics of
// the demonstration's own, and grade markers of the three arrow types.
#include <cmath>
#include <vector>

#include "dozuvsurfacedemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqsurfaceobjects/tqdbgrade.h"
#include "tqsurfaceobjects/tqdbgrademarker.h"
#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "zrx/db.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// Slopes of constant width to the grading's target distance: each sample
// of the footprint runs square to it, on the grading's side, down (fill) or
// up (cut) by the width over the slope's m. Corners take the mean of their
// two legs' directions.
class DemoGradeMathematics : public TqMtGrade {
public:
    // Works on the grading that the base class points to and appends the results to the arrays it
    // supplies, on the fill or the cut side but not both. Returns 0 with nothing appended when
    // there is no grading or fewer than two samples, otherwise 1.
    std::int32_t calculate() override {
        if (!grade) return 0;
        ZcGePoint3dArray crest;
        grade->footprint()->getSamplePoints(crest);
        const int n = crest.length();
        if (n < 2) return 0;
        const bool fill = grade->targetDistanceType() == TqDbGradeNew::kDistanceFill;
        const double width = grade->targetDistance();
        const double m = fill ? grade->fillSlopeValue() : grade->cutSlopeValue();
        // Width over m gives the height: a fill 8 wide at m = 1.5 drops 5.33, from 120 to 114.67.
        // An m of 0 is replaced by 1 to avoid dividing by zero.
        const double rise = (fill ? -1.0 : 1.0) * width / (m != 0.0 ? m : 1.0);
        const double side = grade->gradeSide() == TqDbGradeNew::kSideLeft ? 1.0 : -1.0;
        ZcGePoint3dArray daylight;
        for (int i = 0; i < n; ++i) {
            // The end samples have a single leg, which then serves as both in and out, so the
            // slope starts and ends square to the crest.
            const ZcGeVector3d in = i > 0 ? crest[i] - crest[i - 1] : crest[1] - crest[0];
            const ZcGeVector3d out = i + 1 < n ? crest[i + 1] - crest[i] : in;
            // The legs are added at full length, so the longer one pulls the direction towards
            // itself. Dropping z keeps the offset horizontal, and the width is therefore measured
            // in plan.
            ZcGeVector3d along(in.x + out.x, in.y + out.y, 0.0);
            // Legs that double back cancel to zero, which has no direction to normalise, so the
            // outgoing leg is used alone.
            if (along.isZeroLength()) along = ZcGeVector3d(out.x, out.y, 0.0);
            // (-y, x) is the direction turned a quarter to the left, and side flips it for the
            // right. A crest running along +x with the right side chosen gets its slope towards
            // -y.
            const ZcGeVector3d across = ZcGeVector3d(-along.y, along.x, 0.0).normal() * side;
            daylight.append(crest[i] + across * width + ZcGeVector3d(0, 0, rise));
        }
        ZcGePoint3dArray outline = crest;
        // The daylight is walked backwards so that the outline runs round the slope without
        // crossing itself. Three samples make six points.
        for (int i = n - 1; i >= 0; --i) outline.append(daylight[i]);
        (fill ? fillDaylights : cutDaylights)->append(new ZcGePolyline3d(daylight));
        for (int i = 0; i < n; ++i)
            (fill ? fillProjections : cutProjections)
                ->append(new ZcGeLineSeg3d(crest[i], daylight[i]));
        (fill ? fillPolygons : cutPolygons)->append(new ZcGePolyline3d(outline));
        // A second polyline of the same outline, so that the polygon array and the boundaries do
        // not hold the same pointer.
        boundaries->append(new ZcGePolyline3d(outline));
        return 1;
    }
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvFirstGradingDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int added = 0;
    // The mathematics is installed for this calculation only.
    DemoGradeMathematics mathematics;
    // The installed mathematics is kept because the replacement is a local object. It has to be
    // put back before this function returns, or the module would be left with a pointer to a
    // destroyed object.
    TqMtGrade* installed = tqsfGetMathematicsGrade();
    tqsfSetMathematicsGrade(&mathematics);
    auto* grade = new TqDbGrade();
    ZcDbPolyline crest;
    crest.addVertexAt(0, ZcGePoint2d(0, 0));
    // The bulge is the tangent of a quarter of the arc's angle, so 0.4 makes the leg from this
    // vertex to the next an arc of about 87 degrees, turning counterclockwise.
    crest.addVertexAt(1, ZcGePoint2d(30, 0), 0.4);
    crest.addVertexAt(2, ZcGePoint2d(50, 15));
    crest.setElevation(120.0);
    grade->init(&crest);
    grade->setName(L"Насыпь");
    grade->setGradeSide(TqDbGradeNew::kSideRight);
    grade->setGradeTarget(TqDbGradeNew::kTargetDistance);
    grade->setTargetDistance(8.0);
    grade->setFillSlopeValue(1.5);
    grade->setVisibleFillSurface(true);
    grade->setColorFillSurface(40);
    // The calculation only appends to its arrays and does not empty them, so this comes before it.
    grade->resetInternalArrays();
    grade->calculate();
    tqsfSetMathematicsGrade(installed);
    run.report.push_back(dozuv::demoLine(
        L"  grading: %d fill daylight line(s), %d slope stroke(s), %d polygon(s), %d boundar(ies)",
        grade->fillDaylights().length(), grade->fillProjections().length(),
        grade->fillPolygons().length(), grade->boundaries().length()));
    grade->setDatabaseDefaults(db);
    if (!dozuv::demoAddToModelSpace(db, grade).isNull()) ++added;

    struct MarkerRow {
        std::uint8_t type;
        double x, grade, angle;
    };
    // Type, x, grade and angle of each marker. They stand 20 apart at y = -20, on the crest's
    // elevation of 120.
    const MarkerRow markers[] = {{0, 5, 12.5, 0.0}, {1, 25, -40.0, 0.3}, {2, 45, 66.7, -0.2}};
    for (const MarkerRow& row : markers) {
        auto* marker =
            new TqDbGradeMarker(ZcGePoint3d(row.x, -20, 120), row.angle, row.type, row.grade, 18.25,
                                L"Standard", 2.6, 1, 2, L"Рельеф", L"Рельеф", 1);
        run.report.push_back(dozuv::demoLine(L"  marker of type %d: \"%ls\" over \"%ls\"",
                                             int(row.type), marker->shownGradeText().GetString(),
                                             marker->shownDistanceText().GetString()));
        marker->setColorIndex(row.type == 0 ? 7 : row.type == 1 ? 1 : 5);
        marker->setDatabaseDefaults(db);
        if (!dozuv::demoAddToModelSpace(db, marker).isNull()) ++added;
    }
    // One grading and three markers make 4. With fewer the run fails, but what was already added
    // is not taken out again.
    if (added != 4) {
        run.error = L"model space refused the grading or a marker";
        return -1;
    }
    return added;
}
