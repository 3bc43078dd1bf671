/*
 * Holds what the nodes of a network have in common: identity, marks, inscription, colours, label
 * text and filing. A node does not store its position; index() finds its id in the owner network,
 * and coordinates, elevations, diameters and turns are then read from the network's points and
 * segments. For node i, segment i - 1 comes in and segment i goes out. Because the lookup goes by
 * id, changes of id or owner are reported to the network. The node owns its scheme object, made in
 * the constructors and deleted in the destructor.
 */
#include "tqnetworkobjects/tqdbvertex.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "../internal/tqntfiling.h"
#include "../internal/tqntrecordpool.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqutilities/tqutnumbers.h"

namespace {

constexpr double kVertexTwoPi = 2 * std::numbers::pi;

}  // namespace

TqDbVertex::TqDbVertex(TqDbNet* net) : m_pNet(net), m_pScheme(new TqDbNodeScheme(net, this)) {}

// The scheme is duplicated, since each node deletes its own. The copy also takes the id and the
// network, so until one of them changes, its index() finds the original's place.
TqDbVertex::TqDbVertex(const TqDbVertex& other)
    : m_pNet(other.m_pNet), m_pScheme(new TqDbNodeScheme(*other.m_pScheme)) {
    // Without this the copied scheme would not be tied to the new node.
    m_pScheme->setOwnerNode(this);
    copyData(other);
}

TqDbVertex& TqDbVertex::operator=(const TqDbVertex& other) {
    if (this == &other) return *this;
    // The old network and id are saved before being overwritten, because the reports below need
    // them.
    TqDbNet* const was = m_pNet;
    const int wasId = m_id;
    m_pNet = other.m_pNet;
    *m_pScheme = *other.m_pScheme;
    m_pScheme->setOwnerNode(this);
    copyData(other);
    if (was != m_pNet) {
        // A node listed by one network and now another's: neither can say
        // where it stands.
        if (was) was->verticesChanged();
        if (m_pNet) m_pNet->verticesChanged();
    } else if (m_pNet) {
        // Within the same network only the id can have moved, so the narrower report with the old
        // id is enough.
        m_pNet->vertexIdChanged(this, wasId);
    }
    return *this;
}

void TqDbVertex::setId(int id) {
    const int was = m_id;
    m_id = id;
    // Reserving the id moves the network class's counter past it, so a new node is not given the
    // same one.
    TqDbNet::reserveVertexId(id);
    if (m_pNet) m_pNet->vertexIdChanged(this, was);
}

// The network pointer and the scheme are left to the callers. Unlike copyFrom, this takes over the
// id as well.
void TqDbVertex::copyData(const TqDbVertex& other) {
    m_id = other.m_id;
    m_zRedTop = other.m_zRedTop;
    m_zBlackTop = other.m_zBlackTop;
    m_virtualMode = other.m_virtualMode;
    m_vertexNumber = other.m_vertexNumber;
    m_version = other.m_version;
    m_inscription = other.m_inscription;
    m_typeNumber = other.m_typeNumber;
    m_drawNumber = other.m_drawNumber;
    m_calculated = other.m_calculated;
    m_numberText = other.m_numberText;
    m_prefix = other.m_prefix;
    m_actionRadius = other.m_actionRadius;
    m_depthUnderPipe = other.m_depthUnderPipe;
    m_colorIndex = other.m_colorIndex;
    m_inscriptionColorIndex = other.m_inscriptionColorIndex;
}

// Derived nodes inherit this pair. As the destructor is virtual, operator delete receives the size
// of the actual derived type, the same size that was asked for here.
void* TqDbVertex::operator new(std::size_t size) {
    return TqNtRecordPool::takeRoom(size);
}

void TqDbVertex::operator delete(void* node, std::size_t size) noexcept {
    TqNtRecordPool::giveBack(node, size);
}

TqDbVertex::~TqDbVertex() {
    delete m_pScheme;
}

void TqDbVertex::setOwnerNet(TqDbNet* net) {
    // The old network is told before the pointer is replaced and the new one after; the scheme
    // must follow to the same owner.
    if (m_pNet) m_pNet->verticesChanged();
    m_pNet = net;
    if (m_pNet) m_pNet->verticesChanged();
    m_pScheme->setOwnerNet(net);
}

int TqDbVertex::numJoinNet() const {
    return 0;
}

