// The characteristic lines of a corridor surface: the longitudinal lines
// joining like points of successive design sections. The sections of the
// listed intervals are walked two at a time (imaginary ones at the implicit
// stations of flagged intervals included); every selected link end and
// point of the next section continues a line of the current one, found by
// identity (same subassembly, calculator and number) or, when links of
// another type may be used, by a shared selected code, else it starts a
// line of its own.
#include <cmath>
#include <deque>
#include <vector>

#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqcrutilities.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

using ClLine = ZcGePoint3dArray;
using ClLinks = ZcArray<TqRsCorridorLink*>;
using ClPoints = ZcArray<TqRsCorridorPoint*>;

// Where a sample line that does not open puts the first section: before
// every station, so that it removes no interval end and no implicit
// station comes before it.
constexpr double kClUnknownStation = -1e20;

// What makes two elements of two sections the same: the subassembly's name
// and its calculator's class (known only when the subassembly opens and
// has a registered calculator), the element's number and, for links, the
// subassembly's side.
struct ClIdentity {
    bool known = false;
    CString name, className;
    int number = 0;
    bool hasSide = false;
    bool side = false;
};

// The side is asked for links only; the record itself may hold it even
// when its subassembly does not open.
ClIdentity clIdentityOf(const TqRsAppliedSubassembly* applied, int number, bool withSide) {
    // The number is filled in even when nothing else can be found out. Such an identity stays
    // unknown and matches no element, yet a side read from the record still counts when elements
    // are compared by shared code.
    ClIdentity made;
    made.number = number;
    if (!applied) return made;
    TqRsParamValue side;
    if (withSide && applied->getChangedParamByKey(L"side", side, 1)) {
        made.hasSide = true;
        made.side = side.valueBoolean();
    }
    TqDbSubassembly* subassembly = nullptr;
    if (zcdbOpenObject(subassembly, applied->idBaseSubassembly(), ZcDb::kForRead) != Zcad::eOk ||
        !subassembly)
        return made;
    // Name and class name are copied while the subassembly is open, so the identity can outlive
    // the close below.
    if (const TqCrSubassembly* calculator = subassembly->subassemblyBaseClass()) {
        made.known = true;
        made.name = subassembly->name();
        made.className = calculator->className();
    }
    subassembly->close();
    return made;
}

ClIdentity clIdentityOf(const TqRsCorridorLink* link) {
    return clIdentityOf(link->ownerAppliedSubassembly(), link->number(), true);
}

ClIdentity clIdentityOf(const TqRsCorridorPoint* point) {
    return clIdentityOf(point->ownerAppliedSubassembly(), point->number(), false);
}

// Sides part two elements only when both are known; an element without a side goes with either.
bool clSidesDiffer(const ClIdentity& a, const ClIdentity& b) {
    return a.hasSide && b.hasSide && a.side != b.side;
}

// Two unknown identities do not match, even with equal numbers, so elements whose subassembly does
// not open can be joined by a shared code only. Names and class names are compared without regard
// to case.
bool clSameElement(const ClIdentity& a, const ClIdentity& b, bool bySide) {
    return a.known && b.known && a.number == b.number && a.name.CompareNoCase(b.name) == 0 &&
           a.className.CompareNoCase(b.className) == 0 && !(bySide && clSidesDiffer(a, b));
}

// Which of the selected codes the element carries, one switch per code.
template <class Element>
std::vector<bool> clCarriedCodes(const ZcArray<CString>& codes, const Element* element) {
    // Position i of the result stands for codes[i], so two results can be compared only when they
    // were made from the same code list.
    std::vector<bool> carried(static_cast<std::size_t>(codes.length()), false);
    for (int i = 0; i < codes.length(); ++i) carried[i] = element->hasCode(codes[i]) != 0;
    return carried;
}

// For codes A, B, C the carried sets {A, C} and {C} share the third. With no code selected the
// vectors are empty and nothing is shared, so joining by code then finds no candidate.
bool clShareCode(const std::vector<bool>& a, const std::vector<bool>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] && b[i]) return true;
    return false;
}

