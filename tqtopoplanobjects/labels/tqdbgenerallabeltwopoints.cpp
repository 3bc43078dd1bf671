/*
 * Lets a label between two free 3D points answer the questions its style asks while it is drawn.
 * connectToLabelStyle puts the static callbacks, value names and location numbers into the style's
 * feature data. initLabelDraw then stores the label in g_twoPointsDrawn, the callbacks compute
 * their answers from that label's placement, and endLabelDraw clears the pointer. Outside those
 * two hooks the callbacks return 0. The class has no data members of its own, so copying is left
 * to the base and filing adds just a version number.
 */
#include "tqtopoplanobjects/tqdbgenerallabeltwopoints.h"

#include <cmath>
#include <numbers>

#include "com/colevariant.h"
#include "../internal/tqtpgenerallabels.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbGeneralLabelTwoPoints, L"TqDbLabel", 0, L"TQDBGENERALLABELTWOPOINTS",
                     {TqTp::kModuleName, L"Класс общей подписи - Две точки", L"\t\t\t\t\t\t",
                      kTqBsProductLabel, kTqBsCompanyProduct})

namespace {

// The label being drawn: the feature callbacks take no argument of their
// own, so one label is drawn at a time between the two drawing hooks.
TqDbGeneralLabelTwoPoints* g_twoPointsDrawn = nullptr;

}  // namespace

TqDbGeneralLabelTwoPoints::TqDbGeneralLabelTwoPoints() = default;

TqDbGeneralLabelTwoPoints::TqDbGeneralLabelTwoPoints(const ZcDbObjectId& labelStyle,
                                                     const ZcGePoint3d& start,
                                                     const ZcGePoint3d& end)
    : TqDbLabel(labelStyle, ZcDbObjectId::kNull) {
    // 0.5 puts the label halfway: between (0, 0, 10) and (40, 0, 14) it stands at plan point (20,
    // 0).
    placement().initTwoPoints(start, end, 0.5);
}

TqDbGeneralLabelTwoPoints::TqDbGeneralLabelTwoPoints(const TqDbGeneralLabelTwoPoints& other)
    : TqDbLabel(other) {}

TqDbGeneralLabelTwoPoints& TqDbGeneralLabelTwoPoints::operator=(
    const TqDbGeneralLabelTwoPoints& other) {
    TqDbLabel::operator=(other);
    return *this;
}

// A label destroyed between the drawing hooks must not stay behind in the shared pointer, or the
// next callback would read a dead object. Another label's drawing is left alone.
TqDbGeneralLabelTwoPoints::~TqDbGeneralLabelTwoPoints() {
    if (g_twoPointsDrawn == this) g_twoPointsDrawn = nullptr;
}

// connectToLabelStyleDataTwoPoints passes the same constant for the expression storage; change
// both together, or the label would get the expressions of another style type.
int TqDbGeneralLabelTwoPoints::type() const {
    assertReadEnabled();
    return TqTc::kStyleGeneralLabelTwoPoints;
}

ZcGePoint3d TqDbGeneralLabelTwoPoints::startPoint() const {
    assertReadEnabled();
    const ZcGePoint2d p = placement().startPoint();
    return ZcGePoint3d(p.x, p.y, placement().startElevation());
}

void TqDbGeneralLabelTwoPoints::setStartPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    placement().setStartPoint(ZcGePoint2d(point.x, point.y));
    // Plan position and elevation are stored separately, so leaving out this call would keep the
    // old Z under the new point.
    placement().setStartElevation(point.z);
}

ZcGePoint3d TqDbGeneralLabelTwoPoints::endPoint() const {
    assertReadEnabled();
    const ZcGePoint2d p = placement().endPoint();
    return ZcGePoint3d(p.x, p.y, placement().endElevation());
}

void TqDbGeneralLabelTwoPoints::setEndPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    placement().setEndPoint(ZcGePoint2d(point.x, point.y));
    placement().setEndElevation(point.z);
}

ZcGePoint2d TqDbGeneralLabelTwoPoints::coordinate() const {
    assertReadEnabled();
    // The label has no labelled object, so the placement is asked with a null entity; the cast
    // gives the null its pointer type.
    return placement().locationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
}

CString TqDbGeneralLabelTwoPoints::labelTypeString() const {
    return L"Подпись общего вида - Две точки";
}

CString TqDbGeneralLabelTwoPoints::labeledObjectString() const {
    return L"Две точки";
}

Zcad::ErrorStatus TqDbGeneralLabelTwoPoints::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {8F68910A-7923-49D0-97ED-EDD0905E9916}
    *classId = CLSID{0x8F68910A, 0x7923, 0x49D0, {0x97, 0xED, 0xED, 0xD0, 0x90, 0x5E, 0x99, 0x16}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeneralLabelTwoPoints::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version follows the base data, and dwgInFields reads in the same order. A field added
    // later has to be written after it, with kCurrentVersionNumber raised so that reading can tell
    // the two layouts apart.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeneralLabelTwoPoints::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The current version is handed over for the check; an error from it ends the reading before
    // anything further is taken from the filer.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeneralLabelTwoPoints::subErase(bool erasing) {
    // During an undo the call reports success without passing the erase on to the base.
    if (isUndoing()) return Zcad::eOk;
    // It labels no object, so no layer of one can refuse the erase.
    return TqDbLabel::subErase(erasing);
}

