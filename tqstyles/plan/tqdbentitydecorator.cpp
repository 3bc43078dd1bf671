/*
 * Answers uniform table values, such as kind, layer, length, area and perimeter, for one entity of
 * whatever class. take() sets the entity, its type and its curve view together and release()
 * clears them, so queries branch on these fields and give an unset or empty value where the entity
 * has nothing to tell. An entity assigned by id is opened for read here and closed by release();
 * one assigned by pointer is borrowed and must stay open meanwhile. Plan length and directions go
 * through a temporary TqDbCurveDecorator. The static functions need no wrapped entity and also
 * build selection filters from the kind table.
 */
#include "tqstyles/tqdbentitydecorator.h"

#include <cstring>
#include <cwchar>

#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqdbpoint.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbregion.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbspline.h"

namespace {
constexpr double kEntityDecoratorUnset = -1e20;
// The unset 32-bit integer, as counts and handles answer it.
constexpr std::int32_t kEntityDecoratorUnsetInt = static_cast<std::int32_t>(0x80000000u);

// Ties an entity type to its DXF name, its display name and its localization kind.
struct EntityKindRow {
    TqSt::EntityType type;
    // Used as the group 0 text of selection filters, so it must match the name the host files the
    // class under.
    const wchar_t* dxf;
    const wchar_t* name;
    TqSt::EntityLocalizatonType kind;
};

// Searched by type, so the row order carries no meaning and each type needs a single row. A new
// type also has to be added to the code lists in entityLocalizationGetTypeArray(), which do not
// read this table.
const EntityKindRow kEntityKindRows[] = {
    {TqSt::kEntityTypePoint, L"POINT", L"Точка", TqSt::kEntityLocalizationPoint},
    {TqSt::kEntityTypeBlockReference, L"INSERT", L"Вставка блока", TqSt::kEntityLocalizationPoint},
    {TqSt::kEntityTypeLine, L"LINE", L"Отрезок", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeArc, L"ARC", L"Дуга", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeCircle, L"CIRCLE", L"Круг", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeEllipse, L"ELLIPSE", L"Эллипс", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeSpline, L"SPLINE", L"Сплайн", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypePolyline, L"LWPOLYLINE", L"Полилиния", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityType3dPolyline, L"POLYLINE", L"3D полилиния", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeHatch, L"HATCH", L"Штриховка", TqSt::kEntityLocalizationArea},
    {TqSt::kEntityTypeRegion, L"REGION", L"Регион", TqSt::kEntityLocalizationArea},
    {TqSt::kEntityTypeTqPoint, L"TQDBPOINT", L"Геоточка", TqSt::kEntityLocalizationPoint},
    {TqSt::kEntityTypeTqRedPoint, L"TQDBREDPOINT", L"Опорная точка",
     TqSt::kEntityLocalizationPoint},
    {TqSt::kEntityTypeTqLine, L"TQDBLINE", L"Прямая плана", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqArc, L"TQDBARC", L"Кривая плана", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqSpiral, L"TQDBSPIRAL", L"Клотоида плана", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTq3dPolyline, L"TQDB3DPOLYLINE", L"Геолиния",
     TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTq3dPolylineParam, L"TQDB3DPOLYLINEPARAM", L"Тополиния",
     TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqBreakline, L"TQDBBREAKLINE", L"Структурная линия",
     TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqBoundary, L"TQDBBOUNDARY", L"Граница поверхности",
     TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTq3dFence, L"TQDB3DFENCE", L"Ограждение", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqNet, L"TQDBNET", L"Инженерная сеть", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqAlignment, L"TQDBALIGNMENT", L"Трасса", TqSt::kEntityLocalizationLinear},
    {TqSt::kEntityTypeTqBuilding, L"TQDBBUILDING", L"Здание", TqSt::kEntityLocalizationArea},
};

// Null for kEntityTypeNone and for a type without a row; each caller turns that into its own
// fallback. The pointer refers to the static table and stays valid.
const EntityKindRow* entityKindRow(TqSt::EntityType type) {
    for (const EntityKindRow& row : kEntityKindRows)
        if (row.type == type) return &row;
    return nullptr;
}

// Host classes recognised by exact class, in the table's order.
struct EntityHostClass {
    // Kept as a function and called at lookup, so the table does not need the host classes to be
    // registered when it is initialised.
    ZcRxClass* (*desc)();
    TqSt::EntityType type;
};

const EntityHostClass kEntityHostClasses[] = {
    {&ZcDbPoint::desc, TqSt::kEntityTypePoint},
    {&ZcDbBlockReference::desc, TqSt::kEntityTypeBlockReference},
    {&ZcDbLine::desc, TqSt::kEntityTypeLine},
    {&ZcDbArc::desc, TqSt::kEntityTypeArc},
    {&ZcDbCircle::desc, TqSt::kEntityTypeCircle},
    {&ZcDbEllipse::desc, TqSt::kEntityTypeEllipse},
    {&ZcDbSpline::desc, TqSt::kEntityTypeSpline},
    {&ZcDbPolyline::desc, TqSt::kEntityTypePolyline},
    {&ZcDb3dPolyline::desc, TqSt::kEntityType3dPolyline},
    {&ZcDbHatch::desc, TqSt::kEntityTypeHatch},
    {&ZcDbRegion::desc, TqSt::kEntityTypeRegion},
};

// One filter item of a string group (group 0 too, which a built list
// would take for its end).
resbuf* entityFilterItem(int group, const wchar_t* text) {
    resbuf* item = zcutNewRb(group);
    if (!item) return nullptr;
    const std::size_t n = std::wcslen(text);
    // The item needs its own copy, terminator included, because the callers pass text from
    // temporary strings that are gone after the call.
    item->resval.rstring = new ZCHAR[n + 1];
    std::wmemcpy(item->resval.rstring, text, n + 1);
    return item;
}

// Wildcard characters of the host's filters are escaped, so that a layer
// name selects only the layer of that name.
CString entityFilterLayerName(const CString& name) {
    CString escaped;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        // The comma separates alternatives in a filter: unescaped, a layer named "A,B" would
        // select layers A and B. A name such as "A*1" becomes "A`*1".
        if (std::wcschr(L"*?#@~[,", c)) escaped += L'`';
        escaped += c;
    }
    return escaped;
}
}  // namespace

