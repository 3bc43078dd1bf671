// The grading object on screen and under the user's hands: drawing of the
// stored results through the style's components, listing, explode, grips,
// object snaps and the entry points of an interactive editor.
#include <cmath>
#include <memory>
#include <vector>

#include "internal/tqsfgradeshared.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ax/zaxupdate.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Selection markers of the footprint, the cut daylights and the rest.
constexpr ZcGsMarker kGradeMarkerFootprint = 1;
constexpr ZcGsMarker kGradeMarkerCut = 2;
constexpr ZcGsMarker kGradeMarkerRest = 3;

// The grade an interactive editor is working on, or null when none is set. It is a plain pointer
// that owns nothing: SetRecalculateForEditor is its only writer, and whoever set it must clear or
// replace it before the grade goes away.
TqDbGradeNew* gGradeForEditor = nullptr;

// Each polyline goes out as one primitive through its fit points. A line with fewer than two
// points has no segment to show and is skipped. Traits and selection marker must be set
// beforehand, since nothing here touches them.
void drawGradeLines(ZcGiWorldDraw* draw, const ZcArray<ZcGePolyline3d*>& lines) {
    for (int i = 0; i < lines.length(); ++i) {
        const ZcGePoint3dArray& points = lines[i]->fitPoints();
        if (points.length() > 1)
            draw->geometry().polyline(static_cast<std::uint32_t>(points.length()),
                                      points.asArrayPtr());
    }
}

// Every stroke becomes a polyline of its own, so unconnected projections are not joined to each
// other.
void drawGradeStrokes(ZcGiWorldDraw* draw, const ZcArray<ZcGeLineSeg3d*>& strokes) {
    for (int i = 0; i < strokes.length(); ++i) {
        const ZcGePoint3d ends[2] = {strokes[i]->startPoint(), strokes[i]->endPoint()};
        draw->geometry().polyline(2, ends);
    }
}

// Turns the three parallel index arrays into the face list that shell() expects, where each face
// is a vertex count followed by that many zero-based indices into the points.
void drawGradeShell(ZcGiWorldDraw* draw, const TqDbGradeNew::GradeSurface& surface) {
    // The shortest of the three arrays sets the number of triangles, so arrays of unequal length
    // are never read past their end: lengths 5, 5 and 4 give 4 triangles.
    const int triangles =
        std::min({surface.index1.length(), surface.index2.length(), surface.index3.length()});
    if (surface.points.isEmpty() || triangles == 0) return;
    std::vector<std::int32_t> faces;
    for (int k = 0; k < triangles; ++k) {
        // The leading 3 is the vertex count of the face. Two triangles (0,1,2) and (0,2,3) become
        // 3,0,1,2,3,0,2,3, and the size passed to shell() is those 8 entries, not the 2 faces.
        faces.push_back(3);
        faces.push_back(surface.index1[k]);
        faces.push_back(surface.index2[k]);
        faces.push_back(surface.index3[k]);
    }
    draw->geometry().shell(static_cast<std::uint32_t>(surface.points.length()),
                           surface.points.asArrayPtr(), static_cast<std::uint32_t>(faces.size()),
                           faces.data());
}

// The component when it shows, its traits applied; null otherwise.
TqRsDisplayStyle* gradeComponent(TqRsDisplayStyle* component, ZcGiWorldDraw* draw,
                                 ZcDbEntity* entity) {
    if (!component || !component->visibleForDraw(entity)) return nullptr;
    // Traits stay in force until the next change, so a component has to be fetched directly before
    // its own geometry is drawn. Fetching two in a row would draw both in the look of the second.
    component->setSubEntityTraits(&draw->subEntityTraits(), entity);
    return component;
}

// Builds the label style from a named text style, falling back to Standard when the name is not
// found or its record cannot be converted. If Standard fails too, the default style is still
// returned with the height applied.
ZcGiTextStyle gradeLabelStyle(const CString& name, double height) {
    ZcGiTextStyle style;
    ZcDbObjectId id;
    if (tqdbGetTextStyleIdFromString(name, id) != Zcad::eOk ||
        fromZcDbTextStyle(style, id) != Zcad::eOk) {
        // Starts again from a fresh style, so nothing left by a failed conversion mixes with
        // Standard.
        style = ZcGiTextStyle();
        if (tqdbGetTextStyleIdFromString(L"Standard", id) == Zcad::eOk)
            fromZcDbTextStyle(style, id);
    }
    style.loadStyleRec();
    // The height is set last so that it replaces the text size brought in from the style record.
    style.setTextSize(height);
    return style;
}

