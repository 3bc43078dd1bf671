/*
 * Lists the features that each kind of alignment label can show and computes the value of one
 * feature for one label. The tables and the value functions meet only in the key strings, so a key
 * changed on one side has to be changed on the other. The PI data must be computed into the
 * LabelDrawContext before values are asked for; labelFeatureValue then picks the helpers by the
 * context's kind. Inside the helpers 1 means the value was set, 0 that the feature is absent and
 * -1 that the key belongs to another helper, which lets them be tried in turn.
 */
#include "tqaglabelfeatures.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqmathematics/tqgefillet.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "wincore/format.h"
#include "zrx/db.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgeline2d.h"

namespace tqag {

namespace {

// Value-kind codes of the feature tables.
enum LabelValueKind : int {
    // The numbers leave this code as they are: appendLabelFeatures hands them to tqstDefaultValue,
    // so they cannot be renumbered here alone.
    kLfInteger = 0,
    kLfText = 1,
    kLfDouble = 2,
    kLfDistance = 3,
    kLfCoordinate = 4,
    kLfElevation = 5,
    kLfAngle = 6,
    kLfDirection = 7,
    kLfGrade = 10,
    kLfStation = 11,
};

// Numbers at or below this are the no value -1e20.
constexpr double kLfUnsetBelow = -1e19;

using FeatureList = ZcArray<LabelFeature>;

// The prefix lets one list of keys serve several elements: "Длина" with the prefix "Клотоида 1 - "
// is stored as "Клотоида 1 - Длина". lfPrefixed takes the same prefix off again when the value is
// asked for.
void lfAdd(FeatureList& list, std::initializer_list<LabelFeature> items,
           const CString& prefix = CString()) {
    for (const LabelFeature& item : items) list.append({prefix + item.key, item.valueKind});
}

void lfNamesBlock(FeatureList& list) {
    lfAdd(list, {{L"Название точки", kLfText},
                 {L"Описание точки", kLfText},
                 {L"Название трассы", kLfText},
                 {L"Описание трассы", kLfText}});
}

// The offset goes directly after the station, which is why the block is appended in three steps.
// Station-and-offset labels ask for it; point-on labels do not.
void lfStationBlock(FeatureList& list, bool withOffset) {
    lfAdd(list, {{L"Значение пикета", kLfStation}});
    if (withOffset) lfAdd(list, {{L"Значение смещения", kLfDistance}});
    lfAdd(list, {{L"Координата - Восток", kLfCoordinate},
                 {L"Координата - Север", kLfCoordinate},
                 {L"Направление", kLfDirection},
                 {L"Перпендикуляр", kLfDirection}});
}

// lfProfileValue builds these keys again from the profile number, so the wording for profiles 1
// and 2 has to stay the same apart from the digit. Both differences are listed because the value
// is signed.
void lfProfileBlock(FeatureList& list) {
    lfAdd(list, {{L"Название Профиля 1", kLfText},
                 {L"Отметка Профиля 1", kLfElevation},
                 {L"Уклон Профиля 1", kLfGrade},
                 {L"Название Профиля 2", kLfText},
                 {L"Отметка Профиля 2", kLfElevation},
                 {L"Уклон Профиля 2", kLfGrade},
                 {L"Разность отметок Профиль 1 - Профиль 2", kLfElevation},
                 {L"Разность отметок Профиль 2 - Профиль 1", kLfElevation}});
}

// Only the station-and-offset and point-on tables list these keys, although lfProfileValue would
// answer them for a PI label too.
void lfSegmentBlock(FeatureList& list) {
    lfAdd(list, {{L"Сегмент Профиля 1 - Длина", kLfDistance},
                 {L"Сегмент Профиля 1 - Уклон для тангенса", kLfGrade},
                 {L"Сегмент Профиля 1 - Радиус для кривой", kLfDistance},
                 {L"Сегмент Профиля 2 - Длина", kLfDistance},
                 {L"Сегмент Профиля 2 - Уклон для тангенса", kLfGrade},
                 {L"Сегмент Профиля 2 - Радиус для кривой", kLfDistance}});
}

// lfPointValue answers these keys only when it is called with withOther, as it is for point-on
// labels.
void lfOtherAlignmentBlock(FeatureList& list) {
    lfAdd(list, {{L"Значение междупутья", kLfDistance},
                 {L"Другая трасса - Название", kLfText},
                 {L"Другая трасса - Координата - Восток", kLfCoordinate},
                 {L"Другая трасса - Координата - Север", kLfCoordinate},
                 {L"Другая трасса - Направление", kLfDirection},
                 {L"Другая трасса - Перпендикуляр", kLfDirection}});
}

// The PI form splits the tangent into an incoming and an outgoing one and adds the shift; the
// curve form has a single tangent and no shift. The curveLabels flags in lfPIValue and the
// curveLabel branches in computePIData follow the same division, so a measure moved between the
// forms has to be moved in all three places.
void lfPIBlock(FeatureList& list, bool piForm) {
    lfAdd(list, {{L"ВУ - Номер", kLfInteger},
                 {L"ВУ - Пикет", kLfStation},
                 {L"ВУ - Восток", kLfCoordinate},
                 {L"ВУ - Север", kLfCoordinate},
                 {L"ВУ - Входное направление", kLfDirection},
                 {L"ВУ - Выходное направление", kLfDirection},
                 {L"ВУ - Угол поворота", kLfAngle},
                 {L"ВУ - Сторона поворота", kLfText},
                 {L"ВУ - Описание", kLfText},
                 {L"ВУ - Радиус", kLfDistance},
                 {L"ВУ - Длина", kLfDistance},
                 {L"ВУ - Кривизна", kLfDouble}});
    if (piForm)
        lfAdd(list,
              {{L"ВУ - Входной тангенс", kLfDistance}, {L"ВУ - Выходной тангенс", kLfDistance}});
    else
        lfAdd(list, {{L"ВУ - Тангенс", kLfDistance}});
    lfAdd(list, {{L"ВУ - Длина хорды", kLfDistance},
                 {L"ВУ - Домер", kLfDistance},
                 {L"ВУ - Биссектриса", kLfDistance}});
    if (piForm) lfAdd(list, {{L"ВУ - Величина сдвижки", kLfDistance}});
}

// A PI label lists this block twice under its two prefixes, a spiral label once with an empty
// prefix. The start radius and curvature keys begin with "Начала", the other start keys with
// "Начало"; lfSpiralKey compares whole strings, so both spellings must match there letter for
// letter.
void lfSpiralBlock(FeatureList& list, const CString& prefix) {
    lfAdd(list,
          {{L"Длина", kLfDistance},
           {L"Угол поворота", kLfAngle},
           {L"Смещение", kLfDistance},
           {L"Начало - Пикет", kLfStation},
           {L"Начало - Восток", kLfCoordinate},
           {L"Начало - Север", kLfCoordinate},
           {L"Начала - Радиус", kLfDistance},
           {L"Начала - Кривизна", kLfDouble},
           {L"Начало - Направление", kLfDirection},
           {L"Конец - Пикет", kLfStation},
           {L"Конец - Восток", kLfCoordinate},
           {L"Конец - Север", kLfCoordinate},
           {L"Конец - Радиус", kLfDistance},
           {L"Конец - Кривизна", kLfDouble},
           {L"Конец - Направление", kLfDirection},
           {L"ВУ - Пикет", kLfStation},
           {L"ВУ - Восток", kLfCoordinate},
           {L"ВУ - Север", kLfCoordinate}},
          prefix);
}

// The prefix comes off before lfCurveKey sees the key: "Кривая - ВУ - Пикет" arrives there as "ВУ
// - Пикет" and is matched with the PI word "ВУ - ".
void lfCurveBlock(FeatureList& list) {
    lfAdd(list,
          {{L"Радиус", kLfDistance},
           {L"Длина", kLfDistance},
           {L"Угол поворота", kLfAngle},
           {L"Кривизна", kLfDouble},
           {L"Тангенс", kLfDistance},
           {L"Длина хорды", kLfDistance},
           {L"Домер", kLfDistance},
           {L"Биссектриса", kLfDistance},
           {L"ВУ - Пикет", kLfStation},
           {L"ВУ - Восток", kLfCoordinate},
           {L"ВУ - Север", kLfCoordinate},
           {L"Центр - Восток", kLfCoordinate},
           {L"Центр - Север", kLfCoordinate},
           {L"Начало - Пикет", kLfStation},
           {L"Начало - Восток", kLfCoordinate},
           {L"Начало - Север", kLfCoordinate},
           {L"Начало - Направление", kLfDirection},
           {L"Конец - Пикет", kLfStation},
           {L"Конец - Восток", kLfCoordinate},
           {L"Конец - Север", kLfCoordinate},
           {L"Конец - Направление", kLfDirection}},
          L"Кривая - ");
}

// A curve has its own direction at each end, so its form adds one after each point. A tangent has
// a single direction, which its table lists separately.
void lfEndsBlock(FeatureList& list, bool curveForm) {
    lfAdd(list, {{L"Начало - Пикет", kLfStation},
                 {L"Начало - Восток", kLfCoordinate},
                 {L"Начало - Север", kLfCoordinate}});
    if (curveForm) lfAdd(list, {{L"Начало - Направление", kLfDirection}});
    lfAdd(list, {{L"Конец - Пикет", kLfStation},
                 {L"Конец - Восток", kLfCoordinate},
                 {L"Конец - Север", kLfCoordinate}});
    if (curveForm) lfAdd(list, {{L"Конец - Направление", kLfDirection}});
}

// ---- Value helpers

bool lfUnset(double value) {
    // Written as a negated comparison so that a NaN, for which every ordering comparison is false,
    // counts as unset too. The limit lies well above -1e20, so the marker is still recognised
    // after small arithmetic on it, while ordinary negative numbers pass.
    return !(value > kLfUnsetBelow);
}

// Guards a value against the no-value marker: for -1e20 the answer is 0 and the variant keeps what
// it had, whereas 0.0 is a real number and is stored.
int lfNumber(COleVariant& value, double number) {
    if (lfUnset(number)) return 0;
    value = number;
    return 1;
}

// An empty text is still an answer: the result is 1, so an empty description counts as present
// rather than absent.
int lfText(COleVariant& value, const CString& text) {
    value = text;
    return 1;
}

// Station texts only read the format they are given.
int lfStationText(COleVariant& value, double length, TqDbAlignment* alignment,
                  const TqStValue* format) {
    if (lfUnset(length) || !alignment) return 0;
    value = tqdbStationToString(length, alignment, 0, const_cast<TqStValue*>(format));
    return 1;
}

// Only the way the vector points matters, since atan2 does not depend on its length, so callers
// need not normalise it. East (1, 0) enters the conversion as 0 and north (0, 1) as pi/2.
double lfAzimuth(const ZcGeVector2d& direction) {
    return tqgeDirectionToAzimuth(std::atan2(direction.y, direction.x), false, std::numbers::pi / 2,
                                  true);
}

// The translated coordinate x (east) or y (north) of a point.
int lfCoordinate(COleVariant& value, const ZcGePoint2d& point, bool east) {
    // The test has to come before the translation, because the translated numbers are stored
    // without another check and the marker would then be shown as a coordinate.
    if (isNoLabelPoint(point)) return 0;
    const ZcGePoint2d translated = TqStFeatureData::coordinateTranslate(point);
    value = east ? translated.x : translated.y;
    return 1;
}

int lfElementNumber(COleVariant& value, TqDbAlignment* alignment, const TqRsPlanEntity* element) {
    // Alignment 3 and element 7 give "3_7". The result is text, which is why the tables list the
    // element numbers as kLfText.
    value = CString(wc::format(L"%d_%d", alignment->number(), element->number()).c_str());
    return 1;
}

// "Направление" and "Перпендикуляр" on an alignment at a length.
int lfDirectionAt(COleVariant& value, const TqDbAlignment* alignment, double length,
                  bool perpendicular) {
    // The null test here spares the callers their own, so lfPointValue can pass an other alignment
    // that may be missing.
    if (!alignment || lfUnset(length)) return 0;
    ZcGeVector2d direction = alignment->direction(length);
    // A marker in x is taken as no direction at this length; without the test it would be turned
    // into an azimuth that looks real.
    if (lfUnset(direction.x)) return 0;
    // Turns the direction a quarter turn counterclockwise: east (1, 0) becomes north (0, 1), so
    // the perpendicular points to the left of the alignment's run.
    if (perpendicular) direction = ZcGeVector2d(-direction.y, direction.x);
    value = lfAzimuth(direction);
    return 1;
}

ZcDbDatabase* lfWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// True does not promise two usable numbers. Both results are set to the marker before the call, so
// one that the application does not fill stays unset, and callers still have to test what they
// use. On an early false the results keep what the caller put in them.
bool lfProfileData(TqDbStyleEntity* profile, double station, double& elevation, double& grade) {
    TqAgObjectsApp* app = tqagApplication();
    if (!profile || !app || lfUnset(station)) return false;
    elevation = grade = -1e20;
    return app->getProfileDataAtStation(profile, station, elevation, grade) != 0;
}

// Profile and segment keys; -1 for another key.
int lfProfileValue(const LabelDrawContext& c, const CString& key, COleVariant& value) {
    // The keys of the two profiles differ only in their digit, so one loop builds and compares
    // both sets. A key that matches while its profile is missing gives 0 and not -1, which stops
    // the caller from trying it elsewhere and reports the feature as absent.
    for (int n = 1; n <= 2; ++n) {
        TqDbStyleEntity* profile = n == 1 ? c.profile1 : c.profile2;
        const CString number = n == 1 ? CString(L"1") : CString(L"2");
        if (key == L"Название Профиля " + number)
            return profile ? lfText(value, profile->name()) : 0;
        const bool elevationKey = key == L"Отметка Профиля " + number;
        if (elevationKey || key == L"Уклон Профиля " + number) {
            double elevation = -1e20, grade = -1e20;
            if (!lfProfileData(profile, c.station, elevation, grade)) return 0;
            return lfNumber(value, elevationKey ? elevation : grade);
        }
        const CString segment = L"Сегмент Профиля " + number + L" - ";
        const bool lengthKey = key == segment + L"Длина";
        const bool gradeKey = key == segment + L"Уклон для тангенса";
        if (lengthKey || gradeKey || key == segment + L"Радиус для кривой") {
            TqAgObjectsApp* app = tqagApplication();
            // One call yields length, grade and radius together, and the key picks among them. All
            // three start as the marker, so a measure the call leaves alone is reported as absent
            // by lfNumber.
            double length = -1e20, grade = -1e20, radius = -1e20;
            if (!profile || !app || lfUnset(c.station) ||
                !app->getProfileSegmentAtStation(profile, c.station, length, grade, radius))
                return 0;
            return lfNumber(value, lengthKey ? length : gradeKey ? grade : radius);
        }
    }
    const bool oneMinusTwo = key == L"Разность отметок Профиль 1 - Профиль 2";
    if (oneMinusTwo || key == L"Разность отметок Профиль 2 - Профиль 1") {
        // Both elevations must exist for a difference; the grade is fetched along with them and
        // ignored.
        double e1 = -1e20, e2 = -1e20, g = 0.0;
        if (!lfProfileData(c.profile1, c.station, e1, g) ||
            !lfProfileData(c.profile2, c.station, e2, g) || lfUnset(e1) || lfUnset(e2))
            return 0;
        ZcDbDatabase* db = lfWorkingDatabase();
        // Each elevation is rounded before the subtraction, so the difference agrees with the two
        // rounded elevations. With rounding to two places, 10.004 and 9.996 both become 10.00 and
        // differ by 0.00, while the raw difference of 0.008 would read 0.01.
        e1 = tqstRoundProfileElevation(e1, db);
        e2 = tqstRoundProfileElevation(e2, db);
        value = oneMinusTwo ? e1 - e2 : e2 - e1;
        return 1;
    }
    return -1;
}

// Names and the two station keys of every point label; -1 for another key.
int lfNameValue(const LabelDrawContext& c, const CString& key, COleVariant& value,
                const TqStValue* format) {
    // The alignment is used from here on without a null test; labelFeatureValue has returned
    // already when there is none, and a new caller has to make the same check.
    if (key == L"Название точки") return lfText(value, c.labelName);
    if (key == L"Описание точки") return lfText(value, c.labelDescription);
    if (key == L"Название трассы") return lfText(value, c.alignment->name());
    if (key == L"Описание трассы") return lfText(value, c.alignment->description());
    if (key == L"Значение пикета") return lfStationText(value, c.station, c.alignment, format);
    // An offset has a meaning only together with its station, so it is absent when the station is
    // unset, even if the offset itself holds a number.
    if (key == L"Значение смещения") return lfUnset(c.station) ? 0 : lfNumber(value, c.offset);
    return -1;
}

// The station-and-offset and point-on keys; -1 for another key.
int lfPointValue(const LabelDrawContext& c, const CString& key, COleVariant& value,
                 const TqStValue* format, bool withOther) {
    // Zero ends the search as well as one: an absent feature has been recognised, and only -1
    // passes the key on to the next helper.
    int answer = lfNameValue(c, key, value, format);
    if (answer >= 0) return answer;
    if (key == L"Координата - Восток") return lfCoordinate(value, c.point, true);
    if (key == L"Координата - Север") return lfCoordinate(value, c.point, false);
    if (key == L"Направление") return lfDirectionAt(value, c.alignment, c.station, false);
    if (key == L"Перпендикуляр") return lfDirectionAt(value, c.alignment, c.station, true);
    answer = lfProfileValue(c, key, value);
    // Without withOther the search ends here, also for an unknown key, so the keys of the other
    // alignment give -1 for a station-and-offset label.
    if (answer >= 0 || !withOther) return answer;
    if (key == L"Значение междупутья") {
        // The spacing is the straight distance between the two points and not a difference of
        // offsets, so it needs both points as well as the other alignment.
        if (!c.otherAlignment || isNoLabelPoint(c.point) || isNoLabelPoint(c.otherPoint)) return 0;
        value = c.point.distanceTo(c.otherPoint);
        return 1;
    }
    if (key == L"Другая трасса - Название")
        return c.otherAlignment ? lfText(value, c.otherAlignment->name()) : 0;
    if (key == L"Другая трасса - Координата - Восток")
        return c.otherAlignment ? lfCoordinate(value, c.otherPoint, true) : 0;
    if (key == L"Другая трасса - Координата - Север")
        return c.otherAlignment ? lfCoordinate(value, c.otherPoint, false) : 0;
    if (key == L"Другая трасса - Направление")
        return lfDirectionAt(value, c.otherAlignment, c.otherStation, false);
    if (key == L"Другая трасса - Перпендикуляр")
        return lfDirectionAt(value, c.otherAlignment, c.otherStation, true);
    return -1;
}

// The radii of a multi-radius curve, each formatted by the feature's value.
CString lfJoinedRadii(const ZcArray<double>& radii, const TqStValue* format,
                      const CString& separator) {
    // The separator goes only between items: radii 300 and 500 with ", " and no format give
    // "300.00, 500.00". An empty list gives an empty text, which lfPIValue still reports as a
    // value.
    CString text;
    for (int i = 0; i < radii.length(); ++i) {
        if (i) text += separator;
        text +=
            format ? format->valueString(radii[i]) : CString(wc::format(L"%.2f", radii[i]).c_str());
    }
    return text;
}

// The PI block; curve labels answer a part of the measures. -1 for another key.
int lfPIValue(const LabelDrawContext& c, const CString& key, COleVariant& value,
              const TqStValue* format, bool curveLabel) {
    // The key must begin with the prefix, not merely contain it. "Кривая - ВУ - Пикет" holds it
    // further in and "ВУ кривой - Пикет" does not hold it at all, so both go on to the curve's
    // helpers.
    if (key.Find(L"ВУ - ") != 0) return -1;
    // Without a PI (none holds a curve label's curve) every PI key is absent.
    const bool known = c.piAlignment != nullptr;
    if (key == L"ВУ - Номер") {
        if (!known) return 0;
        // Stored directly because the number is a plain count without a marker; the test for a
        // known PI is the only one it needs.
        value = c.piNumber;
        return 1;
    }
    if (key == L"ВУ - Пикет")
        return known ? lfStationText(value, c.piStation, c.piAlignment, format) : 0;
    if (key == L"ВУ - Восток") return known ? lfCoordinate(value, c.piPoint, true) : 0;
    if (key == L"ВУ - Север") return known ? lfCoordinate(value, c.piPoint, false) : 0;
    if (key == L"ВУ - Входное направление") return known ? lfNumber(value, c.piAzimuthIn) : 0;
    if (key == L"ВУ - Выходное направление") return known ? lfNumber(value, c.piAzimuthOut) : 0;
    if (key == L"ВУ - Угол поворота") return known ? lfNumber(value, c.piTurnAngle) : 0;
    if (key == L"ВУ - Сторона поворота")
        return known ? lfText(value, c.piTurnsLeft ? CString(L"Влево") : CString(L"Вправо")) : 0;
    if (key == L"ВУ - Описание") return known ? lfText(value, c.piDescription) : 0;
    struct Measure {
        const wchar_t* key;
        double LabelDrawContext::*field;
        bool curveLabels;
    };
    // Each key is tied to its context member by a member pointer, so one loop replaces a
    // comparison per measure. The flag is false for the measures computePIData fills only for PI
    // labels; a new measure needs a line here, one in lfPIBlock and its calculation there.
    static const Measure kPIMeasures[] = {
        {L"ВУ - Радиус", &LabelDrawContext::piRadius, true},
        {L"ВУ - Длина", &LabelDrawContext::piLength, true},
        {L"ВУ - Кривизна", &LabelDrawContext::piCurvature, true},
        {L"ВУ - Тангенс", &LabelDrawContext::piTangent, true},
        {L"ВУ - Входной тангенс", &LabelDrawContext::piTangentIn, false},
        {L"ВУ - Выходной тангенс", &LabelDrawContext::piTangentOut, false},
        {L"ВУ - Длина хорды", &LabelDrawContext::piChord, true},
        {L"ВУ - Домер", &LabelDrawContext::piDomer, true},
        {L"ВУ - Биссектриса", &LabelDrawContext::piBisector, true},
        {L"ВУ - Величина сдвижки", &LabelDrawContext::piShift, false}};
    for (const Measure& m : kPIMeasures)
        if (key == m.key) {
            // This is -1 rather than 0, so that a curve label treats the key as not belonging to
            // the PI block: curveFeatureValue tries the curve's own keys next and in the end
            // leaves the value as it was.
            if (curveLabel && !m.curveLabels) return -1;
            return known ? lfNumber(value, c.*m.field) : 0;
        }
    if (curveLabel) return -1;
    // The two keys show the same radii and differ only in the separator: side by side on one line,
    // or one below the other.
    if (key == L"ВУ - Радиусы многорадиусной кривой - Гор.")
        return known ? lfText(value, lfJoinedRadii(c.piRadii, format, L", ")) : 0;
    if (key == L"ВУ - Радиусы многорадиусной кривой - Верт.")
        return known ? lfText(value, lfJoinedRadii(c.piRadii, format, L"\n")) : 0;
    return -1;
}

// Station length of a point on an alignment's plan.
double lfPlanLength(const TqDbAlignment* alignment, const ZcGePoint2d& point) {
    return alignment->plan().stationOffset(point).x;
}

// The keys of a spiral (without prefix); -1 for another key.
int lfSpiralKey(TqRsPlanEntitySpiral* s, TqDbAlignment* alignment, const CString& key,
                COleVariant& value, const TqStValue* format) {
    // Neither the spiral nor the alignment is tested here, so callers pass both non-null:
    // lfPrefixed and spiralFeatureValue return early for a missing spiral. The keys are those of
    // lfSpiralBlock without its prefix.
    if (key == L"Длина") return lfNumber(value, s->length(0));
    if (key == L"Угол поворота") return lfNumber(value, s->angle());
    if (key == L"Смещение") return lfNumber(value, s->offset());
    if (key == L"Начало - Пикет")
        return lfStationText(value, s->startStation(0), alignment, format);
    if (key == L"Начало - Восток") return lfNumber(value, s->startEasting(0));
    if (key == L"Начало - Север") return lfNumber(value, s->startNorthing(0));
    if (key == L"Начала - Радиус") return lfNumber(value, s->startRadius());
    if (key == L"Начала - Кривизна") return lfNumber(value, s->startDegree());
    if (key == L"Начало - Направление") return lfNumber(value, s->startAzimuth(0));
    if (key == L"Конец - Пикет") return lfStationText(value, s->endStation(0), alignment, format);
    if (key == L"Конец - Восток") return lfNumber(value, s->endEasting(0));
    if (key == L"Конец - Север") return lfNumber(value, s->endNorthing(0));
    if (key == L"Конец - Радиус") return lfNumber(value, s->endRadius());
    if (key == L"Конец - Кривизна") return lfNumber(value, s->endDegree());
    if (key == L"Конец - Направление") return lfNumber(value, s->endAzimuth(0));
    // The station of the spiral's intersection point is found by measuring that point against the
    // whole plan, since the point itself generally lies off the line.
    if (key == L"ВУ - Пикет")
        return lfStationText(value, lfPlanLength(alignment, s->intersection()), alignment, format);
    if (key == L"ВУ - Восток") return lfCoordinate(value, s->intersection(), true);
    if (key == L"ВУ - Север") return lfCoordinate(value, s->intersection(), false);
    return -1;
}

// The keys of a curve; `piWord` is "ВУ - " for a PI label's curve block and
// "ВУ кривой - " for a curve label. -1 for another key.
int lfCurveKey(TqRsPlanEntityCurve* k, TqDbAlignment* alignment, const CString& key,
               COleVariant& value, const TqStValue* format, const CString& piWord) {
    // As in lfSpiralKey, the curve and the alignment must not be null. Some measures answer to two
    // names, because the label tables word them differently: the turn angle is "Угол поворота" in
    // a PI label's curve block and "Угол кривой" in a curve label.
    if (key == L"Радиус") return lfNumber(value, k->radius());
    if (key == L"Длина" || key == L"Полная длина") return lfNumber(value, k->length(1));
    if (key == L"Угол поворота" || key == L"Угол кривой") return lfNumber(value, k->angle());
    if (key == L"Кривизна") return lfNumber(value, k->degree());
    if (key == L"Тангенс") return lfNumber(value, k->tangent());
    if (key == L"Длина хорды") return lfNumber(value, k->chord());
    if (key == L"Домер") return lfNumber(value, k->middleOrdinate());
    if (key == L"Биссектриса") return lfNumber(value, k->bisectrix());
    // The word is a parameter because a curve label uses plain "ВУ - " for the PI of the alignment
    // and needs another wording for the intersection of the curve's own tangents.
    if (key == piWord + L"Пикет")
        return lfStationText(value, lfPlanLength(alignment, k->intersection(0)), alignment, format);
    if (key == piWord + L"Восток") return lfCoordinate(value, k->intersection(0), true);
    if (key == piWord + L"Север") return lfCoordinate(value, k->intersection(0), false);
    if (key == L"Центр - Восток") return lfCoordinate(value, k->centerPoint(), true);
    if (key == L"Центр - Север") return lfCoordinate(value, k->centerPoint(), false);
    if (key == L"Начало - Пикет")
        return lfStationText(value, k->startStation(1), alignment, format);
    if (key == L"Начало - Восток") return lfNumber(value, k->startEasting(1));
    if (key == L"Начало - Север") return lfNumber(value, k->startNorthing(1));
    if (key == L"Начало - Направление") return lfNumber(value, k->startAzimuth(0));
    if (key == L"Конец - Пикет") return lfStationText(value, k->endStation(1), alignment, format);
    if (key == L"Конец - Восток") return lfNumber(value, k->endEasting(1));
    if (key == L"Конец - Север") return lfNumber(value, k->endNorthing(1));
    if (key == L"Конец - Направление") return lfNumber(value, k->endAzimuth(0));
    return -1;
}

// A key with `prefix` answered by `answer` on the rest of it; -1 otherwise,
// 0 when the element is missing.
template <class Element, class Answer>
int lfPrefixed(const CString& key, const CString& prefix, Element* element, Answer&& answer) {
    // With the prefix "Клотоида 1 - " the key "Клотоида 1 - Длина" reaches the answering function
    // as "Длина". A missing element gives 0 before that function is called, so the function may
    // use the element freely; -1 here would let the absent spiral end up as a success.
    if (key.Find(prefix) != 0) return -1;
    if (!element) return 0;
    return answer(element, key.Mid(prefix.GetLength()));
}

// "Начало полной прямой - X" and its kin read as "Начало - X".
CString lfWithoutFull(const CString& key, const wchar_t* full) {
    // With "полной прямой " removed, "Начало полной прямой - Пикет" becomes "Начало - Пикет"; the
    // blank after the words has to go with them or the comparison would fail. A key without the
    // words comes back unchanged, so both wordings get the same value.
    CString plain = key;
    plain.Replace(full, L"");
    return plain;
}

int lfPIKindValue(const LabelDrawContext& c, const CString& key, COleVariant& value,
                  const TqStValue* format) {
    int answer = lfNameValue(c, key, value, format);
    if (answer >= 0) return answer;
    answer = lfPIValue(c, key, value, format, false);
    if (answer >= 0) return answer;
    answer = lfProfileValue(c, key, value);
    if (answer >= 0) return answer;
    // The spirals and the curve were taken from the PI alignment's plan, so their stations have to
    // be worded and measured on that alignment; the label's own alignment stands in when no PI was
    // computed.
    TqDbAlignment* alignment = c.piAlignment ? c.piAlignment : c.alignment;
    auto spiral = [&](TqRsPlanEntitySpiral* s, const CString& rest) {
        return lfSpiralKey(s, alignment, rest, value, format);
    };
    answer = lfPrefixed(key, L"Клотоида 1 - ", c.piSpiral1, spiral);
    if (answer >= 0) return answer;
    answer = lfPrefixed(key, L"Клотоида 2 - ", c.piSpiral2, spiral);
    if (answer >= 0) return answer;
    return lfPrefixed(key, L"Кривая - ", c.piCurve,
                      [&](TqRsPlanEntityCurve* k, const CString& rest) {
                          return lfCurveKey(k, alignment, rest, value, format, L"ВУ - ");
                      });
}

// Answers of the element operations: -1 (unknown key) is success with the
// value left as it was.
int lfKnown(int answer) {
    // Only a negative answer is changed, so an absent feature stays 0 and can still be told apart
    // from an unknown key.
    return answer < 0 ? 1 : answer;
}

}  // namespace

// ---- Context

void resetLabelDrawContexts() {
    // Both contexts are static members, one per label class, and outlive the label they were
    // filled for; a reset keeps one label's data from reaching the next.
    TqDbAlignmentLabelSet::layout_data.reset();
    TqDbAlignmentLabel::layout_data.reset();
}

void releaseLabelDrawContexts() {
    for (LabelDrawContext* context :
         {&TqDbAlignmentLabelSet::layout_data, &TqDbAlignmentLabel::layout_data}) {
        context->reset();
        // The list of radii also gives up its buffer, since a static context would otherwise hold
        // the memory for as long as the module is loaded.
        context->piRadii.setPhysicalLength(0);
    }
}

bool isNoLabelPoint(const ZcGePoint2d& point) {
    // Both coordinates have to be unset. A point with one real coordinate counts as a point, and
    // lfCoordinate then stores whichever one it is asked for.
    return lfUnset(point.x) && lfUnset(point.y);
}

// ---- Tables

ZcArray<LabelFeature> labelFeatureTable(TqAg::StyleType kind) {
    // Each key listed here needs a counterpart in the value function of its kind. A key nobody
    // answers ends as a success with the value unchanged, so a misspelling raises no error. The
    // order of the calls is the order in which appendLabelFeatures passes the features on.
    FeatureList list;
    switch (kind) {
        case TqAg::kStyleLabelPI:
            // The station and the offset stand between the names of the point and those of the
            // alignment, so the list is written out instead of using lfNamesBlock and
            // lfStationBlock.
            lfAdd(list, {{L"Название точки", kLfText},
                         {L"Описание точки", kLfText},
                         {L"Значение пикета", kLfStation},
                         {L"Значение смещения", kLfDistance},
                         {L"Название трассы", kLfText},
                         {L"Описание трассы", kLfText}});
            lfPIBlock(list, true);
            lfProfileBlock(list);
            lfSpiralBlock(list, L"Клотоида 1 - ");
            lfCurveBlock(list);
            lfSpiralBlock(list, L"Клотоида 2 - ");
            // The kind is a distance although the value is a joined text: lfJoinedRadii uses the
            // feature's format on each single radius before joining them.
            lfAdd(list, {{L"ВУ - Радиусы многорадиусной кривой - Гор.", kLfDistance},
                         {L"ВУ - Радиусы многорадиусной кривой - Верт.", kLfDistance}});
            break;
        case TqAg::kStyleLabelSO:
            lfNamesBlock(list);
            lfStationBlock(list, true);
            lfProfileBlock(list);
            lfSegmentBlock(list);
            break;
        case TqAg::kStyleLabelPointOn:
            lfNamesBlock(list);
            lfStationBlock(list, false);
            lfProfileBlock(list);
            lfSegmentBlock(list);
            lfOtherAlignmentBlock(list);
            break;
        case TqAg::kStyleLabelTangent:
            lfAdd(list, {{L"Номер прямой", kLfText},
                         {L"Длина", kLfDistance},
                         {L"Направление", kLfDirection}});
            lfEndsBlock(list, false);
            break;
        case TqAg::kStyleLabelCurve:
            lfAdd(list, {{L"Номер кривой", kLfText},
                         {L"Радиус", kLfDistance},
                         {L"Длина", kLfDistance},
                         {L"Угол кривой", kLfAngle},
                         {L"Кривизна", kLfDouble},
                         {L"Тангенс", kLfDistance},
                         {L"Длина хорды", kLfDistance},
                         {L"Домер", kLfDistance},
                         {L"Биссектриса", kLfDistance},
                         {L"ВУ кривой - Пикет", kLfStation},
                         {L"ВУ кривой - Восток", kLfCoordinate},
                         {L"ВУ кривой - Север", kLfCoordinate}});
            // The curve form of the PI block describes the PI that the curve belongs to, while the
            // "ВУ кривой - " keys above it concern the curve alone.
            lfPIBlock(list, false);
            lfAdd(list, {{L"Центр - Восток", kLfCoordinate}, {L"Центр - Север", kLfCoordinate}});
            lfEndsBlock(list, true);
            break;
        case TqAg::kStyleLabelSpiral:
            lfAdd(list, {{L"Номер клотоиды", kLfText}});
            // With an empty prefix the keys are already in the form that lfSpiralKey compares.
            lfSpiralBlock(list, CString());
            break;
        case TqAg::kStyleLabelBreak:
            lfAdd(list, {{L"Номер излома", kLfText},
                         {L"Пикет", kLfStation},
                         {L"Восток", kLfCoordinate},
                         {L"Север", kLfCoordinate},
                         {L"Угол поворота", kLfAngle},
                         {L"Начальное направление", kLfDirection},
                         {L"Конечное направление", kLfDirection}});
            break;
        default:
            // Other style types get an empty list, so appendLabelFeatures adds no features for
            // them.
            break;
    }
    return list;
}

ZcArray<LabelLocation> labelLocationTable(TqAg::StyleType kind) {
    // A location is identified by its number. The numbers do not overlap between the PI,
    // station-and-offset and point-on labels, while the four element labels share 50.
    ZcArray<LabelLocation> list;
    switch (kind) {
        case TqAg::kStyleLabelPI:
            list.append({20, L"Вершина угла"});
            list.append({21, L"Точка на трассе"});
            break;
        case TqAg::kStyleLabelSO:
            list.append({40, L"Точка вставки"});
            break;
        case TqAg::kStyleLabelPointOn:
            list.append({10, L"Точка пикета"});
            list.append({11, L"Точка на другой трассе"});
            break;
        case TqAg::kStyleLabelTangent:
        case TqAg::kStyleLabelCurve:
        case TqAg::kStyleLabelSpiral:
        case TqAg::kStyleLabelBreak:
            list.append({50, L"Точка на элементе"});
            break;
        default:
            break;
    }
    return list;
}

void appendLabelFeatures(TqStFeatureData& data, TqAg::StyleType kind, bool withLocations,
                         bool insertion) {
    const FeatureList features = labelFeatureTable(kind);
    for (const LabelFeature& feature : features)
        data.valueAppend(tqstDefaultValue(feature.valueKind, feature.key), 1, 0, 0);
    // The features have been added by now, so a caller that wants no locations still gets the full
    // set of features.
    if (!withLocations) return;
    const ZcArray<LabelLocation> locations = labelLocationTable(kind);
    for (const LabelLocation& location : locations)
        data.locationAppend(location.caption, location.number, insertion);
}

// ---- PI data

void computePIData(LabelDrawContext& c, TqDbAlignment* piAlignment,
                   const ZcArray<TqRsAlignmentPlan::PIInfo>& records, int index, bool curveLabel) {
    // The index must lie within the records, and the records must come from this alignment's plan,
    // because their start and end indices are used below to pick elements from it.
    const TqRsAlignmentPlan::PIInfo& r = records[index];
    c.piAlignment = piAlignment;
    // The displayed number counts from the alignment's own start number: with a start of 5, index
    // 2 is PI 7. The description is asked for by position from one instead, so the same PI asks
    // for description 3.
    c.piNumber = piAlignment->startNumberPI() + index;
    c.piPoint = r.piPoint;
    c.piStation = r.piStation;
    c.piAzimuthIn = piInfoAzimuthIn(r);
    c.piAzimuthOut = piInfoAzimuthOut(r);
    c.piTurnAngle = piInfoTurnAngle(r);
    c.piDescription = piAlignment->descriptionPI(index + 1);
    c.piTurnsLeft = r.isCounterClockwise;
    // Has to run before anything below is filled in: the code sets only what this PI has and tests
    // members such as piCurve, so leftovers of an earlier label would be mixed into this one.
    c.clearPIMeasures();

    const TqRsAlignmentPlan& plan = piAlignment->plan();
    ZcArray<TqRsPlanEntity*> group;
    // Indices outside the plan leave the group empty. The PI then has no elements and a length of
    // zero, while tangents and chord still follow from the record's points.
    if (r.startIndex >= 0 && r.endIndex < plan.count())
        for (int i = r.startIndex; i <= r.endIndex; ++i) group.append(plan.at(i));
    auto kindAt = [&](int i) { return group[i]->type(); };
    const int n = group.length();
    const auto curve = TqSt::kPlanEntityCurve;
    const auto spiral = TqSt::kPlanEntitySpiral;
    // Sorts the group into spiral, curve and spiral by its exact pattern. Any other mix, such as
    // two curves in a row, leaves the three elements unset, and with them the radius and all that
    // depends on it.
    if (n == 1 && kindAt(0) == curve) {
        c.piCurve = group[0]->asCurve();
    } else if (n == 2 && kindAt(0) == spiral && kindAt(1) == spiral) {
        c.piSpiral1 = group[0]->asSpiral();
        c.piSpiral2 = group[1]->asSpiral();
        // Two spirals without a curve between them have no curve radius, so the radius where the
        // first one ends, at their joint, stands in for it.
        c.piRadius = c.piSpiral1->endRadius();
    } else if (n == 2 && kindAt(0) == curve && kindAt(1) == spiral) {
        c.piCurve = group[0]->asCurve();
        c.piSpiral2 = group[1]->asSpiral();
    } else if (n == 2 && kindAt(0) == spiral && kindAt(1) == curve) {
        c.piSpiral1 = group[0]->asSpiral();
        c.piCurve = group[1]->asCurve();
    } else if (n == 3 && kindAt(0) == spiral && kindAt(1) == curve && kindAt(2) == spiral) {
        c.piSpiral1 = group[0]->asSpiral();
        c.piCurve = group[1]->asCurve();
        c.piSpiral2 = group[2]->asSpiral();
    }
    if (c.piCurve) c.piRadius = c.piCurve->radius();
    const bool hasRadius = !lfUnset(c.piRadius);

    if (!curveLabel && hasRadius) {
        ZcGeCircArc2d fillet;
        // Fits an arc of the same radius directly between the two tangents, as if there were no
        // spirals. The shift is the distance from that arc to the real line. The radius goes in
        // without its sign, while the curvature below keeps it.
        if (TqGeFillet::math_fillet_TT_arc_radius(r.startPoint, r.piPoint, r.endPoint,
                                                  std::fabs(c.piRadius), fillet)) {
            // The probe is a point of the real line near its middle: the second of three samples
            // of the curve, or the joint of the two spirals. It starts as no point, so the shift
            // is not computed when neither gives one.
            ZcGePoint2d probe(-1e20, -1e20);
            if (c.piCurve) {
                ZcGePoint2dArray samples;
                c.piCurve->curve().getSamplePoints(3, samples);
                if (samples.length() == 3) probe = samples[1];
            } else if (c.piSpiral1) {
                probe = c.piSpiral1->endPoint(0);
            }
            if (!isNoLabelPoint(probe)) c.piShift = fillet.distanceTo(probe);
        }
        // A radius of 200 gives 0.005 and one of -200 gives -0.005. The test keeps a zero radius
        // from being divided by.
        if (c.piRadius != 0.0) c.piCurvature = 1.0 / c.piRadius;
    }
    // A curve label whose PI has no single radius stops here, so length, tangent, chord and
    // bisector stay as clearPIMeasures left them. A PI label goes on, since these measures do not
    // need a radius.
    if (curveLabel && !hasRadius) return;

    double length = 0.0;
    for (TqRsPlanEntity* e : group) length += e->length(1);
    c.piLength = length;
    // The single tangent is the one on the incoming side; where the PI is not symmetrical, the
    // outgoing one differs and is available only to PI labels.
    c.piTangent = r.startPoint.distanceTo(r.piPoint);
    if (!curveLabel) {
        c.piTangentIn = c.piTangent;
        c.piTangentOut = r.endPoint.distanceTo(r.piPoint);
    }
    c.piChord = r.startPoint.distanceTo(r.endPoint);
    // Twice the incoming tangent less the length along the elements: a tangent of 100 and a length
    // of 157.08 give 42.92. It relies on piTangent and piLength being set just above.
    c.piDomer = std::fabs(2 * c.piTangent) - std::fabs(c.piLength);

    // The bisector line runs from the PI between its two tangents.
    const ZcGeVector2d toEnd = r.endPoint - r.piPoint;
    const ZcGeVector2d toStart = r.startPoint - r.piPoint;
    // Normalising needs vectors of some length, so a PI that coincides with one of its end points
    // gets no bisector.
    if (toEnd.length() > 0.0 && toStart.length() > 0.0) {
        // Adding unit vectors gives the direction half-way between the tangents; with the raw
        // vectors the longer tangent would pull it to its side. When the tangents run straight on,
        // the sum is nearly zero and has no direction, which the next test catches.
        const ZcGeVector2d along = toEnd.normal() + toStart.normal();
        if (along.length() > 1e-12) {
            const ZcGeLine2d bisector(r.piPoint, along);
            for (TqRsPlanEntity* e : group) {
                if (e->type() != curve && e->type() != spiral) continue;
                ZcGePoint2dArray found;
                // The first element that the line meets decides, and its first point is used. For
                // a curve of radius 100 turning through a right angle the result is 141.42 - 100 =
                // 41.42. Elements other than curves and spirals are passed over above.
                if (e->intersectWith(bisector, found) && found.length() > 0) {
                    c.piBisector = r.piPoint.distanceTo(found[0]);
                    break;
                }
            }
        }
    }
    // The radii are gathered in the order of the elements and with their signs, and only for a
    // compound PI; spirals in the group are skipped because asCurve gives null for them.
    if (!curveLabel && r.type == TqSt::kPICompound)
        for (TqRsPlanEntity* e : group)
            if (TqRsPlanEntityCurve* k = e->asCurve()) c.piRadii.append(k->radius());
}

void computeCurveLabelPIData(LabelDrawContext& c) {
    // Cleared first so that each early return leaves the PI unknown, which makes lfPIValue report
    // the PI keys as absent instead of showing the data of an earlier curve.
    c.piAlignment = nullptr;
    c.clearPIMeasures();
    if (!c.alignment || !c.element) return;
    const TqRsAlignmentPlan& plan = c.alignment->plan();
    int index = -1;
    for (int i = 0; i < plan.count() && index < 0; ++i)
        if (plan.at(i) == c.element) index = i;
    if (index < 0) return;
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    plan.getTangentIntersectionPoints(records, 1, 0, 0);
    for (int j = 0; j < records.length(); ++j)
        if (records[j].startIndex <= index && index <= records[j].endIndex) {
            computePIData(c, c.alignment, records, j, true);
            return;
        }
}

// ---- Values

int tangentFeatureValue(TqRsPlanEntity* element, TqDbAlignment* alignment, const CString& key,
                        COleVariant& value, const TqStValue* format) {
    // A missing element or alignment makes the feature absent, whereas an element of another type
    // is treated like an unknown key and leaves the value as it was.
    if (!element || !alignment) return 0;
    TqRsPlanEntityTangent* t = element->asTangent();
    if (!t) return 1;
    if (key == L"Номер прямой") return lfElementNumber(value, alignment, t);
    if (key == L"Длина" || key == L"Полная длина") return lfNumber(value, t->length(1));
    if (key == L"Направление") return lfNumber(value, t->azimuth());
    // Removing the words for the full tangent first means that the end keys below need only one
    // comparison each; both wordings use the same arguments and give the same value.
    const CString plain = lfWithoutFull(key, L"полной прямой ");
    if (plain == L"Начало - Пикет")
        return lfStationText(value, t->startStation(1), alignment, format);
    if (plain == L"Начало - Восток") return lfNumber(value, t->startEasting(1));
    if (plain == L"Начало - Север") return lfNumber(value, t->startNorthing(1));
    if (plain == L"Конец - Пикет") return lfStationText(value, t->endStation(1), alignment, format);
    if (plain == L"Конец - Восток") return lfNumber(value, t->endEasting(1));
    if (plain == L"Конец - Север") return lfNumber(value, t->endNorthing(1));
    return 1;
}

int curveFeatureValue(const LabelDrawContext& context, TqRsPlanEntity* element,
                      TqDbAlignment* alignment, const CString& key, COleVariant& value,
                      const TqStValue* format) {
    if (!element || !alignment) return 0;
    TqRsPlanEntityCurve* k = element->asCurve();
    if (!k) return 1;
    if (key == L"Номер кривой") return lfElementNumber(value, alignment, k);
    // Answered before the other helpers because neither knows this key. It gives the turn angle of
    // the whole PI, which can differ from the curve's own angle when spirals or further curves
    // share the turn.
    if (key == L"ВУ кривой - Угол поворота")
        return context.piAlignment ? lfNumber(value, context.piTurnAngle) : 0;
    // The context must have been through computeCurveLabelPIData for this curve; otherwise the PI
    // keys describe whatever PI it holds, or are absent.
    int answer = lfPIValue(context, key, value, format, true);
    if (answer >= 0) return answer;
    answer = lfCurveKey(k, alignment, lfWithoutFull(key, L"полной кривой "), value, format,
                        L"ВУ кривой - ");
    return lfKnown(answer);
}

int spiralFeatureValue(TqRsPlanEntity* element, TqDbAlignment* alignment, const CString& key,
                       COleVariant& value, const TqStValue* format) {
    if (!element || !alignment) return 0;
    TqRsPlanEntitySpiral* s = element->asSpiral();
    if (!s) return 1;
    if (key == L"Номер клотоиды") return lfElementNumber(value, alignment, s);
    // Unlike the other element labels, the spiral needs no rewording of its keys, because
    // lfSpiralKey already takes them in the form of the table.
    return lfKnown(lfSpiralKey(s, alignment, key, value, format));
}

int breakFeatureValue(TqRsPlanEntity* element, TqDbAlignment* alignment, const CString& key,
                      COleVariant& value, const TqStValue* format) {
    if (!element || !alignment) return 0;
    TqRsPlanEntityBreak* b = element->asBreak();
    if (!b) return 1;
    if (key == L"Номер излома") return lfElementNumber(value, alignment, b);
    // A break is a single point, so its start alone supplies the station and the coordinates; its
    // two directions come from the azimuths on either side.
    if (key == L"Пикет") return lfStationText(value, b->startStation(0), alignment, format);
    if (key == L"Восток") return lfNumber(value, b->startEasting(0));
    if (key == L"Север") return lfNumber(value, b->startNorthing(0));
    if (key == L"Угол поворота") return lfNumber(value, b->angle());
    if (key == L"Начальное направление") return lfNumber(value, b->startAzimuth());
    if (key == L"Конечное направление") return lfNumber(value, b->endAzimuth());
    return 1;
}

int labelFeatureValue(const LabelDrawContext& c, const CString& key, COleVariant& value,
                      const TqStValue* format) {
    // This test covers the kinds whose helpers use the alignment without checking it, so it has to
    // stay ahead of the switch.
    if (!c.alignment) return 0;
    switch (c.kind) {
        case TqAg::kStyleLabelPI:
            return lfKnown(lfPIKindValue(c, key, value, format));
        case TqAg::kStyleLabelSO:
            // The last argument is the only difference between the two point labels: false leaves
            // the keys of the other alignment unknown, true has them answered.
            return lfKnown(lfPointValue(c, key, value, format, false));
        case TqAg::kStyleLabelPointOn:
            return lfKnown(lfPointValue(c, key, value, format, true));
        case TqAg::kStyleLabelTangent:
            return tangentFeatureValue(c.element, c.alignment, key, value, format);
        case TqAg::kStyleLabelCurve:
            return curveFeatureValue(c, c.element, c.alignment, key, value, format);
        case TqAg::kStyleLabelSpiral:
            return spiralFeatureValue(c.element, c.alignment, key, value, format);
        case TqAg::kStyleLabelBreak:
            return breakFeatureValue(c.element, c.alignment, key, value, format);
        default:
            return 1;
    }
}

}  // namespace tqag