void TqDbVertex::shapeChanged() const {
    if (m_pNet) m_pNet->nodeShapeChanged();
}

// Takes over the content of another node but keeps this node's own id, network and scheme. A null
// source or the node itself changes nothing and still answers 1.
int TqDbVertex::copyFrom(TqDbVertex* source) {
    if (!source || source == this) return 1;
    shapeChanged();
    m_zRedTop = source->m_zRedTop;
    m_zBlackTop = source->m_zBlackTop;
    m_inscription = source->m_inscription;
    m_virtualMode = source->m_virtualMode;
    m_vertexNumber = source->m_vertexNumber;
    m_numberText = source->m_numberText;
    const int i = index();
    // The position belongs to the network, so it can be set only if this node is listed there.
    // Just the plan point is carried over, with z given as 0.
    if (i >= 0) {
        const ZcGePoint2d plan = source->coordinate2d();
        m_pNet->setPointAt(i, ZcGePoint3d(plan.x, plan.y, 0.0));
    }
    // The source is asked through its virtual method, so the number of its actual class is
    // recorded rather than its stored m_typeNumber.
    m_typeNumber = source->typeVertexNumber();
    m_drawNumber = source->m_drawNumber;
    m_actionRadius = source->m_actionRadius;
    m_colorIndex = source->m_colorIndex;
    m_inscriptionColorIndex = source->m_inscriptionColorIndex;
    m_prefix = source->m_prefix;
    m_depthUnderPipe = source->depthUnderPipe();
    return 1;
}

int TqDbVertex::copyDrawingParam(TqDbVertex* source) {
    if (!source) return 1;
    m_inscription = source->m_inscription;
    m_colorIndex = source->m_colorIndex;
    m_inscriptionColorIndex = source->m_inscriptionColorIndex;
    return 1;
}

int TqDbVertex::isPointInside(ZcGePoint2d) {
    return 0;
}

int TqDbVertex::isNeedGripPoint() const {
    return 0;
}

// Access checks are passed on to the owner network; a node without one is not checked.
void TqDbVertex::assertReadEnabled() const {
    if (m_pNet) m_pNet->assertReadEnabled();
}

void TqDbVertex::assertWriteEnabled() {
    if (m_pNet) m_pNet->assertWriteEnabled(true, true);
}

void TqDbVertex::calculateVertexString() {
    m_calculated = textInscription();
}

TqDbVertex::TypeVertex TqDbVertex::typeVertex() const {
    return kVertex;
}

int TqDbVertex::isKindOf(TypeVertex code) const {
    return code == kVertex ? 1 : 0;
}

int TqDbVertex::isBreakEntity() const {
    return 0;
}

void TqDbVertex::setTypeVertexNumber(TypeVertexNumber kind) {
    m_typeNumber = kind;
}

TqDbVertex::TypeVertexNumber TqDbVertex::typeVertexNumber() const {
    return kNumberNone;
}

CString TqDbVertex::textTypeVertexNumber(TypeVertexNumber kind) {
    // The kind is the index into this table, so the order must follow the enum's values: 0 gives
    // the first name, 25 the last. Values outside the table get the general name.
    static const wchar_t* const names[] = {
        L"Колодец",
        L"Угол поворота",
        L"Пожарный гидрант",
        L"Выпуск из здания",
        L"Светильник четырехрожковый",
        L"Светильник двухрожковый 1",
        L"Светильник двухрожковый 2",
        L"Светильник однорожковый",
        L"Светильник парковый",
        L"Светильник четырехрожковый ночной",
        L"Светильник двухрожковый ночной 1",
        L"Светильник двухрожковый ночной 2",
        L"Светильник однорожковый ночной",
        L"Ввод в здание",
        L"Точка подключения (без колодца)",
        L"Дождеприемник",
        L"Гидрозатвор",
        L"Дождеприемный лоток",
        L"Эстакада (фиксированна опора)",
        L"Компенсатор",
        L"Вершина компенсатора",
        L"Фиксировання опора",
        L"Скользящая опора",
        L"Эстакада (скользящая опора)",
        L"Естественный компенсатор",
        L"Камера",
    };
    const int count = static_cast<int>(std::size(names));
    return kind >= 0 && kind < count ? CString(names[kind]) : CString(L"Вершина сети");
}