// Converts a footprint parameter to a distance along the footprint, which the listing shows as a
// station. The result starts at 0.0, so a parameter whose distance cannot be found lists as
// station 0 instead of stopping the listing.
double gradeDistAt(const TqDb3dPolyline& footprint, double param) {
    double dist = 0.0;
    footprint.getDistAtParam(param, dist);
    return dist;
}

}  // namespace

// Draws stored results only and computes nothing, so calculate() must have run for daylights and
// surfaces to appear. The order matters: each selection marker applies to all geometry drawn after
// it, and subGetOsnapPoints uses the same markers to tell what was picked.
bool TqDbGradeNew::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int regen = draw->regenType();
    if (regen < kZcGiStandardDisplay || regen > kZcGiSaveWorldDrawForProxy) return false;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(kGradeMarkerFootprint);
    if (TqRsDisplayStyle* footprint = m_style.displayFootprint(draw)) {
        if (footprint->visibleForDraw(this)) {
            // The footprint is an entity with its own worldDraw, so the component's properties are
            // put on that entity instead of on the current traits.
            footprint->setEntityProperties(&m_footprint, this);
            m_footprint.worldDraw(draw);
        }
    }
    // While dragging, only lines are drawn. Surfaces, labels and the plan view test are left out
    // to keep each frame light, and everything stays under the footprint marker because the method
    // returns before the others are set.
    if (draw->isDragging()) {
        if (gradeComponent(m_style.displayFootCut(draw), draw, this))
            drawGradeLines(draw, m_cutDaylights);
        if (gradeComponent(m_style.displayFootFill(draw), draw, this))
            drawGradeLines(draw, m_fillDaylights);
        if (gradeComponent(m_style.displayHatchCut(draw), draw, this))
            drawGradeStrokes(draw, m_cutProjections);
        if (gradeComponent(m_style.displayHatchFill(draw), draw, this))
            drawGradeStrokes(draw, m_fillProjections);
        return true;
    }
    traits.setSelectionMarker(kGradeMarkerCut);
    if (gradeComponent(m_style.displayFootCut(draw), draw, this))
        drawGradeLines(draw, m_cutDaylights);
    // This marker holds for the rest of the method, so strokes, surfaces and labels share it with
    // the fill daylights.
    traits.setSelectionMarker(kGradeMarkerRest);
    if (gradeComponent(m_style.displayFootFill(draw), draw, this))
        drawGradeLines(draw, m_fillDaylights);
    // Projection strokes are a plan view symbol. Testing plan first also means their traits are
    // not applied in other views.
    const bool plan = tqutIsPlanView(draw);
    if (plan && gradeComponent(m_style.displayHatchCut(draw), draw, this))
        drawGradeStrokes(draw, m_cutProjections);
    if (plan && gradeComponent(m_style.displayHatchFill(draw), draw, this))
        drawGradeStrokes(draw, m_fillProjections);
    // Only a closed footprint encloses an area to fill, so an open one gets no footprint surface
    // even if the component is visible.
    if (m_footprint.isClosed() && gradeComponent(m_style.displaySurfaceFootprint(draw), draw, this))
        drawGradeShell(draw, m_footprintSurface);
    if (gradeComponent(m_style.displaySurfaceCut(draw), draw, this))
        drawGradeShell(draw, m_cutSurface);
    if (gradeComponent(m_style.displaySurfaceFill(draw), draw, this))
        drawGradeShell(draw, m_fillSurface);
    // Labels come last, and drawLabels depends on the traits that this condition has just applied.
    if (gradeComponent(m_style.displayFootpintLabel(draw), draw, this)) drawLabels(draw);
    return true;
}

