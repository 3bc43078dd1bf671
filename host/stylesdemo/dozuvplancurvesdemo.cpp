/*
 * Runs three geometry demonstrations that put their measured values into the run's report. The
 * first builds an alignment in which the spirals, the curve and the last tangent start from the
 * end point and direction of the element before, so the order of construction matters. The second
 * measures a polyline by station and offset and fills its area with a hatch. Both record lines and
 * circles in a TqGiWorldDraw, hand it to dozuvAddCaptured() and append their other entities
 * themselves. The third only calculates crossings and adds nothing.
 */
#include "dozuvstylesdemo.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "dozuvdemomodelspace.h"
#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbswitch.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqgeintersection.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentityswitch.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstcurvestations.h"
#include "zrx/db.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/gi/zgiworldgeometry.h"

DOZUV_DEMO_ENTRY(dozuvAlignmentPlanDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    // A right-hand curve of radius 100 turning 0.5 rad between two 50 m
    // clothoids, each element starting where the one before it ends.
    TqRsAlignmentPlan plan;
    // The pointer is still used after the append: the break below reads its start point and
    // direction.
    auto* first = new TqRsPlanEntityTangent(ZcGePoint2d(-100, 0), ZcGePoint2d(0, 0));
    plan.append(first);
    // A radius of 1e20 is straight in effect, so the curvature grows from nearly 0 to 1/100 over
    // 50 m. A clothoid turns by length / (2 * radius), here 50 / 200 = 0.25 rad.
    auto* in = new TqRsPlanEntitySpiral(ZcGePoint2d(0, 0), 1e20, 0, 100, 50, 0);
    plan.append(in);
    const ZcGePoint2d inEnd = in->endPoint();
    const double inDirection = in->endDirection();
    // (sin, -cos) of a direction points to its right: direction 0 gives (0, -1). The centre lies
    // one radius that way from the spiral's end, which makes the arc start tangent to the spiral.
    const ZcGePoint2d centre =
        inEnd + 100 * ZcGeVector2d(std::sin(inDirection), -std::cos(inDirection));
    // A right turn runs clockwise round the centre, hence the negative angle. 0.5 rad at radius
    // 100 makes the arc 50 long.
    const ZcGeVector2d radial = (inEnd - centre).rotateBy(-0.5);
    auto* curve = new TqRsPlanEntityCurve(inEnd, centre, centre + radial, 1);
    plan.append(curve);
    const double curveDirection = curve->endDirection();
    // The entry spiral's radii in reverse, so the curvature falls back to nearly 0 at the last
    // tangent. Spirals and arc together turn 0.25 + 0.5 + 0.25 = 1 rad.
    auto* out = new TqRsPlanEntitySpiral(TqGeSpiral(
        curve->endPoint(), ZcGeVector2d(std::cos(curveDirection), std::sin(curveDirection)), 100,
        1e20, 50, 0));
    plan.append(out);
    const double outDirection = out->endDirection();
    plan.append(new TqRsPlanEntityTangent(
        out->endPoint(),
        out->endPoint() + 100 * ZcGeVector2d(std::cos(outDirection), std::sin(outDirection))));

    TqGiWorldDraw draw;
    // Both arrays are indexed by the element's type(), so their order has to follow its values.
    static const wchar_t* const kKinds[] = {L"tangent", L"curve", L"spiral"};
    static const int kColours[] = {7, 1, 3};
    double station = 0;
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* element = plan.at(i);
        const int kind = element->type();
        draw.subEntityTraits().setColor(static_cast<std::uint16_t>(kColours[kind]));
        element->draw(&draw);
        // A tick across the alignment at every 50 m of plan station.
        const double length = element->length();
        draw.subEntityTraits().setColor(2);
        // Begins at the first multiple of 50 at or after the element's start: a start of 100 gives
        // 100, one of 120 would give 150. Both limits are included, so a multiple on a joint can
        // be ticked from both elements.
        for (double s = std::ceil(station / 50) * 50; s <= station + length; s += 50) {
            // The element counts from its own start, so plan station 200 in an element starting at
            // 150 is asked for as 50.
            const ZcGePoint2d left = element->pointLocation(s - station, -4);
            const ZcGePoint2d right = element->pointLocation(s - station, 4);
            if (TqRsPlanEntity::isUnset(left) || TqRsPlanEntity::isUnset(right)) continue;
            const ZcGePoint3d tick[2] = {ZcGePoint3d(left.x, left.y, 0),
                                         ZcGePoint3d(right.x, right.y, 0)};
            draw.geometry().polyline(2, tick);
        }
        wchar_t line[160];
        std::swprintf(line, 160, L"  %d %ls: stations %.3f to %.3f, length %.3f", element->number(),
                      kKinds[kind], element->startStation(), element->endStation(), length);
        run.report.push_back(line);
        station += length;
    }
    // The point of intersection of the curve's tangents and the lines to it.
    const ZcGePoint2d pi = curve->intersection();
    draw.subEntityTraits().setColor(4);
    const ZcGePoint3d legs[3] = {ZcGePoint3d(curve->startEasting(), curve->startNorthing(), 0),
                                 ZcGePoint3d(pi.x, pi.y, 0),
                                 ZcGePoint3d(curve->endEasting(), curve->endNorthing(), 0)};
    draw.geometry().polyline(3, legs);
    draw.geometry().circle(ZcGePoint3d(pi.x, pi.y, 0), 2, ZcGeVector3d::kZAxis);
    wchar_t measures[200];
    // Radius 100 and angle 0.5 fix the other measures: the tangent is 100 * tan(0.25) = 25.534 and
    // the chord 200 * sin(0.25) = 49.481.
    std::swprintf(measures, 200,
                  L"  curve: radius %.3f, angle %.4f, tangent %.3f, chord %.3f, bisectrix %.3f",
                  curve->radius(), curve->angle(), curve->tangent(), curve->chord(),
                  curve->bisectrix());
    run.report.push_back(measures);
    wchar_t total[80];
    std::swprintf(total, 80, L"  plan length %.3f", plan.endStation());
    run.report.push_back(total);

    // An approach straight meets the first tangent at a break, and a switch
    // stands where the plan ends: branch B runs straight on, C diverges to
    // the right at 1/9. Both go into the drawing as their host entities.
    const ZcGePoint2d approach(-150, -25);
    const ZcGePoint2d planStart = first->startPoint();
    draw.subEntityTraits().setColor(7);
    const ZcGePoint3d approachLine[2] = {ZcGePoint3d(approach.x, approach.y, 0),
                                         ZcGePoint3d(planStart.x, planStart.y, 0)};
    draw.geometry().polyline(2, approachLine);
    // The approach runs at atan(25 / 50) = 0.4636 rad and the first tangent at 0, so the line
    // turns right by 0.4636 here.
    TqRsPlanEntityBreak angle(planStart, (planStart - approach).angle(), first->startDirection());
    const TqRsPlanEntity* last = plan.at(plan.count() - 1);
    TqRsPlanEntitySwitch turnout(last->endPoint(), 0);
    // The two enums are separate types, so the cast relies on their values agreeing.
    turnout.setSwitchType(static_cast<TqSt::SwitchType>(TqDbSwitch::kSwitchSimple));
    turnout.setSwitchNumber(L"1");
    turnout.setSwitchName(L"Стрелка 1");
    turnout.setBaseAngle(last->endDirection());
    turnout.setLengthA(15);
    turnout.setLengthB(30);
    turnout.setAngleC(std::atan(1.0 / 9));
    turnout.setLengthC(30);
    std::swprintf(measures, 200, L"  break at (%.3f, %.3f): turn %.4f, %ls", angle.startEasting(),
                  angle.startNorthing(), angle.angle(),
                  angle.isClockWise() ? L"clockwise" : L"counter-clockwise");
    run.report.push_back(measures);
    std::swprintf(measures, 200,
                  L"  switch %ls \"%ls\" at (%.3f, %.3f): branch C direction %.4f, azimuth %.4f",
                  turnout.switchNumber().GetString(), turnout.switchName().GetString(),
                  turnout.startEasting(), turnout.startNorthing(), turnout.directionC(),
                  turnout.azimuthC());
    run.report.push_back(measures);
    int added = dozuvAddCaptured(db, draw);
    if (added < 0) return -1;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    // The captured graphics are already in the drawing, so their count is returned and not -1. The
    // host entities are made only after this check, which leaves nothing to delete.
    if (ms.openStatus() != Zcad::eOk) return added;
    for (ZcDbEntity* host : {angle.acadEntity(), turnout.acadEntity()}) {
        // Until the append succeeds the host belongs to this loop; a refused one is deleted and
        // the other is still tried.
        if (ms->appendZcDbEntity(host) != Zcad::eOk) {
            delete host;
            continue;
        }
        if (const TqDbSwitch* sign = TqDbSwitch::cast(host)) {
            std::swprintf(measures, 200, L"  host switch: mark %ls, %d arms",
                          sign->markString().GetString(), sign->armCount());
            run.report.push_back(measures);
        } else if (const TqDbBreak* dot = TqDbBreak::cast(host)) {
            std::swprintf(measures, 200, L"  host break: turn %.4f", dot->turnAngle());
            run.report.push_back(measures);
        }
        host->close();
        ++added;
    }
    return added;
}

