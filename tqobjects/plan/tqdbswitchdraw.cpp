// The railway switch's conventional sign.
#include <cmath>

#include "tqobjects/tqdbswitch.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ed/zeducs.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// A zero vector comes back as it is, so a missing arm or two cancelling directions give a zero
// offset instead of a failed normalisation.
ZcGeVector3d switchUnit(const ZcGeVector3d& v) {
    return v.isZeroLength() ? v : v.normal();
}

void switchLine(ZcGiWorldDraw* wd, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    const ZcGePoint3d points[2] = {a, b};
    wd->geometry().polyline(2, points);
}

// The perpendicular of the arm turned to the side where it makes at most
// 90 degrees with the reference, at the length.
ZcGeVector3d switchOffsetPerpendicular(const ZcGeVector3d& arm, const ZcGeVector3d& reference,
                                       double length) {
    // (-y, x) is the arm turned a quarter turn to the left. For arm (1, 0) and reference (0, -1)
    // it is (0, 1), the dot product is -1, and the result flips to (0, -1).
    ZcGeVector3d p(-arm.y, arm.x, 0.0);
    p = switchUnit(p);
    if (p.dotProduct(reference) < 0) p = -p;
    return p * length;
}

// The rotation of a text along the direction, turned so that it reads from
// left to right.
double switchReadableAngle(double a) {
    // Only directions pointing left are turned by half a turn: 135 degrees becomes 315, 225
    // becomes 45 and 270 becomes 90. Other angles come back unchanged.
    if (a >= 0 && a <= M_PI / 2) return a;
    if (a > M_PI / 2 && a < M_PI) return a + M_PI;
    if (a >= M_PI && a <= 3 * M_PI / 2) return a - M_PI;
    return a;
}

}  // namespace