TqDbEntityDecorator::TqDbEntityDecorator() = default;

TqDbEntityDecorator::TqDbEntityDecorator(ZcDbEntity* entity) {
    take(entity, false);
}

// The assignment calls release() first, so the members must already hold their defaults at this
// point.
TqDbEntityDecorator::TqDbEntityDecorator(const ZcDbObjectId& id) {
    *this = id;
}

// m_owned is left out, so that two decorators do not both close the same entity. The copy is
// usable only while the entity stays open elsewhere.
TqDbEntityDecorator::TqDbEntityDecorator(const TqDbEntityDecorator& that)
    : ZcDbEntity(), m_type(that.m_type), m_entity(that.m_entity), m_curve(that.m_curve) {}

TqDbEntityDecorator& TqDbEntityDecorator::operator=(ZcDbEntity* entity) {
    release();
    take(entity, false);
    return *this;
}

// Closes the entity held so far before opening the new one. An id that cannot be opened leaves the
// decorator empty, with type kEntityTypeNone.
TqDbEntityDecorator& TqDbEntityDecorator::operator=(const ZcDbObjectId& id) {
    release();
    ZcDbEntity* entity = nullptr;
    if (zcdbOpenZcDbEntity(entity, id, ZcDb::kForRead) != Zcad::eOk) entity = nullptr;
    // Only an entity opened here is marked as owned, which is what makes release() close it.
    take(entity, entity != nullptr);
    return *this;
}

TqDbEntityDecorator::~TqDbEntityDecorator() {
    release();
}

ZcRxClass* TqDbEntityDecorator::isA() const {
    return zcrxFindZcRxClass(L"TqDbEntityDecorator");
}

