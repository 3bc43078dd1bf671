// A PVI drawn in one profile view (its cross, the grade line arriving at it
// with its arrow, its curve with the construction lines), its nearest
// point, snaps and crossings through temporary element entities, and its
// name by the profile's naming formats.
#include <memory>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstgeometry.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Stored as the description, this text means the PVI has none of its own: setNullDescription
// writes it and isUserDescription compares against it without regard to case, so "%DEF%" counts as
// the default too.
const wchar_t* const kPvdDefault = L"%def%";
// The three field names are also lookup keys: connectToPVINameData registers them and
// layout_FeatureGetValue compares the requested name with the same constants, so a changed
// spelling must stay shared by both. Saved naming formats may hold these names as text.
const wchar_t* const kPvdCounter = L"Следующий счетчик";
const wchar_t* const kPvdStation = L"Пикет точки перелома";
const wchar_t* const kPvdElevation = L"Отметка точки перелома";
constexpr int kPvdIntegerValue = 0;
constexpr int kPvdElevationValue = 5;
constexpr int kPvdStationValue = 11;

// The component when it is to be drawn for the profile, its traits set.
TqRsDisplayStyle* pvdComponent(TqRsDisplayStyle* component, ZcGiWorldDraw* draw,
                               TqDbProfile* profile) {
    // A null or hidden component leaves the current traits untouched. On success the traits are
    // set on the draw context at once, so the caller has to draw its geometry before asking for
    // the next component.
    if (!component || !component->visibleForDraw(profile)) return nullptr;
    component->setSubEntityTraits(&draw->subEntityTraits(), profile);
    return component;
}

// A line of the profile plane through the view, clipped to its bound and
// drawn when something of it is inside.
void pvdLine(ZcGiWorldDraw* draw, TqDbProfileView* view, const ZcGeBoundBlock2d& bound,
             const ZcGePoint2d& from, const ZcGePoint2d& to) {
    ZcGePoint3d points[2] = {view->transToAcad(from, false), view->transToAcad(to, false)};
    if (!tqstClipLine(bound, points[0], points[1])) return;
    draw->geometry().polyline(2, points);
}

void pvdLines(ZcGiWorldDraw* draw, TqDbProfileView* view, const ZcGeBoundBlock2d& bound,
              const ZcGePoint2dArray& points) {
    // The bound i + 1 < length makes an empty or one-point array draw nothing. Each segment is
    // clipped by itself, so a curve that leaves the view and comes back keeps all its visible
    // parts.
    for (int i = 0; i + 1 < points.length(); ++i)
        pvdLine(draw, view, bound, points[i], points[i + 1]);
}

void pvdCross(ZcGiWorldDraw* draw, TqDbProfileView* view, ZcGeBoundBlock2d& bound,
              const ZcGePoint2d& at) {
    TqDbObjectStyle::worldDrawCross(draw, view->transToAcad(at, false), &bound, 0.0);
}

// Points already in the array before the call count as present, and a point repeated within found
// is added once.
void pvdAppendOnce(ZcGePoint3dArray& points, const ZcGePoint3dArray& found) {
    for (const ZcGePoint3d& p : found)
        if (!points.contains(p)) points.append(p);
}

}  // namespace

// ---- Drawing

void TqRsProfilePVI::worldDraw(ZcGiWorldDraw* draw, TqDbProfileView* view,
                               TqDbProfileStyle* style) const {
    assertReadEnabled();
    if (!draw || !view || !style) return;
    TqDbProfile* profile = ownerProfile();
    ZcGeBoundBlock2d bound = view->acadBound();
    if (pvdComponent(style->displayPVI(draw), draw, profile))
        pvdCross(draw, view, bound, position());
    // With no previous PVI there is no grade arriving here and no curve is drawn, so the cross is
    // all such a PVI shows.
    if (!m_prevPVI) return;
    TqRsDisplayStyle* tangent = style->displayTangent(draw);
    TqRsDisplayStyle* arrow = style->displayArrow(draw);
    // Visibility is tested here without setting traits, because the tangent and the arrow share
    // the end points computed below but need their own traits, set just before each is drawn.
    const bool tangentShown = tangent && tangent->visibleForDraw(profile);
    const bool arrowShown = arrow && arrow->visibleForDraw(profile);
    if (tangentShown || arrowShown) {
        // The grade line runs from the previous PVI's curve end to this one's curve start; the
        // stretch between the curve ends is left to the curve drawing further down.
        const ZcGePoint2d a = m_prevPVI->curveEndPoint();
        const ZcGePoint2d b = curveStartPoint();
        if (pvdComponent(tangent, draw, profile)) {
            const std::uint32_t pieces = style->tangentSegmentCount();
            // A profile of another alignment than the view's is dashed by
            // its pieces, so that it reads apart from the view's own.
            if (profile && profile->number() != view->number() && pieces > 1) {
                // The pieces join end to end: with 4 pieces, k = 1 runs from 0.25 to 0.5 of the
                // way from a to b. The cast to double keeps the division from truncating to 0, and
                // the pieces > 1 test above keeps 0 from becoming the divisor.
                for (std::uint32_t k = 0; k < pieces; ++k)
                    pvdLine(draw, view, bound, a + (b - a) * (double(k) / pieces),
                            a + (b - a) * (double(k + 1) / pieces));
            } else {
                pvdLine(draw, view, bound, a, b);
            }
        }
        // Traits are set again here since the tangent may have left its own. The arrow gets the
        // whole line together with the bound, not a line clipped beforehand as pvdLine does.
        if (pvdComponent(arrow, draw, profile)) {
            ZcDbLine line(view->transToAcad(a, false), view->transToAcad(b, false));
            TqDbObjectStyle::worldDrawArrow(draw, line, &bound, 1, 8.5, 1.2);
        }
    }
    // Drawn last, each curve method sets the traits of its own components, so nothing carries over
    // from the arrow.
    switch (m_curveType) {
        case kCurveCircular:
            drawCurveCircular(draw, view, style);
            break;
        case kCurveParabolic:
            drawCurveParabolic(draw, view, style);
            break;
        case kCurveAsymmetric:
            drawCurveAsymmetric(draw, view, style);
            break;
        default:
            break;
    }
}

