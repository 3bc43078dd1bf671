// The vertex operations through which a plan street is built and edited,
// its copies, the host's transformation, listing and explosion, the band
// areas and the outline line nearest to a point. Every vertex change is
// checked against the outline: a change that leaves an offset that cannot
// be computed is refused.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "../internal/tqcvstreetclosest.h"
#include "../internal/tqcvstreetplan.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgematrix3d.h"

using tqcvstreet::plan;

namespace {

// Whether the matrix only turns and moves the plan (no scale, shear or
// mirror, the street kept flat): every corner, judged about its vertex,
// stays as it was.
bool movesThePlanRigidly(const ZcGeMatrix3d& m) {
    constexpr double tol = 1e-12;
    const double a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    return m(3, 0) == 0.0 && m(3, 1) == 0.0 && m(3, 2) == 0.0 && m(3, 3) == 1.0 &&
           std::fabs(a * a + c * c - 1.0) < tol && std::fabs(b * b + d * d - 1.0) < tol &&
           std::fabs(a * b + c * d) < tol && a * d - b * c > 0.0;
}

}  // namespace

bool TqDbStreet::outlineCheck(int first, int last, std::vector<ZcGePoint3d>* leftEnds,
                              std::vector<ZcGePoint3d>* rightEnds, bool judged) {
    const int offsets = getWidthNum();
    const int count = static_cast<int>(m_f->vertices.size());
    last = std::min(last, count - 1);
    // The running point of each offset and side, carried from position to
    // position.
    std::vector<ZcGePoint3d> left(std::max(offsets, 0)), right(std::max(offsets, 0));
    for (int p = first; p <= last; ++p) {
        for (int k = 1; k < offsets; ++k) {
            const bool made =
                judged ? judgedPiece(p, left[k], k, 1) == 1 && judgedPiece(p, right[k], k, -1) == 1
                       : calcStreet(p, left[k], k, 1, nullptr, nullptr, nullptr) == 1 &&
                             calcStreet(p, right[k], k, -1, nullptr, nullptr, nullptr) == 1;
            if (made) continue;
            if (judged) noteRefusal(p);
            return false;
        }
    }
    if (leftEnds) *leftEnds = std::move(left);
    if (rightEnds) *rightEnds = std::move(right);
    return true;
}

void TqDbStreet::noteRefusal(int position) {
    m_refused = unmadeCorner();
    if (m_refused.kind != UnmadeCorner::kMade) return;
    m_refused.kind = UnmadeCorner::kUnmade;
    m_refused.vertex = position;
}

void TqDbStreet::storeEndPoints(const std::vector<ZcGePoint3d>& leftEnds,
                                const std::vector<ZcGePoint3d>& rightEnds) {
    const int offsets = static_cast<int>(leftEnds.size());
    Fields& f = m_f.writeEnd();
    for (auto* list : {&f.end.leftPoints, &f.end.rightPoints})
        if (static_cast<int>(list->size()) < offsets) list->resize(offsets);
    for (int k = 1; k < offsets; ++k) {
        f.end.leftPoints[k] = plan(leftEnds[k]);
        f.end.rightPoints[k] = plan(rightEnds[k]);
    }
}

void TqDbStreet::sizeJunctionLists(int widths) {
    const std::size_t n = static_cast<std::size_t>(std::max(widths, 0));
    Fields& f = m_f.write();
    // New entries are 0.
    for (auto* list :
         {&f.end.leftPoints, &f.end.rightPoints, &f.start.leftPoints, &f.start.rightPoints})
        list->assign(n, ZcGePoint2d());
    for (auto* list :
         {&f.end.leftVertices, &f.end.rightVertices, &f.start.leftVertices, &f.start.rightVertices})
        list->assign(n, 0);
}

int TqDbStreet::addVertexAt(int index, TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const int count = static_cast<int>(m_f->vertices.size());
    if (index < 0 || index > count) return 0;
    const KeptJoins joins = keptJoins();
    vertex->setOwnerDbObject(this);
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
        f.vertices.insert(f.vertices.begin() + index, std::unique_ptr<TqRsStreetVertex>(vertex));
    }
    if (m_f->vertices.size() == 1) return 1;
    if (outlineCheck(0, count, nullptr, nullptr)) return 1;
    // The record goes back to the caller, and the street is as it was.
    Fields& f = m_f.write();
    f.vertices[index].release();
    f.vertices.erase(f.vertices.begin() + index);
    putBack(joins);
    return 0;
}

