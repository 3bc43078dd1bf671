/*
 * Draws a bent axis in model space and puts three sample lines across it, each shaped by a
 * different geometry type, then reports how each came out. The alignment comes first, then the
 * sections container that refers to it, then the lines that refer to the container, because each
 * step needs the id of the one before. A line is added to the database, reopened by id and updated
 * before its name, ends and widths are read. A null id stops the run with -1 and a message in
 * run.error.
 */
#include <cmath>
#include <cstdint>

#include "dozuvsectionsdemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvsectionsdemokit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// A quarter turn in radians. Two thirds of it, 1.5708 * 2 / 3 = 1.0472, gives 60 degrees for the
// line at station 100.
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
    // Reached when the value is none of the three types above, so the report still gets a
    // printable string.
    return L"?";
}

// The sample line styles' node of the drawing's style tree.
constexpr int kSampleDemoLineStyles = 15;

// A sample line style in the line's colour that shows every component: the
// line, crosses at its vertices and its station point, and its sample
// points (magenta); filed in the style tree under `name`. Null when the
// tree has no node for it.
ZcDbObjectId sampleDemoStyle(ZcDbDatabase* db, const wchar_t* name, std::uint16_t colour) {
    auto* style = new TqDbSampleLineStyle();
    for (int i = 0; i < TqDbSampleLineStyle::kComponentCount; ++i) {
        TqRsDisplayStyle* component = style->displayStyle2dAt(i);
        component->setVisible(true);
        // Colour 6 goes to the sample points alone. It is spelled as a std::uint16_t so that both
        // arms of the conditional have one type and the result is not widened to int.
        component->setColor(
            dozuv::demoColour(i == TqDbSampleLineStyle::kPoint ? std::uint16_t{6} : colour));
    }
    return dozuv::sectionsDemoFileStyle(db, kSampleDemoLineStyles, style, name);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSampleLinesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::DemoSpace space{db};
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
        // The link runs both ways: the container already holds the alignment's id, and the
        // alignment now gets the container's. The braces close the alignment again before the
        // sample lines are built.
        ZcDbObjectPointer<TqDbAlignment> open(alignmentId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->setSectionsId(sectionsId);
    }
    auto* polyline = new ZcDbPolyline();
    for (int i = 0; i < axis.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), axis[i]);
    space.add(polyline, 8);

    struct LineSpec {
        // Besides placing the line, the station picks the geometry and the sample points further
        // down, so changing 40 or 100 in the table also changes which branch runs.
        double station;
        std::int32_t number;
        std::uint16_t colour;
        const wchar_t* style;
    };
    const LineSpec specs[] = {
        {40, 1, 5, L"Синий"}, {100, 2, 1, L"Красный"}, {170, 2, 3, L"Зеленый"}};
    for (const LineSpec& spec : specs) {
        const ZcDbObjectId styleId = sampleDemoStyle(db, spec.style, spec.colour);
        if (styleId.isNull()) {
            run.error = L"the style tree has no node for sample line styles";
            return -1;
        }
        auto* line = new TqDbSampleLine();
        line->setDatabaseDefaults(db);
        line->setStyleId(styleId);
        line->setSectionsId(sectionsId);
        line->setStation(spec.station);
        line->setSampleLineNumber(spec.number);
        line->setIsDynamicName(true);
        line->setNameContent(kSampleDemoNameTemplate);
        // Exact comparison works because the stations are whole numbers copied unchanged from the
        // table. Other stations fall through to the polyline, whose points are fixed: its last leg
        // meets the axis at about (162.14, 25.29), that is 120 + 49.15 = 169.15 along it, close to
        // station 170.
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
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        // The line is already counted, so it stays in the total even when it cannot be reopened;
        // it then goes without updated references, sample points and report.
        if (open.openStatus() != Zcad::eOk) continue;
        // Listed by its container in station order, and built.
        open->updateReferences();
        if (spec.station == 100) {
            // Two points are given by their offset, the third by its place in plan.
            open->samplePointAppend(-12.0, 101.0);
            open->samplePointAppend(18.0, 99.5);
            open->samplePointAppend(ZcGePoint2d(112, 12), 100.2);
        }
        // The strings are passed as plain wchar_t pointers, because a %ls argument cannot take a
        // string object.
        run.report.push_back(dozuv::demoLine(
            L"  %ls: %ls at station %.1f, %ls, from (%.2f, %.2f) to (%.2f, %.2f), offsets %.2f "
            L"and %.2f, width %.2f",
            open->name().GetString(), sampleDemoModeName(open->geometryType()), open->station(),
            open->isValid() ? L"valid" : L"not valid", open->startPoint().x, open->startPoint().y,
            open->endPoint().x, open->endPoint().y, open->leftOffset(), open->rightOffset(),
            open->width()));
        for (int i = 0; i < open->countSamplePoint(); ++i) {
            const TqRsSamplePoint* point = open->samplePointAt(i);
            run.report.push_back(dozuv::demoLine(
                L"    sample point %d at offset %.2f, (%.2f, %.2f)", point->number(),
                point->offset(), point->coordinate().x, point->coordinate().y));
        }
    }
    return space.added;
}
