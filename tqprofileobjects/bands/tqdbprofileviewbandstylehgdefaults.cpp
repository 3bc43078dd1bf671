// The default content of the horizontal-geometry band's layouts and the
// feature callbacks that answer a label's values, anchor points, direction
// and mirroring from the item being drawn (layout_data).
#include <cmath>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

constexpr const wchar_t* kBhfColour = L"7";
// Entity name to which the default texts and both ends of the default lines are anchored. The
// point numbers used with it, 84 and 1091, are among those layout_FeatureGetLocation answers from
// the item being drawn.
constexpr const wchar_t* kBhfAnchor = L"<ОБЪЕКТ>";
// Marks a missing x or elevation. It is compared exactly, so it has to be passed on unconverted to
// be recognised.
constexpr double kBhfNoValue = -1e20;
// Turn-side texts: clockwise first.
constexpr const wchar_t* kBhfTurnTexts[2] = {L"Вправо", L"Влево"};

// A field of a new value of the kind and name with the format set on it.
CString bhfField(int type, const wchar_t* name, const wchar_t* format) {
    // The value only serves to produce its format string and is freed here. A null format keeps
    // the one the new value came with. If no value can be made the field is empty, so a caller's
    // prefix such as "l-" stands alone.
    TqStValue* value = tqstDefaultValue(type, name);
    if (!value) return CString();
    if (format) value->setFormatString(CString(format));
    const CString field = value->formatString();
    delete value;
    return field;
}

CString bhfLengthField() {
    return bhfField(TqSt::kValueDistance, L"Длина", L"<[Длина(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>");
}

CString bhfSpiralLength() {
    return L"l-" + bhfLengthField();
}

// Gives a two-line text: angle and radius, then length and tangent after the line break. Each
// field is made on its own, so one that cannot be made drops out without affecting the others.
CString bhfCurveData() {
    return L"Y-" +
           bhfField(TqSt::kValueAngle, L"Угол кривой",
                    L"<[ВУ - Угол поворота(Uan_deg|Fan_dms_s|P4|Rn|Sd|Ap|Ey|Of)]>") +
           L" P-" +
           bhfField(TqSt::kValueDistance, L"Радиус", L"<[Радиус(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>") +
           L"\nK-" + bhfLengthField() + L" T-" +
           bhfField(TqSt::kValueDistance, L"Тангенс", L"<[Тангенс(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>");
}

// Unlike bhfField, this changes only the precision and keeps the rest of the value's own format. A
// negative precision leaves that alone as well: createDefault passes 4 for the break angle and -1
// for the PI angle.
CString bhfAngleField(const wchar_t* name, int precision) {
    TqStValue* value = tqstDefaultValue(TqSt::kValueAngle, name);
    if (!value) return CString();
    if (auto* number = dynamic_cast<TqStValueDouble*>(value); number && precision >= 0)
        number->setPrecision(static_cast<TqSt::PrecisionType>(precision));
    const CString field = value->formatString();
    delete value;
    return field;
}

// The offset and the attachment go together: the default texts use attachment 1 with a negative
// offsetY and 7 with a positive one. Change them as a pair, or the text shifts relative to its
// anchor.
void bhfText(TqRsLabelLayout& layout, const wchar_t* name, const CString& contents, unsigned anchor,
             double height, double offsetY, unsigned attachment) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(name);
    text->contents() = contents;
    text->anchorEntity() = CString(kBhfAnchor);
    text->anchorPoint() = anchor;
    text->height() = height;
    text->offsetX() = 0.0;
    text->offsetY() = offsetY;
    text->attachment() = attachment;
    text->color() = tqedStringToColor(kBhfColour);
    // After a successful append the layout owns the text; after a failed one it is still owned
    // here and would leak if not deleted. bhfLine follows the same rule.
    if (!layout.append(text)) delete text;
}

// Both ends hang on point 84: the start is moved sideways by startX, the end vertically by endY.
// With startX -3 and endY 5 the line runs from (-3, 0) to (0, 5) relative to the anchor. A second
// line with startX 3 ends at the same tip, so the two form an angle.
void bhfLine(TqRsLabelLayout& layout, const wchar_t* name, double startX, double endY) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(kBhfAnchor);
    line->startPointAnchorPoint() = 84u;
    line->startPointXOffset() = startX;
    line->startPointYOffset() = 0.0;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(kBhfAnchor);
    line->endPointAnchorPoint() = 84u;
    line->endPointXOffset() = 0.0;
    line->endPointYOffset() = endY;
    line->color() = tqedStringToColor(kBhfColour);
    if (!layout.append(line)) delete line;
}