// Draws what the three kinds of curve have in common. The caller passes the component for the
// curve line, since circular curves use displayCurve and both parabolic kinds displayParabola.
void TqRsProfilePVI::drawCurveCommon(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                     TqDbProfileStyle* style, TqRsDisplayStyle* line) const {
    TqDbProfile* profile = ownerProfile();
    const ZcGeBoundBlock2d bound = view->acadBound();
    if (pvdComponent(line, draw, profile)) {
        // The curve is drawn as chords between the points sampleCurve gives for this style, so its
        // smoothness depends on that sampling.
        ZcGePoint2dArray samples;
        sampleCurve(style, samples);
        pvdLines(draw, view, bound, samples);
    }
    // The construction lines join both curve ends to the PVI itself, and their visibility does not
    // depend on that of the curve line.
    if (pvdComponent(style->displayExtension(draw), draw, profile)) {
        pvdLine(draw, view, bound, curveStartPoint(), position());
        pvdLine(draw, view, bound, curveEndPoint(), position());
    }
}

void TqRsProfilePVI::drawCurveCircular(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                       TqDbProfileStyle* style) const {
    assertReadEnabled();
    // The checks of worldDraw are repeated so that a direct call for a PVI of another curve type,
    // or one without a previous PVI, draws nothing.
    if (m_curveType != kCurveCircular || !m_prevPVI || !draw || !view || !style) return;
    drawCurveCommon(draw, view, style, style->displayCurve(draw));
    ZcGeBoundBlock2d bound = view->acadBound();
    // The condition is tested first, so the traits change only when there is a through point to
    // mark.
    if (m_curveCondition == kConditionThroughPoint &&
        pvdComponent(style->displayThrough(draw), draw, ownerProfile()))
        pvdCross(draw, view, bound, m_throughPoint);
}

void TqRsProfilePVI::drawCurveParabolic(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                        TqDbProfileStyle* style) const {
    assertReadEnabled();
    if (m_curveType != kCurveParabolic || !m_prevPVI || !draw || !view || !style) return;
    drawCurveCommon(draw, view, style, style->displayParabola(draw));
    ZcGeBoundBlock2d bound = view->acadBound();
    if (m_curveCondition == kConditionThroughPoint &&
        pvdComponent(style->displayThrough(draw), draw, ownerProfile()))
        pvdCross(draw, view, bound, m_throughPoint);
}

void TqRsProfilePVI::drawCurveAsymmetric(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                         TqDbProfileStyle* style) const {
    assertReadEnabled();
    if (m_curveType != kCurveAsymmetric || !m_prevPVI || !draw || !view || !style) return;
    drawCurveCommon(draw, view, style, style->displayParabola(draw));
    ZcGeBoundBlock2d bound = view->acadBound();
    // The cross marks the end of the first of the two parabolas, not m_throughPoint, and only
    // under the length projection condition. It still uses the style's through component.
    if (m_curveCondition == kConditionLengthProjection &&
        pvdComponent(style->displayThrough(draw), draw, ownerProfile()))
        pvdCross(draw, view, bound, m_curveAsymmetric1.endPoint());
}

// ---- Nearest point

