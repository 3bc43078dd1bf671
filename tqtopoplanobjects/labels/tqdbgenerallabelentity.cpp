/*
 * Builds, edits and files a label tied to a line, arc or polyline, adding a kind, two element
 * styles and elevations to the base label. The constructors choose the placement that everything
 * else works from: a curve parameter, a plan point, or a station and offset. For a segment label
 * the base's active style is derived, copied from one of the two stored styles after a look at the
 * element under the parameter. Filing puts the base's data first and the own fields behind a
 * version number, and reading must keep that order.
 */
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

TQBS_DEFINE_RX_CLASS(TqDbGeneralLabelEntity, L"TqDbLabel", 0, L"TQDBGENERALLABELENTITY",
                     {TqTp::kModuleName, L"Класс общей подписи - Объект", L"\t\t\t\t\t\t",
                      kTqBsProductLabel, kTqBsCompanyProduct})

namespace {

// The segment a curve parameter falls on: its integer part, the last
// segment of an open line for a parameter on its last vertex.
int entityLabelSegment(double param, unsigned vertexCount, bool closed) {
    int index = static_cast<int>(std::floor(param));
    if (!closed && index + 1 == static_cast<int>(vertexCount)) --index;
    return index;
}

}  // namespace

TqDbGeneralLabelEntity::TqDbGeneralLabelEntity() = default;

// Any kind but kSegment is stored as kPointOn. A segment label gives the base a null second style,
// because its second argument is the arc style and not a marker.
TqDbGeneralLabelEntity::TqDbGeneralLabelEntity(LabelEntityType kind, const ZcDbObjectId& firstStyle,
                                               const ZcDbObjectId& secondStyle, double param,
                                               const ZcDbObjectId& labelled)
    : TqDbLabel(firstStyle, kind == kSegment ? ZcDbObjectId::kNull : secondStyle, labelled),
      m_type(kind == kSegment ? kSegment : kPointOn) {
    // The parameter goes in before the style is set up, since on a polyline it decides which
    // segment is looked at.
    placement().initParam(param);
    if (kind != kSegment) return;
    // Both styles must be stored before the setup copies one of them. If the object does not open,
    // firstStyle, already handed to the base, stays active.
    m_styleTangentId = firstStyle;
    m_styleCurveId = secondStyle;
    setupCurrentLabelStyle();
}

TqDbGeneralLabelEntity::TqDbGeneralLabelEntity(const ZcDbObjectId& labelStyle,
                                               const ZcDbObjectId& markerStyle,
                                               const ZcGePoint2d& point,
                                               const ZcDbObjectId& labelled)
    : TqDbLabel(labelStyle, markerStyle, labelled), m_type(kStationOffset) {
    // The coordinate placement is what makes fixCoordinateXY answer true for this label.
    placement().initCoordinate(point);
}

TqDbGeneralLabelEntity::TqDbGeneralLabelEntity(const ZcDbObjectId& labelStyle,
                                               const ZcDbObjectId& markerStyle, double station,
                                               double offset, const ZcGePoint2d& point,
                                               const ZcDbObjectId& labelled)
    : TqDbLabel(labelStyle, markerStyle, labelled), m_type(kStationOffset) {
    // Station, offset and point are stored as given, so the caller has to pass three values that
    // agree.
    placement().initCurveSO(station, offset, point);
}

TqDbGeneralLabelEntity::TqDbGeneralLabelEntity(const TqDbGeneralLabelEntity& other)
    : TqDbLabel(other) {
    copyEntityFields(other);
}

TqDbGeneralLabelEntity& TqDbGeneralLabelEntity::operator=(const TqDbGeneralLabelEntity& other) {
    TqDbLabel::operator=(other);
    copyEntityFields(other);
    return *this;
}

// Copying and assigning share this list. A new field has to be added here as well as in
// dwgOutFields and dwgInFields.
void TqDbGeneralLabelEntity::copyEntityFields(const TqDbGeneralLabelEntity& other) {
    m_type = other.m_type;
    m_styleTangentId = other.m_styleTangentId;
    m_styleCurveId = other.m_styleCurveId;
    m_elevations = other.m_elevations;
}

TqDbGeneralLabelEntity::LabelEntityType TqDbGeneralLabelEntity::type() const {
    assertReadEnabled();
    return static_cast<LabelEntityType>(m_type);
}

bool TqDbGeneralLabelEntity::fixCoordinateXY() const {
    assertReadEnabled();
    return placement().placementType() == TqSt::kPlacementCoordinate;
}