// Point 1091 is the middle of the graph segment, so the text follows the height of the spiral's
// diagram. It has a place only while calculateGrahpSegment has left a valid segment.
void bhfSpiralText(TqRsLabelLayout& layout, double offsetY, unsigned attachment) {
    bhfText(layout, L"Длина (Текст)", bhfSpiralLength(), 1091, 2.0, offsetY, attachment);
}

}  // namespace

// Emptying the layouts before filling them lets a repeated call rebuild the defaults instead of
// adding second copies of the texts and lines.
void TqDbProfileViewBandStyleHG::createDefault() {
    assertWriteEnabled();
    // The nine element layouts, the breaks, the PIs and the simple spirals;
    // the combination layouts keep what they hold.
    for (int place : {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 14, 15, 16})
        m_layouts[place].removeAll();
    // The direction is a direction value with the angle format (a distance
    // value would print it as a length).
    const CString direction =
        bhfField(TqSt::kValueDirection, L"Направление",
                 L"<[Направление(Uan_deg|Fan_dms_s|Mms_a|P4|Rn|Sn|Ap|Ey|Of)]>");
    // Both texts share point 84, the centre of the element at the band's mid-height. The opposite
    // offsets, -1 and 1, keep the length and the direction from covering each other.
    bhfText(m_layouts[0], L"Длина (Текст)", bhfLengthField(), 84, 3.0, -1.0, 1);
    bhfText(m_layouts[0], L"Азимут (Текст)", direction, 84, 3.0, 1.0, 7);
    bhfSpiralText(m_layouts[1], 1.0, 7);
    bhfText(m_layouts[2], L"Показатели (Текст)", bhfCurveData(), 1091, 2.0, -2.0, 1);
    bhfSpiralText(m_layouts[3], 1.0, 7);
    bhfSpiralText(m_layouts[4], 1.0, 7);
    bhfText(m_layouts[5], L"Показатели (Текст)", bhfCurveData(), 1091, 2.0, 2.0, 7);
    bhfSpiralText(m_layouts[6], 1.0, 7);
    bhfSpiralText(m_layouts[7], -1.0, 1);
    bhfSpiralText(m_layouts[8], 1.0, 7);
    const CString breakAngle = L"Y - " + bhfAngleField(L"Угол поворота", 4);
    // The two break layouts hold the same angle on opposite sides of the anchor.
    // drawBandFullExtend takes 18 for a nonzero turn and 17 otherwise.
    bhfText(m_layouts[17], L"Угол излома (Текст)", breakAngle, 84, 2.6, -2.0, 1);
    bhfText(m_layouts[18], L"Угол излома (Текст)", breakAngle, 84, 2.6, 2.0, 7);
    const CString piAngle = bhfAngleField(L"ВУ - Угол поворота", -1);
    // In layout 19 the tip of the two lines lies at +5 and the angle text at -2; layout 20 mirrors
    // both signs. The text thus stays on the side away from the tip.
    bhfLine(m_layouts[19], L"Линия поворота (1)", -3.0, 5.0);
    bhfLine(m_layouts[19], L"Линия поворота (2)", 3.0, 5.0);
    bhfText(m_layouts[19], L"Угол поворота (Текст)", piAngle, 84, 2.6, -2.0, 1);
    bhfLine(m_layouts[20], L"Линия поворота (1)", -3.0, -5.0);
    bhfLine(m_layouts[20], L"Линия поворота (2)", 3.0, -5.0);
    bhfText(m_layouts[20], L"Угол поворота (Текст)", piAngle, 84, 2.6, 2.0, 7);
    // The simple mode shares these three between element kinds: 14 serves kinds 1 and 4, 15 serves
    // 7 and 8, and 16 serves 3 and 6, as kBhdKinds maps them.
    for (int place : {14, 15, 16}) bhfSpiralText(m_layouts[place], 1.0, 7);
}

// Fills only those simple spiral layouts that are empty, with the same text createDefault gives
// them. Layouts that already have content are left as they are.
void TqDbProfileViewBandStyleHG::updateDefaultCurve() {
    assertWriteEnabled();
    for (int place : {14, 15, 16})
        if (m_layouts[place].count() == 0) bhfSpiralText(m_layouts[place], 1.0, 7);
}

// ---- Feature callbacks

