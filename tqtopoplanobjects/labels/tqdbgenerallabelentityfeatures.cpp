// What the general label of a linear object offers its style: the values and
// locations of a straight element, an arc, a station-and-offset point and a
// point on the object, the drawing context they are computed into once per
// draw, and the callbacks that serve them.
#include <cmath>
#include <memory>
#include <numbers>

#include "com/colevariant.h"
#include "../internal/tqtpgenerallabels.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/ge/zcgeinterval.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

// Marks a value that does not exist. It is recognised by exact comparison, so it has to be tested
// before any arithmetic: the difference of two markers would be 0 and pass for a real value.
constexpr double kEntityLabelNoValue = tqtp::kGeneralLabelNoValue;
const ZcGePoint2d kEntityLabelNullPoint(kEntityLabelNoValue, kEntityLabelNoValue);
const ZcGeVector2d kEntityLabelNullVector(kEntityLabelNoValue, kEntityLabelNoValue);

// The label being drawn and what was worked out for it: the callbacks take
// no argument of their own, so one label (or one table row) at a time.
struct EntityLabelContext {
    // Borrowed, and null while a table row is worked out. The value, location and direction
    // callbacks answer 0 without it.
    TqDbGeneralLabelEntity* label = nullptr;
    // Borrowed from the caller for one draw or one table row; resetDrawContext sets it back to
    // null.
    ZcDbCurve* curve = nullptr;
    // Outlives the single draw, so that table rows along one curve can share its projection.
    std::unique_ptr<TqDbCurveDecorator> decorator;
    double station = kEntityLabelNoValue;
    double offset = kEntityLabelNoValue;
    ZcGePoint2d point = kEntityLabelNullPoint;
    double elevation = kEntityLabelNoValue;
    // The distance along the object itself, kept apart from the station, which is what the plain
    // distance names answer with.
    double distance3d = kEntityLabelNoValue;
    // Starts as the X axis and not as a null vector, so a direction counts as known only together
    // with a station.
    ZcGeVector2d direction = ZcGeVector2d::kXAxis;
    // The three break heights are filled just for a 3D polyline that has an upper elevation at the
    // point.
    double breakTop = kEntityLabelNoValue;
    double breakBottom = kEntityLabelNoValue;
    double breakDifference = kEntityLabelNoValue;

    // The values of one point back to none.
    void clearPoint() {
        // Label, curve and decorator are left alone here; whoever starts a draw or a row sets them
        // itself.
        station = offset = elevation = distance3d = kEntityLabelNoValue;
        point = kEntityLabelNullPoint;
        direction = ZcGeVector2d::kXAxis;
        breakTop = breakBottom = breakDifference = kEntityLabelNoValue;
    }
};

EntityLabelContext& entityLabelContext() {
    // Built at the first call. Every draw and every table row works on this one object.
    static EntityLabelContext c;
    return c;
}

TqDbCurveDecorator& entityLabelDecorator() {
    EntityLabelContext& c = entityLabelContext();
    // Made on demand, so a draw that comes after releaseDrawContext simply gets a new decorator.
    if (!c.decorator) c.decorator = std::make_unique<TqDbCurveDecorator>();
    return *c.decorator;
}

bool entityLabelNoValue(double x) {
    return x == kEntityLabelNoValue;
}

bool entityLabelNullVector(const ZcGeVector2d& v) {
    // Both components have to be the marker; a real direction such as (1, 0) never matches.
    return entityLabelNoValue(v.x) && entityLabelNoValue(v.y);
}

int entityLabelGive(COleVariant& value, double x) {
    value = x;
    return 1;
}

// Given unless it is the no-value marker.
int entityLabelGiveAny(COleVariant& value, double x) {
    // When the answer is 0 the caller's variant is left untouched.
    return entityLabelNoValue(x) ? 0 : entityLabelGive(value, x);
}

double entityLabelAzimuth(const ZcGeVector2d& v) {
    // atan2 takes y first and measures counter-clockwise from the X axis, so the vector (0, 1)
    // enters the conversion as pi/2.
    return tqgeDirectionToAzimuth(std::atan2(v.y, v.x), false, std::numbers::pi / 2, true);
}

// X or Y of a point through the feature data's coordinate reference; none
// for the null point.
int entityLabelGiveXY(COleVariant& value, const ZcGePoint2d& point, bool x) {
    // Tested before the translation, since a translated marker could no longer be recognised.
    if (tqtp::isNullLabelPoint(point)) return 0;
    const ZcGePoint2d p = TqStFeatureData::coordinateTranslate(point);
    return entityLabelGive(value, x ? p.x : p.y);
}

