/*
 * Holds the behaviour that the kinds of profile element share: station and elevation queries,
 * filing, erasing, host geometry queries, clipped drawing, exploding and grips. A kind supplies
 * its geometry as stations and elevations, and the profile view named by m_ownerView converts
 * these to drawing coordinates, so much of the code must first open that view and fails when it
 * does not open. Closest points and intersections are answered by a temporary polyline built from
 * the converted points. Grip records are made by makeGrip, filled by appendGripDimension, owned by
 * the element, and freed when the host reports through subGripStatus or when the element is
 * destroyed.
 */
#include "tqprofileobjects/tqdbprofileentity.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvaluetypes.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "tqstyles/tqstgeometry.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgiworlddraw.h"

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbProfileEntity, L"TqDbStyleCurve")

TqDbProfileEntity::TqDbProfileEntity() = default;

// Starts from a default base and leaves the copying to operator=, so a new field has to be added
// in one place only. The grip records stay behind with the source.
TqDbProfileEntity::TqDbProfileEntity(const TqDbProfileEntity& other) : TqDbStyleCurve() {
    *this = other;
}

// m_gripRecords is deliberately not assigned: each element deletes its own records, and sharing
// the pointers would delete them twice.
TqDbProfileEntity& TqDbProfileEntity::operator=(const TqDbProfileEntity& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    setPropertiesFrom(&other);
    TqDbStyleCurve::operator=(other);
    m_ownerView = other.m_ownerView;
    m_arrowVisible = other.m_arrowVisible;
    m_indexPVI = other.m_indexPVI;
    m_indexSegment = other.m_indexSegment;
    m_idProfile = other.m_idProfile;
    return *this;
}

TqDbProfileEntity::~TqDbProfileEntity() {
    // Grips or dimension data that still point at these records must not be used after this.
    freeGripRecords();
}

double TqDbProfileEntity::startStation() const {
    return startStationElevation().x;
}

double TqDbProfileEntity::endStation() const {
    return endStationElevation().x;
}

double TqDbProfileEntity::startElevation() const {
    return startStationElevation().y;
}

double TqDbProfileEntity::endElevation() const {
    return endStationElevation().y;
}

double TqDbProfileEntity::minStation() const {
    return std::min(startStation(), endStation());
}

double TqDbProfileEntity::maxStation() const {
    return std::max(startStation(), endStation());
}

ZcDbObjectId TqDbProfileEntity::ownerView() const {
    return m_ownerView;
}

void TqDbProfileEntity::setOwnerView(const ZcDbObjectId& id) {
    m_ownerView = id;
}

bool TqDbProfileEntity::isArrowVisible() const {
    assertReadEnabled();
    return m_arrowVisible;
}

void TqDbProfileEntity::setArrowVisible(bool visible) {
    assertWriteEnabled();
    m_arrowVisible = visible;
}

int TqDbProfileEntity::indexPVI() const {
    return m_indexPVI;
}

void TqDbProfileEntity::setIndexPVI(int index) {
    // The cast keeps the low 16 bits, so an index must lie in 0 to 65535; 65536 would become 0 and
    // -1 would become 65535.
    m_indexPVI = static_cast<std::uint16_t>(index);
}

int TqDbProfileEntity::indexSegment() const {
    return m_indexSegment;
}

void TqDbProfileEntity::setIndexSegment(int index) {
    m_indexSegment = static_cast<std::uint16_t>(index);
}

ZcDbObjectId TqDbProfileEntity::idProfile() const {
    return m_idProfile;
}

void TqDbProfileEntity::setIdProfile(const ZcDbObjectId& id) {
    m_idProfile = id;
}

// Two different objects count as the same part when profile, PVI index and segment index all
// agree. A null profile id matches nothing but the object itself, otherwise elements not yet tied
// to a profile would all seem equal.
bool TqDbProfileEntity::isSamePartProfileEntity(const TqDbProfileEntity* other) const {
    if (other == this) return true;
    if (!other || m_idProfile.isNull()) return false;
    return m_idProfile == other->m_idProfile && m_indexPVI == other->m_indexPVI &&
           m_indexSegment == other->m_indexSegment;
}

