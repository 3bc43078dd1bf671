/*
 * Keeps a profile's ordered list of PVIs: lookup, appending, insertion, removal, copying,
 * recalculation and the lowest and highest elevation. The list m_pvis owns its PVIs and each PVI
 * is also linked to its neighbours, so an edit has to keep the array and the links in step and
 * drop the reach index that station queries build from the list. Appending does not recalculate,
 * while insertion and removal by index do, and they put a snapshot back when the calculation
 * fails.
 */
#include <algorithm>
#include <cmath>

#include "../internal/tqpfcurveextremes.h"
#include "tqprofileobjects/tqdbprofile.h"

namespace {

// A station or elevation that is not a finite number is no place for a PVI:
// the profile would answer infinite extremes and calculate as valid.
bool pviIsFinite(double station, double elevation) {
    return std::isfinite(station) && std::isfinite(elevation);
}

}  // namespace

// ---- PVI list

int TqDbProfile::pviCount() const {
    assertReadEnabled();
    return m_pvis.length();
}

TqRsProfilePVI* TqDbProfile::pviAt(int index) const {
    assertReadEnabled();
    // Nothing here checks the index: the caller keeps it within 0 <= index < pviCount().
    return m_pvis[index];
}

TqRsProfilePVI* TqDbProfile::pviFirst() const {
    assertReadEnabled();
    return m_pvis.first();
}

TqRsProfilePVI* TqDbProfile::pviLast() const {
    assertReadEnabled();
    return m_pvis.last();
}

TqRsProfilePVI* TqDbProfile::pviAt(double station) const {
    assertReadEnabled();
    // Stations are compared exactly, so asking for 100.0 does not find a PVI at 100.0000001.
    for (int i = 0; i < m_pvis.length(); ++i)
        if (m_pvis[i]->station() == station) return m_pvis[i];
    return nullptr;
}

bool TqDbProfile::pviContains(double station) const {
    return pviAt(station) != nullptr;
}

// The number is not the list position: it is given once from m_nextPVINumber and stays with the
// PVI when others are inserted or removed before it.
TqRsProfilePVI* TqDbProfile::pviFindByNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_pvis.length(); ++i)
        if (static_cast<int>(m_pvis[i]->number()) == number) return m_pvis[i];
    return nullptr;
}

// Owner, number and the link to the last PVI.
void TqDbProfile::adoptPVI(TqRsProfilePVI* pvi) {
    pvi->setOwnerDbObject(this);
    pvi->setNumber(m_nextPVINumber++);
    // Read before the append below; afterwards m_pvis.last() would be the new PVI and it would be
    // linked to itself.
    TqRsProfilePVI* last = m_pvis.isEmpty() ? nullptr : m_pvis.last();
    pvi->setPrevPVI(last);
    pvi->setNextPVI(nullptr);
    if (last) last->setNextPVI(pvi);
    m_pvis.append(pvi);
    // An index built earlier does not know the new PVI, so stations it reaches would go
    // unanswered.
    dropReachIndex();
}

// Takes over the PVI only when it answers true; after false it still belongs to the caller.
bool TqDbProfile::pviAppend(TqRsProfilePVI* pvi) {
    assertWriteEnabled();
    if (!pvi || !pviIsFinite(pvi->station(), pvi->elevation())) return false;
    // Stations must rise strictly: after a last PVI at 100, a station of 100 is refused and 100.5
    // is taken.
    if (!m_pvis.isEmpty() && m_pvis.last()->station() >= pvi->station()) return false;
    adoptPVI(pvi);
    return true;
}

TqRsProfilePVI* TqDbProfile::pviAppend(double station, double elevation) {
    assertWriteEnabled();
    if (!pviIsFinite(station, elevation)) return nullptr;
    // Tested before anything is allocated, so a refusal leaves nothing to free.
    if (!m_pvis.isEmpty() && station <= m_pvis.last()->station()) return nullptr;
    auto* pvi = new TqRsProfilePVI(station, elevation);
    adoptPVI(pvi);
    return pvi;
}

// Makes no write check and leaves the next number alone; pviRemoveAll adds both.
void TqDbProfile::deletePVIs() {
    for (int i = 0; i < m_pvis.length(); ++i) delete m_pvis[i];
    m_pvis.removeAll();
    dropReachIndex();
}

void TqDbProfile::pviRemoveAll() {
    assertWriteEnabled();
    deletePVIs();
    m_nextPVINumber = 1;
}

