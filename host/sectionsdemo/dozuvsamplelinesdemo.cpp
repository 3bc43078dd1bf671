#include <cmath>
#include <cstdint>

#include "dozuvsectionsdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr double kSampleDemoRightAngle = 1.5707963267948966;
constexpr const wchar_t* kSampleDemoNameTemplate = L"<[Название трассы]> - <[Следующий счетчик]>";

const wchar_t* sampleDemoModeName(TqSc::SampleGeometryType mode) {
    switch (mode) {
        case TqSc::kSampleGeometryPoints:
            return L"by sample points";
        case TqSc::kSampleGeometryWidth:
            return L"by widths";
        case TqSc::kSampleGeometryPolyline:
            return L"along a polyline";
    }
    return L"?";
}

struct SampleDemoSpace {
    ZcDbDatabase* db;
    int added = 0;

    ZcDbObjectId add(ZcDbEntity* entity, std::uint16_t colour) {
        entity->setDatabaseDefaults(db);
        entity->setColorIndex(colour);
        const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, entity);
        if (!id.isNull()) ++added;
        return id;
    }
    void circle(const ZcGePoint2d& at, double radius, std::uint16_t colour) {
        add(new ZcDbCircle(ZcGePoint3d(at.x, at.y, 0), ZcGeVector3d::kZAxis, radius), colour);
    }
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSampleLinesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    SampleDemoSpace space{db};
    const ZcGePoint2dArray axis({{0, 0}, {120, 0}, {220, 60}});
    auto* alignment = new TqDbAlignment();
    alignment->setName(L"Ось 1");
    alignment->plan().append(ZcGePolyline2d(axis));
    alignment->setDatabaseDefaults(db);
    const ZcDbObjectId alignmentId = dozuv::demoAddToModelSpace(db, alignment);
    if (alignmentId.isNull()) {
        run.error = L"model space refused the alignment";
        return -1;
    }
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    container->setDatabaseDefaults(db);
    const ZcDbObjectId sectionsId = dozuv::demoAddToModelSpace(db, container);
    if (sectionsId.isNull()) {
        run.error = L"model space refused the sections container";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbAlignment> open(alignmentId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->setSectionsId(sectionsId);
    }
    auto* polyline = new ZcDbPolyline();
    for (int i = 0; i < axis.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), axis[i]);
    space.add(polyline, 8);

    struct LineSpec {
        double station;
        std::int32_t number;
        std::uint16_t colour;
    };
    const LineSpec specs[] = {{40, 1, 5}, {100, 2, 1}, {170, 2, 3}};
    for (const LineSpec& spec : specs) {
        auto* line = new TqDbSampleLine();
        line->setDatabaseDefaults(db);
        line->setSectionsId(sectionsId);
        line->setStation(spec.station);
        line->setSampleLineNumber(spec.number);
        line->setIsDynamicName(true);
        line->setNameContent(kSampleDemoNameTemplate);
        if (spec.station == 40) {
            line->setGeometryWidth(kSampleDemoRightAngle, 20, 15);
        } else if (spec.station == 100) {
            line->setGeometryPoints(kSampleDemoRightAngle * 2 / 3);
        } else {
            line->setGeometryPolyline(ZcGePoint2dArray({{146, 42}, {160, 30}, {170, 8}}));
        }
        const ZcDbObjectId lineId = dozuv::demoAddToModelSpace(db, line);
        if (lineId.isNull()) {
            run.error = L"model space refused a sample line";
            return -1;
        }
        ++space.added;
        {
            ZcDbObjectPointer<TqDbSections> open(sectionsId, ZcDb::kForWrite);
            if (open.openStatus() == Zcad::eOk) open->lineAppend(lineId);
        }
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk) continue;
        if (spec.station == 100) {
            open->samplePointAppend(-12.0, 101.0);
            open->samplePointAppend(18.0, 99.5);
            open->samplePointAppend(ZcGePoint2d(112, 12), 100.2);
        } else {
            open->updateLine();
        }
        run.report.push_back(dozuv::demoLine(
            L"  %ls: %ls at station %.1f, %ls, from (%.2f, %.2f) to (%.2f, %.2f), offsets %.2f "
            L"and %.2f, width %.2f",
            open->name().GetString(), sampleDemoModeName(open->geometryType()), open->station(),
            open->isValid() ? L"valid" : L"not valid", open->startPoint().x, open->startPoint().y,
            open->endPoint().x, open->endPoint().y, open->leftOffset(), open->rightOffset(),
            open->width()));
        ZcDbVoidPtrArray models;
        if (open->model2d(models))
            for (int i = 0; i < models.length(); ++i)
                space.add(static_cast<ZcDbEntity*>(models[i]), spec.colour);
        space.circle(open->coordinate(), 1.5, spec.colour);
        for (int i = 0; i < open->countSamplePoint(); ++i) {
            const TqRsSamplePoint* point = open->samplePointAt(i);
            space.circle(point->coordinate(), 1.0, 6);
            run.report.push_back(dozuv::demoLine(
                L"    sample point %d at offset %.2f, (%.2f, %.2f)", point->number(),
                point->offset(), point->coordinate().x, point->coordinate().y));
        }
    }
    return space.added;
}
