// How a profile draws itself: once in each of its profile views (its line,
// the PVIs' own marks, its labels, and against its other profile the cut
// and fill areas and the work elevation texts), and in plan, for a profile
// of a project, as a three-dimensional chain along its alignment.
#include <cmath>
#include <limits>
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "../internal/tqpfbandprofiledrawing.h"
#include "../internal/tqpfopen.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The lines of the views use the markers 1, 2, 3 and so on, so the two ends of the 32-bit range
// stay clear of them for the areas with their texts and for the chain in plan.
constexpr ZcGsMarker kPfdAreaMarker = std::numeric_limits<std::int32_t>::min();
constexpr ZcGsMarker kPfdChainMarker = std::numeric_limits<std::int32_t>::max();
// Stands for "no value here" in what elevationAt, convertLength and pointLocation return. The
// tests below compare with ==, so it has to stay exactly the double those calls give back.
constexpr double kPfdNoValue = -1e20;
constexpr int kPfdElevationValue = 5;

// A null component counts as hidden, so a caller that got true may use the component without a
// test of its own.
bool pfdVisible(TqRsDisplayStyle* component, TqDbProfile* profile) {
    return component && component->visibleForDraw(profile);
}

// Both ends of the view belong to it, within the global tolerance, so a station that rounding has
// pushed a hair past an end still gets its text. In a view from 0 to 100, station 100 passes and
// 100.5 does not.
bool pfdInView(TqDbProfileView* view, double station) {
    const double s0 = view->startStation(), s1 = view->endStation();
    return isEqual(station, s0, ZcGeContext::gTol) || isEqual(station, s1, ZcGeContext::gTol) ||
           (s0 < station && station < s1);
}

// The array holds bare void pointers, so each has to be cast back to its real type for the
// destructor to run. The array is emptied as well, so that no dangling pointer stays in it.
void pfdDeleteFaultViews(ZcDbVoidPtrArray& views) {
    for (void* p : views) delete static_cast<TqDbProfileView*>(p);
    views.removeAll();
}

// The polygons from getVolumeArea are owned by the caller and are released here, through their
// real type for the same reason as the fault views.
void pfdDeletePolygons(ZcArray<void*>& polygons) {
    for (void* p : polygons) delete static_cast<ZcGePolyline2d*>(p);
    polygons.removeAll();
}

}  // namespace

// ---- The profile in its views

