// A cross section drawn into the section views of its sample line: its
// points, lines down to the datum and its line, each view clipped to its
// window with a selection marker of its own; with the black section, the
// cut and fill hatches, their totals and the elevation differences; in plan,
// the labels of the label set that applies to the view.
#include <cmath>
#include <memory>

#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqutmathematics.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/gi.h"
#include "zrx/gi/zgiclipboundary.h"

namespace {

// Drawing units added to the clip window at its left and right sides, so that a line lying exactly
// on a side axis is not cut away with what lies beyond it.
constexpr double kClipWidening = 0.001;
// Offsets this close outside the view's edges still count as inside, so that rounding does not
// drop a point on the edge itself.
constexpr double kWindowSlack = 1e-10;
constexpr int kValueElevation = 5;
constexpr int kValueArea = 8;

// The component when it is shown for the section, its traits set.
TqRsDisplayStyle* shown(TqRsDisplayStyle* component, ZcGiWorldDraw* draw, ZcDbEntity* entity) {
    // Null for a missing or hidden component lets callers use the call as their drawing condition.
    // The traits it sets stay in force until others replace them, so call it directly before the
    // geometry it is meant for.
    if (!component || !component->visibleForDraw(entity)) return nullptr;
    component->setSubEntityTraits(&draw->subEntityTraits(), entity);
    return component;
}

void drawLine(ZcGiWorldDraw* draw, const ZcGePoint3d& from, const ZcGePoint3d& to) {
    const ZcGePoint3d points[2] = {from, to};
    draw->geometry().polyline(2, points);
}

// A formatter of the drawing's value kind with the style's format.
std::unique_ptr<TqStValue> formatter(int kind, const CString& format) {
    // Without a format the value keeps its default one. The result can be null, and callers then
    // write an empty text.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind));
    if (value && !format.IsEmpty()) value->setFormatString(format);
    return value;
}

}  // namespace

