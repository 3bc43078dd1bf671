// The vertex operations through which a 3D street is built and edited.
// Every change is checked against the outline: a change that leaves an
// offset that cannot be computed, or a corner that cannot be made (judged
// as the plan street judges its own), is refused and the street keeps what
// it had.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "../internal/tqcvstreetclosest.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

// Appends a copy of the last entry (a zero entry to an empty list).
template <class T>
void growByLast(std::vector<T>& list) {
    list.push_back(list.empty() ? T() : list.back());
}

}  // namespace

bool TqDbStreet3D::outlineCheck(int first, int last, std::vector<ZcGePoint3d>* leftEnds,
                                std::vector<ZcGePoint3d>* rightEnds, bool judged) const {
    const int offsets = getWidthNum();
    if (offsets <= 1) return true;
    const int count = static_cast<int>(m_f->vertices.size());
    last = std::min(last, count - 1);
    // The running point of each offset and side, carried from position to
    // position.
    std::vector<ZcGePoint3d> left(offsets), right(offsets);
    for (int p = first; p <= last; ++p) {
        for (int k = 1; k < offsets; ++k) {
            const bool made =
                judged ? judgedPiece(p, left[k], k, 1) == 1 && judgedPiece(p, right[k], k, -1) == 1
                       : calcStreet(p, left[k], k, 1, nullptr, nullptr, nullptr) == 1 &&
                             calcStreet(p, right[k], k, -1, nullptr, nullptr, nullptr) == 1;
            if (!made) return false;
        }
    }
    if (leftEnds) *leftEnds = std::move(left);
    if (rightEnds) *rightEnds = std::move(right);
    return true;
}

TqDbStreet3D::UnmadeCorner TqDbStreet3D::unmadeCorner() const {
    assertReadEnabled();
    const int offsets = getWidthNum();
    const int count = static_cast<int>(m_f->vertices.size());
    const int walked = count - (m_f->end.continued ? 1 : 0);
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    for (int p = 0; p < walked; ++p) {
        UnmadeCorner found;
        for (int k = 1; k < offsets; ++k)
            for (const int s : {1, -1}) {
                UnmadeCorner why;
                if (judgedPiece(p, s > 0 ? left[k] : right[k], k, s, &why) == 1) continue;
                if (why.kind == UnmadeCorner::kMade) {
                    why.kind = UnmadeCorner::kUnmade;
                    why.vertex = p;
                }
                if (why.outranks(found)) found = why;
            }
        if (found.kind != UnmadeCorner::kMade) return found;
    }
    return UnmadeCorner();
}

void TqDbStreet3D::storeEndPoints(const std::vector<ZcGePoint3d>& leftEnds,
                                  const std::vector<ZcGePoint3d>& rightEnds) {
    const int offsets = static_cast<int>(leftEnds.size());
    Fields& f = m_f.writeEnd();
    for (auto* list : {&f.end.leftPoints, &f.end.rightPoints})
        if (static_cast<int>(list->size()) < offsets) list->resize(offsets);
    // The plan position changes; the elevation the junction gave stays.
    for (int k = 1; k < offsets; ++k) {
        f.end.leftPoints[k].x = leftEnds[k].x;
        f.end.leftPoints[k].y = leftEnds[k].y;
        f.end.rightPoints[k].x = rightEnds[k].x;
        f.end.rightPoints[k].y = rightEnds[k].y;
    }
}

int TqDbStreet3D::addVertexAt(int index, TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const int count = static_cast<int>(m_f->vertices.size());
    if (index < 0 || index > count) return 0;
    vertex->setOwnerDbObject(this);
    const std::uint8_t startJoin = m_f->start.join, endJoin = m_f->end.join;
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
        f.vertices.insert(f.vertices.begin() + index, std::unique_ptr<TqRsStreetVertex>(vertex));
    }
    if (m_f->vertices.size() == 1) return 1;
    if (outlineCheck(0, count, nullptr, nullptr)) return 1;
    // The record goes back to the caller, the joins as they were.
    Fields& f = m_f.write();
    f.vertices[index].release();
    f.vertices.erase(f.vertices.begin() + index);
    f.start.join = startJoin;
    f.end.join = endJoin;
    return 0;
}

