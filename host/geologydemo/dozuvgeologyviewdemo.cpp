/*
 * Builds a section view in model space with two label records of the older form, has the
 * application convert them, and reports where the resulting labels are drawn. The view is filled
 * through its raw pointer until it joins the drawing; from then on it is reached by id, in short
 * opens that end before the next step needs it. Beneath the view come two hatches taken from a
 * soil class, and a geological index is formatted for the report. The result is the count kept by
 * the space object, or -1 on failure.
 */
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
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstplacement.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The view's window: stations 0 to 200, elevations 90 to 110, at half a unit
// a metre of station and five units a metre of elevation.
constexpr double kGeologyDemoStationEnd = 200.0;
// With the scales set in the entry the window comes out square: 200 of station at 0.5 and 20 of
// elevation at 5 are both 100 drawing units.
constexpr double kGeologyDemoElevationStart = 90.0;
constexpr double kGeologyDemoElevationEnd = 110.0;

// Adds a rectangular pattern hatch to the drawing space of the demonstrations; low and high are
// its opposite corners.
struct GeologyDemoSpace : dozuv::DemoSpace {
    using DemoSpace::DemoSpace;

    void hatch(const ZcGePoint2d& low, const ZcGePoint2d& high, const CString& pattern,
               double angle, double scale, const ZcCmColor& colour) {
        auto* fill = new ZcDbHatch();
        fill->setDatabaseDefaults(db);
        // Angle and scale go in before setPattern, which works out the pattern's lines from them.
        fill->setPatternAngle(angle);
        fill->setPatternScale(scale);
        fill->setPattern(ZcDbHatch::kPreDefined, pattern);
        fill->setColor(colour);
        ZcGePoint2dArray corners(
            {low, ZcGePoint2d(high.x, low.y), high, ZcGePoint2d(low.x, high.y)});
        // One bulge for each corner, all zero, makes the four edges straight. The hatch is
        // evaluated only after it has both its pattern and its loop.
        fill->appendLoop(ZcDbHatch::kExternal, corners, ZcGeDoubleArray({0, 0, 0, 0}));
        fill->evaluateHatch();
        append(fill);
    }
};