// The indexes of the elements sharing a selected code with the element, a
// link of the other side left out.
void clSharing(const std::vector<bool>& carried, const ClIdentity& identity,
               const std::vector<std::vector<bool>>& others,
               const std::vector<ClIdentity>& otherIds, bool bySide, ZcArray<int>& indexes) {
    // Callers use one array again and again, so it is emptied first. The indexes come out
    // ascending, which a search from the first or from the last candidate relies on.
    indexes.setLogicalLength(0);
    for (std::size_t i = 0; i < others.size(); ++i)
        if (clShareCode(carried, others[i]) && !(bySide && clSidesDiffer(identity, otherIds[i])))
            indexes.append(static_cast<int>(i));
}

// A section of the walk with the copies of its selected links and points.
struct ClWalkSection {
    // The struct has no destructor that frees anything: whoever holds a section here must call
    // release, or pass the contents on to another ClWalkSection.
    TqDbRedSection* section = nullptr;
    bool imaginary = false;
    double station = 0.0;
    ZcDbObjectId alignmentId;
    ZcGeMatrix3d matrix;
    ClLinks links;
    ClPoints points;
    // The points that dropElements deletes. The array points is only emptied there, so a point
    // that is to be freed has to be listed here.
    ClPoints owned;
    // Filled by collect in step with links and points: entry i describes links[i] or points[i].
    // All of them are cleared together.
    std::vector<ClIdentity> linkIds, pointIds;
    std::vector<std::vector<bool>> linkCodes, pointCodes;

    void dropElements() {
        for (TqRsCorridorLink* link : links) delete link;
        for (TqRsCorridorPoint* point : owned) delete point;
        links.setLogicalLength(0);
        points.setLogicalLength(0);
        owned.setLogicalLength(0);
        linkIds.clear();
        pointIds.clear();
        linkCodes.clear();
        pointCodes.clear();
    }
    // Closes a design section, deletes an imaginary one.
    void release() {
        dropElements();
        if (section) {
            // An imaginary section is a copy made with new for the walk, while a design section
            // was opened from the database for reading and has to be closed instead.
            if (imaginary)
                delete section;
            else
                section->close();
        }
        section = nullptr;
        imaginary = false;
    }
};

// Points within the global point tolerance; most pairs differ by more
// than that along one axis, which is cheaper to see first.
bool clSamePlace(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    const double tolerance = ZcGeContext::gTol.equalPoint();
    if (std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance ||
        std::fabs(a.z - b.z) > tolerance)
        return false;
    return a.isEqualTo(b);
}