// The grade of an element; none over no plan distance or without both
// elevations.
int entityLabelGiveGrade(COleVariant& value, double a, double b, double c, double d) {
    // Here a and b are the distances at the two ends, c and d the elevations there. From 10 to 60
    // with elevations 100 and 102 the grade is 2 / 50 = 0.04, a plain ratio. Equal distances would
    // divide by zero and are turned away.
    if (!(b != a) || entityLabelNoValue(c) || entityLabelNoValue(d)) return 0;
    return entityLabelGive(value, (d - c) / (b - a));
}

// The three values of the whole object, from the context's curve; true
// when the name is one of them (`given` then says whether it has a value).
bool entityLabelObjectValue(const CString& name, COleVariant& value, int& given) {
    // There are two answers: the return value tells the caller to stop looking, and given may
    // still be 0, as it is when the context has no curve.
    const EntityLabelContext& c = entityLabelContext();
    if (name == L"Объект - общая длина") {
        // The decorator has to be projecting the context's curve by now; initLabelDraw and
        // layout_MakeFeatureDataPointOn both see to that when they set the curve.
        given = c.curve ? entityLabelGiveAny(value, entityLabelDecorator().length2d()) : 0;
        return true;
    }
    if (name == L"Объект - общая длина 3D") {
        given = c.curve ? entityLabelGiveAny(value, entityLabelDecorator().length3d()) : 0;
        return true;
    }
    if (name == L"Объект - общая площадь") {
        double area = 0.0;
        // The area is read after getArea has filled it; a curve that cannot give one answers 0
        // rather than an area of zero.
        given = c.curve && c.curve->getArea(area) == Zcad::eOk ? entityLabelGive(value, area) : 0;
        return true;
    }
    return false;
}

// The point where the tangents at an arc's ends meet; false when they are
// parallel (a half circle).
bool entityLabelArcPI(const ZcGeCircArc2d& arc, ZcGePoint2d& point) {
    // A line is laid through each end along the tangent there and the two are intersected. For a
    // quarter circle of radius 10 about the origin, from (10, 0) to (0, 10), they are x = 10 and y
    // = 10 and meet at (10, 10). The lines are unbounded, so the sense of the directions does not
    // matter.
    const TqRsPlanEntityCurve curve(arc);
    const double a = curve.startDirection(), b = curve.endDirection();
    const ZcGeLine2d first(arc.startPoint(), ZcGeVector2d(std::cos(a), std::sin(a)));
    const ZcGeLine2d second(arc.endPoint(), ZcGeVector2d(std::cos(b), std::sin(b)));
    return first.intersectWith(second, point);
}

}  // namespace

TqDbGeneralLabelEntity::~TqDbGeneralLabelEntity() {
    // A label destroyed while it is the one being drawn must not stay behind in the context as a
    // dangling pointer. Another label's draw is left undisturbed.
    if (entityLabelContext().label == this) resetDrawContext(false);
}

void TqDbGeneralLabelEntity::releaseDrawContext() {
    // The decorator lets go of its curve first and is destroyed after that; otherwise it would
    // live on until the static context is destroyed.
    resetDrawContext(true);
    entityLabelContext().decorator.reset();
}

void TqDbGeneralLabelEntity::resetDrawContext(bool releaseCurve) {
    EntityLabelContext& c = entityLabelContext();
    c.label = nullptr;
    c.curve = nullptr;
    c.clearPoint();
    // Null is assigned to an existing decorator only, so a reset does not create one just to empty
    // it.
    if (releaseCurve && c.decorator) *c.decorator = nullptr;
}

// ---- Feature lists

void TqDbGeneralLabelEntity::connectToLabelStyleDataTangent(TqStFeatureData& data,
                                                            bool appendOnly) {
    // When appending, the data keeps the callbacks and locations it has, so their owner has to
    // answer the names added below.
    if (!appendOnly) {
        data.clearData();
        data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
        data.setFeatureGetValueFunc(&layout_FeatureGetValue);
        data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
        data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    }
    // These numbers are the ones layout_FeatureGetLocation branches on, so both places have to
    // change together.
    const std::initializer_list<tqtp::GeneralLabelLocation> locations = {
        {L"Начало", 20}, {L"Середина", 21}, {L"Конец", 22}, {L"Точка подписи", 23}};
    // The names are keys: layout_FeatureGetValueTangent compares against the same literals. A name
    // altered here alone would be offered and then answered with 0.
    tqtp::appendGeneralLabelFeatures(
        data,
        {{L"Объект - общая длина", 3},
         {L"Объект - общая длина 3D", 3},
         {L"Объект - общая площадь", 8},
         {L"Длина", 3},
         {L"Длина 3D", 3},
         {L"Направление", 7},
         {L"Уклон", 10},
         {L"Начало - Пикет", 11},
         {L"Начало - Расстояние", 3},
         {L"Начало - X", 4},
         {L"Начало - Y", 4},
         {L"Начало - Z", 5},
         {L"Конец - Пикет", 11},
         {L"Конец - Расстояние", 3},
         {L"Конец - X", 4},
         {L"Конец - Y", 4},
         {L"Конец - Z", 5}},
        appendOnly ? std::initializer_list<tqtp::GeneralLabelLocation>{} : locations, 23,
        TqTc::kStyleGeneralLabelTangent);
}