bool TqDbProfile::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return true;
    const bool project = hasProject();
    // The project's stationing has to be open before a view is asked for anything. When it does
    // not open, nothing is drawn, not even the chain.
    if (project && !TqMtProfile::openAlignmentProfile(this)) return false;
    // Outside a project the labels write their stations in the alignment's
    // stationing too (its start station and equations), not as bare
    // lengths along it, when the alignment opens.
    const bool own = !project && !tqpfCheckedId<TqDbAlignment>(alignmentId()).isNull() &&
                     TqMtProfile::openAlignmentProfile(this);
    // During a drag only the line and the PVIs' own marks are drawn; areas, work texts and labels
    // are left out until it ends.
    const bool dragging = draw->isDragging();
    // The index v is the key to everything kept per view: the view id, the override record with
    // its style and label set, and the selection marker. These lists have to stay in step.
    for (int v = 0; v < m_viewIds.length(); ++v) {
        if (m_viewIds[v].isNull()) continue;
        TqDbProfileView* view = viewAt(v, ZcDb::kForRead);
        if (!view) continue;
        // A view whose number differs from the profile's own needs its alignment view opened for
        // the time it is drawn. The matching close stands at the end of the loop body.
        const bool foreign = project && view->number() != number();
        if (foreign && !TqMtProfile::openAlignmentView(view)) {
            // The jump to the next view skips the closing at the end of the loop, so the view has
            // to be closed here.
            view->close();
            continue;
        }
        // Without a record, or with drawing switched off in it, the style stays null. The view
        // then shows nothing, but control still reaches the closing calls below.
        const TqRsProfileOverride* record = overrideAt(v);
        TqDbProfileStyle* style = record && record->drawProfile() ? overrideStyle(v) : nullptr;
        if (style) {
            // The first view gets marker 1, not 0, because worldDrawProfileLine takes 0 as "leave
            // the marker alone".
            const ZcGsMarker marker = v + 1;
            if (view->useFaults()) {
                draw->subEntityTraits().setSelectionMarker(marker);
                // A view with faults is drawn piece by piece, each piece acting as a view of its
                // own. The pieces belong to this block and are deleted even when getFaultViews
                // fails, as it may have filled in some by then.
                ZcDbVoidPtrArray pieces;
                if (view->getFaultViews(pieces)) {
                    for (void* p : pieces) {
                        auto* piece = static_cast<TqDbProfileView*>(p);
                        worldDrawProfileLine(draw, piece, style, nullptr, 0,
                                             static_cast<int>(marker));
                        if (!dragging) drawLabels(draw, v, piece);
                    }
                }
                pfdDeleteFaultViews(pieces);
            } else {
                // Areas and texts go first under a marker of their own, so that picking them is
                // told apart from picking the line; the line's marker is set again just after.
                draw->subEntityTraits().setSelectionMarker(kPfdAreaMarker);
                if (!dragging) {
                    drawAreas(draw, view, style, v);
                    drawWorkTexts(draw, view, style, v);
                }
                draw->subEntityTraits().setSelectionMarker(marker);
                // With a list of dragged PVIs only their parts of the line are redrawn. A drag
                // without such a list draws the whole line.
                if (dragging && !m_draggedPVIs.isEmpty())
                    worldDrawProfileLine(draw, view, style, m_draggedPVIs.asArrayPtr(),
                                         m_draggedPVIs.length(), static_cast<int>(marker));
                else
                    worldDrawProfileLine(draw, view, style, nullptr, 0, static_cast<int>(marker));
                if (!dragging) drawLabels(draw, v, view);
            }
            style->close();
        }
        if (foreign) TqMtProfile::closeAlignmentView();
        view->close();
    }
    // At most one of own and project is true, since own requires that there is no project; the
    // alignment profile is thus closed once for the one time it was opened.
    if (own) TqMtProfile::closeAlignmentProfile();
    if (project) {
        TqMtProfile::closeAlignmentProfile();
        drawChain3d(draw);
    }
    return true;
}

// The index chooses the label set while the view gives the placement. For a view with faults the
// two differ: every piece is passed in turn with the index of the whole view, so all pieces share
// one set.
void TqDbProfile::drawLabels(ZcGiWorldDraw* draw, int viewIndex, TqDbProfileView* view) {
    TqDbProfileLabelSet& labels = overrideLabelSet(viewIndex);
    for (int g = 0; g < labels.count(); ++g) labels.at(g)->generateLabels(draw, this, view);
}

