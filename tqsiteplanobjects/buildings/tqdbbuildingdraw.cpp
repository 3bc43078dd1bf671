// How the building draws: in plan the walls as a wide polyline along the wall
// axis with the blind area and every aperture; in 3D the walls raised to the
// building's height with the roof. Gaps are painted in the background colour
// over the wall. Each drawing leaves copies of what it drew for explosion.
#include <algorithm>
#include <cmath>
#include <memory>

#include "../internal/tqcvbuildingchecks.h"
#include "../internal/tqcvplangrid.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgicontext.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Arcs of the roof outline are sampled at this many points.
constexpr int kRoofArcSamples = 30;

// The caller owns the new polyline. Only x and y are taken, so a height has to be set afterwards
// through setElevation, as the face line and risk marks do.
ZcDbPolyline* twoPointPolyline(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    auto* pl = new ZcDbPolyline();
    pl->addVertexAt(0, ZcGePoint2d(a.x, a.y));
    pl->addVertexAt(1, ZcGePoint2d(b.x, b.y));
    return pl;
}

// The roof's points without repeats: a point equal (within the host's
// tolerance) to one taken before is left out. The points taken are found
// again through a plan grid, not by looking at every one.
class RoofPoints {
public:
    RoofPoints(double cell) : m_near(cell) {}
    void add(const ZcGePoint3d& p) {
        // The search box reaches twice the tolerance, so that no point isEqualTo could accept is
        // missed at the edge of the box; the exact test then decides among the few candidates
        // found.
        const double reach = 2.0 * ZcGeContext::gTol.equalPoint();
        bool seen = false;
        m_near.query(tqcv::PlanBox::around(p.x, p.y, reach), [&](int i) {
            if (m_points[i].isEqualTo(p, ZcGeContext::gTol)) seen = true;
        });
        if (seen) return;
        // The length before the append is the index the point is about to get. With the two steps
        // swapped, the grid would hold indices one too high and a later query would read past the
        // end of m_points.
        m_near.insert(m_points.length(), tqcv::PlanBox::around(p.x, p.y, 0.0));
        m_points.append(p);
    }
    ZcGePoint3dArray& points() { return m_points; }

private:
    tqcv::PlanGrid m_near;
    ZcGePoint3dArray m_points;
};

}  // namespace

// A failed read of the variable answers 0, so subWorldDraw then takes the 3D form for a building
// with m_vis3d set.
int TqDbBuilding::tqobIsPlanView() {
    resbuf rb{};
    if (zcedGetVar(L"VIEWDIR", &rb) != RTNORM) return 0;
    const ZcGeVector3d dir(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    return dir.isEqualTo(ZcGeVector3d::kZAxis, ZcGeContext::gTol) ? 1 : 0;
}

ZcCmColor TqDbBuilding::backgroundColor(ZcGiWorldDraw* draw) {
    ZcCmColor color;
    if (draw && draw->context() && draw->context()->isPlotGeneration()) {
        color.setRGB(255, 255, 255);
        return color;
    }
    ZcColorSettings settings;
    // When the colours can't be read, the caller gets a ZcCmColor as its constructor leaves it.
    if (!zcedGetCurrentColors(&settings)) return color;
    ZcDbDatabase* db = tqdbGetDb();
    // With no database the model-space background is used; otherwise tilemode tells the model tab
    // from a layout.
    const DWORD bk =
        !db || db->tilemode() ? settings.dwGfxModelBkColor : settings.dwGfxLayoutBkColor;
    // The colour is packed with red in the lowest byte: 0x00332211 gives red 0x11, green 0x22 and
    // blue 0x33.
    color.setRGB(static_cast<std::uint8_t>(bk & 0xFF), static_cast<std::uint8_t>((bk >> 8) & 0xFF),
                 static_cast<std::uint8_t>((bk >> 16) & 0xFF));
    return color;
}

// The cache owns the copy until subExplode hands it over or the next drawing deletes it. The gap
// fills, the porch patches and the roof are not passed here, so they do not come out of an
// explosion.
void TqDbBuilding::cacheCopy(const ZcDbEntity& drawn) {
    auto* copy = ZcDbEntity::cast(drawn.clone());
    if (!copy) return;
    const ZcCmColor own = drawn.color();
    // This also brings the building's own colour onto the copy, so the piece's colour has to be
    // put back after it, not before.
    copy->setPropertiesFrom(this);
    copy->setColor(own);
    m_explodeCache.append(copy);
}

bool TqDbBuilding::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return true;
    switch (draw->regenType()) {
        case kZcGiStandardDisplay:
        case kZcGiForExplode:
        case kZcGiSaveWorldDrawForProxy:
            // In ordinary display a 3D building still draws as a plan when seen from above.
            // Hiding, shading and rendering, below, go by m_vis3d alone, whatever the view.
            if (m_vis3d && !tqobIsPlanView())
                Draw3d(draw);
            else
                Draw2d(draw);
            break;
        case kZcGiHideOrShadeCommand:
        case kZcGiRenderCommand:
            if (m_vis3d)
                Draw3d(draw);
            else
                Draw2d(draw);
            break;
        default:
            break;
    }
    return true;
}

