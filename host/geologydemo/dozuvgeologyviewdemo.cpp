#include <cstdint>
#include <memory>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The view's window: stations 0 to 200, elevations 90 to 110, at half a unit
// a metre of station and five units a metre of elevation.
constexpr double kGeologyDemoStationEnd = 200.0;
constexpr double kGeologyDemoElevationStart = 90.0;
constexpr double kGeologyDemoElevationEnd = 110.0;

struct GeologyDemoSpace : dozuv::DemoSpace {
    using DemoSpace::DemoSpace;

    void line(const ZcGePoint2d& from, const ZcGePoint2d& to, std::uint16_t colour) {
        add(new ZcDbLine(ZcGePoint3d(from.x, from.y, 0), ZcGePoint3d(to.x, to.y, 0)), colour);
    }
    void text(const ZcGePoint2d& at, const wchar_t* contents, std::uint16_t colour) {
        auto* text = new ZcDbText(ZcGePoint3d(at.x, at.y, 0), contents);
        text->setHeight(3.0);
        add(text, colour);
    }
    void hatch(const ZcGePoint2d& low, const ZcGePoint2d& high, const CString& pattern,
               double angle, double scale, const ZcCmColor& colour) {
        auto* fill = new ZcDbHatch();
        fill->setDatabaseDefaults(db);
        fill->setPatternAngle(angle);
        fill->setPatternScale(scale);
        fill->setPattern(ZcDbHatch::kPreDefined, pattern);
        fill->setColor(colour);
        ZcGePoint2dArray corners(
            {low, ZcGePoint2d(high.x, low.y), high, ZcGePoint2d(low.x, high.y)});
        fill->appendLoop(ZcDbHatch::kExternal, corners, ZcGeDoubleArray({0, 0, 0, 0}));
        fill->evaluateHatch();
        append(fill);
    }
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologyViewDemo) {
    ZcDbDatabase* db = run.db;
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!db || !app) return -1;
    GeologyDemoSpace space{db};

    auto* view = new TqDbGeologySectionView();
    view->setDatabaseDefaults(db);
    view->setStationElevation(0, kGeologyDemoElevationStart, kGeologyDemoStationEnd,
                    kGeologyDemoElevationEnd);
    view->setScale(0.5, 5.0);
    // The label records an older drawing kept inside the view.
    for (const ZcGePoint2d& at : {ZcGePoint2d(40, 100), ZcGePoint2d(150, 96)}) {
        auto record = std::make_unique<TqRsGeologySectionViewLabel>();
        record->setPositionSE(at);
        view->labelSet().append(std::move(record));
    }
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    ++space.added;

    ZcGeBoundBlock2d window;
    {
        ZcDbObjectPointer<TqDbGeologySectionView> open(viewId, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) return -1;
        window = open->acadBound();
        // A grid line every 50 m of station and every 5 m of elevation.
        for (double station = 50; station < kGeologyDemoStationEnd; station += 50) {
            const ZcGePoint3d low = open->transToAcad(station, kGeologyDemoElevationStart, false);
            const ZcGePoint3d high = open->transToAcad(station, kGeologyDemoElevationEnd, false);
            space.line(ZcGePoint2d(low.x, low.y), ZcGePoint2d(high.x, high.y), 9);
        }
        for (double elevation = 95; elevation < kGeologyDemoElevationEnd; elevation += 5) {
            const ZcGePoint3d left = open->transToAcad(0, elevation, false);
            const ZcGePoint3d right = open->transToAcad(kGeologyDemoStationEnd, elevation, false);
            space.line(ZcGePoint2d(left.x, left.y), ZcGePoint2d(right.x, right.y), 9);
        }
    }
    const ZcGePoint2d low = window.minPoint(), high = window.maxPoint();
    space.line(low, ZcGePoint2d(high.x, low.y), 8);
    space.line(ZcGePoint2d(high.x, low.y), high, 8);
    space.line(high, ZcGePoint2d(low.x, high.y), 8);
    space.line(ZcGePoint2d(low.x, high.y), low, 8);

    // What loading the drawing does with the records.
    app->convertSectionViewLabels();
    ZcDbObjectIdArray labels;
    {
        ZcDbObjectPointer<TqDbGeologySectionView> open(viewId, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) return -1;
        labels = open->labelSet().getLabelsArray();
        run.report.push_back(dozuv::demoLine(L"view: %d label(s), %d old record(s) left",
                                             labels.length(), open->labelSet().countOld()));
    }
    const auto convert = TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementGeologySE);
    for (const ZcDbObjectId& id : labels) {
        ZcDbObjectPointer<TqDbGeologyViewLabel> label(id, ZcDb::kForRead);
        if (label.openStatus() != Zcad::eOk) continue;
        // A placement of the demonstration's own: the label's answers to the
        // label, which closes here.
        TqStPlacement placement;
        placement.initGeologySE(label->placement().station(), label->placement().elevation());
        label.close();
        ZcDbObjectPointer<TqDbGeologySectionView> open(viewId, ZcDb::kForRead);
        ZcGePoint2d at;
        if (!convert || open.openStatus() != Zcad::eOk || !convert(open.object(), placement, at, 1))
            continue;
        open.close();
        space.add(new ZcDbCircle(ZcGePoint3d(at.x, at.y, 0), ZcGeVector3d::kZAxis, 2.0), 1);
        const std::wstring caption =
            dozuv::demoLine(L"%.0f / %.2f", placement.station(), placement.elevation());
        space.text(ZcGePoint2d(at.x + 3, at.y + 1), caption.c_str(), 1);
        run.report.push_back(
            dozuv::demoLine(L"label type %d at station %.2f, elevation %.2f: drawn at (%.2f, %.2f)",
                            static_cast<int>(TqGo::kStyleSectionViewLabelPoint),
                            placement.station(), placement.elevation(), at.x, at.y));
    }

    // A soil class's two hatches below the view.
    TqDbGeologyClassGround ground;
    ground.setHatchMainName(L"LINES45");
    ZcCmColor green, brown;
    green.setColorIndex(3);
    brown.setColorIndex(32);
    ground.setColorMain(green);
    ground.setColorInclude(brown);
    space.hatch(ZcGePoint2d(low.x, low.y - 30), ZcGePoint2d(low.x + 40, low.y - 10),
                ground.hatchMainName(), ground.hatchMainAngle(), ground.hatchMainScale(),
                ground.colorMain());
    space.hatch(ZcGePoint2d(low.x + 50, low.y - 30), ZcGePoint2d(low.x + 90, low.y - 10),
                ground.hatchIncludeName(), ground.hatchIncludeAngle(), ground.hatchIncludeScale(),
                ground.colorInclude());
    run.report.push_back(dozuv::demoLine(L"soil class: main %ls, inclusions %ls",
                                         ground.hatchMainName().GetString(),
                                         ground.hatchIncludeName().GetString()));
    TqDbGeologyClassGeoindex index;
    index.setN1(L"a");
    index.setH1(L"IV");
    index.setL1(L"2");
    index.setN2(L"Q");
    run.report.push_back(
        dozuv::demoLine(L"geological index: %ls", index.indexFormat().GetString()));
    return space.added;
}