bool TqDbProfile::worldDrawProfileLine(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                       TqDbProfileStyle* style, const int* indexes, int count,
                                       int marker) {
    // Draws the line clipped to the view, then the PVIs' own marks. With a null index list all
    // PVIs are drawn and the count passed in is ignored; otherwise only the listed ones are.
    // Missing arguments or an empty list count as success with nothing to draw.
    assertReadEnabled();
    if (!draw || !view || !style) return true;
    if (!indexes) count = m_pvis.length();
    if (count <= 0) return true;
    if (marker != 0) draw->subEntityTraits().setSelectionMarker(marker);
    // An index outside the PVI list gives null, which both loops below skip.
    auto pviOf = [&](int k) -> TqRsProfilePVI* {
        const int index = indexes ? indexes[k] : k;
        return index >= 0 && index < m_pvis.length() ? m_pvis[index] : nullptr;
    };
    TqRsDisplayStyle* line = style->displaySolidLine(draw);
    if (pfdVisible(line, this)) {
        // The diagonal runs from the lower left to the upper right corner of the view in drawing
        // coordinates, which is all the clip rectangle needs.
        const ZcGeLineSeg2d diagonal = view->acadDiagonal();
        double left = diagonal.startPoint().x, right = diagonal.endPoint().x;
        const double bottom = diagonal.startPoint().y, top = diagonal.endPoint().y;
        // An offset profile covers only its part of the source.
        if (m_profileType == TqPf::kProfileOffset) {
            // Each side can only move inwards. For an offset from 200 to 500 in a view from 0 to
            // 400, the left side moves to station 200 and the right side stays at the view's end.
            if (m_offsetStartStation > view->startStation())
                left = view->transToAcad(m_offsetStartStation, 0.0, false).x;
            if (m_offsetEndStation < view->endStation())
                right = view->transToAcad(m_offsetEndStation, 0.0, false).x;
        }
        // The corners are already in drawing coordinates, so both transforms are the identity.
        // Front and back clipping are off, which leaves a plain rectangle with no limit in depth.
        ZcGiClipBoundary clip;
        clip.m_vNormal = ZcGeVector3d::kZAxis;
        clip.m_ptPoint = ZcGePoint3d::kOrigin;
        clip.m_aptPoints.append(ZcGePoint2d(left, bottom));
        clip.m_aptPoints.append(ZcGePoint2d(left, top));
        clip.m_aptPoints.append(ZcGePoint2d(right, top));
        clip.m_aptPoints.append(ZcGePoint2d(right, bottom));
        clip.m_xToClipSpace.setToIdentity();
        clip.m_xInverseBlockRefXForm.setToIdentity();
        clip.m_bClippingFront = false;
        clip.m_bClippingBack = false;
        clip.m_bDrawBoundary = false;
        const bool preview = tqbsIsDrawPreview();
        // The result is kept because a pop has to answer a push that succeeded. A preview draws
        // without the clip.
        const bool pushed = !preview && draw->geometry().pushClipBoundary(&clip);
        // Collects the points of neighbouring PVIs, so that an unbroken stretch is drawn as one
        // polyline and a linetype can run on across the PVIs.
        ZcGePoint3dArray run;
        for (int k = 0; k < count; ++k) {
            TqRsProfilePVI* pvi = pviOf(k);
            if (!pvi) continue;
            ZcGePoint2dArray piece;
            pvi->getPolyline(style, piece);
            // True when the next entry is the next PVI along the profile. With the indexes 2, 3,
            // 6, PVI 2 runs on into 3, the run is drawn after 3, and 6 starts a new one.
            const bool continues = k + 1 < count && (indexes ? indexes[k + 1] : k + 1) ==
                                                        (indexes ? indexes[k] : k) + 1;
            // The joint between two neighbours is left to the piece that follows; otherwise it
            // could stand twice in the run.
            if (continues && !piece.isEmpty()) piece.removeLast();
            for (const ZcGePoint2d& p : piece) run.append(view->transToAcad(p, false));
            if (continues) continue;
            // A single point makes no line. The traits are set anew before each polyline that is
            // drawn.
            if (run.length() > 1) {
                line->setSubEntityTraits(&draw->subEntityTraits(), this);
                draw->geometry().polyline(static_cast<std::uint32_t>(run.length()),
                                          run.asArrayPtr());
            }
            run.removeAll();
        }
        // The clip ends here, before the marks, so the PVIs' own drawing is not cut at the view's
        // edges. It also runs when the line itself is hidden.
        if (pushed) draw->geometry().popClipBoundary();
    }
    for (int k = 0; k < count; ++k)
        if (TqRsProfilePVI* pvi = pviOf(k)) pvi->worldDraw(draw, view, style);
    return true;
}

// ---- Cut and fill against the other profile