int TqDbStreet::addVertexStart(TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const KeptJoins joins = keptJoins();
    vertex->setOwnerDbObject(this);
    if (m_f->vertices.empty()) sizeJunctionLists(vertex->WidthNum());
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.vertices.insert(f.vertices.begin(), std::unique_ptr<TqRsStreetVertex>(vertex));
    }
    if (m_f->vertices.size() == 1) return 1;
    if (outlineCheck(0, 2, nullptr, nullptr)) return 1;
    Fields& f = m_f.write();
    f.vertices.front().release();
    f.vertices.erase(f.vertices.begin());
    putBack(joins);
    return 0;
}

int TqDbStreet::appendVertex(TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const bool walkHeld = m_f.walkHolds(m_f->start.join != kJoinFree && !m_f->start.continued);
    const std::uint8_t endJoin = m_f->end.join;
    // The plan street adopts the record; the 3D street leaves its owner as
    // the caller set it and only notes one that is not its own.
    vertex->setOwnerDbObject(this);
    if (m_f->vertices.empty()) sizeJunctionLists(vertex->WidthNum());
    {
        Fields& f = m_f.writeEnd();
        f.end.join = kJoinFree;
        f.vertices.emplace_back(vertex);
    }
    if (m_f->vertices.size() == 1) return 1;
    std::vector<ZcGePoint3d> left, right;
    // A borrowed end vertex stays out of the walk, which then goes the
    // whole way.
    const bool checked = m_f->end.continued
                             ? outlineCheck(0, numVerts() - 1, &left, &right)
                             : m_f.checkAppend(
                                   walkHeld, getWidthNum(),
                                   [this](int p, ZcGePoint3d& running, int k, int side) {
                                       return judgedPiece(p, running, k, side);
                                   },
                                   left, right);
    if (!checked) {
        if (!m_f->end.continued) noteRefusal(static_cast<int>(m_f->vertices.size()) - 1);
        m_f.takeBackLast();
        // Of the end alone, which the walk kept does not read.
        if (m_f->end.join != endJoin) m_f.writeEnd().end.join = endJoin;
        return 0;
    }
    storeEndPoints(left, right);
    return 1;
}

int TqDbStreet::setVertexAt(int index, TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (!vertex || index < 0 || index >= count) return 0;
    // The previous record is the caller's; it comes back on refusal, so
    // that a refused record does not stay in the street. The owner of the
    // new one is left as it is.
    m_f.takenIn(*vertex);
    TqRsStreetVertex* previous = m_f.write().vertices[index].release();
    m_f.write().vertices[index].reset(vertex);
    if (count == 1 || outlineCheck(0, count - 1, nullptr, nullptr)) return 1;
    m_f.write().vertices[index].release();
    m_f.write().vertices[index].reset(previous);
    return 0;
}

void TqDbStreet::removeVertexAt(int index) {
    assertWriteEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2 || index < 0 || index >= count) return;
    const KeptJoins joins = keptJoins();
    std::unique_ptr<TqRsStreetVertex> removed;
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
        removed = std::move(f.vertices[index]);
        f.vertices.erase(f.vertices.begin() + index);
    }
    if (m_f->vertices.size() < 2) return;
    std::vector<ZcGePoint3d> left, right;
    // The legs either side of the vertex become one, on which the corners
    // at its ends may no longer fit: judged as an insertion is, and the
    // vertex goes back when they do not.
    if (outlineCheck(0, count - 2, &left, &right)) {
        storeEndPoints(left, right);
        return;
    }
    Fields& f = m_f.write();
    f.vertices.insert(f.vertices.begin() + index, std::move(removed));
    putBack(joins);
}

void TqDbStreet::removeFirstVertex() {
    assertWriteEnabled();
    if (m_f->vertices.empty()) return;
    if (!removedEnd(0)) return;
    redoJunctions();
}