// Builds the label from the network's prefix for this kind of node by replacing tags. The result
// may still contain %d as a place for the number.
CString TqDbVertex::vertexNumberFormatString() const {
    CString s;
    if (m_pNet) {
        TqDbNet::PrefixMap prefixes;
        m_pNet->getPrefixMap(prefixes);
        prefixes.Lookup(static_cast<int>(typeVertexNumber()), s);
    }
    // A lone dash or one of the empty markers means that this kind carries no label.
    if (s.CompareNoCase(L"-") == 0 || s.Find(L"<ПУСТО>") >= 0 || s.Find(L"{ПУСТО}") >= 0)
        return CString();
    const CString number = tqutIntToStr(m_vertexNumber, 0);
    // With no prefix set, the label is the bare number.
    if (s.IsEmpty()) s = number;
    const int plain = s.Replace(L"<ВЕРШИНА.НОМЕР>", L"%d");
    const int numbered = s.Replace(L"{Вершина.Номер.}", number);
    if (numbered == 0 && plain != 0) s += L"%d";
    const auto has = [&](const wchar_t* tag) { return s.Find(tag) >= 0; };
    // Each of these tags is looked for first, so that its value is worked out only when needed.
    if (has(L"{Сеть.Имя.}")) s.Replace(L"{Сеть.Имя.}", m_pNet ? m_pNet->uniqueName() : CString());
    if (has(L"{Сеть.Тип.}")) s.Replace(L"{Сеть.Тип.}", m_pNet ? m_pNet->typeNet() : CString());
    if (has(L"{Поворот.Угол.}")) s.Replace(L"{Поворот.Угол.}", turnAngleText());
    if (has(L"{Вершина.Подключения.}")) {
        CString joined;
        // The number of joined networks is shown only for the kinds listed here, and zero is shown
        // as empty text.
        bool joining = false;
        for (TypeVertex code : {kShaft, kDock, kLight, kChamber, kFireHydrant, kHydroLock,
                                kStormCollector, kWaterInlet, kConnector})
            joining = joining || isKindOf(code);
        if (joining && numJoinNet() != 0) joined = tqutIntToStr(numJoinNet(), 0);
        s.Replace(L"{Вершина.Подключения.}", joined);
    }
    const bool byDistance = has(L"{Пикет.}") || has(L"{Расстояние от начала.}") ||
                            has(L"{Расстояние от предыдущей вершины.}");
    // The distance is measured once for the three tags. If the point cannot be placed on the
    // network, they become empty text rather than staying in the label.
    if (byDistance) {
        double dist = 0.0, station = 0.0;
        const bool placed = m_pNet && m_pNet->getDistAtPoint(coordinate3d(), dist) == Zcad::eOk;
        s.Replace(L"{Пикет.}", placed && m_pNet->getStationAtDist(dist, station)
                                   ? m_pNet->stationToString(station)
                                   : CString());
        s.Replace(L"{Расстояние от начала.}", placed ? tqutDoubleToStr(dist, 2, true) : CString());
        CString fromPrevious;
        const int i = index();
        ZcGePoint2d previous(0.0, 0.0);
        double before = 0.0;
        // The first node has no previous one, so its tag is left empty.
        if (placed && i > 0 && m_pNet->getPointAt(i - 1, previous)) {
            double z = 0.0;
            m_pNet->getZInVertex(i - 1, z);
            if (m_pNet->getDistAtPoint(ZcGePoint3d(previous.x, previous.y, z), before) == Zcad::eOk)
                fromPrevious = tqutDoubleToStr(dist - before, 2, true);
        }
        s.Replace(L"{Расстояние от предыдущей вершины.}", fromPrevious);
    }
    s.Replace(L"{Черная отметка}", tqutDoubleToStr(m_zBlackTop, 2, true));
    s.Replace(L"{Красная отметка}", tqutDoubleToStr(m_zRedTop, 2, true));
    return s;
}

