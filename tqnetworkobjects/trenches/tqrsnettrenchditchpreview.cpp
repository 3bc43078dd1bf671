// The pit's preview sketch: a dimensioned wire sketch of the well and the
// excavation around it, drawn in the pit's own frame (origin at the centre
// of the well's base, X along side A, Y along side B, Z up) for the editor
// of the pit's parameters to show.
#include <cmath>
#include <memory>

#include "../internal/tqnttrenchsketch.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbcurve.h"

namespace {

// Below this a size counts as absent.
constexpr double kSketchTolerance = 1e-10;
// The wire lines of the well stand this far apart in curve parameter.
constexpr double kWellLineStep = 0.2;

// Builds an axis-aligned rectangle centred on the Z axis as a new closed polyline that belongs to
// the caller. The vertices start at the (-X, -Y) corner and run through (-X, +Y). Because each
// call uses this same order, equal curve parameters on two such rectangles name corresponding
// points, which appendWellLines relies on.
ZcDbPolyline* rectangleAt(double halfX, double halfY, double elevation) {
    auto* p = new ZcDbPolyline();
    const ZcGePoint2d corners[4] = {
        {-halfX, -halfY}, {-halfX, halfY}, {halfX, halfY}, {halfX, -halfY}};
    for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, corners[i]);
    p->setClosed(true);
    p->setElevation(elevation);
    return p;
}

// Lines between the same parameters of the two outlines of the well, the
// parameter stepping by repeated addition as the host's own sketches do.
void appendWellLines(ZcArray<void*>& entities, const ZcDbCurve& lower, const ZcDbCurve& upper) {
    // The range takes its start from the upper outline and its end from the lower one, so both
    // must be the same kind of curve with the same parametrisation. A circle runs from 0 to 2π and
    // gets 32 lines, the last near 6.2. A rectangle runs from 0 to 4, one unit per side, so lines
    // fall five steps to a side and about every fifth one is a corner edge.
    double start = 0, end = 0;
    if (upper.getStartParam(start) != Zcad::eOk || lower.getEndParam(end) != Zcad::eOk) return;
    // Repeated addition rounds, so on a rectangle the step at parameter 4 may or may not be
    // reached. The drawing looks the same either way, since that point is the starting corner
    // again.
    for (double p = start; p <= end; p += kWellLineStep) {
        ZcGePoint3d a, b;
        // A parameter that either curve cannot evaluate costs only its own line; the loop goes on
        // with the next.
        if (lower.getPointAtParam(p, a) != Zcad::eOk || upper.getPointAtParam(p, b) != Zcad::eOk)
            continue;
        tqnt::appendSketchLine(entities, a, b);
    }
}

}  // namespace