// For each view the order is clip, marker, data against the black section, points, lines down, the
// section's line and labels. What comes later is drawn after the hatches and so is not hidden
// beneath them.
bool TqDbCrossSection::subWorldDraw(ZcGiWorldDraw* draw) {
    if (!draw) return false;
    ZcGePoint2dArray points;
    if (!polyline(points, false)) return false;
    m_markers.RemoveAll();
    // Markers start at 1 because a marker of 0 or less names no view. They count drawn views only:
    // with three views of which the first is switched off by its override, views 1 and 2 get
    // markers 1 and 2, which is why the map keeps the view's position beside the marker.
    int marker = 1;
    TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
    if (!line) return false;
    const bool preview = tqbsIsDrawPreview();
    for (int i = 0; i < line->viewCount(); ++i) {
        const ZcDbObjectId viewId = line->viewAt(i);
        if (!overrideDrawSection(viewId)) continue;
        TqDbSectionView* view = nullptr;
        if (zcdbOpenObject(view, viewId, ZcDb::kForRead) != Zcad::eOk || !view) continue;
        const ZcGeLineSeg2d left = view->acadLeftAxe();
        const ZcGeLineSeg2d right = view->acadRightAxe();
        ZcGiClipBoundary clip;
        clip.m_vNormal = ZcGeVector3d::kZAxis;
        clip.m_ptPoint = ZcGePoint3d::kOrigin;
        // The corners go along the left axis and back along the right one, so that with both axes
        // running the same way the outline does not cross itself.
        clip.m_aptPoints.append(left.startPoint() - ZcGeVector2d(kClipWidening, 0));
        clip.m_aptPoints.append(left.endPoint() - ZcGeVector2d(kClipWidening, 0));
        clip.m_aptPoints.append(right.endPoint() + ZcGeVector2d(kClipWidening, 0));
        clip.m_aptPoints.append(right.startPoint() + ZcGeVector2d(kClipWidening, 0));
        // Push and pop hang on the same flag and must stay paired. Between them nothing may leave
        // the pass over this view; the continues further down belong to the inner loop over
        // dragged points.
        if (!preview) draw->geometry().pushClipBoundary(&clip);
        const double datum = view->datumElevation();
        // Points are kept as offset and elevation; this takes them to where this view lies in the
        // drawing.
        auto at = [&](const ZcGePoint2d& p) { return view->transToAcad(p.x, p.y, false); };
        // While dragging, only the dragged points and their lines down are drawn: no section line,
        // hatches or labels, and no marker is registered.
        if (draw->isDragging()) {
            for (int k = 0; k < m_dragged.length(); ++k) {
                const int index = m_dragged[k];
                // The indices were stored by the grip code and the list may be shorter by now, so
                // one outside it is passed over.
                if (index < 0 || index >= points.length()) continue;
                TqDbSectionStyleSection* style = overrideStyle(viewId);
                if (!style) continue;
                if (shown(style->displayPoint(draw), draw, this)) {
                    draw->subEntityTraits().setFillType(kZcGiFillNever);
                    draw->geometry().circle(at(points[index]), 1.0, ZcGeVector3d::kZAxis);
                }
                if (shown(style->displayLineDown(draw), draw, this))
                    drawLine(draw, at(points[index]), at(ZcGePoint2d(points[index].x, datum)));
                // The style is opened anew for each dragged point, so it has to be closed in the
                // same pass.
                style->close();
            }
        } else if (TqDbSectionStyleSection* style = overrideStyle(viewId)) {
            // Set before any geometry of the view, so that picking any part of it leads back to
            // this view. A view whose style does not open uses up no marker.
            draw->subEntityTraits().setSelectionMarker(marker);
            m_markers.SetAt(marker, GsMarkerData{marker, 0, i});
            ++marker;
            if (TqDbCrossSection* black = blackSection(ZcDb::kForRead)) {
                drawProjectData(draw, style, view, black);
                black->close();
            }
            if (shown(style->displayPoint(draw), draw, this)) {
                // Comes after the component's traits so that the circles stay outlines whatever
                // those traits set.
                draw->subEntityTraits().setFillType(kZcGiFillNever);
                for (int k = 0; k < points.length(); ++k)
                    draw->geometry().circle(at(points[k]), 1.0, ZcGeVector3d::kZAxis);
            }
            if (shown(style->displayLineDown(draw), draw, this))
                for (int k = 0; k < points.length(); ++k)
                    drawLine(draw, at(points[k]), at(ZcGePoint2d(points[k].x, datum)));
            // The length is tested first: a single point makes no line, and the component's traits
            // are then left unset.
            if (points.length() >= 2 && shown(style->displaySegment(draw), draw, this)) {
                ZcGePoint3dArray drawn;
                for (int k = 0; k < points.length(); ++k) drawn.append(at(points[k]));
                draw->geometry().polyline(static_cast<std::uint32_t>(drawn.length()),
                                          drawn.asArrayPtr());
            }
            style->close();
            // Still inside the clip boundary, so labels are cut at the window like the rest. The
            // style is no longer needed here, as the label generators are not given it.
            if (tqutIsPlanView(draw)) drawLabels(draw, viewId, line, view);
        }
        if (!preview) draw->geometry().popClipBoundary();
        view->close();
    }
    line->close();
    return true;
}

void TqDbCrossSection::drawLabels(ZcGiWorldDraw* draw, const ZcDbObjectId& viewId,
                                  TqDbSampleLine* line, TqDbSectionView* view) {
    const TqDbCrossSectionLabelSet* labels = overrideLabelSet(viewId);
    if (!labels) return;
    // A copy draws, so that nothing a label style does while drawing can
    // reach the generators the section keeps.
    TqDbCrossSectionLabelSet drawn(*labels);
    for (int i = 0; i < drawn.count(); ++i) drawn.at(i)->generateLabels(draw, this, line, view);
    drawn.removeAll();
}

