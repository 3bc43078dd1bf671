// The drawing of the design-check results of an alignment: zones and signs
// of its design-check profile, signs of its plan and the border crosses,
// each zone and sign with a marker and a message the alignment keeps.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi.h"

namespace {

// Every curve made on the way, deleted when the region is done.
struct ErrorRegionCurves {
    // The list owns its entities: whatever is appended here must not be deleted, closed or handed
    // on elsewhere, and pointers into it die when getRegion returns.
    ZcDbVoidPtrArray list;
    ~ErrorRegionCurves() {
        for (int i = 0; i < list.length(); ++i) delete static_cast<ZcDbEntity*>(list[i]);
    }
};

// A bulge belongs to the segment that leaves its vertex, so the value passed here shapes the link
// to the vertex appended next.
void errorRegionAppend(ZcDbPolyline& polyline, const ZcGePoint2d& point, double bulge) {
    polyline.addVertexAt(polyline.numVerts(), point, bulge);
}

// The edge of the piece at the offset: a copy of it at 0, else its one
// offset curve; null when there is not exactly one.
ZcDbPolyline* errorRegionEdge(const ZcDbPolyline& piece, double offset, ErrorRegionCurves& made) {
    if (offset == 0.0) {
        auto* copy = new ZcDbPolyline();
        for (unsigned i = 0; i < piece.numVerts(); ++i) {
            ZcGePoint2d p;
            piece.getPointAt(i, p);
            double bulge = 0.0;
            piece.getBulgeAt(i, bulge);
            copy->addVertexAt(i, p, bulge);
        }
        made.list.append(copy);
        return copy;
    }
    // Every resulting curve goes into made before the status and count are tested, so a failed or
    // split offset leaves nothing undeleted.
    ZcDbVoidPtrArray curves;
    const Zcad::ErrorStatus es = piece.getOffsetCurves(offset, curves);
    for (int i = 0; i < curves.length(); ++i) made.list.append(curves[i]);
    if (es != Zcad::eOk || curves.length() != 1) return nullptr;
    return ZcDbPolyline::cast(static_cast<ZcDbEntity*>(curves[0]));
}

}  // namespace

