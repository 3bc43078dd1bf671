// The default content of the vertical-geometry band's layouts, and the four
// feature callbacks that answer a label's values, anchor points, direction
// and mirroring from the element being drawn (layout_data).
#include <cmath>

#include "com/colevariant.h"
#include "../internal/tqpfbandvgtexts.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"

namespace {

constexpr const wchar_t* kBvfColour = L"7";
constexpr const wchar_t* kBvfAnchor = L"<ОБЪЕКТ>";
// Marks a coordinate that was not found. It is assigned and compared as it stands, never
// calculated, so testing it with == is exact.
constexpr double kBvfNoValue = -1e20;
// Means leave the value's own setting alone. It is negative so that 0 can still be passed as a
// real precision, as the station and curve fields do.
constexpr int kBvfDefault = -1;
constexpr int kBvfGradeFormat = 3;

// The field of a new value of the kind and feature: a grade format or a
// precision applied when given.
CString bvfField(int type, const wchar_t* feature, int gradeFormat, int precision) {
    // The value belongs to this function: it is deleted below, after its field text has been
    // taken. A null result gives an empty field instead.
    TqStValue* value = tqstDefaultValue(type, feature);
    if (!value) return CString();
    // The two settings are tested separately, each by the value's real class, so an argument that
    // does not suit the kind of value is ignored.
    if (auto* grade = dynamic_cast<TqStValueGrade*>(value); grade && gradeFormat != kBvfDefault)
        grade->setFormat(static_cast<TqSt::GradeFormatType>(gradeFormat));
    if (auto* number = dynamic_cast<TqStValueDouble*>(value); number && precision != kBvfDefault)
        number->setPrecision(static_cast<TqSt::PrecisionType>(precision));
    const CString field = value->formatString();
    delete value;
    return field;
}

// One default text component, written as a table row. The members are filled by position in the
// braced lists below, so changing their order here changes the meaning of every row.
struct BvfText {
    const wchar_t* name;
    CString contents;
    // A location number as layout_FeatureGetLocation resolves it: 80 to 82 on the band's top edge,
    // 83 to 85 at half height, 86 to 88 on the bottom edge, 1090 to 1092 on the graph. Each group
    // runs start, middle, end. 89 is a curve's extremum.
    unsigned anchor;
    double height;
    double offsetX;
    double offsetY;
    unsigned attachment;
    double angleDegrees;  // 0: none
};

// Builds the component on the heap and hands it to the layout, which keeps it when append
// succeeds. Most accessors return references, so the assignments below write straight into the
// component.
void bvfAppend(TqRsLabelLayout& layout, const BvfText& row) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(row.name);
    text->contents() = row.contents;
    text->anchorEntity() = CString(kBvfAnchor);
    text->anchorPoint() = row.anchor;
    text->height() = row.height;
    text->offsetX() = row.offsetX;
    text->offsetY() = row.offsetY;
    text->attachment() = row.attachment;
    // A row with angle 0 keeps the angle the component was constructed with; others are converted
    // from degrees to radians.
    if (row.angleDegrees != 0.0) text->angle() = tqutDegToRad(row.angleDegrees);
    text->color() = tqedStringToColor(kBvfColour);
    // A name the layout already holds is refused; the component is not leaked.
    if (!layout.append(text)) delete text;
}

CString bvfGradeField() {
    return bvfField(TqSt::kValueGrade, TqPfVG::kGrade, kBvfGradeFormat, kBvfDefault);
}

CString bvfLengthField() {
    return bvfField(TqSt::kValueDistance, TqPfVG::kHorizontalLength, kBvfDefault, kBvfDefault);
}

// Precision 0 is a real setting here, unlike the grade and length fields, which keep the precision
// of their default value.
CString bvfEndStationField() {
    return bvfField(TqSt::kValueStation, TqPfVG::kEndStation, kBvfDefault, 0);
}

}  // namespace

void TqDbProfileViewBandStyleVG::removeAllLayoutComponents() {
    // Uphill, downhill, level, the ten sign-specific curve layouts, crest, sag.
    static constexpr int kOrder[kLayoutCount] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 4};
    // Each of the fifteen places appears once in the order list. A layout added to the class must
    // be added there too, or its old content survives a reset.
    for (int place : kOrder) m_layouts[place].removeAll();
}

