/*
 * Turns the value names of a section view label into numbers and strings, and works out where its
 * locations lie and which way it runs in the drawing. The same name constants fill the list of
 * values and are compared in viewLabelValue's branches, which are picked by label type. Section
 * elevations are reached from the view through its sample line to the cross section, with
 * kViewLabelNoValue standing for none. Nothing is kept between calls: objects are opened for read
 * each time, and the working database goes to the rounding functions.
 */
#include "tqscviewlabelfeatures.h"

#include <cmath>

#include "tqprofileobjects/tqpffunctions.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct VlfFeature {
    const wchar_t* name;
    TqSt::ValueType kind;
};

// These strings are keys as well as captions: a requested name is compared with them character for
// character, so a changed spelling stops matching any text that still asks for the old one.
constexpr const wchar_t* kVlfInsertOffset = L"Смещение точки вставки";
constexpr const wchar_t* kVlfInsertElevation = L"Отметка точки вставки";
constexpr const wchar_t* kVlfSectionName1 = L"Название Сечения 1";
constexpr const wchar_t* kVlfSectionElevation1 = L"Отметка Сечения 1";
constexpr const wchar_t* kVlfSectionName2 = L"Название Сечения 2";
constexpr const wchar_t* kVlfSectionElevation2 = L"Отметка Сечения 2";
constexpr const wchar_t* kVlfSectionDifference12 = L"Разность отметок Сечение 1 - Сечение 2";
constexpr const wchar_t* kVlfSectionDifference21 = L"Разность отметок Сечение 2 - Сечение 1";
constexpr const wchar_t* kVlfGeology = L"Номер ИГЭ";

constexpr const wchar_t* kVlfOffset1 = L"Смещение Точки 1";
constexpr const wchar_t* kVlfElevation1 = L"Отметка Точки 1";
constexpr const wchar_t* kVlfOffset2 = L"Смещение Точки 2";
constexpr const wchar_t* kVlfElevation2 = L"Отметка Точки 2";
constexpr const wchar_t* kVlfGrade = L"Уклон между Точкой 1 и Точкой 2";
constexpr const wchar_t* kVlfRun = L"Длина горизонтальной проекции";
constexpr const wchar_t* kVlfLength = L"Длина уклона";
constexpr const wchar_t* kVlfDifference12 = L"Разность отметок Точка 1 - Точка 2";
constexpr const wchar_t* kVlfDifference21 = L"Разность отметок Точка 2 - Точка 1";

// The table order is the order in which the values are appended. A row only offers a name; its
// value comes from a matching branch in vlfOffsetElevationValue, and a name without a branch
// answers 0.
constexpr VlfFeature kVlfOffsetElevationFeatures[] = {
    {kVlfInsertOffset, TqSt::kValueDistance},
    {kVlfInsertElevation, TqSt::kValueElevation},
    {kVlfSectionName1, TqSt::kValueString},
    {kVlfSectionElevation1, TqSt::kValueElevation},
    {kVlfSectionName2, TqSt::kValueString},
    {kVlfSectionElevation2, TqSt::kValueElevation},
    {kVlfSectionDifference12, TqSt::kValueElevation},
    {kVlfSectionDifference21, TqSt::kValueElevation},
    {kVlfGeology, TqSt::kValueString}};

// The same pairing holds here with vlfGradeValue.
constexpr VlfFeature kVlfGradeFeatures[] = {
    {kVlfOffset1, TqSt::kValueDistance},      {kVlfElevation1, TqSt::kValueElevation},
    {kVlfOffset2, TqSt::kValueDistance},      {kVlfElevation2, TqSt::kValueElevation},
    {kVlfGrade, TqSt::kValueGrade},           {kVlfRun, TqSt::kValueDistance},
    {kVlfLength, TqSt::kValueDistance},       {kVlfDifference12, TqSt::kValueElevation},
    {kVlfDifference21, TqSt::kValueElevation}};

ZcDbDatabase* vlfWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Returns 1, the "has a value" answer, so that a branch can set the value and return in one
// statement; vlfText does the same for strings.
int vlfNumber(double number, COleVariant& value) {
    value = COleVariant(number);
    return 1;
}

int vlfText(const CString& text, COleVariant& value) {
    value = COleVariant(text);
    return 1;
}