void TqDbProfile::drawAreas(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style,
                            int viewIndex) {
    // Visibility is tested before the other profile is opened, so a style that shows neither area
    // costs no database access.
    TqRsDisplayStyle* fillComponent = style->displayAreaFill(draw);
    TqRsDisplayStyle* cutComponent = style->displayAreaCut(draw);
    const bool fillShown = pfdVisible(fillComponent, this);
    const bool cutShown = pfdVisible(cutComponent, this);
    if ((!fillShown && !cutShown) || m_profileOtherId.isNull()) return;
    TqDbProfile* other = nullptr;
    if (zcdbOpenObject(other, m_profileOtherId, ZcDb::kForRead) != Zcad::eOk || !other) return;
    TqDbProfileStyle* otherStyle = other->overrideStyle(viewIndex);
    double fill = 0.0, cut = 0.0;
    // getVolumeArea allocates the polygons and hands them over. Only these are used here, not the
    // two sums, and they are released below whether or not the call succeeded.
    ZcArray<void*> fills, cuts;
    if (getVolumeArea(style, other, otherStyle, fill, cut, &fills, &cuts)) {
        const bool preview = tqbsIsDrawPreview();
        auto hatchAll = [&](ZcArray<void*>& polygons, TqRsDisplayStyle* component,
                            TqRsDisplayHatchStyle* pattern) {
            if (!pattern) return;
            for (void* p : polygons) {
                const auto* polygon = static_cast<const ZcGePolyline2d*>(p);
                ZcGePoint2dArray loop;
                ZcGeDoubleArray bulges;
                // Turns station and elevation into drawing coordinates. Every vertex gets a bulge
                // of 0, a straight side, because the loop needs as many bulges as points.
                for (int i = 0; i < polygon->numFitPoints(); ++i) {
                    const ZcGePoint3d at = view->transToAcad(polygon->fitPointAt(i), false);
                    loop.append(ZcGePoint2d(at.x, at.y));
                    bulges.append(0.0);
                }
                // Fewer than three corners enclose nothing that could be hatched.
                if (loop.length() < 3) continue;
                auto hatch = std::make_unique<ZcDbHatch>();
                hatch->appendLoop(ZcDbHatch::kPolyline, loop, bulges);
                // Angle and scale go in before the pattern, since setPattern builds the pattern's
                // lines from the values in force at that moment. The hatch is evaluated last, when
                // loop and pattern are both complete.
                hatch->setPatternAngle(pattern->angle());
                hatch->setPatternScale(pattern->scale());
                hatch->setPattern(pattern->type(), pattern->hatchName());
                hatch->setAssociative(false);
                hatch->setElevation(0.0);
                hatch->evaluateHatch();
                component->setSubEntityTraits(&draw->subEntityTraits(), this);
                component->setEntityProperties(hatch.get(), this);
                if (preview)
                    draw->geometry().draw(hatch.get());
                else
                    tqstDrawHatch(draw, hatch.get());
            }
        };
        if (fillShown) hatchAll(fills, fillComponent, style->displayHatchAreaFill(draw));
        if (cutShown) hatchAll(cuts, cutComponent, style->displayHatchAreaCut(draw));
    }
    // The polygons are freed on every path that reaches getVolumeArea; the early returns above
    // come before anything is allocated.
    pfdDeletePolygons(fills);
    pfdDeletePolygons(cuts);
    if (otherStyle) otherStyle->close();
    other->close();
}

// ---- Work elevation texts