void TqDbProfileViewBandStyleVG::createDefaultFG() {
    // Must come before the first change, since this call is what opens the style's state for
    // modification and undo.
    assertWriteEnabled();
    // Clearing first matters because a layout refuses a name it already holds: an old component
    // would stay and its new default would be dropped.
    removeAllLayoutComponents();
    const CString grade = bvfGradeField();
    const CString length = bvfLengthField();
    const CString endStation = bvfEndStationField();
    TqRsLabelLayout& up = m_layouts[0];
    // A rising line leaves the upper start corner and the lower end corner of the cell free, so
    // the grade goes to 80 and the length to 88. The end station stands upright at 85, half way up
    // the cell's end.
    bvfAppend(up, {L"Уклон (Текст)", grade, 80, 1.6, 0.5, -0.5, 0, 0.0});
    bvfAppend(up, {L"Расстояние (Текст)", length, 88, 1.6, -0.5, 0.5, 8, 0.0});
    bvfAppend(up, {L"Пикет конца (Текст)", endStation, 85, 1.0, -0.5, 0.5, 7, 90.0});
    TqRsLabelLayout& down = m_layouts[1];
    // Mirrored against the uphill layout: a falling line leaves the upper end corner (82) and the
    // lower start corner (86) free.
    bvfAppend(down, {L"Уклон (Текст)", grade, 82, 1.6, -0.5, -0.5, 2, 0.0});
    bvfAppend(down, {L"Расстояние (Текст)", length, 86, 1.6, 0.5, 0.5, 6, 0.0});
    bvfAppend(down, {L"Пикет конца (Текст)", endStation, 85, 1.0, -0.5, 0.5, 7, 90.0});
    TqRsLabelLayout& level = m_layouts[2];
    // Both texts hang on the middle of the level line, 1091, and are kept apart by opposite
    // vertical offsets and different attachments.
    bvfAppend(level, {L"Уклон (Текст)", grade, 1091, 1.6, 0.0, 0.5, 7, 0.0});
    bvfAppend(level, {L"Расстояние (Текст)", length, 1091, 1.6, 0.0, -0.5, 1, 0.0});

    // Only a crest whose grade goes from plus to minus has its highest point inside the curve.
    // With grades of one sign, or a zero grade at one end, that point falls on an end of the
    // curve, so places 6 to 9 get no extremum text.
    createDefaultCrestCurve(m_layouts[5], true);
    for (int place : {6, 7, 8, 9}) createDefaultCrestCurve(m_layouts[place], false);
    // The general crest layout serves any pair of grades, so it carries the extremum text. Where a
    // curve has no such point, location 89 is refused for it.
    createDefaultCrestCurve(m_layouts[3], true);
    createDefaultSagCurve(m_layouts[10], true);
    for (int place : {11, 12, 13, 14}) createDefaultSagCurve(m_layouts[place], false);
    createDefaultSagCurve(m_layouts[4], true);
}

void TqDbProfileViewBandStyleVG::createDefaultEG() {
    assertWriteEnabled();
    removeAllLayoutComponents();
    const CString grade = bvfGradeField();
    // The same corners as in createDefaultFG, but with the horizontal offset doubled to 1.0 and,
    // for the sloping lines, a text height of 1.5.
    bvfAppend(m_layouts[0], {L"Уклон (Текст)", grade, 80, 1.5, 1.0, -0.5, 0, 0.0});
    bvfAppend(m_layouts[1], {L"Уклон (Текст)", grade, 82, 1.5, -1.0, -0.5, 2, 0.0});
    bvfAppend(m_layouts[2], {L"Уклон (Текст)", grade, 1091, 1.6, 0.0, 0.5, 7, 0.0});
}