// Does not let go of an earlier entity; callers run release() first, or an owned one would stay
// open.
void TqDbEntityDecorator::take(ZcDbEntity* entity, bool owned) {
    m_entity = entity;
    m_type = entityType(entity);
    // A second view of the same object, null for entities that are not curves. The curve queries
    // test this pointer instead of the type.
    m_curve = ZcDbCurve::cast(entity);
    m_owned = owned && entity;
}

// Clearing the ownership flag along with the pointers makes a repeated call harmless, so the
// entity is closed once.
void TqDbEntityDecorator::release() {
    if (m_owned && m_entity) m_entity->close();
    m_entity = nullptr;
    m_curve = nullptr;
    m_type = TqSt::kEntityTypeNone;
    m_owned = false;
}

// Host classes are matched first by exact class, then the program's own classes are asked for
// their type. A class merely derived from a listed host class does not match its row and falls
// through to the later tests.
TqSt::EntityType TqDbEntityDecorator::entityType(const ZcDbEntity* entity) {
    if (!entity) return TqSt::kEntityTypeNone;
    const ZcRxClass* cls = entity->isA();
    for (const EntityHostClass& host : kEntityHostClasses)
        if (cls && cls == host.desc()) return host.type;
    if (const TqDbEntity* own = TqDbEntity::cast(entity)) return own->entityType();
    if (const TqDbCurve* curve = TqDbCurve::cast(entity)) return curve->entityType();
    return TqSt::kEntityTypeNone;
}

// The entity is open for read only during the call; the object pointer closes it on return.
TqSt::EntityType TqDbEntityDecorator::entityType(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return TqSt::kEntityTypeNone;
    return entityType(entity.object());
}

CString TqDbEntityDecorator::entityTypeDxfName(TqSt::EntityType type) {
    const EntityKindRow* row = entityKindRow(type);
    return row ? CString(row->dxf) : CString();
}

// A type without a row gives the shared no-value text, unlike entityTypeDxfName(), which gives an
// empty string.
CString TqDbEntityDecorator::entityTypeString(TqSt::EntityType type) {
    const EntityKindRow* row = entityKindRow(type);
    return row ? CString(row->name) : TqSt::g_strNoValue;
}

CString TqDbEntityDecorator::entityTypeString(const ZcDbObjectId& id) {
    return entityTypeString(entityType(id));
}

TqSt::EntityLocalizatonType TqDbEntityDecorator::entityLocalizationType(TqSt::EntityType type) {
    const EntityKindRow* row = entityKindRow(type);
    return row ? row->kind : TqSt::kEntityLocalizationUnknown;
}

CString TqDbEntityDecorator::entityLocalizationTypeString(TqSt::EntityLocalizatonType kind) {
    switch (kind) {
        case TqSt::kEntityLocalizationPoint:
            return L"Точечный";
        case TqSt::kEntityLocalizationLinear:
            return L"Линейный";
        case TqSt::kEntityLocalizationArea:
            return L"Площадной";
        case TqSt::kEntityLocalizationAny:
            return L"Любой";
        default:
            return L"Неизвестно";
    }
}

// Replaces the contents of the array. The numbers are EntityType values, and the Any kind takes
// the point, linear and area lists together in that order.
void TqDbEntityDecorator::entityLocalizationGetTypeArray(TqSt::EntityLocalizatonType kind,
                                                         ZcArray<TqSt::EntityType>& types) {
    types.setLogicalLength(0);
    const bool any = kind == TqSt::kEntityLocalizationAny;
    if (kind == TqSt::kEntityLocalizationPoint || any)
        for (int code : {100, 101, 400, 401}) types.append(static_cast<TqSt::EntityType>(code));
    if (kind == TqSt::kEntityLocalizationLinear || any)
        for (int code :
             {200, 201, 202, 203, 204, 205, 206, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509})
            types.append(static_cast<TqSt::EntityType>(code));
    if (kind == TqSt::kEntityLocalizationArea || any)
        for (int code : {300, 301}) types.append(static_cast<TqSt::EntityType>(code));
    // The building goes into both the linear and the area list, though its table row says area;
    // perimeter() measures it as a curve. For Any it is still appended just once.
    if (kind != TqSt::kEntityLocalizationPoint) types.append(TqSt::kEntityTypeTqBuilding);
}