int TqDbProfileViewBandStyleHG::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                          const TqRsLabelEntity*) {
    // Points 80 to 88 form a grid of three columns (start, middle, end) and three rows (top,
    // middle, bottom). For 84 the remainder 4 % 3 and the quotient 4 / 3 are both 1, which is the
    // centre. Points 1090 to 1092 are the start, middle and end of the graph segment.
    const LayoutData& d = layout_data;
    if (number >= 80 && number <= 88) {
        const unsigned column = (number - 80) % 3;
        const unsigned row = (number - 80) / 3;
        // The half width has no sign, so the reversed flag decides which way to go from the start.
        // In a reversed view with start 100 and end 40, the middle is 100 - 30 = 70.
        const double half = std::fabs(d.segmentEndX - d.segmentStartX) / 2.0;
        point.x = column == 0       ? d.segmentStartX
                  : column == 2     ? d.segmentEndX
                  : d.graphReversed ? d.segmentStartX - half
                                    : d.segmentStartX + half;
        point.y = row == 0   ? d.bandTopY
                  : row == 2 ? d.bandBottomY
                             : d.bandBottomY + (d.bandTopY - d.bandBottomY) / 2.0;
        return 1;
    }
    // Without a valid graph segment these numbers fall through to the 0 below, and the point is
    // left untouched.
    if (number >= 1090 && number <= 1092 && d.graphSegmentValid) {
        const ZcGePoint2d a = d.graphSegment.startPoint(), b = d.graphSegment.endPoint();
        point = number == 1090   ? a
                : number == 1092 ? b
                                 : ZcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2);
        return 1;
    }
    return 0;
}

int TqDbProfileViewBandStyleHG::layout_FeatureGetLocationCombo(unsigned int number,
                                                               ZcGePoint2d& point,
                                                               const TqRsLabelEntity*) {
    // The tens choose the part (11x first spiral, 12x curve, 13x second spiral) and the last digit
    // chooses the grid cell as in 80 to 88. So 124 is the middle of comboX[2] and comboX[3] at
    // mid-height. Numbers ending in 9 belong to no part.
    const LayoutData& d = layout_data;
    int part = -1;
    if (number >= 110 && number <= 118)
        part = 0;
    else if (number >= 120 && number <= 128)
        part = 1;
    else if (number >= 130 && number <= 138)
        part = 2;
    if (part < 0) return 0;
    const unsigned digit = number % 10;
    const double c = d.comboX[2 * part], e = d.comboX[2 * part + 1];
    const unsigned column = digit % 3, row = digit / 3;
    // A missing part is caught before averaging: the mean of -1e20 and a real x would no longer
    // equal the marker, and the check at the end would accept it as a position.
    if (c == kBhfNoValue || e == kBhfNoValue)
        point.x = kBhfNoValue;
    else
        point.x = column == 0 ? c : column == 2 ? e : (c + e) / 2.0;
    point.y = row == 0   ? d.bandTopY
              : row == 2 ? d.bandBottomY
                         : d.bandBottomY + (d.bandTopY - d.bandBottomY) / 2.0;
    return point.x != kBhfNoValue && point.y != kBhfNoValue ? 1 : 0;
}

int TqDbProfileViewBandStyleHG::layout_FeatureGetDirectionOnLocation(ZcGeVector2d& direction,
                                                                     unsigned int number) {
    // The direction is the same at the three graph points: the unit vector from segment start to
    // end. It slopes with a spiral's segment and points towards negative x for a level segment in
    // a reversed view. A zero-length segment has no direction and gives 0.
    const LayoutData& d = layout_data;
    if (number < 1090 || number > 1092 || !d.graphSegmentValid) return 0;
    const ZcGeVector2d along = d.graphSegment.endPoint() - d.graphSegment.startPoint();
    if (along.isZeroLength()) return 0;
    direction = along.normal();
    return 1;
}

int TqDbProfileViewBandStyleHG::layout_FeatureGetIsGraphReversed(bool& reversed) {
    // Reports a reversal only when the view is reversed and also asks for negated offsets. A view
    // that is merely reversed yields false and 0.
    const LayoutData& d = layout_data;
    reversed = d.graphReversed && d.useNegateOffset;
    return reversed ? 1 : 0;
}