bool TqDbCrossSection::modelLabels(ZcDbVoidPtrArray& entities, int hideGenerators) {
    TqDbSampleLine* line = sampleLine(ZcDb::kForRead);
    if (!line) return false;
    // Stands in for the screen: the generators run the same code as in drawLabels, and what they
    // draw is collected as entities instead.
    TqGiWorldDraw collector;
    // Only the section's own label set: the labels become entities once.
    for (int g = 0; g < m_labelSet->count(); ++g) {
        TqRsCrossSectionGenerator* generator = m_labelSet->at(g);
        for (int i = 0; i < line->viewCount(); ++i) {
            const ZcDbObjectId viewId = line->viewAt(i);
            TqDbSectionView* view = nullptr;
            if (viewId.isNull() || zcdbOpenObject(view, viewId, ZcDb::kForRead) != Zcad::eOk ||
                !view)
                continue;
            generator->generateLabels(&collector, this, line, view);
            view->close();
        }
        // Only after the loop over the views, since a generator hidden earlier could leave the
        // remaining views without labels.
        if (hideGenerators) generator->setVisibility(false);
    }
    line->close();
    collector.entityArray(entities);
    return true;
}

void TqDbCrossSection::drawProjectData(ZcGiWorldDraw* draw, TqDbSectionStyleSection* style,
                                       TqDbSectionView* view, TqDbCrossSection* black) {
    if (!draw || !style || !view || !black) return;
    auto visible = [&](TqRsDisplayStyle* component) {
        return component && component->visibleForDraw(this);
    };
    // The areas are worked out only when a hatch or a total will show; one visible component of
    // the four is enough.
    if (visible(style->displayVolumeFillArea(draw)) || visible(style->displayVolumeCutArea(draw)) ||
        visible(style->displayVolumeFillLabel(draw)) ||
        visible(style->displayVolumeCutLabel(draw))) {
        double fill = 0.0, cut = 0.0;
        ZcArray<void*> fills, cuts;
        // Without shared offsets there are no polygons to free, and the method ends here, the
        // elevation differences included.
        if (!getVolumeArea(black, fill, cut, &fills, &cuts)) return;
        // The polygons come in offset and elevation; hatches and centres need them in drawing
        // coordinates.
        auto inDrawing = [&](const ZcGePolyline2d* polygon) {
            ZcGePoint2dArray vertices;
            for (int k = 0; k < polygon->numFitPoints(); ++k) {
                const ZcGePoint3d p =
                    view->transToAcad(polygon->fitPointAt(k).x, polygon->fitPointAt(k).y, false);
                vertices.append(ZcGePoint2d(p.x, p.y));
            }
            return vertices;
        };
        auto hatchAll = [&](ZcArray<void*>& polygons, TqRsDisplayStyle* component,
                            TqRsDisplayHatchStyle* pattern) {
            if (!shown(component, draw, this) || !pattern) return;
            for (int k = 0; k < polygons.length(); ++k) {
                const ZcGePoint2dArray vertices =
                    inDrawing(static_cast<const ZcGePolyline2d*>(polygons[k]));
                if (vertices.length() < 3) continue;
                ZcDbHatch hatch;
                ZcGeDoubleArray bulges;
                // One bulge for each vertex, as a polyline loop requires; 0 makes every edge
                // straight.
                for (int v = 0; v < vertices.length(); ++v) bulges.append(0.0);
                hatch.appendLoop(ZcDbHatch::kPolyline, vertices, bulges);
                // Angle and scale go in before the pattern, because setPattern builds the pattern
                // lines from the values set at that time.
                hatch.setPatternAngle(pattern->angle());
                hatch.setPatternScale(pattern->scale());
                hatch.setPattern(pattern->type(), pattern->hatchName().GetString());
                // The hatch is a temporary with no boundary entities in the drawing that it could
                // follow.
                hatch.setAssociative(false);
                hatch.setElevation(0.0);
                // A polygon that cannot be hatched is left out alone; the others are still drawn.
                if (hatch.evaluateHatch() != Zcad::eOk) continue;
                component->setEntityProperties(&hatch, this);
                if (tqbsIsDrawPreview())
                    hatch.worldDraw(draw);
                else
                    draw->geometry().draw(&hatch);
            }
        };
        hatchAll(fills, style->displayVolumeFillArea(draw), style->displayHatchAreaFill(draw));
        hatchAll(cuts, style->displayVolumeCutArea(draw), style->displayHatchAreaCut(draw));
        // One label for the whole kind: it shows the area of all polygons together but sits at the
        // centre of the first. Fills of 2, 3 and 5 give a single label of 10 on the polygon of 2.
        auto total = [&](ZcArray<void*>& polygons, double area, TqRsDisplayStyle* component) {
            if (polygons.isEmpty() || !shown(component, draw, this)) return;
            const ZcGePoint2dArray vertices =
                inDrawing(static_cast<const ZcGePolyline2d*>(polygons[0]));
            ZcArray<ZcGePoint2d> list;
            for (int v = 0; v < vertices.length(); ++v) list.append(vertices[v]);
            const ZcGePoint2d centre = TqUtMathematics::getCoordinatesCentreMass(list);
            std::unique_ptr<TqStValue> value = formatter(kValueArea, style->volumeTextFormat());
            ZcDbMText text;
            // Defaults go first so that the style's text settings below have the last word.
            text.setDatabaseDefaults(view->database());
            text.setTextStyle(style->volumeTextStyle());
            text.setTextHeight(style->volumeTextHeight());
            text.setAttachment(ZcDbMText::kMiddleCenter);
            text.setLocation(ZcGePoint3d(centre.x, centre.y, 0.0));
            const CString contents = value ? value->valueString(area) : CString();
            text.setContents(contents.GetString());
            tqstDrawMText(draw, &text);
        };
        total(fills, fill, style->displayVolumeFillLabel(draw));
        total(cuts, cut, style->displayVolumeCutLabel(draw));
        // getVolumeArea hands the polygons over to its caller. They are freed only here, after
        // hatches and totals have read them; the returns above leave just their lambdas, so this
        // is reached whatever is hidden.
        for (ZcArray<void*>* polygons : {&fills, &cuts})
            for (int k = 0; k < polygons->length(); ++k)
                delete static_cast<ZcGePolyline2d*>((*polygons)[k]);
    }
    if (!visible(style->displayElevationFillLabel(draw)) &&
        !visible(style->displayElevationCutLabel(draw)) &&
        !visible(style->displayElevationLine(draw)))
        return;
    std::unique_ptr<TqStValue> value = formatter(kValueElevation, style->workTextFormat());
    // One text serves all offsets; the loop below changes only its contents, attachment and
    // location.
    ZcDbMText text;
    text.setDatabaseDefaults(view->database());
    text.setTextStyle(style->workTextStyle());
    text.setTextHeight(style->workTextHeight());
    // Rotated a quarter turn: its lines run up the view.
    text.setDirection(ZcGeVector3d::kYAxis);
    // The offsets to label, each once. With 0, 5, 10 here and 5, 7 in the black section the list
    // becomes 0, 5, 10, 7; the order does not matter, since each offset is drawn by itself.
    ZcGeDoubleArray offsets;
    auto take = [&](const TqDbCrossSection* section) {
        for (int k = 0; k < section->pointCount(); ++k) {
            const TqRsCrossSectionPoint* point = section->pointAt(k);
            // A hidden point asks for no label, though elevationAt may still use it.
            if (!point->visibility()) continue;
            bool seen = false;
            for (int j = 0; j < offsets.length() && !seen; ++j)
                seen = offsets[j] == point->offset();
            if (!seen) offsets.append(point->offset());
        }
    };
    if (style->useCurrentSurfacePoints()) take(this);
    if (style->useOtherSurfacePoints()) take(black);
    // The sign is dropped because the side of the text follows from cut or fill, not from the
    // style.
    const double gap = std::fabs(style->workTextOffset());
    for (int k = 0; k < offsets.length(); ++k) {
        const double f = offsets[k];
        if (f < view->leftOffset() - kWindowSlack || f > view->rightOffset() + kWindowSlack)
            continue;
        const double e1 = elevationAt(f);
        const double e2 = black->elevationAt(f);
        // A difference needs both sections at this offset. The exact comparison works because
        // elevationAt returns this very constant where it has no elevation.
        if (e1 == kNoValue || e2 == kNoValue) continue;
        const ZcGePoint3d p = view->transToAcad(f, e1, false);
        const CString contents = value ? value->valueString(e1 - e2) : CString();
        text.setContents(contents.GetString());
        // Below the black section is cut: 101.2 against 102.0 gives -0.8. As the text runs upward,
        // attaching its right end makes it stop one gap beneath the line, while a fill text is
        // attached at its left end and starts one gap above. A difference of 0 counts as fill.
        if (e1 - e2 < 0.0) {
            if (shown(style->displayElevationCutLabel(draw), draw, this)) {
                text.setAttachment(ZcDbMText::kMiddleRight);
                text.setLocation(ZcGePoint3d(p.x, p.y - gap, 0.0));
                tqstDrawMText(draw, &text);
            }
        } else if (shown(style->displayElevationFillLabel(draw), draw, this)) {
            text.setAttachment(ZcDbMText::kMiddleLeft);
            text.setLocation(ZcGePoint3d(p.x, p.y + gap, 0.0));
            tqstDrawMText(draw, &text);
        }
        if (shown(style->displayElevationLine(draw), draw, this))
            drawLine(draw, p, view->transToAcad(f, e2, false));
    }
}