double TqRsProfilePVI::distanceTo(const ZcGePoint2d& point, ZcGePoint2d& closest) const {
    assertReadEnabled();
    // The search covers the grade after this PVI and its curve, whereas worldDraw draws the grade
    // before it. The tangent gives the first candidate, so closest is set whatever the curve type.
    const ZcGeLineSeg2d after = tangentAfter(false);
    closest = after.closestPointTo(point, ZcGeContext::gTol);
    double best = closest.distanceTo(point);
    auto consider = [&](const ZcGePoint2d& candidate) {
        const double d = candidate.distanceTo(point);
        // The strict comparison keeps the earlier candidate on a tie. With the tangent 2.0 away
        // and a curve 1.5 away the curve wins; with both at 1.5 the tangent's point stays.
        if (d < best) {
            best = d;
            closest = candidate;
        }
    };
    switch (m_curveType) {
        case kCurveCircular:
            consider(m_curveCircular.closestPointTo(point, ZcGeContext::gTol));
            break;
        case kCurveParabolic:
            consider(m_curveParabolic.closestPointTo(point));
            break;
        case kCurveAsymmetric:
            consider(m_curveAsymmetric1.closestPointTo(point));
            consider(m_curveAsymmetric2.closestPointTo(point));
            break;
        default:
            break;
    }
    return best;
}

double TqRsProfilePVI::distanceTo(const ZcGePoint2d& point) const {
    ZcGePoint2d closest;
    return distanceTo(point, closest);
}

ZcGePoint2d TqRsProfilePVI::closestPointTo(const ZcGePoint2d& point) const {
    ZcGePoint2d closest;
    distanceTo(point, closest);
    return closest;
}

// ---- Snaps and crossings

Zcad::ErrorStatus TqRsProfilePVI::getOsnapPoints(
    ZcDb::OsnapMode mode, int marker, const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
    const ZcGeMatrix3d& viewXform, const ZcDbObjectId& viewId, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The distances below are measured in profile coordinates, so the pick is converted through
    // the view first; the element is later given the unconverted pick point.
    const ZcGePoint2d pick = tqpfGetStElPoint(pickPoint, viewId);
    const ZcGeLineSeg2d after = tangentAfter(false);
    double best = after.closestPointTo(pick, ZcGeContext::gTol).distanceTo(pick);
    // Stays null while the tangent is nearest; only a strictly nearer curve fills it.
    std::unique_ptr<TqDbProfileEntity> element;
    switch (m_curveType) {
        case kCurveCircular:
            if (m_curveCircular.closestPointTo(pick, ZcGeContext::gTol).distanceTo(pick) < best)
                element = std::make_unique<TqDbProfileEntityCurveCircular>(m_curveCircular);
            break;
        case kCurveParabolic:
            if (m_curveParabolic.closestPointTo(pick).distanceTo(pick) < best)
                element = std::make_unique<TqDbProfileEntityCurveParabolic>(m_curveParabolic);
            break;
        case kCurveAsymmetric: {
            const double first = m_curveAsymmetric1.closestPointTo(pick).distanceTo(pick);
            // The first parabola lowers best, so the second has to beat both it and the tangent.
            // With the tangent at 3, the first at 2 and the second at 2.5, the first is chosen;
            // with the second at 1, the second is.
            const bool firstNearer = first < best;
            if (firstNearer) best = first;
            if (m_curveAsymmetric2.closestPointTo(pick).distanceTo(pick) < best)
                element = std::make_unique<TqDbProfileEntityCurveParabolic>(m_curveAsymmetric2);
            else if (firstNearer)
                element = std::make_unique<TqDbProfileEntityCurveParabolic>(m_curveAsymmetric1);
            break;
        }
        default:
            break;
    }
    if (!element)
        element = std::make_unique<TqDbProfileEntityTangent>(after.startPoint(), after.endPoint());
    // The element is a local object created just for this call, so it must be told its view before
    // it is asked for snaps. It is freed on return.
    element->setOwnerView(viewId);
    return element->getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints,
                                   geomIds);
}

Zcad::ErrorStatus TqRsProfilePVI::intersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                                ZcGePoint3dArray& points, int thisMarker,
                                                int otherMarker, const ZcDbObjectId& viewId) const {
    assertReadEnabled();
    if (!entity) return Zcad::eOk;
    // Crossings go into a separate array first, so a point found on both the curve and the
    // tangent, such as one where they meet, is added once.
    auto cross = [&](TqDbProfileEntity& element) {
        element.setOwnerView(viewId);
        ZcGePoint3dArray found;
        element.intersectWith(entity, type, found, thisMarker, otherMarker);
        pvdAppendOnce(points, found);
    };
    switch (m_curveType) {
        case kCurveCircular: {
            TqDbProfileEntityCurveCircular element(m_curveCircular);
            cross(element);
            break;
        }
        case kCurveParabolic: {
            TqDbProfileEntityCurveParabolic element(m_curveParabolic);
            cross(element);
            break;
        }
        case kCurveAsymmetric: {
            TqDbProfileEntityCurveParabolic first(m_curveAsymmetric1);
            cross(first);
            TqDbProfileEntityCurveParabolic second(m_curveAsymmetric2);
            cross(second);
            break;
        }
        default:
            break;
    }
    // The tangent is crossed for every curve type, including a PVI without a curve. The result is
    // eOk even when nothing crosses, so callers have to look at the array.
    const ZcGeLineSeg2d after = tangentAfter(false);
    TqDbProfileEntityTangent tangent(after.startPoint(), after.endPoint());
    cross(tangent);
    return Zcad::eOk;
}