void TqDbStreet::removeLastVertex() {
    assertWriteEnabled();
    if (m_f->vertices.empty()) return;
    if (!removedEnd(static_cast<int>(m_f->vertices.size()) - 1)) return;
    redoJunctions();
}

bool TqDbStreet::removedEnd(int index) {
    std::unique_ptr<TqRsStreetVertex> removed;
    {
        Fields& f = m_f.write();
        removed = std::move(f.vertices[index]);
        f.vertices.erase(f.vertices.begin() + index);
    }
    // The lines that ran on to where they met at the vertex now stop
    // across it, short of it on one side.
    if (cornersMadeWithEndsFree()) return true;
    Fields& f = m_f.write();
    f.vertices.insert(f.vertices.begin() + index, std::move(removed));
    return false;
}

bool TqDbStreet::cornersMadeWithEndsFree() {
    const KeptJoins joins = keptJoins();
    if (joins.start != kJoinFree || joins.end != kJoinFree) {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
    }
    const bool made = outlineCheck(0, static_cast<int>(m_f->vertices.size()) - 1, nullptr, nullptr);
    putBack(joins);
    return made;
}

void TqDbStreet::redoJunctions() {
    const ZcDbObjectId self = objectId();
    for (int k = 1; k < getWidthNum(); ++k) {
        findIntersectionStart(self, k);
        findIntersectionEnd(self, k);
    }
}

ZcRxObject* TqDbStreet::clone() const {
    assertReadEnabled();
    return new TqDbStreet(*this);
}

void TqDbStreet::CopyFromStreet(const TqDbStreet& other) {
    assertWriteEnabled();
    if (&other == this) return;
    // The records are the street's own: deleted with the list.
    m_f.write().vertices.clear();
    const UnmadeCorner refused = m_refused;
    const int count = other.numVerts();
    int i = 0;
    for (; i < count; ++i) {
        std::unique_ptr<TqRsStreetVertex> copy(other.m_f->vertices[i]->clone());
        if (appendVertex(copy.get()) != 1) break;
        copy.release();
    }
    if (i < count) {
        // A corner the other street holds that cannot be made (an older
        // build filed it so): the copy holds it too, as the other draws it,
        // and no vertex is lost.
        m_refused = refused;
        for (; i < count; ++i) holdVertex(other.m_f->vertices[i]->clone());
        storeHeldEndPoints();
    }
    for (int k = 0; k < getWidthNum(); ++k) setOffsetColorAt(k, other.getOffsetColorAt(k));
    Fields& f = m_f.write();
    f.start.leftRadius = other.m_f->start.leftRadius;
    f.start.rightRadius = other.m_f->start.rightRadius;
    f.end.leftRadius = other.m_f->end.leftRadius;
    f.end.rightRadius = other.m_f->end.rightRadius;
    f.start.continued = false;
    f.end.continued = false;
    m_beside.showVertex = other.m_beside.showVertex;
}

void TqDbStreet::holdVertex(TqRsStreetVertex* vertex) {
    vertex->setOwnerDbObject(this);
    if (m_f->vertices.empty()) sizeJunctionLists(vertex->WidthNum());
    Fields& f = m_f.write();
    f.end.join = kJoinFree;
    f.vertices.emplace_back(vertex);
}

void TqDbStreet::storeHeldEndPoints() {
    std::vector<ZcGePoint3d> left, right;
    if (numVerts() >= 2 && outlineCheck(0, numVerts() - 1, &left, &right, false))
        storeEndPoints(left, right);
}

TqDbStreet::KeptJoins TqDbStreet::keptJoins() const {
    return {m_f->start.join, m_f->end.join};
}

void TqDbStreet::putBack(const KeptJoins& joins) {
    if (m_f->start.join == joins.start && m_f->end.join == joins.end) return;
    Fields& f = m_f.write();
    f.start.join = joins.start;
    f.end.join = joins.end;
}