TqDbRedSection* clOpenSection(const ZcDbObjectId& id) {
    TqDbRedSection* section = nullptr;
    // A section that is returned is open for reading, and closing it falls to the caller.
    if (id.isNull() || zcdbOpenObject(section, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return section;
}

// The station and alignment of the section's sample line; false, both
// untouched, when it does not open.
bool clReadSampleLine(const TqDbRedSection* section, double& station, ZcDbObjectId& alignmentId) {
    TqDbSampleLine* line = nullptr;
    if (zcdbOpenObject(line, section->sampleLineId(), ZcDb::kForRead) != Zcad::eOk || !line)
        return false;
    station = line->station();
    alignmentId = line->alignmentId();
    line->close();
    return true;
}

}  // namespace

// ---- Element identity

int TqRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines(
    const TqRsCorridorLink* link, const ZcArray<TqRsCorridorLink*>& links) const {
    // The identity of each link tried is worked out anew, which opens its subassembly. The walk
    // makes the same comparison on the identities collect has stored.
    const ClIdentity identity = clIdentityOf(link);
    if (!identity.known) return -1;
    for (int i = 0; i < links.length(); ++i)
        if (clSameElement(identity, clIdentityOf(links[i]), true)) return i;
    return -1;
}

int TqRsCorridorSurfaceDescription::getPointIndexForCharacteristicLines(
    const TqRsCorridorPoint* point, const ZcArray<TqRsCorridorPoint*>& points) const {
    const ClIdentity identity = clIdentityOf(point);
    if (!identity.known) return -1;
    for (int i = 0; i < points.length(); ++i)
        if (clSameElement(identity, clIdentityOf(points[i]), false)) return i;
    return -1;
}

void TqRsCorridorSurfaceDescription::getLinkIndexForCharacteristicLines(
    const ZcArray<CString>& codes, const TqRsCorridorLink* link,
    const ZcArray<TqRsCorridorLink*>& links, ZcArray<int>& indexes) const {
    std::vector<std::vector<bool>> others;
    std::vector<ClIdentity> otherIds;
    for (const TqRsCorridorLink* other : links) {
        others.push_back(clCarriedCodes(codes, other));
        otherIds.push_back(clIdentityOf(other));
    }
    clSharing(clCarriedCodes(codes, link), clIdentityOf(link), others, otherIds, true, indexes);
}

void TqRsCorridorSurfaceDescription::getPointIndexForCharacteristicLines(
    const ZcArray<CString>& codes, const TqRsCorridorPoint* point,
    const ZcArray<TqRsCorridorPoint*>& points, ZcArray<int>& indexes) const {
    std::vector<std::vector<bool>> others;
    for (const TqRsCorridorPoint* other : points) others.push_back(clCarriedCodes(codes, other));
    // Points are compared without a side, so blank identities fill these parameters and the side
    // test is switched off.
    const std::vector<ClIdentity> noSides(others.size());
    clSharing(clCarriedCodes(codes, point), ClIdentity(), others, noSides, false, indexes);
}

// ---- Steps of a line

int TqRsCorridorSurfaceDescription::isSampleLineUnique(const LineMap& starts, const LineMap& ends,
                                                       const LineMap& points,
                                                       const ZcGePoint3dArray* line,
                                                       const ZcGePoint3d& point,
                                                       ZcGePoint3dArray*& found) {
    if (!line || line->isEmpty()) return 1;
    const ZcGePoint3d& from = line->last();
    for (const LineMap* map : {&starts, &ends, &points})
        for (const auto& [key, other] : *map) {
            const int n = other->length();
            if (n >= 2 && clSamePlace((*other)[n - 1], point) &&
                clSamePlace((*other)[n - 2], from)) {
                found = other;
                return 0;
            }
        }
    return 1;
}

// Answers 1 when a line already in the next maps ends with the same two places as this one, which
// includes the line itself when two keys share it and the first key has already continued it.
// Lines of the starts map count from three points on, those of the ends map from two.
int TqRsCorridorSurfaceDescription::startNewSampleLine(const LineMap& starts, const LineMap& ends,
                                                       const LineMap& /*points*/,
                                                       const ZcGePoint3dArray* line,
                                                       const ZcGePoint3d& /*point*/,
                                                       ZcGePoint3dArray*& found) {
    if (!line || line->length() < 2) return 0;
    const ZcGePoint3d& last = (*line)[line->length() - 1];
    const ZcGePoint3d& before = (*line)[line->length() - 2];
    const auto endsLikeLine = [&](const ClLine* other) {
        const int n = other->length();
        return n >= 2 && clSamePlace((*other)[n - 1], last) && clSamePlace((*other)[n - 2], before);
    };
    for (const auto& [key, other] : starts)
        if (other->length() >= 3 && endsLikeLine(other)) {
            found = other;
            return 1;
        }
    for (const auto& [key, other] : ends)
        if (endsLikeLine(other)) {
            found = other;
            return 1;
        }
    return 0;
}

// ---- The walk

void TqRsCorridorSurfaceDescription::createCharacteristicLines(
    ZcArray<ZcGePoint3dArray*>& result) const {
    const TqDbCorridorData* data = m_corridorData;
    if (!data) return;
    // The two arrays hold different things: indexes the positions of the intervals in the corridor
    // data, flagged the numbers of those using implicit stations. Each goes to the call that
    // expects that kind. A listed number the corridor data does not know enters neither, nor does
    // it give an end.
    ZcArray<int> indexes, flagged;
    std::deque<double> ends;
    for (int i = 0; i < m_intervalNumbers.length(); ++i) {
        const int index = data->intervalIndexByNumber(m_intervalNumbers[i]);
        if (index < 0) continue;
        indexes.append(index);
        if (m_useImplicitStations[i]) flagged.append(m_intervalNumbers[i]);
        ends.push_back(data->intervalAt(index).stationEnd());
    }
    const ZcArray<ZcDbObjectId> ids = data->formatRedSectionIds(indexes);
    // A line needs two sections to join. With fewer the caller's array stays as it was; it is
    // emptied only after this test, and the lines its old pointers lead to are not deleted.
    if (ids.length() < 2) return;
    result.setLogicalLength(0);
    const ZcArray<double> listed = data->implicitStations(flagged);
    // The walk uses up stations and interval ends from the front, so the front is the next one
    // still to come.
    std::deque<double> implicit(listed.begin(), listed.end());
    const double tolerance = ZcGeContext::gTol.equalPoint();

    ZcArray<CString> selectedPointCodes, selectedLinkCodes;
    for (const TqCrSelectedCode& code : m_codes) {
        if (code.codeKind == 0) selectedPointCodes.append(code.code);
        if (code.codeKind == 1) selectedLinkCodes.append(code.code);
    }
    const int linkPriority = m_priorityLink != 1 ? 1 : 0;
    const int side = m_directionType;
    const bool otherTypes = m_useDifferentTypeLinks;

    // The selected links and points of a section with what identifies them.
    const auto collect = [&](ClWalkSection& walked) {
        // Identities and carried codes are read once per section, so comparing all pairs later
        // opens no subassembly. The lists are appended to, so the section must come in with empty
        // ones.
        ClPoints sorted;
        walked.section->getSortedPointsByPointAndLinkCodes(selectedPointCodes, selectedLinkCodes,
                                                           sorted, walked.links, walked.owned,
                                                           linkPriority, side);
        walked.points = sorted;
        for (const TqRsCorridorLink* link : walked.links) {
            walked.linkIds.push_back(clIdentityOf(link));
            walked.linkCodes.push_back(clCarriedCodes(selectedLinkCodes, link));
        }
        for (const TqRsCorridorPoint* point : walked.points) {
            walked.pointIds.push_back(clIdentityOf(point));
            walked.pointCodes.push_back(clCarriedCodes(selectedPointCodes, point));
        }
    };
    // Each line enters the result when it is made, and the caller owns it from there on. The maps
    // only borrow the pointers, so dropping a key ends a line without deleting it.
    const auto newLine = [&](const ZcGePoint3d* point) {
        ClLine* line = new ClLine();
        if (point) line->append(*point);
        result.append(line);
        return line;
    };

    // The keys are indexes of links (starts and ends) or points within one section. A key leaves
    // the current map once its line is continued, so a key still present means a line still free
    // to be taken.
    LineMap currentStarts, currentEnds, currentPoints, nextStarts, nextEnds, nextPoints;
    // Continues the line of the current map under the key with the point of
    // the next section; the line it ends on goes into the next map under
    // the element's index.
    const auto continueLine = [&](LineMap& from, int key, const ZcGePoint3d& point, bool linkEnd,
                                  LineMap& into, int index) {
        // The key must still be in the map; the callers test that with count or through firstHeld.
        ClLine* line = from.at(key);
        ClLine* made = nullptr;
        ClLine* found = nullptr;
        // Take links A and B meeting at p, with the next section's joint at q. A's end line
        // becomes p, q; B's start line holds p and would repeat that segment, so B shares A's
        // line. One section later A extends the shared line first, and B then finds its own line
        // already extended and starts a new one at the new joint.
        if (isSampleLineUnique(nextStarts, nextEnds, nextPoints, line, point, found)) {
            if (linkEnd) {
                ClLine* fork = nullptr;
                if (startNewSampleLine(nextStarts, nextEnds, nextPoints, line, point, fork))
                    line = newLine(nullptr);
                line->append(point);
                made = line;
            } else {
                line->append(point);
                made = line;
            }
        } else {
            // A link end takes over the line that already has this segment; a plain point instead
            // starts a line of its own at the new place.
            made = linkEnd ? found : newLine(&point);
        }
        into[index] = made;
        from.erase(key);
    };

    ClWalkSection current, next;
    const auto place = [](const ClWalkSection& walked, const TqRsCorridorPoint* point) {
        return walked.matrix * point->asPoint3d();
    };
    // The next link's ends continue the lines of the current link.
    const auto continueLink = [&](int link, int candidate) {
        const TqRsCorridorLink* l = next.links[link];
        // The candidate was searched in the starts map only, so its presence there is certain and
        // the ends map is tested separately.
        continueLine(currentStarts, candidate, place(next, l->startPoint()), true, nextStarts,
                     link);
        if (currentEnds.count(candidate))
            continueLine(currentEnds, candidate, place(next, l->endPoint()), true, nextEnds, link);
    };
    const auto continuePoint = [&](int point, int candidate) {
        continueLine(currentPoints, candidate, place(next, next.points[point]), false, nextPoints,
                     point);
    };
    const auto startOffset = [](const ClWalkSection& w, int i) {
        return w.links[i]->startPoint()->offset();
    };
    const auto endOffset = [](const ClWalkSection& w, int i) {
        return w.links[i]->endPoint()->offset();
    };

    const auto continueLines = [&]() {
        const int linkCount = next.links.length(), pointCount = next.points.length();
        // The same links and points first.
        for (int i = 0; i < linkCount; ++i) {
            int j = -1;
            // The search stops at the first equal element. A second element with the same identity
            // finds the same one, whose line is gone by then, and is left to the passes by shared
            // code or to a new line.
            for (int k = 0; k < current.links.length() && j < 0; ++k)
                if (clSameElement(next.linkIds[i], current.linkIds[k], true)) j = k;
            if (j < 0) continue;
            const TqRsCorridorLink* l = next.links[i];
            if (currentStarts.count(j))
                continueLine(currentStarts, j, place(next, l->startPoint()), true, nextStarts, i);
            if (currentEnds.count(j))
                continueLine(currentEnds, j, place(next, l->endPoint()), true, nextEnds, i);
        }
        for (int i = 0; i < pointCount; ++i) {
            int j = -1;
            for (int k = 0; k < current.points.length() && j < 0; ++k)
                if (clSameElement(next.pointIds[i], current.pointIds[k], false)) j = k;
            if (j >= 0 && currentPoints.count(j)) continuePoint(i, j);
        }
        // These passes treat only elements that the passes before them left without a line,
        // recognised by their index missing from the next maps. The sides come first, so that a
        // shared code joins left with left and right with right before anything is joined across
        // the axis.
        if (otherTypes) {
            ZcArray<int> candidates;
            const auto linkCandidates = [&](int i) {
                clSharing(next.linkCodes[i], next.linkIds[i], current.linkCodes, current.linkIds,
                          true, candidates);
            };
            const auto pointCandidates = [&](int i) {
                clSharing(next.pointCodes[i], ClIdentity(), current.pointCodes, current.pointIds,
                          false, candidates);
            };
            // The first (or last) candidate the map still holds that passes
            // the test; -1 when none.
            const auto firstHeld = [&](const LineMap& map, bool fromLast, auto&& accept) {
                // The array candidates is shared, so it has to be filled for the element right
                // before this is called. If it holds 1, 3 and 4 and the map still has 3 and 4, the
                // search gives 3 from the front and 4 from the back.
                const int n = candidates.length();
                for (int k = 0; k < n; ++k) {
                    const int c = candidates[fromLast ? n - 1 - k : k];
                    if (map.count(c) && accept(c)) return c;
                }
                return -1;
            };
            const auto any = [](int) { return true; };
            // Then by a shared code: links left of the axis, first to last;
            for (int i = 0; i < linkCount; ++i) {
                if (nextStarts.count(i) || !(endOffset(next, i) < 0)) continue;
                linkCandidates(i);
                const int c = firstHeld(currentStarts, false, any);
                // Only the first held candidate is looked at. If it does not lie left of the axis
                // too, the link waits for a later pass and no further candidate is tried here.
                if (c >= 0 && endOffset(current, c) < 0) continueLink(i, c);
            }
            // links right of it, last to first;
            for (int i = linkCount - 1; i >= 0; --i) {
                if (nextStarts.count(i) || !(startOffset(next, i) > 0)) continue;
                linkCandidates(i);
                const int c = firstHeld(currentStarts, true, any);
                if (c >= 0 && startOffset(current, c) > 0) continueLink(i, c);
            }
            // links across it;
            const auto across = [&](const ClWalkSection& w, int i) {
                // Both comparisons include 0. A link from -3.6 to 0 is passed over by the left
                // pass, which wants an end below 0, and by the right one, which wants a start
                // above 0, and so belongs here.
                return startOffset(w, i) <= 0 && endOffset(w, i) >= 0;
            };
            for (int i = 0; i < linkCount; ++i) {
                if (nextStarts.count(i) || !across(next, i)) continue;
                linkCandidates(i);
                // The test is part of the search here, so candidates that do not reach across the
                // axis are passed over until one does.
                const int c =
                    firstHeld(currentStarts, false, [&](int k) { return across(current, k); });
                if (c >= 0) continueLink(i, c);
            }
            // the other links;
            for (int i = 0; i < linkCount; ++i) {
                // Nothing is asked about offsets any more, so a link may now continue one from the
                // other side of the axis if they share a code and their known sides do not differ.
                if (nextStarts.count(i)) continue;
                linkCandidates(i);
                const int c = firstHeld(currentStarts, false, any);
                if (c >= 0) continueLink(i, c);
            }
            const auto pointOffset = [](const ClWalkSection& w, int i) {
                return w.points[i]->offset();
            };
            // points not right of the axis, first to last;
            for (int i = 0; i < pointCount; ++i) {
                // A point at offset 0 is handled with the left side, so the pass for the right
                // side takes offsets above 0 only.
                if (nextPoints.count(i) || pointOffset(next, i) > 0) continue;
                pointCandidates(i);
                const int c = firstHeld(currentPoints, false, any);
                if (c >= 0 && pointOffset(current, c) <= 0) continuePoint(i, c);
            }
            // points right of it, last to first;
            for (int i = pointCount - 1; i >= 0; --i) {
                if (nextPoints.count(i) || !(pointOffset(next, i) > 0)) continue;
                pointCandidates(i);
                const int c = firstHeld(currentPoints, true, any);
                if (c >= 0 && pointOffset(current, c) > 0) continuePoint(i, c);
            }
            // the other points.
            for (int i = 0; i < pointCount; ++i) {
                if (nextPoints.count(i)) continue;
                pointCandidates(i);
                const int c = firstHeld(currentPoints, false, any);
                if (c >= 0) continuePoint(i, c);
            }
        }
        // New lines for what continues nothing.
        for (int i = 0; i < linkCount; ++i) {
            // The start is tested for both lines, as a link gets its start and its end line
            // together. Afterwards each link and point of the next section has its entry, on which
            // the following step builds.
            if (nextStarts.count(i)) continue;
            const TqRsCorridorLink* l = next.links[i];
            const ZcGePoint3d start = place(next, l->startPoint());
            const ZcGePoint3d end = place(next, l->endPoint());
            nextStarts[i] = newLine(&start);
            nextEnds[i] = newLine(&end);
        }
        for (int i = 0; i < pointCount; ++i)
            if (!nextPoints.count(i)) {
                const ZcGePoint3d at = place(next, next.points[i]);
                nextPoints[i] = newLine(&at);
            }
    };

    // The first section that opens; an implicit station before it gives an
    // imaginary section of its own there, and it is examined again.
    int entry = 0;
    TqDbRedSection* first = nullptr;
    for (; entry < ids.length() && !first; ++entry) first = clOpenSection(ids[entry]);
    if (!first) return;
    // The loop has already moved one past the section it opened. If ids[0] does not open and
    // ids[1] does, entry is 2 here and goes back to 1.
    --entry;
    double firstStation = kClUnknownStation;
    ZcDbObjectId alignmentId;
    clReadSampleLine(first, firstStation, alignmentId);
    // A station of the section itself makes no section of its own.
    if (!implicit.empty() && std::fabs(implicit.front() - firstStation) <= tolerance)
        implicit.pop_front();
    if (!implicit.empty() && implicit.front() < firstStation) {
        const double t = implicit.front();
        implicit.pop_front();
        // The copy is made and the ids are read while the first section is open; only then is it
        // closed. The copy is not opened from the database, which is why it is marked imaginary
        // and later deleted.
        auto* copy = new TqDbRedSection(*first);
        TqCrUtilities::calculateImaginaryRedSection(copy, first->profileId(), first->sampleLineId(),
                                                    first->sampleLineId(), t);
        first->close();
        current.section = copy;
        current.imaginary = true;
        current.station = t;
        TqCrUtilities::getTransformMatrix(current.matrix, alignmentId, t, copy->originPoint());
    } else {
        current.section = first;
        current.station = firstStation;
        first->getTransformMatrix(current.matrix);
        ++entry;
    }
    current.alignmentId = alignmentId;
    while (!ends.empty() && ends.front() < firstStation) ends.pop_front();

    collect(current);
    // In the first section there is nothing to continue, so each link end and each point opens a
    // line, even where two of them lie at the same place.
    for (int i = 0; i < current.links.length(); ++i) {
        const ZcGePoint3d start = place(current, current.links[i]->startPoint());
        const ZcGePoint3d end = place(current, current.links[i]->endPoint());
        currentStarts[i] = newLine(&start);
        currentEnds[i] = newLine(&end);
    }
    for (int i = 0; i < current.points.length(); ++i) {
        const ZcGePoint3d at = place(current, current.points[i]);
        currentPoints[i] = newLine(&at);
    }

    // drain is set when the last section is done but implicit stations remain, and makes the walk
    // open that section again for them. boundary is set when an interval end was passed, and makes
    // the next imaginary section a copy of the section ahead and not of the one behind.
    bool drain = false, boundary = false;
    while (entry < ids.length() && !ends.empty()) {
        const bool lastEntry = entry == ids.length() - 1;
        TqDbRedSection* section = clOpenSection(ids[entry]);
        if (!section) {
            ++entry;
            continue;
        }
        // These values stand when the sample line does not open: the section then counts as lying
        // at the current station on the current alignment.
        double station = current.station;
        ZcDbObjectId lineAlignmentId = current.alignmentId;
        clReadSampleLine(section, station, lineAlignmentId);
        if (!section->isModeCalculated())
            while (!implicit.empty() && implicit.front() <= station) implicit.pop_front();
        if (!implicit.empty() && std::fabs(implicit.front() - station) <= tolerance)
            implicit.pop_front();
        if (drain) {
            if (implicit.empty()) {
                section->close();
                break;
            }
            // Puts the section past all remaining stations, so that each of them comes before it.
            // With the last section at 100 and 110 and 120 left, the station becomes 121, both get
            // an imaginary section, and the empty queue then ends the walk.
            station = implicit.back() + 1;
        }
        if (!implicit.empty() && implicit.front() > ends.front()) {
            ends.pop_front();
            boundary = true;
            section->close();
            ++entry;
            continue;
        }
        next.alignmentId = lineAlignmentId;
        // The section ahead is closed again and entry stays, so it is opened anew in the next
        // round. With the current section at 0, the next at 20 and implicit stations 5 and 10, the
        // walk goes 5, 10, 20.
        if (!implicit.empty() && implicit.front() < station) {
            const double t = implicit.front();
            implicit.pop_front();
            auto* copy = new TqDbRedSection(boundary ? *section : *current.section);
            if (isInterpolated(t)) {
                // The fraction runs from the current section, which may itself be imaginary.
                // Between 0 and 20, station 5 gives 0.25; with 5 as the current section, station
                // 10 then gives 5/15, a third. Stations that do not increase give 0 and no
                // division by zero.
                const double fraction = station > current.station
                                            ? (t - current.station) / (station - current.station)
                                            : 0.0;
                TqCrUtilities::interpolateRedSectionParasms(copy, current.section, section,
                                                            fraction);
            }
            // Both ids are needed for the calculation below and have to be read before the section
            // is closed.
            const ZcDbObjectId profileId = section->profileId();
            const ZcDbObjectId nextLineId = section->sampleLineId();
            section->close();
            TqCrUtilities::calculateImaginaryRedSection(
                copy, profileId, current.section->sampleLineId(), nextLineId, t);
            next.section = copy;
            next.imaginary = true;
            next.station = t;
            next.matrix = ZcGeMatrix3d();
            TqCrUtilities::getTransformMatrix(next.matrix, lineAlignmentId, t, copy->originPoint());
        } else {
            // The section stays open, as its elements are still to be collected; release closes it
            // once the walk has moved past it.
            next.section = section;
            next.imaginary = false;
            next.station = station;
            next.matrix = ZcGeMatrix3d();
            section->getTransformMatrix(next.matrix);
            boundary = false;
        }

        collect(next);
        continueLines();

        // The next section's maps become the current ones. Lines still left in the old maps found
        // no continuation and end here, though the result keeps them. The moved-from maps are
        // cleared because their content after a move is not to be relied on.
        currentStarts = std::move(nextStarts);
        currentEnds = std::move(nextEnds);
        currentPoints = std::move(nextPoints);
        nextStarts.clear();
        nextEnds.clear();
        nextPoints.clear();
        // The old section must be released before the assignment, which would overwrite its
        // pointers without freeing them. Resetting next afterwards makes current the only holder
        // of what was moved.
        current.release();
        current = std::move(next);
        next = ClWalkSection();
        // After an imaginary section entry stays where it is, so the section ahead of it is tried
        // again, against the next implicit station.
        if (current.imaginary) continue;
        if (lastEntry && !implicit.empty()) {
            drain = true;
            continue;
        }
        ++entry;
    }
    // Each way out of the loop leaves next empty, so only the current section remains to be closed
    // or deleted. The lines are not touched, since they hold copies of the points.
    current.release();
}