namespace {

// The elevations along the element: its ends and the points between.
template <class Pick>
double profileEntityExtreme(const TqDbProfileEntity& element, Pick&& pick) {
    // The 255 inner samples make the result of a curve an approximation: a peak between two
    // samples is missed by a little. An element from station 0 to 512 is sampled every 2 units.
    constexpr int kPieces = 256;
    const double from = element.minStation();
    const double to = element.maxStation();
    // The true ends are taken first, so the result is exact for a tangent, whose extremes lie at
    // its ends, and the loop needs only the points between.
    double result = pick(element.startStationElevation().y, element.endStationElevation().y);
    if (element.profileEntityType() == TqDbProfileEntity::kTangent) return result;
    for (int i = 1; i < kPieces; ++i)
        result = pick(result, element.pointAtStation(from + (to - from) * i / kPieces).y);
    return result;
}

}  // namespace

double TqDbProfileEntity::minElevation() const {
    return profileEntityExtreme(*this, [](double a, double b) { return std::min(a, b); });
}

double TqDbProfileEntity::maxElevation() const {
    return profileEntityExtreme(*this, [](double a, double b) { return std::max(a, b); });
}

// Null when the owner view does not open for read, as with an element that has no view yet.
TqDbAlignment* TqDbProfileEntity::alignment() const {
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, ownerView(), ZcDb::kForRead) != Zcad::eOk) return nullptr;
    TqDbAlignment* result = view->alignment();
    view->close();
    return result;
}

// The three casts below are unchecked. The caller must have settled the kind through
// profileEntityType() first, since using the pointer of a wrong kind is undefined behaviour.
TqDbProfileEntityCurveCircular* TqDbProfileEntity::asCurveCircular() {
    return static_cast<TqDbProfileEntityCurveCircular*>(this);
}

TqDbProfileEntityCurveParabolic* TqDbProfileEntity::asCurveParabolic() {
    return static_cast<TqDbProfileEntityCurveParabolic*>(this);
}

TqDbProfileEntityCurveAsymmetric* TqDbProfileEntity::asCurveAsymmetric() {
    return static_cast<TqDbProfileEntityCurveAsymmetric*>(this);
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    return dwgOutFieldsWithoutBaseClass(filer);
}

Zcad::ErrorStatus TqDbProfileEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return dwgInFieldsWithoutBaseClass(filer);
}

// Only the owner view and the arrow flag are stored. The profile id and the PVI and segment
// indexes are not, so whoever needs them after a read has to set them again.
Zcad::ErrorStatus TqDbProfileEntity::dwgOutFieldsWithoutBaseClass(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeHardPointerId(m_ownerView);
    filer->writeBool(m_arrowVisible);
    // The single writes are not checked; the filer remembers a failure, and its status reports it
    // here.
    return filer->filerStatus();
}

// Reads into locals and assigns them only after the filer reports success, so a failed read leaves
// the members as they were. A new field needs a higher version number and has to be read under a
// test of the stored version.
Zcad::ErrorStatus TqDbProfileEntity::dwgInFieldsWithoutBaseClass(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    ZcDbHardPointerId view;
    bool arrow = true;
    filer->readHardPointerId(&view);
    filer->readBool(&arrow);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_ownerView = view;
    m_arrowVisible = arrow;
    return Zcad::eOk;
}

// ---- Erasing

Zcad::ErrorStatus TqDbProfileEntity::subErase(bool erasing) {
    // During an undo neither the base class step nor the view's list of entities is touched from
    // here.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleCurve::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // With this flag set the view is not opened and its list is left alone; only the element
    // itself is erased.
    if (m_bErasingWithParent) return Zcad::eOk;
    // The earlier value of the switch comes back: an operation that had it
    // off keeps it off.
    const int wasActive = tqpfViewRactorActive();
    // Switched off before the view is opened for write, and back only after it is closed, so the
    // whole change to its list falls within the switched-off span.
    tqpfSetViewRactorActive(0);
    TqDbProfileView* view = nullptr;
    // A view that does not open is not an error: the element is already erased or restored by the
    // base class, and eOk is still returned.
    if (zcdbOpenObject(view, m_ownerView, ZcDb::kForWrite) == Zcad::eOk) {
        // The same call serves unerasing: with erasing false the element goes back into the view's
        // list.
        if (erasing)
            view->entityRemove(objectId());
        else
            view->entityAppend(objectId());
        view->close();
    }
    tqpfSetViewRactorActive(wasActive);
    return Zcad::eOk;
}

