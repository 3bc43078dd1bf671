// CORRIDORSURFACE: a surface of the corridor as a triangulated surface of
// the drawing. The corridors module walks the design sections of a surface
// description and the sections it makes up at the intervals' sampling
// stations; the contour bounds the surface, the characteristic lines and
// the cross lines through the sections hold its triangles to the sections'
// links, and the surface is triangulated, contoured and drawn as SURFACE
// draws its own, on a layer of its own that the surface-section function
// (and so the volumes module) knows it by.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../demo/dozuvdemosurface.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "../hostroaddrawing.h"
#include "../hostroadsheetarrows.h"
#include "internal/hostroadcalculators.h"
#include "internal/hostroadcorridorparts.h"
#include "hostroadcorridorcommands.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrselectedcode.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;
using dozuv::road::fixed;

int surfaceFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// Contours thicker every this many steps.
constexpr double kMajorEvery = 5.0;
// Points of the sections closer than this (metres) in plan are one.
constexpr double kSamePoint = 1e-6;

// The points without a repeat in plan of the one before: a cross line
// gives a point shared by two links twice.
std::vector<ZcGePoint3d> surfaceDistinct(const ZcGePoint3dArray& points) {
    const ZcGePoint3dArray distinct = dozuv::road::corridorDistinct(points, true);
    return std::vector<ZcGePoint3d>(distinct.begin(), distinct.end());
}

std::wstring surfacePoint(const ZcGePoint3d& p) {
    return L"(" + fixed(p.x, 4) + L", " + fixed(p.y, 4) + L", " + fixed(p.z, 4) + L")";
}

// The layers of one corridor surface: its triangles on the layer of its
// name, its contours on two beside it.
struct SurfaceLayerNames {
    std::wstring triangles, contours, major;
};

SurfaceLayerNames surfaceLayerNames(const std::wstring& layer) {
    return {layer, layer + L"_Горизонтали", layer + L"_Горизонтали утолщённые"};
}

// What stands on the layer (letter case ignored) in model space, and
// whether the layer is one of a corridor surface's.
struct LayerContent {
    std::vector<ZcDbObjectId> ids;
    bool exists = false, marked = false;
};

LayerContent layerContent(ZcDbDatabase* db, const std::wstring& layer) {
    LayerContent content;
    {
        ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForRead);
        ZcDbObjectId id;
        if (layers.openStatus() == Zcad::eOk && layers->getAt(layer.c_str(), id) == Zcad::eOk) {
            content.exists = true;
            ZcDbObjectPointer<ZcDbLayerTableRecord> record(id, ZcDb::kForRead);
            content.marked =
                record.openStatus() == Zcad::eOk &&
                std::wstring(record->description()) == dozuv::road::kCorridorSurfaceMark;
        }
    }
    content.ids = dozuv::road::entitiesOnLayer(db, layer);
    return content;
}

void markLayer(ZcDbDatabase* db, const std::wstring& layer) {
    ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForRead);
    ZcDbObjectId id;
    if (layers.openStatus() != Zcad::eOk || layers->getAt(layer.c_str(), id) != Zcad::eOk) return;
    ZcDbObjectPointer<ZcDbLayerTableRecord> record(id, ZcDb::kForWrite);
    if (record.openStatus() == Zcad::eOk) record->setDescription(dozuv::road::kCorridorSurfaceMark);
}

// What the corridors module gives for the description: the contour as one
// closed boundary (along the greatest offsets and back along the least),
// and the lines its triangles keep to.
struct CorridorSurfaceLines {
    std::vector<ZcGePoint3d> boundary;
    std::vector<std::vector<ZcGePoint3d>> characteristic, cross;
};

// The description of that name of the corridor: one made before keeps its
// codes, boundary and side; a new one takes the links of the code of its
// name. Either covers every interval of the corridor with its sampling
// stations. `made` tells whether it is new.
TqRsCorridorSurfaceDescription& surfaceDescription(TqDbCorridorData& data, const std::wstring& name,
                                                   bool& made) {
    TqRsCorridorSurfaceDescription& description = dozuv::road::corridorDescription(
        data, name, &TqDbCorridorData::surfaceDescriptionsCount,
        &TqDbCorridorData::surfaceDescriptionAt, &TqDbCorridorData::createSurfaceDescription, made);
    if (made) {
        TqCrSelectedCode code;
        code.code = name.c_str();
        code.codeKind = 1;
        description.appendCode(code);
        description.setBoundaryType(1);
        description.setDirectionType(0);
    }
    return description;
}