// R(E1) - R(E2) of the two sections at the offset; false when either has no
// elevation there.
bool vlfSectionDifference(TqDbSectionView* view, const tqsc::ViewLabelPoints& label,
                          double& difference) {
    double e1 = tqsc::kViewLabelNoValue, e2 = tqsc::kViewLabelNoValue;
    // Each section is looked up by its own name but at the same offset, the x of the labelled
    // point.
    if (!tqsc::viewLabelSectionElevation(view, label.section1, label.point.x, e1) ||
        !tqsc::viewLabelSectionElevation(view, label.section2, label.point.x, e2))
        return false;
    // Both elevations are rounded before the subtraction, so the difference agrees with the
    // rounded elevations. If rounding went to two places, 10.126 and 10.114 would give 10.13 -
    // 10.11 = 0.02, not 0.012.
    ZcDbDatabase* db = vlfWorkingDatabase();
    e1 = tqstRoundSectionElevation(e1, db);
    e2 = tqstRoundSectionElevation(e2, db);
    // Rounding comes between the lookup and this test, so the no-value mark is checked again
    // before it can enter the subtraction as a huge number.
    if (e1 == tqsc::kViewLabelNoValue || e2 == tqsc::kViewLabelNoValue) return false;
    difference = e1 - e2;
    return true;
}

int vlfOffsetElevationValue(const tqsc::ViewLabelPoints& label, TqDbSectionView* view,
                            const CString& name, COleVariant& value) {
    if (name == kVlfInsertOffset) return vlfNumber(label.point.x, value);
    if (name == kVlfInsertElevation) return vlfNumber(label.point.y, value);
    if (name == kVlfSectionName1) return vlfText(label.section1, value);
    if (name == kVlfSectionName2) return vlfText(label.section2, value);
    // One branch serves both sections; the flag picks which section name is looked up.
    const bool first = name == kVlfSectionElevation1;
    if (first || name == kVlfSectionElevation2) {
        double elevation = tqsc::kViewLabelNoValue;
        if (!tqsc::viewLabelSectionElevation(view, first ? label.section1 : label.section2,
                                             label.point.x, elevation))
            return 0;
        return vlfNumber(elevation, value);
    }
    // The difference is computed once as section 1 minus section 2 and negated for the reverse
    // name: 12.5 and 10.0 give 2.5 and -2.5.
    const bool oneMinusTwo = name == kVlfSectionDifference12;
    if (oneMinusTwo || name == kVlfSectionDifference21) {
        double difference = 0.0;
        if (!vlfSectionDifference(view, label, difference)) return 0;
        return vlfNumber(oneMinusTwo ? difference : -difference, value);
    }
    if (name == kVlfGeology) {
        ZcDbObjectId geology;
        ZcDbObjectPointer<TqDbSampleLine> line(view->sampleLineId(), ZcDb::kForRead);
        // A line that does not open leaves the id null, and the lookup below is still made with
        // it, so this name answers 1 with whatever text comes back.
        if (line.openStatus() == Zcad::eOk) geology = line->geologyExtendedDataId();
        // The line is closed before the lookup, which receives the view and so could reach the
        // same line again.
        line.close();
        return vlfText(tqpfGeologyElementNameByPointForSection(geology, label.point, view), value);
    }
    return 0;
}

// Run and grade keep their sign from point 1 to point 2, while the length has none. From (0, 100)
// to (10, 99), with rounding leaving these unchanged, the run is 10, the grade -0.1 and the length
// about 10.05. With the points swapped the run is -10, but the grade stays -0.1.
int vlfGradeValue(const tqsc::ViewLabelPoints& label, const CString& name, COleVariant& value) {
    const ZcGePoint2d p1 = label.start;
    const ZcGePoint2d p2 = label.end;
    if (name == kVlfOffset1) return vlfNumber(p1.x, value);
    if (name == kVlfElevation1) return vlfNumber(p1.y, value);
    if (name == kVlfOffset2) return vlfNumber(p2.x, value);
    if (name == kVlfElevation2) return vlfNumber(p2.y, value);
    if (name == kVlfGrade) {
        // Two points at one offset have no grade to show.
        const double run = p2.x - p1.x;
        if (run == 0.0) return 0;
        ZcDbDatabase* db = vlfWorkingDatabase();
        // The grade has its own elevation rounding, separate from the one used for the differences
        // below; the run is not rounded.
        const double grade =
            (tqstRoundSectionGradeElevation(p2.y, db) - tqstRoundSectionGradeElevation(p1.y, db)) /
            run;
        // A run that is tiny but not zero can overflow the quotient, and an elevation may itself
        // not be finite; such results count as no value.
        return std::isfinite(grade) ? vlfNumber(grade, value) : 0;
    }
    if (name == kVlfRun) return vlfNumber(p2.x - p1.x, value);
    if (name == kVlfLength) return vlfNumber(std::hypot(p2.x - p1.x, p2.y - p1.y), value);
    const bool oneMinusTwo = name == kVlfDifference12;
    if (oneMinusTwo || name == kVlfDifference21) {
        ZcDbDatabase* db = vlfWorkingDatabase();
        const double r1 = tqstRoundSectionElevation(p1.y, db);
        const double r2 = tqstRoundSectionElevation(p2.y, db);
        return vlfNumber(oneMinusTwo ? r1 - r2 : r2 - r1, value);
    }
    return 0;
}

}  // namespace

