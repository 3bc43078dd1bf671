// Finding the street a street's start or end lies on: the points where its
// offset lines of one index land on the street met, the segments they land
// on, continuations where the ends of two streets coincide, and the
// registration with the street met. Also the axis polyline, whose ends are
// the points where continued streets meet.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "../internal/tqcvstreetleave.h"
#include "../internal/tqcvstreetplan.h"
#include "../internal/tqcvstreetsearch.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedprompts.h"

using tqcvstreet::coincide;
using tqcvstreet::Landed;
using tqcvstreet::leftNormal;
using tqcvstreet::lifted;
using tqcvstreet::plan;
using tqcvstreet::tolerance;

namespace {

template <class T>
void fit(std::vector<T>& list, int index) {
    if (static_cast<int>(list.size()) <= index) list.resize(index + 1);
}

using Open = std::optional<ZcDbObjectPointer<TqDbStreet>>;

// Opens the street for write into `held`; null when it does not open.
TqDbStreet* openForWrite(Open& held, const ZcDbObjectId& id) {
    held.reset();
    held.emplace(id, ZcDb::kForWrite);
    if (held->openStatus() != Zcad::eOk) {
        held.reset();
        return nullptr;
    }
    return held->object();
}

// A borrowed vertex with the widths of the street borrowing it.
std::unique_ptr<TqRsStreetVertex> borrowed(const TqRsStreetVertex& from, int widths,
                                           ZcDbObject* owner) {
    std::unique_ptr<TqRsStreetVertex> copy(from.clone());
    while (copy->WidthNum() > widths && copy->WidthNum() > 0)
        copy->removeWidthAt(copy->WidthNum() - 1);
    while (copy->WidthNum() < widths && copy->WidthNum() > 0) {
        const int last = copy->WidthNum() - 1;
        copy->appendWidth(copy->getWidthRelative(last, 1), copy->getWidthRelative(last, -1));
    }
    copy->setOwnerDbObject(owner);
    return copy;
}

// The coupling names of the street's offsets looked up on the street met;
// on a loop also whether each continues into an offset of another index.
void checkOffsetNames(const TqDbStreet& street, const TqDbStreet& met, bool loop) {
    for (int k = 0; k < street.getWidthNum(); ++k) {
        const CString name = street.getNameOffsetCoupling(k);
        if (!met.hasName(name)) {
            zcutPrintf(L"\nСмещения \"%s\" на примыкающем проезде нет", name.GetString());
        } else if (loop && met.getIndexOffsetByName(name) != k) {
            zcutPrintf(
                L"\nСопряжение различных смещений одного проеда. Проверьте правильность "
                L"задания имен смещений!");
        }
    }
}

}  // namespace

int TqDbStreet::CreateAxesPoly(ZcDbPolyline*& out) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    out = new ZcDbPolyline();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    out->setLinetype(L"CENTER");
    out->setLinetypeScale(tqutCalculateTxtHeightToDrw(0.1, db));
    out->setLayer(layerId());
    auto add = [&](const ZcGePoint2d& point, double bulge, const TqRsStreetVertex* v) {
        const unsigned int at = out->numVerts();
        out->addVertexAt(at, point, bulge);
        const double width = tqutCalculateTxtHeightToDrw(v->getThickness(0), db);
        out->setWidthsAt(at, width, width);
    };
    if (!m_f->start.continued)
        add(plan(m_f->vertices[0]->getVertex()), 0.0, m_f->vertices[0].get());
    ZcGePoint2d previous = plan(m_f->vertices[0]->getVertex());
    const int lastReal = count - 1 - (m_f->end.continued ? 1 : 0);
    const int outermost = getWidthNum() - 1;
    for (int i = 1; i <= lastReal; ++i) {
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        const bool continued = !m_f->end.continuationId.isNull() && i == lastReal;
        const ZcGePoint2d last = continued ? plan(m_f->end.continuationPoint) : at;
        if (v->getJoinType() == kTqJoinRounded && i < count - 1) {
            const ZcGePoint2d next = plan(m_f->vertices[i + 1]->getVertex());
            const double radius = v->getRadius() + v->getWidth(outermost, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(previous, at, next, radius, arc)) return 0;
            ZcGePoint2d s0, s1, s2;
            tqcvstreet::cornerSamples(arc, s0, s1, s2);
            add(s0, tqcvstreet::bulgeThrough(s0, s1, s2), v);
            add(continued ? last : s2, 0.0, v);
            previous = s2;
        } else {
            previous = at;
            add(last, 0.0, v);
        }
    }
    return 1;
}