// Builds a linked filter list for the host's selection. Types LINE and ARC with layer A give <AND,
// <OR, LINE, ARC, OR>, <OR, A, OR>, AND>; without layers only the first OR group remains. No types
// gives null. The list passes to the caller, who releases it.
resbuf* TqDbEntityDecorator::entityTypeResbuf(const ZcArray<TqSt::EntityType>& types,
                                              const ZcArray<CString>* layers) {
    if (types.isEmpty()) return nullptr;
    const bool byLayer = layers && !layers->isEmpty();
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // Appends at the tail, so the list keeps the order of the calls and each group's opening and
    // closing marks stay paired.
    auto add = [&](int group, const wchar_t* text) {
        resbuf* item = entityFilterItem(group, text);
        if (!item) return;
        if (tail)
            tail->rbnext = item;
        else
            head = item;
        tail = item;
    };
    // The outer AND is needed only when there are two conditions to join, and line for line it
    // must be closed under the same test.
    if (byLayer) add(-4, L"<AND");
    add(-4, L"<OR");
    for (int i = 0; i < types.length(); ++i) add(0, entityTypeDxfName(types[i]).GetString());
    add(-4, L"OR>");
    if (byLayer) {
        add(-4, L"<OR");
        for (int i = 0; i < layers->length(); ++i)
            add(8, entityFilterLayerName((*layers)[i]).GetString());
        add(-4, L"OR>");
        add(-4, L"AND>");
    }
    return head;
}

CString TqDbEntityDecorator::entityTypeString() const {
    return entityTypeString(m_type);
}

TqSt::EntityLocalizatonType TqDbEntityDecorator::entityLocalizationType() const {
    return entityLocalizationType(m_type);
}

CString TqDbEntityDecorator::entityLocalizationTypeString() const {
    return entityLocalizationTypeString(entityLocalizationType());
}

ZcCmColor TqDbEntityDecorator::color() const {
    return m_entity ? m_entity->color() : ZcCmColor();
}

// Returns a new[] copy that the caller must delete[], or null without an entity or a name.
// layerName() gives the same kind of answer without that duty.
ZCHAR* TqDbEntityDecorator::layer() const {
    if (!m_entity) return nullptr;
    const ZCHAR* name = m_entity->layer();
    if (!name) return nullptr;
    const std::size_t n = std::wcslen(name);
    auto* copy = new ZCHAR[n + 1];
    std::wmemcpy(copy, name, n + 1);
    return copy;
}

CString TqDbEntityDecorator::layerName() const {
    if (!m_entity) return CString();
    return tqstGetLayerName(m_entity->layerId());
}

ZcDbObjectId TqDbEntityDecorator::layerId() const {
    return m_entity ? m_entity->layerId() : ZcDbObjectId();
}

// Without an entity the unset 32-bit value is sign-extended on its way to 64 bits, so the answer
// is 0xFFFFFFFF80000000 and not 0x80000000.
std::uint64_t TqDbEntityDecorator::handleValue() const {
    if (!m_entity)
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(kEntityDecoratorUnsetInt));
    return m_entity->getDbHandle().value();
}

// Points and block references answer their own position, and the program's entities their table
// position. Anything else gives the origin, not the -1e20 used by startPosition(), so a caller
// cannot tell it from an entity that really lies there.
ZcGePoint3d TqDbEntityDecorator::position() const {
    if (!m_entity) return ZcGePoint3d(0, 0, 0);
    if (m_type == TqSt::kEntityTypePoint) return static_cast<ZcDbPoint*>(m_entity)->position();
    if (m_type == TqSt::kEntityTypeBlockReference)
        return static_cast<ZcDbBlockReference*>(m_entity)->position();
    if (const TqDbEntity* own = TqDbEntity::cast(m_entity)) return own->tableDataFieldPosition();
    return ZcGePoint3d(0, 0, 0);
}

