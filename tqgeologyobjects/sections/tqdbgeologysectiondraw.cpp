// How a geological section draws itself into the views of its sample
// object, explodes, and sizes the views it is drawn in.
#include <algorithm>
#include <cmath>
#include <memory>

#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologyboreholeprobe.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectiongenerator.h"
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Parts the pieces of the bottom border; not a point of it.
constexpr double kSectionDrawSeparator = -1e20;

// Five times the quotient truncated towards zero.
double sectionDrawFifth(double value) {
    // Only the quotient is returned, with its fraction cut off towards zero; getBoundariesView
    // shifts it and multiplies by 5 itself. So 12.7 gives 2, and -3 gives 0 rather than -1, which
    // is why the caller treats negative elevations apart.
    return std::trunc(value / 5.0);
}

// Node lookups in drawObject go through this mode, while edges and strata are read straight from
// m_set0. The two must stay the same set, or the node numbers in the edges would be looked up
// among the nodes of the other set.
constexpr TqGo::SectionDrawMode kDrawSet = TqGo::kSectionDrawMode0;
// Half the width of the band drawn about a pinch-out node's admissible path.
constexpr double kAdmissiblePathGap = 0.1;
// Given both to the traits and to each offset curve, so the band has one colour whichever of the
// two the context goes by.
constexpr std::uint16_t kAdmissiblePathColour = 1;
// Beyond the graph's side axes the clip lets this much through.
constexpr double kSectionClipMargin = 0.001;

// A style that has no such component counts as hiding it, so a caller may use the component's
// pointer once this has answered true.
bool sectionDrawShown(TqRsDisplayStyle* component, TqDbGeologySection* section) {
    return component && component->visibleForDraw(section);
}

// Drops whatever z the view's transform gives, so that all the section's graphics lie in the plane
// z = 0, the elevation the hatches are set to as well.
ZcGePoint3d sectionDrawFlat(const ZcGePoint3d& point) {
    return ZcGePoint3d(point.x, point.y, 0.0);
}

// An entity drawn through the context; a preview draws it itself.
void sectionDrawEntity(ZcGiWorldDraw* draw, ZcDbEntity* entity) {
    // The preview test is made for each entity, so every hatch and offset curve has to come
    // through here rather than go to the geometry directly.
    if (tqbsIsDrawPreview())
        entity->worldDraw(draw);
    else
        draw->geometry().draw(entity);
}

void sectionDrawPolyline(ZcGiWorldDraw* draw, const ZcGePoint3dArray& points) {
    // Fewer than two points make no line. Callers rely on this: an empty piece of the bottom
    // border, as two separators in a row would give, is passed here without a test.
    if (points.length() >= 2)
        draw->geometry().polyline(static_cast<std::uint32_t>(points.length()), points.asArrayPtr());
}

// A closed loop of straight edges for a hatch.
void sectionDrawLoop(ZcDbHatch& hatch, const ZcGePoint2dArray& loop) {
    ZcGeDoubleArray bulges;
    // The hatch wants one bulge per vertex, and a bulge of 0 is a straight edge; the two arrays
    // must therefore have the same length.
    for (int i = 0; i < loop.length(); ++i) bulges.append(0.0);
    hatch.appendLoop(ZcDbHatch::kPolyline, loop, bulges);
}

bool sectionDrawIsSolid(const CString& pattern) {
    // Letter case is ignored, since the pattern name may come from a soil class as well as from
    // the literal used for the background.
    return pattern.CompareNoCase(L"SOLID") == 0;
}

// One pass of a stratum's hatch: the pattern (angle and scale kept for a
// solid fill) in the colour.
void sectionDrawHatchPass(ZcGiWorldDraw* draw, ZcDbHatch& hatch, const CString& pattern,
                          double angle, double scale, const ZcCmColor& colour) {
    // Angle and scale are set before the pattern so that it is loaded with them. A solid fill has
    // no lines to turn or scale, so the values passed with it are left unused.
    if (!sectionDrawIsSolid(pattern)) {
        hatch.setPatternAngle(angle);
        hatch.setPatternScale(scale);
    }
    // The caller uses one hatch for up to three passes. Each pass replaces the pattern and keeps
    // the loops, so the hatch has to be evaluated again here; otherwise it would still hold the
    // lines of the pass before.
    hatch.setPattern(ZcDbHatch::kPreDefined, pattern.GetString());
    hatch.evaluateHatch();
    draw->subEntityTraits().setTrueColor(colour);
    // The colour goes to the hatch as well as to the traits, because a context may draw an entity
    // with the entity's own properties.
    hatch.setColor(colour, true);
    sectionDrawEntity(draw, &hatch);
}