Zcad::ErrorStatus TqDbGeneralLabelEntity::setFixCoordinateXY(bool fixed) {
    assertWriteEnabled();
    // Nothing is converted when the state is already the wanted one, so the labelled object is not
    // opened either.
    if (fixed == fixCoordinateXY()) return Zcad::eOk;
    // The point is copied out first because both branches initialise the placement again from it.
    ZcGePoint2d point = placement().coordinate();
    if (fixed) {
        placement().initCoordinate(point);
        return Zcad::eOk;
    }
    // An object that does not open (erased, say) leaves the label fixed.
    ZcDbObjectPointer<ZcDbCurve> curve(labeledObject(), ZcDb::kForRead);
    if (curve.openStatus() != Zcad::eOk) return curve.openStatus();
    double station = 0.0, offset = 0.0;
    // A point without a station on the curve leaves the placement fixed and the answer is still
    // eOk. A caller that needs the outcome asks fixCoordinateXY afterwards.
    if (tqgeConvertCurveStationOffset(curve.object(), station, offset, point, false))
        placement().initCurveSO(station, offset, point);
    return Zcad::eOk;
}

ZcDbObjectId TqDbGeneralLabelEntity::styleTangentId() const {
    assertReadEnabled();
    return m_styleTangentId;
}

void TqDbGeneralLabelEntity::setStyleTangentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // The old id is compared before it is overwritten, as it alone tells whether the straight
    // style is in use. With styles A and B and B active, replacing A by C leaves B active.
    if (styleId() == m_styleTangentId) setStyleId(id);
    m_styleTangentId = id;
}

ZcDbObjectId TqDbGeneralLabelEntity::styleCurveId() const {
    assertReadEnabled();
    return m_styleCurveId;
}

void TqDbGeneralLabelEntity::setStyleCurveId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // The same order as for the tangent style: compare with the old id, then replace it.
    if (styleId() == m_styleCurveId) setStyleId(id);
    m_styleCurveId = id;
}

double TqDbGeneralLabelEntity::elevationRed() const {
    assertReadEnabled();
    return m_elevations.red;
}
void TqDbGeneralLabelEntity::setElevationRed(const double& value) {
    assertWriteEnabled();
    m_elevations.red = value;
}
double TqDbGeneralLabelEntity::elevationBlack() const {
    assertReadEnabled();
    return m_elevations.black;
}
void TqDbGeneralLabelEntity::setElevationBlack(const double& value) {
    assertWriteEnabled();
    m_elevations.black = value;
}
double TqDbGeneralLabelEntity::elevationWork() const {
    assertReadEnabled();
    // The work elevation is not stored: red 105.5 and black 103.0 give 2.5, and changing either
    // one changes it.
    return m_elevations.red - m_elevations.black;
}
void TqDbGeneralLabelEntity::setElevationWork(const double& value) {
    assertWriteEnabled();
    // The existing elevation is held and the design one moves: black 103.0 and a work elevation of
    // 1.5 make red 104.5.
    m_elevations.red = m_elevations.black + value;
}
CString TqDbGeneralLabelEntity::surfaceNameRed() const {
    assertReadEnabled();
    return m_elevations.surfaceRed;
}
void TqDbGeneralLabelEntity::setSurfaceNameRed(const CString& name) {
    assertWriteEnabled();
    m_elevations.surfaceRed = name;
}
CString TqDbGeneralLabelEntity::surfaceNameBlack() const {
    assertReadEnabled();
    return m_elevations.surfaceBlack;
}
void TqDbGeneralLabelEntity::setSurfaceNameBlack(const CString& name) {
    assertWriteEnabled();
    m_elevations.surfaceBlack = name;
}
bool TqDbGeneralLabelEntity::isAutoUpdateElevationRed() const {
    assertReadEnabled();
    return m_elevations.autoUpdateRed;
}
// Stores the flag and nothing else; the elevation keeps its value until a setter changes it.
void TqDbGeneralLabelEntity::setAutoUpdateElevationRed(const bool& flag) {
    assertWriteEnabled();
    m_elevations.autoUpdateRed = flag;
}
bool TqDbGeneralLabelEntity::isAutoUpdateElevationBlack() const {
    assertReadEnabled();
    return m_elevations.autoUpdateBlack;
}
void TqDbGeneralLabelEntity::setAutoUpdateElevationBlack(const bool& flag) {
    assertWriteEnabled();
    m_elevations.autoUpdateBlack = flag;
}

CString TqDbGeneralLabelEntity::labelTypeString() const {
    switch (m_type) {
        case kSegment:
            return L"Подпись объекта - Сегмент";
        case kStationOffset:
            return L"Подпись объекта - Пикет - Смещение";
        case kPointOn:
            return L"Подпись объекта - Точка на объекте";
        // A default-constructed label is kNone and takes the base's text.
        default:
            return TqDbLabel::labelTypeString();
    }
}