// Writes the z of each footprint vertex beside it. Height and offsets are style values scaled by
// tqutCalculateTxtHeightToDrw, so the labels follow the drawing's output scale. An empty footprint
// draws nothing.
void TqDbGradeNew::drawLabels(ZcGiWorldDraw* draw) {
    ZcDbDatabase* db = database();
    const double height = tqutCalculateTxtHeightToDrw(m_style.footprintTextHeight(), db);
    ZcGeVector3d offset(tqutCalculateTxtHeightToDrw(m_style.footprintTextOffsetX(), db),
                        tqutCalculateTxtHeightToDrw(m_style.footprintTextOffsetY(), db), 0.0);
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    // The offset is given along the axes of the current UCS and is turned into world coordinates
    // here. As a vector it takes the rotation but not the origin shift: an offset of (2,0) in a
    // UCS turned by 90 degrees moves the label by (0,2).
    offset.transformBy(ucs);
    ZcGeVector3d direction = ZcGeVector3d::kXAxis;
    // The text runs along the direction that angle 0 has in the UCS, while its normal stays world
    // Z, so labels lie flat in the world plane.
    direction.rotateBy(tqutUcsAngle2Wcs(0.0), ZcGeVector3d::kZAxis);
    const ZcGiTextStyle style = gradeLabelStyle(m_style.footprintTextStyle(), height);
    // The drawing's linear precision is used where there is a database. An object outside a
    // drawing has none and gets two decimals.
    const int precision = db ? db->luprec() : 2;
    for (unsigned i = 0; i < m_footprint.numVerts(); ++i) {
        const ZcGePoint3d vertex = m_footprint.positionAt(static_cast<int>(i));
        const CString text = tqutDoubleToStr(vertex.z, precision, true);
        // The length -1 marks the string as null-terminated, and the raw flag true keeps percent
        // codes from being interpreted.
        draw->geometry().text(vertex + offset, ZcGeVector3d::kZAxis, direction, text.GetString(),
                              -1, true, style);
    }
}