// The block reference type implies a non-null entity, since take() sets both together.
CString TqDbEntityDecorator::blockName() const {
    if (m_type != TqSt::kEntityTypeBlockReference) return CString();
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(
        static_cast<ZcDbBlockReference*>(m_entity)->blockTableRecord(), ZcDb::kForRead);
    if (block.openStatus() != Zcad::eOk) return CString();
    const ZCHAR* name = nullptr;
    block->getName(name);
    // The name is copied into the result while the record is still open; it closes when this
    // method returns.
    return name ? CString(name) : CString();
}

CString TqDbEntityDecorator::hatchName() const {
    if (m_type != TqSt::kEntityTypeHatch) return CString();
    const ZCHAR* pattern = static_cast<ZcDbHatch*>(m_entity)->patternName();
    return pattern ? CString(pattern) : CString();
}

// The output arguments are written only when the answer is true; otherwise they keep what the
// caller put in them.
bool TqDbEntityDecorator::getGeopointData(int& number, double& elevation, CString& name,
                                          CString& description, CString& code1, CString& code2,
                                          CString& code3) const {
    // Only the survey point itself: a class derived from it may keep other
    // data in the same accessors.
    if (!m_entity || m_entity->isA() != TqDbPoint::desc()) return false;
    const auto* point = static_cast<const TqDbPoint*>(m_entity);
    number = point->GetDescNumber();
    elevation = point->GetDescElevation();
    name = point->GetName();
    description = point->GetDescText();
    code1 = point->GetCode1();
    code2 = point->GetCode2();
    code3 = point->GetCode3();
    return true;
}

// Unlike getGeopointData(), this accepts classes derived from TqDbEntity and leaves it to the
// entity what to fill in.
bool TqDbEntityDecorator::tableDataFieldRedPointData(int& number, CString& name, CString& kind,
                                                     double& x, double& y, double& z,
                                                     CString& text) const {
    const TqDbEntity* own = TqDbEntity::cast(m_entity);
    if (!own) return false;
    own->tableDataFieldRedPointData(number, name, kind, x, y, z, text);
    return true;
}

// Plan length, from a projection made for this call and dropped after it. A line from (0,0,0) to
// (3,0,4) gives 3 here and 5 from length3d().
double TqDbEntityDecorator::length() const {
    if (!m_curve) return kEntityDecoratorUnset;
    return TqDbCurveDecorator(m_curve).length2d();
}

double TqDbEntityDecorator::length3d() const {
    if (!m_curve) return kEntityDecoratorUnset;
    double end = 0, dist = 0;
    m_curve->getEndParam(end);
    m_curve->getDistAtParam(end, dist);
    return dist;
}

// An open curve has one vertex more than it has segments: four segments mean five vertices when
// open and four when closed. A curve without segments gives 0, while an entity that is not a curve
// gives the unset integer.
int TqDbEntityDecorator::vertexCount() const {
    if (!m_curve) return kEntityDecoratorUnsetInt;
    const int count = tqgeGetCurveSegCount(m_curve);
    if (count == 0) return 0;
    return count + (m_curve->isClosed() ? 0 : 1);
}

// Answers 0 for an entity that is not a curve, where vertexCount() answers the unset integer.
int TqDbEntityDecorator::segmentCount() const {
    return m_curve ? tqgeGetCurveSegCount(m_curve) : 0;
}

CString TqDbEntityDecorator::isClosedString() const {
    if (!m_curve) return CString();
    return m_curve->isClosed() ? L"Да" : L"Нет";
}

ZcGePoint3d TqDbEntityDecorator::startPosition() const {
    ZcGePoint3d point;
    if (!m_curve || m_curve->getStartPoint(point) != Zcad::eOk)
        return ZcGePoint3d(kEntityDecoratorUnset, kEntityDecoratorUnset, kEntityDecoratorUnset);
    return point;
}

