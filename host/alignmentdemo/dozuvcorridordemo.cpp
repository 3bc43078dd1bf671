// CORRIDOR: a plan corridor of two regions along a road of straights and
// curves, built as the outside corridor modules build one, with its styles.
#include "dozuvalignmentdemo.h"

#include "internal/dozuvalignmentdemokit.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Cross-section of the road: offsets of the strings (left negative) and
// their heights below the crown; a fill on the right, a cut on the left.
constexpr double kCorridorDemoEdge = 3.5;
constexpr double kCorridorDemoShoulder = 5.0;
constexpr double kCorridorDemoFillToe = 11.0;
constexpr double kCorridorDemoCutTop = 9.0;
constexpr double kCorridorDemoSample = 4.0;

// The corridor styles' nodes, made as the modules that build plan corridors
// make them, below the alignments module's style root; false when the
// drawing cannot take them.
bool corridorDemoNodes(ZcDbDatabase* db) {
    if (TqAgStyleManager::alignmentRoot(db).isNull() && !TqAgStyleManager::createDatabase(db))
        return false;
    ZcDbObjectId corridor = TqAgStyleManager::corridorRoot(db);
    if (corridor.isNull()) {
        ZcDbObjectPointer<TqDbTreeNode> root(TqAgStyleManager::root(db), ZcDb::kForWrite);
        if (root.openStatus() != Zcad::eOk) return false;
        corridor = root->create(L"Corridor", L"Коридоры", 0, false);
    }
    ZcDbObjectPointer<TqDbTreeNode> node(corridor, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    const wchar_t* const children[][2] = {{L"Corridor_Style_Set", L"Наборы стилей"},
                                          {L"Corridor_Polyline", L"Стили струн"},
                                          {L"Corridor_Surface", L"Стили поверхностей"}};
    for (const auto& child : children)
        if (!node->isKeyExist(child[0])) node->create(child[0], child[1], 0, true);
    return true;
}

void corridorDemoColour(TqRsDisplayStyle* component, std::int16_t colour, bool visible) {
    ZcCmColor value;
    value.setColorIndex(colour);
    component->setColor(value);
    component->setVisible(visible);
}

// A string style of the name in the drawing: lines of the colour, vertex
// crosses when asked.
ZcDbObjectId corridorDemoLineStyle(ZcDbDatabase* db, const wchar_t* name, std::int16_t colour,
                                   bool vertices) {
    ZcDbObjectId id = TqAgStyleManager::styleByName(TqAg::kStyleCorridorPolyline, name, db);
    if (id.isNull()) id = TqAgStyleManager::createDefault(TqAg::kStyleCorridorPolyline, name, db);
    ZcDbObjectPointer<TqDbCorridorStylePolyline> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    corridorDemoColour(style->display2dLine(), colour, true);
    corridorDemoColour(style->display2dVertex(), colour, vertices);
    return id;
}

// The pavement: hatched with diagonal lines (grey); the slopes: their
// triangles (grey) and slope strokes (green).
ZcDbObjectId corridorDemoSurfaceStyle(ZcDbDatabase* db, const wchar_t* name, bool pavement) {
    ZcDbObjectId id = TqAgStyleManager::styleByName(TqAg::kStyleCorridorSurface, name, db);
    if (id.isNull()) id = TqAgStyleManager::createDefault(TqAg::kStyleCorridorSurface, name, db);
    ZcDbObjectPointer<TqDbCorridorStyleSurface> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    corridorDemoColour(style->display2dBorder(), 8, false);
    corridorDemoColour(style->display2dSurface(), 9, !pavement);
    corridorDemoColour(style->display2dSlope(), 3, !pavement);
    corridorDemoColour(style->display2dHatch(), 8, pavement);
    TqRsDisplayHatchStyle* hatch = style->display2dHatchSurface();
    hatch->setVisible(ZcDbHatch::kPreDefined);
    hatch->setHatchName(L"LINES45");
    hatch->setScale(0.5);
    return id;
}

// A row of the road: the points at the offset every sample along the plan
// (and at its end), at the crown's elevation less the drop.
ZcGePoint3dArray corridorDemoRow(const TqRsAlignmentPlan& plan, double startStation, double offset,
                                 double drop) {
    ZcGePoint3dArray row;
    const double end = plan.endStation();
    for (double s = 0.0;; s += kCorridorDemoSample) {
        const bool last = s >= end;
        const double station = last ? end : s;
        const ZcGePoint2d p = plan.pointLocation(station, offset);
        row.append(ZcGePoint3d(p.x, p.y, 100.0 + 0.005 * (startStation + station) - drop));
        if (last) break;
    }
    return row;
}

TqRsCorridorPolyline* corridorDemoString(const wchar_t* code, const ZcGePoint3dArray& row) {
    auto* string = new TqRsCorridorPolyline();
    string->setName(code);
    string->setPolyline(row);
    ZcGePolyline3d segment(row);
    ZcArray<ZcGePolyline3d*> segments;
    segments.append(&segment);
    string->setSegments(segments);
    return string;
}

// The strip between two rows of as many points: two triangles between each
// pair of neighbours.
TqRsCorridorSurface* corridorDemoStrip(const wchar_t* code, const ZcGePoint3dArray& start,
                                       const ZcGePoint3dArray& end) {
    auto* strip = new TqRsCorridorSurface();
    strip->setName(code);
    ZcGePoint3dArray points = start;
    points.append(end);
    strip->setCoordinate(points);
    const int n = start.length();
    ZcGeIntArray a, b, c;
    for (int i = 0; i + 1 < n; ++i) {
        a.append(i), b.append(i + 1), c.append(n + i);
        a.append(i + 1), b.append(n + i + 1), c.append(n + i);
    }
    strip->setFaceIndex(a, b, c);
    strip->setStartBoundary(ZcGePolyline3d(start));
    strip->setEndBoundary(ZcGePolyline3d(end));
    return strip;
}

struct CorridorDemoStyles {
    ZcDbObjectId edge, crown, toe, pavement, slope;
};

// A region along the plan: the crown, both edges, both shoulders, the toe
// of the fill and the top of the cut as strings; the pavement between the
// edges and the two slopes as strips; codes entered in its style set.
TqRsCorridorRegion* corridorDemoRegion(TqDbCorridor& corridor, int number, const wchar_t* name,
                                       const TqRsAlignmentPlan& plan, double startStation,
                                       const CorridorDemoStyles& styles) {
    auto* region = new TqRsCorridorRegion(&corridor);
    corridor.append(region);
    region->setNumber(number);
    region->setName(name);
    region->alignPlan() = plan;
    TqDbCorridorStyleSet& set = region->styleSet();
    set.polylineAppend(L"EDGE")->setObjectStyleId(styles.edge);
    set.polylineAppend(L"CROWN")->setObjectStyleId(styles.crown);
    set.polylineAppend(L"DAYLIGHT")->setObjectStyleId(styles.toe);
    set.surfaceAppend(L"PAVE")->setObjectStyleId(styles.pavement);
    set.surfaceAppend(L"SLOPE")->setObjectStyleId(styles.slope);
    auto row = [&](double offset, double drop) {
        return corridorDemoRow(plan, startStation, offset, drop);
    };
    const ZcGePoint3dArray crown = row(0, 0);
    const ZcGePoint3dArray rightEdge = row(kCorridorDemoEdge, 0.07);
    const ZcGePoint3dArray leftEdge = row(-kCorridorDemoEdge, 0.07);
    const ZcGePoint3dArray rightShoulder = row(kCorridorDemoShoulder, 0.1);
    const ZcGePoint3dArray leftShoulder = row(-kCorridorDemoShoulder, 0.1);
    const ZcGePoint3dArray toe = row(kCorridorDemoFillToe, 3.1);
    const ZcGePoint3dArray top = row(-kCorridorDemoCutTop, -1.9);
    region->polylineAppend(corridorDemoString(L"crown", crown));
    region->polylineAppend(corridorDemoString(L"Edge", rightEdge));
    region->polylineAppend(corridorDemoString(L"EDGE", leftEdge));
    region->polylineAppend(corridorDemoString(L"SHOULDER", rightShoulder));
    region->polylineAppend(corridorDemoString(L"SHOULDER", leftShoulder));
    region->polylineAppend(corridorDemoString(L"DAYLIGHT", toe));
    region->polylineAppend(corridorDemoString(L"DAYLIGHT", top));
    region->surfaceAppend(corridorDemoStrip(L"PAVE", leftEdge, rightEdge));
    region->surfaceAppend(corridorDemoStrip(L"SLOPE", rightShoulder, toe));
    region->surfaceAppend(corridorDemoStrip(L"SLOPE", leftShoulder, top));
    return region;
}

std::wstring corridorDemoStyleName(const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbStyleObject> style(id, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? std::wstring(style->name().GetString())
                                           : std::wstring(L"(none)");
}

// The codes of a list of the set with the styles they draw with.
template <class At>
std::wstring corridorDemoEntries(int count, At at) {
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        const TqRsCorridorStyleSetCode* entry = at(i);
        text += (text.empty() ? L"" : L", ") + std::wstring(entry->code().GetString()) + L" " +
                corridorDemoStyleName(entry->objectStyleId());
    }
    return text;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvCorridorDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    if (!corridorDemoNodes(db)) {
        run.error = L"the drawing's corridor styles could not be made";
        return -1;
    }
    // Crosses of 0.4 at the vertices, slope strokes every 3 (1.5 times the
    // output scale).
    db->setPdsize(0.4);
    tqobSetOutputScale(2.0, db);
    // The standard styles first: every region's style set takes them for its
    // default and no-code entries.
    TqAgStyleManager::createDefault(TqAg::kStyleCorridorPolyline, L"Стандартный", db);
    TqAgStyleManager::createDefault(TqAg::kStyleCorridorSurface, L"Стандартный", db);
    CorridorDemoStyles styles;
    styles.edge = corridorDemoLineStyle(db, L"Кромка", 1, true);
    styles.crown = corridorDemoLineStyle(db, L"Ось", 2, false);
    styles.toe = corridorDemoLineStyle(db, L"Подошва и бровка откоса", 3, false);
    styles.pavement = corridorDemoSurfaceStyle(db, L"Покрытие", true);
    styles.slope = corridorDemoSurfaceStyle(db, L"Откос", false);
    if (styles.edge.isNull() || styles.crown.isNull() || styles.toe.isNull() ||
        styles.pavement.isNull() || styles.slope.isNull()) {
        run.error = L"the corridor's styles could not be made";
        return -1;
    }

    // The road: a straight into a right-hand curve, then a straight into a
    // left-hand curve and a last straight; a region each.
    TqRsAlignmentPlan first, second;
    dozuv::AlignmentDemoWalk walk{first};
    walk.straight(40).curve(80, 40, true);
    dozuv::AlignmentDemoWalk next{second, walk.at, walk.heading};
    next.straight(20).curve(60, 60, false).straight(30);
    if (!walk.ok || !next.ok) {
        run.error = L"the road's elements do not meet";
        return -1;
    }
    auto* corridor = new TqDbCorridor();
    corridor->setName(L"Коридор 1");
    corridor->setNumber(1);
    corridorDemoRegion(*corridor, 1, L"Участок 1", first, 0.0, styles);
    corridorDemoRegion(*corridor, 2, L"Участок 2", second, first.endStation(), styles);
    ZcDbObjectId id;
    if (!dozuv::appendAlignmentDemoEntity(db, corridor, &id)) {
        run.error = L"model space refused the corridor";
        return -1;
    }

    ZcDbObjectPointer<TqDbCorridor> drawn(id, ZcDb::kForRead);
    if (drawn.openStatus() != Zcad::eOk) return -1;
    run.report.push_back(
        dozuv::demoLine(L"  %ls: %d region(s)", drawn->name().GetString(), drawn->count()));
    for (int i = 0; i < drawn->count(); ++i) {
        const TqRsCorridorRegion* region = drawn->at(i);
        int faces = 0;
        for (int k = 0; k < region->surfaceCount(); ++k) {
            ZcGeIntArray a, b, c;
            region->surfaceAt(k)->getFaceIndex(a, b, c);
            faces += a.length();
        }
        run.report.push_back(dozuv::demoLine(
            L"  region %d \"%ls\": plan of %d elements, length %.3f; %d string(s), %d strip(s) "
            L"of %d face(s)",
            region->number(), region->name().GetString(), region->alignPlan().count(),
            region->alignPlan().endStation(), region->polylineCount(), region->surfaceCount(),
            faces));
        const TqDbCorridorStyleSet& set = region->styleSet();
        run.report.push_back(
            L"    strings: " +
            corridorDemoEntries(set.polylineCount(), [&](int k) { return set.polylineAt(k); }) +
            L"; " + std::wstring(set.polylineCodeNoCodes()->code().GetString()) + L" " +
            corridorDemoStyleName(set.polylineCodeNoCodes()->objectStyleId()));
        run.report.push_back(L"    strips: " + corridorDemoEntries(set.surfaceCount(), [&](int k) {
                                 return set.surfaceAt(k);
                             }));
    }
    ZcDbExtents extents;
    if (drawn->getGeomExtents(extents) == Zcad::eOk)
        run.report.push_back(dozuv::demoLine(L"  extents (%.3f, %.3f, %.3f) to (%.3f, %.3f, %.3f)",
                                             extents.minPoint().x, extents.minPoint().y,
                                             extents.minPoint().z, extents.maxPoint().x,
                                             extents.maxPoint().y, extents.maxPoint().z));
    // What its drawing holds, as the pictures show it.
    tqheadless::RecordingWorldDraw recording;
    recording.recordingContext().setDatabase(db);
    recording.drawEntity(drawn.object());
    int shells = 0, strokes = 0, crosses = 0, hatching = 0;
    for (const tqheadless::RecordedPrimitive& p : recording.primitives()) {
        using Kind = tqheadless::RecordedPrimitive::Kind;
        if (p.depth > 0)
            ++hatching;
        else if (p.kind == Kind::kShell)
            ++shells;
        else if (p.kind == Kind::kPolyline && p.points.size() == 2 && p.traits.colorIndex == 3 &&
                 p.marker == 2147483647)
            ++strokes;
        else if (p.kind == Kind::kPolyline && p.points.size() == 2 && p.traits.colorIndex == 1)
            ++crosses;
    }
    run.report.push_back(dozuv::demoLine(
        L"  drawn: %d shell(s), %d slope stroke(s), %d cross stroke(s) at the edges' vertices, "
        L"%d hatch primitive(s)",
        shells, strokes, crosses, hatching));
    return 1;
}