void TqDbGeneralLabelEntity::connectToLabelStyleDataCurve(TqStFeatureData& data, bool appendOnly) {
    if (!appendOnly) {
        data.clearData();
        data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
        data.setFeatureGetValueFunc(&layout_FeatureGetValue);
        data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
        data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    }
    // Besides the element's ends and middle an arc offers its centre, 30, and its tangent vertex,
    // 31. The location callback refuses these two on a straight element.
    const std::initializer_list<tqtp::GeneralLabelLocation> locations = {
        {L"Начало", 20},       {L"Середина", 21},     {L"Конец", 22},
        {L"Центр кривой", 30}, {L"Вершина угла", 31}, {L"Точка подписи", 23}};
    // Answered by layout_FeatureGetValueCurve under the same literals. The 3D length of the
    // straight element is not in this list, and that function does not know it.
    tqtp::appendGeneralLabelFeatures(
        data,
        {{L"Объект - общая длина", 3},
         {L"Объект - общая длина 3D", 3},
         {L"Объект - общая площадь", 8},
         {L"Радиус", 3},
         {L"Длина", 3},
         {L"Угол кривой", 6},
         {L"Кривизна", 2},
         {L"Тангенс", 3},
         {L"Длина хорды", 3},
         {L"Домер", 3},
         {L"Биссектриса", 3},
         {L"Уклон", 10},
         {L"ВУ кривой - X", 4},
         {L"ВУ кривой - Y", 4},
         {L"Центр - X", 4},
         {L"Центр - Y", 4},
         {L"Начало - Пикет", 11},
         {L"Начало - Расстояние", 3},
         {L"Начало - X", 4},
         {L"Начало - Y", 4},
         {L"Начало - Z", 5},
         {L"Начало - Направление", 7},
         {L"Конец - Пикет", 11},
         {L"Конец - Расстояние", 3},
         {L"Конец - X", 4},
         {L"Конец - Y", 4},
         {L"Конец - Z", 5},
         {L"Конец - Направление", 7}},
        appendOnly ? std::initializer_list<tqtp::GeneralLabelLocation>{} : locations, 23,
        TqTc::kStyleGeneralLabelCurve);
}

void TqDbGeneralLabelEntity::connectToLabelStyleDataSO(TqStFeatureData& data) {
    // There is no append mode here: whatever the data held before is always replaced.
    data.clearData();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    // The offset is offered here and not for a point on the object. The break heights are the
    // reverse, because they are worked out for kPointOn alone.
    tqtp::appendGeneralLabelFeatures(data,
                                     {{L"Название", 1},
                                      {L"Описание", 1},
                                      {L"Объект - общая длина", 3},
                                      {L"Объект - общая длина 3D", 3},
                                      {L"Объект - общая площадь", 8},
                                      {L"Пикет", 11},
                                      {L"Смещение", 3},
                                      {L"Расстояние", 3},
                                      {L"Расстояние 3D", 3},
                                      {L"Координата - X", 4},
                                      {L"Координата - Y", 4},
                                      {L"Координата - Z", 5},
                                      {L"Направление", 7},
                                      {L"Перпендикуляр", 7},
                                      {L"Отметка - Проектная", 5},
                                      {L"Отметка - Рабочая", 5},
                                      {L"Отметка - Существующая", 5}},
                                     {{L"Точка подписи", 10}}, 10, TqTc::kStyleGeneralLabelSO);
}