CorridorSurfaceLines corridorLines(const TqRsCorridorSurfaceDescription& description) {
    CorridorSurfaceLines out;
    ZcGePoint3dArray right, left;
    description.getCorridorContour(right, left, true);
    out.boundary = surfaceDistinct(dozuv::road::corridorOutline(right, left));
    while (out.boundary.size() > 2 &&
           ZcGePoint2d(out.boundary.front().x, out.boundary.front().y)
                   .distanceTo(ZcGePoint2d(out.boundary.back().x, out.boundary.back().y)) <=
               kSamePoint)
        out.boundary.pop_back();
    ZcArray<ZcGePoint3dArray*> characteristic, cross;
    description.createCharacteristicLines(characteristic);
    description.createLinesByLinkCodes(cross);
    // A line of a single point (one that no section continued) holds no
    // triangle's side.
    for (ZcGePoint3dArray* line : characteristic) {
        std::vector<ZcGePoint3d> points = surfaceDistinct(*line);
        if (points.size() >= 2) out.characteristic.push_back(std::move(points));
        delete line;
    }
    for (ZcGePoint3dArray* line : cross) {
        std::vector<ZcGePoint3d> points = surfaceDistinct(*line);
        if (points.size() >= 2) out.cross.push_back(std::move(points));
        delete line;
    }
    return out;
}