DOZUV_DEMO_ENTRY(dozuvCurveStationsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    // Two straights, a half circle turning left and a last straight.
    auto* polyline = new ZcDbPolyline;
    polyline->addVertexAt(0, ZcGePoint2d(0, 0));
    // Bulge 1 is the tangent of 180 / 4 degrees, a half circle: from (60, 0) to (60, 40) its
    // radius is 20 and its centre (60, 20). The plan length is 60 + 62.832 + 60 = 182.832.
    polyline->addVertexAt(1, ZcGePoint2d(60, 0), 1.0);
    polyline->addVertexAt(2, ZcGePoint2d(60, 40));
    polyline->addVertexAt(3, ZcGePoint2d(0, 40));
    TqDbEntityDecorator entity(polyline);
    TqDbCurveDecorator curve(polyline);
    int lines = 0, arcs = 0;
    const int segments = tqgeGetCurveSegCount(polyline, &lines, &arcs);
    wchar_t line[200];
    std::swprintf(line, 200, L"  %ls (%ls, %ls): %d segments (%d straight, %d arc), %d vertices",
                  entity.entityTypeString().GetString(),
                  entity.entityLocalizationTypeString().GetString(),
                  entity.entityTypeDxfName(entity.entityType()).GetString(), segments, lines, arcs,
                  entity.vertexCount());
    run.report.push_back(line);
    std::swprintf(line, 200, L"  closed: %ls, plan length %.3f",
                  entity.isClosedString().GetString(), curve.length2d());
    run.report.push_back(line);
    ZcGePoint2d beside(75, 20);
    double station = 0, offset = 0;
    // The last argument picks the direction: false fills station and offset from the point, true
    // fills the point from them. The curve point nearest to (75, 20) is (80, 20), 60 + 10 * pi =
    // 91.416 along and 5 away.
    const bool found = tqgeConvertCurveStationOffset(polyline, station, offset, beside, false);
    ZcGePoint2d back;
    tqgeConvertCurveStationOffset(polyline, station, offset, back, true);
    std::swprintf(line, 200, L"  point (75, 20): station %.3f, offset %.3f%ls; back (%.3f, %.3f)",
                  station, offset, found ? L"" : L" (none)", back.x, back.y);
    run.report.push_back(line);

    TqGiWorldDraw draw;
    draw.subEntityTraits().setColor(2);
    ZcArray<double> ticks;
    curve.getPointDistArray(20, ticks);
    for (int i = 0; i < ticks.length(); ++i) {
        ZcGePoint2d left, right;
        // Fresh copies, because the function takes station and offset by reference and can write
        // them.
        double s = ticks[i], o = -3;
        tqgeConvertCurveStationOffset(polyline, s, o, left, true);
        o = 3;
        tqgeConvertCurveStationOffset(polyline, s, o, right, true);
        const ZcGePoint3d tick[2] = {ZcGePoint3d(left.x, left.y, 0),
                                     ZcGePoint3d(right.x, right.y, 0)};
        draw.geometry().polyline(2, tick);
    }
    draw.subEntityTraits().setColor(1);
    // Offset 0 gives the point on the curve itself, from which the line to the measured point is
    // drawn.
    double footStation = station, zero = 0;
    ZcGePoint2d foot;
    tqgeConvertCurveStationOffset(polyline, footStation, zero, foot, true);
    const ZcGePoint3d normal[2] = {ZcGePoint3d(foot.x, foot.y, 0),
                                   ZcGePoint3d(beside.x, beside.y, 0)};
    draw.geometry().polyline(2, normal);
    draw.geometry().circle(ZcGePoint3d(beside.x, beside.y, 0), 1.5, ZcGeVector3d::kZAxis);
    std::swprintf(line, 200, L"  %d station ticks every 20 m", ticks.length());
    run.report.push_back(line);
    // The area the polyline closes, filled and measured as area statements
    // measure a hatch; the fill goes in first so the ticks show over it.
    auto* hatch = new ZcDbHatch;
    ZcGePoint2dArray corners;
    ZcGeDoubleArray bulges;
    // Corner i and bulge i describe the side from vertex i to the next, so both arrays must stay
    // the same length. The last bulge is 0, which makes the closing side from (0, 40) to (0, 0)
    // straight.
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        ZcGePoint2d corner;
        double bulge = 0;
        polyline->getPointAt(i, corner);
        polyline->getBulgeAt(i, bulge);
        corners.append(corner);
        bulges.append(bulge);
    }
    hatch->setColorIndex(254);
    hatch->appendLoop(ZcDbHatch::kExternal, corners, bulges);
    hatch->evaluateHatch();
    // By geometry the figure is a 60 by 40 rectangle and a half circle of radius 20: area 2400 +
    // 628.319 = 3028.319, boundary 60 + 62.832 + 60 + 40 = 222.832.
    TqDbEntityDecorator hatched(hatch);
    std::swprintf(line, 200, L"  %ls (%ls): area %.3f, perimeter %.3f",
                  hatched.entityTypeString().GetString(),
                  hatched.entityLocalizationTypeString().GetString(), hatched.area(),
                  hatched.perimeter());
    run.report.push_back(line);
    int added = 0;
    {
        // The block closes model space again before dozuvAddCaptured() works on the same database.
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(hatch) == Zcad::eOk) {
            hatch->close();
            ++added;
        } else {
            delete hatch;
        }
    }
    const int drawn = dozuvAddCaptured(db, draw);
    if (drawn < 0) {
        // The polyline is not in the drawing yet, so it still belongs to this function.
        delete polyline;
        return -1;
    }
    added += drawn;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    // Appended last because the measurements and ticks above read it through this pointer, which
    // is given up on closing.
    if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(polyline) == Zcad::eOk) {
        polyline->close();
        ++added;
    } else {
        delete polyline;
    }
    return added;
}