void TqDbGeneralLabelEntity::connectToLabelStyleDataPointOn(TqStFeatureData& data,
                                                            bool appendOnly) {
    if (!appendOnly) {
        data.clearData();
        data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
        data.setFeatureGetValueFunc(&layout_FeatureGetValue);
        data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
        data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    }
    // Number 40 is served by the same branch as 10 and 23: the place that the label's own
    // placement gives.
    const std::initializer_list<tqtp::GeneralLabelLocation> locations = {{L"Точка подписи", 40}};
    // The literals are matched in layout_FeatureGetValuePointOn. There an unknown name is answered
    // with 1 and no value, so a misspelt one does not show up as a refusal.
    tqtp::appendGeneralLabelFeatures(
        data,
        {{L"Название", 1},
         {L"Описание", 1},
         {L"Объект - общая длина", 3},
         {L"Объект - общая длина 3D", 3},
         {L"Объект - общая площадь", 8},
         {L"Пикет", 11},
         {L"Расстояние", 3},
         {L"Расстояние 3D", 3},
         {L"Координата - X", 4},
         {L"Координата - Y", 4},
         {L"Координата - Z", 5},
         {L"Направление", 7},
         {L"Перпендикуляр", 7},
         {L"Отметка - Проектная", 5},
         {L"Отметка - Рабочая", 5},
         {L"Отметка - Существующая", 5},
         {L"СЛ разрыва - отметка верха", 5},
         {L"СЛ разрыва - отметка низа", 5},
         {L"СЛ разрыва - разность отметок", 5}},
        appendOnly ? std::initializer_list<tqtp::GeneralLabelLocation>{} : locations, 40,
        TqTc::kStyleGeneralLabelPointOn);
}

void TqDbGeneralLabelEntity::connectToLabelStyle(TqDbLabelStyle* style) {
    if (!style) return;
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    if (!app) return;
    // A style with overridden components is drawn from a copy that is not
    // in the drawing: its type is that of the style the label uses.
    const ZcDbObjectId id = style->objectId().isNull() ? styleId() : style->objectId();
    // The style's type decides, not the label's kind: a segment label draws with either the
    // straight or the arc style, and the feature list has to fit the one in use.
    switch (app->styleManager().styleType(id)) {
        case TqTc::kStyleGeneralLabelTangent:
            connectToLabelStyleDataTangent(style->featureData(), false);
            break;
        case TqTc::kStyleGeneralLabelCurve:
            connectToLabelStyleDataCurve(style->featureData(), false);
            break;
        case TqTc::kStyleGeneralLabelSO:
            connectToLabelStyleDataSO(style->featureData());
            break;
        case TqTc::kStyleGeneralLabelPointOn:
            connectToLabelStyleDataPointOn(style->featureData(), false);
            break;
        // A style of another type keeps the feature data it has.
        default:
            break;
    }
}

// ---- The drawing context

void TqDbGeneralLabelEntity::initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) {
    EntityLabelContext& c = entityLabelContext();
    // Null when the object is not a curve; the label is still entered in the context, but
    // layout_FeatureGetValue then answers 0.
    ZcDbCurve* curve = ZcDbCurve::cast(labelled);
    // Cleared before anything is worked out, because the branches below fill just the items they
    // can determine.
    c.clearPoint();
    c.label = this;
    c.curve = curve;
    // A fresh projection each draw: the object may have changed since.
    entityLabelDecorator() = curve;
    // Segment labels are in neither branch: their callbacks look up the element at each request
    // and leave the point values empty.
    if (m_type == kStationOffset) {
        const TqStPlacement& where = placement();
        // Set before the curve is checked, so that a fixed label has its marker point even without
        // a curve.
        if (where.placementType() == TqSt::kPlacementCoordinate) c.point = where.coordinate();
        if (!curve) return;
        TqRsAlignmentPlan plan(curve, nullptr);
        // The two placements work in opposite directions. A fixed point is projected to find its
        // station and offset; a label that follows the object starts from those, say station 50
        // and offset 2, and gets its point from the curve as it is now.
        if (where.placementType() == TqSt::kPlacementCoordinate) {
            plan.stationOffset(c.point, c.station, c.offset);
        } else {
            c.station = where.station();
            c.offset = where.offset();
            // A missing station must not be used as a number, as it would place the label at a
            // meaningless point.
            c.point = entityLabelNoValue(c.station) ? kEntityLabelNullPoint
                                                    : plan.pointLocation(c.station, c.offset);
        }
        // Off the object's range a fixed label keeps its point while the values along the object
        // are none. The null direction makes layout_FeatureGetDirection stay with the X axis.
        if (entityLabelNoValue(c.station)) {
            c.elevation = kEntityLabelNoValue;
            c.distance3d = kEntityLabelNoValue;
            c.direction = kEntityLabelNullVector;
            return;
        }
        // Elevation and 3D distance belong to the object, so they are taken at the foot with
        // offset 0 and not at the labelled point.
        const ZcGePoint2d foot = plan.pointLocation(c.station, 0.0);
        c.elevation = tqgeGetCurveElevationByPoint2d(curve, foot);
        c.direction = plan.direction(c.station);
        double distance = 0.0;
        // getDistAtPoint wants a point on the curve in space, so without an elevation there is
        // nothing to ask with and the distance stays none.
        if (!entityLabelNoValue(c.elevation) &&
            curve->getDistAtPoint(ZcGePoint3d(foot.x, foot.y, c.elevation), distance) == Zcad::eOk)
            c.distance3d = distance;
    } else if (m_type == kPointOn) {
        // The decorator already holds this curve, so the comparison inside finds no change and the
        // projection is not made twice.
        layout_MakeFeatureDataPointOn(curve, placement().param(), this);
    }
}