// ---- Names

void TqRsProfilePVI::setDescription(const CString& text) {
    assertWriteEnabled();
    // Text equal to the default marker makes the PVI use the profile's format again, just as
    // setNullDescription does.
    m_description = text;
}

void TqRsProfilePVI::setNullDescription() {
    assertWriteEnabled();
    m_description = kPvdDefault;
}

bool TqRsProfilePVI::isUserDescription() const {
    assertReadEnabled();
    return m_description.CompareNoCase(kPvdDefault) != 0;
}

CString TqRsProfilePVI::description() const {
    assertReadEnabled();
    // A user's text is returned as it stands, without going through the naming formats.
    if (isUserDescription()) return m_description;
    // This fallback is the result when the PVI has no owner profile or is not found among the
    // profile's PVIs.
    CString result(L"ВУ");
    TqDbProfile* profile = ownerProfile();
    if (!profile) return result;
    TqStFeatureData data;
    connectToPVINameData(data, 0);
    // The value callback is not handed the PVI; it reads it from layout_data, which must therefore
    // be filled before the format is expanded below.
    layout_data.currentPVI = const_cast<TqRsProfilePVI*>(this);
    const int count = profile->pviCount();
    int counter = 0;
    for (int i = 0; i < count; ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        if (pvi != this) {
            // Counts the PVIs ahead of this one. When the profile skips user-named PVIs they are
            // left out, except the first, which always counts. For the third PVI with a user-named
            // second, the counter is 1 with skipping and 2 without.
            if (!(profile->skipUserPVIDescription() && i > 0 && pvi->isUserDescription()))
                ++counter;
            continue;
        }
        CString format;
        // Tested before the end case, so a profile with a single PVI names it by the start format.
        if (i == 0) {
            format = profile->startPVIDescription();
        } else if (i == count - 1) {
            format = profile->endPVIDescription();
        } else {
            format = profile->midPVIDescription();
            // Only a middle PVI sets its counter.
            layout_data.nextCounter = counter;
        }
        result = tqstContentToDisplay(format, &data);
        break;
    }
    // Reset once the text is made, so the shared data does not keep this PVI's pointer and counter
    // for the next naming.
    layout_data = LayoutData();
    return result;
}

void TqRsProfilePVI::connectToPVINameData(TqStFeatureData& data, int withoutCounter) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqRsProfilePVI::layout_FeatureGetValue);
    // A nonzero withoutCounter leaves the counter out of the fields offered; station and elevation
    // are always there.
    if (withoutCounter == 0)
        data.valueAppend(tqstDefaultValue(kPvdIntegerValue, kPvdCounter), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(kPvdStationValue, kPvdStation), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(kPvdElevationValue, kPvdElevation), 1, 0, 0);
}

int TqRsProfilePVI::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                           const TqStValue* format) {
    const TqRsProfilePVI* pvi = layout_data.currentPVI;
    // User-named PVIs have no field values, since their text does not come from a format.
    if (!pvi || pvi->isUserDescription()) return 0;
    if (name == kPvdCounter) {
        // A counter of -1 means that none was set, and the field is reported as having no value.
        if (layout_data.nextCounter == -1) return 0;
        value = COleVariant(static_cast<int>(layout_data.nextCounter));
        return 1;
    }
    if (name == kPvdStation) {
        TqDbProfile* profile = pvi->ownerProfile();
        TqDbAlignment* alignment = nullptr;
        if (profile && !profile->alignmentId().isNull())
            zcdbOpenObject(alignment, profile->alignmentId(), ZcDb::kForRead);
        if (alignment) {
            value = COleVariant(
                tqdbStationToString(pvi->station(), alignment, 0, const_cast<TqStValue*>(format)));
            // The alignment is closed only after the station text is made, as the conversion uses
            // the open object. If there is none, or it does not open, value stays untouched.
            alignment->close();
        }
        return 1;
    }
    if (name == kPvdElevation) {
        value = COleVariant(pvi->elevation());
        return 1;
    }
    return 1;
}
