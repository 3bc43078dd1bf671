// The breakline's derived lines (the sampled lower line and a fault's upper
// line), its drawing, snaps and explode, and its splits and offsets.
#include <algorithm>
#include <cmath>
#include <memory>

#include "internal/tqsfsurfacecurve.h"
#include "tqsurfaceobjects/tqdbbreakline.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Selection markers: the upper or side line, the texts, the line itself.
constexpr ZcGsMarker kBreaklineMarkerUpper = 1;
constexpr ZcGsMarker kBreaklineMarkerTexts = 3;
constexpr ZcGsMarker kBreaklineMarkerLine = 0;

// The text whose height spaces a fault's two elevation lines.
constexpr const wchar_t* kBreaklineSpacingSample = L"123.456789";

}  // namespace

// Answers true for every type, so the callers here do not test the result. drawFault,
// subGetOsnapPoints and subExplode all build their lower line with it.
bool TqDbBreakline::getDownPolyline(TqDb3dPolyline& line) const {
    assertReadEnabled();
    ZcGePoint3dArray samples;
    getSamplePoints(samples);
    tqsfcurve::fillThrough(line, samples);
    line.setPropertiesFrom(this);
    return true;
}

// Builds a temporary plan through the sample points, shifts it sideways if asked, then looks up an
// upper elevation for each resulting vertex on this line's own plan. The target is emptied after
// the fault test, so off a fault it stays untouched, while a later failure leaves it without its
// former vertices.
bool TqDbBreakline::getUpPolyline(TqDb3dPolyline& line, double offset) const {
    assertReadEnabled();
    if (!isFault()) return false;
    line.reset(0);
    ZcGePoint3dArray samples;
    getSamplePoints(samples);
    if (samples.isEmpty()) return false;
    ZcDbPolyline plan;
    for (int i = 0; i < samples.length(); ++i)
        plan.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(samples[i].x, samples[i].y));
    // A lone sample is doubled so that the plan has two vertices, a segment of no length, instead
    // of a single point.
    if (samples.length() == 1) plan.addVertexAt(1, ZcGePoint2d(samples[0].x, samples[0].y));
    // Declared outside the branch because `curve` may point into it until the loop below has
    // finished.
    tqsfcurve::HostPieces offsets;
    const ZcDbPolyline* curve = &plan;
    if (offset != 0.0) {
        // The type sets the side and the argument gives the distance alone: 2 and -2 both become
        // -2 for type 3 and 2 for type 4.
        const double signedOffset = m_type == 3 ? -std::fabs(offset) : std::fabs(offset);
        if (plan.getOffsetCurves(signedOffset, offsets.curves) != Zcad::eOk ||
            offsets.count() != 1 || !offsets.plan(0))
            return false;
        curve = offsets.plan(0);
    }
    const ZcDbPolyline* own = polyline();
    for (unsigned j = 0; j < curve->numVerts(); ++j) {
        ZcGePoint3d p, closest;
        curve->getPointAt(j, p);
        // An offset curve can have other vertices than the line, so elevations are matched by
        // nearest point, not by index. The nearest point lies on the plan, as elevationUpAtPoint
        // needs; passing p itself would give 0 beside the line. The false argument keeps the
        // search within the line's ends.
        const double z = own->getClosestPointTo(p, closest, false) == Zcad::eOk
                             ? elevationUpAtPoint(closest)
                             : tqsfcurve::kNoElevation;
        line.addVertexAt(static_cast<int>(j), ZcGePoint3d(p.x, p.y, z), 0.0);
    }
    line.setPropertiesFrom(this);
    return true;
}

// Drawing.
bool TqDbBreakline::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    if (isFault()) drawFault(wd);
    if (tqsfcurve::settingsFor(*this).m_bBrkShowText) drawTexts(wd);
    wd->subEntityTraits().setSelectionMarker(kBreaklineMarkerLine);
    return TqDb3dPolyline::subWorldDraw(wd);
}