// Joins the plan into one polyline, cuts out the piece between the two stations, offsets it to
// both sides and walks the two edges as one closed ring. The ring is appended to points and
// bulges, one bulge per point; every false return comes before the first append, so the arrays are
// then unchanged.
bool TqDbAlignmentErrorStyle::getRegion(TqDbAlignment* alignment, double station1, double station2,
                                        double offset1, double offset2, ZcGePoint2dArray& points,
                                        ZcArray<double>& bulges) const {
    if (!alignment || station1 == kNoLength || station2 == kNoLength) return false;
    // The stations may come in either order: 250 and 100 give the same region as 100 and 250.
    const double start = std::min(station1, station2);
    const double end = std::max(station1, station2);
    TqDbAlignmentStyle* alignmentStyle = alignment->style();
    if (!alignmentStyle) return false;
    // A spiral sampled in no segment would leave a gap: one at least.
    const double segments = std::max<std::uint32_t>(alignmentStyle->spiralSegmentCount(), 1u);
    alignmentStyle->close();

    ErrorRegionCurves made;
    auto* whole = new ZcDbPolyline();
    made.list.append(whole);
    const TqRsAlignmentPlan& plan = alignment->plan();
    // Each tangent or arc brings both its ends, so neighbours that meet put two vertices at the
    // joint. An arc keeps its bulge on the start vertex; the 0 on its end vertex keeps the link to
    // the next element straight.
    for (int i = 0; i < plan.count(); ++i) {
        TqRsPlanEntity* element = plan.at(i);
        if (element->type() == TqSt::kPlanEntityTangent) {
            errorRegionAppend(*whole, element->startPoint(), 0.0);
            errorRegionAppend(*whole, element->endPoint(), 0.0);
        } else if (TqRsPlanEntityCurve* curve = element->asCurve()) {
            errorRegionAppend(*whole, curve->startPoint(), curve->bulge());
            errorRegionAppend(*whole, curve->endPoint(), 0.0);
        } else if (TqRsPlanEntitySpiral* spiral = element->asSpiral()) {
            // A spiral becomes straight chords. With a length of 100 and 20 segments the step
            // handed over is 5.
            ZcArray<ZcGePoint3d> samples;
            spiral->spiral().math_getPolyline(spiral->length() / segments, samples);
            for (int k = 0; k < samples.length(); ++k)
                errorRegionAppend(*whole, ZcGePoint2d(samples[k].x, samples[k].y), 0.0);
        }
    }
    if (whole->numVerts() < 2) return false;

    ZcGePoint3d p1, p2;
    // The stations are located on the alignment itself, but a spiral in the polyline is only
    // chords, so such a point can lie beside it. The closest point on the polyline is taken
    // because the split needs points on the curve.
    const ZcGePoint2d a = alignment->pointLocation(start, 0);
    const ZcGePoint2d b = alignment->pointLocation(end, 0);
    if (whole->getClosestPointTo(ZcGePoint3d(a.x, a.y, 0), p1) != Zcad::eOk ||
        whole->getClosestPointTo(ZcGePoint3d(b.x, b.y, 0), p2) != Zcad::eOk)
        return false;
    ZcGePoint3dArray at;
    at.append(p1);
    at.append(p2);
    ZcDbVoidPtrArray pieces;
    const Zcad::ErrorStatus split = whole->getSplitCurves(at, pieces);
    // The pieces are taken over before the split status is tested, so they are deleted on failure
    // too.
    for (int i = 0; i < pieces.length(); ++i) made.list.append(pieces[i]);
    if (split != Zcad::eOk) return false;
    // True when the point is one of the piece's two ends, within the library's tolerance.
    auto isEnd = [](const ZcDbPolyline& piece, const ZcGePoint3d& p) {
        ZcGePoint3d first, last;
        piece.getStartPoint(first);
        piece.getEndPoint(last);
        return first.isEqualTo(p, ZcGeContext::gTol) || last.isEqualTo(p, ZcGeContext::gTol);
    };
    const ZcDbPolyline* piece = nullptr;
    // The number of pieces tells where the cuts fell. On an alignment from 0 to 500, a zone
    // 100-200 gives three pieces and the middle one is wanted. A zone 0-200 gives two, and the
    // wanted one has both cut points as its ends. A zone 0-500 leaves the whole line as one piece.
    // Any other count leaves piece null and the region fails.
    if (pieces.length() == 1) {
        piece = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(pieces[0]));
    } else if (pieces.length() == 2) {
        for (int i = 0; i < 2 && !piece; ++i) {
            const ZcDbPolyline* candidate = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(pieces[i]));
            if (candidate && isEnd(*candidate, p1) && isEnd(*candidate, p2)) piece = candidate;
        }
    } else if (pieces.length() == 3) {
        piece = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(pieces[1]));
    }
    if (!piece) return false;

    // Both edges come from the same piece, so they run the same way; the ring below relies on this
    // when it reverses the second one. The second is not tried once the first has failed.
    const ZcDbPolyline* first = errorRegionEdge(*piece, offset1, made);
    const ZcDbPolyline* second = first ? errorRegionEdge(*piece, offset2, made) : nullptr;
    if (!first || !second) return false;
    // The arrays may already hold points, so the ring has to close on its own first point and not
    // on points[0].
    const int base = points.length();
    for (unsigned i = 0; i < first->numVerts(); ++i) {
        ZcGePoint2d p;
        first->getPointAt(i, p);
        double bulge = 0.0;
        first->getBulgeAt(i, bulge);
        points.append(p);
        bulges.append(bulge);
    }
    // The second edge is walked from its end to its start. The bulge of the segment between j-1
    // and j is stored at j-1 and changes sign when walked backwards. With bulges 0.4, 0, 0 on
    // three vertices, the values appended are 0, -0.4, 0; the last 0 makes the side back to the
    // first edge straight.
    for (int j = static_cast<int>(second->numVerts()) - 1; j >= 0; --j) {
        ZcGePoint2d p;
        second->getPointAt(static_cast<unsigned>(j), p);
        double bulge = 0.0;
        if (j >= 1) second->getBulgeAt(static_cast<unsigned>(j - 1), bulge);
        points.append(p);
        bulges.append(-bulge);
    }
    // The first point is repeated to close the ring, which lets drawZones draw the outline without
    // a closed flag.
    points.append(points[base]);
    bulges.append(0.0);
    return true;
}