bool TqDbBuilding::Draw2d(ZcGiWorldDraw* draw) {
    // Only copies still owned here are deleted: subExplode empties the list when it gives them
    // away, so none is freed twice.
    for (void* p : m_explodeCache) delete static_cast<ZcDbEntity*>(p);
    m_explodeCache.removeAll();
    // A copy of its own: the drawn wall takes width, elevation and colour.
    std::unique_ptr<ZcDbPolyline> axis(GetWorkPoly());
    const double s = outputScale();
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Each piece drawn takes the next marker. Neither drawing form sets the counter back when it
    // starts, so the numbers run on from one drawing to the next.
    traits.setSelectionMarker(m_markerCounter++);
    traits.setLineTypeScale(s);
    traits.setLineType(m_buildingLinetypeId);
    traits.setTrueColor(m_houseColor);
    axis->setConstantWidth(s * m_houseWidth);
    axis->setElevation(m_houseElevation);
    axis->setColor(m_houseColor);
    // The wall goes first because the apertures are opened by painting over it; drawn later, it
    // would cover its own gaps.
    draw->geometry().pline(*axis);
    if (m_showOtmostka) DrawOtmostka(draw, m_otmostkaType, m_otmostkaColor, m_otmostkaWidth);
    DrawApperture(draw, backgroundColor(draw), 0);
    // Cached after all the other pieces, so that in plan the last cache entry, the one subExplode
    // takes when m_explodeLastOnly is set, is the whole wall.
    cacheCopy(*axis);
    return true;
}

bool TqDbBuilding::Draw3d(ZcGiWorldDraw* draw) {
    for (void* p : m_explodeCache) delete static_cast<ZcDbEntity*>(p);
    m_explodeCache.removeAll();
    std::unique_ptr<ZcDbPolyline> axis(GetWorkPoly());
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(m_markerCounter++);
    traits.setTrueColor(m_houseColor);
    // While the building is dragged its walls are drawn without width, as thin upright faces;
    // DrawRoof also draws nothing then.
    axis->setConstantWidth(draw->isDragging() ? 0.0 : m_houseWidth);
    // The height is the number of floors times the floor height: 2 floors of 3.0 raise the walls
    // by 6.0.
    axis->setThickness(m_floorNum * m_floorHeight);
    axis->setElevation(m_houseElevation);
    axis->setColor(m_houseColor);
    draw->geometry().draw(axis.get());
    cacheCopy(*axis);
    if (m_showOtmostka) DrawOtmostka(draw, m_otmostkaType, m_otmostkaColor, m_otmostkaWidth);
    DrawApperture(draw, backgroundColor(draw), 1);
    if (m_drawRoof) DrawRoof(draw);
    return true;
}

void TqDbBuilding::DrawOtmostka(ZcGiWorldDraw* draw, int type, const ZcCmColor& color,
                                double width) {
    const double half = outputScale() * m_houseWidth / 2.0;
    // The distance is counted from the stored outline, not from the wall axis. With a width of
    // 1.0, a wall of 0.7 and an output scale of 1, half is 0.35 and d is 1.35 for
    // kOtmostkaPositive and -1.35 for any other type.
    const double d = type != kOtmostkaPositive ? -(width + half) : half + width;
    ZcDbPolyline outline;
    outline.copyFrom(&m_outline.read());
    ZcDbVoidPtrArray curves;
    if (outline.getOffsetCurves(d, curves) == Zcad::eOk && !curves.isEmpty()) {
        // An offset may yield several curves; only the first is used, and it is copied into the
        // member, so the loop at the end can delete them all.
        if (auto* first = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(curves[0]))) {
            m_otmostkaOutline.copyFrom(first);
            m_otmostkaOutline.setClosed(first->isClosed());
            m_otmostkaOutline.setElevation(m_houseElevation);
            ZcGiSubEntityTraits& traits = draw->subEntityTraits();
            traits.setTrueColor(color);
            traits.setLineType(linetypeId());
            m_otmostkaOutline.setConstantWidth(0.0);
            m_otmostkaOutline.setColor(color);
            draw->geometry().draw(&m_otmostkaOutline);
            cacheCopy(m_otmostkaOutline);
        }
    }
    for (void* p : curves) delete static_cast<ZcDbEntity*>(p);
}

