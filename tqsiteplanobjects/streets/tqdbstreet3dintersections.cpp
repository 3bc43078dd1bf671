// Where a 3D street's start or end lies on another 3D street (or on
// itself): the points its offset lines land on, per offset, kept on the
// street, and the street met told of it. An earlier continuation through
// the joined end is undone first.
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
        *this, [&] { return searchJunction(End::kStart, id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

int TqDbStreet3D::findIntersectionEnd(const ZcDbObjectId& id, int index) {
    return tqcvstreet::searchThenLeave(
        *this, [&] { return searchJunction(End::kEnd, id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

bool TqDbStreet3D::joins(const ZcDbObjectId& met) const {
    return m_f->start.id == met || m_f->end.id == met;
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

// The search for the 3D street an end of the street lies on, for the start
// or the end alike, in the steps of the plan street's: the own end points,
// the candidates, the landing on the street itself or on another
// (continuing it where their ends coincide), the acceptance and the
// registration with the street met. Where the two ends are searched
// differently the step says so.
class TqDbStreet3D::JunctionSearch {
public:
    JunctionSearch(TqDbStreet3D& street, End which, const ZcDbObjectId& id, int index)
        : s(street),
          which(which),
          atStart(which == End::kStart),
          id(id),
          index(index),
          at(std::abs(index)),
          quiet(street.m_f->at(which).join == kJoinFree && std::abs(index) > 1) {}

    // The first offset's search of the start undoes the continuations of
    // both ends; the end's then drops its borrowed vertex alone (the street
    // met was told by the start's search that the continuation is gone).
    void undoContinuation() {
        if (atStart) {
            undoContinuations();
        } else if (index == 1 && own().continued) {
            Fields& f = s.m_f.write();
            f.vertices.pop_back();
            f.end.continued = false;
            f.end.id = ZcDbObjectId();
        }
    }

    // The points where the street's own offset lines start (end); false
    // when they cannot be made. The end's keep their elevation: x and y
    // only are written.
    bool ownPoints() {
        Walk ends;
        if (!(atStart ? walk(0, 0, index, ends) : walk(1, count() - 1, index, ends))) {
            write().join = kJoinFree;
            return false;
        }
        EndState& e = write();
        if (atStart) {
            e.leftPoints[at] = ends.plus;
            e.rightPoints[at] = ends.minus;
            return true;
        }
        for (auto [list, point] :
             {std::pair{&e.leftPoints, ends.plus}, std::pair{&e.rightPoints, ends.minus}}) {
            (*list)[at].x = point.x;
            (*list)[at].y = point.y;
        }
        return true;
    }

    // The axis point of the end, where the street met is looked for: the
    // first vertex, or the last real one.
    ZcGePoint2d axisPoint() const {
        return plan(s.m_f->vertices[atStart ? 0 : lastReal()]->getVertex());
    }

    // A street without vertices is not met.
    bool usable(const TqDbStreet3D& t) const { return !t.m_f->vertices.empty(); }

    // The streets the point may lie on, found through the document's index
    // of where its streets lie; the street itself and the streets its ends
    // continue are looked at whatever their place.
    std::vector<ZcDbObjectId> candidates(const ZcGePoint2d& p) const {
        return tqcvStreets3DNear(p, 2.0 * tolerance(),
                                 {id, s.objectId(), s.m_f->start.id, s.m_f->end.id});
    }
    // The point lies on the candidate, or a continued end's offset of a
    // higher index (at the end: above 1) goes on along it.
    bool considered(const ZcDbObjectId& candidate, double distance) const {
        return near(distance) ||
               (own().continued && at > (atStart ? 0 : 1) && own().id == candidate);
    }

    // The end on the street itself at its axis segment `segment`; true when
    // the search ends there (with 1). A ring's start is left free; its end
    // carries the lines on through a copy of its vertex 1.
    bool landOnItself(const ZcGePoint2d& p, int segment) {
        if (atStart ? segment < 2 : segment >= count() - 1) return false;
        join(kJoinSelf);
        const bool ring = coincide(p, endPoint(s, atStart ? End::kEnd : End::kStart));
        if (atStart ? ring : !passes(id)) {
            write().join = kJoinFree;
            return false;
        }
        write().id = id;
        if (!atStart && ring && !own().continued && !continueRing()) return false;
        Walk w;
        if (!landingWalk(true, w)) {
            write().join = kJoinFree;
            return false;
        }
        store(w);
        // The start is measured against the street's offset number 2.
        if (!ring && rightOnly(s, atStart ? 2 : index)) {
            write().join = kJoinFree;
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
        if (!atStart && t->m_f->vertices.size() < 2) return Landed::kNext;
        if (!passes(candidate)) {
            write().join = kJoinFree;
            return Landed::kNext;
        }
        write().id = candidate;
        if (atStart && own().continued) {
            // A continued start is not continued again, nor joined.
            write().join = kJoinFree;
        } else if (!own().continued && index == 1) {
            const int tCount = static_cast<int>(t->m_f->vertices.size());
            const int tLast = tCount - 1 - (t->m_f->end.continued ? 1 : 0);
            // T's own start: a borrowed first vertex is not it.
            const int tFirst = t->m_f->start.continued && tCount > 1 ? 1 : 0;
            const bool tStart = coincide(plan(t->m_f->vertices[tFirst]->getVertex()), p);
            const bool tEnd =
                (!atStart || tLast >= 1) && coincide(plan(t->m_f->vertices[tLast]->getVertex()), p);
            // Both ends coinciding: the start's copy comes from T's end, the
            // end's from T's start.
            if ((tStart || tEnd) &&
                s.continueThrough(which, *t, candidate, atStart ? tEnd : !tStart, held) < 0)
                return Landed::kNext;
        }
        // The street met is read by the walk: it is closed meanwhile.
        held.reset();
        Walk w;
        const bool walked = landingWalk(false, w);
        if (!walked) {
            write().join = kJoinFree;
            dropBorrowed();
            if (atStart) return Landed::kNext;
        }
        if (!openStreetForWrite(held, candidate, t)) return Landed::kStop;
        if (!walked) return Landed::kNext;
        s.AddWidth(t->getWidthNum() - s.getWidthNum());
        store(w);
        return Landed::kOn;
    }

    // Acceptance: a junction with only the right line on the street met
    // is not one. The start is measured against the offset number -1 of
    // the street met, the end against its own.
    bool accepted(const TqDbStreet3D& t) {
        if (own().continued || !rightOnly(t, atStart ? -1 : index)) return true;
        write().join = kJoinFree;
        return false;
    }

    // The street met lists this one, changed as it is changed anywhere
    // (recorded for undo); its outline is as it was.
    void registerWith(TqDbStreet3D& t) {
        if (t.findSoftPtrIdStreets(id) < 0) t.adjoin(id);
        s.m_f.write().lastJunctionId = id;
    }

private:
    // Both offset lines walked over positions first .. last from the own
    // offset point of vertex 0: left is side +1 (plus), right side -1.
    using Walk = tqcvstreet::SidesWalked<ZcGePoint3d>;

    const EndState& own() const { return s.m_f->at(which); }
    EndState& write() { return s.m_f.write().at(which); }
    int count() const { return static_cast<int>(s.m_f->vertices.size()); }
    int lastReal() const { return count() - 1 - (s.m_f->end.continued ? 1 : 0); }
    void join(std::uint8_t value) {
        if (!quiet) write().join = value;
    }
    // The street's axis point at its first or last vertex.
    static ZcGePoint2d endPoint(const TqDbStreet3D& street, End end) {
        const auto& vertices = street.m_f->vertices;
        return plan((end == End::kStart ? vertices.front() : vertices.back())->getVertex());
    }
    // The candidate may be met: a continued end, and an offset above 1,
    // meets only the street it met before.
    bool passes(const ZcDbObjectId& candidate) const {
        return !((own().continued || index > 1) && own().id != candidate);
    }

    bool walk(int first, int last, int offset, Walk& w) const {
        return tqcvstreet::walkSides(
            first, last,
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
    // Where the end's offset lines land on the street met: the end's walked
    // to its last real vertex (on the street itself from vertex 0, on
    // another from vertex 1); the start's in one step at vertex 0 with the
    // offset's negative number, taken again at vertex 1 by a start that
    // continues another street (joined to it then).
    bool landingWalk(bool onItself, Walk& w) {
        if (!atStart) return walk(onItself ? 0 : 1, lastReal(), index, w);
        if (!walk(0, 0, -at, w)) return false;
        if (onItself || !own().continued) return true;
        write().join = kJoinOther;
        return walk(1, 1, -at, w);
    }
    // The junction points: at the start the side -1 step lands the
    // street's left line.
    void store(const Walk& w) {
        EndState& e = write();
        e.leftPoints[at] = atStart ? w.minus : w.plus;
        e.rightPoints[at] = atStart ? w.plus : w.minus;
        e.leftVertices[at] = w.plusVertex;
        e.rightVertices[at] = w.minusVertex;
        e.direction = w.direction;
    }
    bool rightOnly(const TqDbStreet3D& t, int offset) const {
        return tqcvstreet::landsRightOnly(t, own().rightPoints[at], own().leftPoints[at], offset,
                                          tolerance());
    }
    // The borrowed vertex of a landing that failed goes; at the end with
    // the section it brought along.
    void dropBorrowed() {
        if (!own().continued) return;
        if (!atStart) {
            s.undoEndContinuation();
            return;
        }
        Fields& f = s.m_f.write();
        f.vertices.erase(f.vertices.begin());
        f.start.continued = false;
    }

    // The continuations of both ends undone, before the first offset's
    // start is looked for.
    void undoContinuations() {
        if (index != 1) return;
        s.ClearAddedWidth();
        dropBorrowed();
        if (s.m_f->end.continued && s.m_f->vertices.size() >= 2) s.undoEndContinuation();
        for (const ZcDbObjectId& other : {s.m_f->start.id, s.m_f->end.id}) {
            if (other.isNull()) continue;
            TqDbStreet3D* t = nullptr;
            Open3d held;
            if (other == s.objectId())
                t = &s;
            else
                openStreetForWrite(held, other, t);
            if (!t) continue;
            if (t->m_f->start.continuationId == s.objectId() && !s.objectId().isNull())
                t->m_f.write().start.continuationId = ZcDbObjectId();
            if (t->m_f->end.continuationId == s.objectId() && !s.objectId().isNull())
                t->m_f.write().end.continuationId = ZcDbObjectId();
        }
    }
    // A ring's end carries its lines on through a copy of its vertex 1,
    // unless its start is joined; false when it cannot.
    bool continueRing() {
        if (s.m_f->start.join != kJoinFree || s.m_f->vertices.size() < 2) {
            Fields& f = s.m_f.write();
            f.end.join = kJoinFree;
            f.start.continuationId = ZcDbObjectId();
            f.end.continuationId = ZcDbObjectId();
            return false;
        }
        std::unique_ptr<TqRsStreetVertex> copy(s.m_f->vertices[1]->clone());
        copy->setOwnerDbObject(&s);
        {
            Fields& f = s.m_f.write();
            f.vertices.push_back(std::move(copy));
            f.end.continued = true;
            f.start.continuationId = id;
        }
        ZcGePoint3d end;
        if (s.axisEnd(false, end)) s.m_f.write().start.continuationPoint = end;
        return true;
    }

    TqDbStreet3D& s;
    const End which;
    const bool atStart;
    const ZcDbObjectId id;
    const int index, at;
    const bool quiet;
};

int TqDbStreet3D::searchJunction(End which, const ZcDbObjectId& id, int index) {
    assertWriteEnabled();
    m_f.write().lastJunctionId = id;
    if (m_f->vertices.size() < 2) return 0;
    const int at = std::abs(index);
    JunctionSearch search(*this, which, id, index);
    m_f.write().at(which).join = kJoinFree;
    search.undoContinuation();
    if (m_f->vertices.size() < 2) return 0;
    {
        EndState& e = m_f.write().at(which);
        for (auto* list : {&e.leftPoints, &e.rightPoints}) fitList(*list, at);
        for (auto* list : {&e.leftVertices, &e.rightVertices}) fitList(*list, at);
    }
    const ZcGePoint2d p = search.axisPoint();
    if (!search.ownPoints()) return 0;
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
    if (!m_f->end.continued || count < 2) return;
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
    f.end.continued = false;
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
    const bool tContinued = fromEnd ? t.m_f->end.continued : t.m_f->start.continued;
    const std::uint8_t tJoin = fromEnd ? t.m_f->end.join : t.m_f->start.join;
    const ZcDbObjectId tLink = fromEnd ? t.m_f->end.id : t.m_f->start.id;
    if (tContinued) return 0;
    if (tJoin == kJoinFree || (tJoin == kJoinOther && tLink == objectId() && !tLink.isNull())) {
        allowed = true;
        Fields& f = t.m_f.write();
        (fromEnd ? f.end.join : f.start.join) = kJoinFree;
    }
    const int tCount = static_cast<int>(t.m_f->vertices.size());
    const int from = fromEnd ? std::abs(tCount - (t.m_f->end.continued ? 1 : 0) - 2) : 1;
    if (from >= tCount) {
        allowed = false;
        return 1;
    }
    copy.reset(t.m_f->vertices[from]->clone());
    copy->setOwnerDbObject(this);
    if (allowed) {
        Fields& f = t.m_f.write();
        (fromEnd ? f.end.continuationId : f.start.continuationId) = objectId();
    }
    return 1;
}

int TqDbStreet3D::continueThrough(End which, TqDbStreet3D& t, const ZcDbObjectId& candidate,
                                  bool fromEnd,
                                  std::optional<ZcDbObjectPointer<TqDbStreet3D>>& held) {
    const bool atStart = which == End::kStart;
    bool allowed = false;
    std::unique_ptr<TqRsStreetVertex> copy;
    // T's end continued already: no continuation here, and an end that
    // continued T before is not joined to it now.
    if (takeContinuation(t, fromEnd, allowed, copy) == 0 &&
        m_f->at(which).continuationId == candidate) {
        EndState& e = m_f.write().at(which);
        e.join = kJoinFree;
        e.continued = false;
        return -1;
    }
    const int sectionsBefore = m_f->streetSections.numSections();
    bool made = false;
    if (allowed && copy) {
        const TqRsStreetSection::COneSection* section =
            t.m_f->streetSections.sectionAt(copy->getSectionIndex());
        if (atStart) {
            // The copy takes T's section; it is checked as the street's new
            // first vertex.
            if (section) copy->setSectionIndex(m_f.write().streetSections.appendSection(*section));
            held.reset();
            m_f.write().start.continued = true;
            TqRsStreetVertex* raw = copy.release();
            made = addVertexStart(raw) == 1;
            if (!made) delete raw;
        } else {
            // The last real vertex takes T's section; the copy keeps the one
            // the last vertex had, for the undo.
            TqRsStreetVertex* last = m_f->vertices.back().get();
            copy->setSectionIndex(last->getSectionIndex());
            if (section) last->setSectionIndex(m_f.write().streetSections.appendSection(*section));
            Fields& f = m_f.write();
            f.vertices.push_back(std::move(copy));
            f.end.continued = true;
            f.end.join = kJoinOther;
            made = true;
        }
    }
    held.reset();
    TqDbStreet3D* other = nullptr;
    if (!made) {
        // The section appended for the copy goes with it.
        if (m_f->streetSections.numSections() > sectionsBefore) {
            TqRsStreetSection& sections = m_f.write().streetSections;
            sections.removeSectionAt(sections.numSections() - 1);
        }
        {
            EndState& e = m_f.write().at(which);
            e.join = kJoinOther;
            e.continued = false;
        }
        if (allowed && openStreetForWrite(held, candidate, other)) {
            Fields& f = other->m_f.write();
            (fromEnd ? f.end : f.start).continuationId = ZcDbObjectId();
        }
        held.reset();
        // An end meeting T's start is left free (its join cleared: no
        // landing points were found for it); at T's end it is an ordinary
        // junction.
        if (!fromEnd) {
            m_f.write().at(which).join = kJoinFree;
            return -1;
        }
        return 0;
    }
    ZcGePoint3d meeting;
    const bool axis = axisEnd(atStart, meeting);
    if (openStreetForWrite(held, candidate, other) && axis) {
        Fields& f = other->m_f.write();
        (fromEnd ? f.end : f.start).continuationPoint = meeting;
    }
    held.reset();
    return 1;
}
