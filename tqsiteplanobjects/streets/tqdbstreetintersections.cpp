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
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedprompts.h"

using tqcvstreet::coincide;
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
            ZcGePoint2d s0 = at, s1 = at, s2 = at;
            const ZcGeVector2d back = previous - at, ahead = next - at;
            if (back.isZeroLength() || ahead.isZeroLength() ||
                !tqcvstreet::legsInLine(back, ahead)) {
                ZcGeCircArc2d arc;
                if (tqcvstreet::filletTT(previous, at, next, radius, arc) != 1) return 0;
                ZcGePoint2dArray points;
                arc.getSamplePoints(3, points);
                s0 = points[0];
                s1 = points[1];
                s2 = points[2];
            }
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
    const bool quiet = m_f->endJoin == kJoinFree && std::abs(index) > 1;
    auto join = [&](std::uint8_t value) {
        if (!quiet) m_f.write().endJoin = value;
    };
    m_f.write().endJoin = kJoinFree;

    // An earlier continuation is undone before it is looked for again.
    if (index == 1 && m_f->endContinued) {
        {
            Fields& f = m_f.write();
            f.vertices.pop_back();
            f.endContinued = false;
        }
        const ZcGePoint2d end = plan(m_f->vertices.back()->getVertex());
        auto clear = [&](TqDbStreet& other) {
            if (coincide(plan(other.m_f->vertices.back()->getVertex()), end))
                other.m_f.write().endContinuationId = ZcDbObjectId();
            else
                other.m_f.write().startContinuationId = ZcDbObjectId();
        };
        if (m_f->endId == id) {
            // A ring continued into itself through its own start.
            if (m_f->startContinuationId == id) m_f.write().startContinuationId = ZcDbObjectId();
        } else {
            Open held;
            if (TqDbStreet* other = openForWrite(held, m_f->endId))
                if (!other->m_f->vertices.empty()) clear(*other);
        }
        m_f.write().endId = ZcDbObjectId();
    }

    auto count = [&] { return static_cast<int>(m_f->vertices.size()); };
    auto lastReal = [&] { return count() - 1 - (m_f->endContinued ? 1 : 0); };
    const ZcGePoint2d p = plan(m_f->vertices[lastReal()]->getVertex());

    // Both offset lines walked over vertices first .. last; the side step
    // starts at the own offset point of vertex 0 when first is 1.
    struct Walk {
        ZcGePoint2d left, right;
        int leftVertex = -1, rightVertex = -1, direction = 0;
    };
    auto walk = [&](int first, int last, Walk& w) {
        for (const int s : {1, -1}) {
            ZcGePoint3d running = offsetPoint(0,
                                              leftNormal(plan(m_f->vertices[0]->getVertex()),
                                                         plan(m_f->vertices[1]->getVertex())),
                                              at, s);
            int vertex = -1, side = 0;
            for (int k = first; k <= last; ++k) {
                vertex = k;
                side = s;
                if (localCalcStreet(vertex, running, index, side, nullptr, nullptr, nullptr) != 1)
                    return false;
            }
            (s > 0 ? w.left : w.right) = plan(running);
            (s > 0 ? w.leftVertex : w.rightVertex) = vertex;
            w.direction = side;
        }
        return true;
    };
    auto wrongWay = [](const Walk& w) {
        return (w.direction == 1 && w.leftVertex < w.rightVertex) ||
               (w.direction == -1 && w.rightVertex < w.leftVertex);
    };
    auto store = [&](const Walk& w) {
        Fields& f = m_f.write();
        f.leftEndPoints[at] = w.left;
        f.rightEndPoints[at] = w.right;
        f.leftEndVertices[at] = w.leftVertex;
        f.rightEndVertices[at] = w.rightVertex;
        f.endDirection = w.direction;
    };
    auto dropBorrowed = [&] {
        if (m_f->endContinued) {
            Fields& f = m_f.write();
            f.vertices.pop_back();
            f.endContinued = false;
        }
    };

    Walk own;
    if (!walk(1, count() - 1, own)) {
        m_f.write().endJoin = kJoinFree;
        return 0;
    }
    m_f.write().leftEndPoints[at] = own.left;
    m_f.write().rightEndPoints[at] = own.right;

    // The streets the point may lie on, found through the document's index
    // of where its streets lie; the street itself and the streets its ends
    // continue are looked at whatever their place.
    const std::vector<ZcDbObjectId> candidates =
        tqcvStreetsNear(p, 2.0 * tolerance(), {id, m_f->startId, m_f->endId});
    for (const ZcDbObjectId& candidate : candidates) {
        const bool onItself = candidate == id;
        Open held;
        TqDbStreet* t = onItself ? this : openForWrite(held, candidate);
        if (!t) continue;
        int segment = 0;
        const double distance = t->distanceTo(p, segment);
        const bool lies = distance >= 0.0 && distance < tolerance();
        if (!lies && !(m_f->endContinued && std::abs(index) > 1 && m_f->endId == candidate))
            continue;

        if (onItself) {
            if (segment >=
                count() - 1 - (m_f->endContinued ? 1 : 0) - (m_f->startContinued ? 1 : 0))
                continue;
            join(kJoinSelf);
            if (!(!m_f->endContinued && index < 2) && m_f->endId != id) {
                m_f.write().endJoin = kJoinFree;
                continue;
            }
            m_f.write().endId = id;
            if (!m_f->endContinued && coincide(plan(m_f->vertices[0]->getVertex()),
                                               plan(m_f->vertices.back()->getVertex()))) {
                // A ring carries its lines on through a copy of its vertex 1.
                m_f.write().endContinued = true;
                m_f.write().startContinuationId = id;
                m_f.write().vertices.push_back(borrowed(*m_f->vertices[1], getWidthNum(), this));
                if (m_f->startJoin != kJoinFree) {
                    m_f.write().endJoin = kJoinFree;
                    dropBorrowed();
                    m_f.write().startContinuationId = ZcDbObjectId();
                    m_f.write().endContinuationId = ZcDbObjectId();
                    continue;
                }
                ZcDbPolyline* axis = nullptr;
                if (CreateAxesPoly(axis) == 1) {
                    ZcGePoint3d end;
                    axis->getEndPoint(end);
                    m_f.write().startContinuationPoint = end;
                }
                delete axis;
            }
            Walk w;
            const bool walked = walk(0, lastReal(), w);
            if (!walked) m_f.write().endJoin = kJoinFree;
            if (wrongWay(w)) {
                m_f.write().endJoin = kJoinFree;
                continue;
            }
            if (walked) {
                store(w);
                if (!id.isNull() && findSoftPtrIdStreets(id) < 0) appendSoftPtrIdStreets(id);
                m_f.write().lastJunctionId = id;
                if (m_f->endJoin != kJoinFree) checkOffsetNames(*this, *this, true);
                return 1;
            }
            continue;
        }

        join(kJoinOther);
        if (t->m_f->vertices.size() >= 2) {
            if (!(!m_f->endContinued && index < 2) && m_f->endId != candidate) {
                m_f.write().endJoin = kJoinFree;
                continue;
            }
            m_f.write().endId = candidate;
            const ZcGePoint2d end = plan(m_f->vertices[lastReal()]->getVertex());
            const bool tStart = coincide(plan(t->m_f->vertices.front()->getVertex()), end);
            const bool tEnd = coincide(plan(t->m_f->vertices.back()->getVertex()), end);
            if (!m_f->endContinued && index == 1 && (tStart || tEnd)) {
                // One street continues the other through a borrowed vertex.
                m_f.write().endContinued = true;
                bool allowed = false;
                std::unique_ptr<TqRsStreetVertex> copy;
                if (tStart) {
                    if (t->m_f->startContinued) {
                        m_f.write().endJoin = kJoinFree;
                        m_f.write().endContinued = false;
                        if (m_f->endContinuationId == candidate) continue;
                    } else if (t->m_f->startJoin == kJoinFree) {
                        allowed = true;
                        t->m_f.write().startContinuationId = objectId();
                    }
                    if (t->m_f->vertices.size() > 1)
                        copy = borrowed(*t->m_f->vertices[1], getWidthNum(), this);
                } else {
                    if (t->m_f->endContinued) {
                        m_f.write().endJoin = kJoinFree;
                        m_f.write().endContinued = false;
                        if (m_f->endContinuationId == candidate) continue;
                    } else if (t->m_f->endJoin == kJoinFree) {
                        allowed = true;
                        t->m_f.write().endContinuationId = objectId();
                    }
                    const int tCount = static_cast<int>(t->m_f->vertices.size());
                    const int from = std::abs(tCount - (t->m_f->endContinued ? 1 : 0) - 2);
                    if (from < tCount)
                        copy = borrowed(*t->m_f->vertices[from], getWidthNum(), this);
                }
                held.reset();
                if (allowed && copy && m_f->endContinued) {
                    m_f.write().vertices.push_back(std::move(copy));
                    m_f.write().endJoin = kJoinOther;
                    ZcDbPolyline* axis = nullptr;
                    ZcGePoint3d axisEnd;
                    const bool made =
                        CreateAxesPoly(axis) == 1 && axis->getEndPoint(axisEnd) == Zcad::eOk;
                    delete axis;
                    if (TqDbStreet* other = openForWrite(held, candidate); other && made) {
                        Fields& f = other->m_f.write();
                        (tStart ? f.startContinuationPoint : f.endContinuationPoint) = axisEnd;
                    }
                    held.reset();
                } else {
                    m_f.write().endJoin = kJoinOther;
                    m_f.write().endContinued = false;
                    if (allowed) {
                        if (TqDbStreet* other = openForWrite(held, candidate)) {
                            Fields& f = other->m_f.write();
                            (tStart ? f.startContinuationId : f.endContinuationId) = ZcDbObjectId();
                        }
                        held.reset();
                    }
                    if (tStart) {
                        m_f.write().endJoin = kJoinFree;
                        continue;
                    }
                }
            }
            held.reset();
            Walk w;
            bool walked = walk(1, count() - 1 - (m_f->endContinued ? 1 : 0), w);
            if (!walked) {
                m_f.write().endJoin = kJoinFree;
                dropBorrowed();
            } else if (wrongWay(w)) {
                m_f.write().endJoin = kJoinFree;
                dropBorrowed();
                walked = false;
            }
            t = openForWrite(held, candidate);
            if (!t || !walked) continue;
            store(w);
            if (m_f->endJoin != kJoinFree) checkOffsetNames(*this, *t, false);
        }
        // Acceptance: a junction with only the right line on the offset met
        // is not one.
        if (!m_f->endContinued) {
            bool reject = false;
            for (const int s : {1, -1}) {
                const double right = t->distanceToOffset(m_f->rightEndPoints[at], s, index);
                const double left = t->distanceToOffset(m_f->leftEndPoints[at], s, index);
                if (right >= 0.0 && right < tolerance() && !(left >= 0.0 && left < tolerance())) {
                    reject = true;
                    break;
                }
            }
            if (reject) {
                m_f.write().endJoin = kJoinFree;
                continue;
            }
        }
        // The street met lists this one last, changed as it is changed
        // anywhere (recorded for undo); its outline is as it was.
        t->removeSoftPtrIdStreets(id);
        t->appendSoftPtrIdStreets(id);
        m_f.write().lastJunctionId = id;
        return 1;
    }
    return 1;
}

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
    const bool quiet = m_f->startJoin == kJoinFree && std::abs(index) > 1;
    auto join = [&](std::uint8_t value) {
        if (!quiet) m_f.write().startJoin = value;
    };
    m_f.write().startJoin = kJoinFree;

    // An earlier continuation is undone before it is looked for again.
    if (index == 1 && m_f->startContinued) {
        m_f.write().vertices.erase(m_f->vertices.begin());
        m_f.write().startContinued = false;
        const ZcGePoint2d start = plan(m_f->vertices.front()->getVertex());
        auto clear = [&](TqDbStreet& other) {
            if (coincide(plan(other.m_f->vertices.front()->getVertex()), start))
                other.m_f.write().startContinuationId = ZcDbObjectId();
            else if (coincide(plan(other.m_f->vertices.back()->getVertex()), start))
                other.m_f.write().endContinuationId = ZcDbObjectId();
        };
        if (m_f->startId == id) {
            clear(*this);
        } else {
            Open held;
            if (TqDbStreet* other = openForWrite(held, m_f->startId))
                if (!other->m_f->vertices.empty()) clear(*other);
        }
        m_f.write().startId = ZcDbObjectId();
    }
    if (m_f->vertices.size() < 2) return 0;

    // One step at vertex 0 on both sides.
    struct Step {
        ZcGePoint2d plus, minus;
        int plusVertex = -1, minusVertex = -1, direction = 0;
    };
    auto step = [&](int vertexIndex, int offset, Step& w) {
        for (const int s : {1, -1}) {
            ZcGePoint3d running;
            int vertex = vertexIndex, side = s;
            if (vertexIndex > 0)
                running = offsetPoint(0,
                                      leftNormal(plan(m_f->vertices[0]->getVertex()),
                                                 plan(m_f->vertices[1]->getVertex())),
                                      at, s);
            if (localCalcStreet(vertex, running, offset, side, nullptr, nullptr, nullptr) != 1)
                return false;
            (s > 0 ? w.plus : w.minus) = plan(running);
            (s > 0 ? w.plusVertex : w.minusVertex) = vertex;
            w.direction = side;
        }
        return true;
    };
    // The junction points: the side +1 step lands the street's right line.
    auto store = [&](const Step& w) {
        Fields& f = m_f.write();
        f.rightStartPoints[at] = w.plus;
        f.leftStartPoints[at] = w.minus;
        f.leftStartVertices[at] = w.plusVertex;
        f.rightStartVertices[at] = w.minusVertex;
        f.startDirection = w.direction;
    };
    auto wrongWay = [&](const Step& w) {
        return (w.direction == 1 && w.minusVertex < w.plusVertex) ||
               (w.direction == -1 && w.minusVertex > w.plusVertex);
    };
    auto dropBorrowed = [&] {
        if (m_f->startContinued) {
            m_f.write().vertices.erase(m_f->vertices.begin());
            m_f.write().startContinued = false;
        }
    };

    Step own;
    if (!step(0, index, own)) {
        m_f.write().startJoin = kJoinFree;
        return 0;
    }
    m_f.write().leftStartPoints[at] = own.plus;
    m_f.write().rightStartPoints[at] = own.minus;
    const ZcGePoint2d p = plan(m_f->vertices[m_f->startContinued ? 1 : 0]->getVertex());

    // The streets the point may lie on, found through the document's index
    // of where its streets lie; the street itself and the streets its ends
    // continue are looked at whatever their place.
    const std::vector<ZcDbObjectId> candidates =
        tqcvStreetsNear(p, 2.0 * tolerance(), {id, m_f->startId, m_f->endId});
    for (const ZcDbObjectId& candidate : candidates) {
        const bool onItself = candidate == id;
        Open held;
        TqDbStreet* t = onItself ? this : openForWrite(held, candidate);
        if (!t) continue;
        int segment = 0;
        const double distance = t->distanceTo(p, segment);
        const bool lies = distance >= 0.0 && distance < tolerance();
        if (!lies && !(m_f->startContinued && std::abs(index) > 0 && m_f->startId == candidate))
            continue;

        if (onItself) {
            if (segment <= 1) continue;
            join(kJoinSelf);
            if (coincide(p, plan(m_f->vertices.back()->getVertex()))) {
                // A ring: its end carries the line on through the start.
                m_f.write().startJoin = kJoinFree;
                continue;
            }
            m_f.write().startId = id;
            Step w;
            if (!step(0, -at, w)) {
                m_f.write().startJoin = kJoinFree;
                continue;
            }
            store(w);
            if (wrongWay(w)) m_f.write().startJoin = kJoinFree;
            if (!id.isNull() && findSoftPtrIdStreets(id) < 0) appendSoftPtrIdStreets(id);
            m_f.write().lastJunctionId = id;
            if (m_f->startJoin != kJoinFree) checkOffsetNames(*this, *this, true);
            return 1;
        }

        join(kJoinOther);
        if (t->m_f->vertices.size() >= 2) {
            if ((m_f->startContinued || index > 1) && m_f->startId != candidate) {
                m_f.write().startJoin = kJoinFree;
                continue;
            }
            m_f.write().startId = candidate;
            if (m_f->startContinued) {
                m_f.write().startJoin = kJoinFree;
            } else if (index == 1) {
                const bool tStart = coincide(plan(t->m_f->vertices.front()->getVertex()), p);
                const bool tEnd = coincide(plan(t->m_f->vertices.back()->getVertex()), p);
                if (tStart || tEnd) {
                    // Both may coincide: the copy then comes from the end side.
                    bool allowed = false;
                    std::unique_ptr<TqRsStreetVertex> copy;
                    if (tEnd) {
                        if (!t->m_f->endContinued && t->m_f->endJoin == kJoinFree) {
                            allowed = true;
                            t->m_f.write().endContinuationId = id;
                        }
                        const int tCount = static_cast<int>(t->m_f->vertices.size());
                        const int from = std::abs(tCount - (t->m_f->endContinued ? 1 : 0) - 2);
                        if (from < tCount)
                            copy = borrowed(*t->m_f->vertices[from], getWidthNum(), this);
                    } else {
                        if (!t->m_f->startContinued && t->m_f->startJoin == kJoinFree) {
                            allowed = true;
                            t->m_f.write().startContinuationId = id;
                        }
                        copy = borrowed(*t->m_f->vertices[1], getWidthNum(), this);
                    }
                    held.reset();
                    if (allowed && copy) {
                        m_f.write().vertices.insert(m_f->vertices.begin(), std::move(copy));
                        m_f.write().startContinued = true;
                        ZcDbPolyline* axis = nullptr;
                        ZcGePoint3d axisStart;
                        const bool made = CreateAxesPoly(axis) == 1 &&
                                          axis->getStartPoint(axisStart) == Zcad::eOk;
                        delete axis;
                        if (TqDbStreet* other = openForWrite(held, candidate); other && made) {
                            Fields& f = other->m_f.write();
                            (tEnd ? f.endContinuationPoint : f.startContinuationPoint) = axisStart;
                        }
                    } else {
                        if (allowed) {
                            if (TqDbStreet* other = openForWrite(held, candidate)) {
                                Fields& f = other->m_f.write();
                                (tEnd ? f.endContinuationId : f.startContinuationId) =
                                    ZcDbObjectId();
                            }
                        }
                        if (!tEnd) {
                            m_f.write().startJoin = kJoinFree;
                            continue;
                        }
                    }
                }
            }
            held.reset();
            Step w;
            bool walked = step(0, -at, w);
            if (walked && m_f->startContinued) {
                m_f.write().startJoin = kJoinOther;
                walked = step(1, -at, w);
            }
            if (!walked) {
                m_f.write().startJoin = kJoinFree;
                dropBorrowed();
                continue;
            }
            t = openForWrite(held, candidate);
            if (!t) continue;
            store(w);
            if (wrongWay(w)) m_f.write().startJoin = kJoinFree;
            if (m_f->startJoin != kJoinFree) checkOffsetNames(*this, *t, false);
        }
        if (!m_f->startContinued) {
            bool reject = false;
            for (const int s : {1, -1}) {
                const double right = t->distanceToOffset(m_f->rightStartPoints[at], s, index);
                const double left = t->distanceToOffset(m_f->leftStartPoints[at], s, index);
                if (right >= 0.0 && right < tolerance() && !(left >= 0.0 && left < tolerance())) {
                    reject = true;
                    break;
                }
            }
            if (reject) {
                m_f.write().startJoin = kJoinFree;
                continue;
            }
        }
        if (t->findSoftPtrIdStreets(id) < 0) t->appendSoftPtrIdStreets(id);
        m_f.write().lastJunctionId = id;
        return 1;
    }
    return 1;
}
