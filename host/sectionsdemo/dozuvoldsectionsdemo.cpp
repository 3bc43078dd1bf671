/*
 * Two commands that work through the drawing alone. The first fills it with an alignment, a sample
 * line, a section and a view in the older arrangement, where one section object holds several
 * surfaces and no container ties things together. The second runs the conversion over the drawing
 * and reports what the alignments, sample lines and views hold afterwards. Run in that order they
 * show a conversion from start to end; the second also works on a drawing filled in some other
 * way.
 */
#include <cstdint>

#include "dozuvsectionsdemo.h"
#include "internal/dozuvsectionsdemokit.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsection.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscconversion.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// A point of the old section. The surface name is what separates ground from road, since the
// points of both go into the same object.
TqRsSectionPoint* oldDemoPoint(double offset, double elevation, const wchar_t* surface) {
    auto* point = new TqRsSectionPoint(offset, elevation);
    point->setSurfaceName(surface);
    return point;
}

}  // namespace

// Returns 4 for the alignment, the sample line, the old section and its view. The styles are made
// and checked first, so a missing style node stops the command before anything enters model space.
DOZUV_DEMO_ENTRY(dozuvOldSectionsDemo) {
    ZcDbDatabase* db = run.db;
    TqScObjectsApp* app = tqscGetApplication();
    if (!db || !app) return -1;
    const ZcDbObjectId viewStyle = dozuv::sectionsDemoViewStyle(db, L"Старый вид", 8);
    const ZcDbObjectId groundStyle = dozuv::sectionsDemoSectionStyle(db, L"Старая земля", 3);
    const ZcDbObjectId roadStyle = dozuv::sectionsDemoSectionStyle(db, L"Старый проект", 1);
    if (viewStyle.isNull() || groundStyle.isNull() || roadStyle.isNull()) {
        run.error = L"the style tree has no nodes for section and view styles";
        return -1;
    }

    // An alignment of number 7 without a sections container, and a sample
    // line of the same number that knows no container either.
    auto* alignment = new TqDbAlignment();
    alignment->setDatabaseDefaults(db);
    alignment->setName(L"Ось 7");
    alignment->setNumber(7);
    alignment->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    const ZcDbObjectId alignmentId = dozuv::demoAddToModelSpace(db, alignment);
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setNumber(7);
    line->setStation(100.0);
    line->setSampleLineNumber(1);
    line->setGeometryWidth(1.5707963267948966, 20, 20);
    const ZcDbObjectId lineId = dozuv::demoAddToModelSpace(db, line);

    // The line's old section: a ground and a road in one object, with its
    // own style set.
    auto* old = new TqDbSection();
    old->setDatabaseDefaults(db);
    // Nine ground points from offset -20 to 20, falling to the right: 101.0 at -20, 100.0 at 0 and
    // 99.0 at 20. With the five road points they make the 14 that the report states as fixed text,
    // so a change here has to be made there too.
    for (int i = 0; i <= 8; ++i) {
        const double offset = -20.0 + 5.0 * i;
        old->pointAppend(oldDemoPoint(offset, 100.0 - 0.05 * offset, L"Земля"));
    }
    for (const ZcGePoint2d& p :
         {ZcGePoint2d(-9.4, 100.47), ZcGePoint2d(-6.0, 102.74), ZcGePoint2d(0.0, 102.86),
          ZcGePoint2d(6.0, 102.74), ZcGePoint2d(9.9, 100.5)})
        old->pointAppend(oldDemoPoint(p.x, p.y, L"Проект"));
    // Each surface record bears the same name as the points above, the name by which its style is
    // filed below as well. The first letter picks the type: 1 for the ground, 2 for the road.
    for (const wchar_t* name : {L"Земля", L"Проект"}) {
        auto* surface = new TqRsSectionSurface();
        surface->setName(name);
        surface->setCreatedObjectType(name[0] == L'З' ? 1 : 2);
        old->surfaceAppend(surface);
    }
    // codeAppend hands back the new entry, so the style is set on it in the same expression.
    old->styleSet()
        ->codeAppend(TqDbSectionStyleSet::kSurfaces, L"Земля")
        ->setObjectStyleId(groundStyle);
    old->styleSet()
        ->codeAppend(TqDbSectionStyleSet::kSurfaces, L"Проект")
        ->setObjectStyleId(roadStyle);
    const ZcDbObjectId oldId = dozuv::demoAddToModelSpace(db, old);

    // Its section view. (Label records of the old kind are not written by
    // this version's filing, so a saved drawing cannot hold them.)
    auto* view = new TqDbSectionView();
    view->setDatabaseDefaults(db);
    view->setStyleId(viewStyle);
    view->setName(L"Окно сечения - ПК 1+00");
    view->setSampleLineId(lineId);
    view->setScale(2.0, 4.0);
    view->setOffsetDynamic(false);
    // The offsets span exactly the ground's points, and the elevations take in the ground from 99
    // to 101 and the road's crown at 102.86.
    view->setOffsetElevation(-20.0, 20.0, 98.0, 106.0);
    // The view has a style set of its own, filled with the same two names and styles as the
    // section's.
    for (const auto& [code, style] :
         {std::pair{L"Земля", groundStyle}, std::pair{L"Проект", roadStyle}})
        view->sectionStyleSet()
            .codeAppend(TqDbSectionStyleSet::kSurfaces, code)
            ->setObjectStyleId(style);
    const ZcDbObjectId viewId = dozuv::demoAddToModelSpace(db, view);
    if (alignmentId.isNull() || lineId.isNull() || oldId.isNull() || viewId.isNull()) {
        run.error = L"model space refused the old objects";
        return -1;
    }
    {
        // The line can be linked only now that the section and the view have ids. The conversion
        // report finds sections through this list of the line.
        ZcDbObjectPointer<TqDbSampleLine> open(lineId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk) return -1;
        open->sectionAppend(oldId);
        open->viewAppend(viewId);
    }
    // An older version's drawing has not been converted yet.
    {
        // If the node does not open, the mark is left as it was and the command still succeeds.
        ZcDbObjectPointer<TqDbTreeNode> node(app->styleManager()->sectionRoot(db), ZcDb::kForWrite);
        if (node.openStatus() == Zcad::eOk) node->setData(0);
    }
    run.report.push_back(
        L"Old drawing: alignment 7 without container, sample line 7 with an old "
        L"section of 2 surfaces (14 points), its section view");
    return 4;
}