// Twice the signed area of the outline in plan.
double doubleArea(const std::vector<ZcGePoint3d>& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const ZcGePoint3d& a = outline[i];
        const ZcGePoint3d& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadCorridorSurface) {
    ZcDbDatabase* db = run.db;
    const std::wstring& alignmentName = run.args.at(0);
    const std::wstring& descriptionName = run.args.at(1);
    const double step = run.numbers.at(0);
    // After the pictures: an optional layer, then an optional LIST.
    std::wstring layer = alignmentName + L"_" + descriptionName;
    bool list = false;
    if (run.args.size() > 5) {
        const bool lastIsList = dozuv::road::sameName(run.args.back(), L"LIST");
        if (run.args.size() == 7 && !lastIsList)
            return surfaceFail(run, L"the last word \"" + run.args.back() +
                                        L"\" is not LIST (a layer comes before it)");
        list = lastIsList;
        if (run.args.size() == 7 || !lastIsList) layer = run.args.at(5);
    }
    if (zcdbSNValidStatus(layer.c_str(), false) != Zcad::eOk)
        return surfaceFail(run, L"\"" + layer + L"\" is not a name a layer can have");
    const SurfaceLayerNames layers = surfaceLayerNames(layer);
    for (const wchar_t* ground : {dozuv::demo::kTriangles, dozuv::demo::kContours,
                                  dozuv::demo::kMajorContours, dozuv::demo::kStructureLines})
        for (const std::wstring* name : {&layers.triangles, &layers.contours, &layers.major})
            if (dozuv::road::sameName(*name, ground))
                return surfaceFail(run, L"the layer \"" + *name +
                                            L"\" is SURFACE's: name another layer for the "
                                            L"corridor's surface");
    // What a run before drew on its layers goes once the new surface stands;
    // a layer holding anything else is refused.
    std::vector<ZcDbObjectId> before;
    for (const std::wstring* name : {&layers.triangles, &layers.contours, &layers.major}) {
        const LayerContent content = layerContent(db, *name);
        if (!content.ids.empty() && !content.marked)
            return surfaceFail(run, L"the layer \"" + *name +
                                        L"\" holds other objects: name a layer of the surface's "
                                        L"own");
        before.insert(before.end(), content.ids.begin(), content.ids.end());
    }

    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, alignmentName);
    if (alignmentId.isNull())
        return surfaceFail(run, L"the drawing has no alignment \"" + alignmentName + L"\"");
    ZcDbObjectId dataId;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() == Zcad::eOk) dataId = alignment->corridorDataId();
    }
    {
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForRead);
        if (data.openStatus() != Zcad::eOk || data->intervalCount() == 0)
            return surfaceFail(run, L"the alignment \"" + alignmentName +
                                        L"\" has no corridor: run ROADCORRIDOR first");
    }
    // The sections made up between the sample lines are calculated anew.
    dozuv::road::registerCorridorCalculators();

    CorridorSurfaceLines lines;
    std::wstring codes;
    // A description made for this run goes again when the run fails; one
    // made before gets back the intervals it had.
    bool made = false;
    TqRsCorridorSurfaceDescription saved;
    auto undoDescription = [&]() {
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForWrite);
        if (data.openStatus() != Zcad::eOk) return;
        for (int i = data->surfaceDescriptionsCount() - 1; i >= 0; --i)
            if (data->surfaceDescriptionAt(i).name() == CString(descriptionName.c_str())) {
                if (made)
                    data->removeSurfaceDescription(i);
                else
                    data->surfaceDescriptionAt(i) = saved;
                break;
            }
    };
    {
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForWrite);
        if (data.openStatus() != Zcad::eOk) return surfaceFail(run, L"the corridor does not open");
        for (int i = 0; i < data->surfaceDescriptionsCount(); ++i)
            if (data->surfaceDescriptionAt(i).name() == CString(descriptionName.c_str()))
                saved = data->surfaceDescriptionAt(i);
        TqRsCorridorSurfaceDescription& description =
            surfaceDescription(*data.object(), descriptionName, made);
        lines = corridorLines(description);
        for (int i = 0; i < description.numCodes(); ++i)
            codes += std::wstring(codes.empty() ? L"\"" : L", \"") +
                     description.getCodeAt(i).code.GetString() + L"\"";
    }
    if (lines.boundary.size() < 3 || std::abs(doubleArea(lines.boundary)) <= 1e-9) {
        undoDescription();
        return surfaceFail(run, made ? L"the corridor of \"" + alignmentName +
                                           L"\" has no links coded \"" + descriptionName +
                                           L"\" to make a surface of"
                                     : L"the surface description \"" + descriptionName +
                                           L"\" outlines no area of the corridor");
    }

    dozuv::demo::SurfaceInput in;
    in.boundaries.push_back(lines.boundary);
    in.lines = lines.characteristic;
    in.lines.insert(in.lines.end(), lines.cross.begin(), lines.cross.end());
    dozuv::demo::SurfaceLayers drawn;
    drawn.triangles = layers.triangles.c_str();
    drawn.structure = nullptr;
    drawn.contours = layers.contours.c_str();
    drawn.majorContours = layers.major.c_str();
    dozuv::demo::Result result = dozuv::demo::triangulatedSurface(run, in, L"\"" + layer + L"\"",
                                                                  step, step * kMajorEvery, drawn);
    if (!result.ok) {
        undoDescription();
        return surfaceFail(run, result.error + L"; nothing was drawn");
    }

    std::vector<std::wstring> listed;
    if (list) {
        std::wstring outline = L"    boundary";
        for (const ZcGePoint3d& p : lines.boundary) outline += L" " + surfacePoint(p);
        listed.push_back(outline);
        const dozuv::demo::Polyline3dBatch& triangles = result.batches.front();
        for (std::size_t t = 0; t < triangles.ends.size(); ++t) {
            std::wstring text = L"    triangle";
            for (std::size_t k = 3 * t; k < 3 * t + 3; ++k)
                text += L" " + surfacePoint(triangles.points[std::size_t(triangles.indexes[k])]);
            listed.push_back(text);
        }
    }
    run.report.push_back(demoLine(
        L"  Corridor surface \"%ls\" of \"%ls\" (the links %ls) on the layer \"%ls\": its "
        L"contour of %d point(s) for its boundary, %d characteristic line(s) and %d cross "
        L"line(s) for its structure lines",
        descriptionName.c_str(), alignmentName.c_str(),
        codes.empty() ? L"of every code" : codes.c_str(), layers.triangles.c_str(),
        static_cast<int>(lines.boundary.size()), static_cast<int>(lines.characteristic.size()),
        static_cast<int>(lines.cross.size())));
    for (std::wstring& line : result.report) line = L"  " + line;
    const int added = dozuv::demo::addDemoResult(run, std::move(result));
    if (added < 0) {
        undoDescription();
        return -1;
    }
    for (const std::wstring* name : {&layers.triangles, &layers.contours, &layers.major})
        markLayer(db, *name);
    dozuv::road::eraseAll(before);
    run.report.insert(run.report.end(), listed.begin(), listed.end());

    // The picture: the alignment and the surface.
    std::vector<ZcDbObjectId> ids{alignmentId};
    for (const std::wstring* name : {&layers.triangles, &layers.contours, &layers.major}) {
        const LayerContent content = layerContent(db, *name);
        ids.insert(ids.end(), content.ids.begin(), content.ids.end());
    }
    std::wstring error;
    dozuv::road::SheetRecording recorded = dozuv::road::sheetRecord(db, ids);
    dozuv::road::sheetShrinkArrows(recorded, dozuv::road::sheetSmallestText(recorded.primitives));
    const std::vector<tqheadless::RecordedPrimitive> seen = dozuv::demoWidened(recorded.primitives);
    if (!dozuv::demoAddPicture(run.pictures, seen, dozuv::demoReadableWidth(seen, 1600), error))
        return surfaceFail(run, error);
    return added;
}