namespace {

// Asks for a value of one plan element by its index. The PI records and profiles come from the
// shared layout_data, so the drawing code must have filled them first.
int bhfElementValue(int index, const CString& name, COleVariant& value, const TqStValue* format) {
    const auto& d = TqDbProfileViewBandStyleHG::layout_data;
    return TqMtProfile::getAlignmentBandHG_Value(
        index, name, d.piArray, value, const_cast<TqStValue*>(format), d.profile1, d.profile2);
}

ZcDbDatabase* bhfWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

// An elementIndex other than -1 sends every name to that element. With -1, as set for PI and
// combination labels, names are answered from piInfo: exact names first, then names of the curve
// or spirals through their own indexes, and the rest by the general PI query.
int TqDbProfileViewBandStyleHG::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const TqStValue* format) {
    const LayoutData& d = layout_data;
    if (d.elementIndex != -1) return bhfElementValue(d.elementIndex, name, value, format);

    const TqRsAlignmentPlan::PIInfo& pi = d.piInfo;
    const double s = pi.piStation;
    const ZcGePoint2d p = pi.piPoint;
    if (name == L"ВУ - Номер") {
        value = d.piNumber;
        return 1;
    }
    if (name == L"ВУ - Пикет") {
        value = tqdbStationToString(s, TqMtProfile::alignmentBandHG(), 0,
                                    const_cast<TqStValue*>(format));
        return 1;
    }
    if (name == L"ВУ - Восток") {
        value = p.x;
        return 1;
    }
    if (name == L"ВУ - Север") {
        value = p.y;
        return 1;
    }
    if (name == L"ВУ - Входное направление") {
        // The incoming direction runs from the PI's start point to the PI, the outgoing one below
        // from the PI to its end point. Swapping the points would turn the azimuth round by half a
        // circle.
        value = TqRsPlanEntityTangent(pi.startPoint.x, pi.startPoint.y, p.x, p.y).azimuth();
        return 1;
    }
    if (name == L"ВУ - Выходное направление") {
        value = TqRsPlanEntityTangent(p.x, p.y, pi.endPoint.x, pi.endPoint.y).azimuth();
        return 1;
    }
    if (name == L"ВУ - Угол поворота") {
        // Angle between the incoming and outgoing directions, without a side. For start (0, 0), PI
        // (10, 0) and end (10, 10) the vectors are (10, 0) and (0, 10), giving a quarter turn; a
        // straight run gives 0.
        value = std::fabs((p - pi.startPoint).angleTo(pi.endPoint - p));
        return 1;
    }
    if (name == L"ВУ - Сторона поворота") {
        value = CString(kBhfTurnTexts[pi.isCounterClockwise == 0 ? 0 : 1]);
        return 1;
    }
    if (name == L"ВУ - Описание") {
        value = d.piDescription;
        return 1;
    }
    // Fails for a null profile as well as for a station without an elevation, so the names below
    // return 0 rather than show the marker as a number.
    const auto elevation = [s](const TqDbProfile* profile, double& e) {
        if (!profile) return false;
        e = profile->elevationAt(s);
        return e != kBhfNoValue;
    };
    if (name == L"Отметка Профиля 1" || name == L"Отметка Профиля 2") {
        double e = 0.0;
        if (!elevation(name == L"Отметка Профиля 1" ? d.profile1 : d.profile2, e)) return 0;
        value = e;
        return 1;
    }
    const bool difference12 = name == L"Разность отметок Профиль 1 - Профиль 2";
    if (difference12 || name == L"Разность отметок Профиль 2 - Профиль 1") {
        double e1 = 0.0, e2 = 0.0;
        if (!elevation(d.profile1, e1) || !elevation(d.profile2, e2)) return 0;
        ZcDbDatabase* db = bhfWorkingDatabase();
        // Rounding comes before subtracting so that the result is the difference of the rounded
        // elevations. With two decimals, 10.004 and 9.996 both become 10.00 and differ by 0, while
        // the raw difference of 0.008 would round to 0.01.
        e1 = tqstRoundProfileElevation(e1, db);
        e2 = tqstRoundProfileElevation(e2, db);
        value = difference12 ? e1 - e2 : e2 - e1;
        return 1;
    }
    // These tests look for the text anywhere in the name. When the PI has no such element its
    // index is -1 and the name goes on to the general query at the end.
    if (name.Find(L"Кривая - ") >= 0 && d.curveIndex != -1)
        return bhfElementValue(d.curveIndex, name, value, format);
    if (name.Find(L"Клотоида 1 - ") >= 0 && d.spiral1Index != -1)
        return bhfElementValue(d.spiral1Index, name, value, format);
    if (name.Find(L"Точка стыка - ") >= 0 && d.spiral1Index != -1)
        return bhfElementValue(d.spiral1Index, name, value, format);
    if (name.Find(L"Клотоида 2 - ") >= 0 && d.spiral2Index != -1)
        return bhfElementValue(d.spiral2Index, name, value, format);
    return TqMtProfile::getAlignmentBandHG_PI_Value(pi, name, value,
                                                    const_cast<TqStValue*>(format));
}