// Returns the number of alignments whose sections container opens. Alignments without one are
// reported but not counted, and the database pointer is only checked for null.
DOZUV_DEMO_ENTRY(dozuvConvertSectionsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    // Has to run before the listing, which is meant to show its result.
    tqscConvertOldSections();
    int listed = 0;
    for (const ZcDbObjectId& id : tqscSelectByDxfName(L"TQDBALIGNMENT")) {
        ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) continue;
        // An alignment that still has no container is recognised by this open failing.
        ZcDbObjectPointer<TqDbSections> sections(alignment->sectionsId(), ZcDb::kForRead);
        if (sections.openStatus() != Zcad::eOk) {
            run.report.push_back(
                dozuv::demoLine(L"Alignment %d: no sections container", alignment->number()));
            continue;
        }
        run.report.push_back(
            dozuv::demoLine(L"Alignment %d: container with %d line(s), %d group(s), %d source(s)",
                            alignment->number(), sections->lineCount(), sections->groupCount(),
                            sections->sourceCount()));
        ++listed;
    }
    for (const ZcDbObjectId& id : tqscSelectByDxfName(L"TQDBSAMPLELINE")) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        for (int i = 0; i < line->sectionCount(); ++i) {
            // The typed open tells the two kinds apart: an entry that does not open as a cross
            // section is reported as an old section left over.
            ZcDbObjectPointer<TqDbCrossSection> section(line->sectionAt(i), ZcDb::kForRead);
            if (section.openStatus() == Zcad::eOk)
                run.report.push_back(dozuv::demoLine(L"  cross section %ls: %d point(s)",
                                                     section->name().GetString(),
                                                     section->pointCount()));
            else
                run.report.push_back(L"  an old section, not converted");
        }
    }
    for (const ZcDbObjectId& id : tqscSelectByDxfName(L"TQDBSECTIONVIEW")) {
        ZcDbObjectPointer<TqDbSectionView> view(id, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        // Labels and label records of the old kind are counted separately, so the report shows
        // which of the two a view holds.
        run.report.push_back(dozuv::demoLine(L"  view %ls: %d label(s), %d label record(s)",
                                             view->name().GetString(), view->labelSet().count(),
                                             view->labelSet().countOld()));
    }
    return listed;
}