int TqDbStreet3D::addVertexStart(TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const int widths = vertex->WidthNum();
    const std::uint8_t startJoin = m_f->start.join;
    {
        Fields& f = m_f.write();
        if (f.vertices.empty()) {
            f.eachLandingList([&](auto& list) { list.resize(std::max(widths, 0)); });
        } else {
            while (static_cast<int>(f.end.leftPoints.size()) < widths)
                f.eachLandingList([](auto& list) { growByLast(list); });
        }
        f.start.join = kJoinFree;
        m_f.takenIn(*vertex);
        f.vertices.insert(f.vertices.begin(), std::unique_ptr<TqRsStreetVertex>(vertex));
    }
    if (m_f->vertices.size() == 1) return 1;
    // The end is not met while the start is checked.
    const std::uint8_t endJoin = m_f->end.join;
    m_f.write().end.join = kJoinFree;
    const bool fits = outlineCheck(0, 2, nullptr, nullptr);
    m_f.write().end.join = endJoin;
    if (fits) return 1;
    Fields& f = m_f.write();
    f.vertices.front().release();
    f.vertices.erase(f.vertices.begin());
    f.start.join = startJoin;
    return 0;
}

int TqDbStreet3D::setVertexAt(int index, TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (!vertex || index < 0 || index >= count) return 0;
    // The previous record is the caller's; it comes back on refusal. The
    // owner of the new one is left as it is.
    m_f.takenIn(*vertex);
    TqRsStreetVertex* previous = m_f.write().vertices[index].release();
    m_f.write().vertices[index].reset(vertex);
    if (count == 1 || outlineCheck(0, count - 1, nullptr, nullptr)) return 1;
    m_f.write().vertices[index].release();
    m_f.write().vertices[index].reset(previous);
    return 0;
}

void TqDbStreet3D::removeVertexAt(int index) {
    assertWriteEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2 || index < 0 || index >= count) return;
    const std::uint8_t startJoin = m_f->start.join, endJoin = m_f->end.join;
    std::unique_ptr<TqRsStreetVertex> removed;
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
        removed = std::move(f.vertices[index]);
        f.vertices.erase(f.vertices.begin() + index);
    }
    if (m_f->vertices.size() < 2) return;
    // Removing a vertex joins its legs into one, whose corners the radii
    // they keep may no longer fit: refused where the street was made, and
    // put back as it was.
    if (getWidthNum() > 1 && !outlineCheck(0, count - 2, nullptr, nullptr)) {
        {
            Fields& f = m_f.write();
            f.vertices.insert(f.vertices.begin() + index, std::move(removed));
        }
        // The query may have kept what it walked: the fields are written anew.
        if (!unmadeBefore()) {
            Fields& f = m_f.write();
            f.start.join = startJoin;
            f.end.join = endJoin;
            return;
        }
        Fields& f = m_f.write();
        removed = std::move(f.vertices[index]);
        f.vertices.erase(f.vertices.begin() + index);
    }
    std::vector<ZcGePoint3d> left, right;
    if (outlineCheck(0, count - 2, &left, &right, false) && !left.empty())
        storeEndPoints(left, right);
}

void TqDbStreet3D::removeFirstVertex() {
    assertWriteEnabled();
    if (m_f->vertices.empty()) return;
    if (removedEnd(0)) redoJunctions();
}

void TqDbStreet3D::removeLastVertex() {
    assertWriteEnabled();
    if (m_f->vertices.empty()) return;
    if (removedEnd(static_cast<int>(m_f->vertices.size()) - 1)) redoJunctions();
}

bool TqDbStreet3D::removedEnd(int index) {
    std::unique_ptr<TqRsStreetVertex> removed;
    {
        Fields& f = m_f.write();
        removed = std::move(f.vertices[index]);
        f.vertices.erase(f.vertices.begin() + index);
    }
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2 || getWidthNum() <= 1) return true;
    // The lines that ran on to where they met at the vertex now stop across
    // it, judged with the ends free as the junctions are found again after.
    const std::uint8_t startJoin = m_f->start.join, endJoin = m_f->end.join;
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
    }
    const bool made = outlineCheck(0, count - 1, nullptr, nullptr);
    {
        Fields& f = m_f.write();
        f.start.join = startJoin;
        f.end.join = endJoin;
    }
    if (made) return true;
    {
        Fields& f = m_f.write();
        f.vertices.insert(f.vertices.begin() + index, std::move(removed));
    }
    if (!unmadeBefore()) return false;
    // A street filed unmade by an older build takes the removal as before.
    Fields& f = m_f.write();
    f.vertices.erase(f.vertices.begin() + index);
    return true;
}

void TqDbStreet3D::redoJunctions() {
    const ZcDbObjectId self = objectId();
    for (int k = 1; k < getWidthNum(); ++k) {
        findIntersectionStart(self, k);
        findIntersectionEnd(self, k);
    }
}