void TqDbGradeNew::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    zcutPrintf(L"        Имя: %s", m_name.GetString());
    zcutPrintf(L"\n   Описание: %s", m_description.GetString());
    const bool closed = m_footprint.isClosed();
    // The same side reads differently by footprint: right is listed as inward on a closed one and
    // as right on an open one.
    if (closed)
        zcutPrintf(m_gradeSide == kSideRight ? L"\nНаправление: Внутрь" : L"\nНаправление: Наружу");
    else
        zcutPrintf(m_gradeSide == kSideRight ? L"\nНаправление: Вправо" : L"\nНаправление: Влево");
    zcutPrintf(m_accuracyType != 0 ? L"\n   Точность: Автоматическая"
                                   : L"\n   Точность: Фиксированная");
    zcutPrintf(L"\n  Шаг точек: По прямым - %s, по дугам - %s",
               tqutLinearToString(m_stepLine).GetString(),
               tqutLinearToString(m_stepArc).GetString());
    zcutPrintf(L"\n");
    zcutPrintf(closed ? L"\nПроектная бровка: Замкнута" : L"\nПроектная бровка: Разомкнута");
    zcutPrintf(L"\n          Вершин: %d", static_cast<int>(m_footprint.numVerts()));
    zcutPrintf(L"\n      Координаты:");
    // Lists one vertex with its elevation and station. The base elevation is added to the stored
    // z, so z 2.5 over a base of 100 lists as 102.5. In north-east mode y is printed first, as the
    // northing.
    auto vertexLine = [&](const ZcGePoint3d& p, double distance) {
        const CString z = tqutElevationToString(p.z + m_baseElevation);
        const CString station = tqutLinearToString(distance);
        if (m_coordType == kCoordNorthEast)
            zcutPrintf(L"\nС: %s, В: %s, Z: %s, Пикет: %s", tqutCoordinateToString(p.y).GetString(),
                       tqutCoordinateToString(p.x).GetString(), z.GetString(), station.GetString());
        else
            zcutPrintf(L"\nX: %s, Y: %s, Z: %s, Пикет: %s", tqutCoordinateToString(p.x).GetString(),
                       tqutCoordinateToString(p.y).GetString(), z.GetString(), station.GetString());
    };
    // The vertex index serves directly as the curve parameter, since parameter i falls on vertex
    // i.
    for (unsigned i = 0; i < m_footprint.numVerts(); ++i)
        vertexLine(m_footprint.positionAt(static_cast<int>(i)), gradeDistAt(m_footprint, i));
    // A closed footprint repeats its first vertex at the end parameter, to show the full length. A
    // square with sides of 10 has 4 vertices but lists 5 lines, at stations 0, 10, 20, 30 and 40.
    if (closed && m_footprint.numVerts() > 0) {
        double end = 0.0;
        m_footprint.getEndParam(end);
        vertexLine(m_footprint.positionAt(0), gradeDistAt(m_footprint, end));
    }
    zcutPrintf(L"\n");
    zcutPrintf(L"\nРегионов: %d", m_targetRegions.length());
    for (int i = 0; i < m_targetRegions.length(); ++i) {
        const TargetRegion& region = m_targetRegions[i];
        CString condition;
        // An unlisted target leaves the condition empty, and the region is still printed with its
        // stations.
        switch (region.gradeTarget) {
            case kTargetSurface:
                condition.Format(L"Поверхность <%s>", region.surfaceName.GetString());
                break;
            case kTargetElevation:
                condition.Format(region.elevationType == kElevationAbsolute
                                     ? L"Абсолютная отметка <%s>"
                                     : L"Относительная отметка <%s>",
                                 tqutElevationToString(region.elevation).GetString());
                break;
            case kTargetDistance:
                condition.Format(region.distanceType == kDistanceFill
                                     ? L"Насыпь на расстояние <%s>"
                                     : L"Выемка на расстояние <%s>",
                                 tqutLinearToString(region.distance).GetString());
                break;
            default:
                break;
        }
        zcutPrintf(L"\nРегион: %d, Начальный пикет: %s, Конечный пикет: %s, Условие: %s", i + 1,
                   tqutLinearToString(gradeDistAt(m_footprint, region.startParam)).GetString(),
                   tqutLinearToString(gradeDistAt(m_footprint, region.endParam)).GetString(),
                   condition.GetString());
    }
    // Sums absolute areas, so polygons of opposite direction do not cancel out: 50 and -30 give
    // 80. A polygon whose area cannot be computed adds nothing.
    auto area = [](const ZcArray<ZcGePolyline3d*>& polygons) {
        double sum = 0.0;
        for (int i = 0; i < polygons.length(); ++i) {
            TqDb3dPolyline polygon(1.0, 0.0);
            convertGeToDbPolyline(*polygons[i], polygon);
            double a = 0.0;
            if (polygon.getArea(a) == Zcad::eOk) sum += std::fabs(a);
        }
        return sum;
    };
    if (!m_cutPolygons.isEmpty()) zcutPrintf(L"\nПлощадь выемки: %.2f", area(m_cutPolygons));
    if (!m_fillPolygons.isEmpty()) zcutPrintf(L"\nПлощадь насыпи: %.2f", area(m_fillPolygons));
    zcutPrintf(L"\n");
    zcutPrintf(L"\nТочек изменения уклонов: %d", m_slopeTags.length());
    // The x of a slope tag is a footprint parameter, not a coordinate, and is converted to a
    // station like the region limits.
    for (int i = 0; i < m_slopeTags.length(); ++i)
        zcutPrintf(L"\nТочка: %d, Пикет: %s, Уклон выемки: %s, Уклон насыпи: %s", i + 1,
                   tqutLinearToString(gradeDistAt(m_footprint, m_slopeTags[i].x)).GetString(),
                   tqsfgrade::slopeText(m_cutSlopeType, m_cutSlopeValue).GetString(),
                   tqsfgrade::slopeText(m_fillSlopeType, m_fillSlopeValue).GetString());
    zcutPrintf(L"\n");
}

// Explodes by drawing: a recorder takes the place of the screen and turns the primitives of
// subWorldDraw into entities. Components hidden by the style therefore yield no entities.
Zcad::ErrorStatus TqDbGradeNew::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // Drawing applies properties to the footprint and so needs a non-const object. The clone takes
    // those changes and is freed on return.
    std::unique_ptr<ZcRxObject> made(clone());
    if (auto* copy = TqDbGradeNew::cast(made.get())) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeNew::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                                 ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // A grade that updates from a linked object offers no grips, so its footprint is not edited by
    // hand. The check belongs here, because the move methods do not test the flag.
    if (m_updateFromObject) return Zcad::eOk;
    return m_footprint.getGripPoints(points, osnapModes, geomIds);
}

Zcad::ErrorStatus TqDbGradeNew::subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                                 int gripSize, const ZcGeVector3d& viewDirection,
                                                 int flags) const {
    assertReadEnabled();
    if (m_updateFromObject) return Zcad::eOk;
    return m_footprint.getGripPoints(grips, viewUnitSize, gripSize, viewDirection, flags);
}

