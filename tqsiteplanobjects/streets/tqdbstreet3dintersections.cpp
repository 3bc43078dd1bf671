// Where a 3D street's start lies on another 3D street (or on itself): the
// points its offset lines land on, per offset, kept on the street, and the
// street met told of it. An earlier continuation through the joined end is
// undone first.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "../internal/tqcvstreetleave.h"
#include "../internal/tqcvstreetplan.h"
#include "../internal/tqcvstreetsearch.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

using tqcvstreet::coincide;
using tqcvstreet::leftNormal;
using tqcvstreet::plan;
using tqcvstreet::tolerance;

namespace {

// New entries are 0.
template <class T>
void fitList(std::vector<T>& list, int index) {
    if (static_cast<int>(list.size()) <= index) list.resize(index + 1, T());
}

using Open3d = std::optional<ZcDbObjectPointer<TqDbStreet3D>>;

// Opens the street for write into `held`; false when what the id names is
// no 3D street or does not open (erased).
bool openStreetForWrite(Open3d& held, const ZcDbObjectId& id, TqDbStreet3D*& street) {
    held.reset();
    street = nullptr;
    held.emplace(id, ZcDb::kForWrite);
    if (held->openStatus() == Zcad::eOk) {
        street = held->object();
        return true;
    }
    held.reset();
    return false;
}

// A candidate street opened for write into `held`, null when it does not
// open: plan streets share the list of streets, and the list keeps a street
// undone or erased; neither is met, and the search goes on past them, as a
// plan street's does.
TqDbStreet3D* candidateOpen(Open3d& held, const ZcDbObjectId& id) {
    TqDbStreet3D* street = nullptr;
    openStreetForWrite(held, id, street);
    return street;
}

bool near(double d) {
    return d >= 0.0 && d < tolerance();
}

}  // namespace