ZcRxObject* TqDbStreet3D::clone() const {
    assertReadEnabled();
    auto* copy = new TqDbStreet3D;
    if (const ZCHAR* layerName = layer(); layerName && *layerName) copy->setLayer(layerName);
    Fields& f = copy->m_f.write();
    f.streetSections = m_f->streetSections;
    f.streetSections.setOwnerDbObject(copy);
    const std::size_t size = m_f->end.leftPoints.size();
    for (auto* list :
         {&f.end.leftPoints, &f.end.rightPoints, &f.start.leftPoints, &f.start.rightPoints})
        list->resize(size);
    for (auto* list :
         {&f.end.leftVertices, &f.end.rightVertices, &f.start.leftVertices, &f.start.rightVertices})
        list->resize(size);
    const int offsets = getWidthNum();
    for (int k = 1; k < offsets && k < static_cast<int>(size); ++k) {
        f.end.leftPoints[k] = m_f->end.leftPoints[k];
        if (k < static_cast<int>(m_f->end.rightPoints.size()))
            f.end.rightPoints[k] = m_f->end.rightPoints[k];
    }
    for (const auto& vertex : m_f->vertices) {
        std::unique_ptr<TqRsStreetVertex> own(vertex->clone());
        own->setOwnerDbObject(copy);
        f.vertices.push_back(std::move(own));
    }
    f.start.continuationId = m_f->start.continuationId;
    f.end.continuationId = m_f->end.continuationId;
    f.start.continued = m_f->start.continued;
    f.end.continued = m_f->end.continued;
    f.start.continuationPoint = m_f->start.continuationPoint;
    f.end.continuationPoint = m_f->end.continuationPoint;
    f.addedWidthCount = m_f->addedWidthCount;
    return copy;
}

int TqDbStreet3D::appendVertex(TqRsStreetVertex* vertex) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const bool walkHeld = m_f.walkHolds(m_f->start.join != kJoinFree && !m_f->start.continued);
    const std::uint8_t endJoin = m_f->end.join;
    // Unlike the plan street, which adopts an appended record, the 3D
    // street leaves its owner as the caller set it (callers append records
    // they go on owning, as a street being copied or built from sections
    // does); it only notes one that is not its own, which keeps the walks
    // from being kept until the record is.
    holdVertex(vertex);
    if (m_f->vertices.size() == 1) return 1;
    std::vector<ZcGePoint3d> left, right;
    // With at most the axis there is nothing to walk.
    const bool checked =
        getWidthNum() <= 1 || m_f.checkAppend(
                                  walkHeld, getWidthNum(),
                                  [this](int p, ZcGePoint3d& running, int k, int side) {
                                      return judgedPiece(p, running, k, side);
                                  },
                                  left, right);
    if (!checked) {
        m_f.takeBackLast();
        // Of the end alone, which the walk kept does not read.
        if (m_f->end.join != endJoin) m_f.writeEnd().end.join = endJoin;
        return 0;
    }
    if (!left.empty()) storeEndPoints(left, right);
    return 1;
}

void TqDbStreet3D::holdVertex(TqRsStreetVertex* vertex) {
    m_f.takenIn(*vertex);
    const int widths = vertex->WidthNum();
    Fields& f = m_f.writeEnd();
    if (f.vertices.empty()) {
        f.eachLandingList([&](auto& list) { list.assign(std::max(widths, 0), {}); });
    } else {
        while (static_cast<int>(f.end.leftPoints.size()) - 1 < widths)
            f.eachLandingList([](auto& list) { growByLast(list); });
    }
    f.end.join = kJoinFree;
    f.vertices.emplace_back(vertex);
}

void TqDbStreet3D::storeHeldEndPoints() {
    std::vector<ZcGePoint3d> left, right;
    if (numVerts() >= 2 && outlineCheck(0, numVerts() - 1, &left, &right, false) && !left.empty())
        storeEndPoints(left, right);
}

void TqDbStreet3D::redrawAdjoiningStreets() const {
    assertReadEnabled();
    if (m_f->start.join == kJoinOther) addStreetIdsToUpdate(m_f->start.id);
    if (m_f->end.join == kJoinOther) addStreetIdsToUpdate(m_f->end.id);
    const ZcDbObjectId self = objectId();
    for (const ZcDbObjectId& id : m_beside.softPtrIdStreets) {
        bool lands = false;
        {
            ZcDbObjectPointer<TqDbStreet3D> other(id, ZcDb::kForWrite);
            if (other.openStatus() != Zcad::eOk) continue;
            lands = (other->m_f->start.join == kJoinOther && other->m_f->start.id == self) ||
                    (other->m_f->end.join == kJoinOther && other->m_f->end.id == self);
        }
        if (lands) addStreetIdsToUpdate(id);
    }
    NeedStreetsToUpdate(1);
}