void TqDbGeneralLabelEntity::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    // After this the value, location and direction callbacks answer 0, and markerPosition goes
    // back to the placement.
    resetDrawContext(false);
}

int TqDbGeneralLabelEntity::layout_MakeFeatureDataPointOn(ZcDbCurve* curve, double param,
                                                          TqDbGeneralLabelEntity* label) {
    EntityLabelContext& c = entityLabelContext();
    // A table asks row after row: nothing of the row before may stay.
    c.clearPoint();
    c.label = label;
    c.curve = curve;
    TqDbCurveDecorator& plan = entityLabelDecorator();
    // Assigning makes a new projection, so it is done when the curve differs from the one held and
    // not for every row.
    if (plan.curve3d() != curve) plan = curve;
    // Without a curve every value stays none and the answer is still 1; the value callbacks are
    // what report the lack.
    if (!curve) return 1;
    ZcGePoint3d point;
    // Each item is filled on its own success, so a point that fails does not take the distance or
    // the station with it.
    if (plan.getPointAtParam(param, point) == Zcad::eOk) {
        c.point.set(point.x, point.y);
        c.elevation = point.z;
    }
    double distance = 0.0;
    if (plan.getDistAtParam(param, distance) == Zcad::eOk) c.distance3d = distance;
    // The given parameter counts along the decorator, while the station function and the 3D
    // polyline expect the curve's own. Mixing the two would read values at another place.
    const double own = plan.curveParam(param);
    double station = 0.0;
    ZcGeVector2d direction;
    // The decorator's projection serves every row of a table along one curve.
    if (tqgeGetCurveStationDirectionByParam(curve, plan.curve2d(), own, station, direction)) {
        c.station = station;
        c.direction = direction;
    }
    if (const TqDb3dPolyline* line = TqDb3dPolyline::cast(curve)) {
        // Where the line has an upper elevation the ordinary one is the bottom: 101.5 above 100.0
        // gives a difference of 1.5. Elsewhere the three break values stay none.
        const double top = line->elevationUpAtParam(own);
        if (!entityLabelNoValue(top)) {
            c.breakTop = top;
            c.breakBottom = line->elevationAtParam(own);
            c.breakDifference = top - c.breakBottom;
        }
    }
    return 1;
}

ZcGePoint3d TqDbGeneralLabelEntity::markerPosition() const {
    if (m_type != kStationOffset && m_type != kPointOn) return TqDbLabel::markerPosition();
    // The context may be empty or belong to another label, so its point is used only when this
    // label is the one being drawn.
    const EntityLabelContext& c = entityLabelContext();
    const ZcGePoint2d p = c.label == this && !tqtp::isNullLabelPoint(c.point)
                              ? c.point
                              : placement().locationFromPlacement(labeledObject());
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// ---- Callbacks

int TqDbGeneralLabelEntity::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                   const TqStValue* format) {
    const EntityLabelContext& c = entityLabelContext();
    const TqDbGeneralLabelEntity* label = c.label;
    if (!label || !c.curve) return 0;
    // Name and description are answered before the kind is looked at, so a segment label gives
    // them too, although its lists do not offer them.
    if (name == L"Название") {
        value = label->name();
        return 1;
    }
    if (name == L"Описание") {
        value = label->description();
        return 1;
    }
    int given = 0;
    // A recognised name ends the search even when it has no value, so 0 is passed on here.
    if (entityLabelObjectValue(name, value, given)) return given;
    // Answered for all kinds, though none of the feature lists contains this name.
    if (name == L"Парам") return entityLabelGive(value, label->placement().param());
    switch (label->m_type) {
        case kStationOffset:
            return layout_FeatureGetValueSO(name, value, format);
        case kPointOn:
            return layout_FeatureGetValuePointOn(name, value, format);
        case kSegment: {
            int kind = -1;
            ZcGeLineSeg2d line;
            ZcGeCircArc2d arc;
            double a = 0.0, b = 0.0, z1 = 0.0, z2 = 0.0;
            // The element is looked up for each name asked. It yields the plan line or arc, the
            // distances a and b at its ends and the elevations z1 and z2 there.
            if (!tqgeGetCurveSegType(c.curve, label->placement().param(), kind, line, arc, a, b, z1,
                                     z2))
                return 0;
            if (kind == 0) return layout_FeatureGetValueTangent(name, value, line, a, b, z1, z2);
            if (kind == 1) return layout_FeatureGetValueCurve(name, value, arc, a, b, z1, z2);
            // An element that is neither straight nor an arc answers 1 and leaves the value as it
            // came.
            return 1;
        }
        default:
            return 1;
    }
}