// A plan view gets the side line, if the settings ask for it, and nothing more. Other views get
// the wall between the foot and the upper line, and then the upper line itself.
void TqDbBreakline::drawFault(ZcGiWorldDraw* wd) const {
    const TqObSettingsDrawing& settings = tqsfcurve::settingsFor(*this);
    TqDb3dPolyline lower(1.0, 0.0);
    getDownPolyline(lower);
    ZcDbObjectId continuous;
    tqdbGetLinetypeIdFromString(L"CONTINUOUS", continuous);
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    const bool plan = tqutIsPlanView(wd);
    if (plan && settings.m_bBrkFaultShowSide) {
        TqDb3dPolyline side(1.0, 0.0);
        if (getUpPolyline(side, settings.m_dBrkFaultSideOffset)) {
            // The side line is drawn as an entity of its own, so a by-block colour is replaced by
            // the breakline's colour.
            ZcCmColor colour = tqedStringToColor(settings.m_strBrkFaultSideColor);
            if (colour.isByBlock()) colour = color();
            // Linetype and colour are set after getUpPolyline, which copies this line's properties
            // to the side line and would overwrite them.
            side.setLinetype(continuous);
            side.setColor(colour);
            traits.setSelectionMarker(kBreaklineMarkerUpper);
            side.worldDraw(wd);
        }
    }
    // Seen from above, a vertical wall falls onto the line itself, so plan views stop here.
    if (plan) return;
    TqDb3dPolyline upper(1.0, 0.0);
    // Offset 0 puts the upper line straight above the samples, which lets its vertices be paired
    // by index with those of the lower line.
    if (!getUpPolyline(upper, 0.0)) return;
    // The wall faces are drawn directly and take the current traits, so linetype and colour must
    // be set before the loop.
    traits.setLineType(continuous);
    traits.setTrueColor(color());
    // One vertical quadrilateral per sampled segment.
    const int n = static_cast<int>(std::min(lower.numVerts(), upper.numVerts()));
    // One face: its corner count 4, followed by the four indices into `wall`, which makes the list
    // length 5.
    const std::int32_t faces[] = {4, 0, 1, 2, 3};
    for (int i = 1; i < n; ++i) {
        // The corners run round the outline, up at the earlier vertex and down at the later one.
        // Listing both lower points before both upper ones in the same direction would make the
        // face cross itself.
        const ZcGePoint3d wall[] = {lower.positionAt(i - 1), upper.positionAt(i - 1),
                                    upper.positionAt(i), lower.positionAt(i)};
        wd->geometry().shell(4, wall, 5, faces);
    }
    // Picking this line reports the marker that subGetOsnapPoints answers with snaps on the upper
    // line.
    traits.setSelectionMarker(kBreaklineMarkerUpper);
    upper.worldDraw(wd);
}

// Each vertex gets its elevation as text, and a fault gets the upper elevation one line step
// further. Heights and spacings from the settings pass through the same scaling, so the gaps grow
// with the text.
void TqDbBreakline::drawTexts(ZcGiWorldDraw* wd) const {
    const TqObSettingsDrawing& settings = tqsfcurve::settingsFor(*this);
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    const ZcGiTextStyle style =
        tqsfcurve::textStyle(settings.m_strBrkTextStyle,
                             tqutCalculateTxtHeightToDrw(settings.m_dBrkTextHeight, working));
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setTrueColor(tqedStringToColor(settings.m_strBrkTextColor));
    const ZcGeVector3d offset =
        tqsfcurve::ucsVector(tqutCalculateTxtHeightToDrw(settings.m_dBrkTextSpaceX, working),
                             tqutCalculateTxtHeightToDrw(settings.m_dBrkTextSpaceY, working));
    const ZcGeVector3d direction = tqsfcurve::ucsTextDirection();
    // Measuring a fixed sample instead of each elevation keeps the step equal at every vertex. A
    // height of 2.5 gives a step of 2.5 + 0.25 = 2.75.
    const double h = style.extents(kBreaklineSpacingSample, false, -1, true).y;
    const ZcGeVector3d lineStep = tqsfcurve::ucsVector(0.0, h + h / 10.0);
    traits.setSelectionMarker(kBreaklineMarkerTexts);
    const int precision = tqsfcurve::linearPrecision(*this);
    const bool fault = isFault();
    for (unsigned i = 0; i < numVerts(); ++i) {
        const ZcGePoint3d p = positionAt(static_cast<int>(i));
        const CString lowerText = tqsfcurve::elevationText(p.z, precision);
        wd->geometry().text(p + offset, ZcGeVector3d::kZAxis, direction, lowerText.GetString(), -1,
                            true, style);
        // The upper elevation has a meaning on faults alone; elsewhere elevationUpAt would answer
        // -1e20 and that would be written out.
        if (!fault) continue;
        const CString upperText =
            tqsfcurve::elevationText(elevationUpAt(static_cast<int>(i)), precision);
        wd->geometry().text(p + offset + lineStep, ZcGeVector3d::kZAxis, direction,
                            upperText.GetString(), -1, true, style);
    }
}

