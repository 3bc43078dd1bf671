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
    if (!m_f->startContinued) add(plan(m_f->vertices[0]->getVertex()), 0.0, m_f->vertices[0].get());
    ZcGePoint2d previous = plan(m_f->vertices[0]->getVertex());
    const int lastReal = count - 1 - (m_f->endContinued ? 1 : 0);
    const int outermost = getWidthNum() - 1;
    for (int i = 1; i <= lastReal; ++i) {
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        const bool continued = !m_f->endContinuationId.isNull() && i == lastReal;
        const ZcGePoint2d last = continued ? plan(m_f->endContinuationPoint) : at;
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
        *this, [&] { return searchEnd(id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

int TqDbStreet::findIntersectionStart(const ZcDbObjectId& id, int index) {
    return tqcvstreet::searchThenLeave(
        *this, [&] { return searchStart(id, index); },
        [&](std::initializer_list<ZcDbObjectId> met) { leaveStreetsNotJoined(id, met); });
}

bool TqDbStreet::joins(const ZcDbObjectId& met) const {
    return m_f->endId == met || (m_f->startJoin != kJoinFree && m_f->startId == met);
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

// The search for the street the end lies on, in its steps: the street's
// own end points, the candidates, the landing on the street itself or on
// another (continuing into it where their ends coincide), the acceptance
// and the registration with the street met.
class TqDbStreet::EndSearch {
public:
    EndSearch(TqDbStreet& street, const ZcDbObjectId& id, int index)
        : s(street),
          id(id),
          index(index),
          at(std::abs(index)),
          quiet(street.m_f->endJoin == kJoinFree && std::abs(index) > 1) {}

    // An earlier continuation is undone before it is looked for again.
    void undoContinuation() {
        if (!(index == 1 && s.m_f->endContinued)) return;
        {
            Fields& f = s.m_f.write();
            f.vertices.pop_back();
            f.endContinued = false;
        }
        const ZcGePoint2d end = plan(s.m_f->vertices.back()->getVertex());
        auto clear = [&](TqDbStreet& other) {
            if (coincide(plan(other.m_f->vertices.back()->getVertex()), end))
                other.m_f.write().endContinuationId = ZcDbObjectId();
            else
                other.m_f.write().startContinuationId = ZcDbObjectId();
        };
        if (s.m_f->endId == id) {
            // A ring continued into itself through its own start.
            if (s.m_f->startContinuationId == id)
                s.m_f.write().startContinuationId = ZcDbObjectId();
        } else {
            Open held;
            if (TqDbStreet* other = openForWrite(held, s.m_f->endId))
                if (!other->m_f->vertices.empty()) clear(*other);
        }
        s.m_f.write().endId = ZcDbObjectId();
    }

    // The end points of the street's own offset lines; false when they
    // cannot be made.
    bool ownEnds() {
        Walk own;
        if (!walk(1, count() - 1, own)) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        s.m_f.write().leftEndPoints[at] = own.plus;
        s.m_f.write().rightEndPoints[at] = own.minus;
        return true;
    }

    // The axis end point, where the street met is looked for.
    ZcGePoint2d endPoint() const { return plan(s.m_f->vertices[lastReal()]->getVertex()); }

    // Every street that opens is looked at.
    bool usable(const TqDbStreet&) const { return true; }

    // The streets the point may lie on, found through the document's index
    // of where its streets lie; the street itself and the streets its ends
    // continue are looked at whatever their place.
    std::vector<ZcDbObjectId> candidates(const ZcGePoint2d& p) const {
        return tqcvStreetsNear(p, 2.0 * tolerance(), {id, s.m_f->startId, s.m_f->endId});
    }

    // Whether the candidate is to be looked at: the point lies on it, or a
    // continued end's offset of a higher index goes on along it.
    bool considered(const ZcDbObjectId& candidate, double distance) const {
        const bool lies = distance >= 0.0 && distance < tolerance();
        return lies || (s.m_f->endContinued && std::abs(index) > 1 && s.m_f->endId == candidate);
    }

    // The end on the street itself at its axis segment `segment`; true when
    // the search ends there (with 1), false to go on with the next
    // candidate.
    bool landOnItself(const ZcGePoint2d&, int segment) {
        if (segment >=
            count() - 1 - (s.m_f->endContinued ? 1 : 0) - (s.m_f->startContinued ? 1 : 0))
            return false;
        join(kJoinSelf);
        if (!(!s.m_f->endContinued && index < 2) && s.m_f->endId != id) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        s.m_f.write().endId = id;
        if (!s.m_f->endContinued && coincide(plan(s.m_f->vertices[0]->getVertex()),
                                             plan(s.m_f->vertices.back()->getVertex()))) {
            // A ring carries its lines on through a copy of its vertex 1.
            s.m_f.write().endContinued = true;
            s.m_f.write().startContinuationId = id;
            s.m_f.write().vertices.push_back(borrowed(*s.m_f->vertices[1], s.getWidthNum(), &s));
            if (s.m_f->startJoin != kJoinFree) {
                s.m_f.write().endJoin = kJoinFree;
                dropBorrowed();
                s.m_f.write().startContinuationId = ZcDbObjectId();
                s.m_f.write().endContinuationId = ZcDbObjectId();
                return false;
            }
            ZcDbPolyline* axis = nullptr;
            if (s.CreateAxesPoly(axis) == 1) {
                ZcGePoint3d end;
                axis->getEndPoint(end);
                s.m_f.write().startContinuationPoint = end;
            }
            delete axis;
        }
        Walk w;
        const bool walked = walk(0, lastReal(), w);
        if (!walked) s.m_f.write().endJoin = kJoinFree;
        if (wrongWay(w)) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        if (!walked) return false;
        store(w);
        if (!id.isNull() && s.findSoftPtrIdStreets(id) < 0) s.appendSoftPtrIdStreets(id);
        s.m_f.write().lastJunctionId = id;
        if (s.m_f->endJoin != kJoinFree) checkOffsetNames(s, s, true);
        return true;
    }

    // The end on the candidate `t` (held open in `held`, reopened there
    // after the landing).
    Landed landOnOther(const ZcDbObjectId& candidate, const ZcGePoint2d&, Open& held,
                       TqDbStreet*& t) {
        return landedOnOther(candidate, held, t) ? Landed::kOn : Landed::kNext;
    }
    bool landedOnOther(const ZcDbObjectId& candidate, Open& held, TqDbStreet*& t) {
        join(kJoinOther);
        if (t->m_f->vertices.size() < 2) return true;
        if (!(!s.m_f->endContinued && index < 2) && s.m_f->endId != candidate) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        s.m_f.write().endId = candidate;
        const ZcGePoint2d end = plan(s.m_f->vertices[lastReal()]->getVertex());
        const bool tStart = coincide(plan(t->m_f->vertices.front()->getVertex()), end);
        const bool tEnd = coincide(plan(t->m_f->vertices.back()->getVertex()), end);
        if (!s.m_f->endContinued && index == 1 && (tStart || tEnd) &&
            !continueInto(candidate, held, *t, tStart))
            return false;
        held.reset();
        Walk w;
        bool walked = walk(1, count() - 1 - (s.m_f->endContinued ? 1 : 0), w);
        if (!walked) {
            s.m_f.write().endJoin = kJoinFree;
            dropBorrowed();
        } else if (wrongWay(w)) {
            s.m_f.write().endJoin = kJoinFree;
            dropBorrowed();
            walked = false;
        }
        t = openForWrite(held, candidate);
        if (!t || !walked) return false;
        store(w);
        if (s.m_f->endJoin != kJoinFree) checkOffsetNames(s, *t, false);
        return true;
    }

    // Acceptance: a junction with only the right line on the offset met is
    // not one.
    bool accepted(const TqDbStreet& t) {
        if (s.m_f->endContinued ||
            !tqcvstreet::landsRightOnly(t, s.m_f->rightEndPoints[at], s.m_f->leftEndPoints[at],
                                        index, tolerance()))
            return true;
        s.m_f.write().endJoin = kJoinFree;
        return false;
    }

    // The street met lists this one last, changed as it is changed anywhere
    // (recorded for undo); its outline is as it was.
    void registerWith(TqDbStreet& t) {
        t.removeSoftPtrIdStreets(id);
        t.appendSoftPtrIdStreets(id);
        s.m_f.write().lastJunctionId = id;
    }

private:
    // Both offset lines walked over vertices first .. last: left is side
    // +1 (plus), right side -1.
    using Walk = tqcvstreet::SidesWalked<ZcGePoint2d>;

    int count() const { return static_cast<int>(s.m_f->vertices.size()); }
    int lastReal() const { return count() - 1 - (s.m_f->endContinued ? 1 : 0); }
    void join(std::uint8_t value) {
        if (!quiet) s.m_f.write().endJoin = value;
    }

    bool walk(int first, int last, Walk& w) const {
        return tqcvstreet::walkSides(
            first, last,
            [this](int side) {
                return s.offsetPoint(0,
                                     leftNormal(plan(s.m_f->vertices[0]->getVertex()),
                                                plan(s.m_f->vertices[1]->getVertex())),
                                     at, side);
            },
            [this](int& vertex, ZcGePoint3d& running, int& side) {
                return s.localCalcStreet(vertex, running, index, side, nullptr, nullptr, nullptr);
            },
            [](const ZcGePoint3d& running) { return plan(running); }, w);
    }
    static bool wrongWay(const Walk& w) {
        return (w.direction == 1 && w.plusVertex < w.minusVertex) ||
               (w.direction == -1 && w.minusVertex < w.plusVertex);
    }
    void store(const Walk& w) {
        Fields& f = s.m_f.write();
        f.leftEndPoints[at] = w.plus;
        f.rightEndPoints[at] = w.minus;
        f.leftEndVertices[at] = w.plusVertex;
        f.rightEndVertices[at] = w.minusVertex;
        f.endDirection = w.direction;
    }
    void dropBorrowed() {
        if (s.m_f->endContinued) {
            Fields& f = s.m_f.write();
            f.vertices.pop_back();
            f.endContinued = false;
        }
    }

    // One street continues the other through a borrowed vertex: the end
    // meets `t`'s start (`tStart`) or its end. False to go on with the
    // next candidate.
    bool continueInto(const ZcDbObjectId& candidate, Open& held, TqDbStreet& t, bool tStart) {
        s.m_f.write().endContinued = true;
        bool allowed = false;
        std::unique_ptr<TqRsStreetVertex> copy;
        if (tStart) {
            if (t.m_f->startContinued) {
                s.m_f.write().endJoin = kJoinFree;
                s.m_f.write().endContinued = false;
                if (s.m_f->endContinuationId == candidate) return false;
            } else if (t.m_f->startJoin == kJoinFree) {
                allowed = true;
                t.m_f.write().startContinuationId = s.objectId();
            }
            if (t.m_f->vertices.size() > 1)
                copy = borrowed(*t.m_f->vertices[1], s.getWidthNum(), &s);
        } else {
            if (t.m_f->endContinued) {
                s.m_f.write().endJoin = kJoinFree;
                s.m_f.write().endContinued = false;
                if (s.m_f->endContinuationId == candidate) return false;
            } else if (t.m_f->endJoin == kJoinFree) {
                allowed = true;
                t.m_f.write().endContinuationId = s.objectId();
            }
            const int tCount = static_cast<int>(t.m_f->vertices.size());
            const int from = std::abs(tCount - (t.m_f->endContinued ? 1 : 0) - 2);
            if (from < tCount) copy = borrowed(*t.m_f->vertices[from], s.getWidthNum(), &s);
        }
        held.reset();
        if (allowed && copy && s.m_f->endContinued) {
            s.m_f.write().vertices.push_back(std::move(copy));
            s.m_f.write().endJoin = kJoinOther;
            ZcDbPolyline* axis = nullptr;
            ZcGePoint3d axisEnd;
            const bool made =
                s.CreateAxesPoly(axis) == 1 && axis->getEndPoint(axisEnd) == Zcad::eOk;
            delete axis;
            if (TqDbStreet* other = openForWrite(held, candidate); other && made) {
                Fields& f = other->m_f.write();
                (tStart ? f.startContinuationPoint : f.endContinuationPoint) = axisEnd;
            }
            held.reset();
            return true;
        }
        s.m_f.write().endJoin = kJoinOther;
        s.m_f.write().endContinued = false;
        if (allowed) {
            if (TqDbStreet* other = openForWrite(held, candidate)) {
                Fields& f = other->m_f.write();
                (tStart ? f.startContinuationId : f.endContinuationId) = ZcDbObjectId();
            }
            held.reset();
        }
        if (tStart) {
            s.m_f.write().endJoin = kJoinFree;
            return false;
        }
        return true;
    }

    TqDbStreet& s;
    const ZcDbObjectId id;
    const int index, at;
    const bool quiet;
};

int TqDbStreet::searchEnd(const ZcDbObjectId& id, int index) {
    assertWriteEnabled();
    if (m_f->vertices.size() < 2) return 0;
    m_f.write().lastJunctionId = id;
    const int at = std::abs(index);
    {
        Fields& f = m_f.write();
        fit(f.leftEndPoints, at);
        fit(f.rightEndPoints, at);
        fit(f.leftEndVertices, at);
        fit(f.rightEndVertices, at);
    }
    EndSearch search(*this, id, index);
    m_f.write().endJoin = kJoinFree;
    search.undoContinuation();
    const ZcGePoint2d p = search.endPoint();
    if (!search.ownEnds()) return 0;
    return tqcvstreet::landOnCandidates<TqDbStreet, Open>(*this, id, search, p, openForWrite);
}

// The search for the street the start lies on, in the steps of the end's
// search; a continuation borrows the vertex before the start.
class TqDbStreet::StartSearch {
public:
    StartSearch(TqDbStreet& street, const ZcDbObjectId& id, int index)
        : s(street),
          id(id),
          index(index),
          at(std::abs(index)),
          quiet(street.m_f->startJoin == kJoinFree && std::abs(index) > 1) {}

    // An earlier continuation is undone before it is looked for again.
    void undoContinuation() {
        if (!(index == 1 && s.m_f->startContinued)) return;
        s.m_f.write().vertices.erase(s.m_f->vertices.begin());
        s.m_f.write().startContinued = false;
        const ZcGePoint2d start = plan(s.m_f->vertices.front()->getVertex());
        auto clear = [&](TqDbStreet& other) {
            if (coincide(plan(other.m_f->vertices.front()->getVertex()), start))
                other.m_f.write().startContinuationId = ZcDbObjectId();
            else if (coincide(plan(other.m_f->vertices.back()->getVertex()), start))
                other.m_f.write().endContinuationId = ZcDbObjectId();
        };
        if (s.m_f->startId == id) {
            clear(s);
        } else {
            Open held;
            if (TqDbStreet* other = openForWrite(held, s.m_f->startId))
                if (!other->m_f->vertices.empty()) clear(*other);
        }
        s.m_f.write().startId = ZcDbObjectId();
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

    // The axis start point, where the street met is looked for.
    ZcGePoint2d startPoint() const {
        return plan(s.m_f->vertices[s.m_f->startContinued ? 1 : 0]->getVertex());
    }

    // Every street that opens is looked at.
    bool usable(const TqDbStreet&) const { return true; }

    // As the end's search has them.
    std::vector<ZcDbObjectId> candidates(const ZcGePoint2d& p) const {
        return tqcvStreetsNear(p, 2.0 * tolerance(), {id, s.m_f->startId, s.m_f->endId});
    }
    bool considered(const ZcDbObjectId& candidate, double distance) const {
        const bool lies = distance >= 0.0 && distance < tolerance();
        return lies ||
               (s.m_f->startContinued && std::abs(index) > 0 && s.m_f->startId == candidate);
    }

    // The start on the street itself at its axis segment `segment`; true
    // when the search ends there (with 1).
    bool landOnItself(const ZcGePoint2d& p, int segment) {
        if (segment <= 1) return false;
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
        if (wrongWay(w)) s.m_f.write().startJoin = kJoinFree;
        if (!id.isNull() && s.findSoftPtrIdStreets(id) < 0) s.appendSoftPtrIdStreets(id);
        s.m_f.write().lastJunctionId = id;
        if (s.m_f->startJoin != kJoinFree) checkOffsetNames(s, s, true);
        return true;
    }

    // The start on the candidate `t` (held open in `held`, reopened there
    // after the landing).
    Landed landOnOther(const ZcDbObjectId& candidate, const ZcGePoint2d& p, Open& held,
                       TqDbStreet*& t) {
        return landedOnOther(candidate, p, held, t) ? Landed::kOn : Landed::kNext;
    }
    bool landedOnOther(const ZcDbObjectId& candidate, const ZcGePoint2d& p, Open& held,
                       TqDbStreet*& t) {
        join(kJoinOther);
        if (t->m_f->vertices.size() < 2) return true;
        if ((s.m_f->startContinued || index > 1) && s.m_f->startId != candidate) {
            s.m_f.write().startJoin = kJoinFree;
            return false;
        }
        s.m_f.write().startId = candidate;
        if (s.m_f->startContinued) {
            s.m_f.write().startJoin = kJoinFree;
        } else if (index == 1) {
            const bool tStart = coincide(plan(t->m_f->vertices.front()->getVertex()), p);
            const bool tEnd = coincide(plan(t->m_f->vertices.back()->getVertex()), p);
            if ((tStart || tEnd) && !continueFrom(candidate, held, *t, tEnd)) return false;
        }
        held.reset();
        Step w;
        bool walked = step(0, -at, w);
        if (walked && s.m_f->startContinued) {
            s.m_f.write().startJoin = kJoinOther;
            walked = step(1, -at, w);
        }
        if (!walked) {
            s.m_f.write().startJoin = kJoinFree;
            dropBorrowed();
            return false;
        }
        t = openForWrite(held, candidate);
        if (!t) return false;
        store(w);
        if (wrongWay(w)) s.m_f.write().startJoin = kJoinFree;
        if (s.m_f->startJoin != kJoinFree) checkOffsetNames(s, *t, false);
        return true;
    }

    // As the end's search accepts a junction.
    bool accepted(const TqDbStreet& t) {
        if (s.m_f->startContinued ||
            !tqcvstreet::landsRightOnly(t, s.m_f->rightStartPoints[at], s.m_f->leftStartPoints[at],
                                        index, tolerance()))
            return true;
        s.m_f.write().startJoin = kJoinFree;
        return false;
    }

    // The street met lists this one once.
    void registerWith(TqDbStreet& t) {
        if (t.findSoftPtrIdStreets(id) < 0) t.appendSoftPtrIdStreets(id);
        s.m_f.write().lastJunctionId = id;
    }

private:
    // One step at a vertex on both sides.
    using Step = tqcvstreet::SidesWalked<ZcGePoint2d>;

    void join(std::uint8_t value) {
        if (!quiet) s.m_f.write().startJoin = value;
    }
    bool step(int vertexIndex, int offset, Step& w) const {
        return tqcvstreet::walkSides(
            vertexIndex, vertexIndex,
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
    // The junction points: the side +1 step lands the street's right line.
    void store(const Step& w) {
        Fields& f = s.m_f.write();
        f.rightStartPoints[at] = w.plus;
        f.leftStartPoints[at] = w.minus;
        f.leftStartVertices[at] = w.plusVertex;
        f.rightStartVertices[at] = w.minusVertex;
        f.startDirection = w.direction;
    }
    static bool wrongWay(const Step& w) {
        return (w.direction == 1 && w.minusVertex < w.plusVertex) ||
               (w.direction == -1 && w.minusVertex > w.plusVertex);
    }
    void dropBorrowed() {
        if (s.m_f->startContinued) {
            s.m_f.write().vertices.erase(s.m_f->vertices.begin());
            s.m_f.write().startContinued = false;
        }
    }

    // The street continues `t`, whose end (`tEnd`; both may coincide: the
    // copy then comes from the end side) or start the start meets, through
    // a borrowed vertex. False to go on with the next candidate.
    bool continueFrom(const ZcDbObjectId& candidate, Open& held, TqDbStreet& t, bool tEnd) {
        bool allowed = false;
        std::unique_ptr<TqRsStreetVertex> copy;
        if (tEnd) {
            if (!t.m_f->endContinued && t.m_f->endJoin == kJoinFree) {
                allowed = true;
                t.m_f.write().endContinuationId = id;
            }
            const int tCount = static_cast<int>(t.m_f->vertices.size());
            const int from = std::abs(tCount - (t.m_f->endContinued ? 1 : 0) - 2);
            if (from < tCount) copy = borrowed(*t.m_f->vertices[from], s.getWidthNum(), &s);
        } else {
            if (!t.m_f->startContinued && t.m_f->startJoin == kJoinFree) {
                allowed = true;
                t.m_f.write().startContinuationId = id;
            }
            copy = borrowed(*t.m_f->vertices[1], s.getWidthNum(), &s);
        }
        held.reset();
        if (allowed && copy) {
            s.m_f.write().vertices.insert(s.m_f->vertices.begin(), std::move(copy));
            s.m_f.write().startContinued = true;
            ZcDbPolyline* axis = nullptr;
            ZcGePoint3d axisStart;
            const bool made =
                s.CreateAxesPoly(axis) == 1 && axis->getStartPoint(axisStart) == Zcad::eOk;
            delete axis;
            if (TqDbStreet* other = openForWrite(held, candidate); other && made) {
                Fields& f = other->m_f.write();
                (tEnd ? f.endContinuationPoint : f.startContinuationPoint) = axisStart;
            }
            return true;
        }
        if (allowed) {
            if (TqDbStreet* other = openForWrite(held, candidate)) {
                Fields& f = other->m_f.write();
                (tEnd ? f.endContinuationId : f.startContinuationId) = ZcDbObjectId();
            }
        }
        if (!tEnd) {
            s.m_f.write().startJoin = kJoinFree;
            return false;
        }
        return true;
    }

    TqDbStreet& s;
    const ZcDbObjectId id;
    const int index, at;
    const bool quiet;
};

int TqDbStreet::searchStart(const ZcDbObjectId& id, int index) {
    m_f.write().lastJunctionId = id;
    if (m_f->vertices.size() < 2) return 0;
    assertWriteEnabled();
    const int at = std::abs(index);
    {
        Fields& f = m_f.write();
        fit(f.leftStartPoints, at);
        fit(f.rightStartPoints, at);
        fit(f.leftStartVertices, at);
        fit(f.rightStartVertices, at);
    }
    StartSearch search(*this, id, index);
    m_f.write().startJoin = kJoinFree;
    search.undoContinuation();
    if (m_f->vertices.size() < 2) return 0;
    if (!search.ownStarts()) return 0;
    const ZcGePoint2d p = search.startPoint();
    return tqcvstreet::landOnCandidates<TqDbStreet, Open>(*this, id, search, p, openForWrite);
}