Zcad::ErrorStatus TqDbStreet3D::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    std::vector<ZcGePoint3d> was, moved;
    for (auto& vertex : m_f->vertices) {
        ZcGePoint3d p = vertex->getVertex();
        was.push_back(p);
        p.transformBy(xform);
        p.z = 0.0;
        moved.push_back(p);
    }
    auto place = [this](const std::vector<ZcGePoint3d>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) m_f->vertices[i]->setVertex(points[i]);
    };
    place(moved);
    // A scale shortens the legs and leaves the radii: a corner that no
    // longer fits is refused where the street was made, every vertex put
    // back. Judged with the ends free, as the junctions are looked for
    // again after the move.
    if (m_f->vertices.size() >= 3 && getWidthNum() > 1) {
        const std::uint8_t startJoin = m_f->start.join, endJoin = m_f->end.join;
        {
            Fields& f = m_f.write();
            f.start.join = kJoinFree;
            f.end.join = kJoinFree;
        }
        if (!outlineCheck(0, static_cast<int>(m_f->vertices.size()) - 1, nullptr, nullptr)) {
            place(was);
            if (!unmadeBefore()) {
                Fields& f = m_f.write();
                f.start.join = startJoin;
                f.end.join = endJoin;
                return Zcad::eInvalidInput;
            }
            place(moved);
        }
    }
    {
        Fields& f = m_f.write();
        f.start.join = kJoinFree;
        f.end.join = kJoinFree;
    }
    if (!database()) return Zcad::eOk;
    redrawAdjoiningStreets();
    m_beside.softPtrIdStreets.clear();
    redoJunctions();
    if (m_f->start.join == kJoinOther) addStreetIdsToUpdate(m_f->start.id);
    if (m_f->end.join == kJoinOther) addStreetIdsToUpdate(m_f->end.id);
    return Zcad::eOk;
}

double TqDbStreet3D::area(int k, int side) const {
    assertReadEnabled();
    if (numVerts() < 2) return 0.0;
    TqDb3dPolyline* rawLine = nullptr;
    TqDb3dPolyline* rawAxis = nullptr;
    const int lineMade = CreateOffset3DPoly(rawLine, k, side);
    std::unique_ptr<TqDb3dPolyline> line(rawLine);
    const int axisMade = CreateAxes3DPoly(rawAxis);
    std::unique_ptr<TqDb3dPolyline> axis(rawAxis);
    if (lineMade != 1 || axisMade != 1 || !line || !axis) return 0.0;
    // The axis taken backwards closes the band against the offset line.
    const int count = static_cast<int>(axis->numVerts());
    for (int j = count - 1; j >= 0; --j) {
        double bulge = 0.0;
        if (j > 0) axis->getBulgeAt(j - 1, bulge);
        line->addVertexAt(static_cast<int>(line->numVerts()), axis->positionAt(j), -bulge);
    }
    line->setClosed(true);
    double result = 0.0;
    if (line->getArea(result) != Zcad::eOk) return 0.0;
    return result;
}

void TqDbStreet3D::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    if (numVerts() < 2) return;
    for (int k = 1; k < getWidthNum(); ++k)
        zcutPrintf(L"\nПлощадь %d-го смещения = %lf", k, area(k, 1) + area(k, -1));
}

Zcad::ErrorStatus TqDbStreet3D::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqDb3dPolyline* axis = nullptr;
    if (CreateAxes3DPoly(axis) != 1 || !axis) {
        delete axis;
        return Zcad::eNotThatKindOfClass;
    }
    if (!m_f->vertices.empty()) axis->setColor(m_f->vertices[0]->getBandColor(0, 1));
    entities.append(axis);
    const int offsets = getWidthNum();
    for (const int side : {-1, 1}) {
        for (int k = 1; k < offsets; ++k) {
            TqDb3dPolyline* line = nullptr;
            if (CreateOffset3DPoly(line, k, side) != 1 || !line) {
                delete line;
                return Zcad::eNotThatKindOfClass;
            }
            line->setColor(m_f->vertices[0]->getBandColor(k, side));
            entities.append(line);
        }
    }
    return Zcad::eOk;
}

bool TqDbStreet3D::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    explode(entities);
    return true;
}

bool TqDbStreet3D::model3d(ZcDbVoidPtrArray& entities) const {
    return model2d(entities);
}

double TqDbStreet3D::getClosestPLineTo(const ZcGePoint3d& point, ZcDbPolyline*& out) const {
    return tqcvstreet::closestOutlineLine(*this, point, out);
}

void TqDbStreet3D::subViewportDraw(ZcGiViewportDraw* draw) {
    assertReadEnabled();
    TqDbCurve::subViewportDraw(draw);
}

void TqDbStreet3D::subDragStatus(ZcDb::DragStat status) {
    TqDbCurve::subDragStatus(status);
}