CString TqDbVertex::turnAngleText() const {
    double angle = 0.0;
    if (!turn(angle)) return CString();
    double h = angle * 180.0 / std::numbers::pi;
    // The turn comes as 0 to 360 degrees; this folds it to at most 180, so 300 becomes 60.
    if (h > 180) h = 360.0 - h;
    // Straight, right-angled and reversed turns get no text; the small tolerance absorbs rounding
    // from the conversion to degrees.
    for (double plain : {0.0, 90.0, 180.0})
        if (std::fabs(h - plain) < 1e-8) return CString();
    const double degrees = std::trunc(h);
    // The fraction of a degree is turned into minutes: 45.5 degrees gives 45 before the @ and 30
    // after it.
    return tqutIntToStr(static_cast<int>(degrees), 0) + L"@" +
           tqutDoubleToStr((h - degrees) * 60.0, 0, true) + L"'";
}

double TqDbVertex::depthUnderPipe() const {
    assertReadEnabled();
    return m_depthUnderPipe;
}

void TqDbVertex::setDepthUnderPipe(double depth) {
    assertWriteEnabled();
    m_depthUnderPipe = depth;
}

// ---- Position

int TqDbVertex::index() const {
    int i = -1;
    if (!m_pNet || !m_pNet->getVertexIndex(m_id, i)) return -1;
    return i;
}

// An unlisted node answers the origin, which the caller cannot tell from a real point there;
// index() can.
ZcGePoint2d TqDbVertex::coordinate2d() const {
    ZcGePoint2d point(0.0, 0.0);
    const int i = index();
    if (i >= 0) m_pNet->getPointAt(i, point);
    return point;
}

ZcGePoint3d TqDbVertex::coordinate3d() const {
    const int i = index();
    if (i < 0) return ZcGePoint3d(0.0, 0.0, 0.0);
    ZcGePoint2d plan(0.0, 0.0);
    m_pNet->getPointAt(i, plan);
    double z = 0.0;
    m_pNet->getZInVertex(i, z);
    return ZcGePoint3d(plan.x, plan.y, z);
}

void TqDbVertex::setCoordinate(const ZcGePoint3d& point) {
    const int i = index();
    // For a node that is not listed the new position is dropped silently.
    if (i >= 0) m_pNet->setPointAt(i, point);
}

void TqDbVertex::setCoordinate(const ZcGePoint2d& point) {
    setCoordinate(ZcGePoint3d(point.x, point.y, 0.0));
}

// On a 0 answer for an unlisted node z is left as the caller set it.
int TqDbVertex::getZInVertex(double& z) const {
    const int i = index();
    return i >= 0 ? m_pNet->getZInVertex(i, z) : 0;
}

int TqDbVertex::setZInVertex(double z) {
    const int i = index();
    return i >= 0 ? m_pNet->setZInVertex(i, z) : 0;
}

ZcGePoint3d TqDbVertex::pointConnectSegment(int) {
    return coordinate3d();
}

// ---- Top and bottom

double TqDbVertex::zTop() const {
    const int i = index();
    if (i < 0) return 0.0;
    const TqDbSegmentInfo* in = m_pNet->segmentInfo(i - 1);
    const TqDbSegmentInfo* out = m_pNet->segmentInfo(i);
    // The higher of the two pipe ends wins: in at 3.2 and out at 3.5 give a top of 3.5. A null
    // segment means no pipe on that side.
    if (in && out) return std::fmax(in->zInEndOfSegment(), out->zInStartOfSegment());
    if (in) return in->zInEndOfSegment();
    if (out) return out->zInStartOfSegment();
    // A listed node with no pipes gets a top of 1, while zBottom starts from 0, so its body still
    // has a height.
    return 1.0;
}

// Mirrors zTop with the lower pipe end, then goes down by the depth under the pipe unless pipeOnly
// is set: ends at 3.2 and 3.5 with a depth of 0.5 give 2.7.
double TqDbVertex::zBottom(int pipeOnly) const {
    double z = 0.0;
    const int i = index();
    if (i >= 0) {
        const TqDbSegmentInfo* in = m_pNet->segmentInfo(i - 1);
        const TqDbSegmentInfo* out = m_pNet->segmentInfo(i);
        if (in && out)
            z = std::fmin(in->zInEndOfSegment(), out->zInStartOfSegment());
        else if (in)
            z = in->zInEndOfSegment();
        else if (out)
            z = out->zInStartOfSegment();
    }
    if (pipeOnly) return z;
    assertReadEnabled();
    return z - m_depthUnderPipe;
}

// ---- Pipe elevations and diameters