DOZUV_DEMO_ENTRY(dozuvSplineCrossingsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ZcGePoint3dArray quad, cubic, across;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 10, 0), ZcGePoint3d(10, 0, 0)})
        quad.append(p);
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 10, 3),
                                 ZcGePoint3d(10, 10, 3), ZcGePoint3d(10, 0, 6)})
        cubic.append(p);
    across.append(ZcGePoint3d(-5, 2, 0));
    across.append(ZcGePoint3d(5, 2, 0));
    across.append(ZcGePoint3d(5, 12, 0));
    // The exact parabola with these control points is x = 10t, y = 20t(1 - t). It meets the path
    // at about (1.127, 2) and at (5, 5); its other point at y = 2, x = 8.873, lies past the corner
    // at x = 5.
    ZcDb2dPolyline quadratic(ZcDb::k2dQuadSplinePoly, quad);
    ZcDb3dPolyline raised(ZcDb::k3dCubicSplinePoly, cubic);
    // The raised curve has z = 0 only at its start, off the path, so in space the two do not
    // touch. Projected onto this plane they can cross.
    const ZcGePlane ground(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis);
    // found is taken by reference on purpose: the calls below fill it while the arguments are
    // evaluated, in no fixed order, and a copy could be made too early.
    auto show = [&run](const wchar_t* what, Zcad::ErrorStatus es, const ZcGePoint3dArray& found) {
        std::wstring line = std::wstring(L"  ") + what + L": status " +
                            std::to_wstring(static_cast<int>(es)) + L",";
        wchar_t text[96];
        for (const ZcGePoint3d& p : found) {
            std::swprintf(text, 96, L" (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
            line += text;
        }
        run.report.push_back(line);
    };
    ZcGePoint3dArray found;
    show(L"quadratic 2D spline polyline",
         TqGeIntersection::intPline(across, &quadratic, ZcDb::kOnBothOperands, nullptr, found),
         found);
    // Emptied so that the second report line cannot list crossings of the first curve.
    found.setLogicalLength(0);
    show(L"cubic 3D spline polyline from above",
         TqGeIntersection::intPline(across, &raised, ZcDb::kOnBothOperands, &ground, found), found);
    return 0;
}