int TqDbGeneralLabelEntity::layout_FeatureGetValueTangent(const CString& name, COleVariant& value,
                                                          const ZcGeLineSeg2d& line, double a,
                                                          double b, double c, double d) {
    int given = 0;
    // Whole-object names come from the context's curve and not from the line passed in, so a
    // direct caller has to have set the context first.
    if (entityLabelObjectValue(name, value, given)) return given;
    const ZcGePoint2d s = line.startPoint(), e = line.endPoint();
    // Measured in plan between the end points, without the elevations.
    if (name == L"Длина") return entityLabelGive(value, s.distanceTo(e));
    if (name == L"Длина 3D") {
        // Both elevations are needed: a plan length of 30 with a rise of 40 gives 50, while a
        // marker taken as a height would give nonsense.
        if (entityLabelNoValue(c) || entityLabelNoValue(d)) return 0;
        return entityLabelGive(value,
                               ZcGePoint3d(s.x, s.y, c).distanceTo(ZcGePoint3d(e.x, e.y, d)));
    }
    if (name == L"Направление")
        return entityLabelGive(value, TqRsPlanEntityTangent(line).azimuth());
    if (name == L"Уклон") return entityLabelGiveGrade(value, a, b, c, d);
    // Two names share one number, the distance along the object at the element's start.
    if (name == L"Начало - Пикет" || name == L"Начало - Расстояние")
        return entityLabelGiveAny(value, a);
    if (name == L"Начало - X") return entityLabelGiveXY(value, s, true);
    if (name == L"Начало - Y") return entityLabelGiveXY(value, s, false);
    if (name == L"Начало - Z") return entityLabelGiveAny(value, c);
    if (name == L"Конец - Пикет" || name == L"Конец - Расстояние")
        return entityLabelGiveAny(value, b);
    if (name == L"Конец - X") return entityLabelGiveXY(value, e, true);
    if (name == L"Конец - Y") return entityLabelGiveXY(value, e, false);
    if (name == L"Конец - Z") return entityLabelGiveAny(value, d);
    // An unknown name is refused here, unlike in the two functions that read the drawing context.
    return 0;
}

int TqDbGeneralLabelEntity::layout_FeatureGetValueCurve(const CString& name, COleVariant& value,
                                                        const ZcGeCircArc2d& arc, double a,
                                                        double b, double c, double d) {
    int given = 0;
    if (entityLabelObjectValue(name, value, given)) return given;
    const TqRsPlanEntityCurve curve(arc);
    const double R = curve.radius();
    const double L = curve.length();
    // The angle is arc length over radius, in radians, and 0 for a zero radius instead of a
    // division. With R = 100 and L = 157.08 it is 1.5708, a quarter circle, and the tangent T
    // below comes to 100.
    const double theta = R != 0.0 ? std::fabs(L / R) : 0.0;
    const double T = R * std::tan(theta / 2);
    if (name == L"Радиус") return entityLabelGive(value, R);
    if (name == L"Длина") return entityLabelGive(value, L);
    if (name == L"Угол кривой") return entityLabelGive(value, theta);
    // For R = 100 this is 0.01; a zero radius has no curvature to give.
    if (name == L"Кривизна") return R != 0.0 ? entityLabelGive(value, 1.0 / R) : 0;
    if (name == L"Тангенс") return entityLabelGive(value, T);
    // The chord: for R = 100 and an angle of 1.5708 it is 200 * sin(0.7854) = 141.42.
    if (name == L"Длина хорды") return entityLabelGive(value, 2 * R * std::sin(theta / 2));
    // How much longer the way over the vertex is than the arc: 2 * 100 - 157.08 = 42.92. Beyond a
    // half circle tan turns negative, so the magnitudes are used.
    if (name == L"Домер") return entityLabelGive(value, 2 * std::fabs(T) - std::fabs(L));
    // From the vertex to the middle of the arc: 100 * (1 / 0.7071 - 1) = 41.42.
    if (name == L"Биссектриса") return entityLabelGive(value, R * (1 / std::cos(theta / 2) - 1));
    if (name == L"Уклон") return entityLabelGiveGrade(value, a, b, c, d);
    if (name == L"ВУ кривой - X" || name == L"ВУ кривой - Y") {
        ZcGePoint2d pi;
        // A half circle has no vertex, so both coordinates answer 0 instead of a point far away.
        if (!entityLabelArcPI(arc, pi)) return 0;
        return entityLabelGiveXY(value, pi, name == L"ВУ кривой - X");
    }
    if (name == L"Центр - X") return entityLabelGiveXY(value, arc.center(), true);
    if (name == L"Центр - Y") return entityLabelGiveXY(value, arc.center(), false);
    if (name == L"Начало - Пикет" || name == L"Начало - Расстояние")
        return entityLabelGiveAny(value, a);
    if (name == L"Начало - X") return entityLabelGiveXY(value, arc.startPoint(), true);
    if (name == L"Начало - Y") return entityLabelGiveXY(value, arc.startPoint(), false);
    if (name == L"Начало - Z") return entityLabelGiveAny(value, c);
    if (name == L"Начало - Направление") return entityLabelGive(value, curve.startAzimuth());
    if (name == L"Конец - Пикет" || name == L"Конец - Расстояние")
        return entityLabelGiveAny(value, b);
    if (name == L"Конец - X") return entityLabelGiveXY(value, arc.endPoint(), true);
    if (name == L"Конец - Y") return entityLabelGiveXY(value, arc.endPoint(), false);
    if (name == L"Конец - Z") return entityLabelGiveAny(value, d);
    if (name == L"Конец - Направление") return entityLabelGive(value, curve.endAzimuth());
    return 0;
}