// A column cell's soil hatch: a new hatch over the cell in the soil's main
// or included pattern; nothing when the soil class does not open.
void sectionDrawCellHatch(ZcGiWorldDraw* draw, const ZcDbObjectId& soilId, bool included,
                          const ZcCmColor& colour, const ZcGePoint2dArray& cell) {
    ZcDbObjectPointer<TqDbGeologyClassGround> soil(soilId, ZcDb::kForRead);
    // A cell whose soil is not set or does not open keeps just the background fill that the caller
    // has already drawn.
    if (soil.openStatus() != Zcad::eOk) return;
    ZcDbHatch hatch;
    sectionDrawLoop(hatch, cell);
    // The `included` flag picks angle, scale and name together, so that the three come from the
    // same one of the soil's two patterns.
    hatch.setPatternAngle(included ? soil->hatchIncludeAngle() : soil->hatchMainAngle());
    hatch.setPatternScale(included ? soil->hatchIncludeScale() : soil->hatchMainScale());
    hatch.setPattern(ZcDbHatch::kPreDefined,
                     (included ? soil->hatchIncludeName() : soil->hatchMainName()).GetString());
    // The hatch is a temporary on the stack with no boundary objects behind it, so there is
    // nothing it could be associated with.
    hatch.setAssociative(false);
    hatch.setElevation(0.0);
    hatch.evaluateHatch();
    draw->subEntityTraits().setTrueColor(colour);
    hatch.setColor(colour, true);
    sectionDrawEntity(draw, &hatch);
}

// The first corner is repeated as the fifth, because the box also serves as an open polyline for
// the column outlines and would otherwise lack its last side. The y values may come in either
// order; callers pass the lower one first.
ZcGePoint2dArray sectionDrawBox(double x0, double x1, double y0, double y1) {
    ZcGePoint2dArray box;
    for (const ZcGePoint2d& p : {ZcGePoint2d(x0, y0), ZcGePoint2d(x1, y0), ZcGePoint2d(x1, y1),
                                 ZcGePoint2d(x0, y1), ZcGePoint2d(x0, y0)})
        box.append(p);
    return box;
}

ZcGePoint3dArray sectionDraw3d(const ZcGePoint2dArray& points) {
    ZcGePoint3dArray out;
    for (const ZcGePoint2d& p : points) out.append(ZcGePoint3d(p.x, p.y, 0.0));
    return out;
}

}  // namespace

// ---- Drawing

bool TqDbGeologySection::subWorldDraw(ZcGiWorldDraw* draw) {
    // For each view that shows geology this picks a style, clips to the graph's width and leaves
    // the drawing to drawObject. It answers true on every path, even when nothing could be drawn,
    // which tells the host that no separate drawing per viewport is needed.
    assertReadEnabled();
    if (!draw) return true;
    ZcArray<ZcDbObjectId> views;
    {
        // Only the ids of the views are taken here; the data are closed again before the first
        // view is drawn, and drawObject opens them for itself.
        TqDbGeologyExtendedData* data = extendedData();
        if (!data) return true;
        data->sampleObjectViewArray(views);
        data->close();
    }
    for (const ZcDbObjectId& viewId : views) {
        ZcDbObjectPointer<TqDbBaseView> view(viewId, ZcDb::kForRead);
        // A view that does not open or hides geology is passed over, and the others are still
        // drawn.
        if (view.openStatus() != Zcad::eOk || !view->showGeology()) continue;
        TqDbGeologySectionStyle* drawStyle = nullptr;
        // A view that overloads the style brings its own section style. When that one does not
        // open, the view is left out instead of falling back to the section's style. Either branch
        // yields a style opened for read, which is closed at the end of the pass.
        if (view->overloadStyle()) {
            if (zcdbOpenObject(drawStyle, view->sectionStyleId(), ZcDb::kForRead) != Zcad::eOk)
                drawStyle = nullptr;
        } else {
            drawStyle = style();
        }
        if (!drawStyle) continue;
        // Draws into one target, either the view itself or one of its pieces between faults. Each
        // piece is a view object of its own, so the top profile and the clip are set anew for
        // each.
        const auto drawInto = [&](TqDbBaseView* into) {
            into->setGeologyTopProfile(m_topBorder);
            const ZcGeLineSeg2d left = into->acadLeftAxe();
            const ZcGeLineSeg2d right = into->acadRightAxe();
            // The clip loop runs up one side axis and back along the other: left start, left end,
            // right end, right start. Both axes must run the same way, or the loop would cross
            // itself.
            ZcGiClipBoundary clip;
            clip.m_vNormal = ZcGeVector3d::kZAxis;
            clip.m_ptPoint = ZcGePoint3d::kOrigin;
            // The loop is widened sideways so that lines lying exactly on a side axis are not cut
            // off. With axes at x = 100 and x = 250 the clip reaches from 99.999 to 250.001.
            const ZcGeVector2d out(kSectionClipMargin, 0.0);
            clip.m_aptPoints.append(left.startPoint() - out);
            clip.m_aptPoints.append(left.endPoint() - out);
            clip.m_aptPoints.append(right.endPoint() + out);
            clip.m_aptPoints.append(right.startPoint() + out);
            // The clip works only within the drawing plane; there is no cut in depth, and its
            // outline is not shown.
            clip.m_bClippingFront = false;
            clip.m_bClippingBack = false;
            clip.m_bDrawBoundary = false;
            // The context may refuse the clip. It is popped only when it was pushed, so the
            // context's clip stack stays balanced, also when drawObject returns early.
            const bool pushed = draw->geometry().pushClipBoundary(&clip);
            drawObject(draw, drawStyle, into);
            if (pushed) draw->geometry().popClipBoundary();
        };
        if (view->useFaults()) {
            ZcDbVoidPtrArray pieces;
            view->getFaultViews(pieces);
            for (void* piece : pieces) drawInto(static_cast<TqDbBaseView*>(piece));
            // The pieces are the caller's.
            for (void* piece : pieces) delete static_cast<TqDbBaseView*>(piece);
        } else {
            drawInto(view.object());
        }
        // Closed only after all pieces are drawn, since every call of drawInto uses this one
        // opened style.
        drawStyle->close();
    }
    return true;
}