int TqDbStreet3D::findSoftPtrIdStreets(const ZcDbObjectId& id) const {
    const auto& ids = m_beside.softPtrIdStreets;
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

int TqDbStreet3D::numSoftPtrIdStreets() const {
    return static_cast<int>(m_beside.softPtrIdStreets.size());
}

int TqDbStreet3D::findIntersectionStart(const ZcDbObjectId& id, int index) {
    return tqcvstreet::searchThenLeave(
        *this, [&] { return searchStart(id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

int TqDbStreet3D::findIntersectionEnd(const ZcDbObjectId& id, int index) {
    return tqcvstreet::searchThenLeave(
        *this, [&] { return searchEnd(id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

bool TqDbStreet3D::joins(const ZcDbObjectId& met) const {
    return m_f->startId == met || m_f->endId == met;
}

void TqDbStreet3D::leaveStreetsNotJoined(const ZcDbObjectId& id,
                                         std::initializer_list<ZcDbObjectId> met) {
    tqcvstreet::leaveStreetsNotJoined(
        *this, id, met, [&](const ZcDbObjectId& other) { return joins(other); }, [&] { leave(id); },
        [&](const ZcDbObjectId& other) {
            Open3d held;
            TqDbStreet3D* street = nullptr;
            if (openStreetForWrite(held, other, street)) street->leave(id);
        });
}

using tqcvstreet::Landed;

// The search for the 3D street the start lies on, in the steps of the plan
// street's: the own start points, the candidates, the landing on the
// street itself or on another (continuing it where their ends coincide),
// the acceptance and the registration with the street met.
class TqDbStreet3D::StartSearch {
public:
    StartSearch(TqDbStreet3D& street, const ZcDbObjectId& id, int index)
        : s(street),
          id(id),
          index(index),
          at(std::abs(index)),
          quiet(street.m_f->startJoin == kJoinFree && std::abs(index) > 1) {}

    // The first offset's search undoes the continuations of both ends.
    void undoContinuations() {
        if (index != 1) return;
        s.ClearAddedWidth();
        if (s.m_f->startContinued) {
            s.m_f.write().vertices.erase(s.m_f->vertices.begin());
            s.m_f.write().startContinued = false;
        }
        if (s.m_f->endContinued && s.m_f->vertices.size() >= 2) s.undoEndContinuation();
        for (const ZcDbObjectId& other : {s.m_f->startId, s.m_f->endId}) {
            if (other.isNull()) continue;
            TqDbStreet3D* t = nullptr;
            Open3d held;
            if (other == s.objectId())
                t = &s;
            else
                openStreetForWrite(held, other, t);
            if (!t) continue;
            if (t->m_f->startContinuationId == s.objectId() && !s.objectId().isNull())
                t->m_f.write().startContinuationId = ZcDbObjectId();
            if (t->m_f->endContinuationId == s.objectId() && !s.objectId().isNull())
                t->m_f.write().endContinuationId = ZcDbObjectId();
        }
    }

    // The start points of the street's own offset lines; false when they
    // cannot be made.
    bool ownStarts() {
        Step own;
        if (!step(0, index, own)) {
            s.m_f.write().startJoin = kJoinFree;
            return false;
        }
        s.m_f.write().leftStartPoints[at] = own.plus;
        s.m_f.write().rightStartPoints[at] = own.minus;
        return true;
    }

    // A street without vertices is not met.
    bool usable(const TqDbStreet3D& t) const { return !t.m_f->vertices.empty(); }

    // The streets the point may lie on, found through the document's index
    // of where its streets lie; the street itself and the streets its ends
    // continue are looked at whatever their place.
    std::vector<ZcDbObjectId> candidates(const ZcGePoint2d& p) const {
        return tqcvStreets3DNear(p, 2.0 * tolerance(),
                                 {id, s.objectId(), s.m_f->startId, s.m_f->endId});
    }
    bool considered(const ZcDbObjectId& candidate, double distance) const {
        return near(distance) || (s.m_f->startContinued && at > 0 && s.m_f->startId == candidate);
    }

    // The start on the street itself at its axis segment `segment`; true
    // when the search ends there (with 1).
    bool landOnItself(const ZcGePoint2d& p, int segment) {
        if (segment < 2) return false;
        join(kJoinSelf);
        if (coincide(p, plan(s.m_f->vertices.back()->getVertex()))) {
            // A ring: its end carries the line on through the start.
            s.m_f.write().startJoin = kJoinFree;
            return false;
        }
        s.m_f.write().startId = id;
        Step w;
        if (!step(0, -at, w)) {
            s.m_f.write().startJoin = kJoinFree;
            return false;
        }
        store(w);
        if (rightOnly(s, 2)) {
            s.m_f.write().startJoin = kJoinFree;
            return true;
        }
        if (!id.isNull() && s.findSoftPtrIdStreets(id) < 0) s.adjoin(id);
        s.m_f.write().lastJunctionId = id;
        return true;
    }

    // The start on the candidate `t` (held open in `held`, reopened there
    // after the landing).
    Landed landOnOther(const ZcDbObjectId& candidate, const ZcGePoint2d& p, Open3d& held,
                       TqDbStreet3D*& t) {
        join(kJoinOther);
        if ((s.m_f->startContinued || index > 1) && s.m_f->startId != candidate) {
            s.m_f.write().startJoin = kJoinFree;
            return Landed::kNext;
        }
        s.m_f.write().startId = candidate;
        if (s.m_f->startContinued) {
            s.m_f.write().startJoin = kJoinFree;
        } else if (index == 1) {
            const int tCount = static_cast<int>(t->m_f->vertices.size());
            const int tLast = tCount - 1 - (t->m_f->endContinued ? 1 : 0);
            // T's own start: a borrowed first vertex is not it.
            const int tFirst = t->m_f->startContinued && tCount > 1 ? 1 : 0;
            const bool tStart = coincide(plan(t->m_f->vertices[tFirst]->getVertex()), p);
            const bool tEnd = tLast >= 1 && coincide(plan(t->m_f->vertices[tLast]->getVertex()), p);
            // Both ends coinciding: the copy comes from T's end.
            if ((tStart || tEnd) && s.continueStart(*t, candidate, tEnd, held) < 0)
                return Landed::kNext;
        }
        // The street met is read by the walk: it is closed meanwhile.
        held.reset();
        Step w;
        bool walked = step(0, -at, w);
        if (walked && s.m_f->startContinued) {
            s.m_f.write().startJoin = kJoinOther;
            walked = step(1, -at, w);
        }
        if (!walked) {
            s.m_f.write().startJoin = kJoinFree;
            if (s.m_f->startContinued) {
                s.m_f.write().vertices.erase(s.m_f->vertices.begin());
                s.m_f.write().startContinued = false;
            }
            return Landed::kNext;
        }
        if (!openStreetForWrite(held, candidate, t)) return Landed::kStop;
        s.AddWidth(t->getWidthNum() - s.getWidthNum());
        store(w);
        return Landed::kOn;
    }

    // Acceptance: a junction with only the right line on the street met
    // is not one.
    bool accepted(const TqDbStreet3D& t) {
        if (s.m_f->startContinued || !rightOnly(t, -1)) return true;
        s.m_f.write().startJoin = kJoinFree;
        return false;
    }

    // The street met lists this one, changed as it is changed anywhere
    // (recorded for undo); its outline is as it was.
    void registerWith(TqDbStreet3D& t) {
        if (t.findSoftPtrIdStreets(id) < 0) t.adjoin(id);
        s.m_f.write().lastJunctionId = id;
    }

private:
    // One step at a vertex on both sides with the offset given.
    using Step = tqcvstreet::SidesWalked<ZcGePoint3d>;

    void join(std::uint8_t value) {
        if (!quiet) s.m_f.write().startJoin = value;
    }
    bool step(int vertexIndex, int offset, Step& w) const {
        return tqcvstreet::walkSides(
            vertexIndex, vertexIndex,
            [this](int side) {
                return s.offsetPoint3d(0,
                                       leftNormal(plan(s.m_f->vertices[0]->getVertex()),
                                                  plan(s.m_f->vertices[1]->getVertex())),
                                       at, side, 0, 0, 0);
            },
            [this, offset](int& vertex, ZcGePoint3d& running, int& side) {
                return s.localCalcStreet(vertex, running, offset, side, nullptr, nullptr, nullptr);
            },
            [](const ZcGePoint3d& running) { return running; }, w);
    }
    // The side -1 step lands the street's left line.
    void store(const Step& w) {
        Fields& f = s.m_f.write();
        f.leftStartPoints[at] = w.minus;
        f.rightStartPoints[at] = w.plus;
        f.rightStartVertices[at] = w.minusVertex;
        f.leftStartVertices[at] = w.plusVertex;
        f.startDirection = w.direction;
    }
    bool rightOnly(const TqDbStreet3D& t, int offset) const {
        return tqcvstreet::landsRightOnly(t, s.m_f->rightStartPoints[at],
                                          s.m_f->leftStartPoints[at], offset, tolerance());
    }

    TqDbStreet3D& s;
    const ZcDbObjectId id;
    const int index, at;
    const bool quiet;
};

int TqDbStreet3D::searchStart(const ZcDbObjectId& id, int index) {
    assertWriteEnabled();
    m_f.write().lastJunctionId = id;
    if (m_f->vertices.size() < 2) return 0;
    const int at = std::abs(index);
    StartSearch search(*this, id, index);
    m_f.write().startJoin = kJoinFree;
    search.undoContinuations();
    if (m_f->vertices.size() < 2) return 0;
    {
        Fields& f = m_f.write();
        for (auto* list : {&f.leftStartPoints, &f.rightStartPoints}) fitList(*list, at);
        for (auto* list : {&f.leftStartVertices, &f.rightStartVertices}) fitList(*list, at);
    }
    if (!search.ownStarts()) return 0;
    const ZcGePoint2d p = plan(m_f->vertices[0]->getVertex());
    return tqcvstreet::landOnCandidates<TqDbStreet3D, Open3d>(*this, id, search, p, candidateOpen);
}

// The search for the 3D street the end lies on, in the start's steps.
class TqDbStreet3D::EndSearch {
public:
    EndSearch(TqDbStreet3D& street, const ZcDbObjectId& id, int index)
        : s(street),
          id(id),
          index(index),
          at(std::abs(index)),
          quiet(street.m_f->endJoin == kJoinFree && std::abs(index) > 1) {}

    // The street met was told by the start search that the continuation
    // is gone.
    void undoContinuation() {
        if (!(index == 1 && s.m_f->endContinued)) return;
        s.m_f.write().vertices.pop_back();
        s.m_f.write().endContinued = false;
        s.m_f.write().endId = ZcDbObjectId();
    }

    // The own end points: x and y only; false when they cannot be made.
    bool ownEnds() {
        Walk own;
        if (!walk(1, count() - 1, own)) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        Fields& f = s.m_f.write();
        for (auto [list, point] :
             {std::pair{&f.leftEndPoints, own.plus}, std::pair{&f.rightEndPoints, own.minus}}) {
            (*list)[at].x = point.x;
            (*list)[at].y = point.y;
        }
        return true;
    }

    ZcGePoint2d endPoint() const { return plan(s.m_f->vertices[lastReal()]->getVertex()); }

    // A street without vertices is not met.
    bool usable(const TqDbStreet3D& t) const { return !t.m_f->vertices.empty(); }

    // As the start's search has them.
    std::vector<ZcDbObjectId> candidates(const ZcGePoint2d& p) const {
        return tqcvStreets3DNear(p, 2.0 * tolerance(),
                                 {id, s.objectId(), s.m_f->startId, s.m_f->endId});
    }
    bool considered(const ZcDbObjectId& candidate, double distance) const {
        return near(distance) || (s.m_f->endContinued && at > 1 && s.m_f->endId == candidate);
    }

    // The end on the street itself at its axis segment `segment`; true when
    // the search ends there (with 1).
    bool landOnItself(const ZcGePoint2d& p, int segment) {
        if (segment >= count() - 1) return false;
        join(kJoinSelf);
        if (!(!s.m_f->endContinued && index < 2) && s.m_f->endId != id) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        s.m_f.write().endId = id;
        const bool ring = coincide(plan(s.m_f->vertices[0]->getVertex()), p);
        if (!s.m_f->endContinued && ring) {
            // A ring carries its lines on through a copy of its vertex 1.
            if (s.m_f->startJoin != kJoinFree || s.m_f->vertices.size() < 2) {
                s.m_f.write().endJoin = kJoinFree;
                s.m_f.write().startContinuationId = ZcDbObjectId();
                s.m_f.write().endContinuationId = ZcDbObjectId();
                return false;
            }
            std::unique_ptr<TqRsStreetVertex> copy(s.m_f->vertices[1]->clone());
            copy->setOwnerDbObject(&s);
            s.m_f.write().vertices.push_back(std::move(copy));
            s.m_f.write().endContinued = true;
            s.m_f.write().startContinuationId = id;
            ZcGePoint3d end;
            if (s.axisEnd(false, end)) s.m_f.write().startContinuationPoint = end;
        }
        Walk w;
        if (!walk(0, lastReal(), w)) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        store(w);
        if (!ring && rightOnly(s)) {
            s.m_f.write().endJoin = kJoinFree;
        } else {
            if (!id.isNull() && s.findSoftPtrIdStreets(id) < 0) s.adjoin(id);
            s.m_f.write().lastJunctionId = id;
        }
        return true;
    }

    // The end on the candidate `t` (held open in `held`, reopened there
    // after the landing).
    Landed landOnOther(const ZcDbObjectId& candidate, const ZcGePoint2d& p, Open3d& held,
                       TqDbStreet3D*& t) {
        join(kJoinOther);
        if (t->m_f->vertices.size() < 2) return Landed::kNext;
        if (!(!s.m_f->endContinued && index < 2) && s.m_f->endId != candidate) {
            s.m_f.write().endJoin = kJoinFree;
            return Landed::kNext;
        }
        s.m_f.write().endId = candidate;
        if (!s.m_f->endContinued && index == 1) {
            const int tCount = static_cast<int>(t->m_f->vertices.size());
            const int tLast = tCount - 1 - (t->m_f->endContinued ? 1 : 0);
            // T's own start: a borrowed first vertex is not it.
            const int tFirst = t->m_f->startContinued && tCount > 1 ? 1 : 0;
            const bool tStart = coincide(plan(t->m_f->vertices[tFirst]->getVertex()), p);
            const bool tEnd = coincide(plan(t->m_f->vertices[tLast]->getVertex()), p);
            if ((tStart || tEnd) && s.continueEnd(*t, candidate, !tStart, held) < 0)
                return Landed::kNext;
        }
        held.reset();
        Walk w;
        const bool walked = walk(1, count() - 1 - (s.m_f->endContinued ? 1 : 0), w);
        if (!walked) {
            s.m_f.write().endJoin = kJoinFree;
            // The borrowed vertex goes with its section.
            if (s.m_f->endContinued) s.undoEndContinuation();
        }
        if (!openStreetForWrite(held, candidate, t)) return Landed::kStop;
        if (!walked) return Landed::kNext;
        s.AddWidth(t->getWidthNum() - s.getWidthNum());
        store(w);
        return Landed::kOn;
    }

    // As the start's search accepts a junction.
    bool accepted(const TqDbStreet3D& t) {
        if (s.m_f->endContinued || !rightOnly(t)) return true;
        s.m_f.write().endJoin = kJoinFree;
        return false;
    }

    void registerWith(TqDbStreet3D& t) {
        if (t.findSoftPtrIdStreets(id) < 0) t.adjoin(id);
        s.m_f.write().lastJunctionId = id;
    }

private:
    // Both offset lines walked over vertices first .. last from the own
    // offset point of vertex 0: left is side +1 (plus), right side -1.
    using Walk = tqcvstreet::SidesWalked<ZcGePoint3d>;

    int count() const { return static_cast<int>(s.m_f->vertices.size()); }
    int lastReal() const { return count() - 1 - (s.m_f->endContinued ? 1 : 0); }
    void join(std::uint8_t value) {
        if (!quiet) s.m_f.write().endJoin = value;
    }
    bool walk(int first, int last, Walk& w) const {
        return tqcvstreet::walkSides(
            first, last,
            [this](int side) {
                return s.offsetPoint3d(0,
                                       leftNormal(plan(s.m_f->vertices[0]->getVertex()),
                                                  plan(s.m_f->vertices[1]->getVertex())),
                                       at, side, 0, 0, 0);
            },
            [this](int& vertex, ZcGePoint3d& running, int& side) {
                return s.localCalcStreet(vertex, running, index, side, nullptr, nullptr, nullptr);
            },
            [](const ZcGePoint3d& running) { return running; }, w);
    }
    void store(const Walk& w) {
        Fields& f = s.m_f.write();
        f.leftEndPoints[at] = w.plus;
        f.rightEndPoints[at] = w.minus;
        f.leftEndVertices[at] = w.plusVertex;
        f.rightEndVertices[at] = w.minusVertex;
        f.endDirection = w.direction;
    }
    bool rightOnly(const TqDbStreet3D& t) const {
        return tqcvstreet::landsRightOnly(t, s.m_f->rightEndPoints[at], s.m_f->leftEndPoints[at],
                                          index, tolerance());
    }

    TqDbStreet3D& s;
    const ZcDbObjectId id;
    const int index, at;
    const bool quiet;
};

int TqDbStreet3D::searchEnd(const ZcDbObjectId& id, int index) {
    assertWriteEnabled();
    m_f.write().lastJunctionId = id;
    if (m_f->vertices.size() < 2) return 0;
    const int at = std::abs(index);
    EndSearch search(*this, id, index);
    m_f.write().endJoin = kJoinFree;
    search.undoContinuation();
    if (m_f->vertices.size() < 2) return 0;
    {
        Fields& f = m_f.write();
        for (auto* list : {&f.leftEndPoints, &f.rightEndPoints}) fitList(*list, at);
        for (auto* list : {&f.leftEndVertices, &f.rightEndVertices}) fitList(*list, at);
    }
    const ZcGePoint2d p = search.endPoint();
    if (!search.ownEnds()) return 0;
    return tqcvstreet::landOnCandidates<TqDbStreet3D, Open3d>(*this, id, search, p, candidateOpen);
}

void TqDbStreet3D::adjoin(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_beside.softPtrIdStreets.push_back(id);
}

void TqDbStreet3D::leave(const ZcDbObjectId& id) {
    assertWriteEnabled();
    auto& ids = m_beside.softPtrIdStreets;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

void TqDbStreet3D::undoEndContinuation() {
    const int count = static_cast<int>(m_f->vertices.size());
    if (!m_f->endContinued || count < 2) return;
    // The borrowed end vertex brought its section along: give the last real
    // vertex the section index back, and drop the appended section when no
    // other vertex uses it.
    TqRsStreetVertex* last = m_f->vertices[std::abs(count - 2)].get();
    const std::int32_t e = last->getSectionIndex();
    bool shared = false;
    for (int i = 0; i <= count - 3; ++i)
        if (m_f->vertices[i]->getSectionIndex() == e) shared = true;
    const std::int32_t borrowedSection = m_f->vertices[count - 1]->getSectionIndex();
    if (!shared && m_f->streetSections.numSections() > 0) {
        TqRsStreetSection& sections = m_f.write().streetSections;
        sections.removeSectionAt(sections.numSections() - 1);
    }
    last->setSectionIndex(borrowedSection);
    Fields& f = m_f.write();
    f.vertices.pop_back();
    f.endContinued = false;
}

bool TqDbStreet3D::axisEnd(bool atStart, ZcGePoint3d& point) const {
    ZcDbPolyline* axis = nullptr;
    const bool made = CreateAxesPoly(axis) == 1 && axis && axis->numVerts() > 0;
    ZcGePoint2d p;
    if (made) axis->getPointAt(atStart ? 0 : axis->numVerts() - 1, p);
    delete axis;
    if (!made) return false;
    // Stored at elevation 0.
    point = ZcGePoint3d(p.x, p.y, 0.0);
    return true;
}

int TqDbStreet3D::takeContinuation(TqDbStreet3D& t, bool fromEnd, bool& allowed,
                                   std::unique_ptr<TqRsStreetVertex>& copy) {
    allowed = false;
    const bool tContinued = fromEnd ? t.m_f->endContinued : t.m_f->startContinued;
    const std::uint8_t tJoin = fromEnd ? t.m_f->endJoin : t.m_f->startJoin;
    const ZcDbObjectId tLink = fromEnd ? t.m_f->endId : t.m_f->startId;
    if (tContinued) return 0;
    if (tJoin == kJoinFree || (tJoin == kJoinOther && tLink == objectId() && !tLink.isNull())) {
        allowed = true;
        Fields& f = t.m_f.write();
        (fromEnd ? f.endJoin : f.startJoin) = kJoinFree;
    }
    const int tCount = static_cast<int>(t.m_f->vertices.size());
    const int from = fromEnd ? std::abs(tCount - (t.m_f->endContinued ? 1 : 0) - 2) : 1;
    if (from >= tCount) {
        allowed = false;
        return 1;
    }
    copy.reset(t.m_f->vertices[from]->clone());
    copy->setOwnerDbObject(this);
    if (allowed) {
        Fields& f = t.m_f.write();
        (fromEnd ? f.endContinuationId : f.startContinuationId) = objectId();
    }
    return 1;
}

int TqDbStreet3D::continueStart(TqDbStreet3D& t, const ZcDbObjectId& candidate, bool fromEnd,
                                std::optional<ZcDbObjectPointer<TqDbStreet3D>>& held) {
    m_f.write().startContinued = true;
    bool allowed = false;
    std::unique_ptr<TqRsStreetVertex> copy;
    if (takeContinuation(t, fromEnd, allowed, copy) == 0) {
        // T's end is continued already: no continuation here.
        m_f.write().startJoin = kJoinFree;
        m_f.write().startContinued = false;
        if (m_f->startContinuationId == candidate) return -1;
    }
    const int sectionsBefore = m_f->streetSections.numSections();
    if (allowed && copy) {
        const TqRsStreetSection::COneSection* section =
            t.m_f->streetSections.sectionAt(copy->getSectionIndex());
        if (section) copy->setSectionIndex(m_f.write().streetSections.appendSection(*section));
    }
    held.reset();
    bool made = false;
    if (allowed && copy && m_f->startContinued) {
        TqRsStreetVertex* raw = copy.release();
        made = addVertexStart(raw) == 1;
        if (!made) delete raw;
    }
    TqDbStreet3D* other = nullptr;
    if (!made) {
        // The section appended for the copy goes with it.
        if (m_f->streetSections.numSections() > sectionsBefore) {
            TqRsStreetSection& sections = m_f.write().streetSections;
            sections.removeSectionAt(sections.numSections() - 1);
        }
        m_f.write().startJoin = kJoinOther;
        m_f.write().startContinued = false;
        if (allowed && openStreetForWrite(held, candidate, other)) {
            Fields& f = other->m_f.write();
            (fromEnd ? f.endContinuationId : f.startContinuationId) = ZcDbObjectId();
        }
        held.reset();
        // A street starting where T starts is left free (its join cleared:
        // no landing points were found for it); at T's end it is an
        // ordinary junction.
        if (!fromEnd) m_f.write().startJoin = kJoinFree;
        return fromEnd ? 0 : -1;
    }
    ZcGePoint3d start;
    const bool axis = axisEnd(true, start);
    if (openStreetForWrite(held, candidate, other) && axis) {
        Fields& f = other->m_f.write();
        (fromEnd ? f.endContinuationPoint : f.startContinuationPoint) = start;
    }
    held.reset();
    return 1;
}

int TqDbStreet3D::continueEnd(TqDbStreet3D& t, const ZcDbObjectId& candidate, bool fromEnd,
                              std::optional<ZcDbObjectPointer<TqDbStreet3D>>& held) {
    m_f.write().endContinued = true;
    bool allowed = false;
    std::unique_ptr<TqRsStreetVertex> copy;
    if (takeContinuation(t, fromEnd, allowed, copy) == 0) {
        m_f.write().endJoin = kJoinFree;
        m_f.write().endContinued = false;
        if (m_f->endContinuationId == candidate) return -1;
    }
    if (allowed && copy && m_f->endContinued) {
        // The last real vertex takes T's section; the copy keeps the one the
        // last vertex had, for the undo.
        TqRsStreetVertex* last = m_f->vertices.back().get();
        const TqRsStreetSection::COneSection* section =
            t.m_f->streetSections.sectionAt(copy->getSectionIndex());
        copy->setSectionIndex(last->getSectionIndex());
        if (section) last->setSectionIndex(m_f.write().streetSections.appendSection(*section));
        {
            Fields& f = m_f.write();
            f.vertices.push_back(std::move(copy));
            f.endJoin = kJoinOther;
        }
        held.reset();
        ZcGePoint3d end;
        const bool axis = axisEnd(false, end);
        TqDbStreet3D* other = nullptr;
        if (openStreetForWrite(held, candidate, other) && axis) {
            Fields& f = other->m_f.write();
            (fromEnd ? f.endContinuationPoint : f.startContinuationPoint) = end;
        }
        held.reset();
        return 1;
    }
    m_f.write().endJoin = kJoinOther;
    m_f.write().endContinued = false;
    held.reset();
    TqDbStreet3D* other = nullptr;
    if (allowed && openStreetForWrite(held, candidate, other)) {
        Fields& f = other->m_f.write();
        (fromEnd ? f.endContinuationId : f.startContinuationId) = ZcDbObjectId();
    }
    held.reset();
    if (!fromEnd) {
        m_f.write().endJoin = kJoinFree;
        return -1;
    }
    return 0;
}
