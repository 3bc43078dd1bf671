/*
 * Lists the values that two sorts of profile view label can show, and works out a value when asked
 * for it by name. appendViewLabelValues registers the names with their value types on a feature
 * data object; viewLabelValue takes such a name and routes it by label type to the
 * station-elevation or the grade lookup. The lookups work from the label's points, and open the
 * profiles and the view's alignment just long enough to read them. A result of 1 means the value
 * was set, and 0 means it was left untouched.
 */
#include "../internal/tqpfviewlabelfeatures.h"

#include <cmath>

#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbopen.h"

namespace {

// Marks an elevation as absent. Callers compare for exact equality, so the test has to come before
// any rounding or arithmetic on the elevation.
constexpr double kVlfNoValue = -1e20;

struct VlfFeature {
    const wchar_t* name;
    TqSt::ValueType kind;
};

// vlfStationElevationValue compares these names in full, so a name changed here must change there
// too, or the lookup falls through to 0.
constexpr VlfFeature kVlfStationElevationFeatures[] = {
    {L"Пикет точки вставки", TqSt::kValueStation},
    {L"Отметка точки вставки", TqSt::kValueElevation},
    {L"Название Профиля 1", TqSt::kValueString},
    {L"Отметка Профиля 1", TqSt::kValueElevation},
    {L"Название Профиля 2", TqSt::kValueString},
    {L"Отметка Профиля 2", TqSt::kValueElevation},
    {L"Разность отметок Профиль 1 - Профиль 2", TqSt::kValueElevation},
    {L"Разность отметок Профиль 2 - Профиль 1", TqSt::kValueElevation},
    {L"Номер ИГЭ", TqSt::kValueString}};

// vlfGradeValue matches these names in full, and the order of the points in the two difference
// names sets the sign of the result.
constexpr VlfFeature kVlfGradeFeatures[] = {
    {L"Пикет Точки 1", TqSt::kValueStation},
    {L"Отметка Точки 1", TqSt::kValueElevation},
    {L"Пикет Точки 2", TqSt::kValueStation},
    {L"Отметка Точки 2", TqSt::kValueElevation},
    {L"Уклон между Точкой 1 и Точкой 2", TqSt::kValueGrade},
    {L"Длина горизонтальной проекции", TqSt::kValueDistance},
    {L"Длина уклона", TqSt::kValueDistance},
    {L"Разность отметок Точка 1 - Точка 2", TqSt::kValueElevation},
    {L"Разность отметок Точка 2 - Точка 1", TqSt::kValueElevation}};

ZcDbDatabase* vlfWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The profile's elevation at the station and its name; false when the id is
// null or does not open as a profile.
bool vlfProfile(const ZcDbObjectId& id, double station, double& elevation, CString& name) {
    // Set first, so a null id or a failed open leaves the marker in place and not the caller's old
    // number.
    elevation = kVlfNoValue;
    if (id.isNull()) return false;
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk) return false;
    name = profile->name();
    elevation = profile->elevationAt(station);
    profile->close();
    return true;
}

// Writes the station as text, using the alignment from TqMtProfile when the label holds one and
// otherwise the view's own alignment, opened for reading. If that alignment does not open, the
// value becomes the number 0.0 instead of text and still counts as answered.
int vlfStationText(const tqpf::ViewLabelPoints& label, TqDbProfileView* view, double station,
                   COleVariant& value, const TqStValue* format) {
    auto* writable = const_cast<TqStValue*>(format);
    if (label.heldAlignment) {
        value =
            COleVariant(tqdbStationToString(station, TqMtProfile::alignmentView(), 0, writable));
        return 1;
    }
    TqDbAlignment* alignment = nullptr;
    if (zcdbOpenObject(alignment, view->alignmentId(), ZcDb::kForRead) != Zcad::eOk) {
        value = COleVariant(0.0);
        return 1;
    }
    value = COleVariant(tqdbStationToString(station, alignment, 0, writable));
    // Closed only after the text is made, because the formatting works on the open alignment.
    alignment->close();
    return 1;
}

int vlfNumber(double number, COleVariant& value) {
    value = COleVariant(number);
    return 1;
}