// Only appends, so whatever the array already holds stays in place. The position and direction of
// the pit are not applied, and the stored output quantities are not read here: the outlines come
// from the input sizes.
void TqRsNetTrenchDitch::getPreviewEntities(ZcArray<void*>& entities) const {
    assertReadEnabled();
    const double D = m_shaftDiameter, A = m_shaftA, B = m_shaftB, H = m_shaftHeight;
    const double S = m_sandBaseHeight, W = m_workZone;
    const bool round = isRoundShaft();
    // Half the well's extent along X, whichever shape it has. The dimensions on the right start
    // their extension lines from this wall of the well.
    const double r = D > kSketchTolerance ? D / 2 : A / 2;
    const double bx = bottomSizeA(), by = bottomSizeB();
    // The slope rises from the underside of the bedding at -S to the well's top at H, so the depth
    // is H + S. The result covers both sides together: with grade 2, H = 1.8 and S = 0.2, each
    // side gains 1, g is 2, and a bottom of 3 gives a top of 5.
    const double g = widening(H + S);
    const double tx = bx + g, ty = by + g;
    using P = ZcGePoint3d;
    const ZcGeVector3d X = ZcGeVector3d::kXAxis, Y = ZcGeVector3d::kYAxis, Z = ZcGeVector3d::kZAxis;

    // The well.
    if (round) {
        auto* bottom = new ZcDbCircle(P(0, 0, 0), Z, D / 2);
        auto* top = new ZcDbCircle(P(0, 0, H), Z, D / 2);
        // The array stores untyped pointers, so each entity is converted to ZcDbEntity* first. A
        // reader has to cast back to that same type, not to the concrete class.
        entities.append(static_cast<ZcDbEntity*>(bottom));
        entities.append(static_cast<ZcDbEntity*>(top));
        appendWellLines(entities, *bottom, *top);
    } else {
        // Both rectangles differ only in elevation, which makes the wire lines between them
        // vertical.
        ZcDbPolyline* bottom = rectangleAt(A / 2, B / 2, 0);
        ZcDbPolyline* top = rectangleAt(A / 2, B / 2, H);
        entities.append(static_cast<ZcDbEntity*>(bottom));
        entities.append(static_cast<ZcDbEntity*>(top));
        appendWellLines(entities, *bottom, *top);
    }

    // The pit's outlines and the slope edges between their corners.
    entities.append(static_cast<ZcDbEntity*>(rectangleAt(bx / 2, by / 2, -S)));
    entities.append(static_cast<ZcDbEntity*>(rectangleAt(tx / 2, ty / 2, H)));
    // The signs pair each bottom corner with the top corner in the same quadrant, so the four
    // edges follow the slopes without crossing.
    const double corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& c : corners)
        tqnt::appendSketchLine(entities, P(c[0] * bx / 2, c[1] * by / 2, -S),
                               P(c[0] * tx / 2, c[1] * ty / 2, H));

    // The dimensions.
    const double e = tqnt::kSketchExtensionReach, o = tqnt::kSketchDimensionOffset;
    // Both are measured from the top outline, so the vertical dimensions stand outside the widened
    // pit.
    const double left = -tx / 2 - o, right = tx / 2 + o;
    // Full depth of the excavation, on the left. Its label sits halfway between -S and H: for H =
    // 2 and S = 0.2 that is 0.9.
    tqnt::appendSketchDimension(entities, {{{P(-bx / 2, 0, -S), P(-tx / 2 - e, 0, -S)},
                                            {P(-tx / 2, 0, H), P(-tx / 2 - e, 0, H)}},
                                           {P(left, 0, -S), P(left, 0, H)},
                                           {P(left, 0, -S), P(left, 0, H)},
                                           Y,
                                           S + H,
                                           P(left, 0, (H - S) / 2),
                                           -Y,
                                           Z,
                                           ZcDbMText::kBottomCenter});
    // Height of the well alone, on the right, from its base at 0 to its top.
    tqnt::appendSketchDimension(
        entities, {{{P(r, 0, 0), P(tx / 2 + e, 0, 0)}, {P(r, 0, H), P(tx / 2 + e, 0, H)}},
                   {P(right, 0, 0), P(right, 0, H)},
                   {P(right, 0, 0), P(right, 0, H)},
                   Y,
                   H,
                   P(right, 0, H / 2),
                   -Y,
                   Z,
                   ZcDbMText::kTopCenter});
    // Without bedding this dimension would have zero length, so it is left out. It shares its line
    // with the well height above it. The first pair of points runs on below the bedding by the
    // offset, while the second pair spans exactly S; the label goes just under the bedding.
    if (S > kSketchTolerance)
        tqnt::appendSketchDimension(entities, {{{P(bx / 2, 0, -S), P(tx / 2 + e, 0, -S)},
                                                {P(r, 0, 0), P(tx / 2 + e, 0, 0)}},
                                               {P(right, 0, -S - o), P(right, 0, 0)},
                                               {P(right, 0, -S), P(right, 0, 0)},
                                               Y,
                                               S,
                                               P(right, 0, -S - 0.1),
                                               -Y,
                                               Z,
                                               ZcDbMText::kTopRight});
    // Bottom side along Y, drawn at the bedding's underside. The offset counts from the bottom
    // outline, not the top one, so in plan it can lie within the top outline.
    tqnt::appendSketchDimension(entities,
                                {{{P(-bx / 2, by / 2, -S), P(-bx / 2 - e, by / 2, -S)},
                                  {P(-bx / 2, -by / 2, -S), P(-bx / 2 - e, -by / 2, -S)}},
                                 {P(-bx / 2 - o, by / 2, -S), P(-bx / 2 - o, -by / 2, -S)},
                                 {P(-bx / 2 - o, by / 2, -S), P(-bx / 2 - o, -by / 2, -S)},
                                 Z,
                                 by,
                                 P(-bx / 2 - o, 0, -S),
                                 Z,
                                 Y,
                                 ZcDbMText::kBottomRight});
    // Bottom side along X, placed on the -Y side.
    tqnt::appendSketchDimension(entities,
                                {{{P(-bx / 2, -by / 2, -S), P(-bx / 2, -by / 2 - e, -S)},
                                  {P(bx / 2, -by / 2, -S), P(bx / 2, -by / 2 - e, -S)}},
                                 {P(-bx / 2, -by / 2 - o, -S), P(bx / 2, -by / 2 - o, -S)},
                                 {P(-bx / 2, -by / 2 - o, -S), P(bx / 2, -by / 2 - o, -S)},
                                 Z,
                                 bx,
                                 P(0, -by / 2 - o, -S),
                                 Z,
                                 X,
                                 ZcDbMText::kBottomCenter});
    // Top side along Y, drawn at the level of the well's top.
    tqnt::appendSketchDimension(entities, {{{P(-tx / 2, ty / 2, H), P(tx / 2 + e, ty / 2, H)},
                                            {P(tx / 2, -ty / 2, H), P(tx / 2 + e, -ty / 2, H)}},
                                           {P(right, ty / 2, H), P(right, -ty / 2, H)},
                                           {P(right, ty / 2, H), P(right, -ty / 2, H)},
                                           Z,
                                           ty,
                                           P(right, 0, H),
                                           Z,
                                           Y,
                                           ZcDbMText::kBottomRight});
    // Top side along X, placed on the +Y side, opposite the matching bottom dimension, so the two
    // do not overlap in plan.
    tqnt::appendSketchDimension(entities, {{{P(-tx / 2, ty / 2, H), P(-tx / 2, ty / 2 + e, H)},
                                            {P(tx / 2, ty / 2, H), P(tx / 2, ty / 2 + e, H)}},
                                           {P(-tx / 2, ty / 2 + o, H), P(tx / 2, ty / 2 + o, H)},
                                           {P(-tx / 2, ty / 2 + o, H), P(tx / 2, ty / 2 + o, H)},
                                           Z,
                                           tx,
                                           P(0, ty / 2 + o, H),
                                           Z,
                                           X,
                                           ZcDbMText::kBottomCenter});
    // The working width is measured inwards from the bottom edge at -by / 2: with by = 3 and W =
    // 0.5 it spans -1.5 to -1. It stands on the +X side, away from the bottom's own Y dimension.
    // As with the bedding, the first pair of points overshoots the edge and the label sits just
    // beyond it.
    if (W > kSketchTolerance)
        tqnt::appendSketchDimension(
            entities, {{{P(bx / 2, W - by / 2, -S), P(bx / 2 + e, W - by / 2, -S)},
                        {P(bx / 2, -by / 2, -S), P(bx / 2 + e, -by / 2, -S)}},
                       {P(bx / 2 + o, W - by / 2, -S), P(bx / 2 + o, -by / 2 - e, -S)},
                       {P(bx / 2 + o, W - by / 2, -S), P(bx / 2 + o, -by / 2, -S)},
                       Z,
                       W,
                       P(bx / 2 + o, -by / 2 - 0.1, -S),
                       Z,
                       Y,
                       ZcDbMText::kBottomRight});
}
