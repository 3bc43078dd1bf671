// The first-generation grading on screen and in the listing: its parts drawn
// from the stored results, its footprint's grips and its explode.
#include <memory>
#include <vector>

#include "internal/tqsfgradeshared.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsurfaceobjects/tqdbgrade.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Draws each stored polyline from its fit points. A line with fewer than two points has no segment
// to show and is passed over; the null normal and the -1 marker leave both at the interface's
// defaults.
void drawFirstGradeLines(ZcGiWorldDraw* wd, const ZcArray<ZcGePolyline3d*>& lines) {
    for (int i = 0; i < lines.length(); ++i) {
        const ZcGePoint3dArray& points = lines[i]->fitPoints();
        if (points.length() > 1)
            wd->geometry().polyline(static_cast<std::uint32_t>(points.length()),
                                    points.asArrayPtr(), nullptr, -1);
    }
}

// Each stored segment goes out as its own two-point polyline, so the strokes stay separate pieces,
// also when an explode records them.
void drawFirstGradeStrokes(ZcGiWorldDraw* wd, const ZcArray<ZcGeLineSeg3d*>& strokes) {
    for (int i = 0; i < strokes.length(); ++i) {
        const ZcGePoint3d ends[2] = {strokes[i]->startPoint(), strokes[i]->endPoint()};
        wd->geometry().polyline(2, ends, nullptr, -1);
    }
}

// One shell of one face through every point in order.
void drawFirstGradeFace(ZcGiWorldDraw* wd, const ZcGePoint3dArray& points) {
    // Fewer than three points enclose no area, so nothing is sent.
    if (points.length() < 3) return;
    std::vector<std::int32_t> face;
    // The face list holds the vertex count first and then the vertex indices: four points give 4,
    // 0, 1, 2, 3, a list of five entries. That is why the list's own size, not the point count,
    // goes to the shell call.
    face.push_back(points.length());
    for (int i = 0; i < points.length(); ++i) face.push_back(i);
    wd->geometry().shell(static_cast<std::uint32_t>(points.length()), points.asArrayPtr(),
                         static_cast<std::uint32_t>(face.size()), face.data());
}

}  // namespace

// Draws what calculate() and filing left in the members and computes no grading itself. The
// footprint comes first, then the daylight lines and projection strokes, then the filled faces.
// Returning true tells the host that no separate drawing per viewport is needed.
bool TqDbGrade::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const int regen = wd->regenType();
    // A regeneration type outside this range draws nothing, yet still counts as handled.
    if (regen < kZcGiStandardDisplay || regen > kZcGiSaveWorldDrawForProxy) return true;
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    // Traits stay in force until they are set again, so each part has to set its own before its
    // first primitive goes out.
    auto useLinePart = [&](DisplayPart part) {
        traits.setTrueColor(partColor(part));
        traits.setLineType(partLinetype(part));
    };
    // The general properties are copied first because they would otherwise overwrite the part's
    // colour and linetype set on the next two lines. The footprint has no visibility test, in
    // keeping with the DWG record, which stores no visible flag for it.
    m_footprint.setPropertiesFrom(this);
    m_footprint.setColor(partColor(kPartFootprint));
    m_footprint.setLinetype(partLinetype(kPartFootprint));
    m_footprint.worldDraw(wd);
    if (partVisible(kPartCutDaylight)) {
        useLinePart(kPartCutDaylight);
        drawFirstGradeLines(wd, m_cutDaylights);
    }
    if (partVisible(kPartFillDaylight)) {
        useLinePart(kPartFillDaylight);
        drawFirstGradeLines(wd, m_fillDaylights);
    }
    if (partVisible(kPartCutProjection)) {
        useLinePart(kPartCutProjection);
        drawFirstGradeStrokes(wd, m_cutProjections);
    }
    if (partVisible(kPartFillProjection)) {
        useLinePart(kPartFillProjection);
        drawFirstGradeStrokes(wd, m_fillProjections);
    }
    // Surface parts are drawn with the CONTINUOUS linetype, looked up by name, instead of asking
    // partLinetype() as the line parts do.
    ZcDbObjectId continuous;
    tqdbGetLinetypeIdFromString(L"CONTINUOUS", continuous);
    auto useSurfacePart = [&](DisplayPart part) {
        traits.setTrueColor(partColor(part));
        traits.setLineType(continuous);
    };
    // An open footprint bounds no area, so its surface is drawn only when it is closed.
    if (partVisible(kPartFootprintSurface) && m_footprint.isClosed()) {
        useSurfacePart(kPartFootprintSurface);
        // The face is built from sample points along the footprint, not from its vertices alone,
        // so the outline follows whatever the sampling returns.
        ZcGePoint3dArray samples;
        m_footprint.getSamplePoints(samples);
        drawFirstGradeFace(wd, samples);
    }
    if (partVisible(kPartCutSurface)) {
        useSurfacePart(kPartCutSurface);
        for (int i = 0; i < m_cutPolygons.length(); ++i)
            drawFirstGradeFace(wd, m_cutPolygons[i]->fitPoints());
    }
    if (partVisible(kPartFillSurface)) {
        useSurfacePart(kPartFillSurface);
        for (int i = 0; i < m_fillPolygons.length(); ++i)
            drawFirstGradeFace(wd, m_fillPolygons[i]->fitPoints());
    }
    return true;
}