CString TqDbGeneralLabelEntity::labeledObjectString() const {
    return L"Объект";
}

void TqDbGeneralLabelEntity::setupCurrentLabelStyle() {
    assertWriteEnabled();
    // The helper tests the kind again; testing it here spares opening the object for the other
    // kinds.
    if (m_type != kSegment) return;
    ZcDbObjectPointer<ZcDbCurve> curve(labeledObject(), ZcDb::kForRead);
    // Without the curve the active style stays as it is.
    if (curve.openStatus() != Zcad::eOk) return;
    takeStyleOfElement(curve.object());
}

// Takes an open curve, so a caller that already holds one does not have to open it again by id.
void TqDbGeneralLabelEntity::takeStyleOfElement(const ZcDbCurve* c) {
    assertWriteEnabled();
    if (m_type != kSegment || !c) return;
    // 0 straight, 1 arc, anything else keeps the style.
    int element = -1;
    // A single line or arc is one element throughout, so the parameter plays no part in these two
    // branches.
    if (ZcDbLine::cast(c) || TqDbLine::cast(c)) {
        element = 0;
    } else if (ZcDbArc::cast(c) || TqDbArc::cast(c)) {
        element = 1;
    } else if (const ZcDbPolyline* pl = ZcDbPolyline::cast(c)) {
        // A polyline can mix lines and arcs, so the segment under the label decides: parameter 1.4
        // looks at segment 1.
        const int i = entityLabelSegment(placement().param(), pl->numVerts(), pl->isClosed());
        const ZcDbPolyline::SegType seg =
            i >= 0 ? pl->segType(static_cast<unsigned>(i)) : ZcDbPolyline::kEmpty;
        element = seg == ZcDbPolyline::kLine ? 0 : seg == ZcDbPolyline::kArc ? 1 : -1;
    } else if (const TqDb3dPolyline* pl3 = TqDb3dPolyline::cast(c)) {
        const int i = entityLabelSegment(placement().param(), pl3->numVerts(), pl3->isClosed());
        const TqDb3dPolyline::TqSegType seg = i >= 0 ? pl3->segType(i) : TqDb3dPolyline::kEmpty;
        element = seg == TqDb3dPolyline::kLine ? 0 : seg == TqDb3dPolyline::kArc ? 1 : -1;
    }
    if (element == 0) setStyleId(m_styleTangentId);
    if (element == 1) setStyleId(m_styleCurveId);
}

Zcad::ErrorStatus TqDbGeneralLabelEntity::subErase(bool erasing) {
    // While an undo runs, neither the layer check, the base's erase nor the connection record is
    // reached.
    if (isUndoing()) return Zcad::eOk;
    // The lock is looked at first: a refused erase leaves the label, its
    // style references and the object's connection record as they were.
    if (tqdbIsEntityLayerLocked(labeledObject())) return Zcad::eOnLockedLayer;
    // The base has to agree before the record is touched, otherwise a label that stays would lose
    // its connection.
    const Zcad::ErrorStatus es = TqDbLabel::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // A label erased with its object leaves the object's record alone.
    if (!isEraseByOwner()) tqstLabelRemoveConnection(kConnectionApp, labeledObject(), objectId());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeneralLabelEntity::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {DAC1D2FF-2AD2-4F2C-B5FA-56305CBA83C3}
    *classId = CLSID{0xDAC1D2FF, 0x2AD2, 0x4F2C, {0xB5, 0xFA, 0x56, 0x30, 0x5C, 0xBA, 0x83, 0xC3}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeneralLabelEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version stands before the own fields so that a reader can tell their layout before
    // reading them.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(m_type);
    // Hard pointers keep both styles from being purged, including the one that is not active.
    filer->writeHardPointerId(m_styleTangentId);
    filer->writeHardPointerId(m_styleCurveId);
    m_elevations.write(filer);
    // The single writes are not checked; the filer keeps its status and reports it here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeneralLabelEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Another version number leaves the own fields at their present values. A changed layout needs
    // a new number and its own branch here.
    if (version != 1) return filer->filerStatus();
    filer->readUInt8(&m_type);
    // The filer fills hard pointer ids, so they are read into locals and then assigned to the
    // plain id members.
    ZcDbHardPointerId tangent, curve;
    filer->readHardPointerId(&tangent);
    filer->readHardPointerId(&curve);
    m_styleTangentId = tangent;
    m_styleCurveId = curve;
    m_elevations.read(filer);
    return filer->filerStatus();
}