// The order of the passes is the order of painting. The edges, water lines and borehole columns
// come after the element hatches, because each stratum starts with a solid background fill that
// would cover them. Within a pass, the traits are set from its component first, since earlier
// passes leave theirs behind.
void TqDbGeologySection::drawObject(ZcGiWorldDraw* draw, TqDbGeologySectionStyle* style,
                                    TqDbBaseView* view) {
    assertReadEnabled();
    if (!draw || !style || !view) return;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const ZcGiWorldGeometry& geometry = draw->geometry();
    const auto toAcad = [&](const ZcGePoint2d& point) {
        return sectionDrawFlat(view->transToAcadForGeology(point));
    };
    // Edges name nodes by their 1-based place in the set, so number 3 reads index 2. A number
    // outside 1 to the node count answers false and leaves `at` untouched, and the caller then
    // drops the whole edge.
    const auto nodeAt = [&](int number, ZcGePoint3d& at) {
        const TqRsGeologySectionPoint* node = pointAt(number - 1, kDrawSet);
        if (number < 1 || number > pointCount(kDrawSet) || !node) return false;
        at = toAcad(node->position());
        return true;
    };
    // Fetched ahead of the drag branch because three places use it: the network while dragging,
    // the network in a full draw, and the plain borehole line drawn when no column is shown.
    TqRsDisplayStyle* edges = style->displayElementBorder(draw);
    // Starts and ends are two parallel lists; taking the shorter length keeps an index from
    // running past either of them.
    const int edgeCount = std::min(m_set0.edgeStarts.length(), m_set0.edgeEnds.length());

    if (draw->isDragging()) {
        if (sectionDrawShown(edges, this)) {
            edges->setSubEntityTraits(&traits, this);
            for (int i = 0; i < edgeCount; ++i) {
                // A drag redraws at every move, so the host may call off a redraw that is already
                // out of date; the check is made before each edge.
                if (draw->regenAbort()) return;
                ZcGePoint3d line[2];
                // A start number may carry a minus sign, which is dropped here: -4 means node 4,
                // at index 3. The end number is used as it stands.
                if (!nodeAt(std::abs(m_set0.edgeStarts[i]), line[0]) ||
                    !nodeAt(m_set0.edgeEnds[i], line[1]))
                    continue;
                // A true answer from the geometry asks the caller to stop, so the rest of the
                // network and the path are dropped too.
                if (geometry.polyline(2, line)) return;
            }
        }
        if (!m_admissiblePath.isEmpty()) {
            // The path is turned into drawing coordinates before it is offset, so the band has the
            // same width in the drawing whatever the view's horizontal and vertical scales are.
            ZcDbPolyline path;
            for (int i = 0; i < m_admissiblePath.length(); ++i) {
                const ZcGePoint3d at = toAcad(m_admissiblePath[i]);
                path.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(at.x, at.y));
            }
            traits.setColor(kAdmissiblePathColour);
            // One curve on each side of the path, 0.1 away, makes a band 0.2 wide.
            for (double gap : {kAdmissiblePathGap, -kAdmissiblePathGap}) {
                ZcDbVoidPtrArray curves;
                // A side that cannot be offset is left out, and the other is still tried. One side
                // may give several curves; they are new entities owned by this code, hence the
                // delete after drawing.
                if (path.getOffsetCurves(gap, curves) != Zcad::eOk) continue;
                for (void* curve : curves) {
                    auto* entity = static_cast<ZcDbEntity*>(curve);
                    // The curve's own colour too: a context may draw an
                    // entity with its own properties.
                    entity->setColorIndex(kAdmissiblePathColour);
                    sectionDrawEntity(draw, entity);
                    delete entity;
                }
            }
        }
        // The drag ends here, so during a drag the extended data are not opened in this method and
        // neither hatches, boreholes nor labels are worked out.
        return;
    }

    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_geologyExtendedDataId, ZcDb::kForRead);
    // Without its data the section has no boreholes to draw; what it holds
    // of its own is still drawn.
    const bool hasData = data.openStatus() == Zcad::eOk;
    // A count of 0 when the data did not open keeps the borehole loop from running, so `data` is
    // not used there unopened.
    const int boreholes = hasData ? data->boreholeCount() : 0;
    // One visible column is enough to send every borehole through drawBoreholeColumn, which tests
    // each column again; the plain line is used only when all three are hidden.
    const bool columns =
        sectionDrawShown(style->displayBoreholeConsistencyElementColumn(draw), this) ||
        sectionDrawShown(style->displayBoreholeRightElementColumn(draw), this) ||
        sectionDrawShown(style->displayBoreholeLeftElementColumn(draw), this);

    // Top border, over more than one borehole only.
    TqRsDisplayStyle* top = style->displaySectionTopBorder(draw);
    if (sectionDrawShown(top, this) && !m_topBorder.isEmpty() && boreholes > 1) {
        top->setSubEntityTraits(&traits, this);
        ZcGePoint3dArray line;
        for (const ZcGePoint2d& point : m_topBorder) line.append(toAcad(point));
        sectionDrawPolyline(draw, line);
    }

    // Bottom border, in pieces between the separators.
    TqRsDisplayStyle* bottom = style->displaySectionBottomBorder(draw);
    if (sectionDrawShown(bottom, this) && !m_bottomBorder.isEmpty()) {
        bottom->setSubEntityTraits(&traits, this);
        ZcGePoint3dArray piece;
        for (const ZcGePoint2d& point : m_bottomBorder) {
            // An exact comparison is enough, because the separator is a fixed marker stored as it
            // is and not a computed coordinate.
            if (point.x == kSectionDrawSeparator && point.y == kSectionDrawSeparator) {
                sectionDrawPolyline(draw, piece);
                // Empties the piece for the points after the separator; without this the next
                // piece would be joined to the one just drawn.
                piece.setLogicalLength(0);
                continue;
            }
            piece.append(toAcad(point));
        }
        // The last piece has no separator after it and has to be drawn here. If the list does end
        // with a separator, the piece is empty and nothing is drawn.
        sectionDrawPolyline(draw, piece);
    }

    // Element hatches: background, main soil, included soil.
    TqRsDisplayStyle* hatchComponent = style->displayElementHatch(draw);
    // The hatches are built from the strata and their borders, which can be relied on only while
    // the section is correct. The data are needed too, since they lead to the site and its
    // elements.
    if (m_bCorrect && sectionDrawShown(hatchComponent, this) && hasData) {
        ZcDbObjectIdArray elements;
        {
            // The site is opened just long enough to copy the ids of its elements. If it does not
            // open, the list stays empty and every stratum fails the range test below.
            ZcDbObjectPointer<TqDbGeologySite> site(data->geologySiteId(), ZcDb::kForRead);
            if (site.openStatus() == Zcad::eOk) site->elementObjectIdArray(elements);
        }
        for (const TqRsGeologySectionStratum* stratum : m_set0.strata) {
            const int number = stratum->number();
            // A stratum's number is the 1-based place of its element in the site's list: number 2
            // takes elements[1]. Zero and numbers past the end have no element, and such a stratum
            // gets no hatch.
            if (number == 0 || number < 1 || number > elements.length()) continue;
            ZcDbObjectPointer<TqDbGeologyElement> element(elements[number - 1], ZcDb::kForRead);
            if (element.openStatus() != Zcad::eOk) continue;
            // The soil ids and the colours are taken while the element is open; it is closed
            // before the soil classes are opened.
            const ZcDbObjectId mainId = element->groundMain();
            const ZcDbObjectId includeId = element->groundInclude();
            ZcCmColor background, main, include;
            if (style->useElementColor()) {
                tqgoGetElementColors(element.object(), &main, &include, &background, draw);
            } else {
                background = tqstBackgroundColor(draw);
                // Without element colours both soils share the hatch component's colour and differ
                // only by their patterns.
                main = include = hatchComponent->color();
            }
            element.close();
            ZcDbHatch hatch;
            hatch.setAssociative(false);
            hatch.setElevation(0.0);
            for (int b = 0; b < stratum->borderCount(); ++b) {
                // Borders and points are looked up by number, not by place, and in the set their
                // owner's record belongs to. A number that finds no record is passed over, and the
                // loop is made of the points that remain.
                const TqRsGeologySectionBorder* border =
                    borderAtNumber(stratum->borderNumberAt(b), stratum->drawMode());
                if (!border) continue;
                ZcGePoint2dArray loop;
                for (int k = 0; k < border->pointCount(); ++k) {
                    const TqRsGeologySectionPoint* point =
                        pointAtNumber(border->pointNumberAt(k), border->drawMode());
                    if (!point) continue;
                    const ZcGePoint3d at = toAcad(point->position());
                    loop.append(ZcGePoint2d(at.x, at.y));
                }
                if (loop.length() >= 2) sectionDrawLoop(hatch, loop);
            }
            // Without a single usable border there is no area to fill, and the passes are skipped.
            if (hatch.numLoops() == 0) continue;
            // Sets the component's properties for all three passes; each pass then replaces only
            // the colour.
            hatchComponent->setSubEntityTraits(&traits, this);
            // The background goes first and the soils' patterns over it, main before included. A
            // soil that does not open drops just its own pass. The angle and scale given here have
            // no effect on a solid fill.
            sectionDrawHatchPass(draw, hatch, L"SOLID", 0.0, 1.0, background);
            {
                ZcDbObjectPointer<TqDbGeologyClassGround> soil(mainId, ZcDb::kForRead);
                if (soil.openStatus() == Zcad::eOk)
                    sectionDrawHatchPass(draw, hatch, soil->hatchMainName(), soil->hatchMainAngle(),
                                         soil->hatchMainScale(), main);
            }
            ZcDbObjectPointer<TqDbGeologyClassGround> soil(includeId, ZcDb::kForRead);
            if (soil.openStatus() == Zcad::eOk)
                sectionDrawHatchPass(draw, hatch, soil->hatchIncludeName(),
                                     soil->hatchIncludeAngle(), soil->hatchIncludeScale(), include);
        }
    }

    // The network's edges.
    if (sectionDrawShown(edges, this)) {
        edges->setSubEntityTraits(&traits, this);
        for (int i = 0; i < edgeCount; ++i) {
            // The same edges as in the drag branch, but without the checks for a host calling off
            // the redraw.
            ZcGePoint3d line[2];
            if (nodeAt(std::abs(m_set0.edgeStarts[i]), line[0]) &&
                nodeAt(m_set0.edgeEnds[i], line[1]))
                draw->geometry().worldLine(line);
        }
    }

    // Water lines.
    TqRsDisplayStyle* water = style->displayAquiferBorder(draw);
    if (sectionDrawShown(water, this)) {
        water->setSubEntityTraits(&traits, this);
        for (const ZcGePolyline2d& line : m_aquiferBorders) {
            ZcGePoint3dArray points;
            // The line is kept in station and elevation; each of its points is transformed for
            // this view, so one stored line serves every view and scale.
            for (int i = 0; i < line.numFitPoints(); ++i) points.append(toAcad(line.fitPointAt(i)));
            sectionDrawPolyline(draw, points);
        }
    }

    // Boreholes: their columns, or a line from collar to bottom.
    for (int i = 0; i < boreholes; ++i) {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(i), ZcDb::kForRead);
        if (borehole.openStatus() != Zcad::eOk) continue;
        const double station = data->boreholeStation(i);
        // The collar's elevation comes from the borehole's position in the data and the foot lies
        // the borehole's depth below it: a collar at 152 with a depth of 20 has its foot at 132.
        const double z = data->boreholePosition(i, 0).z;
        const double depth = borehole->depth();
        ZcGePoint3d collar = sectionDrawFlat(view->transToAcadForGeology(station, z));
        ZcGePoint3d foot = sectionDrawFlat(view->transToAcadForGeology(station, z - depth));
        // The origin is taken as a sign that the geology transform gave no position. Both ends are
        // then computed again with the plain transform, even if only one was at the origin, so
        // that collar and foot do not come from two different transforms.
        if (collar == ZcGePoint3d::kOrigin || foot == ZcGePoint3d::kOrigin) {
            collar = sectionDrawFlat(view->transToAcad(station, z, false));
            foot = sectionDrawFlat(view->transToAcad(station, z - depth, false));
        }
        if (columns) {
            drawBoreholeColumn(borehole.object(), collar, foot, draw, style, view);
        } else if (sectionDrawShown(edges, this)) {
            edges->setSubEntityTraits(&traits, this);
            const ZcGePoint3d line[2] = {collar, foot};
            draw->geometry().worldLine(line);
        }
    }
    if (hasData) data.close();

    // Labels, in plan only and not while dragging.
    if (!tqutIsPlanView(draw) || draw->isDragging()) return;
    // The labels are generated before the style is asked whether the borehole labels are shown;
    // the style decides only about drawing them.
    m_pLabelSet->generateLabels(draw, this, view, nullptr);
    if (sectionDrawShown(style->displayBoreholeLabel(draw), this))
        m_pLabelSet->drawGeneratorSectionBorehole(draw, this, view, style->boreholeLabelStyle());
    // Each row ties a display component to the kind of label it switches and to the style of that
    // label. A further kind of label needs only a row here; the order of the rows is the order of
    // drawing.
    const struct {
        TqRsDisplayStyle* component;
        TqRsGeologySectionGenerator::GeneratorType kind;
        ZcDbObjectId labelStyle;
    } generators[] = {
        {style->displayBoreholeProbeLabel(draw), TqRsGeologySectionGenerator::kProbe,
         style->probeLabelStyle()},
        {style->displayBoreholeAquiferLabel(draw), TqRsGeologySectionGenerator::kAquifer,
         style->aquiferLabelStyle()},
        {style->displayBoreholeUpperBoundaryLabel(draw), TqRsGeologySectionGenerator::kElementUpper,
         style->upperBoundaryLabelStyle()},
        {style->displayBoreholeBottomBoundaryLabel(draw),
         TqRsGeologySectionGenerator::kElementBottom, style->bottomBoundaryLabelStyle()},
        {style->displayBoreholeLeftElementLabel(draw), TqRsGeologySectionGenerator::kElementLeft,
         style->leftElementLabelStyle()},
        {style->displayBoreholeRightElementLabel(draw), TqRsGeologySectionGenerator::kElementRight,
         style->rightElementLabelStyle()},
    };
    for (const auto& generator : generators) {
        if (!sectionDrawShown(generator.component, this)) continue;
        // A new generator for each row, so that no labels or settings of one kind carry over to
        // the next.
        TqRsGeologySectionGenerator labels;
        labels.setGeneratorType(generator.kind, generator.labelStyle);
        labels.generateLabels(draw, this, view);
    }
}