// Snaps and explode.
Zcad::ErrorStatus TqDbBreakline::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                                   const ZcGePoint3d& pickPoint,
                                                   const ZcGePoint3d& lastPoint,
                                                   const ZcGeMatrix3d& viewXform,
                                                   ZcGePoint3dArray& snapPoints,
                                                   ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    const TqObSettingsDrawing& settings = tqsfcurve::settingsFor(*this);
    // Any marker other than those of the line and the texts counts as the upper line, so picking a
    // text snaps to the breakline itself.
    if (gsSelectionMark != kBreaklineMarkerLine && gsSelectionMark != kBreaklineMarkerTexts) {
        TqDb3dPolyline upper(1.0, 0.0);
        // The snap line is built at m_dBrkFaultOffset, the same distance that subExplode uses.
        // Without an upper line the answer is eOk and no points are added.
        if (!getUpPolyline(upper, settings.m_dBrkFaultOffset)) return Zcad::eOk;
        // The temporary line is a plain polyline without fault parts, so it is asked with the
        // marker of the line itself.
        upper.getOsnapPoints(mode, kBreaklineMarkerLine, pickPoint, lastPoint, viewXform,
                             snapPoints, geomIds);
        return Zcad::eOk;
    }
    // The setting chooses between the base class's snaps and snaps on the sampled line of straight
    // segments.
    if (settings.m_bBrkUsePlanOsnap)
        return TqDb3dPolyline::subGetOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint,
                                                 viewXform, snapPoints, geomIds);
    TqDb3dPolyline lower(1.0, 0.0);
    getDownPolyline(lower);
    lower.getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                         geomIds);
    return Zcad::eOk;
}

// Gives the sampled lower line for every type and adds the upper line when one can be built.
// Released entities belong to the caller through the array; an upper line that could not be built
// is freed by its pointer.
Zcad::ErrorStatus TqDbBreakline::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto lower = std::make_unique<TqDb3dPolyline>(1.0, 0.0);
    getDownPolyline(*lower);
    entities.append(lower.release());
    auto upper = std::make_unique<TqDb3dPolyline>(1.0, 0.0);
    if (getUpPolyline(*upper, tqsfcurve::settingsFor(*this).m_dBrkFaultOffset))
        entities.append(upper.release());
    return Zcad::eOk;
}

// Splits and offsets.
Zcad::ErrorStatus TqDbBreakline::getSplitCurves(const ZcGeDoubleArray& params,
                                                ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The array may already hold entries of the caller. Remembering its length makes makePieces
    // start at the new pieces and leave the earlier ones alone.
    const int first = curves.length();
    if (polyline()->getSplitCurves(params, curves) != Zcad::eOk) return tqsfcurve::kPlanFailed;
    return makePieces(first, curves);
}

Zcad::ErrorStatus TqDbBreakline::getSplitCurves(const ZcGePoint3dArray& points,
                                                ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const int first = curves.length();
    if (polyline()->getSplitCurves(points, curves) != Zcad::eOk) return tqsfcurve::kPlanFailed;
    return makePieces(first, curves);
}