namespace {

// Pieces a curve is cut into for host queries, giving 65 points. More pieces bring the answers
// closer to the true curve at the cost of more conversions per query.
constexpr int kProfileEntityPieces = 64;

// The drawing points as a host polyline in the XY plane.
std::unique_ptr<ZcDbPolyline> profileEntityPolyline(const ZcGePoint3dArray& points) {
    // Vertices have no bulge, so the pieces are straight, and the z of the points is dropped.
    auto line = std::make_unique<ZcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), ZcGePoint2d(points[i].x, points[i].y));
    return line;
}

}  // namespace

// Fills the points in drawing coordinates: two for a tangent, from start to end, and 65 for a
// curve, by rising station. On failure the array is empty and the result false.
bool TqDbProfileEntity::drawingPoints(ZcGePoint3dArray& points) const {
    points.removeAll();
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, m_ownerView, ZcDb::kForRead) != Zcad::eOk) return false;
    if (profileEntityType() == kTangent) {
        // Its ends, not its stations: a vertical tangent has one station.
        points.append(view->transToAcad(startStationElevation(), false));
        points.append(view->transToAcad(endStationElevation(), false));
        view->close();
        return true;
    }
    const double from = minStation();
    const double to = maxStation();
    const int pieces = kProfileEntityPieces;
    for (int i = 0; i <= pieces; ++i) {
        // The last sample takes the end station itself, because the sum could round to just beyond
        // it. From 100 to 164 the stations are 100, 101 and so on up to 164.
        const double station = i == pieces ? to : from + (to - from) * i / pieces;
        points.append(view->transToAcad(pointAtStation(station), false));
    }
    view->close();
    return true;
}