// Up to three columns stand side by side about the borehole's axis at top.x. They are painted from
// the back: masks, probe signs, layers from the collar down, then the outlines. Layer heights are
// powers times the ground scale measured from top.y, while masks and outlines end at bottom.y, so
// the two meet at the foot only when the powers add up to the drawn depth.
void TqDbGeologySection::drawBoreholeColumn(TqDbGeologyBorehole* borehole, const ZcGePoint3d& top,
                                            const ZcGePoint3d& bottom, ZcGiWorldDraw* draw,
                                            TqDbGeologySectionStyle* style, TqDbBaseView* view) {
    assertReadEnabled();
    if (!borehole || !draw || !style || !view) return;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const double h = view->scaleHorizontal();
    const double g = view->scaleGround();
    TqRsDisplayStyle* consistency = style->displayBoreholeConsistencyElementColumn(draw);
    TqRsDisplayStyle* left = style->displayBoreholeLeftElementColumn(draw);
    TqRsDisplayStyle* right = style->displayBoreholeRightElementColumn(draw);
    const bool showConsistency = sectionDrawShown(consistency, this);
    const bool showLeft = sectionDrawShown(left, this);
    const bool showRight = sectionDrawShown(right, this);
    // A hidden consistency column has width 0, so the left and right columns close up and meet at
    // the axis. The widths of the side columns need no such test, because nothing else is placed
    // against them.
    const double wc = showConsistency ? style->consistencyColumnWidth() * h : 0.0;
    const double wl = style->leftElementColumnWidth() * h;
    const double wr = style->rightElementColumnWidth() * h;
    struct Column {
        bool shown;
        double x0, x1;
        TqRsDisplayStyle* outline;
    };
    // The consistency column is centred on the axis and the others adjoin it. With top.x = 100, wc
    // = 4 and wl = wr = 6 it spans 98 to 102, the left one 92 to 98 and the right one 102 to 108.
    const Column consistencyColumn{showConsistency, top.x - wc / 2, top.x + wc / 2, consistency};
    const Column leftColumn{showLeft, top.x - wc / 2 - wl, top.x - wc / 2, left};
    const Column rightColumn{showRight, top.x + wc / 2, top.x + wc / 2 + wr, right};
    const ZcCmColor background = tqstBackgroundColor(draw);

    // Masks under the columns.
    for (const Column* column : {&consistencyColumn, &leftColumn, &rightColumn}) {
        if (!column->shown) continue;
        // A solid fill in the background colour hides the hatches and edges of the section that
        // pass beneath the column.
        traits.setTrueColor(background);
        traits.setFillType(kZcGiFillAlways);
        const ZcGePoint3d corners[4] = {
            ZcGePoint3d(column->x0, top.y, 0.0), ZcGePoint3d(column->x1, top.y, 0.0),
            ZcGePoint3d(column->x1, bottom.y, 0.0), ZcGePoint3d(column->x0, bottom.y, 0.0)};
        draw->geometry().polygon(4, corners);
        // Filling is switched off again at once, or closed shapes drawn later with these traits
        // would be filled too.
        traits.setFillType(kZcGiFillNever);
    }

    // Probe signs.
    TqRsDisplayStyle* probes = style->displayBoreholeProbeSign(draw);
    if (sectionDrawShown(probes, this)) {
        probes->setSubEntityTraits(&traits, this);
        traits.setFillType(kZcGiFillAlways);
        const double d = style->probeSignSize();
        for (int i = 0; i < borehole->probeCount(); ++i) {
            const TqRsGeologyBoreholeProbe* probe = borehole->probeAt(i);
            if (!probe) continue;
            // Only the probe's depth is scaled; the sign's offsets and size are used in drawing
            // units as the style gives them. With top.y = 50, a depth of 3.5, a ground scale of 2
            // and no offset, the sign is centred at y = 43.
            const double x = top.x + style->probeSignOffsetX();
            const double y = top.y - probe->depth() * g + style->probeSignOffsetY();
            // The size d is the full extent of each sign: height and base of the triangle, side of
            // the square, diameter of the circle. A probe of any other type gets no sign.
            switch (static_cast<int>(probe->probeType())) {
                case 0: {
                    const ZcGePoint3d triangle[3] = {ZcGePoint3d(x, y + d / 2, 0.0),
                                                     ZcGePoint3d(x + d / 2, y - d / 2, 0.0),
                                                     ZcGePoint3d(x - d / 2, y - d / 2, 0.0)};
                    draw->geometry().polygon(3, triangle);
                    break;
                }
                case 1: {
                    const ZcGePoint3d square[4] = {ZcGePoint3d(x - d / 2, y + d / 2, 0.0),
                                                   ZcGePoint3d(x + d / 2, y + d / 2, 0.0),
                                                   ZcGePoint3d(x + d / 2, y - d / 2, 0.0),
                                                   ZcGePoint3d(x - d / 2, y - d / 2, 0.0)};
                    draw->geometry().polygon(4, square);
                    break;
                }
                case 2:
                    draw->geometry().circle(ZcGePoint3d(x, y, 0.0), d / 2, ZcGeVector3d::kZAxis);
                    break;
                default:
                    break;
            }
        }
        traits.setFillType(kZcGiFillNever);
    }

    // The layers from the collar down.
    TqRsDisplayStyle* boundary = style->displayBoreholeElementBorder(draw);
    TqRsDisplayStyle* consistencyHatch = style->displayBoreholeConsistencyHatch(draw);
    TqRsDisplayStyle* leftHatch = style->displayBoreholeLeftElementHatch(draw);
    TqRsDisplayStyle* rightHatch = style->displayBoreholeRightElementHatch(draw);
    // Draws just the upper edge of a cell. The lower edge is the upper edge of the next layer, and
    // the outline drawn at the end closes the column below the last one.
    const auto topEdge = [&](const Column& column, double y) {
        if (!sectionDrawShown(boundary, this)) return;
        boundary->setSubEntityTraits(&traits, this);
        const ZcGePoint3d edge[2] = {ZcGePoint3d(column.x0, y, 0.0),
                                     ZcGePoint3d(column.x1, y, 0.0)};
        draw->geometry().polyline(2, edge);
    };
    // Paints one layer's cell from the back: background, main soil, included soil, then the top
    // edge so that the fills do not cover it. The top edge does not depend on the hatch component
    // and is drawn even when the hatches are hidden.
    const auto soilCell = [&](const Column& column, TqRsDisplayStyle* hatchComponent,
                              const TqDbGeologyElement* element, double y0, double y1) {
        if (sectionDrawShown(hatchComponent, this)) {
            ZcCmColor backgroundColour, main, include;
            if (style->useElementColor()) {
                tqgoGetElementColors(element, &main, &include, &backgroundColour, draw);
            } else {
                backgroundColour = background;
                main = include = hatchComponent->color();
            }
            hatchComponent->setSubEntityTraits(&traits, this);
            traits.setTrueColor(backgroundColour);
            traits.setFillType(kZcGiFillAlways);
            const ZcGePoint3d corners[4] = {
                ZcGePoint3d(column.x0, y1, 0.0), ZcGePoint3d(column.x0, y0, 0.0),
                ZcGePoint3d(column.x1, y0, 0.0), ZcGePoint3d(column.x1, y1, 0.0)};
            // A shell's face list gives the number of corners first and then their indices: one
            // face of four corners, 0 to 3.
            const std::int32_t faces[5] = {4, 0, 1, 2, 3};
            draw->geometry().shell(4, corners, 5, faces);
            traits.setFillType(kZcGiFillNever);
            const ZcGePoint2dArray cell = sectionDrawBox(column.x0, column.x1, y1, y0);
            // The fill above has changed the colour and the fill type, so the component's
            // properties are set again before the patterns.
            hatchComponent->setSubEntityTraits(&traits, this);
            sectionDrawCellHatch(draw, element->groundMain(), false, main, cell);
            sectionDrawCellHatch(draw, element->groundInclude(), true, include, cell);
        }
        topEdge(column, y0);
    };
    double y0 = top.y;
    for (int i = 0; i < borehole->elementCount(); ++i) {
        const TqRsGeologyBoreholeElement* layer = borehole->elementAt(i);
        if (!layer) continue;
        ZcDbObjectPointer<TqDbGeologyElement> element(layer->elementId(), ZcDb::kForRead);
        if (element.openStatus() != Zcad::eOk) continue;
        // The layers hang one below the other, each starting where the last ended. With top.y =
        // 80, a ground scale of 2 and powers of 1.5 and 3, the first runs from 80 to 77 and the
        // second from 77 to 71.
        const double y1 = y0 - layer->power() * g;
        if (showConsistency) {
            if (sectionDrawShown(consistencyHatch, this)) {
                // An element without consistency has the unknown one.
                const int code = element->consistency() == TqDbGeologyElement::kConsistencyUnset
                                     ? -1
                                     : static_cast<int>(element->consistency());
                // A consistency for which the style has no pattern leaves its cell unhatched; the
                // edge between the layers is still drawn.
                if (TqRsDisplayHatchStyle* pattern = style->displayHatchConsistency(code, draw)) {
                    ZcDbHatch hatch;
                    sectionDrawLoop(
                        hatch, sectionDrawBox(consistencyColumn.x0, consistencyColumn.x1, y1, y0));
                    hatch.setPatternAngle(pattern->angle());
                    hatch.setPatternScale(pattern->scale());
                    hatch.setPattern(pattern->type(), pattern->hatchName().GetString());
                    hatch.setAssociative(false);
                    hatch.setElevation(0.0);
                    hatch.evaluateHatch();
                    consistencyHatch->setSubEntityTraits(&traits, this);
                    sectionDrawEntity(draw, &hatch);
                }
            }
            topEdge(consistencyColumn, y0);
        }
        if (showLeft) soilCell(leftColumn, leftHatch, element.object(), y0, y1);
        if (showRight) soilCell(rightColumn, rightHatch, element.object(), y0, y1);
        y0 = y1;
    }

    // The outlines.
    for (const Column* column : {&consistencyColumn, &leftColumn, &rightColumn}) {
        if (!column->shown) continue;
        // No null test is needed: `shown` is true only when sectionDrawShown found the component
        // present.
        column->outline->setSubEntityTraits(&traits, this);
        sectionDrawPolyline(draw,
                            sectionDraw3d(sectionDrawBox(column->x0, column->x1, bottom.y, top.y)));
    }
}