// Shared end of both grip moves. Coinciding vertices, such as one dragged onto its neighbour, are
// handled before calculate() works from the footprint.
void TqDbGradeNew::afterGripMove() {
    deleteDublicatePoint(&m_footprint);
    // Outside a drawing the footprint is edited and nothing computed.
    if (!objectId().isNull()) calculate();
}

Zcad::ErrorStatus TqDbGradeNew::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                    const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // The indices refer to the grips in the order in which the footprint listed them, so they are
    // passed on unchanged.
    m_footprint.moveGripPointsAt(indices, offset);
    afterGripMove();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeNew::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                                    const ZcGeVector3d& offset, int flags) {
    assertWriteEnabled();
    // These records come from the grip data the footprint filled in, and only the footprint can
    // interpret them.
    m_footprint.moveGripPointsAt(records, offset, flags);
    afterGripMove();
    return Zcad::eOk;
}

// The marker of the picked geometry chooses the source. The footprint answers for itself in every
// mode, while daylights support only nearest and end snaps. Other markers and modes return eOk
// with no points added.
Zcad::ErrorStatus TqDbGradeNew::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGePoint3d& lastPoint,
                                                  const ZcGeMatrix3d& viewXform,
                                                  ZcGePoint3dArray& points,
                                                  ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    if (marker == kGradeMarkerFootprint)
        return m_footprint.getOsnapPoints(mode, 0, pickPoint, lastPoint, viewXform, points,
                                          geomIds);
    if (marker != kGradeMarkerCut && marker != kGradeMarkerRest) return Zcad::eOk;
    const ZcArray<ZcGePolyline3d*>& lines =
        marker == kGradeMarkerCut ? m_cutDaylights : m_fillDaylights;
    // Keeps the closest point over all lines: with distances 5, 2 and 7 only the point at 2 is
    // offered. The found flag is tested first, so best is not compared before it holds a real
    // point, and no point is added when every line is empty.
    if (mode == ZcDb::kOsModeNear) {
        bool found = false;
        ZcGePoint3d best;
        for (int i = 0; i < lines.length(); ++i) {
            if (lines[i]->numFitPoints() == 0) continue;
            const ZcGePoint3d p = lines[i]->closestPointTo(pickPoint);
            if (!found || p.distanceTo(pickPoint) < best.distanceTo(pickPoint)) best = p;
            found = true;
        }
        if (found) points.append(best);
    } else if (mode == ZcDb::kOsModeEnd) {
        // Every fit point counts as an end, inner vertices included, because each one ends a
        // segment.
        for (int i = 0; i < lines.length(); ++i)
            for (int k = 0; k < lines[i]->numFitPoints(); ++k)
                points.append(lines[i]->fitPointAt(k));
    }
    return Zcad::eOk;
}

// Passing null ends the session, after which the editor entry points below do nothing.
void TqDbGradeNew::SetRecalculateForEditor(TqDbGradeNew* grade) {
    gGradeForEditor = grade;
}

TqDbGradeNew* TqDbGradeNew::gradeForEditor() {
    return gGradeForEditor;
}

// Replaces the footprint of the editor's grade, not of the object it may be called on. Old results
// are cleared first and the arrays reset after loading, so they match the new footprint. Nothing
// is computed until calculateForEditor.
void TqDbGradeNew::initForEditor(const TqDb3dPolyline& polyline) {
    TqDbGradeNew* grade = gGradeForEditor;
    if (!grade) return;
    grade->clearData();
    grade->m_footprint.loadData(polyline);
    grade->resetInternalArrays();
}

void TqDbGradeNew::calculateForEditor() {
    TqDbGradeNew* grade = gGradeForEditor;
    if (!grade) return;
    grade->clearData();
    grade->calculate();
    // Announces the change for this object id, so property displays that watch it can refresh. It
    // comes after calculate() so that they read the new values.
    ZcAxUpdate(grade->objectId());
}

// One full editing step: the new footprint has to be loaded before the results are computed from
// it.
void TqDbGradeNew::ReCalculateGrade(const TqDb3dPolyline& polyline) {
    if (!gGradeForEditor) return;
    initForEditor(polyline);
    calculateForEditor();
}