// Replaces the whole list with copies, and a null source just empties it. The next number is 1
// afterwards, because pviRemoveAll resets it, so ProfilePVIsSnapshot::restore sets its saved
// number after this call.
void TqDbProfile::loadPVIs(const TqDbProfile* other) {
    assertWriteEnabled();
    pviRemoveAll();
    if (!other) return;
    for (int i = 0; i < other->m_pvis.length(); ++i) {
        auto* pvi = new TqRsProfilePVI(*other->m_pvis[i]);
        pvi->setOwnerDbObject(this);
        TqRsProfilePVI* last = m_pvis.isEmpty() ? nullptr : m_pvis.last();
        // Each copy is linked to the copy before it, so the chain runs through this profile's own
        // PVIs in list order.
        pvi->setPrevPVI(last);
        if (last) last->setNextPVI(pvi);
        m_pvis.append(pvi);
    }
    dropReachIndex();
}

double TqDbProfile::startStation() const {
    assertReadEnabled();
    // An empty profile answers 0.0 here and in the three methods below, which by itself looks the
    // same as a real value of zero.
    return m_pvis.isEmpty() ? 0.0 : m_pvis.first()->station();
}

double TqDbProfile::startElevation() const {
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.first()->elevation();
}

double TqDbProfile::endStation() const {
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.last()->station();
}

double TqDbProfile::endElevation() const {
    assertReadEnabled();
    return m_pvis.isEmpty() ? 0.0 : m_pvis.last()->elevation();
}

// ---- Calculation

bool TqDbProfile::calculate() {
    assertWriteEnabled();
    switch (m_profileType) {
        case TqPf::kProfilePVI: {
            const bool ok = calculateSimple();
            if (ok) m_isRecalculated = true;
            return ok;
        }
        case TqPf::kProfileSuperimposed:
            return calculateSuperimposed(nullptr);
        case TqPf::kProfileOffset:
            return calculateOffset(nullptr);
        // Kinds not named above count as success without any work, so pviInsertAt and pviRemoveAt
        // keep their edits on them.
        default:
            return true;
    }
}

bool TqDbProfile::calculateSimple() {
    assertWriteEnabled();
    if (m_profileType != TqPf::kProfilePVI) return false;
    // Two passes, so that each validity check runs with all the curves already reset. A failed
    // check leaves them reset.
    for (int i = 0; i < m_pvis.length(); ++i) m_pvis[i]->resetCurve();
    for (int i = 0; i < m_pvis.length(); ++i)
        if (!m_pvis[i]->isValid(0)) return false;
    return true;
}

// ---- Insertion and removal, with check and restore

TqRsProfilePVI* TqDbProfile::pviFindClosest(double station, double elevation) const {
    assertReadEnabled();
    TqRsProfilePVI* best = nullptr;
    double bestDistance = 0.0;
    const ZcGePoint2d point(station, elevation);
    for (int i = 0; i < m_pvis.length(); ++i) {
        const double distance = m_pvis[i]->position().distanceTo(point);
        // The strict comparison lets the earlier PVI win a tie: with PVIs at (0, 0) and (10, 0),
        // the point (5, 0) gives the first one. An empty list gives null.
        if (!best || distance < bestDistance) {
            best = m_pvis[i];
            bestDistance = distance;
        }
    }
    return best;
}

TqRsProfilePVI* TqDbProfile::pviInsert(double station, double elevation) {
    assertWriteEnabled();
    if (!pviIsFinite(station, elevation)) return nullptr;
    // With equal stations ruled out here, the strict comparisons below find the one gap that holds
    // the station.
    if (pviContains(station)) return nullptr;
    int index = 0;
    const int count = m_pvis.length();
    if (count == 0 || station < m_pvis.first()->station()) {
        index = 0;
    } else if (station > m_pvis.last()->station()) {
        index = count;
    } else {
        // With stations 0, 50 and 100, station 70 fails at i = 1 and fits at i = 2, so it goes in
        // front of the PVI at 100.
        for (int i = 1; i < count; ++i) {
            if (m_pvis[i - 1]->station() < station && station < m_pvis[i]->station()) {
                index = i;
                break;
            }
        }
    }
    return pviInsertAt(index, station, elevation);
}

namespace {

// The PVIs and the next number as they were, put back when an edit fails:
// the next number too, so that no later PVI takes a number already given.
struct ProfilePVIsSnapshot {
    explicit ProfilePVIsSnapshot(TqDbProfile* profile)
        : m_profile(profile), m_nextNumber(profile->nextPVINumber()) {
        m_copy.loadPVIs(profile);
    }
    void restore(std::uint32_t& nextNumber) {
        // This deletes every PVI the profile holds, so pointers taken before a failed edit are
        // dead. It also resets the next number, which is why that is assigned afterwards.
        m_profile->loadPVIs(&m_copy);
        nextNumber = m_nextNumber;
        m_profile->calculate();
    }