// The answer lies on the straight pieces of the temporary polyline, so for a curve it can be
// slightly off the true shape. With extend, it is the end pieces that are prolonged, not the
// curve.
Zcad::ErrorStatus TqDbProfileEntity::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                       ZcGePoint3d& pointOnCurve,
                                                       bool extend) const {
    ZcGePoint3dArray points;
    if (!drawingPoints(points) || points.length() < 2) return Zcad::eInvalidInput;
    return profileEntityPolyline(points)->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbProfileEntity::subIntersectWith(const ZcDbEntity* entity,
                                                      ZcDb::Intersect type,
                                                      ZcGePoint3dArray& points, ZcGsMarker,
                                                      ZcGsMarker otherMarker) const {
    if (!entity) return Zcad::eNullEntityPointer;
    ZcGePoint3dArray mine;
    if (!drawingPoints(mine) || mine.length() < 2) return Zcad::eInvalidInput;
    const auto line = profileEntityPolyline(mine);
    // Another profile element is replaced by its polyline as well, so two plain polylines are
    // intersected and the call does not come back into this method.
    if (const TqDbProfileEntity* other = TqDbProfileEntity::cast(entity)) {
        ZcGePoint3dArray theirs;
        if (!other->drawingPoints(theirs) || theirs.length() < 2) return Zcad::eInvalidInput;
        return line->intersectWith(profileEntityPolyline(theirs).get(), type, points);
    }
    // This element's marker is not used; 0 stands in for it, while the other entity's marker is
    // passed on.
    return line->intersectWith(entity, type, points, 0, otherMarker);
}

Zcad::ErrorStatus TqDbProfileEntity::subIntersectWith(const ZcDbEntity* entity,
                                                      ZcDb::Intersect type, const ZcGePlane&,
                                                      ZcGePoint3dArray& points,
                                                      ZcGsMarker thisMarker,
                                                      ZcGsMarker otherMarker) const {
    // The plane is ignored: the intersection is the same as without one.
    return subIntersectWith(entity, type, points, thisMarker, otherMarker);
}

// ---- Moving, clipping and exploding, shared by the kinds

bool TqDbProfileEntity::moveShiftOf(const ZcGeMatrix3d& matrix, ZcGeVector2d& shift) const {
    // Reads the matrix as a scaling or turn with first row (a, b) and a translation (tx, ty), and
    // undoes the scaling on the translation. With a = 2, b = 0 and a translation of (10, 4), q is
    // 4 and d is (20/4, 8/4) = (5, 2); for a plain move d is the translation itself.
    const double a = matrix(0, 0);
    const double b = matrix(0, 1);
    // Turns are refused: a quarter turn has a = 0 and b = -1 and fails here, with shift left
    // untouched. A scaling without a turn, having b = 0, goes on.
    if (a != 1.0 && b != 0.0) return false;
    const double q = a * a + b * b;
    // Written as a negation so that a NaN is refused along with zero, before the division by q.
    if (!(q > 0.0)) return false;
    const double tx = matrix(0, 3);
    const double ty = matrix(1, 3);
    const ZcGeVector3d d((tx * a - ty * b) / q, (tx * b + ty * a) / q, 0.0);
    shift = tqpfGetStElVector(d, ownerView());
    return true;
}

// The curve is given in stations and elevations, so the pick point, last point and points already
// found are converted to that system, the curve is asked, and the results are converted back. The
// view stays open for read until the pointer object goes out of scope.
Zcad::ErrorStatus TqDbProfileEntity::snapsThroughView(
    const ZcDbCurve& curve, ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
    const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform,
    ZcGePoint3dArray& snapPoints, ZcDbIntArray& geomIds) const {
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    auto toStationElevation = [&view](const ZcGePoint3d& p) {
        const ZcGePoint2d q = view->transToStEl(p, true);
        return ZcGePoint3d(q.x, q.y, 0.0);
    };
    ZcGePoint3dArray found;
    for (const ZcGePoint3d& p : snapPoints) found.append(toStationElevation(p));
    const Zcad::ErrorStatus es =
        curve.getOsnapPoints(osnapMode, gsSelectionMark, toStationElevation(pickPoint),
                             toStationElevation(lastPoint), viewXform, found, geomIds);
    // Rebuilt whatever the curve returned, so snap points that were in the array on entry are
    // still there after a failure.
    snapPoints.removeAll();
    for (const ZcGePoint3d& p : found)
        snapPoints.append(view->transToAcad(ZcGePoint2d(p.x, p.y), true));
    return es;
}

void TqDbProfileEntity::drawClippedArrowHead(ZcGiWorldDraw* draw, const ZcGeBoundBlock2d& bound,
                                             const ZcGePoint3d& tip, const ZcGePoint3d& base,
                                             const ZcGeVector3d& across) {
    // The sides are clipped one by one, so a head that crosses the bound keeps the parts inside
    // it. As across is laid off both ways, the base is twice its length.
    drawClippedSide(draw, bound, tip, base + across);
    drawClippedSide(draw, bound, base + across, base - across);
    drawClippedSide(draw, bound, base - across, tip);
}

void TqDbProfileEntity::drawCurveArrow(ZcGiWorldDraw* draw, TqDbProfileView& view,
                                       const ZcGeBoundBlock2d& bound, const ZcGePoint2d& tip,
                                       const ZcGePoint2d& base, double width) const {
    ZcGeVector2d d = tip - base;
    // When tip and base coincide there is no direction to normalize; the zero vector is passed on.
    if (!d.isZeroLength()) d = d.normal();
    const ZcGeVector3d along = tqpfGetAcadVector(d, ownerView());
    // A quarter turn of the direction, scaled by width, which is therefore half the width of the
    // base. With along (1, 0) and width 2, across is (0, 2) and the corners lie 2 above and 2
    // below the base point.
    const ZcGeVector3d across(-along.y * width, along.x * width, 0.0);
    drawClippedArrowHead(draw, bound, view.transToAcad(tip, false), view.transToAcad(base, false),
                         across);
}

// The ends are taken by value because clipping moves them; a side wholly outside the bound draws
// nothing.
void TqDbProfileEntity::drawClippedSide(ZcGiWorldDraw* draw, const ZcGeBoundBlock2d& bound,
                                        ZcGePoint3d from, ZcGePoint3d to) {
    if (!tqstClipLine(bound, from, to)) return;
    const ZcGePoint3d side[2] = {from, to};
    draw->geometry().polyline(2, side, nullptr, -1);
}

// Makes one new entity that is in no database; the caller takes it over. The array is emptied
// first without deleting what it held, so pointers needed later must be kept elsewhere.
void TqDbProfileEntity::modelFromPoints(const ZcGePoint3dArray& points, bool threeD,
                                        ZcDbVoidPtrArray& entities) const {
    ZcDbEntity* model = nullptr;
    if (threeD) {
        model = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, false);
    } else {
        auto* pl = new ZcDbPolyline();
        for (int i = 0; i < points.length(); ++i)
            pl->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(points[i].x, points[i].y), 0.0,
                            -1.0, -1.0);
        pl->setElevation(0.0);
        model = pl;
    }
    model->setPropertiesFrom(this);
    // Has to follow setPropertiesFrom, which copies this element's linetype and would overwrite
    // the continuous one. Without a working database the copied linetype stays.
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        model->setLinetype(db->continuousLinetype());
    entities.removeAll();
    entities.append(model);
}

