/*
 * Implements a drawing entity held in five fields: a point, a normal, two directions in radians
 * and a dot radius. The setters bring values into shape as they store them, while the constructor
 * and dwgInFields store what they get. The turn is not a field: turnAngle derives it from the two
 * directions, and setTurnAngle moves the end direction to suit. Drawing, snapping, gripping,
 * listing and filing work from the same fields, after a read or write assertion.
 */
#include "tqobjects/tqdbbreak.h"

#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/format.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedangles.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

constexpr double kBreakFullTurn = 2 * M_PI;

// The angle as text in the drawing's angle units and precision.
std::wstring breakAngleText(const ZcDbDatabase* db, double angle) {
    // Only unit 1 is passed on. Any other AUNITS value, and a missing database, is formatted as
    // unit 0, so a drawing set to 2 also lists in unit 0. Without a database the precision is 0
    // too.
    const int unit = db && db->aunits() == 1 ? 1 : 0;
    const int prec = db ? db->auprec() : 0;
    ZCHAR buffer[64] = {};
    zcdbAngToS(angle, unit, prec, buffer, 64);
    return buffer;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbBreak, L"TqDbEntity", 3071, L"TQDBBREAK",
                     {L"TqObjects", L"Железнодорожный излом", L"\t\t\t\t\t\t"})

TqDbBreak::TqDbBreak() = default;

TqDbBreak::TqDbBreak(const ZcGePoint3d& position, double startAngle, double endAngle,
                     double displayRadius, const ZcGeVector3d& normal)
    : m_position(position),
      m_normal(normal),
      m_startAngle(startAngle),
      m_endAngle(endAngle),
      m_displayRadius(displayRadius) {}

TqDbBreak::~TqDbBreak() = default;

void TqDbBreak::set(const ZcGePoint3d& position, double startAngle, double endAngle,
                    double displayRadius, const ZcGeVector3d& normal) {
    assertWriteEnabled();
    m_position = position;
    m_normal = normal.normal();
    // fmod keeps the sign of its first argument: 7.0 becomes about 0.717 and -7.0 about -0.717,
    // not 5.566. Code that compares stored angles has to allow for negative values.
    m_startAngle = std::fmod(startAngle, kBreakFullTurn);
    m_endAngle = std::fmod(endAngle, kBreakFullTurn);
    m_displayRadius = std::fabs(displayRadius);
}

ZcGePoint3d TqDbBreak::position() const {
    assertReadEnabled();
    return m_position;
}

void TqDbBreak::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
}

ZcGeVector3d TqDbBreak::normal() const {
    assertReadEnabled();
    return m_normal;
}

void TqDbBreak::setNormal(const ZcGeVector3d& normal) {
    assertWriteEnabled();
    m_normal = normal.normal();
}

double TqDbBreak::startAngle() const {
    assertReadEnabled();
    return m_startAngle;
}

void TqDbBreak::setStartAngle(double angle) {
    assertWriteEnabled();
    m_startAngle = std::fmod(angle, kBreakFullTurn);
}

double TqDbBreak::endAngle() const {
    assertReadEnabled();
    return m_endAngle;
}

void TqDbBreak::setEndAngle(double angle) {
    assertWriteEnabled();
    m_endAngle = std::fmod(angle, kBreakFullTurn);
}

void TqDbBreak::setAngles(double start, double end) {
    assertWriteEnabled();
    m_startAngle = std::fmod(start, kBreakFullTurn);
    m_endAngle = std::fmod(end, kBreakFullTurn);
}

double TqDbBreak::turnAngle() const {
    assertReadEnabled();
    // The difference of two stored angles can exceed π, hence this second reduction. With start
    // 3.5 and end 0.2 the difference 3.3 comes back as about 0.158, and directions exactly
    // opposite count as no turn.
    return std::fmod(m_startAngle - m_endAngle, M_PI);
}

void TqDbBreak::setTurnAngle(double turn) {
    assertReadEnabled();
    const double start = m_startAngle;
    assertWriteEnabled();
    // The start direction stays fixed. With start 0.5 and turn 0.2 the end becomes 0.3, and
    // turnAngle gives 0.2 back; a turn of π or more in size comes back reduced.
    m_endAngle = std::fmod(start - turn, kBreakFullTurn);
}

double TqDbBreak::displayRadius() const {
    assertReadEnabled();
    return m_displayRadius;
}

void TqDbBreak::setDisplayRadius(double radius) {
    assertWriteEnabled();
    m_displayRadius = std::fabs(radius);
}

Zcad::ErrorStatus TqDbBreak::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {3E5217F5-83C8-4C0B-A63B-374D7B532A6F}
    *classId = CLSID{0x3E5217F5, 0x83C8, 0x4C0B, {0xA6, 0x3B, 0x37, 0x4D, 0x7B, 0x53, 0x2A, 0x6F}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    plane = ZcGePlane(m_position, m_normal);
    planarity = static_cast<ZcDb::Planarity>(0);
    return Zcad::eOk;
}

bool TqDbBreak::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // The array receives a raw pointer and nothing is kept here, so the holder of the array has to
    // look after the point. Entries already in the array stay.
    auto* point = new ZcDbPoint(m_position);
    point->setNormal(m_normal);
    point->setPropertiesFrom(this);
    entities.append(point);
    return true;
}

bool TqDbBreak::model3d(ZcDbVoidPtrArray& entities) const {
    return model2d(entities);
}