Zcad::ErrorStatus TqDbStreet::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    const KeptJoins joins = keptJoins();
    const UnmadeCorner refused = m_refused;
    std::vector<ZcGePoint3d> before;
    before.reserve(m_f->vertices.size());
    auto place = [this](const auto& at) {
        for (std::size_t i = 0; i < m_f->vertices.size(); ++i) m_f->vertices[i]->setVertex(at(i));
    };
    for (const auto& vertex : m_f->vertices) before.push_back(vertex->getVertex());
    auto moved = [&](std::size_t i) {
        ZcGePoint3d p = before[i];
        p.transformBy(xform);
        p.z = 0.0;
        return p;
    };
    place(moved);
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
    }
    // A scale shrinks the legs and keeps the radii, a mirror puts the other
    // side's bands inside the turns: a street whose corners could all be
    // made must keep them so. One that could not (filed so by an older
    // build) still moves, or it could never be moved at all.
    if (m_f->vertices.size() >= 2 && !movesThePlanRigidly(xform) &&
        !outlineCheck(0, numVerts() - 1, nullptr, nullptr)) {
        const UnmadeCorner why = m_refused;
        place([&](std::size_t i) { return before[i]; });
        if (outlineCheck(0, numVerts() - 1, nullptr, nullptr)) {
            m_refused = why;
            putBack(joins);
            return Zcad::eInvalidInput;
        }
        m_refused = refused;
        place(moved);
    }
    if (!database()) return Zcad::eOk;
    redrawAdjoiningStreets();
    m_beside.softPtrIdStreets.clear();
    redoJunctions();
    if (m_f->start.join == kJoinOther) addStreetIdsToUpdate(m_f->start.id);
    if (m_f->end.join == kJoinOther) addStreetIdsToUpdate(m_f->end.id);
    return Zcad::eOk;
}

double TqDbStreet::area(int k) const {
    assertReadEnabled();
    if (numVerts() < 2 || k <= 0 || k >= getWidthNum()) return 0.0;
    std::unique_ptr<ZcDbPolyline> start, end, left, right;
    auto make = [](std::unique_ptr<ZcDbPolyline>& held, int made, ZcDbPolyline* raw) {
        held.reset(raw);
        return made == 1 && raw;
    };
    ZcDbPolyline* raw = nullptr;
    if (!make(start, CreateOffsetPolyStart(raw, k), raw)) return -1.0;
    raw = nullptr;
    if (!make(end, CreateOffsetPolyEnd(raw, k), raw)) return -1.0;
    raw = nullptr;
    if (!make(left, CreateOffsetPoly(raw, k, 1), raw)) return -1.0;
    raw = nullptr;
    if (!make(right, CreateOffsetPoly(raw, k, -1), raw)) return -1.0;
    ZcDbPolyline* ring = left.release();
    joinPoly(ring, end.get());
    joinPoly(ring, right.get());
    joinPoly(ring, start.get());
    std::unique_ptr<ZcDbPolyline> closed(ring);
    closed->setClosed(true);
    double result = 0.0;
    if (closed->getArea(result) != Zcad::eOk) return -1.0;
    return result;
}

void TqDbStreet::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    if (numVerts() < 2) return;
    for (int k = 1; k < getWidthNum(); ++k) {
        const CString name = getNameOffset(k);
        zcutPrintf(L"\nПлощадь смещения \"%s\" = %lf", name.GetString(), area(k));
    }
}

Zcad::ErrorStatus TqDbStreet::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(const_cast<TqDbStreet*>(this));
    const_cast<TqDbStreet*>(this)->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

bool TqDbStreet::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    explode(entities);
    return true;
}

bool TqDbStreet::model3d(ZcDbVoidPtrArray& entities) const {
    return model2d(entities);
}

double TqDbStreet::getClosestPLineTo(const ZcGePoint3d& point, ZcDbPolyline*& out) const {
    assertReadEnabled();
    return tqcvstreet::closestOutlineLine(*this, point, out);
}

void TqDbStreet::subViewportDraw(ZcGiViewportDraw* draw) {
    assertReadEnabled();
    TqDbCurve::subViewportDraw(draw);
}

void TqDbStreet::subDragStatus(ZcDb::DragStat status) {
    TqDbCurve::subDragStatus(status);
}