namespace tqsc {

void appendViewLabelValues(TqStFeatureData& data, int kind) {
    // A generic lambda because the two tables are arrays of different types; a kind that matches
    // neither appends nothing.
    auto append = [&](const auto& features) {
        for (const VlfFeature& f : features)
            data.valueAppend(tqstDefaultValue(f.kind, f.name), 1, 0, 0);
    };
    if (kind == TqDbSectionViewLabel::kTypeOffsetElevation)
        append(kVlfOffsetElevationFeatures);
    else if (kind == TqDbSectionViewLabel::kTypeGrade)
        append(kVlfGradeFeatures);
}

// The numbers identify the locations: 65 and 66 are the points viewLabelSectionLocation finds for
// section 1 and section 2. The entity flag decides whether 60 gets its insertion flag and whether
// 67 is offered at all.
void appendViewLabelLocations(TqStFeatureData& data, int kind, bool entity) {
    if (kind == TqDbSectionViewLabel::kTypeOffsetElevation) {
        data.locationAppend(L"Точка вставки", 60, entity);
        data.locationAppend(L"Сечение 1", 65, false);
        data.locationAppend(L"Сечение 2", 66, false);
    } else if (kind == TqDbSectionViewLabel::kTypeGrade) {
        data.locationAppend(L"Начальная точка", 62, false);
        data.locationAppend(L"Середина отрезка", 63, false);
        data.locationAppend(L"Конечная точка", 64, false);
        if (entity) data.locationAppend(L"Точка привязки", 67, true);
    }
}

int viewLabelValue(const ViewLabelPoints& label, TqDbSectionView* view, const CString& name,
                   COleVariant& value) {
    // A null view answers no value even for a grade label, whose values come from its two points
    // alone.
    if (!view) return 0;
    if (label.type == TqDbSectionViewLabel::kTypeOffsetElevation)
        return vlfOffsetElevationValue(label, view, name, value);
    if (label.type == TqDbSectionViewLabel::kTypeGrade) return vlfGradeValue(label, name, value);
    return 0;
}

bool viewLabelSectionElevation(TqDbSectionView* view, const CString& section, double offset,
                               double& elevation) {
    // The result is set to the no-value mark first, so each early return leaves the caller with
    // that and not with an older elevation.
    elevation = kViewLabelNoValue;
    if (!view) return false;
    const ZcDbObjectId lineId = view->sampleLineId();
    if (lineId.isNull()) return false;
    ZcDbObjectId sectionId;
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return false;
        sectionId = line->sectionAtName(section);
    }
    ZcDbObjectPointer<TqDbCrossSection> opened(sectionId, ZcDb::kForRead);
    if (opened.openStatus() != Zcad::eOk) return false;
    elevation = opened->elevationAt(offset);
    // The exact comparison works because the mark is a constant passed along unchanged, not a
    // computed number.
    return elevation != kViewLabelNoValue;
}

bool viewLabelSectionLocation(TqDbSectionView* view, const CString& section, double offset,
                              ZcGePoint2d& point) {
    double elevation = kViewLabelNoValue;
    // On failure the point is left as the caller had it.
    if (!viewLabelSectionElevation(view, section, offset, elevation)) return false;
    point = viewLabelDrawingPoint(view, ZcGePoint2d(offset, elevation));
    return true;
}

// The view is used without a null test, so callers must check first: viewLabelDirection does so
// itself, and viewLabelSectionLocation relies on viewLabelSectionElevation refusing a null view.
ZcGePoint2d viewLabelDrawingPoint(TqDbSectionView* view, const ZcGePoint2d& offsetElevation) {
    const ZcGePoint3d at = view->transToAcad(offsetElevation, false);
    return ZcGePoint2d(at.x, at.y);
}

int viewLabelDirection(const ViewLabelPoints& label, TqDbSectionView* view,
                       ZcGeVector2d& direction) {
    if (!view) return 0;
    if (label.type == TqDbSectionViewLabel::kTypeOffsetElevation) {
        direction = ZcGeVector2d::kXAxis;
        return 1;
    }
    if (label.type != TqDbSectionViewLabel::kTypeGrade) return 0;
    // The points are converted before subtracting, because the direction must follow the line as
    // drawn. In a view that drew elevations ten times larger, (0, 100) to (10, 99) would run down
    // at 45 degrees, although its grade is -0.1.
    const ZcGeVector2d along =
        viewLabelDrawingPoint(view, label.end) - viewLabelDrawingPoint(view, label.start);
    // Two points that meet give no direction to follow.
    if (along.isZeroLength()) return 0;
    direction = along.normal();
    return 1;
}

// Both coordinates must equal the mark; a point with just one of them at -1e20 still counts as a
// point.
bool isViewLabelNoPoint(const ZcGePoint2d& point) {
    return point.x == kViewLabelNoValue && point.y == kViewLabelNoValue;
}

}  // namespace tqsc