bool TqDbSwitch::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    // The scale belongs to the working database's drawing settings; without a database or
    // settings, sizes are used unscaled.
    TqObSettingsDrawing* settings = working ? tqobSettingsDrawing(working) : nullptr;
    const double s = settings ? settings->outputScale() : 1.0;
    const ZcGePoint3d& P = m_position;
    auto arm3 = [this](int i) { return ZcGeVector3d(m_arms[i].x, m_arms[i].y, 0.0); };
    const ZcGeVector3d a = arm3(A), b = arm3(B), c = arm3(C), d = arm3(D);
    // A zero arm D marks a three-arm switch, and the steps below choose their geometry by this
    // flag.
    const bool hasD = d.length() > 0;
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    ZcGiWorldGeometry& g = wd->geometry();

    // 1-2. Track axes.
    traits.setTrueColor(color());
    // Arm A is stored pointing towards the centre, so its far end is P - a, while the other arms
    // end at P plus their vector. Every step below depends on this sign.
    switchLine(wd, P, P - a);
    switchLine(wd, P, P + b);
    switchLine(wd, P, P + c);
    if (hasD) switchLine(wd, P, P + d);

    // 3. Offset lines of four-arm switches.
    if (m_offsetLines && m_offsetDistance > 0 && hasD) {
        const double od = m_offsetDistance;
        // Since A's end lies at -a, b - a is the sum of the two outward directions and points
        // between them. With ends at (-4, 3) and (4, 3) around P = (0, 0) and a distance of 1, u1
        // is (0, 1) and the line runs through (-3.4, 3.8), (0, 1) and (3.4, 3.8).
        const ZcGeVector3d u1 = switchUnit(b - a);
        const ZcGePoint3d first[3] = {P - a + switchOffsetPerpendicular(-a, u1, od), P + u1 * od,
                                      P + b + switchOffsetPerpendicular(b, u1, od)};
        g.polyline(3, first);
        const ZcGeVector3d u2 = switchUnit(c + d);
        const ZcGePoint3d second[3] = {P + d + switchOffsetPerpendicular(d, u2, od), P + u2 * od,
                                       P + c + switchOffsetPerpendicular(c, u2, od)};
        g.polyline(3, second);
    }

    // 4. Hatch between the diverging tracks.
    if (m_showHatch) {
        ZcGePoint2dArray loop;
        auto add = [&loop](const ZcGePoint3d& p) { loop.append(ZcGePoint2d(p.x, p.y)); };
        // With arm D, both branches outline two triangles that touch at P: one between B and C,
        // the other between D and the end of A. They differ only in starting point and direction.
        if (m_offsetLines && hasD) {
            for (const ZcGePoint3d& p : {P - a, P, P + b, P + c, P, P + d, P - a}) add(p);
        } else {
            for (const ZcGePoint3d& p : {P, P + b, P + c, P}) add(p);
            if (hasD)
                for (const ZcGePoint3d& p : {P - a, P + d, P}) add(p);
        }
        ZcGeDoubleArray bulges;
        // One zero bulge per vertex keeps each edge of the loop straight.
        for (int i = 0; i < loop.length(); ++i) bulges.append(0.0);
        ZcDbHatch hatch;
        hatch.setElevation(P.z);
        hatch.appendLoop(2, loop, bulges);
        hatch.setPattern(ZcDbHatch::kPreDefined, m_hatchPattern);
        // The pattern lines are worked out from the loop and pattern, so both have to be set
        // before this call.
        hatch.evaluateHatch();
        hatch.setColor(color());
        g.draw(&hatch);
    }

    // 5. The marker on its pole beyond the end of arm A.
    if (m_showMarker) {
        traits.setFillType(kZcGiFillAlways);
        const ZcGeVector3d ua = switchUnit(a);
        ZcGePoint3d foot = P - a;
        if (m_markerDistance != 0) {
            foot = P - a - ua * (m_markerDistance * s);
            switchLine(wd, foot, P - a);
        }
        // The pole stands square to arm A in the switch's plane and is flipped when it leans more
        // than 90 degrees from the current UCS Y axis, so the marker points up for the user.
        ZcGeVector3d pole = switchUnit(m_normal.crossProduct(a));
        ZcGeVector3d ucsY = ZcGeVector3d::kYAxis;
        ZcGeMatrix3d ucs;
        if (zcedGetCurrentUCS(ucs) == Zcad::eOk)
            ucsY = ZcGeVector3d(ucs(0, 1), ucs(1, 1), ucs(2, 1));
        if (!pole.isZeroLength() && pole.angleTo(ucsY) > M_PI / 2) pole = -pole;
        const ZcGePoint3d top = foot + pole * (m_markerHeight * s);
        switchLine(wd, foot, top);
        // The two half circles start at opposite ends of the pole's line and together close the
        // circle. Only the first is filled, so the fill is switched off before the second and
        // stays off for later steps.
        g.circularArc(top, m_markerRadius * s, m_normal, pole, M_PI, kZcGiArcSector);
        traits.setFillType(kZcGiFillNever);
        g.circularArc(top, m_markerRadius * s, m_normal, -pole, M_PI, kZcGiArcSimple);
        switchLine(wd, P - a * s, P);
    }

    // 6. Centre line.
    if (m_showCenterLine) {
        ZcGeVector3d cl;
        if (!hasD) {
            // Three arms put the line square to arm A; four arms put it between the ends of A and
            // B. It runs both ways from P, so it is twice the set length.
            cl = switchUnit(a);
            cl.rotateBy(M_PI / 2, ZcGeVector3d::kZAxis);
        } else {
            cl = switchUnit(b - a);
        }
        cl = cl * (m_centerLineLength * s);
        switchLine(wd, P + cl, P - cl);
    }

    // 7. The tick at the start of the switch points.
    if (m_showOstrjakLine && a.length() != 0) {
        // The distance back along arm A is in drawing units, while the tick's length follows the
        // output scale.
        const ZcGePoint3d O = P - switchUnit(a) * m_ostrjakDistance;
        ZcGeVector3d q(-a.y, a.x, 0.0);
        if (m_sideOstrjakLine) q = -q;
        q = switchUnit(q) * (m_centerLineLength * s);
        switchLine(wd, O, O + q);
    }

    // 8. The switch number; without its text style the sign ends here.
    if (m_showNumberText) {
        ZcDbObjectId style;
        if (tqdbGetTextStyleIdFromString(m_numberTextStyle, style) != Zcad::eOk) return true;
        const ZcGeVector3d r = switchUnit(ZcGeVector3d(-a.y, a.x, 0.0));
        ZcDbText text;
        text.setTextString(m_number);
        text.setTextStyle(style);
        text.setHeight(m_numberTextHeight * s);
        text.setRotation(switchReadableAngle(m_arms[A].angle()));
        text.setHorizontalMode(ZcDb::kTextCenter);
        // The number sits at the middle of arm A, on the same side as the tick. The offset is not
        // scaled, though the text height is.
        if (m_sideOstrjakLine) {
            text.setVerticalMode(ZcDb::kTextTop);
            text.setAlignmentPoint(P - a / 2 - r * m_numberTextOffset);
        } else {
            text.setVerticalMode(ZcDb::kTextBase);
            text.setAlignmentPoint(P - a / 2 + r * m_numberTextOffset);
        }
        text.setColor(color());
        g.draw(&text);
    }

    // 9. Joined ends.
    if (m_joinEnds && hasD) {
        switchLine(wd, P - a, P + b);
        switchLine(wd, P + c, P + d);
    }

    // 10. The insulated rail joint: a bar across the track with caps.
    if (m_showIzostyk) {
        traits.setTrueColor(m_izostykColor);
        const ZcGeVector3d ua = switchUnit(a);
        const ZcGePoint3d J = P - ua * m_izostykDistance;
        // The joint has a fixed size whatever the output scale. For an arm along X, P at the
        // origin and a distance of 5, the bar runs from (-5, -0.8) to (-5, 0.8) and each cap from
        // x = -5.5 to -4.5.
        ZcGeVector3d t = ua * 0.8;
        t.rotateBy(M_PI / 2, m_normal);
        const ZcGeVector3d h = ua * 0.5;
        switchLine(wd, J, J + t);
        switchLine(wd, J, J - t);
        switchLine(wd, J + t + h, J + t - h);
        switchLine(wd, J - t + h, J - t - h);
    }
    return true;
}