int TqDbGeneralLabelEntity::layout_FeatureGetValueSO(const CString& name, COleVariant& value,
                                                     const TqStValue*) {
    const EntityLabelContext& c = entityLabelContext();
    int given = 0;
    if (entityLabelObjectValue(name, value, given)) return given;
    if (name == L"Название" || name == L"Описание") {
        // The function can be called without going through layout_FeatureGetValue, so the label is
        // tested again before it is used.
        if (!c.label) return 0;
        value = name == L"Название" ? c.label->name() : c.label->description();
        return 1;
    }
    // The station serves as the plain distance as well; the distance along the object in space has
    // its own name below.
    if (name == L"Пикет" || name == L"Расстояние") return entityLabelGiveAny(value, c.station);
    if (name == L"Смещение") return entityLabelGiveAny(value, c.offset);
    if (name == L"Расстояние 3D") return entityLabelGiveAny(value, c.distance3d);
    if (name == L"Координата - X") return entityLabelGiveXY(value, c.point, true);
    if (name == L"Координата - Y") return entityLabelGiveXY(value, c.point, false);
    if (name == L"Координата - Z") return entityLabelGiveAny(value, c.elevation);
    if (name == L"Направление" || name == L"Перпендикуляр") {
        // The station has to be tested too: a cleared context holds the X axis as direction, which
        // would otherwise be given out as a real azimuth.
        if (entityLabelNoValue(c.station) || entityLabelNullVector(c.direction)) return 0;
        // The perpendicular is the direction turned a quarter counter-clockwise: (1, 0) becomes
        // (0, 1), to the left of travel.
        const ZcGeVector2d v =
            name == L"Направление" ? c.direction : ZcGeVector2d(-c.direction.y, c.direction.x);
        return entityLabelGive(value, entityLabelAzimuth(v));
    }
    // Without a label the three elevation names fall through to the 1 at the end and leave the
    // value unset.
    if (c.label) {
        const TqTpGeneralLabelElevations& e = c.label->m_elevations;
        if (name == L"Отметка - Проектная") return entityLabelGive(value, e.red);
        // Worked out from the same two stored fields as elevationWork, so the label text and the
        // property agree.
        if (name == L"Отметка - Рабочая") return entityLabelGive(value, e.red - e.black);
        if (name == L"Отметка - Существующая") return entityLabelGive(value, e.black);
    }
    return 1;
}