namespace {

// Shared by crest and sag: the two differ only in the offset and attachment of the radius and
// extremum texts, which change sides with the direction of the bulge. Names are the same in both,
// so the layout must not already hold them.
void bvfCurve(TqRsLabelLayout& layout, bool crest, bool withExtremum) {
    const CString radius = bvfField(TqSt::kValueDistance, TqPfVG::kCurveRadius, kBvfDefault, 0);
    const CString length = bvfField(TqSt::kValueDistance, TqPfVG::kCurveFullLength, kBvfDefault, 0);
    // One component holds two fields. The formatting only joins their field texts; the numbers are
    // put in when the label is drawn.
    bvfAppend(layout, {L"Радиус и длина (Текст)",
                       tqutStringFormat(L"R-%s K-%s", radius.GetString(), length.GetString()), 1091,
                       1.6, 0.0, crest ? -0.5 : 0.5, crest ? 1u : 7u, 0.0});
    // The grade format is left as the default value has it and the precision set to 0, the reverse
    // of bvfGradeField, which sets the format and leaves the precision.
    bvfAppend(layout, {L"Входной уклон (Текст)",
                       bvfField(TqSt::kValueGrade, TqPfVG::kGradeIn, kBvfDefault, 0), 80, 1.0, 0.5,
                       -0.5, 0, 0.0});
    bvfAppend(layout, {L"Выходной уклон (Текст)",
                       bvfField(TqSt::kValueGrade, TqPfVG::kGradeOut, kBvfDefault, 0), 82, 1.0,
                       -0.5, -0.5, 2, 0.0});
    bvfAppend(layout, {L"Пикет конца (Текст)",
                       bvfField(TqSt::kValueStation, TqPfVG::kCurveEndStation, kBvfDefault, 0), 88,
                       1.0, -0.5, 0.5, 6, 90.0});
    if (withExtremum)
        bvfAppend(layout, {L"Пикет экстремума (Текст)",
                           bvfField(TqSt::kValueStation, TqPfVG::kExtremumStation, kBvfDefault, 0),
                           89, 1.0, 0.0, crest ? 0.5 : -0.5, crest ? 3u : 5u, 90.0});
}

}  // namespace

void TqDbProfileViewBandStyleVG::createDefaultCrestCurve(TqRsLabelLayout& layout,
                                                         bool withExtremum) {
    bvfCurve(layout, true, withExtremum);
}

void TqDbProfileViewBandStyleVG::createDefaultSagCurve(TqRsLabelLayout& layout, bool withExtremum) {
    bvfCurve(layout, false, withExtremum);
}

void TqDbProfileViewBandStyleVG::updateDefaultCurve() {
    assertWriteEnabled();
    // An empty layout is the only sign used here, so one with even a single component is left
    // exactly as it is, and a second call changes nothing that the first one filled.
    if (m_layouts[3].count() == 0) createDefaultCrestCurve(m_layouts[3], true);
    if (m_layouts[4].count() == 0) createDefaultSagCurve(m_layouts[4], true);
    if (m_layouts[6].count() == 0) createDefaultCrestCurve(m_layouts[6], false);
    if (m_layouts[7].count() == 0) createDefaultCrestCurve(m_layouts[7], false);
    if (m_layouts[11].count() == 0) createDefaultSagCurve(m_layouts[11], false);
    if (m_layouts[12].count() == 0) createDefaultSagCurve(m_layouts[12], false);
}

// ---- Feature callbacks

namespace {

// The common guard of the value and location callbacks. A fresh LayoutData has no profile and
// index -1, so it gives null and both callbacks answer 0.
TqRsProfilePVI* bvfPVI() {
    const auto& d = TqDbProfileViewBandStyleVG::layout_data;
    if (!d.profile || d.pviIndex < 0 || d.pviIndex >= d.profile->pviCount()) return nullptr;
    return d.profile->pviAt(d.pviIndex);
}

CString bvfStation(double station, const TqStValue* format) {
    // The station text clones the format; it is not changed.
    return TqMtProfile::stationToStringProfile(station, const_cast<TqStValue*>(format));
}

// Names that have no meaning at a PVI without a curve. kHorizontalLength can be listed because a
// tangent's horizontal length is answered before this test is reached.
bool bvfIsCurveValue(const CString& name) {
    return name == TqPfVG::kCurveRadius || name == TqPfVG::kCurveFullLength ||
           name == TqPfVG::kCurveLength || name == TqPfVG::kCurveProjectionLength ||
           name == TqPfVG::kHorizontalLength || name == TqPfVG::kCurvature ||
           name == TqPfVG::kChord || name == TqPfVG::kDomer || name == TqPfVG::kBisector ||
           name == TqPfVG::kCurveElevation;
}

}  // namespace