void TqDbGeneralLabelTwoPoints::connectToLabelStyleDataTwoPoints(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    // The captions are keys as well as texts: layout_FeatureGetValue compares them letter by
    // letter, so a caption changed here must be changed there too. The location numbers 20 to 23
    // are likewise the cases of layout_FeatureGetLocation. The separate 23 marks the label point
    // as the insertion location.
    tqtp::appendGeneralLabelFeatures(
        data,
        {{L"Название", 1},
         {L"Описание", 1},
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
        {{L"Начало", 20}, {L"Середина", 21}, {L"Конец", 22}, {L"Точка подписи", 23}}, 23,
        TqTc::kStyleGeneralLabelTwoPoints);
}

void TqDbGeneralLabelTwoPoints::connectToLabelStyle(TqDbLabelStyle* style) {
    if (style) connectToLabelStyleDataTwoPoints(style->featureData());
}

void TqDbGeneralLabelTwoPoints::initLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    g_twoPointsDrawn = this;
}

// The pointer is cleared whichever label set it, so the drawing of one label must end before that
// of the next begins.
void TqDbGeneralLabelTwoPoints::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    g_twoPointsDrawn = nullptr;
}

// Works out each value afresh from the two ends. With a start at (0, 0, 10) and an end at (30, 40,
// 15) the plan length is 50, the 3D length about 50.25 and the grade (15 - 10) / 50 = 0.1; a fall
// from start to end makes the grade negative.
int TqDbGeneralLabelTwoPoints::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                      const TqStValue*) {
    const TqDbGeneralLabelTwoPoints* label = g_twoPointsDrawn;
    if (!label) return 0;
    const TqStPlacement& where = label->placement();
    const ZcGePoint2d s = where.startPoint(), e = where.endPoint();
    const double zs = where.startElevation(), ze = where.endElevation();
    const double d = s.distanceTo(e);
    auto number = [&value](double x) {
        value = x;
        return 1;
    };
    if (name == L"Название") {
        value = label->name();
        return 1;
    }
    if (name == L"Описание") {
        value = label->description();
        return 1;
    }
    // Stationing runs from 0 at the start point, so the station and the distance of the end both
    // equal the plan length.
    if (name == L"Длина" || name == L"Конец - Пикет" || name == L"Конец - Расстояние")
        return number(d);
    if (name == L"Длина 3D") return number(ZcGePoint3d(s.x, s.y, zs).distanceTo({e.x, e.y, ze}));
    // atan2 measures counterclockwise from the X axis, about 0.927 radians for a step of (30, 40),
    // and the helper turns that into an azimuth. For coinciding points atan2(0, 0) is 0, so a
    // direction is still given where the grade is not.
    if (name == L"Направление")
        return number(tqgeDirectionToAzimuth(std::atan2(e.y - s.y, e.x - s.x), false,
                                             std::numbers::pi / 2, true));
    // Two points at one plan position have no grade.
    if (name == L"Уклон") return d > 0.0 ? number((ze - zs) / d) : 0;
    if (name == L"Начало - Пикет" || name == L"Начало - Расстояние") return number(0.0);
    // The whole point is translated before one coordinate is taken from it; the elevations are
    // given as stored.
    if (name == L"Начало - X") return number(TqStFeatureData::coordinateTranslate(s).x);
    if (name == L"Начало - Y") return number(TqStFeatureData::coordinateTranslate(s).y);
    if (name == L"Начало - Z") return number(zs);
    if (name == L"Конец - X") return number(TqStFeatureData::coordinateTranslate(e).x);
    if (name == L"Конец - Y") return number(TqStFeatureData::coordinateTranslate(e).y);
    if (name == L"Конец - Z") return number(ze);
    return 1;
}

int TqDbGeneralLabelTwoPoints::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                         const TqRsLabelEntity*) {
    const TqDbGeneralLabelTwoPoints* label = g_twoPointsDrawn;
    if (!label) return 0;
    const TqStPlacement& where = label->placement();
    switch (number) {
        case 20:
            point = where.startPoint();
            break;
        case 21:
            // The middle of the connection itself, (20, 10) for ends (0, 0) and (40, 20). Unlike
            // case 23 it does not follow the label when that is dragged.
            point = where.startPoint() + (where.endPoint() - where.startPoint()) / 2.0;
            break;
        case 22:
            point = where.endPoint();
            break;
        case 23:
            point = where.locationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
            break;
        default:
            break;
    }
    // A placement point that still holds the no-value pair counts as not given.
    return tqtp::isNullLabelPoint(point) ? 0 : 1;
}

int TqDbGeneralLabelTwoPoints::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const TqDbGeneralLabelTwoPoints* label = g_twoPointsDrawn;
    if (!label) return 0;
    direction = label->placement().directionFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    return 1;
}

int TqDbGeneralLabelTwoPoints::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const TqDbGeneralLabelTwoPoints* label = g_twoPointsDrawn;
    if (!label) return 0;
    // With no labelled object to name, the label gives its own id.
    id = label->objectId();
    return 1;
}
