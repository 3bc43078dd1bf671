// CORRIDORPLAN: the corridor of an alignment in plan, as the corridors
// module walks its design sections (and the sections it makes up at its
// intervals' sampling stations): its outline, the lines along its road's
// codes, its cross lines and the side slopes with their strokes.
#include <algorithm>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "../hostroaddrawing.h"
#include "../hostroadsheetarrows.h"
#include "internal/hostroadcalculators.h"
#include "internal/hostroadcorridorparts.h"
#include "hostroadcorridorcommands.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqcorridorobjects/tqcrselectedcode.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqrscorridorslopedescription.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;
using dozuv::road::fixed;

int planFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// The layers the plan draws on, each after the alignment's name, and their
// colours.
struct PlanLayers {
    std::wstring outline, lines, cross;
    std::wstring slopes[2];  // the side slopes' descriptions: left, right
};

PlanLayers planLayers(const std::wstring& alignment) {
    PlanLayers layers;
    layers.outline = alignment + L"_Контур коридора";
    layers.lines = alignment + L"_Линии коридора";
    layers.cross = alignment + L"_Сечения коридора";
    layers.slopes[0] = alignment + L" слева";
    layers.slopes[1] = alignment + L" справа";
    return layers;
}

ZcDbObjectId planPolyline(ZcDbDatabase* db, const ZcGePoint3dArray& given, bool closed,
                          const ZcDbObjectId& layer) {
    ZcGePoint3dArray points = dozuv::road::corridorDistinct(given, false);
    if (closed && points.length() > 2 && points.first().distanceTo(points.last()) <= 1e-6)
        points.removeLast();
    if (points.length() < 2) return ZcDbObjectId::kNull;
    auto* line =
        new ZcDb3dPolyline(ZcDb::k3dSimplePoly, const_cast<ZcGePoint3dArray&>(points), closed);
    line->setDatabaseDefaults(db);
    line->setLayer(layer);
    return dozuv::demoAddToModelSpace(db, line);
}

// The alignment's station labels (its start and end and its hundreds)
// stand beyond the corridor's left edge, where nothing else is drawn: the
// factory labels write a station across its outline at the road's ends and
// across its lines in between. Each label is its factory style's: the tick
// across the axis, a leader from it out to the text, and the text a little
// past the widest reach of the corridor's left side. The styles are made
// for the alignment, and taken again by a later run.
constexpr double kStationBeyond = 1.5;

ZcDbObjectId planStationStyle(ZcDbDatabase* db, const std::wstring& name,
                              const ZcDbObjectId& factory, double width) {
    CString contents;
    unsigned tick = 10;
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(factory, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        auto* text =
            dynamic_cast<TqRsLabelEntityText*>(style->layout().at(CString(L"Пикет (Текст)")));
        auto* line = dynamic_cast<TqRsLabelEntityLine*>(style->layout().at(CString(L"Риска")));
        if (!text || !line) return ZcDbObjectId::kNull;
        contents = text->contents().value();
        tick = line->startPointAnchorPoint().value();
    }
    ZcDbObjectId id = TqAgStyleManager::styleByName(TqAg::kStyleLabelStation, name.c_str(), db);
    if (id.isNull())
        id = TqAgStyleManager::createDefault(TqAg::kStyleLabelStation, name.c_str(), db);
    ZcDbObjectPointer<TqDbLabelStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* text = dynamic_cast<TqRsLabelEntityText*>(style->layout().at(CString(L"Пикет (Текст)")));
    if (!text) return ZcDbObjectId::kNull;
    text->contents() = contents;
    text->offsetY() = width + kStationBeyond;
    constexpr const wchar_t* kLeader = L"Выноска";
    style->layout().removeAt(CString(kLeader));
    auto* leader = new TqRsLabelEntityLine(nullptr);
    leader->setName(kLeader);
    leader->startPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    leader->startPointAnchorPoint() = tick;
    leader->startPointYOffset() = 1.0;
    leader->useEndPointAnchor() = true;
    leader->endPointAnchorEntity() = CString(TqSt::kLabelAnchorObject);
    leader->endPointAnchorPoint() = tick;
    // Its end a little short of the text.
    leader->endPointYOffset() = width + kStationBeyond - 0.5;
    if (!style->layout().append(leader)) delete leader;
    return id;
}

// The widest reach of the corridor to the left of the alignment.
double planLeftReach(const ZcDbObjectId& alignmentId, const ZcGePoint3dArray& right,
                     const ZcGePoint3dArray& left) {
    ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForRead);
    if (a.openStatus() != Zcad::eOk) return 0.0;
    double reach = 0.0;
    for (const ZcGePoint3dArray* edge : {&right, &left})
        for (const ZcGePoint3d& p : *edge) {
            double length = -1e20, offset = -1e20;
            a->stationOffset(ZcGePoint2d(p.x, p.y), length, offset);
            // Offsets are positive to the right.
            if (offset > -1e19 && offset < 0.0) reach = std::max(reach, -offset);
        }
    return reach;
}