// A chain in which the first matching name answers. Values of the tangent and of the PVI itself
// come first, then those that depend on the curve. 0 means that the element has no such value.
int TqDbProfileViewBandStyleVG::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const TqStValue* format) {
    const LayoutData& d = layout_data;
    TqRsProfilePVI* pvi = bvfPVI();
    if (!pvi) return 0;
    // Any kind other than crest or sag counts as a tangent here, even the initial 0, while
    // layout_FeatureGetLocation accepts only the four named kinds.
    const bool tangent = d.elementKind != kElementCrest && d.elementKind != kElementSag;
    // Only kElementTangentBefore takes the tangent before the PVI. Curve elements fall to the one
    // after it, so segment values asked for a curve describe the outgoing tangent.
    const ZcGeLineSeg2d segment = d.elementKind == kElementTangentBefore
                                      ? pvi->tangentBefore(d.hideCurves)
                                      : pvi->tangentAfter(d.hideCurves);
    const ZcGePoint2d s0 = segment.startPoint(), s1 = segment.endPoint();
    // This name has two meanings: for a tangent the difference in station, 150 for a segment from
    // 100 to 250; for a curve its projected length, answered further down.
    if (name == TqPfVG::kHorizontalLength && tangent) {
        value = s1.x - s0.x;
        return 1;
    }
    if (name == TqPfVG::kGradeLength) {
        // Measured along the slope in station and elevation: 40 along and 9 up give 41, where the
        // horizontal length would be 40.
        value = s0.distanceTo(s1);
        return 1;
    }
    if (name == TqPfVG::kGrade) {
        // The size alone, so a grade of -0.025 is labelled 0.025; the cell's line shows whether it
        // rises or falls. kGradeIn and kGradeOut keep their sign.
        value =
            std::fabs(d.elementKind == kElementTangentBefore ? pvi->gradeIn(1) : pvi->gradeOut(1));
        return 1;
    }
    if (name == TqPfVG::kStartStation) {
        value = bvfStation(s0.x, format);
        return 1;
    }
    if (name == TqPfVG::kStartElevation) {
        value = s0.y;
        return 1;
    }
    if (name == TqPfVG::kEndStation) {
        value = bvfStation(s1.x, format);
        return 1;
    }
    if (name == TqPfVG::kEndElevation) {
        value = s1.y;
        return 1;
    }
    if (name == TqPfVG::kElevationChange) {
        value = s1.y - s0.y;
        return 1;
    }
    if (name == TqPfVG::kPVINumber) {
        // The index counts from 0 and the label from 1.
        value = d.pviIndex + 1;
        return 1;
    }
    if (name == TqPfVG::kPVIStation) {
        value = bvfStation(pvi->station(), format);
        return 1;
    }
    if (name == TqPfVG::kPVIElevation) {
        value = pvi->elevation();
        return 1;
    }
    const int type = pvi->curveType();
    const bool curve = type != TqRsProfilePVI::kCurveNone;
    if (name == TqPfVG::kGradeIn) {
        value = pvi->gradeIn(1);
        return 1;
    }
    if (name == TqPfVG::kGradeOut) {
        value = pvi->gradeOut(1);
        return 1;
    }
    if (name == TqPfVG::kGradeChange) {
        value = pvi->gradeChange(1);
        return 1;
    }
    if (name == TqPfVG::kCurveType) {
        // The range test protects the table lookup. A type outside 0 to 3 leaves the value as it
        // came.
        if (type >= 0 && type <= 3) value = CString(TqPfVG::kCurveTypeTexts[type]);
        return 1;
    }
    // Must stay ahead of the curve values below, which read radius, length and chord without
    // checking for a curve themselves.
    if (bvfIsCurveValue(name) && !curve) return 0;
    if (name == TqPfVG::kCurveElevation) {
        // The height of the profile at the PVI's station, as opposed to kPVIElevation, which is
        // the elevation of the PVI itself.
        value = d.profile->elevationAt(pvi->station());
        return 1;
    }
    if (name == TqPfVG::kCurveRadius) {
        value = std::fabs(pvi->curveRadius());
        return 1;
    }
    if (name == TqPfVG::kCurveFullLength || name == TqPfVG::kCurveLength) {
        value = pvi->lengthFull();
        return 1;
    }
    if (name == TqPfVG::kAsymmetricProjection1 || name == TqPfVG::kAsymmetricLength1) {
        // Only an asymmetric curve has two separate parts, so any other type has no value here.
        if (type != TqRsProfilePVI::kCurveAsymmetric) return 0;
        value = pvi->lengthProjectionAsymmetric1();
        return 1;
    }
    if (name == TqPfVG::kAsymmetricProjection2 || name == TqPfVG::kAsymmetricLength2) {
        if (type != TqRsProfilePVI::kCurveAsymmetric) return 0;
        value = pvi->lengthProjectionAsymmetric2();
        return 1;
    }
    if (name == TqPfVG::kCurveProjectionLength || name == TqPfVG::kHorizontalLength) {
        value = pvi->lengthProjection();
        return 1;
    }
    if (name == TqPfVG::kCurveAngle || name == TqPfVG::kCurveAngleShort) {
        if (type != TqRsProfilePVI::kCurveCircular) return 0;
        const ZcGeCircArc2d arc = pvi->curveCircular();
        // The sweep of the arc in radians. The absolute value makes it independent of the
        // direction in which the arc runs.
        value = std::fabs(arc.endAng() - arc.startAng());
        return 1;
    }
    if (name == TqPfVG::kCurvature) {
        const double radius = pvi->curveRadius();
        // A zero radius gives curvature 0 instead of a division by zero. The sign of the radius is
        // kept here, though the radius label drops it: -2000 would give -0.0005.
        value = radius == 0.0 ? 0.0 : 1.0 / radius;
        return 1;
    }
    if (name == TqPfVG::kCurveTangent || name == TqPfVG::kTangent) {
        if (type != TqRsProfilePVI::kCurveCircular) return 0;
        value = pvi->curveTangent();
        return 1;
    }
    if (name == TqPfVG::kChord) {
        value = pvi->curveChord();
        return 1;
    }
    if (name == TqPfVG::kDomer) {
        value = pvi->curveDomer();
        return 1;
    }
    if (name == TqPfVG::kBisector) {
        value = pvi->curveBisector();
        return 1;
    }
    if (name == TqPfVG::kCurveStartStation) {
        value = bvfStation(pvi->curveStartPoint().x, format);
        return 1;
    }
    if (name == TqPfVG::kCurveStartElevation) {
        value = pvi->curveStartPoint().y;
        return 1;
    }
    if (name == TqPfVG::kCurveEndStation) {
        value = bvfStation(pvi->curveEndPoint().x, format);
        return 1;
    }
    if (name == TqPfVG::kCurveEndElevation) {
        value = pvi->curveEndPoint().y;
        return 1;
    }
    if (name == TqPfVG::kExtremumStation) {
        value = bvfStation(pvi->curveExtremumPoint().x, format);
        return 1;
    }
    if (name == TqPfVG::kExtremumElevation) {
        value = pvi->curveExtremumPoint().y;
        return 1;
    }
    // A name matched by no branch leaves the value untouched and still answers 1.
    return 1;
}