int TqDbGeneralLabelEntity::layout_FeatureGetValuePointOn(const CString& name, COleVariant& value,
                                                          const TqStValue*) {
    const EntityLabelContext& c = entityLabelContext();
    int given = 0;
    if (entityLabelObjectValue(name, value, given)) return given;
    if (name == L"Название" || name == L"Описание") {
        if (!c.label) return 0;
        value = name == L"Название" ? c.label->name() : c.label->description();
        return 1;
    }
    if (name == L"Пикет" || name == L"Расстояние") return entityLabelGiveAny(value, c.station);
    if (name == L"Расстояние 3D") return entityLabelGiveAny(value, c.distance3d);
    if (name == L"Координата - X") return entityLabelGiveXY(value, c.point, true);
    if (name == L"Координата - Y") return entityLabelGiveXY(value, c.point, false);
    if (name == L"Координата - Z") return entityLabelGiveAny(value, c.elevation);
    if (name == L"Направление" || name == L"Перпендикуляр") {
        // As for a station label, the direction means something only once a station was found for
        // the parameter.
        if (entityLabelNoValue(c.station) || entityLabelNullVector(c.direction)) return 0;
        const ZcGeVector2d v =
            name == L"Направление" ? c.direction : ZcGeVector2d(-c.direction.y, c.direction.x);
        return entityLabelGive(value, entityLabelAzimuth(v));
    }
    if (name == L"Отметка - Проектная" || name == L"Отметка - Рабочая" ||
        name == L"Отметка - Существующая") {
        // A table row has no label and therefore no stored elevations, so these names are refused
        // for it.
        if (!c.label) return 0;
        const TqTpGeneralLabelElevations& e = c.label->m_elevations;
        if (name == L"Отметка - Проектная") return entityLabelGive(value, e.red);
        if (name == L"Отметка - Рабочая") return entityLabelGive(value, e.red - e.black);
        return entityLabelGive(value, e.black);
    }
    // None away from a break, where layout_MakeFeatureDataPointOn left the three values unset, and
    // the answer is then 0.
    if (name == L"СЛ разрыва - отметка верха") return entityLabelGiveAny(value, c.breakTop);
    if (name == L"СЛ разрыва - отметка низа") return entityLabelGiveAny(value, c.breakBottom);
    if (name == L"СЛ разрыва - разность отметок")
        return entityLabelGiveAny(value, c.breakDifference);
    return 1;
}

int TqDbGeneralLabelEntity::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                      const TqRsLabelEntity*) {
    const EntityLabelContext& c = entityLabelContext();
    const TqDbGeneralLabelEntity* label = c.label;
    if (!label) return 0;
    // One branch for the label's own place in each of the feature lists. It is taken from the
    // placement, so it needs no element lookup.
    if (number == 10 || number == 23 || number == 40) {
        point = label->placement().locationFromPlacement(c.curve);
    } else {
        int kind = -1;
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
        double a = 0.0, b = 0.0, z1 = 0.0, z2 = 0.0;
        // The remaining numbers describe the element under the label's parameter, so they need
        // both the curve and a segment found there.
        if (!c.curve || !tqgeGetCurveSegType(c.curve, label->placement().param(), kind, line, arc,
                                             a, b, z1, z2))
            return 0;
        // Every kind except an arc is read from the line below.
        const bool isArc = kind == 1;
        switch (number) {
            case 20:
                point = isArc ? arc.startPoint() : line.startPoint();
                break;
            case 21:
                if (isArc) {
                    ZcGeInterval interval;
                    arc.getInterval(interval);
                    // The parameter of a circular arc is its angle, so the middle of the interval
                    // is also the middle of the length: 0 to pi/2 gives pi/4. Halving between the
                    // end points would give a point on the chord.
                    point = arc.evalPoint((interval.lowerBound() + interval.upperBound()) / 2);
                } else {
                    point = line.midPoint();
                }
                break;
            case 22:
                point = isArc ? arc.endPoint() : line.endPoint();
                break;
            case 30:
                // A straight element has no centre, and the default-constructed arc must not be
                // asked for one.
                if (!isArc) return 0;
                point = arc.center();
                break;
            case 31:
                if (!isArc || !entityLabelArcPI(arc, point)) return 0;
                break;
            default:
                break;
        }
    }
    // A placement that yields no position comes back as the null point and is reported as not
    // given.
    return tqtp::isNullLabelPoint(point) ? 0 : 1;
}

int TqDbGeneralLabelEntity::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const EntityLabelContext& c = entityLabelContext();
    const TqDbGeneralLabelEntity* label = c.label;
    if (!label) return 0;
    // The caller gets a usable direction in any case: text falls back to horizontal when the
    // object gives none.
    direction = ZcGeVector2d::kXAxis;
    if (label->m_type == kStationOffset || label->m_type == kPointOn) {
        // The null vector is the sign that a station label found no station, and the X axis set
        // above then stays.
        if (!entityLabelNullVector(c.direction)) direction = c.direction;
    } else {
        // The context holds no direction for a segment label, so the placement derives one from
        // the curve.
        direction = label->placement().directionFromPlacement(c.curve);
    }
    return 1;
}

int TqDbGeneralLabelEntity::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const EntityLabelContext& c = entityLabelContext();
    // Only the curve is needed, so this also answers for a table row without a label.
    if (!c.curve) return 0;
    id = c.curve->objectId();
    return 1;
}