int vlfStationElevationValue(const tqpf::ViewLabelPoints& label, TqDbProfileView* view,
                             const CString& name, COleVariant& value, const TqStValue* format) {
    const double station = label.point.x;
    if (name == L"Пикет точки вставки") return vlfStationText(label, view, station, value, format);
    if (name == L"Отметка точки вставки") return vlfNumber(label.point.y, value);
    const bool firstName = name == L"Название Профиля 1";
    const bool secondName = name == L"Название Профиля 2";
    const bool firstElevation = name == L"Отметка Профиля 1";
    const bool secondElevation = name == L"Отметка Профиля 2";
    if (firstName || secondName || firstElevation || secondElevation) {
        double elevation = kVlfNoValue;
        CString profileName;
        const bool first = firstName || firstElevation;
        if (!vlfProfile(first ? label.profile1 : label.profile2, station, elevation, profileName))
            return 0;
        // A name needs only a profile that opens, so it is answered even where the profile has no
        // elevation at this station.
        if (firstName || secondName) {
            value = COleVariant(profileName);
            return 1;
        }
        return elevation == kVlfNoValue ? 0 : vlfNumber(elevation, value);
    }
    const bool oneMinusTwo = name == L"Разность отметок Профиль 1 - Профиль 2";
    if (oneMinusTwo || name == L"Разность отметок Профиль 2 - Профиль 1") {
        double e1 = kVlfNoValue, e2 = kVlfNoValue;
        CString ignored;
        if (!vlfProfile(label.profile1, station, e1, ignored) ||
            !vlfProfile(label.profile2, station, e2, ignored))
            return 0;
        // Both elevations must exist, since subtracting the marker would give a huge false
        // difference.
        if (e1 == kVlfNoValue || e2 == kVlfNoValue) return 0;
        ZcDbDatabase* db = vlfWorkingDatabase();
        // Each elevation is rounded before the subtraction, so the difference agrees with the
        // rounded elevations. With rounding to two decimals, 10.004 and 9.996 would both become
        // 10.00 and differ by 0, not by 0.008.
        e1 = tqstRoundProfileElevation(e1, db);
        e2 = tqstRoundProfileElevation(e2, db);
        return vlfNumber(oneMinusTwo ? e1 - e2 : e2 - e1, value);
    }
    if (name == L"Номер ИГЭ") {
        ZcDbObjectId geology;
        TqDbAlignment* alignment = nullptr;
        // If the alignment does not open, the geology id stays null and the element name is still
        // asked for with it.
        if (zcdbOpenObject(alignment, view->alignmentId(), ZcDb::kForRead) == Zcad::eOk) {
            geology = alignment->geologyExtendedDataId();
            alignment->close();
        }
        value = COleVariant(tqpfGeologyElementNameByPointForSection(geology, label.point, view));
        return 1;
    }
    return 0;
}

int vlfGradeValue(const tqpf::ViewLabelPoints& label, TqDbProfileView* view, const CString& name,
                  COleVariant& value, const TqStValue* format) {
    const ZcGePoint2d s = label.start;
    const ZcGePoint2d e = label.end;
    if (name == L"Пикет Точки 1") return vlfStationText(label, view, s.x, value, format);
    if (name == L"Отметка Точки 1") return vlfNumber(s.y, value);
    if (name == L"Пикет Точки 2") return vlfStationText(label, view, e.x, value, format);
    if (name == L"Отметка Точки 2") return vlfNumber(e.y, value);
    if (name == L"Уклон между Точкой 1 и Точкой 2") {
        // Points at one station have no grade to show.
        const double run = e.x - s.x;
        if (run == 0.0) return 0;
        // The grade is a signed ratio, not a percentage: from (0, 100) to (50, 99) it is -1 / 50 =
        // -0.02. The finite check drops a quotient that overflows on a tiny run or comes from
        // invalid coordinates.
        const double grade = (e.y - s.y) / run;
        return std::isfinite(grade) ? vlfNumber(grade, value) : 0;
    }
    if (name == L"Длина горизонтальной проекции") return vlfNumber(e.x - s.x, value);
    if (name == L"Длина уклона") return vlfNumber(std::hypot(e.x - s.x, e.y - s.y), value);
    if (name == L"Разность отметок Точка 1 - Точка 2") return vlfNumber(s.y - e.y, value);
    if (name == L"Разность отметок Точка 2 - Точка 1") return vlfNumber(e.y - s.y, value);
    return 0;
}

}  // namespace

namespace tqpf {

bool isViewLabelStationElevation(int type) {
    return type == TqPf::kStyleViewLabelStationElevation;
}

bool isViewLabelGrade(int type) {
    return type == TqPf::kStyleViewLabelDepth;
}

// Registers one list on the feature data. A kind that is not station-elevation gets the grade
// list, while viewLabelValue answers 0 for a type that is neither.
void appendViewLabelValues(TqStFeatureData& data, int kind) {
    auto append = [&](const auto& features) {
        for (const VlfFeature& f : features)
            data.valueAppend(tqstDefaultValue(f.kind, f.name), 1, 0, 0);
    };
    if (isViewLabelStationElevation(kind))
        append(kVlfStationElevationFeatures);
    else
        append(kVlfGradeFeatures);
}

int viewLabelValue(const ViewLabelPoints& label, TqDbProfileView* view, const CString& name,
                   COleVariant& value, const TqStValue* format) {
    // The lookups use the view without checking it again, so a null view has to stop here.
    if (!view) return 0;
    if (isViewLabelStationElevation(label.type))
        return vlfStationElevationValue(label, view, name, value, format);
    if (isViewLabelGrade(label.type)) return vlfGradeValue(label, view, name, value, format);
    return 0;
}

}  // namespace tqpf