bool TqDbCrossSection::getBoundaryForClip(ZcGePolyline2d& boundary, TqDbSectionView* view) const {
    if (!view) return false;
    ZcGePoint2dArray points;
    if (!polyline(points, false)) return false;
    // The window is in offset and elevation, like the points, so both can be compared directly.
    const ZcGeBoundBlock2d window = view->bound();
    const double left = window.minPoint().x;
    const double right = window.maxPoint().x;
    ZcGePoint2dArray drawn;
    auto add = [&](double offset, double elevation) {
        const ZcGePoint3d p = view->transToAcad(offset, elevation, false);
        drawn.append(ZcGePoint2d(p.x, p.y));
    };
    // Takes the two ends in either order and counts them as inside.
    auto between = [](double x, double a, double b) {
        return (a <= x && x <= b) || (b <= x && x <= a);
    };
    // The elevation at offset x on the line through p and q.
    auto on = [](const ZcGePoint2d& p, const ZcGePoint2d& q, double x) {
        // Needs different offsets for p and q. With p (0, 10), q (10, 20) and x = 4 it gives 10 +
        // (-10 / -10) * 4 = 14.
        return p.y + (p.y - q.y) / (p.x - q.x) * (x - p.x);
    };
    const int n = points.length();
    for (int k = 0; k < n; ++k) {
        const ZcGePoint2d& p = points[k];
        // A point in the window is kept. One outside is replaced by the place where its segment
        // crosses the window's side: the next segment for the left side, the previous one for the
        // right. With sides at -10 and 10, points at -15, 0 and 15 give positions at -10, 0 and
        // 10.
        if (window.contains(p)) {
            add(p.x, p.y);
            continue;
        }
        const bool hasNext = k + 1 < n;
        const bool hasPrevious = k > 0;
        // A neighbour at the same offset makes a vertical step, for which the slope in on() would
        // divide by zero.
        if ((hasNext && points[k + 1].x == p.x) || (hasPrevious && points[k - 1].x == p.x))
            continue;
        if (hasNext && between(left, p.x, points[k + 1].x))
            add(left, on(p, points[k + 1], left));
        else if (hasPrevious && between(right, p.x, points[k - 1].x))
            add(right, on(p, points[k - 1], right));
    }
    if (drawn.length() < 2) return false;
    const double datum = view->datumElevation();
    // The list holds only drawing coordinates by now, so the end positions are taken back to the
    // view to learn their offsets, which then go out again at the datum's elevation.
    const ZcGePoint2d first = view->transToView(ZcGePoint3d(drawn.first().x, drawn.first().y, 0));
    const ZcGePoint2d last = view->transToView(ZcGePoint3d(drawn.last().x, drawn.last().y, 0));
    const ZcGePoint3d start = view->transToAcad(first.x, datum, false);
    const ZcGePoint3d end = view->transToAcad(last.x, datum, false);
    // The outline starts at the datum below the first position, follows the section and ends at
    // the datum below the last. Positions at -10, 0 and 10 thus give five vertices; the first is
    // not repeated at the end.
    drawn.insertAt(0, ZcGePoint2d(start.x, start.y));
    drawn.append(ZcGePoint2d(end.x, end.y));
    boundary = ZcGePolyline2d(drawn);
    return true;
}