// Replaces each host polyline from `first` on with a breakline in the same slot, so the order of
// the pieces along the line is kept. An entry that is no polyline stays as it is.
Zcad::ErrorStatus TqDbBreakline::makePieces(int first, ZcDbVoidPtrArray& curves) const {
    // Only a line with a positive number is recorded, and only when the split has given at least
    // one piece.
    if (m_number > 0 && curves.length() > first)
        tqsfcurve::recordBreaklineSplit(m_number, isClosed());
    const bool fault = isFault();
    for (int c = first; c < curves.length(); ++c) {
        auto* host = static_cast<ZcDbEntity*>(curves[c]);
        ZcDbPolyline* piece = ZcDbPolyline::cast(host);
        if (!piece) continue;
        auto made = std::make_unique<TqDbBreakline>(*this);
        // The copy constructor has detached the piece, so number and surface name are set again
        // here.
        made->setNumber(c == first ? m_number : tqsfcurve::kPieceNumber);
        made->setSurfaceName(m_surfaceName);
        // The geometry must come before the elevations: it sets the vertex count, and
        // setElevationUpAt ignores an index outside the list.
        made->setPolyline(piece);
        for (unsigned j = 0; j < piece->numVerts(); ++j) {
            ZcGePoint3d p;
            piece->getPointAt(j, p);
            made->setElevationAt(j, elevationAtPoint(p));
            // The piece's vertices lie on the original plan, so a new end gets an interpolated
            // value: a cut midway along a straight segment with upper elevations 10.5 and 12.5
            // gives 11.5.
            if (fault) made->setElevationUpAt(static_cast<int>(j), elevationUpAtPoint(p));
        }
        // `piece` is the same object as `host`, so it can be freed only after its last vertex has
        // been read.
        delete host;
        made->setLayer(layerId());
        curves[c] = made.release();
    }
    return Zcad::eOk;
}

// The copy begins with this line's elevations. Without `rederive` the vertex counts are equal on a
// fault, and setPolyline then leaves the upper elevations alone. The result is detached from the
// surface and belongs to the caller.
TqDbBreakline* TqDbBreakline::offsetCopy(ZcDbPolyline* plan, bool rederive) const {
    auto* copy = new TqDbBreakline(*this);
    copy->setPolyline(plan);
    if (rederive) {
        const bool fault = isFault();
        for (unsigned j = 0; j < plan->numVerts(); ++j) {
            ZcGePoint3d p, closest;
            plan->getPointAt(j, p);
            // A vertex without a nearest point keeps what setPolyline left it.
            if (polyline()->getClosestPointTo(p, closest, false) != Zcad::eOk) continue;
            copy->setElevationAt(j, elevationAtPoint(closest));
            if (fault) copy->setElevationUpAt(static_cast<int>(j), elevationUpAtPoint(closest));
        }
    }
    copy->setPropertiesFrom(this);
    return copy;
}

Zcad::ErrorStatus TqDbBreakline::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The host's curves are collected apart from the caller's array, which receives finished
    // breaklines alone.
    tqsfcurve::HostPieces results;
    if (polyline()->getOffsetCurves(distance, results.curves) != Zcad::eOk)
        return tqsfcurve::kPlanFailed;
    // Types 1, 5 and 6 keep what the plan leaves them.
    const bool follows = m_type == 0 || m_type == 2 || isFault();
    const bool single = results.count() == 1;
    for (int c = 0; c < results.count(); ++c) {
        ZcDbPolyline* plan = results.plan(c);
        if (!plan) continue;
        // Elevations can be carried over by index when there is one result with the same vertex
        // count. A line of five vertices is looked up again when its offset has four, or when it
        // falls into two curves, even if one of them has five.
        const bool rederive = follows && (!single || plan->numVerts() != numVerts());
        curves.append(offsetCopy(plan, rederive));
    }
    return Zcad::eOk;
}