void planStationsClear(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, const std::wstring& name,
                       double reach) {
    ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForWrite);
    if (a.openStatus() != Zcad::eOk) return;
    TqDbAlignmentLabelSet& set = a->labelSet();
    for (int i = 0; i < set.count(); ++i) {
        TqRsAlignmentGenerator* generator = set.at(i);
        if (!generator) continue;
        const auto type = generator->generatorType();
        if (type != TqRsAlignmentGenerator::kStartEnd &&
            type != TqRsAlignmentGenerator::kStationMajor)
            continue;
        const std::wstring styleName =
            L"Пикет за коридором " + name +
            (type == TqRsAlignmentGenerator::kStartEnd ? L", начало и конец" : L"");
        // A style made by an earlier run keeps the factory style's text.
        const ZcDbObjectId mine =
            TqAgStyleManager::styleByName(TqAg::kStyleLabelStation, styleName.c_str(), db);
        const ZcDbObjectId from = mine.isNull() ? generator->styleId() : mine;
        const ZcDbObjectId id = planStationStyle(db, styleName, from, reach);
        if (!id.isNull()) generator->setStyleId(id);
    }
}

std::wstring planPoint(const ZcGePoint3d& p) {
    return L"(" + fixed(p.x, 3) + L", " + fixed(p.y, 3) + L", " + fixed(p.z, 3) + L")";
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadCorridorPlan) {
    ZcDbDatabase* db = run.db;
    const std::wstring& name = run.args.at(0);
    const bool list = run.args.size() > 3;
    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, name);
    if (alignmentId.isNull())
        return planFail(run, L"the drawing has no alignment \"" + name + L"\"");
    ZcDbObjectId dataId;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() == Zcad::eOk) dataId = alignment->corridorDataId();
    }
    {
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForRead);
        if (data.openStatus() != Zcad::eOk || data->intervalCount() == 0)
            return planFail(
                run, L"the alignment \"" + name + L"\" has no corridor: run ROADCORRIDOR first");
    }
    // The sections made up between the sample lines are calculated anew.
    dozuv::road::registerCorridorCalculators();
    const PlanLayers layers = planLayers(name);
    struct Layer {
        const std::wstring* name;
        int colour;
        ZcDb::LineWeight weight;
        ZcDbObjectId id;
    };
    Layer drawn[] = {{&layers.outline, 1, ZcDb::kLnWt035, {}},
                     {&layers.lines, 5, ZcDb::kLnWt018, {}},
                     {&layers.cross, 8, ZcDb::kLnWt013, {}}};
    for (Layer& layer : drawn) {
        if (tqdbAddLayer(layer.name->c_str(), layer.id, layer.colour, layer.weight) != Zcad::eOk)
            return planFail(run, L"the layer \"" + *layer.name + L"\" was not made");
        // What a run before drew there goes.
        tqutEraseAllEntitiesByLayer(layer.name->c_str());
    }

    ZcGePoint3dArray right, left;  // densified: distinct once drawn
    ZcArray<ZcGePoint3dArray*> lines, cross;
    std::vector<std::wstring> slopeLayers;
    {
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForWrite);
        if (data.openStatus() != Zcad::eOk) return planFail(run, L"the corridor does not open");
        // The road's top: its outline, the lines along its points and its
        // cross lines all follow the links of the code "Верх".
        bool made = false;
        TqRsCorridorSurfaceDescription& top = dozuv::road::corridorDescription(
            *data.object(), dozuv::road::kCodeTop, &TqDbCorridorData::surfaceDescriptionsCount,
            &TqDbCorridorData::surfaceDescriptionAt, &TqDbCorridorData::createSurfaceDescription,
            made);
        top.removeAllCodes();
        TqCrSelectedCode code;
        code.code = dozuv::road::kCodeTop;
        code.codeKind = 1;
        top.appendCode(code);
        top.setBoundaryType(1);
        top.setDirectionType(0);
        top.getCorridorContour(right, left, true);
        top.createCharacteristicLines(lines);
        top.createLinesByLinkCodes(cross);
        // A side slope each side, from its hinge to where it meets the
        // ground.
        for (int side = 0; side < 2; ++side) {
            TqRsCorridorSlopeDescription& slope = dozuv::road::corridorDescription(
                *data.object(), layers.slopes[side], &TqDbCorridorData::slopeDescriptionsCount,
                &TqDbCorridorData::slopeDescriptionAt, &TqDbCorridorData::createSlopeDescription,
                made);
            slope.removeAllSlopeCodesMin();
            slope.removeAllSlopeCodesMax();
            slope.appendSlopeCodeMin(dozuv::road::kCodeHinge);
            slope.appendSlopeCodeMax(dozuv::road::kCodeDaylight);
            slope.setDirectionType(side == 0 ? 1 : 2);
            // Drawn on the layer of its name and the standard slope style's
            // suffix, which that style clears first.
            slope.drawSlope();
            slopeLayers.push_back(layers.slopes[side] + L"_Откос");
        }
    }

    // The outline: along the right edge and back along the left.
    std::vector<ZcDbObjectId> ids{alignmentId};
    int count = 0;
    auto add = [&](const ZcDbObjectId& id) {
        if (id.isNull()) return;
        ids.push_back(id);
        ++count;
    };
    right = dozuv::road::corridorDistinct(right, false);
    left = dozuv::road::corridorDistinct(left, false);
    planStationsClear(db, alignmentId, name, planLeftReach(alignmentId, right, left));
    add(planPolyline(db, dozuv::road::corridorOutline(right, left), true, drawn[0].id));
    int longLines = 0;
    for (const ZcGePoint3dArray* line : lines)
        if (line->length() >= 2) {
            add(planPolyline(db, *line, false, drawn[1].id));
            ++longLines;
        }
    int crossLines = 0;
    for (const ZcGePoint3dArray* line : cross)
        if (line->length() >= 2) {
            add(planPolyline(db, *line, false, drawn[2].id));
            ++crossLines;
        }

    run.report.push_back(demoLine(
        L"  Corridor of \"%ls\" in plan: outline of %d point(s) right and %d left (layer "
        L"\"%ls\"), %d line(s) along the codes of \"%ls\" (\"%ls\"), %d cross line(s) (\"%ls\")",
        name.c_str(), right.length(), left.length(), layers.outline.c_str(), longLines,
        dozuv::road::kCodeTop, layers.lines.c_str(), crossLines, layers.cross.c_str()));
    if (list) {
        for (int i = 0; i < right.length(); ++i)
            run.report.push_back(L"    right " + planPoint(right[i]));
        for (int i = 0; i < left.length(); ++i)
            run.report.push_back(L"    left " + planPoint(left[i]));
        int n = 0;
        for (const ZcGePoint3dArray* line : lines) {
            ++n;
            if (line->length() < 2) continue;
            std::wstring text = demoLine(L"    line %d:", n);
            for (const ZcGePoint3d& p : *line) text += L" " + planPoint(p);
            run.report.push_back(text);
        }
    }
    for (ZcGePoint3dArray* line : lines) delete line;
    for (ZcGePoint3dArray* line : cross) delete line;

    for (std::size_t side = 0; side < slopeLayers.size(); ++side) {
        int strokes = 0, boundaries = 0;
        std::vector<std::wstring> listed;
        for (const ZcDbObjectId& id : dozuv::road::entitiesOnLayer(db, slopeLayers[side])) {
            ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
            if (e.openStatus() != Zcad::eOk) continue;
            if (const ZcDbLine* stroke = ZcDbLine::cast(e.object())) {
                ++strokes;
                if (list)
                    listed.push_back(L"    stroke " + planPoint(stroke->startPoint()) + L" " +
                                     planPoint(stroke->endPoint()));
            } else if (const ZcDb3dPolyline* edge = ZcDb3dPolyline::cast(e.object())) {
                ++boundaries;
                if (list) {
                    ZcGePoint3dArray points;
                    edge->getShapePoints(points);
                    std::wstring text = L"    edge";
                    for (const ZcGePoint3d& p : points) text += L" " + planPoint(p);
                    listed.push_back(text);
                }
            }
            ids.push_back(id);
            ++count;
        }
        run.report.push_back(
            demoLine(L"  Side slope \"%ls\": %d edge(s) and %d stroke(s) on the "
                     L"layer \"%ls\"",
                     layers.slopes[side].c_str(), boundaries, strokes, slopeLayers[side].c_str()));
        run.report.insert(run.report.end(), listed.begin(), listed.end());
    }

    std::wstring error;
    dozuv::road::SheetRecording recorded = dozuv::road::sheetRecord(db, ids);
    dozuv::road::sheetShrinkArrows(recorded, dozuv::road::sheetSmallestText(recorded.primitives));
    const std::vector<tqheadless::RecordedPrimitive> seen = dozuv::demoWidened(recorded.primitives);
    if (!dozuv::demoAddPicture(run.pictures, seen, dozuv::demoReadableWidth(seen, 1600), error))
        return planFail(run, error);
    return count;
}