void TqDbProfile::workStations(TqDbProfileView* view, TqDbProfileStyle* style, int viewIndex,
                               TqDbProfile* other, ZcGeDoubleArray& stations) {
    // Gathers stations option by option, profile 1 being this one and profile 2 the other. The
    // list is neither sorted nor freed of duplicates, and it may hold stations outside the view;
    // the caller filters those.
    if (style->workPointStart()) stations.append(startStation());
    if (style->workPointEnd()) stations.append(endStation());
    if (style->workPointKilometre() || style->workPointStationMajor() ||
        style->workPointStationMinor()) {
        if (TqDbAlignment* a = alignment()) {
            ZcArray<double> list;
            // The sign of an entry carries its kind: zero or more is a major station, less than
            // zero a minor one, and the absolute value is the length. So -120 is a minor station
            // at 120.
            a->getStationLength(list, 0, 1, style->workPointStationMinorStep(),
                                TqSt::kStationDigits2);
            const TqStStationEquation& equation = a->equations()[TqSt::kStationDigits2];
            for (double entry : list) {
                const double length = std::fabs(entry);
                // A station the borrowed stationing cannot carry is no station.
                if (a->useStationAlignment() && a->convertLength(length, true) == kPfdNoValue)
                    continue;
                int number = 0;
                // Of the numbered stations only those whose number divides by ten are taken: 30
                // is, 37 is not. The three tests are independent, so one length may be added by
                // more than one of them.
                if (style->workPointKilometre() &&
                    TqPfBand::stationNumber(a, equation, length, true, number) && number % 10 == 0)
                    stations.append(length);
                if (style->workPointStationMajor() && entry >= 0.0) stations.append(entry);
                if (style->workPointStationMinor() && entry < 0.0) stations.append(length);
            }
            a->close();
        }
    }
    if (style->workPointPVIProfile1()) getPVIStation(stations, 0.0, true);
    if (style->workPointPVIProfile2()) other->getPVIStation(stations, 0.0, true);
    auto xs = [&](const ZcGePoint2dArray& points) {
        for (const ZcGePoint2d& p : points) stations.append(p.x);
    };
    ZcGePoint2dArray points;
    if (style->workPointVGProfile1()) {
        getVGPoints(points);
        xs(points);
    }
    if (style->workPointVGProfile2()) {
        // The point list is shared by these blocks and emptied before each reuse, so that points
        // left from the block before cannot be added again.
        points.removeAll();
        other->getVGPoints(points);
        xs(points);
    }
    if (style->workPointExtremumProfile1()) {
        points.removeAll();
        getExtremumPoints(points);
        xs(points);
    }
    if (style->workPointExtremumProfile2()) {
        points.removeAll();
        other->getExtremumPoints(points);
        xs(points);
    }
    if (style->workPointIntersect()) {
        // The same view can stand at different places in the two profiles' lists, so it is looked
        // up by its id. intersectWith gets the places counted from 1, as the markers are: third
        // here and first there gives 3 and 1. A view not found gives 0.
        int otherIndex = -1;
        for (int i = 0; i < other->viewCount(); ++i)
            if (other->viewIdAt(i) == m_viewIds[viewIndex]) {
                otherIndex = i;
                break;
            }
        ZcGePoint3dArray crossings;
        intersectWith(other, ZcDb::kOnBothOperands, crossings, viewIndex + 1, otherIndex + 1);
        // The crossings come back in drawing coordinates and are turned into stations again
        // through the view.
        for (const ZcGePoint3d& p : crossings) stations.append(view->transToStEl(p, false).x);
    }
    if (style->workPointStationData()) {
        ZcArray<CString> names;
        names.append(m_workStationDataName);
        ZcArray<double> values;
        TqPfBand::stationDataStations(this, &names, values);
        for (double s : values) stations.append(s);
    }
}