void TqDbBuilding::DrawShellIntersect(ZcGiWorldDraw* draw, const ZcCmColor& color,
                                      const ZcGePoint3dArray& points) {
    // The polygon below reads exactly four points from the array, so a shorter one must not reach
    // it; points after the fourth are ignored.
    if (points.length() < 4) return;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(m_markerCounter++);
    traits.setTrueColor(color);
    traits.setFillType(kZcGiFillAlways);
    traits.setThickness(0.0);
    draw->geometry().polygon(4, points.asArrayPtr());
}

// The fill is the colour the gaps are painted in. Mode 1 gives porches and risk marks their
// heights; with mode 0 they stay flat. Both drawing forms call this after the wall and the blind
// area, which the gaps and patches have to cover.
void TqDbBuilding::DrawApperture(ZcGiWorldDraw* draw, const ZcCmColor& fill, int mode) {
    for (void* p : m_porchCache) delete static_cast<ZcDbEntity*>(p);
    m_porchCache.removeAll();
    // Holding the shared pointer keeps this axis alive for the whole loop, even if a call made in
    // it renews the stored one.
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    const int n = static_cast<int>(axis->numVerts());
    const double s = outputScale(), w = m_houseWidth, z = m_houseElevation;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const int count = static_cast<int>(m_apertures.read().size());
    for (int i = 0; i < count; ++i) {
        // Drawn where it lies on the wall axis; what is kept of it stays
        // as it is (a drawing reads the building, it does not change it).
        Aperture a = m_apertures.read()[i];
        axis->getPointAtParam(a.param, a.point);
        ZcGePoint3dArray gap;
        double bulge = 0.0;
        calcShellPoints(a, gap, bulge);

        ZcGePoint3d closest;
        // If no closest point is found, t stays at the aperture's own parameter.
        double t = a.param;
        if (axis->getClosestPointTo(a.point, closest, false) == Zcad::eOk)
            axis->getParamAtPoint(closest, t);
        const int k = tqcvbuilding::segmentOf(t);
        const bool onArc = k >= 0 && axis->segType(k) == ZcDbPolyline::kArc;
        ZcGeVector3d dir;
        // On an arc the wall direction changes from point to point, so the tangent at t is taken;
        // a straight wall has one direction, got from its end vertices.
        if (onArc) {
            axis->getFirstDeriv(t, dir);
        } else {
            ZcGePoint3d pk, other;
            axis->getPointAt(k, pk);
            if (k + 1 < n) {
                axis->getPointAt(k + 1, other);
                dir = other - pk;
            } else if (axis->isClosed() && n > 1) {
                // The closing wall runs back to the first vertex.
                axis->getPointAt(0, other);
                dir = other - pk;
            } else {
                axis->getPointAt(k - 1, other);
                dir = other - pk;
            }
        }
        // The direction is used in plan only. A zero vector, as from two coincident vertices, is
        // left as it is because it can't be normalized.
        dir.z = 0.0;
        if (!dir.isZeroLength()) dir.normalize();
        // The angle that turns the X axis onto the wall: a wall running along +Y has dir (0, 1)
        // and phi of a quarter turn.
        const double phi = std::atan2(dir.y, dir.x);
        traits.setSelectionMarker(m_markerCounter++);

        // The number of points tells the two forms of gap apart: five are world points on an arc
        // wall and are filled by a hatch, four are in the wall's local frame and are turned into
        // place.
        if (onArc && gap.length() == 5) {
            ZcDbHatch hatch;
            hatch.setPattern(ZcDbHatch::kPreDefined, L"SOLID");
            hatch.setAssociative(false);
            // At the building's base, where the straight gaps lie, so that a
            // raised building's gap covers its wall in 3D views too.
            hatch.setElevation(z);
            ZcGePoint2dArray vertices;
            ZcGeDoubleArray bulges;
            for (int i = 0; i < gap.length(); ++i) {
                vertices.append(ZcGePoint2d(gap[i].x, gap[i].y));
                // Edge 0 follows the arc and edge 2 runs back along the other face, so its bulge
                // has the opposite sign; the remaining edges are straight. A bulge of 0.4 gives
                // 0.4, 0, -0.4, 0, 0.
                bulges.append(i == 0 ? bulge : i == 2 ? -bulge : 0.0);
            }
            hatch.appendLoop(ZcDbHatch::kExternal | ZcDbHatch::kPolyline, vertices, bulges);
            hatch.setColor(fill);
            // The fill is worked out from the loop here, so this must come after appendLoop and
            // before the hatch is drawn.
            hatch.evaluateHatch();
            draw->geometry().draw(&hatch);
        } else if (gap.length() == 4) {
            traits.setTrueColor(fill);
            traits.setFillType(kZcGiFillAlways);
            // The gap is laid out with the wall along X, so it is turned by phi about the
            // aperture's point. The pop below must match this push, or the pieces drawn after it
            // would be turned too.
            draw->geometry().pushModelTransform(
                ZcGeMatrix3d::rotation(phi, ZcGeVector3d::kZAxis, a.point));
            draw->geometry().polygon(4, gap.asArrayPtr());
            traits.setThickness(0.0);
            draw->geometry().popModelTransform();
        }

        const double width = a.width;
        // m becomes the middle of the opening, from which the face line, porch and risk marks are
        // all measured. For a width of 2 on a wall along +X with the point at x = 10, m lies at 11
        // for kApertureStart, at 9 for kApertureEnd and at 10 for the centre.
        ZcGePoint3d m = a.point;
        if (a.just == kApertureStart) m = a.point + dir * (width / 2.0);
        if (a.just == kApertureEnd) m = a.point - dir * (width / 2.0);
        // The wall direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
        const ZcGeVector3d left(-dir.y, dir.x, 0.0);

        if (a.line) {
            // The face line lies on the side away from the porch: the side test here is the
            // reverse of the porch's. It is moved half the scaled wall thickness off the axis, so
            // 0.35 for a wall of 0.7 at scale 1.
            const ZcGeVector3d nrm = a.side == 0 ? left : -left;
            std::unique_ptr<ZcDbPolyline> face(
                twoPointPolyline(m + dir * (width / 2.0) + nrm * (w / 2.0 * s),
                                 m - dir * (width / 2.0) + nrm * (w / 2.0 * s)));
            face->setConstantWidth(0.0);
            face->setColor(m_houseColor);
            face->setElevation(z);
            traits.setSelectionMarker(m_markerCounter++);
            traits.setTrueColor(m_houseColor);
            draw->geometry().draw(face.get());
            cacheCopy(*face);
        }

        if (a.porchShow) {
            const ZcGeVector3d nrm = a.side != 0 ? left : -left;
            const ZcGeVector3d along = dir * (a.porchWidth / 2.0), out = nrm * a.porchLen;
            auto porch = std::make_unique<ZcDbPolyline>();
            // The path starts and ends on the wall axis and is left open, so no line is drawn
            // across the opening. With m at (10, 0), dir along +X, side 1, porchWidth 3 and
            // porchLen 2, the corners are (8.5, 0), (8.5, 2), (11.5, 2) and (11.5, 0).
            const ZcGePoint3d corners[4] = {m - along, m - along + out, m + along + out, m + along};
            for (unsigned i = 0; i < 4; ++i)
                porch->addVertexAt(i, ZcGePoint2d(corners[i].x, corners[i].y));
            // Copied before line width, elevation and thickness are set, so porchCache holds the
            // bare plan outline.
            m_porchCache.append(ZcDbEntity::cast(porch->clone()));
            porch->setConstantWidth(a.porchLineWidth);
            porch->setElevation(z);
            if (mode == 1) porch->setThickness(a.porchHeight);
            if (m_showOtmostka) {
                ZcGePoint3dArray patch;
                // The patch hides the blind-area line where the porch crosses it, so it has to be
                // painted before the porch, or it would cover the porch's own lines.
                if (checkOtmostkaPorch(a, *porch, patch) == 1) {
                    // The patch is found in plan; it lies on the base with the porch.
                    for (ZcGePoint3d& p : patch) p.z = z;
                    DrawShellIntersect(draw, fill, patch);
                }
            }
            porch->setColor(a.porchColor);
            traits.setSelectionMarker(m_markerCounter++);
            // Colour and fill are set again for the porch because DrawShellIntersect may just have
            // left the background colour and filling switched on.
            traits.setTrueColor(a.porchColor);
            traits.setLineType(linetypeId());
            traits.setFillType(kZcGiFillNever);
            draw->geometry().pline(*porch);
            cacheCopy(*porch);
        }

        if (a.riskShow) {
            // Each mark crosses the wall at one end of the opening and is centred on the axis: a
            // riskLen of 1.2 reaches 0.6 to either side.
            const ZcGeVector3d across = left * (a.riskLen / 2.0);
            const ZcGePoint3d back = m - dir * (width / 2.0), front = m + dir * (width / 2.0);
            std::unique_ptr<ZcDbPolyline> marks[2] = {
                std::unique_ptr<ZcDbPolyline>(twoPointPolyline(back - across, back + across)),
                std::unique_ptr<ZcDbPolyline>(twoPointPolyline(front - across, front + across))};
            traits.setSelectionMarker(m_markerCounter++);
            traits.setTrueColor(a.riskColor);
            traits.setLineType(linetypeId());
            traits.setFillType(kZcGiFillNever);
            for (auto& mark : marks) {
                mark->setConstantWidth(a.riskWidth);
                mark->setColor(a.riskColor);
                if (mode == 1) mark->setThickness(a.riskHeight);
                mark->setElevation(z);
                draw->geometry().pline(*mark);
            }
            for (auto& mark : marks) cacheCopy(*mark);
        }
    }
}