// The kind's default label style under a name of its own, its text large
// enough for the view's scales.
ZcDbObjectId demoLabelStyle(ZcDbDatabase* db, const TqGoStyleManager& styles) {
    const int kind = TqGo::kSectionViewLabelPoint;
    const CString name(L"Пикет и отметка");
    // The style is edited while it is still outside the drawing and is added only once its text is
    // complete.
    TqDbLabelStyle* style = styles.createDefaultLabelStyle(kind, name);
    if (!style) return ZcDbObjectId::kNull;
    if (TqRsLabelEntity* first = style->layout().at(0)) {
        TqRsLabelEntityText* text = first->asText();
        // The two values serve only to supply their format strings and are freed at the end of
        // this block. The kind numbers are those of the settings: 11 is station, 5 is elevation.
        std::unique_ptr<TqStValue> station(tqstDefaultValue(11, L"Пикет точки вставки"));
        std::unique_ptr<TqStValue> elevation(tqstDefaultValue(5, L"Отметка точки вставки"));
        // If the first component is not a text, or either value is missing, the style keeps its
        // default contents and is still added.
        if (text && station && elevation) {
            text->contents() = station->formatString() + L"\n" + elevation->formatString();
            text->height() = 3.0;
            text->offsetX() = 2.0;
            text->color() = tqedStringToColor(L"1");
        }
    }
    const ZcDbObjectId id = dozuv::demoAddObject(db, style);
    // Files the style under the root for its kind. The id is returned even when that root cannot
    // be opened, so the labels still get their style.
    ZcDbObjectPointer<TqDbTreeNode> node(styles.styleRoot(kind, db), ZcDb::kForWrite);
    if (!id.isNull() && node.openStatus() == Zcad::eOk) node->setAt(name, id, true);
    return id;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologyViewDemo) {
    ZcDbDatabase* db = run.db;
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!db || !app) return -1;
    GeologyDemoSpace space{db};

    // The drawing's standard styles of the view and of its labels; a drawing
    // without them gets them made.
    TqGoStyleManager* styles = app->styleManager();
    // Looks the standard style up first and creates one only when the lookup gives a null id, so
    // an existing style is reused.
    auto standard = [&](int type) {
        const ZcDbObjectId id = styles->styleStandard(type, db);
        return id.isNull() ? styles->createDefault(type, TqGo::kStandardStyleName, db) : id;
    };
    auto* view = new TqDbGeologySectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(standard(TqGo::kSectionViewObjectStyles));
    view->setStationElevation(0, kGeologyDemoElevationStart, kGeologyDemoStationEnd,
                              kGeologyDemoElevationEnd);
    // Positive scales, which the view takes.
    static_cast<void>(view->setScale(0.5, 5.0));
    // The label records an older drawing kept inside the view, with a label
    // style of their kind that shows the station over the elevation, in red.
    const ZcDbObjectId labelStyle = demoLabelStyle(db, *styles);
    // Positions are station and elevation, not drawing coordinates. Measured from station 0 and
    // elevation 90, the first record lies 40 * 0.5 = 20 units along and (100 - 90) * 5 = 50 up,
    // the second 75 along and 30 up.
    for (const ZcGePoint2d& at : {ZcGePoint2d(40, 100), ZcGePoint2d(150, 96)}) {
        auto record = std::make_unique<TqRsGeologySectionViewLabel>();
        record->setStyleId(labelStyle);
        record->setPositionSE(at);
        // The label set takes over the record, so it must be complete before this call.
        view->labelSet().append(std::move(record));
    }
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (viewId.isNull()) {
        run.error = L"model space refused the section view";
        return -1;
    }
    // The view was added through the database and not through the space object, so it is counted
    // by hand.
    ++space.added;

    // The view draws its title, axes and ticks through its style, each line
    // of its frame with a numbered marker.
    ZcGeBoundBlock2d window;
    {
        // The inner block closes the view again before the conversion below; only the window is
        // carried out of it.
        ZcDbObjectPointer<TqDbGeologySectionView> open(viewId, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) return -1;
        window = open->acadBound();
        TqGiWorldDraw collector;
        const bool drawn = open->worldDraw(&collector);
        ZcDbVoidPtrArray made;
        collector.entityArray(made);
        // The collected entities are not added to the drawing and belong to this code, which frees
        // them; the report keeps only whether drawing succeeded.
        for (void* entity : made) delete static_cast<ZcDbEntity*>(entity);
        run.report.push_back(dozuv::demoLine(L"view drawn by its style: %ls, %d marked line(s)",
                                             drawn ? L"yes" : L"no",
                                             open->segmentStarts().length()));
    }
    const ZcGePoint2d low = window.minPoint();

    // What loading the drawing does with the records.
    app->convertSectionViewLabels();
    ZcDbObjectIdArray labels;
    {
        ZcDbObjectPointer<TqDbGeologySectionView> open(viewId, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) return -1;
        // The ids are copied out, so each label can be opened after the view has closed.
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
        // A label that cannot be converted to a drawing point is passed over, so the report may
        // hold fewer label lines than the count above.
        if (!convert || open.openStatus() != Zcad::eOk || !convert(open.object(), placement, at, 1))
            continue;
        open.close();
        run.report.push_back(
            dozuv::demoLine(L"label type %d at station %.2f, elevation %.2f: drawn at (%.2f, %.2f)",
                            static_cast<int>(TqGo::kSectionViewLabelPoint), placement.station(),
                            placement.elevation(), at.x, at.y));
    }

    // A soil class's two hatches below the view and its axis texts.
    TqDbGeologyClassGround ground;
    ground.setHatchMainName(L"LINES45");
    ZcCmColor green, brown;
    green.setColorIndex(3);
    brown.setColorIndex(32);
    ground.setColorMain(green);
    ground.setColorInclude(brown);
    // Both rectangles are 40 by 20 and start 10 below the window. With its low corner at (0, 0),
    // the main one spans x 0 to 40 and the inclusions x 50 to 90, both from y -30 to -10.
    space.hatch(ZcGePoint2d(low.x, low.y - 30), ZcGePoint2d(low.x + 40, low.y - 10),
                ground.hatchMainName(), ground.hatchMainAngle(), ground.hatchMainScale(),
                ground.colorMain());
    space.hatch(ZcGePoint2d(low.x + 50, low.y - 30), ZcGePoint2d(low.x + 90, low.y - 10),
                ground.hatchIncludeName(), ground.hatchIncludeAngle(), ground.hatchIncludeScale(),
                ground.colorInclude());
    run.report.push_back(dozuv::demoLine(L"soil class: main %ls, inclusions %ls",
                                         ground.hatchMainName().GetString(),
                                         ground.hatchIncludeName().GetString()));
    // Also kept out of the drawing: the parts are set only so that indexFormat can join them for
    // the report.
    TqDbGeologyClassGeoindex index;
    index.setN1(L"a");
    index.setH1(L"IV");
    index.setL1(L"2");
    index.setN2(L"Q");
    run.report.push_back(
        dozuv::demoLine(L"geological index: %ls", index.indexFormat().GetString()));
    return space.added;
}