// Finds x and y separately: the number's column gives start, middle or end, its row the height.
// Number 85, for example, is the end of the element at half the band's height. The point is
// written only at the very end, so a 0 leaves it unchanged.
int TqDbProfileViewBandStyleVG::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                          const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    TqRsProfilePVI* pvi = bvfPVI();
    if (!pvi || !d.view) return 0;
    double start = kBvfNoValue, end = kBvfNoValue, extremum = kBvfNoValue;
    const bool tangent =
        d.elementKind == kElementTangentBefore || d.elementKind == kElementTangentAfter;
    if (tangent) {
        const ZcGeLineSeg2d segment = d.elementKind == kElementTangentBefore
                                          ? pvi->tangentBefore(d.hideCurves)
                                          : pvi->tangentAfter(d.hideCurves);
        start = d.view->transToAcad(segment.startPoint(), false).x;
        end = d.view->transToAcad(segment.endPoint(), false).x;
    } else if (d.elementKind == kElementCrest || d.elementKind == kElementSag) {
        // Only x is kept, so the elevation passed may be anything; heights come from the band's
        // edges, not from the profile.
        start = d.view->transToAcad(pvi->curveStartPoint().x, 0.0, false).x;
        end = d.view->transToAcad(pvi->curveEndPoint().x, 0.0, false).x;
        // Without an extremum the marker stays in place and location 89 is refused below.
        if (pvi->curveIsExtremumPointExist())
            extremum = d.view->transToAcad(pvi->curveExtremumPoint().x, 0.0, false).x;
    } else {
        return 0;
    }
    const double half = std::fabs(end - start) / 2.0;
    // In a reversed graph the start lies to the right of the end. From start 100 to end 60 the
    // half is 20 and the middle 80, which adding the half would miss.
    const double middle = d.graphReversed ? start - half : start + half;
    if (start == kBvfNoValue || end == kBvfNoValue || middle == kBvfNoValue) return 0;

    double x = 0.0;
    switch (number) {
        case 80:
        case 83:
        case 86:
        case 1090:
            x = start;
            break;
        case 81:
        case 84:
        case 87:
        case 1091:
            x = middle;
            break;
        case 82:
        case 85:
        case 88:
        case 1092:
            x = end;
            break;
        case 89:
            if (tangent || extremum == kBvfNoValue) return 0;
            x = extremum;
            break;
        default:
            return 0;
    }

    const double length = std::fabs(d.bandTopY - d.bandBottomY);
    const TqDbProfileViewBandStyleVG* style = d.style;
    // Supplies the default shifts when the record names no style.
    const Settings fallback;
    const Settings& s = style ? style->m_settings : fallback;
    // Shifts are fractions of the band's height, counted up from its bottom edge. With the
    // defaults and a band from 10 to 20, a crest has its bottom at 10 and middle at 17, a sag its
    // top at 20 and middle at 13.
    const double crestBottom = d.bandBottomY + length * s.graphCurveCrestShiftBottom;
    const double crestMiddle = d.bandBottomY + length * s.graphCurveCrestShiftMiddle;
    const double sagTop = d.bandBottomY + length * s.graphCurveSagShiftTop;
    const double sagMiddle = d.bandBottomY + length * s.graphCurveSagShiftMiddle;
    // Only the signs of the two grades are used below, to choose the shape of the curve symbol.
    const double in = pvi->gradeIn(0);
    const double out = pvi->gradeOut(0);
    const bool crest = pvi->curveSide() == TqRsProfilePVI::kSideCrest;
    // Starts from the caller's y, which is also what remains if a tangent's line is not known.
    double y = point.y;
    bool haveY = true;
    if (number >= 80 && number <= 82) {
        y = d.bandTopY;
    } else if (number >= 83 && number <= 85) {
        y = d.bandBottomY + length / 2.0;
    } else if (number >= 86 && number <= 88) {
        y = d.bandBottomY;
    } else if (tangent) {
        // The diagonal of a tangent: its y only while the line is known.
        haveY = d.graphSegmentValid;
        if (haveY) {
            const ZcGeLineSeg2d& g = d.graphSegment;
            y = number == 1090   ? g.startPoint().y
                : number == 1092 ? g.endPoint().y
                                 : (g.startPoint().y + g.endPoint().y) / 2.0;
        }
    } else if (number == 1090) {
        // An end where the curve is level, or already at its highest for the given signs, sits at
        // the middle height. A crest from +2% to -1% starts and ends at the bottom; one from -1%
        // to -3% starts at the middle and ends at the bottom. A sag mirrors this with its top.
        y = crest ? (in == 0.0 || (in < 0.0 && out < 0.0) ? crestMiddle : crestBottom)
                  : (in == 0.0 || (in > 0.0 && out > 0.0) ? sagMiddle : sagTop);
    } else if (number == 1092) {
        y = crest ? (out == 0.0 || (in > 0.0 && out > 0.0) ? crestMiddle : crestBottom)
                  : (out == 0.0 || (in < 0.0 && out < 0.0) ? sagMiddle : sagTop);
    } else {
        // Reached for a curve's 1091 and for its extremum, 89, which share the symbol's middle
        // height.
        y = crest ? crestMiddle : sagMiddle;
    }
    point.x = x;
    if (haveY) point.y = y;
    return 1;
}

int TqDbProfileViewBandStyleVG::layout_FeatureGetDirectionOnLocation(ZcGeVector2d& direction,
                                                                     unsigned int number) {
    const LayoutData& d = layout_data;
    // Only the three locations on the graph have a direction, and only while the line is known;
    // points on the band's edges answer 0.
    if ((number != 1090 && number != 1091 && number != 1092) || !d.graphSegmentValid) return 0;
    const ZcGeVector2d along = d.graphSegment.endPoint() - d.graphSegment.startPoint();
    // A zero vector has no direction to normalise.
    if (along.isZeroLength()) return 0;
    direction = along.normal();
    return 1;
}

int TqDbProfileViewBandStyleVG::layout_FeatureGetIsGraphReversed(bool& reversed) {
    const LayoutData& d = layout_data;
    // Both flags are needed: a reversed graph counts only when offsets are to be negated as well.
    // The result is written either way, and the return value repeats it, so 0 here means not
    // reversed rather than failed.
    reversed = d.graphReversed && d.useNegateOffset;
    return reversed ? 1 : 0;
}