// Draws each zone as a hatch with an outline, using one hatch object whose loop is replaced from
// zone to zone. A zone holds its two stations in x and y, and the caller's array is changed where
// a station is clamped. The marker goes down by one per drawn zone and is passed back for the next
// call.
void TqDbAlignmentErrorStyle::drawZones(ZcGiWorldDraw* worldDraw, TqDbAlignment* alignment,
                                        int hatchComponent, double offset1, double offset2,
                                        int loopType, int component, ZcArray<ZcGePoint2d>& zones,
                                        const ZcArray<CString>& messages, int& marker) const {
    TqRsDisplayHatchStyle* pattern = m_arrDisplayHatchStyles2d[hatchComponent];
    TqRsDisplayStyle* display = m_arrDisplayStyles2d[component];
    auto hatch = std::make_unique<ZcDbHatch>();
    hatch->setAssociative(false);
    hatch->setElevation(0.0);
    hatch->setPatternAngle(pattern->angle());
    hatch->setPatternScale(pattern->scale());
    hatch->setPattern(pattern->type(), pattern->hatchName());
    const TqRsAlignmentPlan& plan = alignment->plan();
    // The host's arrays come from another module: only as far as both go.
    const int count = std::min(zones.length(), messages.length());
    for (int i = 0; i < count; ++i) {
        ZcGePoint2d& zone = zones[i];
        const bool startValid = plan.isStationValid(zone.x) != 0;
        const bool endValid = plan.isStationValid(zone.y) != 0;
        if (!startValid && !endValid) continue;
        // A zone that runs past one end is cut to the alignment: on one from 0 to 500, stations
        // -20 and 80 become 0 and 80. This takes x as the lower station.
        if (!startValid) zone.x = plan.startStation();
        if (!endValid) zone.y = plan.endStation();
        ZcGePoint2dArray points;
        ZcArray<double> bulges;
        // A zone without a region is skipped before the marker is used, so no message is kept for
        // something that was not drawn.
        if (!getRegion(alignment, zone.x, zone.y, offset1, offset2, points, bulges)) continue;
        ZcGeDoubleArray loopBulges;
        for (int k = 0; k < bulges.length(); ++k) loopBulges.append(bulges[k]);
        hatch->appendLoop(loopType, points, loopBulges);
        // The marker and its message are appended together, so the same index in both arrays
        // belongs to the same zone. Keep the two appends paired.
        alignment->errorGsMarkerArray().append(marker);
        alignment->errorStringArray().append(messages[i]);
        // The marker has to be set before the drawing calls, since it applies to the geometry that
        // follows: here both the hatch and its outline.
        worldDraw->subEntityTraits().setSelectionMarker(marker);
        --marker;
        // The style is applied twice: to the draw traits, for the outline, and to the hatch, which
        // is an entity with properties of its own.
        display->setSubEntityTraits(&worldDraw->subEntityTraits(), alignment);
        display->setEntityProperties(hatch.get(), alignment);
        // The hatch pattern has to be computed again for the new loop before it is drawn.
        hatch->evaluateHatch();
        if (tqbsIsDrawPreview())
            hatch->worldDraw(worldDraw);
        else
            tqstDrawHatch(worldDraw, hatch.get());
        ZcDbPolyline outline;
        for (int k = 0; k < points.length(); ++k)
            outline.addVertexAt(static_cast<unsigned>(k), points[k], bulges[k]);
        tqstDrawPolyline(worldDraw, &outline);
        // The loop just drawn is taken out again; otherwise the next zone's hatch would cover this
        // zone as well.
        hatch->removeLoopAt(hatch->numLoops() - 1);
    }
}