// Prints the grading to the command line after the base entity's own listing: general settings,
// footprint vertices, target regions, then slope tags. Positions kept as curve parameters are
// turned into stations before they are shown.
void TqDbGrade::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    zcutPrintf(L"        Имя: %s", m_name.GetString());
    zcutPrintf(L"\n   Описание: %s", m_description.GetString());
    const bool closed = m_footprint.isClosed();
    // One stored side gets two wordings: the left side reads as outward on a closed footprint and
    // as left on an open one, and the other side as inward or right.
    const bool left = m_gradeSide == TqDbGradeNew::kSideLeft;
    if (closed)
        zcutPrintf(left ? L"\nНаправление: Наружу" : L"\nНаправление: Внутрь");
    else
        zcutPrintf(left ? L"\nНаправление: Влево" : L"\nНаправление: Вправо");
    zcutPrintf(m_accuracyType == TqDbGradeNew::kAccuracyFixed ? L"\n   Точность: Фиксированная"
                                                              : L"\n   Точность: Автоматическая");
    zcutPrintf(L"\n  Шаг точек: По прямым - %s, по дугам - %s",
               tqutLinearToString(m_stepLine).GetString(),
               tqutLinearToString(m_stepArc).GetString());
    zcutPrintf(L"\n");
    zcutPrintf(closed ? L"\nПроектная бровка: Замкнута" : L"\nПроектная бровка: Разомкнута");
    const int n = static_cast<int>(m_footprint.numVerts());
    zcutPrintf(L"\n          Вершин: %d", n);
    zcutPrintf(L"\n      Координаты:");
    // A station is the distance along the footprint from its start to the given parameter.
    // Vertices, region limits and slope tags all pass through here, so they are listed in the same
    // measure.
    auto stationAt = [this](double param) {
        double dist = 0.0;
        m_footprint.getDistAtParam(param, dist);
        return dist;
    };
    // Footprint heights are kept relative to the base elevation, which is added for display: z 2.5
    // on a base of 100 prints as 102.5. In north-east mode y is printed first, as the northing,
    // and x second, as the easting.
    auto pointLine = [this](const ZcGePoint3d& p, double station) {
        const CString z = tqutElevationToString(p.z + m_baseElevation);
        const CString s = tqutLinearToString(station);
        if (m_coordType == TqDbGradeNew::kCoordNorthEast)
            zcutPrintf(L"\nС: %s, В: %s, Z: %s, Пикет: %s", tqutCoordinateToString(p.y).GetString(),
                       tqutCoordinateToString(p.x).GetString(), z.GetString(), s.GetString());
        else
            zcutPrintf(L"\nX: %s, Y: %s, Z: %s, Пикет: %s", tqutCoordinateToString(p.x).GetString(),
                       tqutCoordinateToString(p.y).GetString(), z.GetString(), s.GetString());
    };
    // The vertex index doubles as the curve parameter, since a polyline's parameter takes whole
    // values at its vertices.
    for (int i = 0; i < n; ++i) pointLine(m_footprint.positionAt(i), stationAt(i));
    // A closed footprint repeats its first vertex at the station of the end parameter, which shows
    // the full length. A square with sides of 10 lists 0, 10, 20 and 30, then the first point
    // again at 40. The count test keeps positionAt(0) off an empty footprint.
    if (closed && n > 0) {
        double end = 0.0;
        m_footprint.getEndParam(end);
        ZcGePoint3d last = m_footprint.positionAt(0);
        pointLine(last, stationAt(end));
    }
    zcutPrintf(L"\n");
    zcutPrintf(L"\nРегионов: %d", m_targetRegions.length());
    for (int i = 0; i < m_targetRegions.length(); ++i) {
        const TargetRegion& region = m_targetRegions[i];
        // Stays empty when the region's target is none of the three kinds below, and the region is
        // still listed.
        CString condition;
        // The surface name belongs to the whole grading, so every region that aims at a surface
        // shows the same one, whereas elevation and distance come from the region itself.
        if (region.gradeTarget == TqDbGradeNew::kTargetSurface)
            condition.Format(L"Поверхность <%s>", m_targetSurfaceName.GetString());
        else if (region.gradeTarget == TqDbGradeNew::kTargetElevation)
            condition.Format(region.elevationType == TqDbGradeNew::kElevationAbsolute
                                 ? L"Абсолютная отметка <%s>"
                                 : L"Относительная отметка <%s>",
                             tqutElevationToString(region.elevation).GetString());
        else if (region.gradeTarget == TqDbGradeNew::kTargetDistance)
            condition.Format(region.distanceType == TqDbGradeNew::kDistanceFill
                                 ? L"Насыпь на расстояние <%s>"
                                 : L"Выемка на расстояние <%s>",
                             tqutLinearToString(region.distance).GetString());
        zcutPrintf(L"\nРегион: %d, Начальный пикет: %s, Конечный пикет: %s, Условие: %s", i + 1,
                   tqutLinearToString(stationAt(region.startParam)).GetString(),
                   tqutLinearToString(stationAt(region.endParam)).GetString(),
                   condition.GetString());
    }
    zcutPrintf(L"\n");
    zcutPrintf(L"\nТочек изменения уклонов: %d", m_slopeTags.length());
    // Slope type and value are held once for the whole grading, so both texts are made before the
    // loop. Of a tag only x is used, as its parameter on the footprint.
    const CString cut = tqsfgrade::slopeText(m_cutSlopeType, m_cutSlopeValue);
    const CString fill = tqsfgrade::slopeText(m_fillSlopeType, m_fillSlopeValue);
    for (int i = 0; i < m_slopeTags.length(); ++i)
        zcutPrintf(L"\nТочка: %d, Пикет: %s, Уклон выемки: %s, Уклон насыпи: %s", i + 1,
                   tqutLinearToString(stationAt(m_slopeTags[i].x)).GetString(), cut.GetString(),
                   fill.GetString());
    zcutPrintf(L"\n");
}

// The grips are those of the footprint, handed on unchanged, so the indices that come back to
// subMoveGripPointsAt() fit the footprint without translation. With footprint grips switched off
// nothing is added.
Zcad::ErrorStatus TqDbGrade::subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                              ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    if (m_gripFootprint) m_footprint.getGripPoints(points, osnapModes, geomIds);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGrade::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                 const ZcGeVector3d& offset) {
    assertWriteEnabled();
    if (m_gripFootprint) m_footprint.moveGripPointsAt(indices, offset);
    // Runs after the footprint has moved, so that the results are worked out from its new shape.
    calculate();
    return Zcad::eOk;
}

// Explodes by drawing into a recorder and handing over the entities it collected. The pieces
// therefore match subWorldDraw(): a part that is switched off yields none.
Zcad::ErrorStatus TqDbGrade::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // Drawing changes the footprint's properties, so a temporary clone is drawn and this const
    // object stays untouched. If no clone can be made, nothing is recorded and the result is still
    // eOk.
    std::unique_ptr<TqDbGrade> copy(TqDbGrade::cast(clone()));
    if (copy) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}