double TqDbVertex::elevationIn(int byAlignment) const {
    const int i = index();
    // The first node has no incoming segment, so it answers kNoValue, as an unlisted one does.
    const TqDbSegmentInfo* in = i > 0 ? m_pNet->segmentInfo(i - 1) : nullptr;
    if (!in) return TqNt::kNoValue;
    TqNt::ElevationType type = TqNt::kElevationDefault;
    // The elevation type comes from the network's pipe alignment only on request; otherwise the
    // default type is used. elevationOut does the same for the start of the next segment.
    if (byAlignment) {
        m_pNet->assertReadEnabled();
        type = TqNt::elevationTypeOf(m_pNet->pipeAligment());
    }
    return in->elevationByType(in->zInEndOfSegment(), type, 0);
}

double TqDbVertex::elevationOut(int byAlignment) const {
    const int i = index();
    const TqDbSegmentInfo* out = i >= 0 ? m_pNet->segmentInfo(i) : nullptr;
    if (!out) return TqNt::kNoValue;
    TqNt::ElevationType type = TqNt::kElevationDefault;
    if (byAlignment) {
        m_pNet->assertReadEnabled();
        type = TqNt::elevationTypeOf(m_pNet->pipeAligment());
    }
    return out->elevationByType(out->zInStartOfSegment(), type, 0);
}

int TqDbVertex::getDiameters(double& in, double& out) const {
    const int i = index();
    // An unlisted node leaves both values untouched; a listed one answers 1 even if a side without
    // a pipe holds kNoValue.
    if (i < 0) return 0;
    const TqDbSegmentInfo* before = m_pNet->segmentInfo(i - 1);
    const TqDbSegmentInfo* after = m_pNet->segmentInfo(i);
    in = before ? before->pipeDiam() : TqNt::kNoValue;
    out = after ? after->pipeDiam() : TqNt::kNoValue;
    return 1;
}

// ---- Stations and directions

double TqDbVertex::distanceFromStart() const {
    double dist = 0.0;
    if (!m_pNet || m_pNet->getDistAtPoint(coordinate3d(), dist) != Zcad::eOk) return TqNt::kNoValue;
    return dist;
}

double TqDbVertex::distanceFromPrevious() const {
    const int i = index();
    // The first node has nothing before it, so its distance is 0; an unlisted node answers the
    // same.
    if (i <= 0) return 0.0;
    ZcGePoint2d previous(0.0, 0.0);
    m_pNet->getPointAt(i - 1, previous);
    double before = 0.0;
    if (m_pNet->getDistAtPoint(ZcGePoint3d(previous.x, previous.y, 0.0), before) != Zcad::eOk)
        return TqNt::kNoValue;
    return distanceFromStart() - before;
}

double TqDbVertex::station() const {
    if (!m_pNet) return TqNt::kNoValue;
    double d = 0.0, length = 0.0;
    if (m_pNet->getDistAtPoint(coordinate3d(), d) != Zcad::eOk) return TqNt::kNoValue;
    // The distance at the last vertex is the length of the whole network, needed for counting
    // backwards.
    if (m_pNet->getDistAtParam(m_pNet->numVerts() - 1, length) != Zcad::eOk) return TqNt::kNoValue;
    // The tolerance lets the last node through when rounding puts it slightly past the end.
    if (d < 0 || d > length + 1e-10) return TqNt::kNoValue;
    // With length 100, distance 30 and start station 1000 the result is 1030, or 1070 when the
    // order is reversed.
    return (m_pNet->stationOrder() != 0 ? length - d : d) + m_pNet->startStation();
}

// Only a node with neighbours on both sides has a turn; for the others this answers false and
// leaves the angle alone.
bool TqDbVertex::turn(double& angle) const {
    const int i = index();
    if (i <= 0 || i >= m_pNet->numVerts() - 1 || !m_pNet->segmentInfo(i)) return false;
    ZcGePoint2d before(0.0, 0.0), here(0.0, 0.0), after(0.0, 0.0);
    m_pNet->getPointAt(i - 1, before);
    m_pNet->getPointAt(i, here);
    m_pNet->getPointAt(i + 1, after);
    const ZcGeVector2d in = here - before;
    const ZcGeVector2d out = after - here;
    // The difference of headings is brought into 0 to two pi, counted counterclockwise. East then
    // north gives 90 degrees; east then south gives -90, which becomes 270.
    angle = std::atan2(out.y, out.x) - std::atan2(in.y, in.x);
    if (angle < 0) angle += kVertexTwoPi;
    return true;
}