// Draws a filled disc with a letter at each valid station. The three arrays run in parallel, and
// one text object is reused with new contents and place for each sign.
void TqDbAlignmentErrorStyle::drawSigns(ZcGiWorldDraw* worldDraw, TqDbAlignment* alignment,
                                        const ZcDbObjectId& textStyle, double size, double offset,
                                        int signComponent, int letterComponent,
                                        const ZcArray<int>& kinds, const ZcArray<double>& stations,
                                        const ZcArray<CString>& messages, int& marker) const {
    TqRsDisplayStyle* sign = m_arrDisplayStyles2d[signComponent];
    TqRsDisplayStyle* letter = m_arrDisplayStyles2d[letterComponent];
    ZcDbMText text;
    if (ZcDbDatabase* db = alignment->database()) text.setDatabaseDefaults(db);
    text.setTextStyle(textStyle);
    text.setTextHeight(size * 0.5);
    text.setDirection(ZcGeVector3d::kXAxis);  // rotation 0
    text.setAttachment(ZcDbMText::kMiddleCenter);
    const TqRsAlignmentPlan& plan = alignment->plan();
    // The disc's centre lies half a size beyond the offset, away from the alignment, so the disc
    // touches the offset line. With size 4, an offset of 10 gives 12, -10 gives -12, and 0 counts
    // as positive and gives 2.
    const double out = offset + (offset >= 0.0 ? 1.0 : -1.0) * size * 0.5;
    // The host's arrays come from another module: only as far as all three go.
    const int count = std::min({kinds.length(), stations.length(), messages.length()});
    for (int i = 0; i < count; ++i) {
        if (!plan.isStationValid(stations[i])) continue;
        const ZcGePoint2d place2d = alignment->pointLocation(stations[i], out);
        const ZcGePoint3d place(place2d.x, place2d.y, 0.0);
        // Disc and letter share one marker, recorded before either visibility test because each of
        // the two may be hidden separately.
        alignment->errorGsMarkerArray().append(marker);
        alignment->errorStringArray().append(messages[i]);
        worldDraw->subEntityTraits().setSelectionMarker(marker);
        if (sign->visibleForDraw(alignment)) {
            sign->setSubEntityTraits(&worldDraw->subEntityTraits(), alignment);
            worldDraw->subEntityTraits().setFillType(kZcGiFillAlways);
            worldDraw->geometry().circle(place, size * 0.5, ZcGeVector3d::kZAxis);
            // The fill is switched off again so that later geometry is not filled.
            worldDraw->subEntityTraits().setFillType(kZcGiFillNever);
        }
        // The kind indexes the letter table. A kind outside it gets no letter, while the disc and
        // the message remain.
        if (letter->visibleForDraw(alignment) && kinds[i] >= 0 &&
            kinds[i] < TqAg::kErrorLetterCount) {
            letter->setSubEntityTraits(&worldDraw->subEntityTraits(), alignment);
            text.setContents(TqAg::g_strErrorLetters[kinds[i]]);
            text.setLocation(place);
            tqstDrawMText(worldDraw, &text);
        }
        --marker;
    }
}