// Exploding replays the normal drawing into a recorder that turns the graphics into entities, so
// the result follows the same views, styles and clips as the display. The temporary copy is freed
// on return, while the recorded entities go into the caller's array.
Zcad::ErrorStatus TqDbGeologySection::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder(this);
    // A copy draws: its label set is empty, so placed labels stay out.
    std::unique_ptr<TqDbGeologySection> copy(static_cast<TqDbGeologySection*>(clone()));
    copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

// The stations are taken from the first and the last borehole by index and are not compared, so
// the result holds only as long as the data list the boreholes in order of station.
void TqDbGeologySection::getBoundaries(double& stationMin, double& stationMax, double& elevationMin,
                                       double& elevationMax) const {
    assertReadEnabled();
    stationMin = -30.0;
    stationMax = 30.0;
    if (TqDbGeologyExtendedData* data = extendedData()) {
        // Without boreholes there are no stations to take.
        if (const int count = data->boreholeCount(); count > 0) {
            stationMin = data->boreholeStation(0);
            stationMax = data->boreholeStation(count - 1);
        }
        data->close();
    }
    if (pointCount(TqGo::kSectionDrawMode0) > 0) {
        elevationMin = 1e10;
        // The separators have to be left out, since their y of -1e20 would win against every real
        // elevation.
        for (const ZcGePoint2d& point : m_bottomBorder)
            if (!(point.x == kSectionDrawSeparator && point.y == kSectionDrawSeparator))
                elevationMin = std::min(elevationMin, point.y);
        elevationMax = 0.0;
        for (const ZcGePoint2d& point : m_topBorder) elevationMax = std::max(elevationMax, point.y);
    } else {
        elevationMin = 0.0;
        elevationMax = 20.0;
    }
}

void TqDbGeologySection::getBoundariesView(double& stationMin, double& stationMax,
                                           double& elevationMin, double& elevationMax) const {
    getBoundaries(stationMin, stationMax, elevationMin, elevationMax);
    // Without nodes the default range of 0 to 20 is handed on as it is, without any widening.
    if (pointCount(TqGo::kSectionDrawMode0) <= 0) return;
    const double low = sectionDrawFifth(elevationMin);
    const double high = sectionDrawFifth(elevationMax);
    // The quotient is truncated towards zero, so a negative minimum needs one step more to end up
    // below the value. A minimum of 12.7 gives 5 * (2 - 1) = 5, and one of -3 gives 5 * (0 - 2) =
    // -10. The margin below the section thus lies between 5 and 10.
    elevationMin = 5.0 * (elevationMin >= 0.0 ? low - 1.0 : low - 2.0);
    // A maximum of 12.7 gives 5 * (2 + 2) = 20. A value already on a multiple of 5 is widened as
    // well: 10 also gives 20, so the section does not touch the upper edge of the view.
    elevationMax = 5.0 * (elevationMax >= 0.0 ? high + 2.0 : high + 1.0);
}
