#include <algorithm>
#include <cmath>
#include <string>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "internal/dozuvgeologydemokit.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "wincore/textfont.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The height of the strata names, as the picture kit writes its texts.
constexpr double kSectionDemoNameHeight = 1.2;

// The extended data of an alignment with a profile, the first of the sites.
ZcDbObjectId sectionDemoData(dozuv::DemoRun& run, TqGoObjectManager* manager) {
    ZcArray<ZcDbObjectId> data;
    manager->getObjectArray(TqGo::kObjectExtendedData, data, run.db);
    for (const ZcDbObjectId& id : data) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> open(id, ZcDb::kForRead);
        if (open.openStatus() == Zcad::eOk &&
            open->sampleObjectType() == TqDbGeologyExtendedData::kSampleObjectAlignment &&
            !open->alignmentProfileId().isNull())
            return id;
    }
    return ZcDbObjectId();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologySectionDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app || run.args.size() != 2) return -1;
    const ZcDbObjectId dataId = sectionDemoData(run, app->objectManager());
    if (dataId.isNull()) {
        run.error = L"the drawing has no extended data of an alignment with a profile";
        return -1;
    }
    ZcDbObjectIdArray elements;
    CString sampleName;
    {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
        sampleName = data->sampleObjectName();
        ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
        if (site.openStatus() == Zcad::eOk) site->elementObjectIdArray(elements);
    }
    auto* made = new TqDbGeologySection();
    made->setDatabaseDefaults(run.db);
    made->setStyleId(app->styleManager()->styleDefault(TqGo::kStyleSection, run.db));
    const ZcDbObjectId sectionId = dozuv::demoAddToModelSpace(run.db, made);
    ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
    if (section.openStatus() != Zcad::eOk) return -1;
    section->setGeologyExtendedDataId(dataId);
    if (!section->analysis(true)) {
        run.error = L"the section could not be computed";
        return -1;
    }
    const bool polygons = section->createPolygon();
    ZcArray<ZcGePoint2d> nodes, top, bottom;
    section->getPointCoordiante(nodes);
    section->getSectionSurfaceBorder(top);
    section->getSectionBottomBorder(bottom);
    run.report.push_back(dozuv::demoLine(
        L"section along \"%ls\": %d node(s), %d stratum outline(s)%ls, %d water line(s)",
        sampleName.GetString(), nodes.length(), section->polygonCount(),
        polygons ? L"" : L" (incomplete)", section->aquiferBorderCount()));

    GeologyDemoPicture picture;
    picture.base = 1e300;
    for (const ZcGePoint2d& node : nodes) picture.base = std::min(picture.base, node.y);
    for (int i = 0; i < section->polygonCount(); ++i) {
        int element = 0;
        ZcArray<int> outline;
        section->getPolygon(i, element, outline);
        CString name(L"без элемента");
        std::int16_t colour = 8;
        if (element >= 1 && element <= elements.length()) {
            ZcDbObjectPointer<TqDbGeologyElement> open(elements[element - 1], ZcDb::kForRead);
            if (open.openStatus() == Zcad::eOk) {
                name = open->name();
                colour = open->color().colorIndex();
            }
        }
        ZcArray<ZcGePoint2d> points;
        double west = 1e300, east = -1e300;
        for (int number : outline) {
            if (number < 1 || number > nodes.length()) continue;
            points.append(nodes[number - 1]);
            west = std::min(west, nodes[number - 1].x);
            east = std::max(east, nodes[number - 1].x);
        }
        run.report.push_back(
            dozuv::demoLine(L"  outline %d of \"%ls\": %d node(s), stations %.2f to %.2f", i + 1,
                            name.GetString(), points.length(), west, east));
        picture.line(points, colour, true);
        // The element's name at the centroid of its outline's area, centred
        // there.
        double area = 0.0, cx = 0.0, cy = 0.0;
        for (int k = 0; k < points.length(); ++k) {
            const ZcGePoint3d a = picture.at(points[k].x, points[k].y);
            const ZcGePoint2d& next = points[(k + 1) % points.length()];
            const ZcGePoint3d b = picture.at(next.x, next.y);
            const double cross = a.x * b.y - b.x * a.y;
            area += cross;
            cx += (a.x + b.x) * cross;
            cy += (a.y + b.y) * cross;
        }
        if (std::abs(area) > 1e-9) {
            ZcGePoint3d middle(cx / (3.0 * area), cy / (3.0 * area), 0.0);
            middle.x -=
                0.5 * kSectionDemoNameHeight * wc::textLineAdvance(std::wstring(name.GetString()));
            middle.y -= 0.5 * kSectionDemoNameHeight;
            picture.text(middle, name.GetString(), colour);
        }
    }
    picture.line(top, 3, false);
    picture.line(bottom, 1, false);
    for (int i = 0; i < section->aquiferBorderCount(); ++i)
        picture.line(section->aquiferBorderAt(i).fitPoints(), 5, false);
    run.report.push_back(
        L"  each stratum outlined and named in its element's colour; no hatches: the drawing's "
        L"geology element styles that give them are not built yet");
    if (!dozuv::demoAddPicture(run.pictures, picture.draw.primitives(), 900, run.error)) return -1;
    return section->polygonCount();
}