// Draws in a fixed order: profile zones, profile signs, plan signs, border crosses. The marker and
// message lists are rebuilt on each plan-view draw; in other views the method returns before
// clearing them, so they keep their last contents.
void TqDbAlignmentErrorStyle::draw(ZcGiWorldDraw* worldDraw, TqDbAlignment* alignment,
                                   const ZcDbObjectId& profileId) {
    if (!worldDraw || !alignment || !isView2D(worldDraw)) return;
    alignment->errorGsMarkerArray().removeAll();
    alignment->errorStringArray().removeAll();
    // One counter runs down through all the calls below, so no marker repeats within a draw. Two
    // zones and a sign take INT_MAX, INT_MAX - 1 and INT_MAX - 2.
    int marker = INT_MAX;
    auto visible = [&](int component) {
        return m_arrDisplayStyles2d[component]->visibleForDraw(alignment);
    };
    const Fields& f = m_fields;

    if (visible(kProfileSymbol) || visible(kProfileSign) || visible(kProfileRegionCurve) ||
        visible(kProfileRegionGrade)) {
        TqDbStyleEntity* profile = nullptr;
        // A profile that does not open only drops the profile's part; the plan signs and crosses
        // are still drawn.
        if (zcdbOpenObject(profile, profileId, ZcDb::kForRead) == Zcad::eOk) {
            ZcArray<std::int32_t> kinds;
            ZcArray<double> stations;
            ZcArray<CString> messages, curveMessages, gradeMessages;
            ZcArray<ZcGePoint2d> curveZones, gradeZones;
            TqAgObjectsApp* app = tqagApplication();
            if (app &&
                app->getProfileErrorData(profile, this, kinds, stations, messages, curveZones,
                                         curveMessages, gradeZones, gradeMessages)) {
                if (visible(kProfileRegionCurve) && !curveZones.isEmpty())
                    drawZones(worldDraw, alignment, 1, f.profileVerticalCurveLeftOffset,
                              f.profileVerticalCurveRightOffset, 1, kProfileRegionCurve, curveZones,
                              curveMessages, marker);
                if (visible(kProfileRegionGrade) && !gradeZones.isEmpty())
                    drawZones(worldDraw, alignment, 0, f.profileGradeMinimumLeftOffset,
                              f.profileGradeMinimumRightOffset, 2, kProfileRegionGrade, gradeZones,
                              gradeMessages, marker);
                // One visible component of the two is enough to go on, because drawSigns tests
                // disc and letter again for each sign.
                if (!kinds.isEmpty() && (visible(kProfileSign) || visible(kProfileSymbol))) {
                    // The profile data gives 32-bit kinds in an array of another element type than
                    // drawSigns takes, so they are copied over.
                    ZcArray<int> signKinds;
                    for (int i = 0; i < kinds.length(); ++i) signKinds.append(kinds[i]);
                    drawSigns(worldDraw, alignment, f.profileTextStyle, f.profileSignSize,
                              f.profileSignOffset, kProfileSign, kProfileSymbol, signKinds,
                              stations, messages, marker);
                }
            }
            profile->close();
        }
    }

    if (visible(kPlanSymbol) || visible(kPlanSign)) {
        ZcArray<int> kinds;
        ZcArray<double> stations;
        ZcArray<CString> messages;
        if (validatePlan(alignment, kinds, stations, messages, true))
            drawSigns(worldDraw, alignment, f.planTextStyle, f.planSignSize, f.planSignOffset,
                      kPlanSign, kPlanSymbol, kinds, stations, messages, marker);
    }

    // The crosses are not computed here but taken from the alignment's stored list. They share one
    // component, so its traits are set once before the loop.
    if (visible(kBorderSign) && f.borderCheck && !alignment->errorBorderArray().isEmpty()) {
        m_arrDisplayStyles2d[kBorderSign]->setSubEntityTraits(&worldDraw->subEntityTraits(),
                                                              alignment);
        const ZcGePoint3dArray& crosses = alignment->errorBorderArray();
        for (int i = 0; i < crosses.length(); ++i)
            worldDrawCross(worldDraw, crosses[i], nullptr, 0.0);
    }
}