ZcGePoint3d TqDbEntityDecorator::endPosition() const {
    ZcGePoint3d point;
    if (!m_curve || m_curve->getEndPoint(point) != Zcad::eOk)
        return ZcGePoint3d(kEntityDecoratorUnset, kEntityDecoratorUnset, kEntityDecoratorUnset);
    return point;
}

// The decorator gives the plan angle in radians, from 0 up to 2 pi, or the same -1e20 when the
// curve cannot tell it.
double TqDbEntityDecorator::startDirection() const {
    return m_curve ? TqDbCurveDecorator(m_curve).startDirection() : kEntityDecoratorUnset;
}

double TqDbEntityDecorator::endDirection() const {
    return m_curve ? TqDbCurveDecorator(m_curve).endDirection() : kEntityDecoratorUnset;
}

// Hatches and regions are handled by type because they are not curves and leave m_curve null.
// Curves are measured as they are, not through their projection; other entities keep the unset
// value.
double TqDbEntityDecorator::area() const {
    double a = kEntityDecoratorUnset;
    if (m_type == TqSt::kEntityTypeHatch) {
        static_cast<ZcDbHatch*>(m_entity)->getArea(a);
        return a;
    }
    if (m_type == TqSt::kEntityTypeRegion) {
        static_cast<ZcDbRegion*>(m_entity)->getArea(a);
        return a;
    }
    if (m_curve) m_curve->getArea(a);
    return a;
}

// A building is measured along its curve in 3D, a region by the host, and a hatch through
// temporary regions. Other types, closed curves included, give the unset value.
double TqDbEntityDecorator::perimeter() const {
    double p = kEntityDecoratorUnset;
    if (m_type == TqSt::kEntityTypeTqBuilding)
        return m_curve ? TqDbCurveDecorator(m_curve).length3d() : kEntityDecoratorUnset;
    if (m_type == TqSt::kEntityTypeRegion) {
        static_cast<ZcDbRegion*>(m_entity)->getPerimeter(p);
        return p;
    }
    if (m_type != TqSt::kEntityTypeHatch) return p;
    // The hatch's boundary as regions made from its loops, measured and
    // deleted with the loops' polylines.
    const auto* hatch = static_cast<const ZcDbHatch*>(m_entity);
    // Holds untyped pointers to polylines that belong to this method, so they must be cast back
    // before they are deleted.
    ZcDbVoidPtrArray boundary;
    for (int i = 0; i < hatch->numLoops(); ++i) {
        std::int32_t loopType = 0;
        ZcGePoint2dArray vertices;
        ZcGeDoubleArray bulges;
        // A loop the host cannot give as vertices and bulges is left out of the sum.
        if (hatch->getLoopAt(i, loopType, vertices, bulges) != Zcad::eOk) continue;
        auto* loop = new ZcDbPolyline;
        for (int k = 0; k < vertices.length(); ++k)
            loop->addVertexAt(static_cast<unsigned>(k), vertices[k], bulges[k]);
        // Regions can be made only from closed boundaries, and the normal and elevation set next
        // place the loop in the hatch's own plane.
        loop->setClosed(true);
        loop->setNormal(hatch->normal());
        loop->setElevation(hatch->elevation());
        boundary.append(loop);
    }
    ZcDbVoidPtrArray regions;
    if (ZcDbRegion::createFromCurves(boundary, regions) == Zcad::eOk) {
        // The sum starts at 0 only once the regions exist, so a failure still answers the unset
        // value and not an empty perimeter.
        p = 0;
        for (void* region : regions) {
            double own = 0;
            static_cast<ZcDbRegion*>(region)->getPerimeter(own);
            // Island edges add to the total: a 10 by 10 outer loop and a 2 by 2 island, made into
            // two regions, give 40 + 8 = 48.
            p += own;
        }
    }
    // Neither the regions nor the loops were added to a drawing, so nothing else frees them. This
    // runs after a failed creation too.
    for (void* region : regions) delete static_cast<ZcDbRegion*>(region);
    for (void* loop : boundary) delete static_cast<ZcDbPolyline*>(loop);
    return p;
}