bool TqDbBreak::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    // The traits are shared with whatever is drawn next, so the fill type is saved here and put
    // back after the circle.
    const ZcGiFillType saved = traits.fillType();
    traits.setFillType(kZcGiFillAlways);
    // The drawn radius is the stored one times the linetype scale: 0.2 at scale 5 gives a dot of
    // radius 1. subExplode uses the same product, so a change belongs in both.
    const bool drawn =
        wd->geometry().circle(m_position, m_displayRadius * linetypeScale(), m_normal);
    traits.setFillType(saved);
    return drawn;
}

void TqDbBreak::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    // The doubled percent sign leaves a format for a second step: precision 3 gives "%.3lf", which
    // number then applies to a value.
    const std::wstring F = wc::format(L"%%.%ilf", tqutGetPrecision());
    auto number = [&F](double v) { return wc::format(F.c_str(), v); };
    // The point is taken by value because the conversion to the UCS works in place; the stored
    // position must not change while listing.
    auto coords = [&number](ZcGePoint3d p) {
        tqutTransToUcs(p);
        return L"(" + number(p.x) + L"," + number(p.y) + L"," + number(p.z) + L")";
    };
    // An entity that is not yet in a drawing has no database of its own, so the working one
    // supplies the angle settings.
    ZcDbDatabase* db = database() ? database() : zcdbHostApplicationServices()->workingDatabase();
    zcutPrintf(L"\n\t\tМестоположение     = %s", coords(m_position));
    zcutPrintf(L"\n\t\tНормаль            = %s",
               coords(ZcGePoint3d(m_normal.x, m_normal.y, m_normal.z)));
    zcutPrintf(L"\n\n\t\tНаправление начала = %s", breakAngleText(db, m_startAngle));
    zcutPrintf(L"\n\t\tНаправление конца  = %s", breakAngleText(db, m_endAngle));
    const double turn = turnAngle();
    // The sign is printed apart from the size: a turn of -0.2 gives a minus followed by the text
    // for 0.2.
    zcutPrintf(L"\n\t\tПоворот            = %s%s (1:%s)", turn < 0 ? L"-" : L"",
               breakAngleText(db, std::fabs(turn)), number(std::tan(turn)));
    zcutPrintf(L"\n\n\t\tРадиус отображения = %s", number(m_displayRadius));
}

Zcad::ErrorStatus TqDbBreak::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker, const ZcGePoint3d&,
                                               const ZcGePoint3d&, const ZcGeMatrix3d&,
                                               ZcGePoint3dArray& snapPoints, ZcDbIntArray&) const {
    assertReadEnabled();
    // Only the node snap finds the point. Other modes also return eOk, with nothing added.
    if (mode == ZcDb::kOsModeNode) snapPoints.append(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The directions become vectors so that they can go through xform as the position does. They
    // are turned about the old normal, so this has to come before m_normal is transformed.
    ZcGeVector3d start = ZcGeVector3d::kXAxis, end = ZcGeVector3d::kXAxis;
    start.rotateBy(m_startAngle, m_normal);
    end.rotateBy(m_endAngle, m_normal);
    m_position.transformBy(xform);
    start.transformBy(xform);
    end.transformBy(xform);
    m_normal.transformBy(xform);
    // A scaling xform would leave the normal with a length other than 1.
    m_normal = m_normal.normal();
    // Each direction as an angle in the plane through the new position.
    ZcGeMatrix3d toPlane;
    toPlane.setToWorldToPlane(m_normal);
    auto planeAngle = [&toPlane](ZcGeVector3d v) {
        v.transformBy(toPlane);
        return std::fmod(ZcGeVector2d(v.x, v.y).angle(), kBreakFullTurn);
    };
    m_startAngle = planeAngle(start);
    m_endAngle = planeAngle(end);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                   ZcDbEntity*& ent) const {
    assertReadEnabled();
    ent = nullptr;
    // The unique_ptr deletes the copy if the transform fails. The caller then finds ent null and
    // owns the copy only after eOk.
    std::unique_ptr<ZcDbEntity> copy(ZcDbEntity::cast(clone()));
    if (!copy) return static_cast<Zcad::ErrorStatus>(1);
    const Zcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Zcad::eOk) return es;
    ent = copy.release();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    const double r = m_displayRadius * linetypeScale();
    auto* pl = new ZcDbPolyline();
    // Two half circles (bulge 1) of radius r/2, drawn with width r, fill the whole dot. With r =
    // 0.2 the centre line runs at 0.1 and the width covers 0.1 to each side, so from the centre
    // out to 0.2.
    pl->addVertexAt(0, ZcGePoint2d(m_position.x + r / 2, m_position.y), 1.0, r, r);
    pl->addVertexAt(1, ZcGePoint2d(m_position.x - r / 2, m_position.y), 1.0, r, r);
    pl->setClosed(true);
    pl->setPropertiesFrom(this);
    entities.append(pl);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                              ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                 const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // The only grip is index 0, the one subGetGripPoints adds. The break keeps a repeated index
    // from moving the point twice.
    for (int index : indices)
        if (index == 0) {
            m_position += offset;
            break;
        }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreak::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes first, then the fields in the order in which dwgInFields reads them. A
    // change of order or type needs a new version number and a matching branch there.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    filer->writeDouble(m_displayRadius);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBreak::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // With a version other than 1 that gets this far, no field is read and the members keep their
    // values.
    if (version == 1) {
        filer->readPoint3d(&m_position);
        filer->readVector3d(&m_normal);
        filer->readDouble(&m_startAngle);
        filer->readDouble(&m_endAngle);
        filer->readDouble(&m_displayRadius);
    }
    return filer->filerStatus();
}