void TqDbProfileEntity::copyProfileEntityFieldsTo(TqDbProfileEntity& piece) const {
    // The qualified call runs the assignment of this class alone, so the piece takes over
    // properties, view, arrow flag, indexes and profile id but keeps the geometry of its own kind.
    piece.TqDbProfileEntity::operator=(*this);
}

// Lets a clone draw itself into a collecting draw object and returns the entities gathered there.
// The regeneration type tells the drawing code that it runs for an explode; the clone is deleted
// on return.
Zcad::ErrorStatus TqDbProfileEntity::explodeByDrawing(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    TqGiWorldDraw draw(this);
    draw.setRegenType(kZcGiForExplode);
    const std::unique_ptr<ZcDbEntity> copy(static_cast<ZcDbEntity*>(clone()));
    if (!copy) return Zcad::eNotImplementedYet;
    copy->worldDraw(&draw);
    draw.entityArray(entitySet);
    return Zcad::eOk;
}

// ---- Grip records and dimensions, shared by the kinds

TqDbProfileEntity::GripRecord::~GripRecord() {
    freeDimensions();
}

// The made list owns the dimension data, while dimensions holds the same pointers only for lookup.
// Deleting from one list and clearing both avoids a double delete and leaves the record usable
// again.
void TqDbProfileEntity::GripRecord::freeDimensions() {
    for (ZcDbDimData* d : made) delete d;
    made.removeAll();
    dimensions.removeAll();
}

// Compares addresses without dereferencing the pointer, so one that this element does not own
// simply gives null.
TqDbProfileEntity::GripRecord* TqDbProfileEntity::ownGripRecord(void* record) const {
    for (GripRecord* r : m_gripRecords)
        if (r == record) return r;
    return nullptr;
}

void TqDbProfileEntity::freeGripRecords() {
    for (GripRecord* r : m_gripRecords) delete r;
    m_gripRecords.removeAll();
}

// The element takes over the record, which must come from new and be passed only once, or it would
// be deleted twice. The grip keeps a bare pointer to it as its application data. One dimension
// function serves both hovering and the hot grip.
ZcDbGripData* TqDbProfileEntity::makeGrip(const ZcGePoint3d& point, GripRecord* record,
                                          GripWorldDrawPtr draw, GripDimensionPtr dimension) const {
    auto* grip = new ZcDbGripData(point, record);
    grip->setWorldDraw(draw);
    grip->setToolTipFunc(&TqDbProfileEntity::grip_toolTipFunc);
    grip->setHoverDimensionFunc(dimension);
    grip->setHotGripDimensionFunc(dimension);
    m_gripRecords.append(record);
    return grip;
}

// The text returned belongs to the record and lasts only as long as the record does.
const ZCHAR* TqDbProfileEntity::grip_toolTipFunc(ZcDbGripData* grip) {
    const auto* record = grip ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    return record ? record->tooltip.GetString() : L"";
}

void TqDbProfileEntity::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) {
        // The records go together with their dimensions; when only the dimension data is dropped,
        // the records stay, because the grips still refer to them.
        freeGripRecords();
    } else if (status == ZcDb::kDimDataToBeDeleted) {
        for (GripRecord* r : m_gripRecords) r->freeDimensions();
    }
}

void TqDbProfileEntity::hideDragDimensions(const ZcDbVoidPtrArray& records) const {
    for (void* p : records) {
        const GripRecord* record = ownGripRecord(p);
        // Only the first dimension of a record is hidden; further ones remain visible. Records of
        // other elements and records without dimensions are skipped.
        if (record && !record->dimensions.isEmpty()) record->dimensions[0]->setDimInvisible(true);
    }
}