void TqDbBuilding::DrawRoof(ZcGiWorldDraw* draw) {
    if (draw->isDragging()) return;
    const std::shared_ptr<const ZcDbPolyline> axis = wallAxis();
    if (!axis->isClosed()) return;
    const unsigned n = axis->numVerts();
    ZcDbExtents extents;
    double cell = 1.0;
    if (n > 0 && axis->getGeomExtents(extents) == Zcad::eOk) {
        const ZcGeVector3d size = extents.maxPoint() - extents.minPoint();
        // The cell is the longer side of the plan shared among the vertices: 40 by 20 with 8
        // vertices gives 5. If the extents can't be had, it stays at 1.
        cell = std::max({size.x, size.y, 0.0}) / n;
    }
    // The lower limit keeps the cell above zero for a tiny outline and wider than the box
    // RoofPoints searches, which is four tolerances across.
    RoofPoints roof(std::max(cell, 10.0 * ZcGeContext::gTol.equalPoint()));
    for (unsigned i = 0; i < n; ++i) {
        const ZcDbPolyline::SegType type = axis->segType(i);
        if (type == ZcDbPolyline::kLine) {
            ZcGePoint3d a, b;
            axis->getPointAt(i, a);
            // The remainder leads the last segment back to vertex 0. Neighbouring segments both
            // add their shared corner, and RoofPoints keeps it once.
            axis->getPointAt((i + 1) % n, b);
            roof.add(a);
            roof.add(b);
        } else if (type == ZcDbPolyline::kArc) {
            for (int j = 0; j < kRoofArcSamples; ++j) {
                ZcGePoint3d p;
                // Dividing by one less than the number of samples takes in both ends of the arc: j
                // = 0 gives parameter i and j = 29 gives i + 1.
                axis->getPointAtParam(i + j / double(kRoofArcSamples - 1), p);
                roof.add(p);
            }
        }
    }
    ZcGePoint3dArray& points = roof.points();
    // The base plus the wall height used in Draw3d: a base of 10 with 2 floors of 3.0 puts the
    // roof at 16.
    const double top = m_houseElevation + m_floorNum * m_floorHeight;
    for (ZcGePoint3d& p : points) p.z = top;
    draw->subEntityTraits().setTrueColor(m_roofColor);
    // Fewer than three distinct points enclose no area, so no roof is drawn.
    if (points.length() >= 3)
        draw->geometry().polygon(static_cast<std::uint32_t>(points.length()), points.asArrayPtr());
}

Zcad::ErrorStatus TqDbBuilding::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // The flag works for one call: the last piece is cloned, the cache stays whole and the flag is
    // cleared, so the next call hands over everything.
    if (m_explodeLastOnly && !m_explodeCache.isEmpty()) {
        auto* last = static_cast<ZcDbEntity*>(m_explodeCache.last());
        if (ZcRxObject* copy = last->clone()) entities.append(copy);
        m_explodeLastOnly = false;
        return Zcad::eOk;
    }
    for (void* p : m_explodeCache) entities.append(p);
    // The list is emptied without deleting, because the caller now owns the entities; left in it,
    // they would be freed by the next drawing.
    m_explodeCache.removeAll();
    return Zcad::eOk;
}