int TqDbStreet::findIntersectionEnd(const ZcDbObjectId& id, int index) {
    return tqcvstreet::searchThenLeave(
        *this, [&] { return searchJunction(End::kEnd, id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

int TqDbStreet::findIntersectionStart(const ZcDbObjectId& id, int index) {
    return tqcvstreet::searchThenLeave(
        *this, [&] { return searchJunction(End::kStart, id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

bool TqDbStreet::joins(const ZcDbObjectId& met) const {
    return m_f->end.id == met || (m_f->start.join != kJoinFree && m_f->start.id == met);
}

void TqDbStreet::leaveStreetsNotJoined(const ZcDbObjectId& id,
                                       std::initializer_list<ZcDbObjectId> met) {
    tqcvstreet::leaveStreetsNotJoined(
        *this, id, met, [&](const ZcDbObjectId& other) { return joins(other); },
        [&] { removeSoftPtrIdStreets(id); },
        [&](const ZcDbObjectId& other) {
            Open held;
            if (TqDbStreet* street = openForWrite(held, other)) street->removeSoftPtrIdStreets(id);
        });
}

// The search for the street an end of the street lies on, for the start or
// the end alike, in its steps: the street's own end points, the
// candidates, the landing on the street itself or on another (continuing
// into it where their ends coincide), the acceptance and the registration
// with the street met. Where the two ends are searched differently the
// step says so.
class TqDbStreet::JunctionSearch {
public:
    JunctionSearch(TqDbStreet& street, End which, const ZcDbObjectId& id, int index)
        : s(street),
          which(which),
          atStart(which == End::kStart),
          id(id),
          index(index),
          at(std::abs(index)),
          quiet(street.m_f->at(which).join == kJoinFree && std::abs(index) > 1) {}

    // An earlier continuation is undone before it is looked for again: the
    // borrowed vertex goes, and so does the link of the street continued.
    void undoContinuation() {
        if (!(index == 1 && own().continued)) return;
        dropBorrowed();
        const ZcGePoint2d p = endPoint(s, which);
        if (own().id == id) {
            // Continued into itself: the start forgets it, and so does the
            // end of a ring continued through its own start.
            if (atStart || s.m_f->start.continuationId == id)
                s.m_f.write().start.continuationId = ZcDbObjectId();
        } else {
            Open held;
            if (TqDbStreet* other = openForWrite(held, own().id))
                if (!other->m_f->vertices.empty()) forgetContinuation(*other, p);
        }
        write().id = ZcDbObjectId();
    }

    // The points where the street's own offset lines start (end); false
    // when they cannot be made.
    bool ownPoints() {
        Walk ends;
        if (!(atStart ? walk(0, 0, index, ends) : walk(1, count() - 1, index, ends))) {
            write().join = kJoinFree;
            return false;
        }
        write().leftPoints[at] = ends.plus;
        write().rightPoints[at] = ends.minus;
        return true;
    }

    // The axis point of the end, where the street met is looked for: a
    // borrowed vertex is not it.
    ZcGePoint2d axisPoint() const {
        const int v = atStart ? (own().continued ? 1 : 0) : count() - 1 - (own().continued ? 1 : 0);
        return plan(s.m_f->vertices[v]->getVertex());
    }

    // Every street that opens is looked at.
    bool usable(const TqDbStreet&) const { return true; }

    // The streets the point may lie on, found through the document's index
    // of where its streets lie; the street itself and the streets its ends
    // continue are looked at whatever their place.
    std::vector<ZcDbObjectId> candidates(const ZcGePoint2d& p) const {
        return tqcvStreetsNear(p, 2.0 * tolerance(), {id, s.m_f->start.id, s.m_f->end.id});
    }

    // Whether the candidate is to be looked at: the point lies on it, or a
    // continued end's offset of a higher index (at the end: above 1) goes on
    // along it.
    bool considered(const ZcDbObjectId& candidate, double distance) const {
        const bool lies = distance >= 0.0 && distance < tolerance();
        return lies ||
               (own().continued && std::abs(index) > (atStart ? 0 : 1) && own().id == candidate);
    }

    // The end on the street itself at its axis segment `segment`; true when
    // the search ends there (with 1), false to go on with the next
    // candidate. The end's wrong way is no landing; the start's lands
    // unjoined.
    bool landOnItself(const ZcGePoint2d& p, int segment) {
        if (atStart ? segment <= 1
                    : segment >= count() - 1 - (s.m_f->end.continued ? 1 : 0) -
                                     (s.m_f->start.continued ? 1 : 0))
            return false;
        join(kJoinSelf);
        if (!(atStart ? startOnItself(p) : endOnItself())) return false;
        Walk w;
        if (!landingWalk(true, w) || (!atStart && wrongWay(w))) {
            write().join = kJoinFree;
            return false;
        }
        store(w);
        if (atStart && wrongWay(w)) write().join = kJoinFree;
        if (!id.isNull() && s.findSoftPtrIdStreets(id) < 0) s.appendSoftPtrIdStreets(id);
        s.m_f.write().lastJunctionId = id;
        if (own().join != kJoinFree) checkOffsetNames(s, s, true);
        return true;
    }

    // The end on the candidate `t` (held open in `held`, reopened there
    // after the landing).
    Landed landOnOther(const ZcDbObjectId& candidate, const ZcGePoint2d&, Open& held,
                       TqDbStreet*& t) {
        join(kJoinOther);
        if (t->m_f->vertices.size() < 2) return Landed::kOn;
        if (!passes(candidate)) {
            write().join = kJoinFree;
            return Landed::kNext;
        }
        write().id = candidate;
        if (atStart && own().continued) {
            // A continued start is not continued again, nor joined.
            write().join = kJoinFree;
        } else if (!own().continued && index == 1) {
            const ZcGePoint2d p = axisPoint();
            const bool tStart = coincide(endPoint(*t, End::kStart), p);
            const bool tEnd = coincide(endPoint(*t, End::kEnd), p);
            // Where both of t's ends are met, the start continues t's end
            // and the end continues t's start.
            if ((tStart || tEnd) && !continueThrough(candidate, held, *t, atStart ? tEnd : !tStart))
                return Landed::kNext;
        }
        held.reset();
        Walk w;
        const bool walked = landingWalk(false, w) && (atStart || !wrongWay(w));
        if (!walked) {
            write().join = kJoinFree;
            dropBorrowed();
            if (atStart) return Landed::kNext;
        }
        t = openForWrite(held, candidate);
        if (!t || !walked) return Landed::kNext;
        store(w);
        if (atStart && wrongWay(w)) write().join = kJoinFree;
        if (own().join != kJoinFree) checkOffsetNames(s, *t, false);
        return Landed::kOn;
    }

    // Acceptance: a junction with only the right line on the offset met is
    // not one.
    bool accepted(const TqDbStreet& t) {
        if (own().continued ||
            !tqcvstreet::landsRightOnly(t, own().rightPoints[at], own().leftPoints[at], index,
                                        tolerance()))
            return true;
        write().join = kJoinFree;
        return false;
    }

    // The street met lists this one, changed as it is changed anywhere
    // (recorded for undo); its outline is as it was. An end is listed last,
    // a start once where it is.
    void registerWith(TqDbStreet& t) {
        // A list that has it so already is not written (its first place
        // last: it is there once).
        const int at = t.findSoftPtrIdStreets(id);
        const bool listed = atStart ? at >= 0 : at >= 0 && at == t.numSoftPtrIdStreets() - 1;
        if (!listed) {
            if (!atStart) t.removeSoftPtrIdStreets(id);
            t.appendSoftPtrIdStreets(id);
        }
        s.m_f.write().lastJunctionId = id;
    }

private:
    // Both offset lines walked over positions first .. last: left is side
    // +1 (plus), right side -1.
    using Walk = tqcvstreet::SidesWalked<ZcGePoint2d>;

    const EndState& own() const { return s.m_f->at(which); }
    EndState& write() { return s.m_f.write().at(which); }
    int count() const { return static_cast<int>(s.m_f->vertices.size()); }
    int lastReal() const { return count() - 1 - (s.m_f->end.continued ? 1 : 0); }
    void join(std::uint8_t value) {
        if (!quiet) write().join = value;
    }
    // The street's axis point at its start (first vertex) or end (last).
    static ZcGePoint2d endPoint(const TqDbStreet& street, End end) {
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
                return s.offsetPoint(0,
                                     leftNormal(plan(s.m_f->vertices[0]->getVertex()),
                                                plan(s.m_f->vertices[1]->getVertex())),
                                     at, side);
            },
            [this, offset](int& vertex, ZcGePoint3d& running, int& side) {
                return s.localCalcStreet(vertex, running, offset, side, nullptr, nullptr, nullptr);
            },
            [](const ZcGePoint3d& running) { return plan(running); }, w);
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
    // The lines land crossed for the side the outline goes on with; the
    // start's landing is the end's seen from the other way.
    bool wrongWay(const Walk& w) const {
        const int first = atStart ? w.minusVertex : w.plusVertex;
        const int second = atStart ? w.plusVertex : w.minusVertex;
        return (w.direction == 1 && first < second) || (w.direction == -1 && second < first);
    }
    // The junction points: at the start the side +1 step lands the
    // street's right line.
    void store(const Walk& w) {
        EndState& e = write();
        e.leftPoints[at] = atStart ? w.minus : w.plus;
        e.rightPoints[at] = atStart ? w.plus : w.minus;
        e.leftVertices[at] = w.plusVertex;
        e.rightVertices[at] = w.minusVertex;
        e.direction = w.direction;
    }
    void dropBorrowed() {
        if (!own().continued) return;
        Fields& f = s.m_f.write();
        if (atStart)
            f.vertices.erase(f.vertices.begin());
        else
            f.vertices.pop_back();
        f.at(which).continued = false;
    }

    // The start on the street itself: a ring's end carries the line on
    // through the start, which is left free.
    bool startOnItself(const ZcGePoint2d& p) {
        if (coincide(p, endPoint(s, End::kEnd))) {
            write().join = kJoinFree;
            return false;
        }
        write().id = id;
        return true;
    }
    // The end on the street itself: a ring carries its lines on through a
    // copy of its vertex 1, unless its start is joined.
    bool endOnItself() {
        if (!passes(id)) {
            write().join = kJoinFree;
            return false;
        }
        write().id = id;
        if (own().continued || !coincide(endPoint(s, End::kStart), endPoint(s, End::kEnd)))
            return true;
        {
            Fields& f = s.m_f.write();
            f.end.continued = true;
            f.start.continuationId = id;
            f.vertices.push_back(borrowed(*f.vertices[1], s.getWidthNum(), &s));
        }
        if (s.m_f->start.join != kJoinFree) {
            write().join = kJoinFree;
            dropBorrowed();
            s.m_f.write().start.continuationId = ZcDbObjectId();
            s.m_f.write().end.continuationId = ZcDbObjectId();
            return false;
        }
        ZcDbPolyline* axis = nullptr;
        if (s.CreateAxesPoly(axis) == 1) {
            ZcGePoint3d end;
            axis->getEndPoint(end);
            s.m_f.write().start.continuationPoint = end;
        }
        delete axis;
        return true;
    }

    // The street met forgets the continuation through its end that met
    // this one's (`p`), the end of the same name tried first; an end takes
    // the other's start when their ends do not meet.
    void forgetContinuation(TqDbStreet& other, const ZcGePoint2d& p) const {
        const End opposite = atStart ? End::kEnd : End::kStart;
        if (coincide(endPoint(other, which), p))
            other.m_f.write().at(which).continuationId = ZcDbObjectId();
        else if (!atStart || coincide(endPoint(other, opposite), p))
            other.m_f.write().at(opposite).continuationId = ZcDbObjectId();
    }

    // One street continues the other through a borrowed vertex: this end
    // meets `t`'s end (`tEnd`) or its start, whose neighbour vertex is
    // borrowed. Refused when t's end is continued or joined already; a
    // refused continuation of t's end is an ordinary junction, one of t's
    // start leaves the end free. False to go on with the next candidate.
    bool continueThrough(const ZcDbObjectId& candidate, Open& held, TqDbStreet& t, bool tEnd) {
        const End tWhich = tEnd ? End::kEnd : End::kStart;
        bool allowed = false;
        if (t.m_f->at(tWhich).continued) {
            // An end continued into t before is not joined to it now.
            if (!atStart && own().continuationId == candidate) {
                write().join = kJoinFree;
                return false;
            }
        } else if (t.m_f->at(tWhich).join == kJoinFree) {
            allowed = true;
            // The start names the street by the id searched with, the end by
            // its own.
            t.m_f.write().at(tWhich).continuationId = atStart ? id : s.objectId();
        }
        std::unique_ptr<TqRsStreetVertex> copy;
        const int tCount = static_cast<int>(t.m_f->vertices.size());
        const int from = tEnd ? std::abs(tCount - (t.m_f->end.continued ? 1 : 0) - 2) : 1;
        if (from < tCount) copy = borrowed(*t.m_f->vertices[from], s.getWidthNum(), &s);
        held.reset();
        if (allowed && copy) {
            {
                Fields& f = s.m_f.write();
                f.vertices.insert(atStart ? f.vertices.begin() : f.vertices.end(), std::move(copy));
                f.at(which).continued = true;
                f.at(which).join = kJoinOther;
            }
            ZcDbPolyline* axis = nullptr;
            ZcGePoint3d meeting;
            const bool made =
                s.CreateAxesPoly(axis) == 1 &&
                (atStart ? axis->getStartPoint(meeting) : axis->getEndPoint(meeting)) == Zcad::eOk;
            delete axis;
            if (TqDbStreet* other = openForWrite(held, candidate); other && made)
                other->m_f.write().at(tWhich).continuationPoint = meeting;
            held.reset();
            return true;
        }
        write().join = kJoinOther;
        if (allowed) {
            if (TqDbStreet* other = openForWrite(held, candidate))
                other->m_f.write().at(tWhich).continuationId = ZcDbObjectId();
            held.reset();
        }
        if (!tEnd) {
            write().join = kJoinFree;
            return false;
        }
        return true;
    }

    TqDbStreet& s;
    const End which;
    const bool atStart;
    const ZcDbObjectId id;
    const int index, at;
    const bool quiet;
};

int TqDbStreet::searchJunction(End which, const ZcDbObjectId& id, int index) {
    assertWriteEnabled();
    // A start searched on a street too short still names the street
    // searched with.
    if (which == End::kStart || m_f->vertices.size() >= 2) m_f.write().lastJunctionId = id;
    if (m_f->vertices.size() < 2) return 0;
    const int at = std::abs(index);
    {
        EndState& e = m_f.write().at(which);
        fit(e.leftPoints, at);
        fit(e.rightPoints, at);
        fit(e.leftVertices, at);
        fit(e.rightVertices, at);
    }
    JunctionSearch search(*this, which, id, index);
    m_f.write().at(which).join = kJoinFree;
    search.undoContinuation();
    if (m_f->vertices.size() < 2) return 0;
    const ZcGePoint2d p = search.axisPoint();
    if (!search.ownPoints()) return 0;
    return tqcvstreet::landOnCandidates<TqDbStreet, Open>(*this, id, search, p, openForWrite);
}
