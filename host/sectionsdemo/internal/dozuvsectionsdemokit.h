#pragma once
// What the sections module's demonstrations share: filing a style under its
// node of the style tree, and sources and their sections added to the
// drawing with their references set.
#include <cstdint>
#include <vector>

#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv {

// Adds the style to the drawing and files it under the name in the node of
// the kind; null (the style deleted) when the tree has no such node.
inline ZcDbObjectId sectionsDemoFileStyle(ZcDbDatabase* db, int kind, TqDbStyleObject* style,
                                          const wchar_t* name) {
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbObjectPointer<TqDbTreeNode> node(
        app ? app->styleManager()->styleRoot(kind, db) : ZcDbObjectId::kNull, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) {
        delete style;
        return ZcDbObjectId::kNull;
    }
    style->setName(name);
    const ZcDbObjectId id = dozuv::demoAddObject(db, style);
    if (id.isNull()) return id;
    node->setAt(name, id, true);
    return id;
}
// The style tree's kinds of section styles and section view styles.
constexpr int kSectionsDemoSectionStyles = 31;
constexpr int kSectionsDemoViewStyles = 65;

// A section style showing its points and segments in the colour, filed
// under the name.
inline ZcDbObjectId sectionsDemoSectionStyle(ZcDbDatabase* db, const wchar_t* name,
                                             std::int16_t colour) {
    auto* style = new TqDbSectionStyleSection();
    for (TqRsDisplayStyle* component : {style->displayPoint(), style->displaySegment()}) {
        component->setVisible(true);
        component->setColor(demoColour(colour));
    }
    return sectionsDemoFileStyle(db, kSectionsDemoSectionStyles, style, name);
}

// The intervals of a view style's axes: elevations on the left and right,
// offsets on the top and bottom.
struct SectionsDemoGrid {
    double elevationMajor = 2.0;
    double elevationMinor = 0.5;
    double offsetMajor = 10.0;
    double offsetMinor = 2.5;
    double textHeight = 1.8;
};

// A section view style with the grid's axes, every component in the frame
// colour, filed under the name.
inline ZcDbObjectId sectionsDemoViewStyle(ZcDbDatabase* db, const wchar_t* name,
                                          std::int16_t frameColour,
                                          const SectionsDemoGrid& grid = {}) {
    auto* style = new TqDbSectionViewStyle();
    for (TqDbSectionViewStyle::Axe* axe :
         {&style->axeLeft(), &style->axeRight(), &style->axeTop(), &style->axeBottom()}) {
        axe->majorInterval = axe->kind < 2 ? grid.elevationMajor : grid.offsetMajor;
        axe->minorInterval = axe->kind < 2 ? grid.elevationMinor : grid.offsetMinor;
        axe->majorTextHeight = grid.textHeight;
    }
    for (int i = 0; i < style->displayStyle2dCount(); ++i)
        style->displayStyle2dAt(i)->setColor(demoColour(frameColour));
    return sectionsDemoFileStyle(db, kSectionsDemoViewStyles, style, name);
}

// A cross-section source of the type in the container, drawn by the style;
// `black` names the source it is measured against.
inline ZcDbObjectId sectionsDemoSource(ZcDbDatabase* db, const ZcDbObjectId& sectionsId,
                                       const wchar_t* name, std::int32_t type,
                                       const ZcDbObjectId& style, const wchar_t* black = L"") {
    auto* source = new TqDbCrossSectionSource();
    source->setDatabaseDefaults(db);
    source->createDefault(type);
    source->setName(name);
    source->setSectionsId(sectionsId);
    source->setSectionStyle(style);
    source->setBlackSourceName(black);
    const ZcDbObjectId id = demoAddToModelSpace(db, source);
    if (id.isNull()) return id;
    ZcDbObjectPointer<TqDbCrossSectionSource> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateReferences();
    return id;
}

// A section of the source on the line, listed by the line and its views.
// Its label set starts empty: the demonstrations that want labels give
// their sections generators of their own.
inline ZcDbObjectId sectionsDemoSection(ZcDbDatabase* db, const ZcDbObjectId& sourceId,
                                        const ZcDbObjectId& lineId,
                                        const std::vector<ZcGePoint2d>& points) {
    ZcDbObjectPointer<TqDbCrossSectionSource> source(sourceId, ZcDb::kForRead);
    if (source.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* section = new TqDbCrossSection(source.object(), lineId, ZcDbObjectId::kNull);
    source.close();
    section->setDatabaseDefaults(db);
    for (const ZcGePoint2d& p : points) section->pointAppend(p);
    section->labelSet()->removeAll();
    const ZcDbObjectId id = demoAddToModelSpace(db, section);
    if (id.isNull()) return id;
    ZcDbObjectPointer<TqDbCrossSection> open(id, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateReferences();
    return id;
}

// The place the section view demonstrations draw: the straight alignment
// "Ось 1" from (0, 0) to (200, 0), its sections container, and a sample line
// at station 100 reaching 20 m to either side, listed and rebuilt. False,
// with the error set, when model space refuses one of them.
struct SectionsDemoPlace {
    ZcDbObjectId alignmentId, sectionsId, lineId;
};
inline bool sectionsDemoPlace(ZcDbDatabase* db, SectionsDemoPlace& place, std::wstring& error) {
    auto* alignment = new TqDbAlignment();
    alignment->setName(L"Ось 1");
    alignment->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    alignment->setDatabaseDefaults(db);
    place.alignmentId = demoAddToModelSpace(db, alignment);
    auto* container = new TqDbSections();
    container->setAlignmentId(place.alignmentId);
    container->setDatabaseDefaults(db);
    place.sectionsId = demoAddToModelSpace(db, container);
    auto* line = new TqDbSampleLine();
    line->setDatabaseDefaults(db);
    line->setSectionsId(place.sectionsId);
    line->setStation(100.0);
    line->setSampleLineNumber(1);
    line->setGeometryWidth(1.5707963267948966, 20, 20);
    place.lineId = demoAddToModelSpace(db, line);
    if (place.alignmentId.isNull() || place.sectionsId.isNull() || place.lineId.isNull()) {
        error = L"model space refused the alignment, its container or the sample line";
        return false;
    }
    {
        ZcDbObjectPointer<TqDbSections> open(place.sectionsId, ZcDb::kForWrite);
        if (open.openStatus() == Zcad::eOk) open->lineAppend(place.lineId);
    }
    ZcDbObjectPointer<TqDbSampleLine> open(place.lineId, ZcDb::kForWrite);
    if (open.openStatus() == Zcad::eOk) open->updateLine();
    return true;
}

}  // namespace dozuv