void TqDbProfile::drawWorkTexts(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style,
                                int viewIndex) {
    TqRsDisplayStyle* fillComponent = style->displayElevationFill(draw);
    TqRsDisplayStyle* cutComponent = style->displayElevationCut(draw);
    const bool fillShown = pfdVisible(fillComponent, this);
    const bool cutShown = pfdVisible(cutComponent, this);
    if ((!fillShown && !cutShown) || m_profileOtherId.isNull()) return;
    TqDbProfile* other = nullptr;
    if (zcdbOpenObject(other, m_profileOtherId, ZcDb::kForRead) != Zcad::eOk || !other) return;
    ZcDbDatabase* db = view->database() ? view->database() : database();
    const TqStValue* elevation = tqstSettingsValue(kPfdElevationValue, db);
    // The format string may be changed below, so the drawing's settings value is cloned and never
    // touched itself. The clone, or the default value when there is no setting, belongs to this
    // method.
    std::unique_ptr<TqStValue> formatter(elevation ? elevation->clone()
                                                   : tqstDefaultValue(kPfdElevationValue));
    if (!formatter) {
        other->close();
        return;
    }
    if (!style->workTextFormat().IsEmpty()) formatter->setFormatString(style->workTextFormat());
    // One text object, never added to a database, serves all stations; the loop only changes its
    // contents, attachment and location.
    auto text = std::make_unique<ZcDbMText>();
    text->setDatabaseDefaults(db);
    if (!style->workTextStyle().isNull()) text->setTextStyle(style->workTextStyle());
    text->setTextHeight(style->workTextHeight());
    // A quarter turn: the texts read upwards off the line.
    text->setDirection(ZcGeVector3d(std::cos(1.5707963267948966), std::sin(1.5707963267948966), 0));
    ZcGeDoubleArray stations;
    workStations(view, style, viewIndex, other, stations);
    // The sign of the offset is dropped, because the side of the line is chosen by cut or fill.
    const double offset = std::fabs(style->workTextOffset());
    for (double s : stations) {
        if (!pfdInView(view, s)) continue;
        const double e1 = elevationAt(s), e2 = other->elevationAt(s);
        // Both profiles need an elevation here; without one the difference would be taken with the
        // huge "no value" number.
        if (e1 == kPfdNoValue || e2 == kPfdNoValue) continue;
        const ZcGePoint3d at = view->transToAcad(s, e1, false);
        const double difference = e1 - e2;
        text->setContents(formatter->valueString(difference));
        // With 101.2 here and 102.0 on the other profile the difference is -0.8, a cut. As the
        // text reads upwards, right attachment makes it end below the line, and left attachment
        // makes a fill start above it. Equal elevations count as fill and show zero.
        if (difference < 0.0) {
            if (!cutShown) continue;
            cutComponent->setSubEntityTraits(&draw->subEntityTraits(), this);
            text->setAttachment(ZcDbMText::kMiddleRight);
            text->setLocation(ZcGePoint3d(at.x, at.y - offset, 0.0));
        } else {
            if (!fillShown) continue;
            fillComponent->setSubEntityTraits(&draw->subEntityTraits(), this);
            text->setAttachment(ZcDbMText::kMiddleLeft);
            text->setLocation(ZcGePoint3d(at.x, at.y + offset, 0.0));
        }
        tqstDrawMText(draw, text.get());
    }
    other->close();
}

// ---- The chain in plan

void TqDbProfile::drawChain3d(ZcGiWorldDraw* draw) {
    TqDbProfileStyle* own = style();
    if (!own) return;
    TqRsDisplayStyle* component = own->displayChain3d(draw);
    const double step = own->chain3dStep();
    // The alignment is opened only for a visible chain, so a null pointer here stands for "hidden"
    // as well as for "not opened".
    TqDbAlignment* a = pfdVisible(component, this) ? alignment() : nullptr;
    // A step that does not advance gives no station list to walk.
    if (a && a->plan().isValid() && step > 0.0 && std::isfinite(step)) {
        const double first = startStation(), last = endStation();
        const double planEnd = a->plan().endStation();
        ZcGeDoubleArray stations;
        // Each station is a multiple of the step, not a running sum, so rounding errors do not
        // pile up. With step 20, a plan ending at 100 and a profile from 30 to 75, the loop gives
        // 40 and 60.
        for (long long k = 0;; ++k) {
            const double s = static_cast<double>(k) * step;
            if (s > planEnd) break;
            if (s >= first && s <= last) stations.append(s);
        }
        // The profile's ends rarely fall on a multiple of the step and are added when missing, at
        // the front and the back to keep the order. The example becomes 30, 40, 60, 75.
        if (!stations.contains(first)) stations.insertAt(0, first);
        if (!stations.contains(last)) stations.append(last);
        ZcGePoint3dArray chain;
        for (double s : stations) {
            const ZcGePoint2d p = a->pointLocation(s, 0.0);
            // A station without a place in plan or without an elevation is left out. The chain
            // then leaves no gap: the next segment joins the neighbours on either side.
            if (p.x == kPfdNoValue && p.y == kPfdNoValue) continue;
            const double e = elevationAt(s);
            if (e == kPfdNoValue) continue;
            chain.append(ZcGePoint3d(p.x, p.y, e));
        }
        component->setSubEntityTraits(&draw->subEntityTraits(), this);
        draw->subEntityTraits().setSelectionMarker(kPfdChainMarker);
        // Draws one segment for each neighbouring pair, so four points give three segments and a
        // single point gives none.
        for (int i = 0; i + 1 < chain.length(); ++i) {
            const ZcGePoint3d pair[2] = {chain[i], chain[i + 1]};
            draw->geometry().polyline(2, pair);
        }
    }
    if (a) a->close();
    own->close();
}