// The caller's array and the record receive the same pointer, but the record remains the owner and
// deletes it in freeDimensions. The record is also the application data, through which setValue
// can find its way back to the grip.
void TqDbProfileEntity::appendGripDimension(const ZcDbObjectId& entityId, ZcDbDimension* dimension,
                                            DimDataSetValueFuncPtr setValue, GripRecord* record,
                                            ZcArray<ZcDbDimData*>& dimensionData) {
    auto* data = new ZcDbDimData(dimension);
    data->setOwnerId(entityId);
    data->setBitFlags(ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    data->setDimSetFunc(setValue);
    data->setAppData(record);
    dimensionData.append(data);
    record->dimensions.append(data);
    record->made.append(data);
}

const TqStValueDouble* TqDbProfileEntity::valueFormat(int type, const ZcDbDatabase* db) {
    if (!db) db = zcdbHostApplicationServices()->workingDatabase();
    // Null when the setting is missing or is not a double format, so callers must have a fallback.
    return dynamic_cast<const TqStValueDouble*>(tqstSettingsValue(type, db));
}

// Turns the typed number back into text and lets the format of the setting interpret it, since
// what the user types is in the units of that format. Without a format the number is taken as it
// is. On false, result is unchanged.
bool TqDbProfileEntity::readTypedValue(double value, int type, const ZcDbDatabase* db,
                                       double& result) {
    double v = value;
    if (const TqStValueDouble* format = valueFormat(type, db))
        if (!format->promptToValue(tqpfDoubleToString(value), v)) return false;
    if (!std::isfinite(v)) return false;
    result = v;
    return true;
}

CString TqDbProfileEntity::gradeText(double grade, const ZcDbDatabase* db) {
    if (const TqStValueDouble* format = valueFormat(TqSt::kValueGrade, db))
        return format->valueString(grade);
    // Without a setting, a default grade format still gives readable text.
    return TqStValueGrade().valueString(grade);
}

// One hundredth of the height of the current view, so that grip graphics keep their size on screen
// at any zoom: a view 250 units high gives 2.5. If the variable cannot be read, the step is 1.
double TqDbProfileEntity::gripViewStep() {
    resbuf rb;
    if (zcedGetVar(L"VIEWSIZE", &rb) != RTNORM || rb.restype != RTREAL) return 1.0;
    return rb.resval.rreal / 100.0;
}

ZcGeVector2d TqDbProfileEntity::gripUnit(const ZcGeVector3d& vector) {
    const ZcGeVector2d flat(vector.x, vector.y);
    const double length = flat.length();
    // A zero, infinite or NaN length gives the zero vector instead of a division that spreads NaN
    // into the grip graphics. The z is ignored: (3, 4, 12) has length 5 and gives (0.6, 0.8).
    return length > 0.0 && std::isfinite(length) ? flat / length : ZcGeVector2d(0.0, 0.0);
}

CString TqDbProfileEntity::distanceText(double value, const ZcDbDatabase* db) {
    const ZcDbDatabase* working = db ? db : zcdbHostApplicationServices()->workingDatabase();
    if (const TqStValueDouble* format = valueFormat(TqSt::kValueDistance, working))
        return format->valueString(value);
    CString text;
    // The fallback uses the linear precision of the drawing: with 2 digits, 12.3456 becomes
    // "12.35". Without any database four decimals are used.
    text.Format(L"%.*f", working ? static_cast<int>(working->luprec()) : 4, value);
    return text;
}

// The new dimension is in no database and the caller receives it. The defaults are set first so
// that the settings after them are not overridden.
ZcDbAlignedDimension* TqDbProfileEntity::dim_createAlignDimension(const ZcGePoint3d& xLine1Point,
                                                                  const ZcGePoint3d& xLine2Point,
                                                                  const ZcGePoint3d& dimLinePoint,
                                                                  const CString& text) {
    auto* dim = new ZcDbAlignedDimension(xLine1Point, xLine2Point, dimLinePoint);
    dim->setDatabaseDefaults(zcdbHostApplicationServices()->workingDatabase());
    dim->setNormal(ZcGeVector3d::kZAxis);
    dim->setElevation(0.0);
    dim->setDimensionText(text.GetString());
    dim->setDynamicDimension(true);
    return dim;
}

// Moves an existing dimension during a drag instead of making a new one; a null dimension is
// ignored, so callers can pass the result of a failed cast.
void TqDbProfileEntity::dim_updateAlignDimension(ZcDbAlignedDimension* dimension,
                                                 const ZcGePoint3d& xLine1Point,
                                                 const ZcGePoint3d& xLine2Point,
                                                 const ZcGePoint3d& dimLinePoint,
                                                 const CString& text) {
    if (!dimension) return;
    dimension->setDimensionText(text.GetString());
    dimension->setXLine1Point(xLine1Point);
    dimension->setXLine2Point(xLine2Point);
    dimension->setDimLinePoint(dimLinePoint);
}