    TqDbProfile* m_profile;
    std::uint32_t m_nextNumber;
    TqDbProfile m_copy;
};

}  // namespace

TqRsProfilePVI* TqDbProfile::pviInsertAt(int index, double station, double elevation) {
    assertWriteEnabled();
    // An index equal to the length is allowed and puts the PVI at the end. The index is not
    // compared with the station order; pviInsert picks one that fits.
    if (index < 0 || index > m_pvis.length() || !pviIsFinite(station, elevation)) return nullptr;
    ProfilePVIsSnapshot snapshot(this);
    auto* pvi = new TqRsProfilePVI(station, elevation);
    pvi->setOwnerDbObject(this);
    pvi->setNumber(m_nextPVINumber++);
    m_pvis.insertAt(index, pvi);
    dropReachIndex();
    TqRsProfilePVI* prev = index > 0 ? m_pvis[index - 1] : nullptr;
    TqRsProfilePVI* next = index + 1 < m_pvis.length() ? m_pvis[index + 1] : nullptr;
    pvi->setPrevPVI(prev);
    pvi->setNextPVI(next);
    if (prev) prev->setNextPVI(pvi);
    if (next) next->setPrevPVI(pvi);
    if (calculate()) return pvi;
    // The new PVI is deleted along with the rest of the list, so null is returned in its place.
    snapshot.restore(m_nextPVINumber);
    return nullptr;
}

void TqDbProfile::pviRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_pvis.length()) return;
    ProfilePVIsSnapshot snapshot(this);
    TqRsProfilePVI* gone = m_pvis[index];
    // Both neighbours are read and joined to each other before the PVI that names them is deleted.
    TqRsProfilePVI* prev = gone->prevPVI();
    TqRsProfilePVI* next = gone->nextPVI();
    if (prev) prev->setNextPVI(next);
    if (next) next->setPrevPVI(prev);
    delete gone;
    m_pvis.removeAt(index);
    dropReachIndex();
    // The ends of a profile carry no curve.
    if (!m_pvis.isEmpty()) {
        // Removing the first or last PVI turns an inner one, which may carry a curve, into an end.
        m_pvis.first()->setCurve(TqRsProfilePVI::kCurveNone,
                                 TqRsProfilePVI::kConditionLengthProjection, 0, 0, 0);
        m_pvis.last()->setCurve(TqRsProfilePVI::kCurveNone,
                                TqRsProfilePVI::kConditionLengthProjection, 0, 0, 0);
    }
    if (!calculate()) snapshot.restore(m_nextPVINumber);
}

// A curve counts with its own lowest and highest point, not the vertex of
// its parabola or circle where that lies beyond it.
double TqDbProfile::minElevation() const {
    assertReadEnabled();
    if (m_pvis.length() < 2) return -1e20;
    double lowest = 1e10;
    for (int i = 0; i + 1 < m_pvis.length(); ++i) {
        const TqRsProfilePVI* a = m_pvis[i];
        const TqRsProfilePVI* b = m_pvis[i + 1];
        const bool bCurve = b->curveType() != TqRsProfilePVI::kCurveNone;
        // When both PVIs have curves, the tangent between them needs no look of its own: its ends
        // are also curve ends, which the lowest points of the two curves take in. The curve at a
        // was counted one step earlier, when it stood as b.
        if (a->curveType() == TqRsProfilePVI::kCurveNone || !bCurve)
            lowest = std::min({lowest, a->curveEndPoint().y, b->curveStartPoint().y});
        if (bCurve) lowest = std::min(lowest, tqpf::curveLowestPoint(*b).y);
    }
    return lowest;
}

double TqDbProfile::maxElevation() const {
    assertReadEnabled();
    // Fewer than two PVIs make no line, and the answer is then the same -1e20 that minElevation
    // gives.
    if (m_pvis.length() < 2) return -1e20;
    double highest = -1e10;
    for (int i = 0; i + 1 < m_pvis.length(); ++i) {
        const TqRsProfilePVI* a = m_pvis[i];
        const TqRsProfilePVI* b = m_pvis[i + 1];
        const bool bCurve = b->curveType() != TqRsProfilePVI::kCurveNone;
        if (a->curveType() == TqRsProfilePVI::kCurveNone || !bCurve)
            highest = std::max({highest, a->curveEndPoint().y, b->curveStartPoint().y});
        if (bCurve) highest = std::max(highest, tqpf::curveHighestPoint(*b).y);
    }
    return highest;
}