double TqDbVertex::rotationAngle() const {
    double a = 0.0;
    if (!turn(a)) return TqNt::kNoValue;
    // The side is dropped here and the smaller angle kept, so 270 degrees becomes 90.
    return a <= std::numbers::pi ? a : kVertexTwoPi - a;
}

CString TqDbVertex::turnSide() const {
    double a = 0.0;
    if (!turn(a)) return CString();
    // Angles above pi are clockwise turns, hence right; pi itself and a straight run count as
    // left.
    return a > std::numbers::pi ? CString(L"Право") : CString(L"Лево");
}

// ---- Filing

Zcad::ErrorStatus TqDbVertex::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersion);
    filer->writeDouble(m_depthUnderPipe);
    filer->writeString(static_cast<const wchar_t*>(m_prefix));
    filer->writeInt16(m_colorIndex);
    filer->writeInt16(m_inscriptionColorIndex);
    filer->writeDouble(m_actionRadius);
    filer->writeString(static_cast<const wchar_t*>(m_numberText));
    filer->writeBoolean(m_drawNumber);
    filer->writeInt32(m_typeNumber);
    const bool defined = m_pScheme->isDefined() != 0;
    // The flag tells the reader whether the scheme's own fields follow.
    filer->writeBoolean(defined);
    if (defined) m_pScheme->dwgOutFields(filer);
    filer->writeBoolean(m_virtualMode);
    filer->writeInt32(m_id);
    filer->writeDouble(m_zRedTop);
    filer->writeDouble(m_zBlackTop);
    filer->writeVector3d(m_inscription);
    filer->writeInt32(m_vertexNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbVertex::dwgInFields(ZcDbDwgFiler* filer) {
    std::int16_t version = 0;
    // Networks before version 6 stored no node version, so nothing is read and it stays 0. The
    // owner network must be set before this call, or the stream would be read as version 0.
    if (m_pNet && m_pNet->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    // A layout this code does not know: what follows in the network's
    // stream could not be found, so the read stops with a status.
    if (version < 0 || version > kCurrentVersion) return Zcad::eMakeMeProxy;
    m_version = version;
    // From here each field is read only if the version has it; otherwise the member keeps the
    // value it had.
    if (version >= 9) filer->readDouble(&m_depthUnderPipe);
    if (version >= 8) {
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_prefix); es != Zcad::eOk) return es;
    }
    if (version >= 7) {
        filer->readInt16(&m_colorIndex);
        filer->readInt16(&m_inscriptionColorIndex);
    } else if (version == 6 && m_pNet) {
        // Version 6 had no colours of its own: the network's.
        m_colorIndex = static_cast<std::int16_t>(m_pNet->colorIndex());
        m_inscriptionColorIndex = m_colorIndex;
    }
    if (version >= 6) filer->readDouble(&m_actionRadius);
    if (version >= 5) {
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_numberText); es != Zcad::eOk) return es;
    }
    if (version >= 4) filer->readBoolean(&m_drawNumber);
    if (version >= 3) {
        // Read through a plain integer of the width written, and taken over only if the read
        // succeeded.
        std::int32_t kind = kNumberNone;
        if (filer->readInt32(&kind) == Zcad::eOk)
            m_typeNumber = static_cast<TypeVertexNumber>(kind);
    }
    if (version >= 2) {
        bool defined = false;
        filer->readBoolean(&defined);
        // The reads above are not checked one by one. The status is tested here because the flag
        // decides whether a whole block follows.
        if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
        if (defined) {
            if (Zcad::ErrorStatus es = m_pScheme->dwgInFields(filer); es != Zcad::eOk) return es;
        }
    }
    filer->readBoolean(&m_virtualMode);
    // The old id is kept so that the network can be told which entry has changed.
    const int was = m_id;
    filer->readInt32(&m_id);
    // An id read from a drawing is taken as it is; the counter moves past it.
    TqDbNet::reserveVertexId(m_id);
    if (m_pNet) m_pNet->vertexIdChanged(this, was);
    filer->readDouble(&m_zRedTop);
    filer->readDouble(&m_zBlackTop);
    filer->readVector3d(&m_inscription);
    filer->readInt32(&m_vertexNumber);
    // A failure in the unchecked reads above reaches the caller through this status.
    return filer->filerStatus();
}
